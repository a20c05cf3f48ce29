#pragma once
// The main window of memberdesk (MDIForm1): the menus of the member management, the three member
// lists and the member reports, the change of password and the end of the program. Four items ask
// the rights check every time they are chosen; each window opens as the one maximised child of its
// item, replacing the one the item opened before.
#include "session/programframe.h"

namespace lumora::memberdesk {

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

private:
    void buildMenus();
};

} // namespace lumora::memberdesk
