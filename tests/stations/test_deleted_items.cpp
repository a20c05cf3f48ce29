// An item deleted (at masterdata, or an ad-hoc item at the till) while a till orders it from a list
// it read before: the delete and the line meet under the item's lock, so either the delete is
// refused and the line stands, or the add is refused with "该商品已被删除！" and writes nothing. No
// bill line is ever left naming an item that is gone.
#include "../dining/billwindow_floor.h"
#include "db/connection.h"
#include "db/status.h"
#include "dining/adhocitems.h"
#include "dining/billlines.h"
#include "dining/itembrowser.h"
#include "dining/linewriter.h"
#include "masterdata/itemtable.h"
#include "station_signal.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::BillWindowFloor;
using lumora::testing::RunStations;
using lumora::testing::Signal;

namespace {

// A delete of an item as one desk runs it: its status and whether it was refused.
struct Deleted {
    QString status;
    bool refused = false;
};

struct DeletePath {
    const char *name;
    QString kind; // sptype of the items it deletes
    std::function<Deleted(const QString &key)> erase;
    QString sold; // what it answers for an item a bill line names
};

const std::vector<DeletePath> &DeletePaths() {
    static const std::vector<DeletePath> paths = {
        {"masterdata's item list", QStringLiteral("普通菜"),
         [](const QString &key) {
             Deleted d;
             d.status = masterdata::DeleteItem(key, &d.refused);
             return d;
         },
         masterdata::kItemSold},
        {"the till's ad-hoc items", kAdHocKind,
         [](const QString &key) {
             const db::Outcome out = DeleteAdHocItem(key);
             return Deleted{out.status, out.refused};
         },
         dining::kItemSold},
    };
    return paths;
}

} // namespace

class DeletedItems : public BillWindowFloor {
protected:
    void TearDown() override {
        db::SetStatementObserver({});
        BillWindowFloor::TearDown();
    }

    // A dish of 热菜 that nothing names yet, and the entry the till's list shows for it.
    ItemEntry dish(const QString &key, const QString &kind) {
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spunit, spprice, spyxnum, spzjnum, "
             "spkjflag, sptype) values (?, 'lb000001', ?, '份', 18, ?, ?, '可见', ?)",
             {key, "菜" + key, key, key, kind});
        QVector<ItemEntry> shown;
        EXPECT_EQ(CategoryItems("lb000001", &shown), db::kOk);
        for (const ItemEntry &entry : shown)
            if (entry.key == key)
                return entry;
        ADD_FAILURE() << "not listed: " << key.toStdString();
        return {};
    }
    static AddRequest order(const ItemEntry &entry) {
        AddRequest r;
        r.billKey = lumora::testing::kFloorBill;
        r.item = {entry.key, entry.name, entry.unit, entry.unit2, entry.price};
        r.orderTaker = QStringLiteral("赵六");
        r.user = {QStringLiteral("us000001"), QStringLiteral("王点菜")};
        return r;
    }
    QString itemAndLines(const QString &key) {
        return scalar("select count(*) from kovarin_sp where sprfnbr = ?", {key}) + "/" +
               scalar("select count(*) from kovarin_detail where despnbr = ?", {key});
    }
};

// The till read its list, masterdata deleted the item, then the till ordered it: refused, and not a
// line, a promotion link or a key is written. Then the same with the delete landing inside the add,
// after the add read the item's category and before it wrote the line; SQLite keeps the delete out
// until the add has committed, so there the add goes through and the delete is refused.
TEST_P(DeletedItems, AnItemDeletedAfterTheTillReadItIsNotOrdered) {
    const QString counter = "select coalesce(sum(kcvalue), 0) from kovarin_keycounter";
    const ItemEntry listed = dish("sp100001", "普通菜");
    const QString drawnBefore = scalar(counter);
    bool refused = true;
    ASSERT_EQ(masterdata::DeleteItem(listed.key, &refused), db::kOk);
    ASSERT_FALSE(refused);
    QString lastKey = "stale";
    EXPECT_EQ(AddOrderedItem(order(listed), &lastKey), kItemGone);
    EXPECT_TRUE(lastKey.isEmpty());
    EXPECT_EQ(count("kovarin_detail"), 0);
    EXPECT_EQ(count("kovarin_screlation"), 0);
    EXPECT_EQ(scalar(counter), drawnBefore) << "no line key was drawn";

    const ItemEntry held = dish("sp100002", "普通菜");
    Signal read, deleted;
    std::atomic<bool> fired{false};
    const bool waitForTheDelete = onMysql();
    db::SetStatementObserver([&](const QString &statement, bool inTransaction) {
        if (!inTransaction || !statement.startsWith("select b.udzkl") || fired.exchange(true))
            return;
        read.raise();
        if (waitForTheDelete) {
            EXPECT_TRUE(deleted.wait());
        }
    });
    QString added;
    Deleted erased;
    RunStations(2, [&](int station) {
        if (station == 0) {
            added = AddOrderedItem(order(held));
            return;
        }
        EXPECT_TRUE(read.wait());
        erased.status = masterdata::DeleteItem(held.key, &erased.refused);
        deleted.raise();
    });
    db::SetStatementObserver({});
    if (onMysql()) {
        EXPECT_EQ(added, kItemGone);
        EXPECT_EQ(erased.status, db::kOk);
        EXPECT_FALSE(erased.refused);
        EXPECT_EQ(itemAndLines(held.key), QString("0/0"));
        EXPECT_EQ(count("kovarin_screlation"), 0);
    } else {
        EXPECT_EQ(added, db::kOk);
        EXPECT_EQ(erased.status, masterdata::kItemSold);
        EXPECT_TRUE(erased.refused);
        EXPECT_EQ(itemAndLines(held.key), QString("1/1"));
    }
}

// A delete and an add of one item at the same moment, round after round, from each desk that
// deletes items: each round ends with the item and its line, the delete refused, or with neither,
// the add refused.
TEST_P(DeletedItems, ADeleteAndAnAddAtOnceLeaveTheItemWithItsLineOrNeither) {
    constexpr int kRounds = 12;
    int path = 0;
    for (const DeletePath &p : DeletePaths()) {
        ++path;
        int gone = 0;
        for (int round = 1; round <= kRounds; ++round) {
            SCOPED_TRACE(std::string(p.name) + " round " + std::to_string(round));
            const ItemEntry listed = dish(QStringLiteral("sp%1").arg(100000 + path * 100 + round), p.kind);
            QString added;
            Deleted erased;
            RunStations(2, [&](int station) {
                if (station == 0)
                    added = AddOrderedItem(order(listed));
                else
                    erased = p.erase(listed.key);
            });
            if (itemAndLines(listed.key) == "0/0") {
                ++gone;
                EXPECT_EQ(added, kItemGone);
                EXPECT_EQ(erased.status, db::kOk);
            } else {
                EXPECT_EQ(itemAndLines(listed.key), QString("1/1"));
                EXPECT_EQ(added, db::kOk);
                EXPECT_EQ(erased.status, p.sold);
                EXPECT_TRUE(erased.refused);
            }
        }
        RecordProperty(std::string(p.name) + " rounds with the item gone", gone);
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_detail d where not exists (select 1 from kovarin_sp s "
                     "where s.sprfnbr = d.despnbr)"),
              "0");
}

// A set's line is written with its components already held. A set menu's save at masterdata holds
// the set and a component together in key order, and the components of 双人套餐 sp000004 (sp000001,
// sp000002) stand below it: a till that held the set and only then waited for a component would
// wait in a circle with such a save. So a station that will not wait finds the component held while
// the till writes the set's own line.
TEST_P(DeletedItems, ASetsLineHoldsItsComponentsFromTheStart) {
    QVector<ItemEntry> shown;
    ASSERT_EQ(CategoryItems("lb000002", &shown), db::kOk);
    const auto set =
        std::find_if(shown.cbegin(), shown.cend(), [](const ItemEntry &e) { return e.key == "sp000004"; });
    ASSERT_NE(set, shown.cend());
    Signal writing, tried;
    std::atomic<bool> fired{false};
    db::SetStatementObserver([&](const QString &statement, bool inTransaction) {
        if (!inTransaction || !statement.startsWith("insert into kovarin_detail") || fired.exchange(true))
            return;
        writing.raise();
        EXPECT_TRUE(tried.wait());
    });
    QString added, locked;
    RunStations(2, [&](int station) {
        if (station == 0) {
            added = AddOrderedItem(order(*set));
            writing.raise(); // an add that never got there lets the other station go on all the same
            return;
        }
        EXPECT_TRUE(writing.wait());
        EXPECT_EQ(lumora::testing::StopWaitingForLocks(), db::kOk);
        locked = db::RunTransaction([] { return masterdata::LockItems({QStringLiteral("sp000001")}); });
        tried.raise();
    });
    db::SetStatementObserver({});
    EXPECT_TRUE(fired);
    EXPECT_EQ(added, db::kOk);
    EXPECT_FALSE(db::IsOk(locked)) << "the component was free while the set's line was written";
    EXPECT_EQ(lines("despnbr"), QStringList({"sp000004", "sp000001", "sp000002"}));
}

LUMORA_ON_BOTH_ENGINES(DeletedItems);
