// Blank handling, like patterns, and the time texts statements compare.
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "db/timewindow.h"

#include "test_database.h"
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::DatabaseTest;

// StoredText takes only the text, so the program name set beforehand decides whether the outer
// blanks stay. The same kind of input keeps its blanks under "frontcounter" and loses them under
// "masterdata".
TEST(StoredText, TrimsTheBlanksAroundWhereTheProgramTrims) {
    struct Case {
        const char *program, *in, *out;
    } cases[] = {
        {"frontcounter", "  x  ", "  x  "}, // the till keeps blanks
        {"masterdata", "  x'  ", "x'"},     // the catalogue trims
        {"passdesk", " \\ ", "\\"},
        {"insightdesk", "", ""},
    };
    for (const Case &c : cases) {
        SetProgramName(c.program);
        EXPECT_EQ(StoredText(c.in), QString::fromUtf8(c.out)) << c.program << " [" << c.in << "]";
    }
    // The name outlives the loop; without this reset, tests that run later would still see
    // "insightdesk".
    SetProgramName(QString());
}

// Runs inside the text shrink to one blank and those at the ends vanish, so a text of blanks alone
// comes out empty.
TEST(CollapseBlanks, OneBlankBetweenWordsNoneAround) {
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"  宫保鸡丁   2   例  ", "宫保鸡丁 2 例"},
        {"a\t\tb", "a\t\tb"},                 // tabs are kept
        {"a\u3000\u3000b", "a\u3000\u3000b"}, // so is the full-width blank
        {"   ", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CollapseBlanks(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

class LikePatterns : public DatabaseTest {};

// "%", "_" and "!" typed into a search box are characters to find, on both engines, whether the
// pattern asks for a beginning or a part.
TEST_P(LikePatterns, WildcardsTypedAreMatchedAsText) {
    // Most names have a neighbour that a live wildcard would also find: "50xoff" beside "50%off",
    // "axb" beside "a_b".
    for (const char *name : {"50%off", "50xoff", "a_b", "axb", "x!y", "xy", "pre50%"})
        exec("insert into kovarin_dingdan (udrfnbr, uddesc) values (?, ?)", {QString::fromUtf8(name), "d"});
    // Runs the search, then reads the rows from the record set RunSql left behind. The fixed order
    // lets callers compare whole lists. The check inside is EXPECT because a fatal ASSERT cannot
    // be used in a lambda that returns a value.
    const auto matches = [&](const QString &pattern) {
        QStringList found;
        EXPECT_EQ(RunSql("select udrfnbr from kovarin_dingdan where udrfnbr like ?" + kLikeEscape +
                             " order by udrfnbr",
                         {pattern}),
                  kOk);
        for (auto rs = GetRecordset(); rs && !rs->eof(); rs->moveNext())
            found << rs->value(0).toString();
        return found;
    };
    EXPECT_EQ(matches(LikePrefix("50%")), QStringList{"50%off"});
    EXPECT_EQ(matches(LikePrefix("a_")), QStringList{"a_b"});
    EXPECT_EQ(matches(LikePrefix("x!")), QStringList{"x!y"});
    // As a part, "0%" must skip "50xoff", which has the zero but no percent sign.
    EXPECT_EQ(matches(LikeContains("0%")), (QStringList{"50%off", "pre50%"}));
    EXPECT_EQ(matches(LikeContains("_")), QStringList{"a_b"});
    EXPECT_EQ(matches(LikeContains("off")), (QStringList{"50%off", "50xoff"}));
}

LUMORA_ON_BOTH_ENGINES(LikePatterns);

// Qt's own formatter supplies the expected text, so the cases hold only inputs.
TEST(TimeAndDayTexts, WriteWhatTheLocalesFormatterWrites) {
    const QDateTime times[] = {
        QDateTime(QDate(2025, 1, 1), QTime(5, 0, 0)),
        QDateTime(QDate(2026, 1, 1), QTime(4, 59, 59, 999)), // the fraction is not written
        QDateTime(QDate(2024, 2, 29), QTime(0, 0)),
        QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(1000, 10, 9), QTime(8, 7, 6)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(999, 1, 2), QTime(3, 4, 5)), // other than four digits: the formatter's own
        QDateTime(QDate(10000, 1, 2), QTime(3, 4, 5)),
        QDateTime(QDate(2025, 6, 1), QTime(12, 0), QTimeZone::utc()),
        QDateTime(QDate(2025, 1, 1), QTime(25, 0)), // a time of no clock: the day's start
    };
    for (const QDateTime &when : times) {
        EXPECT_EQ(TimeText(when), when.toString(kWindowTimeFormat))
            << when.toString(Qt::ISODateWithMs).toStdString();
        // Qt's ISO form covers years 0 to 9999 only, so for the year 10000 DayText must return an
        // empty text.
        EXPECT_EQ(DayText(when.date()), when.date().toString(Qt::ISODate))
            << when.toString(Qt::ISODateWithMs).toStdString();
    }
    // QString compares null and empty as equal, so either passes here.
    EXPECT_EQ(TimeText(QDateTime()), QString());
    EXPECT_EQ(DayText(QDate()), QString());
}
