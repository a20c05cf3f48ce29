// The table map's model: schemes, tables with pictures and positions, the clicked table's summary and
// what opening a table leads to, on both engines.
#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "dining/tablemap.h"
#include "test_database.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::DatabaseTest;

// The state, trimmed, picks the picture's family and the seat count its size, held between 1 and
// 10: "64" gives 10, while "0", an empty text and "abc" give 1.
TEST(TableMapPictures, FollowStateAndSeats) {
    const struct {
        const char *state, *seats, *picture;
    } cases[] = {
        {"空台", "", "kongtai_1"},      {"空台", "0", "kongtai_1"},     {"空台", "1", "kongtai_1"},
        {"正用", "2", "zhengyong_2"},   {"正用", " 9 ", "zhengyong_9"}, {"正用", "10", "zhengyong_10"},
        {"正用", "64", "zhengyong_10"}, {"空台", "abc", "kongtai_1"},   {" 正用 ", "4", "zhengyong_4"},
        {"维修", "4", "kongtai_4"}, // a state the system never writes shows as free
    };
    for (const auto &c : cases)
        EXPECT_EQ(PictureKey(c.state, c.seats), c.picture) << c.state << " " << c.seats;
}

// Counts full hours passed on the clock face, not elapsed time. From 10:59 to 11:01 is two minutes
// but one hour; 10:00:00 to 14:59:59 is nearly five hours but four. Across midnight, 23:30 to
// 01:10 passes 00:00 and 01:00, so two.
TEST(TableMapPictures, ClockHoursCountTheHourBoundariesCrossed) {
    const struct {
        const char *from, *to;
        qint64 hours;
    } cases[] = {
        {"2026-12-31 10:59:00", "2026-12-31 11:01:00", 1},
        {"2026-12-31 10:00:00", "2026-12-31 14:59:59", 4},
        {"2026-12-31 10:59:59", "2026-12-31 15:00:00", 5},
        {"2026-12-31 23:30:00", "2027-01-01 01:10:00", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClockHoursBetween(c.from, c.to), c.hours) << c.from << " → " << c.to;
}

class TableMap : public DatabaseTest {
protected:
    // A failed assertion or a skip in the base set-up leaves only that function, so it has to be
    // asked for here before any statement is sent.
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_thposition (tprfnbr, tpname, tptitle_size, tptwzy, tptwkt) values (?, ?, "
             "?, ?, ?)",
             {"tp000001", "大厅", "14", "\\tables\\busy", "tables\\free"});
        // Positions are stored in twips, 15 to a pixel here: 300 and 1500 must come back as 20 and
        // 100 pixels.
        table("th000001", "8", "正用", "4", "300", "1500");
        table("th000002", "10", "空台", "12", "", "");
        table("th000003", "9", "空台", "", nullptr, nullptr); // on no scheme
    }
    // A null top writes no position row, so the table is on no scheme; an empty one writes a row
    // with NULL, on the scheme but not placed. When top is given, left must not be null, as its
    // first character is read.
    void table(const char *key, const char *number, const char *state, const char *seats, const char *top,
               const char *left) {
        exec("insert into kovarin_th (thrfnbr, thtainum, thtaiweiflag, thzjmnum) values (?, ?, ?, ?)",
             {key, number, state, seats});
        if (top)
            exec("insert into kovarin_thdetail (tdrfnbr, tdtpnbr, tdthnbr, tdtop, tdleft) values (?, "
                 "'tp000001', ?, ?, "
                 "?)",
                 {QString("td") + key, key, *top ? QVariant(top) : QVariant(),
                  *left ? QVariant(left) : QVariant()});
    }
    // Writes a bill for four guests that is not in use. Without an arrival the column stays NULL
    // rather than an empty text.
    void bill(const QString &key, const QString &table, const QString &number, const QString &state,
              const QString &arrival = {}) {
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udnumber, udgjdate, udczflag) "
             "values (?, ?, ?, ?, 4, ?, '否')",
             {key, table, number, state, arrival.isEmpty() ? QVariant() : QVariant(arrival)});
    }
    // Counts from the server's clock, since opening a table reads that clock too; the test
    // machine's own time could differ and shift a reservation across a limit.
    QString serverPlusMinutes(int minutes) {
        return QDateTime::fromString(lumora::testing::ServerTime(), "yyyy-MM-dd HH:mm:ss")
            .addSecs(minutes * 60)
            .toString("yyyy-MM-dd HH:mm:ss");
    }
};

TEST_P(TableMap, TheSchemeShowsItsTablesByNumberWithPicturesAndPositions) {
    QVector<MapTable> tables;
    ASSERT_EQ(LoadSchemeTables("tp000001", &tables), db::kOk);
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables[0].number, "10"); // by number as text
    EXPECT_EQ(tables[0].pictureKey, "kongtai_10");
    EXPECT_EQ(PixelsOf(tables[0].top), 0); // no stored position: the corner
    EXPECT_EQ(tables[1].key, "th000001");
    EXPECT_EQ(tables[1].pictureKey, "zhengyong_4");
    EXPECT_EQ(PixelsOf(tables[1].top), 20);
    EXPECT_EQ(PixelsOf(tables[1].left), 100);

    // Pixels are turned into twips for saving and back on loading, and must survive the round
    // trip. The table had a row without a position, so this also covers a first placing.
    ASSERT_EQ(SaveIconPositions("tp000001", {{"th000002", TwipsOf(7), TwipsOf(33)}}), db::kOk);
    ASSERT_EQ(LoadSchemeTables("tp000001", &tables), db::kOk);
    EXPECT_EQ(PixelsOf(tables[0].top), 7);
    EXPECT_EQ(PixelsOf(tables[0].left), 33);

    // The vector still holds two tables from the load before, so it must be emptied, not merely
    // left alone.
    ASSERT_EQ(LoadSchemeTables("tp999999", &tables), db::kOk); // no such scheme: an empty map
    EXPECT_TRUE(tables.isEmpty());
    SchemeLook look;
    ASSERT_EQ(LoadSchemeLook("tp000001", &look), db::kOk);
    EXPECT_TRUE(look.exists);
    EXPECT_EQ(look.busyPictures, "\\tables\\busy");
    EXPECT_EQ(look.captionSize, "14");
}

TEST_P(TableMap, TheSummaryLeavesReturnsAndGiftsOutOfTheAmounts) {
    bill("202612310001", "th000001", "8", "存单");
    const auto line = [&](const char *key, const char *amount, const char *discounted, const QVariant &ret,
                          const QVariant &gift) {
        exec("insert into kovarin_detail (derfnbr, deudnbr, dejine, dezhjine, deutnbr, dezsnbr) values (?, "
             "'202612310001', ?, ?, ?, ?)",
             {key, amount, discounted, ret, gift});
    };
    line("202612310001001", "30", "27", QVariant(), QVariant());
    // Empty texts in the return and gift columns mean the same as NULL: an ordinary line that
    // counts.
    line("202612310001002", "12.5", "12.5", QString(""), QString(""));
    line("202612310001003", "100", "100", "ut000001", QVariant());
    line("202612310001004", "50", "50", QVariant(), "zs000001");
    TableSummary summary;
    ASSERT_EQ(LoadTableSummary("th000001", "8", &summary), db::kOk);
    EXPECT_EQ(summary.billKey, "202612310001");
    EXPECT_EQ(summary.text, "当前台位：8 人数：4 折前金额：42.50 折后金额：39.50");
    // Reuses the summary of the table before, so the old bill key must be cleared. Without a bill
    // the text stops after the number.
    ASSERT_EQ(LoadTableSummary("th000002", "10", &summary), db::kOk);
    EXPECT_EQ(summary.billKey, "");
    EXPECT_EQ(summary.text, "当前台位：10");
}

TEST_P(TableMap, OpeningATableLeadsToANewBillTheBillOrTheSharingWindow) {
    OpeningPlan plan;
    ASSERT_EQ(PlanOpening("th000002", "10", &plan), db::kOk);
    EXPECT_EQ(plan.kind, OpeningPlan::Kind::OpenNew);
    EXPECT_EQ(plan.reservationAhead, "");

    // A reservation in the past is ignored; one five or more clock hours ahead opens without a
    // question; one sooner asks.
    bill("202612300001", "th000002", "10", "预定", serverPlusMinutes(-30));
    // Six hours ahead crosses six hour marks at whatever minute the test runs, safely past the
    // limit of five.
    bill("202612300002", "th000002", "10", "预定", serverPlusMinutes(6 * 60));
    ASSERT_EQ(PlanOpening("th000002", "10", &plan), db::kOk);
    EXPECT_EQ(plan.reservationAhead, "");
    // Ninety minutes crosses one or two hour marks, below the limit. The plan must name this
    // arrival, not the past or the later one.
    const QString soon = serverPlusMinutes(90);
    bill("202612300003", "th000002", "10", "预定", soon);
    ASSERT_EQ(PlanOpening("th000002", "10", &plan), db::kOk);
    EXPECT_EQ(plan.reservationAhead, soon);

    // A single open bill under the table's own number is entered directly.
    bill("202612310001", "th000001", "8", "存单");
    ASSERT_EQ(PlanOpening("th000001", "8", &plan), db::kOk);
    EXPECT_EQ(plan.kind, OpeningPlan::Kind::EnterBill);
    EXPECT_EQ(plan.billKey, "202612310001");
    EXPECT_FALSE(plan.billInUse);

    bill("202612310002", "th000001", "81", "进行中"); // a second party on a seat
    ASSERT_EQ(PlanOpening("th000001", "8", &plan), db::kOk);
    EXPECT_EQ(plan.kind, OpeningPlan::Kind::Share);
    // Closing the first bill leaves one open bill, but it is under 81, a seat. The count alone
    // therefore doesn't decide; the bill's number does.
    exec("update kovarin_dingdan set udflag = '完成' where udrfnbr = '202612310001'");
    ASSERT_EQ(PlanOpening("th000001", "8", &plan), db::kOk); // one bill, under a seat number
    EXPECT_EQ(plan.kind, OpeningPlan::Kind::Share);
}

// A bill without lines is still answered as found, with a count of zero. Then one saved and one
// unsaved line are added: both count as lines, one as unsaved.
TEST_P(TableMap, CheckoutSeesTheBillInUseItsLinesAndTheUnsavedOnes) {
    bill("202612310001", "th000001", "8", "存单");
    exec("update kovarin_dingdan set udczflag = '是'");
    BillCheck check;
    ASSERT_EQ(CheckBillForCheckout("202612310001", &check), db::kOk);
    EXPECT_TRUE(check.inUse);
    EXPECT_EQ(check.lines, 0);
    exec("insert into kovarin_detail (derfnbr, deudnbr, decdflag) values ('202612310001001', '202612310001', "
         "'已存')");
    exec("insert into kovarin_detail (derfnbr, deudnbr, decdflag) values ('202612310001002', '202612310001', "
         "'未存')");
    ASSERT_EQ(CheckBillForCheckout("202612310001", &check), db::kOk);
    EXPECT_EQ(check.lines, 2);
    EXPECT_EQ(check.unsaved, 1);
}

// Covers the TableMap suite; the picture and clock tests above are plain TESTs that need no
// database and run once.
LUMORA_ON_BOTH_ENGINES(TableMap);
