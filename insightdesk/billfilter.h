#pragma once
// What the bill journal (帐单流水) and the bill statistics (帐单统计) share, without widgets: their
// filters as the form held them when "查询" was pressed, the conditions on the bill rows, the tables
// they read and the texts of their workbooks' filter line.
#include "report/businessday.h"
#include "report/reportrun.h"

#include <QString>

namespace lumora::insightdesk {

// The bill states the state box offers after "--全部--".
inline const QStringList kBillStates = {QStringLiteral("完成"), QStringLiteral("进行中"),
                                        QStringLiteral("存单"), QStringLiteral("取消"),
                                        QStringLiteral("合台")};

struct BillFilter {
    report::TimeWindow window; // on the bill's opening time udday, both ends included
    bool history = false;      // kovarin_dingdan1 and kovarin_detail1
    bool detail = false;       // the statistics' "明细"
    QString state;             // "--全部--" or empty: any state; else udflag equals it
    // Matched by containment as typed (blanks kept); empty: no condition.
    QString bill, waiter, taker, cashier;
    // Every entry ticked: no condition. Areas and departments are found through the bill's table.
    report::TickSelection areas, departments, tables;
    QString stateText = QStringLiteral("完成"), rangeText = QStringLiteral("当前记录"),
            typeText = QStringLiteral("汇总");
};

// The where clause over the bills aliased "d": the time window, the state, the four boxes and the
// three tick lists, every value bound.
report::Conditions BillConditions(const BillFilter &filter);

// What follows "查询条件：" in the workbooks; withType adds the statistics' "类型".
QString BillFilterText(const BillFilter &filter, bool withType);

} // namespace lumora::insightdesk
