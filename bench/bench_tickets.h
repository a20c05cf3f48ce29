#pragma once
// A ticket of the print service rendered over and over on an engine: through its renderer to a PDF file,
// and drawn onto a recording alone. Each rendering counts as one item.
#include "bench_engines.h"
#include "db/connection.h"
#include "db/status.h"
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace lumora::bench {

inline void RenderTicketToPdf(benchmark::State &state, const Engine &e, const printhub::Renderer &render,
                              const printhub::PrintRequest &request) {
    db::SetConnectionSettings(e.settings);
    for (auto _ : state)
        if (const QString status = render(request).text; status != db::kOk) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
    state.SetItemsProcessed(state.iterations());
}

using TicketDraw = QString (*)(const printhub::PrintRequest &, print::TicketCanvas &);

inline void DrawTicketToRecording(benchmark::State &state, const Engine &e, TicketDraw draw,
                                  const printhub::PrintRequest &request) {
    db::SetConnectionSettings(e.settings);
    print::RecordingCanvas canvas;
    for (auto _ : state) {
        if (const QString status = draw(request, canvas); status != db::kOk) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        canvas.tickets.clear();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace lumora::bench
