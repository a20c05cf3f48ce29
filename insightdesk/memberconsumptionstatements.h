#pragma once
// 会员消费记录 of insightdesk without widgets: the grid of the members' payments at checkout, its
// remark line and its workbook. The statement is the members core's (members/memberreports.h), run here.
#include "members/memberreports.h"
#include "report/reportexport.h"
#include "report/reportgrid.h"
#include "report/reportrun.h"
#include "report/workbook.h"

namespace lumora::insightdesk {

inline const QString kMemberConsumptionForm = QStringLiteral("会员消费记录");
// Its own nine-column template (memberdesk's "会员消费记录表" is another layout); the copy in temp/
// is named "会员消费记录表" + time stamp.
inline const QString kMemberConsumptionTemplate = QStringLiteral("会员消费记录");
inline const QString kMemberConsumptionCopy = QStringLiteral("会员消费记录表");
inline const QString kNoRecordToPrint = QStringLiteral("请选择要打印的记录！");

// Nine columns, the category, card type and member name merging each by itself; a NULL shows empty
// but the amount, which shows "0" and counts as 0 in the "合计：" row (its "0" on an empty result).
report::GridLayout MemberConsumptionLayout();

report::RunResult RunMemberConsumption(const members::MemberConsumptionFilter &filter);

// The remark's payment methods: the ticked names in list order joined by ",", "全部" when every
// method is ticked.
QString ConsumptionMethodText(const report::TickSelection &ticked);

// What follows "备注：": " 会员名称：" name "   手机/电话：" phone "   开始时间：" start "    截止时间："
// end "   付款方式：" methods.
QString MemberConsumptionRemark(const members::MemberReportFilter &filter, const QString &methods);

// The workbook of the grid as taken (result rows and the total row from row 5, sheet columns A to I),
// columns A, B and C (those the grid merges) each merged over its own runs of equal texts, the total
// row taking part, "制单人：" in H:I three rows below the table and the remark below it. Answers
// "请选择要打印的记录！" for a take without a result row, else "OK".
QString MemberConsumptionWorkbook(report::ExportTake take, const QString &remark, report::WorkbookFill *fill);

} // namespace lumora::insightdesk
