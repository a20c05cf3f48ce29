// The checkout bill over the demo, on the embedded database and, when LUMORA_TEST_MYSQL_HOST (PORT,
// USER, PASSWORD) names a server, on MariaDB (database canyin_bench_billticket, made anew): rendering
// a "结帐单" of 40 lines paid three ways (cash with change, credit card, member card) to a "pdf:" folder,
// which should stay under 10 ms, and to a recording, which shows the reading and layout alone.
//
//   build/bench/bench_billticket [--benchmark_filter=SQLite|MariaDB]
#include "bench_engines.h"
#include "bench_tickets.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "print/ticketcanvas.h"
#include "printhub/billticket.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace lumora;
using namespace lumora::printhub;

namespace {

constexpr int kLines = 40;
const QString kBill = QStringLiteral("202612319001");
const QString kProfile = QStringLiteral("pr000001");

// A settled bill of 40 lines of the demo's items (every fifth a gift) with its three payment rows, and
// the first profile writing into the folder.
QString PrepareBill(const QString &folder) {
    QString status;
    const auto items = db::QueryRows(
        QStringLiteral("select sprfnbr, spprice from kovarin_sp order by sprfnbr"), {}, &status);
    if (!items)
        return status;
    if (items->recordCount() == 0)
        return QStringLiteral("no items");
    status = db::Write(
                 QStringLiteral("update kovarin_printer set prprinter = ?, prwidth = '80' where prrfnbr = ?"),
                 {QStringLiteral("pdf:") + folder, kProfile})
                 .status;
    if (db::IsOk(status))
        status =
            db::Write(QStringLiteral("insert into kovarin_dingdan (udrfnbr, udthtainum, udday, udwaiter, "
                                     "udnumber, udjztime, udssy, udzkl, udfapiao, uddesc, udflag) values (?, "
                                     "'101', '2026-12-31 11:00:00', '张三', 6, '2026-12-31 12:30:00', "
                                     "'李四', 100, '是', '', '完成')"),
                      {kBill})
                .status;
    db::Money before;
    for (int n = 1; db::IsOk(status) && n <= kLines; ++n) {
        const QVariantList &item = items->rows()[(n - 1) % items->recordCount()];
        const db::Money price = db::Money::FromValueOrZero(item[1]);
        const bool gift = n % 5 == 0;
        if (!gift)
            before += price;
        status = db::Write(QStringLiteral(
                               "insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany, deprice, "
                               "dejiajia, dejine, dezhjine, dezsnbr) values (?, ?, ?, 1, ?, 0, ?, ?, ?)"),
                           {QStringLiteral("%1%2").arg(kBill).arg(n, 3, 10, QLatin1Char('0')), kBill, item[0],
                            price.bound(), price.bound(), price.bound(),
                            gift ? QVariant(QStringLiteral("zs000001")) : QVariant()})
                     .status;
    }
    const db::Money card = db::Money::Whole(50), credit = db::Money::Whole(30), change = db::Money::Whole(20);
    const db::Money cash = before - card - credit + change;
    struct Row {
        const char *key;
        QString method;
        db::Money paid;
        bool first;
    };
    for (const Row &r : {Row{"20261231900001", QStringLiteral("现金"), cash, true},
                         Row{"20261231900002", QStringLiteral("信用卡"), credit, false},
                         Row{"20261231900003", QStringLiteral("会员卡"), card, false}}) {
        if (!db::IsOk(status))
            break;
        const db::Money zero;
        status = db::Write(QStringLiteral(
                               "insert into kovarin_sybb (syrfnbr, syudnbr, syfkfs, syfkjine, syys, "
                               "syzhjine, syss, syml, syzhl, sytime, syflag) values (?, ?, ?, ?, ?, ?, ?, "
                               "0, ?, '2026-12-31 12:30:00', '正常')"),
                           {QString::fromLatin1(r.key), kBill, r.method, r.paid.bound(),
                            (r.first ? before : zero).bound(), (r.first ? before : zero).bound(),
                            (r.first ? before : zero).bound(), (r.first ? change : zero).bound()})
                     .status;
    }
    return status;
}

PrintRequest Request() {
    PrintRequest r;
    r.key = QStringLiteral("dd00000001");
    r.kind = kCheckoutBillKind;
    r.billKey = kBill;
    r.printerKey = kProfile;
    r.time = QStringLiteral("2026-12-31 12:31:00");
    return r;
}

void RenderToPdf(benchmark::State &state, bench::Engine e) {
    bench::RenderTicketToPdf(state, e, MakeBillRenderer(), Request());
}

void RenderToRecording(benchmark::State &state, bench::Engine e) {
    bench::DrawTicketToRecording(state, e, RenderBill, Request());
}

} // namespace

int main(int argc, char **argv) {
    // Tickets are painted with Qt's fonts: a GUI application.
    bench::OffscreenUnlessAsked();
    QApplication app(argc, argv);
    return bench::RunOnEngines(
        argc, argv, QStringLiteral("canyin_bench_billticket"), [](const bench::Engine &e) {
            // A file printer writes inside the program folder.
            if (!bench::PrepareDemo(e, 0) ||
                !bench::Went(e, PrepareBill(QStringLiteral("tickets/") + QString::fromStdString(e.name))))
                return;
            benchmark::RegisterBenchmark(("Render_40_line_checkout_bill_3_payments_to_PDF/" + e.name).c_str(),
                                         RenderToPdf, e)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(
                ("Render_40_line_checkout_bill_3_payments_to_a_recording/" + e.name).c_str(),
                RenderToRecording, e)
                ->Unit(benchmark::kMicrosecond);
        });
}
