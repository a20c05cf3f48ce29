// accessdesk's main window and the administrator's round on the demo database: the menus follow the
// signed-in user's rights; a manager made in the user window, put in a new group whose rights tree
// grants one of insightdesk's entry rights, signs in to insightdesk while a user without it is
// refused. Pictures of the user window and of a group's rights tree for a reviewer.
#include "accessdesk/granttree.h"
#include "accessdesk/mainwindow.h"
#include "accessdesk/nodetree.h"
#include "accessdesk/treeeditor.h"
#include "accessdesk/userform.h"
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "demo.h"
#include "platform/screenshot.h"
#include "session/logindialog.h"
#include "session/session.h"
#include "session/signin.h"
#include "setup.h"
#include "test_database.h"
#include "test_messages.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::accessdesk;

// Presses the real buttons, boxes, lists and trees by object name and then looks at the tables,
// the window or the recorded messages for the result. The base fixture provides the database; the
// helpers fill it through the forms or through SQL. The signed-in user lives in the session,
// outside the fixture, so a test sets it before it builds a MainWindow and TearDown clears it
// again. The longest test carries rows from one form to the next by their stored keys and ends in
// the sign-in dialog of another program.
class AccessdeskWindow : public lumora::testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base's SetUp returns only from that method, so this one
        // has to ask for it before it goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("accessdesk");
    }
    void TearDown() override {
        // The session outlives the fixture object; a user left in it would still be signed in when
        // the next test begins.
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    void signInAsAdmin() {
        // The key is looked up by login id, so a row with the id admin must exist by now; the name
        // is given here and not read from that row.
        session::SetCurrentUser(
            {scalar("select usrfnbr from kovarin_user where uslogid = 'admin'"), "系统管理员"});
    }
    // The search starts at the form because names such as Command1 occur in several windows.
    // click() calls directly connected slots before it returns, so a caller can check the result
    // on its next line.
    static void press(QWidget *form, const char *button) { form->findChild<QPushButton *>(button)->click(); }
    static void type(QWidget *form, const char *box, const QString &text) {
        form->findChild<QLineEdit *>(box)->setText(text);
    }
    // Chooses the list row whose hidden key column (keyColumn) holds key.
    static void chooseKey(QWidget *form, int keyColumn, const QString &key) {
        // Keys are compared trimmed, so padding in a stored key does not matter. The current index
        // is what moves, as it would with a user's click on the row.
        auto *grid = form->findChild<QTableView *>("DataGrid1");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, keyColumn).data().toString().trimmed() == key)
                grid->setCurrentIndex(grid->model()->index(r, 0));
        // Fails when no row held the key, since the current row is then still the earlier one or
        // none. The assertion leaves only this helper, not the calling test.
        ASSERT_EQ(grid->model()->index(grid->currentIndex().row(), keyColumn).data().toString().trimmed(),
                  key);
    }
    static void clickNode(QWidget *form, const QString &key) {
        auto *tree = form->findChild<NodeTree *>("TreeView1");
        // Making a node current does not emit itemClicked, which is why the signal is sent by hand
        // after it.
        tree->setCurrentItem(tree->findNode(key));
        emit tree->itemClicked(tree->findNode(key), 0);
    }
    static bool signsIn(const QString &program, const QString &login, const QString &password) {
        // The dialog is neither shown nor run with exec(): the click on its button carries out the
        // sign-in. The flag captured by reference is set before click() returns, and the
        // connection ends with the dialog.
        session::LoginDialog dialog(session::ProfileOf(program));
        bool done = false;
        QObject::connect(&dialog, &session::LoginDialog::signedIn, [&] { done = true; });
        dialog.findChild<QLineEdit *>("txtUserName")->setText(login);
        dialog.findChild<QLineEdit *>("txtPassword")->setText(password);
        dialog.findChild<QPushButton *>("Command1")->click();
        return done;
    }

    lumora::testing::MessageRecorder messages;
};

TEST_P(AccessdeskWindow, MenusFollowTheRightsHeldWhenTheWindowOpens) {
    // The user gets no group and no unit, so the rights a case sees come from the rows that case
    // inserts.
    exec("insert into kovarin_user (usrfnbr, uslogid, uspwd, usname, usflag) values ('us000101', 'u', '', "
         "'用户', '正常')");
    // Rights held, then the expected visibility of zzjg, yhgl and jsgl. With rt000028 and rt000029
    // the last two show and the first stays hidden.
    const struct {
        QStringList held;
        bool units, users, groups;
    } cases[] = {
        {{}, false, false, false},
        {{"rt000028", "rt000029"}, false, true, true},
        {{"rt000027"}, true, false, false},
        {{"rt900009"}, true, true, true}, // the program's top right covers all three
    };
    for (const auto &c : cases) {
        // Takes away the rows of the case before; otherwise rights would add up and later cases
        // would see menus they did not ask for.
        exec("delete from kovarin_udrrrelation where usnbr = 'us000101'");
        for (const QString &right : c.held)
            exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000101', ?)", {right});
        // The user must be set before the window is built, and each case builds a window of its
        // own, as the menus are settled by the rights held at that moment.
        session::SetCurrentUser({"us000101", "用户"});
        MainWindow window;
        // Needed for the button checks below: isVisible() of a child widget is false as long as
        // its window has not been shown.
        window.show();
        const std::string held = c.held.join(',').toStdString();
        // The menu's action is asked, not the menu: a QMenu is a popup and counts as hidden until
        // it is opened.
        EXPECT_EQ(window.menuBar()->findChild<QMenu *>("zzjg")->menuAction()->isVisible(), c.units) << held;
        EXPECT_EQ(window.menuBar()->findChild<QMenu *>("yhgl")->menuAction()->isVisible(), c.users) << held;
        EXPECT_EQ(window.menuBar()->findChild<QMenu *>("jsgl")->menuAction()->isVisible(), c.groups) << held;
        // The same three expectations hold in every case, so these buttons do not depend on the
        // rights.
        EXPECT_TRUE(window.findChild<QPushButton *>("Command4")->isVisible()) << held;
        EXPECT_TRUE(window.findChild<QPushButton *>("Command18")->isVisible()) << held;
        EXPECT_FALSE(window.findChild<QPushButton *>("Command1")->isVisible()) << held;
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << "menus are hidden without a word";
}

TEST_P(AccessdeskWindow, OpeningAnEditorAgainReplacesTheOpenOne) {
    signInAsAdmin();
    MainWindow window;
    window.show();
    window.findChild<QAction *>("yhgl1")->trigger();
    window.findChild<QAction *>("jsgl1")->trigger();
    window.findChild<QAction *>("yhgl1")->trigger();
    // Lets the event loop run, so that a window whose deletion was deferred is gone before the
    // count.
    QTest::qWait(20);
    // Three triggers leave two windows: one for the users, one for the groups.
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(window.findChildren<UserForm *>().size(), 1);
    window.findChild<QAction *>("exit")->trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST_P(AccessdeskWindow, AManagerMadeHereSignsInToInsightdeskAndOthersAreRefused) {
    // The unit dp000001 used below is not inserted by this test, so the demo data has to be
    // written first.
    ASSERT_EQ(setup::WriteDemo({}), db::kOk);
    signInAsAdmin();
    MainWindow window;
    window.show();

    // A group of its own with one of insightdesk's entry rights.
    window.findChild<QAction *>("jsgl1")->trigger();
    auto *groups = window.findChild<TreeEditorForm *>("frmrole");
    ASSERT_NE(groups, nullptr);
    press(groups, "Command1");
    type(groups, "Text2", "店长组");
    press(groups, "Command2");
    // The form gives the new group its key on saving, so the test has to read it back by name.
    const QString group = scalar("select rlrfnbr from kovarin_role where rlname = '店长组'");
    ASSERT_FALSE(group.isEmpty());
    // The group list keeps its key in column 2, the user list in column 5.
    chooseKey(groups, 2, group);
    press(groups, "Command5");
    auto *groupRights = groups->findChild<GrantTreeForm *>("frmroleright");
    ASSERT_NE(groupRights, nullptr);
    groupRights->tree()->findNode("rt000030")->setCheckState(0, Qt::Checked);
    press(groupRights, "Command4");

    // The manager and a user with no group, both in the front-of-house unit.
    window.findChild<QAction *>("yhgl1")->trigger();
    auto *users = window.findChild<UserForm *>("frmuser");
    ASSERT_NE(users, nullptr);
    // New users go into the unit clicked last, so this comes before both are made.
    clickNode(users, "dp000001");
    // No login id is typed: the window proposes it from the name, and the test reads it from the
    // table further down.
    for (const auto &[name, password] : {std::pair{"钱店长", "m-2026"}, {"孙新人", "n-2026"}}) {
        press(users, "Command1");
        type(users, "Text2", name);
        type(users, "Text5", password);
        press(users, "Command2");
    }
    const QString manager = scalar("select usrfnbr from kovarin_user where usname = '钱店长'");
    const QString managerLogin = scalar("select uslogid from kovarin_user where usname = '钱店长'");
    const QString newcomerLogin = scalar("select uslogid from kovarin_user where usname = '孙新人'");
    // One letter for each character: q, d and c. 长 counts as chang here, although the title is
    // spoken with zhang.
    EXPECT_EQ(managerLogin, "qdc") << "proposed from the pinyin initials";
    ASSERT_FALSE(manager.isEmpty()) << messages.shown.join(' ').toStdString();
    chooseKey(users, 5, manager);
    press(users, "Command5");
    auto *userGroups = users->findChild<GrantTreeForm *>("frmuserrole");
    ASSERT_NE(userGroups, nullptr);
    // Only the manager is ticked; the newcomer stays without a group and so without the entry
    // right.
    userGroups->tree()->findNode(group)->setCheckState(0, Qt::Checked);
    press(userGroups, "Command4");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();

    // The sign-in takes the database from config.ini, as at a station.
    ASSERT_EQ(setup::WriteStationConfig(station().folder(), db::CurrentConnectionSettings()), db::kOk);
    // Signs the administrator out, so the name found in the session after the dialog can only be
    // the manager's.
    session::ClearCurrentUser();
    EXPECT_TRUE(signsIn("insightdesk", managerLogin, "m-2026"));
    EXPECT_EQ(session::CurrentUser().name, "钱店长");
    session::ClearCurrentUser();
    // The password is the one the newcomer was made with; the message below shows that the missing
    // right is the cause of the refusal.
    EXPECT_FALSE(signsIn("insightdesk", newcomerLogin, "n-2026"));
    // value(0) gives an empty string when nothing was shown, so the check then fails instead of
    // reading past the list.
    EXPECT_EQ(messages.shown.value(0), "您没有进入该系统的权限！");
}

TEST_P(AccessdeskWindow, PicturesForAReviewer) {
    if (onMysql())
        GTEST_SKIP() << "pictures are taken once, on the embedded database";
    ASSERT_EQ(setup::WriteDemo({}), db::kOk);
    signInAsAdmin();
    const QString folder = QStringLiteral(LUMORA_SCREENSHOT_DIR);
    MainWindow window;
    // A fixed size keeps the picture's layout the same from run to run.
    window.resize(1280, 800);
    window.show();
    window.findChild<QAction *>("yhgl1")->trigger();
    auto *users = window.findChild<UserForm *>("frmuser");
    ASSERT_NE(users, nullptr);
    clickNode(users, "dp000001");
    // Gives the window time to lay itself out and paint before it is captured.
    QTest::qWait(100);
    EXPECT_TRUE(platform::SaveWindowPicture(&window, folder + "/accessdesk-users.png"));

    window.findChild<QAction *>("jsgl1")->trigger();
    auto *groups = window.findChild<TreeEditorForm *>("frmrole");
    ASSERT_NE(groups, nullptr);
    chooseKey(groups, 2, "rl000002");
    press(groups, "Command5");
    auto *rights = groups->findChild<GrantTreeForm *>("frmroleright");
    ASSERT_NE(rights, nullptr);
    rights->resize(480, 720);
    // Opens the nested rights too, which the picture would otherwise leave folded away.
    rights->tree()->expandAll();
    QTest::qWait(100);
    EXPECT_TRUE(platform::SaveWindowPicture(rights, folder + "/accessdesk-group-rights.png"));
}

// TEST_P only defines the tests; they run because the suite is instantiated here.
LUMORA_ON_BOTH_ENGINES(AccessdeskWindow);
