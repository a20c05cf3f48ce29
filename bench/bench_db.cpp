// The database layer against bare Qt SQL on an open connection, on the embedded database and, when
// LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB; the key drawer over a
// table of 100,000 keys, alone and with the insert it serves; reading amounts into Money; and the
// layer's read of a big result alone: every movement line of the storerooms over the year of a 365-day
// demo (the statement stock::MovementLinesSql sends, about 57,000 rows of 19 fields) through
// QueryRows into its result set, beside the same statement read bare. The year's pair runs only when
// the filter names it (Movement_lines), as writing its demo takes about a minute per engine.
//
//   build/bench/bench_db [--benchmark_filter=...]
//   build/bench/bench_db --benchmark_filter=Movement_lines/SQLite
#include "bench_engines.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "setup.h"
#include "stock/bookstock.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <regex>

using namespace lumora;

namespace {

using EngineSetup = bench::Engine;

QTemporaryDir &station() {
    static QTemporaryDir dir;
    return dir;
}

QSqlDatabase bareConnection(const EngineSetup &e) {
    return bench::BareConnection(e);
}

bool prepare(const EngineSetup &e) {
    db::SetConnectionSettings(e.settings);
    setup::CreateOptions options;
    options.adminPassword = QStringLiteral("bench");
    QString status = setup::CreateSuiteDatabase(options);
    if (db::IsOk(status))
        status = db::RunSql("delete from kovarin_dayinduilie");
    if (db::IsOk(status))
        status = db::RunSql(
            "insert into kovarin_dayinduilie (ddrfnbr, ddtype, dddesc) values ('dd00000001', '菜单', 'x')");
    if (!db::IsOk(status))
        std::fprintf(stderr, "%s: %s\n", e.name.c_str(), status.toUtf8().constData());
    return db::IsOk(status);
}

void runSqlSelect(benchmark::State &state, EngineSetup e) {
    db::SetConnectionSettings(e.settings);
    for (auto _ : state) {
        if (db::RunSql("select ddtype, dddesc from kovarin_dayinduilie where ddrfnbr = ?", {"dd00000001"}) !=
            db::kOk)
            state.SkipWithError("RunSql failed");
        benchmark::DoNotOptimize(db::GetRecordset()->text("ddtype"));
    }
}

void bareSelect(benchmark::State &state, EngineSetup e) {
    QSqlDatabase db = bareConnection(e);
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare("select ddtype, dddesc from kovarin_dayinduilie where ddrfnbr = ?");
        q.addBindValue(QStringLiteral("dd00000001"));
        if (!q.exec() || !q.next())
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(q.value(0).toString());
    }
}

void runSqlInsert(benchmark::State &state, EngineSetup e) {
    db::SetConnectionSettings(e.settings);
    db::RunSql("delete from kovarin_dayinduilie where ddrfnbr like 'in%'");
    int n = 0;
    for (auto _ : state) {
        if (db::RunSql("insert into kovarin_dayinduilie (ddrfnbr, ddtype) values (?, ?)",
                       {QStringLiteral("in%1").arg(++n, 8, 10, QChar('0')), "菜单"}) != db::kOk)
            state.SkipWithError("RunSql failed");
    }
}

void bareInsert(benchmark::State &state, EngineSetup e) {
    QSqlDatabase db = bareConnection(e);
    QSqlQuery(db).exec("delete from kovarin_dayinduilie where ddrfnbr like 'bi%'");
    int n = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.prepare("insert into kovarin_dayinduilie (ddrfnbr, ddtype) values (?, ?)");
        q.addBindValue(QStringLiteral("bi%1").arg(++n, 8, 10, QChar('0')));
        q.addBindValue(QStringLiteral("菜单"));
        if (!q.exec())
            state.SkipWithError("insert failed");
    }
}

void fillQueue() {
    db::RunSql("delete from kovarin_dayinduilie");
    db::RunSql("delete from kovarin_keycounter");
    db::Transaction t;
    for (int i = 1; i <= 100000; ++i)
        db::RunSql("insert into kovarin_dayinduilie (ddrfnbr) values (?)",
                   {QStringLiteral("dd%1").arg(i, 8, 10, QChar('0'))});
    t.commit();
}

// One key drawn in a transaction of its own, as a save outside a transaction draws it.
void drawKey(benchmark::State &state, EngineSetup e) {
    db::SetConnectionSettings(e.settings);
    fillQueue();
    const db::KeyFormat format{"kovarin_dayinduilie", "ddrfnbr", "dd", 8, {}};
    for (auto _ : state) {
        QString key;
        if (db::DrawKey(format, &key) != db::kOk)
            state.SkipWithError("DrawKey failed");
    }
}

// Keys drawn inside the write's transaction, as every insert draws them: 100 per transaction, so a
// hundredth of the figure is the draw's own cost (with a hundredth of the commit).
void drawKeyInTransaction(benchmark::State &state, EngineSetup e) {
    db::SetConnectionSettings(e.settings);
    fillQueue();
    const db::KeyFormat format{"kovarin_dayinduilie", "ddrfnbr", "dd", 8, {}};
    for (auto _ : state) {
        db::Transaction t;
        for (int i = 0; i < 100; ++i) {
            QString key;
            if (db::DrawKey(format, &key) != db::kOk)
                state.SkipWithError("DrawKey failed");
        }
        t.commit();
    }
}

// A ticket queued: the draw and the insert in one transaction.
void insertWithNewKey(benchmark::State &state, EngineSetup e) {
    db::SetConnectionSettings(e.settings);
    fillQueue();
    const db::KeyFormat format{"kovarin_dayinduilie", "ddrfnbr", "dd", 8, {}};
    for (auto _ : state) {
        if (!db::InsertWithNewKey(format, "insert into kovarin_dayinduilie (ddrfnbr, ddtype) values (?, ?)",
                                  {"菜单"})
                 .ok())
            state.SkipWithError("InsertWithNewKey failed");
    }
}

// A thousand amounts read from the driver into Money and summed.
void readAmounts(benchmark::State &state) {
    QVariantList values;
    for (int i = 0; i < 1000; ++i)
        values << QVariant(i * 1.37);
    for (auto _ : state) {
        db::Money sum;
        for (const QVariant &v : values)
            sum += db::Money::FromValueOrZero(v);
        benchmark::DoNotOptimize(sum);
    }
}

// Every valid movement line of the year, any storeroom, any category: its statement and values.
QString yearMovementLines(QVariantList *values) {
    stock::MovementSelection s;
    s.from = QStringLiteral("2025-01-01 00:00:00");
    s.upTo = QStringLiteral("2025-12-31 23:59:59");
    s.anyStoreroom = true;
    s.anyCategory = true;
    return stock::MovementLinesSql(s, values);
}

// The demo of bench_storereports: 365 days of stock vouchers, every month settled.
bool prepareYear(const EngineSetup &e) {
    setup::DemoOptions demo;
    demo.days = 365;
    demo.lastDay = QDate(2025, 12, 31);
    demo.billsPerDay = 60;
    demo.stockVouchersPerDay = 30;
    return bench::PrepareDemo(e, demo, "365 days of stock vouchers");
}

void readMovementLines(benchmark::State &state, EngineSetup e) {
    db::SetConnectionSettings(e.settings);
    QVariantList values;
    const QString sql = yearMovementLines(&values);
    int rows = 0;
    for (auto _ : state) {
        QString status;
        const auto read = db::QueryRows(sql, values, &status);
        if (!db::IsOk(status)) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        rows = read->recordCount();
    }
    state.counters["rows"] = rows;
}

void bareMovementLines(benchmark::State &state, EngineSetup e) {
    db::SetConnectionSettings(e.settings);
    QVariantList values;
    const QString sql = yearMovementLines(&values);
    bench::RunBareStatement(state, e, sql, values);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const std::string filter = bench::StartBenchmarks(&argc, argv, station());
    // The year's pair, when the filter names it on this engine.
    const auto year = [&filter](const EngineSetup &e) {
        return !filter.empty() && std::regex_search("Movement_lines_of_a_year/" + e.name, std::regex(filter));
    };

    const std::vector<EngineSetup> engines = bench::Engines(QStringLiteral("canyin_bench"));
    for (const EngineSetup &e : engines) {
        if (year(e) && prepareYear(e)) {
            benchmark::RegisterBenchmark(("Movement_lines_of_a_year/" + e.name).c_str(), readMovementLines, e)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("Movement_lines_of_a_year_bare/" + e.name).c_str(),
                                         bareMovementLines, e)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        if (!prepare(e))
            continue;
        benchmark::RegisterBenchmark(("RunSql_select_one_row/" + e.name).c_str(), runSqlSelect, e);
        benchmark::RegisterBenchmark(("QSqlQuery_select_one_row/" + e.name).c_str(), bareSelect, e);
        benchmark::RegisterBenchmark(("RunSql_insert/" + e.name).c_str(), runSqlInsert, e);
        benchmark::RegisterBenchmark(("QSqlQuery_insert/" + e.name).c_str(), bareInsert, e);
        benchmark::RegisterBenchmark(("DrawKey_100000_keys/" + e.name).c_str(), drawKey, e)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("DrawKey_100_in_one_transaction/" + e.name).c_str(),
                                     drawKeyInTransaction, e)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("InsertWithNewKey_100000_keys/" + e.name).c_str(), insertWithNewKey, e)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("Money_from_1000_driver_values", readAmounts)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db::CloseConnection();
    return 0;
}
