// A storekeeper's month on the demo house, end to end: goods come in from a supplier, part of them
// moves to another storeroom, some are lost and some go out to the kitchen, the month is settled,
// voided and settled again, and the supplier's payable is its vouchers'. Every figure is worked out
// by hand beside its check.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/program.h"
#include "db/status.h"
#include "demo.h"
#include "session/session.h"
#include "settlement_fixture.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "stock/settlementrecords.h"
#include "stock/stagingrecords.h"
#include "stock/voucherrecords.h"
#include "test_database.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using namespace lumora;
using namespace lumora::db;
using namespace lumora::stock;
using fixture::At;
using fixture::Figures;
using fixture::FiguresByItem;
using lumora::testing::DatabaseTest;

// The demo's storekeeper, who works in every storeroom; the main and the dry-goods storeroom; a
// supplier of dry goods and its category.
const QString kKeeper = "us000009", kKeeperName = "吴库管";
const QString kMain = "fk000005", kDry = "fk000007";
const QString kSupplier = "hg000006", kSupplierCategory = "ug000005";
const QString kStation = "st-month";

UnitCost U(const char *text) {
    return *UnitCost::Parse(QString::fromLatin1(text));
}
Quantity Q(const char *text) {
    return *Quantity::Parse(QString::fromLatin1(text));
}
Money M(const char *text) {
    return *Money::Parse(QString::fromLatin1(text));
}

class StorekeeperMonth : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setup::DemoOptions options;
        options.days = 3;
        options.lastDay = QDate(2026, 3, 5);
        options.billsPerDay = 3;
        options.stockVouchersPerDay = 10;
        ASSERT_EQ(setup::WriteDemo(options), kOk);
        SetProgramName("storekeeper");
        SetThisStation(kStation);
        session::SetCurrentUser({kKeeper, kKeeperName});
    }
    void TearDown() override {
        session::ClearCurrentUser();
        SetThisStation({});
        DatabaseTest::TearDown();
    }

    // Two raw materials of the catalogue that no voucher of the demo touched, with the second unit
    // every voucher line needs.
    QVector<StagedItem> untouchedItems() {
        QVector<StagedItem> items;
        EXPECT_EQ(
            RunSql("select s.sprfnbr, s.spname_cn, s.spunit, s.spunit2 "
                   "from kovarin_sp s join kovarin_splb c on c.usrfnbr = s.spusnbr "
                   "where c.ustype = '原料类' and not exists "
                   "(select 1 from kovarin_yldetail d where d.yldespnbr = s.sprfnbr) order by s.sprfnbr"),
            kOk);
        for (auto rs = GetRecordset(); !rs->eof() && items.size() < 2; rs->moveNext()) {
            items.append(
                {rs->text("sprfnbr"), rs->text("spname_cn"), rs->text("spunit"), rs->text("spunit2")});
            EXPECT_FALSE(items.last().unit2.trimmed().isEmpty())
                << "the demo's raw materials have a second unit";
        }
        return items;
    }

    static StagingOwner owner(const QString &type, const QString &to, const QString &start = {}) {
        return {type, kKeeper, kStation, to, start, FilesUnderSupplier(type) ? kSupplier : QString()};
    }

    struct Entry {
        StagedItem item;
        UnitCost quantity, price;
    };
    // Stages the lines as the editor does and saves them as a voucher of the owner's type.
    Outcome enter(const StagingOwner &o, const char *date, const QVector<Entry> &entries, QString *key) {
        for (const Entry &e : entries) {
            const Outcome staged = StageLine(o, e.item, e.quantity, e.price, UnitCost());
            EXPECT_TRUE(staged.ok()) << staged.status.toStdString();
        }
        QVector<StagedLine> lines;
        EXPECT_EQ(ReadStagedLines(o, &lines), kOk);
        EXPECT_EQ(lines.size(), entries.size());
        VoucherDraft d;
        d.type = o.type;
        d.date = At(date);
        d.to = o.to;
        d.start = o.start;
        if (FilesUnderSupplier(o.type)) {
            d.supplierCategory = kSupplierCategory;
            d.supplier = kSupplier;
        }
        return SaveVoucher(d, o, lines, {kKeeper, kKeeperName}, key);
    }

    Quantity stock(const StagedItem &item, const QString &room, const QDateTime &upTo = {}) {
        StockFigure figure;
        EXPECT_EQ(StockQuantity(item.key, room, &figure, upTo), kOk);
        return figure.quantity;
    }
    UnitCost cost(const StagedItem &item, const QString &room) {
        QString status;
        const UnitCost c = AverageCost(item.key, room, &status);
        EXPECT_EQ(status.isEmpty() ? kOk : status, kOk);
        return c;
    }
    Money payable() {
        return Money::FromValueOrZero(
            scalar("select hgyfye from kovarin_ghs where hgrfnbr = ?", {kSupplier}));
    }
    QString vouchers() { return scalar("select count(*) from kovarin_ylmaster"); }

    // Every line's closing quantity is the storeroom's book stock at the settlement instant.
    void expectClosingIsBookStock(const QVector<SettlementLine> &lines, const QDateTime &end) {
        for (const SettlementLine &line : lines) {
            StockFigure figure;
            ASSERT_EQ(StockQuantity(line.item, kMain, &figure, end), kOk);
            EXPECT_EQ(line.closeQuantity(), figure.quantity) << line.item.toStdString();
            EXPECT_EQ(line.closeQuantity2(), figure.quantity2) << line.item.toStdString();
        }
    }
};

TEST_P(StorekeeperMonth, InboundTransferLossOutboundSettleVoidAndSettleAgain) {
    const QVector<StagedItem> items = untouchedItems();
    ASSERT_EQ(items.size(), 2);
    const StagedItem &x = items[0], &y = items[1];
    for (const QString &room : {kMain, kDry}) {
        EXPECT_EQ(stock(x, room), Quantity());
        EXPECT_EQ(stock(y, room), Quantity());
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_kfpdmaster"), "0");
    const Money payableBefore = payable();

    // 1. Inbound to the main storeroom: x 10 at 2.50 and 2 at 2.85, y 3.5 at 3.35.
    QString key;
    Outcome out = enter(owner(kInbound, kMain), "2026-03-10 09:00:00",
                        {{x, U("10"), U("2.50")}, {y, U("3.5"), U("3.35")}, {x, U("2"), U("2.85")}}, &key);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_TRUE(key.startsWith("20260310")) << key.toStdString();
    // 25.00 + 11.725 + 5.70 = 42.425, rounded once to the fen.
    EXPECT_EQ(
        Money::FromValueOrZero(scalar("select yljine from kovarin_ylmaster where ylmarfnbr = ?", {key})),
        M("42.43"));
    EXPECT_EQ(payable(), payableBefore + M("42.43"));
    EXPECT_EQ(stock(x, kMain), Q("12"));
    EXPECT_EQ(stock(y, kMain), Q("3.5"));
    EXPECT_EQ(cost(x, kMain), U("2.558333")); // 30.70 / 12 = 2.5583333…
    EXPECT_EQ(cost(y, kMain), U("3.35"));     // 11.725 / 3.5

    // 2. Four of x move to the dry-goods storeroom at the source's average cost, staged in full and
    // saved as the list shows it (2.56).
    out = enter(owner(kTransfer, kDry, kMain), "2026-03-12 09:00:00", {{x, U("4"), cost(x, kMain)}}, &key);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_EQ(stock(x, kMain), Q("8")); // 12 − 4
    EXPECT_EQ(stock(x, kDry), Q("4"));
    EXPECT_EQ(cost(x, kMain), U("2.558333"));         // an outflow leaves it
    EXPECT_EQ(cost(x, kDry), U("2.56"));              // 4 × 2.56 / 4
    EXPECT_EQ(payable(), payableBefore + M("42.43")); // a transfer owes nobody

    // 3. 1.5 of x are lost; 2 of x and 1 of y go out to the kitchen.
    out = enter(owner(kLoss, kMain), "2026-03-15 09:00:00", {{x, U("1.5"), cost(x, kMain)}}, &key);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    out = enter(owner(kOutbound, kMain), "2026-03-18 09:00:00",
                {{x, U("2"), cost(x, kMain)}, {y, U("1"), cost(y, kMain)}}, &key);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_EQ(stock(x, kMain), Q("4.5")); // 8 − 1.5 − 2
    EXPECT_EQ(stock(y, kMain), Q("2.5")); // 3.5 − 1
    EXPECT_EQ(stock(x, kDry), Q("4"));
    EXPECT_EQ(cost(x, kMain), U("2.558333"));
    EXPECT_EQ(cost(y, kMain), U("3.35"));
    EXPECT_EQ(payable(), payableBefore + M("42.43"));

    // 4. March is settled for the main storeroom, at the end of its last day.
    const SettlementMonth march{kMain, 2026, 3};
    SettlementResult first;
    ASSERT_TRUE(ComputeSettlement(march, &first).ok());
    EXPECT_FALSE(first.previous.found);
    EXPECT_EQ(first.end.toString(kStockTimeFormat), "2026-03-31 23:59:59");
    ASSERT_GT(first.lines.size(), 2);
    expectClosingIsBookStock(first.lines, first.end);
    const std::map<QString, std::string> figures = FiguresByItem(first.lines);
    // x: in 12 for 30.70; out 4 + 1.5 + 2 = 7.5 at 2.56 = 19.20; closing 4.5 for 11.50, 11.50 / 4.5 = 2.555…
    EXPECT_EQ(figures.at(x.key), "0.00 0.00 0.00 12.00 30.70 0.00 7.50 19.20 0.00 4.50 11.50 0.00 2.56");
    // y: in 3.5 for 11.725; out 1 at 3.35; closing 2.5 for 8.375; each value rounded on its own.
    EXPECT_EQ(figures.at(y.key), "0.00 0.00 0.00 3.50 11.73 0.00 1.00 3.35 0.00 2.50 8.38 0.00 3.35");

    QStringList listed;
    for (const SettlementLine &line : first.lines)
        listed << line.item;
    QString settlement;
    QVector<SettlementLine> saved;
    out = SaveSettlement(march, listed, kKeeper, kKeeperName, &settlement, &saved);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_EQ(settlement, "202603001");
    EXPECT_EQ(FiguresByItem(saved), figures);
    QVector<StoredSettlementLine> stored;
    ASSERT_EQ(ReadSettlementLines(settlement, &stored), kOk);
    EXPECT_EQ(stored.size(), first.lines.size());
    for (const StoredSettlementLine &line : stored)
        EXPECT_EQ(Figures(line), figures.at(line.item)) << line.item.toStdString();
    // Book stock now opens from the settlement and still gives the same figures.
    EXPECT_EQ(stock(x, kMain), Q("4.5"));
    EXPECT_EQ(stock(y, kMain), Q("2.5"));

    // A voucher dated inside the settled month is refused, into the storeroom or moved into it,
    // and writes nothing; one dated after it passes.
    const QString before = vouchers();
    out = enter(owner(kInbound, kMain), "2026-03-20 10:00:00", {{x, U("1"), U("2.00")}}, &key);
    EXPECT_TRUE(out.refused);
    EXPECT_EQ(out.status, kLockInbound);
    out = enter(owner(kTransfer, kMain, kDry), "2026-03-25 10:00:00", {{x, U("1"), U("2.56")}}, &key);
    EXPECT_TRUE(out.refused);
    EXPECT_EQ(out.status, kLockTransferTarget);
    EXPECT_EQ(vouchers(), before);
    EXPECT_EQ(payable(), payableBefore + M("42.43"));
    EXPECT_EQ(stock(x, kMain), Q("4.5"));
    EXPECT_EQ(stock(x, kDry), Q("4"));
    out = enter(owner(kOutbound, kMain), "2026-04-02 09:00:00", {{y, U("0.5"), cost(y, kMain)}}, &key);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_EQ(stock(y, kMain), Q("2")); // 2.5 − 0.5

    // 5. The settlement is voided, the month is open again and settles to the same figures; April's
    // voucher stays out of them.
    out = VoidSettlement(settlement, kKeeper);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_EQ(scalar("select ylmaflag from kovarin_kfpdmaster where ylmarfnbr = ?", {settlement}), kVoid);
    EXPECT_TRUE(SettlementLock(kMain, At("2026-03-20 10:00:00"), kLockInbound).ok());
    SettlementResult again;
    ASSERT_TRUE(ComputeSettlement(march, &again).ok());
    EXPECT_FALSE(again.previous.found);
    EXPECT_EQ(FiguresByItem(again.lines), figures);
    expectClosingIsBookStock(again.lines, again.end);
    QString second;
    saved.clear();
    out = SaveSettlement(march, listed, kKeeper, kKeeperName, &second, &saved);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_EQ(second, "202603002");
    EXPECT_EQ(FiguresByItem(saved), figures);
    EXPECT_EQ(stock(x, kMain), Q("4.5"));
    EXPECT_EQ(stock(y, kMain), Q("2"));
    EXPECT_EQ(stock(x, kDry), Q("4"));

    // 6. The supplier's payable is its valid inbound vouchers less its valid returns, ours included.
    ASSERT_EQ(RunSql("select ylmatype, yljine from kovarin_ylmaster where ylmaghs = ? and ylmaflag = ? and "
                     "ylmatype in (?, ?)",
                     {kSupplier, kValid, kInbound, kReturn}),
              kOk);
    Money owed;
    int returns = 0;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        const Money total = Money::FromValueOrZero(rs->value("yljine"));
        const bool back = rs->text("ylmatype") == kReturn;
        owed += back ? -total : total;
        returns += back;
    }
    EXPECT_GT(returns, 0); // the demo returned goods to this supplier, so the subtraction is exercised
    EXPECT_EQ(payable(), owed);
    EXPECT_EQ(payable(), payableBefore + M("42.43"));
}

LUMORA_ON_BOTH_ENGINES(StorekeeperMonth);

} // namespace
