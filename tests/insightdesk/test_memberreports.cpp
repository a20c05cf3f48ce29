// insightdesk's member reports on a small house whose answers are known by
// hand: voided and out-of-window records, a NULL amount, a member without a
// category, two member rows that rank as one member. Each report's rows as a
// table of (filters, expected rows); the top-up report driven through its form,
// opening on its query, and its workbook read back.
#include "../memberdesk/member_floor.h"
#include "insightdesk/memberconsumption.h"
#include "insightdesk/memberreports.h"
#include "report/workbooktemplates.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <set>

using namespace lumora;
using namespace lumora::insightdesk;

namespace {

const report::TimeWindow kDay = report::BusinessDayWindow(QDate(2026, 12, 30));
const report::TimeWindow kTwoDays{QDateTime(QDate(2026, 12, 30), QTime(0, 0)), kDay.end};

// The grid below its caption row, the given columns of each row joined by "|".
QStringList Shown(MemberSheet sheet, const report::RunResult &result, const std::vector<int> &columns) {
    report::ReportGridModel model;
    model.fill(MemberSheetLayout(sheet), *result.rows);
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c : columns)
            cells << model.cell(r, c);
        out << cells.join('|');
    }
    return out;
}

class InsightMemberReportsTest : public lumora::testing::MemberFloor {
protected:
    void SetUp() override {
        MemberFloor::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_hytype (htrfnbr, htname, htdesc) values "
             "('ht000003', 'A卡会员', ''), "
             "('ht000004', 'B卡会员', '')");
        // hg04 is hg01 again (same name, phones, contact and address): one member
        // of the ranking.
        const char *members[][9] = {
            {"hg01", "Amy", "ht000003", "金卡", "010-1", "139", "2026-12-30", "100.50", "10"},
            {"hg02", "Bob", "ht000003", "银卡", "020-2", "138", "2026-12-29", "5", "5"},
            {"hg03", "Cat", "ht000004", "金卡", "030-3", "137", "2026-12-31", "20", "0"},
            {"hg04", "Amy", "ht000003", "金卡", "010-1", "139", "2026-12-31", nullptr, "3"},
            {"hg05", "Dan", "ht000099", "金卡", "040-4", "136", "2026-12-30", "1", "1"},
        };
        for (const auto &m : members)
            exec("insert into kovarin_hygl (hgrfnbr, hgname, hghtnbr, hghkname, "
                 "hgtel, hgmobile, hglink, "
                 "hgaddress, hgdate, hgmany, hgjifen) values (?, ?, ?, ?, ?, ?, "
                 "'李', '湖边路1号', ?, ?, ?)",
                 {m[0], m[1], m[2], QString::fromUtf8(m[3]), m[4], m[5], m[6],
                  m[7] ? QVariant(m[7]) : QVariant(), m[8]});
        const char *topUps[][5] = {
            {"cz01", "hg01", "50", "2026-12-30", "正常"},    {"cz02", "hg01", "25.5", "2026-12-31", "正常"},
            {"cz03", "hg01", "99", "2026-12-30", "作废"},    {"cz04", "hg03", "10", "2026-12-31", "正常"},
            {"cz05", "hg02", nullptr, "2026-12-30", "正常"}, {"cz06", "hg02", "7", "2027-01-01", "正常"},
            {"cz07", "hg05", "8", "2026-12-30", "正常"},
        };
        for (const auto &t : topUps)
            exec("insert into kovarin_chuzhi (czrfnbr, czhgnbr, czmany, czdate, "
                 "czflag, czdesc) "
                 "values (?, ?, ?, ?, ?, null)",
                 {t[0], t[1], t[2] ? QVariant(t[2]) : QVariant(), t[3], QString::fromUtf8(t[4])});
        const char *points[][6] = {
            {"jf01", "hg01", "B1", "12", "2026-12-30 06:00:00", "正常"},
            {"jf02", "hg01", "B2", "12", "2026-12-30 09:00:00", "正常"},
            {"jf03", "hg01", "B3", "5", "2026-12-31 04:59:59", "正常"},
            {"jf04", "hg03", "B4", nullptr, "2026-12-30 05:00:00", "正常"},
            {"jf05", "hg01", "B5", "40", "2026-12-30 10:00:00", "作废"},
            {"jf06", "hg02", "B6", "9", "2026-12-30 04:59:59", "正常"},
        };
        for (const auto &p : points)
            exec("insert into kovarin_jifen (jfrfnbr, jfhgnbr, jfudnbr, jfmany, "
                 "jfdate, jfflag) "
                 "values (?, ?, ?, ?, ?, ?)",
                 {p[0], p[1], p[2], p[3] ? QVariant(p[3]) : QVariant(), p[4], QString::fromUtf8(p[5])});
        const char *payments[][6] = {
            {"20261230000001", "B1", "hg01", "100", "2026-12-30 10:00:00", "正常"},
            {"20261230000002", "B1", "hg01", "0", "2026-12-30 10:00:00", "正常"},
            {"20261230000003", "B2", "hg04", "50", "2026-12-30 11:00:00", "正常"},
            {"20261230000004", "B3", "hg02", "200", "2026-12-30 12:00:00", "正常"},
            {"20261230000005", "B4", "hg01", "999", "2026-12-30 12:00:00", "作废"},
            {"20261230000006", "B5", "hg03", "30", "2026-12-30 13:00:00", "正常"},
            {"20261230000007", "B6", "hg02", "5", "2026-12-31 06:00:00", "正常"},
        };
        for (const auto &p : payments)
            exec("insert into kovarin_sybb (syrfnbr, syudnbr, syhuiyuanid, syss, "
                 "sytime, syflag, syfkfs, syfkjine) "
                 "values (?, ?, ?, ?, ?, ?, '现金', ?)",
                 {p[0], p[1], p[2], p[3], p[4], QString::fromUtf8(p[5]), p[3]});
    }
    static members::MemberReportFilter Filter(const report::TimeWindow &window, const QString &name = {},
                                              const QString &phone = {}) {
        members::MemberReportFilter f;
        f.window = window;
        f.name = name;
        f.phone = phone;
        f.asReports = true;
        return f;
    }
};

TEST_P(InsightMemberReportsTest, RecordReportsListTheValidRecordsOfTheWindow) {
    struct Case {
        MemberSheet sheet;
        members::MemberReportFilter filter;
        std::vector<int> columns;
        QStringList rows;
    };
    const Case cases[] = {
        // Ascending points, equal points newest first; the NULL shows "0" and
        // counts as 0.
        {MemberSheet::Points,
         Filter(kDay),
         {1, 3, 5},
         {"Amy|B3|5", "Amy|B2|12", "Amy|B1|12", "Cat|B4|0", "||29"}},
        {MemberSheet::Points, Filter(kDay, "my"), {1, 3, 5}, {"Amy|B3|5", "Amy|B2|12", "Amy|B1|12", "||29"}},
        {MemberSheet::Points, Filter(kDay, {}, "30-"), {1, 3, 5}, {"Cat|B4|0", "||0"}},
        {MemberSheet::Points, Filter(kDay, "Amy "), {1, 3, 5}, {"||0"}}, // the box as typed
        // Member subtotals inside category subtotals; a day-only record counts on
        // either end day.
        {MemberSheet::TopUps,
         Filter(kDay),
         {0, 1, 3},
         {"A卡会员|Amy|25.5", "A卡会员|Amy|50", "A卡会员|小计：|75.5", "A卡会员|Bob|0", "A卡会员|小计：|0",
          "小计：||75.5", "B卡会员|Cat|10", "B卡会员|小计：|10", "小计：||10", "合计：||85.5"}},
        {MemberSheet::TopUps, Filter(kDay, "Zed"), {0, 1, 3}, {"|小计：|", "小计：||", "合计：||"}},
        // Members put on file in the window, a day counting as its midnight, each
        // category once (Cat stands on file on the day of the newer Amy, so newest first
        // alone would split A卡会员).
        {MemberSheet::MemberList,
         Filter(kTwoDays),
         {0, 1, 3, 4, 14},
         {"A卡会员|Amy|0|3|2026-12-31", "A卡会员|Amy|100.5|10|2026-12-30", "小计：||100.5|13|",
          "B卡会员|Cat|20|0|2026-12-31", "小计：||20|0|", "合计：||120.5|13|"}},
        {MemberSheet::MemberList,
         Filter(kDay),
         {0, 1, 3, 4},
         {"A卡会员|Amy|0|3", "小计：||0|3", "B卡会员|Cat|20|0", "小计：||20|0", "合计：||20|3"}},
        {MemberSheet::MemberList, Filter(kDay, "Bob"), {0, 3}, {"小计：|", "合计：|"}},
    };
    for (const Case &c : cases) {
        const report::RunResult result = RunMemberSheet(c.sheet, c.filter);
        ASSERT_TRUE(result.ok()) << result.status.toStdString();
        EXPECT_EQ(Shown(c.sheet, result, c.columns), c.rows)
            << MemberSheetOf(c.sheet).form.toStdString() << " " << c.filter.name.toStdString();
    }
}

// The member list's set holds its amount, points, discount rate, points standard and account limit as
// decimals at their shortest scale, reading as their texts alike on both engines, a NULL as NULL, beside
// the other fields as read.
TEST_P(InsightMemberReportsTest, MemberListHoldsItsNumbersAsShortestDecimals) {
    exec("update kovarin_hygl set hgzkl = 95.5, hgjfbz = 10, hggz = 500 where hgrfnbr = 'hg01'");
    QString status;
    const auto rows = members::ReadMemberList(Filter(kTwoDays), &status);
    ASSERT_EQ(status, db::kOk);
    QStringList seen;
    for (; !rows->eof(); rows->moveNext()) {
        QStringList fields{rows->text("hgrfnbr"), rows->text("hgname"), rows->text("hgdate").left(10)};
        for (const char *number : {"hgmany", "hgjifen", "hgzkl", "hgjfbz", "hggz"}) {
            const QVariant v = rows->value(number);
            const bool decimal = v.metaType() == QMetaType::fromType<db::decimal::BoundDecimal>();
            fields << (v.isNull() ? QStringLiteral("NULL")
                                  : (decimal ? QStringLiteral("decimal") : v.typeName()) +
                                        QStringLiteral(" ") + v.toString());
        }
        fields << rows->text("hgtel");
        seen << fields.join('|');
    }
    EXPECT_EQ(seen, QStringList({"hg04|Amy|2026-12-31|NULL|decimal 3|NULL|NULL|NULL|010-1",
                                 "hg01|Amy|2026-12-30|decimal 100.5|decimal 10|decimal 95.5|decimal 10|"
                                 "decimal 500|010-1",
                                 "hg03|Cat|2026-12-31|decimal 20|decimal 0|NULL|NULL|NULL|030-3"}));
}

TEST_P(InsightMemberReportsTest, RankingCountsDistinctBillsOfOneGroupedMember) {
    struct Case {
        QString category, visits, amount;
        bool byAmount;
        QStringList rows;
    };
    // The total row sums the amounts of the members listed, an empty list leaving it empty; its
    // "合计：" stands in column 0.
    const Case cases[] = {
        {"ht000003", "", "", false, {"Amy|2|150", "Bob|1|200", "||350"}},
        {"ht000003", "", "", true, {"Bob|1|200", "Amy|2|150", "||350"}},
        {"ht000003", "2次", "", false, {"Amy|2|150", "||150"}},
        {"ht000003", "", "200圆", false, {"Bob|1|200", "||200"}},
        {"ht000003", "x3", "", false, {"Amy|2|150", "Bob|1|200", "||350"}},
        {"ht000004", "", "", false, {"Cat|1|30", "||30"}},
        {"", "", "", false, {"Amy|2|150", "Bob|1|200", "Cat|1|30", "||380"}},
        {"ht000003", "3", "", false, {"||"}},
    };
    // Another station's scratch rows stay as they are: the ranking writes no scratch table.
    exec("delete from kovarin_temp3");
    exec("insert into kovarin_temp3 (tename, teshuzhi) values ('Amy', 9)");
    for (const Case &c : cases) {
        members::MemberRankingFilter f;
        f.members = Filter(kDay);
        f.category = c.category;
        f.minVisits = *RankingMinimum(c.visits);
        f.minAmount = *RankingMinimum(c.amount);
        f.byAmount = c.byAmount;
        const report::RunResult result = RunMemberRanking(f);
        ASSERT_TRUE(result.ok()) << result.status.toStdString();
        EXPECT_EQ(Shown(MemberSheet::Ranking, result, {1, 5, 7}), c.rows)
            << c.category.toStdString() << " " << c.visits.toStdString();
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_temp3 where tename = 'Amy' and teshuzhi = 9"), "1");
    EXPECT_EQ(scalar("select count(*) from kovarin_temp3"), "1");
}

// The minimum boxes as typed: full-width digits read as digits, a leading sign counts, a blank box is
// no minimum, and a number no amount can hold is refused before anything runs (the grid keeps the
// rows of the query before).
TEST_P(InsightMemberReportsTest, RankingFormReadsItsMinimumBoxesThroughTheOneParser) {
    ASSERT_EQ(report::WriteRememberedWindow(kDay), "OK");
    std::unique_ptr<QWidget> widget(MakeMemberRankingForm());
    auto *form = qobject_cast<MemberSheetForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    auto *category = form->findChild<QComboBox *>("Combo2");
    ASSERT_NE(category, nullptr);
    category->setCurrentIndex(category->findData("ht000003"));
    ASSERT_EQ(category->currentText(), "A卡会员");
    const QStringList everyone{"Amy|2|150", "Bob|1|200", "合计：||350"};
    struct Case {
        const char *visits, *amount;
        QStringList rows;              // name | visits | amount of each grid row below the captions
        const char *refusal = nullptr; // the message of a refused query
    };
    const Case cases[] = {
        {"", "", everyone},
        {"2次", "", {"Amy|2|150", "合计：||150"}},
        {"２", "", {"Amy|2|150", "合计：||150"}},
        {"１０", "", {"合计：||"}},
        {"", "２００圆", {"Bob|1|200", "合计：||200"}},
        {"", "１５０．５", {"Bob|1|200", "合计：||200"}},
        {"-1", "－５", everyone},
        {"x3", "", everyone},
        {"", "999999999999", {"合计：||"}},
        {"", "", everyone},
        {"99999999999999999999999", "", everyone, "消费次数超出范围！"},
        {"", "99999999999999999999999", everyone, "消费金额超出范围！"},
        {"", "９９９９９９９９９９９９９", everyone, "消费金额超出范围！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("[") + c.visits + "] [" + c.amount + "]");
        messages_.shown.clear();
        form->findChild<QLineEdit *>("Text3")->setText(QString::fromUtf8(c.visits));
        form->findChild<QLineEdit *>("Text4")->setText(QString::fromUtf8(c.amount));
        form->findChild<QPushButton *>("Command2")->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
        EXPECT_EQ(messages_.shown, c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList());
        QStringList rows;
        for (int r = 1; r < form->grid()->rows(); ++r) {
            const report::ReportGrid &g = *form->grid();
            rows << QStringList{g.text(r, 0) == "合计：" ? g.text(r, 0) : g.text(r, 1), g.text(r, 5),
                                g.text(r, 7)}
                        .join('|');
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(form->countLabel()->text(), QString("共 %1 条").arg(c.rows.size()));
    }
}

TEST_P(InsightMemberReportsTest, TopUpFormOpensOnItsQueryAndExportsTheSheetAsTheGridMerges) {
    QDir().mkpath(station().path("model"));
    ASSERT_EQ(report::WriteTemplate(*report::FindWorkbookTemplate("充值报表"),
                                    station().path("model/" + report::TemplateFileName("充值报表"))),
              "OK");
    ASSERT_EQ(report::WriteRememberedWindow(kDay), "OK");
    QStringList opened;
    const report::WorkbookOpener previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });
    std::unique_ptr<QWidget> widget(MakeTopUpReportForm());
    auto *form = qobject_cast<MemberSheetForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "充值报表");
    form->show();
    // The query is posted when the form is first shown: let it start, then wait for it.
    QCoreApplication::processEvents();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(form->grid()->rows(), 11) << "it ran its query on opening";
    EXPECT_EQ(form->countLabel()->text(), "共 10 条");
    // The phone box changed after the query (to a text every member's telephone holds): the print runs
    // it first, and the sheet's rows and remark are that run's.
    form->findChild<QLineEdit *>("Text2")->setText("0-");
    form->findChild<QPushButton *>("Command3")->click();
    EXPECT_TRUE(form->running()) << "the changed box is queried before anything is printed";
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_EQ(form->countLabel()->text(), "共 10 条");
    ASSERT_EQ(opened.size(), 1) << messages_.shown.join("; ").toStdString();
    const lumora::testing::WorkbookSheet s(opened[0]);
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-30 05:00:00      截止时间：2026-12-31 04:59:59");
    EXPECT_EQ(s.text("A5"), "A卡会员");
    EXPECT_EQ(s.text("B7"), "小计：");
    EXPECT_EQ(s.text("D7"), "75.5");
    EXPECT_EQ(s.text("A10"), "小计：");
    EXPECT_EQ(s.text("A14"), "合计：");
    EXPECT_EQ(s.text("D14"), "85.5");
    EXPECT_EQ(s.text("E17"), "制单人：会员员小周");
    EXPECT_EQ(s.text("A18"), "备注：会员名称：  手机/电话：0-  开始时间：2026-12-30 "
                             "05:00:00      截止时间：2026-12-31 04:59:59");
    EXPECT_EQ(s.merges, (std::set<std::string>{"B5:B6", "A5:A9", "A11:A12", "E17:F17", "A18:F18"}));
    report::SetWorkbookOpener(previous);
}

// The consumption record's own rows beside the fixture's payments: a charge to account with its
// signer and one with a NULL amount, a payment at the window's last second, a payment whose bill
// is missing, a member without a category, and two history rows of which only one has its bill in
// the history bills. B1 is paid 60 on account and 45 in cash, the bill's change of 5 on its first
// row; B5's first cash row carries a change of 3: each cash row shows what it brought in.
class InsightMemberConsumptionTest : public InsightMemberReportsTest {
protected:
    void SetUp() override {
        InsightMemberReportsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("delete from kovarin_jsfs");
        exec("insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values "
             "('uj000003', '挂帐', 2), ('uj000001', '现金', 1), ('uj000002', null, 3)");
        for (const char *bill : {"B1", "B2", "B3", "B5", "B7", "B8"})
            exec("insert into kovarin_dingdan (udrfnbr, udthtainum, udflag) values (?, ?, '完成')",
                 {bill, QString("T") + bill[1]});
        exec("insert into kovarin_dingdan1 (udrfnbr, udthtainum, udflag) values ('H1', 'T9', '完成')");
        exec("insert into kovarin_dingdan (udrfnbr, udthtainum, udflag) values ('H2', 'T8', '完成')");
        const char *more[][7] = {
            {"20261230000008", "B7", "hg01", "40", "2026-12-30 14:00:00", "挂帐", "王"},
            {"20261230000009", "B7", "hg04", nullptr, "2026-12-30 14:30:00", "挂帐", nullptr},
            {"20261230000010", "B5", "hg03", "10", "2026-12-31 04:59:59", "现金", nullptr},
            {"20261230000011", "B9", "hg02", "15", "2026-12-30 15:00:00", "现金", nullptr},
            {"20261230000012", "B8", "hg05", "8", "2026-12-30 15:00:00", "现金", nullptr},
        };
        for (const auto &p : more)
            exec("insert into kovarin_sybb (syrfnbr, syudnbr, syhuiyuanid, syfkjine, sytime, syflag, "
                 "syfkfs, sydesc) values (?, ?, ?, ?, ?, '正常', ?, ?)",
                 {p[0], p[1], p[2], p[3] ? QVariant(p[3]) : QVariant(), p[4], QString::fromUtf8(p[5]),
                  p[6] ? QVariant(QString::fromUtf8(p[6])) : QVariant()});
        exec("update kovarin_sybb set syfkfs = '挂帐', syfkjine = 60, syzhl = 5 where syrfnbr = "
             "'20261230000001'");
        exec("update kovarin_sybb set syfkjine = 45 where syrfnbr = '20261230000002'");
        exec("update kovarin_sybb set syzhl = 3 where syrfnbr = '20261230000006'");
        exec("insert into kovarin_sybb1 (syrfnbr, syudnbr, syhuiyuanid, syfkjine, sytime, syflag, "
             "syfkfs) values ('20261230000020', 'H1', 'hg03', 60, '2026-12-30 15:00:00', '正常', '现金'), "
             "('20261230000021', 'H2', 'hg03', 70, '2026-12-30 15:00:00', '正常', '现金')");
    }
    static members::MemberConsumptionFilter Consumption(const QString &name = {}, const QString &phone = {},
                                                        const QStringList &methods = {}, bool all = true,
                                                        bool history = false) {
        members::MemberConsumptionFilter f;
        f.members = Filter(kDay, name, phone);
        f.allMethods = all;
        f.methods = methods;
        f.history = history;
        return f;
    }
    // Category | member | bill | table | amount | method | signer of each grid row.
    static QStringList ShownConsumption(const report::RunResult &result) {
        report::ReportGridModel model;
        model.fill(MemberConsumptionLayout(), *result.rows);
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r) {
            QStringList cells;
            for (int c : {0, 2, 3, 4, 6, 7, 8})
                cells << model.cell(r, c);
            out << cells.join('|');
        }
        return out;
    }
};

TEST_P(InsightMemberConsumptionTest, ListsTheLivePaymentRowsOfMembersByCategoryCardAndMember) {
    struct Case {
        const char *what;
        members::MemberConsumptionFilter filter;
        QStringList rows;
    };
    const Case cases[] = {
        // 金卡 before 银卡 within A卡会员; one member's rows by time, then the next member; a voided
        // row, a row after the window, a row without its bill and a member without a category are
        // left out; the NULL amount shows "0".
        {"every method",
         Consumption(),
         {"A卡会员|Amy|B1|T1|60|挂帐|", "A卡会员|Amy|B1|T1|40|现金|", "A卡会员|Amy|B7|T7|40|挂帐|王",
          "A卡会员|Amy|B2|T2|50|现金|", "A卡会员|Amy|B7|T7|0|挂帐|", "A卡会员|Bob|B3|T3|200|现金|",
          "B卡会员|Cat|B5|T5|27|现金|", "B卡会员|Cat|B5|T5|10|现金|", "合计：||||427||"}},
        {"one method",
         Consumption({}, {}, {"挂帐"}, false),
         {"A卡会员|Amy|B1|T1|60|挂帐|", "A卡会员|Amy|B7|T7|40|挂帐|王", "A卡会员|Amy|B7|T7|0|挂帐|",
          "合计：||||100||"}},
        // The change on B1's account row comes off its cash row, listed without it.
        {"cash alone",
         Consumption({}, {}, {"现金"}, false),
         {"A卡会员|Amy|B1|T1|40|现金|", "A卡会员|Amy|B2|T2|50|现金|", "A卡会员|Bob|B3|T3|200|现金|",
          "B卡会员|Cat|B5|T5|27|现金|", "B卡会员|Cat|B5|T5|10|现金|", "合计：||||327||"}},
        {"no method", Consumption({}, {}, {}, false), {"合计：||||0||"}},
        {"a name and a phone",
         Consumption("m", "139"),
         {"A卡会员|Amy|B1|T1|60|挂帐|", "A卡会员|Amy|B1|T1|40|现金|", "A卡会员|Amy|B7|T7|40|挂帐|王",
          "A卡会员|Amy|B2|T2|50|现金|", "A卡会员|Amy|B7|T7|0|挂帐|", "合计：||||190||"}},
        {"history", Consumption({}, {}, {}, true, true), {"B卡会员|Cat|H1|T9|60|现金|", "合计：||||60||"}},
    };
    for (const Case &c : cases) {
        const report::RunResult result = RunMemberConsumption(c.filter);
        ASSERT_TRUE(result.ok()) << result.status.toStdString();
        EXPECT_EQ(ShownConsumption(result), c.rows) << c.what;
    }
}

TEST_P(InsightMemberConsumptionTest, FormWaitsForItsQueryAndPrintsTheTickedMethodsRows) {
    QDir().mkpath(station().path("model"));
    ASSERT_EQ(report::WriteTemplate(
                  *report::FindWorkbookTemplate(kMemberConsumptionTemplate),
                  station().path("model/" + report::TemplateFileName(kMemberConsumptionTemplate))),
              "OK");
    ASSERT_EQ(report::WriteRememberedWindow(kDay), "OK");
    QStringList opened;
    const report::WorkbookOpener previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });
    std::unique_ptr<QWidget> widget(MakeMemberConsumptionForm());
    auto *form = qobject_cast<MemberConsumptionForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "会员消费记录");
    form->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_FALSE(form->filled()) << "no query on opening";
    report::TickList *methods = form->methods();
    ASSERT_EQ(methods->count(), 3);
    EXPECT_EQ(methods->entryText(0), "现金");
    EXPECT_EQ(methods->entryText(1), "挂帐");
    EXPECT_EQ(methods->entryText(2), "无");
    EXPECT_TRUE(methods->isTicked(0) && methods->isTicked(1) && methods->isTicked(2));

    // A print before any query runs it for the controls as they stand, and prints its rows.
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join("; ").toStdString();
    ASSERT_EQ(form->grid()->rows(), 10);
    EXPECT_EQ(opened.size(), 1);
    methods->tickAll(false);
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_FALSE(form->running());
    EXPECT_EQ(messages_.last(), "请选择付款方式！");

    // A query that finds nothing leaves the total row alone, which does not print.
    methods->setTicked(2, true);
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(form->grid()->rows(), 2);
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_EQ(messages_.last(), "请选择要打印的记录！");
    EXPECT_EQ(opened.size(), 1);

    // Two of the three ticked: the method condition and the remark name them.
    methods->setTicked(2, false);
    methods->setTicked(0, true);
    methods->setTicked(1, true);
    form->findChild<QLineEdit *>("Text2")->setText("0-");
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(form->grid()->rows(), 10);
    EXPECT_EQ(form->countLabel()->text(), "共 9 条");
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(opened.size(), 2) << messages_.shown.join("; ").toStdString();
    EXPECT_TRUE(QFileInfo(opened[1]).fileName().startsWith("会员消费记录表"));
    const lumora::testing::WorkbookSheet s(opened[1]);
    EXPECT_TRUE(s.text("A1").ends_with("--会员消费记录表")) << s.text("A1");
    EXPECT_EQ(s.text("A5"), "A卡会员");
    EXPECT_EQ(s.text("C5"), "Amy");
    EXPECT_EQ(s.text("D10"), "B3");
    EXPECT_EQ(s.text("E10"), "T3");
    EXPECT_EQ(s.text("A11"), "B卡会员");
    EXPECT_EQ(s.text("A13"), "合计：");
    EXPECT_EQ(s.text("G13"), "427");
    EXPECT_EQ(s.text("H16"), "制单人：会员员小周");
    EXPECT_EQ(s.text("A17"),
              "备注： 会员名称：   手机/电话：0-   开始时间：2026-12-30 05:00:00    截止时间：2026-12-31 "
              "04:59:59   付款方式：现金,挂帐");
    // Category, card type and name, each over its own runs: Amy's two members (hg01, hg04) share one
    // name cell, and Bob's 银卡 ends the 金卡 run of A卡会员.
    EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A10", "A11:A12", "B5:B9", "B11:B12", "C5:C9", "C11:C12",
                                               "H16:I16", "A17:I17"}));
    report::SetWorkbookOpener(previous);
}

} // namespace

LUMORA_ON_BOTH_ENGINES(InsightMemberReportsTest);
LUMORA_ON_BOTH_ENGINES(InsightMemberConsumptionTest);
