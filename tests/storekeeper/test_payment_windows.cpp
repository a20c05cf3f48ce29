// The payment windows driven offscreen: ticking vouchers moves the amount, the save settles them and
// moves the payable, the query lists and totals the payments, its void asks for 付款管理 and gives
// the payable back, and both prints fill their workbooks.
#include "db/settings.h"
#include "print_waits.h"
#include "report/workbook.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/payments.h"
#include "stock/settlementrecords.h"
#include "storekeeper/paymentform.h"
#include "storekeeper/paymentqueryform.h"
#include "test_database.h"
#include "test_messages.h"
#include "window_fixture.h"
#include "workbook_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;

namespace {

// The supplier key sits on the payable row and on every voucher arrange() writes, and it is what
// the windows are opened with, so the three tests work on one payable.
const QString kSupplier = "hg000001";
// The names carry the amounts, so an expected sum can be read off them: kIn500 less kRet200 is a
// payment of 300. The return is the voucher that counts against the amount.
const QString kIn300 = "20240501000001", kIn500 = "20240502000002", kRet200 = "20240503000003";

} // namespace

// The tests here start from a payable of 1000 and four unpaid vouchers, and check a payment in two
// places: the payable in kovarin_ghs, and ylyfnbr on a voucher, which holds the key of the payment
// that settled it. The payable is set by hand and is not the sum of the vouchers, so an expected
// balance is 1000 less what was paid.
class PaymentWindows : public stock::fixture::StoreroomTest {
protected:
    // The rows and the two ini times are in place before signIn(), and the tests build their
    // windows after that, so a window finds its vouchers and its date window from the start.
    void arrange() override {
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', '干货库', 1)");
        exec("insert into kovarin_ghs (hgrfnbr, hgname, hgyfye) values (?, '甲', 1000)", {kSupplier});
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('qy000001', '丽华酒楼')");
        voucher(kIn300, kInbound, "2024-05-01 08:00:00", 300, "首批");
        voucher(kIn500, kInbound, "2024-05-02 08:00:00", 500, "");
        voucher(kRet200, kReturn, "2024-05-03 08:00:00", 200, "退回");
        // If the date window were ignored, this one would make four rows in the list and turn the
        // total of 600 into 609.
        voucher("20240601000004", kInbound, "2024-06-01 08:00:00", 9, ""); // after the window
        // These two times bound what the windows list, and the prints repeat them in A2. They are
        // fixed to May 2024 so that the result does not depend on the day the tests run.
        db::WriteIni("设置", "开始时间", "2024-05-01 00:00:00");
        db::WriteIni("设置", "截止时间", "2024-05-31 23:59:59");
        signIn();
    }
    // Writes a valid voucher straight into the table. ylyfnbr is left out, so the voucher counts
    // as not yet paid. The total is given as a positive number for a return too; the windows
    // subtract it because of the type.
    void voucher(const QString &key, const QString &type, const QString &at, int total,
                 const QString &remark) {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmato, ylmaghs, ylmajsr, "
             "ylmadesc, "
             "ylmaflag, yljine) values (?, ?, ?, 'fk000001', ?, '采购员', ?, ?, ?)",
             {key, type, at, kSupplier, remark, kValid, total});
    }
    // Reads the payable from the database and not from a window, so it shows what was really
    // stored. Passing it through db::Money gives plain text such as 700 to compare with.
    QString balance() {
        return db::Money::FromValueOrZero(
                   scalar("select hgyfye from kovarin_ghs where hgrfnbr = ?", {kSupplier}))
            .text();
    }
    // Has to run before a print button is pressed: the prints need the two templates under model,
    // and temp is the folder the print test watches. An ASSERT that fails here ends this helper
    // and not the test that called it.
    void templates() {
        QDir().mkpath(station().path("model"));
        QDir().mkpath(station().path("temp"));
        for (const QString &name : {kPaymentSummaryTemplate, kPaymentDetailTemplate}) {
            const auto *d = report::FindWorkbookTemplate(name);
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(report::WriteTemplate(*d, station().path("model/" + report::TemplateFileName(name))),
                      "OK");
        }
    }
};

// One window is taken through a whole working day: ticking, a refused save, a fresh listing, a
// good save and a save that comes too late. The steps build on each other, since the later ones
// count on 300 being paid and one voucher being left.
TEST_P(PaymentWindows, TicksMoveTheAmountAndTheSaveSettlesThem) {
    lumora::testing::MessageRecorder messages;
    int changed = 0;
    // The callback captures changed by reference, so the counter is declared before the form and
    // outlives it.
    std::unique_ptr<QDialog> form(MakePaymentForm(nullptr, kSupplier, "甲", [&] { ++changed; }));
    EXPECT_EQ(form->windowTitle(), "付款");
    EXPECT_EQ(form->findChild<QLineEdit *>("Text4")->text(), "甲");
    EXPECT_EQ(form->findChild<QLineEdit *>("Text3")->text(), "库管");
    auto *list = form->findChild<QTreeWidget *>("ListView1");
    // Three of the four vouchers: the June one falls outside the date window.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), kIn300);
    EXPECT_EQ(list->topLevelItem(2)->text(1), kReturn) << "inbound before return";
    EXPECT_EQ(list->topLevelItem(0)->text(4), "2024-05-01 08:00:00");
    EXPECT_EQ(form->findChild<QLabel *>("Label7")->text(), "共 3 条");
    auto *amount = form->findChild<QLineEdit *>("Text2");
    auto *all = form->findChild<QCheckBox *>("Check1");
    auto *save = form->findChild<QPushButton *>("Command8");

    struct Tick {
        const char *trace;
        QVector<int> ticked;
        QString amount;
    };
    // A return counts negative, so 300 with the 200 return gives 100, and the return alone gives
    // -200. Without ticks the amount is 0, not empty; it is empty only after a fresh listing.
    const Tick ticks[] = {{"one inbound", {0}, "300"},
                          {"inbound less return", {0, 2}, "100"},
                          {"return alone", {2}, "-200"},
                          {"none", {}, "0"}};
    for (const Tick &t : ticks) {
        SCOPED_TRACE(t.trace);
        // Sets all three boxes, on or off, so no tick of the previous case is carried into the
        // next sum.
        for (int i = 0; i < 3; ++i)
            list->topLevelItem(i)->setCheckState(0, t.ticked.contains(i) ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(amount->text(), t.amount);
    }
    // 300 + 500 - 200 = 600, and unticking the box takes all three ticks away again.
    all->setChecked(true);
    EXPECT_EQ(amount->text(), "600");
    all->setChecked(false);
    EXPECT_EQ(amount->text(), "0");

    // Nothing is ticked at this point, so the save must stop at its message and write no row to
    // kovarin_yfjl.
    save->click();
    // value() gives an empty string for an index out of range, so if no message was shown this is
    // a failed comparison and not a crash.
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kChooseVouchersToPay);
    EXPECT_EQ(scalar("select count(*) from kovarin_yfjl"), "0");

    // 查询 after ticking lists afresh: no ticks, so no amount to pay.
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    form->findChild<QPushButton *>("Command4")->click();
    EXPECT_EQ(amount->text(), "");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);

    // The time chosen here, not the clock, is stored with the payment and makes its key:
    // 2008-03-15 becomes 20080315 followed by the serial 001.
    form->findChild<QDateTimeEdit *>("DTPicker1")->setDateTime(QDateTime(QDate(2008, 3, 15), QTime(9, 30)));
    // 500 less the 200 return pays 300, which takes the payable from 1000 to 700. The voucher of
    // 300 is left unticked so that one stays in the list for the last step.
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    list->topLevelItem(2)->setCheckState(0, Qt::Checked);
    save->click();
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kPaymentSaved);
    // Once for the good save; the refused one before it did not call back.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(balance(), "700");
    EXPECT_EQ(amount->text(), "");
    ASSERT_EQ(list->topLevelItemCount(), 1) << "the settled vouchers are gone";
    EXPECT_EQ(list->topLevelItem(0)->text(0), kIn300);
    auto *payments = form->findChild<QTableWidget *>("DataGrid1");
    ASSERT_EQ(payments->rowCount(), 1);
    EXPECT_EQ(row(payments, 0), (QStringList{"20080315001", "300", "库管", "2008-03-15 09:30:00"}));
    EXPECT_EQ(form->findChild<QLabel *>("Label5")->text(), "共 1 条");

    // The last voucher is ticked, and another station voids it before the save: nothing is paid.
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // Written behind the window's back, so the list still shows the voucher as ticked and valid.
    // The save has to look at the stored state again, or it would pay 300 for a void voucher.
    exec("update kovarin_ylmaster set ylmaflag = '作废' where ylmarfnbr = ?", {kIn300});
    save->click();
    EXPECT_EQ(messages.last(), kVouchersTakenMeanwhile);
    // Still 700: a save that finds none of its vouchers left must not touch the payable.
    EXPECT_EQ(balance(), "700");
}

// Two vouchers are ticked and another station pays one of them first: the save pays the other and
// says so, with the amount actually paid.
TEST_P(PaymentWindows, AVoucherPaidElsewhereMeanwhileIsLeftOutAndTheUserIsTold) {
    lumora::testing::MessageRecorder messages;
    // An empty callback is passed here, and the save below must get through without one.
    std::unique_ptr<QDialog> form(MakePaymentForm(nullptr, kSupplier, "甲", {}));
    auto *list = form->findChild<QTreeWidget *>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    const QString other = list->topLevelItem(1)->text(0);
    // Any payment key in ylyfnbr marks the voucher as settled. The update leaves the payable
    // alone, so the 700 below comes from this window's own payment: 1000 less 300, without the
    // 500.
    exec("update kovarin_ylmaster set ylyfnbr = '20240101001' where ylmarfnbr = ?", {other});
    form->findChild<QPushButton *>("Command8")->click();
    // The message is filled with the number of vouchers left out, 1, and then the amount paid,
    // 300.
    EXPECT_EQ(messages.last(), kPaymentSavedWithout.arg(1).arg("300"));
    EXPECT_EQ(balance(), "700");
}

// The payments are made through SavePayment and not through the payment window, so this test rests
// on the stored rows alone. The order matters: the void changes the list and the totals that the
// summary print and the later refusals are checked against.
TEST_P(PaymentWindows, QueryTotalsValidPaymentsVoidsUnderTheRightAndPrints) {
    SavedPayment first, second;
    const QDateTime at(QDate(2024, 5, 20), QTime(10, 0));
    // 300 less the 200 return is a payment of 100. With the 500 below, the payable goes from 1000
    // to 400.
    ASSERT_TRUE(SavePayment({kSupplier, "库管", at, {kIn300, kRet200}}, &first).ok());
    // A minute later and under another handler, so that the two rows can be told apart in the list
    // and in the summary.
    ASSERT_TRUE(SavePayment({kSupplier, "会计", at.addSecs(60), {kIn500}}, &second).ok());
    ASSERT_EQ(balance(), "400");
    templates();

    lumora::testing::MessageRecorder messages;
    int changed = 0;
    std::unique_ptr<QDialog> form(MakePaymentQueryForm(nullptr, kSupplier, "甲", [&] { ++changed; }));
    EXPECT_EQ(form->windowTitle(), "付款查询");
    auto *payments = form->findChild<QTableWidget *>("DataGrid1");
    auto *vouchers = form->findChild<QTableWidget *>("MSFlexGrid1");
    // The first payment is current as soon as the window opens, which is why its vouchers are
    // listed below without a click.
    ASSERT_EQ(payments->rowCount(), 2);
    EXPECT_EQ(row(payments, 0), (QStringList{first.key, "100", "库管", "2024-05-20 10:00:00", kValid}));
    EXPECT_EQ(form->findChild<QLabel *>("Label5")->text(), "共 2 条");
    EXPECT_EQ(form->findChild<QLabel *>("Label6")->text(), "金额合计： 600");
    // Two vouchers and a total row. The total subtracts the return, 300 - 200 = 100, so it agrees
    // with the amount of the payment.
    ASSERT_EQ(vouchers->rowCount(), 3);
    EXPECT_EQ(row(vouchers, 0), (QStringList{kIn300, kInbound, "300", "采购员", "2024-05-01", "首批"}));
    EXPECT_EQ(row(vouchers, 1).value(1), kReturn);
    EXPECT_EQ(row(vouchers, 2), (QStringList{"合计：", "", "100", "", "", ""}));

    // The detail print of the selected payment.
    const QString detail = fixture::PrintedWorkbook(form->findChild<QPushButton *>("Command3"));
    ASSERT_FALSE(detail.isEmpty()) << messages.shown.join(" | ").toStdString();
    {
        const lumora::testing::WorkbookSheet sheet(detail);
        EXPECT_EQ(sheet.qtext("A1"), "丽华酒楼--付款查询（明细）");
        EXPECT_EQ(sheet.qtext("A2"), "开始时间：2024-05-01 00:00:00      截止时间：2024-05-31 23:59:59");
        EXPECT_EQ(sheet.qtext("A3"), "供应商：甲");
        EXPECT_TRUE(sheet.qtext("C3").startsWith("打印时间："));
        // Data starts in row 5, and row() joins the cells from A to the given column with a bar.
        // The print carries the full time where the window shows the date alone.
        EXPECT_EQ(sheet.row(5, 'F'), kIn300.toStdString() + "|入库|300|采购员|2024-05-01 08:00:00|首批");
        EXPECT_EQ(sheet.row(6, 'C'), kRet200.toStdString() + "|退货|200");
        EXPECT_EQ(sheet.row(7, 'C'), "合计:||100");
        // The total must be stored as a number and not as text that looks like one.
        EXPECT_TRUE(sheet.numbers.count("C7"));
        EXPECT_EQ(sheet.qtext("F9"), "制单人：库管");
        // The remark repeats the filter of the query: the handler is empty and the state is 正常.
        // After the state is cleared below, the summary leaves that place empty as well.
        EXPECT_EQ(sheet.qtext("A8"), "备注：名称： 甲 经手人：  状态： 正常");
        EXPECT_TRUE(sheet.qtext("A11").startsWith("审批：") && sheet.qtext("A11").endsWith("会计："));
        EXPECT_TRUE(sheet.merges.count("A11:F11"));
    }

    // The void asks for 付款管理 first, then the question; Cancel changes nothing.
    auto *voidIt = form->findChild<QPushButton *>("Command7");
    voidIt->click();
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kNoPaymentRight);
    // Granted while the window is open, and the very next click gets as far as the question: the
    // right is looked up at the click, not once at opening.
    exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values (?, ?)", {kKeeper, kPaymentRight});
    messages.answer = QMessageBox::Cancel;
    voidIt->click();
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kVoidPaymentQuestion);
    EXPECT_EQ(balance(), "400");
    messages.answer = QMessageBox::Ok;
    voidIt->click();
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kPaymentVoided);
    // The 100 of the first payment goes back onto the payable: 400 + 100 = 500.
    EXPECT_EQ(balance(), "500");
    EXPECT_EQ(changed, 1);
    // The vouchers no longer carry the payment's key, so nothing marks them as settled by it.
    EXPECT_EQ(scalar("select count(*) from kovarin_ylmaster where ylyfnbr = ?", {first.key}), "0");
    ASSERT_EQ(payments->rowCount(), 1) << "the state filter 正常 leaves the void one out";
    EXPECT_EQ(payments->item(0, 0)->text(), second.key);
    EXPECT_EQ(row(vouchers, 0).join(""), "") << "the voucher list is cleared";

    // Typing the state away lists both; the total still counts the valid one only.
    auto *state = form->findChild<QComboBox *>("Combo1");
    state->lineEdit()->clear();
    // clear() does not raise textEdited, which Qt sends for typing only, so the signal is sent by
    // hand to stand for the user's edit.
    emit state->lineEdit()->textEdited(QString());
    ASSERT_EQ(payments->rowCount(), 2);
    EXPECT_EQ(payments->item(0, 4)->text(), kVoid);
    EXPECT_EQ(form->findChild<QLabel *>("Label6")->text(), "金额合计： 500");

    const QString summary = fixture::PrintedWorkbook(form->findChild<QPushButton *>("Command4"));
    ASSERT_FALSE(summary.isEmpty()) << messages.shown.join(" | ").toStdString();
    {
        const lumora::testing::WorkbookSheet sheet(summary);
        EXPECT_EQ(sheet.qtext("A1"), "丽华酒楼--付款查询（汇总）");
        // The void payment is printed with its 100 and its state, but the total in row 7 counts
        // the valid 500 alone, as the label in the window does.
        EXPECT_EQ(sheet.row(5, 'E'), first.key.toStdString() + "|100|库管|2024-05-20 10:00:00|作废");
        EXPECT_EQ(sheet.row(6, 'E'), second.key.toStdString() + "|500|会计|2024-05-20 10:01:00|正常");
        EXPECT_EQ(sheet.row(7, 'B'), "合计:|500");
        EXPECT_EQ(sheet.qtext("E9"), "制单人：库管");
        EXPECT_EQ(sheet.qtext("A8"), "备注：名称： 甲 经手人：  状态： ");
        EXPECT_TRUE(sheet.merges.count("A11:E11"));
    }

    // The void payment settles nothing now: no detail to print, and a second void is refused.
    payments->setCurrentCell(0, 0);
    EXPECT_EQ(fixture::PrintedWorkbook(form->findChild<QPushButton *>("Command3")), "");
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kChooseRecordToPrint);
    voidIt->click();
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kPaymentAlreadyVoid);
    // A second void that got through would give the 100 back twice and leave 600.
    EXPECT_EQ(balance(), "500");

    // Either print goes off the interface thread behind the busy display, both disabled meanwhile;
    // "退出" on the way stops it.
    const int shown = int(messages.shown.size());
    form->show();
    auto *detailButton = form->findChild<QPushButton *>("Command3");
    payments->setCurrentCell(1, 0);
    fixture::ExpectCloseStopsThePrint(
        form->findChild<QPushButton *>("Command4"),
        [&] {
            EXPECT_FALSE(detailButton->isEnabled());
            // isVisibleTo asks whether the label would be seen if the form were, so a hidden label
            // fails here whatever the state of the form itself.
            EXPECT_TRUE(form->findChild<QWidget *>("Label9")->isVisibleTo(form.get())) << "the busy display";
            form->findChild<QPushButton *>("Command2")->click();
        },
        station().path("temp"));
    // The closed form is still owned by the unique_ptr, so its buttons can be asked; the stopped
    // print must have enabled them again.
    EXPECT_TRUE(detailButton->isEnabled());
    EXPECT_EQ(int(messages.shown.size()), shown) << "nothing is shown";
}

// A TEST_P body runs only when its suite is instantiated, so without this line none of the tests
// above would run on either engine.
LUMORA_ON_BOTH_ENGINES(PaymentWindows);
