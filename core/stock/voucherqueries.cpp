/*
 * Builds and runs the statements that list saved vouchers, read one voucher's lines and void a
 * voucher, limiting listings, lines and voids to the storerooms linked to the user. The listing
 * takes its path from LayoutOf: the layout picks the joins and the filters that apply. The void
 * runs in stages: VoidPaymentRefusal and VoidLockRefusal only read, so a window can ask its
 * questions between them, and VoidVoucher repeats their tests inside its own update. readHead
 * gives all three the same view of the voucher, and lockedRooms gives the lock test and the write
 * the same rooms and messages.
 */
#include "stock/voucherqueries.h"

#include "db/guardedrows.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "stock/bookstock.h"
#include "stock/payments.h"
#include "stock/settlementrecords.h"
#include "stock/voucherrecords.h"

namespace lumora::stock {

using namespace lumora::db;

namespace {

// Holds one placeholder, so each place it is spliced into a statement needs the user's key bound
// once more, at that position among the values.
const QString kUserRooms = QStringLiteral("(select uffknbr from kovarin_ufrelation where ufusnbr = ?)");

// Empty text, blanks alone and kAllChoice all mean that the filter does not narrow.
bool chosen(const QString &choice) {
    const QString c = choice.trimmed();
    return !c.isEmpty() && c != kAllChoice;
}

// The rooms a voucher moves, each with the message of its settlement lock, the source first.
QVector<QPair<QString, QString>> lockedRooms(const QString &type, const QString &start, const QString &to) {
    // Only a transfer takes stock from start; for the other types start is ignored and the one
    // room is to.
    if (type == kTransfer)
        return {{start, kLockTransferSource}, {to, kLockTransferTarget}};
    return {{to, LockMessageOf(type, LockUse::Void)}};
}

// The payable a void moves back: +1 lowers it (an inbound voucher raised it), -1 raises it.
int payableOf(const QString &type) {
    if (type == kInbound)
        return +1;
    if (type == kReturn)
        return -1;
    // Zero marks a type without a payable: the void then skips both the payment test and the
    // supplier's balance.
    return 0;
}

// What the void needs to know of a voucher before it writes. The defaults stay when readHead finds
// no row, so its outcome must be tested before a field is used.
struct VoucherHead {
    QString type, start, to, supplier, state;
    bool paid = false;
    QDateTime at;
};

// The voucher, when it is in the user's storerooms (both of them for a transfer).
Outcome readHead(const QString &key, const QString &userKey, VoucherHead *head) {
    QString status;
    // The last condition holds at once for any type but a transfer; a transfer must also have its
    // source among the user's rooms. %1 stands twice, hence the user's key twice in the values,
    // with kTransfer between them. The paid column is 1 when UnpaidCondition does not hold.
    const auto rs = QueryRows(
        QStringLiteral("select m.ylmatype, m.ylmastart, m.ylmato, m.ylmaghs, m.ylmaflag, m.ylmadate, "
                       "case when %2 then 0 else 1 end as paid "
                       "from kovarin_ylmaster m where m.ylmarfnbr = ? and m.ylmato in %1 and "
                       "(m.ylmatype <> ? or m.ylmastart in %1)")
            .arg(kUserRooms, UnpaidCondition(QStringLiteral("m.ylyfnbr"))),
        {key, userKey, kTransfer, userKey}, &status);
    if (!IsOk(status))
        return {status};
    // A voucher that does not exist and one in another user's storeroom give the same refusal, so
    // the caller cannot tell them apart.
    if (rs->eof())
        return Refusal(kVoucherGone);
    head->type = rs->text(QStringLiteral("ylmatype")).trimmed();
    head->start = rs->text(QStringLiteral("ylmastart")).trimmed();
    head->to = rs->text(QStringLiteral("ylmato")).trimmed();
    head->supplier = rs->text(QStringLiteral("ylmaghs")).trimmed();
    head->paid = rs->value(QStringLiteral("paid")).toInt() != 0;
    head->state = rs->text(QStringLiteral("ylmaflag")).trimmed();
    head->at = QDateTime::fromString(rs->text(QStringLiteral("ylmadate")).trimmed(), kStockTimeFormat);
    return {};
}

// The first lock of the voucher's storerooms that stops it.
Outcome lockRefusal(const VoucherHead &head) {
    // Source before target, so a transfer locked in both rooms reports the source's message. A
    // failed lock query also ends the loop and comes back as it is.
    for (const auto &[room, message] : lockedRooms(head.type, head.start, head.to)) {
        const Outcome lock = SettlementLock(room, head.at, message);
        if (!lock.ok())
            return lock;
    }
    return {};
}

} // namespace

VoucherLayout LayoutOf(const QString &type) {
    if (type == kInbound || type == kReturn)
        return VoucherLayout::Supplier;
    if (type == kTransfer)
        return VoucherLayout::Transfer;
    // Any type not named above lands here, an empty one included.
    return VoucherLayout::Storeroom;
}

// The names and their order must match the select lists in VouchersSql, aliases startname and
// toname included; change both together.
QStringList ListingFields(VoucherLayout layout) {
    switch (layout) {
    case VoucherLayout::Supplier:
        return {"ylmarfnbr", "hgname",   "fkname", "ylmadate", "ylmajsr",
                "ylmadesc",  "ylmaflag", "ylmato", "hgrfnbr"};
    case VoucherLayout::Transfer:
        return {"ylmarfnbr", "startname", "toname",    "ylmadate", "ylmajsr",
                "ylmadesc",  "ylmaflag",  "ylmastart", "ylmato"};
    case VoucherLayout::Storeroom:
        break;
    }
    return {"ylmarfnbr", "fkname", "ylmadate", "ylmajsr", "ylmadesc", "ylmaflag", "ylmato"};
}

// Placeholders are positional, so every clause appends its value in the same step that adds its
// text. A transfer with source A and no further filter binds type, start, end, user, user, A.
QString VouchersSql(const VoucherFilter &filter, const QString &userKey, QVariantList *out) {
    const VoucherLayout layout = LayoutOf(filter.type);
    QString statement;
    switch (layout) {
    case VoucherLayout::Supplier:
        statement =
            QStringLiteral("select m.ylmarfnbr, g.hgname, f.fkname, m.ylmadate, m.ylmajsr, m.ylmadesc, "
                           "m.ylmaflag, m.ylmato, "
                           "g.hgrfnbr from kovarin_ylmaster m join kovarin_fkf f on m.ylmato = f.fkrfnbr "
                           "join kovarin_ghs g on m.ylmaghs = g.hgrfnbr");
        break;
    case VoucherLayout::Transfer:
        statement = QStringLiteral(
            "select m.ylmarfnbr, s.fkname as startname, t.fkname as toname, m.ylmadate, m.ylmajsr, "
            "m.ylmadesc, m.ylmaflag, m.ylmastart, m.ylmato from kovarin_ylmaster m "
            "join kovarin_fkf s on m.ylmastart = s.fkrfnbr join kovarin_fkf t on m.ylmato = t.fkrfnbr");
        break;
    case VoucherLayout::Storeroom:
        statement =
            QStringLiteral("select m.ylmarfnbr, f.fkname, m.ylmadate, m.ylmajsr, m.ylmadesc, m.ylmaflag, "
                           "m.ylmato from kovarin_ylmaster m join kovarin_fkf f on m.ylmato = f.fkrfnbr");
        break;
    }
    statement +=
        QStringLiteral(" where m.ylmatype = ? and m.ylmadate >= ? and m.ylmadate <= ? and m.ylmato in ") +
        kUserRooms;
    QVariantList &values = *out;
    // The assignment replaces whatever the caller's list held.
    values = {filter.type, filter.start, filter.end, userKey.trimmed()};
    // The room test above covers ylmato only, so a transfer needs a second one for its source.
    // filter.source is read only here and has no effect on the other layouts.
    if (layout == VoucherLayout::Transfer) {
        statement += QStringLiteral(" and m.ylmastart in ") + kUserRooms;
        values << userKey.trimmed();
        if (chosen(filter.source)) {
            statement += QStringLiteral(" and m.ylmastart = ?");
            values << filter.source.trimmed();
        }
    }
    if (chosen(filter.storeroom)) {
        statement += QStringLiteral(" and m.ylmato = ?");
        values << filter.storeroom.trimmed();
    }
    // A supplier or category left in the filter is ignored for the other layouts; when both are
    // chosen, both must match.
    if (layout == VoucherLayout::Supplier) {
        if (chosen(filter.supplierCategory)) {
            statement += QStringLiteral(" and m.ylmaghslb = ?");
            values << filter.supplierCategory.trimmed();
        }
        if (chosen(filter.supplier)) {
            statement += QStringLiteral(" and m.ylmaghs = ?");
            values << filter.supplier.trimmed();
        }
    }
    const QString number = filter.number.trimmed();
    if (!number.isEmpty()) {
        statement += QStringLiteral(" and m.ylmarfnbr like ?") + kLikeEscape;
        values << LikeContains(number);
    }
    // Compared and bound untrimmed, unlike the filters above, so a state of blanks does narrow the
    // listing.
    if (filter.state != kAllChoice && !filter.state.isEmpty()) {
        statement += QStringLiteral(" and m.ylmaflag = ?");
        values << filter.state;
    }
    return statement + QStringLiteral(" order by m.ylmarfnbr");
}

std::shared_ptr<RecordSet> QueryVouchers(const VoucherFilter &filter, const QString &userKey,
                                         QString *status) {
    QVariantList values;
    const QString statement = VouchersSql(filter, userKey, &values);
    return QueryRows(statement, values, status);
}

UnitCost VoucherLine::amount() const {
    // Tests for a missing number, not for zero: a stored 0 goes through the multiplication and
    // gives 0 as well.
    if (!price || !quantity)
        return {};
    return Multiply<UnitCost>(*price, *quantity);
}

QString ReadVoucherLines(const QString &voucherKey, const QString &userKey, QVector<VoucherLine> *lines) {
    lines->clear();
    QString status;
    // The join with kovarin_sp drops a line whose item is gone, while VoidVoucher sums
    // kovarin_yldetail without that join. The amounts listed here can therefore add up to less
    // than the void moves.
    const auto rs = QueryRows(
        QStringLiteral("select d.ylderfnbr, d.yldemanbr, d.yldespnbr, s.spname_cn, d.yldeunit, d.yldeprice, "
                       "d.yldemany, d.yldeunit2, d.yldemany2 from kovarin_yldetail d "
                       "join kovarin_sp s on s.sprfnbr = d.yldespnbr "
                       "join kovarin_ylmaster m on m.ylmarfnbr = d.yldemanbr "
                       "where d.yldemanbr = ? and m.ylmato in %1 and (m.ylmatype <> ? or m.ylmastart in %1) "
                       "order by d.ylderfnbr")
            .arg(kUserRooms),
        {voucherKey.trimmed(), userKey.trimmed(), kTransfer, userKey.trimmed()}, &status);
    if (!IsOk(status))
        return status;
    for (; !rs->eof(); rs->moveNext()) {
        VoucherLine l;
        l.key = rs->text(QStringLiteral("ylderfnbr")).trimmed();
        l.voucher = rs->text(QStringLiteral("yldemanbr")).trimmed();
        l.item = rs->text(QStringLiteral("yldespnbr")).trimmed();
        l.name = rs->text(QStringLiteral("spname_cn")).trimmed();
        l.unit = rs->text(QStringLiteral("yldeunit")).trimmed();
        l.unit2 = rs->text(QStringLiteral("yldeunit2")).trimmed();
        l.price = UnitCost::FromValue(rs->value(QStringLiteral("yldeprice")));
        l.quantity = Quantity::FromValue(rs->value(QStringLiteral("yldemany")));
        l.quantity2 = Quantity::FromValue(rs->value(QStringLiteral("yldemany2")));
        lines->append(l);
    }
    return status;
}

QString ReadQuerySuppliers(const QString &categoryKey, QVector<KeyedName> *rows) {
    if (chosen(categoryKey))
        return ReadSuppliers(categoryKey, rows);
    // Emptied before the query, so a failed read leaves no names of an earlier choice.
    rows->clear();
    QString status;
    const auto rs =
        QueryRows(QStringLiteral("select hgrfnbr, hgname from kovarin_ghs order by hgrfnbr"), {}, &status);
    if (!IsOk(status))
        return status;
    for (; !rs->eof(); rs->moveNext())
        rows->append({rs->value(0).toString().trimmed(), rs->value(1).toString().trimmed()});
    return status;
}

// ---- The void ----------------------------------------------------------------------------------

QString LaterValidVoucherExists(const QString &voucherKey, bool *exists) {
    *exists = false;
    QString status;
    // Neither type nor storeroom is tested, so the answer can rest on a voucher the user may not
    // open. One row is enough to decide. On a failed query *exists stays false, so the status must
    // be looked at first.
    const auto rs = QueryRows(QStringLiteral("select ylmarfnbr from kovarin_ylmaster where ylmarfnbr > ? and "
                                             "ylmaflag = ? order by ylmarfnbr limit 1"),
                              {voucherKey.trimmed(), kValid}, &status);
    if (IsOk(status))
        *exists = !rs->eof();
    return status;
}

Outcome VoidPaymentRefusal(const QString &voucherKey, const QString &userKey) {
    VoucherHead head;
    const Outcome read = readHead(voucherKey.trimmed(), userKey.trimmed(), &head);
    // Only a database failure stops here. The refusal for a voucher not found passes on, and the
    // read.ok() test below then keeps the unfilled head from being judged.
    if (read.failed())
        return read;
    if (read.ok() && head.paid && payableOf(head.type) != 0)
        return Refusal(kVoucherPaid);
    return {};
}

Outcome VoidLockRefusal(const QString &voucherKey, const QString &userKey, bool *isVoid) {
    *isVoid = false;
    VoucherHead head;
    const Outcome read = readHead(voucherKey.trimmed(), userKey.trimmed(), &head);
    // When the voucher is not found, *isVoid stays false. Once it is found, *isVoid is set before
    // the lock test and holds even if a lock message is returned. Any state other than kValid
    // counts as void.
    if (!read.ok())
        return read;
    *isVoid = head.state != kValid;
    return lockRefusal(head);
}

Outcome VoidVoucher(const QString &voucherKey, const QString &userKey) {
    const QString key = voucherKey.trimmed();
    const QString user = userKey.trimmed();
    VoucherHead head;
    // Type, rooms, date and supplier are taken from this read for the whole void. State, room
    // rights, payment and settlement may change before the write, so the update tests them again.
    if (const Outcome read = readHead(key, user, &head); !read.ok())
        return read;
    const int payable = payableOf(head.type);

    QStringList rooms;
    QVector<Guard> locks;
    // Two orders are kept on purpose. locks stays source first, for the messages; rooms loses
    // duplicates and is sorted, so that two voids over the same rooms take their write locks in
    // one order and cannot wait for each other. A transfer from B to A locks A, then B, but
    // reports B's settlement first.
    for (const auto &[room, message] : lockedRooms(head.type, head.start, head.to)) {
        if (!rooms.contains(room))
            rooms << room;
        locks << SettlementLockGuard(room, head.at, message);
    }
    rooms.sort();

    Outcome result;
    const QString done = RunTransaction([&]() -> QString {
        // Clears any refusal of an earlier run of the body, so that it cannot be taken for this
        // run's answer.
        result = Outcome{};
        for (const QString &room : std::as_const(rooms))
            if (const QString locked = LockForWrite(SettlementWriteLock(room)); !IsOk(locked))
                return locked;
        // The one transition: only a valid voucher, still in the user's storerooms, that no settlement
        // covers and, where it moves a payable, that no payment has settled.
        QString statement =
            QStringLiteral("update kovarin_ylmaster set ylmaflag = ? where ylmarfnbr = ? and "
                           "ylmaflag = ? and ylmato in %1 and (ylmatype <> ? or ylmastart in %1)")
                .arg(kUserRooms);
        // The order follows the placeholders: new state, key, old state, user, kTransfer, user,
        // then each guard's values. UnpaidCondition adds no value, so it can stand before the
        // guards.
        QVariantList values{kVoid, key, kValid, user, kTransfer, user};
        if (payable != 0)
            statement += QStringLiteral(" and ") + UnpaidCondition();
        for (const Guard &g : std::as_const(locks)) {
            statement += QStringLiteral(" and not exists (%1)").arg(g.rows);
            values << g.values;
        }
        const Outcome voided = Write(statement, values);
        if (!voided.ok())
            return voided.status;
        // No row changed means some condition failed, but not which one. The voucher is read again
        // and the reasons are tried in a fixed order, so a void voucher that a settlement covers
        // reports the settlement. If none applies any more, the answer is kVoucherGone.
        if (voided.rows != 1) {
            // Why not, as the voucher stands now.
            VoucherHead now;
            result = readHead(key, user, &now);
            if (result.ok()) {
                QString why;
                const QString locked = FirstRefusal(locks, &why);
                if (!IsOk(why))
                    return why;
                if (!locked.isEmpty())
                    result = Refusal(locked);
                else if (now.state != kValid)
                    result = Refusal(kVoucherAlreadyVoid);
                else if (payable != 0 && now.paid)
                    result = Refusal(kVoucherPaid);
                else
                    result = Refusal(kVoucherGone);
            }
            // A status other than kOk is what tells RunTransaction that the body did not succeed.
            return result.status;
        }
        if (payable == 0)
            return kOk;

        // The amount of the voucher's own lines, as they stand inside this transaction.
        QString st;
        const auto rs =
            QueryRows(QStringLiteral("select yldeprice, yldemany from kovarin_yldetail where yldemanbr = ?"),
                      {key}, &st);
        if (!IsOk(st))
            return st;
        // Summed unrounded and rounded once at the end: two lines of 0.01 × 0.4 make 0.008 and
        // move 0.01, where rounding each line would move nothing. A NULL price or quantity counts
        // as 0, as in VoucherLine::amount.
        UnitCost total;
        for (; !rs->eof(); rs->moveNext())
            total += Multiply<UnitCost>(UnitCost::FromValueOrZero(rs->value(0)),
                                        Quantity::FromValueOrZero(rs->value(1)));
        // The update subtracts change. With a balance of 500.00 and lines of 120.50, an inbound
        // void leaves 379.50; a return void has change -120.50 and leaves 620.50.
        const Money change = payable > 0 ? total.as<Money>() : -total.as<Money>();
        // The database computes the new balance from the stored one, so a payment or voucher that
        // moved it since the head was read is kept. A NULL balance starts from 0.
        const Outcome moved =
            Write(QStringLiteral(
                      "update kovarin_ghs set hgyfye = round(coalesce(hgyfye, 0) - ?, 2) where hgrfnbr = ?"),
                  {change.bound(), head.supplier});
        if (!moved.ok())
            return moved.status;
        // The state has already been changed at this point; the refusal must leave through the
        // transaction's status so that the voucher does not become void without its payable
        // moving.
        if (moved.rows != 1) {
            result = Refusal(kVoidSupplierGone);
            return result.status;
        }
        return kOk;
    });
    if (IsOk(done))
        return {};
    // Counts as a refusal only if the transaction ended with that very text; any other status is
    // handed on as a database failure.
    if (result.refused && result.status == done)
        return result;
    return {done};
}

} // namespace lumora::stock
