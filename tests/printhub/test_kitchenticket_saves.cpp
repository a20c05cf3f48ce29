// The titles of the kitchen tickets the cash desk's saves, resend and return queue, printed by the
// print service on both engines: a bill's first order reads "点菜单" in every kitchen, the order of
// a later save "加菜单", also when that save comes before the first order has printed and when two
// stations save at once; a resend and a return keep their own titles.
#include "../dining/kitchen_bill.h"
#include "db/connection.h"
#include "db/status.h"
#include "dining/billsave.h"
#include "dining/kitchentickets.h"
#include "dining/resend.h"
#include "print/ticketcanvas.h"
#include "printhub/kitchenticket.h"
#include "ticket_checks.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace lumora;
using lumora::print::RecordingCanvas;
using lumora::testing::BillLine;
using lumora::testing::KitchenBill;

class KitchenTicketSaves : public KitchenBill {
protected:
    void SetUp() override {
        KitchenBill::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values "
             "('lb000001', '热菜', '商品类', 1), ('lb000002', '凉菜', '商品类', 2)");
        // 热菜 prints on pr000001, 凉菜 on pr000002; the tickets go to the departments only.
        for (const char *printer : {"pr000001", "pr000002"})
            exec("insert into kovarin_printer (prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, "
                 "prfont_title, prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
                 "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj) "
                 "values (?, '厨房', ?, '80', '是', '整单切纸', '黑体', '宋体', '14', '10', '粗体', '常规', "
                 "10, 4, 2, 5, 4)",
                 {QString(printer), tickets.printer()});
        for (const QString &kind : {dining::kOrderTicketKind, dining::kResendKind, dining::kReturnTicketKind})
            settings(kind, "否", "是", "否");
        dropSettings(dining::kOrderListKind); // no order list for the local printer
    }

    // Every waiting request printed, in key order, as "person:destination:title"; the queue emptied.
    QStringList printQueue() {
        QString status;
        const auto rows = db::QueryRows(
            QStringLiteral("select ddrfnbr, ddtype, ddperson, ddzhangdanid, dddesc, ddprnbr, ddto, ddtime "
                           "from kovarin_dayinduilie order by ddrfnbr"),
            {}, &status);
        EXPECT_TRUE(rows) << status.toStdString();
        QStringList printed;
        for (int i = 0; rows && i < rows->recordCount(); ++i) {
            rows->moveTo(i);
            printhub::PrintRequest r;
            r.key = rows->text("ddrfnbr");
            r.kind = rows->text("ddtype").trimmed();
            r.person = rows->text("ddperson");
            r.billKey = rows->text("ddzhangdanid").trimmed();
            r.content = rows->text("dddesc");
            r.printerKey = rows->text("ddprnbr").trimmed();
            r.to = rows->text("ddto").trimmed();
            r.time = rows->text("ddtime").trimmed();
            RecordingCanvas canvas;
            const QString answer = printhub::RenderKitchenTicket(r, canvas);
            EXPECT_EQ(answer, db::kOk) << r.content.toStdString();
            const QStringList texts =
                canvas.tickets.size() == 1 ? RecordingCanvas::Texts(canvas.tickets[0]) : QStringList();
            printed << r.person + ':' + r.to + ':' + texts.value(0);
        }
        exec("delete from kovarin_dayinduilie");
        return printed;
    }

    lumora::testing::TicketFolder tickets;
};

TEST_P(KitchenTicketSaves, OnlyALaterSaveMakesAnAddOnAndResendsAndReturnsKeepTheirTitles) {
    const session::User other{"us000008", "李服务"};
    dining::SaveResult result;
    add({"N1", "sp000001"}); // 宫保鸡丁 → 热菜
    add({"N2", "sp000002"}); // 拍黄瓜 → 凉菜
    ASSERT_EQ(dining::SaveBill("B2", std::nullopt, kCashier, &result), db::kOk);
    // Another station adds a dish and saves before the print service has printed the first order.
    add({"N3", "sp000001"});
    ASSERT_EQ(dining::SaveBill("B2", std::nullopt, other, &result), db::kOk);
    EXPECT_EQ(printQueue(), (QStringList{"王收银:热菜:点菜单", "王收银:凉菜:点菜单", "李服务:热菜:加菜单"}));

    add({"N4", "sp000002"});
    ASSERT_EQ(dining::SaveBill("B2", std::nullopt, kCashier, &result), db::kOk);
    EXPECT_EQ(printQueue(), QStringList{"王收银:凉菜:加菜单"});

    dining::ResendResult resent;
    ASSERT_EQ(
        dining::ResendLines("B2", "th000001", {"N1"}, dining::KitchenReach::Everywhere, kCashier, &resent),
        db::kOk);
    EXPECT_EQ(printQueue(), QStringList{"王收银:热菜:重送厨"});

    add({"R1", "sp000002", "已存", "未打印", "叫起", "1", "tc000001"});
    ASSERT_EQ(dining::QueueReturnTicket("B2", "th000001", "R1", kCashier), db::kOk);
    EXPECT_EQ(printQueue(), QStringList{"王收银:凉菜:退菜单"});
}

// Two stations each add a dish and save at once: whichever save runs first sends its order as
// "点菜单", and a save after it, in the same second or not, sends "加菜单".
TEST_P(KitchenTicketSaves, TwoStationsSavingAtOnceSendOneFirstOrder) {
    const session::User users[2] = {{"us000007", "甲"}, {"us000008", "乙"}};
    const BillLine lines[2] = {{"N1", "sp000001"}, {"N2", "sp000002"}};
    QString answers[2];
    lumora::testing::RunStations(2, [&](int station) {
        add(lines[station]);
        dining::SaveResult result;
        answers[station] = dining::SaveBill("B2", std::nullopt, users[station], &result);
    });
    ASSERT_EQ(answers[0], db::kOk);
    ASSERT_EQ(answers[1], db::kOk);
    const QStringList printed = printQueue();
    ASSERT_FALSE(printed.isEmpty());
    const QString first = printed[0].section(':', 0, 0);
    QSet<QString> destinations;
    for (const QString &ticket : printed) {
        destinations.insert(ticket.section(':', 1, 1));
        const QString expected = ticket.startsWith(first + ':') ? "点菜单" : "加菜单";
        EXPECT_EQ(ticket.section(':', 2), expected) << printed.join(' ').toStdString();
    }
    EXPECT_EQ(destinations, (QSet<QString>{"热菜", "凉菜"})) << printed.join(' ').toStdString();
    EXPECT_EQ(printed.size(), 2) << printed.join(' ').toStdString();
}

LUMORA_ON_BOTH_ENGINES(KitchenTicketSaves);
