// 按入库单付款: the supplier's unpaid vouchers with ticks, the amount of the ticks and the save.
#include "storekeeper/paymentform.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/payments.h"
#include "storekeeper/paymentgrids.h"
#include "storekeeper/queryperiod.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTreeWidget>

namespace lumora::storekeeper {

namespace {

// Gives "无" for an empty text; a text of blanks is not empty and stays as it is.
QString orNone(const QString &text) {
    return text.isEmpty() ? QStringLiteral("无") : text;
}

// The payment window. listVouchers fills shown_ and the tree from the same rows, ticks select
// among them by voucher key, computeAmount shows their net amount, and savePayment sends the
// ticked keys to be paid and then refreshes both lists. The supplier is fixed for the life of the
// window.
class PaymentForm : public QDialog {
public:
    PaymentForm(QWidget *parent, const QString &supplierKey, const QString &supplierName,
                std::function<void()> changed)
        : QDialog(parent), supplier_(supplierKey.trimmed()), supplierName_(supplierName.trimmed()),
          changed_(std::move(changed)) {
        setObjectName(QStringLiteral("按入库单付款"));
        setWindowTitle(QStringLiteral("付款"));
        setModal(true);
        auto *grid = new QGridLayout(this);

        auto *head = new QHBoxLayout;
        head->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("供应商"), this));
        name_ = platform::NamedBox(QStringLiteral("Text4"), this);
        name_->setReadOnly(true);
        head->addWidget(name_);
        period_ = AddPeriodBoxes(this,
                                 {QStringLiteral("Label2"), QStringLiteral("DTPicker2"),
                                  QStringLiteral("DTPicker5"), QStringLiteral("Label3"),
                                  QStringLiteral("DTPicker3"), QStringLiteral("DTPicker4")},
                                 head);
        auto *query = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("查询"), this);
        head->addWidget(query);
        head->addStretch(1);
        grid->addLayout(head, 0, 0, 1, 2);

        vouchers_ = new QTreeWidget(this);
        vouchers_->setObjectName(QStringLiteral("ListView1"));
        vouchers_->setRootIsDecorated(false);
        vouchers_->setColumnCount(6);
        vouchers_->setHeaderLabels({QStringLiteral("单号"), QStringLiteral("类型"), QStringLiteral("金额"),
                                    QStringLiteral("经手人"), QStringLiteral("时间"),
                                    QStringLiteral("备注")});
        // The widths are in twips, in the order of the header labels, and are converted to pixels
        // in the loop.
        const int widths[] = {3000, 1500, 1500, 2000, 2400, 3000};
        for (int c = 0; c < 6; ++c)
            vouchers_->setColumnWidth(c, widths[c] / platform::kTwipsPerPixel);
        grid->addWidget(vouchers_, 1, 0, 1, 2);

        auto *ticks = new QHBoxLayout;
        all_ = new QCheckBox(QStringLiteral("全选"), this);
        all_->setObjectName(QStringLiteral("Check1"));
        ticks->addWidget(all_);
        voucherCount_ = platform::NamedLabel(QStringLiteral("Label7"), QStringLiteral("共 0 条"), this);
        ticks->addWidget(voucherCount_);
        ticks->addStretch(1);
        grid->addLayout(ticks, 2, 0, 1, 2);

        auto *pay = new QHBoxLayout;
        pay->addWidget(platform::NamedLabel(QStringLiteral("Label4"), QStringLiteral("日期"), this));
        // Starts at the moment the window opens and does not advance by itself; savePayment takes
        // whatever it shows then.
        at_ = new QDateTimeEdit(QDateTime::currentDateTime(), this);
        at_->setObjectName(QStringLiteral("DTPicker1"));
        at_->setDisplayFormat(stock::kStockTimeFormat);
        at_->setCalendarPopup(true);
        pay->addWidget(at_);
        pay->addWidget(platform::NamedLabel(QStringLiteral("Label6"), QStringLiteral("金额"), this));
        amount_ = platform::NamedBox(QStringLiteral("Text2"), this);
        // The amount is display only: it follows the ticks and is not passed to the save.
        amount_->setReadOnly(true);
        pay->addWidget(amount_);
        pay->addWidget(platform::NamedLabel(QStringLiteral("Label8"), QStringLiteral("经手人"), this));
        handler_ = platform::NamedBox(QStringLiteral("Text3"), this);
        handler_->setReadOnly(true);
        handler_->setText(session::CurrentUser().name);
        pay->addWidget(handler_);
        auto *save = platform::NamedButton(QStringLiteral("Command8"), QStringLiteral("保存"), this);
        auto *exit = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("退出"), this);
        pay->addWidget(save);
        pay->addWidget(exit);
        pay->addStretch(1);
        grid->addLayout(pay, 3, 0, 1, 2);

        payments_ = NewPaymentsGrid(this,
                                    {QStringLiteral("编号"), QStringLiteral("金额"), QStringLiteral("经手人"),
                                     QStringLiteral("日期")},
                                    {3250, 3250, 3250, 3250});
        grid->addWidget(payments_, 4, 0, 1, 2);
        paymentCount_ = platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this);
        grid->addWidget(paymentCount_, 5, 0);
        grid->setRowStretch(1, 2);
        grid->setRowStretch(4, 1);

        // The remembered period must be back in the boxes before listVouchers runs below, since
        // that reads the boxes and remembers what it finds.
        period_.restore();

        connect(query, &QPushButton::clicked, this, [this] { listVouchers(); });
        connect(save, &QPushButton::clicked, this, [this] { savePayment(); });
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        // itemChanged reports any change of an item, not just ticks. Ticks live in column 0, and
        // filling_ keeps changes made by the code itself from recomputing the amount.
        connect(vouchers_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int column) {
            if (column == 0 && !filling_)
                computeAmount();
        });
        connect(all_, &QCheckBox::toggled, this, [this](bool on) {
            // Without the flag, ticking 50 vouchers here would compute the amount 50 times; this
            // way it is computed once, after the loop.
            filling_ = true;
            for (int i = 0; i < vouchers_->topLevelItemCount(); ++i)
                vouchers_->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
            filling_ = false;
            computeAmount();
        });

        listVouchers();
        listPayments();
    }

private:
    // Reads the key from the item's user data and not from its text, because the first cell may
    // show "无" in place of an empty key.
    QStringList ticked() const {
        QStringList keys;
        for (int i = 0; i < vouchers_->topLevelItemCount(); ++i)
            if (vouchers_->topLevelItem(i)->checkState(0) == Qt::Checked)
                keys << vouchers_->topLevelItem(i)->data(0, Qt::UserRole).toString();
        return keys;
    }

    // Reads the unpaid vouchers of the period afresh and rebuilds the tree. Earlier ticks are
    // lost, so callers that still need them must take ticked() first, as savePayment does.
    void listVouchers() {
        const QString start = period_.start(), end = period_.end();
        period_.remember();
        name_->setText(supplierName_);
        filling_ = true;
        vouchers_->clear();
        // shown_ is emptied along with the tree, so after a failed read no voucher remains in
        // either.
        shown_.clear();
        filling_ = false;
        // A new list has no ticks, so no amount either.
        amount_->clear();
        if (platform::ShownFailure(ReadUnpaidVouchers(supplier_, start, end, &shown_), this))
            return;
        filling_ = true;
        for (const stock::PaymentVoucher &v : std::as_const(shown_)) {
            QStringList cells = VoucherCells(v);
            // Number, handler and time get "无" when empty. The type and the remark may stay blank,
            // and the amount already has a "0" from VoucherCells.
            for (const int c : {0, 3, 4})
                cells[c] = orNone(cells[c]);
            auto *item = new QTreeWidgetItem(cells);
            item->setData(0, Qt::UserRole, v.key);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Qt draws a check box only once a check state has been set, so the user-checkable
            // flag alone would not be enough.
            item->setCheckState(0, Qt::Unchecked);
            // The tree takes ownership of the item, and its clear() deletes it again.
            vouchers_->addTopLevelItem(item);
        }
        filling_ = false;
        platform::WidenColumnsToTexts(vouchers_);
        voucherCount_->setText(QStringLiteral("共 %1 条").arg(shown_.size()));
    }

    // Picks the ticked vouchers out of shown_ by key and shows their net, so no database read is
    // needed. It also runs after the last tick is removed and then shows the net of an empty list.
    void computeAmount() {
        const QStringList keys = ticked();
        QVector<stock::PaymentVoucher> chosen;
        for (const stock::PaymentVoucher &v : std::as_const(shown_))
            if (keys.contains(v.key))
                chosen << v;
        amount_->setText(NetOf(chosen).text());
    }

    void listPayments() {
        QVector<stock::Payment> rows;
        if (platform::ShownFailure(ReadValidPayments(supplier_, &rows), this))
            return;
        QVector<QStringList> cells;
        // A payment without an amount gets an empty cell here, unlike a voucher, which shows "0".
        for (const stock::Payment &p : std::as_const(rows))
            cells << QStringList{p.key, p.amount ? p.amount->text() : QString(), p.handler, p.at};
        FillGridRows(payments_, cells);
        paymentCount_->setText(QStringLiteral("共 %1 条").arg(rows.size()));
    }

    void savePayment() {
        // Taken before the save, because listVouchers below removes the ticks and the final
        // message still needs their count.
        const QStringList chosen = ticked();
        stock::SavedPayment payment;
        // Only the voucher keys are sent. What was really paid comes back in payment, as the
        // linked vouchers and their amount. An empty choice is not tested here; the status
        // returned decides.
        const db::Outcome saved =
            SavePayment({supplier_, handler_->text(), at_->dateTime(), chosen}, &payment);
        // On a failure the ticks and the amount stay as they are, so the user can try again.
        if (platform::ShownFailure(saved.status, this))
            return;
        amount_->clear();
        listVouchers();
        listPayments();
        // The callback may be empty, and calling an empty std::function would throw.
        if (changed_)
            changed_();
        // A voucher another station paid or voided since the list was read is not in this payment:
        // the user learns it and the amount actually paid.
        const qsizetype missed = chosen.size() - payment.linked.size();
        platform::ShowMessage(missed > 0 ? stock::kPaymentSavedWithout.arg(missed).arg(payment.amount.text())
                                         : stock::kPaymentSaved,
                              QStringLiteral("信息"), this);
    }

    const QString supplier_, supplierName_;
    const std::function<void()> changed_;
    QLineEdit *name_, *amount_, *handler_;
    PeriodBoxes period_;
    QDateTimeEdit *at_;
    QTreeWidget *vouchers_;
    QCheckBox *all_;
    QLabel *voucherCount_, *paymentCount_;
    QTableWidget *payments_;
    // The vouchers behind the tree's rows, as last read; computeAmount depends on it matching the
    // tree.
    QVector<stock::PaymentVoucher> shown_;
    // True while the code itself changes the tree; it must be set back to false, or ticks no
    // longer update the amount.
    bool filling_ = false;
};

} // namespace

QDialog *MakePaymentForm(QWidget *parent, const QString &supplierKey, const QString &supplierName,
                         const std::function<void()> &changed) {
    // The parent owns the dialog. Nothing here makes it delete itself on closing, so a caller that
    // opens it often should delete it after use.
    return new PaymentForm(parent, supplierKey, supplierName, changed);
}

} // namespace lumora::storekeeper
