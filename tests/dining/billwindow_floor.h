#pragma once
// A small menu and one bill for the bill window's tests.
//
//   categories  lb000001 热菜 (order 1, promotions cx000003 and cx000001)
//               lb000002 凉菜 (order 2, promotion cx000001)   lb000009 原料 (原料类)
//   items       sp000001 宫保鸡丁 A01 gbjd 20 份 (lb1)        sp000002 拍黄瓜 A02 phg 12.5 盘/斤 (lb2)
//               sp000003 隐藏菜 A03 (lb1, hidden)            sp000004 双人套餐 B01 srtc 88 (lb2): a set of
//               sp000001 ×1/×1 and sp000002 ×2/×0.5          sp000005 百%鸡 A05 b%j 30 (lb1)
//   lists       推荐商品 sp000002, sp000001   特价商品 sp000003   沽清商品 sp000002
//   methods     微辣 (1), 不要葱 (2), 加冰 (3): sp000001 → 不要葱; lb000001 → 微辣, 不要葱
//   bill        202612310001 on table th000001 "8", 进行中, discount 90, no lines
#include "db/connection.h"
#include "db/decimal.h"
#include "db/texthelpers.h"
#include "session/session.h"
#include "test_database.h"

#include <QStringList>

namespace lumora::testing {

inline const QString kFloorBill = QStringLiteral("202612310001");

class BillWindowFloor : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        session::SetCurrentUser({"us000001", "王点菜"});
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000002', '凉菜', "
             "'商品类', 2), "
             "('lb000001', '热菜', '商品类', 1), ('lb000009', '原料', '原料类', 0)");
        exec("insert into kovarin_cxspgl (ucrfnbr, uccxnbr, ucusnbr) values ('uc00000001', 'cx000003', "
             "'lb000001'), "
             "('uc00000002', 'cx000001', 'lb000001'), ('uc00000003', 'cx000001', 'lb000002')");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spunit, spunit2, spprice, spyxnum, "
             "spzjnum, "
             "spkjflag) values "
             "('sp000002', 'lb000002', '拍黄瓜', '盘', '斤', 12.5, 'phg', 'A02', '可见'), "
             "('sp000001', 'lb000001', '宫保鸡丁', '份', null, 20, 'gbjd', 'A01', '可见'), "
             "('sp000003', 'lb000001', '隐藏菜', '份', null, 9, 'ycc', 'A03', '隐藏'), "
             "('sp000004', 'lb000002', '双人套餐', '套', null, 88, 'srtc', 'B01', '可见'), "
             "('sp000005', 'lb000001', '百%鸡', '只', null, 30, 'b%j', 'A05', '可见')");
        exec("insert into kovarin_tcmx (tcrfnbr, tcspnbr, tcmxnbr, tcmany, tcmany2) values "
             "('tc00000002', 'sp000004', 'sp000002', 2, 0.5), ('tc00000001', 'sp000004', 'sp000001', 1, 1)");
        exec("insert into kovarin_dict (dttype, dtnbr) values ('推荐商品', 'sp000002'), ('推荐商品', "
             "'sp000001'), "
             "('特价商品', 'sp000003'), ('沽清商品', 'sp000002')");
        exec("insert into kovarin_zf (zfrfnbr, zfname, zforder) values ('zf000003', '加冰', 3), "
             "('zf000001', ' 微辣 ', 1), ('zf000002', '不要葱', 2)");
        exec("insert into kovarin_szrelation (szrfnbr, szspnbr, szzfnbr) values ('sz000001', 'sp000001', "
             "'zf000002')");
        exec("insert into kovarin_pzrelation (pzrfnbr, pzusnbr, pzzfnbr) values ('pz000001', 'lb000001', "
             "'zf000001'), ('pz000002', 'lb000001', 'zf000002')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thtaiweiflag) values ('th000001', '8', '正用')");
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udwaiter, udnumber, udday, uddcczy, "
             "udflag, "
             "udzkl, udczflag) values (?, 'th000001', '8', '李四', 4, '2026-12-31 18:30:00', '张三', "
             "'进行中', 90, "
             "'否')",
             {kFloorBill});
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    // A line written as another desk would have left it.
    void line(const QString &key, const QString &item, const QString &name, const QString &saved,
              const QString &amount, const QVariant &gift = {}, const QVariant &returned = {},
              const QString &quantity = "1") {
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, demany, deprice, dejine, "
             "dezhjine, "
             "dejiajia, dezkl, decdflag, dechuda, deqcflag, dezsnbr, deutnbr, dezuofa, dehcnum) values (?, "
             "?, ?, ?, "
             "?, ?, ?, ?, 0, 100, ?, '未打印', '叫起', ?, ?, '', 1)",
             {key, kFloorBill, item, name, quantity, amount, amount, amount, saved, gift, returned});
    }
    // A field as text, numbers alike on both engines ("40", "12.5").
    static QString Shown(const QVariant &value) {
        if (const auto n = db::Fixed<6, 12>::FromValue(value))
            return n->text();
        return db::ShownText(value);
    }
    int count(const QString &table) { return scalar("select count(*) from " + table).toInt(); }
    // The bill's lines in key order, one text per line of the given columns joined by "|".
    QStringList lines(const QString &columns) {
        QStringList out;
        EXPECT_EQ(db::RunSql("select " + columns + " from kovarin_detail where deudnbr = ? order by derfnbr",
                             {kFloorBill}),
                  db::kOk);
        const auto rs = db::GetRecordset();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->fieldCount(); ++i)
                fields << Shown(rs->value(i));
            out << fields.join('|');
        }
        return out;
    }
};

} // namespace lumora::testing
