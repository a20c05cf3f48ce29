// The cash desk's reports on a hand-computed floor, on both engines: the real-time observation, the
// cashier summary and detail and the sales summary, their filters (area groups, cashier, amount
// setting), the report ticket as a queue row, and two stations observing at once.
#include "db/packedlist.h"
#include "db/settings.h"
#include "frontcounter/cashierdetailstatements.h"
#include "frontcounter/cashiersummary.h"
#include "frontcounter/cashiersummarystatements.h"
#include "frontcounter/floorobservation.h"
#include "frontcounter/floorobservationstatements.h"
#include "frontcounter/frontdeskreport.h"
#include "frontcounter/salessummary.h"
#include "frontcounter/salessummarystatements.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMutex>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;

namespace {

// Areas: sy01 in both groups (大厅 sf01, 包间 sf02), sy02 in 包间, sy03 in none; a table th0N in area
// sy0N. The business day of 2008-10-06.
//  b1 th01 完成 4 guests, opened 10:00:59, settled 10:31:00, 100/90, cashier 王收银
//     l1 sp01 plain 60/50, l2 sp01 returned (cost) 30/30, l3 sp02 gift 10/10
//  b2 th02 存单 3 guests, l4 sp01 plain 20.5      b3 th01 进行中 2 guests, no line
//  b4 th03 完成 5 guests (no group), l5 99         b5 th01 取消, b6 th02 进行中 opened before the day
//  b7 th02 完成 1 guest, opened 23:00, settled after the day, l6 sp01 7
//  b8 th02 完成 2 guests, 13:00:00 to 13:45:30, 25/20, cashier 李收银, l7 sp02 plain 25/20
// Payments: p1 b1 现金 100 (due 100, after 90, received 90, change 10) 王收银; p2 b8 银行卡 20 (due 25,
// after 20, received 20, rounding 1) 李收银; p3 b8 外卖券 5 (due 5, after 5, received 5) 李收银;
// p4 b1 现金 作废; p5 b7 现金 7 (its bill settled after the day).
class FrontDeskReports : public lumora::testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        exec("insert into kovarin_syfz (sfrfnbr, sfname, sforder) values ('sf01', '大厅', 1), ('sf02', "
             "'包间', 2)");
        exec("insert into kovarin_sfrelation2 (S2rfnbr, S2sfnbr, S2synbr) values ('s201', 'sf01', 'sy01'), "
             "('s202', 'sf02', 'sy01'), ('s203', 'sf02', 'sy02')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'), "
             "('th02', '2', 'sy02'), ('th03', '3', 'sy03')");
        const char *bills[][10] = {
            {"b1", "th01", "完成", "4", "2008-10-06 10:00:59", "2008-10-06 10:31:00", "100", "90", "王收银"},
            {"b2", "th02", "存单", "3", "2008-10-06 11:00:00", nullptr, "0", "0", ""},
            {"b3", "th01", "进行中", "2", "2008-10-06 12:00:00", nullptr, "0", "0", ""},
            {"b4", "th03", "完成", "5", "2008-10-06 12:00:00", "2008-10-06 12:30:00", "99", "99", "王收银"},
            {"b5", "th01", "取消", "6", "2008-10-06 12:00:00", nullptr, "0", "0", ""},
            {"b6", "th02", "进行中", "7", "2008-10-06 04:59:59", nullptr, "0", "0", ""},
            {"b7", "th02", "完成", "1", "2008-10-06 23:00:00", "2008-10-07 05:10:00", "7", "7", "王收银"},
            {"b8", "th02", "完成", "2", "2008-10-06 13:00:00", "2008-10-06 13:45:30", "25", "20", "李收银"}};
        for (const auto &b : bills)
            exec("insert into kovarin_dingdan (udrfnbr, udtwh, udflag, udnumber, udday, udjztime, udysjine, "
                 "udzhjine, udssy) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {b[0], b[1], b[2], QString(b[3]).toInt(), b[4], b[5] ? QVariant(b[5]) : QVariant(), b[6],
                  b[7], b[8]});
        const char *lines[][7] = {
            {"l1", "b1", "sp01", "60", "50", "", ""},     {"l2", "b1", "sp01", "30", "30", "ut01", ""},
            {"l3", "b1", "sp02", "10", "10", "", "zs01"}, {"l4", "b2", "sp01", "20.5", "20.5", "", ""},
            {"l5", "b4", "sp01", "99", "99", "", ""},     {"l6", "b7", "sp01", "7", "7", "", ""},
            {"l7", "b8", "sp02", "25", "20", "", ""}};
        for (const auto &l : lines)
            exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, dejine, dezhjine, deutnbr, dezsnbr) "
                 "values (?, ?, ?, ?, ?, ?, ?)",
                 {l[0], l[1], l[2], l[3], l[4], *l[5] ? QVariant(l[5]) : QVariant(),
                  *l[6] ? QVariant(l[6]) : QVariant()});
        exec("insert into kovarin_tcyy (utrfnbr, utname, utchengben) values ('ut01', '做错', '有成本')");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values ('sp01', 'us01', '宫保鸡丁'), "
             "('sp02', 'us02', '啤酒')");
        exec("insert into kovarin_splbfz (szrfnbr, szname, szorder) values ('sz01', '热菜', 1), ('sz02', "
             "'酒水', 2), "
             "('sz03', '凉菜', 3)");
        exec("insert into kovarin_ssrelation (ssrfnbr, ssusnbr, sssznbr) values ('ss01', 'us01', 'sz01'), "
             "('ss02', 'us01', 'sz02'), ('ss03', 'us02', 'sz02')");
        exec("insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj01', '银行卡', 2), ('uj02', "
             "'现金', 1)");
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk01', '热菜间', 1), ('fk02', "
             "'吧台', 2)");
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('us01', 'fk01'), ('us02', 'fk02')");
        exec(
            "insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy01', 'fk01'), ('sy03', 'fk02')");
        const char *payments[][12] = {
            {"p1", "b1", "现金", "100", "100", "90", "90", "0", "10", "2008-10-06 10:31:00", "王收银",
             "正常"},
            {"p2", "b8", "银行卡", "20", "25", "20", "20", "1", "0", "2008-10-06 13:45:30", "李收银", "正常"},
            {"p3", "b8", "外卖券", "5", "5", "5", "5", "0", "0", "2008-10-06 13:45:30", "李收银", "正常"},
            {"p4", "b1", "现金", "80", "80", "80", "80", "0", "0", "2008-10-06 10:20:00", "王收银", "作废"},
            {"p5", "b7", "现金", "7", "7", "7", "7", "0", "0", "2008-10-07 04:00:00", "王收银", "正常"}};
        for (const auto &p : payments)
            exec("insert into kovarin_sybb (syrfnbr, syudnbr, syfkfs, syfkjine, syys, syzhjine, syss, syml, "
                 "syzhl, "
                 "sytime, syy, syflag) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11]});
    }

    static FrontDeskFilter Day(const QStringList &groups, const QString &cashier = {}, bool before = false) {
        FrontDeskFilter f;
        f.window = report::BusinessDayWindow(QDate(2008, 10, 6));
        f.groups = groups;
        for (const QString &g : groups)
            f.groupNames << (g == "sf01" ? QStringLiteral("大厅") : QStringLiteral("包间"));
        f.cashier = cashier;
        f.beforeDiscount = before;
        return f;
    }

    // The rows as "name=value" in their order.
    static QStringList Rows(const QVector<FigureRow> &rows) {
        QStringList out;
        for (const FigureRow &r : rows)
            out << r.name + "=" + r.value;
        return out;
    }
    static QStringList Rows(const report::RunResult &result) {
        QStringList out;
        for (const QVariantList &r : result.rows->rows())
            out << r.value(0).toString() + "=" + r.value(1).toString();
        return out;
    }
};

// A banner row as Rows shows it.
QString Banner(const char *title) {
    return SectionBanner(title) + "=0";
}
const QString kSales = Banner("销售商品"), kGifts = Banner("赠送商品"), kMethods = Banner("付款方式"),
              kStars = QString(45, '*') + "=0";

TEST_P(FrontDeskReports, ObservationSplitsPaidAndOpenBillsOfTheTickedGroups) {
    struct Case {
        QStringList groups;
        QStringList rows;
    };
    // An area in both ticked groups counts once; cancelled, unticked and earlier bills count nowhere; a
    // bill settled after the day counts as paid; returned and gift lines add no amount.
    const QVector<Case> cases = {
        {{"sf01", "sf02"},
         {"总销售金额=97.5", "已付金额=77", "未付金额=20.5", "总就餐人数=12", "已结就餐人数=7",
          "未结就餐人数=5", "总就餐台位数=5", "已结台位数=3", "未结台位数=2"}},
        {{"sf01"},
         {"总销售金额=50", "已付金额=50", "未付金额=0", "总就餐人数=6", "已结就餐人数=4", "未结就餐人数=2",
          "总就餐台位数=2", "已结台位数=1", "未结台位数=1"}},
    };
    for (const Case &c : cases) {
        const report::RunResult result = RunObservation(Day(c.groups));
        ASSERT_EQ(result.status, db::kOk);
        EXPECT_EQ(Rows(result), c.rows) << c.groups.join(",").toStdString();
        EXPECT_EQ(result.rows->columns(), (QStringList{"tename", "teshuzhi"}));
    }
    FrontDeskFilter empty = Day({"sf01", "sf02"});
    empty.window = report::BusinessDayWindow(QDate(2008, 10, 9));
    const QStringList zeros = Rows(RunObservation(empty));
    EXPECT_EQ(zeros.size(), 9);
    for (const QString &row : zeros)
        EXPECT_TRUE(row.endsWith("=0")) << row.toStdString();
}

TEST_P(FrontDeskReports, CashierSummaryRowsByGroupMethodAndTotals) {
    struct Case {
        const char *name;
        FrontDeskFilter filter;
        QStringList rows;
    };
    // A category in two groups counts in both; a group without lines has no row; cash is net of the
    // change; a method outside kovarin_jsfs adds to the totals only; voided payments and bills settled
    // after the day count nowhere; the cashier filters the lines by the bill's cashier and the payments
    // by the payment's.
    const QVector<Case> cases = {
        {"every cashier",
         Day({"sf01", "sf02"}),
         {kSales, "热菜=50", "酒水=70", "合计=120", kGifts, "酒水=10", "合计=10", kMethods, "现金=90",
          "银行卡=20", "合计=110", kStars, "应收金额=130", "抹零金额=1", "优惠金额=16", "实收=115"}},
        {"before discount",
         Day({"sf01", "sf02"}, {}, true),
         {kSales, "热菜=60", "酒水=85", "合计=145", kGifts, "酒水=10", "合计=10", kMethods, "现金=90",
          "银行卡=20", "合计=110", kStars, "应收金额=130", "抹零金额=1", "优惠金额=16", "实收=115"}},
        {"one cashier",
         Day({"sf01", "sf02"}, "王收银"),
         {kSales, "热菜=50", "酒水=50", "合计=100", kGifts, "酒水=10", "合计=10", kMethods, "现金=90",
          "合计=90", kStars, "应收金额=100", "抹零金额=0", "优惠金额=10", "实收=90"}},
        {"no bill",
         Day({"sf01"}, "无此人"),
         {kSales, "合计=0", kGifts, "合计=0", kMethods, "合计=0", kStars, "应收金额=0", "抹零金额=0",
          "优惠金额=0", "实收=0"}},
    };
    for (const Case &c : cases) {
        QVector<FigureRow> rows;
        ASSERT_EQ(ReadCashierSummary(c.filter, &rows), db::kOk) << c.name;
        EXPECT_EQ(Rows(rows), c.rows) << c.name;
    }
}

TEST_P(FrontDeskReports, CashierDetailListsThePaymentsTheSummaryCounts) {
    struct Case {
        QString cashier;
        QStringList rows;
    };
    // By bill, a bill's payments in the order they were written.
    const QVector<Case> cases = {{{}, {"b1|现金|100", "b8|银行卡|20", "b8|外卖券|5"}},
                                 {"李收银", {"b8|银行卡|20", "b8|外卖券|5"}}};
    for (const Case &c : cases) {
        const report::RunResult result = RunCashierDetail(Day({"sf01", "sf02"}, c.cashier));
        ASSERT_EQ(result.status, db::kOk);
        ASSERT_EQ(result.rows->fieldCount(), 10);
        QStringList rows;
        for (const QVariantList &r : result.rows->rows())
            rows << r.value(0).toString() + "|" + r.value(1).toString() + "|" +
                        db::Money::FromValueOrZero(r.value(2)).text();
        EXPECT_EQ(rows, c.rows) << c.cashier.toStdString();
    }
}

TEST_P(FrontDeskReports, SalesSummaryFiguresAndSections) {
    QVector<FigureRow> rows;
    ASSERT_EQ(ReadSalesSummary(Day({"sf01", "sf02"}), &rows), db::kOk);
    // 平均时长: 10:00:59 to 10:31:00 passes 31 minute boundaries, 13:00:00 to 13:45:30 passes 45.
    EXPECT_EQ(Rows(rows),
              (QStringList{
                  Banner("汇总项目"), "折前金额=125", "折后金额=110",     "折扣金额=15", "赠送金额=10",
                  "取消金额=30",      "结单总数=2",   "单均消费=55",      "消费人数=6",  "人均消费=18.333333",
                  "翻台次数=1",       "平均时长=38",  Banner("商品类别"), "热菜=50",     "酒水=70",
                  "合计=120",         Banner("区域"), "大厅=50",          "包间=70",     "合计=120",
                  Banner("部门"),     "热菜间=50",    "合计=50"}));
    ASSERT_EQ(ReadSalesSummary(Day({"sf02"}, "无此人"), &rows), db::kOk);
    EXPECT_EQ(rows.size(), 18);
}

TEST(FrontDeskFigures, MinutesAtTableCountMinuteBoundaries) {
    const auto at = [](const char *t) {
        return QDateTime::fromString(t, report::kWindowTimeFormat).toSecsSinceEpoch();
    };
    EXPECT_EQ(MinutesAtTable(at("2008-10-06 10:00:59"), at("2008-10-06 10:01:00")), 1);
    EXPECT_EQ(MinutesAtTable(at("2008-10-06 10:00:00"), at("2008-10-06 10:00:59")), 0);
    EXPECT_EQ(MinutesAtTable(at("2008-10-06 23:59:30"), at("2008-10-07 00:01:00")), 2);
    EXPECT_EQ(QuotientText(db::Money::Whole(3), 2), "1.5");
    EXPECT_EQ(QuotientText(db::Money::Whole(3), 0), "0");
}

TEST(FrontDeskFigures, BillTimeReadsTheFormsTheDriversGive) {
    const QDateTime expected(QDate(2008, 10, 6), QTime(23, 59, 30));
    EXPECT_EQ(BillTime(QVariant(expected)), expected);
    EXPECT_EQ(BillTime(QStringLiteral("2008-10-06 23:59:30")), expected);
    EXPECT_EQ(BillTime(QStringLiteral("2008-10-06 23:59:30.250")), expected);
    for (const char *bad :
         {"2008-13-06 23:59:30", "2008-10-06 24:00:00", "2008-10-06", "", "2008-1o-06 23:59:30"})
        EXPECT_FALSE(BillTime(QString::fromLatin1(bad)).isValid()) << bad;
    EXPECT_FALSE(BillTime(QVariant()).isValid());
}

TEST_P(FrontDeskReports, ObservationTicketCarriesTheShownRunAsAQueueRow) {
    lumora::testing::MessageRecorder messages;
    session::SetCurrentUser({"us000007", "王收银"});
    ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr000009"), db::kOk);
    // Opened at 02:00 on 7 October: the business day of the 6th is still running.
    std::unique_ptr<FrontDeskReport> form(MakeFloorObservation(QDateTime(QDate(2008, 10, 7), QTime(2, 0))));
    EXPECT_EQ(form->window(), report::BusinessDayWindow(QDate(2008, 10, 6)));
    EXPECT_FALSE(form->windowRemembered());
    ASSERT_EQ(form->areas()->count(), 2);
    form->runQuery();
    EXPECT_EQ(messages.last(), "请选择区域！");
    form->runExport();
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");

    form->areas()->setTicked(0, true);
    form->runQuery();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_TRUE(form->filled());
    // Ticks changed after the run: the ticket carries the run's rows under the groups ticked at the click.
    form->areas()->tickAll(true);
    form->runExport();
    ASSERT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "1");
    EXPECT_EQ(
        scalar("select concat(ddtype, '|', ddperson, '|', ddzhangdanid, '|', ddprintname, '|', ddprnbr, '|', "
               "ddstart, '|', ddto) from kovarin_dayinduilie"),
        "时实观测|王收银|全部|本地打印机|pr000009|2008-10-06 05:00:00|2008-10-07 04:59:59");
    QStringList names, values;
    ASSERT_TRUE(db::UnpackReportRows(scalar("select dddesc from kovarin_dayinduilie"), &names, &values));
    EXPECT_EQ(names.first(), "总销售金额");
    EXPECT_EQ(values, (QStringList{"50", "50", "0", "6", "4", "2", "2", "1", "1"}));
    session::ClearCurrentUser();
}

// The dialogs of the figure reports open wide enough to show the value column of a run whole.
TEST_P(FrontDeskReports, TheDialogsShowTheValueColumn) {
    const QDateTime clock(QDate(2008, 10, 7), QTime(2, 0));
    for (FrontDeskReport *form :
         {MakeFloorObservation(clock), MakeCashierSummary(clock), MakeSalesSummary(clock)}) {
        const QString name = form->objectName();
        int right = -1, shown = -1;
        QTimer::singleShot(0, [form, &right, &shown] {
            form->areas()->tickAll(true);
            form->runQuery();
            if (report::WaitForReportWorkers() && form->filled()) {
                QTableView *grid = form->grid();
                right = grid->horizontalHeader()->sectionViewportPosition(1) + grid->columnWidth(1);
                shown = grid->viewport()->width();
            }
            form->QWidget::window()->close();
        });
        RunFrontDeskReport(form, nullptr);
        EXPECT_GT(right, 0) << name.toStdString();
        EXPECT_LE(right, shown) << name.toStdString();
    }
}

TEST_P(FrontDeskReports, TwoStationsObserveAtOnce) {
    // Another program's work rows in the scratch tables are neither read nor touched.
    exec("insert into kovarin_temp3 (tename, teshuzhi) values ('会员甲', 3)");
    exec("insert into kovarin_temp2 (temp2_name, temp2_jine) values ('别的报表', 1)");
    QMutex mutex;
    QVector<QStringList> seen(2);
    QVector<QString> status(2);
    lumora::testing::RunStations(2, [&](int station) {
        const QStringList groups = station == 0 ? QStringList{"sf01"} : QStringList{"sf01", "sf02"};
        for (int round = 0; round < 5; ++round) {
            const report::RunResult result = RunObservation(Day(groups));
            QMutexLocker lock(&mutex);
            status[station] = result.status;
            if (!result.ok())
                return;
            if (round == 0)
                seen[station] = Rows(result);
            else if (seen[station] != Rows(result))
                status[station] = "changed between rounds";
        }
    });
    EXPECT_EQ(status[0], db::kOk);
    EXPECT_EQ(status[1], db::kOk);
    EXPECT_EQ(seen[0].first(), "总销售金额=50");
    EXPECT_EQ(seen[1].first(), "总销售金额=97.5");
    EXPECT_EQ(seen[1][3], "总就餐人数=12");
    QVector<FigureRow> rows;
    ASSERT_EQ(ReadCashierSummary(Day({"sf01"}), &rows), db::kOk);
    ASSERT_EQ(ReadSalesSummary(Day({"sf01"}), &rows), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_temp3 where tename = '会员甲'"), "1");
    EXPECT_EQ(scalar("select count(*) from kovarin_temp3"), "1");
    EXPECT_EQ(scalar("select count(*) from kovarin_temp2"), "1");
}

LUMORA_ON_BOTH_ENGINES(FrontDeskReports);

} // namespace
