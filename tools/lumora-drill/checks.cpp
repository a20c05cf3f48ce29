// What must hold once the stations are done, read from the database and the stations' logs, and the
// figures of the run.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/printqueue.h"
#include "db/recordset.h"
#include "db/status.h"
#include "drill.h"
#include "frontcounter/kitchenrouter.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace lumora::drill {

QVector<QVariantList> Rows(const QString &sql, const QVariantList &values, QString *status) {
    const QString ran = db::RunSql(sql, values);
    if (status)
        *status = ran;
    if (!db::IsOk(ran))
        return {};
    const auto rs = db::GetRecordset();
    return rs ? rs->rows() : QVector<QVariantList>();
}

namespace {

qint64 Cents(const QVariant &value) {
    return db::Money::FromValueOrZero(value).units();
}

QString CentsText(qint64 cents) {
    return db::Money::FromUnits(cents).fixedText(2);
}

// Member key -> stored value minus what its rows say, and the same of the points, in cents.
QString MemberGaps(QHash<QString, qint64> *balance, QHash<QString, qint64> *points) {
    QString status;
    const auto members =
        Rows(QStringLiteral("select hgrfnbr, hgmany, hgjifen from kovarin_hygl"), {}, &status);
    if (!db::IsOk(status))
        return status;
    QHash<QString, qint64> topUps, spent, earned, exchanged;
    for (const auto &r : Rows(QStringLiteral("select czhgnbr, czmany from kovarin_chuzhi where czflag = ?"),
                              {QStringLiteral("正常")}))
        topUps[r.value(0).toString()] += Cents(r.value(1));
    for (const QString &table : {QStringLiteral("kovarin_sybb"), QStringLiteral("kovarin_sybb1")})
        for (const auto &r : Rows(QStringLiteral("select syhuiyuanid, syfkjine from ") + table +
                                      QStringLiteral(" where syflag = ? and syfkfs in (?, ?)"),
                                  {QStringLiteral("正常"), QStringLiteral("会员卡"), QStringLiteral("挂帐")}))
            spent[r.value(0).toString()] += Cents(r.value(1));
    for (const auto &r : Rows(QStringLiteral("select jfhgnbr, jfmany from kovarin_jifen where jfflag = ?"),
                              {QStringLiteral("正常")}))
        earned[r.value(0).toString()] += qint64(r.value(1).toLongLong()) * 100;
    for (const auto &r : Rows(QStringLiteral("select jdhgnbr, jdmany from kovarin_jfdh where jdflag = ?"),
                              {QStringLiteral("正常")}))
        exchanged[r.value(0).toString()] += Cents(r.value(1));
    for (const auto &m : members) {
        const QString key = m.value(0).toString();
        (*balance)[key] = Cents(m.value(1)) - (topUps.value(key) - spent.value(key));
        (*points)[key] = Cents(m.value(2)) - (earned.value(key) - exchanged.value(key));
    }
    return QStringLiteral("OK");
}

} // namespace

GatheredLogs ReadLogs(const QStringList &paths) {
    GatheredLogs logs;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &raw : lines) {
            if (raw.isEmpty())
                continue;
            const QStringList f = QString::fromUtf8(raw).split('\t');
            if (f.value(0) == QLatin1String("op") && f.size() == 7) {
                logs.operations.push_back({f[1], f[2], f[3], f[4].toLongLong(), f[5], f[6].toLongLong()});
            } else if (f.value(0) == QLatin1String("moved") && f.size() == 2) {
                logs.movedBills.insert(f[1]);
            } else if (f.value(0) == QLatin1String("print") && f.size() == 8) {
                logs.printed.push_back({f[1], f[2], f[3], f[4], f[5], f[6], f[7].toLongLong()});
            } else if (f.value(0) == QLatin1String("cut") && f.size() == 5) {
                logs.cut.push_back({f[1], f[2], f[3], f[4].split(',', Qt::SkipEmptyParts)});
            } else if (f.value(0) == QLatin1String("reruns") && f.size() == 2) {
                logs.reruns += f[1].toLongLong();
            } else if (f.value(0) == QLatin1String("saved") && f.size() == 3) {
                logs.saves.push_back({f[1].toLongLong(), f[2].split(',', Qt::SkipEmptyParts)});
            } else {
                ++logs.unreadable;
            }
        }
    }
    return logs;
}

QString TakeBaseline(Baseline *baseline) {
    baseline->drillStart = db::ServerNow();
    if (baseline->drillStart.isEmpty())
        return QStringLiteral("-1: no server time");
    return MemberGaps(&baseline->balanceGap, &baseline->pointsGap);
}

QVector<Check> CheckInvariants(const Baseline &baseline, const GatheredLogs &logs,
                               const QVector<Outage> &outages) {
    QVector<Check> checks;
    const QString since = baseline.drillStart;
    const QString kitchenKind = QStringLiteral("点菜单");

    // Kitchen tickets: every ticket printed (from the dispatcher's log) or still queued.
    {
        Check c{QStringLiteral("每条送厨的已存商品每个去向恰好一张厨房单，没有无单的已打印"), {}};
        QHash<QString, int> perDestination; // line + "|" + route -> tickets
        QSet<QString> carried;
        auto count = [&](const QString &key, const QString &route, const QString &content) {
            for (const QString &line : db::ParseLineKeyList(content)) {
                carried.insert(line);
                if (++perDestination[line + '|' + route] == 2)
                    c.breaches << QStringLiteral("商品 %1 的厨房单在去向 %2 不止一张（如 %3）")
                                      .arg(line, route, key);
            }
        };
        QSet<QString> printedKeys;
        for (const PrintedTicket &t : logs.printed) {
            if (printedKeys.contains(t.key))
                c.breaches << QStringLiteral("打印请求 %1 打印了两次（键重用）").arg(t.key);
            printedKeys.insert(t.key);
            if (t.kind == kitchenKind)
                count(t.key, t.route, t.content);
        }
        // Where each line stands now, to tell a ticket whose lines went to another bill.
        QHash<QString, QString> billOfLine;
        for (const auto &r :
             Rows(QStringLiteral("select d.derfnbr, d.deudnbr from kovarin_detail d join kovarin_dingdan u "
                                 "on u.udrfnbr = d.deudnbr where u.udday >= ? and d.deutnbr is null"),
                  {since}))
            billOfLine.insert(r.value(0).toString(), r.value(1).toString());
        // A failed request of any kitchen kind (order, hurry, return ticket, order list) whose lines
        // now stand on another bill can never print: the kitchen does not get them.
        for (const auto &r :
             Rows(QStringLiteral("select ddrfnbr, ddtype, dddesc, ddzhangdanid, ddreason from "
                                 "kovarin_dayinduilie where ddstate = ?"),
                  {QStringLiteral("失败")}))
            for (const QString &line : db::ParseLineKeyList(r.value(2).toString()))
                if (billOfLine.contains(line) && billOfLine.value(line) != r.value(3).toString())
                    c.breaches << QStringLiteral(
                                      "%1 %2 打不出来（%3）：商品 %4 已从帐单 %5 到了帐单 %6，厨房收不到")
                                      .arg(r.value(1).toString().trimmed(), r.value(0).toString(),
                                           r.value(4).toString(), line, r.value(3).toString(),
                                           billOfLine.value(line));
        for (const auto &r :
             Rows(QStringLiteral("select ddrfnbr, ddxnbr, dddesc from kovarin_dayinduilie where ddtype = ?"),
                  {kitchenKind})) {
            if (printedKeys.contains(r.value(0).toString()))
                c.breaches << QStringLiteral("打印请求 %1 已打印却仍在队列").arg(r.value(0).toString());
            count(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        }
        // Where the router sends each printed line: every department and pass station it names
        // must hold exactly one ticket of it; the station's own printer (no route) at most one.
        frontcounter::PrintSwitches switches;
        const QString read = frontcounter::ReadPrintSwitches(kitchenKind, &switches);
        if (!db::IsOk(read))
            c.breaches << read;
        QHash<QString, QVector<frontcounter::RouteLine>> printedByBill;
        QSet<QString> routeChecked;
        QHash<QString, QString> tableOf;
        for (const auto &r :
             Rows(QStringLiteral("select d.derfnbr, d.dechuda, d.despnbr, u.udrfnbr, u.udtwh from "
                                 "kovarin_detail d join kovarin_dingdan u on u.udrfnbr = d.deudnbr "
                                 "where u.udday >= ? and d.decdflag = ? and d.deutnbr is null"),
                  {since, QStringLiteral("已存")})) {
            const QString line = r.value(0).toString();
            const bool printed = r.value(1).toString().trimmed() == QStringLiteral("已打印");
            if (printed && !carried.contains(line))
                c.breaches << QStringLiteral("商品 %1 标为已打印却没有厨房单").arg(line);
            if (!printed && carried.contains(line))
                c.breaches << QStringLiteral("商品 %1 有厨房单却未标为已打印").arg(line);
            if (printed && !logs.movedBills.contains(r.value(3).toString())) {
                printedByBill[r.value(3).toString()].push_back({line, r.value(2).toString()});
                routeChecked.insert(line);
                tableOf.insert(r.value(3).toString(), r.value(4).toString());
            }
        }
        QSet<QString> expected;
        for (auto it = printedByBill.cbegin(); it != printedByBill.cend(); ++it) {
            frontcounter::Route route;
            const QString routed = frontcounter::RouteLines(it.value(), tableOf.value(it.key()), &route);
            if (!db::IsOk(routed)) {
                c.breaches << routed;
                continue;
            }
            auto expect = [&](const QVector<frontcounter::Destination> &destinations) {
                for (const frontcounter::Destination &d : destinations)
                    for (const QString &line : d.lineKeys) {
                        expected.insert(line + '|' + d.key);
                        if (perDestination.value(line + '|' + d.key) == 0)
                            c.breaches << QStringLiteral("商品 %1 没有去向 %2 的厨房单").arg(line, d.key);
                    }
            };
            if (switches.kitchen)
                expect(route.departments);
            if (switches.pass)
                expect(route.stations);
        }
        for (auto it = perDestination.cbegin(); it != perDestination.cend(); ++it) {
            const QString route = it.key().section('|', 1);
            if (!route.isEmpty() && routeChecked.contains(it.key().section('|', 0, 0)) &&
                !expected.contains(it.key()))
                c.breaches << QStringLiteral("厨房单 %1 送到了路由之外的去向").arg(it.key());
        }
        checks << c;
    }

    // Bills completed once, their payments equal to their amount.
    {
        Check c{QStringLiteral("没有重复结帐，每张结帐单的付款等于应收（到分）"), {}};
        QHash<QString, QSet<QString>> checkoutTimes;
        QHash<QString, qint64> paid;
        for (const auto &r : Rows(
                 QStringLiteral("select syudnbr, sytime, syfkjine, syzhl from kovarin_sybb where syflag = ?"),
                 {QStringLiteral("正常")})) {
            const QString bill = r.value(0).toString();
            checkoutTimes[bill].insert(r.value(1).toString());
            paid[bill] += Cents(r.value(2)) - Cents(r.value(3));
        }
        for (auto it = checkoutTimes.cbegin(); it != checkoutTimes.cend(); ++it)
            if (it.value().size() > 1)
                c.breaches << QStringLiteral("帐单 %1 结帐了 %2 次").arg(it.key()).arg(it.value().size());
        for (const auto &r :
             Rows(QStringLiteral("select jfudnbr, count(*) from kovarin_jifen where jfflag = ? "
                                 "group by jfudnbr having count(*) > 1"),
                  {QStringLiteral("正常")}))
            c.breaches << QStringLiteral("帐单 %1 有 %2 条积分记录")
                              .arg(r.value(0).toString(), r.value(1).toString());
        for (const auto &r :
             Rows(QStringLiteral(
                      "select udrfnbr, udssjine from kovarin_dingdan where udflag = ? and udday >= ?"),
                  {QStringLiteral("完成"), since})) {
            const QString bill = r.value(0).toString();
            if (!paid.contains(bill))
                c.breaches << QStringLiteral("帐单 %1 已完成却没有付款记录").arg(bill);
            else if (paid.value(bill) != Cents(r.value(1)))
                c.breaches << QStringLiteral("帐单 %1 实收 %2，付款减找零 %3")
                                  .arg(bill, CentsText(Cents(r.value(1))), CentsText(paid.value(bill)));
        }
        for (const auto &r :
             Rows(QStringLiteral("select s.syudnbr from kovarin_sybb s join kovarin_dingdan u on "
                                 "u.udrfnbr = s.syudnbr where s.syflag = ? and u.udflag <> ?"),
                  {QStringLiteral("正常"), QStringLiteral("完成")}))
            c.breaches << QStringLiteral("帐单 %1 有付款记录却没有完成").arg(r.value(0).toString());
        checks << c;
    }

    {
        Check c{QStringLiteral("没有空台上有未结帐单，没有正用台没有帐单"), {}};
        for (const auto &r : Rows(QStringLiteral("select t.thtainum, t.thtaiweiflag, (select count(*) from "
                                                 "kovarin_dingdan u where u.udtwh = "
                                                 "t.thrfnbr and u.udflag in (?, ?)) from kovarin_th t"),
                                  {QStringLiteral("进行中"), QStringLiteral("存单")})) {
            const QString state = r.value(1).toString().trimmed();
            const int open = r.value(2).toInt();
            if (state == QStringLiteral("空台") && open > 0)
                c.breaches << QStringLiteral("台 %1 是空台却有 %2 张未结帐单")
                                  .arg(r.value(0).toString().trimmed())
                                  .arg(open);
            if (state == QStringLiteral("正用") && open == 0)
                c.breaches << QStringLiteral("台 %1 正用却没有未结帐单").arg(r.value(0).toString().trimmed());
        }
        checks << c;
    }

    {
        Check c{QStringLiteral("会员余额和积分等于其记录之和，余额不低于限额"), {}};
        QHash<QString, qint64> balance, points;
        const QString status = MemberGaps(&balance, &points);
        if (!db::IsOk(status))
            c.breaches << status;
        for (auto it = balance.cbegin(); it != balance.cend(); ++it) {
            const qint64 moved = it.value() - baseline.balanceGap.value(it.key());
            if (moved != 0)
                c.breaches << QStringLiteral("会员 %1 的余额与记录相差 %2").arg(it.key(), CentsText(moved));
            const qint64 pointsMoved = points.value(it.key()) - baseline.pointsGap.value(it.key());
            if (pointsMoved != 0)
                c.breaches
                    << QStringLiteral("会员 %1 的积分与记录相差 %2").arg(it.key(), CentsText(pointsMoved));
        }
        for (const auto &r : Rows(QStringLiteral("select hgrfnbr, hgmany, hggz from kovarin_hygl")))
            if (Cents(r.value(1)) < -Cents(r.value(2)))
                c.breaches << QStringLiteral("会员 %1 余额 %2 低于限额 -%3")
                                  .arg(r.value(0).toString(), CentsText(Cents(r.value(1))),
                                       CentsText(Cents(r.value(2))));
        checks << c;
    }

    {
        Check c{QStringLiteral("没有重复的键，没有指向不存在帐单的商品，没有重复的排队号"), {}};
        struct Twins {
            const char *table, *twin, *key;
        };
        const Twins twins[] = {{"kovarin_dingdan", "kovarin_dingdan1", "udrfnbr"},
                               {"kovarin_detail", "kovarin_detail1", "derfnbr"},
                               {"kovarin_sybb", "kovarin_sybb1", "syrfnbr"}};
        for (const Twins &t : twins) {
            const QString table = QLatin1String(t.table), twin = QLatin1String(t.twin),
                          key = QLatin1String(t.key);
            for (const auto &r :
                 Rows(QStringLiteral("select a.%3 from %1 a join %2 b on b.%3 = a.%3").arg(table, twin, key)))
                c.breaches << QStringLiteral("键 %1 同时在 %2 和 %3").arg(r.value(0).toString(), table, twin);
        }
        for (const auto &r :
             Rows(QStringLiteral("select d.derfnbr, d.deudnbr from kovarin_detail d where not exists "
                                 "(select 1 from kovarin_dingdan u where u.udrfnbr = d.deudnbr) and not "
                                 "exists (select 1 from kovarin_dingdan1 h where h.udrfnbr = d.deudnbr)")))
            c.breaches << QStringLiteral("商品 %1 指向不存在的帐单 %2")
                              .arg(r.value(0).toString(), r.value(1).toString());
        for (const auto &r :
             Rows(QStringLiteral("select pdxh, count(*) from kovarin_pd group by pdxh having count(*) > 1")))
            c.breaches
                << QStringLiteral("排队号 %1 发了 %2 次").arg(r.value(0).toString(), r.value(1).toString());
        checks << c;
    }

    {
        // Operations stopped inside their transaction: all of their rows or none.
        Check c{QStringLiteral("被中断的保存和结帐留下全部或没有它们的行"), {}};
        for (const CutOperation &cut : logs.cut) {
            if (cut.op == QStringLiteral("save")) {
                QHash<QString, QString> state;
                for (const QString &table :
                     {QStringLiteral("kovarin_detail"), QStringLiteral("kovarin_detail1")})
                    for (const auto &r : Rows(QStringLiteral("select derfnbr, decdflag from ") + table +
                                                  QStringLiteral(" where deudnbr = ?"),
                                              {cut.bill}))
                        state.insert(r.value(0).toString(), r.value(1).toString().trimmed());
                int saved = 0;
                for (const QString &line : cut.lines)
                    saved += state.value(line) == QStringLiteral("已存") ? 1 : 0;
                if (saved != 0 && saved != int(cut.lines.size()))
                    c.breaches << QStringLiteral("%1 在帐单 %2 的保存中被中断：%3 条商品中 %4 条已存")
                                      .arg(cut.station, cut.bill)
                                      .arg(cut.lines.size())
                                      .arg(saved);
            } else if (cut.op == QStringLiteral("checkout")) {
                const auto bill =
                    Rows(QStringLiteral("select udflag from kovarin_dingdan where udrfnbr = ? union all "
                                        "select udflag from kovarin_dingdan1 where udrfnbr = ?"),
                         {cut.bill, cut.bill});
                const auto paid = Rows(QStringLiteral("select count(*) from kovarin_sybb where syudnbr = ? "
                                                      "union all select count(*) from kovarin_sybb1 where "
                                                      "syudnbr = ?"),
                                       {cut.bill, cut.bill});
                qint64 payments = 0;
                for (const auto &r : paid)
                    payments += r.value(0).toLongLong();
                const bool done =
                    !bill.isEmpty() && bill.first().value(0).toString().trimmed() == QStringLiteral("完成");
                if (done != (payments > 0))
                    c.breaches << QStringLiteral("%1 在帐单 %2 的结帐中被中断：帐单%3，付款 %4 条")
                                      .arg(cut.station, cut.bill,
                                           done ? QStringLiteral("已完成") : QStringLiteral("未完成"))
                                      .arg(payments);
            }
        }
        checks << c;
    }

    {
        // A server restart drops every connection: an operation that lost its connection while the
        // server was away (or in the few seconds it took the station to notice) ended as the
        // database ended it, which the checks above judge. Any other failure is a breach.
        Check c{QStringLiteral("没有因数据库故障失败的操作（服务器重启期间断开的连接除外）"), {}};
        auto duringOutage = [&](qint64 at) {
            for (const Outage &o : outages)
                if (at >= o.from && at <= o.until + 15000)
                    return true;
            return false;
        };
        int excused = 0;
        for (const OperationRecord &op : logs.operations) {
            if (op.outcome != QStringLiteral("failed"))
                continue;
            if (db::LostConnection(op.message) && duringOutage(op.endedAt))
                ++excused;
            else
                c.breaches << QStringLiteral("%1 %2 失败：%3").arg(op.station, op.op, op.message);
        }
        if (!outages.isEmpty())
            c.name += QStringLiteral("；重启期间断开连接的操作 %1 个").arg(excused);
        checks << c;
    }

    {
        // The print service tried everything again at the end: nothing may be left that the
        // kitchen or the desks never got.
        Check c{QStringLiteral("打印机恢复后没有留在队列里的单据"), {}};
        for (const auto &r :
             Rows(QStringLiteral("select ddrfnbr, ddtype, ddstate, ddreason from kovarin_dayinduilie "
                                 "order by ddrfnbr")))
            c.breaches << QStringLiteral("%1 %2 仍在队列（%3 %4）")
                              .arg(r.value(1).toString().trimmed(), r.value(0).toString(),
                                   r.value(2).toString(), r.value(3).toString());
        checks << c;
    }
    return checks;
}

void PrintFigures(const GatheredLogs &logs, int seconds, const QVector<Outage> &faultWindows) {
    std::printf("\n== 数字 ==\n");
    QMap<QString, int> perKind, refusals;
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
    // Operations longer than a second, and of those the ones that ran while a fault held the
    // database (a held transaction, a restart).
    QMap<QString, int> overSecond, duringFault;
    const OperationRecord *slowestOutside = nullptr;
    for (const OperationRecord &op : logs.operations) {
        bool inFault = false;
        for (const Outage &w : faultWindows)
            inFault = inFault || (op.endedAt - op.ms <= w.until + 1000 && op.endedAt >= w.from);
        if (!inFault && (!slowestOutside || op.ms > slowestOutside->ms))
            slowestOutside = &op;
        if (op.ms <= 1000)
            continue;
        ++overSecond[op.op];
        if (inFault)
            ++duringFault[op.op];
    }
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
    if (slowestOutside && !faultWindows.isEmpty())
        std::printf("  故障期间之外最慢的操作：%s %s %lld ms (%s)\n", qPrintable(slowestOutside->station),
                    qPrintable(slowestOutside->op), static_cast<long long>(slowestOutside->ms),
                    qPrintable(slowestOutside->outcome));

    // Save-to-print latency of the kitchen tickets: the moment the dispatcher printed a ticket
    // against the moment the save that sent its lines ended (both wall clocks of this machine).
    QHash<QString, qint64> savedAt;
    for (const SaveMoment &save : logs.saves)
        for (const QString &line : save.lines)
            savedAt.insert(line, save.at);
    std::vector<qint64> latencies;
    for (const PrintedTicket &t : logs.printed) {
        if (t.kind != QStringLiteral("点菜单"))
            continue;
        qint64 saved = 0;
        for (const QString &line : db::ParseLineKeyList(t.content))
            saved = std::max(saved, savedAt.value(line));
        if (saved > 0)
            latencies.push_back(std::max<qint64>(0, t.at - saved));
    }
    const qint64 waiting = [] {
        const auto rows = Rows(QStringLiteral("select count(*) from kovarin_dayinduilie"));
        return rows.isEmpty() ? -1 : rows.first().value(0).toLongLong();
    }();
    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty())
        std::printf("  厨房单延迟：没有打印的厨房单\n");
    else
        std::printf("  厨房单延迟（存单到打印）：%zu 张，中位 %.2f s，90%% %.2f s，最大 %.2f s\n",
                    latencies.size(), latencies[latencies.size() / 2] / 1000.0,
                    latencies[latencies.size() * 9 / 10] / 1000.0, latencies.back() / 1000.0);
    for (const auto &r :
         Rows(QStringLiteral("select q.ddtype, q.ddstate, q.ddreason, u.udflag, count(*) from "
                             "kovarin_dayinduilie q left join kovarin_dingdan u on u.udrfnbr = "
                             "q.ddzhangdanid group by q.ddtype, q.ddstate, q.ddreason, u.udflag")))
        std::printf("    仍在队列：%s [%s] %s（帐单%s）× %s\n", qPrintable(r.value(0).toString().trimmed()),
                    qPrintable(r.value(1).toString()), qPrintable(r.value(2).toString().left(80)),
                    qPrintable(r.value(3).toString().trimmed()), qPrintable(r.value(4).toString()));
    std::printf("  打印请求：已打印 %lld，仍在队列 %lld；无法读的日志行 %d\n",
                static_cast<long long>(logs.printed.size()), static_cast<long long>(waiting),
                logs.unreadable);
}

} // namespace lumora::drill
