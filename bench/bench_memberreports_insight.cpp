// insightdesk's member reports over the whole year of the 365-day demo (2025-01-01 05:00:00 to
// 2026-01-01 04:59:59, current records, no name or phone), on the embedded database and, when
// LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB (database
// canyin_bench_memberreports_insight, made anew). Each report's run as its form starts it (the
// members core's statements, the rows read and shaped) and its grid filled, beside its bare statements
// alone on a plain connection read as the layer reads (on its own sqlite3 handle on SQLite, through the
// client library on MariaDB) with every row and value read: a report should cost at most 1.5 times its
// statements. The consumption record reads two: its rows with their keys, then every live payment row of the
// bills shown, for the cash rule.
//
//   build/bench/bench_memberreports_insight [--benchmark_filter=SQLite|MariaDB]
//
// The counter rows gives the number of result rows.
#include "bench_engines.h"
#include "bench_reports.h"
#include "db/connection.h"
#include "db/status.h"
#include "insightdesk/memberconsumptionstatements.h"
#include "insightdesk/memberreportsstatements.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

using namespace lumora;
using namespace lumora::insightdesk;

namespace {

const report::TimeWindow kYear{QDateTime(QDate(2025, 1, 1), QTime(5, 0, 0)),
                               QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59))};
const QString kValid = QStringLiteral("正常");

members::MemberReportFilter YearFilter() {
    members::MemberReportFilter f;
    f.window = kYear;
    f.asReports = true;
    return f;
}

using Statement = bench::BareStatement;

// The statements one after another on the plain connection, every row and value read.
void Bare(benchmark::State &state, bench::Engine e, std::vector<Statement> statements) {
    db::SetConnectionSettings(e.settings);
    bench::RunBareStatements(state, e, statements);
}

const QString kMembers =
    QStringLiteral(" from kovarin_hygl g join kovarin_hytype t on t.htrfnbr = g.hghtnbr ");
// The members' live payment rows in the window, with their bills.
const QString kPayments = QStringLiteral(
    " from kovarin_sybb s join kovarin_hygl g on g.hgrfnbr = s.syhuiyuanid join kovarin_hytype t "
    "on t.htrfnbr = g.hghtnbr join kovarin_dingdan d on d.udrfnbr = s.syudnbr where s.syflag = ? "
    "and s.sytime >= ? and s.sytime <= ?");

struct Pair {
    std::string name;
    std::function<report::RunResult()> run;
    report::GridLayout layout;
    std::vector<Statement> bare;
};

std::vector<Pair> Pairs() {
    const QVariantList window{kValid, kYear.startText(), kYear.endText()};
    const QVariantList days{kValid, kYear.start.date().toString(QStringLiteral("yyyy-MM-dd")),
                            kYear.end.date().toString(QStringLiteral("yyyy-MM-dd"))};
    const auto sheet = [](MemberSheet s) { return [s] { return RunMemberSheet(s, YearFilter()); }; };
    members::MemberRankingFilter ranking;
    ranking.members = YearFilter();
    members::MemberConsumptionFilter consumption;
    consumption.members = YearFilter();
    return {
        {"Points",
         sheet(MemberSheet::Points),
         MemberSheetLayout(MemberSheet::Points),
         {{QStringLiteral("select t.htname, g.hgname, g.hghkname, r.jfudnbr, r.jfdate, r.jfmany, g.hgrfnbr") +
               kMembers +
               QStringLiteral(
                   "join kovarin_jifen r on r.jfhgnbr = g.hgrfnbr where r.jfflag = ? and r.jfdate >= ? "
                   "and r.jfdate <= ? order by g.hgname, r.jfmany, r.jfdate desc, r.jfrfnbr"),
           window}}},
        {"Top_ups",
         sheet(MemberSheet::TopUps),
         MemberSheetLayout(MemberSheet::TopUps),
         {{QStringLiteral("select t.htname, g.hgname, g.hghkname, r.czmany, r.czdate, r.czdesc, g.hgrfnbr") +
               kMembers +
               QStringLiteral(
                   "join kovarin_chuzhi r on r.czhgnbr = g.hgrfnbr where r.czflag = ? and r.czdate >= ? "
                   "and r.czdate <= ? order by t.htname, g.hgname, g.hghkname, r.czmany, r.czdate desc, "
                   "r.czrfnbr"),
           days}}},
        {"Exchanges",
         sheet(MemberSheet::Exchanges),
         MemberSheetLayout(MemberSheet::Exchanges),
         {{QStringLiteral("select t.htname, g.hgname, g.hghkname, r.jdjtname, r.jdmany, r.jddate, r.jddesc, "
                          "g.hgrfnbr") +
               kMembers +
               QStringLiteral(
                   "join kovarin_jfdh r on r.jdhgnbr = g.hgrfnbr where r.jdflag = ? and r.jddate >= ? "
                   "and r.jddate <= ? order by g.hgname, r.jdmany, r.jddate desc, r.jdrfnbr"),
           days}}},
        {"Member_list",
         sheet(MemberSheet::MemberList),
         MemberSheetLayout(MemberSheet::MemberList),
         {{QStringLiteral(
               "select t.htname, g.hgname, g.hghkname, g.hgmany, g.hgjifen, g.hgzkl, g.hgjfbz, g.hggz, "
               "g.hgtel, g.hgmobile, g.hglink, g.hgaddress, g.hgbirthday, g.hgemail, g.hgdate, "
               "g.hgdesc, g.hgrfnbr") +
               kMembers +
               QStringLiteral(
                   "where g.hgdate >= ? and g.hgdate <= ? order by t.htname, g.hgdate desc, g.hgrfnbr"),
           {days[1], days[2]}}}},
        {"Ranking",
         [ranking] { return RunMemberRanking(ranking); },
         MemberSheetLayout(MemberSheet::Ranking),
         {{QStringLiteral(
               "select min(t.htname), g.hgname, g.hglink, g.hgtel, g.hgmobile, count(distinct s.syudnbr), "
               "min(g.hghkname), sum(s.syss), min(g.hgrfnbr)") +
               kMembers +
               QStringLiteral(
                   "join kovarin_sybb s on s.syhuiyuanid = g.hgrfnbr where s.syflag = ? and s.sytime >= ? "
                   "and s.sytime <= ? group by g.hgname, g.hgtel, g.hgmobile, g.hglink, g.hgaddress"),
           window}}},
        {"Consumption",
         [consumption] { return RunMemberConsumption(consumption); },
         MemberConsumptionLayout(),
         {{QStringLiteral(
               "select t.htname, g.hghkname, g.hgname, s.syudnbr, d.udthtainum, s.sytime, s.syfkjine, "
               "s.syfkfs, s.sydesc, g.hgrfnbr, s.syrfnbr") +
               kPayments + QStringLiteral(" order by t.htname, g.hghkname, g.hgrfnbr, s.sytime, s.syrfnbr"),
           window},
          {QStringLiteral(
               "select p.syudnbr, p.syrfnbr, p.syfkfs, p.syfkjine, p.syzhl from kovarin_sybb p where "
               "p.syflag = ? and p.syudnbr in (select s.syudnbr") +
               kPayments + QStringLiteral(") order by p.syudnbr, p.syrfnbr"),
           QVariantList{kValid} + window}}},
    };
}

void RegisterMemberReportBenchmarks(const bench::Engine &e) {
    for (const Pair &p : Pairs()) {
        // The report's run and its grid filled, as the form shows it.
        bench::RegisterReport("Member_" + p.name + "_of_a_year", e, [run = p.run, layout = p.layout] {
            return report::ReportQuery{layout, [run](const report::RunToken &) { return run(); }};
        });
        benchmark::RegisterBenchmark(("Member_" + p.name + "_of_a_year_bare/" + e.name).c_str(), Bare, e,
                                     p.bare)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char **argv) {
    return bench::RunYearReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_memberreports_insight"),
                                          RegisterMemberReportBenchmarks);
}
