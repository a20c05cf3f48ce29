// The storeroom's main window offscreen: every menu item asks its right afresh and refuses with its
// own text, the items of later parts say so, and the windows of the storeroom's master data work
// as a user drives them.
#include "db/program.h"
#include "db/status.h"
#include "session/session.h"
#include "stock/catalogue.h"
#include "storekeeper/mainwindow.h"
#include "test_database.h"
#include "test_messages.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;

namespace {

// One row of the table that drives the menu test: the object name of the action, the right it
// needs and the exact text it refuses with.
struct MenuItem {
    const char *control, *right, *refusal; // refusal nullptr: asks no right
    // True if the item opens a window. Left out, it is false, and with its right held the item
    // must answer kNotYetBuilt instead.
    bool hasForm = false;
};

// Every item that does something, with its right and its refusal.
const MenuItem kItems[] = {
    {"ruku", "rt000007", "您没有入库管理的权限！", true},
    {"rkcx", "rt000007", "您没有入库管理的权限！", true},
    {"chuku", "rt000008", "您没有调拨管理的权限！", true},
    {"ckcx", "rt000008", "您没有调拨管理的权限！", true},
    {"th", "rt000033", "您没有退货管理的权限！", true},
    {"thcx", "rt000033", "您没有退货管理的权限！", true},
    {"sh", "rt000034", "您没有损耗管理的权限！", true},
    {"shcx", "rt000034", "您没有损耗管理的权限！", true},
    {"ck", "rt000093", "您没有出库管理的权限！", true},
    {"ckcx2", "rt000093", "您没有出库管理的权限！", true},
    {"xiaoshouchukuguanli", "rt000119", "您没有销售出库管理的权限！", true},
    {"xiaoshouchukuchaxun", "rt000119", "您没有销售出库管理的权限！", true},
    {"daotuichukuguanli", "rt000133", "您没有倒推出库管理的权限！", true},
    {"daotuichukuchaxun", "rt000133", "您没有倒推出库管理的权限！", true},
    {"pd", "rt000009", "您没有盘点管理的权限！", true},
    {"pdcx", "rt000009", "您没有盘点管理的权限！", true},
    {"jiesuanguanli1", "rt000131", "您没有结算管理的权限！", true},
    {"jiesuanchaxun", "rt000131", "您没有结算管理的权限！", true},
    {"ghs1", "rt000130", "您没有采购管理的权限！", true},
    {"rkdz", "rt000134", "您没有对帐报表的权限！", true},
    {"dbdz", "rt000134", "您没有对帐报表的权限！", true},
    {"thdz", "rt000134", "您没有对帐报表的权限！", true},
    {"shdz", "rt000134", "您没有对帐报表的权限！", true},
    {"ckdz2", "rt000134", "您没有对帐报表的权限！", true},
    {"ckdz", "rt000134", "您没有对帐报表的权限！", true},
    {"daotuichukuduizhang", "rt000134", "您没有对帐报表的权限！", true},
    {"pddz", "rt000134", "您没有对帐报表的权限！", true},
    {"djcx", "rt000134", "您没有对帐报表的权限！", true},
    {"jiesuanduizhang", "rt000134", "您没有对帐报表的权限！"},
    {"weifukuanduizhang", "rt000135", "您没有付款报表的权限！", true},
    {"yifukuanduizhang", "rt000135", "您没有付款报表的权限！", true},
    {"sskc", "rt000136", "您没有实时库存的权限！", true},
    {"kfrb", "rt000038", "您没有库存报表的权限！", true},
    {"splb", "rt000138", "您没有商品管理的权限！", true},
    {"spgl1", "rt000138", "您没有商品管理的权限！", true},
    {"kufangguanli", "rt000139", "您没有库房管理的权限！", true},
    {"gyslb", "rt000140", "您没有供应商类别管理的权限！", true},
    {"jiesuanshijianshezhi", "rt000141", "您没有结算时间设置的权限！", true},
};

} // namespace

// Starts each test with a signed-in user who has been given no right, so a test grants exactly
// what it needs. Menu items and controls are found by object name, and messages are collected in
// recorder_ instead of being waited on.
class StorekeeperWindow : public lumora::testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function. Without this check
        // the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("storekeeper");
        exec("insert into kovarin_user (usrfnbr, usname, uslogid) values ('us900001', '库管', 'kg'), "
             "('us900002', '张三', 'zhang')");
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', '干货库', 1), "
             "('fk000002', '冻库', 2), ('fk000003', '酒水库', 3)");
        // No rows are written to kovarin_udrrrelation here, so every right is missing until
        // grant() adds it.
        session::SetCurrentUser({"us900001", "库管"});
    }
    // The signed-in user is cleared before the base class takes the database down, so that it does
    // not carry over into the next test.
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    // Does not look for an existing row. The menu test grants the right of each item in turn, and
    // since many items share one, the same pair is inserted repeatedly.
    void grant(const QString &right) {
        exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us900001', ?)", {right});
    }
    // Deletes every row of the pair, so one call is enough however often the right was granted.
    void withdraw(const QString &right) {
        exec("delete from kovarin_udrrrelation where usnbr = 'us900001' and rtnbr = ?", {right});
    }
    // Returns null for an unknown name. Most callers trigger the result directly, so a renamed
    // action crashes the test unless it is asserted first.
    static QAction *action(MainWindow &w, const char *control) {
        return w.menuBar()->findChild<QAction *>(QString::fromLatin1(control));
    }
    template <class T> static T *child(QWidget *form, const char *name) {
        // A missing control is reported with its name, but null is still returned: ASSERT_NE
        // cannot be used in a function that returns a value.
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Replaces the selection with the rows whose first column is among the names. The order of the
    // names has no effect, and a name that is not in the list is passed over silently.
    static void select(QTreeWidget *list, const QStringList &names) {
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(names.contains(list->topLevelItem(i)->text(0)));
    }
    static QStringList names(QTreeWidget *list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }
    lumora::testing::MessageRecorder recorder_;
    // An alias, not a copy: clearing shown_ empties the recorder's own list. It must stay declared
    // after recorder_.
    QStringList &shown_ = recorder_.shown;
};

TEST_P(StorekeeperWindow, EveryItemAsksItsRightAndOnlyTheHeldOnesGoOn) {
    MainWindow window;
    QStringList titles;
    for (QAction *a : window.menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"业务管理", "结算管理", "采购管理", "报表管理", "基础数据"}));
    // Hidden items still exist as actions. jiesuanduizhang is also in kItems, and trigger()
    // reaches it although it cannot be seen.
    for (const char *hidden : {"jiesuanduizhang", "gonghuoduizhang", "tuihuoduizhang"}) {
        ASSERT_NE(action(window, hidden), nullptr) << hidden;
        EXPECT_FALSE(action(window, hidden)->isVisible()) << hidden;
    }
    for (const char *shown : {"kfrb", "djcx"}) {
        ASSERT_NE(action(window, shown), nullptr) << shown;
        EXPECT_TRUE(action(window, shown)->isVisible()) << shown << " is shown under its right";
    }

    // Holding inbound only: inbound opens its editor, its query is still to come, the rest is refused
    // with its own text.
    grant("rt000007");
    // ruku and rkcx are the entries under rt000007, and both have a form, so they must open
    // without a message while every other entry gives its refusal and opens nothing.
    for (const MenuItem &item : kItems) {
        SCOPED_TRACE(item.control);
        QAction *a = action(window, item.control);
        ASSERT_NE(a, nullptr);
        // Emptied before each trigger, so the comparison below also proves that exactly one
        // message came.
        shown_.clear();
        a->trigger();
        const bool held = QLatin1String(item.right) == QLatin1String("rt000007");
        if (held && item.hasForm)
            EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();
        else
            EXPECT_EQ(shown_, QStringList({held ? kNotYetBuilt : QString::fromUtf8(item.refusal)}));
    }
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), 2) << "the inbound editor and its query";

    // Holding every right: the storeroom's master data opens, the rest is still to come.
    for (const MenuItem &item : kItems)
        grant(QString::fromLatin1(item.right));
    // The window was built before these rights were granted, so passing shows that a right is
    // looked up at the click and not remembered from construction. The two inbound items are
    // chosen a second time here, yet the count at the end still allows one window for each item.
    for (const MenuItem &item : kItems) {
        SCOPED_TRACE(item.control);
        shown_.clear();
        action(window, item.control)->trigger();
        if (item.hasForm)
            EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();
        else
            EXPECT_EQ(shown_, QStringList({kNotYetBuilt}));
    }
    // One window for each item that has a form.
    EXPECT_EQ(
        window.mdiArea()->subWindowList().size(),
        std::count_if(std::begin(kItems), std::end(kItems), [](const MenuItem &i) { return i.hasForm; }));
}

TEST_P(StorekeeperWindow, ChoosingAgainOpensAFreshWindowUnlessTheRightWasWithdrawn) {
    MainWindow window;
    grant("rt000139");
    action(window, "kufangguanli")->trigger();
    // Lets the event loop run for a moment, so that deletions deferred to it can happen before the
    // windows are counted.
    QTest::qWait(10);
    ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
    // A QPointer turns null when its widget is deleted, so it can be tested after the window has
    // been replaced; a plain pointer would dangle.
    QPointer<QWidget> first = window.mdiArea()->subWindowList().first()->widget();
    action(window, "kufangguanli")->trigger();
    QTest::qWait(10);
    ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
    QWidget *second = window.mdiArea()->subWindowList().first()->widget();
    // Null is accepted first because a new widget may be allocated at the address of the deleted
    // one, which would make the two look the same.
    EXPECT_TRUE(first.isNull() || first != second) << "a fresh instance";

    // The right is taken away while its window is open: the next choice must be refused without
    // closing or replacing that window.
    withdraw("rt000139");
    shown_.clear();
    action(window, "kufangguanli")->trigger();
    QTest::qWait(10);
    EXPECT_EQ(shown_, QStringList({"您没有库房管理的权限！"}));
    ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window.mdiArea()->subWindowList().first()->widget(), second) << "the open window stays";

    // "退出系统" on the tool strip closes the children and the frame.
    window.show();
    // Looked up from the whole window, since the button is not part of the menu bar.
    auto *exit = window.findChild<QPushButton *>("Command18");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), "退出系统");
    exit->click();
    QTest::qWait(10);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
}

TEST_P(StorekeeperWindow, StoreroomAccessWindowAddsOnceAndSavesTheUserShown) {
    grant("rt000139");
    // Only 张三 starts with a storeroom, so the two users can be told apart by their lists.
    exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values ('us900002', 'fk000002')");
    MainWindow window;
    action(window, "kufangguanli")->trigger();
    QWidget *form = window.mdiArea()->subWindowList().first()->widget();
    auto *chosen = child<QTreeWidget>(form, "ListView1");
    auto *candidates = child<QTreeWidget>(form, "ListView4");
    auto *grid = child<QTableView>(form, "DataGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 2) << "the administrator is not listed";
    EXPECT_EQ(names(candidates), QStringList({"干货库", "冻库", "酒水库"}));
    // The users by login id: kg first, then zhang (who has 冻库).
    EXPECT_TRUE(names(chosen).isEmpty());
    // Row 1 is zhang, the user whose storerooms are changed and saved below.
    grid->selectRow(1);
    EXPECT_EQ(names(chosen), QStringList({"冻库"}));

    // Selected in a different order from the list's, and including 冻库, which the user already has.
    select(candidates, {"酒水库", "冻库", "干货库"});
    child<QPushButton>(form, "Command4")->click();
    // 冻库 keeps its place and is not doubled; 干货库 and 酒水库 are added behind it in the order of the
    // candidate list, not in that of the selection.
    EXPECT_EQ(names(chosen), QStringList({"冻库", "干货库", "酒水库"}))
        << "冻库 once; the others in list order";
    select(chosen, {"干货库"});
    child<QPushButton>(form, "Command2")->click();
    EXPECT_EQ(names(chosen), QStringList({"冻库", "酒水库"}));

    // Moving away drops the unsaved change; saving stores what is shown.
    grid->selectRow(0);
    // Coming back shows the stored state again: 酒水库, added but never saved, is gone, and 冻库 alone
    // is left.
    grid->selectRow(1);
    EXPECT_EQ(names(chosen), QStringList({"冻库"}));
    select(candidates, {"酒水库"});
    child<QPushButton>(form, "Command4")->click();
    shown_.clear();
    child<QPushButton>(form, "Command7")->click();
    EXPECT_EQ(shown_, QStringList({"保存成功！"}));
    QVector<Choice> rooms;
    // Read back through the stock core instead of the form, so it proves what was stored and not
    // just what is displayed.
    ASSERT_EQ(ReadUserStorerooms("us900002", &rooms), db::kOk);
    ASSERT_EQ(rooms.size(), 2);
    EXPECT_EQ(rooms[1].key, "fk000003");

    // The shared storerooms.
    auto *shared = child<QTreeWidget>(form, "ListView2");
    // The shared storerooms have their own candidate list, add button and save button, separate
    // from those of the user.
    select(child<QTreeWidget>(form, "ListView3"), {"酒水库"});
    child<QPushButton>(form, "Command6")->click();
    EXPECT_EQ(names(shared), QStringList({"酒水库"}));
    child<QPushButton>(form, "Command3")->click();
    ASSERT_EQ(ReadSharedStorerooms(&rooms), db::kOk);
    // rooms still held the two entries of the previous read, so a size of 1 also shows that the
    // read replaces the list instead of adding to it.
    ASSERT_EQ(rooms.size(), 1);
    EXPECT_EQ(rooms[0].key, "fk000003");
}

TEST_P(StorekeeperWindow, CategoryAndItemWindowsAsAUserDrivesThem) {
    grant("rt000138");
    // The order of 12 is the base for the next number: a new category is offered 13.
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '干货', '原料类', "
         "12)");
    exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, spunit, spunit2, spyxnum, spticheng) "
         "values ('sp000001', 'lb000001', '面粉', '0099', '斤', '袋', 'mf', 10), "
         "('sp000002', 'lb000001', '大米', '0100', '斤', '袋', 'dm', 10)");
    // This voucher and its one line put 大米 in the books, and with it the category. 面粉 stays
    // unused.
    exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmaflag) values ('v1', '入库', '正常')");
    exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr) values ('d1', 'v1', 'sp000002')");
    MainWindow window;

    action(window, "splb")->trigger();
    QWidget *categories = window.mdiArea()->subWindowList().last()->widget();
    EXPECT_EQ(child<QLineEdit>(categories, "Text11")->text(), "干货");
    child<QPushButton>(categories, "Command1")->click();
    EXPECT_EQ(child<QLineEdit>(categories, "Text9")->text(), "13");
    EXPECT_EQ(child<QLineEdit>(categories, "Text2")->text(), "");
    // Delete the category shown: the question says what it does, and an item in the books stops it.
    child<QTableView>(categories, "DataGrid1")->selectRow(0);
    shown_.clear();
    // Set before the click, because the question is answered while click() is still running. Yes
    // is needed to get past it to the check on use.
    recorder_.answer = QMessageBox::Yes;
    child<QPushButton>(categories, "Command7")->click();
    // The order counts: the question comes first, and only after Yes is the category found to be
    // in use.
    EXPECT_EQ(shown_,
              QStringList({"删除商品类别将直接删除该类别下的商品，您确认要删除该类别吗？", kCategoryInUse}));
    EXPECT_EQ(scalar("select count(*) from kovarin_splb where usrfnbr = 'lb000001'"), "1");

    // Sub-windows are listed in order of creation by default, so last() is the one just opened,
    // while the category window stays open beside it.
    action(window, "spgl1")->trigger();
    QWidget *items = window.mdiArea()->subWindowList().last()->widget();
    EXPECT_EQ(child<QComboBox>(items, "Combo2")->currentText(), "干货");
    auto *grid = child<QTableView>(items, "DataGrid1");
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(child<QLineEdit>(items, "Text10")->text(), "大米") << "the last row is current";
    // Searching: the text is found in a name only after the codes and pinyin codes failed.
    auto *search = child<QLineEdit>(items, "Text4");
    // 面 occurs in neither the codes 0099 and 0100 nor the pinyin codes mf and dm, so only the
    // search by name can find 面粉.
    search->setText("面");
    QTest::keyClick(search, Qt::Key_Return);
    // The current row was 大米, so the search really moved to another item.
    EXPECT_EQ(child<QLineEdit>(items, "Text2")->text(), "sp000001");
    EXPECT_EQ(child<QLineEdit>(items, "Text9")->text(), "0099");
    // The item in the books cannot go; the other one can.
    grid->selectRow(1);
    shown_.clear();
    child<QPushButton>(items, "Command7")->click();
    // No question comes before this refusal, unlike with the category: the list holds this one
    // message although the recorder would answer Yes.
    EXPECT_EQ(shown_, QStringList({kItemInUse}));
    grid->selectRow(0);
    child<QPushButton>(items, "Command1")->click();
    // The new code is the shown item's code plus one, taken as a number: 0099 gives 100 without
    // leading zeros. Counting from the highest code, 0100, would give 101.
    EXPECT_EQ(child<QLineEdit>(items, "Text9")->text(), "100");
    auto *name = child<QLineEdit>(items, "Text10");
    name->setText("白糖");
    EXPECT_FALSE(child<QLineEdit>(items, "Text11")->text().isEmpty()) << "the pinyin follows the name";
    // Replaces the proposed 100 with a code that neither existing item has.
    child<QLineEdit>(items, "Text9")->setText("0200");
    child<QLineEdit>(items, "Text1")->setText("5");
    shown_.clear();
    child<QPushButton>(items, "Command2")->click();
    // A successful save of an item shows no message, in contrast to the storeroom and settlement
    // windows, which confirm theirs.
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    // No category was entered for the new item; it gets the one chosen in the combo box.
    EXPECT_EQ(scalar("select spusnbr from kovarin_sp where spname_cn = '白糖'"), "lb000001");
}

TEST_P(StorekeeperWindow, SettlementClockWindowStoresTheCheckedTexts) {
    grant("rt000141");
    MainWindow window;
    action(window, "jiesuanshijianshezhi")->trigger();
    QWidget *form = window.mdiArea()->subWindowList().last()->widget();
    auto *day = child<QLineEdit>(form, "Text1");
    auto *time = child<QLineEdit>(form, "Text2");
    EXPECT_EQ(day->text(), "");
    // The blanks are removed and the day is padded to two digits, so " 5 " comes back in the box
    // as "05".
    day->setText(" 5 ");
    time->setText("23:59:59");
    shown_.clear();
    child<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(shown_, QStringList({"设置成功！"}));
    EXPECT_EQ(day->text(), "05");
    // Blanks alone count as no entry, so the time is asked for and no success is reported.
    time->setText("  ");
    shown_.clear();
    child<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(shown_, QStringList({"请输入结算时间！"}));
}

// Supplies the parameters for every TEST_P above; without it none of them would run.
LUMORA_ON_BOTH_ENGINES(StorekeeperWindow);
