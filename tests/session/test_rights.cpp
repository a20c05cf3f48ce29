// The rights check over a small tree of rights and groups, and with the database stopped, on both
// engines.
#include "db/connection.h"
#include "db/status.h"
#include "session/rights.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::session::CheckRight;
using lumora::session::RightRefusal;
using lumora::testing::DatabaseTest;

// rights:  ra000001 (top) > ra000002 > ra000003 > ra000004;   rb000001 (top)
// groups:  gl000001 > gl000002 > gl000003;  gl000008 <-> gl000009 (a cycle)
// users:   u1 granted ra000001 directly; u2 in gl000001 (its sub-group gl000002 holds rb000001);
//          u3 in gl000002 only; u4 linked to a unit only; u5 in the cycle, which holds nothing;
//          u6 granted the code rz000999 that has no row.
class Rights : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QStringList rights{"ra000001|rt00", "ra000002|ra000001", "ra000003|ra000002",
                                 "ra000004|ra000003", "rb000001|rt00"};
        for (const QString &r : rights)
            exec("insert into kovarin_right (rtrfnbr, rtpnbr, rtname) values (?, ?, 'x')",
                 {r.section('|', 0, 0), r.section('|', 1, 1)});
        const QStringList groups{"gl000001|rl00", "gl000002|gl000001", "gl000003|gl000002",
                                 "gl000008|gl000009", "gl000009|gl000008"};
        for (const QString &g : groups)
            exec("insert into kovarin_role (rlrfnbr, rlpnbr, rlname) values (?, ?, 'x')",
                 {g.section('|', 0, 0), g.section('|', 1, 1)});
        link("u1", "", "", "ra000001");
        link("u2", "", "gl000001", "");
        link("", "", "gl000002", "rb000001");
        link("u3", "", "gl000002", "");
        link("", "", "gl000001", "ra000004");
        link("u4", "dp000001", "", "");
        link("", "dp000001", "", "ra000001");
        link("u5", "", "gl000008", "");
        link("u6", "", "", "rz000999");
    }
    void link(const QString &user, const QString &unit, const QString &group, const QString &right) {
        auto v = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        exec("insert into kovarin_udrrrelation (usnbr, dpnbr, rlnbr, rtnbr) values (?, ?, ?, ?)",
             {v(user), v(unit), v(group), v(right)});
    }
};

TEST_P(Rights, AnswersFromTheTrees) {
    struct Case {
        const char *user, *right;
        bool held;
        const char *why;
    } cases[] = {
        {"u1", "ra000001", true, "direct grant"},
        {"u1", "ra000004", true, "grant three levels up"},
        {"u1", "rb000001", false, "another branch"},
        {"u2", "ra000004", true, "via the user's group"},
        {"u2", "rb000001", true, "via a sub-group of the user's group"},
        {"u3", "rb000001", true, "the sub-group's own grant"},
        {"u3", "ra000004", false, "a sub-group does not hold its parent's grants"},
        {"u4", "ra000001", false, "unit links grant nothing"},
        {"u5", "ra000001", false, "a group cycle ends and grants nothing"},
        {"u6", "rz000999", true, "a code without a row, granted itself"},
        {"u1", "rz000999", false, "a code without a row, not granted"},
        {"u1", "rt00", false, "the root is never held"},
        {"nobody", "ra000001", false, "a user without grants"},
        {"", "ra000001", false, "no user"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckRight(c.user, c.right).held, c.held) << c.user << " " << c.right << ": " << c.why;
}

// A database that cannot be reached leaves the right unknown: not held, and the refusal is the
// database's message, never the one of a right not held; once it answers again, the right holds.
TEST_P(Rights, ARightThatCannotBeReadRefusesWithTheDatabasesMessage) {
    const QString noRight = QStringLiteral("您没有销售报表的权限！");
    {
        lumora::testing::DatabaseStopped stopped(station());
        for (const char *user : {"u1", "u2", "nobody"}) {
            const lumora::session::RightCheck check = CheckRight(user, "ra000004");
            EXPECT_FALSE(check.held) << user;
            EXPECT_TRUE(stopped.says(check.status)) << user << ": " << check.status.toStdString();
            EXPECT_EQ(RightRefusal(user, "ra000004", noRight), check.status) << user;
        }
    }
    EXPECT_EQ(CheckRight("u2", "ra000004").status, kOk);
    EXPECT_EQ(RightRefusal("u2", "ra000004", noRight), "");
    EXPECT_EQ(RightRefusal("u3", "ra000004", noRight), noRight);
}

LUMORA_ON_BOTH_ENGINES(Rights);
