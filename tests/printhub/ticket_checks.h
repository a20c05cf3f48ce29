#pragma once
// What the print service's tests share: a text looked up on a recorded ticket, a tool of the system
// run for its output, a PDF ticket read back as text, and a refused request that drew nothing.
#include "db/program.h"
#include "db/status.h"
#include "print/ticketcanvas.h"

#include <QDir>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace lumora::testing {

// The folder of a test's "pdf:" printer: "tickets" inside the test's program folder, where a file
// printer must write. Made on first use by the printer, as the service makes it.
struct TicketFolder {
    QString printer() const { return QStringLiteral("pdf:tickets"); }
    QString path() const { return db::ProgramPath(QStringLiteral("tickets")); }
};

// The first text item of the ticket that reads exactly text; nullptr when there is none.
inline const print::CanvasItem *FindText(const print::TicketDrawing &drawing, const QString &text) {
    for (const print::CanvasItem &item : drawing.items)
        if (item.kind == print::CanvasItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

// Whether a tool the checks run is installed (scripts/install-deps installs poppler-utils and
// zbar-tools); a test that reads its tickets back asserts it first.
inline ::testing::AssertionResult ToolInstalled(const QString &program) {
    if (QStandardPaths::findExecutable(program).isEmpty())
        return ::testing::AssertionFailure()
               << program.toStdString() << " is missing (scripts/install-deps installs it)";
    return ::testing::AssertionSuccess();
}

// The standard output of a tool; a tool that is missing fails the test.
inline QString RunTool(const QString &program, const QStringList &args) {
    if (const ::testing::AssertionResult installed = ToolInstalled(program); !installed) {
        ADD_FAILURE() << installed.message();
        return {};
    }
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF ticket as pdftotext lays it out, full-width forms folded (："：" reads ":").
inline QString PdfText(const QString &file) {
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC);
}

// Whether a request was refused with the expected reason (any reason but "OK" when expected is empty)
// and drew nothing: no ticket, and none left begun (a title drawn before the failure is dropped).
inline ::testing::AssertionResult RefusedAndDrewNothing(const QString &status, const QString &expected,
                                                        const print::RecordingCanvas &canvas) {
    if (expected.isEmpty() ? status == db::kOk : status != expected)
        return ::testing::AssertionFailure()
               << "the status is \"" << status.toStdString() << "\", not "
               << (expected.isEmpty() ? std::string("a refusal") : "\"" + expected.toStdString() + "\"");
    if (!canvas.tickets.empty())
        return ::testing::AssertionFailure() << canvas.tickets.size() << " tickets were drawn";
    if (canvas.TicketStarted())
        return ::testing::AssertionFailure() << "a ticket was begun and left";
    return ::testing::AssertionSuccess();
}

} // namespace lumora::testing
