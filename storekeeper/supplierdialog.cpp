/*
 * Shows one supplier in a set of boxes and writes it as a new or a changed record. The constructor
 * builds the same boxes for both modes and fills the category list; for an edit the caller then
 * sets the key and calls reload() to fill the rest. save() collects the boxes and leaves the
 * checks to the stock functions, whose status decides which box gets the focus. The caller's
 * refresh runs from save() when adding and from done() when editing.
 */
#include "storekeeper/supplierdialog.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "stock/suppliers.h"
#include "storekeeper/voucherquerywindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::storekeeper {

using platform::NamedBox;
using platform::NamedButton;
using platform::ShownFailure;

// All signals are connected before the categories are read, so the early return after a failed
// read still leaves a dialog whose buttons work.
SupplierDialog::SupplierDialog(Mode mode, QWidget *parent) : QDialog(parent), mode_(mode) {
    const QString caption = mode == Mode::Add ? QStringLiteral("添加供应商") : QStringLiteral("修改供应商");
    setObjectName(caption);
    setWindowTitle(caption);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QGridLayout;
    const auto label = [&](const QString &text, int row, int column) {
        boxes->addWidget(new QLabel(text, this), row, column);
    };
    // Left column: 类别 to 应付余额; right column: 日期, 传真 and 电子邮件 level with 联系人, 固话 and 手机.
    names_ = platform::NamedList(QStringLiteral("Combo1"), this);
    // Runs parallel to names_: the same index stands for the same category in both. Only the names
    // are seen, while save() takes the key from here.
    keys_ = platform::NamedList(QStringLiteral("Combo2"), this);
    keys_->hide();
    name_ = NamedBox(QStringLiteral("Text2"), this);
    contact_ = NamedBox(QStringLiteral("Text7"), this);
    phone_ = NamedBox(QStringLiteral("Text5"), this);
    mobile_ = NamedBox(QStringLiteral("Text6"), this);
    postcode_ = NamedBox(QStringLiteral("Text1"), this);
    address_ = NamedBox(QStringLiteral("Text4"), this);
    remark_ = NamedBox(QStringLiteral("Text3"), this);
    balance_ = NamedBox(QStringLiteral("Text8"), this);
    fax_ = NamedBox(QStringLiteral("Text9"), this);
    email_ = NamedBox(QStringLiteral("Text10"), this);
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("DTPicker1"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);

    const QList<std::pair<QString, QWidget *>> left{
        {QStringLiteral("类别"), names_},       {QStringLiteral("名称"), name_},
        {QStringLiteral("联系人"), contact_},   {QStringLiteral("固话"), phone_},
        {QStringLiteral("手机"), mobile_},      {QStringLiteral("邮编"), postcode_},
        {QStringLiteral("地址"), address_},     {QStringLiteral("备注"), remark_},
        {QStringLiteral("应付余额"), balance_},
    };
    for (int row = 0; row < left.size(); ++row) {
        label(left[row].first, row, 0);
        // Address and remark stretch over the right-hand columns too. They stand in rows 6 and 7,
        // clear of the date, fax and mail boxes in rows 2 to 4; moving entries in the list above
        // can make them overlap.
        const bool wide = left[row].second == address_ || left[row].second == remark_;
        boxes->addWidget(left[row].second, row, 1, 1, wide ? 3 : 1);
    }
    label(QStringLiteral("日期"), 2, 2);
    boxes->addWidget(date_, 2, 3);
    label(QStringLiteral("传真"), 3, 2);
    boxes->addWidget(fax_, 3, 3);
    label(QStringLiteral("电子邮件"), 4, 2);
    boxes->addWidget(email_, 4, 3);
    layout->addLayout(boxes);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *saveButton = NamedButton(QStringLiteral("Command1"), QStringLiteral("保存"), this);
    buttons->addWidget(saveButton);
    // An added supplier has nothing stored to go back to, so only the edit gets this button.
    if (mode == Mode::Edit) {
        QPushButton *restore = NamedButton(QStringLiteral("Command3"), QStringLiteral("恢复"), this);
        buttons->addWidget(restore);
        connect(restore, &QPushButton::clicked, this, [this] { reload(); });
    }
    QPushButton *exit = NamedButton(QStringLiteral("Command2"), QStringLiteral("退出"), this);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(exit, &QPushButton::clicked, this, [this] { reject(); });
    // Connected before the lists are filled, and the only link between them: code that picks a
    // category sets names_ and lets keys_ follow.
    connect(names_, &QComboBox::currentIndexChanged, this,
            [this](int index) { keys_->setCurrentIndex(index); });

    // An edit gets its date from reload() instead.
    if (mode == Mode::Add)
        date_->setDate(QDate::currentDate());
    QVector<stock::Choice> categories;
    if (ShownFailure(ReadSupplierCategories(&categories), this))
        return;
    ChoicePair{names_, keys_}.fill(categories);
}

// Looks for the key in the hidden list but sets the visible one, and the signal brings keys_
// along. A key that is not in the list leaves the selection as it was.
void SupplierDialog::chooseCategory(const QString &key) {
    const int at = keys_->findText(key);
    if (at >= 0)
        names_->setCurrentIndex(at);
}

// Reads into a local record first, so a failed read or a missing supplier returns before any box
// is touched.
void SupplierDialog::reload() {
    stock::SupplierFields f;
    bool found = false;
    if (ShownFailure(ReadSupplier(hgrfnbr, &f, &found), this) || !found)
        return;
    name_->setText(f.name);
    remark_->setText(f.remark);
    address_->setText(f.address);
    phone_->setText(f.phone);
    mobile_->setText(f.mobile);
    contact_->setText(f.contact);
    chooseCategory(f.category);
    balance_->setText(f.balance);
    // Remembered apart from the box, which the user may change. With 100 read and 80 typed, save()
    // passes on both, 80 as the new balance and 100 as the one it was based on. Text that is no
    // number counts as a default Money.
    shownBalance_ = stock::TypedBalance(f.balance).value_or(db::Money());
    postcode_->setText(f.postcode);
    fax_->setText(f.fax);
    email_->setText(f.email);
    // A date box cannot show an empty date, so a supplier without a valid one leaves the date that
    // was there.
    if (f.date.isValid())
        date_->setDate(f.date);
}

// The texts go on as typed, without trimming or checks in the dialog. A failure keeps the dialog
// open with all input in place.
void SupplierDialog::save() {
    stock::SupplierFields f;
    f.category = keys_->currentText();
    f.name = name_->text();
    f.contact = contact_->text();
    f.phone = phone_->text();
    f.fax = fax_->text();
    f.mobile = mobile_->text();
    f.email = email_->text();
    f.address = address_->text();
    f.postcode = postcode_->text();
    f.remark = remark_->text();
    f.date = date_->date();
    f.balance = balance_->text();
    const db::Outcome out = mode_ == Mode::Add ? AddSupplier(f) : EditSupplier(hgrfnbr, f, shownBalance_);
    // The focus is set before the message appears, so the cursor is in the box at fault when the
    // message has been closed. Other failures leave the focus alone.
    if (out.status == stock::kSupplierNameEmpty)
        name_->setFocus();
    else if (out.status == stock::kSupplierBalanceNotNumber)
        balance_->setFocus();
    if (ShownFailure(out.status, this))
        return;
    platform::ShowMessage(QStringLiteral("保存成功"), QStringLiteral("信息"), this);
    // Only the add refreshes here. For an edit, accept() leads to done(), which does it; calling
    // it here as well would search twice.
    if (mode_ == Mode::Add && changed)
        changed();
    accept();
}

// Qt brings accept(), reject() and the closing of the window through this one method, so the
// refresh needs no other place. The base call comes first, so the dialog has been closed before
// the list is read again.
void SupplierDialog::done(int result) {
    QDialog::done(result);
    // The edit's list refresh comes with every close, once.
    if (mode_ == Mode::Edit && !closed_ && changed) {
        // Set before the call, so that a second done(), even one coming from within changed(),
        // does not refresh again.
        closed_ = true;
        changed();
    }
}

} // namespace lumora::storekeeper
