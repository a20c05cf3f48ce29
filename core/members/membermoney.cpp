/*
 * Books top-ups and point exchanges against a member's balances and takes them back again. Saving
 * inserts an entry row and moves the balance in one transaction, under the member's lock, so that
 * the entry and the balance change together. Voiding keeps the row, switches its flag and applies
 * the opposite move, with one routine serving both kinds through a small description of their
 * columns and sign. Limits on a balance are conditions of the update itself, and an update that
 * touches no row is then turned into the fitting refusal. The readers return entries that are not
 * void.
 */
#include "members/membermoney.h"

#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/texthelpers.h"
#include "members/members.h"

namespace lumora::members {

using namespace lumora::db;

namespace {

const KeyFormat kTopUpKey{
    QStringLiteral("kovarin_chuzhi"), QStringLiteral("czrfnbr"), QStringLiteral("cz"), 8, {}};
const KeyFormat kExchangeKey{
    QStringLiteral("kovarin_jfdh"), QStringLiteral("jdrfnbr"), QStringLiteral("jd"), 8, {}};

// An invalid date becomes today's date on this machine. The year-first form makes text order equal
// date order, which the "order by" of the two readers can use.
QString dayText(const QDate &day) {
    return (day.isValid() ? day : QDate::currentDate()).toString(QStringLiteral("yyyy-MM-dd"));
}

// The answer of an operation run in RunTransaction: a refusal keeps its message, a failure of the
// transaction itself (its begin, its commit) replaces the status.
Outcome settled(Outcome out, const QString &status) {
    // A body that succeeded but whose commit failed still holds an ok status and a row count. Both
    // are overwritten here, so the caller does not take it for a saved entry or hand out its key.
    if (!IsOk(status) && !out.refused) {
        out.status = status;
        out.rows = 0;
    }
    return out;
}

// The member's row is there (read inside the caller's transaction, after the member's lock).
QString memberThere(const QString &memberKey, bool *there) {
    // *there is written only when the read succeeds, so the returned status has to be looked at
    // first.
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select 1 from kovarin_hygl where hgrfnbr = ?"), {memberKey}, &status);
    if (!rows)
        return status;
    *there = rows->recordCount() > 0;
    return kOk;
}

// What a void needs of its row: the member and the amount stored.
struct Entry {
    QString member;
    Money amount;
};

// What differs between the two kinds of entry when one is voided. The names are joined into SQL
// text, so they must be constants.
struct Ledger {
    QString table, keyColumn, memberColumn, amountColumn, flagColumn;
    QString memberBalance; // the member column the rows move
    int sign;              // +1: a row adds to it, -1: a row takes from it
};
const Ledger kTopUps{QStringLiteral("kovarin_chuzhi"),
                     QStringLiteral("czrfnbr"),
                     QStringLiteral("czhgnbr"),
                     QStringLiteral("czmany"),
                     QStringLiteral("czflag"),
                     QStringLiteral("hgmany"),
                     1};
// The sign is -1 because an exchange lowers hgjifen: one of 200 points took 200 away, and voiding
// it adds 200.
const Ledger kExchanges{QStringLiteral("kovarin_jfdh"),
                        QStringLiteral("jdrfnbr"),
                        QStringLiteral("jdhgnbr"),
                        QStringLiteral("jdmany"),
                        QStringLiteral("jdflag"),
                        QStringLiteral("hgjifen"),
                        -1};

// Reads the entry, locks its member, switches the flag, then moves the balance back. The flag goes
// first because that write decides whether this call is the one that voids; a second call for the
// same key finds the flag changed and never reaches the balance.
Outcome voidEntry(const Ledger &ledger, const QString &key) {
    const QString k = key.trimmed();
    Outcome out;
    const QString status = RunTransaction([&] {
        // Cleared at the start of the body, so a repeated run would not begin with the result of
        // an earlier one.
        out = Outcome{};
        QString read;
        // Read before the lock because the lock is named after the member, who is known only from
        // this row. The flag is not read here, since a value seen before the lock could be out of
        // date.
        const auto rows = QueryRows(QStringLiteral("select ") + ledger.memberColumn + QStringLiteral(", ") +
                                        ledger.amountColumn + QStringLiteral(" from ") + ledger.table +
                                        QStringLiteral(" where ") + ledger.keyColumn + QStringLiteral(" = ?"),
                                    {k}, &read);
        if (!rows)
            return out.status = read;
        // A key with no row gets the same answer as an entry that is already void: there is
        // nothing left to take back.
        if (rows->recordCount() == 0) {
            out = Refusal(kEntryAlreadyVoid);
            return out.status;
        }
        // A stored amount that holds no number counts as zero, so such an entry can still be
        // voided without changing the balance by a guess.
        const Entry entry{ShownText(rows->rows().first().value(0)).trimmed(),
                          Money::FromValueOrZero(rows->rows().first().value(1))};
        if (const QString locked = LockForWrite(MemberLock(entry.member)); !IsOk(locked))
            return out.status = locked;
        // The state is checked in the write: a row another desk voided since the list was read
        // changes nothing here, and nothing is given back.
        out = GuardedWrite(QStringLiteral("update ") + ledger.table + QStringLiteral(" set ") +
                               ledger.flagColumn + QStringLiteral(" = ? where ") + ledger.keyColumn +
                               QStringLiteral(" = ? and ") + ledger.flagColumn + QStringLiteral(" = ?"),
                           {kEntryVoid, k, kEntryNormal}, kEntryAlreadyVoid);
        if (!out.ok())
            return out.status;
        if (out.rows != 1) {
            out = Refusal(kEntryAlreadyVoid);
            return out.status;
        }
        // Giving back is the opposite of the row's own move. Taking a top-up back is a debit like
        // the till's: the balance may not go below the member's limit (hggz), checked in the write.
        // Rounded to the column's scale in the statement, as every relative update of an amount is:
        // SQLite keeps the sum as a real.
        const QString op = ledger.sign > 0 ? QStringLiteral(" - ?") : QStringLiteral(" + ?");
        QString statement = QStringLiteral("update kovarin_hygl set ") + ledger.memberBalance +
                            QStringLiteral(" = round(coalesce(") + ledger.memberBalance +
                            QStringLiteral(", 0)") + op + QStringLiteral(", 2) where hgrfnbr = ?");
        // The values follow the order of the question marks: amount, member and, for a top-up, the
        // amount once more for the limit condition appended below.
        QVariantList values{entry.amount.bound(), entry.member};
        // With a balance of 30 and a limit (hggz) of 20, voiding a top-up of 50 gives 30 - 50 + 20
        // = 0 and passes; one of 51 gives -1 and matches no row. An exchange gives points back, so
        // it needs no such condition.
        if (ledger.sign > 0) {
            statement += QStringLiteral(" and round(coalesce(hgmany, 0) - ? + coalesce(hggz, 0), 2) >= 0");
            values.append(entry.amount.bound());
        }
        out = Write(statement, values);
        if (!out.ok())
            return out.status;
        // No row changed means the limit condition failed or the member is gone, and the update
        // cannot tell which. For an exchange the member key is the sole condition. The refusal
        // becomes the body's status, so the flag switched above must not be committed without its
        // balance move.
        if (out.rows != 1) {
            bool there = false;
            if (const QString read = memberThere(entry.member, &there); !IsOk(read))
                return out.status = read;
            out = Refusal(there ? kTopUpSpent : kMemberGone);
        }
        return out.status;
    });
    return settled(out, status);
}

} // namespace

// Returns an empty text when the amount is good, and writes *amount only then. Empty, not a
// number, zero or below, and a figure refused for the field are told apart in that order, so the
// user gets the most basic message first.
QString CheckAmount(const QString &typed, Money *amount) {
    if (typed.trimmed().isEmpty())
        return kEmptyAmount;
    const auto parsed = Money::ParseTyped(typed);
    if (!parsed)
        return kAmountNotNumber;
    if (*parsed <= Money())
        return kAmountNotPositive;
    if (QString refused = FigureRefusal(kAmountField, *parsed); !refused.isEmpty())
        return refused;
    *amount = *parsed;
    return {};
}

QString CheckPoints(const QString &typed, Money *points) {
    if (typed.trimmed().isEmpty())
        return kEmptyPoints;
    const auto parsed = Money::ParseTyped(typed);
    // A remainder after dividing by one whole unit means a fraction: "12.5" is refused, while "12"
    // passes. Text that is no number shares the same message.
    if (!parsed || parsed->units() % Money::kUnit != 0)
        return kPointsNotWhole;
    if (*parsed <= Money())
        return kPointsNotPositive;
    if (QString refused = FigureRefusal(kPointsField, *parsed); !refused.isEmpty())
        return refused;
    *points = *parsed;
    return {};
}

Outcome SaveTopUp(const TopUp &topUp, const session::User &op, QString *key) {
    Money amount;
    if (const QString refused = CheckAmount(topUp.amount, &amount); !refused.isEmpty())
        return Refusal(refused);
    const QString member = topUp.memberKey.trimmed();
    Outcome out;
    QString drawn;
    // The member's lock comes before both writes, as in a void, so two operations on one member's
    // balance run one after the other.
    const QString status = RunTransaction([&] {
        out = Outcome{};
        if (const QString locked = LockForWrite(MemberLock(member)); !IsOk(locked))
            return out.status = locked;
        // The statement has seven placeholders and the list six values: the drawn key fills the
        // first one, czrfnbr. The remaining values must keep the column order.
        out = InsertWithNewKey(
            kTopUpKey,
            QStringLiteral("insert into kovarin_chuzhi (czrfnbr, czhgnbr, czmany, czjsr, "
                           "czdate, czflag, czdesc) values (?, ?, ?, ?, ?, ?, ?)"),
            {member, amount.bound(), op.name, dayText(topUp.day), kEntryNormal, topUp.remark.trimmed()},
            &drawn);
        if (!out.ok())
            return out.status;
        out =
            GuardedWrite(QStringLiteral("update kovarin_hygl set hgmany = round(coalesce(hgmany, 0) + ?, 2) "
                                        "where hgrfnbr = ?"),
                         {amount.bound(), member}, kMemberGone);
        // A top-up for a member who no longer exists must not leave an entry behind, so an update
        // without a row turns into a refusal even though the insert worked.
        if (out.ok() && out.rows != 1)
            out = Refusal(kMemberGone);
        return out.status;
    });
    out = settled(out, status);
    // The key is handed over after the transaction has settled; on a refusal or a failed commit
    // *key stays untouched.
    if (out.ok() && key)
        *key = drawn;
    return out;
}

// Same course as a top-up, but the balance goes down and may run short. The type's name is stored
// beside its key, so the entry keeps the name it was made with.
Outcome SaveExchange(const Exchange &exchange, const session::User &op, QString *key) {
    Money points;
    if (const QString refused = CheckPoints(exchange.points, &points); !refused.isEmpty())
        return Refusal(refused);
    const QString member = exchange.memberKey.trimmed();
    Outcome out;
    QString drawn;
    const QString status = RunTransaction([&] {
        out = Outcome{};
        if (const QString locked = LockForWrite(MemberLock(member)); !IsOk(locked))
            return out.status = locked;
        out =
            InsertWithNewKey(kExchangeKey,
                             QStringLiteral("insert into kovarin_jfdh (jdrfnbr, jdhgnbr, jdjtnbr, jdjtname, "
                                            "jdmany, jdjsr, jddate, jdflag, jddesc) "
                                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {member, exchange.typeKey.trimmed(), exchange.typeName.trimmed(), points.bound(),
                              op.name, dayText(exchange.day), kEntryNormal, exchange.remark.trimmed()},
                             &drawn);
        if (!out.ok())
            return out.status;
        // The points the member has are checked in the update itself.
        out = GuardedWrite(
            QStringLiteral("update kovarin_hygl set hgjifen = round(coalesce(hgjifen, 0) - ?, 2) "
                           "where hgrfnbr = ? and coalesce(hgjifen, 0) >= ?"),
            {points.bound(), member, points.bound()}, kPointsShort);
        if (out.ok() && out.rows != 1)
            out = Refusal(kPointsShort);
        // An update without a row has two possible reasons. A member with 80 points asking for 100
        // is there, so the "short" refusal stands; a missing member row changes it to kMemberGone.
        // If that look itself fails, its error replaces the refusal, because the reason is then
        // unknown.
        if (out.refused) {
            bool there = false;
            if (const QString looked = memberThere(member, &there); !IsOk(looked)) {
                out = Outcome{looked};
                return out.status;
            }
            if (!there)
                out = Refusal(kMemberGone);
        }
        return out.status;
    });
    out = settled(out, status);
    if (out.ok() && key)
        *key = drawn;
    return out;
}

Outcome VoidTopUp(const QString &key) {
    return voidEntry(kTopUps, key);
}

Outcome VoidExchange(const QString &key) {
    return voidEntry(kExchanges, key);
}

// Filters on the normal flag, so a voided top-up leaves the list although its row is kept. On
// failure *rows is not touched.
QString ReadTopUps(const QString &memberKey, std::shared_ptr<RecordSet> *rows) {
    QString status;
    auto found = QueryRows(QStringLiteral("select czmany, czjsr, czdate, czdesc, czrfnbr, czhgnbr "
                                          "from kovarin_chuzhi where czhgnbr = ? and czflag = ? "
                                          "order by czdate desc"),
                           {memberKey.trimmed(), kEntryNormal}, &status);
    if (!found)
        return status;
    *rows = std::move(found);
    return kOk;
}

QString ReadExchanges(const QString &memberKey, std::shared_ptr<RecordSet> *rows) {
    QString status;
    auto found = QueryRows(QStringLiteral("select jdjtname, jdmany, jdjsr, jddate, jddesc, jdrfnbr, jdhgnbr, "
                                          "jdjtnbr from kovarin_jfdh where jdhgnbr = ? and jdflag = ? "
                                          "order by jddate desc"),
                           {memberKey.trimmed(), kEntryNormal}, &status);
    if (!found)
        return status;
    *rows = std::move(found);
    return kOk;
}

QString LoadExchangeTypes(QVector<ExchangeType> *types) {
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select jtrfnbr, jtname, jtmany from kovarin_jfdhtype"), {}, &status);
    if (!rows)
        return status;
    // Cleared only after the read succeeded, so a failed read leaves the caller's list intact.
    types->clear();
    for (const QVariantList &r : rows->rows()) {
        // A stored value that is no number becomes an empty text rather than "0", so it does not
        // pass for a real count of points.
        const auto points = Money::FromValue(r.value(2));
        types->append({ShownText(r.value(0)).trimmed(), ShownText(r.value(1)).trimmed(),
                       points ? points->text() : QString()});
    }
    return kOk;
}

} // namespace lumora::members
