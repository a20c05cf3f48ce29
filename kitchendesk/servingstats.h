#pragma once
// 后厨上菜统计: how long the kitchen took to serve, line by line ("明细") or summed per item ("汇总"),
// for a time window of bill openings, by current or history tables, kitchen department, item
// categories and whether the standard serving time was kept; and its workbook ("打印").
//
// The time window comes back from config.ini [设置] 开始时间/截止时间 as the last query left it
// (the business day when it cannot be read) and every query writes it there.
#include "kitchendesk/servingrecords.h"

#include <QDateTime>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;
class QTreeWidget;

namespace lumora::kitchendesk {

class ServingStatsForm : public QWidget {
    Q_OBJECT
public:
    // Fills the choices, reads the departments and categories and runs the first query; clock
    // stands for the station's clock (the business day when no window is remembered).
    explicit ServingStatsForm(const QDateTime &clock = QDateTime::currentDateTime(),
                              QWidget *parent = nullptr);

    report::TimeWindow window() const;
    void setWindow(const report::TimeWindow &window);

    // "查询": stores the window, then answers false when it stopped (a window ending before its
    // start, no category chosen, a failed statement), the list left empty.
    bool query();
    // "打印": the query, then the workbook, opened with the desktop's spreadsheet program.
    void print();

    QTreeWidget *list() const { return list_; }             // ListView1
    QTreeWidget *categories() const { return categories_; } // ListView3
    const QString &lastWorkbook() const { return lastWorkbook_; }

private:
    bool load();
    void setColumns(bool detail);

    QDateEdit *startDate_;     // DTPicker1
    QTimeEdit *startTime_;     // DTPicker2
    QDateEdit *endDate_;       // DTPicker3
    QTimeEdit *endTime_;       // DTPicker4
    QComboBox *scope_;         // Combo2
    QComboBox *kind_;          // Combo4
    QComboBox *standard_;      // Combo1
    QComboBox *department_;    // Combo3
    QComboBox *departmentKey_; // Combo6, hidden
    QTreeWidget *categories_;
    QTreeWidget *list_;
    QLabel *count_;  // Label1
    QLabel *totals_; // Label9

    // What the list shows, as the last query read it.
    bool detail_ = false;
    std::vector<ServingLine> lines_;
    std::vector<ServingGroup> groups_;
    QString lastWorkbook_;
};

} // namespace lumora::kitchendesk
