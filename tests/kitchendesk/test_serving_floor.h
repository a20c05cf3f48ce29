#pragma once
// The kitchen's serving times on one day, every figure known by hand. The window is the business
// day 2026-12-31 05:00:00 .. 2027-01-01 04:59:59; bill B1 opened inside it, B0 before it, H1 (history
// tables) inside it.
//
//   categories  lb000001 热菜 (order 1) → fk000001 热菜档; lb000002 凉菜 (2) → fk000002 凉菜档;
//               lb000003 主食 (3) → both departments; lb000009 原料 is no menu category
//   items       sp000001 宫保鸡丁 10 min, sp000002 鱼香肉丝 15 min, sp000003 拍黄瓜 5 min,
//               sp000004 米饭 no standard time
//   B1 lines    001 宫保鸡丁 ×2  76 / 76    12:00:00 → 12:10:00   600 s, exactly the standard
//               002 宫保鸡丁 ×1  38 / 34.2  12:00:00 → 12:04:00   240 s
//               003 鱼香肉丝 ×1  28 / 28    12:00:00 → 12:15:01   901 s, one second over
//               004 拍黄瓜   ×1  12 / 12    23:59:30 → 00:02:00 of the next year   150 s
//               005 米饭     ×2   4 / 4     12:00:00 → 12:10:30   630 s
//               006 宫保鸡丁 not crossed off; 007 returned; 008 not saved; 009 an item deleted since
//   B0 line     001 宫保鸡丁 crossed off inside the window, but the bill opened before it
//   H1 line     001 拍黄瓜 ×3 36 / 36 12:00:00 → 12:06:00   360 s (kovarin_detail1)
#include "db/connection.h"
#include "kitchendesk/servingrecords.h"
#include "session/session.h"
#include "test_database.h"

namespace lumora::testing {

inline const report::TimeWindow kServingDay{QDateTime(QDate(2026, 12, 31), QTime(5, 0, 0)),
                                            QDateTime(QDate(2027, 1, 1), QTime(4, 59, 59))};
inline const QStringList kServingCategories{"lb000001", "lb000002", "lb000003"};

class ServingFloor : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        session::SetCurrentUser({"us000007", "赵厨师"});
        exec("insert into kovarin_user (usrfnbr, uslogid, usname, usflag) values ('us000007', 'zhao', "
             "'赵厨师', "
             "'正常')");
        exec("insert into kovarin_fkf (fkrfnbr, fkname) values ('fk000001', '热菜档'), ('fk000002', "
             "'凉菜档')");
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '热菜', "
             "'商品类', 1), "
             "('lb000002', ' 凉菜 ', '商品类', 2), ('lb000003', '主食', '商品类', 3), "
             "('lb000009', '原料', '原料类', 9)");
        exec("insert into kovarin_sfrelation (sfusnbr, sffknbr) values ('lb000001', 'fk000001'), "
             "('lb000002', 'fk000002'), ('lb000003', 'fk000001'), ('lb000003', 'fk000002')");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spunit, spprice, spyxnum, spzjnum, "
             "spsctime, "
             "sptype, spkjflag) values "
             "('sp000001', 'lb000001', '宫保鸡丁', '份', 38, 'gbjd', '1001', 10, '正式菜', '可见'), "
             "('sp000002', 'lb000001', '鱼香肉丝', '份', 28, 'yxrs', '1002', 15, '正式菜', '可见'), "
             "('sp000003', 'lb000002', '拍黄瓜', '份', 12, 'phg', '2001', 5, '正式菜', '可见'), "
             "('sp000004', 'lb000003', '米饭', '碗', 2, 'mf', '3001', null, '正式菜', '可见')");
        exec("insert into kovarin_dingdan (udrfnbr, udflag, udday) values "
             "('202612310001', '完成', '2026-12-31 11:00:00'), ('202612300009', '完成', '2026-12-31 "
             "04:00:00')");
        exec("insert into kovarin_dingdan1 (udrfnbr, udflag, udday) values "
             "('202612310005', '完成', '2026-12-31 11:30:00')");
        const QString b1 = "202612310001";
        line("kovarin_detail", b1, "001", "sp000001", "2", "76", "76", "2026-12-31 12:00:00",
             "2026-12-31 12:10:00");
        line("kovarin_detail", b1, "002", "sp000001", "1", "38", "34.2", "2026-12-31 12:00:00",
             "2026-12-31 12:04:00");
        line("kovarin_detail", b1, "003", "sp000002", "1", "28", "28", "2026-12-31 12:00:00",
             "2026-12-31 12:15:01");
        line("kovarin_detail", b1, "004", "sp000003", "1", "12", "12", "2026-12-31 23:59:30",
             "2027-01-01 00:02:00");
        line("kovarin_detail", b1, "005", "sp000004", "2", "4", "4", "2026-12-31 12:00:00",
             "2026-12-31 12:10:30");
        line("kovarin_detail", b1, "006", "sp000001", "1", "38", "38", "2026-12-31 12:00:00", QString());
        line("kovarin_detail", b1, "007", "sp000001", "1", "38", "38", "2026-12-31 12:00:00",
             "2026-12-31 12:05:00");
        exec("update kovarin_detail set deutnbr = 'ut000001' where derfnbr = '202612310001007'");
        line("kovarin_detail", b1, "008", "sp000001", "1", "38", "38", "2026-12-31 12:00:00",
             "2026-12-31 12:05:00");
        exec("update kovarin_detail set decdflag = '未存' where derfnbr = '202612310001008'");
        line("kovarin_detail", b1, "009", "sp000099", "1", "9", "9", "2026-12-31 12:00:00",
             "2026-12-31 12:05:00");
        line("kovarin_detail", "202612300009", "001", "sp000001", "1", "38", "38", "2026-12-31 05:30:00",
             "2026-12-31 05:40:00");
        line("kovarin_detail1", "202612310005", "001", "sp000003", "3", "36", "36", "2026-12-31 12:00:00",
             "2026-12-31 12:06:00");
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    void line(const QString &table, const QString &bill, const QString &number, const QString &item,
              const char *quantity, const char *before, const char *after, const QString &saved,
              const QString &crossed) {
        exec("insert into " + table +
                 " (derfnbr, deudnbr, despnbr, despname, demany, dejine, dezhjine, decdflag, dedytime, "
                 "dewctime)"
                 " values (?, ?, ?, '', ?, ?, ?, '已存', ?, ?)",
             {bill + number, bill, item, db::Quantity::Parse(quantity)->bound(),
              db::Money::Parse(before)->bound(), db::Money::Parse(after)->bound(), saved,
              crossed.isEmpty() ? QVariant() : QVariant(crossed)});
    }
    void grant(const QString &right) {
        exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000007', ?)", {right});
    }

    static kitchendesk::ServingQuery day() {
        kitchendesk::ServingQuery q;
        q.window = kServingDay;
        q.categoryKeys = kServingCategories;
        return q;
    }
};

} // namespace lumora::testing
