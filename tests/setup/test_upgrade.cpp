// A database made before the schema gave a table another column gets the column from create: its
// rows stay, holding NULL or the column's default, and a column it cannot take refuses the whole
// run before anything changes. An index a later schema defines is made on the tables there. Both
// engines.
#include "db/connection.h"
#include "db/schema.h"
#include "db/status.h"
#include "setup.h"
#include "test_database.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::db::Column;
using lumora::db::CreateStatements;
using lumora::db::IndexName;
using lumora::db::ParseSchema;
using lumora::db::RangeGuard;
using lumora::db::RangeGuards;
using lumora::db::SuiteTables;
using lumora::db::Table;
using lumora::setup::AddColumns;
using lumora::setup::ColumnsToAdd;
using lumora::setup::CreateSuiteDatabase;
using lumora::setup::FindMissingColumns;
using lumora::testing::DatabaseTest;
using lumora::testing::TestCreateOptions;

namespace {

// The table as the schema defines it without the columns named (and the indexes over them).
Table Without(Table table, const QStringList &names) {
    table.columns.removeIf([&](const Column &c) { return names.contains(c.name); });
    table.indexes.removeIf([&](const QStringList &index) {
        for (const QString &name : index)
            if (names.contains(name))
                return true;
        return false;
    });
    return table;
}

Table SuiteTable(const QString &name) {
    for (const Table &table : SuiteTables())
        if (table.name == name)
            return table;
    ADD_FAILURE() << "no table " << name.toStdString();
    return {};
}

// Two small tables of a schema of the test's own; the first has a history twin.
const char *const kProbeSchema = R"(
table probe_head history probe_head1
    phno     text(10)       key
    phnote   text(20)
    phsum    decimal(14,2)  default 0
    phflag   text(4)        default '存单'
    phday    datetime       index
table probe_line
    plno     text(10)       key
    plseq    int            key
    plnote   text(20)
)";

} // namespace

class ColumnUpgrade : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetStatementObserver([this](const QString &statement, bool) { sent_ << statement; });
    }

    void TearDown() override {
        SetStatementObserver({});
        // The server database serves the program's later tests: the tables made by hand go back.
        if (onMysql() && !IsSkipped()) {
            for (const QString &name : remade_) {
                exec("drop table if exists " + name);
                for (const QString &statement : CreateStatements(SuiteTable(name), schemaEngine()))
                    exec(statement);
            }
            for (const char *name : {"probe_head", "probe_head1", "probe_line"})
                exec(QStringLiteral("drop table if exists ") + name);
        }
        DatabaseTest::TearDown();
    }

    // The columns of tables as create adds them: what the existing tables lack, then, unless that
    // is refused, those columns.
    QString addMissingColumns(const QVector<Table> &tables) {
        QVector<ColumnsToAdd> toAdd;
        const QString status = FindMissingColumns(tables, schemaEngine(), &toAdd);
        return IsOk(status) ? AddColumns(toAdd, schemaEngine()) : status;
    }

    lumora::db::Engine schemaEngine() const {
        return onMysql() ? lumora::db::Engine::Mysql : lumora::db::Engine::Sqlite;
    }

    // Makes the table anew as an earlier schema had it: without the columns named.
    void makeAsBefore(const Table &table, const QStringList &lacking) {
        exec("drop table if exists " + table.name);
        for (const QString &statement : CreateStatements(Without(table, lacking), schemaEngine()))
            exec(statement);
    }
    void makeSuiteTableAsBefore(const QString &name, const QStringList &lacking) {
        remade_ << name;
        makeAsBefore(SuiteTable(name), lacking);
    }

    QVector<Table> probeTables() {
        QVector<Table> tables;
        QString error;
        EXPECT_TRUE(ParseSchema(kProbeSchema, "probe.tables", &tables, &error)) << error.toStdString();
        Table twin = tables.value(0);
        twin.name = twin.history;
        twin.history.clear();
        tables.insert(1, twin);
        return tables;
    }

    bool hasColumn(const QString &table, const QString &column) {
        return RunSql("select " + column + " from " + table + " where 1 = 0") == kOk;
    }

    // The statements sent since the last call that change the database or its tables.
    QStringList changesSent() {
        static const QRegularExpression change(
            QStringLiteral("^\\s*(alter|create|drop|insert|update|delete)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        const QStringList changes = sent_.filter(change);
        sent_.clear();
        return changes;
    }

    bool hasIndex(const QString &table, const QString &index) {
        return scalar(onMysql() ? "select count(*) from information_schema.statistics where table_schema = "
                                  "database() and table_name = ? and index_name = ?"
                                : "select count(*) from sqlite_master where type = 'index' and tbl_name = ? "
                                  "and name = ?",
                      {table, index}) != "0";
    }

    QStringList remade_;
    QStringList sent_;
};

TEST_P(ColumnUpgrade, CreateAddsTheStationToAStagingTableMadeBeforeItAndKeepsItsRows) {
    makeSuiteTableAsBefore("kovarin_temp", {"temp_station"});
    exec(
        "insert into kovarin_temp (temp_ylderfnbr, temp_yldespnbr, temp_yldemany, temp_yldetype, temp_jsrid, "
        "temp_to, temp_yldename) values ('yl00000001', 'sp000001', 2.5, '入库', 'us000001', 'fk000001', "
        "'大米')");
    ASSERT_FALSE(hasColumn("kovarin_temp", "temp_station"));

    QStringList said;
    ASSERT_EQ(CreateSuiteDatabase(TestCreateOptions(), [&](const QString &line) { said << line; }), kOk);
    EXPECT_TRUE(said.join('\n').contains("kovarin_temp") && said.join('\n').contains("temp_station"))
        << said.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from kovarin_temp where temp_ylderfnbr = 'yl00000001' and "
                     "temp_yldename = '大米' and temp_yldemany = 2.5 and temp_station is null"),
              "1");
    // The storekeeper's staging statements name it; they run now, and texts compare as in every
    // other text column.
    exec("insert into kovarin_temp (temp_ylderfnbr, temp_yldetype, temp_jsrid, temp_station, temp_to) values "
         "('yl00000002', '入库', 'us000001', 'Kasse-1', 'fk000001')");
    EXPECT_EQ(scalar("select temp_ylderfnbr from kovarin_temp where temp_yldetype = '入库' and temp_jsrid = "
                     "'us000001' and temp_station = ?",
                     {"kasse-1"}),
              "yl00000002");

    // A second run finds nothing to do and changes nothing.
    changesSent();
    said.clear();
    ASSERT_EQ(CreateSuiteDatabase(TestCreateOptions(), [&](const QString &line) { said << line; }), kOk);
    EXPECT_EQ(changesSent(), QStringList());
    EXPECT_TRUE(said.join('\n').contains("未改动")) << said.join('\n').toStdString();
}

TEST_P(ColumnUpgrade, AFreshDatabaseHasEveryIndexOfTheSchema) {
    for (const Table &table : SuiteTables())
        for (const QStringList &index : table.indexes)
            EXPECT_TRUE(hasIndex(table.name, IndexName(table, index)))
                << IndexName(table, index).toStdString();
}

TEST_P(ColumnUpgrade, CreateGivesTheTablesThereTheIndexesOfTheSchemaInPlaceOfThoseItReplaced) {
    // The lines and their promotion links, and their twins, as made when a line's index held its bill
    // alone and a link's index its line alone, with a row each.
    const struct {
        const char *table;
        QVector<QStringList> before;
        const char *added;
        const char *replaced;
        const char *row;
    } cases[] = {
        {"kovarin_detail",
         {{"deudnbr"}, {"despnbr"}},
         "ix_kovarin_detail_deudnbr_deutnbr_dezsnbr",
         "ix_kovarin_detail_deudnbr",
         "(derfnbr, deudnbr, despnbr) values ('202601010001001', '202601010001', 'sp01')"},
        {"kovarin_detail1",
         {{"deudnbr"}, {"despnbr"}},
         "ix_kovarin_detail1_deudnbr_deutnbr_dezsnbr",
         "ix_kovarin_detail1_deudnbr",
         "(derfnbr, deudnbr, despnbr) values ('202601010001001', '202601010001', 'sp01')"},
        {"kovarin_screlation",
         {{"scdenbr"}},
         "ix_kovarin_screlation_scdenbr_sccxnbr",
         "ix_kovarin_screlation_scdenbr",
         "(scdenbr, sccxnbr) values ('202601010001001', 'cx000001')"},
        {"kovarin_screlation1",
         {{"scdenbr"}},
         "ix_kovarin_screlation1_scdenbr_sccxnbr",
         "ix_kovarin_screlation1_scdenbr",
         "(scdenbr, sccxnbr) values ('202601010001001', 'cx000001')"},
    };
    for (const auto &c : cases) {
        remade_ << c.table;
        Table before = SuiteTable(c.table);
        before.indexes = c.before;
        makeAsBefore(before, {});
        exec(QStringLiteral("insert into %1 %2").arg(c.table, c.row));
        ASSERT_TRUE(hasIndex(c.table, c.replaced)) << c.table;
        ASSERT_FALSE(hasIndex(c.table, c.added)) << c.table;
    }

    QStringList said;
    ASSERT_EQ(CreateSuiteDatabase(TestCreateOptions(), [&](const QString &line) { said << line; }), kOk);
    for (const auto &c : cases) {
        EXPECT_TRUE(hasIndex(c.table, c.added)) << c.table;
        EXPECT_FALSE(hasIndex(c.table, c.replaced)) << c.table;
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1").arg(c.table)), "1") << c.table;
        EXPECT_TRUE(said.join('\n').contains(QStringLiteral("已给数据表 %1 补上索引").arg(c.table)))
            << said.join('\n').toStdString();
    }
    // The indexes the schema kept stay, and the table holds the schema's indexes alone.
    EXPECT_TRUE(hasIndex("kovarin_detail", "ix_kovarin_detail_despnbr"));
    EXPECT_EQ(scalar(onMysql()
                         ? "select count(distinct index_name) from information_schema.statistics where "
                           "table_schema = database() and table_name = 'kovarin_detail' and index_name like "
                           "'ix!_%' escape '!'"
                         : "select count(*) from sqlite_master where type = 'index' and tbl_name = "
                           "'kovarin_detail' and name like 'ix!_%' escape '!'"),
              QString::number(SuiteTable("kovarin_detail").indexes.size()));

    // Done once: the next run changes nothing.
    changesSent();
    said.clear();
    ASSERT_EQ(CreateSuiteDatabase(TestCreateOptions(), [&](const QString &line) { said << line; }), kOk);
    EXPECT_EQ(changesSent(), QStringList());
    EXPECT_TRUE(said.join('\n').contains("未改动")) << said.join('\n').toStdString();
}

TEST_P(ColumnUpgrade, AddsEachColumnToTheTableAndItsTwinWithItsDefaultForTheRowsThere) {
    const QVector<Table> tables = probeTables();
    for (int t = 0; t < 2; ++t) {
        makeAsBefore(tables[t], {"phnote", "phsum", "phflag", "phday"});
        exec("insert into " + tables[t].name + " (phno) values ('p1'), ('p2')");
    }
    exec("create table probe_line (plno varchar(10) not null, plseq integer not null, primary key (plno, "
         "plseq))");
    ASSERT_EQ(addMissingColumns(tables), kOk);

    // What each row there holds in each added column, in the table and in its twin.
    const char *const holds[] = {"phnote is null", "phsum = 0", "phflag = '存单'", "phday is null"};
    for (const char *table : {"probe_head", "probe_head1"})
        for (const char *condition : holds)
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, condition)), "2")
                << table << ": " << condition;
    EXPECT_TRUE(hasColumn("probe_line", "plnote"));
    // The column is the one the create statement makes: its texts compare without regard to the
    // case of Latin letters, and the index over it is there (a second one of its name is refused).
    exec("update probe_head set phnote = 'Wok' where phno = 'p1'");
    EXPECT_EQ(scalar("select phno from probe_head where phnote = 'wok'"), "p1");
    EXPECT_NE(RunSql("create index ix_probe_head_phday on probe_head (phday)"), kOk);

    // Done once: the next run sends nothing that changes a table.
    changesSent();
    ASSERT_EQ(addMissingColumns(tables), kOk);
    EXPECT_EQ(changesSent(), QStringList());
}

TEST_P(ColumnUpgrade, AKeyColumnATableLacksRefusesTheWholeRunBeforeAnythingChanges) {
    const QVector<Table> tables = probeTables();
    // probe_head only lacks a column it could take; probe_line lacks its second key column.
    makeAsBefore(tables[0], {"phnote"});
    makeAsBefore(tables[1], {});
    exec("create table probe_line (plno varchar(10) not null, primary key (plno))");
    exec("insert into probe_line (plno) values ('p1')");
    changesSent();

    const QString refused = addMissingColumns(tables);
    EXPECT_TRUE(refused.contains("probe_line") && refused.contains("plseq")) << refused.toStdString();
    EXPECT_EQ(changesSent(), QStringList());
    EXPECT_FALSE(hasColumn("probe_head", "phnote"));
    EXPECT_FALSE(hasColumn("probe_line", "plnote"));
    EXPECT_EQ(scalar("select count(*) from probe_line"), "1");
}

TEST_P(ColumnUpgrade, CreateRefusesAMissingKeyColumnBeforeItMakesOrAddsAnything) {
    // The staging table lacks its key column and the station; the price history is missing.
    makeSuiteTableAsBefore("kovarin_temp", {"temp_ylderfnbr", "temp_station"});
    remade_ << "kovarin_lsjg";
    exec("drop table kovarin_lsjg");
    exec("insert into kovarin_temp (temp_yldespnbr, temp_yldetype) values ('sp000001', '入库')");
    changesSent();

    const QString refused = CreateSuiteDatabase(TestCreateOptions());
    EXPECT_TRUE(refused.contains("kovarin_temp") && refused.contains("temp_ylderfnbr"))
        << refused.toStdString();
    EXPECT_EQ(changesSent(), QStringList());
    EXPECT_FALSE(hasColumn("kovarin_temp", "temp_station"));
    EXPECT_NE(RunSql("select 1 from kovarin_lsjg where 1 = 0"), kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_temp"), "1");
}

// A database made before the range guards (SQLite's triggers, MariaDB's check constraints of a column
// declared wider than its range) stores a figure no read reads back; create gives it the guards, and
// the same write is refused. A second run changes nothing.
TEST_P(ColumnUpgrade, CreateGuardsTheFiguresOfADatabaseMadeBeforeTheGuards) {
    const QString table = onMysql() ? "kovarin_zkls" : "kovarin_hygl",
                  column = onMysql() ? "zkpjzkl" : "hgmany", key = onMysql() ? "zkspname" : "hgrfnbr";
    for (const RangeGuard &guard : RangeGuards(SuiteTable(table), schemaEngine()))
        exec(onMysql() ? QString("alter table %1 drop constraint %2").arg(table, guard.name)
                       : QString("drop trigger %1").arg(guard.name));
    exec(QString("insert into %1 (%2, %3) values ('k1', 999999999999.99)").arg(table, key, column));
    const QString beyond = QString("update %1 set %2 = %2 + 1 where %3 = 'k1'").arg(table, column, key);
    exec(beyond);
    exec(QString("update %1 set %2 = 999999999999.99").arg(table, column));

    QStringList said;
    ASSERT_EQ(CreateSuiteDatabase(TestCreateOptions(), [&](const QString &line) { said << line; }), kOk);
    EXPECT_TRUE(said.join('\n').contains("数值范围")) << said.join('\n').toStdString();
    const QString status = RunSql(beyond);
    EXPECT_TRUE(status.endsWith(onMysql() ? "“平均折扣率”超出范围，最大为 999999999999.99！"
                                          : "“余额”超出范围，最大为 999999999999.99！"))
        << status.toStdString();
    EXPECT_EQ(scalar(QString("select round(%1, 2) from %2").arg(column, table)), "999999999999.99");

    changesSent();
    said.clear();
    ASSERT_EQ(CreateSuiteDatabase(TestCreateOptions(), [&](const QString &line) { said << line; }), kOk);
    EXPECT_EQ(changesSent(), QStringList());
    EXPECT_TRUE(said.join('\n').contains("未改动")) << said.join('\n').toStdString();
}

LUMORA_ON_BOTH_ENGINES(ColumnUpgrade);
