// The print notice on both engines: the dialog offscreen through its controls, the row it queues
// for the chosen printer, and its refusals without a printer or without a text.
#include "db/connection.h"
#include "db/status.h"
#include "dining/printnoticequeue.h"
#include "frontcounter/printnotice.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::DatabaseTest;

namespace {

// Each case runs with a signed-in user and with messages_ collecting the message boxes, so it can
// press the dialog's buttons and then compare the shown texts with the rows in
// kovarin_dayinduilie.
class PrintNoticeForm : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A fatal failure or skip in the base only leaves the base's own SetUp, so it has to be
        // asked for here before going on.
        if (HasFatalFailure() || IsSkipped())
            return;
        session::SetCurrentUser({"us000007", "王收银"});
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    static void press(QWidget *w, const char *button) { w->findChild<QPushButton *>(button)->click(); }
    static void type(QWidget *w, const QString &text) { w->findChild<QLineEdit *>("Text5")->setText(text); }
    // Counts every row of the queue, not just notices, so 0 means that nothing at all was queued.
    int queued() { return scalar("select count(*) from kovarin_dayinduilie").toInt(); }

    lumora::testing::MessageRecorder messages_;
};

TEST_P(PrintNoticeForm, WithoutAPrinterNothingIsQueued) {
    PrintNoticeDialog dialog;
    EXPECT_EQ(dialog.objectName(), "打印通知");
    EXPECT_EQ(dialog.windowTitle(), "打印通知");
    // The constructor itself gives this message; the dialog still comes up, with both printer
    // boxes empty.
    EXPECT_EQ(messages_.shown, QStringList{"没发现打印机"});
    EXPECT_EQ(dialog.findChild<QComboBox *>("Combo4")->count(), 0);
    EXPECT_EQ(dialog.findChild<QComboBox *>("Combo5")->count(), 0);
    messages_.shown.clear();
    type(&dialog, "请备菜");
    press(&dialog, "Command7");
    EXPECT_EQ(messages_.shown, QStringList{"没定义系统打印机！"});
    EXPECT_EQ(queued(), 0);
    // The same refusal without the dialog: the text is not blank, so the empty printer is the only
    // reason left.
    EXPECT_EQ(QueuePrintNotice("请备菜", {}, "王收银"), kNoticeNoPrinterDefined);
    EXPECT_EQ(queued(), 0);
}

TEST_P(PrintNoticeForm, EachPressQueuesTheTextAsTypedForTheChosenPrinter) {
    // The blanks around the second name are there for the row check below, where ddprintname has
    // to come out as "吧台".
    exec("insert into kovarin_printer (prrfnbr, prname) values ('pr000001', '厨房'), ('pr000002', ' 吧台 ')");
    PrintNoticeDialog dialog;
    EXPECT_TRUE(messages_.shown.isEmpty());
    auto *names = dialog.findChild<QComboBox *>("Combo4");
    auto *keys = dialog.findChild<QComboBox *>("Combo5");
    // Combo5 is hidden and follows Combo4 by position: index 1 in the names gives pr000002 in the
    // keys.
    EXPECT_TRUE(keys->isHidden());
    EXPECT_EQ(names->currentText(), "厨房");
    names->setCurrentIndex(1);
    EXPECT_EQ(keys->currentText(), "pr000002");

    // A text of blanks only is refused like an empty one, although blanks around a real text are
    // kept.
    for (const QString &blank : {QString(), QString("   ")}) {
        type(&dialog, blank);
        press(&dialog, "Command7");
        EXPECT_EQ(messages_.shown.last(), "请输入打印内容！");
    }
    EXPECT_EQ(queued(), 0);

    messages_.shown.clear();
    // Year-first and zero-padded, so comparing ddtime with it as text is comparing the times.
    const QString before = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    type(&dialog, "  包间3 加快上菜 ");
    press(&dialog, "Command7");
    // The text stays in the box after a print, and an equal notice is not dropped as a duplicate:
    // two presses make two rows.
    press(&dialog, "Command7"); // the same notice once more
    EXPECT_EQ(messages_.shown, (QStringList{"打印成功！", "打印成功！"}));
    EXPECT_EQ(dialog.findChild<QLineEdit *>("Text5")->text(), "  包间3 加快上菜 ");

    ASSERT_EQ(
        db::RunSql("select ddrfnbr, ddtype, ddperson, ddzhangdanid, dddesc, ddtime, ddprintname, ddprnbr, "
                   "ddxnbr, ddto from kovarin_dayinduilie order by ddrfnbr"),
        db::kOk);
    auto rs = db::GetRecordset();
    ASSERT_EQ(rs->recordCount(), 2);
    // Kept before moveNext, since later reads come from the second row.
    const QString first = rs->text("ddrfnbr");
    EXPECT_EQ(rs->text("ddtype"), "打印通知");
    EXPECT_EQ(rs->text("ddperson"), "王收银");
    EXPECT_EQ(rs->text("ddzhangdanid"), "");
    EXPECT_EQ(rs->text("dddesc"), "  包间3 加快上菜 ");
    EXPECT_GE(rs->text("ddtime"), before);
    EXPECT_EQ(rs->text("ddprintname"), "吧台");
    EXPECT_EQ(rs->text("ddprnbr"), "pr000002");
    EXPECT_EQ(rs->text("ddxnbr"), "");
    EXPECT_EQ(rs->text("ddto"), "");
    rs->moveNext();
    ASSERT_TRUE(first.startsWith("dd"));
    // Keys count up by one, padded to eight digits: after dd00000009 comes dd00000010.
    EXPECT_EQ(rs->text("ddrfnbr"), QString("dd%1").arg(first.mid(2).toInt() + 1, 8, 10, QLatin1Char('0')));
}

} // namespace

LUMORA_ON_BOTH_ENGINES(PrintNoticeForm);
