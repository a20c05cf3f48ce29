// The schema definitions and the tables they make on both engines.
#include "db/connection.h"
#include "db/schema.h"
#include "db/status.h"
#include "setup.h"
#include "test_database.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace lumora::db;
using namespace lumora::setup;
using lumora::testing::DatabaseTest;

// Checks the schema definitions first as text and then as tables on a live database. The
// SchemaFiles tests send no SQL: they give ParseSchema short texts with known results, or walk the
// list from SuiteTables and compare it with fixed rules and with the string literals of the
// program sources. The SchemaOnEngines tests use the DatabaseTest fixture, expect the suite's
// tables to be there when a test starts, and ask each engine for the same answers. The loops
// mostly collect their findings in a list and check it once at the end, so one run shows every
// offender.
TEST(SchemaFiles, ParseAndHaveUniqueTables) {
    QString error;
    const QVector<Table> tables = SuiteTables(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QStringList names;
    for (const Table &t : tables) {
        EXPECT_FALSE(names.contains(t.name, Qt::CaseInsensitive)) << t.name.toStdString();
        names << t.name;
    }
    // An empty list would pass the duplicate check above, so a few known tables must be present
    // too.
    for (const char *expected : {"kovarin_dayinduilie", "kovarin_dingdan", "kovarin_dingdan1",
                                 "kovarin_detail1", "kovarin_screlation1"})
        EXPECT_TRUE(names.contains(expected)) << expected;
}

// Each text holds one fault and the whole message is compared. The leading "t" is the file name
// handed to ParseSchema, and lines count from 1. An index on an unknown column is reported without
// a line, as "t: ", and the "t.b" in that message is table t, column b.
TEST(SchemaFiles, FaultsAreReportedWithTheirLine) {
    struct Case {
        const char *text, *error;
    } cases[] = {
        {"    a text(3)\n", "t:1: a column before the first table"},
        {"table t\n    a text(0)\n",
         "t:2: expected: NAME TYPE [key] [index] [default VALUE] [short|free[:CAPTION]|data|field:CAPTION]"},
        {"table t\n    a varchar\n",
         "t:2: expected: NAME TYPE [key] [index] [default VALUE] [short|free[:CAPTION]|data|field:CAPTION]"},
        {"table t\n    a int kee\n", "t:2: unknown word kee"},
        {"table t\n    a int default x\n", "t:2: unknown word default"},
        {"table t\n    a int\n    A int\n", "t:3: column defined twice: A"},
        {"table t-x\n", "t:1: table needs a name"},
        {"table t\n    a int\nindex b\n", "t: index on unknown column t.b"},
        {"table t\n    a int short\n", "t:2: a kind of text on a column that holds no text: short"},
        {"table t\n    a text(3) data:名称\n", "t:2: unknown word data:名称"},
        {"table t\n    a text(3) short:\n", "t:2: unknown word short:"},
        {"table t\n    a text(3) long\n", "t:2: unknown word long"},
        {"table t\n    a int field:数量\n",
         "t:2: a figure's caption on a column that holds no figure: field:数量"},
        {"table t\n    a decimal(14,2) field:\n", "t:2: unknown word field:"},
    };
    for (const Case &c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy this one.
        QVector<Table> tables;
        QString error;
        EXPECT_FALSE(ParseSchema(c.text, "t", &tables, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(SchemaFiles, TextColumnsCarryTheirKindAndCaption) {
    QVector<Table> tables;
    QString error;
    ASSERT_TRUE(ParseSchema("table t\n    a text(20) key short:台号 # a comment\n    b memo free:备注\n"
                            "    c memo data\n    d text(4) short\n    e text(4)\n",
                            "t", &tables, &error))
        << error.toStdString();
    // value(0) returns a copy of the table; binding the reference to its member keeps that copy
    // alive to the end of the test.
    const QVector<Column> &c = tables.value(0).columns;
    // Fatal, because the lines below index up to c[4].
    ASSERT_EQ(c.size(), 5);
    EXPECT_TRUE(c[0].key);
    EXPECT_EQ(c[0].kind, TextColumnKind::Short);
    EXPECT_EQ(c[0].caption, QStringLiteral("台号"));
    EXPECT_EQ(c[1].kind, TextColumnKind::Free);
    EXPECT_EQ(c[1].caption, QStringLiteral("备注"));
    EXPECT_EQ(c[2].kind, TextColumnKind::Data);
    EXPECT_EQ(c[3].kind, TextColumnKind::Short);
    EXPECT_TRUE(c[3].caption.isEmpty());
    EXPECT_EQ(c[4].kind, TextColumnKind::None);
}

// Every text and memo column says what a write may put in it, so that the layer checks a new column
// from its first write on.
TEST(SchemaFiles, EveryTextColumnHasAKind) {
    QStringList unkind;
    for (const Table &t : SuiteTables())
        for (const Column &c : t.columns)
            if ((c.type == QLatin1String("text") || c.type == QLatin1String("memo")) &&
                c.kind == TextColumnKind::None)
                unkind << t.file + ": " + t.name + "." + c.name;
    EXPECT_TRUE(unkind.isEmpty()) << "text columns of no kind (short, free or data):\n"
                                  << unkind.join('\n').toStdString();
}

// Every decimal column names its field, as a refusal of a figure beyond its range names it; columns
// of one name share their declaration and caption, as MariaDB's refusal names only the column. The
// range of each family is what both engines hold and every read reads back.
TEST(SchemaFiles, EveryFigureColumnHasACaptionAndItsFamilysRange) {
    QStringList uncaptioned, unlike;
    // Holds the column last seen under each name, so a column is compared with the one before it.
    // With scales 2, 2, 3, 2 in turn, both the third and the fourth are listed.
    QHash<QString, Column> byName;
    for (const Table &t : SuiteTables())
        for (const Column &c : t.columns) {
            if (c.type != QLatin1String("decimal"))
                continue;
            if (c.caption.isEmpty())
                uncaptioned << t.file + ": " + t.name + "." + c.name;
            const auto seen = byName.constFind(c.name.toLower());
            if (seen != byName.cend() &&
                (seen->size != c.size || seen->scale != c.scale || seen->caption != c.caption))
                unlike << t.name + "." + c.name;
            byName.insert(c.name.toLower(), c);
        }
    EXPECT_TRUE(uncaptioned.isEmpty()) << "decimal columns of no caption (field:CAPTION):\n"
                                       << uncaptioned.join('\n').toStdString();
    EXPECT_TRUE(unlike.isEmpty()) << unlike.join('\n').toStdString();

    // The second figure is the first plus half a unit of its last place: 99999.99 becomes
    // 99999.995, the least that rounding to two places would carry out of the range. Scale 6 does
    // not widen the range: (18,6) and (20,6) both end at the figure of (14,2).
    const struct {
        int precision, scale;
        const char *largest, *leastBeyond;
    } families[] = {
        {14, 2, "999999999999.99", "999999999999.995"},
        {14, 3, "99999999999.999", "99999999999.9995"},
        {7, 2, "99999.99", "99999.995"},
        {18, 6, "999999999999.99", "999999999999.995"},
        {20, 6, "999999999999.99", "999999999999.995"},
        {10, 2, "99999999.99", "99999999.995"},
        {12, 2, "9999999999.99", "9999999999.995"},
    };
    for (const auto &f : families) {
        Column c;
        c.type = "decimal";
        c.size = f.precision;
        c.scale = f.scale;
        EXPECT_EQ(RangeOf(c).largest(), f.largest) << f.precision << "," << f.scale;
        EXPECT_EQ(RangeOf(c).leastBeyond(), f.leastBeyond) << f.precision << "," << f.scale;
    }
}

// Every table and column that a statement of the programs names exists in the schema. The check
// reads the string literals of the sources (outside tests/): each table named must be defined, and
// in a literal that names tables, every word that begins with one of their column prefixes must be
// a column. The statements themselves run on both engines in each module's own tests.
TEST(SchemaFiles, HoldEveryTableAndColumnTheCodeNames) {
    const QVector<Table> tables = SuiteTables();
    QHash<QString, QString> prefixOf; // table -> prefix its columns share
    QSet<QString> columns;
    for (const Table &t : tables) {
        // Starts as the first column's whole name and loses letters at its end until every column
        // begins with it: udrfnbr followed by udflag leaves "ud". The loop ends at the latest with
        // the empty string, which begins every name.
        QString prefix = t.columns.value(0).name;
        for (const Column &c : t.columns) {
            columns.insert(c.name.toLower());
            while (!c.name.startsWith(prefix))
                prefix.chop(1);
        }
        // A shared start of fewer than two letters would match too many ordinary words, so it is
        // stored empty and only the table's name is checked.
        prefixOf.insert(t.name.toLower(), prefix.size() >= 2 ? prefix.toLower() : QString());
    }
    // SQL words that would pass for unknown columns if a prefix such as "de" or "da" were in use.
    // They are in lower case because the words compared with them are lowered first.
    static const QSet<QString> keywords{"desc", "delete",   "default", "distinct", "decimal", "drop",
                                        "date", "datetime", "day",     "select",   "set",     "sum"};
    // An escaped character is taken as a pair, so \" does not end the literal. A statement split
    // over several literals is checked piece by piece.
    const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    const QRegularExpression tableName(QStringLiteral(R"(\b(kovarin_\w+|js_(?:master|detail)1?)\b)"));
    const QRegularExpression quotedValue(QStringLiteral("'[^']*'"));
    // The lookahead leaves out a word followed by an opening parenthesis, such as count( or sum(.
    const QRegularExpression word(QStringLiteral(R"(\b([A-Za-z_][A-Za-z0-9_]*)\b(?!\s*\())"));
    QStringList problems;
    QDirIterator it(QStringLiteral(LUMORA_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(QStringLiteral(LUMORA_SOURCE_DIR).size() + 1);
        // "build" has no slash, so folders such as build-debug are passed over as well.
        if (relative.startsWith("tests/") || relative.startsWith("build"))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            QString lit = m.next().captured(1);
            lit.remove(quotedValue); // values such as 'dd00000001' are no names
            QStringList prefixes;
            for (auto t = tableName.globalMatch(lit); t.hasNext();) {
                const QString name = t.next().captured(1).toLower();
                // An unknown table is reported once here and adds no prefix, so its columns raise
                // no further reports.
                if (!prefixOf.contains(name))
                    problems << relative + ": table " + name;
                else if (!prefixOf.value(name).isEmpty())
                    prefixes << prefixOf.value(name);
            }
            // A literal that gave no prefix, such as a plain message, has no words to check.
            for (auto w = word.globalMatch(lit); w.hasNext() && !prefixes.isEmpty();) {
                const QString id = w.next().captured(1).toLower();
                // A column of any table is accepted, not just one of the tables named in this
                // literal.
                if (keywords.contains(id) || prefixOf.contains(id) || columns.contains(id))
                    continue;
                // With prefix "ud", an undefined udflagg is reported, while an alias such as total
                // is not. The bare prefix is let through too.
                for (const QString &prefix : prefixes)
                    if (id.startsWith(prefix) && id.size() > prefix.size())
                        problems << relative + ": column " + id + " in \"" + lit.left(60) + "\"";
            }
        }
    }
    // Two tables of one prefix in a literal report the same word twice.
    problems.removeDuplicates();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

class SchemaOnEngines : public DatabaseTest {};

TEST_P(SchemaOnEngines, EveryTableHasItsColumnsAndTwinsMatch) {
    for (const Table &t : SuiteTables()) {
        // The condition is never true, so no row comes back, yet the recordset still carries the
        // column names.
        ASSERT_EQ(RunSql("select * from " + t.name + " where 1 = 0"), kOk) << t.name.toStdString();
        const auto rs = GetRecordset();
        QStringList defined;
        for (const Column &c : t.columns)
            defined << c.name;
        // Order counts as well as names: the copy by "insert into ... select *" in the next test
        // pairs columns by position.
        EXPECT_EQ(rs->columns(), defined) << t.name.toStdString();
    }
}

// A repeated key and a null key must both be refused, with whatever status the engine gives. The
// search for 'aB' finds the stored 'Ab', and the copied row keeps its original spelling.
TEST_P(SchemaOnEngines, KeysAreUniqueAndTextsIgnoreLatinCase) {
    exec("insert into kovarin_dingdan (udrfnbr, udflag) values ('202401050001', 'Ab')");
    EXPECT_NE(RunSql("insert into kovarin_dingdan (udrfnbr) values ('202401050001')"), kOk);
    EXPECT_NE(RunSql("insert into kovarin_dayinduilie (ddrfnbr) values (null)"), kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udflag = 'aB'"), "1");
    // The history twin takes the same row.
    exec("insert into kovarin_dingdan1 select * from kovarin_dingdan");
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan1"), "Ab");
}

// (7 + 8) / 2 / 2 is 3.75 and 7 / 2 is 3.5, where whole-number division would give 3 for both.
// Both results are exact in binary, so they can be compared for equality.
TEST_P(SchemaOnEngines, AmountsDivideAlikeOnBothEngines) {
    exec("insert into kovarin_dingdan (udrfnbr, udysjine, udnumber) values ('a', 7, 2), ('b', 8, 2)");
    EXPECT_EQ(scalar("select sum(udysjine) / count(*) / 2 from kovarin_dingdan").toDouble(), 3.75);
    EXPECT_EQ(scalar("select udysjine / udnumber from kovarin_dingdan where udrfnbr = 'a'").toDouble(), 3.5);
}

// The insert leaves out hgmany and hgjifen, so they take their defaults. These must be 0 and not
// null, as null + 100 stays null. The second figure also shows that the column can go below zero.
TEST_P(SchemaOnEngines, ANewMemberStartsWithNothingOnTheCard) {
    exec("insert into kovarin_hygl (hgrfnbr, hgname) values ('hg000001', '王建国')");
    exec("update kovarin_hygl set hgmany = hgmany + 100, hgjifen = hgjifen - 5");
    EXPECT_EQ(scalar("select hgmany from kovarin_hygl").toDouble(), 100);
    EXPECT_EQ(scalar("select hgjifen from kovarin_hygl").toDouble(), -5);
}

TEST_P(SchemaOnEngines, CreatingAgainKeepsTheRows) {
    exec("insert into kovarin_dayinduilie (ddrfnbr) values ('dd00000001')");
    // The tables already exist and hold a row, so this second run must succeed and leave them as
    // they are.
    ASSERT_EQ(CreateSuiteDatabase(lumora::testing::TestCreateOptions()), kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "1");
}

// Tests written with TEST_P run only once their suite is instantiated with parameters.
LUMORA_ON_BOTH_ENGINES(SchemaOnEngines);
