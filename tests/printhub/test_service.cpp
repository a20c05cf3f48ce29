// The print service's window and its queue on both engines: start-up with and without the company
// record, the queue count and the red lamp held while a request is failed, emptying the queue with
// its question and log, leaving with its question; one copy per computer and database; and two station
// processes queueing tickets while the service drains the queue, with nothing lost and nothing printed twice.
#include "db/connection.h"
#include "db/filehelpers.h"
#include "db/gbk.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "printhub/renderers.h"
#include "printhub/rendering.h"
#include "printhub/servicerecords.h"
#include "printhub/servicewindow.h"
#include "setup.h"
#include "test_database.h"
#include "test_messages.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::printhub;
using lumora::testing::DatabaseTest;
using lumora::testing::MessageRecorder;

namespace {

QString LabelText(const QWidget &window, const char *name) {
    const auto *label = window.findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

bool LabelShown(const QWidget &window, const char *name) {
    const auto *label = window.findChild<QLabel *>(QString::fromLatin1(name));
    return label && !label->isHidden();
}

// A poll wakes the printers' workers; once they are done, the next poll shows what they left.
void Settle(ServiceWindow &window) {
    window.pollOnce();
    ASSERT_TRUE(window.workers().waitIdle(20000));
    window.pollOnce();
    ASSERT_TRUE(window.workers().waitIdle(20000));
}

} // namespace

class PrintService : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
        exec("delete from kovarin_qyxx");
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('uq000001', ' 湘园酒家 ')");
        renderers.add(kKitchenTicketKind, [this](const PrintRequest &r) {
            printed << r.key;
            return failing ? QStringLiteral("没有与之对应的实际打印机！") : QStringLiteral("OK");
        });
    }
    void queue(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(db::QueuePrintJob(kKitchenTicketKind, "张三", "202612310001", "'k1'", "", "pr000001",
                                        "", "热菜间"),
                      db::kOk);
    }
    QString log() const {
        return db::DecodeGbk(lumora::testing::FileBytes(
            station().path("log/log" + QDate::currentDate().toString("yyyyMMdd") + ".txt")));
    }
    RendererRegistry renderers;
    QStringList printed;
    bool failing = false;
    MessageRecorder messages;
};

TEST_P(PrintService, StartsRunningWithTheHouseNameAndStaysOnScreenWithoutATray) {
    ServiceWindow window(renderers);
    window.show();
    EXPECT_EQ(LabelText(window, "Label2"), kStateStopped);
    ASSERT_TRUE(window.startUp());
    EXPECT_EQ(HouseName(), "湘园酒家");
    EXPECT_TRUE(window.running());
    EXPECT_EQ(LabelText(window, "Label2"), kStateRunning);
    // The offscreen desktop has no tray: nothing could bring a hidden window back.
    EXPECT_FALSE(window.hasTrayIcon());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();

    window.stopService();
    EXPECT_FALSE(window.running());
    EXPECT_EQ(LabelText(window, "Label2"), kStateStopped);
}

TEST_P(PrintService, AnUnreadableCompanyRecordIsShownAndTheServiceStaysStopped) {
    // A server that is not there.
    const db::ConnectionSettings reachable = db::CurrentConnectionSettings();
    db::ConnectionSettings gone;
    gone.type = db::kTypeMysql;
    gone.server = "127.0.0.1:1";
    gone.database = "canyin";
    db::SetConnectionSettings(gone);
    ServiceWindow window(renderers);
    window.show();
    const bool started = window.startUp();
    db::SetConnectionSettings(reachable);
    EXPECT_FALSE(started);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith(kNoDatabase)) << messages.shown[0].toStdString();
    EXPECT_GT(messages.shown[0].size(), kNoDatabase.size()) << "the database's own text follows";
    EXPECT_FALSE(window.running());
    EXPECT_EQ(LabelText(window, "Label2"), kStateStopped);
    EXPECT_TRUE(window.isVisible());
    // It can still be started by hand; the poll then reports what goes wrong itself.
    window.startService();
    EXPECT_TRUE(window.running());
}

TEST_P(PrintService, AFailedRequestHoldsTheRedLampWithItsReasonUntilItPrints) {
    ServiceWindow window(renderers);
    // Not failing: the light goes round green, yellow, red.
    for (int frame : {1, 2, 0}) {
        window.nextIcon();
        EXPECT_EQ(window.iconFrame(), frame);
    }
    queue(3);
    failing = true;
    Settle(window);
    EXPECT_EQ(printed.size(), 3);
    EXPECT_EQ(LabelText(window, "Label4"), "3");
    EXPECT_TRUE(LabelShown(window, "Label5"));
    EXPECT_TRUE(LabelText(window, "Label5").contains("没有与之对应的实际打印机！"));
    EXPECT_TRUE(LabelText(window, "Label5").contains("dd00000001"));
    EXPECT_TRUE(LabelText(window, "Label5").contains("将自动重试"));
    EXPECT_EQ(window.iconFrame(), 2);
    window.nextIcon();
    EXPECT_EQ(window.iconFrame(), 2);
    // Not due yet: the next poll does not try them again and the lamp stays red.
    Settle(window);
    EXPECT_EQ(printed.size(), 3);
    EXPECT_EQ(LabelText(window, "Label4"), "3");

    // The printer is back and the pause is over: all print, the lamp goes round again.
    failing = false;
    exec("update kovarin_dayinduilie set ddnexttry = null");
    Settle(window);
    EXPECT_EQ(printed.size(), 6);
    EXPECT_EQ(LabelText(window, "Label4"), "0");
    EXPECT_FALSE(LabelShown(window, "Label5"));
    window.nextIcon();
    EXPECT_EQ(window.iconFrame(), 0);
}

TEST_P(PrintService, EmptyingTheQueueAsksThenDeletesEveryRequestUnprintedAndLogsEach) {
    ServiceWindow window(renderers);
    queue(3);
    Settle(window); // prints them
    queue(3);
    messages.answer = QMessageBox::Cancel;
    window.clearQueue();
    EXPECT_EQ(messages.shown, QStringList{kAskClearQueue});
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "3");

    messages.shown.clear();
    messages.answer = QMessageBox::Ok;
    const QString before = log();
    window.clearQueue();
    EXPECT_EQ(messages.shown, (QStringList{kAskClearQueue, kQueueCleared}));
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    EXPECT_EQ(printed.size(), 3);
    const QString cleared = log().mid(before.size());
    EXPECT_EQ(cleared.count("清除打印队列："), 3) << cleared.toStdString();
    for (const char *key : {"dd00000004", "dd00000005", "dd00000006"})
        EXPECT_TRUE(cleared.contains(key)) << key;
    // The count stays until the next poll reads the queue again.
    EXPECT_EQ(LabelText(window, "Label4"), "0");
    queue(1);
    Settle(window);
    EXPECT_EQ(printed.size(), 4);
}

// A request that can never print is listed with its reason; the operator prints one again and
// deletes the other, asked first.
TEST_P(PrintService, TheOperatorPrintsAFailedRequestAgainOrDeletesIt) {
    queue(2);
    failing = true;
    renderers.add(kKitchenTicketKind, [this](const PrintRequest &r) {
        printed << r.key;
        return failing ? QStringLiteral("没有要打印的记录！") : QStringLiteral("OK");
    });
    ServiceWindow operatorWindow(renderers);
    operatorWindow.show();
    Settle(operatorWindow);
    QCoreApplication::processEvents();
    auto *list = operatorWindow.findChild<QTableWidget *>("failedList");
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->isHidden());
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, 0)->text(), kKitchenTicketKind);
    EXPECT_EQ(list->item(0, 1)->text(), "pr000001");
    EXPECT_EQ(list->item(0, 3)->text(), "没有要打印的记录！");
    // The time and the reason are shown whole, not cut short to the list's width; the kind, the
    // printer and the time that name the ticket are in view, and there is room for more than three
    // rows.
    const QString time = list->item(0, 2)->text();
    EXPECT_EQ(time, scalar("select ddtime from kovarin_dayinduilie where ddrfnbr = 'dd00000001'"));
    EXPECT_GE(list->columnWidth(2), list->fontMetrics().horizontalAdvance(time));
    EXPECT_LE(list->columnViewportPosition(2) + list->columnWidth(2), list->viewport()->width());
    EXPECT_GE(list->columnWidth(3), list->fontMetrics().horizontalAdvance("没有要打印的记录！"));
    EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
    EXPECT_GE(list->viewport()->height(), 4 * list->rowHeight(0));
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddstate = ?", {kStateNeverPrints}), "2");
    EXPECT_TRUE(LabelText(operatorWindow, "Label5").contains("请选择“重新打印”或“删除此请求”"))
        << LabelText(operatorWindow, "Label5").toStdString();
    EXPECT_FALSE(LabelText(operatorWindow, "Label5").contains("将自动重试"));

    failing = false;
    list->selectRow(0);
    operatorWindow.retryFailed();
    EXPECT_EQ(messages.shown, QStringList{kRequestRequeued});
    messages.shown.clear();
    Settle(operatorWindow);
    EXPECT_EQ(printed.size(), 3);
    EXPECT_EQ(scalar("select ddrfnbr from kovarin_dayinduilie"), "dd00000002");
    ASSERT_EQ(list->rowCount(), 1);

    list->selectRow(0);
    messages.answer = QMessageBox::Cancel;
    operatorWindow.deleteFailed();
    EXPECT_EQ(messages.shown, QStringList{kAskDeleteRequest});
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "1");
    messages.answer = QMessageBox::Ok;
    operatorWindow.deleteFailed();
    EXPECT_EQ(messages.shown, (QStringList{kAskDeleteRequest, kAskDeleteRequest, kRequestDeleted}));
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    EXPECT_TRUE(log().contains("队列号：dd00000002"));
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(printed.size(), 3);
}

TEST_P(PrintService, LeavingAsksAndThenStopsEverything) {
    ServiceWindow window(renderers);
    window.show();
    ASSERT_TRUE(window.startUp());
    messages.shown.clear();
    messages.answer = QMessageBox::Cancel;
    window.askToExit();
    EXPECT_EQ(messages.shown, QStringList{kAskExit});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.running());

    messages.shown.clear();
    messages.answer = QMessageBox::Ok;
    window.askToExit();
    EXPECT_EQ(messages.shown, (QStringList{kAskExit, kServiceClosed}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.running());
}

// Two station processes queue tickets while the service drains the queue pass after pass: every
// request is printed exactly once and none is left.
TEST_P(PrintService, TwoStationsQueueingWhileTheServiceDrainsLoseNothing) {
    constexpr int kStations = 2, kEach = 60;
    const QString worker = QDir(QCoreApplication::applicationDirPath()).filePath("station_worker");
    std::vector<std::unique_ptr<QProcess>> stations;
    for (int i = 0; i < kStations; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(worker, {onMysql() ? "mysql" : "sqlite", db::CurrentConnectionSettings().database,
                          QString::number(i), QString::number(kEach)});
        stations.push_back(std::move(p));
    }
    auto anyRunning = [&] {
        for (auto &p : stations)
            if (!p->waitForFinished(0) && p->state() != QProcess::NotRunning)
                return true;
        return false;
    };
    int passes = 0;
    QStringList problems;
    while (anyRunning()) {
        const PassReport report = DispatchPass(renderers, QDateTime::currentDateTime());
        problems << report.problems;
        if (!db::IsOk(report.status))
            problems << report.status;
        ++passes;
        QThread::msleep(5);
    }
    for (auto &p : stations) {
        p->waitForFinished(60000);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    DispatchPass(renderers, QDateTime::currentDateTime());
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    EXPECT_EQ(printed.size(), kStations * kEach);
    EXPECT_EQ(QSet<QString>(printed.begin(), printed.end()).size(), kStations * kEach);
    QStringList inOrder = printed;
    std::sort(inOrder.begin(), inOrder.end());
    EXPECT_EQ(inOrder, printed) << "requests are printed in key order";
    EXPECT_GT(passes, 1);
}

// A second copy of the service for the same database, started as a house would start it, says so and
// ends; the first goes on. (The message is the second copy's first window: the screenshot hook saves
// it and ends the program, as a user's OK would.)
TEST_P(PrintService, ASecondCopyForTheSameDatabaseSaysSoAndEnds) {
    QTemporaryDir temp;
    ASSERT_EQ(setup::WriteStationConfig(station().folder(), db::CurrentConnectionSettings()), db::kOk);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", temp.path());
    env.insert("LUMORA_HOME", station().folder());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess first, second;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(LUMORA_PRINTHUB_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted());
    const auto locks = [&] { return QDir(temp.path()).entryList({"lumora-printhub-*.lock"}, QDir::Files); };
    for (int i = 0; i < 200 && locks().isEmpty(); ++i)
        QThread::msleep(50);
    ASSERT_EQ(locks().size(), 1);
    env.insert("LUMORA_SCREENSHOT", temp.filePath("second.png"));
    env.insert("LUMORA_SCREENSHOT_QUIT", "1");
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(LUMORA_PRINTHUB_PROGRAM), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(QFileInfo::exists(temp.filePath("second.png"))) << "the second copy showed its message";
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

LUMORA_ON_BOTH_ENGINES(PrintService);

// Every kind a station queues has its renderer in the running service; "取消菜单" alone goes to the
// kitchen ticket, titled as its kind.
TEST(PrintServiceKinds, EveryQueuedKindHasItsRenderer) {
    const RendererRegistry renderers = ServiceRenderers();
    const QStringList kinds = {"点菜单",   "退菜单",    "催菜单",   "重送厨",       "叫起单",
                               "取消菜单", "转台通知",  "合台通知", "预结单",       "结帐单",
                               "重印单",   "收银报表",  "时实观测", "销售报表",     "销售明细",
                               "打印通知", "菜单",      "消费记录", "前台消费记录", "消费明细",
                               "积分兑换", "充值/还款", "积分记录", "预定单",       "排队序号"};
    for (const QString &kind : kinds)
        EXPECT_TRUE(renderers.contains(kind) || kind == "取消菜单") << kind.toStdString();
    EXPECT_FALSE(renderers.contains("取消菜单"));
    EXPECT_TRUE(static_cast<bool>(renderers.find("取消菜单")));
}
