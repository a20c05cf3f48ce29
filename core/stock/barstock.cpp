// The bar's latest stocktake and what moved in a window, which its stocktakes are computed from.
#include "stock/barstock.h"

#include "stock/barrecords.h"

#include "db/connection.h"
#include "db/status.h"

namespace lumora::stock {

using db::IsOk;
using db::Quantity;
using db::QueryRows;

// Takes the valid stocktake of the storeroom whose window ends latest, the greater key winning
// where two end alike; the sort and the limit leave the choice to the database, so at most one row
// comes back.
QString LatestBarStocktake(const QString &storeroom, BarStocktakeRef *ref) {
    *ref = {};
    QString status;
    const auto rs =
        QueryRows(QStringLiteral("select ylmarfnbr, ylmadate1, ylmadate2 from js_master where ylmatype = ? "
                                 "and ylmaflag = ? and ylmato = ? order by ylmadate2 desc, ylmarfnbr desc "
                                 "limit 1"),
                  {kBarStocktake, kBarValid, storeroom.trimmed()}, &status);
    if (!IsOk(status))
        return status;
    // A storeroom without a stocktake is no failure: the status is OK and ref stays as reset
    // above, so callers tell the cases apart by found.
    if (rs->recordCount() == 0)
        return db::kOk;
    ref->found = true;
    ref->key = rs->value(0).toString().trimmed();
    ref->start = BarTimeOf(rs->value(1));
    ref->end = BarTimeOf(rs->value(2));
    return db::kOk;
}

// Gathers, per trimmed item key, what came in, went back and was sold from from to to, both ends
// included. Items that did not move get no entry.
QString ReadBarMovements(const QString &storeroom, const QDateTime &from, const QDateTime &to,
                         QHash<QString, BarMovement> *moves) {
    moves->clear();
    const QString room = storeroom.trimmed();
    // An invalid from leaves the window open at its start, for a storeroom with no earlier
    // stocktake to count from.
    const QString fromText =
        from.isValid() ? from.toString(kBarTimeFormat) : QStringLiteral("0000-00-00 00:00:00");
    const QString toText = to.toString(kBarTimeFormat);
    QString status;
    const auto vouchers = QueryRows(
        QStringLiteral(
            "select d.yldespnbr, m.ylmatype, sum(d.yldemany) from js_detail d join js_master m on "
            "m.ylmarfnbr = d.yldemanbr where m.ylmaflag = ? and m.ylmato = ? and m.ylmatype in (?, ?) "
            "and m.ylmadate >= ? and m.ylmadate <= ? group by d.yldespnbr, m.ylmatype"),
        {kBarValid, room, kBarInbound, kBarReturn, fromText, toText}, &status);
    if (!IsOk(status))
        return status;
    for (; !vouchers->eof(); vouchers->moveNext()) {
        // The query gives an item up to one row per voucher type, and both land in its one entry:
        // rows of 12 inbound and 2 returned become inbound 12, returned 2, not a net 10.
        BarMovement &m = (*moves)[vouchers->value(0).toString().trimmed()];
        const Quantity q = Quantity::FromValueOrZero(vouchers->value(2));
        (vouchers->value(1).toString().trimmed() == kBarInbound ? m.inbound : m.returned) += q;
    }
    // The relations of table and category to the storeroom are tested with exists, not joined, as
    // several matching relation rows would otherwise multiply the summed quantities.
    const auto sales = QueryRows(
        QStringLiteral(
            "select d.despnbr, sum(d.demany) from kovarin_detail d join kovarin_dingdan b on b.udrfnbr = "
            "d.deudnbr join kovarin_th t on t.thrfnbr = b.udtwh join kovarin_sp s on s.sprfnbr = d.despnbr "
            "where b.udflag = ? and (d.deutnbr is null or d.deutnbr = '') and b.udjztime >= ? and "
            "b.udjztime <= ? and exists (select 1 from kovarin_syfrelation a where a.syffknbr = ? and "
            "a.syfsynbr = t.thsynbr) and exists (select 1 from kovarin_sfrelation1 c where c.sffknbr = ? "
            "and c.sfusnbr = s.spusnbr) group by d.despnbr"),
        {QStringLiteral("完成"), fromText, toText, room, room}, &status);
    if (!IsOk(status)) {
        // The voucher figures are already in moves here; clearing them keeps a failed read from
        // passing for a window without sales.
        moves->clear();
        return status;
    }
    for (; !sales->eof(); sales->moveNext())
        (*moves)[sales->value(0).toString().trimmed()].sold += Quantity::FromValueOrZero(sales->value(1));
    return db::kOk;
}

QString ReadBarClosing(const QString &stocktakeKey, QHash<QString, Quantity> *closing) {
    closing->clear();
    QString status;
    // The order by line key settles which line is an item's first: with closings 5 and then 3 for
    // one item, 5 is kept.
    const auto rs = QueryRows(QStringLiteral("select yldespnbr, ylqmmany from js_detail where yldemanbr = ? "
                                             "order by ylderfnbr"),
                              {stocktakeKey.trimmed()}, &status);
    if (!IsOk(status))
        return status;
    for (; !rs->eof(); rs->moveNext()) {
        const QString item = rs->value(0).toString().trimmed();
        if (!closing->contains(item)) // the first line of an item counts
            closing->insert(item, Quantity::FromValueOrZero(rs->value(1)));
    }
    return db::kOk;
}

} // namespace lumora::stock
