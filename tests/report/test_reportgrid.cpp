// The report grid: rows, "小计：" and "合计：" rows summed in fixed point, NULLs, merges and the
// texts the export copies.
#include "db/decimal.h"
#include "grid_rows.h"
#include "platform/recordsetmodel.h"
#include "report/reportexport.h"
#include "report/reportgrid.h"
#include "test_database.h"

#include <QApplication>
#include <QHeaderView>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace lumora;
using namespace lumora::report;
using lumora::testing::MergedRows;

namespace {

// Builds the in-memory result set the tests feed to the grid. A row's values stand in the order of
// the column names, so {"a", 5} under {"who", "amount"} gives who = "a" and amount = 5.
db::RecordSet Rows(const QStringList &columns, const QVector<QVariantList> &rows) {
    return db::RecordSet(columns, rows);
}

// Every row below the captions as "a|b|c".
QStringList Shown(const ReportGrid &grid) {
    QStringList out;
    // Row 0 holds the captions, so the result starts at row 1 and its first entry is the first row
    // of the fill. Subtotal and total rows are part of it. A covered cell of a merge still gives
    // its own text here, so merging does not alter these strings.
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columns(); ++c)
            cells << grid.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Sets four members and leaves the others at the defaults of ReportColumn, so a test that needs a
// width, a NULL text, decimals or merging changes the returned column itself. The total flag is
// off unless asked for, whatever the kind.
ReportColumn Column(const QString &field, const QString &caption, ColumnKind kind = ColumnKind::Text,
                    bool total = false) {
    ReportColumn c;
    c.field = field;
    c.caption = caption;
    c.kind = kind;
    c.total = total;
    return c;
}

// A default-constructed QVariant is invalid; the rows use it for a database NULL, as distinct from
// 0 and from an empty string.
const QVariant kNull;

} // namespace

// One table of layouts and rows, each filled into a grid and compared as whole texts. A wrong sum,
// a missing subtotal or a row out of place all show in the same comparison.
TEST(ReportGrid, RowsSubtotalsAndTotals) {
    GridLayout plain;
    plain.columns = {Column("who", "收银员"), Column("amount", "金额", ColumnKind::Money, true),
                     Column("qty", "数量", ColumnKind::Quantity, true), Column("note", "备注")};
    GridLayout grouped = plain;
    // The members are the field to group on, the subtotal's caption, the column that shows the
    // caption and the columns the level merges, none here. The field "grp" is in the set but is no
    // column of the layout, so a group can break where nothing visible changes.
    grouped.levels = {GroupLevel{"grp", "小计：", 0, {}}};
    GridLayout zeroWhenEmpty = plain;
    // The zeros go only to the columns that are totalled: with no rows the total row reads
    // "合计：|0|0|", its note column still empty.
    zeroWhenEmpty.zeroTotalsWhenEmpty = true;
    GridLayout noTotal = plain;
    noTotal.totalRow = false;
    GridLayout nullAsZero = plain;
    // This text stands in for NULL alone. The case with "n/a" uses the same layout and shows
    // "n/a", not "0", and neither of the two adds to the sum.
    nullAsZero.columns[1].nullText = "0";

    const QStringList fields = {"who", "amount", "qty", "note", "grp"};
    struct Case {
        const char *what;
        GridLayout layout;
        QVector<QVariantList> rows;
        QStringList shown;
        // Data rows only: the grouped case of four rows shows eight lines with its subtotals and
        // total, yet expects 4 here.
        int dataRows;
    };
    // In the rounding case two amounts of 0.005 show as 0.01 each, but their subtotal is 0.010 and
    // shows 0.01, not 0.02; three make 0.015, shown as 0.02. Among the bound decimals,
    // 9999999999999.99 shows but is past the largest Money and stays out of the sum: 10.50 + 0.005
    // - 0.25 = 10.255, shown as 10.26. Where a subtotal is out of range the total is refused too,
    // though the whole sum, 1000000000000.00 - 5, would fit again.
    const Case cases[] = {
        {"no rows: the total row alone, with no sums", plain, {}, {"合计：|||"}, 0},
        {"no rows, zero sums asked for", zeroWhenEmpty, {}, {"合计：|0|0|"}, 0},
        {"fixed point: 0.1 + 0.2 is 0.3, a double from the driver shows its decimal",
         plain,
         {{"张三", 0.1, 1, "a", "g1"}, {"李四", QString("0.2"), QString("2.125"), kNull, "g1"}},
         {"张三|0.1|1|a", "李四|0.2|2.125|", "合计：|0.3|3.125|"},
         2},
        {"a NULL amount shows empty and adds nothing",
         plain,
         {{"张三", kNull, kNull, "x", "g1"}, {"张三", 5, 1.5, "y", "g1"}},
         {"张三|||x", "张三|5|1.5|y", "合计：|5|1.5|"},
         2},
        {"a report may show a NULL amount as 0",
         nullAsZero,
         {{"张三", kNull, 1, "", "g"}},
         {"张三|0|1|", "合计：|0|1|"},
         1},
        {"a subtotal closes each group, the total sums every row",
         grouped,
         {{"现金", 10.5, 1, "", "k1"},
          {"现金", 4.5, 1, "", "k1"},
          {"会员卡", 100, 2, "", "k2"},
          {"挂帐", -20, 0, "", "k3"}},
         {"现金|10.5|1|", "现金|4.5|1|", "小计：|15|2|", "会员卡|100|2|", "小计：|100|2|", "挂帐|-20|0|",
          "小计：|-20|0|", "合计：|95|4|"},
         4},
        {"groups break on the key, not on the shown name",
         grouped,
         {{"同名", 1, 1, "", "k1"}, {"同名", 2, 1, "", "k2"}},
         {"同名|1|1|", "小计：|1|1|", "同名|2|1|", "小计：|2|1|", "合计：|3|2|"},
         2},
        {"grouped with no rows: no subtotal", grouped, {}, {"合计：|||"}, 0},
        {"a list without a total row", noTotal, {{"a", 1, 1, "", ""}}, {"a|1|1|"}, 1},
        {"a row shows its figure rounded and adds it unrounded: each total is the exact sum rounded once",
         grouped,
         {{"a", QString("0.005"), QString("0.0005"), "", "k1"},
          {"b", 0.005, 0.0005, "", "k1"},
          {"c", QString("0.005"), QString("0.0005"), "", "k2"}},
         {"a|0.01|0.001|", "b|0.01|0.001|", "小计：|0.01|0.001|", "c|0.01|0.001|", "小计：|0.01|0.001|",
          "合计：|0.02|0.002|"},
         3},
        {"a number column's text that is no number shows as the database gave it and adds nothing",
         nullAsZero,
         {{"a", QString("n/a"), 1, "", ""}, {"b", 2, 1, "", ""}},
         {"a|n/a|1|", "b|2|1|", "合计：|2|2|"},
         2},
        {"a decimal a statements module wrote shows and adds as its text would",
         plain,
         {{"a", db::decimal::Bound(1050, 2), db::decimal::Bound(2125, 3), "", ""},
          {"b", db::decimal::Bound(5, 3), db::decimal::Bound(5, 4), "", ""},
          {"c", db::decimal::Bound(-250000, 6), db::decimal::Bound(3, 0), "", ""},
          {"d", db::decimal::Bound(999999999999999, 2), db::decimal::Bound(1, 7), "", ""}},
         {"a|10.5|2.125|", "b|0.01|0.001|", "c|-0.25|3|", "d|9999999999999.99|0|", "合计：|10.26|5.126|"},
         4},
        {"large sums stay exact",
         plain,
         {{"a", QString("9999999999.99"), 1, "", ""}, {"b", QString("0.01"), 1, "", ""}},
         {"a|9999999999.99|1|", "b|0.01|1|", "合计：|10000000000|2|"},
         2},
        {"a sum past what its kind holds shows the refusal of its field, never a wrapped figure; the "
         "total over it too",
         grouped,
         {{"a", QString("999999999999.99"), QString("99999999999.999"), "", "k1"},
          {"b", QString("0.01"), QString("0.001"), "", "k1"},
          {"c", QString("-5"), QString("-1"), "", "k2"}},
         {"a|999999999999.99|99999999999.999|", "b|0.01|0.001|",
          "小计：|“金额”超出范围，最大为 999999999999.99！|“数量”超出范围，最大为 99999999999.999！|",
          "c|-5|-1|", "小计：|-5|-1|",
          "合计：|“金额”超出范围，最大为 999999999999.99！|“数量”超出范围，最大为 99999999999.999！|"},
         3},
        {"ten of a Money's largest, past int64 at the sums' scale", plain,
         QVector<QVariantList>(10, {"a", QString("999999999999.99"), 1, "", ""}),
         QStringList(10, "a|999999999999.99|1|") << "合计：|“金额”超出范围，最大为 999999999999.99！|10|",
         10},
    };
    for (const Case &c : cases) {
        // A new grid for each case, so no row, merge or width of the case before can help or spoil
        // it.
        ReportGrid grid;
        grid.fill(c.layout, Rows(fields, c.rows));
        EXPECT_EQ(Shown(grid), c.shown) << c.what;
        EXPECT_EQ(grid.dataRowCount(), c.dataRows) << c.what;
        EXPECT_EQ(grid.text(0, 1), "金额") << c.what;
        // The columns here set no twips, so the default of 1200 applies; at 15 twips to the pixel
        // that is 80 pixels. The texts of the first column are short enough not to widen it.
        EXPECT_EQ(grid.columnWidth(0), 1200 / 15) << c.what;
    }
}

// A layout's fields and levels are the set's columns without regard to case, the first of two that
// differ in case alone; a field the set lacks shows as NULL.
TEST(ReportGrid, FieldsAreTheSetsColumnsWithoutRegardToCase) {
    GridLayout layout;
    layout.columns = {Column("Who", "收银员"), Column("Amount", "金额", ColumnKind::Money, true),
                      Column("gone", "无")};
    // The NULL text makes the absent field visible: data rows end in "-", while subtotal and total
    // rows leave that column empty, as it is not totalled.
    layout.columns[2].nullText = "-";
    layout.levels = {GroupLevel{"WHO", "小计：", 0, {}}};
    // The fields of each set found anew, one set after another over the one layout (twice round).
    const std::vector<db::RecordSet> sets = {
        Rows({"who", "AMOUNT", "amount"}, {{"张三", 5, 7}, {"李四", 1, 2}}),
        Rows({"x", "AMOUNT", "who"}, {{7, 5, "张三"}, {2, 1, "李四"}}),
        Rows({"WHO", "amount"}, {{"张三", 5}, {"李四", 1}})};
    ReportGrid grid;
    // The second round also covers the step from the last set back to the first. One grid serves
    // all six fills, so what it found for one set must not outlast that fill.
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < sets.size(); ++i) {
            grid.fill(layout, sets[i]);
            EXPECT_EQ(Shown(grid),
                      QStringList({"张三|5|-", "小计：|5|", "李四|1|-", "小计：|1|", "合计：|6|"}))
                << round << " " << i;
        }
}

TEST(ReportGrid, ComputedColumnsAndRowKinds) {
    GridLayout layout;
    // The empty field name means there is no column of the set to read; the value function below
    // supplies each cell. With the total flag on, the computed values are summed like stored ones.
    ReportColumn balance = Column("", "余额", ColumnKind::Money, true);
    // Works on the row being filled: 100 - 3.3 = 96.7, and a NULL cash counts as 0, so 0 - 1 = -1.
    // The result is handed back as a bound decimal rather than a double, and the total is 95.7.
    balance.value = [](const db::RecordSet &set) {
        return (db::Money::FromValueOrZero(set.value("cash")) -
                db::Money::FromValueOrZero(set.value("change")))
            .bound();
    };
    layout.columns = {Column("who", "收银员"), balance};
    layout.levels = {GroupLevel{"who", "小计：", 0, {}}};
    ReportGrid grid;
    const db::RecordSet rows = Rows({"who", "cash", "change"}, {{"a", 100, 3.3}, {"b", kNull, 1}});
    grid.fill(layout, rows);
    EXPECT_EQ(Shown(grid), QStringList({"a|96.7", "小计：|96.7", "b|-1", "小计：|-1", "合计：|95.7"}));
    // The two groups of one row each give the order caption, data, subtotal, data, subtotal,
    // total, which puts the total at row 5. A row number past that gives an empty text instead of
    // failing.
    EXPECT_EQ(grid.kind(0), RowKind::Caption);
    EXPECT_EQ(grid.kind(1), RowKind::Data);
    EXPECT_EQ(grid.kind(2), RowKind::Subtotal);
    EXPECT_EQ(grid.kind(5), RowKind::Total);
    EXPECT_EQ(grid.text(9, 0), "") << "outside the grid";
}

TEST(ReportGrid, MergesEqualNeighboursOfMergingColumnsOnly) {
    GridLayout layout;
    layout.columns = {Column("who", "收银员"), Column("bill", "帐单"),
                      Column("amount", "金额", ColumnKind::Money, true)};
    // Two adjoining columns merge, each by its own texts: the name covers rows 1 to 4 while the
    // bill beside it breaks after row 2.
    layout.columns[0].merge = true;
    layout.columns[1].merge = true;
    layout.levels = {GroupLevel{"who", "小计：", 0, {}}};
    ReportGrid grid;
    grid.fill(layout, Rows({"who", "bill", "amount"}, {{"张三", "b1", 1},
                                                       {"张三", "b1", 2},
                                                       {"张三", "", 3},
                                                       {"张三", "", 4},
                                                       {"李四", "b2", 5},
                                                       {"李四", "b3", 6}}));
    // Rows: 1-4 张三, 5 小计, 6-7 李四, 8 小计, 9 合计.
    struct Case {
        // Rows are counted with the captions as row 0. "merged" is the number of rows the cell
        // covers: more than 1 at the top of a merge, 1 for a cell that stands alone and 0 for one
        // covered by the cell above.
        int row, column, merged;
    };
    // The name covers 1 to 4 and stops at the subtotal in row 5, which belongs to no merge. The
    // amount in column 2 does not merge, as its merge flag is off.
    const Case cases[] = {
        {1, 0, 4}, {2, 0, 0}, {4, 0, 0}, {5, 0, 1}, {6, 0, 2}, {7, 0, 0},
        {8, 0, 1}, {9, 0, 1}, {1, 1, 2}, {2, 1, 0}, {3, 1, 1}, {4, 1, 1}, // empty texts never merge
        {6, 1, 1}, {7, 1, 1}, {1, 2, 1}, {0, 0, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MergedRows(grid, c.row, c.column), c.merged) << c.row << "," << c.column;
        // The view's spans are counted without the caption row, hence row - 1, and the caption row
        // itself has no counterpart there. A covered cell is left out because it is not the top of
        // a span, so 0 is not what the view would report for it.
        if (c.row > 0 && c.merged > 0) {
            EXPECT_EQ(grid.rowSpan(c.row - 1, c.column), c.merged) << c.row << "," << c.column;
        }
    }
    EXPECT_EQ(grid.text(2, 0), "张三") << "a merged cell keeps its own text for the export";

    // The same grid is filled again with a single row. Cell (0, 0) of the view spanned four rows
    // after the first fill and has to be back at 1.
    grid.fill(layout, Rows({"who", "bill", "amount"}, {{"王五", "b9", 1}}));
    EXPECT_EQ(grid.rowSpan(0, 0), 1) << "a new fill drops the old merges";

    // A number column merges the texts it shows: a value rounded to its decimals, NULL shown as "0".
    GridLayout numbers;
    // Both columns read the same field, so any difference between their merges comes from how each
    // one shows the value.
    numbers.columns = {Column("q", "数量", ColumnKind::Quantity), Column("q", "人数", ColumnKind::Quantity)};
    numbers.columns[0].decimals = 1;
    numbers.columns[1].nullText = "0";
    for (ReportColumn &c : numbers.columns)
        c.merge = true;
    grid.fill(numbers, Rows({"q"}, {{1.24}, {1.21}, {1.3}, {kNull}, {0}, {0}, {2}}));
    // With one decimal, 1.24 and 1.21 both show 1.2 and merge, 1.3 stands alone, NULL is empty and
    // the two zeros merge. In the second column 1.24, 1.21 and 1.3 differ, while NULL shown as "0"
    // joins the two zeros after it and covers three rows.
    const QVector<int> rounded = {2, 0, 1, 1, 2, 0, 1}, nullAsZero = {1, 1, 1, 3, 0, 0, 1};
    // The arrays hold the seven data rows from 0; the grid has its captions in row 0, hence r + 1.
    // The total row after them is not checked.
    for (int r = 0; r < rounded.size(); ++r) {
        EXPECT_EQ(MergedRows(grid, r + 1, 0), rounded[r]) << r << ": " << grid.text(r + 1, 0).toStdString();
        EXPECT_EQ(MergedRows(grid, r + 1, 1), nullAsZero[r])
            << r << ": " << grid.text(r + 1, 1).toStdString();
    }
}

// Two and three levels: a subtotal row per level in nesting order, each level's caption in its own
// column, the outer merge columns repeated on inner subtotal rows and merged over the whole group.
TEST(ReportGrid, GroupLevels) {
    const QStringList fields = {"dept", "cat", "item", "amount"};
    // Rows of one group stand next to each other, and the second department has a single item, so
    // groups of one row occur at each level.
    const QVector<QVariantList> rows = {
        {"热菜部", "荤菜", "宫保鸡丁", 10},
        {"热菜部", "荤菜", "回锅肉", 20},
        {"热菜部", "素菜", "炒青菜", 5},
        {"冷菜部", "凉菜", "拍黄瓜", 3},
    };
    // Levels are listed outermost first. Level k captions its subtotals in column k and merges
    // that same column, so a depth of 2 groups by department and then category and leaves the item
    // column unmerged.
    auto layoutOf = [](int depth) {
        GridLayout layout;
        layout.columns = {Column("dept", "部门"), Column("cat", "商品类别"), Column("item", "商品"),
                          Column("amount", "金额", ColumnKind::Money, true)};
        const char *levelFields[] = {"dept", "cat", "item"};
        for (int k = 0; k < depth; ++k) {
            GroupLevel level;
            level.field = levelFields[k];
            level.captionColumn = k;
            level.mergeColumns = {k};
            layout.levels << level;
        }
        return layout;
    };
    // The shown rows are the same four dishes at each depth; only the subtotal rows among them and
    // the merges change.
    struct Case {
        int depth;
        QStringList shown;
        // Per merged cell: row, column, rows covered.
        QVector<std::array<int, 3>> merges;
    };
    // The department cell covers its inner subtotals but not its own. At two levels 热菜部 has three
    // dishes and two category subtotals, so it covers rows 1 to 5 and its subtotal is row 6. At
    // three levels there are three item subtotals as well, which makes 3 + 3 + 2 = 8 rows. The
    // first category then covers 4 rows: two dishes, each with its item subtotal.
    const Case cases[] = {
        {1,
         {"热菜部|荤菜|宫保鸡丁|10", "热菜部|荤菜|回锅肉|20", "热菜部|素菜|炒青菜|5", "小计：|||35",
          "冷菜部|凉菜|拍黄瓜|3", "小计：|||3", "合计：|||38"},
         {{1, 0, 3}, {2, 0, 0}, {4, 0, 1}, {5, 0, 1}}},
        {2,
         {"热菜部|荤菜|宫保鸡丁|10", "热菜部|荤菜|回锅肉|20", "热菜部|小计：||30", "热菜部|素菜|炒青菜|5",
          "热菜部|小计：||5", "小计：|||35", "冷菜部|凉菜|拍黄瓜|3", "冷菜部|小计：||3", "小计：|||3",
          "合计：|||38"},
         {{1, 0, 5}, {5, 0, 0}, {6, 0, 1}, {1, 1, 2}, {3, 1, 1}, {4, 1, 1}, {7, 0, 2}, {7, 1, 1}}},
        {3,
         {"热菜部|荤菜|宫保鸡丁|10", "热菜部|荤菜|小计：|10", "热菜部|荤菜|回锅肉|20",
          "热菜部|荤菜|小计：|20", "热菜部|小计：||30", "热菜部|素菜|炒青菜|5", "热菜部|素菜|小计：|5",
          "热菜部|小计：||5", "小计：|||35", "冷菜部|凉菜|拍黄瓜|3", "冷菜部|凉菜|小计：|3",
          "冷菜部|小计：||3", "小计：|||3", "合计：|||38"},
         {{1, 0, 8}, {1, 1, 4}, {1, 2, 1}, {5, 1, 1}, {6, 1, 2}, {10, 0, 3}}},
    };
    for (const Case &c : cases) {
        ReportGrid grid;
        const GridLayout layout = layoutOf(c.depth);
        grid.fill(layout, Rows(fields, rows));
        EXPECT_EQ(Shown(grid), c.shown) << c.depth << " levels";
        // The four dishes stay four however many subtotal rows the depth adds.
        EXPECT_EQ(grid.dataRowCount(), 4);
        EXPECT_EQ(grid.countedRows(), c.shown.size()) << "the count takes subtotal and total rows";
        for (const auto &m : c.merges) {
            EXPECT_EQ(MergedRows(grid, m[0], m[1]), m[2]) << c.depth << " levels, " << m[0] << "," << m[1];
            // As the view counts from the first row below the captions, one is taken off. Cells
            // listed with 0 are covered ones and have no span of their own to compare.
            if (m[2] > 0) {
                EXPECT_EQ(grid.rowSpan(m[0] - 1, m[1]), m[2])
                    << c.depth << " levels, " << m[0] << "," << m[1];
            }
        }
        // The same layout translated for the workbook counts its columns from 1: the innermost
        // level at depth 2 has caption column 1 in the grid and 2 here, and its merge column moves
        // likewise.
        const auto workbook = WorkbookGroupLevels(layout);
        // This has to be an ASSERT: it leaves the test on a mismatch, and calling back() on an
        // empty vector would be undefined.
        ASSERT_EQ(int(workbook.size()), c.depth);
        EXPECT_EQ(workbook.back().captionColumn, c.depth);
        EXPECT_EQ(workbook.back().mergeColumns, std::vector<int>{c.depth});
    }
}

// A level shows its own caption on its subtotal rows, and a merged column merges within each group only.
TEST(ReportGrid, OneLevelWithItsCaption) {
    GridLayout layout;
    layout.columns = {Column("who", "收银员"), Column("amount", "金额", ColumnKind::Money, true)};
    // Merging comes from the column's flag this time; the level's own list of merge columns is
    // empty.
    layout.columns[0].merge = true;
    // The caption ends in a plain ":" where the total row has the full-width "：", so a subtotal
    // row showing any text but the level's own would fail the comparison.
    layout.levels = {GroupLevel{"who", "小计:", 0, {}}};
    ReportGrid grid;
    grid.fill(layout, Rows({"who", "amount"}, {{"a", 1}, {"a", 2}, {"b", 3}}));
    EXPECT_EQ(Shown(grid), QStringList({"a|1", "a|2", "小计:|3", "b|3", "小计:|3", "合计：|6"}));
    // One entry per grid row from the captions down: the captions, the two rows of "a" as 2 and 0,
    // its subtotal, the row of "b", its subtotal and the total.
    const int merged[] = {1, 2, 0, 1, 1, 1, 1};
    for (int r = 0; r < grid.rows(); ++r)
        EXPECT_EQ(MergedRows(grid, r, 0), merged[r]) << r;
}

// An empty result may show its subtotal rows: one per level, innermost first, captions only, then the
// total; with rows the layout shows what it shows without the flag.
TEST(ReportGrid, SubtotalsOfAnEmptyResult) {
    ReportColumn rate = Column("rate", "折扣率", ColumnKind::Rate, true);
    // Both sums are of the same field, so the ratio is 100 wherever there is an amount: 12 / 12 ×
    // 100. Adding the two rates of 100 would show 200.
    rate.totalValue = RatioOfSums("amount", "amount", 100);
    // Without rows there is no ratio, and this text is what fills the rate column of a total row
    // that shows zeros. With the zeros switched off the cell stays empty in spite of it.
    rate.nullText = "0";
    GridLayout oneLevel;
    oneLevel.columns = {Column("m", "付款方式"), Column("who", "收银员"),
                        Column("amount", "收进金额", ColumnKind::Money, true), rate};
    oneLevel.columns[0].merge = true;
    oneLevel.levels = {GroupLevel{"m", "小计：", 0, {}}};
    oneLevel.zeroTotalsWhenEmpty = true;
    oneLevel.subtotalsWhenEmpty = true;
    GridLayout twoLevels = oneLevel;
    // The second level captions its subtotal in column 1. Its empty row therefore reads
    // "|收银员小计：||", with no outer group name to repeat in column 0.
    twoLevels.levels = {GroupLevel{"m", "小计：", 0, {0}}, GroupLevel{"who", "收银员小计：", 1, {1}}};
    GridLayout blankTotal = oneLevel;
    blankTotal.zeroTotalsWhenEmpty = false;
    GridLayout noLevel = oneLevel;
    noLevel.levels.clear();
    GridLayout without = oneLevel;
    without.subtotalsWhenEmpty = false;
    const QVector<QVariantList> someRows = {{"现金", "张三", 5, 100}, {"现金", "李四", 7, 100}};
    struct Case {
        const char *what;
        GridLayout layout;
        QVector<QVariantList> rows;
        QStringList shown;
        // The kinds of the rows below the captions, in order. They are checked beside the texts
        // because a subtotal and a total without sums differ only in their caption.
        QVector<RowKind> kinds;
    };
    const Case cases[] = {
        {"one level: an empty subtotal, then the total with its zeros",
         oneLevel,
         {},
         {"小计：|||", "合计：||0|0"},
         {RowKind::Subtotal, RowKind::Total}},
        {"two levels: the inner subtotal first",
         twoLevels,
         {},
         {"|收银员小计：||", "小计：|||", "合计：||0|0"},
         {RowKind::Subtotal, RowKind::Subtotal, RowKind::Total}},
        {"a total without zeros stays empty beside the subtotal",
         blankTotal,
         {},
         {"小计：|||", "合计：|||"},
         {RowKind::Subtotal, RowKind::Total}},
        {"no level: no subtotal to show", noLevel, {}, {"合计：||0|0"}, {RowKind::Total}},
        {"without the flag: no subtotal", without, {}, {"合计：||0|0"}, {RowKind::Total}},
        {"with rows the flag changes nothing",
         oneLevel,
         someRows,
         {"现金|张三|5|100", "现金|李四|7|100", "小计：||12|100", "合计：||12|100"},
         {RowKind::Data, RowKind::Data, RowKind::Subtotal, RowKind::Total}},
    };
    for (const Case &c : cases) {
        ReportGrid grid;
        grid.fill(c.layout, Rows({"m", "who", "amount", "rate"}, c.rows));
        EXPECT_EQ(Shown(grid), c.shown) << c.what;
        EXPECT_EQ(grid.countedRows(), c.shown.size()) << c.what;
        EXPECT_EQ(grid.dataRowCount(), c.rows.size()) << c.what;
        QVector<RowKind> kinds;
        for (int r = 1; r < grid.rows(); ++r) {
            kinds << grid.kind(r);
            // Column 2 is the amount. Its text is empty, and "known" must be false too, so that an
            // empty subtotal is not taken for a sum of 0. With no data rows there is nothing to
            // merge, so the caption cell covers just its own row.
            if (c.rows.isEmpty() && grid.kind(r) == RowKind::Subtotal) {
                EXPECT_FALSE(grid.value(r, 2).known) << c.what << ": an empty subtotal has no sum";
                EXPECT_EQ(MergedRows(grid, r, 0), 1) << c.what << ", row " << r;
            }
        }
        EXPECT_EQ(kinds, c.kinds) << c.what;
    }
}

// Totals that are not sums: a rate as a ratio of sums; a rate column without one is never added up.
TEST(ReportGrid, ComputedTotals) {
    ReportColumn rate = Column("rate", "折扣率", ColumnKind::Rate, true);
    // The ratio is taken from the sums of the rows the total covers: for 鱼 it is 43 / 50 × 100 =
    // 86, where the average of 90 and 80 would be 85. Over all rows 53 / 60 × 100 is 88.333, shown
    // as 88.33.
    rate.totalValue = RatioOfSums("after", "before", 100);
    rate.nullText = "0";
    // Reads the same field and asks for a total, but has no totalValue. Its subtotal and total
    // cells stay empty, as a sum of rates would mean nothing.
    ReportColumn plainRate = Column("rate", "折扣", ColumnKind::Rate, true);
    GridLayout layout;
    layout.columns = {Column("item", "商品"), Column("before", "折前", ColumnKind::Money, true),
                      Column("after", "折后", ColumnKind::Money, true), rate, plainRate};
    layout.levels = {GroupLevel{"item", "小计：", 0, {}}};
    // With no rows the amounts show 0 by this flag, while the 0 in the first rate column is its
    // NULL text. The second rate column has neither a ratio nor a NULL text and stays empty.
    layout.zeroTotalsWhenEmpty = true;
    const QStringList fields = {"item", "before", "after", "rate"};
    struct Case {
        const char *what;
        QVector<QVariantList> rows;
        QStringList shown;
    };
    const Case cases[] = {
        {"ratio of sums, not a sum or average of rates",
         {{"鱼", 30, 27, 90}, {"鱼", 20, 16, 80}, {"虾", 10, 10, 100}},
         {"鱼|30|27|90|90", "鱼|20|16|80|80", "小计：|50|43|86|", "虾|10|10|100|100", "小计：|10|10|100|",
          "合计：|60|53|88.33|"}},
        {"a zero denominator shows the column's NULL text",
         {{"赠", 0, 0, kNull}},
         {"赠|0|0|0|", "小计：|0|0|0|", "合计：|0|0|0|"}},
        {"no rows: no ratio", {}, {"合计：|0|0|0|"}},
    };
    for (const Case &c : cases) {
        ReportGrid grid;
        grid.fill(layout, Rows(fields, c.rows));
        EXPECT_EQ(Shown(grid), c.shown) << c.what;
    }
}

// Rank texts as the statements module gives them and typed values: numbers as numbers, a rank as its
// position, never totalled; groups keep their rows and their sums.
TEST(ReportGrid, RankAndTypedValues) {
    GridLayout layout;
    layout.columns = {Column("who", "服务员"), RankColumn("rank", "名次", 1000),
                      Column("amount", "金额", ColumnKind::Money, true),
                      Column("qty", "数量", ColumnKind::Quantity, true)};
    const QStringList fields = {"who", "rank", "amount", "qty"};
    // The amounts come as integers and as a string and are summed alike: 100 + 9.5 + 20 - 3 =
    // 126.5. The quantity of 丙 is NULL.
    const QVector<QVariantList> rows = {{"甲", "第1名", 100, 1},
                                        {"乙", "第2名", QString("9.5"), 3},
                                        {"丙", "倒数第2名", 20, kNull},
                                        {"丁", "倒数第1名", -3, 2}};
    ReportGrid grid;
    grid.fill(layout, Rows(fields, rows));
    EXPECT_EQ(grid.text(5, 0), "合计：");
    EXPECT_EQ(grid.text(5, 2), "126.5");
    EXPECT_EQ(grid.text(5, 1), "") << "a rank is never totalled";
    for (int r = 1; r <= 4; ++r) {
        const QVariantList &row = rows[r - 1];
        EXPECT_EQ(grid.text(r, 1), row[1].toString());
        // The value runs 0, 1, 2, 3 down the rows, so the last place, 倒数第1名, gets 3. The digits in
        // the texts run 1, 2, 2, 1 and could not put the rows in order.
        EXPECT_EQ(grid.value(r, 1).units, r - 1) << "a rank's value is its position";
        // Units are the whole number behind the amount, in hundredths: 9.5 is 950. Comparing them
        // avoids any rounding of a double.
        EXPECT_EQ(grid.value(r, 2).units, db::Money::FromValueOrZero(row[2]).units());
    }
    // The "known" flag tells a NULL from a real 0, which the units alone could not. A grid that
    // has not been filled answers in the same way for any-looking row instead of failing.
    EXPECT_FALSE(grid.value(3, 3).known) << "a NULL has no value";
    EXPECT_EQ(ReportGrid().value(1, 0).known, false);

    GridLayout grouped = layout;
    // The rank texts are empty here and the group key is no column of the layout, so the breaks
    // come from "grp" alone: 5 + 7 = 12 and 1 + 3 = 4.
    grouped.levels = {GroupLevel{"grp", "小计：", 0, {}}};
    grid.fill(
        grouped,
        Rows({"who", "rank", "amount", "qty", "grp"},
             {{"a", "", 5, 1, "g1"}, {"b", "", 7, 1, "g1"}, {"c", "", 1, 1, "g2"}, {"d", "", 3, 1, "g2"}}));
    EXPECT_EQ(Shown(grid), QStringList({"a||5|1", "b||7|1", "小计：||12|2", "c||1|1", "d||3|1", "小计：||4|2",
                                        "合计：||16|4"}));
    // Row 3 is the first subtotal. Its 12 is held as 1200 hundredths, so a subtotal can be read as
    // a number without parsing its text.
    EXPECT_EQ(grid.value(3, 2).units, 1200) << "a subtotal's value is typed too";
}

// The rows an export takes are those of the moment it takes them: a second fill or a clear of the grid
// afterwards leaves them (texts, own texts and numbers) as they were.
TEST(ReportGrid, TakenRowsKeepTheirTextsThroughAFillAndAClear) {
    GridLayout layout;
    layout.columns = {Column("who", "服务员"), RankColumn("rank", "名次", 1000),
                      Column("amount", "金额", ColumnKind::Money, true)};
    const QStringList fields = {"who", "rank", "amount"};
    ReportGrid grid;
    grid.fill(layout,
              Rows(fields, {{"甲", "第1名", 100}, {"乙", "第2名", QString("9.5")}, {"丙", "第3名", kNull}}));
    // Reads each row's texts at the time of the call. It is applied to the taken rows only after
    // the grid has been refilled and cleared, which is when a link back to the grid's current rows
    // would show.
    const auto joined = [](const TableRows &rows) {
        QStringList out;
        for (std::size_t r = 0; r < rows.size(); ++r)
            out << rows[r].join(QLatin1Char('|'));
        return out;
    };
    const QStringList first = {"甲|第1名|100", "乙|第2名|9.5", "丙|第3名|", "合计：||109.5"};
    ASSERT_EQ(Shown(grid), first);
    // The rows are taken before the second fill and read after it. Making the texts on demand
    // means the source must hold on to what it needs from this fill for as long as it lives.
    const TableRows takenFirst = ShownRowSource(grid);
    EXPECT_TRUE(takenFirst.onDemand()) << "no text is made when the rows are taken";
    grid.fill(layout, Rows(fields, {{"戊", "第9名", 7}, {"丁", "倒数第1名", -3}}));
    ASSERT_EQ(Shown(grid), QStringList({"戊|第9名|7", "丁|倒数第1名|-3", "合计：||4"}));
    const TableRows takenSecond = ShownRowSource(grid);
    // The order matters: both sources are taken by now, and the clear must reach neither of them.
    // A source taken after it has no rows at all, not even a total row.
    grid.clear(layout);
    EXPECT_EQ(joined(takenFirst), first);
    EXPECT_EQ(joined(takenSecond), QStringList({"戊|第9名|7", "丁|倒数第1名|-3", "合计：||4"}));
    EXPECT_EQ(ShownRowSource(grid).size(), 0u);
}

// A merged cell shows its text at the top of its span; an unmerged cell keeps its column's alignment.
TEST(ReportGrid, MergedTextStandsAtTheTop) {
    GridLayout layout;
    layout.columns = {Column("who", "收银员"), Column("amount", "金额", ColumnKind::Money, true)};
    layout.columns[0].merge = true;
    // Centred both ways, so the merged cell can be seen to change its vertical part to the top
    // while the horizontal part stays as set.
    layout.columns[0].alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    ReportGrid grid;
    grid.fill(layout, Rows({"who", "amount"}, {{"a", 1}, {"a", 2}, {"b", 3}}));
    // Asks the model for the alignment the view paints with. The model has no caption row, so grid
    // row 1 is its row 0.
    auto alignment = [&](int row) {
        return grid.gridModel()->index(row - 1, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // The merge is checked first, as the alignment of row 1 means something only if "a" really
    // covers two rows. Row 3 is the single "b" and keeps the column's own centring.
    EXPECT_EQ(MergedRows(grid, 1, 0), 2);
    EXPECT_EQ(alignment(1), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_EQ(alignment(3), Qt::AlignHCenter | Qt::AlignVCenter);
}

// "共 N 条" counts every row below the captions: result, subtotal and total rows; a blank row under a
// list (a total row without a caption) is not a total and does not count.
TEST(ReportGrid, CountedRows) {
    GridLayout summary;
    summary.columns = {Column("m", "付款方式"), Column("amount", "收进金额", ColumnKind::Money, true)};
    GridLayout detail = summary;
    detail.levels = {GroupLevel{"m", "小计：", 0, {}}};
    GridLayout blankLast = summary;
    // Clears only the caption and leaves the total row switched on, unlike the list below, which
    // has no such row. Both count 8, the first by leaving its last row out.
    blankLast.totalCaption.clear();
    GridLayout list = summary;
    list.totalRow = false;
    QVector<QVariantList> methods;
    // Eight different names, m0 to m7, so each forms its own group: in detail that is 8 rows + 8
    // subtotals + 1 total = 17.
    for (int i = 0; i < 8; ++i)
        methods.append({QString("m%1").arg(i), i});
    struct Case {
        const char *what;
        GridLayout layout;
        QVector<QVariantList> rows;
        int counted;
    };
    const Case cases[] = {
        {"a summary of 8 methods and its total", summary, methods, 9},
        {"8 methods in detail: a subtotal each and the total", detail, methods, 17},
        {"an empty result: the total row", detail, {}, 1},
        {"a blank last row is not counted", blankLast, methods, 8},
        {"a list without a total", list, methods, 8},
        {"counting result rows only",
         [&] {
             // Starts from the detail layout, whose 17 rows stay in the grid; the flag changes
             // only the count, which falls back to the 8 result rows.
             GridLayout l = detail;
             l.countResultRowsOnly = true;
             return l;
         }(),
         methods, 8},
    };
    for (const Case &c : cases) {
        ReportGrid grid;
        grid.fill(c.layout, Rows({"m", "amount"}, c.rows));
        EXPECT_EQ(grid.countedRows(), c.counted) << c.what;
    }
}

// A column is as wide as its given twips at least, and as wide as its caption and its widest text,
// so a year's amounts, long keys and times show whole.
TEST(ReportGrid, ColumnsAreWideEnoughForTheirTexts) {
    GridLayout layout;
    layout.columns = {Column("key", "单号"), Column("at", "时间"),
                      Column("amount", "金额", ColumnKind::Money, true),
                      Column("name", "一个很长很长很长的栏目标题")};
    // 600 twips are 40 pixels, meant to be too narrow for the long texts, so that the texts decide
    // the width. The last column gets 3000 afterwards, to check the given width as the lower
    // bound.
    for (ReportColumn &c : layout.columns)
        c.twips = 600;
    layout.columns[3].twips = 3000;
    QVector<QVariantList> rows;
    for (int i = 0; i < 1000; ++i)
        rows.append({QString::number(i), "2026-12-20", "1.5", "x"});
    // The long texts stand in the middle, past the rows measured at either end.
    rows[500] = {"2026122000000123", "2026-12-20 23:59:59", "22706549.24", "x"};
    ReportGrid grid;
    grid.fill(layout, Rows({"key", "at", "amount", "name"}, rows));
    // Cell texts are measured in the grid's own font. The checks ask for at least that width,
    // which leaves room for whatever margin a cell adds.
    const QFontMetrics cells(grid.font());
    EXPECT_GE(grid.columnWidth(0), cells.horizontalAdvance("2026122000000123"));
    EXPECT_GE(grid.columnWidth(1), cells.horizontalAdvance("2026-12-20 23:59:59"));
    // The total, 1.5 × 999 + 22706549.24, is wider still.
    EXPECT_EQ(grid.text(grid.rows() - 1, 2), "22708047.74");
    // The total is not in the result set and exists only once the rows are summed, so the width
    // has to take in the total row as well as the data.
    EXPECT_GE(grid.columnWidth(2), cells.horizontalAdvance("22708047.74"));
    EXPECT_GE(grid.columnWidth(3), 3000 / 15); // the given width is the least
    // The caption is measured in the header's font, which need not be the font of the cells.
    EXPECT_GE(grid.columnWidth(3),
              grid.horizontalHeader()->fontMetrics().horizontalAdvance(layout.columns[3].caption));
}

// The grid measures only the rows that can be widest, working out a number's text length from its
// value, and a fill of few rows measures every row at once: each width is the one of measuring every
// row's text.
TEST(ReportGrid, WidthsAreThoseOfMeasuringEveryRow) {
    GridLayout layout;
    // The last column shows the reals as the set gives them.
    layout.columns = {Column("a", "短", ColumnKind::Money),
                      Column("a", "整", ColumnKind::Money),
                      Column("a", "四位", ColumnKind::Money),
                      Column("q", "一位", ColumnKind::Quantity),
                      Column("q", "数量", ColumnKind::Quantity),
                      Column("t", "文字"),
                      Column("a", "实数")};
    // Three Money columns read the one field "a" with no, zero and four decimals set, and the last
    // column reads it as text. The same value thus has texts of different lengths, and a width
    // worked out for one column would not fit another.
    layout.columns[1].decimals = 0;
    layout.columns[2].decimals = 4;
    layout.columns[3].decimals = 1;
    for (ReportColumn &c : layout.columns)
        c.twips = 15; // one pixel: the texts decide
    layout.levels = {GroupLevel{"g", "小计：", 0, {}}};
    struct Case {
        // The group key is the row number divided by perGroup, which puts subtotal rows in among
        // the measured ones.
        int rows, perGroup;
        int longAt[3]; // the rows of the longer texts
    };
    // Two thousand rows, the longer texts in the middle, past the rows measured at either end; and a
    // dozen, each of its rows measured.
    for (const Case &c : {Case{2000, 300, {800, 1000, 1100}}, Case{12, 4, {5, 8, 9}}}) {
        QVector<QVariantList> rows;
        for (int i = 0; i < c.rows; ++i) {
            // Ordinary rows stay short. Up to row 1999 the amounts run to 739.63 at most, as 1999
            // × 37 = 73963, with every seventh negative, and the quantities stay below 7 with 0 to
            // 3 decimals. The three rows put in below therefore hold the widest texts among the
            // data.
            const double a = (i % 7 == 0 ? -1 : 1) * double(i * 37 % 100000) / 100.0;
            const QString q =
                QString::number((i % 5 == 0 ? -1 : 1) * double(i * 13 % 7000) / 1000.0, 'f', i % 4);
            rows.append({a, q, QString(i % 3, QChar(u'字')), i / c.perGroup});
        }
        // "1000000000" is one character longer than "1000000.1" and wider, though a number's text with
        // its decimals kept would be as long; the real -987654.105 is the longest text of all.
        rows[c.longAt[0]] = {QString("1000000.1"), QString("-0.0005"), QString("一二三四五六七八"),
                             c.longAt[0] / c.perGroup};
        rows[c.longAt[1]] = {QString("1000000000"), QString("123456.7891"), QString("x"),
                             c.longAt[1] / c.perGroup};
        // Given as a double, not a string: the last column shows all three decimals, while the
        // Money columns show it rounded to theirs.
        rows[c.longAt[2]] = {-987654.105, QString("0.5"), QString("x"), c.longAt[2] / c.perGroup};
        ReportGrid grid;
        grid.fill(layout, Rows({"a", "q", "t", "g"}, rows));
        for (int col = 0; col < grid.columns(); ++col) {
            // The yardstick measures the text of every row, subtotals and total included. Its rows
            // count from below the captions, hence rows() - 1 of them and text(r + 1, col). The 1
            // matches the columns' 15 twips, a single pixel.
            const int all = platform::FittedColumnWidth(&grid, col, 1, grid.rows() - 1,
                                                        [&](int r) { return grid.text(r + 1, col); });
            EXPECT_EQ(grid.columnWidth(col), all)
                << c.rows << " rows, " << layout.columns[col].caption.toStdString();
        }
    }
}

TEST(ReportGrid, FixedDecimalsAndCellColours) {
    GridLayout layout;
    layout.columns = {Column("name", "商品名称"), Column("rank", "名次", ColumnKind::Rank),
                      Column("quantity", "库存数量", ColumnKind::Quantity, true)};
    // Fixed decimals pad as well as round: 0 shows as 0.00 and 39301.5 as 39301.50, and the total
    // follows with 39265.50. A NULL stays empty and is not padded to zero.
    layout.columns[2].decimals = 2;
    // A cell's colour may come from another field of its row: the name is coloured by the rank
    // beside it, and the rank column itself, having no colour function, stays plain.
    layout.columns[0].colour = RankColour("rank");
    // The field "warning" is in the set but not shown. A value of 1 colours the quantity and 0
    // leaves it plain.
    layout.columns[2].colour = RedWhen("warning");
    ReportGrid grid;
    grid.fill(layout, Rows({"name", "rank", "quantity", "warning"}, {{"a", "第1名", 0, 1},
                                                                     {"b", "倒数第1名", -36, 0},
                                                                     {"c", "", "39301.5", kNull},
                                                                     {"d", "", kNull, 1}}));
    EXPECT_EQ(Shown(grid),
              (QStringList{"a|第1名|0.00", "b|倒数第1名|-36.00", "c||39301.50", "d||", "合计：||39265.50"}));
    EXPECT_EQ(grid.colour(1, 0), kTopRankColour);
    EXPECT_EQ(grid.colour(2, 0), kBottomRankColour);
    EXPECT_FALSE(grid.colour(3, 0).isValid());
    EXPECT_EQ(grid.colour(1, 2), kWarningColour);
    EXPECT_FALSE(grid.colour(2, 2).isValid());
    EXPECT_FALSE(grid.colour(1, 1).isValid()); // a column without colours keeps the standard
    EXPECT_FALSE(grid.colour(5, 2).isValid()); // and so does the total row
    // What the view paints comes from the model, so the colour is checked there too. Model row 0
    // is grid row 1, as the captions are not in the model.
    EXPECT_EQ(grid.gridModel()->data(grid.gridModel()->index(0, 2), Qt::ForegroundRole).value<QColor>(),
              kWarningColour);
}

// A quantity in its rows' units adds up where every row under the sum names one unit, else stays empty.
TEST(ReportGrid, QuantitiesAddUpInOneUnitOnly) {
    GridLayout layout;
    layout.columns = {Column("g", "类"), Column("q", "数量", ColumnKind::Quantity, true),
                      Column("a", "金额", ColumnKind::Money, true)};
    // The two fields name the units of one row. They must agree within the row and from row to
    // row, or the quantity's sum is left empty; the amount names no units and is summed
    // regardless.
    layout.columns[1].unitFields = {"unit", "unitmax"};
    layout.levels = {GroupLevel{"g", "小计：", 0, {}}};
    ReportGrid grid;
    // 热菜 is all in 份 and gives 3. 酒水 mixes 瓶 and 扎, 凉菜 has two units within its single row and 汤
    // has none, so their subtotals are empty. The grand total covers all of these and is empty
    // too, while the amounts still come to 75.
    grid.fill(layout, Rows({"g", "q", "a", "unit", "unitmax"}, {{"热菜", 1, 10, "份", "份"},
                                                                {"热菜", 2, 20, "份", "份"},
                                                                {"酒水", 3, 30, "瓶", "瓶"},
                                                                {"酒水", 1, 5, "扎", "扎"},
                                                                {"凉菜", 1, 5, "份", "盘"},
                                                                {"汤", 1, 5, kNull, kNull}}));
    EXPECT_EQ(Shown(grid),
              (QStringList{"热菜|1|10", "热菜|2|20", "小计：|3|30", "酒水|3|30", "酒水|1|5", "小计：||35",
                           "凉菜|1|5", "小计：||5", "汤|1|5", "小计：||5", "合计：||75"}));
    // Two groups in one unit: the total is 1 + 2 = 3. It is filled into the grid that has just
    // held mixed units, so nothing of that finding may carry over.
    grid.fill(layout, Rows({"g", "q", "a", "unit", "unitmax"},
                           {{"热菜", 1, 10, "份", "份"}, {"凉菜", 2, 20, "份", "份"}}));
    EXPECT_EQ(grid.text(grid.rows() - 1, 1), "3") << "the total over groups of one unit";
}

// Each maker sets its kind with the kind's alignment and total; the options change one thing each and
// keep what the maker set.
TEST(ReportColumns, MakersAndTheirOptions) {
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    // Serves only as a function to be set; the checks ask whether a column holds one and do not
    // call it.
    const auto computed = [](const db::RecordSet &) { return QVariant(QStringLiteral("7.50")); };
    struct Case {
        const char *what;
        ReportColumn column;
        QString field;
        ColumnKind kind;
        Qt::Alignment alignment;
        bool total;
    };
    // Money and quantity are totalled from the start; a rate is right-aligned like them but not
    // totalled. A computed column has no field and the kind Text, yet is right-aligned.
    const Case cases[] = {
        {"text", TextColumn("a", "甲", 900), "a", ColumnKind::Text, left, false},
        {"date", DateColumn("a", "甲", 900), "a", ColumnKind::Date, left, false},
        {"money", MoneyColumn("a", "甲", 900), "a", ColumnKind::Money, right, true},
        {"quantity", QuantityColumn("a", "甲", 900), "a", ColumnKind::Quantity, right, true},
        {"rate", RateColumn("a", "甲", 900), "a", ColumnKind::Rate, right, false},
        {"rank", RankColumn("a", "甲", 900), "a", ColumnKind::Rank, left, false},
        {"computed", ComputedColumn("甲", 900, computed), "", ColumnKind::Text, right, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.column.field, c.field) << c.what;
        EXPECT_EQ(c.column.caption, "甲") << c.what;
        EXPECT_EQ(c.column.twips, 900) << c.what;
        EXPECT_EQ(c.column.kind, c.kind) << c.what;
        EXPECT_EQ(c.column.alignment, c.alignment) << c.what;
        EXPECT_EQ(c.column.total, c.total) << c.what;
        EXPECT_FALSE(c.column.merge) << c.what;
        EXPECT_EQ(c.column.nullText, "") << c.what;
        // -1 stands for no fixed number of decimals, which keeps it apart from 0, a valid choice
        // that shows whole numbers.
        EXPECT_EQ(c.column.decimals, -1) << c.what;
        // Only the computed column may have a value function. The name is turned into a
        // std::string because comparing two char pointers would compare addresses, not texts.
        EXPECT_EQ(bool(c.column.value), std::string(c.what) == "computed") << c.what;
    }

    // Each option is given something other than what MoneyColumn sets, so one that did nothing
    // would be noticed. computedBy adds the function without clearing the field or changing the
    // kind.
    const ReportColumn money = MoneyColumn("a", "甲", 900)
                                   .merged()
                                   .nullAs("0")
                                   .totalled(false)
                                   .fixed(2)
                                   .aligned(Qt::AlignCenter)
                                   .inUnits({"u"})
                                   .computedBy(computed);
    EXPECT_EQ(money.field, "a");
    EXPECT_EQ(money.kind, ColumnKind::Money);
    EXPECT_TRUE(money.merge);
    EXPECT_EQ(money.nullText, "0");
    EXPECT_FALSE(money.total);
    EXPECT_EQ(money.decimals, 2);
    EXPECT_EQ(money.alignment, Qt::AlignCenter);
    EXPECT_EQ(money.unitFields, QStringList{"u"});
    EXPECT_TRUE(money.value && !money.colour && !money.totalValue);
    // A text column starts without a total, so the flag found below was turned on by totalledAs.
    // merged(false) shows that the option can also switch merging off.
    const ReportColumn perRow = TextColumn("a", "甲", 900).totalledAs(RatioOfSums("a", "b")).merged(false);
    EXPECT_TRUE(perRow.total && perRow.totalValue && !perRow.merge) << "a computed total is shown";
}
