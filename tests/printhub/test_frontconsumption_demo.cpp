// The desk's 消费记录 and printhub's 前台消费记录 on a week of the demo house, where some bills are paid by
// two methods, the second row carrying the bill's figures as 0: the grid's 合计 is the money the week's
// bills collected, and the ticket queued from the same form prints that sum.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/settings.h"
#include "db/status.h"
#include "demo_test.h"
#include "frontcounter/consumption.h"
#include "print/ticketcanvas.h"
#include "printhub/salesslips.h"
#include "report/reportgrid.h"
#include "test_messages.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace lumora;

namespace {

const QDate kLastDay{2026, 6, 13};

db::Money MoneyOf(const QString &text) {
    const auto money = db::Money::Parse(text);
    EXPECT_TRUE(money) << text.toStdString();
    return money.value_or(db::Money());
}

} // namespace

class FrontConsumptionOnTheDemo : public lumora::testing::DemoTest {
protected:
    FrontConsumptionOnTheDemo() : DemoTest(7, 40, kLastDay) {}
};

TEST_P(FrontConsumptionOnTheDemo, TheGridsTotalIsTheMoneyCollectedAndTheTicketsSum) {
    lumora::testing::MessageRecorder messages;
    const report::TimeWindow week{QDateTime(kLastDay.addDays(-6), QTime(5, 0)),
                                  QDateTime(kLastDay.addDays(1), QTime(4, 59, 59))};
    const QVariantList bounds{week.startText(), week.endText()};
    ASSERT_GT(
        scalar("select count(*) from (select s.syudnbr from kovarin_dingdan a join kovarin_sybb s on "
               "s.syudnbr = a.udrfnbr where a.udflag = '完成' and s.syflag = '正常' and a.udjztime >= ? "
               "and a.udjztime <= ? group by s.syudnbr having count(*) > 1) split",
               bounds)
            .toInt(),
        0)
        << "bills paid by two methods";
    const db::Money collected = MoneyOf(scalar(
        "select sum(udssjine) from kovarin_dingdan where udflag = '完成' and udjztime >= ? and udjztime <= ?",
        bounds));
    ASSERT_GT(collected, db::Money());

    frontcounter::ConsumptionForm form(QDateTime(kLastDay, QTime(9, 0)));
    form.setWindow(week);
    form.findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers() && form.filled()) << messages.shown.join("; ").toStdString();
    const int total = form.grid()->rows() - 2; // above the empty last row
    ASSERT_EQ(form.grid()->text(total, 0), "合计：");
    EXPECT_EQ(MoneyOf(form.grid()->text(total, 2)).text(), collected.text());

    // The ticket of the form, printed from the row as the queue holds it on the demo's 80 mm printer.
    ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr000005"), db::kOk);
    form.ticketButton()->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    QString status;
    const auto queued =
        db::QueryRows("select ddrfnbr, ddtype, ddperson, ddzhangdanid, dddesc, ddprnbr, ddstart, "
                      "ddto from kovarin_dayinduilie",
                      {}, &status);
    ASSERT_TRUE(queued && queued->recordCount() == 1) << status.toStdString();
    printhub::PrintRequest request;
    request.key = queued->text("ddrfnbr");
    request.kind = queued->text("ddtype");
    request.person = queued->text("ddperson");
    request.billKey = queued->text("ddzhangdanid");
    request.content = queued->text("dddesc");
    request.printerKey = queued->text("ddprnbr");
    request.start = queued->text("ddstart");
    request.to = queued->text("ddto");
    print::RecordingCanvas canvas;
    ASSERT_EQ(printhub::RenderFrontConsumption(request, canvas), db::kOk);
    ASSERT_EQ(canvas.tickets.size(), 1u);
    const QStringList texts = print::RecordingCanvas::Texts(canvas.tickets.front());
    const qsizetype sum = texts.lastIndexOf("合计：") + 1;
    ASSERT_TRUE(sum > 0 && sum < texts.size());
    EXPECT_EQ(MoneyOf(texts[sum]).text(), collected.text());
}

LUMORA_ON_BOTH_ENGINES(FrontConsumptionOnTheDemo);
