#include "memberdesk/mainwindow.h"

namespace lumora::memberdesk {

MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("memberdesk"), QStringLiteral("MDIForm1"), parent) {
    addPasswordButton(QStringLiteral("Command5"), QStringLiteral("修改密码"));
}

} // namespace lumora::memberdesk
