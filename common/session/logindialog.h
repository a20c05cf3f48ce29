#pragma once
// frmLogin: the sign-in dialog of the programs with a sign-in. It takes the database type from
// config.ini when it opens, fills in what the last sign-in remembered, and on OK looks the user up,
// keeps the session, checks the program's entry rights and reports signedIn(). Every failure shows
// its message titled "信息" and leaves the dialog open; so does config.ini held by another program
// (the busy cursor shows while the press waits for it). From the third wrong pair in a row on, the OK
// button stays off for the wait SignIn imposes while lblLabels(2) counts the seconds down (Timer1).
#include "session/signin.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace lumora::session {

class ServerAddressDialog;

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(const ProgramProfile &profile, QWidget *parent = nullptr);

    // The sign-in again of frontcounter and hostdesk ("退出系统"): the dialog cannot be put away by
    // its close box or Esc, only by a sign-in or by "取消", so the till never stays open for the
    // previous user by mistake.
    void setSigningInAgain(bool again) { again_ = again; }

signals:
    void signedIn();
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void load();
    void confirm();
    void cancel();
    void openServerAddress();
    // Writes what the sign-in remembers; answers the write's status.
    QString remember(const QString &loginId, const QString &password);
    void showServerButton();
    // Turns the button off and tells the seconds left while the throttle holds, and back on after.
    void showWait();

    ProgramProfile profile_;
    QLineEdit *login_, *password_;
    QCheckBox *rememberBox_;
    QPushButton *ok_, *cancel_, *server_;
    QLabel *wait_;
    QTimer *waitTimer_;
    QPointer<ServerAddressDialog> serverDialog_;
    bool again_ = false;
    bool finished_ = false;
    bool typeLoaded_ = false;
};

} // namespace lumora::session
