#include "session/menutable.h"

#include "platform/messages.h"
#include "session/menuguard.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace lumora::session {

void BuildMenuTable(ProgramFrame *frame, const QVector<MenuTableItem> &items, const MenuTableRules &rules) {
    QHash<QString, QMenu *> menus;
    for (const MenuTableItem &item : items) {
        QMenu *&menu = menus[QString::fromUtf8(item.menuName)];
        if (!menu) {
            menu = frame->menuBar()->addMenu(QString::fromUtf8(item.menu));
            menu->setObjectName(QString::fromUtf8(item.menuName));
        }
        if (!item.caption) {
            menu->addSeparator()->setObjectName(QString::fromUtf8(item.control));
            continue;
        }
        QAction *action = menu->addAction(QString::fromUtf8(item.caption));
        const QString control = QString::fromUtf8(item.control);
        action->setObjectName(control);
        action->setVisible(!item.hidden);
        if (control == rules.exitControl) {
            QObject::connect(action, &QAction::triggered, frame, &QWidget::close);
            continue;
        }
        if (!item.handled)
            continue;
        if (!item.make && rules.notBuiltMessage.isEmpty()) {
            action->setEnabled(false);
            continue;
        }
        const QString right = item.right ? QString::fromLatin1(item.right) : QString();
        const QString function = QString::fromUtf8(item.function ? item.function : "");
        const QString child = rules.childName ? rules.childName(control) : control;
        const auto make = item.make;
        const QString notBuilt = rules.notBuiltMessage;
        QObject::connect(action, &QAction::triggered, frame, [frame, right, function, child, make, notBuilt] {
            // Asked afresh at every choice: a right withdrawn meanwhile refuses, and an open window
            // of the item stays as it is.
            if (!right.isEmpty() && !Allowed(right, function, frame))
                return;
            if (!make) {
                platform::ShowMessage(notBuilt, QStringLiteral("信息"), frame);
                return;
            }
            frame->openChild(child, make);
        });
    }
}

} // namespace lumora::session
