// masterdata on the demo database: every menu item the administrator holds opens its form, and
// pictures of the main window, the item form with a category loaded and the set-menu window.
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "demo.h"
#include "masterdata/itemform.h"
#include "masterdata/mainwindow.h"
#include "masterdata/setmenuform.h"
#include "platform/messages.h"
#include "platform/screenshot.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::masterdata;

// Runs the main window of masterdata over a demo database written afresh for each test, with the
// administrator signed in. One test triggers the menu items and counts the windows they open; the
// other steers the item form and the set-menu window to a known state and saves pictures of them.
// Both rely on the message recorder or on widget names to see what a user would see.
class MasterdataWindow : public lumora::testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
        // The administrator's key is read from the database just below, so the demo has to be
        // written first; ASSERT_EQ leaves SetUp if that fails.
        ASSERT_EQ(setup::WriteDemo({}), db::kOk);
        session::SetCurrentUser(
            {scalar("select usrfnbr from kovarin_user where uslogid = 'admin'"), "系统管理员"});
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    lumora::testing::MessageRecorder recorder_;
    QStringList &shown_ = recorder_.shown;
};

TEST_P(MasterdataWindow, EveryMenuItemWithAFormOpensIt) {
    MainWindow window;
    int opened = 0;
    for (QAction *action : window.menuBar()->findChildren<QAction *>()) {
        if (!action->isEnabled() || action->isSeparator() || action->menu() ||
            action->objectName().isEmpty() || action->objectName() == "chuichu")
            continue;
        action->trigger();
        ++opened;
        EXPECT_TRUE(shown_.isEmpty())
            << action->objectName().toStdString() << ": " << shown_.join(' ').toStdString();
        // Emptied after each item, so a message is reported against the item that caused it and
        // not against those after it.
        shown_.clear();
    }
    // Keeps the test from passing when the loop finds nothing to trigger. With 13 items opened,
    // the window count below must be 11.
    EXPECT_GE(opened, 13);
    // The three special lists share one window.
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), opened - 2);
}

TEST_P(MasterdataWindow, PicturesForAReviewer) {
    if (onMysql())
        GTEST_SKIP() << "pictures are taken once, on the embedded database";
    const QString folder = QStringLiteral(LUMORA_SCREENSHOT_DIR);
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    window.findChild<QAction *>("sp")->trigger();
    auto *items = window.findChild<ItemForm *>();
    ASSERT_NE(items, nullptr);
    // As a user does: choose the category.
    auto *category = items->findChild<QComboBox *>("Combo2");
    ASSERT_NE(category, nullptr);
    category->setCurrentIndex(category->findText("热菜"));
    // Runs the event loop, so that pending layout and paint events are handled before the picture
    // is taken.
    QTest::qWait(100);
    EXPECT_TRUE(platform::SaveWindowPicture(&window, folder + "/masterdata-items.png"));
    window.mdiArea()->closeAllSubWindows();
    QTest::qWait(50);
    EXPECT_TRUE(platform::SaveWindowPicture(&window, folder + "/masterdata-menu.png"));

    SetMenuForm sets;
    sets.resize(1000, 650);
    sets.setSetItem(scalar("select sprfnbr from kovarin_sp where spname_cn = '双人套餐'"), "双人套餐");
    sets.refreshrecord();
    sets.show();
    QTest::qWait(100);
    EXPECT_TRUE(platform::SaveWindowPicture(&sets, folder + "/masterdata-setmenu.png"));
}

LUMORA_ON_BOTH_ENGINES(MasterdataWindow);
