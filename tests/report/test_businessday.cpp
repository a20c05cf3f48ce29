// The business day and the remembered report window.
#include "db/settings.h"
#include "report/businessday.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::report;

namespace {

// A text that does not fit kWindowTimeFormat gives an invalid QDateTime and no error, so the
// clocks below must be spelled exactly in that format.
QDateTime At(const char *text) {
    return QDateTime::fromString(QString::fromLatin1(text), kWindowTimeFormat);
}

} // namespace

TEST(BusinessDay, DateAndWindowAtTheEdges) {
    struct Case {
        const char *clock;
        const char *start;
        const char *end;
    };
    // A day runs from 05:00:00 to 04:59:59 on the next calendar date. At 2026-03-10 04:59:59 the
    // window that began on the 9th is in its last second; one second later the window of the 10th
    // begins.
    const Case cases[] = {
        {"2026-03-10 04:59:59", "2026-03-09 05:00:00", "2026-03-10 04:59:59"},
        {"2026-03-10 05:00:00", "2026-03-10 05:00:00", "2026-03-11 04:59:59"},
        {"2026-03-10 23:59:59", "2026-03-10 05:00:00", "2026-03-11 04:59:59"},
        {"2026-03-11 00:00:00", "2026-03-10 05:00:00", "2026-03-11 04:59:59"},
        {"2026-03-01 03:00:00", "2026-02-28 05:00:00", "2026-03-01 04:59:59"}, // month end
        {"2028-03-01 04:00:00", "2028-02-29 05:00:00", "2028-03-01 04:59:59"}, // leap day
        {"2027-01-01 04:59:59", "2026-12-31 05:00:00", "2027-01-01 04:59:59"}, // year end
        {"2026-12-31 05:00:00", "2026-12-31 05:00:00", "2027-01-01 04:59:59"},
    };
    for (const Case &c : cases) {
        const TimeWindow w = CurrentBusinessDay(At(c.clock));
        EXPECT_EQ(w.startText(), QString::fromLatin1(c.start)) << c.clock;
        EXPECT_EQ(w.endText(), QString::fromLatin1(c.end)) << c.clock;
        // The business date is the window's start date and not the clock's own: 2026-03-11
        // 00:00:00 still gives 2026-03-10.
        EXPECT_EQ(BusinessDate(At(c.clock)), w.start.date()) << c.clock;
    }
}

TEST(BusinessDay, RememberedWindowIsReadBackWholeOrFallsBackToTheBusinessDay) {
    lumora::testing::TempStation station;
    // Before 05:00, so the fallback day starts on the date before: 2026-05-01 05:00:00 to
    // 2026-05-02 04:59:59.
    const QDateTime clock = At("2026-05-02 02:30:00");
    const TimeWindow day = CurrentBusinessDay(clock);
    EXPECT_EQ(ReadRememberedWindow(clock), day) << "a fresh config.ini";

    const TimeWindow chosen{At("2026-04-01 11:15:30"), At("2026-04-30 22:45:10")};
    ASSERT_EQ(WriteRememberedWindow(chosen), db::kOk);
    EXPECT_EQ(ReadRememberedWindow(clock), chosen) << "date and time alike";

    struct Case {
        const char *start;
        const char *end;
    };
    // In each row one end is readable. The result must still be the whole business day, not the
    // good end joined to a default for the bad one.
    const Case unreadable[] = {
        {"2026-04-01", "2026-04-30 22:45:10"},          // a date without its time
        {"2026-04-01 11:15:30", "yesterday"},           // no date
        {"2026-02-30 11:15:30", "2026-04-30 22:45:10"}, // no such day
        {"", "2026-04-30 22:45:10"},                    // missing
    };
    for (const Case &c : unreadable) {
        // Written straight to the ini, since a TimeWindow holds dates and could not carry these
        // broken texts through WriteRememberedWindow.
        db::WriteIni(db::kSectionSettings, kWindowStartKey, QString::fromUtf8(c.start));
        db::WriteIni(db::kSectionSettings, kWindowEndKey, QString::fromUtf8(c.end));
        EXPECT_EQ(ReadRememberedWindow(clock), day) << c.start << " / " << c.end;
    }
}

TEST(BusinessDay, AWindowThatCannotBeWrittenSaysSo) {
    lumora::testing::TempStation station;
    // config.ini as a folder: no file can be written there.
    ASSERT_TRUE(QFile::remove(station.path(QStringLiteral("config.ini"))));
    // mkpath cannot make a folder while a file holds its name, hence the removal first.
    ASSERT_TRUE(QDir(station.folder()).mkpath(QStringLiteral("config.ini")));
    EXPECT_NE(WriteRememberedWindow(CurrentBusinessDay(At("2026-05-02 12:00:00"))), db::kOk);
}
