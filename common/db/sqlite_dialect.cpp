/*
 * Gives an SQLite connection the functions that statements written for MySQL call, and adapts the
 * text of such statements. RegisterMysqlFunctions walks a table of callbacks, which read their
 * arguments as text, numbers or dates through shared helpers and hand a result, NULL or an error
 * back through the SQLite context. ToSqliteDialect renames a few calls to names from that table,
 * so its output needs a connection on which the functions were registered first. SplitStatements
 * cuts a longer text into single statements. Both text functions step over quoted text and
 * comments with the same scanner, and nothing is kept between calls.
 */
#include "db/sqlite_dialect.h"

#include <QChar>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::db {

namespace {

using Args = sqlite3_value **;

// ---------------------------------------------------------------------------------------------
// Values as MySQL reads them

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNull(sqlite3_value *v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

bool anyNull(int argc, Args argv) {
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

bool isNumeric(sqlite3_value *v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// Returns s.size() when only blanks are left, so callers must test the index before they read at
// it.
size_t skipBlanks(std::string_view s, size_t i) {
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return i;
}

// A REAL as MySQL prints a double: up to 15 significant digits, "3" rather than SQLite's "3.0",
// exponents as "1e20".
std::string formatReal(double x) {
    // Negative zero compares equal to 0, so this assignment drops its sign before to_chars could
    // print it.
    if (x == 0)
        x = 0; // no "-0"
    std::array<char, 40> buf{};
    // The general format with 15 digits drops trailing zeros and hides binary noise: 3.0 prints as
    // "3" and 0.1 + 0.2 as "0.3".
    const auto end =
        std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::general, 15).ptr;
    std::string s(buf.data(), end);
    // Infinity and NaN print without an 'e' and leave here as well, as do plain decimals.
    const size_t e = s.find('e');
    if (e == std::string::npos)
        return s;
    // The exponent is rebuilt without its plus sign and leading zeros: "1e+20" becomes "1e20" and
    // "1e-07" becomes "1e-7".
    std::string out = s.substr(0, e + 1);
    size_t i = e + 1;
    if (s[i] == '-')
        out += '-';
    if (s[i] == '-' || s[i] == '+')
        ++i;
    // Stops before the last digit, so at least one exponent digit remains.
    while (i + 1 < s.size() && s[i] == '0')
        ++i;
    return out + s.substr(i);
}

// The argument as text; a REAL printed as MySQL prints it.
std::string textOf(sqlite3_value *v) {
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return formatReal(sqlite3_value_double(v));
    // sqlite3_value_text must run before sqlite3_value_bytes: it converts the value to UTF-8, and
    // the byte count then describes that converted text. The explicit length also keeps zero bytes
    // inside the text.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? std::string(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string();
}

// The number a text starts with, as MySQL reads one: blanks, sign, digits, fraction, exponent; a text
// that starts with no number reads as 0.
double numberPrefix(std::string_view s) {
    // The scan finds how far the number reaches and from_chars then converts that range. The sign
    // is handled here because from_chars accepts no leading plus.
    size_t i = skipBlanks(s, 0);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const size_t start = i;
    size_t digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            ++digits;
    // A lone sign or "." has no digits and reads as 0; ".5" and "5." pass, since digits on either
    // side of the point count.
    if (digits == 0)
        return 0;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent is looked at through j and joined to the number only if a digit follows.
        // "1e" and "1e+x" therefore read as 1, and "12e2abc" as 1200.
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            negativeExponent = s[j++] == '-';
        if (j < s.size() && isDigit(s[j])) {
            i = j;
            while (i < s.size() && isDigit(s[i]))
                ++i;
        }
    }
    double value = 0;
    const auto r = std::from_chars(s.data() + start, s.data() + i, value, std::chars_format::general);
    // On a range error from_chars leaves value untouched, so it is set here: "1e400" becomes
    // infinity and "1e-400" becomes 0.
    if (r.ec == std::errc::result_out_of_range)
        value = negativeExponent ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

// The integer a text starts with (MySQL reads "2.7" as 2 where it wants an integer).
std::int64_t integerPrefix(std::string_view s) {
    size_t i = skipBlanks(s, 0);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    std::uint64_t value = 0;
    // The negative side reaches one further, 2^63 against 2^63 - 1, so that the smallest 64-bit
    // integer can be read.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        value = value * 10 + static_cast<unsigned>(s[i] - '0');
        if (value > limit)
            return negative ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
    }
    // The negation is done on the unsigned value because 2^63 has no positive signed counterpart.
    return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
}

// Rounds to the nearest integer and clamps at the 64-bit limits; NaN gives 0. The bounds stand for
// 2^63 as a double, and casting a double at or beyond it would be undefined, so they are tested
// before the cast.
std::int64_t roundToInteger(double d) {
    if (std::isnan(d))
        return 0;
    const double r = std::round(d); // half away from zero, as MySQL turns a decimal into an integer
    if (r >= 9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::max();
    if (r <= -9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

// NULL reads as 0 here, so callers that must tell NULL from 0 test isNull or anyNull first. Texts
// and blobs go through numberPrefix.
double toDouble(sqlite3_value *v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        return 0;
    default:
        return numberPrefix(textOf(v));
    }
}

// A REAL is rounded but a text is cut at its first non-digit: 2.7 gives 3, while '2.7' gives 2.
std::int64_t toInteger(sqlite3_value *v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v);
    case SQLITE_FLOAT:
        return roundToInteger(sqlite3_value_double(v));
    case SQLITE_NULL:
        return 0;
    default:
        return integerPrefix(textOf(v));
    }
}

// MySQL's truth of a condition: a number other than 0; a text by the number it starts with.
bool isTrue(sqlite3_value *v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v) != 0;
    default:
        // Goes through the double reading, not the integer one, so 0.5 and '0.5' count as true.
        return toDouble(v) != 0;
    }
}

// SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because callers pass strings
// that die when they return.
void resultText(sqlite3_context *ctx, std::string_view s) {
    sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Turns negative zero into plain 0.0 on the way out, so the rounding helpers need not care about
// the sign of a zero.
void resultReal(sqlite3_context *ctx, double d) {
    sqlite3_result_double(ctx, d == 0 ? 0.0 : d);
}

// ---------------------------------------------------------------------------------------------
// UTF-8 characters

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts the bytes that start a character: "añb" has four bytes and gives 3.
std::int64_t charCount(std::string_view s) {
    std::int64_t n = 0;
    for (char c : s)
        n += isContinuation(c) ? 0 : 1;
    return n;
}

// Byte offset at which character number n (from 0) starts; s.size() when s is shorter.
size_t charOffset(std::string_view s, std::int64_t n) {
    // A negative n means the start of the text. leftRightFunction relies on it when more
    // characters are asked for than the text has.
    if (n <= 0)
        return 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (!isContinuation(s[i]) && n-- == 0)
            return i;
    return s.size();
}

// A byte that starts no valid UTF-8 sequence is kept as this marker plus the byte, so that it stays
// distinct from every character and is written back unchanged.
constexpr char32_t kRawByte = 0x110000;

// Decodes the character at s[i] and moves i past it; i must be below s.size(). Malformed input
// consumes one byte and returns it marked as raw, so loops over a text move forward on each call.
char32_t readCodePoint(std::string_view s, size_t &i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the length. A stray continuation byte or 0xF8 and
    // above gives 0 and is kept raw.
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return kRawByte + b0;
    }
    // The mask keeps the payload bits of the first byte. For "é", bytes C3 A9, 0xC3 & 0x1F is 3,
    // and adding the six bits 0x29 below it gives 0xE9.
    char32_t c = length == 1 ? b0 : b0 & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if (!isContinuation(s[i + k])) {
            ++i;
            return kRawByte + b0;
        }
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses a character written in more bytes than it needs, such as C0 80 for 0, as well as
    // surrogates and values past Unicode. Without this test such bytes would be written back in a
    // different form than they came in.
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kRawByte + b0;
    }
    i += length;
    return c;
}

// The inverse of readCodePoint: a raw marker becomes its single original byte again, so a text
// passes through decoding and encoding without loss.
void appendUtf8(std::string &out, char32_t c) {
    if (c >= kRawByte) {
        out += static_cast<char>(c - kRawByte);
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

enum class Case { Upper, Lower, Folded };

char32_t changeCase(char32_t c, Case to) {
    // Raw bytes lie past the Unicode range and have no case, so they are never handed to QChar.
    if (c >= kRawByte)
        return c;
    switch (to) {
    case Case::Upper:
        return QChar::toUpper(c);
    case Case::Lower:
        return QChar::toLower(c);
    default:
        return QChar::toCaseFolded(c);
    }
}

// Character by character (one character never becomes two, as in MySQL: upper('ß') is 'ß').
std::string changeCase(std::string_view s, Case to) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
        appendUtf8(out, changeCase(readCodePoint(s, i), to));
    return out;
}

// One element stands for one character in valid UTF-8, so a position found in this string is a
// character position. locate depends on this, and compareValues uses the folding to ignore case.
std::u32string foldedCharacters(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
        out += changeCase(readCodePoint(s, i), Case::Folded);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Calendar (year 0 is no leap year, as in MySQL)

bool isLeapYear(int y) {
    // Without the first test year 0 would pass as a multiple of 400, and 0001-01-01 would no
    // longer be day 366.
    return y != 0 && y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// The month must be 1 to 12: month 0 would index before the table. Dates with a zero month or day
// have to be sorted out first.
int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

int dayOfYear(int y, int m, int d) {
    static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // The table holds the days before each month of a common year; the leap day counts only from
    // March on. March 1 of 2024 gives 59 + 1 + 1 = 61.
    return kBefore[m - 1] + d + (m > 2 && isLeapYear(y) ? 1 : 0);
}

// MySQL's day number (to_days): 0000-01-01 is day 1, 0001-01-01 day 366.
std::int64_t dayNumber(int y, int m, int d) {
    const std::int64_t before = y - 1;
    // Leap days are those of the years before y, so the one in y itself comes from dayOfYear. For
    // 2024-03-01 that is 2023/4 - 2023/100 + 2023/400 = 505 - 20 + 5 = 490, and 365 * 2024 + 490 +
    // 61 = 739311.
    const std::int64_t leapDays = y > 0 ? before / 4 - before / 100 + before / 400 : 0;
    return 365LL * y + leapDays + dayOfYear(y, m, d);
}

constexpr std::int64_t kFirstDayNumber = 366;    // 0001-01-01: MariaDB gives no dates before it
constexpr std::int64_t kLastDayNumber = 3652424; // 9999-12-31

struct Ymd {
    int year, month, day;
};

// The inverse of dayNumber, for n of at least 1. It estimates the year, corrects it, then takes
// off whole months. For 739311, January 1 of 2024 is 739251, which leaves 60; minus 31 and 29 that
// is 0 in month 3, so 2024-03-01.
Ymd dateOfDayNumber(std::int64_t n) {
    // 146097 is the number of days in 400 years. The quotient can miss by a little around the turn
    // of a year, which the two loops below put right.
    int y = static_cast<int>(n * 400 / 146097);
    while (y > 0 && dayNumber(y, 1, 1) > n)
        --y;
    while (dayNumber(y + 1, 1, 1) <= n)
        ++y;
    int rest = static_cast<int>(n - dayNumber(y, 1, 1));
    int m = 1;
    while (rest >= daysInMonth(y, m))
        rest -= daysInMonth(y, m++);
    return {y, m, rest + 1};
}

// 0 = Monday ... 6 = Sunday
int weekdayOfDayNumber(std::int64_t n) {
    // Day 366, 0001-01-01, is a Monday: (366 + 5) % 7 is 0.
    return static_cast<int>((n + 5) % 7);
}

// A date as read from text. Month and day may be 0, as in '2024-00-00', and hasTime decides
// whether formatDateTime prints the time, so a bare date stays a bare date.
struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int micro = 0;
    int fractionDigits = 0; // as many as the text gave, at most 6
    bool hasTime = false;

    bool complete() const { return month > 0 && day > 0; } // no zero month or day
    // Call it only when complete() holds, because the month indexes a table from 1.
    std::int64_t days() const { return dayNumber(year, month, day); }
};

// Checks upper limits only, as the parts come from digits and cannot be negative. A zero month or
// day is let through, and the length of the month is then not looked up, since month 0 has none.
bool validParts(const DateTime &t) {
    if (t.year > 9999 || t.month > 12 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59)
        return false;
    return !t.complete() || t.day <= daysInMonth(t.year, t.month);
}

// Reads at most maxDigits digits at s[i]; how many it read (0: none there).
int readDigits(std::string_view s, size_t &i, int maxDigits, int &value) {
    int n = 0;
    value = 0;
    for (; n < maxDigits && i < s.size() && isDigit(s[i]); ++i, ++n)
        value = value * 10 + (s[i] - '0');
    return n;
}

// Years of one or two digits fall into 1970 to 2069: 69 becomes 2069 and 70 becomes 1970. With
// three or more digits the year is taken as written.
int fullYear(int year, int digits) {
    return digits > 2 ? year : year < 70 ? 2000 + year : 1900 + year;
}

// The point is consumed only when a digit follows it. ".5" gives micro 500000 and one fraction
// digit, so it is printed as ".5" again.
void readFraction(std::string_view s, size_t &i, DateTime &t) {
    if (i + 1 >= s.size() || s[i] != '.' || !isDigit(s[i + 1]))
        return;
    ++i;
    t.fractionDigits = readDigits(s, i, 6, t.micro);
    for (int k = t.fractionDigits; k < 6; ++k)
        t.micro *= 10;
    // Digits after the sixth are dropped without rounding.
    while (i < s.size() && isDigit(s[i]))
        ++i;
}

// "yyyymmdd", "yymmdd", "yyyymmddhhmmss[.f]", "yymmddhhmmss[.f]".
std::optional<DateTime> parseCompact(std::string_view s, size_t i, size_t length) {
    DateTime t;
    // Lengths 8 and 14 begin with a four-digit year, lengths 6 and 12 with a two-digit one:
    // "240501" is 2024-05-01.
    const int yearDigits = length == 8 || length == 14 ? 4 : 2;
    readDigits(s, i, yearDigits, t.year);
    t.year = fullYear(t.year, yearDigits);
    readDigits(s, i, 2, t.month);
    readDigits(s, i, 2, t.day);
    if (length > 8) {
        t.hasTime = true;
        readDigits(s, i, 2, t.hour);
        readDigits(s, i, 2, t.minute);
        readDigits(s, i, 2, t.second);
        readFraction(s, i, t);
    }
    return validParts(t) ? std::optional(t) : std::nullopt;
}

// Each later part is optional. "10" gives 10:00:00 and "10:5" gives 10:05:00; a colon without a
// digit after it ends the time and is not an error.
void readTimeOfDay(std::string_view s, size_t &i, DateTime &t) {
    if (readDigits(s, i, 2, t.hour) == 0)
        return;
    t.hasTime = true;
    if (i + 1 < s.size() && s[i] == ':' && isDigit(s[i + 1])) {
        ++i;
        readDigits(s, i, 2, t.minute);
        if (i + 1 < s.size() && s[i] == ':' && isDigit(s[i + 1])) {
            ++i;
            readDigits(s, i, 2, t.second);
            readFraction(s, i, t);
        }
    }
}

bool isPunctuation(char c) {
    // Bytes of characters past ASCII fail one of the first two comparisons whether char is signed
    // or not, so they do not separate date parts.
    return c > ' ' && c < 0x7F && !isDigit(c) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z');
}

// A date or date-time text as MySQL reads one; what follows a complete value is ignored, as MySQL
// does (with a warning).
std::optional<DateTime> parseDateTime(std::string_view s) {
    size_t i = skipBlanks(s, 0);
    size_t end = i;
    while (end < s.size() && isDigit(s[end]))
        ++end;
    const size_t run = end - i;
    if (run == 0)
        return std::nullopt;
    // A point here introduces a fraction, not the next part of the date, so "2024.05.01" has a run
    // of 4, fits no compact form and is refused.
    if (end == s.size() || s[end] == '.' || isBlank(s[end])) {
        if (run == 6 || run == 8 || run == 12 || run == 14)
            return parseCompact(s, i, run);
        return std::nullopt;
    }
    DateTime t;
    if (run > 4)
        return std::nullopt;
    readDigits(s, i, 4, t.year);
    t.year = fullYear(t.year, static_cast<int>(run));
    // Reading s[i] without a bounds test is fine here: with at most four digits the year used up
    // the whole run, and a run reaching the end of the text has already returned above. The later
    // separator has no such guarantee and is tested.
    if (!isPunctuation(s[i++]) || readDigits(s, i, 2, t.month) == 0)
        return std::nullopt;
    if (i >= s.size() || !isPunctuation(s[i++]) || readDigits(s, i, 2, t.day) == 0)
        return std::nullopt;
    // A time is read only after a 'T' or blanks. Other text behind the day is left alone, so
    // "2024-05-01xyz" is the date.
    if (i < s.size() && (s[i] == 'T' || isBlank(s[i]))) {
        size_t j = s[i] == 'T' ? i + 1 : skipBlanks(s, i);
        readTimeOfDay(s, j, t);
    }
    return validParts(t) ? std::optional(t) : std::nullopt;
}

// Integers work too because they go through their text: 20240501 is read as "20240501". An empty
// result covers both NULL and an unreadable date, and the callers answer NULL to either.
std::optional<DateTime> dateArgument(sqlite3_value *v) {
    if (isNull(v))
        return std::nullopt;
    return parseDateTime(textOf(v));
}

struct TimeValue {
    std::int64_t hour = 0;
    int minute = 0, second = 0;
};

// The time of day hour(), minute() and second() read: a time "h:mm:ss" (hours may pass 23), a number
// hhmmss, or the time part of a date-time (a bare date is midnight).
std::optional<TimeValue> parseTimeValue(std::string_view s) {
    size_t i = skipBlanks(s, 0);
    // The sign is skipped and not kept, so the hour of '-10:20:30' is 10.
    if (i < s.size() && s[i] == '-')
        ++i;
    size_t end = i;
    while (end < s.size() && isDigit(s[end]))
        ++end;
    const size_t run = end - i;
    if (run == 0)
        return std::nullopt;
    const char next = end < s.size() ? s[end] : '\0';
    TimeValue t;
    if (next == ':') {
        // The limit on the digits of the hour keeps it small; minutes and seconds take at most two
        // digits and are checked at the end.
        if (run > 7)
            return std::nullopt;
        t.hour = integerPrefix(s.substr(i, run));
        size_t j = end + 1;
        if (readDigits(s, j, 2, t.minute) == 0)
            return std::nullopt;
        if (j + 1 < s.size() && s[j] == ':' && isDigit(s[j + 1]))
            readDigits(s, ++j, 2, t.second);
    } else if ((next == '\0' || next == '.' || isBlank(next)) && run < 8) {
        const std::int64_t n = integerPrefix(s.substr(i, run));
        t = {n / 10000, static_cast<int>(n / 100 % 100), static_cast<int>(n % 100)};
    } else {
        const auto d = parseDateTime(s);
        if (!d)
            return std::nullopt;
        t = {d->hour, d->minute, d->second};
    }
    if (t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

// Width is a minimum: 5 at width 2 gives "05", and a longer number is written in full. A sign
// comes before the zeros and does not count towards the width.
void appendNumber(std::string &out, std::int64_t value, int width) {
    std::array<char, 24> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value < 0 ? -value : value).ptr;
    if (value < 0)
        out += '-';
    for (auto digits = end - buf.data(); digits < width; ++digits)
        out += '0';
    out.append(buf.data(), end);
}

void appendDate(std::string &out, int y, int m, int d) {
    appendNumber(out, y, 4);
    out += '-';
    appendNumber(out, m, 2);
    out += '-';
    appendNumber(out, d, 2);
}

void appendTime(std::string &out, int h, int m, int s) {
    appendNumber(out, h, 2);
    out += ':';
    appendNumber(out, m, 2);
    out += ':';
    appendNumber(out, s, 2);
}

void appendFraction(std::string &out, int micro, int digits) {
    if (digits <= 0)
        return;
    // Cuts the microseconds to the wanted digits without rounding; the width keeps leading zeros.
    // 5000 microseconds at 3 digits become 5 and are written as ".005".
    int value = micro;
    for (int k = digits; k < 6; ++k)
        value /= 10;
    out += '.';
    appendNumber(out, value, digits);
}

// "yyyy-mm-dd", or with the time when the value has one.
std::string formatDateTime(const DateTime &t) {
    std::string out;
    appendDate(out, t.year, t.month, t.day);
    if (t.hasTime) {
        out += ' ';
        appendTime(out, t.hour, t.minute, t.second);
        appendFraction(out, t.micro, t.fractionDigits);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Clock

struct LocalClock {
    std::tm tm{};
    int micro = 0;
};

// Seconds and microseconds come from one reading of the clock, so the fraction belongs to the
// second it is printed with.
LocalClock localClock() {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch());
    const std::time_t seconds = static_cast<std::time_t>(sinceEpoch.count() / 1000000);
    LocalClock c;
    c.micro = static_cast<int>(sinceEpoch.count() % 1000000);
    // Fills the caller's own struct, where localtime would return a buffer shared by the whole
    // process.
    localtime_r(&seconds, &c.tm);
    return c;
}

// The fractional digits now(fsp) and curtime(fsp) show; -1 for an argument MySQL refuses.
int fractionArgument(int argc, Args argv) {
    if (argc == 0)
        return 0;
    if (isNull(argv[0]))
        return -1;
    const std::int64_t fsp = toInteger(argv[0]);
    return fsp >= 0 && fsp <= 6 ? static_cast<int>(fsp) : -1;
}

// Shared body of now, curdate and curtime; the two flags choose the parts and the blank goes in
// only between both. struct tm counts years from 1900 and months from 0, hence the additions.
void clockText(sqlite3_context *ctx, int argc, Args argv, bool date, bool time) {
    const int fsp = fractionArgument(argc, argv);
    if (fsp < 0) {
        sqlite3_result_error(ctx, "precision must be 0 to 6", -1);
        return;
    }
    const LocalClock c = localClock();
    std::string out;
    if (date)
        appendDate(out, c.tm.tm_year + 1900, c.tm.tm_mon + 1, c.tm.tm_mday);
    if (date && time)
        out += ' ';
    if (time) {
        appendTime(out, c.tm.tm_hour, c.tm.tm_min, c.tm.tm_sec);
        appendFraction(out, c.micro, fsp);
    }
    resultText(ctx, out);
}

void nowFunction(sqlite3_context *ctx, int argc, Args argv) {
    clockText(ctx, argc, argv, true, true);
}
void curdateFunction(sqlite3_context *ctx, int argc, Args argv) {
    clockText(ctx, argc, argv, true, false);
}
void curtimeFunction(sqlite3_context *ctx, int argc, Args argv) {
    clockText(ctx, argc, argv, false, true);
}

void unixTimestampFunction(sqlite3_context *ctx, int argc, Args argv) {
    if (argc == 0) {
        sqlite3_result_int64(ctx, static_cast<std::int64_t>(std::time(nullptr)));
        return;
    }
    const auto t = dateArgument(argv[0]);
    // A date with a zero month or day names no instant, and mktime would silently shift it to an
    // earlier one.
    if (!t || !t->complete()) {
        sqlite3_result_null(ctx);
        return;
    }
    std::tm tm{};
    tm.tm_year = t->year - 1900;
    tm.tm_mon = t->month - 1;
    tm.tm_mday = t->day;
    tm.tm_hour = t->hour;
    tm.tm_min = t->minute;
    tm.tm_sec = t->second;
    // -1 leaves it to mktime to find out whether daylight saving time applies at that local time.
    tm.tm_isdst = -1;
    // mktime returns -1 when it cannot represent the time, which the test for negative seconds
    // below turns into NULL.
    const std::time_t seconds = std::mktime(&tm);
    // MariaDB's TIMESTAMP range: 1970-01-01 00:00:00 to 2038-01-19 03:14:07 UTC.
    if (seconds < 0 || seconds > std::numeric_limits<std::int32_t>::max())
        sqlite3_result_null(ctx);
    else if (t->micro != 0)
        sqlite3_result_double(ctx, static_cast<double>(seconds) + t->micro / 1e6);
    else
        sqlite3_result_int64(ctx, seconds);
}

// ---------------------------------------------------------------------------------------------
// date_format

constexpr const char *kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char *kDayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};

struct Week {
    int year;
    int number;
};

// The day week 1 of a year starts on, weeks starting on Sunday or Monday. With fourDays, week 1 is the
// first week with at least four days in the year; without, the week of the year's first Sunday (Monday).
std::int64_t firstWeekStart(int year, bool sundayFirst, bool fourDays) {
    const std::int64_t jan1 = dayNumber(year, 1, 1);
    const int intoWeek = (weekdayOfDayNumber(jan1) + (sundayFirst ? 1 : 0)) % 7;
    if (fourDays)
        return intoWeek <= 3 ? jan1 - intoWeek : jan1 + 7 - intoWeek;
    return intoWeek == 0 ? jan1 : jan1 + 7 - intoWeek;
}

// The week containing a date, as MySQL's week modes count them. Days before week 1 are week 0, or with
// fromOne the last week of the year before; with fromOne the last days of December may be week 1 of the
// next year.
Week weekOf(const DateTime &t, bool sundayFirst, bool fourDays, bool fromOne) {
    // The date must be complete. Example with Monday, fourDays and fromOne: 2023-01-01 lies before
    // week 1, which starts on January 2. The year before starts its week 1 on 2022-01-03, 363 days
    // earlier, so the result is week 363 / 7 + 1 = 52 of 2022.
    const std::int64_t day = t.days();
    const std::int64_t start = firstWeekStart(t.year, sundayFirst, fourDays);
    if (day < start) {
        // Year 1 and below have no earlier year to borrow a week from, so they stay at week 0 even
        // with fromOne.
        if (!fromOne || t.year <= 1)
            return {t.year, 0};
        const std::int64_t previous = firstWeekStart(t.year - 1, sundayFirst, fourDays);
        return {t.year - 1, static_cast<int>((day - previous) / 7 + 1)};
    }
    // 2024-12-30 is an example: with Monday and fourDays, week 1 of 2025 starts on that very day.
    // The limit on the year keeps the calculation out of year 10000.
    if (fromOne && t.year < 9999 && day >= firstWeekStart(t.year + 1, sundayFirst, fourDays))
        return {t.year + 1, 1};
    return {t.year, static_cast<int>((day - start) / 7 + 1)};
}

const char *ordinalSuffix(int day) {
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3; 21 and 22 go on to the switch and
    // get "st" and "nd".
    if (day % 100 >= 11 && day % 100 <= 13)
        return "th";
    switch (day % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

// Hours 0 and 12 both show as 12, and 13 shows as 1.
int twelveHour(int hour) {
    return hour % 12 == 0 ? 12 : hour % 12;
}

struct Field {
    std::int64_t value;
    int width; // digits with leading zeros, 1: none; 0 for a specifier that is no number
};

// Returns the number and how wide to print it. The weekday, week and day-of-year letters need a
// complete date, which appendSpecifier checks before calling.
Field numericField(char letter, const DateTime &t) {
    switch (letter) {
    case 'Y':
        return {t.year, 4};
    case 'y':
        return {t.year % 100, 2};
    case 'm':
        return {t.month, 2};
    case 'c':
        return {t.month, 1};
    case 'd':
        return {t.day, 2};
    case 'e':
        return {t.day, 1};
    case 'H':
        return {t.hour, 2};
    case 'k':
        return {t.hour, 1};
    case 'h':
    case 'I':
        return {twelveHour(t.hour), 2};
    case 'l':
        return {twelveHour(t.hour), 1};
    case 'i':
        return {t.minute, 2};
    case 's':
    case 'S':
        return {t.second, 2};
    case 'f':
        return {t.micro, 6};
    case 'j':
        return {dayOfYear(t.year, t.month, t.day), 3};
    case 'w':
        // Shifts the count from Monday = 0 to Sunday = 0: Sunday is 6, and (6 + 1) % 7 is 0.
        return {(weekdayOfDayNumber(t.days()) + 1) % 7, 1};
    case 'U':
        return {weekOf(t, true, false, false).number, 2};
    case 'u':
        return {weekOf(t, false, true, false).number, 2};
    case 'V':
        return {weekOf(t, true, false, true).number, 2};
    case 'v':
        return {weekOf(t, false, true, true).number, 2};
    case 'X':
        return {weekOf(t, true, false, true).year, 4};
    case 'x':
        return {weekOf(t, false, true, true).year, 4};
    default:
        return {0, 0};
    }
}

// Appends what one specifier stands for; false when the date cannot give it (a weekday, week or day
// of the year of a date with a zero month or day, the name of month 0).
bool appendSpecifier(std::string &out, char letter, const DateTime &t) {
    // These letters lead to calendar tables that have no entry for month 0. Month names need only
    // the month, so '2024-05-00' still gives "May" for %M.
    const bool needsFullDate = std::string_view("WawjUuVvXx").find(letter) != std::string_view::npos;
    if ((needsFullDate && !t.complete()) || ((letter == 'M' || letter == 'b') && t.month == 0))
        return false;
    // Width 0 means that the letter is no number, and it falls through to the text forms below.
    if (const Field f = numericField(letter, t); f.width > 0) {
        appendNumber(out, f.value, f.width);
        return true;
    }
    switch (letter) {
    case 'D':
        appendNumber(out, t.day, 1);
        out += ordinalSuffix(t.day);
        break;
    case 'p':
        out += t.hour < 12 ? "AM" : "PM";
        break;
    case 'T':
        appendTime(out, t.hour, t.minute, t.second);
        break;
    case 'r':
        appendTime(out, twelveHour(t.hour), t.minute, t.second);
        out += t.hour < 12 ? " AM" : " PM";
        break;
    case 'W':
        out += kDayNames[weekdayOfDayNumber(t.days())];
        break;
    case 'a':
        out.append(kDayNames[weekdayOfDayNumber(t.days())], 3);
        break;
    case 'M':
        out += kMonthNames[t.month - 1];
        break;
    case 'b':
        out.append(kMonthNames[t.month - 1], 3);
        break;
    default: // "%%" gives "%", an unknown "%q" gives "q"
        out += letter;
        break;
    }
    return true;
}

void dateFormatFunction(sqlite3_context *ctx, int, Args argv) {
    const auto t = dateArgument(argv[0]);
    // A NULL format is treated like an empty one, and both give NULL.
    const std::string format = isNull(argv[1]) ? std::string() : textOf(argv[1]);
    if (!t || format.empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // A '%' at the very end has no letter after it and is copied as it is.
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
        } else if (!appendSpecifier(out, format[++i], *t)) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    resultText(ctx, out);
}

// ---------------------------------------------------------------------------------------------
// str_to_date

struct Parsed {
    DateTime value;
    bool hasDate = false;
    bool hasTime = false;
};

// Reads one specifier's field at v[i]; false when the text does not match.
bool readField(char letter, std::string_view v, size_t &i, Parsed &p) {
    DateTime &t = p.value;
    int digits = 0;
    switch (letter) {
    case 'Y':
    case 'y':
        digits = readDigits(v, i, letter == 'Y' ? 4 : 2, t.year);
        // The digits actually read decide about the century, so "24" gives 2024 even under %Y.
        t.year = fullYear(t.year, digits);
        p.hasDate = true;
        return digits > 0;
    case 'm':
    case 'c':
        p.hasDate = true;
        return readDigits(v, i, 2, t.month) > 0;
    case 'd':
    case 'e':
        p.hasDate = true;
        return readDigits(v, i, 2, t.day) > 0;
    case 'H':
    case 'k':
        p.hasTime = true;
        return readDigits(v, i, 2, t.hour) > 0;
    case 'i':
        p.hasTime = true;
        return readDigits(v, i, 2, t.minute) > 0;
    case 's':
    case 'S':
        p.hasTime = true;
        return readDigits(v, i, 2, t.second) > 0;
    case 'f':
        p.hasTime = true;
        digits = readDigits(v, i, 6, t.micro);
        // Scales to microseconds: "5" becomes 500000. The result is then printed with all six
        // digits.
        for (int k = digits; k < 6; ++k)
            t.micro *= 10;
        t.fractionDigits = 6;
        return digits > 0;
    case 'T':
        p.hasTime = true;
        if (readDigits(v, i, 2, t.hour) == 0 || i >= v.size() || v[i++] != ':')
            return false;
        if (readDigits(v, i, 2, t.minute) == 0 || i >= v.size() || v[i++] != ':')
            return false;
        return readDigits(v, i, 2, t.second) > 0;
    case '%':
        // The text must have a '%' of its own where the format says "%%".
        return i < v.size() && v[i++] == '%';
    default:
        return false; // a specifier not read here
    }
}

// Which kinds of field a format names, whether or not the text reaches them.
void noteFields(std::string_view format, Parsed &p) {
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        // Stepping past the letter keeps the second '%' of "%%" from starting a new specifier.
        const char letter = format[++i];
        p.hasDate = p.hasDate || std::string_view("Yymcde").find(letter) != std::string_view::npos;
        p.hasTime = p.hasTime || std::string_view("HkisSfT").find(letter) != std::string_view::npos;
    }
}

std::optional<Parsed> strToDate(std::string_view v, std::string_view format) {
    Parsed p;
    size_t i = 0;
    for (size_t f = 0; f < format.size(); ++f) {
        i = skipBlanks(v, i); // MySQL skips blanks before every part of the format
        // A text that ends before the format is no error. '2024-05' with '%Y-%m-%d' stops here
        // with day 0 and gives "2024-05-00".
        if (i >= v.size())
            break;
        if (format[f] == '%' && f + 1 < format.size()) {
            if (!readField(format[++f], v, i, p))
                return std::nullopt;
        } else if (!isBlank(format[f]) && v[i++] != format[f]) {
            return std::nullopt;
        }
    }
    noteFields(format, p);
    const DateTime &t = p.value;
    if (t.year > 9999 || t.month > 12 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return p;
}

void strToDateFunction(sqlite3_context *ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto p = strToDate(textOf(argv[0]), textOf(argv[1]));
    if (!p) {
        sqlite3_result_null(ctx);
        return;
    }
    const DateTime &t = p->value;
    std::string out;
    // A format with only time fields gives only a time: '10:20' with '%H:%i' is "10:20:00". A
    // format with neither kind still gives a date, made of zeros.
    if (p->hasDate || !p->hasTime)
        appendDate(out, t.year, t.month, t.day);
    if (p->hasTime) {
        if (!out.empty())
            out += ' ';
        appendTime(out, t.hour, t.minute, t.second);
        appendFraction(out, t.micro, t.fractionDigits);
    }
    resultText(ctx, out);
}

// ---------------------------------------------------------------------------------------------
// Date parts and day arithmetic

void dateFunction(sqlite3_context *ctx, int, Args argv) {
    const auto t = dateArgument(argv[0]);
    if (!t) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string out;
    appendDate(out, t->year, t->month, t->day);
    resultText(ctx, out);
}

enum class Part { Year, Month, Day, DayOfWeek, Weekday, DayOfYear, ToDays };

// P is fixed at compile time, so each part has its own callback for the table. Year, month and day
// work on dates with zero parts; the parts that need the calendar give NULL for them.
template <Part P> void datePartFunction(sqlite3_context *ctx, int, Args argv) {
    const auto t = dateArgument(argv[0]);
    const bool needsFullDate =
        P == Part::DayOfWeek || P == Part::Weekday || P == Part::DayOfYear || P == Part::ToDays;
    if (!t || (needsFullDate && !t->complete())) {
        sqlite3_result_null(ctx);
        return;
    }
    std::int64_t value = 0;
    switch (P) {
    case Part::Year:
        value = t->year;
        break;
    case Part::Month:
        value = t->month;
        break;
    case Part::Day:
        value = t->day;
        break;
    case Part::DayOfWeek:
        // Counts Sunday as 1 to Saturday as 7. Sunday is weekday 6, so (6 + 1) % 7 + 1 gives 1.
        value = (weekdayOfDayNumber(t->days()) + 1) % 7 + 1;
        break;
    case Part::Weekday:
        value = weekdayOfDayNumber(t->days());
        break;
    case Part::DayOfYear:
        value = dayOfYear(t->year, t->month, t->day);
        break;
    case Part::ToDays:
        value = t->days();
        break;
    }
    sqlite3_result_int64(ctx, value);
}

enum class TimePart { Hour, Minute, Second };

template <TimePart P> void timePartFunction(sqlite3_context *ctx, int, Args argv) {
    const auto t = isNull(argv[0]) ? std::nullopt : parseTimeValue(textOf(argv[0]));
    if (!t)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, P == TimePart::Hour     ? t->hour
                                  : P == TimePart::Minute ? t->minute
                                                          : t->second);
}

void datediffFunction(sqlite3_context *ctx, int, Args argv) {
    const auto a = dateArgument(argv[0]);
    const auto b = dateArgument(argv[1]);
    // Times of day do not count: only the two day numbers are subtracted, and the result is
    // negative when the first date is the earlier one.
    if (!a || !b || !a->complete() || !b->complete())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, a->days() - b->days());
}

template <int Sign> void addDaysFunction(sqlite3_context *ctx, int, Args argv) {
    auto t = dateArgument(argv[0]);
    if (!t || !t->complete() || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::int64_t days = toInteger(argv[1]);
    // A count larger than the whole calendar is replaced by day -1, which the range test below
    // turns into NULL. This keeps the multiplication and the addition from overflowing for huge
    // arguments.
    const std::int64_t day = days > kLastDayNumber || days < -kLastDayNumber ? -1 : t->days() + Sign * days;
    if (day < kFirstDayNumber || day > kLastDayNumber) {
        sqlite3_result_null(ctx);
        return;
    }
    // Only the date is replaced, so a time of day survives: '2024-02-28 10:00:00' plus 2 days is
    // "2024-03-01 10:00:00".
    const Ymd date = dateOfDayNumber(day);
    t->year = date.year;
    t->month = date.month;
    t->day = date.day;
    resultText(ctx, formatDateTime(*t));
}

// ---------------------------------------------------------------------------------------------
// Texts

void concatFunction(sqlite3_context *ctx, int argc, Args argv) {
    // Registered for any number of arguments, so SQLite does not check the count and the function
    // has to.
    if (argc == 0) {
        sqlite3_result_error(ctx, "wrong number of arguments to function concat()", -1);
        return;
    }
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string out;
    for (int i = 0; i < argc; ++i)
        out += textOf(argv[i]);
    resultText(ctx, out);
}

void concatWsFunction(sqlite3_context *ctx, int argc, Args argv) {
    if (argc < 2) {
        sqlite3_result_error(ctx, "wrong number of arguments to function concat_ws()", -1);
        return;
    }
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string separator = textOf(argv[0]);
    std::string out;
    // A flag is used and not a test for an empty result, because an empty first text still needs
    // its separator: concat_ws(',', '', 'a') is ",a". NULL arguments are left out together with
    // their separator.
    bool first = true;
    for (int i = 1; i < argc; ++i) {
        if (isNull(argv[i]))
            continue;
        if (!first)
            out += separator;
        out += textOf(argv[i]);
        first = false;
    }
    resultText(ctx, out);
}

void ifFunction(sqlite3_context *ctx, int, Args argv) {
    // Passes the chosen argument on as it is, so it keeps its type. A NULL condition counts as
    // false and picks the third argument.
    sqlite3_result_value(ctx, argv[isTrue(argv[0]) ? 1 : 2]);
}

template <bool FromLeft> void leftRightFunction(sqlite3_context *ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string s = textOf(argv[0]);
    // A negative count is raised to 0 and gives an empty text on either side.
    const std::int64_t n = std::max<std::int64_t>(0, toInteger(argv[1]));
    if (FromLeft)
        resultText(ctx, std::string_view(s).substr(0, charOffset(s, n)));
    else
        resultText(ctx, std::string_view(s).substr(charOffset(s, charCount(s) - n)));
}

void charLengthFunction(sqlite3_context *ctx, int, Args argv) {
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, charCount(textOf(argv[0])));
}

template <bool Left> void padFunction(sqlite3_context *ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string s = textOf(argv[0]);
    const std::int64_t length = toInteger(argv[1]);
    const std::string pad = argc > 2 ? textOf(argv[2]) : std::string(" ");
    const std::int64_t have = charCount(s);
    if (length < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    // A target no longer than the text cuts it, for lpad as well from the right end, and the
    // padding text plays no part.
    if (length <= have) {
        resultText(ctx, std::string_view(s).substr(0, charOffset(s, length)));
        return;
    }
    const std::int64_t padChars = charCount(pad);
    const std::int64_t missing = length - have;
    // The argument -1 only reads the connection's limit and does not change it.
    const std::int64_t limit = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
    // No padding text, or a result past the longest text SQLite takes (MySQL: past its packet size).
    if (padChars == 0 || missing > limit ||
        missing / padChars * static_cast<std::int64_t>(pad.size()) >
            limit - static_cast<std::int64_t>(s.size())) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string padding;
    // Whole copies come first, then the leading characters of one more. lpad('5', 4, 'ab') misses
    // 3 characters: one "ab" plus "a" gives "aba5".
    for (std::int64_t k = 0; k < missing / padChars; ++k)
        padding += pad;
    padding.append(pad, 0, charOffset(pad, missing % padChars));
    resultText(ctx, Left ? padding + s : s + padding);
}

// MySQL's locate: 1-based character position of needle in text from character start, 0 when absent;
// case does not count.
std::int64_t locate(std::string_view needle, std::string_view text, std::int64_t start) {
    if (start < 1)
        return 0;
    // An empty needle is found at once at the starting position; locateFunction has already
    // checked an explicit position against the text.
    if (needle.empty())
        return start;
    // Both sides are folded to one element per character, so the index found is a character
    // position and needs only the step from 0-based to 1-based.
    const size_t at = foldedCharacters(text).find(foldedCharacters(needle), static_cast<size_t>(start - 1));
    return at == std::u32string::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

void locateFunction(sqlite3_context *ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool fromPosition = argc == 3;
    const std::int64_t start = fromPosition ? toInteger(argv[2]) : 1;
    const std::string needle = textOf(argv[0]);
    const std::string text = textOf(argv[1]);
    // locate('', '') is 1, locate('', '', 1) is 0: with a position, it must lie inside the text.
    if (fromPosition && start > charCount(text)) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    sqlite3_result_int64(ctx, locate(needle, text, start));
}

void instrFunction(sqlite3_context *ctx, int argc, Args argv) {
    if (anyNull(argc, argv))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, locate(textOf(argv[1]), textOf(argv[0]), 1));
}

void substringIndexFunction(sqlite3_context *ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string s = textOf(argv[0]);
    const std::string delimiter = textOf(argv[1]);
    const std::int64_t count = toInteger(argv[2]);
    // An empty delimiter must not reach the search below, which would find it at every step
    // without moving on.
    if (count == 0 || delimiter.empty()) {
        resultText(ctx, "");
        return;
    }
    // Occurrences are counted from the left without overlapping, for either sign of count (MariaDB).
    std::vector<size_t> found;
    for (size_t at = s.find(delimiter); at != std::string::npos;
         at = s.find(delimiter, at + delimiter.size())) {
        // Stops as soon as enough are found for a positive count. A negative count needs them all,
        // since it is measured from the end.
        found.push_back(at);
        if (count > 0 && static_cast<std::int64_t>(found.size()) == count)
            break;
    }
    const auto have = static_cast<std::int64_t>(found.size());
    if (count > 0)
        resultText(ctx, have < count ? s : s.substr(0, found.back()));
    else
        resultText(ctx, have + count < 0 ? s : s.substr(found[have + count] + delimiter.size()));
}

template <Case C> void caseFunction(sqlite3_context *ctx, int, Args argv) {
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, changeCase(textOf(argv[0]), C));
}

// MySQL's substring: position 0 gives '', a negative one counts from the end, a length below 1
// gives ''.
void substringFunction(sqlite3_context *ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string s = textOf(argv[0]);
    const std::int64_t position = toInteger(argv[1]);
    const std::int64_t length = argc > 2 ? toInteger(argv[2]) : std::numeric_limits<std::int64_t>::max();
    const std::int64_t have = charCount(s);
    // Turns the position into a 0-based start. For 'abcde', position -3 gives 5 - 3 = 2, so with
    // length 2 the result is "cd". Position 0 gives 5, which the next test treats as past the end.
    const std::int64_t start = position > 0 ? position - 1 : have + position;
    if (start < 0 || start >= have || length < 1) { // position 0 starts past the end
        resultText(ctx, "");
        return;
    }
    const size_t from = charOffset(s, start);
    // Comparing with what is left, and not adding start and length first, avoids an overflow when
    // no length was given and it stands at the 64-bit maximum.
    const size_t to = length >= have - start ? s.size() : charOffset(s, start + length);
    resultText(ctx, std::string_view(s).substr(from, to - from));
}

// ---------------------------------------------------------------------------------------------
// Comparisons as MySQL makes them: all values as numbers once one of them is a number, texts without
// regard to case.

int compareValues(sqlite3_value *a, sqlite3_value *b, bool asNumbers) {
    // Two integers are compared as integers even when asNumbers is set, because doubles cannot
    // tell neighbours apart beyond 2^53.
    if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
        const std::int64_t x = sqlite3_value_int64(a), y = sqlite3_value_int64(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (asNumbers) {
        const double x = toDouble(a), y = toDouble(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return foldedCharacters(textOf(a)).compare(foldedCharacters(textOf(b)));
}

// Wanted is 1 for greatest and -1 for least: multiplying by it turns the comparison around. The
// strict test keeps the earliest of equal arguments, and that argument is returned in its own
// spelling.
template <int Wanted> void extremeFunction(sqlite3_context *ctx, int argc, Args argv) {
    if (argc < 2) {
        sqlite3_result_error(ctx, "wrong number of arguments to function greatest() or least()", -1);
        return;
    }
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Decided once over all arguments, so every pair is compared in the same way and the result
    // does not depend on their order.
    const bool asNumbers = std::any_of(argv, argv + argc, isNumeric);
    int best = 0;
    for (int i = 1; i < argc; ++i)
        if (compareValues(argv[i], argv[best], asNumbers) * Wanted > 0)
            best = i;
    // Texts were compared as numbers: the answer is the number, as in MySQL (least('x', 5) is 0).
    if (asNumbers && !isNumeric(argv[best]))
        resultReal(ctx, toDouble(argv[best]));
    else
        sqlite3_result_value(ctx, argv[best]);
}

void nullifFunction(sqlite3_context *ctx, int, Args argv) {
    const bool asNumbers = isNumeric(argv[0]) || isNumeric(argv[1]);
    // A NULL on either side is equal to nothing, so nullif(1, NULL) gives 1. The first argument is
    // returned in its own type, not as the number it was compared as.
    if (!isNull(argv[0]) && !isNull(argv[1]) && compareValues(argv[0], argv[1], asNumbers) == 0)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_value(ctx, argv[0]);
}

// Serves coalesce with a single argument, which SQLite's built-in version does not accept.
void firstValueFunction(sqlite3_context *ctx, int, Args argv) {
    sqlite3_result_value(ctx, argv[0]);
}

// ---------------------------------------------------------------------------------------------
// round and truncate

// A REAL as the decimal it stands for: at most 15 significant digits, value 0.d1d2... * 10^point.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

Decimal toDecimal(double x) {
    std::array<char, 40> buf{};
    const auto end =
        std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x), std::chars_format::scientific, 14)
            .ptr;
    const std::string_view s(buf.data(), static_cast<size_t>(end - buf.data()));
    const size_t e = s.find('e');
    Decimal d;
    d.negative = x < 0;
    for (char c : s.substr(0, e))
        if (isDigit(c))
            d.digits += c;
    int exponent = 0;
    // from_chars takes a minus sign but no plus, so a plus is stepped over. The exponent refers to
    // a point after the first digit, hence the + 1 below.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    d.point = exponent + 1;
    return d;
}

// x cut to places digits after the decimal point (before it when places < 0), rounded half away
// from zero or truncated.
double decimalRound(double x, std::int64_t places, bool truncate) {
    if (!std::isfinite(x) || x == 0)
        return x;
    Decimal d = toDecimal(x);
    // keep is the number of leading digits that survive. For 2.675 to 2 places it is 1 + 2 = 3:
    // the next digit is 5, "267" becomes "268", and "268e-2" reads back as 2.68, although the
    // double itself lies slightly below 2.675.
    const std::int64_t keep = d.point + places;
    // Returns x itself and not the 15-digit form, so a value that needs no rounding keeps its full
    // precision.
    if (keep >= static_cast<std::int64_t>(d.digits.size()))
        return x;
    // Zero digits kept must go on: 0.5 to 0 places has keep 0, and rounding up turns the empty
    // text into "1". Below that, the first dropped digit is an implied 0 and the result is 0.
    if (keep < 0)
        return 0;
    std::string kept = d.digits.substr(0, static_cast<size_t>(keep));
    int point = d.point;
    if (!truncate && d.digits[static_cast<size_t>(keep)] >= '5') {
        // Carries through trailing nines. 9.99 to 1 place keeps "99", which becomes "00"; the
        // carry runs off the front, giving "100" with point 2, and "100e-1" is 10.
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            ++point;
        } else {
            ++kept[i - 1];
        }
    }
    if (kept.empty())
        return 0;
    const std::string text = kept + 'e' + std::to_string(point - static_cast<std::int64_t>(kept.size()));
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return d.negative ? -value : value;
}

// An integer cut to 10^-places (places < 0), rounded half away from zero or truncated.
std::int64_t integerRound(std::int64_t x, std::int64_t places, bool truncate) {
    if (places >= 0)
        return x;
    // 10^18 is the largest power of ten that fits the 64-bit unit built below.
    if (places < -18)
        return 0;
    std::int64_t unit = 1;
    for (std::int64_t k = 0; k < -places; ++k)
        unit *= 10;
    // The remainder has the sign of x, so halves move away from zero on both sides: 1250 at -2 has
    // rest 50 and becomes 1300, and -1250 becomes -1300.
    const std::int64_t rest = x % unit;
    std::int64_t value = x - rest;
    // Rounding up near the ends of the range can pass them; the result is then held at the limit.
    // Truncation moves towards zero and cannot overflow.
    if (!truncate && (rest >= 0 ? rest : -rest) * 2 >= unit &&
        __builtin_add_overflow(value, x < 0 ? -unit : unit, &value))
        return x < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return value;
}

// A double as MySQL rounds one: on the binary value, halves to even.
double binaryRound(double x, std::int64_t places, bool truncate) {
    const double unit = std::pow(10.0, static_cast<double>(places < 0 ? -places : places));
    // 10^309 and above is infinite as a double: so many places before the point leave 0, and so
    // many after it change nothing.
    if (!std::isfinite(unit))
        return places < 0 ? 0 : x;
    const double scaled = places < 0 ? x / unit : x * unit;
    if (!std::isfinite(scaled))
        return x;
    const double cut = truncate ? std::trunc(scaled) : std::nearbyint(scaled);
    return places < 0 ? cut * unit : cut / unit;
}

template <bool Truncate> void roundFunction(sqlite3_context *ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Past 400 places either way every double is kept whole or becomes 0.
    const std::int64_t places = argc > 1 ? std::clamp<std::int64_t>(toInteger(argv[1]), -400, 400) : 0;
    // The storage type of the argument chooses the method, and an integer stays an integer in the
    // result.
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, integerRound(sqlite3_value_int64(argv[0]), places, Truncate));
        break;
    case SQLITE_FLOAT:
        resultReal(ctx, decimalRound(sqlite3_value_double(argv[0]), places, Truncate));
        break;
    default:
        resultReal(ctx, binaryRound(toDouble(argv[0]), places, Truncate));
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Registration

using Function = void (*)(sqlite3_context *, int, sqlite3_value **);

// No exception may unwind through SQLite's C frames.
template <Function F> void guarded(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    try {
        F(ctx, argc, argv);
    } catch (...) {
        sqlite3_result_error_nomem(ctx);
    }
}

// One overload of an SQL function. SQLite tells functions apart by name and argument count, so a
// name with an optional argument needs one entry for each count.
struct Registration {
    const char *name;
    int argCount; // -1: any
    bool deterministic;
    Function function;
};

// Marking a clock function as deterministic would let SQLite evaluate it once and reuse the
// result, and accept it in places such as index expressions.
constexpr bool kClock = false;
constexpr bool kPure = true;

// unix_timestamp(d) depends on the machine's time zone, so it is not marked deterministic either.
constexpr Registration kFunctions[] = {
    {"now", 0, kClock, guarded<nowFunction>},
    {"now", 1, kClock, guarded<nowFunction>},
    {"sysdate", 0, kClock, guarded<nowFunction>},
    {"sysdate", 1, kClock, guarded<nowFunction>},
    {"curdate", 0, kClock, guarded<curdateFunction>},
    {"curtime", 0, kClock, guarded<curtimeFunction>},
    {"curtime", 1, kClock, guarded<curtimeFunction>},
    {"unix_timestamp", 0, kClock, guarded<unixTimestampFunction>},
    {"unix_timestamp", 1, kClock, guarded<unixTimestampFunction>},
    {"date_format", 2, kPure, guarded<dateFormatFunction>},
    {"str_to_date", 2, kPure, guarded<strToDateFunction>},
    {"date", 1, kPure, guarded<dateFunction>},
    {"year", 1, kPure, guarded<datePartFunction<Part::Year>>},
    {"month", 1, kPure, guarded<datePartFunction<Part::Month>>},
    {"day", 1, kPure, guarded<datePartFunction<Part::Day>>},
    {"dayofmonth", 1, kPure, guarded<datePartFunction<Part::Day>>},
    {"dayofweek", 1, kPure, guarded<datePartFunction<Part::DayOfWeek>>},
    {"weekday", 1, kPure, guarded<datePartFunction<Part::Weekday>>},
    {"dayofyear", 1, kPure, guarded<datePartFunction<Part::DayOfYear>>},
    {"to_days", 1, kPure, guarded<datePartFunction<Part::ToDays>>},
    {"hour", 1, kPure, guarded<timePartFunction<TimePart::Hour>>},
    {"minute", 1, kPure, guarded<timePartFunction<TimePart::Minute>>},
    {"second", 1, kPure, guarded<timePartFunction<TimePart::Second>>},
    {"datediff", 2, kPure, guarded<datediffFunction>},
    {"adddate", 2, kPure, guarded<addDaysFunction<1>>},
    {"subdate", 2, kPure, guarded<addDaysFunction<-1>>},
    {"concat", -1, kPure, guarded<concatFunction>},
    {"concat_ws", -1, kPure, guarded<concatWsFunction>},
    {"if", 3, kPure, guarded<ifFunction>},
    {"mysql_left", 2, kPure, guarded<leftRightFunction<true>>},
    {"mysql_right", 2, kPure, guarded<leftRightFunction<false>>},
    {"char_length", 1, kPure, guarded<charLengthFunction>},
    {"lpad", 2, kPure, guarded<padFunction<true>>},
    {"lpad", 3, kPure, guarded<padFunction<true>>},
    {"rpad", 2, kPure, guarded<padFunction<false>>},
    {"rpad", 3, kPure, guarded<padFunction<false>>},
    {"locate", 2, kPure, guarded<locateFunction>},
    {"locate", 3, kPure, guarded<locateFunction>},
    {"instr", 2, kPure, guarded<instrFunction>},
    {"substring_index", 3, kPure, guarded<substringIndexFunction>},
    {"lcase", 1, kPure, guarded<caseFunction<Case::Lower>>},
    {"ucase", 1, kPure, guarded<caseFunction<Case::Upper>>},
    {"lower", 1, kPure, guarded<caseFunction<Case::Lower>>},
    {"upper", 1, kPure, guarded<caseFunction<Case::Upper>>},
    {"substr", 2, kPure, guarded<substringFunction>},
    {"substr", 3, kPure, guarded<substringFunction>},
    {"substring", 2, kPure, guarded<substringFunction>},
    {"substring", 3, kPure, guarded<substringFunction>},
    {"greatest", -1, kPure, guarded<extremeFunction<1>>},
    {"least", -1, kPure, guarded<extremeFunction<-1>>},
    {"nullif", 2, kPure, guarded<nullifFunction>},
    {"coalesce", 1, kPure, guarded<firstValueFunction>},
    {"truncate", 2, kPure, guarded<roundFunction<true>>},
    {"round", 1, kPure, guarded<roundFunction<false>>},
    {"round", 2, kPure, guarded<roundFunction<false>>},
};

// ---------------------------------------------------------------------------------------------
// Statement rewriting

struct Rewrite {
    QLatin1String word;
    QLatin1String replacement;
};

constexpr Rewrite kRewrites[] = {
    {QLatin1String("left"), QLatin1String("mysql_left")},
    {QLatin1String("right"), QLatin1String("mysql_right")},
    {QLatin1String("current_timestamp"), QLatin1String("now")},
    {QLatin1String("current_date"), QLatin1String("curdate")},
    {QLatin1String("current_time"), QLatin1String("curtime")},
};

// Characters SQLite takes as part of a name: letters, digits, "_", "$" and everything past ASCII.
bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
           u == '_' || u == '$';
}

bool isSqlBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f' || u == '\v';
}

// Index just past the quoted text or comment starting at i; i itself when none starts there.
qsizetype skipQuotedOrComment(const QString &s, qsizetype i) {
    const QChar c = s[i];
    const qsizetype n = s.size();
    if (c == '\'' || c == '"' || c == '`') {
        for (qsizetype j = i + 1; j < n; ++j) {
            if (s[j] != c)
                continue;
            if (j + 1 < n && s[j + 1] == c)
                ++j; // doubled quote inside
            else
                return j + 1;
        }
        return n;
    }
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
        const qsizetype end = s.indexOf('\n', i);
        return end < 0 ? n : end + 1;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
        const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

const Rewrite *rewriteFor(QStringView word) {
    // A quick test of the first letter that spares most words the comparison with the table. The
    // word must not be empty.
    const char16_t first = word.front().unicode() | 0x20; // ASCII lower case
    if (first != 'l' && first != 'r' && first != 'c')
        return nullptr;
    for (const Rewrite &r : kRewrites)
        if (word.size() == r.word.size() && word.compare(r.word, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

} // namespace

// Stops at the first function SQLite refuses and returns false; those registered before it stay on
// the connection. A built-in function with the same name and argument count, such as lower or
// round, is replaced on this connection only.
bool RegisterMysqlFunctions(sqlite3 *db) {
    if (!db)
        return false;
    for (const Registration &f : kFunctions) {
        // SQLITE_INNOCUOUS lets views and triggers of the schema call these functions even when
        // the connection restricts what a schema may use.
        const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(db, f.name, f.argCount, flags, nullptr, f.function, nullptr, nullptr,
                                       nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

// Copies the statement piece by piece, replacing a word only where it is a function call. "SELECT
// LEFT (a, 2)" becomes "SELECT mysql_left (a, 2)", while "LEFT JOIN" and a quoted 'left(' stay as
// they are.
QString ToSqliteDialect(const QString &mysqlStatement) {
    const QString &s = mysqlStatement;
    QString out;
    qsizetype copied = 0; // s[0, copied) is in out already
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipQuotedOrComment(s, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (!isWordChar(s[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && isWordChar(s[i]))
            ++i;
        const Rewrite *r = rewriteFor(QStringView(s).mid(start, i - start));
        // A word after a point is a column or table name, as in t.left, and keeps its spelling.
        if (!r || (start > 0 && s[start - 1] == '.'))
            continue;
        qsizetype next = i;
        while (next < n && isSqlBlank(s[next]))
            ++next;
        if (next == n || s[next] != '(')
            continue;
        out += QStringView(s).mid(copied, start - copied);
        out += r->replacement;
        // Copying resumes right after the word and not at the parenthesis, so blanks between them
        // are kept.
        copied = i;
    }
    // A replacement ends past at least one character, so 0 means that nothing was replaced and the
    // statement is returned as it came.
    if (copied == 0)
        return s;
    out += QStringView(s).mid(copied);
    return out;
}

// Returns the statements trimmed and without their closing semicolons. Pieces of only blanks and
// comments are dropped, and a last statement needs no semicolon.
QStringList SplitStatements(const QString &sqliteText) {
    const QString &s = sqliteText;
    QStringList statements;
    qsizetype start = 0;
    bool said = false; // the part since start holds more than blanks and comments
    // Takes the text from start up to end, without the character at end, and begins the next piece
    // after it.
    const auto cut = [&](qsizetype end) {
        if (said)
            statements << s.mid(start, end - start).trimmed();
        start = end + 1;
        said = false;
    };
    for (qsizetype i = 0; i < s.size();) {
        if (const qsizetype skipped = skipQuotedOrComment(s, i); skipped != i) {
            // Quoted text counts as content and a comment does not. s[i] is still the opening
            // character here, so this has to come before i moves.
            said = said || s[i] == '\'' || s[i] == '"' || s[i] == '`';
            i = skipped;
            continue;
        }
        // A semicolon inside a trigger's body ends one of its statements, not the trigger: the
        // engine's own reading tells.
        if (s[i] != ';')
            said = said || !isSqlBlank(s[i]);
        else if (const QString part = s.mid(start, i + 1 - start); sqlite3_complete16(part.utf16()))
            cut(i);
        ++i;
    }
    // Adds what follows the last semicolon, if it holds more than blanks and comments.
    cut(s.size());
    return statements;
}

} // namespace lumora::db
