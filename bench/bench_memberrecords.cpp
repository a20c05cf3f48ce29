// A member's records over a year of bills: the 365-day demo up to 2025-12-31, on the embedded
// database and, when LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB
// (database canyin_bench_memberrecords, made anew). The member is the one with the most valid
// payments of the demo; for the window's default period (from 2006 to tomorrow) and for December:
//   - the consumption record, the member's payments from the current and the history table;
//   - the bill details, the bills the member paid with their headers from either table;
// first on the demo as written, then again with June moved to the history tables.
//
//   build/bench/bench_memberrecords [--benchmark_filter=SQLite|MariaDB]
//
// LUMORA_BENCH_KEEP_DEMO=<file> copies the embedded demo (June archived) to that file at the end, to
// look at the statements' plans with the sqlite3 shell.
//
// The counter rows gives the rows listed.
#include "bench_engines.h"
#include "db/connection.h"
#include "db/status.h"
#include "masterdata/archive.h"
#include "members/memberrecords.h"

#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace lumora;
using namespace lumora::members;

namespace {

// The member with the most valid payments, empty when the demo has none.
QString BusiestMember() {
    QString status;
    const auto rs = db::QueryRows(
        QStringLiteral("select syhuiyuanid, count(*) as n from kovarin_sybb where syflag = ? and "
                       "syhuiyuanid is not null and syhuiyuanid <> '' group by syhuiyuanid "
                       "order by n desc, syhuiyuanid"),
        {QStringLiteral("正常")}, &status);
    if (!db::IsOk(status) || rs->eof()) {
        std::fprintf(stderr, "No member with payments: %s\n", status.toUtf8().constData());
        return {};
    }
    std::fprintf(stderr, "Member %s: %s valid payments\n", rs->value(0).toString().toUtf8().constData(),
                 rs->value(1).toString().toUtf8().constData());
    return rs->value(0).toString();
}

const Period kDecember{QDateTime(QDate(2025, 12, 1), QTime(5, 0, 0)),
                       QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59))};

void Payments(benchmark::State &state, bench::Engine e, QString member, Period period) {
    db::SetConnectionSettings(e.settings);
    int n = 0;
    for (auto _ : state) {
        std::shared_ptr<db::RecordSet> rows;
        if (const QString status = ReadRecords(RecordKind::Payments, member, period, &rows);
            !db::IsOk(status)) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        n = rows->recordCount();
    }
    state.counters["rows"] = n;
}

void Bills(benchmark::State &state, bench::Engine e, QString member, Period period) {
    db::SetConnectionSettings(e.settings);
    int n = 0;
    for (auto _ : state) {
        std::shared_ptr<db::RecordSet> rows;
        if (const QString status = ReadMemberBills(member, period, &rows); !db::IsOk(status)) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        n = rows->recordCount();
    }
    state.counters["rows"] = n;
}

void Register(const bench::Engine &e, const QString &member, const std::string &suffix) {
    const struct {
        std::string name;
        Period period;
    } periods[] = {{"default_period", DefaultPeriod()}, {"December", kDecember}};
    for (const auto &p : periods) {
        benchmark::RegisterBenchmark(("Consumption_record_" + p.name + suffix + "/" + e.name).c_str(),
                                     Payments, e, member, p.period)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Bill_details_" + p.name + suffix + "/" + e.name).c_str(), Bills, e,
                                     member, p.period)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

// June to the history tables, once, between the two rounds.
void JuneToHistory(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    for (auto _ : state) {
        const masterdata::ArchiveResult run = masterdata::RunTransfer(
            masterdata::ArchiveKind::Front, masterdata::ArchiveDirection::ToHistory,
            QStringLiteral("2025-06-01 00:00:00"), QStringLiteral("2025-06-30 23:59:59"));
        if (!db::IsOk(run.status)) {
            state.SkipWithError(run.status.toStdString().c_str());
            return;
        }
        state.counters["bills"] = run.moved;
    }
}

} // namespace

int main(int argc, char **argv) {
    bench::OffscreenUnlessAsked();
    QApplication app(argc, argv);
    const QString database =
        qEnvironmentVariable("LUMORA_BENCH_DATABASE", QStringLiteral("canyin_bench_memberrecords"));
    bench::RunOnEngines(argc, argv, database, [](const bench::Engine &e) {
        if (!bench::PrepareDemo(e, 365, QDate(2025, 12, 31)))
            return;
        const QString member = BusiestMember();
        if (member.isEmpty())
            return;
        Register(e, member, "");
        benchmark::RegisterBenchmark(("June_to_history_once/" + e.name).c_str(), JuneToHistory, e)
            ->Unit(benchmark::kSecond)
            ->Iterations(1)
            ->UseRealTime();
        Register(e, member, "_June_archived");
    });
    bench::KeepDemoCopy();
    return 0;
}
