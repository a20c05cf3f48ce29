/*
 * Collects the particulars of a new bill and drives its opening, either from the buttons or,
 * through OpenTable, without the form ever being shown. The calls must come in the order setTable,
 * loadtaiwei, Command1_Click, because each reads what the one before left in the members or the
 * boxes. Confirming checks the clock and the guests, has the bill written, then rebuilds the map
 * and opens the bill window.
 */
#include "frontcounter/opentabledialog.h"

#include "db/status.h"
#include "dining/opentable.h"
#include "frontcounter/deskcalls.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lumora::frontcounter {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;

OpenTableDialog::OpenTableDialog(QWidget *parent)
    : QDialog(parent), table_(NamedBox(QStringLiteral("Text1"), this)),
      guests_(NamedBox(QStringLiteral("Text2"), this)), waiter_(NamedBox(QStringLiteral("Text3"), this)),
      remark_(NamedBox(QStringLiteral("Text6"), this)),
      ok_(NamedButton(QStringLiteral("Command1"), QStringLiteral("确认"), this)),
      close_(NamedButton(QStringLiteral("Command2"), QStringLiteral("取消"), this)) {
    setObjectName(QStringLiteral("订单"));
    setWindowTitle(QStringLiteral("开台"));
    // The number is the one the caller handed: a bill typed under another number would stand where
    // neither the map nor the seats of the table find it.
    table_->setReadOnly(true);
    // Enter in the waiter box looks the waiter up; it presses no button.
    for (QPushButton *button : {ok_, close_}) {
        // QDialog makes its push buttons auto-default, so Enter in a box would otherwise click one
        // of them besides running lookUpWaiter.
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto *grid = new QGridLayout;
    grid->addWidget(NamedLabel(QStringLiteral("Label1"), QStringLiteral("台位"), this), 0, 0);
    grid->addWidget(table_, 0, 1);
    grid->addWidget(NamedLabel(QStringLiteral("Label2"), QStringLiteral("就餐人数"), this), 1, 0);
    grid->addWidget(guests_, 1, 1);
    grid->addWidget(NamedLabel(QStringLiteral("Label3"), QStringLiteral("服务员"), this), 2, 0);
    grid->addWidget(waiter_, 2, 1);
    grid->addWidget(NamedLabel(QStringLiteral("Label4"), QStringLiteral("备注"), this), 3, 0);
    grid->addWidget(remark_, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(waiter_, &QLineEdit::returnPressed, this, &OpenTableDialog::lookUpWaiter);
}

// Only the members are set here; the box shows the number once loadtaiwei has run.
void OpenTableDialog::setTable(const QString &tableKey, const QString &tableNumber) {
    tableKey_ = tableKey.trimmed();
    tableNumber_ = tableNumber.trimmed();
}

// Under OpenTable this dialog stays hidden, so messages then belong to the window that called it.
QWidget *OpenTableDialog::messageParent() {
    return isVisible() ? this : parentWidget();
}

// A failed read leaves all the boxes as they were. For a table that is not found, the number and
// the waiter are still filled and only the guests box is left alone.
void OpenTableDialog::loadtaiwei() {
    dining::TableDefaults defaults;
    if (platform::ShownFailure(LoadTableDefaults(tableKey_, &defaults), messageParent()))
        return;
    table_->setText(tableNumber_);
    if (defaults.found)
        guests_->setText(defaults.guests);
    waiter_->setText(session::CurrentUser().name);
}

// Every false return comes before RefreshMap, so a refused or failed opening neither redraws the
// map nor shows a bill window.
bool OpenTableDialog::Command1_Click() {
    dining::ClockCheck clock;
    const QString read = CheckServerClock(&clock);
    if (platform::ShownFailure(read, messageParent()))
        return false;
    // A clock behind the newest bill is a question and not a refusal: Yes goes on with the
    // opening, any other answer closes the dialog.
    if (clock.behind &&
        platform::AskQuestion(dining::kClockBehindQuestion, QMessageBox::Yes | QMessageBox::No,
                              QStringLiteral("信息"), messageParent()) != QMessageBox::Yes) {
        reject();
        return false;
    }
    // Checked before the request is built, so that the cursor can go back to the guests box;
    // OpenTableBill reads the number again by its own rule.
    if (const QString refused = dining::CheckGuests(guests_->text()); !db::IsOk(refused)) {
        platform::ShowMessage(refused, QStringLiteral("信息"), messageParent());
        guests_->setFocus();
        return false;
    }
    dining::OpeningRequest request;
    request.tableKey = tableKey_;
    request.tableNumber = table_->text();
    request.guests = guests_->text();
    request.waiter = waiter_->text();
    request.remark = remark_->text();
    // The bill gets the very time that was compared with the newest bill, not a second reading of
    // the clock.
    request.now = clock.now;
    request.opener = session::CurrentUser();
    if (platform::ShownFailure(OpenTableBill(request, &billKey_), messageParent()))
        return false;
    // The map is rebuilt before the bill window opens, so it already shows the new state behind
    // that window.
    RefreshMap();
    // The parent is the caller's window, since this dialog may be hidden. The number is trimmed as
    // OpenTableBill trimmed it for the header.
    OpenBillWindow({kBillModeOpen, tableKey_, request.tableNumber.trimmed(), billKey_}, parentWidget());
    accept();
    return true;
}

void OpenTableDialog::lookUpWaiter() {
    // Starts as the typed text: FindWaiter leaves it alone when nobody matches, so an unknown name
    // stays in the box as typed.
    QString name = waiter_->text();
    if (platform::ShownFailure(dining::FindWaiter(waiter_->text(), &name), this))
        return;
    waiter_->setText(name);
}

// The dialog is never shown or executed; it lives on the stack as a holder of the fields, and
// accept or reject inside it merely set a result nobody reads here.
bool OpenTable(const QString &tableKey, const QString &tableNumber, QWidget *parent) {
    OpenTableDialog dialog(parent);
    dialog.setTable(tableKey, tableNumber);
    dialog.loadtaiwei();
    return dialog.Command1_Click();
}

} // namespace lumora::frontcounter
