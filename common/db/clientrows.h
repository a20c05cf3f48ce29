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

namespace lumora::db {

// The buffer type a prepared statement's field is fetched in: a whole number, a real, a date or a
// date-time in the client library's own form (no text written and read again), MYSQL_TYPE_STRING for
// any other field, fetched as its text.
enum_field_types FetchTypeOf(const MYSQL_FIELD &field);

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
