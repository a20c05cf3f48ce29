/*
 * Asks how much of one ordered line goes back and why, then has the return written. The
 * constructor builds the controls and loads the reasons; setLine must follow before the dialog is
 * used, because confirm measures the typed amounts against the quantities kept in line_. confirm
 * shows one refusal at a time and leaves the dialog open, and input that passes goes through
 * ReturnLine to FinishAuthorisedWrite together with the authoriser. RunReturnDialog performs these
 * steps in order on a new dialog.
 */
#include "frontcounter/returndialog.h"
#include "frontcounter/reasonlists.h"

#include "db/status.h"
#include "dining/billrecords.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::frontcounter {

using db::Quantity;

namespace {
const QString kInfo = QStringLiteral("信息");
}

ReturnDialog::ReturnDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("退菜"));
    setWindowTitle(QStringLiteral("退菜"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    name_ = AddItemNameRow(this, grid);
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("数量"), this), 1, 0);
    quantity_ = platform::NamedBox(QStringLiteral("Text1"), this);
    grid->addWidget(quantity_, 1, 1);
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("辅助数量"), this), 2, 0);
    quantity2_ = platform::NamedBox(QStringLiteral("Text3"), this);
    grid->addWidget(quantity2_, 2, 1);
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label4"), QStringLiteral("退菜原因"), this), 3, 0);
    // Names and keys are two parallel combo boxes. The grid gets the names, while confirm takes
    // the key from the other box, so both must stand on the same index.
    const ReasonLists lists = MakeReasonLists(this);
    reasonNames_ = lists.names;
    reasonKeys_ = lists.keys;
    grid->addWidget(reasonNames_, 3, 1);
    layout->addLayout(grid);
    QPushButton *ok = platform::AddConfirmRow(this, layout);
    connect(ok, &QPushButton::clicked, this, &ReturnDialog::confirm);

    const QString status = ReadReturnReasons(&reasons_);
    if (!db::IsOk(status))
        platform::ShowMessage(status, kInfo, this);
    FillReasonLists(lists, reasons_);
    // With no reasons both boxes stay without a current entry, index -1, and confirm then refuses
    // before it looks at the quantities.
    if (!reasons_.isEmpty()) {
        reasonNames_->setCurrentIndex(0);
        reasonKeys_->setCurrentIndex(0);
    }
    quantity_->setFocus();
}

void ReturnDialog::setLine(const dining::ReturnRequest &line, const QString &itemName,
                           const dining::Authoriser &authoriser) {
    line_ = line;
    authoriser_ = authoriser;
    name_->setText(itemName);
    quantity_->setText(line.shownQuantity.text());
    quantity2_->setText(line.shownQuantity2.text());
}

void ReturnDialog::confirm() {
    // The checks in their order against the quantities the line was shown with; the return checks
    // them again against the stored line.
    QString refusal;
    // Both texts are parsed before the chain, but a result is dereferenced only after its own test
    // for a number. For a line shown with 3, typing 3 passes and 3.5 is refused as more than was
    // ordered.
    const auto q = Quantity::ParseTyped(quantity_->text());
    const auto q2 = Quantity::ParseTyped(quantity2_->text());
    if (reasonKeys_->currentIndex() < 0)
        refusal = dining::kNoReturnReasons;
    else if (!q)
        refusal = QStringLiteral("数量不是数字！");
    else if (q->isNegative())
        refusal = QStringLiteral("数量不能为负数！");
    else if (*q > line_.shownQuantity)
        refusal = QStringLiteral("退菜数量不能大于原来点菜的数量！");
    else if (!q2)
        refusal = QStringLiteral("辅助数量不是数字！");
    else if (q2->isNegative())
        refusal = QStringLiteral("辅助数量不能为负数！");
    else if (*q2 > line_.shownQuantity2)
        refusal = QStringLiteral("退菜辅助数量不能大于原来点菜的辅助数量！");
    if (!refusal.isEmpty()) {
        platform::ShowMessage(refusal, kInfo, this);
        return;
    }
    // A copy is filled in, so line_ keeps the shown quantities for a further attempt if the dialog
    // stays open.
    dining::ReturnRequest request = line_;
    request.reasonKey = reasonKeys_->currentText();
    request.quantity = *q;
    request.quantity2 = *q2;
    const db::Outcome out = ReturnLine(request, session::CurrentUser());
    FinishAuthorisedWrite(this, out, QStringLiteral("退菜"), request.billKey, request.lineKey, authoriser_);
}

dining::LineDialogEnd RunReturnDialog(const dining::ReturnRequest &line, const QString &itemName,
                                      const dining::Authoriser &authoriser, QWidget *parent) {
    ReturnDialog dialog(parent);
    dialog.setLine(line, itemName, authoriser);
    return dining::EndOf(dialog.exec());
}

} // namespace lumora::frontcounter
