#include "masterdata/mainwindow.h"

namespace lumora::masterdata {

MainWindow::MainWindow(QWidget *parent) : ProgramFrame(QStringLiteral("masterdata"), QStringLiteral("MDIForm1"), parent) {
    addPasswordButton(QStringLiteral("Command4"), QStringLiteral("修改密码"));
    addSignOutButton(QStringLiteral("Command18"));
    addStatusPanels(QStringLiteral("Lumora餐饮管理软件 基础资料管理 版本 ") + session::SuiteVersion());
    setWindowState(Qt::WindowMaximized);
}

} // namespace lumora::masterdata
