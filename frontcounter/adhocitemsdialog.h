#pragma once
// The ad-hoc item dialog "临时菜": dishes that are not on the menu, kept as items of kind "临时菜"
// in a menu category. It edits and deletes ad-hoc items only, and deletes none that a bill line,
// current or archived, names. It adds nothing to a bill.
#include "dining/adhocitems.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::frontcounter {

class AdHocItemsDialog : public QDialog {
    Q_OBJECT
public:
    // Reads the categories (choosing the first fills the grid) and the units.
    explicit AdHocItemsDialog(QWidget *parent = nullptr);

    void newItem();      // "新建"
    void generateCode(); // "生成编码"
    void save();         // "保存"
    void remove();       // "删除"

private:
    void load();
    void fillGrid();
    void copyRow(int row);
    QLineEdit *boxAt(dining::AdHocBox box) const;

    QComboBox *categoryNames_; // Combo2
    QComboBox *categoryKeys_;  // Combo1
    QLineEdit *name_;          // Text10
    QLineEdit *nameEn_;        // Text3
    QComboBox *unit_;          // Combo4
    QComboBox *unit2_;         // Combo5
    QLineEdit *price_;         // Text1
    QLineEdit *pinyin_;        // Text11
    QLineEdit *code_;          // Text9
    QLineEdit *key_;           // Text2
    QLabel *count_;            // Label19
    platform::ListGrid *grid_; // DataGrid1
};

// Shows the dialog fresh and modally over parent.
void RunAdHocItemsDialog(QWidget *parent);

} // namespace lumora::frontcounter
