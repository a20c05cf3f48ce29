#pragma once
// MariaDB's statements run through its client library, on the connection Qt's driver opened: a
// query's rows go straight from the client's buffers into a compact result set, each value made in
// the form Qt's driver would have handed it (numbers as numbers, DECIMAL as the real nearest to its
// text, date-times, dates and times as their texts "yyyy-mm-dd hh:mm:ss", "yyyy-mm-dd", "hh:mm:ss",
// texts as texts, NULL as a null QVariant), without a QVariant per value on the way.
//
// A statement with values is prepared once per connection and its values bound to its placeholders
// (texts as utf8 texts, whole numbers and reals as numbers, a null QVariant as NULL); one without
// values is sent as it is, a text of several statements too: their answers are read after the
// first's, and the first that failed answers its error. Failures answer the client library's error
// number and text, as Qt's driver gives them: the statement's, else the connection's, where the
// library keeps some of a statement's; one the library reported with neither answers its "unknown
// error" (2000) and the step that failed in the system's words
// ("内部错误：数据库没有说明读取查询结果失败的原因").
#include "db/recordset.h"

#include <QHash>
#include <QSqlError>
#include <QString>
#include <QVariantList>

#include <mysql.h>

#include <atomic>
#include <memory>
#include <vector>

namespace lumora::db {

// The buffer type a prepared statement's field is fetched in: a whole number, a real, a date or a
// date-time in the client library's own form (no text written and read again), MYSQL_TYPE_STRING for
// any other field, fetched as its text.
enum_field_types FetchTypeOf(const MYSQL_FIELD &field);

// The room a prepared statement's row is fetched into, bound once for the read: per field a whole
// number, a real, a date or a date-time in the client library's own form (FetchTypeOf), any other field
// as text into a room of its own, one longer than its room fetched again whole (whole). The layer reads
// its rows through it, and the benchmarks' bare reads fetch as the layer does through it too.
class FetchRoom {
public:
    // A field in the client library's own form: a number as a number, a date or a date-time as its
    // parts.
    union Native {
        signed char tiny;
        short small;
        int whole;
        qint64 wide;
        double real;
        MYSQL_TIME time;
    };

    FetchRoom(const MYSQL_FIELD *fields, unsigned count);
    FetchRoom(const FetchRoom &) = delete;
    FetchRoom &operator=(const FetchRoom &) = delete;

    // To bind with mysql_stmt_bind_result before the first fetch.
    MYSQL_BIND *binds() { return binds_.data(); }
    // Of the row last fetched: whether field i is NULL, fetched in its own form (at native(i)), or a
    // text (its bytes at text(i), length(i) of them, when fitted(i)).
    bool isNull(unsigned i) const { return nulls_[i] != 0; }
    bool isNative(unsigned i) const { return binds_[i].buffer_type != MYSQL_TYPE_STRING; }
    const Native &native(unsigned i) const { return natives_[i]; }
    bool fitted(unsigned i) const { return lengths_[i] <= room_[i]; }
    const char *text(unsigned i) const { return static_cast<const char *>(binds_[i].buffer); }
    unsigned long length(unsigned i) const { return lengths_[i]; }
    // The whole text of field i, longer than its room, fetched again: its bytes (*size of them), valid
    // until the next call; nullptr when the library did not fetch it.
    const char *whole(MYSQL_STMT *stmt, unsigned i, unsigned long *size);

private:
    std::vector<Native> natives_;
    std::vector<MYSQL_BIND> binds_;
    std::vector<unsigned long> lengths_, room_;
    std::vector<my_bool> nulls_, errors_;
    std::vector<char> buffer_, longer_;
};

// What a statement did: a query's rows, or the rows a write changed and its insert id. A text of
// several statements answers its first one's; when a later one failed, statementsDone counts those
// that ran before it. A read that met a DECIMAL or a whole number too large for a Money (BeyondMoney,
// WholeBeyondMoney) names its column and value in tooLarge, without its rows.
struct ClientOutcome {
    bool select = false;
    RecordSet rows;
    qint64 changed = 0;
    qint64 insertId = 0;
    int statementsDone = 0;
    QString tooLargeColumn, tooLargeValue;
};

// The prepared statements of one connection, each closed with it (close() before the connection).
class ClientStatements {
public:
    ClientStatements() = default;
    ~ClientStatements();
    ClientStatements(const ClientStatements &) = delete;
    ClientStatements &operator=(const ClientStatements &) = delete;

    // Runs sql on mysql with values (already in their bound form) and answers an invalid error when
    // it went. A set cancel flag ends the reading of rows between two slices; *cancelled then tells.
    // A statement with values is prepared once and kept for its next run; afresh prepares it for this
    // run alone (MariaDB runs a kept statement again with the covering indexes the connection's last
    // statement on a table left, which can cost a read that needs its index).
    QSqlError run(st_mysql *mysql, const QString &sql, const QVariantList &values,
                  const std::shared_ptr<const std::atomic_bool> &cancel, ClientOutcome *out, bool *cancelled,
                  bool afresh = false);

    void close();

private:
    QSqlError runKept(st_mysql *mysql, const QString &sql, const QVariantList &values,
                      const std::shared_ptr<const std::atomic_bool> &cancel, ClientOutcome *out,
                      bool *cancelled);
    void drop(const QString &sql);

    QHash<QString, st_mysql_stmt *> prepared_;
};

// The client library's connection under Qt's MariaDB driver handle, or nullptr.
st_mysql *ClientHandle(const QVariant &driverHandle);

} // namespace lumora::db
