#pragma once
// How a program of the suite starts and signs in. The ten programs with a sign-in call
// StartWithSignIn from main: splash window, sign-in dialog, then the main window that the factory
// makes; a station whose config.ini cannot be read is told so first (53 for a missing file) and the
// program ends with 1. printhub, handheldhub and mallupload call StartWithoutSignIn, which sets the
// connection from config.ini as the sign-in does ("TYPE", and the address and login for a server) and opens
// their own window.
#include <QString>
#include <functional>

class QWidget;

namespace lumora::session {

using MainWindowFactory = std::function<QWidget *()>;

// Asked by StartWithoutSignIn once the connection settings are loaded, before anything is shown (a
// failure to load them included) and before the main window is made: false ends the program at once,
// the check having said why.
using StartCheck = std::function<bool()>;

// Sets up what every program shares (no core dumps, see db::KeepMemoryOutOfDumps; program name, the
// Chinese locale for every control and Qt's own texts in Chinese, Chinese fonts, message boxes for the
// database layer's notices, the busy cursor of a wait for the database or config.ini, the offscreen
// screenshot); called by both starts, and by tests.
void PrepareProgram(const QString &program);

// What a statement's wait for the database, or a wait for config.ini's lock, shows (db::SetWaitIndicator,
// which PrepareProgram sets to it): the busy cursor over every window of the program while it waits,
// and the cursor of before once the wait has ended.
void ShowDatabaseWait(bool waiting);

int StartWithSignIn(const QString &program, MainWindowFactory makeMainWindow);
int StartWithoutSignIn(const QString &program, MainWindowFactory makeMainWindow, StartCheck mayStart = {});

// The check of a program that runs once per computer and database (the print service): it takes the
// program's lock for the database of the loaded settings (platform::DatabaseInstanceName) and holds it
// for as long as the check lives, which StartWithoutSignIn keeps until the program's loop ends. When
// another copy holds it, it shows message and answers false.
StartCheck OneCopyPerDatabase(const QString &program, const QString &message);

// "退出系统" of frontcounter and hostdesk: the sign-in dialog comes back as a modal dialog over the
// main window; a sign-in closes that window and opens a new one for the new user, "取消" ends the
// program.
void SignInAgain(QWidget *mainWindow);

// The main window's "修改密码".
void ChangePassword(QWidget *mainWindow);

} // namespace lumora::session
