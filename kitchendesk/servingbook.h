#pragma once
// The workbook of the serving-time statistics: the list of the last query, grouped by category with
// a "小计：" row after each group and a "合计:" row under all, filled into a copy of the template
// "后厨划菜明细" (one row per line, columns A to I) or "后厨划菜汇总" (one row per item, A to F).
// No widgets: the statistics form hands in what it shows.
#include "kitchendesk/servingrecords.h"
#include "report/workbook.h"

#include <QDateTime>

namespace lumora::kitchendesk {

inline const QString kDetailTemplate = QStringLiteral("后厨划菜明细");
inline const QString kSummaryTemplate = QStringLiteral("后厨划菜汇总");

struct ServingSheet {
    bool detail = false;
    QString company;  // uqname_cn
    QString userName; // the signed-in user, after "制单人："
    report::TimeWindow window;
    QDateTime printed;
    // The texts of the choice boxes as they stood for the query.
    QString department, standard, scope, kind;
    std::vector<ServingLine> lines;   // detail
    std::vector<ServingGroup> groups; // summary
};

// The table rows below the captions: data rows, "小计：" rows and the "合计:" row. Column A carries
// the category name on the first row of its group only (a group is a run of rows with the same
// category name). In the detail the time column of a subtotal or total is the sum of the rows'
// minutes as shown; in the summary it is the minutes per portion of the group (its total minutes
// over its total quantity), not a sum of averages.
std::vector<QStringList> ServingSheetRows(const ServingSheet &sheet);

// The remark under the table: the choices of the query and its time window.
QString ServingRemark(const ServingSheet &sheet);

// Everything FillWorkbook needs: the template of the mode, the header rows, the rows above, the
// signature in the time column and the remark as a merged block below the table.
report::WorkbookFill ServingWorkbook(const ServingSheet &sheet);

} // namespace lumora::kitchendesk
