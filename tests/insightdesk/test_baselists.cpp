// The base-data lists of insightdesk: the items of the ticked menu categories by type, visibility and
// search, the menu categories, the cooking methods by code and name, and their workbooks read back.
#include "insightdesk/baselists.h"
#include "insightdesk/baseliststatements.h"
#include "like_cases.h"
#include "report/reportrun.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <map>
#include <set>
#include <string>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::DatabaseTest;

using Sheet = lumora::testing::WorkbookSheet;

namespace {

// The texts and merges of a filled sheet, as a spreadsheet program reads them.

QStringList Column(const report::RunResult &result, const QString &field) {
    // A NULL cell becomes the text "<null>", so an expected list can tell a database NULL from an
    // empty text or from the "0" that the forms show for it.
    QStringList out;
    EXPECT_TRUE(result.ok()) << result.status.toStdString();
    // The field is looked up by name, so the expectations do not depend on the order of the
    // columns in the statement.
    const int f = result.rows->fieldIndex(field);
    for (const QVariantList &row : result.rows->rows())
        out << (row.value(f).isNull() ? QStringLiteral("<null>") : row.value(f).toString());
    return out;
}

// The forms name their buttons: in these tests Command2 queries and Command3 prints.
QPushButton *Button(QWidget *form, const char *name) {
    return form->findChild<QPushButton *>(QString::fromLatin1(name));
}

// The tests start from the same small house: five categories, seven items, five methods, one
// company row, a signed-in user and the three workbook templates. The expected lists and counts
// are worked out from these rows, so a row added in SetUp changes answers in several tests.
class BaseListsTest : public DatabaseTest {
protected:
    void SetUp() override {
        // A skip or a fatal failure in the base SetUp returns from that function only, so it is
        // asked for here before the first statement goes to the database.
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tables are emptied first because the tests compare whole lists and exact counts.
        for (const char *table : {"kovarin_qyxx", "kovarin_splb", "kovarin_sp", "kovarin_zf"})
            exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('qy000001', '金湖酒楼')");
        // 热菜 and 凉菜 have items, 饮料 has none, 面粉 is the storeroom's, one category has no name.
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder, usggsl) values "
             "('lb000001', '热菜', '商品类', 1, '是'), ('lb000002', '凉菜', '商品类', 2, NULL), "
             "('lb000003', '饮料', '商品类', 3, '否'), ('lb000004', '面粉', '原料类', 0, ''), "
             "('lb000005', NULL, '商品类', 4, '是')");
        // The items differ just where a filter has to tell them apart. sp000005 has a quote in its
        // name and no codes, sp000006 belongs to the storeroom category and must stay out of the
        // lists, and sp000007 belongs to the category without a name and must still be listed.
        exec(
            "insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spname_en, spunit, spunit2, spprice, "
            "spyxnum, "
            "spzjnum, sptype, spkjflag) values "
            "('sp000001', 'lb000001', '宫保鸡丁', 'Kung Pao Chicken', '份', NULL, 38.00, 'gbjd', '101', "
            "'正式菜', "
            "'可见'), "
            "('sp000002', 'lb000001', '鱼香肉丝', NULL, '份', NULL, 32.50, 'yxrs', '102', '正式菜', '隐藏'), "
            "('sp000003', 'lb000001', '时价海鲜', 'Seafood', '斤', NULL, 88, 'sjhx', '103', '临时菜', "
            "'隐藏'), "
            "('sp000004', 'lb000002', '拍黄瓜', 'Cucumber', '碟', '斤', 12, 'phg', '201', '正式菜', '可见'), "
            "('sp000005', 'lb000002', '老王''s凉菜', NULL, '碟', NULL, 9.9, NULL, NULL, '临时菜', '可见'), "
            "('sp000006', 'lb000004', '面粉', NULL, '斤', NULL, 3, 'mf', '901', '正式菜', '可见'), "
            "('sp000007', 'lb000005', '例汤', NULL, '碗', NULL, 0, 'lt', '501', '正式菜', '可见')");
        // The codes 0, 2, 2, 3 and 10 show that the order is by number: as texts, 10 would come
        // before 2. Two methods share the code 2, and zf000005 has no name.
        exec("insert into kovarin_zf (zfrfnbr, zforder, zfname) values "
             "('zf000001', 10, '少辣'), ('zf000002', 2, '不要香菜'), ('zf000003', 2, '加辣'), "
             "('zf000004', 0, '原味'), ('zf000005', 3, NULL)");
        // This name is what the workbooks show after "制单人：".
        session::SetCurrentUser({"us000001", "张三"});
        // The templates go into the station's model folder before a test opens a form, one for
        // each of the three lists.
        QDir().mkpath(station().path("model"));
        for (const QString &name : {kItemListWorkbook, kCategoryListWorkbook, kMethodListWorkbook}) {
            const report::WorkbookDescription *d = report::FindWorkbookTemplate(name);
            ASSERT_NE(d, nullptr) << name.toStdString();
            ASSERT_EQ(report::WriteTemplate(*d, station().path("model/" + report::TemplateFileName(name))),
                      "OK");
        }
        // Instead of starting a spreadsheet program, the opener notes the path and reports
        // success. It holds a pointer to this fixture, so the opener it replaces is kept and put
        // back in TearDown.
        previousOpener_ = report::SetWorkbookOpener([this](const QString &path) {
            opened << path;
            return true;
        });
    }
    // The recording opener must not outlive the fixture it writes to, so it is replaced before the
    // base class tears down.
    void TearDown() override {
        report::SetWorkbookOpener(previousOpener_);
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    // The paths of the printed workbooks, in the order they were opened; an empty list shows that
    // nothing was printed.
    QStringList opened;
    lumora::testing::MessageRecorder messages;

private:
    report::WorkbookOpener previousOpener_;
};

TEST_P(BaseListsTest, ItemsOfTheTickedMenuCategoriesUnderTheFilters) {
    // With all set to false the keys decide what is listed. The cases that leave the selection at
    // its default get the items of all the menu categories.
    report::TickSelection coldOnly;
    coldOnly.all = false;
    coldOnly.keys = {"lb000002"};
    coldOnly.names = {"凉菜"};
    // The four values of a filter are the search text, the type, the visibility and the ticked
    // categories.
    struct Case {
        const char *what;
        ItemListFilter filter;
        QStringList names;
    };
    // Two conditions narrow each other: 临时菜 alone fits 时价海鲜 and 老王's凉菜, 隐藏 alone fits 鱼香肉丝 and
    // 时价海鲜, so both leave 时价海鲜. "  10 " is cut to "10", which stands in the codes 101, 102 and 103
    // but not in 201 or 501. As a wildcard, "1_2" would find the code 102, so the empty answer
    // shows that the character is taken literally.
    const Case cases[] = {
        {"everything: by category order, the storeroom's item never",
         {},
         {"宫保鸡丁", "鱼香肉丝", "时价海鲜", "拍黄瓜", "老王's凉菜", "例汤"}},
        {"temporary and hidden combine", {"", "临时菜", "隐藏", {}}, {"时价海鲜"}},
        {"pinyin code, case aside", {"GB", "", "", {}}, {"宫保鸡丁"}},
        {"number code, the text trimmed", {"  10 ", "", "", {}}, {"宫保鸡丁", "鱼香肉丝", "时价海鲜"}},
        {"\"_\" is a character: no code holds 1_2", {"1_2", "", "", {}}, {}},
        {"a quote is searched as a quote", {"'s", "", "", {}}, {"老王's凉菜"}},
        {"blanks alone still filter: every item with a name",
         {"   ", "", "", {}},
         {"宫保鸡丁", "鱼香肉丝", "时价海鲜", "拍黄瓜", "老王's凉菜", "例汤"}},
        {"\"--全部--\" sets no condition",
         {"", "--全部--", "--全部--", {}},
         {"宫保鸡丁", "鱼香肉丝", "时价海鲜", "拍黄瓜", "老王's凉菜", "例汤"}},
        {"one category ticked", {"", "", "", coldOnly}, {"拍黄瓜", "老王's凉菜"}},
        {"nothing matches", {"没有", "", "", {}}, {}},
    };
    // The text of the case is printed with a failure, since the line number is the same for all of
    // them.
    for (const Case &c : cases)
        EXPECT_EQ(Column(ReadItems(c.filter), "spname_cn"), c.names) << c.what;

    // 饮料 is offered although it has no items, while 面粉 is left out by its type; its order 0 would
    // otherwise put it first.
    EXPECT_EQ(Column(ReadItemCategories(), "usrfnbr"),
              QStringList({"lb000001", "lb000002", "lb000003", "lb000005"}));
    // The read hands on a NULL name and a NULL setting as they are. Turning them into "0" or "无"
    // is left to the grid and the tick list, which the form tests below check.
    const report::RunResult categories = ReadCategories();
    EXPECT_EQ(Column(categories, "usname"), QStringList({"热菜", "凉菜", "饮料", "<null>"}));
    EXPECT_EQ(Column(categories, "usggsl"), QStringList({"是", "<null>", "否", "是"}));
}

TEST_P(BaseListsTest, MethodsByCodeAndName) {
    struct Case {
        const char *what;
        MethodListFilter filter;
        QStringList keys;
    };
    // The two methods of code 2 come in the order of their keys. "辣" fits 少辣 (code 10) and 加辣
    // (code 2), and the answer is in code order, so zf000003 comes before zf000001. The method
    // without a name is listed as long as no name is asked for.
    const Case cases[] = {
        {"both empty: every method by code",
         {},
         {"zf000004", "zf000002", "zf000003", "zf000005", "zf000001"}},
        {"a code equals, as a number", {"2", ""}, {"zf000002", "zf000003"}},
        {"10 is not 1", {"10", ""}, {"zf000001"}},
        {"a text that is no number finds none (not the code 0)", {"abc", ""}, {}},
        {"a name part", {"", "辣"}, {"zf000003", "zf000001"}},
        {"both must hold", {"2", "辣"}, {"zf000003"}},
        {"\"%\" is a character: no name holds one", {"", "%"}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Column(ReadMethods(c.filter), "zfrfnbr"), c.keys) << c.what;
}

TEST_P(BaseListsTest, TheItemSearchAndTheMethodNameTakeWildcardsAsTyped) {
    const QStringList &texts = lumora::testing::kLikeTexts;
    for (int i = 0; i < texts.size(); ++i) {
        // The new items have a name but no codes, so a typed text can find them by name alone.
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values (?, 'lb000001', ?)",
             {QString("sp10%1").arg(i), texts[i]});
        // The codes start at 20, clear of the codes 0 to 10 already in the table.
        exec("insert into kovarin_zf (zfrfnbr, zforder, zfname) values (?, ?, ?)",
             {QString("zf10%1").arg(i), 20 + i, texts[i]});
    }
    using lumora::testing::Sorted;
    // Both searches must give the same answers to the shared cases. The rows of SetUp are still in
    // the tables, so a case added there must not fit one of their names or item codes, or the
    // lists will differ. Both sides are sorted because the cases do not follow the order of either
    // list.
    for (const lumora::testing::LikeCase &c : lumora::testing::kLikeCases) {
        ItemListFilter items;
        items.search = c.typed;
        EXPECT_EQ(Sorted(Column(ReadItems(items), "spname_cn")), Sorted(c.found)) << c.typed;
        MethodListFilter methods;
        methods.name = c.typed;
        EXPECT_EQ(Sorted(Column(ReadMethods(methods), "zfname")), Sorted(c.found)) << c.typed;
    }
}

TEST_P(BaseListsTest, CompanyNameAndFilterTexts) {
    // One variable serves all the calls, so the empty text expected after the update also proves
    // that the earlier name was overwritten.
    QString name;
    EXPECT_EQ(ReadListCompanyName(&name), "OK");
    EXPECT_EQ(name, "金湖酒楼");
    // A company row without a name is a good answer with an empty text; only a table without a row
    // gives the error status.
    exec("update kovarin_qyxx set uqname_cn = NULL");
    EXPECT_EQ(ReadListCompanyName(&name), "OK");
    EXPECT_EQ(name, "");
    exec("delete from kovarin_qyxx");
    EXPECT_EQ(ReadListCompanyName(&name), kNoListCompany);

    // The filter text is built from the names, not the keys; "无" stands for the category without a
    // name.
    report::TickSelection two;
    two.all = false;
    two.keys = {"lb000001", "lb000005"};
    two.names = {"热菜", "无"};
    // The default selection is written as "全部" instead of a list of names.
    EXPECT_EQ(ItemListFilterText("", "--全部--", "--全部--", {}),
              "  商品名称：  菜品类型：--全部--  状态：--全部--  商品类别：全部");
    // The search text appears as it was typed, with its leading blank, although the query itself
    // trims it.
    EXPECT_EQ(ItemListFilterText(" ab", "临时菜", "隐藏", two),
              "  商品名称： ab  菜品类型：临时菜  状态：隐藏  商品类别：热菜,无");
    EXPECT_EQ(MethodListFilterText("", ""), "编号：  名称：");
}

TEST_P(BaseListsTest, TheItemListQueriesAndPrintsItsGrid) {
    ItemListForm form;
    report::TickList *categories = form.categories();
    // Four of the five categories: the storeroom's is not offered. The last entry is the one whose
    // name is NULL.
    ASSERT_EQ(categories->count(), 4);
    EXPECT_EQ(categories->entryText(3), "无");
    EXPECT_TRUE(categories->selection().all) << "opening ticks every category";
    EXPECT_EQ(form.typeBox()->count(), 3);

    // The box is ticked when the form opens, so one click unticks every category. Query and print
    // must then both refuse with a message.
    categories->tickAllBox()->click();
    Button(&form, "Command2")->click();
    EXPECT_EQ(messages.shown, QStringList({"请选择商品类别！"}));
    Button(&form, "Command3")->click();
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(opened.isEmpty()) << "no category ticked: no workbook";
    messages.shown.clear();

    // Entries 0 and 3 are 热菜 with three items and the category without a name with one. That makes
    // four items, and with the heading row a grid of five rows.
    categories->setTicked(0, true);
    categories->setTicked(3, true);
    Button(&form, "Command2")->click();
    // The query runs on a worker, so the grid holds the result only after this wait.
    ASSERT_TRUE(report::WaitForReportWorkers());
    report::ReportGrid *grid = form.grid();
    ASSERT_EQ(grid->rows(), 5) << "the items alone, no total row";
    EXPECT_EQ(form.countLabel()->text(), "共 4 条");
    struct Row {
        int row;
        QStringList cells;
    };
    // Row 0 is the heading, so the items start at row 1. NULL cells show "0", as the second unit
    // does here, and prices lose their closing zeros: 38.00 shows as 38 and 32.50 as 32.5.
    const Row rows[] = {
        {1, {"热菜", "宫保鸡丁", "Kung Pao Chicken", "份", "0", "38", "gbjd", "101", "正式菜", "可见"}},
        {2, {"热菜", "鱼香肉丝", "0", "份", "0", "32.5", "yxrs", "102", "正式菜", "隐藏"}},
        {4, {"0", "例汤", "0", "碗", "0", "0", "lt", "501", "正式菜", "可见"}},
    };
    for (const Row &r : rows)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(grid->text(r.row, c), r.cells[c]) << "row " << r.row << " column " << c;
    // rowSpan counts from the first item row while text counts the heading too, so the row 0 here
    // is the row 1 of the table above.
    EXPECT_EQ(grid->rowSpan(0, 0), 3) << "one category shows its name once";

    // The type changed after the query: the print runs the controls at the click first, the grid shows
    // that run, and the workbook is all of it.
    form.typeBox()->setCurrentText("正式菜");
    Button(&form, "Command3")->click();
    EXPECT_TRUE(form.running()) << "the changed controls are queried before anything is printed";
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    // Without 时价海鲜 three items remain, and the heading makes four rows.
    ASSERT_EQ(grid->rows(), 4) << "the temporary dish is left out";
    EXPECT_EQ(grid->text(3, 1), "例汤");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QFileInfo(opened[0]).fileName().startsWith("商品列表"));
    // The items start at row 4 of the sheet, so the three of them fill rows 4 to 6. The signature
    // stands three rows below the last item, in row 9, and the filters in row 10.
    const Sheet sheet(opened[0]);
    EXPECT_EQ(sheet.qtext("A1"), "金湖酒楼--商品列表");
    // Only the start is compared, because the time of day follows the date.
    EXPECT_TRUE(sheet.qtext("A2").startsWith("打印时间：" + QDate::currentDate().toString("yyyy-MM-dd")));
    EXPECT_EQ(sheet.qtext("B4"), "宫保鸡丁");
    EXPECT_EQ(sheet.qtext("B5"), "鱼香肉丝");
    EXPECT_EQ(sheet.qtext("A6"), "0");
    EXPECT_EQ(sheet.qtext("J6"), "可见");
    EXPECT_TRUE(sheet.merges.count("A4:A5")) << "the category's run merged";
    EXPECT_EQ(sheet.qtext("I9"), "制单人：张三");
    EXPECT_TRUE(sheet.merges.count("I9:J9"));
    EXPECT_EQ(sheet.qtext("A10"),
              "查询条件：  商品名称：  菜品类型：正式菜  状态：--全部--  商品类别：热菜,无")
        << "the filters of the run the rows come from";
    EXPECT_TRUE(sheet.merges.count("A10:J10"));
}

TEST_P(BaseListsTest, TheCategoryListQueriesOnOpeningWithItsEmptyLastRow) {
    // The constructor starts the query itself; no button is clicked before the wait.
    CategoryListForm form;
    ASSERT_TRUE(report::WaitForReportWorkers());
    report::ReportGrid *grid = form.grid();
    // The heading, four categories and the empty last row make six rows. The count label leaves
    // the empty row out.
    ASSERT_EQ(grid->rows(), 6);
    EXPECT_EQ(form.countLabel()->text(), "共 4 条");
    EXPECT_EQ(grid->text(2, 2), "0") << "a NULL setting";
    EXPECT_EQ(grid->text(4, 0), "0") << "a NULL name";
    EXPECT_EQ(grid->text(4, 1), "4");
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid->text(5, c), "");

    // The list has no filters that could have changed since it was read, so the click goes
    // straight to the export.
    Button(&form, "Command3")->click();
    EXPECT_TRUE(form.exporting());
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    ASSERT_EQ(opened.size(), 1);
    const Sheet sheet(opened[0]);
    EXPECT_EQ(sheet.qtext("A1"), "金湖酒楼--商品类列表");
    EXPECT_EQ(sheet.qtext("A4"), "热菜");
    // The categories fill rows 4 to 7 and the empty grid row becomes row 8. The signature is
    // counted from that empty row, which puts it in row 11.
    EXPECT_EQ(sheet.qtext("B7"), "4");
    EXPECT_EQ(sheet.qtext("A8"), "");
    EXPECT_EQ(sheet.qtext("C11"), "制单人：张三");
    EXPECT_EQ(sheet.qtext("A12"), "") << "no filter block";
    EXPECT_TRUE(sheet.merges.empty());

    // The company is read again at each print. Without its row the message is there right after
    // the click, and the number of opened workbooks stays at one.
    exec("delete from kovarin_qyxx");
    Button(&form, "Command3")->click();
    EXPECT_EQ(messages.shown, QStringList({kNoListCompany}));
    EXPECT_EQ(opened.size(), 1);
}

TEST_P(BaseListsTest, TheMethodListQueriesOnOpeningAndPrintsByCode) {
    MethodListForm form;
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_EQ(form.windowTitle(), "做法列表");
    EXPECT_EQ(form.countLabel()->text(), "共 5 条");
    // In code order 0, 2, 2, 3, 10 the method without a name has the code 3 and stands in row 4.
    EXPECT_EQ(form.grid()->text(4, 1), "0") << "a NULL name";
    // Counted without the heading, row 1 is the first of the two methods of code 2.
    EXPECT_EQ(form.grid()->rowSpan(1, 0), 2) << "equal codes share one cell";

    form.codeBox()->setText("2");
    Button(&form, "Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(form.grid()->rows(), 3);
    // The code box has not changed since the query, so the print starts the export without a new
    // run.
    Button(&form, "Command3")->click();
    EXPECT_TRUE(form.exporting());
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    ASSERT_EQ(opened.size(), 1);
    const Sheet sheet(opened[0]);
    EXPECT_EQ(sheet.qtext("A1"), "金湖酒楼--制作方法表");
    EXPECT_EQ(sheet.qtext("B2"), "打印时间：" + QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(sheet.qtext("A4"), "2");
    // The grid joins equal codes in one cell but the sheet does not: the single merge expected
    // below is that of the filter line.
    EXPECT_EQ(sheet.qtext("A5"), "2") << "the workbook writes every row's code";
    EXPECT_EQ(sheet.qtext("B5"), "加辣");
    EXPECT_EQ(sheet.qtext("B8"), "制单人：张三");
    EXPECT_EQ(sheet.qtext("A9"), "查询条件：编号：2  名称：");
    EXPECT_TRUE(sheet.merges.count("A9:B9"));
    EXPECT_EQ(sheet.merges.size(), 1u);
}

// The TEST_P bodies run only through an instantiation such as this one, so the fixture needs its
// line here.
LUMORA_ON_BOTH_ENGINES(BaseListsTest);

} // namespace
