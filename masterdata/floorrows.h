#pragma once
// What the statements of the floor and printer forms add to the guarded rows of db/guardedrows.h:
// the answer of a save that names the box at fault, and the whole numbers of the "编码" and seat
// boxes. No widgets here.
#include "db/connection.h"
#include "db/guardedrows.h"

#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace lumora::masterdata::floorrows {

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

// db::SaveRow, answered with the key of the row written.
Saved WriteRow(const db::RowTable &table, const QString &key, const QVariantList &values,
               const QVariantList &insertValues = {}, const QVector<db::Guard> &guards = {},
               const QVector<db::Reference> &references = {});

// The int columns "编码" (fkorder, syorder, sforder) and the seat counts: a whole number as typed,
// optionally signed, at most this many digits (decimal::ParseWhole).
inline constexpr int kWholeDigits = 9;
std::optional<qint64> ReadWhole(const QString &text);

} // namespace lumora::masterdata::floorrows
