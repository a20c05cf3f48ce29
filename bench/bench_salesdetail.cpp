// The sales detail by category over one month of the 365-day demo (June 2025, every category, area
// group, department and payment method ticked), on the embedded database and, when
// LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB (database
// canyin_bench_salesdetail, made anew). Beside the whole slip drawn on a recording canvas (filter
// decoded, profile opened, rows read, every line laid out) runs its bare aggregate statement alone on
// a plain Qt connection, the rows read through: the slip should cost at most twice the statement.
//
//   build/bench/bench_salesdetail [--benchmark_filter=SQLite|MariaDB]
//
// The counter rows gives the number of items on the slip.
#include "bench_engines.h"
#include "db/connection.h"
#include "db/reportfilter.h"
#include "db/status.h"
#include "print/ticketcanvas.h"
#include "printhub/salesslips.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <utility>

using namespace lumora;
using namespace lumora::printhub;

namespace {

const QString kStart = QStringLiteral("2025-06-01 00:00:00"), kEnd = QStringLiteral("2025-06-30 23:59:59");

QStringList Column(const QString &statement, QString *status) {
    QStringList out;
    const auto rows = db::QueryRows(statement, {}, status);
    if (!rows)
        return out;
    for (int i = 0; i < rows->recordCount(); ++i) {
        rows->moveTo(i);
        out << rows->value(0).toString();
    }
    return out;
}

// Everything ticked, as the report opens.
QString AllTicked(db::SalesDetailFilter *filter) {
    QString status;
    filter->categories = Column(QStringLiteral("select usrfnbr from kovarin_splb where ustype = '商品类' "
                                               "order by usorder"),
                                &status);
    if (db::IsOk(status))
        filter->areaGroups =
            Column(QStringLiteral("select sfrfnbr from kovarin_syfz order by sforder"), &status);
    if (db::IsOk(status))
        filter->departments =
            Column(QStringLiteral("select fkrfnbr from kovarin_fkf order by fkorder"), &status);
    if (db::IsOk(status))
        filter->paymentNames =
            Column(QStringLiteral("select ujname from kovarin_jsfs order by ujsx"), &status);
    return status;
}

struct Setup {
    bench::Engine engine;
    PrintRequest request;
    db::SalesDetailFilter filter;
};

// The first profile prints into a folder, so that it opens without a system printer.
QString PrepareSlip(const QString &folder, Setup *s) {
    QString status = AllTicked(&s->filter);
    if (!db::IsOk(status))
        return status;
    const QStringList profiles =
        Column(QStringLiteral("select prrfnbr from kovarin_printer order by prrfnbr"), &status);
    if (!db::IsOk(status))
        return status;
    if (profiles.isEmpty())
        return QStringLiteral("the demo has no printer profile");
    status = db::Write(
                 QStringLiteral("update kovarin_printer set prprinter = ?, prwidth = '80' where prrfnbr = ?"),
                 {QStringLiteral("pdf:") + folder, profiles.first()})
                 .status;
    s->request.key = QStringLiteral("dd00000001");
    s->request.kind = kSalesDetailKind;
    s->request.printerKey = profiles.first();
    s->request.content = db::EncodeSalesDetailFilter(s->filter);
    s->request.start = kStart;
    s->request.to = kEnd;
    s->request.billKey = QStringLiteral("全部");
    return status;
}

void Slip(benchmark::State &state, Setup s) {
    db::SetConnectionSettings(s.engine.settings);
    print::RecordingCanvas canvas;
    for (auto _ : state) {
        const QString status = RenderSalesDetail(s.request, canvas);
        if (status != db::kOk) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        canvas.tickets.clear();
    }
}

void BareStatement(benchmark::State &state, Setup s) {
    db::SetConnectionSettings(s.engine.settings);
    QSqlDatabase bare = bench::BareConnection(s.engine);
    QString status;
    const QStringList tables = ReadKeys(SalesDetailTablesQuery(s.filter), &status);
    if (!db::IsOk(status)) {
        state.SkipWithError(status.toStdString().c_str());
        return;
    }
    const BoundQuery q = SalesDetailQuery(s.filter, tables, kStart, kEnd);
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query(bare);
        query.setForwardOnly(true);
        query.prepare(q.sql);
        for (const QVariant &value : q.values)
            query.addBindValue(value);
        if (!query.exec()) {
            state.SkipWithError(query.lastError().text().toStdString().c_str());
            return;
        }
        rows = 0;
        while (query.next()) {
            benchmark::DoNotOptimize(query.value(2));
            benchmark::DoNotOptimize(query.value(3));
            benchmark::DoNotOptimize(query.value(5));
            benchmark::DoNotOptimize(query.value(6));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

} // namespace

int main(int argc, char **argv) {
    bench::OffscreenUnlessAsked();
    QApplication app(argc, argv);
    return bench::RunOnEngines(
        argc, argv, QStringLiteral("canyin_bench_salesdetail"), [](const bench::Engine &e) {
            if (!bench::PrepareDemo(e, 365, QDate(2025, 12, 31)))
                return;
            Setup s{e, {}, {}};
            if (!bench::Went(e, PrepareSlip(QStringLiteral("tickets/") + QString::fromStdString(e.name), &s)))
                return;
            benchmark::RegisterBenchmark(("Sales_detail_slip_of_a_month/" + e.name).c_str(), Slip, s)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("Its_bare_aggregate_statement/" + e.name).c_str(), BareStatement, s)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        });
}
