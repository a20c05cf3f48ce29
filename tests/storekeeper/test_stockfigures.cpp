// The stock core's figures as the storekeeper's grids show them: prices and amounts "#0.00", the
// quantities as they are saved, the amounts of a voucher editor's line, and the totals of the voucher
// and stocktake queries' line grids.
#include "../stock/stock_values.h"
#include "storekeeper/stockfigures.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::storekeeper;
using lumora::stock::fixture::U;

namespace {

// The result stays a std::optional, so it goes straight into a nullable quantity, where
// std::nullopt stands for a database null.
std::optional<db::Quantity> Q(const char *text) {
    return db::Quantity::Parse(QString::fromLatin1(text));
}

} // namespace

TEST(StockFigures, AnEditorsLineShowsItsFiguresAndTheAmountTheSaveValuesItAt) {
    // The amount is the saved price (to the fen) × the saved quantity (three places): 2.67 × 3 = 8.01,
    // not 2.666667 × 3 = 8.00; a quantity of three places shows them, as its amount counts them.
    struct Case {
        const char *quantity, *price, *quantity2;
        // When false, the last cell is empty instead of "0.00", although quantity2 itself is 0, as
        // the fourth case shows.
        bool hasQuantity2;
        QStringList cells;
    };
    // The third case tells three places from two: 1.235 × 8 = 9.88, while a quantity rounded to
    // 1.24 would give 9.92. In the second, 0.333 × 2.67 = 0.88911 shows as 0.89.
    const Case cases[] = {
        {"3", "2.666667", "0", true, {"大米", "公斤", "3.00", "2.67", "8.01", "袋", "0.00"}},
        {"0.333", "2.666667", "0", true, {"大米", "公斤", "0.333", "2.67", "0.89", "袋", "0.00"}},
        {"1.235", "8", "1.5", true, {"大米", "公斤", "1.235", "8.00", "9.88", "袋", "1.50"}},
        {"2", "3.5", "0", false, {"大米", "公斤", "2.00", "3.50", "7.00", "袋", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity);
        // The values are matched to the members by position: both units come before the figures,
        // while in the cells the second unit follows the amount. The two keys appear in no cell.
        stock::StagedLine line{"yl00000001",  "sp000001", "大米",         "公斤",        "袋",
                               U(c.quantity), U(c.price), U(c.quantity2), c.hasQuantity2};
        EXPECT_EQ(StagedLineCells(line), c.cells);
    }
}

TEST(StockFigures, TheVoucherLineGridShowsNullAsZeroAndRoundsTheExactTotalsOnce) {
    using stock::VoucherLine;
    const auto line = [](const char *name, std::optional<db::Quantity> quantity, const char *price,
                         std::optional<db::Quantity> quantity2, const char *unit2) {
        VoucherLine l;
        l.name = name;
        l.unit = "公斤";
        l.unit2 = unit2;
        l.quantity = quantity;
        l.price = U(price);
        l.quantity2 = quantity2;
        return l;
    };
    // Three lines are worth 0.004 × 1 = 0.004 each. Every one shows 0.00, yet their exact sum of
    // 0.012 rounds to 0.01; adding the shown amounts would give 0.00.
    const QVector<VoucherLine> lines{
        line("大米", Q("0.004"), "1", Q("2"), "袋"), line("大米", Q("0.004"), "1", std::nullopt, ""),
        line("豆油", Q("0.004"), "1", Q("1.5"), "箱"), line("豆油", std::nullopt, "3", std::nullopt, "")};
    const QVector<QStringList> rows = VoucherLineRows(lines);
    // Four lines and the totals row, which comes last.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], (QStringList{"大米", "公斤", "0.004", "1.00", "0.00", "袋", "2.00"}));
    EXPECT_EQ(rows[1], (QStringList{"大米", "公斤", "0.004", "1.00", "0.00", "", "0"}));
    // A null quantity shows as a bare "0", and so does the amount worked out from it; a real zero
    // would show as "0.00".
    EXPECT_EQ(rows[3], (QStringList{"豆油", "公斤", "0", "3.00", "0", "", "0"}));
    // Nulls add nothing to the totals: the second quantities are 2 + 1.5 = 3.50.
    EXPECT_EQ(rows[4], (QStringList{"合计：", "", "0.012", "", "0.01", "", "3.50"}));
    // Without lines the totals row is still there, and its figures are "0.00", not the "0" of a
    // null.
    EXPECT_EQ(VoucherLineRows({}), (QVector<QStringList>{{"合计：", "", "0.00", "", "0.00", "", "0.00"}}));
}

TEST(StockFigures, TheCountGridShowsTheBookStockOfEachCountAndSumsTheUnroundedFigures) {
    using stock::CountVoucherLine;
    const auto line = [](const char *name, const char *unit, const char *unit2, const char *price,
                         const char *counted, const char *counted2, const char *difference,
                         const char *difference2, bool outbound) {
        return CountVoucherLine{"粮油",     name,        unit,          unit2,          U(price),
                                U(counted), U(counted2), U(difference), U(difference2), outbound};
    };
    struct Case {
        const char *what;
        QVector<CountVoucherLine> lines;
        // Each row is its cells joined by spaces, so an empty cell shows up as two spaces in a
        // row. Keep them when editing the texts.
        QStringList rows;
    };
    // The last flag of a line chooses the sign. For a stocktake the rice had 12 − (−3) = 15 in the
    // books, worth 15 × 2.5 = 37.50; for a derived outbound it had 12 + 8 = 20, worth 20 × 4.5 =
    // 90.00. The second unit follows the same rule: 3 − 1 = 2 and 3 + 1 = 4.
    const Case cases[] = {
        {"stocktake: B = C − D",
         {line("豆油", "桶", "", "12", "5.5", "0", "0.5", "0", false),
          line("大米", "公斤", "袋", "2.5", "12", "3", "-3", "1", false)},
         {"粮油 豆油 桶 5.00 60.00 5.50 66.00 0.50 6.00  0.00 0.00 0.00",
          "粮油 大米 公斤 15.00 37.50 12.00 30.00 -3.00 -7.50 袋 2.00 3.00 1.00",
          "合计：   20.00 97.50 17.50 96.00 -2.50 -1.50  2.00 3.00 1.00"}},
        {"derived outbound: B = C + D",
         {line("豆油", "桶", "", "12", "0", "0", "5", "0", true),
          line("大米", "公斤", "袋", "4.5", "12", "3", "8", "1", true)},
         {"粮油 豆油 桶 5.00 60.00 0.00 0.00 5.00 60.00  0.00 0.00 0.00",
          "粮油 大米 公斤 20.00 90.00 12.00 54.00 8.00 36.00 袋 4.00 3.00 1.00",
          "合计：   25.00 150.00 12.00 54.00 13.00 96.00  4.00 3.00 1.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList rows;
        for (const QStringList &row : CountVoucherRows(c.lines))
            rows << row.join(' ');
        EXPECT_EQ(rows, c.rows);
    }
}
