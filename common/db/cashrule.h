#pragma once
// The cash rule: what the payment rows of a bill brought in, net of the change handed back. Change is
// given from cash only, so it comes off the cash: each cash row less its own change, and change that
// stands on a row of another method (checkout keeps the bill's figures, its change among them, on the
// bill's first row, whatever that row's method) off the bill's first cash row. The rows so add up to
// what the bill received.
//
// Every cash column of the reports takes cash through this rule (the bill ticket's payment lines and the
// member's consumption records among them), so that no two show the same bill's cash apart. It lives
// beside the database layer so that the cores take it too; only ReadNetOfChange (and PaymentRowAmounts
// through it) reads, and nothing here writes or knows a widget.
#include "db/decimal.h"
#include "db/recordset.h"

#include <QHash>

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace lumora::db {

inline const QString kCashMethod = QStringLiteral("现金");

// One payment row of a bill as stored: its method (syfkfs), the amount paid with it (syfkjine) and the
// change written on it (syzhl; a missing figure is 0).
struct PaymentRow {
    QString method;
    Money paid;
    Money change;
};

// Whether a method is cash: "现金", blanks at its ends aside.
bool IsCash(const QString &method);

// What each of one bill's payment rows brought in, in the order given (checkout's, by key). A bill
// without a cash row keeps its rows as paid: there was no cash to hand change back from. No cash row
// goes below 0 while the bill's other cash rows hold cash: checkout writes its first line even when
// it holds none, so the change standing on an empty first cash row comes off the next cash rows, in
// order. The bill's cash stays the same whichever rows carry it.
std::vector<Money> NetOfChange(const std::vector<PaymentRow> &rows);

// NetOfChange over the live payment rows ("正常") of table (kovarin_sybb or kovarin_sybb1) of the
// bills whose keys bills selects (a statement, or a list of placeholders, to stand inside
// "syudnbr in (...)"; its values in billValues): each row's amount by its key syrfnbr, into *net.
// Answers "OK" or the status of the failed read.
QString ReadNetOfChange(const QString &table, const QString &bills, const QVariantList &billValues,
                        QHash<QString, Money> *net);

// The amount of each line of a list of payment rows, one line a row (the desk's 消费记录 and printhub's
// 前台消费记录, which both take their amounts here and so cannot read a row apart): what the row brought
// in by NetOfChange over every live row of its bill, in key order, each missing figure as 0. The
// received amount syss is no part of it: it is a figure of the bill, which checkout writes on the
// bill's first row and as 0 on the others, so a row whose syss is missing reads as one whose syss is 0
// and shows what it took in, and the lines add up to what the bills received.
//
// rows: live payment rows with the fields syrfnbr, syudnbr, syfkfs, syfkjine and syzhl (others may
// stand beside them). With bills empty, rows hold every live row of their bills and the rule works on
// them alone; otherwise the live rows of table of the bills that bills selects (as ReadNetOfChange
// takes it, values in billValues) are read, and a row not among them (voided since) is taken with the
// rows of its bill in rows. Answers "OK" or the failed read's status; *amounts gets one amount per
// row, in the rows' order.
QString PaymentRowAmounts(const RecordSet &rows, const QString &table, const QString &bills,
                          const QVariantList &billValues, std::vector<Money> *amounts);

// A report's cash, net of change, bill by bill. Under a payment-method filter a bill is in the report
// only when the filter lets one of its payment rows in; its change comes off its cash only when one of
// its cash rows is in; a bill outside the report adds and takes nothing. Without a filter every row
// is in, so a bill with change and no cash row at all stands at 0, as NetOfChange keeps it. A bill's
// change is that of all its rows the report's other conditions keep, whichever method's row carries
// it. Cash columns of every report (per bill, per cashier, per day, the closing line) add these up.
//
// The statement forms below and CashNetOfChange are the same rule. The statements take a cash row by
// its method's exact name, as the reports' conditions match it.
struct BillCash {
    bool cashIn = false; // one of the bill's cash rows is in the report
    Money cash;          // syfkjine of its cash rows in the report, a NULL as 0
    Money change;        // syzhl of all its rows, a NULL as 0

    // Adds one payment row of the bill; inReport: the method filter lets it in.
    void add(const QString &method, Money paid, Money rowChange, bool inReport = true) {
        change += rowChange;
        if (inReport && method == kCashMethod) {
            cashIn = true;
            cash += paid;
        }
    }
    // The same, on the figures as read (a NULL as 0).
    void add(const QString &method, const QVariant &paid, const QVariant &rowChange, bool inReport = true) {
        add(method, Money::FromValueOrZero(paid), Money::FromValueOrZero(rowChange), inReport);
    }
};

// The bill's cash net of change: its cash less its change when one of its cash rows is in, else 0.
inline Money CashNetOfChange(const BillCash &bill) {
    return bill.cashIn ? bill.cash - bill.change : Money();
}

// The rule in statements over payment rows aliased s. inReport is the method filter as a condition on
// s.syfkfs ("" for none), cashInReport the same condition on c.syfkfs, their values (the same for both)
// in inValues; the values of the returned text are appended to *values, in their order.

// For a statement grouped by bill (s.syudnbr), whose where clause keeps every row of the bills in view
// but the method filter: the bill's cash net of change.
inline QString BillCashNet(const QString &inReport, const QVariantList &inValues, QVariantList *values) {
    const QString cash = inReport.isEmpty()
                             ? QStringLiteral("s.syfkfs = ?")
                             : QStringLiteral("(") + inReport + QStringLiteral(") and s.syfkfs = ?");
    *values += inValues;
    *values << kCashMethod;
    *values += inValues;
    *values << kCashMethod;
    return QStringLiteral("case when max(case when ") + cash +
           QStringLiteral(" then 1 else 0 end) = 1 then coalesce(sum(case when ") + cash +
           QStringLiteral(" then s.syfkjine end), 0) - coalesce(sum(s.syzhl), 0) else 0 end");
}

// For a statement of any grouping (by method, by cashier, the whole day), whose where clause keeps
// every row of the bills in view but the method filter: the sum of the cash net of change of its
// bills. A cash row in the report brings its amount less its own change; another row's change (a
// card row carrying the bill's change) comes off when its bill (in table, rows "正常") has a cash row
// in the report. Only rows with change look their bill up.
inline QString CashNetSum(const QString &table, const QString &inReport, const QString &cashInReport,
                          const QVariantList &inValues, QVariantList *values) {
    const QString cash = inReport.isEmpty()
                             ? QStringLiteral("s.syfkfs = ?")
                             : QStringLiteral("(") + inReport + QStringLiteral(") and s.syfkfs = ?");
    *values += inValues;
    *values << kCashMethod << QStringLiteral("正常") << kCashMethod;
    *values += inValues;
    return QStringLiteral("coalesce(sum(case when ") + cash +
           QStringLiteral(" then coalesce(s.syfkjine, 0) - coalesce(s.syzhl, 0) when s.syzhl <> 0 and exists "
                          "(select 1 from ") +
           table + QStringLiteral(" c where c.syudnbr = s.syudnbr and c.syflag = ? and c.syfkfs = ?") +
           (cashInReport.isEmpty() ? QString()
                                   : QStringLiteral(" and (") + cashInReport + QStringLiteral(")")) +
           QStringLiteral(") then -s.syzhl else 0 end), 0)");
}

// The cash net of change of the payment rows of table (aliased s) that where keeps (its text with the
// keyword, or ""), with no method filter: one row, one column cashnet (0 for no bill).
inline QString CashNetStatement(const QString &table, const QString &where, const QVariantList &whereValues,
                                QVariantList *values) {
    values->clear();
    const QString sum = CashNetSum(table, QString(), QString(), {}, values);
    *values += whereValues;
    return QStringLiteral("select ") + sum + QStringLiteral(" as cashnet from ") + table +
           QStringLiteral(" s") + where;
}

} // namespace lumora::db
