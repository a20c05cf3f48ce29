// Saving transfers, losses, outbound and return vouchers: what each writes, what each refuses before
// writing anything, the book stock that follows, and one transaction around the whole save.
#include "voucher_stock_floor.h"

#include <functional>

using namespace lumora;
using namespace lumora::stock;
using namespace lumora::stock::floor;

namespace {

class LeavingVoucherSave : public StockVoucherFloor {};

} // namespace

// Each case starts with 10 rice in 干货库 and none in 冻库, saves one voucher and compares the header,
// the total, the payable, the staged lines that remain and the stock. A transfer moves 4, leaving
// 6 and 4; the other types only take away, so a loss of 1.5 leaves 8.5 and 冻库 stays at 0.
TEST_P(LeavingVoucherSave, EachTypeWritesItsVoucherAndBookStockFollows) {
    struct Case {
        StagingOwner owner;
        const char *quantity, *price;
        const char *header;          // type|operator|flag|start|to|supplier|remark
        const char *dryAfter;        // rice left in 干货库
        const char *coldAfter;       // rice in 冻库
        // Only the return has a total and moves the payable: 3 at 3.5 is 10.5, and 100 less 10.5
        // is 89.5.
        const char *total, *payable; // yljine (empty: none) and the supplier's payable
    };
    // owner takes the target storeroom before the source: kTransfer, kCold, kDry goes from
    // fk000001 to fk000002, as its expected header shows.
    const Case cases[] = {
        {owner(kTransfer, kCold, kDry), "4", "3", "调拨|库管|正常|fk000001|fk000002||备注", "6", "4", "",
         "100"},
        {owner(kLoss, kDry), "1.5", "3", "损耗|库管|正常||fk000001||备注", "8.5", "0", "", "100"},
        {owner(kOutbound, kDry), "2", "3", "出库|库管|正常||fk000001||备注", "8", "0", "", "100"},
        {owner(kReturn, kDry), "3", "3.5", "退货|库管|正常||fk000001|hg000001|备注", "7", "0", "10.5",
         "89.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.owner.type.toStdString());
        // Removes what the previous case saved, since the same database serves the whole loop and
        // each expected stock counts from 10.
        exec("delete from kovarin_yldetail where yldemanbr <> '20240401000001'");
        exec("delete from kovarin_ylmaster where ylmarfnbr <> '20240401000001'");
        exec("update kovarin_ghs set hgyfye = 100");
        stage(c.owner, kRice, c.quantity, c.price, "0.5");
        // Another pair's or another storeroom's line stays staged.
        stage(owner(c.owner.type, kCold, c.owner.type == kTransfer ? kForeign : QString()), kRice, "1", "1");
        QString key;
        const db::Outcome out = SaveVoucher(draft(c.owner), c.owner, shown(c.owner), kKeeperUser, &key);
        ASSERT_TRUE(out.ok()) << out.status.toStdString();
        EXPECT_TRUE(key.startsWith("20240506")) << key.toStdString();
        // In MySQL concat gives NULL as soon as one argument is NULL, so the columns that a type
        // may leave empty go through coalesce. A loss then reads 损耗|库管|正常||fk000001||备注, with
        // nothing for source and supplier.
        EXPECT_EQ(scalar("select concat(ylmatype, '|', ylmajsr, '|', ylmaflag, '|', coalesce(ylmastart, ''), "
                         "'|', ylmato, '|', coalesce(ylmaghs, ''), '|', ylmadesc) from kovarin_ylmaster "
                         "where ylmarfnbr = ?",
                         {key}),
                  c.header);
        const QString total =
            scalar("select coalesce(yljine, '') from kovarin_ylmaster where ylmarfnbr = ?", {key});
        // Totals are compared as money, so 10.5 matches however many decimals the column returns.
        // The other types must leave yljine empty, and a stored zero would fail here.
        if (*c.total)
            EXPECT_EQ(db::Money::FromValueOrZero(total), *db::Money::Parse(c.total));
        else
            EXPECT_EQ(total, "");
        EXPECT_EQ(db::Money::FromValueOrZero(scalar("select hgyfye from kovarin_ghs")),
                  *db::Money::Parse(c.payable));
        EXPECT_EQ(count("kovarin_lsjg"), "1"); // only inbound keeps prices
        // The survivor is the line staged in the other storeroom or for the other pair, which
        // shows that a save clears its own owner's lines and no others.
        EXPECT_EQ(count("kovarin_temp"), "1");
        EXPECT_TRUE(shown(c.owner).isEmpty());
        EXPECT_EQ(stockOf(kRice, kDry), Q(c.dryAfter));
        EXPECT_EQ(stockOf(kRice, kCold), Q(c.coldAfter));
        exec("delete from kovarin_temp");
    }
}

TEST_P(LeavingVoucherSave, RefusalsWriteNothing) {
    const StagingOwner transfer = owner(kTransfer, kCold, kDry);
    const StagingOwner loss = owner(kLoss, kDry);
    const StagingOwner outbound = owner(kOutbound, kCold);
    const StagingOwner back = owner(kReturn, kDry);
    for (const StagingOwner &o : {transfer, loss, outbound, back})
        stage(o, kRice, "2", "3");
    // Changes a copy of the staged lines and leaves the table alone, so a refusal for such a line
    // comes from the values handed to SaveVoucher. The owner must have a staged line already,
    // because edit is given lines[0].
    auto edited = [&](const StagingOwner &o, const std::function<void(StagedLine &)> &edit) {
        QVector<StagedLine> lines = shown(o);
        edit(lines[0]);
        return lines;
    };
    auto with = [&](const StagingOwner &o, const std::function<void(VoucherDraft &)> &edit) {
        VoucherDraft d = draft(o);
        edit(d);
        return d;
    };
    struct Case {
        const char *what;
        StagingOwner owner;
        VoucherDraft draft;
        QVector<StagedLine> lines;
        // The exact message. A fault in a line is prefixed with the item's name, and a quantity of
        // 0 has another message than one below zero.
        QString refusal;
    };
    const Case cases[] = {
        {"transfer to the same storeroom", transfer, with(transfer, [](VoucherDraft &d) { d.to = kDry; }),
         shown(transfer), kChooseTwoStorerooms},
        {"transfer from a foreign storeroom", transfer,
         with(transfer, [](VoucherDraft &d) { d.start = kForeign; }), shown(transfer), kNoStoreroomAccess},
        {"transfer into a foreign storeroom", transfer,
         with(transfer, [](VoucherDraft &d) { d.to = kForeign; }), shown(transfer), kNoStoreroomAccess},
        {"transfer into a settled period", transfer, draft(transfer, "2024-04-30 23:59:59"), shown(transfer),
         kLockTransferTarget},
        {"transfer out of a settled period", transfer,
         with(transfer,
              [](VoucherDraft &d) {
                  // Turns the pair round so that 冻库 is the source, which brings the source's lock
                  // message; in the case above it is the target and brings the target's.
                  d.start = kCold;
                  d.to = kDry;
                  d.date = QDateTime::fromString("2024-04-30 12:00:00", kStockTimeFormat);
              }),
         shown(transfer), kLockTransferSource},
        {"transfer without a source", transfer, with(transfer, [](VoucherDraft &d) { d.start.clear(); }),
         shown(transfer), kChooseStoreroom},
        {"transfer quantity below zero", transfer, draft(transfer),
         edited(transfer, [](StagedLine &l) { l.quantity = U("-2"); }), "商品：大米" + kLineNegativeQuantity},
        {"loss into a foreign storeroom", loss, with(loss, [](VoucherDraft &d) { d.to = kForeign; }),
         shown(loss), kNoStoreroomAccess},
        {"loss quantity zero", loss, draft(loss), edited(loss, [](StagedLine &l) { l.quantity = U("0"); }),
         "商品：大米" + kLineBadQuantity},
        {"loss price below zero", loss, draft(loss), edited(loss, [](StagedLine &l) { l.price = U("-1"); }),
         "商品：大米" + kLineNegativePrice},
        {"outbound in a settled period", outbound, draft(outbound, "2024-04-30 23:59:59"), shown(outbound),
         kLockOutbound},
        {"outbound without lines", outbound, draft(outbound), {}, kNoLines},
        {"return without a supplier", back, with(back, [](VoucherDraft &d) { d.supplier.clear(); }),
         shown(back), kChooseSupplierAndStoreroom},
        {"return quantity below zero", back, draft(back),
         edited(back, [](StagedLine &l) { l.quantity = U("-1"); }), "商品：大米" + kLineNegativeQuantity},
    };
    const QString before = footprint();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const db::Outcome out = SaveVoucher(c.draft, c.owner, c.lines, kKeeperUser);
        // refused sets a rule's answer apart from a database failure, where ok() and refused are
        // both false.
        EXPECT_TRUE(out.refused);
        EXPECT_EQ(out.status, c.refusal);
        EXPECT_EQ(footprint(), before);
    }
    // Nobody to stamp as operator.
    const db::Outcome out = SaveVoucher(draft(loss), loss, shown(loss), session::User{});
    EXPECT_EQ(out.status, kNoOperator);
    EXPECT_EQ(footprint(), before);
}

TEST_P(LeavingVoucherSave, AFailureWhileClearingTheStagedLinesLeavesNoVoucher) {
    const StagingOwner transfer = owner(kTransfer, kCold, kDry);
    stage(transfer, kRice, "2", "3");
    stage(transfer, kOil, "1", "3");
    const QString before = footprint();
    // MySQL raises the error with signal, SQLite with raise(abort). Either fails just the one
    // statement and does not itself end a surrounding transaction, so voucher rows written before
    // it vanish only if the save rolls back.
    if (engine() == lumora::testing::Engine::Mysql)
        exec(
            "create trigger staging_refuses before delete on kovarin_temp for each row begin signal sqlstate "
            "'45000' set message_text = 'refused'; end");
    else
        exec("create trigger staging_refuses before delete on kovarin_temp begin select raise(abort, "
             "'refused'); end");
    const db::Outcome out = SaveVoucher(draft(transfer), transfer, shown(transfer), kKeeperUser);
    EXPECT_FALSE(out.ok());
    EXPECT_FALSE(out.refused);
    EXPECT_EQ(footprint(), before);
    exec("drop trigger staging_refuses");
    EXPECT_EQ(stockOf(kRice, kDry), Q("10"));
}

// A TEST_P body runs only when its suite is instantiated; without this line none of the tests
// above would run.
LUMORA_ON_BOTH_ENGINES(LeavingVoucherSave);
