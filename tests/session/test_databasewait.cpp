// A statement that waits for the database shows the busy cursor as the programs start it: a save while
// another program holds the embedded file's write lock, or another station's transaction the row. The cursor
// comes once the statement has waited its moment and goes when it answers; a statement that answers at once,
// or one that waits on another thread, leaves the cursor alone.
#include "db/connection.h"
#include "db/status.h"
#include "session/programstart.h"
#include "test_database.h"
#include "test_wait.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QThread>

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <sqlite3.h>
#include <thread>

using namespace lumora;
using namespace lumora::db;

namespace {

// The cursor over the program's windows: the shape it overrides them with, or "none".
QString CursorNow() {
    const QCursor *cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return QStringLiteral("none");
    return cursor->shape() == Qt::WaitCursor ? QStringLiteral("wait") : QString::number(cursor->shape());
}

class DatabaseWaits : public lumora::testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_dayinduilie (ddrfnbr) values ('dd00000001')");
        // What the program shows, and what the cursor was each time it was told.
        SetWaitIndicator([this](bool waiting) {
            session::ShowDatabaseWait(waiting);
            std::lock_guard lock(mutex_);
            seen_ << CursorNow();
            told_ = true;
            changed_.notify_all();
        });
    }
    void TearDown() override {
        SetWaitIndicator({});
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        DatabaseTest::TearDown();
    }

    // Holds the lock a statement will wait for, on a thread of its own, from the call until release
    // is set (or the program was told of a wait, with untilTold): the embedded file as another program
    // holds it, exclusively; on MariaDB the row, as another station's transaction holds it.
    std::thread hold(bool untilTold) {
        std::unique_lock lock(mutex_);
        std::thread holder([this, untilTold] {
            sqlite3 *file = nullptr;
            Transaction *transaction = nullptr;
            bool held = false;
            if (onMysql()) {
                transaction = new Transaction;
                held = IsOk(transaction->status()) &&
                       IsOk(RunSql("select ddrfnbr from kovarin_dayinduilie where ddrfnbr = 'dd00000001' "
                                   "for update"));
            } else {
                held = sqlite3_open(QFile::encodeName(station().path(kEmbeddedDatabaseFile)).constData(),
                                    &file) == SQLITE_OK &&
                       sqlite3_exec(file, "begin exclusive", nullptr, nullptr, nullptr) == SQLITE_OK;
            }
            std::unique_lock held_lock(mutex_);
            held_ = held;
            holding_ = true;
            changed_.notify_all();
            lumora::testing::WaitForEvent(held_lock, changed_,
                                          [&] { return release_ || (untilTold && told_); });
            held_lock.unlock();
            if (file) {
                sqlite3_exec(file, "commit", nullptr, nullptr, nullptr);
                sqlite3_close(file);
            }
            delete transaction;
            CloseConnection();
        });
        lumora::testing::WaitForEvent(lock, changed_, [this] { return holding_; });
        EXPECT_TRUE(held_) << "the lock is held";
        return holder;
    }
    void release() {
        std::lock_guard lock(mutex_);
        release_ = true;
        changed_.notify_all();
    }
    QStringList seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    // What the program's window waits for: the save of the row, as a table opened at the desk.
    static QString saving() {
        return QStringLiteral("update kovarin_dayinduilie set dddesc = 'saved' where ddrfnbr = 'dd00000001'");
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    QStringList seen_;
    bool told_ = false, holding_ = false, held_ = false, release_ = false;
};

TEST_P(DatabaseWaits, TheBusyCursorShowsWhileAStatementWaitsAndGoesWhenItAnswers) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    std::thread holder = hold(true);
    // Blocked here until the holder lets go, which it does once the program was told of the wait.
    EXPECT_EQ(RunSql(saving()), kOk);
    holder.join();
    EXPECT_EQ(seen(), QStringList({"wait", "none"})) << "the busy cursor while it waited, gone after";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(scalar("select dddesc from kovarin_dayinduilie"), "saved");

    // A statement that answers at once tells nothing: no cursor flickers.
    EXPECT_EQ(RunSql("select count(*) from kovarin_dayinduilie"), kOk);
    EXPECT_EQ(seen().size(), 2);
}

TEST_P(DatabaseWaits, AStatementThatWaitsOnAnotherThreadLeavesTheCursorAlone) {
    std::thread holder = hold(false);
    QString answered;
    std::thread worker([&] {
        answered = RunSql(saving());
        CloseConnection();
    });
    // The worker waits for the lock well past the moment the interface thread's wait would show.
    QThread::msleep(4 * kWaitShownAfterMs);
    release();
    worker.join();
    holder.join();
    EXPECT_EQ(answered, kOk);
    EXPECT_TRUE(seen().isEmpty()) << seen().join(", ").toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

LUMORA_ON_BOTH_ENGINES(DatabaseWaits);

} // namespace
