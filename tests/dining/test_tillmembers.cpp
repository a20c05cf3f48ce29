// The till's member statements on both engines: active cards and their passwords, the member list
// of a card number, the query's filters and the registration's duplicates and keys.
#include "db/connection.h"
#include "db/status.h"
#include "dining/tillmembers.h"
#include "test_tillmembers_floor.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::TillMembersFloor;

namespace {

// Order and repeats are kept, so comparing with an expected list also checks the sorting and that
// no member comes twice.
QStringList memberKeys(const QVector<TillCard> &cards) {
    QStringList keys;
    for (const TillCard &c : cards)
        keys << c.member.key;
    return keys;
}

// The same for grid rows. A row too short to hold the key column would give an empty text here
// instead of a crash.
QStringList rowKeys(const db::RecordSet &rows) {
    QStringList keys;
    for (const QVariantList &r : rows.rows())
        keys << r.value(kMemberKey).toString();
    return keys;
}

} // namespace

TEST(TillMemberValues, PointsStandardGoesToTheNearestWholeNumberHalvesToEven) {
    // 2.5 and 0.5 go down to 2 and 0 while 3.5 goes up to 4, since a half goes to the even
    // neighbour. NULL, text that is no number and negative values give 0, and 40000 is held at
    // 32767, the largest signed 16-bit number.
    const struct {
        QVariant stored;
        int expected;
    } cases[] = {{QString("2.5"), 2},       {QString("3.5"), 4}, {QString("2.49"), 2}, {QString("2.51"), 3},
                 {QString("0.5"), 0},       {QString("10"), 10}, {QVariant(), 0},      {QString("-3"), 0},
                 {QString("40000"), 32767}, {QString("abc"), 0}};
    for (const auto &c : cases)
        EXPECT_EQ(PointsStandardOf(c.stored), c.expected) << c.stored.toString().toStdString();
    // The discount keeps its decimals, unlike the points standard, and a NULL stays "no value"
    // instead of turning into 0.
    EXPECT_EQ(DiscountOf(QString("88.5"))->text(), "88.5");
    EXPECT_FALSE(DiscountOf(QVariant()).has_value());
}

// Adds nothing to the shared floor; it gives the tests here a suite name of their own.
class TillMembers : public TillMembersFloor {};

TEST_P(TillMembers, OnlyActiveCardsOfExactlyTheNumberAreFound) {
    // An unknown, lost or void card is no error: the call answers kOk with an empty list, so a
    // caller has to look at the list as well.
    const struct {
        const char *number;
        QStringList members;
        bool password; // of the first card
    } cases[] = {
        {"1001", {"hg000001"}, true},
        {"1002", {"hg000002"}, false},
        {"1003", {}, false},                       // reported lost
        {"1004", {}, false},                       // void
        {"9999", {}, false},                       // unknown
        {" 1002", {}, false},                      // a blank is part of the number
        {"１００１", {"hg000001"}, true},          // full-width digits are the same number
        {"2000", {"hg000001", "hg000002"}, false}, // the suspended card does not count
    };
    for (const auto &c : cases) {
        QVector<TillCard> cards;
        ASSERT_EQ(FindActiveCards(c.number, &cards), db::kOk);
        EXPECT_EQ(memberKeys(cards), c.members) << c.number;
        // Guards first(), which must not be called on an empty vector. The password flag of the
        // cases without a card is therefore not compared.
        if (!cards.isEmpty()) {
            EXPECT_EQ(cards.first().hasPassword, c.password) << c.number;
        }
    }
    QVector<TillCard> cards;
    ASSERT_EQ(FindActiveCards("1001", &cards), db::kOk);
    // A member taken from a card carries that card's key and byCard, which a member taken from a
    // grid row does not.
    const TillMember m = MemberByCard(cards.first());
    EXPECT_TRUE(m.byCard);
    EXPECT_EQ(m.cardKey, "hy000001");
    EXPECT_EQ(m.name, "张三");
    EXPECT_EQ(m.pointsStandard, 2) << "2.5 goes to the even neighbour";
    ASSERT_TRUE(m.discount.has_value());
    EXPECT_EQ(m.discount->text(), "95");
}

TEST_P(TillMembers, APasswordMatchesOnlyAsTypedAndOnlyOnActiveCards) {
    // Several active cards may share a number, and the password then tells them apart: for "3000",
    // "1234" leaves two members and "9" another one. An empty text matches a card without a
    // password but not one that has a password.
    const struct {
        const char *number, *typed;
        QStringList members;
    } cases[] = {
        {"1001", "1234", {"hg000001"}},
        {"1001", "", {}},
        {"1001", "123", {}},
        {"1001", " 1234", {}},      // nothing is trimmed
        {"1002", "", {"hg000002"}}, // no password: the empty text
        {"1002", "x", {}},
        {"1003", "", {}}, // a lost card is no card
        {"3000", "1234", {"hg000001", "hg000002"}},
        {"3000", "9", {"hg000004"}},
    };
    for (const auto &c : cases) {
        QVector<TillCard> cards;
        ASSERT_EQ(CheckCardPassword(c.number, c.typed, &cards), db::kOk);
        EXPECT_EQ(memberKeys(cards), c.members) << c.number << " / " << c.typed;
    }
}

TEST_P(TillMembers, TheListShowsTheMembersOfActiveCardsOnceEach) {
    // 张三 now has two active cards with the number 2000, so a plain join of cards and members would
    // list him twice.
    card("hy000011", "hg000001", "2000", QVariant(), "正常"); // a second card of 张三 with the number
    const struct {
        const char *number;
        QStringList members;
    } cases[] = {{"2000", {"hg000001", "hg000002"}},
                 {"1003", {}},
                 {"1004", {}},
                 {"1001", {"hg000001"}},
                 {"１００１", {"hg000001"}}};
    for (const auto &c : cases) {
        std::shared_ptr<db::RecordSet> rows;
        ASSERT_EQ(ListCardMembers(c.number, &rows), db::kOk);
        EXPECT_EQ(rowKeys(*rows), c.members) << c.number;
        // The column constants such as kMemberKey are positions in the row, so the width is
        // checked even when no row came back.
        EXPECT_EQ(rows->fieldCount(), kMemberColumns);
    }
    std::shared_ptr<db::RecordSet> rows;
    ASSERT_EQ(ListCardMembers("2000", &rows), db::kOk);
    EXPECT_EQ(rows->rows().at(0).value(kMemberCategory).toString(), "临时会员");
    // Rows count from 0, so this is the second of the two members.
    const TillMember m = MemberOfRow(*rows, 1);
    EXPECT_EQ(m.key, "hg000002");
    EXPECT_EQ(m.pointsStandard, 4);
    EXPECT_FALSE(m.byCard) << "a grid row alone identifies no card";
    // Row 2 lies past the end of a two-row list and gives a member that clears the choice.
    EXPECT_TRUE(MemberOfRow(*rows, 2).clears());
}

TEST_P(TillMembers, TheQueryFiltersAndTakesWildcardsLiterally) {
    // The filter's fields are category, name, card number and phone, in that order. An empty field
    // does not filter, and the filled ones must all match: "王" alone is not enough when the
    // category is ht000001.
    const struct {
        MemberFilter filter;
        QStringList members; // newest registration first
    } cases[] = {
        {{}, {"hg000002", "hg000003", "hg000001", "hg000004"}}, // 钱八's category is gone
        {{"", "李", "", ""}, {"hg000001"}},                     // the contact person
        {{"", "%", "", ""}, {"hg000003"}},
        {{"", "_", "", ""}, {"hg000003"}},
        {{"", "赵%_", "", ""}, {"hg000003"}},
        {{"", " ", "", ""}, {}}, // blanks are text
        {{"", "钱", "", ""}, {}},
        {{"", "", "", "5555"}, {"hg000002"}},
        {{"", "", "", "0001"}, {"hg000001"}}, // the mobile
        {{"", "", "", "%"}, {}},
        {{"ht000002", "", "", ""}, {"hg000002"}},
        {{"ht000001", "王", "", ""}, {}},
        {{"", "", "100", ""}, {"hg000002", "hg000001", "hg000004"}}, // lost and void cards count, once
        {{"", "", "_00", ""}, {}},
        {{"", "", "300", "1390"}, {"hg000004"}},
    };
    // Rows are compared in order, so this also checks the sorting by registration, newest first.
    for (const auto &c : cases) {
        std::shared_ptr<db::RecordSet> rows;
        ASSERT_EQ(SearchMembers(c.filter, &rows), db::kOk);
        EXPECT_EQ(rowKeys(*rows), c.members)
            << c.filter.categoryKey.toStdString() << "|" << c.filter.name.toStdString() << "|"
            << c.filter.cardNumber.toStdString() << "|" << c.filter.phone.toStdString();
    }
}

TEST_P(TillMembers, DuplicatesAreAskedOnlyForParticularsGiven) {
    // Unlike the search, this compares whole values: "021" does not hit 021-5555. An empty or
    // blank particular is not asked about at all, or each new member without a phone would match
    // those on file without one.
    const struct {
        const char *name, *phone, *mobile;
        bool name_, phone_, mobile_;
    } cases[] = {
        {"张三", "", "", true, false, false}, // empty phones stand on file, yet are no duplicate
        {"新客", "021-5555", "", false, true, false},
        {"新客", "", "13800000001", false, false, true},
        {"新客", " ", " ", false, false, false},
        {"新客", "021", "1380000000", false, false, false}, // equal, not contained
    };
    for (const auto &c : cases) {
        NewMember m;
        m.name = c.name;
        m.phone = c.phone;
        m.mobile = c.mobile;
        // A fresh result for each case, so a flag set by one cannot carry over into the next.
        MemberDuplicates d;
        ASSERT_EQ(FindDuplicates(m, &d), db::kOk);
        EXPECT_EQ(d.name, c.name_) << c.name;
        EXPECT_EQ(d.phone, c.phone_) << c.phone;
        EXPECT_EQ(d.mobile, c.mobile_) << c.mobile;
    }
}

TEST_P(TillMembers, ARegistrationWritesItsRowUnderADrawnKey) {
    CardTypeTerms terms;
    bool found = false;
    ASSERT_EQ(ReadCardTypeTerms("hk000002", &terms, &found), db::kOk);
    ASSERT_TRUE(found);
    EXPECT_EQ(terms.pointsStandard->text(), "10");
    EXPECT_EQ(terms.discount->text(), "88.5");
    EXPECT_EQ(terms.chargeLimit->text(), "1000");
    // An unknown card type is no failure: the status is kOk and 'found', true from the call
    // before, is set to false.
    ASSERT_EQ(ReadCardTypeTerms("hk000099", &terms, &found), db::kOk);
    EXPECT_FALSE(found);

    NewMember m;
    m.name = "新客";
    m.cardTypeName = "金卡";
    m.cardTypeKey = "hk000002";
    m.categoryKey = "ht000002";
    m.discount = "88.5";
    m.pointsStandard = "10";
    // A blank here stands for "not given" and must be stored as NULL, not as 0 and not as an
    // error.
    m.chargeLimit = " "; // blank: NULL
    m.registered = "2026-12-31";
    m.clerkKey = "us000001";
    m.clerkName = "收银员";
    QString key;
    ASSERT_EQ(InsertMember(m, &key), db::kOk);
    // Five members are on file before, so the next key ends in 6.
    EXPECT_EQ(key, "hg000006");
    QString status;
    const auto row =
        db::QueryRows("select hgname, hghkname, hghknbr, hghtnbr, hgbirthday, hgdate, hgjsrid, hgjsr, "
                      "hgzkl, hgjfbz, hggz, hgmany, hgjifen from kovarin_hygl where hgrfnbr = ?",
                      {key}, &status);
    ASSERT_TRUE(row) << status.toStdString();
    const QVariantList &r = row->rows().value(0);
    QStringList texts;
    // The first eight columns are text and are checked in one go. The two bars in a row in the
    // expected text are the empty birthday.
    for (int i = 0; i < 8; ++i)
        texts << r.value(i).toString();
    EXPECT_EQ(texts.join('|'), "新客|金卡|hk000002|ht000002||2026-12-31|us000001|收银员")
        << "an empty birthday stays empty";
    // Numbers are compared through their decimal types, as the engines may return different
    // numbers of decimals.
    EXPECT_EQ(db::Rate::FromValue(r.value(8))->text(), "88.5");
    EXPECT_EQ(db::Money::FromValue(r.value(9))->text(), "10");
    EXPECT_TRUE(r.value(10).isNull()) << "a blank number is NULL";
    EXPECT_TRUE(db::Money::FromValue(r.value(11))->isZero() && db::Money::FromValue(r.value(12))->isZero())
        << "balance and points start at 0";

    // Blank counts as missing for the card type, and here that is a refusal, unlike the blank
    // charge limit above.
    m.cardTypeKey = " ";
    EXPECT_EQ(InsertMember(m, &key), kCardTypeMissing) << "the membership desk lists members by card type";
    m.cardTypeKey = "hk000002";
    // The card type is valid again, so the text that is no number is the one thing left to refuse.
    m.pointsStandard = "十";
    EXPECT_NE(InsertMember(m, &key), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_hygl"), "6") << "a refused row writes nothing";

    // Leaves a gap in the keys: the next one must be 42, one above the highest key, and not one
    // more than the number of rows.
    exec("insert into kovarin_hygl (hgrfnbr, hgname) values ('hg000041', '旧')");
    m.pointsStandard = "10";
    ASSERT_EQ(InsertMember(m, &key), db::kOk);
    EXPECT_EQ(key, "hg000042");
}

TEST_P(TillMembers, TwoTillsRegisteringAtOnceGetTwoKeys) {
    // Both lists get their two elements beforehand and each station writes to its own, so no lock
    // is used here.
    QStringList keys(2);
    QStringList status(2);
    lumora::testing::RunStations(2, [&](int station) {
        NewMember m;
        m.name = QString("客%1").arg(station);
        m.cardTypeKey = "hk000001";
        status[station] = InsertMember(m, &keys[station]);
    });
    EXPECT_EQ(status, QStringList({db::kOk, db::kOk}));
    // Compared as sets, since either till may draw the first key. Both registrations must succeed:
    // a clash of keys may not reach the clerk as an error.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), QSet<QString>({"hg000006", "hg000007"}));
}

// Runs the TEST_P cases of this suite; the plain TEST at the top needs no database and is not part
// of it.
LUMORA_ON_BOTH_ENGINES(TillMembers);
