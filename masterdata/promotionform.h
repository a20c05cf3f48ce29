#pragma once
// 促销商品管理: the item categories assigned to a promotion type (kovarin_cxspgl), one type at a
// time. Every menu category stands in a grid on the left, the chosen type's categories on the
// right; ">>" assigns the grid's current category and moves to the next one, "<<" removes the
// selected assignments. Each change is written at once and the assignments read back.
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QComboBox;
class QTableView;
class QTreeWidget;

namespace lumora::platform {
class RecordSetModel;
}

namespace lumora::masterdata {

namespace promotion {

// The promotion types (cxrfnbr, cxname) by key, or nullptr with the status text.
std::shared_ptr<db::RecordSet> LoadTypes(QString *status);

// Every menu category (usrfnbr, usname) in its order.
std::shared_ptr<db::RecordSet> LoadCategories(QString *status);

// The assignments of one type (ucrfnbr, usname, cxname) whose type and category both exist.
std::shared_ptr<db::RecordSet> LoadAssignments(const QString &type, QString *status);

// Assigns the category to the type under a newly drawn key ("uc" and 8 digits) unless it is
// assigned already, the test and the write in one transaction. Answers "OK" or the status text.
QString Assign(const QString &type, const QString &category);

// Removes the assignments of these keys, all or none.
QString RemoveAssignments(const QStringList &keys);

} // namespace promotion

class PromotionForm : public QWidget {
    Q_OBJECT
public:
    explicit PromotionForm(QWidget *parent = nullptr);

private:
    void open();
    void typeChosen(int index);
    void readAssignments();
    void assignCurrent();
    void removeSelected();
    int currentRow() const; // -1: the grid stands on no row
    void setCurrentRow(int row);

    QComboBox *names_; // Combo1
    QComboBox *keys_;  // Combo2, hidden
    QTableView *grid_; // DataGrid2
    platform::RecordSetModel *model_;
    QTreeWidget *assigned_; // ListView2
};

// The form as the main window shows it.
QWidget *OpenPromotionAssignments();

} // namespace lumora::masterdata
