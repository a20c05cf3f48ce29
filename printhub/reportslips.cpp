#include "printhub/reportslips.h"

#include "db/decimal.h"
#include "db/packedlist.h"
#include "db/status.h"
#include "print/printerprofile.h"
#include "printhub/rendering.h"

#include <QDate>
#include <QStringList>
#include <QTime>

namespace lumora::printhub {

using print::PaperWidth;
using print::PrinterProfile;
using print::TicketCanvas;
using print::TicketLayout;

namespace {

const QString kRenderer = QStringLiteral("报表");
const QString kBannerStart = QString(8, QLatin1Char('*'));
constexpr double kReceivedPoints = 16;

bool IsBanner(const QString &name) {
    return name.startsWith(kBannerStart);
}

// Every row but a heading needs its value; a slip with one missing prints none of its rows.
bool RowsComplete(const QStringList &names, const QStringList &values) {
    for (qsizetype i = values.size(); i < names.size(); ++i)
        if (!IsBanner(names.at(i)))
            return false;
    return true;
}

QString Slip(const PrintRequest &request, TicketCanvas &canvas) {
    QStringList names, values;
    if (!db::UnpackReportRows(request.content, &names, &values) || !RowsComplete(names, values))
        return kReportIncomplete;

    PrinterProfile profile;
    TicketLayout layout;
    QString status = print::OpenPrinterProfile(request.printerKey, &profile, &layout);
    if (!db::IsOk(status))
        return status;
    const int areaWidth = ReportAreaWidth(PaperOf(profile, kRenderer));

    const double gap = layout.gap;
    double y = layout.top;
    const auto line = [&](const QString &text) {
        y += gap;
        canvas.PrintLineAt(layout.contentX, y, text);
    };
    if (status = print::ApplyTitleFont(canvas, profile); !db::IsOk(status))
        return status;
    canvas.PrintLineAt(layout.titleX, y, request.kind);
    if (status = print::ApplyContentFont(canvas, profile); !db::IsOk(status))
        return status;
    y += 1.2 * gap;
    canvas.PrintLineAt(layout.contentX, y, QStringLiteral("打印：") + ShortDateTime(request.time));
    line(QStringLiteral("开始：") + ReportPeriodTime(request.start));
    line(QStringLiteral("截止：") + ReportPeriodTime(request.to));
    if (request.kind == kCashierReportKind || request.kind == kSalesReportKind)
        line(QStringLiteral("收银：") + request.person);
    for (const QString &piece : print::CutIntoLines(QStringLiteral("区域：") + request.billKey, areaWidth))
        line(piece);
    if (request.kind == kFloorObservationKind)
        line(print::kRuleLine);

    const print::TicketFont content = canvas.Font();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        const QString text =
            IsBanner(name) ? name : name + QStringLiteral("：") + ReportValueText(values.at(i));
        if (name == kReceivedRowName) {
            // Large and bold for this row only; the rows after it print in the content font again.
            print::TicketFont large = content;
            large.points = kReceivedPoints;
            large.bold = true;
            canvas.SetFont(large);
            line(text);
            canvas.SetFont(content);
        } else {
            line(text);
        }
    }
    return canvas.EndTicket();
}

} // namespace

int ReportAreaWidth(PaperWidth paper) {
    return paper == PaperWidth::Roll58 ? 14 : 20;
}

QString ReportPeriodTime(const QString &time) {
    // Date and time read apart, so a local clock change cannot make a stored time invalid.
    const QStringList parts = time.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return time;
    const QDate date = QDate::fromString(parts.at(0), QStringLiteral("yyyy-M-d"));
    QTime clock = QTime::fromString(parts.at(1), QStringLiteral("H:m:s"));
    if (!clock.isValid())
        clock = QTime::fromString(parts.at(1), QStringLiteral("H:m"));
    if (!date.isValid() || !clock.isValid())
        return time;
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           clock.toString(QStringLiteral("HH:mm"));
}

QString ReportValueText(const QString &value) {
    const auto amount = db::Money::Parse(value);
    return amount ? amount->fixedText(2) : value;
}

QString RenderReportSlip(const PrintRequest &request, TicketCanvas &canvas) {
    return RenderSafely(request, canvas, Slip);
}

Renderer MakeReportSlipRenderer() {
    return MakePainterRenderer(RenderReportSlip);
}

} // namespace lumora::printhub
