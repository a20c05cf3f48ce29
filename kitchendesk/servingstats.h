#pragma once
// 后厨上菜统计: how long the kitchen took to serve, line by line ("明细") or summed per item ("汇总"),
// for a time window of bill openings, by current or history tables, kitchen department, item
// categories and whether the standard serving time was kept; and its workbook ("打印"). A report
// form: the query and the workbook's fill run off the interface thread behind the busy display,
// and "退出" cancels either.
//
// The time window comes back from config.ini [设置] 开始时间/截止时间 as the last query left it
// (the business day when it cannot be read) and every query writes it there.
#include "kitchendesk/servingrecords.h"
#include "report/reportform.h"

#include <QDateTime>

#include <memory>

class QComboBox;
class QLabel;
class QTreeWidget;

namespace lumora::kitchendesk {

class ServingStatsForm : public report::ReportForm {
    Q_OBJECT
public:
    // Fills the choices, reads the departments and categories and runs the first query as it is
    // first shown; clock stands for the station's clock (the business day when no window is
    // remembered).
    explicit ServingStatsForm(const QDateTime &clock = QDateTime::currentDateTime(),
                              QWidget *parent = nullptr);

    // "查询": empties the list, stores the window, then starts the read, unless it stops before
    // reading (no category chosen), the list left empty. A window ending before its start reads no
    // line. "打印" runs it too, then, when it listed rows, the workbook of them, opened with the
    // desktop's spreadsheet program.
    void runQuery() override;

    QTreeWidget *categories() const { return categories_; } // ListView3

private:
    struct Read;
    bool load();

    QComboBox *department_;    // Combo3
    QComboBox *departmentKey_; // Combo6, hidden
    QTreeWidget *categories_;
    QLabel *totals_;

    // What the list shows, as the last query read it.
    std::shared_ptr<Read> reading_; // the run at hand's
    std::shared_ptr<Read> shown_;
};

// The list's columns: the detail's nine (one per counted line) or the summary's six (one per item),
// every figure as the statements write it; no total row, the totals standing under the list.
report::GridLayout ServingLayout(bool detail);

} // namespace lumora::kitchendesk
