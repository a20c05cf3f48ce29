// The serving-time statements on a day whose figures are known by hand (test_serving_floor.h), the
// standard-time save and its refusals, and the workbook of both modes read back from the .xlsx.
#include "kitchendesk/servingbook.h"
#include "kitchendesk/servingrecords.h"
#include "report/workbooktemplates.h"
#include "test_serving_floor.h"
#include "workbook_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <zip.h>

using namespace lumora;
using namespace lumora::kitchendesk;
using lumora::testing::kServingDay;
using lumora::testing::ServingFloor;

using Sheet = lumora::testing::WorkbookSheet;

namespace {

// Joins the columns with bars so that one string compares a whole line and an empty cell still
// shows: 米饭 has no standard time, hence the "||" in its text. right(8) keeps only the clock part
// of both times, so the date is not compared here; the detail workbook test checks the full
// timestamps.
QStringList Render(const std::vector<ServingLine> &lines) {
    QStringList out;
    for (const auto &l : lines)
        out << QStringList{l.category,
                           l.item,
                           l.quantity.text(),
                           l.beforeDiscount.text(),
                           l.afterDiscount.text(),
                           l.savedAt.right(8),
                           l.crossedAt.right(8),
                           l.standardText(),
                           l.minutesText()}
                   .join('|');
    return out;
}

// Ends with the average per portion, where the overload above ends with the minutes of the single
// line.
QStringList Render(const std::vector<ServingGroup> &groups) {
    QStringList out;
    for (const auto &g : groups)
        out << QStringList{g.category,
                           g.item,
                           g.quantity.text(),
                           g.beforeDiscount.text(),
                           g.afterDiscount.text(),
                           g.averageText()}
                   .join('|');
    return out;
}

// 600 seconds against a standard of 10 minutes: exactly on the limit, which the Within case below
// expects to be counted.
const QString kLine1 = "热菜|宫保鸡丁|2|76|76|12:00:00|12:10:00|10|10.0";
const QString kLine2 = "热菜|宫保鸡丁|1|38|34.2|12:00:00|12:04:00|10|4.0";
// 901 seconds show as 15.0 minutes, equal to the standard in print, yet the Beyond case expects
// this line. The filter therefore has to compare the exact time and not the rounded text.
const QString kLine3 = "热菜|鱼香肉丝|1|28|28|12:00:00|12:15:01|15|15.0";
// Saved before midnight and crossed after it: 30 + 120 = 150 seconds, 2.5 minutes. A difference
// taken from the clock times alone would come out negative.
const QString kLine4 = "凉菜|拍黄瓜|1|12|12|23:59:30|00:02:00|5|2.5";
// The empty standard keeps this line out of both the Within and the Beyond case; it appears only
// where no standard filter is set.
const QString kLine5 = "主食|米饭|2|4|4|12:00:00|12:10:30||10.5";
// 360 seconds for 3 portions: 6.0 minutes on the line but 2.00 per portion in the summary. The
// line counts as Beyond because its own 6 minutes exceed the 5, although the average does not.
const QString kHistoryLine = "凉菜|拍黄瓜|3|36|36|12:00:00|12:06:00|5|6.0";

class ServingRecordsTest : public ServingFloor {};

TEST_P(ServingRecordsTest, CountsTheLinesOfTheChoices) {
    struct Case {
        const char *what;
        // Changes a query that already holds the whole day, so a case names only what differs from
        // it.
        std::function<void(ServingQuery &)> choose;
        QStringList detail;
        QStringList summary;
    };
    // Each case gives the expected lines and groups for one query, which holds the two statements
    // to the same filter. The 宫保鸡丁 average, for example, comes from its two lines: 600 + 240 = 840
    // seconds over 3 portions, 4.67 minutes.
    const std::vector<Case> cases = {
        {"every line of the day, ordered by category order and saved time; uncrossed, returned, unsaved, "
         "deleted-item lines and a bill opened before the window left out",
         [](ServingQuery &) {},
         {kLine1, kLine2, kLine3, kLine4, kLine5},
         // by the stored name: " 凉菜 " with its blank comes first on both engines
         {"凉菜|拍黄瓜|1|12|12|2.50", "主食|米饭|2|4|4|5.25", "热菜|宫保鸡丁|3|114|110.2|4.67",
          "热菜|鱼香肉丝|1|28|28|15.02"}},
        {"之前: exactly the standard time counts, an item without one never",
         [](ServingQuery &q) { q.standard = StandardFilter::Within; },
         {kLine1, kLine2, kLine4},
         {"凉菜|拍黄瓜|1|12|12|2.50", "热菜|宫保鸡丁|3|114|110.2|4.67"}},
        {"之后: one second over",
         [](ServingQuery &q) { q.standard = StandardFilter::Beyond; },
         {kLine3},
         {"热菜|鱼香肉丝|1|28|28|15.02"}},
        {"a department: the categories whose tickets go there",
         [](ServingQuery &q) { q.departmentKey = "fk000002"; },
         {kLine4, kLine5},
         {"凉菜|拍黄瓜|1|12|12|2.50", "主食|米饭|2|4|4|5.25"}},
        {"chosen categories only",
         [](ServingQuery &q) { q.categoryKeys = {"lb000002"}; },
         {kLine4},
         {"凉菜|拍黄瓜|1|12|12|2.50"}},
        {"the history tables, names and standards from the current catalogue",
         [](ServingQuery &q) { q.history = true; },
         {kHistoryLine},
         {"凉菜|拍黄瓜|3|36|36|2.00"}},
        {"history and 之后",
         [](ServingQuery &q) {
             q.history = true;
             q.standard = StandardFilter::Beyond;
         },
         {kHistoryLine},
         {"凉菜|拍黄瓜|3|36|36|2.00"}},
        {"no category chosen counts nothing", [](ServingQuery &q) { q.categoryKeys.clear(); }, {}, {}},
        {"a window that ends before the bill opened",
         [](ServingQuery &q) { q.window.end = QDateTime(QDate(2026, 12, 31), QTime(10, 59, 59)); },
         {},
         {}},
    };
    for (const Case &c : cases) {
        // Built anew for each case; otherwise a cleared category list or a history flag would
        // carry over into the next one.
        ServingQuery q = day();
        c.choose(q);
        std::vector<ServingLine> lines;
        std::vector<ServingGroup> groups;
        // A failed read ends the test, since the lists would mean nothing, while the comparisons
        // below only record a mismatch and let the remaining cases run.
        ASSERT_EQ(ReadServingLines(q, &lines), "OK") << c.what;
        ASSERT_EQ(ReadServingGroups(q, &groups), "OK") << c.what;
        EXPECT_EQ(Render(lines), c.detail) << c.what;
        EXPECT_EQ(Render(groups), c.summary) << c.what;
    }
}

TEST_P(ServingRecordsTest, TotalsAndTheChoiceLists) {
    std::vector<ServingLine> lines;
    std::vector<ServingGroup> groups;
    ASSERT_EQ(ReadServingLines(day(), &lines), "OK");
    ASSERT_EQ(ReadServingGroups(day(), &groups), "OK");
    // Sums of the five lines: 2+1+1+1+2 portions, 76+38+28+12+4 before discount and
    // 76+34.2+28+12+4 after it.
    EXPECT_EQ(TotalsOf(lines).text(), "数量合计：7  折前金额合计：158  折后金额合计：154.2");
    // Lines and groups come from separate statements, so equal totals show that neither drops or
    // doubles a line the other counts.
    EXPECT_EQ(TotalsOf(groups).text(), TotalsOf(lines).text());

    std::vector<CategoryEntry> categories;
    ASSERT_EQ(ReadMenuCategories(&categories), "OK");
    // Must stop the test on a wrong size, because the next lines index into the list.
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[1].key, "lb000002");
    EXPECT_EQ(categories[1].name, "凉菜") << "trimmed";
    std::vector<DepartmentEntry> departments;
    ASSERT_EQ(ReadKitchenDepartments(&departments), "OK");
    ASSERT_EQ(departments.size(), 2u);
    EXPECT_EQ(departments[0].name, "热菜档");
}

TEST(ServingFigures, MinutesAndAverages) {
    struct Case {
        qint64 seconds;
        const char *quantity;
        const char *minutes, *average;
    };
    // Halves round up: 3 seconds are 0.05 minutes and show as 0.1. The average starts from the
    // seconds, not from the minutes shown: 901 seconds over 0.5 portions give 30.03, where 15.0 /
    // 0.5 would give 30.00. A zero quantity yields an empty text instead of a division, and a
    // negative time keeps its sign.
    const Case cases[] = {
        {630, "1", "10.5", "10.50"}, {630, "2", "10.5", "5.25"},  {840, "3", "14.0", "4.67"},
        {3, "1", "0.1", "0.05"},     {2, "1", "0.0", "0.03"},     {901, "0.5", "15.0", "30.03"},
        {0, "0", "0.0", ""},         {-60, "1", "-1.0", "-1.00"},
    };
    for (const Case &c : cases) {
        ServingLine l;
        l.seconds = c.seconds;
        EXPECT_EQ(l.minutesText(), c.minutes) << c.seconds;
        EXPECT_EQ(AverageMinutesText(c.seconds, *db::Quantity::Parse(c.quantity)), c.average)
            << c.seconds << " / " << c.quantity;
    }
}

TEST(ServingFigures, StandardMinutesInput) {
    struct Case {
        const char *typed;
        const char *minutes; // nullptr: refused
        QString message;
    };
    // Two refusals are told apart: text that is no plain number, which includes blanks and the
    // exponent form 1e3, and a number that is not acceptable as whole minutes, such as -1, 2.5 or
    // the six-digit 123456. Surrounding blanks and full-width digits are accepted and come back as
    // plain digits.
    const Case cases[] = {
        {"12", "12", ""},
        {" 0 ", "0", ""},
        {"１５", "15", ""},
        {"", nullptr, kMinutesNotANumber},
        {"  ", nullptr, kMinutesNotANumber},
        {"abc", nullptr, kMinutesNotANumber},
        {"1e3", nullptr, kMinutesNotANumber},
        {"-1", nullptr, kMinutesNotWhole},
        {"2.5", nullptr, kMinutesNotWhole},
        {"123456", nullptr, kMinutesNotWhole},
    };
    for (const Case &c : cases) {
        const MinutesCheck check = CheckStandardMinutes(QString::fromUtf8(c.typed));
        if (c.minutes) {
            ASSERT_TRUE(check.minutes.has_value()) << c.typed;
            EXPECT_EQ(check.minutes->text(), c.minutes) << c.typed;
            EXPECT_TRUE(check.message.isEmpty());
        } else {
            EXPECT_FALSE(check.minutes.has_value()) << c.typed;
            EXPECT_EQ(check.message, c.message) << c.typed;
        }
    }
}

TEST_P(ServingRecordsTest, SavesTheStandardTimeOfOneItem) {
    const db::Outcome saved = SaveStandardMinutes("sp000004", StandardMinutes::Whole(8));
    EXPECT_TRUE(saved.ok()) << saved.status.toStdString();
    EXPECT_EQ(saved.rows, 1);
    // Compared as a number, so the decimals with which the column is returned do not matter. The
    // next check shows that another item kept its own standard time.
    EXPECT_EQ(scalar("select spsctime from kovarin_sp where sprfnbr = 'sp000004'").toDouble(), 8.0);
    EXPECT_EQ(scalar("select spsctime from kovarin_sp where sprfnbr = 'sp000001'").toDouble(), 10.0);
    // The same value again still finds its row.
    EXPECT_TRUE(SaveStandardMinutes("sp000004", StandardMinutes::Whole(8)).ok());

    // An unknown key must be reported as a refusal with its own status, not pass as a save that
    // touched no row.
    const db::Outcome gone = SaveStandardMinutes("sp000099", StandardMinutes::Whole(3));
    EXPECT_TRUE(gone.refused);
    EXPECT_EQ(gone.status, kItemGone);
    // No item holds the value 3, so a count of zero proves that the refused save wrote nothing.
    EXPECT_EQ(scalar("select count(*) from kovarin_sp where spsctime = 3"), "0");

    QString status;
    const auto items = ReadCategoryItems("lb000001", &status);
    ASSERT_TRUE(items) << status.toStdString();
    ASSERT_EQ(items->recordCount(), 2);
    // Pins the column's position, counted from zero: it has to stay the tenth field of the
    // statement. Lower case makes the check independent of how the field name is capitalised.
    EXPECT_EQ(items->fieldName(9).toLower(), "spsctime");
}

// --- the workbook ---

// The cells (text or number) and merges of a workbook's first sheet.

void WriteTemplates(const lumora::testing::TempStation &station) {
    // The folder has to exist before the template files are written into it.
    QDir().mkpath(station.path("model"));
    for (const QString &base : {kDetailTemplate, kSummaryTemplate}) {
        const report::WorkbookDescription *d = report::FindWorkbookTemplate(base);
        ASSERT_NE(d, nullptr) << base.toStdString();
        ASSERT_EQ(report::WriteTemplate(*d, station.path("model/" + report::TemplateFileName(base))), "OK");
    }
}

TEST_P(ServingRecordsTest, WorkbookOfBothModes) {
    WriteTemplates(station());
    ServingSheet sheet;
    sheet.company = "金湖酒楼";
    sheet.userName = "赵厨师";
    sheet.window = kServingDay;
    // A fixed print time makes the text of A3 predictable.
    sheet.printed = QDateTime(QDate(2027, 1, 1), QTime(9, 30, 0));
    sheet.department = "--全部--";
    sheet.standard = "--全部--";
    sheet.scope = "当前记录";
    // Both lists are read once into the same sheet, which is then printed in each mode; the
    // summary comes first, while detail still has its default.
    ASSERT_EQ(ReadServingLines(day(), &sheet.lines), "OK");
    ASSERT_EQ(ReadServingGroups(day(), &sheet.groups), "OK");

    // Summary: the subtotal and the total of F are minutes per portion over the block, not sums of
    // averages (热菜: 1741 s over 4 portions, not 4.67 + 15.02).
    sheet.kind = "汇总";
    const report::WorkbookOutcome summary = report::FillWorkbook(ServingWorkbook(sheet));
    ASSERT_EQ(summary.status, "OK");
    EXPECT_TRUE(QFileInfo(summary.path).fileName().startsWith("后厨划菜汇总4"));
    EXPECT_TRUE(summary.path.endsWith(".xlsx"));
    EXPECT_EQ(QFileInfo(summary.path).dir().dirName(), "temp");
    const Sheet s(summary.path);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--后厨划菜汇总报表");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-31 05:00:00      截止时间：2027-01-01 04:59:59");
    EXPECT_EQ(s.text("A3"), "打印时间：2027-01-01 09:30:00");
    EXPECT_EQ(s.text("F4"), "平均耗时") << "the template's heads";
    EXPECT_EQ(s.row(5, 'F'), "凉菜|拍黄瓜|1|12|12|2.50");
    EXPECT_EQ(s.row(6, 'F'), "小计：||1|12|12|2.50");
    EXPECT_EQ(s.row(7, 'F'), "主食|米饭|2|4|4|5.25");
    EXPECT_EQ(s.row(8, 'F'), "小计：||2|4|4|5.25");
    EXPECT_EQ(s.row(9, 'F'), "热菜|宫保鸡丁|3|114|110.2|4.67");
    EXPECT_EQ(s.row(10, 'F'), "|鱼香肉丝|1|28|28|15.02");
    EXPECT_EQ(s.row(11, 'F'), "小计：||4|142|138.2|7.25");
    // 150 + 630 + 1741 = 2521 seconds over 7 portions, 6.00 minutes.
    EXPECT_EQ(s.row(12, 'F'), "合计:||7|158|154.2|6.00");
    EXPECT_EQ(s.text("F14"), "制单人：赵厨师");
    EXPECT_EQ(s.text("A15"), "备注：库房：--全部--  标准时间：--全部--  范围：当前记录  类型：汇总  "
                             "开始时间：2026-12-31 05:00:00      截止时间：2027-01-01 04:59:59");
    // Only a category with more than one row is merged, here 热菜 in rows 9 and 10; its name stands
    // in the first row and the second stays blank. The other range is the remark line across the
    // full width.
    EXPECT_EQ(s.merges, (std::set<std::string>{"A9:A10", "A15:F15"}));

    // Detail: the time column of a block sums the minutes shown.
    sheet.detail = true;
    sheet.kind = "明细";
    const report::WorkbookOutcome detail = report::FillWorkbook(ServingWorkbook(sheet));
    ASSERT_EQ(detail.status, "OK");
    EXPECT_TRUE(QFileInfo(detail.path).fileName().startsWith("后厨划菜明细报表4"));
    const Sheet d(detail.path);
    EXPECT_EQ(d.text("A1"), "金湖酒楼--后厨划菜明细报表");
    // 热菜 leads here because the lines follow the category order, whereas the summary rows follow
    // the stored name.
    EXPECT_EQ(d.row(5, 'I'), "热菜|宫保鸡丁|2|76|76|2026-12-31 12:00:00|2026-12-31 12:10:00|10|10.0");
    EXPECT_EQ(d.row(6, 'I'), "|宫保鸡丁|1|38|34.2|2026-12-31 12:00:00|2026-12-31 12:04:00|10|4.0");
    EXPECT_EQ(d.row(7, 'I'), "|鱼香肉丝|1|28|28|2026-12-31 12:00:00|2026-12-31 12:15:01|15|15.0");
    // 10.0 + 4.0 + 15.0 minutes. The two times and the standard have no sum, so their cells stay
    // empty.
    EXPECT_EQ(d.row(8, 'I'), "小计：||4|142|138.2||||29.0");
    EXPECT_EQ(d.row(9, 'I'), "凉菜|拍黄瓜|1|12|12|2026-12-31 23:59:30|2027-01-01 00:02:00|5|2.5");
    EXPECT_EQ(d.row(10, 'I'), "小计：||1|12|12||||2.5");
    EXPECT_EQ(d.row(12, 'I'), "小计：||2|4|4||||10.5");
    EXPECT_EQ(d.row(13, 'I'), "合计:||7|158|154.2||||42.0");
    EXPECT_EQ(d.text("I15"), "制单人：赵厨师");
    EXPECT_EQ(d.merges, (std::set<std::string>{"A5:A7", "A16:I16"}));
    // C, D, E and the time column are numbers; the times and the standard stay the list's texts.
    for (const char *ref : {"C5", "D5", "E5", "I5", "C8", "I8", "I13"})
        EXPECT_TRUE(d.numbers.count(ref)) << ref;
    for (const char *ref : {"B5", "F5", "G5", "H5"})
        EXPECT_FALSE(d.numbers.count(ref)) << ref;
    // The second fill has to choose a new file name, or it would overwrite the summary workbook.
    EXPECT_NE(detail.path, summary.path);
    EXPECT_TRUE(QFileInfo::exists(summary.path)) << "the earlier copy stays";
}

TEST(ServingSheetRows, GroupsRunsOfEqualCategoryNames) {
    // Two categories of the same name next to each other form one group; an empty list still has
    // its total row.
    ServingSheet sheet;
    // The keys differ and only the names agree, so the rows can share a block only if grouping
    // goes by name.
    ServingGroup a{"热菜", "甲", "lb000001", *db::Quantity::Parse("2"), db::Money(), db::Money(), 600};
    ServingGroup b{"热菜", "乙", "lb000007", *db::Quantity::Parse("1"), db::Money(), db::Money(), 60};
    sheet.groups = {a, b};
    const auto rows = ServingSheetRows(sheet);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].join('|'), "热菜|甲|2|0|0|5.00");
    EXPECT_EQ(rows[1].join('|'), "|乙|1|0|0|1.00");
    // (600 + 60) seconds over 3 portions are 3.67 minutes; the mean of the two averages would be
    // 3.00.
    EXPECT_EQ(rows[2].join('|'), "小计：||3|0|0|3.67");
    EXPECT_EQ(rows[3].join('|'), "合计:||3|0|0|3.67");
    sheet.groups.clear();
    const auto empty = ServingSheetRows(sheet);
    ASSERT_EQ(empty.size(), 1u);
    // With no portions the total row shows 0 as its average, unlike AverageMinutesText, which
    // returns an empty text for a zero quantity.
    EXPECT_EQ(empty[0].join('|'), "合计:||0|0|0|0");
}

// The TEST_P cases need an instantiation to run; the plain TEST cases above do not depend on it.
LUMORA_ON_BOTH_ENGINES(ServingRecordsTest);

} // namespace
