#include "frontcounter/mainwindow.h"

namespace lumora::frontcounter {

MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("frontcounter"), QStringLiteral("MDIForm1"), parent) {
    addSignOutButton(QStringLiteral("Command6"));
    addPasswordButton(QStringLiteral("Command1"), QStringLiteral("修改密码（&6）"));
}

} // namespace lumora::frontcounter
