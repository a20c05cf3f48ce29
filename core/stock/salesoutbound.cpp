// The sales-driven outbound's computation (see salesoutbound.h).
#include "stock/salesoutbound.h"

#include "db/guardedrows.h"
#include "db/status.h"
#include "stock/bookstock.h"
#include "stock/settlementrecords.h"

namespace lumora::stock {
using namespace db;

namespace {

const Money kFen = Money::FromUnits(1);
// The udflag a bill must carry for its lines to count.
const QString kCheckedOut = QStringLiteral("完成");
const QString kVisible = QStringLiteral("可见");
// A business day opens at this hour of its date and ends a second before it on the next.
constexpr int kDayOpensAt = 5;

// The day's lines summed per item (%1 the day's bills, %2 the chosen categories): the item's category
// first, its code within it.
const QString kDayLines = QStringLiteral(
    "select l.usorder, l.usname, s.spzjnum, s.sprfnbr, s.spname_cn, s.spunit, s.spunit2, "
    "sum(d.demany) demany, sum(d.demany2) demany2 "
    "from kovarin_dingdan b join kovarin_detail d on d.deudnbr = b.udrfnbr "
    "join kovarin_sp s on s.sprfnbr = d.despnbr join kovarin_splb l on l.usrfnbr = s.spusnbr "
    "where %1 and b.udjztime >= ? and b.udjztime <= ? and d.deutnbr is null and s.spkjflag = ? "
    "and l.usrfnbr in (%2) "
    "and l.usrfnbr in (select r.sfusnbr from kovarin_sfrelation1 r where r.sffknbr = ?) "
    "group by l.usorder, l.usname, s.spzjnum, s.sprfnbr, s.spname_cn, s.spunit, s.spunit2 "
    "order by l.usorder, l.usname, s.spzjnum, s.sprfnbr, s.spname_cn, s.spunit, s.spunit2");

// Leaves the item, quantities and price at their defaults; the shown texts of those figures are
// blank for such a row, so only the amount appears.
SalesOutboundRow SumRow(SalesRowKind kind, UnitCost amount) {
    SalesOutboundRow row;
    row.kind = kind;
    row.amount = amount;
    return row;
}

} // namespace

// For the 10th this gives 05:00:00 on the 10th to 04:59:59 on the 11th. Both ends are compared
// inclusively, so at whole seconds two neighbouring days neither share a bill nor leave one out.
BusinessDay BusinessDayOf(const QDate &day) {
    const QTime opens(kDayOpensAt, 0);
    const QString date = QStringLiteral("yyyy-MM-dd "), time = QStringLiteral("HH:mm:ss");
    return {day.toString(date) + opens.toString(time),
            day.addDays(1).toString(date) + opens.addSecs(-1).toString(time)};
}

// The condition names the bills table as b, so the statement it goes into must use that alias. Its
// two values stand in the order of its marks, the state and then the storeroom.
SalesBills SalesBillsOf(const QString &storeroom) {
    // The table is counted for each bill rather than looked up in a list: MariaDB would turn the list
    // into a join that reads the bills table by table, every bill of the house for a long window.
    return {QStringLiteral("b.udflag = ? and (select count(*) from kovarin_th t join kovarin_syfrelation a "
                           "on a.syfsynbr = t.thsynbr where t.thrfnbr = b.udtwh and a.syffknbr = ?) > 0"),
            {kCheckedOut, storeroom.trimmed()}};
}

// The SQL side of BusinessDayOf: the comparison yields 1 or 0, the days to take off. A bill of
// 03:20 on the 10th counts for the 9th, one of 05:00 stays on the 10th.
QString SalesBillDay() {
    return QStringLiteral("subdate(date(b.udjztime), hour(b.udjztime) < %1)").arg(kDayOpensAt);
}

// The list is emptied before the read, so a failure leaves no categories from an earlier call.
QString ReadSalesCategories(QVector<Choice> *categories) {
    categories->clear();
    QString status;
    const auto rs =
        QueryRows(QStringLiteral("select l.usrfnbr, l.usname from kovarin_splb l where l.ustype = ? "
                                 "and exists (select dtnbr from kovarin_dict where dttype = ? and "
                                 "dtnbr = l.usrfnbr) order by l.usorder, l.usrfnbr"),
                  {kMenuCategoryKind, kSharedCategoryList}, &status);
    if (!IsOk(status))
        return status;
    for (; !rs->eof(); rs->moveNext()) {
        // Only a NULL name gets the substitute; a blank one stays blank.
        const QString name = rs->value(1).isNull() ? QStringLiteral("无") : rs->value(1).toString().trimmed();
        *categories << Choice{rs->value(0).toString().trimmed(), name};
    }
    return status;
}

QString SalesOutboundRow::shownQuantity() const {
    return kind == SalesRowKind::Item ? ShownQuantity(quantity) : QString();
}
QString SalesOutboundRow::shownPrice() const {
    return kind == SalesRowKind::Item ? price.fixedText(2) : QString();
}
QString SalesOutboundRow::shownAmount() const {
    return amount.fixedText(2);
}
QString SalesOutboundRow::shownQuantity2() const {
    return kind == SalesRowKind::Item ? ShownQuantity(quantity2) : QString();
}
Quantity SalesOutboundRow::storedQuantity() const {
    return quantity;
}
Quantity SalesOutboundRow::storedQuantity2() const {
    return quantity2;
}
// Narrows the unit cost to Money for the voucher line. The grid's amounts are worked out from the
// price before this step, so the saved total is summed anew from the narrowed price.
Money SalesOutboundRow::storedPrice() const {
    return price.as<Money>();
}
// The grid is emptied first and filled only at the very end, so every early return, a failed price
// lookup included, leaves it empty rather than half computed.
QString ComputeSalesOutbound(const QString &storeroom, const QDate &day, const QStringList &categories,
                             SalesOutboundGrid *grid) {
    *grid = {};
    // Also keeps the statement valid: without a category the "in (%2)" list would have no marks.
    if (categories.isEmpty())
        return kNoCategoryTicked;
    const QString room = storeroom.trimmed();
    if (room.isEmpty())
        return kNoStoreroomChosen;
    const BusinessDay window = BusinessDayOf(day);
    const SalesBills bills = SalesBillsOf(room);
    // The values must follow the marks through the finished statement: the bill condition's own,
    // the window's two ends, the visible flag, the categories, and the storeroom once more for the
    // relation subquery.
    QVariantList values = bills.values;
    values << window.from << window.to << kVisible;
    for (const QString &key : categories)
        values << key.trimmed();
    values << room;
    const QString marks = QStringList(categories.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    QString status;
    const auto rs = QueryRows(kDayLines.arg(bills.condition, marks), values, &status);
    if (!IsOk(status))
        return status;

    QVector<SalesOutboundRow> rows;
    UnitCost subtotal, total;
    QString previous;
    bool first = true;
    for (; !rs->eof(); rs->moveNext()) {
        SalesOutboundRow row;
        row.category = rs->value(1).toString();
        // A change of name closes the running category, which works because the statement orders
        // by category before item. Amounts 10 and 5 under A, then 7 under B, give A, A, subtotal
        // 15, B, subtotal 7, total 22. The first flag keeps a subtotal from being put ahead of the
        // first line, where previous is still empty and would differ from any name.
        if (!first && row.category != previous) {
            rows << SumRow(SalesRowKind::Subtotal, subtotal);
            subtotal = {};
        }
        first = false;
        previous = row.category;
        row.item = rs->value(3).toString();
        row.name = rs->value(4).toString();
        row.unit = rs->value(5).toString();
        row.unit2 = rs->value(6).toString();
        row.quantity = Quantity::FromValueOrZero(rs->value(7));
        row.quantity2 = Quantity::FromValueOrZero(rs->value(8));
        // One lookup per item, priced for this storeroom; the first failure ends the computation.
        row.price = AverageCost(row.item, room, &status);
        if (!IsOk(status))
            return status;
        row.amount = Multiply<UnitCost>(row.price, row.quantity);
        subtotal += row.amount;
        total += row.amount;
        rows << row;
    }
    // The loop closes a category only when the next one begins, so the last is closed here. A day
    // without lines still gets these two rows.
    rows << SumRow(SalesRowKind::Subtotal, subtotal) << SumRow(SalesRowKind::Total, total);
    // The storeroom and day are kept with the rows so that SalesSaveRefusal can tell whether the
    // grid still belongs to what is being saved.
    grid->storeroom = room;
    grid->day = day;
    grid->rows = rows;
    grid->total = total;
    return kOk;
}

// An empty text means the grid may be saved. The storeroom is trimmed because the grid holds it
// trimmed.
QString SalesSaveRefusal(const SalesOutboundGrid &grid, const QString &storeroom, const QDate &day) {
    if (!grid.computed())
        return kSalesNothingToSave;
    if (grid.storeroom != storeroom.trimmed() || grid.day != day)
        return kSalesQueryStale;
    return {};
}

Outcome SaveSalesOutbound(const SalesOutboundGrid &grid, const SalesDraft &draft, const session::User &op,
                          QString *voucherKey) {
    // Cleared before any check, so a refused save does not leave an earlier voucher's key with the
    // caller.
    if (voucherKey)
        voucherKey->clear();
    const QString room = draft.to.trimmed();
    if (room.isEmpty())
        return Refusal(kChooseStoreroom);

    VoucherFrame frame;
    frame.type = kSalesOutbound;
    frame.date = draft.date;
    frame.user = op.key.trimmed();
    frame.operatorName = op.name.trimmed();
    frame.to = room;
    frame.remark = draft.remark;
    frame.rooms = {{room, LockMessageOf(kSalesOutbound)}};
    // One valid sales-driven outbound per storeroom and date.
    const QString day = draft.date.date().toString(QStringLiteral("yyyy-MM-dd"));
    // Searches the draft's calendar date from midnight to 23:59:59, not the business day that
    // opens at five. The state is bound to kValid, so a voucher in another state does not match.
    frame.guards << Guard{
        QStringLiteral("select ylmarfnbr from kovarin_ylmaster where ylmatype = ? and "
                       "ylmaflag = ? and ylmato = ? and ylmadate >= ? and ylmadate <= ?"),
        {kSalesOutbound, kValid, room, day + QStringLiteral(" 00:00:00"), day + QStringLiteral(" 23:59:59")},
        kSalesDayBooked};
    const QDate shownDay = draft.date.date();
    // Holds references to the grid and to locals of this function, so the frame must not be used
    // after it returns. The draft's date is what the grid's day has to match.
    frame.linesRefusal = [&grid, &room, &shownDay]() { return SalesSaveRefusal(grid, room, shownDay); };

    const auto writeLines = [&grid](const QString &written, std::optional<Money> *total,
                                    Outcome *) -> QString {
        Money sum;
        for (const SalesOutboundRow &row : grid.rows) {
            // Subtotals and the total are display rows; written as lines they would carry no item
            // and add their amounts again.
            if (row.kind != SalesRowKind::Item)
                continue;
            VoucherLineRow line;
            line.item = row.item;
            line.unit = row.unit;
            line.unit2 = row.unit2;
            line.quantity = row.storedQuantity();
            line.quantity2 = row.storedQuantity2();
            line.price = row.storedPrice();
            if (const Outcome inserted = WriteVoucherLine(written, line); !inserted.ok())
                return inserted.status;
            // Summed from the price and quantity each line stores, not from grid.total, so the
            // voucher's total agrees with its own lines. It is handed over only once every line
            // has been written.
            sum += Multiply<Money>(line.price, line.quantity);
        }
        *total = sum;
        return kOk;
    };
    return SaveVoucherWith(frame, writeLines, voucherKey);
}

} // namespace lumora::stock
