// The print service over the demo, on the embedded database and, when LUMORA_TEST_MYSQL_HOST (PORT,
// USER, PASSWORD) names a server, on MariaDB (database canyin_bench_printhub, made anew):
// dispatching 1,000 queued kitchen tickets of 5 lines each to a "pdf:" folder, the pass that finds
// the queue empty, and, beside them, rendering one such ticket alone (to PDF and to a recording).
//
//   build/bench/bench_printhub [--benchmark_filter=SQLite|MariaDB]
#include "bench_engines.h"
#include "db/connection.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"
#include "printhub/kitchenticket.h"
#include "printhub/renderers.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace lumora;
using namespace lumora::printhub;

namespace {

constexpr int kTickets = 1000;
const QString kBill = QStringLiteral("202612319001");
const QString kProfile = QStringLiteral("pr000001");

QString LineKeys() {
    QStringList keys;
    for (int n = 1; n <= 5; ++n)
        keys << QStringLiteral("'%1%2'").arg(kBill).arg(n, 3, 10, QLatin1Char('0'));
    return keys.join(QLatin1Char(','));
}

// A bill of five lines and the first profile writing into the folder.
QString PrepareBill(const QString &folder) {
    QString status = db::Write(QStringLiteral("update kovarin_printer set prprinter = ?, prqiezhitype = ? "
                                              "where prrfnbr = ?"),
                               {QStringLiteral("pdf:") + folder, kOneTicketCut, kProfile})
                         .status;
    if (db::IsOk(status))
        status =
            db::Write(QStringLiteral("insert into kovarin_dingdan (udrfnbr, udthtainum, udnumber, uddesc) "
                                     "values (?, '101', 4, '')"),
                      {kBill})
                .status;
    for (int n = 1; db::IsOk(status) && n <= 5; ++n)
        status =
            db::Write(QStringLiteral("insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany, deunit, "
                                     "dezuofa, deqcflag, decdflag, dehcnum, deczyname) "
                                     "values (?, ?, ?, 1, '份', '少辣', '', '未存', 1, '张三')"),
                      {QStringLiteral("%1%2").arg(kBill).arg(n, 3, 10, QLatin1Char('0')), kBill,
                       QStringLiteral("sp%1").arg(n, 6, 10, QLatin1Char('0'))})
                .status;
    return status;
}

QString QueueTickets(int n) {
    const QString keys = LineKeys();
    return db::RunTransaction([&]() -> QString {
        for (int i = 0; i < n; ++i) {
            const QString status =
                db::QueuePrintJob(kKitchenTicketKind, QStringLiteral("张三"), kBill, keys, QString(),
                                  kProfile, QStringLiteral("fk000001"), QStringLiteral("热菜间"));
            if (!db::IsOk(status))
                return status;
        }
        return QString(db::kOk);
    });
}

void Dispatch1000(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    QTemporaryDir folder;
    const RendererRegistry renderers = ServiceRenderers();
    for (auto _ : state) {
        state.PauseTiming();
        QDir(folder.path()).removeRecursively();
        QString status = QueueTickets(kTickets);
        state.ResumeTiming();
        int printed = 0;
        while (db::IsOk(status) && printed < kTickets) {
            const PassReport report = DispatchPass(renderers, QDateTime::currentDateTime());
            status = report.failed > 0 ? QStringLiteral("a ticket failed") : report.status;
            printed += report.printed;
            if (report.due == 0)
                break;
        }
        if (printed != kTickets) {
            state.SkipWithError(
                qPrintable(QStringLiteral("%1 of %2 printed: %3").arg(printed).arg(kTickets).arg(status)));
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kTickets);
}

void EmptyPass(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    db::Write(QStringLiteral("delete from kovarin_dayinduilie"), {});
    const RendererRegistry renderers = ServiceRenderers();
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        const PassReport report = DispatchPass(renderers, now);
        if (report.due != 0 || !db::IsOk(report.status)) {
            state.SkipWithError("the queue was not empty");
            return;
        }
    }
}

PrintRequest Request() {
    PrintRequest r;
    r.key = QStringLiteral("dd00000001");
    r.kind = kKitchenTicketKind;
    r.billKey = kBill;
    r.content = LineKeys();
    r.printerKey = kProfile;
    r.to = QStringLiteral("热菜间");
    r.time = QStringLiteral("2026-12-31 12:00:00");
    return r;
}

void RenderToPdf(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    const Renderer render = MakeKitchenTicketRenderer();
    const PrintRequest request = Request();
    for (auto _ : state)
        if (render(request) != db::kOk) {
            state.SkipWithError("the ticket did not print");
            return;
        }
    state.SetItemsProcessed(state.iterations());
}

void RenderToRecording(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    const PrintRequest request = Request();
    print::RecordingCanvas canvas;
    for (auto _ : state) {
        if (RenderKitchenTicket(request, canvas) != db::kOk) {
            state.SkipWithError("the ticket did not draw");
            return;
        }
        canvas.tickets.clear();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char **argv) {
    // Tickets are painted with Qt's fonts: a GUI application, offscreen unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir station;
    const std::string filter = bench::StartBenchmarks(&argc, argv, station);
    QDir(station.path()).mkpath(QStringLiteral("log"));
    QTemporaryDir tickets;
    for (const bench::Engine &e : bench::Engines(QStringLiteral("canyin_bench_printhub"))) {
        if (!bench::Wanted(filter, e.name))
            continue;
        if (!bench::PrepareDemo(e, 1))
            continue;
        const QString folder = tickets.filePath(QString::fromStdString(e.name));
        if (const QString status = PrepareBill(folder); !db::IsOk(status)) {
            std::fprintf(stderr, "%s: %s\n", e.name.c_str(), status.toUtf8().constData());
            continue;
        }
        benchmark::RegisterBenchmark(("Dispatch_1000_kitchen_tickets_of_5_lines_to_PDF/" + e.name).c_str(),
                                     Dispatch1000, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Pass_over_an_empty_queue/" + e.name).c_str(), EmptyPass, e)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Render_one_kitchen_ticket_to_PDF/" + e.name).c_str(), RenderToPdf, e)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Render_one_kitchen_ticket_to_a_recording/" + e.name).c_str(),
                                     RenderToRecording, e)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db::CloseConnection();
    return 0;
}
