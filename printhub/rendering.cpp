#include "printhub/rendering.h"

#include "db/connection.h"
#include "db/filehelpers.h"
#include "db/status.h"
#include "print/printerprofile.h"

#include <QDateTime>
#include <QMutex>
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
        status = ThrownAnswer(request, &error);
    } catch (...) {
        status = ThrownAnswer(request, nullptr);
    }
    if (canvas.TicketStarted())
        canvas.AbortTicket();
    return status;
}

Renderer MakePainterRenderer(RenderFunction render) {
    return [render = std::move(render)](const PrintRequest &request) -> RenderAnswer {
        print::PrinterProfile profile;
        print::TicketLayout layout;
        const QString status = print::OpenPrinterProfile(request.printerKey, &profile, &layout);
        if (!db::IsOk(status))
            return NothingSentToPrinter(status);
        print::PainterCanvas canvas(profile.prprinter, print::PaperWidthOf(profile.prwidth));
        canvas.SetDocumentName(request.key);
        return RenderSafely(request, canvas, render);
    };
}

QString CheckProfilePrinter(const QString &printerKey) {
    print::PrinterProfile profile;
    print::TicketLayout layout;
    const QString status = print::OpenPrinterProfile(printerKey, &profile, &layout);
    if (!db::IsOk(status))
        return status;
    return print::PainterCanvas::PrinterReady(profile.prprinter);
}

PrintRequest TrimmedRequest(const PrintRequest &request) {
    PrintRequest r = request;
    for (QString *column : {&r.key, &r.kind, &r.person, &r.billKey, &r.content, &r.time, &r.printerName,
                            &r.printerKey, &r.route, &r.to, &r.start})
        *column = TrimBlanks(*column);
    return r;
}

QString ReadKindSettings(const QString &kind, const QString &renderer, KindSettings *settings) {
    *settings = {};
    QString status;
    const auto rows =
        db::QueryRows(QStringLiteral("select dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfccx "
                                     "from kovarin_dfcrelation where dfcdjname = ? order by dfcrfnbr"),
                      {kind}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() == 0) {
        // A kind without settings still prints: lines in key order, nothing optional.
        LogRendererNote(renderer, QStringLiteral("没有单据类型“%1”的打印设置，按默认设置打印").arg(kind));
        return db::kOk;
    }
    rows->moveFirst();
    const auto on = [&](const char *column, const QString &value) {
        return TrimBlanks(rows->text(QString::fromLatin1(column))) == value;
    };
    const QString yes = QStringLiteral("是");
    settings->categoryOrder = on("dfcorder", QStringLiteral("类别顺序"));
    settings->english = on("dfclang", yes);
    settings->count = on("dfccount", yes);
    settings->remarks = on("dfcdesc", yes);
    settings->destination = on("dfcdyd", yes);
    settings->promotions = on("dfccx", yes);
    return db::kOk;
}

print::PaperWidth PaperOf(const print::PrinterProfile &profile, const QString &renderer) {
    const print::PaperWidth paper = print::PaperWidthOf(profile.prwidth);
    if (paper != print::PaperWidth::Other)
        return paper;
    LogRendererNote(renderer, QStringLiteral("打印机“%1”的纸宽“%2”不是 58 或 80，按 80 毫米打印")
                                  .arg(profile.prrfnbr, profile.prwidth));
    return print::PaperWidth::Roll80;
}

void SetHouseName(const QString &name) {
    g_houseName = TrimBlanks(name);
}
QString HouseName() {
    return g_houseName;
}

QString DrawHouseHead(print::TicketCanvas &canvas, const print::PrinterProfile &profile,
                      const print::TicketLayout &layout, const QString &kind, print::Twips *y) {
    if (const QString status = print::ApplyTitleFont(canvas, profile); !db::IsOk(status))
        return status;
    canvas.PrintLineAt(layout.titleX, *y, HouseName());
    *y += 1.2 * layout.gap;
    canvas.PrintLineAt(layout.subtitleX, *y, kind);
    return print::ApplyContentFont(canvas, profile);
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
    // The printers' workers note from several threads.
    static QMutex mutex;
    static QSet<QString> noted;
    {
        QMutexLocker lock(&mutex);
        if (noted.contains(line))
            return;
        noted.insert(line);
    }
    qWarning("%s", qPrintable(line));
    db::AppendLog(line);
}

ItemColumns ItemColumnsFor(print::PaperWidth width) {
    ItemColumns c;
    if (width == print::PaperWidth::Roll58) {
        c.narrow = true;
        c.quantityX = 1500;
        c.lineAmountX = 2000;
        c.billAmountX = 2000;
        c.rightX = 1450;
    }
    return c;
}

} // namespace lumora::printhub
