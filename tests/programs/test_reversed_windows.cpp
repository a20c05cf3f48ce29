// Every report form of the suite run over a window whose end lies before its start: the query runs
// without a word and shows what a window without a row shows, its grid under its captions; the count
// reads "共 0 条" wherever it counts the rows listed alone.
#include "cellarkeeper/barstatementform.h"
#include "frontcounter/billquery.h"
#include "frontcounter/cashierdetail.h"
#include "frontcounter/cashiersummary.h"
#include "frontcounter/consumption.h"
#include "frontcounter/salesdetail.h"
#include "frontcounter/salessummary.h"
#include "insightdesk/reportmenu.h"
#include "kitchendesk/servingstats.h"
#include "memberdesk/memberreportform.h"
#include "report/businessday.h"
#include "report/reportform.h"
#include "report/reportgrid.h"
#include "report/reportrun.h"
#include "session/session.h"
#include "storekeeper/paymentsreport.h"
#include "storekeeper/realtimestockreport.h"
#include "storekeeper/stockstatementform.h"
#include "storekeeper/storeroomledgerform.h"
#include "storekeeper/unpaidreport.h"
#include "test_database.h"
#include "test_messages.h"
#include "test_wait.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;

namespace {

// The name does more than label a failure: the test compares it with the name of one report and
// matches its leading words against a list, so a changed name can move a form into other checks.
struct FormCase {
    QString name;
    // Each call makes a new form that belongs to the caller, which here puts it in a unique_ptr.
    std::function<QWidget *()> make;
};

// Collects ways to make the forms, not the forms themselves, so that the test can open, query and
// destroy one before the next is made.
QVector<FormCase> EveryReportForm() {
    // Captured by value in the frontcounter entries below, since they are called after this
    // function has returned; all six open on the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    QVector<FormCase> forms;
    // A menu item with an empty make opens no form and is passed over, as there would be nothing
    // to call.
    for (const insightdesk::ReportMenu &menu : insightdesk::ReportMenus())
        for (const insightdesk::ReportItem &item : menu.items)
            if (item.make)
                forms.push_back({QStringLiteral("insightdesk ") + item.form, item.make});
    using members::MemberReport;
    // The lambda copies r because it is called long after the loop variable is gone.
    for (MemberReport r :
         {MemberReport::Consumption, MemberReport::TopUps, MemberReport::Points, MemberReport::Exchanges})
        forms.push_back({QStringLiteral("memberdesk %1").arg(int(r)),
                         [r] { return new memberdesk::MemberReportForm(r); }});
    forms.push_back({"kitchendesk 后厨上菜统计", [] { return new kitchendesk::ServingStatsForm; }});
    const std::pair<const char *, QWidget *(*)()> stores[] = {
        {"storekeeper 入库对帐", storekeeper::MakeInboundStatement},
        {"storekeeper 退货对帐", storekeeper::MakeReturnStatement},
        {"storekeeper 调拨对帐", storekeeper::MakeTransferStatement},
        {"storekeeper 损耗对帐", storekeeper::MakeLossStatement},
        {"storekeeper 出库对帐", storekeeper::MakeOutboundStatement},
        {"storekeeper 销售出库对帐", storekeeper::MakeSalesOutboundStatement},
        {"storekeeper 倒推出库对帐", storekeeper::MakeDerivedOutboundStatement},
        {"storekeeper 盘点对帐", storekeeper::MakeStocktakeStatement},
        {"storekeeper 单据查询", storekeeper::MakeVoucherStatement},
        {"storekeeper 库房台帐", storekeeper::MakeStoreroomLedgerForm},
        {"storekeeper 实时库存", storekeeper::MakeRealtimeStockReport},
        {"storekeeper 已付款报表", storekeeper::MakePaymentsReport},
        {"storekeeper 未付款报表", storekeeper::MakeUnpaidReport},
        {"cellarkeeper 入库对帐", cellarkeeper::MakeBarInboundStatement},
        {"cellarkeeper 盘点对帐", cellarkeeper::MakeBarStocktakeStatement},
        {"cellarkeeper 退库对帐", cellarkeeper::MakeBarReturnStatement},
    };
    for (const auto &[name, make] : stores)
        forms.push_back({QString::fromUtf8(name), make});
    forms.push_back({"frontcounter 帐单查询", [now] { return new frontcounter::BillQueryForm(now); }});
    forms.push_back({"frontcounter 消费记录", [now] { return new frontcounter::ConsumptionForm(now); }});
    forms.push_back({"frontcounter 销售报表明细", [now] { return new frontcounter::SalesDetailForm(now); }});
    forms.push_back({"frontcounter 收银报表汇总", [now] { return frontcounter::MakeCashierSummary(now); }});
    forms.push_back({"frontcounter 收银报表明细", [now] { return frontcounter::MakeCashierDetail(now); }});
    forms.push_back({"frontcounter 销售报表汇总", [now] { return frontcounter::MakeSalesSummary(now); }});
    return forms;
}

// The grid's cells, row by row.
QStringList Cells(const report::ReportGrid &grid) {
    QStringList rows;
    for (int r = 0; r < grid.rows(); ++r) {
        // Empty cells keep their place: "合计:", "" and "0" become "合计:||0". A lone cell can thus be
        // cut out again with section().
        QStringList cells;
        for (int c = 0; c < grid.columns(); ++c)
            cells << grid.text(r, c);
        rows << cells.join('|');
    }
    return rows;
}

// Until the form's run has ended.
bool Settle(const report::ReportForm &form) {
    // One deadline covers all passes of the loop, so each wait gets only the time the earlier ones
    // left.
    QDeadlineTimer deadline(lumora::testing::kEventWaitMs);
    do {
        // Events are handled on both sides of the wait, so that what is queued on this thread
        // before it and during it has run when busy() is asked.
        QCoreApplication::processEvents();
        if (!report::WaitForReportWorkers(int(deadline.remainingTime())))
            return false;
        QCoreApplication::processEvents();
    } while (form.busy() && !deadline.hasExpired());
    // Asks the form and not the deadline: a run that ended in the last pass counts as settled even
    // if the time is up.
    return !form.busy();
}

class ReversedWindows : public lumora::testing::DatabaseTest {
protected:
    // The base comes first, as exec needs its database. A skip or fatal failure in there only
    // returns from the base's own function, hence the check before the inserts.
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // What the lists need to let a query go: a menu category that is also the bar's, a supplier, and
        // a storeroom of the user that is also the bar's and shared with the desk.
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb01', '酒水', '商品类', "
             "1)");
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk01', '主库', 1)");
        // The user number must be the one given to SetCurrentUser below, or the storeroom is not
        // this user's.
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values ('us900001', 'fk01')");
        exec("insert into kovarin_dict (dttype, dtnbr) values ('酒水库房', 'fk01'), ('酒水类别', 'lb01'), "
             "('共用库房', 'fk01')");
        exec("insert into kovarin_gyslb (ugrfnbr, ugname) values ('ug01', '一类')");
        exec("insert into kovarin_ghs (hgrfnbr, hgname, hgugnbr) values ('gh01', '甲', 'ug01')");
        session::SetCurrentUser({"us900001", "经理"});
    }
    // Also runs when SetUp returned early, with no user set.
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
};

TEST_P(ReversedWindows, EveryReportRunsAndShowsWhatAnEmptyWindowShows) {
    lumora::testing::MessageRecorder messages;
    const report::TimeWindow day = report::BusinessDayWindow(QDate(2026, 3, 2)); // nothing happened that day
    // With the day's end on 3 March, two days back is 1 March, before the start on 2 March. One
    // day back would give 2 March, which is not reversed for a form that compares dates alone.
    const report::TimeWindow reversed{day.start, day.end.addDays(-2)}; // a day before its start, by dates too
    // The report of a row per day of the window, and the reports whose count is of the rows listed alone.
    const QString kDays = QStringLiteral("insightdesk 综合月报");
    const QStringList countingListed = {"memberdesk", "kitchendesk", "insightdesk 综合日报",
                                        "insightdesk 综合月报"};
    // Counts the forms really queried, so that the test can't pass by skipping them.
    int run = 0;
    for (const FormCase &c : EveryReportForm()) {
        SCOPED_TRACE(c.name.toStdString());
        std::unique_ptr<QWidget> made(c.make());
        auto *form = qobject_cast<report::ReportForm *>(made.get());
        ASSERT_NE(form, nullptr);
        form->resize(1024, 700);
        form->show();
        // Whatever run the opening starts must end first, or its result could be taken for that of
        // the query below.
        ASSERT_TRUE(Settle(*form));
        if (!form->timeWindowShown())
            continue;
        ++run;
        QPushButton *query = form->findChild<QPushButton *>(form->frame().queryName);
        // Drops messages from the opening; from here on, any message comes from setting a window
        // or querying.
        messages.shown.clear();
        form->setWindow(day);
        query->click();
        ASSERT_TRUE(Settle(*form));
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
        // Count and cells are copied as text, because the second query fills the same label and
        // grid.
        const QString emptyCount = form->countLabel()->text();
        const QStringList emptyGrid = Cells(*form->grid());

        form->setWindow(reversed);
        // Makes sure the form kept the reversed window as given; had it swapped or clamped the
        // ends, the comparison below would prove nothing.
        ASSERT_TRUE(form->window().end < form->window().start);
        query->click();
        ASSERT_TRUE(Settle(*form));
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
        const report::ReportGrid &grid = *form->grid();
        // This report can't be compared with the empty day whole, since that day has a row of its
        // own; only the first caption is taken from there.
        if (c.name == kDays) {
            // A row per day of the window: none, and the total row of zeros under the captions.
            EXPECT_EQ(grid.rows(), 2);
            EXPECT_EQ(grid.text(0, 0), emptyGrid.value(0).section('|', 0, 0));
            EXPECT_EQ(grid.text(1, 0), "合计:");
            for (int col = 2; col < grid.columns(); ++col)
                EXPECT_EQ(grid.text(1, col), "0") << col;
        } else {
            EXPECT_EQ(form->countLabel()->text(), emptyCount);
            EXPECT_EQ(Cells(grid), emptyGrid);
        }
        EXPECT_GT(form->grid()->columns(), 0) << "the grid stands under its captions";
        for (const QString &listed : countingListed) {
            if (c.name.startsWith(listed)) {
                EXPECT_EQ(form->countLabel()->text(), "共 0 条");
                // Captions and totals are not data rows: the report by days has 2 grid rows here
                // and still a data row count of 0.
                EXPECT_EQ(form->grid()->dataRowCount(), 0);
            }
        }
        form->close();
    }
    // The list above names 27 forms outright, so at least 14 more with a time window must come
    // from the insightdesk menus to reach 41.
    EXPECT_GT(run, 40);
}

LUMORA_ON_BOTH_ENGINES(ReversedWindows);

} // namespace
