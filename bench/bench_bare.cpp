#include "bench_engines.h"
#include "db/boundvalues.h"
#include "db/clientrows.h"

#include <QByteArray>
#include <QSqlDriver>

#include <mysql.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace lumora::bench {

namespace {

// The room a prepared statement's field is read into, and a longer one fetched again whole, as the
// layer's read has them (common/db/clientrows.cpp).
constexpr unsigned long kFieldRoom = 1024;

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

// A statement with values, prepared once for the run; its rows fetched as they come, as the layer
// fetches them: a whole number, a real, a date or a date-time in the client library's own form
// (db::FetchTypeOf), any other field into its room as text, one longer than its room fetched again whole.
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
    const MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    std::vector<MYSQL_BIND> binds(count);
    std::vector<unsigned long> lengths(count), room(count);
    std::vector<my_bool> nulls(count), errors(count);
    std::vector<MYSQL_TIME> natives(count); // room for any field fetched in its own form
    std::size_t total = 0;
    for (unsigned i = 0; i < count; ++i) {
        room[i] = db::FetchTypeOf(fields[i]) == MYSQL_TYPE_STRING
                      ? std::clamp<unsigned long>(fields[i].length, 32, kFieldRoom)
                      : 0;
        total += room[i];
    }
    std::vector<char> buffer(total);
    for (unsigned i = 0, at = 0; i < count; at += room[i], ++i) {
        MYSQL_BIND &b = binds[i];
        if (const enum_field_types native = db::FetchTypeOf(fields[i]); native != MYSQL_TYPE_STRING) {
            b.buffer_type = native;
            b.buffer = &natives[i];
            b.buffer_length = sizeof(MYSQL_TIME);
            b.is_unsigned = (fields[i].flags & UNSIGNED_FLAG) != 0;
        } else {
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = buffer.data() + at;
            b.buffer_length = room[i];
        }
        b.length = &lengths[i];
        b.is_null = &nulls[i];
        b.error = &errors[i];
    }
    mysql_free_result(meta);
    if (mysql_stmt_bind_result(stmt, binds.data()) != 0) {
        const QString failure = statementError(stmt);
        drain(stmt);
        return fail(failure);
    }
    std::vector<char> longer;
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
            benchmark::DoNotOptimize(nulls[i]);
            if (binds[i].buffer_type != MYSQL_TYPE_STRING) {
                benchmark::DoNotOptimize(natives[i]);
            } else if (lengths[i] <= room[i]) {
                benchmark::DoNotOptimize(binds[i].buffer);
                benchmark::DoNotOptimize(lengths[i]);
            } else {
                longer.resize(lengths[i]);
                MYSQL_BIND whole{};
                unsigned long length = 0;
                whole.buffer_type = MYSQL_TYPE_STRING;
                whole.buffer = longer.data();
                whole.buffer_length = static_cast<unsigned long>(longer.size());
                whole.length = &length;
                if (mysql_stmt_fetch_column(stmt, &whole, i, 0) != 0) {
                    const QString failure = statementError(stmt);
                    drain(stmt);
                    return fail(failure);
                }
                benchmark::DoNotOptimize(whole.buffer);
                benchmark::DoNotOptimize(length);
            }
        }
        ++rows;
    }
    mysql_stmt_free_result(stmt);
    return rows;
}

} // namespace lumora::bench
