// A ticket printed through a real CUPS server: scripts/test starts a private cupsd whose queue turns
// every job into a PDF file (scripts/private-cups), and the ticket is read back from that file.
#include "print/ticketcanvas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using namespace lumora::print;

namespace {

// Without the private server these tests cannot run; when it was meant to be there, that is a failure.
#define REQUIRE_PRIVATE_CUPS()                                                                               \
    do {                                                                                                     \
        if (qEnvironmentVariableIsEmpty("LUMORA_TEST_CUPS_PRINTER") ||                                       \
            qEnvironmentVariableIsEmpty("LUMORA_TEST_CUPS_OUTPUT")) {                                        \
            if (qEnvironmentVariable("LUMORA_REQUIRE_CUPS") == QLatin1String("1"))                           \
                FAIL() << "LUMORA_REQUIRE_CUPS=1 but LUMORA_TEST_CUPS_PRINTER/OUTPUT are not set";           \
            GTEST_SKIP() << "NO CUPS SERVER: run under scripts/test or scripts/private-cups to print "       \
                            "through a real queue";                                                          \
        }                                                                                                    \
    } while (0)

QString PdfText(const QString &file) {
    QProcess process;
    process.start("pdftotext", {"-raw", file, "-"});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    // The text of a ticket that went through PostScript comes back in pieces; compare without blanks.
    QString text =
        QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression("\\s"));
    return text;
}

// The width of the first page as it shows, in points (a page turned by 90 or 270 degrees shows its
// height as its width); 0 when pdfinfo cannot read the file.
double ShownPageWidth(const QString &file) {
    QProcess process;
    process.start("pdfinfo", {file});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return 0;
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    const QRegularExpressionMatch turn = QRegularExpression("Page rot:\\s+([0-9]+)").match(info);
    if (!size.hasMatch())
        return 0;
    const int degrees = turn.hasMatch() ? turn.captured(1).toInt() : 0;
    return (degrees % 180 == 90 ? size.captured(2) : size.captured(1)).toDouble();
}

QSet<QString> PdfFiles(const QString &folder) {
    const QStringList names = QDir(folder).entryList({"*.pdf"}, QDir::Files);
    return {names.begin(), names.end()};
}

// Waits for a PDF file that was not in `before` and whose text holds every one of `texts`; returns
// its name, or an empty text when none came within the time.
QString AwaitPdfHolding(const QString &folder, const QSet<QString> &before, const QStringList &texts,
                        int seconds, QString *seen) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000) {
        for (const QString &name : PdfFiles(folder)) {
            if (before.contains(name))
                continue;
            const QString text = PdfText(QDir(folder).filePath(name));
            *seen = name + ": " + text;
            bool all = true;
            for (const QString &t : texts)
                all = all && text.contains(t);
            if (all)
                return name;
        }
        QThread::msleep(250);
    }
    return {};
}

} // namespace

TEST(CupsPrinting, TicketArrivesAsPdfWithItsTexts) {
    REQUIRE_PRIVATE_CUPS();
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "scripts/install-deps installs it";
    const QString queue = qEnvironmentVariable("LUMORA_TEST_CUPS_PRINTER");
    const QString output = qEnvironmentVariable("LUMORA_TEST_CUPS_OUTPUT");
    ASSERT_EQ(PainterCanvas::CheckPrinter(queue), kOk) << queue.toStdString();

    // A mark of this run, so that no earlier file can pass for this ticket.
    const QString mark = QStringLiteral("CUPS%1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    const QString chinese = QStringLiteral("厨房打印测试");
    const QSet<QString> before = PdfFiles(output);

    PainterCanvas canvas(queue, PaperWidth::Roll80);
    canvas.SetDocumentName(mark);
    canvas.SetFont({QStringLiteral("宋体"), 14, true, false});
    canvas.PrintLineAt(200, 200, chinese);
    canvas.SetFont({QStringLiteral("宋体"), 10, false, false});
    canvas.PrintLine(mark);
    canvas.PrintRule(0, canvas.Y());
    ASSERT_EQ(canvas.EndTicket(), kOk);

    QString seen;
    const QString file = AwaitPdfHolding(output, before, {chinese, mark}, 30, &seen);
    EXPECT_FALSE(file.isEmpty()) << "no PDF with the ticket's texts in " << output.toStdString()
                                 << " within 30 s; last seen: " << seen.toStdString();
    // The ticket keeps its roll: 80 mm across, not a page size of the queue's own.
    if (!file.isEmpty()) {
        EXPECT_NEAR(ShownPageWidth(QDir(output).filePath(file)), 80 / 25.4 * 72, 2) << file.toStdString();
    }
}

TEST(CupsPrinting, NameThatIsNoQueueHasNoPrinter) {
    // Without a server there is no queue at all, so this holds either way.
    for (const QString &name : {QStringLiteral("lumora-no-such-queue"), QStringLiteral("")}) {
        EXPECT_EQ(PainterCanvas::CheckPrinter(name), kNoPrinterMessage) << name.toStdString();
        PainterCanvas canvas(name, PaperWidth::Roll80);
        canvas.PrintLine(QStringLiteral("不应打印"));
        EXPECT_EQ(canvas.EndTicket(), kNoPrinterMessage) << name.toStdString();
    }
    if (!qEnvironmentVariableIsEmpty("LUMORA_TEST_CUPS_PRINTER")) {
        // Queue names count case: another spelling of the private queue is not a queue.
        const QString queue = qEnvironmentVariable("LUMORA_TEST_CUPS_PRINTER");
        EXPECT_EQ(PainterCanvas::CheckPrinter(queue.toUpper()), kNoPrinterMessage);
    }
}
