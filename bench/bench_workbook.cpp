// The workbook export: a 10,000-row, 8-column grid (a cashier summary's shape: a name and seven
// amounts, negatives and cents among them) filled into a copy of its template, from reading the
// template to the renamed copy in temp/. No database.
//
//   build/bench/bench_workbook
#include "report/workbook.h"
#include "report/workbooktemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

void BM_Fill10000Rows(benchmark::State &state) {
    QTemporaryDir station;
    qputenv("LUMORA_HOME", QFile::encodeName(station.path()));
    QDir().mkpath(station.filePath(QStringLiteral("model")));
    const QString status =
        WriteTemplate(*FindWorkbookTemplate(kTemplate),
                      station.filePath(QStringLiteral("model/") + TemplateFileName(kTemplate)));
    if (status != QStringLiteral("OK")) {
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

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
