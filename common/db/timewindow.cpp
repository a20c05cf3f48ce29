#include "db/timewindow.h"

namespace lumora::db {

namespace {

// value's last digits written at text[at], ...
void PutDigits(char16_t *text, int at, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        text[at + i] = char16_t(u'0' + value % 10);
}

// "yyyy-MM-dd" of a day of a four-digit year at text[0] to text[9].
void PutDay(char16_t *text, const QDate &date) {
    PutDigits(text, 0, date.year(), 4);
    text[4] = u'-';
    PutDigits(text, 5, date.month(), 2);
    text[7] = u'-';
    PutDigits(text, 8, date.day(), 2);
}

bool FourDigits(int year) {
    return year >= 1000 && year <= 9999;
}

} // namespace

QString TimeText(const QDateTime &when) {
    if (!when.isValid())
        return {};
    const QDate date = when.date();
    // Years of other than four digits are written as the formatter writes them.
    if (!FourDigits(date.year()))
        return when.toString(kWindowTimeFormat);
    const QTime time = when.time();
    char16_t text[19];
    PutDay(text, date);
    text[10] = u' ';
    PutDigits(text, 11, time.hour(), 2);
    text[13] = u':';
    PutDigits(text, 14, time.minute(), 2);
    text[16] = u':';
    PutDigits(text, 17, time.second(), 2);
    return QString(reinterpret_cast<const QChar *>(text), 19);
}

QDate BusinessDate(const QDateTime &clock) {
    return clock.addSecs(-kBusinessDayStartHour * 3600).date();
}

TimeWindow BusinessDayWindow(const QDate &date) {
    const QTime opening(kBusinessDayStartHour, 0, 0);
    const QDateTime start(date, opening);
    return {start, QDateTime(date.addDays(1), opening).addSecs(-1)};
}

QString DayText(const QDate &day) {
    // An invalid day (year 0) and years of other than four digits are written as the formatter writes them.
    if (!FourDigits(day.year()))
        return day.toString(Qt::ISODate);
    char16_t text[10];
    PutDay(text, day);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

} // namespace lumora::db
