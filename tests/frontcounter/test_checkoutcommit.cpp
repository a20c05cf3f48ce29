// Settling a bill on both engines: every refusal writes nothing, a commit with cash and a member card
// writes its rows, debits and credits the member, completes the bill, frees the table and queues its
// requests; two tills settling one bill, or overdrawing one member, leave one settlement.
//
//   area sy000001 "大厅": th000001 "1" (bill B, 存单, a reservation's guest and member on it),
//   th000002 "2" (bill C, 存单)
//   B: two saved lines (100 discounted to 90, 60), a returned line and a line of quantity 0 (neither
//   is shown): 160 before, 150 after the discount
//   hg000001 甲: balance 50, limit 100, points 10, rate 60, card hy000001 正常 and hy000002 挂失
//   hg000002 乙: has had an invoice; the cashier us000031 may give 80 at the lowest
#include "../dining/test_checkoutamounts_floor.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/checkoutamounts.h"
#include "dining/checkoutcommit.h"
#include "frontcounter/signaturedialog.h"
#include "modal_player.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using db::Money;
using lumora::testing::DatabaseTest;

namespace {

// Line keys are the bill key followed by three digits, and some statements in the refusal table
// spell them out: '202603050001002' is kBill + "002". Change this key and those literals together.
const QString kBill = QStringLiteral("202603050001");
const QString kOther = QStringLiteral("202603050002");

// For literals that are known to parse: the optional is dereferenced without a check, so a text
// that Money::Parse refuses must not be passed.
Money M(const char *text) {
    return *Money::Parse(QString::fromUtf8(text));
}

// Puts two saved bills on two tables with their members, cards and printers, and offers entries
// that settle bill B as they stand. A test spoils or extends one of these entries, commits it, and
// reads the tables back through the helpers below.
class CheckoutCommit : public DatabaseTest {
protected:
    // The key ties the entry to the kovarin_user row that holds the lowest rate. The name is what
    // the commit writes on the bill, the points row and the print request, so both must match the
    // insert in SetUp.
    static inline const session::User kCashier{QStringLiteral("us000031"), QStringLiteral("收银员")};

    void SetUp() override {
        DatabaseTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function alone; without
        // this test the inserts would run with no usable database behind them.
        if (HasFatalFailure() || IsSkipped())
            return;
        session::SetCurrentUser(kCashier);
        exec("insert into kovarin_user (usrfnbr, usname, usflag, uszkl) values ('us000031', '收银员', "
             "'正常', 80)");
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy000001', '大厅')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thtaiweiflag) values "
             "('th000001', '1', 'sy000001', '正用'), ('th000002', '2', 'sy000001', '正用')");
        // Bill B names hg000009, a member with no row in kovarin_hygl, so a test can tell a bill
        // that kept its reservation from one that took over the paying member. The rate of 100
        // agrees with the one in cash().
        exec(
            "insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udname, udhgnbr, udzkl) values "
            "(?, 'th000001', '1', '存单', '王先生', 'hg000009', 100), (?, 'th000002', '2', '存单', '', '', "
            "100)",
            {kBill, kOther});
        // The first two lines give bill B its figures: 100 + 60 = 160 before and 90 + 60 = 150
        // after the discount. dejine is thus the amount of the whole line, not the price of one
        // piece. The line with a deutnbr and the one of quantity 0 would spoil both the sums and
        // the line count of 2 if they were counted.
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany, dejine, dezhjine, decdflag, "
             "deutnbr) "
             "values (?, ?, 'sp000001', 2, 100, 90, '已存', null), (?, ?, 'sp000002', 1, 60, 60, '已存', "
             "null), "
             "(?, ?, 'sp000002', 1, 60, 60, '已存', 'ut000001'), (?, ?, 'sp000003', 0, 0, 0, '已存', null), "
             "(?, ?, 'sp000001', 1, 50, 50, '已存', null)",
             {kBill + "001", kBill, kBill + "002", kBill, kBill + "003", kBill, kBill + "004", kBill,
              kOther + "001", kOther});
        // The two member rates lie on either side of the cashier's 80: the 60 can lower that
        // limit, the 90 cannot. 甲 can spend 50 + 100 = 150 in all, which the tests of the balance
        // reach exactly and pass by one fen.
        exec("insert into kovarin_hygl (hgrfnbr, hgname, hgmany, hggz, hgjifen, hgkfp, hgzkl) values "
             "('hg000001', '甲', 50, 100, 10, '否', 60), ('hg000002', '乙', 500, 0, 0, '是', 90)");
        // Both cards belong to 甲 and carry the same number 8001, so the card key is what tells the
        // active card from the lost one.
        exec("insert into kovarin_hyk (hyrfnbr, hyhgnbr, hycardno, hyflag) values "
             "('hy000001', 'hg000001', '8001', '正常'), ('hy000002', 'hg000001', '8001', '挂失')");
        // With this setting on, a settlement with a member also queues a consumption record. The
        // two printer entries differ so that a test can see which request went to which printer.
        ASSERT_EQ(db::WriteIni(db::kSectionSettings, kPrintConsumptionKey, "是"), db::kOk);
        ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr000001"), db::kOk);
        ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "收银", "pr000002"), db::kOk);
    }
    void TearDown() override {
        // The current user is set through a free function and would otherwise still be there for
        // the next test.
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    // Bill B paid in cash: 160 on the lines, 150 due after a discount, 149.99 to collect.
    CheckoutEntry cash(const char *amount = "149.99") const {
        // Complete enough to be committed unchanged: collect and rounding add up to the amount
        // due, 149.99 + 0.01 = 150. The amount given is what the first payment line holds; a
        // larger one leaves change, "0" leaves room for other methods.
        CheckoutEntry e;
        e.cashier = kCashier;
        e.tableKey = "th000001";
        e.tableNumber = "1";
        e.billKey = kBill;
        e.rate = db::Rate::Whole(100);
        e.before = M("160");
        e.after = e.due = M("150");
        e.collect = M("149.99");
        e.rounding = M("0.01");
        // Three payment lines are filled even when one is used, as tests write to payments[1] by
        // index. An unused later line has the amount zero and leaves no payment row.
        e.payments = {{"现金", M(amount)}, {"现金", Money()}, {"现金", Money()}};
        // Has to equal the number of lines the bill shows at the commit; the returned line and the
        // one of quantity 0 are not among them.
        e.lineCount = 2;
        return e;
    }
    // The same with 甲 identified by the card hy000001.
    CheckoutEntry withCardMember(CheckoutEntry e) const {
        // Works on a copy, so it can wrap cash() or an entry already changed. memberByCard and
        // cardKey belong together: a case about a member found by the query switches the first off
        // and clears the second.
        e.memberKey = "hg000001";
        e.memberName = "甲";
        e.memberByCard = true;
        e.cardKey = "hy000001";
        // One point for each full 50 collected; 0 turns points off.
        e.pointsStandard = 50;
        return e;
    }
    QString member(const QString &key) {
        // Balance and points as one text, "50/10" for 甲 before any settlement, so one comparison
        // covers both.
        return money("select hgmany from kovarin_hygl where hgrfnbr = ?", {key}) + "/" +
               money("select hgjifen from kovarin_hygl where hgrfnbr = ?", {key});
    }
    QString money(const QString &sql, const QVariantList &values = {}) {
        QString status;
        // The value passes through Money so that both engines give the same text however they
        // store decimals, "10" and not "10.00". A failed query or an empty result gives "(none)",
        // which no expected amount can match by accident.
        const auto rows = db::QueryRows(sql, values, &status);
        if (!rows || rows->recordCount() == 0)
            return "(none)";
        return Money::FromValueOrZero(rows->rows()[0].value(0)).text();
    }
    // The payment rows of a bill: method amount, and the bill figures of the row.
    QStringList payments(const QString &bill) {
        QString status;
        // Ordered by row key, which follows the order of the payment lines in the entry. The
        // coalesce puts "-" in place of a null, so each row keeps its ten fields and a missing
        // member or signature shows in the comparison.
        const auto rows = db::QueryRows(
            "select syfkfs, syfkjine, syys, syzhjine, syss, syml, syzhl, coalesce(syhuiyuanid, '-'), "
            "coalesce(sydesc, '-'), syflag from kovarin_sybb where syudnbr = ? order by syrfnbr",
            {bill}, &status);
        EXPECT_TRUE(rows) << status.toStdString();
        QStringList out;
        if (!rows)
            return out;
        for (const QVariantList &r : rows->rows()) {
            QStringList f{r.value(0).toString()};
            // Columns 1 to 6 are amounts and go through Money; the method before them and the
            // three fields after them are plain texts.
            for (int i = 1; i <= 6; ++i)
                f << Money::FromValueOrZero(r.value(i)).text();
            f << r.value(7).toString() << r.value(8).toString() << r.value(9).toString();
            out << f.join(' ');
        }
        return out;
    }
    // What a refused commit must leave as it was.
    void expectUntouched(const std::string &where) {
        // The expectations stand in this helper, so a failure would point here for each caller;
        // the trace adds the name of the case.
        SCOPED_TRACE(where);
        EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {kBill}), "存单");
        // A settlement with a member replaces the guest's name, so the name shows a bill that was
        // half written even if its state were right.
        EXPECT_EQ(scalar("select udname from kovarin_dingdan where udrfnbr = ?", {kBill}), "王先生");
        // Counts the whole table, not one bill's rows, so this helper suits tests in which nothing
        // has been settled before.
        EXPECT_EQ(scalar("select count(*) from kovarin_sybb"), "0");
        EXPECT_EQ(scalar("select count(*) from kovarin_jifen"), "0");
        EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
        EXPECT_EQ(member("hg000001"), "50/10");
        EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), "正用");
    }
};

// Each case starts from an entry that would settle and breaks one rule, so the message tells which
// check refused it. Where a case breaks two, the expected message also fixes which check speaks
// first.
TEST_P(CheckoutCommit, EachRefusalShowsItsMessageAndWritesNothing) {
    using Edit = std::function<void(CheckoutEntry &)>;
    const struct {
        const char *name;
        Edit edit;
        QString expected;
        // The cases share one database: a case that needs another state sets it up in "before" and
        // must put it back in "after", or the cases behind it fail for the wrong reason.
        const char *before = nullptr, *after = nullptr; // statements around the commit
        // Index in payments of the line the window should return to; -1 when the refusal concerns
        // no single line.
        int focus = -1;
    } cases[] = {
        {"a line added since the window loaded", [](CheckoutEntry &e) { e.lineCount = 3; }, kLinesChanged},
        {"an unsaved line", [](CheckoutEntry &) {}, kLinesUnsaved,
         "update kovarin_detail set decdflag = '未存' where derfnbr = '202603050001002'",
         "update kovarin_detail set decdflag = '已存' where derfnbr = '202603050001002'"},
        {"settled meanwhile", [](CheckoutEntry &) {}, kBillAlreadySettled,
         "update kovarin_dingdan set udflag = '完成' where udrfnbr = '202603050001'",
         "update kovarin_dingdan set udflag = '存单' where udrfnbr = '202603050001'"},
        {"a negative second payment", [](CheckoutEntry &e) { e.payments[1].amount = M("-1"); },
         kPaymentNotNumber, nullptr, nullptr, 1},
        {"one fen short",
         [](CheckoutEntry &e) {
             // 60 + 89.98 = 149.98 against 149.99 to collect. Splitting the amount over two lines
             // shows that the sum is compared, not the first payment.
             e.payments[0].amount = M("60");
             e.payments[1].amount = M("89.98");
         },
         kUnderpaid},
        {"rounding above the amount due", [](CheckoutEntry &e) { e.collect = M("-0.01"); },
         kRoundingAboveDue},
        {"change out of the member card",
         [this](CheckoutEntry &e) {
             // 160 on the card is 10.01 more than is collected, and there is no cash to give it
             // back from. It is also more than the 150 甲 can spend, so this message has to come
             // before the one about the balance.
             e = withCardMember(e);
             e.payments[0] = {"会员卡", M("160")};
         },
         kCardAboveCollect},
        {"a charge without a member",
         [](CheckoutEntry &e) {
             // The signature is given, which leaves the missing member as the reason.
             e.payments[1] = {"挂帐", M("10")};
             e.chargeSignature = "张三";
         },
         kChargeNeedsMember},
        {"a charge without a signature",
         [this](CheckoutEntry &e) {
             // The reverse of the case before: the member is known and can carry 149.99, but
             // nobody has signed.
             e = withCardMember(e);
             e.payments[0] = {"挂帐", M("149.99")};
         },
         kSignatureEmpty},
        {"the card without a member", [](CheckoutEntry &e) { e.payments[0].method = "会员卡"; },
         kCardNeedsMember},
        {"the card for a member found by the query",
         [this](CheckoutEntry &e) {
             // This is how a member found by the query looks: known by key, without a card. Such a
             // member may sign a charge but not pay from the stored value.
             e = withCardMember(e);
             e.memberByCard = false;
             e.cardKey.clear();
             e.payments[0].method = "会员卡";
         },
         kCardNeedsSwipe},
        {"the card reported lost",
         [this](CheckoutEntry &e) {
             // The card is 甲's own, and 40 + 109.99 meets the collected 149.99 within the balance,
             // so its state is what refuses it.
             e = withCardMember(e);
             e.cardKey = "hy000002";
             e.payments[0] = {"会员卡", M("40")};
             e.payments[1] = {"现金", M("109.99")};
         },
         kCardNotActive},
        {"the card of another member",
         [this](CheckoutEntry &e) {
             // hy000001 is active but belongs to hg000001. The amounts are in order and 乙 has 500
             // stored, so the refusal comes from the card not being the member's.
             e = withCardMember(e);
             e.memberKey = "hg000002";
             e.payments[0] = {"会员卡", M("40")};
             e.payments[1] = {"现金", M("109.99")};
         },
         kCardNotActive},
        {"a second invoice",
         [](CheckoutEntry &e) {
             // 乙 has hgkfp '是' already. The payment is a signed charge within the balance, so the
             // entry would pass without the invoice.
             e.memberKey = "hg000002";
             e.memberName = "乙";
             e.invoice = true;
             e.chargeSignature = "乙";
             e.payments[0].method = "挂帐";
         },
         kInvoiceGiven},
        {"below the cashier's lowest rate", [](CheckoutEntry &e) { e.rate = *db::Rate::Parse("79.5"); },
         kRateBelowLimit},
        {"below the cashier's rate with a member found by the query",
         [this](CheckoutEntry &e) {
             // 79.5 lies above 甲's own 60, but that rate counts when the card is presented; found
             // by the query, 甲 leaves the cashier at 80.
             e = withCardMember(e);
             e.memberByCard = false;
             e.cardKey.clear();
             e.rate = *db::Rate::Parse("79.5");
         },
         kRateBelowLimit},
        {"below the member's own rate with the member's card",
         [this](CheckoutEntry &e) {
             // Half a point under 甲's 60: the card lowers the limit to that rate and no further.
             e = withCardMember(e);
             e.rate = *db::Rate::Parse("59.5");
         },
         kRateBelowLimit},
        {"the member's rate with a card reported lost",
         [this](CheckoutEntry &e) {
             // The active card would allow 60, as a later test shows. The payment here is cash, so
             // the card is checked even when it serves for the rate alone.
             e = withCardMember(e);
             e.cardKey = "hy000002";
             e.rate = db::Rate::Whole(60);
         },
         kCardNotActive},
        {"a rate of 0", [](CheckoutEntry &e) { e.rate = db::Rate(); }, kRateOutOfRange},
        {"a rate above 100", [](CheckoutEntry &e) { e.rate = db::Rate::Whole(101); }, kRateOutOfRange},
        {"a member that is gone",
         [](CheckoutEntry &e) {
             e.memberKey = "hg000099";
             e.memberName = "丁";
         },
         kMemberMissing},
        {"one fen over balance and limit",
         [this](CheckoutEntry &e) {
             // The amount due is raised with the payment, or the card would be refused for
             // exceeding what is collected. The message names what 甲 can spend, 50 + 100 = 150,
             // not the amount missing.
             e = withCardMember(e);
             e.collect = e.due = M("150.01");
             e.payments[0] = {"会员卡", M("150.01")};
         },
         BalanceTooLowMessage(M("150"))},
    };
    for (const auto &c : cases) {
        if (c.before)
            exec(c.before);
        // A new entry and a new result for each case, so neither an edit nor a focus index carries
        // over to the next.
        CheckoutEntry entry = cash();
        c.edit(entry);
        CommitResult result;
        EXPECT_EQ(CommitCheckout(entry, &result), c.expected) << c.name;
        EXPECT_EQ(result.focusPayment, c.focus) << c.name;
        // The state is restored before the check below: expectUntouched wants the bill at '存单',
        // which the "settled meanwhile" case has changed itself.
        if (c.after)
            exec(c.after);
        expectUntouched(c.name);
    }
}

TEST_P(CheckoutCommit, CashAndCardSettleTheBillAndTheMember) {
    CheckoutEntry entry = withCardMember(cash("110"));
    entry.payments[1] = {"会员卡", M("49.99")};
    CommitResult result;
    ASSERT_EQ(CommitCheckout(entry, &result), db::kOk);
    // 159.99 paid for 149.99: the change comes from the cash.
    EXPECT_EQ(result.change.text(), "10");
    // The bill's figures stand on the first row and are zero on the second, so adding up the rows
    // counts the bill once. The cash row holds the 110 handed over, with the change of 10 beside
    // it, not the 100 kept.
    EXPECT_EQ(payments(kBill), QStringList({"现金 110 160 150 149.99 0.01 10 hg000001 - 正常",
                                            "会员卡 49.99 0 0 0 0 0 hg000001 - 正常"}));
    // floor(149.99 / 50) = 2 points; 49.99 taken off the stored value.
    EXPECT_EQ(member("hg000001"), "0.01/12");
    EXPECT_EQ(result.pointsEarned, 2);
    EXPECT_EQ(scalar("select count(*) from kovarin_jifen where jfhgnbr = 'hg000001' and jfmany = 2 and "
                     "jfudnbr = ? and jfflag = '正常' and jfjsr = '收银员'",
                     {kBill}),
              "1");
    // One time on every row of the checkout.
    EXPECT_EQ(scalar("select count(distinct sytime) from kovarin_sybb"), "1");
    // One points row joined to two payment rows gives 2 if the times are identical; a second's
    // difference between the tables would give 0.
    EXPECT_EQ(scalar("select count(*) from kovarin_sybb s join kovarin_jifen j on j.jfdate = s.sytime"), "2");
    // The key starts with the eight digits of the checkout's date, followed by six more, 14 in
    // all. The date is taken from the result and not from the clock, so a run across midnight
    // still compares the same day.
    EXPECT_TRUE(result.paymentKeys.value(0).startsWith(result.checkoutTime.left(10).remove('-')));
    EXPECT_EQ(result.paymentKeys.value(0).size(), 14);
    // The bill, with the member in place of the reservation's guest.
    EXPECT_EQ(scalar("select concat(udflag, ' ', udhgnbr, ' ', udname, ' ', udssy, ' ', udfapiao) from "
                     "kovarin_dingdan where udrfnbr = ?",
                     {kBill}),
              "完成 hg000001 甲 收银员 否");
    EXPECT_EQ(money("select udssjine from kovarin_dingdan where udrfnbr = ?", {kBill}), "149.99");
    EXPECT_EQ(money("select udml from kovarin_dingdan where udrfnbr = ?", {kBill}), "0.01");
    EXPECT_EQ(money("select udysjine from kovarin_dingdan where udrfnbr = ?", {kBill}), "160");
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), "空台");
    EXPECT_TRUE(result.tableFreed);
    // The member's consumption of the day on the menu printer, the checkout ticket on the cashier's.
    const QString day = result.checkoutTime.left(10).mid(2);
    // The range covers the day of the checkout with a two-digit year, such as "26-03-05
    // 0:00:00#26-03-05 23:59:59". On MySQL concat gives null as soon as one part is null, so the
    // closing "|" also shows that ddstart is stored as an empty text there.
    EXPECT_EQ(scalar("select concat(ddperson, '|', dddesc, '|', ddprintname, '|', ddprnbr, '|', ddto, '|', "
                     "ddtime, '|', ddstart) from kovarin_dayinduilie where ddtype = '消费记录'"),
              "收银员|hg000001|本地打印机|pr000001|" + day + " 0:00:00#" + day + " 23:59:59|" +
                  result.checkoutTime + "|");
    // The ticket carries the key and name of the table's area, which the entry does not hold; they
    // are found through the table.
    EXPECT_EQ(scalar("select concat(ddzhangdanid, '|', ddprnbr, '|', ddxnbr, '|', ddto) from "
                     "kovarin_dayinduilie where ddtype = '结帐单'"),
              kBill + "|pr000002|sy000001|大厅");
    EXPECT_TRUE(result.ticketQueued && result.recordQueued);
}

TEST_P(CheckoutCommit, WithoutAMemberTheReservationStaysAndNoTicketWithoutPrinting) {
    // Another open bill on the table; everything paid on the second line; no ticket (Command5).
    exec("update kovarin_dingdan set udtwh = 'th000001' where udrfnbr = ?", {kOther});
    // The first payment is zero and still gets its row, since that row carries the bill's figures.
    // A zero on a later line gets none.
    CheckoutEntry entry = cash("0");
    entry.payments[1] = {"支票", M("149.99")};
    entry.printTicket = false;
    entry.invoice = true;
    CommitResult result;
    ASSERT_EQ(CommitCheckout(entry, &result), db::kOk);
    EXPECT_EQ(payments(kBill),
              QStringList({"现金 0 160 150 149.99 0.01 0 - - 正常", "支票 149.99 0 0 0 0 0 - - 正常"}));
    EXPECT_EQ(scalar("select concat(udflag, ' ', udhgnbr, ' ', udname, ' ', udfapiao) from kovarin_dingdan "
                     "where udrfnbr = ?",
                     {kBill}),
              "完成 hg000009 王先生 是");
    EXPECT_EQ(scalar("select count(*) from kovarin_jifen"), "0");
    // No consumption record either, although the setting asks for it: there is no member to
    // record.
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    // The other bill now sits on this table and is still open, so the table must stay in use after
    // this one is settled.
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), "正用");
    EXPECT_FALSE(result.tableFreed);
}

TEST_P(CheckoutCommit, AChargeUpToTheLimitCarriesTheSignature) {
    // 甲 may spend 50 + 100; a charge of 130 and the card for 20 take the balance to exactly -100.
    CheckoutEntry entry = withCardMember(cash("0"));
    // Nothing is rounded off here, so that the whole 150 falls on the member: 130 + 20 debited
    // from 50 leaves -100, exactly the limit and still accepted.
    entry.collect = entry.due = M("150");
    entry.pointsStandard = 0;
    entry.chargeSignature = " 张三 ";
    // The empty line in the middle is left out of the rows, and the signature, its spaces trimmed,
    // goes on the charge and not on the card payment.
    entry.payments = {{"挂帐", M("130")}, {"现金", M("0")}, {"会员卡", M("20")}};
    CommitResult result;
    ASSERT_EQ(CommitCheckout(entry, &result), db::kOk);
    EXPECT_EQ(payments(kBill), QStringList({"挂帐 130 160 150 150 0 0 hg000001 张三 正常",
                                            "会员卡 20 0 0 0 0 0 hg000001 - 正常"}));
    EXPECT_EQ(member("hg000001"), "-100/10"); // no points standard: points unchanged, no points row
    EXPECT_EQ(scalar("select count(*) from kovarin_jifen"), "0");
    EXPECT_EQ(result.debited.text(), "150");
}

TEST_P(CheckoutCommit, TheMembersCardLowersTheCashiersLimitToTheMembersRate) {
    // 甲's card allows 甲's own 60 to a cashier of 80; the bill holds that rate.
    exec("update kovarin_dingdan set udzkl = 60 where udrfnbr = ?", {kBill});
    CheckoutEntry entry = withCardMember(cash());
    // Must agree with the udzkl just stored: a rate that differs from the bill's is refused even
    // when the cashier may give it.
    entry.rate = db::Rate::Whole(60);
    CommitResult result;
    ASSERT_EQ(CommitCheckout(entry, &result), db::kOk);
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {kBill}), "完成");
    // Neither 乙's card rate (90) nor the query lowers it: the cashier's 80 holds.
    std::optional<db::Rate> limit;
    const struct {
        const char *member;
        const char *limit;
    } limits[] = {{"", "80"}, {"hg000001", "60"}, {"hg000002", "80"}, {"hg000099", "80"}};
    // The second argument is the member whose card was presented: none, 甲 with 60, 乙 with 90, and
    // one that does not exist. The lower of the two rates holds, and an unknown member changes
    // nothing.
    for (const auto &c : limits) {
        ASSERT_EQ(CheckoutRateLimit("us000031", c.member, &limit), db::kOk);
        EXPECT_EQ(limit ? limit->text() : QString("none"), c.limit) << c.member;
    }
    // A cashier without a rate has no limit at all, and 甲's 60 does not bring one in.
    exec("update kovarin_user set uszkl = null");
    ASSERT_EQ(CheckoutRateLimit("us000031", "hg000001", &limit), db::kOk);
    EXPECT_FALSE(limit.has_value());
}

TEST_P(CheckoutCommit, ACardReportedLostAsTheBillIsClaimedIsRefusedInsideTheCommit) {
    // The card passes the first look; the claim of the bill reports it lost (a trigger stands in for
    // the member desk doing so at that moment), so only the look under the claim sees it.
    const QString report =
        QStringLiteral("update kovarin_hyk set hyflag = '挂失' where hyrfnbr = 'hy000001'");
    // MySQL wants "for each row" and takes a single statement as the body; the other engine needs
    // the body between begin and end.
    exec(onMysql() ? "create trigger card_lost after update on kovarin_dingdan for each row " + report
                   : "create trigger card_lost after update on kovarin_dingdan begin " + report + "; end");
    CheckoutEntry entry = withCardMember(cash("110"));
    // 110 + 39.99 meets the 149.99 exactly and stays within the balance, so the card's state is
    // the one thing that can refuse it.
    entry.payments[1] = {"会员卡", M("39.99")};
    EXPECT_EQ(CommitCheckout(entry, nullptr), kCardNotActive);
    exec("drop trigger card_lost");
    expectUntouched("the card lost under the claim");
    // The trigger's own update ran inside the commit's transaction. The card being '正常' again
    // shows that the refusal rolled back everything done since the claim, not just the commit's
    // own rows.
    EXPECT_EQ(scalar("select hyflag from kovarin_hyk where hyrfnbr = 'hy000001'"), "正常");
}

TEST_P(CheckoutCommit, TwoTillsSettlingOneBillSettleItOnce) {
    CheckoutEntry entry = withCardMember(cash("100"));
    entry.payments[1] = {"会员卡", M("49.99")};
    QString answers[2];
    // Both stations read the same entry and each writes its own element of answers, which is read
    // after both have finished.
    lumora::testing::RunStations(2, [&](int station) { answers[station] = CommitCheckout(entry, nullptr); });
    EXPECT_EQ(int(answers[0] == db::kOk) + int(answers[1] == db::kOk), 1)
        << answers[0].toStdString() << " " << answers[1].toStdString();
    EXPECT_TRUE(answers[0] == kBillAlreadySettled || answers[1] == kBillAlreadySettled);
    // Two rows are the cash and the card of one settlement; a second one would make four, and
    // would debit the member twice.
    EXPECT_EQ(scalar("select count(*) from kovarin_sybb"), "2");
    EXPECT_EQ(scalar("select count(*) from kovarin_jifen"), "1");
    EXPECT_EQ(member("hg000001"), "0.01/12");
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddtype = '结帐单'"), "1");
}

TEST_P(CheckoutCommit, TwoBillsThatTogetherOverdrawTheMemberLeaveOneSettled) {
    // Without a limit the 50 stored is all 甲 can spend. Each bill takes 40 of it: either fits
    // alone, both together would need 80.
    exec("update kovarin_hygl set hggz = 0 where hgrfnbr = 'hg000001'");
    CheckoutEntry first = withCardMember(cash("0"));
    first.pointsStandard = 0;
    first.payments[0] = {"会员卡", M("40")};
    first.payments[1] = {"现金", M("109.99")};
    // Starts as a copy, so it takes the same 40 from the same card; the rest is changed to bill C,
    // where 40 + 10 pays the 50.
    CheckoutEntry second = first;
    second.billKey = kOther;
    second.tableKey = "th000002";
    second.lineCount = 1;
    second.before = second.after = second.due = second.collect = M("50");
    second.payments[1] = {"现金", M("10")};
    QString answers[2];
    lumora::testing::RunStations(
        2, [&](int station) { answers[station] = CommitCheckout(station == 0 ? first : second, nullptr); });
    EXPECT_EQ(int(answers[0] == db::kOk) + int(answers[1] == db::kOk), 1)
        << answers[0].toStdString() << " " << answers[1].toStdString();
    const int refused = answers[0] == db::kOk ? 1 : 0;
    // Whichever till comes second, the message names 50 - 40 = 10: the balance it checks is the
    // one the other settlement has left, not the one from before the race.
    EXPECT_EQ(answers[refused], BalanceTooLowMessage(M("10")));
    const QString refusedBill = refused == 0 ? kBill : kOther;
    // The refused bill: still saved, no row of it anywhere, its table still in use.
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {refusedBill}), "存单");
    EXPECT_EQ(scalar("select count(*) from kovarin_sybb where syudnbr = ?", {refusedBill}), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_jifen where jfudnbr = ?", {refusedBill}), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddzhangdanid = ?", {refusedBill}), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_th where thtaiweiflag = '空台'"), "1");
    // 10 left after one debit of 40; the points stay, as both entries have no points standard.
    EXPECT_EQ(member("hg000001"), "10/10");
}

TEST_P(CheckoutCommit, TheWindowAsksForTheSignatureAndWhetherToGoOnWithoutTheCard) {
    QWidget window;
    lumora::testing::MessageRecorder messages;
    {
        // An empty signature is refused in the dialog; the given one lands on the charge row.
        CheckoutEntry entry = withCardMember(cash("0"));
        // A charge asks for a signature but not for a card, so the question about the card does
        // not come up in this part.
        entry.memberByCard = false;
        entry.payments[0] = {"挂帐", M("149.99")};
        // The dialog blocks inside the commit until it is closed, so the answers have to be lined
        // up before the call.
        lumora::testing::ModalPlayer player;
        player.then("frmgzqm", [](QDialog *d) {
            auto *box = lumora::testing::ModalPlayer::box(d, "Text1");
            ASSERT_NE(box, nullptr);
            box->setText("  ");
            Q_EMIT box->returnPressed();
            // Spaces alone count as empty: the message is shown and the dialog stays open for
            // another try.
            EXPECT_TRUE(d->isVisible());
            box->setText(" 李四 ");
            Q_EMIT box->returnPressed();
        });
        CommitResult result;
        ASSERT_EQ(CommitCheckoutAsking(entry, &result, &window), db::kOk);
        EXPECT_EQ(messages.shown, QStringList({"挂帐签名不可为空！"}));
        EXPECT_EQ(result.chargeSignature, "李四");
        EXPECT_EQ(scalar("select sydesc from kovarin_sybb where syfkfs = '挂帐'"), "李四");
    }
    // A member paying in cash is asked; Cancel stops with nothing more to show.
    messages.shown.clear();
    messages.answer = QMessageBox::Cancel;
    CheckoutEntry entry = withCardMember(cash());
    // Bill B is settled by now, so the second part moves to bill C, with one line of 50 and no
    // discount.
    entry.billKey = kOther;
    entry.tableKey = "th000002";
    entry.lineCount = 1;
    entry.collect = entry.due = entry.before = entry.after = M("50");
    entry.payments[0].amount = M("50");
    // Declining has its own result, so a caller can tell it from a refusal that still needs
    // showing; the question is the one message recorded.
    EXPECT_EQ(CommitCheckoutAsking(entry, nullptr, &window), kCheckoutDeclined);
    EXPECT_EQ(messages.shown, QStringList({kNoCardPaymentQuestion}));
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {kOther}), "存单");
    messages.answer = QMessageBox::Ok;
    // The same entry goes through unchanged, which shows that the declined attempt left nothing
    // behind.
    ASSERT_EQ(CommitCheckoutAsking(entry, nullptr, &window), db::kOk);
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {kOther}), "完成");
}

// A bill discounted at another station while this one shows it: the checkout takes the bill's
// figures as they stand when it claims the bill, never the window's older ones.
class CheckoutOverADiscount : public lumora::testing::CheckoutFloor {
protected:
    // The entry of a checkout window loaded now, paid with 100 in cash.
    CheckoutEntry shown() {
        // Read through the same loading function as a checkout window, so the entry holds the
        // figures of this moment and grows stale when a test changes the bill afterwards.
        CheckoutBill bill;
        EXPECT_EQ(LoadCheckoutBill(lumora::testing::kCheckoutBill, &bill), db::kOk);
        CheckoutEntry e;
        e.cashier = kCashier;
        e.tableKey = "th000001";
        e.tableNumber = "8";
        e.billKey = lumora::testing::kCheckoutBill;
        e.rate = *db::Rate::Parse(bill.rate);
        e.before = bill.before;
        e.after = e.due = e.collect = bill.after;
        // 100 is more than the bill comes to at any rate used here, so a refusal cannot come from
        // the payment.
        e.payments = {{"现金", M("100")}, {"现金", Money()}, {"现金", Money()}};
        e.lineCount = int(bill.lines.size());
        return e;
    }
    void expectNothingWritten(const std::string &where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(billState(), "存单");
        EXPECT_EQ(scalar("select count(*) from kovarin_sybb"), "0");
        EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
        EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), "正用");
    }
    // What the bill stored as collected beside what its shown lines add up to after the discount.
    QString collectedOverLines() {
        // Compares the amount stored on the bill with the sum of its lines, such as "48 over 48";
        // two different numbers would mean it was settled on figures its lines no longer had.
        return money("select udssjine from kovarin_dingdan where udrfnbr = ?",
                     {lumora::testing::kCheckoutBill}) +
               " over " +
               money("select sum(dezhjine) from kovarin_detail where deudnbr = ? and dezsnbr is null and " +
                         kCheckoutLineCondition,
                     {lumora::testing::kCheckoutBill});
    }
};

TEST_P(CheckoutOverADiscount, ADiscountGivenSinceTheWindowLoadedRefusesTheCheckout) {
    const struct {
        const char *name;
        std::function<QString()> change;
    } cases[] = {
        {"七折 on the whole bill",
         [] { return ApplyCheckoutRate(lumora::testing::kCheckoutBill, *db::Rate::Parse("70")); }},
        {"a line's own rate",
         [this] {
             return ApplyLineRate(lumora::testing::kCheckoutBill, key("002"), *db::Rate::Parse("95"),
                                  "us000101");
         }},
        {"the rate alone, on lines outside the discount",
         [this] {
             // With this row gone, the new rate no longer reaches the lines: they keep 25.20 and
             // 11.40 and the totals stay the same. The commit has to notice the rate by itself.
             exec("delete from kovarin_cxspgl where uccxnbr = 'cx000003'");
             return ApplyCheckoutRate(lumora::testing::kCheckoutBill, *db::Rate::Parse("100"));
         }},
    };
    // The cashier may give 七折: only the figures are in question here.
    exec("update kovarin_user set uszkl = 70 where usrfnbr = 'us000101'");
    // The changes add up from case to case. Each entry is loaded just before its own change, so it
    // is out of date by that change alone.
    for (const auto &c : cases) {
        const CheckoutEntry entry = shown();
        ASSERT_EQ(c.change(), db::kOk) << c.name;
        EXPECT_EQ(CommitCheckout(entry, nullptr), kCheckoutFiguresChanged) << c.name;
        expectNothingWritten(c.name);
    }
    // Loaded again, the window settles what the bill now holds: 25.20 (七折) and 11.40 (95).
    ASSERT_EQ(CommitCheckout(shown(), nullptr), db::kOk);
    // 25.20 + 11.40 = 36.60, although the bill's rate is back at 100: the lines decide what is
    // collected.
    EXPECT_EQ(collectedOverLines(), "36.6 over 36.6");
}

TEST_P(CheckoutOverADiscount, ASettleRacingADiscountSettlesTheFiguresItStores) {
    // Loaded before either station starts, so it holds 48 at a rate of 100 whichever of them gets
    // to the bill first.
    const CheckoutEntry entry = shown();
    QString discount, settle;
    lumora::testing::RunStations(2, [&](int station) {
        if (station == 0)
            discount = ApplyCheckoutRate(lumora::testing::kCheckoutBill, *db::Rate::Parse("70"));
        else
            settle = CommitCheckout(entry, nullptr);
    });
    // Either order is right, so the test accepts both and checks that each is complete. If the
    // settlement came first, the discount must be turned away and the bill must keep 48 at 100.
    if (settle == db::kOk) {
        EXPECT_EQ(discount, kBillAlreadySettled);
        EXPECT_EQ(billState(), "完成");
        EXPECT_EQ(collectedOverLines(), "48 over 48");
        EXPECT_EQ(
            scalar("select udzkl from kovarin_dingdan where udrfnbr = ?", {lumora::testing::kCheckoutBill}),
            "100");
    } else {
        EXPECT_EQ(discount, db::kOk);
        EXPECT_EQ(settle, kCheckoutFiguresChanged);
        // 70 percent of 36 is 25.20: the discount is stored, and the settlement with the older
        // figures has written nothing.
        EXPECT_EQ(afterOf("001"), "25.2");
        expectNothingWritten("the discount first");
    }
}

} // namespace

// A TEST_P does not run until its suite is instantiated, so each of the two fixtures needs its own
// line here.
LUMORA_ON_BOTH_ENGINES(CheckoutCommit);
LUMORA_ON_BOTH_ENGINES(CheckoutOverADiscount);
