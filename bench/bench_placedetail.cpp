// A year's grids as insightdesk and the desk show them, over the 365-day demo (2025-01-01 05:00:00 to
// 2026-01-01 04:59:59, current records, every list ticked): the department form's 明细 (1.01 million grid
// rows), the other year's 明细 below and the combined daily report, each run by its form ("查询": the
// statement on the report's worker, the grid filled on the interface thread), beside the department detail's
// bare statement on a plain connection read as the layer reads (the connection's own sqlite3 handle on
// SQLite, the client library on MariaDB) with its rows read through.
//
//   build/bench/bench_placedetail [--benchmark_filter=SQLite|MariaDB]
//
// Counters: grid_rows; peak_mb, the program's peak resident memory over the run (VmHWM, reset before
// it through /proc/self/clear_refs after the heap's free memory is given back, so the demo's making and
// the benchmarks before do not count); start_mb, the resident memory before the run; longest_stretch_ms, the
// widest gap between two firings of a 5 ms timer while the form ran and filled: the longest the interface
// thread stayed away from its event loop.
//
// Department_detail_of_a_year_to_grid_twice presses "查询" twice in a row on one fresh department form, as
// a user runs the report again, with nothing cleared or trimmed between the runs: its time is that of both,
// peak_mb the peak over both, first_peak_mb the first run's. Department_detail_of_a_year_to_grid_ten_times
// runs it ten times (LUMORA_BENCH_FORM_RUNS=N: N times), each run's peak printed as it ends: peak_mb over
// all, first_peak_mb, second_peak_mb and last_peak_mb the first, second and last run's, climb_mb how far
// the runs after the second rose above the second. The year's other lists of a million lines and more run
// so too, each ten times on one form: insightdesk's 明细 按商品 (Item_detail_of_a_year_to_grid_ten_times),
// 按服务员 (Waiter_...), 按台位 (Table_...) and 帐单统计 (Bill_statistics_detail_...), and the desk's
// 销售报表明细 of the lines (Desk_sales_detail_lines_...).
//
// Department_detail_of_a_year_export_take measures "打印" on the filled department 明细 alone: from
// the click until the workbook's worker has its fill (the export is then cancelled, nothing written);
// its time, longest_stretch_ms and peak_mb are those of that stretch alone. The year's detail fits a
// sheet and is written (29.7 s, a 46.9 MB file); to keep the run shorter,
// Department_detail_of_half_a_year_export_written, run only with LUMORA_BENCH_WRITE_YEAR=1 set, fills
// the form with the first half of the year and goes on until its workbook is written (file_mb its
// size; the file is removed as it would be opened): its time is that to the written file, its stretch
// and peak those of the whole export.
#include "bench_reports.h"
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "frontcounter/salesdetail.h"
#include "insightdesk/billreportform.h"
#include "insightdesk/billstatisticsstatements.h"
#include "insightdesk/combineddaily.h"
#include "insightdesk/salesbyitemstatements.h"
#include "insightdesk/salesbyplace.h"
#include "insightdesk/salesbyplacestatements.h"
#include "insightdesk/salesbytablestatements.h"
#include "insightdesk/salesfilter.h"
#include "insightdesk/staffsalesstatements.h"
#include "platform/messages.h"
#include "report/workbooktemplates.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

using namespace lumora;

namespace {

const report::TimeWindow kYear{QDateTime(QDate(2025, 1, 1), QTime(5, 0, 0)),
                               QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59))};
// The written export takes the first half of the year, to keep the run shorter (the year's is written
// too).
const report::TimeWindow kHalfYear{QDateTime(QDate(2025, 1, 1), QTime(5, 0, 0)),
                                   QDateTime(QDate(2025, 7, 1), QTime(4, 59, 59))};

// A field of /proc/self/status in megabytes (VmHWM, VmRSS).
double StatusMegabytes(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Sets VmHWM back to the resident memory of now.
void ResetPeakOnly() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Gives the heap's free memory back (what an earlier benchmark left), then sets VmHWM back.
void ResetPeak() {
    malloc_trim(0);
    ResetPeakOnly();
}

// The longest stay away from the event loop while it runs: the widest gap between two firings of a 5 ms
// timer, from start() to stop().
class StretchWatch {
public:
    StretchWatch() {
        tick_.setInterval(5);
        QObject::connect(&tick_, &QTimer::timeout, [this] { lap(); });
    }
    void start() {
        since_.start();
        tick_.start();
    }
    void stop() {
        tick_.stop();
        lap();
    }
    double longestMs() const { return longest_; }

private:
    void lap() {
        longest_ = std::max(longest_, double(since_.nsecsElapsed()) / 1e6);
        since_.restart();
    }
    QElapsedTimer since_;
    QTimer tick_;
    double longest_ = 0;
};

// Runs form's query and waits for its grid: whether it filled, the longest stay away from the event loop
// in *longest.
bool QueryForm(report::ReportForm &form, double *longest) {
    QEventLoop loop;
    bool filled = false;
    const auto done = QObject::connect(&form, &report::ReportForm::runFinished, &loop, [&](bool ok) {
        filled = ok;
        loop.quit();
    });
    StretchWatch watch;
    watch.start();
    form.runQuery();
    if (form.running())
        loop.exec();
    watch.stop();
    *longest = std::max(*longest, watch.longestMs());
    QObject::disconnect(done);
    return filled;
}

// Runs form's query and waits for its grid, measuring the longest stay away from the event loop.
void RunForm(benchmark::State &state, report::ReportForm &form) {
    double longest = 0, peak = 0, start = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.grid()->clear(form.grid()->layout());
        ResetPeak();
        start = StatusMegabytes("VmRSS:");
        state.ResumeTiming();
        if (!QueryForm(form, &longest)) {
            state.SkipWithError("the query did not fill the grid");
            return;
        }
        peak = StatusMegabytes("VmHWM:");
    }
    state.counters["grid_rows"] = form.grid()->rows();
    state.counters["peak_mb"] = peak;
    state.counters["start_mb"] = start;
    state.counters["longest_stretch_ms"] = longest;
}

void DepartmentDetail(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    insightdesk::SalesReportForm form(insightdesk::SalesByPlaceReport(insightdesk::SalesPlace::Department));
    form.setWindow(kYear);
    form.findChild<QComboBox *>(form.kind().shape.typeCombo)->setCurrentText(insightdesk::kSalesDetailLevel);
    form.show();
    RunForm(state, form);
}

// "查询" again and again on one form, as a user runs the report again: each run reads and fills while the
// form still holds what the run before left, nothing trimmed between them. Each run's peak is taken on its
// own (VmHWM set back to the resident memory at its start, nothing given back): peak_mb is the peak over
// every run, first_peak_mb, second_peak_mb and last_peak_mb those of the first, the second and the last
// run, later_peak_mb the peak over the runs after the second, and climb_mb how far that lies above the
// second's. makeForm makes the form anew for each iteration, its window and type set.
void FormRuns(benchmark::State &state, const bench::Engine &e, int runs,
              const std::function<std::unique_ptr<report::ReportForm>()> &makeForm) {
    db::SetConnectionSettings(e.settings);
    std::unique_ptr<report::ReportForm> form;
    double longest = 0, start = 0;
    std::vector<double> peaks;
    for (auto _ : state) {
        state.PauseTiming();
        form = makeForm();
        form->show();
        ResetPeak();
        start = StatusMegabytes("VmRSS:");
        peaks.clear();
        state.ResumeTiming();
        for (int run = 0; run < runs; ++run) {
            if (run > 0)
                ResetPeakOnly();
            if (!QueryForm(*form, &longest)) {
                state.SkipWithError("the query did not fill the grid");
                return;
            }
            peaks.push_back(StatusMegabytes("VmHWM:"));
            std::fprintf(stderr, "%s %s: run %d of %d: peak %.0f MB, resident %.0f MB\n",
                         form->objectName().toUtf8().constData(), e.name.c_str(), run + 1, runs, peaks.back(),
                         StatusMegabytes("VmRSS:"));
        }
    }
    state.counters["grid_rows"] = form->grid()->rows();
    state.counters["peak_mb"] = *std::max_element(peaks.begin(), peaks.end());
    state.counters["first_peak_mb"] = peaks.front();
    state.counters["last_peak_mb"] = peaks.back();
    if (peaks.size() > 1)
        state.counters["second_peak_mb"] = peaks[1];
    if (peaks.size() > 2) {
        const double later = *std::max_element(peaks.begin() + 2, peaks.end());
        state.counters["later_peak_mb"] = later;
        state.counters["climb_mb"] = later - peaks[1];
    }
    state.counters["start_mb"] = start;
    state.counters["longest_stretch_ms"] = longest;
}

// Ten runs, or LUMORA_BENCH_FORM_RUNS.
int FormRunsAsked() {
    bool given = false;
    const int runs = qEnvironmentVariableIntValue("LUMORA_BENCH_FORM_RUNS", &given);
    return given && runs > 0 ? runs : 10;
}

// A form over the year with its type combo (typeCombo, its object name) at type.
template <class Form>
std::unique_ptr<report::ReportForm> YearForm(std::unique_ptr<Form> form, const QString &typeCombo,
                                             const QString &type) {
    form->setWindow(kYear);
    form->template findChild<QComboBox *>(typeCombo)->setCurrentText(type);
    return form;
}

std::unique_ptr<report::ReportForm> SalesForm(const insightdesk::SalesReportKind &kind, const QString &type) {
    return YearForm(std::make_unique<insightdesk::SalesReportForm>(kind), kind.shape.typeCombo, type);
}

std::unique_ptr<report::ReportForm> DepartmentDetailForm() {
    return SalesForm(insightdesk::SalesByPlaceReport(insightdesk::SalesPlace::Department),
                     insightdesk::kSalesDetailLevel);
}

// The year's other 明细 forms queried again and again: insightdesk's 按商品, 按服务员 and 按台位, 帐单统计
// and the desk's 销售报表明细 of the lines.
std::unique_ptr<report::ReportForm> ItemDetailForm() {
    return SalesForm(insightdesk::SalesByItemReport(), report::kDetail);
}

std::unique_ptr<report::ReportForm> WaiterDetailForm() {
    return SalesForm(insightdesk::StaffSalesReport(insightdesk::StaffRole::Waiter), report::kDetail);
}

std::unique_ptr<report::ReportForm> TableDetailForm() {
    return SalesForm(insightdesk::SalesByTableReport(), report::kDetail);
}

std::unique_ptr<report::ReportForm> BillStatisticsDetailForm() {
    return YearForm(std::make_unique<insightdesk::BillReportForm>(insightdesk::BillStatisticsReport()),
                    QStringLiteral("Combo5"), report::kDetail);
}

std::unique_ptr<report::ReportForm> DeskSalesDetailForm() {
    return YearForm(std::make_unique<frontcounter::SalesDetailForm>(), QStringLiteral("Combo4"),
                    report::kDetail);
}

// "打印" on the filled department detail: until the worker has the fill (then cancelled), or, toFile,
// until the workbook is written (the opener removes it).
void ExportDepartmentDetail(benchmark::State &state, bench::Engine e, bool toFile) {
    db::SetConnectionSettings(e.settings);
    const insightdesk::SalesReportKind &kind =
        insightdesk::SalesByPlaceReport(insightdesk::SalesPlace::Department);
    insightdesk::SalesFilter detail;
    detail.typeText = insightdesk::kSalesDetailLevel;
    const QString templateName = insightdesk::SalesPrintOf(kind, detail).templateName;
    if (toFile) {
        QDir().mkpath(db::ProgramPath(QStringLiteral("model")));
        const QString written = report::WriteTemplate(*report::FindWorkbookTemplate(templateName),
                                                      db::ProgramPath(QStringLiteral("model/")) +
                                                          report::TemplateFileName(templateName));
        if (written != QLatin1String("OK")) {
            state.SkipWithError(written.toStdString().c_str());
            return;
        }
    }
    double fileMb = 0;
    const report::WorkbookOpener previous = report::SetWorkbookOpener([&fileMb](const QString &path) {
        fileMb = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
        return QFile::remove(path);
    });
    insightdesk::SalesReportForm form(kind);
    form.setWindow(toFile ? kHalfYear : kYear);
    form.findChild<QComboBox *>(form.kind().shape.typeCombo)->setCurrentText(insightdesk::kSalesDetailLevel);
    form.show();
    double longest = 0, peak = 0, start = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QEventLoop loop;
        bool filled = false;
        const auto done = QObject::connect(&form, &report::ReportForm::runFinished, &loop, [&](bool ok) {
            filled = ok;
            loop.quit();
        });
        form.runQuery();
        if (form.running())
            loop.exec();
        QObject::disconnect(done);
        if (!filled) {
            state.SkipWithError("the query did not fill the grid");
            break;
        }
        ResetPeak();
        start = StatusMegabytes("VmRSS:");
        state.ResumeTiming();
        StretchWatch watch;
        watch.start();
        bool written = false;
        QEventLoop exported;
        const auto ended =
            QObject::connect(&form, &report::ReportForm::exportFinished, &exported, [&](bool ok) {
                written = ok;
                exported.quit();
            });
        form.runExport(); // the worker is started when this returns
        QCoreApplication::processEvents();
        const bool started = form.exporting();
        if (toFile && started)
            exported.exec();
        watch.stop();
        QObject::disconnect(ended);
        longest = std::max(longest, watch.longestMs());
        peak = StatusMegabytes("VmHWM:");
        state.PauseTiming();
        form.cancelExport();
        state.ResumeTiming();
        if (!started || (toFile && !written)) {
            state.SkipWithError(started ? "the workbook was not written" : "the export did not start");
            break;
        }
    }
    report::SetWorkbookOpener(previous);
    state.counters["grid_rows"] = form.grid()->rows();
    state.counters["peak_mb"] = peak;
    state.counters["start_mb"] = start;
    state.counters["longest_stretch_ms"] = longest;
    if (toFile)
        state.counters["file_mb"] = fileMb;
}

void DepartmentDetailExportTake(benchmark::State &state, bench::Engine e) {
    ExportDepartmentDetail(state, e, false);
}

void DepartmentDetailExportWritten(benchmark::State &state, bench::Engine e) {
    ExportDepartmentDetail(state, e, true);
}

void CombinedDaily(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    insightdesk::CombinedReportForm form(insightdesk::CombinedDailyReport());
    form.setWindow(kYear);
    form.show();
    RunForm(state, form);
}

// The department run alone, as its worker runs it, without the grid.
void DepartmentDetailRun(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    db::SetThreadStatementTimeout(0);
    insightdesk::PlaceSalesFilter filter;
    {
        insightdesk::SalesReportForm form(
            insightdesk::SalesByPlaceReport(insightdesk::SalesPlace::Department));
        form.setWindow(kYear);
        form.findChild<QComboBox *>(form.kind().shape.typeCombo)
            ->setCurrentText(insightdesk::kSalesDetailLevel);
        filter = insightdesk::PlaceSalesFilterOf(
            insightdesk::SalesPlace::Department,
            insightdesk::SalesFilterOf(form.currentFilters(), form.kind().shape));
    }
    int rows = 0;
    for (auto _ : state) {
        const report::RunResult result = insightdesk::RunPlaceSales(filter);
        if (!result.ok()) {
            state.SkipWithError(result.status.toStdString().c_str());
            break;
        }
        rows = result.rows->recordCount();
    }
    state.counters["rows"] = rows;
    db::SetThreadStatementTimeout(std::nullopt);
}

void DepartmentDetailBare(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    insightdesk::PlaceSalesFilter filter;
    filter.place = insightdesk::SalesPlace::Department;
    filter.level = insightdesk::SalesLevel::Detail;
    filter.window = kYear;
    QVariantList values;
    const QString sql = insightdesk::PlaceSalesStatement(filter, &values);
    bench::RunBareStatement(state, e, sql, values);
}

void Register(const bench::Engine &e) {
    const auto seconds = [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    };
    seconds(benchmark::RegisterBenchmark(("Department_detail_of_a_year_bare/" + e.name).c_str(),
                                         DepartmentDetailBare, e));
    seconds(benchmark::RegisterBenchmark(("Department_detail_of_a_year_to_grid/" + e.name).c_str(),
                                         DepartmentDetail, e));
    const auto runs = [&e, &seconds](const std::string &name, int times,
                                     std::unique_ptr<report::ReportForm> (*form)()) {
        seconds(benchmark::RegisterBenchmark(
            (name + "/" + e.name).c_str(),
            [e, times, form](benchmark::State &state) { FormRuns(state, e, times, form); }));
    };
    runs("Department_detail_of_a_year_to_grid_twice", 2, DepartmentDetailForm);
    runs("Department_detail_of_a_year_to_grid_ten_times", FormRunsAsked(), DepartmentDetailForm);
    runs("Item_detail_of_a_year_to_grid_ten_times", FormRunsAsked(), ItemDetailForm);
    runs("Waiter_detail_of_a_year_to_grid_ten_times", FormRunsAsked(), WaiterDetailForm);
    runs("Table_detail_of_a_year_to_grid_ten_times", FormRunsAsked(), TableDetailForm);
    runs("Bill_statistics_detail_of_a_year_to_grid_ten_times", FormRunsAsked(), BillStatisticsDetailForm);
    runs("Desk_sales_detail_lines_of_a_year_to_grid_ten_times", FormRunsAsked(), DeskSalesDetailForm);
    seconds(benchmark::RegisterBenchmark(("Department_detail_of_a_year_export_take/" + e.name).c_str(),
                                         DepartmentDetailExportTake, e));
    // Writing half a year's workbook takes a minute and puts its sheet's text (hundreds of MB) in temp/: run
    // only when asked.
    if (!qEnvironmentVariableIsEmpty("LUMORA_BENCH_WRITE_YEAR"))
        seconds(benchmark::RegisterBenchmark(
            ("Department_detail_of_half_a_year_export_written/" + e.name).c_str(),
            DepartmentDetailExportWritten, e));
    seconds(benchmark::RegisterBenchmark(("Department_detail_of_a_year_run_alone/" + e.name).c_str(),
                                         DepartmentDetailRun, e));
    seconds(benchmark::RegisterBenchmark(("Combined_daily_of_a_year_to_grid/" + e.name).c_str(),
                                         CombinedDaily, e));
}

} // namespace

int main(int argc, char **argv) {
    // A failed run's message is printed, not shown in a box that would wait for a click.
    platform::SetMessageAnswerer([](const platform::ShownMessage &m) {
        std::fprintf(stderr, "%s: %s\n", m.title.toUtf8().constData(), m.text.toUtf8().constData());
        return QMessageBox::Ok;
    });
    return bench::RunYearReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_placedetail"), Register);
}
