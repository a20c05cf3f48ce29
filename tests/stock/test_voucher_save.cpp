// Staging the lines of an inbound voucher and the save that turns them into the voucher (the line
// dialogs are tests/storekeeper/test_voucher_dialog.cpp's): one transaction for header, lines, price history,
// payable and the clearing of the staged lines; two stations signed in as one user keep their own lines.
#include "db/status.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/stagingrecords.h"
#include "stock/voucherrecords.h"
#include "stock_values.h"
#include "stored_money.h"
#include "test_database.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::stock;
using fixture::At;
using fixture::U;
using lumora::testing::DatabaseTest;

namespace {

const QString kUser = "us900001", kRoom = "fk000001", kOtherRoom = "fk000002", kForeignRoom = "fk000003";
const session::User kKeeperUser{kUser, "库管"};
const QString kSupplier = "hg000001", kOtherSupplier = "hg000002", kCategory = "ug000001";
const QString kRice = "sp000001", kOil = "sp000002";

} // namespace

TEST(ShownQuantity, ShowsTheThirdPlaceWhereTheSaveKeepsOne) {
    // "#0.00" unless the saved quantity has a third place; a figure of more places shows as saved.
    const std::pair<const char *, const char *> cases[] = {
        {"2", "2.00"},        {"2.5", "2.50"},     {"0.01", "0.01"},    {"1.235", "1.235"},
        {"-0.004", "-0.004"}, {"61.340", "61.34"}, {"1.2345", "1.235"}, {"-1.2345", "-1.235"},
        {"0.0004", "0.00"},   {"1.2396", "1.24"},
    };
    for (const auto &[value, shown] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ShownQuantity(U(value)), shown);
        if (const auto q = db::Quantity::Parse(QString::fromLatin1(value))) {
            EXPECT_EQ(ShownQuantity(*q), shown);
        }
    }
}

TEST(QuickEntryText, PartsAreReadAsQuantityPriceAndSecondQuantity) {
    struct Case {
        const char *text;
        QString refusal;
        const char *quantity, *quantity2;
        const char *price; // nullptr: the default price
    };
    const Case cases[] = {
        {"", "", "1", "0", nullptr},
        {"dm", "", "1", "0", nullptr},
        {"  dm   2  3.5   1 ", "", "2", "1", "3.5"},
        {"dm 2", "", "2", "0", nullptr},
        {"dm 2 0", "", "2", "0", "0"},
        {"dm 2 3 4 5", kEntryBadFormat, "", "", nullptr},
        {"dm x", kEntryQuantityNotNumber, "", "", nullptr},
        {"dm 2 x", kEntryQuantityOrPriceNotNumber, "", "", nullptr},
        {"dm 2 3 1e2", kEntryThreeNotNumber, "", "", nullptr},
        {"dm 0", kEntryQuantityZero, "", "", nullptr},
        {"dm -3", kEntryQuantityNegative, "", "", nullptr},
        {"dm 2 -0.5", kEntryPriceNegative, "", "", nullptr},
        {"dm 2 3 -1", kEntrySecondNegative, "", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QuickEntry e = ReadQuickEntry(QString::fromLatin1(c.text));
        EXPECT_EQ(e.refusal, c.refusal);
        if (!c.refusal.isEmpty())
            continue;
        EXPECT_EQ(e.quantity, U(c.quantity));
        EXPECT_EQ(e.quantity2, U(c.quantity2));
        EXPECT_EQ(e.price.has_value(), c.price != nullptr);
        if (c.price) {
            EXPECT_EQ(*e.price, U(c.price));
        }
    }
    EXPECT_EQ(SearchText("  dm   2 3"), "dm");
}

class VoucherSave : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_user (usrfnbr, usname, uslogid) values (?, '库管', 'kg')", {kUser});
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', '干货库', 1), "
             "('fk000002', '冻库', 2), ('fk000003', '酒水库', 3)");
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, ?), (?, ?)",
             {kUser, kRoom, kUser, kOtherRoom});
        exec("insert into kovarin_gyslb (ugrfnbr, ugname) values (?, '粮油')", {kCategory});
        exec("insert into kovarin_ghs (hgrfnbr, hgname, hgugnbr, hgyfye) values (?, '甲', ?, 100), (?, '乙', "
             "?, 0)",
             {kSupplier, kCategory, kOtherSupplier, kCategory});
        exec("insert into kovarin_sp (sprfnbr, spname_cn, spunit) values (?, '大米', '公斤'), (?, '豆油', "
             "'公斤')",
             {kRice, kOil});
        session::SetCurrentUser(kKeeperUser);
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    StagingOwner owner(const QString &station = "st-1", const QString &room = kRoom,
                       const QString &supplier = kSupplier) const {
        return {kInbound, kUser, station, room, QString(), supplier};
    }
    VoucherDraft draft(const char *date = "2024-05-06 10:30:00") const {
        VoucherDraft d;
        d.date = At(date);
        d.supplierCategory = kCategory;
        d.supplier = kSupplier;
        d.to = kRoom;
        d.remark = " 到货 ";
        return d;
    }
    QString stage(const StagingOwner &o, const QString &item, const char *quantity, const char *price,
                  const char *quantity2 = "1") {
        QString key;
        const db::Outcome out = StageLine(o, {item, item == kRice ? "大米" : "豆油", "公斤", "袋"},
                                          U(quantity), U(price), U(quantity2), &key);
        EXPECT_TRUE(out.ok()) << out.status.toStdString();
        return key;
    }
    // The lines as the editor's list carries them to the save.
    QVector<StagedLine> shown(const StagingOwner &o) {
        QVector<StagedLine> lines;
        EXPECT_EQ(ReadStagedLines(o, &lines), db::kOk);
        return lines;
    }
    QString count(const char *table) { return scalar(QString("select count(*) from %1").arg(table)); }
    // Everything a save writes, as one text: it must not change when a save writes nothing.
    QString footprint() {
        return QStringList{count("kovarin_ylmaster"), count("kovarin_yldetail"), count("kovarin_lsjg"),
                           count("kovarin_temp"), scalar("select sum(hgyfye) from kovarin_ghs")}
            .join('/');
    }
};

TEST_P(VoucherSave, WritesTheVoucherPricesAndPayableAndBookStockFollows) {
    const StagingOwner o = owner();
    stage(o, kRice, "10", "3.456"); // shown and saved as 3.46
    stage(o, kOil, "2.5", "4", "0");
    stage(owner("st-1", kRoom, kOtherSupplier), kOil, "1", "9"); // another voucher being entered
    QString key;
    const db::Outcome out = SaveVoucher(draft(), o, shown(o), kKeeperUser, &key);
    ASSERT_TRUE(out.ok()) << out.status.toStdString();
    EXPECT_EQ(key, "20240506000001");
    EXPECT_EQ(
        scalar(
            "select concat(ylmatype, '|', ylmajsr, '|', ylmaflag, '|', ylmaghslb, '|', ylmaghs, '|', ylmato, "
            "'|', ylmadesc) from kovarin_ylmaster where ylmarfnbr = ?",
            {key}),
        "入库|库管|正常|ug000001|hg000001|fk000001|到货");
    // 10 × 3.46 + 2.5 × 4 = 44.60, raising the payable from 100.
    EXPECT_EQ(db::Money::FromValueOrZero(scalar("select yljine from kovarin_ylmaster")),
              *db::Money::Parse("44.6"));
    EXPECT_EQ(
        db::Money::FromValueOrZero(scalar("select hgyfye from kovarin_ghs where hgrfnbr = ?", {kSupplier})),
        *db::Money::Parse("144.6"));
    EXPECT_EQ(scalar("select min(ylderfnbr) from kovarin_yldetail"), "2024050600000100001");
    EXPECT_EQ(scalar("select max(ylderfnbr) from kovarin_yldetail"), "2024050600000100002");
    EXPECT_EQ(scalar("select yldespnbr from kovarin_yldetail where ylderfnbr = '2024050600000100001'"),
              kRice);
    EXPECT_EQ(scalar("select count(*) from kovarin_lsjg where ulspnbr = ? and ulprice = 3.46", {kRice}), "1");
    EXPECT_EQ(count("kovarin_lsjg"), "2");
    EXPECT_EQ(count("kovarin_temp"), "1"); // only the other supplier's line is left
    EXPECT_TRUE(shown(o).isEmpty());

    // A second voucher of the same day, without keeping prices: counter 2, no new history rows.
    stage(o, kRice, "10", "2");
    VoucherDraft second = draft("2024-05-06 18:00:00");
    second.keepPrices = false;
    ASSERT_TRUE(SaveVoucher(second, o, shown(o), kKeeperUser, &key).ok());
    EXPECT_EQ(key, "20240506000002");
    EXPECT_EQ(count("kovarin_lsjg"), "2");

    // Rice: 20 in, cost (34.60 + 20.00) ÷ 20 = 2.73.
    StockFigure stock;
    ASSERT_EQ(StockQuantity(kRice, kRoom, &stock), db::kOk);
    EXPECT_EQ(stock.quantity, *db::Quantity::Parse("20"));
    EXPECT_EQ(stock.quantity2, *db::Quantity::Parse("2"));
    EXPECT_EQ(AverageCost(kRice, kRoom), *db::UnitCost::Parse("2.73"));
    ASSERT_EQ(StockQuantity(kOil, kRoom, &stock), db::kOk);
    EXPECT_EQ(stock.quantity, *db::Quantity::Parse("2.5"));
    EXPECT_EQ(AverageCost(kOil, kRoom), *db::UnitCost::Parse("4"));
}

TEST_P(VoucherSave, ALineIsSavedWholeAndItsAmountIsTheSavedOne) {
    // A line at an average cost of six decimals is saved at its price to the fen and its quantity to
    // the column's three places, and its amount is theirs: 2.67 × 3 = 8.01, not 2.666667 × 3 = 8.00;
    // 2.67 × 0.333 = 0.89, the quantity not cut to the 0.33 the list shows.
    struct Case {
        QString type;
        const char *quantity, *price;
        const char *saved; // yldemany|yldeprice|amount
    };
    const Case cases[] = {
        {kTransfer, "3", "2.666667", "3.000|2.67|8.01"},
        {kInbound, "0.333", "2.666667", "0.333|2.67|0.89"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        exec("delete from kovarin_yldetail");
        exec("delete from kovarin_ylmaster");
        const StagingOwner o{c.type,
                             kUser,
                             "st-1",
                             kRoom,
                             c.type == kTransfer ? kOtherRoom : QString(),
                             c.type == kTransfer ? QString() : kSupplier};
        stage(o, kRice, c.quantity, c.price, "0");
        const QVector<StagedLine> lines = shown(o);
        ASSERT_EQ(lines.size(), 1);
        VoucherDraft d = draft();
        d.type = c.type;
        if (c.type == kTransfer) {
            d.start = kOtherRoom;
            d.supplierCategory.clear();
            d.supplier.clear();
        }
        const db::Outcome out = SaveVoucher(d, o, lines, kKeeperUser);
        ASSERT_TRUE(out.ok()) << out.status.toStdString();
        const auto quantity = db::Quantity::FromValueOrZero(scalar("select yldemany from kovarin_yldetail"));
        const auto price = db::Money::FromValueOrZero(scalar("select yldeprice from kovarin_yldetail"));
        const db::Money saved = db::Multiply<db::Money>(price, quantity);
        EXPECT_EQ(quantity.fixedText() + "|" + price.fixedText() + "|" + saved.fixedText(), c.saved);
        EXPECT_EQ(lines[0].amount().as<db::Money>(), saved);
        if (c.type == kInbound) {
            EXPECT_EQ(db::Money::FromValueOrZero(scalar("select yljine from kovarin_ylmaster")), saved);
        }
    }
}

TEST_P(VoucherSave, AnInboundAndItsReturnStoreThePayableExactToTheFen) {
    // SQLite adds reals: the payable is rounded to the fen in the statement that moves it.
    const struct {
        const char *start, *amount, *raised;
    } cases[] = {
        {"1012.35", "99999999999.99", "100000001012.34"},
        {"0.1", "0.2", "0.30"},
    };
    auto expectPayable = [&](const QString &expected) {
        lumora::testing::ExpectStoredMoney("select hgyfye from kovarin_ghs where hgrfnbr = ?", {kSupplier},
                                           expected);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.amount);
        exec("update kovarin_ghs set hgyfye = ? where hgrfnbr = ?",
             {db::Money::Parse(c.start)->bound(), kSupplier});
        for (const QString &type : {kInbound, kReturn}) {
            const StagingOwner o{type, kUser, "st-1", kRoom, QString(), kSupplier};
            stage(o, kRice, "1", c.amount, "0");
            VoucherDraft d = draft();
            d.type = type;
            const db::Outcome out = SaveVoucher(d, o, shown(o), kKeeperUser);
            ASSERT_TRUE(out.ok()) << out.status.toStdString();
            expectPayable(type == kInbound ? QString(c.raised) : db::Money::Parse(c.start)->fixedText());
        }
    }
}

TEST_P(VoucherSave, AFailureAfterTheHeaderLeavesNothingBehind) {
    struct Case {
        const char *what;
        QString mysqlTrigger, sqliteTrigger; // refuse a write after the header was written
        bool deleteSupplier = false;
    };
    const Case cases[] = {
        {"second line refused",
         "create trigger voucher_refuses before insert on kovarin_yldetail for each row begin if "
         "new.yldespnbr = "
         "'sp000002' then signal sqlstate '45000' set message_text = 'refused'; end if; end",
         "create trigger voucher_refuses before insert on kovarin_yldetail when new.yldespnbr = 'sp000002' "
         "begin "
         "select raise(abort, 'refused'); end"},
        {"price history refused",
         "create trigger voucher_refuses before insert on kovarin_lsjg for each row begin signal sqlstate "
         "'45000' "
         "set message_text = 'refused'; end",
         "create trigger voucher_refuses before insert on kovarin_lsjg begin select raise(abort, 'refused'); "
         "end"},
        {"payable refused",
         "create trigger voucher_refuses before update on kovarin_ghs for each row begin signal sqlstate "
         "'45000' "
         "set message_text = 'refused'; end",
         "create trigger voucher_refuses before update on kovarin_ghs begin select raise(abort, 'refused'); "
         "end"},
        {"supplier deleted meanwhile", "", "", true},
    };
    const StagingOwner o = owner();
    stage(o, kRice, "10", "3");
    stage(o, kOil, "2", "4");
    const QVector<StagedLine> lines = shown(o);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.deleteSupplier)
            exec("update kovarin_ghs set hgrfnbr = 'hg999999' where hgrfnbr = ?", {kSupplier});
        else
            exec(onMysql() ? c.mysqlTrigger : c.sqliteTrigger);
        const QString before = footprint();
        const db::Outcome out = SaveVoucher(draft(), o, lines, kKeeperUser);
        if (c.deleteSupplier) {
            EXPECT_TRUE(out.refused);
            EXPECT_EQ(out.status, kSupplierGone);
            exec("update kovarin_ghs set hgrfnbr = ? where hgrfnbr = 'hg999999'", {kSupplier});
        } else {
            EXPECT_TRUE(out.failed()) << out.status.toStdString();
            exec("drop trigger voucher_refuses");
        }
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(count("kovarin_ylmaster"), "0");
        EXPECT_EQ(shown(o).size(), 2);
    }
    // With the faults gone the same lines save, and the voucher takes the first key of the day.
    QString key;
    ASSERT_TRUE(SaveVoucher(draft(), o, lines, kKeeperUser, &key).ok());
    EXPECT_EQ(key, "20240506000001");
}

TEST_P(VoucherSave, RefusalsWriteNothing) {
    exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
         "('202404001', '结算单', '2024-04-30 23:59:59', '正常', ?), "
         "('202405001', '结算单', '2024-05-31 23:59:59', '作废', ?)",
         {kRoom, kRoom});
    const StagingOwner o = owner();
    stage(o, kRice, "10", "3");
    const QVector<StagedLine> good = shown(o);
    auto edited = [&](const std::function<void(StagedLine &)> &edit) {
        QVector<StagedLine> lines = good;
        edit(lines[0]);
        return lines;
    };
    struct Case {
        const char *what;
        VoucherDraft draft;
        QVector<StagedLine> lines;
        QString refusal;
    };
    VoucherDraft locked = draft("2024-04-30 23:59:59");
    VoucherDraft foreign = draft();
    foreign.to = kForeignRoom;
    VoucherDraft noSupplier = draft();
    noSupplier.supplier.clear();
    // A line staged for an item that has gone since: the whole voucher is refused for it.
    exec("insert into kovarin_temp (temp_ylderfnbr, temp_yldespnbr, temp_yldename, temp_yldemany, "
         "temp_yldeunit, temp_yldeprice, temp_yldemany2, temp_yldeunit2, temp_yldetype, temp_jsrid, "
         "temp_station, temp_to, temp_ghs) values ('yl90000001', 'sp999999', '旧货', 1, '个', 1, 1, '个', ?, "
         "?, "
         "?, ?, ?)",
         {o.type, o.user, o.station, o.to, o.supplier});
    const QVector<StagedLine> withGoneItem =
        good +
        QVector<StagedLine>{{"yl90000001", "sp999999", "旧货", "个", "个", U("1"), U("1"), U("1"), true}};
    const Case cases[] = {
        {"date at the settlement", locked, good, kLockInbound},
        {"storeroom of another user", foreign, good, kNoStoreroomAccess},
        {"no supplier", noSupplier, good, kChooseSupplierAndStoreroom},
        {"no lines", draft(), {}, kNoLines},
        // A figure its column cannot hold is refused with its field and the largest figure it takes.
        {"quantity too large", draft(), edited([](StagedLine &l) { l.quantity = U("100000000000"); }),
         "商品：大米，“数量”超出范围，最大为 99999999999.999！"},
        {"quantity zero", draft(), edited([](StagedLine &l) { l.quantity = U("0"); }),
         "商品：大米" + kLineBadQuantity},
        {"quantity below zero", draft(), edited([](StagedLine &l) { l.quantity = U("-1"); }),
         "商品：大米" + kLineNegativeQuantity},
        {"no unit", draft(), edited([](StagedLine &l) { l.unit.clear(); }), "商品：大米" + kLineNoUnit},
        {"no second unit", draft(), edited([](StagedLine &l) { l.unit2.clear(); }),
         "商品：大米" + kLineNoUnit2},
        {"second quantity empty", draft(), edited([](StagedLine &l) { l.hasQuantity2 = false; }),
         "商品：大米" + kLineBadQuantity2},
        // The line's quantity is 10: its price takes a tenth of a Money's largest.
        {"price too large at the fen", draft(),
         edited([](StagedLine &l) { l.price = U("999999999999.999"); }),
         "商品：大米，“单价”超出范围，最大为 99999999999.99！"},
        {"amount beyond a Money", draft(), edited([](StagedLine &l) {
             l.quantity = U("99999");
             l.price = U("999999999999");
         }),
         "商品：大米，“单价”超出范围，最大为 10000100.00！"},
        {"price below zero", draft(), edited([](StagedLine &l) { l.price = U("-0.01"); }),
         "商品：大米" + kLineNegativePrice},
        {"staged line gone", draft(), edited([](StagedLine &l) { l.key = "yl99999999"; }),
         "商品：大米" + kLineGone},
        {"item gone", draft(), withGoneItem, "商品：旧货" + kLineItemGone},
    };
    const QString before = footprint();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const db::Outcome out = SaveVoucher(c.draft, o, c.lines, kKeeperUser);
        EXPECT_TRUE(out.refused) << out.status.toStdString();
        EXPECT_EQ(out.status, c.refusal);
        EXPECT_EQ(footprint(), before);
    }
    // One second after the settlement passes, and a zero price and second quantity are accepted.
    const QVector<StagedLine> free = edited([](StagedLine &l) {
        l.price = U("0");
        l.quantity2 = U("0");
    });
    EXPECT_TRUE(SaveVoucher(draft("2024-05-01 00:00:00"), o, free, kKeeperUser).ok());
}

TEST_P(VoucherSave, TwoStationsOfOneUserKeepTheirOwnLines) {
    // Both stations stage at once: every line gets a key of its own.
    QVector<QStringList> keys(2);
    lumora::testing::RunStations(2, [&](int station) {
        const StagingOwner o = owner(QString("st-%1").arg(station + 1));
        for (int i = 0; i < 5; ++i) {
            QString key;
            const db::Outcome out = StageLine(o, {kRice, "大米", "公斤", "袋"}, U("1"), U("2"), U("0"), &key);
            if (out.ok())
                keys[station] << key;
        }
    });
    ASSERT_EQ(keys[0].size(), 5);
    ASSERT_EQ(keys[1].size(), 5);
    EXPECT_EQ(QSet<QString>(keys[0].begin(), keys[0].end())
                  .unite(QSet<QString>(keys[1].begin(), keys[1].end()))
                  .size(),
              10);
    const StagingOwner one = owner("st-1"), two = owner("st-2");
    EXPECT_EQ(shown(one).size(), 5);
    EXPECT_EQ(shown(two).size(), 5);

    // Station 1 cannot change or remove station 2's lines.
    EXPECT_EQ(ChangeStagedLine(one, keys[1][0], U("9"), U("0"), U("9")).rows, 0);
    EXPECT_EQ(RemoveStagedLines(one, {keys[1][0]}).rows, 0);
    // Moving station 1's lines to another storeroom leaves station 2's where they are, and so does
    // station 2 switching into the pair station 1 left.
    ASSERT_TRUE(RefileStaging(one, owner("st-1", kOtherRoom)).ok());
    EXPECT_EQ(shown(owner("st-1", kOtherRoom)).size(), 5);
    EXPECT_EQ(shown(two).size(), 5);
    ASSERT_TRUE(RefileStaging(owner("st-1", kOtherRoom), one).ok());
    // Saving on station 1 clears only its lines; closing its editor leaves station 2's.
    ASSERT_TRUE(SaveVoucher(draft(), one, shown(one), kKeeperUser).ok());
    EXPECT_EQ(scalar("select count(*) from kovarin_yldetail"), "5");
    EXPECT_EQ(shown(two).size(), 5);
    stage(one, kOil, "1", "1");
    ASSERT_TRUE(DiscardStaging(kInbound, kUser, "st-1").ok());
    EXPECT_TRUE(shown(one).isEmpty());
    EXPECT_EQ(shown(two).size(), 5);
    // The beverage storeroom's rows (no station) share the key counter and stay alone.
    exec("insert into kovarin_temp (temp_ylderfnbr, temp_yldetype, temp_jsrid) values ('yl00000900', "
         "'酒水入库', ?)",
         {kUser});
    EXPECT_EQ(stage(two, kOil, "1", "1"), "yl00000901");
    ASSERT_TRUE(DiscardStaging(kInbound, kUser, "st-2").ok());
    EXPECT_EQ(count("kovarin_temp"), "1");
}

TEST_P(VoucherSave, RefilingFollowsTheChoiceAndTheSameChoiceDeletesNothing) {
    const StagingOwner a = owner("st-1", kRoom, kSupplier), b = owner("st-1", kRoom, kOtherSupplier);
    stage(a, kRice, "1", "1");
    stage(a, kOil, "2", "1");
    stage(b, kRice, "7", "1"); // left over under the pair switched to: discarded
    ASSERT_TRUE(RefileStaging(a, a).ok());
    EXPECT_EQ(shown(a).size(), 2);
    EXPECT_EQ(shown(b).size(), 1);
    ASSERT_TRUE(RefileStaging(a, b).ok());
    EXPECT_TRUE(shown(a).isEmpty());
    ASSERT_EQ(shown(b).size(), 2);
    EXPECT_EQ(shown(b)[0].quantity, U("1"));
    ASSERT_TRUE(RefileStaging(b, a).ok());
    ASSERT_EQ(shown(a).size(), 2);
    // Removing a line takes that line only.
    const db::Outcome removed = RemoveStagedLines(a, {shown(a)[0].key});
    EXPECT_EQ(removed.rows, 1);
    ASSERT_EQ(shown(a).size(), 1);
    EXPECT_EQ(shown(a)[0].name, "豆油");
}

TEST_P(VoucherSave, StagingRefusesBadFigures) {
    const StagingOwner o = owner();
    EXPECT_EQ(StageLine(o, {kRice, "大米", "公斤", "袋"}, U("0"), U("1"), U("0")).status,
              kQuantityNotPositive);
    EXPECT_EQ(StageLine(o, {kRice, "大米", "公斤", "袋"}, U("-1"), U("1"), U("0")).status,
              kQuantityNotPositive);
    EXPECT_EQ(StageLine(o, {kRice, "大米", "公斤", "袋"}, U("1"), U("-1"), U("0")).status, kPriceNegative);
    EXPECT_EQ(StageLine(o, {kRice, "大米", "公斤", "袋"}, U("1"), U("1"), U("-1")).status,
              kQuantity2Negative);
    // A quantity the save would write as 0.000 is refused as the save refuses it; one that keeps a
    // thousandth is staged.
    EXPECT_EQ(StageLine(o, {kRice, "大米", "公斤", "袋"}, U("0.0004"), U("1"), U("0")).status,
              "商品：大米" + kLineBadQuantity);
    EXPECT_EQ(StageLine(o, {kRice, "大米", "公斤", "袋"}, U("0.000499"), U("1"), U("0")).status,
              "商品：大米" + kLineBadQuantity);
    // A figure its column cannot hold, or a price whose amount a Money cannot hold, is refused with the
    // box's field and the largest figure it takes: 99,999 × 999,999,999,999 once saved "OK" with a
    // wrapped amount.
    const struct {
        const char *quantity, *price, *quantity2;
        QString refusal;
    } beyond[] = {
        {"99999", "999999999999", "0", "“单价”超出范围，最大为 10000100.00！"},
        {"1000", "999999999999", "0", "“单价”超出范围，最大为 999999999.99！"},
        {"100000000000", "1", "0", "“数量”超出范围，最大为 99999999999.999！"},
        {"1", "1", "100000000000", "“辅助数量”超出范围，最大为 99999999999.999！"},
        {"1", "999999999999.995", "0", "“单价”超出范围，最大为 999999999999.99！"},
    };
    for (const auto &b : beyond) {
        SCOPED_TRACE(b.quantity);
        EXPECT_EQ(
            StageLine(o, {kRice, "大米", "公斤", "袋"}, U(b.quantity), U(b.price), U(b.quantity2)).status,
            b.refusal);
    }
    EXPECT_EQ(count("kovarin_temp"), "0");
    EXPECT_TRUE(StageLine(o, {kRice, "大米", "公斤", "袋"}, U("0.0005"), U("1"), U("0")).ok());
    EXPECT_TRUE(StageLine(o, {kRice, "大米", "公斤", "袋"}, U("99999"), U("10000100"), U("0")).ok());
}

// A voucher whose total would move the supplier's payable past what its column holds is refused by the
// engine that computes it, with the field and the largest figure, and nothing of it is written: on
// MariaDB the payable once went from 100,100,032,975.01 to -699,523,646,503.30.
TEST_P(VoucherSave, APayablePastItsColumnRefusesTheVoucherAndKeepsThePayable) {
    exec("update kovarin_ghs set hgyfye = 100100032975.01 where hgrfnbr = ?", {kSupplier});
    const StagingOwner o = owner();
    stage(o, kRice, "1", "999999999999");
    const QString before = footprint();
    const db::Outcome out = SaveVoucher(draft(), o, shown(o), kKeeperUser);
    EXPECT_TRUE(out.failed()) << out.status.toStdString();
    EXPECT_TRUE(out.status.endsWith(QStringLiteral(": “应付余额”超出范围，最大为 999999999999.99！")))
        << out.status.toStdString();
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(scalar("select hgyfye from kovarin_ghs where hgrfnbr = ?", {kSupplier}), "100100032975.01");
}

LUMORA_ON_BOTH_ENGINES(VoucherSave);
