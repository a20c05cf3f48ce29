/*
 * Lets the user choose why a bill line is given away and writes that choice. The constructor reads
 * the reasons and fills a list of names and a list of keys, setLine supplies the bill and line,
 * and confirm sends the chosen key to GiveLine. RunGiftDialog does this in the needed order for
 * one line.
 */
#include "frontcounter/giftdialog.h"
#include "frontcounter/reasonlists.h"

#include "db/status.h"
#include "dining/billrecords.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::frontcounter {

namespace {
const QString kInfo = QStringLiteral("信息");
}

GiftDialog::GiftDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("赠送原因"));
    setWindowTitle(QStringLiteral("赠送原因"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    name_ = AddItemNameRow(this, grid);
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("赠送原因"), this), 1, 0);
    const ReasonLists lists = MakeReasonLists(this);
    reasonNames_ = lists.names;
    reasonKeys_ = lists.keys;
    grid->addWidget(reasonNames_, 1, 1);
    layout->addLayout(grid);
    QPushButton *ok = platform::AddConfirmRow(this, layout);
    connect(ok, &QPushButton::clicked, this, &GiftDialog::confirm);

    const QString status = ReadGiftReasons(&reasons_);
    // A failed read doesn't stop the dialog from opening; confirm then meets a list without a
    // current entry.
    if (!db::IsOk(status))
        platform::ShowMessage(status, kInfo, this);
    FillReasonLists(lists, reasons_);
    ok->setFocus();
}

// Must run before the user can confirm, since the bill and line keys start out empty.
void GiftDialog::setLine(const QString &billKey, const QString &lineKey, const QString &itemName,
                         const dining::Authoriser &authoriser, dining::GiftAmounts amounts) {
    billKey_ = billKey.trimmed();
    lineKey_ = lineKey.trimmed();
    authoriser_ = authoriser;
    amounts_ = amounts;
    name_->setText(itemName);
}

void GiftDialog::confirm() {
    // The key comes from the key list's current entry, not the visible name. With no entry
    // selected an empty key is passed, leaving the refusal to GiveLine.
    const db::Outcome out =
        GiveLine(billKey_, lineKey_, reasonKeys_->currentIndex() < 0 ? QString() : reasonKeys_->currentText(),
                 amounts_);
    FinishAuthorisedWrite(this, out, QStringLiteral("赠送"), billKey_, lineKey_, authoriser_);
}

dining::LineDialogEnd RunGiftDialog(const QString &billKey, const QString &lineKey, const QString &itemName,
                                    const dining::Authoriser &authoriser, QWidget *parent,
                                    dining::GiftAmounts amounts) {
    GiftDialog dialog(parent);
    dialog.setLine(billKey, lineKey, itemName, authoriser, amounts);
    return dining::EndOf(dialog.exec());
}

} // namespace lumora::frontcounter
