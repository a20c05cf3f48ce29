// Top-ups, repayments and point exchanges: the balance and the points move only with a row of their
// own, in one transaction; what is refused leaves nothing behind; a void gives back once, however
// many desks press it; two desks topping up one member both arrive; and the two windows record,
// clear their box and have the member list read again.
#include "../frontcounter/modal_player.h"
#include "db/decimal.h"
#include "db/status.h"
#include "member_floor.h"
#include "memberdesk/memberform.h"
#include "memberdesk/moneyforms.h"
#include "members/membermoney.h"
#include "members/members.h"
#include "platform/listgrid.h"
#include "stored_money.h"

#include <QAtomicInt>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::memberdesk;
using namespace lumora::members;
using lumora::testing::ModalPlayer;

namespace {

// Moves a member's balance and points through SaveTopUp, SaveExchange and their voids, and after
// the moves compares the stored totals with the rows that explain them. The helpers read both
// sides from the database: balance() and points() give the totals, expectLedgersHold() rebuilds
// them from the starting values and the rows still flagged 正常. That sum holds as long as nothing
// else touches the totals, so tests that set a balance by a direct update compare it with a fixed
// number instead. The last test takes the same path through the windows.
class MemberMoney : public lumora::testing::MemberFloor {
protected:
    // A fatal failure or a skip in the base set-up returns from that function alone, so it has to
    // be asked for here before members are written.
    void SetUp() override {
        MemberFloor::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // This member starts with a balance of 10 and 100 points. The tests hand the same two
        // numbers to expectLedgersHold, so they have to change together.
        member("hg000001", "张三", "10", "100");
        member("hg000002", "李四", "0", "0");
    }
    db::Money money(const QString &sql, const QVariantList &values = {}) {
        const QString text = scalar(sql, values);
        // An empty text counts as zero, but a text that cannot be parsed becomes -999999, so an
        // unreadable amount fails the comparison instead of passing as an empty balance.
        return text.isEmpty() ? db::Money() : db::Money::Parse(text).value_or(db::Money::Whole(-999999));
    }
    db::Money balance(const QString &key) {
        return money("select hgmany from kovarin_hygl where hgrfnbr = ?", {key});
    }
    db::Money points(const QString &key) {
        return money("select hgjifen from kovarin_hygl where hgrfnbr = ?", {key});
    }
    // The member's totals are what the member started with and the valid rows alone.
    void expectLedgersHold(const QString &key, db::Money startBalance, db::Money startPoints) {
        // Voided rows fall out through the flag, and coalesce gives 0 for a member without rows. A
        // start of 10 with valid rows of 100 and 25.05 must give 135.05.
        const db::Money topUps =
            money("select coalesce(sum(czmany), 0) from kovarin_chuzhi where czhgnbr = ? and czflag = '正常'",
                  {key});
        // Exchanges are stored as positive numbers and taken off: a start of 100 with rows of 30
        // and 20 leaves 50.
        const db::Money exchanged = money(
            "select coalesce(sum(jdmany), 0) from kovarin_jfdh where jdhgnbr = ? and jdflag = '正常'", {key});
        EXPECT_EQ(balance(key).text(), (startBalance + topUps).text());
        EXPECT_EQ(points(key).text(), (startPoints - exchanged).text());
    }
    // The blanks around the description are deliberate input: the row is later expected to hold
    // the text without them.
    static TopUp topUp(const QString &member, const QString &amount) {
        return {member, amount, QDate(2026, 5, 4), " 前台交款 "};
    }
    static Exchange exchange(const QString &member, const QString &points) {
        return {member, "jt000001", "餐券", points, QDate(2026, 5, 4), ""};
    }
};

TEST_P(MemberMoney, TopUpsAddOnlyAmountsAboveZeroWithTheirRow) {
    struct Case {
        const char *label;
        QString member, amount;
        QString refusal; // "" : recorded
        QString balanceAfter;
    };
    // The cases share one member and build on each other: 10 + 100 = 110, + 25.05 = 135.05, + 0.95
    // = 136, and each refusal after that must leave 136. Moving or adding a recorded case shifts
    // the balances that follow. 0.004 reads as a number but is less than one fen, so it is refused
    // as not positive and not as unreadable.
    const QVector<Case> cases = {
        {"whole amount", "hg000001", "100", "", "110"},
        {"fen, blanks around", "hg000001", " 25.05 ", "", "135.05"},
        {"repayment is the same", "hg000001", "0.95", "", "136"},
        {"no number", "hg000001", "十元", kAmountNotNumber, "136"},
        {"exponent", "hg000001", "1e3", kAmountNotNumber, "136"},
        {"zero", "hg000001", "0", kAmountNotPositive, "136"},
        {"below a fen", "hg000001", "0.004", kAmountNotPositive, "136"},
        {"negative", "hg000001", "-20", kAmountNotPositive, "136"},
        {"empty", "hg000001", "   ", kEmptyAmount, "136"},
        {"beyond its field", "hg000001", "1000000000000", "“充值/还款金额”超出范围，最大为 999999999999.99！",
         "136"},
        {"member gone", "hg000099", "50", kMemberGone, "136"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString rows = count("kovarin_chuzhi");
        QString key;
        const db::Outcome out = SaveTopUp(topUp(c.member, c.amount), kClerk, &key);
        EXPECT_EQ(out.status, c.refusal.isEmpty() ? db::kOk : c.refusal);
        // A recorded top-up adds exactly one row; a refused one must leave the count where it was,
        // also when the amount is fine and the member is missing.
        EXPECT_EQ(count("kovarin_chuzhi"), c.refusal.isEmpty() ? QString::number(rows.toInt() + 1) : rows);
        EXPECT_EQ(balance("hg000001").text(), c.balanceAfter);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(scalar("select concat(czhgnbr, '|', czjsr, '|', czdate, '|', czflag, '|', czdesc) "
                             "from kovarin_chuzhi where czrfnbr = ?",
                             {key}),
                      "hg000001|会员员小周|2026-05-04|正常|前台交款");
        }
        // Checked after refusals too, so a balance that moved without its row, or a row without
        // its balance, is caught at the case that caused it.
        expectLedgersHold("hg000001", db::Money::Whole(10), db::Money::Whole(100));
    }
    // Three of the cases were recorded and the last key is number 3, so the refused attempts in
    // between left no gap in the numbers.
    EXPECT_EQ(scalar("select max(czrfnbr) from kovarin_chuzhi"), "cz00000003");
}

// A top-up that would take the balance past what its column holds is refused by the engine that adds
// it, on both engines alike, and the balance stays what every read reads: SQLite once kept
// 1,000,099,999,165.99, which no read could read again.
TEST_P(MemberMoney, ATopUpPastTheBalancesColumnIsRefusedAndTheBalanceReadsBack) {
    // This amount is still within the limit for a single top-up and brings the balance just under
    // the largest value its column takes.
    ASSERT_EQ(SaveTopUp(topUp("hg000002", "999999999999"), kClerk).status, db::kOk);
    const QString rows = count("kovarin_chuzhi");
    // The amount is allowed by itself; only the sum, 1,000,099,999,998.99, is past the limit. The
    // check on the input therefore cannot catch it.
    const db::Outcome out = SaveTopUp(topUp("hg000002", "99999999.99"), kClerk);
    // This counts as a failure rather than a refusal, because it arises while the balance is being
    // added. The status has a lead-in before the message, so only its end is compared.
    EXPECT_TRUE(out.failed()) << out.status.toStdString();
    EXPECT_TRUE(out.status.endsWith(QStringLiteral(": “余额”超出范围，最大为 999999999999.99！")))
        << out.status.toStdString();
    // The top-up's row must vanish together with the failed addition; otherwise the rows would add
    // up to more than the balance.
    EXPECT_EQ(count("kovarin_chuzhi"), rows);
    EXPECT_EQ(balance("hg000002").text(), "999999999999");
    expectLedgersHold("hg000002", db::Money(), db::Money());
}

TEST_P(MemberMoney, ExchangesTakeWholePointsAndNeverBelowZero) {
    struct Case {
        const char *label;
        QString member, points;
        QString refusal;
        QString pointsAfter;
    };
    // The points run on from case to case: 100 - 30 = 70, - 20 = 50, and refusals keep 50. Asking
    // for 51 is one too many, while 50 takes exactly what is left. "None held" depends on that
    // case having emptied the account. "20.00" is accepted since its fraction is zero; 2.5 is not.
    const QVector<Case> cases = {
        {"whole points", "hg000001", "30", "", "70"},
        {"as the type list shows them", "hg000001", "20.00", "", "50"},
        {"a fraction", "hg000001", "2.5", kPointsNotWhole, "50"},
        {"no number", "hg000001", "abc", kPointsNotWhole, "50"},
        {"zero", "hg000001", "0", kPointsNotPositive, "50"},
        {"negative", "hg000001", "-10", kPointsNotPositive, "50"},
        {"empty", "hg000001", "", kEmptyPoints, "50"},
        {"more than held", "hg000001", "51", kPointsShort, "50"},
        {"exactly what is held", "hg000001", "50", "", "0"},
        {"none held", "hg000001", "1", kPointsShort, "0"},
        {"member gone", "hg000099", "1", kMemberGone, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString rows = count("kovarin_jfdh");
        const db::Outcome out = SaveExchange(exchange(c.member, c.points), kClerk);
        EXPECT_EQ(out.status, c.refusal.isEmpty() ? db::kOk : c.refusal);
        EXPECT_EQ(out.refused, !c.refusal.isEmpty());
        EXPECT_EQ(count("kovarin_jfdh"), c.refusal.isEmpty() ? QString::number(rows.toInt() + 1) : rows);
        EXPECT_EQ(points("hg000001").text(), c.pointsAfter);
        expectLedgersHold("hg000001", db::Money::Whole(10), db::Money::Whole(100));
    }
    // Without a type the row keeps empty texts for it.
    exec("update kovarin_hygl set hgjifen = 5 where hgrfnbr = 'hg000002'");
    ASSERT_EQ(SaveExchange({"hg000002", "", "", "5", QDate(2026, 5, 5), ""}, kClerk).status, db::kOk);
    // The brackets and the bar make two empty texts visible as [|].
    EXPECT_EQ(
        scalar(
            "select concat('[', jdjtnbr, '|', jdjtname, ']') from kovarin_jfdh where jdhgnbr = 'hg000002'"),
        "[|]");
    EXPECT_EQ(points("hg000002").text(), "0");
}

TEST_P(MemberMoney, AVoidGivesBackOnceTheAmountStored) {
    // Top-ups and exchanges go through the same steps; the two functions do the saving and
    // voiding, and the names are put into the SQL that reads the flag back.
    struct Ledger {
        const char *label;
        std::function<db::Outcome(QString *)> save;
        std::function<db::Outcome(const QString &)> voidIt;
        QString table, keyColumn, flagColumn;
    };
    const QVector<Ledger> ledgers = {
        {"top-up", [](QString *k) { return SaveTopUp(topUp("hg000001", "40"), kClerk, k); }, VoidTopUp,
         "kovarin_chuzhi", "czrfnbr", "czflag"},
        {"exchange", [](QString *k) { return SaveExchange(exchange("hg000001", "40"), kClerk, k); },
         VoidExchange, "kovarin_jfdh", "jdrfnbr", "jdflag"},
    };
    for (const Ledger &l : ledgers) {
        SCOPED_TRACE(l.label);
        QString key, other;
        ASSERT_EQ(l.save(&key).status, db::kOk);
        // A second row of the same member and amount stands beside the first. A void that matched
        // on anything but the key would hit it as well, which the last check of the loop would
        // show.
        ASSERT_EQ(l.save(&other).status, db::kOk);
        // Other moves of the member meanwhile stay; the void takes back the row's own amount.
        ASSERT_EQ(SaveTopUp(topUp("hg000001", "7"), kClerk).status, db::kOk);
        // Taken afresh for each ledger, since the second round starts from what the first left.
        // For top-ups the balance is 10 + 40 + 40 + 7 = 97 here and must be 57 after the void.
        const db::Money balanceBefore = balance("hg000001"), pointsBefore = points("hg000001");
        ASSERT_EQ(l.voidIt(key).status, db::kOk);
        EXPECT_EQ(
            scalar("select " + l.flagColumn + " from " + l.table + " where " + l.keyColumn + " = ?", {key}),
            "作废");
        // Decides which total has to move by 40: voiding a top-up lowers the balance, voiding an
        // exchange raises the points. The other total is compared with a change of zero.
        const bool topUps = l.table == "kovarin_chuzhi";
        EXPECT_EQ(balance("hg000001").text(),
                  (balanceBefore - (topUps ? db::Money::Whole(40) : db::Money())).text());
        EXPECT_EQ(points("hg000001").text(),
                  (pointsBefore + (topUps ? db::Money() : db::Money::Whole(40))).text());
        expectLedgersHold("hg000001", db::Money::Whole(10), db::Money::Whole(100));
        // A second press, a stale list, an unknown key: refused, nothing given back.
        for (const QString &again : {key, QString(" ") + key, QString("zz00000001")}) {
            SCOPED_TRACE(again.toStdString());
            const db::Outcome out = l.voidIt(again);
            EXPECT_TRUE(out.refused);
            // A row voided earlier and a key that never existed get the same answer, so a caller
            // cannot tell the two apart by the status.
            EXPECT_EQ(out.status, kEntryAlreadyVoid);
            expectLedgersHold("hg000001", db::Money::Whole(10), db::Money::Whole(100));
        }
        EXPECT_EQ(
            scalar("select " + l.flagColumn + " from " + l.table + " where " + l.keyColumn + " = ?", {other}),
            "正常");
    }
    // Voiding an exchange after the points were spent elsewhere still gives them back.
    exec("update kovarin_hygl set hgjifen = 0 where hgrfnbr = 'hg000002'");
    // The row is written by hand and takes no points, so the member holds 0 while an exchange of
    // 12 is on record. The void must bring the points to 12.
    exec("insert into kovarin_jfdh (jdrfnbr, jdhgnbr, jdjtnbr, jdjtname, jdmany, jdjsr, jddate, jdflag, "
         "jddesc) "
         "values ('jd00000050', 'hg000002', '', '', 12, '旧', '2026-01-01', '正常', '')");
    ASSERT_EQ(VoidExchange("jd00000050").status, db::kOk);
    EXPECT_EQ(points("hg000002").text(), "12");
}

TEST_P(MemberMoney, ATopUpAndItsVoidStoreTheBalanceExactToTheFen) {
    // SQLite adds reals: without rounding in the statement 1012.35 + 99,999,999,999.99 - 99,999,999,999.99
    // is stored as 1012.35000610352, and 0.1 + 0.2 as 0.30000000000000004.
    const struct {
        // The last field is the balance after the top-up, written with both decimals because the
        // stored value is compared in that form.
        const char *start, *amount, *topped;
    } cases[] = {
        {"1012.35", "99999999999.99", "100000001012.34"},
        {"0.1", "0.2", "0.30"},
        {"-499.99", "99999999999.99", "99999999500.00"},
        {"12345678.91", "0.07", "12345678.98"},
    };
    auto expectStored = [&](const QString &expected) {
        // Looks at the column as stored; balance() would first turn it into a Money.
        lumora::testing::ExpectStoredMoney("select hgmany from kovarin_hygl where hgrfnbr = 'hg000002'", {},
                                           expected);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.amount);
        exec("update kovarin_hygl set hgmany = ? where hgrfnbr = 'hg000002'",
             {db::Money::Parse(c.start)->bound()});
        QString key;
        ASSERT_EQ(SaveTopUp(topUp("hg000002", c.amount), kClerk, &key).status, db::kOk);
        expectStored(c.topped);
        ASSERT_EQ(VoidTopUp(key).status, db::kOk);
        // The void has to land on the starting amount again, so the subtraction needs the same
        // rounding as the addition.
        expectStored(db::Money::Parse(c.start)->fixedText());
    }
}

TEST_P(MemberMoney, ATopUpSpentBelowTheLimitIsNotVoided) {
    // A top-up of 20, then the till took what the balance shows; the limit (hggz) decides.
    const struct {
        // The void of 20 is allowed as long as the balance does not fall below minus the limit.
        // With 14 left it would reach -6: a limit of 6 allows that, 5.99 does not. A limit of null
        // behaves like 0.
        const char *balance, *limit;
        bool voided;
        const char *after;
    } cases[] = {
        {"14", "0", false, "14"}, // would be -6 with no limit
        {"19.99", "0", false, "19.99"}, {"14", nullptr, false, "14"},
        {"20", "0", true, "0"},         {"14", "6", true, "-6"}, // down to the limit, not past it
        {"14", "5.99", false, "14"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.balance) + " / " + (c.limit ? c.limit : "null"));
        // Starting from 0 lets each round's top-up stand at exactly 20; an invalid QVariant stores
        // null as the limit.
        exec("update kovarin_hygl set hgmany = 0, hggz = ? where hgrfnbr = 'hg000002'",
             {c.limit ? QVariant(QString(c.limit)) : QVariant()});
        QString key;
        ASSERT_EQ(SaveTopUp(topUp("hg000002", "20"), kClerk, &key).status, db::kOk);
        // The spending is played by setting the balance directly, without a payment row, so the
        // rows no longer add up to it and the result is checked against a fixed number.
        exec("update kovarin_hygl set hgmany = ? where hgrfnbr = 'hg000002'", {QString(c.balance)});
        const db::Outcome out = VoidTopUp(key);
        if (c.voided) {
            EXPECT_EQ(out.status, db::kOk);
        } else {
            EXPECT_TRUE(out.refused);
            EXPECT_EQ(out.status, kTopUpSpent);
        }
        EXPECT_EQ(balance("hg000002").text(), c.after);
        // The flag has to agree with the balance: a refused void leaves the row 正常, so it still
        // counts as a top-up.
        EXPECT_EQ(scalar("select czflag from kovarin_chuzhi where czrfnbr = ?", {key}),
                  c.voided ? "作废" : "正常");
    }
    // A gone member is still told so.
    QString key;
    ASSERT_EQ(SaveTopUp(topUp("hg000001", "5"), kClerk, &key).status, db::kOk);
    exec("delete from kovarin_hygl where hgrfnbr = 'hg000001'");
    // With the member deleted there is no balance to compare, and the answer must be kMemberGone
    // rather than kTopUpSpent. The row keeps its flag, so nothing of the attempt remains.
    EXPECT_EQ(VoidTopUp(key).status, kMemberGone);
    EXPECT_EQ(scalar("select czflag from kovarin_chuzhi where czrfnbr = ?", {key}), "正常");
}

TEST_P(MemberMoney, TwoDesksAtOnceBothTopUpAndOnlyOneVoids) {
    // Several rounds give the two stations more chances to meet in the middle of each other's
    // work.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The stations share this counter, hence the atomic. They only count, and the expectations
        // run after both have finished.
        QAtomicInt failed;
        lumora::testing::RunStations(2, [&](int station) {
            if (!SaveTopUp(topUp("hg000002", station == 0 ? "10.5" : "20"), kClerk).ok())
                failed.fetchAndAddOrdered(1);
        });
        EXPECT_EQ(failed.loadAcquire(), 0);
        // Units are hundredths: 10.5 + 20 is 3050 a round, so 30.5, 61 and 91.5. If one desk
        // overwrote the other's sum, a round would add only 10.5 or 20.
        EXPECT_EQ(balance("hg000002").text(), db::Money::FromUnits(3050 * (round + 1)).text());
        expectLedgersHold("hg000002", db::Money(), db::Money());
    }
    EXPECT_EQ(count("kovarin_chuzhi", "czhgnbr = 'hg000002'"), "6");
    // count() gets a subquery in place of a table name, with "drawn" as its alias. Six different
    // keys for six rows mean that no two desks drew the same one.
    EXPECT_EQ(count("(select distinct czrfnbr from kovarin_chuzhi) drawn"), "6");

    // Two desks voiding one row: one gives back, the other is refused.
    QString key;
    ASSERT_EQ(SaveTopUp(topUp("hg000002", "8"), kClerk, &key).status, db::kOk);
    QAtomicInt voided, refused;
    lumora::testing::RunStations(2, [&](int) {
        // An outcome that is neither a success nor kEntryAlreadyVoid raises neither counter, so an
        // unexpected error makes one of the two checks below fail.
        const db::Outcome out = VoidTopUp(key);
        if (out.ok())
            voided.fetchAndAddOrdered(1);
        else if (out.status == kEntryAlreadyVoid)
            refused.fetchAndAddOrdered(1);
    });
    EXPECT_EQ(voided.loadAcquire(), 1);
    EXPECT_EQ(refused.loadAcquire(), 1);
    // 91.5 + 8 - 8. If both voids had given back, 83.5 would be left.
    EXPECT_EQ(balance("hg000002").text(), "91.5");
    expectLedgersHold("hg000002", db::Money(), db::Money());
}

TEST_P(MemberMoney, TheWindowsRecordClearTheBoxAndRefreshTheMemberList) {
    exec(
        "insert into kovarin_jfdhtype (jtrfnbr, jtname, jtmany, jtdesc) values ('jt000001', '餐券', 30, ''), "
        "('jt000002', '礼品', 80, '')");
    MemberForm members;
    // Both dialogs work on the current row of this list, so the balances and points expected below
    // are those of hg000001.
    ASSERT_EQ(members.currentKey(), "hg000001");
    auto label = [](QDialog *d) { return d->findChild<QLabel *>("Label5")->text(); };
    auto box = [](QDialog *d, const char *name) { return d->findChild<QLineEdit *>(name)->text(); };
    {
        ModalPlayer player;
        // The steps have to be handed to the player before the button is clicked, since the click
        // does not return until the dialog is closed.
        player.then("frmchuzhi", [&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), "充值/还款管理");
            EXPECT_EQ(box(d, "Text1"), "张三");
            EXPECT_EQ(box(d, "Text2"), "0");
            ModalPlayer::press(d, "Command8"); // the "0" of 新建 is refused
            ModalPlayer::type(d, "Text2", "88.5");
            ModalPlayer::press(d, "Command8");
            // The emptied box is what keeps a second press from recording the same money again: it
            // meets the empty-amount refusal instead.
            EXPECT_EQ(box(d, "Text2"), "");
            EXPECT_EQ(label(d), "共 1 条");
            ModalPlayer::press(d, "Command8"); // a second press records nothing
            EXPECT_EQ(label(d), "共 1 条");
            // The void asks first. With Cancel the row must stay in the list; with Ok it
            // disappears, as the count goes from 1 to 0.
            messages_.answer = QMessageBox::Cancel;
            ModalPlayer::press(d, "Command7");
            EXPECT_EQ(label(d), "共 1 条");
            messages_.answer = QMessageBox::Ok;
            ModalPlayer::press(d, "Command7");
            EXPECT_EQ(label(d), "共 0 条");
            ModalPlayer::press(d, "Command7"); // nothing current: nothing asked
            ModalPlayer::type(d, "Text2", "5");
            ModalPlayer::press(d, "Command8");
        });
        members.findChild<QPushButton *>("Command6")->click();
    }
    // The order of the messages tells the whole run. The cancelled void leaves its question and
    // nothing more, and the press with no current row leaves no entry at all.
    EXPECT_EQ(messages_.shown,
              (QStringList{kAmountNotPositive, "保存成功！", kEmptyAmount, "您确认要作废该记录吗？",
                           "您确认要作废该记录吗？", "作废成功！", "保存成功！"}));
    // The member list was read again: the first row shows the new balance.
    EXPECT_EQ(db::Money::Parse(members.grid()->currentText(kListBalance))->text(), "15");
    // 88.5 came and went and 5 stayed, so 10 + 5 = 15 is both what the list shows and what the
    // valid rows give.
    expectLedgersHold("hg000001", db::Money::Whole(10), db::Money::Whole(100));

    // The recorder keeps adding to one list, so it is emptied before the second dialog is judged.
    messages_.shown.clear();
    {
        ModalPlayer player;
        player.then("frmjfdh", [&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), "积分兑换管理");
            EXPECT_FALSE(d->findChild<QPushButton *>("Command3")->isVisible());
            auto *types = d->findChild<QComboBox *>("Combo1");
            EXPECT_EQ(types->currentText(), "餐券");
            EXPECT_EQ(box(d, "Text2"), "30");
            // Choosing a type overwrites the points box with that type's own number, here 30 and
            // then 80, so an amount that differs has to be typed after the choice.
            types->setCurrentIndex(1);
            EXPECT_EQ(box(d, "Text2"), "80");
            ModalPlayer::type(d, "Text2", "120"); // more than the 100 held
            ModalPlayer::press(d, "Command8");
            ModalPlayer::type(d, "Text2", "60"); // changed after choosing the type
            ModalPlayer::press(d, "Command8");
            EXPECT_EQ(box(d, "Text2"), "");
            ModalPlayer::press(d, "Command8");
            EXPECT_EQ(label(d), "共 1 条");
        });
        members.findChild<QPushButton *>("Command1")->click();
    }
    EXPECT_EQ(messages_.shown, (QStringList{kPointsShort, "保存成功！", kEmptyPoints}));
    // The row keeps the chosen type's key and name even though 60 points were typed instead of its
    // 80. There is no where clause because the refused attempts left no rows and one is all there
    // is.
    EXPECT_EQ(scalar("select concat(jdjtnbr, '|', jdjtname) from kovarin_jfdh"), "jt000002|礼品");
    // 100 - 60 = 40; the attempts with 120 and with an empty box took nothing.
    EXPECT_EQ(db::Money::Parse(members.grid()->currentText(kListPoints))->text(), "40");
    expectLedgersHold("hg000001", db::Money::Whole(10), db::Money::Whole(100));
}

// The TEST_P bodies above are only patterns until they are instantiated here for the engines.
LUMORA_ON_BOTH_ENGINES(MemberMoney);

} // namespace
