// The open bill of a table and the rule by which a table's state follows its bills, on both engines.
#include "db/connection.h"
#include "db/status.h"
#include "frontcounter/billrecords.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using lumora::testing::DatabaseTest;

// Every test starts with one table, th000001 with number 8, already in use (正用) though no bill
// stands on it yet; a test adds the bills it needs.
class BillRecords : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        exec("insert into kovarin_th (thrfnbr, thtainum, thtaiweiflag) values ('th000001', '8', '正用')");
    }
    // All bills hang on the same table key; only the number differs, so a seat's bill such as 83
    // shares th000001 with the table's own bill 8.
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
    // The blanks around the key must not keep the bill from being found.
    ASSERT_EQ(FindTableBill(" th000001 ", "8", &key), db::kOk);
    EXPECT_EQ(key, "202612310003");
    ASSERT_EQ(FindTableBill("th000001", "83", &key), db::kOk);
    EXPECT_EQ(key, "202612310002");
}

TEST_P(BillRecords, ATableIsFreedOnlyWhenNoOpenBillStandsOnIt) {
    // The bill stands under seat number 81, not 8, so freeing has to go by the table key.
    bill("202612310001", "81", "存单");
    db::Outcome out = FreeTableIfNoOpenBill("th000001");
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    // A table left in use is no error: the status is ok and only the row count of 0 tells it.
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
    // The format is built from the bill's key before the call overwrites that key with the line's:
    // 202612310001 gives 202612310001001.
    ASSERT_EQ(db::DrawKey(LineKeyFormat(key), &key), db::kOk);
    EXPECT_EQ(key, "202612310001001");
}

LUMORA_ON_BOTH_ENGINES(BillRecords);
