// The demo's storerooms: a few days of its stock vouchers never take a storeroom below zero, every
// voucher's total is its lines', every payment its vouchers' and every supplier's payable is its
// vouchers' less its payments; and the whole-storeroom
// book stock gives each item the figure of the item's own book stock, settlements or not.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "db/timewindow.h"
#include "demo.h"
#include "stock/barrecords.h"
#include "stock/bookstock.h"
#include "stock/stagingrecords.h"
#include "stock/voucherqueries.h"
#include "test_database.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

using namespace lumora::db;
using namespace lumora::stock;
using lumora::testing::DatabaseTest;

const QStringList kRooms{"fk000005", "fk000007", "fk000008"};

class StockDemo : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        lumora::setup::DemoOptions options;
        options.days = 4;
        options.lastDay = QDate(2026, 3, 5);
        options.billsPerDay = 5;
        options.stockVouchersPerDay = 30;
        ASSERT_EQ(lumora::setup::WriteDemo(options), kOk);
    }

    QStringList column(const QString &sql, const QVariantList &values = {}) {
        QStringList texts;
        EXPECT_EQ(RunSql(sql, values), kOk);
        for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext())
            texts << rs->value(0).toString();
        return texts;
    }

    // Every item's stock in the room at the instant, each one asked on its own and all at once.
    void expectSameStock(const QString &room, const QStringList &items, const QDateTime &upTo) {
        QHash<QString, StockFigure> whole;
        ASSERT_EQ(StoreroomStock(room, &whole, upTo), kOk);
        for (const QString &item : items) {
            StockFigure one;
            ASSERT_EQ(StockQuantity(item, room, &one, upTo), kOk);
            const StockFigure all = whole.value(item);
            EXPECT_EQ(all.quantity, one.quantity)
                << room.toStdString() << " " << item.toStdString() << " at " << upTo.toString().toStdString();
            EXPECT_EQ(all.quantity2, one.quantity2) << item.toStdString();
        }
    }
};

TEST_P(StockDemo, BookStockIsNeverNegativeAndPayablesAreTheirVouchers) {
    EXPECT_EQ(scalar("select count(*) from kovarin_sp s join kovarin_splb c on c.usrfnbr = s.spusnbr "
                     "where c.ustype = '原料类'"),
              "500");
    // Every kind of voucher is there, and a few voided ones.
    for (const QString &type : {kInbound, kTransfer, kLoss, kOutbound, kReturn})
        EXPECT_NE(scalar("select count(*) from kovarin_ylmaster where ylmatype = ? and ylmaflag = ?",
                         {type, kValid}),
                  "0")
            << type.toStdString();
    EXPECT_NE(scalar("select count(*) from kovarin_ylmaster where ylmaflag = ?", {kVoid}), "0");

    // The stock of every room at every moment a voucher of it was dated, and at the end.
    for (const QString &room : kRooms) {
        QStringList instants =
            column(QStringLiteral("select distinct ylmadate from kovarin_ylmaster where ylmato = ? or "
                                  "ylmastart = ? order by ylmadate"),
                   {room, room});
        ASSERT_FALSE(instants.isEmpty()) << room.toStdString();
        for (const QString &instant : instants) {
            const QDateTime at = QDateTime::fromString(instant.left(19).replace('T', ' '), kStockTimeFormat);
            ASSERT_TRUE(at.isValid()) << instant.toStdString();
            QHash<QString, StockFigure> stock;
            ASSERT_EQ(StoreroomStock(room, &stock, at), kOk);
            for (auto it = stock.cbegin(); it != stock.cend(); ++it)
                ASSERT_GE(it.value().quantity.units(), 0)
                    << room.toStdString() << " " << it.key().toStdString() << " at " << instant.toStdString();
        }
    }

    // A voucher's total is the sum of its lines; the payable of a supplier is its valid inbound
    // vouchers less its valid returns and its valid payments.
    ASSERT_EQ(
        RunSql("select m.ylmarfnbr, m.ylmatype, m.ylmaflag, m.ylmaghs, m.yljine, d.yldeprice, d.yldemany "
               "from kovarin_ylmaster m join kovarin_yldetail d on d.yldemanbr = m.ylmarfnbr "
               "where m.ylmatype in (?, ?) order by m.ylmarfnbr",
               {kInbound, kReturn}),
        kOk);
    QHash<QString, UnitCost> lineSum;
    QHash<QString, Money> header;
    QHash<QString, Money> owed;
    QHash<QString, std::pair<QString, int>> supplierOf; // voucher -> supplier, +1 / -1 / 0 when void
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        const QString voucher = rs->text("ylmarfnbr");
        const auto price = Money::FromValue(rs->value("yldeprice"));
        const auto many = Quantity::FromValue(rs->value("yldemany"));
        const auto total = Money::FromValue(rs->value("yljine"));
        ASSERT_TRUE(price && many && total) << voucher.toStdString();
        EXPECT_GT(many->units(), 0);
        EXPECT_GT(price->units(), 0);
        lineSum[voucher] += Multiply<UnitCost>(*price, *many);
        header[voucher] = *total;
        const int sign = rs->text("ylmaflag") != kValid ? 0 : rs->text("ylmatype") == kInbound ? 1 : -1;
        supplierOf[voucher] = {rs->text("ylmaghs"), sign};
    }
    ASSERT_FALSE(header.isEmpty());
    for (auto it = header.cbegin(); it != header.cend(); ++it) {
        EXPECT_EQ(it.value(), lineSum.value(it.key()).as<Money>()) << it.key().toStdString();
        const auto &[supplier, sign] = supplierOf.value(it.key());
        owed[supplier] += sign > 0 ? it.value() : sign < 0 ? -it.value() : Money();
    }
    // Half the suppliers were paid on the last day for what came before it, and the first payment
    // was voided and made again: each valid payment is the net of the vouchers that carry its number.
    ASSERT_EQ(
        RunSql("select p.yfrfnbr, p.yfhgnbr, p.yfjine, p.yfflag, m.ylmarfnbr from kovarin_yfjl p left join "
               "kovarin_ylmaster m on m.ylyfnbr = p.yfrfnbr order by p.yfrfnbr"),
        kOk);
    QHash<QString, Money> paidOf, netOf;
    QSet<QString> valid, voided;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        const QString payment = rs->text("yfrfnbr");
        if (rs->text("yfflag") != kValid) {
            voided << payment;
            EXPECT_TRUE(rs->value("ylmarfnbr").isNull()) << "a void payment keeps no voucher";
            continue;
        }
        if (!valid.contains(payment))
            owed[rs->text("yfhgnbr")] -= Money::FromValueOrZero(rs->value("yfjine"));
        valid << payment;
        paidOf[payment] = Money::FromValueOrZero(rs->value("yfjine"));
        const QString voucher = rs->text("ylmarfnbr");
        ASSERT_TRUE(header.contains(voucher)) << payment.toStdString();
        netOf[payment] +=
            supplierOf.value(voucher).second > 0 ? header.value(voucher) : -header.value(voucher);
    }
    EXPECT_EQ(voided.size(), 1);
    EXPECT_GE(valid.size(), 3);
    for (const QString &payment : std::as_const(valid))
        EXPECT_EQ(paidOf.value(payment), netOf.value(payment)) << payment.toStdString();
    ASSERT_EQ(RunSql("select hgrfnbr, hgyfye from kovarin_ghs order by hgrfnbr"), kOk);
    int withPayable = 0;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        const auto payable = Money::FromValue(rs->value("hgyfye"));
        ASSERT_TRUE(payable);
        EXPECT_EQ(*payable, owed.value(rs->text("hgrfnbr"))) << rs->text("hgrfnbr").toStdString();
        withPayable += payable->units() != 0;
    }
    EXPECT_GE(withPayable, 3);
}

// The whole-storeroom figures agree with the item's own across settlements: an item left out of the
// newest one opens from an older line, a void settlement counts for nothing, and an instant between
// settlements looks only at what stood then.
TEST_P(StockDemo, StoreroomStockAgreesWithEachItemsBookStock) {
    const QString room = kRooms[0];
    const QStringList items =
        column(QStringLiteral("select distinct d.yldespnbr from kovarin_yldetail d join kovarin_ylmaster m "
                              "on m.ylmarfnbr = d.yldemanbr where m.ylmato = ? order by d.yldespnbr"),
               {room});
    ASSERT_GT(items.size(), 60);
    struct Settled {
        const char *key, *at, *flag;
        int from, to; // the items listed, by index
    };
    const Settled settlements[] = {{"202603001", "2026-03-02 12:00:00", "正常", 0, 40},
                                   {"202603002", "2026-03-03 17:00:00", "正常", 20, 60},
                                   {"202603003", "2026-03-04 12:00:00", "作废", 0, int(items.size())}};
    for (const Settled &s : settlements) {
        exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmajsr, ylmaflag, ylmato) "
             "values (?, '结算单', ?, '吴库管', ?, ?)",
             {s.key, s.at, s.flag, room});
        for (int i = s.from; i < s.to; ++i)
            exec("insert into kovarin_kfpddetail (ylderfnbr, yldemanbr, yldespnbr, ylqmmany, ylqmmany2, "
                 "ylqmjine) "
                 "values (?, ?, ?, ?, ?, ?)",
                 {QString::fromLatin1(s.key) + QString::number(i + 1).rightJustified(4, '0'), s.key, items[i],
                  Quantity::FromUnits(1000 + 7 * i).bound(), Quantity().bound(),
                  Money::Whole(3 * i).bound()});
    }
    for (const char *upTo :
         {"", "2026-03-01 23:59:59", "2026-03-02 12:00:00", "2026-03-03 09:30:00", "2026-03-04 13:00:00"})
        expectSameStock(room, items + QStringList{QStringLiteral("sp000001")},
                        QDateTime::fromString(QString::fromLatin1(upTo), kStockTimeFormat));
}

// The storekeeper's own work, as the windows save it: a derived outbound and then a count of each of
// the storekeeper's rooms on the last day, and one sales-driven outbound per day for the shared storeroom,
// each stamped with the storekeeper, its total the sum of its lines at the fen, and found by the voucher
// query.
TEST_P(StockDemo, TheStorekeeperCountsAndBooksEachDaysSales) {
    // Each storeroom with goods in it (a room that never received any has nothing to count).
    EXPECT_EQ(column("select ylmato from kovarin_ylmaster where ylmatype = ? and ylmaflag = ? and ylmajsr = "
                     "'吴库管' and ylmadate = '2026-03-05 17:30:00' order by ylmato",
                     {kStocktake, kValid}),
              kRooms);
    EXPECT_NE(scalar("select count(*) from kovarin_yldetail d join kovarin_ylmaster m on m.ylmarfnbr = "
                     "d.yldemanbr where m.ylmatype = ? and d.yldespshl is not null",
                     {kStocktake}),
              "0");
    // The derived outbound issued what the kitchen used: each line took something and left something.
    EXPECT_EQ(column("select ylmato from kovarin_ylmaster where ylmatype = ? and ylmaflag = ? and ylmajsr = "
                     "'吴库管' and ylmadate = '2026-03-05 16:00:00' order by ylmato",
                     {kDerivedOutbound, kValid}),
              kRooms);
    ASSERT_EQ(RunSql("select d.yldemany, d.yldespshl from kovarin_yldetail d join kovarin_ylmaster m on "
                     "m.ylmarfnbr = d.yldemanbr where m.ylmatype = ?",
                     {kDerivedOutbound}),
              kOk);
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        EXPECT_GT(Quantity::FromValueOrZero(rs->value("yldemany")).units(), 0);
        EXPECT_GT(Quantity::FromValueOrZero(rs->value("yldespshl")).units(), 0);
    }
    // The four days before the last and the last: one voucher each, at half past eleven at night.
    EXPECT_EQ(column("select ylmadate from kovarin_ylmaster where ylmatype = ? and ylmaflag = ? and ylmato = "
                     "'fk000005' and ylmajsr = '吴库管' order by ylmadate",
                     {kSalesOutbound, kValid}),
              QStringList({"2026-03-01 23:30:00", "2026-03-02 23:30:00", "2026-03-03 23:30:00",
                           "2026-03-04 23:30:00", "2026-03-05 23:30:00"}));
    ASSERT_EQ(RunSql("select m.ylmarfnbr, m.yljine, d.yldeprice, d.yldemany from kovarin_ylmaster m join "
                     "kovarin_yldetail d on d.yldemanbr = m.ylmarfnbr where m.ylmatype = ?",
                     {kSalesOutbound}),
              kOk);
    QHash<QString, Money> lineSum, header;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        const QString voucher = rs->text("ylmarfnbr");
        header[voucher] = Money::FromValueOrZero(rs->value("yljine"));
        lineSum[voucher] += Multiply<Money>(Money::FromValueOrZero(rs->value("yldeprice")),
                                            Quantity::FromValueOrZero(rs->value("yldemany")));
    }
    EXPECT_GE(header.size(), 3) << "the days with sales have lines";
    for (auto it = header.cbegin(); it != header.cend(); ++it) {
        EXPECT_EQ(it.value(), lineSum.value(it.key())) << it.key().toStdString();
        EXPECT_GT(it.value().units(), 0) << "priced at what the goods cost: " << it.key().toStdString();
    }
    const QString keeper = scalar("select usrfnbr from kovarin_user where uslogid = 'wukg'");
    for (const QString &type : {kSalesOutbound, kStocktake, kDerivedOutbound}) {
        VoucherFilter filter;
        filter.type = type;
        filter.start = "2026-03-01 00:00:00";
        filter.end = "2026-03-31 23:59:59";
        QString status;
        const auto rows = QueryVouchers(filter, keeper, &status);
        ASSERT_EQ(status, kOk);
        EXPECT_EQ(QString::number(rows->recordCount()),
                  scalar("select count(*) from kovarin_ylmaster where ylmatype = ?", {type}))
            << type.toStdString();
    }
}

LUMORA_ON_BOTH_ENGINES(StockDemo);

// A demo whose days cross a month's end settles each storeroom at that end, over every item it
// holds: book stock is the same just before and just after the settlement.
class StockDemoAcrossMonthEnd : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        lumora::setup::DemoOptions options;
        options.days = 5;
        options.lastDay = QDate(2026, 3, 2); // 26 February to 2 March
        options.billsPerDay = 3;
        options.stockVouchersPerDay = 30;
        ASSERT_EQ(lumora::setup::WriteDemo(options), kOk);
    }
};

TEST_P(StockDemoAcrossMonthEnd, EveryRoomIsSettledAtTheMonthsEndWithWhatItHeld) {
    for (const QString &room : kRooms) {
        EXPECT_EQ(scalar("select count(*) from kovarin_kfpdmaster where ylmato = ? and ylmaflag = ? and "
                         "ylmadate = '2026-02-28 23:59:59'",
                         {room, kValid}),
                  "1")
            << room.toStdString();
        QHash<QString, StockFigure> before, after;
        ASSERT_EQ(StoreroomStock(room, &before, QDateTime(QDate(2026, 2, 28), QTime(23, 59, 58))), kOk);
        ASSERT_EQ(StoreroomStock(room, &after, QDateTime(QDate(2026, 3, 1), QTime(0, 0))), kOk);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            EXPECT_EQ(after.value(it.key()).quantity, it.value().quantity)
                << room.toStdString() << " " << it.key().toStdString();
            EXPECT_EQ(after.value(it.key()).quantity2, it.value().quantity2) << it.key().toStdString();
        }
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            EXPECT_TRUE(before.contains(it.key()) || it.value().quantity.units() == 0)
                << it.key().toStdString();
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_kfpdmaster where ylmadate > '2026-02-28 23:59:59'"), "0")
        << "March has not ended";
}

// The bar's storeroom is stocked at the start of each month and counted at its end, February's
// stocktake opening March's: the last month's stocktake sells, and nothing ends below zero.
TEST_P(StockDemoAcrossMonthEnd, TheBarIsStockedAndCountedEachMonth) {
    using namespace lumora::stock;
    QVector<BarVoucherRow> stocktakes;
    BarVoucherFilter filter;
    filter.type = kBarStocktake;
    filter.storeroom = "fk000006";
    filter.state = kBarValid;
    filter.start = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    filter.end = QDateTime(QDate(2026, 12, 31), QTime(0, 0));
    ASSERT_EQ(ReadBarVouchers(filter, &stocktakes), kOk);
    ASSERT_EQ(stocktakes.size(), 2);
    const QString windows =
        stocktakes[0].start + " " + stocktakes[0].end + " " + stocktakes[1].start + " " + stocktakes[1].end;
    EXPECT_EQ(windows, "2026-02-26 05:00:00 2026-03-01 04:59:59 2026-03-01 05:00:00 2026-03-03 04:59:59");
    for (const char *type : {"酒水入库", "酒水退库"})
        EXPECT_EQ(scalar("select count(*) from js_master where ylmatype = ? and ylmaflag = '正常'", {type}),
                  "2")
            << type;

    QVector<BarLineRow> february, march;
    ASSERT_EQ(ReadBarLines(stocktakes[0].key, &february), kOk);
    ASSERT_EQ(ReadBarLines(stocktakes[1].key, &march), kOk);
    ASSERT_EQ(march.size(), 15) << "every drink of 酒水 and 饮料";
    QHash<QString, Quantity> closedFebruary;
    for (const BarLineRow &line : std::as_const(february))
        closedFebruary.insert(line.item, line.closing);
    Quantity sold, returned;
    for (const BarLineRow &line : std::as_const(march)) {
        SCOPED_TRACE(line.name.toStdString());
        EXPECT_EQ(line.opening, closedFebruary.value(line.item));
        EXPECT_EQ(line.closing, line.opening + line.inbound - line.returned - line.sold);
        EXPECT_GT(line.closing, Quantity());
        sold += line.sold;
        returned += line.returned;
    }
    EXPECT_GT(sold, Quantity());
    EXPECT_GT(returned, Quantity());
}

LUMORA_ON_BOTH_ENGINES(StockDemoAcrossMonthEnd);

// The demo made at 03:30, before the business day turns: it ends on the business day before the
// current one (the calendar's day before yesterday), so its last bar stocktake ends before the current
// business day and a voucher dated at any moment of it saves, from the day's 05:00 to the clock.
class BarDemoBeforeTheDayTurns : public DatabaseTest {
protected:
    const QDateTime clock{QDate(2026, 6, 14), QTime(3, 30)};

    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        lumora::setup::DemoOptions options;
        options.days = 3;
        options.lastDay = lumora::setup::DemoLastDay(clock);
        options.billsPerDay = 3;
        options.stockVouchersPerDay = 5;
        ASSERT_EQ(lumora::setup::WriteDemo(options), kOk);
    }
};

TEST_P(BarDemoBeforeTheDayTurns, LeavesTheCurrentBusinessDayOpenForVouchers) {
    using namespace lumora::stock;
    const struct {
        QDateTime at;
        QDate lastDay;
    } days[] = {{clock, QDate(2026, 6, 12)},
                {QDateTime(QDate(2026, 6, 14), QTime(4, 59, 59)), QDate(2026, 6, 12)},
                {QDateTime(QDate(2026, 6, 14), QTime(5, 0)), QDate(2026, 6, 13)},
                {QDateTime(QDate(2026, 6, 14), QTime(23, 59, 59)), QDate(2026, 6, 13)}};
    for (const auto &d : days)
        EXPECT_EQ(lumora::setup::DemoLastDay(d.at), d.lastDay) << d.at.toString().toStdString();
    EXPECT_EQ(scalar("select max(ylmadate2) from js_master where ylmatype = ? and ylmaflag = ?",
                     {kBarStocktake, kBarValid}),
              "2026-06-13 04:59:59");

    QVector<BarKeyedName> rooms, categories;
    ASSERT_EQ(ReadBarStorerooms(&rooms), kOk);
    ASSERT_EQ(ReadBarCategories(&categories), kOk);
    ASSERT_FALSE(rooms.isEmpty());
    ASSERT_FALSE(categories.isEmpty());
    QVector<BarPickItem> items;
    ASSERT_EQ(ReadBarCategoryItems(categories.first().key, &items), kOk);
    ASSERT_FALSE(items.isEmpty());
    const BarPickItem &item = items.first();
    for (const QDateTime &at :
         {lumora::db::BusinessDayWindow(lumora::db::BusinessDate(clock)).start, clock}) {
        SCOPED_TRACE(at.toString().toStdString());
        const StagingOwner owner = BarStagingOwner(kBarInbound, "us000001", rooms.first().key);
        ASSERT_TRUE(StageLine(owner, {item.key, item.name, item.unit, item.unit}, UnitCost::Whole(2),
                              UnitCost::Whole(5), UnitCost())
                        .ok());
        QVector<StagedLine> staged;
        ASSERT_EQ(ReadStagedLines(owner, &staged), kOk);
        BarVoucherDraft draft;
        draft.date = at;
        draft.storeroom = rooms.first().key;
        draft.user = "us000001";
        draft.operatorName = "吧员";
        const Outcome saved = SaveBarVoucher(draft, staged);
        EXPECT_TRUE(saved.ok() && saved.rows == 1) << saved.status.toStdString();
    }
}

LUMORA_ON_BOTH_ENGINES(BarDemoBeforeTheDayTurns);

} // namespace
