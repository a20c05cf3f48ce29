// The report form: tick lists, the where clause, the staff lookup, and a query run off the interface
// thread into the grid, cancelled by closing the form, with its filters kept for the export.
#include "db/connection.h"
#include "platform/messages.h"
#include "report/reportexport.h"
#include "report/reportform.h"
#include "report/workbooktemplates.h"
#include "session/programframe.h"
#include "test_database.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;
using namespace lumora::report;
using lumora::testing::DatabaseTest;

namespace {

// Finds the button by its object name, which the callers use without a null check, so the name
// must exist on the form. Unless a frame renames them, Command2 runs the query, Command3 prints or
// exports and Command4 leaves the form.
QPushButton *Button(QWidget *form, const char *name) {
    return form->findChild<QPushButton *>(QString::fromLatin1(name));
}

// Gives two columns, the second one summed. The total row takes part in the numbers checked below:
// three users make five grid rows (captions, three users, total) and a count of "共 4 条", because
// the count leaves out the captions but not the total.
GridLayout UserGrid() {
    GridLayout layout;
    ReportColumn name;
    name.field = "usname";
    name.caption = "姓名";
    ReportColumn rate;
    rate.field = "uszkl";
    rate.caption = "折扣";
    rate.kind = ColumnKind::Quantity; // summed into the total row
    rate.total = true;
    layout.columns = {name, rate};
    return layout;
}

// Waits until the form's run has ended (delivered or dropped).
void WaitForRun() {
    // A failed ASSERT returns from this helper alone and the calling test runs on, which is why
    // some tests assert on WaitForReportWorkers directly.
    ASSERT_TRUE(WaitForReportWorkers());
}

} // namespace

TEST(TickList, EntriesTicksAndTheConditionTheySet) {
    TickList list("区域", "ListView1", "Check2", "区域名称", 2300);
    // Names and keys are trimmed on the way in. A null name is shown as "无", but its entry keeps
    // its key sy02 and can still be ticked.
    list.setRows(
        db::RecordSet({"syname", "syrfnbr"}, {{" 大厅 ", " sy01 "}, {QVariant(), "sy02"}, {"包间", "sy03"}}),
        "syname", "syrfnbr");
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.entryText(0), "大厅");
    EXPECT_EQ(list.entryTag(0), "sy01");
    EXPECT_EQ(list.entryText(1), "无");
    EXPECT_EQ(list.refusal(), "请选择区域！");

    list.tickAllBox()->click();
    EXPECT_TRUE(list.tickAllBox()->isChecked());

    struct Case {
        const char *what;
        QVector<bool> ticks;
        bool all, none;
        QString where;
        QVariantList values;
    };
    // With every entry ticked no condition is set, so records whose key is missing from the list
    // are still found. With some ticked, one placeholder is bound for each key. With none ticked,
    // 1 = 0 keeps the statement valid while matching no row.
    const Case cases[] = {
        {"every entry: no condition, rows of unlisted keys stay", {true, true, true}, true, false, "", {}},
        {"some entries: their keys in list order",
         {true, false, true},
         false,
         false,
         " where t.thsynbr in (?, ?)",
         {"sy01", "sy03"}},
        {"none: refused", {false, false, false}, false, true, " where 1 = 0", {}},
    };
    for (const Case &c : cases) {
        // Sets all three ticks each time, so a case does not depend on the one before it.
        for (int i = 0; i < 3; ++i)
            list.setTicked(i, c.ticks[i]);
        const TickSelection s = list.selection();
        EXPECT_EQ(s.all, c.all) << c.what;
        EXPECT_EQ(s.none(), c.none) << c.what;
        Conditions where;
        where.keyList("t.thsynbr", s);
        EXPECT_EQ(where.where(), c.where) << c.what;
        EXPECT_EQ(where.values(), c.values) << c.what;
    }
    // The box was checked by the click before the cases and is still checked, although the last
    // case left nothing ticked. The next click therefore unchecks it and clears the entries, and
    // the one after ticks them all again.
    EXPECT_TRUE(list.tickAllBox()->isChecked()) << "single entries leave the tick-all box alone";
    list.tickAllBox()->click();
    EXPECT_FALSE(list.isTicked(0) || list.isTicked(1) || list.isTicked(2));
    list.tickAllBox()->click();
    EXPECT_TRUE(list.selection().all);

    TickList empty("区域", "ListView2", "Check3", "区域名称", 2300);
    // Counting an empty list as all ticked keeps a form whose list has no entries from being
    // refused or from finding nothing. A print that must refuse such a list asks for it through
    // emptyRefused.
    EXPECT_TRUE(empty.selection().all) << "an empty list sets no condition";
}

// A list longer than its room opens at its first entry, scrolled to the top, however often it is
// filled and whether or not it is on screen as it fills.
TEST(TickList, OpensAtItsFirstEntry) {
    // Sixty entries cannot fit in the 150 pixels given to the list below, so there is something to
    // scroll.
    QVector<QVariantList> rows;
    for (int i = 0; i < 60; ++i)
        rows.append(
            {QStringLiteral("区域%1").arg(i), QStringLiteral("sy%1").arg(i, 2, 10, QLatin1Char('0'))});
    const db::RecordSet areas({"syname", "syrfnbr"}, rows);
    for (const bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "filled on screen" : "filled before it is shown");
        TickList list("区域", "ListView1", "Check2", "区域名称", 2300);
        list.resize(200, 150);
        if (shownFirst)
            list.show();
        // The second fill replaces entries that already had a current item and a scroll position;
        // neither may carry over and move the list from its top.
        for (int fill = 0; fill < 2; ++fill)
            list.setRows(areas, "syname", "syrfnbr");
        list.show();
        // Layout and scrolling may still be waiting as posted events, so they are run before any
        // position is read.
        QCoreApplication::processEvents();
        ASSERT_NE(list.list()->currentItem(), nullptr);
        EXPECT_EQ(list.list()->indexOfTopLevelItem(list.list()->currentItem()), 0);
        // Guards the checks after it: with nothing to scroll, the bar would stand at 0 whatever
        // the list did.
        EXPECT_GT(list.list()->verticalScrollBar()->maximum(), 0) << "the list is longer than its room";
        EXPECT_EQ(list.list()->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(list.list()->visualItemRect(list.list()->topLevelItem(0)).top() >= 0);
    }
}

TEST(Conditions, BindEveryValueAsTyped) {
    // The calls chain on one object, and each adds its part joined by "and". The values are
    // collected in the order of the placeholders, which is what ties a value to its question mark.
    Conditions where;
    where.add("s.sytime >= ? and s.sytime <= ?", {"2026-01-01 05:00:00", "2026-01-02 04:59:59"})
        .equals("s.syfkfs", "现金")
        .contains("s.syy", " 5%_' ");
    EXPECT_EQ(where.where(),
              " where s.sytime >= ? and s.sytime <= ? and s.syfkfs = ? and s.syy like ? escape '!'");
    // contains() puts the escape character ! before the wildcards % and _ and then wraps the text
    // in %, so that " 5%_' " becomes "% 5!%!_' %". The blanks stay, and the quote needs no escape
    // because the value is bound and not written into the statement.
    EXPECT_EQ(where.values(),
              QVariantList({"2026-01-01 05:00:00", "2026-01-02 04:59:59", "现金", "% 5!%!_' %"}));
    // Without conditions where() is empty, so it can be appended to any select, while joined()
    // gives a true expression for places where the SQL needs a condition.
    EXPECT_EQ(Conditions().where(), "");
    EXPECT_EQ(Conditions().joined(), "1 = 1");
}

TEST(ReportFilters, TakenFromTheControlsAsTheyStand) {
    ReportForm form("测试报表", "测试报表");
    QComboBox *type = form.addTypeCombo("Combo2");
    QComboBox *range = form.addRangeCombo("Combo5");
    QComboBox *method = form.addFilterCombo("Combo1", "付款方式", true);
    QLineEdit *bill = form.addTextBox("Text11", "帐单编号");
    ReportForm::setComboRows(method, db::RecordSet({"ujname"}, {{"现金"}, {"会员卡"}}), "ujname");
    // Two methods plus the "--全部--" entry, which setComboRows keeps at the top.
    ASSERT_EQ(method->count(), 3);
    EXPECT_EQ(method->currentText(), "--全部--");
    EXPECT_EQ(type->currentText(), "汇总");
    EXPECT_EQ(range->currentText(), "当前记录");

    struct Case {
        const char *what;
        int type, range;
        QString method, bill;
        bool detail, history, picked, typed;
    };
    // An entry is picked when the text equals one of the list's entries, and typed when the text
    // is something else. The "--全部--" entry is neither, since it stands for no condition.
    const Case cases[] = {
        {"as loaded: no condition", 0, 0, "--全部--", "", false, false, false, false},
        {"a picked entry", 1, 1, "会员卡", " 1 ", true, true, true, false},
        {"typed text that is no entry", 0, 1, "卡", " ", false, true, true, true},
    };
    for (const Case &c : cases) {
        type->setCurrentIndex(c.type);
        range->setCurrentIndex(c.range);
        // setEditText changes the text and leaves the current index at 0, so "会员卡" is recognised
        // here by its text and not by an index.
        method->setEditText(c.method);
        bill->setText(c.bill);
        const ReportFilters f = form.currentFilters();
        EXPECT_EQ(f.detail, c.detail) << c.what;
        EXPECT_EQ(f.history, c.history) << c.what;
        EXPECT_EQ(f.picked("Combo1"), c.picked) << c.what;
        EXPECT_EQ(f.typed("Combo1"), c.typed) << c.what;
        EXPECT_EQ(f.text("Text11"), c.bill) << c.what << ": boxes are taken as typed, blanks and all";
    }
}

// Gives each test three known users in the database and records the messages the form shows. The
// tests are parameterized and run once for each engine named at the instantiation further down.
class ReportFormTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so it
        // has to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("delete from kovarin_user");
        // The values are chosen for the tests: 李四 has no discount, which shows how NULL is
        // displayed and summed, and the login w007 of 王五 contains the staff number 007 of 张三,
        // which puts the order of the staff lookup to the test.
        exec("insert into kovarin_user (usrfnbr, uslogid, usname, usgonghao, uspinyin, uszkl) values "
             "('us000001', 'zhang', '张三', '007', 'zs', 90.5), ('us000002', 'li', '李四', '008', 'ls', "
             "NULL), "
             "('us000003', 'w007', '王五', '009', 'ww', 80)");
    }
    lumora::testing::MessageRecorder messages;
};

TEST_P(ReportFormTest, AQueryRunsOffTheThreadAndFillsTheGrid) {
    ReportForm form("测试报表", "测试报表");
    QLineEdit *name = form.addTextBox("Text1", "姓名");
    form.loadWindow(QDateTime::currentDateTime());
    // Written on the worker thread and read here after the wait, hence atomic.
    std::atomic_bool offThread{false};
    QThread *const ui = QThread::currentThread();
    // A query has two stages. This outer function turns the filters into a layout and a piece of
    // work, and the returned work does the reading on a worker. What the work needs from the
    // controls has to be taken in the first stage.
    form.setQuery([&](const ReportFilters &f) {
        Conditions where;
        if (!f.text("Text1").isEmpty())
            where.contains("usname", f.text("Text1"));
        const QString sql = "select usname, uszkl from kovarin_user" + where.where() + " order by usrfnbr";
        const QVariantList values = where.values();
        // sql and values are locals of the outer function, which has returned by the time the work
        // runs, so they are captured by copy.
        return ReportQuery{UserGrid(), [&offThread, ui, sql, values](const RunToken &) {
                               offThread = QThread::currentThread() != ui;
                               return QueryResult(sql, values);
                           }};
    });
    QStringList exported;
    form.setExport([&](const ReportForm &shown, const ReportFilters &f) {
        // The last grid row is the total row, so this notes the sum of the discounts in the grid
        // at the time of the click.
        exported << f.text("Text1") << shown.grid()->text(shown.grid()->rows() - 1, 1);
        return QString(db::kOk);
    });

    Button(&form, "Command2")->click();
    EXPECT_TRUE(form.running());
    EXPECT_FALSE(Button(&form, "Command2")->isEnabled());
    EXPECT_FALSE(Button(&form, "Command3")->isEnabled());
    EXPECT_TRUE(Button(&form, "Command4")->isEnabled());
    form.runQuery(); // a second run while one goes is not started
    WaitForRun();
    EXPECT_TRUE(offThread);
    EXPECT_FALSE(form.running());
    EXPECT_TRUE(Button(&form, "Command2")->isEnabled());
    // The captions are row 0, then come three users and the total row, which makes five.
    ASSERT_EQ(form.grid()->rows(), 5);
    EXPECT_EQ(form.grid()->text(1, 0), "张三");
    EXPECT_EQ(form.grid()->text(2, 1), "") << "NULL";
    // 90.5 and 80 make 170.5; the NULL of 李四 adds nothing.
    EXPECT_EQ(form.grid()->text(4, 1), "170.5");
    EXPECT_EQ(form.countLabel()->text(), "共 4 条"); // three users and the total row

    name->setText("李");
    Button(&form, "Command2")->click();
    WaitForRun();
    EXPECT_EQ(form.countLabel()->text(), "共 2 条");
    name->setText("王");
    Button(&form, "Command3")->click();
    // The last run searched for "李" and found 李四, whose discount is NULL, so the total is "0". "王"
    // was typed afterwards without a run. An export set with setExport therefore gets the new text
    // together with the old grid.
    EXPECT_EQ(exported, QStringList({"王", "0"}))
        << "the export takes the controls at the click over the grid of the last run";
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

// Every run gives the last run's rows back before its read, once the form's checks have passed: a refused
// run keeps them in view, a run that goes shows the captions alone, and a failed one leaves them so.
TEST_P(ReportFormTest, ARunGivesTheLastRowsBackBeforeItReads) {
    ReportForm form("测试报表", "测试报表");
    TickList *areas = form.addTickList("区域", "ListView1", "Check2", "区域名称");
    areas->addEntry("大厅", "sy01");
    areas->tickAll(true);
    QString sql = "select usname, uszkl from kovarin_user";
    // Whether the last run's rows were gone when the work began to read; set before a run starts.
    std::weak_ptr<db::RecordSet> last;
    std::atomic_bool goneAtRead{false};
    form.setQuery([&](const ReportFilters &) {
        // The outer lambda sees sql by reference and the work takes a copy, so each run reads with
        // the text that stood when it was started, and later changes affect the next run only.
        return ReportQuery{UserGrid(), [sql, &last, &goneAtRead](const RunToken &) {
                               // expired() turns true when the last shared_ptr to the rows is
                               // gone. A copy held by the form, the grid or a pending delivery
                               // would keep it false, so this checks every owner at once.
                               goneAtRead = last.expired();
                               return QueryResult(sql, {});
                           }};
    });
    int started = 0;
    QObject::connect(&form, &ReportForm::runStarted, [&started] { ++started; });
    form.runQuery();
    WaitForRun();
    ASSERT_EQ(form.grid()->rows(), 5);
    // The first run tells nothing about this, because a weak_ptr that was never set also counts as
    // expired. From here on it watches the rows now in the form.
    last = form.lastResult().rows;

    // A run again: the captions alone while it goes, then its own rows only.
    sql = "select usname, uszkl from kovarin_user where usrfnbr = 'us000002'";
    form.runQuery();
    EXPECT_EQ(started, 2);
    EXPECT_EQ(form.grid()->rows(), 1) << "the captions alone while the run goes";
    EXPECT_EQ(form.countLabel()->text(), "共 0 条");
    WaitForRun();
    EXPECT_TRUE(goneAtRead) << "the last result is let go before the new read";
    // The captions, 李四 and the total row.
    ASSERT_EQ(form.grid()->rows(), 3);
    EXPECT_EQ(form.grid()->text(1, 0), "李四");
    EXPECT_EQ(form.countLabel()->text(), "共 2 条");
    last = form.lastResult().rows;
    // Reset so that the failing run further down has to set it itself and cannot pass on the value
    // of the run before.
    goneAtRead = false;

    areas->setTicked(0, false);
    form.runQuery();
    EXPECT_EQ(messages.shown, QStringList{"请选择区域！"});
    EXPECT_EQ(started, 2);
    EXPECT_EQ(form.grid()->rows(), 3) << "a refused run leaves the last rows in view";
    // Rows in view are still owned by the form: the refusal comes before they are let go, or the
    // grid would be emptied for a run that never starts.
    EXPECT_FALSE(last.expired());
    areas->setTicked(0, true);

    // The read fails in the database while the layout from UserGrid is still valid, which is why
    // the grid can show its captions.
    sql = "select nosuchcolumn from kovarin_user";
    form.runQuery();
    EXPECT_EQ(form.grid()->rows(), 1) << "the captions alone while the run goes";
    EXPECT_EQ(form.grid()->text(0, 0), "姓名");
    EXPECT_FALSE(form.filled());
    WaitForRun();
    EXPECT_TRUE(goneAtRead) << "the last result is let go before the new read";
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_NE(messages.shown[1], db::kOk);
    EXPECT_EQ(form.grid()->rows(), 1) << "a failed run leaves the captions alone";
    EXPECT_FALSE(form.filled());
    // After a failure lastResult().rows points to an empty record set and is not null, so it may
    // be used without a check.
    EXPECT_EQ(form.lastResult().rows->recordCount(), 0);

    sql = "select usname, uszkl from kovarin_user";
    form.runQuery();
    WaitForRun();
    EXPECT_EQ(form.grid()->rows(), 5);
    EXPECT_TRUE(form.filled());
}

TEST_P(ReportFormTest, ClosingTheFormCancelsItsRun) {
    // The flags are shared and captured by value, so the work owns them and can go on using them
    // after the form and the query stored in it have been deleted.
    auto release = std::make_shared<std::atomic_bool>(false);
    auto ran = std::make_shared<std::atomic_bool>(false);
    auto started = std::make_shared<std::atomic_bool>(false);
    bool delivered = false;
    auto *form = new ReportForm("测试报表", "测试报表");
    // Becomes null when the form is destroyed, which lets the test look at it afterwards without
    // touching freed memory.
    QPointer<ReportForm> alive(form);
    form->setResultHook([&](const RunResult &, const ReportFilters &) { delivered = true; });
    form->setQuery([release, ran, started](const ReportFilters &) {
        return ReportQuery{UserGrid(), [release, ran, started](const RunToken &) {
                               *started = true;
                               // The work ignores its RunToken and waits for the flag, so a cancel
                               // cannot end it early. The form has to drop the result of work that
                               // does run to its end.
                               while (!release->load())
                                   QThread::msleep(2);
                               *ran = true;
                               return QueryResult("select usname, uszkl from kovarin_user", {});
                           }};
    });
    form->show();
    form->runQuery();
    ASSERT_TRUE(form->running());
    // Waits until the work has really begun, so that the close meets a run under way and not one
    // still waiting for its thread.
    while (!started->load())
        QThread::msleep(2);
    form->close();
    // The form counts as idle at once, although the worker is still in its loop: a cancel lets go
    // of the run and does not wait for it.
    EXPECT_FALSE(form->running());
    EXPECT_TRUE(Button(form, "Command2")->isEnabled());
    delete form; // reopening from the menu throws the old form away
    *release = true;
    WaitForRun();
    EXPECT_TRUE(*ran);
    // The hook refers to a local of this test and not to the form, so a late delivery would be
    // seen here even though the form is gone.
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(RunningReportWorkers(), 0);

    // A run cancelled while the form stays: its result never reaches the grid, the next one does.
    ReportForm kept("测试报表", "测试报表");
    // The flag can be used again because the wait above has seen the first worker end.
    release->store(false);
    kept.setQuery([release](const ReportFilters &) {
        return ReportQuery{UserGrid(), [release](const RunToken &) {
                               while (!release->load())
                                   QThread::msleep(2);
                               return QueryResult("select usname, uszkl from kovarin_user", {});
                           }};
    });
    kept.runQuery();
    // The work is still held when the cancel comes, so its result is certain to arrive after it.
    kept.cancelRun();
    *release = true;
    WaitForRun();
    EXPECT_FALSE(kept.filled());
    EXPECT_EQ(kept.countLabel()->text(), "共 0 条");
    // The flag is already set, so this run passes the loop at once and shows that the form can be
    // used after a cancel.
    kept.runQuery();
    WaitForRun();
    EXPECT_EQ(kept.countLabel()->text(), "共 4 条"); // three users and the total row
}

// A big result fills the grid in slices: the window's events run between them (a timer fires, the bar
// moves), "查询" stays refused until the grid is whole, and closing the form mid-fill stops the fill,
// even when the close deletes the form.
TEST_P(ReportFormTest, ABigFillLetsTheWindowsEventsRunBetweenItsSlices) {
    constexpr int kRows = 300000;
    // Builds the result in memory, so that the time goes into filling the grid and not into a
    // database read.
    const auto bigResult = [](const RunToken &) {
        RunResult result;
        QVector<QVariantList> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            rows.append(
                {QStringLiteral("用户%1").arg(i % 7), QString::number(i % 10) + QStringLiteral(".5")});
        result.rows = std::make_shared<db::RecordSet>(QStringList{"usname", "uszkl"}, std::move(rows));
        return result;
    };
    // The two fields four times over, so that the rows take several slices on a fast machine too.
    GridLayout wide = UserGrid();
    // Copied before the loop so that each pass adds the original two columns: 2 + 3 * 2 makes
    // eight. Adding wide.columns to itself would double it each time.
    const QVector<ReportColumn> two = wide.columns;
    for (int i = 0; i < 3; ++i)
        wide.columns += two;
    const auto makeForm = [&bigResult, &wide] {
        auto *form = new ReportForm("测试报表", "测试报表");
        // The layout and the result function are captured by reference. They are locals of this
        // test, so the workers must have ended before it returns.
        form->setQuery([&bigResult, &wide](const ReportFilters &) { return ReportQuery{wide, bigResult}; });
        form->show();
        return form;
    };
    // The timer's firings while the grid fills (the bar counts the rows written) and the values shown.
    struct Watch {
        int firings = 0;
        QSet<int> values;
        bool queryRefused = true;
    };
    const auto watch = [](ReportForm *form, Watch *seen, const std::function<void()> &atFirst) {
        // The timer is a child of the form and goes with it, so it cannot fire for a deleted form.
        auto *timer = new QTimer(form);
        // With an interval of 0 the timer fires whenever the event loop gets its turn, so each
        // firing during the fill marks a pause in which window events were handled.
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, form, [form, seen, atFirst] {
            const auto *bar = form->findChild<QProgressBar *>("ProgressBar1");
            // Firings outside the fill are passed over; a maximum of 100 on the bar is what tells
            // the fill from the read before it.
            if (!form->running() || bar->maximum() != 100)
                return;
            ++seen->firings;
            seen->values << bar->value();
            form->runQuery(); // refused: the run goes on until the grid is whole
            seen->queryRefused = seen->queryRefused && !Button(form, "Command2")->isEnabled();
            // Called at each counted firing, not just the first. The callback used below closes
            // the form, which ends the run, so later firings stop at the check above. It comes
            // last because nothing may rely on a running form after it.
            if (atFirst)
                atFirst();
        });
        timer->start();
    };

    std::unique_ptr<ReportForm> form(makeForm());
    Watch seen;
    watch(form.get(), &seen, nullptr);
    form->runQuery();
    WaitForRun();
    // Two firings need at least two pauses. A fill in one piece would give the timer no turn while
    // the run goes on.
    EXPECT_GE(seen.firings, 2);
    EXPECT_GE(seen.values.size(), 2) << "the bar moves with the rows";
    EXPECT_TRUE(seen.queryRefused);
    EXPECT_FALSE(form->running());
    // The rows plus the captions and the total row.
    ASSERT_EQ(form->grid()->rows(), kRows + 2);
    // The discounts repeat every ten rows as 0.5 to 9.5, which add up to 50. 30,000 such groups
    // make 1,500,000.
    EXPECT_EQ(form->grid()->text(kRows + 1, 1), "1500000") << "300,000 rows of 0.5 to 9.5";
    EXPECT_EQ(form->countLabel()->text(), RowCountText(kRows + 1));

    // Closed at the first slice: the fill stops there and leaves the captions; deleted on close, the
    // form goes without the fill touching it again.
    for (const bool deleteOnClose : {false, true}) {
        ReportForm *closing = makeForm();
        QPointer<ReportForm> alive(closing);
        closing->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
        // Starts as true so that the check for false below passes only if runFinished was sent and
        // reported an unfilled grid.
        bool finished = true;
        QObject::connect(closing, &ReportForm::runFinished, [&finished](bool filled) { finished = filled; });
        Watch closed;
        watch(closing, &closed, [closing] { closing->close(); });
        closing->runQuery();
        WaitForRun();
        // A form with WA_DeleteOnClose is deleted through a deferred delete event. It is delivered
        // here by hand, since the test does not return to an event loop that would do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // One firing closes the form. A second would mean that the fill went on after the close.
        EXPECT_EQ(closed.firings, 1) << deleteOnClose;
        EXPECT_EQ(alive.isNull(), deleteOnClose);
        if (alive) {
            EXPECT_FALSE(finished);
            EXPECT_FALSE(alive->busy());
            EXPECT_EQ(alive->grid()->rows(), 1) << "the captions alone";
            EXPECT_FALSE(alive->filled());
            // Without WA_DeleteOnClose a close only hides the form, so the test deletes it itself.
            delete alive.data();
        }
    }
}

TEST_P(ReportFormTest, TheWindowIsRememberedAndRefusalsRunNothing) {
    const TimeWindow chosen{QDateTime(QDate(2026, 4, 1), QTime(11, 0, 0)),
                            QDateTime(QDate(2026, 4, 2), QTime(4, 59, 59))};
    int runs = 0;
    auto query = [&runs](const ReportFilters &f) {
        ++runs;
        return ReportQuery{UserGrid(), [f](const RunToken &) {
                               // Binds the two ends of the window and compares them, so all the
                               // users are found when the start is not after the end and none when
                               // it is. The texts run from year to second, so comparing them as
                               // text gives the order in time.
                               return QueryResult("select usname, uszkl from kovarin_user where ? <= ?",
                                                  {f.window.startText(), f.window.endText()});
                           }};
    };
    {
        ReportForm first("报表一", "报表一");
        TickList *areas = first.addTickList("区域", "ListView1", "Check2", "区域名称");
        areas->addEntry("大厅", "sy01");
        areas->tickAll(true);
        first.setQuery(query);
        first.setWindow(chosen);
        areas->setTicked(0, false);
        first.runQuery();
        EXPECT_EQ(messages.shown, QStringList({"请选择区域！"}));
        // The tick check comes before the query function is called, so a refused run costs no
        // work.
        EXPECT_EQ(runs, 0);
        EXPECT_FALSE(first.running());

        // A window ending before its start is no refusal: the query runs and finds nothing.
        areas->setTicked(0, true);
        // Start 2026-04-02 04:59:59, end 2026-04-01 11:00:00: the comparison in the query is false
        // and the grid has captions but no data rows.
        first.setWindow({chosen.end, chosen.start});
        first.runQuery();
        WaitForRun();
        EXPECT_EQ(messages.shown, QStringList({"请选择区域！"}));
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(first.grid()->dataRowCount(), 0);
        EXPECT_EQ(first.grid()->text(0, 0), "姓名");

        // Queried once more in the right order, since the form opened next takes the window of the
        // last run, which would otherwise be the reversed one.
        first.setWindow(chosen);
        first.runQuery();
        WaitForRun();
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(first.countLabel()->text(), "共 4 条"); // three users and the total row
    }
    ReportForm second("报表二", "报表二");
    // The clock is years away from the chosen window, so falling back to the business day of the
    // clock could not pass for the remembered one.
    second.loadWindow(QDateTime(QDate(2030, 1, 1), QTime(12, 0)));
    EXPECT_EQ(second.window(), chosen) << "the next form opens on the last window queried";
}

// "打印" reads the controls at the click: a list left with nothing ticked after the run refuses it before
// anything is written, and a box, a list or the window changed since is run first, so that the heading,
// the rows and the filter line of the paper are one run's.
TEST_P(ReportFormTest, ThePrintTakesTheControlsAtTheClickAndPrintsTheirRun) {
    const QString kTemplate = QStringLiteral("收银报表（按收银员）汇总");
    QDir().mkpath(station().path("model"));
    // The export reads its template from the station's model folder, so the file has to be there
    // before the first print.
    ASSERT_EQ(WriteTemplate(*FindWorkbookTemplate(kTemplate),
                            station().path("model/") + TemplateFileName(kTemplate)),
              "OK");
    QStringList opened;
    // Takes the place of the program that would open the finished workbook. It notes the path and
    // returns true, as for a workbook that did open.
    const WorkbookOpener previous = SetWorkbookOpener([&opened](const QString &path) {
        opened << path;
        return true;
    });
    // Hidden files are listed too, so that a leftover work file in temp would be noticed.
    const auto written = [this] {
        return QDir(station().path("temp")).entryList(QDir::Files | QDir::Hidden);
    };

    ReportForm form("测试报表", "测试报表");
    QLineEdit *name = form.addTextBox("Text1", "姓名");
    TickList *logins = form.addTickList("登录名", "ListView1", "Check1", "登录名");
    TickList *numbers = form.addTickList("工号", "ListView2", "Check2", "工号");
    logins->setRows(db::RecordSet({"uslogid", "usrfnbr"}, {{"zhang", "us000001"}, {"li", "us000002"}}),
                    "uslogid", "usrfnbr");
    numbers->setRows(db::RecordSet({"usgonghao", "usrfnbr"}, {{"007", "us000001"}, {"008", "us000002"}}),
                     "usgonghao", "usrfnbr");
    logins->tickAll(true);
    numbers->tickAll(true);
    const TimeWindow run{QDateTime(QDate(2026, 4, 1), QTime(5, 0)),
                         QDateTime(QDate(2026, 4, 2), QTime(4, 59, 59))};
    form.openOnWindow(run);
    int runs = 0;
    // The query uses the name box and the login list but not the list of staff numbers, which
    // still counts for the print checks and for the filter line on the paper.
    form.setQuery([&runs](const ReportFilters &f) {
        ++runs;
        Conditions where;
        where.contains("usname", f.text("Text1")).keyList("usrfnbr", f.tick("ListView1"));
        const QString sql = "select usname, uszkl from kovarin_user" + where.where() + " order by usrfnbr";
        const QVariantList values = where.values();
        return ReportQuery{UserGrid(), [sql, values](const RunToken &) { return QueryResult(sql, values); }};
    });
    int asked = 0;
    // asked counts how often a print gets as far as collecting its content. It must stay at 0
    // through the refusals.
    form.setWorkbookExport([&](const ReportForm &shown, const ReportFilters &f, WorkbookFill *fill) {
        ++asked;
        ExportHeads heads;
        heads.report = kTemplate;
        fill->templateBaseName = kTemplate;
        fill->outputPrefix = kTemplate;
        fill->header = HeaderLines(QStringLiteral("金湖酒楼"), f.window, QDateTime::currentDateTime(), heads);
        fill->tableWidth = 2;
        fill->rows = ShownRowSource(*shown.grid());
        fill->filterText = FilterText({{"姓名", f.text("Text1")},
                                       {"登录名", TickListText(f.tick("ListView1"))},
                                       {"工号", TickListText(f.tick("ListView2"))}});
        return QString(db::kOk);
    });
    name->setText("张");
    form.runQuery();
    WaitForRun();
    // The captions, 张三 and the total row.
    ASSERT_EQ(form.grid()->rows(), 3);
    ASSERT_EQ(form.grid()->text(1, 0), "张三");

    // Unticked after the run: the first list in the order they were added with nothing ticked refuses.
    struct Refusal {
        const char *what;
        QVector<TickList *> unticked;
        QString message;
    };
    // The second case clears numbers before logins and still expects the message for logins, so it
    // is the order in which the lists were added that decides, not the order of unticking.
    const Refusal refusals[] = {
        {"the second list", {numbers}, "请选择工号！"},
        {"both lists: the first is named", {numbers, logins}, "请选择登录名！"},
    };
    for (const Refusal &r : refusals) {
        messages.shown.clear();
        messages.titles.clear();
        for (TickList *list : r.unticked)
            list->tickAll(false);
        Button(&form, "Command3")->click();
        EXPECT_FALSE(form.exporting()) << r.what;
        ASSERT_TRUE(WaitForReportWorkers());
        EXPECT_EQ(messages.shown, QStringList({r.message})) << r.what;
        EXPECT_EQ(messages.titles, QStringList({"信息"})) << r.what;
        EXPECT_EQ(asked, 0) << r.what << ": the export is not asked for anything";
        EXPECT_EQ(written(), QStringList()) << r.what;
        EXPECT_TRUE(opened.isEmpty()) << r.what;
        // Ticks both lists again so that the next case starts from a form that would print.
        logins->tickAll(true);
        numbers->tickAll(true);
    }
    // The lists given in another order are checked in that order; a list may refuse without entries.
    form.setPrintChecks({{numbers}, {logins, QStringLiteral("请选择员工！")}});
    messages.shown.clear();
    logins->tickAll(false);
    numbers->tickAll(false);
    Button(&form, "Command3")->click();
    EXPECT_EQ(messages.shown, QStringList({"请选择工号！"}));
    numbers->tickAll(true);
    // numbers passes now, so the check goes on to logins, which is still unticked. It shows the
    // text given with its check instead of the one made from its caption.
    Button(&form, "Command3")->click();
    EXPECT_EQ(messages.shown.value(1), "请选择员工！");
    logins->tickAll(true);
    numbers->clearEntries();
    // An empty list counts as all ticked and would pass. emptyRefused makes the print refuse it
    // all the same, with the list's usual message.
    form.setPrintChecks({{.list = numbers, .emptyRefused = true}});
    Button(&form, "Command3")->click();
    EXPECT_EQ(messages.shown.value(2), "请选择工号！") << "a list without entries, where the print says so";
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(written(), QStringList());
    // numbers has no entries from here on. It is taken out of the checks and is printed as "（全部）"
    // in the filter line.
    form.setPrintChecks({{logins}});

    EXPECT_EQ(runs, 1) << "a refused print runs nothing";

    // Changed after the run: the print runs the controls at the click first and prints that run, which
    // the grid then shows.
    messages.shown.clear();
    name->setText("李");
    // Unticks zhang and leaves li, so the name "李" and the login key both lead to us000002. Had
    // only one of them reached the query, the filter line and the rows could disagree.
    logins->setTicked(0, false);
    form.setWindow({run.start.addDays(1), run.end.addDays(1)});
    Button(&form, "Command3")->click();
    // One wait covers both the query and the workbook written after it.
    ASSERT_TRUE(WaitForReportWorkers());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.grid()->text(1, 0), "李四");
    EXPECT_TRUE(form.shownFilters() == form.currentFilters());
    ASSERT_EQ(opened.size(), 1);
    const lumora::testing::WorkbookSheet sheet(opened[0]);
    EXPECT_EQ(sheet.qtext("A2"), "开始时间：2026-04-02 05:00:00      截止时间：2026-04-03 04:59:59");
    // The table's data begins at row 5 of the sheet: one user in A5, then the total in A6.
    EXPECT_EQ(sheet.qtext("A5"), "李四") << "the rows of the controls at the click";
    EXPECT_EQ(sheet.qtext("A6"), "合计：");
    EXPECT_EQ(sheet.qtext("A10"), "查询条件：姓名：（李）；登录名：（li）；工号：（全部）");

    // Printed again with nothing changed: the grid's run prints, and nothing is read again.
    Button(&form, "Command3")->click();
    ASSERT_TRUE(WaitForReportWorkers());
    // The filters of the run in the grid still equal the controls, so the print uses those rows
    // and the count of runs stays at 2.
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(lumora::testing::WorkbookSheet(opened[1]).qtext("A5"), "李四");
    for (const QString &path : opened)
        QFile::remove(path);
    // The opener installed above refers to the local list opened, so it must not stay in place
    // after this test.
    SetWorkbookOpener(previous);
}

// When "打印" runs the query first: before any run, and after any control the query reads has changed
// (a combo's entry even where two entries show one text, a control of the form's own); a query that
// refuses prints nothing. The window is stored at the click only by a form whose print stores it.
TEST_P(ReportFormTest, ThePrintRunsTheQueryWhereNoRunTookTheControls) {
    ReportForm form("测试报表", "测试报表");
    QComboBox *room = form.addFilterCombo("Combo1", "库房");
    room->addItems({"主库房", "主库房"}); // two storerooms of one name
    bool warningOnly = false;
    // The form cannot read this value from a control it knows, so it is given a function. Its text
    // is kept among the filters under "Option2" and so takes part in the comparison that decides
    // on a new run.
    form.addOwnFilter("Option2",
                      [&warningOnly] { return warningOnly ? QStringLiteral("是") : QStringLiteral("否"); });
    int runs = 0;
    bool refuse = false;
    // The return type is written out because the lambda also returns {}, from which no type can be
    // deduced. That empty ReportQuery tells the form that the query refused, after the message was
    // shown here.
    form.setQuery([&](const ReportFilters &) -> ReportQuery {
        ++runs;
        if (refuse) {
            platform::ShowMessage(QStringLiteral("不能查询！"), QStringLiteral("信息"), &form);
            return {};
        }
        return ReportQuery{UserGrid(), [](const RunToken &) {
                               return QueryResult("select usname, uszkl from kovarin_user order by usrfnbr",
                                                  {});
                           }};
    });
    QVector<ReportFilters> printed;
    form.setWorkbookExport([&](const ReportForm &shown, const ReportFilters &f, WorkbookFill *) {
        EXPECT_TRUE(shown.filled());
        EXPECT_TRUE(f == shown.shownFilters()) << "the export is given the filters of the run it prints";
        printed << f;
        // A status other than kOk ends the export and is shown as a message, which is why each
        // print that gets this far leaves one "已打印" in the list checked below.
        return QStringLiteral("已打印"); // stops here: the test needs no file
    });
    const TimeWindow stored{QDateTime(QDate(2026, 3, 1), QTime(5, 0)),
                            QDateTime(QDate(2026, 3, 2), QTime(4, 59, 59))};
    ASSERT_EQ(WriteRememberedWindow(stored), "OK");
    // A week away from the stored window, so that storing it by mistake would be visible.
    form.setWindow({stored.start.addDays(7), stored.end.addDays(7)});

    // runs and printed are totals since the start of the test, not numbers for the single step.
    struct Step {
        const char *what;
        std::function<void()> change;
        int runs, printed;
    };
    // The first print has no run to use and makes one. The second finds the controls unchanged and
    // prints without a run, so only printed goes up. The last step calls the query a fourth time,
    // but as it refuses, printed stays at 4.
    const Step steps[] = {
        {"no run yet", [] {}, 1, 1},
        {"nothing changed", [] {}, 1, 2},
        {"the other entry of one text", [room] { room->setCurrentIndex(2); }, 2, 3},
        {"a control of the form's own", [&warningOnly] { warningOnly = true; }, 3, 4},
        {"a query that refuses",
         [&] {
             refuse = true;
             // The entry is changed as well, because with unchanged controls the print would use
             // the grid's run and the query would not be asked, so it could not refuse.
             room->setCurrentIndex(1);
         },
         4, 4},
    };
    for (const Step &step : steps) {
        step.change();
        Button(&form, "Command3")->click();
        ASSERT_TRUE(WaitForReportWorkers()) << step.what;
        EXPECT_EQ(runs, step.runs) << step.what;
        EXPECT_EQ(printed.size(), step.printed) << step.what;
    }
    // The two storerooms have the same text, so the filters have to hold the index of the entry.
    // The third print shows the one chosen in the third step.
    EXPECT_EQ(printed[2].entries.value("Combo1"), 2);
    EXPECT_EQ(printed[3].text("Option2"), "是");
    EXPECT_EQ(messages.shown, QStringList({"已打印", "已打印", "已打印", "已打印", "不能查询！"}));
    EXPECT_EQ(ReadRememberedWindow(QDateTime::currentDateTime()), stored)
        << "a print that runs the query leaves the stored window alone";

    // The query still refuses at this point. The window is stored before it is asked, so the
    // remembered window changes although nothing is printed.
    form.setPrintStoresWindow(true);
    Button(&form, "Command3")->click();
    ASSERT_TRUE(WaitForReportWorkers());
    EXPECT_EQ(ReadRememberedWindow(QDateTime::currentDateTime()), form.window())
        << "stored at the click, even by a print its query then refuses";
}

// The lookup goes by staff number, mnemonic or part of the name and puts the user's name in the
// box.
TEST_P(ReportFormTest, TheStaffBoxLooksUpTheUserOnEnter) {
    ReportForm form("测试报表", "测试报表");
    QLineEdit *staff = form.addStaffBox("Text2", "收银员");
    struct Case {
        const char *typed;
        const char *shown;
    };
    // "007" is the whole staff number of 张三 and also a part of the login w007 of 王五; the staff
    // number has to win. "张" is found as a part of the name.
    const Case cases[] = {
        {"007", "张三"},  // a staff number beats a login id that contains it
        {" ls ", "李四"}, // the mnemonic, trimmed
        {"ww", "王五"},   {"张", "张三"}, {"nobody", "nobody"}, // no match: the text stays as typed
        {"", ""},
    };
    for (const Case &c : cases) {
        staff->setText(QString::fromUtf8(c.typed));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // sendEvent delivers the key directly and returns once it is handled, so the box must show
        // the name by the next line, with no wait for a worker.
        QApplication::sendEvent(staff, &enter);
        EXPECT_EQ(staff->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    // Finding no user is not reported: "nobody" stays in the box and no message appears.
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_P(ReportFormTest, ReopeningFromTheMenuDropsTheOldRunAndShowsTheNewOne) {
    session::ProgramFrame frame("insightdesk");
    frame.show();
    auto release = std::make_shared<std::atomic_bool>(false);
    QVector<QPointer<ReportForm>> opened;
    // Opens the form under one fixed title, as the menu does. The second call closes the first
    // child window and builds a new form through the factory.
    auto open = [&] {
        return frame.openChild("收银报表—按收银员", [&] {
            auto *form = new ReportForm("收银报表收银员", "收银报表-收银员");
            form->setQuery([release](const ReportFilters &) {
                // Both forms wait on the same flag, so the dropped run and the new one are under
                // way together and end together. The result of the old one must not reach the new
                // grid.
                return ReportQuery{UserGrid(), [release](const RunToken &) {
                                       while (!release->load())
                                           QThread::msleep(2);
                                       return QueryResult("select usname, uszkl from kovarin_user", {});
                                   }};
            });
            opened << form;
            return form;
        });
    };
    open();
    opened[0]->runQuery();
    ASSERT_TRUE(opened[0]->running());
    open();
    opened[1]->runQuery();
    // The old form is closed but not yet destroyed, as its deletion waits in the event queue. That
    // is why it can still be asked whether it is running.
    ASSERT_FALSE(opened[0].isNull());
    EXPECT_FALSE(opened[0]->running()) << "closed by the menu: its run is dropped";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the old child window goes
    *release = true;
    WaitForRun();
    EXPECT_TRUE(opened[0].isNull());
    ASSERT_FALSE(opened[1].isNull());
    EXPECT_EQ(opened[1]->countLabel()->text(), "共 4 条"); // three users and the total row
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Master and detail: the users' grid, and under it the rows of the current user's name read from the
// database by a run of its own. The key column (usrfnbr) is in the layout and not shown.
GridLayout KeyedUserGrid() {
    GridLayout layout = UserGrid();
    // Put in front, so the key is column 0, where the detail queries read it with grid.text(row,
    // 0), and the name moves to column 1.
    layout.columns.prepend(TextColumn("usrfnbr", "编号", 1000));
    return layout;
}

// A run that fails says why over its grid emptied to the run's captions, the count at none in the
// frame's words: nothing of the run before stands under the message, nor is it printed. A detail that
// fails leaves its own captions alone.
TEST_P(ReportFormTest, AFailedRunIsShownOverItsCaptionsAlone) {
    ReportForm form("测试报表", "测试报表");
    FormFrame frame;
    // Put before the count in the label, here and after every run, failed ones included.
    frame.countWords = "用户列表 ";
    form.setFrame(frame);
    EXPECT_EQ(form.countLabel()->text(), "用户列表 共 0 条");
    QString sql = "select nosuchcolumn from kovarin_user";
    form.setQuery([&](const ReportFilters &) {
        return ReportQuery{KeyedUserGrid(), [sql](const RunToken &) {
                               // A failure that came without words ("" here) is told as one all the same.
                               RunResult silent;
                               silent.status.clear();
                               return sql.isEmpty() ? silent : QueryResult(sql, {});
                           }};
    });
    QString detailSql = "select uslogid from kovarin_user where usrfnbr = ?";
    form.setDetailQuery([&](const ReportGrid &grid, int row, const ReportFilters &) {
        GridLayout layout;
        layout.columns = {TextColumn("uslogid", "登录名", 1000)};
        // Without a total row a detail has its captions and its data alone, so one login gives two
        // grid rows.
        layout.totalRow = false;
        // The key is read from the grid here and goes to the work as a copy. The worker must not
        // read the grid, which belongs to the interface thread and may be refilled meanwhile.
        return DetailQuery{layout, [detailSql, key = grid.text(row, 0)](const RunToken &) {
                               return QueryResult(detailSql, {key});
                           }};
    });
    const auto expectCaptionsAlone = [&](const char *what) {
        EXPECT_EQ(form.grid()->rows(), 1) << what;
        // The three columns of KeyedUserGrid, the hidden kind of key among them; a grid reset to
        // nothing would lose them.
        EXPECT_EQ(form.grid()->columns(), 3) << what << ": the captions, not a grid of no columns";
        EXPECT_EQ(form.grid()->text(0, 1), "姓名") << what;
        EXPECT_EQ(form.countLabel()->text(), "用户列表 共 0 条") << what;
        EXPECT_FALSE(form.filled()) << what;
        EXPECT_EQ(form.lastResult().rows->recordCount(), 0) << what;
    };
    form.runQuery();
    WaitForRun();
    ASSERT_EQ(messages.shown.size(), 1);
    expectCaptionsAlone("a first run that fails");

    sql = "select usrfnbr, usname, uszkl from kovarin_user order by usrfnbr";
    form.runQuery();
    WaitForRun();
    ASSERT_EQ(form.countLabel()->text(), "用户列表 共 4 条"); // three users and the total row
    // The model counts from the first row below the captions, so its row 0 is row 1 of the grid,
    // which is 张三.
    form.grid()->setCurrentIndex(form.grid()->model()->index(0, 1));
    WaitForRun();
    ASSERT_EQ(form.detailGrid()->rows(), 2);
    // Only the detail's statement is broken; the main grid keeps its rows, and the failure comes
    // from moving to the second user.
    detailSql = "select nosuchcolumn from kovarin_user where usrfnbr = ?";
    form.grid()->setCurrentIndex(form.grid()->model()->index(1, 1));
    WaitForRun();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(form.detailGrid()->rows(), 1) << "the first user's detail is gone under the message";
    EXPECT_EQ(form.detailGrid()->text(0, 0), "登录名");

    sql = "select nosuchcolumn from kovarin_user";
    form.runQuery();
    WaitForRun();
    ASSERT_EQ(messages.shown.size(), 3);
    EXPECT_TRUE(messages.shown[2].contains("nosuchcolumn")) << messages.shown[2].toStdString();
    expectCaptionsAlone("a run after a full one that fails");
    EXPECT_EQ(form.detailGrid()->rows(), 1);

    sql.clear();
    form.runQuery();
    WaitForRun();
    ASSERT_EQ(messages.shown.size(), 4);
    // The status was empty, so the form gives its own words. An empty message box would tell the
    // user nothing, and a quiet return could pass for a query that found no rows.
    EXPECT_EQ(messages.shown[3], "-1: 内部错误：查询失败，没有给出原因");
    expectCaptionsAlone("a run that fails without a word");
}

TEST_P(ReportFormTest, TheDetailFollowsTheCurrentRowAndAQuickSecondChangeCancelsTheFirst) {
    ReportForm form("测试报表", "测试报表");
    form.setQuery([](const ReportFilters &) {
        return ReportQuery{KeyedUserGrid(), [](const RunToken &) {
                               return QueryResult(
                                   "select usrfnbr, usname, uszkl from kovarin_user order by usrfnbr", {});
                           }};
    });
    // The detail of row r waits while hold[r] is set, so that a second change can overtake it.
    std::map<QString, std::shared_ptr<std::atomic_bool>> hold;
    QStringList asked;
    form.setDetailQuery([&](const ReportGrid &grid, int row, const ReportFilters &) {
        const QString key = grid.text(row, 0);
        asked << key;
        // A key without an entry in hold gets a new flag that is already down, so its detail runs
        // straight through. The work shares ownership of the flag, which therefore outlives
        // hold.clear().
        auto held = hold.count(key) ? hold[key] : std::make_shared<std::atomic_bool>(false);
        GridLayout layout;
        layout.columns = {TextColumn("uslogid", "登录名", 1000), TextColumn("usrfnbr", "编号", 1000)};
        layout.totalRow = false;
        return DetailQuery{layout, [key, held](const RunToken &) {
                               while (held->load())
                                   QThread::msleep(2);
                               return QueryResult(
                                   "select uslogid, usrfnbr from kovarin_user where usrfnbr = ?", {key});
                           }};
    });
    // Given by field name, so it applies to both grids: column 0 of the users and column 1 of the
    // detail.
    form.setHiddenFields({"usrfnbr"});
    ASSERT_NE(form.detailGrid(), nullptr);
    EXPECT_EQ(form.detailGrid()->objectName(), "MSFlexGrid2");
    form.runQuery();
    WaitForRun();
    ASSERT_EQ(form.grid()->rows(), 5);
    EXPECT_TRUE(form.grid()->isColumnHidden(0)) << "the key is in the grid but not shown";
    EXPECT_FALSE(form.grid()->isColumnHidden(1));
    // The export takes the rows as shown: the hidden key is not among its columns, and a column
    // count counts the shown columns.
    for (const int columns : {-1, 1}) {
        ExportHeads heads;
        heads.columns = columns;
        const ExportTake take = TakeExport(form, form.shownFilters(), heads);
        ASSERT_TRUE(take.ok()) << take.status.toStdString();
        EXPECT_TRUE(take.rows.onDemand()) << "the take makes no text: the workbook's worker makes them";
        // Three users and the total row; the captions are not among the rows taken.
        ASSERT_EQ(take.rows.size(), 4u);
        // With -1 every shown column is taken. With 1 the first shown column is the name, since
        // the hidden key in front of it is not counted.
        EXPECT_EQ(take.rows[0], columns < 0 ? QStringList({"张三", "90.5"}) : QStringList({"张三"}));
        EXPECT_EQ(take.rows[3].size(), columns < 0 ? 2 : 1) << "the total row too";
    }
    int delivered = 0;
    // filled is added as 0 or 1, so a detail that ends without filling its grid does not count as
    // delivered.
    QObject::connect(&form, &ReportForm::detailFinished, [&delivered](bool filled) { delivered += filled; });

    struct Case {
        const char *what;
        QVector<int> rows;  // the current row, changed in this order without waiting
        QString shownLogin; // the detail shown at the end ("" = empty detail)
        int deliveries;     // detail results that reached the grid
    };
    // Each case ends on a row other than the one the case before ended on, because setting the row
    // that is already current would change nothing and start no detail.
    const Case cases[] = {
        {"a result row shows its detail", {1}, "zhang", 1},
        {"moving on shows the next row's", {2}, "li", 1},
        {"a quick second change drops the first run", {3, 1}, "zhang", 1},
        {"the total row has no detail", {4}, "", 0},
    };
    for (const Case &c : cases) {
        delivered = 0;
        asked.clear();
        // For {3, 1} the flag of us000003 is raised before the rows change, since the detail query
        // picks up its flag at that moment. The first run then hangs while the second goes
        // through.
        for (int i = 0; i + 1 < c.rows.size(); ++i) // every run but the last one waits
            hold[form.grid()->text(c.rows[i], 0)] = std::make_shared<std::atomic_bool>(true);
        for (int row : c.rows)
            form.grid()->setCurrentIndex(form.grid()->model()->index(row - 1, 1));
        // Lets the overtaken runs end, or the wait below could not finish. Their results come
        // after the change of row and must be dropped.
        for (auto &[key, held] : hold)
            held->store(false);
        WaitForRun();
        hold.clear();
        EXPECT_EQ(delivered, c.deliveries) << c.what;
        // The detail query is asked for each data row passed over, also where its run is dropped
        // later. The total row stands for no user, so it is not asked about at all.
        EXPECT_EQ(asked.size(), form.grid()->kind(c.rows.back()) == RowKind::Data ? c.rows.size() : 0)
            << c.what;
        ReportGrid *detail = form.detailGrid();
        if (c.shownLogin.isEmpty()) {
            EXPECT_EQ(detail->rows(), 1) << c.what;
        } else {
            ASSERT_EQ(detail->rows(), 2) << c.what;
            EXPECT_EQ(detail->text(1, 0), c.shownLogin) << c.what;
            EXPECT_TRUE(detail->isColumnHidden(1)) << c.what << ": keys are hidden in the detail too";
        }
    }
    // A new query empties the detail until a row is chosen again.
    form.grid()->setCurrentIndex(form.grid()->model()->index(0, 1));
    WaitForRun();
    ASSERT_EQ(form.detailGrid()->rows(), 2);
    form.runQuery();
    // Emptied as the run starts, before any result: the old detail belongs to a row that is no
    // longer in the grid.
    EXPECT_EQ(form.detailGrid()->rows(), 1);
    WaitForRun();
    form.grid()->setCurrentIndex(form.grid()->model()->index(1, 1));
    WaitForRun();
    ASSERT_EQ(form.detailGrid()->rows(), 2) << "the refilled grid's rows lead to their detail again";
    EXPECT_EQ(form.detailGrid()->text(1, 0), "li");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

TEST_P(ReportFormTest, TheFrameTakesTheDesksNamesAndTheWindowGivenAtOpening) {
    const TimeWindow remembered{QDateTime(QDate(2026, 3, 1), QTime(5, 0)),
                                QDateTime(QDate(2026, 3, 2), QTime(4, 59, 59))};
    WriteRememberedWindow(remembered);
    ReportForm form("收银报表汇总", "收银报表汇总");
    // The names differ from the usual ones on purpose: Command2, otherwise the query button, is
    // the exit button here.
    FormFrame frame;
    frame.queryName = "Command1";
    frame.exitName = "Command2";
    frame.exitCaption = "关闭";
    frame.printButton = false;
    frame.gridName = "DataGrid1";
    frame.countName = "Label5";
    form.setFrame(frame);
    EXPECT_EQ(Button(&form, "Command1")->text(), "查询");
    EXPECT_EQ(Button(&form, "Command2")->text(), "关闭");
    EXPECT_EQ(form.findChild<ReportGrid *>("DataGrid1"), form.grid());
    EXPECT_EQ(form.findChild<QLabel *>("Label5"), form.countLabel());
    EXPECT_EQ(form.findChild<QLabel *>("Label1"), nullptr);

    const TimeWindow day{QDateTime(QDate(2026, 10, 6), QTime(5, 0)),
                         QDateTime(QDate(2026, 10, 7), QTime(4, 59, 59))};
    form.openOnWindow(day);
    int runs = 0;
    form.setQuery([&runs](const ReportFilters &f) {
        ++runs;
        return ReportQuery{UserGrid(), [f](const RunToken &) {
                               // The second condition compares the start of the run's window with
                               // the expected text, so 张三 is found only if the run took the window
                               // given at opening. The remembered one would give an empty grid.
                               return QueryResult(
                                   "select usname, uszkl from kovarin_user where usrfnbr = ? and ? = ?",
                                   {"us000001", f.window.startText(), "2026-10-06 05:00:00"});
                           }};
    });
    form.setRunOnOpen(true);
    form.show();
    EXPECT_FALSE(Button(&form, "Command3")->isVisible()) << "the print button is left out";
    EXPECT_EQ(runs, 0) << "the query runs once the form is up";
    // The first run is started through the event loop after the form is shown, so events have to
    // be handled before it is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(WaitForReportWorkers());
    EXPECT_EQ(form.grid()->text(1, 0), "张三") << "the run took the window given at opening";
    form.hide();
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "once, on the first showing";
    // A run started by hand does not store the window either, once it was given at opening; the
    // next form still finds the one stored at the start.
    form.runQuery();
    ASSERT_TRUE(WaitForReportWorkers());
    ReportForm next("报表", "报表");
    next.loadWindow(QDateTime(QDate(2030, 1, 1), QTime(12, 0)));
    EXPECT_EQ(next.window(), remembered) << "a window given at opening is never remembered";
}

// Without an instantiation a TEST_P body is not run, so this line is what puts the tests above to
// work.
LUMORA_ON_BOTH_ENGINES(ReportFormTest);

namespace {

// A form of the users with a workbook export of its grid, in a station with the template in model/.
class ExportFormTest : public ::testing::Test {
protected:
    const QString kTemplate = QStringLiteral("收银报表（按收银员）汇总");
    void SetUp() override {
        QDir().mkpath(station.path("model"));
        ASSERT_EQ(WriteTemplate(*FindWorkbookTemplate(kTemplate),
                                station.path("model/") + TemplateFileName(kTemplate)),
                  "OK");
        previousOpener = SetWorkbookOpener([this](const QString &path) {
            opened << path;
            return true;
        });
        GridLayout layout = UserGrid();
        // Without a total the grid has kRows data rows below its captions.
        layout.totalRow = false;
        QVector<QVariantList> rows;
        for (int i = 0; i < kRows; ++i)
            rows.append({QStringLiteral("收银员%1").arg(i), QStringLiteral("%1.5").arg(i)});
        // Filled directly and not by a query, so the export can be tested without a database. As
        // the form has no query set, a print has nothing to run first.
        form.grid()->fill(layout, db::RecordSet({"usname", "uszkl"}, std::move(rows)));
        form.setWorkbookExport([this](const ReportForm &shown, const ReportFilters &, WorkbookFill *fill) {
            // Notes whether the content is collected on the interface thread, the one on which a
            // widget such as the grid may be read.
            taken = QThread::currentThread() == qApp->thread();
            fill->templateBaseName = kTemplate;
            fill->outputPrefix = kTemplate;
            fill->tableWidth = 2;
            // Starts at 1 to leave out the captions in row 0.
            for (int r = 1; r < shown.grid()->rows(); ++r)
                fill->rows.push_back({shown.grid()->text(r, 0), shown.grid()->text(r, 1)});
            return QString(db::kOk);
        });
    }
    // The opener captures this fixture, so the previous one is put back before the fixture is
    // destroyed.
    void TearDown() override { SetWorkbookOpener(previousOpener); }
    QStringList written() const { return QDir(station.path("temp")).entryList(QDir::Files | QDir::Hidden); }

    static constexpr int kRows = 20000;
    // Declared before the form, so it is destroyed after it; the form can rely on the station's
    // folders for as long as it lives.
    lumora::testing::TempStation station;
    lumora::testing::MessageRecorder messages;
    WorkbookOpener previousOpener;
    QStringList opened;
    bool taken = false;
    ReportForm form{"测试报表", "测试报表"};
};

} // namespace

TEST_F(ExportFormTest, AnExportRunsOffTheThreadAndTheExitButtonCancelsItWithoutAFile) {
    form.show();
    QVector<bool> ended;
    QObject::connect(&form, &ReportForm::exportFinished, [&ended](bool written) { ended << written; });
    Button(&form, "Command3")->click();
    EXPECT_TRUE(taken) << "the grid's rows are taken on the interface thread";
    EXPECT_TRUE(form.exporting());
    EXPECT_FALSE(Button(&form, "Command2")->isEnabled());
    EXPECT_FALSE(Button(&form, "Command3")->isEnabled());
    ASSERT_TRUE(WaitForReportWorkers());
    ASSERT_EQ(ended.size(), 1);
    EXPECT_TRUE(ended[0]);
    EXPECT_FALSE(form.exporting());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(opened[0]));
    // The finished workbook is the one file in temp: no part file stays beside it.
    EXPECT_EQ(written(), QStringList({QFileInfo(opened[0]).fileName()}));
    // Empties temp again, because the attempts below check that nothing at all is left there.
    QFile::remove(opened[0]);

    // "退出" while the workbook is being filled: the form closes, no file is left, nothing opens.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ReportForm *closing = new ReportForm("测试报表", "测试报表");
        closing->grid()->fill(form.grid()->layout(), db::RecordSet({"usname", "uszkl"}, {{"甲", "1"}}));
        closing->setWorkbookExport([this](const ReportForm &, const ReportFilters &, WorkbookFill *fill) {
            fill->templateBaseName = kTemplate;
            fill->outputPrefix = kTemplate;
            fill->tableWidth = 2;
            // The grid of this form has one row, but the export hands over 20,000, so that the
            // worker is likely to be busy when the exit button is clicked.
            for (int r = 0; r < kRows; ++r)
                fill->rows.push_back({QStringLiteral("甲%1").arg(r), "1"});
            return QString(db::kOk);
        });
        closing->show();
        Button(closing, "Command3")->click();
        ASSERT_TRUE(closing->exporting());
        if (attempt == 1) // the second time the fill has had a moment to start
            QThread::msleep(20);
        Button(closing, "Command4")->click();
        // The form is free at once, whether or not the worker has noticed the cancel.
        EXPECT_FALSE(closing->exporting());
        EXPECT_TRUE(Button(closing, "Command3")->isEnabled());
        // Deleted before the wait, so the worker may still be at work on the file and has to
        // finish without the form.
        delete closing;
        ASSERT_TRUE(WaitForReportWorkers());
        EXPECT_EQ(written(), QStringList()) << "attempt " << attempt;
    }
    // Still the one workbook of the first export.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

// "打印" takes the grid's rows without making their texts; the worker makes each row as it writes it.
TEST_F(ExportFormTest, TheRowsTextsAreMadeOnTheWorkerAsTheyAreWritten) {
    std::atomic_int madeHere{0}, madeOnWorker{0};
    form.setWorkbookExport([&](const ReportForm &shown, const ReportFilters &, WorkbookFill *fill) {
        const TableRows taken = ShownRowSource(*shown.grid());
        EXPECT_TRUE(taken.onDemand());
        fill->templateBaseName = kTemplate;
        fill->outputPrefix = kTemplate;
        fill->tableWidth = 2;
        // Wraps the source so that each call for a row is counted by the thread it comes from.
        // taken is a local of the export function and is copied into the wrapper, since the rows
        // are asked for after that function has returned.
        fill->rows = TableRows(int(taken.size()), 2, [&, taken](int row) {
            // The conditional picks one of the two counters itself, not its value, and the
            // increment goes to that one.
            ++(QThread::currentThread() == qApp->thread() ? madeHere : madeOnWorker);
            return taken[std::size_t(row)];
        });
        return QString(db::kOk);
    });
    form.show();
    Button(&form, "Command3")->click();
    // Checked right after the click: collecting the content must not have made a single row text,
    // or a large grid would hold up the window.
    EXPECT_EQ(madeHere.load(), 0);
    ASSERT_TRUE(WaitForReportWorkers());
    QCoreApplication::processEvents();
    EXPECT_EQ(madeHere.load(), 0);
    // Exactly kRows, so no row is made twice, for instance once to measure it and once to write
    // it.
    EXPECT_EQ(madeOnWorker.load(), kRows) << "each row once, as it is written";
    ASSERT_EQ(opened.size(), 1);
    const lumora::testing::WorkbookSheet sheet(opened[0]);
    EXPECT_EQ(sheet.cells.at("A5"), "收银员0");
    EXPECT_EQ(sheet.cells.at("B5"), "0.5");
    EXPECT_EQ(sheet.cells.at("A" + std::to_string(4 + kRows)), "收银员" + std::to_string(kRows - 1));
    QFile::remove(opened[0]);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

TEST_F(ExportFormTest, TheNextExportRemovesOnlyOurOwnStalePartFiles) {
    QDir().mkpath(station.path("temp"));
    // An hour back, old enough for a part file to count as left behind and not as one being
    // written.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    struct Case {
        const char *name;
        bool aged, kept;
    };
    // Two things decide: a name of the form the exports use and the age. Names that begin with
    // 收银报表 alone are swept as well, though this form's own prefix is longer, so the leftovers of
    // other reports go too. A name that does not fit, a fresh part file and a finished workbook
    // stay.
    const Case cases[] = {
        {"收银报表（按收银员）汇总4638241049769.xlsx.part", true, false},   // a killed export's copy
        {"收银报表（按收银员）汇总4638241049769-2.xlsx.part", true, false}, // the second of a second
        {"收银报表4638241049770.xlsx.part.aB3xYz", true, false},            // the archive writer's work file
        {"收银报表4638241049771.xlsx.part", false, true},                   // fresh: an export may own it
        {"notes.xlsx.part", true, true},                                    // not a name of ours
        {"收银报表4638241049772.xlsx", true, true},                         // a finished copy
    };
    for (const Case &c : cases) {
        QFile f(station.path("temp/") + QString::fromUtf8(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        if (c.aged) {
            // Opened a second time for this, since data written out at the close above could set
            // the modification time to now again.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
            f.close();
        }
    }
    // The sweep needs no call of its own; it is part of the next export, which must still succeed.
    Button(&form, "Command3")->click();
    ASSERT_TRUE(WaitForReportWorkers());
    ASSERT_EQ(opened.size(), 1);
    for (const Case &c : cases)
        EXPECT_EQ(QFileInfo::exists(station.path("temp/") + QString::fromUtf8(c.name)), c.kept) << c.name;
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}
