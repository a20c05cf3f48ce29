#pragma once
// MDIForm1 of masterdata, the house's master data: the maximised frame in which every form opens
// as a maximised child window, one instance per form, after the rights check of its menu item.
#include "session/programframe.h"

#include <functional>

class QMenu;

namespace lumora::masterdata {

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

private:
    void buildMenus();
};

} // namespace lumora::masterdata
