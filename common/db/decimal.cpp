#include "db/decimal.h"

#include <QMetaType>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace lumora::db::decimal {

namespace {

constexpr int kMaxDigits = 18; // int64 holds every value of 18 digits

} // namespace

QChar Narrowed(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19)
        return QChar(u - 0xFF10 + '0');
    if (u == 0xFF0E || u == 0x3002)
        return QLatin1Char('.');
    if (u == 0xFF0D)
        return QLatin1Char('-');
    if (u == 0xFF0B)
        return QLatin1Char('+');
    return c;
}

namespace {

// Exact decimal text (no exponent, no blanks at the ends) as units; the same rules as ParseUnits. A
// QString or a QLatin1StringView.
// *beyond (when given) tells a number of more digits than the width, or one that rounds past it.
template <class Text>
std::optional<std::int64_t> unitsOfText(const Text &text, int scale, int integerDigits,
                                        bool *beyond = nullptr) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (Narrowed(text[i]) == '-' || Narrowed(text[i]) == '+')) {
        negative = Narrowed(text[i]) == '-';
        ++i;
    }
    std::int64_t whole = 0;
    int wholeDigits = 0, fractionDigits = 0, digits = 0;
    std::int64_t fraction = 0; // the first `scale` decimals
    int roundDigit = -1;       // the decimal after them
    bool point = false, wide = false;
    for (; i < text.size(); ++i) {
        const QChar c = Narrowed(text[i]);
        if (c == '.') {
            if (point)
                return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        const int d = c.unicode() - '0';
        ++digits;
        if (!point) {
            if (wholeDigits > 0 || d != 0) // leading zeros do not count against the width
                ++wholeDigits;
            if (wholeDigits > integerDigits || wholeDigits > kMaxDigits - scale)
                wide = true;
            if (!wide)
                whole = whole * 10 + d;
        } else {
            if (fractionDigits < scale)
                fraction = fraction * 10 + d;
            else if (fractionDigits == scale)
                roundDigit = d;
            ++fractionDigits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    for (int k = fractionDigits; k < scale; ++k)
        fraction *= 10;
    const std::int64_t units = whole * Pow10(scale) + fraction + (roundDigit >= 5 ? 1 : 0);
    if (wide || units >= Pow10(integerDigits + scale)) { // 999.995 at two decimals rounds past the width
        if (beyond)
            *beyond = true;
        return std::nullopt;
    }
    return negative ? -units : units;
}

std::optional<std::int64_t> unitsOfDecimalText(const QString &raw, int scale, int integerDigits) {
    return unitsOfText(raw.trimmed(), scale, integerDigits);
}

} // namespace

__int128 RoundedQuotient(__int128 a, __int128 b, RoundMode mode) {
    const bool negative = a < 0;
    const __int128 magnitude = negative ? -a : a;
    __int128 q = magnitude / b;
    const __int128 r = magnitude % b;
    if (mode == RoundMode::HalfAwayFromZero && r >= b - r)
        ++q;
    return negative ? -q : q;
}

std::int64_t DivideRounded(__int128 a, std::int64_t b, RoundMode mode) {
    return static_cast<std::int64_t>(RoundedQuotient(a, b, mode));
}

QString RangeRefusal(const QString &field, const QString &largest, bool belowLeast) {
    return belowLeast ? QStringLiteral("“%1”超出范围，最小为 -%2！").arg(field, largest)
                      : QStringLiteral("“%1”超出范围，最大为 %2！").arg(field, largest);
}

std::optional<std::int64_t> ParseUnits(const QString &text, int scale, int integerDigits) {
    return unitsOfDecimalText(text, scale, integerDigits);
}

std::optional<std::int64_t> ParseTypedUnits(const QString &text, int scale, int integerDigits) {
    bool beyond = false;
    const QString trimmed = text.trimmed();
    if (const auto units = unitsOfText(trimmed, scale, integerDigits, &beyond))
        return units;
    if (!beyond)
        return std::nullopt;
    const std::int64_t limit = Pow10(integerDigits + scale);
    return !trimmed.isEmpty() && Narrowed(trimmed[0]) == '-' ? -limit : limit;
}

std::optional<std::int64_t> UnitsOfServerDecimal(QLatin1StringView text, int scale) {
    // The server writes a sign, digits and at most scale decimals after a point: read as bytes, every
    // digit into the units (a year of report lines reads a few a line). Anything else is no such text.
    if (scale < 0 || scale >= kMaxDigits)
        return std::nullopt;
    const char *at = text.data(), *const end = at + text.size();
    const bool negative = at < end && *at == '-';
    at += negative ? 1 : 0;
    // Wrapped past 19 digits, the units are then refused for their digits.
    std::uint64_t units = 0;
    const auto digits = [&at, end, &units] {
        const char *const first = at;
        for (; at < end && static_cast<unsigned char>(*at - '0') < 10; ++at)
            units = units * 10 + static_cast<unsigned>(*at - '0');
        return static_cast<int>(at - first);
    };
    const int whole = digits();
    int decimals = 0;
    if (at < end && *at == '.') {
        ++at;
        decimals = digits();
    }
    if (at != end || whole + decimals == 0 || whole + decimals > kMaxDigits || decimals > scale)
        return std::nullopt;
    // Units of at most 2^53 and a power of ten are both exact reals, so their quotient is the real
    // nearest to the decimal.
    const auto pad = static_cast<std::uint64_t>(Pow10(scale - decimals));
    if (units > (std::uint64_t(1) << 53) / pad)
        return std::nullopt;
    const auto exact = static_cast<std::int64_t>(units * pad);
    return negative ? -exact : exact;
}

double RealOfServerDecimal(QLatin1StringView text, int scale) {
    if (const auto units = UnitsOfServerDecimal(text, scale))
        return static_cast<double>(*units) / static_cast<double>(Pow10(scale));
    // A wider one, or one of another form, is the C library's reading, which rounds alike.
    if (scale >= 0 && scale < kMaxDigits)
        if (const auto units = unitsOfText(text, scale, kMaxDigits - scale);
            units && *units <= (std::int64_t(1) << 53) && *units >= -(std::int64_t(1) << 53))
            return static_cast<double>(*units) / static_cast<double>(Pow10(scale));
    return std::strtod(QByteArray(text.data(), text.size()).constData(), nullptr);
}

QString LeadingNumber(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    QString number;
    if (i < text.size()) {
        const QChar sign = Narrowed(text.at(i));
        if (sign == QLatin1Char('-') || sign == QLatin1Char('+')) {
            number += sign;
            ++i;
        }
    }
    bool point = false, digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = Narrowed(text.at(i));
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return QString();
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return number;
}

std::optional<std::int64_t> ParseWhole(const QString &text, int digits) {
    if (text.contains(QLatin1Char('.')) || text.contains(QChar(0xFF0E)) || text.contains(QChar(0x3002)))
        return std::nullopt;
    return unitsOfDecimalText(text, 0, digits);
}

std::optional<std::int64_t> UnitsOfRealByText(double d, int scale, int integerDigits) {
    if (!std::isfinite(d))
        return std::nullopt;
    // A real of SQLite, or a decimal MariaDB handed over as a double: 15 significant digits
    // give back the decimal that was stored or summed (0.1 + ... + 0.1 is 1, 1.005 is 1.005).
    const QString text = QString::number(d, 'g', 15);
    if (!text.contains(QLatin1Char('e')))
        return unitsOfDecimalText(text, scale, integerDigits);
    const double scaled = std::round(d * static_cast<double>(Pow10(scale)));
    if (std::fabs(scaled) >= static_cast<double>(Pow10(integerDigits + scale)))
        return std::nullopt;
    return static_cast<std::int64_t>(scaled);
}

qsizetype RealTextLength(double d) {
    if (!std::isfinite(d))
        return QVariant(d).toString().size();
    if (d == 0)
        return 1; // "0", -0 too
    // The significant digits of the shortest text that reads back as d, and the power of ten of the
    // first. Most reals are the real nearest to a whole number of hundredths (an amount), or of
    // millionths, of at most 15 digits: two decimals of at most 15 digits are never the same real, so
    // that number's digits, its zeros at the end left off, are the shortest. The C++ library writes the
    // others.
    int digits = 0, exponent = 0;
    bool told = false;
    for (const int scale : {2, 6}) {
        const double unit = static_cast<double>(Pow10(scale)), scaled = d * unit;
        if (!(std::fabs(scaled) < 1e15))
            break;
        const auto units = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        if (units == 0 || static_cast<double>(units) / unit != d)
            continue;
        std::int64_t m = units < 0 ? -units : units;
        int length = 1;
        for (std::int64_t power = 10; length < 15 && m >= power; power *= 10)
            ++length;
        int zeros = 0;
        for (; m % 10 == 0; m /= 10)
            ++zeros;
        digits = length - zeros;
        exponent = length - 1 - scale;
        told = true;
        break;
    }
    if (!told) {
        char text[32];
        const char *end = std::to_chars(text, text + sizeof text, d, std::chars_format::scientific).ptr;
        const char *e = std::find(static_cast<const char *>(text), end, 'e');
        digits = static_cast<int>(
            std::count_if(static_cast<const char *>(text), e, [](char c) { return c >= '0' && c <= '9'; }));
        std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    }
    const int sign = d < 0 ? 1 : 0;
    const int exponentForm =
        sign + digits + (digits > 1 ? 1 : 0) + 2 + (exponent >= 100 || exponent <= -100 ? 3 : 2);
    const int decimalForm = exponent >= 0
                                ? sign + std::max(exponent + 1, digits) + (digits > exponent + 1 ? 1 : 0)
                                : sign + 1 + 1 + (-exponent - 1) + digits;
    return std::min(decimalForm, exponentForm);
}

std::optional<std::int64_t> UnitsOfValue(const QVariant &value, int scale, int integerDigits) {
    if (value.isNull())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return UnitsOfReal(value.toDouble(), scale, integerDigits);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: {
        const qlonglong n = value.toLongLong();
        if (n >= Pow10(integerDigits) || n <= -Pow10(integerDigits))
            return std::nullopt;
        return n * Pow10(scale);
    }
    default:
        return unitsOfDecimalText(value.toString(), scale, integerDigits);
    }
}

QString FixedText(std::int64_t units, int scale, int decimals) {
    if (decimals < scale) {
        units = DivideRounded(units, Pow10(scale - decimals), RoundMode::HalfAwayFromZero);
        scale = decimals;
    }
    const bool negative = units < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    const std::uint64_t unit = static_cast<std::uint64_t>(Pow10(scale));
    // The reports make one a figure shown: the text is written from its end straight into the
    // string, no text made on the way.
    std::uint64_t whole = magnitude / unit;
    std::uint64_t fraction = magnitude % unit;
    int wholeDigits = 1;
    for (std::uint64_t w = whole; w >= 10; w /= 10)
        ++wholeDigits;
    // The decimals shown: the scale's digits, then zeros to pad (a whole number too has its point).
    const int fractionDigits = scale > 0 ? scale : 0;
    const int zeros = decimals > fractionDigits ? decimals - fractionDigits : 0;
    const bool point = fractionDigits + zeros > 0;
    QString text((negative ? 1 : 0) + wholeDigits + (point ? 1 : 0) + fractionDigits + zeros,
                 Qt::Uninitialized);
    QChar *out = text.data() + text.size();
    for (int k = 0; k < zeros; ++k)
        *--out = QLatin1Char('0');
    for (int k = 0; k < fractionDigits; ++k, fraction /= 10)
        *--out = QLatin1Char(static_cast<char>('0' + fraction % 10));
    if (point)
        *--out = QLatin1Char('.');
    do
        *--out = QLatin1Char(static_cast<char>('0' + whole % 10));
    while ((whole /= 10) != 0);
    if (negative)
        *--out = QLatin1Char('-');
    return text;
}

QVariant Bound(std::int64_t units, int scale) {
    static const bool registered = QMetaType::registerConverter<BoundDecimal, QString>(
        [](const BoundDecimal &d) { return FixedText(d.units, d.scale, d.scale); });
    (void)registered;
    return QVariant::fromValue(BoundDecimal{units, scale});
}

BoundDecimal Shortest(std::int64_t units, int scale) {
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    return {units, scale};
}

QString ShortText(std::int64_t units, int scale) {
    QString text = FixedText(units, scale, scale);
    if (scale > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace lumora::db::decimal
