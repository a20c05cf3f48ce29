#pragma once
// The main of the insightdesk report benchmarks: offscreen widgets, a station folder of its own with its
// log folder, then for each wanted engine a year of the demo house (2025) and the benchmarks register
// adds on it. LUMORA_BENCH_DATABASE names another MariaDB database, so that two runs side by side keep
// apart.
#include "bench_engines.h"

#include <QApplication>
#include <functional>

namespace lumora::bench {

inline int RunYearReportBenchmarks(int argc, char **argv, const QString &database,
                                   const std::function<void(const Engine &)> &registerOn) {
    OffscreenUnlessAsked();
    QApplication app(argc, argv);
    return RunOnEngines(argc, argv, qEnvironmentVariable("LUMORA_BENCH_DATABASE", database),
                        [&](const Engine &e) {
                            if (PrepareDemo(e, 365, QDate(2025, 12, 31)))
                                registerOn(e);
                        });
}

} // namespace lumora::bench
