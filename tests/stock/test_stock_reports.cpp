// The stock reports' statements on the hand-computed fixture of stock_report_fixture.h: real-time
// stock per ticked storeroom (a key with a comma stays whole), the warning filter and the item
// choice; the storeroom ledger's six movements; and the whole-storeroom readers they stand on, which
// must agree with the item-by-item ones.
#include "db/status.h"
#include "stock/bookstock.h"
#include "stock/stockreports.h"
#include "stock_report_fixture.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::stock;
using lumora::testing::DatabaseTest;
using lumora::testing::kColdRoom;
using lumora::testing::kForeignRoom;
using lumora::testing::kMainRoom;

// Holds the stock readers to a small set of vouchers whose figures are worked out by hand. SetUp
// loads those vouchers through the test's own database connection, and the tests themselves insert
// nothing. The first test compares the whole-storeroom average cost with the item-by-item one, the
// second sums movements over time windows, and the last two check the two reports row by row.
// Expected values are decimal texts, so rounding and the dropping of trailing zeros are tested
// along with the arithmetic. A changed voucher in the fixture can therefore shift figures in
// several tests at once.
class StockReports : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be looked for here before anything is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        lumora::testing::InsertStockReportFixture(
            [this](const QString &sql, const QVariantList &v) { exec(sql, v); });
    }
};

TEST_P(StockReports, StoreroomAverageCostAgreesWithAverageCostItemByItem) {
    // A default-constructed QDateTime is null, not the current time; it stands for the case
    // without a given instant.
    const QDateTime now;
    const QDateTime midFebruary = QDateTime::fromString("2024-02-10 12:00:00", kStockTimeFormat);
    // The two dated instants lie on either side of 2024-01-31 23:59:59, the settlement's instant
    // in the movement cases below, so the costs are compared both before and after it.
    const QDateTime beforeSettlement = QDateTime::fromString("2024-01-20 00:00:00", kStockTimeFormat);
    for (const QString &room : {kMainRoom, kColdRoom, kForeignRoom})
        for (const QDateTime &upTo : {now, midFebruary, beforeSettlement}) {
            SCOPED_TRACE((room + " " + upTo.toString(kStockTimeFormat)).toStdString());
            QHash<QString, db::UnitCost> costs;
            ASSERT_EQ(StoreroomAverageCost(room, &costs, upTo), db::kOk);
            for (const char *item : {"spA", "spB", "spD", "spE"}) {
                QString status;
                // value() gives a default cost for an item the hash lacks, so an item missing
                // there passes only if AverageCost reports that same figure. The status is filled
                // by this call and can be checked only after it.
                EXPECT_EQ(costs.value(item).text(), AverageCost(item, room, &status, upTo).text()) << item;
                EXPECT_EQ(status, db::kOk);
            }
        }
    // The figures by hand: fk01 A (100 + 80) ÷ 30, B (50 + 24) ÷ 7; fk02,b A (24 + 1) ÷ 5.
    QHash<QString, db::UnitCost> main, cold;
    ASSERT_EQ(StoreroomAverageCost(kMainRoom, &main), db::kOk);
    ASSERT_EQ(StoreroomAverageCost(kColdRoom, &cold), db::kOk);
    EXPECT_EQ(main.value("spA").text(), "6");
    // Two readers that agree could still be wrong alike, hence the fixed figures. 74 ÷ 7 is
    // 10.5714285..., which rounds at six decimals to 10.571429, while 180 ÷ 30 reads plainly as 6.
    EXPECT_EQ(main.value("spB").text(), "10.571429");
    EXPECT_EQ(cold.value("spA").text(), "5");
    EXPECT_EQ(cold.value("spD").text(), "2.5");
}

TEST_P(StockReports, MovementsByTypeOverAWindow) {
    struct Case {
        const char *what;
        // Filled in the order storeroom, start, whether the start's own second counts, end, item.
        MovementWindow window;
        const char *item;
        Movement kind;
        const char *quantity, *amount, *quantity2;
        int lines;
    };
    // The first two cases reach the same line from both sides of the month's turn: a start of
    // 00:00:00 that counts, and a start one second earlier that does not. From the start there are
    // two lines, 110 for 180, so the earlier one carries 100 for 100. The transfer must show the
    // same 4 for 24 in its source and its target.
    const Case cases[] = {
        {"the window's first second counts",
         {kMainRoom, "2024-02-01 00:00:00", true, "2024-02-29 23:59:59", ""},
         "spA",
         Movement::Inbound,
         "10",
         "80",
         "1",
         1},
        {"after a settlement's instant: at it is excluded",
         {kMainRoom, "2024-01-31 23:59:59", false, "", ""},
         "spA",
         Movement::Inbound,
         "10",
         "80",
         "1",
         1},
        {"from the start", {kMainRoom, "", false, "", ""}, "spA", Movement::Inbound, "110", "180", "1", 2},
        {"a transfer out of the source",
         {kMainRoom, "", false, "", ""},
         "spA",
         Movement::TransferOut,
         "4",
         "24",
         "0.5",
         1},
        {"and into its target",
         {kColdRoom, "", false, "", ""},
         "spA",
         Movement::TransferIn,
         "4",
         "24",
         "0.5",
         1},
        {"the window's last second counts",
         {kColdRoom, "2024-02-01 00:00:00", true, "2024-02-29 23:59:59", ""},
         "spA",
         Movement::Outbound,
         "1",
         "5",
         "0",
         1},
        {"a void voucher never",
         {kMainRoom, "2024-02-15 00:00:00", true, "2024-02-15 23:59:59", ""},
         "spA",
         Movement::Inbound,
         "0",
         "0",
         "0",
         0},
        {"a stocktake keeps its sign",
         {kColdRoom, "", false, "", "spB"},
         "spB",
         Movement::Stocktake,
         "-1",
         "-12",
         "0",
         1},
        {"sales-driven outbound",
         {kMainRoom, "", false, "", ""},
         "spB",
         Movement::SalesOutbound,
         "1",
         "10",
         "0",
         1},
        {"return", {kMainRoom, "", false, "", ""}, "spB", Movement::Return, "1", "12", "0", 1},
        {"loss", {kMainRoom, "", false, "", ""}, "spA", Movement::Loss, "1", "6", "0", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QHash<QString, ItemMovements> moves;
        ASSERT_EQ(ReadMovements(c.window, &moves), db::kOk);
        // Taken as a copy because value() returns a temporary. An item without movements reads as
        // zeros, and the line count of 0 then shows that nothing was read, rather than lines that
        // cancelled out.
        const MovementFigure f = moves.value(c.item)[c.kind];
        EXPECT_EQ(f.quantity.text(), c.quantity);
        EXPECT_EQ(f.amount.text(), c.amount);
        EXPECT_EQ(f.quantity2.text(), c.quantity2);
        EXPECT_EQ(f.lines, c.lines);
    }
    // The loop above looks up one item per case and would not notice others in the hash; here the
    // keys themselves show that the item filter holds.
    QHash<QString, ItemMovements> one;
    ASSERT_EQ(ReadMovements({kMainRoom, "", false, "", "spB"}, &one), db::kOk);
    EXPECT_EQ(one.keys(), QStringList{"spB"});
}

TEST_P(StockReports, RealtimeStockPerTickedStoreroom) {
    struct Expected {
        const char *item, *quantity, *quantity2, *price, *amount;
        bool warning;
    };
    struct Case {
        const char *what;
        QStringList rooms;
        ItemChoice items;
        bool warningOnly;
        std::vector<Expected> rows;
    };
    // Category keys, then whether any category will do, then the item text. An empty key list
    // without the flag selects nothing, as the last case shows.
    const ItemChoice every{{}, true, ""};
    // B's price shows where rounding happens: 5 × 10.571429 is 52.857145, and divided by 4 that
    // gives 13.214286. Dividing the displayed 52.86 instead would give 13.215.
    const Case cases[] = {
        // A: 20 at 6 and 4 at 5: 140 ÷ 24; B: 5 at 10.571429 and -1 at 0; D equals its warning value.
        // E's category is a menu category not shared with the storeroom; fk03 is not ticked.
        {"both storerooms, every item",
         {kMainRoom, kColdRoom},
         every,
         false,
         {{"spA", "24", "2.7", "5.833333", "140", true},
          {"spB", "4", "0", "13.214286", "52.86", false},
          {"spD", "6", "0", "2.5", "15", false}}},
        {"warning items only",
         {kMainRoom, kColdRoom},
         every,
         true,
         {{"spA", "24", "2.7", "5.833333", "140", true}}},
        // Listed for any voucher there (B's stocktake); a negative stock has no price.
        {"the storeroom whose key has a comma",
         {kColdRoom},
         every,
         false,
         {{"spA", "4", "0.5", "5", "20", true},
          {"spB", "-1", "0", "0", "0", false},
          {"spD", "6", "0", "2.5", "15", false}}},
        {"one category",
         {kMainRoom, kColdRoom},
         {{"lb02"}, false, ""},
         false,
         {{"spB", "4", "0", "13.214286", "52.86", false}}},
        {"an item text in the pinyin code",
         {kMainRoom},
         {{}, true, " BC "},
         false,
         {{"spA", "20", "2.2", "6", "120", true}}},
        {"a pattern character is text", {kMainRoom}, {{}, true, "%"}, false, {}},
        {"no category ticked", {kMainRoom}, {{}, false, ""}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QVector<RealtimeStockRow> rows;
        ASSERT_EQ(ReadRealtimeStock({c.items, c.rooms, c.warningOnly}, &rows), db::kOk);
        // Must stop the test on a mismatch, since the loop indexes the expected rows by the same
        // i. Comparing by position also fixes the order of the rows.
        ASSERT_EQ(rows.size(), static_cast<qsizetype>(c.rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            const Expected &e = c.rows[i];
            SCOPED_TRACE(e.item);
            EXPECT_EQ(rows[i].item, e.item);
            EXPECT_EQ(rows[i].quantity.text(), e.quantity);
            EXPECT_EQ(rows[i].quantity2.text(), e.quantity2);
            EXPECT_EQ(rows[i].averagePrice.text(), e.price);
            // The row's amount has more decimals than money, so it is brought to two here:
            // 52.857145 becomes 52.86.
            EXPECT_EQ(rows[i].amount.as<db::Money>().text(), e.amount);
            // The comparison is strict: D, whose stock of 6 equals its warning value, is not
            // flagged and drops out of the warning-only case.
            EXPECT_EQ(rows[i].belowWarning, e.warning);
        }
    }
    // The figures are those of the item-by-item book stock and cost, each cost weighed by its stock.
    QVector<RealtimeStockRow> rows;
    ASSERT_EQ(ReadRealtimeStock({every, {kMainRoom, kForeignRoom}, false}, &rows), db::kOk);
    // Without rows the loop below would pass without checking anything.
    ASSERT_FALSE(rows.isEmpty());
    for (const RealtimeStockRow &row : rows) {
        SCOPED_TRACE(row.item.toStdString());
        db::Quantity quantity;
        db::UnitCost amount;
        for (const QString &room : {kMainRoom, kForeignRoom}) {
            StockFigure stock;
            QString status;
            ASSERT_EQ(StockQuantity(row.item, room, &stock), db::kOk);
            // Each room has its own average cost, so cost times stock is summed per room, and the
            // common price is divided out only at the end. For A in the first case above that is
            // 20 × 6 + 4 × 5 = 140, over 24.
            amount += db::Multiply<db::UnitCost>(AverageCost(row.item, room, &status), stock.quantity);
            ASSERT_EQ(status, db::kOk);
            quantity += stock.quantity;
        }
        // A total stock of zero or less has no price and is expected as a zero cost; this also
        // keeps a zero divisor away from Divide.
        const auto price = quantity.units() > 0 ? db::Divide<db::UnitCost>(amount, quantity) : std::nullopt;
        EXPECT_EQ(row.quantity.text(), quantity.text());
        EXPECT_EQ(row.averagePrice.text(), price.value_or(db::UnitCost()).text());
    }
}

TEST_P(StockReports, LedgerListsEveryMovedPairWithItsSixMovements) {
    // quantity/amount/second-unit quantity of 入库, 调入, 调出, 损耗, 退货, 出库.
    struct Expected {
        QString room;
        const char *item;
        const char *moves[6];
    };
    struct Case {
        const char *what;
        QVector<Choice> rooms;
        ItemChoice items;
        std::vector<Expected> rows;
    };
    // Key and displayed name. Both hold a comma for the cold room, so code that joined the ticked
    // rooms with commas and split them again would fail here.
    const Choice main{kMainRoom, "主库"}, cold{kColdRoom, "冷库,二号"};
    const ItemChoice every{{}, true, ""};
    // The transfer of 4 for 24 is 调出 in the main room's row and 调入 in the cold room's. Ticking
    // only the source leaves its 调出 unchanged, as the second case shows.
    const Case cases[] = {
        // v00 stands a second before the window, v13 a second after; v07 is void; fk02,b's B has only
        // a stocktake and D is no raw material; no pair has a kovarin_tz row.
        {"both storerooms",
         {main, cold},
         every,
         {{kMainRoom, "spA", {"10/80/1", "0/0/0", "4/24/0.5", "1/6/0", "0/0/0", "3/18/0.3"}},
          {kMainRoom, "spB", {"2/24/0", "0/0/0", "0/0/0", "0/0/0", "1/12/0", "0/0/0"}},
          {kColdRoom, "spA", {"0/0/0", "4/24/0.5", "0/0/0", "0/0/0", "0/0/0", "1/5/0"}}}},
        {"only the source of the transfer",
         {main},
         {{"lb01"}, false, ""},
         {{kMainRoom, "spA", {"10/80/1", "0/0/0", "4/24/0.5", "1/6/0", "0/0/0", "3/18/0.3"}}}},
        {"the storerooms in the order ticked",
         {cold, main},
         {{}, true, "猪"},
         {{kMainRoom, "spB", {"2/24/0", "0/0/0", "0/0/0", "0/0/0", "1/12/0", "0/0/0"}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QVector<LedgerRow> rows;
        ASSERT_EQ(ReadStoreroomLedger(
                      {lumora::testing::kLedgerStart, lumora::testing::kLedgerEnd, c.items, c.rooms}, &rows),
                  db::kOk);
        ASSERT_EQ(rows.size(), static_cast<qsizetype>(c.rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].storeroomKey, c.rows[i].room);
            EXPECT_EQ(rows[i].item, c.rows[i].item);
            // The strings in Expected follow the order of the row's moves array. The loop runs to
            // kLedgerMovementCount, so a larger count needs more than the six strings declared
            // there.
            for (int m = 0; m < kLedgerMovementCount; ++m) {
                const MovementFigure &f = rows[i].moves[m];
                // Joined into one text so that a mismatch prints all three figures of the movement
                // together.
                EXPECT_EQ(f.quantity.text() + "/" + f.amount.text() + "/" + f.quantity2.text(),
                          c.rows[i].moves[m])
                    << m;
            }
        }
    }
    QVector<LedgerRow> rows;
    ASSERT_EQ(ReadStoreroomLedger({lumora::testing::kLedgerStart, lumora::testing::kLedgerEnd, every, {cold}},
                                  &rows),
              db::kOk);
    // The cold room has the single row for A seen in the first case. The size is asserted before
    // rows[0] is read for the descriptive columns, which the table above leaves out.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].storeroom, "冷库,二号");
    EXPECT_EQ(rows[0].category, "蔬菜");
    EXPECT_EQ(rows[0].unit2, "筐");
}

// TEST_P only defines the test bodies; they run once they are instantiated with parameters, here
// the engines.
LUMORA_ON_BOTH_ENGINES(StockReports);
