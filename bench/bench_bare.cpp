#include "bench_engines.h"
#include "db/boundvalues.h"
#include "db/clientrows.h"

#include <QByteArray>
#include <QSqlDriver>

#include <mysql.h>
#include <sqlite3.h>

namespace lumora::bench {

namespace {

QString clientError(MYSQL *mysql) {
    return QString::fromUtf8(mysql_error(mysql));
}

QString statementError(MYSQL_STMT *stmt) {
    return QString::fromUtf8(mysql_stmt_error(stmt));
}

QString sqliteError(sqlite3 *handle) {
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

// Reads what a prepared statement has left unread, so that the connection is free for the next.
void drain(MYSQL_STMT *stmt) {
    for (int rc = 0; rc == 0 || rc == MYSQL_DATA_TRUNCATED;)
        rc = mysql_stmt_fetch(stmt);
    mysql_stmt_free_result(stmt);
}

} // namespace

BareReader::BareReader(const Engine &e)
    : bare_(BareConnection(e)), sqlite_(e.settings.type == db::kTypeAccess) {
    if (!bare_.isOpen())
        return;
    const QVariant handle = bare_.driver()->handle();
    if (!sqlite_)
        mysql_ = db::ClientHandle(handle);
    else if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        sqliteHandle_ = *static_cast<sqlite3 *const *>(handle.data());
}

BareReader::~BareReader() {
    for (MYSQL_STMT *stmt : std::as_const(prepared_))
        mysql_stmt_close(stmt);
    for (sqlite3_stmt *stmt : std::as_const(sqlitePrepared_))
        sqlite3_finalize(stmt);
}

void BareReader::drop(const QString &sql) {
    if (MYSQL_STMT *kept = prepared_.take(sql))
        mysql_stmt_close(kept);
}

int BareReader::read(const QString &sql, const QVariantList &values, QString *error, bool afresh) {
    if (!sqlite_) {
        if (mysql_ && values.isEmpty())
            return readText(sql, error);
        if (mysql_ && !afresh)
            return readPrepared(sql, values, error);
        if (mysql_) {
            drop(sql);
            const int rows = readPrepared(sql, values, error);
            drop(sql);
            return rows;
        }
        *error = bare_.isOpen() ? QStringLiteral("No client library under the plain connection")
                                : bare_.lastError().text();
        return -1;
    }
    if (!sqliteHandle_) {
        *error = bare_.isOpen() ? QStringLiteral("No SQLite handle under the plain connection")
                                : bare_.lastError().text();
        return -1;
    }
    return readOnSqlite(sql, values, error, afresh);
}

// On SQLite a statement on the connection's own handle, one with values prepared once for the run
// (unless afresh, as the layer keeps its reads with values prepared on its connection);
// its values bound as the layer binds them, every row stepped and every field read in its own form
// (a whole number, a real, a text's or a blob's bytes), no QVariant made. The statement is sent as it
// is: the bare statements are written in SQLite's dialect and use none of the functions the layer
// registers on its connection, so the plain connection registers none.
int BareReader::readOnSqlite(const QString &sql, const QVariantList &values, QString *error, bool afresh) {
    const bool kept = !values.isEmpty() && !afresh;
    sqlite3_stmt *stmt = kept ? sqlitePrepared_.value(sql) : nullptr;
    if (!stmt) {
        if (sqlite3_prepare16_v2(sqliteHandle_, sql.utf16(), int(sql.size() * sizeof(char16_t)), &stmt,
                                 nullptr) != SQLITE_OK ||
            !stmt) {
            *error = sqliteError(sqliteHandle_);
            sqlite3_finalize(stmt);
            return -1;
        }
        if (kept)
            sqlitePrepared_.insert(sql, stmt);
    }
    // However the read ends, the statement holds no rows (nor the read lock) after it.
    const auto finish = [&](bool failed) {
        if (!kept) {
            sqlite3_finalize(stmt);
        } else if (failed) {
            sqlitePrepared_.remove(sql);
            sqlite3_finalize(stmt);
        } else {
            sqlite3_reset(stmt);
        }
    };
    if (sqlite3_bind_parameter_count(stmt) != values.size()) {
        finish(true);
        *error = QStringLiteral("Parameter count mismatch");
        return -1;
    }
    for (int i = 0; i < values.size(); ++i)
        if (db::BindOnSqlite(stmt, i + 1, db::BindableValue(values[i], true)) != SQLITE_OK) {
            *error = sqliteError(sqliteHandle_);
            finish(true);
            return -1;
        }
    const int fields = sqlite3_column_count(stmt);
    int rows = 0;
    for (;;) {
        const int step = sqlite3_step(stmt);
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW) {
            *error = sqliteError(sqliteHandle_);
            finish(true);
            return -1;
        }
        for (int i = 0; i < fields; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, i));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, i));
                break;
            case SQLITE_NULL:
                break;
            case SQLITE_BLOB:
                benchmark::DoNotOptimize(sqlite3_column_blob(stmt, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, i));
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, i));
            }
        }
        ++rows;
    }
    finish(false);
    return rows;
}

// A statement without values, sent as it is; its rows read as they come, every field's text and length.
int BareReader::readText(const QString &sql, QString *error) {
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(mysql_, text.constData(), static_cast<unsigned long>(text.size())) != 0) {
        *error = clientError(mysql_);
        return -1;
    }
    const unsigned count = mysql_field_count(mysql_);
    if (count == 0)
        return 0;
    MYSQL_RES *result = mysql_use_result(mysql_);
    if (!result) {
        *error = clientError(mysql_);
        return -1;
    }
    int rows = 0;
    while (const MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long *lengths = mysql_fetch_lengths(result);
        for (unsigned i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(row[i]);
            benchmark::DoNotOptimize(lengths[i]);
        }
        ++rows;
    }
    if (mysql_errno(mysql_) != 0) {
        *error = clientError(mysql_);
        rows = -1;
    }
    mysql_free_result(result);
    return rows;
}

// A statement with values, prepared once for the run; its rows fetched as they come, into the room the
// layer fetches them into (db::FetchRoom): a whole number, a real, a date or a date-time in the client
// library's own form, any other field into its room as text, one longer than its room fetched again whole.
int BareReader::readPrepared(const QString &sql, const QVariantList &values, QString *error) {
    MYSQL_STMT *stmt = prepared_.value(sql);
    if (!stmt) {
        stmt = mysql_stmt_init(mysql_);
        if (!stmt) {
            *error = clientError(mysql_);
            return -1;
        }
        const QByteArray text = sql.toUtf8();
        if (mysql_stmt_prepare(stmt, text.constData(), static_cast<unsigned long>(text.size())) != 0) {
            *error = statementError(stmt);
            mysql_stmt_close(stmt);
            return -1;
        }
        prepared_.insert(sql, stmt);
    }
    const auto fail = [&](const QString &text) {
        *error = text;
        prepared_.remove(sql);
        mysql_stmt_close(stmt);
        return -1;
    };
    if (mysql_stmt_param_count(stmt) != static_cast<unsigned long>(values.size()))
        return fail(QStringLiteral("No data supplied for parameters in prepared statement"));
    // Bound as the layer binds them, through its own functions, so that both send the same values.
    QVariantList bindable;
    bindable.reserve(values.size());
    for (const QVariant &v : values)
        bindable << db::BindableValue(v, false);
    db::ClientBinds bound(bindable);
    if (mysql_stmt_bind_param(stmt, bound.data()) != 0 || mysql_stmt_execute(stmt) != 0)
        return fail(statementError(stmt));
    MYSQL_RES *meta = mysql_stmt_result_metadata(stmt);
    if (!meta)
        return mysql_stmt_errno(stmt) != 0 ? fail(statementError(stmt)) : 0;
    const unsigned count = mysql_num_fields(meta);
    db::FetchRoom room(mysql_fetch_fields(meta), count);
    mysql_free_result(meta);
    if (mysql_stmt_bind_result(stmt, room.binds()) != 0) {
        const QString failure = statementError(stmt);
        drain(stmt);
        return fail(failure);
    }
    int rows = 0;
    for (;;) {
        const int rc = mysql_stmt_fetch(stmt);
        if (rc == MYSQL_NO_DATA)
            break;
        if (rc == 1) {
            const QString failure = statementError(stmt);
            mysql_stmt_free_result(stmt);
            return fail(failure);
        }
        for (unsigned i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(room.isNull(i));
            if (room.isNative(i)) {
                benchmark::DoNotOptimize(room.native(i));
            } else if (room.fitted(i)) {
                benchmark::DoNotOptimize(room.text(i));
                benchmark::DoNotOptimize(room.length(i));
            } else {
                unsigned long size = 0;
                const char *whole = room.whole(stmt, i, &size);
                if (!whole) {
                    const QString failure = statementError(stmt);
                    drain(stmt);
                    return fail(failure);
                }
                benchmark::DoNotOptimize(whole);
                benchmark::DoNotOptimize(size);
            }
        }
        ++rows;
    }
    mysql_stmt_free_result(stmt);
    return rows;
}

} // namespace lumora::bench
