#pragma once
// What the storeroom's tests set up alike, without a window: the storekeeper 库管 in the database,
// signed in by the fixture (at a station of the test's own when it stages), the three storerooms, rice
// and oil under 粮食 and two inbounds of rice. The window tests add their grid readers
// (tests/storekeeper/window_fixture.h).
#include "db/program.h"
#include "session/session.h"
#include "stock/stagingrecords.h"
#include "test_database.h"

#include <gtest/gtest.h>

namespace lumora::stock::fixture {

class StoreroomFloor : public lumora::testing::DatabaseTest {
protected:
    static inline const QString kKeeper = QStringLiteral("us900001");
    static inline const session::User kKeeperUser{kKeeper, QStringLiteral("库管")};

    // The database with 库管 in it, then the fixture's own rows (arrange).
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addKeeper();
        arrange();
    }
    virtual void arrange() = 0;
    void TearDown() override {
        session::ClearCurrentUser();
        SetThisStation({});
        DatabaseTest::TearDown();
    }
    // 库管, the storekeeper.
    void addKeeper() {
        exec("insert into kovarin_user (usrfnbr, usname, uslogid) values (?, '库管', 'kg')", {kKeeper});
    }
    // 干货库, 冻库 and 酒水库; whose they are is the test's.
    void addStorerooms() {
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', '干货库', 1), "
             "('fk000002', '冻库', 2), ('fk000003', '酒水库', 3)");
    }
    // 粮食 with 大米 (公斤, 袋; dm, 101) and 豆油 (升, 桶; dy, 102).
    void addRiceAndOil() {
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '粮食', "
             "'原料类', 1)");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spunit, spunit2, spyxnum, spzjnum) values "
             "('sp000001', 'lb000001', '大米', '公斤', '袋', 'dm', '101'), "
             "('sp000002', 'lb000001', '豆油', '升', '桶', 'dy', '102')");
    }
    // 大米 into 干货库: 10 (2 袋) at 4.00 on 2024-05-01 and 10 (2 袋) at 5.00 on 2024-05-10.
    void addRiceInbounds() {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmajsr, ylmaflag, ylmato) values "
             "('20240501000001', '入库', '2024-05-01 10:00:00', '库管', '正常', 'fk000001'), "
             "('20240510000001', '入库', '2024-05-10 10:00:00', '库管', '正常', 'fk000001')");
        exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeunit, yldeprice, "
             "yldemany2, yldeunit2) values "
             "('2024050100000100001', '20240501000001', 'sp000001', 10, '公斤', 4, 2, '袋'), "
             "('2024051000000100001', '20240510000001', 'sp000001', 10, '公斤', 5, 2, '袋')");
    }
    // 库管 signed in to the storekeeper at station (an editor stages under it); without one, at this
    // machine's.
    void signIn(const QString &station = {}) {
        if (!station.isEmpty()) {
            db::SetProgramName("storekeeper");
            SetThisStation(station);
        }
        session::SetCurrentUser(kKeeperUser);
    }
};

} // namespace lumora::stock::fixture
