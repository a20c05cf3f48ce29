#pragma once
// A main window's menus built from one table: each row a top-level menu (caption and control name),
// an item (caption and control name, or a separator), the right it asks at every choice with what the
// refusal names ("您没有" + function + "的权限！"), and the factory of its form, which opens as the
// window's one child of that item (ProgramFrame::openChild).
#include "session/programframe.h"

#include <QString>
#include <QVector>
#include <functional>

class QWidget;

namespace lumora::session {

struct MenuTableItem {
    const char *menu, *menuName;     // caption and control of the top-level menu
    const char *caption, *control;   // the item; caption nullptr: a separator named control
    const char *right;               // nullptr: open to every signed-in user
    const char *function;            // what the refusal names
    std::function<QWidget *()> make; // the form; empty while its form is not there yet
    bool hidden = false;
    bool handled = true; // false: the item does nothing at all
};

struct MenuTableRules {
    // The item that closes the window.
    QString exitControl = QStringLiteral("chuichu");
    // What an item without a form says once its right is granted; empty: such an item is disabled.
    QString notBuiltMessage;
    // The child window an item's form opens as (its control name unless told): items that share a
    // form replace one another.
    std::function<QString(const QString &control)> childName;
};

// Adds the table's menus and items to frame's menu bar, in the table's order.
void BuildMenuTable(ProgramFrame *frame, const QVector<MenuTableItem> &items, const MenuTableRules &rules);

} // namespace lumora::session
