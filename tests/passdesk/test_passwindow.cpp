// The crossing-off window: the countdown and its colours, the refresh setting, and the window driven
// offscreen over the pass's floor.
#include "passdesk/crossingwindow.h"
#include "passdesk/mainwindow.h"
#include "passdesk/passmodel.h"
#include "platform/messages.h"
#include "report/businessday.h"
#include "test_messages.h"
#include "test_pass_floor.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace lumora::testing {
namespace {

using passdesk::Countdown;
using passdesk::ServingMinutes;
using passdesk::Urgency;
using passdesk::UrgencyOf;

// The colour turns at half the standard and at its end: for 10 minutes, green up to 299 s, yellow
// from 300 s, red from 600 s. The countdown is the standard less the elapsed minutes, to one
// decimal: 2.5 min at 75 s leaves 1.25, shown as "1.3". Rounding can hide a step, so 599 s and 600
// s both read "0.0", and 601 s reads "-0.0". A standard of 0 is red at once.
TEST(PassCountdown, ColoursAndMinutesAtTheThresholds) {
    struct Case {
        const char *standard; // nullptr: the item has none
        qint64 elapsed;
        Urgency urgency;
        const char *countdown;
    };
    const Case cases[] = {
        {"10", 0, Urgency::Green, "10.0"},   {"10", 299, Urgency::Green, "5.0"},
        {"10", 300, Urgency::Yellow, "5.0"}, {"10", 599, Urgency::Yellow, "0.0"},
        {"10", 600, Urgency::Red, "0.0"},    {"10", 601, Urgency::Red, "-0.0"},
        {"10", 606, Urgency::Red, "-0.1"},   {"10", 3600, Urgency::Red, "-50.0"},
        {"0", 0, Urgency::Red, "0.0"},       {"2.5", 74, Urgency::Green, "1.3"},
        {"2.5", 75, Urgency::Yellow, "1.3"}, {"2.5", 150, Urgency::Red, "0.0"},
        {"10", -30, Urgency::Green, "10.5"}, {nullptr, 0, Urgency::None, ""},
        {nullptr, 9999, Urgency::None, ""},
    };
    for (const Case &c : cases) {
        // A null standard becomes an empty optional and never reaches Parse.
        const std::optional<ServingMinutes> standard =
            c.standard ? ServingMinutes::Parse(c.standard) : std::optional<ServingMinutes>();
        EXPECT_EQ(UrgencyOf(standard, c.elapsed), c.urgency)
            << (c.standard ? c.standard : "none") << " " << c.elapsed;
        EXPECT_EQ(Countdown(standard, c.elapsed), c.countdown)
            << (c.standard ? c.standard : "none") << " " << c.elapsed;
    }
    EXPECT_EQ(passdesk::UrgencyColour(Urgency::Red), QColor(255, 0, 0));
    EXPECT_EQ(passdesk::UrgencyColour(Urgency::Yellow), QColor(255, 255, 0));
    EXPECT_EQ(passdesk::UrgencyColour(Urgency::Green), QColor(0, 255, 0));
    // Without a standard there is no urgency colour, which an invalid QColor expresses.
    EXPECT_FALSE(passdesk::UrgencyColour(Urgency::None).isValid());
}

// A saved time later than now gives a negative count, which the countdown shows as extra minutes.
// Text that is no valid time gives nullopt rather than 0, as 0 would pass for a dish saved this
// second.
TEST(PassCountdown, ElapsedSecondsRunFromTheSavedTime) {
    const QDateTime now = QDateTime::fromString("2026-12-31 12:00:00", "yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(passdesk::ElapsedSeconds("2026-12-31 11:55:00", now), 300);
    EXPECT_EQ(passdesk::ElapsedSeconds("2026-12-31 12:00:30", now), -30);
    EXPECT_EQ(passdesk::ElapsedSeconds("2026-12-31T11:55:00", now), 300);
    EXPECT_EQ(passdesk::ElapsedSeconds("2026-12-30 12:00:01", now), 86399);
    EXPECT_EQ(passdesk::ElapsedSeconds("", now), std::nullopt);
    EXPECT_EQ(passdesk::ElapsedSeconds("2026-13-01 00:00:00", now), std::nullopt);
    EXPECT_EQ(passdesk::ElapsedSeconds("2026-12-31 1a:00:00", now), std::nullopt);
    // The short form drops the year and its dash; an empty time stays empty.
    EXPECT_EQ(passdesk::ShortTime("2026-12-31 11:20:00"), "12-31 11:20:00");
    EXPECT_EQ(passdesk::ShortTime(""), "");
}

// Seconds become milliseconds, fractions included: "2.5秒" gives 2500. Text without a leading
// number and negative values give 0. The result is capped at 86400000, one day; 999999999 s
// uncapped would be far beyond the range of a 32-bit int.
TEST(PassRefreshSetting, IsTheLeadingNumberOfSeconds) {
    const std::pair<const char *, int> cases[] = {
        {"", 0},      {"0", 0},        {"5", 5000},
        {" 7", 7000}, {"2.5秒", 2500}, {"abc", 0},
        {"-3", 0},    {"70", 70000},   {"999999999", 86400000},
    };
    for (const auto &[text, ms] : cases)
        EXPECT_EQ(passdesk::RefreshIntervalMs(text), ms) << text;
}

// Drives the real window through its child widgets, found by object name, with the clock fixed at
// noon so that countdowns and colours have exact expected values.
class PassWindow : public PassFloor {
protected:
    static QDateTime noon() { return QDateTime::fromString("2026-12-31 12:00:00", "yyyy-MM-dd HH:mm:ss"); }

    std::unique_ptr<passdesk::CrossingWindow> open() {
        return std::make_unique<passdesk::CrossingWindow>(nullptr, [] { return noon(); });
    }
    // Reads column 0 in the order of the model's rows, so the result shows sorting as well as
    // filtering; a dish on two rows appears twice.
    static QString serials(const passdesk::CrossingWindow &w) {
        QStringList shown;
        for (int r = 0; r < w.model()->rowCount(); ++r)
            shown << w.model()->cell(r, 0);
        return shown.join(' ');
    }
    // Imitates a scanner: the text replaces what the box held, and Return submits it.
    static void scan(passdesk::CrossingWindow &w, const QString &text) {
        auto *box = w.findChild<QLineEdit *>("Text2");
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static QString count(const passdesk::CrossingWindow &w) {
        return w.findChild<QLabel *>("Label10")->text();
    }

    // Messages pile up in shown over the whole test, so a test clears it before checking for a new
    // one.
    MessageRecorder messages;
};

TEST_P(PassWindow, ListsTheDayWithCountdownAndColours) {
    auto w = open();
    EXPECT_EQ(count(*w), "划菜明细共 6 条");
    EXPECT_EQ(serials(*w), "12310001009 12310001001 12310001005 12310001005 12300001001 12310001008");
    const passdesk::PassListModel &m = *w->model();
    EXPECT_EQ(m.headerData(6, Qt::Horizontal).toString(), "倒记时");
    // 宫保鸡丁 (10 min) saved 11:00: an hour gone; 米饭 (100 min) 11:05: past half; 11:57: 3 min gone.
    EXPECT_EQ(m.cell(1, 6), "-50.0");
    EXPECT_EQ(m.urgency(1), Urgency::Red);
    // 100 minutes less the 55 since 11:05 leaves 45.0; the half mark of 50 is passed, hence
    // yellow.
    EXPECT_EQ(m.cell(2, 6), "45.0");
    EXPECT_EQ(m.urgency(2), Urgency::Yellow);
    EXPECT_EQ(m.cell(4, 6), "7.0");
    EXPECT_EQ(m.urgency(4), Urgency::Green);
    EXPECT_EQ(m.data(m.index(4, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 255, 0));
    EXPECT_EQ(m.cell(0, 1), "宫保鸡丁/微辣");
    EXPECT_EQ(m.cell(0, 5), "12-31 10:00:00");
    EXPECT_EQ(w->list()->currentIndex().row(), 0);
    // Opening the window also stores its period in the settings, where both bounds are read back.
    QString start, end;
    db::ReadIni(db::kSectionSettings, "开始时间", start);
    db::ReadIni(db::kSectionSettings, "截止时间", end);
    EXPECT_EQ(start, kDayStart);
    EXPECT_EQ(end, kDayEnd);
    EXPECT_FALSE(w->autoRefreshOn()); // no "划菜刷新时间"

    // A header click sorts by the column's text, each click the other way; a refresh brings the
    // query's order back.
    QHeaderView *header = w->list()->horizontalHeader();
    // Only 12300001001 changes place, first to the front and then to the end. The other five keep
    // the query's order both ways, so rows with equal text are not reversed by the descending
    // sort.
    emit header->sectionClicked(3);
    EXPECT_EQ(serials(*w), "12300001001 12310001009 12310001001 12310001005 12310001005 12310001008");
    emit header->sectionClicked(3);
    EXPECT_EQ(serials(*w), "12310001009 12310001001 12310001005 12310001005 12310001008 12300001001");
    w->refresh();
    EXPECT_EQ(serials(*w), "12310001009 12310001001 12310001005 12310001005 12300001001 12310001008");

    // Changing the state reloads the list by itself, and column 6 switches from the countdown to
    // the crossing-off time.
    w->findChild<QComboBox *>("Combo1")->setCurrentIndex(1);
    EXPECT_EQ(serials(*w), "12310001006");
    EXPECT_EQ(m.headerData(6, Qt::Horizontal).toString(), "划菜时间");
    EXPECT_EQ(m.cell(0, 6), "12-31 11:20:00");
}

// At 01:30 on 1 January the calendar day has changed but the business day has not, so the default
// period must still start on 31 December.
TEST_P(PassWindow, APassStartedAfterMidnightListsTheEveningsBusinessDay) {
    const passdesk::CrossingWindow w(
        nullptr, [] { return QDateTime::fromString("2027-01-01 01:30:00", "yyyy-MM-dd HH:mm:ss"); });
    EXPECT_EQ(count(w), "划菜明细共 6 条");
    QString start;
    db::ReadIni(db::kSectionSettings, "开始时间", start);
    EXPECT_EQ(start, kDayStart);
}

TEST_P(PassWindow, AScanCrossesOffOnlyTheDishOfThatExactSerial) {
    // Without this right the scan of a whole serial would be refused with a message.
    grant("rt000105");
    auto w = open();
    // A part of a serial filters the list and crosses nothing off.
    scan(*w, "0001001");
    // The seven digits end both serials, 12310001001 and 12300001001, so two rows remain.
    EXPECT_EQ(serials(*w), "12310001001 12300001001");
    EXPECT_EQ(messages.shown, QStringList{});
    EXPECT_EQ(crossing("202612310001001"), "-|-|-");
    EXPECT_EQ(crossing("202612300001001"), "-|-|-");

    // The whole serial, with the blank a scanner may add, crosses that dish off (both its rows go).
    scan(*w, "12310001005 ");
    EXPECT_EQ(crossing("202612310001005").section('|', 1), "us000007|王划菜");
    // The box must be empty afterwards, or its text would go on filtering; the list is back to the
    // day less the two rows just crossed off, 6 - 2 = 4.
    EXPECT_EQ(w->findChild<QLineEdit *>("Text2")->text(), "");
    EXPECT_EQ(serials(*w), "12310001009 12310001001 12300001001 12310001008");
    EXPECT_EQ(count(*w), "划菜明细共 4 条");

    struct Case {
        const char *serial;
        QString message;
    };
    // Each of these is a full eleven digits, so it is answered with the reason for the refusal
    // instead of being used as a filter.
    const Case refused[] = {
        {"12310001005", passdesk::kAlreadyCrossed},
        {"12310001004", passdesk::kReturnedDish},
        {"99999999999", passdesk::kNoSuchDish},
    };
    for (const Case &c : refused) {
        messages.shown.clear();
        scan(*w, c.serial);
        EXPECT_EQ(messages.shown, QStringList{c.message}) << c.serial;
        EXPECT_EQ(w->findChild<QLineEdit *>("Text2")->text(), "") << c.serial;
        // A refusal leaves neither text in the box nor a filter on the list, so the next scan
        // starts clean.
        EXPECT_EQ(w->model()->rowCount(), 4) << c.serial;
    }
    EXPECT_EQ(crossing("202612310001004"), "-|-|-");
}

// Crossing off needs rt000105 and undoing needs rt000129; having the first does not allow the
// second. Rights granted while the window is open count at the next click.
TEST_P(PassWindow, ConfirmAndUndoNeedTheirRights) {
    auto w = open();
    scan(*w, "12310001001");
    EXPECT_EQ(messages.shown, QStringList{"您没有划菜的权限！"});
    EXPECT_EQ(crossing("202612310001001"), "-|-|-");

    // The refused scan left the list filtered by its serial: "确认" takes the one row shown.
    grant("rt000105");
    messages.shown.clear();
    EXPECT_EQ(serials(*w), "12310001001");
    // The same button crosses off while the open dishes are listed and undoes while the
    // crossed-off ones are.
    w->findChild<QPushButton *>("Command9")->click();
    EXPECT_EQ(crossing("202612310001001").section('|', 1), "us000007|王划菜");
    EXPECT_EQ(serials(*w), "12310001009 12310001005 12310001005 12300001001 12310001008");

    w->findChild<QComboBox *>("Combo1")->setCurrentIndex(1);
    EXPECT_EQ(serials(*w), "12310001001 12310001006");
    // After the switch the first row is the current one, so the click concerns 12310001001 and not
    // 12310001006.
    w->findChild<QPushButton *>("Command9")->click();
    // Shown was last cleared before the confirm, so this single entry also proves that the confirm
    // itself raised no message.
    EXPECT_EQ(messages.shown, QStringList{"您没有取消划菜的权限！"});
    grant("rt000129");
    w->findChild<QPushButton *>("Command9")->click();
    EXPECT_EQ(crossing("202612310001001"), "-|-|-");
    EXPECT_EQ(serials(*w), "12310001006");
}

TEST_P(PassWindow, ConfirmOnAnEmptyListSaysSoAndShowsTheWholeListAgain) {
    grant("rt000105");
    auto w = open();
    w->findChild<QLineEdit *>("Text1")->setText("A12");
    QTest::keyClick(w->findChild<QLineEdit *>("Text1"), Qt::Key_Return);
    EXPECT_EQ(w->model()->rowCount(), 0);
    // Typed without Return, so it has not been submitted when the button is clicked; the click
    // must empty the box all the same.
    w->findChild<QLineEdit *>("Text2")->setText("123");
    w->findChild<QPushButton *>("Command9")->click();
    EXPECT_EQ(messages.shown, QStringList{passdesk::kNoSuchDish});
    EXPECT_EQ(w->findChild<QLineEdit *>("Text2")->text(), "");
    EXPECT_EQ(count(*w), "划菜明细共 0 条"); // the table filter still holds
}

TEST_P(PassWindow, ATickWhileAMessageIsOpenDoesNotRefresh) {
    // Written before the window opens, so that it starts with automatic refresh on; 5 seconds
    // become 5000 ms.
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, "划菜刷新时间", "5"), db::kOk);
    auto w = open();
    EXPECT_TRUE(w->autoRefreshOn());
    EXPECT_EQ(w->refreshInterval(), 5000);
    // No row count can be -1, so the check fails if the message never appeared and the answerer
    // never ran.
    int rowsDuringMessage = -1;
    // Runs while the message is open: it adds a seventh line and ticks. A refresh at that moment
    // would show 7 rows, so 6 proves that the tick was held back.
    const auto previous = platform::SetMessageAnswerer([&](const platform::ShownMessage &) {
        line(kB1, "010", "sp000001", "2026-12-31 11:30:00");
        w->tick();
        rowsDuringMessage = w->model()->rowCount();
        return QMessageBox::Ok;
    });
    w->findChild<QPushButton *>("Command3")->click(); // no right for the settings
    // The lambda refers to locals of this test, so the former answerer is put back as soon as the
    // message has been answered.
    platform::SetMessageAnswerer(previous);
    EXPECT_EQ(rowsDuringMessage, 6);
    // The tick now refreshes again and brings in the line added meanwhile: 6 + 1 = 7.
    w->tick();
    EXPECT_EQ(w->model()->rowCount(), 7);

    w->findChild<QPushButton *>("Command2")->click();
    EXPECT_FALSE(w->autoRefreshOn());
    w->findChild<QPushButton *>("Command1")->click();
    EXPECT_TRUE(w->autoRefreshOn());
}

// The pass opens maximised; in its list a saved or crossing-off time is never cut short, and the
// other columns give up width so that "整单备注" is in view, in either state.
TEST_P(PassWindow, TheMaximisedPassShowsWholeTimesAndTheRemark) {
    passdesk::PassMainWindow frame;
    frame.show();
    // Widths and positions mean something only once the window is really on screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_TRUE(frame.windowState() & Qt::WindowMaximized);
    auto *w = frame.findChild<passdesk::CrossingWindow *>();
    ASSERT_NE(w, nullptr);
    // The frame creates its crossing window itself, so the clock can be set only afterwards.
    w->setClock([] { return noon(); });
    // The window opened on today's business day; the fixture's dishes are of noon's.
    const report::TimeWindow day = report::BusinessDayWindow(report::BusinessDate(noon()));
    w->findChild<QDateEdit *>("DTPicker1")->setDate(day.start.date());
    w->findChild<QDateEdit *>("DTPicker3")->setDate(day.end.date());
    QTableView *list = w->list();
    QHeaderView *header = list->horizontalHeader();
    // Cells and captions are measured with their own fonts, which may differ.
    const QFontMetrics cells(list->font());
    const QFontMetrics captions(header->font());
    for (int state : {0, 1}) {
        SCOPED_TRACE(state);
        w->findChild<QComboBox *>("Combo1")->setCurrentIndex(state);
        w->refresh();
        // Lets pending layout and resize events run before the widths are read.
        QApplication::processEvents();
        const passdesk::PassListModel &m = *w->model();
        // With no rows the checks of the cells would pass without testing anything, and row 0
        // below would not exist.
        ASSERT_GT(m.rowCount(), 0);
        for (int c = 0; c < m.columnCount(); ++c) {
            const QString caption = m.headerData(c, Qt::Horizontal).toString();
            if (caption != "存单时间" && caption != "划菜时间")
                continue;
            // A late time in the short form sets the least width, with 6 pixels to spare; the loop
            // then holds the column to the times actually listed.
            EXPECT_GE(list->columnWidth(c), cells.horizontalAdvance("12-31 23:59:59") + 6)
                << caption.toStdString();
            for (int r = 0; r < m.rowCount(); ++r)
                EXPECT_GE(list->columnWidth(c), cells.horizontalAdvance(m.cell(r, c)) + 6)
                    << m.cell(r, c).toStdString();
        }
        const int remark = m.columnCount() - 1;
        ASSERT_EQ(m.headerData(remark, Qt::Horizontal).toString(), "整单备注");
        // The position counts from the viewport's left edge and would be negative for a column
        // scrolled off to the left. The caption must also end within the viewport's width.
        const int at = header->sectionViewportPosition(remark);
        EXPECT_GE(at, 0);
        EXPECT_LE(at + captions.horizontalAdvance("整单备注"), list->viewport()->width());
        // The remark cell of the first row has to overlap the visible area, at least in part.
        EXPECT_TRUE(list->visualRect(m.index(0, remark)).intersects(list->viewport()->rect()));
    }
}

LUMORA_ON_BOTH_ENGINES(PassWindow);

} // namespace
} // namespace lumora::testing
