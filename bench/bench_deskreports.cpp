// The cash desk's reports over December and over the whole year of the 365-day demo (the business days
// 2025-12-01 to 2025-12-31 and 2025-01-01 to 2025-12-31, every area group ticked, every cashier), on the
// embedded database and, when LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB
// (database canyin_bench_deskreports, made anew). Each report's run as its dialog starts it (its
// statements, the rows read and shaped) and its grid's fill (bench::RunReport) runs beside its bare
// statements alone on a plain connection read as the layer reads (on its own sqlite3 handle on SQLite,
// through the client library on MariaDB) with every row and value read: the same figures by plain joins from
// the window's bills for the summaries and the cashier detail, the report's own statement for a list. A
// report should cost at most 1.5 times its bare statements.
//
//   build/bench/bench_deskreports [--benchmark_filter=SQLite|MariaDB|_of_December]
//
// A report is named Desk_<report>_of_<period> and its bare statements Desk_<report>_of_<period>_bare.
// The counter rows gives the number of result rows (of the last bare statement for a bare run).
#include "bench_engines.h"
#include "bench_reports.h"
#include "db/connection.h"
#include "db/status.h"
#include "frontcounter/billquery.h"
#include "frontcounter/billquerystatements.h"
#include "frontcounter/cashierdetail.h"
#include "frontcounter/cashierdetailstatements.h"
#include "frontcounter/cashiersummary.h"
#include "frontcounter/cashiersummarystatements.h"
#include "frontcounter/consumption.h"
#include "frontcounter/consumptionstatements.h"
#include "frontcounter/floorobservation.h"
#include "frontcounter/floorobservationstatements.h"
#include "frontcounter/salesdetail.h"
#include "frontcounter/salesdetailstatements.h"
#include "frontcounter/salessummary.h"
#include "frontcounter/salessummarystatements.h"
#include "report/reportlines.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

using namespace lumora;
using namespace lumora::frontcounter;

namespace {

struct Period {
    std::string name;
    report::TimeWindow window;
};

const Period kPeriods[] = {
    {"December",
     {QDateTime(QDate(2025, 12, 1), QTime(5, 0, 0)), QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59))}},
    {"a_year",
     {QDateTime(QDate(2025, 1, 1), QTime(5, 0, 0)), QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59))}},
};

// The filter of the summaries, the detail and the observation: every area group ticked, every cashier.
FrontDeskFilter DeskFilter(const report::TimeWindow &window) {
    FrontDeskFilter f;
    f.window = window;
    QString status;
    if (const auto groups = ReadAreaGroups(&status))
        for (const QVariantList &g : groups->rows()) {
            f.groups << g.value(0).toString().trimmed();
            f.groupNames << g.value(1).toString().trimmed();
        }
    return f;
}

using Statement = bench::BareStatement;

// The window's bills by plain conditions (those of SelectedBills) joined to what a figure reads, the
// bills and lines reached as the reports reach them on MariaDB (report/reportlines.h).
Statement OverBills(const FrontDeskFilter &filter, const QString &select, const QString &joins,
                    const QString &more, const QString &tail, const QVariantList &moreValues = {}) {
    const report::Conditions bills = SelectedBills(filter);
    return {select + QStringLiteral(" from ") + report::ReportBills(false, QStringLiteral("d")) + joins +
                bills.where() + more + tail,
            bills.values() + moreValues};
}

// The live payment rows of the window's bills paid in the window.
const QString kPayments = QStringLiteral(" join kovarin_sybb s on s.syudnbr = d.udrfnbr");
const QString kLivePayment = QStringLiteral(" and s.syflag = ? and s.sytime >= ? and s.sytime <= ?");
QVariantList PaymentValues(const FrontDeskFilter &f) {
    return {QStringLiteral("正常"), f.window.startText(), f.window.endText()};
}

const QString kLines = QStringLiteral(" join ") + report::ReportLines(false, QStringLiteral("l")) +
                       QStringLiteral(" on l.deudnbr = d.udrfnbr");
const QString kNotReturned = QStringLiteral(" and (l.deutnbr is null or l.deutnbr = '')");
const QString kPlain = QStringLiteral(" and (l.deutnbr is null or l.deutnbr = '') and (l.dezsnbr is null or "
                                      "l.dezsnbr = '')");

// 收银报表汇总: the lines per category group, sold and given, in one pass; the payments per method
// with their due, after-discount, received, rounding and change sums.
std::vector<Statement> CashierSummaryBare(const FrontDeskFilter &f) {
    return {
        OverBills(f,
                  QStringLiteral("select r.sssznbr, sum(case when l.dezsnbr is null or l.dezsnbr = '' then "
                                 "l.dezhjine end), sum(case when l.dezsnbr <> '' then l.dezhjine end)"),
                  kLines +
                      QStringLiteral(" join kovarin_sp p on p.sprfnbr = l.despnbr join kovarin_ssrelation "
                                     "r on r.ssusnbr = p.spusnbr"),
                  kNotReturned, QStringLiteral(" group by r.sssznbr")),
        OverBills(
            f,
            QStringLiteral("select s.syfkfs, sum(s.syfkjine), sum(s.syys), sum(s.syzhjine), sum(s.syss), "
                           "sum(s.syml), sum(s.syzhl)"),
            kPayments, kLivePayment, QStringLiteral(" group by s.syfkfs"), PaymentValues(f)),
    };
}

// 收银报表明细: the same payment rows read through, in the report's order.
std::vector<Statement> CashierDetailBare(const FrontDeskFilter &f) {
    return {OverBills(
        f,
        QStringLiteral("select s.syudnbr, s.syfkfs, s.syfkjine, s.syys, s.syzhjine, s.syss, s.syml, "
                       "s.syzhl, s.sytime, s.sydesc"),
        kPayments, kLivePayment, QStringLiteral(" order by s.syudnbr, s.syrfnbr"), PaymentValues(f))};
}

// 销售报表汇总: the bills read through (amounts, guests, tables, times at table); the lines per
// table, item category, cancel reason and gift in one pass, from which every section is summed.
std::vector<Statement> SalesSummaryBare(const FrontDeskFilter &f) {
    return {
        OverBills(f,
                  QStringLiteral("select d.udysjine, d.udzhjine, d.udnumber, d.udtwh, d.udday, d.udjztime"),
                  QString(), QString(), QString()),
        OverBills(f,
                  QStringLiteral("select d.udtwh, p.spusnbr, l.deutnbr, l.dezsnbr, sum(l.dejine), "
                                 "sum(l.dezhjine)"),
                  kLines + QStringLiteral(" join kovarin_sp p on p.sprfnbr = l.despnbr"), QString(),
                  QStringLiteral(" group by d.udtwh, p.spusnbr, l.deutnbr, l.dezsnbr")),
    };
}

// 时实观测: the report's two statements (already plain joins).
std::vector<Statement> ObservationBare(const FrontDeskFilter &f) {
    std::vector<Statement> s(2);
    s[0].sql = ObservationBillsStatement(f, &s[0].values);
    s[1].sql = ObservationLinesStatement(f, &s[1].values);
    return s;
}

// 销售报表明细 with every list ticked and no typed text.
SalesDetailRun SalesDetailOf(const report::TimeWindow &window, bool detail) {
    SalesDetailRun run;
    run.window = window;
    run.detail = detail;
    return run;
}

// 消费记录 with every list ticked and no member.
ConsumptionRun ConsumptionOf(const report::TimeWindow &window) {
    ConsumptionRun run;
    run.window = window;
    return run;
}

// 帐单查询 with every area group and table, no typed text.
BillQueryFilter BillQueryOf(const report::TimeWindow &window) {
    BillQueryFilter f;
    f.window = window;
    return f;
}

// The statements one after another on the plain connection, every row and value read.
void Bare(benchmark::State &state, bench::Engine e, std::function<std::vector<Statement>()> statements) {
    db::SetConnectionSettings(e.settings);
    bench::RunBareStatements(state, e, statements());
}

// A statement a report module gives for a filter, as the one bare statement of a list.
template <typename Filter>
std::function<std::vector<Statement>()> Own(QString (*statement)(const Filter &, QVariantList *), Filter f) {
    return [statement, f] {
        Statement s;
        s.sql = statement(f, &s.values);
        return std::vector<Statement>{s};
    };
}

// A report's query as its dialog makes it (its grid's layout and its run) beside its bare statements.
void Add(const bench::Engine &e, const std::string &report, const Period &p, const report::GridLayout &layout,
         std::function<report::RunResult()> run, std::function<std::vector<Statement>()> bare) {
    const std::string name = "Desk_" + report + "_of_" + p.name;
    bench::RegisterReport(name, e, [layout, run = std::move(run)] {
        return report::ReportQuery{layout, [run](const report::RunToken &) { return run(); }};
    });
    benchmark::RegisterBenchmark((name + "_bare/" + e.name).c_str(), Bare, e, std::move(bare))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void RegisterDeskReportBenchmarks(const bench::Engine &e) {
    db::SetConnectionSettings(e.settings);
    for (const Period &p : kPeriods) {
        const FrontDeskFilter f = DeskFilter(p.window);
        // The figure reports run as their kinds say, each filling the kind's grid.
        const auto kindRun = [f](const FrontDeskReportKind &kind) {
            return [run = kind.run, f] { return run(f); };
        };
        const FrontDeskReportKind cashierSummary = CashierSummaryKind();
        Add(e, "cashier_summary", p, cashierSummary.layout, kindRun(cashierSummary),
            [f] { return CashierSummaryBare(f); });
        const FrontDeskReportKind cashierDetail = CashierDetailKind();
        Add(e, "cashier_detail", p, cashierDetail.layout, kindRun(cashierDetail),
            [f] { return CashierDetailBare(f); });
        const ConsumptionRun consumption = ConsumptionOf(p.window);
        Add(
            e, "consumption_records", p, ConsumptionLayout(),
            [consumption] { return RunConsumption(consumption); }, Own(&ConsumptionStatement, consumption));
        const FrontDeskReportKind salesSummary = SalesSummaryKind();
        Add(e, "sales_summary", p, salesSummary.layout, kindRun(salesSummary),
            [f] { return SalesSummaryBare(f); });
        for (const bool detail : {false, true}) {
            const SalesDetailRun run = SalesDetailOf(p.window, detail);
            Add(
                e, detail ? "sales_detail_lines" : "sales_detail_by_item", p, SalesDetailLayout(detail),
                [run] { return RunSalesDetail(run); }, Own(&SalesDetailStatement, run));
        }
        const BillQueryFilter bills = BillQueryOf(p.window);
        Add(
            e, "bill_query", p, BillListLayout(), [bills] { return RunBillList(bills); },
            Own(&BillListStatement, bills));
        const FrontDeskReportKind observation = FloorObservationKind();
        Add(e, "observation", p, observation.layout, kindRun(observation),
            [f] { return ObservationBare(f); });
    }
}

} // namespace

int main(int argc, char **argv) {
    return bench::RunYearReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_deskreports"),
                                          RegisterDeskReportBenchmarks);
}
