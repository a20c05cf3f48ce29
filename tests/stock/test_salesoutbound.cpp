// The sales-driven outbound's computation on both engines, over a hand-computed day: which bill
// lines a shared storeroom's business day takes, the items' average costs, the subtotals and the
// total as shown and as stored, and the grid's tie to the storeroom and day it was computed for.
#include "db/status.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/salesoutbound.h"
#include "stock/settlementrecords.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::stock;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;

namespace {

const QString kRoom = "fk900001", kOtherRoom = "fk900002";
const QString kDrinks = "lb900001", kSnacks = "lb900002", kColdDishes = "lb900003", kRaw = "lb900004";
// The fixture spells this day out again in its bill times, and the save tests do so in their
// voucher keys and timestamps, so changing it here alone breaks them.
const QDate kDay(2026, 3, 10);
const QString kUser = "us900001";
// The id must match the kovarin_ufrelation row SetUp inserts, or saves to kRoom are refused for
// lack of access. The name is what a saved voucher is expected to carry in ylmajsr.
const session::User kKeeperUser{kUser, "库管"};

// A grid row as one text: category/item/name unit quantity price amount unit2 quantity2.
QStringList Shown(const SalesOutboundGrid &grid) {
    QStringList rows;
    for (const SalesOutboundRow &r : grid.rows) {
        const char *kind = r.kind == SalesRowKind::Item       ? ""
                           : r.kind == SalesRowKind::Subtotal ? "小计："
                                                              : "合计：";
        // All nine values go into one arg call, so a percent sign inside a value is not taken for
        // a marker. simplified() then closes the gap an empty column leaves: 薯条 has no second
        // unit, so its row ends "3.02 0.00" with nothing between, and a subtotal shrinks to its
        // label and amount.
        rows << QString("%1%2 %3 %4 %5 %6 %7 %8 %9")
                    .arg(kind, r.kind == SalesRowKind::Item ? r.category + "/" + r.item : QString(), r.name,
                         r.unit, r.shownQuantity(), r.shownPrice(), r.shownAmount(), r.unit2,
                         r.shownQuantity2())
                    .trimmed()
                    .simplified();
    }
    return rows;
}

} // namespace

// 饮料 and 小吃 are shared and linked to the storeroom, 凉菜 is shared but linked elsewhere; 大厅
// is served by the storeroom, 包间 is not. 可乐 came in 10 @ 2.00 and 5 @ 2.60 (average 2.20), 薯条
// 3 @ 1.00 and 3 @ 1.01 (1.005); 雪碧 never came in (0).
class SalesOutbound : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before any statement runs against the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values (?, '主库房', 1), (?, '冷库', 2)",
             {kRoom, kOtherRoom});
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values (?, '饮料', '商品类', 1), "
             "(?, '小吃', '商品类', 2), (?, '凉菜', '商品类', 3), (?, '干货', '原料类', 4)",
             {kDrinks, kSnacks, kColdDishes, kRaw});
        // The raw-material category is shared like the menu ones, so its absence from the offered
        // categories can only come from its ustype.
        for (const QString &c : {kDrinks, kSnacks, kColdDishes, kRaw})
            exec("insert into kovarin_dict (dttype, dtnbr) values ('共用类别', ?)", {c});
        exec("insert into kovarin_dict (dttype, dtnbr) values ('共用库房', ?)", {kRoom});
        // 凉菜 hangs on the other storeroom, so 拍黄瓜 in bill b1 must stay out of kRoom's grid even
        // when its category is ticked.
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values (?, ?), (?, ?), (?, ?)",
             {kDrinks, kRoom, kSnacks, kRoom, kColdDishes, kOtherRoom});
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy900001', '大厅'), ('sy900002', '包间')");
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy900001', ?), ('sy900002', ?)",
             {kRoom, kOtherRoom});
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th900001', '101', 'sy900001'), "
             "('th900002', '201', 'sy900002')");
        // 雪碧 has the higher key but the lower spzjnum (101 against 102). The expected grid lists
        // it before 可乐, which tells ordering by number code from ordering by key.
        exec(
            "insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spunit, spunit2, spzjnum, spkjflag) values "
            "('sp900001', ?, '可乐', '瓶', '箱', '102', '可见'), ('sp900002', ?, '雪碧', '瓶', '箱', '101', "
            "'可见'), "
            "('sp900003', ?, '薯条', '份', '', '201', '可见'), ('sp900004', ?, '花生', '份', '', '202', "
            "'隐藏'), "
            "('sp900005', ?, '拍黄瓜', '份', '', '301', '可见')",
            {kDrinks, kDrinks, kSnacks, kSnacks, kColdDishes});
        // The averages are weighted by quantity: 可乐 (10 × 2.00 + 5 × 2.60) / 15 = 2.20, 薯条 (3 ×
        // 1.00 + 3 × 1.01) / 6 = 1.005. Counting the other storeroom's bottle at 9.00 would lift
        // 可乐 to 42 / 16 = 2.625.
        inbound("20260301000001", {{"sp900001", "10", "2.00"}, {"sp900003", "3", "1.00"}});
        inbound("20260302000001", {{"sp900001", "5", "2.60"}, {"sp900003", "3", "1.01"}});
        // 可乐 is bought in the other storeroom dearer: its cost there does not count here.
        inbound("20260303000001", {{"sp900001", "1", "9.00"}}, kOtherRoom);

        // The business day of the 10th: from 05:00 of the 10th to 04:59:59 of the 11th.
        bill("b1", "完成", "2026-03-10 05:00:00", "th900001",
             {{"sp900001", "2", "0.1"},
              {"sp900003", "1", "0"},
              {"sp900004", "1", "0"},
              {"sp900005", "1", "0"}});
        bill("b2", "完成", "2026-03-11 04:59:59", "th900001",
             {{"sp900001", "1.5", "0.125"},
              {"sp900003", "2", "0"},
              {"sp900002", "1", "0"},
              {"sp900001", "3", "0", "ut000001"}});
        // From here on each bill breaks one condition and carries a quantity of its own, so a bill
        // let in by mistake can be told from the 可乐 figure: b3 would make it 10.50 instead of
        // 3.50, b5 14.50. b3 and b5 also show up or stay out in the tests of other days and
        // storerooms.
        bill("b3", "完成", "2026-03-10 04:59:59", "th900001", {{"sp900001", "7", "0"}});
        bill("b4", "完成", "2026-03-11 05:00:00", "th900001", {{"sp900001", "9", "0"}});
        bill("b5", "完成", "2026-03-10 12:00:00", "th900002", {{"sp900001", "11", "0"}});
        bill("b6", "进行中", "", "th900001", {{"sp900001", "13", "0"}});
        // This one has a checkout time inside the day, so only its flag keeps it out; b6 above
        // lacks both the flag and the time.
        bill("b7", "存单", "2026-03-10 12:00:00", "th900001", {{"sp900001", "17", "0"}});
        // The last argument sends the bill to the tables with suffix 1, where it would qualify in
        // every other respect.
        bill("b8", "完成", "2026-03-10 13:00:00", "th900001", {{"sp900001", "19", "0"}}, "1");
        // Access is granted to kRoom alone; the refusal expected for kOtherRoom rests on there
        // being no second row.
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, ?)", {kUser, kRoom});
        session::SetCurrentUser(kKeeperUser);
    }
    void TearDown() override {
        // TearDown also runs when SetUp returned early, so this can be reached with no user set.
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    // The argument is pasted into the statement as it stands, which lets callers append a where
    // clause to the table name. The count comes back as text and is compared with text such as
    // "3".
    QString count(const QString &table) { return scalar(QString("select count(*) from %1").arg(table)); }
    // A saved line: item unit quantity price amount unit2 quantity2 counted.
    QStringList linesOf(const QString &voucher) {
        QStringList out;
        QString status;
        // Ordering by the line key gives the lines in the order they were numbered, so a
        // comparison with the grid's rows also checks their sequence.
        const auto rs =
            db::QueryRows("select yldespnbr, yldeunit, yldemany, yldeprice, yldeunit2, yldemany2, "
                          "yldespshl from kovarin_yldetail where yldemanbr = ? order by ylderfnbr",
                          {voucher}, &status);
        EXPECT_EQ(status, db::kOk);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const auto quantity = db::Quantity::FromValueOrZero(rs->value(2));
            const auto price = db::Money::FromValueOrZero(rs->value(3));
            // The amount is not read from the table but worked out from the stored price and
            // quantity, e.g. 1.01 × 3 = 3.03. A null yldespshl is spelled out, since simplified()
            // would swallow an empty text and hide the column.
            out << QStringList{rs->value(0).toString().trimmed(),
                               rs->value(1).toString(),
                               ShownQuantity(quantity),
                               price.fixedText(2),
                               db::Multiply<db::Money>(price, quantity).fixedText(2),
                               rs->value(4).toString(),
                               ShownQuantity(db::Quantity::FromValueOrZero(rs->value(5))),
                               rs->value(6).isNull() ? "null" : rs->value(6).toString()}
                       .join(' ')
                       .simplified();
        }
        return out;
    }
    static QDateTime At(const char *text) { return QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss"); }
    // An empty returned is written as null by bill(); a value such as "ut000001" marks a returned
    // line, which the day must not count.
    struct Line {
        QString item, quantity, quantity2, returned = {};
    };
    struct Priced {
        QString item, quantity, price;
    };
    // The voucher's date is built from the eighth character of the key, the last digit of its day:
    // "20260302000001" gives 2026-03-02 09:00:00. Keys must therefore lie in the first nine days
    // of March 2026.
    void inbound(const QString &key, const QList<Priced> &lines, const QString &room = kRoom) {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
             "(?, '入库', ?, '正常', ?)",
             {key, "2026-03-0" + key.mid(7, 1) + " 09:00:00", room});
        // Line keys are the voucher key plus a five-digit counter, so they are unique across
        // vouchers and sort in the order given.
        int n = 0;
        for (const Priced &l : lines)
            exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldemany2, "
                 "yldeprice) "
                 "values (?, ?, ?, ?, 0, ?)",
                 {key + QString::number(++n).rightJustified(5, '0'), key, l.item, l.quantity, l.price});
    }
    void bill(const QString &key, const QString &flag, const QString &checkout, const QString &table,
              const QList<Line> &lines, const QString &history = "") {
        // Every bill gets the same udday, 04:00 on the 10th, which is before the business day
        // opens. Only the checkout time can therefore place a bill in its day; an empty one is
        // stored as null, as for an open bill.
        exec(QString("insert into kovarin_dingdan%1 (udrfnbr, udflag, udday, udjztime, udtwh) values (?, ?, "
                     "?, ?, ?)")
                 .arg(history),
             {key, flag, "2026-03-10 04:00:00", checkout.isEmpty() ? QVariant() : QVariant(checkout), table});
        int n = 0;
        for (const Line &l : lines)
            exec(QString("insert into kovarin_detail%1 (derfnbr, deudnbr, despnbr, demany, demany2, deutnbr) "
                         "values (?, ?, ?, ?, ?, ?)")
                     .arg(history),
                 {key + "-" + QString::number(++n), key, l.item, l.quantity, l.quantity2,
                  l.returned.isEmpty() ? QVariant() : QVariant(l.returned)});
    }
    // 凉菜 is ticked on purpose although kRoom is not linked to it: the link has to exclude it, not
    // the choice of categories.
    const QStringList kAll{kDrinks, kSnacks, kColdDishes};
};

TEST_P(SalesOutbound, ADayTakesTheCheckedOutLinesOfTheStoreroomsTablesAndCategories) {
    SalesOutboundGrid grid;
    ASSERT_EQ(ComputeSalesOutbound(kRoom, kDay, kAll, &grid), db::kOk);
    // 可乐 2 + 1.5 (b1, b2; its returned line, the other days, the other area, the open bills and the
    // moved bill left out) at 2.20; 雪碧 1 at 0; 薯条 1 + 2 at 1.005 = 3.015; 花生 is hidden and 凉菜
    // is not the storeroom's. The subtotals and the total add the unrounded amounts.
    EXPECT_EQ(Shown(grid),
              QStringList({"饮料/sp900002 雪碧 瓶 1.00 0.00 0.00 箱 0.00",
                           "饮料/sp900001 可乐 瓶 3.50 2.20 7.70 箱 0.225", "小计： 7.70",
                           "小吃/sp900003 薯条 份 3.00 1.01 3.02 0.00", "小计： 3.02", "合计： 10.72"}));
    // 0 + 7.70 + 3.015, before rounding; the 10.72 in the last row is this figure rounded for
    // display.
    EXPECT_EQ(grid.total.text(), "10.715");
    // As stored: the bills' quantities whole (0.1 + 0.125), the prices and the line amounts to the
    // fen (薯条 1.01 × 3 = 3.03).
    EXPECT_EQ(grid.rows[1].storedQuantity2().text(), "0.225");
    // Row 3 is 薯条, because the 饮料 subtotal takes row 2. Its average 1.005 is stored rounded up to
    // 1.01.
    EXPECT_EQ(grid.rows[3].storedPrice().text(), "1.01");
    EXPECT_EQ(grid.storeroom, kRoom);
    EXPECT_EQ(grid.day, kDay);
}

TEST_P(SalesOutbound, TheChoiceOfCategoriesStoreroomAndDayDecidesTheGrid) {
    struct Case {
        const char *what;
        QString room;
        QDate day;
        QStringList categories;
        QString status;
        QStringList shown;
    };
    // The previous day's only bill is b3, 7 × 2.20 = 15.40. A day without sales still yields a
    // subtotal and a total row, while a refused choice yields no rows at all.
    const Case cases[] = {
        {"one category",
         kRoom,
         kDay,
         {kSnacks},
         db::kOk,
         {"小吃/sp900003 薯条 份 3.00 1.01 3.02 0.00", "小计： 3.02", "合计： 3.02"}},
        {"the day before takes the bill of 04:59:59",
         kRoom,
         kDay.addDays(-1),
         kAll,
         db::kOk,
         {"饮料/sp900001 可乐 瓶 7.00 2.20 15.40 箱 0.00", "小计： 15.40", "合计： 15.40"}},
        {"a day without sales", kRoom, QDate(2026, 3, 20), kAll, db::kOk, {"小计： 0.00", "合计： 0.00"}},
        {"a storeroom serving none of the categories' tables",
         kOtherRoom,
         kDay,
         kAll,
         db::kOk,
         {"小计： 0.00", "合计： 0.00"}},
        {"no category", kRoom, kDay, {}, kNoCategoryTicked, {}},
        {"no storeroom", " ", kDay, kAll, kNoStoreroomChosen, {}},
    };
    for (const Case &c : cases) {
        SalesOutboundGrid grid;
        grid.rows << SalesOutboundRow{}; // a previous grid is replaced
        EXPECT_EQ(ComputeSalesOutbound(c.room, c.day, c.categories, &grid), c.status) << c.what;
        EXPECT_EQ(Shown(grid), c.shown) << c.what;
        // A grid counts as computed even when nothing was sold; only the two refused cases leave
        // it uncomputed, and the row seeded above must be gone there too.
        EXPECT_EQ(grid.computed(), !c.shown.isEmpty()) << c.what;
    }
}

TEST_P(SalesOutbound, TheWindowOffersTheSharedMenuCategoriesAndTheDayRunsFromFiveToFive) {
    QVector<Choice> categories;
    ASSERT_EQ(ReadSalesCategories(&categories), db::kOk);
    QStringList keys;
    for (const Choice &c : categories)
        keys << c.key + "/" + c.name;
    EXPECT_EQ(keys, QStringList({kDrinks + "/饮料", kSnacks + "/小吃", kColdDishes + "/凉菜"}))
        << "by usorder, the shared raw-material category left out";
    // The last day of February in a common year, so the end of the business day has to roll into
    // the next month.
    const BusinessDay day = BusinessDayOf(QDate(2026, 2, 28));
    EXPECT_EQ(day.from, "2026-02-28 05:00:00");
    EXPECT_EQ(day.to, "2026-03-01 04:59:59");
}

TEST_P(SalesOutbound, AGridIsSavedOnlyUnderTheStoreroomAndDayItWasComputedFor) {
    SalesOutboundGrid grid;
    EXPECT_EQ(SalesSaveRefusal(grid, kRoom, kDay), kSalesNothingToSave);
    ASSERT_EQ(ComputeSalesOutbound(kRoom, kDay, kAll, &grid), db::kOk);
    struct Case {
        QString room;
        QDate day;
        QString refusal;
    };
    // Blanks around the storeroom are ignored in the comparison. An empty storeroom is reported as
    // a stale query here, not as a missing choice.
    const Case cases[] = {
        {kRoom, kDay, ""},
        {" " + kRoom + " ", kDay, ""},
        {kOtherRoom, kDay, kSalesQueryStale},
        {kRoom, kDay.addDays(1), kSalesQueryStale},
        {"", kDay, kSalesQueryStale},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SalesSaveRefusal(grid, c.room, c.day), c.refusal)
            << c.room.toStdString() << c.day.toString().toStdString();
    // An empty day still makes a grid that may be saved (a voucher of no lines books the day).
    ASSERT_EQ(ComputeSalesOutbound(kRoom, QDate(2026, 3, 20), kAll, &grid), db::kOk);
    EXPECT_EQ(SalesSaveRefusal(grid, kRoom, QDate(2026, 3, 20)), "");
}

TEST_P(SalesOutbound, TheSaveWritesTheGridAsOneVoucherWhoseTotalIsItsLines) {
    SalesOutboundGrid grid;
    ASSERT_EQ(ComputeSalesOutbound(kRoom, kDay, kAll, &grid), db::kOk);
    QString key;
    // The storeroom and the remark are passed with blanks around them; the query below finds the
    // voucher only if both were trimmed before being written.
    const db::Outcome out =
        SaveSalesOutbound(grid, {" " + kRoom, At("2026-03-10 22:30:00"), " 晚班 "}, kKeeperUser, &key);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    // The key opens with the voucher's date, which the later like '20260310%' counts depend on.
    EXPECT_TRUE(key.startsWith("20260310")) << key.toStdString();
    EXPECT_EQ(
        scalar("select count(*) from kovarin_ylmaster where ylmarfnbr = ? and ylmatype = '销售出库' "
               "and ylmadate = '2026-03-10 22:30:00' and ylmaflag = '正常' and ylmato = ? and ylmadesc = "
               "'晚班' and ylmaghs is null and ylmastart is null",
               {key, kRoom}),
        "1");
    EXPECT_EQ(scalar("select ylmajsr from kovarin_ylmaster where ylmarfnbr = ?", {key}), "库管")
        << "the signed-in user stamps the voucher";
    // The lines as the grid shows them; the voucher's total is the sum of their amounts at the fen
    // (7.70 + 3.03), not the unrounded 10.715 of the grid.
    EXPECT_EQ(linesOf(key), QStringList({"sp900002 瓶 1.00 0.00 0.00 箱 0.00 null",
                                         "sp900001 瓶 3.50 2.20 7.70 箱 0.225 null",
                                         "sp900003 份 3.00 1.01 3.03 0.00 null"}));
    EXPECT_EQ(
        db::Money::FromValueOrZero(scalar("select yljine from kovarin_ylmaster where ylmarfnbr = ?", {key}))
            .text(),
        "10.73");
    // The day is booked: the voucher takes the stock out.
    StockFigure stock;
    // 10 + 5 bought in less the 3.5 sold leaves 11.5; the bottle in the other storeroom is not
    // part of this stock.
    ASSERT_EQ(StockQuantity("sp900001", kRoom, &stock), db::kOk);
    EXPECT_EQ(stock.quantity.text(), "11.5");

    // A day without sales books an empty voucher of total 0.
    ASSERT_EQ(ComputeSalesOutbound(kRoom, QDate(2026, 3, 20), kAll, &grid), db::kOk);
    ASSERT_TRUE(SaveSalesOutbound(grid, {kRoom, At("2026-03-20 23:00:00"), {}}, kKeeperUser, &key).ok());
    EXPECT_TRUE(linesOf(key).isEmpty());
    EXPECT_EQ(
        db::Money::FromValueOrZero(scalar("select yljine from kovarin_ylmaster where ylmarfnbr = ?", {key}))
            .text(),
        "0");
}

TEST_P(SalesOutbound, TheSaveRefusesWhatMayNotBeBookedAndWritesNothing) {
    SalesOutboundGrid grid, empty;
    ASSERT_EQ(ComputeSalesOutbound(kRoom, kDay, kAll, &grid), db::kOk);
    // Near misses for the booked-day check, each differing from a blocking voucher in one respect:
    // void, one second before the day, the first second after it, another storeroom, another type.
    // The booked day is thus the calendar day, not the one from five to five.
    exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
         "('20260310000090', '销售出库', '2026-03-10 00:00:00', '作废', ?), "
         "('20260309000090', '销售出库', '2026-03-09 23:59:59', '正常', ?), "
         "('20260311000090', '销售出库', '2026-03-11 00:00:00', '正常', ?), "
         "('20260310000091', '销售出库', '2026-03-10 08:00:00', '正常', ?), "
         "('20260310000092', '出库', '2026-03-10 08:00:00', '正常', ?)",
         {kRoom, kRoom, kRoom, kOtherRoom, kRoom});
    // A storeroom the user may use but the grid was not computed for, so a save there gets past
    // the access check and reaches the lock and the tie to the grid.
    exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk900003', '酒库', 3)");
    exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, 'fk900003')", {kUser});
    // A valid settlement at 09:00:00 locks a voucher of that very second, while one at 22:00 the
    // same day passes the lock and is refused as stale.
    exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmadate, ylmaflag, ylmato) values "
         "('20260310000001', '2026-03-10 09:00:00', '正常', 'fk900003')");
    // Taken after the seeding above, so any difference later comes from the attempted saves.
    const QString voucherCount = count("kovarin_ylmaster");
    struct Case {
        const char *what;
        const SalesOutboundGrid *grid;
        QString room;
        const char *at;
        QString refusal;
        bool signedIn = true;
    };
    // Several cases break more than one rule, and the status expected fixes which check comes
    // first: another's storeroom also mismatches the grid, yet the access refusal wins.
    const Case cases[] = {
        {"no storeroom", &grid, " ", "2026-03-10 22:00:00", kChooseStoreroom},
        {"nobody signed in", &grid, kRoom, "2026-03-10 22:00:00", kNoOperator, false},
        {"another's storeroom", &grid, kOtherRoom, "2026-03-10 22:00:00", kNoStoreroomAccess},
        {"the settlement lock, before the grid's tie", &grid, "fk900003", "2026-03-10 09:00:00",
         kLockSalesOutboundSave},
        {"no grid", &empty, kRoom, "2026-03-10 22:00:00", kSalesNothingToSave},
        {"another day than the grid's", &grid, kRoom, "2026-03-12 22:00:00", kSalesQueryStale},
        {"another storeroom than the grid's", &grid, "fk900003", "2026-03-10 22:00:00", kSalesQueryStale},
    };
    for (const Case &c : cases) {
        const db::Outcome out =
            SaveSalesOutbound(*c.grid, {c.room, At(c.at), {}}, c.signedIn ? kKeeperUser : session::User{});
        EXPECT_TRUE(out.refused) << c.what;
        EXPECT_EQ(out.status, c.refusal) << c.what;
    }
    EXPECT_EQ(count("kovarin_ylmaster"), voucherCount);
    EXPECT_EQ(count("kovarin_yldetail where yldemanbr like '20260310%'"), "0");

    // The void, the neighbouring days, another storeroom's and another type's vouchers do not block the
    // day; once it is booked, a second save of the day is refused, also before a grid or after a change.
    QString first;
    ASSERT_TRUE(SaveSalesOutbound(grid, {kRoom, At("2026-03-10 22:00:00"), {}}, kKeeperUser, &first).ok());
    // The first and last second of the day are both blocked. The empty grid would otherwise be
    // refused as nothing to save, so the booked day must be checked before the grid.
    for (const auto &[g, at] :
         {std::pair{&grid, "2026-03-10 23:59:59"}, std::pair{&empty, "2026-03-10 00:00:00"}}) {
        const db::Outcome again = SaveSalesOutbound(*g, {kRoom, At(at), {}}, kKeeperUser);
        EXPECT_TRUE(again.refused) << at;
        EXPECT_EQ(again.status, kSalesDayBooked) << at;
    }
    // Voiding the day's voucher lets it be booked anew.
    exec("update kovarin_ylmaster set ylmaflag = '作废' where ylmarfnbr = ?", {first});
    EXPECT_TRUE(SaveSalesOutbound(grid, {kRoom, At("2026-03-10 23:00:00"), {}}, kKeeperUser).ok());
    // Three lines of the voided voucher plus three of the new one: voiding leaves the old lines in
    // place.
    EXPECT_EQ(count("kovarin_yldetail where yldemanbr like '20260310%'"), "6");
}

// Two stations book the same storeroom and day at once: one voucher, the other refused as a day
// already booked, with none of its lines left behind.
TEST_P(SalesOutbound, TwoStationsBookingOneDayWriteOneVoucher) {
    SalesOutboundGrid grid;
    ASSERT_EQ(ComputeSalesOutbound(kRoom, kDay, kAll, &grid), db::kOk);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // This removes the inbound lines as well, so the count at the end of the round can be
        // exactly the winner's three. The grid was computed before the loop and is reused in each
        // round.
        exec("delete from kovarin_yldetail");
        exec("delete from kovarin_ylmaster where ylmatype = '销售出库'");
        // Each station writes only its own slot, and the slots are read after RunStations returns.
        db::Outcome saved[2];
        QString keys[2];
        RunStations(2, [&](int station) {
            // The two times differ but share a date, so the clash must be found by day and not by
            // equal timestamps.
            saved[station] = SaveSalesOutbound(
                grid, {kRoom, At(station ? "2026-03-10 21:00:00" : "2026-03-10 22:00:00"), {}}, kKeeperUser,
                &keys[station]);
        });
        // If neither save succeeded, this picks station 1 and the assertion below stops the test.
        // If both did, it picks station 0 and the refusal expected of the other fails.
        const int winner = saved[0].ok() ? 0 : 1;
        ASSERT_TRUE(saved[winner].ok()) << saved[winner].status.toStdString();
        EXPECT_TRUE(saved[1 - winner].refused);
        EXPECT_EQ(saved[1 - winner].status, kSalesDayBooked);
        EXPECT_TRUE(keys[1 - winner].isEmpty());
        EXPECT_EQ(count("kovarin_ylmaster where ylmatype = '销售出库'"), "1");
        EXPECT_EQ(linesOf(keys[winner]).size(), 3);
        EXPECT_EQ(count("kovarin_yldetail"), "3");
    }
}

// Parameterised tests run only once their suite is instantiated, so a new TEST_P of this fixture
// needs no further registration.
LUMORA_ON_BOTH_ENGINES(SalesOutbound);
