// The reports of where money leaks over the whole year of the 365-day demo (2025-01-01 05:00:00 to
// 2026-01-01 04:59:59, current records), on the embedded database and, when LUMORA_TEST_MYSQL_HOST
// (PORT, USER, PASSWORD) names a server, on MariaDB (database canyin_bench_leakreports, made anew).
// Each report's run, as its form starts it (statement, rows read, the grid filled with its subtotals
// and total), runs beside its bare aggregate statement alone on a plain connection read as the layer reads
// (on its own sqlite3 handle on SQLite, through the client library on MariaDB) with the rows read through: a
// report should cost at most twice its bare aggregate.
//
//   build/bench/bench_leakreports [--benchmark_filter=SQLite|MariaDB]
//
// The counter rows gives the number of result rows.
#include "bench_reductions.inc"
#include "bench_reports.h"
#include "db/connection.h"
#include "db/masterlists.h"
#include "db/status.h"
#include "insightdesk/cancelleddishesstatements.h"
#include "insightdesk/giftsstatements.h"
#include "insightdesk/rankingstatements.h"
#include "insightdesk/returneddishesstatements.h"
#include "report/reportgrid.h"

#include <benchmark/benchmark.h>

using namespace lumora;

namespace {

const report::TimeWindow kYear{QDateTime(QDate(2025, 1, 1), QTime(5, 0, 0)),
                               QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59))};

// --- returned, cancelled and gift lines ---

insightdesk::LeakFilter YearOfLines(bool detail) {
    insightdesk::LeakFilter f;
    f.window = kYear;
    f.detail = detail;
    return f;
}

using LeakRun = report::RunResult (*)(const insightdesk::LeakFilter &);
using LeakLayout = report::GridLayout (*)(bool detail);

report::GridLayout ReturnedLayoutOf(bool) {
    return insightdesk::ReturnedLayout();
}

// The bare aggregate over the same bills and lines: the lines of a kind counted and summed, per reason
// where the report's summary groups by one.
void LeakBareAggregate(benchmark::State &state, bench::Engine e, const char *kind) {
    db::SetConnectionSettings(e.settings);
    const insightdesk::LeakFilter filter = YearOfLines(false);
    const report::Conditions where = insightdesk::LeakConditions(filter);
    const QString from = insightdesk::LeakFrom(filter);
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
void LeakBareStatement(benchmark::State &state, bench::Engine e,
                       QString (*statement)(const insightdesk::LeakFilter &, QVariantList *)) {
    db::SetConnectionSettings(e.settings);
    QVariantList values;
    const QString sql = statement(YearOfLines(true), &values);
    bench::RunBareStatement(state, e, sql, values);
}

// Reads the year's bills and lines once before anything is measured, so that the first report does not
// pay for the pages the demo's writing left cold.
void WarmUp(const bench::Engine &e) {
    db::SetConnectionSettings(e.settings);
    const insightdesk::LeakFilter filter = YearOfLines(false);
    const report::Conditions where = insightdesk::LeakConditions(filter);
    QString status;
    db::QueryRows(QStringLiteral("select count(*), sum(b.dejine)") + insightdesk::LeakFrom(filter) +
                      where.where(),
                  where.values(), &status);
}

// The report's run and its grid's fill.
void Register(const std::string &name, const bench::Engine &e, LeakRun run, LeakLayout layout, bool detail) {
    bench::RegisterReport(name, e, [run, layout, detail] {
        const insightdesk::LeakFilter filter = YearOfLines(detail);
        return report::ReportQuery{layout(detail),
                                   [run, filter](const report::RunToken &) { return run(filter); }};
    });
}

void RegisterLineBenchmarks(const bench::Engine &e) {
    WarmUp(e);
    Register("Returned_dishes_of_a_year", e, &insightdesk::RunReturnedDishes, &ReturnedLayoutOf, true);
    Register("Cancelled_dishes_summary_of_a_year", e, &insightdesk::RunCancelledDishes,
             &insightdesk::CancelledLayout, false);
    Register("Cancelled_dishes_detail_of_a_year", e, &insightdesk::RunCancelledDishes,
             &insightdesk::CancelledLayout, true);
    Register("Gifts_summary_of_a_year", e, &insightdesk::RunGifts, &insightdesk::GiftLayout, false);
    Register("Gifts_detail_of_a_year", e, &insightdesk::RunGifts, &insightdesk::GiftLayout, true);
    for (const auto &[kind, report] : {std::pair{"returned", "Returned_dishes"},
                                       {"cancelled", "Cancelled_dishes_summary"},
                                       {"gift", "Gifts_summary"}})
        benchmark::RegisterBenchmark((std::string(report) + "_of_a_year_bare/" + e.name).c_str(),
                                     LeakBareAggregate, e, kind)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (const auto &[report, statement] :
         {std::pair{"Cancelled_dishes_detail", &insightdesk::CancelledStatement},
          std::pair{"Gifts_detail", &insightdesk::GiftStatement}})
        benchmark::RegisterBenchmark((std::string(report) + "_of_a_year_bare/" + e.name).c_str(),
                                     LeakBareStatement, e, statement)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

// --- the rankings ---

insightdesk::RankingFilter YearRanking(insightdesk::Ranking ranking, const char *scope) {
    insightdesk::RankingFilter f;
    f.window = kYear;
    f.sort = insightdesk::RankingSortTypes(ranking).first();
    f.scope = QString::fromUtf8(scope);
    return f;
}

// The ranking's query as its form makes it (its grouped statement, the ranks taken here), every entry
// of its lists ticked.
report::ReportQuery RankingQuery(insightdesk::Ranking ranking, const char *scope) {
    insightdesk::RankingFilter filter = YearRanking(ranking, scope);
    QString status;
    // A class ranks within every entry of its list, as the form ticks them all.
    for (const char *list : {"categories", "areas", "departments"}) {
        const QString l = QString::fromLatin1(list);
        const auto rows = l == QLatin1String("categories") ? insightdesk::ReadRankingCategories(&status)
                          : l == QLatin1String("areas")    ? db::ReadAreaList(&status)
                                                           : insightdesk::ReadRankingDepartments(&status);
        report::TickSelection &ticks = l == QLatin1String("categories") ? filter.categories
                                       : l == QLatin1String("areas")    ? filter.areas
                                                                        : filter.departments;
        for (const QVariantList &row : rows ? rows->rows() : QVector<QVariantList>()) {
            ticks.keys << row.value(0).toString().trimmed();
            ticks.names << row.value(1).toString().trimmed();
        }
    }
    return report::ReportQuery{
        insightdesk::RankingLayout(ranking, ranking == insightdesk::Ranking::Item
                                                ? insightdesk::ItemScopeOf(filter.scope)
                                                : insightdesk::ItemScope::Overall),
        [ranking, filter](const report::RunToken &) { return insightdesk::RunRanking(ranking, filter); }};
}

// The bare aggregate: the year's checked-out bills summed per waiter or per table, or their counted
// lines summed per item (per bill table and item for a ranking per area or department, which gives
// each table's sums to its sections), with no list, link or rank.
void RankingBareAggregate(benchmark::State &state, bench::Engine e, insightdesk::Ranking ranking,
                          const char *scope) {
    db::SetConnectionSettings(e.settings);
    const QString window = QStringLiteral(" where a.udjztime >= ? and a.udjztime <= ? and a.udflag = ?");
    const QVariantList values = {kYear.startText(), kYear.endText(), insightdesk::kRankingDone};
    const QString sums = QStringLiteral("sum(a.udysjine), sum(a.udzhjine), sum(a.udssjine)");
    QString sql;
    switch (ranking) {
    case insightdesk::Ranking::Waiter:
        sql = QStringLiteral("select a.udwaiter, ") + sums + QStringLiteral(" from kovarin_dingdan a") +
              window + QStringLiteral(" group by a.udwaiter");
        break;
    case insightdesk::Ranking::Table:
    case insightdesk::Ranking::Turnover:
        sql = QStringLiteral("select a.udtwh, count(*), ") + sums +
              QStringLiteral(" from kovarin_dingdan a") + window + QStringLiteral(" group by a.udtwh");
        break;
    case insightdesk::Ranking::Item: {
        const insightdesk::ItemScope place = insightdesk::ItemScopeOf(QString::fromUtf8(scope));
        const QString groups =
            place == insightdesk::ItemScope::Area || place == insightdesk::ItemScope::Department
                ? QStringLiteral("a.udtwh, b.despnbr")
                : QStringLiteral("b.despnbr");
        sql = QStringLiteral("select ") + groups +
              QStringLiteral(", sum(b.demany), sum(b.dejine), sum(b.dezhjine) from kovarin_dingdan a"
                             " join kovarin_detail b on b.deudnbr = a.udrfnbr") +
              window + QStringLiteral(" and b.dezsnbr is null and b.deutnbr is null group by ") + groups;
        break;
    }
    }
    bench::RunBareStatement(state, e, sql, values);
}

void RegisterRankingBenchmarks(const bench::Engine &e) {
    using insightdesk::Ranking;
    const struct {
        const char *name;
        Ranking ranking;
        const char *scope;
    } rankings[] = {{"Waiter_ranking", Ranking::Waiter, "--全部--"},
                    {"Table_ranking", Ranking::Table, "--全部--"},
                    {"Turnover_ranking", Ranking::Turnover, "--全部--"},
                    {"Item_ranking", Ranking::Item, "--全部--"},
                    {"Item_ranking_per_category", Ranking::Item, "商品类别"},
                    {"Item_ranking_per_department", Ranking::Item, "部门"}};
    for (const auto &r : rankings) {
        bench::RegisterReport(std::string(r.name) + "_of_a_year", e,
                              [r] { return RankingQuery(r.ranking, r.scope); });
        benchmark::RegisterBenchmark((std::string(r.name) + "_of_a_year_bare/" + e.name).c_str(),
                                     RankingBareAggregate, e, r.ranking, r.scope)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char **argv) {
    return bench::RunYearReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_leakreports"),
                                          [](const bench::Engine &e) {
                                              if (e.settings.type == db::kTypeAccess)
                                                  bench::KeepDemoCopy();
                                              RegisterLineBenchmarks(e);
                                              RegisterRankingBenchmarks(e);
                                              // The discount, rounding and promotion reports and the rankings
                                              // register theirs here.
                                              reductions_bench::RegisterReductionBenchmarks(e);
                                          });
}
