#include "session/logindialog.h"

#include "db/connection.h"
#include "db/settings.h"
#include "db/status.h"
#include "platform/messages.h"
#include "session/rights.h"
#include "session/serveraddressdialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lumora::session {

using namespace lumora::db;

namespace {
const QString kInfo = QStringLiteral("信息");
const QString kRememberKey = QStringLiteral("保存密码");
const QString kLoginKey = QStringLiteral("登录名");
const QString kPasswordKey = QStringLiteral("密码");
} // namespace

LoginDialog::LoginDialog(const ProgramProfile &profile, QWidget *parent)
    : QDialog(parent), profile_(profile), login_(new QLineEdit(this)), password_(new QLineEdit(this)),
      rememberBox_(new QCheckBox(QStringLiteral("保存密码"), this)),
      ok_(new QPushButton(profile.okCaption, this)), cancel_(new QPushButton(QStringLiteral("取消"), this)),
      server_(new QPushButton(QStringLiteral("设置"), this)), wait_(new QLabel(this)),
      waitTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(ProgramCaption(profile.program));
    auto *loginLabel = new QLabel(QStringLiteral("登录ID(&U):"), this);
    loginLabel->setObjectName(QStringLiteral("lblLabels(0)"));
    loginLabel->setBuddy(login_);
    auto *passwordLabel = new QLabel(QStringLiteral("密码(&P):"), this);
    passwordLabel->setObjectName(QStringLiteral("lblLabels(1)"));
    passwordLabel->setBuddy(password_);
    login_->setObjectName(QStringLiteral("txtUserName"));
    password_->setObjectName(QStringLiteral("txtPassword"));
    password_->setEchoMode(QLineEdit::Password);
    rememberBox_->setObjectName(QStringLiteral("Check1"));
    rememberBox_->setVisible(profile.hasRememberBox);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    cancel_->setAutoDefault(false);
    server_->setObjectName(QStringLiteral("Command2"));
    server_->setAutoDefault(false);
    wait_->setObjectName(QStringLiteral("lblLabels(2)"));
    wait_->setMinimumHeight(wait_->fontMetrics().height()); // the dialog keeps room for the line
    waitTimer_->setObjectName(QStringLiteral("Timer1"));
    waitTimer_->setInterval(250);

    auto *grid = new QGridLayout;
    grid->addWidget(loginLabel, 0, 0);
    grid->addWidget(login_, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(password_, 1, 1);
    grid->addWidget(rememberBox_, 2, 1);
    grid->addWidget(wait_, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(server_);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setFixedSize(QSize(4215 / 15, 2220 / 15).expandedTo(sizeHint()));
    setTabOrder(login_, password_);

    connect(ok_, &QPushButton::clicked, this, &LoginDialog::confirm);
    connect(cancel_, &QPushButton::clicked, this, &LoginDialog::cancel);
    connect(server_, &QPushButton::clicked, this, &LoginDialog::openServerAddress);
    connect(waitTimer_, &QTimer::timeout, this, &LoginDialog::showWait);
    load();
}

void LoginDialog::load() {
    // The only place where these programs take the database type; a read that failed (config.ini
    // locked by another program all the while) is tried again at the next OK press.
    typeLoaded_ = IsOk(LoadDatabaseType());
    showServerButton();
    if (!profile_.hasRememberBox) {
        login_->setFocus();
        return;
    }
    QString value;
    ReadIni(kSectionSettings, kLoginKey, value);
    login_->setText(value);
    if (profile_.fillsRememberedPassword) {
        // A remembered password that cannot be opened leaves the box empty.
        QString clear;
        ReadProtectedIni(kSectionSettings, kPasswordKey, clear);
        password_->setText(clear);
    }
    ReadIni(kSectionSettings, kRememberKey, value);
    rememberBox_->setChecked(value == QLatin1String("yes"));
    login_->setFocus();
}

void LoginDialog::showServerButton() {
    // A desktop database needs no server address.
    server_->setVisible(profile_.serverButton && CurrentConnectionSettings().type != kTypeAccess);
}

QString LoginDialog::remember(const QString &loginId, const QString &password) {
    if (!profile_.hasRememberBox)
        return kOk;
    const bool keep = rememberBox_->isChecked();
    // One write of the three keys.
    const IniKey login{kSectionSettings, kLoginKey,
                       profile_.alwaysRememberLogin || keep ? loginId : QString()};
    const IniKey remembered{kSectionSettings, kRememberKey,
                            keep ? QStringLiteral("yes") : QStringLiteral("no")};
    const IniKey sealedPassword{kSectionSettings, kPasswordKey, keep ? password : QString(), true};
    return WriteIniKeys(profile_.alwaysRememberLogin ? QList<IniKey>{login, remembered, sealedPassword}
                                                     : QList<IniKey>{remembered, login, sealedPassword});
}

void LoginDialog::confirm() {
    if (SignInWaitRemainingMs() > 0) {
        showWait();
        return;
    }
    if (!typeLoaded_) {
        const QString status = LoadDatabaseType();
        if (!IsOk(status)) {
            platform::ShowMessage(status, kInfo, this);
            return;
        }
        typeLoaded_ = true;
        showServerButton();
    }
    // A server database takes its address and login afresh at every press; the type stays the
    // one read at opening.
    const QString status = LoadServerLogin();
    if (!IsOk(status)) {
        platform::ShowMessage(status, kInfo, this);
        return;
    }
    const QString loginId = login_->text().trimmed();
    const QString password = password_->text().trimmed();
    if (profile_.testsEmptyLogin && login_->text().isEmpty()) {
        platform::ShowMessage(QStringLiteral("请输入登录ID"), kInfo, this);
        return;
    }
    // A failed write of what the sign-in remembers is not the user's business (a read-only file
    // still lets the station work), but config.ini held by another program is: the main window's
    // reads of it would wait as long again, so the user tries again once it is let go.
    if (const QString written = remember(loginId, password); IsIniLockHeld(written)) {
        platform::ShowMessage(written, kInfo, this);
        return;
    }
    const SignInResult result = SignIn(loginId, password);
    if (result.waitMs > 0) {
        showWait();
        return;
    }
    if (result.outcome == SignInResult::Failed) {
        platform::ShowMessage(result.status, kInfo, this);
        return;
    }
    if (result.outcome == SignInResult::WrongPair) {
        showWait(); // the button is off before the message shows
        platform::ShowMessage(profile_.wrongPairMessage, kInfo, this);
        if (profile_.signsInAgain)
            password_->setFocus();
        return;
    }
    if (!profile_.entryRights.isEmpty()) {
        RightCheck entry;
        for (const QString &code : profile_.entryRights) {
            entry = CheckRight(result.user.key, code);
            if (entry.held || !IsOk(entry.status))
                break;
        }
        if (!entry.held) {
            // No window opens for the refused user, and the session does not keep him either; a
            // right that cannot be read refuses too, with the database's message.
            ClearCurrentUser();
            platform::ShowMessage(
                IsOk(entry.status) ? QStringLiteral("您没有进入该系统的权限！") : entry.status, kInfo, this);
            return;
        }
    }
    SetCurrentUser(result.user);
    finished_ = true;
    accept();
    emit signedIn();
}

void LoginDialog::showWait() {
    const qint64 remaining = SignInWaitRemainingMs();
    if (remaining <= 0) {
        waitTimer_->stop();
        wait_->clear();
        if (!ok_->isEnabled()) {
            ok_->setEnabled(true);
            password_->setFocus();
        }
        return;
    }
    ok_->setEnabled(false);
    wait_->setText(SignInWaitMessage(remaining));
    if (!waitTimer_->isActive())
        waitTimer_->start();
}

void LoginDialog::cancel() {
    finished_ = true;
    reject();
    emit cancelled();
}

void LoginDialog::openServerAddress() {
    if (!serverDialog_) {
        serverDialog_ = new ServerAddressDialog(parentWidget());
        serverDialog_->setAttribute(Qt::WA_DeleteOnClose);
        connect(serverDialog_, &QDialog::finished, this, [this] {
            if (isVisible())
                activateWindow();
        });
    }
    serverDialog_->show();
    serverDialog_->raise();
    serverDialog_->activateWindow();
}

void LoginDialog::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        if (profile_.escCancels)
            cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void LoginDialog::closeEvent(QCloseEvent *event) {
    if (!finished_ && again_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    if (!finished_) {
        finished_ = true;
        emit cancelled();
    }
}

void LoginDialog::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    // The two desks: a remembered login id only needs its password.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && profile_.signsInAgain)
        password_->setFocus();
}

} // namespace lumora::session
