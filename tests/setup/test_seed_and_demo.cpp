// What a new database holds (the seed and its administrator) and what the demo restaurant writes,
// on both engines.
#include "db/connection.h"
#include "db/secret.h"
#include "db/status.h"
#include "demo.h"
#include "test_database.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace lumora::db;
using namespace lumora::setup;
using lumora::testing::DatabaseTest;

class Seed : public DatabaseTest {};

TEST_P(Seed, TheAdministratorSignsInWithItsPasswordAndHoldsEveryRight) {
    ASSERT_EQ(RunSql("select usrfnbr, uspwd, usflag from kovarin_user where uslogid = 'admin'"), kOk);
    const auto admin = GetRecordset();
    ASSERT_EQ(admin->recordCount(), 1);
    EXPECT_EQ(admin->text("usflag"), "正常");
    EXPECT_FALSE(admin->text("uspwd").contains(lumora::testing::kTestAdminPassword));
    EXPECT_TRUE(VerifyPassword(admin->text("uspwd"), lumora::testing::kTestAdminPassword));
    EXPECT_FALSE(VerifyPassword(admin->text("uspwd"), "admin"));
    EXPECT_EQ(scalar("select count(*) from kovarin_udrrrelation where usnbr = ? and rtnbr is not null",
                     {admin->text("usrfnbr")}),
              scalar("select count(*) from kovarin_right"));
}

TEST_P(Seed, RightsFormOneTreeWithATopRightPerProgram) {
    // Every right hangs under a top right, and every top right under the root.
    EXPECT_EQ(scalar("select count(*) from kovarin_right r where r.rtpnbr <> 'rt00' and not exists "
                     "(select 1 from kovarin_right p where p.rtrfnbr = r.rtpnbr and p.rtpnbr = 'rt00')"),
              "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_right where rtpnbr = 'rt00'"), "10");
    // Codes the programs check, spot by spot: checkout, accessdesk's three, an entry right.
    for (const char *code : {"rt000004", "rt000027", "rt000028", "rt000029", "rt000030", "rt000141"})
        EXPECT_EQ(scalar("select count(*) from kovarin_right where rtrfnbr = ?", {code}), "1") << code;
}

TEST_P(Seed, RowsTheProgramsExpectFromTheStart) {
    EXPECT_EQ(scalar("select count(*) from kovarin_qyxx"), "1");
    EXPECT_EQ(scalar("select ujname from kovarin_jsfs order by ujsx limit 1"), "现金");
    EXPECT_EQ(scalar("select count(*) from kovarin_cxlb where cxrfnbr = 'cx000003'"), "1");
    for (const char *kind : {"点菜单", "退菜单", "催菜单", "叫起单", "重送厨", "转台通知", "合台通知", "菜单", "结帐单"})
        EXPECT_EQ(scalar("select count(*) from kovarin_dfcrelation where dfcdjname = ?", {kind}), "1") << kind;
}

class Demo : public DatabaseTest {};

TEST_P(Demo, WritesAHouseAndDaysOfBillsThatAddUp) {
    DemoOptions options;
    options.days = 2;
    options.lastDay = QDate(2026, 6, 13); // a Friday and a Saturday
    options.billsPerDay = 40;
    ASSERT_EQ(WriteDemo(options), kOk);

    EXPECT_EQ(scalar("select count(*) from kovarin_th"), "40");
    EXPECT_EQ(scalar("select count(*) from kovarin_sp s, kovarin_splb c where s.spusnbr = c.usrfnbr and c.ustype = '商品类' "
                     "and not exists (select 1 from kovarin_tcmx where tcspnbr = s.sprfnbr)"),
              "60");
    EXPECT_EQ(scalar("select count(*) from kovarin_thdetail"), "40");
    EXPECT_EQ(scalar("select spyxnum from kovarin_sp where spname_cn = '宫保鸡丁'"), "gbjd");
    // Demo staff sign in with 1234.
    EXPECT_TRUE(VerifyPassword(scalar("select uspwd from kovarin_user where uslogid = 'zhaomin'"), "1234"));

    const int bills = scalar("select count(*) from kovarin_dingdan where udflag = '完成'").toInt();
    EXPECT_GT(bills, 60);
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan"), QString::number(bills));
    // Keys: the opening date and four digits; lines: the bill key and three digits.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where char_length(udrfnbr) <> 12 or "
                     "left(udrfnbr, 8) <> date_format(udday, '%Y%m%d')"),
              "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_detail where left(derfnbr, 12) <> deudnbr or char_length(derfnbr) <> 15"),
              "0");
    // A bill's amount before discount is the sum of its charged lines; the payments make up what was received.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan d where abs(d.udysjine - (select sum(dejine) from kovarin_detail "
                     "where deudnbr = d.udrfnbr and dezsnbr is null and deutnbr is null)) > 0.005"),
              "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan d where abs(d.udssjine - (select sum(syfkjine) from kovarin_sybb "
                     "where syudnbr = d.udrfnbr)) > 0.005 or abs(d.udzhjine - d.udssjine - d.udml) > 0.005"),
              "0");
    // Guests after midnight still belong to the business day.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udday < '2026-06-12 05:00:00' "
                     "or udday >= '2026-06-14 05:00:00'"),
              "0");
    // Members earn points on their bills.
    EXPECT_EQ(scalar("select count(*) from kovarin_jifen j, kovarin_dingdan d where j.jfudnbr = d.udrfnbr "
                     "and (d.udhgnbr is null or j.jfhgnbr <> d.udhgnbr)"),
              "0");

    // Once is enough: a database with items gets no second demo.
    EXPECT_TRUE(WriteDemo(options).startsWith("5: "));
}

LUMORA_ON_BOTH_ENGINES(Seed);
LUMORA_ON_BOTH_ENGINES(Demo);
