// The table-sharing window, the headless open of a table and the bill restore form, driven offscreen
// through their controls on both engines, with the desk's calls recorded.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/settings.h"
#include "db/status.h"
#include "frontcounter/billrestoreform.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/opentabledialog.h"
#include "frontcounter/sharingwindow.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using lumora::testing::DatabaseTest;

namespace {

class CounterWindows : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before any statement runs.
        if (HasFatalFailure() || IsSkipped())
            return;
        session::SetCurrentUser({"us100001", "张三"});
        DeskCalls calls;
        calls.refreshMap = [this] { ++refreshed_; };
        // The request is flattened to mode|table key|table number|bill key, so one string
        // comparison covers all four. The lambdas hold this, which is why TearDown must replace
        // them before the fixture goes away.
        calls.openBillWindow = [this](const BillWindowRequest &r, QWidget *) {
            opened_ << r.mode + "|" + r.tableKey + "|" + r.tableNumber + "|" + r.billKey;
        };
        calls.openCheckout = [this](const QString &table, const QString &number, const QString &bill,
                                    QWidget *) { opened_ << "结帐|" + table + "|" + number + "|" + bill; };
        before_ = InstallDeskCalls(calls);
        // The third column is the head count that later turns up as the default number of guests:
        // 6 for A01 and 4 for A03.
        exec("insert into kovarin_th (thrfnbr, thtainum, thzjmnum, thsynbr, thtaiweiflag) values "
             "('th000001', 'A01', '6', 'sy000001', '正用'), ('th000002', 'A02', '2', 'sy000001', '空台'), "
             "('th000003', 'A03', '4', 'sy000001', '空台')");
        // The bill sits under the number A013, which is table A01 with seat suffix 3, not under
        // A01 itself. Its udczflag of 是 is what makes entering it ask first.
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udczflag, udday) values "
             "('202603050001', 'th000001', 'A013', '存单', '是', '2020-03-05 11:00:00')");
    }
    void TearDown() override {
        InstallDeskCalls(before_);
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    static void press(QWidget *form, const char *button) { form->findChild<QPushButton *>(button)->click(); }
    static QListWidget *list(QWidget *form) { return form->findChild<QListWidget *>("ListView1"); }
    // The amount goes through db::Money, so the comparison is with its text and not with an
    // engine's own way of writing decimals. A failed query or a missing row gives "?", which
    // matches no expected balance.
    QString balance() {
        QString status;
        const auto rows =
            db::QueryRows("select hgmany from kovarin_hygl where hgrfnbr = 'hg000001'", {}, &status);
        return rows && rows->recordCount() ? db::Money::FromValueOrZero(rows->rows()[0].value(0)).text()
                                           : "?";
    }
    // QList::last() must not be called on an empty list, so silence reads as an empty string.
    QString last() const { return recorder_.shown.isEmpty() ? QString() : recorder_.shown.last(); }

    lumora::testing::MessageRecorder recorder_;
    DeskCalls before_;
    int refreshed_ = 0;
    QStringList opened_;
};

TEST_P(CounterWindows, SharingARound) {
    SharingWindow window("th000001");
    window.xianshi();
    QListWidget *seats = list(&window);
    ASSERT_EQ(seats->count(), 16);
    EXPECT_EQ(seats->item(0)->text(), "A01");
    EXPECT_EQ(seats->item(15)->text(), "A0115");
    // Row i stands for seat suffix i, and row 0 has no suffix. Row 0 shows free although the table
    // row of A01 says 正用, because no bill carries the plain number A01.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(seats->item(i)->data(kPictureRole).toString(), i == 3 ? "正用" : "空台") << i;
    // The seat's tag is the key of the whole table; seats have no table row of their own.
    EXPECT_EQ(seats->item(3)->data(kTagRole).toString(), "th000001");
    EXPECT_EQ(window.seatNumber(), "A01"); // the first seat comes chosen
    EXPECT_EQ(window.billKey(), "");

    // A free seat: the commands that need a bill refuse.
    const struct {
        // Object name of the button, and the exact refusal it must give while the chosen seat has
        // no bill.
        const char *button, *message;
    } refusals[] = {
        {"Command13", "您没有结帐的权限！"},
        {"Command3", "无人就餐,无法转台！"},
        {"Command4", "无人就餐,无法合台！"},
        {"Command8", "无人就餐,无法打印预结单!"},
    };
    for (const auto &r : refusals) {
        press(&window, r.button);
        EXPECT_EQ(last(), r.message) << r.button;
    }
    recorder_.shown.clear();
    press(&window, "Command6"); // no bill: nothing written, nothing said
    EXPECT_TRUE(recorder_.shown.isEmpty());
    // This grants the checkout right. The same button refused for lack of permission before and
    // now gets as far as the missing bill, which shows that the right is checked first.
    exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us100001', 'rt000004')");
    press(&window, "Command13");
    EXPECT_EQ(last(), "无人就餐,无法结帐！");

    // The seat with its bill, in use elsewhere: Cancel keeps the window, OK enters it.
    seats->setCurrentRow(3);
    EXPECT_EQ(window.seatNumber(), "A013");
    EXPECT_EQ(window.billKey(), "202603050001");
    // Its order list (the local switch of "菜单" on) and its pre-bill go to the local "菜单" printer,
    // the pre-bill with the table's area.
    ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr000009"), db::kOk);
    // The 收银 printer is set to a different key on purpose: the pre-bill must still be queued for
    // pr000009, the 菜单 printer.
    ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "收银", "pr000008"), db::kOk);
    exec("insert into kovarin_sy (syrfnbr, syname) values ('sy000001', '大厅')");
    exec("update kovarin_dfcrelation set dfcbddy = '是' where dfcdjname = '菜单'");
    exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr) values ('202603050001001', '202603050001', "
         "'sp000001')");
    recorder_.shown.clear();
    press(&window, "Command6");
    press(&window, "Command8");
    EXPECT_TRUE(recorder_.shown.isEmpty()) << recorder_.shown.join("|").toStdString();
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddtype = '菜单' and ddzhangdanid = "
                     "'202603050001' and ddprnbr = 'pr000009'"),
              "1");
    // Printer, area key and area name are joined into one value, so a single query checks all
    // three.
    EXPECT_EQ(scalar("select concat(ddprnbr, '|', ddxnbr, '|', ddto) from kovarin_dayinduilie where ddtype = "
                     "'预结单' and ddzhangdanid = '202603050001'"),
              "pr000009|sy000001|大厅");

    recorder_.answer = QMessageBox::Cancel;
    press(&window, "Command5");
    EXPECT_EQ(last(), "此帐单正被使用，您确认要进入吗？");
    EXPECT_TRUE(opened_.isEmpty());
    // A QDialog starts with the result Rejected, so this shows that nothing accepted the window;
    // the empty opened_ shows that no bill window was asked for.
    EXPECT_EQ(window.result(), QDialog::Rejected);
    recorder_.answer = QMessageBox::Ok;
    // Return in the seat list takes the same path as Command5, this time with the question
    // answered OK.
    QTest::keyClick(seats, Qt::Key_Return);
    EXPECT_EQ(opened_, QStringList({"开台|th000001|A013|202603050001"}));
    EXPECT_EQ(window.result(), QDialog::Accepted);

    // Entering a free seat opens a bill under its number and goes on into its window.
    SharingWindow again("th000001");
    again.xianshi();
    list(&again)->setCurrentRow(5);
    opened_.clear();
    press(&again, "Command5");
    // The new bill's key is generated, so it is read back by the seat number, A01 plus 5, and then
    // used in the expected strings.
    const QString key = scalar("select udrfnbr from kovarin_dingdan where udthtainum = 'A015'");
    EXPECT_EQ(opened_, QStringList({"开台|th000001|A015|" + key}));
    // The count runs from SetUp, so 1 also shows that entering the existing bill above did not
    // refresh the map.
    EXPECT_EQ(refreshed_, 1);
    // Nobody typed a guest number: the 6 comes from the table row, and the waiter below is the
    // signed-in user.
    EXPECT_EQ(scalar("select udnumber from kovarin_dingdan where udrfnbr = ?", {key}), "6");
    EXPECT_EQ(scalar("select udwaiter from kovarin_dingdan where udrfnbr = ?", {key}), "张三");
    EXPECT_EQ(again.result(), QDialog::Accepted);

    // A seat shown free that another station opened meanwhile is entered, not opened twice.
    SharingWindow stale("th000001");
    // The seats must be read before the insert below, so that row 7 still shows A017 as free when
    // it is entered.
    stale.xianshi();
    list(&stale)->setCurrentRow(7);
    exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udczflag) values "
         "('202603050009', 'th000001', 'A017', '进行中', '否')");
    opened_.clear();
    press(&stale, "Command5");
    EXPECT_EQ(opened_, QStringList({"开台|th000001|A017|202603050009"}));
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udthtainum = 'A017'"), "1");
}

TEST_P(CounterWindows, OpeningWithTheClockBehindAsksFirst) {
    // A date far ahead makes this bill newer than the server's clock. It is finished and on A03,
    // so it leaves A02 free to open.
    exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udday) values "
         "('209912310001', 'th000003', 'A03', '完成', '2099-12-31 08:00:00')");
    recorder_.answer = QMessageBox::No;
    EXPECT_FALSE(OpenTable("th000002", "A02", nullptr));
    EXPECT_EQ(last(), "服务器时间设置比最新的帐单时间要早，是否要继续开台？");
    // The two are the bill from SetUp and the one dated 2099; answering No added none.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan"), "2");
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000002'"), "空台");
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(refreshed_, 0);
    recorder_.answer = QMessageBox::Yes;
    EXPECT_TRUE(OpenTable("th000002", "A02", nullptr));
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udtwh = 'th000002' and udflag = '进行中'"),
              "1");
    // The key inside the recorded call is generated, so only the number of calls is compared.
    EXPECT_EQ(opened_.size(), 1);

    // The dialog itself: the guests box refuses and keeps the dialog; Enter in the waiter box looks up.
    exec("insert into kovarin_user (usrfnbr, usname, usgonghao) values ('us000009', '王五', '09')");
    OpenTableDialog dialog;
    // The table has to be set before loadtaiwei(), which fills the boxes with the number, the head
    // count and the signed-in user's name.
    dialog.setTable("th000003", "A03");
    dialog.loadtaiwei();
    EXPECT_EQ(dialog.findChild<QLineEdit *>("Text1")->text(), "A03");
    EXPECT_EQ(dialog.findChild<QLineEdit *>("Text2")->text(), "4");
    EXPECT_EQ(dialog.findChild<QLineEdit *>("Text3")->text(), "张三");
    // The character means four but is not a digit, so it is refused like any other text.
    dialog.findChild<QLineEdit *>("Text2")->setText("四");
    press(&dialog, "Command1");
    EXPECT_EQ(last(), "人数不可为空或内容不是数字！");
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udtwh = 'th000003' and udflag = '进行中'"),
              "0");
    auto *waiter = dialog.findChild<QLineEdit *>("Text3");
    // 09 is the usgonghao of the user inserted above; Enter replaces it with that user's name.
    waiter->setText("09");
    QTest::keyClick(waiter, Qt::Key_Return);
    EXPECT_EQ(waiter->text(), "王五");
    // Enter pressed no button: still no bill on the table.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udtwh = 'th000003' and udflag = '进行中'"),
              "0");
}

TEST_P(CounterWindows, RestoreARound) {
    // There is no where clause because SetUp's bill is the only one. It becomes a finished bill on
    // A02, a table that is free again.
    exec("update kovarin_dingdan set udflag = '完成', udtwh = 'th000002', udthtainum = 'A02'");
    exec("insert into kovarin_hygl (hgrfnbr, hgname, hgmany, hgjifen) values ('hg000001', '甲', 10, 0)");
    // The bill was paid with 25 from the member's card, whose balance is now 10. A restore has to
    // give that back: 10 + 25 = 35.
    exec("insert into kovarin_sybb (syrfnbr, syudnbr, syhuiyuanid, syfkfs, syfkjine, syss, syflag) values "
         "('20260305000001', '202603050001', 'hg000001', '会员卡', 25, 25, '正常')");

    BillRestoreForm form;
    // setBill() comes before listtaiwei(), which uses the bill's table to preselect an entry if
    // that table is free.
    form.setBill("202603050001", "th000002");
    form.listtaiwei();
    QListWidget *tables = list(&form);
    ASSERT_EQ(tables->count(), 2); // A02 and A03, the free tables of the area
    EXPECT_EQ(form.chosenTableKey(), "th000002");
    EXPECT_EQ(form.chosenTableNumber(), "A02");
    recorder_.answer = QMessageBox::Cancel;
    press(&form, "Command2");
    EXPECT_EQ(last(), "您确认将帐单编号为202603050001的帐单恢复到台位号为A02的台位上吗？");
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan"), "完成");
    tables->setCurrentRow(1);
    EXPECT_EQ(form.chosenTableNumber(), "A03");
    recorder_.answer = QMessageBox::Ok;
    press(&form, "Command2");
    EXPECT_EQ(last(), "帐单恢复成功！");
    EXPECT_TRUE(form.restored());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(refreshed_, 1);
    // The bill goes to the table picked in the list, not back to the one it was finished on, and
    // counts as saved again.
    EXPECT_EQ(scalar("select udtwh from kovarin_dingdan where udflag = '存单'"), "th000003");
    EXPECT_EQ(balance(), "35");

    // The bill's own table now in use: nothing comes chosen and "确认" asks for a table.
    BillRestoreForm other;
    other.setBill("202603050001", "th000003");
    other.listtaiwei();
    // The first restore took A03, so A02 is the only free table left.
    EXPECT_EQ(list(&other)->count(), 1);
    EXPECT_EQ(other.chosenTableKey(), "");
    press(&other, "Command2");
    EXPECT_EQ(last(), "请先选择要恢复到的台位！");
    // A second restore of the same bill is refused with the form left open.
    list(&other)->setCurrentRow(0);
    // The answer is still OK from the first restore, so a question would not stop this press; the
    // refusal comes from the bill's state.
    press(&other, "Command2");
    EXPECT_EQ(last(), "该帐单已经不是结帐完成的帐单，不能恢复！");
    EXPECT_FALSE(other.restored());
    // A second refund would have made it 60.
    EXPECT_EQ(balance(), "35");
}

} // namespace

// A TEST_P body runs only for the parameters it is instantiated with, so this line is what makes
// the tests above run.
LUMORA_ON_BOTH_ENGINES(CounterWindows);
