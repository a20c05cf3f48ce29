// storekeeper's reports and queries over the year of the 365-day demo (2025: about 30 stock vouchers a
// day, every month settled, the sales-driven outbound of 60 bills a day), each run as its window starts
// it with its default filters over the year, as the storeroom keeper us000009, on the embedded
// database and, when LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, on MariaDB
// (database canyin_bench_storereports, made anew). Each report R runs beside R_bare: a report with a
// report grid (the statements (对帐), 库房台帐 and the payables reports) as its form runs it with its grid
// filled (bench::RunReport), a query window (its rows in a list of its own) its run alone; R_bare the SQL it
// must read, on a plain connection read as the layer reads (on its own sqlite3 handle on SQLite, through the
// client library on MariaDB) with every row and value read.
//   - the statements (对帐) of every description in summary and detail (but 入库对帐's summary, which
//     bench_bookstock measures): every category, supplier and storeroom of the keeper ticked (a transfer's
//     source: the first), no item text or handler; the bare SQL is the one ReadStockStatement sends
//     (MovementLinesSql);
//   - 库房台帐 over the keeper's storerooms and every category (its print 库存查询 fills the same rows):
//     the items, then each storeroom's movements;
//   - 调拨查询 and 销售出库查询: the valid vouchers of every storeroom of the keeper;
//   - 结算查询: the valid settlements of every storeroom of the keeper;
//   - 付款查询 (按入库单查询): the valid payments of the supplier with the most of them;
//   - 商品查询 (the derived outbound's item picker): the main storeroom's items in stock at the year's
//     end, every category ticked; bare: the items, the settlements' snapshots and the sums after the
//     newest settlement;
//   - 未付款报表 and 已付款报表: every supplier ticked, no handler.
//
//   build/bench/bench_storereports [--benchmark_filter=SQLite|MariaDB]
//
// The counter rows gives the number of result rows (of the last SQL query for a bare benchmark).
#include "bench_engines.h"
#include "bench_reports.h"
#include "db/connection.h"
#include "db/status.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "stock/derivedoutbound.h"
#include "stock/payablereports.h"
#include "stock/payments.h"
#include "stock/settlementrecords.h"
#include "stock/stockreports.h"
#include "stock/stockstatements.h"
#include "stock/voucherqueries.h"
#include "storekeeper/paymentsreport.h"
#include "storekeeper/stockstatementform.h"
#include "storekeeper/storeroomledgerform.h"
#include "storekeeper/unpaidreport.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

using namespace lumora;
using namespace lumora::stock;

namespace {

const QString kKeeper = QStringLiteral("us000009");
const QString kMainRoom = QStringLiteral("fk000005");
const QString kFrom = QStringLiteral("2025-01-01 00:00:00");
const QString kUpTo = QStringLiteral("2025-12-31 23:59:59");

QStringList KeysOf(const QVector<Choice> &choices) {
    QStringList keys;
    for (const Choice &c : choices)
        keys << c.key;
    return keys;
}

QStringList SupplierKeys() {
    QString status;
    QStringList keys;
    const auto suppliers = ReadCategorySuppliers(kAllChoice, &status);
    for (; db::IsOk(status) && !suppliers->eof(); suppliers->moveNext())
        keys << suppliers->text(QStringLiteral("hgrfnbr")).trimmed();
    return keys;
}

QStringList StoreCategoryKeys() {
    QString status;
    QStringList keys;
    const auto categories = ReadStoreCategories(&status);
    for (; db::IsOk(status) && !categories->eof(); categories->moveNext())
        keys << categories->text(QStringLiteral("usrfnbr")).trimmed();
    return keys;
}

// A query window's run, which shows its rows in a list of its own and not in a report grid: "OK" or the
// failed read's status, and the rows it gives.
using Run = std::function<QString(int *rows)>;

void Report(benchmark::State &state, bench::Engine e, std::function<Run()> prepare) {
    db::SetConnectionSettings(e.settings);
    const Run run = prepare();
    int rows = 0;
    for (auto _ : state)
        if (const QString status = run(&rows); !db::IsOk(status)) {
            state.SkipWithError(status.toStdString().c_str());
            return;
        }
    state.counters["rows"] = rows;
}

// The bare SQL of a report, made once on the layer's connection (the keys they name).
void Bare(benchmark::State &state, bench::Engine e,
          std::function<std::vector<bench::BareStatement>()> prepare) {
    db::SetConnectionSettings(e.settings);
    bench::RunBareStatements(state, e, prepare());
}

void RegisterBare(const bench::Engine &e, const std::string &name,
                  std::function<std::vector<bench::BareStatement>()> bare) {
    benchmark::RegisterBenchmark((name + "_bare/" + e.name).c_str(), Bare, e, bare)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// A query window's run beside its bare SQL.
void Register(const bench::Engine &e, const std::string &name, std::function<Run()> report,
              std::function<std::vector<bench::BareStatement>()> bare) {
    benchmark::RegisterBenchmark((name + "/" + e.name).c_str(), Report, e, report)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RegisterBare(e, name, std::move(bare));
}

// A report's query as its form makes it (its grid's layout and its run, the grid filled: bench::RunReport)
// beside its bare SQL.
void RegisterReport(const bench::Engine &e, const std::string &name,
                    std::function<report::ReportQuery()> query,
                    std::function<std::vector<bench::BareStatement>()> bare) {
    bench::RegisterReport(name, e, std::move(query));
    RegisterBare(e, name, std::move(bare));
}

// A statement's selection as its form takes it with its defaults over the year (selectionOf).
MovementSelection StatementSelection(const StockStatementKind &kind) {
    MovementSelection s;
    s.from = kFrom;
    s.upTo = kUpTo;
    if (kind.categories) {
        QVector<Choice> categories;
        ReadStockCategories(&categories);
        s.categories = KeysOf(categories);
    } else {
        s.anyCategory = true;
    }
    if (kind.suppliers) {
        s.suppliers = SupplierKeys();
        s.anySupplier = !s.suppliers.isEmpty();
    }
    QVector<Choice> rooms;
    if (kind.rooms == StatementRooms::Shared)
        ReadUserSharedStorerooms(kKeeper, &rooms);
    else
        ReadUserStorerooms(kKeeper, &rooms);
    if (kind.rooms == StatementRooms::Source) {
        s.bySource = !rooms.isEmpty();
        s.source = rooms.isEmpty() ? QString() : rooms.first().key;
        s.anyStoreroom = s.bySource;
    } else {
        s.storerooms = KeysOf(rooms);
    }
    return s;
}

void RegisterStatements(const bench::Engine &e) {
    for (const StockStatementKind &kind : StockStatementKinds()) {
        for (const bool detail : {false, true}) {
            // 入库对帐's summary is bench_bookstock's Inbound_statement_of_the_year_by_item.
            if (kind.statement == StockStatement::Inbound && !detail)
                continue;
            const std::string name = "Stock_statement_" +
                                     storekeeper::StockStatementWindowOf(kind.statement).name.toStdString() +
                                     (detail ? "_detail" : "_summary") + "_of_a_year";
            RegisterReport(
                e, name,
                [kind, detail] {
                    return bench::QueryOf(storekeeper::StockStatementLayout(kind, detail),
                                          [kind, detail, selection = StatementSelection(kind)](
                                              std::shared_ptr<db::RecordSet> *rows) {
                                              return ReadStockStatement(kind, selection, detail, rows);
                                          });
                },
                [kind, detail] {
                    QVariantList values;
                    const QString sql =
                        MovementLinesSql(StatementLines(kind, StatementSelection(kind), detail), &values);
                    return std::vector<bench::BareStatement>{{sql, values}};
                });
        }
    }
}

LedgerFilter YearLedger() {
    LedgerFilter filter;
    filter.start = kFrom;
    filter.end = kUpTo;
    filter.items = {StoreCategoryKeys(), true, QString()};
    ReadUserStorerooms(kKeeper, &filter.storerooms);
    return filter;
}

void RegisterLedger(const bench::Engine &e) {
    RegisterReport(
        e, "Storeroom_ledger_of_a_year",
        [] {
            return bench::QueryOf(storekeeper::StoreroomLedgerLayout(),
                                  [filter = YearLedger()](std::shared_ptr<db::RecordSet> *rows) {
                                      QVector<LedgerRow> ledger;
                                      const QString status = ReadStoreroomLedger(filter, &ledger);
                                      if (db::IsOk(status))
                                          *rows = LedgerRecords(ledger);
                                      return status;
                                  });
        },
        [] {
            const LedgerFilter filter = YearLedger();
            std::vector<bench::BareStatement> reads{
                {QStringLiteral(
                     "select lb.usrfnbr, lb.usname, sp.sprfnbr, sp.spname_cn, sp.spunit, sp.spunit2 "
                     "from kovarin_splb lb join kovarin_sp sp on lb.usrfnbr = sp.spusnbr where "
                     "lb.ustype = ? order by lb.usorder, sp.spzjnum, sp.sprfnbr"),
                 {kStoreCategoryKind}}};
            for (const Choice &room : filter.storerooms) {
                QVariantList values;
                const QString sql = MovementsSql({room.key, kFrom, true, kUpTo, QString()}, &values);
                reads.push_back({sql, values});
            }
            return reads;
        });
}

// The voucher query windows' defaults: every storeroom (and source) of the user, valid vouchers.
VoucherFilter YearOfVouchers(const QString &type) {
    VoucherFilter filter;
    filter.type = type;
    filter.start = kFrom;
    filter.end = kUpTo;
    filter.storeroom = filter.source = filter.supplierCategory = filter.supplier = kAllChoice;
    filter.state = kValid;
    return filter;
}

SettlementFilter YearOfSettlements() {
    SettlementFilter filter;
    filter.start = kFrom;
    filter.end = kUpTo;
    filter.storeroom = kAllChoice;
    filter.state = kValid;
    return filter;
}

void RegisterQueries(const bench::Engine &e) {
    const struct {
        const char *name;
        QString type;
    } queries[] = {{"Transfer_query_of_a_year", kTransfer},
                   {"Sales_outbound_query_of_a_year", kSalesOutbound}};
    for (const auto &q : queries) {
        const VoucherFilter filter = YearOfVouchers(q.type);
        Register(
            e, q.name,
            [filter]() -> Run {
                return [filter](int *rows) {
                    QString status;
                    const auto result = QueryVouchers(filter, kKeeper, &status);
                    *rows = db::IsOk(status) ? result->recordCount() : 0;
                    return status;
                };
            },
            [filter] {
                QVariantList values;
                const QString sql = VouchersSql(filter, kKeeper, &values);
                return std::vector<bench::BareStatement>{{sql, values}};
            });
    }
    Register(
        e, "Settlement_query_of_a_year",
        []() -> Run {
            return [](int *rows) {
                QString status;
                const auto result = QuerySettlements(YearOfSettlements(), kKeeper, &status);
                *rows = db::IsOk(status) ? result->recordCount() : 0;
                return status;
            };
        },
        [] {
            QVariantList values;
            const QString sql = SettlementsSql(YearOfSettlements(), kKeeper, &values);
            return std::vector<bench::BareStatement>{{sql, values}};
        });
}

// The supplier with the most payments.
QString BusiestPayee() {
    QString status;
    const auto rs =
        db::QueryRows(QStringLiteral("select yfhgnbr, count(*) from kovarin_yfjl where yfflag = ? "
                                     "group by yfhgnbr order by count(*) desc, yfhgnbr"),
                      {kValid}, &status);
    return db::IsOk(status) && !rs->eof() ? rs->value(0).toString().trimmed() : QString();
}

PayableReportFilter YearOfPayables() {
    PayableReportFilter filter;
    filter.start = kFrom;
    filter.end = kUpTo;
    filter.suppliers = SupplierKeys();
    filter.everySupplier = true;
    return filter;
}

void RegisterPayments(const bench::Engine &e) {
    Register(
        e, "Payment_query_of_a_year",
        []() -> Run {
            const PaymentFilter filter{BusiestPayee(), kFrom, kUpTo, QString(), kValid};
            return [filter](int *rows) {
                QVector<Payment> payments;
                const QString status = QueryPayments(filter, &payments);
                *rows = int(payments.size());
                return status;
            };
        },
        [] {
            return std::vector<bench::BareStatement>{
                {QStringLiteral(
                     "select yfrfnbr, yfjine, yfjsr, yfdate, yfflag from kovarin_yfjl where yfhgnbr = ? "
                     "and yfdate >= ? and yfdate <= ? and yfflag = ? order by yfrfnbr"),
                 {BusiestPayee(), kFrom, kUpTo, kValid}}};
        });
    const struct {
        const char *name;
        storekeeper::PayableReportShape (*shape)();
        QString (*sql)(const PayableReportFilter &, QVariantList *);
    } reports[] = {{"Unpaid_report_of_a_year", storekeeper::UnpaidReportShape, UnpaidVouchersSql},
                   {"Payments_report_of_a_year", storekeeper::PaymentsReportShape, PaymentsSql}};
    for (const auto &r : reports) {
        const auto shapeOf = r.shape;
        const auto sqlOf = r.sql;
        RegisterReport(
            e, r.name,
            [shapeOf] {
                const storekeeper::PayableReportShape shape = shapeOf();
                return bench::QueryOf(shape.layout, [query = shape.query, filter = YearOfPayables()](
                                                        std::shared_ptr<db::RecordSet> *rows) {
                    QString status;
                    *rows = query(filter, &status);
                    return status;
                });
            },
            [sqlOf] {
                QVariantList values;
                const QString sql = sqlOf(YearOfPayables(), &values);
                return std::vector<bench::BareStatement>{{sql, values}};
            });
    }
}

// The item picker of the main storeroom's derived outbound at the year's end, every category ticked.
void RegisterItemPicker(const bench::Engine &e) {
    const QDateTime at = QDateTime::fromString(kUpTo, kStockTimeFormat);
    Register(
        e, "Item_picker_of_the_main_storeroom",
        [at]() -> Run {
            const QStringList categories = StoreCategoryKeys();
            return [categories, at](int *rows) {
                QVector<StockedItem> items;
                const QString status = ReadStockedItems(categories, kMainRoom, at, &items);
                *rows = int(items.size());
                return status;
            };
        },
        [] {
            const QStringList categories = StoreCategoryKeys();
            QVariantList itemValues{kStoreCategoryKind};
            QStringList marks;
            for (const QString &c : categories) {
                itemValues << c;
                marks << QStringLiteral("?");
            }
            QString newest;
            LastSettlement(kMainRoom, &newest);
            // The newest settlement's lines and the vouchers after it, summed per item in and out.
            const QString sums = QStringLiteral(
                "select d.yldespnbr, "
                "sum(case when m.ylmato = ? and m.ylmatype in (?, ?, ?) then d.yldemany end), "
                "sum(case when (m.ylmatype = ? and m.ylmastart = ?) or (m.ylmato = ? and m.ylmatype "
                "in (?, ?, ?, ?, ?)) then d.yldemany end) "
                "from kovarin_ylmaster m join kovarin_yldetail d on m.ylmarfnbr = d.yldemanbr "
                "where m.ylmaflag = ? and (m.ylmato = ? or m.ylmastart = ?) and m.ylmadate > ? and "
                "m.ylmadate <= ? group by d.yldespnbr");
            return std::vector<bench::BareStatement>{
                {QStringLiteral("select s.sprfnbr, s.spname_cn, s.spunit, s.spunit2 from kovarin_sp s "
                                "join kovarin_splb c on c.usrfnbr = s.spusnbr where c.ustype = ? and "
                                "c.usrfnbr in (%1) order by c.usorder, s.spzjnum, s.sprfnbr")
                     .arg(marks.join(QStringLiteral(", "))),
                 itemValues},
                {QStringLiteral(
                     "select d.yldespnbr, m.ylmadate, d.ylqmmany, d.ylqmmany2 from kovarin_kfpdmaster m "
                     "join kovarin_kfpddetail d on m.ylmarfnbr = d.yldemanbr where m.ylmaflag = ? and "
                     "m.ylmato = ? and m.ylmadate <= ? order by d.yldespnbr, m.ylmadate desc, "
                     "m.ylmarfnbr desc"),
                 {kValid, kMainRoom, kUpTo}},
                {sums,
                 {kMainRoom, kInbound, kTransfer, kStocktake, kTransfer, kMainRoom, kMainRoom, kReturn, kLoss,
                  kOutbound, kSalesOutbound, kDerivedOutbound, kValid, kMainRoom, kMainRoom, newest, kUpTo}}};
        });
}

bool PrepareStoreDemo(const bench::Engine &e) {
    setup::DemoOptions demo;
    demo.days = 365;
    demo.lastDay = QDate(2025, 12, 31);
    demo.billsPerDay = 60; // the sales-driven outbound's bills; bills are not what is measured
    demo.stockVouchersPerDay = 30;
    return bench::PrepareDemo(e, demo, "365 days of stock vouchers, every month settled");
}

} // namespace

int main(int argc, char **argv) {
    return bench::RunReportBenchmarks(argc, argv, QStringLiteral("canyin_bench_storereports"),
                                      [](const bench::Engine &e) {
                                          if (!PrepareStoreDemo(e))
                                              return;
                                          RegisterStatements(e);
                                          RegisterLedger(e);
                                          RegisterQueries(e);
                                          RegisterPayments(e);
                                          RegisterItemPicker(e);
                                      });
}
