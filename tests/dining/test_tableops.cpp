// The statements of the table pickers on both engines: what each picker offers, moving and merging
// bills with the tables' states following, moving single lines, copying a bill, refusals when
// another station changed a bill or a table between the listing and the confirmation, and two
// stations at once.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/tableops.h"
#include "picker_floor.h"
#include "test_database.h"

#include <gtest/gtest.h>
#include <mutex>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::RunStations;

namespace {

// CopyBill gets this user as the one who takes the order. It differs from the 'us000001' and 老李
// that line() writes, so a copy that kept the old line's user would show.
const session::User kTaker{QStringLiteral("us000007"), QStringLiteral("小王")};

class TableOps : public lumora::testing::PickerFloor {
protected:
    // A skip or fatal failure in the base SetUp ends just that function, not this one. The check
    // keeps exec from running against a floor that was not set up.
    void SetUp() override {
        PickerFloor::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Item sp000001 belongs to a category with two promotion types, sp000002 to one with none.
        exec("insert into kovarin_cxspgl (ucrfnbr, uccxnbr, ucusnbr) values ('uc00000001', 'cx000001', "
             "'lb000001'), ('uc00000002', 'cx000002', 'lb000001')");
    }

    // An open bill on a table, which is then in use.
    void bill(const QString &key, const QString &table, const QString &number,
              const QString &state = "存单") {
        // The state is bound as given, so a test can also place a closed bill such as '完成'. The
        // number may be the table's own or that of a seat on it, which is why it is passed apart
        // from the table key.
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, uddesc) values (?, ?, ?, ?, "
             "'')",
             {key, table, number, state});
        // A closed bill leaves the table's state alone. Tests that need a free table under an open
        // bill, or the reverse, must set kovarin_th themselves after this call.
        if (state == kBillOpened || state == kBillSaved)
            exec("update kovarin_th set thtaiweiflag = '正用' where thrfnbr = ?", {table});
    }
    // A null returned or gift is written as SQL NULL, which marks an ordinary line. The members
    // are filled by position in the tests, so their order matters: a fourth value is the returned
    // mark and a fifth the gift mark.
    struct Line {
        const char *key, *bill, *item;
        const char *returned = nullptr, *gift = nullptr;
        const char *saved = "已存";
    };
    // 2 units at 15 with markup 3 and discount 90: 36 before and 32.4 after the discount.
    void line(const Line &l) {
        // The amounts follow from the inputs: (15 + 3) * 2 = 36, and 90 percent of that is 32.4.
        // Print time, 'dehcnum' 17 and the '已打印' mark are set to values a fresh line would not
        // have, so that the copy test can tell a reset column from a copied one.
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, dekouwei, dezuofa, dejiajia, "
             "demany, "
             "deprice, dejine, deunit, dechuda, deutnbr, dezsnbr, dezhjine, deqcflag, dezkl, decdflag, "
             "deczyid, "
             "deczyname, dedytime, dehcnum, deunit2, demany2) values (?, ?, ?, '菜', '微辣', '少油', 3, 2, "
             "15, 36, "
             "'份', '已打印', ?, ?, 32.4, '叫起', 90, ?, 'us000001', '老李', '2026-12-31 12:00:00', 17, "
             "'斤', 1.5)",
             {l.key, l.bill, l.item, l.returned ? QVariant(QString::fromUtf8(l.returned)) : QVariant(),
              l.gift ? QVariant(QString::fromUtf8(l.gift)) : QVariant(), l.saved});
    }
    // Tells where a line stands now. Line keys begin with the key of the bill they were first
    // written on and keep it after a move, so the key itself does not answer this.
    QString billOf(const QString &lineKey) {
        return scalar("select deudnbr from kovarin_detail where derfnbr = ?", {lineKey});
    }
    // Text that is no number comes out as 0, so a count expected to be 0 is weaker evidence than
    // one expected to be above it.
    int count(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toInt(); }
    // Every bill, line, link and table state, to tell that a refused operation wrote nothing.
    QString snapshot() {
        // The selects are ordered by key, so two snapshots of the same data give the same text. An
        // operation that starts to write a further column needs that column added here, or a
        // refusal that changed it would compare equal.
        QStringList parts;
        for (const char *sql :
             {"select udrfnbr, udtwh, udthtainum, udflag, uddesc from kovarin_dingdan order by 1",
              "select derfnbr, deudnbr, decdflag from kovarin_detail order by 1",
              "select scdenbr, sccxnbr from kovarin_screlation order by 1, 2",
              "select thrfnbr, thtaiweiflag from kovarin_th order by 1"}) {
            // A failed query fails the test without ending it, and the remaining tables are still
            // read.
            QString status;
            const auto rows = db::QueryRows(QString::fromUtf8(sql), {}, &status);
            EXPECT_EQ(status, db::kOk);
            if (!rows)
                continue;
            for (const QVariantList &row : rows->rows()) {
                QStringList fields;
                // Fields are trimmed, so padding around a stored value makes no difference to the
                // comparison.
                for (const QVariant &v : row)
                    fields << v.toString().trimmed();
                parts << fields.join('|');
            }
        }
        return parts.join('\n');
    }
};

// Table number and seat number can be equal, so the opener's bill has to be left out by its key.
// Leaving out number "11" would also drop the bill of table th000002.
TEST_P(TableOps, PickersOfferFreeTablesAndEveryOtherOpenBillToldByItsKey) {
    // The opener stands on table "1" under its seat "11", the very number of table "11".
    bill("202612310001", "th000001", "11");
    bill("202612310002", "th000002", "11", "进行中");
    bill("202612310003", "th000001", "1");
    bill("202612310004", "th000002", "11", "完成");
    bill("202612310005", "th000009", "9"); // another scheme
    // bill() has just put th000009 in use. Setting it free again makes its scheme the one reason
    // for it to be missing from the free tables.
    exec("update kovarin_th set thtaiweiflag = '空台' where thrfnbr = 'th000009'");

    QVector<PickerEntry> entries;
    // The scheme key is passed with blanks around it and must still find its tables.
    ASSERT_EQ(ListFreeTables(" tp000001 ", &entries), db::kOk);
    ASSERT_EQ(entries.size(), 2);
    // Key and number are joined to check both at once: "th000003" and "5" give "th0000035".
    EXPECT_EQ(entries[0].tableKey + entries[0].number, "th0000035");
    EXPECT_EQ(entries[1].tableKey + entries[1].number, "th0000046");
    EXPECT_TRUE(entries[0].billKey.isEmpty());

    ASSERT_EQ(ListOpenBills("tp000001", "202612310001", &entries), db::kOk);
    // The vector still holds the two free tables from the call before. A size of 2 shows that the
    // list replaces its content and does not append to it.
    ASSERT_EQ(entries.size(), 2);
    // Of the five bills, the opener's own, the completed one and the one of the other scheme drop
    // out. The other bill on the opener's table stays, since merging with a seat of the same table
    // is allowed.
    EXPECT_EQ(entries[0].tableKey + "/" + entries[0].number + "/" + entries[0].billKey,
              "th000001/1/202612310003");
    EXPECT_EQ(entries[1].tableKey + "/" + entries[1].number + "/" + entries[1].billKey,
              "th000002/11/202612310002");

    // The output starts with a wrong text, so the expected key can come from the call alone. The
    // completed bill 202612310004 has the same table and number and must not be taken.
    QString picked = "stale";
    ASSERT_EQ(PickedBill("th000002", "11", &picked), db::kOk);
    EXPECT_EQ(picked, "202612310002");
    exec("update kovarin_dingdan set udflag = '完成' where udrfnbr = '202612310002'");
    // The variable still holds the key found before, so this passes only if the call clears it
    // when it finds no open bill.
    ASSERT_EQ(PickedBill("th000002", "11", &picked), db::kOk);
    EXPECT_EQ(picked, "") << "a bill closed since the listing leaves no key behind";
}

TEST_P(TableOps, AMovedBillTakesTheTargetsNumberAndFreesItsTableOnlyWhenNoBillRemains) {
    // The cases are a bill under the table's own number, a bill under a seat number, and a seat
    // bill that leaves another open bill behind. The first two free the table, the third does not.
    const struct {
        const char *number;
        bool otherBill;
    } cases[] = {{"1", false}, {"13", false}, {"13", true}};
    for (const auto &c : cases) {
        // The cases use the same bill keys and tables, so bills and states are reset before each
        // of them.
        exec("delete from kovarin_dingdan");
        exec("update kovarin_th set thtaiweiflag = '空台'");
        bill("202612310001", "th000001", c.number);
        if (c.otherBill)
            bill("202612310002", "th000001", "1");
        // Starts as the opposite of the expected answer, so a call that left it unwritten would
        // fail the check.
        bool freed = !c.otherBill;
        ASSERT_EQ(MoveBill("202612310001", "th000001", "th000003", "5", &freed), db::kOk) << c.number;
        EXPECT_EQ(freed, !c.otherBill) << c.number;
        EXPECT_EQ(scalar("select udtwh from kovarin_dingdan where udrfnbr = '202612310001'"), "th000003");
        EXPECT_EQ(scalar("select udthtainum from kovarin_dingdan where udrfnbr = '202612310001'"), "5");
        EXPECT_EQ(tableState("th000003"), "正用");
        // In the third case bill 202612310002 still stands on th000001, so the table stays '正用'
        // although a bill has left it.
        EXPECT_EQ(tableState("th000001"), c.otherBill ? "正用" : "空台") << c.number;
    }
}

TEST_P(TableOps, AMergeTakesEveryLineAndClosesThePickedBill) {
    bill("202612310001", "th000001", "1");
    bill("202612310002", "th000002", "11");
    bill("202612310003", "th000001", "11"); // a seat of the opener's own table
    // One line of each kind: ordinary, returned, gift and unsaved. The fifth belongs to the seat
    // bill, which is merged later on, and so must not be counted with the first four.
    line({"202612310002001", "202612310002", "sp000001"});
    line({"202612310002002", "202612310002", "sp000001", "tc000001"});
    line({"202612310002003", "202612310002", "sp000002", nullptr, "zs000001"});
    line({"202612310002004", "202612310002", "sp000002", nullptr, nullptr, "未存"});
    line({"202612310003001", "202612310003", "sp000001"});

    // A kitchen ticket of the picked bill still waiting in the print queue.
    exec("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddzhangdanid, dddesc) values "
         "('dd00000001', '点菜单', '202612310002', '''202612310002001''')");

    // Starts false and must become true, because the picked bill is the only one on th000002.
    bool freed = false;
    ASSERT_EQ(MergeBill("th000001", "202612310001", "th000002", "202612310002", &freed), db::kOk);
    EXPECT_TRUE(freed);
    EXPECT_EQ(scalar("select ddzhangdanid from kovarin_dayinduilie where ddrfnbr = 'dd00000001'"),
              "202612310001")
        << "the waiting ticket follows its lines, or the print service would find none of them on its bill";
    EXPECT_EQ(tableState("th000002"), "空台");
    // The lines are found by the picked bill's key at the start of their own keys, while 'deudnbr'
    // already names the opener. Four matches mean that all four changed their bill and none was
    // given a new key.
    EXPECT_EQ(count("select count(*) from kovarin_detail where deudnbr = '202612310001' and derfnbr like "
                    "'202612310002%'"),
              4)
        << "returned, gift and unsaved lines go along, under their own keys";
    EXPECT_EQ(scalar("select decdflag from kovarin_detail where derfnbr = '202612310002004'"), "未存");
    EXPECT_EQ(scalar("select dezsnbr from kovarin_detail where derfnbr = '202612310002003'"), "zs000001");
    // Both sides are compared as Money, so the number of decimals an engine returns does not
    // matter.
    EXPECT_EQ(
        db::Money::FromValue(scalar("select dezhjine from kovarin_detail where derfnbr = '202612310002001'")),
        db::Money::Parse("32.4"));
    // The picked bill is kept as a row in the state '合台', and its note names the bill that took
    // its lines. The opener's bill keeps its own state.
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = '202612310002'"), "合台");
    EXPECT_EQ(scalar("select uddesc from kovarin_dingdan where udrfnbr = '202612310002'"),
              "合台单号：202612310001");
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = '202612310001'"), "存单");

    // A seat of the opener's table: its lines come over, the table stays in use.
    ASSERT_EQ(MergeBill("th000001", "202612310001", "th000001", "202612310003", &freed), db::kOk);
    // The variable was true after the first merge, so it has to be set back here. The opener's own
    // bill stands on th000001 and keeps that table in use.
    EXPECT_FALSE(freed);
    EXPECT_EQ(billOf("202612310003001"), "202612310001");
    EXPECT_EQ(tableState("th000001"), "正用");
    QVector<PickerEntry> entries;
    // The opener is left out of its own list and the other two bills are merged, so nothing
    // remains to offer.
    ASSERT_EQ(ListOpenBills("tp000001", "202612310001", &entries), db::kOk);
    EXPECT_TRUE(entries.isEmpty()) << "merged bills are no longer open anywhere";
}

TEST_P(TableOps, MovedLinesChangeTheirBillOnlyAndAllOrNoneMove) {
    bill("202612310001", "th000001", "1");
    bill("202612310002", "th000002", "11");
    line({"202612310001001", "202612310001", "sp000001"});
    line({"202612310001002", "202612310001", "sp000001"});
    line({"202612310002001", "202612310002", "sp000002"});

    // One key stands on another bill: nothing moves.
    EXPECT_EQ(MoveLines("th000001", "202612310001", {"202612310001001", "202612310002001"}, "th000002",
                        "202612310002"),
              kLinesNoLongerOnBill);
    EXPECT_EQ(billOf("202612310001001"), "202612310001");

    ASSERT_EQ(MoveLines("th000001", "202612310001", {"202612310001001", "202612310001002"}, "th000002",
                        "202612310002"),
              db::kOk);
    // The two lines moved plus the one that stood there before.
    EXPECT_EQ(count("select count(*) from kovarin_detail where deudnbr = '202612310002'"), 3);
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = '202612310001'"), "存单")
        << "the emptied bill stays open";
    // The table follows its bill and not its lines: the bill is empty but open, so the table stays
    // in use. This is where moving lines differs from merging.
    EXPECT_EQ(tableState("th000001"), "正用");
    EXPECT_EQ(tableState("th000002"), "正用");
}

TEST_P(TableOps, ALineWhoseTicketStillWaitsStaysUntilItIsPrinted) {
    bill("202612310001", "th000001", "1");
    bill("202612310002", "th000002", "11");
    line({"202612310001001", "202612310001", "sp000001"});
    line({"202612310001002", "202612310001", "sp000001"});
    line({"202612310001003", "202612310001", "sp000002"});
    // Waiting: a kitchen ticket of lines 1 and 3 (its printer failed), and the bill's own ticket,
    // which names no line.
    exec("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddzhangdanid, dddesc, ddstate) values "
         "('dd00000001', '点菜单', '202612310001', ?, '失败'), ('dd00000002', '结帐单', '202612310001', "
         "'202612310001', '')",
         {db::LineKeyList({"202612310001001", "202612310001003"})});
    const QString before = snapshot();
    EXPECT_EQ(MoveLines("th000001", "202612310001", {"202612310001002", "202612310001003"}, "th000002",
                        "202612310002"),
              kLineTicketWaiting)
        << "the ticket would print without the line: the kitchen would never get it";
    EXPECT_EQ(snapshot(), before) << "all or none: line 2 stays too";

    // The bill's own ticket is still in the queue during this move and does not hinder it.
    ASSERT_EQ(MoveLines("th000001", "202612310001", {"202612310001002"}, "th000002", "202612310002"), db::kOk)
        << "a line already printed moves";
    exec("delete from kovarin_dayinduilie where ddrfnbr = 'dd00000001'"); // printed at last
    // The same line that was refused before now goes, so what held it was the row in the queue and
    // nothing on the line itself.
    EXPECT_EQ(MoveLines("th000001", "202612310001", {"202612310001003"}, "th000002", "202612310002"),
              db::kOk);
    EXPECT_EQ(count("select count(*) from kovarin_detail where deudnbr = '202612310002'"), 2);
}

TEST_P(TableOps, ACopyAddsFreshUnsavedLinesWithPromotionLinksAndSkipsReturnedOnes) {
    bill("202612310001", "th000001", "1");
    bill("202612310002", "th000002", "11");
    line({"202612310001001", "202612310001", "sp000002"});
    line({"202612310002001", "202612310002", "sp000001"});
    line({"202612310002002", "202612310002", "sp000001", "tc000001"});
    line({"202612310002003", "202612310002", "sp000002", nullptr, "zs000001"});
    // Kept as text and compared as text at the end, to show that copying takes no line from the
    // picked bill.
    const QString pickedBefore = scalar("select count(*) from kovarin_detail where deudnbr = '202612310002'");

    int copied = -1;
    ASSERT_EQ(CopyBill("th000001", "202612310001", "th000002", "202612310002", kTaker, &copied), db::kOk);
    // Of the three picked lines the returned one is skipped, which leaves 2.
    EXPECT_EQ(copied, 2);
    // Copying again is allowed and adds the lines once more: 1 line at first, then 2 and 2, gives
    // 5.
    ASSERT_EQ(CopyBill("th000001", "202612310001", "th000002", "202612310002", kTaker, &copied), db::kOk);
    EXPECT_EQ(count("select count(*) from kovarin_detail where deudnbr = '202612310001'"), 5);

    // The new keys go on from the opener's last line: it has 001, so the first copy takes 002 and
    // 003 and the second 004 and 005. The order of the picked lines is kept within each copy.
    const struct {
        const char *key, *item;
        int links;
    } copies[] = {{"202612310001002", "sp000001", 2},
                  {"202612310001003", "sp000002", 0},
                  {"202612310001004", "sp000001", 2},
                  {"202612310001005", "sp000002", 0}};
    for (const auto &c : copies) {
        const QVariantList key{c.key};
        EXPECT_EQ(scalar("select despnbr from kovarin_detail where derfnbr = ?", key), c.item) << c.key;
        // The double slash after '少油' is an empty 'dekouwei': line() wrote '微辣' there and the copy
        // does not take it over. The bill, the marks and the user are new, while '叫起', 'dezuofa'
        // and both units come from the source line.
        EXPECT_EQ(
            scalar("select concat(deudnbr, '/', decdflag, '/', dechuda, '/', deczyid, '/', deczyname, '/', "
                   "deqcflag, '/', dezuofa, '/', dekouwei, '/', deunit, '/', deunit2) from kovarin_detail "
                   "where derfnbr = ?",
                   key),
            "202612310001/未存/未打印/us000007/小王/叫起/少油//份/斤")
            << c.key;
        // The source of every second copy is a gift line, so the null 'dezsnbr' shows that the
        // gift mark is dropped. 'dehcnum' goes from 17 to 1 and the print time to NULL.
        EXPECT_EQ(
            count("select count(*) from kovarin_detail where derfnbr = ? and dezsnbr is null and deutnbr is "
                  "null and dedytime is null and dehcnum = 1",
                  key),
            1)
            << c.key << ": an ordinary new line of table count 1";
        // The amounts are carried over, discounted one included, although the line is otherwise
        // treated as new.
        EXPECT_EQ(db::Money::FromValue(scalar("select dejine from kovarin_detail where derfnbr = ?", key)),
                  db::Money::Whole(36));
        EXPECT_EQ(db::Money::FromValue(scalar("select dezhjine from kovarin_detail where derfnbr = ?", key)),
                  db::Money::Parse("32.4"));
        EXPECT_EQ(
            db::Quantity::FromValue(scalar("select demany2 from kovarin_detail where derfnbr = ?", key)),
            db::Quantity::Parse("1.5"));
        EXPECT_EQ(count("select count(*) from kovarin_screlation where scdenbr = ?", key), c.links) << c.key;
    }
    // The count alone would also accept two links to one promotion type, so the two keys are named
    // here.
    EXPECT_EQ(
        count("select count(*) from kovarin_screlation where scdenbr = '202612310001002' and sccxnbr in "
              "('cx000001', 'cx000002')"),
        2);
    EXPECT_EQ(scalar("select count(*) from kovarin_detail where deudnbr = '202612310002'"), pickedBefore);
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = '202612310002'"), "存单");
    EXPECT_EQ(tableState("th000002"), "正用");
}

// Another station checked out (or moved, or took) what the dialog listed before "确认".
TEST_P(TableOps, AChoiceOvertakenByAnotherStationIsRefusedAndWritesNothing) {
    // 'change' is the SQL the other station is taken to have run, and an empty one means that
    // nothing changed. The refusals are written out in full, so a changed message text fails here.
    struct Case {
        const char *name, *change, *refusal;
        std::function<QString()> run;
    };
    // The lambdas below hold references to these two, so both must live as long as the cases do.
    bool freed = false;
    int copied = 0;
    // In "move: target opened" the other bill is inserted without touching kovarin_th, so th000003
    // still reads '空台' and the refusal has to come from the bill itself. In "move: bill moved
    // elsewhere" the bill is still open, and the refusal rests on its table no longer being the
    // one passed in.
    const Case cases[] = {
        {"move: bill checked out",
         "update kovarin_dingdan set udflag = '完成' where udrfnbr = '202612310001'",
         "该帐单已经结帐或取消！",
         [&] { return MoveBill("202612310001", "th000001", "th000003", "5", &freed); }},
        {"move: bill moved elsewhere",
         "update kovarin_dingdan set udtwh = 'th000004' where udrfnbr = '202612310001'",
         "该帐单已经结帐或取消！",
         [&] { return MoveBill("202612310001", "th000001", "th000003", "5", &freed); }},
        {"move: target opened",
         "insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag) values "
         "('202612310009', 'th000003', '5', '进行中')",
         "该台位已经被使用，请重新选择！",
         [&] { return MoveBill("202612310001", "th000001", "th000003", "5", &freed); }},
        {"merge: picked checked out",
         "update kovarin_dingdan set udflag = '完成' where udrfnbr = '202612310002'",
         "该帐单已经结帐或取消！",
         [&] { return MergeBill("th000001", "202612310001", "th000002", "202612310002", &freed); }},
        {"merge: opener checked out",
         "update kovarin_dingdan set udflag = '完成' where udrfnbr = '202612310001'",
         "该帐单已经结帐或取消！",
         [&] { return MergeBill("th000001", "202612310001", "th000002", "202612310002", &freed); }},
        {"merge: no bill picked", "", "该台位没有可合并的帐单！",
         [&] { return MergeBill("th000001", "202612310001", "th000002", "", &freed); }},
        {"lines: target checked out",
         "update kovarin_dingdan set udflag = '完成' where udrfnbr = '202612310002'",
         "该帐单已经结帐或取消！",
         [&] {
             // The line is still on the source bill, so the refusal can only concern the target.
             return MoveLines("th000001", "202612310001", {"202612310001001"}, "th000002", "202612310002");
         }},
        {"lines: source checked out",
         "update kovarin_dingdan set udflag = '完成' where udrfnbr = '202612310001'",
         "该帐单已经结帐或取消！",
         [&] {
             // Here the target is open and the source is closed; both ends of a move are checked.
             return MoveLines("th000001", "202612310001", {"202612310001001"}, "th000002", "202612310002");
         }},
        {"copy: picked checked out",
         "update kovarin_dingdan set udflag = '完成' where udrfnbr = '202612310002'",
         "该帐单已经结帐或取消！",
         [&] { return CopyBill("th000001", "202612310001", "th000002", "202612310002", kTaker, &copied); }},
        {"copy: opener checked out",
         "update kovarin_dingdan set udflag = '完成' where udrfnbr = '202612310001'",
         "该帐单已经结帐或取消！",
         [&] { return CopyBill("th000001", "202612310001", "th000002", "202612310002", kTaker, &copied); }},
        {"copy: no bill picked", "", "该台位没有可复制的帐单！",
         [&] { return CopyBill("th000001", "202612310001", "th000002", "", kTaker, &copied); }},
    };
    for (const Case &c : cases) {
        exec("delete from kovarin_dingdan");
        exec("delete from kovarin_detail");
        // th000003 has to be free at the start, or the move cases would meet another refusal than
        // the one they name.
        exec("update kovarin_th set thtaiweiflag = '空台'");
        bill("202612310001", "th000001", "1");
        bill("202612310002", "th000002", "11");
        line({"202612310001001", "202612310001", "sp000001"});
        line({"202612310002001", "202612310002", "sp000001"});
        if (*c.change)
            exec(QString::fromUtf8(c.change));
        // Taken after the other station's change, so that change is part of the expected state and
        // just the refused call is measured.
        const QString before = snapshot();
        EXPECT_EQ(c.run(), QString::fromUtf8(c.refusal)) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

TEST_P(TableOps, TwoStationsMovingOntoOneFreeTableNeverShareIt) {
    // Which station comes first differs from run to run, so several rounds give more than one
    // order a chance.
    for (int round = 0; round < 4; ++round) {
        exec("delete from kovarin_dingdan");
        exec("update kovarin_th set thtaiweiflag = '空台'");
        bill("202612310001", "th000001", "1");
        bill("202612310002", "th000002", "11");
        // The stations run at the same time and append to one list, which needs the lock. 'freed'
        // is local to each station and needs none.
        std::mutex m;
        QStringList answers;
        RunStations(2, [&](int station) {
            bool freed = false;
            const QString answer = station == 0
                                       ? MoveBill("202612310001", "th000001", "th000003", "5", &freed)
                                       : MoveBill("202612310002", "th000002", "th000003", "5", &freed);
            std::lock_guard lock(m);
            answers << answer;
        });
        // Either station may win, so the answers are sorted before the comparison. The expected
        // list has kOk first and so relies on kOk sorting before the refusal.
        answers.sort();
        ASSERT_EQ(answers, QStringList({db::kOk, kTableTaken})) << round;
        EXPECT_EQ(count("select count(*) from kovarin_dingdan where udtwh = 'th000003'"), 1);
        const QString winner = scalar("select udrfnbr from kovarin_dingdan where udtwh = 'th000003'");
        // The winner is read from the database, and the checks after it follow from that: the
        // table it left is free, the other one still in use with its bill.
        const QString winnerTable = winner == "202612310001" ? "th000001" : "th000002";
        const QString loserTable = winner == "202612310001" ? "th000002" : "th000001";
        EXPECT_EQ(tableState(winnerTable), "空台");
        EXPECT_EQ(tableState(loserTable), "正用");
        EXPECT_EQ(count("select count(*) from kovarin_dingdan where udtwh = ?", {loserTable}), 1)
            << "the refused bill stays where it was";
    }
}

TEST_P(TableOps, TwoStationsMergingOneBillMergeItOnce) {
    for (int round = 0; round < 4; ++round) {
        exec("delete from kovarin_dingdan");
        // The lines are written again under the same keys in each round, so the old ones have to
        // go as well as the bills.
        exec("delete from kovarin_detail");
        exec("update kovarin_th set thtaiweiflag = '空台'");
        bill("202612310001", "th000001", "1");
        bill("202612310003", "th000003", "5");
        bill("202612310002", "th000002", "11");
        line({"202612310002001", "202612310002", "sp000001"});
        line({"202612310002002", "202612310002", "sp000002"});
        std::mutex m;
        QStringList answers;
        RunStations(2, [&](int station) {
            bool freed = false;
            // Two different openers pick the same bill. The one that comes second finds it no
            // longer open and must not take any line.
            const QString answer =
                station == 0 ? MergeBill("th000001", "202612310001", "th000002", "202612310002", &freed)
                             : MergeBill("th000003", "202612310003", "th000002", "202612310002", &freed);
            std::lock_guard lock(m);
            answers << answer;
        });
        answers.sort();
        ASSERT_EQ(answers, QStringList({db::kOk, kBillNoLongerOpen})) << round;
        // Either opener may have won, so the target is read from the first line. The second line
        // and the note on the merged bill must then name the same bill; a mix would mean that both
        // stations had written.
        const QString into = scalar("select deudnbr from kovarin_detail where derfnbr = '202612310002001'");
        EXPECT_EQ(billOf("202612310002002"), into) << "both lines went to one bill";
        EXPECT_EQ(scalar("select uddesc from kovarin_dingdan where udrfnbr = '202612310002'"),
                  "合台单号：" + into);
        EXPECT_EQ(tableState("th000002"), "空台");
    }
}

} // namespace

// TEST_P bodies run only once their suite is instantiated, so this line must stay after the
// fixture.
LUMORA_ON_BOTH_ENGINES(TableOps);
