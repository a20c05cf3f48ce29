/*
 * Runs two small modal dialogs that edit one bill line: quantities in one, markup in the other. A
 * Run function builds the dialog on the stack, hands it the line's keys through setLine() and
 * turns the result of exec() into a LineDialogEnd. On "确认", confirm() parses the boxes and refuses
 * bad input with a message before anything is written. Input that passes goes to the ChangeLine
 * call, and endAfter() decides from its outcome whether the dialog closes, and with which result.
 */
#include "frontcounter/quantitydialog.h"

#include "dining/billrecords.h"
#include "dining/lineedits.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::frontcounter {

using db::Money;
using db::Quantity;

namespace {

const QString kInfo = QStringLiteral("信息");

// NoFocus goes further than read-only: neither Tab nor a click reaches the box, so the user moves
// between the input boxes alone.
QLineEdit *readOnlyBox(const QString &name, QWidget *parent) {
    QLineEdit *box = platform::NamedBox(name, parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// Hands the confirm button back through ok because each dialog connects it to its own confirm();
// cancelling is the same for both and is connected here.
QHBoxLayout *confirmCancel(QDialog *dialog, QPushButton **ok) {
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    *ok = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("确认"), dialog);
    auto *cancel = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("取消"), dialog);
    (*ok)->setAutoDefault(false);
    // QPushButton is auto-default inside a QDialog. With that off on both buttons, Enter in an
    // input box does not click one of them.
    cancel->setAutoDefault(false);
    buttons->addWidget(*ok);
    buttons->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

// Shows a write's refusal or failure, and ends the dialog as the write did.
void endAfter(const db::Outcome &out, QDialog *dialog) {
    if (out.ok()) {
        dialog->accept();
        return;
    }
    // The message comes first, while the dialog is still open as its parent. A closed bill then
    // ends the dialog with its own result code, so the caller can tell it from a cancel; other
    // failures leave the dialog open with what was typed.
    platform::ShowMessage(out.status, kInfo, dialog);
    if (out.status == dining::kBillClosed)
        dialog->done(dining::kBillClosedResult);
}

} // namespace

QuantityDialog::QuantityDialog(QuantityDesk desk, QWidget *parent) : QDialog(parent), desk_(desk) {
    setObjectName(QStringLiteral("点菜信息"));
    setWindowTitle(QStringLiteral("更改数量"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("商品名称"), this), 0, 0);
    name_ = readOnlyBox(QStringLiteral("Text2"), this);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("数量"), this), 1, 0);
    quantity_ = platform::NamedBox(QStringLiteral("Text5"), this);
    grid->addWidget(quantity_, 1, 1);
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("辅助数量"), this), 2, 0);
    quantity2_ = platform::NamedBox(QStringLiteral("Text1"), this);
    grid->addWidget(quantity2_, 2, 1);
    layout->addLayout(grid);
    QPushButton *ok = nullptr;
    layout->addLayout(confirmCancel(this, &ok));
    connect(ok, &QPushButton::clicked, this, &QuantityDialog::confirm);
    // Entering a box starts it empty: the second quantity shown stays only while the user leaves
    // its box alone.
    quantity_->installEventFilter(this);
    quantity2_->installEventFilter(this);
    // The focus starts in the quantity box, which is empty anyway, so the filter's clearing does
    // not touch the second quantity that setLine() fills in.
    quantity_->setFocus();
}

bool QuantityDialog::eventFilter(QObject *watched, QEvent *event) {
    // This covers every way of gaining focus, setFocus() from confirm() included. A second
    // quantity shown as 2 is gone once the user tabs into its box and must be typed again. The
    // cast holds because watched has just been compared with the two line edits.
    if (event->type() == QEvent::FocusIn && (watched == quantity_ || watched == quantity2_))
        static_cast<QLineEdit *>(watched)->clear();
    // The event is passed on rather than swallowed, so the box still handles its own focus change.
    return QDialog::eventFilter(watched, event);
}

// Must run before exec(): confirm() writes to whatever line these keys name. The keys are stored
// trimmed, the texts are shown as given.
void QuantityDialog::setLine(const QString &billKey, const QString &lineKey, const QString &itemName,
                             const QString &quantity2Text) {
    billKey_ = billKey.trimmed();
    lineKey_ = lineKey.trimmed();
    name_->setText(itemName);
    quantity_->clear();
    quantity2_->setText(quantity2Text);
}

// Tests run in order and the first failure returns. box is moved to the second input before that
// input is tested, so it points at the one at fault. The two quantities are written only when all
// tests pass; on a refusal the caller must not use them.
QString QuantityDialog::check(Quantity *quantity, Quantity *quantity2, QLineEdit **box) const {
    const QString typed = quantity_->text().trimmed();
    const QString typed2 = quantity2_->text().trimmed();
    const auto q = Quantity::ParseTyped(typed);
    const auto q2 = Quantity::ParseTyped(typed2);
    *box = quantity_;
    // One message covers text that does not parse, zero and negative numbers: "abc", "0" and "-1"
    // get the same answer for the quantity. The test of q comes first because *q may be read only
    // when it holds a value.
    if (desk_ == QuantityDesk::HostDesk) {
        // One check of each box. A quantity below 0 is refused as well: it would pay money out.
        if (!q || *q <= Quantity())
            return QStringLiteral("数量不可为零或内容不是数字！");
        *box = quantity2_;
        if (!q2)
            return QStringLiteral("辅助数量不是数字！");
    } else {
        // Emptiness is tested before the parse result so that it gets its own message. The text is
        // trimmed, so blanks count as empty. A quantity of 0 is refused, while a second quantity
        // of 0 passes, since only negative ones are turned away below.
        if (typed.isEmpty())
            return QStringLiteral("数量不可为空！");
        if (!q)
            return QStringLiteral("数量不是数字！");
        if (*q <= Quantity())
            return QStringLiteral("数量必须大于0！");
        *box = quantity2_;
        if (typed2.isEmpty())
            return QStringLiteral("辅助数量不可为空！");
        if (!q2)
            return QStringLiteral("辅助数量不是数字！");
        if (q2->isNegative())
            return QStringLiteral("辅助数量必须大于或等于0！");
    }
    *quantity = *q;
    *quantity2 = *q2;
    return QString();
}

void QuantityDialog::confirm() {
    Quantity quantity, quantity2;
    QLineEdit *box = nullptr;
    const QString refusal = check(&quantity, &quantity2, &box);
    // An empty text from check() means that all tests passed, so each refusal there needs a text
    // that is not empty.
    if (!refusal.isEmpty()) {
        platform::ShowMessage(refusal, kInfo, this);
        // Moving the focus into the box triggers eventFilter(), which empties it: the refused text
        // is not kept for correction.
        box->setFocus();
        return;
    }
    endAfter(dining::ChangeLineQuantity(billKey_, lineKey_, quantity, quantity2), this);
}

// Unlike the quantity dialog, this one installs no event filter, so a refused markup stays in its
// box and can be corrected.
MarkupDialog::MarkupDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("加价"));
    setWindowTitle(QStringLiteral("加价"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("商品名称"), this), 0, 0);
    name_ = readOnlyBox(QStringLiteral("Text2"), this);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("加价"), this), 1, 0);
    markup_ = platform::NamedBox(QStringLiteral("Text1"), this);
    grid->addWidget(markup_, 1, 1);
    layout->addLayout(grid);
    QPushButton *ok = nullptr;
    layout->addLayout(confirmCancel(this, &ok));
    connect(ok, &QPushButton::clicked, this, &MarkupDialog::confirm);
    markup_->setFocus();
}

void MarkupDialog::setLine(const QString &billKey, const QString &lineKey, const QString &itemName) {
    billKey_ = billKey.trimmed();
    lineKey_ = lineKey.trimmed();
    name_->setText(itemName);
    markup_->clear();
}

void MarkupDialog::confirm() {
    const auto markup = Money::ParseTyped(markup_->text());
    // Parsing is the one test made here. The dialog sets no range of its own, so any amount that
    // parses goes on to the write.
    if (!markup) {
        platform::ShowMessage(QStringLiteral("加价不可为空或内容不是数字！"), kInfo, this);
        markup_->setFocus();
        return;
    }
    endAfter(dining::ChangeLineMarkup(billKey_, lineKey_, *markup), this);
}

dining::LineDialogEnd RunQuantityDialog(const QString &billKey, const QString &lineKey,
                                        const QString &itemName, const QString &quantity2Text,
                                        QWidget *parent, QuantityDesk desk) {
    // A new dialog for each call means no text or key of an earlier line can carry over.
    QuantityDialog dialog(desk, parent);
    dialog.setLine(billKey, lineKey, itemName, quantity2Text);
    return dining::EndOf(dialog.exec());
}

dining::LineDialogEnd RunMarkupDialog(const QString &billKey, const QString &lineKey, const QString &itemName,
                                      QWidget *parent) {
    MarkupDialog dialog(parent);
    dialog.setLine(billKey, lineKey, itemName);
    return dining::EndOf(dialog.exec());
}

} // namespace lumora::frontcounter
