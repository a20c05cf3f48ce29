/*
 * Shows the suppliers that match a category, a name and a least balance, and starts the work on
 * the selected one: edit, delete, pay and look up payments. The grid is the centre: search() fills
 * it, and the actions on a supplier take its key from the current row and do nothing without one.
 * Dialogs and payment windows do not touch the grid but get a callback that runs search() again.
 * The two payment windows also ask for a right of their own before they open.
 */
#include "storekeeper/supplierform.h"

#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "session/menuguard.h"
#include "session/session.h"
#include "stock/suppliers.h"
#include "storekeeper/supplierdialog.h"
#include "storekeeper/supplierpaymentforms.h"
#include "storekeeper/voucherquerywindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::storekeeper {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;
using platform::ShownFailure;

namespace {

// Each right goes together with the refusal text on the line after it; openPayments() gets them as
// a pair.
const QString kPayRight = QStringLiteral("rt000112");
const QString kPayRefused = QStringLiteral("您没有付款管理的权限！");
const QString kPaymentQueryRight = QStringLiteral("rt000116");
const QString kPaymentQueryRefused = QStringLiteral("您没有付款查询的权限！");
const QString kDeleteQuestion = QStringLiteral("您确认要删除该记录吗？");

// The order must match the fields of the rows from SearchSuppliers(). The last column has width 0:
// it is there to be read by code, not by the user. Code picks cells by stock::kSupplierKey and
// stock::kSupplierName, so moving a column here means checking those too.
const QVector<platform::GridColumn> kColumns{
    {QStringLiteral("供应商名称"), 2500}, {QStringLiteral("应付余额"), 1000},
    {QStringLiteral("联系人"), 1000},     {QStringLiteral("固话"), 1200},
    {QStringLiteral("传真"), 1200},       {QStringLiteral("手机"), 1200},
    {QStringLiteral("电子邮件"), 3000},   {QStringLiteral("地址"), 3000},
    {QStringLiteral("邮编"), 1000},       {QStringLiteral("建立日期"), 1000},
    {QStringLiteral("备注"), 3400},       {QStringLiteral("供应商电脑编号"), 0},
};

// Nothing about a supplier is kept in members: what an action needs is read from the grid when its
// button is pressed.
class SupplierForm : public QWidget {
public:
    SupplierForm() {
        setObjectName(QStringLiteral("供应商"));
        setWindowTitle(QStringLiteral("采购管理"));
        auto *layout = new QVBoxLayout(this);

        auto *filters = new QHBoxLayout;
        filters->addWidget(new QLabel(QStringLiteral("供应商类别"), this));
        names_ = platform::NamedList(QStringLiteral("Combo1"), this);
        filters->addWidget(names_);
        // The keys in the same order as the names beside it. search() filters by the key, never by
        // the visible name.
        keys_ = platform::NamedList(QStringLiteral("Combo2"), this);
        keys_->hide();
        filters->addWidget(new QLabel(QStringLiteral("供应商名称"), this));
        name_ = NamedBox(QStringLiteral("Text2"), this);
        filters->addWidget(name_);
        filters->addWidget(new QLabel(QStringLiteral("应付余额>="), this));
        balance_ = NamedBox(QStringLiteral("Text7"), this);
        filters->addWidget(balance_);
        filters->addStretch();
        QPushButton *query = NamedButton(QStringLiteral("Command5"), QStringLiteral("查询"), this);
        filters->addWidget(query);
        layout->addLayout(filters);

        auto *count = NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), this);
        layout->addWidget(count);
        grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count, this);
        layout->addWidget(grid_->view(), 1);

        auto *buttons = new QHBoxLayout;
        QPushButton *add = NamedButton(QStringLiteral("Command1"), QStringLiteral("添加"), this);
        QPushButton *edit = NamedButton(QStringLiteral("Command2"), QStringLiteral("修改"), this);
        QPushButton *remove = NamedButton(QStringLiteral("Command3"), QStringLiteral("删除"), this);
        QPushButton *pay = NamedButton(QStringLiteral("Command11"), QStringLiteral("付款"), this);
        QPushButton *payments = NamedButton(QStringLiteral("Command10"), QStringLiteral("付款查询"), this);
        QPushButton *exit = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
        for (QPushButton *b : {add, edit, remove, pay, payments})
            buttons->addWidget(b);
        buttons->addStretch();
        buttons->addWidget(exit);
        layout->addLayout(buttons);

        // Needed for the name and the balance, which do not search while they are typed. A change
        // of category searches by itself.
        connect(query, &QPushButton::clicked, this, [this] { search(); });
        connect(add, &QPushButton::clicked, this, [this] { addSupplier(); });
        connect(edit, &QPushButton::clicked, this, [this] { editSupplier(); });
        connect(remove, &QPushButton::clicked, this, [this] { deleteSupplier(); });
        // Both payment buttons share one method and differ only in the right, the refusal and the
        // function that opens the window.
        connect(pay, &QPushButton::clicked, this,
                [this] { openPayments(kPayRight, kPayRefused, OpenPaymentAgainstVouchers); });
        connect(payments, &QPushButton::clicked, this,
                [this] { openPayments(kPaymentQueryRight, kPaymentQueryRefused, OpenVoucherPaymentQuery); });
        connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

        QVector<stock::Choice> categories;
        // Leaves an empty grid when the categories cannot be read. The buttons are already
        // connected, so the window can still be closed and a search can still be started by hand.
        if (ShownFailure(ReadSupplierCategories(&categories), this))
            return;
        // Filled before the signal is connected, as filling a combo box changes its index and
        // would start a search. The single search() at the end does the first listing.
        ChoicePair{names_, keys_}.fill(categories);
        connect(names_, &QComboBox::currentIndexChanged, this, [this](int index) {
            // Must come before search(), which reads the key from this list; the other way round
            // it would filter by the category chosen before.
            keys_->setCurrentIndex(index);
            search();
        });
        search();
    }

    // The list again, from what is stored now; a search that fails keeps the list it had.
    void search() {
        // With no category at all every supplier is listed.
        const stock::SupplierFilter filter{keys_->currentText(), name_->text(), balance_->text()};
        QString status;
        const auto rows = SearchSuppliers(filter, &status);
        if (ShownFailure(status, this))
            return;
        grid_->show(rows, kColumns);
        // Each search puts the selection back on the first row, also after an edit of a supplier
        // further down.
        grid_->setCurrentRow(0);
    }

private:
    // A refresh the dialogs and the payment windows call; nothing when the window is gone by then.
    std::function<void()> searchAgain() {
        // The callback is copied into windows that may outlive this one. A QPointer becomes null
        // when its object is destroyed, where a captured this would be left dangling.
        QPointer<SupplierForm> self(this);
        return [self] {
            if (self)
                self->search();
        };
    }

    // The dialog lives on the stack, as exec() returns only when it has closed. The callback must
    // be set before that, since the dialog calls it while closing.
    void addSupplier() {
        SupplierDialog dialog(SupplierDialog::Mode::Add, this);
        dialog.changed = searchAgain();
        dialog.exec();
    }

    // The order matters: reload() reads by hgrfnbr, so the key comes first, and the boxes must be
    // filled before exec() shows them. The list is searched again however the dialog is closed.
    void editSupplier() {
        if (grid_->currentRow() < 0)
            return;
        SupplierDialog dialog(SupplierDialog::Mode::Edit, this);
        dialog.hgrfnbr = grid_->currentText(stock::kSupplierKey).trimmed();
        dialog.changed = searchAgain();
        dialog.reload();
        dialog.exec();
    }

    // The row is checked before the question, so nobody is asked to confirm a delete of nothing.
    // If the delete fails, the message is shown and the list stays as it is.
    void deleteSupplier() {
        if (grid_->currentRow() < 0)
            return;
        if (platform::AskQuestion(kDeleteQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                                  QStringLiteral("信息"), this) != QMessageBox::Ok)
            return;
        if (!ShownFailure(stock::DeleteSupplier(grid_->currentText(stock::kSupplierKey)).status, this))
            search();
    }

    using Opener = void (*)(QWidget *, const QString &, const QString &, const std::function<void()> &);
    // The right is checked before the row, so a user without it sees the refusal even when no
    // supplier is selected. With the right but without a row nothing happens.
    void openPayments(const QString &right, const QString &refusal, Opener open) {
        if (!session::Permitted(right, refusal, this))
            return;
        if (grid_->currentRow() < 0)
            return;
        // The opened window gets the key and the name as trimmed copies of the row's text, and the
        // callback to list the balances again after a payment.
        open(this, grid_->currentText(stock::kSupplierKey).trimmed(),
             grid_->currentText(stock::kSupplierName).trimmed(), searchAgain());
    }

    QComboBox *names_, *keys_;
    QLineEdit *name_, *balance_;
    platform::ListGrid *grid_;
};

} // namespace

QWidget *MakeSupplierForm() {
    return new SupplierForm;
}

} // namespace lumora::storekeeper
