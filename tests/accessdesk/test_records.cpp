// The statements of the rights administration on both engines: the three trees, the link rows, the
// users with their refusals, and deletes that take their links along, so that a key drawn again
// inherits nothing.
#include "accessdesk/records.h"
#include "db/secret.h"
#include "db/status.h"
#include "session/rights.h"
#include "test_database.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <tuple>

using namespace lumora;
using namespace lumora::accessdesk;
using lumora::testing::DatabaseTest;

// Each test is a TEST_P, so its body runs once per engine given by the last line of the file. The
// tests write through the record functions and then count or read the tables with plain SQL, so a
// function that answers OK without writing, or refuses after writing, is caught.
class AccessRecords : public DatabaseTest {
protected:
    // Counts link rows. The condition is pasted into the statement as it stands, while the values
    // fill its question marks in order, so keys known only at run time go into the values.
    int links(const QString &where, const QVariantList &values = {}) {
        return scalar("select count(*) from kovarin_udrrrelation where " + where, values).toInt();
    }
    // An empty first argument makes SaveUser create a user and hand the drawn key back through the
    // last one. The check is EXPECT because a gtest ASSERT returns without a value and cannot
    // stand in a function that returns one; after a failed save the test therefore goes on with
    // whatever key it got.
    QString createUser(const QString &name, const QString &login, const QString &unit = "dp00") {
        QString key;
        EXPECT_EQ(SaveUser({}, {name, login, "secret", "正常", "100", ""}, unit, &key), db::kOk);
        return key;
    }
};

TEST_P(AccessRecords, TreeRowsGetKeysUnderTheirParentAndKeepItWhenRenamed) {
    // Both trees go through the same steps, with prefix, root and column names taken from the
    // TreeTable, so nothing in the loop may name a column or key of one tree alone.
    for (const TreeTable *t : {&UnitTable(), &GroupTable()}) {
        QString top, child;
        ASSERT_EQ(CreateTreeRow(*t, t->root, "  总部 ", " 备注 ", &top), db::kOk);
        // Each tree numbers its own rows: the second pass starts again at 000001 although the
        // first has already drawn two keys. This needs a database in which neither tree has drawn
        // a key before.
        EXPECT_EQ(top, t->prefix + "000001");
        ASSERT_EQ(CreateTreeRow(*t, top, "厨房", "", &child), db::kOk);
        EXPECT_EQ(child, t->prefix + "000002");
        ASSERT_EQ(RenameTreeRow(*t, child, " 后厨 ", "二楼"), db::kOk);

        QVector<TreeRow> rows;
        ASSERT_EQ(ReadTreeRows(*t, &rows), db::kOk);
        // Two rows, not three: the root is a parent key that the rows refer to and is not itself
        // read as a row.
        ASSERT_EQ(rows.size(), 2);
        QString status;
        const auto under = ReadChildRows(*t, top, &status);
        // The status is asserted before the record set is touched, since the lines below
        // dereference it.
        ASSERT_EQ(status, db::kOk);
        ASSERT_EQ(under->recordCount(), 1);
        EXPECT_EQ(under->text(t->name), "后厨");
        EXPECT_EQ(under->text(t->remark), "二楼");
        EXPECT_EQ(under->text(t->parent), top);
        EXPECT_EQ(ReadChildRows(*t, t->root, &status)->text(t->name), "总部") << "stored without the blanks";

        // Starting at -1 makes sure that the 0 expected for the childless row further down is a
        // real answer and not a variable left alone.
        int count = -1;
        ASSERT_EQ(CountChildRows(*t, top, &count), db::kOk);
        EXPECT_EQ(count, 1);
        ASSERT_EQ(CountChildRows(*t, child, &count), db::kOk);
        EXPECT_EQ(count, 0);
    }
}

TEST_P(AccessRecords, OnlyUserLinksCountAsUsersOfAUnitOrAGroup) {
    // This row grants a right to the group. It names the group but no user, so the count of users
    // must stay 0.
    exec("insert into kovarin_udrrrelation (rlnbr, rtnbr) values ('rl000001', 'rt000027')");
    int users = -1;
    ASSERT_EQ(CountLinkedUsers(GroupTable(), "rl000001", &users), db::kOk);
    EXPECT_EQ(users, 0);
    exec("insert into kovarin_udrrrelation (usnbr, rlnbr) values ('us000009', 'rl000001')");
    exec("insert into kovarin_udrrrelation (usnbr, dpnbr) values ('us000009', 'dp000001')");
    ASSERT_EQ(CountLinkedUsers(GroupTable(), "rl000001", &users), db::kOk);
    // Two rows name the group by now, the grant and the membership, and just the one with a user
    // key counts.
    EXPECT_EQ(users, 1);
    ASSERT_EQ(CountLinkedUsers(UnitTable(), "dp000001", &users), db::kOk);
    EXPECT_EQ(users, 1);
}

TEST_P(AccessRecords, ALinkIsStoredOnceHoweverOftenItIsMade) {
    exec("insert into kovarin_user (usrfnbr, usname, usflag) values ('us000005', '钱五', '正常')");
    // Two equal rows from before: the next tick leaves one, the next untick none.
    exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000005', 'rt000030')");
    exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000005', 'rt000030')");
    // The first call meets two equal rows and the second meets one. Both must end at exactly one
    // row, so a plain insert (3, then 4) or an insert that is skipped when a row exists (2) would
    // fail the count below.
    ASSERT_EQ(Link("usnbr", "us000005", "rtnbr", "rt000030"), db::kOk);
    ASSERT_EQ(Link("usnbr", "us000005", "rtnbr", "rt000030"), db::kOk);
    EXPECT_EQ(links("usnbr = 'us000005' and rtnbr = 'rt000030'"), 1);
    EXPECT_EQ(links("usnbr = 'us000005' and rtnbr = 'rt000030' and dpnbr is null and rlnbr is null"), 1)
        << "the other two columns stay empty";
    QSet<QString> keys;
    ASSERT_EQ(LinkedKeys("usnbr", "us000005", "rtnbr", &keys), db::kOk);
    EXPECT_EQ(keys, QSet<QString>{"rt000030"});
    ASSERT_EQ(Unlink("usnbr", "us000005", "rtnbr", "rt000030"), db::kOk);
    EXPECT_EQ(links("usnbr = 'us000005'"), 0);

    // Column names cannot be bound like values, so Link has to refuse any pair it does not know
    // before building a statement. The pairs try the same column twice, a column with SQL behind
    // it, and an unknown subject.
    for (const auto &[subject, node] :
         {std::pair{"usnbr", "usnbr"}, {"usnbr", "rtnbr; drop table x"}, {"x", "rtnbr"}})
        EXPECT_NE(Link(subject, "a", node, "b"), db::kOk) << subject << " " << node;

    // A row another station deleted since the tree was read links nothing; a tree's root is no row.
    for (const auto &[subject, subjectKey, node, nodeKey] :
         {std::tuple{"usnbr", "us000099", "rtnbr", "rt000030"},
          {"usnbr", "us000005", "rtnbr", "rt999999"},
          {"usnbr", "us000005", "dpnbr", "dp000099"},
          {"rlnbr", "rl000099", "rtnbr", "rt000030"}})
        EXPECT_EQ(Link(subject, subjectKey, node, nodeKey), kLinkedRowGone) << subjectKey << " " << nodeKey;
    // The refusals above must also leave no row behind. The count can be 0 because the user's
    // earlier link was taken away by Unlink.
    EXPECT_EQ(links("usnbr in ('us000005', 'us000099') or rlnbr = 'rl000099'"), 0);
    // The root key is accepted as a node although no department row carries it; a test for the row
    // alone would make it impossible to put a user directly under the root.
    ASSERT_EQ(Link("usnbr", "us000005", "dpnbr", UnitTable().root), db::kOk);
}

TEST_P(AccessRecords, DeletingATreeRowTakesItsLinksAlong) {
    QString group, other;
    ASSERT_EQ(CreateTreeRow(GroupTable(), "rl00", "收银组", "", &group), db::kOk);
    ASSERT_EQ(CreateTreeRow(GroupTable(), "rl00", "厨房组", "", &other), db::kOk);
    ASSERT_EQ(Link("rlnbr", group, "rtnbr", "rt000030"), db::kOk);
    // Both groups hold the same right, so a delete that cleared links by the right instead of by
    // the group would also take this row and fail the count for the other group.
    ASSERT_EQ(Link("rlnbr", other, "rtnbr", "rt000030"), db::kOk);
    ASSERT_EQ(DeleteTreeRow(GroupTable(), group), db::kOk);
    EXPECT_EQ(links("rlnbr = ?", {group}), 0);
    EXPECT_EQ(links("rlnbr = ?", {other}), 1) << "another group's grants stay";

    // A right without sub-rights goes with every grant that names it.
    exec("insert into kovarin_right (rtrfnbr, rtpnbr, rtname) values ('rt950001', 'rt00', '临时')");
    // The right is given once to a user and once to a group. Deleting it must clear both rows,
    // which differ in their subject column and share only the right's key.
    ASSERT_EQ(Link("usnbr", "us000001", "rtnbr", "rt950001"), db::kOk);
    ASSERT_EQ(Link("rlnbr", other, "rtnbr", "rt950001"), db::kOk);
    ASSERT_EQ(DeleteTreeRow(RightTable(), "rt950001"), db::kOk);
    EXPECT_EQ(links("rtnbr = 'rt950001'"), 0);
    EXPECT_EQ(scalar("select count(*) from kovarin_right where rtrfnbr = 'rt950001'"), "0");
}

TEST_P(AccessRecords, AUserIsCreatedWithItsUnitAndAOneWayPassword) {
    QString unit;
    ASSERT_EQ(CreateTreeRow(UnitTable(), "dp00", "前厅", "", &unit), db::kOk);
    QString key;
    // The text boxes arrive with blanks around them. They are stripped before storing, and the
    // password before hashing, which is why " pw1 " is later verified as "pw1".
    ASSERT_EQ(SaveUser({}, {" 王小明 ", " wxm ", " pw1 ", "正常", " 95 ", " 领班 "}, unit, &key), db::kOk);
    EXPECT_TRUE(QRegularExpression("^us[0-9]{6}$").match(key).hasMatch()) << key.toStdString();
    // Creating the user also writes its unit link, as one row with the group and right columns
    // left null.
    EXPECT_EQ(links("usnbr = ? and dpnbr = ? and rlnbr is null and rtnbr is null", {key, unit}), 1);
    QString status;
    const auto users = ReadUnitUsers(unit, &status);
    ASSERT_EQ(status, db::kOk);
    ASSERT_EQ(users->recordCount(), 1);
    EXPECT_EQ(users->text("usname"), "王小明");
    EXPECT_EQ(users->text("uslogid"), "wxm");
    EXPECT_EQ(users->text("usdesc"), "领班");
    EXPECT_DOUBLE_EQ(users->value("uszkl").toDouble(), 95);
    // An index of -1 means that the column is absent from the record set, which is stronger than
    // finding it empty.
    EXPECT_EQ(users->fieldIndex("uspwd"), -1) << "no list holds the password";

    const QString stored = scalar("select uspwd from kovarin_user where usrfnbr = ?", {key});
    EXPECT_NE(stored, "pw1");
    EXPECT_TRUE(db::VerifyPassword(stored, "pw1"));

    // Saved unchanged, with an empty password box: the user's own login id is no conflict, the
    // password stays; a new one replaces it.
    ASSERT_EQ(SaveUser(key, {"王小明", "wxm", "", "暂停", "95", ""}, unit), db::kOk);
    // The stored text itself is compared, so the column must be untouched; verifying "pw1" again
    // would also pass if the password had been hashed anew.
    EXPECT_EQ(scalar("select uspwd from kovarin_user where usrfnbr = ?", {key}), stored);
    EXPECT_EQ(scalar("select usflag from kovarin_user where usrfnbr = ?", {key}), "暂停");
    ASSERT_EQ(SaveUser(key, {"王小明", "wxm", "pw2", "正常", "100", ""}, unit), db::kOk);
    EXPECT_TRUE(db::VerifyPassword(scalar("select uspwd from kovarin_user where usrfnbr = ?", {key}), "pw2"));
    // The unit is handed to SaveUser on each save, yet for an existing key it adds no second link.
    EXPECT_EQ(links("usnbr = ?", {key}), 1) << "saving never changes a user's units";
}

TEST_P(AccessRecords, BadUserInputIsRefusedAndWritesNothing) {
    // The login id "ls" is what the "LS" case below collides with: login ids are compared without
    // regard to case.
    const QString existing = createUser("李四", "ls");
    // A user from before without a password: an empty box has nothing to keep.
    exec("insert into kovarin_user (usrfnbr, usname, usflag) values ('us000050', '无密码', '正常')");
    // An empty key creates and a filled one modifies. The discount cases part text from range:
    // "inf" and "9e1" are refused as no number, though a floating point parser may read them as
    // infinity and 90, while "100000" is a number and gets the range message.
    const struct {
        const char *key; // "existing" for a modification of 李四
        // The order is name, login id, password, state, lowest discount, remark. Each case spoils
        // one of them and keeps the others valid, so the refusal can only come from that one.
        UserFields fields;
        const char *refusal;
    } cases[] = {
        {"", {"", "zs", "pw", "正常", "100", ""}, "姓名不可为空！"},
        {"", {"   ", "zs", "pw", "正常", "100", ""}, "姓名不可为空！"},
        {"", {"张三", "  ", "pw", "正常", "100", ""}, "登录ID不可为空！"},
        {"", {"张三", "admin", "pw", "正常", "100", ""}, "登录ID已经存在！"},
        {"", {"张三", "LS", "pw", "正常", "100", ""}, "登录ID已经存在！"},
        {"", {"张三", "zs", "  ", "正常", "100", ""}, "密码不可为空！"},
        {"", {"张三", "zs", "pw", "正常", "九五", ""}, "最低打折必须是数字！"},
        {"", {"张三", "zs", "pw", "正常", "inf", ""}, "最低打折必须是数字！"},
        {"", {"张三", "zs", "pw", "正常", "9e1", ""}, "最低打折必须是数字！"},
        {"", {"张三", "zs", "pw", "正常", "100000", ""}, "最低打折必须在0到100之间！"},
        {"", {"张三", "zs", "pw", "正常", "", ""}, "最低打折必须是数字！"}, // a cleared box is no limit
        {"", {"张三", "zs", "pw", "正常", "  ", ""}, "最低打折必须是数字！"},
        {"existing", {"李四", "admin", "", "正常", "100", ""}, "登录ID已经存在！"},
        {"existing", {"李四", "ls", "", "正常", "abc", ""}, "最低打折必须是数字！"},
        {"existing", {"李四", "ls", "", "正常", "", ""}, "最低打折必须是数字！"},
        {"us000050", {"无密码", "wmm", "", "正常", "100", ""}, "密码不可为空！"},
        {"us000050", {"无密码", "wmm", "   ", "正常", "100", ""}, "密码不可为空！"},
    };
    // Taken after both users are set up, so one user written by any refused case changes the
    // count.
    const QString before = scalar("select count(*) from kovarin_user");
    for (const auto &c : cases) {
        // The key of the existing user is drawn at run time and cannot stand in the table, so the
        // word "existing" marks it and is swapped here. Other keys are used as written, the empty
        // one included.
        const QString key =
            QLatin1String(c.key) == QLatin1String("existing") ? existing : QString::fromLatin1(c.key);
        EXPECT_EQ(SaveUser(key, c.fields, "dp00"), QString::fromUtf8(c.refusal))
            << c.fields.loginId.toStdString();
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_user"), before);
    // The count cannot show a refused modification that wrote anyway, so the old login id and
    // discount are read back as well.
    EXPECT_EQ(scalar("select uslogid from kovarin_user where usrfnbr = ?", {existing}), "ls");
    EXPECT_EQ(scalar("select uszkl from kovarin_user where usrfnbr = ?", {existing}).toDouble(), 100);
    // The row was inserted without a login id; a null here shows that neither refused save stored
    // "wmm".
    EXPECT_EQ(scalar("select count(*) from kovarin_user where usrfnbr = 'us000050' and uslogid is null"),
              "1");
}

TEST_P(AccessRecords, OneLoginIdIsOneUserEvenWhenStationsSaveItAtOnce) {
    // Each round three stations at once: two create a user with the round's login id, the third
    // gives it to a user from before. Exactly one of them gets it; the others are refused.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        const QString login = QString("zs%1").arg(round);
        const QString old = QString("old%1").arg(round);
        // The user to be renamed is created before the stations start, so all three compete for
        // the login id alone.
        const QString renamed = createUser(QString("旧%1").arg(round), old);
        // Each station writes only its own element, so the array needs no lock, and it is read
        // only after RunStations has returned.
        QString answers[3];
        lumora::testing::RunStations(3, [&](int station) {
            const QString name = QString("张三%1").arg(station);
            answers[station] =
                station == 2
                    ? SaveUser(renamed, {name, login, "", "正常", "100", ""}, "dp00")
                    : SaveUser({}, {name, login, QString("pw%1").arg(station), "正常", "100", ""}, "dp00");
        });
        QStringList refused;
        for (const QString &answer : answers)
            if (answer != db::kOk)
                refused << answer;
        // Both losers must get the ordinary refusal. A station that loses the race inside the
        // database and passes on an engine error would put another text into the list and fail
        // here.
        EXPECT_EQ(refused, (QStringList{"登录ID已经存在！", "登录ID已经存在！"}))
            << "round " << round << ": "
            << QStringList(std::begin(answers), std::end(answers)).join(' ').toStdString();
        EXPECT_EQ(scalar("select count(*) from kovarin_user where uslogid = ?", {login}), "1") << round;
        // Which station wins is left open. If station 2 did, its row carries the round's login id;
        // otherwise it must still have the old one.
        EXPECT_EQ(scalar("select uslogid from kovarin_user where usrfnbr = ?", {renamed}),
                  answers[2] == db::kOk ? login : old)
            << "a refused rename writes nothing";
    }
}

TEST_P(AccessRecords, TheLowestDiscountIsAPercentFromZeroToAHundred) {
    const QString user = createUser("钱七", "qq");
    const QString outside = "最低打折必须在0到100之间！";
    // The cases run in order on one user and build on each other. "0" is stored first, the five
    // refused values after it must leave that 0 in place, and only "0.5" replaces it. Moving a
    // case changes what the next refused ones should find.
    const struct {
        const char *box;
        QString answer;
        const char *stored; // after the save
    } cases[] = {
        {"0", db::kOk, "0"}, // no limit, as before
        {"-10", outside, "0"},     {"-0.01", outside, "0"},   {"150", outside, "0"},
        {"100.01", outside, "0"},  {"99999", outside, "0"},   {"0.5", db::kOk, "0.5"},
        {" 100 ", db::kOk, "100"}, {"85.5", db::kOk, "85.5"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SaveUser(user, {"钱七", "qq", "", "正常", c.box, ""}, "dp00"), c.answer) << c.box;
        // The stored value goes through a double and back to text, so trailing zeros do not
        // matter: 85.50 and 85.5 both compare as "85.5".
        EXPECT_EQ(
            QString::number(scalar("select uszkl from kovarin_user where usrfnbr = ?", {user}).toDouble()),
            QString::fromLatin1(c.stored))
            << c.box;
    }
    const QString before = scalar("select count(*) from kovarin_user");
    // Creation takes another path than modification, so the range is tried there too, once below
    // and once above.
    for (const char *box : {"-10", "150"})
        EXPECT_EQ(SaveUser({}, {"孙八", "sb", "pw", "正常", box, ""}, "dp00"), outside) << box;
    EXPECT_EQ(scalar("select count(*) from kovarin_user"), before) << "a new user is refused alike";
}

TEST_P(AccessRecords, NoDiscountLimitStaysWhereTheRowHeldItAndIsNeverMadeByAnEmptyBox) {
    // A user from before whose row holds no lowest discount: its box shows empty.
    exec("insert into kovarin_user (usrfnbr, uslogid, uspwd, usname, usflag) values ('us000060', 'old', ?, "
         "'老用户', '正常')",
         {db::HashPassword("pw")});
    // A null reads as an empty text and is reported as "none", which keeps it apart from a stored
    // 0. Converting straight to a number would make both 0.
    const auto discount = [&] {
        const QString stored = scalar("select uszkl from kovarin_user where usrfnbr = 'us000060'");
        return stored.isEmpty() ? QString("none") : QString::number(stored.toDouble());
    };
    // The order matters: the same empty box is accepted in the first step, where the row holds
    // null, and refused in the third, where it holds 90. SaveUser therefore has to judge an empty
    // box by the stored row.
    const struct {
        const char *box, *answer, *stored;
    } steps[] = {
        {"", "OK", "none"}, // saved as it is shown: the row keeps its no limit
        {" 90 ", "OK", "90"},
        {"", "最低打折必须是数字！", "90"}, // from now on a number, as for every other user
    };
    for (const auto &step : steps) {
        // The password box is empty in every step, which works because the row was inserted with a
        // hash; without one the save would be refused for the password instead.
        EXPECT_EQ(SaveUser("us000060", {"老用户", "old", "", "正常", step.box, "备注"}, "dp00"),
                  QString::fromUtf8(step.answer))
            << step.box;
        EXPECT_EQ(discount(), QString::fromUtf8(step.stored)) << step.box;
    }
    EXPECT_EQ(scalar("select usdesc from kovarin_user where usrfnbr = 'us000060'"), "备注");
}

TEST_P(AccessRecords, ARowAnotherStationDeletedIsNotSavedAgain) {
    const QString gone = "该记录已被删除，不能保存！";
    QString unit, group;
    ASSERT_EQ(CreateTreeRow(UnitTable(), "dp00", "前厅", "", &unit), db::kOk);
    ASSERT_EQ(CreateTreeRow(GroupTable(), "rl00", "收银组", "", &group), db::kOk);
    const QString user = createUser("周九", "zj", unit);
    // The boxes still show each row while another station deletes it.
    lumora::testing::RunStations(1, [&](int) {
        // The user is linked to this unit, and all three rows are gone before any save below. The
        // local keys still hold their old values, just as open boxes would.
        EXPECT_EQ(DeleteTreeRow(UnitTable(), unit), db::kOk);
        EXPECT_EQ(DeleteTreeRow(GroupTable(), group), db::kOk);
        EXPECT_EQ(DeleteUser(user), db::kOk);
    });
    EXPECT_EQ(RenameTreeRow(UnitTable(), unit, "大厅", ""), gone);
    EXPECT_EQ(RenameTreeRow(GroupTable(), group, "收银", "夜班"), gone);
    // Tried with and without a password, since the two saves differ in whether the password is
    // written and both must notice the missing row.
    for (const QString &password : {QString(), QString("pw")})
        EXPECT_EQ(SaveUser(user, {"周九", "zj", password, "正常", "100", ""}, unit), gone)
            << password.toStdString();
    // An empty discount is refused for some rows and allowed for others, so the row has to be
    // looked up first, and its absence is the answer.
    EXPECT_EQ(SaveUser(user, {"周九", "zj", "", "正常", "", ""}, unit), gone)
        << "before the empty box's test";
    // A save that fell back to inserting when it found no row would bring one back; the three
    // counts rule that out.
    EXPECT_EQ(scalar("select count(*) from kovarin_department"), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_role"), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_user where usrfnbr = ? or uslogid = 'zj'", {user}), "0");

    // A row still there saves unchanged, as often as it is saved: the guard counts the row, not a change.
    ASSERT_EQ(CreateTreeRow(UnitTable(), "dp00", "后厨", "", &unit), db::kOk);
    const QString kept = createUser("吴十", "ws", unit);
    // Both passes send what the rows already hold. An engine may report no changed rows for such
    // an update, and that must not be taken for a deleted row.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(RenameTreeRow(UnitTable(), unit, "后厨", ""), db::kOk);
        EXPECT_EQ(SaveUser(kept, {"吴十", "ws", "", "正常", "100", ""}, unit), db::kOk);
    }
}

TEST_P(AccessRecords, AUserListedUnderEveryUnitButNeverTheAdministrator) {
    // This user ends up with two units: the default dp00 from creation and dp000007 from the link
    // below.
    const QString user = createUser("赵六", "zl");
    exec("insert into kovarin_department (dprfnbr, dppnbr, dpname) values ('dp000007', 'dp00', '后厨')");
    ASSERT_EQ(Link("usnbr", user, "dpnbr", "dp000007"), db::kOk);
    // The login id stays null here. In SQL a comparison such as uslogid <> 'admin' is not true for
    // null, so leaving out the administrator that way would drop this user too.
    exec("insert into kovarin_user (usrfnbr, usname, usflag) values ('us000050', '无登录', '正常')");
    // Inserted directly, because dp000009 has no department row and Link would refuse it. The user
    // must be listed under that key all the same.
    exec("insert into kovarin_udrrrelation (usnbr, dpnbr) values ('us000050', 'dp000009')");
    QString status;
    EXPECT_EQ(ReadUnitUsers("dp00", &status)->recordCount(), 1) << "the administrator is linked to dp00 too";
    EXPECT_EQ(ReadUnitUsers("dp000009", &status)->recordCount(), 1)
        << "a user without a login id is still listed";
    EXPECT_EQ(ReadUnitUsers("dp000007", &status)->recordCount(), 1);
    QVector<UnitUser> byUnit;
    ASSERT_EQ(ReadUsersByUnit(&byUnit), db::kOk);
    // Three entries for two users: one per link row, so the user with two units appears twice.
    ASSERT_EQ(byUnit.size(), 3);
    QStringList keys;
    for (const UnitUser &u : byUnit)
        keys << u.key;
    // Sorting makes the result independent of the order in which the rows are read. The expected
    // list relies on the drawn key sorting before us000050.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{user, user, "us000050"}));
}

TEST_P(AccessRecords, ADeletedUsersKeyIsNeverDrawnAgainSoNothingIsInherited) {
    QString group;
    ASSERT_EQ(CreateTreeRow(GroupTable(), "rl00", "经理", "", &group), db::kOk);
    ASSERT_EQ(Link("rlnbr", group, "rtnbr", "rt000030"), db::kOk);
    const QString old = createUser("旧经理", "old");
    // The user gets rights by two ways, rt000030 through the group and rt000031 directly, so that
    // neither can survive the delete unnoticed.
    ASSERT_EQ(Link("usnbr", old, "rlnbr", group), db::kOk);
    ASSERT_EQ(Link("usnbr", old, "rtnbr", "rt000031"), db::kOk);
    // Shows that the right really reaches the user through the group; without this, the refusals
    // for the new user below would prove nothing.
    ASSERT_TRUE(session::CheckRight(old, "rt000030").held);
    exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, 'fk000001')", {old});

    ASSERT_EQ(DeleteUser(old), db::kOk);
    EXPECT_EQ(links("usnbr = ?", {old}), 0);
    EXPECT_EQ(scalar("select count(*) from kovarin_ufrelation where ufusnbr = ?", {old}), "0")
        << "the storerooms given to the user go with it";
    const QString again = createUser("新收银", "new");
    // The row planted next still names the old key. Were that key drawn again, the new user would
    // hold rt000032 at once.
    ASSERT_NE(again, old) << "a deleted user's key is never handed out again";
    // Even a link row another program left behind under the old key reaches no new user.
    exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values (?, 'rt000032')", {old});
    EXPECT_FALSE(session::CheckRight(again, "rt000032").held);
    EXPECT_FALSE(session::CheckRight(again, "rt000030").held);
    EXPECT_FALSE(session::CheckRight(again, "rt000031").held);
    EXPECT_EQ(links("usnbr = ?", {again}), 1) << "only its new unit";
}

TEST_P(AccessRecords, TheAdministratorIsNeverDeleted) {
    // The key is looked up by login id, so the test does not depend on the number the
    // administrator's row has.
    const QString admin = scalar("select usrfnbr from kovarin_user where uslogid = 'admin'");
    EXPECT_EQ(DeleteUser(admin), "系统管理员不可删除！");
    EXPECT_EQ(scalar("select count(*) from kovarin_user where uslogid = 'admin'"), "1");
    // The links must survive as well: the refusal has to come before any link is removed, or the
    // administrator would keep the row and lose its units and rights.
    EXPECT_GT(links("usnbr = ?", {admin}), 0);
}

// Gives the TEST_P bodies above their parameter, one engine each; without it none of them would
// run.
LUMORA_ON_BOTH_ENGINES(AccessRecords);
