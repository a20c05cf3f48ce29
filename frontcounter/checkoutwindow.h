#pragma once
// The checkout window 结帐: the bill's lines and totals, the whole-bill rate, the rounding, the
// member and the three payment lines; its two commit buttons hand what the cashier entered to
// CommitCheckoutAsking.

#include <QString>

class QWidget;

namespace lumora::frontcounter {

// Opens the checkout window modally over parent on the bill billKey of the table tableKey (shown
// with tableNumber) and returns when it has closed.
void RunCheckout(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                 QWidget *parent);

} // namespace lumora::frontcounter
