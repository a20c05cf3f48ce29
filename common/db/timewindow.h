#pragma once
// A report's time window as statements compare it: both ends inclusive, written
// "yyyy-MM-dd HH:mm:ss", and the business day's bounds. Which window a report opens on is the report
// layer's (report/businessday.h); the bounds and the business day are here, so the cores and the
// setup tool can take them.
#include <QDateTime>
#include <QString>

namespace lumora::db {

inline const QString kWindowTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// when as kWindowTimeFormat writes it, the empty text for an invalid time: the text a statement
// compares a stored time with, written without the locale's formatter, which costs a report of a few
// rows more than its read.
QString TimeText(const QDateTime &when);
// day as "yyyy-MM-dd" (Qt::ISODate), as the rows that carry only their day hold it; the empty text for
// an invalid day.
QString DayText(const QDate &day);

struct TimeWindow {
    QDateTime start;
    QDateTime end;
    // The bounds as statements compare them: "yyyy-MM-dd HH:mm:ss".
    QString startText() const { return TimeText(start); }
    QString endText() const { return TimeText(end); }
    bool operator==(const TimeWindow &) const = default;
};

// A restaurant's day runs past midnight: the business date is the date of the clock five hours
// earlier, and its window runs from 05:00:00 of that date to 04:59:59 of the next.
inline constexpr int kBusinessDayStartHour = 5;
// The date of clock minus five hours: 04:59:59 still belongs to the day before.
QDate BusinessDate(const QDateTime &clock);
// 05:00:00 of date to 04:59:59 of the next day.
TimeWindow BusinessDayWindow(const QDate &date);

} // namespace lumora::db
