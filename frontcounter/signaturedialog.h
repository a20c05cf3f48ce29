#pragma once
// "挂帐签名": the guest's signature for a payment charged to a member's account. Enter in the box
// ends it: an empty box is refused and keeps the focus, any other text closes it.
#include "dining/checkoutcommit.h"

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;

namespace lumora::frontcounter {

class SignatureDialog : public QDialog {
    Q_OBJECT
public:
    explicit SignatureDialog(QWidget *parent = nullptr);
    // The trimmed text given with Enter; empty until then.
    QString signature() const { return signature_; }

private:
    void confirm();

    QLineEdit *text_;
    QString signature_;
};

// Shows the dialog modally over parent; answers the signature, or nullopt when it was closed any
// other way (the signature given before then stays in force).
std::optional<QString> RunChargeSignature(QWidget *parent);

// The checkout window's questions over parent: a "挂帐" payment opens the signature dialog, and a
// member paying neither by card nor by charge is asked (kNoCardPaymentQuestion, Ok or Cancel)
// whether to go on. Without a parent nothing is asked.
dining::CheckoutQuestions CheckoutQuestionsOver(QWidget *parent);
// dining::CommitCheckout asking its questions over parent (CheckoutQuestionsOver).
QString CommitCheckoutAsking(const dining::CheckoutEntry &entry, dining::CommitResult *result,
                             QWidget *parent);

} // namespace lumora::frontcounter
