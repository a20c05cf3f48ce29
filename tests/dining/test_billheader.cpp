// The statements of the bill window's header frame on both engines: the bill discount (which lines
// take it, the rate's range and the user's limit, the state it needs), the header edits behind the
// state guard, and the staff lookup.
#include "billheader_floor.h"
#include "db/status.h"
#include "dining/billheader.h"
#include "dining/billrecords.h"
#include "dining/opentable.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;

namespace {

class BillHeader : public lumora::testing::BillHeaderFloor {};

// What the seeded lines read at 100: fish 40, drink 40, gift 20, returned 30, fish 37.5, soup 12, and
// the other bill's fish 40.
const QStringList kUntouched{"100.00/40.00", "100.00/40.00", "100.00/20.00", "100.00/30.00",
                             "100.00/37.50", "100.00/12.00", "100.00/40.00"};

TEST_P(BillHeader, OnlyOpenLinesOfTheDiscountCategoryTakeTheBillRateToTheFen) {
    const struct {
        const char *typed;
        const char *fish, *fishOdd; // lines 001 and 005
    } cases[] = {
        {"90", "90.00/36.00", "90.00/33.75"},
        {" 85 ", "85.00/34.00", "85.00/31.88"}, // 31.875 to the fen, half away from zero
        {"87.5", "87.50/35.00", "87.50/32.81"}, // 32.8125
        {"１００", "100.00/40.00", "100.00/37.50"},
        {"1", "1.00/0.40", "1.00/0.38"},
    };
    for (const auto &c : cases) {
        seed("存单", "100");
        ASSERT_EQ(ApplyBillDiscount(kBill, QString::fromUtf8(c.typed), "us000010"), db::kOk) << c.typed;
        QStringList expected = kUntouched;
        expected[0] = c.fish;
        expected[4] = c.fishOdd;
        EXPECT_EQ(allPriced(), expected) << c.typed;
        EXPECT_EQ(billRate(), db::Rate::Parse(QString::fromUtf8(c.typed))->text()) << c.typed;
    }
}

TEST_P(BillHeader, ARateOutsideItsRangeOrTheUsersLimitWritesNothing) {
    const struct {
        const char *typed, *user, *state, *billRate;
        QString answer;
    } cases[] = {
        {"0", "us000010", "进行中", "100", kDiscountZero},
        {"-5", "us000010", "进行中", "100", kDiscountZero},
        {"abc", "us000010", "进行中", "100", kDiscountZero},
        {"", "us000010", "进行中", "100", kDiscountZero},
        {"0.00", "us000010", "进行中", "100", kDiscountZero},
        {"85abc", "us000010", "进行中", "100", kDiscountNotNumber},
        {"8 5", "us000010", "进行中", "100", kDiscountNotNumber},
        {"101", "us000010", "进行中", "100", kDiscountOutOfRange},
        {"120", "us000010", "进行中", "100", kDiscountOutOfRange},
        {"10000000", "us000010", "进行中", "100", kDiscountOutOfRange},
        {"0.5", "us000010", "进行中", "100", kDiscountOutOfRange},
        {"79", "us000011", "进行中", "100", kDiscountBeyondRight}, // lowest 80
        {"79.99", "us000011", "存单", "100", kDiscountBeyondRight},
        {"90", "us000010", "完成", "100", kBillNoLongerOpen},
        {"90", "us000010", "取消", "100", kBillNoLongerOpen},
        {"90", "us000010", "合台", "100", kBillNoLongerOpen},
        {"90", "us000010", "预定", "100", kBillNoLongerOpen},
        {"0", "us000010", "完成", "100", kDiscountZero}, // the zero is answered first
        {"85abc", "us000010", "完成", "100", kBillNoLongerOpen},
    };
    for (const auto &c : cases) {
        seed(c.state, c.billRate);
        EXPECT_EQ(ApplyBillDiscount(kBill, QString::fromUtf8(c.typed), c.user), c.answer)
            << c.typed << " " << c.state;
        EXPECT_EQ(allPriced(), kUntouched) << c.typed << " " << c.state;
        EXPECT_EQ(billRate(), c.billRate) << c.typed << " " << c.state;
    }
    EXPECT_EQ(ApplyBillDiscount("209912310001", "90", "us000010"), kBillNoLongerOpen); // no such bill
}

TEST_P(BillHeader, TheLimitBindsOnlyAnActiveUserAndOnlyANewRate) {
    const struct {
        const char *typed, *user, *billRate;
        bool applied;
    } cases[] = {
        {"80", "us000011", "100", true},  // exactly the lowest rate
        {"79", "us000011", "100", false}, // below it
        {"75", "us000011", "75", true},   // the bill's own rate, as a reload writes it back
        {"50", "us000012", "100", true},  // a suspended user's row sets no limit
        {"50", "us000099", "100", true},  // no such user: no limit
        {"50", "us000010", "100", true},  // no value: no limit
    };
    for (const auto &c : cases) {
        seed("进行中", c.billRate);
        const QString answer = ApplyBillDiscount(kBill, c.typed, c.user);
        EXPECT_EQ(answer, c.applied ? db::kOk : kDiscountBeyondRight) << c.typed << " " << c.user;
        EXPECT_EQ(billRate(), c.applied ? QString(c.typed) : QString(c.billRate)) << c.typed << " " << c.user;
    }
}

TEST_P(BillHeader, HeaderEditsRunTheStateGuard) {
    const struct {
        const char *state;
        bool open;
    } cases[] = {{"进行中", true}, {"存单", true},  {"预定", true},
                 {"完成", false},  {"取消", false}, {"合台", false}};
    for (const auto &c : cases) {
        seed(c.state, "100");
        const QString expected = c.open ? db::kOk : kBillClosed;
        QString stored, name = "李";
        EXPECT_EQ(SaveGuests(kBill, "6"), expected) << c.state;
        EXPECT_EQ(SaveWaiter(kBill, "ls", &stored), expected) << c.state;
        EXPECT_EQ(SaveRemark(kBill, "生日"), expected) << c.state;
        EXPECT_EQ(CompleteOrderTaker(kBill, "007", &name), expected) << c.state;
        const QString header =
            scalar("select concat(udnumber, '/', udwaiter, '/', uddesc) from kovarin_dingdan "
                   "where udrfnbr = ?",
                   {kBill});
        EXPECT_EQ(header, c.open ? "6/李四/生日" : "4/张三/靠窗") << c.state;
        EXPECT_EQ(name, c.open ? "小王" : "李") << c.state;
    }
}

TEST_P(BillHeader, GuestsMustBeAWholeNumberOfAtLeastZero) {
    const struct {
        const char *typed;
        QString answer;
        const char *guests;
    } cases[] = {
        {"0", db::kOk, "0"},          {" 12 ", db::kOk, "12"},      {"abc", kGuestsRefused, "4"},
        {"   ", kGuestsRefused, "4"}, {"", kGuestsRefused, "4"},    {"-2", kGuestsNegative, "4"},
        {"2.5", kGuestsRefused, "4"}, {"3人", kGuestsRefused, "4"}, {"-0.5", kGuestsNegative, "4"},
    };
    for (const auto &c : cases) {
        seed("进行中", "100");
        EXPECT_EQ(SaveGuests(kBill, QString::fromUtf8(c.typed)), c.answer) << c.typed;
        EXPECT_EQ(scalar("select udnumber from kovarin_dingdan where udrfnbr = ?", {kBill}), c.guests)
            << c.typed;
    }
}

TEST_P(BillHeader, TheStaffLookupCompletesTheWaiterAndTheOrderTaker) {
    const struct {
        const char *typed, *waiter;
    } cases[] = {
        {"四", "李四"},   // a part of the name
        {" l ", "李四"},  // a part of the pinyin mnemonic (xw, ls, zl: only ls holds an l)
        {"zha", "赵六"},  // a part of the login id, of a suspended user too
        {"007", "小王"},  // a staff number in full: the first user in key order
        {"0071", "李四"}, // equal only to 李四's
        {"07", "07"},     // part of a staff number matches nobody: stored as typed
        {"王五", "王五"}, // nobody
        {"%", "%"},       // typed literally
    };
    for (const auto &c : cases) {
        seed("进行中", "100");
        QString stored;
        ASSERT_EQ(SaveWaiter(kBill, QString::fromUtf8(c.typed), &stored), db::kOk) << c.typed;
        EXPECT_EQ(stored, QString::fromUtf8(c.waiter)) << c.typed;
        EXPECT_EQ(scalar("select udwaiter from kovarin_dingdan where udrfnbr = ?", {kBill}),
                  QString::fromUtf8(c.waiter))
            << c.typed;
        QString name = QString::fromUtf8(c.typed).trimmed();
        ASSERT_EQ(CompleteOrderTaker(kBill, QString::fromUtf8(c.typed), &name), db::kOk) << c.typed;
        EXPECT_EQ(name, QString::fromUtf8(c.waiter)) << c.typed;
    }
    // A blank waiter or remark writes nothing: neither is emptied here.
    seed("进行中", "100");
    QString stored = "stale";
    ASSERT_EQ(SaveWaiter(kBill, "  ", &stored), db::kOk);
    EXPECT_EQ(stored, "");
    ASSERT_EQ(SaveRemark(kBill, "  "), db::kOk);
    EXPECT_EQ(scalar("select concat(udwaiter, '/', uddesc) from kovarin_dingdan where udrfnbr = ?", {kBill}),
              "张三/靠窗");
}

LUMORA_ON_BOTH_ENGINES(BillHeader);

} // namespace
