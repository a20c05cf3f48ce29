/*
 * Describes and runs the member sheets without touching a widget. MemberSheetLayout gives each
 * sheet its columns, total settings and subtotal levels, and MemberSheetWorkbook builds on that
 * same layout, so grid and printout agree on width and grouping. Queries go through
 * RunMemberSheet, or through RunMemberRanking for the ranking, and both wrap rows and status with
 * Result. RankingMinimum and ReadMemberCategories prepare the input of the ranking, and
 * MemberRemark puts the filters into words for the workbook.
 */
#include "insightdesk/memberreportsrecords.h"

#include "db/connection.h"
#include "db/status.h"

namespace lumora::insightdesk {

namespace {

const QString kZero = QStringLiteral("0");

// Passes kZero as the text for NULL, so a column made here shows "0" for a missing value unless
// the layout clears it afterwards. The field and caption conversions differ because field names
// are plain ASCII while captions hold Chinese text in UTF-8.
report::ReportColumn Text(const char *field, const char *caption, int twips, bool merge = false) {
    return report::TextColumn(QString::fromLatin1(field), QString::fromUtf8(caption), twips, merge, kZero);
}

// Goes through Text and so inherits its "0" for NULL; only the column kind changes.
report::ReportColumn Date(const char *field, const char *caption, int twips) {
    report::ReportColumn c = Text(field, caption, twips);
    c.kind = report::ColumnKind::Date;
    return c;
}

// Marks the column for totalling, which is what separates it from a plain money column. Use it for
// figures that may be added up: the card balance is made with it, the discount rate is not.
report::ReportColumn Sum(const char *field, const char *caption, int twips) {
    report::ReportColumn c =
        report::MoneyColumn(QString::fromLatin1(field), QString::fromUtf8(caption), twips, kZero);
    c.total = true;
    return c;
}

// Carries the status over whether or not there are rows. A null record set leaves r.rows at its
// initial value, so a failed read still gives a well-formed result.
report::RunResult Result(std::shared_ptr<db::RecordSet> rows, const QString &status) {
    report::RunResult r;
    r.status = status;
    if (rows)
        r.rows = std::move(rows);
    return r;
}

} // namespace

// The enumerator's number is the index, so the order of the table has to follow the order of
// MemberSheet, and a new sheet needs its entry at the matching place. The table is static, which
// keeps the returned reference valid after the call.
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

report::GridLayout MemberSheetLayout(MemberSheet sheet) {
    report::GridLayout l;
    switch (sheet) {
    case MemberSheet::Points:
        l.columns = {Text("htname", "会员类型名称", 3850, true), Text("hgname", "会员名称", 4000),
                     Text("hghkname", "会员卡类型名称", 1800),   Text("jfudnbr", "帐单编号", 2000),
                     Date("jfdate", "积分日期", 1500),           Sum("jfmany", "积分", 1400)};
        l.zeroTotalsWhenEmpty = true;
        break;
    case MemberSheet::TopUps:
        l.columns = {Text("htname", "会员类型名称", 2850),     Text("hgname", "会员名称", 3800),
                     Text("hghkname", "会员卡类型名称", 1800), Sum("czmany", "充值金额", 1100),
                     Text("czdate", "充值日期", 1500),         Text("czdesc", "备注", 3500)};
        // The category level is listed before the member level, so members are subtotalled inside
        // their category. Both levels find their group by field name, so renaming a column's field
        // means renaming it here too.
        l.levels = {{QStringLiteral("htname"), QStringLiteral("小计："), 0, {0}},
                    {QStringLiteral("hgname"), QStringLiteral("小计："), 1, {1}}};
        l.subtotalsWhenEmpty = true;
        break;
    case MemberSheet::Exchanges:
        l.columns = {Text("htname", "会员类型名称", 1780, true),
                     Text("hgname", "会员名称", 3000),
                     Text("hghkname", "会员卡类型名称", 1500),
                     Text("jdjtname", "兑换类型", 2000),
                     Sum("jdmany", "扣减积分数", 1000),
                     Text("jddate", "兑换日期", 2500),
                     Text("jddesc", "备注", 2700)};
        l.zeroTotalsWhenEmpty = true;
        break;
    case MemberSheet::MemberList:
        l.columns = {Text("htname", "会员类型名称", 1850),
                     Text("hgname", "会员名称", 2400, true),
                     Text("hghkname", "会员卡类型名称", 1500),
                     Sum("hgmany", "卡余额", 1000),
                     Sum("hgjifen", "卡积分", 1000),
                     Text("hgzkl", "卡折扣率", 1000),
                     Text("hgjfbz", "卡积分标准", 1100),
                     Text("hggz", "挂帐最大额度", 1200),
                     Text("hgtel", "电话", 1200),
                     Text("hgmobile", "手机", 1500),
                     Text("hglink", "联系人", 800),
                     Text("hgaddress", "地址", 2500),
                     Text("hgbirthday", "生日", 1200),
                     Text("hgemail", "EMAIL", 1500),
                     Text("hgdate", "建立日期", 1000),
                     Text("hgdesc", "备注", 1000)};
        l.levels = {{QStringLiteral("htname"), QStringLiteral("小计："), 0, {0}}};
        l.subtotalsWhenEmpty = true;
        break;
    case MemberSheet::Ranking:
        l.columns = {Text("htname", "会员类型名称", 2600, true),
                     Text("hgname", "会员名称", 3000),
                     Text("hglink", "联系人", 1500),
                     Text("hgtel", "电话", 1500),
                     Text("hgmobile", "手机", 1500),
                     Text("visits", "消费次数", 1000),
                     Text("hghkname", "会员卡类型名称", 1500),
                     Sum("amount", "累计消费金额", 1600)};
        // Blanks replace the "0" for NULL in category, name, contact, phone and mobile, where a
        // zero would read as real data. Visits, card type and amount keep it. The numbers are
        // column positions, so inserting a column before index 5 means revising this list.
        for (int c : {0, 1, 2, 3, 4})
            l.columns[c].nullText.clear();
        break;
    }
    return l;
}

// Three outcomes: text without a leading number gives a default Money, so an empty box is
// accepted; a number Money can hold gives that number; one it cannot hold gives no value, which
// the form reports as out of range.
std::optional<db::Money> RankingMinimum(const QString &text) {
    const QString number = db::decimal::LeadingNumber(text);
    if (number.isEmpty())
        return db::Money();
    return db::Money::Parse(number);
}

// The order of the two selected fields matters, since the form reads the key from position 0 and
// the name from position 1.
std::shared_ptr<db::RecordSet> ReadMemberCategories(QString *status) {
    return db::QueryRows(QStringLiteral("select htrfnbr, htname from kovarin_hytype order by htrfnbr"), {},
                         status);
}

report::RunResult RunMemberSheet(MemberSheet sheet, const members::MemberReportFilter &filter) {
    QString status;
    // The member list has a read function of its own; the three record reports share one and
    // differ only in the enumerator passed.
    if (sheet == MemberSheet::MemberList) {
        auto rows = members::ReadMemberList(filter, &status);
        return Result(std::move(rows), status);
    }
    // Whatever is neither Points nor TopUps ends up as Exchanges. The ranking must therefore not
    // come this way; the form sends it to RunMemberRanking.
    const members::MemberReport report = sheet == MemberSheet::Points   ? members::MemberReport::Points
                                         : sheet == MemberSheet::TopUps ? members::MemberReport::TopUps
                                                                        : members::MemberReport::Exchanges;
    auto rows = members::ReadMemberReport(report, filter, &status);
    return Result(std::move(rows), status);
}

report::RunResult RunMemberRanking(const members::MemberRankingFilter &filter) {
    QString status;
    auto rows = members::ReadMemberRanking(filter, &status);
    return Result(std::move(rows), status);
}

// The two pointers are optional and count only as a pair: with one of them null, neither minimum
// is mentioned. Pointers to empty texts still print both captions, each with nothing after it.
QString MemberRemark(const members::MemberReportFilter &filter, const QString *visits,
                     const QString *amount) {
    QString text =
        QStringLiteral("会员名称：") + filter.name + QStringLiteral("  手机/电话：") + filter.phone;
    if (visits && amount)
        text += QStringLiteral("消费次数>=：") + *visits + QStringLiteral("  消费金额>=：") + *amount;
    return text + QStringLiteral("  开始时间：") + filter.window.startText() +
           QStringLiteral("      截止时间：") + filter.window.endText();
}

// Makes no check for an empty table, so the caller has to test the take first, as the form does
// with take.ok().
report::WorkbookFill MemberSheetWorkbook(MemberSheet sheet, report::ExportTake take, const QString &remark) {
    const report::GridLayout layout = MemberSheetLayout(sheet);
    report::WorkbookFill fill;
    fill.templateBaseName = MemberSheetOf(sheet).workbook;
    fill.outputPrefix = fill.templateBaseName;
    fill.header = std::move(take.header);
    fill.firstDataRow = 5;
    fill.tableWidth = static_cast<int>(layout.columns.size());
    fill.rows = std::move(take.rows);
    fill.groupLevels = report::WorkbookGroupLevels(layout);
    // The signature takes the last two columns, whatever the sheet: 5 and 6 for the six columns of
    // Points, 15 and 16 for the sixteen of MemberList.
    fill.signatureFirstColumn = fill.tableWidth - 1;
    fill.signatureLastColumn = fill.tableWidth;
    fill.signature = report::SignatureText(take.userName);
    fill.filterBlock = true;
    fill.filterCaption = QStringLiteral("备注：");
    fill.filterText = remark;
    return fill;
}

} // namespace lumora::insightdesk
