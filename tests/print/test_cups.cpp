// Tickets printed through a real CUPS server: scripts/test starts a private cupsd whose queue turns
// every job into a PDF file (scripts/private-cups), and the ticket is read back from that file. A test
// that stops a queue or makes it refuse jobs adds a queue of its own for that, so that the shared queue
// keeps printing for the test programs running beside this one.
#include "db/printfailures.h"
#include "print/cupsqueue.h"
#include "print/ticketcanvas.h"
#include "private_cups.h"
#include "test_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace lumora::print;
using lumora::testing::JobsOf;
using lumora::testing::OwnQueue;
using lumora::testing::RunOnServer;

namespace {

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
// its name, or an empty text when none came within the time (0 s: looks once).
QString AwaitPdfHolding(const QString &folder, const QSet<QString> &before, const QStringList &texts,
                        int seconds, QString *seen) {
    QElapsedTimer clock;
    clock.start();
    for (bool first = true; first || clock.elapsed() < seconds * 1000; first = false) {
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

QString Mark(const char *what) {
    return QStringLiteral("%1%2").arg(what).arg(QRandomGenerator::global()->bounded(100000, 999999));
}

// One ticket with a Chinese line and the mark; answers what the canvas said at its end.
QString PrintMarked(const QString &queue, const QString &mark) {
    PainterCanvas canvas(queue, PaperWidth::Roll58);
    canvas.SetDocumentName(mark);
    canvas.SetFont({QStringLiteral("宋体"), 12, false, false});
    canvas.PrintLineAt(200, 200, QStringLiteral("退菜单"));
    canvas.PrintLine(mark);
    return canvas.EndTicket();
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
    // The bars on the dots of the queue's own resolution.
    ASSERT_TRUE(DrawCode39(canvas, mark, 5, 20, 15, true));
    ASSERT_EQ(canvas.EndTicket(), kOk);

    QString seen;
    const QString file =
        AwaitPdfHolding(output, before, {chinese, mark}, lumora::testing::kEventWaitMs / 1000, &seen);
    ASSERT_FALSE(file.isEmpty()) << "no PDF with the ticket's texts in " << output.toStdString()
                                 << " within 30 s; last seen: " << seen.toStdString();
    const QString path = QDir(output).filePath(file);
    // The ticket keeps its roll: 80 mm across, not a page size of the queue's own.
    EXPECT_NEAR(ShownPageWidth(path), 80 / 25.4 * 72, 2) << file.toStdString();
    // And its bar code scans at a receipt printer's resolution.
    QTemporaryDir pages;
    ASSERT_TRUE(pages.isValid());
    QProcess render;
    render.start("pdftoppm", {"-r", "203", "-gray", "-png", "-singlefile", path, pages.filePath("page")});
    ASSERT_TRUE(render.waitForFinished(60000) && render.exitCode() == 0) << "pdftoppm (scripts/install-deps)";
    QProcess scan;
    scan.start("zbarimg", {"--raw", "-q", pages.filePath("page.png")});
    ASSERT_TRUE(scan.waitForFinished(60000)) << "zbarimg (scripts/install-deps)";
    EXPECT_EQ(QString::fromUtf8(scan.readAllStandardOutput()).trimmed(), mark);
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

// A CUPS host that does not answer: one that takes the connection and then says nothing (a socket that
// listens and never reads), and one that does not take it at all (its queue of connections full, as a
// computer that hangs). Asking for the queue, checking a profile's printer and sending a job give up
// after their time, and each answers "打印机没有响应！", a failure tried again, never a success, and
// never a missing printer.
TEST(CupsPrinting, AHostThatDoesNotAnswerGivesUpAndTheTicketFails) {
    for (const bool takesConnections : {true, false}) {
        SCOPED_TRACE(takesConnections ? "the host takes the connection" : "the host takes no connection");
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(listener, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), length), 0);
        ASSERT_EQ(listen(listener, takesConnections ? 8 : 0), 0);
        ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
        // A queue of no connections holds one that is never accepted; a connect after it is not answered.
        const int filler = takesConnections ? -1 : socket(AF_INET, SOCK_STREAM, 0);
        if (!takesConnections) {
            ASSERT_EQ(connect(filler, reinterpret_cast<sockaddr *>(&address), length), 0);
        }
        const QByteArray before = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(ntohs(address.sin_port)));
        SetCupsAnswerSeconds(1);
        QString looked, checked, sent;
        // libcups reads the server's name once per thread: a thread of its own asks the silent host.
        std::thread([&] {
            looked = CupsQueueStatus(LookUpCupsQueue("lumora-silent"));
            checked = PainterCanvas::CheckPrinter("lumora-silent");
            CupsQueue queue;
            queue.name = "lumora-silent";
            queue.queue = "lumora-silent";
            queue.found = queue.accepting = true;
            sent = SubmitCupsPdf(queue, "ticket", "%PDF-1.4", 80, 100);
        }).join();
        SetCupsAnswerSeconds(lumora::db::kPrinterAnswerSeconds);
        if (before.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", before);
        if (filler >= 0)
            close(filler);
        close(listener);
        EXPECT_EQ(looked, lumora::db::kPrinterNotAnswering);
        EXPECT_EQ(checked, lumora::db::kPrinterNotAnswering);
        EXPECT_EQ(sent, lumora::db::kPrinterNotAnswering);
    }
}

// A queue that refuses jobs, or is stopped, prints nothing: the ticket answers why, the server gets no
// job (so none comes out once the queue is back), and the next ticket after the queue is back prints.
TEST(CupsPrinting, RefusingOrStoppedQueueFailsAndSendsNothing) {
    REQUIRE_PRIVATE_CUPS();
    const QString output = qEnvironmentVariable("LUMORA_TEST_CUPS_OUTPUT");
    struct Case {
        const char *name;
        QString off, on; // the commands that take the queue away and bring it back
        QString reason;  // %1: the queue
    };
    const Case cases[] = {
        {"refusing", "cupsreject", "cupsaccept", QStringLiteral("打印机“%1”拒绝接收打印任务！")},
        {"stopped", "cupsdisable", "cupsenable", QStringLiteral("打印机“%1”已停止！")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OwnQueue queue(++n);
        ASSERT_TRUE(queue.added()) << queue.said().toStdString();
        QString said;
        ASSERT_EQ(RunOnServer(c.off, {queue.name()}, &said), 0) << said.toStdString();
        // The queue is still there: the profile stays valid, its tickets wait.
        EXPECT_EQ(PainterCanvas::CheckPrinter(queue.name()), kOk);
        const QSet<QString> before = PdfFiles(output);
        const QString refused = Mark("REFUSED");
        EXPECT_EQ(PrintMarked(queue.name(), refused), c.reason.arg(queue.name()));
        EXPECT_EQ(JobsOf(queue.name()), QString()) << "no job reached the server";

        ASSERT_EQ(RunOnServer(c.on, {queue.name()}, &said), 0) << said.toStdString();
        const QString printed = Mark("PRINTED");
        ASSERT_EQ(PrintMarked(queue.name(), printed), kOk);
        QString seen;
        EXPECT_FALSE(
            AwaitPdfHolding(output, before, {printed}, lumora::testing::kEventWaitMs / 1000, &seen).isEmpty())
            << "the ticket after the queue came back; last seen: " << seen.toStdString();
        // Jobs of a queue print in order: the refused ticket would have come out before this one.
        EXPECT_TRUE(AwaitPdfHolding(output, before, {refused}, 0, &seen).isEmpty()) << seen.toStdString();
    }
}

// A queue taken away after its look-up: the server's refusal reads in Chinese with its IPP status in
// front and what to do, never in the server's English.
TEST(CupsPrinting, AServersRefusalReadsInChinese) {
    REQUIRE_PRIVATE_CUPS();
    const OwnQueue queue(20);
    ASSERT_TRUE(queue.added()) << queue.said().toStdString();
    const CupsQueue found = LookUpCupsQueue(queue.name());
    ASSERT_TRUE(found.found);
    QString said;
    ASSERT_EQ(RunOnServer("lpadmin", {"-x", queue.name()}, &said), 0) << said.toStdString();
    EXPECT_EQ(
        SubmitCupsPdf(found, "gone", "%PDF-1.4\n", 58, 100),
        QStringLiteral(
            "打印机“%1”没有接收打印任务（0x0406: 打印服务器上没有这台打印机，请在打印机设置中重新选择）！")
            .arg(queue.name()));
}

// The print service prints each printer's tickets on a thread of its own: several queues at once, each
// ticket counted only when its server took it, every one arriving.
TEST(CupsPrinting, QueuesPrintSideBySideFromThreads) {
    REQUIRE_PRIVATE_CUPS();
    const QString output = qEnvironmentVariable("LUMORA_TEST_CUPS_OUTPUT");
    constexpr int kQueues = 3, kTickets = 3;
    std::vector<std::unique_ptr<OwnQueue>> queues;
    for (int q = 0; q < kQueues; ++q) {
        queues.push_back(std::make_unique<OwnQueue>(10 + q));
        ASSERT_TRUE(queues.back()->added()) << queues.back()->said().toStdString();
    }
    const QSet<QString> before = PdfFiles(output);
    std::vector<QStringList> marks(kQueues);
    for (int q = 0; q < kQueues; ++q)
        for (int t = 0; t < kTickets; ++t)
            marks[q] << Mark("SIDE");
    std::vector<QStringList> answers(kQueues);
    std::vector<std::thread> threads;
    for (int q = 0; q < kQueues; ++q)
        threads.emplace_back([&, q] {
            for (const QString &mark : marks[q])
                answers[q] << PrintMarked(queues[q]->name(), mark);
        });
    for (std::thread &thread : threads)
        thread.join();
    for (int q = 0; q < kQueues; ++q) {
        EXPECT_EQ(answers[q], QStringList(kTickets, kOk)) << q;
        for (const QString &mark : marks[q]) {
            QString seen;
            EXPECT_FALSE(AwaitPdfHolding(output, before, {mark}, lumora::testing::kEventWaitMs / 1000, &seen)
                             .isEmpty())
                << mark.toStdString() << "; last seen: " << seen.toStdString();
        }
    }
}
