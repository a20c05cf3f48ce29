#pragma once
// 商品类别: the menu categories (kovarin_splb rows of kind "商品类") on the maintenance list pattern,
// with the three link editors of the current category: its kitchen departments, its statistics
// departments and its cooking methods. The statements are in categorytable.h. Without a current
// row the key box and the chosen lists are empty, so "保存" adds a category and the editors save
// nothing.
#include "masterdata/categorytable.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::masterdata {

class LinkEditor;

class CategoryForm : public QWidget {
    Q_OBJECT
public:
    // Builds the form, then opens it (load).
    explicit CategoryForm(QWidget *parent = nullptr);

    // The opening: the candidates of the link editors, then the list.
    void load();

    // Each clears the column headers of one link list and gives it its single column.
    void MakeColumns1();
    void MakeColumns2();
    void MakeColumns3();
    void MakeColumns4();
    void MakeColumns5();

    // Reads the category list; afterwards the row of keep (else the first) is current.
    void loadList(const QString &keep = QString());

private:
    void copyRow(int row);
    void newRow();
    void save();
    void remove();
    QString currentKey() const;

    platform::ListGrid *grid_;
    QLabel *count_;
    QLineEdit *name_, *code_, *key_;
    QComboBox *flag_, *kind_;
    QTreeWidget *lists_[5] = {}; // ListView1..ListView5
    LinkEditor *kitchen_ = nullptr, *statistics_ = nullptr, *methods_ = nullptr;
};

} // namespace lumora::masterdata
