/*
 * Keeps the day and time at which stock months close as two lists in kovarin_dict, and turns them
 * into the closing instant of a given month. Saving normalises the typed texts and stores both in
 * one transaction. Reading hands the stored texts back only trimmed, so SettlementInstant
 * normalises them again before it builds a date from them.
 */
#include "stock/settlementclock.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"

#include <QDate>
#include <QTime>

namespace lumora::stock {

using namespace lumora::db;

namespace {

QString firstValue(const QString &list, QString *value) {
    value->clear();
    QString status;
    const auto rs =
        QueryRows(QStringLiteral("select dtnbr from kovarin_dict where dttype = ?"), {list}, &status);
    if (IsOk(status) && !rs->eof())
        *value = rs->text(QStringLiteral("dtnbr")).trimmed();
    return status;
}

// One list's value: every row of it set, or one row when it has none.
QString storeValue(const QString &list, const QString &value) {
    // Taken before the update, so that two saves of one list cannot both find no row and both
    // insert one.
    QString status = LockForWrite(QStringLiteral("kovarin_dict:") + list);
    if (!IsOk(status))
        return status;
    const Outcome updated =
        Write(QStringLiteral("update kovarin_dict set dtnbr = ? where dttype = ?"), {value, list});
    if (!updated.ok() || updated.rows > 0)
        return updated.status;
    return Write(QStringLiteral("insert into kovarin_dict (dttype, dtnbr) values (?, ?)"), {list, value})
        .status;
}

} // namespace

QString ReadSettlementClock(SettlementClock *clock) {
    *clock = {};
    const QString status = firstValue(kSettlementDayList, &clock->day);
    if (!IsOk(status))
        return status;
    return firstValue(kSettlementTimeList, &clock->time);
}

QString NormalisedSettlementDay(const QString &typed) {
    const auto day = decimal::ParseWhole(typed.trimmed(), 2);
    if (!day || *day < 1 || *day > 31)
        return {};
    // Typed "5" is stored as "05", while "0" and "32" have already left with the empty text.
    return QStringLiteral("%1").arg(*day, 2, 10, QLatin1Char('0'));
}

QString NormalisedSettlementTime(const QString &typed) {
    const QString text = typed.trimmed();
    // The seconds are required: "7:05:00" becomes "07:05:00", while "7:05" fits neither format and
    // gives the empty text.
    for (const char *format : {"H:mm:ss", "HH:mm:ss"}) {
        const QTime time = QTime::fromString(text, QString::fromLatin1(format));
        if (time.isValid())
            return time.toString(QStringLiteral("HH:mm:ss"));
    }
    return {};
}

QString SaveSettlementClock(const QString &dayText, const QString &timeText) {
    if (dayText.trimmed().isEmpty())
        return kNoSettlementDay;
    if (timeText.trimmed().isEmpty())
        return kNoSettlementTime;
    const QString day = NormalisedSettlementDay(dayText);
    if (day.isEmpty())
        return kBadSettlementDay;
    const QString time = NormalisedSettlementTime(timeText);
    if (time.isEmpty())
        return kBadSettlementTime;
    // The normalised texts are stored, not the typed ones, and the time is written only once the
    // day went through.
    return RunTransaction([&] {
        const QString status = storeValue(kSettlementDayList, day);
        return IsOk(status) ? storeValue(kSettlementTimeList, time) : status;
    });
}

QDateTime SettlementInstant(int year, int month, const SettlementClock &clock) {
    const QString day = NormalisedSettlementDay(clock.day);
    const QString time = NormalisedSettlementTime(clock.time);
    const QDate first(year, month, 1);
    if (day.isEmpty() || time.isEmpty() || !first.isValid())
        return {};
    // Day 31 gives 30 in April and 28 in February 2023; without the cap the QDate would be
    // invalid.
    const int d = std::min(day.toInt(), first.daysInMonth());
    return QDateTime(QDate(year, month, d), QTime::fromString(time, QStringLiteral("HH:mm:ss")));
}

} // namespace lumora::stock
