// The write paths of the suite raced by two stations at once, and eight station processes saving
// list rows and queueing tickets side by side: nothing fails, nothing is lost, no key is met twice.
#include "accessdesk/records.h"
#include "db/connection.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "masterdata/archive.h"
#include "masterdata/catalogueforms.h"
#include "masterdata/categorytable.h"
#include "masterdata/linktable.h"
#include "masterdata/listtable.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <mutex>

using namespace lumora;
using namespace lumora::db;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;

namespace {

// Must stay at 3 or more, because the links path reaches its three categories through round % 3
// and then expects all three to hold links.
constexpr int kRounds = 15;

// One kind of write to race. write runs in two stations at once and returns a status text that
// IsOk judges, so its lambda must not share unguarded state. prepare may be left empty, and the
// test then skips it.
struct WritePath {
    const char *name;
    std::function<void(DatabaseTest &)> prepare;
    std::function<QString(int station, int round)> write;
    // Statements that must each answer the text given, once both stations are done.
    std::vector<std::pair<QString, QString>> afterwards;
};

// Pads the number to four digits: Bill(7) gives 202301050007. The archive path appends 001 to this
// for the key of the bill's one detail row.
QString Bill(int n) {
    return QStringLiteral("20230105%1").arg(n, 4, 10, QLatin1Char('0'));
}

// The order matters, since the paths run one after another on the same database. The list rows
// path expects exactly 30 rows in kovarin_zf, so it has to be checked before links adds its own
// rows to that table.
const std::vector<WritePath> &AllWritePaths() {
    static const std::vector<WritePath> paths = {
        {"list rows",
         {},
         [](int station, int round) {
             // The name carries station and round, such as 做法1-4, so all 30 are different. A
             // distinct count below 30 would mean that one row was saved twice.
             return masterdata::SaveListRow(
                 masterdata::CookingMethodsDesign().table, QString(),
                 {QStringLiteral("做法%1-%2").arg(station).arg(round), QString::number(round)});
         },
         {{"select count(*) from kovarin_zf", QString::number(2 * kRounds)},
          {"select count(distinct zfname) from kovarin_zf", QString::number(2 * kRounds)}}},
        {"links",
         [](DatabaseTest &) {
             RunSql("insert into kovarin_zf (zfrfnbr, zfname, zforder) values ('zf000001', '微辣', 1), "
                    "('zf000002', '中辣', 2), ('zf000003', '特辣', 3)");
             RunSql(
                 "insert into kovarin_splb (usrfnbr, usname, ustype) values ('lb000000', '凉菜', '商品类'), "
                 "('lb000001', '热菜', '商品类'), ('lb000002', '汤', '商品类')");
         },
         [](int station, int round) {
             // Both stations save the links of the same categories, each its own choice.
             const QStringList targets =
                 station == 0 ? QStringList{"zf000001", "zf000002"} : QStringList{"zf000003"};
             // Round 4 writes lb000001 in both stations, so each category is saved five times by
             // each. Either station may win, leaving two links or one; both choices merged would
             // leave three, which the first check counts as odd.
             return masterdata::SaveLinks(masterdata::category::CookingMethods(),
                                          QStringLiteral("lb%1").arg(round % 3, 6, 10, QLatin1Char('0')),
                                          targets);
         },
         {// Each category holds one station's whole choice, never a mixture or a pair twice.
          {"select count(*) from (select pzusnbr from kovarin_pzrelation group by pzusnbr "
           "having count(*) not in (1, 2) or count(distinct pzzfnbr) <> count(*)) odd",
           "0"},
          {"select count(distinct pzusnbr) from kovarin_pzrelation", "3"}}},
        {"print queue",
         {},
         [](int station, int round) {
             // Both stations queue the same bill numbers, so only ddrfnbr, which is not passed in
             // here, can tell the tickets apart. That is why the distinct count is taken on it.
             return QueuePrintJob("点菜单", QStringLiteral("收银%1").arg(station), Bill(round),
                                  QString::number(round), "", "pr000001", "", "");
         },
         {{"select count(*) from kovarin_dayinduilie", QString::number(2 * kRounds)},
          {"select count(distinct ddrfnbr) from kovarin_dayinduilie", QString::number(2 * kRounds)}}},
        {"user grants",
         [](DatabaseTest &) {
             // The remainders by 4 and 5 do not repeat within 15 rounds, so a station grants each
             // pair once; round 7 gives rl000003 and rt000032. A pair found twice therefore comes
             // from both stations, and the later grant must still answer with an ok status.
             RunSql("insert into kovarin_role (rlrfnbr, rlpnbr, rlname) values ('rl000000', 'rl00', '甲'), "
                    "('rl000001', 'rl00', '乙'), ('rl000002', 'rl00', '丙'), ('rl000003', 'rl00', '丁')");
         },
         [](int station, int round) {
             // Both stations grant the same rights to the same groups.
             return accessdesk::Link("rlnbr", QStringLiteral("rl%1").arg(round % 4, 6, 10, QLatin1Char('0')),
                                     "rtnbr",
                                     QStringLiteral("rt%1").arg(30 + round % 5, 6, 10, QLatin1Char('0')));
         },
         {{"select count(*) from (select rlnbr, rtnbr from kovarin_udrrrelation where rlnbr like 'rl%' "
           "group by rlnbr, rtnbr having count(*) > 1) twice",
           "0"}}},
        {"archive transfer",
         [](DatabaseTest &) {
             for (int n = 1; n <= 2 * kRounds; ++n) {
                 // Noon lies inside the transferred day, so all 30 bills are within the range of
                 // each transfer.
                 RunSql("insert into kovarin_dingdan (udrfnbr, udflag, udday) values (?, '结帐', ?)",
                        {Bill(n), QStringLiteral("2023-01-05 12:00:00")});
                 RunSql("insert into kovarin_detail (derfnbr, deudnbr) values (?, ?)",
                        {Bill(n) + "001", Bill(n)});
             }
         },
         [](int station, int round) {
             // Both stations move the same day to history, then back, then to history again.
             const auto direction = round % 2 == 0 ? masterdata::ArchiveDirection::ToHistory
                                                   : masterdata::ArchiveDirection::ToCurrent;
             // The stations do not keep step, so where the bills end up is not fixed. The checks
             // therefore add both tables together. One bill lost and another doubled would still
             // add up to 30, which is why the join also looks for a bill present in both.
             return masterdata::RunTransfer(masterdata::ArchiveKind::Front, direction, "2023-01-05 00:00:00",
                                            "2023-01-05 23:59:59")
                 .status;
         },
         {{"select (select count(*) from kovarin_dingdan) + (select count(*) from kovarin_dingdan1)",
           QString::number(2 * kRounds)},
          {"select (select count(*) from kovarin_detail) + (select count(*) from kovarin_detail1)",
           QString::number(2 * kRounds)},
          {"select count(*) from kovarin_dingdan, kovarin_dingdan1 where kovarin_dingdan.udrfnbr = "
           "kovarin_dingdan1.udrfnbr",
           "0"}}},
    };
    return paths;
}

} // namespace

class WritePaths : public DatabaseTest {};

TEST_P(WritePaths, TwoStationsRacingLoseNothingAndFailNothing) {
    for (const WritePath &path : AllWritePaths()) {
        // Five paths share one test, so this names the one that failed.
        SCOPED_TRACE(path.name);
        if (path.prepare)
            path.prepare(*this);
        std::mutex m;
        QStringList failures;
        RunStations(2, [&](int station) {
            for (int round = 0; round < kRounds; ++round) {
                // The write stays outside the lock; holding the mutex here would make the stations
                // take turns and end the race.
                const QString status = path.write(station, round);
                if (!IsOk(status)) {
                    std::lock_guard lock(m);
                    failures << QStringLiteral("station %1 round %2: %3").arg(station).arg(round).arg(status);
                }
            }
        });
        // Read without the lock, which relies on RunStations returning only after both stations
        // have ended.
        EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
        for (const auto &[sql, expected] : path.afterwards)
            EXPECT_EQ(scalar(sql), expected) << sql.toStdString();
    }
}

// Eight station processes, each with its own connection, save list rows and queue tickets at once.
TEST_P(WritePaths, EightStationProcessesLoseNothingAndFailNothing) {
    constexpr int kProcesses = 8, kEach = 25;
    const QString worker = QDir(QCoreApplication::applicationDirPath()).filePath("station_worker");
    // QProcess can be neither copied nor moved, hence the pointers. Destroying one that is still
    // running kills it, so they must outlive the waiting loop.
    std::vector<std::unique_ptr<QProcess>> stations;
    for (int i = 0; i < kProcesses; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{onMysql() ? "mysql" : "sqlite", CurrentConnectionSettings().database,
                         QString::number(i), QString::number(kEach)};
        // Returns without waiting for the worker to finish, so the eight overlap. Waiting inside
        // this loop would run them one by one.
        p->start(worker, args); // the test database's server and folder come with the environment
        stations.push_back(std::move(p));
    }
    for (auto &p : stations) {
        // Allows up to two minutes for each process. The wait also fails if the worker could not
        // be started.
        ASSERT_TRUE(p->waitForFinished(120000)) << "a station did not finish";
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_zf"), QString::number(kProcesses * kEach));
    EXPECT_EQ(scalar("select count(distinct zfname) from kovarin_zf"), QString::number(kProcesses * kEach));
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), QString::number(kProcesses * kEach));
    // Zero padding makes the greatest text the greatest number too. With 200 tickets the last key
    // must be dd00000200, so a number skipped along the way would show here.
    EXPECT_EQ(scalar("select max(ddrfnbr) from kovarin_dayinduilie"),
              QStringLiteral("dd%1").arg(kProcesses * kEach, 8, 10, QLatin1Char('0')));
}

LUMORA_ON_BOTH_ENGINES(WritePaths);
