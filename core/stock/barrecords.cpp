// The bar's scope lists, its inbound and return vouchers and their void.
#include "stock/barrecords.h"

#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "db/timewindow.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"

#include <array>

namespace lumora::stock {

using db::IsOk;
using db::Money;
using db::Outcome;
using db::Quantity;
using db::QueryRows;
using db::RunTransaction;
using db::Write;
using stock::StagedLine;

namespace {

// The ustype of the categories the bar works with. The scope lists and SearchBarItems leave out
// categories of another type.
const QString kMenuCategory = QStringLiteral("商品类");

// Gives a row without a name a visible text, so that it does not show as a blank entry.
QString nameOrNone(const QString &name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("无") : trimmed;
}

// The statement must select the key first and the name second. The list is emptied before the read
// and stays empty when the read fails.
QString readKeyedNames(const QString &sql, const QVariantList &values, QVector<BarKeyedName> *rows) {
    rows->clear();
    QString status;
    const auto rs = QueryRows(sql, values, &status);
    // The record set is used only after this test, as a failed read may not have brought one.
    if (!IsOk(status))
        return status;
    for (; !rs->eof(); rs->moveNext())
        rows->append({rs->value(0).toString().trimmed(), nameOrNone(rs->value(1).toString())});
    return db::kOk;
}

// Any other list is treated as the storeroom list by the two reads below. Only SaveScope turns
// down a name it does not know.
bool isCategoryList(const QString &list) {
    return list == kBarCategoryList;
}

// The server's date, read inside the caller's transaction.
QString serverDate(QDate *date) {
    QString status;
    const QDateTime when = db::ReadServerClock(&status);
    if (when.isValid())
        *date = when.date();
    return status;
}

} // namespace

// Everything that can be ticked for a list, whether chosen or not; ReadScope gives the chosen part
// in the same order.
QString ReadScopeCandidates(const QString &list, QVector<BarKeyedName> *rows) {
    if (isCategoryList(list))
        return readKeyedNames(QStringLiteral("select usrfnbr, usname from kovarin_splb where ustype = ? "
                                             "order by usorder, usrfnbr"),
                              {kMenuCategory}, rows);
    return readKeyedNames(QStringLiteral("select fkrfnbr, fkname from kovarin_fkf order by fkrfnbr"), {},
                          rows);
}

// Starts from the categories or storerooms and asks kovarin_dict whether each is chosen. A key
// left in kovarin_dict whose row has been deleted therefore does not show up, and a key stored
// twice shows up once.
QString ReadScope(const QString &list, QVector<BarKeyedName> *rows) {
    if (isCategoryList(list))
        return readKeyedNames(
            QStringLiteral("select c.usrfnbr, c.usname from kovarin_splb c where c.ustype = ? and exists "
                           "(select 1 from kovarin_dict d where d.dttype = ? and d.dtnbr = c.usrfnbr) "
                           "order by c.usorder, c.usrfnbr"),
            {kMenuCategory, list}, rows);
    return readKeyedNames(QStringLiteral("select f.fkrfnbr, f.fkname from kovarin_fkf f where exists "
                                         "(select 1 from kovarin_dict d where d.dttype = ? and d.dtnbr = "
                                         "f.fkrfnbr) order by f.fkrfnbr"),
                          {list}, rows);
}

// Replaces the whole list: the old entries are deleted and the new ones inserted in one
// transaction, so a failure halfway leaves the old list in place. With no keys the list ends up
// empty. The outcome's rows count the entries inserted, not those deleted.
Outcome SaveScope(const QString &list, const QStringList &keys) {
    if (list != kBarCategoryList && list != kBarStoreroomList)
        return {db::StatusText(db::err::InvalidArgument, QStringLiteral("未知的列表：") + list)};
    // Keys are trimmed, and empty or repeated ones dropped: "a", " a " and "" leave the single key
    // "a". Otherwise one choice could be stored twice.
    QStringList unique;
    for (const QString &key : keys)
        if (const QString k = key.trimmed(); !k.isEmpty() && !unique.contains(k))
            unique << k;
    Outcome result;
    const QString status = RunTransaction([&]() -> QString {
        // Reset inside the lambda, so that a second run of it would not add its rows to those of
        // the first.
        result = Outcome{};
        // One lock per list: two stations saving the same list go one after the other and can't
        // mix their deletes and inserts, while the two lists don't hold each other up.
        if (const QString locked = db::LockForWrite(QStringLiteral("bar-scope:") + list); !IsOk(locked))
            return locked;
        // The rows chosen from the candidates read before are held against their delete at another
        // station until the list is written.
        const Outcome held = isCategoryList(list)
                                 ? db::HoldRows(QStringLiteral("kovarin_splb"), QStringLiteral("usrfnbr"),
                                                unique, kChosenCategoryGone)
                                 : db::HoldRows(QStringLiteral("kovarin_fkf"), QStringLiteral("fkrfnbr"),
                                                unique, kChosenStoreroomGone);
        if (!held.ok())
            return held.status;
        // Runs only once the chosen rows are held, so a refusal comes before anything has been
        // deleted.
        const Outcome cleared = Write(QStringLiteral("delete from kovarin_dict where dttype = ?"), {list});
        if (!cleared.ok())
            return cleared.status;
        for (const QString &key : std::as_const(unique)) {
            const Outcome added =
                Write(QStringLiteral("insert into kovarin_dict (dttype, dtnbr) values (?, ?)"), {list, key});
            if (!added.ok())
                return added.status;
            result.rows += added.rows;
        }
        return db::kOk;
    });
    if (!IsOk(status))
        return {status};
    return result;
}

namespace {

// Both callers select the same six columns in this order: key, name, unit, price, spyxnum,
// spzjnum. A change to one select has to be made in the other and here.
QString readPickItems(const QString &sql, const QVariantList &values, QVector<BarPickItem> *rows) {
    rows->clear();
    QString status;
    const auto rs = QueryRows(sql, values, &status);
    if (!IsOk(status))
        return status;
    for (; !rs->eof(); rs->moveNext())
        rows->append({rs->value(0).toString().trimmed(), rs->value(1).toString().trimmed(),
                      rs->value(2).toString().trimmed(), Money::FromValue(rs->value(3)),
                      rs->value(4).toString().trimmed(), rs->value(5).toString().trimmed()});
    return db::kOk;
}

} // namespace

// Takes the category key as given and does not look at the category's type, unlike the search
// below.
QString ReadBarCategoryItems(const QString &categoryKey, QVector<BarPickItem> *rows) {
    return readPickItems(
        QStringLiteral("select sprfnbr, spname_cn, spunit, spprice, spyxnum, spzjnum from kovarin_sp "
                       "where spusnbr = ? order by sprfnbr"),
        {categoryKey.trimmed()}, rows);
}

// Looks for the text in spyxnum, spzjnum and the name, among items whose category is of the bar's
// type.
QString SearchBarItems(const QString &text, QVector<BarPickItem> *rows) {
    const QString typed = text.trimmed();
    // An empty box answers an empty list and no error. Without this the pattern would hold no text
    // and would match nearly every item.
    if (typed.isEmpty()) {
        rows->clear();
        return db::kOk;
    }
    // One pattern serves three columns, so it is bound three times, after the category type.
    const QString pattern = db::LikePrefix(typed);
    return readPickItems(
        QStringLiteral(
            "select s.sprfnbr, s.spname_cn, s.spunit, s.spprice, s.spyxnum, s.spzjnum from kovarin_sp s "
            "join kovarin_splb c on c.usrfnbr = s.spusnbr where c.ustype = ? and (s.spyxnum like ? "
            "escape '!' or s.spzjnum like ? escape '!' or s.spname_cn like ? escape '!') order by "
            "s.sprfnbr"),
        {kMenuCategory, pattern, pattern, pattern}, rows);
}

// Shared by the saving and the voiding of vouchers: both ask whether a stocktake reaches a date
// and then write, and the answer must hold until they have written. Storerooms do not wait for
// each other.
QString BarWriteLock(const QString &storeroom) {
    return QStringLiteral("bar-storeroom:") + storeroom.trimmed();
}

// The key is the day followed by 3 digits, for instance 20240305017 for 5 March 2024. The day is
// the server's, so stations with differing clocks still number within the same day; it need not be
// the day the voucher is dated.
db::KeyFormat BarVoucherKeyOf(const QDate &serverDate) {
    return {QStringLiteral("js_master"),
            QStringLiteral("ylmarfnbr"),
            serverDate.toString(QStringLiteral("yyyyMMdd")),
            3,
            {QStringLiteral("js_master1")}};
}

// Line keys extend the voucher's key by 4 digits: voucher 20240305017 has lines such as
// 202403050170002. Sorting by line key, as ReadBarLines does, therefore keeps a voucher's lines in
// number order.
db::KeyFormat BarLineKeyOf(const QString &voucherKey) {
    return {QStringLiteral("js_detail"),
            QStringLiteral("ylderfnbr"),
            voucherKey,
            4,
            {QStringLiteral("js_detail1")}};
}

// Identifies one set of staged lines by voucher type, user, this station and storeroom. Saving and
// copying both build it here: with a different trimming in one of them, lines staged under one
// owner would not be found under the other.
stock::StagingOwner BarStagingOwner(const QString &type, const QString &user, const QString &storeroom) {
    stock::StagingOwner owner;
    owner.type = type;
    owner.user = user.trimmed();
    owner.station = stock::ThisStation();
    owner.to = storeroom.trimmed();
    return owner;
}

// Answers the first refusal, or the check of the total when each line passes. A line is tested for
// its unit, then quantity, then price, then the size of its figures, and the text starts with the
// item's name so the user can find it.
QString BarLineRefusal(const QVector<StagedLine> &lines) {
    for (const StagedLine &line : lines) {
        const QString item = QStringLiteral("商品：") + line.name.trimmed();
        if (line.unit.trimmed().isEmpty())
            return item + kBarLineNoUnit;
        // Tests the quantity as it will be stored, not as typed, because SaveBarVoucher binds the
        // result of the same function. Zero is refused along with negative values.
        const Quantity quantity = SavedQuantity(line.quantity);
        if (quantity.isZero() || quantity.isNegative())
            return item + kBarLineBadQuantity;
        // Only a price below zero is refused, so an item may be booked at 0.
        if (SavedPrice(line.price).isNegative())
            return item + kBarLineBadPrice;
        if (const QString refusal = stock::LineFigureRefusal(line.quantity, db::UnitCost(), line.price);
            !refusal.isEmpty())
            return item + QStringLiteral("，") + refusal;
    }
    // Lines that are fine one by one may still add up to too much, so the total has its own check
    // at the end.
    return stock::TotalRefusal(lines);
}

// Adds up the products as UnitCost and converts to Money once, at the end, so that lines are not
// each cut to Money before they are summed. It uses the stored quantity and price: 2 at 3.50 and 1
// at 4.00 give 11.00.
Money BarVoucherTotal(const QVector<StagedLine> &lines) {
    db::UnitCost total;
    for (const StagedLine &line : lines)
        total += db::Multiply<db::UnitCost>(SavedQuantity(line.quantity), SavedPrice(line.price));
    return total.as<Money>();
}

// A condition that holds while no valid stocktake of the storeroom ends at or after the date. With
// a stocktake ending 2024-03-05 12:00:00, a voucher of that very second is blocked and one of
// 12:00:01 is free. A void stocktake blocks nothing.
QString NotStocktakenCondition(const QString &storeroomColumn, const QString &dateColumn) {
    // The two arguments go into the SQL as they are, so they must be column names or "?", as both
    // callers pass. With "?" the caller binds the storeroom first and the date second.
    return QStringLiteral(
               "not exists (select 1 from js_master t where t.ylmatype = '%1' and t.ylmaflag = '%2' "
               "and t.ylmato = %3 and t.ylmadate2 >= %4)")
        .arg(kBarStocktake, kBarValid, storeroomColumn, dateColumn);
}

// Turns staged lines into a voucher. The checks that need no database come first; then one
// transaction locks the storeroom, holds the items, writes header, lines and total, and takes the
// lines out of the staging. *voucherKey is emptied at the start and filled only on success.
Outcome SaveBarVoucher(const BarVoucherDraft &draft, const QVector<StagedLine> &lines, QString *voucherKey) {
    if (voucherKey)
        voucherKey->clear();
    if (draft.type != kBarInbound && draft.type != kBarReturn)
        return db::Refusal(kBarBadType);
    const QString storeroom = draft.storeroom.trimmed();
    if (storeroom.isEmpty())
        return db::Refusal(kBarChooseStoreroom);
    if (draft.user.trimmed().isEmpty() || draft.operatorName.trimmed().isEmpty())
        return db::Refusal(kBarNoOperator);
    if (!draft.date.isValid())
        return db::Refusal(QStringLiteral("日期不正确！"));
    // No lines is neither a refusal nor a failure: the outcome is a plain one and *voucherKey
    // stays empty, which is how a caller can tell that nothing was written.
    if (lines.isEmpty())
        return {};
    if (const QString refusal = BarLineRefusal(lines); !refusal.isEmpty())
        return db::Refusal(refusal);

    const QString dateText = draft.date.toString(kBarTimeFormat);
    const stock::StagingOwner owner = BarStagingOwner(draft.type, draft.user, storeroom);
    QStringList stagedKeys;
    // Remembers exactly the lines handed in. A line staged after they were read is not among these
    // keys and stays in the staging.
    for (const StagedLine &line : lines)
        stagedKeys << line.key;
    Outcome result;
    QString written;
    const QString status = RunTransaction([&]() -> QString {
        result = Outcome{};
        // Cleared on each run, so a key from a run that was undone can't reach the caller.
        written.clear();
        // Comes before the stocktake test in the header's insert, so that a stocktake saved under
        // the same lock can't slip in between the test and the end of this transaction.
        if (const QString locked = db::LockForWrite(BarWriteLock(storeroom)); !IsOk(locked))
            return locked;
        // The lines' items, held against their delete at another station until the voucher is written.
        QVector<db::Reference> items;
        for (const StagedLine &line : lines)
            items << LineItem(line.item, line.name);
        result = db::HoldReferences(items);
        if (!result.ok())
            return result.status;
        // Serves only the voucher's key; the voucher itself is dated with draft.date.
        QDate today;
        if (const QString read = serverDate(&today); !IsOk(read))
            return read;
        // The header, only while the storeroom is listed and no valid stocktake reaches the date.
        const Outcome header = db::InsertWithNewKey(
            BarVoucherKeyOf(today),
            QStringLiteral("insert into js_master (ylmarfnbr, ylmatype, ylmadate, ylmajsr, ylmaflag, ylmato, "
                           "ylmadesc) select ?, ?, ?, ?, ?, ?, ? from (select 1 as one) o where exists "
                           "(select 1 from kovarin_dict d where d.dttype = ? and d.dtnbr = ?) and ") +
                NotStocktakenCondition(QStringLiteral("?"), QStringLiteral("?")),
            {draft.type, dateText, draft.operatorName.trimmed(), kBarValid, storeroom, draft.remark.trimmed(),
             kBarStoreroomList, storeroom, storeroom, dateText},
            &written);
        // A failed statement is handled here. An insert that ran but whose conditions did not hold
        // comes through as ok with no row, and is dealt with next.
        if (!header.ok())
            return header.status;
        // The insert does not say which condition failed, so the storeroom's entry is looked up:
        // if it is missing, the storeroom is not listed; if it is there, the cause must be the
        // stocktake. The lookup runs in the same transaction, under the same lock.
        if (header.rows != 1) {
            QString why;
            const auto listed =
                QueryRows(QStringLiteral("select 1 from kovarin_dict where dttype = ? and dtnbr = ?"),
                          {kBarStoreroomList, storeroom}, &why);
            if (!IsOk(why))
                return why;
            // Kept in result and also returned as the status: the status ends the transaction
            // without a voucher, and result carries the refusal flag out of the lambda.
            result = db::Refusal(listed->recordCount() == 0 ? kBarStoreroomNotListed : kBarDateTaken);
            return result.status;
        }
        for (const StagedLine &line : lines) {
            // The first placeholder takes the new line key; the values listed start with the
            // second, yldemanbr, which ties the line to its header.
            const Outcome row = db::InsertWithNewKey(
                BarLineKeyOf(written),
                QStringLiteral("insert into js_detail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeunit, "
                               "yldeprice) values (?, ?, ?, ?, ?, ?)"),
                {written, line.item.trimmed(), SavedQuantity(line.quantity).bound(), line.unit.trimmed(),
                 SavedPrice(line.price).bound()});
            if (!row.ok())
                return row.status;
        }
        // The total is worked out from the lines with the same rounding as the rows above, so
        // header and lines agree.
        const Outcome total = Write(QStringLiteral("update js_master set yljine = ? where ylmarfnbr = ?"),
                                    {BarVoucherTotal(lines).bound(), written});
        if (!total.ok())
            return total.status;
        // Only the saved lines leave the staging, and each of them must still be there.
        const Outcome cleared = stock::ClearStagedLines(owner, stagedKeys);
        if (!cleared.ok())
            return cleared.status;
        // Fewer rows than keys means a line has left the staging meanwhile, for instance because
        // it was saved already. The refusal undoes the voucher, which keeps the same line from
        // being booked twice.
        if (cleared.rows != stagedKeys.size()) {
            result = db::Refusal(kBarLineGone);
            return result.status;
        }
        result.rows = 1;
        return db::kOk;
    });
    // Looked at before the status, because a refusal makes the status not ok as well; building the
    // outcome from the status alone would lose the refusal flag.
    if (result.refused)
        return result;
    if (!IsOk(status))
        return {status};
    if (voucherKey)
        *voucherKey = written;
    return result;
}

// Reads the voucher twice. The first read, outside the transaction, finds the storeroom, without
// which the lock can't be named. The state and the stocktake are judged by the second read, under
// the lock, as they may have changed in between.
Outcome VoidBarVoucher(const QString &voucherKey) {
    const QString key = voucherKey.trimmed();
    QString status;
    const auto rs = QueryRows(QStringLiteral("select ylmato, ylmatype from js_master where ylmarfnbr = ?"),
                              {key}, &status);
    if (!IsOk(status))
        return {status};
    if (rs->recordCount() == 0)
        return db::Refusal(kBarVoucherGone);
    const QString storeroom = rs->text(QStringLiteral("ylmato")).trimmed();
    const QString type = rs->text(QStringLiteral("ylmatype")).trimmed();
    // Other types in js_master, such as a stocktake, can't be voided through this call.
    if (type != kBarInbound && type != kBarReturn)
        return db::Refusal(kBarBadType);
    // The storeroom's lock keeps a stocktake from being saved between this look and the update.
    return VoidBarRecord(key, storeroom, [&key]() -> Outcome {
        QString why;
        // Asks for the state and the stocktake condition in one read. The condition compares the
        // voucher's own storeroom and date, so no values but the key are bound.
        const auto now =
            QueryRows(QStringLiteral("select v.ylmaflag, case when ") +
                          NotStocktakenCondition(QStringLiteral("v.ylmato"), QStringLiteral("v.ylmadate")) +
                          QStringLiteral(" then 1 else 0 end as free from js_master v where v.ylmarfnbr = ?"),
                      {key}, &why);
        if (!IsOk(why))
            return {why};
        if (now->recordCount() == 0)
            return db::Refusal(kBarVoucherGone);
        if (now->text(QStringLiteral("ylmaflag")).trimmed() == kBarVoid)
            return db::Refusal(kBarAlreadyVoid);
        // A stocktake that reaches the voucher's date has already counted its goods, so voiding it
        // would change figures the stocktake rests on.
        if (now->value(QStringLiteral("free")).toInt() != 1)
            return db::Refusal(kBarDateTaken);
        return {};
    });
}

// The part of voiding that does not depend on the kind of record: lock, the caller's check, then
// the update. The check runs inside the transaction, after the lock, and whatever it answers other
// than ok ends the voiding with nothing written.
Outcome VoidBarRecord(const QString &key, const QString &storeroom,
                      const std::function<Outcome()> &stillVoidable) {
    Outcome result;
    const QString done = RunTransaction([&]() -> QString {
        result = Outcome{};
        if (const QString locked = db::LockForWrite(BarWriteLock(storeroom)); !IsOk(locked))
            return locked;
        result = stillVoidable();
        if (!result.ok())
            return result.status;
        // The update asks for the valid state once more, so a record that is void by now is not
        // written again and the caller gets kBarAlreadyVoid.
        result = db::GuardedWrite(
            QStringLiteral("update js_master set ylmaflag = ? where ylmarfnbr = ? and ylmaflag = ?"),
            {kBarVoid, key, kBarValid}, kBarAlreadyVoid);
        return result.status;
    });
    // As in SaveBarVoucher, the refusal goes first so that its flag is kept.
    if (result.refused)
        return result;
    if (!IsOk(done))
        return {done};
    return result;
}

// Reads a stored time in whichever form it comes. An empty or unreadable value gives an invalid
// QDateTime, so callers need to test it.
QDateTime BarTimeOf(const QVariant &value) {
    // 19 characters hold a time down to the second: "2024-03-05 08:30:00.000" loses its fraction,
    // which the formats below would not accept.
    const QString text = value.toString().left(19);
    if (text.isEmpty())
        return {};
    if (QDateTime when = StockTimeOf(text); when.isValid())
        return when;
    QDateTime when = QDateTime::fromString(text, kBarTimeFormat);
    // The ISO form has a T between day and time, which is how a QVariant holding a QDateTime
    // writes itself as text.
    if (!when.isValid())
        when = QDateTime::fromString(text, Qt::ISODate);
    return when;
}

// Text already in the stored form is answered as it is, without being parsed; only other forms
// take the longer way through BarTimeOf. The call to itself happens at most once, since the
// shortened text has no more than 19 characters.
QString BarTimeText(const QString &stored) {
    if (stored.size() > 19)
        return BarTimeText(stored.left(19));
    return IsStockTime(stored) ? stored : db::TimeText(BarTimeOf(stored));
}

// Text is taken straight from the field, without making a QVariant of it, and NULL reads as empty.
// Other kinds, such as numbers, go through the record set.
QString BarFieldText(const db::RecordSet &read, int row, int column, const db::RecordSet::Field &field) {
    if (field.kind == db::RecordSet::Field::Text)
        return field.text->trimmed();
    if (field.kind == db::RecordSet::Field::Null)
        return {};
    return read.value(row, column).toString().trimmed();
}

// Answers nullopt when the field gives no figure. What to show then is left to the caller;
// ReadBarVouchers takes zero.
std::optional<Money> BarMoneyField(const db::RecordSet &read, int row, int column,
                                   const db::RecordSet::Field &field) {
    return db::FigureOf<Money>(read, row, column, field);
}

// Answers the statement and fills *values to match, so the two must be used together. The
// storeroom is joined, not outer joined, so a voucher whose storeroom row is gone is not listed.
QString BarVouchersSql(const BarVoucherFilter &filter, QVariantList *values) {
    // The statement's four forms (with a state or not, with a number or not), each written once.
    static const std::array<QString, 4> statements = [] {
        const QString head = QStringLiteral(
            "select m.ylmarfnbr, m.ylmato, f.fkname, m.ylmajsr, m.ylmadesc, m.ylmaflag, m.ylmadate, "
            "m.ylmadate1, m.ylmadate2, m.yljine from js_master m join kovarin_fkf f on f.fkrfnbr = m.ylmato "
            "where m.ylmatype = ? and m.ylmato = ? and m.ylmadate >= ? and m.ylmadate <= ?");
        const QString byState = QStringLiteral(" and m.ylmaflag = ?");
        const QString byNumber = QStringLiteral(" and m.ylmarfnbr like ? escape '!'");
        const QString order = QStringLiteral(" order by m.ylmarfnbr");
        // The position is 2 for a state plus 1 for a number: 0 is neither, 1 the number, 2 the
        // state, 3 both. The return statement below counts on this order.
        return std::array<QString, 4>{head + order, head + byNumber + order, head + byState + order,
                                      head + byState + byNumber + order};
    }();
    const bool byState = !filter.state.isEmpty();
    const QString number = filter.number.trimmed();
    values->clear();
    values->reserve(6);
    *values << filter.type << filter.storeroom.trimmed() << db::TimeText(filter.start)
            << db::TimeText(filter.end);
    // The state is bound before the number, as the statement with both conditions has them in that
    // order.
    if (byState)
        *values << filter.state;
    if (!number.isEmpty())
        *values << QStringLiteral("%") + db::LikePrefix(number);
    return statements[(byState ? 2 : 0) + (number.isEmpty() ? 0 : 1)];
}

// Reads the vouchers the filter asks for, in the order of their keys. The list is emptied first
// and stays empty when the read fails.
QString ReadBarVouchers(const BarVoucherFilter &filter, QVector<BarVoucherRow> *rows) {
    rows->clear();
    QVariantList values;
    const QString sql = BarVouchersSql(filter, &values);
    QString status;
    const auto rs = QueryRows(sql, values, &status);
    if (!IsOk(status))
        return status;
    const db::RecordSet &read = *rs;
    const int count = read.recordCount();
    rows->reserve(count);
    // A row's fields at once.
    constexpr std::array<int, 10> columns{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Reused for every row. The lambdas below index it by column number, which works because
    // columns lists 0 to 9 in order, the same as the select.
    std::array<db::RecordSet::Field, columns.size()> field;
    for (int r = 0; r < count; ++r) {
        // Must come first in each round: until it runs, field still describes the row before.
        read.fields(r, columns.data(), int(columns.size()), field.data());
        const auto text = [&](int column) { return BarFieldText(read, r, column, field[column]); };
        // A stored time as its text; a NULL one (the window of a voucher that is no stocktake) as none.
        const auto time = [&](int column) {
            if (field[column].kind == db::RecordSet::Field::Text)
                return BarTimeText(*field[column].text);
            if (field[column].kind == db::RecordSet::Field::Null)
                return QString();
            return BarTimeText(read.value(r, column).toString());
        };
        BarVoucherRow row;
        row.key = text(0);
        row.storeroom = text(1);
        row.storeroomName = text(2);
        row.handler = text(3);
        row.remark = text(4);
        row.state = text(5);
        row.date = time(6);
        row.start = time(7);
        row.end = time(8);
        // A voucher without a readable total shows as zero and is still listed.
        row.total = BarMoneyField(read, r, 9, field[9]).value_or(Money());
        rows->append(std::move(row));
    }
    return db::kOk;
}

// Zero when the price or the quantity is missing, as neither can then be multiplied. The product
// stays a UnitCost, so a caller adding up lines can round once at the end.
db::UnitCost BarLineRow::amount() const {
    if (!price || !quantity)
        return {};
    return db::Multiply<db::UnitCost>(*quantity, *price);
}

// Serves vouchers and stocktakes alike, since both keep their lines in js_detail. A line whose
// item is no longer in kovarin_sp is left out by the join.
QString ReadBarLines(const QString &voucherKey, QVector<BarLineRow> *rows) {
    rows->clear();
    QString status;
    const auto rs =
        QueryRows(QStringLiteral("select d.ylderfnbr, d.yldespnbr, s.spname_cn, d.yldeunit, d.yldeprice, "
                                 "d.yldemany, d.ylqcmany, d.ylrkmany, d.yltkmany, d.ylxsmany, d.ylqmmany, "
                                 "s.spunit "
                                 "from js_detail d join kovarin_sp s on s.sprfnbr = d.yldespnbr where "
                                 "d.yldemanbr = ? order by d.ylderfnbr"),
                  {voucherKey.trimmed()}, &status);
    if (!IsOk(status))
        return status;
    for (; !rs->eof(); rs->moveNext()) {
        BarLineRow row;
        row.line = rs->value(0).toString().trimmed();
        row.item = rs->value(1).toString().trimmed();
        row.name = rs->value(2).toString().trimmed();
        row.unit = rs->value(3).toString().trimmed();
        if (row.unit.isEmpty()) // a stocktake line: the item's unit
            row.unit = rs->value(11).toString().trimmed();
        // Price and quantity stay empty when the column has no figure, so a missing value can be
        // told from a 0. The five counts below read as zero instead.
        row.price = Money::FromValue(rs->value(4));
        row.quantity = Quantity::FromValue(rs->value(5));
        row.opening = Quantity::FromValueOrZero(rs->value(6));
        row.inbound = Quantity::FromValueOrZero(rs->value(7));
        row.returned = Quantity::FromValueOrZero(rs->value(8));
        row.sold = Quantity::FromValueOrZero(rs->value(9));
        row.closing = Quantity::FromValueOrZero(rs->value(10));
        rows->append(row);
    }
    return db::kOk;
}

// Puts a voucher's lines into the staging of the given type and user, for the voucher's own
// storeroom, to be changed and saved as a new one. The voucher itself is only read.
Outcome CopyBarVoucher(const QString &voucherKey, const QString &type, const QString &user,
                       QString *storeroom) {
    QString status;
    const auto head = QueryRows(QStringLiteral("select ylmato from js_master where ylmarfnbr = ?"),
                                {voucherKey.trimmed()}, &status);
    if (!IsOk(status))
        return {status};
    if (head->recordCount() == 0)
        return db::Refusal(kBarVoucherGone);
    const QString room = head->value(0).toString().trimmed();
    // Filled before the lines are read, so the caller gets the storeroom even when there is
    // nothing to copy.
    if (storeroom)
        *storeroom = room;
    QVector<BarLineRow> lines;
    status = ReadBarLines(voucherKey, &lines);
    if (!IsOk(status))
        return {status};
    // Refused before the staging is touched: a voucher without lines must not cost the user what
    // is staged now.
    if (lines.isEmpty())
        return db::Refusal(kBarNothingToCopy);
    const stock::StagingOwner owner = BarStagingOwner(type, user, room);
    Outcome result;
    status = RunTransaction([&]() -> QString {
        result = Outcome{};
        // The copy replaces what this owner had staged and does not add to it. As it shares the
        // transaction with the new lines, a failure further down brings the old ones back.
        const Outcome cleared = stock::ClearStaging(owner);
        if (!cleared.ok())
            return cleared.status;
        for (const BarLineRow &line : std::as_const(lines)) {
            // A missing quantity or price is staged as zero. BarLineRefusal later turns down a
            // zero quantity on saving, so such a line has to be filled in first.
            const Outcome staged = stock::StageLine(owner, {line.item, line.name, line.unit, {}},
                                                    line.quantity.value_or(Quantity()).as<db::UnitCost>(),
                                                    line.price.value_or(Money()).as<db::UnitCost>(), {});
            if (!staged.ok()) {
                // Keeps the whole outcome, so a refused line reaches the caller as a refusal and
                // not as a mere failure.
                result = staged;
                return staged.refused ? staged.status : staged.status;
            }
            result.rows += 1;
        }
        return db::kOk;
    });
    // The refusal is passed on with its flag before the plain status is considered. On success the
    // outcome's rows hold the number of lines copied.
    if (result.refused)
        return result;
    if (!IsOk(status))
        return {status};
    return result;
}

} // namespace lumora::stock
