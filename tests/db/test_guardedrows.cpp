// The guarded save and delete of a row that other rows name, on both engines.
#include "db/connection.h"
#include "db/guardedrows.h"
#include "db/status.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::DatabaseTest;

namespace {

const RowTable kPrinters{{"kovarin_printer", "prrfnbr", "pr", 6, {}}, {"prname"}, {"prwidth"}};
const QVector<KeyUse> kPrinterUses{
    {"select syrfnbr from kovarin_sy where syprnbr = ?", "该打印机已被区域使用，不能删除！"},
    {"select ddrfnbr from kovarin_dayinduilie where ddprnbr = ? and ddtype = ?", "还有单据", 1, {"菜单"}},
};

} // namespace

class GuardedRows : public DatabaseTest {
protected:
    QString printerName(const QString &key) {
        QString status;
        const auto rows =
            QueryRows("select prname, prwidth from kovarin_printer where prrfnbr = ?", {key}, &status);
        return rows && rows->recordCount() ? rows->rows()[0].value(0).toString() : status;
    }
};

TEST_P(GuardedRows, ASaveInsertsUnderADrawnKeyAndUpdatesByTheKey) {
    QString key;
    ASSERT_EQ(SaveRow(kPrinters, "", {"厨房"}, {"80"}, {}, &key).status, kOk);
    EXPECT_EQ(key, "pr000001");
    EXPECT_EQ(printerName(key), "厨房");
    QString written;
    ASSERT_EQ(SaveRow(kPrinters, " pr000001 ", {"热菜"}, {}, {}, &written).status, kOk);
    EXPECT_EQ(written, "pr000001");
    EXPECT_EQ(printerName(key), "热菜");

    // Another station deleted the row: the update is refused, and nothing is inserted in its place.
    exec("delete from kovarin_printer");
    const Outcome gone = SaveRow(kPrinters, key, {"凉菜"});
    EXPECT_TRUE(gone.refused);
    EXPECT_EQ(gone.status, kRowGone);
    EXPECT_EQ(scalar("select count(*) from kovarin_printer"), "0");
}

TEST_P(GuardedRows, AGuardedInsertThatIsRefusedUsesUpNoKey) {
    const QVector<Guard> needsArea{{"select syrfnbr from kovarin_sy", {}, "请先建立区域！", true}};
    const Outcome refused = SaveRow(kPrinters, "", {"厨房"}, {"80"}, needsArea);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.status, "请先建立区域！");
    exec("insert into kovarin_sy (syrfnbr, syname) values ('sy000001', '大厅')");
    QString key;
    ASSERT_EQ(SaveRow(kPrinters, "", {"厨房"}, {"80"}, needsArea, &key).status, kOk);
    EXPECT_EQ(key, "pr000001");
}

TEST_P(GuardedRows, ADeleteGoesOnlyWhileNoUseNamesTheRow) {
    QString key;
    ASSERT_TRUE(SaveRow(kPrinters, "", {"厨房"}, {"80"}, {}, &key).ok());
    exec("insert into kovarin_sy (syrfnbr, syname, syprnbr) values ('sy000001', '大厅', ?)", {key});
    exec("insert into kovarin_dayinduilie (ddrfnbr, ddprnbr, ddtype) values ('dd00000001', ?, '结帐单')",
         {key});

    Outcome out = DeleteUnused("kovarin_printer", "prrfnbr", key, kPrinterUses);
    EXPECT_TRUE(out.refused);
    EXPECT_EQ(out.status, "该打印机已被区域使用，不能删除！");
    exec("delete from kovarin_sy");
    // The request of another kind does not name it in the sense of this use: the values after the key count.
    out = DeleteUnused("kovarin_printer", "prrfnbr", key, kPrinterUses);
    EXPECT_EQ(out.status, kOk);
    EXPECT_EQ(out.rows, 1);
    // A row already gone answers OK with nothing changed.
    out = DeleteUnused("kovarin_printer", "prrfnbr", key, kPrinterUses);
    EXPECT_EQ(out.status, kOk);
    EXPECT_EQ(out.rows, 0);
    EXPECT_NE(DeleteUnused("kovarin_printer; drop table x", "prrfnbr", key, kPrinterUses).status, kOk);
}

LUMORA_ON_BOTH_ENGINES(GuardedRows);
