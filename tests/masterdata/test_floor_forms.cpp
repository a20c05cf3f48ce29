// The floor forms of masterdata driven offscreen through their controls on both engines: the areas
// with their departments, the pass stations, the area groups and the tables of each area.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/program.h"
#include "db/status.h"
#include "dining/opentable.h"
#include "dining/seats.h"
#include "masterdata/floorforms.h"
#include "masterdata/tabledefaultitems.h"
#include "platform/messages.h"
#include "test_database.h"
#include "test_messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <tuple>

using namespace lumora;
using namespace lumora::masterdata;
using lumora::testing::DatabaseTest;

namespace {

// Works the forms through the object names of their controls. The helpers use what findChild
// returns without asking, so a name must match exactly, letter case included: "command3" and
// "Command3" are different names.
class FloorForms : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Returning early in the base SetUp does not end this one, so a skipped or failed start is
        // caught here.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
    }
    static void type(QWidget *form, const char *box, const QString &text) {
        // setText replaces the whole content and sends textChanged, so a list that follows the
        // typing is refreshed as well.
        form->findChild<QLineEdit *>(box)->setText(text);
    }
    static QString text(QWidget *form, const char *box) { return form->findChild<QLineEdit *>(box)->text(); }
    // click() runs the connected slots before it returns, so messages and rows can be checked on
    // the next line. On a disabled button it does nothing.
    static void press(QWidget *form, const char *button) { form->findChild<QPushButton *>(button)->click(); }
    static QString label(QWidget *form, const char *name) { return form->findChild<QLabel *>(name)->text(); }
    static void clickRow(QWidget *form, int row) {
        auto *grid = form->findChild<QTableView *>("DataGrid1");
        // Sets the current cell through the grid itself, without a mouse event; rows count from 0
        // in the order shown.
        grid->setCurrentIndex(grid->model()->index(row, 1));
    }
    static void pick(QWidget *form, const char *list, int item) {
        auto *l = form->findChild<QTreeWidget *>(list);
        // Whatever a refresh left selected is dropped first, so the next button acts on exactly
        // this item.
        l->clearSelection();
        l->topLevelItem(item)->setSelected(true);
    }
    static int items(QWidget *form, const char *list) {
        return form->findChild<QTreeWidget *>(list)->topLevelItemCount();
    }
    // An empty text stands for "no message", which lets the tables of cases write "" where nothing
    // should be shown. That holds only if shown_ was cleared before the step.
    QString last() const { return shown_.isEmpty() ? QString() : shown_.last(); }
    int count(const char *table) { return scalar(QStringLiteral("select count(*) from ") + table).toInt(); }

    // The order matters to the tests that choose by position: 前台 comes before 厨房 in the printer
    // box.
    void printers() {
        exec("insert into kovarin_printer (prrfnbr, prname) values ('pr000001', '前台'), ('pr000002', "
             "'厨房')");
    }
    void departments() {
        exec("insert into kovarin_fkf (fkrfnbr, fkname) values ('fk000001', '热菜'), ('fk000002', '凉菜')");
    }

    // Records the messages the forms show and gives the answers to their questions. It must be
    // declared before shown_, which refers to its list; members are initialised in the order they
    // are declared, and clearing shown_ clears the record itself.
    lumora::testing::MessageRecorder recorder_;
    QStringList &shown_ = recorder_.shown;
};

TEST_P(FloorForms, AreaAndStationFormsNeedAPrinter) {
    // Without a printer the window object is still made, so it has to be freed, but opened() tells
    // that the form did not come up.
    for (auto open : {&OpenAreaForm, &OpenPassStationForm}) {
        std::unique_ptr<QWidget> form(open());
        EXPECT_EQ(last(), "请先维护打印机");
        EXPECT_FALSE(static_cast<FloorListForm *>(form.get())->opened());
        // Cleared so that the second form has to show the message itself and cannot pass on the
        // first one's.
        shown_.clear();
    }
    std::unique_ptr<QWidget> groups(OpenAreaGroupForm()); // groups need none
    EXPECT_TRUE(shown_.isEmpty());
    EXPECT_EQ(label(groups.get(), "Label5"), "共 0 条");
}

TEST_P(FloorForms, AreaChecksRefuseAndWriteNothing) {
    printers();
    std::unique_ptr<QWidget> form(OpenAreaForm());
    // One box is wrong in each case and the other is valid, so the message can only be about that
    // box. A name of blanks counts as empty, and 1.5 is refused because the number has to be
    // whole.
    const struct {
        const char *name, *order, *message;
    } cases[] = {
        {"   ", "1", "名称不可为空！"},
        {"大厅", "", "编码不是数字！"},
        {"大厅", "abc", "编码不是数字！"},
        {"大厅", "1.5", "编码不是数字！"},
    };
    for (const auto &c : cases) {
        type(form.get(), "Text11", c.name);
        type(form.get(), "Text1", c.order);
        press(form.get(), "Command2");
        EXPECT_EQ(last(), c.message) << c.name << "/" << c.order;
    }
    // Asked once after all the cases, so a row written by any of them would show.
    EXPECT_EQ(count("kovarin_sy"), 0);
}

TEST_P(FloorForms, AreasAreSavedSortedWithTheirPrinter) {
    printers();
    std::unique_ptr<QWidget> form(OpenAreaForm());
    auto *names = form->findChild<QComboBox *>("Combo1");
    // The two printers and the entry for none, which stands first and is chosen when the form
    // opens.
    ASSERT_EQ(names->count(), 3);
    EXPECT_EQ(names->currentText(), "--无打印机--");
    type(form.get(), "Text11", "  大厅 ");
    type(form.get(), "Text1", "10");
    press(form.get(), "Command2");
    // Begins a new row, so the next save adds sy000002 and leaves sy000001 as it is.
    press(form.get(), "Command1");
    type(form.get(), "Text11", "包间");
    type(form.get(), "Text1", "0");
    // Position 0 is the entry for none, so position 2 is the second printer, pr000002.
    names->setCurrentIndex(2);
    press(form.get(), "Command2");
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join("|").toStdString();
    EXPECT_EQ(scalar("select syname from kovarin_sy where syrfnbr = 'sy000001'"), "大厅");
    // An area without a printer holds the text of that entry in both columns, the key and the
    // name.
    EXPECT_EQ(scalar("select syprnbr from kovarin_sy where syrfnbr = 'sy000001'"), "--无打印机--");
    EXPECT_EQ(scalar("select syprname from kovarin_sy where syrfnbr = 'sy000001'"), "--无打印机--");
    EXPECT_EQ(scalar("select syprnbr from kovarin_sy where syrfnbr = 'sy000002'"), "pr000002");
    EXPECT_EQ(scalar("select syprname from kovarin_sy where syrfnbr = 'sy000002'"), "厨房");
    EXPECT_EQ(label(form.get(), "Label5"), "共 2 条");
    EXPECT_EQ(text(form.get(), "Text2"), "sy000002"); // number 0 stands first
    // A printer deleted since is written back as the row holds it.
    exec("update kovarin_sy set syprnbr = 'pr000009', syprname = '旧机' where syrfnbr = 'sy000001'");
    // The row was changed behind the form, which shows it only after reading the list again.
    static_cast<FloorListForm *>(form.get())->refreshList();
    // Row 1 is 大厅: its number 10 comes after the 0 of 包间.
    clickRow(form.get(), 1);
    // pr000009 is not among the printers, so the box has to offer the name kept in the row.
    // Otherwise renaming the area would change its printer too.
    EXPECT_EQ(names->currentText(), "旧机");
    type(form.get(), "Text11", "大堂");
    press(form.get(), "Command2");
    EXPECT_EQ(scalar("select syprnbr from kovarin_sy where syrfnbr = 'sy000001'"), "pr000009");
    EXPECT_EQ(scalar("select syprname from kovarin_sy where syrfnbr = 'sy000001'"), "旧机");
    EXPECT_EQ(scalar("select syname from kovarin_sy where syrfnbr = 'sy000001'"), "大堂");
}

TEST_P(FloorForms, AnAreaInUseIsNotDeleted) {
    printers();
    exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy000001', '大厅', 1)");
    // Each case brings one kind of use and takes it back afterwards, so the message belongs to
    // that use alone.
    const struct {
        const char *use, *undo, *message;
    } cases[] = {
        {"insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th000001', '8', 'sy000001')",
         "delete from kovarin_th", "请先删除该区域下的台位再删除该区域"},
        {"insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy000001', 'fk000001')",
         "delete from kovarin_syfrelation", "该区域还有已选的部门，请先清空并保存后再删除！"},
        {"insert into kovarin_sfrelation2 (S2rfnbr, S2sfnbr, S2synbr) values ('s2000001', 'sf000001', "
         "'sy000001')",
         "delete from kovarin_sfrelation2", "该区域还属于区域分组，请先在区域分组中移出后再删除！"},
    };
    for (const auto &c : cases) {
        exec(c.use);
        std::unique_ptr<QWidget> form(OpenAreaForm());
        press(form.get(), "Command7");
        EXPECT_EQ(last(), c.message);
        EXPECT_EQ(count("kovarin_sy"), 1);
        exec(c.undo);
    }
    // With every use undone the same button deletes the area, which shows that nothing else was
    // holding it.
    std::unique_ptr<QWidget> form(OpenAreaForm());
    press(form.get(), "Command7");
    EXPECT_EQ(count("kovarin_sy"), 0);
    EXPECT_EQ(label(form.get(), "Label5"), "共 0 条");
    press(form.get(), "Command7"); // nothing left: nothing happens
}

TEST_P(FloorForms, AreaDepartmentsAreChosenAndSaved) {
    printers();
    departments();
    std::unique_ptr<QWidget> form(OpenAreaForm());
    // The departments are there but no area is, so there is nothing to save them for.
    press(form.get(), "command3");
    EXPECT_EQ(last(), "请选择区域！");
    exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy000001', '大厅', 1), ('sy000002', "
         "'包间', 2)");
    // The second area gets a link of its own, to tell later that saving one area leaves the links
    // of the other alone.
    exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy000002', 'fk000002')");
    static_cast<FloorListForm *>(form.get())->refreshList();
    ASSERT_EQ(items(form.get(), "ListView3"), 2);
    // 大厅 has the lower number and is shown first; it has no departments yet.
    EXPECT_EQ(items(form.get(), "ListView2"), 0);
    pick(form.get(), "ListView3", 0);
    press(form.get(), "Command6");
    press(form.get(), "Command6"); // already chosen: nothing more
    pick(form.get(), "ListView3", 1);
    press(form.get(), "Command6");
    EXPECT_EQ(items(form.get(), "ListView2"), 2);
    // Takes 凉菜 out again, so 热菜 (fk000001) is the one link left to save.
    pick(form.get(), "ListView2", 1);
    press(form.get(), "Command5");
    // The list of all departments keeps its two entries whatever is chosen or taken back, so
    // positions in it stay valid.
    EXPECT_EQ(items(form.get(), "ListView3"), 2);
    press(form.get(), "command3");
    EXPECT_EQ(last(), "保存成功！");
    // The department added twice gives one link, and the one removed before saving gives none.
    EXPECT_EQ(scalar("select count(*) from kovarin_syfrelation where syfsynbr = 'sy000001'"), "1");
    EXPECT_EQ(scalar("select syffknbr from kovarin_syfrelation where syfsynbr = 'sy000001'"), "fk000001");
    clickRow(form.get(), 1); // moves unsaved are lost, the stored links show
    EXPECT_EQ(items(form.get(), "ListView2"), 1);
    pick(form.get(), "ListView2", 0);
    press(form.get(), "Command5");
    press(form.get(), "command3");
    EXPECT_EQ(scalar("select count(*) from kovarin_syfrelation where syfsynbr = 'sy000002'"), "0");
    // Saving 包间 without departments removed its own link; the one left belongs to 大厅.
    EXPECT_EQ(scalar("select count(*) from kovarin_syfrelation"), "1");
}

TEST_P(FloorForms, PassStations) {
    printers();
    departments();
    std::unique_ptr<QWidget> form(OpenPassStationForm());
    // There is no entry for "no printer" in front here: the first printer is already chosen when
    // the form opens.
    EXPECT_EQ(form->findChild<QComboBox *>("Combo1")->currentText(), "前台");
    // Departments can be saved only for a station that exists, and none does yet.
    press(form.get(), "command3");
    EXPECT_EQ(last(), "请选择传菜部");
    type(form.get(), "Text11", "  ");
    press(form.get(), "Command2");
    EXPECT_EQ(last(), "名称不可为空");
    EXPECT_EQ(count("kovarin_ccb"), 0);
    type(form.get(), "Text11", " 一号 ");
    // Unlike the number of an area, this box may be empty; it is stored as an empty description.
    type(form.get(), "Text1", "");
    press(form.get(), "Command2");
    EXPECT_EQ(scalar("select ccbname from kovarin_ccb where ccbrfnbr = 'ccb00001'"), "一号");
    EXPECT_EQ(scalar("select ccbprnbr from kovarin_ccb where ccbrfnbr = 'ccb00001'"), "pr000001");
    EXPECT_EQ(scalar("select ccbdesc from kovarin_ccb where ccbrfnbr = 'ccb00001'"), "");
    EXPECT_EQ(label(form.get(), "Label4"), "共 1 条");
    // The new station is still shown after its save, so the department chosen here is linked to
    // it. Position 1 is 凉菜, fk000002.
    pick(form.get(), "ListView3", 1);
    press(form.get(), "Command6");
    press(form.get(), "command3");
    EXPECT_EQ(last(), "保存成功");
    EXPECT_EQ(scalar("select ckfknbr from kovarin_ckrelation where ckccbnbr = 'ccb00001'"), "fk000002");
    press(form.get(), "Command7");
    EXPECT_EQ(last(), "该传菜部还有已选的部门，请先清空并保存后再删除！");
    EXPECT_EQ(count("kovarin_ccb"), 1);
    // Removing the department on the screen is not enough for the delete: the stored link goes
    // only with the save, and then the station can be deleted.
    pick(form.get(), "ListView2", 0);
    press(form.get(), "Command5");
    press(form.get(), "command3");
    press(form.get(), "Command7");
    EXPECT_EQ(count("kovarin_ccb"), 0);
}

TEST_P(FloorForms, AreaGroups) {
    exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy000001', '大厅', 1), ('sy000002', "
         "'包间', 2), "
         "('sy000003', '露台', 3)");
    std::unique_ptr<QWidget> form(OpenAreaGroupForm());
    // The areas are there to choose from but there is no group to put them in.
    press(form.get(), "command3");
    EXPECT_EQ(last(), "请选择区域！");
    type(form.get(), "Text11", "一楼");
    // The name is valid, so the message comes from the number, and no group is written.
    type(form.get(), "Text1", "x");
    press(form.get(), "Command2");
    EXPECT_EQ(last(), "编码不是数字！");
    EXPECT_EQ(count("kovarin_syfz"), 0);
    type(form.get(), "Text1", "2");
    press(form.get(), "Command2");
    EXPECT_EQ(scalar("select sforder from kovarin_syfz where sfrfnbr = 'sf000001'"), "2");
    // The list of all areas does not shrink as they are chosen, so the position moves on with i.
    for (int i = 0; i < 3; ++i) {
        pick(form.get(), "ListView3", i);
        press(form.get(), "Command6");
    }
    press(form.get(), "command3");
    press(form.get(), "command3"); // saved twice: still three memberships, under keys never used before
    EXPECT_EQ(last(), "保存成功！");
    EXPECT_EQ(count("kovarin_sfrelation2"), 3);
    // The second save replaced the memberships of the first: three rows remain, but numbered 4 to
    // 6, after the 1 to 3 that were removed.
    EXPECT_EQ(
        scalar(
            "select count(*) from kovarin_sfrelation2 where S2rfnbr in ('s2000004', 's2000005', 's2000006')"),
        "3");
    press(form.get(), "Command7");
    EXPECT_EQ(last(), "该组还有已选的区域，请先清空并保存后再删除！");
    // Here the list does shrink, so the first entry is taken each time until it is empty.
    for (int i = 0; i < 3; ++i) {
        pick(form.get(), "ListView2", 0);
        press(form.get(), "Command5");
    }
    press(form.get(), "command3");
    EXPECT_EQ(count("kovarin_sfrelation2"), 0);
    // The question comes only once the group has no areas left. Answering no keeps the group, and
    // the same press with yes deletes it.
    recorder_.answer = QMessageBox::No;
    press(form.get(), "Command7");
    EXPECT_EQ(last(), "您确认要删除该组吗？");
    EXPECT_EQ(count("kovarin_syfz"), 1);
    recorder_.answer = QMessageBox::Yes;
    press(form.get(), "Command7");
    EXPECT_EQ(count("kovarin_syfz"), 0);
}

TEST_P(FloorForms, TablesWithoutAnAreaCannotBeSaved) {
    std::unique_ptr<QWidget> form(OpenTableForm());
    EXPECT_EQ(label(form.get(), "Label1"), "共 0 条");
    // Both boxes hold valid values, so the missing area is the one reason for the refusal.
    type(form.get(), "Text9", "8");
    type(form.get(), "Text11", "4");
    press(form.get(), "Command2");
    EXPECT_EQ(last(), "请先维护区域后再维护台号！");
    EXPECT_EQ(count("kovarin_th"), 0);
}

TEST_P(FloorForms, TableChecksRefuseAndWriteNothing) {
    // The first area has no tables and A1 belongs to the second. The form opens on the first, so a
    // refused A1 shows that numbers are compared across all areas.
    exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy000001', '大厅', 1), ('sy000002', "
         "'包间', 2)");
    exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thzjmnum, thwaiter, thtaiweiflag) "
         "values ('th000001', 'A1', 'sy000002', '6', '张三', '空台')");
    std::unique_ptr<QWidget> form(OpenTableForm());
    // Blanks around a number do not make it a different one. Seats must be a plain whole number: a
    // Chinese numeral, a fraction and 1e1 are refused alike, while -4 is a number and gets a
    // message of its own.
    const struct {
        const char *number, *seats, *message;
    } cases[] = {
        {"", "4", "台号不可为空"},
        {"   ", "4", "台号不可为空"},
        {" A1 ", "4", "台号已经存在"},
        {"8", "", "台位人数不可为空或内容不是数字"},
        {"8", "四", "台位人数不可为空或内容不是数字"},
        {"8", "4.5", "台位人数不可为空或内容不是数字"},
        {"8", "1e1", "台位人数不可为空或内容不是数字"},
        {"8", "-4", "台位人数不能小于0！"},
    };
    for (const auto &c : cases) {
        // Each case starts from a new table, so nothing is left over from the one before.
        press(form.get(), "Command1");
        type(form.get(), "Text9", c.number);
        type(form.get(), "Text11", c.seats);
        press(form.get(), "Command2");
        EXPECT_EQ(last(), c.message) << c.number << "/" << c.seats;
    }
    // A number that leaves its seats (the number followed by 1 to 15) no room in a bill, in letters or
    // in Chinese characters: refused alike on both engines, by the form and by the write. So are seats
    // below 0, which the opening would refuse as the guests.
    for (const QString &number : {QString(19, 'A'), QString(19, QChar(0x53F0)), QString(18, 'B') + " 1"}) {
        press(form.get(), "Command1");
        type(form.get(), "Text9", number.toUtf8().constData());
        type(form.get(), "Text11", "4");
        press(form.get(), "Command2");
        EXPECT_EQ(last(), "台号不能超过18个字符！") << number.toStdString();
        // Written without the form, the same number gets the same message, and field names the box
        // at fault. The empty first value, the key, asks for a new row.
        const floorrows::Saved written = floor::WriteTable({"", number, "4", "", "sy000001"});
        EXPECT_EQ(written.out.status, "台号不能超过18个字符！");
        EXPECT_EQ(written.field, floorrows::Field::TableNumber);
    }
    // The blanks are dropped before the number is read, so this is -1 and not an unreadable text.
    const floorrows::Saved negative = floor::WriteTable({"", "9", " -1 ", "", "sy000001"});
    EXPECT_EQ(negative.out.status, "台位人数不能小于0！");
    EXPECT_EQ(negative.field, floorrows::Field::Seats);
    EXPECT_EQ(count("kovarin_th"), 1);
    // A new table of the first area: free, without a waiter.
    press(form.get(), "Command1");
    // The number is stored without its blanks, which is why the checks below find it as '8'.
    type(form.get(), "Text9", " 8 ");
    type(form.get(), "Text11", "4");
    shown_.clear();
    press(form.get(), "Command2");
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join("|").toStdString();
    EXPECT_EQ(scalar("select thsynbr from kovarin_th where thtainum = '8'"), "sy000001");
    // Keys go on from the highest one stored: A1 holds th000001.
    EXPECT_EQ(scalar("select thrfnbr from kovarin_th where thtainum = '8'"), "th000002");
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thtainum = '8'"), "空台");
    EXPECT_EQ(scalar("select thwaiter from kovarin_th where thtainum = '8'"), "");
    // The count is that of the area shown; A1 in the other area is not part of it.
    EXPECT_EQ(label(form.get(), "Label1"), "共 1 条");
    // The other area: its table keeps its own number, its area, its waiter and its state. Seats are
    // stored as the whole number they read as.
    form->findChild<QComboBox *>("Combo4")->setCurrentIndex(1);
    EXPECT_EQ(text(form.get(), "Text2"), "th000001");
    // The state changes after the form has read the table. The save must leave 正用 alone and not
    // write back the 空台 it saw.
    exec("update kovarin_th set thtaiweiflag = '正用' where thrfnbr = 'th000001'");
    // A plus sign, a full-width zero and an ordinary 10 read together as the whole number 10.
    type(form.get(), "Text11", " +０10 ");
    press(form.get(), "Command2");
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join("|").toStdString();
    EXPECT_EQ(scalar("select thzjmnum from kovarin_th where thrfnbr = 'th000001'"), "10");
    EXPECT_EQ(scalar("select thwaiter from kovarin_th where thrfnbr = 'th000001'"), "张三");
    EXPECT_EQ(scalar("select thsynbr from kovarin_th where thrfnbr = 'th000001'"), "sy000002");
    EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), "正用");
    // An open bill stops the save; closed ones do not.
    for (const char *state : {"完成", "取消", "合台", "预定", "进行中", "存单"}) {
        // The table has one bill at a time, so each round tests a single state.
        exec("delete from kovarin_dingdan");
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udflag) values ('202612310001', 'th000001', ?)",
             {QString::fromUtf8(state)});
        shown_.clear();
        type(form.get(), "Text11", "12");
        press(form.get(), "Command2");
        const bool open = QString::fromUtf8(state) == "进行中" || QString::fromUtf8(state) == "存单";
        // Clearing shown_ before each press makes "" mean that the save went through without a
        // message.
        EXPECT_EQ(last(), open ? "该台位有正在进行的帐单，不能保存！" : "") << state;
    }
    // Eighteen Chinese characters are the longest number.
    const QString widest(18, QChar(0x53F0));
    // With its blanks the text has 20 characters, but the limit applies to the 18 left after
    // trimming.
    ASSERT_TRUE(floor::WriteTable({"", " " + widest + " ", "4", "", "sy000001"}).ok());
    EXPECT_EQ(scalar("select thtainum from kovarin_th where thrfnbr = 'th000003'"), widest);
}

TEST_P(FloorForms, ATableAsSavedOpensOnItsOwnNumberAndOnItsLastSeat) {
    // The longest number the form takes and the fewest seats: the cash desk opens the table with its
    // seats as the guests, on its own number and on its last seat, the number followed by 15.
    exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy000001', '大厅', 1)");
    const QString number(dining::LongestTableNumber(), QChar(0x53F0));
    const floorrows::Saved saved = floor::WriteTable({"", number, "0", "", "sy000001"});
    ASSERT_EQ(saved.out.status, db::kOk);
    // The guests come from the stored seats, read back as the cash desk would, so 0 seats must be
    // accepted as a number of guests.
    dining::TableDefaults defaults;
    ASSERT_EQ(dining::LoadTableDefaults(saved.key, &defaults), db::kOk);
    // The first seat number is the table's own number and the last is that number followed by 15,
    // the longest text a bill has to hold. The second bill is opened while the first still stands
    // on the same table.
    for (const QString &seat : {dining::SeatNumbers(number).first(), dining::SeatNumbers(number).last()}) {
        dining::OpeningRequest opening;
        opening.tableKey = saved.key;
        opening.tableNumber = seat;
        opening.guests = defaults.guests;
        opening.now = QStringLiteral("2026-03-05 12:30:00");
        opening.opener = {"us000001", "张三"};
        QString bill;
        EXPECT_EQ(dining::OpenTableBill(opening, &bill), db::kOk) << seat.toStdString();
        // The full text is compared, so a number cut short by its column would be noticed.
        EXPECT_EQ(scalar("select udthtainum from kovarin_dingdan where udrfnbr = ?", {bill}), seat);
    }
}

TEST_P(FloorForms, TheTableWriteRefusesInItsOwnStatement) {
    // Another station took the number, or opened a bill on the table, after the window's own look:
    // the write itself refuses, on the insert path and on the update path alike.
    exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy000001', '大厅', 1)");
    exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thzjmnum, thtaiweiflag) values "
         "('th000001', 'A1', 'sy000001', '4', '空台'), ('th000002', 'A2', 'sy000001', '4', '空台')");
    // A refusal is an answer and not an error: refused is set, failed() is not, the status holds
    // the message and no key is returned.
    const auto refused = [](const floorrows::Saved &saved, const QString &message) {
        EXPECT_TRUE(saved.out.refused);
        EXPECT_FALSE(saved.out.failed());
        EXPECT_EQ(saved.out.status, message);
        EXPECT_EQ(saved.key, "");
    };
    floorrows::Saved saved = floor::WriteTable({"", " A1 ", "6", "", "sy000001"});
    refused(saved, "台号已经存在");
    EXPECT_EQ(saved.field, floorrows::Field::TableNumber);
    // The refused insert took its key back: the next table gets the key after the highest.
    saved = floor::WriteTable({"", "B1", "2", "", "sy000001"});
    ASSERT_EQ(saved.out.status, db::kOk);
    EXPECT_EQ(saved.key, "th000003");
    // The same check on the update path: th000002 is A2 and asks for the number of th000001.
    refused(floor::WriteTable({"th000002", "A1", "6", "", "sy000001"}), "台号已经存在");
    // A number stored with blanks around it is the same number.
    exec("update kovarin_th set thtainum = ' B1 ' where thrfnbr = 'th000003'");
    refused(floor::WriteTable({"th000002", "B1", "6", "", "sy000001"}), "台号已经存在");
    // Either open state stops the update. No box is at fault, so field is None.
    for (const char *open : {"进行中", "存单"}) {
        exec("delete from kovarin_dingdan");
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udflag) values ('202612310001', 'th000002', ?)",
             {QString::fromUtf8(open)});
        saved = floor::WriteTable({"th000002", "A3", "6", "", "sy000001"});
        refused(saved, "该台位有正在进行的帐单，不能保存！");
        EXPECT_EQ(saved.field, floorrows::Field::None);
    }
    // After all the refusals the table still has its old number and its old seats, so no part of
    // them was written.
    EXPECT_EQ(scalar("select concat(thtainum, '|', thzjmnum) from kovarin_th where thrfnbr = 'th000002'"),
              "A2|4");
    // The bill is closed but still there, so it is its state that decides, and the same save now
    // goes through.
    exec("update kovarin_dingdan set udflag = '完成'");
    saved = floor::WriteTable({"th000002", "A3", "6", "", "sy000001"});
    ASSERT_EQ(saved.out.status, db::kOk);
    EXPECT_EQ(scalar("select concat(thtainum, '|', thzjmnum) from kovarin_th where thrfnbr = 'th000002'"),
              "A3|6");
    // A table another station deleted is not saved into thin air.
    exec("delete from kovarin_th where thrfnbr = 'th000002'");
    // An update that finds no row would change nothing and raise no error; it has to be told to
    // the user as a refusal.
    refused(floor::WriteTable({"th000002", "A4", "6", "", "sy000001"}), "该记录已被删除，不能保存！");
    // th000001 and th000003 are left: the refused save did not add its table as a new one.
    EXPECT_EQ(count("kovarin_th"), 2);
}

TEST_P(FloorForms, TwoStationsNeverGiveTwoTablesOneNumber) {
    // Both stations at once: a new table each, then each renames its own table to the same number.
    exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy000001', '大厅', 1)");
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Every round starts from the same two tables, one for each station to rename.
        exec("delete from kovarin_th");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thzjmnum, thtaiweiflag) values "
             "('th000001', 'A', 'sy000001', '4', '空台'), ('th000002', 'B', 'sy000001', '4', '空台')");
        std::mutex mutex;
        int saved = 0;
        QStringList unexpected;
        lumora::testing::RunStations(2, [&](int station) {
            const QString number = QStringLiteral("N%1").arg(round);
            // Each station first gives its own table the number XN0 (in round 0) and then adds a
            // new table N0. The other station wants the same two numbers, and each may be given
            // once.
            for (const QString &key : {QStringLiteral("th00000%1").arg(station + 1), QString()}) {
                const floorrows::Saved s =
                    floor::WriteTable({key, key.isEmpty() ? number : "X" + number, "4", "", "sy000001"});
                // Taken after the write, so it guards the shared tally and leaves the two writes
                // free to overlap.
                const std::lock_guard<std::mutex> hold(mutex);
                if (s.ok())
                    ++saved;
                else if (!s.out.refused || s.out.status != "台号已经存在")
                    unexpected << s.out.status;
            }
        });
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join("|").toStdString();
        // One rename and one new table succeed, whichever station gets there first.
        EXPECT_EQ(saved, 2);
        EXPECT_EQ(scalar("select count(*) from kovarin_th"), "3");
        // In round 0 the three numbers are XN0, N0 and the A or B of the station whose rename was
        // refused.
        EXPECT_EQ(scalar("select count(distinct thtainum) from kovarin_th"), "3");
    }
}

TEST_P(FloorForms, ATableInUseIsNotDeleted) {
    exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy000001', '大厅', 1)");
    exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thzjmnum, thtaiweiflag) values ('th000001', "
         "'8', 'sy000001', '4', '空台')");
    // A closed bill also keeps its table, and bills are looked for in both bill tables. Each use
    // is taken back before the next, so one message belongs to one use.
    const struct {
        const char *use, *undo, *message;
    } cases[] = {
        {"insert into kovarin_dingdan (udrfnbr, udtwh, udflag) values ('202612310001', 'th000001', '完成')",
         "delete from kovarin_dingdan", "该台位已经有帐单，不能删除！"},
        {"insert into kovarin_dingdan1 (udrfnbr, udtwh, udflag) values ('202612310001', 'th000001', '完成')",
         "delete from kovarin_dingdan1", "该台位已经有帐单，不能删除！"},
        {"insert into kovarin_tsrelation (tsrfnbr, tsthnbr, tsspnbr, tsmany) values ('ts00000001', "
         "'th000001', 'sp000001', 1)",
         "delete from kovarin_tsrelation", "该台位还有默认商品，请先清空并保存后再删除！"},
        {"insert into kovarin_thdetail (tdrfnbr, tdthnbr, tdtop, tdleft) values ('td000001', 'th000001', 0, "
         "0)",
         "delete from kovarin_thdetail", "该台位还在台位方案中，请先在台位方案中移出后再删除！"},
    };
    // Opened once, before any use is written, so the delete has to look in the database at each
    // press and not rely on what the form has read.
    std::unique_ptr<QWidget> form(OpenTableForm());
    for (const auto &c : cases) {
        exec(c.use);
        press(form.get(), "command3");
        EXPECT_EQ(last(), c.message);
        EXPECT_EQ(count("kovarin_th"), 1);
        exec(c.undo);
    }
    // The question is asked only when nothing uses the table any more, and any use would have been
    // named instead of it.
    recorder_.answer = QMessageBox::Cancel;
    press(form.get(), "command3");
    EXPECT_EQ(last(), "您确认要删除该记录吗？");
    EXPECT_EQ(count("kovarin_th"), 1);
    recorder_.answer = QMessageBox::Ok;
    press(form.get(), "command3");
    EXPECT_EQ(count("kovarin_th"), 0);
    EXPECT_EQ(label(form.get(), "Label1"), "共 0 条");
}

TEST_P(FloorForms, AListLeftWithoutRowsLeavesNoKeyForTheNextSave) {
    printers();
    exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy000001', '大厅', 1)");
    exec("insert into kovarin_ccb (ccbrfnbr, ccbname, ccbprnbr, ccbprname) values ('ccb00001', '一号', "
         "'pr000001', '前台')");
    exec("insert into kovarin_syfz (sfrfnbr, sfname, sforder) values ('sf000001', '一楼', 1)");
    // The three forms are driven by the same steps; they differ in their table and in the label
    // that holds the count.
    const struct {
        QWidget *(*open)();
        const char *table, *count;
    } forms[] = {
        {&OpenAreaForm, "kovarin_sy", "Label5"},
        {&OpenPassStationForm, "kovarin_ccb", "Label4"},
        {&OpenAreaGroupForm, "kovarin_syfz", "Label5"},
    };
    recorder_.answer = QMessageBox::Yes; // the groups' question
    for (const auto &f : forms) {
        SCOPED_TRACE(f.table);
        std::unique_ptr<QWidget> form(f.open());
        // The form opens with its one row shown, so a key is there that the delete must clear.
        ASSERT_NE(text(form.get(), "Text2"), "");
        press(form.get(), "Command7");
        EXPECT_EQ(count(f.table), 0);
        EXPECT_EQ(label(form.get(), f.count), "共 0 条");
        EXPECT_EQ(text(form.get(), "Text2"), "");
        // Typed without starting a new row first. If the deleted key were still held, this save
        // would be a change to a row that is gone and would be refused.
        type(form.get(), "Text11", "新的");
        type(form.get(), "Text1", "3");
        shown_.clear();
        press(form.get(), "Command2");
        EXPECT_TRUE(shown_.isEmpty()) << shown_.join("|").toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1").arg(f.table)), "1");
    }
}

TEST_P(FloorForms, NoTableShownLeavesNoKeyForTheNextSave) {
    exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy000001', '大厅', 1), ('sy000002', "
         "'包间', 2)");
    exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thzjmnum, thtaiweiflag) values "
         "('th000001', '8', 'sy000001', '4', '空台')");
    exec("insert into kovarin_sp (sprfnbr, spname_cn, spunit, spprice) values ('sp000001', '米饭', '碗', 2)");
    // The second default item was written for no table by an older program: it belongs to none.
    exec("insert into kovarin_tsrelation (tsrfnbr, tsthnbr, tsspnbr, tsmany, tsmany2) values ('ts00000001', "
         "'th000001', 'sp000001', 1, 0), ('ts00000002', '', 'sp000001', 1, 0)");
    std::unique_ptr<QWidget> form(OpenTableForm());
    EXPECT_EQ(text(form.get(), "Text2"), "th000001");
    // Of the two default items stored, the one of this table is listed.
    EXPECT_EQ(items(form.get(), "ListView1"), 1);
    // An area without tables: no table is shown, nor its default items, and "保存" adds one there.
    form->findChild<QComboBox *>("Combo4")->setCurrentIndex(1);
    EXPECT_EQ(label(form.get(), "Label1"), "共 0 条");
    EXPECT_EQ(text(form.get(), "Text2"), "");
    EXPECT_EQ(text(form.get(), "Text9"), "");
    // The table key is now empty and so is that of ts00000002. The list must not be loaded by
    // comparing the two, or that item would appear here.
    EXPECT_EQ(items(form.get(), "ListView1"), 0);
    type(form.get(), "Text9", "9");
    type(form.get(), "Text11", "6");
    press(form.get(), "Command2");
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join("|").toStdString();
    EXPECT_EQ(scalar("select thsynbr from kovarin_th where thtainum = '9'"), "sy000002");
    // The values typed went into a new table of the second area and not over the table shown
    // before.
    EXPECT_EQ(scalar("select concat(thtainum, '|', thzjmnum) from kovarin_th where thrfnbr = 'th000001'"),
              "8|4");
    // The last table of an area deleted: the same.
    form->findChild<QComboBox *>("Combo4")->setCurrentIndex(0);
    // A table with default items is not deleted, so they are removed first.
    exec("delete from kovarin_tsrelation where tsthnbr = 'th000001'");
    // No answer is set here, so the recorder's own default is what lets the delete go on.
    press(form.get(), "command3");
    EXPECT_EQ(scalar("select count(*) from kovarin_th where thrfnbr = 'th000001'"), "0");
    EXPECT_EQ(text(form.get(), "Text2"), "");
    type(form.get(), "Text9", "8");
    type(form.get(), "Text11", "2");
    shown_.clear();
    press(form.get(), "Command2");
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join("|").toStdString();
    EXPECT_EQ(scalar("select thsynbr from kovarin_th where thtainum = '8'"), "sy000001");
    // The two tables are 9 in the second area and the new 8 in the first.
    EXPECT_EQ(count("kovarin_th"), 2);
}

// Adds a table, two kinds of category and three items to the setup of the floor forms, for the
// tests of a table's default items.
class DefaultItems : public FloorForms {
protected:
    void SetUp() override {
        FloorForms::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy000001', '大厅', 1)");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thzjmnum, thtaiweiflag) values "
             "('th000001', '8', 'sy000001', '4', '空台')");
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '热菜', "
             "'商品类', 1), "
             "('lb000002', '原料', '原料类', 2)");
        // The codes are made for the search: abc begins with "ab", cab only contains part of it,
        // and abd begins with it but belongs to the raw materials. The prices 10 and 2.5 give
        // amounts that are easy to follow.
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spunit, spprice, spyxnum, spzjnum, "
             "spunit2) values "
             "('sp000001', 'lb000001', '宫保鸡丁', '份', 10, 'abc', '101', '斤'), "
             "('sp000002', 'lb000001', '米饭', '碗', 2.5, 'cab', '102', ''), "
             "('sp000003', 'lb000002', '鸡肉', '斤', 8, 'abd', '201', '')");
    }
    void enter(QWidget *form, const QString &line) {
        type(form, "Text1", line);
        // Setting the text has already run the search, so Return acts on what that search found.
        QTest::keyClick(form->findChild<QLineEdit *>("Text1"), Qt::Key_Return);
    }
};

TEST_P(DefaultItems, QuickEntryLines) {
    std::unique_ptr<QWidget> form(OpenTableForm());
    ASSERT_EQ(items(form.get(), "ListView2"), 2); // the first category's items
    // A line is a code, then a quantity, then a second quantity, parted by one or more blanks;
    // left out they are 1 and 0. A null quantity marks a line that must add nothing.
    const struct {
        const char *line, *message, *many, *many2;
    } cases[] = {
        {"abc", "", "1", "0"},
        {"abc 2", "", "2", "0"},
        {"abc   2  1", "", "2", "1"},
        {"abc 0", "商品数量不能为0！", nullptr, nullptr},
        {"abc -2", "商品数量不能小于0！", nullptr, nullptr},
        {"abc 2 -1", "商品辅助数量不能小于0！", nullptr, nullptr},
        {"abc 2 x", "商品数量或商品辅助数量不是数字！", nullptr, nullptr},
        {"abc x", "商品数量不是数字！", nullptr, nullptr},
        {"abc 1 2 3", "输入格式有误！", nullptr, nullptr},
        {"zzz 2", "", nullptr, nullptr}, // nothing found: Enter adds nothing
        // Quantities are kept to three decimals, rounded half away from zero as the column stores them.
        {"abc 0.3335 1.5", "", "0.334", "1.5"},
        {"abc ２.５", "", "2.5", "0"},
        {"abc 0.0004", "商品数量不能为0！", nullptr, nullptr},
        {"abc 1e3", "商品数量不是数字！", nullptr, nullptr},
        {"abc inf", "商品数量不是数字！", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        // Removed behind the form, so each line starts from an empty table and the row found
        // belongs to it.
        exec("delete from kovarin_tsrelation");
        shown_.clear();
        enter(form.get(), c.line);
        EXPECT_EQ(last(), c.message) << c.line;
        if (!c.many) {
            EXPECT_EQ(count("kovarin_tsrelation"), 0) << c.line;
            continue;
        }
        EXPECT_EQ(scalar("select tsspnbr from kovarin_tsrelation where tsthnbr = 'th000001'"), "sp000001")
            << c.line;
        // Read through Quantity, so the comparison does not depend on how many decimals an engine
        // prints: 1 and 1.000 give the same text.
        EXPECT_EQ(db::Quantity::FromValueOrZero(scalar("select tsmany from kovarin_tsrelation")).text(),
                  c.many)
            << c.line;
        EXPECT_EQ(db::Quantity::FromValueOrZero(scalar("select tsmany2 from kovarin_tsrelation")).text(),
                  c.many2)
            << c.line;
        // The box is emptied once an item is added, ready for the next line.
        EXPECT_EQ(text(form.get(), "Text1"), "");
    }
}

TEST_P(DefaultItems, SearchListsTotalAndDelete) {
    std::unique_ptr<QWidget> form(OpenTableForm());
    type(form.get(), "Text1", "ab");
    EXPECT_EQ(items(form.get(), "ListView2"), 1); // abc, not cab, not the raw material abd
    // An empty box lists nothing; it does not fall back to all the items.
    type(form.get(), "Text1", "");
    EXPECT_EQ(items(form.get(), "ListView2"), 0);
    QTest::keyClick(form->findChild<QLineEdit *>("Text1"), Qt::Key_Return); // nothing to add
    EXPECT_EQ(count("kovarin_tsrelation"), 0);
    enter(form.get(), "abc 2");
    // An item is found by its Chinese name as well as by its code.
    enter(form.get(), "米饭");
    EXPECT_EQ(label(form.get(), "Label4"), "共 2 条");
    // 2 × 10 and 1 × 2.5 make 22.5. The total is shown without a closing zero, while the amounts
    // in the list have two decimals.
    EXPECT_EQ(label(form.get(), "Label5"), "金额合计： 22.5");
    auto *list = form->findChild<QTreeWidget *>("ListView1");
    EXPECT_EQ(list->topLevelItem(0)->text(4), "20.00");
    EXPECT_EQ(list->topLevelItem(1)->text(4), "2.50");
    EXPECT_TRUE(list->topLevelItem(1)->isSelected());
    press(form.get(), "Command5"); // the last one, selected by the refresh
    EXPECT_EQ(scalar("select tsspnbr from kovarin_tsrelation"), "sp000001");
    EXPECT_EQ(count("kovarin_tsrelation"), 1);
    // With no table shown nothing is added.
    press(form.get(), "Command1");
    EXPECT_EQ(items(form.get(), "ListView1"), 1); // "新建" does not reload the list
    // The code is valid and would be found, so the missing table is what stops it.
    enter(form.get(), "abc");
    EXPECT_EQ(last(), "请先选择台位！");
    EXPECT_EQ(count("kovarin_tsrelation"), 1);
}

TEST_P(DefaultItems, AmountsAreExactToTheFenAndTheTotalIsTheirSum) {
    // 2.05 × 0.5 is 1.025: 1.03 to the fen (in binary it lies just below and came out as 1.02).
    exec("update kovarin_sp set spprice = 2.05 where sprfnbr = 'sp000001'");
    std::unique_ptr<QWidget> form(OpenTableForm());
    enter(form.get(), "abc 0.5");
    // The same item again makes a second row and is not added to the first. Its second quantity of
    // 0.125 has no part in the amount.
    enter(form.get(), "abc 0.5 0.125");
    auto *list = form->findChild<QTreeWidget *>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The columns compared are the quantity, the price, the amount and the second quantity.
    const QStringList first{list->topLevelItem(0)->text(2), list->topLevelItem(0)->text(3),
                            list->topLevelItem(0)->text(4), list->topLevelItem(0)->text(6)};
    EXPECT_EQ(first, QStringList({"0.5", "2.05", "1.03", "0"}));
    EXPECT_EQ(list->topLevelItem(1)->text(6), "0.125");
    // Each amount is rounded before adding: 1.03 + 1.03 is 2.06, whereas 1.025 twice would give
    // 2.05.
    EXPECT_EQ(label(form.get(), "Label5"), "金额合计： 2.06");
}

TEST_P(DefaultItems, OnlyATableAndAnItemThatExistGetADefaultItem) {
    // Another station deleted the table or the item after the window had read them; and whoever calls,
    // a default item's quantities are never below 0, as the lines of the bills it goes into.
    const auto one = db::Quantity::Whole(1), below = db::Quantity::FromUnits(-1);
    const struct {
        const char *table, *item;
        db::Quantity quantity, quantity2;
        const char *refusal;
    } cases[] = {
        {"th000009", "sp000001", one, {}, "该台位已被删除，不能添加默认商品！"},
        {"th000001", "sp000009", one, {}, "该商品已被删除，不能添加！"},
        {"", "sp000001", one, {}, "请先选择台位！"},
        {"th000001", "sp000001", below, {}, "商品数量不能小于0！"},
        {"th000001", "sp000001", one, below, "商品辅助数量不能小于0！"},
    };
    for (const auto &c : cases) {
        // Called directly, without a form whose own checks could answer first, so the refusals
        // come from the write itself.
        const db::Outcome out = defaults::AddDefaultItem(c.table, c.item, c.quantity, c.quantity2);
        EXPECT_TRUE(out.refused) << c.refusal;
        EXPECT_EQ(out.status, c.refusal);
    }
    EXPECT_EQ(count("kovarin_tsrelation"), 0);
    ASSERT_EQ(defaults::AddDefaultItem("th000001", "sp000001", one, {}).status, db::kOk);
    EXPECT_EQ(scalar("select tsrfnbr from kovarin_tsrelation"), "ts00000001");
    // No such row exists; the change is refused instead of passing as one that altered nothing.
    const db::Outcome gone = defaults::SetQuantities("ts00000009", one, one);
    EXPECT_TRUE(gone.refused);
    EXPECT_EQ(gone.status, "该记录已被删除，不能保存！");
    for (const auto &[quantity, quantity2, refusal] :
         {std::tuple{below, one, "数量不能小于0！"}, std::tuple{one, below, "辅助数量不能小于0！"}}) {
        const db::Outcome out = defaults::SetQuantities("ts00000001", quantity, quantity2);
        EXPECT_TRUE(out.refused) << refusal;
        EXPECT_EQ(out.status, refusal);
    }
    // The refused changes left the quantity of the row at 1.
    EXPECT_EQ(db::Quantity::FromValueOrZero(scalar("select tsmany from kovarin_tsrelation")).text(), "1");
}

TEST_P(DefaultItems, TheQuantityDialogChecksAndWrites) {
    exec("insert into kovarin_tsrelation (tsrfnbr, tsthnbr, tsspnbr, tsmany, tsmany2) values ('ts00000001', "
         "'th000001', 'sp000001', 1, 0)");
    // The first quantity is checked before the second. A 0 is accepted here, though the quick
    // entry line refuses it, and a comma is not taken as a decimal point.
    const struct {
        const char *many, *many2, *message;
    } cases[] = {
        {"", "0", "请输入数量！"},
        {"x", "0", "数量不是数字！"},
        {"1e2", "0", "数量不是数字！"},
        {"3", " ", "请输入辅助数量！"},
        {"3", "y", "辅助数量不是数字！"},
        {"3", "1,5", "辅助数量不是数字！"},
        {"-3", "0", "数量不能小于0！"},
        {"3", "-0.5", "辅助数量不能小于0！"},
        {"0", "1.5", ""},
    };
    for (const auto &c : cases) {
        // The dialog is never executed, so its result stays at Rejected until the button accepts
        // it; that tells a refused entry from an accepted one.
        DefaultQuantityDialog dialog("ts00000001", "宫保鸡丁", "1", "0");
        type(&dialog, "Text1", c.many);
        type(&dialog, "Text3", c.many2);
        shown_.clear();
        press(&dialog, "Command1");
        EXPECT_EQ(last(), c.message) << c.many << "/" << c.many2;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, QString(c.message).isEmpty());
    }
    // The last case is the one accepted, so its values 0 and 1.5 are what the row holds.
    EXPECT_EQ(db::Quantity::FromValueOrZero(scalar("select tsmany from kovarin_tsrelation")).text(), "0");
    EXPECT_EQ(db::Quantity::FromValueOrZero(scalar("select tsmany2 from kovarin_tsrelation")).text(), "1.5");
}

} // namespace

LUMORA_ON_BOTH_ENGINES(FloorForms);
// A derived fixture is not instantiated with its base, so its tests need a line of their own.
LUMORA_ON_BOTH_ENGINES(DefaultItems);
