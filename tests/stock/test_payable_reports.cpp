// The statements of the unpaid vouchers report and the payments report on both engines, over the
// hand-computed fixture of payable_report_fixture.h: one table of filters with the rows each report
// lists, then what the rows carry, a payment's void giving its voucher back to the unpaid report, and
// the supplier lists the forms tick.
#include "db/decimal.h"
#include "db/status.h"
#include "payable_report_fixture.h"
#include "stock/payablereports.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::stock;
using lumora::testing::DatabaseTest;

namespace {

// The key column of each row, in the set's order.
QStringList Keys(const std::shared_ptr<db::RecordSet> &rows, const QString &field) {
    QStringList keys;
    // The column is looked up once by name, so the tests do not depend on where the report puts
    // its key.
    const int column = rows->fieldIndex(field);
    for (const QVariantList &row : rows->rows())
        keys << row.value(column).toString();
    return keys;
}

// Puts the payable fixture in before each test and gives both reports one kind of answer, a list
// of keys in row order, so that one filter can be checked against the two side by side.
class PayableReports : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        lumora::testing::InsertPayableFixture([this](const QString &sql) { exec(sql); });
    }

    // The widest filter: the fixture's whole window, every supplier, no text for the handler. The
    // cases change it one condition at a time.
    static PayableReportFilter Everyone() {
        PayableReportFilter f;
        f.start = QString::fromLatin1(lumora::testing::kPayableStart);
        f.end = QString::fromLatin1(lumora::testing::kPayableEnd);
        f.everySupplier = true;
        return f;
    }

    // Gives the voucher keys of the rows in the report's own order, so comparing lists checks the
    // sorting as well.
    QStringList unpaid(const PayableReportFilter &f) {
        QString status;
        const auto rows = QueryUnpaidVouchers(f, &status);
        EXPECT_EQ(status, db::kOk);
        return Keys(rows, "ylmarfnbr");
    }
    QStringList payments(const PayableReportFilter &f) {
        QString status;
        const auto rows = QueryPayments(f, &status);
        EXPECT_EQ(status, db::kOk);
        return Keys(rows, "yfrfnbr");
    }
};

TEST_P(PayableReports, EachFilterListsWhatIsOwedAndWhatWasPaid) {
    struct Case {
        const char *what;
        std::function<void(PayableReportFilter &)> change;
        // Both lists are in report order, by supplier name and then date, which is why the keys do
        // not rise.
        QStringList unpaid, payments;
    };
    // v02 and p4 are the rows without a handler. The untouched filter lists them, but two blanks
    // typed as the handler drop both, so blanks are not the same as no text at all. In the last
    // case start and end are equal, and the inclusive ends still let v01 and p2 through.
    const Case cases[] = {
        {"every supplier: by name (the two A蔬菜行 together), then date; both window ends inclusive",
         [](PayableReportFilter &) {},
         {"v01", "v08", "v02", "v10", "v06"},
         {"p2", "p5", "p1", "p4"}},
        {"two ticked suppliers",
         [](PayableReportFilter &f) {
             // The ticked suppliers are looked at once everySupplier is off, so each case with a
             // list has to clear it.
             f.everySupplier = false;
             f.suppliers = {"hg02", "hg03"};
         },
         {"v10", "v06"},
         {"p1", "p4"}},
        {"one supplier of a shared name is not the other",
         [](PayableReportFilter &f) {
             // hg04 shares its name with another supplier. Getting v08 and p5 alone shows that
             // suppliers are told apart by key.
             f.everySupplier = false;
             f.suppliers = {"hg04"};
         },
         {"v08"},
         {"p5"}},
        {"nobody ticked selects nothing",
         [](PayableReportFilter &f) {
             // An empty list with everySupplier off must not be read as no condition, which would
             // list everybody.
             f.everySupplier = false;
             f.suppliers = {};
         },
         {},
         {}},
        {"the handler contains the text, at its start, middle or end",
         [](PayableReportFilter &f) { f.handler = "王"; },
         {"v01", "v08", "v06"},
         {"p2", "p5", "p1"}},
        {"the handler's text is trimmed",
         [](PayableReportFilter &f) { f.handler = " 老王 "; },
         {"v08"},
         {"p5"}},
        {"blanks alone drop the rows without a handler",
         [](PayableReportFilter &f) { f.handler = "  "; },
         {"v01", "v08", "v10", "v06"},
         {"p2", "p5", "p1"}},
        {"a typed % is a character, not a pattern", [](PayableReportFilter &f) { f.handler = "%"; }, {}, {}},
        {"a window of one second at its start",
         [](PayableReportFilter &f) { f.end = f.start; },
         {"v01"},
         {"p2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh filter for each case, so that no change carries over into the next.
        PayableReportFilter f = Everyone();
        c.change(f);
        EXPECT_EQ(unpaid(f), c.unpaid);
        EXPECT_EQ(payments(f), c.payments);
    }
}

TEST_P(PayableReports, RowsCarryTheirColumnsAsStored) {
    QString status;
    const auto vouchers = QueryUnpaidVouchers(Everyone(), &status);
    ASSERT_EQ(status, db::kOk);
    // The columns are compared by name and order. The extra brackets around the list keep the
    // macro from splitting it at its commas.
    EXPECT_EQ(vouchers->columns(),
              (QStringList{"hgname", "ylmarfnbr", "yljine", "ylmajsr", "ylmadate", "ylmadesc"}));
    vouchers->moveFirst();
    EXPECT_EQ(vouchers->text("hgname"), "A蔬菜行");
    // Compared as Money rather than as text, so the test does not depend on how many decimals an
    // engine writes.
    EXPECT_EQ(db::Money::FromValue(vouchers->value("yljine")), db::Money::Parse("100.5"));
    EXPECT_EQ(vouchers->text("ylmadate"), "2026-12-01 00:00:00");
    EXPECT_EQ(vouchers->text("ylmadesc"), "早市");
    vouchers->moveTo(2);
    EXPECT_TRUE(vouchers->isNull("yljine")) << "a NULL amount stays NULL for the grid to show 0";

    const auto paid = QueryPayments(Everyone(), &status);
    ASSERT_EQ(status, db::kOk);
    EXPECT_EQ(paid->columns(), (QStringList{"hgname", "yfrfnbr", "yfjine", "yfjsr", "yfdate"}));
    paid->moveTo(1);
    // A negative payment keeps its sign.
    EXPECT_EQ(db::Money::FromValue(paid->value("yfjine")), db::Money::Parse("-12.5"));
    EXPECT_EQ(paid->text("yfdate"), "2026-12-05 10:00:00");
}

TEST_P(PayableReports, AVoidedPaymentLeavesThePaymentsAndGivesItsVoucherBack) {
    // Voiding takes two writes here: the flag takes p1 out of the payments report, and clearing
    // ylyfnbr cuts the voucher's tie to the payment.
    exec("update kovarin_yfjl set yfflag = '作废' where yfrfnbr = 'p1'");
    exec("update kovarin_ylmaster set ylyfnbr = NULL where ylyfnbr = 'p1'");
    EXPECT_EQ(payments(Everyone()), (QStringList{"p2", "p5", "p4"}));
    // v03, the voucher p1 had paid, is listed again and takes its sorted place between v02 and
    // v10.
    EXPECT_EQ(unpaid(Everyone()), (QStringList{"v01", "v08", "v02", "v03", "v10", "v06"}));
}

TEST_P(PayableReports, SupplierListsByCategory) {
    QString status;
    const auto categories = ReadSupplierCategories(&status);
    ASSERT_EQ(status, db::kOk);
    EXPECT_EQ(Keys(categories, "ugrfnbr"), (QStringList{"ug01", "ug02", "ug03"}));
    // The text --全部-- is not a category key but asks for the suppliers of all categories.
    EXPECT_EQ(Keys(ReadCategorySuppliers("--全部--", &status), "hgrfnbr"),
              (QStringList{"hg01", "hg02", "hg03", "hg04"}));
    EXPECT_EQ(Keys(ReadCategorySuppliers("ug02", &status), "hgrfnbr"), (QStringList{"hg03", "hg04"}));
    // ug03 exists but has no suppliers. The status checked after it tells an empty list from a
    // failed read.
    EXPECT_TRUE(Keys(ReadCategorySuppliers("ug03", &status), "hgrfnbr").isEmpty());
    EXPECT_EQ(status, db::kOk);
}

} // namespace

LUMORA_ON_BOTH_ENGINES(PayableReports);
