#pragma once
// frmtcmx, "套餐明细": the contents of one set item (statements in setmenutable.h). Components are found by a
// search box (pinyin, name or the beginning of the number code) or picked from the items of a category, and
// added at once with the quantities typed after the search word ("gbjd 2 1"); "删除" takes the selected rows
// out, "更改数量" changes their two quantities. A set item never contains itself. Below the contents,
// "Label12" shows what one set bills: the set item's own price plus its components' prices.
#include <QDialog>

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::masterdata {

struct SetMenuRow;

class SetMenuForm : public QDialog {
    Q_OBJECT
public:
    // Builds the window, then loads the categories (load).
    explicit SetMenuForm(QWidget *parent = nullptr);

    // The menu categories, in the database's order; the first is current and offers its items.
    void load();

    void setSetItem(const QString &key, const QString &name);
    QString setitemkey() const { return setItemKey_; }

    // Reloads the contents list from the database.
    void refreshrecord();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void categoryChanged(int row);
    void searchChanged(const QString &text);
    bool add(const QString &component);
    void enterInSearch();
    void enterInCandidates();
    void removeSelected();
    void changeQuantities();
    void showSetBill();

    QString setItemKey_;
    QLineEdit *name_;                // Text1
    QLineEdit *search_;              // Text9
    QTreeWidget *contents_;          // ListView1
    QTreeWidget *candidates_;        // ListView2
    QLabel *setBill_;                // Label12
    platform::ListGrid *categories_; // DataGrid1
};

// What "套餐明细" of the item form does: a fresh window for the item, shown modally.
void OpenSetMenuContents(const QString &itemKey, const QString &itemName, QWidget *parent);

} // namespace lumora::masterdata
