#pragma once
// A saved bill for the checkout's tests.
//
//   categories  lb000001 热菜 (promotions cx000003 打折, then cx000001 特价促销), lb000002 凉菜 (cx000001)
//   items       sp000001 宫保鸡丁 (lb1), sp000002 拍黄瓜 (lb2)
//   cashier     us000101 王收银, lowest rate 90
//   levels      zk000001 无折 100, zk000002 九折 90, zk000003 零折 0 (in that order)
//   table       th000001 "8" in area sy000001 大厅
//   bill        202612310001 on th000001, 存单, rate 100, lines:
//               001 宫保鸡丁 2 × 18 = 36 (links cx000003, cx000001)   002 拍黄瓜 1 × 12 (link cx000001)
//               003 宫保鸡丁 gift 18                               004 宫保鸡丁 returned 18
//               005 拍黄瓜 quantity 0
//   totals      48.00 before and after discount
#include "db/connection.h"
#include "db/decimal.h"
#include "session/session.h"
#include "test_database.h"

namespace lumora::testing {

inline const QString kCheckoutBill = QStringLiteral("202612310001");

class CheckoutFloor : public DatabaseTest {
protected:
    static inline const session::User kCashier{QStringLiteral("us000101"), QStringLiteral("王收银")};

    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        session::SetCurrentUser(kCashier);
        exec(
            "insert into kovarin_user (usrfnbr, uslogid, usname, usflag, uszkl) values ('us000101', 'k1wsy', "
            "'王收银', '正常', 90)");
        exec("insert into kovarin_cxspgl (ucrfnbr, uccxnbr, ucusnbr) values ('uc00000001', 'cx000003', "
             "'lb000001'), "
             "('uc00000002', 'cx000001', 'lb000001'), ('uc00000003', 'cx000001', 'lb000002')");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values ('sp000001', 'lb000001', "
             "'宫保鸡丁'), "
             "('sp000002', 'lb000002', '拍黄瓜')");
        exec("insert into kovarin_zkl (zkrfnbr, zkbigname, zksmallname, zksx) values ('zk000001', '无折', "
             "'100', 1), "
             "('zk000002', '九折', '90', 2), ('zk000003', '零折', '0', 3)");
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy000001', '大厅')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thtaiweiflag) values ('th000001', '8', "
             "'sy000001', '正用')");
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udzkl, udczflag) values (?, "
             "'th000001', '8', '存单', 100, '否')",
             {kCheckoutBill});
        line("001", "sp000001", "宫保鸡丁", "2", "18", "36");
        line("002", "sp000002", "拍黄瓜", "1", "12", "12");
        line("003", "sp000001", "宫保鸡丁", "1", "18", "18", "zs000001");
        line("004", "sp000001", "宫保鸡丁", "1", "18", "18", {}, "tc000001");
        line("005", "sp000002", "拍黄瓜", "0", "12", "0");
        exec("insert into kovarin_screlation (scdenbr, sccxnbr) values (?, 'cx000003'), (?, 'cx000001'), "
             "(?, 'cx000001'), (?, 'cx000001')",
             {key("001"), key("001"), key("002"), key("003")});
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    static QString key(const QString &serial) { return kCheckoutBill + serial; }

    void line(const QString &serial, const QString &item, const QString &name, const QString &quantity,
              const QString &price, const QString &amount, const QVariant &gift = {},
              const QVariant &returned = {}) {
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, demany, deprice, dejiajia, "
             "dejine, "
             "dezhjine, dezkl, decdflag, dechuda, dezsnbr, deutnbr, dehcnum) values (?, ?, ?, ?, ?, ?, 0, ?, "
             "?, "
             "100, '已存', '已打印', ?, ?, 1)",
             {key(serial), kCheckoutBill, item, name, quantity, price, amount, amount, gift, returned});
    }

    // A stored amount as the forms show it ("31.68", "36").
    QString money(const QString &sql, const QVariantList &values = {}) {
        QString status;
        const auto rows = db::QueryRows(sql, values, &status);
        if (!rows || rows->recordCount() == 0)
            return QStringLiteral("<none>");
        const auto m = db::Money::FromValue(rows->rows()[0].value(0));
        return m ? m->text() : QStringLiteral("<null>");
    }
    QString afterOf(const QString &serial) {
        return money("select dezhjine from kovarin_detail where derfnbr = ?", {key(serial)});
    }
    QString billState() {
        return scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {kCheckoutBill});
    }
};

} // namespace lumora::testing
