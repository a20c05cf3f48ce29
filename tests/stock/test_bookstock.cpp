// Book stock, average cost and the settlement lock on a small storeroom history worked out by hand,
// and the settlement day and time with the instants made of them.
#include "db/guardedrows.h"
#include "db/status.h"
#include "handwritten_stock.h"
#include "local_zone.h"
#include "stock/bookstock.h"
#include "stock/settlementclock.h"
#include "stock/stockreports.h"
#include "stock_values.h"
#include "test_database.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace lumora;
using namespace lumora::stock;
using fixture::At;
using lumora::testing::DatabaseTest;

namespace {

const QString S1 = "fk000001", S2 = "fk000002", S3 = "fk000003", S4 = "fk000004";
const QString A = "sp000001", B = "sp000002", D = "sp000004", E = "sp000005";

} // namespace

class StockHistory : public fixture::HandWrittenStock {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // S1 settled at the end of January (A: 20 for 100.00, second unit 2) and of February (only B: 5
        // for 15.00); its March settlement is void. S2 settled in January with D below zero and E at 0;
        // S4 only has a void settlement.
        settle("202401001", S1, "2024-01-31 23:59:59", kValid, {{A, "20", "100", "2"}});
        settle("202401002", S2, "2024-01-31 23:59:59", kValid, {{D, "-3", "-9"}, {E, "0", "0"}});
        settle("202402001", S1, "2024-02-29 23:59:59", kValid, {{B, "5", "15"}});
        settle("202403001", S1, "2024-03-31 23:59:59", kVoid, {{A, "999", "9999"}, {B, "999", "9999"}});
        settle("202401003", S4, "2024-01-31 23:59:59", kVoid, {{A, "1", "1"}});

        voucher("v01", kInbound, "2024-01-31 23:59:59", S1, "", kValid,
                {{A, "100", "1.00"}}); // at the snapshot
        voucher("v02", kInbound, "2024-02-01 00:00:00", S1, "", kValid, {{A, "10", "8.00", "1"}});
        voucher("v03", kLoss, "2024-02-10 08:00:00", S1, "", kValid, {{A, "5", "6.00"}});
        voucher("v04", kTransfer, "2024-02-11 09:00:00", S2, S1, kValid, {{A, "4", "6.00"}});
        voucher("v05", kReturn, "2024-02-12 10:00:00", S1, "", kValid, {{A, "1", "8.00"}});
        voucher("v06", kOutbound, "2024-02-13 11:00:00", S1, "", kValid, {{A, "2", "6.00"}});
        voucher("v07", kStocktake, "2024-02-14 12:00:00", S1, "", kValid, {{A, "-2", "6.00"}});
        voucher("v08", kInbound, "2024-02-15 13:00:00", S1, "", kVoid,
                {{A, "50", "9.00"}, {B, "50", "9.00"}});
        voucher("v09", kSalesOutbound, "2024-02-16 14:00:00", S1, "", kValid, {{A, "1", "6.00"}});
        voucher("v10", kDerivedOutbound, "2024-02-17 15:00:00", S1, "", kValid, {{A, "1", "6.00"}});
        voucher("v11", kInbound, "2024-02-05 16:00:00", S2, "", kValid, {{A, "6", "2.50"}});
        // B: one inbound before S1's February settlement (inside it), one after.
        voucher("v12", kInbound, "2024-02-15 17:00:00", S1, "", kValid, {{B, "7", "2.00"}});
        voucher("v13", kInbound, "2024-03-02 18:00:00", S1, "", kValid, {{B, "1", "1.00"}});
        voucher("v14", kInbound, "2024-02-02 19:00:00", S2, "", kValid, {{D, "3", "2.00"}});
    }
};

TEST_P(StockHistory, BookStockAndAverageCostOfEachItemAndStoreroom) {
    struct Case {
        const char *what;
        QString item, room;
        const char *upTo;
        const char *quantity, *quantity2, *cost;
    };
    const Case cases[] = {
        // 20 + 10 − loss 5 − transfer out 4 − return 1 − outbound 2 − count 2 − sales 1 − derived 1; the
        // inbound at the snapshot's second and the void one do not count, nor does the void settlement.
        {"every kind of voucher since January", A, S1, nullptr, "14", "3", "6"},
        {"older settlement line when the newest lacks the item", A, S1, "2024-02-10 12:00:00", "25", "3",
         "6"},
        {"before any settlement", A, S1, "2024-01-15 00:00:00", "0", "0", "0"},
        // No snapshot: the transfer in at 6.00 and the inbound at 2.50: (24 + 15) ÷ 10.
        {"transfer in priced at its line", A, S2, nullptr, "10", "0", "3.9"},
        // February's settlement holds B; the inbound inside it is already in the 5. (15 + 1) ÷ 6.
        {"settlement between vouchers", B, S1, nullptr, "6", "0", "2.666667"},
        {"never moved", B, S2, nullptr, "0", "0", "0"},
        {"below zero, then a divisor of zero", D, S2, nullptr, "0", "0", "0"},
        {"closed at zero with nothing in since", E, S2, nullptr, "0", "0", "0"},
        {"a void settlement is no snapshot", A, S4, nullptr, "0", "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QDateTime upTo = c.upTo ? At(c.upTo) : QDateTime();
        StockFigure stock;
        ASSERT_EQ(StockQuantity(c.item, c.room, &stock, upTo), db::kOk);
        EXPECT_EQ(stock.quantity.text(), c.quantity);
        EXPECT_EQ(stock.quantity2.text(), c.quantity2);
        QString status;
        EXPECT_EQ(AverageCost(c.item, c.room, &status, upTo).text(), c.cost);
        EXPECT_EQ(status, db::kOk);
    }
}

TEST_P(StockHistory, RealtimeStockWeighsEachStoreroomsCostByItsStock) {
    // The report lists the items of the store's own categories that the storerooms hold.
    exec("insert into kovarin_splb (usrfnbr, usname, ustype) values ('lb000001', '原料', ?)",
         {kStoreCategoryKind});
    exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values (?, 'lb000001', '甲')", {A});
    const auto stockOfA = [](const QStringList &rooms) {
        QVector<RealtimeStockRow> rows;
        EXPECT_EQ(ReadRealtimeStock({{{}, true, ""}, rooms, false}, &rows), db::kOk);
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    };
    struct Case {
        QStringList rooms;
        const char *quantity, *price;
    };
    const Case cases[] = {
        {{S1, S2}, "24", "5.125"}, // (14 × 6 + 10 × 3.9) ÷ 24
        {{S2, S3}, "10", "3.9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rooms.join(',').toStdString());
        const RealtimeStockRow row = stockOfA(c.rooms);
        EXPECT_EQ(row.item, A);
        EXPECT_EQ(row.quantity.text(), c.quantity);
        EXPECT_EQ(row.averagePrice.text(), c.price);
    }
    // Negative stock in one storeroom lowers the amount: S1 holds 14 at 6; S2 −16 at 3.9 after an
    // outbound of 26 (its cost is unchanged): (84 − 62.4) ÷ −2 is no price, so 0.
    voucher("v20", kOutbound, "2024-03-01 00:00:00", S2, "", kValid, {{A, "26", "3.90"}});
    const RealtimeStockRow row = stockOfA({S1, S2});
    EXPECT_EQ(row.quantity.text(), "-2");
    EXPECT_EQ(row.averagePrice.text(), "0");
}

// The whole storeroom at once gives each item the figure of its own book stock; a transfer from a
// storeroom into itself counts in and out alike and so moves nothing.
TEST_P(StockHistory, StoreroomStockGivesEachItemItsOwnBookStock) {
    voucher("v15", kTransfer, "2024-02-20 09:00:00", S2, S2, kValid, {{D, "2", "2.00", "1"}});
    for (const QString &room : {S1, S2, S3, S4})
        for (const char *upTo : {static_cast<const char *>(nullptr), "2024-01-15 00:00:00",
                                 "2024-02-10 12:00:00", "2024-02-29 23:59:59"}) {
            SCOPED_TRACE((room + " " + (upTo ? upTo : "now")).toStdString());
            const QDateTime at = upTo ? At(upTo) : QDateTime();
            QHash<QString, StockFigure> whole;
            ASSERT_EQ(StoreroomStock(room, &whole, at), db::kOk);
            for (const QString &item : {A, B, D, E}) {
                StockFigure one;
                ASSERT_EQ(StockQuantity(item, room, &one, at), db::kOk);
                EXPECT_EQ(whole.value(item).quantity, one.quantity) << item.toStdString();
                EXPECT_EQ(whole.value(item).quantity2, one.quantity2) << item.toStdString();
            }
        }
    QHash<QString, StockFigure> whole;
    ASSERT_EQ(StoreroomStock(S2, &whole), db::kOk);
    EXPECT_EQ(whole.value(D).quantity.text(), "0"); // −3 at the snapshot, 3 in, 2 in and out again
    EXPECT_EQ(whole.value(D).quantity2.text(), "0");

    // A line naming the item in other letter case is the item's, as the item's own book stock counts
    // it: the storeroom lists it once, under one of the spellings.
    const QString S9 = "fk000009", shouted = D.toUpper();
    voucher("v16", kInbound, "2024-02-21 09:00:00", S9, "", kValid,
            {{D, "1", "2.00"}, {shouted, "3", "2.00"}});
    StockFigure one;
    ASSERT_EQ(StockQuantity(D, S9, &one), db::kOk);
    EXPECT_EQ(one.quantity.text(), "4");
    ASSERT_EQ(StoreroomStock(S9, &whole), db::kOk);
    ASSERT_EQ(whole.size(), 1);
    EXPECT_EQ(whole.cbegin().key().toUpper(), shouted);
    EXPECT_EQ(whole.cbegin().value().quantity, one.quantity);
}

// The items a settlement left out still count their lines from before it, whether the settlement
// listed most of the catalogue or only a few items: an item without a settlement line that moved
// before and after it, one that moved only before it, one that came in only by a transfer after it,
// and a settled item that did not move since, in the settled storeroom and in the other storeroom of
// its transfers.
TEST_P(StockHistory, StoreroomStockCountsTheItemsASettlementLeftOut) {
    QStringList catalogue;
    for (int i = 1; i <= 8; ++i) {
        catalogue << QStringLiteral("sp%1").arg(i, 6, 10, QLatin1Char('0'));
        exec("insert into kovarin_sp (sprfnbr, spname_cn) values (?, ?)",
             {catalogue.last(), QStringLiteral("原料%1").arg(i)});
    }
    // P before and after, R only before, T only by the transfer after: none of them settled in S3.
    const QString P = catalogue[2], Q = catalogue[3], R = catalogue[4], T = catalogue[5], N = catalogue[6];
    voucher("w1", kInbound, "2024-04-10 08:00:00", S3, "", kValid,
            {{P, "5", "2.00", "1"}, {Q, "4", "3.00"}, {R, "2", "1.00", "2"}, {N, "6", "2.00"}});
    voucher("w2", kTransfer, "2024-04-12 08:00:00", S2, S3, kValid, {{Q, "1", "3.00"}});
    voucher("w3", kInbound, "2024-04-01 08:00:00", S2, "", kValid, {{T, "3", "4.00"}});
    voucher("w4", kInbound, "2024-05-03 08:00:00", S3, "", kValid, {{P, "1", "2.00"}, {N, "2", "2.00"}});
    voucher("w5", kTransfer, "2024-05-04 08:00:00", S3, S2, kValid, {{T, "2", "4.00"}});
    voucher("w6", kLoss, "2024-05-05 08:00:00", S3, "", kValid, {{N, "1", "2.00"}});

    struct Case {
        const char *what;
        QStringList settled;
    };
    QStringList most = catalogue;
    for (const QString &item : {P, R, T})
        most.removeAll(item);
    const Case cases[] = {{"most of the catalogue settled", most}, {"a few items settled", {Q, N}}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's settlement is void, so this one alone stands.
        exec("update kovarin_kfpdmaster set ylmaflag = ? where ylmato = ?", {kVoid, S3});
        QVector<Line> lines;
        for (const QString &item : c.settled)
            lines.append({item, item == Q ? "3" : item == N ? "6" : "0", item == Q ? "9" : "12"});
        settle(QStringLiteral("20240400%1").arg(++n), S3, "2024-04-30 23:59:59", kValid, lines);
        for (const QString &room : {S2, S3})
            for (const char *upTo : {static_cast<const char *>(nullptr), "2024-05-03 12:00:00"}) {
                SCOPED_TRACE((room + " " + (upTo ? upTo : "now")).toStdString());
                const QDateTime at = upTo ? At(upTo) : QDateTime();
                QHash<QString, StockFigure> whole;
                ASSERT_EQ(StoreroomStock(room, &whole, at), db::kOk);
                for (const QString &item : {P, Q, R, T, N}) {
                    StockFigure one;
                    ASSERT_EQ(StockQuantity(item, room, &one, at), db::kOk);
                    EXPECT_EQ(whole.value(item).quantity, one.quantity) << item.toStdString();
                    EXPECT_EQ(whole.value(item).quantity2, one.quantity2) << item.toStdString();
                }
            }
        QHash<QString, StockFigure> whole;
        ASSERT_EQ(StoreroomStock(S3, &whole), db::kOk);
        EXPECT_EQ(whole.value(P).quantity.text(), "6");
        EXPECT_EQ(whole.value(P).quantity2.text(), "1");
        EXPECT_EQ(whole.value(R).quantity.text(), "2");
        EXPECT_EQ(whole.value(R).quantity2.text(), "2");
        EXPECT_EQ(whole.value(T).quantity.text(), "2");
        EXPECT_EQ(whole.value(Q).quantity.text(), "3");
        EXPECT_EQ(whole.value(N).quantity.text(), "7");
        EXPECT_TRUE(whole.contains(R)) << "an item that moved only before the settlement is listed";
        ASSERT_EQ(StoreroomStock(S2, &whole), db::kOk);
        EXPECT_EQ(whole.value(T).quantity.text(), "1");
        EXPECT_EQ(whole.value(Q).quantity.text(), "1");
    }
}

TEST_P(StockHistory, TheLockRefusesDatesAtOrBeforeTheLastValidSettlement) {
    const QString message = kLockInbound;
    struct Case {
        QString room;
        const char *when;
        LockMode mode;
        bool refused;
    };
    const Case cases[] = {
        {S1, "2024-02-29 23:59:59", LockMode::AtOrBefore, true}, // equal is refused
        {S1, "2024-03-01 00:00:00", LockMode::AtOrBefore, false},
        {S1, "2024-01-10 00:00:00", LockMode::AtOrBefore, true},
        {S1, "2024-03-31 23:59:59", LockMode::AtOrBefore, false}, // the void March settlement does not lock
        {S2, "2024-02-01 00:00:00", LockMode::AtOrBefore, false}, // another storeroom's settlement
        {S3, "2000-01-01 00:00:00", LockMode::AtOrBefore, false}, // never settled
        {S4, "2000-01-01 00:00:00", LockMode::AtOrBefore, false}, // only a void settlement
        {S1, "2024-02-29 23:59:59", LockMode::Before, false},     // the newest settlement may be voided
        {S1, "2024-01-31 23:59:59", LockMode::Before, true},      // an older one may not
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.when) + " " + c.room.toStdString());
        const db::Outcome out = SettlementLock(c.room, At(c.when), message, c.mode);
        EXPECT_EQ(out.refused, c.refused);
        EXPECT_EQ(out.status, c.refused ? message : db::kOk);
        if (c.mode == LockMode::AtOrBefore) {
            QString status;
            EXPECT_EQ(db::FirstRefusal({SettlementLockGuard(c.room, At(c.when), message)}, &status),
                      c.refused ? message : QString())
                << "the guard of a save agrees with the check";
            EXPECT_EQ(status, db::kOk);
        }
    }
    // Once the newest is voided, the one before it is the newest.
    exec("update kovarin_kfpdmaster set ylmaflag = ? where ylmarfnbr = '202402001'", {kVoid});
    EXPECT_FALSE(SettlementLock(S1, At("2024-01-31 23:59:59"), message, LockMode::Before).refused);
    EXPECT_TRUE(SettlementLock(S1, At("2024-01-31 23:59:59"), message).refused);
    EXPECT_FALSE(SettlementLock(S1, At("2024-02-01 00:00:00"), message).refused);
}

LUMORA_ON_BOTH_ENGINES(StockHistory);

class SettlementClockStore : public DatabaseTest {
protected:
    int rows(const QString &list) {
        return scalar("select count(*) from kovarin_dict where dttype = ?", {list}).toInt();
    }
};

TEST_P(SettlementClockStore, SavesCheckedTextsIntoOneRowOfEachList) {
    SettlementClock clock;
    ASSERT_EQ(ReadSettlementClock(&clock), db::kOk);
    EXPECT_EQ(clock.day, "");
    EXPECT_EQ(clock.time, "");

    struct Refused {
        const char *day, *time;
        QString refusal;
    };
    const Refused refusals[] = {
        {"  ", "23:59:59", kNoSettlementDay},   {"25", " ", kNoSettlementTime},
        {"0", "23:59:59", kBadSettlementDay},   {"32", "23:59:59", kBadSettlementDay},
        {"5日", "23:59:59", kBadSettlementDay}, {"25", "24:00:00", kBadSettlementTime},
        {"25", "23:59", kBadSettlementTime},
    };
    for (const Refused &r : refusals)
        EXPECT_EQ(SaveSettlementClock(r.day, r.time), r.refusal) << r.day << " " << r.time;
    EXPECT_EQ(rows(kSettlementDayList) + rows(kSettlementTimeList), 0) << "a refusal stores nothing";

    ASSERT_EQ(SaveSettlementClock(" 5 ", " 8:00:00 "), db::kOk);
    ASSERT_EQ(ReadSettlementClock(&clock), db::kOk);
    EXPECT_EQ(clock.day, "05") << "two digits, so that the instants compare as texts";
    EXPECT_EQ(clock.time, "08:00:00");

    // A second save, with a duplicate row left by an older program: every row changes, none is added.
    exec("insert into kovarin_dict (dttype, dtnbr) values (?, '05')", {kSettlementDayList});
    ASSERT_EQ(SaveSettlementClock("28", "23:59:59"), db::kOk);
    EXPECT_EQ(rows(kSettlementDayList), 2);
    EXPECT_EQ(rows(kSettlementTimeList), 1);
    EXPECT_EQ(
        scalar("select count(*) from kovarin_dict where dttype = ? and dtnbr = '28'", {kSettlementDayList}),
        "2");
}

LUMORA_ON_BOTH_ENGINES(SettlementClockStore);

TEST(SettlementInstant, ADayTheMonthLacksIsItsLastDay) {
    struct Case {
        int year, month;
        const char *day, *time, *expected; // expected nullptr: no instant
    };
    const Case cases[] = {
        {2024, 4, "31", "23:59:59", "2024-04-30 23:59:59"},
        {2024, 2, "31", "23:59:59", "2024-02-29 23:59:59"},
        {2023, 2, "30", "22:00:00", "2023-02-28 22:00:00"},
        {2024, 5, "5", "8:00:00", "2024-05-05 08:00:00"},
        {2024, 12, "25", "00:00:00", "2024-12-25 00:00:00"},
        {2024, 5, "abc", "23:59:59", nullptr},
        {2024, 5, "25", "", nullptr},
        {2024, 13, "25", "23:59:59", nullptr},
    };
    for (const Case &c : cases) {
        const QDateTime at = SettlementInstant(c.year, c.month, {c.day, c.time});
        if (!c.expected)
            EXPECT_FALSE(at.isValid()) << c.day << " " << c.time;
        else
            EXPECT_EQ(at.toString(kStockTimeFormat), c.expected) << c.day;
    }
}

// A stored time read by its places: the check makes no local time, and says yes exactly where the
// reading gives a time, but for the hour the local clock skips, which has no instant.
TEST(StockTime, TheCheckAgreesWithTheReadingButForTheSkippedHour) {
    const fixture::LocalZone zone(fixture::kZoneWithClockChanges);
    struct Case {
        const char *text;
        bool isTime, hasInstant;
    };
    const Case cases[] = {
        {"2024-05-01 08:30:00", true, true},   {"2024-02-29 23:59:59", true, true},
        {"2024-03-31 01:59:59", true, true},   {"2024-03-31 02:00:00", true, false},
        {"2024-03-31 02:59:59", true, false},  {"2024-03-31 03:00:00", true, true},
        {"2024-10-27 02:30:00", true, true},   {"2023-02-29 00:00:00", false, false},
        {"2024-05-01 24:00:00", false, false}, {"2024-05-01T08:30:00", false, false},
        {"2024-05-01 08:30", false, false},    {"2024-05-01 08:30:00.5", false, false},
        {"2024-05-0a 08:30:00", false, false}, {"", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsStockTime(c.text), c.isTime) << c.text;
        const QDateTime at = StockTimeOf(c.text);
        EXPECT_EQ(at.isValid(), c.hasInstant) << c.text;
        if (c.hasInstant) {
            EXPECT_EQ(at.toString(kStockTimeFormat), c.text);
        }
    }
}
