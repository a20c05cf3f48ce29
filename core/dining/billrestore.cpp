#include "dining/billrestore.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "dining/billrecords.h"

namespace lumora::dining {

using namespace lumora::db;

namespace {

const QString kLive = QStringLiteral("正常");
const QString kVoid = QStringLiteral("作废");

QString Field(const QVariantList &row, int column) {
    return row.value(column).toString().trimmed();
}

// Voids the bill's live stock vouchers and takes each line's quantity off the counter of its item
// in the voucher's storeroom; a pair without a counter row gets one that starts below zero by the
// quantity, as if it had stood at zero.
QString VoidStockVouchers(const QString &billKey) {
    QString status;
    const auto vouchers = QueryRows(QStringLiteral("select ylmarfnbr, ylmato from kovarin_ylmaster where "
                                                   "yludnbr = ? and ylmaflag = ? order by ylmarfnbr"),
                                    {billKey, kLive}, &status);
    if (!vouchers)
        return status;
    for (const QVariantList &voucher : vouchers->rows()) {
        const QString key = Field(voucher, 0);
        const QString store = Field(voucher, 1);
        const Outcome voided =
            Write(QStringLiteral("update kovarin_ylmaster set ylmaflag = ? where ylmarfnbr = ? "
                                 "and ylmaflag = ?"),
                  {kVoid, key, kLive});
        if (!voided.ok())
            return voided.status;
        if (voided.rows == 0)
            continue; // voided meanwhile: its quantities were given back then
        const auto lines = QueryRows(QStringLiteral("select yldespnbr, yldemany from kovarin_yldetail where "
                                                    "yldemanbr = ? order by ylderfnbr"),
                                     {key}, &status);
        if (!lines)
            return status;
        for (const QVariantList &line : lines->rows()) {
            const QString item = Field(line, 0);
            const Quantity quantity = Quantity::FromValueOrZero(line.value(1));
            // Two restores meeting on one pair without a row would each insert one.
            status = LockForWrite(QStringLiteral("kovarin_tz:") + item + QLatin1Char('|') + store);
            if (!IsOk(status))
                return status;
            const Outcome lowered =
                Write(QStringLiteral(
                          "update kovarin_tz set tzxsckmany = round(coalesce(tzxsckmany, 0) - ?, 3) where "
                          "trim(tzspnbr) = ? and trim(tzfknbr) = ?"),
                      {quantity.bound(), item, store});
            if (!lowered.ok())
                return lowered.status;
            if (lowered.rows > 0)
                continue;
            const Outcome made = Write(
                QStringLiteral("insert into kovarin_tz (tzspnbr, tzfknbr, tzxsckmany) values (?, ?, ?)"),
                {item, store, (-quantity).bound()});
            if (!made.ok())
                return made.status;
        }
    }
    return kOk;
}

// Every live card or charge payment goes back to its own member, by what it paid; then every
// payment row of the bill is voided.
QString VoidPayments(const QString &billKey) {
    QString status;
    const auto paid =
        QueryRows(QStringLiteral("select syfkjine, syhuiyuanid from kovarin_sybb where syudnbr = ? "
                                 "and syflag = ? and trim(syfkfs) in (?, ?) order by syrfnbr"),
                  {billKey, kLive, QStringLiteral("会员卡"), QStringLiteral("挂帐")}, &status);
    if (!paid)
        return status;
    for (const QVariantList &row : paid->rows()) {
        const Outcome credited =
            Write(QStringLiteral(
                      "update kovarin_hygl set hgmany = round(coalesce(hgmany, 0) + ?, 2) where hgrfnbr = ?"),
                  {Money::FromValueOrZero(row.value(0)).bound(), Field(row, 1)});
        if (!credited.ok())
            return credited.status;
    }
    return Write(QStringLiteral("update kovarin_sybb set syflag = ? where syudnbr = ?"), {kVoid, billKey})
        .status;
}

// Every live points row is taken off its own member, only while the member still has them; then
// every points row of the bill is voided.
QString VoidPoints(const QString &billKey) {
    QString status;
    const auto points =
        QueryRows(QStringLiteral("select jfmany, jfhgnbr from kovarin_jifen where jfudnbr = ? and "
                                 "jfflag = ? order by jfrfnbr"),
                  {billKey, kLive}, &status);
    if (!points)
        return status;
    for (const QVariantList &row : points->rows()) {
        // Points the member has exchanged meanwhile are not there to take: the restore is refused.
        const qint64 earned = row.value(0).toLongLong();
        const Outcome taken = GuardedWrite(
            QStringLiteral(
                "update kovarin_hygl set hgjifen = round(coalesce(hgjifen, 0) - ?, 2) where hgrfnbr = ? "
                "and coalesce(hgjifen, 0) - ? >= 0"),
            {earned, Field(row, 1), earned}, kRestorePointsExchanged);
        if (!taken.ok())
            return taken.status;
    }
    return Write(QStringLiteral("update kovarin_jifen set jfflag = ? where jfudnbr = ?"), {kVoid, billKey})
        .status;
}

} // namespace

QString ListRestoreTables(const QString &originalTable, QVector<RestoreTable> *tables) {
    tables->clear();
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select thrfnbr, thtainum from kovarin_th where trim(thtaiweiflag) = ? and thsynbr = "
                       "(select a.thsynbr from kovarin_th a where a.thrfnbr = ?) order by thrfnbr"),
        {kTableFree, originalTable.trimmed()}, &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows())
        tables->append({Field(row, 0), Field(row, 1)});
    return kOk;
}

QString RestoreBill(const QString &billKey, const QString &tableKey) {
    const QString bill = billKey.trimmed();
    const QString table = tableKey.trimmed();
    if (table.isEmpty())
        return kRestoreNeedsTable;
    return RunTransaction([&]() -> QString {
        QString status = LockTable(table);
        if (!IsOk(status))
            return status;
        // The table: still free, and no open bill stands on it.
        Outcome out = GuardedWrite(
            QStringLiteral(
                "update kovarin_th set thtaiweiflag = ? where thrfnbr = ? and trim(thtaiweiflag) = ? and "
                "not exists (select udrfnbr from kovarin_dingdan where udtwh = ? and ") +
                kOpenBillCondition + QStringLiteral(")"),
            {kTableInUse, table, kTableFree, table}, kRestoreTableTaken);
        if (!out.ok())
            return out.status;
        const auto number =
            QueryRows(QStringLiteral("select thtainum from kovarin_th where thrfnbr = ?"), {table}, &status);
        if (!number)
            return status;
        // The bill: still checked out. A second station restoring it waits here for the first and
        // then finds it saved.
        out = GuardedWrite(QStringLiteral("update kovarin_dingdan set udxkflag = ?, udflag = ?, udtwh = ?, "
                                          "udthtainum = ? where udrfnbr = ? and udflag = ?"),
                           {QStringLiteral("未消库"), kBillSaved, table, Field(number->rows().value(0), 0),
                            bill, kBillCompleted},
                           kBillNotRestorable);
        if (!out.ok())
            return out.status;
        status = VoidStockVouchers(bill);
        if (!IsOk(status))
            return status;
        status = VoidPayments(bill);
        if (!IsOk(status))
            return status;
        return VoidPoints(bill);
    });
}

} // namespace lumora::dining
