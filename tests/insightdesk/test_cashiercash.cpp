// The one rule of cash net of change through the three cashier reports: the same filters run through
// the by-cashier, by-bill and by-payment-method reports, summary and detail, and every one of them
// gives the same cash total, known by hand. The house: a card-and-cash bill whose change stands on its
// card row, a cash bill, a card-only bill with change, a member-card-and-cash bill whose change stands
// on its cash row, and a voucher bill whose method's name contains "现金".
#include "db/decimal.h"
#include "insightdesk/cashierbybillstatements.h"
#include "insightdesk/cashierbycashierstatements.h"
#include "insightdesk/cashierbymethodstatements.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::DatabaseTest;

namespace {

// The payments below lie between 12:00 and 16:00 on the 26th, well inside this window, so its
// edges play no part in the totals.
const report::TimeWindow kDay{QDateTime(QDate(2026, 12, 26), QTime(5, 0, 0)),
                              QDateTime(QDate(2026, 12, 27), QTime(4, 59, 59))};

// One neutral set of filters that CashTotals copies into the two filter types of the reports, so
// that all six runs are asked the same question.
struct Filters {
    QString method;
    // False compares the method as a whole name, true looks for the text within it.
    bool typed = false;
    QStringList areas; // empty: every area
    QString cashier;
    QString bill;
};

// Adds up one column in db::Money rather than in floating point, so that the result can be
// compared as exact text.
db::Money SumOf(const db::RecordSet &rows, const QString &column) {
    db::Money sum;
    const int index = rows.fieldIndex(column);
    for (const QVariantList &row : rows.rows())
        sum += db::Money::FromValueOrZero(row.value(index));
    return sum;
}

report::TickSelection Areas(const QStringList &keys) {
    report::TickSelection s;
    // An empty list has to set the all flag; without it the selection would mean no area rather
    // than every area.
    s.all = keys.isEmpty();
    s.keys = keys;
    return s;
}

} // namespace

class CashierCashRule : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Leaving the base SetUp early does not end this one, so a skip or fatal failure has to be
        // checked before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *table : {"kovarin_sy", "kovarin_th", "kovarin_dingdan", "kovarin_sybb"})
            exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
        exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy01', '大厅', 1), ('sy02', '包间', "
             "2)");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'), "
             "('th02', '2', 'sy02')");
        // Through their tables b1, b3 and b5 belong to sy01 and b2 and b4 to sy02. That makes the
        // cash per area 40+0+0 = 40 and 180+47 = 227, together 267.
        exec("insert into kovarin_dingdan (udrfnbr, udtwh) values ('b1', 'th01'), ('b2', 'th02'), "
             "('b3', 'th01'), ('b4', 'th02'), ('b5', 'th01')");
        // The net cash of each bill is its 现金 amount less its change: b1 45-5, b2 200-20, b4 50-3.
        // b3 has change but no cash row, and the 20 of b5 was paid with 现金券, which is not cash.
        const QString columns =
            "insert into kovarin_sybb (syrfnbr, syudnbr, syid, syy, syfkfs, syfkjine, syys, "
            "syzhjine, syss, syml, syzhl, sytime, syflag) values ";
        // b1: 40 net; b2: 180; b3: no cash row, 0; b4: 47; b5: 0.
        exec(
            columns +
            "('p01', 'b1', 'us01', '张三', '银行卡', 60, 100, 100, 100, 0, 5, '2026-12-26 12:00:00', '正常'),"
            "('p02', 'b1', 'us01', '张三', '现金', 45, 0, 0, 0, 0, 0, '2026-12-26 12:00:00', '正常'),"
            "('p03', 'b2', 'us02', '李四', '现金', 200, 180, 180, 180, 0, 20, '2026-12-26 13:00:00', '正常'),"
            "('p04', 'b3', 'us01', '张三', '银行卡', 50, 48, 48, 48, 0, 2, '2026-12-26 14:00:00', '正常'),"
            "('p05', 'b4', 'us02', '李四', '会员卡', 30, 77, 77, 77, 0, 0, '2026-12-26 15:00:00', '正常'),"
            "('p06', 'b4', 'us02', '李四', '现金', 50, 0, 0, 0, 0, 3, '2026-12-26 15:00:00', '正常'),"
            "('p07', 'b5', 'us01', '张三', '现金券', 20, 20, 20, 20, 0, 0, '2026-12-26 16:00:00', '正常')");
    }

    // The cash totals of the six runs: by cashier, by bill and by method, summary then detail.
    static std::vector<db::Money> CashTotals(const Filters &f) {
        // The order of the entries is fixed, three reports for the summary and then three for the
        // detail, and the test names them by position.
        std::vector<db::Money> out;
        for (bool detail : {false, true}) {
            // The by-cashier and by-bill reports take the same filter type; the by-method report
            // has its own, filled below with the same values.
            CashierFilter cashier;
            cashier.window = kDay;
            cashier.detail = detail;
            cashier.areas = Areas(f.areas);
            cashier.method = f.method;
            cashier.methodTyped = f.typed;
            cashier.cashier = f.cashier;
            cashier.bill = f.bill;
            const report::RunResult byCashier = RunCashierByCashier(cashier);
            const report::RunResult byBill = RunCashierByBill(cashier);
            ByMethodFilter method;
            method.window = kDay;
            method.detail = detail;
            method.areas = Areas(f.areas);
            method.method = f.method;
            method.methodTyped = f.typed;
            method.cashier = f.cashier;
            method.bill = f.bill;
            const report::RunResult byMethod = RunCashierByMethod(method);
            // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
            // be used in a function that returns a vector.
            for (const report::RunResult *r : {&byCashier, &byBill, &byMethod})
                EXPECT_TRUE(r->ok()) << r->status.toStdString();
            // The first two reports carry the cash in the column xjye of their rows, so it is
            // summed here. A failed run adds a zero in its place, which keeps the later entries at
            // their positions.
            out.push_back(byCashier.ok() ? SumOf(*byCashier.rows, "xjye") : db::Money());
            out.push_back(byBill.ok() ? SumOf(*byBill.rows, "xjye") : db::Money());
            // The by-method report has no such column per row; its cash balance comes from the
            // closing figures.
            out.push_back(ByMethodClosingOf(byMethod).cashBalance());
        }
        return out;
    }
};

// Picking 会员卡 keeps b4 but hides its cash row, so the result is 0 and not -3. Typing 现金 also
// brings in the voucher row of b5, and the total must stay 267 rather than grow to 287.
TEST_P(CashierCashRule, EveryReportGivesTheSameCashUnderEveryFilter) {
    struct Case {
        const char *what;
        Filters filters;
        // Kept as text and compared with Money's own text, so the form counts as well as the
        // value: "267" would not equal "267.00".
        const char *cash;
    };
    // Method, typed, areas, cashier, bill.
    const Case cases[] = {
        {"no filter: each cash bill's cash less its change, wherever it stands; b3 sets none",
         {"", false, {}, "", ""},
         "267"},
        {"--全部-- is no filter", {"--全部--", false, {}, "", ""}, "267"},
        {"cash picked: the change on b1's hidden card row still comes off its cash",
         {"现金", false, {}, "", ""},
         "267"},
        {"cash picked, one area: the card-only b3 there is out of the report and takes nothing",
         {"现金", false, {"sy01"}, "", ""},
         "40"},
        {"a card picked: its bills are in, none with a cash row in, so no cash and no change",
         {"会员卡", false, {}, "", ""},
         "0"},
        {"typed text containing cash and the voucher", {"现金", true, {}, "", ""}, "267"},
        {"typed text of the cards only", {"卡", true, {}, "", ""}, "0"},
        {"one area", {"", false, {"sy02"}, "", ""}, "227"},
        {"a cashier", {"", false, {}, "张三", ""}, "40"},
        {"a bill whose change stands on its cash row", {"", false, {}, "", "b4"}, "47"},
        {"a card picked with a bill that has no row of it: nothing", {"银行卡", false, {}, "", "b4"}, "0"},
    };
    for (const Case &c : cases) {
        const std::vector<db::Money> totals = CashTotals(c.filters);
        // These labels must follow the order in which CashTotals adds its entries, or a failure
        // would be reported under the wrong report.
        const char *runs[] = {"by cashier",         "by bill",         "by method",
                              "by cashier, detail", "by bill, detail", "by method, detail"};
        for (std::size_t i = 0; i < totals.size(); ++i)
            EXPECT_EQ(totals[i].text(), QString::fromUtf8(c.cash)) << c.what << " — " << runs[i];
    }
}

// Without this instantiation the parameterised test above would be defined but not run on either
// engine.
LUMORA_ON_BOTH_ENGINES(CashierCashRule);
