#pragma once
// A report's time window as statements compare it: both ends inclusive, written
// "yyyy-MM-dd HH:mm:ss". The business day that opens a window is the report layer's
// (report/businessday.h); this is only the pair of bounds, so the cores can take one.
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

} // namespace lumora::db
