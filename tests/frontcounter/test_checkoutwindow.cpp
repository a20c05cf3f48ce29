// The checkout window driven offscreen from RunCheckout: its loading, the chain of its boxes
// (rate, rounding, amount to collect, payments, change), the line discount, sorting, closing and
// the commit.
#include "../dining/test_checkoutamounts_floor.h"
#include "db/connection.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/billheader.h"
#include "dining/checkoutamounts.h"
#include "dining/checkoutcommit.h"
#include "dining/counterprints.h"
#include "frontcounter/checkoutwindow.h"
#include "frontcounter/deskcalls.h"
#include "modal_player.h"
#include "test_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::CheckoutFloor;
using lumora::testing::kCheckoutBill;
using lumora::testing::MessageRecorder;
using lumora::testing::ModalPlayer;

namespace {

// Looks for a line edit first and then for a label, so amounts and captions are read the same way.
// A missing name comes back as "<missing Text3>", which makes the caller's comparison fail with
// the name in its output.
QString Text(QDialog *d, const char *name) {
    if (auto *box = d->findChild<QLineEdit *>(name))
        return box->text();
    if (auto *label = d->findChild<QLabel *>(name))
        return label->text();
    return QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

// A missing widget records a failure but does not stop the test, since EXPECT_NE carries on. The
// null pointer still reaches the caller, which has to check it before use as Click does.
template <class T> T *Find(QDialog *d, const char *name) {
    T *w = d->findChild<T *>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Searches by QAbstractButton, so push, radio and tool buttons all go through here. click() runs
// the connected slots before it returns: when a slot opens a modal dialog, this call comes back
// only once that dialog is closed.
void Click(QDialog *d, const char *name) {
    if (auto *w = Find<QAbstractButton>(d, name))
        w->click();
}

// Plays the next modal dialog that a button of the window opens (a play inside a play): the
// dialog named name gets play, and is closed when it is still open afterwards.
void PlayNext(const QString &name, const std::function<void(QDialog *)> &play, bool *played) {
    *played = false;
    // Has to be armed before the click that opens the dialog, because that click blocks; the timer
    // then fires inside the dialog's own event loop. The lambda copies its captures, as PlayNext
    // has returned by then, so the flag behind played must outlive the dialog.
    QTimer::singleShot(50, [=] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // With another dialog on top, the play is skipped and that dialog is rejected, so the
        // blocked click can return instead of hanging the test. The flag stays false.
        if (!dialog || dialog->objectName() != name) {
            ADD_FAILURE() << "expected " << name.toStdString();
            if (dialog)
                dialog->reject();
            return;
        }
        // An ASSERT that fails inside play leaves only play itself. The lines below still run, so
        // the dialog is closed in that case too.
        play(dialog);
        *played = true;
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Arms the play first, then opens the card dialog with Command4. The local flag can be handed over
// by address because the click does not return before the card dialog is gone.
void SwipeCard(QDialog *window, const QString &number) {
    bool played = false;
    PlayNext(
        "会员刷卡",
        [number](QDialog *card) {
            QLineEdit *box = ModalPlayer::box(card, "Text1");
            ASSERT_NE(box, nullptr);
            box->setText(number);
            // setText does not emit returnPressed, so the Enter that ends a swipe is sent by hand.
            emit box->returnPressed();
        },
        &played);
    Click(window, "Command4");
    EXPECT_TRUE(played) << number.toStdString();
}

} // namespace

// Puts the checkout window on top of the seeded bill of CheckoutFloor. What the window writes is
// read back from the database, what it says is caught by messages, and calls to the desk are
// counted in refreshed.
class CheckoutWindowTest : public CheckoutFloor {
protected:
    void SetUp() override {
        CheckoutFloor::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function only, so it has
        // to be checked here before the settings are written.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The expected amounts below rest on this rounding to the nearest yuan: 44.40 is collected
        // as 44.00 and 44.76 as 45.00.
        ASSERT_EQ(db::WriteIni(db::kSectionSettings, kRoundingSettingKey, kRoundHalf), db::kOk);
        ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, kLocalCashierPrinter, "pr000009"), db::kOk);
        DeskCalls calls;
        // The callback holds this fixture's address, so it must not stay installed after the test;
        // TearDown puts the previous calls back.
        calls.refreshMap = [this] { ++refreshed; };
        previousCalls_ = InstallDeskCalls(calls);
    }
    void TearDown() override {
        InstallDeskCalls(previousCalls_);
        CheckoutFloor::TearDown();
    }
    // The bill's in-use mark: "是" while the checkout window is open on it, "否" once the window has
    // been left.
    QString inUse() {
        return scalar("select udczflag from kovarin_dingdan where udrfnbr = ?", {kCheckoutBill});
    }
    // Returns only when the window has closed. The script for the window must therefore be given
    // to the ModalPlayer beforehand, and the checks on what was stored come after this call.
    void run() { RunCheckout("th000001", "8", kCheckoutBill, nullptr); }
    // Collects across the whole test, so steps clear shown before they compare it with an exact
    // list.
    MessageRecorder messages;
    int refreshed = 0; // the map rebuilt through the desk's call
    DeskCalls previousCalls_;
};

TEST_P(CheckoutWindowTest, CashThroughTheChainSettlesTheBill) {
    ModalPlayer player;
    player.then("结帐", [&](QDialog *d) {
        EXPECT_EQ(Text(d, "Text10"), kCheckoutBill);
        EXPECT_EQ(Text(d, "Text9"), "8");
        EXPECT_EQ(Text(d, "Label13"), "账单明细 共 3 条记录");
        EXPECT_EQ(Text(d, "Label10"), "金额合计：48.00");
        EXPECT_EQ(Text(d, "Label17"), "折后金额合计：48.00");
        EXPECT_EQ(Text(d, "Label18"), "参与特价促销金额：48.00元，参与打折金额：36.00元");
        EXPECT_EQ(inUse(), "是");
        auto *list = Find<QTreeWidget>(d, "ListView1");
        // Fatal on purpose: the rows are dereferenced right below, and topLevelItem returns null
        // for an index out of range.
        ASSERT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->topLevelItem(2)->text(4), "--");
        EXPECT_EQ(list->topLevelItem(0)->text(6), "打折，特价促销");
        // Loading: the amount due, the default rounding to the yuan, the amount to collect in the
        // first payment line.
        const struct {
            const char *step;
            // off is due minus collect, so it turns negative when rounding goes up: 48.00 - 50.00
            // = -2.00. The last row leaves 50.00 to collect, and the typing table below counts on
            // that.
            const char *due, *off, *collect, *first, *change;
        } expected[] = {{"load", "48.00", "0.00", "48.00", "48", "0.00"},
                        {"Option4", "48.00", "-2.00", "50.00", "50", "0.00"},
                        {"Option5", "48.00", "48.00", "0.00", "0", "0.00"},
                        {"Option2", "48.00", "0.00", "48.00", "48", "0.00"},
                        {"Option4", "48.00", "-2.00", "50.00", "50", "0.00"}};
        for (const auto &e : expected) {
            if (QString::fromLatin1(e.step) != "load")
                Click(d, e.step);
            EXPECT_EQ(Text(d, "Text3"), e.due) << e.step;
            EXPECT_EQ(Text(d, "Text1"), e.off) << e.step;
            EXPECT_EQ(Text(d, "Text2"), e.collect) << e.step;
            EXPECT_EQ(Text(d, "Text4"), e.first) << e.step;
            EXPECT_EQ(Text(d, "Text5"), e.change) << e.step;
        }
        // The payment boxes: typed amounts, a text that is no number, an emptied box.
        const struct {
            // Change is the sum of the payment boxes minus 50.00: 30 gives -20.00, 30 + 30 gives
            // 10.00, and 30 + 0 + 20 gives 0.00. The refused "12a" stays in its box while the
            // change keeps its last value; an emptied box turns into 0.
            const char *box, *typed, *shown, *change;
            bool refused;
        } typing[] = {{"Text4", "30", "30", "-20.00", false},
                      {"Text6", "30", "30", "10.00", false},
                      {"Text6", "12a", "12a", "10.00", true},
                      {"Text6", "", "0", "-20.00", false},
                      {"Text8", "20", "20", "0.00", false}};
        for (const auto &t : typing) {
            messages.shown.clear();
            ModalPlayer::type(d, t.box, QString::fromUtf8(t.typed));
            EXPECT_EQ(Text(d, t.box), t.shown) << t.box << " " << t.typed;
            EXPECT_EQ(Text(d, "Text5"), t.change) << t.box << " " << t.typed;
            EXPECT_EQ(messages.shown, t.refused ? QStringList{kPaymentTypedNotNumber} : QStringList{})
                << t.typed;
        }
        messages.shown.clear();
        Click(d, "Command5");
        EXPECT_EQ(messages.shown, QStringList{});
        EXPECT_FALSE(d->isVisible());
    });
    run();
    EXPECT_EQ(billState(), "完成");
    EXPECT_EQ(inUse(), "否");
    // Command5 settles without queueing a checkout ticket, although SetUp names a cashier printer.
    // Command1 is the button that queues one, as the card test shows.
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddtype = '结帐单'"), "0");
    // The table's last bill went: the window has the desk rebuild its map.
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), "空台");
    EXPECT_EQ(refreshed, 1);
}

TEST_P(CheckoutWindowTest, AServerClockOutOfReachIsToldOnceAndSettlesNothing) {
    ModalPlayer player;
    player.then("结帐", [&](QDialog *d) {
        messages.shown.clear();
        messages.titles.clear();
        {
            // Lives for this click alone. The server is back at the closing brace, so leaving the
            // window and the queries after run() work again.
            lumora::testing::ServerOutOfReach away;
            Click(d, "Command5");
        }
        // Fatal because the first entry is indexed next. The exact count also proves that the
        // failure is not reported a second time further up.
        ASSERT_EQ(messages.shown.size(), 1) << messages.shown.join('|').toStdString();
        EXPECT_TRUE(messages.shown[0].startsWith("3706: ")) << messages.shown[0].toStdString();
        EXPECT_EQ(messages.titles, QStringList{"信息"});
        EXPECT_TRUE(d->isVisible()); // the cashier may settle again
        // The failed commit left the window open, and run() would not return without this.
        d->reject();
    });
    run();
    EXPECT_EQ(billState(), "存单");
    // No payment row was written, so the failed commit left nothing half done beside the unchanged
    // bill state.
    EXPECT_EQ(scalar("select count(*) from kovarin_sybb"), "0");
    EXPECT_EQ(refreshed, 0);
}

TEST_P(CheckoutWindowTest, TheRateBoxRepricesTheBillAndReloads) {
    ModalPlayer player;
    player.then("结帐", [&](QDialog *d) {
        auto *levels = Find<QComboBox>(d, "Combo3");
        EXPECT_EQ(Text(d, "Text11"), "100");
        const struct {
            const char *act;
            int level;
            const char *rate, *stored, *first, *due, *off, *collect;
            QStringList said;
            int shownLevel; // the level beside the box, -1 none
        } steps[] = {
            {"level", 1, "90", "90", "32.4", "44.40", "0.40", "44.00", {}, 1},
            // Below the cashier's lowest rate (90) the spinner is refused before the bill is touched.
            {"UpDown1Down", -1, "90", "90", "32.4", "44.40", "0.40", "44.00", {kDiscountBeyondRight}, 1},
            {"UpDown1Up", -1, "91", "91", "32.76", "44.76", "-0.24", "45.00", {}, -1},
            // A level of rate 0 is refused and 100 applied in its place.
            {"level", 2, "100", "100", "36", "48.00", "0.00", "48.00", {kDiscountZero}, 0},
            {"UpDown1Up", -1, "100", "100", "36", "48.00", "0.00", "48.00", {}, 0},
        };
        for (const auto &s : steps) {
            messages.shown.clear();
            // A combo box signals a change only when its index really changes, so each level
            // picked here differs from the one shown before it.
            if (s.level >= 0)
                levels->setCurrentIndex(s.level);
            else
                Click(d, s.act);
            EXPECT_EQ(Text(d, "Text11"), s.rate) << s.act << s.level;
            // The rate is compared in the database as well as in the box, so a refused step must
            // leave both alone.
            EXPECT_EQ(money("select udzkl from kovarin_dingdan where udrfnbr = ?", {kCheckoutBill}),
                      s.stored);
            EXPECT_EQ(afterOf("001"), s.first) << s.act << s.level;
            EXPECT_EQ(afterOf("002"), "12");
            EXPECT_EQ(Text(d, "Text3"), s.due) << s.act << s.level;
            EXPECT_EQ(Text(d, "Text1"), s.off) << s.act << s.level;
            EXPECT_EQ(Text(d, "Text2"), s.collect) << s.act << s.level;
            // The first payment shows the amount without its decimals: chopping ".00" turns
            // "44.00" into "44". This works because every amount collected in the table is a whole
            // yuan.
            EXPECT_EQ(Text(d, "Text4"), QString(s.collect).chopped(3)) << s.act << s.level;
            EXPECT_EQ(messages.shown, s.said) << s.act << s.level;
            EXPECT_EQ(levels->currentIndex(), s.shownLevel) << s.act << s.level;
        }
        // A rate below the limit stored by another station: the pre-bill refuses it, at 90 it goes.
        exec("update kovarin_dingdan set udzkl = 85 where udrfnbr = ?", {kCheckoutBill});
        messages.shown.clear();
        Click(d, "Command7");
        EXPECT_EQ(messages.shown, QStringList{kDiscountBeyondRight});
        // The box has taken over the 85 written straight to the database. No level has that rate,
        // hence the -1 below.
        EXPECT_EQ(Text(d, "Text11"), "85");
        EXPECT_EQ(levels->currentIndex(), -1);
        messages.shown.clear();
        Click(d, "Command3");
        EXPECT_EQ(messages.shown, QStringList{kDiscountBeyondRight});
        levels->setCurrentIndex(1);
        Click(d, "Command3");
        // A count of exactly 1 covers both clicks: the refused one at 85 queued nothing, the one
        // at 90 queued its pre-bill.
        EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddtype = '预结单'"), "1");
        levels->setCurrentIndex(0);
        EXPECT_EQ(afterOf("001"), "36");
        // Another station settled the bill: the rate is refused and nothing changes.
        exec("update kovarin_dingdan set udflag = '完成'");
        messages.shown.clear();
        levels->setCurrentIndex(1);
        EXPECT_EQ(messages.shown, QStringList{kBillAlreadySettled});
        // Level 1 would have made this 32.4.
        EXPECT_EQ(afterOf("001"), "36");
        exec("update kovarin_dingdan set udflag = '存单'");
        // Without rounding-off the amount to collect follows every new amount due all the same,
        // though the rounding box keeps its text.
        ASSERT_EQ(db::WriteIni(db::kSectionSettings, kRoundingSettingKey, "不抹零"), db::kOk);
        levels->setCurrentIndex(0);
        EXPECT_EQ(Text(d, "Text2"), "48.00");
        levels->setCurrentIndex(1);
        EXPECT_EQ(Text(d, "Text1"), "0.00");
        EXPECT_EQ(Text(d, "Text3"), "44.40");
        // Rounding to the nearest yuan would give 44.00 here. The setting was changed while the
        // window was open, so it is read again when the bill is repriced, not just at opening.
        EXPECT_EQ(Text(d, "Text2"), "44.40");
        EXPECT_EQ(Text(d, "Text4"), "44.4");
        Click(d, "Command2");
    });
    run();
    EXPECT_EQ(inUse(), "否");
    EXPECT_EQ(billState(), "存单");
}

TEST_P(CheckoutWindowTest, CardAndChargeMayNotPayMoreThanIsCollectedCashMay) {
    ModalPlayer player;
    player.then("结帐", [&](QDialog *d) {
        auto *first = Find<QComboBox>(d, "Combo1");
        EXPECT_EQ(first->currentText(), "现金");
        first->setCurrentIndex(first->findText(kPayByCard));
        ModalPlayer::type(d, "Text4", "60");
        // 60 - 48 = 12.00. The box accepts the excess and shows it as change; the refusal for a
        // card comes only at the commit.
        EXPECT_EQ(Text(d, "Text5"), "12.00");
        Click(d, "Command1");
        // Nothing has cleared the messages since the test began, so this also proves that loading
        // the window and typing 60 said nothing.
        EXPECT_EQ(messages.shown, QStringList{kCardAboveCollect});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(billState(), "存单");
        messages.shown.clear();
        // A payment box left with letters is refused at the commit, not read as its digits.
        ModalPlayer::type(d, "Text4", "48");
        ModalPlayer::type(d, "Text6", "5x");
        Click(d, "Command1");
        // The first message comes from typing "5x", the second from the commit. The 48 in the
        // first box already covers the bill, so the letters alone hold it back.
        EXPECT_EQ(messages.shown, (QStringList{kPaymentTypedNotNumber, kPaymentNotNumber}));
        EXPECT_EQ(billState(), "存单");
        EXPECT_EQ(scalar("select count(*) from kovarin_sybb"), "0");
        // In cash it goes through, and "结帐（Enter）" has the checkout ticket queued.
        messages.shown.clear();
        first->setCurrentIndex(0);
        ModalPlayer::type(d, "Text6", "0");
        Click(d, "Command1");
        EXPECT_EQ(messages.shown, QStringList{});
        EXPECT_FALSE(d->isVisible());
    });
    run();
    EXPECT_EQ(inUse(), "否");
    EXPECT_EQ(billState(), "完成");
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddtype = '结帐单'"), "1");
    // The printer that SetUp stored as the local cashier printer.
    EXPECT_EQ(scalar("select ddprnbr from kovarin_dayinduilie where ddtype = '结帐单'"), "pr000009");
}

TEST_P(CheckoutWindowTest, LineDiscountSortingAndASettledBill) {
    ModalPlayer player;
    player.then("结帐", [&](QDialog *d) {
        auto *list = Find<QTreeWidget>(d, "ListView1");
        // Header clicks: descending, ascending, descending.
        const char *firsts[] = {"拍黄瓜", "宫保鸡丁", "拍黄瓜"};
        for (const char *name : firsts) {
            // Emits the header's signal directly, so no mouse position is needed. Each click on
            // the same column turns the order round.
            emit list->header()->sectionClicked(0);
            EXPECT_EQ(list->topLevelItem(0)->text(0), QString::fromUtf8(name));
        }
        // A line outside the discount categories asks first; Cancel opens nothing.
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == "拍黄瓜")
                list->topLevelItem(i)->setSelected(true);
        // The recorder keeps its answer until it is changed, so Ok is put back before the next
        // part of the test.
        messages.answer = QMessageBox::Cancel;
        Click(d, "Command6");
        EXPECT_EQ(messages.shown, QStringList{kLineOutsideDiscount});
        messages.answer = QMessageBox::Ok;
        messages.shown.clear();
        // A discount line opens 打折 at once.
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == key("001"))
                list->topLevelItem(i)->setSelected(true);
        bool played = false;
        // Capturing by reference works here because the click on Command6 blocks until the dialog
        // is closed, while played and messages are still alive.
        QTimer::singleShot(50, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), "打折");
            EXPECT_EQ(ModalPlayer::box(dialog, "Text2")->text(), "宫保鸡丁");
            EXPECT_EQ(ModalPlayer::box(dialog, "Text5")->text(), "100");
            // Below the cashier's lowest rate (90) first: refused, the dialog stays.
            ModalPlayer::type(dialog, "Text5", "85");
            ModalPlayer::press(dialog, "Command1");
            EXPECT_TRUE(dialog->isVisible());
            ModalPlayer::type(dialog, "Text5", "95");
            ModalPlayer::press(dialog, "Command1");
            // True only if the second press closed the dialog itself; the reject below merely
            // keeps a failed run from hanging.
            played = !dialog->isVisible();
            if (dialog->isVisible())
                dialog->reject();
        });
        Click(d, "Command6");
        EXPECT_TRUE(played);
        EXPECT_EQ(messages.shown, QStringList{kDiscountBeyondRight});
        EXPECT_EQ(afterOf("001"), "34.2");
        EXPECT_EQ(Text(d, "Text3"), "46.20");
        Click(d, "Command2");
    });
    run();

    // The first run was left through Command2 and settled nothing, so the bill is marked as
    // settled by hand before the window opens a second time.
    exec("update kovarin_dingdan set udflag = '完成'");
    messages.shown.clear();
    player.then("结帐", [&](QDialog *d) {
        EXPECT_EQ(Text(d, "Text10"), kCheckoutBill);
        // For a settled bill the window still opens and shows the bill number, but no amounts are
        // loaded and the list caption stays without its record count.
        EXPECT_EQ(Text(d, "Text3"), "");
        EXPECT_EQ(Text(d, "Label13"), "帐单明细");
        Click(d, "Command2");
    });
    run();
    EXPECT_EQ(messages.shown, QStringList{kCheckoutBillGone});
}

TEST_P(CheckoutWindowTest, AMembersDiscountGoesWithTheMember) {
    // The first member has a rate of 80 and the invoice mark set. The second has no rate at all,
    // so the bill has to fall back to its own.
    exec("insert into kovarin_hygl (hgrfnbr, hgname, hgzkl, hgjfbz, hgmany, hggz, hgjifen, hgkfp) values "
         "('hg000001', '张会员', 80, 10, 100, 0, 0, '是'), ('hg000002', '李会员', null, 0, 0, 0, 0, '否')");
    exec("insert into kovarin_hyk (hyrfnbr, hyhgnbr, hycardno, hypwd, hyflag) values "
         "('hy000001', 'hg000001', '8001', null, '正常'), ('hy000002', 'hg000002', '8002', null, '正常')");
    ModalPlayer player;
    player.then("结帐", [&](QDialog *d) {
        Find<QComboBox>(d, "Combo3")->setCurrentIndex(1); // the bill's own rate before any member: 90
        const struct {
            const char *card;
            const char *member, *rate, *first, *due;
            QStringList said;
        } swipes[] = {
            {"8001", "张会员", "80", "28.8", "40.80", {}},
            {"8002", "李会员", "90", "32.4", "44.40", {}}, // replaced by a member without a discount
            {"8001", "张会员", "80", "28.8", "40.80", {}},
            {"9999", "", "90", "32.4", "44.40", {QStringLiteral("该卡号不存在！")}}, // taken off
        };
        for (const auto &s : swipes) {
            messages.shown.clear();
            SwipeCard(d, s.card);
            EXPECT_EQ(Text(d, "Text7"), QString::fromUtf8(s.member)) << s.card;
            EXPECT_EQ(Text(d, "Text11"), s.rate) << s.card;
            EXPECT_EQ(afterOf("001"), s.first) << s.card;
            EXPECT_EQ(Text(d, "Text3"), s.due) << s.card;
            EXPECT_EQ(messages.shown, s.said) << s.card;
        }
        // A member who has had an invoice cannot tick it again.
        SwipeCard(d, "8001");
        messages.shown.clear();
        auto *invoice = Find<QCheckBox>(d, "Check1");
        // The click does set the tick; the window takes it back once it finds the member's invoice
        // mark.
        invoice->click();
        EXPECT_FALSE(invoice->isChecked());
        EXPECT_EQ(messages.shown, QStringList{kMemberInvoiced});
        // The card lowers the cashier's limit (90) to the member's own rate, and no further.
        messages.shown.clear();
        Click(d, "UpDown1Down");
        EXPECT_EQ(messages.shown, QStringList{kDiscountBeyondRight});
        EXPECT_EQ(Text(d, "Text11"), "80");
        EXPECT_EQ(afterOf("001"), "28.8");
        // Registering a member needs its right.
        messages.shown.clear();
        Click(d, "Command9");
        EXPECT_EQ(messages.shown, QStringList{kNoRightToAddMember});
        EXPECT_EQ(Text(d, "Text7"), "张会员");
        Click(d, "Command2");
    });
    run();
    // Leaving takes the member back, and the member's rate with it.
    EXPECT_EQ(money("select udzkl from kovarin_dingdan where udrfnbr = ?", {kCheckoutBill}), "90");
    EXPECT_EQ(afterOf("001"), "32.4");
    EXPECT_EQ(inUse(), "否");
}

// TEST_P bodies run only once their suite is instantiated, so this line is what makes the tests
// above run, for each of the two database engines.
LUMORA_ON_BOTH_ENGINES(CheckoutWindowTest);
