#pragma once
// 商品类别: the menu categories (kovarin_splb rows of kind "商品类") on the maintenance list pattern,
// with the three link editors of the current category: its kitchen departments (kovarin_sfrelation),
// its statistics departments (kovarin_sfrelation1) and its cooking methods (kovarin_pzrelation).
// A category that anything still names is not deleted: those rows would be left naming nothing.
#include "db/recordset.h"
#include "masterdata/linktable.h"
#include "masterdata/listtable.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTreeWidget;

namespace lumora::platform {
class RecordSetModel;
}

namespace lumora::masterdata {

class LinkEditor;

// A code column (an OrderNumber) as its box shows it: "0" when it holds nothing, 5 and 2.5 rather
// than 5.000 and 2.500.
QString CodeText(const QVariant &value);

namespace category {

inline const QString kMenuKind = QStringLiteral("商品类");

// usname, usorder, usrfnbr, usggsl of the categories of one kind, by usorder; nullptr and the
// status text on failure.
std::shared_ptr<db::RecordSet> LoadCategories(const QString &kind, QString *status);

// Updates the category of key (name, code, flag; never its kind or key), or inserts one of kind
// under a newly drawn "lb" key when key is empty. Texts are stored trimmed; code must be an
// OrderNumber.
QString SaveCategory(const QString &key, const QString &name, const QString &code, const QString &flag,
                     const QString &kind, QString *newKey = nullptr);

// What still names the category (its items, links, groups, promotion types, the storerooms' lists,
// the pass): the refusal to show, empty when nothing does. A failing statement answers its status
// text in *status.
QString InUse(const QString &key, QString *status);

// Deletes the category, only while nothing names it (checked in the same statement). "OK" or the
// status text.
QString DeleteCategory(const QString &key);

// The link tables of the category form.
LinkTable KitchenDepartments();
LinkTable StatisticsDepartments();
LinkTable CookingMethods();

} // namespace category

class CategoryForm : public QWidget {
    Q_OBJECT
public:
    explicit CategoryForm(QWidget *parent = nullptr);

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

    QTableView *grid_;
    platform::RecordSetModel *model_;
    QLabel *count_;
    QLineEdit *name_, *code_, *key_;
    QComboBox *flag_, *kind_;
    QTreeWidget *lists_[5] = {}; // ListView1..ListView5
    LinkEditor *kitchen_ = nullptr, *statistics_ = nullptr, *methods_ = nullptr;
};

} // namespace lumora::masterdata
