// The bill query driven offscreen on both engines: the first query at opening, the filters (state,
// window ends, area group and table, blank and untrimmed boxes), the lines of the current bill
// (returned lines left out), the reprint request and the restore's refusal and hand-over.
#include "db/settings.h"
#include "frontcounter/billquery.h"
#include "report/reportgrid.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;

namespace {

// th01 in sy01 (group sf01 大厅), th02 in sy02 (group sf02 包间). Closed bills of the business day of
// 2008-10-06: b1 on th01 settled at the window's start, b2 on th02 at its end (waiter " 12"), b3 on th01
// at noon; b4 settled a second after the window; b5 open, b6 cancelled. b1 has a plain line, a gift
// line and a returned line. Keys and checkout times run in different orders.
class BillQuery : public lumora::testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        session::SetCurrentUser({"us000007", "王收银"});
        exec("insert into kovarin_syfz (sfrfnbr, sfname, sforder) values ('sf01', '大厅', 1), ('sf02', "
             "'包间', 2)");
        exec("insert into kovarin_sfrelation2 (S2rfnbr, S2sfnbr, S2synbr) values ('s201', 'sf01', 'sy01'), "
             "('s202', 'sf02', 'sy02')");
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy01', '一楼'), ('sy02', '二楼')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'), "
             "('th02', '2', 'sy02')");
        const char *bills[][5] = {{"b1", "th01", "完成", "2008-10-06 05:00:00", "张三"},
                                  {"b2", "th02", "完成", "2008-10-07 04:59:59", " 12"},
                                  {"b3", "th01", "完成", "2008-10-06 12:00:00", "112"},
                                  {"b4", "th01", "完成", "2008-10-07 05:00:00", "张三"},
                                  {"b5", "th01", "进行中", "2008-10-06 12:00:00", "张三"},
                                  {"b6", "th02", "取消", "2008-10-06 12:00:00", "张三"}};
        for (const auto &b : bills)
            exec("insert into kovarin_dingdan (udrfnbr, udtwh, udflag, udjztime, udwaiter) values (?, ?, ?, "
                 "?, ?)",
                 {b[0], b[1], b[2], b[3], b[4]});
        exec("insert into kovarin_detail (derfnbr, deudnbr, despname, deutnbr, dezsnbr) values "
             "('b1001', 'b1', '鱼', null, null), ('b1002', 'b1', '酒', null, 'zs01'), ('b1003', 'b1', '虾', "
             "'ut01', null)");
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    // The bills as listed: by key on both engines, not in the order of their checkout times.
    static QStringList Bills(const BillQueryForm &form) {
        QStringList keys;
        for (int row = 1; row < form.grid()->rows(); ++row)
            keys << form.grid()->text(row, 0);
        return keys;
    }
    std::unique_ptr<BillQueryForm> open() {
        auto form = std::make_unique<BillQueryForm>(QDateTime(QDate(2008, 10, 6), QTime(14, 0)));
        form->show();
        QCoreApplication::processEvents(); // the first query starts once the form is shown
        report::WaitForReportWorkers();
        return form;
    }
};

TEST_P(BillQuery, OpeningListsTheDaysClosedBillsAndTheFirstBillsLines) {
    const auto form = open();
    EXPECT_EQ(Bills(*form), (QStringList{"b1", "b2", "b3"}));
    EXPECT_EQ(form->countLabel()->text(), "帐单列表 共 3 条");
    // The list stands on its first bill, b1, whose lines follow by key.
    report::WaitForReportWorkers();
    ASSERT_NE(form->detailGrid(), nullptr);
    QStringList lines;
    for (int row = 1; row < form->detailGrid()->rows(); ++row)
        lines << form->detailGrid()->text(row, 2);
    EXPECT_EQ(lines, (QStringList{"鱼", "酒"}));
    EXPECT_EQ(form->linesLabel()->text(), "帐单明细 共 2 条");
}

TEST_P(BillQuery, FiltersNarrowTheList) {
    struct Case {
        const char *name;
        int group;     // index in Combo3
        QString table; // table number, empty: --全部--
        QString waiter;
        QStringList bills;
    };
    const QVector<Case> cases = {{"group", 1, {}, {}, {"b1", "b3"}},
                                 {"table", 2, "2", {}, {"b2"}},
                                 {"blank box", 0, {}, "   ", {"b1", "b2", "b3"}},
                                 {"untrimmed box", 0, {}, " 12", {"b2"}},
                                 {"contained", 0, {}, "12", {"b2", "b3"}}};
    const auto form = open();
    for (const Case &c : cases) {
        form->groups()->setCurrentIndex(c.group);
        form->tables()->setCurrentIndex(c.table.isEmpty() ? 0 : form->tables()->findText(c.table));
        form->findChild<QLineEdit *>("Text2")->setText(c.waiter);
        form->runQuery();
        report::WaitForReportWorkers();
        EXPECT_EQ(Bills(*form), c.bills) << c.name;
    }
}

TEST_P(BillQuery, ReprintQueuesARequestOnlyWithACashPrinter) {
    lumora::testing::MessageRecorder messages;
    const auto form = open();
    form->grid()->setCurrentIndex(form->grid()->model()->index(0, 0));
    QString bill, table;
    ASSERT_TRUE(form->currentBill(&bill, &table));
    form->runExport();
    EXPECT_EQ(messages.last(), kNoCashierPrinter);
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "收银", "pr000003"), db::kOk);
    form->runExport();
    EXPECT_EQ(messages.last(), kReprintSent);
    const QString area = table == "th01" ? "sy01|一楼" : "sy02|二楼";
    EXPECT_EQ(
        scalar(
            "select concat(ddtype, '|', ddperson, '|', ddzhangdanid, '|', ddprnbr, '|', ddxnbr, '|', ddto) "
            "from kovarin_dayinduilie"),
        "重印单|王收银|" + bill + "|pr000003|" + area);
}

TEST_P(BillQuery, RestoreNeedsTheRightAndHandsTheBillOver) {
    lumora::testing::MessageRecorder messages;
    const auto form = open();
    QStringList handed;
    form->setRestoreCall([&](const QString &b, const QString &t, QWidget *) { handed << b + "|" + t; });
    form->grid()->setCurrentIndex(form->grid()->model()->index(0, 0));
    form->restore();
    EXPECT_EQ(messages.last(), "您没有恢复帐单的权限！");
    EXPECT_TRUE(handed.isEmpty());
    exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000007', 'rt000057')");
    QString bill, table;
    ASSERT_TRUE(form->currentBill(&bill, &table));
    form->restore();
    EXPECT_EQ(handed, QStringList{bill + "|" + table});
}

// The figures of both lists show as the shortest texts of their values, whole numbers without places,
// NULL as nothing, alike on both engines.
TEST_P(BillQuery, FiguresShowAsTheirValues) {
    exec("update kovarin_dingdan set udysjine = 1500, udzhjine = 1234.5, udssjine = 1234.56, udml = -0.06 "
         "where udrfnbr = 'b1'");
    exec("update kovarin_dingdan set udysjine = 10000000, udzhjine = 0.1, udssjine = 0 where udrfnbr = 'b2'");
    exec("update kovarin_detail set deprice = 12.5, dejiajia = 0.5, demany = 0.333, dejine = 4.33, "
         "dezhjine = 3.9, dezkl = 90 where derfnbr = 'b1001'");
    exec("update kovarin_detail set deprice = 1500, demany = 2, dejine = 3000, dezhjine = 0, dezkl = 100 "
         "where derfnbr = 'b1002'");
    const auto form = open();
    const auto cells = [](const report::ReportGrid &grid, int row, int from, int to) {
        QStringList texts;
        for (int c = from; c <= to; ++c)
            texts << grid.text(row, c);
        return texts.join('|');
    };
    // 折前金额, 折后金额, 实收金额, 抹零 of b1, b2 and b3 (no figures).
    EXPECT_EQ(cells(*form->grid(), 1, 7, 10), "1500|1234.5|1234.56|-0.06");
    EXPECT_EQ(cells(*form->grid(), 2, 7, 10), "10000000|0.1|0|");
    EXPECT_EQ(cells(*form->grid(), 3, 7, 10), "|||");
    // 单价, 加价, 数量, 折前金额, 折后金额, 折扣率 of b1's lines.
    report::WaitForReportWorkers();
    ASSERT_NE(form->detailGrid(), nullptr);
    EXPECT_EQ(cells(*form->detailGrid(), 1, 4, 9), "12.5|0.5|0.333|4.33|3.9|90");
    EXPECT_EQ(cells(*form->detailGrid(), 2, 4, 9), "1500||2|3000|0|100");
}

LUMORA_ON_BOTH_ENGINES(BillQuery);

} // namespace
