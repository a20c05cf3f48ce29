// masterdata's menu as one table: every item with its right code, the words of its refusal and the
// form it opens. A user without the right is refused with "您没有" + name + "的权限！" and nothing
// opens or closes; a user who holds exactly that right gets the form. The special item lists ask
// no right.
#include "db/program.h"
#include "db/status.h"
#include "masterdata/mainwindow.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumora;

namespace {

struct MenuItem {
    const char *control;
    const char *right;   // nullptr: no right asked
    const char *refusal; // the whole message
    const char *form;    // the object name of the form it opens
};

const MenuItem kItems[] = {
    {"spl", "rt000084", "您没有进入商品类别的权限！", "商品类别"},
    {"lbfz", "rt000084", "您没有进入商品类别的权限！", "类别分组"},
    {"sp", "rt000039", "您没有进入商品管理的权限！", "商品"},
    {"tjsp", nullptr, nullptr, "特殊商品"},
    {"tjp", nullptr, nullptr, "特殊商品"},
    {"gqsp", nullptr, nullptr, "特殊商品"},
    {"dyj1", "rt000041", "您没有进入打印机管理的权限！", "打印机"},
    {"djdy", "rt000085", "您没有进入单据设置的权限！", "单据打印"},
    {"fkf", "rt000042", "您没有进入部门管理的权限！", "部门管理"},
    {"ccb", "rt000043", "您没有进入传菜部管理的权限！", "传菜部"},
    {"syd", "rt000044", "您没有进入区域管理的权限！", "区域管理"},
    {"qyfz", "rt000044", "您没有进入区域管理的权限！", "区域分组"},
    {"th", "rt000045", "您没有进入台位管理的权限！", "台位管理"},
    {"twfa", "rt000074", "您没有台位方案的权限！", "台位布局"},
    {"pdatwfa", "rt000086", "您没有进入PDA台位方案管理的权限！", "PDA台位方案"},
    {"tcyy", "rt000059", "您没有进入退菜原因的权限！", "退菜原因"},
    {"zengsong", "rt000087", "您没有进入赠送原因的权限！", "赠送原因"},
    {"zf", "rt000060", "您没有进入做法管理的权限！", "做法"},
    {"danwei", "rt000061", "您没有进入单位管理的权限！", "单位"},
    {"zhekou", "rt000088", "您没有进入折扣管理的权限！", "折扣管理"},
    {"cxlb", "rt000089", "您没有进入促销类别管理的权限！", "促销类别"}, // hidden, guarded all the same
    {"cxspgl1", "rt000090", "您没有进入促销管理的权限！", "促销商品管理"},
    {"zy", "rt000081", "您没有转移至历史库的权限！", "frmsjzy"},
    {"qyxx", "rt000047", "您没有进入企业信息管理的权限！", "企业信息"},
};

} // namespace

class MasterdataMenu : public lumora::testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
        // The floor's forms want a printer to route to.
        exec("insert into kovarin_printer (prrfnbr, prname) values ('pr000001', '厨房打印机')");
        session::SetCurrentUser({"us100001", "收银员"});
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    void holdOnly(const char *right) {
        exec("delete from kovarin_udrrrelation where usnbr = 'us100001'");
        if (right)
            exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us100001', ?)",
                 {QString::fromLatin1(right)});
    }
    // The forms open in the frame, by object name.
    static QStringList openForms(masterdata::MainWindow &window) {
        QStringList forms;
        for (QMdiSubWindow *sub : window.mdiArea()->subWindowList())
            if (sub->widget())
                forms << sub->widget()->objectName();
        return forms;
    }

    lumora::testing::MessageRecorder messages;
};

TEST_P(MasterdataMenu, EveryItemAsksItsRightAndOpensItsForm) {
    masterdata::MainWindow window;
    window.show();
    // The table holds every item of the menu but "退出系统".
    QSet<QString> inMenu, inTable;
    for (QAction *action : window.menuBar()->findChildren<QAction *>())
        if (!action->isSeparator() && !action->menu() && !action->objectName().isEmpty() &&
            action->objectName() != "chuichu")
            inMenu << action->objectName();
    for (const MenuItem &item : kItems)
        inTable << QString::fromLatin1(item.control);
    EXPECT_EQ(inMenu, inTable);

    for (const MenuItem &item : kItems) {
        SCOPED_TRACE(item.control);
        auto *action = window.menuBar()->findChild<QAction *>(QString::fromLatin1(item.control));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isVisible(), QLatin1String(item.control) != QLatin1String("cxlb"));
        messages.shown.clear();
        if (item.right) {
            // Refused: the message, and the form opened before stays as it was.
            holdOnly(nullptr);
            const QStringList before = openForms(window);
            action->trigger();
            EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(item.refusal)});
            EXPECT_EQ(openForms(window), before);
            messages.shown.clear();
        }
        holdOnly(item.right);
        action->trigger();
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();
        QMdiSubWindow *active = window.mdiArea()->activeSubWindow();
        ASSERT_TRUE(active && active->widget());
        QPointer<QWidget> form = active->widget();
        EXPECT_EQ(form->objectName(), QString::fromUtf8(item.form));
        EXPECT_TRUE(active->isMaximized());
        if (!item.right) {
            EXPECT_EQ(form->windowTitle(), action->text()) << "a special list is captioned by its kind";
            continue;
        }
        // Refused again while the form is open: it stays open, the same instance.
        holdOnly(nullptr);
        action->trigger();
        EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(item.refusal)});
        QTest::qWait(0);
        EXPECT_TRUE(form && form->isVisible());
    }
    // The special lists share one window; every other item has its own.
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), std::size(kItems) - 2);
}

LUMORA_ON_BOTH_ENGINES(MasterdataMenu);
