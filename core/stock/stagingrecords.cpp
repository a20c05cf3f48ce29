// The staging rows of the vouchers being entered and the purchase price history.
#include "stock/stagingrecords.h"

#include "db/guardedrows.h"
#include "db/status.h"
#include "stock/bookstock.h"

#include <QDateTime>
#include <QSysInfo>
#include <functional>

namespace lumora::stock {

using namespace db;

namespace {

// An override set on one thread leaves ThisStation at the host name on every other thread.
thread_local QString stationOverride;

// The condition on the owner's voucher being entered, its values appended to *values.
QString ownerCondition(const StagingOwner &owner, QVariantList *values) {
    // The order of the placeholders must stay the order in which values are appended, and callers
    // put the values of earlier placeholders in the list first.
    QString where =
        QStringLiteral("temp_yldetype = ? and temp_jsrid = ? and temp_station = ? and temp_to = ?");
    *values << owner.type << owner.user.trimmed() << owner.station << owner.to.trimmed();
    // The column is compared only for the types that fill it. StageLine writes NULL there for the
    // others, and in SQL "= ?" never matches NULL, so an unconditional test would find none of
    // their lines.
    if (FilesUnderSupplier(owner.type)) {
        where += QStringLiteral(" and temp_ghs = ?");
        *values << owner.supplier.trimmed();
    }
    if (FilesUnderSource(owner.type)) {
        where += QStringLiteral(" and temp_start = ?");
        *values << owner.start.trimmed();
    }
    return where;
}

// Wider than ownerCondition: storerooms and supplier are left out, so a line named by its key is
// found under whichever storeroom it is filed, but still only for this type, user and station.
QString stationCondition(const StagingOwner &owner, QVariantList *values) {
    *values << owner.type << owner.user.trimmed() << owner.station;
    return QStringLiteral("temp_yldetype = ? and temp_jsrid = ? and temp_station = ?");
}

// Signs are tested on the figures as typed, ranges on the figures as saved. A missing price skips
// both of its tests, and the first refusal found is the one answered.
QString checkFigures(QuantityRule rule, const QString &name, UnitCost quantity, UnitCost quantity2,
                     std::optional<UnitCost> price) {
    if (rule == QuantityRule::Count) {
        if (quantity.units() < 0)
            return kCountNegative;
    } else {
        if (quantity.units() <= 0)
            return kQuantityNotPositive;
        // A quantity of 0.0004 passes the test above but would be saved as 0.000, so the rounded
        // figure is tested too. Count has no such step because 0 is a valid count.
        if (const QString refusal = SavedQuantityRefusal(name, SavedQuantity(quantity)); !refusal.isEmpty())
            return refusal;
    }
    if (quantity2.units() < 0)
        return kQuantity2Negative;
    if (price && price->units() < 0)
        return kPriceNegative;
    return LineFigureRefusal(quantity, quantity2, price);
}

// Deletes the staged lines of keys that also meet the condition that condition writes (its values
// appended after the key's), in one transaction; answers the rows deleted, none on a failure.
Outcome deleteKeyedLines(const QStringList &keys, const std::function<QString(QVariantList *)> &condition) {
    Outcome out;
    out.status = RunTransaction([&] {
        // Reset inside the body, so the count covers one run of it only.
        out.rows = 0;
        for (const QString &key : keys) {
            QVariantList values{key.trimmed()};
            const QString where = condition(&values);
            const Outcome one =
                Write(QStringLiteral("delete from kovarin_temp where temp_ylderfnbr = ? and %1").arg(where),
                      values);
            // A key that matches no row is not a failure and adds nothing to the count; a key
            // listed twice finds its row only the first time. Only a failed statement ends the
            // loop early.
            if (!one.ok())
                return one.status;
            out.rows += one.rows;
        }
        return kOk;
    });
    if (!out.ok())
        out.rows = 0;
    return out;
}

} // namespace

QString ThisStation() {
    if (!stationOverride.isEmpty())
        return stationOverride;
    const QString host = QSysInfo::machineHostName().trimmed();
    return host.isEmpty() ? QStringLiteral("localhost") : host.left(60);
}

void SetThisStation(const QString &station) {
    stationOverride = station.trimmed();
}

// ownerCondition, StageLine and RefileStaging all ask this, so temp_ghs is written for exactly the
// types whose lookup compares it. A new type that files under a supplier has to be added here and
// nowhere else in these functions.
bool FilesUnderSupplier(const QString &type) {
    return type == kInbound || type == kReturn;
}

bool FilesUnderSource(const QString &type) {
    return type == kTransfer;
}

// Any type not named here, an unknown one included, falls under the stricter Positive rule.
QuantityRule QuantityRuleOf(const QString &type) {
    return type == kStocktake || type == kDerivedOutbound ? QuantityRule::Count : QuantityRule::Positive;
}

QString ReadStagedLines(const StagingOwner &owner, QVector<StagedLine> *lines) {
    // Cleared before the query, so a failed read leaves an empty list and not the lines of an
    // earlier call.
    lines->clear();
    QVariantList values;
    const QString where = ownerCondition(owner, &values);
    QString status;
    const auto rs =
        QueryRows(QStringLiteral("select temp_ylderfnbr, temp_yldespnbr, temp_yldename, temp_yldeunit, "
                                 "temp_yldeunit2, temp_yldeprice, temp_yldemany, temp_yldemany2 "
                                 "from kovarin_temp where %1 order by temp_ylderfnbr")
                      .arg(where),
                  values, &status);
    if (!IsOk(status))
        return status;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        StagedLine line;
        line.key = rs->value(0).toString().trimmed();
        line.item = rs->value(1).toString().trimmed();
        line.name = rs->value(2).toString();
        line.unit = rs->value(3).toString().trimmed();
        line.unit2 = rs->value(4).toString().trimmed();
        line.price = UnitCost::FromValueOrZero(rs->value(5));
        line.quantity = UnitCost::FromValueOrZero(rs->value(6));
        // Keeps a NULL second quantity apart from a stored 0, which the figure on its own cannot
        // do.
        line.hasQuantity2 = !rs->value(7).isNull();
        line.quantity2 = UnitCost::FromValueOrZero(rs->value(7));
        lines->append(line);
    }
    return status;
}

UnitCost StagedLine::amount() const {
    // Both factors are rounded before they are multiplied, so the amount agrees with the saved
    // line: a price of 1.005 and a quantity of 2.0004 give 1.01 × 2.000 = 2.02, not 2.010402.
    return Multiply<UnitCost>(SavedPrice(price), SavedQuantity(quantity));
}

// The quantity goes first because the price limit is derived from it: LargestFactor gets the saved
// quantity, so the larger the quantity, the lower the price that still keeps the amount in range.
QString LineFigureRefusal(UnitCost quantity, UnitCost quantity2, std::optional<UnitCost> price) {
    const Quantity saved = SavedQuantity(quantity);
    if (QString refusal = FigureRefusal(kQuantityField, saved); !refusal.isEmpty())
        return refusal;
    if (QString refusal = FigureRefusal(kQuantity2Field, SavedQuantity(quantity2)); !refusal.isEmpty())
        return refusal;
    if (!price)
        return {};
    return FigureRefusal(kPriceField, SavedPrice(*price), LargestFactor<Money, Money>(saved));
}

QString TotalRefusal(const QVector<StagedLine> &lines) {
    // The sum stays exact and is rounded once at the end. Three lines of 0.01 × 0.400 add up to
    // 0.012 and total 0.01, where rounding each line first would give 0.00.
    UnitCost total;
    for (const StagedLine &line : lines)
        total += line.amount();
    return FigureRefusal(kTotalField, total.as<Money>());
}

Quantity SavedQuantity(UnitCost value) {
    return value.as<Quantity>();
}

Money SavedPrice(UnitCost value) {
    return value.as<Money>();
}

QString ShownQuantity(Quantity quantity) {
    // Units are thousandths, so the remainder by 10 is the third decimal: 0.125 is 125 units and
    // shows three places, 0.050 is 50 units and shows as 0.05. A negative quantity works alike, as
    // its remainder is also nonzero.
    return quantity.fixedText(quantity.units() % 10 != 0 ? Quantity::kScale : 2);
}

QString ShownQuantity(UnitCost quantity) {
    // Rounding comes first, so 1.2996 becomes 1.300 and shows as 1.30.
    return ShownQuantity(SavedQuantity(quantity));
}

QString SavedQuantityRefusal(const QString &name, Quantity saved) {
    // Expects a quantity already rounded by SavedQuantity; the caller's unrounded figure could be
    // above zero and still end up here as zero.
    if (saved.isZero())
        return QStringLiteral("商品：") + name + kLineBadQuantity;
    if (saved.units() < 0)
        return QStringLiteral("商品：") + name + kLineNegativeQuantity;
    return {};
}

Outcome StageLine(const StagingOwner &owner, const StagedItem &item, UnitCost quantity, UnitCost price,
                  UnitCost quantity2, QString *key) {
    if (const QString refusal =
            checkFigures(QuantityRuleOf(owner.type), item.name, quantity, quantity2, price);
        !refusal.isEmpty())
        return Refusal(refusal);
    // Declared outside the transaction because it carries the refused flag and the row count,
    // which the status returned by the body cannot.
    Outcome staged;
    const QString status = RunTransaction([&] {
        // The item is held in the same transaction as the insert, so its delete at another station
        // cannot slip in between the check and the new line.
        staged = HoldReferences({LineItem(item.key, item.name)});
        if (staged.ok())
            staged = InsertWithNewKey(
                kStagingKey,
                QStringLiteral(
                    "insert into kovarin_temp (temp_ylderfnbr, temp_yldespnbr, temp_yldemany, temp_yldeunit, "
                    "temp_yldeprice, temp_yldetype, temp_jsrid, temp_station, temp_to, temp_start, temp_ghs, "
                    "temp_yldename, temp_yldeunit2, temp_yldemany2) "
                    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {item.key.trimmed(), quantity.bound(), item.unit, price.bound(), owner.type,
                 owner.user.trimmed(), owner.station, owner.to.trimmed(),
                 FilesUnderSource(owner.type) ? QVariant(owner.start.trimmed()) : QVariant(),
                 FilesUnderSupplier(owner.type) ? QVariant(owner.supplier.trimmed()) : QVariant(), item.name,
                 item.unit2, quantity2.bound()},
                key);
        return staged.status;
    });
    // The transaction can fail after the insert succeeded, for instance at its commit, and staged
    // would then still read as a success. A refusal is left as it is, since rebuilding it from the
    // status would drop its refused flag.
    if (!staged.refused && !IsOk(status))
        staged = Outcome{status};
    // The caller must not be left with the key of a line that was not kept.
    if (!staged.ok() && key)
        key->clear();
    return staged;
}

Reference LineItem(const QString &itemKey, const QString &name) {
    return {QStringLiteral("kovarin_sp"), QStringLiteral("sprfnbr"), itemKey.trimmed(),
            QStringLiteral("商品：") + name.trimmed() + kLineItemGone};
}

Outcome ChangeStagedLine(const StagingOwner &owner, const QString &key, UnitCost quantity, UnitCost quantity2,
                         std::optional<UnitCost> price) {
    const QuantityRule rule = QuantityRuleOf(owner.type);
    // This is the one refusal that names the item, and the caller passes only a key, so the name
    // is read from the staged line. Because every such quantity is answered here, checkFigures
    // below can be given an empty name.
    if (rule == QuantityRule::Positive && quantity.units() > 0 && SavedQuantity(quantity).isZero()) {
        // The save's refusal names the item: the one staged under the key.
        QVariantList values{key.trimmed()};
        const QString where = stationCondition(owner, &values);
        QString status;
        const auto rs =
            QueryRows(QStringLiteral("select temp_yldename from kovarin_temp where temp_ylderfnbr = ? and %1")
                          .arg(where),
                      values, &status);
        if (!IsOk(status))
            return {status};
        // Answers as the update would for a line that is gone: OK with no rows.
        if (rs->eof())
            return {};
        return Refusal(SavedQuantityRefusal(rs->value(0).toString().trimmed(), {}));
    }
    if (const QString refusal = checkFigures(rule, QString(), quantity, quantity2, price); !refusal.isEmpty())
        return Refusal(refusal);
    // Values follow the statement's placeholders: the quantities, the price if given, the key,
    // then the station condition. Without a price the stored one stays untouched.
    QVariantList values{quantity.bound(), quantity2.bound()};
    QString sets = QStringLiteral("temp_yldemany = ?, temp_yldemany2 = ?");
    if (price) {
        sets += QStringLiteral(", temp_yldeprice = ?");
        values << price->bound();
    }
    values << key.trimmed();
    const QString where = stationCondition(owner, &values);
    return Write(
        QStringLiteral("update kovarin_temp set %1 where temp_ylderfnbr = ? and %2").arg(sets, where),
        values);
}

Outcome RemoveStagedLines(const StagingOwner &owner, const QStringList &keys) {
    // Lines are matched without their storeroom or supplier, unlike in ClearStagedLines, which
    // spares a listed key filed under another voucher.
    return deleteKeyedLines(keys, [&](QVariantList *values) { return stationCondition(owner, values); });
}

Outcome RefileStaging(const StagingOwner &from, const StagingOwner &to) {
    // Without this return, an unchanged choice would let ClearStaging below delete the very lines
    // that are to be kept.
    if (from.to.trimmed() == to.to.trimmed() && from.start.trimmed() == to.start.trimmed() &&
        from.supplier.trimmed() == to.supplier.trimmed())
        return {};
    Outcome out;
    out.status = RunTransaction([&] {
        // The target is emptied before the move; afterwards its old lines could not be told from
        // the ones moved in. Sharing the transaction means a failed move does not cost the
        // discarded lines.
        Outcome dropped = ClearStaging(to);
        if (!dropped.ok())
            return dropped.status;
        // The three new filing values come first, as the set clause precedes the where clause
        // whose values ownerCondition appends. Columns the type does not use are set to NULL, just
        // as StageLine writes them.
        QVariantList values{to.to.trimmed(),
                            FilesUnderSource(to.type) ? QVariant(to.start.trimmed()) : QVariant(),
                            FilesUnderSupplier(to.type) ? QVariant(to.supplier.trimmed()) : QVariant()};
        const QString where = ownerCondition(from, &values);
        const Outcome moved =
            Write(QStringLiteral("update kovarin_temp set temp_to = ?, temp_start = ?, temp_ghs = ? where %1")
                      .arg(where),
                  values);
        // Counts the lines moved, not those discarded from the target.
        out.rows = moved.rows;
        return moved.status;
    });
    return out;
}

Outcome ClearStaging(const StagingOwner &owner) {
    QVariantList values;
    const QString where = ownerCondition(owner, &values);
    return Write(QStringLiteral("delete from kovarin_temp where %1").arg(where), values);
}

Outcome ClearStagedLines(const StagingOwner &owner, const QStringList &keys) {
    return deleteKeyedLines(keys, [&](QVariantList *values) { return ownerCondition(owner, values); });
}

Outcome DiscardStaging(const QString &type, const QString &user, const QString &station) {
    return Write(QStringLiteral("delete from kovarin_temp where temp_yldetype = ? and temp_jsrid = ? and "
                                "temp_station = ?"),
                 {type, user.trimmed(), station});
}

// ---- Price history -------------------------------------------------------------------------------

QString ReadPriceHistory(const QString &item, QVector<PriceRecord> *rows) {
    rows->clear();
    QString status;
    // The key settles the order of prices recorded at the same time, so NewestPrice gets a
    // definite first row.
    const auto rs = QueryRows(QStringLiteral("select ulrfnbr, ulspnbr, ulprice, ultime from kovarin_lsjg "
                                             "where ulspnbr = ? order by ultime desc, ulrfnbr desc"),
                              {item.trimmed()}, &status);
    if (!IsOk(status))
        return status;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        PriceRecord r;
        r.key = rs->value(0).toString().trimmed();
        r.item = rs->value(1).toString().trimmed();
        r.price = Money::FromValueOrZero(rs->value(2));
        const QVariant at = rs->value(3);
        // The time may arrive as a date-time value or as text; the first is formatted, the second
        // is taken as it stands.
        r.at =
            at.typeId() == QMetaType::QDateTime ? at.toDateTime().toString(kStockTimeFormat) : at.toString();
        rows->append(r);
    }
    return status;
}

QString NewestPrice(const QString &item, Money *price) {
    QVector<PriceRecord> rows;
    // A failed read leaves the list empty and so gives a price of 0 as well; only the status tells
    // it from an item without history.
    const QString status = ReadPriceHistory(item, &rows);
    *price = rows.isEmpty() ? Money() : rows.first().price;
    return status;
}

Outcome DeletePriceRecord(const QString &key) {
    return Write(QStringLiteral("delete from kovarin_lsjg where ulrfnbr = ?"), {key.trimmed()});
}

// ---- Quick entry ---------------------------------------------------------------------------------

QString SearchText(const QString &text) {
    // Besides trimming, this turns tabs and runs of blanks into single blanks, so the first
    // section is the whole first word. A blank text gives an empty search.
    const QString trimmed = text.simplified();
    return trimmed.section(QLatin1Char(' '), 0, 0);
}

QuickEntry ReadQuickEntry(const QString &text, bool withPrice, QuantityRule rule) {
    QuickEntry entry;
    const QString collapsed = text.simplified();
    const QStringList parts =
        collapsed.isEmpty() ? QStringList{QString()} : collapsed.split(QLatin1Char(' '));
    const int limit = withPrice ? 4 : 3;
    if (parts.size() > limit) {
        entry.refusal = kEntryBadFormat;
        return entry;
    }
    // A search text alone keeps the defaults of QuickEntry: quantity 1, no typed price, second
    // quantity 0.
    if (parts.size() == 1)
        return entry;
    const auto quantity = UnitCost::ParseTyped(parts[1]);
    std::optional<UnitCost> price, quantity2;
    bool numbers = quantity.has_value();
    // The index of the next unread part. With a price, "tea 2 3.5 1" reads quantity 2, price 3.5
    // and second quantity 1; without one, "tea 2 1" takes its third part as the second quantity.
    int next = 2;
    if (withPrice && parts.size() > next) {
        price = UnitCost::ParseTyped(parts[next++]);
        numbers = numbers && price.has_value();
    }
    if (parts.size() > next) {
        quantity2 = UnitCost::ParseTyped(parts[next]);
        numbers = numbers && quantity2.has_value();
    }
    if (!numbers) {
        // The message follows from how many parts were typed, not from which of them failed. Four
        // parts get past the limit only with a price, so the last message can name all three
        // figures.
        entry.refusal = parts.size() == 2 ? kEntryQuantityNotNumber
                        : parts.size() == 3
                            ? (withPrice ? kEntryQuantityOrPriceNotNumber : kEntryQuantityOrSecondNotNumber)
                            : kEntryThreeNotNumber;
        return entry;
    }
    // Judges the typed figure only; a quantity that would round to 0.000 is left for checkFigures
    // to refuse when the line is staged.
    if (rule == QuantityRule::Count) {
        if (quantity->units() < 0) {
            entry.refusal = kCountNegative;
            return entry;
        }
    } else if (quantity->isZero()) {
        entry.refusal = kEntryQuantityZero;
        return entry;
    } else if (quantity->units() < 0) {
        entry.refusal = kEntryQuantityNegative;
        return entry;
    }
    if (price && price->units() < 0) {
        entry.refusal = kEntryPriceNegative;
        return entry;
    }
    if (quantity2 && quantity2->units() < 0) {
        entry.refusal = kEntrySecondNegative;
        return entry;
    }
    // The figures are filled in only after every check, so a refused entry still holds the default
    // quantity of 1 and its refusal has to be looked at first.
    entry.quantity = *quantity;
    // An omitted price stays nullopt so the caller can apply its default, while a typed 0 remains
    // a real price. An omitted second quantity simply becomes 0.
    entry.price = price;
    entry.quantity2 = quantity2.value_or(UnitCost());
    return entry;
}

} // namespace lumora::stock
