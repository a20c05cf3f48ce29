/*
 * Holds the sign-in rules: each program's profile, the check of a login and password, the growing
 * wait after wrong pairs, and the change of one's own password. SignIn asks the throttle first,
 * then the database, and reports a right or wrong pair back to the throttle, whose count the whole
 * process shares under one mutex. The waits are measured with SignInClockNow, whose clock can be
 * replaced. SignIn returns the user it found and leaves setting the current user to its caller.
 */
#include "session/signin.h"

#include "db/connection.h"
#include "db/secret.h"
#include "db/settings.h"
#include "db/status.h"

#include <QElapsedTimer>
#include <QMutex>
#include <algorithm>

namespace lumora::session {

using namespace lumora::db;

ProgramProfile ProfileOf(const QString &program) {
    // The branches set only what differs from the struct's defaults. A name that no branch knows
    // gets those defaults and no error.
    ProgramProfile p;
    p.program = program;
    const QString confirm = QStringLiteral("确认");
    if (program == QLatin1String("insightdesk")) {
        p.serverButton = true;
        p.entryRights = {"rt000030", "rt000031", "rt000048", "rt000049",
                         "rt000051", "rt000052", "rt000054", "rt000091"};
    } else if (program == QLatin1String("storekeeper") || program == QLatin1String("masterdata")) {
        p.okCaption = confirm;
        p.escCancels = true;
    } else if (program == QLatin1String("frontcounter") || program == QLatin1String("hostdesk")) {
        p.okCaption = confirm;
        // The two desks differ here alone: Esc cancels at frontcounter and not at hostdesk, the
        // same line PasswordDialog draws.
        p.escCancels = program == QLatin1String("frontcounter");
        p.alwaysRememberLogin = true;
        p.fillsRememberedPassword = false;
        p.testsEmptyLogin = false;
        p.signsInAgain = true;
        p.showsUserInCaption = true;
    } else if (program == QLatin1String("cellarkeeper")) {
        p.serverButton = true;
        p.entryRights = {"rt000005", "rt000007", "rt000008", "rt000009", "rt000033", "rt000034",
                         "rt000035", "rt000037", "rt000038", "rt000064", "rt000093", "rt000119"};
    } else if (program == QLatin1String("memberdesk")) {
        p.okCaption = confirm;
        p.hasRememberBox = false;
        p.fillsRememberedPassword = false;
        p.wrongPairMessage = QStringLiteral("登录ID或密码不正确！");
    } else if (program == QLatin1String("accessdesk")) {
        p.serverButton = true;
    } else if (program == QLatin1String("kitchendesk")) {
        p.serverButton = true;
        p.entryRights = {"rt000106", "rt000107", "rt000108"};
    } else if (program == QLatin1String("passdesk")) {
        p.serverButton = true;
        p.entryRights = {"rt000075", "rt000083", "rt000105"};
        p.splashClosesByItself = false;
        p.hasPasswordChange = false;
    }
    return p;
}

QString ProgramCaption(const QString &program, const QString &userName) {
    QString caption = QStringLiteral("Lumora餐饮管理软件-") + program;
    if (ProfileOf(program).showsUserInCaption && !userName.isEmpty())
        caption += QStringLiteral("（当前登录用户：") + userName + QStringLiteral("）");
    return caption;
}

namespace {

SignInClock &clock() {
    static SignInClock c;
    return c;
}

// The wrong pairs in a row of the whole process, whoever asked.
struct Tries {
    QMutex mutex;
    SignInThrottle throttle;
};

Tries &tries() {
    static Tries t;
    return t;
}

} // namespace

qint64 SignInWaitRemainingMs() {
    QMutexLocker lock(&tries().mutex);
    return tries().throttle.remainingMs();
}

QString SignInWaitMessage(qint64 waitMs) {
    // Rounds up, so a wait still running is never shown as 0 seconds: 1 ms gives 1, 2000 ms gives
    // 2, 2001 ms gives 3.
    return QStringLiteral("登录ID或密码多次不正确，请 %1 秒后再试").arg((waitMs + 999) / 1000);
}

void ForgetSignInTries() {
    QMutexLocker lock(&tries().mutex);
    tries().throttle = SignInThrottle{};
}

SignInResult SignIn(const QString &loginId, const QString &password) {
    // Made once, of a text no one types, with the parameters of every stored form: checking a
    // password against it costs what checking it against a user's does.
    static const QString unknownUser = HashPassword(QStringLiteral("lumora:无此用户"));
    SignInResult result;
    // Turned away before any query or hashing. Such a call is not counted as a wrong pair, so
    // trying during the wait does not lengthen it.
    if (const qint64 wait = SignInWaitRemainingMs(); wait > 0) {
        result.waitMs = wait;
        result.status = SignInWaitMessage(wait);
        return result;
    }
    // The stored form is one-way, so the password is checked here and not in the statement.
    const QString status = RunSql(QStringLiteral("select usrfnbr, usname, uspwd from kovarin_user "
                                                 "where uslogid = ? and usflag = '正常' order by usrfnbr"),
                                  {loginId.trimmed()});
    // A failed statement says nothing about the pair, so the count stays as it is.
    if (!IsOk(status)) {
        result.status = status;
        return result;
    }
    auto rs = GetRecordset();
    // The answer is dropped; the call is there for the time it takes, so that an unknown login is
    // not answered sooner than a wrong password.
    if (rs->eof())
        VerifyPassword(unknownUser, password.trimmed());
    // Several users may share a login; the first in key order whose password fits is signed in.
    for (; !rs->eof(); rs->moveNext()) {
        if (VerifyPassword(rs->text(QStringLiteral("uspwd")).trimmed(), password.trimmed())) {
            {
                // Held for this update only, not during the query or the hashing. The mutex is not
                // recursive, so SignInWaitRemainingMs and ForgetSignInTries must not be called
                // while it is held.
                QMutexLocker lock(&tries().mutex);
                tries().throttle.rightPair();
            }
            result.outcome = SignInResult::SignedIn;
            result.user = {rs->text(QStringLiteral("usrfnbr")).trimmed(),
                           rs->text(QStringLiteral("usname")).trimmed()};
            return result;
        }
    }
    {
        QMutexLocker lock(&tries().mutex);
        tries().throttle.wrongPair();
    }
    result.outcome = SignInResult::WrongPair;
    return result;
}

SignInClock SetSignInClock(SignInClock c) {
    SignInClock previous = std::move(clock());
    clock() = std::move(c);
    // A wait's end was measured on the old clock and means nothing on the new one, so the tries
    // start afresh.
    ForgetSignInTries();
    return previous;
}

qint64 SignInClockNow() {
    if (clock())
        return clock()();
    // Counts from its first use and not from the time of day, so setting the system clock does not
    // change a running wait on platforms with a monotonic clock.
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
}

qint64 SignInWaitMs(int wrongInARow) {
    constexpr int withoutWait = 2;
    constexpr qint64 first = 2000, longest = 30000;
    if (wrongInARow <= withoutWait)
        return 0;
    // Doubles from the third wrong pair on: 3 gives 2000 ms, 4 gives 4000, 5 gives 8000, 6 gives
    // 16000, and 7 would give 32000 but is cut to 30000. The cap of 5 on the shift keeps a long
    // run of wrong pairs from overflowing.
    return std::min(first << std::min(wrongInARow - withoutWait - 1, 5), longest);
}

void SignInThrottle::wrongPair() {
    // Raised first, so that this pair already counts towards the wait it causes.
    ++wrongInARow_;
    until_ = SignInClockNow() + SignInWaitMs(wrongInARow_);
}

void SignInThrottle::rightPair() {
    // until_ may keep its old value, because remainingMs answers 0 as long as the count asks for
    // no wait.
    wrongInARow_ = 0;
}

qint64 SignInThrottle::remainingMs() const {
    if (SignInWaitMs(wrongInARow_) == 0)
        return 0;
    // Negative once the wait is over, hence the floor of 0. The count remains, so the next wrong
    // pair waits longer unless the longest wait is reached.
    return std::max<qint64>(0, until_ - SignInClockNow());
}

QString ChangeOwnPassword(const QString &userKey, const QString &oldPassword, const QString &newPassword,
                          const QString &confirmation) {
    QString status = RunSql(QStringLiteral("select uspwd from kovarin_user where usrfnbr = ?"), {userKey});
    if (!IsOk(status))
        return status;
    const auto rs = GetRecordset();
    // A user who is not found gets the same answer as a wrong old password, and the new password
    // is not looked at until the old one fits.
    if (rs->recordCount() == 0 ||
        !VerifyPassword(rs->text(QStringLiteral("uspwd")).trimmed(), oldPassword.trimmed()))
        return QStringLiteral("原密码不正确！");
    if (newPassword.trimmed().isEmpty())
        return QStringLiteral("新密码不可为空！");
    if (newPassword.trimmed() != confirmation.trimmed())
        return QStringLiteral("新密码与确认密码不一致！");
    // SignIn trims what is typed, so the form must be made from trimmed text too; otherwise a
    // password with blanks at its ends would never match.
    const QString hash = HashPassword(newPassword.trimmed());
    // An empty form means the hashing failed. Storing it would replace a password that works, so
    // the update is not reached.
    if (hash.isEmpty())
        return StatusText(-1, QStringLiteral("无法计算新密码的单向形式"));
    return RunSql(QStringLiteral("update kovarin_user set uspwd = ? where usrfnbr = ?"), {hash, userKey});
}

} // namespace lumora::session
