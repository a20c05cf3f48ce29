#pragma once
// What every report benchmark shares: a report run as its form runs it and its grid filled as the form
// fills it (RunReport), and the main of the insightdesk report benchmarks: offscreen widgets, a station
// folder of its own with its log folder, then for each wanted engine a year of the demo house (2025) and
// the benchmarks register adds on it. LUMORA_BENCH_DATABASE names another MariaDB database, so that two
// runs side by side keep apart.
#include "bench_engines.h"
#include "db/connection.h"
#include "report/reportform.h"
#include "report/reportgrid.h"
#include "report/reportrun.h"

#include <QApplication>
#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lumora::bench {

// A report's work that gives no report::RunResult of its own (a storeroom's reader into its rows, then
// the set its form fills the grid from): the status and, when "OK", the grid's rows in *rows.
using RowsWork = std::function<QString(std::shared_ptr<db::RecordSet> *rows)>;

// The query of such a report: its grid's layout and its work as one run.
inline report::ReportQuery QueryOf(const report::GridLayout &layout, RowsWork work) {
    return {layout, [work = std::move(work)](const report::RunToken &) {
                report::RunResult result;
                result.status = work(&result.rows);
                if (!result.rows)
                    result.rows = std::make_shared<db::RecordSet>();
                return result;
            }};
}

// A report as its form runs it at "查询": query is what the form's query makes of its filters (the
// grid's layout and the work its worker runs), made once for the benchmark. Each iteration runs the work
// as the worker runs it (no bound on a statement's answer; the run's read-only transaction left out) and
// fills one grid with the result under the layout as the form fills it (report::ReportGrid::fill in
// slices, the events handled between them; the grid is not shown, so nothing paints), keeping the result
// until the next as the form does (its freeing not timed: the form frees it on a worker). The time is both:
// the counter fill_ms gives the fill's share of an iteration, rows the result rows and grid_rows the
// grid's rows with its caption, subtotal and total rows.
inline void RunReport(benchmark::State &state, const Engine &e, const report::ReportQuery &query) {
    db::SetConnectionSettings(e.settings);
    db::SetThreadStatementTimeout(0);
    const auto cancelled = std::make_shared<std::atomic_bool>(false);
    const report::RunToken token(cancelled);
    report::ReportGrid grid;
    const report::FillYield yield = [](int) {
        QCoreApplication::processEvents();
        return true;
    };
    std::chrono::steady_clock::duration filling{};
    int rows = 0;
    report::RunResult last;
    for (auto _ : state) {
        report::RunResult result = query.work(token);
        if (!result.ok()) {
            state.SkipWithError(result.status.toStdString().c_str());
            break;
        }
        const auto fillStart = std::chrono::steady_clock::now();
        grid.fill(query.layout, *result.rows, yield);
        filling += std::chrono::steady_clock::now() - fillStart;
        rows = result.rows->recordCount();
        // The form keeps the result its grid shows and frees the one before on a worker, away from the
        // interface thread: freed here with the clock stopped (a worker's start would cost a small report
        // more than its run).
        state.PauseTiming();
        last = std::move(result);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["grid_rows"] = grid.rows();
    state.counters["fill_ms"] = benchmark::Counter(std::chrono::duration<double, std::milli>(filling).count(),
                                                   benchmark::Counter::kAvgIterations);
    db::SetThreadStatementTimeout(std::nullopt);
}

// RunReport's benchmark R/<engine> in milliseconds of real time (the report's work runs on this thread).
inline benchmark::internal::Benchmark *RegisterReport(const std::string &name, const Engine &e,
                                                      std::function<report::ReportQuery()> query) {
    return benchmark::RegisterBenchmark((name + "/" + e.name).c_str(),
                                        [e, query = std::move(query)](benchmark::State &state) {
                                            // The filters read the lists on the engine's connection.
                                            db::SetConnectionSettings(e.settings);
                                            RunReport(state, e, query());
                                        })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// The main of a report benchmark whose widgets (the grid) need an application: offscreen unless a display
// is asked for, then RunOnEngines.
inline int RunReportBenchmarks(int argc, char **argv, const QString &database,
                               const std::function<void(const Engine &)> &prepareAndRegister) {
    OffscreenUnlessAsked();
    QApplication app(argc, argv);
    return RunOnEngines(argc, argv, qEnvironmentVariable("LUMORA_BENCH_DATABASE", database),
                        prepareAndRegister);
}

inline int RunYearReportBenchmarks(int argc, char **argv, const QString &database,
                                   const std::function<void(const Engine &)> &registerOn) {
    return RunReportBenchmarks(argc, argv, database, [&](const Engine &e) {
        if (PrepareDemo(e, 365, QDate(2025, 12, 31)))
            registerOn(e);
    });
}

} // namespace lumora::bench
