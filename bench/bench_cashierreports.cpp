// The three cashier reports over the whole year of the 365-day demo (2025-01-01 05:00:00 to
// 2026-01-01 04:59:59, current records), on the embedded database and, when
// LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB (database
// canyin_bench_cashierreports, made anew). Each report's run, as its form starts it (statement,
// rows read, the cash balances computed), runs beside its bare aggregate statement alone on a plain
// connection read as the layer reads (on its own sqlite3 handle on SQLite, through the client library on
// MariaDB) with the rows read through: a report should cost at most 1.5 times its statement.
//
//   build/bench/bench_cashierreports [--benchmark_filter=SQLite|MariaDB]
//
// The counter rows gives the number of result rows.
#include "bench_engines.h"
#include "bench_reports.h"
#include "db/connection.h"
#include "db/status.h"
#include "insightdesk/cashierbycashierstatements.h"

#include <QApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <utility>

using namespace lumora;

namespace {

const report::TimeWindow kYear{QDateTime(QDate(2025, 1, 1), QTime(5, 0, 0)),
                               QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59))};

// --- by cashier ---

insightdesk::CashierByCashierFilter ByCashierFilter(bool detail) {
    insightdesk::CashierByCashierFilter f;
    f.window = kYear;
    f.detail = detail;
    return f;
}

// The report's query as its form makes it: the kind's layout of the mode and its run, with the closing
// line below the grid that the form writes from the run's result.
report::ReportQuery CashierQuery(const insightdesk::CashierReportKind &kind,
                                 const insightdesk::CashierFilter &filter) {
    return report::ReportQuery{kind.layout(filter.detail), [run = kind.run, closing = kind.closing,
                                                            filter](const report::RunToken &token) {
                                   report::RunResult result = run(filter, &token);
                                   if (closing && result.ok())
                                       benchmark::DoNotOptimize(closing(result));
                                   return result;
                               }};
}

// The report's summary without its cash balance: the sums per cashier over the same conditions.
void ByCashierBareAggregate(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    QVariantList values;
    const QString sql =
        QStringLiteral("select s.syid, s.syy, sum(s.syys), sum(s.syzhjine), sum(s.syzhl), "
                       "sum(s.syml), sum(s.syfkjine), sum(s.syss)") +
        insightdesk::CashierRowsOf(ByCashierFilter(false), insightdesk::BoxMatch::Whole, &values) +
        QStringLiteral(" group by s.syid, s.syy");
    bench::RunBareStatement(state, e, sql, values);
}

// The detail's statement as the report runs it, bare.
void ByCashierBareDetail(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    QVariantList values;
    const QString sql = insightdesk::CashierByCashierStatement(ByCashierFilter(true), &values);
    bench::RunBareStatement(state, e, sql, values);
}

void RegisterCashierByCashierBenchmarks(const bench::Engine &e) {
    bench::RegisterReport("Cashier_by_cashier_summary_of_a_year", e, [] {
        return CashierQuery(insightdesk::CashierByCashierReport(), ByCashierFilter(false));
    });
    benchmark::RegisterBenchmark(("Cashier_by_cashier_summary_of_a_year_bare/" + e.name).c_str(),
                                 ByCashierBareAggregate, e)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    bench::RegisterReport("Cashier_by_cashier_detail_of_a_year", e, [] {
        return CashierQuery(insightdesk::CashierByCashierReport(), ByCashierFilter(true));
    });
    benchmark::RegisterBenchmark(("Cashier_by_cashier_detail_of_a_year_bare/" + e.name).c_str(),
                                 ByCashierBareDetail, e)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

// The by-bill and by-payment-method reports add theirs here: each file defines
// void RegisterCashierByBillBenchmarks(const bench::Engine &) or
// void RegisterCashierByMethodBenchmarks(const bench::Engine &) over the same demo and window.
#if __has_include("bench_cashierbybill.inc")
#include "bench_cashierbybill.inc"
#define LUMORA_BENCH_BY_BILL 1
#endif
#if __has_include("bench_cashierbymethod.inc")
#include "bench_cashierbymethod.inc"
#define LUMORA_BENCH_BY_METHOD 1
#endif

int main(int argc, char **argv) {
    return bench::RunYearReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_cashierreports"),
                                          [](const bench::Engine &e) {
                                              RegisterCashierByCashierBenchmarks(e);
#ifdef LUMORA_BENCH_BY_BILL
                                              RegisterCashierByBillBenchmarks(e);
#endif
#ifdef LUMORA_BENCH_BY_METHOD
                                              RegisterCashierByMethodBenchmarks(e);
#endif
                                          });
}
