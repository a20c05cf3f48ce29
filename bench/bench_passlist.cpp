// The pass's list over the 365-day demo with a day of 30 open bills whose 300 saved lines wait at the
// pass: one refresh (the query and the filling of the list's model, no painting), on the embedded
// database and, when LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB
// (database canyin_bench_passlist, made anew). Each figure stands beside the same statement run bare
// through Qt SQL: the counter "ratio" is the refresh's time over the bare statement's.
//
//   build/bench/bench_passlist [--benchmark_filter=SQLite|MariaDB]
#include "bench_engines.h"
#include "db/connection.h"
#include "db/status.h"
#include "passdesk/passchoice.h"
#include "passdesk/passlist.h"
#include "passdesk/passmodel.h"
#include "setup.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace lumora;

namespace {

constexpr int kBills = 30;
constexpr int kLinesPerBill = 10;
// With 30 bills of 10 lines this is 300, and both the refresh and the bare statement must return
// exactly that many rows. The bare statement yields one row per matching department of a dish's
// category, so the count holds only while each dish used belongs to one department.
constexpr int kPassLines = kBills * kLinesPerBill;

// The open day: the day after the demo's last one.
QDate OpenDay() {
    return QDate::currentDate();
}
// The window's two ends are inclusive texts: an open day of 2025-12-31 runs from 2025-12-31
// 05:00:00 to 2026-01-01 04:59:59.
QString DayStart() {
    return OpenDay().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 05:00:00");
}
QString DayEnd() {
    return OpenDay().addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 04:59:59");
}

QString Exec(const QString &sql, const QVariantList &values = {}) {
    return db::Write(sql, values).status;
}

// The pass handles every department and every menu category (chosen as its settings dialog chooses
// them); the open day's bills are saved on the demo's tables with lines of the demo's dishes, one dish
// every few seconds from 11:00.
bool Prepare(const bench::Engine &e) {
    if (!bench::PrepareDemo(e, 365, OpenDay().addDays(-1)))
        return false;
    // One status runs through all the writes: after the first failure the remaining steps are
    // skipped, and the failing status is the one printed at the end.
    QString status = db::kOk;
    for (const passdesk::ChoiceKind kind :
         {passdesk::ChoiceKind::Department, passdesk::ChoiceKind::Category}) {
        QVector<passdesk::ChoiceEntry> all;
        if (db::IsOk(status))
            status = passdesk::ReadCandidates(kind, &all);
        if (db::IsOk(status))
            status = passdesk::AddChosen(kind, all);
    }
    QString read;
    const auto tables =
        db::QueryRows(QStringLiteral("select thrfnbr, thtainum from kovarin_th order by thrfnbr"), {}, &read);
    // Only dishes whose category has a kovarin_sfrelation row qualify. The list's statement inner
    // joins that table, so lines of other dishes would drop out and the count would fall short of
    // 300.
    const auto items = db::QueryRows(
        QStringLiteral(
            "select s.sprfnbr, s.spname_cn from kovarin_sp s join kovarin_splb c on c.usrfnbr = "
            "s.spusnbr where c.ustype = '商品类' and exists (select 1 from kovarin_sfrelation r where "
            "r.sfusnbr = s.spusnbr) order by s.sprfnbr"),
        {}, &read);
    // Bill b takes table row b directly, so there must be at least kBills tables. Dishes are
    // picked modulo their count, so one is enough, but zero would divide by zero.
    if (!tables || !items || tables->recordCount() < kBills || items->recordCount() == 0) {
        std::fprintf(stderr, "%s: no tables or dishes for the open day: %s\n", e.name.c_str(),
                     read.toUtf8().constData());
        return false;
    }
    const QString day = OpenDay().toString(QStringLiteral("yyyyMMdd"));
    const QDateTime first(OpenDay(), QTime(11, 0, 0));
    for (int b = 0; db::IsOk(status) && b < kBills; ++b) {
        // The number is the day and four digits from 9001: on 2025-12-31 the bills are
        // 202512319001 to 202512319030.
        const QString bill = day + QStringLiteral("%1").arg(9001 + b, 4, 10, QLatin1Char('0'));
        const QVariantList &table = tables->rows()[b];
        status =
            Exec(QStringLiteral("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udnumber, "
                                "udday, uddesc) values (?, ?, ?, '存单', 4, ?, '')"),
                 {bill, table.value(0), table.value(1), first.addSecs(b * 60)});
        for (int l = 0; db::IsOk(status) && l < kLinesPerBill; ++l) {
            const QVariantList &item = items->rows()[(b * kLinesPerBill + l) % items->recordCount()];
            status = Exec(
                QStringLiteral("insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, demany, "
                               "deprice, dejine, dezhjine, dechuda, deqcflag, dezkl, decdflag, dedytime, "
                               "dehcnum, dezuofa) values (?, ?, ?, ?, 1, 28, 28, 28, '已打印', '叫起', 100, "
                               "'已存', ?, 1, '')"),
                {bill + QStringLiteral("%1").arg(l + 1, 3, 10, QLatin1Char('0')), bill, item.value(0),
                 item.value(1), first.addSecs(b * 60 + l * 5)});
        }
    }
    if (!db::IsOk(status))
        std::fprintf(stderr, "%s: %s\n", e.name.c_str(), status.toUtf8().constData());
    return db::IsOk(status);
}

// The statement of a refresh without filters, bare.
int BareQuery(QSqlDatabase &bare, bool sqlite) {
    QSqlQuery q(bare);
    // The placeholder %1 differs by engine: unlikely() is SQLite's planner hint that a condition
    // is seldom true. It leaves the result unchanged, and MariaDB has no such function.
    q.prepare(
        QStringLiteral(
            "select d.derfnbr, s.spname_cn, d.demany, b.udthtainum, b.uddesc, f.fkname, d.dedytime, "
            "d.dezuofa, d.deqcflag, s.spsctime, d.dewctime from kovarin_detail d join kovarin_dingdan b on "
            "b.udrfnbr = d.deudnbr join kovarin_sp s on s.sprfnbr = d.despnbr join kovarin_sfrelation r on "
            "r.sfusnbr = s.spusnbr join kovarin_fkf f on f.fkrfnbr = r.sffknbr where d.deudnbr in (select "
            "o.udrfnbr from kovarin_dingdan o where %1) and d.dedytime >= ? and d.dedytime <= ? and "
            "b.udflag = ? and b.udtwh in (select t.thrfnbr from kovarin_th t join kovarin_syfrelation y on "
            "y.syfsynbr = t.thsynbr join kovarin_hc h on h.hcid = y.syffknbr where h.hctype = ?) and "
            "s.spusnbr in (select hc.hcid from kovarin_hc hc where hc.hctype = ?) and exists (select 1 from "
            "kovarin_sfrelation r2 join kovarin_hc h2 on h2.hcid = r2.sffknbr where r2.sfusnbr = s.spusnbr "
            "and h2.hctype = ?) and coalesce(trim(d.deutnbr), '') = '' and d.dewctime is null order by "
            "d.dedytime, s.spname_cn, d.derfnbr, f.fkrfnbr")
            .arg(sqlite ? QStringLiteral("unlikely(o.udflag = ?)") : QStringLiteral("o.udflag = ?")));
    // Values bind by position, so this order must follow the question marks. The open flag comes
    // twice, for the inner bill selection and for the joined bill, and so does the department
    // choice.
    for (const QString &v :
         {QStringLiteral("存单"), DayStart(), DayEnd(), QStringLiteral("存单"), passdesk::kChoiceDepartment,
          passdesk::kChoiceCategory, passdesk::kChoiceDepartment})
        q.addBindValue(v);
    q.exec();
    int rows = 0;
    // Rows are stepped through without reading their values. A statement that failed gives no
    // rows, which the caller's count check reports.
    while (q.next())
        ++rows;
    return rows;
}

void Refresh(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    // Connection and model are made before the loop, so neither is timed, and from the second
    // iteration on the model replaces a full list.
    QSqlDatabase bare = bench::BareConnection(e);
    passdesk::PassListModel model;
    passdesk::PassFilter filter;
    filter.start = DayStart();
    filter.end = DayEnd();
    // A fixed noon, later than every saved line, gives each iteration the same input.
    const QDateTime now(OpenDay(), QTime(12, 0, 0));
    double layer = 0, bareTime = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QVector<passdesk::PassLine> lines;
        const QString status = passdesk::QueryPassLines(filter, &lines);
        // The count is taken here because the lines are moved into the model next.
        const int n = static_cast<int>(lines.size());
        model.setLines(std::move(lines), false, now);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (!db::IsOk(status) || n != kPassLines || model.rowCount() != kPassLines) {
            state.SkipWithError((status + QStringLiteral(" rows %1").arg(n)).toStdString().c_str());
            return;
        }
        clock.restart();
        // The bare statement runs in the same iteration, right after the refresh, so both meet the
        // same data and similar conditions.
        const int bareRows = BareQuery(bare, e.settings.type == db::kTypeAccess);
        bareTime += clock.nsecsElapsed() / 1e9;
        if (bareRows != kPassLines) {
            state.SkipWithError("the bare statement read another number of rows");
            return;
        }
        layer += seconds;
        // Only the refresh is reported as the iteration's time; the bare statement and the checks
        // stay out of it.
        state.SetIterationTime(seconds);
    }
    // The ratio is of the sums over all iterations, not a mean of ratios: 0.30 s against 0.20 s
    // gives 1.5.
    state.counters["ratio"] = layer / bareTime;
    // kAvgIterations divides the sum by the iterations: 200 ms over 50 iterations shows as 4.
    state.counters["bare_ms"] = benchmark::Counter(bareTime * 1000, benchmark::Counter::kAvgIterations);
}

} // namespace

int main(int argc, char **argv) {
    // This has to come before QApplication, which picks its platform plugin when constructed.
    bench::OffscreenUnlessAsked();
    QApplication app(argc, argv);
    return bench::RunOnEngines(
        argc, argv, QStringLiteral("canyin_bench_passlist"), [](const bench::Engine &e) {
            // An engine whose preparation fails registers no benchmark.
            if (!Prepare(e))
                return;
            // UseManualTime makes the library take the time set in Refresh. The 300 in the name is
            // plain text and does not follow kPassLines.
            benchmark::RegisterBenchmark(("Pass_refresh_300_lines/" + e.name).c_str(), Refresh, e)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
        });
}
