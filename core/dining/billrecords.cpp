/*
 * Puts the rules for bills, lines and tables into single SQL statements and exact decimal checks.
 * The statements give back a status text or an Outcome and open no transaction themselves, so a
 * caller that needs several to hold together runs them inside one. Keys of bills, tables and lines
 * are trimmed before use. The refusal functions test the discounted amount through AmountsOf, the
 * same calculation that yields a line's amounts, so check and result agree.
 */
#include "dining/billrecords.h"

#include <algorithm>

#include "db/status.h"

namespace lumora::dining {

using namespace lumora::db;

KeyFormat BillKeyFormat(const QString &serverDay) {
    return {QStringLiteral("kovarin_dingdan"),
            QStringLiteral("udrfnbr"),
            serverDay,
            4,
            {QStringLiteral("kovarin_dingdan1")}};
}

KeyFormat LineKeyFormat(const QString &billKey) {
    // Trimmed, since a padded bill key would put blanks between itself and the line's digits.
    return {QStringLiteral("kovarin_detail"),
            QStringLiteral("derfnbr"),
            billKey.trimmed(),
            3,
            {QStringLiteral("kovarin_detail1")}};
}

QString FindTableBill(const QString &tableKey, const QString &tableNumber, QString *billKey) {
    billKey->clear();
    QString status;
    const auto rows = QueryRows(QStringLiteral("select udrfnbr from kovarin_dingdan where udtwh = ? and "
                                               "udthtainum = ? and ") +
                                    kOpenBillCondition + QStringLiteral(" order by udrfnbr"),
                                {tableKey.trimmed(), tableNumber.trimmed()}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() > 0)
        *billKey = rows->rows()[0].value(0).toString().trimmed();
    return kOk;
}

QString LockTable(const QString &tableKey) {
    return LockForWrite(QStringLiteral("kovarin_th:") + tableKey.trimmed());
}

Outcome MarkTableInUse(const QString &tableKey) {
    return Write(QStringLiteral("update kovarin_th set thtaiweiflag = ? where thrfnbr = ?"),
                 {kTableInUse, tableKey.trimmed()});
}

Outcome FreeTableIfNoOpenBill(const QString &tableKey) {
    const QString key = tableKey.trimmed();
    // The key is bound twice, once for the table's row and once for the bills the subquery looks
    // through.
    return Write(QStringLiteral("update kovarin_th set thtaiweiflag = ? where thrfnbr = ? and not exists "
                                "(select udrfnbr from kovarin_dingdan where udtwh = ? and ") +
                     kOpenBillCondition + QStringLiteral(")"),
                 {kTableFree, key, key});
}

namespace {
// Wider than kOpenBillCondition by "预定": a reservation may be changed, though it does not make its
// table busy.
const QString kChangeableBill = QStringLiteral("udflag in ('进行中', '存单', '预定')");
}

LineAmounts AmountsOf(Quantity quantity, Money price, Money markup, Rate discount) {
    // The discount is taken from the rounded amount, not from the raw product: 2 × (30.00 + 2.00)
    // gives 64.00 before, and at a rate of 90 gives 57.60 after.
    const Money before = Multiply<Money>(quantity, price + markup);
    return {before, Discounted(before, discount)};
}

namespace {

QString afterRefusal(Quantity quantity, Money price, Money markup, Rate discount) {
    return FigureRefusal(QStringLiteral("折后金额"), AmountsOf(quantity, price, markup, discount).after);
}

} // namespace

QString LineQuantityRefusal(Quantity quantity, Quantity quantity2, Money price, Money markup, Rate discount) {
    // The unit price is tested first because the largest quantity is worked out from it; the
    // discounted amount comes last, once its factors are known to fit.
    const Money unit = price + markup;
    if (QString r = FigureRefusal(QStringLiteral("单价"), unit); !r.isEmpty())
        return r;
    if (QString r = FigureRefusal(QStringLiteral("数量"), quantity, LargestFactor<Money, Quantity>(unit));
        !r.isEmpty())
        return r;
    if (QString r = FigureRefusal(QStringLiteral("辅助数量"), quantity2); !r.isEmpty())
        return r;
    return afterRefusal(quantity, price, markup, discount);
}

QString LineMarkupRefusal(Quantity quantity, Money price, Money markup, Rate discount) {
    if (const Money unit = price + markup; !unit.fits() || !Multiply<Money>(quantity, unit).fits()) {
        // The unit price the quantity takes, less the price: the markup's end of that sign.
        const Money unitLargest = LargestFactor<Money, Money>(quantity);
        // With a largest unit price of 100.00 and a price of 30.00, a markup may rise to 70.00 or
        // fall to -130.00, where the unit price reaches -100.00. The sign therefore decides
        // whether the price is added or subtracted.
        const Money end = markup.isNegative() ? unitLargest + price : unitLargest - price;
        // A price already past the largest unit price would make the end negative; it is raised to
        // zero so that the message names a sensible limit.
        return decimal::RangeRefusal(QStringLiteral("加价"), std::max(end, Money()).fixedText(),
                                     markup.isNegative());
    }
    return afterRefusal(quantity, price, markup, discount);
}

QString MarkBillInUse(const QString &billKey, bool inUse) {
    return Write(QStringLiteral("update kovarin_dingdan set udczflag = ? where udrfnbr = ?"),
                 {inUse ? kYes : kNo, billKey.trimmed()})
        .status;
}

QString CrossingOffSerial(const QString &lineKey) {
    return lineKey.trimmed().right(kCrossingOffSerialLength);
}

Outcome HoldOpenBill(const QString &billKey) {
    // Setting udflag to itself changes no data but takes the row's write lock, and the where
    // clause tests the state in the same step.
    return GuardedWrite(QStringLiteral("update kovarin_dingdan set udflag = udflag where udrfnbr = ? and ") +
                            kChangeableBill,
                        {billKey.trimmed()}, kBillClosed);
}

QString CheckBillOpen(const QString &billKey) {
    QString status;
    const auto rows = QueryRows(QStringLiteral("select udrfnbr from kovarin_dingdan where udrfnbr = ? and ") +
                                    kChangeableBill,
                                {billKey.trimmed()}, &status);
    if (!rows)
        return status;
    return rows->recordCount() > 0 ? kOk : kBillClosed;
}

} // namespace lumora::dining
