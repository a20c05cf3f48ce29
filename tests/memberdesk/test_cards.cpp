// Cards: a password kept one way that the till's check accepts (and none asked when a card has
// none), one card number per card in use even when two desks issue it at once, and the till
// refusing cards whose member is gone.
#include "db/status.h"
#include "db/texthelpers.h"
#include "member_floor.h"
#include "memberdesk/cardform.h"
#include "members/cards.h"
#include "members/members.h"
#include "platform/listgrid.h"

#include <QAtomicInt>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// The till's own card check: the cards issued here must pass it.
#include "dining/tillmembers.h"

using namespace lumora;
using namespace lumora::memberdesk;
using namespace lumora::members;

namespace {

class Cards : public lumora::testing::MemberFloor {
protected:
    void SetUp() override {
        MemberFloor::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        member("hg000001", "张三");
        member("hg000002", "李四");
    }
    static CardFields issue(const QString &member, const QString &number, const QString &password,
                            const QString &state = kCardNormal) {
        return {"", member, number, password, state, QDate(2026, 3, 1), ""};
    }
    // The members whose cards the till accepts for the number and the typed password.
    static QStringList tillAccepts(const QString &number, const QString &typed) {
        QVector<dining::TillCard> cards;
        EXPECT_EQ(dining::CheckCardPassword(number, typed, &cards), db::kOk);
        QStringList members;
        for (const auto &c : cards)
            members << c.member.key;
        return members;
    }
};

TEST_P(Cards, PasswordsRoundTripThroughTheTill) {
    QString withKey, withoutKey;
    ASSERT_EQ(SaveCard(issue("hg000001", "8001", " 1234 "), &withKey).status, db::kOk);
    ASSERT_EQ(SaveCard(issue("hg000002", "8002", "   "), &withoutKey).status, db::kOk);
    EXPECT_EQ(withKey, "hy000001");
    // Never kept in clear.
    EXPECT_EQ(count("kovarin_hyk", "hypwd like '%1234%'"), "0");
    EXPECT_EQ(scalar("select hypwd from kovarin_hyk where hyrfnbr = ?", {withoutKey}), "");
    struct Case {
        const char *label;
        QString number, typed;
        QStringList members;
    };
    const QVector<Case> cases = {
        {"right password", "8001", "1234", {"hg000001"}},
        {"wrong password", "8001", "1235", {}},
        {"no password typed", "8001", "", {}},
        {"card without a password, none typed", "8002", "", {"hg000002"}},
        {"card without a password, something typed", "8002", "1234", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(tillAccepts(c.number, c.typed), c.members);
    }
    // A change with an empty password box keeps the password; a typed one replaces it.
    CardFields change = issue("hg000001", "8001", "");
    change.key = withKey;
    change.remark = "换卡面";
    ASSERT_EQ(SaveCard(change).status, db::kOk);
    EXPECT_EQ(tillAccepts("8001", "1234"), QStringList{"hg000001"});
    change.password = "9999";
    ASSERT_EQ(SaveCard(change).status, db::kOk);
    EXPECT_EQ(tillAccepts("8001", "1234"), QStringList{});
    EXPECT_EQ(tillAccepts("8001", "9999"), QStringList{"hg000001"});
    // Only a card in use pays.
    change.state = "挂失";
    ASSERT_EQ(SaveCard(change).status, db::kOk);
    EXPECT_EQ(tillAccepts("8001", "9999"), QStringList{});
}

TEST_P(Cards, ANumberBelongsToOneCardThatIsNotVoid) {
    ASSERT_EQ(SaveCard(issue("hg000001", "A-7", "")).status, db::kOk);
    struct Case {
        const char *label;
        CardFields card;
        QString refusal;
    };
    const QVector<Case> cases = {
        {"same number, other member", issue("hg000002", "A-7", ""), kCardNumberTaken},
        {"same number, same member", issue("hg000001", " A-7 ", ""), kCardNumberTaken},
        {"same number, other case", issue("hg000002", "a-7", ""), kCardNumberTaken},
        {"suspended card with the number", issue("hg000002", "A-7", "", "暂停"), kCardNumberTaken},
        {"a void card may carry it", issue("hg000002", "A-7", "", kCardVoid), ""},
        {"blank number", issue("hg000002", "  ", ""), kEmptyCardNumber},
        {"unknown state", issue("hg000002", "A-8", "", "冻结"), kCardStateUnknown},
        {"member deleted meanwhile", issue("hg000099", "A-9", ""), kMemberGone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString before = count("kovarin_hyk");
        const db::Outcome out = SaveCard(c.card);
        EXPECT_EQ(out.status, c.refusal.isEmpty() ? db::kOk : c.refusal);
        EXPECT_EQ(count("kovarin_hyk"), c.refusal.isEmpty() ? QString::number(before.toInt() + 1) : before);
    }
    // The void card cannot come back into use while the number is taken, nor take another's number.
    const QString voidKey = scalar("select hyrfnbr from kovarin_hyk where hyflag = '作废'");
    CardFields revive = issue("hg000002", "A-7", "");
    revive.key = voidKey;
    EXPECT_EQ(SaveCard(revive).status, kCardNumberTaken);
    // Voiding the first card frees the number.
    CardFields first = issue("hg000001", "A-7", "", kCardVoid);
    first.key = "hy000001";
    ASSERT_EQ(SaveCard(first).status, db::kOk);
    EXPECT_EQ(SaveCard(revive).status, db::kOk);
    EXPECT_EQ(tillAccepts("A-7", ""), QStringList{"hg000002"});
}

// A number is held to its column (50 characters) and holds no control character, on issue and on
// change alike; nothing is stored of a refused one.
TEST_P(Cards, NumbersFitTheirColumnAndHoldNoControlCharacters) {
    const QString tooLong = QStringLiteral("卡号最多 50 个字符！");
    ASSERT_EQ(SaveCard(issue("hg000001", "8801", "")).status, db::kOk);
    struct Case {
        const char *label;
        QString number, refusal;
    };
    const QVector<Case> cases = {
        {"51 digits", QString(51, '8'), tooLong},
        {"200 digits", QString(200, '8'), tooLong},
        {"10000 digits", QString(10000, '8'), tooLong},
        {"51 full-width digits", QString(51, QChar(0xFF18)), tooLong},
        {"ESC", QStringLiteral("88") + QChar(0x1B) + "02", db::kControlInCardNumber},
        {"NUL", QStringLiteral("88") + QChar(0) + "02", db::kControlInCardNumber},
        {"TAB", QStringLiteral("88\t02"), db::kControlInCardNumber},
        {"U+001F", QStringLiteral("88") + QChar(0x1F) + "02", db::kControlInCardNumber},
        {"DEL", QStringLiteral("88") + QChar(0x7F) + "02", db::kControlInCardNumber},
        {"U+2028", QStringLiteral("88") + QChar(0x2028) + "02", db::kControlInCardNumber},
        {"U+2029", QStringLiteral("88") + QChar(0x2029) + "02", db::kControlInCardNumber},
        {"50 digits", QString(50, '7'), ""},
        {"letters, Chinese and a blank", QStringLiteral("VIP 贵宾-0003"), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        for (const bool change : {false, true}) {
            CardFields card = issue("hg000002", c.number, "");
            if (change) {
                card = issue("hg000001", c.number, "");
                card.key = "hy000001";
            }
            const QString before = count("kovarin_hyk");
            const db::Outcome out = SaveCard(card);
            if (c.refusal.isEmpty()) {
                EXPECT_EQ(out.status, db::kOk);
                EXPECT_EQ(count("kovarin_hyk", "hycardno = ?", {c.number}), "1");
                ASSERT_EQ(db::RunSql("delete from kovarin_hyk where hyrfnbr <> 'hy000001'"), db::kOk);
                ASSERT_EQ(db::RunSql("update kovarin_hyk set hycardno = '8801'"), db::kOk);
                continue;
            }
            EXPECT_TRUE(out.refused);
            EXPECT_EQ(out.status, c.refusal);
            EXPECT_EQ(count("kovarin_hyk"), before);
            EXPECT_EQ(count("kovarin_hyk", "hycardno = '8801'"), "1");
        }
    }
}

TEST_P(Cards, FullWidthDigitsAreTheSameNumber) {
    // Issued as typed by a Chinese input method, the card is stored in ASCII ...
    ASSERT_EQ(SaveCard(issue("hg000001", "８８０００００００１", "")).status, db::kOk);
    EXPECT_EQ(scalar("select hycardno from kovarin_hyk where hyrfnbr = 'hy000001'"), "8800000001");
    EXPECT_EQ(tillAccepts("8800000001", ""), QStringList{"hg000001"});
    // ... and each form of the number is refused while the other holds it.
    const QString twins[] = {"8800000001", "８８０００００００１", "88０００００００1"};
    for (const QString &twin : twins)
        EXPECT_EQ(SaveCard(issue("hg000002", twin, "")).status, kCardNumberTaken) << twin.toStdString();
    ASSERT_EQ(SaveCard(issue("hg000002", "8800000002", "")).status, db::kOk);
    EXPECT_EQ(SaveCard(issue("hg000001", "８８０００００００２", "")).status, kCardNumberTaken);
    EXPECT_EQ(count("kovarin_hyk"), "2");
    // The member search by card finds it however the number is typed.
    MemberFilter filter;
    filter.hasCard = true;
    filter.cardNumber = "０００１";
    std::shared_ptr<db::RecordSet> rows;
    ASSERT_EQ(SearchMembers(filter, &rows), db::kOk);
    ASSERT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->rows()[0].value(18).toString().trimmed(), "hg000001");
    // Two desks typing the two forms at once: one card.
    QAtomicInt won;
    lumora::testing::RunStations(2, [&](int station) {
        if (SaveCard(issue(station == 0 ? "hg000001" : "hg000002", station == 0 ? "7001" : "７００１", ""))
                .ok())
            won.fetchAndAddOrdered(1);
    });
    EXPECT_EQ(won.loadAcquire(), 1);
    EXPECT_EQ(count("kovarin_hyk", "hycardno = '7001'"), "1");
}

TEST_P(Cards, TwoDesksIssuingOneNumberAtOnceOneWins) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QString number = QString("RACE-%1").arg(round);
        QAtomicInt won, taken;
        lumora::testing::RunStations(2, [&](int station) {
            const db::Outcome out =
                SaveCard(issue(station == 0 ? "hg000001" : "hg000002", number, QString::number(station)));
            if (out.ok())
                won.fetchAndAddOrdered(1);
            else if (out.status == kCardNumberTaken)
                taken.fetchAndAddOrdered(1);
        });
        EXPECT_EQ(won.loadAcquire(), 1);
        EXPECT_EQ(taken.loadAcquire(), 1);
        EXPECT_EQ(count("kovarin_hyk", "hycardno = ?", {number}), "1");
    }
}

TEST_P(Cards, TheTillRefusesCardsWhoseMemberIsGone) {
    ASSERT_EQ(SaveCard(issue("hg000001", "9001", "")).status, db::kOk);
    // Cards left behind by an older program under a member row that is gone.
    card("hy000050", "hg000077", "9002", kCardNormal);
    EXPECT_EQ(tillAccepts("9002", ""), QStringList{});
    // Here a member goes only once its cards are void, and they go along.
    EXPECT_EQ(DeleteMember("hg000001").status, kMemberHasCards);
    EXPECT_EQ(tillAccepts("9001", ""), QStringList{"hg000001"});
    CardFields voided = issue("hg000001", "9001", "", kCardVoid);
    voided.key = "hy000001";
    ASSERT_EQ(SaveCard(voided).status, db::kOk);
    ASSERT_EQ(DeleteMember("hg000001").status, db::kOk);
    EXPECT_EQ(count("kovarin_hyk", "hyhgnbr = 'hg000001'"), "0");
    EXPECT_EQ(tillAccepts("9001", ""), QStringList{});
}

TEST_P(Cards, TheCardWindowIssuesListsAndNeverShowsThePassword) {
    CardForm form;
    form.hgrfnbr = "hg000001";
    form.hgname = "张三";
    form.refreshrecord();
    EXPECT_EQ(form.findChild<QLabel *>("Label5")->text(), "共 0 条");
    EXPECT_EQ(form.findChild<QLineEdit *>("Text1")->text(), "张三");
    form.findChild<QPushButton *>("Command3")->click();
    form.findChild<QPushButton *>("Command8")->click();
    EXPECT_EQ(messages_.shown, QStringList{kEmptyCardNumber});
    messages_.shown.clear();
    form.findChild<QLineEdit *>("Text2")->setText("6001");
    form.findChild<QLineEdit *>("Text5")->setText("4321");
    form.findChild<QPushButton *>("Command8")->click();
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(' ').toStdString();
    EXPECT_EQ(form.findChild<QLabel *>("Label5")->text(), "共 1 条");
    EXPECT_EQ(form.findChild<QLineEdit *>("Text4")->text(), "hy000001");
    EXPECT_EQ(form.findChild<QLineEdit *>("Text5")->text(), "");
    EXPECT_EQ(form.findChild<QComboBox *>("Combo1")->currentText(), "正常");
    EXPECT_EQ(tillAccepts("6001", "4321"), QStringList{"hg000001"});
    // Another member's card with the number is refused with a message.
    CardForm other;
    other.hgrfnbr = "hg000002";
    other.hgname = "李四";
    other.refreshrecord();
    other.findChild<QLineEdit *>("Text2")->setText("6001");
    other.findChild<QPushButton *>("Command8")->click();
    EXPECT_EQ(messages_.shown, QStringList{kCardNumberTaken});
    EXPECT_EQ(other.findChild<QLabel *>("Label5")->text(), "共 0 条");
    // Delete asks first.
    messages_.shown.clear();
    form.findChild<QPushButton *>("Command7")->click();
    EXPECT_EQ(messages_.shown, QStringList{"您确认要删除该记录吗？"});
    EXPECT_EQ(form.findChild<QLabel *>("Label5")->text(), "共 0 条");
}

LUMORA_ON_BOTH_ENGINES(Cards);

} // namespace
