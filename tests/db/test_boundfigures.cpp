// The figures a write may put in a decimal column: each family holds its range on both engines and
// reads back; a figure beyond it is refused, a bound one by the layer before anything is sent, one the
// statement makes of the column (hgmany = hgmany + ?) by the engine, naming the field by its caption
// (by the column's name where it has none) and the largest figure the column takes. The columns are
// this test program's own (tests/db/schema/figures.tables), one of each family the schema declares.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::DatabaseTest;

namespace {

struct Family {
    const char *column;
    int scale;
    QString field, largest;     // the largest figure, at the decimals it shows
    bool declaredWider = false; // MariaDB's declaration takes more: a range guard holds it
};

const Family kFamilies[] = {
    {"tfmoney", 2, QStringLiteral("余额"), QStringLiteral("999999999999.99")},
    {"tfquantity", 3, QStringLiteral("数量"), QStringLiteral("99999999999.999")},
    {"tfrate", 2, QStringLiteral("折扣率"), QStringLiteral("99999.99")},
    // Every read refuses what a Money cannot hold: six decimals of twelve digits hold a Money's largest.
    {"tfcost", 6, QStringLiteral("单价"), QStringLiteral("999999999999.99")},
    {"tfwide", 6, QStringLiteral("平均金额"), QStringLiteral("999999999999.99"), true},
    {"tfmargin", 2, QStringLiteral("上边距"), QStringLiteral("99999999.99")},
    {"tfplace", 2, QStringLiteral("tfplace"), QStringLiteral("9999999999.99")},
};

// The decimals of a figure's text.
int decimalsOf(const QString &text) {
    const qsizetype point = text.indexOf('.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

// A figure's text as the decimal to bind, at the decimals it is written with.
QVariant bound(const QString &text) {
    const int decimals = decimalsOf(text);
    return decimal::Bound(*decimal::ParseUnits(text, decimals, 18 - decimals), decimals);
}

// One unit of the largest figure's last decimal past it.
QString onePast(const Family &f) {
    const int decimals = decimalsOf(f.largest);
    return decimal::FixedText(*decimal::ParseUnits(f.largest, decimals, 18 - decimals) + 1, decimals,
                              decimals);
}

} // namespace

class BoundFigures : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into test_figures (tfkey) values (1)");
    }

    // The column's figure as every read reads it, at the family's scale; "" for NULL and for one
    // that no read reads back.
    QString stored(const Family &f) {
        const QString status = RunSql(QString("select %1 from test_figures where tfkey = 1").arg(f.column));
        EXPECT_EQ(status, kOk);
        const auto rs = GetRecordset();
        const auto units = decimal::UnitsOfValue(rs->value(0), f.scale, 18 - f.scale);
        return units ? decimal::FixedText(*units, f.scale, f.scale) : QString();
    }
};

// The largest figure of each family is stored and reads back; one unit of its last decimal past it,
// of either sign and bound as a decimal or as a real, is refused with the field and the largest, and
// nothing of its statement is written.
TEST_P(BoundFigures, EachFamilyHoldsItsLargestAndRefusesOnePast) {
    for (const Family &f : kFamilies) {
        SCOPED_TRACE(f.column);
        const QString update =
            QString("update test_figures set tfkey = 1, %1 = ? where tfkey = 1").arg(f.column);
        ASSERT_EQ(Write(update, {bound(f.largest)}).status, kOk);
        const QString largest =
            decimal::FixedText(*decimal::ParseUnits(f.largest, f.scale, 18 - f.scale), f.scale, f.scale);
        EXPECT_EQ(stored(f), largest);
        const QString above = QStringLiteral("“%1”超出范围，最大为 %2！").arg(f.field, f.largest),
                      below = QStringLiteral("“%1”超出范围，最小为 -%2！").arg(f.field, f.largest);
        const struct {
            const char *what;
            QVariant value;
            QString refusal;
        } beyond[] = {
            {"a decimal above", bound(onePast(f)), above},
            {"a decimal below", bound("-" + onePast(f)), below},
            {"a real above", onePast(f).toDouble(), above},
            {"a whole number below", qlonglong(-onePast(f).toDouble() - 1), below},
        };
        for (const auto &b : beyond) {
            SCOPED_TRACE(b.what);
            EXPECT_EQ(Write(update, {b.value}).status, b.refusal);
            EXPECT_EQ(Write(QString("insert into test_figures (tfkey, %1) values (?, ?)").arg(f.column),
                            {2, b.value})
                          .status,
                      b.refusal);
            EXPECT_EQ(stored(f), largest);
            EXPECT_EQ(scalar("select count(*) from test_figures"), "1");
        }
    }
}

// A figure the statement makes of its column is held by the engine (MariaDB's strict mode, SQLite's
// guards): a relative update past the largest and a copy past it fail with the engine's number and the
// layer's words, and the column keeps what it held, read back as before.
TEST_P(BoundFigures, AStatementsOwnFigureBeyondItsColumnIsRefused) {
    for (const Family &f : kFamilies) {
        SCOPED_TRACE(f.column);
        exec(QString("update test_figures set %1 = ? where tfkey = 1").arg(f.column), {bound(f.largest)});
        const QString words = QStringLiteral("“%1”超出范围，最大为 %2！").arg(f.field, f.largest);
        const struct {
            const char *what;
            QString statement;
        } writes[] = {
            {"a relative update",
             QString("update test_figures set %1 = round(coalesce(%1, 0) + ?, %2) where tfkey = 1")
                 .arg(f.column)
                 .arg(f.scale)},
            {"a copy of its figures",
             QString(
                 "insert into test_figures (tfkey, %1) select 2, %1 + ? from test_figures where tfkey = 1")
                 .arg(f.column)},
        };
        for (const auto &w : writes) {
            SCOPED_TRACE(w.what);
            const Outcome out = Write(w.statement, {bound(f.largest)});
            EXPECT_TRUE(out.failed()) << out.status.toStdString();
            EXPECT_TRUE(out.status.endsWith(QStringLiteral(": ") + words)) << out.status.toStdString();
            EXPECT_EQ(out.status.section(':', 0, 0), !onMysql() ? "1811" : f.declaredWider ? "4025" : "1264");
            EXPECT_EQ(stored(f), decimal::FixedText(*decimal::ParseUnits(f.largest, f.scale, 18 - f.scale),
                                                    f.scale, f.scale));
            EXPECT_EQ(scalar("select count(*) from test_figures"), "1");
        }
    }
}

LUMORA_ON_BOTH_ENGINES(BoundFigures);
