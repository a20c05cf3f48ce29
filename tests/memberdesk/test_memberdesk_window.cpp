// The main window of memberdesk: each guarded item asks the rights check each time it is chosen,
// opens one maximised window for its item, and the report items open to every signed-in user.
#include "member_floor.h"
#include "memberdesk/listmasterform.h"
#include "memberdesk/mainwindow.h"
#include "memberdesk/memberform.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::memberdesk;
using namespace lumora::members;

namespace {

class MemberdeskWindow : public lumora::testing::MemberFloor {
protected:
    void grant(const QStringList &rights) {
        exec("delete from kovarin_udrrrelation where usnbr = 'us000042'");
        for (const QString &right : rights)
            exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000042', ?)", {right});
    }
    static QAction *item(MainWindow &w, const char *name) {
        return w.menuBar()->findChild<QAction *>(QString::fromLatin1(name));
    }
    static QStringList openForms(MainWindow &w) {
        QStringList names;
        for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
            if (sub->widget())
                names << sub->widget()->objectName();
        names.sort();
        return names;
    }
};

struct Guarded {
    const char *item, *right, *form, *refusal;
};
const Guarded kGuarded[] = {
    {"hygl1", "rt000021", "frmhychx", "您没有进入会员管理的权限！"},
    {"hytype1", "rt000022", "frmhyfl", "您没有进入会员类型的权限！"},
    {"hyktype1", "rt000023", "frmhyktype", "您没有进入会员卡类型的权限！"},
    {"jfdhtype1", "rt000032", "frmjfdhtype", "您没有进入积分兑换类型的权限！"},
};

TEST_P(MemberdeskWindow, GuardedItemsAskTheirRightEachTime) {
    MainWindow w;
    EXPECT_EQ(w.windowTitle().left(23), "Lumora餐饮管理软件-memberdesk");
    grant({});
    for (const Guarded &g : kGuarded) {
        SCOPED_TRACE(g.item);
        messages_.shown.clear();
        ASSERT_NE(item(w, g.item), nullptr);
        item(w, g.item)->trigger();
        EXPECT_EQ(messages_.shown, QStringList{QString::fromUtf8(g.refusal)});
    }
    EXPECT_TRUE(openForms(w).isEmpty());
    // The hidden toolbar buttons run the same items, check included.
    messages_.shown.clear();
    auto *hidden = w.findChild<QPushButton *>("Command3");
    ASSERT_NE(hidden, nullptr);
    emit hidden->clicked(); // a hidden toolbar button is also disabled: it can only be signalled
    EXPECT_EQ(messages_.shown, QStringList{"您没有进入会员管理的权限！"});

    // A right granted while the program runs counts at the next choice.
    grant({"rt000021", "rt000022", "rt000023", "rt000032"});
    messages_.shown.clear();
    for (const Guarded &g : kGuarded)
        item(w, g.item)->trigger();
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(' ').toStdString();
    EXPECT_EQ(openForms(w), (QStringList{"frmhychx", "frmhyfl", "frmhyktype", "frmjfdhtype"}));
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        EXPECT_TRUE(sub->isMaximized()) << sub->widget()->objectName().toStdString();
    // Choosing an item again replaces its window.
    QWidget *before = w.findChild<MemberForm *>();
    item(w, "hygl1")->trigger();
    QApplication::processEvents();
    QTest::qWait(10);
    EXPECT_EQ(w.findChildren<MemberForm *>().size(), 1);
    EXPECT_NE(w.findChild<MemberForm *>(), before);
    // ... and a right withdrawn refuses again, leaving the open window as it is.
    grant({});
    messages_.shown.clear();
    item(w, "hytype1")->trigger();
    EXPECT_EQ(messages_.shown, QStringList{"您没有进入会员类型的权限！"});
    EXPECT_EQ(openForms(w).size(), 4);
    // A right held through a group below the user's group lets the user in.
    exec("insert into kovarin_role (rlrfnbr, rlpnbr, rlname) values ('rl000001', 'rl00', '前台'), "
         "('rl000002', 'rl000001', '会员组')");
    exec("insert into kovarin_udrrrelation (usnbr, rlnbr) values ('us000042', 'rl000001')");
    exec("insert into kovarin_udrrrelation (rlnbr, rtnbr) values ('rl000002', 'rt000022')");
    messages_.shown.clear();
    item(w, "hytype1")->trigger();
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(' ').toStdString();
}

TEST_P(MemberdeskWindow, ReportsAreOpenToEveryone) {
    MainWindow w;
    grant({});
    for (const char *name : {"jfbb", "czbb", "jfdhbb", "hyxfjl"}) {
        SCOPED_TRACE(name);
        messages_.shown.clear();
        ASSERT_NE(item(w, name), nullptr);
        item(w, name)->trigger();
        EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(' ').toStdString();
    }
    EXPECT_EQ(openForms(w), (QStringList{"会员消费记录", "充值报表", "积分兑换报表", "积分报表"}));
    // The menus in the order of the menu bar.
    QStringList menus;
    for (QAction *a : w.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"会员管理", "会员类型", "会员卡类型", "积分兑换类型", "会员报表"}));
    EXPECT_NE(item(w, "exit"), nullptr);
}

LUMORA_ON_BOTH_ENGINES(MemberdeskWindow);

} // namespace
