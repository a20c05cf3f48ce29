#pragma once
// The cooking methods of one menu item (kovarin_szrelation): a link editor with the chosen
// methods (ListView2, "已选的做法") beside every method (ListView3, "待选的做法"), "<<" (Command9),
// ">>" (Command5) and "保存" (Command10). An item carries at most 15 methods: adding stops at 15 and
// a save of more is refused. It serves as the item window's method panel (setItem follows the
// item window's current row) or as a window of its own (OpenItemMethods).
#include "masterdata/linktable.h"

#include <QWidget>

class QPushButton;
class QTreeWidget;

namespace lumora::masterdata {

class LinkEditor;

inline constexpr int kMaxItemMethods = 15;

// The links of the item methods: key "sz" and 6 digits; the chosen rows by zforder.
LinkTable ItemMethodLinks();

class ItemMethodsForm : public QWidget {
    Q_OBJECT
public:
    explicit ItemMethodsForm(QWidget *parent = nullptr);

    // Shows the item's stored methods (an empty key: no item, the chosen list is emptied); unsaved
    // additions and removals are dropped.
    void setItem(const QString &itemKey, const QString &itemName);
    const QString &itemKey() const { return itemKey_; }

    void MakeColumns2();
    void MakeColumns3();

private:
    void loadCandidates();
    void add();
    void save();

    QString itemKey_;
    QTreeWidget *chosen_;     // ListView2
    QTreeWidget *candidates_; // ListView3
    QPushButton *editorAdd_;  // hidden: the editor's own "<<", pressed once the limit is applied
    QPushButton *editorSave_; // hidden: the editor's own "保存"
    LinkEditor *editor_;
};

// Opens the cooking methods of an item in a window of their own (deleted when closed) and answers it.
ItemMethodsForm *OpenItemMethods(const QString &itemKey, const QString &itemName, QWidget *parent = nullptr);

} // namespace lumora::masterdata
