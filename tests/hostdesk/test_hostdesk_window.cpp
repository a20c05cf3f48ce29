// The reception desk's main window, its reservation table picker and its reservation form driven
// offscreen on a small floor on both engines: the commands refused without their rights, a
// double-click on a table opening the form for it, a reservation saved through the form's boxes
// and seen on the map, ordering for it, the picker's choice of scheme, table and member, and the
// failed tickets of the print queue in the status bar.
#include "../frontcounter/print_failure_floor.h"
#include "db/connection.h"
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/reservations.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/tablemapview.h"
#include "hostdesk/calllogwindow.h"
#include "hostdesk/mainwindow.h"
#include "hostdesk/reservationform.h"
#include "hostdesk/reservationpicker.h"
#include "hostdesk/reservationrecords.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::hostdesk;
using lumora::testing::DatabaseTest;

namespace {

QString At(int days, const char *time) {
    return QDate::currentDate().addDays(days).toString("yyyy-MM-dd") + " " + time;
}

class ReceptionDesk : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        session::SetCurrentUser({"us000077", "前台小李"});
        ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr000009"), db::kOk);
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy000001', '大厅')");
        // Two schemes: the hall with three tables, the terrace with none.
        exec("insert into kovarin_thposition (tprfnbr, tpname) values ('tp000001', '大厅'), ('tp000002', "
             "'露台')");
        for (int t = 1; t <= 3; ++t) {
            const QString key = QString("th%1").arg(t, 6, 10, QChar('0'));
            exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thzjmnum, thwaiter, thtaiweiflag) "
                 "values (?, "
                 "?, 'sy000001', '4', '小王', '空台')",
                 {key, QString::number(7 + t)});
            exec("insert into kovarin_thdetail (tdrfnbr, tdtpnbr, tdthnbr, tdtop, tdleft) values (?, "
                 "'tp000001', ?, "
                 "300, ?)",
                 {QString("td%1").arg(t, 6, 10, QChar('0')), key, 300 + 1500 * t});
        }
        exec("insert into kovarin_hytype (htrfnbr, htname) values ('ht000001', '普通会员')");
        exec(
            "insert into kovarin_hygl (hgrfnbr, hgname, hglink, hgtel, hgmobile, hgaddress, hgdesc, hghtnbr) "
            "values ('hg000001', '张三', '张先生', '010-1234', '13900000001', '长安街1号', '不吃辣', "
            "'ht000001')");
    }
    void TearDown() override {
        CloseReservationPicker();
        if (ReservationForm *form = LoadedReservationForm())
            form->close();
        QApplication::processEvents();
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    void grant(const QStringList &rights) {
        exec("delete from kovarin_udrrrelation where usnbr = 'us000077'");
        for (const QString &right : rights)
            exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000077', ?)", {right});
    }
    static int index(MainWindow &w, const QString &number) {
        const auto &icons = w.map()->icons();
        for (int i = 0; i < icons.size(); ++i)
            if (icons[i].caption == number)
                return i;
        return -1;
    }
    static QString picture(MainWindow &w, const QString &number) {
        const int i = index(w, number);
        return i < 0 ? QString() : w.map()->icons()[i].picture;
    }
    static QString text(QWidget *form, const char *box) { return form->findChild<QLineEdit *>(box)->text(); }
    static void type(QWidget *form, const char *box, const QString &value) {
        form->findChild<QLineEdit *>(box)->setText(value);
    }
    static void press(QWidget *form, const char *button) { form->findChild<QPushButton *>(button)->click(); }
    // Fills the form's reservation boxes and its member as the picker hands it.
    // The arrival set in the date and time pickers, as a user picks it.
    static void arrive(ReservationForm *form, const QString &arrival) {
        const QDateTime at = QDateTime::fromString(arrival, "yyyy-MM-dd HH:mm:ss");
        ASSERT_TRUE(at.isValid()) << arrival.toStdString();
        form->findChild<QDateEdit *>("DTPicker1")->setDate(at.date());
        form->findChild<QTimeEdit *>("DTPicker2")->setTime(at.time());
    }
    static void fill(ReservationForm *form, const QString &guests, const QString &arrival) {
        form->memberKey = "hg000001";
        form->memberName = "张三";
        form->loadhuiyuan();
        type(form, "Text8", guests);
        arrive(form, arrival);
        type(form, "Text10", "生日宴");
    }
    QString count(const char *table) { return scalar(QString("select count(*) from ") + table); }
    lumora::testing::MessageRecorder messages_;
};

TEST_P(ReceptionDesk, CommandsRefuseWithoutTheirRights) {
    MainWindow w;
    ASSERT_EQ(w.map()->icons().size(), 3);
    struct Case {
        const char *label;
        std::function<void()> run;
        QString refusal;
    };
    const QVector<Case> cases = {
        {"caller ID", [&] { w.showCallLog(); }, "您没有来电显示的权限！"},
        {"reservation records", [&] { w.showReservations(); }, "您没有预定查询的权限！"},
        {"reserve a table", [&] { w.reserveTable(index(w, "9")); }, "您没有预定的权限！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        messages_.shown.clear();
        c.run();
        EXPECT_EQ(messages_.shown, QStringList{c.refusal});
    }
    EXPECT_EQ(LoadedReservationForm(), nullptr);

    // Ordering for a reservation asks its own right before anything is saved.
    grant({"rt000078"});
    w.reserveTable(index(w, "9"));
    ReservationForm *form = LoadedReservationForm();
    ASSERT_NE(form, nullptr);
    fill(form, "4", At(2, "12:00:00"));
    messages_.shown.clear();
    press(form, "Command2");
    EXPECT_EQ(messages_.shown, QStringList{"您没有预定点菜的权限！"});
    EXPECT_EQ(count("kovarin_dingdan"), "0");
}

TEST_P(ReceptionDesk, DoubleClickOpensTheFormAndItsReservationShowsOnTheMap) {
    grant({"rt000078"});
    MainWindow w;
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.chosenScheme(), "tp000001");
    EXPECT_EQ(lumora::frontcounter::ShownScheme(), "tp000001");
    const int nine = index(w, "9");
    ASSERT_GE(nine, 0);
    QTest::mouseDClick(w.map(), Qt::LeftButton, {}, w.map()->iconRect(nine).center());
    ReservationForm *form = LoadedReservationForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->tableKey, "th000002");
    EXPECT_EQ(text(form, "Text1"), "9");
    EXPECT_EQ(text(form, "Text9"), "小王"); // the table's waiter as the default
    EXPECT_EQ(text(form, "Text8"), "4");    // its seats as the guests

    // Without a member nothing is written.
    press(form, "Command1");
    EXPECT_EQ(messages_.shown, QStringList{kReservationNoMember});
    EXPECT_EQ(count("kovarin_dingdan"), "0");

    // The member comes from the till's member query; the form reads the member's details itself.
    messages_.shown.clear();
    QTimer::singleShot(0, [] {
        if (auto *query = QApplication::activeModalWidget(); query && query->objectName() == "会员查询")
            query->findChild<QPushButton *>("Command5")->click();
    });
    press(form, "Command4");
    EXPECT_EQ(form->memberKey, "hg000001");
    EXPECT_EQ(text(form, "Text3"), "张三");
    EXPECT_EQ(text(form, "Text4"), "13900000001");
    EXPECT_EQ(text(form, "Text12"), "不吃辣");
    type(form, "Text8", "6");
    arrive(form, At(2, "18:00:00"));
    type(form, "Text10", "生日宴");
    EXPECT_EQ(form->arrival(), At(2, "18:00:00"));
    press(form, "Command1");
    EXPECT_EQ(messages_.shown, QStringList{"预定成功！"});
    QApplication::processEvents();
    EXPECT_EQ(LoadedReservationForm(), nullptr); // closed itself
    const QString key =
        scalar("select udrfnbr from kovarin_dingdan where udflag = '预定' and udtwh = 'th000002'");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(scalar("select udthtainum from kovarin_dingdan where udrfnbr = ?", {key}), "9");
    EXPECT_EQ(scalar("select uddesc from kovarin_dingdan where udrfnbr = ?", {key}), "生日宴");

    // The reserved table stays free on the map until its guests are seated.
    w.shuaxin();
    EXPECT_EQ(picture(w, "9"), "kongtai_4");
    ASSERT_EQ(lumora::dining::TakeReservationToTable(key, "th000002"), db::kOk);
    w.shuaxin();
    EXPECT_EQ(picture(w, "9"), "zhengyong_4");
    EXPECT_EQ(picture(w, "8"), "kongtai_4");
}

TEST_P(ReceptionDesk, ConfirmAndOrderOpensTheReceptionBillWindowOnTheNewReservation) {
    grant({"rt000078", "rt000126"});
    MainWindow w;
    w.reserveTable(index(w, "10"));
    ReservationForm *form = LoadedReservationForm();
    ASSERT_NE(form, nullptr);
    fill(form, "3", At(3, "11:30:00"));
    // The bill window is modal: note what it was opened on and close it.
    QStringList seen;
    std::function<void()> closer;
    closer = [&] {
        if (auto *bill = QApplication::activeModalWidget(); bill && bill->objectName() == "点菜窗") {
            seen << bill->objectName();
            bill->close();
            return;
        }
        QTimer::singleShot(10, closer);
    };
    QTimer::singleShot(0, closer);
    QPointer<ReservationForm> watched(form);
    press(form, "Command2");
    QApplication::processEvents();
    const QString key =
        scalar("select udrfnbr from kovarin_dingdan where udflag = '预定' and udtwh = 'th000003'");
    EXPECT_FALSE(key.isEmpty());
    EXPECT_EQ(messages_.shown.value(0), "预定成功！");
    EXPECT_EQ(seen, QStringList{"点菜窗"});
    EXPECT_TRUE(watched.isNull()); // the form closed itself after the bill window
}

TEST_P(ReceptionDesk, PickerTakesTheMainWindowsSchemeAndHandsTableAndMemberToTheForm) {
    MainWindow w;
    ShowReservationPicker("hg000001", &w);
    ReservationPicker *picker = OpenReservationPicker();
    ASSERT_NE(picker, nullptr);
    auto *names = picker->findChild<QComboBox *>("Combo1");
    ASSERT_EQ(names->count(), 2);
    EXPECT_EQ(names->itemText(0), "大厅"); // by key, as the main window lists them
    EXPECT_EQ(names->currentText(), "大厅");
    ASSERT_EQ(picker->tables()->count(), 3);
    EXPECT_EQ(picker->selectedTableNumber(), "10"); // the first table by number is the default choice

    // A scheme with no tables leaves nothing chosen, and 确认 says so and opens nothing.
    names->setCurrentIndex(1);
    EXPECT_EQ(picker->tables()->count(), 0);
    EXPECT_TRUE(picker->selectedTableKey().isEmpty());
    press(picker, "Command2");
    EXPECT_EQ(messages_.shown, QStringList{"请先选择台位！"});
    EXPECT_EQ(LoadedReservationForm(), nullptr);

    // Coming back returns to the main window's scheme; a table in use can be chosen too.
    exec("update kovarin_th set thtaiweiflag = '正用' where thrfnbr = 'th000002'");
    picker->activate();
    EXPECT_EQ(names->currentText(), "大厅");
    EXPECT_EQ(picker->selectedTableNumber(), "10");
    QListWidgetItem *nine = picker->tables()->findItems("9", Qt::MatchExactly).value(0);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->data(Qt::UserRole + 1).toString(), "正用");
    emit picker->tables()->itemDoubleClicked(nine);
    ReservationForm *form = LoadedReservationForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->tableKey, "th000002");
    EXPECT_EQ(text(form, "Text1"), "9");
    EXPECT_EQ(text(form, "Text3"), "张三");
    EXPECT_EQ(text(form, "Text4"), "13900000001");
    EXPECT_EQ(text(form, "Text6"), "长安街1号");
    EXPECT_EQ(text(form, "Text7"), "张先生");
    EXPECT_EQ(text(form, "Text12"), "不吃辣");
    EXPECT_TRUE(form->reservationKey.isEmpty());

    // Saving closes the form and the picker.
    type(form, "Text8", "2");
    arrive(form, At(2, "12:00:00"));
    messages_.shown.clear();
    press(form, "Command1");
    EXPECT_EQ(messages_.shown, QStringList{"预定成功！"});
    QApplication::processEvents();
    EXPECT_EQ(OpenReservationPicker(), nullptr);
    EXPECT_EQ(LoadedReservationForm(), nullptr);
    EXPECT_EQ(count("kovarin_dingdan"), "1");
}

TEST_P(ReceptionDesk, TheClickThatBringsThePickerForwardChoosesItsTable) {
    MainWindow w;
    w.show();
    ShowReservationPicker("hg000001", &w);
    ReservationPicker *picker = OpenReservationPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    QWidget elsewhere; // another program's window, say
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    ASSERT_FALSE(picker->isActiveWindow());

    // The press reaches the picker before it is active; its activation lists the tables anew.
    QListWidgetItem *nine = picker->tables()->findItems("9", Qt::MatchExactly).value(0);
    ASSERT_NE(nine, nullptr);
    ASSERT_NE(nine, picker->tables()->item(0)) << "the table clicked is not the default one";
    QWidget *viewport = picker->tables()->viewport();
    const QPoint at = picker->tables()->visualItemRect(nine).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    picker->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    EXPECT_EQ(picker->selectedTableKey(), "th000002");
    EXPECT_EQ(picker->selectedTableNumber(), "9");

    press(picker, "Command2");
    ReservationForm *form = LoadedReservationForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->tableKey, "th000002");
    EXPECT_EQ(text(form, "Text1"), "9");
    form->close();
    QApplication::processEvents();

    // Coming back later without a click on a table still starts from the first table.
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    picker->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    EXPECT_EQ(picker->selectedTableNumber(), picker->tables()->item(0)->text());
}

TEST_P(ReceptionDesk, PickerRefusesAMemberWithoutARow) {
    MainWindow w;
    ShowReservationPicker("hg000099", &w);
    press(OpenReservationPicker(), "Command2");
    EXPECT_EQ(messages_.shown, QStringList{"没有该会员的资料！"});
    EXPECT_EQ(LoadedReservationForm(), nullptr);
    EXPECT_NE(OpenReservationPicker(), nullptr); // the picker stays as it was
}

TEST_P(ReceptionDesk, SigningOutClosesTheCallLog) {
    grant({"rt000127"});
    MainWindow w;
    w.show();
    w.showCallLog();
    ASSERT_NE(OpenCallLog(), nullptr);
    // The sign-in comes back modally: answer it with 取消, which ends the session's window.
    bool logOpenDuringSignIn = true;
    std::function<void()> cancel;
    cancel = [&] {
        if (auto *login = QApplication::activeModalWidget(); login && login->objectName() == "frmLogin") {
            logOpenDuringSignIn = OpenCallLog() != nullptr;
            for (QPushButton *b : login->findChildren<QPushButton *>())
                if (b->text() == "取消") {
                    b->click();
                    return;
                }
            login->close();
            return;
        }
        QTimer::singleShot(10, cancel);
    };
    QTimer::singleShot(0, cancel);
    press(&w, "Command6");
    QApplication::processEvents();
    EXPECT_FALSE(logOpenDuringSignIn);
    EXPECT_EQ(OpenCallLog(), nullptr);
    EXPECT_FALSE(w.isVisible());
}

TEST_P(ReceptionDesk, TheWindowOfANewSignInKeepsTheDeskCallsWhenTheOldOneGoes) {
    auto *old = new MainWindow;
    MainWindow fresh; // made before the old one is deleted, as a sign-in again does
    delete old;
    EXPECT_EQ(lumora::frontcounter::ShownScheme(), "tp000001");
    exec("update kovarin_th set thtaiweiflag = '正用' where thrfnbr = 'th000001'");
    lumora::frontcounter::RefreshMap();
    EXPECT_EQ(picture(fresh, "8"), "zhengyong_4");
}

TEST_P(ReceptionDesk, MapRefreshFollowsTheStationsSetting) {
    struct Case {
        const char *setting;
        int interval; // ms, 0: no refresh
    };
    for (const Case &c :
         {Case{"", 0}, Case{"abc", 0}, Case{"0", 0}, Case{"-5", 0}, Case{"15", 15000}, Case{"2.5", 2500}}) {
        SCOPED_TRACE(c.setting);
        ASSERT_EQ(db::WriteIni(db::kSectionSettings, "台位刷新时间", c.setting), db::kOk);
        MainWindow w;
        EXPECT_EQ(w.refreshTimer()->isActive(), c.interval > 0);
        if (c.interval > 0) {
            EXPECT_EQ(w.refreshTimer()->interval(), c.interval);
        }
    }
}

TEST_P(ReceptionDesk, TheStatusBarShowsFailedTicketsWithEveryRefreshOfTheMap) {
    lumora::testing::AddFailurePrinters();
    using lumora::testing::QueueTicket;
    QueueTicket("dd00000001", "预定单", "pr000002", "无法打印", "没有找到预定记录！", "2024-01-05 11:30:00");
    QueueTicket("dd00000002", "排队序号", "pr000002", "", "", "2024-01-05 11:31:00"); // waiting
    MainWindow w;
    w.show();
    platform::PrintFailureLabel *panel = w.printFailures();
    ASSERT_EQ(w.findChild<platform::PrintFailureLabel *>("PanelPrintFailures"), panel);
    EXPECT_EQ(panel->text(), "打印失败 1 张（收银打印机）");
    EXPECT_TRUE(panel->isVisible());

    QueueTicket("dd00000003", "点菜单", "pr000001", "失败", "打印机没有响应", "2024-01-05 11:32:10");
    lumora::frontcounter::RefreshMap();
    EXPECT_EQ(panel->text(), "打印失败 2 张（热菜打印机、收银打印机）");
    EXPECT_EQ(lumora::testing::ClickAndListFailures(panel),
              (QVector<QStringList>{{"预定单", "收银打印机", "没有找到预定记录！", "2024-01-05 11:30:00"},
                                    {"点菜单", "热菜打印机", "打印机没有响应", "2024-01-05 11:32:10"}}));

    exec("update kovarin_dayinduilie set ddstate = ''"); // printed again from the service
    press(&w, "Command2");                               // 刷新台位
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(messages_.shown.isEmpty());
}

LUMORA_ON_BOTH_ENGINES(ReceptionDesk);

} // namespace
