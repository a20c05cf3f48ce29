/*
 * Turns a BillFilter into the bound conditions on the bill rows, and into the text that names the
 * same choices on a workbook. Statements take their where clause from BillConditions, while
 * BillWorkbook adds BillFilterText to the grid taken from the form. Heads and workbook both pick
 * their print through BillPrintOf, so they agree on the mode.
 */
#include "insightdesk/billfilter.h"

namespace lumora::insightdesk {

// Each condition adds its text and its values together, which keeps the question marks and the
// bound values in one order. With state 完成, empty boxes and all lists ticked, three values are
// bound: window start, window end and 完成.
report::Conditions BillConditions(const BillFilter &f) {
    report::Conditions where;
    where.add(QStringLiteral("d.udday >= ?"), {f.window.startText()})
        .add(QStringLiteral("d.udday <= ?"), {f.window.endText()});
    if (!f.state.isEmpty() && f.state != QStringLiteral("--全部--"))
        where.equals(QStringLiteral("d.udflag"), f.state);
    if (!f.bill.isEmpty())
        where.contains(QStringLiteral("d.udrfnbr"), f.bill);
    if (!f.waiter.isEmpty())
        where.contains(QStringLiteral("d.udwaiter"), f.waiter);
    if (!f.cashier.isEmpty())
        where.contains(QStringLiteral("d.udssy"), f.cashier);
    if (!f.taker.isEmpty())
        where.contains(QStringLiteral("d.uddcczy"), f.taker);
    // The areas and the departments reach a bill through its table, as the tables stand now.
    if (!f.areas.all) {
        // An all-ticked list must skip the subquery: even without a condition inside, it would
        // drop bills whose table has no row in kovarin_th.
        report::Conditions inner;
        inner.keyList(QStringLiteral("t.thsynbr"), f.areas);
        where.add(QStringLiteral("d.udtwh in (select t.thrfnbr from kovarin_th t") + inner.where() +
                      QLatin1Char(')'),
                  inner.values());
    }
    if (!f.departments.all) {
        // A plain join in the outer statement would repeat a bill whose area belongs to several
        // ticked departments; "in" keeps it to one row.
        report::Conditions inner;
        inner.keyList(QStringLiteral("r.syffknbr"), f.departments);
        where.add(QStringLiteral("d.udtwh in (select t.thrfnbr from kovarin_th t join kovarin_syfrelation r"
                                 " on r.syfsynbr = t.thsynbr") +
                      inner.where() + QLatin1Char(')'),
                  inner.values());
    }
    where.keyList(QStringLiteral("d.udtwh"), f.tables);
    return where;
}

QString BillFilterText(const BillFilter &f, bool withType) {
    QList<QPair<QString, QString>> parts = {
        {QStringLiteral("区域"), report::TickListText(f.areas)},
        {QStringLiteral("台位"), report::TickListText(f.tables)},
        {QStringLiteral("部门"), report::TickListText(f.departments)},
        {withType ? QStringLiteral("帐单编号") : QStringLiteral("帐单号"), f.bill}};
    // Appended before the staff parts because the order here is the order handed to FilterText:
    // nine parts without 类型, ten with it.
    if (withType)
        parts.append({QStringLiteral("类型"), f.typeText});
    parts.append({{QStringLiteral("服务员"), f.waiter},
                  {QStringLiteral("开单人"), f.taker},
                  {QStringLiteral("收银员"), f.cashier},
                  {QStringLiteral("状态"), f.stateText},
                  {QStringLiteral("范围"), f.rangeText}});
    return report::FilterText(parts);
}

// A detail flag on a kind without the type combo still gives the summary. The reference points
// into kind, which must outlive it.
const report::ReportPrint &BillPrintOf(const BillReportKind &kind, bool detail) {
    return detail && kind.typeCombo ? kind.detail : kind.summary;
}

report::ExportHeads BillHeads(const BillReportKind &kind, bool detail) {
    return report::ReportHeads(BillPrintOf(kind, detail), report::ShownColumns(kind.layout(detail)));
}

report::WorkbookFill BillWorkbook(const BillReportKind &kind, const BillFilter &filter,
                                  report::ExportTake take) {
    report::WorkbookFill fill =
        report::ReportWorkbook(BillPrintOf(kind, filter.detail), kind.layout(filter.detail), std::move(take));
    fill.filterCaption = kBillFilterCaption;
    fill.filterText = BillFilterText(filter, kind.typeCombo);
    return fill;
}

} // namespace lumora::insightdesk
