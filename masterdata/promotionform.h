#pragma once
// 促销商品管理: the item categories assigned to a promotion type (kovarin_cxspgl), one type at a
// time. Every menu category stands in a grid on the left, the chosen type's categories on the
// right; ">>" assigns the grid's current category and moves to the next one, "<<" removes the
// selected assignments. Each change is written at once and the assignments read back. The
// statements are in promotiontable.h.
#include <QWidget>

class QComboBox;
class QTreeWidget;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::masterdata {

class PromotionForm : public QWidget {
    Q_OBJECT
public:
    // Builds the form, then opens it (load).
    explicit PromotionForm(QWidget *parent = nullptr);

    // The opening: the promotion types (the first is chosen), then every menu category.
    void load();

private:
    void typeChosen(int index);
    void readAssignments();
    void assignCurrent();
    void removeSelected();

    QComboBox *names_;         // Combo1
    QComboBox *keys_;          // Combo2, hidden
    platform::ListGrid *grid_; // DataGrid2
    QTreeWidget *assigned_;    // ListView2
};

// The form as the main window shows it.
QWidget *OpenPromotionAssignments();

} // namespace lumora::masterdata
