// A quantity of three places through every path it takes in the storeroom: the voucher saves, the
// count, the month-end settlement (saved, voided and saved again), book stock, 实时库存 and the
// statements agree to the thousandth. The bar's paths are tests/stock/test_bar_records.cpp's.
#include "stock/settlementrecords.h"
#include "stock/stockreports.h"
#include "stock/stockstatements.h"
#include "stock/stocktake.h"
#include "voucher_stock_floor.h"

#include <functional>
#include <utility>
#include <vector>

using namespace lumora;
using namespace lumora::stock;
using namespace lumora::stock::floor;

namespace {

const char *const kMayStart = "2024-05-01 00:00:00";
const char *const kMayEnd = "2024-05-31 23:59:59";

// On top of the floor (ten kilograms of rice in 干货库, 冻库 settled up to April) the house settles on
// the last day of the month at 23:59:59.
class Thousandths : public StockVoucherFloor {
protected:
    void arrange() override {
        StockVoucherFloor::arrange();
        exec("insert into kovarin_dict (dttype, dtnbr) values ('结算日期', '31'), ('结算时间', '23:59:59')");
    }

    // One line of rice staged and saved as its editor saves it.
    void enter(const StagingOwner &o, const char *quantity, const char *price = "3") {
        stage(o, kRice, quantity, price, "0");
        const db::Outcome out = SaveVoucher(draft(o), o, shown(o), kKeeperUser);
        ASSERT_TRUE(out.ok()) << out.status.toStdString();
    }
    // A count of rice staged and saved as 盘点管理 or 倒推出库管理 saves it.
    void count(const StagingOwner &o, const char *counted) {
        stage(o, kRice, counted, "0", "0");
        const db::Outcome out = SaveCount(o, {draft(o).date, o.to, {}}, kKeeperUser);
        ASSERT_TRUE(out.ok()) << out.status.toStdString();
    }

    // Each figure read is its text, which a failure shows: "11.235".

    // Rice in the storeroom at May's settlement instant.
    QString book(const QString &room) {
        StockFigure stock;
        EXPECT_EQ(StockQuantity(kRice, room, &stock, QDateTime::fromString(kMayEnd, kStockTimeFormat)),
                  db::kOk);
        return stock.quantity.text();
    }
    // Rice in the storeroom as 实时库存 lists it.
    QString realtime(const QString &room) {
        RealtimeStockFilter filter;
        filter.items.allCategories = true;
        filter.storerooms = {room};
        filter.warningOnly = false;
        QVector<RealtimeStockRow> rows;
        EXPECT_EQ(ReadRealtimeStock(filter, &rows), db::kOk);
        for (const RealtimeStockRow &r : rows)
            if (r.item == kRice)
                return r.quantity.text();
        return QStringLiteral("no rice");
    }
    // The rice of May's statement (对帐, summary) over the storeroom, or of its transfers out.
    QString stated(StockStatement statement, const QString &room) {
        const StockStatementKind &kind = StockStatementKindOf(statement);
        MovementSelection s;
        s.from = kMayStart;
        s.upTo = kMayEnd;
        s.anyCategory = true;
        if (kind.rooms == StatementRooms::Source) {
            s.anyStoreroom = s.bySource = true;
            s.source = room;
        } else {
            s.storerooms = {room};
        }
        std::shared_ptr<db::RecordSet> rows;
        EXPECT_EQ(ReadStockStatement(kind, s, false, &rows), db::kOk);
        db::Quantity sum;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            if (rows->value(statementfield::kItemKey).toString().trimmed() == kRice)
                sum += db::Quantity::Parse(rows->value(statementfield::kQuantity).toString())
                           .value_or(db::Quantity());
        return sum.text();
    }
    // Settles May for the storeroom; the closing rice as saved and read back.
    QString settle(const QString &room, QString *key) {
        SettlementResult result;
        EXPECT_TRUE(ComputeSettlement({room, 2024, 5}, &result).ok());
        QStringList items;
        for (const SettlementLine &l : result.lines)
            items << l.item;
        const db::Outcome out = SaveSettlement({room, 2024, 5}, items, kUser, "库管", key);
        EXPECT_TRUE(out.ok()) << out.status.toStdString();
        QVector<StoredSettlementLine> stored;
        EXPECT_EQ(ReadSettlementLines(*key, &stored), db::kOk);
        for (const StoredSettlementLine &l : stored)
            if (l.item == kRice) {
                EXPECT_EQ(
                    db::Quantity::FromValueOrZero(
                        scalar(
                            "select ylqmmany from kovarin_kfpddetail where yldemanbr = ? and yldespnbr = ?",
                            {*key, kRice}))
                        .text(),
                    l.figures[3].quantity.text());
                return l.figures[3].quantity.text();
            }
        return QStringLiteral("no rice");
    }
};

} // namespace

// The month's 1.235 kilograms stay in the settled closing, so book stock reads the same from the
// settlement as from the vouchers, voided and settled again alike, and the next month opens on it.
TEST_P(Thousandths, SettlingAndSettlingAgainKeepBookStockToTheThousandth) {
    enter(owner(kInbound, kDry), "1.235", "8");
    EXPECT_EQ(book(kDry), "11.235");
    QString key;
    EXPECT_EQ(settle(kDry, &key), "11.235");
    EXPECT_EQ(book(kDry), "11.235");
    ASSERT_TRUE(VoidSettlement(key, kUser).ok());
    EXPECT_EQ(book(kDry), "11.235");
    EXPECT_EQ(settle(kDry, &key), "11.235");
    EXPECT_EQ(book(kDry), "11.235");
    EXPECT_EQ(realtime(kDry), "11.235");
    EXPECT_EQ(stated(StockStatement::Inbound, kDry), "1.235");

    SettlementResult june;
    ASSERT_TRUE(ComputeSettlement({kDry, 2024, 6}, &june).ok());
    ASSERT_EQ(june.lines.size(), 1);
    EXPECT_EQ(june.lines[0].openQuantity.text(), "11.235");
    EXPECT_EQ(june.lines[0].closeQuantity().text(), "11.235");
}

// Each path moves a quantity of three places; book stock, 实时库存 and May's settlement of each
// storeroom it touched then agree to the thousandth, and the statement of its type states the move.
TEST_P(Thousandths, EveryPathAgreesToTheThousandth) {
    struct Case {
        const char *what;
        std::function<void()> act;
        StockStatement statement;
        const char *moved; // the rice the statement states, out of 干货库
        std::vector<std::pair<QString, const char *>> books;
    };
    const Case cases[] = {
        {"调拨",
         [&] { enter(owner(kTransfer, kCold, kDry), "1.235"); },
         StockStatement::Transfer,
         "1.235",
         {{kDry, "8.765"}, {kCold, "1.235"}}},
        {"损耗",
         [&] { enter(owner(kLoss, kDry), "1.235"); },
         StockStatement::Loss,
         "1.235",
         {{kDry, "8.765"}}},
        {"出库",
         [&] { enter(owner(kOutbound, kDry), "0.005"); },
         StockStatement::Outbound,
         "0.005",
         {{kDry, "9.995"}}},
        {"盘点",
         [&] { count(owner(kStocktake, kDry), "8.765"); },
         StockStatement::Stocktake,
         "-1.235",
         {{kDry, "8.765"}}},
        // A count typed to more places is saved to three, and its difference is taken from that.
        {"盘点, four places",
         [&] { count(owner(kStocktake, kDry), "7.6545"); },
         StockStatement::Stocktake,
         "-2.345",
         {{kDry, "7.655"}}},
        {"倒推出库, four places",
         [&] { count(owner(kDerivedOutbound, kDry), "8.7645"); },
         StockStatement::DerivedOutbound,
         "1.235",
         {{kDry, "8.765"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec("delete from kovarin_yldetail where yldemanbr <> '20240401000001'");
        exec("delete from kovarin_ylmaster where ylmarfnbr <> '20240401000001'");
        exec("delete from kovarin_kfpddetail");
        exec("delete from kovarin_kfpdmaster where ylmarfnbr <> '202404001'");
        c.act();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(stated(c.statement, kDry), c.moved);
        for (const auto &[room, quantity] : c.books) {
            SCOPED_TRACE(room.toStdString());
            EXPECT_EQ(book(room), quantity);
            EXPECT_EQ(realtime(room), quantity);
            QString key;
            EXPECT_EQ(settle(room, &key), quantity);
            EXPECT_EQ(book(room), quantity) << "after the settlement";
        }
    }
}

LUMORA_ON_BOTH_ENGINES(Thousandths);
