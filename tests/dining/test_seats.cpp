// The seats of a shared table on both engines: sixteen numbers, their states from the table's own
// open bills only, and the in-use mark of a seat's bill.
#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/seats.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::DatabaseTest;

namespace {

class Seats : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // Table "1" has seat "11", which is also the number of another table.
        exec("insert into kovarin_th (thrfnbr, thtainum, thtaiweiflag) values ('th000001', ' 1 ', '正用'), "
             "('th000002', '11', '正用')");
    }
    void bill(const QString &key, const QString &table, const QString &number, const QString &state,
              const QString &inUse = "否") {
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udczflag) values (?, ?, ?, ?, "
             "?)",
             {key, table, number, state, inUse});
    }
    QStringList busy(const QString &table) {
        QVector<Seat> seats;
        EXPECT_EQ(LoadSeats(table, &seats), db::kOk);
        EXPECT_EQ(seats.size(), kSeatsPerTable);
        QStringList numbers;
        for (const Seat &s : seats)
            if (s.inUse)
                numbers << s.number;
        return numbers;
    }
};

TEST_P(Seats, SixteenSeatsUnderTheTableNumber) {
    QVector<Seat> seats;
    ASSERT_EQ(LoadSeats("th000001", &seats), db::kOk);
    ASSERT_EQ(seats.size(), 16);
    EXPECT_EQ(seats[0].number, "1");
    EXPECT_EQ(seats[1].number, "11");
    EXPECT_EQ(seats[15].number, "115");
    for (const Seat &s : seats)
        EXPECT_FALSE(s.inUse) << s.number.toStdString();
    EXPECT_EQ(SeatNumbers("A01").mid(13), QStringList({"A0113", "A0114", "A0115"}));
    EXPECT_EQ(LoadSeats("th000099", &seats), kSeatTableGone);
    EXPECT_TRUE(seats.isEmpty());
}

TEST_P(Seats, OnlyTheTablesOwnOpenBillsTakeASeat) {
    bill("202603050001", "th000001", "1", "进行中");
    bill("202603050002", "th000001", "13", "存单");
    bill("202603050003", "th000001", "14", "完成");   // checked out
    bill("202603050004", "th000001", "15", "合台");   // merged away
    bill("202603050005", "th000002", "11", "进行中"); // table "11", not seat 1 of table "1"
    bill("202603050006", "th000002", "12", "存单");   // a seat of table "11" under the number "12"
    EXPECT_EQ(busy("th000001"), QStringList({"1", "13"}));
    EXPECT_EQ(busy("th000002"), QStringList({"11"})); // "12" is no seat of table "11"
}

TEST_P(Seats, TwoBillsUnderOneSeatShowOneSeatAndTheFirstBill) {
    bill("202603050007", "th000001", "12", "存单", "是");
    bill("202603050003", "th000001", "12", "进行中");
    EXPECT_EQ(busy("th000001"), QStringList({"12"}));
    QString key;
    ASSERT_EQ(FindTableBill("th000001", "12", &key), db::kOk);
    EXPECT_EQ(key, "202603050003");
    const struct {
        const char *bill;
        bool inUse;
    } cases[] = {{"202603050007", true}, {"202603050003", false}, {"gone", false}};
    for (const auto &c : cases) {
        bool inUse = !c.inUse;
        ASSERT_EQ(ReadBillInUse(c.bill, &inUse), db::kOk);
        EXPECT_EQ(inUse, c.inUse) << c.bill;
    }
}

} // namespace

LUMORA_ON_BOTH_ENGINES(Seats);
