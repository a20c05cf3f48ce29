// The ticket-routing forms of masterdata (printers, kitchen departments, ticket print settings),
// driven offscreen through their controls on both engines, and their statements called directly.
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "masterdata/printerforms.h"
#include "masterdata/printertable.h"
#include "platform/messages.h"
#include "test_database.h"
#include "test_messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::masterdata;
using lumora::testing::DatabaseTest;

namespace {

// Drives the three ticket-routing forms by the object names of their boxes and buttons, then
// compares the messages recorded, the texts shown and the rows stored. Where a statement itself
// has to refuse, the routing functions are called without a form. Raw SQL between the steps plays
// the part of another station or of the print service, so a form may hold a row that has changed
// or gone since it was loaded. The text below stands for "no printer": it is the first entry of
// both printer boxes and is also stored as key and name in a department's row.
const QString kNone = QStringLiteral("--无打印机--");

// The helpers look children up by object name and use the result at once, so each name passed must
// exist in the form, in the same upper and lower case. The recorder collects messages and answers
// questions.
class PrinterForms : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
        // A question that a test does not prepare for is answered No. A save that needs a Yes must
        // set the answer itself.
        recorder_.answer = QMessageBox::No;
        // The ticket settings test starts from "共 0 条", so rows already in this table have to go
        // first.
        exec("delete from kovarin_dfcrelation");
    }
    void TearDown() override {
        // Checks the title of every message the test recorded, so the tests themselves compare
        // texts only.
        for (const QString &title : recorder_.titles)
            EXPECT_EQ(title, "信息");
        DatabaseTest::TearDown();
    }
    static QLineEdit *box(QWidget *form, const char *name) { return form->findChild<QLineEdit *>(name); }
    static QComboBox *combo(QWidget *form, const char *name) { return form->findChild<QComboBox *>(name); }
    static void type(QWidget *form, const char *name, const QString &text) { box(form, name)->setText(text); }
    static void press(QWidget *form, const char *button) { form->findChild<QPushButton *>(button)->click(); }
    static QString label(QWidget *form, const char *name) { return form->findChild<QLabel *>(name)->text(); }
    // Makes a cell of the row current, as a click would, which loads that row into the boxes. Rows
    // count from 0 in the order of the grid.
    static void choose(QWidget *form, int row) {
        auto *grid = form->findChild<QTableView *>("DataGrid1");
        grid->setCurrentIndex(grid->model()->index(row, 1));
    }
    static QString cell(QWidget *form, int row, int column) {
        auto *grid = form->findChild<QTableView *>("DataGrid1");
        return grid->model()->index(row, column).data().toString();
    }
    void addPrinter(const QString &key, const QString &name) {
        exec("insert into kovarin_printer (prrfnbr, prname) values (?, ?)", {key, name});
    }

    lumora::testing::MessageRecorder recorder_;
};

TEST_P(PrinterForms, PrintersNeedANameAndKeepTheirProfile) {
    PrinterForm form;
    EXPECT_EQ(form.objectName(), "打印机");
    EXPECT_EQ(form.windowTitle(), "打印机");
    EXPECT_EQ(label(&form, "Label12"), "打印机名称");
    EXPECT_EQ(label(&form, "Label5"), "共 0 条");
    // Blanks are refused just like an empty name, so the check works on the trimmed text.
    for (const char *name : {"", "   "}) {
        type(&form, "Text11", name);
        press(&form, "Command2");
        EXPECT_EQ(recorder_.last(), "打印机名称不可为空");
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_printer"), "0");

    // The key box is still empty, so this save adds a row. The blanks around the name are not
    // stored.
    type(&form, "Text11", "  厨房一号 ");
    press(&form, "Command2");
    EXPECT_EQ(label(&form, "Label5"), "共 1 条");
    EXPECT_EQ(scalar("select prname from kovarin_printer where prrfnbr = 'pr000001'"), "厨房一号");
    EXPECT_EQ(cell(&form, 0, 0), "厨房一号");
    EXPECT_EQ(cell(&form, 0, 1), "pr000001");

    // Renaming keeps the profile that the print service wrote.
    exec("update kovarin_printer set prprinter = 'EPSON', prwidth = '80'");
    choose(&form, 0);
    EXPECT_EQ(box(&form, "Text2")->text(), "pr000001");
    type(&form, "Text11", "热菜");
    press(&form, "Command2");
    EXPECT_EQ(scalar("select concat(prname, '|', prprinter, '|', prwidth) from kovarin_printer"),
              "热菜|EPSON|80");

    // Names may repeat; "新建" empties both boxes.
    press(&form, "Command1");
    EXPECT_EQ(box(&form, "Text2")->text(), "");
    EXPECT_EQ(box(&form, "Text11")->text(), "");
    type(&form, "Text11", "热菜");
    press(&form, "Command2");
    EXPECT_EQ(scalar("select count(*) from kovarin_printer where prname = '热菜'"), "2");
    // One of the two rows has no profile: the second save added a row of its own and did not
    // overwrite the one holding EPSON.
    EXPECT_EQ(scalar("select count(*) from kovarin_printer where prprinter is null"), "1");
}

TEST_P(PrinterForms, APrinterThatARowNamesIsNotDeleted) {
    // One way a printer can be in use: the statement that adds a row naming it, the one that takes
    // the row away again, and the message expected in between.
    struct Use {
        const char *insert, *clear, *refusal;
    };
    const Use uses[] = {
        {"insert into kovarin_fkf (fkrfnbr, fkprnbr) values ('fk000001', 'pr000001')",
         "delete from kovarin_fkf", "该打印机已被部门使用，不能删除！"},
        {"insert into kovarin_sy (syrfnbr, syprnbr) values ('sy000001', 'pr000001')",
         "delete from kovarin_sy", "该打印机已被区域使用，不能删除！"},
        {"insert into kovarin_ccb (ccbrfnbr, ccbprnbr) values ('ccb00001', 'pr000001')",
         "delete from kovarin_ccb", "该打印机已被传菜部使用，不能删除！"},
        {"insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddprnbr) values ('dd00000001', '点菜单', "
         "'pr000001')",
         "delete from kovarin_dayinduilie", "该打印机还有未打印的单据，不能删除！"},
    };
    addPrinter("pr000001", "甲");
    // The delete statement itself refuses, whatever the window looked up before.
    for (const Use &u : uses) {
        SCOPED_TRACE(u.refusal);
        exec(u.insert);
        const db::Outcome out = routing::DeletePrinter("pr000001");
        // A refusal is an answer for the user, kept apart from a database failure: refused is set,
        // failed() is not, and the status carries the text to show.
        EXPECT_TRUE(out.refused);
        EXPECT_FALSE(out.failed());
        EXPECT_EQ(out.status, u.refusal);
        EXPECT_EQ(scalar("select count(*) from kovarin_printer"), "1");
        exec(u.clear);
    }
    PrinterForm form;
    // The row goes in after the form has loaded its list, so the refusal must come from a look at
    // the tables when the button is pressed.
    exec(uses[0].insert);
    press(&form, "Command7");
    EXPECT_EQ(recorder_.last(), uses[0].refusal);
    exec(uses[0].clear);
    // Emptied so that the check after the next press sees only what that press shows.
    recorder_.shown.clear();
    press(&form, "Command7");
    EXPECT_TRUE(recorder_.shown.isEmpty());
    EXPECT_EQ(scalar("select count(*) from kovarin_printer"), "0");
    EXPECT_EQ(label(&form, "Label5"), "共 0 条");
    EXPECT_EQ(box(&form, "Text2")->text(), "");
    EXPECT_EQ(box(&form, "Text11")->text(), "");
    press(&form, "Command7"); // an empty list: nothing happens
    EXPECT_TRUE(recorder_.shown.isEmpty());
    // The key of a printer deleted is never handed out again.
    ASSERT_EQ(routing::SavePrinter("", "乙").out.status, db::kOk);
    const floorrows::Saved saved = routing::SavePrinter("", "丙");
    ASSERT_EQ(saved.out.status, db::kOk);
    EXPECT_EQ(saved.key, "pr000002");
    // Renaming a printer another station deleted meanwhile says so and writes nothing.
    exec("delete from kovarin_printer where prrfnbr = 'pr000002'");
    const db::Outcome gone = routing::SavePrinter("pr000002", "丁").out;
    EXPECT_TRUE(gone.refused);
    EXPECT_EQ(gone.status, "该记录已被删除，不能保存！");
    EXPECT_EQ(scalar("select count(*) from kovarin_printer"), "1");
    // Numbering goes on past the deleted row: pr000002 is free again, yet the new printer gets
    // pr000003.
    EXPECT_EQ(routing::SavePrinter("", "丁").key, "pr000003");
}

TEST_P(PrinterForms, DepartmentsNeedAPrinterToExist) {
    DepartmentForm form;
    // With no printer in the table the form reports once and sets this flag, which whoever opens
    // the form can ask.
    EXPECT_TRUE(form.refusedForNoPrinter());
    EXPECT_EQ(recorder_.shown, QStringList{"请先维护打印机"});
}

TEST_P(PrinterForms, DepartmentsCheckNameAndNumberAndCopyTheirPrinter) {
    addPrinter("pr000001", "热菜打印机");
    addPrinter("pr000002", "凉菜打印机");
    DepartmentForm form;
    ASSERT_FALSE(form.refusedForNoPrinter());
    EXPECT_EQ(form.objectName(), "部门管理");
    // The two boxes run in parallel, names in one and keys in the other, with the same index for
    // the same printer. Two printers plus the "no printer" entry make three.
    auto *names = combo(&form, "Combo1");
    auto *keys = combo(&form, "Combo2");
    ASSERT_EQ(names->count(), 3);
    EXPECT_EQ(names->itemText(0), kNone);
    EXPECT_EQ(keys->itemText(0), kNone);
    EXPECT_EQ(names->currentText(), kNone);

    struct Refused {
        const char *name, *number, *message, *focus;
    };
    // The name is checked before the number: with both empty, the message is about the name. The
    // number must be written as a whole number, so "2.0" is refused although its value is whole,
    // and so is the ten-digit 1234567890 although it would fit in 32 bits.
    const Refused refused[] = {
        {"", "", "名称不可为空！", "Text11"},       {"  ", "1", "名称不可为空！", "Text11"},
        {"热菜", "", "编码不是数字！", "Text3"},    {"热菜", "abc", "编码不是数字！", "Text3"},
        {"热菜", "2.5", "编码不是数字！", "Text3"}, {"热菜", "2.0", "编码不是数字！", "Text3"},
        {"热菜", "1e3", "编码不是数字！", "Text3"}, {"热菜", "1234567890", "编码不是数字！", "Text3"},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.number);
        recorder_.shown.clear();
        type(&form, "Text11", r.name);
        type(&form, "Text3", r.number);
        press(&form, "Command2");
        // Comparing the whole list shows that the save stops at its first complaint and does not
        // go on to a second message.
        EXPECT_EQ(recorder_.shown, QStringList{r.message});
    }
    // The boxes still stand on "no printer", yet no question was asked: input is checked before
    // the printer choice.
    EXPECT_EQ(recorder_.questions, 0);
    EXPECT_EQ(scalar("select count(*) from kovarin_fkf"), "0");

    // Choosing a name moves the key box along: entry 2 is the second printer, pr000002.
    names->setCurrentIndex(2);
    EXPECT_EQ(keys->currentText(), "pr000002");
    type(&form, "Text11", " 凉菜 ");
    // Zero is a valid number here, and the blanks around it are dropped as they are for the two
    // texts.
    type(&form, "Text3", " 0 ");
    type(&form, "Text1", " 二楼 ");
    press(&form, "Command2");
    EXPECT_EQ(recorder_.questions, 0);
    EXPECT_EQ(label(&form, "Label1"), "共 1 条");
    EXPECT_EQ(
        scalar(
            "select concat(fkname, '|', fkorder, '|', fkprnbr, '|', fkprname, '|', fkdesc) from kovarin_fkf "
            "where fkrfnbr = 'fk000001'"),
        "凉菜|0|pr000002|凉菜打印机|二楼");

    // A renamed printer: the department keeps the former name until its printer is chosen anew.
    exec("update kovarin_printer set prname = '冷菜打印机' where prrfnbr = 'pr000002'");
    DepartmentForm again;
    EXPECT_EQ(cell(&again, 0, 3), "凉菜打印机");
    choose(&again, 0);
    // No printer has this name any more, so the box shows the text stored in the department's row,
    // not the present name of pr000002.
    EXPECT_EQ(combo(&again, "Combo1")->currentText(), "凉菜打印机");
    EXPECT_EQ(combo(&again, "Combo2")->currentText(), "pr000002");
    EXPECT_EQ(box(&again, "Text3")->text(), "0");
    // A negative number is accepted. The printer is left alone, so the save writes the former name
    // back and does not pick up the new one.
    type(&again, "Text3", "-3");
    press(&again, "Command2");
    EXPECT_EQ(scalar("select concat(fkorder, '|', fkprname) from kovarin_fkf"), "-3|凉菜打印机");
}

TEST_P(PrinterForms, ADepartmentWithoutPrinterIsKeptOnlyWhenConfirmed) {
    addPrinter("pr000001", "热菜打印机");
    DepartmentForm form;
    type(&form, "Text11", "吧台");
    type(&form, "Text3", "5");
    // Answering No must leave the table untouched.
    recorder_.answer = QMessageBox::No;
    press(&form, "Command2");
    EXPECT_EQ(recorder_.questions, 1);
    EXPECT_TRUE(recorder_.last().contains("没有选择打印机"));
    EXPECT_EQ(scalar("select count(*) from kovarin_fkf"), "0");

    // The boxes kept their texts after the No, so pressing the button again is enough to save.
    recorder_.answer = QMessageBox::Yes;
    press(&form, "Command2");
    EXPECT_EQ(scalar("select concat(fkrfnbr, '|', fkprnbr, '|', fkprname) from kovarin_fkf"),
              "fk000001|" + kNone + "|" + kNone);

    // A row without printer texts shows no printer, and asks again on saving.
    exec("update kovarin_fkf set fkprnbr = null, fkprname = null");
    DepartmentForm again;
    EXPECT_EQ(combo(&again, "Combo1")->currentText(), kNone);
    press(&again, "Command2");
    // One question for the No, one for the Yes and one for this save: a row with null printer
    // columns counts as having no printer. Saving then replaces the null with the "no printer"
    // text.
    EXPECT_EQ(recorder_.questions, 3);
    EXPECT_EQ(scalar("select fkprnbr from kovarin_fkf"), kNone);
}

TEST_P(PrinterForms, ADepartmentThatARowNamesIsNotDeleted) {
    // Every table that names a department, as a kitchen station or as a storeroom: a row that names
    // fk000001, and beside it one that does not hold it (a voided voucher or settlement, another
    // storeroom, another list).
    const char *vouchers = "请先将该部门的所有库房业务单据作废后再删除该部门！";
    const char *categories = "该部门已被商品类别使用，不能删除！";
    // insert adds a row that must block the deletion; harmless adds a similar row that must not,
    // and is null where no such row is tried.
    struct Use {
        const char *insert, *harmless, *refusal;
    };
    // What blocks depends on more than the key. A voucher counts while its flag is 正常 and no
    // longer once it is 作废; a row in kovarin_dict counts under 共用库房 or 酒水库房, while the same key
    // under 沽清商品 does not. Vouchers and unfinished entries can name the department as source or as
    // target, so both columns are tried.
    const Use uses[] = {
        {"insert into kovarin_ylmaster (ylmarfnbr, ylmastart, ylmaflag) values ('20260101000001', "
         "'fk000001', '正常')",
         "insert into kovarin_ylmaster (ylmarfnbr, ylmastart, ylmaflag) values ('20260101000001', "
         "'fk000001', '作废')",
         vouchers},
        {"insert into kovarin_ylmaster (ylmarfnbr, ylmato, ylmaflag) values ('20260101000001', 'fk000001', "
         "'正常')",
         nullptr, vouchers},
        {"insert into kovarin_ylmaster1 (ylmarfnbr, ylmato, ylmaflag) values ('20250101000001', "
         "'fk000001', '正常')",
         "insert into kovarin_ylmaster1 (ylmarfnbr, ylmato, ylmaflag) values ('20250101000001', "
         "'fk000001', '作废')",
         vouchers},
        {"insert into js_master (ylmarfnbr, ylmato, ylmaflag) values ('20260101001', 'fk000001', '正常')",
         "insert into js_master (ylmarfnbr, ylmato, ylmaflag) values ('20260101001', 'fk000001', '作废')",
         vouchers},
        {"insert into js_master1 (ylmarfnbr, ylmato, ylmaflag) values ('20250101001', 'fk000001', '正常')",
         nullptr, vouchers},
        {"insert into kovarin_kfpdmaster (ylmarfnbr, ylmato, ylmaflag) values ('202601001', 'fk000001', "
         "'正常')",
         "insert into kovarin_kfpdmaster (ylmarfnbr, ylmato, ylmaflag) values ('202601001', 'fk000001', "
         "'作废')",
         "请先将该部门的所有库房结算单作废后再删除该部门！"},
        {"insert into kovarin_temp (temp_ylderfnbr, temp_to) values ('yl00000001', 'fk000001')",
         "insert into kovarin_temp (temp_ylderfnbr, temp_to) values ('yl00000001', 'fk000002')",
         "该部门还有正在录入的库房单据，不能删除！"},
        {"insert into kovarin_temp (temp_ylderfnbr, temp_to, temp_start) values ('yl00000001', 'fk000002', "
         "'fk000001')",
         nullptr, "该部门还有正在录入的库房单据，不能删除！"},
        {"insert into kovarin_tz (tzspnbr, tzfknbr, tzxsckmany) values ('sp000001', 'fk000001', 2)", nullptr,
         "该部门还有销售出库记录，不能删除！"},
        {"insert into kovarin_ufrelation (ufusnbr, uffknbr) values ('us000001', 'fk000001')", nullptr,
         "该部门已分配给操作员作为库房，不能删除！"},
        {"insert into kovarin_dict (dttype, dtnbr) values ('共用库房', 'fk000001')",
         "insert into kovarin_dict (dttype, dtnbr) values ('沽清商品', 'fk000001')",
         "该部门已被设为共用库房或酒水库房，不能删除！"},
        {"insert into kovarin_dict (dttype, dtnbr) values ('酒水库房', 'fk000001')", nullptr,
         "该部门已被设为共用库房或酒水库房，不能删除！"},
        {"insert into kovarin_hc (hcrfnbr, hctype, hcid) values ('hc000001', '库房', 'fk000001')", nullptr,
         "该部门已被划菜设置选用，不能删除！"},
        {"insert into kovarin_sfrelation (sfusnbr, sffknbr) values ('lb000001', 'fk000001')", nullptr,
         categories},
        {"insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb000001', 'fk000001')", nullptr,
         categories},
        {"insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy000001', 'fk000001')", nullptr,
         "该部门已被区域使用，不能删除！"},
        {"insert into kovarin_ckrelation (ckccbnbr, ckfknbr) values ('ccb00001', 'fk000001')", nullptr,
         "该部门已被传菜部使用，不能删除！"},
    };
    // Gives each case the same start: one department and no row that names it, so a refusal can
    // come only from the row the case adds. A table added to the cases must be added here too, or
    // its row would block the cases after it.
    const auto clear = [this] {
        for (const char *t :
             {"kovarin_ylmaster", "kovarin_ylmaster1", "js_master", "js_master1", "kovarin_kfpdmaster",
              "kovarin_temp", "kovarin_tz", "kovarin_ufrelation", "kovarin_hc", "kovarin_sfrelation",
              "kovarin_sfrelation1", "kovarin_syfrelation", "kovarin_ckrelation"})
            exec(QStringLiteral("delete from ") + t);
        // Only the rows holding this key are removed; other entries of this table stay.
        exec("delete from kovarin_dict where dtnbr = 'fk000001'");
        exec("delete from kovarin_fkf");
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder, fkprnbr, fkprname) values "
             "('fk000001', '热菜', 1, 'pr000001', '热菜打印机')");
    };
    for (const Use &u : uses) {
        SCOPED_TRACE(u.insert);
        clear();
        exec(u.insert);
        const db::Outcome out = routing::DeleteDepartment("fk000001");
        EXPECT_TRUE(out.refused);
        EXPECT_FALSE(out.failed());
        EXPECT_EQ(out.status, u.refusal);
        EXPECT_EQ(scalar("select count(*) from kovarin_fkf"), "1");
        if (!u.harmless)
            continue;
        // Takes the blocking row away and starts over, so the harmless row is the only one naming
        // a department when the deletion is tried again.
        clear();
        exec(u.harmless);
        EXPECT_EQ(routing::DeleteDepartment("fk000001").status, db::kOk);
        EXPECT_EQ(scalar("select count(*) from kovarin_fkf"), "0");
    }
    if (!onMysql()) {
        // A look that fails is a failure, not a refusal (the embedded file is this test's alone).
        clear();
        // One of the tables the deletion looks into is now missing, so that look ends in an error.
        exec("drop table kovarin_hc");
        const db::Outcome out = routing::DeleteDepartment("fk000001");
        EXPECT_TRUE(out.failed());
        // Without an answer from every table the department may still be in use, so it has to
        // stay.
        EXPECT_EQ(scalar("select count(*) from kovarin_fkf"), "1");
    }
}

TEST_P(PrinterForms, DeletingTheLastDepartmentLeavesNoKeyForTheNextSave) {
    addPrinter("pr000001", "热菜打印机");
    // An empty key asks for a new row. The texts are name, number, printer key, printer name and
    // description, in that order.
    ASSERT_EQ(routing::SaveDepartment("", {"热菜", "1", "pr000001", "热菜打印机", ""}).key, "fk000001");
    exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy000001', 'fk000001')");
    DepartmentForm form;
    // The delete button of this form is named with a small c, and findChild compares names
    // exactly.
    press(&form, "command3");
    EXPECT_EQ(recorder_.last(), "该部门已被区域使用，不能删除！");
    // After a refusal the row is still the current one and its key stays in the box, so the next
    // press tries the same department again.
    EXPECT_EQ(box(&form, "Text2")->text(), "fk000001");
    exec("delete from kovarin_syfrelation");
    recorder_.shown.clear();
    press(&form, "command3");
    EXPECT_TRUE(recorder_.shown.isEmpty());
    EXPECT_EQ(label(&form, "Label1"), "共 0 条");
    EXPECT_EQ(box(&form, "Text2")->text(), "");
    // "保存" now adds a department rather than update the one deleted.
    combo(&form, "Combo1")->setCurrentIndex(1);
    // A printer was chosen first because the save would otherwise ask about it, and the recorder's
    // No would stop it.
    type(&form, "Text11", "凉菜");
    type(&form, "Text3", "2");
    press(&form, "Command2");
    EXPECT_TRUE(recorder_.shown.isEmpty()) << recorder_.shown.join('|').toStdString();
    // The new row has a key of its own, fk000002; the key of the deleted department is not used
    // again.
    EXPECT_EQ(scalar("select concat(fkrfnbr, '|', fkname) from kovarin_fkf"), "fk000002|凉菜");
    press(&form, "command3");
    EXPECT_EQ(scalar("select count(*) from kovarin_fkf"), "0");
    press(&form, "command3"); // an empty list: nothing happens
    EXPECT_TRUE(recorder_.shown.isEmpty());
}

TEST_P(PrinterForms, TicketSettingsShowAndSaveTheirTwoChoices) {
    TicketPrintForm empty;
    EXPECT_EQ(empty.objectName(), "单据打印");
    EXPECT_EQ(empty.windowTitle(), "单据设置");
    EXPECT_EQ(label(&empty, "Label1"), "共 0 条");
    // Without a row there is nothing to save, and the press passes without a message.
    press(&empty, "Command2");
    EXPECT_TRUE(recorder_.shown.isEmpty());
    // In the printer form this name belongs to the button that starts a new row. Here there is
    // none: settings are changed, not added.
    EXPECT_EQ(empty.findChild<QPushButton *>("Command1"), nullptr);
    // With no row loaded, each of the nine boxes stands on its first entry. They offer two fixed
    // choices and take no typed text.
    for (int i = 1; i <= 9; ++i) {
        auto *c = combo(&empty, QStringLiteral("Combo%1").arg(i).toLatin1().constData());
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->isEditable());
        EXPECT_EQ(c->count(), 2);
        EXPECT_EQ(c->currentIndex(), 0);
    }
    EXPECT_EQ(combo(&empty, "Combo3")->itemText(0), "类别顺序");

    // The columns in the order of the boxes Combo1 to Combo9, so the joined strings expected below
    // can be read box by box.
    const QString all = "dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx";
    const QString row =
        "select concat(dfcchuda, dfcccbda, dfcorder, dfclang, dfccount, dfcdesc, dfcdyd, dfcbddy, dfccx) "
        "from kovarin_dfcrelation where dfcrfnbr = ?";
    exec("insert into kovarin_dfcrelation (dfcrfnbr, dfcdjname, " + all +
         ") values ('dfc00002', '催菜单', '是', '是', '类别顺序', '是', '是', '是', '是', '是', '是')");
    // Inserted second although its key is lower, to show that the list is sorted by key. Its
    // values are incomplete on purpose: empty or left-out columns show as 否, or as 录入顺序 for the
    // order, and " 是 " is read without its blanks.
    exec("insert into kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcccbda, dfcorder, dfclang) "
         "values ('dfc00001', '点菜单', '', '', ' 是 ')");
    TicketPrintForm form;
    EXPECT_EQ(label(&form, "Label1"), "共 2 条");
    EXPECT_EQ(cell(&form, 0, 1), "点菜单"); // by key, not by name
    EXPECT_EQ(box(&form, "Text1")->text(), "dfc00001");
    EXPECT_EQ(box(&form, "Text11")->text(), "点菜单");
    EXPECT_EQ(combo(&form, "Combo1")->currentText(), "否");
    EXPECT_EQ(combo(&form, "Combo3")->currentText(), "录入顺序");
    EXPECT_EQ(combo(&form, "Combo4")->currentText(), "是");
    press(&form, "Command2");
    // Saving writes all nine choices as shown, so the gaps in the row are now filled: 否, 否, 录入顺序,
    // 是 and five times 否.
    EXPECT_EQ(scalar(row, {"dfc00001"}), "否否录入顺序是否否否否否");

    choose(&form, 1);
    EXPECT_EQ(combo(&form, "Combo3")->currentText(), "类别顺序");
    // The second entry is 否, or 录入顺序 in Combo3. Changing boxes 1, 3 and 9 must alter just those
    // three values of the row.
    combo(&form, "Combo1")->setCurrentIndex(1);
    combo(&form, "Combo3")->setCurrentIndex(1);
    combo(&form, "Combo9")->setCurrentIndex(1);
    // The name can be typed over in the box, but saving does not store it: the row keeps 催菜单.
    type(&form, "Text11", "改名");
    press(&form, "Command2");
    EXPECT_EQ(scalar(row, {"dfc00002"}), "否是录入顺序是是是是是否");
    EXPECT_EQ(scalar("select dfcdjname from kovarin_dfcrelation where dfcrfnbr = 'dfc00002'"), "催菜单");
    // The row saved earlier is unchanged, so the save reached only the row chosen in the grid.
    EXPECT_EQ(scalar(row, {"dfc00001"}), "否否录入顺序是否否否否否");
    EXPECT_TRUE(recorder_.shown.isEmpty());
}

} // namespace

// TEST_P only defines the cases; this line creates them for each engine, and onMysql() tells a
// running case which one it has.
LUMORA_ON_BOTH_ENGINES(PrinterForms);
