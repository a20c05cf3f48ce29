#include "db/timewindow.h"

namespace lumora::db {

QString TimeText(const QDateTime &when) {
    if (!when.isValid())
        return {};
    const QDate date = when.date();
    const QTime time = when.time();
    const int year = date.year();
    // Years of other than four digits are written as the formatter writes them.
    if (year < 1000 || year > 9999)
        return when.toString(kWindowTimeFormat);
    char16_t text[19];
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    text[4] = u'-';
    put(5, date.month(), 2);
    text[7] = u'-';
    put(8, date.day(), 2);
    text[10] = u' ';
    put(11, time.hour(), 2);
    text[13] = u':';
    put(14, time.minute(), 2);
    text[16] = u':';
    put(17, time.second(), 2);
    return QString(reinterpret_cast<const QChar *>(text), 19);
}

} // namespace lumora::db
