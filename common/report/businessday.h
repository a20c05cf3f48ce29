#pragma once
// The business day and the report time window. A restaurant's day runs past midnight: the business
// date is the date of the clock five hours earlier, and its window runs from 05:00:00 of that date
// to 04:59:59 of the next, both ends inclusive. Every report form of a program opens on the window of
// the last query any of them ran, kept in config.ini [设置] 开始时间/截止时间 as full date-times
// ("yyyy-MM-dd HH:mm:ss"); a fresh file or a value that is no date-time opens on the business day.
#include "db/timewindow.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace lumora::report {

using db::kBusinessDayStartHour;
using db::kWindowTimeFormat;
inline const QString kWindowStartKey = QStringLiteral("开始时间");
inline const QString kWindowEndKey = QStringLiteral("截止时间");

// The bounds themselves are the database layer's, so the cores can take a window too.
using TimeWindow = db::TimeWindow;

// The business day's rule is the database layer's (db/timewindow.h).
using db::BusinessDate;
using db::BusinessDayWindow;
// The window of the business day the clock stands in.
TimeWindow CurrentBusinessDay(const QDateTime &clock);

// A remembered bound: exactly "yyyy-MM-dd HH:mm:ss" (blanks around it allowed); nullopt otherwise.
std::optional<QDateTime> ParseWindowTime(const QString &text);

// The remembered window; when either key is missing, unreadable or no date-time, the business day
// of clock.
TimeWindow ReadRememberedWindow(const QDateTime &clock);
// Writes both bounds; answers "OK" or the status of the first write that failed.
QString WriteRememberedWindow(const TimeWindow &window);

} // namespace lumora::report
