/*
 * Hands ProgramFrame its two fixed names, then adds the password button once the base frame
 * exists.
 */
#include "kitchen/kitchendesk_mainwindow.h"

namespace lumora::kitchendesk {

KitchenMainWindow::KitchenMainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("kitchendesk"), QStringLiteral("MDIForm1"), parent) {
    addPasswordButton(QStringLiteral("Command1"), QStringLiteral("修改密码"));
}

} // namespace lumora::kitchendesk
