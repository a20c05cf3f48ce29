// The cash desk's real-time observation on a floor of 200 tables over a 30-day demo: the day being
// observed has, on every table, two bills already paid and one still open, each of 12 lines (600
// bills, 7,200 lines), all tables in one area group. One figure is one run of the observation's
// statements and its nine rows with its grid's fill (bench::RunReport), on the embedded database and, when
// LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB (database
// canyin_bench_frontreports, made anew). The counter "rows" checks that the run gave its nine rows. Beside
// it, its two statements alone on a plain connection (Observation_200_tables_bare).
//
//   build/bench/bench_frontreports [--benchmark_filter=SQLite|MariaDB]
#include "bench_engines.h"
#include "bench_reports.h"
#include "db/connection.h"
#include "db/status.h"
#include "frontcounter/floorobservation.h"
#include "frontcounter/floorobservationstatements.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

using namespace lumora;
using namespace lumora::frontcounter;

namespace {

constexpr int kTables = 200;
const QDate kDay(2999, 12, 30);

QString Exec(const QString &sql, const QVariantList &values = {}) {
    return db::Write(sql, values).status;
}

// The tables, bills and lines of the observed day.
QString WriteFloor() {
    QString status = db::kOk;
    for (int t = 1; db::IsOk(status) && t <= kTables; ++t) {
        const QString table = QStringLiteral("tb%1").arg(t, 6, 10, QLatin1Char('0'));
        status = Exec(
            QStringLiteral("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values (?, ?, 'sy999901')"),
            {table, QStringLiteral("B%1").arg(t)});
        for (int b = 0; db::IsOk(status) && b < 3; ++b) {
            const QString bill = QStringLiteral("2999%1%2").arg(t, 4, 10, QLatin1Char('0')).arg(b);
            const QDateTime opened(kDay, QTime(11 + b * 3, t % 60));
            status = Exec(
                QStringLiteral("insert into kovarin_dingdan (udrfnbr, udtwh, udflag, udnumber, udday, "
                               "udjztime) values (?, ?, ?, 4, ?, ?)"),
                {bill, table, b < 2 ? QStringLiteral("完成") : QStringLiteral("进行中"),
                 opened.toString(report::kWindowTimeFormat),
                 b < 2 ? QVariant(opened.addSecs(3600).toString(report::kWindowTimeFormat)) : QVariant()});
            for (int l = 1; db::IsOk(status) && l <= 12; ++l)
                status =
                    Exec(QStringLiteral("insert into kovarin_detail (derfnbr, deudnbr, dejine, dezhjine, "
                                        "dezsnbr) values (?, ?, 28.5, 25.65, ?)"),
                         {bill + QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')), bill,
                          l == 12 ? QVariant(QStringLiteral("zs000001")) : QVariant()});
        }
    }
    return status;
}

bool Prepare(const bench::Engine &e) {
    if (!bench::PrepareDemo(e, 30))
        return false;
    QString status = Exec(QStringLiteral("insert into kovarin_syfz (sfrfnbr, sfname, sforder) values "
                                         "('sf999901', '二百台', 99)"));
    if (db::IsOk(status))
        status = Exec(QStringLiteral("insert into kovarin_sfrelation2 (S2rfnbr, S2sfnbr, S2synbr) values "
                                     "('s2999901', 'sf999901', 'sy999901')"));
    if (db::IsOk(status))
        status = db::RunTransaction(WriteFloor);
    if (!db::IsOk(status))
        std::fprintf(stderr, "%s: %s\n", e.name.c_str(), status.toUtf8().constData());
    return db::IsOk(status);
}

// The observed day on the two hundred tables' area group.
FrontDeskFilter ObservedDay() {
    FrontDeskFilter filter;
    filter.window = report::BusinessDayWindow(kDay);
    filter.groups = {QStringLiteral("sf999901")};
    return filter;
}

// The observation's two statements alone on a plain connection, every row and value read.
void ObserveBare(benchmark::State &state, const bench::Engine &e) {
    db::SetConnectionSettings(e.settings);
    const FrontDeskFilter filter = ObservedDay();
    std::vector<bench::BareStatement> statements(2);
    statements[0].sql = ObservationBillsStatement(filter, &statements[0].values);
    statements[1].sql = ObservationLinesStatement(filter, &statements[1].values);
    bench::RunBareStatements(state, e, statements);
}

} // namespace

int main(int argc, char **argv) {
    return bench::RunReportBenchmarks(
        argc, argv, QStringLiteral("canyin_bench_frontreports"), [](const bench::Engine &e) {
            if (!Prepare(e))
                return;
            // The report's run and its grid's fill, as its dialog runs and fills it.
            bench::RegisterReport("Observation_200_tables", e, [] {
                const FrontDeskReportKind kind = FloorObservationKind();
                return report::ReportQuery{
                    kind.layout, [run = kind.run](const report::RunToken &) { return run(ObservedDay()); }};
            });
            benchmark::RegisterBenchmark(("Observation_200_tables_bare/" + e.name).c_str(), ObserveBare, e)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        });
}
