// The print service on the demo restaurant: a bill saved at the cash desk comes out of the "pdf:"
// printers as the kitchens' tickets, the hot kitchen's one per dish with a bar code that scans back
// to the dish's serial; a ticket for a printer that is switched off waits as failed and prints when
// the printer is back.
#include "db/connection.h"
#include "db/keycodes.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "demo.h"
#include "dining/billlines.h"
#include "dining/billrecords.h"
#include "dining/billsave.h"
#include "dining/opentable.h"
#include "printhub/kitchenticket.h"
#include "printhub/renderers.h"
#include "session/session.h"
#include "test_database.h"
#include "ticket_checks.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::printhub;
using lumora::testing::DatabaseTest;
using lumora::testing::PdfText;
using lumora::testing::RunTool;

namespace {

const session::User kCashier{QStringLiteral("us000001"), QStringLiteral("系统管理员")};

// Whether the ticket's text holds the name. The PDF's fonts may map a character to its radical's
// code point (鱼 read back as ⻥), so any character of the radical blocks stands for any character.
bool Shows(const QString &text, const QString &name) {
    QString pattern;
    for (const QChar c : name)
        pattern += "(?:" + QRegularExpression::escape(QString(c)) + "|[\\x{2E80}-\\x{2FDF}])";
    return QRegularExpression(pattern).match(text).hasMatch();
}

QStringList Pdfs(const QString &folder) {
    return QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name);
}

} // namespace

class DemoTickets : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *tool : {"pdftotext", "pdftoppm", "zbarimg"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_FAIL() << tool << " is missing (scripts/install-deps installs it)";
        ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
        setup::DemoOptions demo;
        demo.days = 0;
        ASSERT_EQ(setup::WriteDemo(demo), db::kOk);
        session::SetCurrentUser(kCashier);
    }
    // Opens a free table of the hall and orders one of each item named, then saves the bill.
    QString saveBill(const QStringList &items, QString *billKey) {
        const QString table =
            scalar("select thrfnbr from kovarin_th where thtaiweiflag = '空台' order by thrfnbr");
        const QString number = scalar("select thtainum from kovarin_th where thrfnbr = ?", {table});
        QString status = dining::OpenTableBill(
            {table, number, "4", kCashier.name, QString(), lumora::testing::ServerTime(), kCashier}, billKey);
        for (const QString &name : items) {
            if (!db::IsOk(status))
                break;
            const auto rows = db::QueryRows(
                "select sprfnbr, spname_cn, spunit, spunit2, spprice from kovarin_sp where spname_cn = ?",
                {name}, &status);
            if (!rows || rows->recordCount() == 0)
                return "no item " + name;
            const QVariantList &r = rows->rows()[0];
            status = dining::AddOrderedItem(
                {*billKey,
                 {r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()},
                 db::Quantity::Whole(1),
                 db::Quantity::Whole(1),
                 kCashier.name,
                 kCashier});
        }
        dining::SaveResult saved;
        if (db::IsOk(status))
            status = dining::SaveBill(*billKey, std::nullopt, kCashier, &saved);
        return status;
    }
    QString folder(const QString &printer) const { return station().path("tickets/" + printer); }
    QString text(const QString &pdf) const { return PdfText(pdf); }
    // The items of a kitchen department, by the categories it serves.
    QStringList itemsOf(const QString &category, int n) {
        QStringList names;
        QString status;
        const auto rows = db::QueryRows("select s.spname_cn from kovarin_sp s join kovarin_splb c on "
                                        "c.usrfnbr = s.spusnbr where c.usname = ? order by s.sprfnbr",
                                        {category}, &status);
        for (int i = 0; rows && i < rows->recordCount() && names.size() < n; ++i)
            names << rows->rows()[i][0].toString();
        return names;
    }
};

TEST_P(DemoTickets, ASavedBillComesOutAsTheKitchensTicketsWithBarCodesAndAnOffPrinterWaits) {
    const QStringList hot = itemsOf("热菜", 2), cold = itemsOf("凉菜", 1);
    ASSERT_EQ(hot.size(), 2);
    ASSERT_EQ(cold.size(), 1);
    QString bill;
    ASSERT_EQ(saveBill(hot + cold, &bill), db::kOk);
    const int queued = scalar("select count(*) from kovarin_dayinduilie").toInt();
    ASSERT_GT(queued, 0);

    const RendererRegistry renderers = ServiceRenderers();
    const QDateTime now = QDateTime::currentDateTime();
    PassReport pass = DispatchPass(renderers, now);
    EXPECT_EQ(pass.printed, queued) << scalar("select ddreason from kovarin_dayinduilie").toStdString();
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");

    // The hot kitchen cuts after every dish: one PDF per dish, each with its bar code.
    const QStringList hotTickets = Pdfs(folder("热菜打印机"));
    ASSERT_EQ(hotTickets.size(), 2) << hotTickets.join(' ').toStdString();
    // Each ticket's bar code scans back to the serial of the dish the ticket names.
    QHash<QString, QString> dishOfSerial;
    const auto lines =
        db::QueryRows("select d.derfnbr, s.spname_cn from kovarin_detail d join kovarin_sp s on "
                      "s.sprfnbr = d.despnbr where d.deudnbr = ? order by d.derfnbr",
                      {bill}, &pass.status);
    ASSERT_TRUE(lines);
    for (int i = 0; i < lines->recordCount(); ++i)
        if (hot.contains(lines->rows()[i][1].toString()))
            dishOfSerial.insert(dining::CrossingOffSerial(lines->rows()[i][0].toString()),
                                lines->rows()[i][1].toString());
    ASSERT_EQ(dishOfSerial.size(), 2);
    QStringList scannedSerials;
    for (int i = 0; i < hotTickets.size(); ++i) {
        const QString pdf = QDir(folder("热菜打印机")).filePath(hotTickets[i]);
        const QString page = station().path("page" + QString::number(i));
        RunTool("pdftoppm", {"-r", "600", "-gray", "-png", "-singlefile", pdf, page});
        const QString serial =
            RunTool("zbarimg", {"--raw", "-q", "-Sdisable", "-Scode39.enable", page + ".png"}).trimmed();
        ASSERT_TRUE(dishOfSerial.contains(serial)) << serial.toStdString();
        EXPECT_TRUE(Shows(text(pdf), dishOfSerial[serial])) << text(pdf).toStdString();
        scannedSerials << serial;
    }
    scannedSerials.sort();
    QStringList serials = dishOfSerial.keys();
    serials.sort();
    EXPECT_EQ(scannedSerials, serials);
    // The cold kitchen prints the whole order on one ticket.
    const QStringList coldTickets = Pdfs(folder("凉菜打印机"));
    ASSERT_EQ(coldTickets.size(), 1);
    const QString coldText = text(QDir(folder("凉菜打印机")).filePath(coldTickets[0]));
    EXPECT_TRUE(Shows(coldText, cold[0])) << coldText.toStdString();
    EXPECT_FALSE(Shows(coldText, hot[0]));

    // The cold kitchen's printer is switched off: its folder cannot be made.
    QFile blocker(station().path("off"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    exec("update kovarin_printer set prprinter = ? where prname = '凉菜打印机'", {"pdf:off/cold"});
    QString second;
    ASSERT_EQ(saveBill(cold, &second), db::kOk);
    pass = DispatchPass(renderers, now.addSecs(1));
    EXPECT_GE(pass.failed, 1);
    EXPECT_EQ(
        scalar("select ddstate from kovarin_dayinduilie where ddprnbr = (select prrfnbr from kovarin_printer "
               "where prname = '凉菜打印机')"),
        kStateFailed);
    EXPECT_EQ(scalar("select ddreason from kovarin_dayinduilie where ddstate = ?", {kStateFailed}),
              "没有与之对应的实际打印机！");
    // Back on: after the pause the ticket prints, and only then leaves the queue.
    ASSERT_TRUE(QFile::remove(station().path("off")));
    pass = DispatchPass(renderers, now.addSecs(40));
    EXPECT_EQ(pass.failed, 0);
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    EXPECT_EQ(Pdfs(station().path("off/cold")).size(), 1);
}

LUMORA_ON_BOTH_ENGINES(DemoTickets);

// A notice with characters beyond the Chinese character sets still prints, as well as the fonts can
// show it, and holds nothing back behind it.
TEST_P(DemoTickets, ANoticeWithCharactersOutsideGbkPrintsAndStallsNothing) {
    const QString printer = scalar("select prrfnbr from kovarin_printer where prname = '凉菜打印机'");
    ASSERT_EQ(
        db::QueuePrintJob("打印通知", "김민수", "", "今晚 한국어 손님 😀 十位", "凉菜打印机", printer, "", ""),
        db::kOk);
    ASSERT_EQ(db::QueuePrintJob("打印通知", "张三", "", "第二张", "凉菜打印机", printer, "", ""), db::kOk);
    const PassReport pass = DispatchPass(ServiceRenderers(), QDateTime::currentDateTime());
    EXPECT_EQ(pass.printed, 2);
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    const QStringList tickets = Pdfs(folder("凉菜打印机"));
    ASSERT_EQ(tickets.size(), 2);
    const QString first = text(QDir(folder("凉菜打印机")).filePath(tickets[0]));
    EXPECT_TRUE(Shows(first, "今晚")) << first.toStdString();
    EXPECT_TRUE(Shows(first, "十位")) << first.toStdString();
    EXPECT_TRUE(first.contains("打印人:???")) << first.toStdString(); // the characters the fonts lack
}
