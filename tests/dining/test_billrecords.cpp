// The open bill of a table and the rule by which a table's state follows its bills, on both engines.
#include "db/connection.h"
#include "db/status.h"
#include "dining/billrecords.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::DatabaseTest;

class BillRecords : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_th (thrfnbr, thtainum, thtaiweiflag) values ('th000001', '8', '正用')");
    }
    void bill(const QString &key, const QString &number, const QString &state) {
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag) values (?, 'th000001', ?, ?)",
             {key, number, state});
    }
    QString tableState() { return scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"); }
};

TEST_P(BillRecords, TheOpenBillOfATableIsFoundUnderItsNumberOnly) {
    bill("202612310001", "8", "完成");
    bill("202612310002", "83", "存单"); // a seat of the table
    QString key = "stale";
    ASSERT_EQ(FindTableBill("th000001", "8", &key), db::kOk);
    EXPECT_EQ(key, ""); // the completed bill is not open, and the stale key is gone
    bill("202612310003", "8", "进行中");
    ASSERT_EQ(FindTableBill(" th000001 ", "8", &key), db::kOk);
    EXPECT_EQ(key, "202612310003");
    ASSERT_EQ(FindTableBill("th000001", "83", &key), db::kOk);
    EXPECT_EQ(key, "202612310002");
}

TEST_P(BillRecords, ATableIsFreedOnlyWhenNoOpenBillStandsOnIt) {
    bill("202612310001", "81", "存单");
    db::Outcome out = FreeTableIfNoOpenBill("th000001");
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_EQ(out.rows, 0);
    EXPECT_EQ(tableState(), "正用");
    exec("update kovarin_dingdan set udflag = '完成'");
    out = FreeTableIfNoOpenBill("th000001");
    EXPECT_EQ(out.rows, 1);
    EXPECT_EQ(tableState(), "空台");
    ASSERT_TRUE(MarkTableInUse("th000001").ok());
    EXPECT_EQ(tableState(), "正用");
}

TEST_P(BillRecords, KeysFollowTheDayAndTheBill) {
    QString key;
    ASSERT_EQ(db::DrawKey(BillKeyFormat("20261231"), &key), db::kOk);
    EXPECT_EQ(key, "202612310001");
    ASSERT_EQ(db::DrawKey(LineKeyFormat(key), &key), db::kOk);
    EXPECT_EQ(key, "202612310001001");
}

TEST_P(BillRecords, TheStateGuardHoldsOnlyABillThatIsStillOpen) {
    const struct {
        const char *state;
        bool open;
    } cases[] = {{"进行中", true}, {"存单", true},  {"预定", true},
                 {"完成", false},  {"取消", false}, {"合台", false}};
    for (const auto &c : cases) {
        exec("delete from kovarin_dingdan");
        bill("202612310001", "8", c.state);
        EXPECT_EQ(CheckBillOpen("202612310001"), c.open ? db::kOk : kBillClosed) << c.state;
        const db::Outcome held = HoldOpenBill(" 202612310001 ");
        EXPECT_EQ(held.ok(), c.open) << c.state;
        EXPECT_EQ(held.refused, !c.open) << c.state;
    }
    EXPECT_EQ(CheckBillOpen("209912310001"), kBillClosed); // a bill that is gone
}

TEST(BillAmounts, FollowQuantityPriceMarkupAndDiscount) {
    using db::Money;
    using db::Quantity;
    using db::Rate;
    const struct {
        const char *quantity, *price, *markup, *discount, *before, *after;
    } cases[] = {
        {"2", "15", "3", "90", "36.00", "32.40"},   // the worked example of the bill records
        {"1", "28", "0", "100", "28.00", "28.00"},  // a new line
        {"0.335", "3", "0", "100", "1.01", "1.01"}, // to the fen, half away from zero
        {"3", "9.99", "0", "85", "29.97", "25.47"}, // 25.4745 → 25.47
        {"-1", "20", "0", "100", "-20.00", "-20.00"},
    };
    for (const auto &c : cases) {
        const LineAmounts a = AmountsOf(*Quantity::Parse(c.quantity), *Money::Parse(c.price),
                                        *Money::Parse(c.markup), *Rate::Parse(c.discount));
        EXPECT_EQ(a.before.fixedText(2), c.before) << c.quantity << " × " << c.price;
        EXPECT_EQ(a.after.fixedText(2), c.after) << c.quantity << " × " << c.price;
    }
}

// The one serial the kitchen ticket prints and the pass scans. A key read back padded gives the serial
// of the key without its blanks, not its last blanks.
TEST(CrossingOffSerial, IsTheLastElevenCharactersOfTheKeyWithoutItsBlanks) {
    const struct {
        const char *key, *serial;
    } cases[] = {
        {"202612310001007", "12310001007"}, // a line key: year, month, day, bill and line number
        {"12310001007", "12310001007"},     // exactly eleven
        {"k1", "k1"},                       // shorter: the whole key
        {"", ""},
        {"202612310001007   ", "12310001007"}, // padded to a fixed width
        {"12310001007 ", "12310001007"},
        {" 202612310001007 ", "12310001007"},
        {"k1  ", "k1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CrossingOffSerial(c.key), c.serial) << "“" << c.key << "”";
}

LUMORA_ON_BOTH_ENGINES(BillRecords);
