// The combined daily and monthly reports and report one over the 365-day demo (2025-01-01 to
// 2025-12-31, current records, every area and method), on the embedded database and, when
// LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB (database
// canyin_bench_combinedreports, made anew). The daily report of December should take under a second
// on either engine. Each report, of December and of the year, runs as its form runs it beside its
// bare statements (the report's own, with the same values, on a plain connection with the rows read
// through as the layer reads them: its own sqlite3 handle on SQLite, the client library on MariaDB).
//
//   build/bench/bench_combinedreports [--benchmark_filter=SQLite|MariaDB]
//
// The counter rows gives the number of result rows.
#include "bench_engines.h"
#include "bench_reports.h"
#include "db/connection.h"
#include "db/masterlists.h"
#include "db/status.h"
#include "insightdesk/combineddailystatements.h"
#include "insightdesk/combinedfilter.h"
#include "insightdesk/combinedmonthlystatements.h"
#include "insightdesk/combinedonestatements.h"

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

// The report's query as its form makes it: the kind's layout of the filter and its run.
report::ReportQuery CombinedQuery(const insightdesk::CombinedReportKind &kind,
                                  const insightdesk::CombinedFilter &filter) {
    return report::ReportQuery{kind.layout(filter), [run = kind.run, filter](const report::RunToken &token) {
                                   return run(filter, &token);
                               }};
}

// On e's connection, report one with every area group (the demo's areas put into them) and every
// payment method of the demo ticked, sales after discount; false, the benchmark (when given) skipped with the
// failed read's status, when it cannot be read.
bool ReportOneFilter(benchmark::State *state, const bench::Engine &e, const report::TimeWindow &window,
                     insightdesk::CombinedOneFilter *filter) {
    db::SetConnectionSettings(e.settings);
    filter->bills = Filter(window);
    QString status;
    const auto groups =
        db::QueryRows(QStringLiteral("select sfrfnbr, sfname from kovarin_syfz"), {}, &status);
    const auto methods = groups ? db::ReadPaymentMethodList(&status) : nullptr;
    if (!methods) {
        if (state)
            state->SkipWithError(status.toStdString().c_str());
        return false;
    }
    for (const QVariantList &g : groups->rows()) {
        filter->groups.keys << g.value(0).toString();
        filter->groups.names << g.value(1).toString();
    }
    for (const QVariantList &m : methods->rows())
        filter->bills.methods.names << m.value(1).toString();
    filter->bills.methods.keys = filter->bills.methods.names;
    return true;
}

// Report one's filters as its form takes them: ListView1's ticks are the area groups.
insightdesk::CombinedFilter ReportOneFormFilter(const insightdesk::CombinedOneFilter &one) {
    insightdesk::CombinedFilter f = one.bills;
    f.areas = one.groups;
    f.dataSet = one.dataSet;
    f.beforeDiscount = one.beforeDiscount;
    return f;
}

// The daily report's own statement: the bills with their payment rows' sums per method, change and
// 实收, grouped by bill, with the cash rule and a payment's window.
void DailyBare(benchmark::State &state, bench::Engine e, report::TimeWindow window) {
    db::SetConnectionSettings(e.settings);
    QVariantList values;
    const QString sql = insightdesk::CombinedBillStatement(Filter(window), &values);
    bench::RunBareStatement(state, e, sql, values);
}

// The monthly report's own statement: the daily report's over the range's days, with the checkout
// times it adds the bills up by.
void MonthlyBare(benchmark::State &state, bench::Engine e, report::TimeWindow window) {
    db::SetConnectionSettings(e.settings);
    QVariantList values;
    const QString sql =
        insightdesk::CombinedMonthlyStatement(Filter(window), insightdesk::MonthRangeOf(window), &values);
    bench::RunBareStatement(state, e, sql, values);
}

// Report one's own statements, one after another: the category groups, the area groups' areas, the
// chosen bills' lines per area and category and their payment rows per area and method.
void ReportOneBare(benchmark::State &state, bench::Engine e, report::TimeWindow window) {
    insightdesk::CombinedOneFilter filter;
    if (!ReportOneFilter(&state, e, window, &filter))
        return;
    const insightdesk::CombinedOneStatements s = insightdesk::CombinedOneStatementsOf(filter);
    std::vector<bench::BareStatement> statements;
    for (const insightdesk::CombinedStatement *one :
         {&s.categoryGroups, &s.groupAreas, &s.areaLines, &s.areaPayments})
        statements.push_back({one->sql, one->values});
    bench::RunBareStatements(state, e, statements);
}

void Register(const bench::Engine &e) {
    using Bare = void (*)(benchmark::State &, bench::Engine, report::TimeWindow);
    const struct {
        const char *report;
        const insightdesk::CombinedReportKind &kind;
        Bare bare;
    } reports[] = {{"Combined_daily", insightdesk::CombinedDailyReport(), DailyBare},
                   {"Combined_monthly", insightdesk::CombinedMonthlyReport(), MonthlyBare},
                   {"Combined_report_one", insightdesk::CombinedOneReport(), ReportOneBare}};
    const struct {
        const char *name;
        report::TimeWindow window;
    } windows[] = {{"_of_December", kDecember}, {"_of_a_year", kYear}};
    for (const auto &r : reports)
        for (const auto &w : windows) {
            const std::string name = std::string(r.report) + w.name;
            const bool one = &r.kind == &insightdesk::CombinedOneReport();
            bench::RegisterReport(name, e, [&kind = r.kind, one, window = w.window, e] {
                // Lists that cannot be read leave report one without groups; its bare benchmark says why.
                insightdesk::CombinedOneFilter oneFilter;
                if (one)
                    ReportOneFilter(nullptr, e, window, &oneFilter);
                return CombinedQuery(kind, one ? ReportOneFormFilter(oneFilter) : Filter(window));
            });
            benchmark::RegisterBenchmark((name + "_bare/" + e.name).c_str(), r.bare, e, w.window)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
}

} // namespace

int main(int argc, char **argv) {
    return bench::RunYearReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_combinedreports"),
                                          Register);
}
