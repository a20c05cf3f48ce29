// The archive transfer of one month of the 365-day demo (June: about 8,500 bills with 85,000 lines,
// 65,000 promotion links and their payments) to the history tables and back, on the embedded
// database and, when LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB
// (database canyin_bench_archive, made anew). The demo is written once per engine and run, and only
// for the engines the filter names (about half a minute on either engine); each iteration moves June
// to history and back, so it ends where it began, and checks that the row counts are as before;
// every business day of June (and May 31st's, which runs into June 1st) is booked as 销售出库 for the run, as
// a house that archives has booked it.
//
//   build/bench/bench_archive [--benchmark_filter=SQLite|MariaDB] [--benchmark_repetitions=N]
//
// The counters give the two directions apart: to_history and to_current in seconds. A second
// benchmark times the bills' check against the sales-driven outbound over the whole year.
#include "bench_engines.h"
#include "db/connection.h"
#include "db/status.h"
#include "demo.h"
#include "masterdata/archive.h"
#include "setup.h"
#include "stock/bookstock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <regex>

using namespace lumora;
using masterdata::ArchiveDirection;
using masterdata::ArchiveKind;

namespace {

const QString kStart = QStringLiteral("2025-06-01 00:00:00"), kEnd = QStringLiteral("2025-06-30 23:59:59");

using EngineSetup = bench::Engine;

QString Scalar(const QString &statement, QString *status) {
    const auto rows = db::QueryRows(statement, {}, status);
    if (!rows)
        return {};
    rows->moveFirst();
    return rows->eof() ? QString() : rows->value(0).toString();
}

// The rows of the front data in the current tables and in history: a run to history and back must
// leave them as they were.
QString Census(QString *status) {
    return Scalar(
        QStringLiteral("select concat((select count(*) from kovarin_dingdan), '/', (select count(*) "
                       "from kovarin_detail), '/', (select count(*) from kovarin_screlation), '/', "
                       "(select count(*) from kovarin_sybb), '/', (select count(*) from "
                       "kovarin_dingdan1) + (select count(*) from kovarin_detail1) + (select "
                       "count(*) from kovarin_screlation1) + (select count(*) from kovarin_sybb1))"),
        status);
}

bool Prepare(const EngineSetup &e) {
    return bench::PrepareDemo(e, 365, QDate(2025, 12, 31));
}

// The archive moves no bill of a day a storeroom that books 销售出库 has not booked: these book a
// valid 销售出库 of nothing on every day from..to for each storeroom that books one (主库房 when none
// does yet), under keys of their own, and take them away again.
const QString kBookedMarker = QStringLiteral("9999");

QString RemoveBookedDays() {
    return db::RunSql(QStringLiteral("delete from kovarin_ylmaster where ylmatype = ? and ylmarfnbr like ?"),
                      {stock::kSalesOutbound, QStringLiteral("%") + kBookedMarker + QStringLiteral("__")});
}

QString BookEveryDay(QDate from, QDate to) {
    QString status = RemoveBookedDays(); // what a run cut short left
    if (!db::IsOk(status))
        return status;
    QStringList rooms;
    const auto rows = db::QueryRows(QStringLiteral("select distinct ylmato from kovarin_ylmaster where "
                                                   "ylmatype = ? and ylmaflag = ? order by ylmato"),
                                    {stock::kSalesOutbound, stock::kValid}, &status);
    if (!rows)
        return status;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        rooms << rows->value(0).toString().trimmed();
    if (rooms.isEmpty())
        rooms << QStringLiteral("fk000005");
    setup::BulkInsert booked(QStringLiteral("kovarin_ylmaster"),
                             {"ylmarfnbr", "ylmatype", "ylmadate", "ylmaflag", "ylmato", "yljine"});
    status = db::kOk;
    for (int r = 0; r < rooms.size(); ++r)
        for (QDate day = from; day <= to && db::IsOk(status); day = day.addDays(1))
            status = booked.add({day.toString("yyyyMMdd") + kBookedMarker + QString::asprintf("%02d", r + 1),
                                 stock::kSalesOutbound, day.toString("yyyy-MM-dd") + " 23:00:00",
                                 stock::kValid, rooms[r], 0});
    return db::IsOk(status) ? booked.flush() : status;
}

void MonthToHistoryAndBack(benchmark::State &state, EngineSetup e) {
    db::SetConnectionSettings(e.settings);
    // May 31st's business day runs to June 1st 04:59:59.
    QString status = BookEveryDay(QDate(2025, 5, 31), QDate(2025, 6, 30));
    if (!db::IsOk(status)) {
        state.SkipWithError(status.toStdString().c_str());
        return;
    }
    const QString before = Census(&status);
    if (!db::IsOk(status)) {
        state.SkipWithError(status.toStdString().c_str());
        return;
    }
    double toHistory = 0, toCurrent = 0;
    int moved = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const masterdata::ArchiveResult run =
            masterdata::RunTransfer(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd);
        toHistory += clock.nsecsElapsed() / 1e9;
        moved = run.moved;
        status = run.status;
        if (db::IsOk(status)) {
            clock.restart();
            status =
                masterdata::RunTransfer(ArchiveKind::Front, ArchiveDirection::ToCurrent, kStart, kEnd).status;
            toCurrent += clock.nsecsElapsed() / 1e9;
        }
        if (!db::IsOk(status)) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        state.PauseTiming();
        const QString after = Census(&status);
        if (after != before)
            state.SkipWithError(("rows before " + before + ", after " + after).toStdString().c_str());
        state.ResumeTiming();
    }
    if (const QString removed = RemoveBookedDays(); !db::IsOk(removed))
        state.SkipWithError(removed.toStdString().c_str());
    state.counters["bills"] = moved;
    state.counters["to_history"] = benchmark::Counter(toHistory, benchmark::Counter::kAvgIterations);
    state.counters["to_current"] = benchmark::Counter(toCurrent, benchmark::Counter::kAvgIterations);
}

// The bills' check against the kitchen's consumption over the year, every day of it booked: the
// run's check of a year's window that passes.
void YearOfBillsCheckedAgainstTheSalesOutbound(benchmark::State &state, EngineSetup e) {
    db::SetConnectionSettings(e.settings);
    QString status = BookEveryDay(QDate(2025, 1, 1), QDate(2025, 12, 31));
    for (auto _ : state) {
        if (!db::IsOk(status))
            break;
        const QString refusal = masterdata::ConsumptionRefusal(
            QStringLiteral("2025-01-01 00:00:00"), QStringLiteral("2025-12-30 23:59:59"), &status);
        if (db::IsOk(status) && !refusal.isEmpty())
            status = refusal;
    }
    const QString removed = RemoveBookedDays();
    if (!db::IsOk(status) || !db::IsOk(removed))
        state.SkipWithError((db::IsOk(status) ? removed : status).toStdString().c_str());
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Only the engines the filter names get their demo written.
    QTemporaryDir station;
    const std::string filter = bench::StartBenchmarks(&argc, argv, station);

    std::vector<EngineSetup> engines = bench::Engines(QStringLiteral("canyin_bench_archive"));
    if (engines.size() > 1)
        engines[1].settings.statementTimeout = 0; // the old transfer's statements took minutes
    for (const EngineSetup &e : engines) {
        const std::string name = "Archive_month_to_history_and_back/" + e.name;
        const std::string check = "Year_of_bills_checked_against_the_sales_outbound/" + e.name;
        if (!bench::Wanted(filter, name) && !bench::Wanted(filter, check))
            continue;
        if (!Prepare(e))
            continue;
        benchmark::RegisterBenchmark(name.c_str(), MonthToHistoryAndBack, e)
            ->Unit(benchmark::kSecond)
            ->UseRealTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark(check.c_str(), YearOfBillsCheckedAgainstTheSalesOutbound, e)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db::CloseConnection();
    return 0;
}
