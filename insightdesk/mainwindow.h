#pragma once
// MDIForm1 of insightdesk, the manager's reports: the maximised frame with the report menu, the
// frame buttons ("修改密码", "退出系统") and the status bar. Every report opens in it as a maximised
// child window, one instance per report, after the rights check of its menu item; closing the frame
// closes every report window without a question.
#include "session/programframe.h"

namespace lumora::insightdesk {

struct ReportItem;

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    // What choosing a report item does: asks the item's right afresh; refused, shows the item's
    // refusal and changes nothing; held, closes the window the item opened before and opens a fresh
    // one, or says the report is not built yet when it has no window. Answers the opened window.
    QWidget *openReport(const ReportItem &item);

private:
    void buildMenus();
};

} // namespace lumora::insightdesk
