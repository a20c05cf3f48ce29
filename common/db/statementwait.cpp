// A statement's wait for the database, noticed where the engines wait: in SQLite's busy handler and in
// the client library's wait on MariaDB's socket, both in slices short enough that the interface
// thread, blocked in its statement, tells the program once the wait has lasted a moment.
#include "db/statementwait.h"

#include "db/connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <poll.h>
#include <utility>

namespace lumora::db {

namespace {

WaitIndicator &waitIndicator() {
    static WaitIndicator indicator;
    return indicator;
}

// The statement this thread runs, while it is watched (on the interface thread alone).
struct Watched {
    bool running = false;
    bool told = false; // the indicator was told that it waits
    QElapsedTimer clock;
};

Watched &watched() {
    thread_local Watched w;
    return w;
}

bool onInterfaceThread() {
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Milliseconds until the watched statement's wait is to be told; -1 when there is nothing to tell.
int msUntilTold() {
    const Watched &w = watched();
    if (!w.running || w.told)
        return -1;
    return int(std::max<qint64>(0, kWaitShownAfterMs - w.clock.elapsed()));
}

// Tells the indicator, once, that the watched statement has waited its moment.
void noticeWait() {
    Watched &w = watched();
    if (!w.running || w.told || w.clock.elapsed() < kWaitShownAfterMs)
        return;
    if (const WaitIndicator &tell = waitIndicator()) {
        w.told = true;
        tell(true);
    }
}

// SQLite's busy handler: the waits of its own busy timeout, a few milliseconds at first and then a
// tenth of a second, up to kSqliteBusyMs for one lock.
int sqliteBusy(void *, int count) {
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    thread_local QElapsedTimer waiting; // since this lock was first found held
    if (count == 0)
        waiting.start();
    const qint64 waited = waiting.elapsed();
    if (waited >= internal::kSqliteBusyMs)
        return 0;
    const int step = kDelays[std::min<std::size_t>(std::size_t(count), std::size(kDelays) - 1)];
    sqlite3_sleep(int(std::min<qint64>(step, internal::kSqliteBusyMs - waited)));
    noticeWait();
    return 1;
}

// The client library's wait for its socket, as its own (timeout in milliseconds, -1 or 0 for none;
// the answer as poll's, 0 with ETIMEDOUT when the time is up), in slices that notice the wait.
int mysqlWait(my_socket socket, my_bool reading, int timeout) {
    pollfd fd{};
    fd.fd = socket;
    fd.events = reading ? POLLIN : POLLOUT;
    if (timeout == 0)
        timeout = -1;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int slice = timeout < 0 ? -1 : int(std::max<qint64>(0, timeout - clock.elapsed()));
        if (const int untilTold = msUntilTold(); untilTold >= 0)
            slice = slice < 0 ? untilTold : std::min(slice, untilTold);
        const int ready = poll(&fd, 1, slice);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready != 0)
            return ready;
        noticeWait();
        if (timeout >= 0 && clock.elapsed() >= timeout) {
            errno = ETIMEDOUT;
            return 0;
        }
    }
}

} // namespace

void SetWaitIndicator(WaitIndicator indicator) {
    waitIndicator() = std::move(indicator);
}

namespace internal {

StatementWatch::StatementWatch() : watching_(waitIndicator() && !watched().running && onInterfaceThread()) {
    if (!watching_)
        return;
    Watched &w = watched();
    w.running = true;
    w.told = false;
    w.clock.start();
}

StatementWatch::~StatementWatch() {
    if (!watching_)
        return;
    Watched &w = watched();
    w.running = false;
    if (std::exchange(w.told, false))
        if (const WaitIndicator &tell = waitIndicator())
            tell(false);
}

void NoticeWait() {
    noticeWait();
}

void WaitForSqliteLocks(sqlite3 *handle) {
    sqlite3_busy_handler(handle, sqliteBusy, nullptr);
}

void WaitForMysqlAnswers(st_mysql *mysql) {
    mysql_optionsv(mysql, MARIADB_OPT_IO_WAIT, mysqlWait);
}

} // namespace internal

} // namespace lumora::db
