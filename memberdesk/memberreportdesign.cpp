/*
 * Holds the window, grid and workbook layout of the four member reports as plain data. The list is
 * built once, on first use, and lookups by report value hand out pointers or references into it.
 * The report window reads captions and widths from an entry, and the workbook code reads sheet
 * columns, grouping and date style from the same entry.
 */
#include "memberdesk/memberreportdesign.h"

namespace lumora::memberdesk {

namespace {

using members::MemberReport;

// In an entry, sheetFields must hold lastColumn names, because MemberSheetRows() indexes it up to
// lastColumn - 1. The dateField has to be spelled as in sheetFields, or the date is written like
// any other value.
QVector<MemberReportDesign> Registered() {
    QVector<MemberReportDesign> all;

    MemberReportDesign consumption;
    consumption.report = MemberReport::Consumption;
    consumption.form = QStringLiteral("会员消费记录");
    // The grid looks these up by field name, so their order here does not set the order of its
    // columns; MemberReportFields() does.
    consumption.shown = {{QStringLiteral("hgname"), QStringLiteral("会员名称"), 3000},
                         {QStringLiteral("htname"), QStringLiteral("会员类型"), 3000},
                         {QStringLiteral("hghkname"), QStringLiteral("卡类型"), 3200},
                         {QStringLiteral("syfkjine"), QStringLiteral("付款金额"), 2000},
                         {QStringLiteral("sytime"), QStringLiteral("刷卡时间"), 3000}};
    consumption.workbook = QStringLiteral("会员消费记录表");
    // Only the member's name is left blank on the later rows of a block; the category and card
    // type are repeated on each row.
    consumption.groupColumns = 1;
    // Column 4 is sheetFields[3], "syfkjine". The sums follow this position, so moving the field
    // means changing the number as well.
    consumption.amountColumn = 4;
    consumption.lastColumn = 5;
    consumption.sheetFields = {QStringLiteral("hgname"), QStringLiteral("htname"), QStringLiteral("hghkname"),
                               QStringLiteral("syfkjine"), QStringLiteral("sytime")};
    consumption.dateField = QStringLiteral("sytime");
    // Keeps the time of day in the sheet; the other three reports write the day alone.
    consumption.sheetDateOnly = false;
    all << consumption;

    MemberReportDesign topUps;
    topUps.report = MemberReport::TopUps;
    topUps.form = QStringLiteral("充值报表");
    topUps.shown = {{QStringLiteral("htname"), QStringLiteral("会员类型名称"), 2500},
                    {QStringLiteral("hgname"), QStringLiteral("会员名称"), 3800},
                    {QStringLiteral("hghkname"), QStringLiteral("会员卡类型名称"), 1800},
                    {QStringLiteral("czmany"), QStringLiteral("充值/还款金额"), 1100},
                    {QStringLiteral("czdate"), QStringLiteral("充值/还款日期"), 1500},
                    {QStringLiteral("czdesc"), QStringLiteral("备注"), 3500}};
    topUps.workbook = QStringLiteral("充值报表");
    // Category, name and card type are written once per block. The block itself still opens on a
    // change of "hgrfnbr", not of these three fields.
    topUps.groupColumns = 3;
    topUps.amountColumn = 4;
    topUps.lastColumn = 6;
    topUps.sheetFields = {QStringLiteral("htname"), QStringLiteral("hgname"), QStringLiteral("hghkname"),
                          QStringLiteral("czmany"), QStringLiteral("czdate"), QStringLiteral("czdesc")};
    topUps.dateField = QStringLiteral("czdate");
    topUps.sheetDateOnly = true;
    all << topUps;

    MemberReportDesign points;
    points.report = MemberReport::Points;
    points.form = QStringLiteral("积分报表");
    points.shown = {{QStringLiteral("htname"), QStringLiteral("会员类型名称"), 3500},
                    {QStringLiteral("hgname"), QStringLiteral("会员名称"), 4000},
                    {QStringLiteral("hghkname"), QStringLiteral("会员卡类型名称"), 1800},
                    {QStringLiteral("jfudnbr"), QStringLiteral("帐单编号"), 2000},
                    {QStringLiteral("jfdate"), QStringLiteral("积分日期"), 1500},
                    {QStringLiteral("jfmany"), QStringLiteral("积分"), 1400}};
    points.workbook = QStringLiteral("积分报表");
    points.groupColumns = 3;
    // The summed field is also the last column, so the subtotals, the total and the operator's
    // signature below them share column 6.
    points.amountColumn = 6;
    points.lastColumn = 6;
    points.sheetFields = {QStringLiteral("htname"),  QStringLiteral("hgname"), QStringLiteral("hghkname"),
                          QStringLiteral("jfudnbr"), QStringLiteral("jfdate"), QStringLiteral("jfmany")};
    points.dateField = QStringLiteral("jfdate");
    points.sheetDateOnly = true;
    all << points;

    MemberReportDesign exchanges;
    exchanges.report = MemberReport::Exchanges;
    exchanges.form = QStringLiteral("积分兑换报表");
    exchanges.shown = {{QStringLiteral("htname"), QStringLiteral("会员类型名称"), 1500},
                       {QStringLiteral("hgname"), QStringLiteral("会员名称"), 3000},
                       {QStringLiteral("hghkname"), QStringLiteral("会员卡类型名称"), 1500},
                       {QStringLiteral("jdjtname"), QStringLiteral("兑换类型"), 2000},
                       {QStringLiteral("jdmany"), QStringLiteral("扣减积分数"), 1000},
                       {QStringLiteral("jddate"), QStringLiteral("兑换日期"), 2500},
                       {QStringLiteral("jddesc"), QStringLiteral("备注"), 2700}};
    exchanges.workbook = QStringLiteral("积分兑换报表");
    exchanges.groupColumns = 3;
    // Column 5 is "jdmany"; the date and the remark follow it, so the sums stand in the middle of
    // the row.
    exchanges.amountColumn = 5;
    exchanges.lastColumn = 7;
    exchanges.sheetFields = {QStringLiteral("htname"),   QStringLiteral("hgname"), QStringLiteral("hghkname"),
                             QStringLiteral("jdjtname"), QStringLiteral("jdmany"), QStringLiteral("jddate"),
                             QStringLiteral("jddesc")};
    exchanges.dateField = QStringLiteral("jddate");
    exchanges.sheetDateOnly = true;
    all << exchanges;

    // Runs after all entries are appended, since the title is derived from the workbook name:
    // "积分报表" gives "--积分报表", which MemberWorkbook() puts after the company's name. An entry added
    // below this loop would have an empty title.
    for (MemberReportDesign &d : all)
        d.title = QStringLiteral("--") + d.workbook;
    return all;
}

const QVector<MemberReportDesign> &Designs() {
    // Initialised on the first call and constant from then on, so pointers to its elements stay
    // valid while the program runs.
    static const QVector<MemberReportDesign> designs = Registered();
    return designs;
}

} // namespace

// Searches in order and returns the first match, so a second entry for the same report would never
// be reached. The caller does not own the pointer and must expect nullptr for a report without an
// entry.
const MemberReportDesign *FindMemberReportDesign(members::MemberReport report) {
    for (const MemberReportDesign &d : Designs())
        if (d.report == report)
            return &d;
    return nullptr;
}

// Meant for reports known to have an entry: a build with assertions stops on a missing one, and a
// build without them gets a default design with empty texts and a lastColumn of 0. Both results
// are static, so the reference may be kept.
const MemberReportDesign &DesignOf(members::MemberReport report) {
    static const MemberReportDesign none;
    const MemberReportDesign *design = FindMemberReportDesign(report);
    Q_ASSERT(design);
    return design ? *design : none;
}

} // namespace lumora::memberdesk
