// The sign-in dialog driven offscreen for the program differences that matter, the settings it
// reads for each database type, the server-address dialog, the slowing down of wrong sign-ins, the
// sign-in and password statements on both engines, and the change of one's own password.
#include "db/connection.h"
#include "db/gbk.h"
#include "db/secret.h"
#include "db/settings.h"
#include "db/status.h"
#include "platform/messages.h"
#include "session/logindialog.h"
#include "session/passworddialog.h"
#include "session/programstart.h"
#include "session/serveraddressdialog.h"
#include "session/session.h"
#include "session/signin.h"
#include "setup.h"
#include "test_database.h"
#include "test_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace lumora::db;
using namespace lumora::session;
using lumora::platform::SetMessageAnswerer;
using lumora::platform::ShownMessage;
using lumora::testing::DatabaseTest;

namespace {

// A sign-in clock the test moves by hand, installed while it lives.
struct HandClock {
    // Milliseconds. The tests compare differences from this value, so the starting point itself is
    // not asserted anywhere.
    qint64 now = 5'000'000;
    // The installed clock captures this object's address, so a HandClock must stay where it was
    // built and not be copied or moved. It is declared after now, which therefore already has its
    // value when the clock is installed.
    SignInClock previous = SetSignInClock([this] { return now; });
    // Puts back the clock found at construction. Without this the sign-in code would go on calling
    // a lambda whose object is gone.
    ~HandClock() { SetSignInClock(previous); }
};

} // namespace

// Drives a throttle of its own rather than the one behind SignIn, so no database or dialog takes
// part. From the third wrong pair the wait is 2000 ms, doubled with each further one: the sixth
// gives 16000, the seventh would give 32000 and is held at 30000.
TEST(SignInThrottle, WaitsFromTheThirdWrongPairDoublingUpTo30Seconds) {
    HandClock clock;
    SignInThrottle throttle;
    // One entry for each wrong pair in turn. The clock stands still in this loop, so what remains
    // is the whole wait and not a rest of it.
    for (const qint64 wait : {0, 0, 2000, 4000, 8000, 16000, 30000, 30000}) {
        throttle.wrongPair();
        EXPECT_EQ(throttle.remainingMs(), wait);
    }
    // Makes 108 wrong pairs in a row. A wait that went on doubling without its bound would have
    // left the range of a 64-bit number long before that.
    for (int i = 0; i < 100; ++i)
        throttle.wrongPair();
    EXPECT_EQ(throttle.remainingMs(), 30000) << "however many wrong pairs";
    // Checks the edge of the wait: 29999 of 30000 ms gone leaves 1, and one more millisecond ends
    // it.
    clock.now += 29999;
    EXPECT_EQ(throttle.remainingMs(), 1);
    clock.now += 1;
    EXPECT_EQ(throttle.remainingMs(), 0);
    // The next two wrong pairs count as first and second again and cost nothing; without the reset
    // they would be the 109th and 110th and wait 30000 ms. The third after the reset brings 2000
    // once more.
    throttle.rightPair();
    throttle.wrongPair();
    throttle.wrongPair();
    EXPECT_EQ(throttle.remainingMs(), 0) << "a right pair starts the count afresh";
    throttle.wrongPair();
    EXPECT_EQ(throttle.remainingMs(), 2000);
}

// Gives each test a station with a config.ini and two users who share one password, one active and
// one suspended. Tests go in through the dialog with signIn(), or through SignIn() directly, and
// read the messages from shown_.
class SignInTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base set-up returns from that function alone, so it has
        // to be asked for here before the station and its database are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The dialog takes the database from config.ini, as at a station.
        ASSERT_EQ(lumora::setup::WriteStationConfig(station().folder(), CurrentConnectionSettings()), kOk);
        // Made once for the whole run, since the one-way function is slow by design. Both users
        // get the same hash, so a refusal of "away" can come from its flag alone and not from its
        // password.
        static const QString hash = HashPassword("pw 1");
        // Key, login id and flag, split at the bar below. The name is stored with a blank at both
        // ends, so that a test comparing it also sees it trimmed.
        const QStringList users{"us100001|cashier|正常", "us100002|away|暂停"};
        for (const QString &u : users)
            exec("insert into kovarin_user (usrfnbr, uslogid, uspwd, usname, usflag, uszkl) "
                 "values (?, ?, ?, ?, ?, 100)",
                 {u.section('|', 0, 0), u.section('|', 1, 1), hash, " 收银员 ", u.section('|', 2, 2)});
        // The signed-in user and the count of wrong pairs belong to the process and not to a
        // dialog. A wait left over from an earlier test would refuse the first right pair of the
        // next one.
        ClearCurrentUser();
        ForgetSignInTries();
    }
    // Googletest calls this after a skipped or failed set-up too, so it must not rely on the rows
    // or the file that SetUp writes.
    void TearDown() override {
        ClearCurrentUser();
        ForgetSignInTries();
        DatabaseTest::TearDown();
    }

    // Types into the dialog and presses OK; answers whether it signed in.
    bool signIn(LoginDialog &dialog, const QString &login, const QString &password) {
        // Set by the signal while click() is still running, because the connection is a direct
        // one. That is why it can be read right after the press without an event loop.
        bool done = false;
        const auto connection = QObject::connect(&dialog, &LoginDialog::signedIn, [&] { done = true; });
        dialog.findChild<QLineEdit *>("txtUserName")->setText(login);
        dialog.findChild<QLineEdit *>("txtPassword")->setText(password);
        // Qt ignores click() on a disabled button. During a wait the helper therefore answers
        // false and no message is added, which the tests of the slowing down rely on.
        dialog.findChild<QPushButton *>("Command1")->click();
        // The lambda refers to the local done, and the same dialog is often pressed several times,
        // so the connection must not outlive this call.
        QObject::disconnect(connection);
        return done;
    }

    // Reads the key anew on each call, so a test sees what a dialog has written and not what its
    // boxes show.
    QString setting(const QString &key) {
        QString value;
        ReadIni(kSectionSettings, key, value);
        return value;
    }

    // Must stay declared before shown_, which is a reference into it: members are initialised in
    // the order of their declaration.
    lumora::testing::MessageRecorder recorder_;
    QStringList &shown_ = recorder_.shown;
};

// Asks SignIn directly, without a dialog. An unknown id, a wrong password, a suspended user and a
// blank login all give the same outcome, so a caller cannot tell them apart.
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
        // Four wrong pairs follow one another in the table. Left to add up, the third would start
        // a wait, and the blank login after it could come back as Failed instead of WrongPair.
        ForgetSignInTries(); // the lookup is tested here, not the slowing down
        const SignInResult r = SignIn(c.login, c.password);
        EXPECT_EQ(r.outcome, c.outcome) << c.login;
        if (r.outcome == SignInResult::SignedIn) {
            EXPECT_EQ(r.user.key, "us100001");
            EXPECT_EQ(r.user.name, "收银员");
        }
    }
}

TEST_P(SignInTest, AnUnknownOrSuspendedLoginIdCostsTheSameCheckAsAWrongPassword) {
    // Otherwise the time of a refusal tells which login ids exist: every refusal runs the one-way
    // function once, on a stored form of the same cost (algorithm, memory, passes) as a user's.
    const auto costOf = [](const QString &stored) { return stored.section('$', 0, 3); };
    // A stored form reads $algorithm$version$parameters$salt$hash. Cut at the dollar signs, parts
    // 0 to 3 are the empty start, algorithm, version and parameters; salt and hash are left out
    // because they differ between two hashes of the same password.
    const QString userCost = costOf(HashPassword("pw 1"));
    // Makes sure that there is a real prefix to compare, since two empty ones would be equal as
    // well.
    ASSERT_TRUE(userCost.startsWith("$argon2id$")) << userCost.toStdString();
    for (const char *login : {"cashier", "nobody", "away"}) {
        ForgetSignInTries();
        QStringList checked;
        // Collects into a list that lives for one pass of the loop. The observer is therefore
        // taken out again right after the call, ahead of the ASSERT that may leave the test.
        SetPasswordCheckObserver([&](const QString &stored) { checked << stored; });
        // The known user gets a wrong password, the other two the password that is right for the
        // seeded users. Their refusals thus come from the login id or the flag and still have to
        // run the check.
        const SignInResult r = SignIn(login, std::string_view(login) == "cashier" ? "wrong" : "pw 1");
        SetPasswordCheckObserver({});
        EXPECT_EQ(r.outcome, SignInResult::WrongPair) << login;
        ASSERT_EQ(checked.size(), 1) << login << ": one check, whatever the refusal";
        EXPECT_EQ(costOf(checked.first()), userCost) << login;
    }
}

// The count sits behind SignIn itself, so direct calls and the dialog add to the same one and are
// held back by the same wait.
TEST_P(SignInTest, WrongPairsSlowDownEveryCallerOfSignIn) {
    HandClock clock;
    // The three wrong pairs are of three kinds: a wrong password, an unknown id and a suspended
    // user. They count alike, and the third starts the wait of 2000 ms.
    EXPECT_EQ(SignIn("cashier", "wrong").outcome, SignInResult::WrongPair);
    EXPECT_EQ(SignIn("nobody", "pw 1").outcome, SignInResult::WrongPair);
    EXPECT_EQ(SignInWaitRemainingMs(), 0) << "two wrong pairs cost no wait";
    EXPECT_EQ(SignIn("away", "pw 1").outcome, SignInResult::WrongPair);
    EXPECT_EQ(SignInWaitRemainingMs(), 2000);

    // While the wait lasts not even the right pair is looked up.
    int statements = 0;
    // Counts the statements that reach the database during one attempt. Zero shows that the wait
    // is looked at before the user is, so the answer says nothing about the pair.
    SetStatementObserver([&](const QString &, bool) { ++statements; });
    const SignInResult waiting = SignIn("cashier", "pw 1");
    SetStatementObserver({});
    EXPECT_EQ(waiting.outcome, SignInResult::Failed);
    EXPECT_EQ(waiting.waitMs, 2000);
    EXPECT_EQ(waiting.status, "登录ID或密码多次不正确，请 2 秒后再试");
    EXPECT_EQ(statements, 0);

    // The dialog keeps the same count: its button goes off at once, without a message.
    {
        LoginDialog dialog(ProfileOf("masterdata"));
        EXPECT_FALSE(signIn(dialog, "cashier", "pw 1"));
        EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();
        EXPECT_FALSE(dialog.findChild<QPushButton *>("Command1")->isEnabled());
        EXPECT_EQ(dialog.findChild<QLabel *>("lblLabels(2)")->text(),
                  "登录ID或密码多次不正确，请 2 秒后再试");
    }

    // The attempts refused during the wait neither lengthened it nor were counted: 1999 of 2000 ms
    // have passed and 1 is left. The next wrong pair is thus the fourth and costs 4000.
    clock.now += 1999;
    EXPECT_EQ(SignIn("cashier", "pw 1").waitMs, 1);
    clock.now += 1;
    EXPECT_EQ(SignIn("cashier", "wrong").outcome, SignInResult::WrongPair);
    EXPECT_EQ(SignInWaitRemainingMs(), 4000) << "every further wrong pair doubles the wait";
    clock.now += 4000;
    EXPECT_EQ(SignIn("cashier", "pw 1").outcome, SignInResult::SignedIn);
    EXPECT_EQ(SignIn("nobody", "pw 1").outcome, SignInResult::WrongPair);
    EXPECT_EQ(SignIn("cashier", "wrong").outcome, SignInResult::WrongPair);
    EXPECT_EQ(SignInWaitRemainingMs(), 0) << "a right pair starts the count afresh";
}

// A wrong password and a suspended user get the same text, and neither sets the current user.
TEST_P(SignInTest, WrongPairAndSuspendedUserKeepTheDialogOpen) {
    LoginDialog dialog(ProfileOf("masterdata"));
    EXPECT_FALSE(signIn(dialog, "cashier", "wrong"));
    EXPECT_FALSE(signIn(dialog, "away", "pw 1"));
    EXPECT_EQ(shown_, QStringList({"登录ID或密码不正确", "登录ID或密码不正确"}));
    EXPECT_TRUE(CurrentUser().key.isEmpty());
    // An empty login is answered by the dialog without counting as a wrong pair. Two have been
    // counted already, so a third would start a wait and the right pair two lines below would be
    // refused.
    EXPECT_FALSE(signIn(dialog, "", "pw 1"));
    EXPECT_EQ(shown_.last(), "请输入登录ID");
    EXPECT_TRUE(signIn(dialog, "cashier", "pw 1"));
    EXPECT_EQ(CurrentUser().key, "us100001");
    EXPECT_EQ(CurrentUser().name, "收银员");
}

// Follows the remembered login from one dialog to the next through config.ini. Each check builds a
// new dialog, since the boxes are filled in when it is made.
TEST_P(SignInTest, RemembersTheLoginAndOnlyAProtectedPassword) {
    {
        LoginDialog dialog(ProfileOf("masterdata"));
        dialog.findChild<QCheckBox *>("Check1")->setChecked(true);
        ASSERT_TRUE(signIn(dialog, "cashier", "pw 1"));
    }
    EXPECT_EQ(setting("保存密码"), "yes");
    EXPECT_EQ(setting("登录名"), "cashier");
    // The prefix marks a protected value. The next line searches the whole file, so the password
    // may not stand in clear under another key either.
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
    // The value has the prefix of a protected password but cannot be read back. The dialog must
    // still open with the login id, so that the user has just the password to type.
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
        // The answer is left unread, as the pair is wrong on purpose: what the box says about
        // remembering is carried out at the press, whether or not the sign-in succeeds.
        signIn(dialog, "cashier", "wrong");
    }
    EXPECT_EQ(setting("登录名"), "");
    EXPECT_EQ(setting("密码"), "");
    {
        LoginDialog till(ProfileOf("frontcounter"));
        // The second wrong pair in this test, one short of a wait. It brings the login id back
        // into the file after the press above had emptied it.
        signIn(till, "cashier", "wrong");
    }
    EXPECT_EQ(setting("登录名"), "cashier");
}

// The same slowing down as seen in the dialog: button, label and timer. The clock and the ticks
// are both moved by hand, so no real time passes.
TEST_P(SignInTest, WrongPairsInARowMakeTheNextAttemptWait) {
    HandClock clock;
    LoginDialog dialog(ProfileOf("masterdata"));
    auto *ok = dialog.findChild<QPushButton *>("Command1");
    auto *wait = dialog.findChild<QLabel *>("lblLabels(2)");
    auto *timer = dialog.findChild<QTimer *>("Timer1");
    ASSERT_TRUE(ok && wait && timer);
    // Moves the clock first and then emits the timer's signal, so that the dialog works out the
    // rest of the wait from the new time. The other way round it would show the old rest.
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

    // The button is off, so the press below must not even reach the dialog; an unchanged number of
    // messages shows it.
    const qsizetype messages = shown_.size();
    EXPECT_FALSE(signIn(dialog, "cashier", "pw 1")) << "not even the right pair goes while the wait lasts";
    EXPECT_EQ(shown_.size(), messages);
    // 500 ms are left of the 2000 and the label says 1 second. The rest is rounded up, so the text
    // does not reach 0 while the button is still off.
    later(1500);
    EXPECT_EQ(wait->text(), "登录ID或密码多次不正确，请 1 秒后再试");
    EXPECT_FALSE(ok->isEnabled());
    // Exactly 2000 ms have gone by. Button, label and timer must change together at this tick,
    // since no later one comes to put the rest right.
    later(500);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(wait->text(), "");
    EXPECT_FALSE(timer->isActive());

    EXPECT_FALSE(signIn(dialog, "cashier", "wrong"));
    EXPECT_EQ(wait->text(), "登录ID或密码多次不正确，请 4 秒后再试");
    later(4000);
    EXPECT_TRUE(signIn(dialog, "cashier", "pw 1"));
    // These two are the first and second wrong pair after the right one. Had the count gone on,
    // they would be the fifth and sixth, with waits of 8 and 16 seconds.
    EXPECT_FALSE(signIn(dialog, "cashier", "wrong"));
    EXPECT_FALSE(signIn(dialog, "cashier", "wrong"));
    EXPECT_TRUE(ok->isEnabled()) << "a right sign-in starts the count afresh";
}

// The pair is right but the user lacks the right this program asks for. The current user must stay
// empty then, as other code takes it for the one signed in.
TEST_P(SignInTest, EntryRightsAreCheckedAfterTheLookup) {
    LoginDialog dialog(ProfileOf("insightdesk"));
    EXPECT_FALSE(signIn(dialog, "cashier", "pw 1"));
    EXPECT_EQ(shown_.last(), "您没有进入该系统的权限！");
    EXPECT_TRUE(CurrentUser().key.isEmpty());
    // Grants the right to the user directly. The dialog that has just refused lets the same pair
    // in, so the right is read at each press and not kept from the first.
    exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us100001', 'rt000091')");
    EXPECT_TRUE(signIn(dialog, "cashier", "pw 1"));
}

// Asks isVisibleTo because the dialogs are not shown here, and isVisible would be false for any of
// their buttons.
TEST_P(SignInTest, TheServerButtonOnlyForAServerDatabase) {
    LoginDialog dialog(ProfileOf("insightdesk"));
    EXPECT_EQ(dialog.findChild<QPushButton *>("Command2")->isVisibleTo(&dialog), onMysql());
    LoginDialog masterdata(ProfileOf("masterdata"));
    EXPECT_FALSE(masterdata.findChild<QPushButton *>("Command2")->isVisibleTo(&masterdata));
    EXPECT_EQ(dialog.windowTitle(), "Lumora餐饮管理软件-insightdesk");
    EXPECT_EQ(dialog.findChild<QPushButton *>("Command1")->text(), "确定");
    EXPECT_EQ(masterdata.findChild<QPushButton *>("Command1")->text(), "确认");
}

// Points the station at a port of its own machine where no server is expected, so the connection
// is refused at once. The file is written before the dialog is made, because the dialog takes the
// database type when it opens.
TEST_P(SignInTest, AnUnreachableServerShowsItsStatusAndStaysOpen) {
    ASSERT_EQ(WriteIni(kSectionDatabase, "TYPE", "mysql"), kOk);
    ASSERT_EQ(WriteIni(kSectionDatabase, "IP", "127.0.0.1:1"), kOk);
    ASSERT_EQ(WriteIni(kSectionDatabase, "DBUSER", "kovarin"), kOk);
    LoginDialog dialog(ProfileOf("accessdesk"));
    EXPECT_FALSE(signIn(dialog, "cashier", "pw 1"));
    ASSERT_FALSE(shown_.isEmpty());
    // Client libraries differ in which of these two numbers they give for a failed connection, so
    // both are accepted.
    EXPECT_TRUE(shown_.last().startsWith("2002: ") || shown_.last().startsWith("2003: "))
        << shown_.last().toStdString();
}

// The server's refusals of the station's own login and database read in Chinese at the sign-in, the
// server's number in front and what to do after it; the server's own text goes to the log.
TEST_P(SignInTest, TheServersRefusalsOfTheStationsLoginReadInChinese) {
    if (!onMysql())
        GTEST_SKIP() << "a server's refusals; the embedded database has no login";
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    const ConnectionSettings reachable = CurrentConnectionSettings();
    const struct {
        const char *what;
        std::function<void(ConnectionSettings &)> spoil;
        const char *shown, *logged;
    } cases[] = {
        {"a wrong password", [](ConnectionSettings &s) { s.password += "-wrong"; },
         "1045: 数据库服务器不接受本机的登录名或密码，请通知管理员用 lumora-db config 重新写入本机的登录",
         "1045: Access denied"},
        {"a database the server does not have", [](ConnectionSettings &s) { s.database += "_gone"; },
         "1049: 数据库服务器上没有本机所设的数据库，请通知管理员用 lumora-db create 建立它，或用 lumora-db "
         "config 改正本机的设置",
         "1049: Unknown database"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the good settings in each pass. The second case then has the right password
        // again and fails for its database name alone.
        ConnectionSettings spoilt = reachable;
        c.spoil(spoilt);
        ASSERT_EQ(lumora::setup::WriteStationConfig(station().folder(), spoilt), kOk);
        // Drops the connection that set-up opened with the good login, so that the press has to
        // connect with the spoilt settings.
        CloseConnection();
        shown_.clear();
        LoginDialog dialog(ProfileOf("accessdesk"));
        EXPECT_FALSE(signIn(dialog, "cashier", "pw 1"));
        EXPECT_EQ(shown_, QStringList{QString::fromUtf8(c.shown)});
        // The log is written in GBK and named after the day. It is decoded first, as the texts it
        // is compared with are Unicode.
        const QString log = DecodeGbk(lumora::testing::FileBytes(
            station().path("log/log" + QDate::currentDate().toString("yyyyMMdd") + ".txt")));
        EXPECT_TRUE(log.contains(QStringLiteral("数据库：") + QString::fromUtf8(c.logged)))
            << log.toStdString();
    }
    // The last spoilt settings are still in force for the process. The good ones go back in before
    // the tear-down runs.
    SetConnectionSettings(reachable);
}

// Each case spoils the stored server password or its key in another way and expects a message
// naming DBPASSWORD. The address leads nowhere, so getting that message instead of a connection
// error shows that the password is looked at first.
TEST_P(SignInTest, AServerPasswordThatCannotBeUsedIsExplainedAtTheSignIn) {
    auto sealed = [] {
        // The case before may have left a damaged or foreign key. Removing it makes the protected
        // write below create a new one that fits the password.
        QFile::remove(SecretKeyPath());
        ASSERT_EQ(WriteIniKeys({{kSectionDatabase, "DBPASSWORD", "pv7lorne", true}}), kOk);
    };
    const struct {
        const char *what;
        std::function<void()> spoil;
        const char *says;
        const char *number; // none is the number of a database another program holds (5)
    } cases[] = {
        {"in clear", [] { WriteIni(kSectionDatabase, "DBPASSWORD", "pv7lorne"); }, "是明文密码，不予使用",
         "3031"},
        {"damaged key",
         [&] {
             // Begins with a password and key that fit, then replaces the key's content by five
             // bytes. The password in config.ini is left as it was.
             sealed();
             QFile key(SecretKeyPath());
             ASSERT_TRUE(key.open(QIODevice::WriteOnly));
             key.write("short");
         },
         "已损坏", "75"},
        {"another key",
         [&] {
             // Removes the key that sealed the password and has another made by protecting an
             // unrelated text. Both files are then well formed, but they do not belong together.
             sealed();
             QFile::remove(SecretKeyPath());
             QString status;
             ProtectSecret("other", &status);
         },
         "不匹配", "75"},
        {"key missing",
         [&] {
             sealed();
             QFile::remove(SecretKeyPath());
         },
         "找不到密钥文件", "53"},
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
        EXPECT_TRUE(shown.startsWith(QLatin1String(c.number) + QLatin1String(": "))) << c.what;
        // Writing the password again does not help while the key file itself is damaged, so that
        // one message must not advise it. The other three do.
        EXPECT_EQ(shown.contains("请用 lumora-db config"),
                  QLatin1String(c.what) != QLatin1String("damaged key"))
            << c.what << ": how to mend it, where writing the password again does";
        if (QLatin1String(c.what) != QLatin1String("in clear")) {
            EXPECT_TRUE(shown.contains(SecretKeyPath())) << c.what << ": " << shown.toStdString();
        }
    }
}

// A station whose config.ini is gone: the sign-in and a program without one say how to write it
// again, and neither makes a file of what it remembers.
TEST_P(SignInTest, AStationWithoutItsFileIsToldHowToWriteItAgainAndGetsNoFile) {
    const QString path = station().path("config.ini");
    // Kept from before the file is removed, to write the same station back further down.
    const ConnectionSettings settings = CurrentConnectionSettings();
    ASSERT_TRUE(QFile::remove(path));
    LoginDialog dialog(ProfileOf("masterdata"));
    // Ticked, so that the press has something to remember. A save that created its file would show
    // up in the check that none exists.
    dialog.findChild<QCheckBox *>("Check1")->setChecked(true);
    EXPECT_FALSE(signIn(dialog, "cashier", "pw 1"));
    ASSERT_EQ(shown_.size(), 1);
    EXPECT_TRUE(shown_[0].startsWith("53: 找不到设置文件 " + path + "：请用 lumora-db config --folder " +
                                     station().folder()))
        << shown_[0].toStdString();
    // The way taken by programs without a sign-in gives word for word the text the dialog has
    // shown.
    EXPECT_EQ(LoadConnectionSettings(), shown_[0]);
    EXPECT_FALSE(QFile::exists(path));

    // Written again, the file gives the same dialog its database type at the next press.
    ASSERT_EQ(lumora::setup::WriteStationConfig(station().folder(), settings), kOk);
    EXPECT_TRUE(signIn(dialog, "cashier", "pw 1")) << shown_.join(' ').toStdString();
    EXPECT_EQ(shown_.size(), 1);
}

// Another program holds config.ini's lock past the wait (stopped while it wrote): OK shows the busy
// cursor while it waits, then the lock's message with the dialog open, and no main window opens to
// wait on the same lock. Let go, the next press signs in.
TEST_P(SignInTest, AFileAnotherProgramHoldsIsWaitedForWithTheBusyCursorAndLeavesTheDialogOpen) {
    LoginDialog dialog(ProfileOf("frontcounter"));
    dialog.show();
    // A flock belongs to the open file description and not to the process. This second opening of
    // the lock file therefore keeps out the code under test as another program would, though both
    // run in one process.
    const int held = ::open(QFile::encodeName(station().path("config.ini.lock")).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    QStringList events; // the cursor and the messages, in the order the user sees them
    SetWaitIndicator([&](bool waiting) {
        ShowDatabaseWait(waiting);
        events << (waiting && QGuiApplication::overrideCursor() &&
                           QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor
                       ? "busy cursor"
                       : "cursor back");
    });
    // Takes the place of the fixture's recorder, so that messages and cursor changes land in one
    // list and their order can be compared. The answerer it replaces is kept to be put back.
    const auto recorder = SetMessageAnswerer([&](const ShownMessage &m) {
        events << m.text;
        return QMessageBox::Ok;
    });
    const bool signedIn = signIn(dialog, "cashier", "pw 1");
    ::close(held);
    // Both handlers write into locals of this test, so they are taken out before the first ASSERT
    // that could leave it.
    SetMessageAnswerer(recorder);
    SetWaitIndicator({});
    EXPECT_FALSE(signedIn);
    // The cursor must be back before the message comes up; otherwise the user would have to answer
    // the box under a busy cursor.
    ASSERT_EQ(events.size(), 3) << events.join(" | ").toStdString();
    EXPECT_EQ(events[0], "busy cursor");
    EXPECT_EQ(events[1], "cursor back");
    EXPECT_TRUE(IsIniLockHeld(events[2])) << events[2].toStdString();
    EXPECT_TRUE(events[2].startsWith("75: " + station().path("config.ini") + " 被另一个程序锁住"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(CurrentUser().key.isEmpty());

    // The lock was let go by closing its descriptor. The list is still empty after this press,
    // because the message of the first one went to events and not to the recorder.
    EXPECT_TRUE(signIn(dialog, "cashier", "pw 1")) << shown_.join(' ').toStdString();
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();
    EXPECT_EQ(setting("登录名"), "cashier");
}

TEST_P(SignInTest, OnlyTheKeysOfTheStationsDatabaseTypeAreRead) {
    // Keys the station's type has no use for, unreadable on purpose: the embedded file's password
    // everywhere, and at an embedded station a damaged server password and a dead server address.
    ASSERT_EQ(WriteIni(kSectionDatabase, "MDBPASSWORD", "enc:damaged"), kOk);
    if (!onMysql()) {
        ASSERT_EQ(WriteIni(kSectionDatabase, "DBPASSWORD", "enc:damaged"), kOk);
        ASSERT_EQ(WriteIni(kSectionDatabase, "IP", "127.0.0.1:1"), kOk);
    }
    // A value given just for this test, to be recognised among the settings in force after the
    // sign-in.
    ASSERT_EQ(WriteIni(kSectionDatabase, kStatementTimeoutKey, "7"), kOk);
    LoginDialog dialog(ProfileOf("accessdesk"));
    // The type is the one the dialog found when it opened; a TYPE written afterwards is not read.
    ASSERT_EQ(WriteIni(kSectionDatabase, "TYPE", onMysql() ? "access" : "mysql"), kOk);
    EXPECT_TRUE(signIn(dialog, "cashier", "pw 1")) << shown_.join(' ').toStdString();
    EXPECT_TRUE(shown_.isEmpty());
    const ConnectionSettings s = CurrentConnectionSettings();
    // The file names the other type by now. The sign-in succeeding with the old one shows that the
    // press did not take TYPE from the file again.
    EXPECT_EQ(s.type, onMysql() ? "mysql" : "access");
    if (onMysql()) {
        EXPECT_EQ(s.statementTimeout, 7) << "a server's bound comes with its login";
    } else {
        EXPECT_TRUE(s.server.isEmpty() && s.user.isEmpty() && s.password.isEmpty())
            << "no server login is held at an embedded station";
    }
    // The programs without a sign-in take their settings the same way.
    ASSERT_EQ(WriteIni(kSectionDatabase, "TYPE", onMysql() ? "mysql" : "access"), kOk);
    // The type goes first, because which keys LoadServerLogin reads depends on it.
    EXPECT_EQ(LoadDatabaseType(), kOk);
    EXPECT_EQ(LoadServerLogin(), kOk);
    EXPECT_EQ(SignIn("cashier", "pw 1").outcome, SignInResult::SignedIn);
    // Where the type uses the key, a damaged one still stops the sign-in with its reason.
    ASSERT_EQ(WriteIni(kSectionDatabase, "DBPASSWORD", "enc:damaged"), kOk);
    // The same damaged key gives a failure on the server engine and success on the embedded one,
    // where it is not read.
    EXPECT_EQ(IsOk(LoadServerLogin()), !onMysql());
}

TEST_P(SignInTest, MemberdeskAndHostdeskSignInTheirOwnWay) {
    const struct {
        const char *program;
        bool rememberBox;
        const char *login, *password; // the boxes at opening, after a ticked sign-in as cashier
        const char *emptyLogin;       // what an empty login box gets
        const char *wrongPair;
        bool focusToPassword;  // after a wrong pair
        const char *remembers; // 登录名 after an unticked sign-in as "away"
        bool escCancels;
    } cases[] = {
        {"memberdesk", false, "", "", "请输入登录ID", "登录ID或密码不正确！", false, "cashier", false},
        {"hostdesk", true, "cashier", "", "登录ID或密码不正确", "登录ID或密码不正确", true, "away", false},
        {"masterdata", true, "cashier", "pw 1", "请输入登录ID", "登录ID或密码不正确", false, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        // All three keys are set anew for each program, since the presses of the pass before have
        // changed or emptied them.
        ASSERT_EQ(WriteIni(kSectionSettings, "保存密码", "yes"), kOk);
        ASSERT_EQ(WriteIni(kSectionSettings, "登录名", "cashier"), kOk);
        ASSERT_EQ(WriteIniKeys({{kSectionSettings, "密码", "pw 1", true}}), kOk);
        shown_.clear();
        LoginDialog dialog(ProfileOf(c.program));
        dialog.show();
        auto *login = dialog.findChild<QLineEdit *>("txtUserName");
        auto *password = dialog.findChild<QLineEdit *>("txtPassword");
        auto *remember = dialog.findChild<QCheckBox *>("Check1");
        EXPECT_EQ(dialog.findChild<QPushButton *>("Command1")->text(), "确认");
        EXPECT_EQ(remember->isVisibleTo(&dialog), c.rememberBox);
        EXPECT_EQ(login->text(), c.login);
        EXPECT_EQ(password->text(), c.password);

        EXPECT_FALSE(signIn(dialog, "", "pw 1"));
        EXPECT_EQ(shown_.value(0), QString::fromUtf8(c.emptyLogin));
        remember->setChecked(false);
        // Puts the focus on the login box, so that finding it on the password box after the wrong
        // pair proves that the dialog moved it.
        login->setFocus();
        EXPECT_FALSE(signIn(dialog, "away", "pw 1"));
        EXPECT_EQ(shown_.last(), QString::fromUtf8(c.wrongPair));
        EXPECT_EQ(dialog.focusWidget() == password, c.focusToPassword);
        // The three programs differ here: one leaves the stored "cashier" alone, one writes the id
        // just typed, and one empties the key because the box is unticked.
        EXPECT_EQ(setting("登录名"), c.remembers);

        bool cancelled = false;
        const auto connection = QObject::connect(&dialog, &LoginDialog::cancelled, [&] { cancelled = true; });
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &esc);
        QObject::disconnect(connection);
        EXPECT_EQ(cancelled, c.escCancels);
        if (cancelled)
            continue;
        // Also starts the count of wrong pairs afresh. A pass makes two at most before this line,
        // so no wait gets in the way of the next program.
        EXPECT_TRUE(signIn(dialog, "cashier", "pw 1"));
        EXPECT_EQ(CurrentUser().name, "收银员");
        // Otherwise the name check of the next pass could succeed on the user left from this one.
        ClearCurrentUser();
    }
}

TEST_P(SignInTest, TheServerAddressDialogSavesTheAddressTheNextOkPressUses) {
    ASSERT_EQ(WriteIni(kSectionDatabase, "IP", "old-host"), kOk);
    auto ip = [] {
        QString value;
        ReadIni(kSectionDatabase, "IP", value);
        return value;
    };
    {
        ServerAddressDialog dialog;
        EXPECT_EQ(dialog.windowTitle(), "设置数据库服务器IP");
        auto *address = dialog.findChild<QLineEdit *>("Text1");
        EXPECT_EQ(address->text(), "old-host");
        // Blanks alone count as no address: the dialog asks for one and is not accepted. The
        // address typed next is then dropped by the other button.
        address->setText("   ");
        dialog.findChild<QPushButton *>("Command4")->click();
        EXPECT_EQ(shown_, QStringList{"请输入服务器IP"});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        address->setText("new-host");
        dialog.findChild<QPushButton *>("Command3")->click();
        EXPECT_EQ(ip(), "old-host") << "取消 writes nothing";
    }
    {
        ServerAddressDialog dialog;
        // The blanks around are cut off and the port stays part of the address.
        dialog.findChild<QLineEdit *>("Text1")->setText("  new-host:3307 ");
        dialog.findChild<QPushButton *>("Command4")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(ip(), "new-host:3307");
    }
    if (!onMysql())
        return; // the button is hidden at an embedded station
    // From the sign-in's own "设置": the next OK press connects to the address saved meanwhile.
    const QString server = CurrentConnectionSettings().server;
    // The good address was taken from the settings in force just before, because the failing press
    // below replaces those by this dead one.
    ASSERT_EQ(WriteIni(kSectionDatabase, "IP", "127.0.0.1:1"), kOk);
    LoginDialog dialog(ProfileOf("accessdesk"));
    dialog.show();
    EXPECT_FALSE(signIn(dialog, "cashier", "pw 1"));
    // Presses the address button and returns the address windows now visible. They are looked for
    // among the top-level widgets, so a second window opened by a second press would be counted
    // too.
    auto openAddress = [&] {
        dialog.findChild<QPushButton *>("Command2")->click();
        QList<ServerAddressDialog *> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ServerAddressDialog *>(w); d && d->isVisible())
                open << d;
        return open;
    };
    ASSERT_EQ(openAddress().size(), 1);
    const QList<ServerAddressDialog *> open = openAddress();
    ASSERT_EQ(open.size(), 1) << "pressed again, the same window comes to the front";
    open[0]->findChild<QLineEdit *>("Text1")->setText(server);
    open[0]->findChild<QPushButton *>("Command4")->click();
    EXPECT_FALSE(open[0]->isVisible());

    // Left open beside the sign-in, it outlives it, and closing it brings no sign-in back.
    const QList<ServerAddressDialog *> again = openAddress();
    ASSERT_EQ(again.size(), 1);
    // The same dialog failed with the dead address and now succeeds. So the address is read at
    // each press, unlike the database type.
    EXPECT_TRUE(signIn(dialog, "cashier", "pw 1")) << shown_.join(' ').toStdString();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(again[0]->isVisible());
    again[0]->findChild<QPushButton *>("Command3")->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(SignInTest, ChangingOnesOwnPassword) {
    // The password dialog further down is given just the program's name, so it has to take the
    // user from here.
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
    // Of the cases above the last alone saves. Its blanks are cut off on both sides of the
    // comparison, so the user signs in with "new" and not " new ".
    EXPECT_EQ(SignIn("cashier", "new").outcome, SignInResult::SignedIn);
    EXPECT_EQ(SignIn("cashier", "pw 1").outcome, SignInResult::WrongPair);
    EXPECT_FALSE(scalar("select uspwd from kovarin_user where usrfnbr = 'us100001'").contains("new"));

    PasswordDialog dialog("masterdata");
    dialog.findChild<QLineEdit *>("Text1")->setText("new");
    // The boxes for the new password are still empty, so this press must be refused. The sign-in
    // with "new" below shows that the stored password was left alone.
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

// Runs each TEST_P of the fixture once on the embedded database and once on the server, and
// onMysql() tells them apart inside a test.
LUMORA_ON_BOTH_ENGINES(SignInTest);
