// The item form, the change of an item's category and the set-menu contents: their statements on
// both engines and the forms driven offscreen through their controls, the modal dialogs worked by
// a runner in the test's place.
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "demo.h"
#include "masterdata/itemdialogs.h"
#include "masterdata/itemform.h"
#include "masterdata/itemtable.h"
#include "masterdata/listtable.h"
#include "masterdata/setmenuform.h"
#include "masterdata/setmenutable.h"
#include "masterdata/speciallisttable.h"
#include "masterdata/tabledefaultitems.h"
#include "platform/messages.h"
#include "test_database.h"
#include "test_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <chrono>
#include <gtest/gtest.h>
#include <latch>
#include <thread>

using namespace lumora;
using namespace lumora::masterdata;
using lumora::testing::DatabaseTest;

class ItemForms : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
        const char *categories[][4] = {{"lb000001", "热菜", "商品类", "2"},
                                       {"lb000002", "凉菜", "商品类", "1"},
                                       {"lb000003", "原料", "原料类", "4"},
                                       {"lb000004", "空类", "商品类", "3"}};
        for (const auto &c : categories)
            exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values (?, ?, ?, ?)",
                 {c[0], c[1], c[2], QString(c[3]).toInt()});
        const char *items[][7] = {{"sp000001", "lb000001", "宫保鸡丁", "gbjd", "101", "正式菜", "28"},
                                  {"sp000002", "lb000001", "鱼香肉丝", "yxrs", "102", "临时菜", "12.5"},
                                  {"sp000003", "lb000002", "拍黄瓜", "phg", "201", "正式菜", "8"},
                                  {"sp000004", "lb000003", "面粉", "mf", "901", "", "0"}};
        for (const auto &i : items)
            exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spyxnum, spzjnum, sptype, spprice, "
                 "spunit, spunit2, "
                 "spkjflag, spname_en, spsctime) values (?, ?, ?, ?, ?, ?, ?, '份', '份', '可见', '', 0)",
                 {i[0], i[1], i[2], i[3], i[4], i[5], QString(i[6]).toDouble()});
        exec("insert into kovarin_unit (uurfnbr, uuname) values ('zf000001', '份'), ('zf000002', '盘')");
    }
    void TearDown() override {
        SetDialogRunner(nullptr);
        DatabaseTest::TearDown();
    }
    template <class T = QLineEdit> static T *box(QWidget *form, const char *name) {
        T *w = form->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void press(QWidget *form, const char *button) { box<QPushButton>(form, button)->click(); }
    static void key(QWidget *w, int k) {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
    static QStringList column(QTreeWidget *list, int c) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    // The contents as "name quantity second-quantity", sorted: the list itself has no order.
    static QStringList contentsOf(QTreeWidget *list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0) + " " + list->topLevelItem(i)->text(3) + " " +
                       list->topLevelItem(i)->text(7);
        out.sort();
        return out;
    }
    static void select(QTreeWidget *list, const QString &name) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == name)
                list->topLevelItem(i)->setSelected(true);
    }
    int components() { return scalar("select count(*) from kovarin_tcmx").toInt(); }

    lumora::testing::MessageRecorder recorder_;
    QStringList &shown_ = recorder_.shown;
};

TEST_P(ItemForms, SaveTestsNameAndCodeOverTheWholeTable) {
    const ItemValues fresh{"  麻婆豆腐 ", "Mapo", "份", "份", " 18 ", "mpdf", " 103 ", "正式菜", "可见"};
    ItemSave s = SaveItem("", "lb000001", fresh);
    ASSERT_EQ(s.status, db::kOk);
    EXPECT_EQ(s.key, "sp000005");
    EXPECT_EQ(scalar("select concat(spusnbr, '|', spname_cn, '|', spzjnum) from kovarin_sp "
                     "where sprfnbr = 'sp000005' and spsctime = 0"),
              "lb000001|麻婆豆腐|103");

    struct Case {
        QString key, name, code;
        ItemSave::Refusal refusal;
        QString message;
    } cases[] = {
        {"", " 宫保鸡丁 ", "555", ItemSave::Refusal::Name, "已有重名的商品存在，请重新输入商品名称！"},
        {"", "新菜", " 901 ", ItemSave::Refusal::Code,
         "已有重复编码的商品（面粉）存在，请重新输入编码！"}, // a raw material
        {"sp000001", "鱼香肉丝", "101", ItemSave::Refusal::Name, "已有重名的商品存在，请重新输入商品名称！"},
        {"sp000001", "宫保鸡丁", "102", ItemSave::Refusal::Code,
         "已有重复编码的商品（鱼香肉丝）存在，请重新输入编码！"},
        {"sp000001", "宫保鸡丁", "101", ItemSave::Refusal::None, "OK"}, // its own name and code
    };
    for (const Case &c : cases) {
        ItemValues v = fresh;
        v.name = c.name;
        v.code = c.code;
        s = SaveItem(c.key, "lb000002", v);
        EXPECT_EQ(s.status, c.message) << c.name.toStdString();
        EXPECT_EQ(s.refusal, c.refusal);
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_sp"), "5");
    EXPECT_EQ(scalar("select spusnbr from kovarin_sp where sprfnbr = 'sp000001'"),
              "lb000001"); // category kept
    // The price is a plain decimal, stored to the fen alike on both engines.
    for (const char *price : {"nan", "inf", "1e2", "12,5", ""}) {
        ItemValues v = fresh;
        v.price = price;
        EXPECT_EQ(SaveItem("sp000005", "lb000001", v).status, "价格不可为空或内容不是数字！") << price;
    }
    // One its column cannot hold says how large a price the box takes.
    for (const char *price : {"1000000000000", "999999999999.995"}) {
        ItemValues v = fresh;
        v.price = price;
        EXPECT_EQ(SaveItem("sp000005", "lb000001", v).status, "“价格”超出范围，最大为 999999999999.99！")
            << price;
        EXPECT_EQ(CheckItemValues(v).message, "“价格”超出范围，最大为 999999999999.99！") << price;
    }
    ItemValues rounded = fresh;
    rounded.price = "0.125";
    ASSERT_EQ(SaveItem("sp000005", "lb000001", rounded).status, db::kOk);
    EXPECT_EQ(scalar("select spprice from kovarin_sp where sprfnbr = 'sp000005'"), "0.13");
    // A deleted item's key is never drawn again.
    bool refused = false;
    ASSERT_EQ(DeleteItem("sp000005", &refused), db::kOk);
    EXPECT_EQ(SaveItem("", "lb000001", fresh).key, "sp000006");
    // Two rows sharing a name: saving either of them under that name is refused.
    exec("update kovarin_sp set spname_cn = '宫保鸡丁' where sprfnbr = 'sp000002'");
    EXPECT_EQ(
        SaveItem("sp000001", "", {"宫保鸡丁", "", "份", "份", "1", "g", "101", "正式菜", "可见"}).refusal,
        ItemSave::Refusal::Name);
}

// Every row that names an item keeps it: the delete is refused and deletes nothing, and the user
// hides the item instead.
TEST_P(ItemForms, ADeleteIsRefusedWhileAnyRowNamesTheItem) {
    const QString sold = "此商品已有销售记录，不能删除，只能隐藏！";
    const QString used = "此商品已被套餐或库房单据使用，不能删除，只能隐藏！";
    const struct {
        const char *table, *key, *column;
        QString refusal;
    } uses[] = {
        {"kovarin_detail", "derfnbr", "despnbr", sold},
        {"kovarin_detail1", "derfnbr", "despnbr", sold}, // an archived bill line
        {"kovarin_tcmx", "tcrfnbr", "tcspnbr", used},    // as the set
        {"kovarin_tcmx", "tcrfnbr", "tcmxnbr", used},    // as a component
        {"kovarin_yldetail", "ylderfnbr", "yldespnbr", used},
        {"kovarin_yldetail1", "ylderfnbr", "yldespnbr", used},
        {"kovarin_temp", "temp_ylderfnbr", "temp_yldespnbr", used}, // a line being entered
        {"kovarin_kfpddetail", "ylderfnbr", "yldespnbr", used},
        {"js_detail", "ylderfnbr", "yldespnbr", used},
        {"js_detail1", "ylderfnbr", "yldespnbr", used},
    };
    for (const auto &use : uses) {
        SCOPED_TRACE(std::string(use.table) + "." + use.column);
        exec(
            QString("insert into %1 (%2, %3) values ('k1', 'sp000001')").arg(use.table, use.key, use.column));
        bool refused = false;
        EXPECT_EQ(DeleteItem("sp000001", &refused), use.refusal);
        EXPECT_TRUE(refused);
        EXPECT_EQ(scalar("select count(*) from kovarin_sp where sprfnbr = 'sp000001'"), "1");
        exec(QString("delete from %1").arg(use.table));
    }
    // A row of another item, or a method link and a list entry of its own, keep nothing.
    exec("insert into kovarin_tcmx (tcrfnbr, tcspnbr, tcmxnbr, tcmany, tcmany2) values ('tc00000001', "
         "'sp000002', 'sp000003', 1, 1)");
    exec("insert into kovarin_dict (dttype, dtnbr) values ('沽清商品', 'sp000001')");
    bool refused = true;
    EXPECT_EQ(DeleteItem("sp000001", &refused), db::kOk);
    EXPECT_FALSE(refused);
    EXPECT_EQ(scalar("select count(*) from kovarin_sp"), "3");
}

namespace {

// Station 0 writes inside a transaction that it keeps open for a moment; station 1 writes
// meanwhile. Answers both stations' statuses.
std::pair<QString, QString> WhileTheOtherIsOpen(const std::function<QString()> &first,
                                                const std::function<QString()> &second) {
    std::latch written(2);
    QString statuses[2];
    lumora::testing::RunStations(2, [&](int station) {
        if (station == 0) {
            db::Transaction open;
            statuses[0] = first();
            written.count_down();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (const QString committed = open.commit(); !db::IsOk(committed))
                statuses[0] = committed;
        } else {
            written.arrive_and_wait();
            statuses[1] = second();
        }
    });
    return {statuses[0], statuses[1]};
}

} // namespace

// An item's delete and a set row naming it, at once on two stations: one of them wins, and no set
// row is left naming an item that is gone.
TEST_P(ItemForms, ADeleteAndASetRowAtOnceNeverLeaveARowNamingNothing) {
    bool refused = false;
    const auto add = [] {
        return AddSetComponent("sp000002", "sp000003", db::Quantity::Whole(1), db::Quantity::Whole(1));
    };
    const auto remove = [&] { return DeleteItem("sp000003", &refused); };
    auto [first, second] = WhileTheOtherIsOpen(add, remove);
    EXPECT_EQ(first, db::kOk);
    EXPECT_EQ(second, "此商品已被套餐或库房单据使用，不能删除，只能隐藏！");
    EXPECT_EQ(scalar("select count(*) from kovarin_sp where sprfnbr = 'sp000003'"), "1");

    exec("delete from kovarin_tcmx");
    std::tie(first, second) = WhileTheOtherIsOpen(remove, add);
    EXPECT_EQ(first, db::kOk);
    EXPECT_EQ(second, "该记录已被删除，不能保存！");
    EXPECT_EQ(components(), 0);
}

// No price below 0 and no set-menu quantity of 0 or below (nor a second-unit quantity of 0), wherever
// it is typed: the model refuses what the boxes refuse.
TEST_P(ItemForms, NegativePricesAndSetQuantitiesAreRefused) {
    const ItemValues dish{"麻婆豆腐", "", "份", "份", "18", "mpdf", "103", "正式菜", "可见"};
    const struct {
        const char *price, *answer;
    } prices[] = {{"-5", "单价不能小于0！"},
                  {"-0.01", "单价不能小于0！"},
                  {"-0.001", "OK"}, // rounds to 0.00
                  {"0", "OK"}};
    for (const auto &p : prices) {
        ItemValues v = dish;
        v.price = p.price;
        EXPECT_EQ(CheckItemValues(v).message, QString(p.answer) == "OK" ? "" : p.answer) << p.price;
        EXPECT_EQ(SaveItem("sp000001", "lb000001", v).status, p.answer) << p.price;
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_sp where sprfnbr = 'sp000001' and spprice = 0"), "1");

    const struct {
        const char *quantity, *quantity2;
        QString answer;
    } quantities[] = {{"-1", "1", "数量必须大于0！"},      {"-0.001", "1", "数量必须大于0！"},
                      {"0", "1", "商品数量不能为0！"},     {"0.000", "1", "商品数量不能为0！"},
                      {"1", "0", "商品辅助数量不能为0！"}, {"0.001", "-1", "OK"}};
    for (const auto &q : quantities) {
        SCOPED_TRACE(std::string(q.quantity) + " " + q.quantity2);
        const db::Quantity quantity = *db::Quantity::Parse(q.quantity);
        const db::Quantity quantity2 = *db::Quantity::Parse(q.quantity2);
        EXPECT_EQ(ParseQuickEntry(QString("yxrs %1 %2").arg(q.quantity, q.quantity2)).refusal,
                  q.answer == "OK" ? "" : q.answer);
        EXPECT_EQ(AddSetComponent("sp000001", "sp000002", quantity, quantity2), q.answer);
        exec("insert into kovarin_tcmx (tcrfnbr, tcspnbr, tcmxnbr, tcmany, tcmany2) values ('tc00000099', "
             "'sp000001', 'sp000003', 2, 1)");
        EXPECT_EQ(ChangeSetQuantities("tc00000099", quantity, quantity2), q.answer);
        EXPECT_EQ(scalar("select count(*) from kovarin_tcmx where tcrfnbr = 'tc00000099' and tcmany = 2 and "
                         "tcmany2 = 1"),
                  q.answer == "OK" ? "0" : "1");
        exec("delete from kovarin_tcmx where tcrfnbr = 'tc00000099'");
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_tcmx where tcmany <= 0 or tcmany2 = 0"), "0");
}

// "新建" skips the codes other items hold (raw materials too); "生成编码" only counts up.
TEST_P(ItemForms, NewProposesTheNextCodeNoItemHas) {
    exec("update kovarin_sp set spzjnum = '103' where sprfnbr = 'sp000004'");
    exec("update kovarin_sp set spzjnum = '104' where sprfnbr = 'sp000003'");
    QString status;
    const char *codes[][2] = {{"102", "105"}, {"105", "106"}, {"12a", "12a"}, {"2147483647", "2147483647"}};
    for (const auto &c : codes)
        EXPECT_EQ(NextFreeNumberCode(c[0], &status), c[1]) << c[0];
    EXPECT_EQ(status, db::kOk);

    ItemForm form;
    box<QComboBox>(&form, "Combo2")->setCurrentIndex(1); // 热菜: the last row has 102
    ASSERT_EQ(box(&form, "Text9")->text(), "102");
    press(&form, "Command1");
    EXPECT_EQ(box(&form, "Text9")->text(), "105");
    box(&form, "Text9")->setText("102");
    press(&form, "command3");
    EXPECT_EQ(box(&form, "Text9")->text(), "103");
}

// A deleted item's key is never drawn again, so a new item takes over none of the rows that still
// name the old one: its place on the sold-out list, in a set and as a set, its cooking methods.
TEST_P(ItemForms, ANewItemInheritsNothingOfADeletedOne) {
    const ItemValues dish{"麻婆豆腐", "", "份", "份", "18", "mpdf", "103", "正式菜", "可见"};
    const ItemSave old = SaveItem("", "lb000001", dish);
    ASSERT_EQ(old.status, db::kOk);
    exec("insert into kovarin_zf (zfrfnbr, zfname, zforder) values ('zf000001', '少辣', 1)");
    ASSERT_EQ(speciallist::AddEntry("沽清商品", old.key), db::kOk);
    ASSERT_EQ(AddSetComponent("sp000001", old.key, db::Quantity::Whole(1), db::Quantity::Whole(1)), db::kOk);
    ASSERT_EQ(AddSetComponent(old.key, "sp000003", db::Quantity::Whole(2), db::Quantity::Whole(1)), db::kOk);
    ASSERT_EQ(SaveLinks(ItemMethodLinks(), old.key, {"zf000001"}), db::kOk);
    bool refused = false;
    // Its set rows keep it; once they are taken out, the rows that still name it stay.
    ASSERT_EQ(DeleteItem(old.key, &refused), "此商品已被套餐或库房单据使用，不能删除，只能隐藏！");
    exec("delete from kovarin_tcmx");
    ASSERT_EQ(DeleteItem(old.key, &refused), db::kOk);

    const ItemSave fresh = SaveItem("", "lb000001", dish);
    ASSERT_EQ(fresh.status, db::kOk);
    EXPECT_NE(fresh.key, old.key);
    QString status;
    const auto soldOut = speciallist::LoadEntries("沽清商品", &status);
    ASSERT_TRUE(soldOut) << status.toStdString();
    EXPECT_EQ(soldOut->recordCount(), 0);
    EXPECT_TRUE(LoadSetContents("sp000001", &status).isEmpty());
    EXPECT_TRUE(LoadSetContents(fresh.key, &status).isEmpty());
    EXPECT_TRUE(LoadChosen(ItemMethodLinks(), fresh.key, &status).isEmpty());
    EXPECT_EQ(status, db::kOk);
}

TEST_P(ItemForms, NumberCodesAndQuickEntryLines) {
    const char *codes[][2] = {{"007", "8"},   {"99", "100"},  {"-5", "-4"},
                              {"12a", "12a"}, {"", ""},       {"2147483647", "2147483647"},
                              {"1e3", "1e3"}, {"1.5", "1.5"}, {"99999999999", "99999999999"}};
    for (const auto &c : codes)
        EXPECT_EQ(NextNumberCode(c[0]), c[1]) << c[0];
    struct {
        const char *line, *word, *q, *q2, *refusal;
    } lines[] = {{"gbjd", "gbjd", "1", "1", ""},
                 {"gbjd 2", "gbjd", "2", "1", ""},
                 {" gbjd   2  3 9", "gbjd", "2", "3", ""},
                 {"gbjd -1", "gbjd", "", "", "数量必须大于0！"},
                 {"gbjd 2 -1", "gbjd", "2", "-1", ""},
                 {"gbjd 1.25 ０.５", "gbjd", "1.25", "0.5", ""},
                 {"", "", "1", "1", ""},
                 {"gbjd 0", "gbjd", "", "", "商品数量不能为0！"},
                 {"gbjd 0.0001", "gbjd", "", "", "商品数量不能为0！"}, // nothing at three decimals
                 {"gbjd 2 0.0", "gbjd", "", "", "商品辅助数量不能为0！"},
                 {"gbjd x", "gbjd", "", "", "数量不可为零或内容不是数字！"},
                 {"gbjd nan", "gbjd", "", "", "数量不可为零或内容不是数字！"},
                 {"gbjd 1e2", "gbjd", "", "", "数量不可为零或内容不是数字！"},
                 {"gbjd 2 inf", "gbjd", "", "", "辅助数量不可为零或内容不是数字！"}};
    for (const auto &l : lines) {
        const QuickEntry e = ParseQuickEntry(l.line);
        EXPECT_EQ(e.word, l.word) << l.line;
        EXPECT_EQ(e.refusal, l.refusal) << l.line;
        if (e.refusal.isEmpty()) {
            EXPECT_EQ(e.quantity.text(), l.q) << l.line;
            EXPECT_EQ(e.quantity2.text(), l.q2) << l.line;
        }
    }
}

TEST_P(ItemForms, CandidateSearchMatchesLiterallyInMenuCategories) {
    struct {
        const char *word;
        QStringList names;
    } cases[] = {{"GB", {"宫保鸡丁"}},
                 {"香肉", {"鱼香肉丝"}},
                 {"10", {"宫保鸡丁", "鱼香肉丝"}},
                 {"01", {}},
                 {"mf", {}},
                 {"%", {}},
                 {"_", {}}};
    for (const auto &c : cases) {
        QString status;
        QStringList names;
        for (const SetMenuRow &r : SearchCandidates(c.word, &status))
            names << r.cells.value(0);
        ASSERT_EQ(status, db::kOk);
        names.sort();
        EXPECT_EQ(names, c.names) << c.word;
    }
    EXPECT_EQ(AddSetComponent("sp000001", "sp000001", db::Quantity::Whole(1), db::Quantity::Whole(1)),
              kSetContainsItself);
    EXPECT_EQ(components(), 0);
}

TEST_P(ItemForms, TheItemFormLoadsEveryBoxFromTheCurrentRowAndSaves) {
    ItemForm form;
    auto *categories = box<QComboBox>(&form, "Combo2");
    ASSERT_EQ(categories->count(), 3); // menu categories by usorder
    EXPECT_EQ(categories->currentText(), "凉菜");
    EXPECT_EQ(box<QLabel>(&form, "Label19")->text(), "共 1 条");
    EXPECT_EQ(box(&form, "Text10")->text(), "拍黄瓜");

    categories->setCurrentIndex(1); // 热菜: the 临时菜 sorts last
    EXPECT_EQ(box<QComboBox>(&form, "Combo1")->currentText(), "lb000001");
    EXPECT_EQ(box(&form, "Text2")->text(), "sp000002");
    EXPECT_EQ(box(&form, "Text1")->text(), "12.5");
    EXPECT_EQ(box<QComboBox>(&form, "Combo5")->currentText(), "临时菜");
    auto *grid = box<QTableView>(&form, "DataGrid1");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_EQ(box(&form, "Text10")->text(), "宫保鸡丁");
    EXPECT_EQ(box(&form, "Text11")->text(), "gbjd");
    EXPECT_EQ(box<QComboBox>(&form, "Combo5")->currentText(), "正式菜");
    press(&form, "Command2"); // saved as shown: its kind stays 正式菜
    EXPECT_EQ(scalar("select sptype from kovarin_sp where sprfnbr = 'sp000001'"), "正式菜");

    // The search: code, then pinyin, then name; nothing found leaves no row current.
    box(&form, "Text3")->setText("YXRS");
    key(box(&form, "Text3"), Qt::Key_Return);
    EXPECT_EQ(box(&form, "Text2")->text(), "sp000002");
    box(&form, "Text3")->setText("无此菜");
    key(box(&form, "Text3"), Qt::Key_Return);
    EXPECT_FALSE(grid->currentIndex().isValid());
    press(&form, "Command7"); // without a current row nothing happens
    EXPECT_TRUE(shown_.isEmpty());

    // The name gives the pinyin code; "新建" proposes the next code.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    press(&form, "Command1");
    EXPECT_EQ(box(&form, "Text9")->text(), "103");
    EXPECT_EQ(box(&form, "Text1")->text(), "0");
    EXPECT_TRUE(box(&form, "Text2")->text().isEmpty());
    box(&form, "Text10")->setText("麻婆豆腐");
    EXPECT_EQ(box(&form, "Text11")->text(), "mpdf");

    struct {
        const char *box, *value, *message;
    } refusals[] = {{"Text10", " ", "名称不可为空！"},
                    {"Text1", "abc", "价格不可为空或内容不是数字！"},
                    {"Text1", "", "价格不可为空或内容不是数字！"},
                    {"Text1", "nan", "价格不可为空或内容不是数字！"},
                    {"Text1", "inf", "价格不可为空或内容不是数字！"},
                    {"Text1", "-5", "单价不能小于0！"},
                    {"Text1", "-0.01", "单价不能小于0！"},
                    {"Text11", " ", "拼音码不可为空！"},
                    {"Text9", "", "编码不可为空！"},
                    {"Text9", "101", "已有重复编码的商品（宫保鸡丁）存在，请重新输入编码！"}};
    for (const auto &r : refusals) {
        QLineEdit *b = box(&form, r.box);
        const QString kept = b->text();
        b->setText(r.value);
        shown_.clear();
        press(&form, "Command2");
        EXPECT_EQ(shown_.value(0), r.message) << r.box;
        b->setText(kept);
        if (QLatin1String(r.box) == QLatin1String("Text10"))
            box(&form, "Text11")->setText("mpdf");
    }
    box<QComboBox>(&form, "Combo4")->setCurrentText("  ");
    shown_.clear();
    press(&form, "Command2");
    EXPECT_EQ(shown_.value(0), "单位不可为空！");
    EXPECT_EQ(scalar("select count(*) from kovarin_sp"), "4");

    box<QComboBox>(&form, "Combo4")->setCurrentText("盘");
    box(&form, "Text1")->setText("0");
    shown_.clear();
    press(&form, "Command2");
    EXPECT_TRUE(shown_.isEmpty());
    EXPECT_EQ(
        scalar(
            "select concat(spusnbr, spunit, sptype, spkjflag) from kovarin_sp where spname_cn = '麻婆豆腐'"),
        "lb000001盘临时菜可见");
    EXPECT_EQ(box<QLabel>(&form, "Label19")->text(), "共 3 条");
}

// A search that finds nothing leaves no item current, and the key box goes with it: "保存" of what
// the boxes still show never writes over the item shown before.
TEST_P(ItemForms, ASearchThatFindsNothingLeavesNoKeyToSaveOver) {
    ItemForm form;
    box<QComboBox>(&form, "Combo2")->setCurrentIndex(1); // 热菜: 鱼香肉丝 is current
    ASSERT_EQ(box(&form, "Text2")->text(), "sp000002");
    box(&form, "Text3")->setText("无此菜");
    key(box(&form, "Text3"), Qt::Key_Return);
    EXPECT_EQ(box(&form, "Text2")->text(), "");
    press(&form, "Command2"); // the boxes still show 鱼香肉丝: as a new item it is a duplicate
    EXPECT_EQ(shown_.value(0), "已有重名的商品存在，请重新输入商品名称！");
    box(&form, "Text10")->setText("回锅肉");
    box(&form, "Text9")->setText("104");
    press(&form, "Command2");
    EXPECT_EQ(scalar("select spname_cn from kovarin_sp where sprfnbr = 'sp000002'"), "鱼香肉丝");
    EXPECT_EQ(scalar("select spusnbr from kovarin_sp where spname_cn = '回锅肉'"), "lb000001");
}

TEST_P(ItemForms, AnEmptyCategoryClearsTheBoxesSoASaveAddsToIt) {
    ItemForm form;
    box<QComboBox>(&form, "Combo2")->setCurrentIndex(1);
    box<QComboBox>(&form, "Combo2")->setCurrentIndex(2); // 空类
    EXPECT_EQ(box<QLabel>(&form, "Label19")->text(), "共 0 条");
    for (const char *b : {"Text2", "Text10", "Text11", "Text9", "Text4"})
        EXPECT_TRUE(box(&form, b)->text().isEmpty()) << b;
    EXPECT_EQ(box<QComboBox>(&form, "Combo5")->currentText(), "正式菜");
    press(&form, "Command2");
    EXPECT_EQ(shown_.value(0), "名称不可为空！");
    box(&form, "Text10")->setText("凉面");
    box(&form, "Text9")->setText("301");
    press(&form, "Command2");
    EXPECT_EQ(scalar("select concat(spusnbr, spyxnum, sptype) from kovarin_sp where spname_cn = '凉面'"),
              "lb000004lm正式菜");
    EXPECT_EQ(scalar("select spname_cn from kovarin_sp where sprfnbr = 'sp000002'"), "鱼香肉丝");
}

TEST_P(ItemForms, DeleteChangeOfCategoryAndSetMenuFromTheItemForm) {
    exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr) values ('dd00000001001', 'dd00000001', "
         "'sp000002')");
    ItemForm form;
    box<QComboBox>(&form, "Combo2")->setCurrentIndex(1);
    press(&form, "Command7");
    EXPECT_EQ(shown_.value(0), "此商品已有销售记录，不能删除，只能隐藏！");

    QString opened;
    SetDialogRunner([&](QDialog *d) {
        opened = d->objectName() + "|" + box(d, "Text1")->text();
        if (d->objectName() == "frmtcmx") {
            EXPECT_EQ(static_cast<SetMenuForm *>(d)->setitemkey(), "sp000002");
            return;
        }
        auto *grid = box<QTableView>(d, "DataGrid1");
        ASSERT_EQ(grid->model()->rowCount(), 3);
        EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 1).data().toString(),
                  "凉菜");                                 // the first in usorder
        grid->setCurrentIndex(grid->model()->index(2, 1)); // 空类
        press(d, "Command1");
    });
    press(&form, "Command8");
    EXPECT_EQ(opened, "frmtcmx|鱼香肉丝");
    press(&form, "Command6");
    EXPECT_EQ(opened, "frmglb|鱼香肉丝");
    EXPECT_EQ(shown_.value(1), "改类别成功！");
    EXPECT_EQ(scalar("select spusnbr from kovarin_sp where sprfnbr = 'sp000002'"), "lb000004");
    EXPECT_EQ(box<QLabel>(&form, "Label19")->text(), "共 1 条"); // reloaded: the last row is current
    EXPECT_EQ(box(&form, "Text2")->text(), "sp000001");

    press(&form, "Command7");
    EXPECT_EQ(scalar("select count(*) from kovarin_sp where sprfnbr = 'sp000001'"), "0");
    EXPECT_EQ(box<QLabel>(&form, "Label19")->text(), "共 0 条");
}

TEST_P(ItemForms, TheSetMenuWindowAddsRemovesAndChangesComponents) {
    SetMenuForm form;
    form.setSetItem("sp000001", "宫保鸡丁");
    form.refreshrecord();
    auto *contents = box<QTreeWidget>(&form, "ListView1");
    auto *candidates = box<QTreeWidget>(&form, "ListView2");
    auto *search = box(&form, "Text9");
    // The category current in the grid offers all its items.
    auto *grid = box<QTableView>(&form, "DataGrid1");
    ASSERT_TRUE(grid->currentIndex().isValid());
    const QString category = grid->model()->index(grid->currentIndex().row(), 0).data().toString();
    EXPECT_EQ(QString::number(candidates->topLevelItemCount()),
              scalar("select count(*) from kovarin_sp where spusnbr = ?", {category}));

    struct {
        const char *line, *message;
        int added;
    } entries[] = {{"yxrs  2", "", 1},
                   {"yxrs 0", "商品数量不能为0！", 0},
                   {"yxrs 2 0", "商品辅助数量不能为0！", 0},
                   {"yxrs nan", "数量不可为零或内容不是数字！", 0},
                   {"yxrs 1 inf", "辅助数量不可为零或内容不是数字！", 0},
                   {"yxrs -1", "数量必须大于0！", 0},
                   {"gbjd", "套餐不能包含它自己！", 0},
                   {"phg 1.5 3 9", "", 1},
                   {"无此菜", "", 0}};
    for (const auto &e : entries) {
        shown_.clear();
        const int before = components();
        search->setText(e.line);
        key(search, Qt::Key_Return);
        EXPECT_EQ(shown_.value(0), e.message) << e.line;
        EXPECT_EQ(components() - before, e.added) << e.line;
        // A refusal keeps the line and the candidates; otherwise both are emptied.
        EXPECT_EQ(search->text().isEmpty(), QString(e.message).isEmpty()) << e.line;
    }
    EXPECT_EQ(contentsOf(contents), QStringList({"拍黄瓜 1.5 3", "鱼香肉丝 2 1"}));
    // What one set bills follows the contents: its own 28 plus 2 × 12.5 and 1.5 × 8.
    auto *setBill = box<QLabel>(&form, "Label12");
    EXPECT_EQ(setBill->text(), "每套结帐金额：65.00（套餐单价 28.00 + 明细 37.00）");
    QStringList prices = column(contents, 2);
    prices.sort();
    EXPECT_EQ(prices, QStringList({"12.5", "8"})); // as the item form shows them
    EXPECT_EQ(scalar("select max(tcrfnbr) from kovarin_tcmx"), "tc00000002");

    // A double-click adds the candidate clicked and keeps the search line.
    search->setText("1 3");
    ASSERT_EQ(candidates->topLevelItemCount(), 2);
    QTreeWidgetItem *clicked = candidates->topLevelItem(0)->text(0) == "鱼香肉丝"
                                   ? candidates->topLevelItem(0)
                                   : candidates->topLevelItem(1);
    candidates->setCurrentItem(clicked);
    emit candidates->itemDoubleClicked(clicked, 0);
    EXPECT_EQ(search->text(), "1 3");
    EXPECT_EQ(contentsOf(contents), QStringList({"拍黄瓜 1.5 3", "鱼香肉丝 2 1", "鱼香肉丝 3 1"}));

    // "更改数量": the dialog refuses zero and whatever is no plain number (nothing is written),
    // then writes both boxes; the saved change reloads the list, so the second selected row is not
    // reached.
    const char *bad[] = {"0", "0.0", "", "x", "nan", "inf", "-inf", "1e2"};
    QStringList dialogMessages, opened;
    SetDialogRunner([&](QDialog *d) {
        EXPECT_EQ(d->objectName(), "更改数量");
        opened << box(d, "Text2")->text() + " " + box(d, "Text5")->text() + " " + box(d, "Text1")->text();
        for (const char *b : bad) {
            box(d, "Text5")->setText(b);
            press(d, "Command1");
        }
        box(d, "Text5")->setText("-1");
        press(d, "Command1");
        box(d, "Text5")->setText("4");
        for (const char *b : bad) {
            box(d, "Text1")->setText(b);
            press(d, "Command1");
        }
        dialogMessages = shown_;
        EXPECT_EQ(scalar("select count(*) from kovarin_tcmx where tcmany = 4"), "0");
        box(d, "Text1")->setText("-1");
        press(d, "Command1");
    });
    shown_.clear();
    select(contents, "拍黄瓜");
    select(contents, "鱼香肉丝");
    press(&form, "Command3");
    QStringList refusals;
    for (const char *message : {"数量不可为零或内容不是数字！", "辅助数量不可为零或内容不是数字！"}) {
        for (int i = 0; i < int(std::size(bad)); ++i)
            refusals << message;
        if (refusals.size() == int(std::size(bad)))
            refusals << "数量必须大于0！";
    }
    EXPECT_EQ(dialogMessages, refusals);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(contents->selectedItems().size(), 0);
    const QString changed = opened.first().section(' ', 0, 0);
    EXPECT_EQ(
        scalar("select count(*) from kovarin_tcmx, kovarin_sp where sprfnbr = tcmxnbr and spname_cn = ? "
               "and tcmany = 4 and tcmany2 = -1",
               {changed}),
        "1");

    // "删除" takes the selected rows; a component gone from the items is no longer listed.
    select(contents, "鱼香肉丝");
    press(&form, "Command1");
    EXPECT_EQ(column(contents, 0), QStringList({"拍黄瓜"}));
    exec("delete from kovarin_sp where sprfnbr = 'sp000003'");
    form.refreshrecord();
    EXPECT_EQ(contents->topLevelItemCount(), 0);
    EXPECT_EQ(components(), 1);
    EXPECT_EQ(setBill->text(), "每套结帐金额：28.00（套餐单价 28.00 + 明细 0.00）");

    // Enter in the candidates adds the selected one, then empties the search line and the list.
    shown_.clear();
    search->setText("gb");
    candidates->setCurrentItem(candidates->topLevelItem(0));
    key(candidates, Qt::Key_Return);
    EXPECT_EQ(shown_.value(0), "套餐不能包含它自己！");
    EXPECT_EQ(search->text(), "gb");
    search->setText("yx");
    candidates->setCurrentItem(candidates->topLevelItem(0));
    key(candidates, Qt::Key_Return);
    EXPECT_EQ(search->text(), "");
    EXPECT_EQ(candidates->topLevelItemCount(), 0);
    EXPECT_EQ(column(contents, 0), QStringList({"鱼香肉丝"}));
    EXPECT_EQ(setBill->text(), "每套结帐金额：40.50（套餐单价 28.00 + 明细 12.50）");
}

// Every box that shows a dish's name shows a whole one, in its own font, however small its window
// is made.
TEST_P(ItemForms, TheNameBoxesShowAWholeDishName) {
    ItemForm form;
    CategoryChangeDialog category("sp000001", "凉拌海带丝", {});
    QuantityDialog quantity("tc000001", "凉拌海带丝", "1", "0", {});
    SetMenuForm setMenu;
    DefaultQuantityDialog defaults("ts00000001", "凉拌海带丝", "1", "0");
    const struct {
        QWidget *window;
        const char *box;
    } boxes[] = {{&form, "Text10"},    {&form, "Text4"},    {&category, "Text1"},
                 {&quantity, "Text2"}, {&setMenu, "Text1"}, {&defaults, "Text2"}};
    for (const auto &b : boxes) {
        b.window->resize(b.window->minimumSizeHint());
        b.window->show();
        QApplication::processEvents();
        QLineEdit *name = box(b.window, b.box);
        ASSERT_NE(name, nullptr);
        const QMargins margins = name->textMargins();
        const int frame = name->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, name);
        // What the text gets of a width: the frame, the text margins and the box's own 2 pixels a side
        // go first.
        const auto shown = [&](int width) {
            return width - 2 * frame - margins.left() - margins.right() - 2 * 2;
        };
        const int dishName = name->fontMetrics().horizontalAdvance("凉拌海带丝");
        // The box as the window lays it out, and the least any layout may leave it (a form inside
        // the main window's area may get less than its own smallest size, never its boxes).
        EXPECT_GE(shown(name->width()), dishName) << b.window->objectName().toStdString() << " " << b.box;
        EXPECT_GE(shown(std::max(name->minimumWidth(), name->minimumSizeHint().width())), dishName)
            << b.window->objectName().toStdString() << " " << b.box;
        b.window->hide();
    }
}

LUMORA_ON_BOTH_ENGINES(ItemForms);

// The demo's menu as the item form finds it: every item of a menu category passes the tests of
// "保存", so a dish can be edited and saved as it stands.
class DemoCatalogue : public DatabaseTest {
protected:
    lumora::testing::MessageRecorder recorder_;
};

TEST_P(DemoCatalogue, EveryDemoDishPassesTheItemFormsTests) {
    setup::DemoOptions options;
    options.billsPerDay = 0;
    ASSERT_EQ(setup::WriteDemo(options), db::kOk);
    QString status;
    const auto items = db::QueryRows(
        "select spname_cn, spname_en, spunit, spunit2, spprice, spyxnum, spzjnum, sptype, spkjflag "
        "from kovarin_sp, kovarin_splb where usrfnbr = spusnbr and ustype = '商品类'",
        {}, &status);
    ASSERT_TRUE(items) << status.toStdString();
    ASSERT_GT(items->recordCount(), 60);
    for (const QVariantList &row : items->rows()) {
        const ItemValues v{row[0].toString(),
                           row[1].toString(),
                           row[2].toString(),
                           row[3].toString(),
                           NumberText<db::Money>(row[4]),
                           row[5].toString(),
                           row[6].toString(),
                           row[7].toString(),
                           row[8].toString()};
        EXPECT_EQ(CheckItemValues(v).message, "") << v.name.toStdString();
    }
    db::SetProgramName("masterdata");
    ItemForm form;
    form.findChild<QPushButton *>("Command2")->click(); // the last dish of the first category, as it stands
    EXPECT_TRUE(recorder_.shown.isEmpty()) << recorder_.shown.join('\n').toStdString();
}

LUMORA_ON_BOTH_ENGINES(DemoCatalogue);
