// The print service against a real CUPS queue, on both engines: a queue that refuses jobs or is
// stopped keeps its ticket in the print queue, failed with the reason and counted at the desks, and
// nothing reaches the printer; once the queue takes jobs again the ticket prints, once.
#include "db/connection.h"
#include "db/printfailures.h"
#include "db/status.h"
#include "printhub/dispatcher.h"
#include "printhub/renderers.h"
#include "printhub/rendering.h"
#include "private_cups.h"
#include "test_database.h"
#include "test_wait.h"
#include "ticket_checks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::printhub;
using lumora::testing::DatabaseTest;
using lumora::testing::OwnQueue;
using lumora::testing::RunOnServer;

namespace {

const QDateTime kNoon = QDateTime::fromString("2026-12-31 12:00:00", "yyyy-MM-dd HH:mm:ss");

// The PDF files of the server's output folder whose text holds mark, waiting up to seconds for one.
int PrintedHolding(const QString &mark, int seconds) {
    const QString output = qEnvironmentVariable("LUMORA_TEST_CUPS_OUTPUT");
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int found = 0;
        for (const QString &name : QDir(output).entryList({"*.pdf"}, QDir::Files))
            // Through PostScript the text may come back in pieces: compared without blanks.
            found += lumora::testing::PdfText(QDir(output).filePath(name))
                             .remove(QRegularExpression("\\s"))
                             .contains(mark)
                         ? 1
                         : 0;
        if (found > 0 || clock.elapsed() >= seconds * 1000)
            return found;
        QThread::msleep(250);
    }
}

} // namespace

class CupsService : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    }
    void printerOn(const QString &queue) {
        exec("delete from kovarin_printer where prrfnbr = 'prcups01'");
        exec("insert into kovarin_printer (prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, "
             "prfont_title, prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
             "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj) "
             "values ('prcups01', '吧台打印机', ?, '80', '是', '整单切纸', '黑体', '宋体', '14', '10', "
             "'粗体', "
             "'常规', 10, 4, 2, 5, 4)",
             {queue});
    }
};

TEST_P(CupsService, ARefusingOrStoppedQueueKeepsItsTicketUntilItTakesJobsAgain) {
    REQUIRE_PRIVATE_CUPS();
    const struct {
        const char *name, *off, *on;
    } cases[] = {{"refusing", "cupsreject", "cupsaccept"}, {"stopped", "cupsdisable", "cupsenable"}};
    int n = 100;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from kovarin_dayinduilie");
        const OwnQueue queue(++n);
        ASSERT_TRUE(queue.added()) << queue.said().toStdString();
        printerOn(queue.name());
        QString said;
        ASSERT_EQ(RunOnServer(c.off, {queue.name()}, &said), 0) << said.toStdString();
        const QString mark =
            QStringLiteral("NOTICE%1").arg(QRandomGenerator::global()->bounded(100000, 999999));
        exec("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddperson, dddesc, ddtime, ddprnbr) "
             "values ('dd00000001', '打印通知', '张三', ?, '2026-12-31 12:00:00', 'prcups01')",
             {mark});

        PassReport pass = DispatchPass(ServiceRenderers(), kNoon);
        EXPECT_EQ(pass.printed, 0);
        EXPECT_EQ(pass.failed, 1);
        EXPECT_EQ(scalar("select ddstate from kovarin_dayinduilie"), kStateFailed);
        EXPECT_TRUE(scalar("select ddreason from kovarin_dayinduilie").contains(queue.name()));
        // The desks see it.
        db::PrintFailureSummary summary;
        ASSERT_EQ(db::ReadPrintFailureSummary(&summary), db::kOk);
        EXPECT_EQ(summary.count, 1);
        EXPECT_EQ(summary.printers, QStringList{"吧台打印机"});

        // The service's check sees the queue still off: the ticket waits out its pause.
        EXPECT_NE(CheckProfilePrinter("prcups01"), db::kOk);
        ASSERT_EQ(RecheckPrinter(CheckProfilePrinter, "prcups01", kNoon.addSecs(1)), db::kOk);
        EXPECT_EQ(DispatchPass(ServiceRenderers(), kNoon.addSecs(1)).due, 0);

        // Once the queue takes jobs again the check passes, and the ticket prints at once.
        ASSERT_EQ(RunOnServer(c.on, {queue.name()}, &said), 0) << said.toStdString();
        EXPECT_EQ(CheckProfilePrinter("prcups01"), db::kOk);
        ASSERT_EQ(RecheckPrinter(CheckProfilePrinter, "prcups01", kNoon.addSecs(2)), db::kOk);
        pass = DispatchPass(ServiceRenderers(), kNoon.addSecs(2));
        EXPECT_EQ(pass.printed, 1);
        EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
        EXPECT_EQ(PrintedHolding(mark, lumora::testing::kEventWaitMs / 1000), 1)
            << "printed once the queue took jobs, and only once";
    }
}

LUMORA_ON_BOTH_ENGINES(CupsService);
