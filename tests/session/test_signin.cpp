// The sign-in dialog driven offscreen for the program differences that matter, the slowing down of
// wrong sign-ins, the sign-in and password statements on both engines, and the change of one's own
// password.
#include "db/connection.h"
#include "db/secret.h"
#include "db/settings.h"
#include "db/status.h"
#include "platform/messages.h"
#include "session/logindialog.h"
#include "session/passworddialog.h"
#include "session/session.h"
#include "session/signin.h"
#include "setup.h"
#include "test_database.h"
#include "test_messages.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora::db;
using namespace lumora::session;
using lumora::platform::SetMessageAnswerer;
using lumora::platform::ShownMessage;
using lumora::testing::DatabaseTest;

namespace {

// A sign-in clock the test moves by hand, installed while it lives.
struct HandClock {
    qint64 now = 5'000'000;
    SignInClock previous = SetSignInClock([this] { return now; });
    ~HandClock() { SetSignInClock(previous); }
};

} // namespace

TEST(SignInThrottle, WaitsFromTheThirdWrongPairDoublingUpTo30Seconds) {
    HandClock clock;
    SignInThrottle throttle;
    for (const qint64 wait : {0, 0, 2000, 4000, 8000, 16000, 30000, 30000}) {
        throttle.wrongPair();
        EXPECT_EQ(throttle.remainingMs(), wait);
    }
    for (int i = 0; i < 100; ++i)
        throttle.wrongPair();
    EXPECT_EQ(throttle.remainingMs(), 30000) << "however many wrong pairs";
    clock.now += 29999;
    EXPECT_EQ(throttle.remainingMs(), 1);
    clock.now += 1;
    EXPECT_EQ(throttle.remainingMs(), 0);
    throttle.rightPair();
    throttle.wrongPair();
    throttle.wrongPair();
    EXPECT_EQ(throttle.remainingMs(), 0) << "a right pair starts the count afresh";
    throttle.wrongPair();
    EXPECT_EQ(throttle.remainingMs(), 2000);
}

class SignInTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The dialog takes the database from config.ini, as at a station.
        ASSERT_EQ(lumora::setup::WriteStationConfig(station().folder(), CurrentConnectionSettings()), kOk);
        static const QString hash = HashPassword("pw 1");
        const QStringList users{"us100001|cashier|正常", "us100002|away|暂停"};
        for (const QString &u : users)
            exec("insert into kovarin_user (usrfnbr, uslogid, uspwd, usname, usflag, uszkl) "
                 "values (?, ?, ?, ?, ?, 100)",
                 {u.section('|', 0, 0), u.section('|', 1, 1), hash, " 收银员 ", u.section('|', 2, 2)});
        ClearCurrentUser();
    }
    void TearDown() override {
        ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    // Types into the dialog and presses OK; answers whether it signed in.
    bool signIn(LoginDialog &dialog, const QString &login, const QString &password) {
        bool done = false;
        const auto connection = QObject::connect(&dialog, &LoginDialog::signedIn, [&] { done = true; });
        dialog.findChild<QLineEdit *>("txtUserName")->setText(login);
        dialog.findChild<QLineEdit *>("txtPassword")->setText(password);
        dialog.findChild<QPushButton *>("Command1")->click();
        QObject::disconnect(connection);
        return done;
    }

    QString setting(const QString &key) {
        QString value;
        ReadIni(kSectionSettings, key, value);
        return value;
    }

    lumora::testing::MessageRecorder recorder_;
    QStringList &shown_ = recorder_.shown;
};

TEST_P(SignInTest, ARightPairSignsInAndOnlyActiveUsersCan) {
    struct Case {
        const char *login, *password;
        SignInResult::Outcome outcome;
    } cases[] = {
        {"cashier", "pw 1", SignInResult::SignedIn},
        {"  cashier ", " pw 1  ", SignInResult::SignedIn}, // blanks around are ignored
        {"CASHIER", "pw 1", SignInResult::SignedIn},       // login ids compare without Latin case
        {"cashier", "pw 2", SignInResult::WrongPair},
        {"nobody", "pw 1", SignInResult::WrongPair},
        {"away", "pw 1", SignInResult::WrongPair}, // suspended
        {"   ", "", SignInResult::WrongPair},
    };
    for (const Case &c : cases) {
        const SignInResult r = SignIn(c.login, c.password);
        EXPECT_EQ(r.outcome, c.outcome) << c.login;
        if (r.outcome == SignInResult::SignedIn) {
            EXPECT_EQ(r.user.key, "us100001");
            EXPECT_EQ(r.user.name, "收银员");
        }
    }
}

TEST_P(SignInTest, WrongPairAndSuspendedUserKeepTheDialogOpen) {
    LoginDialog dialog(ProfileOf("masterdata"));
    EXPECT_FALSE(signIn(dialog, "cashier", "wrong"));
    EXPECT_FALSE(signIn(dialog, "away", "pw 1"));
    EXPECT_EQ(shown_, QStringList({"登录ID或密码不正确", "登录ID或密码不正确"}));
    EXPECT_TRUE(CurrentUser().key.isEmpty());
    EXPECT_FALSE(signIn(dialog, "", "pw 1"));
    EXPECT_EQ(shown_.last(), "请输入登录ID");
    EXPECT_TRUE(signIn(dialog, "cashier", "pw 1"));
    EXPECT_EQ(CurrentUser().key, "us100001");
    EXPECT_EQ(CurrentUser().name, "收银员");
}

TEST_P(SignInTest, RemembersTheLoginAndOnlyAProtectedPassword) {
    {
        LoginDialog dialog(ProfileOf("masterdata"));
        dialog.findChild<QCheckBox *>("Check1")->setChecked(true);
        ASSERT_TRUE(signIn(dialog, "cashier", "pw 1"));
    }
    EXPECT_EQ(setting("保存密码"), "yes");
    EXPECT_EQ(setting("登录名"), "cashier");
    EXPECT_TRUE(setting("密码").startsWith("enc:"));
    EXPECT_FALSE(lumora::testing::FileBytes(station().path("config.ini")).contains("pw 1"));
    {
        LoginDialog again(ProfileOf("masterdata"));
        EXPECT_EQ(again.findChild<QLineEdit *>("txtUserName")->text(), "cashier");
        EXPECT_EQ(again.findChild<QLineEdit *>("txtPassword")->text(), "pw 1");
        EXPECT_TRUE(again.findChild<QCheckBox *>("Check1")->isChecked());
        // The cash desk fills in the login id only.
        LoginDialog till(ProfileOf("frontcounter"));
        EXPECT_EQ(till.findChild<QLineEdit *>("txtUserName")->text(), "cashier");
        EXPECT_EQ(till.findChild<QLineEdit *>("txtPassword")->text(), "");
    }
    // A damaged remembered password leaves the box empty and the rest filled in.
    ASSERT_EQ(WriteIni(kSectionSettings, "密码", "enc:garbage"), kOk);
    LoginDialog damaged(ProfileOf("masterdata"));
    EXPECT_EQ(damaged.findChild<QLineEdit *>("txtPassword")->text(), "");
    EXPECT_EQ(damaged.findChild<QLineEdit *>("txtUserName")->text(), "cashier");
    // So does one that stands in clear: it is never used.
    ASSERT_EQ(WriteIni(kSectionSettings, "密码", "pw 1"), kOk);
    LoginDialog clear(ProfileOf("masterdata"));
    EXPECT_EQ(clear.findChild<QLineEdit *>("txtPassword")->text(), "");
    // Unticked, a sign-in forgets both; the cash desk keeps the login id.
    {
        LoginDialog dialog(ProfileOf("masterdata"));
        dialog.findChild<QCheckBox *>("Check1")->setChecked(false);
        signIn(dialog, "cashier", "wrong");
    }
    EXPECT_EQ(setting("登录名"), "");
    EXPECT_EQ(setting("密码"), "");
    {
        LoginDialog till(ProfileOf("frontcounter"));
        signIn(till, "cashier", "wrong");
    }
    EXPECT_EQ(setting("登录名"), "cashier");
}

TEST_P(SignInTest, WrongPairsInARowMakeTheNextAttemptWait) {
    HandClock clock;
    LoginDialog dialog(ProfileOf("masterdata"));
    auto *ok = dialog.findChild<QPushButton *>("Command1");
    auto *wait = dialog.findChild<QLabel *>("lblLabels(2)");
    auto *timer = dialog.findChild<QTimer *>("Timer1");
    ASSERT_TRUE(ok && wait && timer);
    auto later = [&](qint64 ms) {
        clock.now += ms;
        QMetaObject::invokeMethod(timer, "timeout");
    };
    EXPECT_FALSE(signIn(dialog, "cashier", "wrong"));
    EXPECT_FALSE(signIn(dialog, "nobody", "pw 1"));
    EXPECT_TRUE(ok->isEnabled()) << "two wrong pairs cost no wait";
    EXPECT_FALSE(signIn(dialog, "cashier", "wrong"));
    EXPECT_EQ(shown_.last(), "登录ID或密码不正确");
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(wait->text(), "登录ID或密码多次不正确，请 2 秒后再试");

    const qsizetype messages = shown_.size();
    EXPECT_FALSE(signIn(dialog, "cashier", "pw 1")) << "not even the right pair goes while the wait lasts";
    EXPECT_EQ(shown_.size(), messages);
    later(1500);
    EXPECT_EQ(wait->text(), "登录ID或密码多次不正确，请 1 秒后再试");
    EXPECT_FALSE(ok->isEnabled());
    later(500);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(wait->text(), "");
    EXPECT_FALSE(timer->isActive());

    EXPECT_FALSE(signIn(dialog, "cashier", "wrong"));
    EXPECT_EQ(wait->text(), "登录ID或密码多次不正确，请 4 秒后再试");
    later(4000);
    EXPECT_TRUE(signIn(dialog, "cashier", "pw 1"));
    EXPECT_FALSE(signIn(dialog, "cashier", "wrong"));
    EXPECT_FALSE(signIn(dialog, "cashier", "wrong"));
    EXPECT_TRUE(ok->isEnabled()) << "a right sign-in starts the count afresh";
}

TEST_P(SignInTest, EntryRightsAreCheckedAfterTheLookup) {
    LoginDialog dialog(ProfileOf("insightdesk"));
    EXPECT_FALSE(signIn(dialog, "cashier", "pw 1"));
    EXPECT_EQ(shown_.last(), "您没有进入该系统的权限！");
    EXPECT_TRUE(CurrentUser().key.isEmpty());
    exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us100001', 'rt000091')");
    EXPECT_TRUE(signIn(dialog, "cashier", "pw 1"));
}

TEST_P(SignInTest, TheServerButtonOnlyForAServerDatabase) {
    LoginDialog dialog(ProfileOf("insightdesk"));
    EXPECT_EQ(dialog.findChild<QPushButton *>("Command2")->isVisibleTo(&dialog), onMysql());
    LoginDialog masterdata(ProfileOf("masterdata"));
    EXPECT_FALSE(masterdata.findChild<QPushButton *>("Command2")->isVisibleTo(&masterdata));
    EXPECT_EQ(dialog.windowTitle(), "Lumora餐饮管理软件-insightdesk");
    EXPECT_EQ(dialog.findChild<QPushButton *>("Command1")->text(), "确定");
    EXPECT_EQ(masterdata.findChild<QPushButton *>("Command1")->text(), "确认");
}

TEST_P(SignInTest, AnUnreachableServerShowsItsStatusAndStaysOpen) {
    ASSERT_EQ(WriteIni(kSectionDatabase, "TYPE", "mysql"), kOk);
    ASSERT_EQ(WriteIni(kSectionDatabase, "IP", "127.0.0.1:1"), kOk);
    ASSERT_EQ(WriteIni(kSectionDatabase, "DBUSER", "kovarin"), kOk);
    LoginDialog dialog(ProfileOf("accessdesk"));
    EXPECT_FALSE(signIn(dialog, "cashier", "pw 1"));
    ASSERT_FALSE(shown_.isEmpty());
    EXPECT_TRUE(shown_.last().startsWith("2002: ") || shown_.last().startsWith("2003: "))
        << shown_.last().toStdString();
}

TEST_P(SignInTest, AServerPasswordThatCannotBeUsedIsExplainedAtTheSignIn) {
    auto sealed = [] {
        QFile::remove(SecretKeyPath());
        ASSERT_EQ(WriteProtectedIni(kSectionDatabase, "DBPASSWORD", "pv7lorne"), kOk);
    };
    const struct {
        const char *what;
        std::function<void()> spoil;
        const char *says;
    } cases[] = {
        {"in clear", [] { WriteIni(kSectionDatabase, "DBPASSWORD", "pv7lorne"); }, "是明文密码，不予使用"},
        {"damaged key",
         [&] {
             sealed();
             QFile key(SecretKeyPath());
             ASSERT_TRUE(key.open(QIODevice::WriteOnly));
             key.write("short");
         },
         "已损坏"},
        {"another key",
         [&] {
             sealed();
             QFile::remove(SecretKeyPath());
             QString status;
             ProtectSecret("other", &status);
         },
         "不匹配"},
    };
    ASSERT_EQ(WriteIni(kSectionDatabase, "TYPE", "mysql"), kOk);
    ASSERT_EQ(WriteIni(kSectionDatabase, "IP", "127.0.0.1:1"), kOk);
    ASSERT_EQ(WriteIni(kSectionDatabase, "DBUSER", "kovarin"), kOk);
    for (const auto &c : cases) {
        c.spoil();
        LoginDialog dialog(ProfileOf("accessdesk"));
        EXPECT_FALSE(signIn(dialog, "cashier", "pw 1"));
        ASSERT_FALSE(shown_.isEmpty());
        const QString &shown = shown_.last();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.says)) && shown.contains("DBPASSWORD"))
            << c.what << ": " << shown.toStdString();
        if (QLatin1String(c.what) != QLatin1String("in clear")) {
            EXPECT_TRUE(shown.contains(SecretKeyPath())) << c.what << ": " << shown.toStdString();
        }
    }
}

TEST_P(SignInTest, ChangingOnesOwnPassword) {
    SetCurrentUser({"us100001", "收银员"});
    struct Case {
        const char *old, *fresh, *confirmation, *answer;
    } cases[] = {
        {"wrong", "a", "b", "原密码不正确！"},    // the old one is checked first
        {"pw 1", "", "", "新密码不可为空！"},     // and nothing is saved: "pw 1" still opens the last case
        {"pw 1", "  ", "  ", "新密码不可为空！"}, // blanks only
        {"pw 1", "", "new", "新密码不可为空！"},  // before the comparison
        {"pw 1", "new", "New", "新密码与确认密码不一致！"}, // Latin case counts
        {" pw 1 ", " new ", "new", "OK"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChangeOwnPassword("us100001", c.old, c.fresh, c.confirmation), c.answer) << c.old;
    EXPECT_EQ(SignIn("cashier", "new").outcome, SignInResult::SignedIn);
    EXPECT_EQ(SignIn("cashier", "pw 1").outcome, SignInResult::WrongPair);
    EXPECT_FALSE(scalar("select uspwd from kovarin_user where usrfnbr = 'us100001'").contains("new"));

    PasswordDialog dialog("masterdata");
    dialog.findChild<QLineEdit *>("Text1")->setText("new");
    dialog.findChild<QPushButton *>("Command1")->click();
    EXPECT_EQ(shown_.last(), "新密码不可为空！");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(SignIn("cashier", "new").outcome, SignInResult::SignedIn);
    dialog.findChild<QLineEdit *>("Text2")->setText("newer");
    dialog.findChild<QLineEdit *>("Text3")->setText("newer");
    dialog.findChild<QPushButton *>("Command1")->click();
    EXPECT_EQ(shown_.last(), "新密码已经修改成功！");
    EXPECT_EQ(SignIn("cashier", "newer").outcome, SignInResult::SignedIn);
}

LUMORA_ON_BOTH_ENGINES(SignInTest);
