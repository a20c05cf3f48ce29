/*
 * Collects a typed signature and feeds it, with an Ok-or-Cancel question, into the checkout commit
 * as callbacks. CommitCheckoutAsking gets the callbacks from CheckoutQuestionsOver and hands them
 * to dining::CommitCheckout; the signature callback runs RunChargeSignature, which reads the text
 * off a stack-allocated dialog once exec has returned.
 */
#include "frontcounter/signaturedialog.h"

#include "platform/controls.h"
#include "platform/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace lumora::frontcounter {

SignatureDialog::SignatureDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmgzqm"));
    setWindowTitle(QStringLiteral("挂帐签名"));
    auto *row = new QHBoxLayout(this);
    row->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("挂帐签名"), this));
    text_ = platform::NamedBox(QStringLiteral("Text1"), this);
    row->addWidget(text_);
    connect(text_, &QLineEdit::returnPressed, this, &SignatureDialog::confirm);
    text_->setFocus();
}

// Trimming comes first, so "   " is refused like an empty box, while " Li " is kept as "Li".
void SignatureDialog::confirm() {
    const QString typed = text_->text().trimmed();
    if (typed.isEmpty()) {
        platform::ShowMessage(QStringLiteral("挂帐签名不可为空！"), QStringLiteral("信息"), this);
        text_->setFocus();
        return;
    }
    // Must be set before accept(), because RunChargeSignature reads it as soon as the modal loop
    // ends.
    signature_ = typed;
    accept();
}

std::optional<QString> RunChargeSignature(QWidget *parent) {
    SignatureDialog dialog(parent);
    if (dialog.exec() == QDialog::Accepted && !dialog.signature().isEmpty())
        return dialog.signature();
    return std::nullopt;
}

dining::CheckoutQuestions CheckoutQuestionsOver(QWidget *parent) {
    dining::CheckoutQuestions questions;
    if (!parent)
        return questions;
    // Both lambdas hold the bare parent pointer, so the widget has to outlive the returned
    // questions.
    questions.chargeSignature = [parent] { return RunChargeSignature(parent); };
    questions.goOnWithoutCard = [parent] {
        return platform::AskQuestion(dining::kNoCardPaymentQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                                     QStringLiteral("信息"), parent) == QMessageBox::Ok;
    };
    return questions;
}

QString CommitCheckoutAsking(const dining::CheckoutEntry &entry, dining::CommitResult *result,
                             QWidget *parent) {
    return dining::CommitCheckout(entry, result, CheckoutQuestionsOver(parent));
}

} // namespace lumora::frontcounter
