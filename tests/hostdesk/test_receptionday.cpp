// A day at the reception desk on the demo restaurant, one step after the other on both engines: a
// member calls and the call is logged with the member's name, the receptionist books a table and the
// print service prints the "预定单", two desks hand out queue numbers at once and their tickets print,
// the guests arrive and order at the reception's bill window, whose save routes the dishes to their
// kitchens, and the cash desk settles the bill in cash to the cent and frees the table.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "demo.h"
#include "dining/checkoutamounts.h"
#include "dining/checkoutcommit.h"
#include "dining/counterprints.h"
#include "dining/reservations.h"
#include "frontcounter/billwindow.h"
#include "frontcounter/deskcalls.h"
#include "hostdesk/callerid.h"
#include "hostdesk/callerpoll.h"
#include "hostdesk/calllog.h"
#include "hostdesk/calllogwindow.h"
#include "hostdesk/queuenumbers.h"
#include "hostdesk/receptionbill.h"
#include "hostdesk/reservationrecords.h"
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"
#include "printhub/receptiontickets.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"
#include "test_wait.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace lumora;
using lumora::print::RecordingCanvas;
using lumora::testing::DatabaseTest;

namespace {

const session::User kReceptionist{QStringLiteral("us000005"), QStringLiteral("李娜")};
const QString kWaiter = QStringLiteral("张伟");

db::Money M(const QVariant &value) {
    return db::Money::FromValueOrZero(value);
}

} // namespace

class ReceptionDay : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
        setup::DemoOptions demo;
        demo.days = 1;
        demo.billsPerDay = 20;
        ASSERT_EQ(setup::WriteDemo(demo), db::kOk);
        session::SetCurrentUser(kReceptionist);
        lumora::frontcounter::DeskCalls calls;
        calls.refreshMap = [] {};
        calls.openCheckout = [](const QString &, const QString &, const QString &, QWidget *) {};
        previousDesk_ = lumora::frontcounter::InstallDeskCalls(calls);
    }
    void TearDown() override {
        frontcounter::InstallDeskCalls(previousDesk_);
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    // The rows of a query, each row's fields trimmed and joined by "|".
    QStringList rows(const QString &sql, const QVariantList &values = {}) {
        QString status;
        const auto set = db::QueryRows(sql, values, &status);
        EXPECT_TRUE(set) << status.toStdString();
        QStringList out;
        if (!set)
            return out;
        for (const QVariantList &row : set->rows()) {
            QStringList fields;
            for (const QVariant &v : row)
                fields << v.toString().trimmed();
            out << fields.join('|');
        }
        return out;
    }
    // One pass of the print service with only the renderer of kind, drawing on canvas.
    printhub::PassReport print(const QString &kind, RecordingCanvas &canvas) {
        printhub::RendererRegistry renderers;
        if (kind == printhub::kReservationKind)
            renderers.add(kind, [&canvas](const printhub::PrintRequest &r) {
                return printhub::RenderReservation(r, canvas);
            });
        else
            renderers.add(kind, [&canvas](const printhub::PrintRequest &r) {
                return printhub::RenderQueueNumber(r, canvas);
            });
        return printhub::DispatchPass(renderers, QDateTime::currentDateTime());
    }
    int queued() { return scalar("select count(*) from kovarin_dayinduilie").toInt(); }

    lumora::frontcounter::DeskCalls previousDesk_;
    lumora::testing::MessageRecorder messages_;
};

TEST_P(ReceptionDay, FromTheCallToTheSettledBill) {
    const QString localPrinter = lumora::dining::LocalPrinterKey("菜单");
    ASSERT_FALSE(localPrinter.isEmpty()) << "the demo gives the station its 菜单 printer";
    ASSERT_EQ(queued(), 0) << "the demo's bills leave nothing to print";

    // ---- 1. A member calls from the mobile.
    QString memberKey = scalar("select min(hgrfnbr) from kovarin_hygl where hgmobile like '________%'");
    if (memberKey.isEmpty()) {
        memberKey = scalar("select min(hgrfnbr) from kovarin_hygl");
        exec("update kovarin_hygl set hgmobile = '13912345678' where hgrfnbr = ?", {memberKey});
    }
    ASSERT_FALSE(memberKey.isEmpty());
    const QString memberName =
        scalar("select hgname from kovarin_hygl where hgrfnbr = ?", {memberKey}).trimmed();
    const QString mobile =
        scalar("select hgmobile from kovarin_hygl where hgrfnbr = ?", {memberKey}).trimmed();
    ASSERT_GT(mobile.size(), hostdesk::kShortestMemberNumber);
    {
        const QString file = station().path("calls.txt");
        ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
        QWidget mainWindow;
        hostdesk::CallerIdPoll poll(&mainWindow);
        QSignalSpy logged(&poll, &hostdesk::CallerIdPoll::callLogged);
        poll.start(new hostdesk::FileCallerIdSource(file));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::Append));
        out.write(("1:" + mobile + "\n").toUtf8());
        out.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return logged.count() == 1; }, lumora::testing::kEventWaitMs));
        poll.stop();
        hostdesk::CloseCallLog();
    }
    std::shared_ptr<db::RecordSet> calls;
    ASSERT_EQ(hostdesk::ListCalls(hostdesk::kMemberCalls, &calls), db::kOk);
    ASSERT_TRUE(calls);
    ASSERT_EQ(calls->recordCount(), 1);
    const QVariantList &call = calls->rows()[0];
    EXPECT_EQ(call.value(hostdesk::kCallMemberColumn).toString().trimmed(), memberKey);
    EXPECT_EQ(call.value(hostdesk::kCallMemberNameColumn).toString().trimmed(), memberName);
    EXPECT_EQ(hostdesk::NumberOfLoggedCall(call.value(hostdesk::kCallNumberColumn).toString()), mobile);

    // ---- 2. The receptionist books a free table for the member, four guests, in an hour.
    const QString tableKey = scalar("select min(thrfnbr) from kovarin_th where thtaiweiflag = '空台'");
    ASSERT_FALSE(tableKey.isEmpty());
    hostdesk::ReservationTable table;
    ASSERT_EQ(hostdesk::LoadReservationTable(tableKey, &table), db::kOk);
    ASSERT_TRUE(table.found);
    const QString now = lumora::testing::ServerTime();
    const QDateTime serverTime = QDateTime::fromString(now, "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(serverTime.isValid()) << now.toStdString();
    const QString arrival = serverTime.addSecs(3600).toString("yyyy-MM-dd HH:mm:ss");
    hostdesk::ReservationRequest booking;
    booking.tableKey = tableKey;
    booking.tableNumber = table.number;
    booking.memberKey = memberKey;
    booking.guests = "4";
    booking.arrival = arrival;
    booking.waiter = kWaiter;
    booking.booker = kReceptionist;
    QString billKey;
    ASSERT_EQ(hostdesk::SaveReservation(booking, &billKey), db::kOk);
    ASSERT_FALSE(billKey.isEmpty());
    EXPECT_EQ(rows("select udflag, udtwh, udhgnbr, udname, udnumber, udwaiter from kovarin_dingdan where "
                   "udrfnbr = ?",
                   {billKey}),
              QStringList{"预定|" + tableKey + "|" + memberKey + "|" + memberName + "|4|" + kWaiter});
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = ?", {tableKey}), "空台");
    EXPECT_EQ(rows("select ddtype, ddprnbr from kovarin_dayinduilie"), QStringList{"预定单|" + localPrinter});
    {
        RecordingCanvas canvas(print::PaperWidth::Roll80);
        const printhub::PassReport pass = print(printhub::kReservationKind, canvas);
        EXPECT_EQ(pass.printed, 1) << scalar("select ddreason from kovarin_dayinduilie").toStdString();
        EXPECT_EQ(pass.failed, 0);
        ASSERT_EQ(canvas.tickets.size(), 1u);
        const QStringList texts = RecordingCanvas::Texts(canvas.tickets[0]);
        const QString shownArrival = serverTime.addSecs(3600).toString("yy-MM-dd HH:mm");
        for (const QString &line : {"台位：" + table.number, "会员：" + memberName, QString("人数：4"),
                                    "预定时间：" + shownArrival, "服务员：" + kWaiter})
            EXPECT_TRUE(texts.contains(line))
                << line.toStdString() << " in " << texts.join('|').toStdString();
        EXPECT_EQ(queued(), 0) << "a printed request leaves the queue";
    }

    // ---- 3. Two desks hand out queue numbers at once.
    const QString today = serverTime.date().toString("yyyy-MM-dd");
    const hostdesk::QueuePeriod period{today + " 00:00:00", today + " 23:59:59"};
    hostdesk::TakenNumber taken[2];
    QString status[2];
    lumora::testing::RunStations(2, [&](int desk) {
        status[desk] =
            hostdesk::TakeQueueNumber(2 + desk, period, localPrinter, kReceptionist.name, &taken[desk]);
    });
    ASSERT_EQ(status[0], db::kOk);
    ASSERT_EQ(status[1], db::kOk);
    EXPECT_NE(taken[0].number, taken[1].number);
    EXPECT_NE(taken[0].key, taken[1].key);
    // One desk waits for the other, so the later number has the earlier party ahead of it.
    EXPECT_EQ(std::min(taken[0].ahead, taken[1].ahead), 0);
    EXPECT_EQ(std::max(taken[0].ahead, taken[1].ahead), 1);
    EXPECT_EQ(taken[0].number < taken[1].number, taken[0].ahead < taken[1].ahead);
    EXPECT_EQ(scalar("select count(*) from kovarin_pd where pdflag = '等待'"), "2");
    EXPECT_EQ(scalar("select xh from kovarin_xh"),
              QString::number(std::max(taken[0].number, taken[1].number)));
    QStringList expectedQueue;
    for (const hostdesk::TakenNumber &t : taken)
        expectedQueue << "排队序号|" + localPrinter + "|" + QString::number(t.number);
    QStringList queue;
    for (const QString &row : rows("select ddtype, ddprnbr, dddesc from kovarin_dayinduilie")) {
        const QStringList f = row.split('|');
        queue << f.value(0) + "|" + f.value(1) + "|" + db::UnpackTicketFields(f.value(2)).value(0);
    }
    queue.sort();
    expectedQueue.sort();
    EXPECT_EQ(queue, expectedQueue);
    {
        RecordingCanvas canvas(print::PaperWidth::Roll80);
        const printhub::PassReport pass = print(printhub::kQueueNumberKind, canvas);
        EXPECT_EQ(pass.printed, 2) << scalar("select ddreason from kovarin_dayinduilie").toStdString();
        ASSERT_EQ(canvas.tickets.size(), 2u);
        QStringList printed, wanted;
        for (const auto &ticket : canvas.tickets)
            for (const QString &text : RecordingCanvas::Texts(ticket))
                if (text.startsWith("序号：") || text.startsWith("前面人数："))
                    printed << text;
        for (const hostdesk::TakenNumber &t : taken)
            wanted << "序号：" + QString::number(t.number) << "前面人数：" + QString::number(t.ahead);
        printed.sort();
        wanted.sort();
        EXPECT_EQ(printed, wanted);
        EXPECT_EQ(queued(), 0);
    }

    // ---- 4. The guests arrive: the reservation is taken to its table and they order at the door.
    ASSERT_EQ(lumora::dining::TakeReservationToTable(billKey, tableKey), db::kOk);
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {billKey}), "进行中");
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = ?", {tableKey}), "正用");
    const QStringList hot =
        rows("select sprfnbr, spzjnum, spprice from kovarin_sp where spname_cn = '宫保鸡丁'")
            .value(0)
            .split('|');
    const QStringList cold =
        rows("select s.sprfnbr, s.spzjnum, s.spprice from kovarin_sp s join kovarin_splb c on "
             "c.usrfnbr = s.spusnbr where c.usname = '凉菜' order by s.sprfnbr")
            .value(0)
            .split('|');
    ASSERT_EQ(hot.size(), 3);
    ASSERT_EQ(cold.size(), 3);
    {
        frontcounter::BillWindow window(hostdesk::ReceptionBillWindow());
        window.setRequest({lumora::frontcounter::kBillModeOpen, tableKey, table.number, billKey});
        window.loaddingdan();
        auto *code = window.findChild<QLineEdit *>("Text9");
        ASSERT_NE(code, nullptr);
        for (const QString &typed : {hot[1] + " 2", cold[1]}) {
            code->setText(typed);
            QTest::keyClick(code, Qt::Key_Return);
            EXPECT_EQ(code->text(), "")
                << typed.toStdString() << ": " << messages_.shown.join('|').toStdString();
        }
        messages_.shown.clear();
        QTest::keyClick(code, Qt::Key_F9);
        EXPECT_EQ(messages_.shown, QStringList{hostdesk::kReceptionSaved});
        EXPECT_TRUE(window.hasClosed());
    }
    const QStringList lineKeys =
        rows("select derfnbr from kovarin_detail where deudnbr = ? order by derfnbr", {billKey});
    ASSERT_EQ(lineKeys.size(), 2);
    QStringList lines;
    for (const QString &row : rows("select despnbr, demany, dejine, decdflag from kovarin_detail where "
                                   "deudnbr = ? order by derfnbr",
                                   {billKey})) {
        const QStringList f = row.split('|');
        lines << f[0] + "|" + db::Quantity::FromValueOrZero(f[1]).text() + "|" + M(f[2]).text() + "|" + f[3];
    }
    const db::Money hotPrice = M(hot[2]), coldPrice = M(cold[2]);
    EXPECT_EQ(lines, (QStringList{hot[0] + "|2|" + (hotPrice + hotPrice).text() + "|已存",
                                  cold[0] + "|1|" + coldPrice.text() + "|已存"}));
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {billKey}), "存单");
    // The hot dish goes to the hot kitchen, the cold one to the cold kitchen, both to the pass station
    // of the three kitchens; the order list to the station's own printer.
    const QString k1 = db::LineKeyList({lineKeys[0]}), k2 = db::LineKeyList({lineKeys[1]}),
                  both = db::LineKeyList(lineKeys);
    QStringList routed = rows("select ddtype, ddxnbr, ddprnbr, dddesc from kovarin_dayinduilie");
    routed.sort();
    QStringList expectedRoutes{"点菜单|fk000001|pr000001|" + k1, "点菜单|fk000002|pr000002|" + k2,
                               "点菜单|cb000001|pr000005|" + both, "菜单||" + localPrinter + "|" + both};
    expectedRoutes.sort();
    EXPECT_EQ(routed, expectedRoutes);
    EXPECT_EQ(
        scalar("select count(*) from kovarin_detail where deudnbr = ? and dechuda = '已打印'", {billKey}),
        "2");

    // ---- 5. The cash desk settles the bill in cash.
    lumora::dining::CheckoutBill seen;
    ASSERT_EQ(lumora::dining::LoadCheckoutBill(billKey, &seen), db::kOk);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.state, "存单");
    EXPECT_EQ(seen.lines.size(), 2);
    const db::Money amount = hotPrice + hotPrice + coldPrice;
    EXPECT_EQ(seen.before, amount);
    lumora::dining::CheckoutEntry entry;
    entry.cashier = kReceptionist;
    entry.tableKey = tableKey;
    entry.tableNumber = table.number;
    entry.billKey = billKey;
    entry.before = seen.before;
    entry.after = entry.due = entry.collect = seen.after;
    entry.payments = {{"现金", seen.after}, {"现金", db::Money()}, {"现金", db::Money()}};
    entry.lineCount = static_cast<int>(seen.lines.size());
    lumora::dining::CommitResult result;
    ASSERT_EQ(lumora::dining::CommitCheckout(entry, &result), db::kOk);
    EXPECT_TRUE(result.tableFreed);
    EXPECT_EQ(result.change, db::Money());
    EXPECT_EQ(rows("select udflag, udhgnbr from kovarin_dingdan where udrfnbr = ?", {billKey}),
              QStringList{"完成|" + memberKey})
        << "the reservation's member stays on the bill";
    EXPECT_EQ(M(scalar("select udssjine from kovarin_dingdan where udrfnbr = ?", {billKey})), amount);
    EXPECT_EQ(M(scalar("select sum(syfkjine) from kovarin_sybb where syudnbr = ?", {billKey})), amount);
    EXPECT_EQ(M(scalar("select sum(syzhl) from kovarin_sybb where syudnbr = ?", {billKey})), db::Money());
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = ?", {tableKey}), "空台");
}

LUMORA_ON_BOTH_ENGINES(ReceptionDay);
