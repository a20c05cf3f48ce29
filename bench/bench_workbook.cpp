// The workbook export: a 10,000-row, 8-column grid (a cashier summary's shape: a name and seven
// amounts, negatives and cents among them) filled into a copy of its template, from reading the
// template to the renamed copy in temp/. No database.
//
// BM_ExportYearThroughForm exports a year's detail (365 days of 250 payment rows) from a report
// form's grid through "打印", as a user does, and records the longest time the interface thread
// was held: a timer ticks every 5 ms while the export runs, and the longest gap between two ticks
// (or the click itself, which takes the grid's rows) is the counter longest_ui_ms. Goal: under 100.
//
//   build/bench/bench_workbook
#include "report/reportform.h"
#include "report/workbook.h"
#include "report/workbooktemplates.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace lumora::report;

namespace {

constexpr int kRows = 10000;
const QString kTemplate = QStringLiteral("收银报表（按收银员）汇总");

WorkbookFill Grid() {
    WorkbookFill fill;
    fill.templateBaseName = kTemplate;
    fill.outputPrefix = kTemplate;
    fill.header = {{1, 1, QStringLiteral("金湖酒楼--") + kTemplate},
                   {2, 1, QStringLiteral("开始时间：2026-01-01 05:00:00      截止时间：2027-01-01 04:59:59")},
                   {3, 1, QStringLiteral("打印时间：2026-12-31 09:51:07")}};
    fill.tableWidth = 8;
    fill.rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        QStringList row{QStringLiteral("收银员%1").arg(r % 37)};
        for (int c = 1; c < 8; ++c) {
            const qint64 fen = (r * 7919LL + c * 104729LL) % 2000000 - (c == 5 ? 100000 : 0);
            row << QStringLiteral("%1%2.%3")
                       .arg(fen < 0 ? "-" : "")
                       .arg(std::abs(fen) / 100)
                       .arg(std::abs(fen) % 100, 2, 10, QLatin1Char('0'));
        }
        fill.rows.push_back(row);
    }
    fill.signatureFirstColumn = 7;
    fill.signatureLastColumn = 8;
    fill.signature = SignatureText(QStringLiteral("管理员"));
    fill.filterText = QStringLiteral("区域：（全部）；帐单编号：（）；收银员：（）；付款方式：（--全部--"
                                     "）；类型：（汇总）；范围：（当前记录）");
    return fill;
}

// The station of a run is the temporary folder; the benchmark's template is written into its model folder.
QString WriteTemplateInto(const QTemporaryDir &station) {
    qputenv("LUMORA_HOME", QFile::encodeName(station.path()));
    QDir().mkpath(station.filePath(QStringLiteral("model")));
    return WriteTemplate(*FindWorkbookTemplate(kTemplate),
                         station.filePath(QStringLiteral("model/") + TemplateFileName(kTemplate)));
}

void BM_Fill10000Rows(benchmark::State &state) {
    QTemporaryDir station;
    if (const QString status = WriteTemplateInto(station); status != QStringLiteral("OK")) {
        state.SkipWithError(qPrintable(status));
        return;
    }
    const WorkbookFill fill = Grid();
    for (auto _ : state) {
        const WorkbookOutcome out = FillWorkbook(fill);
        if (out.status != QStringLiteral("OK")) {
            state.SkipWithError(qPrintable(out.status));
            break;
        }
        state.PauseTiming();
        QFile::remove(out.path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Fill10000Rows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

constexpr int kYearRows = 365 * 250;

void BM_ExportYearThroughForm(benchmark::State &state) {
    QTemporaryDir station;
    if (const QString status = WriteTemplateInto(station); status != QStringLiteral("OK")) {
        state.SkipWithError(qPrintable(status));
        return;
    }
    const WorkbookOpener previous =
        SetWorkbookOpener([](const QString &path) { return QFile::remove(path); });

    // A detail grid of a year: a day, a bill, a method and five amounts per row.
    GridLayout layout;
    layout.columns = {TextColumn(QStringLiteral("day"), QStringLiteral("日期"), 1200),
                      TextColumn(QStringLiteral("bill"), QStringLiteral("帐单编号"), 1200),
                      TextColumn(QStringLiteral("method"), QStringLiteral("付款方式"), 1200)};
    QStringList fields{QStringLiteral("day"), QStringLiteral("bill"), QStringLiteral("method")};
    for (int c = 0; c < 5; ++c) {
        fields << QStringLiteral("a%1").arg(c);
        layout.columns << MoneyColumn(fields.last(), QStringLiteral("金额%1").arg(c), 1200);
    }
    QVector<QVariantList> rows;
    rows.reserve(kYearRows);
    const QDate first(2026, 1, 1);
    for (int r = 0; r < kYearRows; ++r) {
        QVariantList row{first.addDays(r / 250).toString(QStringLiteral("yyyy-MM-dd")),
                         QStringLiteral("zd%1").arg(r, 8, 10, QLatin1Char('0')),
                         r % 3 ? QStringLiteral("现金") : QStringLiteral("会员卡")};
        for (int c = 0; c < 5; ++c) {
            const qint64 fen = (r * 7919LL + c * 104729LL) % 200000;
            row << QStringLiteral("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QLatin1Char('0'));
        }
        rows << row;
    }
    ReportForm form(QStringLiteral("测试报表"), QStringLiteral("测试报表"));
    form.grid()->fill(layout, lumora::db::RecordSet(fields, std::move(rows)));
    form.setWorkbookExport([](const ReportForm &shown, const ReportFilters &, WorkbookFill *fill) {
        fill->templateBaseName = kTemplate;
        fill->outputPrefix = kTemplate;
        fill->tableWidth = shown.grid()->columns();
        const ReportGrid &grid = *shown.grid();
        fill->rows.reserve(grid.rows());
        for (int r = 1; r < grid.rows(); ++r) {
            QStringList cells;
            cells.reserve(grid.columns());
            for (int c = 0; c < grid.columns(); ++c)
                cells << grid.text(r, c);
            fill->rows.push_back(std::move(cells));
        }
        return QStringLiteral("OK");
    });
    form.show();
    QPushButton *print = form.findChild<QPushButton *>(QStringLiteral("Command3"));

    qint64 longestNs = 0;
    for (auto _ : state) {
        QElapsedTimer gap;
        QTimer watchdog;
        watchdog.setInterval(5);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            longestNs = std::max(longestNs, gap.nsecsElapsed());
            gap.restart();
        });
        bool ended = false;
        const auto done = QObject::connect(&form, &ReportForm::exportFinished, [&ended](bool written) {
            ended = true;
            if (!written)
                std::fprintf(stderr, "export failed\n");
        });
        gap.start();
        print->click(); // the rows are taken here, on the interface thread
        longestNs = std::max(longestNs, gap.nsecsElapsed());
        gap.restart();
        watchdog.start();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        watchdog.stop();
        QObject::disconnect(done);
    }
    state.counters["longest_ui_ms"] = double(longestNs) / 1e6;
    state.SetItemsProcessed(state.iterations() * kYearRows);
    SetWorkbookOpener(previous);
}
BENCHMARK(BM_ExportYearThroughForm)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
