/*
 * Decides whether one press of the return or gift button may go on, and in whose name. The
 * signed-in user's own right is looked up first, and the dialog opens when the database answers
 * that it is not held. There another user's login and password are checked, then that user's right
 * to the same action. The count of wrong pairs lives outside the dialog and is shared by both
 * actions.
 */
#include "frontcounter/authorisedialog.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "session/rights.h"
#include "session/session.h"
#include "session/signin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::frontcounter {

namespace {

struct ActionTexts {
    QString caption;
    QString right;
    QString noRight;
};

// Whatever is not Return gets the gift texts and the gift right, so a further action needs a
// branch of its own here.
ActionTexts textsOf(AuthorisedAction action) {
    if (action == AuthorisedAction::Return)
        return {QStringLiteral("退菜权限验证"), kReturnRight, QStringLiteral("您没有退菜的权限！")};
    return {QStringLiteral("赠送权限验证"), kGiftRight, QStringLiteral("您没有赠送商品的权限！")};
}

// One count of wrong pairs for every authorisation dialog of the run.
session::SignInThrottle &throttle() {
    static session::SignInThrottle t;
    return t;
}

} // namespace

void ForgetAuthorisationTries() {
    throttle() = session::SignInThrottle{};
}

AuthoriseDialog::AuthoriseDialog(AuthorisedAction action, QWidget *parent)
    : QDialog(parent), action_(action) {
    const ActionTexts texts = textsOf(action);
    setObjectName(texts.caption);
    setWindowTitle(texts.caption);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("登录ID(&U):"), this), 0,
                    0);
    login_ = platform::NamedBox(QStringLiteral("Text1"), this);
    grid->addWidget(login_, 0, 1);
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("密码(&P):"), this), 1, 0);
    password_ = platform::NamedBox(QStringLiteral("Text2"), this);
    password_->setEchoMode(QLineEdit::Password);
    grid->addWidget(password_, 1, 1);
    layout->addLayout(grid);
    QPushButton *ok = platform::AddConfirmRow(this, layout);
    connect(ok, &QPushButton::clicked, this, &AuthoriseDialog::confirm);
    login_->setFocus();
}

void AuthoriseDialog::confirm() {
    // Empty boxes are turned away before the throttle and the sign-in, so they do not count as a
    // wrong pair.
    if (login_->text().isEmpty()) {
        platform::ShowMessage(QStringLiteral("登录ID不可为空！"), QStringLiteral("信息"), this);
        login_->setFocus();
        return;
    }
    if (password_->text().isEmpty()) {
        platform::ShowMessage(QStringLiteral("密码不可为空！"), QStringLiteral("信息"), this);
        password_->setFocus();
        return;
    }
    const qint64 wait = throttle().remainingMs();
    if (wait > 0) {
        // Rounded up to whole seconds, so the message does not say 0: 1 ms gives (1 + 999) / 1000
        // = 1, and 1001 ms gives 2.
        platform::ShowMessage(
            QStringLiteral("登录ID或密码多次不正确，请 %1 秒后再试").arg((wait + 999) / 1000),
            QStringLiteral("信息"), this);
        return;
    }
    const session::SignInResult result = session::SignIn(login_->text(), password_->text());
    // A check that failed says nothing about the pair, so it is not counted and both boxes keep
    // their texts.
    if (result.outcome == session::SignInResult::Failed) {
        platform::ShowMessage(result.status, QStringLiteral("信息"), this);
        return;
    }
    const ActionTexts texts = textsOf(action_);
    if (result.outcome == session::SignInResult::WrongPair) {
        throttle().wrongPair();
        login_->clear();
        password_->clear();
        platform::ShowMessage(QStringLiteral("登录ID或密码不正确！"), QStringLiteral("信息"), this);
        login_->setFocus();
        return;
    }
    // Reported before the right is looked up: the pair was correct even if its user turns out not
    // to hold the right.
    throttle().rightPair();
    const session::RightCheck right = session::CheckRight(result.user.key, texts.right);
    if (!db::IsOk(right.status)) {
        // The database did not answer: the pair stands for another try.
        platform::ShowMessage(right.status, QStringLiteral("信息"), this);
        return;
    }
    if (!right.held) {
        login_->clear();
        password_->clear();
        platform::ShowMessage(texts.noRight, QStringLiteral("信息"), this);
        login_->setFocus();
        return;
    }
    // Set just before accept and nowhere else, so an accepted dialog names a user whose password
    // and right were both confirmed.
    authoriser_ = {result.user.key, result.user.name};
    accept();
}

bool AuthorisePress(AuthorisedAction action, QWidget *parent, dining::Authoriser *who) {
    const session::User &user = session::CurrentUser();
    const session::RightCheck right = session::CheckRight(user.key, textsOf(action).right);
    if (right.held) {
        *who = {user.key, user.name};
        return true;
    }
    // Not held together with a bad status means that the question was not answered. The press is
    // then refused without opening the dialog, and *who stays untouched.
    if (!db::IsOk(right.status)) {
        platform::ShowMessage(right.status, QStringLiteral("信息"), parent);
        return false;
    }
    AuthoriseDialog dialog(action, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *who = dialog.authoriser();
    return true;
}

} // namespace lumora::frontcounter
