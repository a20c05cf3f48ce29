#pragma once
// A small floor for the reservation tests: three free tables "1" th000001, "2" th000002 and
// "3" th000003, two members 张三 hg000001 and 李四 hg000002, and reservations written as the
// reception desk writes them.
#include "db/connection.h"
#include "db/status.h"
#include "test_database.h"

#include <QStringList>

namespace lumora::testing {

class ReservationFloor : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        exec("insert into kovarin_th (thrfnbr, thtainum, thtaiweiflag) values ('th000001', '1', '空台'), "
             "('th000002', '2', '空台'), ('th000003', '3', '空台')");
        exec("insert into kovarin_hygl (hgrfnbr, hgname, hglink, hgtel, hgmobile) values "
             "('hg000001', '张三', '张先生', '010-1234', '13900000001'), "
             "('hg000002', '李四', '李女士', '010-5678', '13900000002')");
    }

    struct Reservation {
        const char *key;
        const char *table; // th00000N, number N
        QString arrival;   // yyyy-MM-dd HH:mm:ss
        const char *remark = "";
        const char *name = "张三";
        const char *member = "hg000001";
        const char *state = "预定";
    };
    void reserve(const Reservation &r) {
        const QString table = QString::fromUtf8(r.table);
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udgjdate, udday, udnumber, "
             "udwaiter, uddesc, udname, udhgnbr) values (?, ?, ?, ?, ?, '2020-01-01 09:00:00', 4, '小王', ?, "
             "?, ?)",
             {QString::fromUtf8(r.key), table, table.right(1), QString::fromUtf8(r.state), r.arrival,
              QString::fromUtf8(r.remark), QString::fromUtf8(r.name), QString::fromUtf8(r.member)});
    }
    QString billState(const QString &key) {
        return scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {key});
    }
    QString tableState(const QString &key) {
        return scalar("select thtaiweiflag from kovarin_th where thrfnbr = ?", {key});
    }
};

} // namespace lumora::testing
