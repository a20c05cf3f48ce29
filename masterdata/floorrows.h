#pragma once
// What the statements of the floor forms share: the save of a row (the update of the row of a key,
// or an insert under a key from the key drawer), the delete of a row only while nothing names it,
// and the whole numbers of the "编码" and seat boxes. A write that depends on other rows carries
// that dependence in its own statement ("... and not exists (...)"), so a row another station wrote
// between a form's look and its write still stops it; the changed-row count tells whether the write
// went ahead, and a refusal is never taken for a failure of the database. No widgets here.
#include "db/connection.h"
#include "db/keycodes.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace lumora::masterdata::floorrows {

// Rows a write depends on: it goes ahead only while the select `rows` (its "?" taking values in
// order) finds none, or, with needsRows, finds some; refusal is what the form says otherwise.
struct Guard {
    QString rows;
    QVariantList values;
    QString refusal;
    bool needsRows = false;
};

// Rows that name a key, and so stop its delete: the select binds the key `keys` times, then `more`.
struct Use {
    QString rows;
    QString refusal;
    int keys = 1;
    QVariantList more{};
};
QVector<Guard> GuardsOf(const QVector<Use> &uses, const QString &key);

// The refusal of the first guard that stops a write now; "" when none does. A failed look answers
// "" with its status text in *status ("OK" otherwise).
QString FirstRefusal(const QVector<Guard> &guards, QString *status);

// The answer of a delete or save refused because another row, or the lack of one, stands in the way.
db::Outcome Refusal(const QString &message);

// What a save of a row of a floor form refused a typed value for, so that the form puts the focus
// on its box.
enum class Field { None, Name, Order, TableNumber, Seats, Background, InUsePictures, FreePictures };

struct Saved {
    db::Outcome out;
    Field field = Field::None; // with a refusal: the value at fault, if a typed one
    QString key;               // the key of the row written: the drawn one for a new row
    bool ok() const { return out.ok(); }
};
Saved Refused(const QString &message, Field field);

// A row of another station's making that is gone: an update of it changes nothing.
inline const QString kRowGone = QStringLiteral("该记录已被删除，不能保存！");

// The table a form keeps: its key (as the key drawer draws it), the columns a save writes (values
// in this order) and the columns only a new row gets (insertValues in this order).
struct RowTable {
    db::KeyFormat key;
    QStringList columns;
    QStringList insertColumns{};
};

// Updates the row of key, or inserts a row under a newly drawn key when key is empty; either only
// while every guard lets it. A refusal names the first guard that stops it, or kRowGone when the
// row of key no longer exists. A refused insert takes its key back: inside a caller's transaction
// the refusal rolls that back too.
Saved WriteRow(const RowTable &table, const QString &key, const QVariantList &values,
               const QVariantList &insertValues = {}, const QVector<Guard> &guards = {});

// Deletes the row of key only while every guard lets it (checked in the delete itself). A refusal
// names the guard; a row already gone answers "OK" with no row changed.
db::Outcome DeleteUnused(const QString &table, const QString &keyColumn, const QString &key,
                         const QVector<Guard> &guards);

// The int columns "编码" (fkorder, syorder, sforder) and the seat counts: a whole number as typed,
// optionally signed, at most this many digits (decimal::ParseWhole).
inline constexpr int kWholeDigits = 9;
std::optional<qint64> ReadWhole(const QString &text);

// A stored value as a box shows it: a number without trailing zeros ("10", "-3", "2.5"), a text
// trimmed, NULL empty.
QString ShownText(const QVariant &value);

} // namespace lumora::masterdata::floorrows
