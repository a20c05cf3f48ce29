// Counting a storeroom: the summary beside the book stock of the count's own date, the save into a
// stocktake voucher through the shared voucher save, counts of 0, and the lock message of each type;
// the derived outbound (book stock minus what is left) on the same module, and its item picker.
//
// The fixture, 干货库 (fk000001):
//   2024-05-01 10:00 入库 大米 10 @ 4.00 (second unit 2 袋), 豆油 5 @ 12.00 (no second unit)
//   2024-05-10 10:00 入库 大米 10 @ 5.00 (2 袋)
//   2024-05-20 10:00 出库 大米 6 @ 4.50 (1 袋)
// so 大米 stands at 10 (2 袋) at 4.00 until the 10th, at 20 (4 袋) at 4.50 until the 20th, and at
// 14 (3 袋) at 4.50 after it.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/derivedoutbound.h"
#include "stock/stagingrecords.h"
#include "stock/stocktake.h"
#include "stock/voucherqueries.h"
#include "stock/voucherrecords.h"
#include "stock_values.h"
#include "test_database.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::stock;
using fixture::At;
using fixture::U;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;

namespace {

const QString kUser = "us900001", kRoom = "fk000001", kForeignRoom = "fk000002";
const session::User kKeeperUser{kUser, "库管"};
const QString kRice = "sp000001", kOil = "sp000002", kGone = "sp000009";

// A saved count's line as its query reads it: category, name, units, price | book, counted, difference |
// the same of the second unit, each to two decimals.
std::string countFigures(const CountVoucherLine &l) {
    const auto two = [](db::UnitCost v) { return v.fixedText(2); };
    return QStringList{l.category,        l.name, l.unit,         l.unit2,
                       two(l.price),      "|",    two(l.book()),  two(l.counted),
                       two(l.difference), "|",    two(l.book2()), two(l.counted2),
                       two(l.difference2)}
        .join(' ')
        .toStdString();
}

} // namespace

TEST(VoucherLockMessages, EachTypeSavesAndVoidsUnderItsOwnMessage) {
    EXPECT_EQ(LockMessageOf(kSalesOutbound), kLockSalesOutboundSave);
    EXPECT_EQ(LockMessageOf(kSalesOutbound, LockUse::Save), kLockSalesOutboundSave);
    EXPECT_EQ(LockMessageOf(kSalesOutbound, LockUse::Void), kLockSalesOutboundVoid);
    const QPair<QString, QString> others[] = {
        {kInbound, kLockInbound},   {kReturn, kLockReturn},       {kLoss, kLockLoss},
        {kOutbound, kLockOutbound}, {kStocktake, kLockStocktake}, {kDerivedOutbound, kLockDerivedOutbound},
    };
    for (const auto &[type, message] : others) {
        SCOPED_TRACE(type.toStdString());
        EXPECT_EQ(LockMessageOf(type, LockUse::Save), message);
        EXPECT_EQ(LockMessageOf(type, LockUse::Void), message);
    }
}

TEST(CountEntry, ACountOfZeroIsTakenAndANegativeRefused) {
    struct Case {
        const char *text;
        QuantityRule rule;
        QString refusal;
    };
    const Case cases[] = {
        {"dm 0", QuantityRule::Count, ""},
        {"dm 0.00 0", QuantityRule::Count, ""},
        {"dm 0.004", QuantityRule::Count, ""},
        {"dm -1", QuantityRule::Count, kCountNegative},
        {"dm 3 -1", QuantityRule::Count, kEntrySecondNegative},
        {"dm 0", QuantityRule::Positive, kEntryQuantityZero},
        {"dm -1", QuantityRule::Positive, kEntryQuantityNegative},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadQuickEntry(QString::fromLatin1(c.text), false, c.rule).refusal, c.refusal);
    }
    EXPECT_EQ(QuantityRuleOf(kStocktake), QuantityRule::Count);
    EXPECT_EQ(QuantityRuleOf(kDerivedOutbound), QuantityRule::Count);
    EXPECT_EQ(QuantityRuleOf(kOutbound), QuantityRule::Positive);
}

class Stocktake : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_user (usrfnbr, usname, uslogid) values (?, '库管', 'kg')", {kUser});
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', '干货库', 1), "
             "('fk000002', '冻库', 2)");
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, ?)", {kUser, kRoom});
        exec("insert into kovarin_splb (usrfnbr, usname, usorder, ustype) values ('us000001', '粮油', 1, "
             "'原料类')");
        // The oil's code sorts first.
        exec("insert into kovarin_sp (sprfnbr, spname_cn, spunit, spunit2, spusnbr, spzjnum) values "
             "('sp000001', '大米', '公斤', '袋', 'us000001', '02'), "
             "('sp000002', '豆油', '桶', '', 'us000001', '01')");
        voucher("20240501000001", "入库", "2024-05-01 10:00:00",
                {{kRice, "10", "4", "2", "袋"}, {kOil, "5", "12", "0", ""}});
        voucher("20240510000001", "入库", "2024-05-10 10:00:00", {{kRice, "10", "5", "2", "袋"}});
        voucher("20240520000001", "出库", "2024-05-20 10:00:00", {{kRice, "6", "4.5", "1", "袋"}});
        session::SetCurrentUser(kKeeperUser);
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    struct Line {
        QString item;
        const char *quantity, *price, *quantity2, *unit2;
    };
    void voucher(const QString &key, const QString &type, const char *date, const QVector<Line> &lines) {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmajsr, ylmaflag, ylmato) "
             "values (?, ?, ?, '库管', '正常', ?)",
             {key, type, QString::fromLatin1(date), kRoom});
        int n = 0;
        for (const Line &l : lines)
            exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeunit, "
                 "yldeprice, yldemany2, yldeunit2) values (?, ?, ?, ?, '公斤', ?, ?, ?)",
                 {key + QString::number(++n).rightJustified(5, '0'), key, l.item, QString(l.quantity),
                  QString(l.price), QString(l.quantity2), QString(l.unit2)});
    }

    static StagingOwner owner(const QString &type = kStocktake, const QString &station = "st-1") {
        return {type, kUser, station, kRoom, QString(), QString()};
    }
    QString stage(const StagingOwner &o, const QString &item, const char *quantity,
                  const char *quantity2 = "0") {
        QString key;
        const bool rice = item == kRice;
        const db::Outcome out =
            StageLine(o, {item, rice ? "大米" : "豆油", rice ? "公斤" : "桶", rice ? "袋" : ""}, U(quantity),
                      U("4.5"), U(quantity2), &key);
        EXPECT_TRUE(out.ok()) << out.status.toStdString();
        return key;
    }
    QString count(const char *table) { return scalar(QString("select count(*) from %1").arg(table)); }
    // A saved line: item, D, price, D2, unit2, C, C2.
    QStringList linesOf(const QString &voucher) {
        QStringList out;
        QString status;
        const auto rs = db::QueryRows(
            "select yldespnbr, yldemany, yldeprice, yldemany2, yldeunit2, yldespshl, yldespshl2 from "
            "kovarin_yldetail where yldemanbr = ? order by ylderfnbr",
            {voucher}, &status);
        EXPECT_EQ(status, db::kOk);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out << QStringList{rs->value(0).toString().trimmed(),
                               db::Quantity::FromValueOrZero(rs->value(1)).fixedText(2),
                               db::Money::FromValueOrZero(rs->value(2)).fixedText(2),
                               db::Quantity::FromValueOrZero(rs->value(3)).fixedText(2),
                               rs->value(4).toString().trimmed(),
                               db::Quantity::FromValueOrZero(rs->value(5)).fixedText(2),
                               db::Quantity::FromValueOrZero(rs->value(6)).fixedText(2)}
                       .join(' ');
        return out;
    }
    QString stockAt(const QString &item, const QDateTime &at = {}) {
        StockFigure f;
        EXPECT_EQ(StockQuantity(item, kRoom, &f, at), db::kOk);
        return f.quantity.fixedText(2) + "/" + f.quantity2.fixedText(2);
    }
};

// Each count compares with the stock of its own date: a voucher dated after it never enters it.
TEST_P(Stocktake, TheDifferenceIsCountedMinusTheBookStockOfTheCountsDate) {
    struct Case {
        const char *date, *counted, *counted2;
        const char *book, *price, *difference, *difference2, *amount;
    };
    const Case cases[] = {
        // back-dated before the second inbound: 10 at 4.00
        {"2024-05-05 12:00:00", "8", "1", "10.00", "4.00", "-2.00", "-1.00", "-8.00"},
        // between the inbound and the outbound dated after it: 20 at (40 + 50) / 20
        {"2024-05-15 09:00:00", "21.50", "4", "20.00", "4.50", "1.50", "0.00", "6.75"},
        // a count of 0 issues the whole stock
        {"2024-05-15 09:00:00", "0", "0", "20.00", "4.50", "-20.00", "-4.00", "-90.00"},
        // after the outbound: 14 left
        {"2024-05-25 18:00:00", "14", "3", "14.00", "4.50", "0.00", "0.00", "0.00"},
        // the instant of the inbound itself counts it
        {"2024-05-10 10:00:00", "20", "4", "20.00", "4.50", "0.00", "0.00", "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date + std::string(" ") + c.counted);
        exec("delete from kovarin_temp");
        const StagingOwner o = owner();
        // The count split over two lines: the summary adds them up.
        stage(o, kRice, "0", "0");
        stage(o, kRice, c.counted, c.counted2);
        CountSummary summary;
        ASSERT_EQ(ReadCountSummary(o, At(c.date), &summary), db::kOk);
        ASSERT_EQ(summary.rows.size(), 1);
        const CountRow &r = summary.rows.first();
        const auto text = [](auto v) { return v.fixedText(2).toStdString(); };
        EXPECT_EQ(text(r.book), c.book);
        EXPECT_EQ(text(r.price), c.price);
        EXPECT_EQ(r.counted, U(c.counted));
        EXPECT_EQ(text(r.difference), c.difference);
        EXPECT_EQ(text(r.difference2), c.difference2);
        EXPECT_EQ(text(r.differenceAmount()), c.amount);
        EXPECT_EQ(text(summary.total), c.amount);
        EXPECT_EQ(summary.stagedKeys.size(), 2);
    }
}

TEST_P(Stocktake, TheSaveWritesTheSignedDifferenceAndTheCountAndBookStockFollows) {
    const StagingOwner o = owner();
    stage(o, kRice, "7.255", "1");
    stage(o, kOil, "0");
    stage(o, kRice, "1");
    // A staged item the catalogue no longer has is left out and cleared with the rest.
    exec("insert into kovarin_temp (temp_ylderfnbr, temp_yldespnbr, temp_yldename, temp_yldemany, "
         "temp_yldeunit, temp_yldeprice, temp_yldetype, temp_jsrid, temp_station, temp_to) values "
         "('yl90000002', ?, '旧货', 3, '个', 1, ?, ?, ?, ?)",
         {kGone, o.type, o.user, o.station, o.to});
    exec("insert into kovarin_temp (temp_ylderfnbr, temp_yldespnbr, temp_yldename, temp_yldemany, "
         "temp_yldetype, temp_jsrid, temp_station, temp_to) values ('yl90000001', ?, '大米', 5, ?, ?, "
         "'st-2', ?)",
         {kRice, kStocktake, kUser, kRoom}); // another station's count stays
    QString key;
    const db::Outcome out = SaveCount(o, {At("2024-05-05 12:00:00"), kRoom, " 月中盘点 "}, kKeeperUser, &key);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_TRUE(key.startsWith("20240505")) << key.toStdString();
    EXPECT_EQ(scalar("select ylmatype from kovarin_ylmaster where ylmarfnbr = ?", {key}), kStocktake);
    EXPECT_EQ(scalar("select ylmajsr from kovarin_ylmaster where ylmarfnbr = ?", {key}), "库管");
    EXPECT_EQ(scalar("select ylmadesc from kovarin_ylmaster where ylmarfnbr = ?", {key}), "月中盘点");
    EXPECT_EQ(scalar("select count(*) from kovarin_ylmaster where ylmarfnbr = ? and yljine is null", {key}),
              "1");
    // Oil (code 01) first: counted 0 of 5 at 12.00, no second unit. Rice: 8.255 of 10, each figure
    // saved whole, though the list shows it to two places: counted 8.255, difference -1.745.
    EXPECT_EQ(linesOf(key), QStringList({"sp000002 -5.00 12.00 0.00  0.00 0.00",
                                         "sp000001 -1.75 4.00 -1.00 袋 8.26 1.00"}));
    const auto saved = [&](const char *column) {
        return db::Quantity::FromValueOrZero(scalar(
            QString("select %1 from kovarin_yldetail where yldemanbr = ? and yldespnbr = ?").arg(column),
            {key, kRice}));
    };
    EXPECT_EQ(saved("yldemany"), *db::Quantity::Parse("-1.745"));
    EXPECT_EQ(saved("yldespshl"), *db::Quantity::Parse("8.255"));
    EXPECT_EQ(count("kovarin_temp"), "1");
    // The book stock of the count's date is now the count; the later vouchers move on from it.
    StockFigure counted;
    ASSERT_EQ(StockQuantity(kRice, kRoom, &counted, At("2024-05-05 12:00:00")), db::kOk);
    EXPECT_EQ(counted.quantity, *db::Quantity::Parse("8.255"));
    EXPECT_EQ(stockAt(kOil, At("2024-05-05 12:00:00")), "0.00/0.00");
    EXPECT_EQ(stockAt(kRice), "12.26/2.00");
}

TEST_P(Stocktake, RefusalsWriteNothingAndKeepTheStaging) {
    const StagingOwner o = owner();
    EXPECT_EQ(SaveCount(o, {At("2024-05-05 12:00:00"), kRoom, {}}, kKeeperUser).status, kNoLines);
    stage(o, kRice, "8");
    exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmajsr, ylmaflag, ylmato) values "
         "('202405001', '结算单', '2024-05-05 12:00:00', '库管', '正常', ?)",
         {kRoom});
    struct Case {
        const char *date;
        QString room, refusal;
    };
    const Case cases[] = {
        {"2024-05-05 12:00:00", kRoom, kLockStocktake}, // at the settlement's instant
        {"2024-05-04 12:00:00", kRoom, kLockStocktake},
        {"2024-05-06 12:00:00", kForeignRoom, kNoStoreroomAccess},
        {"2024-05-06 12:00:00", "", kChooseStoreroom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        StagingOwner other = o;
        other.to = c.room;
        const db::Outcome out = SaveCount(other, {At(c.date), c.room, {}}, kKeeperUser);
        EXPECT_TRUE(out.refused);
        EXPECT_EQ(out.status, c.refusal);
    }
    EXPECT_EQ(count("kovarin_ylmaster"), "3");
    EXPECT_EQ(count("kovarin_temp"), "1");
    EXPECT_TRUE(SaveCount(o, {At("2024-05-06 12:00:00"), kRoom, {}}, kKeeperUser).ok());
    EXPECT_EQ(count("kovarin_temp"), "0");
}

TEST_P(Stocktake, StagingAndChangingTakeACountOfZeroAndRefuseANegative) {
    const StagingOwner o = owner();
    const QString key = stage(o, kRice, "0");
    db::Outcome out = StageLine(o, {kRice, "大米", "公斤", "袋"}, U("-1"), U("4.5"), U("0"));
    EXPECT_TRUE(out.refused);
    EXPECT_EQ(out.status, kCountNegative);
    EXPECT_TRUE(ChangeStagedLine(o, key, U("0.001"), U("0"), std::nullopt).ok());
    out = ChangeStagedLine(o, key, U("-0.5"), U("0"), std::nullopt);
    EXPECT_EQ(out.status, kCountNegative);
    EXPECT_EQ(scalar("select temp_yldemany from kovarin_temp where temp_ylderfnbr = ?", {key}).toDouble(),
              0.001);
    // The entry editors still refuse 0.
    StagingOwner outbound = owner(kOutbound);
    EXPECT_EQ(StageLine(outbound, {kRice, "大米", "公斤", "袋"}, U("0"), U("4.5"), U("0")).status,
              kQuantityNotPositive);
}

// Two windows of one station save the same count at once: one voucher, the other refused.
TEST_P(Stocktake, TheSameCountSavedTwiceAtOnceMakesOneVoucher) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        exec("delete from kovarin_temp");
        exec("delete from kovarin_yldetail where yldemanbr like '20240506%'");
        exec("delete from kovarin_ylmaster where ylmarfnbr like '20240506%'");
        const StagingOwner o = owner();
        stage(o, kRice, "8");
        stage(o, kOil, "4");
        db::Outcome saved[2];
        QString keys[2];
        RunStations(2, [&](int station) {
            saved[station] =
                SaveCount(o, {At("2024-05-06 12:00:00"), kRoom, {}}, kKeeperUser, &keys[station]);
        });
        const int winner = saved[0].ok() ? 0 : 1;
        ASSERT_TRUE(saved[winner].ok()) << saved[winner].status.toStdString();
        EXPECT_FALSE(saved[1 - winner].ok());
        EXPECT_TRUE(keys[1 - winner].isEmpty());
        EXPECT_EQ(count("kovarin_ylmaster"), "4");
        EXPECT_EQ(linesOf(keys[winner]).size(), 2);
        EXPECT_EQ(count("kovarin_temp"), "0");
    }
}

// The query's side: only the user's storerooms' counts are listed or read, a line shows the book stock
// of its count (C − D), and a void takes the difference out of the book stock again.
TEST_P(Stocktake, TheQueryListsReadsAndVoidsOnlyTheUsersCounts) {
    exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmajsr, ylmaflag, ylmato) values "
         "('20240506000001', '盘点', '2024-05-06 12:00:00', '库管', '正常', ?), "
         "('20240506000002', '盘点', '2024-05-06 13:00:00', '库管', '正常', ?)",
         {kRoom, kForeignRoom});
    exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeunit, yldeprice, "
         "yldemany2, yldeunit2, yldespshl, yldespshl2) values "
         "('2024050600000100001', '20240506000001', ?, -3, '公斤', 2.5, 1, '袋', 12, 3), "
         "('2024050600000100002', '20240506000001', ?, 0.5, '桶', 12, 0, '', 5.5, 0), "
         "('2024050600000200001', '20240506000002', ?, 1, '公斤', 2.5, 0, '', 1, 0)",
         {kRice, kOil, kRice});
    VoucherFilter filter;
    filter.type = kStocktake;
    filter.start = "2024-05-01 00:00:00";
    filter.end = "2024-05-31 23:59:59";
    filter.storeroom = "--全部--";
    filter.state = "--全部--";
    QString status;
    const auto listed = QueryVouchers(filter, kUser, &status);
    ASSERT_EQ(status, db::kOk);
    ASSERT_EQ(listed->recordCount(), 1);
    EXPECT_EQ(listed->value(0).toString().trimmed(), "20240506000001");

    QVector<CountVoucherLine> lines;
    ASSERT_EQ(ReadCountVoucherLines("20240506000002", kUser, &lines), db::kOk);
    EXPECT_TRUE(lines.isEmpty());
    ASSERT_EQ(ReadCountVoucherLines("20240506000001", kUser, &lines), db::kOk);
    ASSERT_EQ(lines.size(), 2);
    // Oil's code sorts first within the one category. (The grid's texts of these lines are
    // tests/storekeeper/test_stockfigures.cpp's.)
    EXPECT_EQ(countFigures(lines[0]), "粮油 豆油 桶  12.00 | 5.00 5.50 0.50 | 0.00 0.00 0.00");
    EXPECT_EQ(countFigures(lines[1]), "粮油 大米 公斤 袋 2.50 | 15.00 12.00 -3.00 | 2.00 3.00 1.00");

    EXPECT_EQ(stockAt(kRice), "11.00/4.00");
    ASSERT_TRUE(VoidVoucher("20240506000001", kUser).ok());
    EXPECT_EQ(stockAt(kRice), "14.00/3.00");
    EXPECT_EQ(VoidVoucher("20240506000001", kUser).status, kVoucherAlreadyVoid);
    EXPECT_FALSE(VoidVoucher("20240506000002", kUser).ok());
    EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = '20240506000002'"), kValid);
}

// What is left on the shelf against the book stock of the count's own date: D = B − C.
TEST_P(Stocktake, TheDerivedOutboundIsTheBookStockOfTheCountsDateMinusTheCount) {
    struct Case {
        const char *date, *counted, *counted2;
        const char *book, *price, *difference, *difference2, *amount;
    };
    const Case cases[] = {
        // back-dated before the second inbound: 10 at 4.00
        {"2024-05-05 12:00:00", "8", "1", "10.00", "4.00", "2.00", "1.00", "8.00"},
        // nothing left: the whole stock of the 15th is issued; the outbound of the 20th is not in it
        {"2024-05-15 09:00:00", "0", "0", "20.00", "4.50", "20.00", "4.00", "90.00"},
        // more on the shelf than on the books issues a negative quantity
        {"2024-05-15 09:00:00", "21.50", "4", "20.00", "4.50", "-1.50", "0.00", "-6.75"},
        // after the outbound: 14 (3 袋)
        {"2024-05-25 18:00:00", "10", "2", "14.00", "4.50", "4.00", "1.00", "18.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date + std::string(" ") + c.counted);
        exec("delete from kovarin_temp");
        const StagingOwner o = owner(kDerivedOutbound);
        stage(o, kRice, c.counted, c.counted2);
        CountSummary summary;
        ASSERT_EQ(ReadCountSummary(o, At(c.date), &summary), db::kOk);
        ASSERT_EQ(summary.rows.size(), 1);
        const CountRow &r = summary.rows.first();
        const auto text = [](auto v) { return v.fixedText(2).toStdString(); };
        EXPECT_EQ(text(r.book), c.book);
        EXPECT_EQ(text(r.price), c.price);
        EXPECT_EQ(text(r.difference), c.difference);
        EXPECT_EQ(text(r.difference2), c.difference2);
        EXPECT_EQ(text(summary.total), c.amount);
    }
    // The stocktake's staged counts are not the derived outbound's.
    stage(owner(), kOil, "1");
    CountSummary summary;
    ASSERT_EQ(ReadCountSummary(owner(kDerivedOutbound), At("2024-05-25 18:00:00"), &summary), db::kOk);
    EXPECT_EQ(summary.rows.size(), 1);
}

// The save issues B − C and keeps C; the book stock becomes the count, its query shows the book
// stock it started from (C + D), and a void gives the issued quantity back.
TEST_P(Stocktake, ADerivedOutboundIssuesTheDifferenceAndItsQueryShowsTheBookStockItStartedFrom) {
    const StagingOwner o = owner(kDerivedOutbound);
    stage(o, kRice, "12", "3");
    stage(o, kOil, "0");
    QString key;
    const db::Outcome out = SaveCount(o, {At("2024-05-15 12:00:00"), kRoom, {}}, kKeeperUser, &key);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_TRUE(key.startsWith("20240515")) << key.toStdString();
    EXPECT_EQ(scalar("select ylmatype from kovarin_ylmaster where ylmarfnbr = ?", {key}), kDerivedOutbound);
    EXPECT_EQ(linesOf(key),
              QStringList({"sp000002 5.00 12.00 0.00  0.00 0.00", "sp000001 8.00 4.50 1.00 袋 12.00 3.00"}));
    EXPECT_EQ(count("kovarin_temp"), "0");
    EXPECT_EQ(stockAt(kRice, At("2024-05-15 12:00:00")), "12.00/3.00");
    EXPECT_EQ(stockAt(kOil, At("2024-05-15 12:00:00")), "0.00/0.00");
    EXPECT_EQ(stockAt(kRice), "6.00/2.00"); // the outbound of the 20th moves on from the count

    VoucherFilter filter;
    filter.type = kDerivedOutbound;
    filter.start = "2024-05-01 00:00:00";
    filter.end = "2024-05-31 23:59:59";
    filter.storeroom = "--全部--";
    filter.state = kValid;
    QString status;
    const auto listed = QueryVouchers(filter, kUser, &status);
    ASSERT_EQ(status, db::kOk);
    ASSERT_EQ(listed->recordCount(), 1);
    EXPECT_EQ(listed->value(0).toString().trimmed(), key);

    QVector<CountVoucherLine> lines;
    ASSERT_EQ(ReadCountVoucherLines(key, kUser, &lines), db::kOk);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(countFigures(lines[0]), "粮油 豆油 桶  12.00 | 5.00 0.00 5.00 | 0.00 0.00 0.00");
    EXPECT_EQ(countFigures(lines[1]), "粮油 大米 公斤 袋 4.50 | 20.00 12.00 8.00 | 4.00 3.00 1.00");

    ASSERT_TRUE(VoidVoucher(key, kUser).ok());
    EXPECT_EQ(stockAt(kRice), "14.00/3.00");
    EXPECT_EQ(stockAt(kOil), "5.00/0.00");
}

// The picker lists what the storeroom's own categories hold at the voucher's date, and stages it with
// nothing left, at the average cost of that date.
TEST_P(Stocktake, ThePickerListsTheStockOfTheVouchersDateAndStagesItWithNothingLeft) {
    exec("insert into kovarin_splb (usrfnbr, usname, usorder, ustype) values ('us000002', '凉菜', 0, "
         "'商品类')");
    exec("insert into kovarin_sp (sprfnbr, spname_cn, spunit, spunit2, spusnbr, spzjnum) values "
         "('sp000003', '拍黄瓜', '份', '', 'us000002', '00')");
    voucher("20240501000002", "入库", "2024-05-01 11:00:00", {{"sp000003", "4", "3", "0", ""}});
    voucher("20240521000001", "出库", "2024-05-21 10:00:00", {{kOil, "5", "12", "0", ""}});
    const auto listed = [](const QVector<StockedItem> &items) {
        QStringList out;
        for (const StockedItem &i : items)
            out << i.item.key + " " + i.quantity.fixedText(2) + " " + i.quantity2.fixedText(2);
        return out;
    };
    struct Case {
        const char *date;
        QStringList categories, expected;
    };
    const Case cases[] = {
        {"2024-05-05 12:00:00", {"us000001", "us000002"}, {"sp000002 5.00 0.00", "sp000001 10.00 2.00"}},
        // the oil issued on the 21st is not listed after it (a stock of 0)
        {"2024-05-25 12:00:00", {"us000001"}, {"sp000001 14.00 3.00"}},
        {"2024-04-30 12:00:00", {"us000001"}, {}},
        {"2024-05-25 12:00:00", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        QVector<StockedItem> items;
        ASSERT_EQ(ReadStockedItems(c.categories, kRoom, At(c.date), &items), db::kOk);
        EXPECT_EQ(listed(items), c.expected);
    }
    // An item with 0.01 left is listed.
    voucher("20240522000001", "入库", "2024-05-22 10:00:00", {{kOil, "0.01", "12", "0", ""}});
    QVector<StockedItem> items;
    ASSERT_EQ(ReadStockedItems({"us000001"}, kRoom, At("2024-05-25 12:00:00"), &items), db::kOk);
    EXPECT_EQ(listed(items), QStringList({"sp000002 0.01 0.00", "sp000001 14.00 3.00"}));

    const StagingOwner o = owner(kDerivedOutbound);
    int staged = 0;
    ASSERT_TRUE(StagePicked(o, {{kRice, "大米", "公斤", "袋"}}, At("2024-05-05 12:00:00"), &staged).ok());
    ASSERT_TRUE(StagePicked(o, {{kOil, "豆油", "桶", ""}, {kRice, "大米", "公斤", "袋"}},
                            At("2024-05-15 12:00:00"), &staged)
                    .ok());
    EXPECT_EQ(staged, 2);
    // Priced at each date's average cost; an item picked twice is staged twice.
    EXPECT_EQ(scalar("select count(*) from kovarin_temp where temp_yldetype = ? and temp_yldemany = 0 and "
                     "temp_yldemany2 = 0",
                     {kDerivedOutbound}),
              "3");
    QVector<StagedLine> lines;
    ASSERT_EQ(ReadStagedLines(o, &lines), db::kOk);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].price.fixedText(2), "4.00");
    EXPECT_EQ(lines[1].price.fixedText(2), "12.00");
    EXPECT_EQ(lines[2].price.fixedText(2), "4.50");
    CountSummary summary;
    ASSERT_EQ(ReadCountSummary(o, At("2024-05-15 12:00:00"), &summary), db::kOk);
    ASSERT_EQ(summary.rows.size(), 2);
    EXPECT_EQ(summary.rows[1].difference.fixedText(2), "20.00"); // the whole stock of the 15th
}

LUMORA_ON_BOTH_ENGINES(Stocktake);
