#pragma once
// A bill on a table for the header frame's tests: lines of a category that takes the bill discount
// (linked to "cx000003") and of one that does not, a gift, a returned line and a line of another
// bill; three staff members and three discount levels.
#include "db/decimal.h"
#include "db/program.h"
#include "session/session.h"
#include "test_database.h"

namespace lumora::testing {

class BillHeaderFloor : public DatabaseTest {
protected:
    static constexpr const char *kBill = "202612310001";
    static constexpr const char *kOtherBill = "202612310002";

    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("frontcounter");
        session::SetCurrentUser({"us000010", "小王"});
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values ('sp000001', 'lb000001', '鱼'), "
             "('sp000002', 'lb000002', '酒'), ('sp000003', 'lb000003', '汤')");
        // Fish takes the bill discount; drinks have another promotion only; soup none at all.
        exec("insert into kovarin_cxspgl (ucrfnbr, uccxnbr, ucusnbr) values ('uc00000001', 'cx000003', "
             "'lb000001'), ('uc00000002', 'cx000001', 'lb000001'), ('uc00000003', 'cx000001', 'lb000002')");
        exec("insert into kovarin_user (usrfnbr, uslogid, usname, usflag, uszkl, usgonghao, uspinyin) values "
             "('us000010', 'wang', '小王', '正常', null, '007', 'xw'), "
             "('us000011', 'lisi', '李四', '正常', 80, '0071', 'ls'), "
             "('us000012', 'zhao', '赵六', '暂停', 95, '12', 'zl')");
        exec(
            "insert into kovarin_zkl (zkrfnbr, zkbigname, zksmallname, zksx) values "
            "('zk000001', '九折', '90', 2), ('zk000002', '八五折', '85', 1), ('zk000003', '无折', '100', 3)");
        seed(QStringLiteral("进行中"), QStringLiteral("100"));
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    // The bill in that state and at that rate, its lines as ordered (every line at 100).
    void seed(const QString &state, const QString &rate) {
        exec("delete from kovarin_dingdan");
        exec("delete from kovarin_detail");
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udzkl, udnumber, udwaiter, "
             "uddesc, udday, uddcczy) values (?, 'th000001', '8', ?, ?, 4, '张三', '靠窗', "
             "'2026-12-31 18:05:09', '老板'), (?, 'th000002', '9', '进行中', 100, 2, '', '', "
             "'2026-12-31 18:06:00', '老板')",
             {kBill, state, rate, kOtherBill});
        line("001", kBill, "sp000001", "40", nullptr, nullptr);
        line("002", kBill, "sp000002", "40", nullptr, nullptr);
        line("003", kBill, "sp000001", "20", "zs000001", nullptr); // a gift
        line("004", kBill, "sp000001", "30", nullptr, "ut000001"); // returned
        line("005", kBill, "sp000001", "37.5", nullptr, nullptr);
        line("006", kBill, "sp000003", "12", nullptr, nullptr);
        line("001", kOtherBill, "sp000001", "40", nullptr, nullptr);
    }
    void line(const char *number, const char *bill, const char *item, const char *amount, const char *gift,
              const char *returned) {
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, demany, deprice, dejiajia, "
             "dejine, dezhjine, dezkl, dezsnbr, deutnbr, decdflag, dechuda, deqcflag, dehcnum) values "
             "(?, ?, ?, '菜', 1, ?, 0, ?, ?, 100, ?, ?, '未存', '未打印', '叫起', 1)",
             {QString::fromLatin1(bill) + QString::fromLatin1(number), QString::fromLatin1(bill),
              QString::fromLatin1(item), QString::fromLatin1(amount), QString::fromLatin1(amount),
              QString::fromLatin1(amount), gift ? QVariant(QString::fromLatin1(gift)) : QVariant(),
              returned ? QVariant(QString::fromLatin1(returned)) : QVariant()});
    }

    // A line of the bill as "rate/after", both as fixed texts ("90.00/36.00").
    QString priced(const QString &lineKey) {
        const QString rate = scalar("select dezkl from kovarin_detail where derfnbr = ?", {lineKey});
        const QString after = scalar("select dezhjine from kovarin_detail where derfnbr = ?", {lineKey});
        return db::Rate::Parse(rate)->fixedText(2) + "/" + db::Money::Parse(after)->fixedText(2);
    }
    QString billRate() {
        return db::Rate::Parse(scalar("select udzkl from kovarin_dingdan where udrfnbr = ?", {kBill}))
            ->text();
    }
    // Every line of both bills, in key order.
    QStringList allPriced() {
        QStringList all;
        for (const char *key : {"202612310001001", "202612310001002", "202612310001003", "202612310001004",
                                "202612310001005", "202612310001006", "202612310002001"})
            all << priced(key);
        return all;
    }
};

} // namespace lumora::testing
