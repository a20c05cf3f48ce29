// MariaDB's rows read through its client library: every kind of value comes out of RunSql as Qt's
// own driver gives it on a plain connection (then with date-times, dates and times as their texts),
// with and without bound values, a field longer than the room it is first read into whole, and a text
// of several statements answering its first.
#include "db/connection.h"
#include "db/status.h"
#include "test_database.h"

#include <QDate>
#include <QDateTime>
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
        "cast(udnumber as unsigned) as u, udnumber > 0 as truth, udysjine, udzkl, sum(udzkl) as s, "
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
        for (int i = 0; i < rs->fieldCount(); ++i) {
            SCOPED_TRACE(rs->fieldName(i).toStdString());
            const QVariant got = rs->value(0, i);
            EXPECT_EQ(got.isNull(), expected[i].isNull());
            EXPECT_EQ(got.typeId(), expected[i].typeId())
                << got.typeName() << " / " << expected[i].typeName();
            EXPECT_EQ(got, expected[i]) << got.toString().left(40).toStdString() << " / "
                                        << expected[i].toString().left(40).toStdString();
        }
        EXPECT_EQ(rs->value(0, rs->fieldIndex("long_text")).toString().size(), 1500);
        EXPECT_EQ(rs->value(0, rs->fieldIndex("udday")).toString(), "2024-01-05 09:05:07");
        EXPECT_DOUBLE_EQ(rs->value(0, rs->fieldIndex("udysjine")).toDouble(), 123456789012.35);
    }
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
        }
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
