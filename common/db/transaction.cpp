// Transactions: the scope of several statements that commit or roll back together (nested scopes
// join the outermost), the run of a whole transaction again after MariaDB's deadlock or lock wait
// time-out, and the named write locks that order two stations' writes to the same rows.
#include "db/connectionlayer.h"
#include "db/statementwait.h"
#include "db/status.h"

#include <QRandomGenerator>
#include <QThread>

#include <atomic>

namespace lumora::db {

using namespace internal;

namespace {

QString execRaw(const QString &sql) {
    QSqlQuery q(connection());
    if (!q.exec(sql))
        return errorStatus(q.lastError());
    return kOk;
}

// Failures after which the whole transaction may simply be run again: MariaDB's deadlock (1213)
// and lock wait time-out (1205). SQLite takes its write lock at the start of a transaction and
// waits for it there, so it meets neither.
bool worthRerunning(const QString &status) {
    return status.startsWith(QLatin1String("1213: ")) || status.startsWith(QLatin1String("1205: "));
}

std::atomic<qint64> &transactionReruns() {
    static std::atomic<qint64> reruns{0};
    return reruns;
}

} // namespace

bool InTransaction() {
    return layer().transactionDepth > 0;
}

qint64 TransactionReruns() {
    return transactionReruns().load(std::memory_order_relaxed);
}

QString RunTransaction(const std::function<QString()> &body) {
    if (InTransaction()) {
        // Joined to the caller's transaction, which decides; a failure marks it for rollback.
        Transaction joined;
        const QString status = body();
        return IsOk(status) ? joined.commit() : status;
    }
    QString status;
    for (int attempt = 1;; ++attempt) {
        {
            Transaction t;
            status = t.status();
            if (IsOk(status)) {
                status = body();
                if (IsOk(status))
                    status = t.commit();
            }
        }
        if (!worthRerunning(status) || attempt >= kTransactionAttempts)
            return status;
        transactionReruns().fetch_add(1, std::memory_order_relaxed);
        // Let the other station finish; a little randomness keeps two from meeting again.
        QThread::msleep(static_cast<unsigned long>(10 * attempt + QRandomGenerator::global()->bounded(20)));
    }
}

QString LockForWrite(const QString &name) {
    if (!InTransaction())
        return StatusText(err::InvalidArgument, QStringLiteral("写入锁只能在事务中使用"));
    if (layer().sqlite)
        return kOk;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Outcome held =
            Write(QStringLiteral("update kovarin_writelock set wlname = wlname where wlname = ?"), {name});
        if (!held.ok() || held.rows > 0)
            return held.status;
        // The name's first use: its row is made here, and a station that made it at the same moment
        // holds it until it ends; then the update takes it.
        const QString made =
            RunSql(QStringLiteral("insert into kovarin_writelock (wlname) values (?)"), {name});
        if (!made.startsWith(QLatin1String("1062: ")))
            return made;
    }
    return StatusText(-1, QStringLiteral("无法取得写入锁 %1").arg(name));
}

QString LockRowsForWrite(const QString &table, QStringList keys) {
    for (QString &key : keys)
        key = key.trimmed();
    keys.sort();
    keys.removeDuplicates();
    for (const QString &key : keys)
        if (const QString status = LockForWrite(table + QLatin1Char(':') + key); !IsOk(status))
            return status;
    return kOk;
}

Transaction::Transaction() {
    Layer &l = layer();
    if (l.transactionDepth > 0) {
        ++l.transactionDepth;
        active_ = true;
        status_ = kOk;
        return;
    }
    // SQLite's begin waits here for another connection's write lock.
    const StatementWatch watch;
    // A server that dropped an idle connection is only noticed when the begin is sent; the begin
    // then goes again, once, on a new connection. Nothing has run in the transaction yet, so
    // sending it again cannot do anything twice.
    for (int attempt = 0;; ++attempt) {
        status_ = ensureConnection();
        if (!IsOk(status_))
            return;
        if (l.sqlite) {
            // On SQLite the write lock is taken at once, so two stations never deadlock half-way.
            status_ = execRaw(QStringLiteral("BEGIN IMMEDIATE"));
            break;
        }
        if (connection().transaction()) {
            status_ = kOk;
            break;
        }
        const QSqlError failure = connection().lastError();
        status_ = errorStatus(failure);
        if (!connectionLost(failure))
            break;
        closeNow();
        if (attempt > 0)
            break;
    }
    if (!IsOk(status_))
        return;
    l.transactionDepth = 1;
    l.rollbackOnly = false;
    active_ = true;
    outermost_ = true;
}

Transaction::~Transaction() {
    if (active_)
        rollback();
}

QString Transaction::commit() {
    Layer &l = layer();
    if (!active_)
        return IsOk(status_) ? StatusText(-1, QStringLiteral("事务已经结束")) : status_;
    active_ = false;
    if (!outermost_) {
        --l.transactionDepth;
        return kOk;
    }
    l.transactionDepth = 0;
    const StatementWatch watch;
    if (l.rollbackOnly) {
        l.rollbackOnly = false;
        if (l.open)
            l.sqlite ? execRaw(QStringLiteral("ROLLBACK")) : (connection().rollback(), kOk);
        return StatusText(-1, QStringLiteral("事务中有一步失败，全部撤销"));
    }
    if (!l.open) {
        closeNow();
        return StatusText(2006, QStringLiteral("数据库连接已断开，事务没有提交"));
    }
    const QString status = l.sqlite ? execRaw(QStringLiteral("COMMIT"))
                                    : (connection().commit() ? kOk : errorStatus(connection().lastError()));
    if (!IsOk(status))
        l.sqlite ? execRaw(QStringLiteral("ROLLBACK")) : (connection().rollback(), kOk);
    return status;
}

QString Transaction::rollback() {
    Layer &l = layer();
    if (!active_)
        return kOk;
    active_ = false;
    if (!outermost_) {
        --l.transactionDepth;
        l.rollbackOnly = true;
        return kOk;
    }
    l.transactionDepth = 0;
    l.rollbackOnly = false;
    if (!l.open) {
        closeNow();
        return kOk;
    }
    return l.sqlite ? execRaw(QStringLiteral("ROLLBACK"))
                    : (connection().rollback() ? kOk : errorStatus(connection().lastError()));
}

} // namespace lumora::db
