#pragma once
// A member's transactions over a period and the tickets that print them. No widgets here; the
// record windows and the bill details window (memberdesk/recordforms.h) show what these calls answer.
//
// Four lists of one member: point exchanges (kovarin_jfdh), payments at checkout (kovarin_sybb and
// its history twin kovarin_sybb1), points earned (kovarin_jifen) and top-ups and repayments
// (kovarin_chuzhi); only valid rows ("正常"). Exchanges and top-ups carry only their day
// ("yyyy-mm-dd"): they count when their day lies within the period's days, so a row dated on the
// start day of a period starting at 05:00 is listed, and one dated the day after the period's end
// is not. Payments and points carry a time and count when it lies within the period, both ends
// included.
//
// The bill details: the bills a member paid with at least one valid payment in the period, from the
// current and the history tables alike (an archived bill with its header from kovarin_dingdan1), and
// the lines of one bill, wherever they stand.
//
// The tickets go to printhub through the print queue, the period written "yy-mm-dd hh:mm:ss#yy-mm-dd
// hh:mm:ss", the printer the local "菜单" printer of config.ini.
#include "db/connection.h"
#include "db/recordset.h"
#include "session/session.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::members {

enum class RecordKind { Exchanges, Payments, Points, TopUps };

// How one record list differs from the others beside its statement (the windows are memberdesk's).
struct RecordDesign {
    RecordKind kind;
    QString ticketKind; // ddtype of its ticket
};
const RecordDesign &DesignOf(RecordKind kind);

struct Period {
    QDateTime start, end; // both included
};

// From 2006-01-01 05:00:00 to the day after today at 04:59:59.
Period DefaultPeriod(const QDate &today = QDate::currentDate());

// "yy-mm-dd hh:mm:ss#yy-mm-dd hh:mm:ss", the period as a ticket request carries it.
QString PeriodTicketText(const Period &period);

// The member's valid rows of the kind within the period, in these columns (the keys for the window to hide):
// exchanges: jddate, jdjtname, jdmany, jdrfnbr (hidden), by day;
// payments: sytime, syfkfs, syfkjine, sydesc, syudnbr (hidden), syrfnbr (hidden), by bill and time;
//   a payment that stands in both the current and the history table counts once;
// points: jfdate, jfmany, jfrfnbr (hidden), by time;
// top-ups: czdate, czmany, czrfnbr (hidden), by day.
QString ReadRecords(RecordKind kind, const QString &memberKey, const Period &period,
                    std::shared_ptr<db::RecordSet> *rows);

// The printer key of the member tickets: [本地打印机] 菜单, empty when missing.
QString TicketPrinterKey();

// Queues the member statement of the kind for the member and the period ("本地打印机", the member
// key in dddesc), op's name in ddperson. Answers "OK" or the status text of the write (nothing
// written then).
QString QueueRecordTicket(RecordKind kind, const QString &memberKey, const Period &period,
                          const session::User &op);

// ---- the bill details ----

// The bill list's column of the bill's key.
inline constexpr int kBillKeyColumn = 0;

// The period last queried here or in the member reports ([设置] 开始时间, 截止时间); the default
// period for a key that is missing or holds no date and time.
Period RememberedPeriod();
void RememberPeriod(const Period &period);

// The bills with a valid payment naming the member within the period, newest key first: udrfnbr,
// udthtainum, udnumber, udssjine, udjztime, udssy. A bill moved to the history tables is listed
// from there; a bill found in both is listed once, from the current table.
QString ReadMemberBills(const QString &memberKey, const Period &period, std::shared_ptr<db::RecordSet> *rows);

// The lines of a bill: despname, deprice, dejiajia, demany, dezhjine, deczyname, derfnbr (hidden),
// in line order, from kovarin_detail and, for lines moved with an archived bill, kovarin_detail1.
QString ReadBillLines(const QString &billKey, std::shared_ptr<db::RecordSet> *rows);

// Queues the consumption detail "消费明细" of the bills (joined by "#" in their order) for the
// period, op's name in ddperson. Answers "OK" or the status text of the write.
QString QueueBillDetails(const QStringList &billKeys, const Period &period, const session::User &op);

} // namespace lumora::members
