// The forms of what the tills offer (return and gift reasons, discount levels) and the company
// record, driven offscreen through their controls on both engines.
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "masterdata/companyform.h"
#include "masterdata/reasonforms.h"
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

// Fixture for the forms below. Its helpers find controls by object name and work them as a user
// would, and recorder_ keeps each message the forms show, so a test can compare texts without a
// window on screen.
class ReasonAndCompanyForms : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested again here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
    }
    // Runs after each test and holds for all of them: every message carried the title "信息" and no
    // form asked for confirmation, deletes included.
    void TearDown() override {
        for (const QString &title : recorder_.titles)
            EXPECT_EQ(title, "信息");
        EXPECT_EQ(recorder_.questions, 0) << "no question is asked";
        DatabaseTest::TearDown();
    }
    // Returns null when the form has no box of that name. type() uses the result unchecked, so a
    // box that may be absent has to be tested first, as the deletion test does for "Text1".
    static QLineEdit *box(QWidget *form, const char *name) { return form->findChild<QLineEdit *>(name); }
    static void type(QWidget *form, const char *name, const QString &text) { box(form, name)->setText(text); }
    // click() runs the connected handlers before it returns, so the effect on boxes, messages and
    // tables can be checked on the next line.
    static void press(QWidget *form, const char *button) { form->findChild<QPushButton *>(button)->click(); }
    static QString count(QWidget *form) { return form->findChild<QLabel *>("Label1")->text(); }
    // Makes a row current, counted from 0 in the order the list shows. Column 1 is used because
    // column 0 can be hidden, as it is in the discount list.
    static void choose(QWidget *form, int row) {
        auto *grid = form->findChild<QTableView *>("DataGrid1");
        grid->setCurrentIndex(grid->model()->index(row, 1));
    }

    // Gathers over the whole test. Tests that must prove silence clear its shown list first;
    // titles is left alone, so TearDown still sees the title of each message.
    lumora::testing::MessageRecorder recorder_;
};

TEST_P(ReasonAndCompanyForms, ReturnReasonsShowOneTypeAndNeedNameAndCode) {
    MaintenanceListForm form(ReturnReasonsDesign());
    EXPECT_EQ(form.objectName(), "退菜原因");
    auto *types = form.findChild<QComboBox *>("Combo1");
    ASSERT_NE(types, nullptr);
    EXPECT_FALSE(types->isEditable());
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), "无成本");
    EXPECT_EQ(types->itemText(1), "有成本");
    EXPECT_EQ(types->currentText(), "无成本");

    struct Refused {
        const char *name, *code, *message;
    };
    // Each row leaves one of the two boxes empty, so each message can come from one check only.
    for (const Refused &c :
         {Refused{"", "1", "原因名称不可为空！"}, Refused{"菜凉了", "", "编码不可为空！"}}) {
        type(&form, "Text11", c.name);
        type(&form, "Text1", c.code);
        press(&form, "Command2");
        EXPECT_EQ(recorder_.last(), c.message);
    }
    // Counted after both refusals, so neither of them stored a row.
    EXPECT_EQ(scalar("select count(*) from kovarin_tcyy"), "0");

    type(&form, "Text11", "  菜凉了 ");
    type(&form, "Text1", " A1 ");
    press(&form, "Command2");
    EXPECT_EQ(count(&form), "共 1 条");
    // The first stored reason gets ut000001 although two saves were refused before it. The blanks
    // typed around name and code are gone.
    EXPECT_EQ(scalar("select concat(utname, '|', utorder, '|', utchengben) from kovarin_tcyy where utrfnbr = "
                     "'ut000001'"),
              "菜凉了|A1|无成本");

    // The other type lists only its own; a new reason takes the type shown, and codes may repeat.
    types->setCurrentIndex(1);
    EXPECT_EQ(count(&form), "共 0 条");
    press(&form, "Command1");
    EXPECT_EQ(box(&form, "Text1")->text(), "");
    type(&form, "Text11", "做错了");
    type(&form, "Text1", "A1");
    press(&form, "Command2");
    EXPECT_EQ(count(&form), "共 1 条");
    // Keys run on across the types: the first reason of this type is ut000002, not a second
    // ut000001.
    EXPECT_EQ(scalar("select utchengben from kovarin_tcyy where utrfnbr = 'ut000002'"), "有成本");

    // Choosing a reason and saving changes its name and code, keeps its key and its type.
    types->setCurrentIndex(0);
    EXPECT_EQ(count(&form), "共 1 条");
    choose(&form, 0);
    EXPECT_EQ(box(&form, "Text2")->text(), "ut000001");
    EXPECT_EQ(box(&form, "Text11")->text(), "菜凉了");
    type(&form, "Text11", "菜太凉");
    type(&form, "Text1", "   ");
    press(&form, "Command2"); // blanks pass the test and are stored empty
    // The type is still "无成本" and the code between the bars is empty. On MariaDB concat() gives
    // null if one part is null, so there the match also shows that the code was stored as empty
    // text.
    EXPECT_EQ(scalar("select concat(utname, '|', utorder, '|', utchengben) from kovarin_tcyy where utrfnbr = "
                     "'ut000001'"),
              "菜太凉||无成本");
    EXPECT_EQ(scalar("select count(*) from kovarin_tcyy"), "2");
}

// Choosing the other reason type reloads the list; with no reason of that type no row is current and
// the key box is emptied, so "保存" adds a reason of the type shown instead of changing the one
// shown before.
TEST_P(ReasonAndCompanyForms, TheOtherReasonTypeLeavesNoKeyBehind) {
    MaintenanceListForm form(ReturnReasonsDesign());
    type(&form, "Text11", "菜凉了");
    type(&form, "Text1", "1");
    press(&form, "Command2");
    // The save leaves the new row's key in the box. Without a key here, the empty box expected
    // after the switch would prove nothing.
    ASSERT_EQ(box(&form, "Text2")->text(), "ut000001");
    form.findChild<QComboBox *>("Combo1")->setCurrentIndex(1);
    EXPECT_EQ(count(&form), "共 0 条");
    EXPECT_EQ(box(&form, "Text2")->text(), "");
    // Only the name is typed again. An empty code would be refused, so this save relies on the
    // code box still holding text after the switch.
    type(&form, "Text11", "上错菜");
    press(&form, "Command2");
    EXPECT_EQ(scalar("select concat(utname, '|', utchengben) from kovarin_tcyy where utrfnbr = 'ut000001'"),
              "菜凉了|无成本");
    EXPECT_EQ(scalar("select concat(utname, '|', utchengben) from kovarin_tcyy where utrfnbr = 'ut000002'"),
              "上错菜|有成本");
}

// Runs the same steps for return and gift reasons. Both kinds are named by the same bill line
// tables, but in different columns: deutnbr holds a return reason and dezsnbr a gift reason.
TEST_P(ReasonAndCompanyForms, AReasonThatABillLineNamesIsNotDeleted) {
    struct Case {
        // A function rather than a finished design, so that each pass builds its own.
        ListFormDesign (*design)();
        const char *table, *keyColumn, *nameColumn, *lineColumn, *otherLineColumn, *refusal;
    };
    const Case cases[] = {
        {ReturnReasonsDesign, "kovarin_tcyy", "utrfnbr", "utname", "deutnbr", "dezsnbr",
         "该退菜原因已经有业务数据，不能删除！"},
        {GiftReasonsDesign, "kovarin_zs", "zsrfnbr", "zsname", "dezsnbr", "deutnbr",
         "该赠送原因已经有业务数据，不能删除！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        MaintenanceListForm form(c.design());
        type(&form, "Text11", "甲");
        if (box(&form, "Text1")) // the return reasons' code; the gift form has none
            type(&form, "Text1", "1");
        press(&form, "Command2");
        ASSERT_EQ(count(&form), "共 1 条");
        // Reads the key without a condition, which works because the check above found a single
        // reason.
        const QString key = scalar(QStringLiteral("select %1 from %2").arg(c.keyColumn, c.table));
        const QString rows = QStringLiteral("select count(*) from %1").arg(c.table);

        // A line naming the key in the other reason column does not hold it.
        exec(QStringLiteral("insert into kovarin_detail (derfnbr, %1) values ('x001', ?)")
                 .arg(c.otherLineColumn),
             {key});
        for (const char *lines : {"kovarin_detail", "kovarin_detail1"}) {
            SCOPED_TRACE(lines);
            // Table and column names cannot be bound as values, so they are put into the text; the
            // key is bound.
            exec(QStringLiteral("insert into %1 (derfnbr, %2) values ('d001', ?)").arg(lines, c.lineColumn),
                 {key});
            press(&form, "Command1"); // "新建" keeps the list's row current
            press(&form, "Command3");
            EXPECT_EQ(recorder_.last(), c.refusal);
            EXPECT_EQ(scalar(rows), "1");
            // Emptied before the next pass, so the second refusal can come from kovarin_detail1
            // alone.
            exec(QStringLiteral("delete from %1").arg(lines));
        }
        // The refusals are dropped from the record so that the empty list below shows that a
        // permitted delete says nothing.
        recorder_.shown.clear();
        press(&form, "Command3");
        EXPECT_TRUE(recorder_.shown.isEmpty());
        EXPECT_EQ(scalar(rows), "0");
        EXPECT_EQ(count(&form), "共 0 条");
        press(&form, "Command3"); // an empty list: nothing happens
        EXPECT_TRUE(recorder_.shown.isEmpty());
        exec("delete from kovarin_detail");
    }
}

TEST_P(ReasonAndCompanyForms, AFailedUseTestDeletesNothing) {
    if (onMysql())
        GTEST_SKIP() << "the MariaDB database is shared by the run; its tables stay";
    MaintenanceListForm form(GiftReasonsDesign());
    type(&form, "Text11", "老顾客");
    press(&form, "Command2");
    // The reason is in no bill line, so the delete would go through if the use test could run.
    // With one of its tables gone the test fails, and that must not be taken for "not in use".
    exec("drop table kovarin_detail1");
    press(&form, "Command3");
    // The wording of a database error is not fixed here; it is enough that some text other than
    // the success status was shown.
    EXPECT_NE(recorder_.last(), "");
    EXPECT_NE(recorder_.last(), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_zs"), "1");
}

TEST_P(ReasonAndCompanyForms, DiscountLevelsCheckNameRateAndOrderNumber) {
    MaintenanceListForm form(DiscountLevelsDesign());
    EXPECT_EQ(form.objectName(), "折扣管理");
    EXPECT_EQ(box(&form, "Text3")->text(), "1");
    press(&form, "Command1");
    // Nothing is stored yet, so the proposal comes from the number in the box: 1 becomes 2.
    EXPECT_EQ(box(&form, "Text3")->text(), "2");

    struct Refused {
        const char *name, *rate, *order, *message;
    };
    const Refused refused[] = {
        {"", "90", "1", "折扣名称不可为空！"},
        {"九折", "", "1", "折扣数值不是数字！"},
        {"九折", "九十", "1", "折扣数值不是数字！"},
        {"九折", "0", "1", "折扣数值不是数字！"},
        {"九折", " -0.0 ", "1", "折扣数值不是数字！"},
        {"九折", "90%", "1", "折扣数值不是数字！"},
        {"九折", "nan", "1", "折扣数值不是数字！"},
        {"九折", "inf", "1", "折扣数值不是数字！"},
        {"九折", "9e1", "1", "折扣数值不是数字！"},
        {"九折", "0.004", "1", "折扣数值不是数字！"},   // 0 to the hundredth
        {"九折", "1000000", "1", "折扣数值不是数字！"}, // wider than the tills' rate
        {"九折", "90", "", "编码不是数字！"},
        {"九折", "90", "  ", "编码不是数字！"},
        {"九折", "90", "ab", "编码不是数字！"},
        {"九折", "90", "nan", "编码不是数字！"},
        {"九折", "90", "1e1", "编码不是数字！"},
    };
    for (const Refused &c : refused) {
        SCOPED_TRACE(c.rate);
        type(&form, "Text11", c.name);
        type(&form, "Text1", c.rate);
        type(&form, "Text3", c.order);
        press(&form, "Command2");
        EXPECT_EQ(recorder_.last(), c.message);
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_zkl"), "0");

    struct Stored {
        const char *name, *rate, *order, *stored;
    };
    // Accepted input that may surprise: a name of blanks is stored empty, a rate may be negative
    // or above 100, and two levels may share the order number 2.5.
    const Stored stored[] = {
        {"  九折 ", " 90 ", " 3 ", "九折|90"},
        {"   ", "-5", "1", "|-5"},
        {"会员", "85.5", "2.5", "会员|85.5"},
        {"加价", "120", "2.5", "加价|120"},
    };
    for (const Stored &c : stored) {
        // Starts a new level each time; otherwise the save would change the level that the
        // previous save left in the boxes.
        press(&form, "Command1");
        type(&form, "Text11", c.name);
        type(&form, "Text1", c.rate);
        type(&form, "Text3", c.order);
        press(&form, "Command2");
    }
    EXPECT_EQ(count(&form), "共 4 条");
    // Reads the table in key order, which is the order of entry and not that of the list. The
    // order number goes through a double so that 3 and 3.00 read alike on both engines. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    const auto rows = [this] {
        QStringList all;
        EXPECT_EQ(db::RunSql("select zkbigname, zksmallname, zksx from kovarin_zkl order by zkrfnbr"),
                  db::kOk);
        for (auto rs = db::GetRecordset(); !rs->eof(); rs->moveNext())
            all << rs->text("zkbigname") + "|" + rs->text("zksmallname") + "|" +
                       QString::number(rs->value("zksx").toDouble());
        return all;
    };
    EXPECT_EQ(rows(), QStringList({"九折|90|3", "|-5|1", "会员|85.5|2.5", "加价|120|2.5"}));

    // The list runs by order number; choosing a row fills the boxes, "新建" proposes the next number.
    auto *grid = form.findChild<QTableView *>("DataGrid1");
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "折扣数值%");
    // The order numbers 3, 1, 2.5 and 2.5 are listed as 1, 2.5, 2.5, 3, so the level entered first
    // stands in the last row.
    choose(&form, 3);
    EXPECT_EQ(box(&form, "Text11")->text(), "九折");
    EXPECT_EQ(box(&form, "Text1")->text(), "90");
    EXPECT_EQ(box(&form, "Text3")->text(), "3");
    press(&form, "Command1");
    EXPECT_EQ(box(&form, "Text3")->text(), "4");
    EXPECT_EQ(box(&form, "Text2")->text(), "");
    EXPECT_EQ(box(&form, "Text1")->text(), "");
    // Rows 1 and 2 both have order number 2.5, so the result does not depend on how the tie is
    // sorted. The proposal is the chosen number plus one, 3.5, and not the highest plus one, which
    // would be 4.
    choose(&form, 1);
    press(&form, "Command1");
    EXPECT_EQ(box(&form, "Text3")->text(), "3.5");

    // A chosen level is changed in place; a delete asks nothing and takes the list's current row.
    choose(&form, 0);
    // Order number 1 belongs to the level entered second, hence this key in the first row.
    EXPECT_EQ(box(&form, "Text2")->text(), "zk000002");
    press(&form, "Command2"); // its name was stored empty, and an empty name is refused
    EXPECT_EQ(recorder_.last(), "折扣名称不可为空！");
    type(&form, "Text11", "员工");
    type(&form, "Text1", "95");
    press(&form, "Command2");
    EXPECT_EQ(
        scalar("select concat(zkbigname, '|', zksmallname) from kovarin_zkl where zkrfnbr = 'zk000002'"),
        "员工|95");
    recorder_.shown.clear();
    // The change left the order number at 1, so the level is still in the first row.
    choose(&form, 0);
    press(&form, "Command3");
    EXPECT_TRUE(recorder_.shown.isEmpty());
    EXPECT_EQ(scalar("select count(*) from kovarin_zkl where zkrfnbr = 'zk000002'"), "0");
    EXPECT_EQ(count(&form), "共 3 条");
}

TEST_P(ReasonAndCompanyForms, TheCompanyRecordIsSavedTrimmed) {
    CompanyForm form;
    EXPECT_EQ(form.objectName(), "企业信息");
    EXPECT_EQ(box(&form, "Text11")->text(), "Lumora餐厅"); // the row that comes with the database

    // The buttons are the other way round from the list forms: here Command2 empties the boxes and
    // Command1 saves.
    press(&form, "Command2");
    EXPECT_EQ(box(&form, "Text11")->text(), "");
    press(&form, "Command1");
    EXPECT_EQ(recorder_.last(), "企业中文名称不可为空");
    // Neither emptying the boxes nor the refused save touched the stored name.
    EXPECT_EQ(scalar("select uqname_cn from kovarin_qyxx"), "Lumora餐厅");

    // Listed in the order of the columns selected below, and paired by index with the typed texts.
    // A new box needs an entry in both lists, a higher loop bound and its column in the query.
    const char *boxes[] = {"Text11", "Text9", "Text6", "Text4", "Text3", "Text5", "Text10", "Text7", "Text8"};
    const QStringList typed = {" 湖畔酒家 ", "Lakeside ",   " 湖滨路1号", "",     "粤菜",
                               "王五",       " 0571-1234 ", "工行 6222",  "税 91"};
    for (int i = 0; i < 9; ++i)
        type(&form, boxes[i], typed[i]);
    press(&form, "Command1");
    EXPECT_EQ(recorder_.last(), "保存成功");
    EXPECT_EQ(
        scalar("select concat(uqrfnbr, '|', uqname_cn, '|', uqname_en, '|', uqaddress_cn, '|', uqaddress_en, "
               "'|', "
               "uqzhuying, '|', uqfaren, '|', uqlinkphone, '|', uqkhh, '|', uqshuihao) from kovarin_qyxx"),
        "uq000001|湖畔酒家|Lakeside|湖滨路1号||粤菜|王五|0571-1234|工行 6222|税 91");
    EXPECT_EQ(box(&form, "Text10")->text(), "0571-1234"); // loaded again

    type(&form, "Text11", "   "); // blanks pass the check and are stored empty
    press(&form, "Command1");
    EXPECT_EQ(recorder_.last(), "保存成功");
    EXPECT_EQ(scalar("select uqname_cn from kovarin_qyxx"), "");

    // Every row gets the values.
    exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('uq000002', '旧名')");
    type(&form, "Text11", "新名");
    press(&form, "Command1");
    // The second row was inserted with a key and a name only, so its uqfaren can only have come
    // from the form: the save writes all boxes to all rows.
    EXPECT_EQ(scalar("select count(*) from kovarin_qyxx where uqname_cn = '新名' and uqfaren = '王五'"), "2");
}

TEST_P(ReasonAndCompanyForms, TheCompanySaveMakesTheMissingRow) {
    // Must come before the form is built, because the form loads the record as it opens.
    exec("delete from kovarin_qyxx");
    CompanyForm form;
    // Opening without a record is not reported; the boxes just stay empty.
    EXPECT_TRUE(recorder_.shown.isEmpty());
    EXPECT_EQ(box(&form, "Text11")->text(), "");
    type(&form, "Text11", " 新店 ");
    type(&form, "Text10", "123");
    press(&form, "Command1");
    EXPECT_EQ(recorder_.last(), "保存成功");
    EXPECT_EQ(scalar("select count(*) from kovarin_qyxx"), "1");
    // The new row takes the first key. The bar at the end shows uqfaren as empty, since that box
    // was never filled.
    EXPECT_EQ(
        scalar("select concat(uqrfnbr, '|', uqname_cn, '|', uqlinkphone, '|', uqfaren) from kovarin_qyxx"),
        "uq000001|新店|123|");
    EXPECT_EQ(box(&form, "Text11")->text(), "新店");
    press(&form, "Command1"); // the second save changes that row
    EXPECT_EQ(scalar("select count(*) from kovarin_qyxx"), "1");
}

} // namespace

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters, here
// the two engines.
LUMORA_ON_BOTH_ENGINES(ReasonAndCompanyForms);
