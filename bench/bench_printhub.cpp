// The print service over the demo, on the embedded database and, when LUMORA_TEST_MYSQL_HOST (PORT,
// USER, PASSWORD) names a server, on MariaDB (database canyin_bench_printhub, made anew):
// dispatching 1,000 queued kitchen tickets of 5 lines each to "pdf:" folders (one pass on one thread
// to one printer, and the running service's workers to one and to four printers), the pass and the
// workers' poll that find the queue empty, and, beside them, rendering one such ticket alone (to PDF
// and to a recording).
//
//   build/bench/bench_printhub [--benchmark_filter=SQLite|MariaDB]
#include "bench_engines.h"
#include "bench_tickets.h"
#include "db/connection.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"
#include "printhub/kitchenticket.h"
#include "printhub/renderers.h"

#include <QApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>

using namespace lumora;
using namespace lumora::printhub;

namespace {

constexpr int kTickets = 1000;
const QString kBill = QStringLiteral("202612319001");
const QString kProfile = QStringLiteral("pr000001");
constexpr int kPrinters = 4;

QString ProfileKey(int n) {
    return QStringLiteral("pr%1").arg(n + 1, 6, 10, QLatin1Char('0'));
}

QString LineKeys() {
    QStringList keys;
    for (int n = 1; n <= 5; ++n)
        keys << QStringLiteral("'%1%2'").arg(kBill).arg(n, 3, 10, QLatin1Char('0'));
    return keys.join(QLatin1Char(','));
}

// A bill of five lines and the first four profiles each writing into a folder of its own under
// folder (relative to the program folder).
QString PrepareBill(const QString &folder) {
    QString status = db::kOk;
    for (int n = 0; db::IsOk(status) && n < kPrinters; ++n)
        status = db::Write(QStringLiteral("update kovarin_printer set prprinter = ?, prqiezhitype = ? "
                                          "where prrfnbr = ?"),
                           {QStringLiteral("pdf:%1/%2").arg(folder).arg(n), kOneTicketCut, ProfileKey(n)})
                             .rows == 1
                     ? QString(db::kOk)
                     : QStringLiteral("no printer profile %1 in the demo").arg(ProfileKey(n));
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

// n tickets, dealt in turn to the first `printers` profiles.
QString QueueTickets(int n, int printers = 1) {
    const QString keys = LineKeys();
    return db::RunTransaction([&]() -> QString {
        for (int i = 0; i < n; ++i) {
            const QString status = db::QueuePrintJob(kKitchenTicketKind, QStringLiteral("张三"), kBill, keys,
                                                     QString(), ProfileKey(i % printers),
                                                     QStringLiteral("fk000001"), QStringLiteral("热菜间"));
            if (!db::IsOk(status))
                return status;
        }
        return QString(db::kOk);
    });
}

// Queues kTickets for `printers` printers before each iteration and runs `pass` until all printed.
void PrintAll(benchmark::State &state, int printers, const std::function<PassReport()> &pass) {
    for (auto _ : state) {
        state.PauseTiming();
        QString status = QueueTickets(kTickets, printers);
        state.ResumeTiming();
        int printed = 0;
        while (db::IsOk(status) && printed < kTickets) {
            const PassReport report = pass();
            if (report.failed > 0 || !report.problems.isEmpty())
                status = QStringLiteral("a ticket failed: ") + report.problems.join(QLatin1Char(' '));
            else
                status = report.status;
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

// One pass on this thread, the way the tests and the drill's drain print.
void Dispatch1000(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    const RendererRegistry renderers = ServiceRenderers();
    PrintAll(state, 1, [&] { return DispatchPass(renderers, QDateTime::currentDateTime()); });
}

// The running service: its workers, one per printer, polled until the queue is empty.
void Workers1000(benchmark::State &state, bench::Engine e, int printers) {
    db::SetConnectionSettings(e.settings);
    PrintWorkers workers(ServiceRenderers());
    PrintAll(state, printers, [&] {
        const QString status = workers.poll();
        workers.waitIdle(60000);
        PassReport report = workers.takeReport();
        report.status = status;
        return report;
    });
}

void EmptyPoll(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    db::Write(QStringLiteral("delete from kovarin_dayinduilie"), {});
    PrintWorkers workers(ServiceRenderers());
    for (auto _ : state)
        if (!db::IsOk(workers.poll()) || !workers.idle()) {
            state.SkipWithError("the queue was not empty");
            return;
        }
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
    bench::RenderTicketToPdf(state, e, MakeKitchenTicketRenderer(), Request());
}

void RenderToRecording(benchmark::State &state, bench::Engine e) {
    bench::DrawTicketToRecording(state, e, RenderKitchenTicket, Request());
}

} // namespace

int main(int argc, char **argv) {
    // Tickets are painted with Qt's fonts: a GUI application.
    bench::OffscreenUnlessAsked();
    QApplication app(argc, argv);
    return bench::RunOnEngines(
        argc, argv, QStringLiteral("canyin_bench_printhub"), [](const bench::Engine &e) {
            if (!bench::PrepareDemo(e, 1) ||
                !bench::Went(e, PrepareBill(QStringLiteral("tickets/") + QString::fromStdString(e.name))))
                return;
            benchmark::RegisterBenchmark(
                ("Dispatch_1000_kitchen_tickets_of_5_lines_to_PDF/" + e.name).c_str(), Dispatch1000, e)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3)
                ->UseRealTime();
            for (const int printers : {1, kPrinters})
                benchmark::RegisterBenchmark(("Workers_print_1000_kitchen_tickets_to_" +
                                              std::to_string(printers) + "_printers/" + e.name)
                                                 .c_str(),
                                             Workers1000, e, printers)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(3)
                    ->UseRealTime();
            benchmark::RegisterBenchmark(("Pass_over_an_empty_queue/" + e.name).c_str(), EmptyPass, e)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("Workers_poll_an_empty_queue/" + e.name).c_str(), EmptyPoll, e)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("Render_one_kitchen_ticket_to_PDF/" + e.name).c_str(), RenderToPdf,
                                         e)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Render_one_kitchen_ticket_to_a_recording/" + e.name).c_str(),
                                         RenderToRecording, e)
                ->Unit(benchmark::kMicrosecond);
        });
}
