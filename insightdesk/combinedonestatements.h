#pragma once
// The statements of the combined report one (综合报表一), without widgets: for the checked-out bills of
// a time window, what each category group sold (the bill lines of one data set), what each ticked
// payment method took and the bills' 应收, 优惠 and 实收, once for all ticked area groups together
// ("总金额") and once per ticked area group. Rows: the category groups, the ticked methods, "应收",
// "优惠", "实收"; columns: "项目", "总金额", the area groups.
//
// The bills are chosen as in the combined daily report (CombinedConditions): checked out within
// the window, the staff boxes, a valid payment row within the window by a ticked method, and here
// besides a table whose area belongs to a ticked area group and a line of the data set. A chosen bill
// counts once in a column, with its lines of the data set and every valid payment row it has; its
// cash is net of change by the one rule of db/cashrule.h, so a column's method rows add up to
// its 实收 when every method is ticked. The database sums the chosen bills per area, their lines by
// item category and their payment rows by method (the cash rule in its statement form), and the
// columns and rows add those areas and categories up through the area groups' and category groups'
// links: no statement reads a row per bill, however long the window.
#include "insightdesk/combinedfilter.h"

namespace lumora::insightdesk {

inline const QString kCombinedOneWorkbook = QStringLiteral("综合报表-综合报表一");

// The report's description: the data sets, the area groups in ListView1, columns that follow the run.
const CombinedReportKind &CombinedOneReport();

// The data sets of 统计项目, in the list's order.
const QStringList &CombinedDataSets();

struct CombinedOneFilter {
    CombinedFilter bills;         // window, history, staff boxes, methods (names), range; areas unused
    report::TickSelection groups; // area groups (kovarin_syfz.sfrfnbr), in list order
    QString dataSet = QStringLiteral("销售数据");
    bool beforeDiscount = false; // 销售报表显示金额 reads "折前": the lines' dejine, else dezhjine
};
// The report's filter of the form's: ListView1's ticks are the area groups.
CombinedOneFilter CombinedOneFilterOf(const CombinedFilter &filter);

// The data set's condition on the bill lines l.
QString DataSetCondition(const QString &dataSet);

// A statement of the report and its values.
struct CombinedStatement {
    QString sql;
    QVariantList values;
};
// The statements the report reads, in the order it reads them; none depends on another's rows.
struct CombinedOneStatements {
    CombinedStatement categoryGroups; // the category groups in list order with their item categories
    CombinedStatement groupAreas;     // the ticked area groups' areas: group, area
    CombinedStatement areaLines;      // the chosen bills' lines of the data set: area, category, amount
    CombinedStatement areaPayments;   // their payment rows: area, method, paid, cash net, due, received
};
CombinedOneStatements CombinedOneStatementsOf(const CombinedOneFilter &filter);

// The rows: xiangmu, zongjine and g1 .. gA (one per ticked area group), amounts as "0.00" texts.
report::RunResult RunCombinedOne(const CombinedOneFilter &filter, const report::RunToken *token = nullptr);
report::GridLayout CombinedOneLayout(const CombinedOneFilter &filter);

} // namespace lumora::insightdesk
