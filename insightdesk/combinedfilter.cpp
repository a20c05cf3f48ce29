/*
 * Turns the form's filters into the SQL, the grid and the workbook texts that the combined reports
 * share. CombinedFilterOf copies the filters into one plain value, CombinedBillStatement builds
 * its statement around CombinedConditions and ChosenTest, and CombinedLayout builds the columns to
 * show it. Statement and grid both walk CombinedMethods, which keeps result fields and columns in
 * step. SQL text and bound values grow side by side, so values have to be added in the order their
 * placeholders stand in the finished text.
 */
#include "insightdesk/combinedfilter.h"

#include "db/cashrule.h"
#include "db/settings.h"
#include "insightdesk/reportlines.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

namespace {

// The syflag a payment row must have to count; kCheckedOut is the udflag a bill must have.
const QString kLive = QStringLiteral("正常");
const QString kCheckedOut = QStringLiteral("完成");

} // namespace

// The field goes into the SQL text as a column alias, so it must be a plain identifier, while the
// method is bound as a value and must equal the stored syfkfs exactly. The statement, the grid and
// the monthly sums loop over this list, so a change of its entries or order reaches all three.
const QVector<CombinedMethod> &CombinedMethods() {
    static const QVector<CombinedMethod> methods = {
        {db::kCashMethod, QStringLiteral("现金"), QStringLiteral("xianjin")},
        {QStringLiteral("支票"), QStringLiteral("支票"), QStringLiteral("zhipiao")},
        {QStringLiteral("信用卡"), QStringLiteral("信用卡"), QStringLiteral("xinyongka")},
        {QStringLiteral("餐卷"), QStringLiteral("餐券"), QStringLiteral("canjuan")},
        {QStringLiteral("会员卡"), QStringLiteral("会员卡"), QStringLiteral("huiyuanka")},
        {QStringLiteral("挂帐"), QStringLiteral("挂账"), QStringLiteral("guazhang")},
        {QStringLiteral("自用"), QStringLiteral("自用"), QStringLiteral("ziyong")},
        {QStringLiteral("免单"), QStringLiteral("免单"), QStringLiteral("miandan")},
    };
    return methods;
}

CombinedFilter CombinedFilterOf(const report::ReportFilters &f) {
    CombinedFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.areas = f.tick(combined::kAreas);
    filter.methods = f.tick(combined::kMethods);
    filter.orderTaker = f.text(combined::kOrderTaker);
    filter.waiter = f.text(combined::kWaiter);
    filter.cashier = f.text(combined::kCashier);
    filter.rangeText = f.text(combined::kRange);
    filter.dataSet = f.text(combined::kDataSet);
    // Read again at each call, so a changed setting takes effect with the next query. Any text but
    // "折前", an empty one included, leaves beforeDiscount false.
    QString shown;
    db::ReadIni(QStringLiteral("设置"), kSalesShowAmountKey, shown);
    filter.beforeDiscount = shown.trimmed() == QStringLiteral("折前");
    return filter;
}

report::Conditions CombinedConditions(const CombinedFilter &filter) {
    report::Conditions where;
    where.equals(QStringLiteral("d.udflag"), kCheckedOut)
        .add(QStringLiteral("d.udjztime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("d.udjztime <= ?"), {filter.window.endText()});
    AddStaffConditions(where, QStringLiteral("d"), filter.orderTaker, filter.waiter, filter.cashier);
    // Every area ticked sets no condition, as in the cashier reports: a bill whose table was deleted
    // since stays in, so that the totals agree with theirs.
    if (!filter.areas.all) {
        // The area tests are built apart because they belong inside the subquery on the tables;
        // their values are then handed over together with the text that holds their placeholders.
        report::Conditions areas;
        areas.keyList(QStringLiteral("t.thsynbr"), filter.areas);
        where.add(QStringLiteral("d.udtwh in (select t.thrfnbr from kovarin_th t") + areas.where() +
                      QStringLiteral(")"),
                  areas.values());
    }
    return where;
}

namespace {

// The test that chooses a bill by one of its valid payment rows s: paid within the window by a
// ticked method.
QString ChosenTest(const CombinedFilter &filter, QVariantList *values) {
    // This tests the payment time sytime, whereas CombinedConditions tests the checkout time
    // udjztime; a bill has to pass both.
    report::Conditions paid;
    paid.add(QStringLiteral("s.sytime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("s.sytime <= ?"), {filter.window.endText()});
    if (!filter.methods.all) {
        // The list's keys are the methods' record keys, but syfkfs holds method names, so a copy
        // of the selection carries the names as its keys for keyList.
        report::TickSelection names = filter.methods;
        names.keys = filter.methods.names;
        paid.keyList(QStringLiteral("s.syfkfs"), names);
    }
    *values += paid.values();
    // Joined without a leading "where", since the text stands inside a "case when".
    return paid.joined();
}

} // namespace

QString CombinedBillStatement(const CombinedFilter &filter, QVariantList *values, bool checkout) {
    const QString bills = ReportBillTable(filter.history);
    // Values for the select list of the inner query p: those of the cash figure, then one method
    // name per column, then those of ChosenTest. They come first in *values because that select
    // list holds the first placeholders of the statement; the values of p's where clause and of
    // the outer conditions follow.
    QVariantList sums;
    QString select = QStringLiteral("select s.syudnbr, ") + db::BillCashNet(QString(), {}, &sums) +
                     QStringLiteral(" as xianjin");
    QString outer;
    for (const CombinedMethod &m : CombinedMethods()) {
        outer += QStringLiteral(", coalesce(p.") + m.field + QStringLiteral(", 0) as ") + m.field;
        // Cash has its inner column from BillCashNet already and needs only the outer coalesce,
        // which turns the NULL of a method without rows into 0.
        if (m.method == db::kCashMethod)
            continue;
        select += QStringLiteral(", sum(case when s.syfkfs = ? then s.syfkjine end) as ") + m.field;
        sums << m.method;
    }
    // The max makes one matching row enough for the whole bill. With only 信用卡 ticked, a bill paid
    // 60 by 信用卡 and 40 by 支票 gets chosen = 1 and still shows both amounts, because the ticked
    // methods do not limit the sums.
    select += QStringLiteral(", sum(s.syss) as shishou, max(case when ") + ChosenTest(filter, &sums) +
              QStringLiteral(" then 1 else 0 end) as chosen");
    // One pass over the valid payment rows of the window's bills (the inner choice is the outer's
    // first three conditions, which the bill table's indexes answer) sums each bill's rows and tells
    // whether one of them chooses it.
    const report::Conditions where = CombinedConditions(filter);
    *values = sums;
    *values << kLive << kCheckedOut << filter.window.startText() << filter.window.endText();
    *values += where.values();
    // The inner join drops a bill that has no valid payment row or none that chooses it. Savings
    // are measured against the received amount, not the discounted one: 100 before discount, 90
    // after it and 88 received give a youhuijine of 12.
    return QStringLiteral("select d.udrfnbr, d.udnumber as udnumber1, d.udysjine as udysjine1,"
                          " d.udzhjine as udzhjine1, d.udysjine - d.udssjine as youhuijine,"
                          " d.udssjine as udssjine1") +
           outer + QStringLiteral(", coalesce(p.shishou, 0) as shishou") +
           (checkout ? QStringLiteral(", d.udjztime") : QString()) + QStringLiteral(" from ") + bills +
           QStringLiteral(" d join (") + select + QStringLiteral(" from ") +
           ReportPaymentTable(filter.history) +
           QStringLiteral(" s where s.syflag = ? and s.syudnbr in (select b.udrfnbr from ") + bills +
           QStringLiteral(" b where b.udflag = ? and b.udjztime >= ? and b.udjztime <= ?)"
                          " group by s.syudnbr) p on p.syudnbr = d.udrfnbr and p.chosen = 1") +
           where.where() + QStringLiteral(" order by d.udrfnbr");
}

// Every column of the combined reports is centred and shows "0" where empty, totalled unless it is text.
report::GridLayout CombinedLayout(QVector<report::ReportColumn> leading, const QString &wideHeading) {
    report::GridLayout layout;
    // Index of the first sales column, taken before leading is moved from; leading must hold at
    // least the four sales columns. The daily report's 6 columns give 2, so the sales group spans
    // 2 to 5 and the payments group 6 to 14, eight methods and 实收.
    const int sales = static_cast<int>(leading.size()) - kCombinedSalesColumns;
    layout.columns = std::move(leading);
    layout.groups = {{kCombinedSalesGroup, sales, sales + kCombinedSalesColumns - 1},
                     {kCombinedPaymentsGroup, sales + kCombinedSalesColumns,
                      sales + kCombinedSalesColumns + static_cast<int>(CombinedMethods().size())}};
    for (const CombinedMethod &m : CombinedMethods())
        layout.columns << report::MoneyColumn(m.field, m.heading, m.heading == wideHeading ? 800 : 750);
    layout.columns << report::MoneyColumn(QStringLiteral("shishou"), QStringLiteral("实收"), 750);
    // Runs after the last column is added, so it also overrides what the caller set on the leading
    // columns; a report that wants another nullText changes it on the returned layout.
    for (report::ReportColumn &column : layout.columns) {
        column.nullText = QStringLiteral("0");
        column.alignment = Qt::AlignCenter;
    }
    layout.totalCaption = kCombinedTotal;
    layout.zeroTotalsWhenEmpty = true;
    return layout;
}

QString CombinedFilterText(const CombinedReportKind &kind, const CombinedFilter &f) {
    QString dataSet;
    QList<QPair<QString, QString>> parts;
    for (const CombinedPart part : kind.filterParts) {
        switch (part) {
        case CombinedPart::DataSet:
            // Kept out of parts so that it leads the line with its own separator, wherever DataSet
            // stands in filterParts.
            dataSet = QStringLiteral("统计项目：（") + f.dataSet + QStringLiteral("）； ");
            break;
        case CombinedPart::Areas:
            parts.append({QStringLiteral("区域"), report::TickListText(f.areas)});
            break;
        case CombinedPart::Methods:
            parts.append({QStringLiteral("付款方式"), report::TickListText(f.methods)});
            break;
        case CombinedPart::Range:
            parts.append({QStringLiteral("范围"), f.rangeText});
            break;
        case CombinedPart::Waiter:
            parts.append({QStringLiteral("服务员"), f.waiter});
            break;
        case CombinedPart::Cashier:
            parts.append({QStringLiteral("收银员"), f.cashier});
            break;
        case CombinedPart::OrderTaker:
            parts.append({QStringLiteral("开单人"), f.orderTaker});
            break;
        }
    }
    return dataSet + report::FilterText(parts);
}

report::ExportHeads CombinedHeads(const CombinedReportKind &kind, const CombinedFilter &filter) {
    // When the columns follow the run, the layout is not known from the filter alone, so -1 is
    // passed in place of a column count.
    report::ExportHeads heads =
        report::ReportHeads(kind.print, kind.runColumns ? -1 : report::ShownColumns(kind.layout(filter)));
    // The replacement works in place, so it is done on a copy of the filter's text.
    if (kind.dataSetTitle)
        heads.report += QString(filter.dataSet).replace(QStringLiteral("数据"), QStringLiteral("报表"));
    if (kind.datesOnly)
        heads.window = report::WindowLine::DatesCaptioned;
    return heads;
}

report::WorkbookFill CombinedWorkbook(const CombinedReportKind &kind, const CombinedFilter &filter,
                                      const report::GridLayout &layout, report::ExportTake take) {
    report::WorkbookFill fill = report::ReportWorkbook(kind.print, layout, std::move(take));
    fill.filterText = CombinedFilterText(kind, filter);
    return fill;
}

} // namespace lumora::insightdesk
