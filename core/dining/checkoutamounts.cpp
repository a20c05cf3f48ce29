/*
 * Loads a bill into the texts and totals that checkout displays, does the arithmetic on the amount
 * due and the payments, and writes discount rates back to the bill and its lines. The functions
 * answer failures as status text, and those that hand a result through a pointer reset it before
 * they query. Both rate writers refuse a bad rate before opening a transaction, then update the
 * bill header under its state condition, and touch lines after that succeeds. Discounted amounts
 * are worked out from the stored full amount, so rates replace one another instead of adding up.
 */
#include "dining/checkoutamounts.h"

#include "db/connection.h"
#include "db/masterlists.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/billheader.h"
#include "dining/billrecords.h"
#include "dining/counterprints.h"

#include <QHash>

namespace lumora::dining {

using namespace lumora::db;

namespace {

// A line that carries a return reason is a returned line; one with a gift reason a gift.
const QString kNotReturned = QStringLiteral("coalesce(d.deutnbr, '') = ''");
// coalesce makes NULL and an empty reason count alike. Both conditions name the alias d, so a
// query that appends them has to select kovarin_detail under that alias.
const QString kNoGift = QStringLiteral("coalesce(d.dezsnbr, '') = ''");

// A NULL or a column beyond the row's end gives an empty text. Trimming lets keys read by
// different queries match in comparisons and hash lookups.
QString Field(const QVariantList &row, int column) {
    return row.value(column).toString().trimmed();
}

// A stored value that Number cannot read is still displayed as its raw text, while NULL gives an
// empty cell.
template <class Number> QString NumberText(const QVariant &value) {
    if (const auto number = Number::FromValue(value))
        return number->text();
    return value.isNull() ? QString() : value.toString().trimmed();
}

// Both bounds are allowed values, in percent of the amount still to pay: 100 leaves a line at full
// price. The 0 that LeadingRate gives for a text without a number falls below the range and is
// refused.
const Rate kLowestLineRate = Rate::Whole(1);
const Rate kHighestLineRate = Rate::Whole(100);

bool InRange(Rate rate) {
    return rate >= kLowestLineRate && rate <= kHighestLineRate;
}

} // namespace

// "12.5abc" gives 12.50 and "abc" gives 0. The result cannot tell an empty box from a typed 0;
// WholeAmount can.
Money LeadingAmount(const QString &text) {
    return Money::ParseTyped(decimal::LeadingNumber(text)).value_or(Money());
}

Rate LeadingRate(const QString &text) {
    return Rate::Parse(decimal::LeadingNumber(text)).value_or(Rate());
}

std::optional<Money> WholeAmount(const QString &text) {
    // Empty text is answered before parsing, so the result for an empty box does not depend on how
    // ParseTyped treats it.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return Money::ParseTyped(text);
}

QString AmountText(Money amount) {
    return amount.fixedText(2);
}

// The options are named one step below what they round to: Jiao is 0.10 yuan, ten of Money's
// smallest units.
Money UnitAmount(RoundingUnit unit) {
    switch (unit) {
    case RoundingUnit::Jiao:
        return Money::FromUnits(10);
    case RoundingUnit::Yuan:
        return Money::Whole(1);
    case RoundingUnit::Ten:
        return Money::Whole(10);
    case RoundingUnit::Hundred:
        return Money::Whole(100);
    }
    // Reached only by a value outside the four enumerators. Without a default label in the switch,
    // compilers can warn when a new unit is not handled.
    return Money::Whole(1);
}

// The comparison is exact, so the caller trims first, as ReadRoundingMode does. Any other value,
// an empty one included, means no rounding-off.
std::optional<RoundMode> RoundingModeOf(const QString &setting) {
    if (setting == kRoundHalf)
        return RoundMode::HalfAwayFromZero;
    if (setting == kRoundCut)
        return RoundMode::CutToUnit;
    return std::nullopt;
}

QString ReadRoundingMode(std::optional<RoundMode> *mode) {
    // Cleared before the read, so a failed read leaves no mode behind from an earlier call.
    mode->reset();
    QString value;
    const QString status = ReadIni(QStringLiteral("设置"), kRoundingSettingKey, value);
    if (!IsOk(status))
        return status;
    *mode = RoundingModeOf(value.trimmed());
    return kOk;
}

Money RoundingOff(Money due, Money unit, std::optional<RoundMode> mode) {
    if (!mode)
        return Money();
    // Due 36.50 with the yuan as unit gives 0.50 when cut to 36, and -0.50 when rounded half up to
    // 37. Subtracting the result from due gives the rounded amount.
    return due - due.rounded(unit, *mode);
}

// Every payment counts here, card and charge included: 50 by card and 50 in cash against 80 give
// 20. Without payments the result is the negated amount to collect.
Money ChangeOf(const QVector<CheckoutPayment> &payments, Money collect) {
    Money paid;
    for (const CheckoutPayment &p : payments)
        paid += p.amount;
    return paid - collect;
}

Money CardTotalOf(const QVector<CheckoutPayment> &payments) {
    Money total;
    for (const CheckoutPayment &p : payments)
        if (p.method.trimmed() == kPayByCard || p.method.trimmed() == kPayByCharge)
            total += p.amount;
    return total;
}

QString CheckChangeFromCash(const QVector<CheckoutPayment> &payments, Money collect) {
    // With card and charge at or below the amount to collect, the change cannot exceed what the
    // other methods paid. A card payment of exactly the amount passes; 100 by card against 80 is
    // refused, since the 20 of change would have no cash behind it.
    return CardTotalOf(payments) > collect ? kCardAboveCollect : kOk;
}

// On a failure the bill may be partly filled, for instance with its state but without lines, so
// the status has to be checked first. The state read here can be outdated by the time of a write,
// which is why the rate writers test it again.
QString LoadCheckoutBill(const QString &billKey, CheckoutBill *bill) {
    *bill = CheckoutBill();
    const QString key = billKey.trimmed();
    QString status;
    const auto header = QueryRows(
        QStringLiteral("select udflag, udzkl from kovarin_dingdan where udrfnbr = ?"), {key}, &status);
    if (!header)
        return status;
    if (header->recordCount() == 0)
        return kOk;
    bill->found = true;
    bill->state = Field(header->rows()[0], 0);
    bill->rate = NumberText<Rate>(header->rows()[0].value(1));
    if (bill->state != kBillSaved)
        return kOk;

    // The names of the promotion types of every category, in the order they were assigned.
    const auto types =
        QueryRows(QStringLiteral("select g.ucusnbr, c.cxname from kovarin_cxspgl g, kovarin_cxlb "
                                 "c where c.cxrfnbr = g.uccxnbr order by g.ucrfnbr"),
                  {}, &status);
    if (!types)
        return status;
    // Maps a category key to its promotion names once, which spares a query for each line.
    QHash<QString, QStringList> typesOf;
    for (const QVariantList &row : types->rows())
        typesOf[Field(row, 0)].append(Field(row, 1));

    // The left join keeps a line whose item has gone from kovarin_sp; an inner join would drop it
    // and its amount from the totals. The columns are read by position below, so a change to the
    // select list must shift those indexes too.
    const auto lines = QueryRows(
        QStringLiteral(
            "select d.derfnbr, d.despnbr, d.despname, d.demany, d.deprice, d.dejiajia, d.dejine, "
            "d.dezhjine, d.dezsnbr, d.deunit, d.deunit2, d.demany2, s.spusnbr from kovarin_detail d "
            "left join kovarin_sp s on s.sprfnbr = d.despnbr where d.deudnbr = ? and ") +
            kCheckoutLineCondition + QStringLiteral(" order by d.derfnbr"),
        {key}, &status);
    if (!lines)
        return status;
    for (const QVariantList &row : lines->rows()) {
        // The commit counts the same lines (kCheckoutLineCondition): quantity 0 is left out.
        CheckoutLine line;
        line.lineKey = Field(row, 0);
        line.itemKey = Field(row, 1);
        line.name = Field(row, 2);
        line.quantity = NumberText<Quantity>(row.value(3));
        line.price = NumberText<Money>(row.value(4));
        line.gift = !Field(row, 8).isEmpty();
        line.unit = Field(row, 9);
        line.unit2 = Field(row, 10);
        line.quantity2 = NumberText<Quantity>(row.value(11));
        line.promotions = typesOf.value(Field(row, 12)).join(QStringLiteral("，"));
        // A gift still shows its quantity and price, but adds nothing to the bill's totals.
        if (line.gift) {
            line.markup = line.amount = line.after = kGiftCell;
        } else {
            line.markup = NumberText<Money>(row.value(5));
            line.amount = NumberText<Money>(row.value(6));
            line.after = NumberText<Money>(row.value(7));
            // The totals add the stored values, not the cell texts.
            bill->before += Money::FromValueOrZero(row.value(6));
            bill->after += Money::FromValueOrZero(row.value(7));
        }
        bill->lines.append(line);
    }

    // The promotion sums: the discounted amounts of the lines linked to each type, in type order.
    const auto linked = QueryRows(
        QStringLiteral(
            "select c.cxrfnbr, c.cxname, d.dezhjine from kovarin_cxlb c, kovarin_screlation r, "
            "kovarin_detail d where r.sccxnbr = c.cxrfnbr and d.derfnbr = r.scdenbr and d.deudnbr = ? "
            "and ") +
            kNotReturned + QStringLiteral(" and ") + kNoGift +
            QStringLiteral(" order by c.cxrfnbr, d.derfnbr"),
        {key}, &status);
    if (!linked)
        return status;
    // QHash has no fixed iteration order, so this list keeps the types in the order of the query.
    // A line linked to two types counts in both sums, so together they can exceed the bill's
    // total.
    QStringList order;
    QHash<QString, QString> names;
    QHash<QString, Money> sums;
    for (const QVariantList &row : linked->rows()) {
        const QString type = Field(row, 0);
        // This test has to come before sums[type], which inserts a missing type with a zero
        // amount.
        if (!sums.contains(type)) {
            order.append(type);
            names.insert(type, Field(row, 1));
        }
        sums[type] += Money::FromValueOrZero(row.value(2));
    }
    QStringList parts;
    for (const QString &type : order)
        parts.append(QStringLiteral("参与") + names.value(type) + QStringLiteral("金额：") +
                     AmountText(sums.value(type)) + QStringLiteral("元"));
    bill->promotionSummary = parts.join(QStringLiteral("，"));
    return kOk;
}

QString LoadPaymentMethods(QStringList *methods) {
    methods->clear();
    QString status;
    const auto rows = ReadPaymentMethodList(&status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows())
        methods->append(Field(row, 1));
    return kOk;
}

// A plain read that holds nothing: another station may settle the bill right afterwards, so a
// write still needs its own guard.
QString CheckBillSaved(const QString &billKey) {
    QString status;
    const auto rows = QueryRows(QStringLiteral("select udflag from kovarin_dingdan where udrfnbr = ?"),
                                {billKey.trimmed()}, &status);
    if (!rows)
        return status;
    return rows->recordCount() > 0 && Field(rows->rows()[0], 0) == kBillSaved ? kOk : kBillAlreadySettled;
}

// Follows the line to its item, the item's category and that category's link to
// kBillDiscountPromotion. ApplyLineRate does not make this test, so a caller that wants it must
// ask here first.
QString LineTakesDiscount(const QString &lineKey, bool *takes) {
    *takes = false;
    QString status;
    const auto rows = QueryRows(
        QStringLiteral(
            "select count(*) from kovarin_detail d, kovarin_sp s, kovarin_cxspgl c where d.derfnbr = ? "
            "and s.sprfnbr = d.despnbr and c.ucusnbr = s.spusnbr and c.uccxnbr = ?"),
        {lineKey.trimmed(), kBillDiscountPromotion}, &status);
    if (!rows)
        return status;
    *takes = rows->recordCount() > 0 && rows->rows()[0].value(0).toLongLong() > 0;
    return kOk;
}

QString ApplyCheckoutRate(const QString &billKey, Rate rate, std::optional<Rate> lowest) {
    if (!InRange(rate))
        return kDiscountOutOfRange;
    // The limit itself is allowed: with a lowest rate of 85, 85 passes and 84 is refused. Without
    // a value there is no limit.
    if (lowest && rate < *lowest)
        return kDiscountBeyondRight;
    const QString key = billKey.trimmed();
    return RunTransaction([&]() -> QString {
        // The header goes first, so that a bill no longer "存单" ends the transaction before any
        // line is read or re-priced.
        const Outcome header = GuardedWrite(
            QStringLiteral("update kovarin_dingdan set udzkl = ? where udrfnbr = ? and udflag = ?"),
            {rate.bound(), key, kBillSaved}, kBillAlreadySettled);
        if (!header.ok())
            return header.status;
        QString status;
        // Lines outside the discount categories keep their own rate and amount although the header
        // carries the new one. exists yields a line once even when its category is linked to the
        // promotion twice.
        const auto lines = QueryRows(
            QStringLiteral("select d.derfnbr, d.dejine from kovarin_detail d where d.deudnbr = ? and ") +
                kNotReturned + QStringLiteral(" and ") + kNoGift +
                QStringLiteral(
                    " and exists (select s.sprfnbr from kovarin_sp s, kovarin_cxspgl c where s.sprfnbr "
                    "= d.despnbr and c.ucusnbr = s.spusnbr and c.uccxnbr = ?) order by d.derfnbr"),
            {key, kBillDiscountPromotion}, &status);
        if (!lines)
            return status;
        for (const QVariantList &line : lines->rows()) {
            // Taken from dejine, not from the earlier discounted amount: 80.00 at 90 gives 72.00,
            // and a later 50 gives 40.00, not 36.00. A rate set earlier by ApplyLineRate is
            // overwritten.
            const Money after = Discounted(Money::FromValueOrZero(line.value(1)), rate);
            const Outcome written =
                Write(QStringLiteral("update kovarin_detail set dezkl = ?, dezhjine = ? where derfnbr = ?"),
                      {rate.bound(), after.bound(), Field(line, 0)});
            if (!written.ok())
                return written.status;
        }
        return kOk;
    });
}

QString LineRateText(const QString &lineKey, QString *text) {
    text->clear();
    QString status;
    const auto rows = QueryRows(QStringLiteral("select dezkl from kovarin_detail where derfnbr = ?"),
                                {lineKey.trimmed()}, &status);
    if (!rows)
        return status;
    // The text stays empty when the line is gone or its rate cannot be read.
    if (rows->recordCount() > 0) {
        if (const auto rate = Rate::FromValue(rows->rows()[0].value(0)))
            *text = rate->rounded(Rate::Whole(1), RoundMode::CutToUnit).text();
    }
    return kOk;
}

QString ApplyLineRate(const QString &billKey, const QString &lineKey, Rate rate, const QString &userKey) {
    if (!InRange(rate))
        return kDiscountOutOfRange;
    std::optional<Rate> lowest;
    // The limit is looked up here from the user, whereas ApplyCheckoutRate takes it from its
    // caller.
    QString status = LowestRateOf(userKey, &lowest);
    if (!IsOk(status))
        return status;
    if (lowest && rate < *lowest)
        return kDiscountBeyondRight;
    const QString key = billKey.trimmed();
    return RunTransaction([&]() -> QString {
        // Holds the bill while it is "存单": a checkout at another station comes before or after.
        const Outcome held = GuardedWrite(
            QStringLiteral("update kovarin_dingdan set udflag = ? where udrfnbr = ? and udflag = ?"),
            {kBillSaved, key, kBillSaved}, kBillAlreadySettled);
        if (!held.ok())
            return held.status;
        QString status;
        // Asking for both keys keeps a line of another bill from being changed under this bill's
        // guard; such a line matches nothing and the answer is still kOk.
        const auto line =
            QueryRows(QStringLiteral("select d.dejine from kovarin_detail d where d.derfnbr = ? and "
                                     "d.deudnbr = ? and ") +
                          kNotReturned + QStringLiteral(" and ") + kNoGift,
                      {lineKey.trimmed(), key}, &status);
        if (!line)
            return status;
        if (line->recordCount() == 0)
            return kOk; // a gift or a returned line keeps its amounts
        const Money after = Discounted(Money::FromValueOrZero(line->rows()[0].value(0)), rate);
        return Write(QStringLiteral("update kovarin_detail set dezkl = ?, dezhjine = ? where derfnbr = ?"),
                     {rate.bound(), after.bound(), lineKey.trimmed()})
            .status;
    });
}

QString MemberInvoiced(const QString &memberKey, bool *invoiced) {
    *invoiced = false;
    QString status;
    const auto rows = QueryRows(QStringLiteral("select hgkfp from kovarin_hygl where hgrfnbr = ?"),
                                {memberKey.trimmed()}, &status);
    if (!rows)
        return status;
    *invoiced = rows->recordCount() > 0 && Field(rows->rows()[0], 0) == kYes;
    return kOk;
}

// The rate is only checked against the limit here; it is neither stored nor passed on to
// QueuePreBill.
QString QueueCheckoutPreBill(const QString &billKey, const QString &tableKey, Rate rate,
                             const QString &cardMemberKey, const session::User &user) {
    std::optional<Rate> lowest;
    const QString status = CheckoutRateLimit(user.key, cardMemberKey, &lowest);
    if (!IsOk(status))
        return status;
    if (lowest && rate < *lowest)
        return kDiscountBeyondRight;
    // The limit is tested before this, so a rate too low is refused even without a bill. An empty
    // key then answers kOk with nothing queued.
    if (billKey.trimmed().isEmpty())
        return kOk;
    return QueuePreBill(billKey.trimmed(), tableKey, kLocalCashierPrinter, user);
}

} // namespace lumora::dining
