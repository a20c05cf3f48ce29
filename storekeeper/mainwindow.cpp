#include "storekeeper/mainwindow.h"

namespace lumora::storekeeper {

MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("storekeeper"), QStringLiteral("MDIForm1"), parent) {
    addPasswordButton(QStringLiteral("Command6"), QStringLiteral("修改密码"));
}

} // namespace lumora::storekeeper
