// The reports of what the bills did not charge (the returned, cancelled and gift lines, and the
// discounts, rounding and promotions) over the whole year of the 365-day demo (2025-01-01 05:00:00 to
// 2026-01-01 04:59:59, current records), on the embedded database and, when LUMORA_TEST_MYSQL_HOST
// (PORT, USER, PASSWORD) names a server, on MariaDB (database canyin_bench_unchargedreports, made anew).
// Each report's run, as its form starts it (statement, rows read, the grid filled with its subtotals
// and total), runs beside its bare aggregate statement alone on a plain connection read as the layer reads
// (on its own sqlite3 handle on SQLite, through the client library on MariaDB) with the rows read through: a
// report should cost at most twice its bare aggregate.
//
//   build/bench/bench_unchargedreports [--benchmark_filter=SQLite|MariaDB]
//
// The counter rows gives the number of result rows.
#include "bench_reductions.inc"
#include "bench_reports.h"
#include "db/connection.h"
#include "db/status.h"
#include "insightdesk/cancelleddishesstatements.h"
#include "insightdesk/giftsstatements.h"
#include "insightdesk/returneddishesstatements.h"
#include "report/reportgrid.h"

#include <benchmark/benchmark.h>

using namespace lumora;

namespace {

const report::TimeWindow kYear{QDateTime(QDate(2025, 1, 1), QTime(5, 0, 0)),
                               QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59))};

// --- returned, cancelled and gift lines ---

insightdesk::UnchargedFilter YearOfLines(bool detail) {
    insightdesk::UnchargedFilter f;
    f.window = kYear;
    f.detail = detail;
    return f;
}

using insightdesk::UnchargedLayout;
using insightdesk::UnchargedStatement;

report::GridLayout ReturnedLayoutOf(bool) {
    return insightdesk::ReturnedLayout();
}

// The bare aggregate over the same bills and lines: the lines of a kind counted and summed, per reason
// where the report's summary groups by one.
void UnchargedBareAggregate(benchmark::State &state, bench::Engine e, const char *kind) {
    db::SetConnectionSettings(e.settings);
    const insightdesk::UnchargedFilter filter = YearOfLines(false);
    const report::Conditions where = insightdesk::UnchargedConditions(filter);
    const QString from = insightdesk::UnchargedFrom(filter);
    QString sql;
    const QString k = QString::fromLatin1(kind);
    if (k == QLatin1String("returned"))
        sql = QStringLiteral("select count(*), sum(b.demany), sum(b.dejine), sum(b.dezhjine)") + from +
              where.where() + QStringLiteral(" and b.demany < 0");
    else if (k == QLatin1String("cancelled"))
        sql = QStringLiteral("select b.deutnbr, count(*), sum(b.demany), sum(b.dejine), sum(b.dezhjine)") +
              from + where.where() + QStringLiteral(" and b.deutnbr is not null group by b.deutnbr");
    else
        sql = QStringLiteral("select b.dezsnbr, count(*), sum(b.demany), sum(b.dejine)") + from +
              where.where() + QStringLiteral(" and b.dezsnbr is not null group by b.dezsnbr");
    bench::RunBareStatement(state, e, sql, where.values());
}

// A detail's own statement alone: its rows read through.
void UnchargedBareStatement(benchmark::State &state, bench::Engine e,
                            QString (*statement)(const insightdesk::UnchargedFilter &, QVariantList *)) {
    db::SetConnectionSettings(e.settings);
    QVariantList values;
    const QString sql = statement(YearOfLines(true), &values);
    bench::RunBareStatement(state, e, sql, values);
}

// Reads the year's bills and lines once before anything is measured, so that the first report does not
// pay for the pages the demo's writing left cold.
void WarmUp(const bench::Engine &e) {
    db::SetConnectionSettings(e.settings);
    const insightdesk::UnchargedFilter filter = YearOfLines(false);
    const report::Conditions where = insightdesk::UnchargedConditions(filter);
    QString status;
    db::QueryRows(QStringLiteral("select count(*), sum(b.dejine)") + insightdesk::UnchargedFrom(filter) +
                      where.where(),
                  where.values(), &status);
}

// The report's run and its grid's fill.
// Each run as the report's form runs it: its statement through RunUnchargedStatement.
void Register(const std::string &name, const bench::Engine &e, UnchargedStatement statement,
              UnchargedLayout layout, bool detail) {
    bench::RegisterReport(name, e, [statement, layout, detail] {
        const insightdesk::UnchargedFilter filter = YearOfLines(detail);
        return report::ReportQuery{layout(detail), [statement, filter](const report::RunToken &) {
                                       return insightdesk::RunUnchargedStatement(statement, filter);
                                   }};
    });
}

void RegisterLineBenchmarks(const bench::Engine &e) {
    WarmUp(e);
    Register("Returned_dishes_of_a_year", e, &insightdesk::ReturnedStatement, &ReturnedLayoutOf, true);
    Register("Cancelled_dishes_summary_of_a_year", e, &insightdesk::CancelledStatement,
             &insightdesk::CancelledLayout, false);
    Register("Cancelled_dishes_detail_of_a_year", e, &insightdesk::CancelledStatement,
             &insightdesk::CancelledLayout, true);
    Register("Gifts_summary_of_a_year", e, &insightdesk::GiftStatement, &insightdesk::GiftLayout, false);
    Register("Gifts_detail_of_a_year", e, &insightdesk::GiftStatement, &insightdesk::GiftLayout, true);
    for (const auto &[kind, report] : {std::pair{"returned", "Returned_dishes"},
                                       {"cancelled", "Cancelled_dishes_summary"},
                                       {"gift", "Gifts_summary"}})
        benchmark::RegisterBenchmark((std::string(report) + "_of_a_year_bare/" + e.name).c_str(),
                                     UnchargedBareAggregate, e, kind)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (const auto &[report, statement] :
         {std::pair{"Cancelled_dishes_detail", &insightdesk::CancelledStatement},
          std::pair{"Gifts_detail", &insightdesk::GiftStatement}})
        benchmark::RegisterBenchmark((std::string(report) + "_of_a_year_bare/" + e.name).c_str(),
                                     UnchargedBareStatement, e, statement)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

} // namespace

int main(int argc, char **argv) {
    return bench::RunYearReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_unchargedreports"),
                                          [](const bench::Engine &e) {
                                              if (e.settings.type == db::kTypeAccess)
                                                  bench::KeepDemoCopy();
                                              RegisterLineBenchmarks(e);
                                              // The discount, rounding and promotion reports register theirs
                                              // here.
                                              reductions_bench::RegisterReductionBenchmarks(e);
                                          });
}
