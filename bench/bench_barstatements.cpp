// cellarkeeper's statements (入库对帐, 盘点对帐, 退库对帐) over the year of the 365-day demo with its
// storerooms' vouchers (2025, the bar storeroom's: a 酒水入库, a 酒水退库 and a 酒水盘点 a month), every bar
// category ticked, no item text, in summary and detail, on the embedded database and, when
// LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB (database
// canyin_bench_barstatements, made anew). Each statement's run as its window starts it (its lines read,
// folded and ordered) and its grid's fill (bench::RunReport) runs beside its bare SQL: the same lines
// selected on a plain connection read as the layer reads (on its own sqlite3 handle on SQLite, through the
// client library on MariaDB) with every row and value read. A report should cost at most 1.5 times its bare
// SQL.
//
//   build/bench/bench_barstatements [--benchmark_filter=SQLite|MariaDB]
//
// A statement is named Bar_<statement>_<mode>_of_a_year and its bare SQL that name with _bare.
// Beside them the query windows over the same year and storeroom with their default state (正常): 单据查询
// (入库查询, its type 酒水入库 first) and 盘点查询, each beside the one SQL query it sends; a query window
// shows its rows in a table of its own, not in a report grid, so its time is that of its run alone. The
// counter rows gives the number of result rows.
#include "bench_engines.h"
#include "bench_reports.h"
#include "cellarkeeper/barstatementform.h"
#include "db/connection.h"
#include "db/status.h"
#include "stock/barrecords.h"
#include "stock/barstatements.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace lumora;

namespace {

stock::BarStatementSelection YearOfTheBar() {
    stock::BarStatementSelection s;
    s.from = QStringLiteral("2025-01-01 00:00:00");
    s.upTo = QStringLiteral("2025-12-31 23:59:59");
    s.itemText = QStringLiteral(" ");
    QVector<stock::BarKeyedName> rooms, categories;
    stock::ReadBarStorerooms(&rooms);
    stock::ReadBarCategories(&categories);
    if (!rooms.isEmpty())
        s.storeroom = rooms.first().key;
    for (const stock::BarKeyedName &c : categories)
        s.categories << c.key;
    return s;
}

// The statement's lines, selected as its run selects them; a stocktake's run first reads the window's
// stocktakes to find its first and last, and so does its bare SQL.
void Bare(benchmark::State &state, bench::Engine e, stock::BarStatementKind kind) {
    db::SetConnectionSettings(e.settings);
    const stock::BarStatementSelection s = YearOfTheBar();
    QVariantList values{s.storeroom};
    QStringList marks;
    for (const QString &category : s.categories) {
        marks << QStringLiteral("?");
        values << category;
    }
    values << stock::kBarValid << kind.voucherType << s.from << s.upTo;
    const bool stocktake = kind.type == stock::BarStatementType::Stocktake;
    const QString sql =
        QStringLiteral(
            "select m.ylmarfnbr, d.ylderfnbr, m.ylmadate, lb.usrfnbr, lb.usname, lb.usorder, "
            "sp.sprfnbr, sp.spname_cn, sp.spzjnum, d.yldeunit, d.yldeprice, d.yldemany, sp.spunit, "
            "sp.spprice, m.ylmadate1, m.ylmadate2, d.ylqcmany, d.ylrkmany, d.yltkmany, d.ylxsmany, "
            "d.ylqmmany from js_master m join js_detail d on m.ylmarfnbr = d.yldemanbr "
            "join kovarin_sp sp on sp.sprfnbr = d.yldespnbr "
            "join kovarin_splb lb on lb.usrfnbr = sp.spusnbr "
            "join kovarin_fkf fk on fk.fkrfnbr = m.ylmato where m.ylmato = ? and sp.spusnbr in (") +
        (marks.isEmpty() ? QStringLiteral("null") : marks.join(QStringLiteral(", "))) +
        QStringLiteral(") and m.ylmaflag = ? and m.ylmatype = ?") +
        (stocktake ? QStringLiteral(" and m.ylmadate1 >= ? and m.ylmadate2 <= ?")
                   : QStringLiteral(" and m.ylmadate >= ? and m.ylmadate <= ?"));
    if (!stocktake) {
        bench::RunBareStatement(state, e, sql, values);
        return;
    }
    const QString bounds =
        QStringLiteral("select ylmarfnbr, ylmadate1, ylmadate2 from js_master where ylmaflag = ? "
                       "and ylmatype = ? and ylmadate1 >= ? and ylmadate2 <= ? and ylmato = ?");
    const QVariantList boundValues{stock::kBarValid, stock::kBarStocktake, s.from, s.upTo, s.storeroom};
    bench::RunBareStatements(state, e, {{bounds, boundValues}, {sql, values}});
}

void RegisterBarStatementBenchmarks(const bench::Engine &e) {
    const struct {
        const char *name;
        stock::BarStatementType type;
    } statements[] = {{"inbound", stock::BarStatementType::Inbound},
                      {"stocktake", stock::BarStatementType::Stocktake},
                      {"return", stock::BarStatementType::Return}};
    for (const auto &s : statements)
        for (const stock::BarStatementKind &kind : stock::BarStatementKinds()) {
            if (kind.type != s.type)
                continue;
            for (const bool detail : {false, true}) {
                const std::string name =
                    std::string("Bar_") + s.name + (detail ? "_detail" : "_summary") + "_of_a_year";
                // The statement as its window runs it, its grid filled.
                bench::RegisterReport(name, e, [kind, detail] {
                    return bench::QueryOf(
                        cellarkeeper::BarStatementLayout(kind, detail),
                        [kind, detail, selection = YearOfTheBar()](std::shared_ptr<db::RecordSet> *rows) {
                            return stock::ReadBarStatement(kind, selection, detail, rows);
                        });
                });
                benchmark::RegisterBenchmark((name + "_bare/" + e.name).c_str(), Bare, e, kind)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
}

// The query window's listing of a type's valid vouchers of the year.
stock::BarVoucherFilter YearOfVouchers(const QString &type) {
    stock::BarVoucherFilter filter;
    filter.type = type;
    filter.storeroom = YearOfTheBar().storeroom;
    filter.state = stock::kBarValid;
    filter.start = QDateTime::fromString(QStringLiteral("2025-01-01 00:00:00"), stock::kBarTimeFormat);
    filter.end = QDateTime::fromString(QStringLiteral("2025-12-31 23:59:59"), stock::kBarTimeFormat);
    return filter;
}

void Query(benchmark::State &state, bench::Engine e, QString type) {
    db::SetConnectionSettings(e.settings);
    const stock::BarVoucherFilter filter = YearOfVouchers(type);
    int rows = 0;
    for (auto _ : state) {
        QVector<stock::BarVoucherRow> result;
        if (const QString status = stock::ReadBarVouchers(filter, &result); !db::IsOk(status)) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        rows = int(result.size());
    }
    state.counters["rows"] = rows;
}

void QueryBare(benchmark::State &state, bench::Engine e, QString type) {
    db::SetConnectionSettings(e.settings);
    QVariantList values;
    const QString sql = stock::BarVouchersSql(YearOfVouchers(type), &values);
    bench::RunBareStatement(state, e, sql, values);
}

void RegisterBarQueryBenchmarks(const bench::Engine &e) {
    const struct {
        const char *name;
        QString type;
    } queries[] = {{"Bar_voucher_query_of_a_year", stock::kBarInbound},
                   {"Bar_stocktake_query_of_a_year", stock::kBarStocktake}};
    for (const auto &q : queries) {
        benchmark::RegisterBenchmark((std::string(q.name) + "/" + e.name).c_str(), Query, e, q.type)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string(q.name) + "_bare/" + e.name).c_str(), QueryBare, e, q.type)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

// The demo with its storerooms' vouchers, which bring the bar's: a month's 酒水入库, 酒水退库 and 酒水盘点
// over the drinks the month's bills sell (fewer bills a day than the house's, as bills are not measured).
bool PrepareBarDemo(const bench::Engine &e) {
    setup::DemoOptions demo;
    demo.days = 365;
    demo.lastDay = QDate(2025, 12, 31);
    demo.billsPerDay = 60;
    demo.stockVouchersPerDay = 30;
    return bench::PrepareDemo(e, demo, "365 days with the storerooms' vouchers");
}

} // namespace

int main(int argc, char **argv) {
    return bench::RunReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_barstatements"),
                                      [](const bench::Engine &e) {
                                          if (!PrepareBarDemo(e))
                                              return;
                                          RegisterBarStatementBenchmarks(e);
                                          RegisterBarQueryBenchmarks(e);
                                      });
}
