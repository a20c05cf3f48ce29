// Several stations on one database at once: each a thread with a connection of its own, as the
// tills of a house are. What one station's write depends on must hold against the others.
#include "db/connection.h"
#include "db/keycodes.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "test_database.h"

#include <QSet>
#include <gtest/gtest.h>
#include <mutex>

using namespace lumora::db;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;

class Stations : public DatabaseTest {};

TEST_P(Stations, DrawnKeysNeverMeetAndNoDrawFails) {
    constexpr int kStations = 6, kDraws = 40;
    std::mutex m;
    QStringList drawn, failures;
    RunStations(kStations, [&](int station) {
        for (int i = 0; i < kDraws; ++i) {
            // Half the stations draw a day's first key, the others keep one prefix busy.
            const QString prefix = station % 2 ? QStringLiteral("dd") : QStringLiteral("2024%1").arg(i % 3);
            QString key;
            const QString status = DrawKey({"kovarin_dayinduilie", "ddrfnbr", prefix, 8, {}}, &key);
            std::lock_guard lock(m);
            (IsOk(status) ? drawn : failures) << (IsOk(status) ? key : status);
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(drawn.size(), kStations * kDraws);
    EXPECT_EQ(QSet<QString>(drawn.begin(), drawn.end()).size(), drawn.size()) << "a key was drawn twice";
    EXPECT_TRUE(drawn.contains("dd00000060")); // three stations drew 40 "dd" keys each, 1 to 120
    EXPECT_TRUE(drawn.contains("dd00000120"));
}

TEST_P(Stations, QueuedTicketsAreNeverLost) {
    constexpr int kStations = 6, kTickets = 30;
    std::mutex m;
    QStringList failures;
    RunStations(kStations, [&](int station) {
        for (int i = 0; i < kTickets; ++i) {
            const QString status = QueuePrintJob("点菜单", QStringLiteral("收银%1").arg(station), "",
                                                 QString::number(i), "", "", "", "");
            if (!IsOk(status)) {
                std::lock_guard lock(m);
                failures << status;
            }
        }
        // printhub empties the queue meanwhile: its keys must not come back.
        if (station == 0)
            RunSql("delete from kovarin_dayinduilie where ddrfnbr < 'dd00000010'");
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddrfnbr >= 'dd00000010'"),
              QString::number(kStations * kTickets - 9));
    EXPECT_EQ(scalar("select max(ddrfnbr) from kovarin_dayinduilie"), "dd00000180");
}

// Two cashiers settle the same bill at once: the state guard lets exactly one through.
TEST_P(Stations, AGuardedUpdateLosingTheRaceChangesNothingAndSaysSo) {
    for (int bill = 1; bill <= 20; ++bill)
        exec("insert into kovarin_dingdan (udrfnbr, udflag, udssjine) values (?, '存单', 0)",
             {QStringLiteral("20240105%1").arg(bill, 4, 10, QLatin1Char('0'))});
    std::mutex m;
    int won = 0, refused = 0;
    QStringList failures;
    RunStations(2, [&](int station) {
        for (int bill = 1; bill <= 20; ++bill) {
            const Outcome out =
                GuardedWrite("update kovarin_dingdan set udflag = '结帐', udssjine = udssjine + ? where "
                             "udrfnbr = ? and udflag = '存单'",
                             {QStringLiteral("%1.00").arg(station + 1),
                              QStringLiteral("20240105%1").arg(bill, 4, 10, QLatin1Char('0'))},
                             "此帐单已经结帐！");
            std::lock_guard lock(m);
            if (out.ok() && out.rows == 1)
                ++won;
            else if (out.refused && out.status == "此帐单已经结帐！" && out.rows == 0)
                ++refused;
            else
                failures << out.status;
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(won, 20);
    EXPECT_EQ(refused, 20);
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udflag = '结帐' and udssjine in (1, 2)"),
              "20");
}

// A write that sets what a row already holds still counts the row on both engines.
TEST_P(Stations, ChangedRowsCountTheRowsAWriteMatched) {
    exec("insert into kovarin_dingdan (udrfnbr, udflag) values ('202401050001', '存单'), ('202401050002', "
         "'存单')");
    struct Case {
        const char *sql;
        qint64 rows;
    } cases[] = {
        {"update kovarin_dingdan set udflag = '存单'", 2},
        {"update kovarin_dingdan set udflag = '结帐' where udrfnbr = '202401050001'", 1},
        {"update kovarin_dingdan set udflag = '结帐' where udrfnbr = 'none'", 0},
        {"delete from kovarin_dingdan where udflag = '结帐'", 1},
        {"insert into kovarin_dingdan (udrfnbr) values ('202401050003'), ('202401050004')", 2},
    };
    for (const Case &c : cases) {
        const Outcome out = Write(c.sql);
        EXPECT_TRUE(out.ok()) << out.status.toStdString();
        EXPECT_EQ(out.rows, c.rows) << c.sql;
    }
    const Outcome failed = Write("update kovarin_nosuchtable set x = 1");
    EXPECT_TRUE(failed.failed());
    EXPECT_FALSE(failed.refused);
    EXPECT_EQ(failed.rows, 0);
    const Outcome guarded =
        GuardedWrite("delete from kovarin_dingdan where udrfnbr = ?", {"none"}, "没有这张帐单");
    EXPECT_TRUE(guarded.refused);
    EXPECT_FALSE(guarded.failed());
    EXPECT_EQ(guarded.status, "没有这张帐单");
}

// Two stations that take the same two rows in opposite order deadlock on MariaDB; the loser's
// transaction is run again whole and both succeed.
TEST_P(Stations, ATransactionThatDiedOfADeadlockIsRunAgain) {
    exec("insert into kovarin_dingdan (udrfnbr, udssjine) values ('a', 0), ('b', 0)");
    std::mutex m;
    QStringList failures;
    int bodies = 0;
    RunStations(2, [&](int station) {
        const QString first = station == 0 ? "a" : "b", second = station == 0 ? "b" : "a";
        for (int i = 0; i < 10; ++i) {
            const QString status = RunTransaction([&] {
                {
                    std::lock_guard lock(m);
                    ++bodies;
                }
                QString s =
                    RunSql("update kovarin_dingdan set udssjine = udssjine + 1 where udrfnbr = ?", {first});
                if (!IsOk(s))
                    return s;
                return RunSql("update kovarin_dingdan set udssjine = udssjine + 1 where udrfnbr = ?",
                              {second});
            });
            if (!IsOk(status)) {
                std::lock_guard lock(m);
                failures << status;
            }
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(scalar("select sum(udssjine) from kovarin_dingdan"), "40");
    EXPECT_GE(bodies, 20);
}

LUMORA_ON_BOTH_ENGINES(Stations);
