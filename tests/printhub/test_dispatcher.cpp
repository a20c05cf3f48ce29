// The print service's pass over the queue on both engines: what it prints, in which order, what it
// deletes and what it keeps for a later try.
#include "db/connection.h"
#include "db/gbk.h"
#include "db/keycodes.h"
#include "db/printfailures.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "printhub/dispatcher.h"
#include "printhub/servicerecords.h"
#include "queue_rows.h"
#include "test_database.h"
#include "test_wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace lumora;
using namespace lumora::printhub;
using lumora::testing::DatabaseTest;

namespace {
const QDateTime kNoon = QDateTime::fromString("2026-12-31 12:00:00", "yyyy-MM-dd HH:mm:ss");
}

class Dispatcher : public DatabaseTest {
protected:
    void request(const QString &key, const QString &kind, const QString &printer) {
        exec("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddprnbr, dddesc) values (?, ?, ?, 'x')",
             {key, kind, printer});
    }
    QString row(const QString &key) { return lumora::testing::QueueRow(key); }
    QStringList keys() { return lumora::testing::QueueKeys(); }
    // The database refuses every delete from the queue until "drop trigger queue_keeps".
    void refuseDeletes() {
        exec(onMysql()
                 ? "create trigger queue_keeps before delete on kovarin_dayinduilie for each row signal "
                   "sqlstate '45000' set message_text = 'kept'"
                 : "create trigger queue_keeps before delete on kovarin_dayinduilie begin select "
                   "raise(abort, 'kept'); end");
    }
};

TEST_P(Dispatcher, PrintsDueRequestsInKeyOrderAndKeepsAFailedOneForALaterTry) {
    ASSERT_EQ(db::QueuePrintJob("点菜单", "张三", "202612310001", "'k1'", "", "pr1", "fk1", "厨房"), db::kOk);
    ASSERT_EQ(db::QueuePrintJob("结帐单", "张三", "202612310001", "", "", "gone", "sy1", "大厅"), db::kOk);
    request("dd00000000", "打印通知", "pr1"); // written last, yet the smallest key
    // A writer that names none of printhub's columns leaves a waiting request.
    EXPECT_EQ(row("dd00000002"), "/0/");

    QStringList seen;
    QSet<QString> missing{"gone"};
    RendererRegistry renderers;
    const Renderer any = [&](const PrintRequest &r) {
        seen << r.key + ":" + QString::number(r.attempts);
        return missing.contains(r.printerKey) ? QString("没有定义该打印机！") : QString("OK");
    };
    for (const char *kind : {"点菜单", "结帐单", "打印通知"})
        renderers.add(kind, any);

    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    PassReport pass = DispatchPass(renderers, kNoon);
    ASSERT_EQ(pass.status, db::kOk);
    EXPECT_EQ(seen, (QStringList{"dd00000000:0", "dd00000001:0", "dd00000002:0"}));
    EXPECT_EQ(pass.printed, 2);
    EXPECT_EQ(pass.failed, 1);
    EXPECT_TRUE(pass.problems.isEmpty()) << pass.problems.join(' ').toStdString();
    // Only the printed requests are gone; the failed one stays with its reason.
    EXPECT_EQ(keys(), QStringList{"dd00000002"});
    EXPECT_EQ(row("dd00000002"), "失败/1/没有定义该打印机！");
    // Every try leaves its line in the day's log, in key order.
    const QString log = db::DecodeGbk(lumora::testing::FileBytes(
        station().path("log/log" + QDate::currentDate().toString("yyyyMMdd") + ".txt")));
    EXPECT_EQ(
        log, "单据类型：打印通知，打印时间：2026-12-31 12:00:00，打印人：，打印机名称：，打印状态：成功；\r\n"
             "单据类型：点菜单，打印时间：2026-12-31 12:00:00，帐单号：202612310001，打印人：张三，"
             "打印到：厨房，打印状态：成功；\r\n"
             "单据类型：结帐单，打印时间：2026-12-31 12:00:00，帐单号：202612310001，打印人：张三，"
             "打印到：大厅，打印状态：失败（失败原因：没有定义该打印机！）；\r\n");

    // Not due before its pause has passed, then tried again with what it failed of before.
    const struct {
        int afterSeconds;
        int due;
        const char *state;
    } tries[] = {{29, 0, "失败/1/没有定义该打印机！"},
                 {30, 1, "失败/2/没有定义该打印机！"},
                 {89, 0, "失败/2/没有定义该打印机！"}};
    seen.clear();
    for (const auto &t : tries) {
        pass = DispatchPass(renderers, kNoon.addSecs(t.afterSeconds));
        EXPECT_EQ(pass.due, t.due) << t.afterSeconds;
        EXPECT_EQ(row("dd00000002"), QString(t.state)) << t.afterSeconds;
    }
    EXPECT_EQ(seen, QStringList{"dd00000002:1"});

    // Once the printer is there the request prints and only then goes.
    missing.clear();
    seen.clear();
    pass = DispatchPass(renderers, kNoon.addSecs(90));
    EXPECT_EQ(seen, QStringList{"dd00000002:2"});
    EXPECT_EQ(pass.printed, 1);
    EXPECT_TRUE(keys().isEmpty());
}

TEST_P(Dispatcher, AKindWithoutARendererOfItsOwnGoesToTheKitchenTicketAndStallsNothing) {
    request("dd00000001", "取消菜单", "pr1");
    request("dd00000002", " 结帐单 ", "pr1"); // blanks around the kind
    request("dd00000003", "结帐单X", "pr1");
    request("dd00000004", "退菜单", "pr1");
    QStringList seen;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        seen << "kitchen:" + r.kind;
        return QString("OK");
    });
    renderers.add("结帐单", [&](const PrintRequest &r) {
        seen << "bill:" + r.kind;
        return QString("OK");
    });
    renderers.add("退菜单", [](const PrintRequest &) -> QString { throw std::runtime_error("bad paper"); });

    const PassReport pass = DispatchPass(renderers, kNoon);
    EXPECT_EQ(seen, (QStringList{"kitchen:取消菜单", "bill:结帐单", "kitchen:结帐单X"}));
    EXPECT_EQ(pass.printed, 3);
    // A renderer that throws has failed: its request is kept, and the reason reads in Chinese whatever
    // the exception said.
    EXPECT_EQ(keys(), QStringList{"dd00000004"});
    EXPECT_EQ(row("dd00000004"), "失败/1/打印“退菜单”时程序出错，请通知管理员");

    // Without even a kitchen-ticket renderer the request is kept, and the one behind it still prints.
    exec("delete from kovarin_dayinduilie");
    request("dd00000005", "取消菜单", "pr1");
    request("dd00000006", "结帐单", "pr1");
    RendererRegistry bills;
    bills.add("结帐单", [](const PrintRequest &) { return QString("OK"); });
    DispatchPass(bills, kNoon);
    EXPECT_EQ(keys(), QStringList{"dd00000005"});
    // No renderer will ever take it: it leaves the retry loop and waits for the operator.
    EXPECT_EQ(row("dd00000005"), "无法打印/1/" + kNoRenderer);
}

// The one read of a kitchen ticket's and an order list's lines.
TEST_P(Dispatcher, TheLinesOfATicketAreItsOwnBillsListedLinesOnly) {
    exec("insert into kovarin_splb (usrfnbr, usorder) values ('lb1', 2)");
    exec("insert into kovarin_splb (usrfnbr, usorder) values ('lb2', 1)");
    exec("insert into kovarin_sp (sprfnbr, spusnbr) values ('sp1', 'lb1')");
    exec("insert into kovarin_sp (sprfnbr, spusnbr) values ('sp2', 'lb2')");
    exec("insert into kovarin_sp (sprfnbr, spusnbr) values ('sp3', 'gone')");
    const char *lines[][3] = {
        {"202612310001001", "202612310001", "sp1"}, {"202612310001002", "202612310001", "sp2"},
        {"202612310001003", "202612310001", "sp2"}, {"202612310001004", "202612310001", "gone"},
        {"202612310001005", "202612310001", "sp3"}, {"202612310002001", "202612310002", "sp1"}};
    for (const auto &line : lines)
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr) values (?, ?, ?)",
             {line[0], line[1], line[2]});
    PrintRequest ticket;
    ticket.billKey = "202612310001";
    // Another bill's line, a line that does not exist, a line of no item, a line whose item has no
    // category, and a key made to break out of its quotes.
    ticket.content = "'202612310001003', '202612310002001','202612310001001','k9','202612310001004',"
                     "'202612310001005','x'') or (''1''=''1'";
    const auto read = [&](bool categoryOrder) {
        QString status;
        const auto rows = ReadRequestLines(ticket, "d.derfnbr", categoryOrder, &status);
        EXPECT_TRUE(rows) << status.toStdString();
        QStringList found;
        for (int i = 0; rows && i < rows->recordCount(); ++i)
            found << rows->value(i, 0).toString();
        return found;
    };
    EXPECT_EQ(read(false), (QStringList{"202612310001001", "202612310001003", "202612310001005"}));
    EXPECT_EQ(read(true), (QStringList{"202612310001003", "202612310001001"})) << "by the categories' order";
    ticket.content.clear();
    QString status;
    const auto none = ReadRequestLines(ticket, "d.derfnbr", false, &status);
    ASSERT_TRUE(none);
    EXPECT_EQ(status, db::kOk);
    EXPECT_EQ(none->recordCount(), 0);
}

TEST_P(Dispatcher, NothingIsLostWhileStationsQueueDuringTheDrain) {
    constexpr int kPerStation = 25;
    std::mutex guard;
    QStringList printed;
    std::atomic<int> writersDone{0};
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        std::lock_guard<std::mutex> lock(guard);
        printed << r.content;
        return QString("OK");
    });
    QStringList problems;
    lumora::testing::RunStations(3, [&](int station) {
        if (station == 0) {
            // Drain until both writers are done and a pass finds the queue empty.
            for (;;) {
                const bool last = writersDone.load() == 2;
                const PassReport pass = DispatchPass(renderers, QDateTime::currentDateTime());
                std::lock_guard<std::mutex> lock(guard);
                if (pass.status != db::kOk)
                    problems << pass.status;
                problems << pass.problems;
                if (last && pass.due == 0)
                    return;
            }
        }
        for (int i = 0; i < kPerStation; ++i) {
            const QString status = db::QueuePrintJob("点菜单", "", "b", QString("s%1-%2").arg(station).arg(i),
                                                     "", "pr1", "", "");
            if (status != db::kOk) {
                std::lock_guard<std::mutex> lock(guard);
                problems << status;
            }
        }
        ++writersDone;
    });
    EXPECT_TRUE(problems.isEmpty()) << problems.join(' ').toStdString();
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    ASSERT_EQ(printed.size(), 2 * kPerStation);
    EXPECT_EQ(QSet<QString>(printed.begin(), printed.end()).size(), 2 * kPerStation);
}

// A printed ticket whose delete the database refuses stays claimed by its service, which sends the
// delete again at every poll and claims nothing new meanwhile: the ticket prints once, and one queued
// after it waits. Once the database takes the delete, the row goes and the next ticket prints. A
// service that closes still owing it leaves the ticket to the takeover of its claim, which prints it
// once more marked "（重打）": none is lost.
TEST_P(Dispatcher, APrintedTicketWhoseDeleteKeepsFailingIsNeitherPrintedAgainUnmarkedNorLost) {
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes ? "the service closes owing the delete" : "the database takes the delete");
        exec("delete from kovarin_dayinduilie");
        request("dd00000001", "点菜单", "pr1");
        std::mutex mutex;
        QStringList seen;
        RendererRegistry renderers;
        renderers.add("点菜单", [&](const PrintRequest &r) {
            std::lock_guard lock(mutex);
            seen << r.key + (r.reprint ? "+重打" : "");
            return QString("OK");
        });
        const auto printed = [&] {
            std::lock_guard lock(mutex);
            return seen;
        };
        refuseDeletes();
        {
            PrintWorkers service(renderers, "S/1/0");
            ASSERT_EQ(service.poll(), db::kOk);
            ASSERT_TRUE(service.waitIdle(lumora::testing::kEventWaitMs));
            EXPECT_FALSE(service.takeReport().problems.isEmpty()) << "the delete was refused";
            request("dd00000002", "点菜单", "pr1");
            for (int round = 0; round < 2; ++round) {
                ASSERT_EQ(service.poll(), db::kOk);
                ASSERT_TRUE(service.waitIdle(lumora::testing::kEventWaitMs));
                EXPECT_FALSE(service.takeReport().problems.isEmpty()) << "sent again, refused again";
            }
            EXPECT_EQ(printed(), QStringList{"dd00000001"})
                << "nothing new is claimed while a delete is owed";
            EXPECT_EQ(scalar("select ddclaimer from kovarin_dayinduilie where ddrfnbr = 'dd00000001'"),
                      "S/1/0");
            if (!closes) {
                exec("drop trigger queue_keeps");
                ASSERT_EQ(service.poll(), db::kOk);
                ASSERT_TRUE(service.waitIdle(lumora::testing::kEventWaitMs));
                const QStringList problems = service.takeReport().problems;
                EXPECT_TRUE(problems.isEmpty()) << problems.join(' ').toStdString();
                EXPECT_EQ(printed(), (QStringList{"dd00000001", "dd00000002"}));
            }
        }
        if (closes) {
            // The service has closed with the delete still refused; its claim goes stale and another
            // service takes it over.
            exec("drop trigger queue_keeps");
            QString status;
            const QDateTime server = db::ReadServerClock(&status);
            ASSERT_EQ(status, db::kOk);
            DispatchPass(renderers, server.addSecs(kClaimStaleSeconds + 1), "B/2/0");
            EXPECT_EQ(printed(), (QStringList{"dd00000001", "dd00000001+重打", "dd00000002"}));
        }
        EXPECT_TRUE(keys().isEmpty());
    }
}

// A service that died holding a batch of claims leaves ddreprint on the tickets whose render had
// begun, and those alone print marked when another service takes the claims over, batch after batch;
// young claims are left alone.
TEST_P(Dispatcher, ATakeoverMarksOnlyTheTicketsADeadServiceBeganToPrint) {
    // Four failed tickets due again at the takeover, then the dead service's batch of sixteen: it had
    // printed the first (its delete pending) and was printing the second.
    const QString stale = kNoon.addSecs(kClaimStaleSeconds).toString("yyyy-MM-dd HH:mm:ss");
    for (int i = 1; i <= 20; ++i)
        request(QString("dd%1").arg(i, 8, 10, QChar('0')), "点菜单", "pr1");
    exec("update kovarin_dayinduilie set ddstate = ?, ddattempts = 1, ddnexttry = ? where ddrfnbr <= "
         "'dd00000004'",
         {kStateFailed, stale});
    exec(
        "update kovarin_dayinduilie set ddclaimer = 'gone/1/0', ddclaimedat = ? where ddrfnbr > 'dd00000004'",
        {kNoon.toString("yyyy-MM-dd HH:mm:ss")});
    exec("update kovarin_dayinduilie set ddreprint = 1 where ddrfnbr in ('dd00000005', 'dd00000006')");
    QStringList seen;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        seen << r.key + (r.reprint ? "+重打" : "");
        return QString("OK");
    });
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    EXPECT_EQ(DispatchPass(renderers, kNoon.addSecs(kClaimStaleSeconds - 1), "me/1/0").due, 0)
        << "young claims are the other service's";
    // The takeover claims and prints the twenty in two batches.
    DispatchPass(renderers, kNoon.addSecs(kClaimStaleSeconds), "me/1/0");
    EXPECT_TRUE(keys().isEmpty());
    QStringList expected;
    for (int i = 1; i <= 20; ++i)
        expected << QString("dd%1").arg(i, 8, 10, QChar('0')) + (i == 5 || i == 6 ? "+重打" : "");
    EXPECT_EQ(seen, expected);
}

// A ticket whose print hangs past the takeover time, with two services on one database. While the
// hung service's clock goes on, its claims stay young: the other service takes none of them, and the
// hung ticket shows failed ("打印机没有响应！") at the desks and at the service until it prints. When the
// hung service stands still (its clock too), the other takes its batch over, and the hung service,
// back, prints nothing it no longer holds. Either way each ticket prints once, or its later copy is
// marked "（重打）", and none is lost.
TEST_P(Dispatcher, APrintThatHangsNeverLetsATicketPrintTwiceUnmarked) {
    // The services' clocks start at the server's, which the desks' reading of failures goes by.
    QString status;
    const QDateTime start = db::ReadServerClock(&status);
    ASSERT_EQ(status, db::kOk);
    for (const bool clockGoesOn : {true, false}) {
        SCOPED_TRACE(clockGoesOn ? "the hung service's clock goes on" : "the hung service stands still");
        exec("delete from kovarin_dayinduilie");
        const QStringList tickets{"dd00000001", "dd00000002", "dd00000003", "dd00000004"};
        for (const QString &key : tickets)
            request(key, "点菜单", "pr1");
        ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
        std::mutex mutex;
        std::condition_variable changed;
        bool hung = false, released = false;
        QHash<QString, QStringList> copies; // by ticket: who printed it, in order
        const auto renderersOf = [&](const QString &name, bool hangs) {
            RendererRegistry renderers;
            renderers.add("点菜单", [&, name, hangs](const PrintRequest &r) {
                std::unique_lock lock(mutex);
                copies[r.key] << name + (r.reprint ? "+重打" : "");
                if (hangs && !hung) {
                    hung = true;
                    changed.notify_all();
                    changed.wait(lock, [&] { return released; });
                }
                return QString("OK");
            });
            return renderers;
        };
        std::atomic<int> hungClock{0}; // seconds after noon on the hung service's clock
        std::thread first([&] {
            DispatchPass(
                renderersOf("A", true), [&] { return start.addSecs(hungClock.load()); }, "A/1/0");
        });
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return hung; });
        }
        if (clockGoesOn) {
            hungClock = kClaimStaleSeconds - 10;
            const QString renewed = start.addSecs(hungClock.load()).toString("yyyy-MM-dd HH:mm:ss");
            bool kept = false;
            QElapsedTimer waited;
            waited.start();
            while (!kept && waited.elapsed() < lumora::testing::kEventWaitMs) {
                kept = scalar("select count(*) from kovarin_dayinduilie where ddclaimer = 'A/1/0' and "
                              "ddclaimedat >= ?",
                              {renewed}) == "4" &&
                       row("dd00000001") == "失败/0/" + db::kPrinterNotAnswering;
                if (!kept)
                    QThread::msleep(10);
            }
            EXPECT_TRUE(kept) << "the hung service's claims are stamped anew and its ticket shows failed";
            // And with it the tickets the hung printer holds behind it.
            db::PrintFailureSummary desks;
            ASSERT_EQ(db::ReadPrintFailureSummary(&desks), db::kOk);
            EXPECT_EQ(desks.count, 4);
            const QueueSummary window = ReadQueueSummary();
            EXPECT_EQ(window.failed, 4);
            EXPECT_EQ(window.failedReason, db::kPrinterNotAnswering);
        }
        DispatchPass(renderersOf("B", false), start.addSecs(kClaimStaleSeconds + 1), "B/2/0");
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
        first.join();

        EXPECT_TRUE(keys().isEmpty()) << "every ticket printed and gone";
        for (const QString &key : tickets) {
            const QStringList made = copies.value(key);
            ASSERT_FALSE(made.isEmpty()) << key.toStdString();
            for (qsizetype i = 1; i < made.size(); ++i)
                EXPECT_TRUE(made[i].endsWith("+重打"))
                    << key.toStdString() << ": " << made.join(',').toStdString();
        }
        if (clockGoesOn) {
            for (const QString &key : tickets)
                EXPECT_EQ(copies.value(key), QStringList{"A"}) << key.toStdString();
        } else {
            EXPECT_EQ(copies.value("dd00000001"), (QStringList{"A", "B+重打"}));
            for (const QString &key : tickets.mid(1))
                EXPECT_EQ(copies.value(key), QStringList{"B"}) << key.toStdString();
        }
    }
}

// A print that hangs does not keep the tickets printed before it in the queue: once it has printed for a
// second of the service's clock, their rows go while it still hangs.
TEST_P(Dispatcher, APrintThatHangsLetsTheTicketsPrintedBeforeItGo) {
    request("dd00000001", "点菜单", "pr1");
    request("dd00000002", "点菜单", "pr1");
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    std::mutex mutex;
    std::condition_variable changed;
    bool hung = false, released = false;
    QStringList seen;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        std::unique_lock lock(mutex);
        seen << r.key;
        if (r.key == "dd00000002") {
            hung = true;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        }
        return QString("OK");
    });
    std::atomic<int> clock{0}; // seconds after noon on the service's clock
    std::thread service([&] {
        DispatchPass(
            renderers, [&] { return kNoon.addSecs(clock.load()); }, "A/1/0");
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return hung; });
    }
    EXPECT_EQ(keys(), (QStringList{"dd00000001", "dd00000002"})) << "the first one's delete is pending";
    clock = 2;
    QElapsedTimer waited;
    waited.start();
    while (keys() != QStringList{"dd00000002"} && waited.elapsed() < lumora::testing::kEventWaitMs)
        QThread::msleep(20);
    EXPECT_EQ(keys(), QStringList{"dd00000002"}) << "the printed ticket went while the next one hangs";
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    service.join();
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_EQ(seen, (QStringList{"dd00000001", "dd00000002"}));
}

// A printed ticket whose delete the database refused while its batch goes on is still its service's:
// while a later ticket of the batch hangs past the takeover time, its claim is kept young with the
// rest's, so no other service prints it again; the pass hands its delete back once the database takes
// it.
TEST_P(Dispatcher, ATicketWhoseDeleteIsOwedStaysClaimedWhileItsBatchHangs) {
    for (const char *key : {"dd00000001", "dd00000002", "dd00000003"})
        request(key, "点菜单", "pr1");
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    refuseDeletes();
    std::mutex mutex;
    std::condition_variable changed;
    bool hung = false, released = false;
    QStringList seen;
    std::atomic<int> clock{0}; // seconds after noon on the service's clock
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        std::unique_lock lock(mutex);
        seen << r.key;
        if (r.key == "dd00000002")
            clock = 2; // the two printed tickets' delete is due before the next one, and refused
        else if (r.key == "dd00000003") {
            hung = true;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        }
        return QString("OK");
    });
    std::thread service([&] {
        DispatchPass(
            renderers, [&] { return kNoon.addSecs(clock.load()); }, "A/1/0");
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return hung; });
    }
    clock = kClaimStaleSeconds + 5;
    const QString renewed = kNoon.addSecs(kClaimStaleSeconds).toString("yyyy-MM-dd HH:mm:ss");
    QElapsedTimer waited;
    waited.start();
    const auto young = [&] {
        return scalar("select count(*) from kovarin_dayinduilie where ddrfnbr < 'dd00000003' and "
                      "ddclaimedat > ?",
                      {renewed});
    };
    while (young() != "2" && waited.elapsed() < lumora::testing::kEventWaitMs)
        QThread::msleep(20);
    EXPECT_EQ(young(), "2") << "the owed tickets' claims are stamped anew while the batch hangs";
    EXPECT_EQ(DispatchPass(renderers, kNoon.addSecs(kClaimStaleSeconds + 5), "B/2/0").due, 0);
    exec("drop trigger queue_keeps");
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    service.join();
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_EQ(seen, (QStringList{"dd00000001", "dd00000002", "dd00000003"}));
}

// Printed tickets' rows go a few at a time. A service killed with deletes pending (its pass stopped
// as it renews the claim of its fourth ticket, as a process that dies there) leaves its three printed
// tickets to the other service, which prints them once more marked "（重打）" after the takeover, and
// the rest, never begun, unmarked: none is lost and none prints twice unmarked.
TEST_P(Dispatcher, PrintedTicketsAreDeletedTogetherAndADeadServicesPendingOnesPrintMarked) {
    struct Killed {};
    const auto queue = [&](int count) {
        exec("delete from kovarin_dayinduilie");
        QStringList tickets;
        for (int i = 1; i <= count; ++i) {
            tickets << QString("dd%1").arg(i, 8, 10, QChar('0'));
            request(tickets.last(), "点菜单", "pr1");
        }
        return tickets;
    };
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    QHash<QString, QStringList> copies; // by ticket: who printed it, in order
    const auto renderersOf = [&](const QString &name) {
        RendererRegistry renderers;
        renderers.add("点菜单", [&, name](const PrintRequest &r) {
            copies[r.key] << name + (r.reprint ? "+重打" : "");
            return QString("OK");
        });
        return renderers;
    };
    int deletes = 0, renewals = 0, killAt = 0; // the pass runs its statements on this thread only
    db::SetStatementObserver([&](const QString &statement, bool) {
        if (statement.startsWith("delete from kovarin_dayinduilie"))
            ++deletes;
        if (statement.startsWith("update kovarin_dayinduilie set ddclaimedat = ?") &&
            statement.contains("where ddrfnbr = ? and ddclaimer = ?") && ++renewals == killAt)
            throw Killed{};
    });

    queue(12);
    const PassReport all = DispatchPass(renderersOf("A"), kNoon, "A/1/0");
    EXPECT_EQ(all.printed, 12);
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_GT(deletes, 0);
    EXPECT_LT(deletes, 12) << "a delete of its own for each printed ticket";

    copies.clear();
    const QStringList tickets = queue(6);
    renewals = 0;
    killAt = 4;
    EXPECT_THROW(DispatchPass(renderersOf("A"), kNoon, "A/1/0"), Killed);
    db::SetStatementObserver({});
    ASSERT_EQ(copies.size(), 3);
    // Young, the dead service's claims are left alone; stale, they are taken over.
    DispatchPass(renderersOf("B"), kNoon.addSecs(kClaimStaleSeconds - 1), "B/2/0");
    EXPECT_EQ(keys().size(), 6);
    DispatchPass(renderersOf("B"), kNoon.addSecs(kClaimStaleSeconds), "B/2/0");
    EXPECT_TRUE(keys().isEmpty()) << "every ticket printed and gone";
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(copies.value(tickets[i]), (i < 3 ? QStringList{"A", "B+重打"} : QStringList{"B"}))
            << tickets[i].toStdString();
}

// A ticket claimed and not printed within a printer's time (its service stands still, so nothing
// marks it) is failed at the desks and at the service, with "打印机没有响应！"; a young claim is not.
TEST_P(Dispatcher, AClaimThatDoesNotPrintInTimeShowsFailed) {
    request("dd00000001", "点菜单", "pr1");
    request("dd00000002", "点菜单", "pr2");
    QString status;
    const QDateTime server = db::ReadServerClock(&status);
    ASSERT_EQ(status, db::kOk);
    const struct {
        const char *key;
        int age;
    } claims[] = {{"dd00000001", db::kPrinterAnswerSeconds + 5}, {"dd00000002", 2}};
    for (const auto &c : claims)
        exec("update kovarin_dayinduilie set ddclaimer = 'gone/1/0', ddclaimedat = ? where ddrfnbr = ?",
             {server.addSecs(-c.age).toString("yyyy-MM-dd HH:mm:ss"), QString(c.key)});
    db::PrintFailureSummary desks;
    ASSERT_EQ(db::ReadPrintFailureSummary(&desks), db::kOk);
    EXPECT_EQ(desks.count, 1);
    EXPECT_EQ(desks.printers, QStringList{"pr1"});
    QVector<db::FailedTicket> tickets;
    ASSERT_EQ(db::ReadFailedTickets(&tickets), db::kOk);
    ASSERT_EQ(tickets.size(), 1);
    EXPECT_EQ(tickets[0].key, "dd00000001");
    EXPECT_EQ(tickets[0].state, db::kPrintStateFailed);
    EXPECT_EQ(tickets[0].reason, db::kPrinterNotAnswering);
    const QueueSummary window = ReadQueueSummary();
    ASSERT_EQ(window.status, db::kOk);
    EXPECT_EQ(window.waiting, 2);
    EXPECT_EQ(window.failed, 1);
    EXPECT_EQ(window.failedKey, "dd00000001");
    EXPECT_EQ(window.failedReason, db::kPrinterNotAnswering);
}

// Once a printer has not answered a ticket, its further tickets fail at once, kept and shown, instead of
// each waiting out the printer's time, however many claims the pass takes of them (twenty: more than one
// claim holds); another printer's ticket still prints. When the printer answers again they print, and
// only a ticket that may have reached it is marked: not when its renderer gave up before sending
// anything.
TEST_P(Dispatcher, AfterAPrinterDidNotAnswerTheRestOfItsBatchFailsAtOnce) {
    constexpr int kHeld = 20;
    const auto key = [](int i) { return QString("dd%1").arg(i, 8, 10, QChar('0')); };
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    for (const bool sent : {true, false}) {
        SCOPED_TRACE(sent ? "the ticket was sent" : "nothing was sent");
        exec("delete from kovarin_dayinduilie");
        for (int i = 1; i <= kHeld; ++i)
            request(key(i), "点菜单", "pr1");
        request(key(kHeld + 1), "点菜单", "pr2");
        bool answers = false;
        QStringList seen;
        RendererRegistry renderers;
        renderers.add("点菜单", [&](const PrintRequest &r) -> RenderAnswer {
            seen << r.key + (r.reprint ? "+重打" : "");
            if (r.printerKey == "pr2" || answers)
                return QString("OK");
            if (!sent)
                return NothingSentToPrinter(db::kPrinterNotAnswering);
            return db::kPrinterNotAnswering;
        });
        const PassReport pass = DispatchPass(renderers, kNoon);
        EXPECT_EQ(seen, (QStringList{key(1), key(kHeld + 1)}));
        EXPECT_EQ(pass.failed, kHeld);
        for (int i = 1; i <= kHeld; ++i)
            EXPECT_EQ(row(key(i)), "失败/1/" + db::kPrinterNotAnswering) << i;
        db::PrintFailureSummary desks;
        ASSERT_EQ(db::ReadPrintFailureSummary(&desks), db::kOk);
        EXPECT_EQ(desks.count, kHeld);

        answers = true;
        seen.clear();
        ASSERT_EQ(RecheckPrinter([](const QString &) { return QString("OK"); }, "pr1", kNoon.addSecs(5)),
                  db::kOk);
        EXPECT_EQ(DispatchPass(renderers, kNoon.addSecs(5)).printed, kHeld);
        QStringList expected{sent ? key(1) + "+重打" : key(1)};
        for (int i = 2; i <= kHeld; ++i)
            expected << key(i);
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(keys().isEmpty());
    }
}

// The running service likewise: a printer that does not answer has its whole backlog failed and counted
// at the desks once one ticket has waited out its time, not one claim's worth of it at a time.
TEST_P(Dispatcher, TheWorkersFailAHungPrintersWholeBacklogAtOnce) {
    constexpr int kHeld = 20;
    for (int i = 1; i <= kHeld; ++i)
        request(QString("dd%1").arg(i, 8, 10, QChar('0')), "点菜单", "pr1");
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    std::mutex mutex;
    QStringList seen;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        std::lock_guard lock(mutex);
        seen << r.key;
        return db::kPrinterNotAnswering;
    });
    PrintWorkers service(renderers, "S/1/0");
    ASSERT_EQ(service.poll(), db::kOk);
    ASSERT_TRUE(service.waitIdle(lumora::testing::kEventWaitMs));
    db::PrintFailureSummary desks;
    ASSERT_EQ(db::ReadPrintFailureSummary(&desks), db::kOk);
    EXPECT_EQ(desks.count, kHeld);
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddstate = ? and ddclaimer is null",
                     {kStateFailed}),
              QString::number(kHeld));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, QStringList{"dd00000001"}) << "one ticket waited out the printer's time";
}

// Every print on one printer hangs (a pdf: folder on a mount that stopped answering), with two
// services on one database and three batches of it due: each service claims a batch and hangs on its
// first ticket, and the third batch waits unclaimed. Once a ticket has printed for the printer's time,
// the desks, their list and the service's window count that printer's whole backlog, and nothing of
// another printer whose tickets merely wait behind the hung one; when the printer answers, all of it
// prints.
TEST_P(Dispatcher, TheDesksCountAHungPrintersWholeBacklogWhileTheServicesHang) {
    const auto key = [](int i) { return QString("dd%1").arg(i, 8, 10, QChar('0')); };
    // Three batches' worth for the hung printer; the other printer's tickets stand in the first
    // service's batch behind its hung ticket and at the end of the queue.
    constexpr int kTickets = 50;
    const QSet<int> elsewhere{2, kTickets};
    QStringList hungBacklog;
    for (int i = 1; i <= kTickets; ++i) {
        request(key(i), "点菜单", elsewhere.contains(i) ? "pr2" : "pr1");
        if (!elsewhere.contains(i))
            hungBacklog << key(i);
    }
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    std::mutex mutex;
    std::condition_variable changed;
    int hung = 0;
    bool released = false;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        std::unique_lock lock(mutex);
        if (r.printerKey == "pr1") {
            ++hung;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        }
        return QString("OK");
    });
    // The services' clocks run ahead of the server's, so the age of their claims makes the desks count
    // nothing: only what the services mark of the hung printer does.
    QString status;
    const QDateTime start = db::ReadServerClock(&status).addSecs(kClaimStaleSeconds);
    ASSERT_EQ(status, db::kOk);
    std::atomic<int> seconds{0}; // on both services' clocks
    const auto clock = [&] { return start.addSecs(seconds.load()); };
    std::vector<std::thread> services;
    for (const char *service : {"A/1/0", "B/2/0"}) {
        services.emplace_back([&, service] { DispatchPass(renderers, clock, service); });
        std::unique_lock lock(mutex);
        lumora::testing::WaitForEvent(lock, changed, [&] { return hung == int(services.size()); });
    }
    ASSERT_EQ(hung, 2) << "each service hangs on the first ticket of its batch";
    const QString claimedUnmarked = "select count(*) from kovarin_dayinduilie where ddprnbr = 'pr1' and "
                                    "ddclaimer is not null and coalesce(ddstate, '') = ''";
    ASSERT_NE(scalar(claimedUnmarked), "0");
    ASSERT_NE(scalar("select count(*) from kovarin_dayinduilie where ddprnbr = 'pr1' and ddclaimer is null"),
              "0")
        << "a batch of the hung printer waits that no service has claimed";
    db::PrintFailureSummary desks;
    ASSERT_EQ(db::ReadPrintFailureSummary(&desks), db::kOk);
    EXPECT_EQ(desks.count, 0) << "a print within the printer's time is no failure";

    // The hung prints pass the printer's time: each service marks what it holds of the printer.
    seconds = db::kPrinterAnswerSeconds;
    QElapsedTimer waited;
    waited.start();
    while (scalar(claimedUnmarked) != "0" && waited.elapsed() < lumora::testing::kEventWaitMs)
        QThread::msleep(20);
    ASSERT_EQ(db::ReadPrintFailureSummary(&desks), db::kOk);
    EXPECT_EQ(desks.count, hungBacklog.size());
    EXPECT_EQ(desks.printers, QStringList{"pr1"});
    QVector<db::FailedTicket> listed;
    ASSERT_EQ(db::ReadFailedTickets(&listed), db::kOk);
    QStringList listedKeys;
    for (const db::FailedTicket &t : listed) {
        listedKeys << t.key;
        EXPECT_EQ(t.state + "/" + t.reason, kStateFailed + "/" + db::kPrinterNotAnswering)
            << t.key.toStdString();
    }
    EXPECT_EQ(listedKeys, hungBacklog);
    const QueueSummary window = ReadQueueSummary();
    EXPECT_EQ(window.waiting, kTickets);
    EXPECT_EQ(window.failed, hungBacklog.size());

    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    for (std::thread &service : services)
        service.join();
    EXPECT_TRUE(keys().isEmpty()) << "the printer answers: its backlog prints";
}

// A printer that did not answer may have taken the job all the same: the ticket is kept, tried again,
// and its next copy is marked as a reprint.
TEST_P(Dispatcher, ATicketWhosePrinterDidNotAnswerPrintsAgainMarked) {
    request("dd00000001", "点菜单", "pr1");
    QStringList seen;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        seen << r.key + (r.reprint ? "+重打" : "");
        return seen.size() == 1 ? db::kPrinterNotAnswering : QString("OK");
    });
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    EXPECT_EQ(DispatchPass(renderers, kNoon).failed, 1);
    EXPECT_EQ(row("dd00000001"), "失败/1/" + db::kPrinterNotAnswering);
    EXPECT_EQ(DispatchPass(renderers, kNoon.addSecs(RetryPauseSeconds(1))).printed, 1);
    EXPECT_EQ(seen, (QStringList{"dd00000001", "dd00000001+重打"}));
    EXPECT_TRUE(keys().isEmpty());
}

// A request that can never print leaves the retry loop; "重新打印" puts it back, "删除此请求" removes it
// with its log line, and neither finds a request that has printed or was deleted.
TEST_P(Dispatcher, ARequestThatCanNeverPrintWaitsForTheOperator) {
    request("dd00000001", "点菜单", "pr1");
    request("dd00000002", "点菜单", "pr1");
    bool linesBack = false;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &) {
        return linesBack ? QString("OK") : QString("没有要打印的记录！");
    });
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    EXPECT_EQ(DispatchPass(renderers, kNoon).failed, 2);
    EXPECT_EQ(row("dd00000001"), "无法打印/1/没有要打印的记录！");
    // However long the pause: not tried again by itself.
    EXPECT_EQ(DispatchPass(renderers, kNoon.addDays(1)).due, 0);

    linesBack = true;
    EXPECT_EQ(RetryFailedRequest("dd00000001"), db::kOk);
    EXPECT_EQ(DispatchPass(renderers, kNoon).printed, 1);
    EXPECT_EQ(RetryFailedRequest("dd00000001"), kRequestGone) << "printed and gone";

    EXPECT_EQ(DeleteFailedRequest("dd00000002"), db::kOk);
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_EQ(DeleteFailedRequest("dd00000002"), kRequestGone);
    const QString log = db::DecodeGbk(lumora::testing::FileBytes(
        station().path("log/log" + QDate::currentDate().toString("yyyyMMdd") + ".txt")));
    EXPECT_TRUE(log.contains("清除打印队列：单据类型：点菜单") && log.contains("队列号：dd00000002"))
        << log.toStdString();
}

// Every ticket the window lists can be printed again or deleted, whatever holds it, but the one a
// service is printing: a failed one and one given up; on a printer that does not answer, the ticket
// hanging there (its service keeps the claim young), one its service holds behind it, marked failed or
// not yet, and one no service has reached ("已试 0 次"); and one a service that stands still began.
// "重新打印" lets go of the claim and puts the ticket before the rest of the queue, "删除此请求" removes
// it, and the ticket hanging at its printer is refused as printing.
TEST_P(Dispatcher, EveryListedTicketPrintsAgainOrGoesButTheOneBeingPrinted) {
    QString status;
    const QDateTime server = db::ReadServerClock(&status);
    ASSERT_EQ(status, db::kOk);
    const QString format = "yyyy-MM-dd HH:mm:ss";
    const QString young = server.toString(format);
    const QString old = server.addSecs(-db::kPrinterAnswerSeconds - 5).toString(format);
    const QString paused = server.addSecs(600).toString(format);
    const QString notAnswering = db::kPrinterNotAnswering;
    const struct Ticket {
        const char *key, *what, *printer;
        QString state, reason, claimer, claimedAt;
        int begun;
        QString refusal;
    } tickets[] = {
        {"dd00000001",
         "failed, waiting out its pause",
         "pr2",
         kStateFailed,
         "打印机“热菜”已停止！",
         {},
         {},
         0,
         {}},
        {"dd00000002", "given up", "pr2", kStateNeverPrints, "没有要打印的记录！", {}, {}, 0, {}},
        {"dd00000003", "hanging at its printer", "pr1", kStateFailed, notAnswering, "S/1/0", young, 1,
         kRequestPrinting},
        {"dd00000004", "held behind it, marked", "pr1", kStateFailed, notAnswering, "S/1/0", young, 0, {}},
        {"dd00000005", "held behind it, not marked yet", "pr1", "", "", "S/1/0", young, 0, {}},
        {"dd00000006", "waiting for that printer", "pr1", "", "", {}, {}, 0, {}},
        {"dd00000007", "begun by a service that stands still", "pr3", "", "", "gone/1/0", old, 1, {}},
    };
    const auto arrange = [&] {
        exec("delete from kovarin_dayinduilie");
        // Another printer's ticket, merely waiting: not listed.
        request("dd00000000", "点菜单", "pr4");
        for (const Ticket &t : tickets) {
            const bool failed = !t.state.isEmpty();
            exec("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddprnbr, dddesc, ddstate, ddreason, "
                 "ddattempts, ddnexttry, ddclaimer, ddclaimedat, ddbegun, ddreprint) values (?, '点菜单', ?, "
                 "'x', "
                 "?, ?, ?, ?, ?, ?, ?, ?)",
                 {QString(t.key), QString(t.printer), t.state, t.reason, failed ? 1 : 0,
                  failed ? QVariant(paused) : QVariant(),
                  t.claimer.isEmpty() ? QVariant() : QVariant(t.claimer),
                  t.claimedAt.isEmpty() ? QVariant() : QVariant(t.claimedAt), t.begun, t.begun});
        }
        QVector<db::FailedTicket> listed;
        ASSERT_EQ(db::ReadFailedTickets(&listed), db::kOk);
        QStringList listedKeys;
        for (const db::FailedTicket &t : listed)
            listedKeys << t.key;
        ASSERT_EQ(listedKeys, (QStringList{"dd00000001", "dd00000002", "dd00000003", "dd00000004",
                                           "dd00000005", "dd00000006", "dd00000007"}));
    };
    const QString columns =
        "select concat(coalesce(ddstate, ''), '/', coalesce(ddclaimer, ''), '/', ddbegun, "
        "'/', ddfront) from kovarin_dayinduilie where ddrfnbr = ?";

    arrange();
    for (const Ticket &t : tickets) {
        SCOPED_TRACE(t.what);
        const QString before = scalar(columns, {QString(t.key)});
        EXPECT_EQ(RetryFailedRequest(t.key), t.refusal.isEmpty() ? QString(db::kOk) : t.refusal);
        EXPECT_EQ(scalar(columns, {QString(t.key)}), t.refusal.isEmpty() ? "//0/1" : before);
    }
    // They print before the ticket queued ahead of them, the one a service that stood still began marked
    // as a reprint; the ticket being printed stays its service's.
    QStringList seen;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        seen << r.key + (r.reprint ? "+重打" : "");
        return QString("OK");
    });
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    DispatchPass(renderers, server, "B/2/0");
    EXPECT_EQ(seen, (QStringList{"dd00000001", "dd00000002", "dd00000004", "dd00000005", "dd00000006",
                                 "dd00000007+重打", "dd00000000"}));
    EXPECT_EQ(keys(), QStringList{"dd00000003"});

    arrange();
    for (const Ticket &t : tickets) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(DeleteFailedRequest(t.key), t.refusal.isEmpty() ? QString(db::kOk) : t.refusal);
        EXPECT_EQ(DeleteFailedRequest(t.key), t.refusal.isEmpty() ? kRequestGone : t.refusal);
    }
    EXPECT_EQ(keys(), (QStringList{"dd00000000", "dd00000003"}));
}

// The running service hangs on a printer's first ticket with the rest of its batch claimed: the hanging
// ticket is refused as printing, the next one is let go and printed again at once, and, though the
// printer then did not answer, it is tried rather than failed with the rest.
TEST_P(Dispatcher, ATicketHeldBehindAHungPrintPrintsAgainWhileTheHungOneIsRefused) {
    for (int i = 1; i <= 4; ++i)
        request(QString("dd%1").arg(i, 8, 10, QChar('0')), "点菜单", "pr1");
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    std::mutex mutex;
    std::condition_variable changed;
    bool hanging = false, answered = false;
    QStringList seen;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        std::unique_lock lock(mutex);
        seen << r.key;
        if (r.key != "dd00000001")
            return QString("OK");
        hanging = true;
        changed.notify_all();
        changed.wait(lock, [&] { return answered; });
        return db::kPrinterNotAnswering;
    });
    PrintWorkers service(renderers, "S/1/0");
    ASSERT_EQ(service.poll(), db::kOk);
    {
        std::unique_lock lock(mutex);
        lumora::testing::WaitForEvent(lock, changed, [&] { return hanging; });
        ASSERT_TRUE(hanging);
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddclaimer = 'S/1/0'"), "4");
    EXPECT_EQ(RetryFailedRequest("dd00000001"), kRequestPrinting);
    EXPECT_EQ(DeleteFailedRequest("dd00000001"), kRequestPrinting);
    EXPECT_EQ(RetryFailedRequest("dd00000003"), db::kOk);
    EXPECT_EQ(scalar("select coalesce(ddclaimer, '') from kovarin_dayinduilie where ddrfnbr = 'dd00000003'"),
              "");
    {
        std::lock_guard lock(mutex);
        answered = true;
    }
    changed.notify_all();
    ASSERT_TRUE(service.waitIdle(lumora::testing::kEventWaitMs));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, (QStringList{"dd00000001", "dd00000003"}));
    EXPECT_EQ(keys(), (QStringList{"dd00000001", "dd00000002", "dd00000004"}));
    for (const char *key : {"dd00000001", "dd00000002", "dd00000004"})
        EXPECT_EQ(row(key), "失败/1/" + db::kPrinterNotAnswering) << key;
}

// "重新打印" and "删除此请求" at each step of a service's pass over the ticket, the service held there
// while the window acts: until its print begins, the ticket is let go or deleted (the service then
// skips it, and one let go prints at the next pass); from then on, until its row is deleted, it is
// refused as printing. Either way it prints exactly once, or never when it was deleted.
TEST_P(Dispatcher, PrintAgainAndDeleteAtEachStepOfAServicesClaimAndPrint) {
    const QString key = "dd00000001";
    const struct Step {
        const char *what;
        QString statement; // the service's next statement; none: while it prints
        QString answer;
    } steps[] = {
        {"before it looks for due tickets", "select ddrfnbr from kovarin_dayinduilie where", db::kOk},
        {"between its claim and the claim's read", "select ddrfnbr, ddtype, ddperson", db::kOk},
        {"before its print begins", "update kovarin_dayinduilie set ddclaimedat = ?, ddreprint = 1", db::kOk},
        {"while it prints", {}, kRequestPrinting},
        {"before the printed ticket's delete", "delete from kovarin_dayinduilie where ddclaimer = ?",
         kRequestPrinting},
    };
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    QString status;
    const qint64 offset = QDateTime::currentDateTime().msecsTo(db::ReadServerClock(&status));
    ASSERT_EQ(status, db::kOk);
    const auto clock = [offset] { return QDateTime::currentDateTime().addMSecs(offset); };
    std::mutex mutex;
    std::condition_variable changed;
    for (const bool deleting : {false, true}) {
        for (const Step &step : steps) {
            SCOPED_TRACE(std::string(deleting ? "删除此请求 " : "重新打印 ") + step.what);
            exec("delete from kovarin_dayinduilie");
            request(key, "点菜单", "pr1");
            int printed = 0;
            bool reached = false, resumed = false;
            std::thread::id serviceThread;
            const auto hold = [&](std::unique_lock<std::mutex> &lock) {
                reached = true;
                changed.notify_all();
                changed.wait(lock, [&] { return resumed; });
            };
            RendererRegistry renderers;
            renderers.add("点菜单", [&](const PrintRequest &) {
                std::unique_lock lock(mutex);
                ++printed;
                if (step.statement.isEmpty() && !reached)
                    hold(lock);
                return QString("OK");
            });
            db::SetStatementObserver([&](const QString &statement, bool) {
                std::unique_lock lock(mutex);
                if (std::this_thread::get_id() == serviceThread && !reached && !step.statement.isEmpty() &&
                    statement.startsWith(step.statement))
                    hold(lock);
            });
            std::thread service([&] {
                {
                    std::lock_guard lock(mutex);
                    serviceThread = std::this_thread::get_id();
                }
                DispatchPass(renderers, clock, "S/1/0");
            });
            {
                std::unique_lock lock(mutex);
                lumora::testing::WaitForEvent(lock, changed, [&] { return reached; });
            }
            const QString answer = reached ? (deleting ? DeleteFailedRequest(key) : RetryFailedRequest(key))
                                           : QStringLiteral("the service never got there");
            {
                std::lock_guard lock(mutex);
                resumed = true;
            }
            changed.notify_all();
            service.join();
            db::SetStatementObserver({});
            DispatchPass(renderers, clock, "S/2/0"); // whatever is left
            EXPECT_EQ(answer, step.answer);
            EXPECT_EQ(printed, deleting && answer == db::kOk ? 0 : 1);
            EXPECT_TRUE(keys().isEmpty());
        }
    }
}

// Two services on one database, four printers, two thousand tickets: each is printed exactly once.
TEST_P(Dispatcher, TwoServicesPrintEveryTicketOnce) {
    constexpr int kTickets = 2000;
    {
        db::Transaction t;
        ASSERT_EQ(t.status(), db::kOk);
        for (int i = 0; i < kTickets; ++i)
            ASSERT_EQ(db::Write("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddprnbr, dddesc) "
                                "values (?, '点菜单', ?, 'x')",
                                {QString("dd%1").arg(i, 8, 10, QChar('0')), QString("pr%1").arg(i % 4)})
                          .status,
                      db::kOk);
        ASSERT_EQ(t.commit(), db::kOk);
    }
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    std::mutex mutex;
    QHash<QString, int> times;
    QHash<QString, QString> by;
    const auto renderersOf = [&](const QString &service) {
        RendererRegistry renderers;
        renderers.add("点菜单", [&, service](const PrintRequest &r) {
            std::lock_guard lock(mutex);
            ++times[r.key];
            by[r.key] = service;
            return QString("OK");
        });
        return renderers;
    };
    PrintWorkers first(renderersOf("A"), "A/1/0"), second(renderersOf("B"), "B/2/0");
    QStringList problems;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < lumora::testing::kEventWaitMs &&
           scalar("select count(*) from kovarin_dayinduilie") != "0") {
        for (PrintWorkers *service : {&first, &second}) {
            const QString status = service->poll();
            if (!db::IsOk(status))
                problems << status;
        }
        QThread::msleep(50);
    }
    ASSERT_TRUE(first.waitIdle(lumora::testing::kEventWaitMs) &&
                second.waitIdle(lumora::testing::kEventWaitMs));
    problems << first.takeReport().problems << second.takeReport().problems;
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    EXPECT_EQ(times.size(), kTickets);
    QStringList twice;
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        if (it.value() != 1)
            twice << it.key();
    EXPECT_TRUE(twice.isEmpty()) << "printed more than once: " << twice.mid(0, 10).join(',').toStdString();
    // Both took part: the claims, not a lucky order, kept them apart.
    EXPECT_GT(std::count(by.cbegin(), by.cend(), QString("A")), 0);
    EXPECT_GT(std::count(by.cbegin(), by.cend(), QString("B")), 0);
}

// A printer that hangs holds up only its own tickets: the other printers' tickets print meanwhile,
// each printer's in key order, and the hung printer's follow once it is back.
TEST_P(Dispatcher, ABlockedPrinterDelaysOnlyItsOwnTickets) {
    for (int i = 0; i < 12; ++i)
        request(QString("dd%1").arg(i, 8, 10, QChar('0')), "点菜单", i % 3 == 0 ? "slow" : "fast");
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    std::mutex mutex;
    std::condition_variable back;
    bool released = false;
    QStringList slow, fast;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        std::unique_lock lock(mutex);
        if (r.printerKey == "slow") {
            back.wait(lock, [&] { return released; });
            slow << r.key;
        } else {
            fast << r.key;
        }
        return QString("OK");
    });
    PrintWorkers service(renderers, "S/1/0");
    ASSERT_EQ(service.poll(), db::kOk);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < lumora::testing::kEventWaitMs &&
           scalar("select count(*) from kovarin_dayinduilie where ddprnbr = 'fast'") != "0")
        QThread::msleep(25);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(fast, (QStringList{"dd00000001", "dd00000002", "dd00000004", "dd00000005", "dd00000007",
                                     "dd00000008", "dd00000010", "dd00000011"}));
        EXPECT_TRUE(slow.isEmpty());
        released = true;
    }
    back.notify_all();
    ASSERT_TRUE(service.waitIdle(lumora::testing::kEventWaitMs));
    EXPECT_EQ(slow, (QStringList{"dd00000000", "dd00000003", "dd00000006", "dd00000009"}));
    EXPECT_TRUE(keys().isEmpty());
}

// A printer that prints again is back: what failed on it meanwhile is due at once, not after its
// pause; another printer's failed tickets keep theirs.
TEST_P(Dispatcher, APrinterThatPrintsAgainDrainsItsBacklogAtOnce) {
    request("dd00000001", "点菜单", "pr1");
    request("dd00000002", "点菜单", "pr1");
    request("dd00000003", "点菜单", "pr2");
    bool down = true;
    QStringList seen;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        if (down)
            return QString("没有与之对应的实际打印机！");
        seen << r.key;
        return QString("OK");
    });
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    EXPECT_EQ(DispatchPass(renderers, kNoon).failed, 3);
    down = false;
    request("dd00000004", "点菜单", "pr1");
    EXPECT_EQ(DispatchPass(renderers, kNoon.addSecs(5)).printed, 1);
    EXPECT_EQ(DispatchPass(renderers, kNoon.addSecs(6)).printed, 2);
    EXPECT_EQ(seen, (QStringList{"dd00000004", "dd00000001", "dd00000002"}));
    EXPECT_EQ(keys(), QStringList{"dd00000003"}) << "the other printer's ticket waits out its pause";
}

// A printer whose check passes again is back as well, before a ticket of it has printed: its failed
// tickets are due at once. A check that fails leaves them waiting out their pauses; a ticket that can
// never print waits for the operator; another printer's tickets keep their pauses.
TEST_P(Dispatcher, APrinterCheckedWellAgainMakesItsFailedTicketsDueAtOnce) {
    request("dd00000001", "点菜单", "pr1");
    request("dd00000002", "点菜单", "pr2");
    request("dd00000003", "点菜单", "pr1");
    bool down = true;
    QStringList seen;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        if (r.key == "dd00000003")
            return QString("没有要打印的记录！");
        if (down)
            return QString("打印机“热菜”已停止！");
        seen << r.key;
        return QString("OK");
    });
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    ASSERT_EQ(DispatchPass(renderers, kNoon).failed, 3);
    QString status;
    EXPECT_EQ(PrintersWaitingOutAPause(kNoon.addSecs(1), &status), (QStringList{"pr1", "pr2"}));
    ASSERT_EQ(status, db::kOk);

    QString pr1 = "打印机“热菜”已停止！";
    QStringList checked;
    const PrinterCheck check = [&](const QString &printer) {
        checked << printer;
        return printer == "pr1" ? pr1 : QString("打印机“冷菜”已停止！");
    };
    down = false;
    EXPECT_EQ(RecheckPrinter(check, "pr1", kNoon.addSecs(1)), db::kOk);
    EXPECT_EQ(DispatchPass(renderers, kNoon.addSecs(1)).due, 0) << "still stopped: the pause stands";

    pr1 = "OK";
    for (const char *printer : {"pr1", "pr2"})
        EXPECT_EQ(RecheckPrinter(check, printer, kNoon.addSecs(2)), db::kOk);
    EXPECT_EQ(checked, (QStringList{"pr1", "pr1", "pr2"}));
    const PassReport pass = DispatchPass(renderers, kNoon.addSecs(2));
    EXPECT_EQ(pass.printed, 1);
    EXPECT_EQ(seen, QStringList{"dd00000001"});
    EXPECT_EQ(keys(), (QStringList{"dd00000002", "dd00000003"}));
    EXPECT_EQ(row("dd00000003"), QString(kStateNeverPrints) + "/1/没有要打印的记录！");
    EXPECT_EQ(PrintersWaitingOutAPause(kNoon.addSecs(2), &status), QStringList{"pr2"});
}

// The running service checks the printers whose tickets wait out a pause at its first poll (and
// every kPrinterCheckSeconds after): a printer that passes prints its backlog at once.
TEST_P(Dispatcher, TheWorkersPrintTheBacklogOfAPrinterThatIsBack) {
    exec("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddprnbr, dddesc, ddstate, ddattempts, ddreason, "
         "ddnexttry) values ('dd00000001', '点菜单', 'pr1', 'x', ?, 3, '打印机“热菜”已停止！', "
         "'2099-01-01 00:00:00')",
         {kStateFailed});
    QStringList seen;
    std::mutex mutex;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        std::lock_guard lock(mutex);
        seen << r.key;
        return QString("OK");
    });
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    {
        PrintWorkers stopped(renderers, "S/1/0",
                             [](const QString &) { return QString("打印机“热菜”已停止！"); });
        ASSERT_EQ(stopped.poll(), db::kOk);
        ASSERT_TRUE(stopped.waitIdle(lumora::testing::kEventWaitMs));
    }
    EXPECT_EQ(keys(), QStringList{"dd00000001"});
    PrintWorkers back(renderers, "S/1/0", [](const QString &) { return QString("OK"); });
    ASSERT_EQ(back.poll(), db::kOk);
    ASSERT_TRUE(back.waitIdle(lumora::testing::kEventWaitMs));
    EXPECT_TRUE(keys().isEmpty());
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, QStringList{"dd00000001"});
}

// A merge that re-points a claimed request to the opener's bill (and moves its lines there) before
// it renders: the request is no failure of its own; it is let go and prints on the new bill, marked
// "（重打）" only when the try on the old bill may have reached the paper (its printer did not answer).
TEST_P(Dispatcher, ARequestMergedAwayWhileClaimedPrintsOnItsNewBill) {
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    const struct {
        QString answer; // of the try on the old bill
        const char *printed;
    } cases[] = {{"没有要打印的记录！", "dd00000001@202612310002"},
                 {db::kPrinterNotAnswering, "dd00000001@202612310002+重打"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        exec("delete from kovarin_dayinduilie");
        exec("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddprnbr, ddzhangdanid, dddesc) values "
             "('dd00000001', '点菜单', 'pr1', '202612310001', 'x')");
        QStringList seen;
        RendererRegistry renderers;
        renderers.add("点菜单", [&](const PrintRequest &r) {
            if (r.billKey == "202612310001") {
                // The merge commits between the claim and the answer of the render.
                db::Write(
                    "update kovarin_dayinduilie set ddzhangdanid = '202612310002' where ddzhangdanid = ?",
                    {r.billKey});
                return c.answer;
            }
            seen << r.key + "@" + r.billKey + (r.reprint ? "+重打" : "");
            return QString("OK");
        });
        DispatchPass(renderers, kNoon);
        EXPECT_EQ(row("dd00000001"), "/0/") << "neither failed nor given up";
        DispatchPass(renderers, kNoon);
        EXPECT_EQ(seen, QStringList{c.printed});
        EXPECT_TRUE(keys().isEmpty());
    }
}

LUMORA_ON_BOTH_ENGINES(Dispatcher);

TEST(DispatcherLog, EachKindNamesItsTicketAndTheOutcome) {
    PrintRequest r;
    r.billKey = "202612310001";
    r.person = " 李四 "; // the log writes the columns as stored
    r.to = "厨房";
    r.printerName = "本地打印机";
    const QString head = "单据类型：%1，打印时间：2026-12-31 12:00:01";
    const struct {
        const char *kind, *middle;
    } cases[] = {
        {"点菜单", "，帐单号：202612310001，打印人： 李四 ，打印到：厨房"},
        {"取消菜单", "，帐单号：202612310001，打印人： 李四 ，打印到：厨房"},
        {"合台通知", "，帐单号：202612310001，打印人： 李四 ，打印至：厨房"},
        {"打印通知", "，打印人： 李四 ，打印机名称：本地打印机"},
        {"积分记录", "，打印人： 李四 ，打印机名称：本地打印机"},
        {"预定单", "，打印人： 李四 "},
        {"前台消费记录", "，打印机名称：本地打印机"},
    };
    for (const auto &c : cases) {
        r.kind = c.kind;
        EXPECT_EQ(LogLine(r, "OK", "2026-12-31 12:00:01"), head.arg(c.kind) + c.middle + "，打印状态：成功；")
            << c.kind;
    }
    r.kind = "预定单";
    // Only exactly "OK" is a success.
    EXPECT_EQ(LogLine(r, "ok", "2026-12-31 12:00:01"),
              head.arg("预定单") + "，打印人： 李四 ，打印状态：失败（失败原因：ok）；");
}
