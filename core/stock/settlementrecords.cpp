/*
 * Closes a storeroom's stock month: what each item opened with and its movements since the
 * previous settlement become a header with one line per item, which can later be listed, read back
 * and voided. The settlements of a storeroom form a chain, as each opens from the closing figures
 * of the valid one before it. compute() does the arithmetic both for the preview and for the save,
 * which runs it again inside its own transaction instead of taking figures from the caller. Saving
 * and voiding take the same lock per storeroom, so the chain cannot change under either of them.
 */
#include "stock/settlementrecords.h"

#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "stock/bookstock.h"
#include "stock/settlementclock.h"

#include <QHash>

namespace lumora::stock {

using namespace lumora::db;

namespace {

// The movements of one item over a window of time, as a settlement values them: each line at its
// own price.
struct Movements {
    Quantity in, in2, out, out2;
    UnitCost inAmount, outAmount;
};

// The storeroom's movements over a window folded into in and out, each line at its own price: in
// are 入库 and 调拨 in; out are 调拨 out, 出库, 退货, 损耗, 销售出库 and 倒推出库, less the signed
// stocktake differences (a gain lowers the outbound figures, a loss raises them).
QString readMovements(const QString &storeroom, const QString &after, const QString &upTo,
                      const QString &item, QHash<QString, Movements> *moves) {
    QHash<QString, ItemMovements> kinds;
    const QString status = ReadMovements({storeroom, after, false, upTo, item}, &kinds);
    if (!IsOk(status))
        return status;
    static const Movement kOut[] = {Movement::TransferOut,   Movement::Outbound,
                                    Movement::Return,        Movement::Loss,
                                    Movement::SalesOutbound, Movement::DerivedOutbound};
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        const ItemMovements &k = it.value();
        // Creates the item's entry with zero figures on first sight, so an item with movements of
        // one kind only still gets a full set.
        Movements &m = (*moves)[it.key()];
        for (const Movement in : {Movement::Inbound, Movement::TransferIn}) {
            m.in += k[in].quantity;
            m.in2 += k[in].quantity2;
            m.inAmount += k[in].amount;
        }
        for (const Movement out : kOut) {
            m.out += k[out].quantity;
            m.out2 += k[out].quantity2;
            m.outAmount += k[out].amount;
        }
        // A stocktake difference is signed and counted on the outbound side: with 10 out, a gain
        // of 2 makes it 8 and a loss of 2 makes it 12. Opening plus in less out then arrives at
        // the counted stock.
        m.out -= k[Movement::Stocktake].quantity;
        m.out2 -= k[Movement::Stocktake].quantity2;
        m.outAmount -= k[Movement::Stocktake].amount;
    }
    return status;
}

// What an item starts the period with; left as constructed, it is an opening of zero. The amount
// is held as UnitCost, like the movement amounts it is added to.
struct Opening {
    Quantity quantity, quantity2;
    UnitCost amount;
};

// The closing figures of every line of a settlement, by item.
QString readClosings(const QString &key, QHash<QString, Opening> *closings) {
    QString status;
    const auto rs = QueryRows(QStringLiteral("select yldespnbr, ylqmmany, ylqmjine, ylqmmany2 from "
                                             "kovarin_kfpddetail where yldemanbr = ?"),
                              {key}, &status);
    if (!IsOk(status))
        return status;
    // The select puts the amount before the second quantity while Opening holds it last, hence the
    // value order 1, 3, 2. Should an item have two lines, the later one read replaces the earlier.
    for (; !rs->eof(); rs->moveNext())
        closings->insert(rs->text(QStringLiteral("yldespnbr")).trimmed(),
                         {Quantity::FromValueOrZero(rs->value(1)), Quantity::FromValueOrZero(rs->value(3)),
                          Money::FromValueOrZero(rs->value(2)).as<UnitCost>()});
    return status;
}

// An item the previous settlement left out: where book stock has it at that settlement's instant,
// the older line it opens from and the vouchers between that line and the instant.
QString openingOutside(const QString &item, const QString &storeroom, const QString &at, Opening *opening) {
    Snapshot snapshot;
    QString status = ReadSnapshot(item, storeroom, &snapshot, QDateTime::fromString(at, kStockTimeFormat));
    if (!IsOk(status))
        return status;
    QHash<QString, Movements> moves;
    // Without an older line to open from, the window has no start and takes in the vouchers from
    // the beginning up to the instant.
    status = readMovements(storeroom, snapshot.found ? snapshot.at : QString(), at, item, &moves);
    if (!IsOk(status))
        return status;
    const Movements m = moves.value(item);
    // With 10 in the snapshot, 5 in and 3 out since, the item opens at 12. An item without
    // movements gets zero Movements from value() and opens at the snapshot itself.
    opening->quantity = snapshot.quantity + m.in - m.out;
    opening->quantity2 = snapshot.quantity2 + m.in2 - m.out2;
    opening->amount = snapshot.amount.as<UnitCost>() + m.inAmount - m.outAmount;
    return status;
}

// The zero padding makes the order of the texts the order of the months ("2024-09" before
// "2024-10"), and the form equals the first seven characters of a stored settlement instant.
QString monthText(int year, int month) {
    return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

// Fills *result step by step, so after a refusal or a failure it may hold the end, the previous
// settlement or even some of the lines. Callers must go by the outcome, not by what the result
// contains. It takes no lock itself; SaveSettlement holds the storeroom's lock around it.
Outcome compute(const SettlementMonth &month, SettlementResult *result) {
    *result = {};
    result->month = month;
    if (month.storeroom.isEmpty())
        return Refusal(kNoStoreroomChosen);
    SettlementClock clock;
    QString status = ReadSettlementClock(&clock);
    if (!IsOk(status))
        return {status};
    result->end = SettlementInstant(month.year, month.month, clock);
    if (!result->end.isValid())
        return Refusal(kNoSettlementClockSet);
    const QString end = result->end.toString(kStockTimeFormat);
    // Read on the connection of the caller, so a save asks the clock inside its own transaction.
    const QString now = ServerNow(&status);
    if (now.isEmpty())
        return {status};
    // Both are texts of one fixed-width form, so comparing them compares the instants. A month
    // ending 2024-04-30 23:59:59 is refused at 18:00:00 that day and accepted from the closing
    // second on.
    if (end > now)
        return Refusal(kSettlementMonthNotOver);

    status = ReadPreviousSettlement(month.storeroom, &result->previous);
    if (!IsOk(status))
        return {status};
    const PreviousSettlement &previous = result->previous;
    if (previous.found) {
        // The month is tested besides the instant because the clock may have been changed in
        // between. With a previous settlement at 2024-03-25 and the day since moved to 31, March
        // would end after it, yet March must not be settled twice.
        if (previous.at.left(7) >= monthText(month.year, month.month) || previous.at >= end)
            return Refusal(kSettlementMonthTooEarly);
        result->start = QDateTime::fromString(previous.at, kStockTimeFormat);
    }

    QVariantList itemValues;
    const QString itemStatement = SettlementItemsSql(month.storeroom, &itemValues);
    // Quick from an index of the lines alone, which MariaDB's second run of a kept statement loses
    // after the movements' read of the prices (see QueryRowsPreparedAfresh).
    const auto rs = QueryRowsPreparedAfresh(itemStatement, itemValues, &status);
    if (!IsOk(status))
        return {status};

    // Closings and movements are each read once for the whole storeroom and looked up by item in
    // the loop below. The empty item text in the movements' read stands for all items.
    QHash<QString, Opening> closings;
    if (previous.found) {
        status = readClosings(previous.key, &closings);
        if (!IsOk(status))
            return {status};
    }
    QHash<QString, Movements> moves;
    status = readMovements(month.storeroom, previous.found ? previous.at : QString(), end, QString(), &moves);
    if (!IsOk(status))
        return {status};

    // The item list drives the lines, not the movements, so an item that did not move still gets a
    // line that carries its opening on.
    for (; !rs->eof(); rs->moveNext()) {
        SettlementLine line;
        line.item = rs->text(QStringLiteral("sprfnbr")).trimmed();
        const QVariant category = rs->value(1);
        line.category = category.isNull() ? QString() : category.toString().trimmed();
        line.name = rs->text(QStringLiteral("spname_cn")).trimmed();
        line.unit = rs->text(QStringLiteral("spunit")).trimmed();
        line.unit2 = rs->text(QStringLiteral("spunit2")).trimmed();
        Opening opening;
        // Three cases give the opening. An item with a line in the previous settlement opens at
        // that line's closing. One without a line there, since a save may keep only some items,
        // has its stock at that instant worked out again. With no previous settlement the opening
        // stays zero, because the movements were then read without a start and already hold
        // everything.
        if (closings.contains(line.item)) {
            opening = closings.value(line.item);
        } else if (previous.found) {
            status = openingOutside(line.item, month.storeroom, previous.at, &opening);
            if (!IsOk(status))
                return {status};
        }
        line.openQuantity = opening.quantity;
        line.openQuantity2 = opening.quantity2;
        line.openAmount = opening.amount;
        const Movements m = moves.value(line.item);
        line.inQuantity = m.in;
        line.inQuantity2 = m.in2;
        line.inAmount = m.inAmount;
        line.outQuantity = m.out;
        line.outQuantity2 = m.out2;
        line.outAmount = m.outAmount;
        result->lines.append(line);
    }
    return {};
}

// *works is false after a failed statement too, so the status has to be tested before a false is
// taken to mean that the user lacks the storeroom.
QString userWorksIn(const QString &userKey, const QString &storeroom, bool *works) {
    QString status;
    const auto rs =
        QueryRows(QStringLiteral("select uffknbr from kovarin_ufrelation where ufusnbr = ? and uffknbr = ?"),
                  {userKey, storeroom}, &status);
    *works = IsOk(status) && !rs->eof();
    return status;
}

// Each group's quantity, amount and second quantity, in the order of SettlementFigures.
const char *const kValueColumns[kSettlementGroups * 3] = {"ylqcmany",  "ylqcjine",  "ylqcmany2", "ylrkmany",
                                                          "ylrkjine",  "ylrkmany2", "ylckmany",  "ylckjine",
                                                          "ylckmany2", "ylqmmany",  "ylqmjine",  "ylqmmany2"};

// SaveSettlement binds the figures group by group as quantity, amount, second quantity, so these
// names must keep that order or figures land in the wrong columns.
QString valueColumnList() {
    QStringList columns;
    for (const char *c : kValueColumns)
        columns << QString::fromLatin1(c);
    return columns.join(QStringLiteral(", "));
}

} // namespace

QString SettlementItemsSql(const QString &storeroom, QVariantList *values) {
    // The items of the lines made one list once, then looked up in the catalogue (an "or" of two "in"
    // lists took twice as long on SQLite).
    *values = {kValid, storeroom, kTransfer, storeroom, kValid, storeroom};
    // The union drops duplicates, so an item held by many vouchers comes out once. A transfer
    // counts for the storeroom it left (ylmastart) as well as for the one it went to (ylmato), and
    // items of earlier valid settlements stay listed even without a voucher here. The joins leave
    // out an item that is missing from the catalogue or has no category. The six values above
    // follow the order of the question marks.
    return QStringLiteral(
        "select sp.sprfnbr, lb.usname, sp.spname_cn, sp.spunit, sp.spunit2 from ("
        "select d.yldespnbr as item from kovarin_yldetail d "
        "join kovarin_ylmaster m on m.ylmarfnbr = d.yldemanbr where m.ylmaflag = ? and (m.ylmato = ? or "
        "(m.ylmatype = ? and m.ylmastart = ?)) "
        "union select d.yldespnbr from kovarin_kfpddetail d join kovarin_kfpdmaster m "
        "on m.ylmarfnbr = d.yldemanbr where m.ylmaflag = ? and m.ylmato = ?) held "
        "join kovarin_sp sp on sp.sprfnbr = held.item join kovarin_splb lb on sp.spusnbr = lb.usrfnbr "
        "order by lb.usorder, sp.spzjnum, sp.sprfnbr");
}

// One name per storeroom, so settling one does not hold up another. Whoever adds or voids a
// settlement, or moves its vouchers, must lock this same name.
QString SettlementWriteLock(const QString &storeroom) {
    return QStringLiteral("kovarin_kfpdmaster:") + storeroom;
}

QString ReadPreviousSettlement(const QString &storeroom, PreviousSettlement *previous) {
    *previous = {};
    QString status;
    // Keys begin with the settled year and month, so the highest key is the latest month:
    // "202404…" sorts above "202403…". Voided settlements are passed over, which makes the one
    // before the previous again after a void. No row at all is no failure: found stays false and
    // the status is OK.
    const auto rs = QueryRows(QStringLiteral("select ylmarfnbr, ylmadate from kovarin_kfpdmaster "
                                             "where ylmaflag = ? and ylmatype = ? and ylmato = ? "
                                             "order by ylmarfnbr desc limit 1"),
                              {kValid, kSettlementType, storeroom}, &status);
    if (IsOk(status) && !rs->eof()) {
        previous->found = true;
        previous->key = rs->text(QStringLiteral("ylmarfnbr")).trimmed();
        previous->at = rs->text(QStringLiteral("ylmadate")).trimmed();
    }
    return status;
}

// The groups go in as opening, in, out and closing, the order of kValueColumns. Each amount is
// converted to Money by itself, the closing one too, so the stored opening plus in less out need
// not meet the stored closing to the fen.
StoredSettlementLine AsStored(const SettlementLine &line) {
    StoredSettlementLine s{line.item, line.category, line.name, line.unit, line.unit2, {}, {}};
    s.figures[0] = {line.openQuantity, line.openAmount.as<Money>(), line.openQuantity2};
    s.figures[1] = {line.inQuantity, line.inAmount.as<Money>(), line.inQuantity2};
    s.figures[2] = {line.outQuantity, line.outAmount.as<Money>(), line.outQuantity2};
    s.figures[3] = {line.closeQuantity(), line.closeAmount().as<Money>(), line.closeQuantity2()};
    // Only a closing quantity other than zero has a unit price: 30.00 left on 4 units gives 7.50.
    // With nothing left the price stays at its default, even if an amount remains.
    if (line.closeQuantity().units() != 0)
        s.unitPrice = Divide<Money>(line.closeAmount(), line.closeQuantity()).value_or(Money());
    return s;
}

StoredSettlementLine StoredLine(const QString &item, const QString &category, const QString &name,
                                const QString &unit, const QString &unit2,
                                const SettlementFigures (&figures)[kSettlementGroups]) {
    StoredSettlementLine s{item, category, name, unit, unit2, {}, {}};
    for (int g = 0; g < kSettlementGroups; ++g)
        s.figures[g] = figures[g];
    // The last group is the closing one. The price is divided here from amounts already stored as
    // Money, whereas AsStored divides the unconverted closing amount.
    const SettlementFigures &close = figures[kSettlementGroups - 1];
    if (close.quantity.units() != 0)
        s.unitPrice = Divide<Money>(close.amount, close.quantity).value_or(Money());
    return s;
}

// A preview: it writes nothing and does not ask whether the user works in the storeroom. Vouchers
// may still change after it, which is why the save computes anew.
Outcome ComputeSettlement(const SettlementMonth &month, SettlementResult *result) {
    return compute(month, result);
}

// items says which of the computed lines to store; keys that the computation does not yield are
// ignored. key and saved may be null, and are cleared at the start so that a refused save leaves
// them empty.
Outcome SaveSettlement(const SettlementMonth &month, const QStringList &items, const QString &userKey,
                       const QString &operatorName, QString *key, QVector<SettlementLine> *saved) {
    if (key)
        key->clear();
    if (saved)
        saved->clear();
    if (items.isEmpty())
        return Refusal(kNothingToSave);
    if (month.storeroom.isEmpty())
        return Refusal(kNoStoreroomChosen);
    const QSet<QString> kept(items.begin(), items.end());
    Outcome outcome;
    QString headerKey;
    QVector<SettlementLine> written;
    const QString status = RunTransaction([&] {
        // Everything the body hands out is reset first, so that nothing from an earlier run of it
        // could remain if the transaction is run more than once.
        outcome = {};
        headerKey.clear();
        written.clear();
        // Locked before compute() reads the previous settlement; otherwise two stations could both
        // open from the same one and settle the month twice.
        QString st = LockForWrite(SettlementWriteLock(month.storeroom));
        if (!IsOk(st))
            return st;
        bool works = false;
        st = userWorksIn(userKey, month.storeroom, &works);
        if (!IsOk(st))
            return st;
        if (!works) {
            // A refusal leaves through its status, which is not OK and so ends the transaction
            // without a commit, while outcome keeps the refusal itself for the test after it.
            outcome = Refusal(kStoreroomNotYours);
            return outcome.status;
        }
        SettlementResult result;
        outcome = compute(month, &result);
        if (!outcome.ok())
            return outcome.status;
        for (const SettlementLine &line : result.lines)
            if (kept.contains(line.item))
                written.append(line);
        if (written.isEmpty()) {
            outcome = Refusal(kNothingToSave);
            return outcome.status;
        }
        // March 2024 gives "202403". ReadPreviousSettlement relies on this prefix when it takes
        // the highest key for the latest settlement.
        const QString prefix = QStringLiteral("%1%2")
                                   .arg(month.year, 4, 10, QLatin1Char('0'))
                                   .arg(month.month, 2, 10, QLatin1Char('0'));
        outcome = InsertWithNewKey(
            {QStringLiteral("kovarin_kfpdmaster"), QStringLiteral("ylmarfnbr"), prefix, 3, {}},
            QStringLiteral("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, "
                           "ylmajsr, ylmaflag, ylmato) values (?, ?, ?, ?, ?, ?)"),
            {kSettlementType, result.end.toString(kStockTimeFormat), operatorName, kValid, month.storeroom},
            &headerKey);
        if (!outcome.ok())
            return outcome.status;
        // Fifteen places: the line's new key, which InsertWithNewKey supplies, then the header
        // key, the item and the twelve figures. The values bound below therefore number fourteen.
        const QString insertLine =
            QStringLiteral("insert into kovarin_kfpddetail (ylderfnbr, yldemanbr, yldespnbr, %1) values "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(valueColumnList());
        for (const SettlementLine &line : written) {
            const StoredSettlementLine shown = AsStored(line);
            QVariantList values{headerKey, line.item};
            for (const SettlementFigures &f : shown.figures)
                values << f.quantity.bound() << f.amount.bound() << f.quantity2.bound();
            outcome = InsertWithNewKey(
                {QStringLiteral("kovarin_kfpddetail"), QStringLiteral("ylderfnbr"), headerKey, 4, {}},
                insertLine, values);
            if (!outcome.ok())
                return outcome.status;
        }
        return QString(kOk);
    });
    // The transaction can fail although outcome looks fine, for instance at the commit, so its
    // status is tested as well. Only past both tests are the key and the lines handed to the
    // caller.
    if (!IsOk(status) && !outcome.refused)
        return {status};
    if (outcome.refused)
        return outcome;
    if (key)
        *key = headerKey;
    if (saved)
        *saved = written;
    return {};
}

// Each condition is appended together with its value, so the order of *out stays that of the
// question marks; a new filter must add both at the same place. A blank text or kAllChoice adds no
// condition. Both date bounds are included and compared as texts.
QString SettlementsSql(const SettlementFilter &filter, const QString &userKey, QVariantList *out) {
    QString statement = QStringLiteral(
        "select m.ylmarfnbr, f.fkname, m.ylmadate, m.ylmajsr, m.ylmadesc, m.ylmaflag, m.ylmato "
        "from kovarin_kfpdmaster m join kovarin_fkf f on m.ylmato = f.fkrfnbr "
        "where m.ylmatype = ? and m.ylmadate >= ? and m.ylmadate <= ? "
        "and m.ylmato in (select uffknbr from kovarin_ufrelation where ufusnbr = ?)");
    QVariantList &values = *out;
    values = {kSettlementType, filter.start, filter.end, userKey};
    const QString room = filter.storeroom.trimmed();
    if (!room.isEmpty() && room != kAllChoice) {
        statement += QStringLiteral(" and m.ylmato = ?");
        values << room;
    }
    const QString number = filter.number.trimmed();
    if (!number.isEmpty()) {
        // Finds the number anywhere in the key. Unlike with "like", a typed % or _ has no special
        // meaning.
        statement += QStringLiteral(" and instr(m.ylmarfnbr, ?) > 0");
        values << number;
    }
    const QString state = filter.state.trimmed();
    if (!state.isEmpty() && state != kAllChoice) {
        statement += QStringLiteral(" and m.ylmaflag = ?");
        values << state;
    }
    return statement + QStringLiteral(" order by m.ylmarfnbr");
}

std::shared_ptr<RecordSet> QuerySettlements(const SettlementFilter &filter, const QString &userKey,
                                            QString *status) {
    QVariantList values;
    const QString statement = SettlementsSql(filter, userKey, &values);
    return QueryRows(statement, values, status);
}

// Names, units and categories come from the catalogue as it is now, not as it was at the
// settlement, and a line whose item has left the catalogue is not returned.
QString ReadSettlementLines(const QString &key, QVector<StoredSettlementLine> *lines) {
    lines->clear();
    QStringList columns;
    for (const char *c : kValueColumns)
        columns << QStringLiteral("d.") + QString::fromLatin1(c);
    QString status;
    const auto rs =
        QueryRows(QStringLiteral("select d.yldespnbr, lb.usname, sp.spname_cn, sp.spunit, sp.spunit2, %1 "
                                 "from kovarin_kfpddetail d join kovarin_sp sp on sp.sprfnbr = d.yldespnbr "
                                 "join kovarin_splb lb on lb.usrfnbr = sp.spusnbr where d.yldemanbr = ? "
                                 "order by lb.usorder, sp.spzjnum, d.ylderfnbr")
                      .arg(columns.join(QStringLiteral(", "))),
                  {key.trimmed()}, &status);
    if (!IsOk(status))
        return status;
    for (; !rs->eof(); rs->moveNext()) {
        SettlementFigures figures[kSettlementGroups];
        for (int g = 0; g < kSettlementGroups; ++g) {
            // Five descriptive columns come first, then three per group: the closing group, g = 3,
            // starts at column 14. A column added to the select before the figures shifts this.
            const int at = 5 + g * 3;
            figures[g] = {Quantity::FromValueOrZero(rs->value(at)), Money::FromValueOrZero(rs->value(at + 1)),
                          Quantity::FromValueOrZero(rs->value(at + 2))};
        }
        lines->append(StoredLine(
            rs->text(QStringLiteral("yldespnbr")).trimmed(), rs->text(QStringLiteral("usname")).trimmed(),
            rs->text(QStringLiteral("spname_cn")).trimmed(), rs->text(QStringLiteral("spunit")).trimmed(),
            rs->text(QStringLiteral("spunit2")).trimmed(), figures));
    }
    return status;
}

Outcome VoidSettlement(const QString &key, const QString &userKey) {
    Outcome outcome;
    const QString status = RunTransaction([&] {
        outcome = {};
        QString st;
        // Read before the lock, because the storeroom found here names the lock. The settlement's
        // state is therefore not judged on this row but by the guarded update at the end. A
        // settlement of a storeroom the user does not work in looks the same as a missing one.
        const auto rs = QueryRows(
            QStringLiteral("select m.ylmato, m.ylmadate from kovarin_kfpdmaster m where m.ylmarfnbr = ? "
                           "and m.ylmatype = ? and m.ylmato in "
                           "(select uffknbr from kovarin_ufrelation where ufusnbr = ?)"),
            {key.trimmed(), kSettlementType, userKey}, &st);
        if (!IsOk(st))
            return st;
        if (rs->eof()) {
            outcome = Refusal(kSettlementGone);
            return outcome.status;
        }
        const QString room = rs->text(QStringLiteral("ylmato")).trimmed();
        const QDateTime at = QDateTime::fromString(rs->text(QStringLiteral("ylmadate")), kStockTimeFormat);
        st = LockForWrite(SettlementWriteLock(room));
        if (!IsOk(st))
            return st;
        outcome = SettlementLock(room, at, kLockSettlementVoid, LockMode::Before);
        if (!outcome.ok())
            return outcome.status;
        // Once voided, book stock reads the vouchers after the settlement before it again, from the
        // current tables only: none of them may stand in the history tables (the data transfer takes
        // the same lock, so none moves meanwhile).
        const auto before = QueryRows(
            QStringLiteral("select max(ylmadate) from kovarin_kfpdmaster where ylmato = ? and ylmatype = ? "
                           "and ylmaflag = ? and ylmadate < ? and ylmarfnbr <> ?"),
            {room, kSettlementType, kValid, rs->value(QStringLiteral("ylmadate")), key.trimmed()}, &st);
        if (!IsOk(st))
            return st;
        // max() yields one row even when nothing matches, so no test for the end is needed; null
        // means that no valid settlement comes before this one.
        const QVariant since = before->value(0);
        QString archived = QStringLiteral("select ylmarfnbr from kovarin_ylmaster1 where (ylmato = ? or "
                                          "ylmastart = ?)");
        QVariantList values{room, room};
        // With the settlement before at the end of March, an archived voucher of 10 April blocks
        // the void and one of 20 March does not. Without an earlier settlement an archived voucher
        // of any date blocks it.
        if (!since.isNull()) {
            archived += QStringLiteral(" and ylmadate > ?");
            values << since;
        }
        const auto moved = QueryRows(archived + QStringLiteral(" limit 1"), values, &st);
        if (!IsOk(st))
            return st;
        if (!moved->eof()) {
            outcome = Refusal(kSettledVouchersArchived);
            return outcome.status;
        }
        // The condition on the old flag lets only the first of two voids take effect; the other
        // changes no row and is refused as already void.
        outcome = GuardedWrite(
            QStringLiteral("update kovarin_kfpdmaster set ylmaflag = ? where ylmarfnbr = ? and ylmaflag = ?"),
            {kVoid, key.trimmed(), kValid}, kAlreadyVoid);
        if (outcome.ok() && outcome.rows != 1)
            outcome = Refusal(kAlreadyVoid);
        return outcome.status;
    });
    if (outcome.refused)
        return outcome;
    if (!IsOk(status))
        return {status};
    return outcome;
}

// Only the counts are compared, so ticked must hold no duplicates and come from the same
// categories that were counted. Two ticked out of five give their names joined by a comma; with no
// categories at all the text is 全部.
QString TickedCategoriesText(const QStringList &ticked, int categoryCount) {
    if (ticked.size() == categoryCount)
        return QStringLiteral("全部");
    return ticked.join(QStringLiteral(","));
}

} // namespace lumora::stock
