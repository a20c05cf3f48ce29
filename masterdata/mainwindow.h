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

    // Closes the open instance of the form and shows a fresh one.
    QWidget *openChild(const QString &formName, const std::function<QWidget *()> &make);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
};

} // namespace lumora::masterdata
