#pragma once
// The members of the till's tests, on both engines:
//
//   categories ht000001 临时会员, ht000002 VIP会员; card types hk000001 普通卡 (2.5 / 95 / 500),
//   hk000002 金卡 (10 / 88.5 / 1000)
//   hg000001 张三  临时会员  2.5 / 95    tel ""        mobile 13800000001  link 李四  2026-01-05
//   hg000002 王五  VIP会员   3.5 / 88.5  tel 021-5555  mobile ""           link ""    2026-03-01
//   hg000003 赵%_六 临时会员 0 / 100     tel ""        mobile ""                     2026-02-01
//   hg000004 孙七  临时会员  1 / 100     tel ""        mobile 13900000004          2025-12-31
//   hg000005 钱八  (category ht000009, which no longer exists)                      2026-04-01
//   cards: 1001 张三 password 1234; 1002 王五 none; 1003 王五 挂失; 1004 孙七 作废;
//          2000 张三 "" / 王五 NULL / 孙七 暂停; 3000 张三 1234 / 王五 1234 / 孙七 9
#include "db/secret.h"
#include "test_database.h"

#include <gtest/gtest.h>

namespace lumora::testing {

class TillMembersFloor : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_hytype (htrfnbr, htname) values ('ht000001', '临时会员'), ('ht000002', "
             "'VIP会员')");
        exec("insert into kovarin_hyktype (hkrfnbr, hkname, hkjifen, hkzkl, hkgz) values "
             "('hk000001', '普通卡', 2.5, 95, 500), ('hk000002', '金卡', 10, 88.5, 1000)");
        member("hg000001", "张三", "ht000001", "2.5", "95", "", "13800000001", "李四", "2026-01-05");
        member("hg000002", "王五", "ht000002", "3.5", "88.5", "021-5555", "", "", "2026-03-01");
        member("hg000003", "赵%_六", "ht000001", "0", "100", "", "", "", "2026-02-01");
        member("hg000004", "孙七", "ht000001", "1", "100", "", "13900000004", "", "2025-12-31");
        member("hg000005", "钱八", "ht000009", "1", "100", "", "", "", "2026-04-01");
        card("hy000001", "hg000001", "1001", hashed("1234"), "正常");
        card("hy000002", "hg000002", "1002", QVariant(), "正常");
        card("hy000003", "hg000002", "1003", QVariant(), "挂失");
        card("hy000004", "hg000004", "1004", QVariant(), "作废");
        card("hy000005", "hg000001", "2000", QString(""), "正常");
        card("hy000006", "hg000002", "2000", QVariant(), "正常");
        card("hy000007", "hg000004", "2000", QVariant(), "暂停");
        card("hy000008", "hg000001", "3000", hashed("1234"), "正常");
        card("hy000009", "hg000002", "3000", hashed("1234"), "正常");
        card("hy000010", "hg000004", "3000", hashed("9"), "正常");
    }

    void member(const QString &key, const QString &name, const QString &category, const QString &points,
                const QString &discount, const QString &tel, const QString &mobile, const QString &link,
                const QString &date) {
        exec("insert into kovarin_hygl (hgrfnbr, hgname, hghtnbr, hghknbr, hghkname, hgjfbz, hgzkl, hggz, "
             "hgtel, "
             "hgmobile, hglink, hgdate) values (?, ?, ?, 'hk000001', '普通卡', ?, ?, 100, ?, ?, ?, ?)",
             {key, name, category, points, discount, tel, mobile, link, date});
    }
    void card(const QString &key, const QString &member, const QString &number, const QVariant &password,
              const QString &state) {
        exec("insert into kovarin_hyk (hyrfnbr, hyhgnbr, hycardno, hypwd, hyflag) values (?, ?, ?, ?, ?)",
             {key, member, number, password, state});
    }
    static QString hashed(const QString &password) {
        static QHash<QString, QString> made;
        if (!made.contains(password))
            made.insert(password, db::HashPassword(password));
        return made.value(password);
    }
};

} // namespace lumora::testing
