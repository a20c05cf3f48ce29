// The bar's function rights on a database made before them: lumora-db create adds the seed's missing
// rights and grants each to the groups that enter the program, so that no house is locked out.
#include "db/status.h"
#include "session/rights.h"
#include "setup.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::DatabaseTest;

class BarRights : public DatabaseTest {
protected:
    QString count(const QString &where, const QVariantList &values = {}) {
        return scalar("select count(*) from kovarin_udrrrelation where " + where, values);
    }
};

TEST_P(BarRights, CreateOnAnOlderDatabaseAddsTheNewRightsAndGrantsThemToTheGroupsThatEnter) {
    const QStringList fresh = {"rt000142", "rt000143", "rt000144", "rt000145"};
    // The database as an older version made it: without the codes, nobody holding them.
    exec("delete from kovarin_udrrrelation where rtnbr in ('rt000142', 'rt000143', 'rt000144', 'rt000145')");
    exec("delete from kovarin_right where rtrfnbr in ('rt000142', 'rt000143', 'rt000144', 'rt000145')");
    exec("insert into kovarin_udrrrelation (rlnbr, rtnbr) values ('rl000001', 'rt000007'), "
         "('rl000002', 'rt000139'), ('rl000003', 'rt000005'), ('rl000003', 'rt000144')");
    // A user in the storekeeper's inbound group (which enters cellarkeeper) and one holding an entry
    // code only as a user.
    exec("insert into kovarin_udrrrelation (usnbr, rlnbr) values ('us000050', 'rl000001'), ('us000051', "
         "'rl000002')");
    ASSERT_FALSE(session::CheckRight("us000050", "rt000142").held);

    QStringList missing;
    ASSERT_EQ(setup::FindMissingRights(&missing), db::kOk);
    EXPECT_EQ(missing, fresh);
    ASSERT_EQ(setup::CreateSuiteDatabase({}), db::kOk);
    ASSERT_EQ(setup::FindMissingRights(&missing), db::kOk);
    EXPECT_TRUE(missing.isEmpty());

    struct Case {
        const char *group;
        const char *right;
        const char *rows;
    } cases[] = {
        {"rl000001", "rt000142", "1"}, {"rl000001", "rt000145", "1"}, // enters through storekeeper's code
        {"rl000002", "rt000142", "0"}, // a storekeeper right that enters nothing here
        {"rl000003", "rt000143", "1"}, {"rl000003", "rt000144", "1"}, // already held: no second row
    };
    for (const Case &c : cases)
        EXPECT_EQ(count("rlnbr = ? and rtnbr = ? and usnbr is null", {c.group, c.right}), c.rows)
            << c.group << " " << c.right;
    for (const QString &code : fresh) {
        EXPECT_EQ(scalar("select rtpnbr from kovarin_right where rtrfnbr = ?", {code}), "rt900007");
        EXPECT_EQ(
            count("rtnbr = ? and usnbr = (select usrfnbr from kovarin_user where uslogid = 'admin')", {code}),
            "1");
    }
    EXPECT_TRUE(session::CheckRight("us000050", "rt000144").held);
    EXPECT_FALSE(session::CheckRight("us000051", "rt000144").held);

    // A second run finds nothing to do and writes nothing.
    const QString rows = scalar("select count(*) from kovarin_udrrrelation");
    ASSERT_EQ(setup::CreateSuiteDatabase({}), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_udrrrelation"), rows);
}

LUMORA_ON_BOTH_ENGINES(BarRights);
