/*
 * Turns the cash desk's requests into rows of the print queue, along two paths. Pre-bills, order
 * lists and the reservation ticket name one local printer and go straight to QueuePrintJob.
 * Notices and split tickets first read the print switches of a ticket kind, route lines to
 * departments and stations, and then go through QueueRoutedTickets. Nothing is kept between calls:
 * settings, lines and printer keys are read anew. A failed database read ends the request before
 * any row is queued.
 */
#include "dining/counterprints.h"

#include "db/connection.h"
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/kitchenrouter.h"

namespace lumora::dining {

using namespace lumora::db;

namespace {

const QString kPreBill = QStringLiteral("预结单");
const QString kOrderList = QStringLiteral("菜单");
const QString kOrderTicket = QStringLiteral("点菜单");
const QString kCallUp = QStringLiteral("叫起单");
const QString kNotice = QStringLiteral("打印通知");
const QString kReservationTicket = QStringLiteral("预定单");
const QString kMoveNotice = QStringLiteral("转台通知");
const QString kMergeNotice = QStringLiteral("合台通知");

// The area (key, name) of a table; both empty when the table has none or names no area row.
QString ReadTableArea(const QString &tableKey, QString *areaKey, QString *areaName) {
    // Cleared before the query, so that a failed read also leaves both empty instead of the
    // caller's earlier values.
    areaKey->clear();
    areaName->clear();
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select s.syrfnbr, s.syname from kovarin_th t join kovarin_sy s "
                                 "on s.syrfnbr = t.thsynbr where t.thrfnbr = ?"),
                  {tableKey.trimmed()}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() > 0) {
        *areaKey = rows->rows()[0].value(0).toString().trimmed();
        *areaName = rows->rows()[0].value(1).toString().trimmed();
    }
    return kOk;
}

QStringList KeysOf(const QVector<RouteLine> &lines) {
    QStringList keys;
    for (const RouteLine &line : lines)
        keys << line.lineKey;
    return keys;
}

// A whole-table notice or a table-change notice: the settings of settingsKind, the departments
// and stations of lines on tableKey, every row carrying text.
QString QueueNotice(const QString &settingsKind, RoutedTicket ticket, const QVector<RouteLine> &lines,
                    const QString &tableKey) {
    // settingsKind may differ from ticket.kind: a whole-table notice prints as "打印通知" but obeys
    // the switches of "叫起单".
    QString status = ReadPrintSwitches(settingsKind, &ticket.switches);
    if (!IsOk(status))
        return status;
    // Without this test a missing settings row would look like settings that are all off: nothing
    // queued, yet OK answered.
    if (!ticket.switches.found)
        return MissingSettingsMessage(settingsKind);
    Route route;
    // Routing takes several queries, so it is skipped when neither switch could use it; the route
    // then stays empty.
    if (ticket.switches.kitchen || ticket.switches.pass) {
        status = RouteLines(lines, tableKey, &route);
        if (!IsOk(status))
            return status;
    }
    if (ticket.switches.local)
        ticket.localPrinterKey = LocalPrinterKey(kLocalMenuPrinter);
    // A text ticket goes to a destination even when no line key is attached to it, which notices
    // built from item keys rely on.
    ticket.content = RoutedTicket::Content::Text;
    return QueueRoutedTickets(ticket, route);
}

QString WholeTableNotice(const QString &billKey, const QString &tableKey, const QString &text,
                         const session::User &op) {
    // Returned lines count too, so a department whose dishes were all returned is still told.
    // billKey only selects these lines; it is not put on the ticket.
    QVector<RouteLine> lines;
    const QString status = ReadBillLines(billKey, BillLines::All, &lines);
    if (!IsOk(status))
        return status;
    RoutedTicket ticket;
    ticket.kind = kNotice;
    ticket.person = op.name;
    ticket.text = text;
    return QueueNotice(kCallUp, ticket, lines, tableKey);
}

QString TableChangeNotice(const QString &kind, const QString &billKey, const QString &tableKey,
                          const QVector<RouteLine> &lines, const QString &text, const session::User &op) {
    // Here kind is both the ticket's kind and the name of its settings row, and the bill key
    // travels with the ticket. For "转台通知" the local mark becomes "本地转台通知", and localLast puts that
    // row behind the ones for departments and stations.
    RoutedTicket ticket;
    ticket.kind = kind;
    ticket.person = op.name;
    ticket.billKey = billKey.trimmed();
    ticket.text = text;
    ticket.localMark = QStringLiteral("本地") + kind;
    ticket.localLast = true;
    return QueueNotice(kind, ticket, lines, tableKey);
}

// The guard is needed because the kind also selects the settings row: "菜单", for instance, would
// otherwise be sent as a notice under the order list's switches.
bool IsTableChangeKind(const QString &kind) {
    return kind == kMoveNotice || kind == kMergeNotice;
}

QString NotATableChangeKind(const QString &kind) {
    return StatusText(err::InvalidArgument, QStringLiteral("不是转台或合台通知：") + kind);
}

} // namespace

QString LocalPrinterKey(const QString &which) {
    // An unreadable settings file reads as no printer: the row is still written, and printhub
    // logs that it found no printer for it.
    QString value;
    if (!IsOk(ReadIni(kSectionLocalPrinters, which, value)))
        return QString();
    return value.trimmed();
}

QString QueuePreBill(const QString &billKey, const QString &tableKey, const QString &which,
                     const session::User &op) {
    const QString bill = billKey.trimmed();
    if (bill.isEmpty())
        return QStringLiteral("该台位没有开台，不能打印预结单！");
    QString areaKey, areaName;
    const QString status = ReadTableArea(tableKey, &areaKey, &areaName);
    if (!IsOk(status))
        return status;
    // The last two arguments are where routed tickets put a destination's key and name; a pre-bill
    // puts the table's area there, empty when it has none.
    return QueuePrintJob(kPreBill, op.name, bill, QString(), QString(), LocalPrinterKey(which), areaKey,
                         areaName);
}

QString QueueWholeOrderList(const QString &billKey, const session::User &op, bool *queued) {
    // Reset first, so that a failed read or an empty list leaves false behind.
    if (queued)
        *queued = false;
    QVector<RouteLine> lines;
    const QString status = ReadBillLines(billKey, BillLines::NotReturned, &lines);
    if (!IsOk(status))
        return status;
    // A blank bill key arrives here too, since ReadBillLines answers it with OK and no lines. The
    // result is then OK without a row, and only *queued tells the caller so.
    const QString list = LineKeyList(KeysOf(lines));
    if (list.isEmpty())
        return kOk;
    const QString written = QueuePrintJob(kOrderList, op.name, billKey.trimmed(), list, QString(),
                                          LocalPrinterKey(kLocalMenuPrinter), QString(), QString());
    if (queued)
        *queued = IsOk(written);
    return written;
}

QString QueueWholeOrderListIfLocalOn(const QString &billKey, const session::User &op) {
    PrintSwitches switches;
    const QString status = ReadPrintSwitches(kOrderList, &switches);
    if (!IsOk(status))
        return status;
    // A missing settings row is not refused here, unlike for the notices: found is not looked at,
    // and the default of switches.local decides.
    if (!switches.local)
        return kOk;
    return QueueWholeOrderList(billKey, op);
}

QString QueueQuickPreBills(const session::User &op, int *count) {
    if (count)
        *count = 0;
    QString status;
    // The left joins keep a saved bill whose table or area row is missing; its pre-bill is queued
    // with an empty area.
    const auto rows = QueryRows(QStringLiteral("select d.udrfnbr, s.syrfnbr, s.syname from kovarin_dingdan d "
                                               "left join kovarin_th t on t.thrfnbr = d.udtwh "
                                               "left join kovarin_sy s on s.syrfnbr = t.thsynbr "
                                               "where d.udflag = ? order by d.udrfnbr"),
                                {kBillSaved}, &status);
    if (!rows)
        return status;
    // Set before the writing, so it tells the bills read even when queuing them fails afterwards.
    if (count)
        *count = rows->recordCount();
    if (rows->recordCount() == 0)
        return kOk;
    // Read once, before the transaction, so the whole run uses the same printer even if the
    // setting changes meanwhile.
    const QString printer = LocalPrinterKey(kLocalCashierPrinter);
    // The pre-bills share one transaction; the first row that fails ends the loop and its text
    // becomes the result.
    return RunTransaction([&] {
        for (const QVariantList &row : rows->rows()) {
            const QString written =
                QueuePrintJob(kPreBill, op.name, row.value(0).toString().trimmed(), QString(), QString(),
                              printer, row.value(1).toString().trimmed(), row.value(2).toString().trimmed());
            if (!IsOk(written))
                return written;
        }
        return kOk;
    });
}

QString PrintCallUpNotice(const QString &billKey, const QString &tableKey, const QString &tableNumber,
                          const session::User &op) {
    // Table number " 12 " gives the text "12台整单叫起。". The hurry notice has the same kind and the
    // same switches, so only this text tells the two apart on paper.
    return WholeTableNotice(billKey, tableKey, tableNumber.trimmed() + QStringLiteral("台整单叫起。"), op);
}

QString PrintHurryNotice(const QString &billKey, const QString &tableKey, const QString &tableNumber,
                         const session::User &op) {
    return WholeTableNotice(billKey, tableKey, tableNumber.trimmed() + QStringLiteral("台整单催菜。"), op);
}

QString QueueBillNotice(const QString &kind, const QString &billKey, const QString &tableKey,
                        const QString &text, const session::User &op) {
    if (!IsTableChangeKind(kind))
        return NotATableChangeKind(kind);
    // Only lines still standing decide the departments, so one whose dishes were all returned is
    // not bothered. billKey gives the dishes and tableKey the area, and nothing here requires the
    // two to belong together.
    QVector<RouteLine> lines;
    const QString status = ReadBillLines(billKey, BillLines::NotReturned, &lines);
    if (!IsOk(status))
        return status;
    return TableChangeNotice(kind, billKey, tableKey, lines, text, op);
}

QString QueueItemsNotice(const QString &kind, const QString &billKey, const QString &tableKey,
                         const QStringList &itemKeys, const QString &text, const session::User &op) {
    if (!IsTableChangeKind(kind))
        return NotATableChangeKind(kind);
    // ItemLines gives lines without line keys. That is enough, because routing goes by the item
    // and a text notice prints no lines.
    return TableChangeNotice(kind, billKey, tableKey, ItemLines(itemKeys), text, op);
}

QString QueueReservationSplitTickets(const QString &billKey, const QString &tableKey,
                                     const session::User &op) {
    PrintSwitches switches;
    QString status = ReadPrintSwitches(kOrderTicket, &switches);
    if (!IsOk(status))
        return status;
    if (!switches.found)
        return MissingSettingsMessage(kOrderTicket);
    // The local row is switched off below, so with both of these off there is nothing left to
    // queue.
    if (!switches.kitchen && !switches.pass)
        return kOk;
    QVector<RouteLine> lines;
    status = ReadBillLines(billKey, BillLines::NotReturned, &lines);
    if (!IsOk(status))
        return status;
    Route route;
    status = RouteLines(lines, tableKey, &route);
    if (!IsOk(status))
        return status;
    RoutedTicket ticket;
    ticket.kind = kOrderTicket;
    ticket.person = op.name;
    ticket.billKey = billKey.trimmed();
    ticket.switches = switches;
    ticket.switches.local = false; // the split tickets have no local row of their own
    // Needed although the local switch is off: routedToLocalPrinter sends the department and
    // station rows to this printer instead of their own, while each keeps its destination's key
    // and name.
    ticket.localPrinterKey = LocalPrinterKey(kLocalMenuPrinter);
    ticket.routedToLocalPrinter = true;
    return QueueRoutedTickets(ticket, route);
}

QString QueueReservationTicket(const QStringList &fields, const session::User &op) {
    // The fields are packed without names, so their number and order are all that tells them
    // apart.
    if (fields.size() != 5)
        return StatusText(err::InvalidArgument,
                          QStringLiteral("预定单需要台位、会员、人数、预定时间和服务员"));
    // No bill key is given; the packed fields take the argument in which an order list passes its
    // line keys.
    return QueuePrintJob(kReservationTicket, op.name, QString(), PackTicketFields(fields), QString(),
                         LocalPrinterKey(kLocalMenuPrinter), QString(), QString());
}

} // namespace lumora::dining
