// The item categories and the category groups: their statements on both engines, the forms driven
// offscreen through their controls (checks, save, row change, link editors), and the refusal to
// delete a category or a group that something still names.
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "masterdata/categoryform.h"
#include "masterdata/categorygroupform.h"
#include "masterdata/categorygrouptable.h"
#include "masterdata/categorytable.h"
#include "platform/messages.h"
#include "test_database.h"
#include "test_messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::masterdata;
using lumora::testing::DatabaseTest;

// Checks the category and category group code at two levels: the statement functions called
// directly, and the two forms worked through controls found by object name. A test seeds its
// tables with exec, acts, then reads the result back with scalar, so what a form shows is checked
// against what was really stored. Both forms read their lists while being constructed, so seed
// rows have to be in place before the form is declared; rows added later show only after the form
// reads again. What the forms say to the user lands in recorder_, which also supplies the answer
// to their questions.
class CategoryForms : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be looked for here before anything else is set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
    }
    void TearDown() override { DatabaseTest::TearDown(); }
    // Seeds three departments and three cooking methods. The third department has no name, which
    // the forms show as "无", and the methods' order runs against their keys, so a list sorted by
    // key instead of zforder is noticed.
    void departmentsAndMethods() {
        for (int i = 1; i <= 3; ++i) {
            exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values (?, ?, ?)",
                 {QString("fk00000%1").arg(i), i == 3 ? QString() : QString("部门%1").arg(i), i});
            // The order is 4 - i: zf000001 gets 3, zf000002 gets 2 and zf000003 gets 1, so the
            // lists start with 做法3.
            exec("insert into kovarin_zf (zfrfnbr, zfname, zforder) values (?, ?, ?)",
                 {QString("zf00000%1").arg(i), QString("做法%1").arg(i), 4 - i});
        }
    }
    // The name must match the control's object name exactly, upper and lower case included,
    // because findChild returns null otherwise. setText replaces the whole text and emits
    // textChanged but not textEdited.
    static void type(QWidget *form, const char *box, const QString &text) {
        form->findChild<QLineEdit *>(box)->setText(text);
    }
    static QString box(QWidget *form, const char *name) { return form->findChild<QLineEdit *>(name)->text(); }
    // click() runs directly connected slots before it returns, so a test can look at tables and
    // messages on the next line. A disabled button ignores it.
    static void press(QWidget *form, const char *button) { form->findChild<QPushButton *>(button)->click(); }
    // Reads the first column of the top-level entries in the order shown, so comparing with a list
    // checks the sorting too.
    static QStringList names(QWidget *form, const char *list) {
        QStringList out;
        auto *view = form->findChild<QTreeWidget *>(list);
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            out << view->topLevelItem(i)->text(0);
        return out;
    }
    // Replaces the selection. The rows are positions in the list as it stands now, counted from 0,
    // so they have to be worked out again after entries were added or removed.
    static void select(QWidget *form, const char *list, std::initializer_list<int> rows) {
        auto *view = form->findChild<QTreeWidget *>(list);
        view->clearSelection();
        for (int r : rows)
            view->topLevelItem(r)->setSelected(true);
    }
    // Moves the grid's current cell as a user's click on another row would. Choosing the row that
    // is already current changes nothing and so triggers no refill of the boxes.
    static void choose(QWidget *form, int row) {
        auto *grid = form->findChild<QTableView *>("DataGrid1");
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }

    // GoogleTest builds a new fixture for each test, so shown starts empty and questions at zero.
    // Questions are recorded in shown as well as counted, which is why some tests check both.
    lumora::testing::MessageRecorder recorder_;
};

// An empty key makes SaveCategory insert and report the key it drew; a given key makes it update
// that row. The seeded raw material holds lb000001, so the first menu category gets lb000002.
TEST_P(CategoryForms, CategoryStatementsKeepKindAndKeyAndStoreTrimmedTexts) {
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '面粉', '原料类', "
         "1)");
    QString key;
    ASSERT_EQ(category::SaveCategory("", "  热菜  ", " 2 ", "否", category::kMenuKind, &key), db::kOk);
    EXPECT_EQ(key, "lb000002"); // drawn over both kinds
    // The update passes the other kind on purpose: the row must stay 商品类, since the kind counts
    // only on insert. The blanks around the key must not stop it from finding the row.
    ASSERT_EQ(category::SaveCategory(" lb000002 ", " 凉菜 ", "2.5", " 是 ", "原料类"), db::kOk);
    EXPECT_EQ(
        scalar(
            "select concat(usname, '|', ustype, '|', usggsl) from kovarin_splb where usrfnbr = 'lb000002'"),
        "凉菜|商品类|是");
    // A general text-to-number conversion accepts "nan", "inf" and "1e2", so that alone is not
    // enough of a check. Each code is tried on an insert and on an update, as both paths have to
    // refuse it.
    for (const char *code : {"abc", "nan", "inf", "1e2", ""}) {
        EXPECT_NE(category::SaveCategory("", "汤", code, "否", category::kMenuKind), db::kOk) << code;
        EXPECT_NE(category::SaveCategory("lb000002", "汤", code, "否", category::kMenuKind), db::kOk) << code;
    }
    QString status;
    const auto rows = category::LoadCategories(category::kMenuKind, &status);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->recordCount(), 1); // the storeroom's raw materials are not listed
    EXPECT_EQ(CodeText(rows->value("usorder")), "2.5");
    // A null order reads as "0", which is also what the form's code box shows for a row without a
    // code.
    EXPECT_EQ(CodeText(QVariant()), "0");
    // A deleted category's key is never drawn again.
    ASSERT_EQ(category::DeleteCategory("lb000002"), db::kOk);
    // With lb000002 gone, the highest key left in the table is lb000001. Taking the highest plus
    // one would give lb000002 again, so lb000003 shows that deleted keys are remembered.
    ASSERT_EQ(category::SaveCategory("", "汤", "3", "否", category::kMenuKind, &key), db::kOk);
    EXPECT_EQ(key, "lb000003");
}

TEST_P(CategoryForms, GroupStatementsTakePlainDecimalCodesAndNeverDrawAKeyTwice) {
    QString key;
    ASSERT_EQ(categorygroup::SaveGroup("", " 菜品 ", "1.25", &key), db::kOk);
    EXPECT_EQ(key, "sz000001");
    // 1.25 has an exact binary form, so the equality holds whether the engine compares decimals or
    // floating-point numbers.
    EXPECT_EQ(scalar("select count(*) from kovarin_splbfz where szname = '菜品' and szorder = 1.25"), "1");
    for (const char *code : {"nan", "inf", "1e2", "1.2.3"})
        EXPECT_NE(categorygroup::SaveGroup(key, "菜品", code), db::kOk) << code;
    // The refused updates all aimed at this row; finding 1.25 still there shows that none of them
    // wrote a part of its change.
    EXPECT_EQ(scalar("select count(*) from kovarin_splbfz where szorder = 1.25"), "1");
    ASSERT_EQ(categorygroup::DeleteGroup(key), db::kOk);
    // The table is empty by now, so a key counted from its rows would start again at sz000001.
    ASSERT_EQ(categorygroup::SaveGroup("", "酒水", "2", &key), db::kOk);
    EXPECT_EQ(key, "sz000002");
}

// Every row that names a category keeps it: the delete is refused, and a later category cannot draw
// its key again and inherit the row.
TEST_P(CategoryForms, ACategoryInUseIsNotDeleted) {
    // Each case pairs one row that names lb000001 with the refusal it must cause. A new table that
    // refers to categories needs a case here and a place in the clean-up list at the end of the
    // loop.
    const struct {
        const char *row;
        const char *refusal;
    } cases[] = {
        {"insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values ('sp000001', 'lb000001', '鱼')",
         "该类别下还有商品，不能删除！"},
        {"insert into kovarin_sfrelation (sfusnbr, sffknbr) values ('lb000001', 'fk000001')",
         "该类别还有已选的部门（打印设置），请先清空并保存后再删除！"},
        {"insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb000001', 'fk000001')",
         "该类别还有已选的部门（统计设置），请先清空并保存后再删除！"},
        {"insert into kovarin_pzrelation (pzrfnbr, pzzfnbr, pzusnbr) values ('pz000001', 'zf000001', "
         "'lb000001')",
         "该类别还有已选的做法，请先清空并保存后再删除！"},
        {"insert into kovarin_ssrelation (ssrfnbr, ssusnbr, sssznbr) values ('ss000001', 'lb000001', "
         "'sz000001')",
         "该类别还属于类别分组，请先在类别分组中移出后再删除！"},
        {"insert into kovarin_cxspgl (ucrfnbr, uccxnbr, ucusnbr) values ('uc00000001', 'cx000003', "
         "'lb000001')",
         "该类别还设有促销类别，请先在促销管理中移出后再删除！"},
        {"insert into kovarin_dict (dttype, dtnbr) values ('共用类别', 'lb000001')",
         "该类别还是库房的共用类别或酒水类别，不能删除！"},
        {"insert into kovarin_hc (hcrfnbr, hctype, hcid, hcname) values ('hc000001', '商品类', 'lb000001', "
         "'热菜')",
         "该类别还在传菜台的设置中，不能删除！"},
    };
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder, usggsl) values ('lb000001', '热菜', "
         "'商品类', 1, '否')");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refusal);
        exec(QString::fromUtf8(c.row));
        QString status;
        // InUse gives two answers: the returned text says what holds the category, with an empty
        // text for nothing, while status says whether the lookup itself worked.
        EXPECT_EQ(category::InUse("lb000001", &status), QString::fromUtf8(c.refusal));
        EXPECT_EQ(status, db::kOk);
        // The statement itself keeps it, and says why.
        EXPECT_EQ(category::DeleteCategory("lb000001"), QString::fromUtf8(c.refusal));
        EXPECT_EQ(scalar("select count(*) from kovarin_splb"), "1");
        // Every table is emptied after each case, so that the next refusal can come only from its
        // own row and not from one left behind.
        for (const char *table :
             {"kovarin_sp", "kovarin_sfrelation", "kovarin_sfrelation1", "kovarin_pzrelation",
              "kovarin_ssrelation", "kovarin_cxspgl", "kovarin_dict", "kovarin_hc"})
            exec(QString("delete from %1").arg(table));
    }
    // Rows of another category or another list do not count.
    exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values ('sp000001', 'lb000002', '鱼')");
    // The key matches but the dttype is a different list, so this row must not block the delete;
    // 共用类别 in the cases above does.
    exec("insert into kovarin_dict (dttype, dtnbr) values ('特价商品', 'lb000001')");
    QString status;
    EXPECT_EQ(category::InUse("lb000001", &status), "");
    EXPECT_EQ(category::DeleteCategory("lb000001"), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_splb"), "0");
}

TEST_P(CategoryForms, TheCategoryFormChecksSavesAndFollowsTheCurrentRow) {
    departmentsAndMethods();
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '面粉', '原料类', "
         "1)");
    CategoryForm form;
    EXPECT_EQ(form.objectName(), "商品类别");
    // The only category stored is a raw material, which this form leaves out, so the count is 0
    // although the table has a row.
    EXPECT_EQ(form.findChild<QLabel *>("Label5")->text(), "共 0 条");
    EXPECT_EQ(form.findChild<QComboBox *>("Combo1")->currentText(), "否");
    EXPECT_EQ(names(&form, "ListView3"), QStringList({"部门1", "部门2", "无"}));
    EXPECT_EQ(names(&form, "ListView5"), QStringList({"做法3", "做法2", "做法1"})); // by zforder

    // The checks, in their order; nothing is written.
    const struct {
        const char *name, *code, *message, *focus;
    } refused[] = {
        {"   ", "1", "名称不可为空！", "Text11"},   {"热菜", "  ", "编码不可为空！", "Text1"},
        {"热菜", "abc", "编码不是数字！", "Text1"}, {"热菜", "inf", "编码不是数字！", "Text1"},
        {"热菜", "1e2", "编码不是数字！", "Text1"},
    };
    // Each press adds one message, so the last one belongs to the current case. The forms must
    // leave the refused text in the box for the user to correct.
    for (const auto &c : refused) {
        type(&form, "Text11", c.name);
        type(&form, "Text1", c.code);
        press(&form, "Command2");
        EXPECT_EQ(recorder_.shown.last(), QString::fromUtf8(c.message));
        EXPECT_EQ(box(&form, "Text1"), QString::fromUtf8(c.code)); // left as typed
    }
    // The one row is the seeded raw material; the refused saves added nothing.
    EXPECT_EQ(scalar("select count(*) from kovarin_splb"), "1");

    // "新建" then "保存": code 1 and the flag shown.
    press(&form, "Command1");
    // Only the name is typed after "新建", so the code and flag that are stored come from the
    // defaults the form put into its controls.
    type(&form, "Text11", "  热菜 ");
    press(&form, "Command2");
    EXPECT_EQ(
        scalar(
            "select concat(usname, '|', ustype, '|', usggsl) from kovarin_splb where usrfnbr = 'lb000002'"),
        "热菜|商品类|否");
    // Compared as a number, so the way an engine writes the column as text does not matter.
    EXPECT_EQ(scalar("select usorder from kovarin_splb where usrfnbr = 'lb000002'").toDouble(), 1.0);
    EXPECT_EQ(form.findChild<QLabel *>("Label5")->text(), "共 1 条");
    EXPECT_EQ(box(&form, "Text2"), "lb000002");
    EXPECT_EQ(box(&form, "Text11"), "热菜");

    press(&form, "Command1");
    type(&form, "Text11", "凉菜");
    type(&form, "Text1", "0.5");
    form.findChild<QComboBox *>("Combo1")->setCurrentIndex(1);
    press(&form, "Command2");
    // Code 0.5 sorts ahead of the 1 of lb000002, so the new row lands above the old one. The form
    // therefore has to find the saved row by its key, not by its former position.
    EXPECT_EQ(box(&form, "Text2"), "lb000003"); // the saved row stays current
    type(&form, "Text11", " 冷菜 ");
    // No "新建" came before this save, so the key box still names lb000003 and the row is updated,
    // not added a second time.
    press(&form, "Command2");
    EXPECT_EQ(
        scalar(
            "select concat(usname, '|', ustype, '|', usggsl) from kovarin_splb where usrfnbr = 'lb000003'"),
        "冷菜|商品类|是");

    // A row without code or flag shows "0" and an empty flag.
    exec("insert into kovarin_splb (usrfnbr, usname, ustype) values ('lb000009', '汤', '商品类')");
    // The row was inserted behind the form's back, so the list has to be read again. Without a
    // code it comes first, followed by 0.5 and then 1.
    form.loadList();
    choose(&form, 0);
    EXPECT_EQ(box(&form, "Text11"), "汤");
    EXPECT_EQ(box(&form, "Text1"), "0");
    EXPECT_EQ(form.findChild<QComboBox *>("Combo1")->currentText(), "");
    choose(&form, 1);
    EXPECT_EQ(box(&form, "Text1"), "0.5");
    EXPECT_EQ(form.findChild<QComboBox *>("Combo1")->currentText(), "是");
}

TEST_P(CategoryForms, TheLinkEditorsWorkOnTheCurrentRow) {
    departmentsAndMethods();
    CategoryForm empty;
    press(&empty, "command3"); // no category: the department saves do nothing
    press(&empty, "Command10");
    EXPECT_TRUE(recorder_.shown.isEmpty());
    press(&empty, "Command14");
    // Saving methods without a category gives this message, unlike the two department saves, which
    // stay silent.
    EXPECT_EQ(recorder_.shown.value(0), "请选择商品类别！");
    recorder_.shown.clear();

    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder, usggsl) values ('lb000001', '热菜', "
         "'商品类', 1, '否')");
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder, usggsl) values ('lb000002', '凉菜', "
         "'商品类', 2, '否')");
    // Gives the second category one statistics department and no printing department, so the two
    // lists can be told apart when that row is chosen later.
    exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb000002', 'fk000003')");
    CategoryForm form;
    // One department in both department lists, each saved by its own button.
    select(&form, "ListView3", {0, 2});
    // Command6 adds to ListView2, saved by command3 in kovarin_sfrelation; Command9 adds to
    // ListView1, saved by Command10 in kovarin_sfrelation1. Adding leaves the source list as it
    // was, so row 0 is 部门1 both times.
    press(&form, "Command6");
    select(&form, "ListView3", {0});
    press(&form, "Command9");
    press(&form, "Command1"); // the editors keep the row current in the list
    press(&form, "command3");
    EXPECT_EQ(recorder_.shown.value(0), "保存成功！");
    // The one row is the seeded link of lb000002: command3 wrote its own table only.
    EXPECT_EQ(scalar("select count(*) from kovarin_sfrelation1"), "1"); // not saved yet
    press(&form, "Command10");
    // Rows 0 and 1 are 做法3 and 做法2. Command13 then takes the first of them out of the chosen list,
    // which leaves 做法2, key zf000002, to be saved.
    select(&form, "ListView5", {0, 1});
    press(&form, "Command12");
    select(&form, "ListView4", {0});
    press(&form, "Command13");
    press(&form, "Command14");
    EXPECT_EQ(recorder_.shown.size(), 3);
    // The expected text is the count followed by the lowest and highest key: 2, fk000001 and
    // fk000003.
    EXPECT_EQ(scalar("select concat(count(*), min(sffknbr), max(sffknbr)) from kovarin_sfrelation where "
                     "sfusnbr = 'lb000001'"),
              "2fk000001fk000003");
    EXPECT_EQ(scalar("select sffknbr from kovarin_sfrelation1 where sfusnbr = 'lb000001'"), "fk000001");
    EXPECT_EQ(scalar("select concat(pzrfnbr, pzzfnbr) from kovarin_pzrelation where pzusnbr = 'lb000001'"),
              "pz000001zf000002");

    // Another row refills the chosen lists; an unsaved edit is lost.
    select(&form, "ListView3", {1});
    // Adds 部门2 to the printing list without saving it; after going to the other row and back, only
    // 部门1 and "无" may be there.
    press(&form, "Command6");
    choose(&form, 1);
    EXPECT_EQ(names(&form, "ListView2"), QStringList());
    EXPECT_EQ(names(&form, "ListView1"), QStringList({"无"}));
    choose(&form, 0);
    EXPECT_EQ(names(&form, "ListView2"), QStringList({"部门1", "无"}));
    EXPECT_EQ(names(&form, "ListView4"), QStringList({"做法2"}));
}

// The links of the category made current cannot be read (the first link table is away for a
// moment): every chosen list is emptied, none keeps the category before's links, and no editor
// saves until a read succeeds.
TEST_P(CategoryForms, AFailedReadOfTheLinksKeepsNothingOfTheCategoryBefore) {
    departmentsAndMethods();
    // The key doubles as the name, and its last digit becomes the order, so lb000001 is row 0 and
    // lb000002 is row 1.
    for (const char *key : {"lb000001", "lb000002"})
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values (?, ?, '商品类', ?)",
             {key, key, QString(key).right(1).toInt()});
    // The first category gets a link in each of the three tables, so each chosen list has
    // something that could wrongly stay behind.
    exec("insert into kovarin_sfrelation (sfusnbr, sffknbr) values ('lb000001', 'fk000001')");
    exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb000001', 'fk000002')");
    exec("insert into kovarin_pzrelation (pzrfnbr, pzzfnbr, pzusnbr) values ('pz000001', 'zf000001', "
         "'lb000001')");
    CategoryForm form;
    ASSERT_EQ(names(&form, "ListView4"), QStringList({"做法1"}));
    exec("alter table kovarin_sfrelation rename to kovarin_sfrelation_away");
    choose(&form, 1);
    // The table is back before any save is pressed, so a save would now succeed. That no row
    // appears for lb000002 is thus the form's own doing and not a database error.
    exec("alter table kovarin_sfrelation_away rename to kovarin_sfrelation");
    ASSERT_EQ(recorder_.shown.size(), 1); // the status of the failed read
    for (const char *list : {"ListView2", "ListView1", "ListView4"})
        EXPECT_TRUE(names(&form, list).isEmpty()) << list;
    for (const char *save : {"command3", "Command10", "Command14"})
        press(&form, save);
    // The count is still 1: the three buttons reported neither a success nor a failure.
    EXPECT_EQ(recorder_.shown.size(), 1);
    for (const char *table : {"kovarin_sfrelation", "kovarin_sfrelation1"})
        EXPECT_EQ(scalar(QString("select count(*) from %1 where sfusnbr = 'lb000002'").arg(table)), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_pzrelation where pzusnbr = 'lb000002'"), "0");
    choose(&form, 0); // read again: the links are there
    EXPECT_EQ(names(&form, "ListView1"), QStringList({"部门2"}));
}

TEST_P(CategoryForms, TheCategoryDeleteAsksOnlyWhenNothingNamesTheCategory) {
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '热菜', '商品类', "
         "1)");
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000002', '凉菜', '商品类', "
         "2)");
    exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values ('sp000001', 'lb000001', '鱼')");
    CategoryForm form;
    // The answer is already Yes, so a question asked by mistake would show in the count below and
    // go on to the delete.
    recorder_.answer = QMessageBox::Yes;
    press(&form, "Command7"); // the first row has an item
    EXPECT_EQ(recorder_.shown.value(0), "该类别下还有商品，不能删除！");
    EXPECT_EQ(recorder_.questions, 0);
    choose(&form, 1);
    recorder_.answer = QMessageBox::No;
    press(&form, "Command7");
    EXPECT_EQ(recorder_.shown.value(1),
              "删除只删除该类别本身（它已没有商品和其他设置），您确认要删除该类别吗？");
    EXPECT_EQ(scalar("select count(*) from kovarin_splb"), "2");
    recorder_.answer = QMessageBox::Yes;
    press(&form, "Command7");
    EXPECT_EQ(scalar("select usrfnbr from kovarin_splb"), "lb000001");
    EXPECT_EQ(form.findChild<QLabel *>("Label5")->text(), "共 1 条");
    // The refusal and the two questions make three; a delete that succeeds adds no message of its
    // own.
    EXPECT_EQ(recorder_.shown.size(), 3);
}

TEST_P(CategoryForms, TheGroupFormChecksSavesAndKeepsItsMembers) {
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '面粉', '原料类', "
         "1)");
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000002', '热菜', '商品类', "
         "1)");
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000003', '', '商品类', 2)");
    CategoryGroupForm form;
    EXPECT_EQ(form.objectName(), "类别分组");
    EXPECT_EQ(form.findChild<QLabel *>("Label5")->text(), "共 0 条");
    EXPECT_EQ(names(&form, "ListView3").size(), 2); // menu categories only
    // The category stored with an empty name is still offered, under the same "无" that stands for
    // a nameless department.
    EXPECT_TRUE(names(&form, "ListView3").contains("无"));
    press(&form, "Command10"); // no group: nothing happens
    press(&form, "Command7");
    EXPECT_TRUE(recorder_.shown.isEmpty());

    const struct {
        const char *name, *code, *message;
    } refused[] = {
        {"  ", "1", "分组名称不可为空！"},
        {"热菜组", "", "编码不可为空！"},
        {"热菜组", "abc", "编码不是数字！"},
        {"热菜组", "nan", "编码不是数字！"},
    };
    for (const auto &c : refused) {
        type(&form, "Text11", c.name);
        type(&form, "Text1", c.code);
        press(&form, "Command2");
        EXPECT_EQ(recorder_.shown.last(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_splbfz"), "0");

    // Two groups of the same name and code are both saved; names are stored trimmed.
    for (int i = 0; i < 2; ++i) {
        // "新建" is needed in each round: the first save leaves its group current, and saving again
        // without it would update sz000001 instead of adding sz000002.
        press(&form, "Command1");
        type(&form, "Text11", " 菜品 ");
        press(&form, "Command2");
    }
    EXPECT_EQ(form.findChild<QLabel *>("Label5")->text(), "共 2 条");
    EXPECT_EQ(box(&form, "Text2"), "sz000002");
    EXPECT_EQ(scalar("select count(*) from kovarin_splbfz where szname = '菜品' and szorder = 1"), "2");
    // Typed over the current group without "新建", so this save renames sz000002.
    type(&form, "Text11", " 凉菜组 ");
    type(&form, "Text1", "3");
    press(&form, "Command2");
    EXPECT_EQ(scalar("select szname from kovarin_splbfz where szrfnbr = 'sz000002'"), "凉菜组");
    EXPECT_EQ(box(&form, "Text1"), "3");

    // Members: one category in two groups; after "新建" the editor keeps the current group.
    choose(&form, 0);
    ASSERT_EQ(box(&form, "Text2"), "sz000001");
    select(&form, "ListView3", {0, 1});
    press(&form, "Command9");
    press(&form, "Command1");
    press(&form, "Command10");
    EXPECT_EQ(recorder_.shown.last(), "保存成功！");
    EXPECT_EQ(scalar("select min(ssrfnbr) from kovarin_ssrelation"), "ss000001");
    choose(&form, 1);
    select(&form, "ListView3", {0});
    press(&form, "Command9");
    press(&form, "Command10");
    // Saving the members of sz000002 must leave the links of sz000001 alone, though one category
    // is in both groups.
    EXPECT_EQ(scalar("select count(*) from kovarin_ssrelation where sssznbr = 'sz000001'"), "2");
    EXPECT_EQ(scalar("select count(*) from kovarin_ssrelation where sssznbr = 'sz000002'"), "1");
    choose(&form, 0);
    EXPECT_EQ(names(&form, "ListView1").size(), 2);

    // A group with members is not deleted, and nothing is asked; emptied, it is asked and deleted.
    recorder_.answer = QMessageBox::Yes;
    // Counted before the press, so the check below holds whatever number of questions came
    // earlier.
    const int asked = recorder_.questions;
    press(&form, "Command7");
    EXPECT_EQ(recorder_.shown.last(), "该组下还有商品类别，请先移出全部商品类别并保存后再删除！");
    EXPECT_EQ(recorder_.questions, asked);
    EXPECT_EQ(categorygroup::DeleteGroup("sz000001"), // the statement keeps it as well
              "该组下还有商品类别，请先移出全部商品类别并保存后再删除！");
    EXPECT_EQ(scalar("select count(*) from kovarin_splbfz"), "2");
    // Taking the members out changes only the list shown; their links leave the table when
    // Command10 saves. The delete looks at the table, so the save has to come first.
    select(&form, "ListView1", {0, 1});
    press(&form, "Command8");
    press(&form, "Command10");
    EXPECT_EQ(scalar("select count(*) from kovarin_ssrelation where sssznbr = 'sz000001'"), "0");
    recorder_.answer = QMessageBox::No;
    press(&form, "Command7");
    EXPECT_EQ(recorder_.shown.last(), "删除只删除该组本身（组内已没有商品类别），您确认要删除该组吗？");
    EXPECT_EQ(scalar("select count(*) from kovarin_splbfz"), "2");
    recorder_.answer = QMessageBox::Yes;
    press(&form, "Command7");
    EXPECT_EQ(scalar("select szrfnbr from kovarin_splbfz"), "sz000002");
    EXPECT_EQ(form.findChild<QLabel *>("Label5")->text(), "共 1 条");
}

// After the last row has gone no row is current: the key box is emptied and the link lists with it,
// so "保存" adds what the boxes show instead of writing to the deleted row and reporting nothing.
TEST_P(CategoryForms, WithoutACurrentRowTheBoxesNameNoRow) {
    departmentsAndMethods();
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '热菜', '商品类', "
         "1)");
    exec("insert into kovarin_pzrelation (pzrfnbr, pzzfnbr, pzusnbr) values ('pz000001', 'zf000001', "
         "'lb000001')");
    exec("insert into kovarin_splbfz (szrfnbr, szname, szorder) values ('sz000001', '菜品', 1)");
    recorder_.answer = QMessageBox::Yes;
    CategoryForm categories;
    ASSERT_EQ(names(&categories, "ListView4"), QStringList({"做法1"}));
    // The link would block the delete, so it is removed directly in the table. The form still
    // shows 做法1, and the list can be empty afterwards only if the form clears it when its last row
    // goes.
    exec("delete from kovarin_pzrelation");
    press(&categories, "Command7");
    EXPECT_EQ(scalar("select count(*) from kovarin_splb"), "0");
    EXPECT_EQ(box(&categories, "Text2"), "");
    EXPECT_TRUE(names(&categories, "ListView4").isEmpty());
    press(&categories, "Command2"); // the boxes still show 热菜: a new category
    EXPECT_EQ(scalar("select count(*) from kovarin_splb where usname = '热菜'"), "1");
    // The key is read from the table because a new one is drawn: the deleted lb000001 is not given
    // out again.
    EXPECT_EQ(box(&categories, "Text2"), scalar("select usrfnbr from kovarin_splb"));

    CategoryGroupForm groups;
    press(&groups, "Command7");
    EXPECT_EQ(scalar("select count(*) from kovarin_splbfz"), "0");
    EXPECT_EQ(box(&groups, "Text2"), "");
    press(&groups, "Command2");
    EXPECT_EQ(scalar("select count(*) from kovarin_splbfz where szname = '菜品'"), "1");

    // A row another station deleted meanwhile is not saved: the form says so and reads the list again.
    exec("delete from kovarin_splbfz");
    type(&groups, "Text11", "酒水");
    // The key box still names the group that is gone, so this goes out as an update that finds no
    // row. It must be reported and must not turn into an insert, which the count of 0 confirms.
    press(&groups, "Command2");
    EXPECT_EQ(recorder_.shown.last(), "该记录已被删除，不能保存！");
    EXPECT_EQ(scalar("select count(*) from kovarin_splbfz"), "0");
    EXPECT_EQ(groups.findChild<QLabel *>("Label5")->text(), "共 0 条");
    EXPECT_EQ(box(&groups, "Text2"), "");
}

// TEST_P only defines the tests; they run once this line has instantiated them, once for each
// engine.
LUMORA_ON_BOTH_ENGINES(CategoryForms);
