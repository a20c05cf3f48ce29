// The bar's vouchers, book stock and stocktakes on both engines, on one hand-computed fixture: a bar
// storeroom serving one area, two beverage categories, a day of bar sales on checked-out bills and the
// vouchers around the day's window.
#include "db/status.h"
#include "local_zone.h"
#include "stock/barrecords.h"
#include "stock/barstatements.h"
#include "stock/barstock.h"
#include "stock/barstocktake.h"
#include "stock/catalogue.h"
#include "test_database.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <utility>

using namespace lumora;
using namespace lumora::stock;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;
using stock::StagedLine;

namespace {

const QString kBar = "fk000001";   // listed under 酒水库房, serves area sy01
const QString kStore = "fk000002"; // not listed
const QString kBeer = "sp000001", kCider = "sp000002", kWhisky = "sp000003";
const QString kUser = "us000009";

QDateTime At(const char *text) {
    return QDateTime::fromString(QString::fromUtf8(text), kBarTimeFormat);
}

db::Quantity Q(const char *text) {
    return *db::Quantity::Parse(QString::fromUtf8(text));
}

// The first business day's window and the next one.
const QDateTime kDayStart = At("2024-05-06 05:00:00"), kDayEnd = At("2024-05-07 04:59:59");
const QDateTime kNextStart = At("2024-05-07 05:00:00"), kNextEnd = At("2024-05-08 04:59:59");

} // namespace

class BarRecords : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_fkf (fkrfnbr, fkname) values ('fk000001', '吧台'), ('fk000002', '后库')");
        exec("insert into kovarin_dict (dttype, dtnbr) values ('酒水库房', 'fk000001'), ('酒水类别', "
             "'lb000001'), "
             "('酒水类别', 'lb000002')");
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '啤酒', "
             "'商品类', 1), "
             "('lb000002', '洋酒', '商品类', 2), ('lb000003', '热菜', '商品类', 3), ('lb000004', '原料', "
             "'原料类', 4)");
        exec(
            "insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spunit, spprice, spzjnum, spkjflag) values "
            "('sp000001', 'lb000001', '生啤', '杯', 8, '02', '可见'), "
            "('sp000002', 'lb000001', '果啤', '瓶', null, '03', '可见'), "
            "('sp000003', 'lb000002', '威士忌', '杯', 12.5, '01', '可见'), "
            "('sp000004', 'lb000001', '停售啤酒', '瓶', 6, '01', '隐藏'), "
            "('sp000005', 'lb000003', '鱼香肉丝', '份', 28, '01', '可见')");
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb000001', 'fk000001'), "
             "('lb000002', 'fk000001')");
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy01', 'fk000001')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th000001', '1', 'sy01'), "
             "('th000002', '2', 'sy02')");
        // Bills: what the bar sold in the first window is 生啤 2.5 + 1 (at the end) and 威士忌 1.
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udflag, udjztime) values "
             "('202405060001', 'th000001', '完成', '2024-05-06 12:00:00'), "
             "('202405060002', 'th000002', '完成', '2024-05-06 12:00:00'), "
             "('202405060003', 'th000001', '进行中', '2024-05-06 12:00:00'), "
             "('202405060004', 'th000001', '完成', '2024-05-07 04:59:59'), "
             "('202405070001', 'th000001', '完成', '2024-05-07 05:00:00')");
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany, deutnbr) values "
             "('202405060001001', '202405060001', 'sp000001', 2.5, null), "
             "('202405060001002', '202405060001', 'sp000001', 1, 'ut000001'), "
             "('202405060001003', '202405060001', 'sp000003', 1, ''), "
             "('202405060001004', '202405060001', 'sp000005', 3, null), "
             "('202405060002001', '202405060002', 'sp000001', 5, null), "
             "('202405060003001', '202405060003', 'sp000001', 7, null), "
             "('202405060004001', '202405060004', 'sp000001', 1, null), "
             "('202405070001001', '202405070001', 'sp000001', 9, null)");
        // Vouchers: in at the window's start, a return at its end, one after it, a void one and one of
        // another storeroom.
        voucher("20240501001", kBarInbound, "2024-05-06 05:00:00", kBar, "正常",
                {{kBeer, "24"}, {kWhisky, "6"}});
        voucher("20240501002", kBarReturn, "2024-05-07 04:59:59", kBar, "正常", {{kBeer, "2"}});
        voucher("20240501003", kBarInbound, "2024-05-07 05:00:00", kBar, "正常", {{kBeer, "100"}});
        voucher("20240501004", kBarInbound, "2024-05-06 09:00:00", kBar, "作废", {{kBeer, "50"}});
        voucher("20240501005", kBarInbound, "2024-05-06 09:00:00", kStore, "正常", {{kBeer, "30"}});
    }

    void voucher(const QString &key, const QString &type, const char *date, const QString &room,
                 const char *flag, const QVector<QPair<QString, const char *>> &lines) {
        exec("insert into js_master (ylmarfnbr, ylmatype, ylmadate, ylmajsr, ylmaflag, ylmato) values "
             "(?, ?, ?, '吧员', ?, ?)",
             {key, type, QString::fromUtf8(date), QString::fromUtf8(flag), room});
        int n = 0;
        for (const auto &[item, quantity] : lines)
            exec("insert into js_detail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeunit, yldeprice) "
                 "values "
                 "(?, ?, ?, ?, '杯', 1)",
                 {key + QString::number(++n).rightJustified(4, '0'), key, item, QString::fromUtf8(quantity)});
    }

    QString stage(const QString &type, const QString &item, const char *quantity, const char *price,
                  const QString &user = kUser, const QString &room = kBar) {
        QString key;
        const db::Outcome staged =
            stock::StageLine(BarStagingOwner(type, user, room), {item, "商品" + item, "杯", {}},
                             *db::UnitCost::Parse(quantity), *db::UnitCost::Parse(price), {}, &key);
        EXPECT_TRUE(staged.ok()) << staged.status.toStdString();
        return key;
    }
    QVector<StagedLine> staged(const QString &type, const QString &user = kUser) {
        QVector<StagedLine> lines;
        EXPECT_EQ(stock::ReadStagedLines(BarStagingOwner(type, user, kBar), &lines), db::kOk);
        return lines;
    }
    BarVoucherDraft draft(const QString &type, const char *date) {
        return {type, At(date), kBar, kUser, "吧员", " 备注 "};
    }
    BarStocktakeSheet compute(const QDateTime &start, const QDateTime &end) {
        BarStocktakeSheet sheet;
        const db::Outcome done = ComputeBarStocktake(kBar, {"lb000001", "lb000002"}, start, end, &sheet);
        EXPECT_TRUE(done.ok()) << done.status.toStdString();
        return sheet;
    }
    QString saveDay(const QDateTime &start, const QDateTime &end) {
        QString key;
        const db::Outcome saved =
            SaveBarStocktake(compute(start, end), {"lb000001", "lb000002"}, end, "吧员", &key);
        EXPECT_TRUE(saved.ok()) << saved.status.toStdString();
        return key;
    }
    QString count(const char *table) { return scalar(QString("select count(*) from ") + table); }
    QString serverDay() { return scalar("select sysdate()").left(10).remove('-'); }
};

// A save: one voucher keyed by the server's date, its lines numbered in order at the typed prices, the
// total Σ quantity × price rounded once, and only the saved lines leave the staging.
TEST_P(BarRecords, AVoucherSavesItsStagedLinesAtTheirTypedPricesInOneGo) {
    stage(kBarInbound, kBeer, "2", "7.5");
    stage(kBarInbound, kWhisky, "1.333", "3");
    const QString others = stage(kBarInbound, kBeer, "4", "8", "us000010");
    const QString otherType = stage(kBarReturn, kBeer, "1", "8");

    QString key;
    const db::Outcome saved =
        SaveBarVoucher(draft(kBarInbound, "2024-05-09 10:00:00"), staged(kBarInbound), &key);
    ASSERT_TRUE(saved.ok()) << saved.status.toStdString();
    EXPECT_EQ(key, serverDay() + "001");
    EXPECT_EQ(scalar("select ylmadate from js_master where ylmarfnbr = ?", {key}).left(19).replace('T', ' '),
              "2024-05-09 10:00:00");
    EXPECT_EQ(scalar("select ylmadesc from js_master where ylmarfnbr = ?", {key}), "备注");
    EXPECT_EQ(
        db::Money::FromValueOrZero(scalar("select yljine from js_master where ylmarfnbr = ?", {key})).text(),
        "19")
        << "15 + 3.999, rounded once";
    EXPECT_EQ(
        scalar("select group_concat(ylderfnbr) from (select ylderfnbr from js_detail where yldemanbr = ? "
               "order by ylderfnbr) x",
               {key}),
        key + "0001," + key + "0002");
    EXPECT_EQ(db::Money::FromValueOrZero(
                  scalar("select yldeprice from js_detail where ylderfnbr = ?", {key + "0001"}))
                  .text(),
              "7.5");
    EXPECT_EQ(count("kovarin_temp"), "2");
    EXPECT_EQ(scalar("select count(*) from kovarin_temp where temp_ylderfnbr in (?, ?)", {others, otherType}),
              "2");

    // The next voucher of the day, of the other type, takes the next number.
    QString next;
    ASSERT_TRUE(SaveBarVoucher(draft(kBarReturn, "2024-05-09 11:00:00"), staged(kBarReturn), &next).ok());
    EXPECT_EQ(next, serverDay() + "002");
    // No lines: nothing to save, nothing said.
    const db::Outcome empty = SaveBarVoucher(draft(kBarReturn, "2024-05-09 11:00:00"), {}, &next);
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(next.isEmpty());
}

// Every refusal writes nothing and leaves the staging as it was.
TEST_P(BarRecords, ARefusedSaveWritesNothingAndKeepsTheStaging) {
    saveDay(kDayStart, kDayEnd);
    const QString masters = count("js_master"), details = count("js_detail");
    struct Case {
        const char *what;
        QString storeroom;
        const char *date;
        std::function<void(QVector<StagedLine> &)> change;
        QString refusal;
    };
    const QVector<Case> cases = {
        {"no unit", kBar, "2024-05-09 10:00:00", [](auto &l) { l[0].unit = " "; },
         "商品：商品sp000001" + kBarLineNoUnit},
        {"zero", kBar, "2024-05-09 10:00:00", [](auto &l) { l[0].quantity = {}; },
         "商品：商品sp000001" + kBarLineBadQuantity},
        {"zero as saved", kBar, "2024-05-09 10:00:00",
         [](auto &l) { l[0].quantity = db::UnitCost::FromUnits(400); },
         "商品：商品sp000001" + kBarLineBadQuantity},
        {"negative", kBar, "2024-05-09 10:00:00", [](auto &l) { l[0].quantity = -l[0].quantity; },
         "商品：商品sp000001" + kBarLineBadQuantity},
        {"negative price", kBar, "2024-05-09 10:00:00", [](auto &l) { l[0].price = -l[0].price; },
         "商品：商品sp000001" + kBarLineBadPrice},
        {"not a bar storeroom", kStore, "2024-05-09 10:00:00", [](auto &) {}, kBarStoreroomNotListed},
        {"at the window's end", kBar, "2024-05-07 04:59:59", [](auto &) {}, kBarDateTaken},
        {"inside the window", kBar, "2024-05-06 12:00:00", [](auto &) {}, kBarDateTaken},
        {"before the window", kBar, "2024-05-01 12:00:00", [](auto &) {}, kBarDateTaken},
        {"a line gone meanwhile", kBar, "2024-05-09 10:00:00",
         [](auto &l) {
             l << l[0];
             l.last().key = "yl99999999";
         },
         kBarLineGone},
    };
    stage(kBarInbound, kBeer, "2", "7.5");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QVector<StagedLine> lines = staged(kBarInbound);
        c.change(lines);
        BarVoucherDraft d = draft(kBarInbound, c.date);
        d.storeroom = c.storeroom;
        QString key = "x";
        const db::Outcome saved = SaveBarVoucher(d, lines, &key);
        EXPECT_TRUE(saved.refused);
        EXPECT_EQ(saved.status, c.refusal);
        EXPECT_TRUE(key.isEmpty());
        EXPECT_EQ(count("js_master"), masters);
        EXPECT_EQ(count("js_detail"), details);
        EXPECT_EQ(count("kovarin_temp"), "1");
    }
    // One second after the window is free.
    EXPECT_TRUE(SaveBarVoucher(draft(kBarInbound, "2024-05-07 05:00:00"), staged(kBarInbound)).ok());
}

// The void goes by the voucher's date against the stocktaken windows, never by key order.
TEST_P(BarRecords, AVoidIsRefusedForAStocktakenDateAndForAVoidVoucher) {
    saveDay(kDayStart, kDayEnd);
    struct Case {
        QString key;
        QString refusal; // empty: voided
    } cases[] = {
        {"20240501002", kBarDateTaken}, // at the window's end, though its key is older than the stocktake's
        {"20240501003", ""},            // one second after
        {"20240501003", kBarAlreadyVoid},
        {"20240501004", kBarAlreadyVoid},
        {"nosuchkey", kBarVoucherGone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const db::Outcome voided = VoidBarVoucher(c.key);
        EXPECT_EQ(voided.refused, !c.refusal.isEmpty());
        EXPECT_EQ(c.refusal.isEmpty() ? db::kOk : c.refusal, voided.status);
    }
    EXPECT_EQ(scalar("select ylmaflag from js_master where ylmarfnbr = '20240501002'"), "正常");
    EXPECT_EQ(scalar("select ylmaflag from js_master where ylmarfnbr = '20240501003'"), "作废");
}

// The chain: the first window opens at zero, counts the vouchers and sales at both of its ends and
// nowhere else; its closing opens the next window.
TEST_P(BarRecords, TheStocktakeChainCarriesTheClosingIntoTheNextWindow) {
    struct Expected {
        QString item;
        const char *opening, *inbound, *returned, *sold, *closing;
    };
    const QVector<Expected> first = {
        {kBeer, "0", "24", "2", "3.5", "18.5"},
        {kCider, "0", "0", "0", "0", "0"},
        {kWhisky, "0", "6", "0", "1", "5"},
    };
    const QVector<Expected> second = {
        {kBeer, "18.5", "100", "0", "9", "109.5"},
        {kCider, "0", "0", "0", "0", "0"},
        {kWhisky, "5", "0", "0", "0", "5"},
    };
    const auto check = [](const BarStocktakeSheet &sheet, const QVector<Expected> &expected) {
        ASSERT_EQ(sheet.lines.size(), expected.size()) << "visible items of the ticked categories only";
        for (int i = 0; i < expected.size(); ++i) {
            const BarStocktakeLine &l = sheet.lines[i];
            const Expected &e = expected[i];
            SCOPED_TRACE(e.item.toStdString());
            EXPECT_EQ(l.item, e.item);
            EXPECT_EQ(l.opening, Q(e.opening));
            EXPECT_EQ(l.inbound, Q(e.inbound));
            EXPECT_EQ(l.returned, Q(e.returned));
            EXPECT_EQ(l.sold, Q(e.sold));
            EXPECT_EQ(l.closing(), Q(e.closing));
        }
    };
    BarStocktakeRef none;
    ASSERT_EQ(LatestBarStocktake(kBar, &none), db::kOk);
    EXPECT_FALSE(none.found);
    const BarStocktakeSheet day = compute(kDayStart, kDayEnd);
    check(day, first);
    EXPECT_EQ(day.lines[0].category, "啤酒");
    EXPECT_FALSE(day.lines[1].price.has_value());
    EXPECT_EQ(day.amountTotal().as<db::Money>().text(), "40.5") << "3.5 × 8 + 1 × 12.5, no price counts 0";

    QString key;
    ASSERT_TRUE(
        SaveBarStocktake(day, {"lb000001", "lb000002"}, At("2024-05-07 09:00:00"), "吧员", &key).ok());
    EXPECT_EQ(scalar("select ylmadate1 from js_master where ylmarfnbr = ?", {key}).left(19).replace('T', ' '),
              "2024-05-06 05:00:00");
    EXPECT_EQ(
        db::Money::FromValueOrZero(scalar("select yljine from js_master where ylmarfnbr = ?", {key})).text(),
        "40.5");
    EXPECT_EQ(db::Quantity::FromValueOrZero(scalar(
                  "select ylqmmany from js_detail where yldemanbr = ? and yldespnbr = ?", {key, kBeer})),
              Q("18.5"));

    BarStocktakeRef latest;
    ASSERT_EQ(LatestBarStocktake(kBar, &latest), db::kOk);
    EXPECT_EQ(CheckBarWindow(latest, kNextStart, kNextEnd), BarWindowCheck::Fine);
    check(compute(kNextStart, kNextEnd), second);

    // Another storeroom serves no area: its stocktake takes its own vouchers and none of the bar's sales.
    BarStocktakeSheet store;
    ASSERT_TRUE(ComputeBarStocktake(kStore, {"lb000001"}, kDayStart, kDayEnd, &store).ok());
    ASSERT_FALSE(store.lines.isEmpty());
    EXPECT_EQ(store.lines[0].item, kBeer);
    EXPECT_EQ(store.lines[0].inbound, Q("30"));
    EXPECT_EQ(store.lines[0].closing(), Q("30")) << "another storeroom sells nothing at the bar's tables";
}

TEST_P(BarRecords, WindowsFollowEachOtherOneSecondApart) {
    BarStocktakeRef previous{true, "k", kDayStart, kDayEnd};
    struct Case {
        BarStocktakeRef previous;
        QDateTime start, end;
        BarWindowCheck check;
    } cases[] = {
        {previous, kNextStart, kNextEnd, BarWindowCheck::Fine},
        {previous, kDayEnd, kNextEnd, BarWindowCheck::Overlap},
        {previous, kDayStart, kNextEnd, BarWindowCheck::Overlap},
        {previous, kNextStart.addSecs(1), kNextEnd, BarWindowCheck::Gap},
        {previous, kNextEnd, kNextStart, BarWindowCheck::Reversed},
        {{}, kNextStart, kNextStart, BarWindowCheck::Fine},
        {{}, kNextEnd, kNextStart, BarWindowCheck::Reversed},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckBarWindow(c.previous, c.start, c.end), c.check) << c.start.toString().toStdString();
}

// Two stations save the same day at once: one stocktake, the other refused; and a sheet computed before
// a voucher of its window came in is refused, not saved with stale figures.
TEST_P(BarRecords, TwoStocktakesRacingMakeOneAndAStaleSheetIsRefused) {
    const BarStocktakeSheet sheet = compute(kDayStart, kDayEnd);
    db::Outcome saved[2];
    QString keys[2];
    RunStations(2, [&](int station) {
        saved[station] = SaveBarStocktake(sheet, {"lb000001", "lb000002"}, kDayEnd, "吧员", &keys[station]);
    });
    const int winner = saved[0].ok() ? 0 : 1;
    ASSERT_TRUE(saved[winner].ok()) << saved[winner].status.toStdString();
    EXPECT_TRUE(saved[1 - winner].refused);
    EXPECT_EQ(saved[1 - winner].status, kBarWindowOverlap);
    EXPECT_TRUE(keys[1 - winner].isEmpty());
    EXPECT_EQ(scalar("select count(*) from js_master where ylmatype = '酒水盘点'"), "1");

    const BarStocktakeSheet next = compute(kNextStart, kNextEnd);
    stage(kBarInbound, kBeer, "1", "8");
    ASSERT_TRUE(SaveBarVoucher(draft(kBarInbound, "2024-05-07 12:00:00"), staged(kBarInbound)).ok());
    const db::Outcome stale = SaveBarStocktake(next, {"lb000001", "lb000002"}, kNextEnd, "吧员");
    EXPECT_EQ(stale.status, kBarStocktakeStale);
    EXPECT_EQ(scalar("select count(*) from js_master where ylmatype = '酒水盘点'"), "1");
}

// A voucher saved or voided inside the window while the stocktake of that window is saved: never both,
// so the stocktake's figures always hold what its window ends up with.
TEST_P(BarRecords, AVoucherRacingTheStocktakeOfItsWindowNeverSlipsPastIt) {
    for (bool voiding : {false, true}) {
        SCOPED_TRACE(voiding ? "void" : "save");
        exec("delete from js_master where ylmatype = '酒水盘点'");
        exec("update js_master set ylmaflag = '正常' where ylmarfnbr = '20240501001'");
        const BarStocktakeSheet sheet = compute(kDayStart, kDayEnd);
        stage(kBarInbound, kBeer, "5", "8");
        const QVector<StagedLine> lines = staged(kBarInbound);
        db::Outcome voucher, stocktake;
        RunStations(2, [&](int station) {
            if (station == 0)
                stocktake = SaveBarStocktake(sheet, {"lb000001", "lb000002"}, kDayEnd, "吧员");
            else if (voiding)
                voucher = VoidBarVoucher("20240501001");
            else
                voucher = SaveBarVoucher(draft(kBarInbound, "2024-05-06 20:00:00"), lines);
        });
        EXPECT_NE(voucher.ok(), stocktake.ok())
            << voucher.status.toStdString() << " / " << stocktake.status.toStdString();
        EXPECT_EQ(voucher.ok() ? stocktake.status : voucher.status,
                  voucher.ok() ? kBarStocktakeStale : kBarDateTaken);
        exec("delete from kovarin_temp");
    }
}

// A void holds the storeroom's write lock from its check to its write. A stocktake that another
// station saves at that very moment is kept out (a station that will not wait for the lock fails at
// once) and, saved once the void is done, finds its figures moved. Without the lock it would get in:
// counted with the voucher, or on top of the stocktake, that the void then voids all the same.
TEST_P(BarRecords, NoStocktakeGetsInBetweenAVoidsCheckAndItsWrite) {
    const std::thread::id here = std::this_thread::get_id();
    // Runs voidIt here; the moment it is about to write, another station saves sheet. Answers the
    // void's outcome and the stocktake's.
    const auto raced = [&](const std::function<db::Outcome()> &voidIt, const BarStocktakeSheet &sheet) {
        db::Outcome stocktake;
        bool fired = false;
        db::SetStatementObserver([&](const QString &statement, bool inTransaction) {
            if (std::this_thread::get_id() != here || !inTransaction || fired ||
                !statement.startsWith("update js_master set ylmaflag"))
                return;
            fired = true;
            RunStations(1, [&](int) {
                EXPECT_EQ(lumora::testing::StopWaitingForLocks(), db::kOk);
                stocktake = SaveBarStocktake(sheet, {"lb000001", "lb000002"}, sheet.end, "吧员");
            });
        });
        const db::Outcome voided = voidIt();
        db::SetStatementObserver({});
        EXPECT_TRUE(fired) << "the void reached its write";
        return std::pair{voided, stocktake};
    };
    const auto validStocktakes = [&] {
        return scalar("select count(*) from js_master where ylmatype = '酒水盘点' and ylmaflag = '正常'");
    };

    {
        SCOPED_TRACE("a voucher of the window voided");
        const BarStocktakeSheet day = compute(kDayStart, kDayEnd);
        const auto [voided, counted] = raced([] { return VoidBarVoucher("20240501001"); }, day);
        EXPECT_TRUE(voided.ok()) << voided.status.toStdString();
        EXPECT_TRUE(counted.failed()) << counted.status.toStdString();
        EXPECT_EQ(validStocktakes(), "0");
        EXPECT_EQ(SaveBarStocktake(day, {"lb000001", "lb000002"}, kDayEnd, "吧员").status,
                  kBarStocktakeStale);
    }
    {
        SCOPED_TRACE("the stocktake before it voided");
        const QString first = saveDay(kDayStart, kDayEnd);
        const BarStocktakeSheet next = compute(kNextStart, kNextEnd);
        const auto [voided, onTop] = raced([&] { return VoidBarStocktake(first); }, next);
        EXPECT_TRUE(voided.ok()) << voided.status.toStdString();
        EXPECT_TRUE(onTop.failed()) << onTop.status.toStdString();
        EXPECT_EQ(validStocktakes(), "0");
        EXPECT_EQ(SaveBarStocktake(next, {"lb000001", "lb000002"}, kNextEnd, "吧员").status,
                  kBarStocktakeStale);
    }
}

TEST_P(BarRecords, StocktakesAreVoidedLatestFirst) {
    const QString first = saveDay(kDayStart, kDayEnd);
    const QString second = saveDay(kNextStart, kNextEnd);
    exec("insert into js_master (ylmarfnbr, ylmatype, ylmadate, ylmadate1, ylmadate2, ylmaflag, ylmato) "
         "values "
         "('20240601001', '酒水盘点', '2024-06-01 00:00:00', '2024-05-09 05:00:00', '2024-05-10 04:59:59', "
         "'正常', "
         "'fk000002')");
    EXPECT_EQ(VoidBarStocktake(first).status, kBarLaterStocktake) << "by window, not by key";
    EXPECT_TRUE(VoidBarStocktake(second).ok());
    EXPECT_EQ(VoidBarStocktake(second).status, kBarAlreadyVoid);
    EXPECT_TRUE(VoidBarStocktake(first).ok()) << "another storeroom's later stocktake does not block";
    BarStocktakeRef latest;
    ASSERT_EQ(LatestBarStocktake(kBar, &latest), db::kOk);
    EXPECT_FALSE(latest.found);
}

TEST_P(BarRecords, TheScopeListsKeepEachKeyOnceAndShowOnlyWhatExists) {
    EXPECT_EQ(SaveScope(kBarCategoryList, {"lb000001", "lb999999"}).status, kChosenCategoryGone);
    ASSERT_TRUE(SaveScope(kBarCategoryList, {" lb000002", "lb000001", "lb000002", ""}).ok());
    EXPECT_EQ(scalar("select count(*) from kovarin_dict where dttype = '酒水类别'"), "2");
    exec("insert into kovarin_dict (dttype, dtnbr) values ('酒水类别', 'lb999999')");
    QVector<BarKeyedName> rows;
    ASSERT_EQ(ReadBarCategories(&rows), db::kOk);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, "啤酒");
    EXPECT_EQ(rows[1].key, "lb000002");
    ASSERT_EQ(ReadScopeCandidates(kBarCategoryList, &rows), db::kOk);
    EXPECT_EQ(rows.size(), 3) << "menu categories only";
    ASSERT_TRUE(SaveScope(kBarStoreroomList, {}).ok());
    ASSERT_EQ(ReadBarStorerooms(&rows), db::kOk);
    EXPECT_TRUE(rows.isEmpty());
}

// The query shows each stored time as it is stored, also where the local clock skips an hour or runs
// one twice; a time stored in ISO form is shown in the bar's form, and an inbound voucher has no window.
TEST_P(BarRecords, TheQueryShowsTheStoredTimesAcrossTheClockChanges) {
    const fixture::LocalZone zone(fixture::kZoneWithClockChanges);
    struct Case {
        const char *key, *date, *start, *end, *shownStart;
    };
    const Case cases[] = {
        {"20240331001", "2024-03-31 01:59:59", "2024-03-30 05:00:00", "2024-03-31 01:59:59",
         "2024-03-30 05:00:00"},
        {"20240331002", "2024-03-31 02:30:00", "2024-03-31 02:00:00", "2024-03-31 02:59:59",
         "2024-03-31 02:00:00"},
        {"20240331003", "2024-03-31 03:00:00", "2024-03-31 03:00:00", "2024-03-31 04:59:59",
         "2024-03-31 03:00:00"},
        {"20241027001", "2024-10-27 02:30:00", "2024-10-27 02:00:00", "2024-10-27 02:59:59",
         "2024-10-27 02:00:00"},
        {"20241027002", "2024-10-27 03:00:00", "2024-10-27T03:00:00", "2024-10-27 04:59:59",
         "2024-10-27 03:00:00"},
    };
    for (const Case &c : cases)
        exec("insert into js_master (ylmarfnbr, ylmatype, ylmadate, ylmadate1, ylmadate2, ylmaflag, "
             "ylmato) values (?, ?, ?, ?, ?, ?, ?)",
             {c.key, kBarStocktake, c.date, c.start, c.end, kBarValid, kBar});
    BarVoucherFilter filter{
        kBarStocktake, kBar, kBarValid, "", At("2024-01-01 00:00:00"), At("2024-12-31 23:59:59")};
    QVector<BarVoucherRow> rows;
    ASSERT_EQ(ReadBarVouchers(filter, &rows), db::kOk);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (int i = 0; i < rows.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.key);
        EXPECT_EQ(rows[i].key, QString(c.key));
        EXPECT_EQ(rows[i].date, QString(c.date));
        EXPECT_EQ(rows[i].start, QString(c.shownStart));
        EXPECT_EQ(rows[i].end, QString(c.end));
    }
    filter.type = kBarInbound;
    ASSERT_EQ(ReadBarVouchers(filter, &rows), db::kOk);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0].date, "2024-05-06 05:00:00");
    EXPECT_EQ(rows[0].start, "");
    EXPECT_EQ(rows[0].end, "");
}

// A quantity of three places goes whole through the bar: its voucher and query, the day's stocktake,
// the next day's opening and the statements of the day.
TEST_P(BarRecords, AQuantityOfThreePlacesGoesWholeThroughTheBar) {
    // 威士忌: 6 in at the day's start and 1.235 more at 12.50; 1 sold and 0.375 more.
    stage(kBarInbound, kWhisky, "1.235", "12.5");
    QString key;
    ASSERT_TRUE(SaveBarVoucher(draft(kBarInbound, "2024-05-06 10:00:00"), staged(kBarInbound), &key).ok());
    exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany, deutnbr) values "
         "('202405060001005', '202405060001', 'sp000003', 0.375, null)");
    QVector<BarLineRow> lines;
    ASSERT_EQ(ReadBarLines(key, &lines), db::kOk);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].quantity.value_or(db::Quantity()).text(), "1.235");
    EXPECT_EQ(lines[0].amount().text(), "15.4375");

    const QString day = saveDay(kDayStart, kDayEnd);
    EXPECT_EQ(
        db::Quantity::FromValueOrZero(
            scalar("select ylqmmany from js_detail where yldemanbr = ? and yldespnbr = ?", {day, kWhisky}))
            .text(),
        "5.86");
    const BarStocktakeSheet next = compute(kNextStart, kNextEnd);
    ASSERT_EQ(next.lines.size(), 3);
    EXPECT_EQ(next.lines[2].item, kWhisky);
    EXPECT_EQ(next.lines[2].opening.text(), "5.86");

    // The day's statements: what came in, what was sold and what was left, each of the whisky's.
    const BarStatementSelection selection{kDayStart.toString(kBarTimeFormat),
                                          kDayEnd.toString(kBarTimeFormat),
                                          kBar,
                                          " ",
                                          {"lb000001", "lb000002"}};
    const auto whisky = [&](BarStatementType type, const QStringList &fields) {
        std::shared_ptr<db::RecordSet> rows;
        EXPECT_EQ(ReadBarStatement(BarStatementKindOf(type), selection, false, &rows), db::kOk);
        QStringList figures;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            if (rows->value(barfield::kItemKey).toString().trimmed() == kWhisky)
                for (const QString &f : fields)
                    figures << rows->value(f).toString();
        return figures.join('|');
    };
    EXPECT_EQ(whisky(BarStatementType::Inbound, {barfield::kQuantity}), "7.235");
    EXPECT_EQ(whisky(BarStatementType::Stocktake,
                     {barfield::kOpening, barfield::kInbound, barfield::kSales, barfield::kClosing}),
              "0|7.235|1.375|5.86");
}

LUMORA_ON_BOTH_ENGINES(BarRecords);

// A stored time is shown by its first 19 characters in the bar's form: as stored where they are of it,
// read as a time otherwise (ISO), and as nothing where they read as no time.
TEST(BarTimeTexts, AStoredTimeShowsByItsFirstNineteenCharacters) {
    const struct {
        const char *stored, *shown;
    } cases[] = {
        {"2024-05-06 05:00:00", "2024-05-06 05:00:00"},
        {"2024-05-06 05:00:00.250", "2024-05-06 05:00:00"},
        {"2024-05-06T05:00:00", "2024-05-06 05:00:00"},
        {"2024-05-06T05:00:00.250", "2024-05-06 05:00:00"},
        {"2024-02-30 05:00:00", ""},
        {"yesterday", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BarTimeText(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
}
