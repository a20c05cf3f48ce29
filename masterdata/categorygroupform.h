#pragma once
// 类别分组: the groups of menu categories under which the reports total their sales, on the
// maintenance list pattern, with one link editor for the group's member categories. The statements
// are in categorygrouptable.h. Without a current row the key box and the chosen list are empty.
#include "masterdata/categorygrouptable.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::masterdata {

class LinkEditor;

class CategoryGroupForm : public QWidget {
    Q_OBJECT
public:
    // Builds the form, then opens it (load).
    explicit CategoryGroupForm(QWidget *parent = nullptr);

    // The opening: the candidates (every menu category, once per opening), then the list.
    void load();

    // Each clears the column headers of one list and gives it the column "商品类别".
    void MakeColumns1();
    void MakeColumns3();

    // Reads the group list; afterwards the row of keep (else the first) is current.
    void LoadList(const QString &keep = QString());

private:
    void copyRow(int row);
    void newRow();
    void save();
    void remove();
    QString currentKey() const;

    platform::ListGrid *grid_;
    QLabel *count_;
    QLineEdit *name_, *code_, *key_;
    QTreeWidget *chosen_, *candidates_;
    LinkEditor *members_ = nullptr;
};

} // namespace lumora::masterdata
