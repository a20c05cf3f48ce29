#pragma once
// The voucher entry window: the header of a voucher (supplier category and supplier where the type
// has them, storeroom, date, handler, remark), the item picker (categories and their items, and a
// quick-entry box that searches while the user types and stages on Enter), the staged lines with
// their count and total, and the purchase price history of the item in hand. Every picked line is
// staged at once under the type, the signed-in user, this station and the chosen storeroom (and
// supplier); "保存" turns them into the voucher, closing the window discards them.
#include "stock/stagingrecords.h"
#include "stock/voucherrecords.h"
#include "storekeeper/itempicker.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace lumora::storekeeper {

class VoucherForm : public QWidget {
public:
    // type: 入库, 调拨, 损耗, 出库 or 退货 (the editor "<type>管理"). 入库 and 退货 take a supplier and
    // a typed or recorded price; 调拨 moves from a source storeroom to a target and keeps each pair's
    // lines apart; 调拨, 损耗 and 出库 price every line at the average cost where the goods leave, and
    // every type but 入库 asks before more than the book stock leaves.
    explicit VoucherForm(const QString &type, QWidget *parent = nullptr);
    ~VoucherForm() override;

    // Reloads the line list, its count and its total from the staging rows.
    void refreshrecord();

    // The voucher being entered as the window files it now.
    stock::StagingOwner owner() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open();
    void chooseSupplierCategory(int index);
    void chooseSupplier(int index);
    void chooseStoreroom(int index);
    void chooseSource(int index);
    bool roomsChosen();
    bool askStock(const QString &item, const stock::QuickEntry &entry, db::UnitCost *cost);
    void showPriceHistory(const QString &item);
    void stageFromItemList();
    void quickEntry();
    bool stage(const stock::QuickEntry &entry, db::UnitCost price);
    db::Money defaultPrice(const QString &item, bool fromGrid);
    void save();
    void removeLines();
    void changeLines();
    void deletePriceRecord();
    void discard();
    QString selectedKey(const QComboBox *keys) const;
    bool withSupplier() const;

    QString type_;
    QString roomMemory_, supplierMemory_;
    QVector<stock::StagedLine> shown_; // the list's lines with their figures
    bool discarded_ = false;

    QComboBox *categoryNames_ = nullptr, *categoryKeys_ = nullptr; // Combo5, Combo6
    QComboBox *supplierNames_ = nullptr, *supplierKeys_ = nullptr; // Combo1, Combo3
    QComboBox *roomNames_ = nullptr, *roomKeys_ = nullptr;         // the voucher's storeroom
    QComboBox *sourceNames_ = nullptr, *sourceKeys_ = nullptr;     // the source storeroom of a 调拨
    QDateTimeEdit *date_ = nullptr;                                // DTPicker1
    QLineEdit *handler_ = nullptr, *remark_ = nullptr;
    QCheckBox *keepPrices_ = nullptr;
    EntryBody body_;     // the picker, the staged lines and the price history
    QString pricesItem_; // the item whose history the price grid shows
};

QWidget *MakeInboundForm();  // 入库管理
QWidget *MakeTransferForm(); // 调拨管理
QWidget *MakeLossForm();     // 损耗管理
QWidget *MakeOutboundForm(); // 出库管理
QWidget *MakeReturnForm();   // 退货管理

} // namespace lumora::storekeeper
