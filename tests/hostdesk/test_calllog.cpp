// The call log on both engines: a call as the poll writes it (the member it names, found by a part of
// a telephone or mobile taken literally), the window's list, its deletes and their rights, the poll
// fed from a call file, and the window driven offscreen.
#include "../frontcounter/modal_player.h"
#include "db/settings.h"
#include "frontcounter/memberregistrationdialog.h"
#include "hostdesk/callerid.h"
#include "hostdesk/callerpoll.h"
#include "hostdesk/calllog.h"
#include "hostdesk/calllogwindow.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"
#include "test_wait.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::hostdesk;
using lumora::testing::DatabaseTest;
using lumora::testing::MessageRecorder;
using lumora::testing::ModalPlayer;

namespace {

// Members (inserted out of key order, so that "the first" must mean the lowest key):
//   hg000003 王五  mobile 13900139000              category ht000001 VIP会员
//   hg000002 李四  tel 0086-13900139000             category ht000002 临时会员
//   hg000001 张三  mobile 13800138000, tel 021-5555 category ht000001, balance 12.5, discount 88.5
//   hg000004 赵六  tel 12345678
//   hg000005 钱七  tel 99_99999
//   hg000006 孙八  tel 99199999
// One card type, hk000001 金卡, which a registration chooses.
class CallLogTest : public DatabaseTest {
protected:
    // Every test starts from these rows. Tests add calls and rights on top of them, so changing a
    // member here can change which member LogCall finds in the match cases.
    void SetUp() override {
        DatabaseTest::SetUp();
        // A return inside the base SetUp only leaves that function. Without this check the inserts
        // below would still run after a skip or a fatal failure.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The same user key is written by grant(), so a right granted there belongs to the
        // signed-in user.
        session::SetCurrentUser({"us000077", "前台"});
        exec("insert into kovarin_hytype (htrfnbr, htname) values ('ht000001', 'VIP会员'), ('ht000002', "
             "'临时会员')");
        exec(
            "insert into kovarin_hyktype (hkrfnbr, hkname, hkjifen, hkzkl, hkgz) values ('hk000001', '金卡', "
            "10, 88.5, 0)");
        member("hg000003", "王五", "", "13900139000", "ht000001");
        member("hg000002", "李四", "0086-13900139000", "", "ht000002");
        member("hg000001", "张三", "021-5555", "13800138000", "ht000001");
        member("hg000004", "赵六", "12345678", "", "ht000002");
        member("hg000005", "钱七", "99_99999", "", "ht000002");
        member("hg000006", "孙八", "99199999", "", "ht000002");
        // Fills in the columns that member() leaves out. The copy test reads them back from the
        // logged call, so both places must change together.
        exec("update kovarin_hygl set hgmany = 12.5, hgzkl = 88.5, hgaddress = '南京路1号', hglink = '张太', "
             "hgbirthday = '1980-02-03', hghknbr = 'hk000001', hghkname = '金卡' where hgrfnbr = 'hg000001'");
    }
    // The log window is closed and pending events are delivered while the base fixture is still
    // up. Only then is the database side torn down.
    void TearDown() override {
        CloseCallLog();
        QApplication::processEvents();
        DatabaseTest::TearDown();
    }
    // The fixed date 2026-01-05 is also what the copy test expects in ljhgdate.
    void member(const QString &key, const QString &name, const QString &tel, const QString &mobile,
                const QString &category) {
        exec("insert into kovarin_hygl (hgrfnbr, hgname, hgtel, hgmobile, hghtnbr, hgdate) values (?, ?, ?, "
             "?, ?, "
             "'2026-01-05')",
             {key, name, tel, mobile, category});
    }
    // Adds a right and never takes one away, so a test must check its refusals before it grants.
    void grant(const QString &right) {
        exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000077', ?)", {right});
    }
    // A logged call written as an older day's poll left it.
    void call(const QString &key, const QString &tel, const QString &time, const QVariant &memberKey = {},
              const QVariant &memberName = {}) {
        // When the last two arguments are left out, empty QVariants are bound and the row has a
        // null member. That is what marks it as a stranger's call.
        exec("insert into kovarin_ldjl (ljrfnbr, ljtel, ljtime, ljhgrfnbr, ljhgname) values (?, ?, ?, ?, ?)",
             {key, tel, time, memberKey, memberName});
    }
    // The condition is pasted into the SQL as it stands, so pass only literals written in a test.
    // The result is text, which is why callers compare it with "2" and not 2.
    QString count(const QString &where = QStringLiteral("1 = 1")) {
        return scalar(QStringLiteral("select count(*) from kovarin_ldjl where ") + where);
    }
    // Collects message texts in shown and replies to questions with answer. The texts pile up
    // until a test clears them, so clear the list before checking a new step.
    MessageRecorder messages;
};

// An empty member matches a null ljhgrfnbr, which the query below turns into ''. The reason is
// printed when a case fails.
struct MatchCase {
    const char *number;
    const char *member; // "" for none
    const char *why;
};

// The eight characters 38001380 are found inside 13800138000 after its leading 1, while 3800138
// has seven and finds nobody although the mobile contains it. For 13900139000 both hg000003 and
// hg000002 qualify. The row inserted first is hg000003, so only ordering by key gives hg000002.
TEST_P(CallLogTest, ACallNamesTheFirstMemberWhoseTelephoneHoldsItsNumber) {
    const MatchCase cases[] = {
        {"13800138000", "hg000001", "a member's mobile"},
        {"38001380", "hg000001", "eight characters inside a mobile"},
        {"3800138", "", "seven characters are never looked up"},
        {"021-5555", "hg000001", "a whole telephone of eight characters"},
        {"13900139000", "hg000002", "two members hold it: the lower key"},
        {"99_99999", "hg000005", "\"_\" is a character, not any character"},
        {"1%345678", "", "\"%\" is a character, not any run"},
        {"1_345678", "", "\"_\" does not stand for the 2 of 12345678"},
        {"88888888", "", "nobody's number"},
        {"１３８００１３８０００", "hg000001", "full-width digits are the mobile's digits"},
        {"０２１-５５５５", "hg000001", "full-width digits beside an ASCII dash"},
    };
    for (const MatchCase &c : cases) {
        QString key;
        // LogCall hands back the key of the row it wrote, so each case reads its own call although
        // the earlier ones are still in the table.
        ASSERT_EQ(LogCall(1, QString::fromUtf8(c.number), &key), "OK") << c.why;
        EXPECT_TRUE(key.startsWith("lj") && key.size() == 10) << key.toStdString();
        const QString got =
            scalar("select coalesce(ljhgrfnbr, '') from kovarin_ldjl where ljrfnbr = ?", {key});
        EXPECT_EQ(got, QString::fromUtf8(c.member)) << c.number << ": " << c.why;
    }
    EXPECT_EQ(scalar("select ljtel from kovarin_ldjl where ljtel like '%021-5555' and ljhgrfnbr is not null "
                     "order by ljrfnbr desc"),
              QStringLiteral("线 1:021-5555"))
        << "logged in ASCII digits";
    // A call is logged whether or not a member was found, so there is one row per case, and the
    // distinct count shows that no key was handed out twice.
    EXPECT_EQ(count(), QString::number(std::size(cases)));
    EXPECT_EQ(scalar("select count(distinct ljrfnbr) from kovarin_ldjl"), QString::number(std::size(cases)));
}

TEST_P(CallLogTest, AMemberCallCopiesTheMemberAndAStrangerOnlyTheCall) {
    // A margin of one second on each side absorbs the cut to whole seconds. The fixed-width format
    // lets the times be compared as plain strings.
    const QString before = QDateTime::currentDateTime().addSecs(-1).toString("yyyy-MM-dd hh:mm:ss");
    QString memberCall, strangerCall, oddCall;
    // The blanks around the number must be gone from the stored text, which is expected as 线
    // 1:13800138000.
    ASSERT_EQ(LogCall(1, " 13800138000 ", &memberCall), "OK");
    ASSERT_EQ(LogCall(2, "12345", &strangerCall), "OK");
    // 74 characters that no member's telephone contains, so this call tests only the width of the
    // column.
    const QString odd = QStringLiteral("ABC-") + QString(70, QLatin1Char('7'));
    ASSERT_EQ(LogCall(1, odd, &oddCall), "OK");
    const QString after = QDateTime::currentDateTime().addSecs(1).toString("yyyy-MM-dd hh:mm:ss");

    // The member row holds only the category key ht000001, so the name VIP会员 has to be fetched
    // from kovarin_hytype when the call is logged.
    EXPECT_EQ(
        scalar("select concat(ljtel, '|', ljhgname, '|', ljhgtel, '|', ljhgmobile, '|', ljhgaddress, '|', "
               "ljhglink, '|', ljhgbirthday, '|', ljhgdate, '|', ljhghtnbr, '|', ljhghtname, '|', ljhghknbr, "
               "'|', ljhghkname) from kovarin_ldjl where ljrfnbr = ?",
               {memberCall}),
        "线 1:13800138000|张三|021-5555|13800138000|南京路1号|张太|1980-02-03|2026-01-05|ht000001|VIP会员|"
        "hk000001|金卡");
    // Multiplying by ten and rounding gives whole numbers, 12.5 to 125 and 88.5 to 885, so the
    // check does not depend on how many decimals an engine prints.
    EXPECT_EQ(scalar("select concat(round(ljhgmany * 10), '|', round(ljhgzkl * 10)) from kovarin_ldjl where "
                     "ljrfnbr = ?",
                     {memberCall}),
              "125|885");
    const QString time = scalar("select ljtime from kovarin_ldjl where ljrfnbr = ?", {memberCall});
    EXPECT_TRUE(time >= before && time <= after) << time.toStdString();

    // The word 'null' stands in for a real null, so an empty string stored by mistake would not
    // pass.
    EXPECT_EQ(
        scalar("select concat(ljtel, '|', coalesce(ljhgrfnbr, 'null'), '|', coalesce(ljhgname, 'null'), '|', "
               "coalesce(ljhghtname, 'null')) from kovarin_ldjl where ljrfnbr = ?",
               {strangerCall}),
        "线 2:12345|null|null|null");
    const QString stored = scalar("select ljtel from kovarin_ldjl where ljrfnbr = ?", {oddCall});
    // The line prefix counts towards the width: the cut is made after 线 1: has been put in front,
    // not on the bare number.
    EXPECT_EQ(stored, ("线 1:" + odd).left(kLoggedNumberWidth)) << "a long number is cut to the column";
    EXPECT_EQ(scalar("select coalesce(ljhgrfnbr, 'null') from kovarin_ldjl where ljrfnbr = ?", {oddCall}),
              "null");
}

TEST_P(CallLogTest, TheListFiltersSortsAndDeletes) {
    // Times and keys run in different orders: keys 1, 2, 3 were logged at 10, 12 and 11 o'clock.
    // Newest first therefore gives 2, 3, 1, which sorting by key in either direction would not.
    call("lj00000001", "线 1:111", "2026-01-05 10:00:00");
    call("lj00000002", "线 1:13800138000", "2026-01-05 12:00:00", "hg000001", "张三");
    call("lj00000003", "线 1:333", "2026-01-05 11:00:00");
    // The last entry is a word that is none of the three filters. It lists everything and is not
    // an error.
    const QPair<QString, QStringList> filters[] = {
        {kAllCalls, {"lj00000002", "lj00000003", "lj00000001"}},
        {kNonMemberCalls, {"lj00000003", "lj00000001"}},
        {kMemberCalls, {"lj00000002"}},
        {QStringLiteral("其他"), {"lj00000002", "lj00000003", "lj00000001"}},
    };
    for (const auto &f : filters) {
        std::shared_ptr<db::RecordSet> rows;
        ASSERT_EQ(ListCalls(f.first, &rows), "OK");
        ASSERT_EQ(rows->fieldCount(), 13);
        EXPECT_EQ(rows->fieldName(kCallNumberColumn), "ljtel");
        QStringList keys;
        for (const QVariantList &row : rows->rows())
            keys << row.at(kCallKeyColumn).toString();
        EXPECT_EQ(keys, f.second) << f.first.toStdString();
    }
    // Starts at -1 so that the 0 expected from the second delete can only have been set by
    // DeleteCall.
    qint64 deleted = -1;
    // The key is accepted with blanks around it.
    ASSERT_EQ(DeleteCall(" lj00000003 ", &deleted), "OK");
    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(DeleteCall("lj00000003", &deleted), "OK") << "another desk deleted it first";
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(count(), "2");
    ASSERT_EQ(ClearCalls(), "OK");
    EXPECT_EQ(count(), "0");
}

// ---- the poll

TEST_P(CallLogTest, ThePollLogsEveryCallAndOpensTheLogOnlyForAUserWhoMaySeeIt) {
    // The setting holds only the bare name calls.txt while the file lies in the station's folder,
    // so the poll has to resolve the name against that folder.
    const QString file = station().path("calls.txt");
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_EQ(db::WriteIni(kCallerIdSection, kCallFileKey, "calls.txt"), "OK");
    // The round without the right must come first, because grant() cannot be undone within the
    // test.
    for (const bool mayLook : {false, true}) {
        if (mayLook)
            grant(kCallLogRight);
        QWidget mainWindow;
        CallerIdPoll poll(&mainWindow);
        // The spy is attached before start(), so that no call can be logged unseen.
        QSignalSpy logged(&poll, &CallerIdPoll::callLogged);
        poll.start();
        ASSERT_NE(qobject_cast<FileCallerIdSource *>(poll.source()), nullptr);
        QFile out(file);
        // In the second round the file already holds the first round's line. Appending must log
        // one call, not two: a new poll skips what was there before it started, which the total of
        // 2 at the end confirms.
        ASSERT_TRUE(out.open(QIODevice::Append));
        out.write("13800138000\n");
        out.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return logged.count() == 1; }, lumora::testing::kEventWaitMs))
            << mayLook;
        // The call was logged in both rounds. The right decides only whether the window opens, and
        // the last check shows that a user without it gets no message.
        EXPECT_EQ(OpenCallLog() != nullptr, mayLook);
        if (mayLook) {
            EXPECT_EQ(OpenCallLog()->parentWidget(), &mainWindow);
            EXPECT_EQ(OpenCallLog()->findChild<QLabel *>("Label1")->text(), "共 2 条");
        }
        // The poll stops first, then the log window closes while mainWindow, its parent, still
        // exists.
        poll.stop();
        CloseCallLog();
    }
    EXPECT_EQ(count("ljhgrfnbr = 'hg000001'"), "2");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
}

TEST_P(CallLogTest, TheConfiguredSourceIsChosenFromTheSettings) {
    QObject owner;
    EXPECT_EQ(OpenCallerIdSource(&owner), nullptr) << "no source set up";
    ASSERT_EQ(db::WriteIni(kCallerIdSection, kCallFileKey, "calls.txt"), "OK");
    EXPECT_NE(qobject_cast<FileCallerIdSource *>(OpenCallerIdSource(&owner)), nullptr);
    // The call file setting is still in place here, so both sources are configured at once.
    ASSERT_EQ(db::WriteIni(kCallerIdSection, kSerialPortKey, "/dev/lumora-no-such-modem"), "OK");
    CallerIdSource *modem = OpenCallerIdSource(&owner);
    ASSERT_NE(qobject_cast<SerialCallerIdSource *>(modem), nullptr) << "the modem comes first";

    // A modem that is not there is said once and the poll goes on.
    QWidget mainWindow;
    CallerIdPoll poll(&mainWindow);
    poll.start();
    // This counts the whole test, including the same missing modem opened above without a poll.
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.value(0).contains("/dev/lumora-no-such-modem"));
    poll.stop();
}

// ---- the window

QPushButton *Button(const char *name) {
    // The window is looked up afresh on each call because tests close and reopen it. The log must
    // be open, or this dereferences null; the same holds for the helpers below.
    return OpenCallLog()->findChild<QPushButton *>(name);
}
QString CountLabel() {
    return OpenCallLog()->findChild<QLabel *>("Label1")->text();
}
QTableView *Grid() {
    return OpenCallLog()->findChild<QTableView *>("DataGrid1");
}
// The row is the position in the list as shown, newest call first, not the order of insertion.
// Column 2 is the first visible one, since 0 and 1 are hidden.
void PickRow(int row) {
    Grid()->setCurrentIndex(Grid()->model()->index(row, 2));
}
QString ShownNumber(int row) {
    return Grid()->model()->index(row, kCallNumberColumn).data().toString();
}

TEST_P(CallLogTest, TheWindowListsFiltersOnQueryAndNeverEdits) {
    ShowCallLog(nullptr);
    EXPECT_EQ(CountLabel(), "共 0 条");
    CloseCallLog();
    call("lj00000001", "线 1:111", "2026-01-05 10:00:00");
    call("lj00000002", "线 1:13800138000", "2026-01-05 12:00:00", "hg000001", "张三");
    ShowCallLog(nullptr);
    ASSERT_NE(OpenCallLog(), nullptr);
    EXPECT_EQ(OpenCallLog()->windowTitle(), "来电显示");
    EXPECT_EQ(CountLabel(), "共 2 条");
    EXPECT_EQ(ShownNumber(0), "线 1:13800138000");
    EXPECT_TRUE(Grid()->isColumnHidden(0) && Grid()->isColumnHidden(1));
    EXPECT_EQ(Grid()->model()->headerData(2, Qt::Horizontal).toString(), "来电号码");
    EXPECT_EQ(Grid()->model()->headerData(12, Qt::Horizontal).toString(), "备注");
    // Covers the hidden columns too, 13 in all, the same number ListCalls returns.
    for (int column = 0; column < 13; ++column)
        EXPECT_FALSE(Grid()->model()->flags(Grid()->model()->index(0, column)) & Qt::ItemIsEditable)
            << column;

    auto *filter = OpenCallLog()->findChild<QComboBox *>("Combo1");
    EXPECT_EQ(filter->currentText(), kAllCalls);
    // Chosen by its text, so the order of the words in the box does not matter.
    filter->setCurrentIndex(filter->findText(kMemberCalls));
    EXPECT_EQ(CountLabel(), "共 2 条") << "choosing a word alone changes nothing";
    Button("Command1")->click();
    EXPECT_EQ(CountLabel(), "共 1 条");
    filter->setCurrentIndex(filter->findText(kNonMemberCalls));
    Button("Command1")->click();
    EXPECT_EQ(CountLabel(), "共 1 条");
    // Both filters leave one row, so the count alone could not tell them apart; the number shown
    // does.
    EXPECT_EQ(ShownNumber(0), "线 1:111");
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_P(CallLogTest, DeleteAndClearAskFirstAndNeedTheRight) {
    // The user has no rights yet, and still no refusal appears: an empty log is noticed before the
    // right is checked.
    ShowCallLog(nullptr);
    Button("Command4")->click();
    Button("Command2")->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << "an empty log asks nothing";
    CloseCallLog();

    call("lj00000001", "线 1:111", "2026-01-05 10:00:00");
    call("lj00000002", "线 1:13800138000", "2026-01-05 12:00:00", "hg000001", "张三");
    call("lj00000003", "线 1:333", "2026-01-05 11:00:00");
    ShowCallLog(nullptr);
    Button("Command4")->click();
    Button("Command2")->click();
    // Exactly two texts, so a user without the right is turned away before any question is asked.
    EXPECT_EQ(messages.shown, QStringList({"您没有来电显示的权限！", "您没有来电显示的权限！"}));
    EXPECT_EQ(count(), "3");

    grant(kCallLogRight);
    messages.shown.clear();
    // Newest first, the rows are lj00000002, lj00000003, lj00000001, so row 1 is the call of 11
    // o'clock.
    PickRow(1); // 线 1:333
    // The reply must be set before the click, because the question is answered while click() is
    // still running.
    messages.answer = QMessageBox::Cancel;
    Button("Command4")->click();
    EXPECT_EQ(count(), "3");
    messages.answer = QMessageBox::Ok;
    Button("Command4")->click();
    EXPECT_EQ(messages.shown, QStringList({"您确认要删除该记录吗？", "您确认要删除该记录吗？"}));
    EXPECT_EQ(count("ljrfnbr = 'lj00000003'"), "0");
    EXPECT_EQ(count(), "2");
    // The window lists the calls again by itself after the delete; no query button is pressed.
    EXPECT_EQ(CountLabel(), "共 2 条");

    // With the filter on members, the whole log is emptied all the same.
    auto *filter = OpenCallLog()->findChild<QComboBox *>("Combo1");
    filter->setCurrentIndex(filter->findText(kMemberCalls));
    // The query has to be pressed for the filter to take effect. The list then shows one of the
    // two remaining calls, and clearing must still remove both.
    Button("Command1")->click();
    messages.shown.clear();
    Button("Command2")->click();
    EXPECT_EQ(messages.shown, QStringList{"您确认要清空所有记录吗？"});
    EXPECT_EQ(count(), "0");
    EXPECT_EQ(CountLabel(), "共 0 条");
}

TEST_P(CallLogTest, TheCallButtonsCheckRightsAndTheChosenCall) {
    call("lj00000001", "线 1:021-77778888", "2026-01-05 10:00:00");
    call("lj00000002", "线 1:13800138000", "2026-01-05 12:00:00", "hg000001", "张三");
    ShowCallLog(nullptr);
    Button("Command3")->click();
    Button("Command7")->click();
    EXPECT_EQ(messages.shown, QStringList({"您没有预定的权限！", "您没有加入会员的权限！"}));
    grant(kReserveFromCallRight);
    grant(kJoinFromCallRight);
    messages.shown.clear();

    PickRow(1); // the stranger
    Button("Command3")->click();
    // No right is granted for this button, yet its answer concerns the member and not a right.
    Button("Command6")->click();
    PickRow(0); // the member
    Button("Command7")->click();
    EXPECT_EQ(messages.shown, QStringList({"该记录不是会员，不能预定，请先加入会员！",
                                           "不是会员，没有消费记录！", "该记录已经是会员！"}));
    // Both the selection and the current cell are cleared, so neither can still supply a row. The
    // right is already granted, which leaves the missing choice as the only reason to refuse.
    Grid()->clearSelection();
    Grid()->setCurrentIndex({});
    messages.shown.clear();
    Button("Command3")->click();
    EXPECT_EQ(messages.shown, QStringList{"请选择一条记录！"});
}

TEST_P(CallLogTest, JoiningStartsTheRegistrationWithTheNumberAlone) {
    grant(kJoinFromCallRight);
    call("lj00000001", "线 1:021-77778888", "2026-01-05 10:00:00");
    ShowCallLog(nullptr);
    PickRow(0);
    QString caption, phone;
    {
        ModalPlayer player;
        // The steps are set up before the click, since the click returns only once the modal
        // dialog has closed.
        player.then("frmhuiyuan1", [&](QDialog *d) {
            caption = d->windowTitle();
            // Read before anything is typed, so it shows what the log passed on: 线 1:021-77778888
            // without its line prefix.
            phone = ModalPlayer::box(d, "Text9")->text();
            ModalPlayer::type(d, "Text2", "周九");
            ModalPlayer::press(d, "Command2");
        });
        Button("Command7")->click();
    }
    EXPECT_EQ(caption, "加入会员");
    EXPECT_EQ(phone, "021-77778888");
    EXPECT_TRUE(messages.shown.contains("保存成功！")) << messages.shown.join('|').toStdString();
    EXPECT_EQ(scalar("select hgtel from kovarin_hygl where hgname = '周九'"), "021-77778888");
    // Registering the caller does not go back and fill in the member on the logged call.
    EXPECT_EQ(count("ljhgrfnbr is null"), "1") << "the call stays a stranger's";
}

TEST_P(CallLogTest, TheRegistrationHandsTheNewMemberOnOnlyAfterASave) {
    QStringList handed;
    QDialog *shown = nullptr;
    // Starts as true, so the check for false below holds only if the callback ran and set it.
    bool visibleWhenHanded = true;
    frontcounter::RegistrationSetup setup;
    setup.objectName = "frmhuiyuan1";
    setup.caption = "加入会员";
    setup.phone = "021-77778888";
    setup.afterSave = [&](const lumora::dining::TillMember &saved) {
        handed << saved.key;
        visibleWhenHanded = shown && shown->isVisible();
    };
    {
        ModalPlayer player;
        // Both steps wait for the same dialog name and are used up in order: the first exec()
        // below is left, the second saves.
        player
            .then("frmhuiyuan1", [](QDialog *d) { ModalPlayer::press(d, "Command4"); }) // 退出
            .then("frmhuiyuan1", [&](QDialog *d) {
                shown = d;
                // The refused save leaves the dialog open, so the same step can enter the name and
                // press again.
                ModalPlayer::press(d, "Command2"); // no name: refused
                ModalPlayer::type(d, "Text2", "周九");
                ModalPlayer::press(d, "Command2");
            });
        frontcounter::MemberRegistrationDialog(setup).exec();
        EXPECT_TRUE(handed.isEmpty()) << "leaving without a save hands nothing on";
        frontcounter::MemberRegistrationDialog(setup).exec();
    }
    ASSERT_EQ(handed.size(), 1);
    // The key handed on must be that of the row actually stored, since a receiver would look the
    // member up by it.
    EXPECT_EQ(handed.at(0), scalar("select hgrfnbr from kovarin_hygl where hgname = '周九'"));
    EXPECT_FALSE(visibleWhenHanded) << "the dialog has closed before the picker opens";
    EXPECT_EQ(messages.shown, QStringList({"会员名称不可为空！", "保存成功！"}));
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters, here
// one for each engine.
LUMORA_ON_BOTH_ENGINES(CallLogTest);

} // namespace
