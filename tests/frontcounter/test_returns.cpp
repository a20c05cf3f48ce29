// Returns of saved lines, whole and in part, with their return ticket, and the authorisation of a
// user without the right, on both engines; the authorisation and return dialogs played offscreen.
#include "db/filehelpers.h"
#include "db/gbk.h"
#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/returns.h"
#include "frontcounter/authorisedialog.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/lineactions.h"
#include "line_floor.h"
#include "modal_player.h"
#include "session/signin.h"
#include "test_messages.h"

#include <QDate>
#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::kBill;
using lumora::testing::ModalPlayer;

// Exercises returns at two levels on the bill kBill: ReturnLine directly, with requests built by
// request(), and ReturnAction, which leads through the authorisation and return dialogs played by
// a ModalPlayer. A return either marks the whole line or splits off the returned part as a new
// line, and queues one ticket for it; the cases compare the lines, the tickets and the log
// afterwards.
class Returns : public lumora::testing::AuthorisingLineFloor {
protected:
    void SetUp() override {
        AuthorisingLineFloor::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Sign-in waits are measured on now_, so a case lets time pass by raising the number
        // instead of sleeping. The lambda captures this fixture, which is why TearDown restores
        // the previous clock.
        previousClock_ = session::SetSignInClock([this] { return now_; });
    }
    void TearDown() override {
        session::SetSignInClock(previousClock_);
        AuthorisingLineFloor::TearDown();
    }
    // q and q2 are what to return; shownQ and shownQ2 are what the user saw on the bill.
    // ReturnLine compares the shown values with the stored line to notice a change in between. All
    // four must be valid numbers, as the parsed results are dereferenced at once.
    ReturnRequest request(const QString &key, const char *q, const char *q2, const char *shownQ,
                          const char *shownQ2, const QString &reason = "ut000002") {
        ReturnRequest r;
        r.billKey = kBill;
        r.tableKey = "th000001";
        r.lineKey = key;
        r.reasonKey = reason;
        r.quantity = *db::Quantity::Parse(q);
        r.quantity2 = *db::Quantity::Parse(q2);
        r.shownQuantity = *db::Quantity::Parse(shownQ);
        r.shownQuantity2 = *db::Quantity::Parse(shownQ2);
        r.orderTaker = "小张";
        return r;
    }
    // The return tickets as "dddesc" of each row, in key order.
    QStringList tickets() {
        QString status;
        const auto rows =
            db::QueryRows("select dddesc from kovarin_dayinduilie where ddtype = '退菜单' order by "
                          "ddrfnbr",
                          {}, &status);
        QStringList out;
        for (const QVariantList &r : rows->rows())
            out << r.value(0).toString();
        return out;
    }
    QString log() {
        const QString path = station().path("log/log" + QDate::currentDate().toString("yyyyMMdd") + ".txt");
        // The log is written in GBK, so it is decoded before being searched for Chinese text.
        return db::DecodeGbk(lumora::testing::FileBytes(path));
    }

    // In milliseconds; only differences from this start matter.
    qint64 now_ = 1000000;
    session::SignInClock previousClock_;
};

TEST_P(Returns, APartReturnLowersTheLineAndWritesTheReturnedPartWithItsTicket) {
    // Amounts are worked out again on both lines. A unit costs 10 plus 2, at 90 percent: the 2
    // that stay give 24 and 21.6, the 1 returned gives 12 and 10.8.
    const QString key = line("001", "sp000001", "3", "1", "10", "2", "90", "已存");
    QString ticket;
    const db::Outcome out = ReturnLine(request(key, "1", "0", "3", "1"), kCashier, &ticket);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_EQ(shown(key), "2|1|24|21.6|2||");
    // The returned part takes the next line number of the bill, 002 after 001.
    const QString part = kBill + "002";
    EXPECT_EQ(ticket, part);
    EXPECT_EQ(shown(part), "1|0|12|10.8|2|ut000002|");
    // The part keeps the product, taste, units, states and price of the line it came from, while
    // its order taker is the one named in the request. The zeros are stripped so that either
    // engine's decimal format compares equal, and ".00" has to go first: taking ".0" out of
    // "10.00" would leave "100".
    EXPECT_EQ(
        scalar(
            "select concat(despnbr, '|', despname, '|', dezuofa, '|', deunit, '|', deunit2, '|', decdflag, "
            "'|', deqcflag, '|', dehcnum, '|', deczyid, '|', deczyname, '|', dekouwei, '|', deprice) from "
            "kovarin_detail where derfnbr = ?",
            {part})
            .replace(".00", "")
            .replace(".0", ""),
        "sp000001|宫保鸡丁|微辣|份|瓶|已存|叫起|1|us000007|小张||10");
    EXPECT_EQ(links(part), 2) << "the returned part gets its category's promotion links";
    // The ticket's content is the key of the returned part in quotes, not that of the original
    // line.
    EXPECT_EQ(tickets(), QStringList{"'" + part + "'"});
    EXPECT_EQ(scalar("select dechuda from kovarin_detail where derfnbr = ?", {part}), "已打印");
}

TEST_P(Returns, AWholeReturnOnlyMarksTheLineAndTicketsTheLineItself) {
    // Only a return equal to both stored quantities counts as whole. Returning 3 of 3 but 0 of 1
    // in the second quantity splits the line and leaves "0|1" on it; returning 0 and 0 also adds a
    // line and a ticket.
    const struct {
        const char *quantity, *quantity2, *returnQ, *returnQ2;
        bool whole;
        const char *kept; // the line afterwards
    } cases[] = {
        {"3", "1", "3", "1", true, "3|1|0|0|0|ut000002|"},
        {"3", "1", "3", "0", false,
         "0|1|0|0|0||"}, // the full quantity with less of the second: a part return
        {"2", "1", "0", "0", false, "2|1|20|20|0||"},
    };
    for (const auto &c : cases) {
        exec("delete from kovarin_detail");
        exec("delete from kovarin_dayinduilie");
        const QString key = line("001", "sp000001", c.quantity, c.quantity2, "10", "0", "100", "已存");
        exec("update kovarin_detail set dejine = 20, dezhjine = 20 where derfnbr = ?", {key});
        QString ticket;
        ASSERT_TRUE(
            ReturnLine(request(key, c.returnQ, c.returnQ2, c.quantity, c.quantity2), kCashier, &ticket).ok());
        // For a whole return, amounts of 20 and 20 are read as 0 and 0 before comparing, so
        // "3|1|20|20|0|ut000002|" matches its entry in kept.
        EXPECT_EQ(shown(key).replace("|20|20|", c.whole ? "|0|0|" : "|20|20|"), c.kept) << c.returnQ;
        // The key handed back is that of the line now carrying the reason: the line itself when
        // whole, the new part otherwise.
        EXPECT_EQ(ticket == key, c.whole) << c.returnQ;
        EXPECT_EQ(scalar("select deutnbr from kovarin_detail where derfnbr = ?", {ticket}), "ut000002")
            << c.returnQ;
        EXPECT_EQ(lines(), c.whole ? 1 : 2) << c.returnQ;
        EXPECT_EQ(tickets().size(), 1) << c.returnQ;
    }
}

TEST_P(Returns, RefusalsWriteNothing) {
    const QString key = line("001", "sp000001", "3", "1", "10", "0", "100", "已存");
    const QString unsaved = line("002", "sp000001", "1", "0", "10", "0", "100", "未存");
    // Each entry draws a different refusal. The first also asks for more than the stored 3, yet
    // the changed line is reported, so that check comes before the quantity limit.
    const struct {
        ReturnRequest r;
        const char *message;
    } cases[] = {
        {request(key, "4", "0", "4", "1"), "该商品已被更改，请刷新帐单后重试！"}, // shown 4, stored 3
        {request(key, "4", "0", "3", "1"), "退菜数量不能大于原来点菜的数量！"},
        {request(key, "1", "2", "3", "1"), "退菜辅助数量不能大于原来点菜的辅助数量！"},
        {request(key, "-1", "0", "3", "1"), "数量不能为负数！"},
        {request(key, "1", "-1", "3", "1"), "辅助数量不能为负数！"},
        {request(key, "1", "0", "3", "1", ""), "请您先到masterdata中维护退菜原因！"},
        {request(unsaved, "1", "0", "1", "0"), "商品“宫保鸡丁”未存单，不能退菜，可以直接删除！"},
        {request(kBill + "009", "1", "0", "1", "0"), "该商品已不在帐单中，请刷新帐单！"},
    };
    for (const auto &c : cases) {
        const db::Outcome out = ReturnLine(c.r, kCashier);
        // A refusal is told apart from a database failure by refused; status then holds the text
        // for the user.
        EXPECT_TRUE(out.refused) << c.message;
        EXPECT_EQ(out.status, c.message);
    }
    // The bill is closed only now, with a request that is otherwise valid, so the closed state is
    // the only reason to refuse.
    state("完成");
    EXPECT_EQ(ReturnLine(request(key, "1", "0", "3", "1"), kCashier).status, kBillClosed);
    // The zero amounts show that nothing was worked out again: a return that went through would
    // have left 2 at 10, that is 20.
    EXPECT_EQ(shown(key), "3|1|0|0|0||");
    EXPECT_EQ(lines(), 2);
    EXPECT_TRUE(tickets().isEmpty());
}

TEST_P(Returns, ASecondPressReturnsNothingMoreAndAFailedTicketUndoesTheReturn) {
    const QString key = line("001", "sp000001", "3", "1", "10", "0", "100", "已存");
    ASSERT_TRUE(ReturnLine(request(key, "1", "0", "3", "1"), kCashier).ok());
    // The very same request again, as from a double press: it still claims 3 were shown, but 2 are
    // stored, so it is refused as changed.
    const db::Outcome again = ReturnLine(request(key, "1", "0", "3", "1"), kCashier);
    EXPECT_EQ(again.status, "该商品已被更改，请刷新帐单后重试！");
    EXPECT_EQ(shown(key), "2|1|20|20|0||");
    EXPECT_EQ(lines(), 2);

    // Without the settings of the return ticket the kitchen would never hear of it: nothing stays.
    exec("delete from kovarin_dfcrelation where dfcdjname = '退菜单'");
    // This request shows the current 2, so it passes the change check and fails on the ticket
    // alone.
    const db::Outcome failed = ReturnLine(request(key, "1", "0", "2", "1"), kCashier);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(shown(key), "2|1|20|20|0||");
    EXPECT_EQ(lines(), 2);
    // The one ticket is that of the first return; line, new part and ticket are undone together.
    EXPECT_EQ(tickets().size(), 1);
}

TEST_P(Returns, ReasonsComeByTheirCostFlag) {
    QVector<LineReason> reasons;
    ASSERT_EQ(ReadReturnReasons(&reasons), db::kOk);
    QStringList names;
    for (const LineReason &r : reasons)
        names << r.name;
    // By the flag as text ("无成本" before "有成本"); the reasons of one flag stand together.
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[2], "客人不要");
    // Compared as a set, because the order of reasons with the same flag is not fixed.
    EXPECT_EQ(QSet<QString>(names.begin(), names.begin() + 2), (QSet<QString>{"做错了", "太咸"}));
    EXPECT_EQ(reasons[2].key, "ut000002");
}

TEST_P(Returns, AnotherUserAuthorisesOnePressAndWrongTriesAreSlowedDown) {
    const QString key = line("001", "sp000001", "3", "1", "10", "0", "100", "已存");
    ModalPlayer player;
    // The steps are lined up in the order the dialogs will open and run only inside ReturnAction
    // further down, which blocks while each dialog is up.
    player.then("退菜权限验证", [&](QDialog *d) {
        EXPECT_EQ(ModalPlayer::box(d, "Text2")->echoMode(), QLineEdit::Password);
        // An unknown login, a wrong password and a suspended user all get the same message. The
        // two tries with an empty box are turned away before a pair is checked, so just three of
        // the five count as wrong.
        const struct {
            const char *login, *password, *message;
        } tries[] = {
            {"", "pw8", "登录ID不可为空！"},           {"li", "", "密码不可为空！"},
            {"nobody", "pw8", "登录ID或密码不正确！"}, {"li", "wrong", "登录ID或密码不正确！"},
            {"off", "pw10", "登录ID或密码不正确！"}, // suspended
        };
        for (const auto &t : tries) {
            shown_.clear();
            ModalPlayer::type(d, "Text1", t.login);
            ModalPlayer::type(d, "Text2", t.password);
            ModalPlayer::press(d, "Command1");
            EXPECT_EQ(shown_, QStringList{t.message}) << t.login;
        }
        EXPECT_EQ(ModalPlayer::box(d, "Text1")->text(), "") << "a wrong pair empties both boxes";
        EXPECT_EQ(ModalPlayer::box(d, "Text2")->text(), "");
        // Three wrong pairs in a row: even the right pair waits now, unchecked.
        shown_.clear();
        ModalPlayer::type(d, "Text1", "li");
        ModalPlayer::type(d, "Text2", "pw8");
        ModalPlayer::press(d, "Command1");
        ASSERT_EQ(shown_.size(), 1);
        EXPECT_TRUE(shown_[0].startsWith("登录ID或密码多次不正确")) << shown_[0].toStdString();
        EXPECT_TRUE(d->isVisible());
        // One millisecond past the wait due after three wrong pairs.
        now_ += session::SignInWaitMs(3) + 1;
        shown_.clear();
        // A correct pair, but of a user without the right to return: the dialog stays up with its
        // boxes emptied, and another user may try.
        ModalPlayer::type(d, "Text1", "zhao");
        ModalPlayer::type(d, "Text2", "pw9");
        ModalPlayer::press(d, "Command1");
        EXPECT_EQ(shown_, QStringList{"您没有退菜的权限！"});
        EXPECT_EQ(ModalPlayer::box(d, "Text1")->text(), "");
        shown_.clear();
        // Blanks around the login are ignored.
        ModalPlayer::type(d, "Text1", " li ");
        ModalPlayer::type(d, "Text2", "pw8");
        ModalPlayer::press(d, "Command1");
        EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();
        EXPECT_FALSE(d->isVisible());
    });
    player.then("退菜", [&](QDialog *d) {
        // The dialog opens with the line's full quantities, so confirming it unchanged asks for a
        // whole return.
        EXPECT_EQ(ModalPlayer::box(d, "Text2")->text(), "宫保鸡丁");
        EXPECT_EQ(ModalPlayer::box(d, "Text1")->text(), "3");
        EXPECT_EQ(ModalPlayer::box(d, "Text3")->text(), "1");
        // Each entry is wrong in one box only. An empty second quantity counts as not a number,
        // not as 0.
        const struct {
            const char *q, *q2, *message;
        } checks[] = {{"x", "1", "数量不是数字！"},
                      {"-1", "1", "数量不能为负数！"},
                      {"4", "1", "退菜数量不能大于原来点菜的数量！"},
                      {"1", "", "辅助数量不是数字！"},
                      {"1", "-1", "辅助数量不能为负数！"},
                      {"1", "2", "退菜辅助数量不能大于原来点菜的辅助数量！"}};
        for (const auto &c : checks) {
            shown_.clear();
            ModalPlayer::type(d, "Text1", c.q);
            ModalPlayer::type(d, "Text3", c.q2);
            ModalPlayer::press(d, "Command1");
            EXPECT_EQ(shown_, QStringList{c.message}) << c.q << " " << c.q2;
        }
        // The dialog has turned down all six tries without touching the line.
        EXPECT_EQ(shown(key), "3|1|0|0|0||");
        shown_.clear();
        ModalPlayer::type(d, "Text1", "1");
        ModalPlayer::type(d, "Text3", "0");
        ModalPlayer::press(d, "Command1");
        EXPECT_FALSE(d->isVisible()) << shown_.join(' ').toStdString();
    });
    EXPECT_EQ(ReturnAction(context({key})), AfterAction::Reload);
    // One unit returned: 2 at 10 give 20, and the returned part is the second line.
    EXPECT_EQ(shown(key), "2|1|20|20|0||");
    EXPECT_EQ(lines(), 2);
    // The log has to name both people: the authoriser us000008 and the operator us000007, who
    // stays the signed-in user throughout.
    const QString trace = log();
    EXPECT_TRUE(trace.contains("退菜") && trace.contains(kBill + "001") &&
                trace.contains("授权人：us000008 李经理") && trace.contains("操作员：us000007"))
        << trace.toStdString();
}

TEST_P(Returns, WithoutTheRightAndNoAuthoriserNothingHappens) {
    const QString key = line("001", "sp000001", "3", "1", "10", "0", "100", "已存");
    const QString unsaved = line("002", "sp000001", "1", "0", "10", "0", "100", "未存");
    {
        // A player of its own, gone before the next one is set up. Command2 gives up the
        // authorisation, and the result is Stay.
        ModalPlayer player;
        player.then("退菜权限验证", [&](QDialog *d) { ModalPlayer::press(d, "Command2"); });
        EXPECT_EQ(ReturnAction(context({})), AfterAction::Stay) << "asked even with no row chosen";
    }
    // Holding the right himself, the user goes straight to the walk; an unsaved row points to deleting.
    grant("rt000066");
    ModalPlayer player;
    player.then("退菜", [&](QDialog *d) { ModalPlayer::press(d, "Command2"); });
    // The unsaved row is answered with a message and the walk goes on to the next, so the return
    // dialog opens once, for key. Cancelling it there still gives Reload, although nothing was
    // written.
    EXPECT_EQ(ReturnAction(context({unsaved, key})), AfterAction::Reload);
    EXPECT_EQ(shown_, QStringList{"商品“宫保鸡丁”未存单，不能退菜，可以直接删除！"});
    EXPECT_EQ(shown(key), "3|1|0|0|0||");
    state("完成");
    shown_.clear();
    // On a closed bill the action tells its caller to close instead of reload.
    EXPECT_EQ(ReturnAction(context({key})), AfterAction::Close);
    EXPECT_EQ(shown_, QStringList{kBillClosed});
}

LUMORA_ON_BOTH_ENGINES(Returns);
