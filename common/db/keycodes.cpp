#include "db/keycodes.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "db/texthelpers.h"

#include <QDateTime>

namespace lumora::db {

namespace {

// Runs a query for one code and takes it without surrounding blanks (NULL or no row: the empty text).
QString highestCode(const QString &sql, const QVariantList &values, const QString &column, QString *code) {
    const QString status = RunSql(sql, values);
    if (!IsOk(status))
        return status;
    const auto rs = GetRecordset();
    code->clear();
    if (rs->recordCount() > 0)
        *code = rs->text(column).trimmed();
    rs->close();
    return kOk;
}

} // namespace

namespace {

// The highest code of the prefix in one table, or a failure text.
QString highestIn(const QString &table, const QString &column, const QString &prefix, QString *highest) {
    // Codes of the prefix whose running number begins with a digit lie between prefix + "0" and
    // prefix + ":" (the character after "9") on both engines; a bound range, unlike a pattern,
    // reaches the key's index on MariaDB's prepared statements too, and the highest comes first.
    // A code that outgrew its width ("dd100000000" after "dd99999999", written by an older program)
    // sorts below its predecessors, but it begins with a digit other than 0 after the prefix; so
    // only when the highest code does too can a longer one exist, and then codes are compared by
    // length first.
    const QVariantList range{prefix + QLatin1Char('0'), prefix + QLatin1Char(':')};
    QString status =
        highestCode(QStringLiteral("select %2 from %1 where %2 >= ? and %2 < ? order by %2 desc limit 1")
                        .arg(table, column),
                    range, column, highest);
    if (IsOk(status) && highest->size() > prefix.size() && (*highest)[prefix.size()] != '0')
        status = highestCode(QStringLiteral("select %2 from %1 where %2 >= ? and %2 < ? "
                                            "order by char_length(%2) desc, %2 desc limit 1")
                                 .arg(table, column),
                             range, column, highest);
    return status;
}

// Longer first, then by text: the order of the running numbers.
bool above(const QString &a, const QString &b) {
    return a.size() != b.size() ? a.size() > b.size() : a.compare(b, Qt::CaseInsensitive) > 0;
}

constexpr int kWidestKey = 9; // running numbers stay within the counter's 32 bits

QString invalidNames(const KeyFormat &format) {
    return StatusText(err::InvalidArgument,
                      QStringLiteral("无效的表名或列名：%1.%2")
                          .arg((QStringList{format.table} + format.alsoIn).join(','), format.column));
}

// The highest running number of the prefix in the format's tables, 0 when there is none.
QString highestNumber(const KeyFormat &format, qint64 *number) {
    QString highest;
    for (const QString &table : QStringList{format.table} + format.alsoIn) {
        QString found;
        const QString status = highestIn(table, format.column, format.prefix, &found);
        if (!IsOk(status))
            return status;
        if (found.isEmpty() || found == QLatin1String("0"))
            continue;
        if (highest.isEmpty() || above(found, highest))
            highest = found;
    }
    *number = 0;
    if (highest.isEmpty())
        return kOk;
    const QString digits = highest.mid(format.prefix.size());
    bool ok = !digits.isEmpty() && digits.size() <= 18;
    for (QChar c : digits)
        ok = ok && c.isDigit() && c.unicode() < 0x80;
    if (!ok)
        return StatusText(err::TypeMismatch,
                          QStringLiteral("类型不匹配：%1 的序号部分不是数字").arg(highest));
    *number = digits.toLongLong();
    return kOk;
}

QString exhausted(const KeyFormat &format) {
    return StatusText(err::Overflow,
                      QStringLiteral("%1 的编号已经用完：%2 之后的序号最多 %3 位，不能再新增")
                          .arg(format.table, format.prefix.isEmpty() ? QStringLiteral("编号") : format.prefix)
                          .arg(format.width));
}

// One draw, inside a transaction: the counter goes to one above itself and above the highest key.
QString drawInTransaction(const KeyFormat &format, QString *key) {
    qint64 highest = 0;
    QString status = highestNumber(format, &highest);
    if (!IsOk(status))
        return status;
    const qint64 limit = decimal::Pow10(format.width) - 1;
    if (highest >= limit)
        return exhausted(format);
    // MariaDB hands the new value back with the update's answer (last_insert_id), which saves a
    // round trip to the server; SQLite reads it in process.
    const bool sqlite = ConnectedToSqlite();
    const QString raise = QStringLiteral("(case when kcvalue > ? then kcvalue else ? end) + 1");
    const QString update =
        QStringLiteral("update kovarin_keycounter set kcvalue = %1 where kctable = ? and kcprefix = ?")
            .arg(sqlite ? raise : QStringLiteral("last_insert_id(%1)").arg(raise));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Outcome bumped = Write(update, {highest, highest, format.table, format.prefix});
        if (!bumped.ok())
            return bumped.status;
        qint64 next = highest + 1;
        if (bumped.rows == 0) {
            // The prefix's first key: its counter starts above the highest key there is. A station
            // that started it at the same moment wins; then the update takes the counter it made.
            status =
                RunSql(QStringLiteral(
                           "insert into kovarin_keycounter (kctable, kcprefix, kcvalue) values (?, ?, ?)"),
                       {format.table, format.prefix, next});
            if (IsDuplicateKey(status))
                continue;
            if (!IsOk(status))
                return status;
        } else if (!sqlite) {
            next = bumped.insertId;
        } else {
            status = RunSql(
                QStringLiteral("select kcvalue from kovarin_keycounter where kctable = ? and kcprefix = ?"),
                {format.table, format.prefix});
            if (!IsOk(status))
                return status;
            next = GetRecordset()->value(0).toLongLong();
        }
        if (next > limit)
            return exhausted(format);
        *key = format.prefix + QString::number(next).rightJustified(format.width, '0');
        return kOk;
    }
    return StatusText(-1, QStringLiteral("无法取得 %1 的新编号").arg(format.table));
}

bool validFormat(const KeyFormat &format) {
    if (!IsPlainIdentifier(format.table) || !IsPlainIdentifier(format.column))
        return false;
    for (const QString &t : format.alsoIn)
        if (!IsPlainIdentifier(t))
            return false;
    return format.width >= 1 && format.width <= kWidestKey;
}

} // namespace

QString DrawKey(const KeyFormat &format, QString *key) {
    key->clear();
    if (!validFormat(format))
        return format.width < 1 || format.width > kWidestKey
                   ? StatusText(err::InvalidArgument,
                                QStringLiteral("编号宽度必须在 1 到 %1 位之间").arg(kWidestKey))
                   : invalidNames(format);
    QString drawn;
    const QString status = RunTransaction([&] { return drawInTransaction(format, &drawn); });
    if (IsOk(status))
        *key = drawn;
    return status;
}

Outcome InsertWithNewKey(const KeyFormat &format, const QString &statement, const QVariantList &values,
                         QString *key) {
    Outcome out;
    QString drawn;
    out.status = RunTransaction([&] {
        for (int attempt = 0;; ++attempt) {
            QString status = DrawKey(format, &drawn);
            if (!IsOk(status))
                return status;
            out = Write(statement, QVariantList{drawn} + values);
            // A row an older program wrote under the next key: the next draw starts above it.
            if (!IsDuplicateKey(out.status) || attempt >= 4)
                return out.status;
        }
    });
    if (!out.ok())
        out.rows = 0;
    if (key)
        *key = out.ok() ? drawn : QString();
    return out;
}

bool IsDuplicateKey(const QString &status) {
    // MariaDB 1062; SQLite's constraint failures 19, 1555 (primary key) and 2067 (unique).
    return status.startsWith(QLatin1String("1062: ")) || status.startsWith(QLatin1String("19: ")) ||
           status.startsWith(QLatin1String("1555: ")) || status.startsWith(QLatin1String("2067: "));
}

QDateTime ReadServerClock(QString *status) {
    // SQL Server names its clock differently; MariaDB and the embedded database share sysdate().
    const bool sqlServer = CurrentConnectionSettings().type == kTypeSqlServer;
    const auto rs = QueryRows(
        sqlServer ? QStringLiteral("select getdate()") : QStringLiteral("select sysdate()"), {}, status);
    if (!rs)
        return {};
    rs->moveFirst();
    const QVariant value = rs->value(0);
    const QString text = value.toString().left(19);
    QDateTime when = value.typeId() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
    if (!when.isValid())
        when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid())
        when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid()) {
        *status = StatusText(err::TypeMismatch, QStringLiteral("服务器时间无法识别：%1").arg(text));
        return {};
    }
    *status = kOk;
    return when.addMSecs(-when.time().msec());
}

QString ServerNow(QString *status) {
    const QDateTime when = ReadServerClock(status);
    if (!when.isValid())
        return {};
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace lumora::db
