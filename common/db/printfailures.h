#pragma once
// The failed tickets of the print queue kovarin_dayinduilie as the desks show them: printhub keeps a
// ticket whose last try failed in the queue, marked "失败" while it is tried again and "无法打印"
// once it can never print as it stands (it waits for the operator at the service). The desks read
// how many there are and on which printers with every refresh of their map, and the list when the
// cashier asks for it.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace lumora::db {

// The states of a failed ticket (ddstate); a waiting ticket has the empty text.
inline const QString kPrintStateFailed = QStringLiteral("失败");
inline const QString kPrintStateNeverPrints = QStringLiteral("无法打印");

// How long a printer may take to answer for one ticket, and the reason a ticket is kept with when it
// did not answer in that time: a CUPS call gives up after it, and a ticket whose print has run longer
// is shown failed at the desks and at the service while it is still being tried. Well under
// printhub's takeover of a claim (60 s).
inline constexpr int kPrinterAnswerSeconds = 30;
inline const QString kPrinterNotAnswering = QStringLiteral("打印机没有响应！");

// What a failed ticket's printer is called when the ticket names no printer at all.
inline const QString kNoPrinterName = QStringLiteral("--无打印机--");

// One failed ticket.
struct FailedTicket {
    QString key;        // ddrfnbr
    QString kind;       // ddtype without the blanks around it
    QString printerKey; // ddprnbr as stored
    QString printer;    // the profile's name (prname); its key when no profile has it, or none is named
    QString reason;     // FailedTicketReason: what the last try answered, or kPrinterNotAnswering
    QString time;       // ddtime: when the station queued it
    QString state;      // "失败" or "无法打印"
};

// How many tickets failed and the names of their printers, each name once, in the order of the
// printers' keys.
struct PrintFailureSummary {
    int count = 0;
    QStringList printers;
};

// The condition (on kovarin_dayinduilie's own columns) that picks the failed tickets, with its values:
// those whose last try failed, and every waiting ticket of a printer that does not answer. A printer
// does not answer once one of its tickets failed with kPrinterNotAnswering (printhub marks a ticket so
// while its print hangs) or is claimed longer than kPrinterAnswerSeconds by the server's clock without
// printing (its service stands still; a live service stamps its claims anew every few seconds while it
// prints): its tickets that no service has reached yet will not print either. A ticket merely queued
// behind a printer that answers is not failed. The one rule of every count of failed tickets, the
// desks' and the print service's. Answers the status of reading the server's clock.
QString FailedTicketCondition(QString *condition, QVariantList *values);

// What a ticket that FailedTicketCondition picks failed of, given its ddstate and ddreason: its last
// try's reason, or kPrinterNotAnswering for a ticket still waiting (a reason left from an earlier try
// is not why it counts now).
QString FailedTicketReason(const QString &state, const QString &reason);

// The summary in one grouped statement after a read of the server's clock, cheap enough for every
// refresh of a desk's map. On failure
// *summary is left as it was.
QString ReadPrintFailureSummary(PrintFailureSummary *summary);

// Every failed ticket in queue order (by key). On failure *tickets is left as it was.
QString ReadFailedTickets(QVector<FailedTicket> *tickets);

// The status-bar text: "打印失败 N 张（name、name）", the empty text when none failed.
QString PrintFailureText(const PrintFailureSummary &summary);

} // namespace lumora::db
