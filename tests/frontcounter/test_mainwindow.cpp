// The cash desk's main window driven offscreen on a small floor: the map, a click with its summary,
// opening a table, moving it and merging two tables, each change on the map at the next rebuild,
// and the failed tickets of the print queue in the status bar.
#include "db/connection.h"
#include "db/settings.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/mainwindow.h"
#include "frontcounter/tablemapview.h"
#include "print_failure_floor.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"
#include "test_wait.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::DatabaseTest;

namespace {

// Presses "确认" of the next modal dialog once it is shown.
void ConfirmNextDialog(const QString &name) {
    // The zero timer fires once an event loop runs, which is the dialog's own loop when the
    // command blocks in it. The call therefore has to come before the command that opens the
    // dialog.
    QTimer::singleShot(0, [name] {
        // topLevelWidgets also lists hidden widgets, so the name alone is not enough to know that
        // the dialog is up.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) {
                if (auto *ok = w->findChild<QPushButton *>(QStringLiteral("Command2")))
                    ok->click();
                return;
            }
        // This only arms another timer, so the calls do not nest. It repeats without limit for as
        // long as events are processed and no such dialog is visible.
        ConfirmNextDialog(name); // not shown yet
    });
}

} // namespace

// Every test starts from tables 8, 9 and 10 in one room, all free and with 4 seats, and an
// administrator as the current user. The tests drive a real MainWindow through its commands, menus
// and buttons, and put a recorder in place of Desk().openBillWindow where a bill window would
// open. Results are checked in the database and on the map, where a table's picture joins its
// state and its seats, such as kongtai_4 for a free table and zhengyong_4 for one in use.
class MainWindowRound : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skipped or failed base set-up leaves no database to fill, and a return inside it does
        // not end this method.
        if (IsSkipped() || HasFatalFailure())
            return;
        session::SetCurrentUser({"us000001", "系统管理员"});
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy000001', '大厅')");
        exec("insert into kovarin_thposition (tprfnbr, tpname) values ('tp000001', '大厅')");
        for (int t = 1; t <= 3; ++t) {
            // The loop gives th000001 the number 8, th000002 the number 9 and th000003 the number
            // 10. Their left positions are 1800, 3300 and 4800, so the icons lie side by side.
            const QString key = QString("th%1").arg(t, 6, 10, QChar('0'));
            exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thzjmnum, thtaiweiflag) values (?, ?, "
                 "'sy000001', '4', '空台')",
                 {key, QString::number(7 + t)});
            exec("insert into kovarin_thdetail (tdrfnbr, tdtpnbr, tdthnbr, tdtop, tdleft) values (?, "
                 "'tp000001', ?, "
                 "300, ?)",
                 {QString("td%1").arg(t, 6, 10, QChar('0')), key, 300 + 1500 * t});
        }
    }
    void TearDown() override {
        // The current user is kept outside the fixture and would otherwise still be set when the
        // next test starts.
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    // Finds a table's place among the map's icons by its caption, or -1 when it is not there.
    // Tests look it up at each use instead of keeping it across a rebuild.
    int index(MainWindow &w, const QString &number) {
        const auto &icons = w.map()->icons();
        for (int i = 0; i < icons.size(); ++i)
            if (icons[i].caption == number)
                return i;
        return -1;
    }
    // The table has to be on the map, because the index goes straight into the icon list.
    QString picture(MainWindow &w, const QString &number) {
        return w.map()->icons()[index(w, number)].picture;
    }
    lumora::testing::MessageRecorder messages_;
};

TEST_P(MainWindowRound, AServerClockOutOfReachIsToldOnceAndOpensNothing) {
    MainWindow w;
    QVector<BillWindowRequest> billWindows;
    Desk().openBillWindow = [&](const BillWindowRequest &r, QWidget *) { billWindows << r; };
    // The table is chosen while the server still answers, so the one message expected below can
    // only come from opening it.
    w.clickTable(index(w, "8"));
    messages_.shown.clear();
    messages_.titles.clear();
    {
        // The server is out of reach only within this block; the queries at the end need it back.
        lumora::testing::ServerOutOfReach away;
        w.openCurrentTable();
    }
    ASSERT_EQ(messages_.shown.size(), 1) << messages_.shown.join('|').toStdString();
    EXPECT_TRUE(messages_.shown[0].startsWith("3706: ")) << messages_.shown[0].toStdString();
    EXPECT_EQ(messages_.titles, QStringList{"信息"});
    EXPECT_TRUE(billWindows.isEmpty());
    // The failed attempt leaves neither a bill nor a table marked as in use.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan"), "0");
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thtainum = '8'"), "空台");
}

TEST_P(MainWindowRound, OpenMoveAndMergeShowOnTheMap) {
    MainWindow w;
    QVector<BillWindowRequest> billWindows;
    // The request is recorded instead of opening a window, which gives the test the bill's key and
    // lets it go on without a dialog.
    Desk().openBillWindow = [&](const BillWindowRequest &r, QWidget *) { billWindows << r; };
    ASSERT_EQ(w.map()->icons().size(), 3);
    // Numbers are ordered as text, so "10" comes before "8" and "9".
    EXPECT_EQ(w.currentTableNumber(), "10"); // the first table by number is current at start
    EXPECT_EQ(w.chosenScheme(), "tp000001");

    // Open table 8: a bill, the table in use, the bill window asked for.
    w.clickTable(index(w, "8"));
    w.openCurrentTable();
    ASSERT_EQ(billWindows.size(), 1);
    EXPECT_EQ(billWindows[0].mode, kBillModeOpen);
    EXPECT_EQ(billWindows[0].tableNumber, "8");
    const QString first = billWindows[0].billKey;
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(picture(w, "8"), "zhengyong_4");

    // Move it to table 9 (the first free table the picker lists, by its own order, may be 10 or 9:
    // choose 9 in the dialog).
    QTimer::singleShot(0, [] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == "转台" && top->isVisible()) {
                auto *list = top->findChild<QListWidget *>("ListView1");
                for (int i = 0; list && i < list->count(); ++i)
                    if (list->item(i)->text() == "9") {
                        list->setCurrentRow(i);
                        // Selecting a row from code does not emit itemClicked, so the signal a
                        // real click would send is emitted by hand.
                        emit list->itemClicked(list->item(i));
                    }
                top->findChild<QPushButton *>("Command2")->click();
            }
    });
    w.clickTable(index(w, "8"));
    w.move();
    // The bill keeps its key and only its table number changes from 8 to 9.
    EXPECT_EQ(scalar("select udthtainum from kovarin_dingdan where udrfnbr = ?", {first}), "9");
    // The database already has the move; the map is checked after this rebuild.
    w.shuaxin();
    EXPECT_EQ(picture(w, "8"), "kongtai_4");
    EXPECT_EQ(picture(w, "9"), "zhengyong_4");

    // Open table 10 and merge table 9's bill into it.
    w.clickTable(index(w, "10"));
    w.openCurrentTable();
    ASSERT_EQ(billWindows.size(), 2);
    const QString second = billWindows[1].billKey;
    w.clickTable(index(w, "10"));
    // Armed first, because merge() does not return until its dialog is confirmed.
    ConfirmNextDialog("合台");
    w.merge();
    // The bill of table 9 is the one marked as merged; the bill of table 10 lives on and is still
    // the current one below.
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {first}), "合台");
    w.shuaxin();
    EXPECT_EQ(picture(w, "9"), "kongtai_4");
    EXPECT_EQ(picture(w, "10"), "zhengyong_4");
    w.clickTable(index(w, "10"));
    EXPECT_EQ(w.currentBillKey(), second);
    EXPECT_TRUE(w.findChild<QLabel *>("PanelTable")->text().startsWith("当前台位：10 人数：4"));
}

// Seven commands run but six messages are expected, in the order of the calls, since printing the
// order list stays silent.
TEST_P(MainWindowRound, CommandsOnAFreeTableSayWhyTheyDoNothing) {
    MainWindow w;
    w.clickTable(index(w, "8"));
    messages_.shown.clear();
    w.checkout();
    w.printPreBill();
    w.move();
    w.merge();
    w.wholeBillNotice(false);
    w.wholeBillNotice(true);
    w.printOrderList(); // says nothing
    EXPECT_EQ(messages_.shown,
              QStringList({"此台位没有开台，无法结帐！", "该台位没有开台，不能打印预结单！",
                           "此台位没有开台，无法进行转台操作！", "此台位没有开台，无法进行合台操作！",
                           "该台位没有开台，不能整单叫起！", "该台位没有开台，不能整单催菜！"}));
    // quickPreBills asks before it sends, so the recorder is set to answer Yes. The count is the
    // second message, and it is 0 because no table has a bill.
    messages_.answer = QMessageBox::Yes;
    messages_.shown.clear();
    w.quickPreBills();
    EXPECT_EQ(messages_.shown.value(1), "共有 0 个预结单已经发送给打印系统！");
}

// The right button on a table makes it the current table before the table menu opens, so the
// menu's commands act on the table under the mouse, not on the one clicked before.
TEST_P(MainWindowRound, TheTableMenuActsOnTheRightClickedTable) {
    MainWindow w;
    w.show();
    QVector<BillWindowRequest> billWindows;
    Desk().openBillWindow = [&](const BillWindowRequest &r, QWidget *) { billWindows << r; };
    auto *menu = w.findChild<QMenu *>("aaa");
    // Clicks the middle of the table's icon. The menu is hidden again after each click so that the
    // next visibility check proves a new opening.
    const auto rightClick = [&](const QString &number) {
        const QPoint at = w.map()->iconRect(index(w, number)).center();
        QTest::mousePress(w.map(), Qt::RightButton, {}, at);
        QTest::mouseRelease(w.map(), Qt::RightButton, {}, at);
        EXPECT_TRUE(menu->isVisible());
        menu->hide();
    };

    // Table 8 is made current first, so a menu acting on the earlier choice would open 8 instead
    // of 9.
    w.clickTable(index(w, "8"));
    rightClick("9");
    EXPECT_EQ(w.currentTableNumber(), "9");
    EXPECT_EQ(w.map()->selectedIndex(), index(w, "9"));
    EXPECT_TRUE(w.findChild<QLabel *>("PanelTable")->text().startsWith("当前台位：9"));
    menu->findChild<QAction *>("开台")->trigger();
    ASSERT_EQ(billWindows.size(), 1);
    EXPECT_EQ(billWindows[0].tableNumber, "9");

    // Table 9 has its bill now; right-clicking free table 10 after it checks out table 10.
    w.shuaxin();
    // Clicking table 9 makes its bill the current one. Had the right click kept that bill, the
    // checkout below would not say that the table is not open.
    w.clickTable(index(w, "9"));
    ASSERT_FALSE(w.currentBillKey().isEmpty());
    rightClick("10");
    messages_.shown.clear();
    menu->findChild<QAction *>("jiezhang")->trigger();
    EXPECT_EQ(messages_.shown, QStringList{"此台位没有开台，无法结帐！"});
    EXPECT_TRUE(w.currentBillKey().isEmpty());

    // The right button beside every table keeps the current one.
    QTest::mousePress(w.map(), Qt::RightButton, {}, QPoint(2, 2));
    QTest::mouseRelease(w.map(), Qt::RightButton, {}, QPoint(2, 2));
    menu->hide();
    EXPECT_EQ(w.currentTableNumber(), "10");
}

TEST_P(MainWindowRound, EveryGuardedCommandRefusesAUserWithoutItsRight) {
    // This user has been given no rights, unlike the administrator set up by the fixture.
    session::SetCurrentUser({"us000099", "新人"});
    MainWindow w;
    messages_.shown.clear();
    const auto trigger = [&](const char *menu, const char *entry) {
        w.findChild<QMenu *>(menu)->findChild<QAction *>(entry)->trigger();
    };
    const auto press = [&](const char *button) { w.findChild<QPushButton *>(button)->click(); };
    // Commands are reached by the object names of their menus and buttons, so the table also
    // proves that each entry is wired to its check. Renaming one of those objects breaks the
    // lookup, whose result is used unchecked.
    const struct {
        std::function<void()> command;
        const char *refusal;
    } cases[] = {
        {[&] { trigger("aaa", "jiezhang"); }, "您没有结帐的权限！"},
        {[&] { press("Command4"); }, "您没有帐单查询的权限！"},
        {[&] { press("Command8"); }, "您没有时实观测的权限！"},
        {[&] { press("Command10"); }, "您没有预定查询的权限！"},
        {[&] { trigger("aaa", "yes"); }, "您没有拖动图标的权限！"},
        {[&] { trigger("aaa", "saveicon"); }, "您没有保存图标的权限！"},
        {[&] { trigger("aaa", "shuaxintaiwei"); }, "您没有刷新台位的权限！"},
        {[&] { trigger("sybb", "syhuizong"); }, "您没有收银报表的权限！"},
        {[&] { trigger("sybb", "symingxi"); }, "您没有收银报表的权限！"},
        {[&] { trigger("sybb", "xfjl"); }, "您没有收银报表的权限！"},
        {[&] { trigger("xsbb", "xshuizong"); }, "您没有销售报表的权限！"},
        {[&] { trigger("xsbb", "xsmingxi"); }, "您没有销售报表的权限！"},
    };
    for (const auto &c : cases) {
        messages_.shown.clear();
        c.command();
        // The whole list is compared, so a command that refuses and then goes on to say something
        // else fails as well.
        EXPECT_EQ(messages_.shown, QStringList{c.refusal});
    }
    // The refused switches stay as they were.
    EXPECT_FALSE(w.findChild<QAction *>("yes")->isChecked());
    EXPECT_FALSE(w.map()->dragging());
    // Triggering a checkable action flips its mark before the handler runs, so a refusal has to
    // put the mark back. This one starts checked and the drag switch starts unchecked, which
    // covers both directions.
    EXPECT_TRUE(w.findChild<QAction *>("shuaxintaiwei")->isChecked());
}

// With the database stopped, the administrator's 销售报表 → 汇总报表 is refused with the database's
// message, never with "您没有销售报表的权限！"; once it answers again the same click opens the report.
TEST_P(MainWindowRound, AReportIsRefusedWithTheDatabasesMessageWhileTheRightCannotBeRead) {
    MainWindow w;
    const auto click = [&] { w.findChild<QMenu *>("xsbb")->findChild<QAction *>("xshuizong")->trigger(); };
    QString opened;
    // Arms a one-time look for a modal dialog, notes its title in opened and closes it. It must be
    // called before click(), which blocks while the report is open.
    const auto closeTheReport = [&] {
        QTimer::singleShot(0, [&] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                opened = dialog->windowTitle();
                dialog->close();
            }
        });
    };
    {
        lumora::testing::DatabaseStopped stopped(station());
        messages_.shown.clear();
        // No dialog is expected here, but if one opened it would be closed and its title would
        // fail the check below instead of blocking the test.
        closeTheReport();
        click();
        // Lets the pending timer run inside this block, so it cannot act on the dialog of the
        // second click.
        QApplication::processEvents();
        ASSERT_EQ(messages_.shown.size(), 1);
        EXPECT_TRUE(stopped.says(messages_.shown[0])) << messages_.shown[0].toStdString();
        EXPECT_EQ(opened, "");
    }
    messages_.shown.clear();
    closeTheReport();
    click();
    EXPECT_EQ(messages_.shown, QStringList());
    EXPECT_FALSE(opened.isEmpty()) << "the report's dialog opened";
}

TEST_P(MainWindowRound, TheMapsTimerShowsFailedTicketsAndAClickListsThem) {
    // The interval is written before the window is built, so that the window starts with it.
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, "台位刷新时间", "0.05"), db::kOk);
    lumora::testing::AddFailurePrinters();
    MainWindow w;
    w.show();
    platform::PrintFailureLabel *panel = w.printFailures();
    ASSERT_EQ(w.findChild<platform::PrintFailureLabel *>("PanelPrintFailures"), panel);
    EXPECT_FALSE(panel->isVisible()) << "nothing failed";

    using lumora::testing::QueueTicket;
    // Both 失败 and 无法打印 count as failed, and the ticket with an empty state does not, so four
    // tickets give 3. Printer pr000001 has two of them but is named once.
    QueueTicket("dd00000001", "点菜单", "pr000001", "失败", "打印机没有响应", "2024-01-05 11:58:02");
    QueueTicket("dd00000002", "点菜单", "pr000001", "", "", "2024-01-05 11:59:00"); // waiting
    QueueTicket("dd00000003", "预结单", "pr000002", "无法打印", "没有要打印的记录！", "2024-01-05 12:00:00");
    QueueTicket("dd00000004", "结帐单", "pr000001", "失败", "纸张用完", "2024-01-05 12:02:30");
    const QString shown = "打印失败 3 张（热菜打印机、收银打印机）";
    // Events are processed while waiting, which lets the map's timer tick and the panel update
    // itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->text() == shown; }, lumora::testing::kEventWaitMs))
        << panel->text().toStdString();
    EXPECT_TRUE(panel->isVisible());

    // Each row holds the document, the printer's name, the reason and the time, with the oldest
    // ticket first.
    const QVector<QStringList> listed = {
        {"点菜单", "热菜打印机", "打印机没有响应", "2024-01-05 11:58:02"},
        {"预结单", "收银打印机", "没有要打印的记录！", "2024-01-05 12:00:00"},
        {"结帐单", "热菜打印机", "纸张用完", "2024-01-05 12:02:30"},
    };
    EXPECT_EQ(lumora::testing::ClickAndListFailures(panel), listed);
    // The list is read when it is opened, not at the map's ticks.
    QueueTicket("dd00000005", "排队序号", "pr000077", "无法打印", "没有该打印机！", "2024-01-05 12:03:00");
    // The list opened before still has its three rows although a fourth ticket has failed; the
    // next click reads again and shows four.
    EXPECT_EQ(panel->list()->grid()->rowCount(), 3);
    QVector<QStringList> more = listed;
    more << QStringList{"排队序号", "pr000077", "没有该打印机！", "2024-01-05 12:03:00"};
    EXPECT_EQ(lumora::testing::ClickAndListFailures(panel), more);

    // Ticks that cannot read the queue keep what the panel showed and ask nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->text().startsWith("打印失败 4 张"); },
                                lumora::testing::kEventWaitMs));
    messages_.shown.clear();
    // Renaming the table makes the reads fail while its rows are kept. The two engines need
    // different statements for it.
    exec(onMysql() ? "rename table kovarin_dayinduilie to kovarin_dayinduilie_away"
                   : "alter table kovarin_dayinduilie rename to kovarin_dayinduilie_away");
    // Long enough for ticks to fall while the table is away; qWait keeps processing events, so
    // they do run.
    QTest::qWait(200);
    exec(onMysql() ? "rename table kovarin_dayinduilie_away to kovarin_dayinduilie"
                   : "alter table kovarin_dayinduilie_away rename to kovarin_dayinduilie");
    EXPECT_EQ(panel->text(), "打印失败 4 张（热菜打印机、收银打印机、pr000077）");
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(" ").toStdString();

    // Printed again and deleted: the panel goes.
    exec("delete from kovarin_dayinduilie");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, lumora::testing::kEventWaitMs));
}

// With the map's timer off (no "台位刷新时间"), the panel reads the failed tickets on its own timer,
// which waits while a read runs, so slow reads never queue up behind each other.
TEST_P(MainWindowRound, ThePanelOfFailedTicketsKeepsCurrentWithoutTheMapsTimer) {
    lumora::testing::AddFailurePrinters();
    MainWindow w;
    w.show();
    // The interval setting is not written in this test, so the panel has to rely on its own timer.
    ASSERT_FALSE(w.findChild<QTimer *>("Timer10")->isActive()) << "the map is not refreshed on a timer";
    platform::PrintFailureLabel *panel = w.printFailures();
    QTimer *timer = panel->refreshTimer();
    ASSERT_EQ(timer->interval(), platform::kPrintFailureRefreshMs);
    // The normal interval is checked first and then shortened, so the test need not wait it out.
    timer->setInterval(20);
    int reads = 0, readsWithATickQueued = 0;
    // The observer is told of every statement, so the panel's summary is picked out by a piece of
    // its SQL. If that text changes, reads stays 0 and the check at the end fails.
    db::SetStatementObserver([&](const QString &statement, bool) {
        if (!statement.contains("group by d.ddprnbr")) // the panel's summary
            return;
        ++reads;
        // A timer still active during a read could have its next tick due before the read is done,
        // which is how slow reads would pile up.
        if (timer->isActive())
            ++readsWithATickQueued;
    });

    using lumora::testing::QueueTicket;
    QueueTicket("dd00000001", "点菜单", "pr000001", "失败", "打印机没有响应", "2024-01-05 11:58:02");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }, lumora::testing::kEventWaitMs));
    EXPECT_EQ(panel->text(), "打印失败 1 张（热菜打印机）");
    exec("delete from kovarin_dayinduilie");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, lumora::testing::kEventWaitMs));
    // The observer refers to local variables of this test, so it is removed before they go.
    db::SetStatementObserver(nullptr);
    // Without at least one observed read, the zero below would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(readsWithATickQueued, 0);
}

TEST_P(MainWindowRound, PicturesOfTheMainWindow) {
    MainWindow w;
    w.resize(1024, 700);
    w.show();
    // Lets the shown window lay itself out and paint before it is grabbed.
    QApplication::processEvents();
#ifdef LUMORA_SCREENSHOT_DIR
    // The picture is saved only in a build that names a folder for it; otherwise the test just
    // checks that a shown window has its three tables.
    QDir().mkpath(LUMORA_SCREENSHOT_DIR);
    w.grab().save(QString(LUMORA_SCREENSHOT_DIR) + "/frontcounter-map.png");
#endif
    EXPECT_EQ(w.map()->icons().size(), 3);
}

LUMORA_ON_BOTH_ENGINES(MainWindowRound);
