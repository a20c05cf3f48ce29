/*
 * Builds the SQL, the grid layout and the workbook export of sales reports grouped by a staff
 * column. A StaffMember from the table in Members() carries what differs between the reports and
 * is passed to each step. RunStaffSales picks the detail or the summary statement by
 * filter.detail, and both take their where clause from StaffSalesConditions. The statements'
 * column names, the columns of StaffSalesLayout and the counts 12 and 7 in the export depend on
 * each other and must change together.
 */
#include "insightdesk/staffsalesrecords.h"
#include "insightdesk/salesfilter.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "report/reportlines.h"

namespace lumora::insightdesk {

namespace {

// Titles and workbook names are derived from who: 服务员 gives the form 销售报表按服务员, the detail workbook
// 服务员（明细） and the detail title 按服务员销售报表（明细）. heading is passed apart because it can differ from
// who, as with 开单人, whose grid column is headed 点菜人.
StaffMember Member(StaffRole role, const char *who, const char *column, const char *heading, StaffBox first,
                   StaffBox second) {
    const QString name = QString::fromUtf8(who);
    StaffMember m;
    m.role = role;
    m.formName = QStringLiteral("销售报表按") + name;
    m.caption = QStringLiteral("销售报表-按") + name;
    m.column = QString::fromLatin1(column);
    m.heading = QString::fromUtf8(heading);
    m.first = std::move(first);
    m.second = std::move(second);
    m.detailWorkbook = name + QStringLiteral("（明细）");
    m.summaryWorkbook = name + QStringLiteral("（汇总）");
    m.detailTitle = QStringLiteral("按") + name + QStringLiteral("销售报表（明细）");
    m.summaryTitle = QStringLiteral("按") + name + QStringLiteral("销售报表（汇总）");
    return m;
}

std::vector<StaffMember> Members() {
    const StaffBox waiter{QStringLiteral("Text2"), QStringLiteral("服务员"), QStringLiteral("udwaiter")};
    StaffMember byWaiter =
        Member(StaffRole::Waiter, "服务员", "udwaiter", "服务员",
               {QStringLiteral("Text1"), QStringLiteral("开单人"), QStringLiteral("uddcczy")},
               {QStringLiteral("Text3"), QStringLiteral("收银员"), QStringLiteral("udssy")});
    byWaiter.summaryPrintDateOnly = true;
    StaffMember byCashier =
        Member(StaffRole::Cashier, "收银员", "udssy", "收银员", waiter,
               {QStringLiteral("Text1"), QStringLiteral("开单人"), QStringLiteral("uddcczy")});
    byCashier.timesFirst = false;
    byCashier.refuseEmptyExport = true;
    StaffMember byOrderTaker =
        Member(StaffRole::OrderTaker, "开单人", "uddcczy", "点菜人", waiter,
               {QStringLiteral("Text1"), QStringLiteral("收银员"), QStringLiteral("udssy")});
    byOrderTaker.timesFirst = false;
    // The order must follow the enumerators of StaffRole, since StaffMemberOf uses the role's
    // number as the index.
    return {byWaiter, byCashier, byOrderTaker};
}

// The staff column with an empty name taken as none, so that both statements and the grid's groups
// see one missing value.
QString Staff(const StaffMember &member) {
    // The column name becomes part of the SQL text and is not bound as a value, so it has to come
    // from the fixed names in Members().
    return QStringLiteral("nullif(a.") + member.column + QStringLiteral(", '')");
}

} // namespace

const StaffMember &StaffMemberOf(StaffRole role) {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. Cashier, for instance, is number 1 and yields byCashier.
    static const std::vector<StaffMember> members = Members();
    return members[static_cast<int>(role)];
}

report::Conditions StaffSalesConditions(const StaffMember &member, const StaffSalesFilter &filter) {
    // The member's own column has no box, so its field keeps the default of SalesFilter: for the
    // waiter, first goes to orderTaker, second goes to cashier, and waiter is not set.
    SalesFilter sales;
    sales.window = filter.window;
    sales.history = filter.history;
    sales.categories = filter.categories;
    sales.areas = filter.areas;
    sales.departments = filter.departments;
    sales.methods = filter.methods;
    // Each box narrows the bill column it names, whatever its control: the order taker's 收银员 box
    // is Text1 and narrows udssy.
    for (const auto &[box, text] :
         {std::pair{&member.first, &filter.first}, {&member.second, &filter.second}}) {
        if (box->column == QLatin1String("udwaiter"))
            sales.waiter = *text;
        else if (box->column == QLatin1String("udssy"))
            sales.cashier = *text;
        else
            sales.orderTaker = *text;
    }
    return SalesConditions(sales);
}

QString StaffSalesDetailStatement(const StaffMember &member, const StaffSalesFilter &filter,
                                  QVariantList *values) {
    // Clause and values come from one Conditions object, so the markers in the text and the bound
    // values keep the same order. *values is overwritten, not appended to, and the pointer must
    // not be null.
    const report::Conditions where = StaffSalesConditions(member, filter);
    *values = where.values();
    // The alias gives the nullif expression the plain column name, which the grid column and the
    // group level use as their field. Sorting by staff first keeps the lines of one person
    // together for the subtotals.
    return QStringLiteral("select ") + Staff(member) + QStringLiteral(" as ") + member.column +
           QStringLiteral(", c.spname_cn, b.deprice, b.dejiajia, b.demany, b.dejine, b.dezhjine, ") +
           report::BillTimesAsText(QStringLiteral("a")) + QStringLiteral(", b.deunit, b.deunit2, b.demany2") +
           SalesFrom(filter.history) + where.where() + QStringLiteral(" order by ") + Staff(member) +
           QStringLiteral(", a.udday, c.spzjnum, b.derfnbr");
}

QString StaffSalesSummaryStatement(const StaffMember &member, const StaffSalesFilter &filter,
                                   QVariantList *values) {
    const report::Conditions where = StaffSalesConditions(member, filter);
    *values = where.values();
    // group by repeats the whole nullif expression, so null and empty names end up in one row
    // rather than two. Quantities are rounded to three decimals and amounts to two.
    return QStringLiteral("select ") + Staff(member) + QStringLiteral(" as ") + member.column +
           QStringLiteral(", round(sum(b.demany), 3) as demany, round(sum(b.dejine), 2) as dejine,"
                          " round(sum(b.dezhjine), 2) as dezhjine, round(sum(b.demany2), 3) as demany2") +
           SalesFrom(filter.history) + where.where() + QStringLiteral(" group by ") + Staff(member) +
           QStringLiteral(" order by ") + Staff(member);
}

report::RunResult RunStaffSales(const StaffMember &member, const StaffSalesFilter &filter) {
    QVariantList values;
    const QString sql = filter.detail ? StaffSalesDetailStatement(member, filter, &values)
                                      : StaffSalesSummaryStatement(member, filter, &values);
    return report::QueryResult(sql, values);
}

// A missing operand, or a division that yields nothing, gives "0" rather than an error. An amount
// of 25.00 over a quantity of 2 gives "12.50".
QString StaffSalesAverage(const QVariant &amount, const QVariant &quantity) {
    const auto a = db::Money::FromValue(amount);
    const auto q = db::Quantity::FromValue(quantity);
    if (!a || !q)
        return QStringLiteral("0");
    const auto average = db::Divide<db::Money>(*a, *q);
    return average ? average->fixedText(2) : QStringLiteral("0");
}

namespace {

// "平均折前单价" and its like: StaffSalesAverage of the row's amount field and quantity.
std::function<QVariant(const db::RecordSet &)> StaffAverage(const QString &field) {
    // field is captured by copy, because the returned function is called after this one has
    // returned.
    return [field](const db::RecordSet &rows) {
        return QVariant(StaffSalesAverage(rows.value(field), rows.value(QStringLiteral("demany"))));
    };
}

} // namespace

// A quantity's rows mix units, so it has no total.
report::GridLayout StaffSalesLayout(const StaffMember &member, bool detail) {
    const bool waiter = member.role == StaffRole::Waiter;
    report::GridLayout layout;
    if (detail) {
        // Widths go by final column position, not by field: entries 8 and 9 belong to the two
        // times for the waiter and to the second unit for the others.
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
        // The columns above fill positions 0 to 7, so these four land at 8 to 11, where the loop
        // replaces the widths they were created with. For the cashier the order is deunit2,
        // demany2, udday, udjztime, and the times go from 1800 to 2000.
        layout.columns += member.timesFirst ? times + second : second + times;
        for (int c = 8; c < 12; ++c)
            layout.columns[c].twips = w[c];
        layout.levels = {report::GroupLevel{member.column, QStringLiteral("小计："), 0, {0}}};
        layout.subtotalsWhenEmpty = true;
    } else {
        const QVector<int> w = waiter ? QVector<int>{1800, 1500, 1500, 1850, 1500, 1850, 1500}
                                      : QVector<int>{2750, 1500, 1500, 1500, 1500, 1500, 1500};
        // The lines without a staff name are labelled "0" here as in the detail.
        report::ReportColumn staff =
            report::TextColumn(member.column, member.heading, w[0]).nullAs(QStringLiteral("0"));
        staff.merge = true;
        // The averages divide the row's summed amount by its summed quantity: two pieces at 10 and
        // one at 16 give 36 ÷ 3 = 12.00, not the mean price 13.
        layout.columns = {staff,
                          report::QuantityColumn("demany", "数量", w[1]).totalled(false).nullAs("0"),
                          report::MoneyColumn("dejine", "折前金额", w[2]).nullAs("0"),
                          report::ComputedColumn("平均折前单价", w[3], StaffAverage("dejine")),
                          report::MoneyColumn("dezhjine", "折后金额", w[4]).nullAs("0"),
                          report::ComputedColumn("平均折后单价", w[5], StaffAverage("dezhjine")),
                          report::QuantityColumn("demany2", "辅助数量", w[6]).totalled(false).nullAs("0")};
    }
    return layout;
}

QString StaffSalesFilterText(const StaffMember &member, const StaffSalesFilter &f) {
    QString methods = report::TickListText(f.methods);
    // The note is added only when the methods narrow the report; with every method ticked there is
    // no condition to explain.
    if (!f.methods.all)
        methods += QStringLiteral("；") + kStaffSalesMethodNote;
    return report::FilterText({{QStringLiteral("区域"), report::TickListText(f.areas)},
                               {QStringLiteral("部门"), report::TickListText(f.departments)},
                               {QStringLiteral("商品类别"), report::TickListText(f.categories)},
                               {QStringLiteral("付款方式"), methods},
                               {QStringLiteral("范围"), f.rangeText},
                               {member.first.label, f.first},
                               {member.second.label, f.second},
                               {QStringLiteral("类型"), f.typeText}});
}

report::ExportHeads StaffSalesHeads(const StaffMember &member, bool detail) {
    report::ExportHeads heads;
    heads.report = detail ? member.detailTitle : member.summaryTitle;
    heads.printDateOnly = !detail && member.summaryPrintDateOnly;
    // These counts equal the number of columns StaffSalesLayout builds for the same variant; a
    // column added there has to be counted here and in StaffSalesWorkbook.
    heads.columns = detail ? 12 : 7;
    return heads;
}

report::WorkbookFill StaffSalesWorkbook(const StaffMember &member, const StaffSalesFilter &filter,
                                        const report::GridLayout &layout, report::ExportTake take) {
    report::WorkbookFill fill;
    fill.templateBaseName = filter.detail ? member.detailWorkbook : member.summaryWorkbook;
    fill.outputPrefix = fill.templateBaseName;
    // Only header and rows are moved out of take, so userName can still be read below. The five
    // characters replaced in the loop are the caption 打印时间： with its full-width colon; the text
    // after it stays.
    fill.header = std::move(take.header);
    // The waiter's summary is dated by the day it was printed.
    if (!filter.detail && member.summaryPrintDateOnly)
        for (report::WorkbookText &line : fill.header)
            if (line.row == 3 && line.text.startsWith(QStringLiteral("打印时间：")))
                line.text.replace(0, 5, QStringLiteral("打印日期："));
    fill.firstDataRow = 5;
    fill.tableWidth = filter.detail ? 12 : 7;
    fill.rows = std::move(take.rows);
    fill.groupLevels = report::WorkbookGroupLevels(layout);
    // The signature spans the last two columns: 11 and 12 in the detail, 6 and 7 in the summary.
    fill.signatureFirstColumn = fill.tableWidth - 1;
    fill.signatureLastColumn = fill.tableWidth;
    fill.signature = report::SignatureText(take.userName);
    fill.filterBlock = true;
    fill.filterText = StaffSalesFilterText(member, filter);
    return fill;
}

} // namespace lumora::insightdesk
