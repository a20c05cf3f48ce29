#pragma once
// Exact decimal values: money, quantities, discount rates and unit costs, each a whole number of
// units of its scale (a Money of 12.34 is 1234 fen). Amounts never live in a binary double outside
// the conversion from the driver; sums, products and roundings are exact.
//
// The scales are the schema's: money decimal(14,2), quantities decimal(14,3), discount rates in
// percent decimal(7,2) (100 = none), unit costs and the staging table's unrounded figures
// decimal(18,6). The same value reads alike from both engines (SQLite keeps a real, MariaDB a
// decimal) and binds as its exact decimal text.
//
// A figure never wraps. Each type holds the values of its column (Money::Max() is 999999999999.99);
// a sum, product, quotient, rate or change of scale whose result the type cannot hold is the type's
// value beyond (Beyond: ±kLimit, one unit past the largest), which fits() refuses, the layer refuses to
// bind to a column (columnwidths.h) and every later operation keeps: beyond plus anything is beyond,
// so a figure that once left the range never comes back into it as a wrong one. A step that writes
// checks its figures first and refuses with FigureRefusal, which names the field and the largest
// figure it takes.
//
// Rounding lives here once, for checkout, the tickets and the reports alike:
// - RoundMode::HalfAwayFromZero ("四舍五入") rounds half away from zero on the exact decimal;
// - RoundMode::CutToUnit ("直接抹零") drops what is below the unit, towards zero.
#include <QString>
#include <QVariant>

#include <cmath>
#include <compare>
#include <cstdint>
#include <iterator>
#include <optional>

namespace lumora::db {

enum class RoundMode { HalfAwayFromZero, CutToUnit };

namespace decimal {

// The powers of ten an int64 holds, in a table of its own: a year of report cells asks for them at
// run time, and a table inside Pow10 would be written out at every call.
inline constexpr std::int64_t kPowersOfTen[] = {1,
                                                10,
                                                100,
                                                1000,
                                                10000,
                                                100000,
                                                1000000,
                                                10000000,
                                                100000000,
                                                1000000000,
                                                10000000000,
                                                100000000000,
                                                1000000000000,
                                                10000000000000,
                                                100000000000000,
                                                1000000000000000,
                                                10000000000000000,
                                                100000000000000000,
                                                1000000000000000000};

constexpr std::int64_t Pow10(int n) {
    if (n >= 0 && n < static_cast<int>(std::size(kPowersOfTen)))
        return kPowersOfTen[n];
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// a / b rounded by the mode (b > 0); the exact quotient of whole numbers of any sign, which int64 must
// hold (Multiply, Divide and Discounted take RoundedQuotient and check theirs).
std::int64_t DivideRounded(__int128 a, std::int64_t b, RoundMode mode);
// The same in 128 bits: a / b rounded by the mode (b > 0).
__int128 RoundedQuotient(__int128 a, __int128 b, RoundMode mode);

// "“金额”超出范围，最大为 999999999999.99！", or "…最小为 -999999999999.99！" for a figure below the
// least (largest: the largest figure's text).
QString RangeRefusal(const QString &field, const QString &largest, bool belowLeast);

// Full-width digits, point, minus and plus as a Chinese input method types them, as their ASCII
// selves; any other character as it is. The one folding of typed numbers (ParseUnits uses it).
QChar Narrowed(QChar c);

// Typed text as units of 10^-scale: blanks at the ends, an optional sign, digits with at most one
// decimal point (full-width digits, point and minus as an input method types them count as
// theirs). More decimals than the scale are rounded half away from zero, as the database stores
// them. No exponent, no "inf" or "nan", no separators, at most integerDigits digits before the point.
std::optional<std::int64_t> ParseUnits(const QString &text, int scale, int integerDigits);

// The same for a box that says how large a figure it takes: a number of more digits than integerDigits,
// or one that rounds past them, gives the first units past the width of its sign
// (±10^(integerDigits + scale)), which a Fixed reads as beyond; nullopt for a text that is no number.
std::optional<std::int64_t> ParseTypedUnits(const QString &text, int scale, int integerDigits);

// A DECIMAL of scale decimals as the server sends it ("12.50", "-0.005") as the real nearest to it,
// as Qt's driver reads it: ParseUnits's reading, the C library's for a value wider than 53 bits.
double RealOfServerDecimal(QLatin1StringView text, int scale);
// Its units of 10^-scale, read off the text's digits, where the real nearest to it is those units over
// 10^scale (at most 2^53 units, a scale of 0 to 17, no more decimals than the scale); none otherwise.
std::optional<std::int64_t> UnitsOfServerDecimal(QLatin1StringView text, int scale);

// The number a typed text starts with, as its ASCII text for ParseUnits ("12.5" of "１２．５元", "-3"
// of "-3次"): blanks before it skipped, an optional sign, digits with at most one point, each
// character folded as ParseUnits folds it; "" when the text does not start with a number. The boxes
// whose number is the one their text starts with read it through this.
QString LeadingNumber(const QString &text);

// A value of the driver (a number, a decimal text, NULL) as units; nullopt for NULL, for a text
// that is no number and for a value too large for the type.
std::optional<std::int64_t> UnitsOfValue(const QVariant &value, int scale, int integerDigits);
// A real of the driver as UnitsOfValue reads it (for a big grid's fill, without a QVariant). Most
// reals are exactly the real nearest to a whole number of units of at most 15 digits: that number is
// what their 15-digit text says, so it is told here without the text (a year of report rows reads a
// few a line); the others go by their text (UnitsOfRealByText).
std::optional<std::int64_t> UnitsOfRealByText(double d, int scale, int integerDigits);
inline std::optional<std::int64_t> UnitsOfReal(double d, int scale, int integerDigits) {
    const double unit = static_cast<double>(Pow10(scale));
    // Neither a NaN nor an infinity passes the bound. The whole number nearest to scaled is the one
    // the division checks, however it rounds a half (no half is a whole number of units).
    if (const double scaled = d * unit; std::fabs(scaled) < 1e15) {
        const auto units = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        if (static_cast<double>(units) / unit == d) {
            const std::int64_t limit = Pow10(integerDigits + scale);
            if (units >= limit || units <= -limit)
                return std::nullopt;
            return units;
        }
    }
    return UnitsOfRealByText(d, scale, integerDigits);
}

// The length of a real's text as a QVariant writes it (QString::number(d, 'g',
// QLocale::FloatingPointShortest): the fewest digits that read back as d, in the shorter of the decimal
// and the exponent forms), worked out without the text: a grid measures a year of reals shown as the
// driver gave them.
qsizetype RealTextLength(double d);

// A whole number as typed (an order number, a count of seats): the rules of ParseUnits without a
// decimal point, at most digits digits.
std::optional<std::int64_t> ParseWhole(const QString &text, int digits = 9);

// A decimal on its way to a statement's placeholder. The layer binds it as the exact decimal text
// on MariaDB; on SQLite, which keeps amounts as reals, as the real nearest to it, so that it also
// compares with the value of an expression (a text never equals a number there).
struct BoundDecimal {
    std::int64_t units = 0;
    int scale = 0;
};
QVariant Bound(std::int64_t units, int scale);
// Those units and scale at the shortest scale, trailing zeros dropped: kept in a result set, its text
// reads as ShortText's ("7.2", "-13", "0"), and the grid's fill reads it without parsing a text.
BoundDecimal Shortest(std::int64_t units, int scale);

// "12.5", "12", "-0.05": the shortest text of the value, without trailing zeros.
QString ShortText(std::int64_t units, int scale);
// "12.50": always the scale's decimals.
QString FixedText(std::int64_t units, int scale, int decimals);

} // namespace decimal

// A decimal with Scale decimals and at most IntegerDigits digits before the point (the column's
// declared precision less its scale).
template <int Scale, int IntegerDigits> class Fixed {
public:
    static constexpr int kScale = Scale;
    static constexpr int kIntegerDigits = IntegerDigits;
    static constexpr std::int64_t kUnit = decimal::Pow10(Scale);
    static constexpr std::int64_t kLimit = decimal::Pow10(IntegerDigits + Scale); // exclusive, in units

    constexpr Fixed() = default;
    // Units of the scale; beyond the range, the value beyond of their sign.
    static constexpr Fixed FromUnits(std::int64_t units) { return FromWide(units); }
    static constexpr Fixed FromWide(__int128 units) {
        return units >= kLimit    ? Fixed(kLimit)
               : units <= -kLimit ? Fixed(-kLimit)
                                  : Fixed(std::int64_t(units));
    }
    static constexpr Fixed Whole(std::int64_t n) { return FromWide(static_cast<__int128>(n) * kUnit); }
    // The largest value the type holds (999999999999.99 for a Money); -Max() is the least.
    static constexpr Fixed Max() { return Fixed(kLimit - 1); }
    // What a result the type cannot hold becomes: one unit past the largest (or the least), which
    // fits() refuses and every operation keeps.
    static constexpr Fixed Beyond(bool negative = false) { return Fixed(negative ? -kLimit : kLimit); }

    // What a user typed (see decimal::ParseUnits).
    static std::optional<Fixed> Parse(const QString &text) {
        const auto u = decimal::ParseUnits(text, Scale, IntegerDigits);
        return u ? std::optional<Fixed>(Fixed(*u)) : std::nullopt;
    }
    // What a user typed into a box that names the largest figure it takes (FigureRefusal): a number
    // too large for the type is Beyond of its sign; nullopt for a text that is no number.
    static std::optional<Fixed> ParseTyped(const QString &text) {
        const auto u = decimal::ParseTypedUnits(text, Scale, IntegerDigits);
        return u ? std::optional<Fixed>(FromUnits(*u)) : std::nullopt;
    }
    // A field as the driver gave it; NULL and a text that is no number give nullopt.
    static std::optional<Fixed> FromValue(const QVariant &value) {
        const auto u = decimal::UnitsOfValue(value, Scale, IntegerDigits);
        return u ? std::optional<Fixed>(Fixed(*u)) : std::nullopt;
    }
    // The same with NULL (or a field that is no number) read as zero, as sums over no rows are.
    static Fixed FromValueOrZero(const QVariant &value) { return FromValue(value).value_or(Fixed()); }

    constexpr std::int64_t units() const { return units_; }
    constexpr bool isZero() const { return units_ == 0; }
    constexpr bool isNegative() const { return units_ < 0; }
    // Whether the value is one the type holds (false for Beyond): the column it is stored in takes it.
    constexpr bool fits() const { return units_ > -kLimit && units_ < kLimit; }

    // The value to bind (see decimal::BoundDecimal); as text it reads "12.50".
    QVariant bound() const { return decimal::Bound(units_, Scale); }
    // A figure for a result set at its shortest scale (see decimal::Shortest), for
    // RecordSet::Builder::addDecimal.
    decimal::BoundDecimal shortest() const { return decimal::Shortest(units_, Scale); }
    // As the forms show it: "12.5", "12".
    QString text() const { return decimal::ShortText(units_, Scale); }
    // With a fixed number of decimals (tickets, reports): "12.50"; decimals <= Scale rounds half
    // away from zero.
    QString fixedText(int decimals = Scale) const { return decimal::FixedText(units_, Scale, decimals); }

    // Rounded to a unit given in this type (0.01, 0.1, 1, 10 yuan ...); a unit of zero or below
    // leaves the value as it is.
    Fixed rounded(Fixed unit, RoundMode mode) const {
        if (unit.units_ <= 0 || !fits())
            return *this;
        if (!unit.fits())
            return Beyond(isNegative());
        return FromWide(decimal::RoundedQuotient(units_, unit.units_, mode) * unit.units_);
    }

    // The same value at another scale, rounded half away from zero when decimals fall away; Beyond of
    // Other where Other cannot hold it.
    template <class Other> Other as() const {
        if (!fits())
            return Other::Beyond(isNegative());
        if constexpr (Other::kScale >= Scale)
            return Other::FromWide(static_cast<__int128>(units_) * decimal::Pow10(Other::kScale - Scale));
        else
            return Other::FromWide(decimal::RoundedQuotient(units_, decimal::Pow10(Scale - Other::kScale),
                                                            RoundMode::HalfAwayFromZero));
    }

    constexpr Fixed operator-() const { return Fixed(-units_); }
    constexpr Fixed operator+(Fixed o) const {
        if (!fits())
            return *this;
        if (!o.fits())
            return o;
        return FromWide(static_cast<__int128>(units_) + o.units_);
    }
    constexpr Fixed operator-(Fixed o) const { return *this + -o; }
    constexpr Fixed &operator+=(Fixed o) { return *this = *this + o; }
    constexpr Fixed &operator-=(Fixed o) { return *this = *this - o; }
    constexpr Fixed operator*(std::int64_t n) const {
        if (!fits())
            return Beyond(isNegative() != (n < 0));
        return FromWide(static_cast<__int128>(units_) * n);
    }
    constexpr auto operator<=>(const Fixed &) const = default;

private:
    constexpr explicit Fixed(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

using Money = Fixed<2, 12>;    // yuan, to the fen
using Quantity = Fixed<3, 11>; // pieces, portions, kilograms
using Rate = Fixed<2, 5>;      // a discount rate in percent, 100 = none
using UnitCost = Fixed<6, 12>; // average costs and unrounded staging figures

// Whether a figure the database gave (MariaDB's DECIMAL, SQLite's real) is too large for a Money, and
// so for a Quantity: the reads refuse it rather than let it read as none, or as zero. NaN and the
// infinities are.
inline bool BeyondMoney(double d) {
    constexpr double bound = (static_cast<double>(Money::kLimit) - 0.5) / static_cast<double>(Money::kUnit);
    return !(std::fabs(d) < bound);
}
// The same for a whole number the database gave (SQLite's integer, of a column or a sum; MariaDB's
// BIGINT of an expression): 1,000,000,000,000 and more, of either sign. No other whole number the
// suite reads (a count, a number of guests, a clock's seconds) comes near.
inline bool WholeBeyondMoney(qint64 n) {
    constexpr qint64 bound = Money::kLimit / Money::kUnit;
    return n >= bound || n <= -bound;
}
inline bool WholeBeyondMoney(quint64 n) {
    return n >= static_cast<quint64>(Money::kLimit / Money::kUnit);
}

// a × b at the scale of R, rounded by the mode (price × quantity, amount × rate ...); Beyond of R
// where R cannot hold it, or where a or b is beyond.
template <class R, class A, class B> R Multiply(A a, B b, RoundMode mode = RoundMode::HalfAwayFromZero) {
    if (!a.fits() || !b.fits())
        return R::Beyond(a.isNegative() != b.isNegative());
    // a·b has A::kScale + B::kScale decimals; bring it to R's. Both hold at most 18 digits, so the
    // product and its lift hold in 128 bits.
    const __int128 product = static_cast<__int128>(a.units()) * b.units();
    constexpr int drop = A::kScale + B::kScale - R::kScale;
    if constexpr (drop >= 0)
        return R::FromWide(decimal::RoundedQuotient(product, decimal::Pow10(drop), mode));
    else
        return R::FromWide(product >= R::kLimit || product <= -R::kLimit ? product
                                                                         : product * decimal::Pow10(-drop));
}

// a ÷ b at the scale of R, rounded by the mode (average cost = amount ÷ quantity); nullopt for b = 0,
// Beyond of R where R cannot hold the quotient, or where a or b is beyond.
template <class R, class A, class B>
std::optional<R> Divide(A a, B b, RoundMode mode = RoundMode::HalfAwayFromZero) {
    if (b.isZero())
        return std::nullopt;
    if (!a.fits() || !b.fits())
        return R::Beyond(a.isNegative() != b.isNegative());
    // a/b at scale R: a.units · 10^(R + B − A) / b.units.
    constexpr int lift = R::kScale + B::kScale - A::kScale;
    __int128 numerator = a.units();
    __int128 denominator = b.units();
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    if constexpr (lift >= 0)
        return R::FromWide(decimal::RoundedQuotient(numerator * decimal::Pow10(lift), denominator, mode));
    else
        return R::FromWide(decimal::RoundedQuotient(numerator, denominator * decimal::Pow10(-lift), mode));
}

// The amount after a discount rate in percent: amount × rate ÷ 100, to the fen; Beyond where a Money
// cannot hold it.
inline Money Discounted(Money amount, Rate percent, RoundMode mode = RoundMode::HalfAwayFromZero) {
    if (!amount.fits() || !percent.fits())
        return Money::Beyond(amount.isNegative() != percent.isNegative());
    return Money::FromWide(decimal::RoundedQuotient(static_cast<__int128>(amount.units()) * percent.units(),
                                                    100 * Rate::kUnit, mode));
}

// The largest a (not above A::Max()) whose product a × b at R's scale, rounded by the mode, R holds:
// what a box multiplied by b may take (a price by the line's quantity). A::Max() for b = 0.
template <class R, class A, class B> A LargestFactor(B b, RoundMode mode = RoundMode::HalfAwayFromZero) {
    if (b.isZero())
        return A::Max();
    if (!b.fits())
        return A();
    const __int128 by = b.isNegative() ? -static_cast<__int128>(b.units()) : b.units();
    // The largest product a·b (at A::kScale + B::kScale) that rounds to at most R::Max().
    constexpr int drop = A::kScale + B::kScale - R::kScale;
    __int128 product;
    if constexpr (drop >= 0) {
        const __int128 unit = decimal::Pow10(drop), largest = R::kLimit - 1;
        product = mode == RoundMode::CutToUnit || unit == 1 ? largest * unit + unit - 1
                                                            : largest * unit + unit / 2 - 1;
    } else {
        product = (R::kLimit - 1) / decimal::Pow10(-drop);
    }
    const __int128 a = product / by;
    return a >= A::kLimit ? A::Max() : A::FromWide(a);
}

// The refusal of a figure its field cannot take, "" when it fits: "“金额”超出范围，最大为
// 999999999999.99！" (…最小为 -999999999999.99！ for one below the least). largest: the largest figure
// the field takes, the type's own unless given (a box multiplied by another: LargestFactor).
template <class F> QString FigureRefusal(const QString &field, F value, F largest = F::Max()) {
    if (value.fits() && value <= largest && value >= -largest)
        return {};
    return decimal::RangeRefusal(field, largest.fixedText(), value.isNegative());
}

} // namespace lumora::db

Q_DECLARE_METATYPE(lumora::db::decimal::BoundDecimal)
