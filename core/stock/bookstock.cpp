// Book stock and average cost of the storerooms' items, the instants of their texts, the movements of a
// window by kind, and the settlement lock (bookstock.h).
#include "stock/bookstock.h"

#include "db/status.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace lumora::stock {

using namespace lumora::db;

namespace {

// The statement's rows, the statement kept with its values in *ran when one is given.
std::shared_ptr<RecordSet> queryRows(const QString &statement, const QVariantList &values, QString *status,
                                     std::vector<BoundSql> *ran) {
    if (ran)
        ran->push_back({statement, values});
    return QueryRows(statement, values, status);
}

// The conditions on the vouchers that count after a snapshot (and up to an instant), with their
// values appended to *values.
QString dateWindow(const Snapshot &snapshot, const QDateTime &upTo, QVariantList *values) {
    QString where;
    if (snapshot.found) {
        where += QStringLiteral(" and m.ylmadate > ?");
        *values << snapshot.at;
    }
    if (upTo.isValid()) {
        where += QStringLiteral(" and m.ylmadate <= ?");
        *values << upTo.toString(kStockTimeFormat);
    }
    return where;
}

const QString kLines =
    QStringLiteral("select %1 from kovarin_ylmaster m join kovarin_yldetail d "
                   "on m.ylmarfnbr = d.yldemanbr where m.ylmaflag = ? and d.yldespnbr = ? ");

// The sums of quantity and second-unit quantity over the lines matching `which`.
QString sumLines(const QString &which, QVariantList values, const Snapshot &snapshot, const QDateTime &upTo,
                 Quantity *sum, Quantity *sum2) {
    const QString where = dateWindow(snapshot, upTo, &values);
    QString status;
    const auto rs = QueryRows(kLines.arg(QStringLiteral("sum(d.yldemany), sum(d.yldemany2)")) + which + where,
                              values, &status);
    if (!IsOk(status))
        return status;
    *sum = Quantity::FromValueOrZero(rs->value(0));
    *sum2 = Quantity::FromValueOrZero(rs->value(1));
    return status;
}

QString inflows(const QString &item, const QString &storeroom, const Snapshot &snapshot,
                const QDateTime &upTo, Quantity *sum, Quantity *sum2) {
    return sumLines(QStringLiteral("and m.ylmato = ? and m.ylmatype in (?, ?, ?)"),
                    {kValid, item, storeroom, kInbound, kTransfer, kStocktake}, snapshot, upTo, sum, sum2);
}

QString outflows(const QString &item, const QString &storeroom, const Snapshot &snapshot,
                 const QDateTime &upTo, Quantity *sum, Quantity *sum2) {
    return sumLines(QStringLiteral("and ((m.ylmatype = ? and m.ylmastart = ?) or "
                                   "(m.ylmato = ? and m.ylmatype in (?, ?, ?, ?, ?)))"),
                    {kValid, item, kTransfer, storeroom, storeroom, kReturn, kLoss, kOutbound, kSalesOutbound,
                     kDerivedOutbound},
                    snapshot, upTo, sum, sum2);
}

} // namespace

QString ReadSnapshot(const QString &item, const QString &storeroom, Snapshot *snapshot,
                     const QDateTime &upTo) {
    *snapshot = {};
    QVariantList values{kValid, storeroom, item};
    QString bound;
    if (upTo.isValid()) {
        bound = QStringLiteral(" and m.ylmadate <= ?");
        values << upTo.toString(kStockTimeFormat);
    }
    QString status;
    const auto rs = QueryRows(
        QStringLiteral("select m.ylmadate, d.ylqmmany, d.ylqmmany2, d.ylqmjine from kovarin_kfpdmaster m "
                       "join kovarin_kfpddetail d on m.ylmarfnbr = d.yldemanbr "
                       "where m.ylmaflag = ? and m.ylmato = ? and d.yldespnbr = ?%1 "
                       "order by m.ylmadate desc, m.ylmarfnbr desc limit 1")
            .arg(bound),
        values, &status);
    if (!IsOk(status) || rs->eof())
        return status;
    snapshot->found = true;
    snapshot->at = rs->text(QStringLiteral("ylmadate"));
    snapshot->quantity = Quantity::FromValueOrZero(rs->value(1));
    snapshot->quantity2 = Quantity::FromValueOrZero(rs->value(2));
    snapshot->amount = Money::FromValueOrZero(rs->value(3));
    return status;
}

QString StockQuantity(const QString &item, const QString &storeroom, StockFigure *stock,
                      const QDateTime &upTo) {
    *stock = {};
    Snapshot snapshot;
    QString status = ReadSnapshot(item, storeroom, &snapshot, upTo);
    if (!IsOk(status))
        return status;
    stock->quantity = snapshot.quantity;
    stock->quantity2 = snapshot.quantity2;

    Quantity in, in2, out, out2;
    status = inflows(item, storeroom, snapshot, upTo, &in, &in2);
    if (!IsOk(status))
        return status;
    stock->quantity += in;
    stock->quantity2 += in2;
    status = outflows(item, storeroom, snapshot, upTo, &out, &out2);
    if (!IsOk(status))
        return status;
    stock->quantity -= out;
    stock->quantity2 -= out2;
    return kOk;
}

UnitCost AverageCost(const QString &item, const QString &storeroom, QString *status, const QDateTime &upTo) {
    QString ignored;
    QString &st = status ? *status : ignored;
    Snapshot snapshot;
    st = ReadSnapshot(item, storeroom, &snapshot, upTo);
    if (!IsOk(st))
        return {};

    // The priced lines one by one: price × quantity stays exact at UnitCost's scale.
    QVariantList values{kValid, item, storeroom, kInbound, kTransfer};
    const QString where = dateWindow(snapshot, upTo, &values);
    const auto rs = QueryRows(kLines.arg(QStringLiteral("d.yldeprice, d.yldemany")) +
                                  QStringLiteral("and m.ylmato = ? and m.ylmatype in (?, ?)") + where,
                              values, &st);
    if (!IsOk(st))
        return {};
    UnitCost amount = snapshot.amount.as<UnitCost>();
    Quantity quantity = snapshot.quantity;
    for (; !rs->eof(); rs->moveNext()) {
        const Money price = Money::FromValueOrZero(rs->value(0));
        const Quantity many = Quantity::FromValueOrZero(rs->value(1));
        amount += Multiply<UnitCost>(price, many);
        quantity += many;
    }
    if (quantity.units() <= 0)
        return {};
    return Divide<UnitCost>(amount, quantity).value_or(UnitCost());
}

QString StoreroomAverageCost(const QString &storeroom, QHash<QString, UnitCost> *costs, const QDateTime &upTo,
                             std::vector<BoundSql> *ran) {
    costs->clear();
    QVariantList values{kValid, storeroom};
    QString bound;
    if (upTo.isValid()) {
        bound = QStringLiteral(" and m.ylmadate <= ?");
        values << upTo.toString(kStockTimeFormat);
    }
    QString status;
    const auto snapshots = queryRows(
        QStringLiteral("select d.yldespnbr, m.ylmadate, d.ylqmmany, d.ylqmjine from kovarin_kfpdmaster m "
                       "join kovarin_kfpddetail d on m.ylmarfnbr = d.yldemanbr "
                       "where m.ylmaflag = ? and m.ylmato = ?%1 "
                       "order by d.yldespnbr, m.ylmadate desc, m.ylmarfnbr desc")
            .arg(bound),
        values, &status, ran);
    if (!IsOk(status))
        return status;
    struct Running {
        QString after; // the snapshot's instant; empty without one
        UnitCost amount;
        Quantity quantity;
    };
    QHash<QString, Running> running;
    for (; !snapshots->eof(); snapshots->moveNext()) {
        const QString item = snapshots->value(0).toString();
        if (running.contains(item))
            continue;
        running.insert(item, {snapshots->text(QStringLiteral("ylmadate")),
                              Money::FromValueOrZero(snapshots->value(3)).as<UnitCost>(),
                              Quantity::FromValueOrZero(snapshots->value(2))});
    }
    values = {kValid, storeroom, kInbound, kTransfer};
    if (upTo.isValid())
        values << upTo.toString(kStockTimeFormat);
    const auto lines = queryRows(
        QStringLiteral("select d.yldespnbr, m.ylmadate, d.yldeprice, d.yldemany from kovarin_ylmaster m "
                       "join kovarin_yldetail d on m.ylmarfnbr = d.yldemanbr "
                       "where m.ylmaflag = ? and m.ylmato = ? and m.ylmatype in (?, ?)%1")
            .arg(bound),
        values, &status, ran);
    if (!IsOk(status))
        return status;
    for (; !lines->eof(); lines->moveNext()) {
        Running &r = running[lines->value(0).toString()];
        if (!r.after.isEmpty() && lines->text(QStringLiteral("ylmadate")) <= r.after)
            continue; // already in the snapshot
        const Quantity many = Quantity::FromValueOrZero(lines->value(3));
        r.amount += Multiply<UnitCost>(Money::FromValueOrZero(lines->value(2)), many);
        r.quantity += many;
    }
    for (auto it = running.cbegin(); it != running.cend(); ++it)
        costs->insert(it.key(),
                      it.value().quantity.units() <= 0
                          ? UnitCost()
                          : Divide<UnitCost>(it.value().amount, it.value().quantity).value_or(UnitCost()));
    return kOk;
}

namespace {

// The date and time a text of kStockTimeFormat names by its places; false for any other text or a day
// or time that does not exist on the calendar or the clock.
bool stockTimeParts(const QString &text, QDate *date, QTime *time) {
    if (text.size() != 19)
        return false;
    int parts[6] = {};
    const int starts[6] = {0, 5, 8, 11, 14, 17}, widths[6] = {4, 2, 2, 2, 2, 2};
    for (int p = 0; p < 6; ++p)
        for (int i = starts[p]; i < starts[p] + widths[p]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            parts[p] = parts[p] * 10 + (c - u'0');
        }
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    *date = QDate(parts[0], parts[1], parts[2]);
    *time = QTime(parts[3], parts[4], parts[5]);
    return date->isValid() && time->isValid();
}

} // namespace

QDateTime StockTimeOf(const QString &text) {
    QDate date;
    QTime time;
    return stockTimeParts(text, &date, &time) ? QDateTime(date, time) : QDateTime();
}

bool IsStockTime(const QString &text) {
    QDate date;
    QTime time;
    return stockTimeParts(text, &date, &time);
}

QString MovementsSql(const MovementWindow &window, QVariantList *values) {
    // The lines summed by item, type and the two storerooms, so a year of a storeroom comes as a few
    // rows per item; the rows are told apart as each line would be. SQLite groups the texts by
    // their bytes (its case-blind collation is the dearest part of the sort), as ReadMovements
    // compares them.
    const bool byBytes = CurrentConnectionSettings().type == kTypeAccess;
    const QString binary = byBytes ? QStringLiteral(" collate binary") : QString();
    QString statement = QStringLiteral(
        "select d.yldespnbr, m.ylmatype, m.ylmato, m.ylmastart, sum(d.yldemany), sum(d.yldemany2), "
        "sum(d.yldemany * d.yldeprice), count(*) "
        "from kovarin_ylmaster m join kovarin_yldetail d on m.ylmarfnbr = d.yldemanbr "
        "where m.ylmaflag = ? and (m.ylmato = ? or (m.ylmatype = ? and m.ylmastart = ?))");
    *values = {kValid, window.storeroom, kTransfer, window.storeroom};
    if (!window.from.isEmpty()) {
        statement += window.fromIncluded ? QStringLiteral(" and m.ylmadate >= ?")
                                         : QStringLiteral(" and m.ylmadate > ?");
        *values << window.from;
    }
    if (!window.upTo.isEmpty()) {
        statement += QStringLiteral(" and m.ylmadate <= ?");
        *values << window.upTo;
    }
    if (!window.item.isEmpty()) {
        statement += QStringLiteral(" and d.yldespnbr = ?");
        *values << window.item;
    }
    return statement +
           QStringLiteral(" group by d.yldespnbr%1, m.ylmatype%1, m.ylmato%1, m.ylmastart%1").arg(binary);
}

QString ReadMovements(const MovementWindow &window, QHash<QString, ItemMovements> *moves) {
    moves->clear();
    QVariantList values;
    const QString statement = MovementsSql(window, &values);
    QString status;
    const auto rs = QueryRows(statement, values, &status);
    if (!IsOk(status))
        return status;
    static const QHash<QString, Movement> kOwnRoom{{kInbound, Movement::Inbound},
                                                   {kLoss, Movement::Loss},
                                                   {kReturn, Movement::Return},
                                                   {kOutbound, Movement::Outbound},
                                                   {kStocktake, Movement::Stocktake},
                                                   {kSalesOutbound, Movement::SalesOutbound},
                                                   {kDerivedOutbound, Movement::DerivedOutbound}};
    const QString room = window.storeroom.trimmed();
    const db::RecordSet &rows = *rs;
    for (int r = 0, count = rows.recordCount(); r < count; ++r) {
        const QString type = rows.value(r, 1).toString().trimmed();
        const bool into = rows.value(r, 2).toString().trimmed() == room;
        const bool outOf = rows.value(r, 3).toString().trimmed() == room;
        Movement kinds[2];
        int kindCount = 0;
        if (type == kTransfer) {
            if (into)
                kinds[kindCount++] = Movement::TransferIn;
            if (outOf)
                kinds[kindCount++] = Movement::TransferOut; // a transfer within the storeroom is both
        } else if (into) {
            const auto kind = kOwnRoom.constFind(type);
            if (kind != kOwnRoom.cend())
                kinds[kindCount++] = kind.value();
        }
        if (kindCount == 0)
            continue;
        const Quantity many = Quantity::FromValueOrZero(rows.value(r, 4));
        const Quantity many2 = Quantity::FromValueOrZero(rows.value(r, 5));
        const UnitCost amount = UnitCost::FromValueOrZero(rows.value(r, 6));
        const int lines = rows.value(r, 7).toInt();
        ItemMovements &item = (*moves)[rows.value(r, 0).toString().trimmed()];
        for (int k = 0; k < kindCount; ++k) {
            MovementFigure &f = item[kinds[k]];
            f.quantity += many;
            f.quantity2 += many2;
            f.amount += amount;
            f.lines += lines;
        }
    }
    return kOk;
}

namespace {

// The key as SQLite's case-blind comparison sees it: ASCII letters in upper case, all else as it is.
QString asciiUpper(QString key) {
    for (QChar &c : key)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return key;
}

// The storeroom's movements per item over the valid vouchers dated after `after` (when not empty) and
// at or before `upTo` (when not empty), added to *stock for the items of `only` (every item when null);
// the statement kept in *ran when one is given.
QString addMovements(const QString &storeroom, const QString &after, const QString &upTo,
                     const QSet<QString> *only, QHash<QString, StockFigure> *stock,
                     std::vector<BoundSql> *ran, const QStringList *items = nullptr) {
    // One signed sum per unit: a line counts in when its voucher brings stock into the storeroom and
    // out when it takes stock away, both for a transfer within the storeroom itself.
    const QString inSide = QStringLiteral("m.ylmato = ? and m.ylmatype in (?, ?, ?)");
    const QString outSide = QStringLiteral("(m.ylmatype = ? and m.ylmastart = ?) or "
                                           "(m.ylmato = ? and m.ylmatype in (?, ?, ?, ?, ?))");
    const QString net =
        QStringLiteral("sum(case when %1 then d.%3 else 0 end - case when %2 then d.%3 else 0 end)");
    QString statement =
        QStringLiteral(
            "select d.yldespnbr, %1, %2 from %3 where m.ylmaflag = ? and (m.ylmato = ? or m.ylmastart = ?)")
            .arg(net.arg(inSide, outSide, QStringLiteral("yldemany")),
                 net.arg(inSide, outSide, QStringLiteral("yldemany2")),
                 // The storeroom's vouchers first (SQLite keeps the order of a cross join); a few
                 // items' lines are found through the item instead.
                 items ? QStringLiteral(
                             "kovarin_yldetail d join kovarin_ylmaster m on m.ylmarfnbr = d.yldemanbr")
                       : QStringLiteral("kovarin_ylmaster m cross join kovarin_yldetail d on "
                                        "m.ylmarfnbr = d.yldemanbr"));
    QVariantList bound;
    for (int i = 0; i < 2; ++i)
        bound << storeroom << kInbound << kTransfer << kStocktake << kTransfer << storeroom << storeroom
              << kReturn << kLoss << kOutbound << kSalesOutbound << kDerivedOutbound;
    bound << kValid << storeroom << storeroom;
    if (items) {
        statement += QStringLiteral(" and d.yldespnbr in (%1)")
                         .arg(QStringList(items->size(), QStringLiteral("?")).join(','));
        for (const QString &item : *items)
            bound << item;
    }
    if (!after.isEmpty()) {
        statement += QStringLiteral(" and m.ylmadate > ?");
        bound << after;
    }
    if (!upTo.isEmpty()) {
        statement += QStringLiteral(" and m.ylmadate <= ?");
        bound << upTo;
    }
    // SQLite compares the item keys without regard to ASCII case through its collation, the slowest
    // part of sorting a storeroom's lines; they are sorted by their bytes here and the keys that
    // differ only in ASCII case are put together below. The lines of a few items come in the order
    // of the item's index and need no sorting: a grouping it cannot serve would turn the planner to
    // the voucher lines' index instead.
    const bool byBytes = !items && CurrentConnectionSettings().type == kTypeAccess;
    statement += byBytes ? QStringLiteral(" group by d.yldespnbr collate binary")
                         : QStringLiteral(" group by d.yldespnbr");
    QString status;
    const auto rs = queryRows(statement, bound, &status, ran);
    if (!IsOk(status))
        return status;
    QHash<QString, QString> spelling; // key without ASCII case -> the first spelling met
    for (; !rs->eof(); rs->moveNext()) {
        QString item = rs->value(0).toString();
        if (byBytes) {
            const QString folded = asciiUpper(item);
            auto first = spelling.constFind(folded);
            if (first == spelling.cend())
                first = spelling.insert(folded, item);
            item = first.value();
        }
        if (only && !only->contains(item))
            continue;
        StockFigure &figure = (*stock)[item];
        figure.quantity += Quantity::FromValueOrZero(rs->value(1));
        figure.quantity2 += Quantity::FromValueOrZero(rs->value(2));
    }
    return kOk;
}

} // namespace

QString StoreroomStock(const QString &storeroom, QHash<QString, StockFigure> *stock, const QDateTime &upTo,
                       std::vector<BoundSql> *ran) {
    stock->clear();
    const QString until = upTo.isValid() ? upTo.toString(kStockTimeFormat) : QString();
    // Each item's snapshot: its line in the newest valid settlement that has one.
    QVariantList values{kValid, storeroom};
    QString bound;
    if (!until.isEmpty()) {
        bound = QStringLiteral(" and m.ylmadate <= ?");
        values << until;
    }
    QString status;
    const auto rs = queryRows(
        QStringLiteral("select d.yldespnbr, m.ylmadate, d.ylqmmany, d.ylqmmany2 from kovarin_kfpdmaster m "
                       "join kovarin_kfpddetail d on m.ylmarfnbr = d.yldemanbr "
                       "where m.ylmaflag = ? and m.ylmato = ?%1 "
                       "order by d.yldespnbr, m.ylmadate desc, m.ylmarfnbr desc")
            .arg(bound),
        values, &status, ran);
    if (!IsOk(status))
        return status;
    QHash<QString, QString> openedAt; // item -> its snapshot's instant
    QString newest;
    for (; !rs->eof(); rs->moveNext()) {
        const QString item = rs->value(0).toString();
        if (openedAt.contains(item))
            continue;
        const QString at = rs->text(QStringLiteral("ylmadate"));
        openedAt.insert(item, at);
        newest = std::max(newest, at);
        (*stock)[item] = {Quantity::FromValueOrZero(rs->value(2)), Quantity::FromValueOrZero(rs->value(3))};
    }
    // Everything after the newest settlement counts for every item (an item without a snapshot
    // counts every voucher, so it takes the rest in the last step).
    QHash<QString, QSet<QString>> older; // snapshot instant -> items opening there
    for (auto it = openedAt.cbegin(); it != openedAt.cend(); ++it)
        if (it.value() != newest)
            older[it.value()].insert(it.key());
    status = addMovements(storeroom, newest, until, nullptr, stock, ran);
    if (!IsOk(status) || newest.isEmpty())
        return status;
    // Items opening from an older settlement also count the vouchers between it and the newest.
    const QString &cut = newest; // never after upTo: later settlements were not read
    for (auto it = older.cbegin(); it != older.cend(); ++it) {
        QHash<QString, StockFigure> between;
        status = addMovements(storeroom, it.key(), cut, &it.value(), &between, ran);
        if (!IsOk(status))
            return status;
        for (auto b = between.cbegin(); b != between.cend(); ++b) {
            (*stock)[b.key()].quantity += b.value().quantity;
            (*stock)[b.key()].quantity2 += b.value().quantity2;
        }
    }
    // Items with no snapshot at all count every voucher up to the newest settlement too: the items of
    // the catalogue that no settlement lists (a line naming a key that is no item is no stock a form
    // lists).
    const auto catalogue = queryRows(QStringLiteral("select sprfnbr from kovarin_sp"), {}, &status, ran);
    if (!IsOk(status))
        return status;
    QStringList unsettled;
    for (; !catalogue->eof(); catalogue->moveNext())
        if (const QString item = catalogue->value(0).toString(); !openedAt.contains(item))
            unsettled << item;
    if (unsettled.isEmpty())
        return kOk;
    // Asked through their lines, a batch at a time, each item's lines are read in every storeroom;
    // the storeroom's own lines up to the settlement are about as many as the items it settled have.
    // So a storeroom that settled fewer items than it left out reads its own lines instead and keeps
    // those of the items left out, the keys compared as the database compares them.
    if (unsettled.size() > openedAt.size()) {
        QSet<QString> wanted;
        for (const QString &item : std::as_const(unsettled))
            wanted.insert(asciiUpper(item));
        QHash<QString, StockFigure> before;
        status = addMovements(storeroom, QString(), cut, nullptr, &before, ran);
        if (!IsOk(status))
            return status;
        for (auto b = before.cbegin(); b != before.cend(); ++b)
            if (wanted.contains(asciiUpper(b.key()))) {
                (*stock)[b.key()].quantity += b.value().quantity;
                (*stock)[b.key()].quantity2 += b.value().quantity2;
            }
        return kOk;
    }
    constexpr int kBatch = 200;
    for (qsizetype from = 0; from < unsettled.size(); from += kBatch) {
        const QStringList batch = unsettled.mid(from, kBatch);
        status = addMovements(storeroom, QString(), cut, nullptr, stock, ran, &batch);
        if (!IsOk(status))
            return status;
    }
    return kOk;
}

// ---- The settlement lock -------------------------------------------------------------------------

QString LastSettlement(const QString &storeroom, QString *at) {
    at->clear();
    QString status;
    const auto rs = QueryRows(
        QStringLiteral("select max(ylmadate) from kovarin_kfpdmaster where ylmaflag = ? and ylmato = ?"),
        {kValid, storeroom}, &status);
    if (IsOk(status) && !rs->eof() && !rs->isNull(rs->fieldName(0)))
        *at = rs->value(0).toString();
    return status;
}

Outcome SettlementLock(const QString &storeroom, const QDateTime &when, const QString &message,
                       LockMode mode) {
    QString last;
    const QString status = LastSettlement(storeroom, &last);
    if (!IsOk(status))
        return {status};
    if (last.isEmpty())
        return {};
    const QString date = when.toString(kStockTimeFormat);
    const bool refused = mode == LockMode::AtOrBefore ? date <= last : date < last;
    return refused ? Refusal(message) : Outcome{};
}

Guard SettlementLockGuard(const QString &storeroom, const QDateTime &when, const QString &message) {
    return {QStringLiteral("select ylmarfnbr from kovarin_kfpdmaster where ylmaflag = ? and ylmato = ? "
                           "and ylmadate >= ?"),
            {kValid, storeroom, when.toString(kStockTimeFormat)},
            message};
}

} // namespace lumora::stock
