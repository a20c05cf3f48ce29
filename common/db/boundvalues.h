#pragma once
// How the layer hands a statement's values to the engines: each value first made bindable (the form
// both engines store it in), then bound through Qt's driver, SQLite's own library or MariaDB's client
// library. Whoever reads on an engine's own handle beside the layer (the benchmarks' bare statements)
// binds through these, so that both send the same.
#include <QByteArray>
#include <QVariant>
#include <QVariantList>

#include <vector>

struct sqlite3_stmt;
struct st_mysql_bind;

namespace lumora::db {

// Values as both engines give them back: date-times as "yyyy-mm-dd hh:mm:ss" texts, dates as
// "yyyy-mm-dd", times as "hh:mm:ss", a NULL as a null QVariant; any other value as it is.
QVariant NormalisedValue(const QVariant &v);

// A null QVariant binds NULL; a QString, even a null one, binds as text; dates bind as the texts
// they are stored as; a decimal as its exact text, on SQLite as the real it is kept as.
QVariant BindableValue(const QVariant &v, bool sqlite);

// One value (made by BindableValue(v, true)) bound to placeholder index of an SQLite statement as
// QSQLITE binds it: NULL, a blob, a whole number, a real, else its text. SQLite's answer code.
int BindOnSqlite(sqlite3_stmt *statement, int index, const QVariant &bindable);

// The values (made by BindableValue(v, false)) bound to a MariaDB prepared statement's placeholders,
// held while it runs: texts as utf8 texts, whole numbers and reals as numbers, bytes as a blob, a null
// QVariant as NULL.
class ClientBinds {
public:
    explicit ClientBinds(const QVariantList &values);
    ~ClientBinds();
    ClientBinds(const ClientBinds &) = delete;
    ClientBinds &operator=(const ClientBinds &) = delete;

    // The binds, one per value, for mysql_stmt_bind_param.
    st_mysql_bind *data();

private:
    std::vector<st_mysql_bind> binds;
    std::vector<QByteArray> texts;
    std::vector<long long> wholes;
    std::vector<double> reals;
};

} // namespace lumora::db
