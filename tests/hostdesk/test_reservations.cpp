// The reception desk's reservations on both engines: what a save writes (the bill row and its
// "预定单" ticket, read back field by field), what it refuses with nothing written, two desks booking
// one table for one time, changing a reservation only while it is one, and the way on to an open
// bill through the cash desk's taking of a reservation to its table.
#include "db/connection.h"
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/reservations.h"
#include "hostdesk/reservationrecords.h"
#include "session/session.h"
#include "tests/dining/reservation_floor.h"

#include <QDateTime>
#include <QMutex>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::hostdesk;

namespace {

// A moment days from now at a clock time, "yyyy-MM-dd HH:mm:ss".
QString At(int days, const char *time) {
    return QDate::currentDate().addDays(days).toString("yyyy-MM-dd") + " " + time;
}

class ReservationSave : public lumora::testing::ReservationFloor {
protected:
    void SetUp() override {
        ReservationFloor::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr000009"), db::kOk);
        session::SetCurrentUser({"us000007", "王前台"});
    }
    void TearDown() override {
        session::ClearCurrentUser();
        ReservationFloor::TearDown();
    }
    // A good request: table 2 for 张三, six guests the day after tomorrow at 18:30.
    static ReservationRequest request() {
        ReservationRequest r;
        r.tableKey = "th000002";
        r.tableNumber = "2";
        r.memberKey = "hg000001";
        r.guests = " 6 ";
        r.arrival = At(2, "18:30:00");
        r.waiter = "小王";
        r.remark = "靠窗";
        r.booker = {"us000007", "王前台"};
        return r;
    }
    QString count(const char *table) { return scalar(QString("select count(*) from ") + table); }
    QStringList ticketFields(const QString &kind = "预定单") {
        return db::UnpackTicketFields(
            scalar("select dddesc from kovarin_dayinduilie where ddtype = ?", {kind}));
    }
};

TEST_P(ReservationSave, WritesTheReservationAndItsTicketAndLeavesTheTableAsItIs) {
    QString key;
    ASSERT_EQ(SaveReservation(request(), &key), db::kOk);
    const QString today = lumora::testing::ServerTime().left(10).remove('-');
    EXPECT_EQ(key.left(8), today);
    EXPECT_EQ(key.size(), 12);

    const QString select = "select udflag, udtwh, udthtainum, udname, udhgnbr, udnumber, udwaiter, uddesc, "
                           "date_format(udgjdate, '%Y-%m-%d %H:%i:%s'), udusnbr, uddcczy, udczflag "
                           "from kovarin_dingdan where udrfnbr = ?";
    QString status;
    const auto rows = db::QueryRows(select, {key}, &status);
    ASSERT_TRUE(rows) << status.toStdString();
    ASSERT_EQ(rows->recordCount(), 1);
    QStringList got;
    for (const QVariant &v : rows->rows()[0])
        got << v.toString().trimmed();
    EXPECT_EQ(got, (QStringList{"预定", "th000002", "2", "张三", "hg000001", "6", "小王", "靠窗",
                                At(2, "18:30:00"), "us000007", "王前台", "否"}));
    // The time of booking is the server's, not later than now.
    const QString booked = scalar(
        "select date_format(udday, '%Y-%m-%d %H:%i:%s') from kovarin_dingdan where udrfnbr = ?", {key});
    EXPECT_EQ(booked.left(10), lumora::testing::ServerTime().left(10));
    EXPECT_LE(booked, lumora::testing::ServerTime());

    // A reservation is no open bill: the table stays free until the guests are seated.
    EXPECT_EQ(tableState("th000002"), "空台");

    EXPECT_EQ(count("kovarin_dayinduilie"), "1");
    EXPECT_EQ(scalar("select ddprnbr from kovarin_dayinduilie"), "pr000009");
    EXPECT_EQ(scalar("select ddperson from kovarin_dayinduilie"), "王前台");
    EXPECT_EQ(ticketFields(), (QStringList{"2", "张三", "6", At(2, "18:30:00"), "小王"}));
}

TEST_P(ReservationSave, TicketFieldsWithTheSeparatorInsideReadBackWhole) {
    exec("update kovarin_hygl set hgname = '张###三#' where hgrfnbr = 'hg000001'");
    ReservationRequest r = request();
    r.waiter = "王\\###";
    QString key;
    ASSERT_EQ(SaveReservation(r, &key), db::kOk);
    EXPECT_EQ(scalar("select udname from kovarin_dingdan where udrfnbr = ?", {key}), "张###三#");
    EXPECT_EQ(ticketFields(), (QStringList{"2", "张###三#", "6", At(2, "18:30:00"), "王\\###"}));
}

// Each case changes the good request (and may put a reservation beside it first); a refusal writes
// neither a reservation nor a ticket.
struct SaveCase {
    const char *label;
    std::function<void(ReservationRequest &)> change;
    QString existing; // arrival of a reservation already on the table ("" for none)
    const char *existingState = "预定";
    const char *existingTable = "th000002";
    QString expected;
};

TEST_P(ReservationSave, RefusesBadInputAndATableAlreadyBookedNearThatTime) {
    const auto none = [](ReservationRequest &) {};
    const QVector<SaveCase> cases = {
        {"no table", [](ReservationRequest &r) { r.tableKey = " "; }, "", "", "", kReservationNoTable},
        {"no table number", [](ReservationRequest &r) { r.tableNumber.clear(); }, "", "", "",
         kReservationNoTable},
        {"no member", [](ReservationRequest &r) { r.memberKey.clear(); }, "", "", "", kReservationNoMember},
        {"member gone", [](ReservationRequest &r) { r.memberKey = "hg000099"; }, "", "", "",
         kReservationMemberGone},
        {"table gone", [](ReservationRequest &r) { r.tableKey = "th000099"; }, "", "", "",
         kReservationTableGone},
        {"no guests", [](ReservationRequest &r) { r.guests = ""; }, "", "", "", kReservationGuestsRefused},
        {"guests no number", [](ReservationRequest &r) { r.guests = "六"; }, "", "", "",
         kReservationGuestsRefused},
        {"guests zero", [](ReservationRequest &r) { r.guests = "0"; }, "", "", "", kReservationGuestsRefused},
        {"guests negative", [](ReservationRequest &r) { r.guests = "-3"; }, "", "", "",
         kReservationGuestsRefused},
        {"guests a fraction", [](ReservationRequest &r) { r.guests = "2.5"; }, "", "", "",
         kReservationGuestsRefused},
        {"arrival no time", [](ReservationRequest &r) { r.arrival = "明天晚上"; }, "", "", "",
         kReservationArrivalRefused},
        {"arrival in the past", [](ReservationRequest &r) { r.arrival = At(-1, "18:30:00"); }, "", "", "",
         kReservationInPast},
        {"same time", none, At(2, "18:30:00"), "预定", "th000002", kReservationTaken},
        {"an hour and 59 minutes later", none, At(2, "20:29:00"), "预定", "th000002", kReservationTaken},
        {"an hour earlier", none, At(2, "17:30:00"), "预定", "th000002", kReservationTaken},
        {"two hours later", none, At(2, "20:30:00"), "预定", "th000002", db::kOk},
        {"two hours earlier", none, At(2, "16:30:00"), "预定", "th000002", db::kOk},
        {"same time, other table", none, At(2, "18:30:00"), "预定", "th000003", db::kOk},
        {"same time, cancelled", none, At(2, "18:30:00"), "取消", "th000002", db::kOk},
        {"same time, seated", none, At(2, "18:30:00"), "进行中", "th000002", db::kOk},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.label);
        exec("delete from kovarin_dingdan");
        exec("delete from kovarin_dayinduilie");
        if (!c.existing.isEmpty())
            reserve({"202001010001", c.existingTable, c.existing, "", "张三", "hg000001", c.existingState});
        ReservationRequest r = request();
        c.change(r);
        QString key = "stale";
        EXPECT_EQ(SaveReservation(r, &key), c.expected);
        const bool saved = c.expected == db::kOk;
        EXPECT_EQ(key.isEmpty(), !saved);
        EXPECT_EQ(count("kovarin_dingdan"), c.existing.isEmpty() ? "0" : (saved ? "2" : "1"));
        EXPECT_EQ(count("kovarin_dayinduilie"), saved ? "1" : "0");
    }
}

TEST_P(ReservationSave, TwoDesksBookingOneTableForOneTimeLeaveOneReservation) {
    QStringList answers;
    QMutex guard;
    lumora::testing::RunStations(2, [&](int station) {
        ReservationRequest r = request();
        r.booker = {QString("us00000%1").arg(station), "前台"};
        QString key;
        const QString answer = SaveReservation(r, &key);
        QMutexLocker lock(&guard);
        answers << answer;
    });
    answers.sort();
    EXPECT_EQ(answers, (QStringList{db::kOk, kReservationTaken}));
    EXPECT_EQ(count("kovarin_dingdan"), "1");
    EXPECT_EQ(count("kovarin_dayinduilie"), "1");
}

TEST_P(ReservationSave, ChangesAReservationOnlyWhileItIsOneAndGoesOnToAnOpenBill) {
    QString key;
    ASSERT_EQ(SaveReservation(request(), &key), db::kOk);

    // Opened again: the same row changes, its own time is no clash with itself.
    ReservationRequest again = request();
    again.reservationKey = key;
    again.guests = "8";
    again.arrival = At(2, "19:00:00");
    QString same;
    ASSERT_EQ(SaveReservation(again, &same), db::kOk);
    EXPECT_EQ(same, key);
    EXPECT_EQ(count("kovarin_dingdan"), "1");
    EXPECT_EQ(scalar("select udnumber from kovarin_dingdan where udrfnbr = ?", {key}), "8");
    EXPECT_EQ(count("kovarin_dayinduilie"), "2");
    EXPECT_EQ(db::UnpackTicketFields(scalar("select dddesc from kovarin_dayinduilie order by ddrfnbr desc")),
              (QStringList{"2", "张三", "8", At(2, "19:00:00"), "小王"}));

    // The cash desk seats the guests: an open bill on an occupied table.
    ASSERT_EQ(dining::TakeReservationToTable(key, "th000002"), db::kOk);
    EXPECT_EQ(billState(key), "进行中");
    EXPECT_EQ(tableState("th000002"), "正用");

    // A reservation taken to its table is no longer changed by the form.
    again.guests = "2";
    QString none = "stale";
    EXPECT_EQ(SaveReservation(again, &none), kReservationNotOpen);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(scalar("select udnumber from kovarin_dingdan where udrfnbr = ?", {key}), "8");
    EXPECT_EQ(billState(key), "进行中");
    EXPECT_EQ(count("kovarin_dayinduilie"), "2");
}

LUMORA_ON_BOTH_ENGINES(ReservationSave);

} // namespace
