// Month-end settlement on the hand-worked history of settlement_fixture.h: the computation, the save
// that recomputes, the void, settling again and the query's storeroom scope.
#include "db/keycodes.h"
#include "db/status.h"
#include "settlement_fixture.h"
#include "stock/settlementrecords.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::stock;
using namespace lumora::stock::fixture;

TEST_P(Settlement, RoundOfComputeSaveVoidAndSettleAgain) {
    const SettlementMonth april{S1, 2024, 4}, may{S1, 2024, 5};
    SettlementResult result;
    ASSERT_TRUE(ComputeSettlement(april, &result).ok());
    EXPECT_FALSE(result.previous.found);
    EXPECT_EQ(result.end.toString(kStockTimeFormat), "2024-04-25 23:59:59");
    // By category order and number code; every voucher of a storeroom never settled counts, the one
    // at the instant too. E: 1.005 in, 0.004 out, the quantities whole (1.005 − 0.004 = 1.001), each
    // amount rounded to the fen on its own (1.01 − 0.00 ≠ 1.00).
    EXPECT_EQ(Items(result.lines), QStringList({A, B, C, E}));
    const std::map<QString, std::string> firstApril{
        {A, "0.00 0.00 0.00 11.00 29.00 1.00 2.00 5.00 0.00 9.00 24.00 1.00 2.67"},
        {B, "0.00 0.00 0.00 4.00 12.00 0.00 0.00 0.00 0.00 4.00 12.00 0.00 3.00"},
        {C, "0.00 0.00 0.00 5.00 5.00 0.00 0.00 0.00 0.00 5.00 5.00 0.00 1.00"},
        {E, "0.00 0.00 0.00 1.005 1.01 0.00 0.004 0.00 0.00 1.001 1.00 0.00 1.00"}};
    EXPECT_EQ(FiguresByItem(result.lines), firstApril);

    // A voucher saved after the computation is in the saved figures; C was removed from the list.
    voucher("v09", kInbound, "2024-04-15 10:00:00", S1, "", kValid, {{B, "2", "3.00"}});
    QString key;
    QVector<SettlementLine> saved;
    ASSERT_TRUE(SaveSettlement(april, {A, B, E}, kUser, "库管", &key, &saved).ok());
    EXPECT_EQ(key, "202404001");
    EXPECT_EQ(FiguresByItem(saved)[B], "0.00 0.00 0.00 6.00 18.00 0.00 0.00 0.00 0.00 6.00 18.00 0.00 3.00");
    EXPECT_EQ(scalar("select ylmadate from kovarin_kfpdmaster where ylmarfnbr = ?", {key}),
              "2024-04-25 23:59:59");
    EXPECT_EQ(scalar("select ylmajsr from kovarin_kfpdmaster where ylmarfnbr = ?", {key}), "库管");
    EXPECT_EQ(scalar("select count(*) from kovarin_kfpddetail where yldemanbr = ?", {key}), "3");
    EXPECT_EQ(scalar("select yldespnbr from kovarin_kfpddetail where ylderfnbr = '2024040010003'"), E);
    EXPECT_EQ(db::Quantity::FromValueOrZero(
                  scalar("select ylqmmany from kovarin_kfpddetail where ylderfnbr = '2024040010003'")),
              *db::Quantity::Parse("1.001"));
    // From now on the lock keeps April's vouchers out.
    EXPECT_TRUE(SettlementLock(S1, At("2024-04-20 00:00:00"), kLockInbound).refused);

    // The same month again, or an earlier one, is refused; and so is a storeroom the user lacks.
    EXPECT_EQ(ComputeSettlement(april, &result).status, kSettlementMonthTooEarly);
    EXPECT_EQ(ComputeSettlement({S1, 2024, 3}, &result).status, kSettlementMonthTooEarly);
    EXPECT_EQ(SaveSettlement(april, {A}, kUser, "库管", &key).status, kSettlementMonthTooEarly);
    EXPECT_EQ(SaveSettlement({S3, 2024, 4}, {A}, kUser, "库管", &key).status, kStoreroomNotYours);
    EXPECT_EQ(SaveSettlement(may, {}, kUser, "库管", &key).status, kNothingToSave);

    // May opens where April closed; C, left out of April, opens from the vouchers book stock counts.
    ASSERT_TRUE(ComputeSettlement(may, &result).ok());
    EXPECT_EQ(result.previous.key, "202404001");
    const std::map<QString, std::string> mayFigures{
        {A, "9.00 24.00 1.00 0.00 0.00 0.00 3.00 7.50 0.00 6.00 16.50 1.00 2.75"},
        {B, "6.00 18.00 0.00 0.00 0.00 0.00 -1.00 -3.00 0.00 7.00 21.00 0.00 3.00"},
        {C, "5.00 5.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 5.00 5.00 0.00 1.00"},
        {E, "1.001 1.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 1.001 1.00 0.00 1.00"}};
    EXPECT_EQ(FiguresByItem(result.lines), mayFigures);
    for (const SettlementLine &line : result.lines) {
        StockFigure stock;
        ASSERT_EQ(StockQuantity(line.item, S1, &stock, result.end), db::kOk);
        EXPECT_EQ(stock.quantity, AsStored(line).figures[3].quantity) << line.item.toStdString();
    }
    ASSERT_TRUE(SaveSettlement(may, Items(result.lines), kUser, "库管", &key).ok());
    EXPECT_EQ(key, "202405001");

    // Only the newest can be voided, and only once; and not while a voucher it covers, dated after
    // the settlement before it, stands in the history tables (book stock would lose it). One moved
    // from before April's instant does not stand in the way.
    EXPECT_EQ(VoidSettlement("202404001", kUser).status, kLockSettlementVoid);
    exec("insert into kovarin_ylmaster1 (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
         "('20240410000901', ?, '2024-04-10 10:00:00', ?, ?)",
         {kInbound, kValid, S1});
    exec("insert into kovarin_ylmaster1 (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmastart, ylmato) values "
         "('20240510000901', ?, '2024-05-10 10:00:00', ?, ?, 'fk000009')",
         {kTransfer, kValid, S1});
    EXPECT_EQ(VoidSettlement("202405001", kUser).status, kSettledVouchersArchived);
    EXPECT_EQ(scalar("select ylmaflag from kovarin_kfpdmaster where ylmarfnbr = '202405001'"), kValid);
    exec("delete from kovarin_ylmaster1 where ylmarfnbr = '20240510000901'");
    EXPECT_TRUE(VoidSettlement("202405001", kUser).ok());
    EXPECT_EQ(VoidSettlement("202405001", kUser).status, kAlreadyVoid);
    EXPECT_EQ(scalar("select ylmaflag from kovarin_kfpdmaster where ylmarfnbr = '202405001'"), kVoid);
    EXPECT_EQ(scalar("select count(*) from kovarin_kfpddetail where yldemanbr = '202405001'"), "4");

    // Settled again, May comes out the same, under the next key of the month.
    ASSERT_TRUE(ComputeSettlement(may, &result).ok());
    EXPECT_EQ(FiguresByItem(result.lines), mayFigures);
    ASSERT_TRUE(SaveSettlement(may, Items(result.lines), kUser, "库管", &key).ok());
    EXPECT_EQ(key, "202405002");
}

// A voucher save holds the storeroom's settlement lock name and carries the lock in its own insert,
// as the voucher editors do; against a settlement saved at the same moment the voucher is either in
// the settled figures or refused, never left outside them.
TEST_P(Settlement, VoucherSavedWhileTheMonthIsSavedIsSettledOrRefused) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        exec("delete from kovarin_kfpddetail");
        exec("delete from kovarin_kfpdmaster");
        exec("delete from kovarin_yldetail where yldemanbr = 'v20'");
        exec("delete from kovarin_ylmaster where ylmarfnbr = 'v20'");
        db::Outcome settled, entered;
        lumora::testing::RunStations(2, [&](int station) {
            if (station == 0) {
                QString key;
                settled = SaveSettlement({S1, 2024, 4}, {A, B, C, E}, kUser, "库管", &key);
                return;
            }
            const QString status = db::RunTransaction([&] {
                QString st = db::LockForWrite(SettlementWriteLock(S1));
                if (!db::IsOk(st))
                    return st;
                entered = db::GuardedWrite(
                    "insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato, "
                    "ylmastart) "
                    "select 'v20', ?, '2024-04-15 10:00:00', ?, ?, '' from kovarin_fkf where fkrfnbr = ? and "
                    "not "
                    "exists (select ylmarfnbr from kovarin_kfpdmaster where ylmaflag = ? and ylmato = ? and "
                    "ylmadate >= '2024-04-15 10:00:00')",
                    {kInbound, kValid, S1, S1, kValid, S1}, kLockInbound);
                if (!entered.ok())
                    return entered.status;
                return db::Write("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, "
                                 "yldeprice, yldemany2) values ('v201', 'v20', ?, 2, 3.00, 0)",
                                 {B})
                    .status;
            });
            if (!entered.refused)
                entered.status = status;
        });
        ASSERT_TRUE(settled.ok()) << settled.status.toStdString();
        const QString inbound =
            scalar("select d.ylrkmany from kovarin_kfpddetail d join kovarin_kfpdmaster m on "
                   "m.ylmarfnbr = d.yldemanbr where d.yldespnbr = ?",
                   {B});
        if (entered.refused) {
            EXPECT_EQ(entered.status, kLockInbound);
            EXPECT_EQ(scalar("select count(*) from kovarin_ylmaster where ylmarfnbr = 'v20'"), "0");
            EXPECT_EQ(inbound.toDouble(), 4.0);
        } else {
            ASSERT_TRUE(entered.ok()) << entered.status.toStdString();
            EXPECT_EQ(inbound.toDouble(), 6.0) << "the voucher saved first is in the figures";
        }
    }
}

TEST_P(Settlement, PeriodsFollowTheClockAndRefuseWhatCannotBeSettled) {
    SettlementResult result;
    EXPECT_EQ(ComputeSettlement({QString(), 2024, 4}, &result).status, kNoStoreroomChosen);
    exec("update kovarin_dict set dtnbr = '31' where dttype = '结算日期'");
    ASSERT_TRUE(ComputeSettlement({S1, 2024, 4}, &result).ok());
    EXPECT_EQ(result.end.toString(kStockTimeFormat), "2024-04-30 23:59:59")
        << "a day April lacks is its last";
    exec("update kovarin_dict set dtnbr = '25号' where dttype = '结算日期'");
    EXPECT_EQ(ComputeSettlement({S1, 2024, 4}, &result).status, kNoSettlementClockSet);
    exec("delete from kovarin_dict where dttype = '结算时间'");
    exec("update kovarin_dict set dtnbr = '25' where dttype = '结算日期'");
    EXPECT_EQ(ComputeSettlement({S1, 2024, 4}, &result).status, kNoSettlementClockSet);
}

TEST_P(Settlement, QueryAndVoidReachOnlyTheUsersStorerooms) {
    auto header = [&](const char *key, const QString &room, const char *at, const QString &flag) {
        exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmajsr, ylmaflag, ylmato) "
             "values (?, '结算单', ?, '库管', ?, ?)",
             {key, at, flag, room});
    };
    header("202404001", S1, "2024-04-25 23:59:59", kValid);
    header("202404002", S3, "2024-04-25 23:59:59", kValid);
    header("202404003", S2, "2024-04-25 23:59:59", kVoid);
    header("202405001", S1, "2024-05-25 23:59:59", kValid);
    header("202405002", S3, "2024-05-25 23:59:59", kValid);

    struct Case {
        const char *what;
        QString room, number, state;
        const char *start, *end;
        QStringList keys;
    };
    const Case cases[] = {
        {"every storeroom means the user's",
         "",
         "",
         kAllChoice,
         "2024-01-01 00:00:00",
         "2024-12-31 23:59:59",
         {"202404001", "202404003", "202405001"}},
        {"another user's storeroom named",
         S3,
         "",
         kAllChoice,
         "2024-01-01 00:00:00",
         "2024-12-31 23:59:59",
         {}},
        {"valid ones only",
         "",
         "",
         kValid,
         "2024-01-01 00:00:00",
         "2024-12-31 23:59:59",
         {"202404001", "202405001"}},
        {"part of the number; blanks match all",
         "",
         " 05 ",
         kAllChoice,
         "2024-01-01 00:00:00",
         "2024-12-31 23:59:59",
         {"202405001"}},
        {"blanks alone",
         "",
         "   ",
         kAllChoice,
         "2024-01-01 00:00:00",
         "2024-12-31 23:59:59",
         {"202404001", "202404003", "202405001"}},
        {"both ends inclusive",
         S1,
         "",
         kAllChoice,
         "2024-04-25 23:59:59",
         "2024-05-25 23:59:59",
         {"202404001", "202405001"}},
        {"a wildcard is a plain character",
         "",
         "%",
         kAllChoice,
         "2024-01-01 00:00:00",
         "2024-12-31 23:59:59",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SettlementFilter f{c.start, c.end, c.room, c.number, c.state};
        QString status;
        const auto rs = QuerySettlements(f, kUser, &status);
        ASSERT_EQ(status, db::kOk);
        QStringList keys;
        for (; !rs->eof(); rs->moveNext())
            keys << rs->text("ylmarfnbr");
        EXPECT_EQ(keys, c.keys);
    }
    EXPECT_EQ(VoidSettlement("202405002", kUser).status, kSettlementGone);
    EXPECT_EQ(scalar("select ylmaflag from kovarin_kfpdmaster where ylmarfnbr = '202405002'"), kValid);
}

LUMORA_ON_BOTH_ENGINES(Settlement);
