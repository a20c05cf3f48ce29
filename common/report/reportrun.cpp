#include "report/reportrun.h"

#include "db/cancelflag.h"
#include "db/connection.h"
#include "db/texthelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <thread>

namespace lumora::report {

namespace {

std::atomic_int g_workers{0};

// The connection the read state was begun on (MariaDB), to tell a connection opened again.
thread_local QString t_stateConnection;

QString ConnectionId(QString *id) {
    QString status;
    const auto rows = db::QueryRows(QStringLiteral("select connection_id()"), {}, &status);
    if (!rows)
        return status;
    rows->moveFirst();
    *id = rows->eof() ? QString() : rows->value(0).toString();
    return db::kOk;
}

} // namespace

QString BeginReadState() {
    t_stateConnection.clear();
    // The first statement opens the connection, so that the engine is known.
    QString status = db::RunSql(QStringLiteral("select 1"));
    if (!db::IsOk(status))
        return status;
    if (db::ConnectedToSqlite())
        return db::RunSql(QStringLiteral("begin"));
    // The session reads at read committed; this one transaction reads at repeatable read, so that
    // its snapshot holds for every statement, not for one.
    status = db::RunSql(QStringLiteral("set transaction isolation level repeatable read"));
    if (db::IsOk(status))
        status = db::RunSql(QStringLiteral("start transaction with consistent snapshot, read only"));
    if (db::IsOk(status))
        status = ConnectionId(&t_stateConnection);
    return status;
}

QString EndReadState() {
    if (db::ConnectedToSqlite())
        return db::RunSql(QStringLiteral("commit"));
    QString now;
    const QString asked = ConnectionId(&now);
    db::RunSql(QStringLiteral("commit"));
    if (!db::IsOk(asked))
        return asked;
    if (now != t_stateConnection)
        return QStringLiteral("2013: 查询期间数据库连接中断，请重新查询");
    return db::kOk;
}

namespace {

// The server's connection of a run's worker (MariaDB), known once its read state has begun, and
// whether the worker has ended.
struct RunConnection {
    std::atomic<qint64> id{0};
    std::atomic_bool ended{false};
};

// Stops the statement that the run's connection is running on the server, from a connection of its
// own, and again until the run's worker has ended: a kill that reaches the server before the
// statement it aims at does nothing, and the statement may have been sent just before the cancel.
// Counted among the workers, as it uses the database.
void KillRunStatements(std::shared_ptr<RunConnection> connection) {
    ++g_workers;
    std::thread([connection] {
        while (!connection->ended.load()) {
            // The answer does not matter: the statement or the connection may have ended meanwhile.
            db::RunSql(QStringLiteral("kill query ?"), {connection->id.load()});
            for (int waited = 0; waited < 20 && !connection->ended.load(); ++waited)
                QThread::msleep(10);
        }
        db::CloseConnection();
        --g_workers;
    }).detach();
}

} // namespace

void StartReportWorker(std::function<void()> work) {
    ++g_workers;
    std::thread([work = std::move(work)] {
        if (work)
            work();
        --g_workers;
    }).detach();
}

namespace {

// A result of fewer cells than this frees at once, and what it freed is not worth a walk of the heaps.
constexpr qint64 kManyCells = 1 << 16;

qint64 CellsOf(const RunResult &result) {
    qint64 cells = 0;
    const auto add = [&cells](const std::shared_ptr<db::RecordSet> &rows) {
        if (rows)
            cells += qint64(rows->recordCount()) * rows->fieldCount();
    };
    add(result.rows);
    for (const auto &more : result.more)
        add(more);
    return cells;
}

void HandFreedMemoryBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

void UnshownRows::add(std::shared_ptr<const void> holder, qint64 cells) {
    if (!holder)
        return;
    holders_ << std::move(holder);
    cells_ += cells;
}

void UnshownRows::add(RunResult result) {
    const qint64 cells = CellsOf(result);
    add(std::make_shared<const RunResult>(std::move(result)), cells);
}

void LetGoHere(UnshownRows rows) {
    const bool many = rows.cells_ >= kManyCells;
    rows.holders_.clear();
    if (many)
        HandFreedMemoryBack();
}

void LetGoOnWorker(UnshownRows rows) {
    // Rows of few cells are dropped here, at once.
    if (rows.cells_ < kManyCells)
        return;
    StartReportWorker([rows = std::move(rows)]() mutable { LetGoHere(std::move(rows)); });
}

struct ReportRun::State {
    std::shared_ptr<std::atomic_bool> cancelled = std::make_shared<std::atomic_bool>(false);
    std::shared_ptr<RunConnection> connection = std::make_shared<RunConnection>();
    QPointer<ReportRun> owner; // read on the interface thread only
    RunDone done;

    // Drops the run's result, stops its statements between slices of rows and before they are sent,
    // and the one the server is running. The flag is set before the connection is asked for, and the
    // worker makes its connection known before it sends the work's statements: either the worker
    // sees the flag or the kill is sent.
    void cancel() {
        cancelled->store(true);
        if (connection->id.load() > 0 && !connection->ended.load())
            KillRunStatements(connection);
    }
};

RunResult QueryResult(const QString &statement, const QVariantList &values) {
    RunResult result;
    auto rows = db::QueryRows(statement, values, &result.status);
    if (rows)
        result.rows = std::move(rows);
    return result;
}

ReportRun::ReportRun(QObject *parent) : QObject(parent) {}

ReportRun::~ReportRun() {
    if (current_)
        current_->cancel();
}

bool ReportRun::start(RunWork work, RunDone done) {
    if (current_ || !work)
        return false;
    auto state = std::make_shared<State>();
    state->owner = this;
    state->done = std::move(done);
    current_ = state;
    ++g_workers;
    std::thread([state, work = std::move(work)] {
        RunResult result;
        if (!state->cancelled->load()) {
            db::SetThreadStatementTimeout(0);
            try {
                const QString begun = BeginReadState();
                if (db::IsOk(begun)) {
                    state->connection->id.store(t_stateConnection.toLongLong());
                    // A cancel stops the work's statements between two slices of rows they read.
                    db::SetThreadCancelFlag(state->cancelled);
                    result = work(RunToken(state->cancelled));
                    db::SetThreadCancelFlag(nullptr);
                    const QString ended = EndReadState();
                    if (result.ok() && !db::IsOk(ended))
                        result.status = ended;
                } else {
                    result.status = begun;
                }
            } catch (const std::exception &e) {
                result.status = QStringLiteral("-1: %1").arg(QString::fromLocal8Bit(e.what()));
            } catch (...) {
                result.status = QStringLiteral("-1: 查询失败");
            }
            db::CloseConnection();
        }
        state->connection->ended.store(true);
        const bool many = CellsOf(result) >= kManyCells;
        // The delivery runs on the interface thread; the owner may be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state, result] {
                if (!state->cancelled->load() && state->owner)
                    state->owner->finish(state, result);
            },
            Qt::QueuedConnection);
        // What a big read freed here (the engine's buffers, the statements closed with the connection)
        // goes back to the system as well.
        if (many)
            HandFreedMemoryBack();
        --g_workers;
    }).detach();
    emit runningChanged(true);
    return true;
}

void ReportRun::cancel() {
    if (!current_)
        return;
    current_->cancel();
    current_.reset();
    emit runningChanged(false);
}

void ReportRun::finish(const std::shared_ptr<State> &state, const RunResult &result) {
    if (state != current_)
        return;
    current_.reset();
    const RunDone done = state->done;
    emit runningChanged(false);
    if (done)
        done(result);
}

int RunningReportWorkers() {
    return g_workers.load();
}

bool WaitForReportWorkers(int msecs) {
    QDeadlineTimer deadline(msecs);
    for (;;) {
        while (g_workers.load() > 0) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        // The last worker's delivery is posted before it counts itself out; it may start another (a
        // print's run delivered starts its workbook).
        QCoreApplication::processEvents();
        if (g_workers.load() == 0)
            return true;
    }
}

Conditions &Conditions::add(const QString &condition, const QVariantList &values) {
    parts_ << condition;
    values_ << values;
    return *this;
}

Conditions &Conditions::equals(const QString &column, const QVariant &value) {
    return add(column + QStringLiteral(" = ?"), {value});
}

Conditions &Conditions::contains(const QString &column, const QString &text) {
    return add(column + QStringLiteral(" like ?") + db::kLikeEscape, {db::LikeContains(text)});
}

Conditions &Conditions::keyList(const QString &column, const TickSelection &selection) {
    if (selection.all)
        return *this;
    if (selection.keys.isEmpty())
        return add(QStringLiteral("1 = 0"));
    QStringList marks;
    QVariantList values;
    for (const QString &key : selection.keys) {
        marks << QStringLiteral("?");
        values << key;
    }
    return add(column + QStringLiteral(" in (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
               values);
}

Conditions &Conditions::keyListThrough(const QString &column, const QString &select,
                                       const QString &listColumn, const TickSelection &selection) {
    if (selection.all)
        return *this;
    Conditions inner;
    inner.keyList(listColumn, selection);
    return add(column + QStringLiteral(" in (") + select + inner.where() + QLatin1Char(')'), inner.values());
}

QString Conditions::where() const {
    return parts_.isEmpty() ? QString() : QStringLiteral(" where ") + joined();
}

QString Conditions::joined() const {
    return parts_.isEmpty() ? QStringLiteral("1 = 1") : parts_.join(QStringLiteral(" and "));
}

QString LookUpStaff(const QString &typed, QString *name) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return db::kOk;
    const QString pattern = db::LikeContains(text);
    QString status;
    const auto rows = db::QueryRows(
        QStringLiteral("select usname from kovarin_user"
                       " where usname like ?%1 or usgonghao = ? or uspinyin like ?%1 or uslogid like ?%1"
                       " order by case when usgonghao = ? then 0 when usname = ? then 1 else 2 end,"
                       " uslogid, usrfnbr")
            .arg(db::kLikeEscape),
        {pattern, text, pattern, pattern, text, text}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() > 0) {
        rows->moveFirst();
        *name = rows->text(QStringLiteral("usname"));
    }
    return db::kOk;
}

} // namespace lumora::report
