// Checkout over the 365-day demo, on the embedded database and, when LUMORA_TEST_MYSQL_HOST (PORT,
// USER, PASSWORD) names a server, on MariaDB (database canyin_bench_checkout, made anew): loading a
// saved bill of 30 lines into the checkout model and committing it with cash and a member card.
//
//   build/bench/bench_checkout [--benchmark_filter=SQLite|MariaDB]
#include "bench_engines.h"
#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "dining/billlines.h"
#include "dining/billsave.h"
#include "dining/checkoutamounts.h"
#include "dining/checkoutcommit.h"
#include "dining/opentable.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <regex>

using namespace lumora;
using namespace lumora::dining;

namespace {

const session::User kCashier{QStringLiteral("us000001"), QStringLiteral("系统管理员")};

// A saved bill of 30 lines on a free table of the hall.
QString SavedBill(QString *billKey, QString *tableKey, QString *tableNumber) {
    // Doubles as error text and result: the first step that fails ends the function with its
    // status, and the out strings may by then be partly filled.
    QString status;
    const auto free = db::QueryRows(QStringLiteral("select thrfnbr, thtainum from kovarin_th where thsynbr = "
                                                   "'sy000001' and thtaiweiflag = '空台' order by thrfnbr"),
                                    {}, &status);
    if (!free)
        return status;
    // A read that succeeds with no rows leaves no error in status, so this case returns a text of
    // its own, which also keeps rows()[0] below within range.
    if (free->recordCount() == 0)
        return QStringLiteral("no free table");
    *tableKey = free->rows()[0][0].toString();
    *tableNumber = free->rows()[0][1].toString();
    const auto items = db::QueryRows(
        QStringLiteral(
            "select sprfnbr, spname_cn, spunit, spunit2, spprice from kovarin_sp order by sprfnbr"),
        {}, &status);
    if (!items)
        return status;
    // An empty time stands for a failed read, with the reason in status.
    const QString now = db::ServerNow(&status);
    if (now.isEmpty())
        return status;
    status = OpenTableBill(
        {*tableKey, *tableNumber, QStringLiteral("4"), kCashier.name, QString(), now, kCashier}, billKey);
    for (int n = 0; db::IsOk(status) && n < 30; ++n) {
        const QVariantList &r = items->rows()[n % items->recordCount()];
        status = AddOrderedItem(
            {*billKey,
             {r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()},
             db::Quantity::Whole(1),
             db::Quantity::Whole(1),
             kCashier.name,
             kCashier});
    }
    SaveResult saved;
    // Saved only if all 30 lines went in, so a partly filled bill is never offered for checkout.
    if (db::IsOk(status))
        status = SaveBill(*billKey, std::nullopt, kCashier, &saved);
    return status;
}

void LoadAndCommit(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    QStringList methods;
    // Read once, outside the timed loop. A failure here stays in status, passes over each guarded
    // step of the first round and is reported by the check at its end.
    QString status = LoadPaymentMethods(&methods);
    for (auto _ : state) {
        // Each round pays a bill of its own, and building it is kept off the clock.
        state.PauseTiming();
        QString bill, table, number;
        if (db::IsOk(status))
            status = SavedBill(&bill, &table, &number);
        state.ResumeTiming();
        CheckoutBill loaded;
        if (db::IsOk(status))
            status = LoadCheckoutBill(bill, &loaded);
        CheckoutEntry entry;
        entry.cashier = kCashier;
        entry.tableKey = table;
        entry.tableNumber = number;
        entry.billKey = bill;
        entry.memberKey = QStringLiteral("hg000001");
        entry.memberName = QStringLiteral("会员");
        entry.memberByCard = true;
        entry.cardKey = QStringLiteral("hy000001");
        entry.before = loaded.before;
        entry.after = loaded.after;
        entry.due = loaded.after;
        entry.collect = loaded.after;
        // The card pays 20 and the first listed method the rest: a total of 320 splits into 300
        // and 20, so the two payments add up to the amount due. The total has to be at least 20
        // for the first part not to turn negative.
        const db::Money card = *db::Money::Parse(QStringLiteral("20"));
        entry.payments = {{methods.value(0), db::Money::FromUnits(loaded.after.units() - card.units())},
                          {kPayByCard, card}};
        entry.lineCount = int(loaded.lines.size());
        CommitResult result;
        if (db::IsOk(status))
            status = CommitCheckout(entry, &result);
        if (!db::IsOk(status)) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        state.PauseTiming(); // the member's balance for the next round, the queue emptied
        // The 20 and the member key mirror the card amount and entry.memberKey above; change them
        // together, or the balance drifts from round to round.
        db::Write(QStringLiteral("update kovarin_hygl set hgmany = hgmany + 20 where hgrfnbr = 'hg000001'"),
                  {});
        db::Write(QStringLiteral("delete from kovarin_dayinduilie"), {});
        // The timer must be running again before the next round, which begins by pausing it.
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    session::SetCurrentUser(kCashier);
    return bench::RunOnEngines(
        argc, argv, QStringLiteral("canyin_bench_checkout"), [](const bench::Engine &e) {
            // An engine whose demo cannot be prepared gets no benchmark.
            if (!bench::PrepareDemo(e, 365))
                return;
            // The fixed count keeps the library from choosing its own number of rounds, each of
            // which adds a bill to the demo.
            benchmark::RegisterBenchmark(("Load_and_commit_30_lines_cash_and_card/" + e.name).c_str(),
                                         LoadAndCommit, e)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(30);
        });
}
