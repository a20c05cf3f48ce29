#pragma once
// 会员消费记录: what members paid at checkout within the window, one row per live payment row booked
// to a member, narrowed by the ticked payment methods ("付款方式", ticked all on opening), the member
// name box Text1 and the phone box Text2, from the current or the history tables ("范围"). It waits
// for "查询"; "打印" fills the workbook with the rows of the last query.
#include "insightdesk/memberconsumptionstatements.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

class MemberConsumptionForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit MemberConsumptionForm(QWidget *parent = nullptr);
    report::TickList *methods() const { return methods_; }

private:
    report::TickList *methods_;
};

// The filter of a run as the members core reads it.
members::MemberConsumptionFilter ConsumptionFilterOf(const report::ReportFilters &filters);

// The menu item "hyxfjl".
QWidget *MakeMemberConsumptionForm();

} // namespace lumora::insightdesk
