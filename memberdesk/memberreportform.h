#pragma once
// The member report windows (会员消费记录, 充值报表, 积分报表, 积分兑换报表) on the report form: the
// name and number boxes, the period, the grid of the last successful query with its count, and
// "打印", which queries again and, when that fresh result has rows, fills the report's workbook from
// it (the form's print that queries first). The query and the workbook's fill run off the interface
// thread behind the busy display; "退出" cancels either.
//
// The period comes back from config.ini [设置] 开始时间/截止时间 as the last query of any of these
// windows or of the member bill details left it (the business day when it cannot be read), and every
// query writes it there before it reads. The window runs its query as it opens.
#include "members/memberreports.h"
#include "report/reportform.h"

#include <QDateTime>

namespace lumora::memberdesk {

class MemberReportForm : public report::ReportForm {
    Q_OBJECT
public:
    // Reads the period; clock stands for the station's clock.
    explicit MemberReportForm(members::MemberReport report,
                              const QDateTime &clock = QDateTime::currentDateTime(),
                              QWidget *parent = nullptr);

private:
    members::MemberReport report_;
};

// The grid of a report: its fields as the statement answers them, under the captions and widths of its
// design (memberreportdesign.h), the member key hidden;
// no total row, so that "共 N 条" counts the result rows.
report::GridLayout MemberReportLayout(members::MemberReport report);

} // namespace lumora::memberdesk
