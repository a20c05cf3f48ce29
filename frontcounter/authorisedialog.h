#pragma once
// The authorisation dialogs of the bill window: "退菜权限验证" for returns and "赠送权限验证" for
// gifts. Another user who holds the right confirms one press of the button with login ID and
// password; the password goes through the sign-in's own credential check, and wrong pairs in a row
// slow the next try down as at the sign-in (the count lives for the program's run, not for one
// dialog, so closing and opening the dialog again does not start it afresh).
#include "dining/lineedits.h"

#include <QDialog>
#include <QString>

class QLineEdit;

namespace lumora::frontcounter {

enum class AuthorisedAction { Return, Gift };

inline const QString kReturnRight = QStringLiteral("rt000066");
inline const QString kGiftRight = QStringLiteral("rt000067");

class AuthoriseDialog : public QDialog {
    Q_OBJECT
public:
    AuthoriseDialog(AuthorisedAction action, QWidget *parent = nullptr);

    // The user who confirmed; valid once the dialog was accepted.
    const dining::Authoriser &authoriser() const { return authoriser_; }

private:
    void confirm();

    AuthorisedAction action_;
    QLineEdit *login_;
    QLineEdit *password_;
    dining::Authoriser authoriser_;
};

// Whether the press may go on: the signed-in user holds the action's right, or another user who
// holds it confirms in the dialog, shown fresh and modally over parent. *who receives the one who
// let it through.
bool AuthorisePress(AuthorisedAction action, QWidget *parent, dining::Authoriser *who);

// Forgets the wrong tries (a test starts afresh).
void ForgetAuthorisationTries();

} // namespace lumora::frontcounter
