#pragma once
// The member reports of insightdesk without widgets: the grids' layouts and the workbooks of 积分报表,
// 充值报表, 积分兑换报表, 会员报表 and 会员排行报表. Their statements are the members core's
// (members/memberreports.h), the same the membership desk reads where it shows the same records.
#include "members/memberreports.h" // members/… once insightdesk links lumora_members
#include "report/reportexport.h"
#include "report/reportgrid.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <optional>

namespace lumora::insightdesk {

enum class MemberSheet { Points, TopUps, Exchanges, MemberList, Ranking };

struct MemberSheetShape {
    QString form;     // the form's name and caption
    QString workbook; // template, title after the company's name, the copy's name in temp/
};
const MemberSheetShape &MemberSheetOf(MemberSheet sheet);

// The grid of each report: every NULL shows "0"; the summed columns total in fixed point, a NULL
// counting as 0. 充值报表: "小计：" per member inside "小计：" per category; 会员报表: per category.
report::GridLayout MemberSheetLayout(MemberSheet sheet);

// The ranking's minimum box: the number its text starts with (db::decimal::LeadingNumber: "12圆" is
// 12, "１２．５" is 12.5, "-3" is -3), 0 for none; nullopt for a number no amount holds.
std::optional<db::Money> RankingMinimum(const QString &text);
// What the ranking answers for a minimum box whose number no amount holds.
inline const QString kVisitsOutOfRange = QStringLiteral("消费次数超出范围！");
inline const QString kAmountOutOfRange = QStringLiteral("消费金额超出范围！");

// Reads the rows of a record report or of the member list (not the ranking).
// The member categories for the ranking's category box: htrfnbr, htname by key.
std::shared_ptr<db::RecordSet> ReadMemberCategories(QString *status);

report::RunResult RunMemberSheet(MemberSheet sheet, const members::MemberReportFilter &filter);
report::RunResult RunMemberRanking(const members::MemberRankingFilter &filter);

// "备注：" line: "会员名称：" name "  手机/电话：" phone [ranking: "消费次数>=：" visits "  消费金额>=："
// amount] "  开始时间：" start "      截止时间：" end.
QString MemberRemark(const members::MemberReportFilter &filter, const QString *visits = nullptr,
                     const QString *amount = nullptr);

// The workbook of the grid as taken: rows from 5, the sheet merging as the grid does, "制单人：" in
// the last two columns three rows below the table, the remark line below it.
report::WorkbookFill MemberSheetWorkbook(MemberSheet sheet, report::ExportTake take, const QString &remark);

} // namespace lumora::insightdesk
