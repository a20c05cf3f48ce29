#pragma once
// The cooking methods of one menu item (kovarin_szrelation): a link editor with the chosen
// methods (ListView2, "已选的做法") beside every method (ListView3, "待选的做法"), "<<" (Command9),
// ">>" (Command5) and "保存" (Command10). An item carries at most 15 methods: adding stops at 15 and
// a save of more is refused. When the item's methods cannot be read the chosen list is empty and
// nothing is added or saved until a read succeeds. It serves as the item window's method panel
// (setItem follows the item window's current row).
#include "masterdata/itemtable.h"

#include <QWidget>

class QTreeWidget;

namespace lumora::masterdata {

class LinkEditor;

class ItemMethodsForm : public QWidget {
    Q_OBJECT
public:
    // Builds the panel, then loads its candidates (load).
    explicit ItemMethodsForm(QWidget *parent = nullptr);

    // Every cooking method as a candidate, once per opening.
    void load();

    // Shows the item's stored methods (an empty key: no item, the chosen list is emptied); unsaved
    // additions and removals are dropped.
    void setItem(const QString &itemKey, const QString &itemName);

    void MakeColumns2();
    void MakeColumns3();

private:
    QString itemKey_;
    QTreeWidget *chosen_;     // ListView2
    QTreeWidget *candidates_; // ListView3
    LinkEditor *editor_;
};

} // namespace lumora::masterdata
