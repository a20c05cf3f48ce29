#pragma once
// MDIForm1 of storekeeper, the food storeroom: the maximised frame in which every storeroom form
// opens as a maximised child window, one instance per form, after the rights check of its menu
// item. "退出系统" (menu or tool strip) closes every child, each with its own closing, and ends the
// program; "修改密码" opens the password dialog modally.
#include "session/programframe.h"

namespace lumora::storekeeper {

// What an item whose form comes with a later part of the program answers.
inline const QString kNotYetBuilt = QStringLiteral("该功能尚未完成！");

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

private:
    void buildMenus();
};

} // namespace lumora::storekeeper
