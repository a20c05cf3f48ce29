#pragma once
// A report's query, run off the interface thread. The work runs on a worker thread with a
// connection of its own (closed when the work ends) and no statement time bound; its result comes
// back on the interface thread. A run can be cancelled at any time, and is when its owner goes: the
// statement at hand stops reading at its next slice of rows, no further statement is sent (each
// answers "3712: 查询已取消", db::SetThreadCancelFlag), the work may also ask its token, and its
// result is dropped, never delivered. On MariaDB, where the server can work a long while on a
// statement before its first row comes (a year's join and its sort), the cancel also stops the
// statement on the server ("kill query" with the run's connection id, from another connection), which
// then answers 3712 as well. One run at a time per owner.
//
// Every statement of one run reads the same state of the tables: the run holds one read-only
// transaction around its work (MariaDB: a consistent snapshot at repeatable read; SQLite: one read
// transaction, which the write-ahead log keeps at the state of its first read), so a total row and
// a closing line never disagree with the grid above them. A writer committing during the run is
// neither waited for nor seen. A run whose connection was lost half-way fails rather than mix two
// states. A work must therefore only read.
//
// Also the pieces a report's statement is built from, every value bound: Conditions (the where
// clause), the key list of a tick list, and the staff lookup.
#include "db/recordset.h"
#include "db/status.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>

namespace lumora::report {

// What a run read: "OK" or the status of the statement that failed, the result that fills the grid
// and any further results the report needs (the figures of a closing line).
struct RunResult {
    QString status = db::kOk;
    std::shared_ptr<db::RecordSet> rows = std::make_shared<db::RecordSet>();
    QVector<std::shared_ptr<db::RecordSet>> more;
    bool ok() const { return db::IsOk(status); }
};

// Handed to the work: whether the run has been cancelled (the work may stop between statements).
class RunToken {
public:
    explicit RunToken(std::shared_ptr<const std::atomic_bool> cancelled) : cancelled_(std::move(cancelled)) {}
    bool cancelled() const { return cancelled_->load(); }

private:
    std::shared_ptr<const std::atomic_bool> cancelled_;
};

// Runs on the worker thread: it may only touch the database (its own connection) and its captures.
using RunWork = std::function<RunResult(const RunToken &)>;
// Runs on the interface thread with the result of a run that was not cancelled.
using RunDone = std::function<void(const RunResult &)>;

// One query into a RunResult (for a work of one statement).
RunResult QueryResult(const QString &statement, const QVariantList &values);

// The run's read-only transaction on this thread's connection: begun before a run's work and
// ended after it by ReportRun (a work never calls them). EndReadState answers "OK" or why the run's
// state did not hold to its end (a connection lost and opened again between two statements).
QString BeginReadState();
QString EndReadState();

// Work on a worker thread of its own that touches no database (the filling of an export), counted
// by RunningReportWorkers and waited for by WaitForReportWorkers like the report runs.
void StartReportWorker(std::function<void()> work);

// What a run read, let go once nothing shows it any more. Every run reads on a thread of its own, and
// the C library keeps what was freed in the heap of the thread that had taken it, where the next run's
// read, on another thread, does not look: a form queried again and again would hold one more read at
// a time. So rows of many cells are dropped and then the memory kept freed is handed back to the
// system (malloc_trim: some milliseconds whatever the size); rows of few cells are only dropped.
// UnshownRows gathers whatever holds such rows (a run's result, a grid's stores and the set they show)
// with their cells, to be let go as one: LetGoOnWorker on a worker of its own (a year of rows takes a
// while to free, which the interface thread does not wait for), LetGoHere on the thread at hand, a
// worker's (a run's, before its own read).
class UnshownRows {
public:
    void add(std::shared_ptr<const void> holder, qint64 cells);
    void add(RunResult result);

private:
    friend void LetGoOnWorker(UnshownRows rows);
    friend void LetGoHere(UnshownRows rows);
    QVector<std::shared_ptr<const void>> holders_;
    qint64 cells_ = 0;
};
void LetGoOnWorker(UnshownRows rows);
void LetGoHere(UnshownRows rows);

class ReportRun : public QObject {
    Q_OBJECT
public:
    explicit ReportRun(QObject *parent = nullptr);
    ~ReportRun() override; // cancels the run at hand

    // Starts work; false (and nothing started) while another run of this owner goes.
    bool start(RunWork work, RunDone done);
    bool running() const { return current_ != nullptr; }
    // Drops the result of the run at hand; running() is false at once, and a new run may start.
    void cancel();

signals:
    void runningChanged(bool running);

private:
    struct State;
    void finish(const std::shared_ptr<State> &state, const RunResult &result);
    std::shared_ptr<State> current_;
};

// Worker threads of report runs that have not yet ended, over the whole program.
int RunningReportWorkers();
// Waits (handling the interface's events) until every worker has ended and its result has been
// delivered or dropped; false when msecs passed first. The program's end and tests call it.
bool WaitForReportWorkers(int msecs = 30000);

// Tick-list choice: the tags of the ticked entries (in list order), their shown names, and whether
// every entry is ticked (then the list sets no condition: rows of keys that no entry names are kept).
struct TickSelection {
    QStringList keys;
    QStringList names;
    bool all = true;
    bool none() const { return !all && keys.isEmpty(); }
    bool operator==(const TickSelection &) const = default;
};

// The where clause of a report's statement, its conditions joined by "and", every value bound.
class Conditions {
public:
    // A condition with its own placeholders, e.g. add("s.sytime >= ?", {start}).
    Conditions &add(const QString &condition, const QVariantList &values = {});
    Conditions &equals(const QString &column, const QVariant &value);
    // column contains text as typed: "%", "_" and "!" in it are characters like any other
    // (db::LikeContains with db::kLikeEscape).
    Conditions &contains(const QString &column, const QString &text);
    // column in (?, ...); a selection with every entry ticked adds nothing. A selection with none
    // ticked gives "1 = 0" (the form refuses the query before it gets here).
    Conditions &keyList(const QString &column, const TickSelection &selection);
    // column in (select<where listColumn in (?, ...)>), the select naming its key and tables, e.g. the
    // bill's table among the tables of the ticked areas; a selection with every entry ticked adds
    // nothing, one with none ticked selects nothing.
    Conditions &keyListThrough(const QString &column, const QString &select, const QString &listColumn,
                               const TickSelection &selection);

    // " where a and b" (with its leading blank), or "" without conditions.
    QString where() const;
    // "a and b" without the keyword, "1 = 1" when empty (to follow another condition).
    QString joined() const;
    const QVariantList &values() const { return values_; }

private:
    QStringList parts_;
    QVariantList values_;
};

// The staff lookup: the first usname of kovarin_user whose usname contains typed (trimmed), whose
// usgonghao equals it, or whose uspinyin or uslogid contains it ("%" and "_" taken as typed). Users whose
// staff number equals the text come first, then whose name equals it, then by login id, so that the same text
// always finds the same user. *name stays as it was when none matches or the text is blank.
QString LookUpStaff(const QString &typed, QString *name);

} // namespace lumora::report
