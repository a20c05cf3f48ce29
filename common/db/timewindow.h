#pragma once
// A report's time window as statements compare it: both ends inclusive, written
// "yyyy-MM-dd HH:mm:ss". The business day that opens a window is the report layer's
// (report/businessday.h); this is only the pair of bounds, so the cores can take one.
#include <QDateTime>
#include <QString>

namespace lumora::db {

inline const QString kWindowTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

struct TimeWindow {
    QDateTime start;
    QDateTime end;
    // The bounds as statements compare them: "yyyy-MM-dd HH:mm:ss".
    QString startText() const { return start.toString(kWindowTimeFormat); }
    QString endText() const { return end.toString(kWindowTimeFormat); }
    bool endsBeforeStart() const { return end < start; }
    bool operator==(const TimeWindow &) const = default;
};

} // namespace lumora::db
