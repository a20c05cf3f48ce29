// The reception's 点菜窗 driven offscreen on the small menu: the bill loaded into the reception's
// layout, the reservation's disabled buttons and ignored keys, ordering by code with its quantities,
// the sold-out question on every path, the save that routes before it says success, the checkout
// checks, the header's guests, and the in-use mark cleared only by the window that set it.
#include "../dining/billwindow_floor.h"
#include "../frontcounter/method_answerer.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/billheader.h"
#include "dining/billlines.h"
#include "dining/billrecords.h"
#include "dining/opentable.h"
#include "frontcounter/billwindow.h"
#include "hostdesk/receptionbill.h"
#include "test_messages.h"
#include "window_fit.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using namespace lumora::hostdesk;
using lumora::testing::BillWindowFloor;
using lumora::testing::kFloorBill;
using lumora::testing::MethodAnswerer;

// Fixture shared by the tests below: it stands on the floor data of its base, adds a kitchen
// route, and swaps the desk's callbacks for recorders, so a test can see a map refresh or a
// checkout without opening either.
class ReceptionBill : public BillWindowFloor {
protected:
    void SetUp() override {
        BillWindowFloor::SetUp();
        // A fatal failure or a skip in the base SetUp ends just that function, so it has to be
        // looked for here before more rows are written.
        if (HasFatalFailure() || IsSkipped())
            return;
        DeskCalls calls;
        // Both callbacks capture this fixture, so they must not stay installed after the test;
        // TearDown puts the earlier set back.
        calls.refreshMap = [this] { ++refreshes_; };
        calls.openCheckout = [this](const QString &, const QString &, const QString &billKey, QWidget *) {
            checkouts_ << billKey;
        };
        previousDesk_ = InstallDeskCalls(calls);
        // 热菜 (lb000001) is cooked by 热菜 fk000001 in the hall, where table "8" stands; 凉菜 by nobody.
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy000001', '大厅')");
        // There is no where clause, so every table moves into the hall, table "8" among them.
        exec("update kovarin_th set thsynbr = 'sy000001'");
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkprnbr) values ('fk000001', '热菜', 'pr000001')");
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy000001', 'fk000001')");
        // This row is the single link from a category to a kitchen. A dish outside lb000001 finds
        // no department, which the saving test relies on for 拍黄瓜.
        exec("insert into kovarin_sfrelation (sfusnbr, sffknbr) values ('lb000001', 'fk000001')");
        ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr000009"), db::kOk);
    }
    void TearDown() override {
        InstallDeskCalls(previousDesk_);
        BillWindowFloor::TearDown();
    }
    // Builds and loads the window without showing it. The request goes in before loaddingdan
    // because it names the mode, the table and the bill to load. Rows a test wants on screen must
    // therefore be in the database before this call.
    std::unique_ptr<BillWindow> open(const QString &mode = kBillModeOpen) {
        auto w = std::make_unique<BillWindow>(ReceptionBillWindow());
        w->setRequest({mode, "th000001", "8", kFloorBill});
        w->loaddingdan();
        return w;
    }
    static QTreeWidget *grid(BillWindow &w, const char *name = "ListView1") {
        return w.findChild<QTreeWidget *>(name);
    }
    static QStringList column(QTreeWidget *view, int c) {
        QStringList out;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            out << view->topLevelItem(i)->text(c);
        return out;
    }
    // findChild gives null when no such box exists, and the layout test uses that to prove a box
    // is absent. Elsewhere the result is used unchecked.
    static QLineEdit *box(BillWindow &w, const char *name) { return w.findChild<QLineEdit *>(name); }
    static QPushButton *button(BillWindow &w, int number) {
        return w.findChild<QPushButton *>(QString("Command%1").arg(number));
    }
    // Replaces whatever the code box held and presses Return in it, as a clerk would. The text
    // stays after a refusal, so setting it afresh keeps one entry from running into the next.
    static void quickEntry(BillWindow &w, const QString &typed) {
        box(w, "Text9")->setText(typed);
        QTest::keyClick(box(w, "Text9"), Qt::Key_Return);
    }
    void grant(const QString &right) {
        exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000001', ?)", {right});
    }

    // Records the messages shown and supplies the answer to questions. Both carry over between
    // steps, so tests clear shown before an exact comparison and set answer before the action that
    // may ask.
    lumora::testing::MessageRecorder messages_;
    int refreshes_ = 0;
    QStringList checkouts_;
    DeskCalls previousDesk_;
};

TEST_P(ReceptionBill, LoadsTheBillIntoTheReceptionLayout) {
    // The three lines differ in what counts: a saved dish at 30, an unsaved gift at 20 marked by
    // its zs key, and a returned dish at 20 marked by its tc key. Two rows are listed, and the
    // total is 30 rather than 50 or 70.
    line(kFloorBill + "001", "sp000002", "拍黄瓜", "已存", "30");
    line(kFloorBill + "002", "sp000001", "宫保鸡丁", "未存", "20", "zs000001");
    line(kFloorBill + "003", "sp000001", "宫保鸡丁", "已存", "20", {}, "tc000001"); // returned
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "帐单信息");
    EXPECT_EQ(scalar("select udczflag from kovarin_dingdan"), "是");
    EXPECT_EQ(w->findChild<QLabel *>("Label10")->text(), "账单明细 共 2 条记录");
    QStringList captions;
    for (int c = 0; c < grid(*w)->columnCount(); ++c)
        captions << grid(*w)->headerItem()->text(c);
    EXPECT_EQ(captions.join(' '), "商品名称 数量 辅助数量 做法 单价 加价 金额 划菜状态 等叫状态 存单状态 "
                                  "打印状态 单位 辅助单位 点菜员");
    // Columns count from zero, so 6 is 金额 and 5 is 加价. The gift shows dashes in both, while an
    // ordinary line without a surcharge shows 0.
    EXPECT_EQ(column(grid(*w), 6), QStringList({"30", "--"}));
    EXPECT_EQ(column(grid(*w), 5), QStringList({"0", "--"}));
    EXPECT_EQ(box(*w, "Text5")->text(), "30.00"); // the gift and the returned line are left out
    EXPECT_EQ(box(*w, "Text7")->text(), "李四");  // the order taker starts as the waiter
    EXPECT_EQ(box(*w, "Text11"), nullptr);        // no discount at the reception
    EXPECT_EQ(w->findChild<QGroupBox *>("Frame1")->title(), "帐单信息");
    auto *functions = w->findChild<QGroupBox *>("Frame2");
    ASSERT_NE(functions, nullptr);
    EXPECT_EQ(functions->title(), "功能区");
    EXPECT_EQ(functions->findChildren<QPushButton *>().size(), 18);
    EXPECT_EQ(button(*w, 7)->text(), "做法（F1）");
    EXPECT_EQ(button(*w, 2)->text(), "退出（ESC）");
    EXPECT_EQ(button(*w, 24), nullptr);
    // The item list opens on the first category, 热菜, by item code.
    EXPECT_EQ(column(grid(*w, "ListView2"), 0), QStringList({"宫保鸡丁", "百%鸡"}));
    // The last row is selected; saved rows are dimmed.
    ASSERT_EQ(grid(*w)->selectedItems().size(), 1);
    // Row 1 is the gift, since the returned line has no row of its own. It is also the unsaved
    // one, so the colour check below compares a saved row with an unsaved one.
    EXPECT_EQ(grid(*w)->selectedItems().first(), grid(*w)->topLevelItem(1));
    EXPECT_NE(grid(*w)->topLevelItem(0)->foreground(0).color(),
              grid(*w)->topLevelItem(1)->foreground(0).color());

    // A typed order taker survives a reload.
    box(*w, "Text7")->setText("赵六");
    button(*w, 19)->click();
    EXPECT_EQ(box(*w, "Text7")->text(), "赵六");
#ifdef LUMORA_SCREENSHOT_DIR
    // The window is shown and its events processed first, so that layout and painting are done
    // when the picture is grabbed.
    w->show();
    QApplication::processEvents();
    QDir().mkpath(LUMORA_SCREENSHOT_DIR);
    EXPECT_TRUE(w->grab().save(QString(LUMORA_SCREENSHOT_DIR) + "/hostdesk-receptionbill.png"));
#endif
    // The gift is still unsaved, so closing may raise a question; the answer has to be in place
    // before reject runs.
    messages_.answer = QMessageBox::Cancel;
    w->reject();
}

// The reception's window fits a screen of 1024 by 768 as the cash desk's does.
TEST_P(ReceptionBill, TheWindowFitsA1024By768Screen) {
    line(kFloorBill + "001", "sp000002", "拍黄瓜", "已存", "30");
    auto w = open();
    const QSize screen(1024, 768);
    // The hint is checked as well as the size, because a layout whose minimum exceeds the screen
    // would force the window larger once shown.
    EXPECT_LE(w->minimumSizeHint().width(), screen.width());
    EXPECT_LE(w->minimumSizeHint().height(), screen.height());
    EXPECT_LE(w->width(), screen.width());
    EXPECT_LE(w->height(), screen.height());
    // The names are joined and compared with an empty text, so a failure prints which controls
    // fall outside.
    EXPECT_EQ(lumora::testing::ControlsOutside(w.get(), screen).join(", "), "");
    messages_.answer = QMessageBox::Cancel;
    w->reject();
}

TEST_P(ReceptionBill, AReservationDisablesEightButtonsAndIgnoresTheirKeys) {
    exec("update kovarin_dingdan set udflag = '预定'");
    // Deleting unsaved lines on exit is switched on so that the last part of the test means
    // something: the reservation's unsaved line must outlast the closing even with this setting.
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, kDeleteUnsavedOnExitKey, "是"), db::kOk);
    // This is the right the checkout test needs to get through. With it granted, an empty
    // checkouts_ here comes from the reservation and not from a missing right.
    grant("rt000004");
    auto w = open(kBillModeReservation);
    QStringList disabled;
    // Each button is used without a null check, so Command1 to Command23 must all exist in this
    // layout.
    for (int n = 1; n <= 23; ++n)
        if (!button(*w, n)->isEnabled())
            disabled << QString::number(n);
    EXPECT_EQ(disabled, QStringList({"3", "4", "5", "6", "8", "13", "16", "18"}));
    quickEntry(*w, "A01");
    // The unsaved line gives the save key something to act on; without it, an unchanged bill would
    // prove little.
    ASSERT_EQ(lines("decdflag"), QStringList{"未存"});
    messages_.shown.clear();
    // Six keys are sent to each of two widgets, twelve presses in all, because a key could be
    // caught in the code box yet still work from the item list.
    for (QWidget *focus :
         {static_cast<QWidget *>(box(*w, "Text9")), static_cast<QWidget *>(grid(*w, "ListView2"))})
        for (Qt::Key key : {Qt::Key_F4, Qt::Key_F6, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12})
            QTest::keyClick(focus, key);
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(' ').toStdString();
    EXPECT_FALSE(w->hasClosed());
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan"), "预定");
    EXPECT_EQ(count("kovarin_dayinduilie"), 0);
    EXPECT_TRUE(checkouts_.isEmpty());
    // The other keys work, whatever Shift says: F1 opens the cooking method of the chosen line.
    {
        MethodAnswerer methods;
        QTest::keyClick(grid(*w, "ListView2"), Qt::Key_F1);
        QTest::keyClick(box(*w, "Text9"), Qt::Key_F1, Qt::ShiftModifier);
        // One opening comes from plain F1 in the item list and one from Shift+F1 in the code box.
        EXPECT_EQ(methods.shown, 2);
    }
    // ESC works, and the reservation's lines stay without a question.
    QTest::keyClick(box(*w, "Text9"), Qt::Key_Escape);
    EXPECT_TRUE(w->hasClosed());
    EXPECT_TRUE(messages_.shown.isEmpty());
    EXPECT_EQ(lines("decdflag"), QStringList{"未存"});
    EXPECT_EQ(scalar("select udczflag from kovarin_dingdan"), "否");
}

TEST_P(ReceptionBill, OrdersByCodeWithTheQuantitiesTyped) {
    auto w = open();
    // The second word is the quantity and the third the auxiliary quantity, both 1 when left out.
    // Only the first enters the amount: at a price of 20, "A01 1.5" gives 30, and 2 with an
    // auxiliary 3 still gives 40.
    const struct {
        const char *typed;
        const char *shown; // "" when the line is written
        const char *line;  // demany|demany2|dejine|dehcnum of the line written
    } cases[] = {
        {"A01 2", "", "2|1|40|1"},
        {"a01  2   3 9", "", "2|3|40|1"}, // blanks collapse, a fourth word is ignored
        {"A01 1.5", "", "1.5|1|30|1"},
        {"A01 0", "商品数量不能为0！", ""},
        {"A01 -1", "商品数量不能小于0！", ""},
        {"A01 x", "商品数量不是数字！", ""},
        {"A01 2 0", "商品辅助数量不能为0！", ""},
        {"A01 2 -3", "商品辅助数量不能小于0！", ""},
        {"A01 2 y", "商品辅助数量不是数字！", ""},
    };
    // Counts accepted entries only. Line numbers are built from it, so a refused entry must
    // neither add a row nor leave a gap in the numbering.
    int written = 0;
    for (const auto &c : cases) {
        messages_.shown.clear();
        quickEntry(*w, QString::fromUtf8(c.typed));
        EXPECT_EQ(messages_.shown.join(""), QString::fromUtf8(c.shown)) << c.typed;
        if (*c.line) {
            ++written;
            // This has to be a fatal check, as last() below must not be called on an empty list.
            ASSERT_EQ(lines("derfnbr").size(), written) << c.typed;
            // The line key is the bill key plus a number padded to three digits, so the second
            // accepted entry ends in 002.
            EXPECT_EQ(lines("derfnbr").last(), kFloorBill + QString("%1").arg(written, 3, 10, QChar('0')));
            EXPECT_EQ(lines("demany, demany2, dejine, dehcnum").last(), QString::fromUtf8(c.line)) << c.typed;
            EXPECT_EQ(box(*w, "Text9")->text(), "") << c.typed;
        } else {
            EXPECT_EQ(lines("derfnbr").size(), written) << c.typed;
            // A refused entry stays in the box as typed, where it can be corrected; an accepted
            // one empties it.
            EXPECT_EQ(box(*w, "Text9")->text(), QString::fromUtf8(c.typed)) << c.typed;
        }
    }
    EXPECT_EQ(lines("deczyname, deczyid, decdflag, dechuda, deqcflag").last(),
              "李四|us000001|未存|未打印|叫起");
}

TEST_P(ReceptionBill, TheSoldOutQuestionIsAskedOnEveryPath) {
    auto w = open();
    QTreeWidget *items = grid(*w, "ListView2");
    // Filters the list down to the one sold-out dish and selects it. This is repeated before each
    // path because a successful add empties the code box and so drops the filter.
    const auto show = [&] {
        box(*w, "Text9")->setText("phg");
        ASSERT_EQ(column(items, 0), QStringList{"拍黄瓜"});
        items->setCurrentItem(items->topLevelItem(0));
        items->topLevelItem(0)->setSelected(true);
    };
    // The three ways to add a dish: Return in the code box, a double click in the list, and Return
    // in the list. Each must ask by itself.
    const std::function<void()> paths[] = {
        [&] { QTest::keyClick(box(*w, "Text9"), Qt::Key_Return); },
        [&] { emit items->itemDoubleClicked(items->topLevelItem(0), 0); },
        [&] { QTest::keyClick(items, Qt::Key_Return); },
    };
    // The refusing round runs first, so the line count can be held at zero throughout; the
    // accepting round then adds one line per path.
    messages_.answer = QMessageBox::Cancel;
    for (const auto &path : paths) {
        show();
        messages_.shown.clear();
        path();
        EXPECT_EQ(messages_.shown, QStringList{kSoldOutQuestion});
        EXPECT_EQ(count("kovarin_detail"), 0);
    }
    messages_.answer = QMessageBox::Ok;
    for (const auto &path : paths) {
        show();
        path();
    }
    // The same dish ordered three times makes three lines; they are not merged into one with a
    // larger quantity.
    EXPECT_EQ(lines("despname"), QStringList({"拍黄瓜", "拍黄瓜", "拍黄瓜"}));
    EXPECT_EQ(box(*w, "Text9")->text(), ""); // an add from the list empties the code box too
}

TEST_P(ReceptionBill, SavingRoutesTheOrderBeforeItSaysSuccess) {
    auto w = open();
    quickEntry(*w, "A01 2");
    quickEntry(*w, "A02");
    // The blanks around the remark are there to be trimmed: the bill must end up with 靠窗 alone.
    box(*w, "Text6")->setText("  靠窗  ");

    // Without the order ticket's settings nothing is written and nothing is called a success.
    exec("delete from kovarin_dfcrelation where dfcdjname = '点菜单'");
    messages_.shown.clear();
    QTest::keyClick(box(*w, "Text9"), Qt::Key_F9);
    EXPECT_EQ(messages_.shown, QStringList{"请先到masterdata定义点菜单的打印类型！"});
    EXPECT_FALSE(w->hasClosed());
    // A null print time would be hard to see in the joined text, so coalesce turns it into a dash.
    EXPECT_EQ(lines("decdflag, dechuda, coalesce(dedytime, '-')"),
              QStringList({"未存|未打印|-", "未存|未打印|-"}));
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan"), "进行中");
    EXPECT_EQ(count("kovarin_dayinduilie"), 0);

    // With them: the order list, the department's ticket, then the success; 拍黄瓜 reaches no kitchen
    // and stays unprinted for the next save.
    exec("insert into kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcbddy, dfcchuda, dfcccbda) values "
         "('dfc00001', '点菜单', '否', '是', '否')");
    messages_.shown.clear();
    QTest::keyClick(box(*w, "Text9"), Qt::Key_F9);
    // Fatal, because the two messages are read by index next. Their order is the point: the notice
    // about the unrouted dish comes before the success.
    ASSERT_EQ(messages_.shown.size(), 2);
    EXPECT_TRUE(messages_.shown[0].contains("拍黄瓜")) << messages_.shown[0].toStdString();
    EXPECT_EQ(messages_.shown[1], kReceptionSaved);
    EXPECT_TRUE(w->hasClosed());
    // Saved and printed are separate marks. Both lines are saved, but only the one with a kitchen
    // counts as printed.
    EXPECT_EQ(lines("decdflag, dechuda"), QStringList({"已存|已打印", "已存|未打印"}));
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan"), "存单");
    EXPECT_EQ(scalar("select uddesc from kovarin_dingdan"), "靠窗");
    const QString k1 = kFloorBill + "001", k2 = kFloorBill + "002";
    // The queue holds the line keys quoted and joined by commas. The 菜单 job lists both lines,
    // while the 点菜单 job below carries just the first and names its department in ddxnbr.
    EXPECT_EQ(scalar("select dddesc from kovarin_dayinduilie where ddtype = '菜单'"),
              "'" + k1 + "','" + k2 + "'");
    EXPECT_EQ(scalar("select dddesc from kovarin_dayinduilie where ddtype = '点菜单'"), "'" + k1 + "'");
    EXPECT_EQ(scalar("select ddxnbr from kovarin_dayinduilie where ddtype = '点菜单'"), "fk000001");
    EXPECT_EQ(scalar("select udczflag from kovarin_dingdan"), "否");
}

TEST_P(ReceptionBill, CheckoutChecksBeforeItHandsTheBillOver) {
    // The window closes when the right or the bill's state rules checkout out, and when the bill
    // is handed over. It stays open for an empty bill or an unsaved line, which can be dealt with
    // in the window.
    const struct {
        const char *what;
        bool right;
        const char *state;
        const char *saved; // the lines' decdflag, one letter each: s saved, u unsaved
        const char *shown;
        bool closes, handed;
    } cases[] = {
        {"no right", false, "存单", "s", "您没有结帐的权限！", true, false},
        {"not saved", true, "进行中", "s", "此帐单已经结帐！", true, false},
        {"no lines", true, "存单", "", "帐单为空，不能结帐，您可以取消帐单！", false, false},
        {"an unsaved line", true, "存单", "su", "帐单中有未保存的商品，不能结帐，请先存单！", false, false},
        {"ready", true, "存单", "ss", "", true, true},
    };
    for (const auto &c : cases) {
        // Lines and rights are wiped for each case, since the cases reuse the same line keys and
        // the first one needs the right to be absent.
        exec("delete from kovarin_detail");
        exec("delete from kovarin_udrrrelation");
        exec("update kovarin_dingdan set udflag = ?", {QString::fromUtf8(c.state)});
        if (c.right)
            grant("rt000004");
        int n = 0;
        // One line is written per letter: "su" gives 001 saved and 002 unsaved, and an empty text
        // gives a bill without lines.
        for (const char *s = c.saved; *s; ++s)
            line(kFloorBill + QString("%1").arg(++n, 3, 10, QChar('0')), "sp000001", "宫保鸡丁",
                 *s == 's' ? "已存" : "未存", "20");
        checkouts_.clear();
        auto w = open();
        messages_.shown.clear();
        messages_.answer = QMessageBox::Cancel;
        button(*w, 4)->click();
        // value(0) yields an empty text when nothing was shown, which is what the ready case
        // expects.
        EXPECT_EQ(messages_.shown.value(0), QString::fromUtf8(c.shown)) << c.what;
        EXPECT_EQ(w->hasClosed(), c.closes) << c.what;
        EXPECT_EQ(checkouts_, c.handed ? QStringList{kFloorBill} : QStringList{}) << c.what;
        w->reject();
    }
}

TEST_P(ReceptionBill, GuestsMustBeAWholeNumberAboveZero) {
    auto w = open();
    // Text that is no number gets the first message; a number that is not whole or not above zero
    // gets the second, so "2.5" belongs with "0". The floor's bill starts with 4 guests, which
    // every refusal must leave alone. The accepted " 6 " comes last because it changes the stored
    // value.
    const struct {
        const char *typed;
        const char *shown;
        const char *stored;
    } cases[] = {
        {"", "人数不可为空或内容不是数字！", "4"},
        {"  ", "人数不可为空或内容不是数字！", "4"},
        {"abc", "人数不可为空或内容不是数字！", "4"},
        {"0", "就餐人数必须是大于0的整数！", "4"},
        {"-2", "就餐人数必须是大于0的整数！", "4"},
        {"2.5", "就餐人数必须是大于0的整数！", "4"},
        {" 6 ", "人数保存成功！", "6"},
    };
    for (const auto &c : cases) {
        messages_.shown.clear();
        box(*w, "Text2")->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(box(*w, "Text2"), Qt::Key_Return);
        EXPECT_EQ(messages_.shown.join(""), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(scalar("select udnumber from kovarin_dingdan"), QString::fromUtf8(c.stored)) << c.typed;
    }
    // A bill settled at another station meanwhile keeps its guests, and the window closes.
    exec("update kovarin_dingdan set udflag = '完成'");
    messages_.shown.clear();
    box(*w, "Text2")->setText("3");
    QTest::keyClick(box(*w, "Text2"), Qt::Key_Return);
    EXPECT_EQ(messages_.shown, QStringList{kBillClosed});
    // The 6 was stored by the last case above, so the refused 3 has not been written.
    EXPECT_EQ(scalar("select udnumber from kovarin_dingdan"), "6");
    EXPECT_TRUE(w->hasClosed());
}

TEST_P(ReceptionBill, ClosingClearsTheInUseMarkOnlyWhenThisWindowSetIt) {
    // Refused while loading: another station's mark stays.
    const struct { const char *state; } refused[] = {{"完成"}, {"取消"}, {"合台"}};
    for (const auto &c : refused) {
        // The mark is set by hand to stand for another station that has the bill open.
        exec("update kovarin_dingdan set udflag = ?, udczflag = '是'", {QString::fromUtf8(c.state)});
        messages_.shown.clear();
        // The counter runs on through the loop, so each case compares with its own starting value
        // and expects exactly one map refresh.
        const int before = refreshes_;
        // The whole run is called here instead of open(), because the refusal has to end it before
        // a modal window would wait for input.
        RunReceptionBillWindow({kBillModeOpen, "th000001", "8", kFloorBill}, nullptr); // not shown
        EXPECT_EQ(messages_.shown, QStringList{kBillGoneOnLoad}) << c.state;
        EXPECT_EQ(refreshes_, before + 1) << c.state;
        EXPECT_EQ(scalar("select udczflag from kovarin_dingdan"), "是") << c.state;
    }
    // Loaded: the window sets the mark and its closing clears it.
    exec("update kovarin_dingdan set udflag = '存单', udczflag = '否'");
    auto w = open();
    EXPECT_EQ(scalar("select udczflag from kovarin_dingdan"), "是");
    button(*w, 2)->click();
    EXPECT_TRUE(w->hasClosed());
    EXPECT_EQ(scalar("select udczflag from kovarin_dingdan"), "否");
}

// TEST_P bodies run only once the suite is instantiated with parameters, so this line must stay
// for the tests above to run.
LUMORA_ON_BOTH_ENGINES(ReceptionBill);
