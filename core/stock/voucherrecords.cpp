// The save of a voucher being entered.
#include "stock/voucherrecords.h"
#include "stock/settlementrecords.h"

#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "stock/bookstock.h"

#include <optional>

namespace lumora::stock {

using namespace db;

namespace {

// What tells the entry types apart. The defaults describe a type that writes no total, moves no
// payable, keeps no prices and needs no supplier.
struct TypeRules {
    bool total = false;  // yljine written
    int payable = 0;     // +1 raises the supplier's payable by the total, -1 lowers it
    bool prices = false; // the price history may be kept
    bool supplier = false;
};

// The braces fill TypeRules in field order, so {true, -1, false, true} is: total written, payable
// lowered, no price history, supplier required. Any type other than the two tested gets the
// defaults.
TypeRules RulesOf(const QString &type) {
    if (type == kInbound)
        return {true, +1, true, true};
    if (type == kReturn)
        return {true, -1, false, true};
    return {};
}

// The closing true is needsRows: the guard holds while the user's row for the room exists, and
// refuses with the message once it is gone.
Guard accessGuard(const QString &user, const QString &room) {
    return {QStringLiteral("select uffknbr from kovarin_ufrelation where ufusnbr = ? and uffknbr = ?"),
            {user, room},
            kNoStoreroomAccess,
            true};
}

// The rooms the voucher concerns, with the lock message of each.
QVector<QPair<QString, QString>> roomsOf(const VoucherDraft &draft) {
    // The source stands first, so when both ends are locked by a settlement the refusal shown is
    // the source's.
    if (draft.type == kTransfer)
        return {{draft.start.trimmed(), kLockTransferSource}, {draft.to.trimmed(), kLockTransferTarget}};
    return {{draft.to.trimmed(), LockMessageOf(draft.type)}};
}

// Turns the guards into one condition, such as "exists (...) and not exists (...)", and appends
// their values in the same order as their placeholders. The caller must already have put the
// values of all earlier placeholders into *values.
QString conditionsOf(const QVector<Guard> &guards, QVariantList *values) {
    QStringList parts;
    for (const Guard &g : guards) {
        parts
            << (g.needsRows ? QStringLiteral("exists (%1)") : QStringLiteral("not exists (%1)")).arg(g.rows);
        *values << g.values;
    }
    return parts.join(QStringLiteral(" and "));
}

} // namespace

// The use matters to kSalesOutbound alone. A type tested by none of the branches, kTransfer among
// them, ends at the last return.
QString LockMessageOf(const QString &type, LockUse use) {
    if (type == kSalesOutbound)
        return use == LockUse::Void ? kLockSalesOutboundVoid : kLockSalesOutboundSave;
    if (type == kInbound)
        return kLockInbound;
    if (type == kReturn)
        return kLockReturn;
    if (type == kLoss)
        return kLockLoss;
    if (type == kOutbound)
        return kLockOutbound;
    if (type == kStocktake)
        return kLockStocktake;
    if (type == kDerivedOutbound)
        return kLockDerivedOutbound;
    return kLockTransferTarget;
}

QString LineRefusal(const QVector<StagedLine> &lines) {
    for (const StagedLine &line : lines) {
        const QString head = QStringLiteral("商品：") + line.name;
        if (line.unit.isEmpty())
            return head + kLineNoUnit;
        const Quantity quantity = SavedQuantity(line.quantity);
        // This refusal is returned without head because the call is given the item's name itself;
        // the other messages of the loop get theirs from head.
        if (const QString refusal = SavedQuantityRefusal(line.name, quantity); !refusal.isEmpty())
            return refusal;
        if (line.unit2.isEmpty())
            return head + kLineNoUnit2;
        if (!line.hasQuantity2)
            return head + kLineBadQuantity2;
        if (SavedQuantity(line.quantity2).isNegative())
            return head + kLineNegativeQuantity2;
        if (SavedPrice(line.price).isNegative())
            return head + kLineNegativePrice;
        if (const QString refusal = LineFigureRefusal(line.quantity, line.quantity2, line.price);
            !refusal.isEmpty())
            return head + QStringLiteral("，") + refusal;
    }
    // The sum is checked last, when each line has passed on its own, so a bad line is reported by
    // name before the voucher's total is questioned.
    return TotalRefusal(lines);
}

// Columns are taken by position, so a statement given here must select the key first and the name
// second. The rows are cleared before the query, which leaves the list empty rather than stale
// when it fails.
static QString ReadKeyedNames(const QString &statement, const QVariantList &values,
                              QVector<KeyedName> *rows) {
    rows->clear();
    QString status;
    const auto rs = QueryRows(statement, values, &status);
    if (!IsOk(status))
        return status;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        rows->append({rs->value(0).toString().trimmed(), rs->value(1).toString().trimmed()});
    return status;
}

QString ReadSupplierCategories(QVector<KeyedName> *rows) {
    return ReadKeyedNames(QStringLiteral("select ugrfnbr, ugname from kovarin_gyslb order by ugrfnbr"), {},
                          rows);
}

QString ReadSuppliers(const QString &categoryKey, QVector<KeyedName> *rows) {
    return ReadKeyedNames(
        QStringLiteral("select hgrfnbr, hgname from kovarin_ghs where hgugnbr = ? order by hgrfnbr"),
        {categoryKey.trimmed()}, rows);
}

namespace {

// A category is offered when its ustype is the first value, or when its ustype is the second value
// and its key is listed in kovarin_dict under the third. The text relies on the query naming
// kovarin_splb as c.
const QString kPickerCategories =
    QStringLiteral("(c.ustype = ? or (c.ustype = ? and exists (select dtnbr from kovarin_dict where dttype = "
                   "? and dtnbr = c.usrfnbr)))");

// The order follows the placeholders of kPickerCategories: the ustype offered outright, the ustype
// that needs a dictionary row, and the dttype of that row. A 商品类 category with key 05 thus appears
// if kovarin_dict has 共用类别 with dtnbr 05.
QVariantList pickerValues() {
    return {QStringLiteral("原料类"), QStringLiteral("商品类"), QStringLiteral("共用类别")};
}

// Both item queries share this reader, so both must select key, name, unit, pinyin, code and
// second unit in exactly this order.
QString readItems(const QString &statement, const QVariantList &values, QVector<PickItem> *rows) {
    rows->clear();
    QString status;
    const auto rs = QueryRows(statement, values, &status);
    if (!IsOk(status))
        return status;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        PickItem p;
        p.item.key = rs->value(0).toString().trimmed();
        p.item.name = rs->value(1).toString().trimmed();
        p.item.unit = rs->value(2).toString().trimmed();
        p.pinyin = rs->value(3).toString().trimmed();
        p.code = rs->value(4).toString().trimmed();
        p.item.unit2 = rs->value(5).toString().trimmed();
        rows->append(p);
    }
    return status;
}

} // namespace

QString ReadPickerCategories(QVector<KeyedName> *rows) {
    return ReadKeyedNames(
        QStringLiteral(
            "select c.usrfnbr, c.usname from kovarin_splb c where %1 order by c.usorder, c.usrfnbr")
            .arg(kPickerCategories),
        pickerValues(), rows);
}

QString ReadCategoryItems(const QString &categoryKey, QVector<PickItem> *rows) {
    return readItems(
        QStringLiteral("select sprfnbr, spname_cn, spunit, spyxnum, spzjnum, spunit2 from kovarin_sp "
                       "where spusnbr = ? order by sprfnbr"),
        {categoryKey.trimmed()}, rows);
}

QString SearchItems(const QString &text, QVector<PickItem> *rows) {
    const QString typed = text.trimmed();
    // Blank input answers an empty list with kOk and sends no query, so clearing the search box is
    // no error.
    if (typed.isEmpty()) {
        rows->clear();
        return kOk;
    }
    const QString pattern = db::LikePrefix(typed);
    // The category condition stands before the three like tests in the statement, so its values
    // must be bound first. The one pattern is then bound once for each searched column.
    QVariantList values = pickerValues();
    values << pattern << pattern << pattern;
    return readItems(
        QStringLiteral("select s.sprfnbr, s.spname_cn, s.spunit, s.spyxnum, s.spzjnum, s.spunit2 "
                       "from kovarin_sp s join kovarin_splb c on c.usrfnbr = s.spusnbr where %1 and "
                       "(s.spyxnum like ? escape '!' or s.spzjnum like ? escape '!' or "
                       "s.spname_cn like ? escape '!') order by s.sprfnbr")
            .arg(kPickerCategories),
        values, rows);
}

// The time of day plays no part in the key. An invalid date would give an empty prefix, which is
// why SaveVoucherWith refuses one before it comes here.
KeyFormat VoucherKeyOf(const QDate &date) {
    return {QStringLiteral("kovarin_ylmaster"),
            QStringLiteral("ylmarfnbr"),
            date.toString(QStringLiteral("yyyyMMdd")),
            6,
            {QStringLiteral("kovarin_ylmaster1")}};
}

// The voucher key is the prefix of the line key: 8 date digits, 6 voucher digits and 5 line digits
// make 19. The statement has ten placeholders but nine values follow, as InsertWithNewKey binds
// the new key to the first.
Outcome WriteVoucherLine(const QString &voucherKey, const VoucherLineRow &line) {
    return InsertWithNewKey(
        {QStringLiteral("kovarin_yldetail"),
         QStringLiteral("ylderfnbr"),
         voucherKey,
         5,
         {QStringLiteral("kovarin_yldetail1")}},
        QStringLiteral("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeunit, "
                       "yldeprice, yldemany2, yldeunit2, yldespshl, yldespshl2) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {voucherKey, line.item, line.quantity.bound(), line.unit, line.price.bound(), line.quantity2.bound(),
         line.unit2, line.counted ? line.counted->bound() : QVariant(),
         line.counted2 ? line.counted2->bound() : QVariant()});
}

Outcome SaveVoucherWith(const VoucherFrame &frame, const VoucherLineWriter &writeLines, QString *voucherKey) {
    // Cleared before any check, so a caller that reuses the variable can't take an earlier
    // voucher's key for this one after a refusal.
    if (voucherKey)
        voucherKey->clear();
    const QString user = frame.user.trimmed();
    if (user.isEmpty() || frame.operatorName.trimmed().isEmpty())
        return Refusal(kNoOperator);
    if (!frame.date.isValid())
        return Refusal(QStringLiteral("日期不正确！"));

    // This one list is used three times: for the check before the transaction, as the condition of
    // the header insert, and to find the reason when that insert writes no row. Its order decides
    // which message the user sees.
    QVector<Guard> guards;
    for (const auto &[room, message] : frame.rooms)
        guards << accessGuard(user, room);
    guards << frame.guards;
    for (const auto &[room, message] : frame.rooms)
        guards << SettlementLockGuard(room, frame.date, message);
    QString status;
    if (const QString refusal = FirstRefusal(guards, &status); !refusal.isEmpty())
        return Refusal(refusal);
    // An empty refusal means either that the guards hold or that they could not be read, and the
    // status tells the two apart.
    if (!IsOk(status))
        return {status};
    // The function is optional, and calling an empty std::function throws, so it is tested first.
    if (frame.linesRefusal)
        if (const QString refusal = frame.linesRefusal(); !refusal.isEmpty())
            return Refusal(refusal);

    const QString dateText = frame.date.toString(kStockTimeFormat);
    // RunTransaction hands back a status text alone. The refused flag and the voucher key leave
    // the body through these two variables.
    Outcome result;
    QString written;
    // The storerooms' settlement locks, in key order: a settlement being saved meanwhile either takes
    // this voucher into its figures or sees it refused by its lock guard, never misses it.
    QStringList rooms;
    for (const auto &[room, message] : frame.rooms)
        if (!rooms.contains(room))
            rooms << room;
    // With a fixed order, two transfers running at once, A to B and B to A, both ask for A first.
    // Locking in voucher order could leave each waiting for the room the other holds.
    rooms.sort();
    // The storerooms and the supplier the voucher names, held against their delete at another station
    // until it is written.
    QVector<Reference> references;
    for (const QString &room : std::as_const(rooms))
        references << Reference{QStringLiteral("kovarin_fkf"), QStringLiteral("fkrfnbr"), room,
                                kStoreroomGone};
    // A null supplier marks a voucher without one, so there is no row to hold.
    if (!frame.supplier.isNull())
        references << Reference{QStringLiteral("kovarin_ghs"), QStringLiteral("hgrfnbr"),
                                frame.supplier.toString(), kSupplierGone};
    const QString done = RunTransaction([&]() -> QString {
        // Reset on entry, so that if the body is run again it does not start with the refusal or
        // key of an earlier run.
        result = Outcome{};
        written.clear();
        // The locks are taken before the header insert, so that its settlement guards are
        // evaluated with these rooms already held.
        for (const QString &room : std::as_const(rooms))
            if (const QString locked = LockForWrite(SettlementWriteLock(room)); !IsOk(locked))
                return locked;
        if (const Outcome held = HoldReferences(references); !held.ok()) {
            // A refusal is kept whole in result, while a plain failure goes out as a status;
            // either one ends the transaction.
            if (held.refused)
                result = held;
            return held.status;
        }
        // The header (the key drawer binds the first placeholder), only while the user still works in the
        // storerooms and every guard still holds.
        QVariantList values{frame.type,
                            dateText,
                            frame.operatorName.trimmed(),
                            kValid,
                            frame.supplierCategory,
                            frame.supplier,
                            frame.start,
                            frame.to.trimmed(),
                            frame.remark.trimmed()};
        // The guards' values go behind the nine header values because the where clause follows the
        // select list.
        const QString where = conditionsOf(guards, &values);
        // The inner select yields one row, so the insert writes one header if the guards hold and
        // none if a guard fails. Check and write are thus a single statement.
        Outcome header = InsertWithNewKey(
            VoucherKeyOf(frame.date.date()),
            QStringLiteral(
                "insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmajsr, ylmaflag, ylmaghslb, "
                "ylmaghs, ylmastart, ylmato, ylmadesc) "
                "select ?, ?, ?, ?, ?, ?, ?, ?, ?, ? from (select 1 as one) o where %1")
                .arg(where),
            values, &written);
        if (!header.ok())
            return header.status;
        // No row written is not a database error, so the guards are read once more to learn which
        // one failed. If they all hold again by then, the type's lock message stands in.
        if (header.rows != 1) {
            QString why;
            const QString refusal = FirstRefusal(guards, &why);
            result = Refusal(refusal.isEmpty() ? LockMessageOf(frame.type) : refusal);
            // When that second reading itself fails, its status is returned instead of the refusal
            // just prepared.
            return IsOk(why) ? result.status : why;
        }

        // Unset and zero differ: without a value yljine is left out altogether, while a total of 0
        // is written.
        std::optional<Money> total;
        if (const QString lines = writeLines(written, &total, &result); !IsOk(lines))
            return lines;
        if (total) {
            const Outcome set =
                Write(QStringLiteral("update kovarin_ylmaster set yljine = ? where ylmarfnbr = ?"),
                      {total->bound(), written});
            if (!set.ok())
                return set.status;
            // The header was inserted in this same transaction, so anything but one updated row
            // means the voucher is not as expected, and the status takes it all back.
            if (set.rows != 1)
                return StatusText(err::InvalidArgument, QStringLiteral("凭证表头未写入"));
        }

        // Only the lines saved leave the staging: one the editor's other window staged meanwhile was
        // never on this voucher and stays. Each saved line must still be there to be cleared.
        if (!frame.stagedKeys.isEmpty()) {
            const Outcome cleared = ClearStagedLines(frame.staged, frame.stagedKeys);
            if (!cleared.ok())
                return cleared.status;
            if (cleared.rows != frame.stagedKeys.size()) {
                // kLineGone begins with a comma because it normally follows an item's name. There
                // is no name here, so mid(1) drops that comma.
                result = Refusal(kLineGone.mid(1));
                return result.status;
            }
        }

        if (frame.payable != 0) {
            const Money amount = total.value_or(Money());
            // For a return of 120.50 the change is -120.50, so a payable of 300.00 becomes 179.50.
            // A NULL payable counts as 0 in the update.
            const Money change = frame.payable > 0 ? amount : -amount;
            const Outcome payable =
                Write(QStringLiteral("update kovarin_ghs set hgyfye = round(coalesce(hgyfye, 0) + ?, 2) "
                                     "where hgrfnbr = ?"),
                      {change.bound(), frame.supplier});
            if (!payable.ok())
                return payable.status;
            if (payable.rows != 1) {
                result = Refusal(kSupplierGone);
                return result.status;
            }
        }
        return kOk;
    });
    // The key is handed out after the transaction has succeeded, so the caller does not see a key
    // that was rolled back.
    if (IsOk(done)) {
        if (voucherKey)
            *voucherKey = written;
        return {};
    }
    // The refusal counts if its status is the one that ended the transaction. If something else
    // failed after it was prepared, such as the second guard reading, done differs and is reported
    // as a failure.
    if (result.refused && result.status == done)
        return result;
    return {done};
}

// Checks the choices that depend on the type, fills a frame from the draft and the type's rules,
// and leaves the transaction to SaveVoucherWith, which calls back writeLines for the lines.
Outcome SaveVoucher(const VoucherDraft &draft, const StagingOwner &owner, const QVector<StagedLine> &lines,
                    const session::User &op, QString *voucherKey) {
    // Cleared here as well, because the refusals below return before SaveVoucherWith is reached.
    if (voucherKey)
        voucherKey->clear();
    const TypeRules rules = RulesOf(draft.type);
    const QString user = owner.user.trimmed();
    // Types with a supplier are tested first, so a missing storeroom gets the message naming both
    // choices there and the storeroom message elsewhere.
    if (rules.supplier && (draft.supplier.trimmed().isEmpty() || draft.to.trimmed().isEmpty()))
        return Refusal(kChooseSupplierAndStoreroom);
    if (draft.to.trimmed().isEmpty() || (draft.type == kTransfer && draft.start.trimmed().isEmpty()))
        return Refusal(kChooseStoreroom);
    if (draft.type == kTransfer && draft.start.trimmed() == draft.to.trimmed())
        return Refusal(kChooseTwoStorerooms);

    VoucherFrame frame;
    frame.type = draft.type;
    frame.date = draft.date;
    frame.user = user;
    frame.operatorName = op.name.trimmed();
    frame.supplierCategory = rules.supplier ? QVariant(draft.supplierCategory.trimmed()) : QVariant();
    frame.supplier = rules.supplier ? QVariant(draft.supplier.trimmed()) : QVariant();
    frame.start = draft.type == kTransfer ? QVariant(draft.start.trimmed()) : QVariant();
    frame.to = draft.to;
    frame.remark = draft.remark;
    frame.rooms = roomsOf(draft);
    frame.payable = rules.payable;
    // This lambda and writeLines hold references to the arguments. That works because
    // SaveVoucherWith calls them before it returns; a frame kept longer would refer to dead
    // objects.
    frame.linesRefusal = [&lines]() -> QString {
        if (lines.isEmpty())
            return kNoLines;
        return LineRefusal(lines);
    };
    frame.staged = owner;
    // The copy of owner takes the rooms and supplier of the draft, so the rows to clear are
    // described by the voucher being saved.
    frame.staged.to = draft.to;
    frame.staged.start = draft.start;
    frame.staged.supplier = draft.supplier;
    for (const StagedLine &line : lines)
        frame.stagedKeys << line.key;

    // Read once, so the price rows of one voucher share the same time. It is the clock time of the
    // save, not the voucher's date.
    const QString savedAt = QDateTime::currentDateTime().toString(kStockTimeFormat);
    const auto writeLines = [&](const QString &written, std::optional<Money> *amount, Outcome *result) {
        // All lines are looked up and their items held before the first one is written, so a
        // missing line or item is found before any line insert.
        QVector<VoucherLineRow> rows;
        QVector<Reference> items;
        for (const StagedLine &line : lines) {
            QString look;
            // The staged row proves that the line still exists for this user, type and station,
            // and supplies the item's key. The units and figures come from the lines passed in,
            // which are the ones LineRefusal has checked.
            const auto rs =
                QueryRows(QStringLiteral("select temp_yldespnbr from kovarin_temp where temp_ylderfnbr = ? "
                                         "and temp_yldetype = ? and temp_jsrid = ? and temp_station = ?"),
                          {line.key.trimmed(), owner.type, user, owner.station}, &look);
            if (!IsOk(look))
                return look;
            if (rs->eof()) {
                *result = Refusal(QStringLiteral("商品：") + line.name + kLineGone);
                return result->status;
            }
            VoucherLineRow row;
            row.item = rs->value(0).toString().trimmed();
            row.unit = line.unit;
            row.unit2 = line.unit2;
            row.quantity = SavedQuantity(line.quantity);
            row.quantity2 = SavedQuantity(line.quantity2);
            row.price = SavedPrice(line.price);
            rows << row;
            items << LineItem(row.item, line.name);
        }
        // The lines' items, held against their delete at another station until the voucher is written.
        if (const Outcome held = HoldReferences(items); !held.ok()) {
            if (held.refused)
                *result = held;
            return held.status;
        }
        // The products are added as UnitCost and rounded at the end. Three lines of 0.33 × 0.2 add
        // up to 0.198 and give 0.20, where rounding each to 0.07 first would give 0.21.
        UnitCost total;
        for (const VoucherLineRow &row : std::as_const(rows)) {
            if (const Outcome inserted = WriteVoucherLine(written, row); !inserted.ok())
                return inserted.status;
            total += Multiply<UnitCost>(row.price, row.quantity);
            if (rules.prices && draft.keepPrices) {
                const Outcome kept = InsertWithNewKey(
                    kPriceHistoryKey,
                    QStringLiteral(
                        "insert into kovarin_lsjg (ulrfnbr, ulspnbr, ulprice, ultime) values (?, ?, ?, ?)"),
                    {row.item, row.price.bound(), savedAt});
                // The price history belongs to the same transaction, so a price that can't be
                // recorded takes the whole voucher back.
                if (!kept.ok())
                    return kept.status;
            }
        }
        // The total of the lines' saved price × saved quantity, rounded once to the fen.
        if (rules.total)
            *amount = total.as<Money>();
        return kOk;
    };
    return SaveVoucherWith(frame, writeLines, voucherKey);
}

} // namespace lumora::stock
