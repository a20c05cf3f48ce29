#pragma once
// The report menu of insightdesk as one table: the eight menus from left to right, and in each its
// report items from top to bottom, every item with its control name, caption, the right it asks,
// the refusal shown to a user who does not hold it, the window it opens and the factory of that
// window. A report whose window is not written yet has no factory; its item says so and opens nothing.
#include <QString>
#include <QVector>

#include <functional>

class QWidget;

namespace lumora::insightdesk {

struct ReportItem {
    QString control; // the menu item's object name
    QString caption;
    QString right;                   // asked at every choice; every report item has one
    QString refusal;                 // the whole message shown when the right is not held
    QString form;                    // the object name of the window it opens
    std::function<QWidget *()> make; // empty while the report's window is not built
};

struct ReportMenu {
    QString control; // the top-level menu's object name
    QString caption;
    QVector<ReportItem> items;
};

// Every menu of the menu bar with its report items, in the order they are shown.
const QVector<ReportMenu> &ReportMenus();

// The report item named control, or nullptr.
const ReportItem *FindReportItem(const QString &control);

// What an item whose report is not built yet says.
QString ReportNotBuiltYet();

} // namespace lumora::insightdesk
