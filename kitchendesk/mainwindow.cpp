/*
 * Sets up the frame's two buttons and its menu, and ties each menu entry to the form it opens. An
 * entry asks session::Allowed for its right at the moment of the click and only then calls
 * openChild, which receives a factory rather than a finished form.
 */
#include "kitchendesk/mainwindow.h"

#include "kitchendesk/servingstats.h"
#include "kitchendesk/standardtimes.h"
#include "session/menuguard.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace lumora::kitchendesk {

KitchenMainWindow::KitchenMainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("kitchendesk"), QStringLiteral("MDIForm1"), parent) {
    addPasswordButton(QStringLiteral("Command1"), QStringLiteral("修改密码"));
    QPushButton *quit = addFrameButton(QStringLiteral("Command18"), QStringLiteral("退出系统"));
    // The button and the menu entry of the same caption both end in close(), so leaving the
    // program takes one path.
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    buildMenu();
}

void KitchenMainWindow::buildMenu() {
    QMenu *menu = menuBar()->addMenu(QStringLiteral("后厨管理"));
    menu->setObjectName(QStringLiteral("jc"));

    QAction *times = menu->addAction(QStringLiteral("标准上菜时间"));
    times->setObjectName(QStringLiteral("splb"));
    connect(times, &QAction::triggered, this, [this] {
        // Without the right nothing is constructed: the form's constructor runs only through the
        // factory handed to openChild.
        if (session::Allowed(QStringLiteral("rt000107"), QStringLiteral("标准上菜时间管理"), this))
            openChild(QStringLiteral("splb"), [] { return new StandardTimesForm; });
    });

    QAction *stats = menu->addAction(QStringLiteral("后厨上菜统计"));
    stats->setObjectName(QStringLiteral("splbmx"));
    connect(stats, &QAction::triggered, this, [this] {
        if (session::Allowed(QStringLiteral("rt000108"), QStringLiteral("后厨上菜统计"), this))
            openChild(QStringLiteral("splbmx"), [] { return new ServingStatsForm; });
    });

    menu->addSeparator()->setObjectName(QStringLiteral("df"));
    QAction *quit = menu->addAction(QStringLiteral("退出系统"));
    quit->setObjectName(QStringLiteral("chuichu"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

} // namespace lumora::kitchendesk
