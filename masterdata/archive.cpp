// The archive transfer's statements (see archive.h).
#include "masterdata/archive.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "stock/barrecords.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "stock/salesoutbound.h"
#include "stock/settlementrecords.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QVector>
#include <algorithm>

namespace lumora::masterdata {
namespace {

// A bill in one of these states is still being served or waits for its guests: it stays.
const QVariantList kOpenFlags = {QStringLiteral("进行中"), QStringLiteral("存单"), QStringLiteral("预定")};
const QString kNotOpen = QStringLiteral("(udflag is null or udflag not in (?, ?, ?))");

// Keys bound in one list at most: well below what either engine takes in one statement.
constexpr int kKeysPerStatement = 2000;

// A table of a unit other than its main row: the lines and payments name the main row, the
// promotion links name a line.
struct Part {
    QString table;          // the current table; the twin is its name with "1"
    QString key;            // its key column; empty for the promotion links, which have none
    QString owner;          // the column naming the main row's key, or the line's key
    QString noun;           // how the window names a row of it
    QString ownerPart = {}; // the part whose rows it names (the lines), empty for the main row
};

// The shape of one kind of unit.
struct Unit {
    QString main, key, date;  // the main table, its key and date columns
    QString noun;             // 帐单, 单据, 供应商付款
    QVector<Part> parts;      // each found by the keys read before anything moves
    bool checkOpen = false;   // a bill that is open again stays in the current tables
    bool bookStock = false;   // a voucher that book stock still reads stays in the current tables
    bool consumption = false; // a bill of a day not yet booked as 销售出库 stays in the current tables
    bool barStock = false;    // a bar voucher that the bar's book stock still reads stays
    bool barSales = false;    // a bill that the bar's book stock still counts as sold stays
};

QVector<Unit> UnitsOf(ArchiveKind kind, ArchiveDirection direction) {
    switch (kind) {
    case ArchiveKind::Front:
        return {{"kovarin_dingdan",
                 "udrfnbr",
                 "udday",
                 "帐单",
                 {{"kovarin_detail", "derfnbr", "deudnbr", "明细"},
                  {"kovarin_screlation", "", "scdenbr", "促销记录", "kovarin_detail"},
                  {"kovarin_sybb", "syrfnbr", "syudnbr", "付款记录"}},
                 direction == ArchiveDirection::ToHistory,
                 false,
                 direction == ArchiveDirection::ToHistory,
                 false,
                 direction == ArchiveDirection::ToHistory}};
    case ArchiveKind::Storeroom:
        return {{"kovarin_ylmaster",
                 "ylmarfnbr",
                 "ylmadate",
                 "单据",
                 {{"kovarin_yldetail", "ylderfnbr", "yldemanbr", "明细"}},
                 false,
                 direction == ArchiveDirection::ToHistory},
                {"kovarin_yfjl", "yfrfnbr", "yfdate", "供应商付款", {}}};
    case ArchiveKind::Beverage:
        break;
    }
    return {{"js_master",
             "ylmarfnbr",
             "ylmadate",
             "单据",
             {{"js_detail", "ylderfnbr", "yldemanbr", "明细"}},
             false,
             false,
             false,
             direction == ArchiveDirection::ToHistory}};
}

QString Twin(const QString &table, bool history) {
    return history ? table + QStringLiteral("1") : table;
}

// The columns of a table as the database reports them.
QString ColumnsOf(const QString &table, QString *columns) {
    QString status;
    const auto rows = db::QueryRows(QStringLiteral("select * from %1 where 1 = 0").arg(table), {}, &status);
    if (!rows)
        return status;
    *columns = rows->columns().join(QStringLiteral(", "));
    return columns->isEmpty() ? QStringLiteral("表 %1 没有字段！").arg(table) : db::kOk;
}

// "(?, ?, ...)" for keys, and the keys to bind: the list is filled up to a power of two with its
// last key, so that a run prepares a few statements rather than one for every length.
QString InList(const QStringList &keys, QVariantList *values) {
    int size = 1;
    while (size < keys.size())
        size *= 2;
    for (const QString &key : keys)
        *values << key;
    for (qsizetype i = keys.size(); i < size; ++i)
        *values << keys.last();
    QString list = QStringLiteral("(?");
    for (int i = 1; i < size; ++i)
        list += QStringLiteral(", ?");
    return list + QLatin1Char(')');
}

// The first column (and, when asked, the second) of every row of a query.
QString Texts(const QString &statement, const QVariantList &values, QStringList *texts,
              QStringList *second = nullptr) {
    QString status;
    const auto rows = db::QueryRows(statement, values, &status);
    if (!rows)
        return status;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        *texts << rows->value(0).toString();
        if (second)
            *second << rows->value(1).toString();
    }
    return db::kOk;
}

// A query over a key list of any length, a slice at a time: the statement's %1 takes the list.
QString TextsOver(const QString &statement, const QStringList &keys, QStringList *texts,
                  QStringList *second = nullptr) {
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerStatement) {
        QVariantList values;
        const QString list = InList(keys.mid(from, kKeysPerStatement), &values);
        const QString status = Texts(statement.arg(list), values, texts, second);
        if (!db::IsOk(status))
            return status;
    }
    return db::kOk;
}

// A write over a key list of any length, a slice at a time, adding up the rows it changed: the
// statement's %1 takes the list, and the values after it follow the keys.
db::Outcome WriteOver(const QString &statement, const QStringList &keys, const QVariantList &after = {}) {
    db::Outcome total;
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerStatement) {
        QVariantList values;
        const QString list = InList(keys.mid(from, kKeysPerStatement), &values);
        const db::Outcome done = db::Write(statement.arg(list), values + after);
        if (!done.ok())
            return done;
        total.rows += done.rows;
    }
    return total;
}

QString Scalar(const QString &statement, const QVariantList &values, QString *status) {
    const auto rows = db::QueryRows(statement, values, status);
    if (!rows)
        return {};
    rows->moveFirst();
    return rows->eof() ? QString() : rows->value(0).toString();
}

// A storeroom as a refusal names it: its name, or its key while it has none.
QString ShownName(const QString &room, QString *status) {
    const QString name =
        Scalar(QStringLiteral("select fkname from kovarin_fkf where fkrfnbr = ?"), {room}, status).trimmed();
    return name.isEmpty() ? room.trimmed() : name;
}

// The date of a date or date-time as a statement answers it.
QDate DayOf(const QString &text) {
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

// ---- Storeroom vouchers that book stock still reads
// Book stock of an item in a storeroom opens from the item's line in the storeroom's newest valid
// settlement that has one and reads the vouchers dated after it; an item no valid settlement lists
// reads every voucher. A voucher may therefore go to history only when every storeroom it names
// (the source of a 调拨 too) has a valid settlement dated at or after it, and, for each item of its
// lines, one with a line for that item. Its state is not looked at: every voucher of a storeroom that
// was never settled stays.

struct StoreroomSide {
    QString column;    // the voucher's storeroom column
    bool transferOnly; // the column names a storeroom only on a 调拨
};

// Into *room the storeroom of the first voucher that `which` selects (a condition on m, whose values
// are `values`) and that book stock may still read, with *found set; answers the status text.
QString FirstStillRead(const QString &which, const QVariantList &values, QString *room, bool *found) {
    *found = false;
    const QString unsettled =
        QStringLiteral("select m.%1 from kovarin_ylmaster m where %2%3 and not exists (select 1 from "
                       "kovarin_kfpdmaster s where s.ylmaflag = ? and s.ylmato = m.%1 and s.ylmadate >= "
                       "m.ylmadate) order by m.ylmadate, m.ylmarfnbr limit 1");
    const QString unlisted = QStringLiteral(
        "select m.%1 from kovarin_ylmaster m join kovarin_yldetail d on d.yldemanbr = m.ylmarfnbr where "
        "%2%3 and not exists (select 1 from kovarin_kfpdmaster s join kovarin_kfpddetail sd on "
        "sd.yldemanbr = s.ylmarfnbr where s.ylmaflag = ? and s.ylmato = m.%1 and sd.yldespnbr = "
        "d.yldespnbr and s.ylmadate >= m.ylmadate) order by m.ylmadate, m.ylmarfnbr limit 1");
    const StoreroomSide sides[] = {{QStringLiteral("ylmato"), false}, {QStringLiteral("ylmastart"), true}};
    for (const StoreroomSide &side : sides) {
        QVariantList bound = values;
        if (side.transferOnly)
            bound << stock::kTransfer;
        bound << stock::kValid;
        const QString type = side.transferOnly ? QStringLiteral(" and m.ylmatype = ?") : QString();
        for (const QString &statement : {unsettled, unlisted}) {
            QStringList rooms;
            const QString status = Texts(statement.arg(side.column, which, type), bound, &rooms);
            if (!db::IsOk(status))
                return status;
            if (!rooms.isEmpty()) {
                *found = true;
                *room = rooms.first();
                return db::kOk;
            }
        }
    }
    return db::kOk;
}

// The refusal for a storeroom whose vouchers book stock still reads.
QString StillReadRefusal(const QString &room, QString *status) {
    QString last;
    *status = stock::LastSettlement(room, &last);
    if (!db::IsOk(*status))
        return {};
    const QString shown = ShownName(room, status);
    if (!db::IsOk(*status))
        return {};
    return last.isEmpty() ? QStringLiteral("库房“%1”还没有结算过，不能转移！").arg(shown)
                          : QStringLiteral("库房“%1”在该日期之后的单据仍用于库存计算，不能转移！").arg(shown);
}

// The refusal for the vouchers `which` selects, or the empty text.
QString StillReadOver(const QString &which, const QVariantList &values, QString *status) {
    QString room;
    bool found = false;
    *status = FirstStillRead(which, values, &room, &found);
    if (!db::IsOk(*status) || !found)
        return {};
    return StillReadRefusal(room, status);
}

// The same for the vouchers of keys, a slice at a time.
QString StillReadOf(const QStringList &keys, QString *status) {
    *status = db::kOk;
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerStatement) {
        QVariantList values;
        const QString list = InList(keys.mid(from, kKeysPerStatement), &values);
        const QString refusal = StillReadOver(QStringLiteral("m.ylmarfnbr in ") + list, values, status);
        if (!db::IsOk(*status) || !refusal.isEmpty())
            return refusal;
    }
    return {};
}

// ---- Bills the kitchen's consumption has not yet booked
// A shared storeroom books what the bills of a business day used as one valid 销售出库 dated on that
// day; which bills it books, and the day of each, are the sales-driven outbound's own
// (stock::SalesBillsOf, SalesBillDay). A bill may go to history only once every shared
// storeroom that books 销售出库 has booked it: it lies before the day after the earliest last booked
// day, 05:00, by its checkout time (its opening time while it has none); and of the bills a storeroom
// books, none falls on a day at or before its last booked day that has no valid 销售出库 (never made,
// or voided to be made again). A shared storeroom that never booked one does not hold the bills back.

// The days on which each shared storeroom has a valid 销售出库, by the storeroom's key.
using BookedDays = QMap<QString, QSet<QDate>>;

QString ReadBookedDays(BookedDays *booked) {
    booked->clear();
    QStringList rooms, dates;
    const QString status = Texts(
        QStringLiteral("select m.ylmato, m.ylmadate from kovarin_ylmaster m where m.ylmatype = ? and "
                       "m.ylmaflag = ? and m.ylmato in (select dtnbr from kovarin_dict where dttype = ?)"),
        {stock::kSalesOutbound, stock::kValid, stock::kSharedStoreroomList}, &rooms, &dates);
    if (!db::IsOk(status))
        return status;
    for (int i = 0; i < rooms.size(); ++i)
        if (const QDate day = DayOf(dates[i]); day.isValid())
            (*booked)[rooms[i]].insert(day);
    return db::kOk;
}

QDate LastOf(const QSet<QDate> &days) {
    return *std::max_element(days.cbegin(), days.cend());
}

// The refusal for the bills `which` selects (a condition on the bill headers b, whose values are
// `values`) when one of them lies past the earliest last booked day, or the empty text.
QString PastLastBookedDay(const BookedDays &booked, const QString &which, const QVariantList &values,
                          QString *status) {
    QString room;
    QDate earliest;
    for (auto it = booked.cbegin(); it != booked.cend(); ++it)
        if (const QDate last = LastOf(it.value()); earliest.isNull() || last < earliest) {
            earliest = last;
            room = it.key();
        }
    if (room.isEmpty())
        return {};
    const QString past =
        Scalar(QStringLiteral("select count(*) from kovarin_dingdan b where %1 and "
                              "coalesce(b.udjztime, b.udday) >= ?")
                   .arg(which),
               values + QVariantList{stock::BusinessDayOf(earliest.addDays(1)).from}, status);
    if (!db::IsOk(*status) || past.toInt() == 0)
        return {};
    const QString name = ShownName(room, status);
    if (!db::IsOk(*status))
        return {};
    return QStringLiteral("共用库房“%1”还没有做完该日的销售出库，不能转移！").arg(name);
}

// The refusal for the bills `which` selects when a storeroom books one of them on a day at or before
// its last booked day that has no valid 销售出库, naming the storeroom (in key order) and its earliest
// such day; or the empty text. One statement for each storeroom, its bills grouped by day.
QString UnbookedDay(const BookedDays &booked, const QString &which, const QVariantList &values,
                    QString *status) {
    for (auto it = booked.cbegin(); it != booked.cend(); ++it) {
        const stock::SalesBills bills = stock::SalesBillsOf(it.key());
        QStringList days;
        *status =
            Texts(QStringLiteral("select %1 from kovarin_dingdan b where %2 and %3 and b.udjztime <= ? "
                                 "group by %1")
                      .arg(stock::SalesBillDay(), which, bills.condition),
                  values + bills.values + QVariantList{stock::BusinessDayOf(LastOf(it.value())).to}, &days);
        if (!db::IsOk(*status))
            return {};
        QDate first;
        for (const QString &text : std::as_const(days))
            if (const QDate day = DayOf(text);
                day.isValid() && !it.value().contains(day) && (first.isNull() || day < first))
                first = day;
        if (first.isNull())
            continue;
        const QString name = ShownName(it.key(), status);
        if (!db::IsOk(*status))
            return {};
        return QStringLiteral("库房“%1”%2的销售出库还没有做，不能转移！")
            .arg(name, first.toString(QStringLiteral("yyyy-MM-dd")));
    }
    return {};
}

// The refusal for the bills `which` selects, or the empty text.
QString UnbookedOver(const QString &which, const QVariantList &values, QString *status) {
    BookedDays booked;
    *status = ReadBookedDays(&booked);
    if (!db::IsOk(*status) || booked.isEmpty())
        return {};
    const QString refusal = PastLastBookedDay(booked, which, values, status);
    if (!refusal.isEmpty() || !db::IsOk(*status))
        return refusal;
    return UnbookedDay(booked, which, values, status);
}

// The same for the bills of keys, a slice at a time.
QString UnbookedOf(const QStringList &keys, QString *status) {
    *status = db::kOk;
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerStatement) {
        QVariantList values;
        const QString list = InList(keys.mid(from, kKeysPerStatement), &values);
        const QString refusal = UnbookedOver(QStringLiteral("b.udrfnbr in ") + list, values, status);
        if (!db::IsOk(*status) || !refusal.isEmpty())
            return refusal;
    }
    return {};
}

// ---- The bar's vouchers and bills that its book stock still reads
// The bar's book stock opens from the closing of a storeroom's latest valid 酒水盘点 and reads the
// vouchers and the sales dated after its window. A bar voucher may therefore go to history only when a
// valid stocktake of its storeroom other than itself ends at or after its date (a stocktake's date is
// its window's end): the latest stocktake stays, and so does every voucher of a storeroom never
// stocktaken. A bill may go only while it was checked out (opened, while it has none) at or before the
// end of the latest window of every bar storeroom that serves its table's area and has taken one.

QString BarName(const QString &room, QString *status) {
    return QStringLiteral("酒水库房“%1”在该日期之后已经盘点，不能转移！").arg(ShownName(room, status));
}

// The refusal for the bar vouchers `which` selects (a condition on m), or the empty text.
QString BarStillReadOver(const QString &which, const QVariantList &values, QString *status) {
    QStringList rooms;
    *status = Texts(
        QStringLiteral("select m.ylmato from js_master m where %1 and not exists (select 1 from "
                       "js_master t where t.ylmatype = ? and t.ylmaflag = ? and t.ylmato = m.ylmato and "
                       "t.ylmarfnbr <> m.ylmarfnbr and t.ylmadate2 >= case when m.ylmatype = ? then "
                       "m.ylmadate2 else m.ylmadate end) order by m.ylmadate, m.ylmarfnbr limit 1")
            .arg(which),
        values + QVariantList{stock::kBarStocktake, stock::kBarValid, stock::kBarStocktake}, &rooms);
    if (!db::IsOk(*status) || rooms.isEmpty())
        return {};
    return BarName(rooms.first(), status);
}

QString BarStillReadOf(const QStringList &keys, QString *status) {
    *status = db::kOk;
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerStatement) {
        QVariantList values;
        const QString list = InList(keys.mid(from, kKeysPerStatement), &values);
        const QString refusal = BarStillReadOver(QStringLiteral("m.ylmarfnbr in ") + list, values, status);
        if (!db::IsOk(*status) || !refusal.isEmpty())
            return refusal;
    }
    return {};
}

// The refusal for the bills `which` selects (a condition on the bill headers), or the empty text.
QString BarUnsoldOver(const QString &which, const QVariantList &values, QString *status) {
    QStringList rooms;
    *status = Texts(
        QStringLiteral("select distinct m.ylmato from js_master m where m.ylmatype = ? and m.ylmaflag = ? "
                       "and exists (select 1 from kovarin_dingdan b join kovarin_th h on h.thrfnbr = "
                       "b.udtwh join kovarin_syfrelation a on a.syfsynbr = h.thsynbr where a.syffknbr = "
                       "m.ylmato and %1 and coalesce(b.udjztime, b.udday) > (select max(t.ylmadate2) from "
                       "js_master t where t.ylmatype = ? and t.ylmaflag = ? and t.ylmato = m.ylmato)) "
                       "order by m.ylmato limit 1")
            .arg(which),
        QVariantList{stock::kBarStocktake, stock::kBarValid} + values +
            QVariantList{stock::kBarStocktake, stock::kBarValid},
        &rooms);
    if (!db::IsOk(*status) || rooms.isEmpty())
        return {};
    return BarName(rooms.first(), status);
}

QString BarUnsoldOf(const QStringList &keys, QString *status) {
    *status = db::kOk;
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerStatement) {
        QVariantList values;
        const QString list = InList(keys.mid(from, kKeysPerStatement), &values);
        const QString refusal = BarUnsoldOver(QStringLiteral("b.udrfnbr in ") + list, values, status);
        if (!db::IsOk(*status) || !refusal.isEmpty())
            return refusal;
    }
    return {};
}

// Holds the write lock of every bar storeroom that has vouchers, in key order, so that no stocktake of
// theirs is saved or voided until this transaction ends.
QString HoldBarStorerooms() {
    QStringList rooms;
    QString status =
        Texts(QStringLiteral("select distinct ylmato from js_master where ylmatype = ? order by ylmato"),
              {stock::kBarStocktake}, &rooms);
    if (!db::IsOk(status))
        return status;
    rooms.removeAll(QString());
    for (const QString &room : std::as_const(rooms))
        if (status = db::LockForWrite(stock::BarWriteLock(room)); !db::IsOk(status))
            return status;
    return db::kOk;
}

// Holds the settlement write lock of every shared storeroom, in key order as the voucher saves and
// voids take them, so that no 销售出库 is voided until this transaction ends.
QString HoldSharedStorerooms() {
    QStringList rooms;
    QString status = Texts(QStringLiteral("select dtnbr from kovarin_dict where dttype = ? order by dtnbr"),
                           {stock::kSharedStoreroomList}, &rooms);
    if (!db::IsOk(status))
        return status;
    rooms.removeAll(QString());
    rooms.removeDuplicates();
    for (const QString &room : std::as_const(rooms))
        if (status = db::LockForWrite(stock::SettlementWriteLock(room)); !db::IsOk(status))
            return status;
    return db::kOk;
}

// A unit that rows of the other station changed while this one moved it: the set is taken back.
QString ChangedMeanwhile(const Unit &unit) {
    return QStringLiteral("转移时有%1被其他工作站修改，请重新转移！").arg(unit.noun);
}

// The units a set leaves where they are, each told once, with the first reason found for it.
class PassedOver {
public:
    explicit PassedOver(QStringList *reasons) : reasons_(reasons) {}

    void add(const QString &key, const QString &why) {
        if (!keys_.contains(key)) {
            keys_.insert(key);
            *reasons_ << why;
        }
    }

    // The keys not passed over, in their order.
    QStringList without(const QStringList &keys) const {
        QStringList left;
        for (const QString &key : keys)
            if (!keys_.contains(key))
                left << key;
        return left;
    }

private:
    QSet<QString> keys_;
    QStringList *reasons_;
};

// The keyed parts' rows of a set: part table -> its row keys, and the owner of each row.
struct PartRows {
    QHash<QString, QStringList> rows, owners;
};

// The statements of one kind of unit in one direction, with the column lists read once per run.
class UnitMover {
public:
    UnitMover(Unit unit, ArchiveDirection direction)
        : unit_(std::move(unit)), toHistory_(direction == ArchiveDirection::ToHistory) {}

    QString prepare() {
        QString status = ColumnsOf(unit_.main, &columns_[unit_.main]);
        for (const Part &p : unit_.parts)
            if (db::IsOk(status))
                status = ColumnsOf(p.table, &columns_[p.table]);
        return status;
    }

    const Unit &unit() const { return unit_; }

    // Why the last set was refused in its transaction; empty when it was not.
    const QString &refusal() const { return refusal_; }

    // The keys of the window in the source set, in key order.
    QString keys(const QString &start, const QString &end, QStringList *keys) const {
        return Texts(QStringLiteral("select %1 from %2 where %3 >= ? and %3 <= ? order by %1")
                         .arg(unit_.key, source(unit_.main), unit_.date),
                     {start, end}, keys);
    }

    // Moves the units of keys in one transaction; *done receives what it did (nothing unless the
    // transaction committed).
    QString move(const QStringList &keys, ArchiveResult *done) {
        ArchiveResult inThis;
        const QString status = db::RunTransaction([&] {
            inThis = ArchiveResult{}; // a transaction run again starts afresh
            refusal_.clear();
            return moveSet(keys, &inThis);
        });
        if (db::IsOk(status))
            *done = inThis;
        return status;
    }

private:
    QString source(const QString &table) const { return Twin(table, !toHistory_); }
    QString target(const QString &table) const { return Twin(table, toHistory_); }

    // Holds the settlement write lock of every storeroom the vouchers of keys name, in key order as
    // the voucher saves take them, so that no settlement of theirs is saved or voided until this
    // transaction ends.
    static QString holdSettlements(const QStringList &keys) {
        QStringList rooms, starts;
        QString status =
            TextsOver(QStringLiteral("select ylmato, ylmastart from kovarin_ylmaster where ylmarfnbr in %1"),
                      keys, &rooms, &starts);
        if (!db::IsOk(status))
            return status;
        rooms += starts;
        rooms.removeAll(QString());
        rooms.sort();
        rooms.removeDuplicates();
        for (const QString &room : std::as_const(rooms))
            if (status = db::LockForWrite(stock::SettlementWriteLock(room)); !db::IsOk(status))
                return status;
        return db::kOk;
    }

    QString moveSet(const QStringList &keys, ArchiveResult *r) {
        const Unit &u = unit_;
        QString status = holdLocks(keys);
        if (!db::IsOk(status))
            return status;
        // The main rows first: a station moving the same units waits here until this one is done.
        db::Outcome taken = WriteOver(
            QStringLiteral("update %1 set %2 = %2 where %2 in %3").arg(source(u.main), u.key), keys);
        if (!taken.ok())
            return taken.status;
        if (status = checkStillMovable(keys); !db::IsOk(status))
            return status;
        PassedOver passed(&r->passedOver);
        QStringList present;
        if (status = readPresent(keys, &present, &passed); !db::IsOk(status))
            return status;
        if (status = passOverClashes(present, &passed); !db::IsOk(status))
            return status;
        const QStringList candidates = passed.without(present);
        PartRows found;
        if (status = readPartRows(candidates, &found, &passed); !db::IsOk(status))
            return status;
        const QStringList moving = passed.without(candidates);
        r->moved = int(moving.size());
        r->rows[u.main] = 0;
        if (moving.isEmpty())
            return db::kOk;
        if (status = copyParts(moving, movingRowsOf(found, moving), r); !db::IsOk(status))
            return status;
        return copyMain(moving, r);
    }

    // The locks the unit's checks stand under: the settlements of its vouchers, the shared
    // storerooms, the bar storerooms.
    QString holdLocks(const QStringList &keys) const {
        const Unit &u = unit_;
        QString status = db::kOk;
        if (u.bookStock && !db::IsOk(status = holdSettlements(keys)))
            return status;
        if (u.consumption && !db::IsOk(status = HoldSharedStorerooms()))
            return status;
        if ((u.barStock || u.barSales) && !db::IsOk(status = HoldBarStorerooms()))
            return status;
        return db::kOk;
    }

    // Under the locks: why the set may not move after all, into refusal_ and answered; a settlement
    // (under the settlement locks), a 销售出库 (under the shared storerooms' locks) or a stocktake
    // (under the bar storerooms' locks) voided since the run's check is seen here.
    QString checkStillMovable(const QStringList &keys) {
        const Unit &u = unit_;
        using Check = QString (*)(const QStringList &, QString *);
        QVector<Check> checks;
        if (u.bookStock)
            checks << StillReadOf;
        if (u.consumption)
            checks << UnbookedOf;
        if (u.barStock || u.barSales)
            checks << (u.barStock ? BarStillReadOf : BarUnsoldOf);
        for (const Check check : std::as_const(checks)) {
            QString status = db::kOk;
            refusal_ = check(keys, &status);
            if (!db::IsOk(status))
                return status;
            if (!refusal_.isEmpty())
                return refusal_;
        }
        return db::kOk;
    }

    // The keys of the set still in the source, into *present; an open bill among them is passed over.
    QString readPresent(const QStringList &keys, QStringList *present, PassedOver *passed) const {
        const Unit &u = unit_;
        QStringList flags;
        const QString status = TextsOver(QStringLiteral("select %1, %2 from %3 where %1 in %4")
                                             .arg(u.key, u.checkOpen ? QStringLiteral("udflag") : u.key,
                                                  source(u.main), QStringLiteral("%1")),
                                         keys, present, &flags);
        if (!db::IsOk(status))
            return status;
        if (u.checkOpen)
            for (int i = 0; i < present->size(); ++i)
                if (kOpenFlags.contains(flags[i]))
                    passed->add((*present)[i], QStringLiteral("%1 %2 的状态是“%3”，没有转移。")
                                                   .arg(u.noun, (*present)[i], flags[i]));
        return db::kOk;
    }

    // A key the target set holds already would stop the copy: that unit stays where it is.
    QString passOverClashes(const QStringList &present, PassedOver *passed) const {
        const Unit &u = unit_;
        QStringList clash;
        const QString status =
            TextsOver(QStringLiteral("select %1 from %2 where %1 in %3").arg(u.key, target(u.main), "%1"),
                      present, &clash);
        if (!db::IsOk(status))
            return status;
        for (const QString &key : clash)
            passed->add(key, QStringLiteral("%1 %2 在当前库和历史库中都有，没有转移。").arg(u.noun, key));
        return db::kOk;
    }

    // The keyed parts' rows of the candidates, and their keys that the target holds already: such a
    // row's unit is passed over. The links are then found by these line keys: a delete through a
    // subquery on the lines would read the whole link table for every set on MariaDB.
    QString readPartRows(const QStringList &candidates, PartRows *found, PassedOver *passed) const {
        const Unit &u = unit_;
        for (const Part &p : u.parts) {
            if (p.key.isEmpty() || candidates.isEmpty())
                continue;
            QString status = TextsOver(QStringLiteral("select %1, %2 from %3 where %2 in %4")
                                           .arg(p.key, p.owner, source(p.table), "%1"),
                                       candidates, &found->rows[p.table], &found->owners[p.table]);
            if (!db::IsOk(status))
                return status;
            QStringList taken;
            status = TextsOver(
                QStringLiteral("select %1 from %2 where %1 in %3").arg(p.key, target(p.table), "%1"),
                found->rows[p.table], &taken);
            if (!db::IsOk(status))
                return status;
            const QSet<QString> takenSet(taken.cbegin(), taken.cend());
            const QStringList &rows = found->rows[p.table];
            for (int i = 0; i < rows.size(); ++i)
                if (takenSet.contains(rows[i]))
                    passed->add(found->owners[p.table][i],
                                QStringLiteral("%1 %2 的%3 %4 在当前库和历史库中都有，没有转移。")
                                    .arg(u.noun, found->owners[p.table][i], p.noun, rows[i]));
        }
        return db::kOk;
    }

    // Each keyed part's rows of the units that move.
    QHash<QString, QStringList> movingRowsOf(const PartRows &found, const QStringList &moving) const {
        const QSet<QString> movingSet(moving.cbegin(), moving.cend());
        QHash<QString, QStringList> movingRows;
        for (const Part &p : unit_.parts) {
            if (p.key.isEmpty())
                continue;
            const QStringList rows = found.rows.value(p.table), owners = found.owners.value(p.table);
            QStringList &mine = movingRows[p.table];
            for (int i = 0; i < rows.size(); ++i)
                if (movingSet.contains(owners[i]))
                    mine << rows[i];
        }
        return movingRows;
    }

    // Copy and remove each part; each removal must take what its copy took.
    QString copyParts(const QStringList &moving, const QHash<QString, QStringList> &movingRows,
                      ArchiveResult *r) {
        for (const Part &p : unit_.parts) {
            const QString &columns = columns_[p.table];
            const QStringList owners = p.ownerPart.isEmpty() ? moving : movingRows.value(p.ownerPart);
            r->rows[p.table] = 0;
            if (owners.isEmpty())
                continue;
            const db::Outcome copied =
                WriteOver(QStringLiteral("insert into %1 (%2) select %2 from %3 where %4 in %5")
                              .arg(target(p.table), columns, source(p.table), p.owner, "%1"),
                          owners);
            if (!copied.ok())
                return copied.status;
            const db::Outcome removed = WriteOver(
                QStringLiteral("delete from %1 where %2 in %3").arg(source(p.table), p.owner, "%1"), owners);
            if (!removed.ok())
                return removed.status;
            const bool sameRows = p.key.isEmpty() || copied.rows == movingRows.value(p.table).size();
            if (copied.rows != removed.rows || !sameRows)
                return ChangedMeanwhile(unit_);
            r->rows[p.table] = copied.rows;
        }
        return db::kOk;
    }

    // The main rows last, guarded: a bill opened again since it was read stays.
    QString copyMain(const QStringList &moving, ArchiveResult *r) {
        const Unit &u = unit_;
        const QString guard = u.checkOpen ? QStringLiteral(" and ") + kNotOpen : QString();
        const QVariantList guardValues = u.checkOpen ? kOpenFlags : QVariantList();
        const db::Outcome copied =
            WriteOver(QStringLiteral("insert into %1 (%2) select %2 from %3 where %4 in %5%6")
                          .arg(target(u.main), columns_[u.main], source(u.main), u.key, "%1", guard),
                      moving, guardValues);
        if (!copied.ok())
            return copied.status;
        if (copied.rows != moving.size())
            return ChangedMeanwhile(u);
        const db::Outcome removed = WriteOver(
            QStringLiteral("delete from %1 where %2 in %3%4").arg(source(u.main), u.key, "%1", guard), moving,
            guardValues);
        if (!removed.ok())
            return removed.status;
        if (removed.rows != moving.size())
            return ChangedMeanwhile(u);
        r->rows[u.main] = removed.rows;
        return db::kOk;
    }

    Unit unit_;
    bool toHistory_;
    QHash<QString, QString> columns_;
    QString refusal_;
};

void Add(ArchiveResult *run, const ArchiveResult &set, int handled) {
    run->handled += handled;
    run->moved += set.moved;
    for (auto it = set.rows.cbegin(); it != set.rows.cend(); ++it)
        run->rows[it.key()] += it.value();
    run->passedOver += set.passedOver;
}

} // namespace

QString ArchiveKindName(ArchiveKind kind) {
    switch (kind) {
    case ArchiveKind::Front:
        return QStringLiteral("前台营业数据");
    case ArchiveKind::Storeroom:
        return QStringLiteral("后台库房数据");
    case ArchiveKind::Beverage:
        break;
    }
    return QStringLiteral("酒水库房数据");
}

std::shared_ptr<db::RecordSet> ReadArchiveWindow(ArchiveKind kind, bool history, const QString &start,
                                                 const QString &end, QString *status) {
    const Unit main = UnitsOf(kind, ArchiveDirection::ToHistory).first();
    return db::QueryRows(QStringLiteral("select %1, %2 from %3 where %2 >= ? and %2 <= ?")
                             .arg(main.key, main.date, Twin(main.main, history)),
                         {start, end}, status);
}

QString TransferRefusal(ArchiveKind kind, ArchiveDirection direction, const QString &start,
                        const QString &end, QString *status) {
    *status = db::kOk;
    if (start.trimmed().isEmpty() || end.trimmed().isEmpty() || end <= start)
        return QStringLiteral("截止时间必须晚于开始时间，不能转移数据！");
    if (direction == ArchiveDirection::ToCurrent)
        return {};
    const Unit main = UnitsOf(kind, direction).first();
    if (kind == ArchiveKind::Front) {
        const QString open =
            Scalar(QStringLiteral("select count(*) from kovarin_dingdan where (udflag = ? or udflag = ?) and "
                                  "udday >= ? and udday <= ?"),
                   {kOpenFlags[0], kOpenFlags[1], start, end}, status);
        if (!db::IsOk(*status))
            return {};
        if (open.toInt() > 0)
            return QStringLiteral("您选择的时间范围内有未结帐的帐单，不能转移数据！");
        const QString booked =
            Scalar(QStringLiteral("select count(*) from kovarin_dingdan where udflag = ? and udday >= ? and "
                                  "udday <= ?"),
                   {kOpenFlags[2], start, end}, status);
        if (!db::IsOk(*status))
            return {};
        if (booked.toInt() > 0)
            return QStringLiteral("您选择的时间范围内有预定的帐单，不能转移数据！");
    }
    const QString newest =
        Scalar(QStringLiteral("select max(%1) from %2").arg(main.date, main.main), {}, status);
    if (!db::IsOk(*status))
        return {};
    if (newest.trimmed().isEmpty())
        return QStringLiteral("当前%1为空，不能转移数据！").arg(ArchiveKindName(kind));
    const QDate last = QDate::fromString(newest.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate windowEnd = QDate::fromString(end.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!last.isValid() || !windowEnd.isValid() || windowEnd.daysTo(last) < 1)
        return QStringLiteral("最后一天的%1不能转移！").arg(ArchiveKindName(kind));
    if (kind == ArchiveKind::Storeroom)
        return StoreroomRefusal(start, end, status);
    if (kind == ArchiveKind::Front)
        return ConsumptionRefusal(start, end, status);
    return BarRefusal(start, end, status);
}

QString ConsumptionRefusal(const QString &start, const QString &end, QString *status) {
    const QString refusal =
        UnbookedOver(QStringLiteral("b.udday >= ? and b.udday <= ?"), {start, end}, status);
    if (!refusal.isEmpty() || !db::IsOk(*status))
        return refusal;
    return BarUnsoldOver(QStringLiteral("b.udday >= ? and b.udday <= ?"), {start, end}, status);
}

QString BarRefusal(const QString &start, const QString &end, QString *status) {
    return BarStillReadOver(QStringLiteral("m.ylmadate >= ? and m.ylmadate <= ?"), {start, end}, status);
}

QString StoreroomRefusal(const QString &start, const QString &end, QString *status) {
    return StillReadOver(QStringLiteral("m.ylmadate >= ? and m.ylmadate <= ?"), {start, end}, status);
}

ArchiveResult RunTransfer(ArchiveKind kind, ArchiveDirection direction, const QString &start,
                          const QString &end, const ArchiveOptions &options) {
    ArchiveResult run;
    std::vector<UnitMover> movers;
    std::vector<QStringList> keysOf;
    for (const Unit &u : UnitsOf(kind, direction)) {
        movers.emplace_back(u, direction);
        QStringList keys;
        run.status = movers.back().prepare();
        if (db::IsOk(run.status))
            run.status = movers.back().keys(start, end, &keys);
        if (!db::IsOk(run.status))
            return run;
        run.found += int(keys.size());
        keysOf.push_back(keys);
    }
    // Nothing moves while book stock still reads a voucher of the window, nor while a bill of the
    // window waits for a shared storeroom's 销售出库; each set is checked again.
    if (direction == ArchiveDirection::ToHistory) {
        const QString refusal = kind == ArchiveKind::Storeroom ? StoreroomRefusal(start, end, &run.status)
                                : kind == ArchiveKind::Front   ? ConsumptionRefusal(start, end, &run.status)
                                                               : BarRefusal(start, end, &run.status);
        if (!db::IsOk(run.status))
            return run;
        if (!refusal.isEmpty()) {
            run.status = refusal;
            run.refused = true;
            return run;
        }
    }
    const auto stopRequested = [&] { return options.stop && options.stop->load(); };
    for (size_t m = 0; m < movers.size(); ++m) {
        const QStringList &keys = keysOf[m];
        const int perTransaction = qBound(1, int(keys.size() / 20), qMax(1, options.unitsPerTransaction));
        for (qsizetype from = 0; from < keys.size(); from += perTransaction) {
            if (stopRequested()) {
                run.stopped = true;
                run.status = StoppedStatus(run);
                return run;
            }
            const QStringList set = keys.mid(from, perTransaction);
            ArchiveResult done;
            QString status = movers[m].move(set, &done);
            if (db::IsOk(status)) {
                Add(&run, done, int(set.size()));
            } else if (!movers[m].refusal().isEmpty()) {
                // Refused under the settlement locks: nothing of the set moved, and the run ends.
                run.status = status;
                run.refused = true;
                if (options.progress)
                    options.progress(run);
                return run;
            } else {
                // One unit of the set fails: the units before it move one by one, and the run ends
                // at that unit, which stays where it was.
                for (const QString &key : set) {
                    status = set.size() > 1 ? movers[m].move({key}, &done) : status;
                    if (!db::IsOk(status)) {
                        run.status = status;
                        run.failedUnit = movers[m].unit().noun + QLatin1Char(' ') + key;
                        if (options.progress)
                            options.progress(run);
                        return run;
                    }
                    Add(&run, done, 1);
                }
            }
            if (options.progress)
                options.progress(run);
        }
    }
    run.status = db::kOk;
    return run;
}

QString StoppedStatus(const ArchiveResult &result) {
    return QStringLiteral("转移已中止：%1 个中已处理 %2 个").arg(result.found).arg(result.handled);
}

QString MovedSummary(ArchiveKind kind, const ArchiveResult &result) {
    const auto rows = [&](const char *table) { return result.rows.value(QString::fromLatin1(table)); };
    QString text;
    switch (kind) {
    case ArchiveKind::Front:
        text = QStringLiteral("已转移帐单 %1 张，明细 %2 行，促销记录 %3 行，付款记录 %4 行")
                   .arg(rows("kovarin_dingdan"))
                   .arg(rows("kovarin_detail"))
                   .arg(rows("kovarin_screlation"))
                   .arg(rows("kovarin_sybb"));
        break;
    case ArchiveKind::Storeroom:
        text = QStringLiteral("已转移单据 %1 张，明细 %2 行，供应商付款 %3 笔")
                   .arg(rows("kovarin_ylmaster"))
                   .arg(rows("kovarin_yldetail"))
                   .arg(rows("kovarin_yfjl"));
        break;
    case ArchiveKind::Beverage:
        text = QStringLiteral("已转移单据 %1 张，明细 %2 行").arg(rows("js_master")).arg(rows("js_detail"));
        break;
    }
    if (!result.passedOver.isEmpty())
        text += QStringLiteral("；%1 个没有转移").arg(result.passedOver.size());
    return text;
}

QString TransferLogText(ArchiveKind kind, ArchiveDirection direction) {
    if (direction == ArchiveDirection::ToHistory)
        return ArchiveKindName(kind) + QStringLiteral("转移至历史库");
    if (kind == ArchiveKind::Front)
        return QStringLiteral("转移至当前库");
    return ArchiveKindName(kind) + QStringLiteral("转移至当前库");
}

QString WriteTransferLog(ArchiveKind kind, ArchiveDirection direction, const QString &start,
                         const QString &end, const QString &user, const QString &lastStatus) {
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return db::InsertWithNewKey(
               {QStringLiteral("kovarin_jl"), QStringLiteral("jlrfnbr"), QStringLiteral("jl"), 6, {}},
               QStringLiteral("insert into kovarin_jl (jlrfnbr, jldate, jlktime, jljtime, jlto, "
                              "jluser, jldesc) values (?, ?, ?, ?, ?, ?, ?)"),
               {now, start, end, TransferLogText(kind, direction), user, lastStatus})
        .status;
}

} // namespace lumora::masterdata
