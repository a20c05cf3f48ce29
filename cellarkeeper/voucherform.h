#pragma once
// 单据录入 (form 入库): the bar's inbound (酒水入库) and return (酒水退库) vouchers. The lines are staged in
// kovarin_temp under the type, the storeroom, the user and this station the moment they are picked
// (from a category's items, or from the quick-entry line "code [quantity [price]]"; a typed price is
// the staged price, else the item's selling price); changing the type or the storeroom shows that
// voucher's staged lines. "保存" turns the staged lines into one voucher (SaveBarVoucher).
#include "stock/barrecords.h"

#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace lumora::cellarkeeper {

class VoucherForm : public QWidget {
    Q_OBJECT
public:
    explicit VoucherForm(QWidget *parent = nullptr);

    // Shows the staged lines of the chosen type and storeroom again.
    void refreshrecord();
    // Chooses a type and a storeroom (by key) and shows their staged lines.
    void choose(const QString &type, const QString &storeroom);

private:
    stock::StagingOwner owner() const;
    QString storeroom() const;
    void showCategoryItems();
    void search(const QString &text);
    void quickEntry();
    void pick();
    bool stagePicked(const QString &text, bool clearAfter);
    void changeQuantities();
    void removeLines();
    void save();

    QComboBox *type_, *rooms_;
    QStringList roomKeys_;
    QDateTimeEdit *date_;
    QLineEdit *handler_, *remark_, *quick_;
    QTreeWidget *categories_, *picker_, *lines_;
    QLabel *count_;
    QVector<stock::BarPickItem> items_;
};

QWidget *MakeVoucherForm();

} // namespace lumora::cellarkeeper
