// Restoring a checked-out bill on both engines: the tables offered, every payment and points row
// given back to its own member, the stock counters, and the refusals that leave everything as it
// was, also when two stations restore the same bill at once.
//
//   area sy000001: th000001 "1" (the bill's own table), th000002 "2" free, th000004 "4" in use
//   area sy000002: th000003 "3" free
//   bill B (202603050001, "完成" on "1"): 现金 30 (the bill figures: syss 130), 会员卡 60 by
//   hg000001, 挂帐 40 by hg000002, one voided 会员卡 row; points 12 to hg000001, 3 to hg000002, one
//   voided; vouchers V1 live in fk000001 (sp000001 × 2, sp000002 × 1.5), V2 voided; V3 of another bill
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "dining/billrestore.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::DatabaseTest;

namespace {

const QString kBill = QStringLiteral("202603050001");

class BillRestore : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thtaiweiflag) values "
             "('th000001', '1', 'sy000001', '空台'), ('th000002', ' 2 ', 'sy000001', '空台 '), "
             "('th000003', '3', 'sy000002', '空台'), ('th000004', '4', 'sy000001', '正用')");
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udxkflag, udzhjine) values "
             "(?, 'th000001', '1', '完成', '已消库', 130), ('202603050002', 'th000004', '4', '存单', "
             "'未消库', 0)",
             {kBill});
        exec(
            "insert into kovarin_hygl (hgrfnbr, hgname, hgmany, hgjifen) values ('hg000001', '甲', 100, 50), "
            "('hg000002', '乙', -40, 10), ('hg000003', '丙', 5, 5)");
        exec(
            "insert into kovarin_sybb (syrfnbr, syudnbr, syhuiyuanid, syfkfs, syfkjine, syss, syflag) values "
            "('20260305000001', ?, null, '现金', 30, 130, '正常'), "
            "('20260305000002', ?, 'hg000001', '会员卡', 60, 0, '正常'), "
            "('20260305000003', ?, 'hg000002', '挂帐', 40, 0, '正常'), "
            "('20260305000004', ?, 'hg000003', '会员卡', 500, 0, '作废')",
            {kBill, kBill, kBill, kBill});
        exec("insert into kovarin_jifen (jfrfnbr, jfhgnbr, jfmany, jfudnbr, jfflag) values "
             "('jf00000001', 'hg000001', 12, ?, '正常'), ('jf00000002', 'hg000002', 3, ?, '正常'), "
             "('jf00000003', 'hg000003', 99, ?, '作废')",
             {kBill, kBill, kBill});
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmaflag, ylmato, yludnbr) values "
             "('20260305000001', '销售出库', '正常', 'fk000001', ?), "
             "('20260305000002', '销售出库', '作废', 'fk000001', ?), "
             "('20260305000003', '销售出库', '正常', 'fk000001', '202603050002')",
             {kBill, kBill});
        exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany) values "
             "('2026030500000100001', '20260305000001', 'sp000001', 2), "
             "('2026030500000100002', '20260305000001', 'sp000002', 1.5), "
             "('2026030500000200001', '20260305000002', 'sp000001', 7), "
             "('2026030500000300001', '20260305000003', 'sp000001', 9)");
        exec("insert into kovarin_tz (tzspnbr, tzfknbr, tzxsckmany) values ('sp000001 ', 'fk000001', 10), "
             "('sp000002', 'fk000002', 4)");
    }
    QString number(const QString &sql, const QVariantList &values = {}) {
        QString status;
        const auto rows = db::QueryRows(sql, values, &status);
        if (!rows || rows->recordCount() == 0)
            return "(none)";
        return db::Money::FromValueOrZero(rows->rows()[0].value(0)).text();
    }
    QString member(const QString &key) {
        return number("select hgmany from kovarin_hygl where hgrfnbr = ?", {key}) + "/" +
               number("select hgjifen from kovarin_hygl where hgrfnbr = ?", {key});
    }
    QString counter(const QString &item, const QString &store) {
        return number("select tzxsckmany from kovarin_tz where trim(tzspnbr) = ? and tzfknbr = ?",
                      {item, store});
    }
    QString flag(const QString &sql) { return scalar(sql, {kBill}); }
    // Everything a refused restore must leave as it was.
    void expectUntouched() {
        EXPECT_EQ(member("hg000001"), "100/50");
        EXPECT_EQ(member("hg000002"), "-40/10");
        EXPECT_EQ(flag("select udflag from kovarin_dingdan where udrfnbr = ?"), "完成");
        EXPECT_EQ(flag("select count(*) from kovarin_sybb where syudnbr = ? and syflag = '正常'"), "3");
        EXPECT_EQ(flag("select count(*) from kovarin_jifen where jfudnbr = ? and jfflag = '正常'"), "2");
        EXPECT_EQ(flag("select count(*) from kovarin_ylmaster where yludnbr = ? and ylmaflag = '正常'"), "1");
        EXPECT_EQ(counter("sp000001", "fk000001"), "10");
        EXPECT_EQ(scalar("select count(*) from kovarin_tz"), "2");
        EXPECT_EQ(scalar("select count(*) from kovarin_th where thtaiweiflag = '正用'"), "1");
    }
};

TEST_P(BillRestore, TheFreeTablesOfTheBillsAreaAreOffered) {
    const struct {
        const char *original, *offered;
    } cases[] = {
        {"th000001", "th000001:1 th000002:2"}, // its own table free, and the other free one
        {"th000004", "th000001:1 th000002:2"},
        {"th000003", "th000003:3"},
        {"th000099", ""}, // a table that is gone has no area
    };
    for (const auto &c : cases) {
        QVector<RestoreTable> tables;
        ASSERT_EQ(ListRestoreTables(c.original, &tables), db::kOk);
        QStringList offered;
        for (const RestoreTable &t : tables)
            offered << t.key + ":" + t.number;
        EXPECT_EQ(offered.join(' '), c.offered) << c.original;
    }
    exec("update kovarin_th set thtaiweiflag = '正用' where thsynbr = 'sy000002'");
    QVector<RestoreTable> tables;
    ASSERT_EQ(ListRestoreTables("th000003", &tables), db::kOk);
    EXPECT_TRUE(tables.isEmpty());
}

TEST_P(BillRestore, EveryPaymentAndPointsRowGoesBackToItsOwnMember) {
    ASSERT_EQ(RestoreBill(kBill, "th000002"), db::kOk);
    EXPECT_EQ(member("hg000001"), "160/38"); // its card payment back, its points taken
    EXPECT_EQ(member("hg000002"), "0/7");    // the charge back
    EXPECT_EQ(member("hg000003"), "5/5");    // voided rows give nothing back
    EXPECT_EQ(flag("select count(*) from kovarin_sybb where syudnbr = ? and syflag = '作废'"), "4");
    EXPECT_EQ(flag("select count(*) from kovarin_jifen where jfudnbr = ? and jfflag = '作废'"), "3");
    const struct {
        const char *column, *value;
    } bill[] = {{"udflag", "存单"}, {"udxkflag", "未消库"}, {"udtwh", "th000002"}, {"udthtainum", "2"}};
    for (const auto &c : bill)
        EXPECT_EQ(
            scalar(QStringLiteral("select %1 from kovarin_dingdan where udrfnbr = ?").arg(c.column), {kBill}),
            c.value)
            << c.column;
    EXPECT_EQ(number("select udzhjine from kovarin_dingdan where udrfnbr = ?", {kBill}), "130");
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000002'"), "正用");
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), "空台");
    // The live voucher is voided and its quantities come off the counters: one lowered, one new
    // row starting below zero by the quantity. The voided voucher and another bill's stay as they were.
    EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = '20260305000001'"), "作废");
    EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = '20260305000003'"), "正常");
    EXPECT_EQ(counter("sp000001", "fk000001"), "8");
    EXPECT_EQ(counter("sp000002", "fk000001"), "-1.5");
    EXPECT_EQ(counter("sp000002", "fk000002"), "4");
    EXPECT_EQ(scalar("select count(*) from kovarin_tz"), "3");
}

TEST_P(BillRestore, ACashBillChangesNoMember) {
    exec("update kovarin_sybb set syfkfs = '现金', syhuiyuanid = null");
    exec("delete from kovarin_jifen");
    exec("delete from kovarin_ylmaster");
    ASSERT_EQ(RestoreBill(kBill, "th000001"), db::kOk);
    EXPECT_EQ(member("hg000001"), "100/50");
    EXPECT_EQ(member("hg000002"), "-40/10");
    EXPECT_EQ(member("hg000003"), "5/5");
    EXPECT_EQ(flag("select count(*) from kovarin_sybb where syudnbr = ? and syflag = '作废'"), "4");
    EXPECT_EQ(scalar("select count(*) from kovarin_tz"), "2");
    EXPECT_EQ(flag("select udtwh from kovarin_dingdan where udrfnbr = ?"), "th000001");
}

TEST_P(BillRestore, RefusalsLeaveEverythingAsItWas) {
    const struct {
        const char *table, *answer;
    } cases[] = {
        {"", "请先选择要恢复到的台位！"},
        {"  ", "请先选择要恢复到的台位！"},
        {"th000004", "该台位已经不是空台，请重新选择！"}, // in use
        {"th000099", "该台位已经不是空台，请重新选择！"}, // gone
    };
    for (const auto &c : cases)
        EXPECT_EQ(RestoreBill(kBill, c.table), c.answer) << c.table;
    // A table still marked free while an open bill stands on it is not free.
    exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag) values ('202603050003', "
         "'th000002', "
         "'21', '进行中')");
    EXPECT_EQ(RestoreBill(kBill, "th000002"), kRestoreTableTaken);
    // A bill that is not checked out is refused, and the table it would have taken stays free.
    exec("update kovarin_dingdan set udflag = '取消' where udrfnbr = ?", {kBill});
    EXPECT_EQ(RestoreBill(kBill, "th000001"), kBillNotRestorable);
    exec("update kovarin_dingdan set udflag = '完成' where udrfnbr = ?", {kBill});
    expectUntouched();
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), "空台");
}

TEST_P(BillRestore, PointsExchangedSinceRefuseTheRestore) {
    // hg000001 earned 12 points by the bill; what it still has decides.
    const struct {
        int left;
        bool restored;
    } cases[] = {{11, false}, {0, false}, {12, true}};
    for (const auto &c : cases) {
        exec("update kovarin_hygl set hgjifen = ? where hgrfnbr = 'hg000001'", {c.left});
        const QString answer = RestoreBill(kBill, "th000002");
        if (!c.restored) {
            EXPECT_EQ(answer, kRestorePointsExchanged) << c.left;
            EXPECT_EQ(member("hg000001"), "100/" + QString::number(c.left));
            exec("update kovarin_hygl set hgjifen = 50 where hgrfnbr = 'hg000001'");
            expectUntouched();
            EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000002'"), "空台 ");
            continue;
        }
        ASSERT_EQ(answer, db::kOk) << c.left;
        EXPECT_EQ(member("hg000001"), "160/0");
        EXPECT_EQ(member("hg000002"), "0/7");
    }
}

TEST_P(BillRestore, ASecondRestoreIsRefusedAndCreditsNothing) {
    ASSERT_EQ(RestoreBill(kBill, "th000002"), db::kOk);
    EXPECT_EQ(RestoreBill(kBill, "th000001"), kBillNotRestorable);
    EXPECT_EQ(member("hg000001"), "160/38");
    EXPECT_EQ(member("hg000002"), "0/7");
    EXPECT_EQ(counter("sp000001", "fk000001"), "8");
    EXPECT_EQ(flag("select udtwh from kovarin_dingdan where udrfnbr = ?"), "th000002");
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), "空台");
}

TEST_P(BillRestore, TwoStationsRestoringAtOnceCreditOnce) {
    const QString tables[2] = {"th000001", "th000002"};
    QString answers[2];
    lumora::testing::RunStations(
        2, [&](int station) { answers[station] = RestoreBill(kBill, tables[station]); });
    EXPECT_EQ(int(answers[0] == db::kOk) + int(answers[1] == db::kOk), 1)
        << answers[0].toStdString() << " " << answers[1].toStdString();
    EXPECT_TRUE(answers[0] == kBillNotRestorable || answers[1] == kBillNotRestorable);
    EXPECT_EQ(member("hg000001"), "160/38");
    EXPECT_EQ(member("hg000002"), "0/7");
    EXPECT_EQ(counter("sp000001", "fk000001"), "8");
    EXPECT_EQ(counter("sp000002", "fk000001"), "-1.5");
    EXPECT_EQ(scalar("select count(*) from kovarin_tz"), "3");
    // Only the winner's table is taken, and the bill stands on it.
    const QString winner = answers[0] == db::kOk ? tables[0] : tables[1];
    EXPECT_EQ(scalar("select count(*) from kovarin_th where thtaiweiflag = '正用'"), "2");
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = ?", {winner}), "正用");
    EXPECT_EQ(flag("select udtwh from kovarin_dingdan where udrfnbr = ?"), winner);
}

} // namespace

LUMORA_ON_BOTH_ENGINES(BillRestore);
