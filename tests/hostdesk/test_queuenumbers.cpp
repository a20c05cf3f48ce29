// Queue numbers on both engines: taking a number (counter, entry, parties ahead and ticket in one
// transaction, never the same number twice), the counter's "设置", the list of a period and the
// done, delete and clear actions; the window driven once offscreen.
#include "db/connection.h"
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "hostdesk/queuenumbers.h"
#include "hostdesk/queuenumberwindow.h"
#include "platform/listgrid.h"
#include "test_database.h"
#include "test_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::hostdesk;
using lumora::testing::DatabaseTest;

namespace {

// The period stops at 23:45, not at midnight, so an entry of 23:50 on the same date is already
// outside it. Several tests below rest on that gap.
const QueuePeriod kToday{"2026-05-04 00:00:00", "2026-05-04 23:45:00"};
// Passed as the clock of a take, so that entry times and the period check do not depend on when
// the test runs.
const QDateTime kNoon(QDate(2026, 5, 4), QTime(12, 0, 0));

// Numbers come from the single row of kovarin_xh, entries go to kovarin_pd and tickets to the
// print queue. The tests act through the public functions and then read these three tables, since
// a take has to change all of them or none.
class QueueNumbers : public DatabaseTest {
protected:
    // A skip or fatal failure in the base SetUp ends just that function, so it has to be checked
    // again here before any SQL runs.
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Exactly one counter row must exist or a take is refused. NULL stands for a counter that
        // was never set.
        exec("delete from kovarin_xh");
        exec("insert into kovarin_xh (xh) values (NULL)");
    }
    // Writes an entry without touching the counter. A test that mixes such entries with takes has
    // to set the counter itself, or the numbers collide.
    void entry(const QString &key, const QString &time, int number, int size, const QString &flag = "等待") {
        exec("insert into kovarin_pd (pdrfnbr, pdtime, pdxh, pdrs, pdflag) values (?, ?, ?, ?, ?)",
             {key, time, number, size, flag});
    }
    // Uses EXPECT because gtest's ASSERT macros work only in functions returning void. After a
    // failure the caller still gets the struct, and its own checks fail too.
    TakenNumber take(int size, const QDateTime &clock = kNoon, const QueuePeriod &period = kToday) {
        TakenNumber taken;
        EXPECT_EQ(TakeQueueNumber(size, period, "pr000009", "小王", &taken, clock), db::kOk);
        return taken;
    }
    // The ticket text begins with the number, followed by the separator. Matching both from the
    // start keeps number 2 from finding the ticket of 20. The fields are number, party size and
    // parties ahead.
    QStringList ticketFields(const QString &number) {
        return db::UnpackTicketFields(
            scalar("select dddesc from kovarin_dayinduilie where ddtype = '排队序号' and dddesc like ?",
                   {number + "###%"}));
    }
    QString counter() { return scalar("select xh from kovarin_xh"); }
};

TEST_P(QueueNumbers, TakingANumberWritesCounterEntryAndTicketTogether) {
    // A fresh counter reads as 1, so the first number is 2; the entry and its ticket go with it.
    const TakenNumber first = take(4);
    EXPECT_EQ(first.number, 2);
    EXPECT_EQ(counter(), "2");
    EXPECT_EQ(first.key, "pd00000001");
    EXPECT_EQ(scalar("select pdxh from kovarin_pd where pdrfnbr = ?", {first.key}), "2");
    EXPECT_EQ(scalar("select pdrs from kovarin_pd where pdrfnbr = ?", {first.key}), "4");
    EXPECT_EQ(scalar("select pdflag from kovarin_pd where pdrfnbr = ?", {first.key}), "等待");
    EXPECT_TRUE(
        scalar("select pdtime from kovarin_pd where pdrfnbr = ?", {first.key}).startsWith("2026-05-04"));
    // These reads carry no condition and rely on the first take's ticket being the only one in the
    // queue, so they have to come before the second take.
    EXPECT_EQ(scalar("select ddprnbr from kovarin_dayinduilie"), "pr000009");
    EXPECT_EQ(scalar("select ddperson from kovarin_dayinduilie"), "小王");
    EXPECT_EQ(scalar("select ddtype from kovarin_dayinduilie"), "排队序号");
    EXPECT_EQ(ticketFields("2"), (QStringList{"2", "4", "0"}));

    const TakenNumber second = take(3);
    EXPECT_EQ(second.number, 3);
    // The first party still waits with number 2, which is below 3.
    EXPECT_EQ(second.ahead, 1);
    EXPECT_EQ(ticketFields("3"), (QStringList{"3", "3", "1"}));
}

TEST_P(QueueNumbers, PartiesAheadCountOnlyWaitingSmallerNumbersOfThePeriodAndNeverGoNegative) {
    entry("pd00000101", "2026-05-04 10:00:00", 5, 2);         // ahead
    entry("pd00000102", "2026-05-04 10:05:00", 6, 2, "完成"); // done: not ahead
    entry("pd00000103", "2026-05-03 22:00:00", 7, 2);         // yesterday: outside the period
    // The entries above bypassed the counter. Setting it to 7, the highest number used, makes the
    // next take hand out 8.
    exec("update kovarin_xh set xh = 7");

    struct Case {
        const char *what;
        QDateTime clock;
        qint64 ahead;
    } cases[] = {
        {"taken in the period", kNoon, 1},
        {"taken after 23:45, outside the period", QDateTime(QDate(2026, 5, 4), QTime(23, 50)), 2},
    };
    // The cases share the table and build on each other. Number 8 sees just the waiting 5 ahead.
    // Number 9 sees 5 and 8, which makes 2, although 9 itself is written at 23:50, after the
    // period.
    qint64 number = 8;
    for (const Case &c : cases) {
        const TakenNumber taken = take(2, c.clock);
        EXPECT_EQ(taken.number, number) << c.what;
        EXPECT_EQ(taken.ahead, c.ahead) << c.what;
        ++number;
    }
    // The first party of an empty period has none ahead (the old count answered -1 here).
    exec("delete from kovarin_pd");
    // At 23:59 the new entry is outside the period as well, so the period holds no entry at all,
    // not even the party's own. A count that subtracts the party itself would end at -1.
    const TakenNumber lone = take(2, QDateTime(QDate(2026, 5, 4), QTime(23, 59)));
    EXPECT_EQ(lone.ahead, 0);
    EXPECT_EQ(ticketFields(QString::number(lone.number)).value(2), "0");
}

TEST_P(QueueNumbers, TwoStationsTakingAtOnceGetDifferentNumbersEachWithEntryAndTicket) {
    constexpr int kStations = 2, kEach = 6;
    QStringList failures;
    QVector<qint64> numbers[kStations];
    lumora::testing::RunStations(kStations, [&](int station) {
        for (int i = 0; i < kEach; ++i) {
            TakenNumber taken;
            const QString status =
                TakeQueueNumber(2, kToday, "pr000009", "站" + QString::number(station), &taken, kNoon);
            if (status != db::kOk)
                failures << status;
            else
                numbers[station] << taken.number;
        }
    });
    ASSERT_TRUE(failures.isEmpty()) << failures.join(" | ").toStdString();
    // The set drops duplicates, so a size below 12 means that two takes got the same number.
    QSet<qint64> all;
    for (const auto &list : numbers)
        for (qint64 n : list)
            all.insert(n);
    EXPECT_EQ(all.size(), kStations * kEach) << "a number was handed out twice";
    // The twelve numbers must be 2 to 13 without a gap, and the counter must end at 1 + 12 = 13. A
    // take that lost the race may neither skip a number nor count twice.
    for (qint64 n = 2; n < 2 + kStations * kEach; ++n)
        EXPECT_TRUE(all.contains(n)) << n;
    EXPECT_EQ(counter(), QString::number(1 + kStations * kEach));
    EXPECT_EQ(scalar("select count(distinct pdxh) from kovarin_pd"), QString::number(kStations * kEach));
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddtype = '排队序号'"),
              QString::number(kStations * kEach));
    // Looks up each number's own ticket, so a right total made of a doubled and a missing ticket
    // would still fail.
    for (qint64 n : all)
        EXPECT_EQ(ticketFields(QString::number(n)).value(0), QString::number(n));
}

TEST_P(QueueNumbers, SetThenTakeAndTheCountersBounds) {
    // The box holds the last number given out, so the next take gives one more. 2147483646 is the
    // highest value accepted, as its successor 2147483647 just fits a signed 32-bit column. An
    // explicit 0 leads to 1, unlike the unset counter, which leads to 2.
    struct Case {
        const char *box;
        QString answer; // "OK" or the start of the message
        // Not read for refused input; the 0 there is a filler.
        qint64 next;
    } cases[] = {
        {"0", db::kOk, 1},
        {" 41 ", db::kOk, 42},
        {"70000", db::kOk, 70001}, // past 16 bits
        {"2147483646", db::kOk, 2147483647},
        {"2147483647", "当前序号必须是", 0},
        {"-1", "当前序号必须是", 0},
        {"1.5", "当前序号必须是", 0},
        {"abc", "当前序号必须是", 0},
        {"", "当前序号必须是", 0},
    };
    for (const Case &c : cases) {
        qint64 value = -1;
        const QString parsed = ParseCounter(c.box, &value);
        if (c.answer != db::kOk) {
            // Compares the start alone, since the message goes on after these words. Refused text
            // never reaches SetQueueCounter.
            EXPECT_TRUE(parsed.startsWith(c.answer)) << c.box;
            continue;
        }
        ASSERT_EQ(parsed, db::kOk) << c.box;
        ASSERT_EQ(SetQueueCounter(value), db::kOk) << c.box;
        EXPECT_EQ(take(1).number, c.next) << c.box;
    }
    // At the top of the column a take is refused and nothing is written.
    const QString before = scalar("select count(*) from kovarin_pd");
    TakenNumber none;
    EXPECT_EQ(TakeQueueNumber(1, kToday, "", "", &none, kNoon), kCounterAtLimit);
    EXPECT_EQ(scalar("select count(*) from kovarin_pd"), before);
    EXPECT_EQ(counter(), "2147483647");
}

TEST_P(QueueNumbers, AMissingOrDoubledCounterRowRefusesAndWritesNothing) {
    exec("delete from kovarin_xh");
    TakenNumber taken;
    EXPECT_EQ(TakeQueueNumber(2, kToday, "", "", &taken, kNoon), kCounterMissing);
    EXPECT_EQ(SetQueueCounter(5), kCounterMissing);
    // The values 3 and 9 add up to 12. A take that raised both rows before noticing the second
    // would leave 14 unless its transaction was rolled back.
    exec("insert into kovarin_xh (xh) values (3)");
    exec("insert into kovarin_xh (xh) values (9)");
    EXPECT_EQ(TakeQueueNumber(2, kToday, "", "", &taken, kNoon), kCounterNotSingle);
    EXPECT_EQ(scalar("select count(*) from kovarin_pd"), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    EXPECT_EQ(scalar("select sum(xh) from kovarin_xh"), "12") << "the counter went back with the refusal";
}

TEST_P(QueueNumbers, ThePartySizeMustBeAWholeNumberOfGuests) {
    // Text that is no whole number and a number out of range get different messages. 10000 shares
    // the message of 0 and -3, so that message covers both ends of the range.
    struct Case {
        const char *box;
        QString answer;
        int size;
    } cases[] = {
        {"4", db::kOk, 4},
        {" 12 ", db::kOk, 12},
        {"", kPartySizeInvalid, 0},
        {"abc", kPartySizeInvalid, 0},
        {"2.5", kPartySizeInvalid, 0},
        {"0", kPartySizeTooSmall, 0},
        {"-3", kPartySizeTooSmall, 0},
        {"10000", kPartySizeTooSmall, 0},
    };
    for (const Case &c : cases) {
        // Starts at -1, which no accepted case expects, so a parser that answers OK without
        // storing a size is noticed.
        int size = -1;
        EXPECT_EQ(ParsePartySize(c.box, &size), c.answer) << c.box;
        if (c.answer == db::kOk) {
            EXPECT_EQ(size, c.size) << c.box;
        }
    }
}

TEST_P(QueueNumbers, TheListFollowsPeriodAndStateAndTheActionsKeepToTheirRows) {
    // Key order would give the numbers 3, 1, 2 and time order 1, 3, 2, so the expected 1, 2, 3 can
    // come only from sorting by number.
    entry("pd00000001", "2026-05-04 09:00:00", 3, 2);
    entry("pd00000002", "2026-05-04 08:00:00", 1, 4);
    entry("pd00000003", "2026-05-04 10:00:00", 2, 5, "完成");
    entry("pd00000004", "2026-05-04 23:50:00", 4, 6); // after the period

    struct Case {
        QString state;
        QStringList numbers;
        // The sum of the party sizes in the listed rows, not the number of rows: 2 + 4 + 5 = 11
        // for all states, 2 + 4 = 6 waiting and 5 done. The party of 6 at 23:50 appears in none of
        // them.
        qint64 people;
    } cases[] = {
        {kQueueAllStates, {"1", "2", "3"}, 11},
        {kQueueWaiting, {"1", "3"}, 6},
        {kQueueDone, {"2"}, 5},
    };
    for (const Case &c : cases) {
        QString status;
        qint64 people = -1;
        auto rows = ReadQueue(kToday, c.state, &people, &status);
        ASSERT_EQ(status, db::kOk);
        QStringList numbers;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            numbers << rows->text("pdxh");
        EXPECT_EQ(numbers, c.numbers) << c.state.toStdString();
        EXPECT_EQ(people, c.people) << c.state.toStdString();
    }

    // Keys are accepted with surrounding blanks. The second call finds the row but no longer
    // waiting, and gets the same answer as an unknown key.
    EXPECT_EQ(MarkQueueEntryDone(" pd00000001 "), db::kOk);
    EXPECT_EQ(MarkQueueEntryDone("pd00000001"), kEntryNotWaiting) << "already done";
    EXPECT_EQ(MarkQueueEntryDone("pd00000099"), kEntryNotWaiting);
    EXPECT_EQ(DeleteQueueEntry("pd00000099"), kEntryGone);

    qint64 removed = -1;
    ASSERT_EQ(ClearWaitingEntries(kToday, &removed), db::kOk);
    EXPECT_EQ(removed, 1); // pd00000002 only: done rows and rows outside the period stay
    EXPECT_EQ(scalar("select count(*) from kovarin_pd"), "3");
    EXPECT_EQ(scalar("select count(*) from kovarin_pd where pdrfnbr = 'pd00000004'"), "1");
    // Deleting does not ask for the waiting state: this entry is done and still goes. The entries
    // ending in 1 and 4 remain.
    ASSERT_EQ(DeleteQueueEntry("pd00000003 "), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_pd"), "2");
}

TEST_P(QueueNumbers, TheWindowTakesANumberRefusesABadPartyAndClearsWithAQuestion) {
    lumora::testing::MessageRecorder messages;
    // The window has no printer argument; it takes the number tickets' printer from this local
    // setting. The value differs from the pr000009 used elsewhere, so the ticket check below shows
    // where it came from.
    db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr000003");
    exec("update kovarin_xh set xh = 10");
    // Looks for visible windows only, because a closed one can stay in the top-level list until
    // its deferred deletion has run.
    auto openWindows = [] {
        QList<QWidget *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "排队序号" && w->isVisible())
                found << w;
        return found;
    };
    ShowQueueNumbers(nullptr);
    ShowQueueNumbers(nullptr); // the second opening replaces the first
    ASSERT_EQ(openWindows().size(), 1);
    QWidget *window = openWindows().first();

    auto *current = window->findChild<QLineEdit *>("Text1");
    auto *party = window->findChild<QLineEdit *>("Text2");
    auto *state = window->findChild<QComboBox *>("Combo5");
    auto *count = window->findChild<QLabel *>("Label7");
    auto *people = window->findChild<QLabel *>("Label9");
    ASSERT_TRUE(current && party && state && count && people);
    EXPECT_EQ(current->text(), "10");
    EXPECT_EQ(state->currentText(), "等待");
    // The period ends at 23:45 today; a test run close to midnight looks at the whole day instead.
    window->findChild<QComboBox *>("Combo3")->setCurrentText("23");
    window->findChild<QComboBox *>("Combo4")->setCurrentText("45");
    // Starts a minute before the period's end, so a run that crosses 23:45 on its way does not
    // fail. The checks on counts and clearing are then left out, as the new entry may lie outside
    // the period.
    const bool lateNow = QTime::currentTime() >= QTime(23, 44);
    auto press = [&](const char *name) { window->findChild<QPushButton *>(name)->click(); };

    party->setText("三个");
    press("Command1");
    // A refused party size stops before the take: one message, no entry, and the counter box still
    // shows 10.
    EXPECT_EQ(messages.shown, QStringList{kPartySizeInvalid});
    EXPECT_EQ(scalar("select count(*) from kovarin_pd"), "0");
    EXPECT_EQ(current->text(), "10");

    party->setText("3");
    press("Command1");
    EXPECT_EQ(current->text(), "11");
    EXPECT_EQ(scalar("select ddprnbr from kovarin_dayinduilie"), "pr000003");
    if (!lateNow) {
        EXPECT_EQ(count->text(), "共 1 条");
        EXPECT_EQ(people->text(), "人数总计: 3 人");
    }

    current->setText("70000");
    press("Command2");
    EXPECT_EQ(counter(), "70000");

    messages.shown.clear();
    // The same button is pressed under both answers. Cancel must leave the entry after one
    // question, and OK must then remove it and bring both totals to zero.
    messages.answer = QMessageBox::Cancel;
    press("Command6");
    if (!lateNow) {
        EXPECT_EQ(messages.shown, QStringList{"您确认要清空所有记录吗？"});
        EXPECT_EQ(scalar("select count(*) from kovarin_pd"), "1");
        messages.answer = QMessageBox::Ok;
        press("Command6");
        EXPECT_EQ(scalar("select count(*) from kovarin_pd"), "0");
        EXPECT_EQ(count->text(), "共 0 条");
        EXPECT_EQ(people->text(), "人数总计: 0 人");
    }
    press("Command3");
    // No event loop runs in the test, so deletions queued by the closing window have to be
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(openWindows().isEmpty());
}

} // namespace

LUMORA_ON_BOTH_ENGINES(QueueNumbers);
