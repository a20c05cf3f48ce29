#pragma once
// A small floor for the ticket routing tests, and the print queue read back as text.
//
//   areas        大厅 sy000001: 热菜 fk000001, 凉菜 fk000002     包间 sy000002: 凉菜, 包间厨房 fk000003
//   categories   lb000001 → 热菜, 包间厨房     lb000002 → 凉菜      lb000003 → none
//                lb000004 → 热菜, 凉菜         lb000005 → 包间厨房 only
//   items        sp000001..sp000005 in lb000001..lb000005, sp000006 without a category
//   stations     出菜口 ccb00001 ↔ 热菜, 包间厨房;  包间传菜 ccb00002 ↔ 包间厨房;  凉菜口 ccb00003 ↔ 凉菜
//   tables       th000001 "8" in 大厅, th000002 "9" in 包间, th000003 "10" without an area
//   bill B1 on "8": L1 sp000001, L2 sp000002, L3 sp000003, L4 sp000004, L5 sp000001 returned,
//                   L6 sp000005, L7 sp000006
#include "db/connection.h"
#include "db/settings.h"
#include "session/session.h"
#include "test_database.h"

#include <QStringList>

namespace lumora::testing {

class KitchenFloor : public DatabaseTest {
protected:
    static inline const session::User kCashier{QStringLiteral("us000007"), QStringLiteral("王收银")};

    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        session::SetCurrentUser(kCashier);
        ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr000009"), db::kOk);
        ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "收银", "pr000008"), db::kOk);
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy000001', '大厅'), ('sy000002', '包间')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thtaiweiflag) values "
             "('th000001', '8', 'sy000001', '正用'), ('th000002', '9', 'sy000002', '正用'), "
             "('th000003', '10', null, '正用')");
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkprnbr) values ('fk000001', '热菜', 'pr000001'), "
             "('fk000002', '凉菜', 'pr000002'), ('fk000003', '包间厨房', 'pr000003')");
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy000001', 'fk000001'), "
             "('sy000001', 'fk000002'), ('sy000002', 'fk000002'), ('sy000002', 'fk000003')");
        exec("insert into kovarin_sfrelation (sfusnbr, sffknbr) values ('lb000001', 'fk000001'), "
             "('lb000001', 'fk000003'), ('lb000002', 'fk000002'), ('lb000004', 'fk000001'), "
             "('lb000004', 'fk000002'), ('lb000005', 'fk000003')");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values ('sp000001', 'lb000001', "
             "'宫保鸡丁'), "
             "('sp000002', 'lb000002', '拍黄瓜'), ('sp000003', 'lb000003', '可乐'), "
             "('sp000004', 'lb000004', '拼盘'), ('sp000005', 'lb000005', '包间特色'), "
             "('sp000006', null, '无类别')");
        exec("insert into kovarin_ccb (ccbrfnbr, ccbname, ccbprnbr) values ('ccb00001', '出菜口', "
             "'pr000004'), "
             "('ccb00002', '包间传菜', 'pr000005'), ('ccb00003', '凉菜口', 'pr000006')");
        exec("insert into kovarin_ckrelation (ckccbnbr, ckfknbr) values ('ccb00001', 'fk000001'), "
             "('ccb00001', 'fk000003'), ('ccb00002', 'fk000003'), ('ccb00003', 'fk000002')");
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag) values ('B1', 'th000001', "
             "'8', '存单')");
        line("L1", "B1", "sp000001");
        line("L2", "B1", "sp000002");
        line("L3", "B1", "sp000003");
        line("L4", "B1", "sp000004");
        line("L5", "B1", "sp000001", "tc000001");
        line("L6", "B1", "sp000005");
        line("L7", "B1", "sp000006");
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    void line(const QString &key, const QString &bill, const QString &item, const QVariant &returned = {}) {
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, deutnbr) values (?, ?, ?, ?)",
             {key, bill, item, returned});
    }
    // The switches local, kitchen, pass of a kind's settings row.
    void settings(const QString &kind, const QVariant &local, const QVariant &kitchen, const QVariant &pass) {
        exec("update kovarin_dfcrelation set dfcbddy = ?, dfcchuda = ?, dfcccbda = ? where dfcdjname = ?",
             {local, kitchen, pass, kind});
    }
    void dropSettings(const QString &kind) {
        exec("delete from kovarin_dfcrelation where dfcdjname = ?", {kind});
    }

    // The queue in key order, a row as "type|person|bill|desc|printer name|printer|xnbr|to".
    QStringList queue() {
        QStringList rows;
        EXPECT_EQ(
            db::RunSql("select ddtype, ddperson, ddzhangdanid, dddesc, ddprintname, ddprnbr, ddxnbr, ddto "
                       "from kovarin_dayinduilie order by ddrfnbr"),
            db::kOk);
        const auto rs = db::GetRecordset();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList fields;
            for (int i = 0; i < 8; ++i)
                fields << rs->value(i).toString();
            rows << fields.join('|');
        }
        return rows;
    }
    int queued() { return scalar("select count(*) from kovarin_dayinduilie").toInt(); }
};

} // namespace lumora::testing
