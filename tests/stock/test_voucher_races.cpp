// Two stations saving transfers, losses, outbound and return vouchers at the same moment: one user
// at two stations, one station saving twice, transfers crossing each other, a save meeting the
// month's settlement, and two returns to one supplier.
#include "station_signal.h"
#include "stock/settlementrecords.h"
#include "voucher_stock_floor.h"

#include <QSet>
#include <atomic>

using namespace lumora;
using namespace lumora::stock;
using namespace lumora::stock::floor;
using lumora::testing::RunStations;
using lumora::testing::Signal;

namespace {

// Which of a test's station threads this is (1, 2, ...; 0 on any other thread), for a statement
// observer that acts on one station's statements only.
thread_local int watchedStation = 0;

// GoogleTest sets a fixture up once per test, but these tests loop over voucher types, rounds or
// cases inside one body, so they call resetFloor() themselves wherever a pass must start from
// known figures. Where rounds are meant to add up, the reset stays outside the round loop.
class VoucherRaces : public StockVoucherFloor {
protected:
    void TearDown() override {
        // The observers set by these tests capture the test's locals by reference. Clearing the
        // observer here as well keeps one from outliving those locals if a test body ends before
        // its own clearing line.
        db::SetStatementObserver({});
        StockVoucherFloor::TearDown();
    }

    // The voucher being entered of a type, as one station files it (the loss, outbound and return
    // leave 干货库; the transfer goes from 干货库 to 冻库 unless told otherwise).
    static StagingOwner at(const QString &type, const QString &station, const QString &to = {},
                           const QString &start = {}) {
        // For a loss, outbound or return the storeroom the goods leave is held in `to`, and
        // `start` stays empty even if one was passed. For a transfer an empty `start` becomes 干货库.
        // So at(kLoss, "st-1") is filed under 干货库 alone, and at(kTransfer, "st-1") goes from 干货库
        // to 冻库.
        StagingOwner o = owner(type, to.isEmpty() ? (type == kTransfer ? kCold : kDry) : to,
                               type == kTransfer ? (start.isEmpty() ? kDry : start) : QString());
        o.station = station;
        return o;
    }
    // A voucher's lines as "item×quantity" in line order.
    QStringList linesOf(const QString &voucher) {
        QStringList out;
        QString status;
        const auto rs = db::QueryRows("select yldespnbr, yldemany from kovarin_yldetail where yldemanbr = ? "
                                      "order by ylderfnbr",
                                      {voucher}, &status);
        // A failed read is recorded as a test failure but still yields an empty list, so the
        // caller's comparison with the expected lines fails too instead of dereferencing a missing
        // result.
        EXPECT_EQ(status, db::kOk);
        if (!rs)
            return out;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out << rs->value(0).toString().trimmed() + "×" +
                       db::Quantity::FromValueOrZero(rs->value(1)).text();
        return out;
    }
    // Goes through the same Quantity text as linesOf(), so the comparison does not depend on how
    // many decimals an engine returns for the column.
    static QString line(const QString &item, const char *quantity) { return item + "×" + Q(quantity).text(); }
    // Back to the floor as it was set up: its one inbound voucher, nothing staged, payable 100.
    void resetFloor() {
        exec("delete from kovarin_yldetail where yldemanbr <> '20240401000001'");
        exec("delete from kovarin_ylmaster where ylmarfnbr <> '20240401000001'");
        exec("delete from kovarin_temp");
        // The settlement's lines are found through their header, so they must be deleted before
        // the header is. Without both deletions the settlement of one pass would still be there
        // when the next one saves its voucher.
        exec("delete from kovarin_kfpddetail where yldemanbr in (select ylmarfnbr from kovarin_kfpdmaster "
             "where ylmato = ?)",
             {kDry});
        exec("delete from kovarin_kfpdmaster where ylmato = ?", {kDry});
        exec("update kovarin_ghs set hgyfye = 100");
    }
    db::Money payable() {
        return db::Money::FromValueOrZero(
            scalar("select hgyfye from kovarin_ghs where hgrfnbr = ?", {kSupplier}));
    }

    // The voucher types that take goods out of a storeroom. Inbound is left out because the tests
    // looping over this list share expectations that fit only goods leaving 干货库, such as 10 − 1 −
    // 3 = 6 of rice.
    const QStringList leavingTypes_{kTransfer, kLoss, kOutbound, kReturn};
};

} // namespace

TEST_P(VoucherRaces, TwoStationsOfOneUserSaveOnlyTheirOwnLines) {
    for (const QString &type : leavingTypes_) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(type.toStdString() + " round " + std::to_string(round));
            resetFloor();
            // Each station also has a line under another storeroom, which its save must not touch.
            for (const char *station : {"st-1", "st-2"})
                stage(at(type, station, kCold, type == kTransfer ? kForeign : ""), kOil, "9", "1");
            QString keys[2];
            db::Outcome saved[2];
            // The lambda runs once per station on its own thread, with station 0 acting as "st-1"
            // and station 1 as "st-2". Each thread writes only its own element of `saved` and
            // `keys`, so the arrays need no lock, and the test thread reads them after RunStations
            // returns.
            RunStations(2, [&](int station) {
                const StagingOwner o = at(type, QString("st-%1").arg(station + 1));
                stage(o, kRice, station == 0 ? "1" : "3", "3");
                stage(o, kOil, station == 0 ? "2" : "4", "3");
                saved[station] = SaveVoucher(draft(o), o, shown(o), kKeeperUser, &keys[station]);
            });
            ASSERT_TRUE(saved[0].ok()) << saved[0].status.toStdString();
            ASSERT_TRUE(saved[1].ok()) << saved[1].status.toStdString();
            EXPECT_NE(keys[0], keys[1]);
            EXPECT_EQ(linesOf(keys[0]), QStringList({line(kRice, "1"), line(kOil, "2")}));
            EXPECT_EQ(linesOf(keys[1]), QStringList({line(kRice, "3"), line(kOil, "4")}));
            EXPECT_TRUE(shown(at(type, "st-1")).isEmpty());
            EXPECT_TRUE(shown(at(type, "st-2")).isEmpty());
            // The two rows left are the oil lines staged above, one per station. For a transfer
            // that line has the same target, 冻库, and differs only in where it starts, so this also
            // checks that the save tells owners apart by `start`; for the other types it differs
            // in `to`.
            EXPECT_EQ(count("kovarin_temp"), "2");
            // Rice left in 干货库 after both (10 at the start).
            EXPECT_EQ(stockOf(kRice, kDry), Q("6"));
        }
    }
}

TEST_P(VoucherRaces, TheSameLinesSavedTwiceAtOnceMakeOneVoucher) {
    for (const QString &type : leavingTypes_) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(type.toStdString() + " round " + std::to_string(round));
            resetFloor();
            const StagingOwner o = at(type, "st-1");
            stage(o, kRice, "2", "3");
            stage(o, kOil, "1", "3");
            const QVector<StagedLine> lines = shown(o); // both windows show the same list
            QString keys[2];
            db::Outcome saved[2];
            RunStations(2, [&](int station) {
                saved[station] = SaveVoucher(draft(o), o, lines, kKeeperUser, &keys[station]);
            });
            // Either station may win. If neither saved, this picks station 1 and the ASSERT below
            // stops the test; if both saved, it picks station 0 and the check that the other was
            // refused fails.
            const int winner = saved[0].ok() ? 0 : 1;
            ASSERT_TRUE(saved[winner].ok()) << saved[winner].status.toStdString();
            const db::Outcome &other = saved[1 - winner];
            EXPECT_TRUE(other.refused) << other.status.toStdString();
            // Rice was staged first, so the loser's refusal names the first line on its list that
            // is gone.
            EXPECT_EQ(other.status, "商品：大米" + kLineGone);
            EXPECT_TRUE(keys[1 - winner].isEmpty());
            // The floor's own inbound voucher plus the one just saved. A second header here would
            // mean the loser had left part of its voucher behind.
            EXPECT_EQ(count("kovarin_ylmaster"), "2");
            EXPECT_EQ(linesOf(keys[winner]), QStringList({line(kRice, "2"), line(kOil, "1")}));
            EXPECT_EQ(count("kovarin_yldetail"), "3");
            EXPECT_EQ(count("kovarin_temp"), "0");
            // Only a return moves the payable, and only once: 2 × 3 + 1 × 3 = 9, so 100 becomes
            // 91. Taken off twice, it would be 82.
            EXPECT_EQ(payable(), *db::Money::Parse(type == kReturn ? "91" : "100"));
        }
    }
}

// One station's second window stages a line while the first window's save is under way: the line
// was never on the saved list, so it must stay staged rather than vanish with the saved ones.
TEST_P(VoucherRaces, ALineStagedDuringTheSaveStaysStaged) {
    for (const QString &type : leavingTypes_) {
        SCOPED_TRACE(type.toStdString());
        resetFloor();
        const StagingOwner o = at(type, "st-1");
        stage(o, kRice, "2", "3");
        const QVector<StagedLine> lines = shown(o);
        Signal linesWritten, lineStaged;
        std::atomic<bool> fired{false};
        const bool waitForTheOther = onMysql(); // SQLite holds the other station off until the commit
        db::SetStatementObserver([&](const QString &statement, bool inTransaction) {
            // The order of these tests matters: fired.exchange(true) comes last, so it is set only
            // by the watched station's first line insert inside its transaction. Other statements
            // leave it untouched, and later line inserts return without signalling or waiting
            // again.
            if (watchedStation != 1 || !inTransaction ||
                !statement.startsWith("insert into kovarin_yldetail") || fired.exchange(true))
                return;
            linesWritten.raise();
            // On MySQL the save is held here, its transaction open, until the other station has
            // staged its line. On SQLite the other station cannot write before the commit, so
            // waiting here would leave the two stations waiting for each other.
            if (waitForTheOther) {
                EXPECT_TRUE(lineStaged.wait());
            }
        });
        QString key;
        db::Outcome saved, added;
        RunStations(2, [&](int station) {
            if (station == 0) {
                // The variable is thread_local, so it must be set inside the station's own thread.
                // The other station's thread keeps 0 and its statements pass the observer by.
                watchedStation = 1;
                saved = SaveVoucher(draft(o), o, lines, kKeeperUser, &key);
                watchedStation = 0;
                return;
            }
            EXPECT_TRUE(linesWritten.wait());
            added = StageLine(o, {kOil, "豆油", "公斤", "袋"}, U("5"), U("3"), U("0"));
            // Raised whether or not the staging succeeded, so a refusal does not keep the saving
            // station waiting; the outcome is checked after both threads are done.
            lineStaged.raise();
        });
        db::SetStatementObserver({});
        ASSERT_TRUE(saved.ok()) << saved.status.toStdString();
        ASSERT_TRUE(added.ok()) << added.status.toStdString();
        EXPECT_EQ(linesOf(key), QStringList({line(kRice, "2")}));
        const QVector<StagedLine> left = shown(o);
        ASSERT_EQ(left.size(), 1);
        EXPECT_EQ(left[0].name, "豆油");
        EXPECT_EQ(left[0].quantity, U("5"));
    }
}

TEST_P(VoucherRaces, TransfersCrossingEachOtherBothComplete) {
    resetFloor();
    const StagingOwner there = at(kTransfer, "st-1", kCold, kDry), back = at(kTransfer, "st-2", kDry, kCold);
    // The floor is not reset between rounds, so the figures add up. Round 4 expects 10 − 12 = −2
    // in 干货库: both saves must succeed whatever stock is on hand, and in round 1 the transfer back
    // may come first, while 冻库 is still empty.
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        stage(there, kRice, "4", "3");
        stage(back, kRice, "1", "3");
        db::Outcome saved[2];
        RunStations(2, [&](int station) {
            const StagingOwner &o = station == 0 ? there : back;
            saved[station] = SaveVoucher(draft(o), o, shown(o), kKeeperUser);
        });
        ASSERT_TRUE(saved[0].ok()) << saved[0].status.toStdString();
        ASSERT_TRUE(saved[1].ok()) << saved[1].status.toStdString();
        // Each round moves 4 out of 干货库 and 1 back: 10 − 3 × round, and 冻库 holds the rest.
        EXPECT_EQ(stockOf(kRice, kDry), db::Quantity::Whole(10 - 3 * round));
        EXPECT_EQ(stockOf(kRice, kCold), db::Quantity::Whole(3 * round));
    }
    EXPECT_EQ(count("kovarin_temp"), "0");
    // The floor's inbound voucher plus two transfers in each of four rounds: 1 + 4 × 2.
    EXPECT_EQ(count("kovarin_ylmaster"), "9");
}

// The voucher's checks before its transaction pass while the settlement is still being written; its
// own insert must then meet the settlement saved meanwhile. Each case runs with the voucher writing
// first, the settlement writing first, and both left to themselves.
TEST_P(VoucherRaces, AVoucherSavedWhileTheMonthIsSettledIsInTheFiguresOrRefused) {
    exec("insert into kovarin_dict (dttype, dtnbr) values ('结算日期', '25'), ('结算时间', '23:59:59')");
    struct Case {
        StagingOwner owner;
        QString lockMessage;
        int sign; // the voucher moves 干货库's rice by sign × 2
    };
    // The settlement is always of 干货库, so a transfer appears twice: leaving that storeroom it is
    // refused with the source message and lowers the stock, entering it with the target message
    // and raises it.
    const Case cases[] = {
        {at(kTransfer, "st-2", kCold, kDry), kLockTransferSource, -1},
        {at(kTransfer, "st-2", kDry, kCold), kLockTransferTarget, +1},
        {at(kLoss, "st-2"), kLockLoss, -1},
        {at(kOutbound, "st-2"), kLockOutbound, -1},
        {at(kReturn, "st-2"), kLockReturn, -1},
    };
    // The first two orders are forced and have one permitted result each. Neither leaves the order
    // to chance, and the loop below runs it twice.
    enum class First { Voucher, Settlement, Neither };
    for (const Case &c : cases) {
        for (const First first : {First::Voucher, First::Settlement, First::Neither, First::Neither}) {
            SCOPED_TRACE(c.owner.type.toStdString() + " to " + c.owner.to.toStdString() + " order " +
                         std::to_string(static_cast<int>(first)));
            resetFloor();
            stage(c.owner, kRice, "2", "3");
            const QVector<StagedLine> lines = shown(c.owner);
            Signal voucherWriting, settlementWriting;
            // This observer only raises signals and holds no one up. The station meant to come
            // second waits before it starts its save, until the first is at its header insert with
            // the transaction still open; with Neither the signals are raised but not waited for.
            db::SetStatementObserver([&](const QString &statement, bool inTransaction) {
                if (!inTransaction || watchedStation == 0)
                    return;
                if (watchedStation == 1 && statement.startsWith("insert into kovarin_kfpdmaster"))
                    settlementWriting.raise();
                if (watchedStation == 2 && statement.startsWith("insert into kovarin_ylmaster"))
                    voucherWriting.raise();
            });
            db::Outcome settled, saved;
            QString voucher;
            RunStations(2, [&](int station) {
                watchedStation = station + 1;
                if (station == 0) {
                    if (first == First::Voucher) {
                        EXPECT_TRUE(voucherWriting.wait());
                    }
                    QString key;
                    settled = SaveSettlement({kDry, 2024, 5}, {kRice}, kUser, "库管", &key);
                } else {
                    if (first == First::Settlement) {
                        EXPECT_TRUE(settlementWriting.wait());
                    }
                    saved = SaveVoucher(draft(c.owner), c.owner, lines, kKeeperUser, &voucher);
                }
                watchedStation = 0;
            });
            db::SetStatementObserver({});
            ASSERT_TRUE(settled.ok()) << settled.status.toStdString();
            // Read from the settlement's own line rather than from current stock, as it shows
            // whether the voucher was counted. A missing figure read as zero cannot pass, since
            // the expected ones are 8, 10 and 12.
            const db::Quantity closing = db::Quantity::FromValueOrZero(scalar(
                "select d.ylqmmany from kovarin_kfpddetail d join kovarin_kfpdmaster m on m.ylmarfnbr = "
                "d.yldemanbr where m.ylmato = ? and d.yldespnbr = ?",
                {kDry, kRice}));
            if (first != First::Neither) {
                EXPECT_EQ(saved.refused, first == First::Settlement) << saved.status.toStdString();
            }
            // Either result is accepted as long as both sides agree. A refused voucher leaves the
            // closing figure at 10; a saved one must be in it, 10 − 2 = 8 when it takes rice out
            // of 干货库 and 10 + 2 = 12 when it brings rice in.
            if (saved.refused) {
                EXPECT_EQ(saved.status, c.lockMessage);
                EXPECT_EQ(count("kovarin_ylmaster"), "1");
                EXPECT_EQ(shown(c.owner).size(), 1) << "a refused voucher keeps its staged lines";
                EXPECT_EQ(closing, Q("10"));
            } else {
                ASSERT_TRUE(saved.ok()) << saved.status.toStdString();
                EXPECT_EQ(linesOf(voucher), QStringList({line(kRice, "2")}));
                EXPECT_EQ(closing, db::Quantity::Whole(10 + 2 * c.sign))
                    << "the voucher saved first is settled";
            }
        }
    }
}

TEST_P(VoucherRaces, TwoReturnsToOneSupplierBothLowerThePayable) {
    struct Case {
        const char *what;
        QString secondRoom;
    };
    const Case cases[] = {{"from one storeroom", kDry}, {"from two storerooms", kCold}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetFloor();
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            const StagingOwner one = at(kReturn, "st-1"), two = at(kReturn, "st-2", c.secondRoom);
            stage(one, kRice, "3", "3.5");  // 10.50
            stage(two, kRice, "2", "1.25"); // 2.50
            db::Outcome saved[2];
            RunStations(2, [&](int station) {
                const StagingOwner &o = station == 0 ? one : two;
                saved[station] = SaveVoucher(draft(o), o, shown(o), kKeeperUser);
            });
            ASSERT_TRUE(saved[0].ok()) << saved[0].status.toStdString();
            ASSERT_TRUE(saved[1].ok()) << saved[1].status.toStdString();
            // Each round takes off 10.50 + 2.50 = 13.00, giving 87, 74 and 61. If one return
            // overwrote the other's change, the first round would end at 89.50 or 97.50.
            EXPECT_EQ(payable(), db::Money::Whole(100) - db::Money::Whole(13) * round);
        }
    }
}

LUMORA_ON_BOTH_ENGINES(VoucherRaces);
