// The pass's list and the crossing off of its dishes, on both engines.
#include "db/keycodes.h"
#include "passdesk/passlist.h"
#include "test_pass_floor.h"

#include <atomic>

namespace lumora::testing {
namespace {

using passdesk::PassFilter;
using passdesk::PassLine;

// Queries go through one helper that turns the lines found into short strings, so a case compares
// members and order in a single QStringList. A serial standing on the list twice is told apart by
// its department, as in "12310001005@热菜档".
class PassList : public PassFloor {
protected:
    QStringList query(const PassFilter &f) {
        QVector<PassLine> lines;
        EXPECT_EQ(passdesk::QueryPassLines(f, &lines), db::kOk);
        return listed(lines);
    }
};

TEST_P(PassList, ListsTheLinesOfTheChoiceInSavedOrder) {
    struct Case {
        const char *what;
        // Edits a fresh day() filter, so a case states just what differs from the plain day and no
        // change carries over to the next.
        std::function<void(PassFilter &)> change;
        QStringList expected;
    };
    // Saved order is not serial order: 12310001009 was saved at 10:00:00 and leads 12310001001 of
    // 11:00:00. Serial 12310001005 fills two rows, one for each department.
    const QStringList whole{"12310001009",        "12310001001", "12310001005@热菜档",
                            "12310001005@凉菜档", "12300001001", "12310001008"};
    // Table, item and serial match on a part of the text. Taken as wildcards, "1231%1" would find
    // 12310001001 and "_" would find any item, so their empty lists show that both characters are
    // matched literally.
    const Case cases[] = {
        {"the day, not crossed off", [](PassFilter &) {}, whole},
        {"crossed off", [](PassFilter &f) { f.crossed = true; }, {"12310001006"}},
        {"table part, trimmed", [](PassFilter &f) { f.table = " 18 "; }, {"12300001001"}},
        {"table 8 also finds 18", [](PassFilter &f) { f.table = "8"; }, whole},
        {"item by pinyin code",
         [](PassFilter &f) { f.item = "mf"; },
         {"12310001005@热菜档", "12310001005@凉菜档"}},
        {"item by number code",
         [](PassFilter &f) { f.item = " 1005"; },
         {"12310001005@热菜档", "12310001005@凉菜档"}},
        {"item by part of the name",
         [](PassFilter &f) { f.item = "保鸡"; },
         {"12310001009", "12310001001", "12300001001", "12310001008"}},
        {"part of a serial filters",
         [](PassFilter &f) { f.serial = "0001001"; },
         {"12310001001", "12300001001"}},
        {"a wildcard is a plain character", [](PassFilter &f) { f.serial = "1231%1"; }, {}},
        {"an underscore too", [](PassFilter &f) { f.item = "_"; }, {}},
        {"both bounds included",
         [](PassFilter &f) {
             // One line sits on each bound: 12310001001 was saved at 11:00:00 and 12310001005 at
             // 11:05:00. An exclusive comparison at either end would lose one of them.
             f.start = "2026-12-31 11:00:00";
             f.end = "2026-12-31 11:05:00";
         },
         {"12310001001", "12310001005@热菜档", "12310001005@凉菜档"}},
    };
    for (const Case &c : cases) {
        PassFilter f = day();
        c.change(f);
        EXPECT_EQ(query(f), c.expected) << c.what;
    }
}

TEST_P(PassList, ShowsEachLineAsTheListNeedsIt) {
    QVector<PassLine> lines;
    ASSERT_EQ(passdesk::QueryPassLines(day(), &lines), db::kOk);
    // Stops the test on a wrong count, since lines[0] and lines[1] are indexed below.
    ASSERT_EQ(lines.size(), 6);
    const PassLine &first = lines[0];
    // The key is the serial with the year in front: "2026" and "12310001009".
    EXPECT_EQ(first.lineKey, "202612310001009");
    // The addition follows the name after a slash; lines[1], the same dish without one, shows the
    // bare name and no trailing slash.
    EXPECT_EQ(first.shownName(), "宫保鸡丁/微辣");
    EXPECT_EQ(first.quantity.text(), "2");
    EXPECT_EQ(first.table, "8");
    EXPECT_EQ(first.department, "热菜档");
    EXPECT_EQ(first.savedAt, "2026-12-31 10:00:00");
    EXPECT_EQ(first.billNote, "少辣");
    EXPECT_EQ(first.hold, "叫起");
    // The standard time is optional, and dereferencing an empty one is undefined, hence the ASSERT
    // before its text is read.
    ASSERT_TRUE(first.standard.has_value());
    EXPECT_EQ(first.standard->text(), "10");
    EXPECT_EQ(lines[1].shownName(), "宫保鸡丁");
}

TEST_P(PassList, TheChoiceDecidesWhatIsListed) {
    // A category dropped from the choice leaves the list; without departments nothing is listed.
    exec("delete from kovarin_hc where hcid = 'lb000004'");
    EXPECT_EQ(query(day()), (QStringList{"12310001009", "12310001001", "12300001001", "12310001008"}));
    exec("delete from kovarin_hc where hctype = '库房'");
    // An empty choice is a successful query with no lines: the helper still expects kOk.
    EXPECT_EQ(query(day()), QStringList{});
}

// Unlike the list's serial filter, this lookup takes no part of a serial, though it trims blanks.
// A miss is reported through found while the status stays kOk. Returned and crossed-off lines are
// found too, with their flags set, so a caller can say why a dish is refused.
TEST_P(PassList, FindsALineOnlyByItsWholeSerial) {
    struct Case {
        const char *serial;
        bool found;
        QString key;
        bool returned, crossed;
    };
    const Case cases[] = {
        {"12310001001", true, "202612310001001", false, false},
        {" 12310001001 ", true, "202612310001001", false, false},
        {"0001001", false, {}, false, false},
        {"2310001001", false, {}, false, false},
        {"12310001004", true, "202612310001004", true, false},
        {"12310001006", true, "202612310001006", false, true},
        {"12310001007", false, {}, false, false}, // saved before the period
        {"", false, {}, false, false},
    };
    for (const Case &c : cases) {
        // Starts as true so that a lookup that forgets to set it on a miss fails the case.
        bool found = true;
        passdesk::SerialMatch match;
        ASSERT_EQ(passdesk::FindLineBySerial(c.serial, kDayStart, kDayEnd, &found, &match), db::kOk);
        EXPECT_EQ(found, c.found) << c.serial;
        // The match is read only for a line that was found and expected; a disagreement has
        // already been reported above.
        if (found && c.found) {
            EXPECT_EQ(match.lineKey, c.key) << c.serial;
            EXPECT_EQ(match.returned, c.returned) << c.serial;
            EXPECT_EQ(match.crossed, c.crossed) << c.serial;
        }
    }
}

TEST_P(PassList, CrossingOffWritesTimeUserAndNameAndUndoClearsThem) {
    const QString key = "202612310001001";
    // Server time is read before and after the call to bracket the written time. The strings
    // compare correctly because the fixed-width form sorts as the times do.
    const QString before = lumora::testing::ServerTime();
    const db::Outcome crossed = passdesk::CrossOff(key, "us000007", "王划菜");
    ASSERT_EQ(crossed.status, db::kOk);
    EXPECT_EQ(crossed.rows, 1);
    // The three parts are time, user and name, each "-" when not set.
    const QStringList parts = crossing(key).split('|');
    ASSERT_EQ(parts.size(), 3);
    EXPECT_GE(parts[0], before);
    EXPECT_LE(parts[0], lumora::testing::ServerTime());
    EXPECT_EQ(parts[1], "us000007");
    EXPECT_EQ(parts[2], "王划菜");
    EXPECT_EQ(query(day(true)), (QStringList{"12310001001", "12310001006"}));

    // A second user must not overwrite the first: the call is refused and the stored user and name
    // stay as they were.
    const db::Outcome again = passdesk::CrossOff(key, "us000008", "李划菜");
    EXPECT_TRUE(again.refused);
    EXPECT_EQ(again.status, passdesk::kCrossedElsewhere);
    // Section 1 onwards drops the time, which differs from run to run.
    EXPECT_EQ(crossing(key).section('|', 1), "us000007|王划菜");

    const db::Outcome undone = passdesk::UndoCrossOff(key);
    ASSERT_EQ(undone.status, db::kOk);
    EXPECT_EQ(crossing(key), "-|-|-");
    const db::Outcome undoneAgain = passdesk::UndoCrossOff(key);
    EXPECT_TRUE(undoneAgain.refused);
    EXPECT_EQ(undoneAgain.status, passdesk::kNotCrossedYet);
    // The line crossed off by another user loses that user's name with the undo as well.
    ASSERT_EQ(passdesk::UndoCrossOff("202612310001006").status, db::kOk);
    EXPECT_EQ(crossing("202612310001006"), "-|-|-");
}

// The two refusals carry different statuses, and the returned dish must be left without any trace
// of the attempt.
TEST_P(PassList, RefusesReturnedAndMissingLines) {
    const db::Outcome returned = passdesk::CrossOff("202612310001004", "us000007", "王划菜");
    EXPECT_TRUE(returned.refused);
    EXPECT_EQ(returned.status, passdesk::kReturnedDish);
    EXPECT_EQ(crossing("202612310001004"), "-|-|-");
    const db::Outcome missing = passdesk::CrossOff("202612319999999", "us000007", "王划菜");
    EXPECT_TRUE(missing.refused);
    EXPECT_EQ(missing.status, passdesk::kNoSuchDish);
}

TEST_P(PassList, TwoPassesCrossingOneDishOneWins) {
    const QString key = "202612310001005";
    db::Outcome outcomes[2];
    // Each station writes its own element of outcomes, so the two calls share nothing here but the
    // database line they compete for.
    RunStations(2, [&](int station) {
        outcomes[station] = passdesk::CrossOff(key, station == 0 ? "us000007" : "us000008",
                                               station == 0 ? "王划菜" : "李划菜");
    });
    // Either station may win. If neither succeeded, winner is 1 and the ASSERT stops the test; if
    // both did, winner is 0 and the check on the loser fails.
    const int winner = outcomes[0].ok() ? 0 : 1;
    const db::Outcome &loser = outcomes[1 - winner];
    ASSERT_TRUE(outcomes[winner].ok()) << outcomes[winner].status.toStdString();
    EXPECT_EQ(outcomes[winner].rows, 1);
    EXPECT_TRUE(loser.refused) << loser.status.toStdString();
    EXPECT_EQ(loser.status, passdesk::kCrossedElsewhere);
    // User and name must come from the same station; a mix would mean both had written.
    EXPECT_EQ(crossing(key).section('|', 1), winner == 0 ? "us000007|王划菜" : "us000008|李划菜");
}

// TEST_P bodies run only once their suite is instantiated, which happens here.
LUMORA_ON_BOTH_ENGINES(PassList);

} // namespace
} // namespace lumora::testing
