#include "db/keycodes.h"

#include "db/connection.h"
#include "db/notice.h"
#include "db/status.h"
#include "db/texthelpers.h"

#include <QDate>
#include <QDateTime>

namespace lumora::db {

namespace {

QString failure(int number, const QString &description) {
    return QStringLiteral("ERROR-:") + StatusText(number, description);
}


// Runs a query for one code and takes it without surrounding blanks (NULL or no row: the empty text).
QString highestCode(const QString &sql, const QString &pattern, const QString &column, QString *code) {
    const QString status = RunSql(sql, {pattern});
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

QString NextCode(const QString &table, const QString &column, const QString &prefix, int width) {
    return NextCodeOver({table}, column, prefix, width);
}

namespace {

// The highest code of the prefix in one table (see NextCodeOver), or a failure text.
QString highestIn(const QString &table, const QString &column, const QString &prefix, QString *highest) {
    // The highest code in text order comes straight from the key's index. A code that outgrew its
    // width ("dd100000000" after "dd99999999") sorts below its predecessors, but it begins with a
    // digit other than 0 after the prefix; so only when the highest code does too can a longer one
    // exist, and then the codes are compared by length first.
    const QString pattern = LikeLiteral(prefix) + QLatin1Char('%');
    QString status = highestCode(
        QStringLiteral("select %2 from %1 where %2 like ? escape '!' order by %2 desc limit 1").arg(table, column),
        pattern, column, highest);
    if (IsOk(status) && highest->size() > prefix.size() && (*highest)[prefix.size()] != '0')
        status = highestCode(QStringLiteral("select %2 from %1 where %2 like ? escape '!' "
                                            "order by char_length(%2) desc, %2 desc limit 1")
                                 .arg(table, column),
                             pattern, column, highest);
    return status;
}

// Longer first, then by text: the order of the running numbers.
bool above(const QString &a, const QString &b) {
    return a.size() != b.size() ? a.size() > b.size() : a.compare(b, Qt::CaseInsensitive) > 0;
}

} // namespace

QString NextCodeOver(const QStringList &tables, const QString &column, const QString &prefix, int width) {
    for (const QString &table : tables)
        if (!IsPlainIdentifier(table))
            return failure(err::InvalidArgument, QStringLiteral("无效的表名或列名：%1.%2").arg(table, column));
    if (tables.isEmpty() || !IsPlainIdentifier(column))
        return failure(err::InvalidArgument, QStringLiteral("无效的表名或列名：%1.%2").arg(tables.join(','), column));
    QString highest;
    for (const QString &table : tables) {
        QString found;
        const QString status = highestIn(table, column, prefix, &found);
        if (!IsOk(status))
            return status;
        if (found.isEmpty() || found == QLatin1String("0"))
            continue;
        if (highest.isEmpty() || above(found, highest))
            highest = found;
    }
    if (highest.isEmpty())
        return prefix + QString(qMax(width - 1, 0), '0') + '1';
    const QString digits = highest.mid(prefix.size());
    bool ok = !digits.isEmpty();
    for (QChar c : digits)
        ok = ok && c.isDigit() && c.unicode() < 0x80;
    if (!ok)
        return failure(err::TypeMismatch, QStringLiteral("类型不匹配：%1 的序号部分不是数字").arg(highest));
    const qlonglong next = digits.toLongLong(&ok) + 1;
    if (!ok || next > 2147483647LL)
        return failure(err::Overflow, QStringLiteral("溢出：%1 的序号超出范围").arg(highest));
    return prefix + QString::number(next).rightJustified(width, '0');
}

bool IsKeyCode(const QString &answer, const QString &prefix) {
    if (!answer.startsWith(prefix) || answer.size() == prefix.size())
        return false;
    for (qsizetype i = prefix.size(); i < answer.size(); ++i)
        if (!(answer[i].isDigit() && answer[i].unicode() < 0x80))
            return false;
    return true;
}

int NextDishSequence(const QString &day) {
    const QDate date = QDate::fromString(day.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return -1;
    // A real range from midnight to midnight: compared as text, "yyyy-mm-dd 0:00:00" would sort after
    // the morning's "09:..." and miss it.
    const QString from = date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    const QString to = date.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    const QString status = RunSql(QStringLiteral("select max(dehcnum) as serial from kovarin_detail, kovarin_dingdan "
                                                 "where udrfnbr = deudnbr and udday >= ? and udday < ?"),
                                  {from, to});
    if (!IsOk(status))
        return -1;
    const auto rs = GetRecordset();
    if (rs->recordCount() == 0 || rs->isNull(QStringLiteral("serial")))
        return 1;
    bool ok = false;
    const double highest = rs->value(QStringLiteral("serial")).toDouble(&ok);
    rs->close();
    return ok ? static_cast<int>(highest) + 1 : -1;
}

QString ServerNow() {
    // SQL Server names its clock differently; MariaDB and the embedded database share sysdate().
    const bool sqlServer = CurrentConnectionSettings().type == kTypeSqlServer;
    const QString status =
        RunSql(sqlServer ? QStringLiteral("select getdate()") : QStringLiteral("select sysdate()"));
    if (!IsOk(status)) {
        ShowNotice(status);
        return {};
    }
    const auto rs = GetRecordset();
    const QString text = rs->value(0).toString().left(19);
    QDateTime when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid())
        when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid()) {
        ShowNotice(StatusText(err::TypeMismatch, QStringLiteral("服务器时间无法识别：%1").arg(text)));
        return {};
    }
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace lumora::db
