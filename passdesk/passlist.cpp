/*
 * Reads the pass's list from the database, writes and clears the crossing-off mark of a line, and
 * works out how a dish stands against its serving time. The statements hand back a status text or
 * an Outcome, with what they read placed in out parameters. Both writes carry their condition in
 * the update itself, and RefusalOf looks up the reason only after one was refused. The time
 * functions touch no database: ReadStamp takes a stored text apart, ElapsedSeconds turns it into
 * seconds, and UrgencyOf and Countdown compare those with the standard in whole numbers.
 */
#include "passdesk/passlist.h"

#include "db/status.h"
#include "db/texthelpers.h"

#include <QStringList>

namespace lumora::passdesk {

using db::Outcome;
using db::QueryRows;

namespace {

const QString kSavedBill = QStringLiteral("存单");
// The same test as kLineNotReturned, but with the alias d that the list's joins need; the update
// in CrossOff has no alias. Null, empty and blank all count as not returned.
const QString kNotReturned = QStringLiteral("coalesce(trim(d.deutnbr), '') = ''");
const QString kLineNotReturned = QStringLiteral("coalesce(trim(deutnbr), '') = ''");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Bounds the question marks in FindLineBySerial's statement: a period with a far-off end date
// still gives at most this many keys, counted from its first year.
constexpr int kLongestPeriodYears = 100;

// Matches the text anywhere in a column. The likes that take this pattern in QueryPassLines name
// '!' as their escape character, and a new one has to do the same.
QString Contains(const QString &text) {
    return QLatin1Char('%') + db::LikeLiteral(text) + QLatin1Char('%');
}

// The database server's clock, read without a message of its own: the caller reports a failure.
QString ReadServerTime(QString *now) {
    // SQL Server is asked with getdate(), every other connection type with sysdate().
    const bool sqlServer = db::CurrentConnectionSettings().type == db::kTypeSqlServer;
    QString status;
    const auto rows = QueryRows(
        sqlServer ? QStringLiteral("select getdate()") : QStringLiteral("select sysdate()"), {}, &status);
    if (!rows)
        return status;
    // The first 19 characters leave out fractions of a second. A driver may hand back a date value
    // whose text has a "T" in the middle, hence the second attempt in ISO form. An answer without
    // rows gives an empty text here and ends in the message below.
    const QString text = rows->rows().value(0).value(0).toString().left(19);
    QDateTime when = QDateTime::fromString(text, kTimeFormat);
    if (!when.isValid())
        when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid())
        return QStringLiteral("服务器时间无法识别：") + text;
    *now = when.toString(kTimeFormat);
    return db::kOk;
}

// Why a guarded write of the line changed nothing: gone, returned, or in the other state.
QString RefusalOf(const QString &lineKey, const QString &otherState) {
    // Runs after the write, so it describes the line as it is now. The checks go from gone to
    // returned to the caller's own state, and a line that is both returned and crossed off is
    // therefore reported as returned.
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select derfnbr, deutnbr from kovarin_detail where derfnbr = ?"), {lineKey}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() == 0)
        return kNoSuchDish;
    if (!rows->rows()[0].value(1).toString().trimmed().isEmpty())
        return kReturnedDish;
    return otherState;
}

} // namespace

QString PassLine::shownName() const {
    return method.isEmpty() ? itemName : itemName + QLatin1Char('/') + method;
}

// Starts from the fixed conditions and appends one clause with its values for each filter text
// that is not blank. *lines is emptied first, so after a failed read it holds nothing from an
// earlier one.
QString QueryPassLines(const PassFilter &filter, QVector<PassLine> *lines) {
    lines->clear();
    // The lines are read by way of the saved bills, a handful among the year's checked-out ones.
    // MariaDB's planner counts the state's rows in its index; SQLite's statistics only say that a state
    // holds many bills, so it is told that this one is rare.
    const QString saved = db::CurrentConnectionSettings().type == db::kTypeAccess
                              ? QStringLiteral("unlikely(o.udflag = ?)")
                              : QStringLiteral("o.udflag = ?");
    // The join over r gives one row for each department linked to the item's category. The exists
    // clause looks at the same links under the alias r2, so it only asks whether one of them is
    // chosen and does not drop the rows of the others. The bill's udtwh must also lead, by way of
    // kovarin_th and kovarin_syfrelation, to a chosen department.
    QString sql = QStringLiteral(
        "select d.derfnbr, s.spname_cn, d.demany, b.udthtainum, b.uddesc, f.fkname, d.dedytime, d.dezuofa, "
        "d.deqcflag, s.spsctime, d.dewctime "
        "from kovarin_detail d "
        "join kovarin_dingdan b on b.udrfnbr = d.deudnbr "
        "join kovarin_sp s on s.sprfnbr = d.despnbr "
        "join kovarin_sfrelation r on r.sfusnbr = s.spusnbr "
        "join kovarin_fkf f on f.fkrfnbr = r.sffknbr "
        "where d.deudnbr in (select o.udrfnbr from kovarin_dingdan o where ");
    sql += saved;
    sql += QStringLiteral(
        ") and d.dedytime >= ? and d.dedytime <= ? and b.udflag = ? "
        "and b.udtwh in (select t.thrfnbr from kovarin_th t "
        "join kovarin_syfrelation y on y.syfsynbr = t.thsynbr "
        "join kovarin_hc h on h.hcid = y.syffknbr where h.hctype = ?) "
        "and s.spusnbr in (select hc.hcid from kovarin_hc hc where hc.hctype = ?) "
        "and exists (select 1 from kovarin_sfrelation r2 join kovarin_hc h2 on h2.hcid = r2.sffknbr "
        "where r2.sfusnbr = s.spusnbr and h2.hctype = ?) and ");
    sql += kNotReturned;
    // Values are bound by position, so they must follow the question marks from left to right: the
    // saved state for the subquery, the period, the saved state for b, then the three kinds of
    // choice. A condition added in the middle needs its value at the same place.
    QVariantList values{kSavedBill};
    values << filter.start << filter.end << kSavedBill << kChoiceDepartment << kChoiceCategory
           << kChoiceDepartment;
    const QString serial = filter.serial.trimmed();
    if (!serial.isEmpty()) {
        sql += QStringLiteral(" and d.derfnbr like ? escape '!'");
        values << Contains(serial);
    }
    const QString item = filter.item.trimmed();
    if (!item.isEmpty()) {
        // One text is tried against three columns, so it is bound three times.
        sql += QStringLiteral(" and (s.spyxnum like ? escape '!' or s.spzjnum like ? escape '!' or "
                              "s.spname_cn like ? escape '!')");
        values << Contains(item) << Contains(item) << Contains(item);
    }
    const QString table = filter.table.trimmed();
    if (!table.isEmpty()) {
        sql += QStringLiteral(" and b.udthtainum like ? escape '!'");
        values << Contains(table);
    }
    // dewctime alone tells the two states apart; CrossOff fills it and UndoCrossOff sets it back
    // to null.
    sql += filter.crossed ? QStringLiteral(" and d.dewctime is not null")
                          : QStringLiteral(" and d.dewctime is null");
    // Rows of one line under several departments agree in the first three columns, so only the
    // department's key puts them in a fixed order.
    sql += QStringLiteral(" order by d.dedytime, s.spname_cn, d.derfnbr, f.fkrfnbr");

    QString status;
    const auto rows = QueryRows(sql, values, &status);
    if (!rows)
        return status;
    lines->reserve(rows->recordCount());
    for (const QVariantList &r : rows->rows()) {
        PassLine line;
        // Cells are read by position: these indices follow the select list above and must change
        // with it.
        line.lineKey = r.value(0).toString().trimmed();
        line.itemName = r.value(1).toString().trimmed();
        line.quantity = db::Quantity::FromValueOrZero(r.value(2));
        line.table = r.value(3).toString();
        line.billNote = r.value(4).toString();
        line.department = r.value(5).toString().trimmed();
        line.savedAt = r.value(6).toString();
        line.method = r.value(7).toString().trimmed();
        line.hold = r.value(8).toString();
        line.standard = ServingMinutes::FromValue(r.value(9));
        line.crossedAt = r.value(10).toString();
        lines->push_back(line);
    }
    return db::kOk;
}

// Looks the line up by whole keys. For a period from 2023-12-31 to 2024-01-01 and a serial S, the
// keys asked for are "2023" + S and "2024" + S.
QString FindLineBySerial(const QString &serial, const QString &start, const QString &end, bool *found,
                         SerialMatch *match) {
    *found = false;
    const QString wanted = serial.trimmed();
    const QDate first = QDate::fromString(start.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate last = QDate::fromString(end.left(10), QStringLiteral("yyyy-MM-dd"));
    // A text of the wrong length, an unreadable date or a reversed period is no failure: the
    // answer is OK with *found false, and *match is left as it was.
    if (wanted.size() != dining::kCrossingOffSerialLength || !first.isValid() || !last.isValid() ||
        last < first)
        return db::kOk;
    // A line key is the year before its serial: one key per year of the period, found by the key's
    // own index rather than by a pattern over every line.
    QStringList marks;
    QVariantList values;
    for (int year = first.year(); year <= last.year() && marks.size() < kLongestPeriodYears; ++year) {
        marks << QStringLiteral("?");
        values << QString::number(year) + wanted;
    }
    values << start << end;
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select derfnbr, deutnbr, dewctime from kovarin_detail where derfnbr in (") +
            marks.join(QLatin1Char(',')) +
            QStringLiteral(") and dedytime >= ? and dedytime <= ? order by dedytime desc, derfnbr desc"),
        values, &status);
    if (!rows)
        return status;
    for (const QVariantList &r : rows->rows()) {
        const QString key = r.value(0).toString().trimmed();
        // The database may compare more loosely than this, for instance without regard to letter
        // case, so the serial is checked again. The rows come latest first, and the first one that
        // agrees is taken.
        if (dining::CrossingOffSerial(key) != wanted)
            continue;
        *found = true;
        match->lineKey = key;
        match->returned = !r.value(1).toString().trimmed().isEmpty();
        match->crossed = !r.value(2).isNull();
        break;
    }
    return db::kOk;
}

// The server's clock is read first, and without it nothing is written. When two stations cross off
// the same dish, the first write fills dewctime and the second then finds no row that still has it
// null.
Outcome CrossOff(const QString &lineKey, const QString &userKey, const QString &userName) {
    QString now;
    const QString clock = ReadServerTime(&now);
    if (!db::IsOk(clock))
        return {clock};
    Outcome out =
        db::GuardedWrite(QStringLiteral("update kovarin_detail set dewctime = ?, dehcrid = ?, dehcrname = ? "
                                        "where derfnbr = ? and dewctime is null and ") +
                             kLineNotReturned,
                         {now, userKey, userName, lineKey.trimmed()}, kCrossedElsewhere);
    // The guarded write only knows that no row changed; its general message is replaced by the
    // precise reason.
    if (out.refused)
        out.status = RefusalOf(lineKey.trimmed(), kCrossedElsewhere);
    return out;
}

Outcome UndoCrossOff(const QString &lineKey) {
    Outcome out =
        db::GuardedWrite(QStringLiteral("update kovarin_detail set dewctime = null, dehcrid = null, "
                                        "dehcrname = null where derfnbr = ? and dewctime is not null"),
                         {lineKey.trimmed()}, kNotCrossedYet);
    if (out.refused) {
        const QString why = RefusalOf(lineKey.trimmed(), kNotCrossedYet);
        // Being returned does not itself prevent an undo, as the update does not test for it. A
        // returned line is refused here because it was not crossed off, so that is the message
        // given.
        out.status = why == kReturnedDish ? kNotCrossedYet : why;
    }
    return out;
}

// Reads fixed positions and ignores what follows the 19th character. *date and *time count only
// when the answer is true: for February 30 they are written, but the date is invalid.
bool ReadStamp(const QString &text, QDate *date, QTime *time) {
    // "yyyy-mm-dd hh:mm:ss", read by hand: a refresh reads one for every row of the list.
    if (text.size() < 19)
        return false;
    auto number = [&](int from, int length, int *value) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            const QChar c = text[i];
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            n = n * 10 + (c.unicode() - '0');
        }
        *value = n;
        return true;
    };
    int y, mo, d, h, mi, sec;
    if (!number(0, 4, &y) || text[4] != QLatin1Char('-') || !number(5, 2, &mo) ||
        text[7] != QLatin1Char('-') || !number(8, 2, &d) ||
        (text[10] != QLatin1Char(' ') && text[10] != QLatin1Char('T')) || !number(11, 2, &h) ||
        text[13] != QLatin1Char(':') || !number(14, 2, &mi) || text[16] != QLatin1Char(':') ||
        !number(17, 2, &sec))
        return false;
    *date = QDate(y, mo, d);
    *time = QTime(h, mi, sec);
    return date->isValid() && time->isValid();
}

// The days and the time of day are counted apart and added. From 23:59:30 to 00:00:30 on the next
// day that is 86400 - 86340 = 60 seconds.
std::optional<qint64> ElapsedSeconds(const QString &savedAt, const QDateTime &now) {
    QDate date;
    QTime time;
    if (!ReadStamp(savedAt.trimmed(), &date, &time))
        return std::nullopt;
    // Both are wall-clock times of the house: counted as they read, without a time zone.
    return date.daysTo(now.date()) * qint64(86400) + time.secsTo(now.time());
}

// With a standard of 12.50 minutes, units() is 1250 and the limit 75000, which is 750 seconds:
// yellow from 375 seconds, red from 750. Doubling the elapsed time avoids halving an odd limit.
Urgency UrgencyOf(const std::optional<ServingMinutes> &standard, qint64 elapsedSeconds) {
    if (!standard)
        return Urgency::None;
    // In hundredths of a second: the standard's hundredths of a minute times 60.
    const qint64 limit = standard->units() * 60;
    const qint64 gone = elapsedSeconds * 100;
    if (gone >= limit)
        return Urgency::Red;
    if (gone * 2 >= limit)
        return Urgency::Yellow;
    return Urgency::Green;
}

QString Countdown(const std::optional<ServingMinutes> &standard, qint64 elapsedSeconds) {
    if (!standard)
        return {};
    // Minutes left in 1/6000 of a minute (hundredths of a second), then in tenths of a minute.
    const qint64 left = standard->units() * 60 - elapsedSeconds * 100;
    // With 12.50 minutes and 100 seconds gone, 65000 are left, which makes 108 tenths and "10.8".
    // After 760 seconds -1000 are left, shown as "-0.2". The sign is put on separately, because a
    // whole part of 0 could not carry it.
    const qint64 tenths =
        db::decimal::DivideRounded(left < 0 ? -left : left, 600, db::RoundMode::HalfAwayFromZero);
    return QStringLiteral("%1%2.%3")
        .arg(left < 0 ? QStringLiteral("-") : QString())
        .arg(tenths / 10)
        .arg(tenths % 10);
}

} // namespace lumora::passdesk
