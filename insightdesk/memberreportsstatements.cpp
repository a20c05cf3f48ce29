/*
 * Holds the widget-free core of the member sheets, with the MemberSheet value as the key to nearly
 * everything. From it come the titles, the column layout, the read function to call and the shape
 * of the workbook. A run passes from the form's filter through RunMemberSheet or RunMemberRanking
 * to the members core and returns as one RunResult. An export takes the opposite direction, from
 * rows already in the grid to a WorkbookFill, with MemberRemark supplying the line that records
 * the filters.
 */
#include "insightdesk/memberreportsstatements.h"

#include "db/connection.h"
#include "db/status.h"

namespace lumora::insightdesk {

namespace {

// Shared text for NULL cells; the layouts attach it column by column with nullAs, so a new column
// needs the call as well.
const QString kZero = QStringLiteral("0");

// Gives both run functions one way to report: the status is copied in every case, the rows are
// attached only when a record set came back.
report::RunResult Result(std::shared_ptr<db::RecordSet> rows, const QString &status) {
    report::RunResult r;
    r.status = status;
    if (rows)
        r.rows = std::move(rows);
    return r;
}

} // namespace

// Each entry holds the form title first and the workbook name second. The lookup is a bare array
// index without a range check, so every MemberSheet value needs an entry, in enumerator order.
const MemberSheetShape &MemberSheetOf(MemberSheet sheet) {
    static const MemberSheetShape shapes[] = {
        {QStringLiteral("积分报表"), QStringLiteral("积分报表")},
        {QStringLiteral("充值报表"), QStringLiteral("充值报表")},
        {QStringLiteral("积分兑换报表"), QStringLiteral("积分兑换报表")},
        {QStringLiteral("会员报表"), QStringLiteral("会员报表")},
        {QStringLiteral("会员排行报表"), QStringLiteral("会员排行报表")},
    };
    return shapes[static_cast<int>(sheet)];
}

// Builds a fresh layout at each call, so a caller may alter its copy. Field names must match the
// columns of the query's result; the numbers after the captions are widths in twips. An enumerator
// without a case here would get a layout with no columns.
report::GridLayout MemberSheetLayout(MemberSheet sheet) {
    report::GridLayout l;
    switch (sheet) {
    case MemberSheet::Points:
        // Only the category is merged in this sheet, so a run of records of one category shows it
        // once while member names repeat on each row.
        l.columns = {report::TextColumn("htname", "会员类型名称", 3850).merged().nullAs(kZero),
                     report::TextColumn("hgname", "会员名称", 4000).nullAs(kZero),
                     report::TextColumn("hghkname", "会员卡类型名称", 1800).nullAs(kZero),
                     report::TextColumn("jfudnbr", "帐单编号", 2000).nullAs(kZero),
                     report::DateColumn("jfdate", "积分日期", 1500).nullAs(kZero),
                     report::MoneyColumn("jfmany", "积分", 1400).nullAs(kZero)};
        l.zeroTotalsWhenEmpty = true;
        break;
    case MemberSheet::TopUps:
        l.columns = {report::TextColumn("htname", "会员类型名称", 2850).nullAs(kZero),
                     report::TextColumn("hgname", "会员名称", 3800).nullAs(kZero),
                     report::TextColumn("hghkname", "会员卡类型名称", 1800).nullAs(kZero),
                     report::MoneyColumn("czmany", "充值金额", 1100).nullAs(kZero),
                     report::TextColumn("czdate", "充值日期", 1500).nullAs(kZero),
                     report::TextColumn("czdesc", "备注", 3500).nullAs(kZero)};
        // Two nested groups: the category, then the member within it. The levels name their
        // fields, while the numbers after the caption are column positions counted from 0, so
        // moving either column means changing both.
        l.levels = {{QStringLiteral("htname"), QStringLiteral("小计："), 0, {0}},
                    {QStringLiteral("hgname"), QStringLiteral("小计："), 1, {1}}};
        l.subtotalsWhenEmpty = true;
        break;
    case MemberSheet::Exchanges:
        l.columns = {report::TextColumn("htname", "会员类型名称", 1780).merged().nullAs(kZero),
                     report::TextColumn("hgname", "会员名称", 3000).nullAs(kZero),
                     report::TextColumn("hghkname", "会员卡类型名称", 1500).nullAs(kZero),
                     report::TextColumn("jdjtname", "兑换类型", 2000).nullAs(kZero),
                     report::MoneyColumn("jdmany", "扣减积分数", 1000).nullAs(kZero),
                     report::TextColumn("jddate", "兑换日期", 2500).nullAs(kZero),
                     report::TextColumn("jddesc", "备注", 2700).nullAs(kZero)};
        l.zeroTotalsWhenEmpty = true;
        break;
    case MemberSheet::MemberList:
        l.columns = {report::TextColumn("htname", "会员类型名称", 1850).nullAs(kZero),
                     report::TextColumn("hgname", "会员名称", 2400).merged().nullAs(kZero),
                     report::TextColumn("hghkname", "会员卡类型名称", 1500).nullAs(kZero),
                     report::MoneyColumn("hgmany", "卡余额", 1000).nullAs(kZero),
                     report::MoneyColumn("hgjifen", "卡积分", 1000).nullAs(kZero),
                     report::TextColumn("hgzkl", "卡折扣率", 1000).nullAs(kZero),
                     report::TextColumn("hgjfbz", "卡积分标准", 1100).nullAs(kZero),
                     report::TextColumn("hggz", "挂帐最大额度", 1200).nullAs(kZero),
                     report::TextColumn("hgtel", "电话", 1200).nullAs(kZero),
                     report::TextColumn("hgmobile", "手机", 1500).nullAs(kZero),
                     report::TextColumn("hglink", "联系人", 800).nullAs(kZero),
                     report::TextColumn("hgaddress", "地址", 2500).nullAs(kZero),
                     report::TextColumn("hgbirthday", "生日", 1200).nullAs(kZero),
                     report::TextColumn("hgemail", "EMAIL", 1500).nullAs(kZero),
                     report::TextColumn("hgdate", "建立日期", 1000).nullAs(kZero),
                     report::TextColumn("hgdesc", "备注", 1000).nullAs(kZero)};
        // Unlike the top-up sheet, this one groups by category alone; a level per member would add
        // nothing where the rows are the members themselves.
        l.levels = {{QStringLiteral("htname"), QStringLiteral("小计："), 0, {0}}};
        l.subtotalsWhenEmpty = true;
        break;
    case MemberSheet::Ranking:
        l.columns = {report::TextColumn("htname", "会员类型名称", 2600).merged().nullAs(kZero),
                     report::TextColumn("hgname", "会员名称", 3000).nullAs(kZero),
                     report::TextColumn("hglink", "联系人", 1500).nullAs(kZero),
                     report::TextColumn("hgtel", "电话", 1500).nullAs(kZero),
                     report::TextColumn("hgmobile", "手机", 1500).nullAs(kZero),
                     report::TextColumn("visits", "消费次数", 1000).nullAs(kZero),
                     report::TextColumn("hghkname", "会员卡类型名称", 1500).nullAs(kZero),
                     report::MoneyColumn("amount", "累计消费金额", 1600).nullAs(kZero)};
        // Runs after the columns are set, because it overrides the "0" just given to the first
        // five. A member without a phone number thus shows an empty cell, while a missing visit
        // count at index 5 still shows "0".
        for (int c : {0, 1, 2, 3, 4})
            l.columns[c].nullText.clear();
        break;
    }
    return l;
}

// Separates "nothing entered" from "cannot be held". The text "abc" has no leading number and
// yields a default Money, so the query goes ahead; a number too large for Money yields an empty
// optional, and the form then refuses the query.
std::optional<db::Money> RankingMinimum(const QString &text) {
    const QString number = db::decimal::LeadingNumber(text);
    if (number.isEmpty())
        return db::Money();
    return db::Money::Parse(number);
}

// Sorting by key fixes the order in which the form's combo lists the categories. The rows are
// returned as read, with the outcome in status, which the caller has to check before using the
// pointer.
std::shared_ptr<db::RecordSet> ReadMemberCategories(QString *status) {
    return db::QueryRows(QStringLiteral("select htrfnbr, htname from kovarin_hytype order by htrfnbr"), {},
                         status);
}

report::RunResult RunMemberSheet(MemberSheet sheet, const members::MemberReportFilter &filter) {
    QString status;
    if (sheet == MemberSheet::MemberList) {
        auto rows = members::ReadMemberList(filter, &status);
        return Result(std::move(rows), status);
    }
    // Exchanges is the fallback of this chain, not a tested case. A further record sheet needs its
    // own branch, or it would silently show the exchange records.
    const members::MemberReport report = sheet == MemberSheet::Points   ? members::MemberReport::Points
                                         : sheet == MemberSheet::TopUps ? members::MemberReport::TopUps
                                                                        : members::MemberReport::Exchanges;
    auto rows = members::ReadMemberReport(report, filter, &status);
    return Result(std::move(rows), status);
}

// Kept apart from RunMemberSheet because the ranking needs a wider filter: the common member
// filter plus category, history choice, minimums and sort choice.
report::RunResult RunMemberRanking(const members::MemberRankingFilter &filter) {
    QString status;
    auto rows = members::ReadMemberRanking(filter, &status);
    return Result(std::move(rows), status);
}

// The minimums are passed as the texts typed, not as parsed numbers, so the remark repeats what
// the user entered.
QString MemberRemark(const members::MemberReportFilter &filter, const QString *visits,
                     const QString *amount) {
    QString text =
        QStringLiteral("会员名称：") + filter.name + QStringLiteral("  手机/电话：") + filter.phone;
    // The pair follows the phone directly. Phone 138, visits 3 and amount 100 give "138消费次数>=：3
    // 消费金额>=：100", after which the start time is added.
    if (visits && amount)
        text += QStringLiteral("消费次数>=：") + *visits + QStringLiteral("  消费金额>=：") + *amount;
    return text + QStringLiteral("  开始时间：") + filter.window.startText() +
           QStringLiteral("      截止时间：") + filter.window.endText();
}

// Takes ownership of the take and moves header and rows out of it; only userName is read
// afterwards. The caller hands over a take it has already found usable, since nothing is tested
// here.
report::WorkbookFill MemberSheetWorkbook(MemberSheet sheet, report::ExportTake take, const QString &remark) {
    const report::GridLayout layout = MemberSheetLayout(sheet);
    report::WorkbookFill fill;
    fill.templateBaseName = MemberSheetOf(sheet).workbook;
    fill.outputPrefix = fill.templateBaseName;
    fill.header = std::move(take.header);
    fill.firstDataRow = 5;
    // The width is counted from the layout and not from the rows, so it holds for a table of any
    // length and follows a change of columns by itself.
    fill.tableWidth = static_cast<int>(layout.columns.size());
    fill.rows = std::move(take.rows);
    // The group levels are derived from the layout too, which keeps the workbook's grouping the
    // same as the grid's without a second list to maintain.
    fill.groupLevels = report::WorkbookGroupLevels(layout);
    fill.signatureFirstColumn = fill.tableWidth - 1;
    fill.signatureLastColumn = fill.tableWidth;
    fill.signature = report::SignatureText(take.userName);
    fill.filterBlock = true;
    fill.filterCaption = QStringLiteral("备注：");
    fill.filterText = remark;
    return fill;
}

} // namespace lumora::insightdesk
