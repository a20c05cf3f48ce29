// The demo house's storerooms: their catalogue of raw materials, the suppliers and who works in which
// storeroom, and days of stock vouchers as the voucher editors save them. The vouchers follow the
// stock they move: nothing leaves a storeroom that is not in it at that moment, the outflows are
// priced at the average cost of the moment and every supplier's payable is the sum of its valid
// inbound vouchers less its valid returns and its valid payments.
#include "demo.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/pinyin.h"
#include "db/status.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "stock/payments.h"
#include "stock/salesoutbound.h"
#include "stock/settlementrecords.h"
#include "stock/stagingrecords.h"
#include "stock/stocktake.h"
#include "stock/voucherrecords.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

namespace lumora::setup::demo {

using namespace lumora::db;

namespace {

QString key(const char *prefix, int n, int width = 6) {
    return QLatin1String(prefix) + QString::number(n).rightJustified(width, '0');
}

const QString kMainRoom = QStringLiteral("fk000005");
const QString kDryRoom = QStringLiteral("fk000007");
const QString kFrozenRoom = QStringLiteral("fk000008");
const QString kValid = QStringLiteral("正常");
const QString kVoid = QStringLiteral("作废");
const QString kKeeper = QStringLiteral("吴库管");
const QString kInbound = QStringLiteral("入库");
const QString kTransfer = QStringLiteral("调拨");
const QString kLoss = QStringLiteral("损耗");
const QString kOutbound = QStringLiteral("出库");
const QString kReturn = QStringLiteral("退货");

// The raw-material categories the catalogue of the master data lacks, each with its supplier
// (existing categories lb000101 to lb000104 take theirs, one or two, from supplierOfOldCategory()).
struct NewCategory {
    const char *name;
    const char *unit;
    int supplier; // hg number
    QStringList bases;
};

QVector<NewCategory> newCategories() {
    return {
        {"冻品类",
         "公斤",
         7,
         {"冻鸡翅", "冻鸡爪", "冻牛腩", "冻羊排", "冻虾仁", "冻鱿鱼", "冻带鱼", "冻猪蹄", "冻鸭胗", "冻肥牛",
          "冻羊肉卷"}},
        {"粮油类",
         "袋",
         6,
         {"东北大米", "泰国香米", "高筋面粉", "低筋面粉", "玉米面", "糯米", "花生油", "菜籽油", "芝麻油",
          "玉米油"}},
        {"调味品",
         "瓶",
         6,
         {"生抽", "老抽", "陈醋", "香醋", "料酒", "蚝油", "豆瓣酱", "甜面酱", "番茄酱", "鸡精", "白糖"}},
        {"干货类",
         "斤",
         6,
         {"香菇干", "木耳", "黄花菜", "粉丝", "腐竹", "海带", "紫菜", "红枣", "枸杞", "花椒"}},
        {"豆制品",
         "斤",
         2,
         {"老豆腐", "嫩豆腐", "豆腐皮", "豆干", "油豆腐", "千张", "素鸡", "豆芽", "黄豆", "绿豆"}},
        {"菌菇类",
         "斤",
         2,
         {"鲜香菇", "金针菇", "杏鲍菇", "平菇", "茶树菇", "白玉菇", "蟹味菇", "口蘑", "猴头菇", "鸡腿菇"}},
        {"水果类",
         "斤",
         5,
         {"西瓜", "哈密瓜", "苹果", "香蕉", "橙子", "柠檬", "圣女果", "火龙果", "猕猴桃", "菠萝"}},
        {"蛋奶类",
         "箱",
         5,
         {"鸡蛋", "鸭蛋", "鹌鹑蛋", "牛奶", "淡奶油", "黄油", "奶酪", "酸奶", "炼乳", "咸鸭蛋"}},
    };
}

const QStringList kGrades{"（一级）", "（精选）", "（散装）", "（袋装）", "（特级）", "（冷鲜）"};

// Raw materials of the whole catalogue, old and new: 500 in all.
constexpr int kRawItems = 500;
constexpr int kFirstRawItem = 201; // the master data's raw materials are sp000201 to sp000217

QString writeCatalogue(int existingRaw) {
    QString status = kOk;
    auto put = [&](const QString &table, const QStringList &columns, const QVariantList &values) {
        if (!IsOk(status))
            return;
        status = RunSql(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, columns.join(','), QStringList(columns.size(), QStringLiteral("?")).join(',')),
            values);
        if (!IsOk(status))
            status += QStringLiteral("（") + table + QStringLiteral("）");
    };
    put("kovarin_fkf", {"fkrfnbr", "fkname", "fkorder", "fkprnbr", "fkprname", "fkdesc"},
        {kDryRoom, "干货库房", 7, QString(), "--无打印机--", ""});
    put("kovarin_fkf", {"fkrfnbr", "fkname", "fkorder", "fkprnbr", "fkprname", "fkdesc"},
        {kFrozenRoom, "冻品库房", 8, QString(), "--无打印机--", ""});
    put("kovarin_gyslb", {"ugrfnbr", "ugname"}, {key("ug", 5), "粮油干货供应商"});
    put("kovarin_gyslb", {"ugrfnbr", "ugname"}, {key("ug", 6), "冻品供应商"});
    const QVector<std::pair<const char *, int>> suppliers{{"丰收粮油干货行", 5}, {"冰川冻品批发", 6}};
    for (int s = 0; s < suppliers.size(); ++s)
        put("kovarin_ghs",
            {"hgrfnbr", "hgname", "hgugnbr", "hgyfye", "hglink", "hgtel", "hgtex", "hgmobile", "hgemail",
             "hgaddress", "hgyb", "hgdate", "hgdesc"},
            {key("hg", 6 + s), suppliers[s].first, key("ug", suppliers[s].second), Money().bound(), "", "",
             "", "", "", "", "",
             QDate::currentDate().addDays(-365).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"), ""});
    const QVector<NewCategory> categories = newCategories();
    int item = kFirstRawItem + existingRaw - 1;
    int wanted = kRawItems - existingRaw;
    for (int c = 0; c < categories.size(); ++c) {
        const QString category = key("lb", 105 + c);
        put("kovarin_splb", {"usrfnbr", "usname", "ustype", "usorder", "usggsl"},
            {category, categories[c].name, "原料类", 105 + c, ""});
        put("kovarin_dict", {"dttype", "dtnbr"}, {"共用类别", category});
    }
    // The new categories share the remaining items in turn: base names with their grades.
    QVector<int> made(categories.size(), 0);
    for (int n = 0; n < wanted && IsOk(status); ++n) {
        const int c = n % int(categories.size());
        const int i = made[c]++;
        const QStringList &bases = categories[c].bases;
        const QString name = bases[i % bases.size()] + kGrades[(i / bases.size()) % kGrades.size()];
        put("kovarin_sp",
            {"sprfnbr", "spusnbr", "spname_cn", "spunit", "spunit2", "spyxnum", "spzjnum", "spticheng"},
            {key("sp", ++item), key("lb", 105 + c), name, categories[c].unit, "箱", PinyinInitials(name),
             QString::number((105 + c) * 100 + i + 1), Quantity::Whole(5).bound()});
    }
    // The stock months close on the last day of the month, at the end of the day.
    put("kovarin_dict", {"dttype", "dtnbr"}, {"结算日期", "31"});
    put("kovarin_dict", {"dttype", "dtnbr"}, {"结算时间", "23:59:59"});
    // Who works in which storeroom: the storekeeper in every one, the manager and the administrator
    // in the food storerooms (the storekeeper's main and beverage rooms are in the master data).
    for (const QString &room : {kDryRoom, kFrozenRoom})
        put("kovarin_ufrelation", {"ufusnbr", "uffknbr"}, {key("us", 9), room});
    for (int user : {1, 2})
        for (const QString &room : {kMainRoom, kDryRoom, kFrozenRoom})
            put("kovarin_ufrelation", {"ufusnbr", "uffknbr"}, {key("us", user), room});
    return status;
}

struct RawItem {
    QString key, unit, category;
    Money basePrice;
};

struct Supplier {
    QString key, category; // hgrfnbr, its hgugnbr
};

// Where an item stands in a storeroom, as book stock and the average cost see it (no settlement).
struct Position {
    Quantity quantity;
    UnitCost inAmount; // Σ price × quantity of the inbound and transfer-in lines
    Quantity inQuantity;
    Money lastPurchase; // what the storeroom last paid for it; 0 before its first inbound
    Money averageCost() const {
        if (inQuantity.units() <= 0)
            return {};
        return Divide<UnitCost>(inAmount, inQuantity).value_or(UnitCost()).as<Money>();
    }
};

struct Line {
    int item; // index into items_
    Quantity quantity;
    Money price;
};

class StockGenerator {
public:
    StockGenerator(std::mt19937 &random) : r_(random) {}

    QString load();
    QString day(const QDate &day, int vouchers);
    QString flush() {
        for (BulkInsert *b : {&headers_, &lines_})
            if (const QString s = b->flush(); !IsOk(s))
                return s;
        return kOk;
    }
    QString writePayables();
    qint64 voucherCount() const { return headers_.written(); }
    qint64 lineCount() const { return lines_.written(); }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(r_) < p; }
    Position &at(const QString &room, int item) { return positions_[room][item]; }
    // Up to `count` distinct items of the pool, in random order.
    QVector<int> choose(const QVector<int> &pool, int count);
    // Items of the pool with stock in the room.
    QVector<int> stocked(const QString &room, const QVector<int> &pool);
    // A part of what the room holds, in tenths, at most `share` of it.
    Quantity partOf(const Quantity &stock, int share);
    QString voucher(const QDate &day, const QDateTime &when);
    QString save(const QDate &day, const QDateTime &when, const QString &type, const QString &to,
                 const QString &start, const Supplier *supplier, const QVector<Line> &lines);

    std::mt19937 &r_;
    QVector<RawItem> items_;
    QHash<QString, QVector<int>> poolOfRoom_;
    QHash<QString, QVector<Supplier>> suppliersOfCategory_;
    QHash<QString, QVector<int>> itemsOfSupplier_;
    QVector<Supplier> suppliers_;
    // The suppliers of each room's goods, with the items of the room each one delivers.
    QHash<QString, QVector<std::pair<int, QVector<int>>>> offersOfRoom_;
    QHash<QString, QHash<int, Position>> positions_;
    QHash<QString, Money> payables_;
    QHash<QString, int> vouchersOfDate_;
    BulkInsert headers_{QStringLiteral("kovarin_ylmaster"),
                        {"ylmarfnbr", "ylmatype", "ylmadate", "ylmajsr", "ylmaflag", "ylmaghslb", "ylmaghs",
                         "ylmastart", "ylmato", "ylmadesc", "yljine"}};
    BulkInsert lines_{QStringLiteral("kovarin_yldetail"),
                      {"ylderfnbr", "yldemanbr", "yldespnbr", "yldemany", "yldemany2", "yldeunit",
                       "yldeunit2", "yldeprice"}};
};

// The supplier of each category of the master data (new categories carry theirs).
const QHash<QString, QStringList> &supplierOfOldCategory() {
    static const QHash<QString, QStringList> of{
        {QStringLiteral("lb000101"), {QStringLiteral("hg000001")}},
        {QStringLiteral("lb000102"), {QStringLiteral("hg000002"), QStringLiteral("hg000005")}},
        {QStringLiteral("lb000103"), {QStringLiteral("hg000003")}},
        {QStringLiteral("lb000104"), {QStringLiteral("hg000006")}}};
    return of;
}

QString StockGenerator::load() {
    QString status = RunSql(QStringLiteral("select hgrfnbr, hgugnbr from kovarin_ghs order by hgrfnbr"));
    if (!IsOk(status))
        return status;
    QHash<QString, QString> categoryOfSupplier;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext())
        categoryOfSupplier.insert(rs->text("hgrfnbr"), rs->text("hgugnbr"));
    QHash<QString, QStringList> supplierKeys = supplierOfOldCategory();
    const QVector<NewCategory> categories = newCategories();
    for (int c = 0; c < categories.size(); ++c)
        supplierKeys[key("lb", 105 + c)] << key("hg", categories[c].supplier);

    status = RunSql(QStringLiteral("select s.sprfnbr, s.spunit, s.spusnbr from kovarin_sp s "
                                   "join kovarin_splb c on c.usrfnbr = s.spusnbr where c.ustype = ? "
                                   "order by s.sprfnbr"),
                    {QStringLiteral("原料类")});
    if (!IsOk(status))
        return status;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        RawItem item{rs->text("sprfnbr"), rs->text("spunit"), rs->text("spusnbr"),
                     Money::FromUnits(100 * uniform(3, 60) + 50 * uniform(0, 1))};
        const int index = int(items_.size());
        items_.append(item);
        poolOfRoom_[kMainRoom] << index;
        const QString &c = item.category;
        if (c == QLatin1String("lb000104") || c == QLatin1String("lb000106") ||
            c == QLatin1String("lb000107") || c == QLatin1String("lb000108"))
            poolOfRoom_[kDryRoom] << index;
        if (c == QLatin1String("lb000101") || c == QLatin1String("lb000103") ||
            c == QLatin1String("lb000105"))
            poolOfRoom_[kFrozenRoom] << index;
        for (const QString &supplier : supplierKeys.value(c))
            itemsOfSupplier_[supplier] << index;
    }
    for (auto it = itemsOfSupplier_.cbegin(); it != itemsOfSupplier_.cend(); ++it)
        suppliers_.append({it.key(), categoryOfSupplier.value(it.key())});
    std::sort(suppliers_.begin(), suppliers_.end(),
              [](const Supplier &a, const Supplier &b) { return a.key < b.key; });
    for (auto room = poolOfRoom_.cbegin(); room != poolOfRoom_.cend(); ++room) {
        const QSet<int> inRoom(room.value().cbegin(), room.value().cend());
        for (int s = 0; s < suppliers_.size(); ++s) {
            QVector<int> offered;
            for (int item : itemsOfSupplier_.value(suppliers_[s].key))
                if (inRoom.contains(item))
                    offered << item;
            if (!offered.isEmpty())
                offersOfRoom_[room.key()].append({s, offered});
        }
    }
    if (items_.isEmpty() || suppliers_.isEmpty() || offersOfRoom_.size() < 3)
        return StatusText(err::InvalidArgument, QStringLiteral("演示库存单据需要原料和供应商资料"));
    return kOk;
}

QVector<int> StockGenerator::choose(const QVector<int> &pool, int count) {
    QVector<int> chosen;
    QSet<int> taken;
    count = std::min(count, int(pool.size()));
    while (chosen.size() < count) {
        const int item = pool[uniform(0, int(pool.size()) - 1)];
        if (!taken.contains(item)) {
            taken.insert(item);
            chosen << item;
        }
    }
    return chosen;
}

QVector<int> StockGenerator::stocked(const QString &room, const QVector<int> &pool) {
    QVector<int> held;
    const auto &positions = positions_[room];
    for (int item : pool)
        if (const auto it = positions.constFind(item);
            it != positions.cend() && it->quantity >= Quantity::FromUnits(100))
            held << item;
    return held;
}

Quantity StockGenerator::partOf(const Quantity &stock, int share) {
    const std::int64_t tenths = stock.units() / 100;
    return Quantity::FromUnits(100 * uniform(1, int(std::max<std::int64_t>(1, tenths / share))));
}

QString StockGenerator::voucher(const QDate &day, const QDateTime &when) {
    const int roll = uniform(1, 100);
    const int roomRoll = uniform(1, 10);
    const QString room = roomRoll <= 8 ? kMainRoom : roomRoll == 9 ? kDryRoom : kFrozenRoom;
    QVector<Line> lines;
    // Outflows from what the room holds; a room with nothing to give receives goods instead.
    auto outflow = [&](const QString &type, const QString &from, int share, int most) -> QString {
        const QVector<int> held = stocked(from, poolOfRoom_.value(from));
        if (held.isEmpty())
            return {};
        for (int item : choose(held, uniform(1, most)))
            lines.append({item, partOf(at(from, item).quantity, share), at(from, item).averageCost()});
        return type;
    };
    if (roll <= 60 && roll > 35) {
        if (!outflow(kOutbound, room, 3, 10).isEmpty())
            return save(day, when, kOutbound, room, {}, nullptr, lines);
    } else if (roll > 60 && roll <= 72) {
        const QString to = uniform(0, 1) ? kDryRoom : kFrozenRoom;
        const QVector<int> held = stocked(kMainRoom, poolOfRoom_.value(to));
        if (!held.isEmpty()) {
            for (int item : choose(held, uniform(1, 8)))
                lines.append(
                    {item, partOf(at(kMainRoom, item).quantity, 2), at(kMainRoom, item).averageCost()});
            return save(day, when, kTransfer, to, kMainRoom, nullptr, lines);
        }
    } else if (roll > 72 && roll <= 82) {
        if (!outflow(kLoss, room, 20, 3).isEmpty())
            return save(day, when, kLoss, room, {}, nullptr, lines);
    } else if (roll > 82 && roll <= 86) {
        // A return to the supplier of the goods, at what the room paid for them.
        const QVector<std::pair<int, QVector<int>>> &serving = offersOfRoom_[room];
        const auto &[supplierIndex, offered] = serving[uniform(0, int(serving.size()) - 1)];
        const Supplier &supplier = suppliers_[supplierIndex];
        QVector<int> held;
        for (int item : stocked(room, offered))
            if (at(room, item).lastPurchase.units() > 0)
                held << item;
        if (!held.isEmpty()) {
            for (int item : choose(held, uniform(1, 3)))
                lines.append({item, partOf(at(room, item).quantity, 4), at(room, item).lastPurchase});
            return save(day, when, kReturn, room, {}, &supplier, lines);
        }
    }
    // Inbound from one supplier of the room's goods.
    const QVector<std::pair<int, QVector<int>>> &serving = offersOfRoom_[room];
    const auto &[supplierIndex, offered] = serving[uniform(0, int(serving.size()) - 1)];
    const Supplier &supplier = suppliers_[supplierIndex];
    for (int item : choose(offered, uniform(4, 12))) {
        const Money base = items_[item].basePrice;
        // The price moves a little around the item's usual one, to the fen.
        const Money price = Money::FromUnits(base.units() * uniform(90, 110) / 100);
        lines.append({item, Quantity::FromUnits(100 * uniform(20, 400)), price});
    }
    return save(day, when, kInbound, room, {}, &supplier, lines);
}

QString StockGenerator::save(const QDate &day, const QDateTime &when, const QString &type, const QString &to,
                             const QString &start, const Supplier *supplier, const QVector<Line> &lines) {
    const QString date = day.toString(QStringLiteral("yyyyMMdd"));
    const QString voucherKey = date + QString::number(++vouchersOfDate_[date]).rightJustified(6, '0');
    const bool priced = type == kInbound || type == kReturn;
    // A few vouchers were voided afterwards: they move nothing and owe nothing.
    const bool valid = !chance(0.03);
    UnitCost total;
    int n = 0;
    for (const Line &line : lines) {
        const RawItem &item = items_[line.item];
        QString status =
            lines_.add({voucherKey + QString::number(++n).rightJustified(5, '0'), voucherKey, item.key,
                        line.quantity.bound(), Quantity().bound(), item.unit, QString(), line.price.bound()});
        if (!IsOk(status))
            return status;
        total += Multiply<UnitCost>(line.price, line.quantity);
        if (!valid)
            continue;
        if (type == kInbound) {
            Position &p = at(to, line.item);
            p.quantity += line.quantity;
            p.inAmount += Multiply<UnitCost>(line.price, line.quantity);
            p.inQuantity += line.quantity;
            p.lastPurchase = line.price;
        } else if (type == kTransfer) {
            at(start, line.item).quantity -= line.quantity;
            Position &p = at(to, line.item);
            p.quantity += line.quantity;
            p.inAmount += Multiply<UnitCost>(line.price, line.quantity);
            p.inQuantity += line.quantity;
        } else {
            at(to, line.item).quantity -= line.quantity;
        }
    }
    const Money amount = total.as<Money>();
    if (valid && supplier)
        payables_[supplier->key] += type == kInbound ? amount : -amount;
    static const QStringList remarks{QString(), QString(), QStringLiteral("日常补货"),
                                     QStringLiteral("厨房领用")};
    return headers_.add(
        {voucherKey, type, when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), kKeeper,
         valid ? kValid : kVoid, supplier ? QVariant(supplier->category) : QVariant(),
         supplier ? QVariant(supplier->key) : QVariant(), start.isEmpty() ? QVariant() : start, to,
         remarks[uniform(0, int(remarks.size()) - 1)], priced ? QVariant(amount.bound()) : QVariant()});
}

QString StockGenerator::day(const QDate &day, int vouchers) {
    // The storeroom works from half past seven to five, vouchers one after the other.
    const QDateTime opening(day, QTime(7, 30));
    const int span = 9 * 3600 + 1800;
    const int step = std::max(1, span / std::max(1, vouchers));
    for (int v = 0; v < vouchers; ++v) {
        const QDateTime when = opening.addSecs(qint64(v) * step + uniform(0, step - 1));
        if (const QString status = voucher(day, when); !IsOk(status))
            return status;
    }
    return kOk;
}

QString StockGenerator::writePayables() {
    for (auto it = payables_.cbegin(); it != payables_.cend(); ++it) {
        const Outcome set = Write(QStringLiteral("update kovarin_ghs set hgyfye = ? where hgrfnbr = ?"),
                                  {it.value().bound(), it.key()});
        if (!set.ok())
            return set.status;
    }
    return kOk;
}

// The storekeeper's own work at the end of the demo, through the storeroom's saves as its windows
// make them (as the storekeeper): on the last day a derived outbound of what the kitchen
// used of a few items of each room and then a count of each room, a few items each found a little
// over or under their book stock; the shared storerooms' sales-driven outbound of the last week (of
// the days the demo has), one voucher per business day; and last, every room's settlement of each
// month the demo's days have closed, so that the next month opens from settled figures.
constexpr int kSalesDays = 7;
constexpr int kCountedItems = 8;

// What a counted voucher finds of an item whose book stock is `book`.
using CountRule = std::function<Quantity(const Quantity &book, std::mt19937 &random)>;

// One voucher of `type` (盘点 or 倒推出库) for each of the keeper's rooms at `at`, over up to
// kCountedItems of the items the room ever received and still holds more than `atLeast` of.
QString writeCounted(const session::User &keeper, const QString &type, const QDateTime &at,
                     const Quantity &atLeast, const CountRule &counted, std::mt19937 &random) {
    QVector<stock::Choice> rooms;
    if (const QString status = stock::ReadUserStorerooms(keeper.key, &rooms); !IsOk(status))
        return status;
    for (const stock::Choice &room : std::as_const(rooms)) {
        QString status =
            RunSql(QStringLiteral(
                       "select distinct s.sprfnbr, s.spname_cn, s.spunit, s.spunit2 from kovarin_yldetail d "
                       "join kovarin_ylmaster m on m.ylmarfnbr = d.yldemanbr join kovarin_sp s on "
                       "s.sprfnbr = d.yldespnbr where m.ylmato = ? and m.ylmatype = ? and m.ylmaflag = ? "
                       "order by s.sprfnbr"),
                   {room.key, stock::kInbound, stock::kValid});
        if (!IsOk(status))
            return status;
        QVector<stock::StagedItem> items;
        for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext())
            items.append(
                {rs->text("sprfnbr"), rs->text("spname_cn"), rs->text("spunit"), rs->text("spunit2")});
        std::shuffle(items.begin(), items.end(), random);
        const stock::StagingOwner owner{type, keeper.key, QStringLiteral("demo"), room.key, {}, {}};
        int staged = 0;
        for (const stock::StagedItem &item : std::as_const(items)) {
            if (staged == kCountedItems)
                break;
            stock::StockFigure book;
            status = stock::StockQuantity(item.key, room.key, &book, at);
            if (!IsOk(status))
                return status;
            if (book.quantity <= atLeast)
                continue;
            const UnitCost price = stock::AverageCost(item.key, room.key, &status, at);
            if (!IsOk(status))
                return status;
            const Outcome line = stock::StageLine(owner, item, counted(book.quantity, random).as<UnitCost>(),
                                                  price, UnitCost());
            if (!line.ok())
                return line.status;
            ++staged;
        }
        if (staged == 0)
            continue;
        const Outcome saved = stock::SaveCount(owner, {at, room.key, type}, keeper);
        if (!saved.ok())
            return saved.status;
    }
    return kOk;
}

QString writeCounts(const session::User &keeper, const QDate &lastDay, std::mt19937 &random) {
    // The kitchen leaves between a third and two thirds of each item it drew from, in tenths.
    const CountRule left = [](const Quantity &book, std::mt19937 &r) {
        const std::int64_t tenths = book.units() / 100;
        return Quantity::FromUnits(100 * (tenths * std::uniform_int_distribution<int>(3, 6)(r) / 10));
    };
    QString status = writeCounted(keeper, stock::kDerivedOutbound, QDateTime(lastDay, QTime(16, 0)),
                                  Quantity::Whole(1), left, random);
    if (!IsOk(status))
        return status;
    // Found within three tenths of a unit either way of the book, never below nothing.
    const CountRule found = [](const Quantity &book, std::mt19937 &r) {
        const Quantity counted =
            book + Quantity::FromUnits(100 * std::uniform_int_distribution<int>(-3, 3)(r));
        return counted < Quantity() ? Quantity() : counted;
    };
    return writeCounted(keeper, stock::kStocktake, QDateTime(lastDay, QTime(17, 30)), Quantity(), found,
                        random);
}

// Each of the keeper's rooms settled at the end of every month that closed within the demo's days,
// oldest first, over every item the month's figures list. A room with nothing to settle is passed.
QString writeSettlements(const session::User &keeper, const QDate &firstDay, const QDate &lastDay) {
    QVector<stock::Choice> rooms;
    if (const QString status = stock::ReadUserStorerooms(keeper.key, &rooms); !IsOk(status))
        return status;
    for (QDate month(firstDay.year(), firstDay.month(), 1); month.addMonths(1) <= lastDay;
         month = month.addMonths(1)) {
        for (const stock::Choice &room : std::as_const(rooms)) {
            const stock::SettlementMonth settled{room.key, month.year(), month.month()};
            stock::SettlementResult result;
            if (const Outcome computed = stock::ComputeSettlement(settled, &result); !computed.ok())
                return computed.status.isEmpty() ? QStringLiteral("结算失败") : computed.status;
            QStringList items;
            for (const stock::SettlementLine &line : std::as_const(result.lines))
                items << line.item;
            if (items.isEmpty())
                continue;
            QString key;
            if (const Outcome saved = stock::SaveSettlement(settled, items, keeper.key, keeper.name, &key);
                !saved.ok())
                return saved.status;
        }
    }
    return kOk;
}

// The shared storerooms' sales-driven outbound of the last week. What the front sold of the shared
// menu categories came into the storeroom first, in one inbound voucher from a supplier on the
// morning of the week's first day (enough for the week and a little over), so the outbound never
// takes the storeroom below nothing and is priced at what the goods cost.
QString writeSalesOutbound(const session::User &keeper, const QDate &lastDay, int days,
                           std::mt19937 &random) {
    QVector<stock::Choice> rooms, categories;
    if (const QString status = stock::ReadUserSharedStorerooms(keeper.key, &rooms); !IsOk(status))
        return status;
    if (const QString status = stock::ReadSalesCategories(&categories); !IsOk(status))
        return status;
    QStringList keys;
    for (const stock::Choice &c : std::as_const(categories))
        keys << c.key;
    if (keys.isEmpty())
        return kOk;
    QString status = RunSql(QStringLiteral("select hgrfnbr, hgugnbr from kovarin_ghs order by hgrfnbr"));
    if (!IsOk(status))
        return status;
    auto supplierRow = GetRecordset();
    if (supplierRow->eof())
        return kOk;
    const QString supplier = supplierRow->text("hgrfnbr"), supplierCategory = supplierRow->text("hgugnbr");
    const QDate firstDay = lastDay.addDays(1 - days);
    for (const stock::Choice &room : std::as_const(rooms)) {
        // What the week takes of each item.
        QHash<QString, stock::SalesOutboundRow> sold;
        QStringList order;
        for (int d = 0; d < days; ++d) {
            stock::SalesOutboundGrid grid;
            status = stock::ComputeSalesOutbound(room.key, firstDay.addDays(d), keys, &grid);
            if (!IsOk(status))
                return status;
            for (const stock::SalesOutboundRow &row : std::as_const(grid.rows)) {
                if (row.kind != stock::SalesRowKind::Item)
                    continue;
                if (!sold.contains(row.item)) {
                    order << row.item;
                    sold.insert(row.item, row);
                    sold[row.item].quantity = {};
                }
                sold[row.item].quantity += row.storedQuantity();
            }
        }
        if (!order.isEmpty()) {
            const stock::StagingOwner owner{stock::kInbound, keeper.key, QStringLiteral("demo"),
                                            room.key,        {},         supplier};
            for (const QString &item : std::as_const(order)) {
                const stock::SalesOutboundRow &row = sold.value(item);
                const Quantity quantity =
                    row.quantity.rounded(Quantity::FromUnits(1000), RoundMode::CutToUnit) +
                    Quantity::FromUnits(5000);
                const Money price = Money::FromUnits(std::uniform_int_distribution<int>(150, 2000)(random));
                const Outcome staged =
                    stock::StageLine(owner, {item, row.name, row.unit, row.unit2}, quantity.as<UnitCost>(),
                                     price.as<UnitCost>(), UnitCost());
                if (!staged.ok())
                    return staged.status;
            }
            QVector<stock::StagedLine> staged;
            if (status = stock::ReadStagedLines(owner, &staged); !IsOk(status))
                return status;
            stock::VoucherDraft draft;
            draft.type = stock::kInbound;
            draft.date = QDateTime(firstDay, QTime(7, 0));
            draft.supplierCategory = supplierCategory;
            draft.supplier = supplier;
            draft.to = room.key;
            draft.remark = QStringLiteral("销售备货");
            if (const Outcome saved = stock::SaveVoucher(draft, owner, staged, keeper); !saved.ok())
                return saved.status;
        }
        for (int d = 0; d < days; ++d) {
            const QDate day = firstDay.addDays(d);
            stock::SalesOutboundGrid grid;
            status = stock::ComputeSalesOutbound(room.key, day, keys, &grid);
            if (!IsOk(status))
                return status;
            const Outcome saved =
                stock::SaveSalesOutbound(grid, {room.key, QDateTime(day, QTime(23, 30)), {}}, keeper);
            if (!saved.ok())
                return saved.status;
        }
    }
    return kOk;
}

// The suppliers paid as the purchasing window pays them: every second supplier (by key) is paid on the
// tenth of each month for its vouchers of the month before, and on the last day for those of the
// last day's month before it; the first of those payments was voided once and paid again. The other
// suppliers stay unpaid, so the unpaid report has them.
QString writePayments(const session::User &keeper, const QDate &firstDay, const QDate &lastDay) {
    QString status = RunSql(QStringLiteral("select hgrfnbr from kovarin_ghs order by hgrfnbr"));
    if (!IsOk(status))
        return status;
    QStringList paid;
    int n = 0;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext(), ++n)
        if (n % 2 == 0)
            paid << rs->text("hgrfnbr");
    bool voidedOnce = false;
    for (QDate month(firstDay.year(), firstDay.month(), 1); month <= lastDay; month = month.addMonths(1)) {
        const QDate payDay = std::min(month.addMonths(1).addDays(9), lastDay);
        const QDate through = std::min(month.addMonths(1).addDays(-1), lastDay.addDays(-1));
        if (through < month)
            continue;
        for (const QString &supplier : std::as_const(paid)) {
            QVector<stock::PaymentVoucher> unpaid;
            status = stock::ReadUnpaidVouchers(
                supplier, QDateTime(month, QTime(0, 0)).toString(stock::kStockTimeFormat),
                QDateTime(through, QTime(23, 59, 59)).toString(stock::kStockTimeFormat), &unpaid);
            if (!IsOk(status))
                return status;
            if (unpaid.isEmpty())
                continue;
            stock::PaymentDraft draft;
            draft.supplier = supplier;
            draft.handler = keeper.name;
            draft.at = QDateTime(payDay, QTime(11, 0));
            for (const stock::PaymentVoucher &v : std::as_const(unpaid))
                draft.vouchers << v.key;
            stock::SavedPayment saved;
            if (const Outcome out = stock::SavePayment(draft, &saved); !out.ok())
                return out.status;
            if (!voidedOnce) {
                voidedOnce = true;
                if (const Outcome out = stock::VoidPayment(saved.key); !out.ok())
                    return out.status;
                draft.at = draft.at.addSecs(600);
                if (const Outcome out = stock::SavePayment(draft); !out.ok())
                    return out.status;
            }
        }
    }
    return kOk;
}

QString writeStoreroomWork(const DemoOptions &options, std::mt19937 &random) {
    QString status = RunSql(QStringLiteral("select usrfnbr, usname from kovarin_user where uslogid = ?"),
                            {QStringLiteral("wukg")});
    if (!IsOk(status))
        return status;
    auto rs = GetRecordset();
    if (rs->eof())
        return kOk;
    const session::User keeper{rs->text("usrfnbr").trimmed(), rs->text("usname").trimmed()};
    status = writeCounts(keeper, options.lastDay, random);
    if (IsOk(status))
        status = writeSalesOutbound(keeper, options.lastDay, std::min(kSalesDays, options.days + 1), random);
    if (IsOk(status))
        status = writePayments(keeper, options.lastDay.addDays(1 - options.days), options.lastDay);
    if (IsOk(status) && options.settleMonths)
        status = writeSettlements(keeper, options.lastDay.addDays(1 - options.days), options.lastDay);
    if (IsOk(status))
        status = WriteBar(options, keeper.key, keeper.name, random);
    return status;
}

} // namespace

QString WriteStock(const DemoOptions &options, std::mt19937 &random, const Progress &progress) {
    QString status = Committed([] {
        const QString counted = RunSql(QStringLiteral("select count(*) from kovarin_sp s join kovarin_splb c "
                                                      "on c.usrfnbr = s.spusnbr where c.ustype = ?"),
                                       {QStringLiteral("原料类")});
        return IsOk(counted) ? writeCatalogue(GetRecordset()->value(0).toInt()) : counted;
    });
    if (!IsOk(status))
        return status;
    if (progress) {
        // What the demo made, counted where it stands: the storerooms that users work in, the food
        // storerooms and the bar's alike.
        status = RunSql(QStringLiteral("select fkname from kovarin_fkf where fkrfnbr in (select uffknbr from "
                                       "kovarin_ufrelation) order by fkorder"));
        if (!IsOk(status))
            return status;
        QStringList rooms;
        for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext())
            rooms << rs->text("fkname").trimmed();
        status = RunSql(QStringLiteral("select count(*) from kovarin_ghs"));
        if (!IsOk(status))
            return status;
        progress(QStringLiteral("演示库房：%1 个库房（%2），%3 种原料，%4 家供应商")
                     .arg(rooms.size())
                     .arg(rooms.join(QStringLiteral("、")))
                     .arg(kRawItems)
                     .arg(GetRecordset()->value(0).toInt()));
    }
    StockGenerator generator(random);
    status = generator.load();
    if (!IsOk(status))
        return status;
    const QDate first = options.lastDay.addDays(1 - options.days);
    for (int i = 0; i < options.days; ++i) {
        const int vouchers =
            int(options.stockVouchersPerDay * std::uniform_real_distribution<double>(0.8, 1.2)(random));
        status = Committed([&] {
            const QString written = generator.day(first.addDays(i), std::max(1, vouchers));
            return IsOk(written) ? generator.flush() : written;
        });
        if (!IsOk(status))
            return status;
        if (progress && ((i + 1) % 30 == 0 || i + 1 == options.days))
            progress(QStringLiteral("演示库存单据：%1/%2 天，%3 张单据，%4 行")
                         .arg(i + 1)
                         .arg(options.days)
                         .arg(generator.voucherCount())
                         .arg(generator.lineCount()));
    }
    status = Committed([&] { return generator.writePayables(); });
    if (IsOk(status))
        status = writeStoreroomWork(options, random);
    if (IsOk(status) && progress)
        progress(QStringLiteral(
                     "演示库房：倒推出库，盘点，最近 %1 天的销售出库，月末结算，酒水库房每月进货、退库和盘点")
                     .arg(std::min(kSalesDays, options.days + 1)));
    return status;
}

} // namespace lumora::setup::demo
