// The report grid: rows, "小计：" and "合计：" rows summed in fixed point, NULLs, merges and the
// texts the export copies.
#include "db/decimal.h"
#include "report/reportgrid.h"
#include "test_database.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::report;

namespace {

db::RecordSet Rows(const QStringList &columns, const QVector<QVariantList> &rows) {
    return db::RecordSet(columns, rows);
}

// Every row below the captions as "a|b|c".
QStringList Shown(const ReportGrid &grid) {
    QStringList out;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columns(); ++c)
            cells << grid.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

ReportColumn Column(const QString &field, const QString &caption, ColumnKind kind = ColumnKind::Text,
                    bool total = false) {
    ReportColumn c;
    c.field = field;
    c.caption = caption;
    c.kind = kind;
    c.total = total;
    return c;
}

const QVariant kNull;

} // namespace

TEST(ReportGrid, RowsSubtotalsAndTotals) {
    GridLayout plain;
    plain.columns = {Column("who", "收银员"), Column("amount", "金额", ColumnKind::Money, true),
                     Column("qty", "数量", ColumnKind::Quantity, true), Column("note", "备注")};
    GridLayout grouped = plain;
    grouped.groupField = "grp";
    GridLayout zeroWhenEmpty = plain;
    zeroWhenEmpty.zeroTotalsWhenEmpty = true;
    GridLayout noTotal = plain;
    noTotal.totalRow = false;
    GridLayout nullAsZero = plain;
    nullAsZero.columns[1].nullText = "0";

    const QStringList fields = {"who", "amount", "qty", "note", "grp"};
    struct Case {
        const char *what;
        GridLayout layout;
        QVector<QVariantList> rows;
        QStringList shown;
        int dataRows;
    };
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
        {"large sums stay exact",
         plain,
         {{"a", QString("9999999999.99"), 1, "", ""}, {"b", QString("0.01"), 1, "", ""}},
         {"a|9999999999.99|1|", "b|0.01|1|", "合计：|10000000000|2|"},
         2},
    };
    for (const Case &c : cases) {
        ReportGrid grid;
        grid.fill(c.layout, Rows(fields, c.rows));
        EXPECT_EQ(Shown(grid), c.shown) << c.what;
        EXPECT_EQ(grid.dataRowCount(), c.dataRows) << c.what;
        EXPECT_EQ(grid.text(0, 1), "金额") << c.what;
        EXPECT_EQ(grid.columnWidth(0), 1200 / 15) << c.what;
    }
}

TEST(ReportGrid, ComputedColumnsAndRowKinds) {
    GridLayout layout;
    ReportColumn balance = Column("", "余额", ColumnKind::Money, true);
    balance.value = [](const db::RecordSet &set) {
        return (db::Money::FromValueOrZero(set.value("cash")) -
                db::Money::FromValueOrZero(set.value("change")))
            .bound();
    };
    layout.columns = {Column("who", "收银员"), balance};
    layout.groupField = "who";
    ReportGrid grid;
    const db::RecordSet rows = Rows({"who", "cash", "change"}, {{"a", 100, 3.3}, {"b", kNull, 1}});
    grid.fill(layout, rows);
    EXPECT_EQ(Shown(grid), QStringList({"a|96.7", "小计：|96.7", "b|-1", "小计：|-1", "合计：|95.7"}));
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
    layout.columns[0].merge = true;
    layout.columns[1].merge = true;
    layout.groupField = "who";
    ReportGrid grid;
    grid.fill(layout, Rows({"who", "bill", "amount"}, {{"张三", "b1", 1},
                                                       {"张三", "b1", 2},
                                                       {"张三", "", 3},
                                                       {"张三", "", 4},
                                                       {"李四", "b2", 5},
                                                       {"李四", "b3", 6}}));
    // Rows: 1-4 张三, 5 小计, 6-7 李四, 8 小计, 9 合计.
    struct Case {
        int row, column, merged;
    };
    const Case cases[] = {
        {1, 0, 4}, {2, 0, 0}, {4, 0, 0}, {5, 0, 1}, {6, 0, 2}, {7, 0, 0},
        {8, 0, 1}, {9, 0, 1}, {1, 1, 2}, {2, 1, 0}, {3, 1, 1}, {4, 1, 1}, // empty texts never merge
        {6, 1, 1}, {7, 1, 1}, {1, 2, 1}, {0, 0, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(grid.mergedRows(c.row, c.column), c.merged) << c.row << "," << c.column;
        if (c.row > 0 && c.merged > 0) {
            EXPECT_EQ(grid.rowSpan(c.row - 1, c.column), c.merged) << c.row << "," << c.column;
        }
    }
    EXPECT_EQ(grid.text(2, 0), "张三") << "a merged cell keeps its own text for the export";

    grid.fill(layout, Rows({"who", "bill", "amount"}, {{"王五", "b9", 1}}));
    EXPECT_EQ(grid.rowSpan(0, 0), 1) << "a new fill drops the old merges";
}
