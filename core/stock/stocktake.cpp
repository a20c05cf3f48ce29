// The count of a storeroom and its save.
#include "stock/stocktake.h"

#include "db/status.h"
#include "stock/bookstock.h"
#include "stock/voucherrecords.h"

namespace lumora::stock {

using namespace db;

// The product is worked out on each call from the row's current price and book, so it is
// meaningful only once ReadCountSummary has filled both.
UnitCost CountRow::bookAmount() const {
    return Multiply<UnitCost>(price, book);
}

UnitCost CountRow::countedAmount() const {
    return Multiply<UnitCost>(price, counted);
}

// The sign follows difference. With a price of 2, a book of 10 and a count of 7, a stocktake gives
// -3 and an amount of -6, a derived outbound 3 and 6.
UnitCost CountRow::differenceAmount() const {
    return Multiply<UnitCost>(price, difference);
}

// Works in two passes: the staged lines are first folded into rows, then each row gets its price,
// book stock and difference. A failure in the second pass returns with rows partly filled and
// total incomplete, so the summary may be used only when the status is OK.
QString ReadCountSummary(const StagingOwner &owner, const QDateTime &at, CountSummary *summary) {
    *summary = CountSummary{};
    const QString room = owner.to.trimmed();
    QString status;
    // The left join keeps a staged line whose item has left the catalogue, with a null in column
    // 7. An inner join would drop it here, and its key would never reach stagedKeys.
    const auto rs = QueryRows(
        QStringLiteral(
            "select t.temp_ylderfnbr, t.temp_yldespnbr, t.temp_yldename, t.temp_yldeunit, "
            "t.temp_yldeunit2, t.temp_yldemany, t.temp_yldemany2, s.sprfnbr "
            "from kovarin_temp t left join kovarin_sp s on s.sprfnbr = t.temp_yldespnbr "
            "where t.temp_yldetype = ? and t.temp_jsrid = ? and t.temp_station = ? and t.temp_to = ? "
            "order by s.spzjnum, t.temp_yldespnbr, t.temp_ylderfnbr"),
        {owner.type, owner.user.trimmed(), owner.station, room}, &status);
    if (!IsOk(status))
        return status;
    const bool outbound = owner.type == kDerivedOutbound;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // The key is taken before the catalogue test below, since the skipped lines have to be
        // cleared too.
        summary->stagedKeys << rs->value(0).toString().trimmed();
        if (rs->value(7).isNull())
            continue; // no longer in the catalogue
        const QString item = rs->value(1).toString().trimmed();
        const QString name = rs->value(2).toString().trimmed();
        const QString unit = rs->value(3).toString().trimmed();
        const QString unit2 = rs->value(4).toString().trimmed();
        CountRow *row = nullptr;
        // All four texts must match for lines to add up: counts of 3 and 4 in the same units
        // become one row of 7, while another unit starts a row of its own. The pointer is looked
        // up afresh for each line because an append may move the rows.
        for (CountRow &r : summary->rows)
            if (r.item == item && r.name == name && r.unit == unit && r.unit2 == unit2)
                row = &r;
        if (!row) {
            summary->rows.append(CountRow{});
            row = &summary->rows.last();
            row->item = item;
            row->name = name;
            row->unit = unit;
            row->unit2 = unit2;
        }
        row->counted += UnitCost::FromValueOrZero(rs->value(5));
        row->counted2 += UnitCost::FromValueOrZero(rs->value(6));
    }
    for (CountRow &row : summary->rows) {
        row.price = AverageCost(row.item, room, &status, at);
        if (!IsOk(status))
            return status;
        StockFigure stock;
        status = StockQuantity(row.item, room, &stock, at);
        if (!IsOk(status))
            return status;
        row.book = stock.quantity;
        row.book2 = stock.quantity2;
        // The count as the save writes it, so the difference saved takes book stock to it exactly.
        row.counted = SavedQuantity(row.counted).as<UnitCost>();
        row.counted2 = SavedQuantity(row.counted2).as<UnitCost>();
        const UnitCost book = row.book.as<UnitCost>(), book2 = row.book2.as<UnitCost>();
        // Both operands are UnitCost here, and the count has already been brought to its saved
        // places. Changing that order would let the saved count and the saved difference disagree.
        row.difference = outbound ? book - row.counted : row.counted - book;
        row.difference2 = outbound ? book2 - row.counted2 : row.counted2 - book2;
        // Signed amounts are added, so a shortage offsets a surplus: 6 and -4 leave a total of 2.
        summary->total += row.differenceAmount();
    }
    return kOk;
}

Outcome SaveCount(const StagingOwner &owner, const CountDraft &draft, const session::User &op,
                  QString *voucherKey) {
    // Emptied before the first check, so a refused save leaves no earlier voucher's key with the
    // caller.
    if (voucherKey)
        voucherKey->clear();
    const QString room = draft.to.trimmed();
    if (room.isEmpty())
        return Refusal(kChooseStoreroom);
    const QString user = owner.user.trimmed();
    const QString operatorName = op.name.trimmed();
    if (user.isEmpty() || operatorName.isEmpty())
        return Refusal(kNoOperator);
    if (!draft.date.isValid())
        return Refusal(QStringLiteral("日期不正确！"));
    // The lock comes first: a count that may not be saved needs no summary.
    if (const Outcome locked = SettlementLock(room, draft.date, LockMessageOf(owner.type)); !locked.ok())
        return locked;

    // The draft's storeroom replaces the one in owner, so the lines counted, the lines cleared and
    // the voucher written all concern the same room.
    StagingOwner staged = owner;
    staged.to = room;
    CountSummary summary;
    if (const QString status = ReadCountSummary(staged, draft.date, &summary); !IsOk(status))
        return {status};

    VoucherFrame frame;
    frame.type = owner.type;
    frame.date = draft.date;
    frame.user = user;
    frame.operatorName = operatorName;
    frame.to = room;
    frame.remark = draft.remark;
    frame.rooms = {{room, LockMessageOf(owner.type)}};
    // Captures summary by reference, so summary must outlive the SaveVoucherWith call. Staged
    // lines whose items have all left the catalogue give no rows either and are refused the same
    // way.
    frame.linesRefusal = [&summary]() { return summary.rows.isEmpty() ? kNoLines : QString(); };
    frame.staged = staged;
    // Exactly the keys the summary read: a line staged after that read is not in the list and was
    // not counted.
    frame.stagedKeys = summary.stagedKeys;

    // The total and the outcome parameters stay unnamed because a count sets neither; a failure is
    // reported through the returned status alone.
    const auto writeLines = [&](const QString &written, std::optional<Money> *, Outcome *) -> QString {
        for (const CountRow &row : std::as_const(summary.rows)) {
            VoucherLineRow line;
            line.item = row.item;
            line.unit = row.unit;
            line.unit2 = row.unit2;
            // The voucher's quantity is the difference, not the count, which goes into counted
            // below. ReadCountVoucherLines relies on this split to work back to the book stock.
            line.quantity = SavedQuantity(row.difference);
            line.quantity2 = SavedQuantity(row.difference2);
            // The price is rounded only here, so an amount recomputed from the saved line can
            // differ slightly from the one the summary showed.
            line.price = SavedPrice(row.price);
            line.counted = SavedQuantity(row.counted);
            line.counted2 = SavedQuantity(row.counted2);
            if (const Outcome inserted = WriteVoucherLine(written, line); !inserted.ok())
                return inserted.status;
        }
        return kOk;
    };
    return SaveVoucherWith(frame, writeLines, voucherKey);
}

QString ReadCountVoucherLines(const QString &voucherKey, const QString &userKey,
                              QVector<CountVoucherLine> *lines) {
    lines->clear();
    QString status;
    // The storeroom condition is part of the query, so a voucher outside the user's rooms comes
    // back as an OK status with no lines, not as a refusal. The line key ends the ordering so that
    // lines of the same item keep a stable order. The reads below go by column position and must
    // change together with the select list.
    const auto rs = QueryRows(
        QStringLiteral(
            "select c.usname, s.spname_cn, d.yldeunit, d.yldeunit2, d.yldeprice, d.yldespshl, "
            "d.yldespshl2, d.yldemany, d.yldemany2, m.ylmatype from kovarin_yldetail d "
            "join kovarin_sp s on s.sprfnbr = d.yldespnbr join kovarin_splb c on c.usrfnbr = s.spusnbr "
            "join kovarin_ylmaster m on m.ylmarfnbr = d.yldemanbr where d.yldemanbr = ? and "
            "m.ylmato in (select uffknbr from kovarin_ufrelation where ufusnbr = ?) "
            "order by c.usorder, s.spzjnum, d.ylderfnbr"),
        {voucherKey.trimmed(), userKey.trimmed()}, &status);
    if (!IsOk(status))
        return status;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        CountVoucherLine l;
        l.category = rs->value(0).toString().trimmed();
        l.name = rs->value(1).toString().trimmed();
        l.unit = rs->value(2).toString().trimmed();
        l.unit2 = rs->value(3).toString().trimmed();
        l.price = UnitCost::FromValueOrZero(rs->value(4));
        l.counted = UnitCost::FromValueOrZero(rs->value(5));
        l.counted2 = UnitCost::FromValueOrZero(rs->value(6));
        l.difference = UnitCost::FromValueOrZero(rs->value(7));
        l.difference2 = UnitCost::FromValueOrZero(rs->value(8));
        // Repeated on each line because book() needs it to choose the sign: a count of 7 with a
        // difference of 3 gives 10 for a derived outbound, and 7 with -3 gives 10 for a stocktake.
        l.outbound = rs->value(9).toString().trimmed() == kDerivedOutbound;
        lines->append(l);
    }
    return status;
}

} // namespace lumora::stock
