#pragma once
// The statements of a link editor: the links of one owner (a category, an item, a promotion type)
// to rows of another table, read as key and name, and saved as a whole.
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::masterdata {

struct LinkRow {
    QString key;
    QString name; // "无" when the linked row has no name
};

struct LinkTable {
    QString table;        // the link table
    QString ownerColumn;  // its column that holds the owner's key
    QString targetColumn; // its column that holds the linked row's key
    QString keyColumn;    // a key column of its own, or empty; its keys come from the key drawer
    QString keyPrefix;
    int keyWidth = 6;
    QString chosenSql; // key and name of the linked rows of one owner (one "?")
};

// Rows of a statement as key (first column) and name (second), trimmed.
QVector<LinkRow> LoadLinkRows(const QString &sql, const QVariantList &values, QString *status);
// The rows of a read as LoadLinkRows gives them; none for a failed read (null).
QVector<LinkRow> LinkRowsOf(const std::shared_ptr<db::RecordSet> &rows);

QVector<LinkRow> LoadChosen(const LinkTable &t, const QString &owner, QString *status);

// Replaces the owner's links by the targets, each once, in one transaction with the drawing of the
// new rows' keys (when the table has a key column): a failure leaves the links as they were.
// Answers "OK" or the status text.
QString SaveLinks(const LinkTable &t, const QString &owner, const QStringList &targets);

} // namespace lumora::masterdata
