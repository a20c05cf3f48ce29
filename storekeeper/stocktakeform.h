#pragma once
// The stocktake editor "盘点管理": the storeroom, the date of the count, the handler and a remark; the
// item picker (categories and their items, the quick-entry box "code quantity second-quantity") and
// the price history of the item in hand; and the list of what has been counted, either line by line
// as staged (the detail view) or added up per item beside the book stock and average cost of the
// count's date (the summary view). A count of 0 is taken, a negative one refused. "保存" writes the
// summary as one stocktake voucher; closing the window discards the user's staged counts.
//
// The derived outbound editor "倒推出库管理" is this form under the type 倒推出库: what is left on the
// shelf is counted, and the save issues book stock minus that count. It offers only the storeroom's
// own categories and one more button, "查询商品", the picker of every item the storeroom holds.
#include "stock/bookstock.h"
#include "stock/stagingrecords.h"
#include "stock/stocktake.h"
#include "stock/voucherrecords.h"
#include "storekeeper/itempicker.h"

#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace lumora::storekeeper {

class StocktakeForm : public QWidget {
public:
    // type: kStocktake or kDerivedOutbound.
    explicit StocktakeForm(const QString &type = stock::kStocktake, QWidget *parent = nullptr);
    ~StocktakeForm() override;

    // The detail view: the staged lines of the chosen storeroom.
    void refreshrecord();
    // The summary view: the staged counts per item beside the book stock of the count's date.
    void huizongshitu();

    stock::StagingOwner owner() const;
    bool summaryShown() const { return summaryShown_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open();
    void chooseStoreroom(int index);
    void showPriceHistory(const QString &item);
    void clearPriceHistory();
    bool stage(const stock::QuickEntry &entry);
    void stageFromItemList();
    void quickEntry();
    void save();
    void removeLines();
    void changeLines();
    void discard();
    void pickItems();
    QString room() const;
    bool outbound() const { return type_ == stock::kDerivedOutbound; }

    QString type_;
    QString roomMemory_;
    QVector<stock::StagedLine> shown_; // the list's lines with their figures
    bool summaryShown_ = false;
    bool discarded_ = false;

    QComboBox *roomNames_ = nullptr, *roomKeys_ = nullptr; // Combo1, Combo2
    QDateTimeEdit *date_ = nullptr;                        // DTPicker1
    QLineEdit *handler_ = nullptr, *remark_ = nullptr;
    EntryBody body_; // the picker, the staged lines and the price history
};

QWidget *MakeStocktakeForm();       // 盘点管理
QWidget *MakeDerivedOutboundForm(); // 倒推出库管理

} // namespace lumora::storekeeper
