#pragma once
// The derived outbound's item picker "商品查询": the storeroom's categories, each ticked; "查询" lists
// the items of the ticked ones that the storeroom holds at the voucher's date; "删除" drops the
// selected ones from the list; "确认" stages every listed item with nothing left on the shelf, priced
// at its average cost, and closes (accepted), so the editor's list shows them.
#include "stock/derivedoutbound.h"

#include <QDateTime>
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace lumora::storekeeper {

class DerivedPickerForm : public QDialog {
public:
    // owner: the editor's (type 倒推出库, its storeroom in owner.to); at: the voucher's date.
    DerivedPickerForm(const stock::StagingOwner &owner, const QString &roomName, const QDateTime &at,
                      QWidget *parent = nullptr);

private:
    void tickAll(bool ticked);
    void query();
    void removeSelected();
    void confirm();
    void showCount();

    stock::StagingOwner owner_;
    QDateTime at_;
    QLineEdit *room_ = nullptr;
    QCheckBox *all_ = nullptr;
    QTreeWidget *categories_ = nullptr, *items_ = nullptr;
    QLabel *count_ = nullptr;
};

} // namespace lumora::storekeeper
