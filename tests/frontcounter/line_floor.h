#pragma once
// A bill with lines for the line-edit, return and gift tests.
//
//   categories  lb000001 热菜 (a saved line keeps its quantity; promotion types cx000001, cx000003)
//               lb000002 酒水 (usggsl 是: a saved line's quantity may still change)
//   items       sp000001 宫保鸡丁 in lb000001, sp000002 啤酒 in lb000002
//   table       th000001 "8"; bill B = 202612310001 in state 存单; the return ticket goes to the
//               local printer only
//   users       us000007 王收银 signed in, without rights; us000008 李经理 (login "li", password
//               "pw8") holds returns and gifts; us000009 赵服务 (login "zhao", "pw9") holds none;
//               us000010 停用 (login "off", "pw10") is suspended although he holds both
#include "db/connection.h"
#include "db/decimal.h"
#include "db/secret.h"
#include "db/settings.h"
#include "frontcounter/authorisedialog.h"
#include "frontcounter/billactions.h"
#include "frontcounter/deskcalls.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QStringList>

namespace lumora::testing {

inline const QString kBill = QStringLiteral("202612310001");

class LineFloor : public DatabaseTest {
protected:
    static inline const session::User kCashier{QStringLiteral("us000007"), QStringLiteral("王收银")};

    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        session::SetCurrentUser(kCashier);
        ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr000009"), db::kOk);
        exec("update kovarin_dfcrelation set dfcbddy = '是', dfcchuda = '否', dfcccbda = '否'");
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder, usggsl) values "
             "('lb000001', '热菜', '商品类', 1, '否'), ('lb000002', '酒水', '商品类', 2, '是')");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, sptype, spkjflag) values "
             "('sp000001', 'lb000001', '宫保鸡丁', '1001', '正式菜', '可见'), "
             "('sp000002', 'lb000002', '啤酒', '1002', '正式菜', '可见')");
        exec("insert into kovarin_cxspgl (ucrfnbr, uccxnbr, ucusnbr) values ('uc00000001', 'cx000001', "
             "'lb000001'), ('uc00000002', 'cx000003', 'lb000001')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thtaiweiflag) values ('th000001', '8', '正用')");
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udzkl) values (?, 'th000001', "
             "'8', "
             "'存单', 100)",
             {kBill});
        exec(
            "insert into kovarin_tcyy (utrfnbr, utname, utchengben) values ('ut000001', '做错了', '无成本'), "
            "('ut000002', '客人不要', '有成本'), ('ut000003', '太咸', '无成本')");
        exec("insert into kovarin_zs (zsrfnbr, zsname) values ('zs000001', '老客户'), ('zs000002', '生日')");
        user("us000008", "li", "pw8", "李经理", "正常", true);
        user("us000009", "zhao", "pw9", "赵服务", "正常", false);
        user("us000010", "off", "pw10", "停用", "暂停", true);
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    void user(const QString &key, const QString &login, const QString &password, const QString &name,
              const QString &state, bool rights) {
        exec("insert into kovarin_user (usrfnbr, uslogid, uspwd, usname, usflag) values (?, ?, ?, ?, ?)",
             {key, login, db::HashPassword(password), name, state});
        if (rights)
            exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values (?, 'rt000066'), (?, 'rt000067')",
                 {key, key});
    }
    void grant(const QString &right) {
        exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000007', ?)", {right});
    }

    // A line of bill B: number "001".. of the key, its item, quantities, price, markup, discount and
    // saved state; the item's promotion links as a new line gets them.
    QString line(const QString &number, const QString &item, const char *quantity, const char *quantity2,
                 const char *price, const char *markup, const char *discount, const QString &saved) {
        const QString key = kBill + number;
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, demany, demany2, deprice, "
             "dejiajia, "
             "dezkl, dejine, dezhjine, decdflag, dechuda, deqcflag, dehcnum, dezuofa, deunit, deunit2) "
             "select ?, ?, sprfnbr, spname_cn, ?, ?, ?, ?, ?, 0, 0, ?, '已打印', '叫起', 1, '微辣', '份', "
             "'瓶' "
             "from kovarin_sp where sprfnbr = ?",
             {key, kBill, quantity, quantity2, price, markup, discount, saved, item});
        exec("insert into kovarin_screlation (scdenbr, sccxnbr) select ?, uccxnbr from kovarin_cxspgl where "
             "ucusnbr = (select spusnbr from kovarin_sp where sprfnbr = ?)",
             {key, item});
        return key;
    }

    // A line as "demany|demany2|dejine|dezhjine|dejiajia|deutnbr|dezsnbr", numbers in their shortest form.
    QString shown(const QString &key) {
        QString status;
        const auto rows =
            db::QueryRows("select demany, demany2, dejine, dezhjine, dejiajia, deutnbr, dezsnbr from "
                          "kovarin_detail where derfnbr = ?",
                          {key}, &status);
        if (!rows || rows->recordCount() == 0)
            return "gone " + status;
        const QVariantList &r = rows->rows()[0];
        return QStringList{db::Quantity::FromValueOrZero(r.value(0)).text(),
                           db::Quantity::FromValueOrZero(r.value(1)).text(),
                           db::Money::FromValueOrZero(r.value(2)).text(),
                           db::Money::FromValueOrZero(r.value(3)).text(),
                           db::Money::FromValueOrZero(r.value(4)).text(),
                           r.value(5).toString(),
                           r.value(6).toString()}
            .join('|');
    }
    int count(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toInt(); }
    int lines() { return count("select count(*) from kovarin_detail"); }
    int links(const QString &key) {
        return count("select count(*) from kovarin_screlation where scdenbr = ?", {key});
    }
    void state(const QString &s) { exec("update kovarin_dingdan set udflag = ?", {s}); }

    // The bill of the floor as the window hands it to an action, with these rows chosen.
    frontcounter::BillContext context(const QStringList &lineKeys, const QString &itemName = QString()) {
        frontcounter::BillContext bill;
        bill.mode = frontcounter::kBillModeOpen;
        bill.tableKey = "th000001";
        bill.tableNumber = "8";
        bill.billKey = kBill;
        bill.orderTaker = "小张";
        for (const QString &key : lineKeys)
            bill.chosen.append({key, "", itemName});
        return bill;
    }
    MessageRecorder recorder_;
    QStringList &shown_ = recorder_.shown;
};

// The floor of the tests that authorise a return or a gift: the wrong tries of the authorisation dialog
// start afresh with each test and are forgotten after it.
class AuthorisingLineFloor : public LineFloor {
protected:
    void SetUp() override {
        LineFloor::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        frontcounter::ForgetAuthorisationTries();
    }
    void TearDown() override {
        frontcounter::ForgetAuthorisationTries();
        LineFloor::TearDown();
    }
};

} // namespace lumora::testing
