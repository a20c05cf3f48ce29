// The storeroom over a year of the demo (365 days up to 2025-12-31, about 30 stock vouchers a day,
// a token bill a day), on the embedded database and, when LUMORA_TEST_MYSQL_HOST (PORT, USER,
// PASSWORD) names a server, on MariaDB (database canyin_bench_bookstock, made anew):
//   - the book stock of every item of the main storeroom, item by item as a form asks bookstock.h;
//   - the book stock of every storeroom with vouchers all at once (StoreroomStock), before and after
//     each of them is settled for November;
//   - 实时库存 over every storeroom with vouchers (each read whole: StoreroomStock and
//     StoreroomAverageCost), every item listed, before and after November is settled, its grid filled
//     as its form fills it (bench::RunReport);
//   each of those beside its bare statements: the very statements a run of it reads, with their values
//   (after November the settlement's closings and the sums after it);
//   - the month-end settlement of December computed for the main storeroom (500 items), once over
//     the whole year (never settled) and once after November's settlement, each beside the bare
//     statements a settlement must read: the storeroom's items, the previous settlement's closings
//     and the sums of its period.
//   - the year's inbound statement (入库对帐) by item over every storeroom with vouchers, every
//     storeroom category ticked, its grid filled as its form fills it, beside the bare grouped statement
//     of the same sums (its detail is bench_storereports' Stock_statement_入库对帐_detail_of_a_year).
//
//   build/bench/bench_bookstock [--benchmark_filter=SQLite|MariaDB]
//
// LUMORA_BENCH_KEEP_DEMO=<file> copies the embedded demo (November settled) to that file at the end,
// to look at its statements' plans with the sqlite3 shell.
//
// The counter rows gives the number of items (or result rows of a bare statement), statements the
// number of statements a bare one reads.
#include "bench_engines.h"
#include "bench_reports.h"
#include "db/connection.h"
#include "db/status.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "stock/settlementrecords.h"
#include "stock/stockreports.h"
#include "stock/stockstatements.h"
#include "storekeeper/realtimestockreport.h"
#include "storekeeper/stockstatementform.h"

#include <QApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using namespace lumora;
using namespace lumora::stock;

namespace {

const QString kRoom = QStringLiteral("fk000005");
const QString kKeeper = QStringLiteral("us000009");

bool PrepareStockDemo(const bench::Engine &e) {
    setup::DemoOptions demo;
    demo.days = 365;
    demo.lastDay = QDate(2025, 12, 31);
    demo.billsPerDay = 1; // the bills are not what is measured
    demo.stockVouchersPerDay = 30;
    demo.settleMonths = false; // the year is settled here, step by step
    return bench::PrepareDemo(e, demo, "365 days of stock vouchers");
}

// The items the storeroom's forms list: every one with a voucher or settlement line there.
QStringList ItemsOfRoom() {
    QStringList items;
    QString status;
    const auto rs = db::QueryRows(
        QStringLiteral(
            "select sprfnbr from kovarin_sp where sprfnbr in (select d.yldespnbr from kovarin_yldetail d "
            "join kovarin_ylmaster m on m.ylmarfnbr = d.yldemanbr where m.ylmato = ? or m.ylmastart = ?) "
            "order by sprfnbr"),
        {kRoom, kRoom}, &status);
    for (; db::IsOk(status) && !rs->eof(); rs->moveNext())
        items << rs->value(0).toString();
    return items;
}

void StockItemByItem(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    const QStringList items = ItemsOfRoom();
    for (auto _ : state)
        for (const QString &item : items) {
            StockFigure stock;
            if (const QString status = StockQuantity(item, kRoom, &stock); !db::IsOk(status)) {
                state.SkipWithError(status.toStdString().c_str());
                return;
            }
            benchmark::DoNotOptimize(stock);
        }
    state.counters["rows"] = items.size();
}

// The storerooms the demo's vouchers move stock in or out of.
QStringList RoomsWithVouchers() {
    QStringList rooms;
    QString status;
    const auto rs = db::QueryRows(
        QStringLiteral("select ylmato from kovarin_ylmaster union select ylmastart from kovarin_ylmaster"),
        {}, &status);
    for (; db::IsOk(status) && !rs->eof(); rs->moveNext())
        if (const QString room = rs->value(0).toString(); !room.isEmpty())
            rooms << room;
    rooms.sort();
    return rooms;
}

void StockWholeRoom(benchmark::State &state, bench::Engine e, QString room) {
    db::SetConnectionSettings(e.settings);
    int rows = 0;
    for (auto _ : state) {
        QHash<QString, StockFigure> stock;
        if (const QString status = StoreroomStock(room, &stock); !db::IsOk(status)) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        rows = int(stock.size());
    }
    state.counters["rows"] = rows;
}

// 实时库存 over the given storerooms, every category, every item listed.
RealtimeStockFilter EveryItemOf(const QStringList &rooms) {
    return {{{}, true, QString()}, rooms, false};
}

// 实时库存 of every item over the given storerooms as its form runs it: its rows read, then the set its
// grid fills from.
report::ReportQuery RealtimeStockQuery(const QStringList &rooms) {
    return bench::QueryOf(storekeeper::RealtimeStockLayout(), [rooms](std::shared_ptr<db::RecordSet> *rows) {
        QVector<RealtimeStockRow> result;
        const QString status = ReadRealtimeStock(EveryItemOf(rooms), &result);
        if (db::IsOk(status))
            *rows = RealtimeStockRecords(result);
        return status;
    });
}

// A report's run on the layer's connection, the statements it ran with their values kept in *ran.
using RanStatements = std::function<QString(std::vector<BoundSql> *ran)>;

// The statements a run of the report reads, found by one run at the start (so that a bare after
// November's settlement reads what the report then reads), one after another on the plain connection.
void Bare(benchmark::State &state, bench::Engine e, RanStatements run) {
    db::SetConnectionSettings(e.settings);
    std::vector<BoundSql> ran;
    if (const QString status = run(&ran); !db::IsOk(status)) {
        state.SkipWithError(status.toStdString().c_str());
        return;
    }
    std::vector<bench::BareStatement> statements;
    for (BoundSql &s : ran)
        statements.push_back({std::move(s.sql), std::move(s.values)});
    bench::RunBareStatements(state, e, statements);
    state.counters["statements"] = double(statements.size());
}

void StockWholeRoomBare(benchmark::State &state, bench::Engine e, QString room) {
    Bare(state, e, [room](std::vector<BoundSql> *ran) {
        QHash<QString, StockFigure> stock;
        return StoreroomStock(room, &stock, {}, ran);
    });
}

void RealtimeStockBare(benchmark::State &state, bench::Engine e, QStringList rooms) {
    Bare(state, e, [rooms](std::vector<BoundSql> *ran) {
        QVector<RealtimeStockRow> rows;
        return ReadRealtimeStock(EveryItemOf(rooms), &rows, ran);
    });
}

// The year's inbound vouchers of the storerooms, every storeroom category ticked.
MovementSelection YearOfInbound(const QStringList &rooms, QString *status) {
    MovementSelection s;
    s.from = QStringLiteral("2025-01-01 00:00:00");
    s.upTo = QStringLiteral("2025-12-31 23:59:59");
    s.storerooms = rooms;
    QVector<Choice> categories;
    *status = ReadStockCategories(&categories);
    for (const Choice &c : categories)
        s.categories << c.key;
    return s;
}

// 入库对帐's summary as its form runs it, over every storeroom with vouchers.
report::ReportQuery InboundStatementQuery(const QStringList &rooms) {
    const StockStatementKind *kind = &StockStatementKindOf(StockStatement::Inbound);
    QString status;
    const MovementSelection selection = YearOfInbound(rooms, &status);
    return bench::QueryOf(storekeeper::StockStatementLayout(*kind, false),
                          [kind, selection, status](std::shared_ptr<db::RecordSet> *rows) {
                              return db::IsOk(status) ? ReadStockStatement(*kind, selection, false, rows)
                                                      : status;
                          });
}

// The same sums grouped by the engine, each row's amount left unrounded.
void InboundStatementBare(benchmark::State &state, bench::Engine e, QStringList rooms) {
    db::SetConnectionSettings(e.settings);
    QString status;
    const MovementSelection selection = YearOfInbound(rooms, &status);
    QVariantList values{kValid, kInbound, selection.from, selection.upTo};
    QStringList roomMarks, categoryMarks;
    for (const QString &room : rooms) {
        roomMarks << QStringLiteral("?");
        values << room;
    }
    for (const QString &category : selection.categories) {
        categoryMarks << QStringLiteral("?");
        values << category;
    }
    const QString sql =
        QStringLiteral("select lb.usorder, lb.usrfnbr, lb.usname, d.yldespnbr, sp.spname_cn, d.yldeunit, "
                       "d.yldeunit2, sum(d.yldemany), sum(d.yldemany * d.yldeprice), sum(d.yldemany2) "
                       "from kovarin_ylmaster m join kovarin_yldetail d on m.ylmarfnbr = d.yldemanbr "
                       "join kovarin_sp sp on sp.sprfnbr = d.yldespnbr join kovarin_splb lb on lb.usrfnbr = "
                       "sp.spusnbr join kovarin_fkf fk on fk.fkrfnbr = m.ylmato where m.ylmaflag = ? and "
                       "m.ylmatype = ? and m.ylmadate >= ? and m.ylmadate <= ? and m.ylmato in (%1) and "
                       "sp.spusnbr in (%2) group by lb.usorder, lb.usrfnbr, lb.usname, d.yldespnbr, "
                       "sp.spname_cn, d.yldeunit, d.yldeunit2 order by lb.usorder, lb.usrfnbr, d.yldespnbr")
            .arg(roomMarks.join(QStringLiteral(", ")), categoryMarks.join(QStringLiteral(", ")));
    bench::RunBareStatement(state, e, sql, values);
}

void Settlement(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    int rows = 0;
    for (auto _ : state) {
        SettlementResult result;
        const db::Outcome outcome = ComputeSettlement({kRoom, 2025, 12}, &result);
        if (!outcome.ok()) {
            state.SkipWithError(outcome.status.toStdString().c_str());
            return;
        }
        rows = int(result.lines.size());
    }
    state.counters["rows"] = rows;
}

// What a settlement must read, each statement on the plain connection: every item the storeroom ever
// held (an item without a movement in the period still has its line), the closings of the previous
// settlement when there is one, and the period's sums per item, amounts included.
void SettlementBare(benchmark::State &state, bench::Engine e, QString after) {
    db::SetConnectionSettings(e.settings);
    QVariantList itemValues;
    const QString items = SettlementItemsSql(kRoom, &itemValues);
    PreviousSettlement previous;
    if (const QString status = ReadPreviousSettlement(kRoom, &previous); !db::IsOk(status)) {
        state.SkipWithError(status.toStdString().c_str());
        return;
    }
    const QString closings = QStringLiteral(
        "select yldespnbr, ylqmmany, ylqmjine, ylqmmany2 from kovarin_kfpddetail where yldemanbr = ?");
    QString sums = QStringLiteral(
        "select d.yldespnbr, "
        "sum(case when m.ylmato = ? and m.ylmatype in (?, ?) then d.yldemany end), "
        "sum(case when m.ylmato = ? and m.ylmatype in (?, ?) then d.yldemany * d.yldeprice end), "
        "sum(case when (m.ylmatype = ? and m.ylmastart = ?) or (m.ylmato = ? and m.ylmatype in (?, ?, ?, ?, "
        "?)) "
        "then d.yldemany end), "
        "sum(case when (m.ylmatype = ? and m.ylmastart = ?) or (m.ylmato = ? and m.ylmatype in (?, ?, ?, ?, "
        "?)) "
        "then d.yldemany * d.yldeprice end) "
        "from kovarin_ylmaster m join kovarin_yldetail d on m.ylmarfnbr = d.yldemanbr "
        "where m.ylmaflag = ? and (m.ylmato = ? or (m.ylmatype = ? and m.ylmastart = ?)) and m.ylmadate <= "
        "?");
    QVariantList values{kRoom, kInbound, kTransfer, kRoom, kInbound, kTransfer};
    for (int i = 0; i < 2; ++i)
        values << kTransfer << kRoom << kRoom << kReturn << kLoss << kOutbound << kSalesOutbound
               << kDerivedOutbound;
    values << kValid << kRoom << kTransfer << kRoom << QStringLiteral("2025-12-31 23:59:59");
    if (!after.isEmpty()) {
        sums += QStringLiteral(" and m.ylmadate > ?");
        values << after;
    }
    sums += QStringLiteral(" group by d.yldespnbr");
    bench::BareReader bare(e);
    int rows = 0;
    for (auto _ : state) {
        QString error;
        // The items prepared afresh, as ComputeSettlement reads them: MariaDB runs a kept one again after
        // the sums' read slower (December's bare took 95 ms so against 58 afresh).
        rows = bare.read(items, itemValues, &error, /*afresh=*/true);
        if (rows >= 0 && previous.found && bare.read(closings, {previous.key}, &error) < 0)
            rows = -1;
        if (rows >= 0 && bare.read(sums, values, &error) < 0)
            rows = -1;
        if (rows < 0) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    state.counters["rows"] = rows;
}

// November settled for every item the storeroom lists.
bool SettleNovember(const bench::Engine &e, const QString &room) {
    db::SetConnectionSettings(e.settings);
    SettlementResult result;
    db::Outcome outcome = ComputeSettlement({room, 2025, 11}, &result);
    QStringList items;
    for (const SettlementLine &line : result.lines)
        items << line.item;
    QString key;
    if (outcome.ok())
        outcome = SaveSettlement({room, 2025, 11}, items, kKeeper, QStringLiteral("吴库管"), &key);
    if (!outcome.ok())
        std::fprintf(stderr, "%s: November of %s: %s\n", e.name.c_str(), room.toUtf8().constData(),
                     outcome.status.toUtf8().constData());
    else
        std::fprintf(stderr, "%s: November of %s settled (%s, %lld items)\n", e.name.c_str(),
                     room.toUtf8().constData(), key.toUtf8().constData(),
                     static_cast<long long>(items.size()));
    return outcome.ok();
}

// Each storeroom's book stock as name/<storeroom>, beside its bare statements in name/<storeroom>_bare.
void RunWholeRooms(const bench::Engine &e, const QStringList &rooms, const std::string &name) {
    for (const QString &room : rooms) {
        const std::string each = name + "/" + room.toStdString();
        benchmark::RegisterBenchmark((each + "/" + e.name).c_str(), StockWholeRoom, e, room)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((each + "_bare/" + e.name).c_str(), StockWholeRoomBare, e, room)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

void RunRealtime(const bench::Engine &e, const QStringList &rooms, const std::string &name) {
    bench::RegisterReport(name, e, [rooms] { return RealtimeStockQuery(rooms); });
    benchmark::RegisterBenchmark((name + "_bare/" + e.name).c_str(), RealtimeStockBare, e, rooms)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void Run(const bench::Engine &e, const QStringList &rooms) {
    benchmark::RegisterBenchmark(("Book_stock_item_by_item/" + e.name).c_str(), StockItemByItem, e)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RunWholeRooms(e, rooms, "Book_stock_whole_storeroom");
    RunRealtime(e, rooms, "Realtime_stock_of_every_storeroom");
    bench::RegisterReport("Inbound_statement_of_the_year_by_item", e,
                          [rooms] { return InboundStatementQuery(rooms); });
    benchmark::RegisterBenchmark(("Inbound_statement_of_the_year_by_item_bare/" + e.name).c_str(),
                                 InboundStatementBare, e, rooms)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Settlement_of_a_never_settled_year/" + e.name).c_str(), Settlement, e)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Settlement_of_a_never_settled_year_bare/" + e.name).c_str(),
                                 SettlementBare, e, QString())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// November's settlement of every storeroom saved once, between the year's figures and the month's.
void SettleNovemberStep(benchmark::State &state, bench::Engine e, QStringList rooms) {
    for (auto _ : state)
        for (const QString &room : rooms)
            if (!SettleNovember(e, room))
                state.SkipWithError("November's settlement was not saved");
}

void RunAfterNovember(const bench::Engine &e, const QStringList &rooms) {
    benchmark::RegisterBenchmark(("Settle_November_once/" + e.name).c_str(), SettleNovemberStep, e, rooms)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
    RunWholeRooms(e, rooms, "Book_stock_whole_storeroom_after_November");
    RunRealtime(e, rooms, "Realtime_stock_of_every_storeroom_after_November");
    benchmark::RegisterBenchmark(("Book_stock_item_by_item_after_November/" + e.name).c_str(),
                                 StockItemByItem, e)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Settlement_of_December/" + e.name).c_str(), Settlement, e)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Settlement_of_December_bare/" + e.name).c_str(), SettlementBare, e,
                                 QStringLiteral("2025-11-30 23:59:59"))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir station;
    const std::string filter = bench::StartBenchmarks(&argc, argv, station);
    QDir(station.path()).mkpath(QStringLiteral("log"));
    // LUMORA_BENCH_DATABASE names another MariaDB database, so that two runs side by side keep apart.
    const QString database =
        qEnvironmentVariable("LUMORA_BENCH_DATABASE", QStringLiteral("canyin_bench_bookstock"));
    for (const bench::Engine &e : bench::Engines(database)) {
        if (!bench::Wanted(filter, e.name) || !PrepareStockDemo(e))
            continue;
        const QStringList rooms = RoomsWithVouchers();
        Run(e, rooms);
        // The same storerooms with November settled: the period of December is one month.
        RunAfterNovember(e, rooms);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db::CloseConnection();
    bench::KeepDemoCopy();
    return 0;
}
