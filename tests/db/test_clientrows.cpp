// MariaDB's rows read through its client library: every kind of value comes out of RunSql as Qt's
// own driver gives it on a plain connection (then with date-times, dates and times as their texts),
// with and without bound values, a field longer than the room it is first read into whole, and a text
// of several statements answering its first.
#include "db/connection.h"
#include "db/status.h"
#include "test_database.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::DatabaseTest;

namespace {

// A value as the layer hands it on: date-times, dates and times as their texts.
QVariant asTheLayerHandsIt(const QVariant &v) {
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v;
    }
}

// Each field of rs's first row beside expected's, of its type and value (but for the columns named in
// types, of the type given there).
void expectFirstRowAs(const RecordSet &rs, const QVariantList &expected,
                      const QHash<QString, int> &types = {}) {
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldName(i);
        SCOPED_TRACE(name.toStdString());
        const QVariant got = rs.value(0, i);
        EXPECT_EQ(got.isNull(), expected[i].isNull());
        EXPECT_EQ(got.typeId(), types.value(name, expected[i].typeId()))
            << got.typeName() << " / " << expected[i].typeName();
        EXPECT_EQ(got, expected[i]) << got.toString().left(40).toStdString() << " / "
                                    << expected[i].toString().left(40).toStdString();
    }
}

// The first row of sql as Qt's driver reads it on a plain connection of the layer's settings.
QVariantList plainRow(const QString &sql, const QVariantList &values) {
    const ConnectionSettings s = CurrentConnectionSettings();
    QVariantList row;
    {
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("plain"));
        const QStringList hostPort = s.server.split(':');
        plain.setHostName(hostPort.value(0));
        plain.setPort(hostPort.value(1, QStringLiteral("3306")).toInt());
        plain.setUserName(s.user);
        plain.setPassword(s.password);
        plain.setDatabaseName(s.database);
        EXPECT_TRUE(plain.open());
        QSqlQuery q(plain);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        bool ran = false;
        if (values.isEmpty()) {
            ran = q.exec(sql);
        } else {
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            ran = q.exec();
        }
        EXPECT_TRUE(ran) << sql.toStdString();
        if (ran && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                row << asTheLayerHandsIt(q.value(i));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    return row;
}

} // namespace

class ClientRows : public DatabaseTest {};

TEST_P(ClientRows, EveryKindOfValueComesAsQtsDriverGivesIt) {
    if (!onMysql())
        GTEST_SKIP() << "the client library reads MariaDB's rows only";
    exec("insert into kovarin_dingdan (udrfnbr, udnumber, udday, udysjine, udzkl, udflag, uddesc) values "
         "(?, ?, ?, ?, ?, ?, ?)",
         {"202401050001", -4, QDateTime(QDate(2024, 1, 5), QTime(9, 5, 7)), QStringLiteral("123456789012.35"),
          QStringLiteral("-0.05"), "进行中", ""});
    // Each field a kind of value: texts (an empty one, one longer than the room a field is first read
    // into), whole numbers of the widths the server gives, decimals of columns and of sums, reals, a
    // date-time, a date and a time, bytes and NULL.
    const QString fields = QStringLiteral(
        "udrfnbr, uddesc, udflag, repeat(udflag, 500) as long_text, udnumber, count(*) as n, "
        "cast(-udnumber as unsigned) as u, udnumber > 0 as truth, udysjine, udzkl, sum(udzkl) as s, "
        "0.1e0 as r, cast(udnumber as double) / 3 as third, udday, cast(udday as date) as d, "
        "cast(udday as time) as t, cast('ab' as binary) as bytes, udgjdate, null as nothing, year(udday) as "
        "y");
    const QString from = QStringLiteral(" from kovarin_dingdan where udflag = ");
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "values bound" : "no values");
        const QString sql = "select " + fields + from + (bound ? "?" : "'进行中'") + " group by udrfnbr";
        const QVariantList values = bound ? QVariantList{QStringLiteral("进行中")} : QVariantList{};
        ASSERT_EQ(RunSql(sql, values), kOk);
        const auto rs = GetRecordset();
        ASSERT_EQ(rs->recordCount(), 1);
        const QVariantList expected = plainRow(sql, values);
        ASSERT_EQ(expected.size(), rs->fieldCount());
        expectFirstRowAs(*rs, expected);
        EXPECT_EQ(rs->value(0, rs->fieldIndex("long_text")).toString().size(), 1500);
        EXPECT_EQ(rs->value(0, rs->fieldIndex("udday")).toString(), "2024-01-05 09:05:07");
        EXPECT_DOUBLE_EQ(rs->value(0, rs->fieldIndex("udysjine")).toDouble(), 123456789012.35);
    }
}

TEST_P(ClientRows, WholeNumbersRealsAndTimesAtTheirEndsComeAsQtsDriverGivesThem) {
    // Whole numbers of every width and sign at their least and greatest (a bigint at the widest a
    // Money holds: a larger one fails the read), reals, dates and date-times at the ends of their
    // ranges and with a fraction of a second, read with and without values.
    if (!onMysql())
        GTEST_SKIP() << "the client library reads MariaDB's rows only";
    exec("create table t_ends (k int primary key, ti tinyint, tu tinyint unsigned, si smallint, su smallint "
         "unsigned, mi mediumint, mu mediumint unsigned, i int, iu int unsigned, bi bigint, bu bigint "
         "unsigned, f float, dbl double, dt datetime, dtf datetime(3), ts timestamp null, d date, tm time, "
         "y year)");
    const char *const rows[] = {
        "(1, -128, 0, -32768, 0, -8388608, 0, -2147483648, 0, -999999999999, 0, -1.5, -1e300, "
        "'1000-01-01 00:00:00', '1000-01-01 00:00:00.001', '2001-02-03 04:05:06', '1000-01-01', '00:00:00', "
        "1901)",
        "(2, 127, 255, 32767, 65535, 8388607, 16777215, 2147483647, 4294967295, 999999999999, "
        "999999999999, 3.5, 1.7976931348623157e308, '9999-12-31 23:59:59', '9999-12-31 "
        "23:59:59.999', "
        "'2027-01-02 03:04:05', '9999-12-31', '23:59:59', 2155)",
        "(3, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, 0.25, 0.1, '2024-02-29 09:05:07', '2024-02-29 09:05:07.5', "
        "'2024-02-29 09:05:07', '2024-02-29', '09:05:07', 2024)"};
    for (const char *row : rows)
        exec(QStringLiteral("insert into t_ends values ") + row);
    for (int k = 1; k <= 3; ++k) {
        for (const bool bound : {false, true}) {
            SCOPED_TRACE(
                QStringLiteral("row %1, %2").arg(k).arg(bound ? "values bound" : "no values").toStdString());
            const QString sql = QStringLiteral("select * from t_ends where k = ") +
                                (bound ? QStringLiteral("?") : QString::number(k));
            const QVariantList values = bound ? QVariantList{k} : QVariantList{};
            ASSERT_EQ(RunSql(sql, values), kOk);
            const auto rs = GetRecordset();
            ASSERT_EQ(rs->recordCount(), 1);
            const QVariantList expected = plainRow(sql, values);
            ASSERT_EQ(expected.size(), rs->fieldCount());
            // A prepared statement's tinyint comes in its own width, where Qt's driver widens it.
            const QHash<QString, int> ownWidths =
                bound ? QHash<QString, int>{{"ti", QMetaType::Char}, {"tu", QMetaType::UChar}}
                      : QHash<QString, int>{};
            expectFirstRowAs(*rs, expected, ownWidths);
        }
    }
    // A bigint's own ends are too large for a Money, signed or not.
    exec("update t_ends set bi = -9223372036854775808, bu = 0 where k = 1");
    exec("update t_ends set bi = 0, bu = 18446744073709551615 where k = 2");
    const struct {
        int k;
        QString refusal;
    } beyond[] = {
        {1, "6: 查询结果“bi”的值 -9223372036854775808 超出金额和数量的范围，无法读取！"},
        {2, "6: 查询结果“bu”的值 18446744073709551615 超出金额和数量的范围，无法读取！"},
    };
    for (const auto &b : beyond)
        for (const bool bound : {false, true}) {
            SCOPED_TRACE(
                QStringLiteral("row %1, %2").arg(b.k).arg(bound ? "bound" : "no values").toStdString());
            EXPECT_EQ(RunSql(QStringLiteral("select bi, bu from t_ends where k = ") +
                                 (bound ? QStringLiteral("?") : QString::number(b.k)),
                             bound ? QVariantList{b.k} : QVariantList{}),
                      b.refusal);
        }
    exec("drop table t_ends");
}

TEST_P(ClientRows, ZeroDatesComeAsTheServerWritesThem) {
    // Dates and date-times of zero parts, which a house's older data may hold, where Qt's driver
    // gives an invalid date: their texts as the server writes them, with and without values.
    if (!onMysql())
        GTEST_SKIP() << "the client library reads MariaDB's rows only";
    const QString mode = scalar("select @@session.sql_mode");
    exec("set session sql_mode = ''");
    exec("create table t_zero (k int primary key, dt datetime, d date, ts timestamp null, dtf datetime(6))");
    exec("insert into t_zero values (1, '0000-00-00 00:00:00', '0000-00-00', '0000-00-00 00:00:00', "
         "'2024-01-02 03:04:05.123456'), (2, '2024-00-15 10:00:00', '2024-02-00', null, '0000-00-00')");
    const QStringList expected[] = {
        {"0000-00-00 00:00:00", "0000-00-00", "0000-00-00 00:00:00", "2024-01-02 03:04:05"},
        {"2024-00-15 10:00:00", "2024-02-00", QString(), "0000-00-00 00:00:00"}};
    for (int k = 1; k <= 2; ++k) {
        for (const bool bound : {false, true}) {
            SCOPED_TRACE(
                QStringLiteral("row %1, %2").arg(k).arg(bound ? "values bound" : "no values").toStdString());
            ASSERT_EQ(RunSql(QStringLiteral("select dt, d, ts, dtf from t_zero where k = ") +
                                 (bound ? QStringLiteral("?") : QString::number(k)),
                             bound ? QVariantList{k} : QVariantList{}),
                      kOk);
            const auto rs = GetRecordset();
            ASSERT_EQ(rs->recordCount(), 1);
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QString &want = expected[k - 1][i];
                EXPECT_EQ(rs->value(0, i).isNull(), want.isNull()) << rs->fieldName(i).toStdString();
                EXPECT_EQ(rs->value(0, i).toString(), want) << rs->fieldName(i).toStdString();
            }
        }
    }
    exec("drop table t_zero");
    exec("set session sql_mode = ?", {mode});
}

TEST_P(ClientRows, ManyRowsOfLongAndShortFieldsKeepTheirOrderAndValues) {
    // Rows past a slice of reading, each with a text shorter or longer than a field's first room.
    if (!onMysql())
        GTEST_SKIP() << "the client library reads MariaDB's rows only";
    constexpr int kRows = 5000;
    exec("create temporary table t_many (k int primary key, txt text, amount decimal(14,2))");
    ASSERT_EQ(
        RunSql("insert into t_many (k, txt, amount) select seq, repeat('收', seq % 700), seq / 100 from "
               "seq_1_to_5000"),
        kOk);
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "values bound" : "no values");
        ASSERT_EQ(RunSql(QStringLiteral("select k, txt, amount from t_many where k > ") +
                             (bound ? "?" : "0") + " order by k",
                         bound ? QVariantList{0} : QVariantList{}),
                  kOk);
        const auto rs = GetRecordset();
        ASSERT_EQ(rs->recordCount(), kRows);
        for (int row = 0; row < kRows; ++row) {
            const int k = row + 1;
            ASSERT_EQ(rs->value(row, 0).toInt(), k);
            ASSERT_EQ(rs->value(row, 1).toString(), QString(k % 700, QChar(0x6536))) << k;
            ASSERT_EQ(rs->value(row, 2).toDouble(), k / 100.0) << k;
            // The amount's units straight into its cell, read without the real.
            const RecordSet::Field amount = rs->field(row, 2);
            ASSERT_EQ(amount.kind, RecordSet::Field::Decimal) << k;
            ASSERT_EQ(amount.units, k) << k;
            ASSERT_EQ(amount.scale, 2) << k;
        }
    }
}

// The server's error in the place of a row (a scalar subquery of two rows, met at the second row of
// the read) answers its number and text on both of the client's ways, and the connection is free
// after it: a prepared statement's read keeps that error on the connection alone, where it once
// answered "0: QMYSQL".
TEST_P(ClientRows, AnErrorInThePlaceOfARowAnswersTheServersNumberAndText) {
    if (!onMysql())
        GTEST_SKIP() << "the client library reads MariaDB's rows only";
    exec("create temporary table t_sub (k int primary key)");
    exec("insert into t_sub values (1), (2), (3)");
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "values bound" : "no values");
        EXPECT_EQ(RunSql(QStringLiteral("select t.k, (select s.k from t_sub s where s.k <= t.k) as v from "
                                        "t_sub t where t.k > ") +
                             (bound ? "?" : "0") + " order by t.k",
                         bound ? QVariantList{0} : QVariantList{}),
                  "1242: Subquery returns more than 1 row");
        EXPECT_FALSE(GetRecordset()->isOpen());
        EXPECT_EQ(scalar("select 7"), "7");
    }
}

TEST_P(ClientRows, ATextOfSeveralStatementsAnswersTheFirstAndLeavesTheConnectionFree) {
    if (!onMysql())
        GTEST_SKIP() << "the client library reads MariaDB's rows only";
    ASSERT_EQ(RunSql("select 1 as one; select 2 as two"), kOk);
    const auto first = GetRecordset();
    ASSERT_EQ(first->recordCount(), 1);
    EXPECT_EQ(first->fieldName(0), "one");
    EXPECT_EQ(first->value(0, 0).toLongLong(), 1);
    const Outcome written = Write("insert into kovarin_dayinduilie (ddrfnbr) values ('dd00000001'); "
                                  "insert into kovarin_dayinduilie (ddrfnbr) values ('dd00000002')");
    ASSERT_EQ(written.status, kOk);
    EXPECT_EQ(written.rows, 1);
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddrfnbr like ?", {"dd%"}), "2");
}

LUMORA_ON_BOTH_ENGINES(ClientRows);
