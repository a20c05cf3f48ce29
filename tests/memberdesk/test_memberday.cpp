// A member's life on the demo restaurant, one step after the other on both engines: the member is
// registered and given a card with a password, tops up twice, pays part of a bill at the cash desk
// with the card and the rest in cash and earns points, exchanges points (an exchange beyond what is
// held is refused), has a top-up voided (a second void is refused) and finds every row in the record
// lists. After each step the member's balance and points are what the member's valid rows add up to.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "demo.h"
#include "dining/billsave.h"
#include "dining/checkoutamounts.h"
#include "dining/checkoutcommit.h"
#include "dining/linewriter.h"
#include "dining/opentable.h"
#include "dining/tillmembers.h"
#include "members/cards.h"
#include "members/membermoney.h"
#include "members/memberrecords.h"
#include "members/members.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace lumora;
using db::Money;
using lumora::testing::DatabaseTest;

namespace {

const session::User kClerk{QStringLiteral("us000003"), QStringLiteral("赵敏")};
const QString kCardNumber = QStringLiteral("8899000001");
const QString kCardPassword = QStringLiteral("5678");

Money M(const QVariant &value) {
    return Money::FromValueOrZero(value);
}

} // namespace

class MemberDay : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        setup::DemoOptions demo;
        demo.days = 1;
        demo.billsPerDay = 20;
        ASSERT_EQ(setup::WriteDemo(demo), db::kOk);
        session::SetCurrentUser(kClerk);
        dining::ForgetCardPasswordTries();
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    Money sum(const QString &sql, const QVariantList &values) { return M(scalar(sql, values)); }

    // The balance is the valid top-ups less what the member's stored value paid at checkouts; the
    // points are the valid points earned less the valid exchanges. Answers "balance/points" as stored.
    QString expectLedgers(const QString &member) {
        const Money topUps = sum("select coalesce(sum(czmany), 0) from kovarin_chuzhi where czhgnbr = ? and "
                                 "czflag = '正常'",
                                 {member});
        const Money paid = sum("select coalesce(sum(syfkjine), 0) from kovarin_sybb where syhuiyuanid = ? "
                               "and syflag = '正常' and syfkfs in ('会员卡', '挂帐')",
                               {member});
        const Money earned = sum("select coalesce(sum(jfmany), 0) from kovarin_jifen where jfhgnbr = ? and "
                                 "jfflag = '正常'",
                                 {member});
        const Money exchanged = sum("select coalesce(sum(jdmany), 0) from kovarin_jfdh where jdhgnbr = ? and "
                                    "jdflag = '正常'",
                                    {member});
        const Money balance = M(scalar("select hgmany from kovarin_hygl where hgrfnbr = ?", {member}));
        const Money points = M(scalar("select hgjifen from kovarin_hygl where hgrfnbr = ?", {member}));
        EXPECT_EQ(balance.text(), (topUps - paid).text()) << "balance against the member's rows";
        EXPECT_EQ(points.text(), (earned - exchanged).text()) << "points against the member's rows";
        return balance.text() + "/" + points.text();
    }

    lumora::testing::MessageRecorder messages_;
};

TEST_P(MemberDay, FromTheRegistrationToTheRecords) {
    const QDate today = QDate::currentDate();

    // ---- 1. The member is registered on the silver card type and given a card with a password.
    const QString cardType = scalar("select hkrfnbr from kovarin_hyktype where hkname = '银卡'");
    ASSERT_FALSE(cardType.isEmpty());
    members::CardTypeTerms terms;
    bool found = false;
    ASSERT_EQ(members::ReadCardTypeTerms(cardType, &terms, &found), db::kOk);
    ASSERT_TRUE(found);
    members::MemberProfile profile;
    profile.name = "周末";
    profile.mobile = "13700001111";
    profile.registered = today;
    profile.categoryKey = scalar("select htrfnbr from kovarin_hytype where htname = '普通会员'");
    profile.cardTypeKey = cardType;
    profile.cardTypeName = "银卡";
    profile.pointsStandard = terms.pointsStandard;
    profile.discount = terms.discount;
    profile.chargeLimit = terms.chargeLimit;
    QString member;
    ASSERT_EQ(members::InsertMember(profile, kClerk, &member).status, db::kOk);
    ASSERT_FALSE(member.isEmpty());
    const int standard =
        M(scalar("select hgjfbz from kovarin_hygl where hgrfnbr = ?", {member})).text().toInt();
    ASSERT_EQ(standard, 10) << "the card type's points standard is copied into the member";
    members::CardFields card;
    card.memberKey = member;
    card.number = kCardNumber;
    card.password = kCardPassword;
    card.state = members::kCardNormal;
    card.issued = today;
    QString cardKey;
    ASSERT_EQ(members::SaveCard(card, &cardKey).status, db::kOk);
    EXPECT_NE(scalar("select hypwd from kovarin_hyk where hyrfnbr = ?", {cardKey}), kCardPassword)
        << "the password is kept one-way only";
    EXPECT_EQ(expectLedgers(member), "0/0");

    // ---- 2. Two top-ups.
    QString firstTopUp, secondTopUp;
    ASSERT_EQ(members::SaveTopUp({member, "300", today, "开卡充值"}, kClerk, &firstTopUp).status, db::kOk);
    EXPECT_EQ(expectLedgers(member), "300/0");
    ASSERT_EQ(members::SaveTopUp({member, " 200.50 ", today, ""}, kClerk, &secondTopUp).status, db::kOk);
    EXPECT_EQ(expectLedgers(member), "500.5/0");

    // ---- 3. The member dines: a free table of the demo is opened, two dishes are ordered and saved.
    const QString freeTable = scalar("select min(thrfnbr) from kovarin_th where thtaiweiflag = '空台'");
    ASSERT_FALSE(freeTable.isEmpty());
    const QStringList table{
        freeTable, scalar("select thtainum from kovarin_th where thrfnbr = ?", {freeTable}).trimmed()};
    dining::OpeningRequest opening;
    opening.tableKey = table[0];
    opening.tableNumber = table[1];
    opening.guests = "2";
    opening.waiter = "张伟";
    opening.now = lumora::testing::ServerTime();
    opening.opener = kClerk;
    ASSERT_FALSE(opening.now.isEmpty());
    QString bill;
    ASSERT_EQ(dining::OpenTableBill(opening, &bill), db::kOk);
    struct Dish {
        QString where;
        db::Quantity quantity;
    };
    const Dish dishes[] = {{"spname_cn = '宫保鸡丁'", db::Quantity::Whole(2)},
                           {"sprfnbr = (select min(s.sprfnbr) from kovarin_sp s join kovarin_splb c on "
                            "c.usrfnbr = s.spusnbr where c.usname = '凉菜')",
                            db::Quantity::Whole(1)}};
    for (const Dish &dish : dishes) {
        const QStringList item =
            scalar(
                "select concat(sprfnbr, '|', spname_cn, '|', spunit, '|', spprice) from kovarin_sp where " +
                dish.where)
                .split('|');
        ASSERT_EQ(item.size(), 4) << dish.where.toStdString();
        dining::NewLine line;
        line.item = item[0];
        line.name = item[1];
        line.unit = item[2];
        line.price = M(item[3]);
        line.quantity = dish.quantity;
        QString lineKey;
        QString written = db::RunTransaction([&] {
            return dining::InsertNewLine(bill, line, {kClerk.key, kClerk.name}, &lineKey);
        });
        ASSERT_EQ(written, db::kOk);
    }
    dining::SaveResult saved;
    ASSERT_EQ(dining::SaveBill(bill, std::nullopt, kClerk, &saved), db::kOk);
    dining::CheckoutBill seen;
    ASSERT_EQ(dining::LoadCheckoutBill(bill, &seen), db::kOk);
    ASSERT_TRUE(seen.found);
    ASSERT_EQ(seen.state, "存单");
    ASSERT_TRUE(seen.after > Money::Whole(60)) << seen.after.text().toStdString();
    EXPECT_EQ(expectLedgers(member), "500.5/0") << "ordering moves nothing of the member";

    // The card is swiped: a wrong password finds no card, the right one finds the member by card.
    QVector<dining::TillCard> cards;
    ASSERT_EQ(dining::CheckCardPassword(kCardNumber, "8765", &cards), db::kOk);
    EXPECT_TRUE(cards.isEmpty());
    ASSERT_EQ(dining::CheckCardPassword(kCardNumber, kCardPassword, &cards), db::kOk);
    ASSERT_EQ(cards.size(), 1);
    const dining::TillMember payer = dining::MemberByCard(cards[0]);
    EXPECT_EQ(payer.key, member);
    EXPECT_EQ(payer.cardKey, cardKey);
    EXPECT_TRUE(payer.byCard);
    EXPECT_EQ(payer.pointsStandard, 10);

    // 50 from the card, the rest in cash.
    const Money fromCard = Money::Whole(50);
    dining::CheckoutEntry entry;
    entry.cashier = kClerk;
    entry.tableKey = table[0];
    entry.tableNumber = table[1];
    entry.billKey = bill;
    entry.memberKey = payer.key;
    entry.memberName = payer.name;
    entry.memberByCard = payer.byCard;
    entry.cardKey = payer.cardKey;
    entry.pointsStandard = payer.pointsStandard;
    entry.before = seen.before;
    entry.after = entry.due = entry.collect = seen.after;
    entry.payments = {{dining::kPayByCard, fromCard}, {"现金", seen.after - fromCard}, {"现金", Money()}};
    entry.lineCount = static_cast<int>(seen.lines.size());
    dining::CommitResult result;
    ASSERT_EQ(dining::CommitCheckout(entry, &result), db::kOk);
    // Whole points of the amount collected at 10 yuan a point.
    int points = 0;
    while (Money::Whole(10 * (points + 1)) <= seen.after)
        ++points;
    EXPECT_EQ(result.pointsEarned, points);
    EXPECT_EQ(result.debited, fromCard);
    ASSERT_GT(points, 5);
    EXPECT_EQ(expectLedgers(member), "450.5/" + QString::number(points));
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {bill}), "完成");

    // ---- 4. Five points are exchanged for a drink; an exchange beyond what is left changes nothing.
    const QString drink = scalar("select jtrfnbr from kovarin_jfdhtype where jtname = '兑换饮料一扎'");
    QString exchangeKey;
    ASSERT_EQ(
        members::SaveExchange({member, drink, "兑换饮料一扎", "5", today, ""}, kClerk, &exchangeKey).status,
        db::kOk);
    const QString left = QString::number(points - 5);
    EXPECT_EQ(expectLedgers(member), "450.5/" + left);
    const db::Outcome tooMany = members::SaveExchange(
        {member, drink, "兑换饮料一扎", QString::number(points - 4), today, ""}, kClerk);
    EXPECT_TRUE(tooMany.refused);
    EXPECT_EQ(tooMany.status, members::kPointsShort);
    EXPECT_EQ(scalar("select count(*) from kovarin_jfdh where jdhgnbr = ?", {member}), "1");
    EXPECT_EQ(expectLedgers(member), "450.5/" + left);

    // ---- 5. The second top-up is voided; a second void gives nothing back.
    ASSERT_EQ(members::VoidTopUp(secondTopUp).status, db::kOk);
    EXPECT_EQ(expectLedgers(member), "250/" + left);
    const db::Outcome again = members::VoidTopUp(secondTopUp);
    EXPECT_TRUE(again.refused);
    EXPECT_EQ(again.status, members::kEntryAlreadyVoid);
    EXPECT_EQ(expectLedgers(member), "250/" + left);

    // ---- 6. The record lists show the member's valid rows of the day.
    const members::Period period = members::DefaultPeriod(today);
    auto listed = [&](members::RecordKind kind, const QStringList &columns) {
        std::shared_ptr<db::RecordSet> rows;
        EXPECT_EQ(members::ReadRecords(kind, member, period, &rows), db::kOk);
        QStringList out;
        if (!rows)
            return out;
        for (const QVariantList &row : rows->rows()) {
            QStringList fields;
            for (const QString &column : columns) {
                const QVariant value = row.value(rows->fieldIndex(column));
                fields << (column.endsWith("many") || column.endsWith("jine") ? M(value).text()
                                                                              : value.toString().trimmed());
            }
            out << fields.join('|');
        }
        return out;
    };
    EXPECT_EQ(listed(members::RecordKind::TopUps, {"czrfnbr", "czmany"}), QStringList{firstTopUp + "|300"});
    EXPECT_EQ(listed(members::RecordKind::Exchanges, {"jdrfnbr", "jdjtname", "jdmany"}),
              QStringList{exchangeKey + "|兑换饮料一扎|5"});
    EXPECT_EQ(listed(members::RecordKind::Points, {"jfmany"}), QStringList{QString::number(points)});
    QStringList payments = listed(members::RecordKind::Payments, {"syudnbr", "syfkfs", "syfkjine"});
    payments.sort();
    QStringList expectedPayments{bill + "|会员卡|50", bill + "|现金|" + (seen.after - fromCard).text()};
    expectedPayments.sort();
    EXPECT_EQ(payments, expectedPayments);
    std::shared_ptr<db::RecordSet> bills;
    ASSERT_EQ(members::ReadMemberBills(member, period, &bills), db::kOk);
    ASSERT_TRUE(bills);
    ASSERT_EQ(bills->recordCount(), 1);
    EXPECT_EQ(bills->rows()[0].value(bills->fieldIndex("udrfnbr")).toString().trimmed(), bill);
    EXPECT_EQ(messages_.shown, QStringList()) << "no step showed a message";
}

LUMORA_ON_BOTH_ENGINES(MemberDay);
