#pragma once
// The main window of kitchendesk (MDIForm1): the menu "后厨管理" with the standard serving times
// (right rt000107) and the serving-time statistics (right rt000108), each opened as one maximised
// child window, the old instance closed first; "修改密码" and "退出系统" on the toolbar strip.
#include "session/programframe.h"

namespace lumora::kitchendesk {

class KitchenMainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit KitchenMainWindow(QWidget *parent = nullptr);

private:
    void buildMenu();
};

} // namespace lumora::kitchendesk
