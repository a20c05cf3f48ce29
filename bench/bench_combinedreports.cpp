// The combined daily and monthly reports over the 365-day demo (2025-01-01 to 2025-12-31, current
// records, every area and method), on the embedded database and, when LUMORA_TEST_MYSQL_HOST (PORT,
// USER, PASSWORD) names a server, on MariaDB (database canyin_bench_combinedreports, made anew). The
// daily report of December should take under a second on either engine; the daily report of the
// year runs beside its bare statement (the report's own, on a plain connection with the rows read
// through as the layer reads them: its own sqlite3 handle on SQLite, the client library on MariaDB); the
// monthly report and report one of December and of the year as the forms run them.
//
//   build/bench/bench_combinedreports [--benchmark_filter=SQLite|MariaDB]
//
// The counter rows gives the number of result rows.
#include "bench_engines.h"
#include "bench_reports.h"
#include "db/connection.h"
#include "db/masterlists.h"
#include "db/status.h"
#include "insightdesk/combineddailyrecords.h"
#include "insightdesk/combinedfilter.h"
#include "insightdesk/combinedmonthlyrecords.h"
#include "insightdesk/combinedonerecords.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace lumora;

namespace {

const report::TimeWindow kDecember{QDateTime(QDate(2025, 12, 1), QTime(5, 0, 0)),
                                   QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59))};
const report::TimeWindow kYear{QDateTime(QDate(2025, 1, 1), QTime(5, 0, 0)),
                               QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59))};

insightdesk::CombinedFilter Filter(const report::TimeWindow &window) {
    insightdesk::CombinedFilter f;
    f.window = window;
    return f;
}

void Daily(benchmark::State &state, bench::Engine e, report::TimeWindow window) {
    db::SetConnectionSettings(e.settings);
    const auto filter = Filter(window);
    int rows = 0;
    for (auto _ : state) {
        const report::RunResult result = insightdesk::RunCombinedDaily(filter);
        if (!result.ok()) {
            state.SkipWithError(result.status.toStdString().c_str());
            return;
        }
        rows = result.rows->recordCount();
    }
    state.counters["rows"] = rows;
}

void Monthly(benchmark::State &state, bench::Engine e, report::TimeWindow window) {
    db::SetConnectionSettings(e.settings);
    const auto filter = Filter(window);
    const insightdesk::MonthRange range = insightdesk::MonthRangeOf(window);
    int rows = 0;
    for (auto _ : state) {
        const report::RunResult result = insightdesk::RunCombinedMonthly(filter, range);
        if (!result.ok()) {
            state.SkipWithError(result.status.toStdString().c_str());
            return;
        }
        rows = result.rows->recordCount();
    }
    state.counters["rows"] = rows;
}

// Report one with every area group (the demo's areas put into them) and every payment method of the
// demo ticked, sales after discount.
void ReportOne(benchmark::State &state, bench::Engine e, report::TimeWindow window) {
    db::SetConnectionSettings(e.settings);
    insightdesk::CombinedOneFilter filter;
    filter.bills = Filter(window);
    QString status;
    const auto groups =
        db::QueryRows(QStringLiteral("select sfrfnbr, sfname from kovarin_syfz"), {}, &status);
    const auto methods = groups ? db::ReadPaymentMethodList(&status) : nullptr;
    if (!methods) {
        state.SkipWithError(status.toStdString().c_str());
        return;
    }
    for (const QVariantList &g : groups->rows()) {
        filter.groups.keys << g.value(0).toString();
        filter.groups.names << g.value(1).toString();
    }
    for (const QVariantList &m : methods->rows())
        filter.bills.methods.names << m.value(1).toString();
    filter.bills.methods.keys = filter.bills.methods.names;
    int rows = 0;
    for (auto _ : state) {
        const report::RunResult result = insightdesk::RunCombinedOne(filter);
        if (!result.ok()) {
            state.SkipWithError(result.status.toStdString().c_str());
            return;
        }
        rows = result.rows->recordCount();
    }
    state.counters["rows"] = rows;
    state.counters["groups"] = filter.groups.keys.size();
}

// The report's own statement over the year: the bills with their payment rows' sums per method,
// change and 实收, grouped by bill, with the cash rule and a payment's window.
void DailyBareAggregate(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    QVariantList values;
    const QString sql = insightdesk::CombinedBillStatement(Filter(kYear), &values);
    bench::RunBareStatement(state, e, sql, values);
}

void Register(const bench::Engine &e) {
    const auto ms = [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    ms(benchmark::RegisterBenchmark(("Combined_daily_of_December/" + e.name).c_str(), Daily, e, kDecember));
    ms(benchmark::RegisterBenchmark(("Combined_daily_of_a_year/" + e.name).c_str(), Daily, e, kYear));
    ms(benchmark::RegisterBenchmark(("Combined_daily_of_a_year_bare/" + e.name).c_str(), DailyBareAggregate,
                                    e));
    ms(benchmark::RegisterBenchmark(("Combined_monthly_of_December/" + e.name).c_str(), Monthly, e,
                                    kDecember));
    ms(benchmark::RegisterBenchmark(("Combined_monthly_of_a_year/" + e.name).c_str(), Monthly, e, kYear));
    ms(benchmark::RegisterBenchmark(("Combined_report_one_of_December/" + e.name).c_str(), ReportOne, e,
                                    kDecember));
    ms(benchmark::RegisterBenchmark(("Combined_report_one_of_a_year/" + e.name).c_str(), ReportOne, e,
                                    kYear));
}

} // namespace

int main(int argc, char **argv) {
    return bench::RunYearReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_combinedreports"),
                                          Register);
}
