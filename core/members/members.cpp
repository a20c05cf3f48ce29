/*
 * Keeps the rows of kovarin_hygl: finds and reads members, checks what the dialogs hold, saves and
 * deletes. Both saves run the profile through CheckProfile first, since the step that builds the
 * column values turns a number it can't read into NULL without a word. Column names and values
 * travel as two parallel lists, joined by position in SaveRow. The reads answer a status and hand
 * their result through pointers, while the writes answer an Outcome that tells a refusal from a
 * failure. The delete works under the lock named by MemberLock, so its checks and its writes
 * belong together.
 */
#include "members/members.h"

#include "db/decimal.h"
#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/texthelpers.h"

namespace lumora::members {

using namespace lumora::db;

namespace {

// The hyflag value of a card that no longer counts. DeleteMember compares against it, so a card
// with another flag, or with none, still blocks the delete.
const QString kVoidCard = QStringLiteral("作废");
// The key format for new members, such as hg000123. UpdateMember passes it too, for the table and
// key column it names.
const KeyFormat kMemberKey{
    QStringLiteral("kovarin_hygl"), QStringLiteral("hgrfnbr"), QStringLiteral("hg"), 6, {}};

// Builds a pattern that matches anywhere in a column: " 王 " becomes "%王%", and blanks alone become
// "%%", which matches every value but NULL. LikeLiteral's escapes count only where the statement
// says escape '!', so each like using this pattern must carry it.
QString contains(const QString &typed) {
    return QStringLiteral("%") + LikeLiteral(typed.trimmed()) + QStringLiteral("%");
}

// An invalid date, as an empty date box gives, becomes a null string instead of a made-up day.
QString dayText(const QDate &day) {
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The number boxes by the column they fill, in the order of numberText: the message of a box that
// holds no number, and of one whose value is out of range (a rate outside 1 to 100; a points standard
// or a charge limit below 0, which means nothing).
struct ProfileNumber {
    QString field, message, outOfRange;
    // Chooses the check in profileNumber: true for a rate from 1 to 100, false for an amount not
    // below 0.
    bool rate;
};
// Row i describes the box that numberText returns for i, and CheckProfile walks both with one
// index. A change of order here must be made there too, or a message would name the wrong box.
const ProfileNumber kProfileNumbers[] = {
    {QStringLiteral("hgjfbz"), QStringLiteral("积分标准不是数字！"), QStringLiteral("积分标准不能小于0！"),
     false},
    {QStringLiteral("hgzkl"), QStringLiteral("折扣率不是数字！"), QStringLiteral("折扣率必须在1到100之间！"),
     true},
    {QStringLiteral("hggz"), QStringLiteral("最大挂帐额度不是数字！"),
     QStringLiteral("最大挂帐额度不能小于0！"), false},
};

// A number box's value: NULL when empty or blank; nullopt when it holds no number (or one out of
// range, *outOfRange).
std::optional<QVariant> profileNumber(const QString &text, bool rate, bool *outOfRange) {
    *outOfRange = false;
    // An empty box is a valid answer: the optional holds a null QVariant. That differs from
    // nullopt, which CheckProfile reads as an error.
    if (text.trimmed().isEmpty())
        return QVariant();
    if (rate) {
        const auto r = Rate::ParseTyped(text);
        if (!r)
            return std::nullopt;
        // Both ends are allowed: 1 and 100 pass, 0 and 101 set *outOfRange. The flag only picks
        // the message, as the answer is nullopt either way.
        if (*r < Rate::Whole(1) || *r > Rate::Whole(100)) {
            *outOfRange = true;
            return std::nullopt;
        }
        return r->bound();
    }
    const auto m = Money::ParseTyped(text);
    if (!m)
        return std::nullopt;
    // Zero passes, -1 does not.
    if (m->isNegative()) {
        *outOfRange = true;
        return std::nullopt;
    }
    return m->bound();
}

// Index 0 is the points standard, 1 the discount and everything else the charge limit, so callers
// keep i within 0 to 2.
QString numberText(const MemberProfile &p, int i) {
    return i == 0 ? p.pointsStandard : i == 1 ? p.discount : p.chargeLimit;
}

// The columns the registration and the change both write, and their values.
QStringList profileColumns() {
    // The order is a contract with profileValues, which lists its values in the same 17 positions.
    // A column added to one needs its value at the same place in the other. hgkfp is absent
    // because UpdateMember alone appends it.
    return {QStringLiteral("hgname"),   QStringLiteral("hghkname"),  QStringLiteral("hgzkl"),
            QStringLiteral("hgjfbz"),   QStringLiteral("hggz"),      QStringLiteral("hgtel"),
            QStringLiteral("hgmobile"), QStringLiteral("hglink"),    QStringLiteral("hgbirthday"),
            QStringLiteral("hgemail"),  QStringLiteral("hgaddress"), QStringLiteral("hgdate"),
            QStringLiteral("hgdesc"),   QStringLiteral("hghknbr"),   QStringLiteral("hghtnbr"),
            QStringLiteral("hgjsrid"),  QStringLiteral("hgjsr")};
}

// Gives the values in the order of profileColumns, texts trimmed. The operator comes from op, not
// from the profile, so each save stamps whoever is making it.
QVariantList profileValues(const MemberProfile &p, const session::User &op) {
    bool outOfRange = false;
    // value_or flattens a refused number into NULL, and outOfRange is not looked at here. That is
    // sound only after CheckProfile has accepted the same profile, which both saves see to.
    const QVariant points = profileNumber(p.pointsStandard, false, &outOfRange).value_or(QVariant());
    const QVariant rate = profileNumber(p.discount, true, &outOfRange).value_or(QVariant());
    const QVariant limit = profileNumber(p.chargeLimit, false, &outOfRange).value_or(QVariant());
    return {p.name.trimmed(),
            p.cardTypeName.trimmed(),
            rate,
            points,
            limit,
            p.phone.trimmed(),
            p.mobile.trimmed(),
            p.contact.trimmed(),
            dayText(p.birthday),
            p.email.trimmed(),
            p.address.trimmed(),
            dayText(p.registered),
            p.remark.trimmed(),
            p.cardTypeKey.trimmed(),
            p.categoryKey.trimmed(),
            op.key.trimmed(),
            op.name.trimmed()};
}

// The statement must select the key first and the name second. The list is cleared before the
// read, so a failed read leaves it empty and not with old entries.
QString loadPicks(const QString &statement, QVector<PickEntry> *entries) {
    entries->clear();
    QString status;
    const auto rows = QueryRows(statement, {}, &status);
    if (!rows)
        return status;
    for (const QVariantList &r : rows->rows())
        entries->append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    return kOk;
}

} // namespace

MemberFilter FilterOfBoxes(const QString &categoryKey, const QString &name, const QString &phone,
                           const QString &cardNumber) {
    MemberFilter f;
    // The key is trimmed because SearchMembers tests it for emptiness: a key of blanks then sets
    // no condition. The three texts stay as typed and are trimmed later, in contains.
    f.categoryKey = categoryKey.trimmed();
    f.name = name;
    f.phone = phone;
    f.cardNumber = cardNumber;
    f.hasName = !name.isEmpty();
    f.hasPhone = !phone.isEmpty();
    f.hasCard = !cardNumber.isEmpty();
    return f;
}

// Builds one statement from the conditions that are set. *rows is replaced only after a successful
// read, so on a failure the caller keeps the list it had.
QString SearchMembers(const MemberFilter &filter, std::shared_ptr<RecordSet> *rows) {
    // The "where 1 = 1" lets every condition below start with " and ", whichever is the first.
    // MemberListColumn counts on this column order: a column put in before hgrfnbr would shift
    // kListKey.
    QString statement = QStringLiteral(
        "select hg.hgname, ht.htname, hk.hkname, hg.hgmany, hg.hgjifen, hg.hgzkl, hg.hgjfbz, hg.hggz, "
        "hg.hgtel, hg.hgmobile, hg.hgemail, hg.hglink, hg.hgbirthday, hg.hgdate, hg.hgaddress, hg.hgdesc, "
        "hg.hgjsr, hg.hgjsrid, hg.hgrfnbr, hg.hghknbr, hg.hghtnbr, hg.hgkfp "
        "from kovarin_hygl hg join kovarin_hytype ht on ht.htrfnbr = hg.hghtnbr "
        "left join kovarin_hyktype hk on hk.hkrfnbr = hg.hghknbr where 1 = 1");
    // The values are bound by position, so each block adds its values in the same order as its
    // question marks.
    QVariantList values;
    if (!filter.categoryKey.isEmpty()) {
        statement += QStringLiteral(" and hg.hghtnbr = ?");
        values << filter.categoryKey;
    }
    if (filter.hasName) {
        statement += QStringLiteral(" and hg.hgname like ? escape '!'");
        values << contains(filter.name);
    }
    if (filter.hasPhone) {
        // The one typed text is looked for in both number columns, hence two placeholders and the
        // value bound twice.
        statement += QStringLiteral(" and (hg.hgmobile like ? escape '!' or hg.hgtel like ? escape '!')");
        values << contains(filter.phone) << contains(filter.phone);
    }
    if (filter.hasCard) {
        // A subquery and not a join: a member with two cards that match is still listed once.
        statement += QStringLiteral(" and exists (select 1 from kovarin_hyk hy where hy.hyhgnbr = hg.hgrfnbr "
                                    "and hy.hycardno like ? escape '!')");
        values << contains(NarrowedText(filter.cardNumber)); // stored numbers are ASCII
    }
    QString status;
    auto found = QueryRows(statement, values, &status);
    if (!found)
        return status;
    *rows = std::move(found);
    return kOk;
}

QString LoadCategories(QVector<PickEntry> *entries) {
    return loadPicks(QStringLiteral("select htrfnbr, htname from kovarin_hytype"), entries);
}

QString LoadCardTypes(QVector<PickEntry> *entries) {
    return loadPicks(QStringLiteral("select hkrfnbr, hkname from kovarin_hyktype"), entries);
}

// kOk with *found false means that no card type has this key; *terms is then left as it was. A
// caller has to look at both answers before it uses the terms.
QString ReadCardTypeTerms(const QString &key, CardTypeTerms *terms, bool *found) {
    *found = false;
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select hkjifen, hkzkl, hkgz from kovarin_hyktype where hkrfnbr = ?"),
                  {key.trimmed()}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() > 0) {
        const QVariantList &r = rows->rows().first();
        *terms = {ShownText(r.value(0)), ShownText(r.value(1)), ShownText(r.value(2))};
        *found = true;
    }
    return kOk;
}

// Stops at the first failure, in the order name, birthday, points standard, discount, charge
// limit. The message and the column for the focus are set together, so they speak of the same box.
QString CheckProfile(const MemberProfile &profile, QString *badBox) {
    QString field, message;
    if (profile.name.trimmed().isEmpty()) {
        field = QStringLiteral("hgname");
        message = kEmptyMemberName;
    } else if (const QString refusal = ControlCharacterRefusal(profile.name.trimmed(), TextKind::Name);
               !refusal.isEmpty()) {
        field = QStringLiteral("hgname");
        message = refusal;
    } else if (profile.birthday.isValid() && profile.birthday > QDate::currentDate()) {
        // An empty birthday is invalid as a QDate and passes, as does today's date. Today is taken
        // from this computer's clock.
        field = QStringLiteral("hgbirthday");
        message = kBirthdayInFuture;
    } else {
        for (int i = 0; i < 3; ++i) {
            bool outOfRange = false;
            if (!profileNumber(numberText(profile, i), kProfileNumbers[i].rate, &outOfRange)) {
                field = kProfileNumbers[i].field;
                message = outOfRange ? kProfileNumbers[i].outOfRange : kProfileNumbers[i].message;
                break;
            }
        }
    }
    // Written on success too, as an empty string, so a column from an earlier check does not
    // linger.
    if (badBox)
        *badBox = field;
    return message;
}

// The empty key passed to SaveRow marks a new row, whose key comes back through key. The profile
// is checked here again, whether or not the dialog has done so.
Outcome InsertMember(const MemberProfile &profile, const session::User &op, QString *key) {
    if (const QString refusal = CheckProfile(profile); !refusal.isEmpty())
        return Refusal(refusal);
    const RowTable table{kMemberKey, profileColumns(), {}};
    return SaveRow(table, QString(), profileValues(profile, op), {}, {}, key,
                   MemberTypeReferences(profile.categoryKey, profile.cardTypeKey));
}

Outcome UpdateMember(const QString &key, const MemberProfile &profile, const session::User &op) {
    if (const QString refusal = CheckProfile(profile); !refusal.isEmpty())
        return Refusal(refusal);
    // An empty key has to stop here, because SaveRow is given an empty key for a new row: going on
    // would ask for an insert.
    if (key.trimmed().isEmpty())
        return Refusal(kMemberGone);
    // hgkfp goes last in the columns and its value last in the values, which keeps the two lists
    // in step.
    const RowTable table{kMemberKey, profileColumns() << QStringLiteral("hgkfp"), {}};
    QVariantList values = profileValues(profile, op);
    values << (profile.invoice ? QStringLiteral("是") : QStringLiteral("否"));
    Outcome out = SaveRow(table, key, values, {}, {}, nullptr,
                          MemberTypeReferences(profile.categoryKey, profile.cardTypeKey));
    // SaveRow's general text for a missing row is swapped for the one about members. Other
    // refusals, such as a card type that is gone, keep their own text.
    if (out.refused && out.status == kRowGone)
        out.status = kMemberGone;
    return out;
}

QString ReadMember(const QString &key, StoredMember *member, bool *found) {
    *found = false;
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select hg.hgname, hg.hgtel, hg.hgmobile, hg.hgemail, hg.hglink, hg.hgbirthday, "
                       "hg.hgdate, hg.hgaddress, hg.hgdesc, ht.htname, hg.hghtnbr, hk.hkname, hg.hghknbr, "
                       "hg.hgjfbz, hg.hgzkl, hg.hggz, hg.hgmany, hg.hgjifen, hg.hgkfp "
                       "from kovarin_hygl hg join kovarin_hytype ht on ht.htrfnbr = hg.hghtnbr "
                       "left join kovarin_hyktype hk on hk.hkrfnbr = hg.hghknbr where hg.hgrfnbr = ?"),
        {key.trimmed()}, &status);
    if (!rows)
        return status;
    // No row is not an error: the status is kOk, *found stays false and *member is untouched.
    if (rows->recordCount() == 0)
        return kOk;
    const QVariantList &r = rows->rows().first();
    auto text = [&](int i) { return ShownText(r.value(i)); };
    StoredMember m;
    MemberProfile &p = m.profile;
    p.name = text(0);
    p.phone = text(1);
    p.mobile = text(2);
    p.email = text(3);
    p.contact = text(4);
    // Only the day part is read: "2024-03-05 00:00:00" gives 2024-03-05. Text that is no such date
    // gives an invalid QDate, which dayText turns back into an empty one on saving.
    p.birthday = QDate::fromString(text(5).left(10), QStringLiteral("yyyy-MM-dd"));
    p.registered = QDate::fromString(text(6).left(10), QStringLiteral("yyyy-MM-dd"));
    p.address = text(7);
    p.remark = text(8);
    m.categoryName = text(9);
    p.categoryKey = text(10);
    m.cardTypeName = text(11);
    p.cardTypeName = m.cardTypeName;
    p.cardTypeKey = text(12);
    p.pointsStandard = text(13);
    p.discount = text(14);
    p.chargeLimit = text(15);
    // Balance and points show a zero where the column holds no value, while the number boxes above
    // stay empty: there an empty box has a meaning of its own.
    m.balance = Money::FromValueOrZero(r.value(16)).text();
    m.points = Money::FromValueOrZero(r.value(17)).text();
    p.invoice = text(18) == QStringLiteral("是");
    *member = m;
    *found = true;
    return kOk;
}

// Each entry names the table and key column to look in, the key, the refusal text, and last the
// member's own column that holds this key.
QVector<Reference> MemberTypeReferences(const QString &categoryKey, const QString &cardTypeKey) {
    return {{QStringLiteral("kovarin_hytype"), QStringLiteral("htrfnbr"), categoryKey, kMemberCategoryGone,
             QStringLiteral("hghtnbr")},
            {QStringLiteral("kovarin_hyktype"), QStringLiteral("hkrfnbr"), cardTypeKey, kCardTypeGone,
             QStringLiteral("hghknbr")}};
}

// The key is trimmed so that the same member gives the same name however the key was passed. A
// lock name built by hand could differ and would then exclude nobody.
QString MemberLock(const QString &key) {
    return QStringLiteral("kovarin_hygl:") + key.trimmed();
}

// Checks and deletes under the member's lock. The first of the uses below that finds a row refuses
// with its text. A NULL balance or points total counts as 0, and a card with a NULL flag counts as
// not void.
Outcome DeleteMember(const QString &key) {
    const QString k = key.trimmed();
    // The member's own row is read through a derived table: MariaDB refuses a delete whose condition
    // reads its own table.
    const QVector<KeyUse> uses = {
        {QStringLiteral("select 1 from (select hgrfnbr from kovarin_hygl where hgrfnbr = ? and "
                        "coalesce(hgmany, 0) <> 0) held"),
         kMemberHasBalance},
        {QStringLiteral("select 1 from (select hgrfnbr from kovarin_hygl where hgrfnbr = ? and "
                        "coalesce(hgjifen, 0) <> 0) held"),
         kMemberHasPoints},
        {QStringLiteral("select 1 from kovarin_hyk where hyhgnbr = ? and coalesce(hyflag, '') <> ?"),
         kMemberHasCards,
         1,
         {kVoidCard}},
    };
    // Lives outside the lambda so that a refusal, with its flag, survives the end of the
    // transaction.
    Outcome out;
    const QString status = RunTransaction([&] {
        // Taken before the checks: a writer that takes the same lock can't change what they looked
        // at until the delete is through.
        if (const QString locked = LockForWrite(MemberLock(k)); !IsOk(locked))
            return locked;
        out = DeleteUnused(QStringLiteral("kovarin_hygl"), QStringLiteral("hgrfnbr"), k, uses);
        if (!out.ok())
            return out.status;
        // Runs after the member's row is gone. The cards left at this point are void ones, since
        // another card would have refused the delete above.
        const Outcome cards = Write(QStringLiteral("delete from kovarin_hyk where hyhgnbr = ?"), {k});
        return cards.status;
    });
    // Covers failures that are no refusal, such as a lock not obtained or the delete of the cards
    // failing. The member's delete may already have been counted in out, so its rows go back to 0
    // along with the transaction.
    if (!IsOk(status) && !out.refused) {
        out.status = status;
        out.rows = 0;
    }
    return out;
}

} // namespace lumora::members
