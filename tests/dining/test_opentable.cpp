// Opening a table on both engines: the bill header, the default items with their set menus and
// promotion links, the refusals that write nothing, two stations opening one table, the clock
// check and the waiter lookup.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "dining/opentable.h"
#include "session/session.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::DatabaseTest;

namespace {

// Passed in as the opening time, so the expected bill numbers do not depend on the day the test
// runs: the date 20260305 followed by a four-digit counter gives 202603050001.
const QString kNow = QStringLiteral("2026-03-05 12:30:00");

// Starts with two free tables: th000001 has a seat count and a waiter, th000002 has both empty.
// Neither has default items; a test that needs them adds its own.
class OpeningTables : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // In gtest a fatal failure or a skip only leaves the function it occurs in, so without
        // this check the insert would still run after a base SetUp that gave up.
        if (HasFatalFailure() || IsSkipped())
            return;
        exec("insert into kovarin_th (thrfnbr, thtainum, thzjmnum, thwaiter, thtaiweiflag) values "
             "('th000001', '8', '4', '李四', '空台'), ('th000002', '9', '', '', '空台')");
    }
    // A valid request from which a test changes what it needs. Table key and table number are
    // separate arguments because one table can carry bills under several numbers, such as seat
    // "81" of th000001.
    OpeningRequest request(const QString &table = "th000001", const QString &number = "8") const {
        OpeningRequest r;
        r.tableKey = table;
        r.tableNumber = number;
        r.guests = "4";
        r.waiter = "李四";
        r.remark = "靠窗";
        r.now = kNow;
        r.opener = {"us000001", "张三"};
        return r;
    }
    // The text is pasted after "from", so a caller may append a where clause, as the header test
    // does. It must therefore stay a literal of the test.
    int count(const QString &table) { return scalar("select count(*) from " + table).toInt(); }
    // A number column as the fixed-point type reads it, so both engines compare alike.
    QString amount(const QString &sql) {
        // A failed query or an empty result answers "?", which no expected number can match, so it
        // cannot pass for a zero.
        QString status;
        const auto rows = db::QueryRows(sql, {}, &status);
        if (!rows || rows->recordCount() == 0)
            return "?";
        return db::Quantity::FromValueOrZero(rows->rows()[0].value(0)).text();
    }
};

TEST_P(OpeningTables, TheHeaderIsWrittenAndTheTableTaken) {
    QString key;
    ASSERT_EQ(OpenTableBill(request(), &key), db::kOk);
    EXPECT_EQ(key, "202603050001");
    // Text columns are compared as they are stored; the number columns are left to amount() below,
    // since the engines may write the same number differently.
    const struct {
        const char *column, *value;
    } columns[] = {
        {"udtwh", "th000001"}, {"udwaiter", "李四"},    {"udnumber", "4"},   {"uddesc", "靠窗"},
        {"udflag", "进行中"},  {"uddazhe", "否"},       {"udthtainum", "8"}, {"udxkflag", "未消库"},
        {"uddcczy", "张三"},   {"udusnbr", "us000001"}, {"udczflag", "是"},
    };
    for (const auto &c : columns)
        EXPECT_EQ(
            scalar(QStringLiteral("select %1 from kovarin_dingdan where udrfnbr = ?").arg(c.column), {key}),
            c.value)
            << c.column;
    for (const char *column : {"udysjine", "udzhjine", "udssjine"})
        EXPECT_EQ(amount(QStringLiteral("select %1 from kovarin_dingdan").arg(column)), "0") << column;
    EXPECT_EQ(amount("select udzkl from kovarin_dingdan"), "100");
    EXPECT_EQ(scalar("select date_format(udday, '%Y-%m-%d %H:%i:%s') from kovarin_dingdan"), kNow);
    // A null QString equals "" in Qt, so these columns are tested for null in SQL, where the two
    // stay apart.
    EXPECT_EQ(count("kovarin_dingdan where udssy is null and udgjdate is null and udjztime is null and "
                    "udhgnbr is null"),
              1);
    // Opening the bill also moves the table from 空台 to 正用.
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), "正用");
    EXPECT_EQ(count("kovarin_detail"), 0); // a table without default items gets a bill without lines
    // The next bill of the day follows.
    ASSERT_EQ(OpenTableBill(request("th000002", "9"), &key), db::kOk);
    // The counter runs per day and not per table: the first bill on th000002 gets 0002.
    EXPECT_EQ(key, "202603050002");
}

TEST_P(OpeningTables, DefaultItemsComeWithTheirSetMenusAndPromotionLinks) {
    exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spprice, spunit, spunit2) values "
         "('sp000001', 'lb000001', '双人套餐', 30, '份', '套'), ('sp000002', 'lb000002', '米饭', 8, '碗', "
         "''), "
         "('sp000003', 'lb000002', '小菜', 2, '碟', '盘'), ('sp000004', 'lb000003', '散称', 3, '斤', '')");
    // Insertion gives th000001 two default items. The null second quantity of sp000004 must arrive
    // as 0, and the row of th000002 must not reach this bill.
    exec("insert into kovarin_tsrelation (tsrfnbr, tsthnbr, tsspnbr, tsmany, tsmany2) values "
         "('ts00000001', 'th000001', 'sp000001', 2, 1), ('ts00000002', 'th000001', 'sp000004', 0.335, null), "
         "('ts00000003', 'th000002', 'sp000002', 5, 0)");
    // The components are inserted in reverse key order, so the expected order 米饭, 小菜 cannot come
    // from insertion order.
    exec("insert into kovarin_tcmx (tcrfnbr, tcspnbr, tcmxnbr, tcmany, tcmany2) values "
         "('tc00000002', 'sp000001', 'sp000003', 3, 2), ('tc00000001', 'sp000001', 'sp000002', 1, 0)");
    // Category lb000002 has a promotion as well, yet its items are expected with 0 links, because
    // they come in as components of the set menu. The menu's own line gets both promotions of
    // lb000001.
    exec("insert into kovarin_cxspgl (ucrfnbr, uccxnbr, ucusnbr) values ('uc00000001', 'cx000003', "
         "'lb000001'), "
         "('uc00000002', 'cx000005', 'lb000001'), ('uc00000003', 'cx000003', 'lb000002')");
    QString key;
    ASSERT_EQ(OpenTableBill(request(), &key), db::kOk);

    // Components follow their set menu directly, before the next default item. Their quantity is
    // multiplied by the menu's: 2 × 1 = 2 米饭 and 2 × 3 = 6 小菜, each at its own price, giving 16
    // and 12. The second quantity of 小菜 stays 2 and is not doubled. For 散称, 0.335 × 3 = 1.005
    // becomes 1.01; rounding the quantity first would give 0.34 × 3 = 1.02.
    const struct {
        const char *line, *item, *name, *quantity, *price, *amount, *quantity2, *unit, *unit2;
        int links;
    } lines[] = {
        {"001", "sp000001", "双人套餐", "2", "30", "60", "1", "份", "套", 2},
        {"002", "sp000002", "米饭", "2", "8", "16", "0", "碗", "", 0}, // components by tcrfnbr
        {"003", "sp000003", "小菜", "6", "2", "12", "2", "碟", "盘", 0},
        {"004", "sp000004", "散称", "0.335", "3", "1.01", "0", "斤", "", 0}, // 1.005 rounded once
    };
    // The loop looks up just the four expected keys, so this count is what catches an extra line.
    ASSERT_EQ(count("kovarin_detail"), 4);
    for (const auto &l : lines) {
        // A line key is the bill key plus a three-digit serial, here 202603050001001 for the first
        // line.
        const QString lineKey = key + l.line;
        const auto field = [&](const char *column) {
            return scalar(QStringLiteral("select %1 from kovarin_detail where derfnbr = ?").arg(column),
                          {lineKey});
        };
        // Reads a column like amount(), but with the line key bound, so 2 and 2.000 compare equal.
        const auto number = [&](const char *column) {
            QString status;
            const auto rows =
                db::QueryRows(QStringLiteral("select %1 from kovarin_detail where derfnbr = ?").arg(column),
                              {lineKey}, &status);
            return rows && rows->recordCount()
                       ? db::Quantity::FromValueOrZero(rows->rows()[0].value(0)).text()
                       : QString("?");
        };
        // Names the line in a failure message; without it a failed check in the loop would not
        // show which of the four it was.
        SCOPED_TRACE(l.line);
        EXPECT_EQ(field("deudnbr"), key);
        EXPECT_EQ(field("despnbr"), l.item);
        EXPECT_EQ(field("despname"), l.name);
        EXPECT_EQ(number("demany"), l.quantity);
        EXPECT_EQ(number("deprice"), l.price);
        EXPECT_EQ(number("dejine"), l.amount);
        // With the rate at 100 the amount after discount equals the amount before it.
        EXPECT_EQ(number("dezhjine"), l.amount);
        EXPECT_EQ(number("demany2"), l.quantity2);
        EXPECT_EQ(number("dejiajia"), "0");
        EXPECT_EQ(number("dezkl"), "100");
        EXPECT_EQ(number("dehcnum"), "1"); // the table-count factor of every new line
        EXPECT_EQ(field("deunit"), l.unit);
        EXPECT_EQ(field("deunit2"), l.unit2);
        EXPECT_EQ(field("dechuda"), "未打印");
        EXPECT_EQ(field("deqcflag"), "叫起");
        EXPECT_EQ(field("decdflag"), "未存");
        EXPECT_EQ(field("deczyid"), "us000001");
        EXPECT_EQ(field("deczyname"), "张三");
        // Taste and cooking method the empty text, neither a return nor a gift.
        EXPECT_EQ(
            scalar("select count(*) from kovarin_detail where derfnbr = ? and dekouwei = '' and dezuofa = '' "
                   "and deutnbr is null and dezsnbr is null",
                   {lineKey}),
            "1");
        EXPECT_EQ(scalar("select count(*) from kovarin_screlation where scdenbr = ?", {lineKey}).toInt(),
                  l.links);
    }
    // The count above does not say which promotions were linked; this ties both links to the two
    // of the menu's category.
    EXPECT_EQ(scalar("select count(*) from kovarin_screlation where scdenbr = ? and sccxnbr in "
                     "('cx000003', 'cx000005')",
                     {key + "001"}),
              "2");
}

TEST_P(OpeningTables, BadGuestsOrAnOpenBillRefuseBeforeAnyWrite) {
    // The default item makes the later checks stronger: a refusal that came too late would leave a
    // detail line behind.
    exec("insert into kovarin_sp (sprfnbr, spname_cn, spprice) values ('sp000001', '茶位', 2)");
    exec("insert into kovarin_tsrelation (tsrfnbr, tsthnbr, tsspnbr, tsmany) values "
         "('ts00000001', 'th000001', 'sp000001', 1)");
    // A negative number has its own message, and the sign decides before the other rules: -0.5 is
    // not whole and -99999999999 is too large for a 32-bit int, yet both are called negative.
    // Their positive counterparts 1.5 and 99999999999 get the general refusal. Blanks around the
    // number are ignored, as " -1 " shows.
    const struct {
        const char *guests;
        QString refusal;
    } refused[] = {{"", kGuestsRefused},      {"  ", kGuestsRefused},
                   {"abc", kGuestsRefused},   {"1.5", kGuestsRefused},
                   {"3人", kGuestsRefused},   {"99999999999", kGuestsRefused},
                   {"-2", kGuestsNegative},   {" -1 ", kGuestsNegative},
                   {"-0.5", kGuestsNegative}, {"-99999999999", kGuestsNegative}};
    for (const auto &[guests, refusal] : refused) {
        OpeningRequest r = request();
        r.guests = guests;
        // A refusal must clear the key, so a caller cannot go on with one left from an earlier
        // bill.
        QString key = "stale";
        EXPECT_EQ(OpenTableBill(r, &key), refusal) << guests;
        EXPECT_EQ(key, "");
    }
    EXPECT_EQ(count("kovarin_dingdan"), 0);
    EXPECT_EQ(count("kovarin_detail"), 0);
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), "空台");

    // An open bill under the number refuses a second one there; a seat of the table is another number,
    // and a bill checked out under it no longer counts.
    QString key;
    ASSERT_EQ(OpenTableBill(request(), &key), db::kOk);
    EXPECT_EQ(OpenTableBill(request(), &key), kTableAlreadyOpened);
    EXPECT_EQ(key, "");
    // th000001 is already marked 正用 at this point, so what refuses a second bill is an open bill
    // under the same number, not the state of the table.
    ASSERT_EQ(OpenTableBill(request("th000001", "81"), &key), db::kOk);
    // Finishes the bill under "8" and leaves the table row as it is; the next opening under "8"
    // must succeed all the same.
    exec("update kovarin_dingdan set udflag = '完成' where udthtainum = '8'");
    ASSERT_EQ(OpenTableBill(request(), &key), db::kOk);
    // Three openings succeeded, each with its one default item, so three headers and three lines.
    // The refused one in between added neither.
    EXPECT_EQ(count("kovarin_dingdan"), 3);
    EXPECT_EQ(count("kovarin_detail"), 3);
    // A table that is gone gets no bill.
    EXPECT_EQ(OpenTableBill(request("th000099", "77"), &key), kTableGone);
    EXPECT_EQ(count("kovarin_dingdan"), 3);
}

TEST_P(OpeningTables, TwoStationsOpeningOneTableLeaveOneBill) {
    exec("insert into kovarin_sp (sprfnbr, spname_cn, spprice) values ('sp000001', '茶位', 2)");
    exec("insert into kovarin_tsrelation (tsrfnbr, tsthnbr, tsspnbr, tsmany) values "
         "('ts00000001', 'th000001', 'sp000001', 1)");
    const OpeningRequest r = request();
    QString answers[2];
    // Each station writes its own slot of answers and has its own key; the request they share is
    // const, so the lambda needs no lock.
    lumora::testing::RunStations(2, [&](int station) {
        QString key;
        answers[station] = OpenTableBill(r, &key);
    });
    // Either station may win, so the checks count the successes instead of naming a winner. The
    // loser must get the ordinary refusal, not a database error.
    EXPECT_EQ(int(answers[0] == db::kOk) + int(answers[1] == db::kOk), 1)
        << answers[0].toStdString() << " " << answers[1].toStdString();
    EXPECT_TRUE(answers[0] == kTableAlreadyOpened || answers[1] == kTableAlreadyOpened);
    EXPECT_EQ(count("kovarin_dingdan"), 1);
    // One line shows that the losing station left no default item behind either.
    EXPECT_EQ(count("kovarin_detail"), 1);
}

TEST_P(OpeningTables, TheClockIsCheckedAgainstTheNewestBill) {
    ClockCheck check;
    ASSERT_EQ(CheckServerClock(&check), db::kOk);
    // The length of a time written like "2026-03-05 12:30:00".
    EXPECT_EQ(check.now.size(), 19);
    EXPECT_EQ(check.newest, ""); // no bill at all: nothing to be behind
    EXPECT_FALSE(check.behind);
    exec(
        "insert into kovarin_dingdan (udrfnbr, udday, udflag) values ('200001010001', '2000-01-01 08:00:00', "
        "'完成')");
    ASSERT_EQ(CheckServerClock(&check), db::kOk);
    EXPECT_EQ(check.newest, "2000-01-01 08:00:00");
    EXPECT_FALSE(check.behind);
    // A bill dated in the future puts the server clock behind. Its state is 取消, so cancelled bills
    // count towards the newest one too.
    exec(
        "insert into kovarin_dingdan (udrfnbr, udday, udflag) values ('209912310001', '2099-12-31 09:05:00', "
        "'取消')");
    ASSERT_EQ(CheckServerClock(&check), db::kOk);
    EXPECT_EQ(check.newest, "2099-12-31 09:05:00");
    EXPECT_TRUE(check.behind);
}

TEST_P(OpeningTables, TableDefaultsAndTheWaiterLookup) {
    TableDefaults defaults;
    ASSERT_EQ(LoadTableDefaults("th000001", &defaults), db::kOk);
    EXPECT_TRUE(defaults.found);
    EXPECT_EQ(defaults.guests, "4");
    ASSERT_EQ(LoadTableDefaults("th000002", &defaults), db::kOk);
    EXPECT_EQ(defaults.guests, "0"); // no seat count
    // An unknown table is not an error: the status is ok and only found tells. It was true from
    // the calls before, so the load must reset it.
    ASSERT_EQ(LoadTableDefaults("th000099", &defaults), db::kOk);
    EXPECT_FALSE(defaults.found);

    // The empty staff number of 王_五 matters for the blank input below: once trimmed it would equal
    // that number, but it must find nobody.
    exec("insert into kovarin_user (usrfnbr, usname, usgonghao, uspinyin, usflag) values "
         "('us100001', '张三丰', '007', 'ZSF', '正常'), ('us100002', '李三', '12', 'LS', '暂停'), "
         "('us100003', '王_五', '', 'WW', '正常')");
    const struct {
        const char *typed, *found;
    } cases[] = {
        {"三", "张三丰"},    // part of a name: the first user by key
        {" 007 ", "张三丰"}, // a staff number, typed with blanks
        {"1", "(kept)"},     // a staff number matches whole only
        {"LS", "李三"},      // a pinyin mnemonic, a paused user too
        {"_", "王_五"},      // "_" stands for itself
        {"%", "(kept)"},     {"   ", "(kept)"}, {"赵", "(kept)"},
    };
    // Without a match the status is still ok and the name passed in stays untouched, unlike the
    // bill key, which a refused opening clears. "%" must be taken literally; as a LIKE wildcard it
    // would match every user.
    for (const auto &c : cases) {
        QString name = "(kept)";
        ASSERT_EQ(FindWaiter(c.typed, &name), db::kOk);
        EXPECT_EQ(name, c.found) << c.typed;
    }
}

} // namespace

// Stands outside the unnamed namespace, whose names remain visible in the rest of the file.
LUMORA_ON_BOTH_ENGINES(OpeningTables);
