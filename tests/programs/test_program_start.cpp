// How the programs start: the splash window, the whole start from the splash through the sign-in to
// the main window as main runs it, the desks' sign-in again after "退出系统", a program without a
// sign-in, a station without its config.ini, Qt's own texts and the calendars in Chinese, the frames
// of all thirteen programs (every main window maximised), and pictures of the
// sign-in dialog and the main window of masterdata and frontcounter on the demo database (written
// to build/screenshots, so that anyone can look at the Chinese text), and the README's table of who may
// work in which program.
#include "accessdesk/mainwindow.h"
#include "cellarkeeper/mainwindow.h"
#include "db/connection.h"
#include "db/program.h"
#include "db/secret.h"
#include "db/settings.h"
#include "db/status.h"
#include "demo.h"
#include "frontcounter/mainwindow.h"
#include "hostdesk/mainwindow.h"
#include "insightdesk/mainwindow.h"
#include "kitchendesk/mainwindow.h"
#include "masterdata/mainwindow.h"
#include "memberdesk/mainwindow.h"
#include "passdesk/mainwindow.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/screenshot.h"
#include "session/logindialog.h"
#include "session/programframe.h"
#include "session/programstart.h"
#include "session/rights.h"
#include "session/session.h"
#include "session/signin.h"
#include "session/splashwindow.h"
#include "storekeeper/mainwindow.h"
#include "test_database.h"
#include "test_messages.h"
#include "test_wait.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/resource.h>

using namespace lumora;

// Two halves share the test: the first splash is closed by hand and its signals counted, then two
// more are left alone side by side to tell the timed splash from the one that waits for a user.
TEST(Splash, ClosesOnceOnAClickOrATypedKeyAndByItselfExceptAtThePass) {
    session::SplashWindow splash("masterdata");
    QSignalSpy closed(&splash, &session::SplashWindow::closed);
    splash.show();
    QTest::keyClick(&splash, Qt::Key_Shift); // types nothing
    EXPECT_EQ(closed.count(), 0);
    QTest::mouseClick(&splash, Qt::LeftButton);
    // This key comes after the click has already closed the splash, so the count of 1 below shows
    // that a second input sends no second closed signal.
    QTest::keyClick(&splash, Qt::Key_A);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(splash.findChild<QTimer *>("Timer1")->interval(), 3000);

    // Both are shown at the same moment so that one wait serves for both. The wait of 4000 ms
    // leaves a second of slack over the 3000 ms timer checked above.
    session::SplashWindow byItself("storekeeper"), pass("passdesk");
    QSignalSpy storekeeperClosed(&byItself, &session::SplashWindow::closed),
        passClosed(&pass, &session::SplashWindow::closed);
    byItself.show();
    pass.show();
    EXPECT_TRUE(storekeeperClosed.wait(4000));
    // By now the storekeeper's time has run out, and the pass has been up about as long. The extra
    // 100 ms allows for a timer that runs a little late, so a count of 0 means that no such timer
    // closes the pass.
    QTest::qWait(100);
    EXPECT_EQ(passClosed.count(), 0);
    QTest::keyClick(&pass, Qt::Key_Return);
    EXPECT_EQ(passClosed.count(), 1);
}

TEST(ProgramFrames, EachProgramHasItsFrame) {
    // Without a database the windows that read one at start say so; the frames stand all the same.
    lumora::testing::MessageRecorder messages;
    // The user must be set before the windows are made: the expected titles of frontcounter and
    // hostdesk carry this name, while the others must leave it out even though somebody is signed
    // in.
    session::SetCurrentUser({"us000002", "孙经理"});
    struct Case {
        // The maker hands over a bare pointer without a parent; the unique_ptr in the loop owns it
        // and deletes each window before the next one is made.
        std::function<QWidget *()> make;
        const char *form, *caption, *button;
    } cases[] = {
        {[] { return new frontcounter::MainWindow; }, "MDIForm1",
         "Lumora餐饮管理软件-frontcounter（当前登录用户：孙经理）", "Command6"},
        {[] { return new hostdesk::MainWindow; }, "MDIForm1",
         "Lumora餐饮管理软件-hostdesk（当前登录用户：孙经理）", "Command6"},
        {[] { return new masterdata::MainWindow; }, "MDIForm1", "Lumora餐饮管理软件-masterdata", "Command18"},
        {[] { return new passdesk::PassMainWindow; }, "mdiform1", "Lumora餐饮管理软件-passdesk", nullptr},
        {[] { return new kitchendesk::KitchenMainWindow; }, "MDIForm1", "Lumora餐饮管理软件-kitchendesk",
         "Command1"},
        {[] { return new memberdesk::MainWindow; }, "MDIForm1", "Lumora餐饮管理软件-memberdesk", "Command5"},
        {[] { return new storekeeper::MainWindow; }, "MDIForm1", "Lumora餐饮管理软件-storekeeper",
         "Command6"},
        {[] { return new cellarkeeper::MainWindow; }, "MDIForm1", "Lumora餐饮管理软件-cellarkeeper",
         "Command6"},
        {[] { return new accessdesk::MainWindow; }, "MDIForm1", "Lumora餐饮管理软件-accessdesk", "Command4"},
        {[] { return new insightdesk::MainWindow; }, "MDIForm1", "Lumora餐饮管理软件-insightdesk",
         "Command1"},
        {[] { return new session::ProgramWindow("printhub"); }, "Form1", "Lumora餐饮管理软件-printhub",
         nullptr},
        {[] { return new session::ProgramWindow("handheldhub"); }, "Form1", "Lumora餐饮管理软件-handheldhub",
         nullptr},
        {[] { return new session::ProgramWindow("mallupload"); }, "Form1", "Lumora餐饮管理软件-mallupload",
         nullptr},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QWidget> window(c.make());
        EXPECT_EQ(window->objectName(), c.form) << c.caption;
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        // Every main window fills its screen, the till's as the others'.
        EXPECT_EQ(window->isMaximized(), qobject_cast<session::ProgramFrame *>(window.get()) != nullptr)
            << c.caption;
        // A null button marks a program whose frame is not asked for one, and the lookup is left
        // out.
        if (c.button) {
            EXPECT_NE(window->findChild<QPushButton *>(c.button), nullptr) << c.caption;
        }
    }
    // The current user belongs to the whole process, so it is cleared for the tests that run after
    // this one.
    session::ClearCurrentUser();
}

TEST(ProgramMemory, APreparedProgramLeavesNoCoreDump) {
    // A core held the database password in clear. Start from a process that could dump one.
    rlimit core{};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &core), 0);
    // Raises the soft limit as far as the hard one allows. Shells often start with a soft limit of
    // 0, and then the check after the preparation would pass without the preparation having done
    // anything.
    core.rlim_cur = core.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &core), 0);
    // The dumpable flag is separate from the size limit and is set to 1 for the same reason: the 0
    // read at the end must be the work of PrepareProgram.
    ASSERT_EQ(prctl(PR_SET_DUMPABLE, 1, 0, 0, 0), 0);

    // The effect reaches the whole test process and is not undone here. A lowered hard limit can't
    // be raised again without privilege, so tests that run later in this process leave no core
    // either.
    session::PrepareProgram("frontcounter");
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &core), 0);
    EXPECT_EQ(core.rlim_cur, 0u);
    EXPECT_EQ(core.rlim_max, 0u) << "nor may the program raise it again";
    EXPECT_EQ(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
}

TEST(QtTexts, MessageBoxButtonsReadChineseOncePrepared) {
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm";
    // Without Qt's translation file the buttons would keep their English texts, which says nothing
    // about the program. The test is skipped with a loud message instead of failing.
    if (!QFile::exists(file))
        GTEST_SKIP() << "\n*** " << file.toStdString()
                     << " IS MISSING: Qt's Chinese texts are NOT TESTED. ***\n"
                        "*** Install qt6-translations-l10n (scripts/install-deps). ***";
    session::PrepareProgram("masterdata");
    // The program's name is blanked before the box is built, so the Chinese texts must come from
    // what the preparation installed in the process and hold without a name.
    db::SetProgramName(QString());
    QMessageBox box;
    const struct {
        QMessageBox::StandardButton button;
        const char *text;
    } cases[] = {{QMessageBox::Ok, "确定"},
                 {QMessageBox::Cancel, "取消"},
                 {QMessageBox::Yes, "是"},
                 {QMessageBox::No, "否"}};
    // All four buttons are added first and then looked up by their standard role, so the order in
    // which the box lays them out doesn't matter.
    for (const auto &c : cases)
        box.addButton(c.button);
    for (const auto &c : cases) {
        // Without the mnemonic: "是(&Y)" reads 是.
        QString text = box.button(c.button)->text();
        // The first alternative takes a bracketed mnemonic whole, the second a lone ampersand
        // inside a word. A text without either, such as 确定, passes unchanged.
        text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
}

// Whatever the language of the desktop (the tests run under LANG=C.UTF-8), a prepared program's
// controls are Chinese: a date picker's calendar names its month and its days in Chinese.
TEST(QtTexts, ADatePickersCalendarReadsChineseOncePrepared) {
    // An earlier test in the same process may already have prepared a program and left a Chinese
    // default locale. Going back to the system's locale, and checking that it is not Chinese,
    // makes the preparation below the one thing that can turn the calendar Chinese.
    QLocale::setDefault(QLocale::system());
    ASSERT_NE(QLocale().language(), QLocale::Chinese) << "the test needs a desktop in another language";
    session::PrepareProgram("storekeeper");
    db::SetProgramName(QString());
    QWidget form;
    QDateEdit *box = platform::NamedDateBox("DTPicker1", &form);
    box->setDate(QDate(2026, 12, 1));
    QCalendarWidget *calendar = box->calendarWidget();
    // Qt returns null here for a date edit without a calendar popup, so this also checks that
    // NamedDateBox switches the popup on.
    ASSERT_NE(calendar, nullptr);
    // QCalendarWidget has no public access to its month button or its day table, so both are found
    // by the object names Qt gives them inside. Should Qt rename them, the null checks fail rather
    // than the comparisons.
    auto *month = calendar->findChild<QToolButton *>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "十二月");
    auto *days = calendar->findChild<QTableView *>("qt_calendar_calendarview");
    ASSERT_NE(days, nullptr);
    QStringList header;
    // Row 0 of the calendar's model holds the names of the days. The check below asks only that
    // Monday and Sunday are among them, so neither the first day of the week nor a column for week
    // numbers matters.
    for (int column = 0; column < days->model()->columnCount(); ++column)
        header << days->model()->index(0, column).data().toString();
    EXPECT_TRUE(header.contains("周一") && header.contains("周日")) << header.join(' ').toStdString();
}

namespace {

// A window of the program that is on screen now: a top-level widget of that class, and of that
// object name when one is given.
template <class W> W *shownWindow(const char *name = nullptr) {
    // Windows that exist but are hidden don't count, nor do child widgets. Asked for plain QWidget
    // without a name, the function therefore answers whether anything at all is on screen, which
    // is how the tests check that a program has gone.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *window = qobject_cast<W *>(w);
            window && window->isWindow() && window->isVisible() && (!name || window->objectName() == name))
            return window;
    return nullptr;
}

template <class W> W *waitForWindow(const char *name = nullptr) {
    W *window = nullptr;
    // The predicate stores what it finds, so on success window holds the match of the last look.
    // Events are handled while waiting, which lets the program move on to its next window. After
    // the time limit the result is null, and callers have to check it before use.
    return QTest::qWaitFor([&] { return (window = shownWindow<W>(name)) != nullptr; },
                           lumora::testing::kEventWaitMs)
               ? window
               : nullptr;
}

void signInWith(QWidget *login, const QString &id, const QString &password) {
    login->findChild<QLineEdit *>("txtUserName")->setText(id);
    login->findChild<QLineEdit *>("txtPassword")->setText(password);
    login->findChild<QPushButton *>("Command1")->click();
}

// Should the program's loop still run after ms, fails the test with failure and ends the loop,
// closing its windows.
void guardTheLoop(QTimer &guard, int ms, const char *failure) {
    guard.setSingleShot(true);
    // The lambda keeps the bare pointer to the message, so failure must outlive the timer; the
    // callers pass string literals.
    QObject::connect(&guard, &QTimer::timeout, [failure] {
        ADD_FAILURE() << failure;
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // Closing the windows is not enough, since a window may refuse to close, as the desks'
        // second sign-in does. exit() ends the thread's running event loops, nested ones included,
        // and 1 marks the abnormal end.
        QCoreApplication::exit(1);
    });
    guard.start(ms);
}

// Runs a program's start as its main does, and drive() plays the user inside the program's event
// loop; the loop ends when drive() is done, or after 30 s should a step hang.
void runProgram(const std::function<int()> &start, const std::function<void()> &drive) {
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    // Qt would otherwise end the loop when the last visible window closes, for example between the
    // splash going and the sign-in coming. The setting is the application's, so the old value is
    // put back after the run.
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer guard;
    guardTheLoop(guard, 30000, "the program's start hung");
    // The user comes once the program's loop runs (the start may handle events before it does).
    std::function<void()> play = [&] {
        // A level of 0 means that no event loop is running and the timer was fired by a bare
        // processEvents() during the start. Playing now would be too early, as an exit() before
        // the loop begins has no effect. So it tries again every 10 ms until the level is 1 or
        // more.
        if (QThread::currentThread()->loopLevel() == 0) {
            QTimer::singleShot(10, play);
            return;
        }
        // A failed ASSERT inside drive() returns from drive() alone, so the windows are still
        // closed and the loop is still ended below.
        drive();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::exit(0);
    };
    // Queued before start() is called, because start() doesn't return until the program's loop has
    // ended.
    QTimer::singleShot(0, play);
    start();
    // The guard must be stopped before the wait below handles events again, or a late timeout
    // would report a hang after a run that ended well.
    guard.stop();
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
    QTest::qWait(10); // the windows closed with the run go
}

} // namespace

class ProgramStart : public lumora::testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base class returns from the base's SetUp alone, so it
        // has to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The starts under test read their connection from the station's config.ini, so the file
        // is written from the settings of the engine this test runs on.
        ASSERT_EQ(setup::WriteStationConfig(station().folder(), db::CurrentConnectionSettings()), db::kOk);
        // The table holds the hash, while the tests type the plain password into the sign-in. This
        // second user beside the administrator lets the desks' test see one user replaced by
        // another.
        exec("insert into kovarin_user (usrfnbr, uslogid, uspwd, usname, usflag, uszkl) "
             "values ('us100001', 'cashier', ?, '收银员', '正常', 100)",
             {db::HashPassword("pw 1")});
        session::ClearCurrentUser();
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    lumora::testing::MessageRecorder messages;
};

// The second function plays the user inside the program's loop. Each step waits for the next
// window and checks that the one before it is gone, so two of them on screen together fail the
// test.
TEST_P(ProgramStart, FromTheSplashThroughTheSignInToTheMainWindow) {
    runProgram(
        [] { return session::StartWithSignIn("masterdata", [] { return new masterdata::MainWindow; }); },
        [&] {
            auto *splash = waitForWindow<session::SplashWindow>();
            ASSERT_NE(splash, nullptr);
            EXPECT_EQ(shownWindow<session::LoginDialog>(), nullptr) << "the splash comes alone";
            QTest::mouseClick(splash, Qt::LeftButton);
            auto *login = waitForWindow<session::LoginDialog>();
            ASSERT_NE(login, nullptr);
            EXPECT_EQ(shownWindow<session::SplashWindow>(), nullptr);
            EXPECT_EQ(login->windowTitle(), "Lumora餐饮管理软件-masterdata");
            signInWith(login, "admin", lumora::testing::kTestAdminPassword);
            auto *main = waitForWindow<masterdata::MainWindow>();
            // A refused sign-in would show itself as a message and no main window, so the recorded
            // messages are printed with the failure.
            ASSERT_NE(main, nullptr) << messages.shown.join(' ').toStdString();
            EXPECT_EQ(shownWindow<session::LoginDialog>(), nullptr);
            EXPECT_EQ(main->windowTitle(), "Lumora餐饮管理软件-masterdata");
            EXPECT_EQ(session::CurrentUser().name, "系统管理员");
        });
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();
}

// A station whose config.ini is gone is told so on starting, before the splash and the sign-in, and
// the program ends: no sign-in could succeed.
TEST_P(ProgramStart, AStationWithoutItsFileIsToldOnStartingAndTheProgramEnds) {
    const QString path = station().path("config.ini");
    ASSERT_TRUE(QFile::remove(path));
    bool made = false;
    QTimer guard;
    // With 0 ms the guard fires as soon as an event loop handles its timers. A start that goes on
    // to the splash therefore fails at once instead of hanging, while one that returns straight
    // away leaves the guard unfired.
    guardTheLoop(guard, 0, "the program went on without its config.ini");
    // Called directly and not through runProgram, since no loop is expected to run and the
    // returned value is itself checked: 1, with the main window's maker not called.
    const int ended = session::StartWithSignIn("masterdata", [&] {
        made = true;
        return new masterdata::MainWindow;
    });
    guard.stop();
    QTest::qWait(10);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(made);
    ASSERT_EQ(messages.shown.size(), 1) << messages.shown.join(' ').toStdString();
    EXPECT_TRUE(
        messages.shown[0].startsWith("53: 找不到设置文件 " + path + "：请用 lumora-db config --folder "))
        << messages.shown[0].toStdString();
    EXPECT_EQ(shownWindow<QWidget>(), nullptr);
    // The failed start must not leave a new file behind in place of the missing one.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_P(ProgramStart, TheDesksSignInAgainAfterSignOut) {
    const struct {
        const char *program;
        std::function<QWidget *()> make;
    } cases[] = {
        {"frontcounter", [] { return new frontcounter::MainWindow; }},
        {"hostdesk", [] { return new hostdesk::MainWindow; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        const QString program = QString::fromLatin1(c.program);
        const QString caption = "Lumora餐饮管理软件-" + program;
        // "退出系统" on the main window shows the sign-in modal; play it when it comes.
        const auto signOut = [](QWidget *main, const std::function<void(session::LoginDialog *)> &play) {
            // The player is queued before the click below, because a sign-in run modal inside the
            // click holds up the lines after it. play is captured by value, so the queued call has
            // its own copy.
            QTimer::singleShot(0, [play] {
                auto *again = waitForWindow<session::LoginDialog>();
                if (!again) {
                    ADD_FAILURE() << "no sign-in after 退出系统";
                    return;
                }
                play(again);
            });
            main->findChild<QPushButton *>("Command6")->click();
        };
        runProgram([&] { return session::StartWithSignIn(program, c.make); },
                   [&] {
                       auto *splash = waitForWindow<session::SplashWindow>();
                       ASSERT_NE(splash, nullptr);
                       QTest::mouseClick(splash, Qt::LeftButton);
                       auto *login = waitForWindow<session::LoginDialog>();
                       ASSERT_NE(login, nullptr);
                       signInWith(login, "cashier", "pw 1");
                       // A QPointer turns null when its window is deleted. The first window may be
                       // deleted or merely hidden after the sign-out, and the later check accepts
                       // either without touching a dead object.
                       QPointer<QWidget> first = waitForWindow<QMainWindow>("MDIForm1");
                       ASSERT_TRUE(first);
                       EXPECT_EQ(first->windowTitle(), caption + "（当前登录用户：收银员）");

                       signOut(first, [&](session::LoginDialog *again) {
                           EXPECT_TRUE(again->isModal());
                           EXPECT_EQ(first->windowTitle(), caption) << "the caption forgets the user";
                           // close() stands for the user closing the dialog by its frame. The
                           // dialog must ignore it, and the same dialog then takes the
                           // administrator's sign-in.
                           again->close();
                           EXPECT_TRUE(again->isVisible()) << "only a sign-in or 取消 puts it away";
                           signInWith(again, "admin", lumora::testing::kTestAdminPassword);
                       });
                       // Gives the previous window time to close and any deferred deletion time to
                       // run before its pointer is looked at.
                       QTest::qWait(10);
                       EXPECT_TRUE(!first || !first->isVisible()) << "the previous user's window closed";
                       QPointer<QWidget> second = waitForWindow<QMainWindow>("MDIForm1");
                       ASSERT_TRUE(second);
                       EXPECT_NE(second.data(), first.data());
                       EXPECT_EQ(second->windowTitle(), caption + "（当前登录用户：系统管理员）");
                       EXPECT_EQ(session::CurrentUser().name, "系统管理员");

                       // The second round ends by cancelling. With the sign-in and the main window
                       // both gone, nothing may be left on screen, not even a hidden window
                       // brought back.
                       signOut(second, [](session::LoginDialog *again) {
                           again->findChild<QPushButton *>("cmdCancel")->click();
                       });
                       QTest::qWait(10);
                       EXPECT_TRUE(!second || !second->isVisible()) << "取消 ends the program";
                       EXPECT_EQ(shownWindow<QWidget>(), nullptr);
                   });
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();
}

TEST_P(ProgramStart, AProgramWithoutSignInIsNotStoppedByKeysItsDatabaseDoesNotUse) {
    // The value is marked as encrypted but can't be decrypted. MDBPASSWORD is damaged on both
    // engines; DBPASSWORD only where the engine is not MySQL, since there the connection needs the
    // good one from SetUp.
    ASSERT_EQ(db::WriteIni(db::kSectionDatabase, "MDBPASSWORD", "enc:damaged"), db::kOk);
    if (!onMysql()) {
        ASSERT_EQ(db::WriteIni(db::kSectionDatabase, "DBPASSWORD", "enc:damaged"), db::kOk);
    }
    // As at the program's start: nothing but the database's name is set.
    db::ConnectionSettings bare = db::CurrentConnectionSettings();
    // Wipes what the fixture had already set in the process, so the query inside the run can't
    // lean on the test's own connection details.
    bare.type = bare.server = bare.user = bare.password = QString();
    db::SetConnectionSettings(bare);
    runProgram(
        [] {
            return session::StartWithoutSignIn("printhub",
                                               [] { return new session::ProgramWindow("printhub"); });
        },
        [&] {
            auto *window = waitForWindow<session::ProgramWindow>();
            ASSERT_NE(window, nullptr);
            // A window alone would not prove a connection; the query does, since it has to reach
            // the database through the settings the start left in place.
            EXPECT_EQ(db::RunSql("select count(*) from kovarin_user"), db::kOk);
        });
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();
}

LUMORA_ON_BOTH_ENGINES(ProgramStart);

class Pictures : public lumora::testing::DatabaseTest {};

TEST_P(Pictures, SignInAsTheAdministratorAndShowTheMainWindow) {
    if (onMysql())
        GTEST_SKIP() << "pictures are taken once, on the embedded database";
    ASSERT_EQ(setup::WriteStationConfig(station().folder(), db::CurrentConnectionSettings()), db::kOk);
    setup::DemoOptions demo;
    ASSERT_EQ(setup::WriteDemo(demo), db::kOk);
    const QString folder = QStringLiteral(LUMORA_SCREENSHOT_DIR);
    QStringList shown;
    // Each message is kept for the failure text and answered with Ok, so no box waits for a user
    // who isn't there.
    const auto previous = platform::SetMessageAnswerer([&](const platform::ShownMessage &m) {
        shown << m.text;
        return QMessageBox::Ok;
    });
    // Each program signed in as the README's staff table has it: the administrator, a waiter at the
    // reception, the cook at the pass and in the kitchen.
    struct Case {
        const char *program;
        std::function<QWidget *()> make;
        const char *caption, *login;
    } cases[] = {
        {"masterdata", [] { return new masterdata::MainWindow; }, "Lumora餐饮管理软件-masterdata", "admin"},
        {"frontcounter", [] { return new frontcounter::MainWindow; },
         "Lumora餐饮管理软件-frontcounter（当前登录用户：系统管理员）", "admin"},
        {"hostdesk", [] { return new hostdesk::MainWindow; },
         "Lumora餐饮管理软件-hostdesk（当前登录用户：张伟）", "zhangwei"},
        {"passdesk", [] { return new passdesk::PassMainWindow; }, "Lumora餐饮管理软件-passdesk", "zhoushi"},
        {"kitchendesk", [] { return new kitchendesk::KitchenMainWindow; }, "Lumora餐饮管理软件-kitchendesk",
         "zhoushi"},
    };
    for (const Case &c : cases) {
        session::PrepareProgram(c.program);
        // The dialog is built directly, without the splash or the program's own loop, so it can be
        // filled in and pictured before anyone signs in.
        session::LoginDialog login(session::ProfileOf(c.program));
        login.show();
        const QString loginId = QString::fromUtf8(c.login);
        login.findChild<QLineEdit *>("txtUserName")->setText(loginId);
        login.findChild<QLineEdit *>("txtPassword")
            ->setText(loginId == "admin" ? lumora::testing::kTestAdminPassword : QStringLiteral("1234"));
        QTest::qWait(50);
        ASSERT_TRUE(platform::SaveWindowPicture(&login, folder + "/" + c.program + "-signin.png"));
        // The spy must exist before the click. The count is read straight after it without
        // waiting, so the sign-in has to finish within the click.
        QSignalSpy signedIn(&login, &session::LoginDialog::signedIn);
        login.findChild<QPushButton *>("Command1")->click();
        ASSERT_EQ(signedIn.count(), 1) << shown.join(' ').toStdString();
        // Made after the sign-in, because the titles of frontcounter and hostdesk name the user
        // who is signed in at that time.
        std::unique_ptr<QWidget> window(c.make());
        window->resize(1024, 700);
        window->show();
        QTest::qWait(50);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        const QString picture = folder + "/" + c.program + "-main.png";
        ASSERT_TRUE(platform::SaveWindowPicture(window.get(), picture));
        // The picture is read back from the disk. An unreadable file gives a null image of width
        // 0, so this checks the written file as well as its size.
        EXPECT_GE(QImage(picture).width(), 600);
    }
    platform::SetMessageAnswerer(previous);
    session::ClearCurrentUser();
}

LUMORA_ON_BOTH_ENGINES(Pictures);

// The README's table of the demo's staff says who may work in which program: each login signs in with
// its password, holds the top right of exactly the programs its row names, and is let in or refused by
// the sign-in of the programs that check an entry right as its row says.
class ReadmeStaff : public lumora::testing::DatabaseTest {};

TEST_P(ReadmeStaff, WhoMayEnterWhatIsAsTheReadmeSays) {
    QFile readme(QStringLiteral(LUMORA_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The heading is matched to the letter, so a renamed or reordered column stops the test here
    // instead of letting it read the wrong cells.
    const qsizetype head = text.indexOf(QStringLiteral("| login | name | group | may work in |"));
    ASSERT_GE(head, 0) << "the README has no staff table";
    struct Row {
        QStringList logins, programs;
    };
    QVector<Row> rows;
    // mid(2) passes over the heading and the rule of dashes below it; the first line that doesn't
    // begin with a bar ends the table.
    for (const QString &line : text.mid(head).split('\n').mid(2)) {
        if (!line.startsWith('|'))
            break;
        // The leading bar makes cell 0 empty. "| a | b | c | d |" splits into six parts, with the
        // logins in cell 1 and the programs in cell 4, so at least five are needed for the reads
        // below.
        const QStringList cells = line.split('|');
        ASSERT_GE(cells.size(), 5) << line.toStdString();
        Row row;
        for (QString login : cells[1].split(',')) {
            login = login.trimmed();
            login.remove('`');
            row.logins << login;
        }
        for (const QString &program : cells[4].split(','))
            row.programs << program.trimmed();
        rows << row;
    }
    // Guards against a table that was read too short: with few or no rows the loops below would
    // pass having checked little or nothing.
    ASSERT_GE(rows.size(), 6);

    ASSERT_EQ(setup::WriteDemo(setup::DemoOptions{}), db::kOk);
    // The programs' top rights, named by the program ("frontcounter 前台收银").
    ASSERT_EQ(db::RunSql("select rtrfnbr, rtname from kovarin_right where rtpnbr = 'rt00' order by rtrfnbr"),
              db::kOk);
    QHash<QString, QString> topRight;
    // The key is the name up to its first space, so "frontcounter 前台收银" is filed under
    // frontcounter. Two rights with the same first word would overwrite each other and show up in
    // the count below.
    for (auto set = db::GetRecordset(); !set->eof(); set->moveNext())
        topRight.insert(set->text("rtname").section(' ', 0, 0), set->text("rtrfnbr"));
    ASSERT_EQ(topRight.size(), 10);

    for (const Row &row : rows)
        for (const QString &login : row.logins) {
            const QString password =
                login == "admin" ? lumora::testing::kTestAdminPassword : QStringLiteral("1234");
            const session::SignInResult signedIn = session::SignIn(login, password);
            ASSERT_EQ(signedIn.outcome, session::SignInResult::SignedIn) << login.toStdString();
            // Goes through all ten programs and not just those in the row, so a right held beyond
            // the README's list fails just as a missing one does.
            for (auto top = topRight.cbegin(); top != topRight.cend(); ++top) {
                const QString &program = top.key();
                // "every program" counts when it is the row's sole entry; beside other names it
                // would be compared like a program's name.
                const bool listed =
                    row.programs.contains(program) || row.programs == QStringList{"every program"};
                const std::string what = (login + " in " + program).toStdString();
                EXPECT_EQ(session::CheckRight(signedIn.user.key, top.value()).held, listed) << what;
                const QStringList entry = session::ProfileOf(program).entryRights;
                if (entry.isEmpty())
                    continue;
                // Holding any one of the entry rights is enough to be let in. A program without
                // entry rights was passed over above, as its sign-in has none to compare with the
                // row.
                bool admitted = false;
                for (const QString &code : entry)
                    admitted = admitted || session::CheckRight(signedIn.user.key, code).held;
                EXPECT_EQ(admitted, listed) << what << " at the sign-in";
            }
        }
}

LUMORA_ON_BOTH_ENGINES(ReadmeStaff);
