/*
 * Builds the main window's menus, toolbar and status panels, all in the constructor. Three lambdas
 * open the child windows, and the menu items and the hidden toolbar buttons share them. For each
 * menu the signed-in user's right is checked once, and the result decides whether the menu is
 * visible. A failed check does not stop the building; its status is kept and reported after the
 * menus are in place.
 */
#include "accessdesk/mainwindow.h"

#include "accessdesk/treeeditor.h"
#include "accessdesk/userform.h"
#include "platform/messages.h"
#include "session/rights.h"
#include "session/session.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace lumora::accessdesk {

MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("accessdesk"), QStringLiteral("MDIForm1"), parent) {
    auto openUnits = [this] {
        // openChild gets a function that makes the form, not the form itself, so nothing is built
        // until openChild calls it.
        openChild(QStringLiteral("zzjg1"), [] { return new TreeEditorForm(UnitEditor()); });
    };
    auto openUsers = [this] { openChild(QStringLiteral("yhgl1"), [] { return new UserForm; }); };
    auto openGroups = [this] {
        openChild(QStringLiteral("jsgl1"), [] { return new TreeEditorForm(GroupEditor()); });
    };

    const QString user = session::CurrentUser().key;
    QString unread = db::kOk; // the first right that could not be read, shown once the menus stand
    auto addMenu = [&](const char *name, const QString &caption, const char *right) {
        QMenu *menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        const session::RightCheck check = session::CheckRight(user, QString::fromLatin1(right));
        // The menu bar displays a menu through its menuAction, so hiding that action hides the
        // whole menu with its items.
        menu->menuAction()->setVisible(check.held);
        // Keeps the first failure: once unread is no longer ok, later results do not replace it.
        // With the results ok, failed, ok, the second one is shown.
        if (db::IsOk(unread))
            unread = check.status;
        return menu;
    };
    auto addItem = [this](QMenu *menu, const char *name, const QString &caption,
                          const std::function<void()> &run) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, run);
        return action;
    };

    // Each menu is shown only to a holder of its right.
    QMenu *units = addMenu("zzjg", QStringLiteral("组织机构"), "rt000027");
    addItem(units, "zzjg1", QStringLiteral("组织机构"), openUnits);
    units->addSeparator();
    // This item belongs to the units menu and is hidden along with it.
    addItem(units, "exit", QStringLiteral("退出系统"), [this] { close(); });
    addItem(addMenu("yhgl", QStringLiteral("用户管理"), "rt000028"), "yhgl1", QStringLiteral("用户管理"),
            openUsers);
    addItem(addMenu("jsgl", QStringLiteral("用户组管理"), "rt000029"), "jsgl1", QStringLiteral("用户组管理"),
            openGroups);
    // A database that did not answer hides the menus it could not read, and says so.
    platform::ShownFailure(unread, this);

    // The toolbar: three buttons nothing shows, then "修改密码" and "退出系统".
    const struct {
        const char *name;
        QString caption;
        std::function<void()> run;
    } hidden[] = {{"Command1", QStringLiteral("用户管理"), openUsers},
                  {"Command2", QStringLiteral("角色管理"), openGroups},
                  {"Command3", QStringLiteral("组织机构"), openUnits}};
    for (const auto &h : hidden) {
        // Unlike the menus, these buttons are not tied to a right, so making one visible would
        // offer its window to a user whose menu is hidden.
        QPushButton *button = addFrameButton(QString::fromLatin1(h.name), h.caption);
        connect(button, &QPushButton::clicked, this, h.run);
        setFrameButtonVisible(button, false);
    }
    addPasswordButton(QStringLiteral("Command4"));
    addSignOutButton(QStringLiteral("Command18"));
    addStatusPanels(QStringLiteral("Lumora餐饮管理软件 用户权限管理 版本 ") + session::SuiteVersion());
}

} // namespace lumora::accessdesk
