#pragma once
// A small business day whose sums are known, 2026-03-10 05:00:00 to 2026-03-11 04:59:59:
//
// categories 热菜 (order 1; group 菜品) and 酒水 (order 2; group 酒水); dishes 宫保鸡丁 (份),
// 清蒸鲈鱼 (条, second unit 斤) and 啤酒 (瓶).
// Checked-out bills: b1 at 12:00 and b2 at 04:59:59 the next morning (both in the day), b3 at
// 05:00:00 the next morning (the next day), b5 at 04:59:59 on the 10th (the day before); b4 is
// still open. Lines of the day:
//   宫保鸡丁 sold 1 at 30 (27 after discount) on b1 and 2 at 56 on b2: 3, 86, 83
//   清蒸鲈鱼 sold 1 (1.5 斤) at 120 (108): 1, 1.5, 120, 108
//   啤酒 given away 2 at 20 (18), and 1 at 10 given away and returned
//   宫保鸡丁 returned 1 at 28
// Payments (kovarin_sybb) of the day: 现金 300 with change 20 and 银行卡 100 on b1, 现金 200 on b2,
// a voided 微信 50, 支付宝 70 (no such method in kovarin_jsfs); 现金 999 the next day.
// Due 450, after discount 440, taken 430, rounding 10.
// 2026-03-15: only a 银行卡 100 with change 5.
#include "test_database.h"

namespace lumora::testing {

inline const QDate kMallDay(2026, 3, 10);

class MallDayTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *table : {"kovarin_splb", "kovarin_sp", "kovarin_splbfz", "kovarin_ssrelation",
                                  "kovarin_dingdan", "kovarin_detail", "kovarin_jsfs", "kovarin_sybb"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        exec("insert into kovarin_splb (usrfnbr, usname, usorder) values ('lb01', '热菜', 1), ('lb02', "
             "'酒水', 2)");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, spunit, spunit2, spprice) values "
             "('sp01', 'lb01', '宫保鸡丁', 'A01', '份', null, 28), ('sp02', 'lb01', '清蒸鲈鱼', 'A02', '条', "
             "'斤', 120), "
             "('sp03', 'lb02', '啤酒', 'B01', '瓶', null, 10)");
        // A group key with a quote: it only works bound.
        exec("insert into kovarin_splbfz (szrfnbr, szname, szorder) values ('fz''01', '菜品', 1), ('fz02', "
             "'酒水', 2)");
        exec("insert into kovarin_ssrelation (ssrfnbr, ssusnbr, sssznbr) values ('ss01', 'lb01', 'fz''01'), "
             "('ss02', 'lb02', 'fz02')");
        exec("insert into kovarin_dingdan (udrfnbr, udflag, udjztime) values "
             "('b1', '完成', '2026-03-10 12:00:00'), ('b2', '完成', '2026-03-11 04:59:59'), "
             "('b3', '完成', '2026-03-11 05:00:00'), ('b4', '进行中', '2026-03-10 13:00:00'), "
             "('b5', '完成', '2026-03-10 04:59:59'), ('b6', '取消', '2026-03-10 14:00:00')");
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany, demany2, dejine, dezhjine, "
             "deutnbr, "
             "dezsnbr) values "
             "('d1', 'b1', 'sp01', 1, null, 30, 27, null, null), ('d2', 'b2', 'sp01', 2, null, 56, 56, null, "
             "null), "
             "('d3', 'b1', 'sp02', 1, 1.5, 120, 108, null, null), ('d4', 'b1', 'sp03', 2, null, 20, 18, "
             "null, 'zs01'), "
             "('d5', 'b2', 'sp03', 1, null, 10, 10, 'ut01', 'zs01'), ('d6', 'b2', 'sp01', 1, null, 28, 28, "
             "'ut01', null), "
             "('d7', 'b3', 'sp01', 5, null, 150, 150, null, null), ('d8', 'b4', 'sp01', 7, null, 196, 196, "
             "null, null), "
             "('d9', 'b5', 'sp03', 9, null, 90, 90, null, null), ('d10', 'b6', 'sp02', 1, 1, 120, 120, null, "
             "null)");
        exec("insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('js01', '现金', 1), ('js02', "
             "'银行卡', 2), "
             "('js03', '微信', 3)");
        exec("insert into kovarin_sybb (syrfnbr, syudnbr, syfkfs, syfkjine, syys, syzhjine, syss, syml, "
             "syzhl, sytime, "
             "syflag) values "
             "('s1', 'b1', '现金', 300, 300, 290, 280, 10, 20, '2026-03-10 12:00:00', '正常'), "
             "('s2', 'b1', '银行卡', 100, null, null, null, null, null, '2026-03-10 12:00:00', '正常'), "
             "('s3', 'b2', '现金', 200, 150, 150, 150, 0, 0, '2026-03-11 04:59:59', '正常'), "
             "('s4', 'b2', '微信', 50, 50, 50, 50, 0, 0, '2026-03-11 04:59:59', '作废'), "
             "('s5', 'b3', '现金', 999, 999, 999, 999, 0, 0, '2026-03-11 05:00:00', '正常'), "
             "('s6', 'b1', '支付宝', 70, null, null, null, null, null, '2026-03-10 12:00:00', '正常'), "
             "('s7', 'b7', '银行卡', 100, null, null, null, null, 5, '2026-03-15 10:00:00', '正常')");
    }
};

} // namespace lumora::testing
