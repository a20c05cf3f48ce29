/*
 * Describes the sales reports by staff and builds their statements and grids. StaffSalesReport
 * hands out one SalesReportKind for each role; its query function takes a SalesFilter, lays out
 * the grid with StaffSalesLayout and returns a function that calls RunStaffSales. That one picks
 * the detail or the summary statement by filter.detail, with the where clause taken from
 * SalesConditions. The report descriptions refer to the static StaffMember entries, and both
 * tables are indexed by the number of the role, so their order must match StaffRole.
 */
#include "insightdesk/staffsalesstatements.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "report/reportlines.h"

namespace lumora::insightdesk {

namespace {

// member is kept by reference inside the query functions, so it has to outlive the returned
// description; the static entries of StaffMemberOf do. Both boxes are used twice: as controls in
// shape and, through part, as entries of the filter line in the same order.
SalesReportKind Report(const StaffMember &member, const char *who, SalesStaffBox first,
                       SalesStaffBox second) {
    using enum SalesPart;
    const QString name = QString::fromUtf8(who);
    // A box is recognised by the SalesFilter field it points at, not by its control or label: the
    // order taker's 收银员 box uses kSalesOrderTakerBox but points at cashier, and so gives Cashier.
    const auto part = [](const SalesStaffBox &box) {
        return box.text == &SalesFilter::waiter    ? Waiter
               : box.text == &SalesFilter::cashier ? Cashier
                                                   : OrderTaker;
    };
    const bool waiter = member.role == StaffRole::Waiter;
    return SalesReportKind{
        .name = QStringLiteral("销售报表按") + name,
        .caption = QStringLiteral("销售报表-按") + name,
        .shape = {.typeCombo = "Combo9", .staffBoxes = {first, second}},
        .query =
            [&member](const SalesFilter &filter) {
                // The layout is built at once, while the statement runs when the inner function is
                // called. filter is copied into that function, so later changes to the caller's
                // filter do not reach the run.
                return report::ReportQuery{
                    StaffSalesLayout(member, filter.detail),
                    [&member, filter](const report::RunToken &) { return RunStaffSales(member, filter); }};
            },
        .filterParts = {Areas, Departments, Categories, Methods, Range, part(first), part(second), Type},
        .methodNoteAfter = "；",
        // The waiter's summary is dated by the day it was printed.
        .prints = {{.templateName = name + "（汇总）",
                    .title = "按" + name + "销售报表（汇总）",
                    .stamp = waiter ? report::PrintStamp::DateCaptioned : report::PrintStamp::DateAndTime},
                   {.templateName = name + "（明细）", .title = "按" + name + "销售报表（明细）"}},
        .refuseEmptyExport = member.role == StaffRole::Cashier,
    };
}

// The staff column with an empty name taken as none, so that both statements and the grid's groups
// see one missing value.
QString Staff(const StaffMember &member) {
    // This text goes into select, group by and order by; the three must stay the same expression
    // for the summary to give one row per name.
    return QStringLiteral("nullif(a.") + member.column + QStringLiteral(", '')");
}

} // namespace

const StaffMember &StaffMemberOf(StaffRole role) {
    static const StaffMember members[] = {{StaffRole::Waiter, "udwaiter", "服务员", true},
                                          {StaffRole::Cashier, "udssy", "收银员", false},
                                          {StaffRole::OrderTaker, "uddcczy", "点菜人", false}};
    return members[static_cast<int>(role)];
}

// kinds is filled on the first call. Each role is given the two boxes whose fields it does not
// group by, so the waiter's report has no waiter box.
const SalesReportKind &StaffSalesReport(StaffRole role) {
    const SalesStaffBox waiter{kSalesWaiterBox, QStringLiteral("服务员"), &SalesFilter::waiter};
    const SalesStaffBox orderTaker{kSalesOrderTakerBox, QStringLiteral("开单人"), &SalesFilter::orderTaker};
    const SalesStaffBox cashier{kSalesCashierBox, QStringLiteral("收银员"), &SalesFilter::cashier};
    // The order taker's 收银员 box is Text1.
    static const SalesReportKind kinds[] = {
        Report(StaffMemberOf(StaffRole::Waiter), "服务员", orderTaker, cashier),
        Report(StaffMemberOf(StaffRole::Cashier), "收银员", waiter, orderTaker),
        Report(StaffMemberOf(StaffRole::OrderTaker), "开单人", waiter,
               {kSalesOrderTakerBox, QStringLiteral("收银员"), &SalesFilter::cashier})};
    return kinds[static_cast<int>(role)];
}

QString StaffSalesDetailStatement(const StaffMember &member, const SalesFilter &filter,
                                  QVariantList *values) {
    // The staff names to match are already in filter's own fields, so member plays no part in the
    // conditions and only chooses the column to group and sort by.
    const report::Conditions where = SalesConditions(filter);
    *values = where.values();
    return QStringLiteral("select ") + Staff(member) + QStringLiteral(" as ") + member.column +
           QStringLiteral(", c.spname_cn, b.deprice, b.dejiajia, b.demany, b.dejine, b.dezhjine, ") +
           report::BillTimesAsText(QStringLiteral("a")) + QStringLiteral(", b.deunit, b.deunit2, b.demany2") +
           SalesFrom(filter.history) + where.where() + QStringLiteral(" order by ") + Staff(member) +
           QStringLiteral(", a.udday, c.spzjnum, b.derfnbr");
}

QString StaffSalesSummaryStatement(const StaffMember &member, const SalesFilter &filter,
                                   QVariantList *values) {
    const report::Conditions where = SalesConditions(filter);
    *values = where.values();
    // Rounding comes after the sum: three amounts of 0.004 make 0.012 and give 0.01, where
    // rounding each one first would give 0.
    return QStringLiteral("select ") + Staff(member) + QStringLiteral(" as ") + member.column +
           QStringLiteral(", round(sum(b.demany), 3) as demany, round(sum(b.dejine), 2) as dejine,"
                          " round(sum(b.dezhjine), 2) as dezhjine, round(sum(b.demany2), 3) as demany2") +
           SalesFrom(filter.history) + where.where() + QStringLiteral(" group by ") + Staff(member) +
           QStringLiteral(" order by ") + Staff(member);
}

report::RunResult RunStaffSales(const StaffMember &member, const SalesFilter &filter) {
    QVariantList values;
    // Building the statement fills values, so it has to be finished before the query takes them.
    const QString sql = filter.detail ? StaffSalesDetailStatement(member, filter, &values)
                                      : StaffSalesSummaryStatement(member, filter, &values);
    return report::QueryResult(sql, values);
}

// A quantity's rows mix units, so it has no total.
report::GridLayout StaffSalesLayout(const StaffMember &member, bool detail) {
    const bool waiter = member.role == StaffRole::Waiter;
    report::GridLayout layout;
    if (detail) {
        // The last four widths are read by position in the loop below, after the order of the two
        // column pairs is settled: position 8 is udday for the waiter and deunit2 for the others.
        const QVector<int> w =
            waiter ? QVector<int>{1000, 2500, 600, 600, 600, 600, 1000, 1000, 1800, 1800, 1000, 1000}
                   : QVector<int>{1800, 2500, 600, 800, 800, 600, 1000, 1000, 1000, 1000, 2000, 2000};
        report::ReportColumn staff =
            report::TextColumn(member.column, member.heading, w[0]).nullAs(QStringLiteral("0"));
        layout.columns = {staff,
                          report::TextColumn("spname_cn", "商品名称", w[1]),
                          report::TextColumn("deunit", "单位", w[2]),
                          report::QuantityColumn("demany", "数量", w[3]).totalled(false).nullAs("0"),
                          report::MoneyColumn("deprice", "单价", w[4]).totalled(false).nullAs("0"),
                          report::MoneyColumn("dejiajia", "加价", w[5]).totalled(false).nullAs("0"),
                          report::MoneyColumn("dejine", "折前金额", w[6]).nullAs("0"),
                          report::MoneyColumn("dezhjine", "折后金额", w[7]).nullAs("0")};
        const QVector<report::ReportColumn> times = {report::DateColumn("udday", "开单时间", 1800),
                                                     report::DateColumn("udjztime", "结帐时间", 1800)};
        const QVector<report::ReportColumn> second = {
            report::TextColumn("deunit2", "辅助单位", 1000),
            report::QuantityColumn("demany2", "辅助数量", 1000).totalled(false).nullAs("0")};
        layout.columns += member.timesFirst ? times + second : second + times;
        for (int c = 8; c < 12; ++c)
            layout.columns[c].twips = w[c];
        // Rows of one name are consecutive because the detail statement sorts by this column's
        // expression first.
        layout.levels = {report::GroupLevel{member.column, QStringLiteral("小计："), 0, {0}}};
        layout.subtotalsWhenEmpty = true;
    } else {
        const QVector<int> w = waiter ? QVector<int>{1800, 1500, 1500, 1850, 1500, 1850, 1500}
                                      : QVector<int>{2750, 1500, 1500, 1500, 1500, 1500, 1500};
        // The lines without a staff name are labelled "0" here as in the detail.
        report::ReportColumn staff =
            report::TextColumn(member.column, member.heading, w[0]).nullAs(QStringLiteral("0"));
        staff.merge = true;
        // Both averages use the row's summed demany, so they are weighted by quantity: 36 for 3
        // pieces gives 12.00, whatever the single prices were.
        layout.columns = {
            staff,
            report::QuantityColumn("demany", "数量", w[1]).totalled(false).nullAs("0"),
            report::MoneyColumn("dejine", "折前金额", w[2]).nullAs("0"),
            report::ComputedColumn("平均折前单价", w[3], SalesAverage("dejine", "demany")).nullAs("0"),
            report::MoneyColumn("dezhjine", "折后金额", w[4]).nullAs("0"),
            report::ComputedColumn("平均折后单价", w[5], SalesAverage("dezhjine", "demany")).nullAs("0"),
            report::QuantityColumn("demany2", "辅助数量", w[6]).totalled(false).nullAs("0")};
    }
    return layout;
}

} // namespace lumora::insightdesk
