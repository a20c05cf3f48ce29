// The bill journal and the bill statistics over the whole year of the 365-day demo (2025-01-01
// 05:00:00 to 2026-01-01 04:59:59, every state, current records), on the embedded database and, when
// LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB (database
// canyin_bench_billreports, made anew). Each run, as its form starts it, beside its statement alone
// on a plain connection read as the layer reads (on its own sqlite3 handle on SQLite, through the client
// library on MariaDB) with the rows read through: a report should cost at most twice its bare statement. The
// lines of one bill are measured for the busiest bill of the year.
//
//   build/bench/bench_billreports [--benchmark_filter=SQLite|MariaDB]
//
// The counter rows gives the number of result rows.
#include "bench_engines.h"
#include "bench_reports.h"
#include "db/connection.h"
#include "db/status.h"
#include "insightdesk/billjournalstatements.h"
#include "insightdesk/billstatisticsstatements.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace lumora;

namespace {

const report::TimeWindow kYear{QDateTime(QDate(2025, 1, 1), QTime(5, 0, 0)),
                               QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59))};

insightdesk::BillFilter Year(bool detail) {
    insightdesk::BillFilter f;
    f.window = kYear;
    f.state = QStringLiteral("--全部--");
    f.detail = detail;
    return f;
}

// The report's query as its form makes it: the kind's layout of the mode and its run.
report::ReportQuery BillQuery(const insightdesk::BillReportKind &kind, bool detail) {
    return report::ReportQuery{kind.layout(detail), [run = kind.run, detail](const report::RunToken &) {
                                   return run(Year(detail));
                               }};
}

void JournalBare(benchmark::State &state, bench::Engine e) {
    QVariantList values;
    const QString sql = insightdesk::BillJournalStatement(Year(false), &values);
    bench::RunBareStatement(state, e, sql, values);
}
void StatisticsBare(benchmark::State &state, bench::Engine e, bool detail) {
    QVariantList values;
    const QString sql = detail ? insightdesk::BillStatisticsDetailStatement(Year(true), &values)
                               : insightdesk::BillStatisticsSummaryStatement(Year(false), &values);
    bench::RunBareStatement(state, e, sql, values);
}

// The bill of the year with the most lines.
QString BusiestBill() {
    QString status;
    const auto rows =
        db::QueryRows(QStringLiteral("select deudnbr, count(*) as n from kovarin_detail group by deudnbr"
                                     " order by n desc, deudnbr"),
                      {}, &status);
    if (!rows || rows->recordCount() == 0)
        return {};
    db::RecordSet set = *rows;
    set.moveFirst();
    return set.text(QStringLiteral("deudnbr"));
}

void LinesBare(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    QVariantList values;
    const QString sql = insightdesk::BillLinesStatement(false, &values, BusiestBill());
    bench::RunBareStatement(state, e, sql, values);
}

void Register(const bench::Engine &e) {
    const std::string n = "/" + e.name;
    bench::RegisterReport("Bill_journal_of_a_year", e,
                          [] { return BillQuery(insightdesk::BillJournalReport(), false); });
    benchmark::RegisterBenchmark(("Bill_journal_of_a_year_bare" + n).c_str(), JournalBare, e)
        ->Unit(benchmark::kMillisecond);
    for (bool detail : {false, true}) {
        const std::string kind = detail ? "detail" : "summary";
        bench::RegisterReport("Bill_statistics_" + kind + "_of_a_year", e,
                              [detail] { return BillQuery(insightdesk::BillStatisticsReport(), detail); });
        benchmark::RegisterBenchmark(("Bill_statistics_" + kind + "_of_a_year_bare" + n).c_str(),
                                     StatisticsBare, e, detail)
            ->Unit(benchmark::kMillisecond);
    }
    // The lines grid under the journal, as the form fills it for the bill the list stands on.
    bench::RegisterReport("Bill_lines_of_the_busiest_bill", e, [] {
        const insightdesk::BillLines &lines = insightdesk::BillJournalReport().lines;
        return report::ReportQuery{
            lines.layout(),
            [run = lines.run, bill = BusiestBill()](const report::RunToken &) { return run(false, bill); }};
    });
    benchmark::RegisterBenchmark(("Bill_lines_of_the_busiest_bill_bare" + n).c_str(), LinesBare, e)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv) {
    return bench::RunYearReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_billreports"), Register);
}
