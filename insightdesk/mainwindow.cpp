#include "insightdesk/mainwindow.h"

namespace lumora::insightdesk {

MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("insightdesk"), QStringLiteral("MDIForm1"), parent) {
    addPasswordButton(QStringLiteral("Command1"), QStringLiteral("修改密码"));
}

} // namespace lumora::insightdesk
