// The schema definitions and the tables they make on both engines.
#include "db/connection.h"
#include "db/status.h"
#include "schema.h"
#include "setup.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora::db;
using namespace lumora::setup;
using lumora::testing::DatabaseTest;

TEST(SchemaFiles, ParseAndHaveUniqueTables) {
    QString error;
    const QVector<Table> tables = SuiteTables(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QStringList names;
    for (const Table &t : tables) {
        EXPECT_FALSE(names.contains(t.name, Qt::CaseInsensitive)) << t.name.toStdString();
        names << t.name;
    }
    for (const char *expected : {"kovarin_dayinduilie", "kovarin_dingdan", "kovarin_dingdan1", "kovarin_detail1",
                                 "kovarin_screlation1"})
        EXPECT_TRUE(names.contains(expected)) << expected;
}

TEST(SchemaFiles, FaultsAreReportedWithTheirLine) {
    struct Case {
        const char *text, *error;
    } cases[] = {
        {"    a text(3)\n", "t:1: a column before the first table"},
        {"table t\n    a text(0)\n", "t:2: expected: NAME TYPE [key] [index]"},
        {"table t\n    a varchar\n", "t:2: expected: NAME TYPE [key] [index]"},
        {"table t\n    a int kee\n", "t:2: unknown word kee"},
        {"table t\n    a int\n    A int\n", "t:3: column defined twice: A"},
        {"table t-x\n", "t:1: table needs a name"},
        {"table t\n    a int\nindex b\n", "t: index on unknown column t.b"},
    };
    for (const Case &c : cases) {
        QVector<Table> tables;
        QString error;
        EXPECT_FALSE(ParseSchema(c.text, "t", &tables, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

class SchemaOnEngines : public DatabaseTest {};

TEST_P(SchemaOnEngines, EveryTableHasItsColumnsAndTwinsMatch) {
    for (const Table &t : SuiteTables()) {
        ASSERT_EQ(RunSql("select * from " + t.name + " where 1 = 0"), kOk) << t.name.toStdString();
        const auto rs = GetRecordset();
        QStringList defined;
        for (const Column &c : t.columns)
            defined << c.name;
        EXPECT_EQ(rs->columns(), defined) << t.name.toStdString();
    }
}

TEST_P(SchemaOnEngines, KeysAreUniqueAndTextsIgnoreLatinCase) {
    exec("insert into kovarin_dingdan (udrfnbr, udflag) values ('202401050001', 'Ab')");
    EXPECT_NE(RunSql("insert into kovarin_dingdan (udrfnbr) values ('202401050001')"), kOk);
    EXPECT_NE(RunSql("insert into kovarin_dayinduilie (ddrfnbr) values (null)"), kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udflag = 'aB'"), "1");
    // The history twin takes the same row.
    exec("insert into kovarin_dingdan1 select * from kovarin_dingdan");
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan1"), "Ab");
}

TEST_P(SchemaOnEngines, AmountsDivideAlikeOnBothEngines) {
    exec("insert into kovarin_dingdan (udrfnbr, udysjine, udnumber) values ('a', 7, 2), ('b', 8, 2)");
    EXPECT_EQ(scalar("select sum(udysjine) / count(*) / 2 from kovarin_dingdan").toDouble(), 3.75);
    EXPECT_EQ(scalar("select udysjine / udnumber from kovarin_dingdan where udrfnbr = 'a'").toDouble(), 3.5);
}

TEST_P(SchemaOnEngines, CreatingAgainKeepsTheRows) {
    exec("insert into kovarin_dayinduilie (ddrfnbr) values ('dd00000001')");
    ASSERT_EQ(CreateSuiteDatabase(lumora::testing::TestCreateOptions()), kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "1");
}

LUMORA_ON_BOTH_ENGINES(SchemaOnEngines);
