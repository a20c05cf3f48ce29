// Exact decimals: parsing what a user types, rounding, display, arithmetic, and the same values
// read back from both engines.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "test_database.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace lumora::db;
using lumora::testing::DatabaseTest;

namespace {

// Checks fixed-point figures for money, quantities, rates and unit costs, each held as a whole
// count of its type's smallest unit. Tables of typed text, driver values and raw units go in, and
// the text or unit count that comes out is compared, so a last digit lost to binary fractions
// shows. The tests go from parsing, display, rounding and arithmetic to readers of reals and
// server decimals, held against Qt's or the C library's answer, and end with figures sent through
// a database. The helper here turns a refused parse into a word, so one table column can hold both
// outcomes.
template <class T> QString parsed(const char *text) {
    const auto v = T::Parse(QString::fromUtf8(text));
    return v ? v->text() : QStringLiteral("refused");
}

} // namespace

// One text goes through three types, so a row whose columns differ shows the effect of scale or
// range alone. 0.0005 is half a unit of Quantity's three decimals and becomes 0.001, but is far
// below half a fen and gives 0 as Money. 100000 is refused by Rate, which ends at 99999.99. The
// range is checked after rounding: 999999999999.995 would become 1000000000000.00 and is refused.
// A point may lack digits on one side, as in "+3." and ".5", but not on both.
TEST(Decimal, ParsingTypedText) {
    struct Case {
        const char *typed;
        const char *money, *quantity, *rate;
    } cases[] = {
        {"12.5", "12.5", "12.5", "12.5"},
        {" 12.50 ", "12.5", "12.5", "12.5"},
        {"0", "0", "0", "0"},
        {"-3", "-3", "-3", "-3"},
        {"+3.", "3", "3", "3"},
        {".5", "0.5", "0.5", "0.5"},
        {"007.10", "7.1", "7.1", "7.1"},
        {"１２．５", "12.5", "12.5", "12.5"}, // full-width, as an input method types it
        {"1.005", "1.01", "1.005", "1.01"},   // extra decimals round half away from zero
        {"-1.005", "-1.01", "-1.005", "-1.01"},
        {"0.0004", "0", "0", "0"},
        {"0.0005", "0", "0.001", "0"},
        {"999999999999.99", "999999999999.99", "refused", "refused"},
        {"999999999999.995", "refused", "refused", "refused"}, // rounds past the column's width
        {"1000000000000", "refused", "refused", "refused"},
        {"99999.99", "99999.99", "99999.99", "99999.99"},
        {"100000", "100000", "100000", "refused"},
        {"1e3", "refused", "refused", "refused"},
        {"1E-2", "refused", "refused", "refused"},
        {"inf", "refused", "refused", "refused"},
        {"-inf", "refused", "refused", "refused"},
        {"nan", "refused", "refused", "refused"},
        {"NaN", "refused", "refused", "refused"},
        {"0x10", "refused", "refused", "refused"},
        {"1,000", "refused", "refused", "refused"},
        {"1 000", "refused", "refused", "refused"},
        {"1.2.3", "refused", "refused", "refused"},
        {"", "refused", "refused", "refused"},
        {"  ", "refused", "refused", "refused"},
        {".", "refused", "refused", "refused"},
        {"-", "refused", "refused", "refused"},
        {"--1", "refused", "refused", "refused"},
        {"12元", "refused", "refused", "refused"},
    };
    for (const Case &c : cases) {
        // The typed text goes into each message because the three columns often expect the same
        // figure, which alone would not tell which row failed.
        EXPECT_EQ(parsed<Money>(c.typed), c.money) << "money " << c.typed;
        EXPECT_EQ(parsed<Quantity>(c.typed), c.quantity) << "quantity " << c.typed;
        EXPECT_EQ(parsed<Rate>(c.typed), c.rate) << "rate " << c.typed;
    }
}

// Stricter than the decimal parser: even a bare trailing point is refused, so "12." fails here
// while "+3." passes as Money. Blanks around the number, leading zeros and full-width digits are
// still accepted. Nine digits are the most taken: 999999999 passes and 1000000000 does not.
TEST(Decimal, WholeNumbers) {
    struct Case {
        const char *typed;
        std::optional<std::int64_t> value;
    } cases[] = {{"12", 12},
                 {" -3 ", -3},
                 {"１２", 12},
                 {"0012", 12},
                 {"1.5", std::nullopt},
                 {"12.", std::nullopt},
                 {"1e3", std::nullopt},
                 {"inf", std::nullopt},
                 {"", std::nullopt},
                 {"999999999", 999999999},
                 {"1000000000", std::nullopt}};
    for (const Case &c : cases)
        EXPECT_EQ(decimal::ParseWhole(QString::fromUtf8(c.typed)), c.value) << c.typed;
}

// Four renderings of one figure. text() drops trailing zeros, fixedText() and bound() keep all the
// decimals of the type, and fixedText(1) rounds to one. With 5 fen that last column gives 0.1,
// half away from zero, while -4 fen gives 0.0 without a minus. The last row prints
// 1000000000000.0, which is more than Money can hold: only the text is rounded, not the figure.
TEST(Decimal, DisplayAndBinding) {
    struct Case {
        std::int64_t fen;
        const char *text, *fixed, *bound, *oneDecimal;
    } cases[] = {
        {1250, "12.5", "12.50", "12.50", "12.5"},
        {1200, "12", "12.00", "12.00", "12.0"},
        {5, "0.05", "0.05", "0.05", "0.1"},
        {-5, "-0.05", "-0.05", "-0.05", "-0.1"},
        {-4, "-0.04", "-0.04", "-0.04", "0.0"},
        {0, "0", "0.00", "0.00", "0.0"},
        {-123456, "-1234.56", "-1234.56", "-1234.56", "-1234.6"},
        {99999999999999, "999999999999.99", "999999999999.99", "999999999999.99", "1000000000000.0"},
    };
    for (const Case &c : cases) {
        // Built from units rather than parsed, so a fault in the parser cannot hide one in the
        // display.
        const Money m = Money::FromUnits(c.fen);
        EXPECT_EQ(m.text(), c.text) << c.fen;
        EXPECT_EQ(m.fixedText(), c.fixed) << c.fen;
        // Trailing zeros count here: a variant holding the real 12.5 would read "12.5" and fail
        // against "12.50".
        EXPECT_EQ(m.bound().toString(), c.bound) << c.fen;
        EXPECT_EQ(m.fixedText(1), c.oneDecimal) << c.fen;
    }
    // The same calls on types of other scales: 1500 units are 1.500 at three decimals, and 3333333
    // units are 3.333333 at six.
    EXPECT_EQ(Quantity::FromUnits(1500).text(), "1.5");
    EXPECT_EQ(Quantity::FromUnits(1500).bound().toString(), "1.500");
    EXPECT_EQ(UnitCost::FromUnits(3333333).text(), "3.333333");
}

// Works on bare units and a scale, without a type's range, so the whole of int64 has to print. The
// row 999999 at scale 4 is 99.9999 and must carry through every digit to 100.00.
TEST(Decimal, FixedTextAtEveryScaleAndBothEnds) {
    // Units of a scale shown with a number of decimals: padded with zeros, or rounded half away
    // from zero; no minus before a figure that rounds to zero.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // The least int64 has no positive counterpart, so code that negates it before taking digits
    // overflows. The rows with kMin pin its last digit, 8 where kMax ends in 7, and its rounding:
    // at scale 18 with no decimals it is -9.22… and prints as -9.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t units;
        int scale, decimals;
        const char *text;
    } cases[] = {
        {0, 0, 0, "0"},
        {-7, 0, 0, "-7"},
        {12, 0, 2, "12.00"},
        {-12, 0, 1, "-12.0"},
        {7, 2, 2, "0.07"},
        {-7, 2, 2, "-0.07"},
        {3333333, 6, 6, "3.333333"},
        {3333333, 6, 8, "3.33333300"},
        {1500, 3, 4, "1.5000"},
        {125, 3, 2, "0.13"},
        {-125, 3, 2, "-0.13"},
        {124, 3, 2, "0.12"},
        {-5, 2, 1, "-0.1"},
        {-4, 2, 1, "0.0"},
        {1500, 3, 0, "2"},
        {-1500, 3, 0, "-2"},
        {1499, 3, 0, "1"},
        {-499, 3, 0, "0"},
        {999999, 4, 2, "100.00"},
        {kMax, 0, 0, "9223372036854775807"},
        {kMin, 0, 0, "-9223372036854775808"},
        {kMax, 2, 2, "92233720368547758.07"},
        {kMin, 2, 2, "-92233720368547758.08"},
        {kMax, 18, 18, "9.223372036854775807"},
        {kMin, 18, 18, "-9.223372036854775808"},
        {kMax, 4, 2, "922337203685477.58"},
        {kMin, 4, 2, "-922337203685477.58"},
        {kMin, 18, 0, "-9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decimal::FixedText(c.units, c.scale, c.decimals), c.text)
            << c.units << " " << c.scale << " " << c.decimals;
}

// 12.50 to 13 tells half away from zero from rounding half to even, which would give 12. 11.49 to
// 11 catches rounding in two steps, first to 11.5 and then to 12. Cutting goes towards zero, so
// -11.99 becomes -11 and not -12. The unit may be larger than one: 15 to the unit 10 is 20.
TEST(Decimal, RoundingToAUnit) {
    // Checkout's "四舍五入" rounds half away from zero on the exact amount, "直接抹零" drops what is
    // below the unit. 11.49 is due as 11 and 13.49 as 13: never as 12 and 14.
    struct Case {
        const char *amount, *unit;
        RoundMode mode;
        const char *due;
    } cases[] = {
        {"11.49", "1", RoundMode::HalfAwayFromZero, "11"},
        {"13.49", "1", RoundMode::HalfAwayFromZero, "13"},
        {"11.50", "1", RoundMode::HalfAwayFromZero, "12"},
        {"12.50", "1", RoundMode::HalfAwayFromZero, "13"},
        {"-12.50", "1", RoundMode::HalfAwayFromZero, "-13"},
        {"12.45", "0.1", RoundMode::HalfAwayFromZero, "12.5"},
        {"12.44", "0.1", RoundMode::HalfAwayFromZero, "12.4"},
        {"15", "10", RoundMode::HalfAwayFromZero, "20"},
        {"14.99", "10", RoundMode::HalfAwayFromZero, "10"},
        {"11.99", "1", RoundMode::CutToUnit, "11"},
        {"12.99", "0.1", RoundMode::CutToUnit, "12.9"},
        {"-11.99", "1", RoundMode::CutToUnit, "-11"},
        {"19.99", "10", RoundMode::CutToUnit, "10"},
        {"12.34", "0.01", RoundMode::CutToUnit, "12.34"},
        {"12.34", "0", RoundMode::HalfAwayFromZero, "12.34"}, // no unit: nothing to round
    };
    for (const Case &c : cases) {
        // The parse result is dereferenced unchecked, so each amount and unit in the table must be
        // a text that Money accepts.
        const Money amount = *Money::Parse(c.amount);
        EXPECT_EQ(amount.rounded(*Money::Parse(c.unit), c.mode).text(), c.due)
            << c.amount << " to " << c.unit;
    }
}

TEST(Decimal, ProductsQuotientsAndRates) {
    // Each product is rounded once, from the exact value. 12.35 × 1.5 is 18.525 and becomes 18.53,
    // its negative becomes -18.53, and 0.01 × 0.499 is 0.00499, less than half a fen, so 0.
    struct Case {
        const char *price, *quantity, *amount;
    } products[] = {{"12.35", "1.5", "18.53"},   {"0.10", "3", "0.3"},          {"19.99", "0.333", "6.66"},
                    {"-12.35", "1.5", "-18.53"}, {"888.88", "2.005", "1782.2"}, {"0.01", "0.499", "0"}};
    for (const Case &c : products)
        EXPECT_EQ(Multiply<Money>(*Money::Parse(c.price), *Quantity::Parse(c.quantity)).text(), c.amount)
            << c.price << " x " << c.quantity;

    // The rate is a percentage of the price that remains to be paid: 85 percent of 99.99 is
    // 84.9915, so 84.99.
    EXPECT_EQ(Discounted(*Money::Parse("99.99"), *Rate::Parse("85")).text(), "84.99");
    // 50 percent of 10.05 is 5.025, exactly on the half, so the two modes part here: 5.03 by
    // rounding, 5.02 by cutting.
    EXPECT_EQ(Discounted(*Money::Parse("10.05"), *Rate::Parse("50")).text(), "5.03");
    EXPECT_EQ(Discounted(*Money::Parse("10.05"), *Rate::Parse("50"), RoundMode::CutToUnit).text(), "5.02");
    EXPECT_EQ(Discounted(*Money::Parse("12"), *Rate::Parse("100")).text(), "12");

    // The result type sets the decimals kept: six for a unit cost, two for money. 20 / 3 ends in 7
    // at six places, which shows that the quotient is rounded and not cut.
    EXPECT_EQ(Divide<UnitCost>(*Money::Parse("10"), *Quantity::Parse("3"))->text(), "3.333333");
    EXPECT_EQ(Divide<UnitCost>(*Money::Parse("20"), *Quantity::Parse("3"))->text(), "6.666667");
    // The sign may come from either operand, and the result still rounds away from zero: -6.666…
    // becomes -6.67 both times.
    EXPECT_EQ(Divide<Money>(*Money::Parse("-20"), *Quantity::Parse("3"))->text(), "-6.67");
    EXPECT_EQ(Divide<Money>(*Money::Parse("20"), *Quantity::Parse("-3"))->text(), "-6.67");
    // A default Quantity is zero. Division by zero yields an empty optional rather than a figure,
    // which is why a caller has to check the result before using it.
    EXPECT_FALSE(Divide<UnitCost>(*Money::Parse("10"), Quantity()).has_value());

    // Going to fewer decimals rounds half away from zero; going to more multiplies the units, so
    // 12.34 as a unit cost is 1234 × 10000 = 12340000 units.
    EXPECT_EQ(UnitCost::FromUnits(3333333).as<Money>().text(), "3.33");
    EXPECT_EQ(UnitCost::FromUnits(-6666667).as<Money>().text(), "-6.67");
    EXPECT_EQ(Money::FromUnits(1234).as<UnitCost>().units(), 12340000);

    // A default Money is zero. Ten times 0.10 added as doubles gives 0.9999999999999999, which
    // would fail the equality below; whole units give exactly 1.
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += *Money::Parse("0.10");
    EXPECT_EQ(sum, Money::Whole(1));
    EXPECT_LT(*Money::Parse("0.99"), sum);
}

// A product, quotient, rate, sum or change of scale that its type cannot hold is the type's value
// beyond, of its sign, which fits() refuses and every later step keeps: none wraps into a figure that
// looks right (99,999 × 999,999,999,999 once came out as -799,623,679,478.31).
TEST(Decimal, FiguresBeyondTheirTypeNeverWrap) {
    // A price 0.99 short of Money's largest, and the smallest step there is. With them a case can
    // go far past the range or just one unit past it.
    const Money price = *Money::Parse("999999999999"), cent = Money::FromUnits(1);
    // Each figure is computed while the table is built. The row that adds one fen to the largest
    // and then takes two away shows that the state sticks: plain arithmetic would end one fen
    // below the largest, a figure that looks valid. The rows ending in as<Money>() show the same
    // across a change of type, and the rounding row shows it for rounded().
    const struct {
        const char *what;
        Money figure;
        bool negative;
    } beyond[] = {
        {"99,999 × 999,999,999,999", Multiply<Money>(*Quantity::Parse("99999"), price), false},
        {"1,000 × 999,999,999,999 at six places",
         Multiply<UnitCost>(price, *Quantity::Parse("1000")).as<Money>(), false},
        {"a price below the least", Multiply<Money>(-price, *Quantity::Parse("2")), true},
        {"a sum one fen past", Money::Max() + cent, false},
        {"a sum past, less what took it past", Money::Max() + cent - cent - cent, false},
        {"a difference below the least", -Money::Max() - cent, true},
        {"a multiple", cent * 100000000000000, false},
        {"a whole number", Money::Whole(-1000000000000), true},
        {"a quotient by a thousandth", *Divide<Money>(price, *Quantity::Parse("0.001")), false},
        {"a rate of 200 percent", Discounted(Money::Max(), *Rate::Parse("200")), false},
        {"a unit cost of a sum's sign", Divide<UnitCost>(-Money::Max(), *Quantity::Parse("0.5"))->as<Money>(),
         true},
        {"a rounding of a figure beyond", Money::Beyond().rounded(*Money::Parse("0.1"), RoundMode::CutToUnit),
         false},
    };
    for (const auto &b : beyond) {
        SCOPED_TRACE(b.what);
        EXPECT_FALSE(b.figure.fits());
        // Comparing with Beyond() of the expected sign matters as well as fits(): a figure that
        // overflowed to the wrong side would also be refused, but it would be reported against the
        // wrong limit.
        EXPECT_EQ(b.figure, Money::Beyond(b.negative));
    }
    // Ten of the largest unit costs add up past the range, not around int64.
    UnitCost costs;
    for (int i = 0; i < 10; ++i)
        costs += UnitCost::Max();
    EXPECT_EQ(costs, UnitCost::Beyond());
    // The largest unit cost lies above Quantity's 99999999999.999, so changing the type alone can
    // leave the range.
    EXPECT_EQ(UnitCost::Max().as<Quantity>(), Quantity::Beyond());
    // At the range's ends the figures still fit.
    EXPECT_EQ(Multiply<Money>(*Quantity::Parse("99999"), *Money::Parse("10000100")).text(), "999999999900");
    // The order matters: taking the fen off first keeps every step within the range, whereas
    // adding it first would leave the figure beyond for good.
    EXPECT_TRUE((Money::Max() - cent + cent).fits());
    EXPECT_EQ(Money::Max().text(), "999999999999.99");
    EXPECT_EQ(Quantity::Max().text(), "99999999999.999");
    EXPECT_EQ(Rate::Max().text(), "99999.99");
}

// The largest figure a box multiplied by another takes: its product rounds to the result's largest at
// most, one unit more would not; and the refusal names the field and that figure.
TEST(Decimal, TheLargestFactorOfAProductAndTheRefusalOfOneBeyond) {
    // The quantities cover both sides of one. 0.007 times any price stays in range, so the limit
    // is Money's own largest. With -2 the limit is still a positive price, 499999999999.99, since
    // the product is as far from zero on either side.
    for (const char *quantity : {"99999", "3", "1.5", "0.007", "-2", "99999999999.999"}) {
        SCOPED_TRACE(quantity);
        const Quantity q = *Quantity::Parse(quantity);
        const Money largest = LargestFactor<Money, Money>(q);
        EXPECT_TRUE(Multiply<Money>(largest, q).fits());
        // At Money's largest, one more fen is beyond before any multiplication, so the check
        // inside would say nothing about the factor.
        if (largest < Money::Max()) {
            EXPECT_FALSE(Multiply<Money>(largest + Money::FromUnits(1), q).fits());
        }
    }
    const auto largestPrice = [](const char *quantity, RoundMode mode = RoundMode::HalfAwayFromZero) {
        return LargestFactor<Money, Money>(*Quantity::Parse(quantity), mode);
    };
    // 999999999999.99 / 99999 is a little over 10000100.001, so the limit in whole fen is
    // 10000100.00. One fen more would add 999.99 to a product that has only 99.99 left.
    EXPECT_EQ(largestPrice("99999").fixedText(), "10000100.00");
    // With a quantity of zero every price gives zero, so the answer is the top of the range and no
    // division by zero may happen.
    EXPECT_EQ(largestPrice("0"), Money::Max());
    EXPECT_EQ(largestPrice("0.001"), Money::Max());
    EXPECT_EQ(largestPrice("3", RoundMode::CutToUnit).fixedText(), "333333333333.33");

    const QString price = QStringLiteral("单价");
    EXPECT_EQ(FigureRefusal(price, *Money::Parse("10000100")), "");
    // The third argument sets a limit below the type's own. 10000100.01 fits Money easily but is
    // one fen over this limit, and the text quotes the limit with both decimals.
    EXPECT_EQ(FigureRefusal(price, *Money::Parse("10000100.01"), *Money::Parse("10000100")),
              "“单价”超出范围，最大为 10000100.00！");
    // Without a limit given, the type's own end is quoted. The sign of the figure picks which: a
    // negative one is told the smallest value allowed, as the quantity below shows.
    EXPECT_EQ(FigureRefusal(QStringLiteral("余额"), Money::Beyond()),
              "“余额”超出范围，最大为 999999999999.99！");
    EXPECT_EQ(FigureRefusal(QStringLiteral("数量"), Quantity::Beyond(true)),
              "“数量”超出范围，最小为 -99999999999.999！");
}

// Values come as reals, integers, text or NULL, depending on the engine and the expression. A real
// has to be taken at 15 significant digits before it is rounded: 1.005 is stored just below
// itself, and rounding the stored value directly would give 1.00 instead of 1.01.
TEST(Decimal, ValuesOfTheDriver) {
    struct Case {
        QVariant value;
        const char *money;
    } cases[] = {
        {QVariant(0.9999999999999998), "1"}, // ten 0.10 summed as reals
        {QVariant(1.005), "1.01"},           // stored a hair below itself, meant as 1.005
        {QVariant(2.675), "2.68"},
        {QVariant(-0.005), "-0.01"},
        {QVariant(12.3), "12.3"},
        {QVariant(qlonglong(42)), "42"},
        {QVariant(7), "7"},
        {QVariant(QStringLiteral("12.345000")), "12.35"}, // MariaDB's decimal as text
        {QVariant(QStringLiteral(" 8 ")), "8"},
        {QVariant(1e15), "refused"}, // beyond decimal(14,2)
        {QVariant(std::numeric_limits<double>::infinity()), "refused"},
        {QVariant(std::numeric_limits<double>::quiet_NaN()), "refused"},
        {QVariant(QStringLiteral("abc")), "refused"},
        {QVariant(), "refused"}, // NULL
    };
    for (const Case &c : cases) {
        const auto m = Money::FromValue(c.value);
        EXPECT_EQ(m ? m->text() : QStringLiteral("refused"), c.money) << c.value.toString().toStdString();
    }
    // The variant that cannot fail turns NULL into zero, where FromValue returns an empty
    // optional.
    EXPECT_EQ(Money::FromValueOrZero(QVariant()), Money());
    // Reals this small are written with an exponent, a form Parse refuses, yet FromValue must
    // still read them. 1e-7 is a tenth of a unit and gives 0; 6e-7 is over half a unit and gives
    // 1.
    EXPECT_EQ(UnitCost::FromValue(QVariant(1e-7))->units(), 0);
    EXPECT_EQ(UnitCost::FromValue(QVariant(6e-7))->units(), 1);
}

// A real of the driver is read without its decimal text where it is exactly the real nearest to a
// whole number of units; every value must still come out as its 15-digit text reads.
TEST(Decimal, ARealReadsAsItsFifteenDigitText) {
    QVariantList values = {QVariant(),
                           QVariant(QMetaType::fromType<double>()), // a typed NULL
                           0.0,
                           -0.0,
                           0.9999999999999998,
                           1.005,
                           2.675,
                           -0.005,
                           0.1 + 0.2,
                           0.001,
                           1e-300,
                           999999999999.99,
                           -999999999999.99,
                           1e12,
                           1e15,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           qlonglong(0),
                           qlonglong(42),
                           0,
                           QStringLiteral("12.345000"),
                           QStringLiteral("0")};
    // The same amount reached in different ways can differ in its last bit, so fen / 100.0 and fen
    // * 0.01 are both tried. Tripling adds the errors of a computed sum, and thousandths put many
    // values right on half a fen, such as 0.005.
    for (int fen = -20000; fen <= 20000; ++fen)
        values << fen / 100.0 << (fen / 100.0) * 3 << fen * 0.01 << fen / 1000.0;
    for (const QVariant &v : std::as_const(values)) {
        // NULLs, integers, texts, infinities and NaN have no 15-digit real text to compare with,
        // so they are passed over here.
        if (v.isNull() || v.typeId() != QMetaType::Double || !std::isfinite(v.toDouble()))
            continue;
        // Seventeen digits identify a double exactly; at 15 digits two different reals can read
        // the same.
        SCOPED_TRACE(QString::number(v.toDouble(), 'g', 17).toStdString());
        const QString text = QString::number(v.toDouble(), 'g', 15);
        // Parse refuses the exponent form, so for 1e15 or 1e-300 there is no parsed figure to hold
        // the reading against.
        if (text.contains(QLatin1Char('e')))
            continue;
        const auto parsed = Money::Parse(text);
        const auto read = Money::FromValue(v);
        // Both sides must agree on refusal too: 1e12 is past Money's range either way. ASSERT ends
        // the test at the first difference instead of repeating it for thousands of values.
        ASSERT_EQ(read.has_value(), parsed.has_value());
        if (read) {
            ASSERT_EQ(read->units(), parsed->units());
        }
        // Six decimals show differences that rounding to two would hide.
        const auto cost = UnitCost::FromValue(v), costParsed = UnitCost::Parse(text);
        ASSERT_EQ(cost.has_value(), costParsed.has_value());
        if (cost) {
            ASSERT_EQ(cost->units(), costParsed->units());
        }
    }
}

// A real's text is as long as told without it: in the decimal and in the exponent form, at either end of
// the reals, over the amounts of a year and over reals of every size.
TEST(Decimal, ARealsTextIsAsLongAsToldWithoutIt) {
    // The picked values lie around the points where the text changes shape: a sign, a fraction,
    // many zeros before or after the digits, an exponent of two or three digits, and the words for
    // infinity and NaN.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1,
                                  -1,
                                  100,
                                  1e4,
                                  1e5,
                                  120000,
                                  1e15,
                                  1e16,
                                  1e21,
                                  0.1,
                                  0.0001,
                                  0.00001,
                                  7e-4,
                                  1.5e-5,
                                  0.1 + 0.2,
                                  1.005,
                                  -356.5,
                                  999999999999.99,
                                  123456789012345678.0,
                                  1e-300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (int fen = -20000; fen <= 20000; ++fen)
        for (const double d : {fen / 100.0, fen * 0.01, (fen / 100.0) * 3, fen / 1000.0, fen * 1000.0})
            values.push_back(d);
    // A fixed seed makes every run of a build try the same reals, so a failure can be repeated.
    std::mt19937_64 bits(7);
    // Shifting right by 11 leaves 53 bits, which a double holds exactly. The exponent then runs
    // from -170 to 69, so the sizes reach from tiny fractions to about 2^122, and the sign
    // alternates.
    for (int i = 0; i < 100000; ++i)
        values.push_back(std::ldexp(double(bits() >> 11), int(bits() % 240) - 170) * (i % 2 ? 1 : -1));
    for (const double d : values)
        ASSERT_EQ(decimal::RealTextLength(d), QVariant(d).toString().size())
            << QString::number(d, 'g', 17).toStdString();
}

// A DECIMAL's text as the server sends it reads as the real nearest to it, as the C library reads the
// text: through the units where they are exact (which a result set keeps as they are), past 2^53 units
// and past 18 digits by the C library.
TEST(Decimal, AServersDecimalTextReadsAsTheRealNearestToIt) {
    // The units column is empty where the count is too large to be exact as a double or has too
    // many digits. The border is 2^53: 90071992547409.92 is exactly 9007199254740992 units and is
    // kept, one unit more is not. The real must come out right in either case. "7.5" at scale 3
    // shows that missing decimals are filled up, to 7500.
    const struct {
        const char *text;
        int scale;
        std::optional<std::int64_t> units;
    } cases[] = {{"12.50", 2, 1250},
                 {"-0.05", 2, -5},
                 {"0.000", 3, 0},
                 {"-0.000", 3, 0},
                 {"2.675", 3, 2675},
                 {"0.1", 1, 1},
                 {"1.005", 3, 1005},
                 {"42", 0, 42},
                 {"7.5", 3, 7500},
                 {"-999999999999.99", 2, -99999999999999},
                 {"90071992547409.92", 2, 9007199254740992},
                 {"90071992547409.93", 2, std::nullopt},
                 {"12345678901234567.89", 2, std::nullopt},
                 {"1234567890123456789012.5", 1, std::nullopt},
                 {"0.000000000000000000001", 21, std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // This also holds for "-0.000", where one side may be 0.0 and the other -0.0, because the
        // two compare equal.
        EXPECT_EQ(decimal::RealOfServerDecimal(QLatin1StringView(c.text), c.scale),
                  std::strtod(c.text, nullptr));
        const auto units = decimal::UnitsOfServerDecimal(QLatin1StringView(c.text), c.scale);
        EXPECT_EQ(units, c.units);
        if (units) {
            // Units up to 2^53 and these powers of ten are both exact doubles, so the single
            // division rounds once and gives the nearest real. That is what allows keeping the
            // units in place of the real.
            EXPECT_EQ(double(*units) / double(decimal::Pow10(c.scale)), std::strtod(c.text, nullptr));
        }
    }
    // Unlike typed text, a server's text is not rounded to fit: 1.125 at scale 2 gives no units at
    // all, not 113.
    EXPECT_EQ(decimal::UnitsOfServerDecimal(QLatin1StringView("1.125"), 2), std::nullopt)
        << "more decimals than the scale";
    EXPECT_EQ(decimal::UnitsOfServerDecimal(QLatin1StringView("1e5"), 0), std::nullopt);
    for (int fen = -20000; fen <= 20000; ++fen) {
        // The text is put together from integers so that no real takes part in making the expected
        // value. The remainder of a negative number is negative, hence abs, and it is padded so
        // that 5 becomes "05".
        const QByteArray text = QByteArray::number(fen / 100) + '.' +
                                QByteArray::number(std::abs(fen % 100)).rightJustified(2, '0');
        // Integer division drops the sign between -99 and -1: -5 / 100 is 0, giving "0.05", so the
        // minus is put back. From -100 down the whole part carries it already, as in "-1.50".
        const QByteArray signedText = fen < 0 && fen > -100 ? '-' + text : text;
        ASSERT_EQ(decimal::RealOfServerDecimal(QLatin1StringView(signedText), 2),
                  std::strtod(signedText.constData(), nullptr))
            << signedText.constData();
        ASSERT_EQ(decimal::UnitsOfServerDecimal(QLatin1StringView(signedText), 2), fen)
            << signedText.constData();
    }
}

// An own name for the fixture keeps these tests a suite of their own, which the last line of the
// file instantiates.
class DecimalStorage : public DatabaseTest {};

// The same amounts, written as exact texts and read back or summed, answer alike on both engines.
TEST_P(DecimalStorage, AmountsReadBackAndSumAlikeOnBothEngines) {
    exec("insert into kovarin_dingdan (udrfnbr) values ('202401050001')");
    // Ten detail rows, numbered by the order's number and a three-digit counter from 001 to 010.
    // They should add up to 1.00 in money and 3.330 in pieces.
    for (int i = 1; i <= 10; ++i)
        exec("insert into kovarin_detail (derfnbr, deudnbr, deprice, demany, dejine) values (?, ?, ?, ?, ?)",
             {QStringLiteral("202401050001%1").arg(i, 3, 10, QLatin1Char('0')), "202401050001",
              Money::Parse("0.10")->bound(), Quantity::Parse("0.333")->bound(),
              Money::Parse("0.10")->bound()});
    ASSERT_EQ(RunSql("select sum(dejine) as total, sum(demany) as pieces, round(sum(dejine), 2) as rounded, "
                     "max(deprice) as price from kovarin_detail"),
              kOk);
    const auto rs = GetRecordset();
    // The sums are compared after FromValue, because an engine that adds as reals may return a
    // hair less than 1.
    EXPECT_EQ(Money::FromValue(rs->value("total")), Money::Whole(1));
    EXPECT_EQ(Quantity::FromValue(rs->value("pieces"))->text(), "3.33");
    EXPECT_EQ(Money::FromValue(rs->value("rounded")), Money::Whole(1));
    EXPECT_EQ(Money::FromValue(rs->value("price"))->text(), "0.1");
    // An aggregate rounded to its scale compares exactly on both engines.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udrfnbr = '202401050001' and "
                     "(select round(sum(dejine), 2) from kovarin_detail) = ?",
                     {Money::Whole(1).bound()}),
              "1");

    // The largest Money has 14 significant digits, so it survives even a column read back as a
    // real. It is stored beside a negative amount smaller than one, whose sign cannot be carried
    // by its whole part.
    const Money big = *Money::Parse("999999999999.99");
    exec("update kovarin_dingdan set udysjine = ?, udssjine = ? where udrfnbr = '202401050001'",
         {big.bound(), Money::Parse("-0.05")->bound()});
    ASSERT_EQ(RunSql("select udysjine, udssjine from kovarin_dingdan"), kOk);
    EXPECT_EQ(Money::FromValue(GetRecordset()->value("udysjine")), big);
    EXPECT_EQ(Money::FromValue(GetRecordset()->value("udssjine"))->text(), "-0.05");
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so the storage test
// depends on this line.
LUMORA_ON_BOTH_ENGINES(DecimalStorage);
