#pragma once
// How a wait of the interface thread is noticed, for the sources of the database layer alone: a
// statement (or a wait for config.ini's lock) that has waited kWaitShownAfterMs tells the program's
// WaitIndicator once, and again when it answers. The engines wait in the layer's own functions, so
// that the interface thread, blocked in the statement, still notices: SQLite's busy handler while
// another connection or program holds the file's lock, and MariaDB's client library while it waits
// on the socket for the server's answer (a row another station's transaction holds, a server slow
// to answer). The settings file's lock is waited for in short sleeps that call NoticeWait.
#include <mysql.h>

struct sqlite3;

namespace lumora::db::internal {

// How long a statement on the embedded file waits for a lock another connection holds before it
// answers "database is locked".
constexpr int kSqliteBusyMs = 10000;

// While it lives, this thread runs a statement: on the interface thread, a wait of the statement
// longer than kWaitShownAfterMs is told to the indicator, and its end too when the watch ends.
class StatementWatch {
public:
    StatementWatch();
    ~StatementWatch();
    StatementWatch(const StatementWatch &) = delete;
    StatementWatch &operator=(const StatementWatch &) = delete;

private:
    bool watching_;
};

// Called between the short sleeps of a wait this thread's StatementWatch covers: tells the indicator,
// once, when the wait has lasted kWaitShownAfterMs.
void NoticeWait();

// The embedded file's busy handler: waits for another connection's lock up to kSqliteBusyMs, in
// short sleeps that notice the statement's wait.
void WaitForSqliteLocks(sqlite3 *handle);

// The client library's wait on the socket of mysql, in slices that notice the statement's wait.
void WaitForMysqlAnswers(st_mysql *mysql);

} // namespace lumora::db::internal
