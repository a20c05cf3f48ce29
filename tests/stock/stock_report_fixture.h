#pragma once
// The storerooms, items, settlement and vouchers the stock reports are tested on, their answers known
// by hand. The user us900001 works in fk01 主库 and in "fk02,b" 冷库,二号 (a comma in its key and its
// name); fk03 外库 is not his.
//
// Categories: lb01 蔬菜 (原料类, order 1), lb02 肉类 (原料类, 2), lb03 饮料 (商品类, shared, 3), lb04 套餐
// (商品类, not shared, 4). Items: spA 白菜 (lb01, warning 30, second unit 筐), spB 猪肉 (lb02, no warning
// value), spD 可乐 (lb03, warning 6), spE 套餐甲 (lb04).
//
// fk01 settled at 2024-01-31 23:59:59: A 20 for 100.00 (second unit 2), B 5 for 50.00. Vouchers:
//   v00 入库 fk01 2024-01-31 23:59:59 A 100 @ 1.00 (at the settlement: in it, and a second before the window)
//   v01 入库 fk01 2024-02-01 00:00:00 A 10 @ 8.00 (2nd 1), B 2 @ 12.00 (the window's first second)
//   v02 调拨 fk01 -> fk02,b 2024-02-10 A 4 @ 6.00 (2nd 0.5)
//   v03 损耗 fk01 02-11 A 1 @ 6.00;  v04 退货 fk01 02-12 B 1 @ 12.00;  v05 出库 fk01 02-13 A 3 @ 6.00 (2nd
//   0.3) v06 盘点 fk01 02-14 A -2 @ 6.00;  v07 入库 fk01 02-15 A 50 @ 9.00, void v08 销售出库 fk01 02-20 B 1
//   @ 10.00;  v09 入库 fk01 02-16 E 1 @ 1.00 v10 盘点 fk02,b 02-14 B -1 @ 12.00 (the only line of B there);
//   v11 入库 fk02,b 02-20 D 6 @ 2.50 v12 出库 fk02,b 2024-02-29 23:59:59 A 1 @ 5.00 (the window's last
//   second) v13 入库 fk02,b 2024-03-01 00:00:00 A 1 @ 1.00 (a second after the window) v14 入库 fk03 02-05 A
//   5 @ 1.00 (not the user's storeroom)
//
// Book stock now: fk01 A 20 (2nd 2.2) at cost (100 + 80) / 30 = 6, B 5 at 74 / 7 = 10.571429;
// fk02,b A 4 (2nd 0.5) at 25 / 5 = 5, B -1 at 0, D 6 at 2.5.
// Ledger window: February 2024, both ends included.
#include <QString>
#include <QVariantList>
#include <functional>

namespace lumora::testing {

inline const QString kStockUser = QStringLiteral("us900001");
inline const QString kMainRoom = QStringLiteral("fk01"), kColdRoom = QStringLiteral("fk02,b"),
                     kForeignRoom = QStringLiteral("fk03");
inline const char *kLedgerStart = "2024-02-01 00:00:00";
inline const char *kLedgerEnd = "2024-02-29 23:59:59";

inline void InsertStockReportFixture(const std::function<void(const QString &, const QVariantList &)> &exec) {
    for (const char *table :
         {"kovarin_fkf", "kovarin_ufrelation", "kovarin_splb", "kovarin_sp", "kovarin_dict",
          "kovarin_kfpdmaster", "kovarin_kfpddetail", "kovarin_ylmaster", "kovarin_yldetail", "kovarin_qyxx"})
        exec(QStringLiteral("delete from ") + QString::fromLatin1(table), {});
    exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('uq000001', '金湖酒楼')", {});
    exec(
        "insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk01', '主库', 1), (?, '冷库,二号', 2), "
        "('fk03', '外库', 3)",
        {kColdRoom});
    exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, 'fk01'), (?, ?)",
         {kStockUser, kStockUser, kColdRoom});
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb01', '蔬菜', '原料类', 1), "
         "('lb02', '肉类', '原料类', 2), ('lb03', '饮料', '商品类', 3), ('lb04', '套餐', '商品类', 4)",
         {});
    exec("insert into kovarin_dict (dttype, dtnbr) values ('共用类别', 'lb03')", {});
    exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, spyxnum, spunit, spunit2, spticheng) "
         "values ('spA', 'lb01', '白菜', '01', 'BC', '斤', '筐', 30), "
         "('spB', 'lb02', '猪肉', '02', 'ZR', '斤', '', NULL), "
         "('spD', 'lb03', '可乐', '03', 'KL', '瓶', '箱', 6), "
         "('spE', 'lb04', '套餐甲', '04', 'TCJ', '份', '', NULL)",
         {});
    exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) "
         "values ('202401001', '结算单', '2024-01-31 23:59:59', '正常', 'fk01')",
         {});
    exec("insert into kovarin_kfpddetail (ylderfnbr, yldemanbr, yldespnbr, ylqmmany, ylqmjine, ylqmmany2) "
         "values ('2024010010001', '202401001', 'spA', 20, 100, 2), "
         "('2024010010002', '202401001', 'spB', 5, 50, 0)",
         {});
    struct Voucher {
        const char *key, *type, *at, *to, *from, *flag;
    };
    const QString cold = kColdRoom;
    const Voucher vouchers[] = {
        {"v00", "入库", "2024-01-31 23:59:59", "fk01", "", "正常"},
        {"v01", "入库", "2024-02-01 00:00:00", "fk01", "", "正常"},
        {"v02", "调拨", "2024-02-10 09:00:00", "COLD", "fk01", "正常"},
        {"v03", "损耗", "2024-02-11 09:00:00", "fk01", "", "正常"},
        {"v04", "退货", "2024-02-12 09:00:00", "fk01", "", "正常"},
        {"v05", "出库", "2024-02-13 09:00:00", "fk01", "", "正常"},
        {"v06", "盘点", "2024-02-14 09:00:00", "fk01", "", "正常"},
        {"v07", "入库", "2024-02-15 09:00:00", "fk01", "", "作废"},
        {"v08", "销售出库", "2024-02-20 09:00:00", "fk01", "", "正常"},
        {"v09", "入库", "2024-02-16 09:00:00", "fk01", "", "正常"},
        {"v10", "盘点", "2024-02-14 09:00:00", "COLD", "", "正常"},
        {"v11", "入库", "2024-02-20 09:00:00", "COLD", "", "正常"},
        {"v12", "出库", "2024-02-29 23:59:59", "COLD", "", "正常"},
        {"v13", "入库", "2024-03-01 00:00:00", "COLD", "", "正常"},
        {"v14", "入库", "2024-02-05 09:00:00", "fk03", "", "正常"},
    };
    const auto room = [&](const char *r) {
        return QString::fromLatin1(r) == "COLD" ? cold : QString::fromLatin1(r);
    };
    for (const Voucher &v : vouchers)
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato, ylmastart) "
             "values (?, ?, ?, ?, ?, ?)",
             {v.key, QString::fromUtf8(v.type), v.at, QString::fromUtf8(v.flag), room(v.to), room(v.from)});
    exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeprice, yldemany2) "
         "values "
         "('v0001', 'v00', 'spA', 100, 1, 0), ('v0101', 'v01', 'spA', 10, 8, 1), "
         "('v0102', 'v01', 'spB', 2, 12, 0), ('v0201', 'v02', 'spA', 4, 6, 0.5), "
         "('v0301', 'v03', 'spA', 1, 6, 0), ('v0401', 'v04', 'spB', 1, 12, 0), "
         "('v0501', 'v05', 'spA', 3, 6, 0.3), ('v0601', 'v06', 'spA', -2, 6, 0), "
         "('v0701', 'v07', 'spA', 50, 9, 0), ('v0801', 'v08', 'spB', 1, 10, 0), "
         "('v0901', 'v09', 'spE', 1, 1, 0), ('v1001', 'v10', 'spB', -1, 12, 0), "
         "('v1101', 'v11', 'spD', 6, 2.5, 0), ('v1201', 'v12', 'spA', 1, 5, 0), "
         "('v1301', 'v13', 'spA', 1, 1, 0), ('v1401', 'v14', 'spA', 5, 1, 0)",
         {});
}

} // namespace lumora::testing
