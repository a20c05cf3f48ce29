#pragma once
// The two modal dialogs that change one staged line of a voucher being entered: "更改数量与单价"
// (quantity, second-unit quantity and unit price) and "更改数量" (the two quantities only). Each
// entry box empties itself when it gets the focus; "确认" checks the boxes in order and writes the
// staging row of the line, "取消" writes nothing. The opening editor reloads its list afterwards.
#include "stock/stagingrecords.h"

#include <QDialog>

class QLineEdit;

namespace lumora::storekeeper {

class LineChangeDialog : public QDialog {
public:
    // withPrice: "更改数量与单价"; otherwise "更改数量".
    LineChangeDialog(bool withPrice, const stock::StagingOwner &owner, QWidget *parent = nullptr);

    // The staging key of the line it changes.
    QString linekey;

    // The boxes as the editor fills them before showing the dialog.
    void fill(const QString &name, const QString &quantity, const QString &quantity2,
              const QString &price = {});

    QLineEdit *quantityBox() const { return quantity_; }
    QLineEdit *quantity2Box() const { return quantity2_; }
    QLineEdit *priceBox() const { return price_; } // nullptr in "更改数量"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();
    bool refuse(const QString &message, QLineEdit *box);

    bool withPrice_;
    stock::StagingOwner owner_;
    QLineEdit *name_ = nullptr, *quantity_ = nullptr, *quantity2_ = nullptr, *price_ = nullptr;
};

// The editors' "更改数量与单价" / "更改数量": opens a fresh dialog for each selected line in list order,
// each modal, with the line's shown values (the transfer editor's "更改数量" starts its second quantity
// at "0" and its quantity empty). The caller reloads its list afterwards.
void ChangeLines(const QVector<stock::StagedLine> &selected, const stock::StagingOwner &owner, bool withPrice,
                 QWidget *parent);

} // namespace lumora::storekeeper
