#pragma once
// 单据查询 (form 入库查询) and 盘点查询: the bar's vouchers of one storeroom, type (or the stocktakes),
// state and window, with the lines of the current one. "作废" asks 酒水单据作废 and voids under the
// stocktake rules (VoidBarVoucher, VoidBarStocktake); 单据查询's "复制" stages the voucher's lines again
// and opens the entry form on its storeroom.
#include "stock/barrecords.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTimeEdit;

namespace lumora::cellarkeeper {

class BarQueryForm : public QWidget {
    Q_OBJECT
public:
    // stocktakes: 盘点查询; otherwise 单据查询.
    explicit BarQueryForm(bool stocktakes, QWidget *parent = nullptr);

    void query();

private:
    const stock::BarVoucherRow *current() const;
    void showLines();
    void voidCurrent();
    void copyCurrent();
    void print();

    bool stocktakes_;
    QComboBox *rooms_, *type_, *state_;
    QStringList roomKeys_;
    QLineEdit *number_;
    QDateEdit *startDate_, *endDate_;
    QTimeEdit *startTime_, *endTime_;
    QTableWidget *list_, *lines_;
    QLabel *count_, *lineCount_;
    QVector<stock::BarVoucherRow> rows_;
};

QWidget *MakeVoucherQueryForm();
QWidget *MakeStocktakeQueryForm();

} // namespace lumora::cellarkeeper
