#pragma once
// The member report windows (会员消费记录, 充值报表, 积分报表, 积分兑换报表): the name and number
// boxes, the period, the grid of the last successful query with its count, and "打印", which queries
// again and fills the report's workbook from that fresh result.
//
// The period comes back from config.ini [设置] 开始时间/截止时间 as the last query of any of these
// windows or of the member bill details left it (the business day when it cannot be read), and every
// query writes it there before it reads.
#include "members/memberreports.h"
#include "report/businessday.h"

#include <QDateTime>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QTimeEdit;

namespace lumora::platform {
class RecordSetModel;
}

namespace lumora::memberdesk {

class MemberReportForm : public QWidget {
    Q_OBJECT
public:
    // Reads the period and runs the first query; clock stands for the station's clock.
    explicit MemberReportForm(MemberReport report, const QDateTime &clock = QDateTime::currentDateTime(),
                              QWidget *parent = nullptr);

    MemberReport report() const { return report_; }
    report::TimeWindow window() const;
    void setWindow(const report::TimeWindow &window);

    // "查询": stores the period, then reads; false when the read failed (shown, and the grid and
    // the count keep what they showed).
    bool query();
    // "打印": the query again; only when it succeeded, the workbook of its rows, opened with the
    // desktop's spreadsheet program.
    void print();

    QTableView *grid() const { return grid_; }                // DataGrid1
    platform::RecordSetModel *rows() const { return model_; } // Adodc1
    QLabel *count() const { return count_; }                  // Label1
    const QString &lastWorkbook() const { return lastWorkbook_; }

private:
    MemberReport report_;
    QLineEdit *name_;      // Text1
    QLineEdit *phone_;     // Text2
    QDateEdit *startDate_; // DTPicker1
    QTimeEdit *startTime_; // DTPicker2
    QDateEdit *endDate_;   // DTPicker3
    QTimeEdit *endTime_;   // DTPicker4
    QLabel *count_;        // Label1
    QTableView *grid_;     // DataGrid1
    platform::RecordSetModel *model_;
    QString lastWorkbook_;
};

} // namespace lumora::memberdesk
