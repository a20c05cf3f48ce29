/*
 * Sends the chosen lines' tickets out once more, to the places picked with three radio buttons.
 * RunResendDialog() hands over the keys before exec(), and cmdOK_Click() reads the choice, calls
 * ResendLines() and decides from status and result whether the dialog closes. A closed bill is
 * remembered in billClosed_, because the dialog then ends by reject() just as a cancel does.
 */
#include "frontcounter/resenddialog.h"

#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/kitchentickets.h"
#include "dining/resend.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumora::frontcounter {

using platform::NamedButton;
using platform::NamedLabel;
using platform::ShowMessage;

namespace {

// Radio buttons with the same parent exclude one another, so the three need no button group as
// long as they are all created on the dialog.
QRadioButton *Option(const QString &name, const QString &caption, QWidget *parent) {
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

} // namespace

ResendDialog::ResendDialog(QWidget *parent)
    : QDialog(parent), both_(Option(QStringLiteral("Option1"), QStringLiteral("传菜部和厨房"), this)),
      stations_(Option(QStringLiteral("Option2"), QStringLiteral("传菜部"), this)),
      kitchens_(Option(QStringLiteral("Option3"), QStringLiteral("厨房"), this)) {
    setObjectName(QStringLiteral("frmchongsongchu"));
    setWindowTitle(QStringLiteral("重送厨"));
    // One option is checked from the start, so "确认" has a choice to work with at once.
    both_->setChecked(true);
    auto *ok = NamedButton(QStringLiteral("cmdOK"), QStringLiteral("确认"), this);
    auto *cancel = NamedButton(QStringLiteral("cmdCancel"), QStringLiteral("取消"), this);
    // Enter confirms. The cancel button has auto-default off so that it does not take over as the
    // default button when it gets the focus.
    ok->setDefault(true);
    ok->setAutoDefault(true);
    cancel->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(NamedLabel(QStringLiteral("Label1"), QStringLiteral("请选择重送厨的地点"), this));
    layout->addWidget(both_);
    layout->addWidget(stations_);
    layout->addWidget(kitchens_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &ResendDialog::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
    ok->setFocus();
}

void ResendDialog::setLines(const QString &billKey, const QString &tableKey, const QStringList &lineKeys) {
    billKey_ = billKey;
    tableKey_ = tableKey;
    lineKeys_ = lineKeys;
}

// both_ is not tested: it is the case left when neither of the others is checked.
dining::KitchenReach ResendDialog::choice() const {
    if (stations_->isChecked())
        return dining::KitchenReach::StationsOnly;
    if (kitchens_->isChecked())
        return dining::KitchenReach::DepartmentsOnly;
    return dining::KitchenReach::Everywhere;
}

void ResendDialog::cmdOK_Click() {
    dining::ResendResult result;
    const QString status =
        ResendLines(billKey_, tableKey_, lineKeys_, choice(), session::CurrentUser(), &result);
    // Tested ahead of the general failure below, which would keep the dialog open. Here the flag
    // is set and the dialog ends, since the bill can take no resend.
    if (status == dining::kBillClosed) {
        billClosed_ = true;
        ShowMessage(status, QStringLiteral("信息"), this);
        reject();
        return;
    }
    if (!db::IsOk(status)) {
        ShowMessage(status, QStringLiteral("信息"), this); // stays open with its choice
        return;
    }
    // With one line marked and another unreached, the user sees the unreached names, then the done
    // message, and the dialog closes. With none marked and one unreached, only the names appear
    // and the dialog stays open. With both lists empty, the user is told there was nothing to
    // resend and the dialog closes.
    if (!result.unreachedNames.isEmpty())
        ShowMessage(dining::NoKitchenMessage(result.unreachedNames), QStringLiteral("信息"), this);
    if (result.marked.isEmpty() && !result.unreachedNames.isEmpty())
        return; // nothing reached a kitchen: another choice may
    ShowMessage(result.marked.isEmpty() ? dining::kNothingToResend : dining::kResendDone,
                QStringLiteral("信息"), this);
    accept();
}

AfterAction RunResendDialog(const QString &billKey, const QString &tableKey, const QStringList &lineKeys,
                            QWidget *parent) {
    ResendDialog dialog(parent);
    dialog.setLines(billKey, tableKey, lineKeys);
    dialog.exec();
    // The result of exec() is not needed: confirming and cancelling both lead to Reload, and only
    // the flag asks for Close.
    return dialog.billClosed() ? AfterAction::Close : AfterAction::Reload;
}

} // namespace lumora::frontcounter
