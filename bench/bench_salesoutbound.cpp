// The sales-driven outbound of one business day of the 365-day demo (about 270 bills a day, 30 stock
// vouchers a day, up to 2025-12-31) for the main storeroom over its shared menu categories, on the
// embedded database and, when LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on
// MariaDB (database canyin_bench_salesoutbound, made anew):
//   - the computation as the window asks it (salesoutbound.h): the day's lines summed per item and
//     each item's average cost in the storeroom;
//   - beside it its bare statements: the same day's sums in one statement, and the snapshots and
//     priced inbound lines of those items in the storeroom in one statement each;
//   - the voucher query over the year as the inbound query window asks it (voucherqueries.h: the
//     storekeeper's vouchers of every storeroom of theirs and either state, the rows read to the last)
//     beside its bare statement.
//
//   build/bench/bench_salesoutbound [--benchmark_filter=SQLite|MariaDB]
//
// The counter rows gives the grid's rows (or the result rows of a bare statement).
#include "bench_engines.h"
#include "db/connection.h"
#include "db/status.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "stock/salesoutbound.h"
#include "stock/settlementrecords.h"
#include "stock/voucherqueries.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace lumora;
using namespace lumora::stock;

namespace {

const QString kRoom = QStringLiteral("fk000005");
const QDate kDay(2025, 6, 13); // a Friday

bool PrepareSalesDemo(const bench::Engine &e) {
    setup::DemoOptions demo;
    demo.days = 365;
    demo.lastDay = QDate(2025, 12, 31);
    demo.stockVouchersPerDay = 30;
    return bench::PrepareDemo(e, demo, "365 days of bills and stock vouchers");
}

QStringList Categories() {
    QVector<Choice> choices;
    QStringList keys;
    if (db::IsOk(ReadSalesCategories(&choices)))
        for (const Choice &c : choices)
            keys << c.key;
    return keys;
}

void Computation(benchmark::State &state, bench::Engine e, QStringList categories) {
    db::SetConnectionSettings(e.settings);
    int rows = 0;
    for (auto _ : state) {
        SalesOutboundGrid grid;
        if (const QString status = ComputeSalesOutbound(kRoom, kDay, categories, &grid); !db::IsOk(status)) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        rows = int(grid.rows.size());
    }
    state.counters["rows"] = rows;
}

QString Marks(int n) {
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

// The day's sums per item in one statement.
void BareDayLines(benchmark::State &state, bench::Engine e, QStringList categories) {
    const BusinessDay window = BusinessDayOf(kDay);
    QVariantList values{QStringLiteral("完成"), window.from, window.to, QStringLiteral("可见")};
    for (const QString &c : categories)
        values << c;
    values << kRoom << kRoom;
    bench::RunBareStatement(
        state, e,
        QStringLiteral("select l.usorder, l.usname, s.spzjnum, s.sprfnbr, s.spname_cn, s.spunit, s.spunit2, "
                       "sum(d.demany), sum(d.demany2) from kovarin_dingdan b join kovarin_detail d on "
                       "d.deudnbr = b.udrfnbr join kovarin_sp s on s.sprfnbr = d.despnbr join kovarin_splb l "
                       "on l.usrfnbr = s.spusnbr where b.udflag = ? and b.udjztime >= ? and b.udjztime <= ? "
                       "and d.deutnbr is null and s.spkjflag = ? and l.usrfnbr in (%1) and l.usrfnbr in "
                       "(select r.sfusnbr from kovarin_sfrelation1 r where r.sffknbr = ?) and b.udtwh in "
                       "(select t.thrfnbr from kovarin_th t join kovarin_syfrelation a on a.syfsynbr = "
                       "t.thsynbr where a.syffknbr = ?) group by l.usorder, l.usname, s.spzjnum, s.sprfnbr, "
                       "s.spname_cn, s.spunit, s.spunit2 order by l.usorder, l.usname, s.spzjnum, s.sprfnbr")
            .arg(Marks(int(categories.size()))),
        values);
}

// The items the day's grid lists.
QStringList ItemsOfTheDay(const QStringList &categories) {
    SalesOutboundGrid grid;
    QStringList items;
    if (db::IsOk(ComputeSalesOutbound(kRoom, kDay, categories, &grid)))
        for (const SalesOutboundRow &row : grid.rows)
            if (row.kind == SalesRowKind::Item)
                items << row.item;
    return items;
}

// The snapshots of those items in the storeroom in one statement.
void BareSnapshots(benchmark::State &state, bench::Engine e, QStringList items) {
    QVariantList values{kValid, kRoom};
    for (const QString &item : items)
        values << item;
    bench::RunBareStatement(
        state, e,
        QStringLiteral("select d.yldespnbr, max(m.ylmadate) from kovarin_kfpdmaster m join "
                       "kovarin_kfpddetail d on m.ylmarfnbr = d.yldemanbr where m.ylmaflag "
                       "= ? and m.ylmato = ? and d.yldespnbr in (%1) group by d.yldespnbr")
            .arg(Marks(int(items.size()))),
        values);
}

// Their priced inbound and transfer-in lines in the storeroom in one statement.
void BarePricedLines(benchmark::State &state, bench::Engine e, QStringList items) {
    QVariantList values{kValid, kRoom, kInbound, kTransfer};
    for (const QString &item : items)
        values << item;
    bench::RunBareStatement(
        state, e,
        QStringLiteral(
            "select d.yldespnbr, d.yldeprice, d.yldemany from kovarin_ylmaster m join "
            "kovarin_yldetail d on m.ylmarfnbr = d.yldemanbr where m.ylmaflag = ? and m.ylmato = ? "
            "and m.ylmatype in (?, ?) and d.yldespnbr in (%1)")
            .arg(Marks(int(items.size()))),
        values);
}

// The year's vouchers of a type as the query window lists them, every row and field read.
void YearQuery(benchmark::State &state, bench::Engine e, QString type, QString user) {
    db::SetConnectionSettings(e.settings);
    VoucherFilter filter;
    filter.type = type;
    filter.start = QStringLiteral("2025-01-01 00:00:00");
    filter.end = QStringLiteral("2025-12-31 23:59:59");
    filter.storeroom = kAllChoice;
    filter.supplierCategory = kAllChoice;
    filter.supplier = kAllChoice;
    filter.state = kAllChoice;
    int rows = 0;
    for (auto _ : state) {
        QString status;
        const auto rs = QueryVouchers(filter, user, &status);
        if (!db::IsOk(status)) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        rows = 0;
        const int fields = int(ListingFields(LayoutOf(type)).size());
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            for (int f = 0; f < fields; ++f)
                benchmark::DoNotOptimize(rs->value(f));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

void BareYearQuery(benchmark::State &state, bench::Engine e, QString type, QString user) {
    bench::RunBareStatement(
        state, e,
        QStringLiteral(
            "select m.ylmarfnbr, g.hgname, f.fkname, m.ylmadate, m.ylmajsr, m.ylmadesc, m.ylmaflag, "
            "m.ylmato, g.hgrfnbr from kovarin_ylmaster m join kovarin_fkf f on m.ylmato = f.fkrfnbr "
            "join kovarin_ghs g on m.ylmaghs = g.hgrfnbr where m.ylmatype = ? and m.ylmadate >= ? "
            "and m.ylmadate <= ? and m.ylmato in (select uffknbr from kovarin_ufrelation where "
            "ufusnbr = ?) order by m.ylmarfnbr"),
        {type, QStringLiteral("2025-01-01 00:00:00"), QStringLiteral("2025-12-31 23:59:59"), user});
}

QString Storekeeper() {
    QString status = db::RunSql(QStringLiteral("select usrfnbr from kovarin_user where uslogid = 'wukg'"));
    if (!db::IsOk(status))
        return {};
    const auto rs = db::GetRecordset();
    return rs->eof() ? QString() : rs->text("usrfnbr").trimmed();
}

void Run(const bench::Engine &e) {
    const QStringList categories = Categories();
    const QStringList items = ItemsOfTheDay(categories);
    std::fprintf(stderr, "%s: %d categories, %d items on %s\n", e.name.c_str(), int(categories.size()),
                 int(items.size()), kDay.toString(Qt::ISODate).toUtf8().constData());
    benchmark::RegisterBenchmark(("Sales_outbound_of_a_day/" + e.name).c_str(), Computation, e, categories)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Sales_outbound_bare_day_lines/" + e.name).c_str(), BareDayLines, e,
                                 categories)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Sales_outbound_bare_snapshots/" + e.name).c_str(), BareSnapshots, e, items)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Sales_outbound_bare_priced_lines/" + e.name).c_str(), BarePricedLines, e,
                                 items)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    const QString keeper = Storekeeper();
    benchmark::RegisterBenchmark(("Voucher_query_of_a_year/" + e.name).c_str(), YearQuery, e, kInbound,
                                 keeper)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Voucher_query_bare_year/" + e.name).c_str(), BareYearQuery, e, kInbound,
                                 keeper)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // LUMORA_BENCH_DATABASE names another MariaDB database, so that two runs side by side keep apart.
    const QString database =
        qEnvironmentVariable("LUMORA_BENCH_DATABASE", QStringLiteral("canyin_bench_salesoutbound"));
    return bench::RunOnEngines(argc, argv, database, [](const bench::Engine &e) {
        if (PrepareSalesDemo(e))
            Run(e);
    });
}
