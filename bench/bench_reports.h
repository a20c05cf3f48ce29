#pragma once
// The main of the insightdesk report benchmarks: offscreen widgets, a station folder of its own with its
// log folder, then for each wanted engine a year of the demo house (2025) and the benchmarks register
// adds on it. LUMORA_BENCH_DATABASE names another MariaDB database, so that two runs side by side keep
// apart.
#include "bench_engines.h"
#include "db/connection.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace lumora::bench {

inline int RunYearReportBenchmarks(int argc, char **argv, const QString &database,
                                   const std::function<void(const Engine &)> &registerOn) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir station;
    const std::string filter = StartBenchmarks(&argc, argv, station);
    QDir(station.path()).mkpath(QStringLiteral("log"));
    for (const Engine &e : Engines(qEnvironmentVariable("LUMORA_BENCH_DATABASE", database))) {
        if (!Wanted(filter, e.name))
            continue;
        if (!PrepareDemo(e, 365, QDate(2025, 12, 31)))
            continue;
        registerOn(e);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db::CloseConnection();
    return 0;
}

} // namespace lumora::bench
