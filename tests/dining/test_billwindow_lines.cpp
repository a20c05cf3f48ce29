// The bill window's statements on both engines: the bill as the window shows it, adding ordered
// items (quantities, the bill discount of "cx000003", promotion links, set menus, the state guard),
// the unsaved lines at closing, the item lists and the cooking methods.
#include "billwindow_floor.h"
#include "db/connection.h"
#include "db/status.h"
#include "dining/billlines.h"
#include "dining/billrecords.h"
#include "dining/cookingmethodrecords.h"
#include "dining/itembrowser.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::BillWindowFloor;
using lumora::testing::kFloorBill;

namespace {

// Both quantities are dereferenced straight after ParseTyped, so a test must pass texts that parse
// as a quantity. The price stays text, which lets a test send an empty one and reach the refusal
// inside AddOrderedItem.
AddRequest Order(const QString &item, const QString &name, const QString &price,
                 const QString &quantity = "1", const QString &quantity2 = "1") {
    AddRequest r;
    r.billKey = kFloorBill;
    r.item = {item, name, QStringLiteral("份"), QString(), price};
    r.quantity = *db::Quantity::ParseTyped(quantity);
    r.quantity2 = *db::Quantity::ParseTyped(quantity2);
    r.orderTaker = QStringLiteral("赵六");
    r.user = {QStringLiteral("us000001"), QStringLiteral("王点菜")};
    return r;
}

// The codes keep the order of the entries, so comparing with a list checks the sorting as well as
// which items were found.
QStringList Codes(const QVector<ItemEntry> &entries) {
    QStringList out;
    for (const ItemEntry &e : entries)
        out << e.code;
    return out;
}

} // namespace

class BillWindowLines : public BillWindowFloor {};

// The four lines exercise each way a line can count: a crossed-off line, a gift, a return and a
// plain line. Before is 30 + 12.5 = 42.50 and after is 27 + 12.5 = 39.50; the gift's 20 and the
// return's 30 enter neither sum.
TEST_P(BillWindowLines, TheViewHidesReturnsAndLeavesGiftsOutOfTheTotals) {
    BillView view;
    ASSERT_EQ(LoadBillView(kFloorBill, &view), db::kOk);
    EXPECT_EQ(view.state, kBillOpened);
    EXPECT_TRUE(view.lines.isEmpty());
    EXPECT_EQ(view.before.fixedText(), "0.00");

    line(kFloorBill + "001", "sp000001", "宫保鸡丁", "已存", "30");
    line(kFloorBill + "002", "sp000002", "拍黄瓜", "未存", "20", "zs000001");
    line(kFloorBill + "003", "sp000001", "宫保鸡丁", "已存", "30", {}, "tc000001");
    line(kFloorBill + "004", "sp000005", "百%鸡", "未存", "12.5");
    exec("update kovarin_detail set dewctime = '2026-12-31 19:00:00', dezhjine = 27 where derfnbr = ?",
         {kFloorBill + "001"});
    ASSERT_EQ(LoadBillView(kFloorBill, &view), db::kOk);
    ASSERT_EQ(view.lines.size(), 3);
    EXPECT_EQ(view.lines[0].lineKey, kFloorBill + "001");
    EXPECT_EQ(view.lines[0].amount, "30");
    EXPECT_EQ(view.lines[0].after, "27");
    EXPECT_EQ(view.lines[0].crossed, kCrossedOff);
    // A gift shows the mark kGiftAmount in all three amount columns although its row holds 20, so
    // these texts must not be read back as numbers.
    EXPECT_EQ(view.lines[1].amount, kGiftAmount);
    EXPECT_EQ(view.lines[1].markup, kGiftAmount);
    EXPECT_EQ(view.lines[1].after, kGiftAmount);
    EXPECT_EQ(view.lines[1].crossed, kNotCrossedOff);
    EXPECT_EQ(view.lines[2].lineKey, kFloorBill + "004"); // the return is never shown
    EXPECT_EQ(view.before.fixedText(), "42.50");
    EXPECT_EQ(view.after.fixedText(), "39.50");

    // A bill that does not exist still answers kOk. A caller has to look at the empty state, not
    // the status, to learn that the bill is gone.
    ASSERT_EQ(LoadBillView("209912319999", &view), db::kOk);
    EXPECT_EQ(view.state, ""); // gone: the window says it is closed
}

// Each case writes one line and compares it column by column. At price 20 and quantity 2 the
// amount is 40; the rate of 90 brings it to 36, while the item without cx000003 keeps rate 100 and
// 40. The second quantity of 0.5 is stored but does not enter the amount.
TEST_P(BillWindowLines, AnAddedLineTakesTheBillDiscountOnlyWhenItsCategoryHasCx000003) {
    const struct {
        const char *item, *price, *quantity, *quantity2;
        const char *written; // demany|deprice|dejine|dezkl|dezhjine|demany2
        int links;
    } cases[] = {
        {"sp000001", "20", "2", "0.5", "2|20|40|90|36|0.5", 2}, // 热菜: cx000003 and cx000001
        {"sp000002", "20", "2", "1", "2|20|40|100|40|1", 1},    // 凉菜: cx000001 only
    };
    for (const auto &c : cases) {
        // Both tables are emptied for each case because lines() is compared with a single row. The
        // last case's line is left standing, and the column check after the loop relies on it.
        exec("delete from kovarin_detail");
        exec("delete from kovarin_screlation");
        QString key;
        ASSERT_EQ(AddOrderedItem(Order(c.item, "菜", c.price, c.quantity, c.quantity2), &key), db::kOk);
        EXPECT_EQ(lines("demany, deprice, dejine, dezkl, dezhjine, demany2"), QStringList{c.written})
            << c.item;
        EXPECT_EQ(scalar("select count(*) from kovarin_screlation where scdenbr = ?", {key}).toInt(),
                  c.links);
    }
    // Every column an add writes, on the last line.
    EXPECT_EQ(
        lines("despnbr, despname, dekouwei, dezuofa, dejiajia, deunit, dechuda, deqcflag, decdflag, deczyid, "
              "deczyname, dehcnum, deunit2"),
        QStringList{"sp000002|菜|||0|份|未打印|叫起|未存|us000001|赵六|1|"});
}

// Deleting the first line leaves the bill empty, so a key worked out from the lines still present
// would be 001 again. Getting 002 shows that the count is kept apart from the lines.
TEST_P(BillWindowLines, LineKeysComeFromTheDrawerAndAreNeverReused) {
    QString first, second;
    ASSERT_EQ(AddOrderedItem(Order("sp000001", "宫保鸡丁", "20"), &first), db::kOk);
    EXPECT_EQ(first, kFloorBill + "001");
    exec("delete from kovarin_detail where derfnbr = ?", {first});
    ASSERT_EQ(AddOrderedItem(Order("sp000002", "拍黄瓜", "12.5"), &second), db::kOk);
    EXPECT_EQ(second, kFloorBill + "002"); // the deleted line's key, and its links, are not inherited
}

// One request for a set writes three lines and hands back the key of the last, 003. The set is 3 ×
// 88 = 264, the first component 3 × 20 = 60, and the second comes twice per set, so 6 × 12.5 = 75.
// The set's second quantity of 2 reaches the first component, while the second component is
// written with 1.
TEST_P(BillWindowLines, ASetItemAddsItsComponentsInOrderWithoutLinksOrDiscount) {
    QString last;
    ASSERT_EQ(AddOrderedItem(Order("sp000004", "双人套餐", "88", "3", "2"), &last), db::kOk);
    EXPECT_EQ(last, kFloorBill + "003");
    EXPECT_EQ(lines("derfnbr, despnbr, demany, demany2, deprice, dejine, dezkl, dezhjine, dehcnum"),
              QStringList({kFloorBill + "001|sp000004|3|2|88|264|100|264|1",
                           kFloorBill + "002|sp000001|3|2|20|60|100|60|1", // its category takes discounts
                           kFloorBill + "003|sp000002|6|1|12.5|75|100|75|1"}));
    // The single link belongs to the set's own line. The first component gets none, although the
    // same item ordered alone gets two.
    EXPECT_EQ(scalar("select count(*) from kovarin_screlation"), "1");
    EXPECT_EQ(scalar("select scdenbr from kovarin_screlation"), kFloorBill + "001");
}

// A quantity whose amount at the item's price a Money cannot hold is refused with the quantity box's
// field and the largest quantity that price takes, a set's component by its own; nothing is written.
TEST_P(BillWindowLines, AnAddedLineBeyondItsColumnsNamesTheLargestQuantity) {
    exec("delete from kovarin_detail");
    // 50000000000 × 20 is 1000000000000, one digit too many for the amount. The quantity named in
    // the answer gives 999999999999.98, which still fits, and one step of 0.001 more would not.
    EXPECT_EQ(AddOrderedItem(Order("sp000001", "宫保鸡丁", "20", "50000000000", "1")),
              "商品：宫保鸡丁，“数量”超出范围，最大为 49999999999.999！");
    // The second quantity is not multiplied by the price, so its limit is that of the quantity
    // itself and does not change with the item. The first quantity of 2 is within range here,
    // which leaves the second as the only cause.
    EXPECT_EQ(AddOrderedItem(Order("sp000001", "宫保鸡丁", "20", "2", "100000000000")),
              "商品：宫保鸡丁，“辅助数量”超出范围，最大为 99999999999.999！");
    EXPECT_EQ(count("kovarin_detail"), 0);
}

TEST(BillWindowQuickEntry, WordsAndQuantities) {
    const struct {
        const char *typed;
        const char *word;
        const char *answer; // "OK" or the refusal
        const char *quantity, *quantity2;
    } cases[] = {
        {"gbjd 2 0.5", "gbjd", "OK", "2", "0.5"},
        {"  gbjd   2   ", "gbjd", "OK", "2", "1"},
        {"gbjd", "gbjd", "OK", "1", "1"},
        {"", "", "OK", "1", "1"},
        {"gbjd 2 3 9", "gbjd", "OK", "2", "3"},         // a fourth word is ignored
        {"gbjd\u30002", "gbjd\u30002", "OK", "1", "1"}, // a full-width blank separates nothing
        {"gbjd 0", "gbjd", "商品数量不能小于0！", "", ""},
        {"gbjd -1", "gbjd", "商品数量不能小于0！", "", ""},
        {"gbjd x", "gbjd", "商品数量不是数字！", "", ""},
        {"gbjd 2 0", "gbjd", "商品辅助数量不能小于0！", "", ""},
        {"gbjd 2 y", "gbjd", "商品辅助数量不是数字！", "", ""},
    };
    for (const auto &c : cases) {
        const QuickEntry entry = SplitQuickEntry(QString::fromUtf8(c.typed));
        EXPECT_EQ(entry.word, QString::fromUtf8(c.word)) << c.typed;
        db::Quantity q, q2;
        const QString answer = ReadQuantities(entry, QuantityWords(), &q, &q2);
        EXPECT_EQ(answer, QString::fromUtf8(c.answer)) << c.typed;
        // The quantities are compared only after an accepted entry; for a refusal the table leaves
        // them empty and makes no claim about what q and q2 hold.
        if (answer == db::kOk) {
            EXPECT_EQ(q.text(), c.quantity) << c.typed;
            EXPECT_EQ(q2.text(), c.quantity2) << c.typed;
        }
    }
    // The search word is the first word without the blanks around it, so a quantity typed behind
    // it does not disturb the search.
    EXPECT_EQ(SearchWordOf(" A01 2 "), "A01");
}

// A set is ordered instead of a single item so that a half-done add would show: an open bill must
// end with 3 lines and a closed one with 0, never 1 or 2.
TEST_P(BillWindowLines, NothingIsAddedToABillThatIsNoLongerOpen) {
    const struct {
        const char *state;
        bool added;
    } cases[] = {{"进行中", true}, {"存单", true},  {"预定", true},
                 {"完成", false},  {"取消", false}, {"合台", false}};
    for (const auto &c : cases) {
        exec("delete from kovarin_detail");
        exec("update kovarin_dingdan set udflag = ?", {QString::fromUtf8(c.state)});
        const QString answer = AddOrderedItem(Order("sp000004", "双人套餐", "88"));
        EXPECT_EQ(answer, c.added ? db::kOk : kBillClosed) << c.state;
        EXPECT_EQ(count("kovarin_detail"), c.added ? 3 : 0) << c.state;
    }
    // A price that is no number writes nothing either.
    exec("update kovarin_dingdan set udflag = '进行中'");
    exec("delete from kovarin_detail");
    // The bill is open again at this point, so the refusal can only come from the empty price and
    // not from the state guard.
    EXPECT_EQ(AddOrderedItem(Order("sp000001", "宫保鸡丁", "")), kPriceNotNumber);
    EXPECT_EQ(count("kovarin_detail"), 0);
}

// Either station may win, so the test fixes no order. It checks that the two answers, the bill's
// state and the line count agree with one order or the other, and that the set is never partly
// written.
TEST_P(BillWindowLines, ACheckoutAtAnotherStationMeanwhileRefusesTheAdd) {
    // The other station settles the bill only while no line is unsaved, as checkout does.
    exec("update kovarin_dingdan set udflag = '存单'");
    // Each station writes only its own element, so the two need no lock between them; the answers
    // are read after RunStations returns.
    QString answers[2];
    lumora::testing::RunStations(2, [&](int station) {
        if (station == 0) {
            answers[0] = AddOrderedItem(Order("sp000004", "双人套餐", "88"));
            return;
        }
        // The bill is held first, in the same transaction as the write. If it is no longer open,
        // that status is returned and the update is not run.
        answers[1] = db::RunTransaction([&]() -> QString {
            const db::Outcome held = HoldOpenBill(kFloorBill);
            if (!held.ok())
                return held.status;
            // The condition on unsaved lines sits inside the update itself. When such a line
            // exists no row changes, and GuardedWrite answers with its last argument, "unsaved",
            // which is what the first branch below expects.
            return db::GuardedWrite(
                       "update kovarin_dingdan set udflag = '完成' where udrfnbr = ? and not exists "
                       "(select derfnbr from kovarin_detail where deudnbr = ? and decdflag = '未存')",
                       {kFloorBill, kFloorBill}, "unsaved")
                .status;
        });
    });
    const QString state = scalar("select udflag from kovarin_dingdan");
    if (answers[0] == db::kOk) { // the add came first: the bill stays open with the whole set on it
        EXPECT_EQ(answers[1], "unsaved");
        EXPECT_EQ(state, "存单");
        EXPECT_EQ(count("kovarin_detail"), 3);
    } else { // the checkout came first: nothing was added
        EXPECT_EQ(answers[0], kBillClosed);
        EXPECT_EQ(answers[1], db::kOk);
        EXPECT_EQ(state, "完成");
        EXPECT_EQ(count("kovarin_detail"), 0);
    }
}

// The bill ends up with one saved line and two added ones, all three handed to DeleteWindowLines.
// The state is switched to settled and back, so the same keys are first refused as a whole and
// then taken.
TEST_P(BillWindowLines, ClosingCountsAndTakesBackOnlyTheUnsavedLinesOfAnOpenBill) {
    ASSERT_EQ(MarkBillInUse(kFloorBill, true), db::kOk);
    EXPECT_EQ(scalar("select udczflag from kovarin_dingdan"), "是");
    line(kFloorBill + "001", "sp000001", "宫保鸡丁", "已存", "20");
    exec("insert into kovarin_screlation (scdenbr, sccxnbr) values (?, 'cx000003')", {kFloorBill + "001"});
    QString first, second;
    ASSERT_EQ(AddOrderedItem(Order("sp000001", "宫保鸡丁", "20"), &first), db::kOk);
    ASSERT_EQ(AddOrderedItem(Order("sp000002", "拍黄瓜", "12.5"), &second), db::kOk);
    // Starting from -1 makes a call that answers kOk without setting the count fail the
    // comparison.
    int unsaved = -1;
    ASSERT_EQ(CountUnsavedLines(kFloorBill, &unsaved), db::kOk);
    EXPECT_EQ(unsaved, 2);

    // The window hands back the keys it added; a saved line among them stays.
    const QStringList keys{kFloorBill + "001", first, second};
    exec("update kovarin_dingdan set udflag = '完成'");
    ASSERT_EQ(CountUnsavedLines(kFloorBill, &unsaved), db::kOk);
    EXPECT_EQ(unsaved, 0); // nothing to ask about on a settled bill
    // On a settled bill no line is taken back, not even the unsaved ones; all three rows are still
    // there afterwards.
    EXPECT_EQ(DeleteWindowLines(kFloorBill, keys), kBillClosed);
    EXPECT_EQ(count("kovarin_detail"), 3);

    exec("update kovarin_dingdan set udflag = '进行中'");
    int deleted = 0;
    ASSERT_EQ(DeleteWindowLines(kFloorBill, keys, &deleted), db::kOk);
    // Of three keys two are deleted, because 001 is saved. That key is skipped without an error,
    // so the caller need not sort the saved lines out first.
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(lines("derfnbr"), QStringList{kFloorBill + "001"});
    EXPECT_EQ(count("kovarin_screlation"), 1); // the links went with their lines
    ASSERT_EQ(MarkBillInUse(kFloorBill, false), db::kOk);
    EXPECT_EQ(scalar("select udczflag from kovarin_dingdan"), "否");
}

// The item lists differ in how they choose items but share one shape, so each is wrapped in a
// function and compared by its codes in order.
TEST_P(BillWindowLines, TheItemListsShowVisibleItemsByCode) {
    std::shared_ptr<db::RecordSet> categories;
    ASSERT_EQ(LoadCategories(&categories), db::kOk);
    ASSERT_EQ(categories->recordCount(), 2);
    EXPECT_EQ(categories->rows()[0].value(1).toString(), "热菜");

    // The search uses the first typed word, so "A0 5" finds all that "A0" does. A code matches
    // from its start only, which is why "01" finds nothing; a name matches anywhere. The % is
    // taken as a character, not a wildcard, and finds just the item named with it. Blank input
    // finds no items rather than all of them.
    const struct {
        const char *how;
        std::function<QString(QVector<ItemEntry> *)> fill;
        QStringList codes;
    } cases[] = {
        {"category 热菜", [](auto *e) { return CategoryItems(" lb000001 ", e); }, {"A01", "A05"}},
        {"推荐商品", [](auto *e) { return HouseListItems(kRecommendedList, e); }, {"A01", "A02"}},
        {"特价商品", [](auto *e) { return HouseListItems(kSpecialOfferList, e); }, {}}, // hidden item only
        {"沽清商品", [](auto *e) { return HouseListItems(kSoldOutList, e); }, {"A02"}},
        {"search pinyin", [](auto *e) { return SearchItems("gbjd", e); }, {"A01"}},
        {"search code start", [](auto *e) { return SearchItems("A0 5", e); }, {"A01", "A02", "A05"}},
        {"search code inside", [](auto *e) { return SearchItems("01", e); }, {}},
        {"search name", [](auto *e) { return SearchItems("黄瓜", e); }, {"A02"}},
        {"search literal %", [](auto *e) { return SearchItems("%", e); }, {"A05"}},
        {"search nothing", [](auto *e) { return SearchItems("zzz", e); }, {}},
        {"search empty", [](auto *e) { return SearchItems("   ", e); }, {}},
    };
    for (const auto &c : cases) {
        QVector<ItemEntry> entries;
        ASSERT_EQ(c.fill(&entries), db::kOk) << c.how;
        EXPECT_EQ(Codes(entries), c.codes) << c.how;
    }
    QVector<ItemEntry> entries;
    ASSERT_EQ(SearchItems("A0", &entries), db::kOk);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].price, "20"); // not "20.00"
    EXPECT_EQ(entries[1].price, "12.5");
    EXPECT_EQ(entries[1].unit2, "斤");
    EXPECT_EQ(entries[0].unit2, "");
    bool soldOut = false;
    ASSERT_EQ(IsSoldOut("sp000002", &soldOut), db::kOk);
    EXPECT_TRUE(soldOut);
    // soldOut is still true from the call before, so this call has to write false itself for the
    // next check to pass.
    ASSERT_EQ(IsSoldOut("sp000001", &soldOut), db::kOk);
    EXPECT_FALSE(soldOut);
}

// An item's own methods and those of its category are merged; an item with neither is offered the
// full list of three instead of an empty choice.
TEST_P(BillWindowLines, CookingMethodsOfTheItemAndItsCategoryOrAll) {
    QStringList names;
    ASSERT_EQ(ItemMethods("sp000001", &names), db::kOk);
    EXPECT_EQ(names, QStringList({"微辣", "不要葱"})); // linked both ways, listed once
    ASSERT_EQ(ItemMethods("sp000002", &names), db::kOk);
    // The list still held two names from the call before, so ItemMethods must clear it when it
    // finds nothing.
    EXPECT_TRUE(names.isEmpty());
    ASSERT_EQ(OfferedMethods("sp000002", &names), db::kOk);
    EXPECT_EQ(names, QStringList({"微辣", "不要葱", "加冰"}));

    line(kFloorBill + "001", "sp000001", "宫保鸡丁", "未存", "20");
    line(kFloorBill + "002", "sp000001", "宫保鸡丁", "已存", "20");
    QString item;
    ASSERT_EQ(LineItem(kFloorBill + "001", &item), db::kOk);
    EXPECT_EQ(item, "sp000001");
    // The text holds a comma, both kinds of quote and a trailing blank. It has to come back
    // exactly as given, which rules out trimming it or pasting it into the statement.
    const QString method = "微辣,不要葱 '少盐\" ";
    ASSERT_EQ(WriteLineMethod(kFloorBill + "001", "宫保鸡丁", method), db::kOk);
    EXPECT_EQ(scalar("select dezuofa from kovarin_detail where derfnbr = ?", {kFloorBill + "001"}), method);
    EXPECT_EQ(WriteLineMethod(kFloorBill + "002", "宫保鸡丁", "加冰"),
              "商品“宫保鸡丁”已经存单，不能更改做法！");
    EXPECT_EQ(WriteLineMethod(kFloorBill + "009", "宫保鸡丁", "加冰"), "该记录已被删除，不能保存！");
    exec("update kovarin_dingdan set udflag = '完成'");
    EXPECT_EQ(WriteLineMethod(kFloorBill + "001", "宫保鸡丁", ""), kBillClosed);
    EXPECT_EQ(scalar("select dezuofa from kovarin_detail where derfnbr = ?", {kFloorBill + "001"}), method);
}

// A TEST_P body runs only for the parameters its suite is given, and this line supplies them;
// BillWindowQuickEntry is outside it.
LUMORA_ON_BOTH_ENGINES(BillWindowLines);
