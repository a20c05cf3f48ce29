#include "passdesk/mainwindow.h"

#include "passdesk/crossingwindow.h"

namespace lumora::passdesk {

PassMainWindow::PassMainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("passdesk"), QStringLiteral("mdiform1"), parent) {
    // The pass's one working form fills the frame; its "退出" closes the frame and so the program.
    openChild(QStringLiteral("划菜"), [] { return new CrossingWindow; });
}

} // namespace lumora::passdesk
