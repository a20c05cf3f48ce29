#pragma once
// 商品, "商品管理": the menu items of one category at a time. A read-only grid (DataGrid1) of the
// category chosen in Combo2, its last row current after every load; the boxes hold the current
// row, kind (Combo5) and state (Combo3) included, and are emptied when the list is empty, so that
// "保存" never writes an item or a kind that is no longer shown. Whenever no row is current (a
// search that found nothing) the key box is empty, so "保存" adds what the boxes hold. The name
// gives the pinyin code; "生成编码" counts the number code up, "新建" up to the next code no item
// has; "保存" refuses a negative price and a name or a code another item has; "删除" refuses an
// item that a bill line, a set menu or a storeroom document names. "改类别" and "套餐明细" open
// their dialogs for the current row. The statements are in itemtable.h.
#include "platform/recordsetmodel.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::masterdata {

// The columns of an item list (itemtable.h's ItemColumn): captions and widths in twips, the key
// hidden. The special lists show the same.
const QVector<platform::GridColumn> &ItemListColumns();

class ItemForm : public QWidget {
    Q_OBJECT
public:
    // Builds the form, then opens it (load).
    explicit ItemForm(QWidget *parent = nullptr);

    // The opening: the units and the categories; the first category's items are loaded.
    void load();

    // Loads the items of a category; its last row becomes current.
    void refreshrecord(const QString &category);

    // The key held by Combo1 for the chosen category (empty when there is none).
    QString selectedCategory() const;
    // The current row's key and name (empty without a current row).
    QString currentItemKey() const;
    QString currentItemName() const;

    // The place in the form's layout that the cooking-method panel of the current item takes.
    QWidget *methodPanelArea() const { return methodPanel_; }

signals:
    // A row became current (its key), or the list lost its current row (empty key). The
    // cooking-method panel follows it to show the item's chosen methods.
    void currentItemChanged(const QString &itemKey);

private:
    void chooseCategory(int index);
    void rowChanged(int row);
    void clearBoxes();
    void search();
    void newItem();
    void generateCode();
    void save();
    void remove();
    void changeCategory();
    void openSetMenu();

    QComboBox *categoryNames_; // Combo2
    QComboBox *categoryKeys_;  // Combo1, hidden
    QLabel *count_;            // Label19
    platform::ListGrid *grid_; // DataGrid1
    QLineEdit *search_;        // Text3
    QLineEdit *key_;           // Text2, hidden
    QLineEdit *name_;          // Text10
    QLineEdit *nameEn_;        // Text4
    QLineEdit *pinyin_;        // Text11
    QLineEdit *code_;          // Text9
    QLineEdit *price_;         // Text1
    QComboBox *unit_;          // Combo4
    QComboBox *unit2_;         // Combo6
    QComboBox *kind_;          // Combo5
    QComboBox *state_;         // Combo3
    QWidget *methodPanel_;
};

} // namespace lumora::masterdata
