#include "printhub/noticetickets.h"

#include "db/connection.h"
#include "db/status.h"
#include "print/printerprofile.h"
#include "printhub/rendering.h"

namespace lumora::printhub {

using print::PaperWidth;
using print::PrinterProfile;
using print::TicketCanvas;
using print::TicketLayout;

namespace {

// The notice width of the profile's roll; a roll other than 58 or 80 mm is logged and prints as 80.
int LineWidthOf(const PrinterProfile &profile, const QString &renderer) {
    return NoticeLineWidth(PaperOf(profile, renderer));
}

// Draws a notice ticket: the title at the top, then the lines of the head 1.2 gaps below it and one
// gap apart, then the text cut into lines of width characters, one gap apart.
class NoticeDrawing {
public:
    NoticeDrawing(TicketCanvas &canvas, const PrinterProfile &profile, const TicketLayout &layout)
        : canvas_(canvas), profile_(profile), layout_(layout) {}

    QString Title(const QString &title) {
        y_ = layout_.top;
        const QString status = print::ApplyTitleFont(canvas_, profile_);
        if (!db::IsOk(status))
            return status;
        canvas_.PrintLineAt(layout_.titleX, y_, title);
        y_ += 1.2 * layout_.gap;
        first_ = true;
        return print::ApplyContentFont(canvas_, profile_);
    }
    void Line(const QString &text) {
        if (!first_)
            y_ += layout_.gap;
        first_ = false;
        canvas_.PrintLineAt(layout_.contentX, y_, text);
    }
    void Text(const QString &text, int width) {
        for (const QString &piece : print::CutIntoLines(text, width))
            Line(piece);
    }

private:
    TicketCanvas &canvas_;
    const PrinterProfile &profile_;
    const TicketLayout &layout_;
    double y_ = 0;
    bool first_ = true;
};

QString TableNotice(const PrintRequest &request, TicketCanvas &canvas) {
    PrinterProfile profile;
    TicketLayout layout;
    QString status = print::OpenPrinterProfile(request.printerKey, &profile, &layout);
    if (!db::IsOk(status))
        return status;
    // The bill is read before the first line is drawn, so a missing bill prints nothing.
    const auto bill =
        db::QueryRows(QStringLiteral("select udthtainum, udnumber from kovarin_dingdan where udrfnbr = ?"),
                      {request.billKey}, &status);
    if (!bill)
        return status;
    if (bill->recordCount() == 0)
        return QStringLiteral("没有找到帐单“%1”！").arg(request.billKey);
    bill->moveFirst();
    const QString table = TrimBlanks(bill->text(QStringLiteral("udthtainum")));
    const QString guests = bill->text(QStringLiteral("udnumber"));
    const int width = LineWidthOf(profile, QStringLiteral("转台合台通知"));

    NoticeDrawing ticket(canvas, profile, layout);
    if (status = ticket.Title(request.kind); !db::IsOk(status))
        return status;
    ticket.Line(QStringLiteral("时间：") + TimeOfDay(request.time));
    ticket.Line(QStringLiteral("台位：") + table);
    ticket.Line(QStringLiteral("人数：") + guests);
    ticket.Line(print::kRuleLine);
    ticket.Text(request.content, width);
    return canvas.EndTicket();
}

QString PrintNotice(const PrintRequest &request, TicketCanvas &canvas) {
    PrinterProfile profile;
    TicketLayout layout;
    QString status = print::OpenPrinterProfile(request.printerKey, &profile, &layout);
    if (!db::IsOk(status))
        return status;
    const int width = LineWidthOf(profile, QStringLiteral("打印通知"));

    NoticeDrawing ticket(canvas, profile, layout);
    if (status = ticket.Title(kPrintNoticeTitle); !db::IsOk(status))
        return status;
    ticket.Line(QStringLiteral("时间：") + TimeOfDay(request.time));
    ticket.Line(QStringLiteral("打印人：") + request.person);
    ticket.Text(QStringLiteral("  ") + request.content, width);
    return canvas.EndTicket();
}

} // namespace

int NoticeLineWidth(PaperWidth paper) {
    return paper == PaperWidth::Roll58 ? 8 : 12;
}

QString RenderTableNotice(const PrintRequest &request, TicketCanvas &canvas) {
    return RenderSafely(request, canvas, [](const PrintRequest &r, TicketCanvas &c) {
        return TableNotice(TrimmedRequest(r), c);
    });
}

Renderer MakeTableNoticeRenderer() {
    // The profile is opened by its key without blanks, as the notice reads every column it uses.
    Renderer print = MakePainterRenderer(RenderTableNotice);
    return [print](const PrintRequest &request) { return print(TrimmedRequest(request)); };
}

QString RenderPrintNotice(const PrintRequest &request, TicketCanvas &canvas) {
    return RenderSafely(request, canvas, PrintNotice);
}

Renderer MakePrintNoticeRenderer() {
    return MakePainterRenderer(RenderPrintNotice);
}

} // namespace lumora::printhub
