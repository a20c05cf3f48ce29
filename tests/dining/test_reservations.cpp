// The reservation statements of the cash desk on both engines: the query with its time window,
// order and filters, taking a reservation to its table (refused while the table carries an open
// bill or once the reservation has changed, one winner of two stations), and cancelling one or a
// list of reservations.
#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "dining/reservations.h"
#include "reservation_floor.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::RunStations;

namespace {

// Gives the tests two readers: one takes the reservation query's answer, the other goes round it
// and reads the stored row by SQL, so a wrong write can't hide behind a wrong read.
class ReservationRecords : public lumora::testing::ReservationFloor {
protected:
    // Reduces the answer to bill keys in the order returned, so one comparison checks both which
    // reservations came and how they are sorted. A failed query is reported but doesn't stop the
    // test; without a record set the list is empty.
    QStringList listed(const ReservationFilter &filter) {
        std::shared_ptr<db::RecordSet> rows;
        EXPECT_EQ(QueryReservations(filter, &rows), db::kOk);
        QStringList keys;
        if (rows)
            for (const QVariantList &row : rows->rows())
                keys << row.value(kResBillKey).toString();
        return keys;
    }
    QString reason(const QString &key) {
        return scalar("select udyuanyin from kovarin_dingdan where udrfnbr = ?", {key});
    }
};

// The window is one day less a second, 05:00:00 to 04:59:59, so neighbouring days share no moment.
// The all-tables key and the empty texts leave the other filters open; tests copy this value and
// narrow the copy.
const ReservationFilter kBusinessDay{"2026-03-10 05:00:00", "2026-03-11 04:59:59", kAllReservationTables, "",
                                     ""};

TEST_P(ReservationRecords, TheWindowHoldsBothEndsAndListsByTableThenArrival) {
    reserve({"R1", "th000002", "2026-03-10 05:00:00"}); // the start itself
    reserve({"R2", "th000001", "2026-03-11 04:59:59"}); // the end itself
    reserve({"R3", "th000001", "2026-03-10 04:59:59"}); // before the start
    reserve({"R4", "th000001", "2026-03-11 05:00:00"}); // after the end
    reserve({"R5", "th000001", "2026-03-10 12:00:00"});
    // The table exists and the time fits, so R6 can drop out for its missing member row alone.
    reserve({"R6", "th000001", "2026-03-10 13:00:00", "", "王五", "hg000009"}); // member row gone
    // Differs from the listed R5 in hour and state; being already open is what keeps it out.
    reserve({"R7", "th000001", "2026-03-10 14:00:00", "", "张三", "hg000001", "进行中"});
    reserve({"R8", "th000009", "2026-03-10 15:00:00"}); // table row gone
    // R5 and R2 stand on table 1, at 12:00 and 04:59:59 the next morning. R1 arrives before both
    // but comes last, since its table is 2 and the table sorts before the time.
    EXPECT_EQ(listed(kBusinessDay), (QStringList{"R5", "R2", "R1"}));

    std::shared_ptr<db::RecordSet> rows;
    ASSERT_EQ(QueryReservations(kBusinessDay, &rows), db::kOk);
    const QVariantList &first = rows->rows().at(0);
    // Must hold before the columns are read by index: QVariantList::value gives an empty variant
    // past the end, which would hide a missing column behind a puzzling text mismatch.
    ASSERT_EQ(first.size(), kResColumnCount);
    EXPECT_EQ(first.value(kResTableNumber).toString(), "1");
    EXPECT_EQ(first.value(kResArrival).toString(), "2026-03-10 12:00:00");
    // This time lies years outside the window, yet the row is listed: the window is judged by the
    // arrival, not by when the bill was opened.
    EXPECT_EQ(first.value(kResOpened).toString(), "2020-01-01 09:00:00");
    EXPECT_EQ(first.value(kResMember).toString(), "张三");
    EXPECT_EQ(first.value(kResGuests).toInt(), 4);
    EXPECT_EQ(first.value(kResContact).toString(), "张先生");
    EXPECT_EQ(first.value(kResMobile).toString(), "13900000001");
    EXPECT_EQ(first.value(kResWaiter).toString(), "小王");
    EXPECT_EQ(first.value(kResTableKey).toString(), "th000001");

    QVector<ReservationTable> tables;
    ASSERT_EQ(ListReservationTables(&tables), db::kOk);
    ASSERT_EQ(tables.size(), 3);
    EXPECT_EQ(tables[1].key, "th000002");
    EXPECT_EQ(tables[1].number, "2");
}

TEST_P(ReservationRecords, FiltersTakeTheTypedTextLiterally) {
    reserve({"A", "th000001", "2026-03-10 10:00:00", "靠窗100%", "张三"});
    reserve({"B", "th000001", "2026-03-10 11:00:00", "靠窗1000", "张三丰"});
    reserve({"C", "th000002", "2026-03-10 10:30:00", "生日_蛋糕", "王\\小"});
    reserve({"D", "th000002", "2026-03-10 11:30:00", "生日x蛋糕", "王小!"});
    const struct {
        const char *table, *remark, *name;
        QStringList keys;
    } cases[] = {
        {"--全部--", "", "", {"A", "B", "C", "D"}},
        {"", "", "", {"A", "B", "C", "D"}},
        {"th000002", "", "", {"C", "D"}},
        {"", "0%", "", {"A"}},
        {"", "%", "", {"A"}},
        {"", "日_蛋", "", {"C"}},
        {"", "", "王\\小", {"C"}},
        {"", "", "!", {"D"}},
        {"", "", "张三", {"A", "B"}},
        {"th000001", "靠窗", "丰", {"B"}},
        {"th000003", "", "", {}},
    };
    for (const auto &c : cases) {
        // Starts each case from the plain business day, so a filter set for one case can't narrow
        // the next.
        ReservationFilter filter = kBusinessDay;
        filter.tableKey = QString::fromUtf8(c.table);
        filter.remark = QString::fromUtf8(c.remark);
        filter.name = QString::fromUtf8(c.name);
        EXPECT_EQ(listed(filter), c.keys) << c.table << " | " << c.remark << " | " << c.name;
    }
}

TEST_P(ReservationRecords, TakingToTheTableOpensTheBillOnlyWhileItMay) {
    // The saved bill carries number 21, a seat of table 2, not the table's own number. It must
    // still block the table for R3.
    exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag) values ('S1', 'th000002', '21', "
         "'存单')");
    exec("update kovarin_th set thtaiweiflag = '正用' where thrfnbr = 'th000002'");
    reserve({"R1", "th000001", "2026-03-10 18:00:00"});
    reserve({"R2", "th000001", "2026-03-10 20:00:00"});
    reserve({"R3", "th000002", "2026-03-10 18:00:00"});
    // R4's table is free, so its refusal can come from nothing but its cancelled state.
    reserve({"R4", "th000003", "2026-03-10 18:00:00", "", "张三", "hg000001", "取消"});
    reserve({"R5", "th000003", "2026-03-10 19:00:00"});
    // Read before the taking, so that the stamped opening time can be bracketed between two server
    // times. Text comparison works because year-first, zero-padded times sort in time order.
    const QString before = lumora::testing::ServerTime();

    // The blanks round the key must not keep the reservation from being found.
    ASSERT_EQ(TakeReservationToTable(" R1 ", "th000001"), db::kOk);
    EXPECT_EQ(billState("R1"), "进行中");
    EXPECT_EQ(tableState("th000001"), "正用");
    const QString opened = scalar("select udday from kovarin_dingdan where udrfnbr = 'R1'");
    EXPECT_GE(opened, before);
    EXPECT_LE(opened, lumora::testing::ServerTime());
    // The opening stamp goes to its own column; the agreed arrival stays as it was.
    EXPECT_EQ(scalar("select udgjdate from kovarin_dingdan where udrfnbr = 'R1'"), "2026-03-10 18:00:00");

    // The fourth case meets both grounds: R1 is no longer a reservation, and its table carries an
    // open bill, R1 itself. The answer is the table's, so that ground takes precedence.
    const struct {
        const char *why, *bill, *table;
        QString answer;
    } refused[] = {
        {"the first reservation of the table is open", "R2", "th000001", kReservationTableInUse},
        {"a saved bill stands on a seat of the table", "R3", "th000002", kReservationTableInUse},
        {"cancelled meanwhile", "R4", "th000003", kReservationGone},
        {"already taken", "R1", "th000001", kReservationTableInUse},
        {"unknown", "R9", "th000003", kReservationGone},
    };
    for (const auto &c : refused) {
        // Read just before the attempt, so each case compares the bill with itself whatever state
        // it was in. R9 has no row and must read the same both times.
        const QString state = billState(QString::fromUtf8(c.bill));
        EXPECT_EQ(TakeReservationToTable(c.bill, c.table), c.answer) << c.why;
        EXPECT_EQ(billState(QString::fromUtf8(c.bill)), state) << c.why;
    }
    EXPECT_EQ(tableState("th000003"), "空台");
    // A reservation no longer on the table it is taken to is refused even on a free table.
    exec("update kovarin_dingdan set udtwh = 'th000002' where udrfnbr = 'R5'");
    EXPECT_EQ(TakeReservationToTable("R5", "th000003"), kReservationGone);
    // A refusal must leave the table as well as the bill untouched; a table marked in use here
    // would have no bill to account for it.
    EXPECT_EQ(tableState("th000003"), "空台");
}

TEST_P(ReservationRecords, TwoStationsTakingTwoReservationsOfOneTableOpenOne) {
    for (int round = 0; round < 3; ++round) {
        // Each round needs a clean floor: an open bill left from the round before would get both
        // stations refused.
        exec("delete from kovarin_dingdan");
        exec("update kovarin_th set thtaiweiflag = '空台'");
        reserve({"R1", "th000001", "2026-03-10 18:00:00"});
        reserve({"R2", "th000001", "2026-03-10 20:00:00"});
        // Each station writes its own element, so the answers need no lock.
        QString answers[2];
        RunStations(2, [&](int station) {
            answers[station] = TakeReservationToTable(station == 0 ? "R1" : "R2", "th000001");
        });
        // Comparing the two outcomes for inequality is an exclusive or: it fails when both succeed
        // and also when both are refused.
        EXPECT_NE(answers[0] == db::kOk, answers[1] == db::kOk) << round;
        EXPECT_EQ(answers[0] == db::kOk ? answers[1] : answers[0], kReservationTableInUse) << round;
        // The answers alone could mislead, so the rows are counted too: one bill open, one still
        // reserved.
        EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udflag = '进行中'"), "1") << round;
        EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udflag = '预定'"), "1") << round;
        EXPECT_EQ(tableState("th000001"), "正用") << round;
    }
}

TEST_P(ReservationRecords, CancelKeepsTheReasonAsTypedAndAListGoesAllOrNone) {
    reserve({"R1", "th000001", "2026-03-10 18:00:00"});
    reserve({"R2", "th000002", "2026-03-10 18:00:00"});
    reserve({"R3", "th000003", "2026-03-10 18:00:00"});
    reserve({"R4", "th000003", "2026-03-10 20:00:00"});

    // A null text, plain spaces and the ideographic space U+3000 all count as blank, for a single
    // cancellation and for a list.
    for (const QString &blank : {QString(), QString("   "), QString("\u3000 ")}) {
        EXPECT_EQ(CancelReservation("R1", blank), kCancelReasonRequired);
        EXPECT_EQ(CancelReservations({"R1", "R2"}, blank), kCancelReasonRequired);
    }
    EXPECT_EQ(billState("R1"), "预定");

    ASSERT_EQ(CancelReservation("R1", "  客人改期 "), db::kOk);
    EXPECT_EQ(billState("R1"), "取消");
    // The blanks matter for the check but are not trimmed from what is stored.
    EXPECT_EQ(reason("R1"), "  客人改期 ");
    // A second cancellation finds no reservation any more, so it must not overwrite the first
    // reason.
    EXPECT_EQ(CancelReservation("R1", "再次"), kReservationGone);
    EXPECT_EQ(reason("R1"), "  客人改期 ");

    // R3 was taken to its table at another station after the list was read: nothing is cancelled.
    exec("update kovarin_dingdan set udflag = '进行中' where udrfnbr = 'R3'");
    // R3 stands in the middle on purpose: R2 before it would show a cancellation that wasn't
    // undone, R4 after it one that went on past the refusal.
    EXPECT_EQ(CancelReservations({"R2", "R3", "R4"}, "包场"), kReservationGone);
    EXPECT_EQ(billState("R2"), "预定");
    EXPECT_EQ(billState("R4"), "预定");
    EXPECT_EQ(billState("R3"), "进行中");

    // The same list without R3 goes through, which ties the refusal above to R3.
    ASSERT_EQ(CancelReservations({"R2", "R4"}, "包场"), db::kOk);
    for (const char *key : {"R2", "R4"}) {
        EXPECT_EQ(billState(key), "取消") << key;
        EXPECT_EQ(reason(key), "包场") << key;
    }
}

} // namespace

// TEST_P bodies run only when their suite is instantiated, so a new test in this fixture is
// covered by this line too.
LUMORA_ON_BOTH_ENGINES(ReservationRecords);
