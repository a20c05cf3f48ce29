/*
 * Sends kitchen tickets about chosen lines of a bill and reports which lines no kitchen or pass
 * station could take. The hurry, return and cancel entry points all go through SendLineTickets,
 * which reads the lines, hands them to the router and turns the unreached keys into item names.
 * The return and cancel paths wrap that call in a transaction, so the queue rows and the printed
 * marks on the lines stand or fall together. Only lines that some row carried are marked.
 */
#include "dining/kitchentickets.h"

#include "db/connection.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "dining/billrecords.h"

#include <QHash>

namespace lumora::dining {

using namespace lumora::db;

namespace {

// "OK" when every line was carried, else the names of those that were not.
QString Answer(const QString &status, const LineTickets &sent) {
    // A failed status comes first: the unreached names mean something only when the send itself
    // went through.
    if (!IsOk(status))
        return status;
    if (!sent.unreachedNames.isEmpty())
        return NoKitchenMessage(sent.unreachedNames);
    return kOk;
}

} // namespace

QString NoKitchenMessage(const QStringList &itemNames) {
    QStringList quoted;
    for (const QString &name : itemNames)
        quoted << QStringLiteral("“") + name + QStringLiteral("”");
    return QStringLiteral("商品") + quoted.join(QStringLiteral("、")) +
           QStringLiteral("没有可送达的厨房或传菜部，未送厨！");
}

QString ReadLineNames(const QString &billKey, const QStringList &lineKeys, QStringList *names) {
    names->clear();
    QStringList keys;
    for (const QString &key : lineKeys)
        if (!key.trimmed().isEmpty())
            keys << key.trimmed();
    // With no keys the query would end in an empty "in ()", which is not valid SQL.
    if (keys.isEmpty())
        return kOk;
    QVariantList values{billKey.trimmed()};
    for (const QString &key : keys)
        values << key;
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select derfnbr, despname from kovarin_detail where deudnbr = ? and derfnbr in (") +
            db::Placeholders(keys.size()) + QStringLiteral(")"),
        values, &status);
    if (!rows)
        return status;
    // The query has no order of its own, so the names are collected by key and then read out in
    // the order of the keys handed in. A key without a row on this bill gives no name.
    QHash<QString, QString> nameOf;
    for (const QVariantList &row : rows->rows())
        nameOf.insert(row.value(0).toString().trimmed(), row.value(1).toString().trimmed());
    for (const QString &key : keys)
        if (nameOf.contains(key))
            *names << nameOf.value(key);
    return kOk;
}

QString SendLineTickets(const QString &kind, const QString &billKey, const QString &tableKey,
                        const QStringList &lineKeys, KitchenReach reach, const session::User &op,
                        LineTickets *sent) {
    *sent = {};
    QVector<RouteLine> lines;
    QString status = ReadBillLinesByKeys(billKey, lineKeys, &lines);
    if (!IsOk(status))
        return status;
    // None of the keys is on the bill: the answer is OK with *sent empty, and QueueReturnTicket
    // relies on that pair to tell a missing line from an unreached one.
    if (lines.isEmpty())
        return kOk;
    KitchenQueued queued;
    status = QueueKitchenTickets(kind, billKey, tableKey, lines, reach, op, &queued);
    if (!IsOk(status))
        return status;
    sent->rows = queued.rows;
    sent->carried = queued.carried;
    return ReadLineNames(billKey, queued.unreached, &sent->unreachedNames);
}

QString QueueHurryTickets(const QString &billKey, const QString &tableKey, const QStringList &lineKeys,
                          const session::User &op, LineTickets *sent) {
    LineTickets reached;
    const QString status = SendLineTickets(kHurryTicketKind, billKey, tableKey, lineKeys,
                                           KitchenReach::Everywhere, op, &reached);
    if (sent)
        *sent = reached;
    return Answer(status, reached);
}

QString QueueReturnTicket(const QString &billKey, const QString &tableKey, const QString &lineKey,
                          const session::User &op) {
    const QString key = lineKey.trimmed();
    LineTickets sent;
    const QString status = RunTransaction([&] {
        sent = {};
        QString written =
            SendLineTickets(kReturnTicketKind, billKey, tableKey, {key}, KitchenReach::Everywhere, op, &sent);
        if (!IsOk(written))
            return written;
        // Nothing carried and nobody named means that no line was read. The refusal is a status
        // other than OK, so Answer passes it on as it stands.
        if (sent.carried.isEmpty() && sent.unreachedNames.isEmpty())
            return kReturnLineGone;
        // The line exists but no row carries it. The body ends with OK and no mark, and Answer
        // then names the item to the user.
        if (sent.carried.isEmpty())
            return kOk;
        // The mark follows the rows: a return ticket that reached nobody leaves its line unprinted.
        const Outcome mark = Write(QStringLiteral("update kovarin_detail set dechuda = '已打印' "
                                                  "where derfnbr = ? and deudnbr = ?"),
                                   {key, billKey.trimmed()});
        return mark.status;
    });
    return Answer(status, sent);
}

QString QueueCancelTickets(const QString &billKey, const QString &tableKey, const session::User &op,
                           LineTickets *sent) {
    const QString bill = billKey.trimmed();
    LineTickets reached;
    const QString status = RunTransaction([&] {
        reached = {};
        // The bill is held before its lines are read, so a refused bill ends here with no ticket
        // queued and no line marked.
        const Outcome hold = HoldOpenBill(bill);
        if (!hold.ok())
            return hold.status;
        QString read;
        const auto rows = QueryRows(QStringLiteral("select derfnbr from kovarin_detail where deudnbr = ? and "
                                                   "coalesce(trim(deutnbr), '') <> '' and dechuda = ? "
                                                   "order by derfnbr"),
                                    {bill, kLineUnprinted}, &read);
        if (!rows)
            return read;
        QStringList keys;
        for (const QVariantList &row : rows->rows())
            keys << row.value(0).toString().trimmed();
        if (keys.isEmpty())
            return kOk;
        QString written =
            SendLineTickets(kCancelTicketKind, bill, tableKey, keys, KitchenReach::Everywhere, op, &reached);
        if (!IsOk(written))
            return written;
        for (const QString &key : reached.carried) {
            const Outcome mark = Write(
                QStringLiteral("update kovarin_detail set dechuda = ? where derfnbr = ? and deudnbr = ? "
                               "and dechuda = ?"),
                {kLinePrinted, key, bill, kLineUnprinted});
            if (!mark.ok())
                return mark.status;
        }
        return kOk;
    });
    // After a failure the caller gets an empty result, since the rows counted in reached were not
    // kept. Unreached lines do not change the returned status; the caller finds them in *sent.
    if (sent)
        *sent = IsOk(status) ? reached : LineTickets{};
    return status;
}

} // namespace lumora::dining
