// The checkout's amounts: the numbers of its boxes, the rounding-off by unit and mode, the payment
// lines with the change, and the statements behind the window (loading, discounts, the invoice mark,
// the pre-bill) on both engines.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "dining/billheader.h"
#include "dining/checkoutamounts.h"
#include "dining/checkoutcommit.h"
#include "test_checkoutamounts_floor.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using db::Money;
using db::Rate;
using db::RoundMode;

namespace {

// The result of Parse is dereferenced unchecked and the text is read as Latin-1, so only plain
// numbers in ASCII digits belong here. Full-width texts go through fromUtf8 in the tests instead.
Money M(const char *text) {
    return *Money::Parse(QString::fromLatin1(text));
}

} // namespace

// LeadingAmount reads as far as the text is a number and gives 0 if it does not start with one, as
// for "abc"; WholeAmount answers only if nothing is left over. "3.5.1" stops at the second point
// with 3.5, and "1.005" is rounded to cents as 1.01.
TEST(CheckoutNumbers, BoxesReadTheirLeadingNumber) {
    const struct {
        const char *text;
        const char *leading;
        bool whole; // the whole text is one number
    } cases[] = {{"120", "120", true},
                 {" 33.5 ", "33.5", true},
                 {"12a", "12", false},
                 {"", "0", false},
                 {"abc", "0", false},
                 {"-2", "-2", true},
                 {".5", "0.5", true},
                 {"1.005", "1.01", true},
                 {"3.5.1", "3.5", false},
                 // As an input method types them: the box's check and its number agree.
                 {"１２０", "120", true},
                 {"　１２．５　", "12.5", true},
                 {"－３", "-3", true},
                 {"８８元", "88", false}};
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(LeadingAmount(text), M(c.leading)) << c.text;
        EXPECT_EQ(WholeAmount(text).has_value(), c.whole) << c.text;
        // Only a whole number has two results to compare. For "12a" WholeAmount is empty while
        // LeadingAmount still gives 12, so a caller that wants to refuse such text must ask
        // WholeAmount.
        if (c.whole) {
            EXPECT_EQ(WholeAmount(text), LeadingAmount(text)) << c.text;
        }
    }
    EXPECT_EQ(LeadingRate(QString::fromUtf8("８５折")), Rate::Whole(85));
    EXPECT_EQ(LeadingRate("88折"), Rate::Whole(88));
    EXPECT_EQ(AmountText(M("-0.05")), "-0.05");
    EXPECT_EQ(AmountText(Money()), "0.00");
    EXPECT_EQ(AmountText(M("120")), "120.00");
}

// RoundingOff returns what is taken off the amount due, so it is negative when rounding goes up.
// For 123.45 to the jiao the exact half goes to 123.50 and the result is -0.05; cutting gives
// 123.40 and 0.05. With no mode nothing is taken off, whatever the unit.
TEST(CheckoutRounding, EveryUnitRoundsTheExactAmountByOneRule) {
    const auto half = RoundMode::HalfAwayFromZero, cut = RoundMode::CutToUnit;
    const struct {
        const char *due;
        RoundingUnit unit;
        std::optional<RoundMode> mode;
        const char *off;
        const char *collect;
    } cases[] = {
        {"123.45", RoundingUnit::Jiao, half, "-0.05", "123.50"},
        {"123.45", RoundingUnit::Yuan, half, "0.45", "123.00"},
        {"123.45", RoundingUnit::Ten, half, "3.45", "120.00"},
        {"123.45", RoundingUnit::Hundred, half, "23.45", "100.00"},
        {"123.45", RoundingUnit::Jiao, cut, "0.05", "123.40"},
        {"123.45", RoundingUnit::Yuan, cut, "0.45", "123.00"},
        {"123.45", RoundingUnit::Ten, cut, "3.45", "120.00"},
        {"123.45", RoundingUnit::Hundred, cut, "23.45", "100.00"},
        {"128.00", RoundingUnit::Ten, half, "-2.00", "130.00"},
        // The default of a load, to the yuan: an exact half goes away from zero, one cent below it
        // stays down, whichever the neighbour's parity.
        {"12.49", RoundingUnit::Yuan, half, "0.49", "12.00"},
        {"13.49", RoundingUnit::Yuan, half, "0.49", "13.00"},
        {"12.50", RoundingUnit::Yuan, half, "-0.50", "13.00"},
        {"13.50", RoundingUnit::Yuan, half, "-0.50", "14.00"},
        {"12.40", RoundingUnit::Yuan, half, "0.40", "12.00"},
        {"12.99", RoundingUnit::Yuan, cut, "0.99", "12.00"},
        {"0.00", RoundingUnit::Yuan, half, "0.00", "0.00"},
        {"123.45", RoundingUnit::Ten, std::nullopt, "0.00", "123.45"},
    };
    for (const auto &c : cases) {
        const Money off = RoundingOff(M(c.due), UnitAmount(c.unit), c.mode);
        EXPECT_EQ(AmountText(off), c.off) << c.due << " unit " << static_cast<int>(c.unit);
        // The amount to collect is the due amount minus the rounding-off, also when that is
        // negative: 128.00 - (-2.00) = 130.00.
        EXPECT_EQ(AmountText(M(c.due) - off), c.collect) << c.due << " unit " << static_cast<int>(c.unit);
    }
    EXPECT_EQ(RoundingModeOf("四舍五入"), half);
    EXPECT_EQ(RoundingModeOf("直接抹零"), cut);
    // An unknown or empty mode text gives no mode, and RoundingOff then leaves the amount as it
    // is, so an unrecognised word does not round by some default.
    EXPECT_EQ(RoundingModeOf("抹零"), std::nullopt);
    EXPECT_EQ(RoundingModeOf(""), std::nullopt);
}

// The change is the sum of the payments less the 120 to collect. The refusal looks at the payments
// other than cash: 60 + 61 = 121 is above 120 and refused, while 挂帐 120 with 10 in cash is
// accepted because the 10 of change comes out of the cash.
TEST(CheckoutPayments, ChangeComesFromCashOnly) {
    const struct {
        const char *methods[3];
        const char *amounts[3];
        const char *change;
        bool refused;
    } cases[] = {
        {{"现金", "现金", "现金"}, {"120", "0", "0"}, "0.00", false},
        {{"现金", "信用卡", "现金"}, {"100", "50", "0"}, "30.00", false},
        {{"现金", "现金", "现金"}, {"100", "0", "0"}, "-20.00", false}, // underpaid: the commit's refusal
        {{"会员卡", "现金", "现金"}, {"120", "0", "0"}, "0.00", false},
        {{"会员卡", "现金", "现金"}, {"100", "50", "0"}, "30.00", false},
        {{"挂帐", "现金", "现金"}, {"120", "10", "0"}, "10.00", false},
        {{"会员卡", "现金", "现金"}, {"120.01", "0", "0"}, "0.01", true},
        {{"会员卡", "挂帐", "现金"}, {"60", "61", "0"}, "1.00", true},
        {{"现金", "会员卡", "挂帐"}, {"0", "100", "30"}, "10.00", true},
    };
    // All three payments are passed on, zero amounts included, so an unused row must not alter the
    // change or the check.
    for (const auto &c : cases) {
        QVector<CheckoutPayment> payments;
        for (int i = 0; i < 3; ++i)
            payments.append({QString::fromUtf8(c.methods[i]), M(c.amounts[i])});
        // ChangeOf only calculates. It gives the 1.00 of a refused case just as it gives -20.00
        // for an underpaid bill, so a positive change alone does not mean the payments are
        // acceptable.
        EXPECT_EQ(AmountText(ChangeOf(payments, M("120"))), c.change) << c.amounts[0] << " " << c.amounts[1];
        EXPECT_EQ(CheckChangeFromCash(payments, M("120")), c.refused ? kCardAboveCollect : db::kOk)
            << c.amounts[0] << " " << c.amounts[1];
    }
}

using lumora::testing::CheckoutFloor;
using lumora::testing::kCheckoutBill;

class CheckoutStatements : public CheckoutFloor {};

TEST_P(CheckoutStatements, LoadingListsTheLinesTheCommitCounts) {
    CheckoutBill bill;
    // The key is passed with a blank on each side and must still find the bill.
    ASSERT_EQ(LoadCheckoutBill(" " + kCheckoutBill + " ", &bill), db::kOk);
    ASSERT_TRUE(bill.found);
    EXPECT_EQ(bill.state, "存单");
    EXPECT_EQ(bill.rate, "100");
    ASSERT_EQ(bill.lines.size(), 3); // the returned line and the line of quantity 0 are not listed
    EXPECT_EQ(bill.lines[0].lineKey, key("001"));
    EXPECT_EQ(bill.lines[0].promotions, "打折，特价促销");
    EXPECT_EQ(bill.lines[0].amount, "36");
    EXPECT_EQ(bill.lines[1].promotions, "特价促销");
    EXPECT_TRUE(bill.lines[2].gift);
    EXPECT_EQ(bill.lines[2].markup, "--");
    EXPECT_EQ(bill.lines[2].amount, "--");
    EXPECT_EQ(bill.lines[2].after, "--");
    // The listed lines add up to 36 + 12 = 48; the gift is listed but adds nothing.
    EXPECT_EQ(bill.before, M("48"));
    EXPECT_EQ(bill.after, M("48"));
    // Gift lines stay out of the promotion sums too.
    EXPECT_EQ(bill.promotionSummary, "参与特价促销金额：48.00元，参与打折金额：36.00元");
    // The commit compares the same set of lines: a line of quantity 0 never blocks the bill.
    int counted = -1;
    ASSERT_EQ(CountCheckoutLines(kCheckoutBill, &counted), db::kOk);
    EXPECT_EQ(counted, bill.lines.size());

    // With each quantity at 0 the bill is still found but lists nothing, and its total must fall
    // back to zero although the same object held 48 before.
    exec("update kovarin_detail set demany = 0 where deudnbr = ?", {kCheckoutBill});
    ASSERT_EQ(LoadCheckoutBill(kCheckoutBill, &bill), db::kOk);
    EXPECT_TRUE(bill.lines.isEmpty());
    EXPECT_EQ(bill.after, Money());

    exec("update kovarin_dingdan set udflag = '完成'");
    ASSERT_EQ(LoadCheckoutBill(kCheckoutBill, &bill), db::kOk);
    EXPECT_TRUE(bill.found);
    EXPECT_EQ(bill.state, "完成");
    EXPECT_TRUE(bill.lines.isEmpty());
    // As with the bill window's view, a missing bill is no error: the status is kOk and only found
    // tells the difference.
    ASSERT_EQ(LoadCheckoutBill("209912319999", &bill), db::kOk);
    EXPECT_FALSE(bill.found);
}

// The rate is stored on the bill and on the discount line, whose after amount becomes 36 × 88 /
// 100 = 31.68. The other three lines keep theirs.
TEST_P(CheckoutStatements, TheWholeBillRateRepricesOnlyTheDiscountLines) {
    ASSERT_EQ(ApplyCheckoutRate(kCheckoutBill, Rate::Whole(88)), db::kOk);
    EXPECT_EQ(money("select udzkl from kovarin_dingdan where udrfnbr = ?", {kCheckoutBill}), "88");
    EXPECT_EQ(afterOf("001"), "31.68");
    EXPECT_EQ(money("select dezkl from kovarin_detail where derfnbr = ?", {key("001")}), "88");
    EXPECT_EQ(afterOf("002"), "12"); // a category outside the discount
    EXPECT_EQ(afterOf("003"), "18"); // a gift
    EXPECT_EQ(afterOf("004"), "18"); // a returned line

    // The range excludes 0 and ends at 100. The states show that a rate is taken only on a bill in
    // 存单: one in 进行中 is refused with the same status as a settled one.
    const struct {
        const char *rate;
        const char *state;
        QString status;
    } refused[] = {{"0", "存单", kDiscountOutOfRange},
                   {"100.01", "存单", kDiscountOutOfRange},
                   {"50", "完成", kBillAlreadySettled},
                   {"50", "进行中", kBillAlreadySettled}};
    for (const auto &c : refused) {
        exec("update kovarin_dingdan set udflag = ?", {QString::fromUtf8(c.state)});
        EXPECT_EQ(ApplyCheckoutRate(kCheckoutBill, *Rate::Parse(c.rate)), c.status) << c.rate << c.state;
        EXPECT_EQ(afterOf("001"), "31.68") << c.rate << c.state;
        // The bill's own rate must also stay at 88, since a refusal that had changed the bill but
        // not its lines would leave the two disagreeing.
        EXPECT_EQ(money("select udzkl from kovarin_dingdan where udrfnbr = ?", {kCheckoutBill}), "88");
    }
}

// Here a line is given its own rate, which works even for 002, a line the whole-bill rate leaves
// alone. The limit is the user's uszkl, set to 30: 29 is refused and 30 is still allowed.
TEST_P(CheckoutStatements, ALineTakesItsOwnRateWithinTheCashiersLimit) {
    exec("update kovarin_detail set dejine = 58 where derfnbr = ?", {key("001")});
    exec("update kovarin_detail set dejine = 10 where derfnbr = ?", {key("002")});
    exec("update kovarin_user set uszkl = 30");
    const struct {
        const char *serial;
        const char *rate;
        QString status;
        const char *after;
    } cases[] = {
        {"001", "85", db::kOk, "49.3"},
        {"002", "33.3", db::kOk, "3.33"},
        {"001", "0", kDiscountOutOfRange, "49.3"},
        {"001", "100.5", kDiscountOutOfRange, "49.3"},
        {"001", "29", kDiscountBeyondRight, "49.3"},
        {"001", "30", db::kOk, "17.4"},
        {"003", "50", db::kOk, "18"}, // a gift has no amount to discount
    };
    // The cases build on one another, so a refused rate must leave the 49.3 of the first. The
    // accepted 30 is reckoned from the full amount, 58 × 30 / 100 = 17.4; taken from the 49.3
    // already discounted it would be 14.79.
    for (const auto &c : cases) {
        EXPECT_EQ(ApplyLineRate(kCheckoutBill, key(c.serial), *Rate::Parse(c.rate), "us000101"), c.status)
            << c.serial << " " << c.rate;
        EXPECT_EQ(afterOf(c.serial), c.after) << c.serial << " " << c.rate;
    }
    exec("update kovarin_dingdan set udflag = '完成'");
    EXPECT_EQ(ApplyLineRate(kCheckoutBill, key("001"), Rate::Whole(90), "us000101"), kBillAlreadySettled);
    EXPECT_EQ(afterOf("001"), "17.4");

    exec("update kovarin_detail set dezkl = 87.5 where derfnbr = ?", {key("002")});
    QString shown;
    ASSERT_EQ(LineRateText(key("002"), &shown), db::kOk);
    // The stored 87.5 is shown cut to 87, not rounded to 88, so the shown text cannot stand in for
    // the stored rate.
    EXPECT_EQ(shown, "87");
    bool takes = false;
    ASSERT_EQ(LineTakesDiscount(key("001"), &takes), db::kOk);
    EXPECT_TRUE(takes);
    ASSERT_EQ(LineTakesDiscount(key("002"), &takes), db::kOk);
    EXPECT_FALSE(takes);
}

TEST_P(CheckoutStatements, InvoiceMarkAndPreBill) {
    exec("insert into kovarin_hygl (hgrfnbr, hgname, hgkfp, hgzkl) values ('hg000001', '张会员', '是', 85), "
         "('hg000002', '李会员', '否', 95)");
    const struct {
        const char *member;
        bool invoiced;
    } members[] = {{"hg000001", true}, {"hg000002", false}, {"hg000009", false}};
    for (const auto &c : members) {
        // The flag starts as the opposite of the expected value, so a call that leaves it
        // untouched fails. Member hg000009 is not in the table and counts as not invoiced, with
        // kOk.
        bool invoiced = !c.invoiced;
        ASSERT_EQ(MemberInvoiced(c.member, &invoiced), db::kOk);
        EXPECT_EQ(invoiced, c.invoiced) << c.member;
    }

    const QString queued = "select count(*) from kovarin_dayinduilie where ddtype = '预结单'";
    // Not below the cashier's lowest rate (90), nor, with a member's card, below the member's own rate
    // when that is lower.
    const struct {
        // The lowest rate allowed is the smaller of 90 and the member's rate. For hg000001 that is
        // 85, so 84 is refused and 85 passes. For hg000002 the member's 95 does not raise the
        // limit, which stays at 90, and an unknown member leaves it at 90 too.
        const char *cardMember;
        int rate;
        QString status;
    } bills[] = {
        {"", 85, kDiscountBeyondRight},
        {"hg000001", 84, kDiscountBeyondRight},
        {"hg000002", 85, kDiscountBeyondRight},
        {"hg000009", 85, kDiscountBeyondRight},
        {"hg000001", 85, db::kOk},
        {"", 90, db::kOk},
    };
    for (const auto &c : bills)
        EXPECT_EQ(
            QueueCheckoutPreBill(kCheckoutBill, "th000001", Rate::Whole(c.rate), c.cardMember, kCashier),
            c.status)
            << c.cardMember << " " << c.rate;
    // Six requests were made and two accepted, so the count of 2 also shows that the refused ones
    // queued nothing.
    EXPECT_EQ(scalar(queued), "2");
    EXPECT_EQ(scalar("select ddxnbr from kovarin_dayinduilie where ddtype = '预结单'"), "sy000001");
    EXPECT_EQ(scalar("select ddto from kovarin_dayinduilie where ddtype = '预结单'"), "大厅");
    EXPECT_EQ(scalar("select ddzhangdanid from kovarin_dayinduilie where ddtype = '预结单'"), kCheckoutBill);
}

// This supplies the parameters for the CheckoutStatements tests; the number, rounding and payment
// tests are plain TESTs and need no engine.
LUMORA_ON_BOTH_ENGINES(CheckoutStatements);
