// The special item lists and the promotion assignments: their statements on both engines, and the
// forms driven offscreen through their controls. An item's own cooking methods: the fifteen-method
// limit and the item's links.
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "masterdata/cataloguetables.h"
#include "masterdata/categorytable.h"
#include "masterdata/itemmethodsform.h"
#include "masterdata/promotionform.h"
#include "masterdata/promotiontable.h"
#include "masterdata/speciallistform.h"
#include "masterdata/speciallisttable.h"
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

class ListAndPromotionForms : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
    }
    void category(const QString &key, const QString &name, int order, const QString &type = "商品类") {
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values (?, ?, ?, ?)",
             {key, name, type, order});
    }
    void item(const QString &key, const QString &category, const QString &name, const QString &code,
              const QString &state = "可见") {
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spyxnum, spzjnum, sptype, spkjflag, "
             "spprice) "
             "values (?, ?, ?, ?, ?, '正式菜', ?, 10)",
             {key, category, name, name.left(1), code, state});
    }
    static void press(QWidget *form, const char *button) { form->findChild<QPushButton *>(button)->click(); }
    static QString text(QWidget *form, const char *label) { return form->findChild<QLabel *>(label)->text(); }
    static int current(QWidget *form, const char *grid) {
        const QModelIndex i = form->findChild<QTableView *>(grid)->currentIndex();
        return i.isValid() ? i.row() : -1;
    }
    // The first column of every row of a list.
    static QStringList shownIn(QWidget *form, const char *list) {
        QStringList names;
        auto *view = form->findChild<QTreeWidget *>(list);
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            names << view->topLevelItem(i)->text(0);
        return names;
    }
    static void select(QWidget *form, const char *list, const QVector<int> &rows) {
        auto *view = form->findChild<QTreeWidget *>(list);
        for (int r : rows)
            view->topLevelItem(r)->setSelected(true);
    }
    QString dict(const QString &kind) {
        return scalar("select count(*) from kovarin_dict where dttype = ?", {kind});
    }

    lumora::testing::MessageRecorder recorder_;
    QStringList &shown_ = recorder_.shown;
};

TEST_P(ListAndPromotionForms, SpecialListStatementsKeepEachItemOncePerList) {
    category("lb000001", "热菜", 1);
    item("sp000001", "lb000001", "鱼香肉丝", "9");
    item("sp000002", "lb000001", "宫保鸡丁", "10");
    ASSERT_EQ(speciallist::AddEntry("沽清商品", "sp000001"), db::kOk);
    ASSERT_EQ(speciallist::AddEntry("沽清商品", "sp000001"), db::kOk); // listed already: nothing written
    ASSERT_EQ(speciallist::AddEntry("沽清商品", "sp000002"), db::kOk);
    ASSERT_EQ(speciallist::AddEntry("特价商品", "sp000001"), db::kOk);
    EXPECT_EQ(dict("沽清商品"), "2");
    exec("insert into kovarin_dict (dttype, dtnbr) values ('沽清商品', 'sp000099')"); // its item is gone
    QString status;
    auto rows = speciallist::LoadEntries("沽清商品", &status);
    ASSERT_TRUE(rows) << status.toStdString();
    ASSERT_EQ(rows->recordCount(), 2);
    EXPECT_EQ(rows->rows()[0].value(4).toString(), "sp000002"); // code "10" before "9", as text
    // Removing takes every entry of the item from that list alone.
    exec("insert into kovarin_dict (dttype, dtnbr) values ('沽清商品', 'sp000001')");
    ASSERT_EQ(speciallist::RemoveEntries("沽清商品", {"sp000001"}), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_dict where dttype = '沽清商品' and dtnbr = 'sp000001'"),
              "0");
    EXPECT_EQ(dict("特价商品"), "1");
    EXPECT_EQ(dict("沽清商品"), "2"); // sp000002 and the entry of the deleted item
}

TEST_P(ListAndPromotionForms, SpecialListFormAddsDownTheGridAndRemovesTheSelection) {
    category("lb000002", "凉菜", 2);
    category("lb000001", "热菜", 1);
    category("lb000009", "面粉", 0, "原料类"); // a raw-material category is not offered
    item("sp000001", "lb000001", "鱼香肉丝", "101");
    item("sp000002", "lb000001", "宫保鸡丁", "102");
    item("sp000003", "lb000001", "水煮鱼", "103", "隐藏"); // can be listed; "隐藏" sorts before "可见"
    exec("insert into kovarin_dict (dttype, dtnbr) values ('推荐商品', 'sp000001')");

    SpecialListForm form("沽清商品");
    EXPECT_EQ(form.objectName(), "特殊商品");
    EXPECT_EQ(form.windowTitle(), "沽清商品");
    auto *names = form.findChild<QComboBox *>("Combo2");
    ASSERT_EQ(names->count(), 2);
    EXPECT_EQ(names->currentText(), "热菜");
    EXPECT_EQ(text(&form, "Label19"), "共 3 条");
    EXPECT_EQ(current(&form, "DataGrid1"), 2);   // the last row
    EXPECT_EQ(text(&form, "Label1"), "共 0 条"); // the other list's entry is not shown
    // Grid order: 水煮鱼 (hidden), 鱼香肉丝, 宫保鸡丁; the list's order: by code.

    press(&form, "command3"); // the last row: the grid then stands after its end
    EXPECT_EQ(current(&form, "DataGrid1"), -1);
    press(&form, "command3"); // starts again with the first row
    press(&form, "command3");
    EXPECT_EQ(shownIn(&form, "ListView2"), QStringList({"鱼香肉丝", "宫保鸡丁", "水煮鱼"}));
    EXPECT_EQ(text(&form, "Label1"), "共 3 条");
    EXPECT_EQ(current(&form, "DataGrid1"), 2);
    press(&form, "command3"); // listed already: nothing written, the grid moves on
    EXPECT_EQ(dict("沽清商品"), "3");
    EXPECT_EQ(current(&form, "DataGrid1"), -1);

    // Search: by code, then pinyin ("鱼" is 鱼香肉丝's, found before 水煮鱼's name), then name; a miss
    // leaves no row current.
    struct Case {
        QString text;
        int row;
    } cases[] = {{"102", 2}, {"水", 0}, {"鸡丁", 2}, {"鱼", 1}, {"无此菜", -1}, {"  ", -1}};
    auto *search = form.findChild<QLineEdit *>("Text3");
    for (const Case &c : cases) {
        form.findChild<QTableView *>("DataGrid1")->setCurrentIndex({});
        search->setText(c.text);
        emit search->returnPressed();
        EXPECT_EQ(current(&form, "DataGrid1"), c.row) << c.text.toStdString();
    }

    select(&form, "ListView2", {0, 2});
    press(&form, "Command5");
    EXPECT_EQ(shownIn(&form, "ListView2"), QStringList({"宫保鸡丁"}));
    EXPECT_EQ(text(&form, "Label1"), "共 1 条");
    press(&form, "Command5"); // nothing selected: nothing deleted
    EXPECT_EQ(dict("沽清商品"), "1");
    EXPECT_EQ(dict("推荐商品"), "1");

    // An empty category: ">>" only reads the list again; the list still shows every category.
    names->setCurrentIndex(1);
    EXPECT_EQ(text(&form, "Label19"), "共 0 条");
    press(&form, "command3");
    EXPECT_EQ(dict("沽清商品"), "1");
    EXPECT_EQ(shownIn(&form, "ListView2"), QStringList({"宫保鸡丁"}));
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join("|").toStdString();
}

TEST_P(ListAndPromotionForms, SpecialListFormWithoutCategoriesShowsTheListAlone) {
    category("lb000001", "热菜", 1);
    item("sp000001", "lb000001", "鱼香肉丝", "101");
    exec("insert into kovarin_dict (dttype, dtnbr) values ('特价商品', 'sp000001')");
    exec("delete from kovarin_splb");
    SpecialListForm form("特价商品");
    EXPECT_EQ(form.findChild<QComboBox *>("Combo2")->count(), 0);
    EXPECT_EQ(shownIn(&form, "ListView2"), QStringList({"鱼香肉丝"}));
    press(&form, "command3");
    EXPECT_EQ(dict("特价商品"), "1");
}

TEST_P(ListAndPromotionForms, PromotionStatementsDrawTenCharacterKeysAndKeepTypesApart) {
    category("lb000001", "热菜", 1);
    exec("delete from kovarin_cxlb");
    exec("insert into kovarin_cxlb (cxrfnbr, cxname) values ('cx000001', '周末'), ('cx000003', '打折')");
    ASSERT_EQ(promotion::Assign("cx000001", "lb000001"), db::kOk);
    EXPECT_EQ(scalar("select ucrfnbr from kovarin_cxspgl"), "uc00000001");
    ASSERT_EQ(promotion::Assign("cx000001", "lb000001"), db::kOk); // assigned already
    ASSERT_EQ(promotion::Assign("cx000003", "lb000001"), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_cxspgl"), "2");
    QString status;
    const auto rows = promotion::LoadAssignments("cx000003", &status);
    ASSERT_TRUE(rows) << status.toStdString();
    ASSERT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->rows()[0].value(1).toString(), "热菜");
    EXPECT_EQ(rows->rows()[0].value(2).toString(), "打折");
    ASSERT_EQ(promotion::RemoveAssignments({"uc00000002"}), db::kOk);
    EXPECT_EQ(scalar("select uccxnbr from kovarin_cxspgl"), "cx000001"); // the other type keeps it
    // A removed assignment's key is never drawn again.
    ASSERT_EQ(promotion::Assign("cx000003", "lb000001"), db::kOk);
    EXPECT_EQ(scalar("select ucrfnbr from kovarin_cxspgl where uccxnbr = 'cx000003'"), "uc00000003");
    ASSERT_EQ(promotion::RemoveAssignments({"uc00000003"}), db::kOk);
    // A key that cannot be drawn (the running number would outgrow its eight digits) writes nothing.
    exec("insert into kovarin_cxspgl (ucrfnbr, uccxnbr, ucusnbr) values ('uc99999999', 'cx000009', "
         "'lb000009')");
    EXPECT_NE(promotion::Assign("cx000003", "lb000001"), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_cxspgl where uccxnbr = 'cx000003'"), "0");
}

TEST_P(ListAndPromotionForms, PromotionFormAssignsDownTheGridPerType) {
    exec("delete from kovarin_cxlb");
    {
        PromotionForm form;
        EXPECT_EQ(shown_.value(0), "请您先维护促销类别！");
        press(&form, "command3"); // the grid is empty: nothing assigned
        EXPECT_EQ(scalar("select count(*) from kovarin_cxspgl"), "0");
    }
    shown_.clear();
    category("lb000002", "凉菜", 2);
    category("lb000001", "热菜", 1);
    category("lb000009", "面粉", 0, "原料类");
    exec("insert into kovarin_cxlb (cxrfnbr, cxname) values ('cx000001', '周末'), ('cx000003', '打折')");
    PromotionForm form;
    EXPECT_EQ(form.objectName(), "促销商品管理");
    EXPECT_EQ(form.windowTitle(), "促销管理");
    auto *types = form.findChild<QComboBox *>("Combo1");
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->currentText(), "周末");
    auto *grid = form.findChild<QTableView *>("DataGrid2");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "热菜");

    press(&form, "command3");
    press(&form, "command3"); // the last: the grid then stands after its end
    EXPECT_EQ(current(&form, "DataGrid2"), -1);
    EXPECT_EQ(shownIn(&form, "ListView2"), QStringList({"热菜", "凉菜"}));
    press(&form, "command3"); // starts again at the first, assigned already: nothing written
    EXPECT_EQ(current(&form, "DataGrid2"), 1);
    EXPECT_EQ(scalar("select count(*) from kovarin_cxspgl"), "2");

    types->setCurrentIndex(1);
    EXPECT_TRUE(shownIn(&form, "ListView2").isEmpty());
    press(&form, "command3"); // 凉菜 under 打折
    EXPECT_EQ(shownIn(&form, "ListView2"), QStringList({"凉菜"}));
    EXPECT_EQ(form.findChild<QTreeWidget *>("ListView2")->topLevelItem(0)->text(1), "打折");
    select(&form, "ListView2", {0});
    press(&form, "Command5");
    EXPECT_TRUE(shownIn(&form, "ListView2").isEmpty());
    types->setCurrentIndex(0);
    EXPECT_EQ(shownIn(&form, "ListView2"), QStringList({"热菜", "凉菜"})); // the other type keeps it
    select(&form, "ListView2", {0, 1});
    press(&form, "Command5");
    EXPECT_EQ(scalar("select count(*) from kovarin_cxspgl"), "0");

    // A failing key draw shows its status; the grid does not move.
    exec("insert into kovarin_cxspgl (ucrfnbr, uccxnbr, ucusnbr) values ('uc99999999', 'cx000009', "
         "'lb000009')");
    grid->setCurrentIndex(grid->model()->index(0, 1));
    press(&form, "command3");
    ASSERT_EQ(shown_.size(), 1);
    EXPECT_EQ(current(&form, "DataGrid2"), 0);
    EXPECT_EQ(scalar("select count(*) from kovarin_cxspgl"), "1");
}

// A deleted cooking method's or promotion type's key is never drawn again, so a new one takes over
// none of the rows that still name the old one. A type is not deleted while categories are
// assigned to it: the tills would go on applying an assignment that no form can show any more.
TEST_P(ListAndPromotionForms, ANewMethodOrTypeInheritsNothingOfADeletedOne) {
    category("lb000001", "热菜", 1);
    item("sp000001", "lb000001", "鱼香肉丝", "101");
    QString method, again;
    ASSERT_EQ(SaveListRow(CookingMethodsTable(), "", {"少辣", "1"}, &method), db::kOk);
    ASSERT_EQ(SaveLinks(ItemMethodLinks(), "sp000001", {method}), db::kOk);
    ASSERT_EQ(SaveLinks(category::CookingMethods(), "lb000001", {method}), db::kOk);
    ASSERT_EQ(DeleteListRow(CookingMethodsTable(), method), db::kOk); // its links stay
    ASSERT_EQ(SaveListRow(CookingMethodsTable(), "", {"少辣", "1"}, &again), db::kOk);
    EXPECT_NE(again, method);
    QString status;
    EXPECT_TRUE(LoadChosen(ItemMethodLinks(), "sp000001", &status).isEmpty());
    EXPECT_TRUE(LoadChosen(category::CookingMethods(), "lb000001", &status).isEmpty());

    // In an empty table the third type is cx000003, the type whose categories take discounts.
    exec("delete from kovarin_cxlb");
    const ListTable types = PromotionTypesTable();
    QString type;
    for (const char *name : {"周末", "会员", "打折"})
        ASSERT_EQ(SaveListRow(types, "", {name}, &type), db::kOk);
    ASSERT_EQ(type, "cx000003");
    exec("insert into kovarin_screlation (scdenbr, sccxnbr) values ('dd00000001001', 'cx000003')");
    ASSERT_EQ(promotion::Assign(type, "lb000001"), db::kOk);
    EXPECT_EQ(DeleteListRow(types, type), "该促销类别下还有商品类别，请先在促销管理中移出后再删除！");
    ASSERT_EQ(promotion::RemoveAssignments({scalar("select ucrfnbr from kovarin_cxspgl")}), db::kOk);
    ASSERT_EQ(DeleteListRow(types, type), db::kOk);
    ASSERT_EQ(SaveListRow(types, "", {"特价"}, &again), db::kOk);
    EXPECT_EQ(again, "cx000004");
}

// The chosen methods of an item cannot be read (their table is away for a moment): the form shows
// the status and keeps nothing of the item shown before, and it saves nothing until a read succeeds.
TEST_P(ListAndPromotionForms, AFailedReadOfAnItemsMethodsKeepsNothingOfTheItemBefore) {
    for (int i = 1; i <= 3; ++i)
        exec("insert into kovarin_zf (zfrfnbr, zfname, zforder) values (?, ?, ?)",
             {QString("zf00000%1").arg(i), QString("做法%1").arg(i), i});
    exec("insert into kovarin_szrelation (szrfnbr, szspnbr, szzfnbr) values ('sz000001', 'sp000001', "
         "'zf000001'), ('sz000002', 'sp000001', 'zf000002')");
    ItemMethodsForm form;
    auto *chosen = form.findChild<QTreeWidget *>("ListView2");
    form.setItem("sp000001", "鱼香肉丝");
    ASSERT_EQ(chosen->topLevelItemCount(), 2);

    exec("alter table kovarin_szrelation rename to kovarin_szrelation_away");
    form.setItem("sp000002", "宫保鸡丁");
    exec("alter table kovarin_szrelation_away rename to kovarin_szrelation");
    ASSERT_EQ(shown_.size(), 1); // the status of the failed read
    EXPECT_EQ(chosen->topLevelItemCount(), 0);
    select(&form, "ListView3", {2});
    press(&form, "Command9");
    press(&form, "Command10");
    EXPECT_EQ(chosen->topLevelItemCount(), 0);
    EXPECT_EQ(scalar("select count(*) from kovarin_szrelation where szspnbr = 'sp000002'"), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_szrelation where szspnbr = 'sp000001'"), "2");

    form.setItem("sp000002", "宫保鸡丁"); // read again: the editor works
    press(&form, "Command9");
    press(&form, "Command10");
    EXPECT_EQ(shown_.last(), "保存成功！");
    EXPECT_EQ(scalar("select szzfnbr from kovarin_szrelation where szspnbr = 'sp000002'"), "zf000003");
}

TEST_P(ListAndPromotionForms, ItemMethodsStopAtFifteen) {
    for (int i = 1; i <= 17; ++i)
        exec("insert into kovarin_zf (zfrfnbr, zfname, zforder) values (?, ?, ?)",
             {QString("zf%1").arg(i, 6, 10, QChar('0')), QString("做法%1").arg(i), i});
    ItemMethodsForm form;
    auto *candidates = form.findChild<QTreeWidget *>("ListView3");
    ASSERT_EQ(candidates->topLevelItemCount(), 17);
    EXPECT_EQ(candidates->headerItem()->text(0), "做法");
    auto pick = [&](const QVector<int> &rows) {
        candidates->clearSelection();
        select(&form, "ListView3", rows);
        press(&form, "Command9");
    };
    auto chosen = [&] { return form.findChild<QTreeWidget *>("ListView2")->topLevelItemCount(); };

    press(&form, "Command10"); // no item
    EXPECT_EQ(shown_.value(0), "请选择商品！");
    form.setItem("sp000001", "鱼香肉丝");
    QVector<int> first14;
    for (int i = 0; i < 14; ++i)
        first14 << i;
    pick(first14);
    EXPECT_EQ(chosen(), 14);
    pick({0}); // chosen already: nothing, no message
    EXPECT_EQ(shown_.size(), 1);
    pick({13, 14, 15}); // 13 is chosen, 14 comes, 15 is one too many
    EXPECT_EQ(chosen(), 15);
    EXPECT_EQ(shown_.value(1), "做法超过了15个！");
    EXPECT_EQ(form.findChild<QTreeWidget *>("ListView2")->topLevelItem(14)->text(0), "做法15");
    pick({16});
    EXPECT_EQ(chosen(), 15);
    press(&form, "Command10");
    EXPECT_EQ(shown_.last(), "保存成功！");
    EXPECT_EQ(scalar("select count(*) from kovarin_szrelation where szspnbr = 'sp000001'"), "15");
    EXPECT_EQ(scalar("select max(szrfnbr) from kovarin_szrelation"), "sz000015");

    // Another item drops what was not saved; more than 15 stored links are refused on save.
    form.setItem("sp000002", "宫保鸡丁");
    EXPECT_EQ(chosen(), 0);
    for (int i = 1; i <= 16; ++i)
        exec("insert into kovarin_szrelation (szrfnbr, szspnbr, szzfnbr) values (?, 'sp000002', ?)",
             {QString("sz%1").arg(100 + i, 6, 10, QChar('0')), QString("zf%1").arg(i, 6, 10, QChar('0'))});
    form.setItem("sp000002", "宫保鸡丁");
    EXPECT_EQ(chosen(), 16);
    press(&form, "Command10");
    EXPECT_EQ(shown_.last(), "做法超过了15个！");
    EXPECT_EQ(scalar("select count(*) from kovarin_szrelation where szspnbr = 'sp000002'"), "16");
    // Removing all and saving deletes every link of the item, and only its own.
    form.findChild<QTreeWidget *>("ListView2")->selectAll();
    press(&form, "Command5");
    press(&form, "Command10");
    EXPECT_EQ(shown_.last(), "保存成功！");
    EXPECT_EQ(scalar("select count(*) from kovarin_szrelation where szspnbr = 'sp000002'"), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_szrelation"), "15");
}

LUMORA_ON_BOTH_ENGINES(ListAndPromotionForms);
