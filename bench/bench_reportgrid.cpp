// The report grid: a detail result of 100,000 payment rows read and shown (captions, the rows, a
// "小计：" row per payment method, the total, the merged cashier column), beside the bare statement
// and the fill alone (and the fill of two group levels with a computed total). The whole must stay
// under 2 s.
#include "bench_engines.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "report/reportgrid.h"
#include "report/reportrun.h"

#include <QApplication>
#include <QSqlQuery>

using namespace lumora;

namespace {

// Must be a multiple of kPerStatement: the inner loop in FillPayments writes whole batches without
// looking at kRows, so 1,500 here would insert 2,000 rows and QueryAndFill would refuse the
// result.
constexpr int kRows = 100000;
// Each row binds twelve values, so a batch of 1,000 sends 12,000 parameters in one statement.
// Database engines cap that number, so check their limits before raising this.
constexpr int kPerStatement = 1000;

// The sort brings the rows of one payment method together, and those of one cashier within it,
// which is the order the group levels and merged columns of the layouts follow. The row key comes
// last to settle ties in time.
const QString kDetail =
    QStringLiteral("select syfkfs, syy, syudnbr, syys, syzhjine, syzhl, syml, syfkjine, syss, sytime, syflag"
                   " from kovarin_sybb order by syfkfs, syy, sytime, syrfnbr");

// Fills the payment table in 100 multi-row inserts inside one transaction, stopping at the first
// status that is not OK. The data depends on the row number alone, so every engine gets the same
// rows.
QString FillPayments() {
    const QStringList methods = {QStringLiteral("现金"), QStringLiteral("会员卡"), QStringLiteral("银行卡"),
                                 QStringLiteral("挂帐")};
    const QStringList cashiers = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")};
    return db::RunTransaction([&] {
        for (int first = 0; first < kRows; first += kPerStatement) {
            QStringList marks;
            QVariantList values;
            for (int i = first; i < first + kPerStatement; ++i) {
                marks << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
                // Runs from 1,000 to 90,999 units: row 2,500 gives 92,500 % 90,000 = 2,500, hence
                // 3,500. The largest product, 99,999 * 37, still fits an int.
                const db::Money amount = db::Money::FromUnits(1000 + (i * 37) % 90000);
                // The values follow the column list of the insert below, and both must change
                // together. Methods repeat every four rows and cashiers every three, so all twelve
                // pairs occur and each method gets 25,000 rows. The two rows of a bill differ in
                // method, so the sort parts them. Times step by five minutes, which spreads the
                // rows over about 347 days.
                values << QStringLiteral("20250101%1").arg(i, 6, 10, QLatin1Char('0'))
                       << QStringLiteral("us%1").arg(i % 3, 6, 10, QLatin1Char('0')) << cashiers[i % 3]
                       << QStringLiteral("B%1").arg(i / 2, 8, 10, QLatin1Char('0')) << methods[i % 4]
                       << amount.bound() << amount.bound() << db::Money::FromUnits(i % 100).bound()
                       << db::Money().bound() << amount.bound() << amount.bound()
                       << QDateTime(QDate(2025, 1, 1), QTime(5, 0))
                              .addSecs(i * 300)
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            }
            const QString status = db::RunSql(
                QStringLiteral(
                    "insert into kovarin_sybb (syrfnbr, syid, syy, syudnbr, syfkfs, syys, syzhjine,"
                    " syzhl, syml, syfkjine, syss, sytime) values ") +
                    marks.join(QStringLiteral(", ")),
                values);
            if (!db::IsOk(status))
                return status;
        }
        // The inserts leave syflag out; this one statement sets it on every row, within the same
        // transaction.
        return db::RunSql(QStringLiteral("update kovarin_sybb set syflag = ?"), {QStringLiteral("正常")});
    });
}

// The column order matters beyond display: merge flags and group levels address columns by
// position, here and in the benchmarks that alter this layout. A column inserted before the third
// would shift them.
report::GridLayout DetailLayout() {
    using report::ColumnKind;
    // Captions hold Chinese text and are decoded as UTF-8; field names are plain ASCII, so Latin-1
    // is enough.
    auto column = [](const char *field, const char *caption, int twips, ColumnKind kind = ColumnKind::Text,
                     bool total = false) {
        report::ReportColumn c;
        c.field = QString::fromLatin1(field);
        c.caption = QString::fromUtf8(caption);
        c.twips = twips;
        c.kind = kind;
        c.total = total;
        return c;
    };
    report::GridLayout layout;
    layout.columns = {column("syfkfs", "付款方式", 1200),
                      column("syy", "收银员", 1000),
                      column("syudnbr", "帐单编号", 1800),
                      column("syys", "折前金额", 1000, ColumnKind::Money, true),
                      column("syzhjine", "折后金额", 1000, ColumnKind::Money, true),
                      column("syzhl", "找零", 800, ColumnKind::Money, true),
                      column("syml", "抹零", 800, ColumnKind::Money, true),
                      column("syfkjine", "收进金额", 1000, ColumnKind::Money, true),
                      column("syss", "实收金额", 1000, ColumnKind::Money, true),
                      column("sytime", "收款时间", 2200, ColumnKind::Date),
                      column("syflag", "状态", 800)};
    layout.columns[0].merge = true;
    layout.columns[1].merge = true;
    layout.levels = {report::GroupLevel{QStringLiteral("syfkfs"), QStringLiteral("小计："), 0, {}}};
    return layout;
}

void QueryAndFill(benchmark::State &state, bench::Engine e) {
    // The connection settings are shared by the whole program and may still name another engine,
    // so each benchmark that queries through db sets its own first.
    db::SetConnectionSettings(e.settings);
    report::ReportGrid grid;
    const report::GridLayout layout = DetailLayout();
    for (auto _ : state) {
        const report::RunResult result = report::QueryResult(kDetail, {});
        // A short or failed read ends the benchmark, so that its time is not reported as that of
        // the full 100,000 rows.
        if (!result.ok() || result.rows->recordCount() != kRows) {
            state.SkipWithError(result.status.toUtf8().constData());
            return;
        }
        grid.fill(layout, *result.rows);
        benchmark::DoNotOptimize(grid.rows());
    }
    state.counters["grid_rows"] = grid.rows();
}

void FillAlone(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    // Read once before the timed loop, so the iterations measure the fill and no database work.
    const report::RunResult result = report::QueryResult(kDetail, {});
    report::ReportGrid grid;
    const report::GridLayout layout = DetailLayout();
    for (auto _ : state) {
        grid.fill(layout, *result.rows);
        benchmark::DoNotOptimize(grid.rows());
    }
}

// The worst case of merging: a bill of two payment rows after another, the bill column merged, so
// that every second row starts a merged cell (50,000 of them).
void FillWithAMergeEveryTwoRows(benchmark::State &state) {
    QVector<QVariantList> rows;
    rows.reserve(kRows);
    // Integer division pairs the rows: 0 and 1 get B00000000, 2 and 3 get B00000001. Method and
    // cashier stay constant, so the payment level sees a single group. Values stand in the order
    // of the field names given to the record set.
    for (int i = 0; i < kRows; ++i)
        rows.append({QStringLiteral("现金"), QStringLiteral("张三"),
                     QStringLiteral("B%1").arg(i / 2, 8, 10, QLatin1Char('0')), 12.5, 12.5, 0, 0, 12.5, 12.5,
                     QStringLiteral("2025-01-01 12:00:00"), QStringLiteral("正常")});
    const db::RecordSet set({"syfkfs", "syy", "syudnbr", "syys", "syzhjine", "syzhl", "syml", "syfkjine",
                             "syss", "sytime", "syflag"},
                            rows);
    report::GridLayout layout = DetailLayout();
    // Leaves the bill column as the only merged one.
    layout.columns[0].merge = false;
    layout.columns[1].merge = false;
    layout.columns[2].merge = true;
    report::ReportGrid grid;
    for (auto _ : state) {
        grid.fill(layout, set);
        benchmark::DoNotOptimize(grid.rows());
    }
}

// Two group levels (payment method, then cashier) merged per level, with a computed total (the share
// of the amount taken in against the amount after discount) beside the sums.
void FillWithTwoLevels(benchmark::State &state, bench::Engine e) {
    db::SetConnectionSettings(e.settings);
    const report::RunResult result = report::QueryResult(kDetail, {});
    report::GridLayout layout = DetailLayout();
    // Merging moves from the columns to the levels, whose last member lists the columns each one
    // merges. The levels run from outer to inner, matching the sort of kDetail.
    layout.columns[0].merge = false;
    layout.columns[1].merge = false;
    layout.levels = {report::GroupLevel{QStringLiteral("syfkfs"), QStringLiteral("小计："), 0, {0}},
                     report::GroupLevel{QStringLiteral("syy"), QStringLiteral("小计："), 1, {1}}};
    report::ReportColumn share;
    share.caption = QStringLiteral("收进比");
    share.kind = report::ColumnKind::Rate;
    share.total = true;
    // Detail rows get a null value; the figure exists only in total rows, where it is worked out
    // from the sums, since rates of single rows cannot be added up. FillPayments binds the same
    // amount to both fields, so the two sums are equal in every group.
    share.value = [](const db::RecordSet &) { return QVariant(); };
    share.totalValue = report::RatioOfSums(QStringLiteral("syfkjine"), QStringLiteral("syzhjine"), 100);
    layout.columns << share;
    report::ReportGrid grid;
    for (auto _ : state) {
        grid.fill(layout, *result.rows);
        benchmark::DoNotOptimize(grid.rows());
    }
    state.counters["grid_rows"] = grid.rows();
}

void BareStatement(benchmark::State &state, bench::Engine e) {
    QSqlDatabase bare = bench::BareConnection(e);
    for (auto _ : state) {
        QSqlQuery q(bare);
        // Has to come before exec to take effect. It lets the driver drop rows already passed, so
        // this stays a plain read to compare the grid with.
        q.setForwardOnly(true);
        q.exec(kDetail);
        int rows = 0;
        while (q.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

} // namespace

int main(int argc, char **argv) {
    // Comes before QApplication, which chooses its platform plugin while being constructed.
    bench::OffscreenUnlessAsked();
    QApplication app(argc, argv);
    // Needs no database, so it is registered once here and not once per engine.
    benchmark::RegisterBenchmark("The_fill_with_a_merge_every_two_rows", FillWithAMergeEveryTwoRows)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return bench::RunOnEngines(
        argc, argv, QStringLiteral("canyin_bench_reportgrid"), [](const bench::Engine &e) {
            db::SetConnectionSettings(e.settings);
            setup::CreateOptions options;
            options.adminPassword = QStringLiteral("bench");
            // QueryAndFill accepts exactly kRows payments, so the table must be empty when
            // FillPayments starts.
            options.replace = true;
            QString status = setup::CreateSuiteDatabase(options);
            if (db::IsOk(status))
                status = FillPayments();
            // An engine whose setup failed gets no benchmarks.
            if (!bench::Went(e, status))
                return;
            // Real time is measured because a database server works outside this process, where
            // CPU time would not count it.
            benchmark::RegisterBenchmark(("Detail_grid_of_100000_rows_read_and_filled/" + e.name).c_str(),
                                         QueryAndFill, e)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("The_fill_alone/" + e.name).c_str(), FillAlone, e)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("The_fill_with_two_levels/" + e.name).c_str(), FillWithTwoLevels, e)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("Its_bare_statement/" + e.name).c_str(), BareStatement, e)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        });
}
