#pragma once
// The save and the delete of one row of a list that other rows name by its key: the update of the
// row of a key, or an insert under a key from the key drawer; the delete only while nothing names
// the row. A write that depends on other rows carries that dependence in its own statement
// ("... and not exists (...)"), so a row another station wrote between a form's look and its write
// still stops it; the changed-row count tells whether the write went ahead, and a refusal is never
// taken for a failure of the database.
#include "db/connection.h"
#include "db/keycodes.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace lumora::db {

// Rows a write depends on: it goes ahead only while the select `rows` (its "?" taking values in
// order) finds none, or, with needsRows, finds some; refusal is what the form says otherwise.
struct Guard {
    QString rows;
    QVariantList values;
    QString refusal;
    bool needsRows = false;
};

// Rows that name a key, and so stop its delete: the select binds the key `keys` times, then `more`.
struct KeyUse {
    QString rows;
    QString refusal;
    int keys = 1;
    QVariantList more{};
};
QVector<Guard> GuardsOf(const QVector<KeyUse> &uses, const QString &key);

// The refusal of the first guard that stops a write now; "" when none does. A failed look answers
// "" with its status text in *status ("OK" otherwise).
QString FirstRefusal(const QVector<Guard> &guards, QString *status);
// The refusal of the first use that names key now (FirstRefusal of GuardsOf).
QString FirstUse(const QVector<KeyUse> &uses, const QString &key, QString *status);

// The answer of a write refused because another row, or the lack of one, stands in the way.
Outcome Refusal(const QString &message);

// A row that a write names by its key (the category of a new item, the area of a new table, the
// printer of a department) and that another station may delete meanwhile. The write holds the
// row's write lock, the one DeleteUnused takes for the row it deletes (LockRowsForWrite on the
// row's table), and goes ahead only while the row is there: the delete either ends before the
// write looks, and the write is refused, or waits until the write has ended and then finds its row
// in use.
struct Reference {
    QString table;
    QString keyColumn;
    QString key; // an empty key names no row and holds nothing
    QString refusal;
    // For SaveRow: the column of the row it writes that holds key. An update that leaves the key
    // as the row holds it names nothing anew and is not refused for it (a printer deleted long
    // ago is written back as the row holds it).
    QString column{};
};

// Inside the write's transaction, before the write: holds the locks of the rows referred to (by
// table, then by key, on every station) and answers the refusal of the first one that is gone.
// A failed lock or look answers its status.
Outcome HoldReferences(const QVector<Reference> &references);

// HoldReferences of the rows of one table that keys name (by keyColumn), each refused alike: the
// entries a form chose from a list it read before.
Outcome HoldRows(const QString &table, const QString &keyColumn, const QStringList &keys,
                 const QString &refusal);

// What a save refuses when the row the boxes hold is no longer there (another station deleted it).
inline const QString kRowGone = QStringLiteral("该记录已被删除，不能保存！");

// The table of a list: its key (as the key drawer draws it), the columns a save writes (values in
// this order) and the columns only a new row gets (insertValues in this order: the kind chosen
// above a list, the category of a new item).
struct RowTable {
    KeyFormat key;
    QStringList columns;
    QStringList insertColumns{};
};

// Updates the row of key, or inserts a row under a newly drawn key when key is empty; either only
// while every guard lets it. A refusal names the first guard that stops it, or kRowGone when the
// row of key no longer exists. *writtenKey, when given, receives the key of the row written (the
// drawn one for a new row). A refused insert takes its key back; inside a caller's transaction the
// refusal rolls that back too. The rows of references are held (HoldReferences) in one transaction
// with the write, and a reference that is gone refuses it first, unless an update leaves it as the
// row holds it (Reference::column).
Outcome SaveRow(const RowTable &table, const QString &key, const QVariantList &values,
                const QVariantList &insertValues = {}, const QVector<Guard> &guards = {},
                QString *writtenKey = nullptr, const QVector<Reference> &references = {});

// Deletes the row of key only while every guard lets it (checked in the delete itself), holding
// the row's write lock (LockRowsForWrite), which every write that names the row as a Reference
// holds too; in a transaction of its own, or in the caller's. A refusal names the guard; a row
// already gone answers "OK" with no row changed.
Outcome DeleteUnused(const QString &table, const QString &keyColumn, const QString &key,
                     const QVector<Guard> &guards);
Outcome DeleteUnused(const QString &table, const QString &keyColumn, const QString &key,
                     const QVector<KeyUse> &uses);

} // namespace lumora::db
