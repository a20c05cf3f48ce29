#include "printhub/rendering.h"

#include "db/filehelpers.h"
#include "db/status.h"
#include "print/printerprofile.h"

#include <QDateTime>
#include <QSet>
#include <exception>

namespace lumora::printhub {

namespace {

QString g_houseName;

QDateTime ParseRequestTime(const QString &ddtime) {
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-M-d H:m:s"}) {
        const QDateTime at = QDateTime::fromString(ddtime.trimmed(), QString::fromLatin1(format));
        if (at.isValid())
            return at;
    }
    return {};
}

} // namespace

QString RenderSafely(const PrintRequest &request, print::TicketCanvas &canvas, const RenderFunction &render) {
    QString status;
    try {
        status = render(request, canvas);
    } catch (const std::exception &error) {
        status = QString::fromUtf8(error.what());
    } catch (...) {
        status = QStringLiteral("打印“%1”时发生未知错误！").arg(request.kind);
    }
    if (canvas.TicketStarted())
        canvas.AbortTicket();
    return status;
}

Renderer MakePainterRenderer(RenderFunction render) {
    return [render = std::move(render)](const PrintRequest &request) -> QString {
        print::PrinterProfile profile;
        print::TicketLayout layout;
        const QString status = print::OpenPrinterProfile(request.printerKey, &profile, &layout);
        if (!db::IsOk(status))
            return status;
        print::PainterCanvas canvas(profile.prprinter, print::PaperWidthOf(profile.prwidth));
        canvas.SetDocumentName(request.key);
        return RenderSafely(request, canvas, render);
    };
}

void SetHouseName(const QString &name) {
    g_houseName = TrimBlanks(name);
}
QString HouseName() {
    return g_houseName;
}

QString TimeOfDay(const QString &ddtime) {
    const QDateTime at = ParseRequestTime(ddtime);
    return at.isValid() ? at.toString(QStringLiteral("HH:mm:ss")) : ddtime;
}

QString ShortDateTime(const QString &ddtime) {
    const QDateTime at = ParseRequestTime(ddtime);
    return at.isValid() ? at.toString(QStringLiteral("yy-MM-dd HH:mm")) : ddtime;
}

void LogRendererNote(const QString &renderer, const QString &what) {
    const QString line = renderer + QStringLiteral("：") + what;
    // A setting that stays wrong would otherwise fill the log with the same line for every ticket.
    static QSet<QString> noted;
    if (noted.contains(line))
        return;
    noted.insert(line);
    qWarning("%s", qPrintable(line));
    db::AppendLog(line);
}

} // namespace lumora::printhub
