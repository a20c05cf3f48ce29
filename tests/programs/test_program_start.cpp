// How the programs start: the splash window, the frames of all thirteen programs, and pictures of
// the sign-in dialog and the main window of masterdata and frontcounter on the demo database
// (written to build/screenshots, so that anyone can look at the Chinese text).
#include "accessdesk/mainwindow.h"
#include "cellarkeeper/mainwindow.h"
#include "db/connection.h"
#include "db/status.h"
#include "demo.h"
#include "frontcounter/mainwindow.h"
#include "hostdesk/mainwindow.h"
#include "insightdesk/mainwindow.h"
#include "kitchen/kitchendesk_mainwindow.h"
#include "kitchen/passdesk_mainwindow.h"
#include "masterdata/mainwindow.h"
#include "memberdesk/mainwindow.h"
#include "platform/messages.h"
#include "platform/screenshot.h"
#include "session/logindialog.h"
#include "session/programframe.h"
#include "session/programstart.h"
#include "session/session.h"
#include "session/splashwindow.h"
#include "storekeeper/mainwindow.h"
#include "test_database.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;

TEST(Splash, ClosesOnceOnAClickOrATypedKeyAndByItselfExceptAtThePass) {
    session::SplashWindow splash("masterdata");
    QSignalSpy closed(&splash, &session::SplashWindow::closed);
    splash.show();
    QTest::keyClick(&splash, Qt::Key_Shift); // types nothing
    EXPECT_EQ(closed.count(), 0);
    QTest::mouseClick(&splash, Qt::LeftButton);
    QTest::keyClick(&splash, Qt::Key_A);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(splash.findChild<QTimer *>("Timer1")->interval(), 3000);

    session::SplashWindow byItself("storekeeper"), pass("passdesk");
    QSignalSpy storekeeperClosed(&byItself, &session::SplashWindow::closed),
        passClosed(&pass, &session::SplashWindow::closed);
    byItself.show();
    pass.show();
    EXPECT_TRUE(storekeeperClosed.wait(4000));
    QTest::qWait(100);
    EXPECT_EQ(passClosed.count(), 0);
    QTest::keyClick(&pass, Qt::Key_Return);
    EXPECT_EQ(passClosed.count(), 1);
}

TEST(ProgramFrames, EachProgramHasItsFrame) {
    session::SetCurrentUser({"us000002", "孙经理"});
    struct Case {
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
        if (c.button) {
            EXPECT_NE(window->findChild<QPushButton *>(c.button), nullptr) << c.caption;
        }
    }
    session::ClearCurrentUser();
}

class Pictures : public lumora::testing::DatabaseTest {};

TEST_P(Pictures, SignInAsTheAdministratorAndShowTheMainWindow) {
    if (onMysql())
        GTEST_SKIP() << "pictures are taken once, on the embedded database";
    ASSERT_EQ(setup::WriteStationConfig(station().folder(), db::CurrentConnectionSettings()), db::kOk);
    setup::DemoOptions demo;
    ASSERT_EQ(setup::WriteDemo(demo), db::kOk);
    const QString folder = QStringLiteral(LUMORA_SCREENSHOT_DIR);
    QStringList shown;
    const auto previous = platform::SetMessageAnswerer([&](const platform::ShownMessage &m) {
        shown << m.text;
        return QMessageBox::Ok;
    });
    struct Case {
        const char *program;
        std::function<QWidget *()> make;
        const char *caption;
    } cases[] = {
        {"masterdata", [] { return new masterdata::MainWindow; }, "Lumora餐饮管理软件-masterdata"},
        {"frontcounter", [] { return new frontcounter::MainWindow; },
         "Lumora餐饮管理软件-frontcounter（当前登录用户：系统管理员）"},
    };
    for (const Case &c : cases) {
        session::PrepareProgram(c.program);
        session::LoginDialog login(session::ProfileOf(c.program));
        login.show();
        login.findChild<QLineEdit *>("txtUserName")->setText("admin");
        login.findChild<QLineEdit *>("txtPassword")->setText(lumora::testing::kTestAdminPassword);
        QTest::qWait(50);
        ASSERT_TRUE(platform::SaveWindowPicture(&login, folder + "/" + c.program + "-signin.png"));
        QSignalSpy signedIn(&login, &session::LoginDialog::signedIn);
        login.findChild<QPushButton *>("Command1")->click();
        ASSERT_EQ(signedIn.count(), 1) << shown.join(' ').toStdString();
        std::unique_ptr<QWidget> window(c.make());
        window->resize(1024, 700);
        window->show();
        QTest::qWait(50);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        const QString picture = folder + "/" + c.program + "-main.png";
        ASSERT_TRUE(platform::SaveWindowPicture(window.get(), picture));
        EXPECT_GE(QImage(picture).width(), 600);
    }
    platform::SetMessageAnswerer(previous);
    session::ClearCurrentUser();
}

LUMORA_ON_BOTH_ENGINES(Pictures);
