#pragma once
// The suppliers, vouchers and payments the payables reports are tested on, their answers known by
// hand. Names begin with a Latin letter so that both engines sort them alike; two suppliers share a
// name. Window: December 2026, both ends inclusive.
//
//   hg01 A蔬菜行 (ug01 蔬菜)   hg02 B果园 (ug01)   hg03 C肉铺 (ug02 肉类)   hg04 A蔬菜行 (ug02)
//   ug03 干货 has no supplier.
//
// Inbound vouchers (入库 正常, unpaid) in the window: v01 hg01 12-01 00:00:00 100.50 王五 (the first
// second), v08 hg04 12-05 7 老王, v02 hg01 12-31 23:59:59 NULL amount and handler (the last second),
// v10 hg02 12-20 15.25 张三, v06 hg03 12-13 20 王五: unpaid total 142.75. Never listed: v03 (paid by
// p1), v04 (void), v05 (退货), v07 (a second before the window), v09 (in the history twin), v11 (its
// supplier row is gone).
//
// Payments (正常) in the window: p2 hg01 12-01 00:00:00 80 王五, p5 hg04 12-05 -12.5 老王 (returns only),
// p1 hg02 12-10 30 李王, p4 hg03 12-31 23:59:59 NULL amount and handler: total 97.5. Never listed: p3
// (void, 50), p6 (history twin), p7 (after the window).
#include <QString>
#include <QVariantList>
#include <functional>

namespace lumora::testing {

inline const char *kPayableStart = "2026-12-01 00:00:00";
inline const char *kPayableEnd = "2026-12-31 23:59:59";

inline void InsertPayableFixture(const std::function<void(const QString &)> &exec) {
    for (const char *table : {"kovarin_ghs", "kovarin_gyslb", "kovarin_ylmaster", "kovarin_ylmaster1",
                              "kovarin_yfjl", "kovarin_yfjl1", "kovarin_qyxx"})
        exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
    exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('uq000001', '金湖酒楼')");
    exec("insert into kovarin_gyslb (ugrfnbr, ugname) values ('ug01', '蔬菜'), ('ug02', '肉类'), "
         "('ug03', '干货')");
    exec("insert into kovarin_ghs (hgrfnbr, hgname, hgugnbr, hgyfye) values ('hg01', 'A蔬菜行', 'ug01', 0), "
         "('hg02', 'B果园', 'ug01', 0), ('hg03', 'C肉铺', 'ug02', 0), ('hg04', 'A蔬菜行', 'ug02', 0)");
    const QString voucher = "(ylmarfnbr, ylmatype, ylmaflag, ylmaghs, ylmadate, yljine, ylmajsr, ylmadesc, "
                            "ylyfnbr) values ";
    exec("insert into kovarin_ylmaster " + voucher +
         "('v01', '入库', '正常', 'hg01', '2026-12-01 00:00:00', 100.50, '王五', '早市', NULL),"
         "('v02', '入库', '正常', 'hg01', '2026-12-31 23:59:59', NULL, NULL, NULL, NULL),"
         "('v03', '入库', '正常', 'hg02', '2026-12-10 09:00:00', 30, '李王', '', 'p1'),"
         "('v04', '入库', '作废', 'hg02', '2026-12-11 09:00:00', 40, '李王', '', NULL),"
         "('v05', '退货', '正常', 'hg02', '2026-12-12 09:00:00', 50, '李王', '', NULL),"
         "('v06', '入库', '正常', 'hg03', '2026-12-13 09:00:00', 20, '王五', '', NULL),"
         "('v07', '入库', '正常', 'hg01', '2026-11-30 23:59:59', 60, '王五', '', NULL),"
         "('v08', '入库', '正常', 'hg04', '2026-12-05 09:00:00', 7, '老王', '', NULL),"
         "('v10', '入库', '正常', 'hg02', '2026-12-20 09:00:00', 15.25, '张三', '', NULL),"
         "('v11', '入库', '正常', 'hg99', '2026-12-20 09:00:00', 5, '王五', '', NULL)");
    exec("insert into kovarin_ylmaster1 " + voucher +
         "('v09', '入库', '正常', 'hg01', '2026-12-15 09:00:00', 999, '王五', '', NULL)");
    const QString payment = "(yfrfnbr, yfhgnbr, yfjsr, yfdate, yfjine, yfflag) values ";
    exec("insert into kovarin_yfjl " + payment +
         "('p1', 'hg02', '李王', '2026-12-10 10:00:00', 30, '正常'),"
         "('p2', 'hg01', '王五', '2026-12-01 00:00:00', 80, '正常'),"
         "('p3', 'hg01', '王五', '2026-12-12 10:00:00', 50, '作废'),"
         "('p4', 'hg03', NULL, '2026-12-31 23:59:59', NULL, '正常'),"
         "('p5', 'hg04', '老王', '2026-12-05 10:00:00', -12.5, '正常'),"
         "('p7', 'hg01', '王五', '2027-01-01 00:00:00', 5, '正常')");
    exec("insert into kovarin_yfjl1 " + payment +
         "('p6', 'hg01', '王五', '2026-12-15 10:00:00', 999, '正常')");
}

} // namespace lumora::testing
