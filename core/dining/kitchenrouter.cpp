/*
 * Works out which departments and stations a set of lines goes to, and queues one print row per
 * destination. Lines come from ReadBillLines, ReadBillLinesByKeys or ItemLines; RouteLines follows
 * them from item to category to department to station; QueueRoutedTickets joins that route with
 * the print switches and the local printer. QueueKitchenTickets runs the routing and queuing in
 * one call and reports which lines were carried. Keys are trimmed as they are read, because they
 * are compared as hash keys.
 */
#include "dining/kitchenrouter.h"

#include "db/connection.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "dining/counterprints.h"

#include <QHash>
#include <QSet>

namespace lumora::dining {

using namespace lumora::db;

namespace {

QVariantList Values(const QStringList &texts) {
    QVariantList values;
    values.reserve(texts.size());
    for (const QString &t : texts)
        values << t;
    return values;
}

// The texts in their first order, each once, without blanks around them, empty ones left out.
QStringList Distinct(const QStringList &texts) {
    QStringList out;
    QSet<QString> seen;
    for (const QString &t : texts) {
        // Trimmed before the test, so " 07" and "07" count as one text.
        const QString v = t.trimmed();
        if (v.isEmpty() || seen.contains(v))
            continue;
        seen.insert(v);
        out << v;
    }
    return out;
}

QString Field(const QVariantList &row, int column) {
    return row.value(column).toString().trimmed();
}

// Reads destinations (key, name, printer key) of a select whose "?" take keys.
QString ReadDestinations(const QString &statement, const QStringList &keys, QVector<Destination> *out) {
    out->clear();
    // An empty key list would make "in ()", which is not valid SQL, so it is answered without a
    // query.
    if (keys.isEmpty())
        return kOk;
    QString status;
    const auto rows = QueryRows(statement.arg(db::Placeholders(keys.size())), Values(keys), &status);
    if (!rows)
        return status;
    QSet<QString> seen;
    for (const QVariantList &row : rows->rows()) {
        Destination d;
        d.key = Field(row, 0);
        // A row without a key, or with one already taken, is skipped; the first row of a key wins.
        if (d.key.isEmpty() || seen.contains(d.key))
            continue;
        seen.insert(d.key);
        d.name = Field(row, 1);
        d.printerKey = Field(row, 2);
        out->append(d);
    }
    return kOk;
}

QString LineSelect(BillLines which) {
    // The statement ends inside its where clause, so callers can append further conditions and the
    // order.
    QString sql = QStringLiteral("select derfnbr, despnbr from kovarin_detail where deudnbr = ?");
    if (which == BillLines::NotReturned)
        sql += QStringLiteral(" and (deutnbr is null or trim(deutnbr) = '')");
    return sql;
}

QString ReadLines(const QString &statement, const QVariantList &values, QVector<RouteLine> *lines) {
    QString status;
    const auto rows = QueryRows(statement, values, &status);
    if (!rows)
        return status;
    // Appends only; the callers clear the list beforehand.
    for (const QVariantList &row : rows->rows())
        lines->append({Field(row, 0), Field(row, 1)});
    return kOk;
}

} // namespace

bool SwitchOn(const QVariant &value) {
    // Only the exact text "是" switches on; null, empty or any other text counts as off.
    return value.toString().trimmed() == QStringLiteral("是");
}

QString ReadPrintSwitches(const QString &kind, PrintSwitches *switches) {
    *switches = {};
    QString status;
    const auto rows = QueryRows(QStringLiteral("select dfcbddy, dfcchuda, dfcccbda from kovarin_dfcrelation "
                                               "where dfcdjname = ? order by dfcrfnbr"),
                                {kind}, &status);
    if (!rows)
        return status;
    // OK with found still unset: the caller decides whether missing settings are an error. When
    // several rows exist for a kind, the one with the lowest dfcrfnbr counts.
    if (rows->recordCount() == 0)
        return kOk;
    const QVariantList &row = rows->rows().first();
    switches->found = true;
    switches->local = SwitchOn(row.value(0));
    switches->kitchen = SwitchOn(row.value(1));
    switches->pass = SwitchOn(row.value(2));
    return kOk;
}

QString MissingSettingsMessage(const QString &kind) {
    return QStringLiteral("请先到masterdata定义") + kind + QStringLiteral("的打印类型！");
}

QString ReadBillLines(const QString &billKey, BillLines which, QVector<RouteLine> *lines) {
    lines->clear();
    const QString bill = billKey.trimmed();
    // A blank bill key is no failure; it simply has no lines.
    if (bill.isEmpty())
        return kOk;
    return ReadLines(LineSelect(which) + QStringLiteral(" order by derfnbr"), {bill}, lines);
}

QString ReadBillLinesByKeys(const QString &billKey, const QStringList &lineKeys, QVector<RouteLine> *lines) {
    lines->clear();
    const QString bill = billKey.trimmed();
    const QStringList keys = Distinct(lineKeys);
    if (bill.isEmpty() || keys.isEmpty())
        return kOk;
    // The bill key comes first because its question mark stands before those of the line keys. A
    // key belonging to another bill is dropped by the bill condition, and the lines come back by
    // derfnbr, not in the order asked for.
    QVariantList values{bill};
    values += Values(keys);
    return ReadLines(LineSelect(BillLines::All) + QStringLiteral(" and derfnbr in (") +
                         db::Placeholders(keys.size()) + QStringLiteral(") order by derfnbr"),
                     values, lines);
}

QVector<RouteLine> ItemLines(const QStringList &itemKeys) {
    QVector<RouteLine> lines;
    // The line key stays empty: such lines can be routed, but they add nothing to a ticket that
    // lists lines.
    for (const QString &item : itemKeys)
        lines.append({QString(), item.trimmed()});
    return lines;
}

QString RouteLines(const QVector<RouteLine> &lines, const QString &tableKey, Route *route) {
    *route = {};
    // A department is chosen when it cooks a category of the lines and also serves the table's
    // area. If D1 and D2 cook the category and D2 and D3 serve the area, only D2 is chosen. Where
    // a link in this chain is missing, the answer is OK with an empty route, so the caller must
    // check for lines that reached nobody.
    QStringList itemKeys;
    for (const RouteLine &line : lines)
        itemKeys << line.itemKey;
    itemKeys = Distinct(itemKeys);
    if (itemKeys.isEmpty())
        return kOk;

    // The category of each item.
    QString status;
    auto rows = QueryRows(QStringLiteral("select sprfnbr, spusnbr from kovarin_sp where sprfnbr in (") +
                              db::Placeholders(itemKeys.size()) + QStringLiteral(")"),
                          Values(itemKeys), &status);
    if (!rows)
        return status;
    QHash<QString, QString> categoryOf;
    for (const QVariantList &row : rows->rows())
        categoryOf.insert(Field(row, 0), Field(row, 1));
    QStringList categories;
    // An item without a row or without a category gives an empty text here, which Distinct then
    // removes.
    for (const QString &item : itemKeys)
        categories << categoryOf.value(item);
    categories = Distinct(categories);
    if (categories.isEmpty())
        return kOk;

    // The departments that cook each category.
    rows = QueryRows(QStringLiteral("select sfusnbr, sffknbr from kovarin_sfrelation where sfusnbr in (") +
                         db::Placeholders(categories.size()) + QStringLiteral(")"),
                     Values(categories), &status);
    if (!rows)
        return status;
    QHash<QString, QSet<QString>> cooks; // category -> departments
    // The union over the categories, used to pick departments; the map above is still needed to
    // say which lines each one gets.
    QSet<QString> cooking;
    for (const QVariantList &row : rows->rows()) {
        const QString department = Field(row, 1);
        if (department.isEmpty())
            continue;
        cooks[Field(row, 0)].insert(department);
        cooking.insert(department);
    }
    if (cooking.isEmpty())
        return kOk;

    // The departments that serve the table's area.
    rows = QueryRows(QStringLiteral("select r.syffknbr from kovarin_th t join kovarin_syfrelation r "
                                    "on r.syfsynbr = t.thsynbr where t.thrfnbr = ?"),
                     {tableKey.trimmed()}, &status);
    if (!rows)
        return status;
    QStringList chosen;
    for (const QVariantList &row : rows->rows()) {
        const QString department = Field(row, 0);
        if (cooking.contains(department))
            chosen << department;
    }
    chosen = Distinct(chosen);
    if (chosen.isEmpty())
        return kOk;

    // The lines whose category one of the departments cooks.
    auto linesOf = [&](const QSet<QString> &departments) {
        QStringList keys;
        // Goes through the original lines, not the distinct items, so two lines with the same dish
        // both get onto the ticket.
        for (const RouteLine &line : lines) {
            const QString category = categoryOf.value(line.itemKey.trimmed());
            if (category.isEmpty())
                continue;
            if (cooks.value(category).intersects(departments))
                keys << line.lineKey;
        }
        return Distinct(keys);
    };

    status = ReadDestinations(
        QStringLiteral("select fkrfnbr, fkname, fkprnbr from kovarin_fkf where fkrfnbr in (%1) "
                       "order by fkrfnbr"),
        chosen, &route->departments);
    if (!IsOk(status))
        return status;
    for (Destination &d : route->departments)
        d.lineKeys = linesOf({d.key});
    // Taken from the rows actually found, so a chosen key without a department row brings in no
    // station either.
    QStringList departmentKeys;
    for (const Destination &d : route->departments)
        departmentKeys << d.key;

    status = ReadDestinations(
        QStringLiteral("select ccbrfnbr, ccbname, ccbprnbr from kovarin_ccb where ccbrfnbr in "
                       "(select ckccbnbr from kovarin_ckrelation where ckfknbr in (%1)) "
                       "order by ccbrfnbr"),
        departmentKeys, &route->stations);
    if (!IsOk(status))
        return status;
    if (route->stations.isEmpty())
        return kOk;

    // Every department linked to each station, serving the area or not.
    QStringList stationKeys;
    for (const Destination &s : route->stations)
        stationKeys << s.key;
    rows = QueryRows(QStringLiteral("select ckccbnbr, ckfknbr from kovarin_ckrelation where ckccbnbr in (") +
                         db::Placeholders(stationKeys.size()) + QStringLiteral(")"),
                     Values(stationKeys), &status);
    if (!rows) {
        // The stations have no line keys yet at this point, so they are dropped rather than left
        // half filled. The departments stay in the route, which is why a caller must stop on a
        // status other than OK.
        route->stations.clear();
        return status;
    }
    QHash<QString, QSet<QString>> linked; // station -> departments
    for (const QVariantList &row : rows->rows())
        linked[Field(row, 0)].insert(Field(row, 1));
    // A station lists the lines of its linked departments, not just the chosen ones. If it is
    // linked to D2, which serves the area, and D1, which does not, its ticket also shows the
    // dishes D1 cooks, although D1 gets no ticket itself.
    for (Destination &s : route->stations)
        s.lineKeys = linesOf(linked.value(s.key));
    return kOk;
}

QString QueueRoutedTickets(const RoutedTicket &ticket, const Route &route, int *rows) {
    if (rows)
        *rows = 0;
    struct Row {
        QString desc, printerKey, destinationKey, destinationName;
    };
    const bool text = ticket.content == RoutedTicket::Content::Text;
    QVector<Row> local, routed;
    if (ticket.switches.local) {
        // A local ticket that lists lines is left out when it has none; a text ticket is written
        // regardless. The mark fills both the destination key and the destination name.
        const QString desc = text ? ticket.text : LineKeyList(Distinct(ticket.localLines));
        if (text || !desc.isEmpty())
            local.append({desc, ticket.localPrinterKey, ticket.localMark, ticket.localMark});
    }
    auto add = [&](const QVector<Destination> &destinations) {
        for (const Destination &d : destinations) {
            const QString desc = text ? ticket.text : LineKeyList(d.lineKeys);
            // A destination without lines would get an empty ticket, so it is skipped unless the
            // ticket carries text.
            if (!text && d.lineKeys.isEmpty())
                continue;
            routed.append(
                {desc, ticket.routedToLocalPrinter ? ticket.localPrinterKey : d.printerKey, d.key, d.name});
        }
    };
    if (ticket.switches.kitchen)
        add(route.departments);
    if (ticket.switches.pass)
        add(route.stations);
    // Decides the order in which the rows are queued; departments stand before stations within the
    // routed part.
    const QVector<Row> all = ticket.localLast ? routed + local : local + routed;
    if (all.isEmpty())
        return kOk;

    // The rows were all collected beforehand, so the transaction holds only writes, and the first
    // one that fails ends it with its text.
    const QString status = RunTransaction([&] {
        for (const Row &row : all) {
            const QString written =
                QueuePrintJob(ticket.kind, ticket.person, ticket.billKey, row.desc, QString(), row.printerKey,
                              row.destinationKey, row.destinationName);
            if (!IsOk(written))
                return written;
        }
        return kOk;
    });
    // The count is given only after success; in other cases *rows keeps the 0 set at the start.
    if (IsOk(status) && rows)
        *rows = static_cast<int>(all.size());
    return status;
}

QString QueueKitchenTickets(const QString &kind, const QString &billKey, const QString &tableKey,
                            const QVector<RouteLine> &lines, KitchenReach reach, const session::User &op,
                            KitchenQueued *queued) {
    *queued = {};
    PrintSwitches switches;
    QString status = ReadPrintSwitches(kind, &switches);
    if (!IsOk(status))
        return status;
    if (!switches.found)
        return MissingSettingsMessage(kind);
    // The reach can only narrow the settings: it turns a switch off and never turns on one that
    // they leave off. The local switch is not touched.
    if (reach == KitchenReach::StationsOnly)
        switches.kitchen = false;
    if (reach == KitchenReach::DepartmentsOnly)
        switches.pass = false;
    Route route;
    if (switches.kitchen || switches.pass) {
        status = RouteLines(lines, tableKey, &route);
        if (!IsOk(status))
            return status;
    }
    RoutedTicket ticket;
    ticket.kind = kind;
    ticket.person = op.name;
    ticket.billKey = billKey.trimmed();
    ticket.switches = switches;
    if (switches.local)
        ticket.localPrinterKey = LocalPrinterKey(kLocalMenuPrinter);
    // The local ticket lists every line handed in, whether or not the routing finds a destination
    // for it.
    for (const RouteLine &line : lines)
        ticket.localLines << line.lineKey;
    int rows = 0;
    status = QueueRoutedTickets(ticket, route, &rows);
    if (!IsOk(status))
        return status;

    QSet<QString> reached;
    auto collect = [&](const QVector<Destination> &destinations) {
        for (const Destination &d : destinations)
            for (const QString &key : d.lineKeys)
                reached.insert(key.trimmed());
    };
    // RouteLines fills departments and stations whatever the switches say, so only those whose
    // tickets were really queued may count as reached.
    if (switches.kitchen)
        collect(route.departments);
    if (switches.pass)
        collect(route.stations);
    // Filled only now that the rows are written; on an earlier return *queued stays as it was
    // reset.
    queued->rows = rows;
    for (const QString &key : Distinct(ticket.localLines)) {
        if (switches.local || reached.contains(key))
            queued->carried << key;
        else
            queued->unreached << key;
    }
    return kOk;
}

} // namespace lumora::dining
