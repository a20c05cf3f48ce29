// One press of 销售数据 or 收银数据 from the database to the mall's host on this machine, with the
// settings of config.ini, on both engines: what arrives, what is kept, what is said; and the
// window driven offscreen.
#include "db/gbk.h"
#include "db/settings.h"
#include "db/status.h"
#include "mall_day.h"
#include "mall_servers.h"
#include "mallupload/dailyfiles.h"
#include "mallupload/mallhost.h"
#include "mallupload/uploadstep.h"
#include "mallupload/uploadwindow.h"
#include "test_messages.h"

#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::mallupload;
using lumora::testing::kMallDay;
using lumora::testing::MallHost;

namespace {

// Holds just what a submission needs, the two fields and one button, so the expected request is
// filename, driveserial and Submit=OK.
QByteArray Page() {
    return db::EncodeGbk(
        QStringLiteral("<html><head><meta charset=\"gb2312\"></head><body>"
                       "<form action=\"import\" method=\"post\"><input name=\"filename\">"
                       "<input type=\"hidden\" name=\"driveserial\">"
                       "<input type=\"submit\" name=\"Submit\" value=\"OK\"></form></body></html>"));
}

class MallUpload : public lumora::testing::MallDayTest {
protected:
    static void SetUpTestSuite() {
        host_ = std::make_unique<MallHost>();
        // Both pages name the same relative action, so one answer serves the sales and the cashier
        // import.
        for (const QString &page : {kSalesImportPage, kCashierImportPage})
            host_->put("mall/" + page, Page());
        host_->put("mall/import.answer", db::EncodeGbk(QStringLiteral("<p>导入成功</p>")));
    }
    static void TearDownTestSuite() { host_.reset(); }

    void SetUp() override {
        MallDayTest::SetUp();
        // A skip or a fatal failure in the base leaves only the base's SetUp; without this check
        // the code below would run with no database behind it.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(host_->running()) << "the local FTP or HTTP server did not start";
        fresh();
    }

    // The settings of a station that uploads, an empty host and an empty program folder.
    void fresh() {
        // A case can leave files, settings and a changed dish name behind, so each of these is put
        // back here.
        host_->clearReceived();
        host_->clearFtp();
        for (const QString &name : QDir(station().folder()).entryList({"*.txt"}, QDir::Files))
            QFile::remove(local(name));
        const QList<std::pair<QString, QString>> keys = {
            {"企业代码", "0001"},
            {"上传主机", "127.0.0.1"},
            {"上传端口", QString::number(host_->ftpPort())},
            {"导入页地址", host_->pageUrl("mall")},
            {"用户名", MallHost::kUser},
        };
        for (const auto &[key, value] : keys)
            ASSERT_EQ(db::WriteIni(db::kSectionSettings, key, value), db::kOk);
        // The last value asks for the password to be stored sealed. Written through WriteIni it
        // stands in clear, and the upload refuses to use it.
        ASSERT_EQ(db::WriteIniKeys({{db::kSectionSettings, "密码", MallHost::kPassword, true}}), db::kOk);
        exec("update kovarin_sp set spname_cn = '宫保鸡丁' where sprfnbr = 'sp01'");
    }

    QString local(const QString &name) const { return station().path(name); }
    // Builds the bytes that WriteDailyFile would write: each line in GBK with CR LF after it, the
    // last one too.
    static QByteArray Bytes(const QStringList &lines) {
        QByteArray b;
        for (const QString &l : lines)
            b += db::EncodeGbk(l) + "\r\n";
        return b;
    }

    static inline std::unique_ptr<MallHost> host_;
};

TEST_P(MallUpload, APressSendsTheDaysFileOrSaysWhyNot) {
    struct Case {
        const char *name;
        std::function<void()> prepare;
        DailyKind kind;
        QDate date;
        QString file;
        QString said;     // the message begins so
        bool sent;        // the file reached the host and the page was submitted
        bool keptLocally; // the file stays in the program folder
    };
    const QString sales = "xiaoshou_0001_20260310.txt";
    // There are three outcomes: confirmed, where the host has the file and the local one is gone;
    // stopped before the upload, where neither has it; failed in the upload, where only the local
    // file remains. An empty cashier day is sent because it still has its totals of zero; an empty
    // sales day has no lines and is not sent.
    const QList<Case> cases = {
        {"sales confirmed", [] {}, DailyKind::Sales, kMallDay, sales, kImportConfirmed, true, false},
        {"empty cashier day", [] {}, DailyKind::Cashier, QDate(2026, 3, 20), "shouyin_0001_20260320.txt",
         kImportConfirmed, true, false},
        {"empty sales day", [] {}, DailyKind::Sales, QDate(2026, 3, 20), "xiaoshou_0001_20260320.txt",
         kNoRecords, false, false},
        {"dish with a comma",
         [this] { exec("update kovarin_sp set spname_cn = '宫保,鸡丁' where sprfnbr = 'sp01'"); },
         DailyKind::Sales, kMallDay, sales, "菜品“宫保,鸡丁”的名称含有逗号", false, false},
        {"refused login",
         [] {
             // Sealed like the right one, so the settings are accepted and only the login fails.
             ASSERT_EQ(db::WriteIniKeys({{db::kSectionSettings, "密码", "wrong", true}}), db::kOk);
         },
         DailyKind::Sales, kMallDay, sales, kUploadFailed, false, true},
        {"password in clear",
         [] { ASSERT_EQ(db::WriteIni(db::kSectionSettings, "密码", MallHost::kPassword), db::kOk); },
         DailyKind::Cashier, kMallDay, "shouyin_0001_20260310.txt",
         "明文密码，不予使用：请用 lumora-db config --folder " + station().folder() + " --seal 设置/密码",
         false, false},
        {"store code with a path",
         [] { ASSERT_EQ(db::WriteIni(db::kSectionSettings, "企业代码", "../x"), db::kOk); }, DailyKind::Sales,
         kMallDay, "xiaoshou_../x_20260310.txt", "企业代码", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // This must come before prepare; the other way round it would undo the case's change.
        fresh();
        c.prepare();
        const UploadReport report = RunDailyUpload(c.kind, c.date, station().folder(), -42);
        EXPECT_EQ(report.ok, c.sent);
        // The expected text may stand anywhere in the message.
        EXPECT_TRUE(report.message.contains(c.said)) << report.message.toStdString();
        EXPECT_FALSE(report.message.isEmpty());
        // The user reads the reason, not the layer's error number before it.
        EXPECT_FALSE(report.message.front().isDigit()) << report.message.toStdString();
        EXPECT_EQ(QFile::exists(host_->ftpFile(c.file)), c.sent);
        EXPECT_EQ(QFile::exists(local(c.file)), c.keptLocally);
        EXPECT_EQ(host_->received().size(), c.sent ? 1 : 0);
        if (c.sent) {
            // Sales and cashier pages post to the same address, so the file name is what tells the
            // two kinds apart here.
            EXPECT_EQ(host_->received().value(0),
                      "POST /mall/import filename=" + c.file + "&driveserial=-42&Submit=OK");
        }
        if (c.keptLocally) {
            // The one case that keeps its file is a sales case, hence SalesLines; a cashier case
            // that keeps its file would need CashierLines here.
            EXPECT_EQ(lumora::testing::FileBytes(local(c.file)), Bytes(SalesLines(c.date).lines));
        }
    }
}

// Without a setting the amounts are those after discount. Once it says 折前, the first line becomes
// 206 instead of 191, and the second upload replaces the first file on the host.
TEST_P(MallUpload, TheFileThatArrivesHoldsTheDay) {
    ASSERT_TRUE(RunDailyUpload(DailyKind::Cashier, kMallDay, station().folder(), 1).ok);
    EXPECT_EQ(lumora::testing::FileBytes(host_->ftpFile("shouyin_0001_20260310.txt")),
              Bytes(CashierLines(kMallDay, AmountBasis::AfterDiscount).lines));
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, "收银报表显示金额", "折前"), db::kOk);
    ASSERT_TRUE(RunDailyUpload(DailyKind::Cashier, kMallDay, station().folder(), 1).ok);
    EXPECT_TRUE(lumora::testing::FileBytes(host_->ftpFile("shouyin_0001_20260310.txt"))
                    .startsWith(Bytes({"销售数据,菜品,1,206"})));
}

TEST_P(MallUpload, TheWindowStartsOnYesterdayAndUploadsTheChosenDay) {
    // Must exist before the first click so that it takes the message boxes, which nobody could
    // close in an offscreen run.
    lumora::testing::MessageRecorder messages;
    std::unique_ptr<QWidget> window(MakeUploadWindow());
    window->show();
    EXPECT_EQ(window->objectName(), "frmLogin");
    EXPECT_EQ(window->windowTitle(), "Lumora餐饮管理软件-mallupload");
    auto *date = window->findChild<QDateEdit *>("DTPicker1");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->date(), QDate::currentDate().addDays(-1));
    auto *sales = window->findChild<QPushButton *>("Command1");
    auto *cashier = window->findChild<QPushButton *>("Command2");
    ASSERT_TRUE(sales && cashier && window->findChild<QPushButton *>("cmdCancel"));
    EXPECT_EQ(sales->text(), "销售数据");
    EXPECT_EQ(cashier->text(), "收银数据");

    // The window opens on yesterday, which is not the day with the known bills, so the date must
    // be set before the clicks.
    date->setDate(kMallDay);
    QTest::mouseClick(sales, Qt::LeftButton);
    QTest::mouseClick(cashier, Qt::LeftButton);
    EXPECT_EQ(messages.shown, (QStringList{kImportConfirmed, kImportConfirmed}));
    EXPECT_TRUE(QFile::exists(host_->ftpFile("xiaoshou_0001_20260310.txt")));
    EXPECT_TRUE(QFile::exists(host_->ftpFile("shouyin_0001_20260310.txt")));
    EXPECT_TRUE(sales->isEnabled() && cashier->isEnabled());
    QTest::mouseClick(window->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
    // Closing must not delete the window: the unique_ptr still owns it, and it is read here
    // afterwards.
    EXPECT_FALSE(window->isVisible());
}

LUMORA_ON_BOTH_ENGINES(MallUpload);

} // namespace
