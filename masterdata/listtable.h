#pragma once
// The statements of masterdata's lists, once for every form: a list loaded, a row saved (updated by
// its key, or inserted under a new key from the key drawer), a row deleted only while nothing names
// it, and the values as the boxes show them. No widgets here, so the statements are tested on both
// engines directly.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>

namespace lumora::masterdata {

// The order numbers and number codes of the catalogue's lists (zforder, usorder, szorder, zksx):
// decimal(14,3) columns, typed as plain numbers.
using OrderNumber = db::Fixed<3, 11>;

// ---- values as the boxes show them ----

// A field without the blanks at its ends; NULL gives the empty text.
QString FieldText(const QVariant &value);

// A number field as the boxes show it: 5 and 2.5, not 5.000 or 2.500. A field that holds no number
// of the type shows as it is stored.
template <class Number> QString NumberText(const QVariant &value) {
    const auto number = Number::FromValue(value);
    return number ? number->text() : FieldText(value);
}

// A code column (an OrderNumber) as its box shows it: "0" when it holds nothing.
QString CodeText(const QVariant &value);

// ---- rows that name a row ----

// One kind of row that names a row of a list by its key, and what the refusal of that row's delete
// says.
struct RowUse {
    QString exists;      // a statement over the naming rows; its last "?" takes the key
    QVariantList before; // values bound before the key
    QString refusal;
};

// The refusal of the first use that names key, empty when none does; a failing statement answers
// its status text in *status.
QString FirstUse(const QVector<RowUse> &uses, const QString &key, QString *status);

// Deletes the row of key only while no use names it, checked in the delete statement itself, so
// that a use written meanwhile keeps the row. Answers "OK" (also for a row that was gone already),
// the refusal of the use that keeps it, or the status text.
QString DeleteUnused(const QString &table, const QString &keyColumn, const QVector<RowUse> &uses,
                     const QString &key);

// ---- a row saved ----

// What "保存" refuses when the row the boxes hold is no longer there (another station deleted it).
inline const QString kRowGone = QStringLiteral("该记录已被删除，不能保存！");

// One row to write: its table and key (as the key drawer draws it), the columns and their bound values,
// and those that only a new row takes (the kind chosen above a list, the category of a new item).
struct RowValues {
    db::KeyFormat key;
    QStringList columns;
    QVariantList values;
    QStringList newColumns{};
    QVariantList newValues{};
};

// Updates the row of key, or, with an empty key, inserts a row under a key drawn in the same
// transaction (into *newKey). The update is guarded: a row that is gone is refused with kRowGone.
// Joins the caller's transaction.
db::Outcome SaveOrInsert(const RowValues &row, const QString &key, QString *newKey = nullptr);

// ---- the lists of the maintenance list forms ----

struct ListField {
    QString column;
    bool number = false; // an OrderNumber column: the box must hold one, and it is bound exactly
};

struct ListTable {
    QString table;
    QString keyColumn;
    QString prefix;
    int width = 6;
    QString listSql;           // the list statement
    QVector<ListField> fields; // the edited columns, in box order
    // When set, the list shows one choice at a time: listSql binds the chosen value to its one "?",
    // and a new row takes it in this column; an update leaves it as it was.
    QString chooserColumn{};
    // The rows that name a row of the list: while one does, the row is not deleted.
    QVector<RowUse> uses{};
};

// The list, or the status text in *status.
std::shared_ptr<db::RecordSet> LoadList(const ListTable &t, QString *status,
                                        const QString &chosen = QString());

// Updates the row of key, or inserts a row under a newly drawn key when key is empty. values follow
// t.fields; texts are stored without the blanks around them, a number field that holds no
// OrderNumber is refused. Answers "OK", kRowGone for a row that is gone, or the status text. chosen:
// the value a new row takes in t.chooserColumn.
QString SaveRow(const ListTable &t, const QString &key, const QStringList &values, QString *newKey = nullptr,
                const QString &chosen = QString());

// Deletes the row of key while none of t.uses names it (DeleteUnused).
QString DeleteRow(const ListTable &t, const QString &key);

} // namespace lumora::masterdata
