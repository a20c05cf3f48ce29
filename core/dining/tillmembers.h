#pragma once
// The till's members: the statements behind the member dialogs of the checkout window (card and
// password, the list of a card number's members, the member query and the registration), and the
// member they hand to the checkout window. No widgets here; the dialogs and their entry points
// (RunMemberCard, RunMemberQuery, RunMemberRegistration) are the cash desk's, beside the dialogs.
//
// Stored value is reached only through a card: a member is "by card" only when an active card
// ("正常") was presented at this checkout, and its password typed when the card has one. Members
// found by name, phone or registration may collect points and discounts and may charge, but not
// pay from a card.
#include "db/decimal.h"
#include "db/recordset.h"

#include <QString>
#include <QVector>
#include <memory>
#include <optional>
#include <utility>

namespace lumora::dining {

struct TillMember {
    QString key, name;                // hgrfnbr, hgname
    int pointsStandard = 0;           // hgjfbz as a whole number, halves to the even one; 0 = no points
    std::optional<db::Rate> discount; // the member's discount that goes into Text11, if any
    bool byCard = false;              // identified by an active card with its password at this checkout
    QString cardKey;                  // hyrfnbr of that card, when byCard
    // A member without a key takes the member off the bill (card not found, wrong password,
    // "确认" on an empty list): the window then shows no member.
    bool clears() const { return key.isEmpty(); }
};

// ---- values as the hand-over takes them

// hgjfbz (or a typed points standard) as a 16-bit whole number: the nearest one, a value exactly
// halfway going to the even one (2.5 gives 2, 3.5 gives 4). Absent, unreadable or negative gives 0
// (no points); above 32767 gives 32767.
int PointsStandardOf(const QVariant &value);
// hgzkl (or a typed rate) as a rate; nullopt when absent or not a number.
std::optional<db::Rate> DiscountOf(const QVariant &value);

// ---- cards (kovarin_hyk with kovarin_hygl)

inline const QString kActiveCard = QStringLiteral("正常");

struct TillCard {
    QString cardKey;          // hyrfnbr
    bool hasPassword = false; // a password is stored (not NULL, not empty)
    TillMember member;        // name, key, points standard, discount; byCard not set
};

// Every active card whose number equals cardNumber exactly (blanks included), with its member; one
// entry per card. A card whose member row is gone does not count.
QString FindActiveCards(const QString &cardNumber, QVector<TillCard> *cards);

// The active cards with that number whose password is typed (exactly as typed; a card without a
// password matches only the empty text), with their members.
QString CheckCardPassword(const QString &cardNumber, const QString &typed, QVector<TillCard> *cards);

// Wrong passwords in a row on one card number slow the next try on it down as at the sign-in (a
// wait after the third, doubling, bounded), for the program's run: a card's password cannot be
// guessed at the till's speed.
qint64 CardPasswordWaitMs(const QString &cardNumber);
void NoteCardPassword(const QString &cardNumber, bool right);
void ForgetCardPasswordTries(); // a test starts afresh

// The hand-over of a card's member: byCard, with the card's key.
TillMember MemberByCard(const TillCard &card);

// ---- the member grids of the list and the query (21 columns, the last four hidden)

// Column positions in the result sets of ListCardMembers and SearchMembers.
enum MemberColumn {
    kMemberName = 0,
    kMemberCategory = 1,
    kMemberDiscount = 5,
    kMemberPoints = 6,
    kMemberKey = 18,
    kMemberColumns = 21,
};

// The members holding an active card with the number cardNumber, each once, in the database's order.
QString ListCardMembers(const QString &cardNumber, std::shared_ptr<db::RecordSet> *rows);

// The member of a grid row (not by card); a row outside the set gives a member that clears().
TillMember MemberOfRow(const db::RecordSet &rows, int row);

// ---- the member query

struct MemberCategory {
    QString key, name; // htrfnbr, htname
};
// Every member category, in the database's order.
QString LoadCategories(QVector<MemberCategory> *categories);

// What the query searches by; an empty text is no condition, blanks alone are text. Typed "%" and
// "_" are taken literally.
struct MemberFilter {
    QString categoryKey; // empty: every category
    QString name;        // part of hgname or hglink
    QString cardNumber;  // part of the number of any of the member's cards, whatever its state
    QString phone;       // part of hgtel or hgmobile
};

// The members whose category exists, under the filter, the newest registration (hgdate) first.
QString SearchMembers(const MemberFilter &filter, std::shared_ptr<db::RecordSet> *rows);

// The LIKE pattern "contains typed", with "%", "_" and the escape character "!" taken literally;
// the statement says "like ? escape '!'".
QString ContainsPattern(const QString &typed);

// ---- the registration

inline const QString kAddMemberRight = QStringLiteral("rt000128");
inline const QString kDefaultCategory = QStringLiteral("临时会员");
inline const QString kDefaultCardType = QStringLiteral("普通卡");

struct MemberCardType {
    QString key, name; // hkrfnbr, hkname
};
// Every card type, in the database's order.
QString LoadCardTypes(QVector<MemberCardType> *types);

// What a card type gives a new member; each absent when the column is empty.
struct CardTypeTerms {
    std::optional<db::Money> pointsStandard; // hkjifen
    std::optional<db::Rate> discount;        // hkzkl
    std::optional<db::Money> chargeLimit;    // hkgz
};
// The terms of the card type key; *found false when there is no such type.
QString ReadCardTypeTerms(const QString &key, CardTypeTerms *terms, bool *found);

// A new member as the registration writes it. The number texts are stored as numbers, NULL when
// empty or blank; the other texts unchanged. An empty birthday stays empty.
struct NewMember {
    QString name, cardTypeName, discount, pointsStandard, chargeLimit;
    QString phone, mobile, contact, birthday, email, address, registered, remark;
    QString cardTypeKey, categoryKey;
    QString clerkKey, clerkName; // the signed-in user
};

// Which of the particulars another member already has: the name, and the phone and mobile only
// when they are not empty.
struct MemberDuplicates {
    bool name = false, phone = false, mobile = false;
};
QString FindDuplicates(const NewMember &member, MemberDuplicates *found);

inline const QString kCardTypeMissing = QStringLiteral("卡类型不可为空！");
inline const QString kTillCardTypeGone = QStringLiteral("该卡类型已被删除！");
inline const QString kTillMemberCategoryGone = QStringLiteral("该会员类型已被删除！");

// Writes the member row under a key from the key drawer ("hg" and 6 digits) and answers it in *key.
// A member without a card type (the membership desk lists members by it, and the card type gives
// their terms) is refused with kCardTypeMissing, a number text that is not a number with a message;
// a category or card type deleted at another station since the dialog read them with
// kTillMemberCategoryGone or kTillCardTypeGone (both are held against their delete until the member
// is written); nothing is written then.
QString InsertMember(const NewMember &member, QString *key);

} // namespace lumora::dining
