// The reservation window driven offscreen through its controls on both engines: the business day
// it opens with, the table choice, the prints, ordering, cancelling one or all through the cancel
// dialog, taking a reservation to its table, and the refusals without a right or without a row.
#include "../dining/reservation_floor.h"
#include "db/connection.h"
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/reservations.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/reservationquery.h"
#include "session/session.h"
#include "test_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;

namespace {

// Lays reservations on the base's floor and drives the window over them. The desk calls the window
// makes are replaced by recorders: refreshed_ counts map refreshes and opened_ keeps each bill
// window asked for as mode, table key, table number and bill key. A case presses a button, then
// checks these records, the messages, the bill and table states and the print queue.
class ReservationWindow : public lumora::testing::ReservationFloor {
protected:
    void SetUp() override {
        ReservationFloor::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        session::SetCurrentUser({"us000007", "王收银"});
        grant({"rt000123", "rt000126", "rt000092"});
        // Both prints of the first case, 菜单 and 预定单, are expected on this printer.
        ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr000009"), db::kOk);
        DeskCalls calls;
        // The lambdas capture this fixture, so they must not stay installed once it is gone;
        // TearDown puts back the calls kept in before_.
        calls.refreshMap = [this] { ++refreshed_; };
        calls.openBillWindow = [this](const BillWindowRequest &r, QWidget *) {
            opened_ << QStringList{r.mode, r.tableKey, r.tableNumber, r.billKey};
        };
        before_ = InstallDeskCalls(calls);
    }
    void TearDown() override {
        InstallDeskCalls(before_);
        session::ClearCurrentUser();
        ReservationFloor::TearDown();
    }
    // Replaces the user's whole set of rights, so an empty list takes away what SetUp granted.
    void grant(const QStringList &rights) {
        exec("delete from kovarin_udrrrelation where usnbr = 'us000007'");
        for (const QString &right : rights)
            exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000007', ?)", {right});
    }
    // A moment of the business day: today, or days later, at a clock time.
    static QString at(int days, const char *time) {
        return QDate::currentDate().addDays(days).toString("yyyy-MM-dd") + " " + time;
    }
    static void press(QWidget *w, const char *button) { w->findChild<QPushButton *>(button)->click(); }
    static QString label(QWidget *w, const char *name) { return w->findChild<QLabel *>(name)->text(); }
    // Reads the bill keys from the window's own list in row order, so one comparison covers both
    // which reservations are listed and how they are sorted.
    static QStringList listed(const ReservationQueryWindow &w) {
        QStringList keys;
        for (int row = 0; row < w.list().rowCount(); ++row)
            keys << w.list().text(row, kResBillKey);
        return keys;
    }
    static QStringList items(QWidget *w, const char *combo) {
        QStringList texts;
        auto *box = w->findChild<QComboBox *>(combo);
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // Plays the cancel dialog once it is up; whatever play leaves open is closed as a failure.
    static void onCancelDialog(std::function<void(QDialog *)> play) {
        // Has to be set up before the press: the press does not return until the modal dialog
        // closes, and the zero timer fires inside the dialog's event loop. play is captured by
        // value because onCancelDialog has long returned by then.
        QTimer::singleShot(0, [play] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != "退订原因") {
                ADD_FAILURE() << "退订原因 is not up";
                // A dialog left open would keep its event loop running and the press would never
                // return, so it is rejected even when it is the wrong one.
                if (dialog)
                    dialog->reject();
                return;
            }
            play(dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "退订原因 stayed open";
                dialog->reject();
            }
        });
    }
    // Gives each queued row as type, bill, content and printer joined by "|", in key order, for
    // instance "菜单|A|'A001'|pr000009".
    QStringList queue() {
        QStringList rows;
        EXPECT_EQ(
            db::RunSql(
                "select ddtype, ddzhangdanid, dddesc, ddprnbr from kovarin_dayinduilie order by ddrfnbr"),
            db::kOk);
        for (auto rs = db::GetRecordset(); !rs->eof(); rs->moveNext())
            rows << QStringList{rs->text("ddtype"), rs->text("ddzhangdanid"), rs->text("dddesc"),
                                rs->text("ddprnbr")}
                        .join('|');
        return rows;
    }

    lumora::testing::MessageRecorder messages_;
    QList<QStringList> opened_;
    int refreshed_ = 0;
    DeskCalls before_;
};

TEST_P(ReservationWindow, ARoundOfTheWindow) {
    // The six times sit on the edges of the business day, which runs from 05:00:00 to 04:59:59 of
    // the next date. D at 05:00:00 today and C at 04:59:59 tomorrow are just inside; E, one second
    // before D's time, and F, one second after C's, are just outside.
    reserve({"A", "th000001", at(0, "18:00:00")});
    reserve({"C", "th000001", at(1, "04:59:59")});
    reserve({"D", "th000002", at(0, "05:00:00")});
    reserve({"B", "th000002", at(0, "19:00:00")});
    reserve({"E", "th000001", at(0, "04:59:59")});
    reserve({"F", "th000003", at(1, "05:00:00")});

    ReservationQueryWindow window;
    window.show();
    EXPECT_EQ(window.objectName(), "预定查询窗");
    EXPECT_EQ(window.windowTitle(), "预定查询");
    EXPECT_TRUE(messages_.shown.isEmpty());
    // Sorted by table first and by time within the table: A and C on th000001, then D and B on
    // th000002, though D is the earliest of all.
    EXPECT_EQ(listed(window), (QStringList{"A", "C", "D", "B"}));
    EXPECT_EQ(label(&window, "Label6"), "共 4 条");
    auto *grid = window.findChild<QTableView *>("DataGrid1");
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "预定台位");
    EXPECT_EQ(grid->model()->headerData(9, Qt::Horizontal).toString(), "备注");
    EXPECT_TRUE(grid->isColumnHidden(10));
    EXPECT_TRUE(grid->isColumnHidden(11));
    EXPECT_FALSE(grid->isColumnHidden(9));
    EXPECT_EQ(items(&window, "Combo1"), (QStringList{"--全部--", "1", "2", "3"}));
    // Table 3 is offered although its only reservation, F, is not listed, so the choices do not
    // depend on the rows found. The hidden Combo2 holds the table keys at the same positions as
    // the numbers in Combo1.
    EXPECT_EQ(items(&window, "Combo2"), (QStringList{"--全部--", "th000001", "th000002", "th000003"}));
    EXPECT_TRUE(window.findChild<QComboBox *>("Combo2")->isHidden());

    // Choosing a table runs the query at once.
    auto *tables = window.findChild<QComboBox *>("Combo1");
    // Index 0 is "--全部--", so index 2 is table 2, th000002.
    tables->setCurrentIndex(2);
    EXPECT_EQ(listed(window), (QStringList{"D", "B"}));
    EXPECT_EQ(label(&window, "Label6"), "共 2 条");
    tables->setCurrentIndex(0);
    // Asserted rather than expected, because the steps below act on the current row and mean
    // nothing if A is not the first.
    ASSERT_EQ(listed(window), (QStringList{"A", "C", "D", "B"}));

    // The prints of the current row, the first.
    exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr) values ('A001', 'A', 'sp000001')");
    press(&window, "Command7");
    press(&window, "Command9");
    EXPECT_TRUE(messages_.shown.isEmpty());
    // The menu row names the bill and carries the line key in quotes; the reservation slip leaves
    // the bill empty and carries its fields packed into the content.
    EXPECT_EQ(queue(),
              (QStringList{"菜单|A|'A001'|pr000009",
                           "预定单||" + db::PackTicketFields({"1", "张三", "4", at(0, "18:00:00"), "小王"}) +
                               "|pr000009"}));

    // Ordering for a reservation opens the bill window in mode "预定" but leaves the bill's state
    // alone and this window open, unlike 开台 at the end.
    press(&window, "Command2");
    EXPECT_EQ(opened_, (QList<QStringList>{{"预定", "th000001", "1", "A"}}));
    EXPECT_EQ(billState("A"), "预定");
    EXPECT_TRUE(window.isVisible());

    // The batch cancel names how many it cancels; a blank reason is refused, and closing the dialog
    // with "取消" still runs the query again.
    onCancelDialog([this](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "取消预定");
        dialog->findChild<QLineEdit *>("Text1")->setText("   ");
        press(dialog, "Command1");
        // The confirmation was recorded before the dialog came up, so the refusal is the last
        // message and not the only one.
        EXPECT_EQ(messages_.shown.last(), "取消原因不可为空！");
        EXPECT_TRUE(dialog->isVisible());
        // Added while the dialog is up, G can only show in the list afterwards if the window has
        // queried again.
        reserve({"G", "th000003", at(0, "21:00:00")});
        press(dialog, "Command2");
    });
    press(&window, "Command6");
    // The count is that of the list when the button was pressed, so it says 4 and not 5 despite G.
    EXPECT_EQ(messages_.shown.first(), "您确认要取消列表中的全部 4 个预定吗？");
    EXPECT_EQ(listed(window), (QStringList{"A", "C", "D", "B", "G"}));
    // Neither the blank reason nor "取消" has cancelled a single bill.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udflag = '取消'"), "0");

    messages_.shown.clear();
    onCancelDialog([](QDialog *dialog) {
        // The leading blank is deliberate: the reason is stored as typed, and is only refused when
        // nothing but blanks is in it.
        dialog->findChild<QLineEdit *>("Text1")->setText(" 改期");
        press(dialog, "Command1");
    });
    press(&window, "Command5");
    EXPECT_EQ(messages_.shown, QStringList{"您确认要取消该预定吗？"});
    EXPECT_EQ(billState("A"), "取消");
    EXPECT_EQ(scalar("select udyuanyin from kovarin_dingdan where udrfnbr = 'A'"), " 改期");
    // The cancelled A drops out of the new list, which makes C the current row for the next step.
    EXPECT_EQ(listed(window), (QStringList{"C", "D", "B", "G"}));

    // 开台 on the current row, now C: the bill window opens on it and the window closes after it.
    messages_.shown.clear();
    press(&window, "Command10");
    EXPECT_EQ(messages_.shown, QStringList{"您确认要开台吗？"});
    EXPECT_EQ(billState("C"), "进行中");
    // The table taken is the one C was reserved on, and the map is refreshed once for it.
    EXPECT_EQ(tableState("th000001"), "正用");
    EXPECT_EQ(refreshed_, 1);
    // opened_ still holds the "预定" entry from ordering for A, hence last().
    EXPECT_EQ(opened_.last(), (QStringList{"开台", "th000001", "1", "C"}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// Goes through combinations of right, row and answer against one reservation; every case must end
// with the bill, its table, the desk calls and the print queue as they were.
TEST_P(ReservationWindow, WithoutARightOrARowNothingIsWrittenOrOpened) {
    reserve({"A", "th000001", at(0, "18:00:00")});
    exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr) values ('A001', 'A', 'sp000001')");
    // The expected messages also pin the order of the checks. For Command10 the question comes
    // first, then the right, then the row: without both right and row, the question and the
    // refusal are shown. Command2 looks at the right before the row. Command5 asks nothing when no
    // row is there, and refuses a missing right before asking.
    const struct {
        bool rights, rows;
        const char *button;
        QMessageBox::StandardButton answer;
        QStringList shown;
    } cases[] = {
        {false, true, "Command10", QMessageBox::Ok, {"您确认要开台吗？", "您没有预定开台的权限！"}},
        {true, true, "Command10", QMessageBox::Cancel, {"您确认要开台吗？"}},
        {false, true, "Command2", QMessageBox::Ok, {"您没有预定点菜的权限！"}},
        {false, true, "Command5", QMessageBox::Ok, {"您没有取消预定的权限！"}},
        {false, true, "Command6", QMessageBox::Ok, {"您没有取消预定的权限！"}},
        {true, true, "Command5", QMessageBox::Cancel, {"您确认要取消该预定吗？"}},
        {true, false, "Command10", QMessageBox::Ok, {"您确认要开台吗？"}},
        {false, false, "Command10", QMessageBox::Ok, {"您确认要开台吗？", "您没有预定开台的权限！"}},
        {false, false, "Command2", QMessageBox::Ok, {"您没有预定点菜的权限！"}},
        {true, false, "Command2", QMessageBox::Ok, {}},
        {true, false, "Command5", QMessageBox::Ok, {}},
        {true, false, "Command6", QMessageBox::Ok, {}},
        {true, false, "Command7", QMessageBox::Ok, {}},
        {true, false, "Command8", QMessageBox::Ok, {}},
        {true, false, "Command9", QMessageBox::Ok, {}},
    };
    // The cases share one database and one set of records with no reset in between, so a case that
    // wrote something would make the later ones fail too.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.rights ? " with rights" : " without rights") +
                     (c.rows ? "" : ", empty list"));
        // Set before the window is built, so the window never sees the rights of the previous
        // case.
        grant(c.rights ? QStringList{"rt000123", "rt000126", "rt000092"} : QStringList{});
        ReservationQueryWindow window;
        window.show();
        if (!c.rows) {
            // A remark that no reservation has, so the query started by Command1 comes back empty.
            window.findChild<QLineEdit *>("Text1")->setText("没有这样的备注");
            press(&window, "Command1");
            ASSERT_EQ(label(&window, "Label6"), "共 0 条");
        }
        // Cleared here so that only messages of the press under test are compared, not those of
        // opening or querying.
        messages_.shown.clear();
        // The recorder gives this answer to the question boxes; it goes back to Ok after the press
        // so the next case starts alike.
        messages_.answer = c.answer;
        press(&window, c.button);
        messages_.answer = QMessageBox::Ok;
        EXPECT_EQ(messages_.shown, c.shown);
        EXPECT_TRUE(opened_.isEmpty());
        EXPECT_EQ(refreshed_, 0);
        // Neither a refusal nor a declined question closes the window; only a 开台 that went through
        // does.
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(billState("A"), "预定");
        EXPECT_EQ(tableState("th000001"), "空台");
        EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    }
}

} // namespace

LUMORA_ON_BOTH_ENGINES(ReservationWindow);
