// The paths one statement text runs on, once the connection is open: on MariaDB through the client
// library, on SQLite (in its dialect) a read on the engine's own handle, and anything else on Qt's
// driver. Each path reads its rows straight into the result set, stops at the thread's cancel and
// refuses a figure too large for a Money (a decimal, a real or a whole number), alike.
#include "db/boundvalues.h"
#include "db/cancelflag.h"
#include "db/connectionlayer.h"
#include "db/decimal.h"
#include "db/sqlite_dialect.h"
#include "db/status.h"

#include <QSqlDriver>
#include <QSqlRecord>

namespace lumora::db::internal {

namespace {

// A number of Qt's driver too large for a Money (a real, a whole number) as its text; empty for any
// other value.
QString figureBeyondMoney(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Double:
        return BeyondMoney(v.toDouble()) ? QString::number(v.toDouble(), 'g', 17) : QString();
    case QMetaType::LongLong:
        return WholeBeyondMoney(v.toLongLong()) ? QString::number(v.toLongLong()) : QString();
    case QMetaType::ULongLong:
        return WholeBeyondMoney(v.toULongLong()) ? QString::number(v.toULongLong()) : QString();
    default:
        return {};
    }
}

// Whether normalised changes the value: a NULL (typed or not), a date or a time.
bool needsNormalising(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return true;
    default:
        return v.isNull();
    }
}

// A statement with values, prepared once per connection and run again with new values: the forms
// repeat the same statements, and a bulk write repeats one thousands of times.
QSqlQuery &preparedQuery(const QString &sql, bool *ready, QSqlError *failure) {
    Layer &l = layer();
    auto it = l.prepared.find(sql);
    if (it != l.prepared.end()) {
        *ready = true;
        return it.value();
    }
    if (l.prepared.size() >= kPreparedLimit)
        l.prepared.clear();
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    *ready = q.prepare(sql);
    if (!*ready) {
        *failure = q.lastError();
        static thread_local QSqlQuery none;
        return none;
    }
    return l.prepared.insert(sql, q).value();
}

// On MariaDB: the statement through the client library, its rows straight into the result set.
QString executeOnClient(st_mysql *mysql, const QString &sql, const QVariantList &values,
                        std::shared_ptr<RecordSet> *result, qint64 *rowsChanged, qint64 *insertId,
                        QSqlError *failure, int *done) {
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant &v : values)
        bound << BindableValue(v, false);
    ClientOutcome out;
    bool cancelled = false;
    *failure = layer().client.run(mysql, sql, bound, cancelFlag(), &out, &cancelled, layer().prepareAfresh);
    if (cancelled)
        return StatusText(kCancelledNumber, QStringLiteral("查询已取消"));
    if (failure->isValid()) {
        *done = out.statementsDone;
        return errorStatus(*failure);
    }
    if (!out.tooLargeColumn.isEmpty())
        return FigureTooLarge(out.tooLargeColumn, out.tooLargeValue);
    if (!out.select) {
        *rowsChanged = out.changed;
        *insertId = out.insertId;
        return kOk;
    }
    **result = std::move(out.rows);
    return kOk;
}

// The engine's failure as QSQLITE reports it: its code and its message.
QString sqliteFailure(sqlite3 *handle, const QString &what, int code, QSqlError *failure) {
    *failure = QSqlError(what, QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                         QString::number(code));
    return errorStatus(*failure);
}

// On SQLite a read runs on the connection's own handle, its rows straight into the result set with the
// values QSQLITE would give (whole numbers as qlonglong, reals as double, texts, blobs, NULL), a text
// equal to one met before told by its bytes before a QString is made of it. A read with values is
// prepared once per connection, as the other statements are.
QString readOnSqlite(sqlite3 *handle, const QString &sql, const QVariantList &values,
                     std::shared_ptr<RecordSet> *result, QSqlError *failure) {
    Layer &l = layer();
    const bool kept = !values.isEmpty() && !l.prepareAfresh;
    SqliteRead once;
    SqliteRead *entry = &once;
    if (kept)
        if (auto found = l.sqlitePrepared.find(sql); found != l.sqlitePrepared.end())
            entry = &found.value();
    if (!entry->statement) {
        const int prepared = sqlite3_prepare16_v2(handle, sql.utf16(), int(sql.size() * sizeof(char16_t)),
                                                  &once.statement, nullptr);
        if (prepared != SQLITE_OK || !once.statement) {
            sqlite3_finalize(once.statement);
            return sqliteFailure(handle, QStringLiteral("Unable to execute statement"), prepared, failure);
        }
        if (kept) {
            if (l.sqlitePrepared.size() >= kPreparedLimit)
                finalizeSqliteReads();
            entry = &l.sqlitePrepared.insert(sql, std::move(once)).value();
        }
    }
    sqlite3_stmt *const statement = entry->statement;
    // However the read ends, the statement holds no rows (nor the engine's read lock) after it; a
    // statement that failed is prepared afresh next time.
    const auto finish = [&](bool failed) {
        if (!kept) {
            sqlite3_finalize(statement);
        } else if (failed) {
            l.sqlitePrepared.remove(sql);
            sqlite3_finalize(statement);
        } else {
            sqlite3_reset(statement);
        }
    };
    if (sqlite3_bind_parameter_count(statement) != values.size()) {
        finish(true);
        *failure =
            QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError);
        return errorStatus(*failure);
    }
    for (int i = 0; i < values.size(); ++i)
        if (const int bound = BindOnSqlite(statement, i + 1, BindableValue(values[i], true));
            bound != SQLITE_OK) {
            const QString status =
                sqliteFailure(handle, QStringLiteral("Unable to bind parameters"), bound, failure);
            finish(true);
            return status;
        }
    // The columns are those after the first step: the engine prepares the statement anew there when
    // the tables changed since it was prepared.
    int step = sqlite3_step(statement);
    RecordSet::Builder rows(entry->columnsNow());
    const int fields = int(entry->names.size());
    const std::shared_ptr<const std::atomic_bool> &cancelled = cancelFlag();
    for (qsizetype read = 0;; ++read, step = sqlite3_step(statement)) {
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW) {
            const QString status =
                sqliteFailure(handle, QStringLiteral("Unable to fetch row"), step, failure);
            finish(true);
            return status;
        }
        if (cancelled && read % kRowsPerSlice == 0 && cancelled->load()) {
            finish(false);
            return StatusText(kCancelledNumber, QStringLiteral("查询已取消"));
        }
        // Each field is taken from the statement once and read as the value it is: the connection is
        // this thread's alone, so the value needs none of the statement's locking per read.
        for (int i = 0; i < fields; ++i) {
            sqlite3_value *field = sqlite3_column_value(statement, i);
            switch (sqlite3_value_type(field)) {
            case SQLITE_INTEGER: {
                const qint64 whole = sqlite3_value_int64(field);
                if (WholeBeyondMoney(whole)) {
                    finish(false);
                    return FigureTooLarge(entry->columns.at(i), QString::number(whole));
                }
                rows.addWhole(whole);
                break;
            }
            case SQLITE_FLOAT: {
                const double real = sqlite3_value_double(field);
                if (BeyondMoney(real)) {
                    finish(false);
                    return FigureTooLarge(entry->columns.at(i), QString::number(real, 'g', 17));
                }
                rows.addReal(real);
                break;
            }
            case SQLITE_NULL:
                rows.addNull();
                break;
            case SQLITE_BLOB: {
                const auto *blob = static_cast<const char *>(sqlite3_value_blob(field));
                rows.add(QVariant(QByteArray(blob, sqlite3_value_bytes(field))));
                break;
            }
            default: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(field));
                rows.addText(text, sqlite3_value_bytes(field));
            }
            }
        }
    }
    finish(false);
    **result = rows.take();
    return kOk;
}

// A statement that only reads, in the embedded engine's words.
bool selects(const QString &sql) {
    return QStringView(sql).trimmed().left(6).compare(QLatin1String("select"), Qt::CaseInsensitive) == 0;
}

// A statement in SQLite's dialect, rewritten once per text: the forms and reports send the same texts
// again and again.
QString sqliteText(const QString &statement) {
    QHash<QString, QString> &texts = layer().sqliteTexts;
    auto found = texts.constFind(statement);
    if (found == texts.cend()) {
        if (texts.size() >= kPreparedLimit)
            texts.clear();
        found = texts.insert(statement, ToSqliteDialect(statement));
    }
    return found.value();
}

// One statement on Qt's driver (on SQLite in its dialect), a read on SQLite on its own handle.
QString executeOne(const QString &sql, const QVariantList &values, std::shared_ptr<RecordSet> *result,
                   qint64 *rowsChanged, qint64 *insertId, QSqlError *failure) {
    if (sqlite3 *handle = layer().sqliteHandle; handle && layer().sqlite && selects(sql))
        return readOnSqlite(handle, sql, values, result, failure);
    QSqlQuery plain(connection());
    bool ran;
    QSqlQuery *query = &plain;
    if (values.isEmpty()) {
        plain.setForwardOnly(true);
        plain.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        ran = plain.exec(sql);
    } else {
        bool ready = false;
        if (layer().prepareAfresh) {
            plain.setForwardOnly(true);
            plain.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
            if (!(ready = plain.prepare(sql)))
                *failure = plain.lastError();
        } else {
            query = &preparedQuery(sql, &ready, failure);
        }
        if (!ready)
            return errorStatus(*failure);
        for (int i = 0; i < values.size(); ++i)
            query->bindValue(i, BindableValue(values[i], layer().sqlite));
        ran = query->exec();
    }
    QSqlQuery &q = *query;
    if (!ran) {
        *failure = q.lastError();
        layer().prepared.remove(sql);
        return errorStatus(*failure);
    }
    if (!q.isSelect()) {
        *rowsChanged = q.numRowsAffected();
        *insertId = q.lastInsertId().toLongLong();
        q.finish();
        return kOk;
    }
    const QSqlRecord record = q.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    const int fields = static_cast<int>(columns.size());
    RecordSet::Builder rows(std::move(columns));
    // MariaDB knows its row count ahead; SQLite does not and the rows grow as read.
    if (const int known = q.size(); known > 0)
        rows.reserve(known);
    const std::shared_ptr<const std::atomic_bool> &cancelled = cancelFlag();
    for (qsizetype read = 0; q.next(); ++read) {
        if (cancelled && read % kRowsPerSlice == 0 && cancelled->load()) {
            q.finish();
            return StatusText(kCancelledNumber, QStringLiteral("查询已取消"));
        }
        for (int i = 0; i < fields; ++i) {
            const QVariant v = q.value(i);
            if (const QString beyond = figureBeyondMoney(v); !beyond.isEmpty()) {
                q.finish();
                return FigureTooLarge(record.fieldName(i), beyond);
            }
            if (needsNormalising(v))
                rows.add(NormalisedValue(v));
            else
                rows.add(v); // not copied: a year of fields spends a while on copies
        }
    }
    if (q.lastError().isValid()) {
        *failure = q.lastError();
        q.finish();
        return errorStatus(*failure);
    }
    q.finish();
    **result = rows.take();
    return kOk;
}

} // namespace

QString execute(const QString &statement, const QVariantList &values, std::shared_ptr<RecordSet> *result,
                qint64 *rowsChanged, qint64 *insertId, QSqlError *failure, int *done) {
    if (!layer().sqlite) {
        if (st_mysql *mysql = ClientHandle(connection().driver()->handle()))
            return executeOnClient(mysql, statement, values, result, rowsChanged, insertId, failure, done);
        return executeOne(statement, values, result, rowsChanged, insertId, failure);
    }
    const QString sql = sqliteText(statement);
    if (!sql.contains(u';'))
        return executeOne(sql, values, result, rowsChanged, insertId, failure);
    const QStringList statements = SplitStatements(sql);
    if (statements.size() <= 1)
        return executeOne(statements.value(0, sql), values, result, rowsChanged, insertId, failure);
    if (!values.isEmpty())
        return StatusText(
            err::InvalidArgument,
            QStringLiteral("内部错误：带值的语句文字含有 %1 条语句，语句未执行").arg(statements.size()));
    for (qsizetype i = 0; i < statements.size(); ++i) {
        auto dropped = std::make_shared<RecordSet>();
        qint64 changed = 0, id = 0;
        const QString status = i == 0 ? executeOne(statements[i], {}, result, rowsChanged, insertId, failure)
                                      : executeOne(statements[i], {}, &dropped, &changed, &id, failure);
        if (!IsOk(status)) {
            **result = RecordSet();
            *done = int(i);
            return status;
        }
    }
    return kOk;
}

} // namespace lumora::db::internal
