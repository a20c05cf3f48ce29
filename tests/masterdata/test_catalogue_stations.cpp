// The catalogue's saves raced by two stations, each a thread with a connection of its own: no key
// is handed out twice, and a check and the insert it allows stand together, so two stations saving
// the same name, code, list entry or assignment at once leave one row and the second is refused.
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "masterdata/cataloguetables.h"
#include "masterdata/itemtable.h"
#include "masterdata/listtable.h"
#include "masterdata/promotiontable.h"
#include "masterdata/speciallisttable.h"
#include "test_database.h"

#include <QSet>
#include <chrono>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <thread>

using namespace lumora;
using namespace lumora::masterdata;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;

namespace {

// Station 0 saves inside a transaction that it keeps open for a moment after its save; station 1
// saves the same meanwhile. Answers both stations' statuses.
std::pair<QString, QString> SaveWhileTheOtherIsOpen(const std::function<QString()> &first,
                                                    const std::function<QString()> &second) {
    std::latch saved(2);
    QString statuses[2];
    RunStations(2, [&](int station) {
        if (station == 0) {
            db::Transaction open;
            statuses[0] = first();
            saved.count_down();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            const QString committed = open.commit();
            if (!db::IsOk(committed))
                statuses[0] = committed;
        } else {
            saved.arrive_and_wait();
            statuses[1] = second();
        }
    });
    return {statuses[0], statuses[1]};
}

ItemValues Dish(const QString &name, const QString &code) {
    return {name, "", "份", "份", "18", "cs", code, "正式菜", "可见"};
}

} // namespace

class CatalogueStations : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '热菜', "
             "'商品类', "
             "1)");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spyxnum, spzjnum, sptype, spkjflag, "
             "spprice) "
             "values ('sp000001', 'lb000001', '宫保鸡丁', 'gbjd', '101', '正式菜', '可见', 28)");
        exec("delete from kovarin_cxlb");
        exec("insert into kovarin_cxlb (cxrfnbr, cxname) values ('cx000003', '打折')");
    }
};

TEST_P(CatalogueStations, CreatingAndDeletingSideBySideNeverHandsOutAKeyTwice) {
    constexpr int kRounds = 12;
    std::mutex m;
    QStringList items, methods, failures;
    RunStations(2, [&](int station) {
        for (int round = 0; round < kRounds; ++round) {
            const QString name = QStringLiteral("菜%1-%2").arg(station).arg(round);
            const ItemSave item =
                SaveItem("", "lb000001", Dish(name, QStringLiteral("%1%2").arg(station).arg(round)));
            QString method;
            const QString saved =
                SaveListRow(CookingMethodsTable(), "", {QStringLiteral("做法%1").arg(name), "1"}, &method);
            // Every other new row goes again at once, so the highest key is often a deleted one.
            bool refused = false;
            const QString deleted = round % 2 ? DeleteItem(item.key, &refused) : db::kOk;
            const QString deletedMethod = round % 2 ? DeleteListRow(CookingMethodsTable(), method) : db::kOk;
            std::lock_guard lock(m);
            for (const QString &status : {item.status, saved, deleted, deletedMethod})
                if (!db::IsOk(status))
                    failures << QStringLiteral("station %1 round %2: %3").arg(station).arg(round).arg(status);
            items << item.key;
            methods << method;
        }
    });
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    for (const QStringList *keys : {&items, &methods})
        EXPECT_EQ(QSet<QString>(keys->begin(), keys->end()).size(), 2 * kRounds) << "a key was drawn twice";
    EXPECT_FALSE(items.contains("sp000001"));
    EXPECT_EQ(scalar("select count(*) from kovarin_sp"), QString::number(1 + kRounds));
}

TEST_P(CatalogueStations, TwoItemsOfOneNameOrCodeAtOnceLeaveOne) {
    const struct {
        const char *first[2], *second[2];
        QString refusal;
    } cases[] = {
        {{"麻婆豆腐", "201"}, {"麻婆豆腐", "202"}, "已有重名的商品存在，请重新输入商品名称！"},
        {{"水煮鱼", "301"}, {"酸菜鱼", "301"}, "已有重复编码的商品（水煮鱼）存在，请重新输入编码！"},
        // An edit that takes a name another station is giving a new item at the same moment.
        {{"回锅肉", "401"}, {"回锅肉", "101"}, "已有重名的商品存在，请重新输入商品名称！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        const bool edit = QString(c.second[1]) == "101";
        const auto [first, second] = SaveWhileTheOtherIsOpen(
            [&] { return SaveItem("", "lb000001", Dish(c.first[0], c.first[1])).status; },
            [&] {
                return SaveItem(edit ? "sp000001" : "", "lb000001", Dish(c.second[0], c.second[1])).status;
            });
        EXPECT_EQ(first, db::kOk);
        EXPECT_EQ(second, c.refusal);
        EXPECT_EQ(scalar("select count(*) from kovarin_sp where spname_cn = ?", {c.first[0]}), "1");
        EXPECT_EQ(scalar("select count(*) from kovarin_sp where spzjnum = ?", {c.first[1]}), "1");
    }
    EXPECT_EQ(scalar("select spname_cn from kovarin_sp where sprfnbr = 'sp000001'"), "宫保鸡丁");
}

TEST_P(CatalogueStations, OneListEntryAndOneAssignmentAtOnce) {
    const struct {
        const char *what;
        std::function<QString()> save;
        const char *count;
    } cases[] = {
        {"沽清商品", [] { return speciallist::AddEntry("沽清商品", "sp000001"); },
         "select count(*) from kovarin_dict where dttype = '沽清商品' and dtnbr = 'sp000001'"},
        {"cx000003", [] { return promotion::Assign("cx000003", "lb000001"); },
         "select count(*) from kovarin_cxspgl where uccxnbr = 'cx000003' and ucusnbr = 'lb000001'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Listed or assigned already: the second writes nothing and says nothing.
        const auto [first, second] = SaveWhileTheOtherIsOpen(c.save, c.save);
        EXPECT_EQ(first, db::kOk);
        EXPECT_EQ(second, db::kOk);
        EXPECT_EQ(scalar(c.count), "1");
    }
}

LUMORA_ON_BOTH_ENGINES(CatalogueStations);
