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

// The table of the rows a link names, as the owner or as a target: a save holds them against their
// delete at another station (db::Reference) and is refused with refusal when one is gone. Without
// a table nothing is held.
struct LinkedRows {
    QString table;
    QString keyColumn;
    QString refusal;
};

// The kitchen departments as the links of categories, areas and pass stations name them.
inline const LinkedRows kLinkedDepartments{QStringLiteral("kovarin_fkf"), QStringLiteral("fkrfnbr"),
                                           QStringLiteral("所选的部门已被删除！")};

struct LinkTable {
    QString table;        // the link table
    QString ownerColumn;  // its column that holds the owner's key
    QString targetColumn; // its column that holds the linked row's key
    QString keyColumn;    // a key column of its own, or empty; its keys come from the key drawer
    QString keyPrefix;
    int keyWidth = 6;
    QString chosenSql;    // key and name of the linked rows of one owner (one "?")
    LinkedRows owners{};  // the owners' table, where its delete refuses an owner with links
    LinkedRows targets{}; // the targets' table, where its delete refuses a linked row
};

// Rows of a statement as key (first column) and name (second), trimmed.
QVector<LinkRow> LoadLinkRows(const QString &sql, const QVariantList &values, QString *status);
// The rows of a read as LoadLinkRows gives them; none for a failed read (null).
QVector<LinkRow> LinkRowsOf(const std::shared_ptr<db::RecordSet> &rows);

QVector<LinkRow> LoadChosen(const LinkTable &t, const QString &owner, QString *status);

// Replaces the owner's links by the targets, each once, in one transaction with the drawing of the
// new rows' keys (when the table has a key column): a failure leaves the links as they were. The
// owner and the targets are held against their delete meanwhile (t.owners, t.targets). Answers "OK",
// the refusal of a row that is gone, or the status text.
QString SaveLinks(const LinkTable &t, const QString &owner, const QStringList &targets);

} // namespace lumora::masterdata
