/*
 * Finds members by card, by search or by grid row, checks card passwords and registers new
 * members. Card lookups share one reader and yield cards that MemberByCard turns into a member
 * identified by card; grid rows go through MemberOfRow, which leaves that mark unset. Wrong
 * passwords are counted per card number in memory for the program's run, but the password check
 * neither asks for the wait nor records the result: the caller does both, before and after it.
 * Registration checks its input first, then holds the category and card type and inserts the
 * member in one transaction.
 */
#include "dining/tillmembers.h"

#include "db/connection.h"
#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/secret.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "session/signin.h"

#include <QHash>

#include <QStringList>

namespace lumora::dining {

using namespace lumora::db;

namespace {

// The columns of the member grids, in their order; the second (the category name) is the caller's.
QString memberColumns(const QString &category) {
    // The order has to agree with MemberColumn, since MemberOfRow reads by position: hgzkl is at
    // 5, hgjfbz at 6 and hgrfnbr at 18. A column inserted before these would shift them without
    // any error from the database.
    return QStringLiteral("hg.hgname, %1, hg.hghkname, hg.hgmany, hg.hgjifen, hg.hgzkl, hg.hgjfbz, "
                          "hg.hggz, hg.hgtel, hg.hgmobile, hg.hgemail, hg.hglink, hg.hgbirthday, hg.hgdate, "
                          "hg.hgaddress, hg.hgdesc, hg.hgjsr, hg.hgjsrid, hg.hgrfnbr, hg.hghknbr, hg.hghtnbr")
        .arg(category);
}

// The key is trimmed because an empty key means "no member"; the name stays as stored. byCard
// keeps its default of false, so callers have to raise it on purpose.
TillMember memberOf(const QVariant &key, const QVariant &name, const QVariant &points,
                    const QVariant &discount) {
    TillMember m;
    m.key = key.toString().trimmed();
    m.name = name.toString();
    m.pointsStandard = PointsStandardOf(points);
    m.discount = DiscountOf(discount);
    return m;
}

// The stored passwords go into a separate list instead of into TillCard, so they do not travel on
// with the cards. Entry i of passwords belongs to card i; this list is appended to without being
// cleared, so the caller has to pass it empty.
QString readCards(const QString &cardNumber, QVector<TillCard> *cards, QStringList *passwords) {
    cards->clear();
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select hy.hyrfnbr, hy.hypwd, hg.hgrfnbr, hg.hgname, hg.hgjfbz, hg.hgzkl "
                                 "from kovarin_hyk hy join kovarin_hygl hg on hg.hgrfnbr = hy.hyhgnbr "
                                 "where hy.hycardno = ? and hy.hyflag = ? order by hy.hyrfnbr"),
                  {NarrowedText(cardNumber), kActiveCard}, &status);
    if (!rows)
        return status;
    for (const QVariantList &r : rows->rows()) {
        TillCard card;
        card.cardKey = r.value(0).toString().trimmed();
        // After trimming, NULL, empty and blank passwords are all the same: the card has none.
        const QString stored = r.value(1).toString().trimmed();
        card.hasPassword = !stored.isEmpty();
        card.member = memberOf(r.value(2), r.value(3), r.value(4), r.value(5));
        cards->append(card);
        if (passwords)
            passwords->append(stored);
    }
    return kOk;
}

// An invalid QVariant is returned both for blank text, where it stands for NULL, and for text that
// is no number. *ok alone tells the two apart, so it has to be checked before the value is used.
QVariant numberOrNull(const QString &text, bool rate, bool *ok) {
    *ok = true;
    if (text.trimmed().isEmpty())
        return {};
    if (rate) {
        if (const auto r = Rate::ParseTyped(text))
            return r->bound();
    } else if (const auto m = Money::ParseTyped(text)) {
        return m->bound();
    }
    *ok = false;
    return {};
}

// The column name is put into the statement text and cannot be bound, so it has to be a fixed name
// from the code; the value is bound. *exists is left alone when the query fails.
QString countMembers(const QString &column, const QString &value, bool *exists) {
    QString status;
    const auto rows = QueryRows(QStringLiteral("select count(*) from kovarin_hygl where %1 = ?").arg(column),
                                {value}, &status);
    if (!rows)
        return status;
    *exists = rows->recordCount() > 0 && rows->rows().first().value(0).toLongLong() > 0;
    return kOk;
}

} // namespace

int PointsStandardOf(const QVariant &value) {
    const auto points = Money::FromValue(value);
    // Zero and negative values leave here, so the division and remainder below work on positive
    // units.
    if (!points || points->units() <= 0)
        return 0;
    const std::int64_t units = points->units();
    std::int64_t whole = units / Money::kUnit;
    const std::int64_t rest = units % Money::kUnit;
    // Doubling the remainder compares it with one half in whole numbers, without floating point.
    // 2.51 has more than half left and gives 3; 0.5 is exactly half over an even 0 and stays 0;
    // 1.5 is half over an odd 1 and gives 2.
    if (rest * 2 > Money::kUnit || (rest * 2 == Money::kUnit && whole % 2 != 0))
        ++whole;
    // The limit is applied while the value is still 64 bits wide, before it is narrowed to int.
    return whole > 32767 ? 32767 : static_cast<int>(whole);
}

std::optional<Rate> DiscountOf(const QVariant &value) {
    return Rate::FromValue(value);
}

// Passing no password list drops the stored passwords in the reader; the caller learns from
// hasPassword whether to ask for one.
QString FindActiveCards(const QString &cardNumber, QVector<TillCard> *cards) {
    return readCards(cardNumber, cards, nullptr);
}

QString CheckCardPassword(const QString &cardNumber, const QString &typed, QVector<TillCard> *cards) {
    QVector<TillCard> found;
    QStringList passwords;
    const QString status = readCards(cardNumber, &found, &passwords);
    // Emptied before the status is looked at, so a failed read cannot leave cards from an earlier
    // call that look accepted. OK with an empty list means that no card matched, be it for the
    // number or for the password.
    cards->clear();
    if (!IsOk(status))
        return status;
    for (int i = 0; i < found.size(); ++i) {
        const QString &stored = passwords.at(i);
        // Cards can share a number, so each is judged by its own password. One without a password
        // is dropped as soon as anything is typed, and VerifyPassword is not called for it.
        if (stored.isEmpty() ? typed.isEmpty() : VerifyPassword(stored, typed))
            cards->append(found.at(i));
    }
    return kOk;
}

namespace {

// Created at the first call and shared by the three functions below. Nothing here locks it, so
// they have to be called from one thread.
QHash<QString, session::SignInThrottle> &passwordTries() {
    static QHash<QString, session::SignInThrottle> tries;
    return tries;
}

} // namespace

// The number is used as the key exactly as passed, without trimming, so NoteCardPassword has to
// get the same text. constFind keeps a mere question from adding an entry; a number without one
// has no wait.
qint64 CardPasswordWaitMs(const QString &cardNumber) {
    const auto found = passwordTries().constFind(cardNumber);
    return found == passwordTries().constEnd() ? 0 : found->remainingMs();
}

// A right password removes the entry, so earlier mistakes do not count towards a later wait.
// operator[] creates the entry at the first wrong one.
void NoteCardPassword(const QString &cardNumber, bool right) {
    if (right)
        passwordTries().remove(cardNumber);
    else
        passwordTries()[cardNumber].wrongPair();
}

void ForgetCardPasswordTries() {
    passwordTries().clear();
}

// No password is checked here. The caller has to pass a card that CheckCardPassword returned, or
// one found without a password, because byCard is what opens payment from the card.
TillMember MemberByCard(const TillCard &card) {
    TillMember m = card.member;
    m.byCard = true;
    m.cardKey = card.cardKey;
    return m;
}

QString ListCardMembers(const QString &cardNumber, std::shared_ptr<RecordSet> *rows) {
    QString status;
    // The subquery lists a member once even when two of their cards carry the same number, where a
    // join would repeat the row. The left join keeps members whose category row is gone and shows
    // the name stored with the member instead; SearchMembers leaves such members out.
    auto found = QueryRows(
        QStringLiteral(
            "select %1 from kovarin_hygl hg left join kovarin_hytype ht on ht.htrfnbr = hg.hghtnbr "
            "where hg.hgrfnbr in (select hyhgnbr from kovarin_hyk where hycardno = ? and hyflag = ?) "
            "order by hg.hgrfnbr")
            .arg(memberColumns(QStringLiteral("ifnull(ht.htname, hg.hghtname) as hghtname"))),
        {NarrowedText(cardNumber), kActiveCard}, &status);
    if (!found)
        return status;
    *rows = std::move(found);
    return kOk;
}

TillMember MemberOfRow(const RecordSet &rows, int row) {
    if (row < 0 || row >= rows.recordCount())
        return {};
    const QVariantList &r = rows.rows().at(row);
    return memberOf(r.value(kMemberKey), r.value(kMemberName), r.value(kMemberPoints),
                    r.value(kMemberDiscount));
}

QString LoadCategories(QVector<MemberCategory> *categories) {
    categories->clear();
    QString status;
    const auto rows = QueryRows(QStringLiteral("select htrfnbr, htname from kovarin_hytype"), {}, &status);
    if (!rows)
        return status;
    for (const QVariantList &r : rows->rows())
        categories->append({r.value(0).toString().trimmed(), r.value(1).toString()});
    return kOk;
}

// The typed text is escaped before the outer signs are added, so those stay wildcards: "50%"
// becomes "%50!%%", which finds texts containing "50%".
QString ContainsPattern(const QString &typed) {
    return QLatin1Char('%') + LikeLiteral(typed) + QLatin1Char('%');
}

QString SearchMembers(const MemberFilter &filter, std::shared_ptr<RecordSet> *rows) {
    // "where 1 = 1" lets each condition below start with "and", whichever of them are present.
    // Without any filter the statement returns all members that have a category row.
    QString statement =
        QStringLiteral("select %1 from kovarin_hygl hg join kovarin_hytype ht on ht.htrfnbr = "
                       "hg.hghtnbr where 1 = 1")
            .arg(memberColumns(QStringLiteral("ht.htname")));
    // The placeholders are filled by position, so each value has to be added in the same order as
    // its condition.
    QVariantList values;
    if (!filter.name.isEmpty()) {
        statement += QStringLiteral(" and (hg.hgname like ? escape '!' or hg.hglink like ? escape '!')");
        // Added twice because the condition has two placeholders, one for each column.
        values << ContainsPattern(filter.name) << ContainsPattern(filter.name);
    }
    if (!filter.phone.isEmpty()) {
        statement += QStringLiteral(" and (hg.hgtel like ? escape '!' or hg.hgmobile like ? escape '!')");
        values << ContainsPattern(filter.phone) << ContainsPattern(filter.phone);
    }
    if (!filter.categoryKey.isEmpty()) {
        statement += QStringLiteral(" and hg.hghtnbr = ?");
        values << filter.categoryKey;
    }
    if (!filter.cardNumber.isEmpty()) {
        // "exists" keeps one row per member however many of their cards match; a join would repeat
        // the member for each card.
        statement += QStringLiteral(" and exists (select 1 from kovarin_hyk hy where hy.hyhgnbr = hg.hgrfnbr "
                                    "and hy.hycardno like ? escape '!')");
        values << ContainsPattern(filter.cardNumber);
    }
    // The key settles the order among members with the same hgdate, so repeating a search does not
    // shuffle them.
    statement += QStringLiteral(" order by hg.hgdate desc, hg.hgrfnbr desc");
    QString status;
    auto found = QueryRows(statement, values, &status);
    if (!found)
        return status;
    *rows = std::move(found);
    return kOk;
}

QString LoadCardTypes(QVector<MemberCardType> *types) {
    types->clear();
    QString status;
    const auto rows = QueryRows(QStringLiteral("select hkrfnbr, hkname from kovarin_hyktype"), {}, &status);
    if (!rows)
        return status;
    for (const QVariantList &r : rows->rows())
        types->append({r.value(0).toString().trimmed(), r.value(1).toString()});
    return kOk;
}

QString ReadCardTypeTerms(const QString &key, CardTypeTerms *terms, bool *found) {
    *found = false;
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select hkjifen, hkzkl, hkgz from kovarin_hyktype where hkrfnbr = ?"), {key}, &status);
    if (!rows)
        return status;
    // An unknown type is answered with OK and *found false, and terms is left untouched; a caller
    // that tests the status alone would use old terms.
    if (rows->recordCount() == 0)
        return kOk;
    const QVariantList &r = rows->rows().first();
    terms->pointsStandard = Money::FromValue(r.value(0));
    terms->discount = Rate::FromValue(r.value(1));
    terms->chargeLimit = Money::FromValue(r.value(2));
    *found = true;
    return kOk;
}

// Each further check runs only while the status is OK, so after a failure the flags may be
// incomplete. The name is checked even when empty. Phone and mobile are skipped when blank, but
// are otherwise compared untrimmed.
QString FindDuplicates(const NewMember &member, MemberDuplicates *found) {
    *found = {};
    QString status = countMembers(QStringLiteral("hgname"), member.name, &found->name);
    if (IsOk(status) && !member.phone.trimmed().isEmpty())
        status = countMembers(QStringLiteral("hgtel"), member.phone, &found->phone);
    if (IsOk(status) && !member.mobile.trimmed().isEmpty())
        status = countMembers(QStringLiteral("hgmobile"), member.mobile, &found->mobile);
    return status;
}

QString InsertMember(const NewMember &member, QString *key) {
    // This refusal and the one for the numbers come before the transaction and leave *key as it
    // was, so the caller should read *key after OK alone.
    if (member.cardTypeKey.trimmed().isEmpty())
        return kCardTypeMissing;
    bool discountOk = false, pointsOk = false, limitOk = false;
    const QVariant discount = numberOrNull(member.discount, true, &discountOk);
    const QVariant points = numberOrNull(member.pointsStandard, false, &pointsOk);
    const QVariant limit = numberOrNull(member.chargeLimit, false, &limitOk);
    if (!discountOk || !pointsOk || !limitOk)
        return QStringLiteral("积分标准、折扣率或最大挂帐额度不是数字！");
    const KeyFormat format{
        QStringLiteral("kovarin_hygl"), QStringLiteral("hgrfnbr"), QStringLiteral("hg"), 6, {}};
    Outcome done;
    const QString status = RunTransaction([&] {
        // Both parent rows are held in the same transaction as the insert; held in one of their
        // own, they could be deleted before the member row refers to them.
        done = HoldReferences({{QStringLiteral("kovarin_hytype"), QStringLiteral("htrfnbr"),
                                member.categoryKey, kTillMemberCategoryGone},
                               {QStringLiteral("kovarin_hyktype"), QStringLiteral("hkrfnbr"),
                                member.cardTypeKey, kTillCardTypeGone}});
        if (!done.ok())
            return done.status;
        // The values start with hgname, the second column: 17 values for 18 placeholders, the
        // first being the key that InsertWithNewKey draws.
        done = InsertWithNewKey(
            format,
            QStringLiteral(
                "insert into kovarin_hygl (hgrfnbr, hgname, hghkname, hgzkl, hgjfbz, hggz, hgtel, "
                "hgmobile, hglink, hgbirthday, hgemail, hgaddress, hgdate, hgdesc, hghknbr, hghtnbr, "
                "hgjsrid, hgjsr) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {member.name, member.cardTypeName, discount, points, limit, member.phone, member.mobile,
             member.contact, member.birthday, member.email, member.address, member.registered, member.remark,
             member.cardTypeKey, member.categoryKey, member.clerkKey, member.clerkName},
            key);
        return done.status;
    });
    // The key may already have been filled in when the transaction fails afterwards; clearing it
    // keeps the caller from using a key without a member row.
    if (!IsOk(status) && key)
        key->clear();
    return status;
}

} // namespace lumora::dining
