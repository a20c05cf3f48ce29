// The running print service when the database goes away between a claim and its hand-back: on
// MariaDB a server of the test's own, stopped and started again; on SQLite the file's write lock held by
// another station. Once the database answers, what the service owes is handed back and what it
// claimed and no longer works on is let go or printed, with nothing lost and nothing printed twice.
#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "printhub/dispatcher.h"
#include "queue_rows.h"
#include "server.h"
#include "setup.h"
#include "test_database.h"
#include "test_wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>

using namespace lumora;
using namespace lumora::printhub;
using lumora::testing::DatabaseTest;
using lumora::testing::kEventWaitMs;

namespace {

// The first ticket's answer: it waits for the operator, so a printer that prints again does not make it
// due at once.
const QString kNoLines = QStringLiteral("没有要打印的记录！");

// The statements of a pass at which the database goes away.
const QString kClaimRead = QStringLiteral("select ddrfnbr, ddtype, ddperson");
const QString kFailedRecord = QStringLiteral("update kovarin_dayinduilie set ddstate = ?, ddattempts");
const QString kBatchDelete = QStringLiteral("delete from kovarin_dayinduilie where ddclaimer = ?");

} // namespace

class HandBackOutage : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || !onMysql())
            return;
        for (const char *program : {"mariadb-install-db", "mariadbd", "mariadb-admin", "mariadb"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                GTEST_SKIP() << program << " is not installed: no server of the test's own";
        const QString started = server_.start(station().path("server"));
        ASSERT_EQ(started, db::kOk);
        db::ConnectionSettings own = lumora::testing::MysqlSettings(
            {QStringLiteral("127.0.0.1"), server_.port(), server_.user(), server_.password()},
            QStringLiteral("canyin_outages"));
        db::SetConnectionSettings(own);
        ASSERT_EQ(setup::CreateSuiteDatabase(lumora::testing::TestCreateOptions()), db::kOk);
    }
    void TearDown() override {
        db::SetStatementObserver({});
        lock_.reset();
        server_.stop(); // before its folder goes with the station's
        DatabaseTest::TearDown();
    }

    // The database away: the server stopped, or the file's write lock taken by this thread's station.
    QString away() {
        if (onMysql()) {
            server_.stop();
            return db::kOk;
        }
        lock_.emplace();
        return lock_->status();
    }
    QString back() {
        if (onMysql())
            return server_.restart();
        lock_.reset();
        return db::kOk;
    }

    void request(const QString &key) {
        exec("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddprnbr, dddesc) values (?, '点菜单', 'pr1', "
             "'x')",
             {key});
    }
    QString row(const QString &key) { return lumora::testing::QueueRow(key); }
    // Every row as key, tries, claimer and ddreprint (not its state: a claimer's keeper marks what it
    // holds failed once it has printed a printer's time).
    QString rows() {
        QString status;
        const auto read = db::QueryRows("select ddrfnbr, ddattempts, coalesce(ddclaimer, ''), ddreprint from "
                                        "kovarin_dayinduilie order by ddrfnbr",
                                        {}, &status);
        QStringList out;
        for (int i = 0; read && i < read->recordCount(); ++i) {
            read->moveTo(i);
            QStringList values;
            for (int column = 0; column < 4; ++column)
                values << read->value(column).toString();
            out << values.join('/');
        }
        return out.join(' ');
    }
    QStringList keys() { return lumora::testing::QueueKeys(); }

private:
    lumora::drill::PrivateServer server_;
    std::optional<db::Transaction> lock_;
};

// Three tickets of one printer, the first failing; the database goes away as the printing thread
// sends the statement of the case, and comes back once the thread has given up. A poll then has the
// service hand back what it owes and print the rest, without waiting for the takeover of stale claims.
// Or, before it polls, its claims have gone stale and another service has taken them over and prints
// them: then what the first hands back late changes nothing of the other's tickets.
TEST_P(HandBackOutage, WhatTheServiceOwesIsHandedBackOnceTheDatabaseAnswers) {
    struct Case {
        const char *name;
        QString statement;
    };
    // A claim whose read is lost leaves rows held that nothing works on; a failed try's record and a
    // batch's delete are hand-backs, sent once and then owed. The embedded file refuses writes only.
    std::vector<Case> cases{{"a failed try's record", kFailedRecord}, {"the batch's delete", kBatchDelete}};
    if (onMysql())
        cases.insert(cases.begin(), {"the claim's read", kClaimRead});
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    for (const Case &c : cases) {
        for (const bool takenOver : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (takenOver ? ", taken over meanwhile" : ""));
            exec("delete from kovarin_dayinduilie");
            const QStringList tickets{"dd00000001", "dd00000002", "dd00000003"};
            for (const QString &key : tickets)
                request(key);
            std::mutex mutex;
            std::condition_variable changed;
            bool wanted = false, gone = false;
            QStringList seen;
            RendererRegistry renderers;
            renderers.add("点菜单", [&](const PrintRequest &r) {
                std::lock_guard lock(mutex);
                seen << r.key + (r.reprint ? "+重打" : "");
                return r.key == "dd00000001" ? kNoLines : QString("OK");
            });
            // The printing thread, about to send the statement, waits until the database is away; its
            // connection then gives up on a held lock at once rather than after the busy timeout.
            db::SetStatementObserver([&](const QString &statement, bool) {
                if (!statement.startsWith(c.statement))
                    return;
                std::unique_lock lock(mutex);
                if (wanted)
                    return;
                wanted = true;
                changed.notify_all();
                changed.wait(lock, [&] { return gone; });
                lock.unlock();
                if (!onMysql())
                    lumora::testing::StopWaitingForLocks();
            });
            PrintWorkers service(renderers, "S/1/0");
            ASSERT_EQ(service.poll(), db::kOk);
            {
                std::unique_lock lock(mutex);
                lumora::testing::WaitForEvent(lock, changed, [&] { return wanted; });
                ASSERT_TRUE(wanted);
            }
            const QString wentAway = away();
            {
                std::lock_guard lock(mutex);
                gone = true;
            }
            changed.notify_all();
            ASSERT_EQ(wentAway, db::kOk);
            ASSERT_TRUE(service.waitIdle(kEventWaitMs));
            {
                // Each problem says what went wrong: the window joins them into its log line.
                const QStringList problems = service.takeReport().problems;
                EXPECT_FALSE(problems.isEmpty()) << "the database was away";
                EXPECT_FALSE(problems.contains(QString())) << problems.join("；").toStdString();
            }
            ASSERT_EQ(back(), db::kOk);
            db::SetStatementObserver({});
            if (takenOver) {
                // As a long outage would leave them: the claims go stale, and the other service takes
                // them over; it holds them while it prints the first.
                QString status;
                const QDateTime server = db::ReadServerClock(&status);
                ASSERT_EQ(status, db::kOk);
                exec("update kovarin_dayinduilie set ddclaimedat = ? where ddclaimer = 'S/1/0'",
                     {server.addSecs(-kClaimStaleSeconds - 1).toString("yyyy-MM-dd HH:mm:ss")});
                bool printing = false, released = false;
                RendererRegistry held;
                held.add("点菜单", [&](const PrintRequest &r) {
                    std::unique_lock lock(mutex);
                    printing = true;
                    changed.notify_all();
                    changed.wait(lock, [&] { return released; });
                    return r.key == "dd00000001" ? kNoLines : QString("OK");
                });
                PrintWorkers other(held, "B/2/0");
                ASSERT_EQ(other.poll(), db::kOk);
                {
                    std::unique_lock lock(mutex);
                    lumora::testing::WaitForEvent(lock, changed, [&] { return printing; });
                    ASSERT_TRUE(printing);
                }
                const QString before = rows();
                ASSERT_NE(before.indexOf("B/2/0"), -1);
                for (int round = 0; round < 2; ++round) {
                    ASSERT_EQ(service.poll(), db::kOk);
                    ASSERT_TRUE(service.waitIdle(kEventWaitMs));
                }
                EXPECT_EQ(rows(), before) << "the other service's tickets are its own";
                {
                    std::lock_guard lock(mutex);
                    released = true;
                }
                changed.notify_all();
                ASSERT_TRUE(other.waitIdle(kEventWaitMs));
                EXPECT_TRUE(other.takeReport().problems.isEmpty());
            } else {
                for (int round = 0; round < 2; ++round) {
                    ASSERT_EQ(service.poll(), db::kOk);
                    ASSERT_TRUE(service.waitIdle(kEventWaitMs));
                }
                std::lock_guard lock(mutex);
                EXPECT_EQ(seen, tickets) << "each printed once, none marked";
            }
            const QStringList problems = service.takeReport().problems;
            EXPECT_TRUE(problems.isEmpty()) << problems.join(' ').toStdString();
            EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where coalesce(ddclaimer, '') <> ''"),
                      "0")
                << "nothing stays claimed";
            EXPECT_EQ(keys(), QStringList{"dd00000001"}) << "the printed tickets are gone";
            EXPECT_EQ(row("dd00000001"), "无法打印/1/" + kNoLines);
        }
    }
}

LUMORA_ON_BOTH_ENGINES(HandBackOutage);

// The server cuts the printing thread's connection while its batch's delete waits for a row another
// station holds: the delete goes again, and the printed tickets go once, printed once.
class CutDelete : public DatabaseTest {};

TEST_P(CutDelete, APrintedBatchWhoseDeleteLosesItsConnectionIsDeletedOnce) {
    if (!onMysql())
        GTEST_SKIP() << "the embedded database has no connection to cut";
    const QStringList tickets{"dd00000001", "dd00000002", "dd00000003"};
    for (const QString &key : tickets)
        exec("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddprnbr, dddesc) values (?, '点菜单', 'pr1', "
             "'x')",
             {key});
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    std::mutex mutex;
    std::condition_variable changed;
    bool deleting = false, locked = false;
    QStringList seen;
    RendererRegistry renderers;
    renderers.add("点菜单", [&](const PrintRequest &r) {
        std::lock_guard lock(mutex);
        seen << r.key;
        return QString("OK");
    });
    db::SetStatementObserver([&](const QString &statement, bool) {
        if (!statement.startsWith(kBatchDelete))
            return;
        std::unique_lock lock(mutex);
        if (deleting)
            return;
        deleting = true;
        changed.notify_all();
        changed.wait(lock, [&] { return locked; });
    });
    PrintWorkers service(renderers, "S/1/0");
    ASSERT_EQ(service.poll(), db::kOk);
    {
        std::unique_lock lock(mutex);
        lumora::testing::WaitForEvent(lock, changed, [&] { return deleting; });
        ASSERT_TRUE(deleting);
    }
    {
        db::Transaction holder;
        ASSERT_EQ(holder.status(), db::kOk);
        exec("select ddrfnbr from kovarin_dayinduilie where ddrfnbr = 'dd00000002' for update");
        {
            std::lock_guard lock(mutex);
            locked = true;
        }
        changed.notify_all();
        QString victim;
        QElapsedTimer waited;
        waited.start();
        while (victim.isEmpty() && waited.elapsed() < kEventWaitMs) {
            victim = scalar("select id from information_schema.processlist where info like "
                            "'delete from kovarin_dayinduilie%'");
            if (victim.isEmpty())
                QThread::msleep(20);
        }
        ASSERT_FALSE(victim.isEmpty()) << "the delete waits for the row";
        exec("kill connection " + victim); // the server's own statement takes no placeholder
    }
    ASSERT_TRUE(service.waitIdle(kEventWaitMs));
    db::SetStatementObserver({});
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(service.poll(), db::kOk);
        ASSERT_TRUE(service.waitIdle(kEventWaitMs));
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, tickets);
}

LUMORA_ON_BOTH_ENGINES(CutDelete);
