// The bar's statements on the hand-computed vouchers and stocktakes of
// tests/stock/bar_statement_fixture.h, on both engines: inbound and returns over their
// filters, and the stocktake statement's opening and closing counted once per item.
#include "bar_statement_fixture.h"
#include "db/status.h"
#include "stock/barstatements.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::stock;
using lumora::testing::DatabaseTest;

namespace {

class BarStatements : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        lumora::testing::InsertBarStatementFixture(
            [this](const QString &sql, const QVariantList &v) { exec(sql, v); });
    }
};

BarStatementSelection Period() {
    BarStatementSelection s;
    s.from = lumora::testing::kBarPeriodStart;
    s.upTo = lumora::testing::kBarPeriodEnd;
    s.storeroom = "fk01";
    s.categories = {"lb01", "lb02"};
    return s;
}

BarStatementSelection March() {
    BarStatementSelection s = Period();
    s.from = lumora::testing::kBarMonthStart;
    s.upTo = lumora::testing::kBarMonthEnd;
    return s;
}

QStringList Rows(const db::RecordSet &rs) {
    QStringList rows;
    for (const QVariantList &row : rs.rows()) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << v.toString();
        rows << cells.join('|');
    }
    return rows;
}

const BarStatementKind &Kind(BarStatementType type) {
    return BarStatementKindOf(type);
}

// The sum of a field over every row, as the grid's totals add it: exactly, rounded once.
db::Money MoneySum(const db::RecordSet &rs, const QString &field) {
    db::UnitCost sum;
    const int at = rs.fieldIndex(field);
    for (const QVariantList &row : rs.rows())
        sum += db::UnitCost::FromValueOrZero(row.value(at));
    return sum.as<db::Money>();
}

db::Quantity QuantitySum(const db::RecordSet &rs, const QString &field) {
    db::Quantity sum;
    const int at = rs.fieldIndex(field);
    for (const QVariantList &row : rs.rows())
        sum += db::Quantity::FromValueOrZero(row.value(at));
    return sum;
}

} // namespace

TEST_P(BarStatements, InboundAndReturnsOverTheirFilters) {
    // Summary: category key, category, item key, item, unit, quantity, amount; detail: ..., unit,
    // price, quantity, amount, date.
    const QString tsingtao = "lb01|啤酒|sp01|青岛啤酒|";
    const QStringList inboundAll{tsingtao + "瓶|36|126.6", tsingtao + "箱|1|80",
                                 "lb01|啤酒|sp02|雪花啤酒|瓶|17|33.6", "lb01|啤酒|sp04|青岛啤酒|听|10|30",
                                 "lb02|洋酒|sp03|芝华士|瓶|0.666|8.2251"};
    struct Case {
        const char *what;
        BarStatementType statement;
        bool detail;
        std::function<void(BarStatementSelection &)> filter;
        QStringList rows;
    };
    const auto none = [](BarStatementSelection &) {};
    const Case cases[] = {
        // Both ends of the period are in, the second after it is not; the void voucher, the other
        // storeroom's, the item without a category and the returns are left out. One item in two
        // units and two items of one name stay apart; a NULL quantity or price adds 0; amounts are
        // exact, unrounded: the two 芝华士 lines of 4.11255 each sum to 8.2251.
        {"inbound summary", BarStatementType::Inbound, false, none, inboundAll},
        {"inbound detail",
         BarStatementType::Inbound,
         true,
         none,
         {tsingtao + "瓶|3.5|24|84|2024-03-01", tsingtao + "瓶|3.55|12|42.6|2024-03-02",
          tsingtao + "箱|80|1|80|2024-03-01", "lb01|啤酒|sp02|雪花啤酒|瓶|2.8|12|33.6|2024-03-01",
          "lb01|啤酒|sp02|雪花啤酒|瓶||5|0|2024-03-01", "lb01|啤酒|sp04|青岛啤酒|听|3|10|30|2024-03-02",
          "lb02|洋酒|sp03|芝华士|瓶|12.35|0.333|4.11255|2024-03-01",
          "lb02|洋酒|sp03|芝华士|瓶|300|0|0|2024-03-01",
          "lb02|洋酒|sp03|芝华士|瓶|12.35|0.333|4.11255|2024-03-02"}},
        {"item text in the name",
         BarStatementType::Inbound,
         false,
         [](BarStatementSelection &s) { s.itemText = "青岛"; },
         {tsingtao + "瓶|36|126.6", tsingtao + "箱|1|80", "lb01|啤酒|sp04|青岛啤酒|听|10|30"}},
        {"item text in the pinyin",
         BarStatementType::Inbound,
         false,
         [](BarStatementSelection &s) { s.itemText = "xhpj"; },
         {"lb01|啤酒|sp02|雪花啤酒|瓶|17|33.6"}},
        {"item text in the number code",
         BarStatementType::Inbound,
         false,
         [](BarStatementSelection &s) { s.itemText = "03"; },
         {"lb02|洋酒|sp03|芝华士|瓶|0.666|8.2251"}},
        {"a typed % is a character",
         BarStatementType::Inbound,
         false,
         [](BarStatementSelection &s) { s.itemText = "%"; },
         {}},
        {"one blank sets no item condition", BarStatementType::Inbound, false,
         [](BarStatementSelection &s) { s.itemText = " "; }, inboundAll},
        {"one category",
         BarStatementType::Inbound,
         false,
         [](BarStatementSelection &s) { s.categories = {"lb02"}; },
         {"lb02|洋酒|sp03|芝华士|瓶|0.666|8.2251"}},
        {"no category",
         BarStatementType::Inbound,
         false,
         [](BarStatementSelection &s) { s.categories = {}; },
         {}},
        {"the other storeroom",
         BarStatementType::Inbound,
         false,
         [](BarStatementSelection &s) { s.storeroom = "fk02"; },
         {tsingtao + "瓶|7|7"}},
        {"a storeroom that does not exist",
         BarStatementType::Inbound,
         false,
         [](BarStatementSelection &s) { s.storeroom = "fk09"; },
         {}},
        {"returns summary",
         BarStatementType::Return,
         false,
         none,
         {tsingtao + "瓶|2|7", "lb02|洋酒|sp03|芝华士|瓶|0.5|140.165"}},
        {"returns detail",
         BarStatementType::Return,
         true,
         none,
         {tsingtao + "瓶|3.5|2|7|2024-03-01", "lb02|洋酒|sp03|芝华士|瓶|280.33|0.5|140.165|2024-03-01"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BarStatementSelection selection = Period();
        c.filter(selection);
        std::shared_ptr<db::RecordSet> rows;
        ASSERT_EQ(ReadBarStatement(Kind(c.statement), selection, c.detail, &rows), db::kOk);
        EXPECT_EQ(Rows(*rows), c.rows);
    }
}

TEST_P(BarStatements, StocktakeCountsOpeningAndClosingOncePerItem) {
    // category key, category, item key, item, unit, list price, opening, its amount, inbound net of
    // returns, its amount, sales, their amount, closing, its amount (detail: and the stocktake's date).
    // Amounts are at each line's price, never the list price (sp01: 9); the first stocktake of March
    // is p1, the last p2: p0 begins before, p5 ends after, p3 is void and p4 is fk02's.
    const QString beer = "lb01|啤酒|sp01|青岛啤酒|瓶|9|";
    struct Case {
        const char *what;
        bool detail;
        BarStatementSelection selection;
        QStringList rows;
    };
    BarStatementSelection oneStocktake = March();
    oneStocktake.upTo = "2024-03-02 23:59:59";
    BarStatementSelection april = March();
    april.from = "2024-04-02 00:00:00";
    april.upTo = "2024-04-30 23:59:59";
    BarStatementSelection spirits = March();
    spirits.categories = {"lb02"};
    const Case cases[] = {
        // sp02 has no line in the last stocktake: closing 0; sp04 none in the first: opening 0.
        {"summary over two stocktakes",
         false,
         March(),
         {beer + "10|80|34|272|26|211|18|153", "lb01|啤酒|sp02|雪花啤酒|瓶|6|5|30|17|102|4|24|0|0",
          "lb01|啤酒|sp04|青岛啤酒|听|7|0|0|10|70|3|21|7|49",
          "lb02|洋酒|sp03|芝华士|瓶|300|2|600|0.166|49.8|1.25|375|0.916|274.8"}},
        // Each line its own stocktake's movements; the opening only on the first stocktake's line,
        // the closing only on the last's.
        {"detail over two stocktakes",
         true,
         March(),
         {beer + "10|80|34|272|20|160|||2024-03-02 10:00:00", beer + "||0|0|6|51|18|153|2024-03-03 10:00:00",
          "lb01|啤酒|sp02|雪花啤酒|瓶|6|5|30|17|102|4|24|||2024-03-02 10:00:00",
          "lb01|啤酒|sp04|青岛啤酒|听|7|||10|70|3|21|7|49|2024-03-03 10:00:00",
          "lb02|洋酒|sp03|芝华士|瓶|300|2|600|0.166|49.8|0.25|75|||2024-03-02 10:00:00",
          "lb02|洋酒|sp03|芝华士|瓶|300|||0|0|1|300|0.916|274.8|2024-03-03 10:00:00"}},
        // One stocktake is both the first and the last.
        {"detail over one stocktake",
         true,
         oneStocktake,
         {beer + "10|80|34|272|20|160|24|192|2024-03-02 10:00:00",
          "lb01|啤酒|sp02|雪花啤酒|瓶|6|5|30|17|102|4|24|18|108|2024-03-02 10:00:00",
          "lb02|洋酒|sp03|芝华士|瓶|300|2|600|0.166|49.8|0.25|75|1.916|574.8|2024-03-02 10:00:00"}},
        {"one category",
         false,
         spirits,
         {"lb02|洋酒|sp03|芝华士|瓶|300|2|600|0.166|49.8|1.25|375|0.916|274.8"}},
        {"no stocktake in the period", false, april, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<db::RecordSet> rows;
        ASSERT_EQ(ReadBarStatement(Kind(BarStatementType::Stocktake), c.selection, c.detail, &rows), db::kOk);
        EXPECT_EQ(Rows(*rows), c.rows);
    }

    // Summary and detail add up to the same totals, so the figures reconcile whichever is printed.
    std::shared_ptr<db::RecordSet> summary, detail;
    ASSERT_EQ(ReadBarStatement(Kind(BarStatementType::Stocktake), March(), false, &summary), db::kOk);
    ASSERT_EQ(ReadBarStatement(Kind(BarStatementType::Stocktake), March(), true, &detail), db::kOk);
    namespace f = barfield;
    for (const QString &field : {f::kOpening, f::kInbound, f::kSales, f::kClosing})
        EXPECT_EQ(QuantitySum(*summary, field), QuantitySum(*detail, field)) << field.toStdString();
    for (const QString &field : {f::kOpeningAmount, f::kInboundAmount, f::kSalesAmount, f::kClosingAmount})
        EXPECT_EQ(MoneySum(*summary, field), MoneySum(*detail, field)) << field.toStdString();
}

LUMORA_ON_BOTH_ENGINES(BarStatements);

namespace {

// The columns of a read of the bar's lines, as BarStatementRecords takes them.
const QStringList kReadColumns{"ylmarfnbr", "ylderfnbr", "ylmadate",  "usrfnbr",   "usname",    "usorder",
                               "sprfnbr",   "spname_cn", "spzjnum",   "yldeunit",  "yldeprice", "yldemany",
                               "spunit",    "spprice",   "ylmadate1", "ylmadate2", "ylqcmany",  "ylrkmany",
                               "yltkmany",  "ylxsmany",  "ylqmmany"};

// A read of the bar's lines, each line its fields joined by '|' ("~": NULL), the figures reals as
// SQLite gives them.
db::RecordSet ReadOf(const QStringList &lines) {
    const QList<int> figures{5, 10, 11, 13, 16, 17, 18, 19, 20};
    QVector<QVariantList> rows;
    for (const QString &line : lines) {
        QVariantList row;
        const QStringList fields = line.split('|');
        for (int c = 0; c < fields.size(); ++c)
            row << (fields[c] == "~"      ? QVariant()
                    : figures.contains(c) ? QVariant(fields[c].toDouble())
                                          : QVariant(fields[c]));
        rows << row;
    }
    return db::RecordSet(kReadColumns, rows);
}

} // namespace

// Texts are read trimmed, so a key or unit stored padded folds and orders with its unpadded self and
// shows without its blanks; a category without a name shows "无"; a NULL figure counts as 0.
TEST(BarStatementRecords, TrimTextsAndCountNullsAsZero) {
    // voucher|line|date|category key|its name|its order|item|its name|its code|unit|price|quantity|the
    // item's unit|its list price|window start|window end|opening|inbound|returned|sold|closing
    const db::RecordSet read = ReadOf({
        "j1|1|2024-03-01 10:00:00|lb01|~|1|sp01| 青岛啤酒 |01|瓶 |3.5|2|瓶 |9|~|~|10|5|1|3|~",
        "j2 |1| 2024-03-02 10:00:00|lb01 |~|1| sp01|青岛啤酒|01|瓶|~|4|瓶|9|~|~|99|~|~|2|8",
        "j1|2|2024-03-01 10:00:00|lb01|~|1|sp00|雪花|00|瓶|2|~|瓶|2|~|~|~|~|~|~|~",
    });
    struct Case {
        BarStatementType statement;
        bool detail;
        QStringList rows;
    };
    const Case cases[] = {
        {BarStatementType::Inbound, false, {"lb01|无|sp00|雪花|瓶|0|0", "lb01|无|sp01|青岛啤酒|瓶|6|7"}},
        {BarStatementType::Inbound,
         true,
         {"lb01|无|sp00|雪花|瓶|2|0|0|2024-03-01", "lb01|无|sp01|青岛啤酒|瓶|3.5|2|7|2024-03-01",
          "lb01|无|sp01|青岛啤酒|瓶||4|0|2024-03-02"}},
        // j1 is the first stocktake, j2 the last.
        {BarStatementType::Stocktake,
         false,
         {"lb01|无|sp00|雪花|瓶|2|0|0|0|0|0|0|0|0", "lb01|无|sp01|青岛啤酒|瓶|9|10|35|4|14|5|10.5|8|0"}},
        {BarStatementType::Stocktake,
         true,
         {"lb01|无|sp00|雪花|瓶|2|0|0|0|0|0|0|||2024-03-01 10:00:00",
          "lb01|无|sp01|青岛啤酒|瓶|9|10|35|4|14|3|10.5|||2024-03-01 10:00:00",
          "lb01|无|sp01|青岛啤酒|瓶|9|||0|0|2|0|8|0|2024-03-02 10:00:00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.statement)) + (c.detail ? " detail" : " summary"));
        EXPECT_EQ(Rows(*BarStatementRecords(Kind(c.statement), c.detail, read, "j1", "j2")), c.rows);
    }
}

// A statement holds every row however many: nothing stops at 32,767.
TEST(BarStatementRecords, HoldEveryRow) {
    QVector<QVariantList> lines;
    const int many = 40000;
    for (int i = 0; i < many; ++i) {
        const QString line = QString::number(i).rightJustified(6, '0');
        QVariantList l(kReadColumns.size());
        l[0] = "j1";
        l[1] = line;
        l[3] = "lb01";
        l[6] = "sp" + line;
        l[8] = line;
        l[10] = 2;
        l[11] = 1;
        lines << l;
    }
    const db::RecordSet read(kReadColumns, lines);
    const BarStatementKind &inbound = Kind(BarStatementType::Inbound);
    const auto summary = BarStatementRecords(inbound, false, read);
    const auto detail = BarStatementRecords(inbound, true, read);
    EXPECT_EQ(summary->recordCount(), many);
    EXPECT_EQ(detail->recordCount(), many);
    EXPECT_EQ(MoneySum(*summary, barfield::kAmount), db::Money::Whole(2 * many));
    EXPECT_EQ(summary->rows().last().value(2).toString(), "sp039999");
}
