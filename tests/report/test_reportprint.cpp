// What a mode prints: the heads and the fill ReportWorkbook gives every report family.
#include "report/reportprint.h"

#include <gtest/gtest.h>

namespace lumora::report {
namespace {

// One row of the table: the print settings and hidden field names go in, and the fields after them
// are what ReportHeads and ReportWorkbook must give back.
struct PrintCase {
    const char *name;
    ReportPrint print;
    QStringList hidden;
    // Expected:
    QString heads, prefix;
    // Columns count from 1. Without a signatureColumn the signature starts one column before the
    // last: width 4 gives 3, and width 2 gives 1.
    int width, signatureFirst, printColumn;
    QString printText;
    bool dateOnly;
};

TEST(ReportPrint, HeadsAndFillFollowThePrint) {
    GridLayout layout;
    // Four columns make the full width 4; hiding "b" and "d" leaves 2.
    layout.columns = {TextColumn("a", "甲", 900), TextColumn("b", "乙", 900), MoneyColumn("c", "丙", 900),
                      MoneyColumn("d", "丁", 900)};
    // The text already holds a bare date, so the DateCaptioned case changes only its caption.
    const QString stamp = QStringLiteral("打印时间：2027-01-01");
    const PrintCase cases[] = {
        {"the template names all", {.templateName = "表"}, {}, "表", "表", 4, 3, 5, stamp, false},
        {"copy, title, signature and print time of its own",
         {.templateName = "表",
          .copyName = "副本",
          .title = "标题",
          .signatureColumn = 2,
          .printTimeColumn = 3},
         {},
         "标题",
         "副本",
         4,
         2,
         3,
         stamp,
         false},
        {"the date alone",
         {.templateName = "表", .stamp = PrintStamp::Date},
         {},
         "表",
         "表",
         4,
         3,
         5,
         stamp,
         true},
        {"the date captioned",
         {.templateName = "表", .stamp = PrintStamp::DateCaptioned},
         {},
         "表",
         "表",
         4,
         3,
         5,
         QStringLiteral("打印日期：2027-01-01"),
         true},
        {"hidden fields narrow the table",
         {.templateName = "表"},
         {"b", "d"},
         "表",
         "表",
         2,
         1,
         5,
         stamp,
         false},
    };
    for (const PrintCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ExportHeads heads = ReportHeads(c.print, 3);
        EXPECT_EQ(heads.report, c.heads);
        EXPECT_EQ(heads.printDateOnly, c.dateOnly);
        // The column count is the 3 passed in, not the layout's four columns.
        EXPECT_EQ(heads.columns, 3);

        // Built afresh for each case because ReportWorkbook receives it by move.
        ExportTake take;
        take.userName = QStringLiteral("张三");
        // The third entry starts in column 5 and stays there unless printTimeColumn moves it, even
        // when hidden fields narrow the table to 2.
        take.header = {
            {1, 1, QStringLiteral("公司--表")}, {2, 1, QStringLiteral("开始时间：")}, {3, 5, stamp}};
        take.rows = TableRows{{"1", "2", "3", "4"}};
        const WorkbookFill fill = ReportWorkbook(c.print, layout, std::move(take), c.hidden);
        // A copyName changes the output prefix only; the template is still looked up as
        // templateName.
        EXPECT_EQ(fill.templateBaseName, QStringLiteral("表"));
        EXPECT_EQ(fill.outputPrefix, c.prefix);
        // A fatal check, since the lines below index up to header[2]; a failure here also ends the
        // remaining cases.
        ASSERT_EQ(fill.header.size(), 3u);
        EXPECT_EQ(fill.header[1].column, 1);
        EXPECT_EQ(fill.header[2].column, c.printColumn);
        EXPECT_EQ(fill.header[2].text, c.printText);
        EXPECT_EQ(fill.firstDataRow, 5);
        EXPECT_EQ(fill.tableWidth, c.width);
        EXPECT_EQ(fill.rows.size(), 1u);
        EXPECT_EQ(fill.signatureFirstColumn, c.signatureFirst);
        EXPECT_EQ(fill.signatureLastColumn, c.width);
        EXPECT_EQ(fill.signature, QStringLiteral("制单人：张三"));
        EXPECT_TRUE(fill.filterBlock);
    }
}

} // namespace
} // namespace lumora::report
