// The maintenance list pattern: its statements on both engines, and the form driven offscreen
// through the cooking methods and the units; masterdata's menu guard and one instance per form.
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "masterdata/catalogueforms.h"
#include "masterdata/mainwindow.h"
#include "masterdata/reasonforms.h"
#include "platform/messages.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::masterdata;
using lumora::testing::DatabaseTest;

class ListForms : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    static void type(QWidget *form, const char *box, const QString &text) {
        form->findChild<QLineEdit *>(box)->setText(text);
    }
    static void press(QWidget *form, const char *button) { form->findChild<QPushButton *>(button)->click(); }
    static QString count(QWidget *form) { return form->findChild<QLabel *>("Label1")->text(); }

    lumora::testing::MessageRecorder recorder_;
    QStringList &shown_ = recorder_.shown;
};

TEST_P(ListForms, StatementsDrawKeysPerTableAndStoreTrimmedTexts) {
    const ListTable methods = CookingMethodsDesign().table, units = UnitsDesign().table;
    QString key;
    ASSERT_EQ(SaveListRow(methods, "", {"  少辣  ", "3"}, &key), db::kOk);
    EXPECT_EQ(key, "zf000001");
    ASSERT_EQ(SaveListRow(units, "", {"份"}, &key), db::kOk);
    EXPECT_EQ(key, "zf000001");                                       // counted in kovarin_unit alone
    ASSERT_EQ(SaveListRow(methods, "", {"   ", "1"}, &key), db::kOk); // blanks pass and are stored empty
    EXPECT_EQ(scalar("select zfname from kovarin_zf where zfrfnbr = 'zf000002'"), "");
    EXPECT_EQ(scalar("select zfname from kovarin_zf where zfrfnbr = 'zf000001'"), "少辣");
    ASSERT_EQ(SaveListRow(methods, "zf000001", {"多辣", "2"}), db::kOk);
    EXPECT_EQ(scalar("select zfname from kovarin_zf where zforder = 2"), "多辣");
    ASSERT_EQ(DeleteListRow(methods, "zf000002"), db::kOk);
    QString status;
    const auto rows = LoadList(methods, &status);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->recordCount(), 1);
    // A deleted row's key is never drawn again.
    ASSERT_EQ(SaveListRow(methods, "", {"加急", "4"}, &key), db::kOk);
    EXPECT_EQ(key, "zf000003");
}

TEST_P(ListForms, NumberFieldsTakePlainDecimalsOnlyAndStoreThemExactly) {
    const ListTable methods = CookingMethodsDesign().table;
    for (const char *typed : {"nan", "inf", "-inf", "1e3", "0x10", "1,000", "", "123456789012"}) {
        EXPECT_NE(SaveListRow(methods, "", {"少辣", typed}), db::kOk) << typed;
        EXPECT_EQ(scalar("select count(*) from kovarin_zf"), "0") << typed;
    }
    QString key;
    ASSERT_EQ(SaveListRow(methods, "", {"少辣", " 2.5 "}, &key), db::kOk);
    ASSERT_EQ(SaveListRow(methods, "", {"多辣", "1.0005"}), db::kOk); // to the column's three decimals
    EXPECT_EQ(scalar("select zfname from kovarin_zf where zforder = 2.5"), "少辣");
    EXPECT_EQ(scalar("select zfname from kovarin_zf where zforder = 1.001"), "多辣");
    EXPECT_NE(SaveListRow(methods, key, {"少辣", "nan"}), db::kOk); // an update as well
    EXPECT_EQ(scalar("select zfname from kovarin_zf where zforder = 2.5"), "少辣");
}

TEST_P(ListForms, TheFormNewSaveChangeAndDelete) {
    MaintenanceListForm form(CookingMethodsDesign());
    EXPECT_EQ(count(&form), "共 0 条");
    press(&form, "Command3"); // nothing to delete
    EXPECT_TRUE(shown_.isEmpty());

    press(&form, "Command1");
    EXPECT_EQ(form.findChild<QLineEdit *>("Text1")->text(), "1");
    press(&form, "Command2");
    EXPECT_EQ(shown_.value(0), "名称不可为空！");
    type(&form, "Text11", "免葱");
    type(&form, "Text1", "abc");
    press(&form, "Command2");
    EXPECT_EQ(shown_.value(1), "编码不是数字！");
    EXPECT_EQ(scalar("select count(*) from kovarin_zf"), "0");

    type(&form, "Text1", "5");
    press(&form, "Command2");
    EXPECT_EQ(count(&form), "共 1 条");
    // The first row is current after the load and fills the boxes.
    EXPECT_EQ(form.findChild<QLineEdit *>("Text2")->text(), "zf000001");
    EXPECT_EQ(form.findChild<QLineEdit *>("Text1")->text(), "5");
    type(&form, "Text11", "免葱花");
    press(&form, "Command2");
    EXPECT_EQ(scalar("select zfname from kovarin_zf"), "免葱花");
    EXPECT_EQ(scalar("select count(*) from kovarin_zf"), "1");

    // A row chosen in the grid fills the boxes.
    press(&form, "Command1");
    type(&form, "Text11", "加急");
    type(&form, "Text1", "9");
    press(&form, "Command2");
    auto *grid = form.findChild<QTableView *>("DataGrid1");
    grid->setCurrentIndex(grid->model()->index(1, 1));
    EXPECT_EQ(form.findChild<QLineEdit *>("Text11")->text(), "加急");
    EXPECT_EQ(form.findChild<QLineEdit *>("Text2")->text(), "zf000002");
    grid->setCurrentIndex(grid->model()->index(0, 1));
    EXPECT_EQ(form.findChild<QLineEdit *>("Text11")->text(), "免葱花");

    // "新建" then "删除" deletes the row still current in the list.
    press(&form, "Command1");
    press(&form, "Command3");
    EXPECT_EQ(count(&form), "共 1 条");
    EXPECT_EQ(scalar("select zfname from kovarin_zf"), "加急");
}

TEST_P(ListForms, TheFormRefusesWhatIsNoPlainNumberAndShowsNumbersShort) {
    MaintenanceListForm form(CookingMethodsDesign());
    type(&form, "Text11", "免葱");
    for (const char *typed : {"nan", "inf", "1e3", " "}) {
        shown_.clear();
        type(&form, "Text1", typed);
        press(&form, "Command2");
        EXPECT_EQ(shown_.value(0), "编码不是数字！") << typed;
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_zf"), "0");
    type(&form, "Text1", "２.50"); // full-width digits, as an input method types them
    press(&form, "Command2");
    EXPECT_EQ(form.findChild<QLineEdit *>("Text1")->text(), "2.5");
    exec("update kovarin_zf set zforder = 7");
    form.loadList();
    EXPECT_EQ(form.findChild<QLineEdit *>("Text1")->text(), "7");
}

// A row saved by its key must still be there: a save of a row another station deleted meanwhile is
// refused and writes nothing, and the form reads its list again. After a reload without a current
// row the key box is empty, so the next "保存" adds what the boxes show.
TEST_P(ListForms, ASaveNeverGoesToARowThatIsGone) {
    const ListTable units = UnitsDesign().table;
    EXPECT_EQ(SaveListRow(units, "zf000099", {"盘"}), "该记录已被删除，不能保存！");
    EXPECT_EQ(scalar("select count(*) from kovarin_unit"), "0");

    MaintenanceListForm form(UnitsDesign());
    type(&form, "Text11", "份");
    press(&form, "Command2");
    ASSERT_EQ(form.findChild<QLineEdit *>("Text2")->text(), "zf000001");
    exec("delete from kovarin_unit"); // another station
    type(&form, "Text11", "盘");
    press(&form, "Command2");
    EXPECT_EQ(shown_.value(0), "该记录已被删除，不能保存！");
    EXPECT_EQ(scalar("select count(*) from kovarin_unit"), "0");
    EXPECT_EQ(count(&form), "共 0 条");
    EXPECT_EQ(form.findChild<QLineEdit *>("Text2")->text(), "");
    EXPECT_EQ(form.findChild<QLineEdit *>("Text11")->text(), "盘"); // what was typed stays
    press(&form, "Command2");
    EXPECT_EQ(scalar("select uuname from kovarin_unit"), "盘");

    // The last row deleted in the form leaves no key behind either.
    press(&form, "Command3");
    EXPECT_EQ(count(&form), "共 0 条");
    EXPECT_EQ(form.findChild<QLineEdit *>("Text2")->text(), "");
}

// Every list form of the pattern: once its last row is deleted no row is current and the key box is
// empty, so the next "保存" adds a row rather than writing to the deleted one.
TEST_P(ListForms, EveryListFormEmptiesItsKeyBoxWithItsLastRow) {
    const struct {
        ListFormDesign (*design)();
        QStringList typed; // Text11 first, then the other boxes in order
    } forms[] = {{CookingMethodsDesign, {"少辣", "2"}}, {UnitsDesign, {"份"}},
                 {PromotionTypesDesign, {"周末"}},      {ReturnReasonsDesign, {"菜凉了", "A1"}},
                 {GiftReasonsDesign, {"老顾客"}},       {DiscountLevelsDesign, {"九折", "90", "1"}}};
    exec("delete from kovarin_cxlb");
    for (const auto &f : forms) {
        MaintenanceListForm form(f.design());
        SCOPED_TRACE(form.objectName().toStdString());
        const ListFormDesign &design = form.design();
        for (int i = 0; i < design.boxes.size(); ++i)
            type(&form, design.boxes[i].objectName.toUtf8().constData(), f.typed.value(i));
        press(&form, "Command2");
        ASSERT_EQ(count(&form), "共 1 条");
        ASSERT_FALSE(form.findChild<QLineEdit *>("Text2")->text().isEmpty());
        press(&form, "Command3");
        EXPECT_EQ(count(&form), "共 0 条");
        EXPECT_EQ(form.findChild<QLineEdit *>("Text2")->text(), "");
        press(&form, "Command2");
        EXPECT_EQ(count(&form), "共 1 条");
        EXPECT_EQ(scalar("select count(*) from " + design.table.table), "1");
    }
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join('|').toStdString();
}

TEST_P(ListForms, TheMenuAsksTheRightAndKeepsOneInstance) {
    exec("insert into kovarin_user (usrfnbr, uslogid, uspwd, usname, usflag) values ('us100001', 'x', '', "
         "'x', '正常')");
    session::SetCurrentUser({"us100001", "x"});
    MainWindow window;
    QAction *units = window.findChild<QAction *>("danwei");
    ASSERT_NE(units, nullptr);
    units->trigger();
    EXPECT_EQ(shown_.value(0), "您没有进入单位管理的权限！");
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());

    exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us100001', 'rt900008')"); // masterdata's
                                                                                             // top right
    units->trigger();
    units->trigger();
    ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window.mdiArea()->subWindowList().first()->widget()->objectName(), "单位");
    EXPECT_FALSE(window.findChild<QAction *>("cxlb")->isVisible()); // the hidden item
}

LUMORA_ON_BOTH_ENGINES(ListForms);
