#include "db/clientrows.h"

#include "db/boundvalues.h"
#include "db/cancelflag.h"
#include "db/decimal.h"

#include <QByteArray>

#include <errmsg.h>
#include <mysql.h>

#include <algorithm>
#include <charconv>
#include <vector>

namespace lumora::db {

enum_field_types FetchTypeOf(const MYSQL_FIELD &f) {
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_DATETIME:
        return f.type;
    case MYSQL_TYPE_INT24:
        return MYSQL_TYPE_LONG;
    case MYSQL_TYPE_FLOAT:
        return MYSQL_TYPE_DOUBLE;
    case MYSQL_TYPE_NEWDATE:
        return MYSQL_TYPE_DATE;
    case MYSQL_TYPE_TIMESTAMP:
        return MYSQL_TYPE_DATETIME;
    default:
        return MYSQL_TYPE_STRING;
    }
}

namespace {

// The room a prepared statement's text field is read into; a longer one is fetched again whole.
constexpr unsigned long kFieldRoom = 1024;

} // namespace

FetchRoom::FetchRoom(const MYSQL_FIELD *fields, unsigned count)
    : natives_(count), binds_(count), lengths_(count), room_(count), nulls_(count), errors_(count) {
    std::size_t total = 0;
    for (unsigned i = 0; i < count; ++i) {
        room_[i] = FetchTypeOf(fields[i]) == MYSQL_TYPE_STRING
                       ? std::clamp<unsigned long>(fields[i].length, 32, kFieldRoom)
                       : 0;
        total += room_[i];
    }
    buffer_.resize(total);
    for (unsigned i = 0, at = 0; i < count; at += room_[i], ++i) {
        MYSQL_BIND &b = binds_[i];
        if (const enum_field_types native = FetchTypeOf(fields[i]); native != MYSQL_TYPE_STRING) {
            b.buffer_type = native;
            b.buffer = &natives_[i];
            b.buffer_length = sizeof(Native);
            b.is_unsigned = (fields[i].flags & UNSIGNED_FLAG) != 0;
        } else {
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = buffer_.data() + at;
            b.buffer_length = room_[i];
        }
        b.length = &lengths_[i];
        b.is_null = &nulls_[i];
        b.error = &errors_[i];
    }
}

const char *FetchRoom::whole(MYSQL_STMT *stmt, unsigned i, unsigned long *size) {
    longer_.resize(lengths_[i]);
    MYSQL_BIND whole{};
    unsigned long length = 0;
    whole.buffer_type = MYSQL_TYPE_STRING;
    whole.buffer = longer_.data();
    whole.buffer_length = static_cast<unsigned long>(longer_.size());
    whole.length = &length;
    if (mysql_stmt_fetch_column(stmt, &whole, i, 0) != 0)
        return nullptr;
    *size = std::min<unsigned long>(length, longer_.size());
    return longer_.data();
}

namespace {

constexpr qsizetype kPreparedLimit = 200;
constexpr unsigned kBinaryCharset = 63;

// How a column's values are made, after the type Qt's driver gives the column.
enum class Read : quint8 {
    Int,
    UInt,
    Short,
    UShort,
    Char,
    UChar,
    LongLong,
    ULongLong,
    Real,
    Decimal,
    DateTime,
    Date,
    Time,
    Text,
    Bytes
};

Read readOf(const MYSQL_FIELD &f, bool prepared) {
    const bool isUnsigned = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
        // The text protocol's small whole numbers come as int, the prepared one's in their own width.
        if (prepared)
            return isUnsigned ? Read::UChar : Read::Char;
        return isUnsigned ? Read::UInt : Read::Int;
    case MYSQL_TYPE_SHORT:
        if (prepared)
            return isUnsigned ? Read::UShort : Read::Short;
        return isUnsigned ? Read::UInt : Read::Int;
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        return isUnsigned ? Read::UInt : Read::Int;
    case MYSQL_TYPE_YEAR:
        return Read::Int;
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_BIT:
        return isUnsigned ? Read::ULongLong : Read::LongLong;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return Read::Real;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return Read::Decimal;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return Read::Date;
    case MYSQL_TYPE_TIME:
        return Read::Time;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return Read::DateTime;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
        return f.charsetnr == kBinaryCharset ? Read::Bytes : Read::Text;
    default:
        return Read::Text;
    }
}

struct Column {
    Read read = Read::Text;
    int scale = 0;
};

template <class T> T whole(const char *p, unsigned long n) {
    T v{};
    std::from_chars(p, p + n, v);
    return v;
}

// A date's or a date-time's text as the server writes it: "yyyy-mm-dd" and " hh:mm:ss".
qsizetype timeText(const MYSQL_TIME &t, bool withTime, char *out) {
    const auto digits = [&out](unsigned value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out[i] = char('0' + value % 10);
        out += width;
    };
    const char *start = out;
    digits(t.year, 4);
    *out++ = '-';
    digits(t.month, 2);
    *out++ = '-';
    digits(t.day, 2);
    if (withTime) {
        *out++ = ' ';
        digits(t.hour, 2);
        *out++ = ':';
        digits(t.minute, 2);
        *out++ = ':';
        digits(t.second, 2);
    }
    return out - start;
}

// Adds the field; false, adding nothing, for a DECIMAL or a BIGINT too large for a Money (MariaDB keeps
// its figures as DECIMAL and its sums of whole numbers too: a real, of a float column or an
// expression, is no figure and read as it is).
bool addValue(RecordSet::Builder &rows, const Column &c, const char *p, unsigned long n) {
    switch (c.read) {
    case Read::Int:
        rows.addInt(whole<int>(p, n));
        return true;
    case Read::UInt:
        rows.addUInt(whole<uint>(p, n));
        return true;
    case Read::Short:
        rows.add(QVariant::fromValue(whole<short>(p, n)));
        return true;
    case Read::UShort:
        rows.add(QVariant::fromValue(whole<ushort>(p, n)));
        return true;
    case Read::Char:
        rows.add(QVariant::fromValue(static_cast<char>(whole<int>(p, n))));
        return true;
    case Read::UChar:
        rows.add(QVariant::fromValue(static_cast<uchar>(whole<uint>(p, n))));
        return true;
    case Read::LongLong: {
        const qlonglong v = whole<qlonglong>(p, n);
        if (WholeBeyondMoney(v))
            return false;
        rows.addWhole(v);
        return true;
    }
    case Read::ULongLong: {
        const qulonglong v = whole<qulonglong>(p, n);
        if (WholeBeyondMoney(v))
            return false;
        rows.add(QVariant(v));
        return true;
    }
    case Read::Real: {
        double d = 0;
        std::from_chars(p, p + n, d);
        rows.addReal(d);
        return true;
    }
    case Read::Decimal: {
        // Its units straight into the cell where they tell the real nearest to it; else that real.
        const QLatin1StringView text(p, qsizetype(n));
        if (const auto units = decimal::UnitsOfServerDecimal(text, c.scale)) {
            if (BeyondMoney(static_cast<double>(*units) / static_cast<double>(decimal::Pow10(c.scale))))
                return false;
            rows.addDecimalReal(*units, c.scale);
            return true;
        }
        const double d = decimal::RealOfServerDecimal(text, c.scale);
        if (BeyondMoney(d))
            return false;
        rows.addReal(d);
        return true;
    }
    case Read::DateTime:
    case Read::Time:
        // Without its fraction of a second, as Qt's driver hands it on.
        rows.addText(p, std::find(p, p + n, '.') - p);
        return true;
    case Read::Date:
    case Read::Text:
        // As its bytes: a text met before in the set is told by them, no QString made of it.
        rows.addText(p, qsizetype(n));
        return true;
    case Read::Bytes:
        rows.add(QVariant(QByteArray(p, qsizetype(n))));
        return true;
    }
    return true;
}

using Native = FetchRoom::Native;

// Adds the field, as addValue: a whole number, a real or a date; false, adding nothing, for a whole
// number too large for a Money.
bool addNative(RecordSet::Builder &rows, const Column &c, const Native &v) {
    switch (c.read) {
    case Read::Int:
        rows.addInt(v.whole);
        return true;
    case Read::UInt:
        rows.addUInt(static_cast<uint>(v.whole));
        return true;
    case Read::Short:
        rows.add(QVariant::fromValue(v.small));
        return true;
    case Read::UShort:
        rows.add(QVariant::fromValue(static_cast<ushort>(v.small)));
        return true;
    case Read::Char:
        rows.add(QVariant::fromValue(static_cast<char>(v.tiny)));
        return true;
    case Read::UChar:
        rows.add(QVariant::fromValue(static_cast<uchar>(v.tiny)));
        return true;
    case Read::LongLong:
        if (WholeBeyondMoney(v.wide))
            return false;
        rows.addWhole(v.wide);
        return true;
    case Read::ULongLong:
        if (WholeBeyondMoney(static_cast<quint64>(v.wide)))
            return false;
        rows.add(QVariant(static_cast<qulonglong>(v.wide)));
        return true;
    case Read::Real:
        rows.addReal(v.real);
        return true;
    case Read::Date:
    case Read::DateTime: {
        char text[19];
        rows.addText(text, timeText(v.time, c.read == Read::DateTime, text));
        return true;
    }
    default:
        return true;
    }
}

// What a step that failed was, as the system says it where the client library does not.
enum class Step { Prepare, Bind, Run, Read };

QString wordsOf(Step step) {
    switch (step) {
    case Step::Prepare:
        return QStringLiteral("准备语句");
    case Step::Bind:
        return QStringLiteral("绑定语句的值");
    case Step::Run:
        return QStringLiteral("执行语句");
    case Step::Read:
        return QStringLiteral("读取查询结果");
    }
    return {};
}

QSqlError clientError(const QString &text, unsigned number) {
    return QSqlError(QStringLiteral("QMYSQL"), text, QSqlError::StatementError, QString::number(number));
}

// The client library's failure of a step: its number and text; where the library reported the
// failure and gave neither, the step in the system's words under the library's "unknown error", so
// that no failure answers "0" without a text.
QSqlError failureOf(unsigned number, const char *text, Step step) {
    if (number == 0)
        return clientError(QStringLiteral("内部错误：数据库没有说明%1失败的原因").arg(wordsOf(step)),
                           CR_UNKNOWN_ERROR);
    return clientError(QString::fromUtf8(text), number);
}

QSqlError connectionError(MYSQL *mysql, Step step) {
    return failureOf(mysql_errno(mysql), mysql_error(mysql), step);
}

// A prepared statement's failure: its own, else the connection's. The library leaves some on the
// connection alone: a row of a statement's unbuffered read that did not come, the server's error in
// its place (a scalar subquery of more than one row, a statement stopped at its time) or a network
// that failed.
QSqlError statementError(MYSQL_STMT *stmt, MYSQL *mysql, Step step) {
    if (const unsigned own = mysql_stmt_errno(stmt); own != 0)
        return failureOf(own, mysql_stmt_error(stmt), step);
    return connectionError(mysql, step);
}

bool cancelledAt(qsizetype read, const std::shared_ptr<const std::atomic_bool> &cancel) {
    return cancel && read % kRowsPerSlice == 0 && cancel->load();
}

QStringList columnNames(const MYSQL_FIELD *fields, unsigned count) {
    QStringList names;
    names.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        names << QString::fromUtf8(fields[i].name, qsizetype(fields[i].name_length));
    return names;
}

// The answers of a text's further statements (the first statement's answer is the text's), read so
// that the connection is free for the next, their rows dropped. The server runs none after one that
// failed: that one's error is answered, out->statementsDone counting those before it.
QSqlError readFurtherResults(MYSQL *mysql, ClientOutcome *out) {
    for (int done = 1; mysql_more_results(mysql); ++done) {
        const int next = mysql_next_result(mysql);
        if (next < 0)
            break;
        MYSQL_RES *result = next == 0 ? mysql_store_result(mysql) : nullptr;
        if (next > 0 || (!result && mysql_field_count(mysql) != 0)) {
            out->statementsDone = done;
            return connectionError(mysql, Step::Run);
        }
        if (result)
            mysql_free_result(result);
    }
    return {};
}

void tooLarge(ClientOutcome *out, const MYSQL_FIELD &field, const QString &value) {
    out->tooLargeColumn = QString::fromUtf8(field.name, qsizetype(field.name_length));
    out->tooLargeValue = value;
}

// A statement without values, sent as it is; its rows are read as they come.
QSqlError runText(MYSQL *mysql, const QString &sql, const std::shared_ptr<const std::atomic_bool> &cancel,
                  ClientOutcome *out, bool *cancelled) {
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(mysql, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        return connectionError(mysql, Step::Run);
    const unsigned count = mysql_field_count(mysql);
    if (count == 0) {
        out->changed = static_cast<qint64>(mysql_affected_rows(mysql));
        out->insertId = static_cast<qint64>(mysql_insert_id(mysql));
        return readFurtherResults(mysql, out);
    }
    MYSQL_RES *result = mysql_use_result(mysql);
    if (!result)
        return connectionError(mysql, Step::Read);
    const MYSQL_FIELD *fields = mysql_fetch_fields(result);
    std::vector<Column> columns(count);
    for (unsigned i = 0; i < count; ++i)
        columns[i] = {readOf(fields[i], false), static_cast<int>(fields[i].decimals)};
    RecordSet::Builder rows(columnNames(fields, count));
    for (qsizetype read = 0; out->tooLargeColumn.isEmpty(); ++read) {
        if (cancelledAt(read, cancel)) {
            mysql_free_result(result); // reads what is left
            ClientOutcome rest;
            readFurtherResults(mysql, &rest);
            *cancelled = true;
            return {};
        }
        const MYSQL_ROW row = mysql_fetch_row(result);
        if (!row)
            break;
        const unsigned long *lengths = mysql_fetch_lengths(result);
        for (unsigned i = 0; i < count; ++i) {
            if (!row[i])
                rows.addNull();
            else if (!addValue(rows, columns[i], row[i], lengths[i])) {
                tooLarge(out, fields[i], QString::fromLatin1(row[i], qsizetype(lengths[i])));
                break;
            }
        }
    }
    const QSqlError failure = mysql_errno(mysql) != 0 ? connectionError(mysql, Step::Read) : QSqlError();
    mysql_free_result(result); // reads what is left
    if (failure.isValid())
        return failure;
    if (const QSqlError further = readFurtherResults(mysql, out); further.isValid())
        return further;
    if (out->tooLargeColumn.isEmpty()) {
        out->select = true;
        out->rows = rows.take();
    }
    return {};
}

// Reads what a prepared statement has left unread, so that the connection is free for the next.
void drain(MYSQL_STMT *stmt) {
    for (int rc = 0; rc == 0 || rc == MYSQL_DATA_TRUNCATED;)
        rc = mysql_stmt_fetch(stmt);
    mysql_stmt_free_result(stmt);
}

// A prepared statement's row fetched into its room (FetchRoom), each field into the result set: made
// as its column is (a number as a number, a date or a date-time as its text from its parts).
class FetchedRow {
public:
    // What came of a field's adding.
    enum class Added { Yes, TooLarge, NotFetched };

    FetchedRow(const MYSQL_FIELD *fields, unsigned count) : room_(fields, count), columns_(count) {
        for (unsigned i = 0; i < count; ++i)
            columns_[i] = {readOf(fields[i], true), static_cast<int>(fields[i].decimals)};
    }

    MYSQL_BIND *binds() { return room_.binds(); }

    // Field i of the row stmt fetched, into rows; TooLarge (nothing added) for a figure too large for
    // a Money, its text in *tooLarge; NotFetched when the library did not fetch a long field whole.
    Added add(MYSQL_STMT *stmt, unsigned i, RecordSet::Builder &rows, QString *tooLarge) {
        const Column &column = columns_[i];
        if (room_.isNull(i)) {
            rows.addNull();
        } else if (room_.isNative(i)) {
            const Native &native = room_.native(i);
            if (!addNative(rows, column, native)) {
                *tooLarge = column.read == Read::ULongLong
                                ? QString::number(static_cast<quint64>(native.wide))
                                : QString::number(native.wide);
                return Added::TooLarge;
            }
        } else {
            unsigned long size = room_.length(i);
            const char *text = room_.fitted(i) ? room_.text(i) : room_.whole(stmt, i, &size);
            if (!text)
                return Added::NotFetched;
            if (!addValue(rows, column, text, size)) {
                *tooLarge = QString::fromLatin1(text, qsizetype(size));
                return Added::TooLarge;
            }
        }
        return Added::Yes;
    }

private:
    FetchRoom room_;
    std::vector<Column> columns_;
};

// A prepared statement's rows, read as they come into the result set (FetchedRow).
QSqlError readPrepared(MYSQL *mysql, MYSQL_STMT *stmt, MYSQL_RES *meta,
                       const std::shared_ptr<const std::atomic_bool> &cancel, ClientOutcome *out,
                       bool *cancelled) {
    const unsigned count = mysql_num_fields(meta);
    const MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    FetchedRow row(fields, count);
    if (mysql_stmt_bind_result(stmt, row.binds()) != 0) {
        const QSqlError failure = statementError(stmt, mysql, Step::Read);
        drain(stmt);
        return failure;
    }
    RecordSet::Builder rows(columnNames(fields, count));
    for (qsizetype read = 0;; ++read) {
        if (cancelledAt(read, cancel)) {
            drain(stmt);
            *cancelled = true;
            return {};
        }
        const int rc = mysql_stmt_fetch(stmt);
        if (rc == MYSQL_NO_DATA)
            break;
        if (rc == 1) {
            const QSqlError failure = statementError(stmt, mysql, Step::Read);
            mysql_stmt_free_result(stmt);
            return failure;
        }
        for (unsigned i = 0; i < count; ++i) {
            QString tooLargeValue;
            switch (row.add(stmt, i, rows, &tooLargeValue)) {
            case FetchedRow::Added::Yes:
                continue;
            case FetchedRow::Added::TooLarge:
                tooLarge(out, fields[i], tooLargeValue);
                drain(stmt);
                return {};
            case FetchedRow::Added::NotFetched: {
                const QSqlError failure = statementError(stmt, mysql, Step::Read);
                drain(stmt);
                return failure;
            }
            }
        }
    }
    mysql_stmt_free_result(stmt);
    out->select = true;
    out->rows = rows.take();
    return {};
}

} // namespace

MYSQL *ClientHandle(const QVariant &driverHandle) {
    // Qt's driver names the type by its structure, "st_mysql*".
    if (driverHandle.isValid() && (qstrcmp(driverHandle.typeName(), "st_mysql*") == 0 ||
                                   qstrcmp(driverHandle.typeName(), "MYSQL*") == 0))
        return *static_cast<MYSQL *const *>(driverHandle.data());
    return nullptr;
}

ClientStatements::~ClientStatements() {
    close();
}

void ClientStatements::close() {
    for (MYSQL_STMT *stmt : std::as_const(prepared_))
        mysql_stmt_close(stmt);
    prepared_.clear();
}

void ClientStatements::drop(const QString &sql) {
    if (MYSQL_STMT *kept = prepared_.take(sql))
        mysql_stmt_close(kept);
}

QSqlError ClientStatements::run(MYSQL *mysql, const QString &sql, const QVariantList &values,
                                const std::shared_ptr<const std::atomic_bool> &cancel, ClientOutcome *out,
                                bool *cancelled, bool afresh) {
    *cancelled = false;
    if (values.isEmpty())
        return runText(mysql, sql, cancel, out, cancelled);
    if (!afresh) {
        // A kept read whose tables changed since it was prepared gives other columns than it was
        // prepared for, which the client library refuses: it is dropped (as a statement that failed
        // is), so that the read once more prepares it anew.
        QSqlError failure = runKept(mysql, sql, values, cancel, out, cancelled);
        if (failure.nativeErrorCode() == QString::number(CR_NEW_STMT_METADATA)) {
            *out = {};
            failure = runKept(mysql, sql, values, cancel, out, cancelled);
        }
        return failure;
    }
    drop(sql);
    const QSqlError failure = runKept(mysql, sql, values, cancel, out, cancelled);
    drop(sql);
    return failure;
}

QSqlError ClientStatements::runKept(MYSQL *mysql, const QString &sql, const QVariantList &values,
                                    const std::shared_ptr<const std::atomic_bool> &cancel, ClientOutcome *out,
                                    bool *cancelled) {
    MYSQL_STMT *stmt = prepared_.value(sql);
    if (!stmt) {
        if (prepared_.size() >= kPreparedLimit)
            close();
        stmt = mysql_stmt_init(mysql);
        if (!stmt)
            return connectionError(mysql, Step::Prepare);
        const QByteArray text = sql.toUtf8();
        if (mysql_stmt_prepare(stmt, text.constData(), static_cast<unsigned long>(text.size())) != 0) {
            const QSqlError failure = statementError(stmt, mysql, Step::Prepare);
            mysql_stmt_close(stmt);
            return failure;
        }
        prepared_.insert(sql, stmt);
    }
    // A statement that failed is prepared again the next time.
    const auto forget = [&](const QSqlError &failure) {
        prepared_.remove(sql);
        mysql_stmt_close(stmt);
        return failure;
    };
    // Values of another count than the placeholders: refused as the client library refuses a
    // statement whose placeholders have no values.
    if (mysql_stmt_param_count(stmt) != static_cast<unsigned long>(values.size()))
        return forget(clientError(QStringLiteral("No data supplied for parameters in prepared statement"),
                                  CR_PARAMS_NOT_BOUND));
    ClientBinds bound(values);
    if (mysql_stmt_bind_param(stmt, bound.data()) != 0)
        return forget(statementError(stmt, mysql, Step::Bind));
    if (mysql_stmt_execute(stmt) != 0)
        return forget(statementError(stmt, mysql, Step::Run));
    MYSQL_RES *meta = mysql_stmt_result_metadata(stmt);
    if (!meta) {
        if (mysql_stmt_errno(stmt) != 0)
            return forget(statementError(stmt, mysql, Step::Read));
        out->changed = static_cast<qint64>(mysql_stmt_affected_rows(stmt));
        out->insertId = static_cast<qint64>(mysql_stmt_insert_id(stmt));
        return {};
    }
    const QSqlError failure = readPrepared(mysql, stmt, meta, cancel, out, cancelled);
    mysql_free_result(meta);
    return failure.isValid() ? forget(failure) : failure;
}

} // namespace lumora::db
