#include "insightdesk/mainwindow.h"

#include "insightdesk/reportmenu.h"
#include "platform/messages.h"
#include "session/menuguard.h"
#include "session/session.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace lumora::insightdesk {

MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("insightdesk"), QStringLiteral("MDIForm1"), parent) {
    addPasswordButton(QStringLiteral("Command1"), QStringLiteral("修改密码"));
    addSignOutButton(QStringLiteral("Command18"));
    addStatusPanels(QStringLiteral("Lumora餐饮管理软件 经理查询 版本 ") + session::SuiteVersion());
    buildMenus();
}

void MainWindow::buildMenus() {
    bool first = true;
    for (const ReportMenu &entry : ReportMenus()) {
        QMenu *menu = menuBar()->addMenu(entry.caption);
        menu->setObjectName(entry.control);
        for (const ReportItem &item : entry.items) {
            QAction *action = menu->addAction(item.caption);
            action->setObjectName(item.control);
            // The table lives as long as the program, so the item is held by address.
            const ReportItem *chosen = &item;
            connect(action, &QAction::triggered, this, [this, chosen] { openReport(*chosen); });
        }
        if (first) {
            // The first menu ends with the way out.
            menu->addSeparator()->setObjectName(QStringLiteral("df"));
            QAction *quit = menu->addAction(QStringLiteral("退出系统"));
            quit->setObjectName(QStringLiteral("chuichu"));
            connect(quit, &QAction::triggered, this, &QWidget::close);
            first = false;
        }
    }
}

QWidget *MainWindow::openReport(const ReportItem &item) {
    // Asked at every choice: a right granted or withdrawn meanwhile counts now.
    if (!session::Permitted(item.right, item.refusal, this))
        return nullptr;
    if (!item.make) {
        platform::ShowMessage(ReportNotBuiltYet(), QStringLiteral("信息"), this);
        return nullptr;
    }
    return openChild(item.control, item.make);
}

} // namespace lumora::insightdesk
