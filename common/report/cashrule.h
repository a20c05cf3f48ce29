#pragma once
// The cash rule: what the payment rows of a bill brought in, net of the change handed back. Change is
// given from cash only, so it comes off the cash: each cash row less its own change, and change that
// stands on a row of another method (checkout keeps the bill's figures, its change among them, on the
// bill's first row, whatever that row's method) off the bill's first cash row. The rows so add up to
// what the bill received.
//
// Every cash column of the reports takes cash through this rule (the bill ticket's payment lines and the
// member's consumption record among them), so that no two show the same bill's cash apart. It reads and
// writes nothing and knows no widget.
#include "db/decimal.h"

#include <QString>
#include <vector>

namespace lumora::report {

inline const QString kCashMethod = QStringLiteral("现金");

// One payment row of a bill as stored: its method (syfkfs), the amount paid with it (syfkjine) and the
// change written on it (syzhl; a missing figure is 0).
struct PaymentRow {
    QString method;
    db::Money paid;
    db::Money change;
};

// Whether a method is cash: "现金", blanks at its ends aside.
bool IsCash(const QString &method);

// What each of one bill's payment rows brought in, in the order given (checkout's, by key). A bill
// without a cash row keeps its rows as paid: there was no cash to hand change back from.
std::vector<db::Money> NetOfChange(const std::vector<PaymentRow> &rows);

} // namespace lumora::report
