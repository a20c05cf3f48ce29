// Key codes and the server's clock on both engines.
#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "test_database.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::DatabaseTest;

// Draws keys and reads the server's clock against a live database, once per engine. A drawn key
// depends on two pieces of state: the codes already in the table, and the counter kept in
// kovarin_keycounter, which outlives deleted rows. The tests set up one or both, draw through
// DrawKey or InsertWithNewKey, and compare the key or the start of the status. Tests that loop
// over cases must empty both tables between cases, or one case's counter carries into the next.
class KeyCodes : public DatabaseTest {
protected:
    // Writes the rows directly, so the counter does not learn of these keys; tests use this to put
    // table and counter out of step.
    void keys(const QStringList &existing) {
        for (const QString &k : existing)
            exec("insert into kovarin_dayinduilie (ddrfnbr) values (?)", {k});
    }
    // The key drawn, or the status of a draw that failed (no key then).
    static QString draw(const QString &table, const QString &column, const QString &prefix, int width,
                        const QStringList &alsoIn = {}) {
        QString key;
        const QString status = DrawKey({table, column, prefix, width, alsoIn}, &key);
        // Checked on each draw: a key comes back exactly when the status is OK. Callers can
        // therefore compare the one returned text with either a key or an error.
        EXPECT_EQ(key.isEmpty(), !IsOk(status)) << status.toStdString();
        return IsOk(status) ? key : status;
    }
};

TEST_P(KeyCodes, TheFirstDrawFollowsTheHighestCodeOfThePrefix) {
    // In the case with prefix 20240105 and width 4, the tail "00002" counts as 2 although it has
    // five digits, while "-0003" does not raise the result to 0004; the next key ends in 0003.
    struct Case {
        QStringList existing;
        const char *prefix;
        int width;
        const char *next;
    } cases[] = {
        {{}, "dd", 8, "dd00000001"},
        {{"dd00000041", "dd00000099", "dd00000007"}, "dd", 8, "dd00000100"},
        {{"0"}, "", 4, "0001"}, // a highest "0" counts as none
        {{}, "x", 1, "x1"},
        {{"x8"}, "x", 1, "x9"},
        {{"20240105-0003", "2024010500002"}, "20240105", 4, "202401050003"},
        {{"dd00000005", "de00000009"}, "dd", 8, "dd00000006"}, // other prefixes do not count
        {{"a%b0001", "axb0007"}, "a%b", 4, "a%b0002"},         // "%" and "_" in a prefix are no wildcards
        {{"a_b0001", "axb0007"}, "a_b", 4, "a_b0002"},
        {{"DD00000003"}, "dd", 8, "dd00000004"},       // keys compare without regard to case
        {{"ddabc", "ddx0009"}, "dd", 8, "dd00000001"}, // no running number after the prefix: not its key
    };
    for (const Case &c : cases) {
        exec("delete from kovarin_dayinduilie");
        // Without this the second case would leave the dd counter at 100, and the later case
        // holding only dd00000005 could not get dd00000006.
        exec("delete from kovarin_keycounter");
        keys(c.existing);
        EXPECT_EQ(draw("kovarin_dayinduilie", "ddrfnbr", c.prefix, c.width), c.next)
            << c.existing.join(',').toStdString() << " prefix " << c.prefix;
    }
}

TEST_P(KeyCodes, AKeyIsNeverHandedOutTwiceNorAgainAfterItsRowWasDeleted) {
    const KeyFormat queue{"kovarin_dayinduilie", "ddrfnbr", "dd", 8, {}};
    QString first, second, third;
    ASSERT_EQ(DrawKey(queue, &first), kOk);
    ASSERT_EQ(DrawKey(queue, &second), kOk); // drawn but never written: still not drawn again
    EXPECT_EQ(first, "dd00000001");
    EXPECT_EQ(second, "dd00000002");
    // The drawn key fills the first placeholder and the given values follow it, so the list holds
    // one value for two placeholders.
    ASSERT_TRUE(InsertWithNewKey(queue, "insert into kovarin_dayinduilie (ddrfnbr, ddtype) values (?, ?)",
                                 {"菜单"}, &third)
                    .ok());
    EXPECT_EQ(third, "dd00000003");
    // With the table empty, only the counter can still lead to 4.
    exec("delete from kovarin_dayinduilie");
    EXPECT_EQ(draw("kovarin_dayinduilie", "ddrfnbr", "dd", 8), "dd00000004");
    // Prefixes count apart; a day's bills start at 0001.
    EXPECT_EQ(draw("kovarin_dingdan", "udrfnbr", "20240105", 4), "202401050001");
    EXPECT_EQ(draw("kovarin_dingdan", "udrfnbr", "20240106", 4), "202401060001");
    // No bill was written under either day, so 0002 comes from the counter of this prefix,
    // untouched by the draw for the 6th.
    EXPECT_EQ(draw("kovarin_dingdan", "udrfnbr", "20240105", 4), "202401050002");
}

TEST_P(KeyCodes, ACounterBehindTheTableSkipsTheKeysAnOlderProgramWrote) {
    EXPECT_EQ(draw("kovarin_dayinduilie", "ddrfnbr", "dd", 8), "dd00000001");
    keys({"dd00000002", "dd00000003"}); // written without the drawer
    QString key;
    // The counter stands at 1, so its next two keys, 2 and 3, are taken by rows; the insert has to
    // end on 4 and still report a single row.
    const Outcome out = InsertWithNewKey({"kovarin_dayinduilie", "ddrfnbr", "dd", 8, {}},
                                         "insert into kovarin_dayinduilie (ddrfnbr) values (?)", {}, &key);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_EQ(out.rows, 1);
    EXPECT_EQ(key, "dd00000004");
}

TEST_P(KeyCodes, ARolledBackWriteTakesItsDrawBack) {
    {
        // The draw joins the open transaction, so the rollback undoes the counter's step too. A
        // draw outside a transaction stays used even if no row follows.
        Transaction t;
        ASSERT_EQ(draw("kovarin_dayinduilie", "ddrfnbr", "dd", 8), "dd00000001");
        t.rollback();
    }
    // Nothing was written under it, so nothing can inherit from it.
    EXPECT_EQ(draw("kovarin_dayinduilie", "ddrfnbr", "dd", 8), "dd00000001");
}

// A tail that starts with digits but is not a number, as in dd12ab, fails the draw, whereas ddabc
// in the first test is merely passed over. A full number range, a width of 10 and a malformed
// table or column name are refused as well.
TEST_P(KeyCodes, AFailedDrawSaysWhyAndDrawsNoKey) {
    struct Case {
        QStringList existing;
        const char *table, *column, *prefix;
        int width;
        const char *start;
    } cases[] = {
        {{"dd12ab"}, "kovarin_dayinduilie", "ddrfnbr", "dd", 8, "13: "},
        {{"dd99999999"}, "kovarin_dayinduilie", "ddrfnbr", "dd", 8, "6: "},  // never widened
        {{"dd100000000"}, "kovarin_dayinduilie", "ddrfnbr", "dd", 8, "6: "}, // an older program's
        {{"x9"}, "kovarin_dayinduilie", "ddrfnbr", "x", 1, "6: "},
        {{}, "kovarin_dayinduilie", "ddrfnbr", "dd", 10, "5: "},
        {{}, "kovarin_dayinduilie; drop table x", "ddrfnbr", "dd", 8, "5: "},
        {{}, "kovarin_dayinduilie", "ddrfnbr)--", "dd", 8, "5: "},
    };
    for (const Case &c : cases) {
        exec("delete from kovarin_dayinduilie");
        exec("delete from kovarin_keycounter");
        keys(c.existing);
        const QString answer = draw(c.table, c.column, c.prefix, c.width);
        EXPECT_TRUE(answer.startsWith(c.start)) << answer.toStdString();
    }
    // A well-formed name of a table that does not exist must fail too, but no particular code is
    // expected.
    EXPECT_FALSE(IsOk(draw("kovarin_nosuchtable", "x", "dd", 8)));
}

TEST_P(KeyCodes, TheLastKeyOfAWidthIsDrawnAndThenTheDrawIsRefused) {
    keys({"dd99999998"});
    EXPECT_EQ(draw("kovarin_dayinduilie", "ddrfnbr", "dd", 8), "dd99999999");
    QString key;
    // The draw above wrote no row, so the table still ends at dd99999998; the refusal rests on the
    // counter having reached 99999999.
    const QString refused = DrawKey({"kovarin_dayinduilie", "ddrfnbr", "dd", 8, {}}, &key);
    EXPECT_TRUE(refused.contains("编号已经用完")) << refused.toStdString();
    EXPECT_EQ(key, "");
    const Outcome out = InsertWithNewKey({"kovarin_dayinduilie", "ddrfnbr", "dd", 8, {}},
                                         "insert into kovarin_dayinduilie (ddrfnbr) values (?)", {}, &key);
    EXPECT_TRUE(out.failed());
    // The one row is the seeded key: the failed insert wrote nothing.
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "1");
}

TEST_P(KeyCodes, OverATableAndItsTwinTheHighestOfBothCounts) {
    exec("insert into kovarin_dingdan (udrfnbr) values ('202401050003')");
    exec("insert into kovarin_dingdan1 (udrfnbr) values ('202401050007'), ('202401040009')");
    const QStringList bills{"kovarin_dingdan", "kovarin_dingdan1"};
    // The twin's 0007 beats the table's own 0003, giving 0008; its 0009 belongs to the 4th and
    // does not count.
    EXPECT_EQ(draw(bills[0], "udrfnbr", "20240105", 4, bills.mid(1)), "202401050008");
    EXPECT_EQ(draw(bills[0], "udrfnbr", "20240106", 4, bills.mid(1)), "202401060001");
    // The counter remembers: the current table alone no longer draws below the twin's keys.
    EXPECT_EQ(draw("kovarin_dingdan", "udrfnbr", "20240105", 4), "202401050009");
    // Names of further tables are checked like the main one.
    EXPECT_TRUE(draw("kovarin_dingdan", "udrfnbr", "2024", 4, {"x;y"}).startsWith("5: "));
}

class ServerClock : public DatabaseTest {};

// The server's text has whole seconds, so a call at 12:00:00.700 may answer 12:00:00; moving the
// lower bound back 999 ms keeps that answer inside the range.
TEST_P(ServerClock, ServerNowIsTheDatabaseClock) {
    // The test's database runs on this computer: its clock, read around the call, to the second.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-999);
    QString status;
    const QString now = ServerNow(&status);
    EXPECT_EQ(status, kOk);
    const QDateTime after = QDateTime::currentDateTime();
    const QDateTime when = QDateTime::fromString(now, "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(when.isValid()) << now.toStdString();
    EXPECT_TRUE(before <= when && when <= after) << now.toStdString();
}

TEST_P(ServerClock, AFailureAnswersTheEmptyTextAndWhy) {
    // Only the type changes in this copy of the settings, and it must be set before the call so
    // that ServerNow meets a type it cannot use.
    ConnectionSettings s = CurrentConnectionSettings();
    s.type = "none";
    SetConnectionSettings(s);
    QString status;
    EXPECT_EQ(ServerNow(&status), "");
    EXPECT_TRUE(status.startsWith("3706: ")) << status.toStdString();
}

// GoogleTest runs TEST_P bodies only for an instantiated fixture, so each fixture needs its own
// line here.
LUMORA_ON_BOTH_ENGINES(KeyCodes);
LUMORA_ON_BOTH_ENGINES(ServerClock);
