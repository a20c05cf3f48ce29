#pragma once
// The members of kovarin_hygl as the membership desk keeps them: the member list and its filters,
// the pick lists of categories and card types, the registration, the change of a member's profile
// and the delete. No widgets here; the member window and the profile dialogs show what these
// calls answer.
//
// Balance and points (hgmany, hgjifen) are running totals: only top-ups, repayments, point
// exchanges and the till's checkout move them, each by a relative update with a row of its own.
// Nothing here writes them; a new member takes the table's 0 for both.
#include "db/connection.h"
#include "db/guardedrows.h"
#include "db/recordset.h"
#include "session/session.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <memory>

namespace lumora::members {

// ---- the member list

// What the list is narrowed by. An unset filter is no condition; a set one matches its text with
// the blanks around it removed, anywhere in the column ("%" and "_" taken literally), so a set
// filter of blanks alone matches every non-empty value.
struct MemberFilter {
    QString categoryKey;             // empty: every category
    QString name, phone, cardNumber; // as typed
    bool hasName = false, hasPhone = false, hasCard = false;
};
// A filter as the boxes give it: a box counts as set when its text is not empty.
MemberFilter FilterOfBoxes(const QString &categoryKey, const QString &name, const QString &phone,
                           const QString &cardNumber);

// Column positions of the member list (22 columns, in the order of SearchMembers' select).
enum MemberListColumn {
    kListName = 0,
    kListBalance = 3,
    kListPoints = 4,
    kListKey = 18,
    kListColumns = 22,
};

// The members whose category exists, under the filter, in the database's order. A member without a
// card type (as a till once registered it) is listed with an empty one, so it can be opened and given
// one.
QString SearchMembers(const MemberFilter &filter, std::shared_ptr<db::RecordSet> *rows);

// ---- pick lists

struct PickEntry {
    QString key, name; // trimmed
};
QString LoadCategories(QVector<PickEntry> *entries); // kovarin_hytype, unsorted
QString LoadCardTypes(QVector<PickEntry> *entries);  // kovarin_hyktype, unsorted

// The terms a card type gives its members, as the boxes show them ("" for no value).
struct CardTypeTerms {
    QString pointsStandard, discount, chargeLimit; // hkjifen, hkzkl, hkgz
};
QString ReadCardTypeTerms(const QString &key, CardTypeTerms *terms, bool *found);

// ---- one member

// The boxes of the profile dialogs, as typed.
struct MemberProfile {
    QString name, phone, mobile, email, contact, address, remark;
    QDate birthday, registered;
    QString categoryKey, cardTypeKey, cardTypeName;
    QString pointsStandard, discount, chargeLimit; // number boxes; empty: no value
    bool invoice = false;                          // hgkfp "是" / "否" (written by the change only)
};

// What the change dialog shows of a member beside its profile: never written from the dialog.
struct StoredMember {
    MemberProfile profile;
    QString categoryName, cardTypeName; // of the category and card type rows now
    QString balance, points;            // hgmany, hgjifen as shown
};

inline const QString kEmptyMemberName = QStringLiteral("会员名称不可为空！");
inline const QString kBirthdayInFuture = QStringLiteral("生日不能晚于今天！");
inline const QString kMemberGone = QStringLiteral("该会员已被删除！");
inline const QString kMemberHasBalance = QStringLiteral("该会员还有余额，不能删除！");
inline const QString kMemberHasPoints = QStringLiteral("该会员还有积分，不能删除！");
inline const QString kMemberHasCards = QStringLiteral("该会员还有未作废的会员卡，不能删除！");
inline const QString kCardTypeGone = QStringLiteral("该卡类型已被删除！");
inline const QString kMemberCategoryGone = QStringLiteral("该会员类型已被删除！");

// The first check that stops a save, "" when none: the name (not empty, no control character:
// db::kControlInName), the birthday (not after today), the number boxes (a rate of 1 to 100, a points
// standard and a charge limit not below 0). *badBox gets the column of the box for the focus: hgname,
// hgbirthday, hgjfbz, hgzkl or hggz.
QString CheckProfile(const MemberProfile &profile, QString *badBox = nullptr);

// Registers a member under a new key ("hg" and 6 digits), op's key and name stamped as its operator
// (hgjsrid, hgjsr). The member's category and card type are held against their delete at another
// station until it is written (MemberTypeReferences): one that is gone refuses the save with
// kMemberCategoryGone or kCardTypeGone. An empty key names none.
db::Outcome InsertMember(const MemberProfile &profile, const session::User &op, QString *key);
// Changes the profile of the member of key (balance and points stay as stored), op's key and name
// stamped as its operator (hgjsrid, hgjsr); refused when the member is gone, and as InsertMember
// refuses a category or card type that is gone, unless the member holds it already.
db::Outcome UpdateMember(const QString &key, const MemberProfile &profile, const session::User &op);
// The member with its category and card type; *found false when the member or its category is
// missing. A card type that is missing reads as empty.
QString ReadMember(const QString &key, StoredMember *member, bool *found);

// Deletes the member while its balance, points and cards that are not void are all nil, and its
// void cards with it, in one transaction.
db::Outcome DeleteMember(const QString &key);

// The category and the card type a member is written with, as rows its write holds (db::Reference).
QVector<db::Reference> MemberTypeReferences(const QString &categoryKey, const QString &cardTypeKey);

// A lock name that serialises the writes that depend on a member being there.
QString MemberLock(const QString &key);

} // namespace lumora::members
