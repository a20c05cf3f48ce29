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

template <typename Run> void Report(benchmark::State &state, const bench::Engine &e, Run run) {
    db::SetConnectionSettings(e.settings);
    int rows = 0;
    for (auto _ : state) {
        const report::RunResult result = run();
        if (!result.ok()) {
            state.SkipWithError(result.status.toStdString().c_str());
            return;
        }
        rows = result.rows->recordCount();
    }
    state.counters["rows"] = rows;
}

void Journal(benchmark::State &state, bench::Engine e) {
    Report(state, e, [] { return insightdesk::RunBillJournal(Year(false)); });
}
void JournalBare(benchmark::State &state, bench::Engine e) {
    QVariantList values;
    const QString sql = insightdesk::BillJournalStatement(Year(false), &values);
    bench::RunBareStatement(state, e, sql, values);
}
void Statistics(benchmark::State &state, bench::Engine e, bool detail) {
    Report(state, e, [detail] { return insightdesk::RunBillStatistics(Year(detail)); });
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

void Lines(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    const QString bill = BusiestBill();
    Report(state, e, [bill] { return insightdesk::RunBillLines(false, bill); });
}
void LinesBare(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    QVariantList values;
    const QString sql = insightdesk::BillLinesStatement(false, &values, BusiestBill());
    bench::RunBareStatement(state, e, sql, values);
}

void Register(const bench::Engine &e) {
    const std::string n = "/" + e.name;
    benchmark::RegisterBenchmark(("Bill_journal_of_a_year" + n).c_str(), Journal, e)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Bill_journal_of_a_year_bare" + n).c_str(), JournalBare, e)
        ->Unit(benchmark::kMillisecond);
    for (bool detail : {false, true}) {
        const std::string kind = detail ? "detail" : "summary";
        benchmark::RegisterBenchmark(("Bill_statistics_" + kind + "_of_a_year" + n).c_str(), Statistics, e,
                                     detail)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Bill_statistics_" + kind + "_of_a_year_bare" + n).c_str(),
                                     StatisticsBare, e, detail)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("Bill_lines_of_the_busiest_bill" + n).c_str(), Lines, e)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Bill_lines_of_the_busiest_bill_bare" + n).c_str(), LinesBare, e)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv) {
    return bench::RunYearReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_billreports"), Register);
}
