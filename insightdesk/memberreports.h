#pragma once
// The member reports of insightdesk's menu "会员报表": 积分报表, 充值报表 and 积分兑换报表 (the valid
// records of a window per member), 会员报表 (the members put on file in the window, a "小计：" per
// category) and 会员排行报表 (members ranked by visits or by amount). Each reads the member-name box
// Text1 and the phone box Text2; the first four run their query as they open.
#include "insightdesk/memberreportsstatements.h"
#include "report/reportform.h"

class QComboBox;
class QLineEdit;

namespace lumora::insightdesk {

class MemberSheetForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit MemberSheetForm(MemberSheet sheet, QWidget *parent = nullptr);

private:
    MemberSheet sheet_;
    QComboBox *category_ = nullptr;
};

// The filters of a run as the members core reads them.
members::MemberReportFilter MemberFilterOf(const report::ReportFilters &filters);

// The menu items "jfbb", "czbb", "jfdhbb", "hybb" and "hyphbb".
QWidget *MakePointsReportForm();
QWidget *MakeTopUpReportForm();
QWidget *MakeExchangeReportForm();
QWidget *MakeMemberListForm();
QWidget *MakeMemberRankingForm();

} // namespace lumora::insightdesk
