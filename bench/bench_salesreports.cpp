// The sales reports over the whole year of the 365-day demo (2025-01-01 05:00:00 to 2026-01-01
// 04:59:59, current records, every list fully ticked), on the embedded database and, when
// LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB (database
// canyin_bench_salesreports, made anew). Each report's run, as its form starts it (statement and rows
// read), and its grid's fill (bench::RunReport) runs beside its bare statement alone on a plain connection
// read as the layer reads (on its own sqlite3 handle on SQLite, through the client library on MariaDB) with
// the rows read through: the same grouping with plain sums for a summary, the same rows in the same order for
// a detail. A report should cost at most twice its statement.
//
//   build/bench/bench_salesreports [--benchmark_filter=SQLite|MariaDB]
//
// The counter rows gives the number of result rows. The other sales reports (by staff, by department
// and area) and the rankings register theirs beside RegisterSalesReportBenchmarks in main's loop, over
// the same demo and window.
#include "bench_reports.h"
#include "db/connection.h"
#include "db/status.h"
#include "insightdesk/salesbycategorystatements.h"
#include "insightdesk/salesbyitemstatements.h"
#include "insightdesk/salesbytablestatements.h"
#include "report/reportlines.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

using namespace lumora;

namespace {

const report::TimeWindow kYear{QDateTime(QDate(2025, 1, 1), QTime(5, 0, 0)),
                               QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59))};

insightdesk::SalesFilter YearFilter(bool detail) {
    insightdesk::SalesFilter f;
    f.window = kYear;
    f.detail = detail;
    return f;
}

// select + the reports' joins and conditions + tail.
void SalesBare(benchmark::State &state, bench::Engine e, QString select, QString tail) {
    db::SetConnectionSettings(e.settings);
    const insightdesk::SalesFilter filter = YearFilter(false);
    const report::Conditions where = insightdesk::SalesConditions(filter);
    bench::RunBareStatement(state, e, select + insightdesk::SalesFrom(filter.history) + where.where() + tail,
                            where.values());
}

void Register(const std::string &name, const bench::Engine &e, const insightdesk::SalesReportKind &kind,
              bool detail, const QString &select, const QString &tail) {
    bench::RegisterReport("Sales_" + name + "_of_a_year", e,
                          [&kind, detail] { return kind.query(YearFilter(detail)); });
    benchmark::RegisterBenchmark(("Sales_" + name + "_of_a_year_bare/" + e.name).c_str(), SalesBare, e,
                                 select, tail)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void RegisterSalesReportBenchmarks(const bench::Engine &e) {
    const QString sums = QStringLiteral("sum(b.demany), sum(b.dejine), sum(b.dezhjine), sum(b.demany2)");
    Register("by_item_detail", e, insightdesk::SalesByItemReport(), true,
             QStringLiteral(
                 "select d.usrfnbr, d.usorder, d.usname, c.spname_cn, c.spzjnum, a.udthtainum, b.deprice, "
                 "b.dejiajia, b.demany, b.dejine, b.dezhjine, ") +
                 report::BillTimesAsText(QStringLiteral("a")) +
                 QStringLiteral(", b.deunit, b.deunit2, b.demany2"),
             QStringLiteral(" order by d.usorder, d.usname, d.usrfnbr, a.udday, c.spzjnum, b.derfnbr"));
    Register("by_item_summary", e, insightdesk::SalesByItemReport(), false,
             QStringLiteral("select d.usrfnbr, d.usorder, d.usname, b.despnbr, c.spname_cn, c.spzjnum, ") +
                 sums,
             QStringLiteral(" group by d.usrfnbr, d.usorder, d.usname, b.despnbr, c.spname_cn, c.spzjnum"));
    Register("by_table_detail", e, insightdesk::SalesByTableReport(), true,
             QStringLiteral(
                 "select a.udthtainum, c.spname_cn, c.spzjnum, b.deprice, b.dejiajia, b.demany, b.dejine, "
                 "b.dezhjine, ") +
                 report::BillTimesAsText(QStringLiteral("a")) +
                 QStringLiteral(", b.deunit, b.deunit2, b.demany2"),
             QStringLiteral(" order by a.udthtainum, a.udday, c.spzjnum, b.derfnbr"));
    Register("by_table_summary", e, insightdesk::SalesByTableReport(), false,
             QStringLiteral("select a.udthtainum, ") + sums, QStringLiteral(" group by a.udthtainum"));
    Register("by_category", e, insightdesk::SalesByCategoryReport(), false,
             QStringLiteral("select d.usrfnbr, d.usorder, d.usname, b.deunit, b.deunit2, ") + sums,
             QStringLiteral(" group by d.usrfnbr, d.usorder, d.usname, b.deunit, b.deunit2"));
}

} // namespace

#include "bench_rankings.inc"
#include "bench_salesbyplace.inc"
#include "bench_staffsales.inc"

int main(int argc, char **argv) {
    return bench::RunYearReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_salesreports"),
                                          [](const bench::Engine &e) {
                                              RegisterSalesReportBenchmarks(e);
                                              RegisterPlaceSalesBenchmarks(e);
                                              RegisterStaffSalesBenchmarks(e);
                                              RegisterRankingBenchmarks(e);
                                          });
}
