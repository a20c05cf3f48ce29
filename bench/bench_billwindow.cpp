// The bill window's work over the 365-day demo, on the embedded database and, when
// LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB (database
// canyin_bench_billwindow, made anew): loading a bill of 30 lines into the window's model, adding one
// line, and saving a bill of 20 new lines whose kitchen tickets go to the four kitchen departments
// and the pass station.
//
//   build/bench/bench_billwindow [--benchmark_filter=SQLite|MariaDB]
#include "bench_engines.h"
#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "dining/billlines.h"
#include "dining/billsave.h"
#include "dining/opentable.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <regex>

using namespace lumora;
using namespace lumora::dining;

namespace {

// The same user opens the bills, adds the lines, saves them and is set as the session's current
// user in main.
const session::User kWaiter{QStringLiteral("us000001"), QStringLiteral("系统管理员")};

// Twenty items, five of each kitchen department's categories.
QVector<OrderedItem> KitchenItems(QString *status) {
    // Returns at most 20 items in department order. A department with fewer than five matches adds
    // only what it has, and a failed query returns an empty list with the reason left in *status.
    QVector<OrderedItem> items;
    for (int d = 1; d <= 4; ++d) {
        // The department number is padded to six digits, so d = 3 asks for fk000003. Ordering by
        // key picks the same five items on every run over the same data.
        const auto rows = db::QueryRows(
            QStringLiteral(
                "select s.sprfnbr, s.spname_cn, s.spunit, s.spunit2, s.spprice from kovarin_sp s join "
                "kovarin_sfrelation r on r.sfusnbr = s.spusnbr where r.sffknbr = ? order by s.sprfnbr"),
            {QStringLiteral("fk%1").arg(d, 6, 10, QLatin1Char('0'))}, status);
        if (!rows)
            return {};
        for (int i = 0; i < 5 && i < rows->recordCount(); ++i) {
            const QVariantList &r = rows->rows()[i];
            items.append(
                {r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()});
        }
    }
    return items;
}

// A bill on a free table of the hall (its area is served by the four kitchens), with `lines` lines.
QString BillWith(const QVector<OrderedItem> &items, int lines, QString *billKey) {
    // Takes the free table with the lowest key, opens a bill on it and adds the lines one at a
    // time through AddOrderedItem. The returned status is that of the first step that failed, and
    // *billKey is the bill later calls work on.
    QString status;
    const auto free = db::QueryRows(QStringLiteral("select thrfnbr, thtainum from kovarin_th where thsynbr = "
                                                   "'sy000001' and thtaiweiflag = '空台' order by thrfnbr"),
                                    {}, &status);
    if (!free)
        return status;
    if (free->recordCount() == 0)
        return QStringLiteral("no free table");
    const QString now = db::ServerNow(&status);
    if (now.isEmpty())
        return status;
    OpeningRequest open{free->rows()[0][0].toString(),
                        free->rows()[0][1].toString(),
                        QStringLiteral("4"),
                        kWaiter.name,
                        QString(),
                        now,
                        kWaiter};
    status = OpenTableBill(open, billKey);
    for (int n = 0; db::IsOk(status) && n < lines; ++n)
        status = AddOrderedItem({*billKey, items[n % items.size()], db::Quantity::Whole(1),
                                 db::Quantity::Whole(1), kWaiter.name, kWaiter});
    return status;
}

// The bill is built once before the loop, so only LoadBillView is timed.
void LoadBill(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    QString status, bill;
    const QVector<OrderedItem> items = KitchenItems(&status);
    if (db::IsOk(status))
        status = BillWith(items, 30, &bill);
    if (!db::IsOk(status)) {
        state.SkipWithError(status.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        // A fresh view each round, so the count of 30 below checks this load and not what an
        // earlier one left.
        BillView view;
        status = LoadBillView(bill, &view);
        if (!db::IsOk(status) || view.lines.size() != 30) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
    }
}

// Every round adds to the same bill, which starts empty, so later rounds work on a longer bill
// than earlier ones.
void AddLine(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    QString status, bill;
    const QVector<OrderedItem> items = KitchenItems(&status);
    if (db::IsOk(status))
        status = BillWith(items, 0, &bill);
    int n = 0;
    for (auto _ : state) {
        status = AddOrderedItem({bill, items[n++ % items.size()], db::Quantity::Whole(1),
                                 db::Quantity::Whole(1), kWaiter.name, kWaiter});
        if (!db::IsOk(status)) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
    }
}

// Each round needs a bill of its own whose lines are still unsaved, so it is built with the timer
// paused and only SaveBill is measured.
void SaveTwentyLines(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    QString status;
    const QVector<OrderedItem> items = KitchenItems(&status);
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString bill;
        status = BillWith(items, 20, &bill);
        state.ResumeTiming();
        SaveResult result;
        if (db::IsOk(status))
            status = SaveBill(bill, std::nullopt, kWaiter, &result);
        if (!db::IsOk(status) || result.printed.size() != 20) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        // Overwritten each round, so the counter shows the last round's kitchen rows, not a sum.
        rows = result.kitchenRows;
        state.PauseTiming(); // the table is free again for the next round
        db::Write(QStringLiteral("update kovarin_dingdan set udflag = '完成' where udrfnbr = ?"), {bill});
        db::Write(
            QStringLiteral("update kovarin_th set thtaiweiflag = '空台' where thrfnbr in (select udtwh from "
                           "kovarin_dingdan where udrfnbr = ?)"),
            {bill});
        // There is no where clause: the whole table is emptied, so rows do not pile up from round
        // to round.
        db::Write(QStringLiteral("delete from kovarin_dayinduilie"), {});
        // The library stops the timer itself when the loop ends, so it must be running again by
        // then.
        state.ResumeTiming();
    }
    state.counters["kitchen_rows"] = rows;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    session::SetCurrentUser(kWaiter);
    return bench::RunOnEngines(
        argc, argv, QStringLiteral("canyin_bench_billwindow"), [](const bench::Engine &e) {
            // An engine whose demo cannot be prepared gets no benchmarks registered.
            if (!bench::PrepareDemo(e, 365))
                return;
            benchmark::RegisterBenchmark(("Load_bill_of_30_lines/" + e.name).c_str(), LoadBill, e)
                ->Unit(benchmark::kMillisecond);
            // A fixed count bounds the bill's growth: 300 rounds end at 300 lines.
            benchmark::RegisterBenchmark(("Add_one_line/" + e.name).c_str(), AddLine, e)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(300);
            // Thirty rounds open thirty bills and save 600 lines in all.
            benchmark::RegisterBenchmark(("Save_20_new_lines_to_4_kitchens_and_a_pass/" + e.name).c_str(),
                                         SaveTwentyLines, e)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(30);
        });
}
