#include "hostdesk/mainwindow.h"

namespace lumora::hostdesk {

MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("hostdesk"), QStringLiteral("MDIForm1"), parent) {
    addSignOutButton(QStringLiteral("Command6"));
    addPasswordButton(QStringLiteral("Command1"), QStringLiteral("修改密码"));
}

} // namespace lumora::hostdesk
