// The four table pickers driven offscreen through their controls on both engines: each opens on a
// scheme, lists what can be chosen, asks its question and carries the operation out on "确认".
#include "../dining/picker_floor.h"
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/tablepickers.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;

namespace {

// Runs each modal picker through its Run…Dialog function and plays the user from inside it. A test
// first hands its steps to whenUp(), which queues them, and then calls the Run function, which
// blocks until the picker closes; the steps check lists and messages while it is up, and the test
// checks the database afterwards. SetUp adds to the inherited floor two occupied tables, "1" with
// two lines and "11" with one, and desk calls that count map refreshes and name the scheme shown.
// TearDown puts the former calls back.
class TablePickers : public lumora::testing::PickerFloor {
protected:
    void SetUp() override {
        PickerFloor::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("frontcounter");
        session::SetCurrentUser({"us000007", "小王"});
        // The table-change notices go to the station's own printer only.
        exec("update kovarin_dfcrelation set dfcchuda = '否', dfcccbda = '否', dfcbddy = '是' where "
             "dfcdjname in "
             "('转台通知', '合台通知')");
        // An update that matches no row succeeds silently, so the two notice kinds are counted. If
        // one were missing, the fatal failure would keep the test body from running.
        ASSERT_EQ(
            scalar("select count(*) from kovarin_dfcrelation where dfcdjname in ('转台通知', '合台通知')"),
            "2");
        bill("202612310001", "th000001", "1");
        bill("202612310002", "th000002", "11");
        // A line key is the bill key plus three digits. Bill 202612310001 holds 001 and 002, so
        // the next line added to it becomes 003.
        line("202612310001001", "202612310001", "sp000001");
        line("202612310001002", "202612310001", "sp000002");
        line("202612310002001", "202612310002", "sp000001");
        DeskCalls calls;
        calls.refreshMap = [this] { ++refreshes_; };
        // The member is read when a picker asks, so a test can set shownScheme_ after SetUp, as
        // long as it does so before the Run call.
        calls.shownScheme = [this] { return shownScheme_; };
        previousCalls_ = InstallDeskCalls(calls);
    }
    void TearDown() override {
        InstallDeskCalls(previousCalls_);
        session::ClearCurrentUser();
        PickerFloor::TearDown();
    }
    void bill(const QString &key, const QString &table, const QString &number) {
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, uddesc) values (?, ?, ?, "
             "'存单', '')",
             {key, table, number});
        // A bill alone does not occupy its table here; the state that decides whether the table is
        // offered as free is written separately.
        exec("update kovarin_th set thtaiweiflag = '正用' where thrfnbr = ?", {table});
    }
    void line(const QString &key, const QString &bill, const QString &item) {
        // Lines start out saved and printed, so a copied line that reads 未存 cannot have just taken
        // over its source's state.
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, demany, deprice, dejine, "
             "dezhjine, "
             "dezkl, dejiajia, decdflag, dechuda, deqcflag) values (?, ?, ?, '菜', 1, 10, 10, 10, 100, 0, "
             "'已存', "
             "'已打印', '叫起')",
             {key, bill, item});
    }
    // The notice queued for the station's own printer: kind and text.
    QString notice() { return scalar("select concat(ddtype, ':', dddesc) from kovarin_dayinduilie"); }

    static QListWidget *list(QWidget *picker) { return picker->findChild<QListWidget *>("ListView1"); }
    // The texts are in list order, so comparing them checks order as well as content.
    static QStringList captions(QWidget *picker) {
        QStringList texts;
        for (int i = 0; i < list(picker)->count(); ++i)
            texts << list(picker)->item(i)->text();
        return texts;
    }
    static void press(QWidget *picker, const char *button) {
        picker->findChild<QPushButton *>(button)->click();
    }
    // Picks the entry of that caption.
    static void choose(QWidget *picker, const QString &caption) {
        // The match must be exact: a partial one for "1" would also find "11".
        const auto found = list(picker)->findItems(caption, Qt::MatchExactly);
        // A failed ASSERT leaves only this helper; the caller's steps go on with the selection
        // unchanged.
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        list(picker)->setCurrentItem(found.first());
    }
    // Once the picker is up, checks the pattern every picker shares and plays the user; a picker
    // still open afterwards is closed, so that a failing test never hangs.
    static void whenUp(const QString &name, const std::function<void(QDialog *)> &play) {
        // The timer fires when an event loop next runs, which is the picker's own, so whenUp()
        // must be called before the Run function. By then whenUp() has returned, hence the copies
        // of name and play. The steps themselves may refer to the test's locals, since the test is
        // still waiting in the Run call.
        QTimer::singleShot(0, [=] {
            auto *picker = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!picker || picker->objectName() != name) {
                ADD_FAILURE() << name.toStdString() << " is not up";
                // If another dialog is up, it is closed so that the blocked Run call can return;
                // the failure is already recorded.
                if (picker)
                    picker->reject();
                return;
            }
            EXPECT_EQ(picker->windowTitle(), name);
            EXPECT_EQ(picker->findChild<QLabel *>("Label14")->text(), "台位方案");
            EXPECT_EQ(picker->findChild<QPushButton *>("Command2")->text(), "确认");
            EXPECT_EQ(picker->findChild<QPushButton *>("Command6")->text(), "取消");
            EXPECT_EQ(list(picker)->viewMode(), QListView::IconMode);
            EXPECT_EQ(list(picker)->property("columnHeaders").toStringList(), QStringList{"台号"});
            play(picker);
            // The picker is no longer visible if the steps confirmed or cancelled it, and then its
            // result must be left as it is.
            if (picker->isVisible())
                picker->reject();
        });
    }

    lumora::testing::MessageRecorder recorder_;
    // A short name for the recorder's list, not a copy. It has to be declared after recorder_,
    // because members are initialised in order of declaration.
    QStringList &shown_ = recorder_.shown;
    // Empty means that the map shows no scheme, and a picker then starts on the first one.
    QString shownScheme_;
    int refreshes_ = 0;

private:
    DeskCalls previousCalls_;
};

TEST_P(TablePickers, MoveOpensOnTheMapsSchemeAndMovesTheBillToTheChosenFreeTable) {
    shownScheme_ = "tp000002";
    whenUp("转台", [&](QDialog *picker) {
        auto *schemes = picker->findChild<QComboBox *>("Combo1");
        EXPECT_EQ(schemes->currentText(), "包间");
        EXPECT_FALSE(picker->findChild<QComboBox *>("Combo2")->isVisible());
        EXPECT_EQ(captions(picker), QStringList{"9"});
        // Changing the scheme reads the list again: 包间 offered "9", and 大厅 offers its free tables
        // without the occupied "1" and "11".
        schemes->setCurrentIndex(schemes->findText("大厅"));
        EXPECT_EQ(captions(picker), QStringList({"5", "6"})) << "free tables only";

        // Cancel in the question: nothing happens and the picker stays.
        choose(picker, "6");
        recorder_.answer = QMessageBox::Cancel;
        press(picker, "Command2");
        EXPECT_EQ(shown_, QStringList{"您确认将1台转到6台吗？"});
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(tableState("th000004"), "空台");

        // Another station takes "6" meanwhile: refused, and the list is read again.
        recorder_.answer = QMessageBox::Ok;
        // The change is made behind the picker's back, so "6" is still listed and chosen when the
        // button is pressed.
        exec("update kovarin_th set thtaiweiflag = '正用' where thrfnbr = 'th000004'");
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag) values ('202612310009', "
             "'th000004', "
             "'6', '进行中')");
        shown_.clear();
        press(picker, "Command2");
        // Entry 0 is the question, answered OK this time, and entry 1 is the refusal. value()
        // gives an empty string if the list is shorter, so a missing message fails the check
        // without reading past the end.
        EXPECT_EQ(shown_.value(1), "该台位已经被使用，请重新选择！");
        EXPECT_EQ(captions(picker), QStringList{"5"});
        EXPECT_TRUE(picker->isVisible());

        shown_.clear();
        // The list was rebuilt after the refusal, so the table is picked anew.
        choose(picker, "5");
        press(picker, "Command2");
        EXPECT_EQ(shown_, QStringList({"您确认将1台转到5台吗？", "转台成功！"}));
    });
    EXPECT_TRUE(RunMoveDialog("th000001", "1", "202612310001", nullptr));
    // The bill must carry both the key and the number of its new table, th000003 and "5".
    EXPECT_EQ(
        scalar("select concat(udtwh, '/', udthtainum) from kovarin_dingdan where udrfnbr = '202612310001'"),
        "th000003/5");
    EXPECT_EQ(tableState("th000003"), "正用");
    EXPECT_EQ(tableState("th000001"), "空台");
    EXPECT_EQ(refreshes_, 1) << "the freed table shows on the map";
    EXPECT_EQ(notice(), "转台通知:1转到5");
}

TEST_P(TablePickers, MergeOpensOnTheFirstSchemeWithoutOneShownAndMergesThePickedBill) {
    whenUp("合台", [&](QDialog *picker) {
        EXPECT_EQ(picker->findChild<QComboBox *>("Combo1")->currentText(), "大厅");
        EXPECT_EQ(captions(picker), QStringList{"11"}) << "the opener's own bill is not offered";
        // Nothing is picked first: the list comes with an entry already chosen, so confirming
        // works at once. The picked bill goes into the opener's, 11 into 1, not the other way
        // round.
        press(picker, "Command2");
        EXPECT_EQ(shown_, QStringList({"您确认将11台合到1台吗？", "合台成功！"}));
    });
    EXPECT_TRUE(RunMergeDialog("th000001", "1", "202612310001", nullptr));
    // The line keeps its own key, which still begins with the old bill's number; only the bill it
    // belongs to changes.
    EXPECT_EQ(scalar("select deudnbr from kovarin_detail where derfnbr = '202612310002001'"), "202612310001");
    // The emptied bill is kept, with its state set to merged and a note naming the bill that took
    // its lines.
    EXPECT_EQ(
        scalar("select concat(udflag, '/', uddesc) from kovarin_dingdan where udrfnbr = '202612310002'"),
        "合台/合台单号：202612310001");
    EXPECT_EQ(tableState("th000002"), "空台");
    EXPECT_EQ(refreshes_, 1);
    EXPECT_EQ(notice(), "合台通知:11合到1");
}

TEST_P(TablePickers, LineMoveMovesTheHandedLinesAndNamesTheItemsInItsNotice) {
    whenUp("单品转台", [&](QDialog *picker) {
        EXPECT_EQ(captions(picker), QStringList{"11"});
        press(picker, "Command2");
        EXPECT_EQ(shown_, QStringList({"您确认将1台位中所选中的商品转到11台位中吗？", "单品转台成功！"}));
    });
    // The three lists are the line keys, the item names and the item keys, in matching order. The
    // names appear in the notice.
    EXPECT_TRUE(RunLineMoveDialog("th000001", "1", "202612310001", {"202612310001001", "202612310001002"},
                                  {"鱼香肉丝", "米饭"}, {"sp000001", "sp000002"}, nullptr));
    // Bill 202612310002 had one line and receives two, which makes 3.
    EXPECT_EQ(scalar("select count(*) from kovarin_detail where deudnbr = '202612310002'"), "3");
    // Both lines of table 1 have gone, yet its bill stays open and the table occupied. No table
    // changes state, so the map is not refreshed either.
    EXPECT_EQ(tableState("th000001"), "正用");
    EXPECT_EQ(refreshes_, 0);
    EXPECT_EQ(notice(), "转台通知:1的“鱼香肉丝,米饭”转到11");
}

TEST_P(TablePickers, CopyBillCopiesThePickedBillsLinesAsTheUsersNewLines) {
    whenUp("复制账单", [&](QDialog *picker) {
        EXPECT_EQ(captions(picker), QStringList{"11"});
        press(picker, "Command2");
        EXPECT_EQ(shown_, QStringList({"您确认将11台的账单复制到到1台吗？", "复制账单成功！"}));
    });
    EXPECT_TRUE(RunCopyBillDialog("th000001", "1", "202612310001", nullptr));
    // The copy of table 11's line is added as 003 after the two lines already there. It is unsaved
    // and carries the signed-in user's name, whereas its source is saved.
    EXPECT_EQ(
        scalar("select concat(despnbr, '/', decdflag, '/', deczyname) from kovarin_detail where derfnbr = "
               "'202612310001003'"),
        "sp000001/未存/小王");
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0") << "a copy prints nothing";
}

TEST_P(TablePickers, AnEmptyListConfirmsNothingAndCancelClosesThePicker) {
    whenUp("合台", [&](QDialog *picker) {
        auto *schemes = picker->findChild<QComboBox *>("Combo1");
        // No table of this scheme has a bill, so there is nothing to merge from.
        schemes->setCurrentIndex(schemes->findText("包间"));
        EXPECT_TRUE(captions(picker).isEmpty());
        // With no entry chosen, the button neither asks nor complains; the check after the Run
        // call finds that no message was shown.
        press(picker, "Command2");
        EXPECT_TRUE(picker->isVisible());
        press(picker, "Command6");
    });
    EXPECT_FALSE(RunMergeDialog("th000001", "1", "202612310001", nullptr));
    EXPECT_TRUE(shown_.isEmpty());
    // The bill that could have been merged under the other scheme is still a saved bill.
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = '202612310002'"), "存单");
}

} // namespace

// The fixture's tests get their engine parameter here, so a new TEST_P above needs no further
// registration.
LUMORA_ON_BOTH_ENGINES(TablePickers);
