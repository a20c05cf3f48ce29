#pragma once
// What the sign-in of each program does differently, and the statements of the sign-in and of the
// change of one's own password (no widgets here: the dialogs call these).
#include "session/session.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace lumora::session {

// The ten programs with a sign-in differ in these points.
struct ProgramProfile {
    QString program;
    QString okCaption = QStringLiteral("确定"); // "确定" or "确认"
    bool serverButton = false;                  // "设置" opens the server address dialog
    bool escCancels = false;
    bool hasRememberBox = true;          // memberdesk has none and remembers nothing
    bool alwaysRememberLogin = false;    // frontcounter, hostdesk: the login id in every case
    bool fillsRememberedPassword = true; // frontcounter, hostdesk: the password box starts empty
    bool testsEmptyLogin = true;         // "请输入登录ID"
    QString wrongPairMessage = QStringLiteral("登录ID或密码不正确");
    QStringList entryRights;          // any one suffices
    bool signsInAgain = false;        // frontcounter, hostdesk: "退出系统" reopens the sign-in
    bool splashClosesByItself = true; // passdesk waits for a click or a key
    bool showsUserInCaption = false;  // "（当前登录用户：" + name + "）"
    bool hasPasswordChange = true;    // passdesk has none
};

// The profile of a program of the suite; an unknown name gets the common behaviour.
ProgramProfile ProfileOf(const QString &program);

// "Lumora餐饮管理软件-" + program, and for the two desks "（当前登录用户：" + name + "）".
QString ProgramCaption(const QString &program, const QString &userName = QString());

struct SignInResult {
    enum Outcome { SignedIn, WrongPair, Failed } outcome = Failed;
    QString status;    // the text to show when Failed
    qint64 waitMs = 0; // Failed unchecked: wrong pairs in a row make this attempt wait so long still
    User user;
};

// Looks the login id up among the users in the state "正常" and checks the password against its
// one-way form. The texts are taken without the blanks around them. An unknown or suspended login
// id is checked against a dummy one-way form, so that it takes as long as a wrong password and the
// time of a refusal does not tell which ids exist.
//
// Wrong pairs in a row slow every later attempt of the process down (SignInThrottle, whichever
// caller made them): while the wait lasts the pair is not even looked up, and the answer is Failed
// with SignInWaitMessage as its status and waitMs set. A right pair starts the count afresh.
SignInResult SignIn(const QString &loginId, const QString &password);

// How long the next SignIn still has to wait, in milliseconds; 0 when it may go now.
qint64 SignInWaitRemainingMs();
// "登录ID或密码多次不正确，请 N 秒后再试", with the seconds rounded up.
QString SignInWaitMessage(qint64 waitMs);
// Starts the count of wrong pairs afresh (tests; installing a sign-in clock does so too).
void ForgetSignInTries();

// Wrong sign-ins in a row slow the next attempt down: after the third the next one waits 2 s, and
// every further one doubles the wait, up to 30 s. A right pair starts the count afresh. The time
// comes from the sign-in clock, so that tests need not wait.
class SignInThrottle {
public:
    void wrongPair();
    void rightPair();
    // How long the next attempt still has to wait, in milliseconds; 0 when it may go now.
    qint64 remainingMs() const;

private:
    int wrongInARow_ = 0;
    qint64 until_ = 0;
};

// The wait after that many wrong pairs in a row.
qint64 SignInWaitMs(int wrongInARow);

// Milliseconds on a steady clock. A test installs its own (nullptr restores the steady clock) and
// gets the previous one back; the wrong pairs SignIn counted are forgotten, since their times were
// read from the other clock.
using SignInClock = std::function<qint64()>;
SignInClock SetSignInClock(SignInClock clock);
qint64 SignInClockNow();

// Changes the user's own password: the old one must match, the new one must not be empty and must
// equal its confirmation. Answers "OK" or the message to show ("原密码不正确！", "新密码不可为空！",
// "新密码与确认密码不一致！", a status text); only "OK" has changed anything.
QString ChangeOwnPassword(const QString &userKey, const QString &oldPassword, const QString &newPassword,
                          const QString &confirmation);

} // namespace lumora::session
