#pragma once
// The bar's vouchers and stocktakes the statements are tested on, their answers worked out by hand.
//
// Storerooms: fk01 吧台 and fk02 二吧 are listed under 酒水库房; fk03 主库 is not. Categories: lb01 啤酒
// (order 1) and lb02 洋酒 (order 2) are 商品类 listed under 酒水类别 (lb01 twice); lb03 蔬菜 is listed
// but 原料类; lb04 饮料 is 商品类 but not listed. Items (category, code, unit, list price):
// sp01 青岛啤酒 (lb01, 01, 瓶, 9.00), sp02 雪花啤酒 (lb01, 02, 瓶, 6.00, pinyin xhpj), sp04 青岛啤酒
// (lb01, 04, 听, 7.00: a second item of one name), sp03 芝华士 (lb02, 03, 瓶, 300.00), sp05 无类 (no
// category row).
//
// Inbound and returns, period 2024-03-01 05:00:00 to 2024-03-02 04:59:59 (both ends in):
//   j1 酒水入库 fk01 03-01 05:00:00: sp01 24 @ 3.50 瓶; sp01 1 @ 80.00 箱; sp02 12 @ 2.80 瓶;
//                                   sp03 0.333 @ 12.35 瓶 (4.11255)
//   j2 酒水入库 fk01 03-02 04:59:59: sp01 12 @ 3.55 瓶; sp04 10 @ 3.00 听; sp03 0.333 @ 12.35 瓶
//   j6 酒水入库 fk01 03-01 13:00:00: sp02 5 @ NULL 瓶; sp03 NULL @ 300.00 瓶; sp05 1 @ 1.00
//   j3 酒水入库 fk01 03-02 05:00:00 (a second after): sp01 100 @ 1.00 瓶
//   j4 酒水入库 fk01 03-01 12:00:00, void: sp01 50 @ 1.00 瓶
//   j5 酒水入库 fk02 03-01 12:00:00: sp01 7 @ 1.00 瓶
//   j7 酒水入库 fk09 03-01 12:00:00 (no such storeroom): sp01 3 @ 1.00 瓶
//   r1 酒水退库 fk01 03-01 14:00:00: sp01 2 @ 3.50 瓶; sp03 0.5 @ 280.33 瓶 (140.165)
//   r2 酒水退库 fk01 03-01 15:00:00, void: sp01 9 @ 1.00 瓶
//
// Stocktakes of fk01 (key, window, date; lines: item price qc rk tk xs qm), stated over March:
//   p0 20240229001 02-28 05:00:00..02-29 04:59:59 (begins before March): sp01 8.00 99 0 0 0 99
//   p1 20240302001 03-01 05:00:00..03-02 04:59:59, 03-02 10:00:00:
//        sp01 8.00 10 36 2 20 24; sp02 6.00 5 17 0 4 18; sp03 300.00 2 0.666 0.5 0.25 1.916
//   p2 20240303001 03-02 05:00:00..03-03 04:59:59, 03-03 10:00:00:
//        sp01 8.50 24 0 0 6 18; sp04 7.00 0 10 0 3 7; sp03 300.00 1.916 0 0 1 0.916
//   p3 20240304001 void, 03-03 05:00:00..03-04 04:59:59: sp01 8.00 18 0 0 100 -82
//   p4 20240304002 fk02, 03-01 05:00:00..03-02 04:59:59: sp01 8.00 1 1 0 1 1
//   p5 20240401001 03-31 05:00:00..04-01 04:59:59 (ends after March): sp01 8.00 18 0 0 1 17
#include <QString>
#include <QVariantList>
#include <functional>

namespace lumora::testing {

inline const char *kBarPeriodStart = "2024-03-01 05:00:00";
inline const char *kBarPeriodEnd = "2024-03-02 04:59:59";
inline const char *kBarMonthStart = "2024-03-01 00:00:00";
inline const char *kBarMonthEnd = "2024-03-31 23:59:59";

inline void
InsertBarStatementFixture(const std::function<void(const QString &, const QVariantList &)> &exec) {
    for (const char *table : {"kovarin_fkf", "kovarin_splb", "kovarin_sp", "kovarin_dict", "js_master",
                              "js_detail", "kovarin_qyxx"})
        exec(QStringLiteral("delete from ") + QString::fromLatin1(table), {});
    exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('uq000001', '金湖酒楼')", {});
    exec(
        "insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk01', '吧台', 1), ('fk02', '二吧', 2), "
        "('fk03', '主库', 3)",
        {});
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb01', '啤酒', '商品类', 1), "
         "('lb02', '洋酒', '商品类', 2), ('lb03', '蔬菜', '原料类', 0), ('lb04', '饮料', '商品类', 0)",
         {});
    exec("insert into kovarin_dict (dttype, dtnbr) values ('酒水库房', 'fk01'), ('酒水库房', 'fk02'), "
         "('酒水类别', 'lb01'), ('酒水类别', 'lb01'), ('酒水类别', 'lb02'), ('酒水类别', 'lb03')",
         {});
    exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, spyxnum, spunit, spprice) values "
         "('sp01', 'lb01', '青岛啤酒', '01', 'qdpj', '瓶', 9), ('sp02', 'lb01', '雪花啤酒', '02', 'xhpj', "
         "'瓶', 6), "
         "('sp03', 'lb02', '芝华士', '03', 'zhs', '瓶', 300), ('sp04', 'lb01', '青岛啤酒', '04', 'qdpj', "
         "'听', 7), "
         "('sp05', 'lb99', '无类', '05', 'wl', '瓶', 1)",
         {});
    struct Voucher {
        const char *key, *type, *at, *room, *flag, *from, *to;
    };
    const Voucher vouchers[] = {
        {"j1", "酒水入库", "2024-03-01 05:00:00", "fk01", "正常", nullptr, nullptr},
        {"j2", "酒水入库", "2024-03-02 04:59:59", "fk01", "正常", nullptr, nullptr},
        {"j3", "酒水入库", "2024-03-02 05:00:00", "fk01", "正常", nullptr, nullptr},
        {"j4", "酒水入库", "2024-03-01 12:00:00", "fk01", "作废", nullptr, nullptr},
        {"j5", "酒水入库", "2024-03-01 12:00:00", "fk02", "正常", nullptr, nullptr},
        {"j6", "酒水入库", "2024-03-01 13:00:00", "fk01", "正常", nullptr, nullptr},
        {"j7", "酒水入库", "2024-03-01 12:00:00", "fk09", "正常", nullptr, nullptr},
        {"r1", "酒水退库", "2024-03-01 14:00:00", "fk01", "正常", nullptr, nullptr},
        {"r2", "酒水退库", "2024-03-01 15:00:00", "fk01", "作废", nullptr, nullptr},
        {"20240229001", "酒水盘点", "2024-02-29 10:00:00", "fk01", "正常", "2024-02-28 05:00:00",
         "2024-02-29 04:59:59"},
        {"20240302001", "酒水盘点", "2024-03-02 10:00:00", "fk01", "正常", "2024-03-01 05:00:00",
         "2024-03-02 04:59:59"},
        {"20240303001", "酒水盘点", "2024-03-03 10:00:00", "fk01", "正常", "2024-03-02 05:00:00",
         "2024-03-03 04:59:59"},
        {"20240304001", "酒水盘点", "2024-03-04 10:00:00", "fk01", "作废", "2024-03-03 05:00:00",
         "2024-03-04 04:59:59"},
        {"20240304002", "酒水盘点", "2024-03-02 10:00:00", "fk02", "正常", "2024-03-01 05:00:00",
         "2024-03-02 04:59:59"},
        {"20240401001", "酒水盘点", "2024-04-01 10:00:00", "fk01", "正常", "2024-03-31 05:00:00",
         "2024-04-01 04:59:59"},
    };
    for (const Voucher &v : vouchers)
        exec("insert into js_master (ylmarfnbr, ylmatype, ylmadate, ylmadate1, ylmadate2, ylmato, ylmaflag) "
             "values (?, ?, ?, ?, ?, ?, ?)",
             {v.key, QString::fromUtf8(v.type), v.at, v.from ? QVariant(v.from) : QVariant(),
              v.to ? QVariant(v.to) : QVariant(), v.room, QString::fromUtf8(v.flag)});
    // Voucher lines: voucher, item, unit, quantity, price (nullptr: NULL).
    struct Line {
        const char *voucher, *item, *unit, *quantity, *price;
    };
    const Line lines[] = {
        {"j1", "sp01", "瓶", "24", "3.50"},      {"j1", "sp01", "箱", "1", "80.00"},
        {"j1", "sp02", "瓶", "12", "2.80"},      {"j1", "sp03", "瓶", "0.333", "12.35"},
        {"j2", "sp01", "瓶", "12", "3.55"},      {"j2", "sp04", "听", "10", "3.00"},
        {"j2", "sp03", "瓶", "0.333", "12.35"},  {"j6", "sp02", "瓶", "5", nullptr},
        {"j6", "sp03", "瓶", nullptr, "300.00"}, {"j6", "sp05", "瓶", "1", "1.00"},
        {"j3", "sp01", "瓶", "100", "1.00"},     {"j4", "sp01", "瓶", "50", "1.00"},
        {"j5", "sp01", "瓶", "7", "1.00"},       {"j7", "sp01", "瓶", "3", "1.00"},
        {"r1", "sp01", "瓶", "2", "3.50"},       {"r1", "sp03", "瓶", "0.5", "280.33"},
        {"r2", "sp01", "瓶", "9", "1.00"},
    };
    int n = 0;
    const auto text = [](const char *v) { return v ? QVariant(QString::fromUtf8(v)) : QVariant(); };
    for (const Line &l : lines)
        exec("insert into js_detail (ylderfnbr, yldemanbr, yldespnbr, yldeunit, yldemany, yldeprice) "
             "values (?, ?, ?, ?, ?, ?)",
             {QStringLiteral("%1%2").arg(QString::fromLatin1(l.voucher)).arg(++n, 4, 10, QLatin1Char('0')),
              l.voucher, l.item, QString::fromUtf8(l.unit), text(l.quantity), text(l.price)});
    // Stocktake lines: stocktake, item, price, opening, inbound, returned, sold, closing.
    struct Count {
        const char *stocktake, *item, *price, *qc, *rk, *tk, *xs, *qm;
    };
    const Count counts[] = {
        {"20240229001", "sp01", "8.00", "99", "0", "0", "0", "99"},
        {"20240302001", "sp01", "8.00", "10", "36", "2", "20", "24"},
        {"20240302001", "sp02", "6.00", "5", "17", "0", "4", "18"},
        {"20240302001", "sp03", "300.00", "2", "0.666", "0.5", "0.25", "1.916"},
        {"20240303001", "sp01", "8.50", "24", "0", "0", "6", "18"},
        {"20240303001", "sp04", "7.00", "0", "10", "0", "3", "7"},
        {"20240303001", "sp03", "300.00", "1.916", "0", "0", "1", "0.916"},
        {"20240304001", "sp01", "8.00", "18", "0", "0", "100", "-82"},
        {"20240304002", "sp01", "8.00", "1", "1", "0", "1", "1"},
        {"20240401001", "sp01", "8.00", "18", "0", "0", "1", "17"},
    };
    for (const Count &c : counts)
        exec("insert into js_detail (ylderfnbr, yldemanbr, yldespnbr, yldeprice, ylqcmany, ylrkmany, "
             "yltkmany, "
             "ylxsmany, ylqmmany) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {QStringLiteral("%1%2").arg(QString::fromLatin1(c.stocktake)).arg(++n, 4, 10, QLatin1Char('0')),
              c.stocktake, c.item, c.price, c.qc, c.rk, c.tk, c.xs, c.qm});
}

} // namespace lumora::testing
