/*
 * Turns the report bounds remembered in config.ini into a time window and back, falling back to
 * the clock's business day when the stored pair is not usable.
 */
#include "report/businessday.h"

#include "db/settings.h"
#include "db/status.h"

namespace lumora::report {

TimeWindow CurrentBusinessDay(const QDateTime &clock) {
    return BusinessDayWindow(BusinessDate(clock));
}

std::optional<QDateTime> ParseWindowTime(const QString &text) {
    const QString trimmed = text.trimmed();
    // A matching text is exactly as long as the format, 19 characters, so a bare date stops here.
    if (trimmed.size() != kWindowTimeFormat.size())
        return std::nullopt;
    const QDateTime value = QDateTime::fromString(trimmed, kWindowTimeFormat);
    if (!value.isValid())
        return std::nullopt;
    return value;
}

TimeWindow ReadRememberedWindow(const QDateTime &clock) {
    QString startText, endText;
    const bool read = db::IsOk(db::ReadIni(db::kSectionSettings, kWindowStartKey, startText)) &&
                      db::IsOk(db::ReadIni(db::kSectionSettings, kWindowEndKey, endText));
    const auto start = ParseWindowTime(startText);
    const auto end = ParseWindowTime(endText);
    // One unusable bound discards both, so a stored start is never paired with a computed end.
    if (!read || !start || !end)
        return CurrentBusinessDay(clock);
    return {*start, *end};
}

QString WriteRememberedWindow(const TimeWindow &window) {
    return db::WriteIniKeys({{db::kSectionSettings, kWindowStartKey, window.startText()},
                             {db::kSectionSettings, kWindowEndKey, window.endText()}});
}

} // namespace lumora::report
