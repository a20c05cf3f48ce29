#pragma once
// The default items of a table, kept in the right half of 台位管理 for the table its left half shows:
// each becomes a line of every bill opened on the table (kovarin_tsrelation). Items are picked from
// a category grid or found by a search box that also takes the quantities ("code qty qty2"). The
// statements are in defaultitemtable.h.
#include "masterdata/defaultitemtable.h"

#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumora::platform {
class RecordSetModel;
}

namespace lumora::masterdata {

// 修改数量 (caption "更改数量"): the quantities of one default item.
class DefaultQuantityDialog : public QDialog {
    Q_OBJECT
public:
    DefaultQuantityDialog(const QString &key, const QString &name, const QString &quantity,
                          const QString &quantity2, QWidget *parent = nullptr);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();
    QString key_;
    QLineEdit *name_, *quantity_, *quantity2_;
};

class DefaultItemPanel : public QWidget {
    Q_OBJECT
public:
    // table answers the key of the table shown (Text2 of the window).
    DefaultItemPanel(std::function<QString()> table, QWidget *parent = nullptr);
    // The categories, the column headers and the default items of the table shown; false when the
    // categories cannot be read. The window calls it once its own load has chosen a table.
    bool load();
    void RefreshDefaultItems();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listCategory(int row);
    void search(const QString &text);
    void add(QTreeWidgetItem *item, bool fromEnter);
    void removeSelected();
    void changeQuantities();

    std::function<QString()> table_;
    QTreeWidget *defaults_, *items_; // ListView1, ListView2
    QLabel *count_, *total_;         // Label4, Label5
    QTableView *categories_;         // DataGrid2
    platform::RecordSetModel *categoryModel_;
    QLineEdit *entry_; // Text1
};

} // namespace lumora::masterdata
