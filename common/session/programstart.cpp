#include "session/programstart.h"

#include "db/connection.h"
#include "db/program.h"
#include "db/settings.h"
#include "db/status.h"
#include "platform/messages.h"
#include "platform/programpicture.h"
#include "platform/screenshot.h"
#include "session/logindialog.h"
#include "session/passworddialog.h"
#include "session/splashwindow.h"

#include <QApplication>
#include <QPointer>

namespace lumora::session {

namespace {

struct ProgramRun {
    QString program;
    MainWindowFactory factory;
    QPointer<QWidget> mainWindow;

    void openMainWindow() {
        if (mainWindow)
            mainWindow->close();
        mainWindow = factory();
        if (mainWindow) {
            mainWindow->setAttribute(Qt::WA_DeleteOnClose);
            mainWindow->show();
        }
    }
};

ProgramRun &run() {
    static ProgramRun r;
    return r;
}

} // namespace

void PrepareProgram(const QString &program) {
    db::SetProgramName(program);
    platform::InstallChineseFonts();
    platform::InstallDatabaseNotices();
    platform::InstallFirstWindowScreenshot();
    QApplication::setApplicationName(program);
    run().program = program;
}

int StartWithSignIn(const QString &program, MainWindowFactory makeMainWindow) {
    PrepareProgram(program);
    run().factory = std::move(makeMainWindow);
    auto *splash = new SplashWindow(program);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(splash, &SplashWindow::closed, [program] {
        auto *login = new LoginDialog(ProfileOf(program));
        login->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(login, &LoginDialog::signedIn, [] { run().openMainWindow(); });
        login->show();
        login->activateWindow();
    });
    splash->show();
    splash->setFocus();
    return QApplication::exec();
}

int StartWithoutSignIn(const QString &program, MainWindowFactory makeMainWindow) {
    PrepareProgram(program);
    run().factory = std::move(makeMainWindow);
    const QString status = db::LoadConnectionSettings();
    if (!db::IsOk(status))
        platform::ShowMessage(status);
    run().openMainWindow();
    return QApplication::exec();
}

void SignInAgain(QWidget *mainWindow) {
    ProgramRun &r = run();
    if (mainWindow)
        mainWindow->setWindowTitle(ProgramCaption(r.program));
    LoginDialog login(ProfileOf(r.program), mainWindow);
    login.setSigningInAgain(true);
    bool signedIn = false;
    QObject::connect(&login, &LoginDialog::signedIn, [&] { signedIn = true; });
    login.exec();
    if (signedIn)
        r.openMainWindow();
    else if (mainWindow)
        mainWindow->close();
}

void ChangePassword(QWidget *mainWindow) {
    PasswordDialog dialog(run().program, mainWindow);
    dialog.exec();
}

} // namespace lumora::session
