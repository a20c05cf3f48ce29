// The member reports on a small floor of four members (one without a category) whose rows are
// known by hand: each report's filters and period, the workbook of its rows read back, and the
// report window offscreen, its print included.
#include "db/settings.h"
#include "member_floor.h"
#include "memberdesk/memberreportbook.h"
#include "memberdesk/memberreportdesign.h"
#include "memberdesk/memberreportform.h"
#include "members/memberreports.h"
#include "report/reportgrid.h"
#include "report/workbooktemplates.h"
#include "test_wait.h"
#include "window_fit.h"
#include "workbook_sheet.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <iterator>

using namespace lumora;
using namespace lumora::memberdesk;
using namespace lumora::members;
using lumora::testing::ExpectOneRow;
using lumora::testing::PlaceOf;
using lumora::testing::SameRow;
using lumora::testing::WorkbookSheet;

namespace {

const MemberReport kEveryReport[] = {MemberReport::Consumption, MemberReport::TopUps, MemberReport::Points,
                                     MemberReport::Exchanges};

// 2026-12-30 05:00:00 to 2026-12-31 04:59:59.
const report::TimeWindow kDay = report::BusinessDayWindow(QDate(2026, 12, 30));

class MemberReportsTest : public lumora::testing::MemberFloor {
protected:
    void SetUp() override {
        MemberFloor::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Names begin with distinct letters so that both engines order them alike.
        const char *members[][6] = {
            {"hg000001", "Amy张", "ht000001", "金卡", "010-1111", "13911112222"},
            {"hg000002", "Bob李", "ht000002", "银卡", nullptr, "13833334444"},
            {"hg000003", "Cat王", "ht000099", "金卡", "010-1111", nullptr}, // no such category
            {"hg000004", "Dan'O", "ht000001", "金卡", nullptr, nullptr},
        };
        for (const auto &m : members)
            exec("insert into kovarin_hygl (hgrfnbr, hgname, hghtnbr, hghknbr, hghkname, hgtel, hgmobile) "
                 "values (?, ?, ?, 'hk000001', ?, ?, ?)",
                 {m[0], QString::fromUtf8(m[1]), m[2], QString::fromUtf8(m[3]),
                  m[4] ? QVariant(m[4]) : QVariant(), m[5] ? QVariant(m[5]) : QVariant()});
        // Amy's first two rows are one bill paid in cash and by card, the bill's change of 2 on the
        // card's row: the cash shows net of it.
        const char *payments[][6] = {
            {"20261230000001", "hg000001", "2026-12-30 05:00:00", "正常", "现金", "10.50"},
            {"20261230000002", "hg000001", "2026-12-31 04:59:59", "正常", "会员卡", "20.00"},
            {"20261230000003", "hg000001", "2026-12-30 12:00:00", "作废", "现金", "99.00"},
            {"20261230000004", "hg000002", "2026-12-30 12:00:00", "正常", "挂帐", "5.25"},
            {"20261230000005", "hg000003", "2026-12-30 12:00:00", "正常", "现金", "7.00"},
            {"20261230000006", "hg000002", "2026-12-31 05:00:00", "正常", "现金", "1.00"},
            {"20261230000007", "hg000004", "2026-12-30 13:00:00", "正常", "现金", "3.00"},
        };
        for (const auto &p : payments)
            exec("insert into kovarin_sybb (syrfnbr, syhuiyuanid, sytime, syflag, syfkfs, syfkjine) "
                 "values (?, ?, ?, ?, ?, ?)",
                 {p[0], p[1], p[2], QString::fromUtf8(p[3]), QString::fromUtf8(p[4]), p[5]});
        exec("update kovarin_sybb set syudnbr = '202612300001' where syrfnbr in ('20261230000001', "
             "'20261230000002')");
        exec("update kovarin_sybb set syzhl = 2 where syrfnbr = '20261230000002'");
        // Moved to the history table: no longer in the report.
        exec("insert into kovarin_sybb1 (syrfnbr, syhuiyuanid, sytime, syflag, syfkfs, syfkjine) "
             "values ('20261230000008', 'hg000001', '2026-12-30 14:00:00', '正常', '现金', 8)");
        const char *topUps[][6] = {
            {"cz00000001", "hg000001", "100", "2026-12-30", "正常", "首充"},
            {"cz00000002", "hg000001", "50.5", "2026-12-31", "正常", ""},
            {"cz00000003", "hg000001", "70", "2026-12-30", "作废", ""},
            {"cz00000004", "hg000002", "30", "2026-12-30", "正常", "还款"},
            {"cz00000005", "hg000002", "30", "2026-12-29", "正常", ""},
            {"cz00000006", "hg000003", "10", "2026-12-30", "正常", ""},
        };
        for (const auto &t : topUps)
            exec("insert into kovarin_chuzhi (czrfnbr, czhgnbr, czmany, czjsr, czdate, czflag, czdesc) "
                 "values (?, ?, ?, '小周', ?, ?, ?)",
                 {t[0], t[1], t[2], t[3], QString::fromUtf8(t[4]), QString::fromUtf8(t[5])});
        const char *points[][6] = {
            {"jf00000001", "hg000001", "12", "2026-12-30 05:00:00", "202612300001", "正常"},
            {"jf00000002", "hg000001", "3", "2026-12-31 04:59:59", "202612300002", "正常"},
            {"jf00000003", "hg000001", "40", "2026-12-30 04:59:59", "202612290009", "正常"},
            {"jf00000004", "hg000002", "8", "2026-12-30 18:00:00", "202612300003", "作废"},
            {"jf00000005", "hg000002", "5", "2026-12-30 18:00:00", "202612300004", "正常"},
        };
        for (const auto &p : points)
            exec("insert into kovarin_jifen (jfrfnbr, jfhycardno, jfhgnbr, jfmany, jfjsr, jfdate, jfudnbr, "
                 "jfdesc, jfflag) values (?, '', ?, ?, '小周', ?, ?, '', ?)",
                 {p[0], p[1], p[2], p[3], p[4], QString::fromUtf8(p[5])});
        const char *exchanges[][6] = {
            {"jd00000001", "hg000001", "200", "2026-12-31", "正常", "杯子"},
            {"jd00000002", "hg000001", "100", "2026-12-30", "正常", ""},
            {"jd00000003", "hg000002", "50", "2026-12-31", "作废", ""},
            {"jd00000004", "hg000002", "60.5", "2026-12-31", "正常", "伞"},
            {"jd00000005", "hg000001", "1", "2027-01-01", "正常", ""},
        };
        for (const auto &e : exchanges)
            exec("insert into kovarin_jfdh (jdrfnbr, jdhgnbr, jdjtnbr, jdjtname, jdmany, jdjsr, jddate, "
                 "jdflag, "
                 "jddesc) values (?, ?, 'jt000001', '换礼品', ?, '小周', ?, ?, ?)",
                 {e[0], e[1], e[2], e[3], QString::fromUtf8(e[4]), QString::fromUtf8(e[5])});
    }

    // The visible cells of every row, "|" between.
    static QStringList Shown(const db::RecordSet &rows) {
        QStringList out;
        for (const QVariantList &row : rows.rows()) {
            QStringList cells;
            for (int c = 0; c + 1 < row.size(); ++c)
                cells << row[c].toString();
            out << cells.join('|');
        }
        return out;
    }

    void writeTemplates() {
        QDir().mkpath(station().path("model"));
        for (const MemberReport r : kEveryReport) {
            const QString base = DesignOf(r).workbook;
            const report::WorkbookDescription *d = report::FindWorkbookTemplate(base);
            ASSERT_NE(d, nullptr) << base.toStdString();
            ASSERT_EQ(report::WriteTemplate(*d, station().path("model/" + report::TemplateFileName(base))),
                      "OK");
        }
    }

    QStringList copies() const { return QDir(station().path("temp")).entryList(QDir::Files); }
};

struct Case {
    MemberReport report;
    const char *name;
    const char *phone;
    bool reversed; // the window's ends swapped
    QStringList rows;
};

// What each report lists: valid rows of members with a category, both ends of the window included;
// date-only rows by their day.
const Case kCases[] = {
    {MemberReport::Consumption,
     "",
     "",
     false,
     {"Amy张|普通会员|金卡|20|2026-12-31 04:59:59", "Amy张|普通会员|金卡|8.5|2026-12-30 05:00:00",
      "Bob李|贵宾|银卡|5.25|2026-12-30 12:00:00", "Dan'O|普通会员|金卡|3|2026-12-30 13:00:00"}},
    {MemberReport::Consumption,
     "张",
     "",
     false,
     {"Amy张|普通会员|金卡|20|2026-12-31 04:59:59", "Amy张|普通会员|金卡|8.5|2026-12-30 05:00:00"}},
    // The phone of a member without a category matches too, but it has no rows.
    {MemberReport::Consumption,
     "",
     "1111",
     false,
     {"Amy张|普通会员|金卡|20|2026-12-31 04:59:59", "Amy张|普通会员|金卡|8.5|2026-12-30 05:00:00"}},
    {MemberReport::Consumption, "", "3333", false, {"Bob李|贵宾|银卡|5.25|2026-12-30 12:00:00"}},
    {MemberReport::Consumption, "b", "1111", false, {}},
    // Blanks look for any number at all: Dan'O has none.
    {MemberReport::Consumption,
     "",
     "  ",
     false,
     {"Amy张|普通会员|金卡|20|2026-12-31 04:59:59", "Amy张|普通会员|金卡|8.5|2026-12-30 05:00:00",
      "Bob李|贵宾|银卡|5.25|2026-12-30 12:00:00"}},
    {MemberReport::Consumption, "'", "", false, {"Dan'O|普通会员|金卡|3|2026-12-30 13:00:00"}},
    {MemberReport::Consumption, " n'O ", "", false, {"Dan'O|普通会员|金卡|3|2026-12-30 13:00:00"}},
    {MemberReport::Consumption, "", "", true, {}},
    {MemberReport::TopUps,
     "",
     "",
     false,
     {"普通会员|Amy张|金卡|50.5|2026-12-31|", "普通会员|Amy张|金卡|100|2026-12-30|首充",
      "贵宾|Bob李|银卡|30|2026-12-30|还款"}},
    {MemberReport::TopUps, "", "3333", false, {"贵宾|Bob李|银卡|30|2026-12-30|还款"}},
    {MemberReport::Points,
     "",
     "",
     false,
     {"普通会员|Amy张|金卡|202612300002|2026-12-31 04:59:59|3",
      "普通会员|Amy张|金卡|202612300001|2026-12-30 05:00:00|12",
      "贵宾|Bob李|银卡|202612300004|2026-12-30 18:00:00|5"}},
    {MemberReport::Exchanges,
     "",
     "",
     false,
     {"普通会员|Amy张|金卡|换礼品|100|2026-12-30|", "普通会员|Amy张|金卡|换礼品|200|2026-12-31|杯子",
      "贵宾|Bob李|银卡|换礼品|60.5|2026-12-31|伞"}},
    {MemberReport::Exchanges, "Amy", "", true, {}},
};

TEST_P(MemberReportsTest, ListsTheValidRowsOfThePeriod) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(DesignOf(c.report).form.toStdString() + " name=[" + c.name + "] phone=[" + c.phone +
                     "]" + (c.reversed ? " reversed" : ""));
        MemberReportFilter f{QString::fromUtf8(c.name), QString::fromUtf8(c.phone), kDay};
        if (c.reversed)
            f.window = {kDay.end, kDay.start};
        QString status;
        const auto rows = ReadMemberReport(c.report, f, &status);
        ASSERT_EQ(status, "OK");
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(Shown(*rows), c.rows);
        EXPECT_EQ(rows->columns(), MemberReportFields(c.report));
    }
}

TEST_P(MemberReportsTest, WorkbookOfBlocksAndTotals) {
    writeTemplates();
    MemberReportSheet sheet;
    sheet.report = MemberReport::TopUps;
    sheet.company = "金湖酒楼";
    sheet.userName = "会员员小周";
    sheet.window = kDay;
    sheet.printed = QDateTime(QDate(2027, 1, 1), QTime(9, 30, 0));
    QString status;
    sheet.rows = ReadMemberReport(MemberReport::TopUps, {"", "", kDay}, &status);
    ASSERT_NE(sheet.rows, nullptr) << status.toStdString();
    const report::WorkbookOutcome topUps = report::FillWorkbook(MemberWorkbook(sheet));
    ASSERT_EQ(topUps.status, "OK");
    EXPECT_TRUE(QFileInfo(topUps.path).fileName().startsWith("充值报表4"));
    EXPECT_EQ(QFileInfo(topUps.path).dir().dirName(), "temp");
    const WorkbookSheet s(topUps.path);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--充值报表");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-30 05:00:00      截止时间：2026-12-31 04:59:59");
    EXPECT_EQ(s.text("A3"), "打印时间：2027-01-01 09:30:00");
    EXPECT_EQ(s.row(4, 'F'), "会员类型名称|会员名称|会员卡类型名称|充值/还款金额|充值/还款日期|备注");
    EXPECT_EQ(s.row(5, 'F'), "普通会员|Amy张|金卡|50.5|2026-12-31|");
    EXPECT_EQ(s.row(6, 'F'), "|||100|2026-12-30|首充");
    EXPECT_EQ(s.row(7, 'F'), "小计：|||150.5||");
    EXPECT_EQ(s.row(8, 'F'), "贵宾|Bob李|银卡|30|2026-12-30|还款");
    EXPECT_EQ(s.row(9, 'F'), "小计：|||30||");
    EXPECT_EQ(s.row(10, 'F'), "合计:|||180.5||");
    EXPECT_EQ(s.text("F12"), "制单人：会员员小周");
    EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A6", "B5:B6", "C5:C6"}));
    for (const char *ref : {"D5", "D6", "D7", "D9", "D10"})
        EXPECT_TRUE(s.numbers.count(ref)) << ref;
    for (const char *ref : {"E5", "B5"})
        EXPECT_FALSE(s.numbers.count(ref)) << ref;
    EXPECT_EQ(sheet.rows->position(), sheet.rows->recordCount()) << "the walk ends after the last row";

    // Points: the day of the crediting, the points summed in the last column; one member, one block.
    sheet.report = MemberReport::Points;
    sheet.rows = ReadMemberReport(MemberReport::Points, {"Amy", "", kDay}, &status);
    ASSERT_NE(sheet.rows, nullptr) << status.toStdString();
    const report::WorkbookOutcome points = report::FillWorkbook(MemberWorkbook(sheet));
    ASSERT_EQ(points.status, "OK");
    const WorkbookSheet p(points.path);
    EXPECT_EQ(p.text("A1"), "金湖酒楼--积分报表");
    EXPECT_EQ(p.row(5, 'F'), "普通会员|Amy张|金卡|202612300002|2026-12-31|3");
    EXPECT_EQ(p.row(6, 'F'), "|||202612300001|2026-12-30|12");
    EXPECT_EQ(p.row(7, 'F'), "小计：|||||15");
    EXPECT_EQ(p.row(8, 'F'), "合计:|||||15");
    EXPECT_FALSE(p.numbers.count("D5")) << "a bill key stays text";
    EXPECT_EQ(p.merges, (std::set<std::string>{"A5:A6", "B5:B6", "C5:C6"}));

    // Consumption: the member alone is once per block; its category and card type on every row.
    sheet.report = MemberReport::Consumption;
    sheet.rows = ReadMemberReport(MemberReport::Consumption, {"", "", kDay}, &status);
    ASSERT_NE(sheet.rows, nullptr) << status.toStdString();
    const report::WorkbookOutcome paid = report::FillWorkbook(MemberWorkbook(sheet));
    ASSERT_EQ(paid.status, "OK");
    const WorkbookSheet c(paid.path);
    EXPECT_EQ(c.row(5, 'E'), "Amy张|普通会员|金卡|20|2026-12-31 04:59:59");
    EXPECT_EQ(c.row(6, 'E'), "|普通会员|金卡|8.5|2026-12-30 05:00:00");
    EXPECT_EQ(c.row(7, 'E'), "小计：|||28.5|");
    EXPECT_EQ(c.row(8, 'E'), "Bob李|贵宾|银卡|5.25|2026-12-30 12:00:00");
    EXPECT_EQ(c.row(9, 'E'), "小计：|||5.25|");
    EXPECT_EQ(c.row(10, 'E'), "Dan'O|普通会员|金卡|3|2026-12-30 13:00:00");
    EXPECT_EQ(c.row(11, 'E'), "小计：|||3|");
    EXPECT_EQ(c.row(12, 'E'), "合计:|||36.75|");
    EXPECT_EQ(c.text("E14"), "制单人：会员员小周");
    EXPECT_EQ(c.merges, (std::set<std::string>{"A5:A6"}));
}

// Every report of the members' core has its design here (a report added there alone fails here): a
// window of its own name, whose grid and sheet columns are fields the report reads, the member key
// among them for the sheet's blocks.
TEST(MemberReportDesigns, EveryReportHasItsDesign) {
    QStringList forms;
    for (const MemberReport r : kEveryReport) {
        SCOPED_TRACE(static_cast<int>(r));
        const MemberReportDesign *d = FindMemberReportDesign(r);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->report, r);
        EXPECT_FALSE(d->form.isEmpty());
        EXPECT_FALSE(forms.contains(d->form)) << d->form.toStdString();
        forms << d->form;
        const QStringList &fields = MemberReportFields(r);
        EXPECT_TRUE(fields.contains("hgrfnbr"));
        for (const ShownField &shown : d->shown)
            EXPECT_TRUE(fields.contains(shown.field)) << shown.field.toStdString();
        EXPECT_EQ(d->sheetFields.size(), d->lastColumn);
        for (const QString &field : d->sheetFields)
            EXPECT_TRUE(fields.contains(field)) << field.toStdString();
        EXPECT_TRUE(d->sheetFields.contains(d->dateField));
        EXPECT_GE(d->amountColumn, 1);
        EXPECT_LE(d->amountColumn, d->lastColumn);
    }
}

TEST(MemberSheetRows, MembersThatAlternateFormABlockPerRun) {
    // Two members of one name ordered by name interleave: each run closes with its own subtotal.
    const QStringList names{"htname", "hgname", "hghkname", "jdjtname",
                            "jdmany", "jddate", "jddesc",   "hgrfnbr"};
    QVector<QVariantList> rows = {
        {"甲", "同名", "金卡", "换", "10", "2026-12-30", "", "hg000001"},
        {"乙", "同名", "银卡", "换", "20", "2026-12-30", "", "hg000002"},
        {"甲", "同名", "金卡", "换", "30", "2026-12-30", "", "hg000001"},
    };
    MemberReportSheet sheet;
    sheet.report = MemberReport::Exchanges;
    sheet.rows = std::make_shared<db::RecordSet>(names, rows);
    QStringList out;
    for (const QStringList &r : MemberSheetRows(sheet))
        out << r.join('|');
    EXPECT_EQ(out, (QStringList{"甲|同名|金卡|换|10|2026-12-30|", "小计：||||10||",
                                "乙|同名|银卡|换|20|2026-12-30|", "小计：||||20||",
                                "甲|同名|金卡|换|30|2026-12-30|", "小计：||||30||", "合计:||||60||"}));
    sheet.rows = std::make_shared<db::RecordSet>(names, QVector<QVariantList>{});
    ASSERT_EQ(MemberSheetRows(sheet).size(), 1u);
}

// Until the form's query, and the print that follows it, have ended.
bool Settle(const MemberReportForm &form) {
    QDeadlineTimer deadline(lumora::testing::kEventWaitMs);
    do {
        if (!report::WaitForReportWorkers(int(deadline.remainingTime())))
            return false;
    } while (form.busy() && !deadline.hasExpired());
    return !form.busy();
}

// The shown cells of a grid's column, below the caption row.
QStringList Column(const report::ReportGrid &grid, int column) {
    QStringList out;
    for (int r = 1; r < grid.rows(); ++r)
        out << grid.text(r, column);
    return out;
}

TEST_P(MemberReportsTest, WindowQueriesRemembersAndPrints) {
    writeTemplates();
    exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('qy000001', '金湖酒楼')");
    ASSERT_EQ(report::WriteRememberedWindow(kDay), "OK");
    QStringList opened;
    const auto previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });

    MemberReportForm form(MemberReport::TopUps, QDateTime(QDate(2027, 1, 1), QTime(9, 0, 0)));
    form.show();
    ASSERT_TRUE(Settle(form));
    EXPECT_EQ(form.objectName(), "充值报表");
    EXPECT_EQ(form.window(), kDay) << "opens on the period last queried";
    EXPECT_EQ(form.countLabel()->text(), "共 3 条");
    EXPECT_EQ(form.grid()->objectName(), "DataGrid1");
    EXPECT_EQ(form.grid()->rows(), 4) << "the caption row and three rows, no total row";
    EXPECT_EQ(form.grid()->text(0, 1), "会员名称");
    EXPECT_EQ(Column(*form.grid(), 1), (QStringList{"Amy张", "Amy张", "Bob李"}));
    EXPECT_TRUE(form.grid()->isColumnHidden(6)) << "the member key";
    EXPECT_EQ(form.grid()->font().family(), "宋体");
    for (const char *label : {"label13", "Label2", "Label11", "Label3"})
        EXPECT_NE(form.findChild<QLabel *>(label), nullptr) << label;

    // Another period: stored by the query, so the next report window opens on it.
    const report::TimeWindow week{QDateTime(QDate(2026, 12, 25), QTime(0, 0, 0)),
                                  QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))};
    form.setWindow(week);
    form.findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(Settle(form));
    EXPECT_EQ(form.countLabel()->text(), "共 4 条");
    EXPECT_EQ(report::ReadRememberedWindow(QDateTime(QDate(2027, 1, 1), QTime(9, 0, 0))), week);
    MemberReportForm other(MemberReport::Exchanges, QDateTime(QDate(2027, 1, 1), QTime(9, 0, 0)));
    EXPECT_EQ(other.window(), week);

    // The print shows what the filter gives now, not what the grid showed.
    form.setWindow(kDay);
    form.findChild<QLineEdit *>("Text1")->setText("Bob");
    form.findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(Settle(form));
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(' ').toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).dir().dirName(), "temp");
    const WorkbookSheet s(opened[0]);
    EXPECT_EQ(s.row(5, 'F'), "贵宾|Bob李|银卡|30|2026-12-30|还款");
    EXPECT_EQ(s.row(7, 'F'), "合计:|||30||");
    EXPECT_EQ(s.text("F9"), "制单人：会员员小周");

    // An empty result under the current filter is refused though the grid showed rows.
    form.findChild<QLineEdit *>("Text1")->setText("nobody");
    form.runExport();
    ASSERT_TRUE(Settle(form));
    EXPECT_EQ(messages_.shown, QStringList{"请选择要打印的记录！"});
    EXPECT_EQ(copies().size(), 1);
    EXPECT_EQ(form.countLabel()->text(), "共 0 条");

    // A re-query that fails stops the print: the old rows are never printed under the new period.
    form.findChild<QLineEdit *>("Text1")->clear();
    form.runQuery();
    ASSERT_TRUE(Settle(form));
    ASSERT_EQ(form.countLabel()->text(), "共 3 条");
    messages_.shown.clear();
    exec(onMysql() ? "rename table kovarin_chuzhi to kovarin_chuzhi_away"
                   : "alter table kovarin_chuzhi rename to kovarin_chuzhi_away");
    form.setWindow(week);
    form.runExport();
    ASSERT_TRUE(Settle(form));
    exec(onMysql() ? "rename table kovarin_chuzhi_away to kovarin_chuzhi"
                   : "alter table kovarin_chuzhi_away rename to kovarin_chuzhi");
    ASSERT_EQ(messages_.shown.size(), 2) << "the failure, then nothing to print";
    EXPECT_NE(messages_.shown[0], "请选择要打印的记录！");
    EXPECT_EQ(messages_.shown[1], "请选择要打印的记录！");
    EXPECT_EQ(messages_.titles.last(), "错误信息");
    EXPECT_EQ(copies().size(), 1) << "no new workbook";
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(form.countLabel()->text(), "共 0 条") << "the failed run leaves its captions alone";
    EXPECT_EQ(form.grid()->dataRowCount(), 0);
    EXPECT_EQ(report::ReadRememberedWindow(QDateTime()), week) << "the period is stored before the read";

    // A period ending before its start is queried like any other: it lists nothing, so nothing is
    // printed, and no print is left waiting for the next query.
    form.setWindow({kDay.end, kDay.start});
    messages_.shown.clear();
    form.runExport();
    ASSERT_TRUE(Settle(form));
    EXPECT_EQ(messages_.shown, QStringList{"请选择要打印的记录！"});
    EXPECT_EQ(form.countLabel()->text(), "共 0 条");
    EXPECT_EQ(form.grid()->dataRowCount(), 0);
    form.setWindow(kDay);
    form.runQuery();
    ASSERT_TRUE(Settle(form));
    EXPECT_EQ(opened.size(), 1) << "a query is not a print";
    report::SetWorkbookOpener(previous);
}

// A period ending before its start is stored by the window that queried it and read back by the next
// one to open: each opens under its captions with "共 0 条" and says nothing; a window whose opening
// query fails says so and still stands under its captions.
TEST_P(MemberReportsTest, EveryWindowOpensUnderItsCaptionsWhateverItsOpeningQueryMeets) {
    const QDateTime clock(QDate(2027, 1, 1), QTime(9, 0, 0));
    const report::TimeWindow backwards{kDay.end, kDay.start};
    ASSERT_EQ(report::WriteRememberedWindow(backwards), "OK");
    for (const bool fails : {false, true}) {
        if (fails)
            exec(onMysql() ? "rename table kovarin_hygl to kovarin_hygl_away"
                           : "alter table kovarin_hygl rename to kovarin_hygl_away");
        for (const MemberReport r : {MemberReport::Consumption, MemberReport::TopUps, MemberReport::Points,
                                     MemberReport::Exchanges}) {
            SCOPED_TRACE(DesignOf(r).form.toStdString() + (fails ? ", its query failing" : ""));
            messages_.shown.clear();
            MemberReportForm form(r, clock);
            form.show();
            ASSERT_TRUE(Settle(form));
            EXPECT_EQ(form.window(), backwards);
            if (fails) {
                ASSERT_EQ(messages_.shown.size(), 1);
                EXPECT_NE(messages_.shown[0], "OK");
            } else {
                EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(' ').toStdString();
            }
            EXPECT_EQ(form.countLabel()->text(), "共 0 条");
            EXPECT_EQ(form.grid()->dataRowCount(), 0);
            const report::GridLayout layout = MemberReportLayout(r);
            ASSERT_EQ(form.grid()->columns(), layout.columns.size());
            for (int c = 0; c < layout.columns.size(); ++c)
                EXPECT_EQ(form.grid()->text(0, c), layout.columns[c].caption);
            EXPECT_TRUE(form.grid()->isColumnHidden(layout.columns.size() - 1)) << "the member key";
        }
        if (fails)
            exec(onMysql() ? "rename table kovarin_hygl_away to kovarin_hygl"
                           : "alter table kovarin_hygl_away rename to kovarin_hygl");
    }
}

// The name box, the number box and the period along the top, each behind its caption; the buttons
// under the end of the period, at its right; the count at the left between them and the grid, which
// fills the rest.
TEST_P(MemberReportsTest, TheWindowStandsAsItsLayoutGivesIt) {
    for (const QSize size : {QSize(1024, 700), QSize(1366, 720)}) {
        SCOPED_TRACE(size.width());
        MemberReportForm form(MemberReport::Consumption, QDateTime(QDate(2027, 1, 1), QTime(9, 0, 0)));
        form.resize(size);
        form.show();
        ASSERT_TRUE(Settle(form));
        form.layout()->activate(); // the busy display has gone since the last layout
        const QRect name = PlaceOf(form, "Text1"), phone = PlaceOf(form, "Text2"),
                    d1 = PlaceOf(form, "DTPicker1"), d2 = PlaceOf(form, "DTPicker2"),
                    d3 = PlaceOf(form, "DTPicker3"), d4 = PlaceOf(form, "DTPicker4");
        const QRect query = PlaceOf(form, "Command2"), print = PlaceOf(form, "Command3"),
                    exit = PlaceOf(form, "Command4");
        const QRect count = PlaceOf(form, "Label1"), grid = PlaceOf(form, "DataGrid1");
        // One top row, left to right, each box behind its caption.
        const QRect top[] = {PlaceOf(form, "label13"),
                             name,
                             PlaceOf(form, "Label2"),
                             phone,
                             PlaceOf(form, "Label11"),
                             d1,
                             d2,
                             PlaceOf(form, "Label3"),
                             d3,
                             d4};
        ExpectOneRow(std::vector<QRect>(std::begin(top), std::end(top)), "the top row", 1);
        // The buttons in a row below the end pickers, the last one ending where they end.
        for (const QRect &b : {query, print, exit}) {
            EXPECT_GT(b.top(), d4.bottom());
            EXPECT_TRUE(SameRow(b, exit));
        }
        EXPECT_LT(query.right(), print.left());
        EXPECT_LT(print.right(), exit.left());
        EXPECT_EQ(exit.right(), d4.right());
        EXPECT_GT(query.left(), d2.right()) << "under the end pickers, not the start";
        // The count at the left under the buttons, the grid under it to the foot of the form.
        EXPECT_GT(count.top(), exit.bottom());
        EXPECT_LE(count.left(), name.left());
        EXPECT_GT(grid.top(), count.bottom());
        EXPECT_LT(grid.left(), name.left());
        EXPECT_GT(grid.bottom(), size.height() - 30);
        EXPECT_GT(grid.width(), size.width() - 40);
#ifdef LUMORA_SCREENSHOT_DIR
        QDir().mkpath(LUMORA_SCREENSHOT_DIR);
        EXPECT_TRUE(form.grab().save(
            QStringLiteral(LUMORA_SCREENSHOT_DIR "/memberdesk-report-%1.png").arg(size.width())));
#endif
    }
}

LUMORA_ON_BOTH_ENGINES(MemberReportsTest);

} // namespace
