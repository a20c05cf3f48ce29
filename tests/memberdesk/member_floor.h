#pragma once
// A small membership scheme for the memberdesk tests: two categories, two card types, a signed-in
// clerk and, on request, members with balances, points and cards.
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

namespace lumora::testing {

class MemberFloor : public DatabaseTest {
protected:
    static inline const session::User kClerk{QStringLiteral("us000042"), QStringLiteral("会员员小周")};

    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        session::SetCurrentUser(kClerk);
        exec("insert into kovarin_hytype (htrfnbr, htname, htdesc) values ('ht000001', '普通会员', ''), "
             "('ht000002', '贵宾', '')");
        exec("insert into kovarin_hyktype (hkrfnbr, hkname, hkjifen, hkzkl, hkgz, hkdesc) values "
             "('hk000001', '金卡', 10, 90, 500, ''), ('hk000002', '银卡', 20, 95, 0, '')");
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    // A member of category ht000001 and card type hk000001 with the balance and points given.
    void member(const QString &key, const QString &name, const QString &balance = "0",
                const QString &points = "0") {
        exec("insert into kovarin_hygl (hgrfnbr, hgname, hghtnbr, hghknbr, hghkname, hgjfbz, hgzkl, hggz, "
             "hgmany, hgjifen, hgtel, hgmobile) values (?, ?, 'ht000001', 'hk000001', '金卡', 10, 90, 500, "
             "?, ?, "
             "'010-5555', '13900000000')",
             {key, name, balance, points});
    }
    void card(const QString &key, const QString &member, const QString &number, const QString &state) {
        exec("insert into kovarin_hyk (hyrfnbr, hyhgnbr, hycardno, hypwd, hyflag, hydate, hydesc) values "
             "(?, ?, ?, '', ?, '2026-01-01', '')",
             {key, member, number, state});
    }
    QString count(const QString &table, const QString &where = "1 = 1", const QVariantList &values = {}) {
        return scalar("select count(*) from " + table + " where " + where, values);
    }
    MessageRecorder messages_;
};

} // namespace lumora::testing
