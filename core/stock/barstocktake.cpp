// The bar's book stocktake: computed, saved under the storeroom's lock, voided latest first.
#include "stock/barstocktake.h"

#include "stock/barrecords.h"
#include "stock/voucherrecords.h"

#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/status.h"

namespace lumora::stock {

using db::IsOk;
using db::Money;
using db::Outcome;
using db::Quantity;
using db::QueryRows;
using db::UnitCost;

// The product is taken at UnitCost's scale and stays there, so no line is rounded by itself. A
// line sold 3 at 2.50 gives 7.50.
db::UnitCost BarStocktakeLine::amount() const {
    return db::Multiply<UnitCost>(sold, price.value_or(Money()));
}

// Adds the unrounded amounts. SaveBarStocktake narrows the total to Money once, so rounding
// doesn't pile up line by line.
db::UnitCost BarStocktakeSheet::amountTotal() const {
    UnitCost total;
    for (const BarStocktakeLine &line : lines)
        total += line.amount();
    return total;
}

// The order of the ends is tested first, so a reversed window reads as Reversed even where it
// would also overlap. Equal ends pass: both are inclusive, so that window covers one second.
BarWindowCheck CheckBarWindow(const BarStocktakeRef &previous, const QDateTime &start, const QDateTime &end) {
    if (end < start)
        return BarWindowCheck::Reversed;
    if (!previous.found)
        return BarWindowCheck::Fine;
    // With a previous end of 23:59:59, next is 00:00:00 of the following day: a start there is
    // Fine, one at 23:59:59 is Overlap, one at 00:00:01 is Gap. The comparison includes
    // milliseconds, so the times must be whole seconds.
    const QDateTime next = previous.end.addSecs(1);
    if (start < next)
        return BarWindowCheck::Overlap;
    return start == next ? BarWindowCheck::Fine : BarWindowCheck::Gap;
}

namespace {

// The markers for an in (...) list: 3 gives "?, ?, ?". For 0 the text is empty and the list would
// not be valid SQL, which compute avoids by refusing an empty choice first.
QString placeholders(int n) {
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// The sheet's figures for the storeroom and window as they stand now.
Outcome compute(const QString &storeroom, const QStringList &categories, const QDateTime &start,
                const QDateTime &end, BarStocktakeSheet *sheet) {
    *sheet = {};
    sheet->storeroom = storeroom.trimmed();
    sheet->start = start;
    sheet->end = end;
    // Trimmed, without blanks or repeats, because the number of keys also sets the number of
    // markers in the statement below.
    QStringList keys;
    for (const QString &c : categories)
        if (!c.trimmed().isEmpty() && !keys.contains(c.trimmed()))
            keys << c.trimmed();
    if (keys.isEmpty())
        return db::Refusal(kBarChooseCategory);
    BarStocktakeRef previous;
    QString status = LatestBarStocktake(sheet->storeroom, &previous);
    if (!IsOk(status))
        return {status};
    // Stays empty without a previous stocktake, so the openings then come out as 0.
    QHash<QString, Quantity> opening;
    if (previous.found) {
        sheet->previousKey = previous.key;
        status = ReadBarClosing(previous.key, &opening);
        if (!IsOk(status))
            return {status};
    }
    // Read from start, not from the previous end: what moved in an accepted gap enters neither the
    // openings nor these figures.
    QHash<QString, BarMovement> moves;
    status = ReadBarMovements(sheet->storeroom, start, end, &moves);
    if (!IsOk(status))
        return {status};
    QVariantList values;
    for (const QString &k : std::as_const(keys))
        values << k;
    // Bound after the category keys, as the spkjflag marker follows the in list.
    values << QStringLiteral("可见");
    // The order matters beyond display: SaveBarStocktake compares two sheets line by line, and
    // sprfnbr as the last sort key keeps items with equal spzjnum in a fixed order.
    const auto rs =
        QueryRows(QStringLiteral("select c.usrfnbr, c.usname, s.sprfnbr, s.spname_cn, s.spprice from "
                                 "kovarin_sp s join kovarin_splb c on c.usrfnbr = s.spusnbr where "
                                 "s.spusnbr in (%1) and s.spkjflag = ? order by c.usorder, c.usrfnbr, "
                                 "s.spzjnum, s.sprfnbr")
                      .arg(placeholders(keys.size())),
                  values, &status);
    if (!IsOk(status))
        return {status};
    for (; !rs->eof(); rs->moveNext()) {
        BarStocktakeLine line;
        line.categoryKey = rs->value(0).toString().trimmed();
        line.category = rs->value(1).toString().trimmed();
        if (line.category.isEmpty())
            line.category = QStringLiteral("无");
        line.item = rs->value(2).toString().trimmed();
        line.name = rs->value(3).toString().trimmed();
        line.price = Money::FromValue(rs->value(4));
        line.opening = opening.value(line.item);
        // An item without movements gets zeros and still has its line. The lookup needs the
        // trimmed key.
        const BarMovement m = moves.value(line.item);
        line.inbound = m.inbound;
        line.returned = m.returned;
        line.sold = m.sold;
        sheet->lines << line;
    }
    return {};
}

} // namespace

Outcome ComputeBarStocktake(const QString &storeroom, const QStringList &categories, const QDateTime &start,
                            const QDateTime &end, BarStocktakeSheet *sheet) {
    return compute(storeroom, categories, start, end, sheet);
}

// Recomputes the sheet inside the transaction and writes it if nothing differs. The categories
// must be those the sheet was computed with, or the lines differ and it is refused as stale.
Outcome SaveBarStocktake(const BarStocktakeSheet &sheet, const QStringList &categories, const QDateTime &date,
                         const QString &handler, QString *key) {
    if (key)
        key->clear();
    if (sheet.storeroom.isEmpty())
        return db::Refusal(kBarChooseStoreroom);
    if (!date.isValid() || !sheet.start.isValid() || !sheet.end.isValid())
        return db::Refusal(QStringLiteral("日期不正确！"));
    if (sheet.end < sheet.start)
        return db::Refusal(kBarWindowReversed);
    // Carries a refusal out of the transaction body, which can itself return just a status text.
    Outcome result;
    QString written;
    const QString status = db::RunTransaction([&]() -> QString {
        result = Outcome{};
        written.clear();
        // Taken before the reads below: otherwise two stations could both find the same latest
        // stocktake and both save a window after it.
        if (const QString locked = db::LockForWrite(BarWriteLock(sheet.storeroom)); !IsOk(locked))
            return locked;
        // The storeroom chosen from the list, held against its delete at another station.
        result = db::HoldReferences(
            {{QStringLiteral("kovarin_fkf"), QStringLiteral("fkrfnbr"), sheet.storeroom, kStoreroomGone}});
        if (!result.ok())
            return result.status;
        // The latest stocktake again, under the lock: one saved meanwhile wins and this sheet is refused.
        BarStocktakeRef previous;
        if (const QString read = LatestBarStocktake(sheet.storeroom, &previous); !IsOk(read))
            return read;
        // Tested before the figures, so an overlap gets its own message instead of the stale one.
        // A gap passes here.
        if (CheckBarWindow(previous, sheet.start, sheet.end) == BarWindowCheck::Overlap) {
            result = db::Refusal(kBarWindowOverlap);
            return result.status;
        }
        BarStocktakeSheet now;
        const Outcome again = compute(sheet.storeroom, categories, sheet.start, sheet.end, &now);
        if (!again.ok() && !again.refused)
            return again.status;
        // The previous key is compared as well as the lines, since a different stocktake may have
        // left the same closings. A sale of 2 checked out in the window since the query turns sold
        // 5 into 7 and refuses the save.
        if (again.refused || now.previousKey != sheet.previousKey || now.lines != sheet.lines) {
            result = db::Refusal(again.refused ? again.status : kBarStocktakeStale);
            return result.status;
        }
        // The sheet's items, as read again, held against their delete until the lines are written.
        QStringList items;
        for (const BarStocktakeLine &line : std::as_const(now.lines))
            items << line.item;
        result =
            db::HoldRows(QStringLiteral("kovarin_sp"), QStringLiteral("sprfnbr"), items, kBarStocktakeStale);
        if (!result.ok())
            return result.status;
        QString today;
        {
            // The server's day goes into the voucher's key, while ylmadate takes the date passed
            // in, so the two may differ.
            QString why;
            const QDateTime when = db::ReadServerClock(&why);
            if (!when.isValid())
                return why;
            today = when.toString(kBarTimeFormat);
        }
        // Written before the lines, which need its new key both for their own keys and for
        // yldemanbr.
        const Outcome header = db::InsertWithNewKey(
            BarVoucherKeyOf(QDateTime::fromString(today, kBarTimeFormat).date()),
            QStringLiteral(
                "insert into js_master (ylmarfnbr, ylmatype, ylmadate, ylmadate1, ylmadate2, ylmajsr, "
                "ylmaflag, ylmato, yljine) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {kBarStocktake, date.toString(kBarTimeFormat), sheet.start.toString(kBarTimeFormat),
             sheet.end.toString(kBarTimeFormat), handler, kBarValid, sheet.storeroom,
             sheet.amountTotal().as<Money>().bound()},
            &written);
        if (!header.ok())
            return header.status;
        // These lines equal the ones just recomputed. Opening 10, inbound 4, returned 1 and sold 6
        // store a closing of 7, from which the storeroom's next stocktake opens.
        for (const BarStocktakeLine &line : sheet.lines) {
            const Outcome row = db::InsertWithNewKey(
                BarLineKeyOf(written),
                QStringLiteral(
                    "insert into js_detail (ylderfnbr, yldemanbr, yldespnbr, ylqcmany, ylqmmany, ylrkmany, "
                    "yltkmany, ylxsmany, yldeprice) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {written, line.item, line.opening.bound(), line.closing().bound(), line.inbound.bound(),
                 line.returned.bound(), line.sold.bound(), line.price.value_or(Money()).bound()});
            if (!row.ok())
                return row.status;
        }
        // Counts the voucher, not its lines.
        result.rows = 1;
        return db::kOk;
    });
    // Looked at before the status: a refusal also ended the body with its text as status, and
    // would otherwise be returned as a plain failure.
    if (result.refused)
        return result;
    if (!IsOk(status))
        return {status};
    if (key)
        *key = written;
    return result;
}

Outcome VoidBarStocktake(const QString &stocktakeKey) {
    const QString k = stocktakeKey.trimmed();
    QString status;
    // Finds the storeroom, which VoidBarRecord needs. The type is part of the condition, so the
    // key of another kind of voucher is reported as gone.
    const auto rs =
        QueryRows(QStringLiteral("select ylmato from js_master where ylmarfnbr = ? and ylmatype = ?"),
                  {k, kBarStocktake}, &status);
    if (!IsOk(status))
        return {status};
    if (rs->recordCount() == 0)
        return db::Refusal(kBarVoucherGone);
    const QString storeroom = rs->value(0).toString().trimmed();
    return VoidBarRecord(k, storeroom, [&k]() -> Outcome {
        QString why;
        // Counts the storeroom's other valid stocktakes ending later, because their openings rest
        // on this one's closings. With windows ending on the 1st, 2nd and 3rd, the 2nd can't be
        // voided until the 3rd is.
        const auto now = QueryRows(
            QStringLiteral("select v.ylmaflag, (select count(*) from js_master t where t.ylmatype = ? and "
                           "t.ylmaflag = ? and t.ylmato = v.ylmato and t.ylmarfnbr <> v.ylmarfnbr and "
                           "t.ylmadate2 > v.ylmadate2) as later from js_master v where v.ylmarfnbr = ?"),
            {kBarStocktake, kBarValid, k}, &why);
        if (!IsOk(why))
            return {why};
        // Tested first, so a stocktake already void is reported as such even when later ones
        // exist.
        if (now->text(QStringLiteral("ylmaflag")).trimmed() == kBarVoid)
            return db::Refusal(kBarAlreadyVoid);
        if (now->value(QStringLiteral("later")).toInt() > 0)
            return db::Refusal(kBarLaterStocktake);
        return {};
    });
}

} // namespace lumora::stock
