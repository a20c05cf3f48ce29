#include "session/programstart.h"

#include "db/connection.h"
#include "db/program.h"
#include "db/settings.h"
#include "db/status.h"
#include "platform/messages.h"
#include "platform/programpicture.h"
#include "platform/screenshot.h"
#include "platform/singleinstance.h"
#include "session/logindialog.h"
#include "session/passworddialog.h"
#include "session/splashwindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <memory>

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

// Qt's own texts, the standard buttons of the message boxes above all, in Chinese like the rest:
// 确定, 取消, 是, 否 in place of OK, Cancel, Yes, No. Installed once per run.
void installQtTranslation() {
    static bool installed = false;
    if (installed || !qApp)
        return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete translator;
        qWarning("Qt's Chinese texts (qtbase_zh_CN.qm) are missing in %s: message boxes show English "
                 "buttons; install the package qt6-translations-l10n",
                 qPrintable(folder));
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = true;
}

// Whether config.ini can be read, before the sign-in asks for anything: a station without its file
// (or with one that cannot be read) is told so on starting, and the program ends, since no sign-in
// can succeed without it.
bool stationFileReadable() {
    QString type;
    const QString status = db::ReadIni(db::kSectionDatabase, QStringLiteral("TYPE"), type);
    if (db::IsOk(status))
        return true;
    platform::ShowMessage(status);
    return false;
}

} // namespace

void PrepareProgram(const QString &program) {
    // Before the sign-in or config.ini puts the database password in memory.
    if (const QString status = db::KeepMemoryOutOfDumps(); !db::IsOk(status))
        qWarning("%s", qPrintable(status));
    db::SetProgramName(program);
    // Every control in Chinese, whatever the language of the desktop: the calendars' month and day
    // names, as Qt's own texts below.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    installQtTranslation();
    platform::InstallChineseFonts();
    platform::InstallFirstWindowScreenshot();
    db::SetWaitIndicator(ShowDatabaseWait);
    QApplication::setApplicationName(program);
    run().program = program;
}

void ShowDatabaseWait(bool waiting) {
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

int StartWithSignIn(const QString &program, MainWindowFactory makeMainWindow) {
    PrepareProgram(program);
    if (!stationFileReadable())
        return 1;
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

int StartWithoutSignIn(const QString &program, MainWindowFactory makeMainWindow, StartCheck mayStart) {
    PrepareProgram(program);
    run().factory = std::move(makeMainWindow);
    const QString status = db::LoadConnectionSettings();
    if (mayStart && !mayStart())
        return 0;
    if (!db::IsOk(status))
        platform::ShowMessage(status);
    run().openMainWindow();
    return QApplication::exec();
}

StartCheck OneCopyPerDatabase(const QString &program, const QString &message) {
    auto held = std::make_shared<std::unique_ptr<platform::SingleInstance>>();
    return [program, message, held] {
        *held = std::make_unique<platform::SingleInstance>(
            platform::DatabaseInstanceName(program, db::CurrentConnectionSettings()));
        if ((*held)->first())
            return true;
        platform::ShowMessage(message);
        return false;
    };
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
