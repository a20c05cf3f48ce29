// The voucher queries: the listing of one type's vouchers in the user's storerooms, the lines with
// their totals, and the void, which is one guarded transition that moves the supplier's payable back
// once, refuses a paid voucher and stops at the settlement lock.
#include "db/status.h"
#include "stock/bookstock.h"
#include "stock/settlementrecords.h"
#include "stock/voucherqueries.h"
#include "test_database.h"

#include <atomic>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::stock;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;

namespace {

const QString kUser = "us900001", kDry = "fk000001", kCold = "fk000002", kForeign = "fk000003";
const QString kSupplier = "hg000001", kOtherSupplier = "hg000002", kGrain = "ug000001", kMeat = "ug000002";

} // namespace

class VoucherQueries : public DatabaseTest {
protected:
    // DatabaseTest::SetUp may skip the test or fail fatally, but that only returns from the base
    // method. Without the check the inserts below would still run, with no usable database.
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', '干货库', 1), "
             "('fk000002', '冻库', 2), ('fk000003', '酒水库', 3)");
        // fk000003 gets no row here, and that alone makes it the foreign storeroom for this user.
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, ?), (?, ?)",
             {kUser, kDry, kUser, kCold});
        exec("insert into kovarin_ghs (hgrfnbr, hgname, hgugnbr, hgyfye) values (?, '甲', ?, 100), "
             "(?, '乙', ?, 0)",
             {kSupplier, kGrain, kOtherSupplier, kMeat});
        exec("insert into kovarin_sp (sprfnbr, spname_cn, spunit) values ('sp000001', '大米', '公斤'), "
             "('sp000002', '豆油', '桶')");
    }

    // Writes the header row directly and bypasses SaveVoucher, so an inbound voucher made here
    // leaves the payable at its starting value. The target storeroom comes before the source, and
    // an empty source, supplier or category is stored as NULL.
    void voucher(const QString &key, const QString &type, const QString &date, const QString &to,
                 const QString &supplier = {}, const QString &category = {}, const QString &start = {},
                 const QString &state = kValid) {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmato, ylmastart, ylmaghs, "
             "ylmaghslb, ylmajsr, ylmadesc, ylmaflag) values (?, ?, ?, ?, ?, ?, ?, '库管', '', ?)",
             {key, type, date, to, start.isEmpty() ? QVariant() : start,
              supplier.isEmpty() ? QVariant() : supplier, category.isEmpty() ? QVariant() : category, state});
    }
    // The unit is fixed at 公斤, even for 豆油, whose item row says 桶; the line test can thus tell
    // that the unit read back is the line's own. An invalid QVariant stores NULL.
    void line(const QString &voucher, const QString &key, const QString &item, const QVariant &many,
              const QVariant &price, const QVariant &many2 = QVariant(), const QString &unit2 = {}) {
        exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldeunit, yldemany, yldeprice, "
             "yldemany2, yldeunit2) values (?, ?, ?, '公斤', ?, ?, ?, ?)",
             {key, voucher, item, many, price, many2, unit2.isEmpty() ? QVariant() : unit2});
    }
    // The lock of a storeroom is a valid settlement in kovarin_kfpdmaster: ylmato names the
    // storeroom and ylmadate the moment up to which its vouchers are closed.
    void settle(const QString &key, const QString &room, const QString &at) {
        exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmato, ylmaflag) values (?, ?, "
             "?, "
             "?, ?)",
             {key, kSettlementType, at, room, kValid});
    }
    // Returns the numbers in the order of the query, so comparing lists checks the sorting as
    // well. The status is checked on every call, which means that an empty list is a real answer
    // and not a failed query.
    QStringList keys(const VoucherFilter &filter) {
        QString status;
        const auto rs = QueryVouchers(filter, kUser, &status);
        EXPECT_EQ(status, db::kOk);
        QStringList found;
        for (; rs && !rs->eof(); rs->moveNext())
            found << rs->text("ylmarfnbr").trimmed();
        return found;
    }
    QString payable(const QString &supplier = kSupplier) {
        return db::Money::FromValueOrZero(
                   QVariant(scalar("select hgyfye from kovarin_ghs where hgrfnbr = ?", {supplier})))
            .text();
    }
    QString state(const QString &key) {
        return scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = ?", {key}).trimmed();
    }
};

// Every filter narrows the type's vouchers in the user's storerooms; none ever reaches a foreign one.
TEST_P(VoucherQueries, ListingKeepsToTheUsersStoreroomsAndTheFilters) {
    voucher("20240501000001", kInbound, "2024-05-01 08:00:00", kDry, kSupplier, kGrain);
    // The supplier's own category is ug000002 while the voucher stores ug000001. The stored
    // category case finds it under ug000001, so the filter reads the voucher and not the supplier.
    voucher("20240501000002", kInbound, "2024-05-01 09:00:00", kCold, kOtherSupplier,
            kGrain); // stored category
    voucher("20240501000003", kInbound, "2024-05-01 10:00:00", kForeign, kSupplier, kGrain);
    voucher("20240531000004", kInbound, "2024-05-31 23:59:59", kDry, kSupplier, kGrain, {}, kVoid);
    voucher("20240601000005", kInbound, "2024-06-01 00:00:00", kDry, kSupplier, kGrain);
    // Its supplier has no row in kovarin_ghs, and the listing leaves it out even when all
    // suppliers are chosen.
    voucher("20240502000006", kInbound, "2024-05-02 08:00:00", kDry, "hg999999", kGrain); // supplier gone
    voucher("20240502000007", kReturn, "2024-05-02 08:00:00", kDry, kSupplier, kGrain);
    // Of the three transfers only this one has both ends in the user's storerooms, 干货库 to 冻库; the
    // next two each have one foreign end, which is enough to hide them.
    voucher("20240502000008", kTransfer, "2024-05-02 09:00:00", kCold, {}, {}, kDry);
    voucher("20240502000009", kTransfer, "2024-05-02 10:00:00", kDry, {}, {}, kForeign);
    voucher("20240502000010", kTransfer, "2024-05-02 11:00:00", kForeign, {}, {}, kDry);
    voucher("20240502000011", kLoss, "2024-05-02 12:00:00", kCold);
    voucher("20240502000012", kLoss, "2024-05-02 12:00:00", kForeign);
    voucher("2024%5_0000013", kLoss, "2024-05-02 13:00:00", kCold);

    struct Case {
        const char *trace;
        // In order: type, from, until, target storeroom, source storeroom, category, supplier,
        // part of the number, state. Transfers and losses leave category and supplier empty, and
        // only transfers give a source.
        VoucherFilter filter;
        QStringList expected;
    };
    const QString s = "2024-05-01 00:00:00", e = "2024-05-31 23:59:59";
    // The typed part is trimmed and may match anywhere, as 0531 does in 20240531000004. As a
    // wildcard, 2_0 would match the 240 in 20240502000011, so the empty result shows that it is
    // taken literally. The listing runs by rising number: % sorts before 0, so the loss of 13:00
    // precedes that of 12:00.
    const Case cases[] = {
        {"all",
         {kInbound, s, e, kAllChoice, {}, kAllChoice, kAllChoice, "", kAllChoice},
         {"20240501000001", "20240501000002", "20240531000004"}},
        {"valid",
         {kInbound, s, e, kAllChoice, {}, kAllChoice, kAllChoice, " ", kValid},
         {"20240501000001", "20240501000002"}},
        {"void", {kInbound, s, e, kAllChoice, {}, kAllChoice, kAllChoice, "", kVoid}, {"20240531000004"}},
        {"a foreign room named", {kInbound, s, e, kForeign, {}, kAllChoice, kAllChoice, "", kAllChoice}, {}},
        {"one room", {kInbound, s, e, kCold, {}, kAllChoice, kAllChoice, "", kAllChoice}, {"20240501000002"}},
        {"stored category",
         {kInbound, s, e, kAllChoice, {}, kGrain, kOtherSupplier, "", kAllChoice},
         {"20240501000002"}},
        {"supplier",
         {kInbound, s, e, kAllChoice, {}, kAllChoice, kSupplier, "", kAllChoice},
         {"20240501000001", "20240531000004"}},
        {"number part",
         {kInbound, s, e, kAllChoice, {}, kAllChoice, kAllChoice, " 0531 ", kAllChoice},
         {"20240531000004"}},
        {"start after end", {kInbound, e, s, kAllChoice, {}, kAllChoice, kAllChoice, "", kAllChoice}, {}},
        {"return",
         {kReturn, s, e, kAllChoice, {}, kAllChoice, kAllChoice, "", kAllChoice},
         {"20240502000007"}},
        {"transfer: both rooms the user's",
         {kTransfer, s, e, kAllChoice, kAllChoice, {}, {}, "", kAllChoice},
         {"20240502000008"}},
        {"transfer: a foreign source named",
         {kTransfer, s, e, kAllChoice, kForeign, {}, {}, "", kAllChoice},
         {}},
        {"transfer: source", {kTransfer, s, e, kCold, kDry, {}, {}, "", kAllChoice}, {"20240502000008"}},
        {"loss", {kLoss, s, e, kAllChoice, {}, {}, {}, "", kAllChoice}, {"2024%5_0000013", "20240502000011"}},
        {"a typed % is a character",
         {kLoss, s, e, kAllChoice, {}, {}, {}, "%", kAllChoice},
         {"2024%5_0000013"}},
        {"a typed _ is a character", {kLoss, s, e, kAllChoice, {}, {}, {}, "2_0", kAllChoice}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trace);
        EXPECT_EQ(keys(c.filter), c.expected);
    }
    QString status;
    // Index 10 is the first transfer case, so a case added or removed above it must move this
    // number too. Its single row shows that each end gets its own storeroom name.
    const auto rs = QueryVouchers(cases[10].filter, kUser, &status);
    ASSERT_EQ(status, db::kOk);
    EXPECT_EQ(rs->text("startname").trimmed(), "干货库");
    EXPECT_EQ(rs->text("toname").trimmed(), "冻库");
}

// Lines of a deleted item are left out, NULL numbers stay NULL, a line's amount is exact (0 without a
// quantity); another storeroom's voucher gives no lines and clears the old ones. (The grid's texts
// of these lines are tests/storekeeper/test_stockfigures.cpp's.)
TEST_P(VoucherQueries, LinesAndTotals) {
    voucher("20240501000001", kInbound, "2024-05-01 08:00:00", kDry, kSupplier, kGrain);
    // The amount, 0.004 at 1, would vanish if rounded to two decimals; the expected 0.004000 shows
    // that it is kept.
    line("20240501000001", "2024050100000101", "sp000001", "0.004", "1", "2", "袋");
    line("20240501000001", "2024050100000102", "sp000001", "0.004", "1");
    line("20240501000001", "2024050100000103", "sp000002", "0.004", "1", "1.5", "箱");
    line("20240501000001", "2024050100000104", "sp000002", QVariant(), "3");
    line("20240501000001", "2024050100000105", "sp999999", "5", "5");
    QVector<VoucherLine> lines;
    // The number is accepted with spaces around it. Four of the five lines come back, as sp999999
    // has no item row.
    ASSERT_EQ(ReadVoucherLines(" 20240501000001 ", kUser, &lines), db::kOk);
    ASSERT_EQ(lines.size(), 4);
    // Puts a line into one string for comparison: a missing number prints as NULL, a missing
    // second unit as nothing, which leaves two spaces in a row in the expected text. Fixed text
    // has three decimals for quantities and six for prices and amounts.
    const auto figures = [](const VoucherLine &l) {
        const auto figure = [](const auto &v) { return v ? v->fixedText() : QString("NULL"); };
        return QStringList{l.name,
                           l.unit,
                           figure(l.quantity),
                           figure(l.price),
                           l.unit2,
                           figure(l.quantity2),
                           l.amount().fixedText()}
            .join(' ');
    };
    EXPECT_EQ(figures(lines[0]), "大米 公斤 0.004 1.000000 袋 2.000 0.004000");
    EXPECT_EQ(figures(lines[1]), "大米 公斤 0.004 1.000000  NULL 0.004000");
    EXPECT_EQ(figures(lines[2]), "豆油 公斤 0.004 1.000000 箱 1.500 0.004000");
    EXPECT_EQ(figures(lines[3]), "豆油 公斤 NULL 3.000000  NULL 0.000000");

    voucher("20240501000002", kLoss, "2024-05-01 09:00:00", kForeign);
    line("20240501000002", "2024050100000201", "sp000001", "1", "1");
    // lines still holds the four from before, so the empty result proves that the call clears it.
    // The status is ok all the same: a foreign voucher is not reported as an error here, while
    // VoidVoucher answers kVoucherGone.
    ASSERT_EQ(ReadVoucherLines("20240501000002", kUser, &lines), db::kOk);
    EXPECT_TRUE(lines.isEmpty());
}

// An inbound void lowers the payable by its lines' amount, a return void raises it, each once; the
// state moves and nothing else of the voucher.
TEST_P(VoucherQueries, VoidMovesThePayableBackOnce) {
    // This voucher and the return below have the same lines, 2 at 3.5 and 1 at 0.25, together
    // 7.25. The inbound void takes that from 100 and leaves 92.75; the return void adds it to 0.
    voucher("20240501000001", kInbound, "2024-05-01 08:00:00", kDry, kSupplier, kGrain);
    line("20240501000001", "2024050100000101", "sp000001", "2", "3.5");
    line("20240501000001", "2024050100000102", "sp000002", "1", "0.25");
    voucher("20240501000002", kReturn, "2024-05-01 09:00:00", kDry, kOtherSupplier, kMeat);
    line("20240501000002", "2024050100000201", "sp000001", "2", "3.5");
    line("20240501000002", "2024050100000202", "sp000002", "1", "0.25");
    voucher("20240501000003", kLoss, "2024-05-01 10:00:00", kCold);

    bool later = false;
    // Vouchers of another type count: what follows this inbound one is a return and a loss. It is
    // asked before any void, since a void voucher no longer counts.
    ASSERT_EQ(LaterValidVoucherExists("20240501000001", &later), db::kOk);
    EXPECT_TRUE(later);
    ASSERT_EQ(LaterValidVoucherExists("20240501000003", &later), db::kOk);
    EXPECT_FALSE(later);

    EXPECT_TRUE(VoidVoucher("20240501000001", kUser).ok());
    EXPECT_EQ(payable(kSupplier), "92.75");
    EXPECT_TRUE(VoidVoucher("20240501000002", kUser).ok());
    EXPECT_EQ(payable(kOtherSupplier), "7.25");
    EXPECT_TRUE(VoidVoucher("20240501000003", kUser).ok());
    EXPECT_EQ(state("20240501000003"), kVoid);
    EXPECT_EQ(scalar("select count(*) from kovarin_yldetail"), "4");

    const db::Outcome again = VoidVoucher("20240501000001", kUser);
    EXPECT_TRUE(again.refused);
    EXPECT_EQ(again.status, kVoucherAlreadyVoid);
    EXPECT_EQ(payable(kSupplier), "92.75");
    bool isVoid = false;
    // For a voucher that is already void this returns ok, with no lock refusal, and reports the
    // fact through isVoid; a caller has to look at both.
    EXPECT_TRUE(VoidLockRefusal("20240501000001", kUser, &isVoid).ok());
    EXPECT_TRUE(isVoid);
    ASSERT_EQ(LaterValidVoucherExists("20240501000001", &later), db::kOk);
    EXPECT_FALSE(later); // every later one is void now
}

// A paid inbound or return voucher is refused until its payment is voided; a failure part-way (the
// supplier gone) leaves the voucher valid; a foreign storeroom's voucher is not found.
TEST_P(VoucherQueries, VoidRefusesPaidForeignAndHalfDone) {
    voucher("20240501000001", kInbound, "2024-05-01 08:00:00", kDry, kSupplier, kGrain);
    line("20240501000001", "2024050100000101", "sp000001", "2", "3.5");
    // A number in ylyfnbr marks the voucher as paid. Clearing it below lets the same void through,
    // and 2 at 3.5 takes the payable from 100 to 93.
    exec("update kovarin_ylmaster set ylyfnbr = 'yf000001' where ylmarfnbr = '20240501000001'");
    db::Outcome out = VoidVoucher("20240501000001", kUser);
    EXPECT_TRUE(out.refused);
    EXPECT_EQ(out.status, kVoucherPaid);
    EXPECT_EQ(state("20240501000001"), kValid);
    EXPECT_EQ(payable(), "100");
    exec("update kovarin_ylmaster set ylyfnbr = null where ylmarfnbr = '20240501000001'");
    EXPECT_TRUE(VoidVoucher("20240501000001", kUser).ok());
    EXPECT_EQ(payable(), "93");

    voucher("20240501000002", kReturn, "2024-05-01 09:00:00", kDry, "hg999999", kGrain);
    line("20240501000002", "2024050100000201", "sp000001", "1", "1");
    out = VoidVoucher("20240501000002", kUser);
    EXPECT_TRUE(out.refused);
    EXPECT_EQ(out.status, kVoidSupplierGone);
    EXPECT_EQ(state("20240501000002"), kValid);

    voucher("20240501000003", kLoss, "2024-05-01 10:00:00", kForeign);
    // The target is the user's and the source is not; one foreign end makes the transfer as absent
    // as the loss in a foreign storeroom.
    voucher("20240501000004", kTransfer, "2024-05-01 11:00:00", kDry, {}, {}, kForeign);
    for (const QString key : {"20240501000003", "20240501000004"}) {
        out = VoidVoucher(key, kUser);
        EXPECT_EQ(out.status, kVoucherGone);
        EXPECT_EQ(state(key), kValid);
    }
}

// A voucher dated at or before its storeroom's last valid settlement is refused with its type's
// message (a transfer's source before its target); one second later it passes.
TEST_P(VoucherQueries, VoidStopsAtTheSettlementLock) {
    struct Case {
        QString type, to, start, message;
    };
    const Case cases[] = {
        {kInbound, kDry, {}, kLockInbound},
        {kReturn, kDry, {}, kLockReturn},
        {kLoss, kDry, {}, kLockLoss},
        {kOutbound, kDry, {}, kLockOutbound},
        {kSalesOutbound, kDry, {}, kLockSalesOutboundVoid},
        {kTransfer, kCold, kDry, kLockTransferSource},
        {kTransfer, kDry, kCold, kLockTransferTarget},
    };
    // The settlement times differ so that a voucher of 08:00:00 is locked by 干货库 and not by 冻库.
    // Each transfer case thus has one locked end, and its message tells which.
    settle("202404000001", kDry, "2024-05-01 08:00:00");
    settle("202404000002", kCold, "2024-05-01 07:00:00");
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString() + " " + c.message.toStdString());
        const QString locked = QString("20240501%1").arg(++n, 6, 10, QChar('0'));
        const QString free = QString("20240501%1").arg(++n, 6, 10, QChar('0'));
        // Voiding an inbound or return voucher moves a supplier's payable, so the free one needs a
        // supplier that exists or its void would not pass.
        const bool supplier = c.type == kInbound || c.type == kReturn;
        voucher(locked, c.type, "2024-05-01 08:00:00", c.to, supplier ? kSupplier : "", kGrain, c.start);
        voucher(free, c.type, "2024-05-01 08:00:01", c.to, supplier ? kSupplier : "", kGrain, c.start);
        bool isVoid = true;
        db::Outcome out = VoidLockRefusal(locked, kUser, &isVoid);
        EXPECT_EQ(out.status, c.message);
        EXPECT_FALSE(isVoid);
        // VoidVoucher gives the lock message itself, so a caller who skips VoidLockRefusal is
        // still stopped.
        out = VoidVoucher(locked, kUser);
        EXPECT_TRUE(out.refused);
        EXPECT_EQ(out.status, c.message);
        EXPECT_EQ(state(locked), kValid);
        EXPECT_TRUE(VoidLockRefusal(free, kUser, &isVoid).ok());
        EXPECT_TRUE(VoidVoucher(free, kUser).ok());
        EXPECT_EQ(state(free), kVoid);
    }
    EXPECT_EQ(payable(), "100"); // the vouchers have no lines
}

// Two stations void one voucher at once: one succeeds, the other is told it is void already, and
// the payable moves once.
TEST_P(VoucherQueries, DoubleVoidFromTwoStationsMovesThePayableOnce) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const QString key = QString("2024050100000%1").arg(round);
        voucher(key, kInbound, "2024-05-01 08:00:00", kDry, kSupplier, kGrain);
        line(key, key + "01", "sp000001", "2", "5");
        db::Outcome out[2];
        RunStations(2, [&](int station) { out[station] = VoidVoucher(key, kUser); });
        EXPECT_EQ(int(out[0].ok()) + int(out[1].ok()), 1)
            << out[0].status.toStdString() << " / " << out[1].status.toStdString();
        for (const db::Outcome &o : out)
            if (!o.ok()) {
                // The loser must get the rule's answer; a deadlock or a lock timeout passed on as
                // a failure would not do.
                EXPECT_TRUE(o.refused);
                EXPECT_EQ(o.status, kVoucherAlreadyVoid);
            }
        // The payable is not reset between rounds. Each void takes 2 at 5, so it goes 90, 80, 70,
        // 60; a double move in the first round would give 80.
        EXPECT_EQ(payable(), QString::number(100 - 10 * (round + 1)));
    }
}

LUMORA_ON_BOTH_ENGINES(VoucherQueries);
