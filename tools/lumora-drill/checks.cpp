// What must hold once the stations are done, read from the database and the stations' logs, and the
// figures of the run.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/printqueue.h"
#include "db/recordset.h"
#include "db/status.h"
#include "drill.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace lumora::drill {

// A failed statement and a query without rows both come back as an empty list, so a caller that
// must tell them apart passes status. The text in status is what RunSql answered, to be tested
// with db::IsOk.
QVector<QVariantList> Rows(const QString &sql, const QVariantList &values, QString *status) {
    const QString ran = db::RunSql(sql, values);
    if (status)
        *status = ran;
    if (!db::IsOk(ran))
        return {};
    // RunSql hands its rows over through the layer's recordset, so this has to follow it before
    // another statement runs; a null recordset counts as no rows.
    const auto rs = db::GetRecordset();
    return rs ? rs->rows() : QVector<QVariantList>();
}

namespace {

// Amounts are summed and compared as whole numbers, so equality between two totals is exact and
// needs no tolerance as floating point would.
qint64 Cents(const QVariant &value) {
    return db::Money::FromValueOrZero(value).units();
}

QString CentsText(qint64 cents) {
    return db::Money::FromUnits(cents).fixedText(2);
}

// Member key -> stored value minus what its rows say, and the same of the points, in cents.
QString MemberGaps(QHash<QString, qint64> *balance, QHash<QString, qint64> *points) {
    // Works in two stages: one total per member from each kind of record, then one subtraction per
    // member. Only the read of the members themselves is reported through the answer; both maps
    // stay untouched when it fails.
    QString status;
    const auto members =
        Rows(QStringLiteral("select hgrfnbr, hgmany, hgjifen from kovarin_hygl"), {}, &status);
    if (!db::IsOk(status))
        return status;
    // Keyed by the member's key. A member without rows of a kind has no entry, and value() then
    // gives 0, so a new member with a zero balance comes out with a gap of 0.
    QHash<QString, qint64> topUps, spent, earned, exchanged;
    for (const auto &r : Rows(QStringLiteral("select czhgnbr, czmany from kovarin_chuzhi where czflag = ?"),
                              {QStringLiteral("正常")}))
        topUps[r.value(0).toString()] += Cents(r.value(1));
    // Payments may already have moved to the history twin, so both tables are summed; leaving one
    // out would show every moved payment as a gap. Only the payment forms 会员卡 and 挂帐 draw on the
    // member's balance, so the others are left out.
    for (const QString &table : {QStringLiteral("kovarin_sybb"), QStringLiteral("kovarin_sybb1")})
        for (const auto &r : Rows(QStringLiteral("select syhuiyuanid, syfkjine from ") + table +
                                      QStringLiteral(" where syflag = ? and syfkfs in (?, ?)"),
                                  {QStringLiteral("正常"), QStringLiteral("会员卡"), QStringLiteral("挂帐")}))
            spent[r.value(0).toString()] += Cents(r.value(1));
    // Points are read here as whole numbers, and times 100 brings them to the scale Cents gives
    // the stored points: 35 points become 3500, the same as Cents of 35.00.
    for (const auto &r : Rows(QStringLiteral("select jfhgnbr, jfmany from kovarin_jifen where jfflag = ?"),
                              {QStringLiteral("正常")}))
        earned[r.value(0).toString()] += qint64(r.value(1).toLongLong()) * 100;
    for (const auto &r : Rows(QStringLiteral("select jdhgnbr, jdmany from kovarin_jfdh where jdflag = ?"),
                              {QStringLiteral("正常")}))
        exchanged[r.value(0).toString()] += Cents(r.value(1));
    // Goes by the members, so totals under a key that is no member are not looked at. Example:
    // stored balance 80.00, top-ups 100.00, spent 30.00 gives 8000 - (10000 - 3000) = 1000, a
    // stored balance 10.00 too high. A negative gap means the stored value is too low.
    for (const auto &m : members) {
        const QString key = m.value(0).toString();
        (*balance)[key] = Cents(m.value(1)) - (topUps.value(key) - spent.value(key));
        (*points)[key] = Cents(m.value(2)) - (earned.value(key) - exchanged.value(key));
    }
    return QStringLiteral("OK");
}

} // namespace

// Both conditions must hold: the message tells of a lost connection, and the operation ended
// inside an outage or up to 15 seconds after it. With an outage from 100000 to 130000 ms, an end
// at 144000 is excused and one at 146000 is not. Without outages nothing is excused.
bool ExcusedByOutage(const OperationRecord &op, const QVector<Outage> &outages) {
    if (!LostConnectionIn(op.message))
        return false;
    for (const Outage &o : outages)
        if (op.endedAt >= o.from && op.endedAt <= o.until + 15000)
            return true;
    return false;
}

// Each log line is one record: fields parted by tabs, the first naming the kind. The kind and the
// exact number of fields are tested together, which is what makes the plain indexing f[1], f[2]
// and so on valid in each branch.
GatheredLogs ReadLogs(const QStringList &paths) {
    GatheredLogs logs;
    for (const QString &path : paths) {
        QFile file(path);
        // A log that cannot be opened adds nothing, and it is not counted in unreadable, which
        // counts lines only.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &raw : lines) {
            // The newline that ends the last record leaves an empty piece after the split, which
            // must not count as an unreadable line.
            if (raw.isEmpty())
                continue;
            const QStringList f = QString::fromUtf8(raw).split('\t');
            if (f.value(0) == QLatin1String("op") && f.size() == 10) {
                // The fields fill OperationRecord by position, so the order of its members, the
                // order here and the order the station writes must change together. The last three
                // make up the subject; its rows are a comma list, and an empty field gives an
                // empty list instead of one empty key.
                logs.operations.push_back({f[1],
                                           f[2],
                                           f[3],
                                           f[4].toLongLong(),
                                           f[5],
                                           f[6].toLongLong(),
                                           {f[7], f[8].split(',', Qt::SkipEmptyParts), f[9]}});
            } else if (f.value(0) == QLatin1String("print") && f.size() == 10) {
                // The reprint mark is the text "1"; any other text means a first print.
                logs.printed.push_back({f[1], f[2], f[3], f[4], f[5], f[6], f[7].toLongLong(),
                                        f[8] == QLatin1String("1"), f[9]});
            } else if (f.value(0) == QLatin1String("cut") && f.size() == 5) {
                logs.cut.push_back({f[1], f[2], f[3], f[4].split(',', Qt::SkipEmptyParts)});
            } else if (f.value(0) == QLatin1String("report") && f.size() == 5) {
                // Reports are added up under the name in the second field, so several reports
                // under one name give one total. The first report of a name creates its entry at
                // zero.
                PrintTotals &totals = logs.printing[f[1]];
                totals.claimed += f[2].toLongLong();
                totals.printed += f[3].toLongLong();
                totals.failed += f[4].toLongLong();
            } else if (f.value(0) == QLatin1String("reruns") && f.size() == 2) {
                logs.reruns += f[1].toLongLong();
            } else if (f.value(0) == QLatin1String("saved") && f.size() == 5) {
                logs.saves.push_back({f[1].toLongLong(), f[2].split(',', Qt::SkipEmptyParts), f[3], f[4]});
            } else {
                // Takes a line of an unknown kind as well as a known kind with the wrong number of
                // fields, for instance one cut short in the middle. PrintPrinting shows the count.
                ++logs.unreadable;
            }
        }
    }
    return logs;
}

QString TakeBaseline(Baseline *baseline) {
    QString clock;
    // The start is taken from the database's clock and not from this machine's, because it is
    // compared with udday in the queries. It has to be taken before the stations open bills: a
    // bill with an earlier udday is not read as one of the drill's.
    baseline->drillStart = db::ServerNow(&clock);
    return clock;
}

namespace {

// The bills and lines of the drill (opened since its start), with their history twins.
struct Standing {
    // Both texts are trimmed when read, so they can be compared directly with literals and with
    // other trimmed table keys.
    struct Bill {
        QString state, table;
    };
    struct Line {
        // Filled by position in ReadStanding, in the order deudnbr, despnbr, decdflag, dechuda,
        // deutnbr, dewctime. An empty returned means the line is no return, an empty crossedOff
        // that it has no cross-off time.
        QString bill, item, saved, kitchen, returned, crossedOff;
    };
    QHash<QString, Bill> bills;
    QHash<QString, Line> lines;
    // Counted while the lines are read, so that the merge check can ask whether a bill still has
    // lines without going through all of them.
    QHash<QString, int> linesOfBill;
    QSet<QString> queueEntries, topUps;
};

// Stops at the first read that fails and answers its status; what was read until then stays in
// standing, so a caller has to look at the status before it trusts an absence.
QString ReadStanding(const QString &since, Standing *standing) {
    QString status;
    // The empty suffix reads the current tables and "1" their history twins, so a bill counts as
    // standing in whichever of the two it is. Should a key be in both, the history row replaces
    // the current one here, and KeysWhole reports the pair.
    for (const QString &suffix : {QString(), QStringLiteral("1")}) {
        for (const auto &r : Rows(QStringLiteral("select udrfnbr, udflag, udtwh from kovarin_dingdan%1 where "
                                                 "udday >= ?")
                                      .arg(suffix),
                                  {since}, &status))
            standing->bills.insert(r.value(0).toString(),
                                   {r.value(1).toString().trimmed(), r.value(2).toString().trimmed()});
        if (!db::IsOk(status))
            return status;
        for (const auto &r :
             Rows(QStringLiteral("select d.derfnbr, d.deudnbr, d.despnbr, d.decdflag, d.dechuda, "
                                 "d.deutnbr, d.dewctime from kovarin_detail%1 d join "
                                 "kovarin_dingdan%1 u on u.udrfnbr = d.deudnbr where u.udday >= ?")
                      .arg(suffix),
                  {since}, &status)) {
            // The line is tied to the drill through its bill's udday in the join, so a line whose
            // bill is in the other table of the pair, or in neither, is not read.
            standing->lines.insert(r.value(0).toString(),
                                   {r.value(1).toString(), r.value(2).toString().trimmed(),
                                    r.value(3).toString().trimmed(), r.value(4).toString().trimmed(),
                                    r.value(5).toString().trimmed(), r.value(6).toString().trimmed()});
            ++standing->linesOfBill[r.value(1).toString()];
        }
        if (!db::IsOk(status))
            return status;
    }
    // Queue entries are read without a time limit, as the check only asks whether a logged key
    // exists.
    for (const auto &r : Rows(QStringLiteral("select pdrfnbr from kovarin_pd"), {}, &status))
        standing->queueEntries.insert(r.value(0).toString());
    if (!db::IsOk(status))
        return status;
    // Only top-ups in the state 正常 count, so a logged top-up that now has another state is
    // reported as missing.
    for (const auto &r : Rows(QStringLiteral("select czrfnbr from kovarin_chuzhi where czflag = ?"),
                              {QStringLiteral("正常")}, &status))
        standing->topUps.insert(r.value(0).toString());
    return status;
}

// These texts are compared with the kind in the print logs and passed to the routing's switches,
// so they must equal the stored ticket types character for character.
const QString kKitchenTicket = QStringLiteral("点菜单");
const QString kHurryTicket = QStringLiteral("催菜单");

// What the checks judge: the house's routing, the drill's bills and lines as they stand (each with
// the status of its read), the stations' logs, the faults and each request's prints.
struct Evidence {
    // Keeps references to the logs and the faults and pointers into logs.printed, so these must
    // outlive the evidence and the list must not change meanwhile. Failed reads do not stop the
    // constructor; their statuses are kept for the checks to report.
    Evidence(const Baseline &baseline, const GatheredLogs &gathered, const Faults &injected)
        : since(baseline.drillStart), logs(gathered), faults(injected) {
        ruleRead = rule.load();
        // Uses since, which the initializer list has already set.
        standingRead = ReadStanding(since, &standing);
        for (const PrintedTicket &t : logs.printed)
            printsOf[t.key].push_back(&t);
        // Sorted by time so that first() is the original print and what follows are repeats. The
        // sort is stable: prints with the same time keep the order of the logs. No list is empty,
        // as each is created by adding a print.
        for (auto &prints : printsOf)
            std::stable_sort(prints.begin(), prints.end(),
                             [](const PrintedTicket *a, const PrintedTicket *b) { return a->at < b->at; });
    }

    // line + "|" + destination -> the printed requests of kind that carry the line there.
    QHash<QString, QSet<QString>> delivered(const QString &kind) const {
        // Every request is taken once, by its first print, however often it was printed. A set
        // with two keys therefore means two separate requests for one line and destination, never
        // one request printed again; PrintedOnce judges the latter.
        QHash<QString, QSet<QString>> out;
        for (const auto &prints : printsOf) {
            const PrintedTicket &t = *prints.first();
            if (t.kind == kind)
                for (const QString &line : db::ParseLineKeyList(t.content))
                    out[line + '|' + t.route.trimmed()].insert(t.key);
        }
        return out;
    }

    // The lines with their items, as the routing takes them.
    QVector<std::pair<QString, QString>> itemsOf(const QStringList &lines) const {
        // A line that was not read gets an empty item, and the routing is still asked about it.
        QVector<std::pair<QString, QString>> out;
        for (const QString &line : lines)
            out.push_back({line, standing.lines.value(line).item});
        return out;
    }

    // A copy, unlike the two references below, and declared before standing because the read of
    // the standing rows needs it.
    const QString since;
    const GatheredLogs &logs;
    const Faults &faults;
    KitchenRule rule;
    QString ruleRead;
    Standing standing;
    QString standingRead;
    // Each request's prints, in the order they happened.
    QHash<QString, QVector<const PrintedTicket *>> printsOf;
};

// Kitchen tickets, line by line: no line printed twice at one destination, and a saved line marked
// printed exactly when a ticket carries it; one that none carries is one the routing sends nowhere.
void CheckKitchenMarks(const Evidence &e, const QHash<QString, QSet<QString>> &tickets,
                       const KitchenRule::Switches &on, QStringList *breaches) {
    // The lines with at least one printed ticket, at whatever destination. The marks are judged
    // against this, and the single destinations in CheckKitchenRouting.
    QSet<QString> carried;
    for (auto it = tickets.cbegin(); it != tickets.cend(); ++it) {
        // The key is cut at its first "|": section 0 is the line and everything after it the
        // destination. A line key must therefore never contain that character.
        carried.insert(it.key().section('|', 0, 0));
        if (it.value().size() > 1)
            *breaches << QStringLiteral("商品 %1 在去向 %2 打印了 %3 张厨房单（%4）")
                             .arg(it.key().section('|', 0, 0), it.key().section('|', 1))
                             .arg(it.value().size())
                             .arg(QStringList(it.value().values()).join(','));
    }
    for (auto it = e.standing.lines.cbegin(); it != e.standing.lines.cend(); ++it) {
        const Standing::Line &line = it.value();
        // Unsaved lines have nothing to send yet, and returned ones are left out, as their mark no
        // longer has to match an order ticket.
        if (line.saved != QStringLiteral("已存") || !line.returned.isEmpty())
            continue;
        // The two tests that follow catch both directions: marked without a ticket, and a ticket
        // without the mark. A line that is marked and carried passes.
        const bool printed = line.kitchen == QStringLiteral("已打印");
        if (printed && !carried.contains(it.key()))
            *breaches << QStringLiteral("商品 %1 标为已打印却没有打印出来的厨房单").arg(it.key());
        if (!printed && carried.contains(it.key()))
            *breaches << QStringLiteral("商品 %1 有厨房单却未标为已打印").arg(it.key());
        if (!printed) {
            // A saved line that no ticket carries is one the house's routing sends nowhere.
            const auto routed =
                e.rule.destinations(e.itemsOf({it.key()}), e.standing.bills.value(line.bill).table, on);
            // A line the routing gives no destination is rightly unprinted. Here the routing is
            // asked with the table the bill stands on now, because the line itself does not tell
            // where it was saved.
            if (!routed.isEmpty())
                *breaches << QStringLiteral("商品 %1 已存未送厨，路由却要送到 %2")
                                 .arg(it.key(), QStringList(routed.keys()).join(','));
        }
    }
}

// Each save's lines against the destinations the routing gives them on the table the bill stood on
// at that save: a ticket at each of them, and none elsewhere.
void CheckKitchenRouting(const Evidence &e, const QHash<QString, QSet<QString>> &tickets,
                         const KitchenRule::Switches &on, QStringList *breaches) {
    // expected holds each line and destination pair that a logged save should have produced,
    // checked each line those saves name. Both are needed to tell a wrong destination from a line
    // about which no save was logged.
    QSet<QString> expected, checked;
    for (const SaveMoment &save : e.logs.saves) {
        // The save's own table is used, not the bill's present one: a bill moved afterwards would
        // otherwise be judged by the routing of a table its tickets were never meant for.
        const auto routed = e.rule.destinations(e.itemsOf(save.lines), save.table, on);
        for (auto it = routed.cbegin(); it != routed.cend(); ++it)
            for (const QString &line : it.value()) {
                // The same form as the keys of delivered(), so the two can be looked up in each
                // other. If line A goes to K1 and line B to K1 and K2, the pairs are A|K1, B|K1
                // and B|K2. An empty destination, the local printer, gives A| with nothing behind
                // it.
                expected.insert(line + '|' + it.key());
                if (!tickets.contains(line + '|' + it.key()))
                    *breaches << QStringLiteral("商品 %1（帐单 %2）没有打印出送到 %3 的厨房单")
                                     .arg(line, save.bill,
                                          it.key().isEmpty() ? QStringLiteral("本地打印机") : it.key());
            }
        for (const QString &line : save.lines)
            checked.insert(line);
    }
    // The opposite direction: a ticket where none was expected. It waits until every save has been
    // gone through, as a later save may still add the pair. Tickets for lines without a logged
    // save are passed over, since the table they were routed from is not known here.
    for (auto it = tickets.cbegin(); it != tickets.cend(); ++it)
        if (checked.contains(it.key().section('|', 0, 0)) && !expected.contains(it.key()))
            *breaches << QStringLiteral("厨房单 %1 送到了路由之外的去向 %2")
                             .arg(QStringList(it.value().values()).join(','), it.key().section('|', 1));
}

// A failed request of any kitchen kind (order, hurry, return ticket, order list) whose lines now
// stand on another bill can never print: the kitchen does not get them.
void CheckFailedOnAnotherBill(const Evidence &e, QStringList *breaches) {
    // Compares the bill the request was made for with the bill each of its lines stands on now.
    // Lines outside the drill are skipped, and a request with several moved lines gives one breach
    // for each.
    for (const auto &r : Rows(QStringLiteral("select ddrfnbr, ddtype, dddesc, ddzhangdanid, ddreason from "
                                             "kovarin_dayinduilie where ddstate = ?"),
                              {QStringLiteral("失败")}))
        for (const QString &line : db::ParseLineKeyList(r.value(2).toString()))
            if (e.standing.lines.contains(line) && e.standing.lines.value(line).bill != r.value(3).toString())
                *breaches << QStringLiteral(
                                 "%1 %2 打不出来（%3）：商品 %4 已从帐单 %5 到了帐单 %6，厨房收不到")
                                 .arg(r.value(1).toString().trimmed(), r.value(0).toString(),
                                      r.value(4).toString(), line, r.value(3).toString(),
                                      e.standing.lines.value(line).bill);
}

// Kitchen tickets: a ticket reached the kitchen when it printed; one still queued did not.
Check KitchenTickets(const Evidence &e) {
    Check c{QStringLiteral("每条送厨的已存商品按路由每个去向恰好打印出一张厨房单，没有无单的已打印"), {}};
    // A failed read has to be a breach of its own: with no lines or no routing read, the
    // comparisons below would have little to compare and could pass.
    for (const QString &read : {e.ruleRead, e.standingRead})
        if (!db::IsOk(read))
            c.breaches << read;
    // Worked out once and shared, so the marks and the routing are judged on the same set of
    // tickets.
    const QHash<QString, QSet<QString>> tickets = e.delivered(kKitchenTicket);
    const KitchenRule::Switches on = e.rule.switches(kKitchenTicket);
    CheckKitchenMarks(e, tickets, on, &c.breaches);
    CheckKitchenRouting(e, tickets, on, &c.breaches);
    CheckFailedOnAnotherBill(e, &c.breaches);
    return c;
}

// Hurry tickets: every hurry that went through printed at each destination of its line, and
// nothing more than the hurries asked (one whose outcome is unknown may have queued its tickets).
Check HurryTickets(const Evidence &e) {
    Check c{QStringLiteral("每次催菜都按路由打印出催菜单，不多不少"), {}};
    const KitchenRule::Switches on = e.rule.switches(kHurryTicket);
    // Counts for each line and destination: least holds the hurries that ended "ok", most adds
    // those that ended in neither "ok" nor "refused". With two "ok" and one unknown, 2 or 3
    // printed tickets pass, while 1 or 4 are a breach.
    QHash<QString, int> least, most;
    for (const OperationRecord &op : e.logs.operations) {
        // A refused hurry should print nothing, so it raises neither bound; a ticket it printed
        // all the same goes over most and shows up. Without rows there is no line to route.
        if (op.op != QStringLiteral("hurry") || op.outcome == QStringLiteral("refused") ||
            op.subject.rows.isEmpty())
            continue;
        const auto routed = e.rule.destinations(e.itemsOf(op.subject.rows), op.subject.table, on);
        for (auto it = routed.cbegin(); it != routed.cend(); ++it)
            for (const QString &line : it.value()) {
                ++most[line + '|' + it.key()];
                if (op.outcome == QStringLiteral("ok"))
                    ++least[line + '|' + it.key()];
            }
    }
    const QHash<QString, QSet<QString>> tickets = e.delivered(kHurryTicket);
    // Starts from the pairs that must have a ticket and adds those that do have one, which brings
    // in tickets nobody asked for. A pair found only in most needs no look, as no ticket at all is
    // within its bounds.
    QSet<QString> keys(least.keyBegin(), least.keyEnd());
    for (auto it = tickets.cbegin(); it != tickets.cend(); ++it)
        keys.insert(it.key());
    for (const QString &key : keys) {
        // Counts requests, not sheets, so a hurry ticket printed again after a service was killed
        // does not pass for a second hurry.
        const int printed = int(tickets.value(key).size());
        if (printed < least.value(key) || printed > most.value(key))
            c.breaches << QStringLiteral(
                              "商品 %1 催菜 %2 次（另有 %3 次结果不明），去向 %4 打印了 %5 张催菜单")
                              .arg(key.section('|', 0, 0))
                              .arg(least.value(key))
                              .arg(most.value(key) - least.value(key))
                              .arg(key.section('|', 1))
                              .arg(printed);
    }
    return c;
}

// Printed once; once more only when the request was taken over from a print service that was
// killed, and then marked as a reprint.
Check PrintedOnce(const Evidence &e) {
    Check c{QStringLiteral("每张单据只打印一次，打印服务被杀后可带重打标记再打一次"), {}};
    // Counts the tickets printed more than once, excused or not, for the report line at the end.
    int twice = 0;
    for (auto it = e.printsOf.cbegin(); it != e.printsOf.cend(); ++it) {
        const auto &prints = it.value();
        if (prints.size() == 1)
            continue;
        ++twice;
        QStringList seen;
        for (const PrintedTicket *t : prints)
            seen << QStringLiteral("%1%2").arg(t->service,
                                               t->reprint ? QStringLiteral("（重打）") : QString());
        const QString what = QStringLiteral("%1 %2 打印了 %3 次：%4")
                                 .arg(prints.first()->kind, it.key())
                                 .arg(prints.size())
                                 .arg(seen.join(QStringLiteral("、")));
        // Starts at the second print, so the mark on the first is not judged. One unmarked repeat
        // is enough to report the ticket.
        bool unmarked = false;
        for (qsizetype i = 1; i < prints.size(); ++i)
            unmarked = unmarked || !prints[i]->reprint;
        // The order of the tests picks the message, and each ticket gives at most one breach.
        // Marked repeats still need a cause: each killed service can explain one more print, so
        // with one kill two prints pass and three do not, as 3 - 1 = 2 is more than 1.
        if (unmarked)
            c.breaches << what + QStringLiteral("，再打的没有重打标记");
        else if (e.faults.printServiceKills == 0)
            c.breaches << what + QStringLiteral("，却没有打印服务被杀");
        else if (prints.size() - 1 > e.faults.printServiceKills)
            c.breaches << what + QStringLiteral("，多于被杀的打印服务");
    }
    // Goes into the name, so the number is in the report even when the check holds.
    c.name += QStringLiteral("；打印了不止一次的 %1 张").arg(twice);
    return c;
}

// What the database lacks of an operation a station logged as done (empty: it all stands).
// lastMove tells whether op is the last move of its bill that was not refused: when it went
// through, the bill stands on its target (only the bill's own waiter moves it).
QStringList MissingOf(const OperationRecord &op, const Standing &standing, bool lastMove) {
    // Works as a table of what each kind of operation must leave behind. A kind that none of the
    // branches names gives an empty answer, so a new operation needs a branch here before its
    // result is checked at all.
    QStringList missing;
    const Subject &s = op.subject;
    // Kept apart from the bill itself because value() gives an empty bill for an unknown key, and
    // the messages have to tell an absent bill from one in the wrong state.
    const bool billThere = standing.bills.contains(s.bill);
    const Standing::Bill bill = standing.bills.value(s.bill);
    // Both helpers read the row key with value(), so an operation logged with fewer rows than
    // expected gives an empty key and is reported as missing instead of reading past the end of
    // the list.
    auto line = [&](int i) { return standing.lines.value(s.rows.value(i)); };
    auto lineThere = [&](int i) { return standing.lines.contains(s.rows.value(i)); };
    if (op.op == QStringLiteral("open") || op.op == QStringLiteral("hurry") ||
        op.op == QStringLiteral("reserve")) {
        if (!billThere)
            missing << QStringLiteral("帐单不在");
    } else if (op.op == QStringLiteral("add") || op.op == QStringLiteral("moveline")) {
        if (!lineThere(0))
            missing << QStringLiteral("商品不在");
    } else if (op.op == QStringLiteral("save")) {
        // Every line of the save is looked at and reported by itself, as being absent and being
        // unsaved are different findings.
        for (int i = 0; i < s.rows.size(); ++i)
            if (!lineThere(i) || line(i).saved != QStringLiteral("已存"))
                missing << QStringLiteral("商品 %1 %2")
                               .arg(s.rows[i],
                                    lineThere(i) ? QStringLiteral("未存") : QStringLiteral("不在"));
    } else if (op.op == QStringLiteral("checkout")) {
        if (bill.state != QStringLiteral("完成"))
            missing << QStringLiteral("帐单%1").arg(billThere ? QStringLiteral("状态是") + bill.state
                                                              : QStringLiteral("不在"));
    } else if (op.op == QStringLiteral("return")) {
        // The first row is the return's own line, which must carry a value in deutnbr; a line
        // without one is an ordinary line and does not count as the return.
        if (!lineThere(0) || line(0).returned.isEmpty())
            missing << QStringLiteral("退菜记录不在");
    } else if (op.op == QStringLiteral("move")) {
        // Only the last move can be held to its target. After moves to tables 5 and then 8 the
        // bill stands on 8, and the first move is asked only whether the bill still exists.
        if (!billThere)
            missing << QStringLiteral("帐单不在");
        else if (lastMove && bill.table != s.table.trimmed())
            missing << QStringLiteral("帐单在台 %1，不在转到的台 %2").arg(bill.table, s.table);
    } else if (op.op == QStringLiteral("merge")) {
        // The subject's bill is the one that took the lines in, the first row the one merged into
        // it. The latter must be in the state 合台 with no line left: a leftover line means that the
        // merge was done in part.
        const QString picked = s.rows.value(0);
        if (!billThere || standing.bills.value(picked).state != QStringLiteral("合台") ||
            standing.linesOfBill.value(picked) > 0)
            missing << QStringLiteral("被合的帐单 %1 状态 %2、还有 %3 条商品")
                           .arg(picked, standing.bills.value(picked).state)
                           .arg(standing.linesOfBill.value(picked));
    } else if (op.op == QStringLiteral("crossoff")) {
        if (!lineThere(0) || line(0).crossedOff.isEmpty())
            missing << QStringLiteral("商品没有划单时间");
    } else if (op.op == QStringLiteral("queue")) {
        if (!standing.queueEntries.contains(s.rows.value(0)))
            missing << QStringLiteral("排队记录不在");
    } else if (op.op == QStringLiteral("topup")) {
        if (!standing.topUps.contains(s.rows.value(0)))
            missing << QStringLiteral("充值记录不在");
    }
    return missing;
}

// What every station logged as done stands in the database.
Check OperationsStand(const Evidence &e) {
    Check c{QStringLiteral("站点记为完成的操作都在数据库里"), {}};
    // Reported on its own, because after a failed read the operations below would all seem to be
    // missing.
    if (!db::IsOk(e.standingRead))
        c.breaches << e.standingRead;
    // The last move of each bill that was not refused.
    QHash<QString, const OperationRecord *> lastMove;
    // Moves with an unknown outcome take part as well: if one came after a move that went through,
    // the bill may stand on either table, so the earlier move is no longer last and its target is
    // not judged. With equal end times the later record wins.
    for (const OperationRecord &op : e.logs.operations)
        if (op.op == QStringLiteral("move") && op.outcome != QStringLiteral("refused") &&
            (!lastMove.contains(op.subject.bill) || lastMove.value(op.subject.bill)->endedAt <= op.endedAt))
            lastMove.insert(op.subject.bill, &op);
    for (const OperationRecord &op : e.logs.operations) {
        if (op.outcome != QStringLiteral("ok"))
            continue;
        // Compares addresses, so both loops must go over the same list by reference; a copy of the
        // record would never equal the stored pointer. A bill without moves gives a null pointer,
        // which equals no record.
        for (const QString &what : MissingOf(op, e.standing, lastMove.value(op.subject.bill) == &op))
            c.breaches << QStringLiteral("%1 %2（帐单 %3 %4）：%5")
                              .arg(op.station, op.op, op.subject.bill, op.subject.rows.join(','), what);
    }
    return c;
}

Check NoTableWithTwoOpenBills(const Evidence &e) {
    // Begins with the cases collected while the drill ran, since two open bills may have been
    // there for a moment only and be gone by the end. The query below adds those that remain.
    Check c{QStringLiteral("没有一张台同时有两张未结帐单（运行中和结束后）"), e.faults.openBillsSeen};
    for (const auto &r : TablesWithTwoOpenBills())
        c.breaches << QStringLiteral("结束后台 %1 有 %2 张未结帐单")
                          .arg(r.value(0).toString().trimmed(), r.value(1).toString());
    return c;
}

// Bills completed once, their payments equal to their amount.
Check PaidOnce(const Evidence &e) {
    Check c{QStringLiteral("没有重复结帐，每张结帐单的付款等于应收（到分）"), {}};
    // The different payment times of each bill. Rows sharing one time count as one checkout, so a
    // bill paid partly in cash and partly by card at the same time passes, while two times mean it
    // was checked out twice.
    QHash<QString, QSet<QString>> checkoutTimes;
    QHash<QString, qint64> paid;
    for (const auto &r :
         Rows(QStringLiteral("select syudnbr, sytime, syfkjine, syzhl from kovarin_sybb where syflag = ?"),
              {QStringLiteral("正常")})) {
        const QString bill = r.value(0).toString();
        checkoutTimes[bill].insert(r.value(1).toString());
        // The change is taken off what was handed over: 100.00 given with 12.00 back counts as
        // 10000 - 1200 = 8800, which must equal a bill of 88.00.
        paid[bill] += Cents(r.value(2)) - Cents(r.value(3));
    }
    for (auto it = checkoutTimes.cbegin(); it != checkoutTimes.cend(); ++it)
        if (it.value().size() > 1)
            c.breaches << QStringLiteral("帐单 %1 结帐了 %2 次").arg(it.key()).arg(it.value().size());
    // A second sign of a repeated checkout: a bill may have at most one valid points record.
    for (const auto &r : Rows(QStringLiteral("select jfudnbr, count(*) from kovarin_jifen where jfflag = ? "
                                             "group by jfudnbr having count(*) > 1"),
                              {QStringLiteral("正常")}))
        c.breaches
            << QStringLiteral("帐单 %1 有 %2 条积分记录").arg(r.value(0).toString(), r.value(1).toString());
    // Limited to the bills of the drill by udday, unlike the payments above, which are read whole.
    // A bill without any payment row is kept apart from one whose sum is wrong; a bill of zero
    // needs a payment row too.
    for (const auto &r :
         Rows(QStringLiteral("select udrfnbr, udssjine from kovarin_dingdan where udflag = ? and udday >= ?"),
              {QStringLiteral("完成"), e.since})) {
        const QString bill = r.value(0).toString();
        if (!paid.contains(bill))
            c.breaches << QStringLiteral("帐单 %1 已完成却没有付款记录").arg(bill);
        else if (paid.value(bill) != Cents(r.value(1)))
            c.breaches << QStringLiteral("帐单 %1 实收 %2，付款减找零 %3")
                              .arg(bill, CentsText(Cents(r.value(1))), CentsText(paid.value(bill)));
    }
    // The opposite direction: a valid payment on a bill that is not completed. A bill with several
    // such payments is named once for each.
    for (const auto &r : Rows(QStringLiteral("select s.syudnbr from kovarin_sybb s join kovarin_dingdan u on "
                                             "u.udrfnbr = s.syudnbr where s.syflag = ? and u.udflag <> ?"),
                              {QStringLiteral("正常"), QStringLiteral("完成")}))
        c.breaches << QStringLiteral("帐单 %1 有付款记录却没有完成").arg(r.value(0).toString());
    return c;
}

Check TablesAgreeWithBills() {
    Check c{QStringLiteral("没有空台上有未结帐单，没有正用台没有帐单"), {}};
    // The open bills are counted inside the statement, so a table without any still gives a row,
    // with the count 0, which the second test below depends on. Bills in the states 进行中 and 存单
    // count as open.
    for (const auto &r : Rows(QStringLiteral("select t.thtainum, t.thtaiweiflag, (select count(*) from "
                                             "kovarin_dingdan u where u.udtwh = "
                                             "t.thrfnbr and u.udflag in (?, ?)) from kovarin_th t"),
                              {QStringLiteral("进行中"), QStringLiteral("存单")})) {
        const QString state = r.value(1).toString().trimmed();
        const int open = r.value(2).toInt();
        // Only the states 空台 and 正用 are judged; a table in any other state passes whatever its
        // count.
        if (state == QStringLiteral("空台") && open > 0)
            c.breaches << QStringLiteral("台 %1 是空台却有 %2 张未结帐单")
                              .arg(r.value(0).toString().trimmed())
                              .arg(open);
        if (state == QStringLiteral("正用") && open == 0)
            c.breaches << QStringLiteral("台 %1 正用却没有未结帐单").arg(r.value(0).toString().trimmed());
    }
    return c;
}

Check MembersMatchTheirRows() {
    Check c{QStringLiteral("会员余额和积分等于其记录之和，余额不低于限额"), {}};
    QHash<QString, qint64> balance, points;
    const QString status = MemberGaps(&balance, &points);
    if (!db::IsOk(status))
        c.breaches << status;
    // MemberGaps fills both maps with the same members, so one pass over the balances reaches all
    // the points too.
    for (auto it = balance.cbegin(); it != balance.cend(); ++it) {
        if (it.value() != 0)
            c.breaches << QStringLiteral("会员 %1 的余额与记录相差 %2").arg(it.key(), CentsText(it.value()));
        const qint64 pointsGap = points.value(it.key());
        if (pointsGap != 0)
            c.breaches << QStringLiteral("会员 %1 的积分与记录相差 %2").arg(it.key(), CentsText(pointsGap));
    }
    // hggz is how far a balance may go below zero. With a limit of 200.00 a balance of -150.00
    // passes, as -15000 is not less than -20000, and -250.00 is a breach. A balance exactly at the
    // limit passes.
    for (const auto &r : Rows(QStringLiteral("select hgrfnbr, hgmany, hggz from kovarin_hygl")))
        if (Cents(r.value(1)) < -Cents(r.value(2)))
            c.breaches << QStringLiteral("会员 %1 余额 %2 低于限额 -%3")
                              .arg(r.value(0).toString(), CentsText(Cents(r.value(1))),
                                   CentsText(Cents(r.value(2))));
    return c;
}

Check KeysWhole() {
    Check c{QStringLiteral("没有重复的键，没有指向不存在帐单的商品，没有重复的排队号"), {}};
    // Plain literals, because table and column names cannot be bound as values and are put into
    // the statement text instead.
    struct Twins {
        const char *table, *twin, *key;
    };
    const Twins twins[] = {{"kovarin_dingdan", "kovarin_dingdan1", "udrfnbr"},
                           {"kovarin_detail", "kovarin_detail1", "derfnbr"},
                           {"kovarin_sybb", "kovarin_sybb1", "syrfnbr"}};
    // A row belongs in either the current table or its history twin. A key found in both means
    // that a row was copied and its original left behind, or that the key was given out twice.
    for (const Twins &t : twins) {
        const QString table = QLatin1String(t.table), twin = QLatin1String(t.twin),
                      key = QLatin1String(t.key);
        for (const auto &r :
             Rows(QStringLiteral("select a.%3 from %1 a join %2 b on b.%3 = a.%3").arg(table, twin, key)))
            c.breaches << QStringLiteral("键 %1 同时在 %2 和 %3").arg(r.value(0).toString(), table, twin);
    }
    // The bill is looked for in both tables, so a current line whose bill has gone to history is
    // not reported here.
    for (const auto &r :
         Rows(QStringLiteral("select d.derfnbr, d.deudnbr from kovarin_detail d where not exists "
                             "(select 1 from kovarin_dingdan u where u.udrfnbr = d.deudnbr) and not "
                             "exists (select 1 from kovarin_dingdan1 h where h.udrfnbr = d.deudnbr)")))
        c.breaches << QStringLiteral("商品 %1 指向不存在的帐单 %2")
                          .arg(r.value(0).toString(), r.value(1).toString());
    // Taken over all rows of kovarin_pd, without a limit to the drill's time.
    for (const auto &r :
         Rows(QStringLiteral("select pdxh, count(*) from kovarin_pd group by pdxh having count(*) > 1")))
        c.breaches
            << QStringLiteral("排队号 %1 发了 %2 次").arg(r.value(0).toString(), r.value(1).toString());
    return c;
}

// A save stopped inside its transaction: its lines all saved or all unsaved (empty: they are).
QString CutSaveBreach(const CutOperation &cut) {
    // The state of each line on the bill, from both tables, as the bill may have gone to history
    // after the save was cut off.
    QHash<QString, QString> state;
    for (const QString &table : {QStringLiteral("kovarin_detail"), QStringLiteral("kovarin_detail1")})
        for (const auto &r : Rows(QStringLiteral("select derfnbr, decdflag from ") + table +
                                      QStringLiteral(" where deudnbr = ?"),
                                  {cut.bill}))
            state.insert(r.value(0).toString(), r.value(1).toString().trimmed());
    // A line that is not found counts as unsaved, the same as one in another state. For three
    // lines, 0 or 3 saved is whole and 1 or 2 is a breach; a cut without lines gives 0 and passes.
    int saved = 0;
    for (const QString &line : cut.lines)
        saved += state.value(line) == QStringLiteral("已存") ? 1 : 0;
    if (saved == 0 || saved == int(cut.lines.size()))
        return QString();
    return QStringLiteral("%1 在帐单 %2 的保存中被中断：%3 条商品中 %4 条已存")
        .arg(cut.station, cut.bill)
        .arg(cut.lines.size())
        .arg(saved);
}

// A checkout stopped inside its transaction: the bill completed with its payments or open without
// any (empty: it is).
QString CutCheckoutBreach(const CutOperation &cut) {
    // The bill is looked up in both tables, and one found in neither counts as not completed, so
    // it may not have payments.
    const auto bill = Rows(QStringLiteral("select udflag from kovarin_dingdan where udrfnbr = ? union all "
                                          "select udflag from kovarin_dingdan1 where udrfnbr = ?"),
                           {cut.bill, cut.bill});
    // union all keeps both counts even when they are equal. A plain union would merge them, and
    // two payments in each table would add up to 2 instead of 4.
    const auto paid = Rows(QStringLiteral("select count(*) from kovarin_sybb where syudnbr = ? "
                                          "union all select count(*) from kovarin_sybb1 where "
                                          "syudnbr = ?"),
                           {cut.bill, cut.bill});
    qint64 payments = 0;
    for (const auto &r : paid)
        payments += r.value(0).toLongLong();
    const bool done = !bill.isEmpty() && bill.first().value(0).toString().trimmed() == QStringLiteral("完成");
    // Whole means both or neither: completed with at least one payment, or not completed with
    // none. The amounts are left to PaidOnce.
    if (done == (payments > 0))
        return QString();
    return QStringLiteral("%1 在帐单 %2 的结帐中被中断：帐单%3，付款 %4 条")
        .arg(cut.station, cut.bill, done ? QStringLiteral("已完成") : QStringLiteral("未完成"))
        .arg(payments);
}

// Operations stopped inside their transaction: all of their rows or none.
Check CutOperationsWhole(const Evidence &e) {
    Check c{QStringLiteral("被中断的保存和结帐留下全部或没有它们的行"), {}};
    for (const CutOperation &cut : e.logs.cut) {
        // Only saves and checkouts have a test here; any other operation that was cut off gives no
        // breach.
        const QString breach = cut.op == QStringLiteral("save")       ? CutSaveBreach(cut)
                               : cut.op == QStringLiteral("checkout") ? CutCheckoutBreach(cut)
                                                                      : QString();
        if (!breach.isEmpty())
            c.breaches << breach;
    }
    return c;
}

// A server restart drops every connection: an operation that lost its connection while the
// server was away (or in the few seconds it took the station to notice) ended as the
// database ended it, which the other checks judge. Any other failure is a breach.
Check NoDatabaseFailures(const Evidence &e) {
    Check c{QStringLiteral("没有因数据库故障失败的操作（服务器重启期间断开的连接除外）"), {}};
    int excused = 0;
    for (const OperationRecord &op : e.logs.operations) {
        // Only the outcome "failed" is judged. A refusal is an ordinary end of an operation and
        // appears in the figures instead.
        if (op.outcome != QStringLiteral("failed"))
            continue;
        if (ExcusedByOutage(op, e.faults.outages))
            ++excused;
        else
            c.breaches << QStringLiteral("%1 %2 失败：%3").arg(op.station, op.op, op.message);
    }
    // The number of excused operations is shown whenever there was an outage, also when it is 0,
    // so that the report tells how much the exception covered.
    if (!e.faults.outages.isEmpty())
        c.name += QStringLiteral("；重启期间断开连接的操作 %1 个").arg(excused);
    return c;
}

// The print service tried everything again at the end: nothing may be left that the kitchen or
// the desks never got.
Check QueueEmptied(const Evidence &e) {
    Check c{QStringLiteral("打印机恢复后没有留在队列里的单据"), {}};
    // Every row still in the queue becomes a breach, whatever its state; the state and the reason
    // only go into the message.
    for (const auto &r :
         Rows(QStringLiteral("select ddrfnbr, ddtype, ddstate, ddreason, ddzhangdanid, dddesc "
                             "from kovarin_dayinduilie order by ddrfnbr"))) {
        QString breach = QStringLiteral("%1 %2 仍在队列（%3 %4）")
                             .arg(r.value(1).toString().trimmed(), r.value(0).toString(),
                                  r.value(2).toString(), r.value(3).toString());
        // A ticket that found none of its lines although they all stand on its bill now read
        // them on another bill: its bill changed between the claim and the printing.
        const QStringList lines = db::ParseLineKeyList(r.value(5).toString());
        // Starts as false for a request without lines, which would otherwise count as having them
        // all. A single line on another bill, or one that was not read, keeps the note off the
        // message.
        bool allThere = !lines.isEmpty();
        for (const QString &line : lines)
            allThere = allThere && e.standing.lines.value(line).bill == r.value(4).toString();
        if (allThere)
            breach += QStringLiteral("：它的商品现在都在它的帐单 %1 上").arg(r.value(4).toString());
        c.breaches << breach;
    }
    return c;
}

} // namespace

// Answers one row for each table with more than one open bill: the table's key and the count. It
// uses the same two open states as TablesAgreeWithBills, so a change to one belongs in the other.
// A failed read looks like no such table.
QVector<QVariantList> TablesWithTwoOpenBills() {
    return Rows(
        QStringLiteral("select udtwh, count(*) from kovarin_dingdan where udflag in (?, ?) group by udtwh "
                       "having count(*) > 1"),
        {QStringLiteral("进行中"), QStringLiteral("存单")});
}

QVector<Check> CheckInvariants(const Baseline &baseline, const GatheredLogs &logs, const Faults &faults) {
    // The routing and the standing rows are read once here and shared by the checks, but several
    // checks run queries of their own afterwards. The stations must have ended by then, or the two
    // would describe different moments.
    const Evidence e(baseline, logs, faults);
    // One report line each, in this order.
    return {KitchenTickets(e),
            HurryTickets(e),
            PrintedOnce(e),
            OperationsStand(e),
            NoTableWithTwoOpenBills(e),
            PaidOnce(e),
            TablesAgreeWithBills(),
            MembersMatchTheirRows(),
            KeysWhole(),
            CutOperationsWhole(e),
            NoDatabaseFailures(e),
            QueueEmptied(e)};
}

// rows must point to a number: it receives the total of the queue, or -1 when the queue could not
// be read, and then the only line of the answer is the error. An empty queue gives 0 and no lines.
QStringList DescribeQueue(qint64 *rows) {
    QString status;
    // The coalesce calls bring null and empty text into one group; without them one printer's
    // waiting rows could appear twice. The claimer is reduced to 0 or 1, so rows claimed by
    // different services are counted together.
    const auto groups =
        Rows(QStringLiteral(
                 "select coalesce(ddprnbr, ''), coalesce(ddstate, ''), case when coalesce(ddclaimer, '') = "
                 "'' then 0 else 1 end, count(*), min(ddtime) from kovarin_dayinduilie group by "
                 "coalesce(ddprnbr, ''), coalesce(ddstate, ''), case when coalesce(ddclaimer, '') = '' "
                 "then 0 else 1 end order by 1, 2, 3"),
             {}, &status);
    *rows = db::IsOk(status) ? 0 : -1;
    QStringList out;
    if (!db::IsOk(status))
        return {status};
    for (const QVariantList &g : groups) {
        const QString state = g.value(1).toString().trimmed();
        *rows += g.value(3).toLongLong();
        // A blank state is shown as 等待. The time is cut to 19 characters, the length of a date and
        // time down to the second, which drops any fraction.
        out << QStringLiteral("打印机 %1：%2%3 %4 行，最早 %5")
                   .arg(g.value(0).toString().trimmed(), state.isEmpty() ? QStringLiteral("等待") : state,
                        g.value(2).toInt() ? QStringLiteral("（已被认领）") : QString(),
                        g.value(3).toString(), g.value(4).toString().left(19));
    }
    return out;
}

namespace {

// Operations by kind, a second and over a second (and of those, the ones that ran while a fault
// held the database: a held transaction, a restart), the conflicts, the refusals and the slowest.
void PrintOperationFigures(const GatheredLogs &logs, int seconds, const QVector<Outage> &faultWindows) {
    QMap<QString, int> perKind, refusals;
    // Numbers in a refusal's message are replaced by N, so that refusals which differ only in a
    // table or bill number are counted as one kind: "12" and "7" both become "N".
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const OperationRecord *slowest = nullptr;
    for (const OperationRecord &op : logs.operations) {
        ++perKind[op.op];
        if (op.outcome == QStringLiteral("refused"))
            ++refusals[op.op + QStringLiteral(": ") +
                       QString(op.message).replace(digits, QStringLiteral("N"))];
        if (!slowest || op.ms > slowest->ms)
            slowest = &op;
    }
    QMap<QString, int> overSecond, duringFault;
    const OperationRecord *slowestOutside = nullptr;
    for (const OperationRecord &op : logs.operations) {
        bool inFault = false;
        // Takes the operation as the span from endedAt - ms to endedAt and asks whether it touches
        // the window, with one second added at its end. For a window from 10000 to 12000, an
        // operation that ended at 15000 after 2500 ms began at 12500 and counts; after 1500 ms it
        // began at 13500 and does not.
        for (const Outage &w : faultWindows)
            inFault = inFault || (op.endedAt - op.ms <= w.until + 1000 && op.endedAt >= w.from);
        // Kept apart so that a wait caused by an injected fault does not hide the slowest
        // operation of normal running.
        if (!inFault && (!slowestOutside || op.ms > slowestOutside->ms))
            slowestOutside = &op;
        // Exactly 1000 ms is not yet over a second. The slowest outside a fault is therefore
        // picked above this line, or a run without slow operations would show none.
        if (op.ms <= 1000)
            continue;
        ++overSecond[op.op];
        if (inFault)
            ++duringFault[op.op];
    }
    // The rate is 0.0 for a run of no length, which avoids a division by zero. A kind without slow
    // operations has no entry in the other two maps and prints 0.
    for (auto it = perKind.cbegin(); it != perKind.cend(); ++it)
        std::printf("  %-10s %6d ops  %8.1f /s  超过 1 秒 %d（故障期间 %d）\n", qPrintable(it.key()),
                    it.value(), seconds > 0 ? double(it.value()) / seconds : 0.0, overSecond.value(it.key()),
                    duringFault.value(it.key()));
    std::printf("  冲突：死锁或锁等待超时后整个事务重做 %lld 次（被杀的站点未计）\n",
                static_cast<long long>(logs.reruns));
    std::printf("  拒绝（带消息结束的操作）：\n");
    for (auto it = refusals.cbegin(); it != refusals.cend(); ++it)
        std::printf("    %5d  %s\n", it.value(), qPrintable(it.key()));
    if (slowest)
        std::printf("  最慢的操作：%s %s %lld ms (%s)\n", qPrintable(slowest->station),
                    qPrintable(slowest->op), static_cast<long long>(slowest->ms),
                    qPrintable(slowest->outcome));
    // Printed only when there were faults; without them this would repeat the line above.
    if (slowestOutside && !faultWindows.isEmpty())
        std::printf("  故障期间之外最慢的操作：%s %s %lld ms (%s)\n", qPrintable(slowestOutside->station),
                    qPrintable(slowestOutside->op), static_cast<long long>(slowestOutside->ms),
                    qPrintable(slowestOutside->outcome));
}

// Save-to-print latency of the kitchen tickets: the moment the dispatcher printed a ticket against
// the moment the save that sent its lines ended (both wall clocks of this machine); all of them,
// those printed before drainFrom (0: all), and those by printer.
void PrintLatencies(const GatheredLogs &logs, qint64 drainFrom) {
    // When each line was saved. A line named by several saves keeps the time of the last one read.
    QHash<QString, qint64> savedAt;
    for (const SaveMoment &save : logs.saves)
        for (const QString &line : save.lines)
            savedAt.insert(line, save.at);
    std::vector<qint64> latencies, evening;
    QMap<QString, std::vector<qint64>> latenciesOf; // by printer, in the evening
    QSet<QString> seen;
    for (const PrintedTicket &t : logs.printed) {
        // A ticket printed again after a service died counts from its first print.
        if (t.kind != kKitchenTicket || seen.contains(t.key))
            continue;
        seen.insert(t.key);
        // A ticket counts from the latest save among its lines, since it cannot be complete before
        // that. Lines without a logged save give 0, and a ticket with only such lines is left out
        // below, as its latency would be measured from zero.
        qint64 saved = 0;
        for (const QString &line : db::ParseLineKeyList(t.content))
            saved = std::max(saved, savedAt.value(line));
        if (saved <= 0)
            continue;
        // The save's time is taken when it ended for the station, and the print service may have
        // been quicker: a print at 5000 for a save logged at 5020 counts as 0, not as -20.
        const qint64 latency = std::max<qint64>(0, t.at - saved);
        latencies.push_back(latency);
        // Tickets printed from drainFrom on are in the overall figures only; their long wait would
        // otherwise distort the evening's and the printers' figures.
        if (drainFrom == 0 || t.at < drainFrom) {
            evening.push_back(latency);
            latenciesOf[t.printer.trimmed()].push_back(latency);
        }
    }
    // Takes its list by value because it sorts it; the caller's list keeps its order. An empty
    // list has to leave first, as the lines below read elements of it.
    auto spread = [](std::vector<qint64> v) {
        if (v.empty())
            return QStringLiteral("没有");
        std::sort(v.begin(), v.end());
        // The figures are picked by position, without interpolation: of 10 values the median is
        // the one at index 5 and the 90% value the one at index 9, here also the largest. Both
        // indexes stay below the size for any list that is not empty.
        return QStringLiteral("%1 张，中位 %2 s，90% %3 s，最大 %4 s")
            .arg(v.size())
            .arg(v[v.size() / 2] / 1000.0, 0, 'f', 2)
            .arg(v[v.size() * 9 / 10] / 1000.0, 0, 'f', 2)
            .arg(v.back() / 1000.0, 0, 'f', 2);
    };
    std::printf("  厨房单延迟（存单到打印）：%s\n", qPrintable(spread(latencies)));
    std::printf("    其中晚上打印的：%s\n", qPrintable(spread(evening)));
    for (auto it = latenciesOf.cbegin(); it != latenciesOf.cend(); ++it)
        std::printf("    打印机 %s：%s\n", qPrintable(it.key()), qPrintable(spread(it.value())));
}

// What each print service did, what is still in the queue after the last print process, and the
// queue as the evening left it.
void PrintPrinting(const GatheredLogs &logs, const QStringList &queueAtEnd) {
    for (auto it = logs.printing.cbegin(); it != logs.printing.cend(); ++it)
        std::printf("  %s：认领 %lld，打印 %lld，失败 %lld\n", qPrintable(it.key()),
                    static_cast<long long>(it.value().claimed), static_cast<long long>(it.value().printed),
                    static_cast<long long>(it.value().failed));
    // count(*) gives a row even for an empty queue, so no row at all means that the read failed,
    // and this is shown as -1.
    const qint64 waiting = [] {
        const auto rows = Rows(QStringLiteral("select count(*) from kovarin_dayinduilie"));
        return rows.isEmpty() ? -1 : rows.first().value(0).toLongLong();
    }();
    // The left join keeps requests whose bill is not in kovarin_dingdan, for instance one already
    // in history; they are printed with an empty bill state.
    for (const auto &r :
         Rows(QStringLiteral("select q.ddtype, q.ddstate, q.ddreason, u.udflag, count(*) from "
                             "kovarin_dayinduilie q left join kovarin_dingdan u on u.udrfnbr = "
                             "q.ddzhangdanid group by q.ddtype, q.ddstate, q.ddreason, u.udflag")))
        std::printf("    仍在队列：%s [%s] %s（帐单%s）× %s\n", qPrintable(r.value(0).toString().trimmed()),
                    qPrintable(r.value(1).toString()), qPrintable(r.value(2).toString().left(80)),
                    qPrintable(r.value(3).toString().trimmed()), qPrintable(r.value(4).toString()));
    // The temporary text behind qPrintable lives until the end of the whole printf statement, so
    // the pointer may be used here but must not be kept in a variable.
    std::printf(
        "  晚上结束时（最后一轮补打之前）的打印队列：%s\n",
        queueAtEnd.isEmpty() ? "空" : qPrintable(QString::number(queueAtEnd.size()) + QStringLiteral(" 组")));
    for (const QString &line : queueAtEnd)
        std::printf("    %s\n", qPrintable(line));
    const auto reprints = std::count_if(logs.printed.cbegin(), logs.printed.cend(),
                                        [](const PrintedTicket &t) { return t.reprint; });
    std::printf("  打印请求：打印 %lld 次（其中带重打标记 %d 次），补打后仍在队列 %lld；无法读的日志行 %d\n",
                static_cast<long long>(logs.printed.size()), int(reprints), static_cast<long long>(waiting),
                logs.unreadable);
}

} // namespace

// Prints to standard output only and judges nothing; a slow or odd figure does not make a run
// fail. It still reads the queue from the database, so the connection must be open.
void PrintFigures(const GatheredLogs &logs, int seconds, const QVector<Outage> &faultWindows,
                  const QStringList &queueAtEnd, qint64 drainFrom) {
    std::printf("\n== 数字 ==\n");
    PrintOperationFigures(logs, seconds, faultWindows);
    PrintLatencies(logs, drainFrom);
    PrintPrinting(logs, queueAtEnd);
}

} // namespace lumora::drill
