// The cash desk's table map on a floor of 200 tables, over the 365-day demo: one rebuild (read the
// scheme and its tables and draw them) and one table click (the table's open bill and the status
// bar's summary), on the embedded database and, when LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD)
// names a server, on MariaDB (database canyin_bench_tablemap, made anew). Each figure stands beside
// the same statements run bare through Qt SQL: the counter "ratio" is the layer's reading time over
// theirs; "draw_ms" is the rebuild's drawing of the 200 icons.
//
//   build/bench/bench_tablemap [--benchmark_filter=SQLite|MariaDB]
#include "bench_engines.h"
#include "db/connection.h"
#include "db/status.h"
#include "demo.h"
#include "dining/tablemap.h"
#include "frontcounter/tablemapview.h"
#include "setup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <regex>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;

namespace {

// Prepare writes the floor under this key, and Rebuild and BareRebuild read it back by the same
// key.
const QString kScheme = QStringLiteral("tp000200");
constexpr int kTables = 200;

// Returns the write's status alone, so that Prepare can chain its inserts and stop at the first
// that fails.
QString Exec(const QString &sql, const QVariantList &values) {
    return db::Write(sql, values).status;
}

// The floor of 200 tables on a scheme of its own; every third table has a saved bill of 12 lines.
bool Prepare(const bench::Engine &e) {
    if (!bench::PrepareDemo(e, 365))
        return false;
    QString status =
        Exec(QStringLiteral("insert into kovarin_thposition (tprfnbr, tpname, tptitle_size, tptwzy, tptwkt) "
                            "values (?, ?, ?, ?, ?)"),
             {kScheme, QStringLiteral("二百台"), QStringLiteral("12"), QStringLiteral("tables\\busy"),
              QStringLiteral("tables\\free")});
    // The status is tested before each pass and each further insert, so the first failure ends the
    // filling and its text is still there to be printed below.
    for (int t = 1; db::IsOk(status) && t <= kTables; ++t) {
        // Table 7 gets the key tb000007 and the number B7. Click builds both in the same way, so
        // the two places must change together.
        const QString table = QStringLiteral("tb%1").arg(t, 6, 10, QLatin1Char('0'));
        // Tables 3, 6 and so on to 198 are busy: 66 of the 200.
        const bool busy = t % 3 == 0;
        status = Exec(
            QStringLiteral("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thzjmnum, thtaiweiflag) "
                           "values (?, ?, 'sy000001', '6', ?)"),
            {table, QStringLiteral("B%1").arg(t), busy ? QStringLiteral("正用") : QStringLiteral("空台")});
        // Twenty places to a row: table 45 lies at top 300 + 2 * 1200 = 2700 and left 300 + 5 *
        // 1400 = 7300. Counting starts at 1, so the first row holds 19 tables and table 200 stands
        // alone in the eleventh.
        if (db::IsOk(status))
            status =
                Exec(QStringLiteral("insert into kovarin_thdetail (tdrfnbr, tdtpnbr, tdthnbr, tdtop, tdleft) "
                                    "values (?, ?, ?, ?, ?)"),
                     {QStringLiteral("tb%1").arg(t, 8, 10, QLatin1Char('0')), kScheme, table,
                      300 + (t / 20) * 1200, 300 + (t % 20) * 1400});
        if (busy && db::IsOk(status)) {
            // Table 3 gets bill 299912310003, and its first line adds 001 to that. The fixed
            // widths keep the keys distinct.
            const QString bill = QStringLiteral("29991231%1").arg(t, 4, 10, QLatin1Char('0'));
            status = Exec(
                QStringLiteral("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udnumber) "
                               "values (?, ?, ?, '存单', 6)"),
                {bill, table, QStringLiteral("B%1").arg(t)});
            // Twelve lines at 28.5 and 25.65 come to 342 and 307.8 a bill. The insert names
            // neither deutnbr nor dezsnbr, the columns that BareClick's sums want null or empty.
            for (int l = 1; db::IsOk(status) && l <= 12; ++l)
                status =
                    Exec(QStringLiteral("insert into kovarin_detail (derfnbr, deudnbr, dejine, dezhjine) "
                                        "values (?, ?, 28.5, 25.65)"),
                         {bill + QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')), bill});
        }
    }
    if (!db::IsOk(status))
        std::fprintf(stderr, "%s: %s\n", e.name.c_str(), status.toUtf8().constData());
    return db::IsOk(status);
}

// The statements of one rebuild and of one click, bare.
void BareRebuild(QSqlDatabase &bare) {
    // The statements are prepared anew on each call, so the bare time includes their preparation.
    // For the ratio to mean anything, they must stay the same as those the layer runs for a
    // rebuild.
    QSqlQuery q(bare);
    q.prepare(QStringLiteral(
        "select tpbdbj_color, tpct_color, tpbdfont_color, tpbkpicture, tptitle_color, "
        "tptitle_size, tptitle_font, tptwzy, tptwkt from kovarin_thposition where tprfnbr = ?"));
    q.addBindValue(kScheme);
    q.exec();
    // The empty loop is part of the measurement: SQLite produces rows as they are fetched, so
    // without it most of the reading would go untimed.
    while (q.next()) {
    }
    q.prepare(
        QStringLiteral("select t.thrfnbr, t.thtainum, t.thtaiweiflag, t.thzjmnum, d.tdtop, d.tdleft from "
                       "kovarin_th t join kovarin_thdetail d on d.tdthnbr = t.thrfnbr where d.tdtpnbr = ? "
                       "order by t.thtainum, t.thrfnbr, d.tdrfnbr"));
    q.addBindValue(kScheme);
    q.exec();
    while (q.next()) {
    }
}

void BareClick(QSqlDatabase &bare, const QString &table, const QString &number) {
    QSqlQuery q(bare);
    q.prepare(QStringLiteral("select udrfnbr from kovarin_dingdan where udtwh = ? and udthtainum = ? and "
                             "udflag in ('进行中', '存单') order by udrfnbr"));
    q.addBindValue(table);
    q.addBindValue(number);
    q.exec();
    QString bill;
    // Only the first bill in key order is taken. For a table without an open bill the key stays
    // unset, and the second statement still runs but finds no row.
    if (q.next())
        bill = q.value(0).toString();
    q.prepare(
        QStringLiteral("select b.udnumber, (select sum(dejine) from kovarin_detail where deudnbr = b.udrfnbr "
                       "and (deutnbr is null or deutnbr = '') and (dezsnbr is null or dezsnbr = '')), "
                       "(select sum(dezhjine) from kovarin_detail where deudnbr = b.udrfnbr and (deutnbr is "
                       "null or deutnbr = '') and (dezsnbr is null or dezsnbr = '')) from kovarin_dingdan b "
                       "where b.udrfnbr = ?"));
    q.addBindValue(bill);
    q.exec();
    while (q.next()) {
    }
}

// Each pass times the layer's reading and the drawing on one clock, then the bare statements on a
// restarted one. Only the first span is reported as the iteration's time; the view and the canvas
// are built once, outside it.
void Rebuild(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    QSqlDatabase bare = bench::BareConnection(e);
    TableMapView view;
    view.resize(1600, 1000);
    QImage canvas(view.size(), QImage::Format_RGB32);
    double reads = 0, drawing = 0, bareTime = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        SchemeLook look;
        QVector<MapTable> tables;
        QString status = LoadSchemeLook(kScheme, &look);
        if (db::IsOk(status))
            status = LoadSchemeTables(kScheme, &tables);
        const double read = clock.nsecsElapsed() / 1e9;
        // Without this the icons of earlier passes would pile up, 400 by the second, and drawing
        // would grow slower with each pass.
        view.clear();
        for (const MapTable &t : tables)
            view.addIcon({t.key, t.number, t.pictureKey, QPoint(PixelsOf(t.left), PixelsOf(t.top))}, false);
        // The view is never shown, so rendering it onto the image is what makes it paint within
        // the timed span.
        view.render(&canvas);
        const double seconds = clock.nsecsElapsed() / 1e9;
        // Checked after the clock is read, so the check costs the figure nothing. A floor short of
        // tables would otherwise pass for a fast rebuild.
        if (!db::IsOk(status) || tables.size() != kTables) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        clock.restart();
        BareRebuild(bare);
        bareTime += clock.nsecsElapsed() / 1e9;
        reads += read;
        drawing += seconds - read;
        state.SetIterationTime(seconds);
    }
    // The reads against the same statements bare; the drawing has no bare counterpart.
    state.counters["ratio"] = reads / bareTime;
    // The library divides the sum by the number of iterations: 0.5 s of drawing over 100 passes
    // shows as 5 ms.
    state.counters["draw_ms"] = benchmark::Counter(drawing * 1000, benchmark::Counter::kAvgIterations);
}

void Click(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    QSqlDatabase bare = bench::BareConnection(e);
    double layer = 0, bareTime = 0;
    int t = 0;
    for (auto _ : state) {
        // Runs from 1 to 200 and then starts again at 1, so the figure averages over free and busy
        // tables.
        t = t % kTables + 1;
        const QString table = QStringLiteral("tb%1").arg(t, 6, 10, QLatin1Char('0'));
        const QString number = QStringLiteral("B%1").arg(t);
        QElapsedTimer clock;
        clock.start();
        TableSummary summary;
        const QString status = LoadTableSummary(table, number, &summary);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (!db::IsOk(status)) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
        clock.restart();
        BareClick(bare, table, number);
        bareTime += clock.nsecsElapsed() / 1e9;
        layer += seconds;
        state.SetIterationTime(seconds);
    }
    // A ratio of the summed times, not a mean of per-click ratios, so slow clicks weigh more. 1.2
    // means the layer took a fifth longer.
    state.counters["ratio"] = layer / bareTime;
}

} // namespace

int main(int argc, char **argv) {
    // Comes before the application object, because Qt chooses its platform plugin while
    // constructing it.
    bench::OffscreenUnlessAsked();
    QApplication app(argc, argv);
    return bench::RunOnEngines(
        argc, argv, QStringLiteral("canyin_bench_tablemap"), [](const bench::Engine &e) {
            // An engine whose floor could not be filled registers no benchmarks.
            if (!Prepare(e))
                return;
            // Manual time makes the library use the seconds handed to SetIterationTime; its own
            // clock would count the bare statements too.
            benchmark::RegisterBenchmark(("Map_rebuild_200_tables/" + e.name).c_str(), Rebuild, e)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
            benchmark::RegisterBenchmark(("Table_click/" + e.name).c_str(), Click, e)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
        });
}
