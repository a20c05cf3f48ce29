/*
 * Builds the answers of a floor form's save, a refusal with its field or a written row with its
 * key, and reads typed whole numbers.
 */
#include "masterdata/floorrows.h"

#include "db/decimal.h"

namespace lumora::masterdata::floorrows {

Saved Refused(const QString &message, Field field) {
    return {db::Refusal(message), field, {}};
}

Saved WriteRow(const db::RowTable &table, const QString &key, const QVariantList &values,
               const QVariantList &insertValues, const QVector<db::Guard> &guards,
               const QVector<db::Reference> &references) {
    Saved saved;
    // SaveRow fills the key through the pointer; field stays None until a caller sets it.
    saved.out = db::SaveRow(table, key, values, insertValues, guards, &saved.key, references);
    return saved;
}

std::optional<qint64> ReadWhole(const QString &text) {
    const auto value = db::decimal::ParseWhole(text, kWholeDigits);
    return value ? std::optional<qint64>(qint64(*value)) : std::nullopt;
}

} // namespace lumora::masterdata::floorrows
