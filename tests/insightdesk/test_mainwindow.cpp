// insightdesk's main window: the menu bar as a table of its items (control, caption, right and
// refusal), the rights check at every choice, a fresh maximised window per choice, and the frame
// that closes every report window without a question.
#include "db/connection.h"
#include "db/program.h"
#include "insightdesk/mainwindow.h"
#include "insightdesk/reportmenu.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace lumora;

namespace {

// The caption and refusal hold Chinese text and are read with QString::fromUtf8; the right is
// plain ASCII and is read with fromLatin1. The tests look an item up by its control alone, so a
// control may stand only once in the table, whatever its menu: "syy" under jc and "syy1" under sy
// are two different items.
struct MenuCase {
    const char *menu;    // the top-level menu's control
    const char *control; // the item's control
    const char *caption;
    const char *right;
    const char *refusal;
};

// Shared by the items of one menu that refuse in the same words. A right does not settle the
// wording: splb asks rt000031 like the rest of jc, yet has a text of its own.
const char kSales[] = "您没有查看销售报表的权限！";
const char kRanking[] = "您没有查看排行报表的权限！";
const char kCashier[] = "您没有查看收银报表的权限！";
const char kMember[] = "您没有查看会员报表的权限！";
const char kManagement[] = "您没有查看管理报表的权限！";
const char kBaseData[] = "您没有查看基础数据的权限！";

// Row order within a menu is part of the check, since the expected menu lines are built by walking
// this table from top to bottom. A new item belongs at the place where the menu shows it.
const MenuCase kItems[] = {
    {"zhbb", "zhrb", "综合日报", "rt000118", "您没有查看综合日报报表的权限！"},
    {"zhbb", "zhyb", "综合月报", "rt000118", "您没有查看综合月报报表的权限！"},
    {"zhbb", "zhbby", "综合报表一", "rt000118", "您没有查看综合报表一的权限！"},
    {"jc", "splb", "按商品类别", "rt000031", "您没有查看销售按商品类汇总报表权限！"},
    {"jc", "splbmx", "按商品", "rt000031", kSales},
    {"jc", "syd", "按区域", "rt000031", kSales},
    {"jc", "fkf", "按部门", "rt000031", kSales},
    {"jc", "tw", "按台位", "rt000031", kSales},
    {"jc", "fwy", "按服务员", "rt000031", kSales},
    {"jc", "syy", "按收银员", "rt000031", kSales},
    {"jc", "sybbdcr", "按开单人", "rt000031", kSales},
    {"phbb", "cpxsphb", "商品销售排行", "rt000048", kRanking},
    {"phbb", "fwyxsphb", "服务员销售排行", "rt000048", kRanking},
    {"phbb", "twxsphb", "台位销售排行", "rt000048", kRanking},
    {"phbb", "ftlbb", "翻台率排行", "rt000048", kRanking},
    {"sy", "syy1", "收银报表—按收银员", "rt000049", kCashier},
    {"sy", "sybbzd", "收银报表—按帐单", "rt000049", kCashier},
    {"sy", "sybbfkfs", "收银报表—按付款方式", "rt000049", kCashier},
    {"sy", "mltj", "抹零统计", "rt000049", kCashier},
    {"sy", "zkbb", "折扣报表", "rt000049", kCashier},
    {"hy", "jfbb", "积分报表", "rt000051", kMember},
    {"hy", "czbb", "充值报表", "rt000051", kMember},
    {"hy", "jfdhbb", "积分兑换报表", "rt000051", kMember},
    {"hy", "hybb", "会员报表", "rt000051", kMember},
    {"hy", "hyphbb", "会员排行报表", "rt000051", kMember},
    {"hy", "hyxfjl", "会员消费记录", "rt000051", kMember},
    {"glbb", "tcbb", "退菜报表", "rt000052", kManagement},
    {"glbb", "qxc", "取消菜报表", "rt000052", kManagement},
    {"glbb", "zsbb", "赠送报表", "rt000052", kManagement},
    {"glbb", "xsbb", "帐单查询", "rt000052", kManagement},
    {"glbb", "zdtj", "帐单统计", "rt000052", kManagement},
    {"jcsj", "spllb", "商品类列表", "rt000054", kBaseData},
    {"jcsj", "cplb", "商品列表", "rt000054", kBaseData},
    {"jcsj", "zzff", "做法列表", "rt000054", kBaseData},
    {"cxbb", "cxbb1", "促销报表", "rt000091", "您没有查看促销报表的权限！"},
};

// What the menu bar shows, as "menu/control caption" lines in order; separators read "menu/-name".
QStringList shownMenu(QMenuBar *bar) {
    QStringList lines;
    for (QAction *top : bar->actions()) {
        QMenu *menu = top->menu();
        // A top-level action without a drop-down adds no line, so the comparison with the expected
        // list would not notice one.
        if (!menu)
            continue;
        lines << menu->objectName() + " " + menu->title();
        // A separator is told apart by its object name: one named "df" under zhbb gives
        // "zhbb/-df".
        for (QAction *action : menu->actions())
            lines << menu->objectName() + "/" +
                         (action->isSeparator() ? "-" + action->objectName()
                                                : action->objectName() + " " + action->text());
    }
    return lines;
}

// deleteLater only posts an event, and no event loop runs between a test's steps. Sending the
// DeferredDelete events here, with a null receiver for all objects, makes the widgets really go,
// so that window counts and QPointers are up to date.
void runDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(InsightMenu, TheMenuBarShowsEveryMenuAndItemInOrder) {
    // Stands before the window so that a message shown while the window is being built is recorded
    // too; the last check of the test wants none.
    lumora::testing::MessageRecorder messages;
    insightdesk::MainWindow window;
    const char *menus[][2] = {{"zhbb", "综合报表"}, {"jc", "销售报表"},  {"phbb", "排行报表"},
                              {"sy", "收银报表"},   {"hy", "会员报表"},  {"glbb", "管理报表"},
                              {"jcsj", "基础数据"}, {"cxbb", "促销报表"}};
    QStringList expected;
    for (const auto &menu : menus) {
        expected << QString::fromUtf8(menu[0]) + " " + QString::fromUtf8(menu[1]);
        // Picks the table rows of this menu. For "jc" the lines run "jc 销售报表", "jc/splb 按商品类别",
        // "jc/splbmx 按商品" and so on.
        for (const MenuCase &c : kItems)
            if (qstrcmp(c.menu, menu[0]) == 0)
                expected << QString::fromUtf8(c.menu) + "/" + c.control + " " + QString::fromUtf8(c.caption);
        // The exit item asks no right and so has no row in kItems; its separator and its line are
        // added by hand, after the reports of the first menu.
        if (qstrcmp(menu[0], "zhbb") == 0)
            expected << "zhbb/-df" << QStringLiteral("zhbb/chuichu 退出系统");
    }
    EXPECT_EQ(shownMenu(window.menuBar()), expected);

    // Every item is there for every user, and the table behind it asks the rights of the cases.
    for (const MenuCase &c : kItems) {
        SCOPED_TRACE(c.control);
        const insightdesk::ReportItem *item = insightdesk::FindReportItem(c.control);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->right, QString::fromLatin1(c.right));
        EXPECT_EQ(item->refusal, QString::fromUtf8(c.refusal));
        // findChild searches the whole tree under the bar, so the item is found without naming its
        // menu.
        auto *action = window.menuBar()->findChild<QAction *>(c.control);
        ASSERT_NE(action, nullptr);
        // A missing right neither hides nor greys an item; it shows only when the item is chosen.
        EXPECT_TRUE(action->isVisible() && action->isEnabled());
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
    EXPECT_EQ(window.findChild<QPushButton *>("Command1")->text(), QStringLiteral("修改密码"));
    EXPECT_EQ(window.findChild<QPushButton *>("Command18")->text(), QStringLiteral("退出系统"));
    EXPECT_NE(window.findChild<QWidget *>("StatusBar1"), nullptr);
    EXPECT_TRUE(messages.shown.isEmpty());
}

class InsightMainWindow : public lumora::testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The base set-up may have skipped or failed the test, and a return from it does not stop
        // this method, so that is asked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("insightdesk");
        // The number must be the one hold() writes its rights for, or no right granted there would
        // count.
        session::SetCurrentUser({"us100001", "孙经理"});
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    // Replaces the user's rights rather than adding to them: hold({}) leaves none, and
    // hold({"rt000049"}) also withdraws everything held before.
    void hold(std::initializer_list<const char *> rights) {
        exec("delete from kovarin_udrrrelation where usnbr = 'us100001'");
        for (const char *right : rights)
            exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us100001', ?)",
                 {QString::fromLatin1(right)});
    }
    // Runs the pending deletions first, so that a window already on its way out is not counted.
    static qsizetype openWindows(insightdesk::MainWindow &window) {
        runDeferredDeletes();
        return window.mdiArea()->subWindowList().size();
    }
    // An item of the table whose window is a plain widget named as its form.
    static insightdesk::ReportItem withWindow(const char *control, int *made) {
        // A copy, so that giving it another maker leaves the program's own table as it is.
        insightdesk::ReportItem item = *insightdesk::FindReportItem(control);
        // The form name is captured by value, but the counter by pointer: the int behind it must
        // outlive each use of the item.
        item.make = [form = item.form, made] {
            ++*made;
            auto *w = new QWidget;
            w->setObjectName(form);
            return w;
        };
        return item;
    }

    lumora::testing::MessageRecorder messages;
};

TEST_P(InsightMainWindow, EachChoiceAsksItsRightAfresh) {
    insightdesk::MainWindow window;
    window.show();
    // The same user, right withdrawn and granted while the program runs: each choice counts it anew.
    for (const MenuCase &c : kItems) {
        SCOPED_TRACE(c.control);
        auto *action = window.menuBar()->findChild<QAction *>(c.control);
        ASSERT_NE(action, nullptr);
        hold({});
        // The checks compare the whole list of messages, so what an earlier choice left has to go
        // first.
        messages.shown.clear();
        action->trigger();
        EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(c.refusal)});
        hold({c.right});
        messages.shown.clear();
        const insightdesk::ReportItem *item = insightdesk::FindReportItem(QString::fromUtf8(c.control));
        ASSERT_NE(item, nullptr);
        // Windows of items chosen earlier in the loop stay open, so the check is on the difference
        // and not on a fixed number.
        const int before = openWindows(window);
        action->trigger();
        // An item with an empty maker is in the menu but not built yet. Branching on it keeps the
        // test valid when a report gets its maker.
        if (item->make) {
            EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();
            EXPECT_EQ(openWindows(window), before + 1) << "held and built: its window opens";
        } else {
            EXPECT_EQ(messages.shown, QStringList{QStringLiteral("该报表尚未完成！")})
                << "held, but not built yet";
            EXPECT_EQ(openWindows(window), before);
        }
    }
}

// A right that cannot be read is refused with the database's message, not with the item's refusal.
TEST_P(InsightMainWindow, AnUnreachableDatabaseRefusesWithItsMessage) {
    insightdesk::MainWindow window;
    // Both rights are granted while the database still answers, so a refusal below can come only
    // from the failed read.
    hold({"rt000049", "rt000118"});
    lumora::testing::DatabaseStopped stopped(station());
    for (const char *control : {"syy1", "zhbby"})
        window.menuBar()->findChild<QAction *>(control)->trigger();
    // Fatal on purpose: with an empty list the loop below would check nothing and pass.
    ASSERT_EQ(messages.shown.size(), 2);
    for (const QString &shown : messages.shown)
        EXPECT_TRUE(stopped.says(shown)) << shown.toStdString();
}

TEST_P(InsightMainWindow, AHeldItemOpensAFreshMaximisedWindowAndARefusalLeavesItOpen) {
    insightdesk::MainWindow window;
    window.show();
    int made = 0;
    const insightdesk::ReportItem items = withWindow("cplb", &made);
    const insightdesk::ReportItem bills = withWindow("sybbzd", &made);
    hold({"rt000054", "rt000049"});

    // A QPointer turns null once its widget is destroyed, which is how the test sees later that
    // the replaced window is really gone.
    QPointer<QWidget> first = window.openReport(items);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objectName(), QStringLiteral("商品列表"));
    // Marks this very widget. The fresh one must lack the property, which proves it was not
    // reused.
    first->setProperty("shown", "earlier results");
    ASSERT_NE(window.mdiArea()->activeSubWindow(), nullptr);
    EXPECT_TRUE(window.mdiArea()->activeSubWindow()->isMaximized());

    // Chosen again: the open window goes with what it showed, a fresh one comes in front.
    QPointer<QWidget> second = window.openReport(items);
    runDeferredDeletes();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->property("shown").isValid());
    EXPECT_EQ(window.mdiArea()->activeSubWindow()->widget(), second.data());
    EXPECT_TRUE(window.mdiArea()->activeSubWindow()->isMaximized());

    // Another report opens beside it; each report has one window.
    QPointer<QWidget> other = window.openReport(bills);
    ASSERT_TRUE(other);
    EXPECT_EQ(openWindows(window), 2);

    // Withdrawn: the next choice is refused and the window already open stays as it was.
    hold({"rt000049"});
    EXPECT_EQ(window.openReport(items), nullptr);
    EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(kBaseData)});
    EXPECT_EQ(openWindows(window), 2);
    EXPECT_TRUE(second && second->isVisible());
    // Two for the items and one for the bills. The refused choice adds none, so the right is asked
    // before a window is made.
    EXPECT_EQ(made, 3);
}

TEST_P(InsightMainWindow, ClosingTheFrameClosesEveryReportWithoutAQuestion) {
    hold({"rt000054", "rt000049"});
    // The lambdas take auto, so w is a dependent type and findChild<...> needs the word template
    // in front to parse.
    const struct {
        const char *how;
        std::function<void(insightdesk::MainWindow &)> close;
    } ways[] = {
        {"menu 退出系统", [](auto &w) { w.menuBar()->template findChild<QAction *>("chuichu")->trigger(); }},
        {"button 退出系统", [](auto &w) { w.template findChild<QPushButton *>("Command18")->click(); }},
        {"the close box", [](auto &w) { w.close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        // A new frame for each way, as each one ends with the frame closed and its reports
        // destroyed.
        insightdesk::MainWindow window;
        window.show();
        int made = 0;
        QPointer<QWidget> a = window.openReport(withWindow("cplb", &made));
        QPointer<QWidget> b = window.openReport(withWindow("syy1", &made));
        ASSERT_TRUE(a && b);
        way.close(window);
        runDeferredDeletes();
        // The frame lives on the stack: closing must hide it and not delete it, or the end of the
        // scope would destroy it a second time.
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(a);
        EXPECT_FALSE(b);
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();
    }
}

// googletest runs TEST_P bodies only for a fixture that is given parameters, so a new
// parameterised fixture needs such a line of its own.
LUMORA_ON_BOTH_ENGINES(InsightMainWindow);
