#pragma once
// The pass's floor: what the pass handles and what it must leave out.
//
//   departments  fk000001 热菜档 (chosen), fk000002 凉菜档 (not chosen)
//   categories   lb000001 热菜 → fk000001; lb000002 凉菜 → fk000002 only; lb000003 酒水 (not chosen)
//                → fk000001; lb000004 主食 → fk000001 and fk000002 (its lines are listed twice)
//   items        sp000001 宫保鸡丁 (gbjd, 1001, 10 min, 热菜), sp000002 拍黄瓜 (凉菜), sp000003 啤酒
//                (酒水), sp000005 米饭 (mf, 1005, 100 min, 主食)
//   areas        sy000001 → fk000001; sy000002 → fk000002 only
//   tables       th000001 "8" and th000003 "18" in sy000001, th000002 "A12" in sy000002
//   bills        B1 202612310001 "8" 存单 (note 少辣); B2 202612310002 "A12" 存单; B3 202612310003 "8"
//                完成; B4 202612300001 "18" 存单
//   lines        the business day 2026-12-31 05:00:00 .. 2027-01-01 04:59:59:
//                B1-009 宫保鸡丁/微辣 10:00   listed
//                B1-001 宫保鸡丁 11:00        listed
//                B1-002 拍黄瓜 11:01          no chosen department makes it
//                B1-003 啤酒 11:02            category not chosen
//                B1-004 宫保鸡丁 11:03        returned
//                B1-005 米饭 11:05            listed twice (热菜档, 凉菜档)
//                B1-006 宫保鸡丁 11:10        crossed off at 11:20
//                B1-007 宫保鸡丁 04:59:59     before the period
//                B1-008 宫保鸡丁 next day 04:59:59, the period's last second: listed
//                B2-001 宫保鸡丁 11:00        its table's area goes to no chosen department
//                B3-001 宫保鸡丁 11:00        the bill is checked out
//                B4-001 宫保鸡丁 11:57        listed (serial 12300001001)
//   users        us000007 王划菜 signed in, holding the rights the test grants
#include "db/connection.h"
#include "db/settings.h"
#include "passdesk/passlist.h"
#include "session/session.h"
#include "test_database.h"

#include <QStringList>

namespace lumora::testing {

inline const QString kB1 = QStringLiteral("202612310001");
inline const QString kB4 = QStringLiteral("202612300001");
inline const QString kDayStart = QStringLiteral("2026-12-31 05:00:00");
inline const QString kDayEnd = QStringLiteral("2027-01-01 04:59:59");

class PassFloor : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        session::SetCurrentUser({"us000007", "王划菜"});
        exec("insert into kovarin_user (usrfnbr, uslogid, usname, usflag) values ('us000007', 'wang', "
             "'王划菜', "
             "'正常'), ('us000008', 'li', '李划菜', '正常')");
        exec("insert into kovarin_fkf (fkrfnbr, fkname) values ('fk000001', ' 热菜档 '), ('fk000002', "
             "'凉菜档')");
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '热菜', "
             "'商品类', 1), "
             "('lb000002', '凉菜', '商品类', 2), ('lb000003', '酒水', '商品类', 3), ('lb000004', '主食', "
             "'商品类', "
             "4), ('lb000009', '原料', '原料类', 9)");
        exec("insert into kovarin_sfrelation (sfusnbr, sffknbr) values ('lb000001', 'fk000001'), "
             "('lb000002', 'fk000002'), ('lb000003', 'fk000001'), ('lb000004', 'fk000001'), "
             "('lb000004', 'fk000002')");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spyxnum, spzjnum, spsctime, sptype, "
             "spkjflag) "
             "values ('sp000001', 'lb000001', '宫保鸡丁 ', 'gbjd', '1001', 10, '正式菜', '可见'), "
             "('sp000002', 'lb000002', '拍黄瓜', 'phg', '1002', 5, '正式菜', '可见'), "
             "('sp000003', 'lb000003', '啤酒', 'pj', '1003', null, '正式菜', '可见'), "
             "('sp000005', 'lb000004', '米饭', 'mf', '1005', 100, '正式菜', '可见')");
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy000001', 'fk000001'), "
             "('sy000002', 'fk000002')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thtaiweiflag) values "
             "('th000001', '8', 'sy000001', '正用'), ('th000002', 'A12', 'sy000002', '正用'), "
             "('th000003', '18', 'sy000001', '正用')");
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, uddesc) values "
             "('202612310001', 'th000001', '8', '存单', '少辣'), ('202612310002', 'th000002', 'A12', '存单', "
             "''), "
             "('202612310003', 'th000001', '8', '完成', ''), ('202612300001', 'th000003', '18', '存单', '')");
        exec("insert into kovarin_hc (hcrfnbr, hctype, hcid, hcname) values ('hc000001', '库房', 'fk000001', "
             "'热菜档'), ('hc000002', '商品类', 'lb000001', '热菜'), ('hc000003', '商品类', 'lb000002', "
             "'凉菜'), "
             "('hc000004', '商品类', 'lb000004', '主食')");
        line(kB1, "009", "sp000001", "2026-12-31 10:00:00", "微辣");
        line(kB1, "001", "sp000001", "2026-12-31 11:00:00");
        line(kB1, "002", "sp000002", "2026-12-31 11:01:00");
        line(kB1, "003", "sp000003", "2026-12-31 11:02:00");
        line(kB1, "004", "sp000001", "2026-12-31 11:03:00");
        exec("update kovarin_detail set deutnbr = 'ut000001' where derfnbr = '202612310001004'");
        line(kB1, "005", "sp000005", "2026-12-31 11:05:00");
        line(kB1, "006", "sp000001", "2026-12-31 11:10:00");
        exec("update kovarin_detail set dewctime = '2026-12-31 11:20:00', dehcrid = 'us000008', dehcrname = "
             "'李划菜' where derfnbr = '202612310001006'");
        line(kB1, "007", "sp000001", "2026-12-31 04:59:59");
        line(kB1, "008", "sp000001", "2027-01-01 04:59:59");
        line("202612310002", "001", "sp000001", "2026-12-31 11:00:00");
        line("202612310003", "001", "sp000001", "2026-12-31 11:00:00");
        line(kB4, "001", "sp000001", "2026-12-31 11:57:00");
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    void line(const QString &bill, const QString &number, const QString &item, const QString &savedAt,
              const QString &method = QString()) {
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, demany, dezuofa, deqcflag, "
             "decdflag, "
             "dedytime, dechuda, dehcnum) select ?, ?, sprfnbr, spname_cn, 2, ?, '叫起', '已存', ?, "
             "'已打印', 1 from "
             "kovarin_sp where sprfnbr = ?",
             {bill + number, bill, method, savedAt, item});
    }
    void grant(const QString &right) {
        exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000007', ?)", {right});
    }

    // The day's filter of the floor.
    static passdesk::PassFilter day(bool crossed = false) {
        passdesk::PassFilter f;
        f.start = kDayStart;
        f.end = kDayEnd;
        f.crossed = crossed;
        return f;
    }

    // The listed lines as "serial" or, for a line of a category with two departments, "serial@department".
    static QStringList listed(const QVector<passdesk::PassLine> &lines) {
        QStringList shown;
        for (const passdesk::PassLine &l : lines)
            shown << (l.serial().endsWith("005") ? l.serial() + '@' + l.department : l.serial());
        return shown;
    }

    // "dewctime|dehcrid|dehcrname" of a line ("-" for NULL).
    QString crossing(const QString &key) {
        QString status;
        const auto rows = db::QueryRows(
            "select dewctime, dehcrid, dehcrname from kovarin_detail where derfnbr = ?", {key}, &status);
        if (!rows || rows->recordCount() == 0)
            return "gone " + status;
        QStringList parts;
        for (const QVariant &v : rows->rows()[0])
            parts << (v.isNull() ? QStringLiteral("-") : v.toString());
        return parts.join('|');
    }
};

} // namespace lumora::testing
