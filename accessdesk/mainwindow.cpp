#include "accessdesk/mainwindow.h"

namespace lumora::accessdesk {

MainWindow::MainWindow(QWidget *parent) : ProgramFrame(QStringLiteral("accessdesk"), QStringLiteral("MDIForm1"), parent) {
    addPasswordButton(QStringLiteral("Command4"), QStringLiteral("修改密码"));
}

} // namespace lumora::accessdesk
