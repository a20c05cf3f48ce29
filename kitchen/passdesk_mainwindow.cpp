/*
 * Passes two fixed names to ProgramFrame and adds nothing of its own.
 */
#include "kitchen/passdesk_mainwindow.h"

namespace lumora::passdesk {

PassMainWindow::PassMainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("passdesk"), QStringLiteral("mdiform1"), parent) {}

} // namespace lumora::passdesk
