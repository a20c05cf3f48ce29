#pragma once
// The vouchers the storeroom's statements are tested on, their answers known by hand. The user
// us900001 works in fk01 主库 and fk02 冷库; fk03 外库 is not his.
//
// Categories: lb01 蔬菜 and lb02 肉类 (原料类, both of order 1), lb03 饮料 (商品类, shared, order 3).
// Items: spA 白菜 (lb01, code 01), spA2 白菜 (lb01, code 02: a second item of one name), spB 猪肉
// (lb02, code 015: between the two cabbages, so an order by category order and code alone would
// split 蔬菜), spD 可乐 (lb03, code 03). Suppliers gh01 甲 (category ug01 一类), gh02 乙 (ug02 二类).
//
// Window: February 2024, both ends included. Vouchers (room, supplier, handler):
//   v1  入库 fk01 02-01 00:00:00 gh01 张三: A 10 @ 2.50 斤/筐 1; A 4 @ 3.00 斤/筐 0.5; A 1 @ 2.00 斤/袋 2;
//                                          A2 5 @ 1.00 斤/筐 0; B 3 @ 12.00 斤 0
//   v2  入库 fk02 02-10 gh02 李四: A 6 @ 2.50 斤/筐 0.6; D 12 @ 2.50 瓶/箱 1
//   v3  入库 fk03 02-11 gh01: A 100 @ 1.00 (not the user's storeroom)
//   v4  入库 fk01 02-12 gh01, void: A 50 @ 1.00
//   v5  入库 fk01 02-29 23:59:59 gh01 张三: B 0.333 @ 12.35 (4.11255: the sums are exact)
//   v6  入库 fk01 03-01 00:00:00 gh01: A 7 @ 1.00 (a second after the window)
//   v7  退货 fk01 02-15 gh01 张三: A 2 @ 2.50 斤/筐 0.2
//   v8  调拨 fk01 -> fk02 02-12 李四: A 3 @ 2.50 斤/筐; A 1 @ 2.50 斤/筐
//   v9  调拨 fk01 -> fk03 02-13: A 2 @ 2.50 斤/筐
//   v10 调拨 fk02 -> fk01 02-14: D 1 @ 2.50 瓶/箱
//   v11 损耗 fk02 02-16 李四: D 2 @ 2.50 瓶/箱;  v12 损耗 fk01 02-17 张三: B 0.5 @ 12.00
//   v13 盘点 fk01 02-18: A -1 @ 2.50 斤/筐
//
// The outflows lie in March 2024 (both ends included), so February's statements stay as above;
// fk02 冷库 is the one shared storeroom. Vouchers (room, handler):
//   v14 出库 fk01 03-01 00:00:00 张三: A 3 @ 2.50 斤/筐 0.3; A 1 @ 2.00 斤/袋 1; A2 2 @ 1.00 斤/筐 0;
//                                     B 0.333 @ 12.35 斤 0; D 2 @ 2.50 瓶/箱 0
//   v15 出库 fk02 03-31 23:59:59 李四: A 1.5 @ 2.80 斤/筐 0.1; B 0.333 @ 12.35 斤 0 (the two B lines
//       are 4.11255 each, shown 4.11, and 8.2251 together, shown 8.23)
//   v16 出库 fk01 03-21, void: A 9 @ 1.00;  v17 出库 fk03 03-22: A 100 @ 1.00 (not the user's);
//   v18 出库 fk01 04-01 00:00:00: A 7 @ 1.00 (a second after the window)
//   v19 盘点 fk01 03-05 张三: A +3 @ 2.40 斤/筐 0.3; B +0.5 @ 12.00 斤; D 0 @ 2.50 瓶/箱 0 (no difference)
//   v20 盘点 fk01 03-25 张三: A -5 @ 2.60 斤/筐 -0.5 (a stored line name 旧白菜); B -0.5 @ 12.00 斤
//   v21 盘点 fk02 03-26, void: A 10 @ 1.00
//   v22 销售出库 fk02 03-10 05:00:00 李四: D 3 @ 2.50 瓶/箱 0.25; A 2 @ 2.50 斤/筐 0
//   v23 销售出库 fk01 03-11 05:00:00 张三: D 1 @ 2.50 瓶/箱 (fk01 is not shared)
//   v24 销售出库 fk02 03-12, void: D 5 @ 2.50
//   v25 倒推出库 fk01 03-15 张三: A 1.25 @ 2.48 斤/筐 0.125; B 0.2 @ 12.35 斤
//   v26 倒推出库 fk02 03-16, void: A 4 @ 1.00
#include <QString>
#include <QVariantList>
#include <functional>

namespace lumora::testing {

inline const QString kStatementUser = QStringLiteral("us900001");
inline const char *kStatementStart = "2024-02-01 00:00:00";
inline const char *kStatementEnd = "2024-02-29 23:59:59";
inline const char *kOutflowStart = "2024-03-01 00:00:00";
inline const char *kOutflowEnd = "2024-03-31 23:59:59";

inline void
InsertStockStatementFixture(const std::function<void(const QString &, const QVariantList &)> &exec) {
    for (const char *table :
         {"kovarin_fkf", "kovarin_ufrelation", "kovarin_splb", "kovarin_sp", "kovarin_dict", "kovarin_ghs",
          "kovarin_gyslb", "kovarin_ylmaster", "kovarin_yldetail", "kovarin_qyxx"})
        exec(QStringLiteral("delete from ") + QString::fromLatin1(table), {});
    exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('uq000001', '金湖酒楼')", {});
    exec(
        "insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk01', '主库', 1), ('fk02', '冷库', 2), "
        "('fk03', '外库', 3)",
        {});
    exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, 'fk01'), (?, 'fk02')",
         {kStatementUser, kStatementUser});
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb01', '蔬菜', '原料类', 1), "
         "('lb02', '肉类', '原料类', 1), ('lb03', '饮料', '商品类', 3)",
         {});
    exec("insert into kovarin_dict (dttype, dtnbr) values ('共用类别', 'lb03'), ('共用库房', 'fk02')", {});
    exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, spyxnum, spunit, spunit2) values "
         "('spA', 'lb01', '白菜', '01', 'BC', '斤', '筐'), ('spA2', 'lb01', '白菜', '02', 'BC', '斤', '筐'), "
         "('spB', 'lb02', '猪肉', '015', 'ZR', '斤', ''), ('spD', 'lb03', '可乐', '03', 'KL', '瓶', '箱')",
         {});
    exec("insert into kovarin_gyslb (ugrfnbr, ugname) values ('ug01', '一类'), ('ug02', '二类')", {});
    exec("insert into kovarin_ghs (hgrfnbr, hgname, hgugnbr) values ('gh01', '甲', 'ug01'), "
         "('gh02', '乙', 'ug02')",
         {});
    struct Voucher {
        const char *key, *type, *at, *to, *from, *flag, *supplier, *handler;
    };
    const Voucher vouchers[] = {
        {"v1", "入库", "2024-02-01 00:00:00", "fk01", "", "正常", "gh01", "张三"},
        {"v2", "入库", "2024-02-10 09:00:00", "fk02", "", "正常", "gh02", "李四"},
        {"v3", "入库", "2024-02-11 09:00:00", "fk03", "", "正常", "gh01", "张三"},
        {"v4", "入库", "2024-02-12 09:00:00", "fk01", "", "作废", "gh01", "张三"},
        {"v5", "入库", "2024-02-29 23:59:59", "fk01", "", "正常", "gh01", "张三"},
        {"v6", "入库", "2024-03-01 00:00:00", "fk01", "", "正常", "gh01", "张三"},
        {"v7", "退货", "2024-02-15 09:00:00", "fk01", "", "正常", "gh01", "张三"},
        {"v8", "调拨", "2024-02-12 09:00:00", "fk02", "fk01", "正常", "", "李四"},
        {"v9", "调拨", "2024-02-13 09:00:00", "fk03", "fk01", "正常", "", "张三"},
        {"v10", "调拨", "2024-02-14 09:00:00", "fk01", "fk02", "正常", "", "张三"},
        {"v11", "损耗", "2024-02-16 09:00:00", "fk02", "", "正常", "", "李四"},
        {"v12", "损耗", "2024-02-17 09:00:00", "fk01", "", "正常", "", "张三"},
        {"v13", "盘点", "2024-02-18 09:00:00", "fk01", "", "正常", "", "张三"},
        {"v14", "出库", "2024-03-01 00:00:00", "fk01", "", "正常", "", "张三"},
        {"v15", "出库", "2024-03-31 23:59:59", "fk02", "", "正常", "", "李四"},
        {"v16", "出库", "2024-03-21 09:00:00", "fk01", "", "作废", "", "张三"},
        {"v17", "出库", "2024-03-22 09:00:00", "fk03", "", "正常", "", "张三"},
        {"v18", "出库", "2024-04-01 00:00:00", "fk01", "", "正常", "", "张三"},
        {"v19", "盘点", "2024-03-05 09:00:00", "fk01", "", "正常", "", "张三"},
        {"v20", "盘点", "2024-03-25 09:00:00", "fk01", "", "正常", "", "张三"},
        {"v21", "盘点", "2024-03-26 09:00:00", "fk02", "", "作废", "", "李四"},
        {"v22", "销售出库", "2024-03-10 05:00:00", "fk02", "", "正常", "", "李四"},
        {"v23", "销售出库", "2024-03-11 05:00:00", "fk01", "", "正常", "", "张三"},
        {"v24", "销售出库", "2024-03-12 05:00:00", "fk02", "", "作废", "", "李四"},
        {"v25", "倒推出库", "2024-03-15 09:00:00", "fk01", "", "正常", "", "张三"},
        {"v26", "倒推出库", "2024-03-16 09:00:00", "fk02", "", "作废", "", "李四"},
    };
    for (const Voucher &v : vouchers) {
        const QString supplier = QString::fromLatin1(v.supplier);
        const QVariant category = supplier.isEmpty()   ? QVariant()
                                  : supplier == "gh01" ? QVariant(QStringLiteral("ug01"))
                                                       : QVariant(QStringLiteral("ug02"));
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato, ylmastart, "
             "ylmaghs, ylmaghslb, ylmajsr) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {v.key, QString::fromUtf8(v.type), v.at, QString::fromUtf8(v.flag), v.to, v.from,
              supplier.isEmpty() ? QVariant() : QVariant(supplier), category, QString::fromUtf8(v.handler)});
    }
    exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeprice, yldeunit, "
         "yldemany2, yldeunit2) values "
         "('v101', 'v1', 'spA', 10, 2.5, '斤', 1, '筐'), ('v102', 'v1', 'spA', 4, 3, '斤', 0.5, '筐'), "
         "('v103', 'v1', 'spA', 1, 2, '斤', 2, '袋'), ('v104', 'v1', 'spA2', 5, 1, '斤', 0, '筐'), "
         "('v105', 'v1', 'spB', 3, 12, '斤', 0, ''), "
         "('v201', 'v2', 'spA', 6, 2.5, '斤', 0.6, '筐'), ('v202', 'v2', 'spD', 12, 2.5, '瓶', 1, '箱'), "
         "('v301', 'v3', 'spA', 100, 1, '斤', 0, '筐'), ('v401', 'v4', 'spA', 50, 1, '斤', 0, '筐'), "
         "('v501', 'v5', 'spB', 0.333, 12.35, '斤', 0, ''), ('v601', 'v6', 'spA', 7, 1, '斤', 0, '筐'), "
         "('v701', 'v7', 'spA', 2, 2.5, '斤', 0.2, '筐'), "
         "('v801', 'v8', 'spA', 3, 2.5, '斤', 0, '筐'), ('v802', 'v8', 'spA', 1, 2.5, '斤', 0, '筐'), "
         "('v901', 'v9', 'spA', 2, 2.5, '斤', 0, '筐'), ('v1001', 'v10', 'spD', 1, 2.5, '瓶', 0, '箱'), "
         "('v1101', 'v11', 'spD', 2, 2.5, '瓶', 0, '箱'), ('v1201', 'v12', 'spB', 0.5, 12, '斤', 0, ''), "
         "('v1301', 'v13', 'spA', -1, 2.5, '斤', 0, '筐')",
         {});
    exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeprice, yldeunit, "
         "yldemany2, yldeunit2, yldename) values "
         "('v1401', 'v14', 'spA', 3, 2.5, '斤', 0.3, '筐', ''), ('v1402', 'v14', 'spA', 1, 2, '斤', 1, '袋', "
         "''), "
         "('v1403', 'v14', 'spA2', 2, 1, '斤', 0, '筐', ''), ('v1404', 'v14', 'spB', 0.333, 12.35, '斤', 0, "
         "'', ''), "
         "('v1405', 'v14', 'spD', 2, 2.5, '瓶', 0, '箱', ''), "
         "('v1501', 'v15', 'spA', 1.5, 2.8, '斤', 0.1, '筐', ''), "
         "('v1502', 'v15', 'spB', 0.333, 12.35, '斤', 0, '', ''), "
         "('v1601', 'v16', 'spA', 9, 1, '斤', 0, '筐', ''), ('v1701', 'v17', 'spA', 100, 1, '斤', 0, '筐', "
         "''), "
         "('v1801', 'v18', 'spA', 7, 1, '斤', 0, '筐', ''), "
         "('v1901', 'v19', 'spA', 3, 2.4, '斤', 0.3, '筐', ''), ('v1902', 'v19', 'spB', 0.5, 12, '斤', 0, "
         "'', ''), "
         "('v1903', 'v19', 'spD', 0, 2.5, '瓶', 0, '箱', ''), "
         "('v2001', 'v20', 'spA', -5, 2.6, '斤', -0.5, '筐', '旧白菜'), "
         "('v2002', 'v20', 'spB', -0.5, 12, '斤', 0, '', ''), ('v2101', 'v21', 'spA', 10, 1, '斤', 0, '筐', "
         "''), "
         "('v2201', 'v22', 'spD', 3, 2.5, '瓶', 0.25, '箱', ''), ('v2202', 'v22', 'spA', 2, 2.5, '斤', 0, "
         "'筐', ''), "
         "('v2301', 'v23', 'spD', 1, 2.5, '瓶', 0, '箱', ''), ('v2401', 'v24', 'spD', 5, 2.5, '瓶', 0, '箱', "
         "''), "
         "('v2501', 'v25', 'spA', 1.25, 2.48, '斤', 0.125, '筐', ''), "
         "('v2502', 'v25', 'spB', 0.2, 12.35, '斤', 0, '', ''), ('v2601', 'v26', 'spA', 4, 1, '斤', 0, '筐', "
         "'')",
         {});
}

} // namespace lumora::testing
