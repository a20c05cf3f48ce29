#pragma once
// The pass settings dialog frmsz ("设置"): the item categories and departments the pass handles,
// chosen from the candidates on the left into the lists on the right.
#include "passdesk/passchoice.h"

#include <QDialog>

class QTreeWidget;

namespace lumora::passdesk {

class StationChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit StationChoiceDialog(QWidget *parent = nullptr);

    // Fills the four lists; a failed read shows its status, and the lists after it stay empty.
    void load();

    QTreeWidget *candidates(ChoiceKind kind) const;
    QTreeWidget *chosen(ChoiceKind kind) const;

    // ">>" and "<<" of a kind, on the lists' selections.
    void addSelected(ChoiceKind kind);
    void removeSelected(ChoiceKind kind);

private:
    bool fill(QTreeWidget *list, ChoiceKind kind, bool chosenList);

    QTreeWidget *categories_;
    QTreeWidget *chosenCategories_;
    QTreeWidget *departments_;
    QTreeWidget *chosenDepartments_;
};

// Shows the dialog modally over parent.
void ShowStationChoice(QWidget *parent);

} // namespace lumora::passdesk
