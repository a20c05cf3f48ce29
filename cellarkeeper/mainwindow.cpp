#include "cellarkeeper/mainwindow.h"

namespace lumora::cellarkeeper {

MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("cellarkeeper"), QStringLiteral("MDIForm1"), parent) {
    addPasswordButton(QStringLiteral("Command6"), QStringLiteral("修改密码"));
}

} // namespace lumora::cellarkeeper
