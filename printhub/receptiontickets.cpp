#include "printhub/receptiontickets.h"

#include "db/printqueue.h"
#include "db/status.h"
#include "print/printerprofile.h"
#include "printhub/rendering.h"

#include <QStringList>

namespace lumora::printhub {

using print::PrinterProfile;
using print::TicketCanvas;
using print::TicketLayout;

namespace {

// One field line: its label, and whether the field is a time printed short.
struct FieldLine {
    QString label;
    bool time = false;
};

struct ReceptionTicket {
    QString renderer;        // the name its notes in the log go under
    QString incomplete;      // the answer when a field is missing
    bool blankAfterRule;     // one empty line between the rule and the fields
    QList<FieldLine> fields; // in the order the desk packs them
};

const ReceptionTicket &Reservation() {
    static const ReceptionTicket ticket{kReservationKind,
                                        kReservationIncomplete,
                                        true,
                                        {{QStringLiteral("台位："), false},
                                         {QStringLiteral("会员："), false},
                                         {QStringLiteral("人数："), false},
                                         {QStringLiteral("预定时间："), true},
                                         {QStringLiteral("服务员："), false}}};
    return ticket;
}

const ReceptionTicket &QueueNumber() {
    static const ReceptionTicket ticket{kQueueNumberKind,
                                        kQueueNumberIncomplete,
                                        false,
                                        {{QStringLiteral("序号："), false},
                                         {QStringLiteral("人数："), false},
                                         {QStringLiteral("前面人数："), false}}};
    return ticket;
}

// The request arrives without the blanks around its columns. The fields are checked before the first
// line is drawn, so a request missing one prints nothing; fields beyond those printed are not read.
QString Draw(const ReceptionTicket &ticket, const PrintRequest &request, TicketCanvas &canvas) {
    PrinterProfile profile;
    TicketLayout layout;
    QString status = print::OpenPrinterProfile(request.printerKey, &profile, &layout);
    if (!db::IsOk(status))
        return status;
    // The ticket is the same on either roll; an unknown one is still noted.
    PaperOf(profile, ticket.renderer);
    const QStringList fields = db::UnpackTicketFields(request.content);
    if (fields.size() < ticket.fields.size())
        return ticket.incomplete;

    const double gap = layout.gap;
    double y = layout.top;
    if (status = DrawHouseHead(canvas, profile, layout, request.kind, &y); !db::IsOk(status))
        return status;
    y += 1.2 * gap;
    canvas.PrintLineAt(layout.contentX, y, QStringLiteral("打印时间：") + ShortDateTime(request.time));
    y += gap;
    canvas.PrintRule(layout.contentX, y);
    if (ticket.blankAfterRule)
        y += gap;
    for (qsizetype i = 0; i < ticket.fields.size(); ++i) {
        const FieldLine &line = ticket.fields.at(i);
        y += gap;
        canvas.PrintLineAt(layout.contentX, y,
                           line.label + (line.time ? ShortDateTime(fields.at(i)) : fields.at(i)));
    }
    return canvas.EndTicket();
}

Renderer Trimming(Renderer print) {
    // The profile is opened by its key without blanks, as the ticket reads every column it uses.
    return [print = std::move(print)](const PrintRequest &request) { return print(TrimmedRequest(request)); };
}

} // namespace

QString RenderReservation(const PrintRequest &request, TicketCanvas &canvas) {
    return RenderSafely(request, canvas, [](const PrintRequest &r, TicketCanvas &c) {
        return Draw(Reservation(), TrimmedRequest(r), c);
    });
}

Renderer MakeReservationRenderer() {
    return Trimming(MakePainterRenderer(RenderReservation));
}

QString RenderQueueNumber(const PrintRequest &request, TicketCanvas &canvas) {
    return RenderSafely(request, canvas, [](const PrintRequest &r, TicketCanvas &c) {
        return Draw(QueueNumber(), TrimmedRequest(r), c);
    });
}

Renderer MakeQueueNumberRenderer() {
    return Trimming(MakePainterRenderer(RenderQueueNumber));
}

} // namespace lumora::printhub
