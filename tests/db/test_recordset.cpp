// The compact keeping of result sets: every value comes back as it was read or given, whatever its
// type, a NULL apart from the empty text, equal texts each their own value, rows() alike with the
// fields read one by one, and a built set read from two threads at once.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/recordset.h"
#include "db/status.h"
#include "test_database.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <thread>

using namespace lumora::db;
using lumora::testing::DatabaseTest;

namespace {

// Every field of rs read through value(row, column) and through the current row, against rows().
void ExpectRowsAlike(RecordSet rs) {
    const QVector<QVariantList> &rows = rs.rows();
    ASSERT_EQ(rows.size(), rs.recordCount());
    rs.moveFirst();
    for (int r = 0; r < rs.recordCount(); ++r, rs.moveNext()) {
        ASSERT_EQ(rows[r].size(), rs.fieldCount()) << r;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const QVariant v = rs.value(r, c);
            EXPECT_EQ(v.metaType(), rows[r][c].metaType());
            EXPECT_EQ(v.isNull(), rows[r][c].isNull());
            EXPECT_EQ(v, rows[r][c]);
            EXPECT_EQ(rs.value(c), v);
        }
    }
}

} // namespace

TEST(RecordSetCells, EveryValueComesBackAsGiven) {
    const QVariantList given{QVariant(),
                             QVariant(QMetaType::fromType<QString>()), // a typed NULL
                             QString(),                                // a null text, not NULL
                             QString(""),
                             QString("宫保鸡丁"),
                             std::numeric_limits<int>::min(),
                             std::numeric_limits<uint>::max(),
                             std::numeric_limits<qlonglong>::min(),
                             std::numeric_limits<qulonglong>::max(),
                             -0.0,
                             128.5,
                             true,
                             QByteArray("\0x", 2),
                             QDateTime(QDate(2025, 3, 1), QTime(12, 0))};
    const RecordSet rs(QStringList(given.size(), QString("f")), {given, given});
    ASSERT_EQ(rs.recordCount(), 2);
    for (int c = 0; c < given.size(); ++c) {
        SCOPED_TRACE(c);
        for (int r = 0; r < 2; ++r) {
            const QVariant v = rs.value(r, c);
            EXPECT_EQ(v.metaType(), given[c].metaType());
            EXPECT_EQ(v.isNull(), given[c].isNull());
            EXPECT_EQ(v.toString().isNull(), given[c].toString().isNull());
            EXPECT_EQ(v, given[c]);
        }
    }
    EXPECT_EQ(rs.rows(), QVector<QVariantList>({given, given}));
    ExpectRowsAlike(rs);
    EXPECT_TRUE(rs.value(2, 0).isNull());
    EXPECT_TRUE(rs.value(0, int(given.size())).isNull());
}

TEST(RecordSetCells, ADecimalComesBackWithItsUnitsAndScale) {
    // As a statements module writes amounts into a set, and a fill reads them without their text.
    const std::pair<std::int64_t, int> decimals[] = {
        {1050, 2}, {-1, 6}, {0, 3}, {std::numeric_limits<std::int64_t>::min(), 0}, {7, 18}, {12, 19}};
    RecordSet::Builder built({"amount"});
    for (const auto &[units, scale] : decimals)
        built.add(QVariant::fromValue(decimal::BoundDecimal{units, scale}));
    const RecordSet read = built.take();
    RecordSet::Builder copied({"amount"});
    for (int r = 0; r < read.recordCount(); ++r)
        copied.copy(read, r, 0);
    const RecordSet copy = copied.take();
    ASSERT_EQ(copy.recordCount(), int(std::size(decimals)));
    for (int r = 0; r < copy.recordCount(); ++r) {
        const auto [units, scale] = decimals[r];
        SCOPED_TRACE(testing::Message() << units << " at " << scale);
        const QVariant v = copy.value(r, 0);
        ASSERT_EQ(v.metaType(), QMetaType::fromType<decimal::BoundDecimal>());
        EXPECT_EQ(v.value<decimal::BoundDecimal>().units, units);
        EXPECT_EQ(v.value<decimal::BoundDecimal>().scale, scale);
        const RecordSet::Field f = copy.field(r, 0);
        if (scale <= 18) {
            EXPECT_EQ(v.toString(), decimal::FixedText(units, scale, scale));
            EXPECT_EQ(f.kind, RecordSet::Field::Decimal);
            EXPECT_EQ(f.units, units);
            EXPECT_EQ(f.scale, scale);
        } else {
            EXPECT_EQ(f.kind, RecordSet::Field::Other); // no int64 of units has so many decimals
        }
    }
}

// The server's DECIMAL as the layer reads it: the real nearest to it as a value, its units and scale
// as a field, so that a figure reads it without the real; alike once copied. Past 2^53 units, the
// real alone.
TEST(RecordSetCells, ADecimalReadAsARealKeepsItsUnits) {
    const std::pair<std::int64_t, int> decimals[] = {
        {1050, 2}, {-5, 2}, {0, 3}, {7, 0}, {std::int64_t(1) << 53, 2}, {(std::int64_t(1) << 53) + 1, 2}};
    RecordSet::Builder built({"amount"});
    for (const auto &[units, scale] : decimals)
        built.addDecimalReal(units, scale);
    const RecordSet read = built.take();
    RecordSet::Builder copied({"amount"});
    for (int r = 0; r < read.recordCount(); ++r)
        copied.copy(read, r, 0);
    const RecordSet copy = copied.take();
    for (const RecordSet *set : {&read, &copy}) {
        for (int r = 0; r < set->recordCount(); ++r) {
            const auto [units, scale] = decimals[r];
            SCOPED_TRACE(testing::Message() << units << " at " << scale);
            const QVariant v = set->value(r, 0);
            ASSERT_EQ(v.typeId(), QMetaType::Double);
            EXPECT_EQ(v.toDouble(), double(units) / double(decimal::Pow10(scale)));
            const RecordSet::Field f = set->field(r, 0);
            if (units <= std::int64_t(1) << 53) {
                EXPECT_EQ(f.kind, RecordSet::Field::Decimal);
                EXPECT_EQ(f.units, units);
                EXPECT_EQ(f.scale, scale);
                EXPECT_EQ(FigureOf<Money>(*set, r, 0, f), Money::FromValue(v));
            } else {
                EXPECT_EQ(f.kind, RecordSet::Field::Real);
            }
        }
    }
}

TEST(RecordSetCells, RowsOfAnotherWidthComeBackAsGiven) {
    const QVector<QVariantList> given{{"a", 1}, {"b"}, {"c", 2, 3}};
    const RecordSet rs({"name", "n"}, given);
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.rows(), given);
    EXPECT_EQ(rs.value(0, 1), QVariant(1));
    EXPECT_TRUE(rs.value(1, 1).isNull());
}

TEST(RecordSetCells, EqualTextsAreEachTheirOwnValue) {
    // Equal texts, kept once, and texts copied into a second set that outlives the first.
    RecordSet::Builder built({"name", "other"});
    for (const char *text : {"现金", "现金", "会员卡", "现金", "", "现金"}) {
        built.add(QString(text));
        built.add(QString("x"));
    }
    RecordSet first = built.take();
    RecordSet::Builder copied({"name"});
    for (int r = first.recordCount() - 1; r >= 0; --r)
        copied.copy(first, r, 0);
    copied.add(QString("会员卡"));
    copied.copy(first, 99, 0); // no such row: NULL
    const RecordSet second = copied.take();
    QString changed = first.value(0, 0).toString();
    changed.append("!");
    first.close();
    EXPECT_EQ(first.recordCount(), 0);
    EXPECT_EQ(changed, "现金!");
    const QStringList expected{"现金", "", "现金", "会员卡", "现金", "现金", "会员卡"};
    ASSERT_EQ(second.recordCount(), int(expected.size()) + 1);
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(second.value(r, 0).toString(), expected[r]) << r;
    EXPECT_FALSE(second.value(1, 0).isNull());
    EXPECT_TRUE(second.value(int(expected.size()), 0).isNull());
    ExpectRowsAlike(second);
}

TEST(RecordSetCells, TextsGivenAsBytesAreKeptOnce) {
    // As an engine gives them, beside texts given as QString and NULLs: each text of bytes comes back
    // as that text (the empty one, also from no bytes at all, apart from NULL), equal ones at one place
    // whether the field above holds the same text, another one or NULL.
    const struct {
        const char *bytes; // nullptr with no text: NULL
        const char *text;  // given as QString instead
        const char *expected;
    } steps[] = {{"现金", nullptr, "现金"},
                 {"现金", nullptr, "现金"},
                 {"会员卡", nullptr, "会员卡"},
                 {nullptr, "现金", "现金"},
                 {"现金", nullptr, "现金"},
                 {nullptr, nullptr, nullptr},
                 {"现金", nullptr, "现金"},
                 {"", nullptr, ""},
                 {nullptr, "", ""},
                 {"", nullptr, ""},
                 {"𠮷野家", nullptr, "𠮷野家"},
                 {"会员卡", nullptr, "会员卡"}};
    RecordSet::Builder built({"name"});
    for (const auto &step : steps) {
        if (step.bytes)
            built.addText(step.bytes, qsizetype(std::strlen(step.bytes)));
        else if (step.text)
            built.add(QString(step.text));
        else
            built.add(QVariant());
    }
    built.addText(nullptr, 0);
    const RecordSet rs = built.take();
    ASSERT_EQ(rs.recordCount(), int(std::size(steps)) + 1);
    QHash<QString, qsizetype> placeOf; // of the texts given as bytes
    for (int r = 0; r < rs.recordCount(); ++r) {
        SCOPED_TRACE(r);
        const bool last = r == int(std::size(steps));
        const char *expected = last ? "" : steps[r].expected;
        const QVariant v = rs.value(r, 0);
        ASSERT_EQ(v.isNull(), expected == nullptr);
        if (!expected)
            continue;
        EXPECT_EQ(v.metaType(), QMetaType::fromType<QString>());
        EXPECT_EQ(v.toString(), QString::fromUtf8(expected));
        EXPECT_FALSE(v.toString().isNull());
        if (last || steps[r].bytes) {
            const qsizetype place = rs.field(r, 0).place;
            EXPECT_EQ(placeOf.value(v.toString(), place), place);
            placeOf.insert(v.toString(), place);
        }
    }
    EXPECT_EQ(placeOf.size(), 4);
    ExpectRowsAlike(rs);
}

TEST(RecordSetCells, AnArrangedSetReadsItsRowsFromOthers) {
    // A base of lines, and heads whose key and name columns stand in for the base's in each row.
    const RecordSet base({"key", "name", "amount", "time"}, {{"l1", "", 12.5, "2025-01-01 10:00:00"},
                                                             {"l2", "", QVariant(), "2025-01-01 10:00:00"},
                                                             {"l3", "", -0.01, QVariant()}});
    const RecordSet heads({"name", "key"}, {{"川菜", "k1"}, {"凉菜", QVariant()}});
    struct Case {
        RecordSet::Pick pick;
        QVariantList row;
    };
    const Case cases[] = {
        {{2, 0}, {"k1", "川菜", -0.01, QVariant()}},
        {{0, 1}, {QVariant(), "凉菜", 12.5, "2025-01-01 10:00:00"}},
        {{-1, 0}, {"k1", "川菜", QVariant(), QVariant()}}, // no base row: its figures NULL
        {{1, -1}, {QVariant(), QVariant(), QVariant(), "2025-01-01 10:00:00"}}, // no head
        {{0, 0}, {"k1", "川菜", 12.5, "2025-01-01 10:00:00"}},
        {{7, 9}, {QVariant(), QVariant(), QVariant(), QVariant()}}, // rows that are not there: none
    };
    std::vector<RecordSet::Pick> picks;
    for (const Case &c : cases)
        picks.push_back(c.pick);
    RecordSet copy = base; // the arranged set holds the rows, not this handle
    const RecordSet arranged = RecordSet::Arranged(copy, heads, picks);
    copy.close();
    // Arranged again, as a report orders its rows twice: the last four rows, last first.
    const RecordSet again = RecordSet::Arranged(arranged, RecordSet(), {{5, -1}, {4, -1}, {3, -1}, {2, -1}});
    ASSERT_EQ(arranged.recordCount(), int(std::size(cases)));
    EXPECT_EQ(arranged.columns(), base.columns());
    for (int r = 0; r < arranged.recordCount(); ++r) {
        SCOPED_TRACE(r);
        for (int c = 0; c < arranged.fieldCount(); ++c) {
            const QVariant v = arranged.value(r, c);
            EXPECT_EQ(v, cases[r].row[c]) << c;
            EXPECT_EQ(v.isNull(), cases[r].row[c].isNull()) << c;
            const RecordSet::Field f = arranged.field(r, c);
            EXPECT_EQ(f.kind == RecordSet::Field::Null, v.isNull()) << c;
            if (f.kind == RecordSet::Field::Text) {
                EXPECT_EQ(*f.text, v.toString()) << c;
                EXPECT_LT(f.place, arranged.textPlaces()) << c;
            }
            if (f.kind == RecordSet::Field::Real) {
                EXPECT_EQ(f.real, v.toDouble()) << c;
            }
            if (r >= 2) {
                EXPECT_EQ(again.value(int(std::size(cases)) - 1 - r, c), v) << c;
            }
        }
    }
    // One text at one place; a base's text and a head's never share one.
    EXPECT_EQ(arranged.field(0, 1).place, arranged.field(2, 1).place);
    EXPECT_NE(arranged.field(0, 1).place, arranged.field(1, 1).place);
    EXPECT_NE(arranged.field(1, 3).place, arranged.field(0, 1).place);
    // Copied field by field (texts of the base and of the heads in turn) into a set of its own.
    RecordSet::Builder built(arranged.columns());
    for (int r = 0; r < arranged.recordCount(); ++r)
        for (int c = 0; c < arranged.fieldCount(); ++c)
            built.copy(arranged, r, c);
    const RecordSet copied = built.take();
    EXPECT_EQ(copied.rows(), arranged.rows());
    ExpectRowsAlike(arranged);
    ExpectRowsAlike(again);
}

class RecordSetReads : public DatabaseTest {};

TEST_P(RecordSetReads, LargeNumbersAndNullsComeBackExactlyOnBothEngines) {
    const struct {
        const char *key;
        std::optional<Money> amount; // decimal(14,2)
        QVariant text;
    } rows[] = {
        {"202401050001", Money::Parse("999999999999.99"), "甲"},
        {"202401050002", Money::Parse("-123456789012.34"), ""},
        {"202401050003", Money::Parse("0.01"), QVariant()},
        {"202401050004", std::nullopt, "甲"},
        {"202401050005", Money::Parse("1.005"), "甲"},
    };
    for (const auto &r : rows)
        exec("insert into kovarin_dingdan (udrfnbr, udysjine, udflag) values (?, ?, ?)",
             {r.key, r.amount ? r.amount->bound() : QVariant(), r.text});
    // The widest whole numbers that read (a larger one is too large for a Money and fails the read).
    ASSERT_EQ(RunSql("select udrfnbr, udysjine, udflag, 999999999999 as big, -999999999999 as negative"
                     " from kovarin_dingdan order by udrfnbr"),
              kOk);
    const RecordSet rs = *GetRecordset();
    ASSERT_EQ(rs.recordCount(), int(std::size(rows)));
    for (int r = 0; r < rs.recordCount(); ++r) {
        SCOPED_TRACE(rows[r].key);
        EXPECT_EQ(rs.value(r, 0).toString(), rows[r].key);
        EXPECT_EQ(Money::FromValue(rs.value(r, 1)), rows[r].amount);
        EXPECT_EQ(rs.value(r, 2).isNull(), rows[r].text.isNull());
        EXPECT_EQ(rs.value(r, 2).toString(), rows[r].text.toString());
        EXPECT_EQ(rs.value(r, 3).toLongLong(), 999999999999LL);
        EXPECT_EQ(rs.value(r, 4).toLongLong(), -999999999999LL);
    }
    ExpectRowsAlike(rs);
}

TEST_P(RecordSetReads, ASetReadOnOneThreadIsReadOnTwoOthersAtOnce) {
    for (int i = 0; i < 300; ++i)
        exec("insert into kovarin_dayinduilie (ddrfnbr, dddesc) values (?, ?)",
             {QString("dd%1").arg(i, 8, 10, QChar('0')),
              i % 7 == 0 ? QVariant() : QVariant(QString::number(i % 5))});
    ASSERT_EQ(RunSql("select ddrfnbr, dddesc from kovarin_dayinduilie order by ddrfnbr"), kOk);
    const auto shared = GetRecordset();
    ASSERT_EQ(shared->recordCount(), 300);
    // Both threads make rows() at once and read every field; neither may see the other's half.
    std::vector<QStringList> seen(2);
    std::vector<qsizetype> listed(2);
    std::vector<std::thread> readers;
    for (int t = 0; t < 2; ++t)
        readers.emplace_back([&, t] {
            const RecordSet &rs = *shared;
            listed[std::size_t(t)] = rs.rows().size();
            for (int r = 0; r < rs.recordCount(); ++r)
                seen[std::size_t(t)] << (rs.value(r, 1).isNull() ? QString("NULL")
                                                                 : rs.value(r, 1).toString()) +
                                            (rs.rows()[r][1] == rs.value(r, 1) ? "" : "?");
        });
    for (std::thread &t : readers)
        t.join();
    QStringList expected;
    for (int i = 0; i < 300; ++i)
        expected << (i % 7 == 0 ? QString("NULL") : QString::number(i % 5));
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(listed[std::size_t(t)], 300);
        EXPECT_EQ(seen[std::size_t(t)], expected);
    }
}

TEST_P(RecordSetReads, EqualTextsOfAReadAreKeptOnce) {
    // Five texts, the empty one and NULL in a column that seldom repeats the row above, beside a key
    // of its own in every row: each text of the read is kept at one place.
    const auto textOf = [](int i) {
        return i % 7 == 0    ? QVariant()
               : i % 11 == 0 ? QVariant(QString(""))
                             : QVariant(QString("说明%1").arg(i * 3 % 5));
    };
    for (int i = 0; i < 300; ++i)
        exec("insert into kovarin_dayinduilie (ddrfnbr, dddesc) values (?, ?)",
             {QString("dd%1").arg(i, 8, 10, QChar('0')), textOf(i)});
    ASSERT_EQ(RunSql("select ddrfnbr, dddesc from kovarin_dayinduilie where ddrfnbr like ? order by ddrfnbr",
                     {"dd%"}),
              kOk);
    const RecordSet rs = *GetRecordset();
    ASSERT_EQ(rs.recordCount(), 300);
    QHash<QString, qsizetype> placeOf;
    for (int r = 0; r < rs.recordCount(); ++r) {
        SCOPED_TRACE(r);
        const QVariant v = rs.value(r, 1);
        ASSERT_EQ(v.isNull(), textOf(r).isNull());
        if (v.isNull())
            continue;
        EXPECT_EQ(v.toString(), textOf(r).toString());
        const qsizetype place = rs.field(r, 1).place;
        EXPECT_EQ(placeOf.value(v.toString(), place), place);
        placeOf.insert(v.toString(), place);
    }
    EXPECT_EQ(placeOf.size(), 6);
    EXPECT_LE(rs.textPlaces(), 300 + 6);
}

TEST_P(RecordSetReads, AReadKeptPreparedGivesTheColumnsTheTableHasNow) {
    exec("create table read_columns (a varchar(10), b integer)");
    exec("insert into read_columns (a, b) values (?, ?)", {"甲", 1});
    const QString read = "select * from read_columns where a = ?";
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(RunSql(read, {"甲"}), kOk);
        EXPECT_EQ(GetRecordset()->columns(), (QStringList{"a", "b"}));
    }
    // The same text again after the table gained a column: its rows come with it, from the first read on.
    exec("alter table read_columns add column c varchar(10)");
    exec("update read_columns set c = ?", {"乙"});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(RunSql(read, {"甲"}), kOk);
        const RecordSet rs = *GetRecordset();
        EXPECT_EQ(rs.columns(), (QStringList{"a", "b", "c"}));
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.value(0, 2).toString(), "乙");
    }
    exec("drop table read_columns");
}

TEST_P(RecordSetReads, SqliteReadsGiveWhatQtsDriverGives) {
    if (onMysql())
        GTEST_SKIP() << "MariaDB's reads are compared with Qt's driver in test_clientrows.cpp";
    exec("insert into kovarin_dingdan (udrfnbr, udnumber, udysjine, udflag, uddesc) values (?, ?, ?, ?, ?)",
         {"202401050001", -4, Money::Parse("123456789012.35")->bound(), "进行中", ""});
    // Texts (the empty one, one beyond the first plane), whole numbers, reals, bytes (none among them)
    // and NULL, a column of each kind, and names as the driver gives them.
    const QString fields = QStringLiteral(
        "udrfnbr, uddesc, udflag, '𠮷野家' as far, udnumber, count(*) as n, 999999999999 as big, "
        "udysjine, udnumber / 3.0 as third, x'00ff' as bytes, x'' as no_bytes, udgjdate, null as missing, "
        "1 as \"quoted\"\"name\"");
    const QString from = QStringLiteral(" from kovarin_dingdan where udflag = ");
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "values bound" : "no values");
        const QString sql = "select " + fields + from + (bound ? "?" : "'进行中'") + " group by udrfnbr";
        const QVariantList values = bound ? QVariantList{QStringLiteral("进行中")} : QVariantList{};
        ASSERT_EQ(RunSql(sql, values), kOk);
        const RecordSet rs = *GetRecordset();
        ASSERT_EQ(rs.recordCount(), 1);
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        plain.setDatabaseName(EmbeddedDatabasePath());
        ASSERT_TRUE(plain.open());
        {
            QSqlQuery q(plain);
            q.setForwardOnly(true);
            q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
            ASSERT_TRUE(q.prepare(sql));
            for (const QVariant &v : values)
                q.addBindValue(v);
            ASSERT_TRUE(q.exec() && q.next());
            ASSERT_EQ(q.record().count(), rs.fieldCount());
            for (int i = 0; i < rs.fieldCount(); ++i) {
                SCOPED_TRACE(q.record().fieldName(i).toStdString());
                EXPECT_EQ(rs.fieldName(i), q.record().fieldName(i));
                const QVariant got = rs.value(0, i), expected = q.value(i);
                EXPECT_EQ(got.isNull(), expected.isNull());
                if (!expected.isNull()) {
                    EXPECT_EQ(got.typeId(), expected.typeId())
                        << got.typeName() << " / " << expected.typeName();
                    EXPECT_EQ(got, expected);
                    EXPECT_EQ(got.toString().isNull(), expected.toString().isNull());
                }
            }
        }
        plain.close();
        plain = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    }
}

LUMORA_ON_BOTH_ENGINES(RecordSetReads);
