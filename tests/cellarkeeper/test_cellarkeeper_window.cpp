// cellarkeeper's windows offscreen: every menu item asks its own right, the entry form stages at the
// typed price and shows the staged lines of the type chosen, and the stocktake form saves what it
// computed.
#include "cellarkeeper/mainwindow.h"
#include "cellarkeeper/queryforms.h"
#include "cellarkeeper/stocktakeform.h"
#include "cellarkeeper/voucherform.h"
#include "db/program.h"
#include "db/status.h"
#include "report/businessday.h"
#include "report/workbook.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "stock/barrecords.h"
#include "test_database.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <vector>

using namespace lumora;
using namespace lumora::cellarkeeper;

// Seeds a bar with two storerooms, one category and two items, signs in a user, and drives the
// windows by finding controls under their object names, clicking them and reading back what
// follows. Three places show a result: the messages caught by the recorder, the text in lists and
// grids, and the rows in the database. The caught messages add up, so a test clears them before
// the action it looks at. Rights are granted in the middle of a test, and a print goes through a
// template written to the station's folder and an opener that records the path instead of showing
// the file.
class CellarkeeperWindow : public lumora::testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base's SetUp returns from that function alone, so it has
        // to be asked for here. Without this return the inserts below would run with no database
        // made ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("cellarkeeper");
        exec("insert into kovarin_user (usrfnbr, usname, uslogid) values ('us900001', '吧员', 'bar')");
        // The second storeroom gives the stocktake test somewhere to move the picker between the
        // query and the save.
        exec("insert into kovarin_fkf (fkrfnbr, fkname) values ('fk000001', '吧台'), ('fk000002', "
             "'二楼吧台')");
        exec("insert into kovarin_dict (dttype, dtnbr) values ('酒水库房', 'fk000001'), ('酒水库房', "
             "'fk000002'), "
             "('酒水类别', 'lb000001')");
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '啤酒', "
             "'商品类', 1)");
        // The codes sp and hp are what the entry form's line is typed with, and the prices 8 and
        // 10 are what a line gets when none is typed.
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spunit, spprice, spyxnum, spzjnum, "
             "spkjflag) "
             "values ('sp000001', 'lb000001', '生啤', '杯', 8, 'sp', '01', '可见'), "
             "('sp000002', 'lb000001', '黑啤', '杯', 10, 'hp', '02', '可见')");
        // The category is tied to the first storeroom alone. The next two rows lead from table
        // th000001 over sy01 to the same storeroom, which is where the stocktake test expects an
        // order at that table to count as sold.
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb000001', 'fk000001')");
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy01', 'fk000001')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th000001', '1', 'sy01')");
        // The printed titles begin with this name, as in "丽华酒楼--酒水盘点单".
        exec("update kovarin_qyxx set uqname_cn = '丽华酒楼'");
        // The id matches the kovarin_user row above and the one grant() writes, so granted rights
        // apply to this session; the name is what the prints show as their maker.
        session::SetCurrentUser({"us900001", "吧员"});
    }
    void TearDown() override {
        // The signed-in user outlives the fixture object, so it is cleared here lest the next test
        // start with it.
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    // Grants to the user directly, with no group in between. Nothing takes a grant back within a
    // test, so the refusals have to be tried before the call.
    void grant(const QString &right) {
        exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us900001', ?)", {right});
    }
    // Prints into the station's temp/ from the registered template; answers the copy opened.
    QString print(QWidget *form, const char *button, const QString &base) {
        QDir().mkpath(station().path("model"));
        QDir().mkpath(station().path("temp"));
        // A function that returns a value cannot use the ASSERT macros, so a missing template is
        // reported with EXPECT and left by an explicit return; the caller sees an empty path.
        const report::WorkbookDescription *d = report::FindWorkbookTemplate(base);
        EXPECT_NE(d, nullptr) << base.toStdString();
        if (!d)
            return {};
        // The print fills a template file found in model/, so it must be written before the click.
        EXPECT_EQ(report::WriteTemplate(*d, station().path("model/" + report::TemplateFileName(base))), "OK");
        QString opened;
        // Stands in for opening the workbook: it keeps the path and answers true, as if the file
        // had been shown.
        const auto previous = report::SetWorkbookOpener([&](const QString &path) {
            opened = path;
            return true;
        });
        child<QPushButton>(form, button)->click();
        // The opener refers to the local variable opened, so it must be put back before this
        // function returns; a later print would otherwise write through a dangling reference.
        report::SetWorkbookOpener(previous);
        EXPECT_FALSE(opened.isEmpty()) << shown_.join(" | ").toStdString();
        return opened;
    }
    // Looks through the whole tree below the form for a control of both this name and this class.
    // A miss is reported by name and null is still returned, so a caller that cannot go on without
    // the control has to check.
    template <class T> static T *child(QWidget *form, const char *name) {
        T *found = form->findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QStringList column(QTreeWidget *list, int c) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    // Reads the nine columns of the stocktake grid. A cell without an item counts as empty text,
    // so the result has nine entries whatever the row holds.
    static QStringList row(QTableWidget *grid, int r) {
        QStringList out;
        for (int c = 0; c < 9; ++c)
            out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return out;
    }
    // Setting the text alone does not submit the line; the Return key is what makes the form read
    // it.
    static void enter(QLineEdit *line, const QString &text) {
        line->setText(text);
        QTest::keyClick(line, Qt::Key_Return);
    }
    lumora::testing::MessageRecorder recorder_;
    // Bound to the recorder's own list, so it must stay declared after recorder_: members are
    // initialized in the order of declaration.
    QStringList &shown_ = recorder_.shown;
};

// Triggers the nine items twice, first with no rights and then with all three. An item with a
// right must show its own refusal in the first pass and nothing in the second; the three
// statements must open in both.
TEST_P(CellarkeeperWindow, EveryItemAsksItsOwnRight) {
    struct Item {
        const char *control, *right, *refusal; // right nullptr: open to whoever entered
        bool hasForm;
    } const items[] = {
        {"ruku", "rt000142", "您没有酒水入库的权限！", true},
        {"rkcx", "rt000142", "您没有酒水入库的权限！", true},
        {"pd", "rt000144", "您没有酒水盘点的权限！", true},
        {"pdcx", "rt000144", "您没有酒水盘点的权限！", true},
        {"kfwh", "rt000145", "您没有酒水库房维护的权限！", true},
        {"lbwh", "rt000145", "您没有酒水库房维护的权限！", true},
        {"rkdz", nullptr, nullptr, true},
        {"ckdz", nullptr, nullptr, true},
        {"pddz", nullptr, nullptr, true},
    };
    // One window serves both passes and is built before any grant, so the second pass succeeds
    // only if the right is looked up at the click and not when the menu is made.
    MainWindow window;
    QStringList titles;
    for (QAction *a : window.menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"单据管理", "盘点管理", "库房对帐", "基础数据"}));
    for (bool granted : {false, true}) {
        if (granted)
            for (const char *right : {"rt000142", "rt000144", "rt000145"})
                grant(right);
        for (const Item &item : items) {
            SCOPED_TRACE(std::string(item.control) + (granted ? " granted" : ""));
            QAction *a = window.menuBar()->findChild<QAction *>(item.control);
            ASSERT_NE(a, nullptr);
            shown_.clear();
            a->trigger();
            if (item.right && !granted)
                EXPECT_EQ(shown_, QStringList({QString::fromUtf8(item.refusal)}));
            else if (!item.hasForm)
                EXPECT_EQ(shown_, QStringList({kNotYetBuilt}));
            else
                EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();
        }
    }
    // The first pass opens the three statements, the second the six items with rights and the
    // statements again. Nine windows instead of twelve shows that a repeated click brings back the
    // window already open.
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), 9) << "one window for each item with a form";
}

// The staged price is the one typed, a quantity must be above 0, a change of type shows that type's
// staged lines, and the save makes one voucher of the lines shown.
TEST_P(CellarkeeperWindow, TheEntryFormStagesAtTheTypedPriceAndFollowsTheType) {
    VoucherForm form;
    auto *type = child<QComboBox>(&form, "Combo1");
    auto *quick = child<QLineEdit>(&form, "Text11");
    auto *lines = child<QTreeWidget>(&form, "ListView1");
    EXPECT_EQ(column(child<QTreeWidget>(&form, "ListView2"), 0), QStringList({"生啤", "黑啤"}));

    // The line reads as code, quantity and price, parted by spaces. Price and quantity may be left
    // out: "hp" alone stages one at the item's own 10.00, while "sp 2 7.5" overrides the item's 8.
    struct Case {
        const char *typed;
        QString refusal; // empty: staged
        const char *price;
    } const cases[] = {
        {"sp 2 7.5", "", "7.50"},
        {"hp", "", "10.00"},
        {"sp 0", "商品数量不能为0！", nullptr},
        {"sp -1", "商品数量不能小于0！", nullptr},
        {"sp a", "商品数量不是数字！", nullptr},
        {"sp 1 2 3 4", "输入格式有误！", nullptr},
    };
    // Counts the lines staged so far over all cases, so that a refused one can be checked to have
    // added nothing.
    int staged = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        shown_.clear();
        enter(quick, c.typed);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();
            // The count goes up inside the assertion, which evaluates it once; the new line is
            // then the last, at index staged - 1.
            ASSERT_EQ(lines->topLevelItemCount(), ++staged);
            EXPECT_EQ(lines->topLevelItem(staged - 1)->text(2), c.price);
            EXPECT_TRUE(quick->text().isEmpty());
        } else {
            // Has to stop the test on an empty list, because the next line reads the first
            // message.
            ASSERT_EQ(shown_.size(), 1);
            EXPECT_EQ(shown_[0], c.refusal);
            EXPECT_EQ(quick->text(), c.typed) << "the line stays as typed";
            EXPECT_EQ(lines->topLevelItemCount(), staged);
        }
    }
    type->setCurrentText(stock::kBarReturn);
    EXPECT_EQ(lines->topLevelItemCount(), 0) << "the return voucher has no lines yet";
    enter(quick, "hp 1");
    // Back on the inbound type the two earlier lines return, without the return line just staged:
    // each type keeps its own.
    type->setCurrentText(stock::kBarInbound);
    ASSERT_EQ(lines->topLevelItemCount(), 2);

    shown_.clear();
    child<QDateTimeEdit>(&form, "DTPicker1")->setDateTime(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    child<QPushButton>(&form, "Command2")->click();
    EXPECT_EQ(shown_, QStringList({"单据保存成功！"}));
    EXPECT_EQ(lines->topLevelItemCount(), 0);
    // Reads without a condition on the voucher, counting on the save having made the one row in
    // the table.
    EXPECT_EQ(scalar("select ylmatype from js_master"), stock::kBarInbound);
    // 2 × 7.5 for the first line plus 1 × 10 for the second. Going through Money compares the
    // amount and not the way an engine writes its decimals.
    EXPECT_EQ(db::Money::FromValueOrZero(scalar("select yljine from js_master")).text(), "25");
    // The return line was not on show at the save, so it is still staged.
    EXPECT_EQ(scalar("select count(*) from kovarin_temp where temp_yldetype = ?", {stock::kBarReturn}), "1");
}

// The stocktake saves the storeroom and window it computed, however the pickers change before the
// save; an overlapping window is refused and a gap asked.
TEST_P(CellarkeeperWindow, TheStocktakeFormSavesWhatItComputed) {
    // One delivery of 24 and one finished order of 3.5, both inside the first window queried
    // below, give that stocktake its figures.
    exec("insert into js_master (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
         "('20240506001', '酒水入库', '2024-05-06 06:00:00', '正常', 'fk000001')");
    exec("insert into js_detail (ylderfnbr, yldemanbr, yldespnbr, yldemany) values "
         "('202405060010001', '20240506001', 'sp000001', 24)");
    exec("insert into kovarin_dingdan (udrfnbr, udtwh, udflag, udjztime) values "
         "('202405060001', 'th000001', '完成', '2024-05-06 20:00:00')");
    exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany) values "
         "('202405060001001', '202405060001', 'sp000001', 3.5)");
    StocktakeForm form;
    auto *grid = child<QTableWidget>(&form, "MSFlexGrid1");
    // Each end of the window is spread over two controls, the date in one picker and the time of
    // day in the next.
    const auto window = [&](const char *start, const char *end) {
        const QDateTime s = QDateTime::fromString(start, "yyyy-MM-dd HH:mm:ss");
        const QDateTime e = QDateTime::fromString(end, "yyyy-MM-dd HH:mm:ss");
        child<QDateEdit>(&form, "DTPicker1")->setDate(s.date());
        child<QTimeEdit>(&form, "DTPicker2")->setTime(s.time());
        child<QDateEdit>(&form, "DTPicker3")->setDate(e.date());
        child<QTimeEdit>(&form, "DTPicker4")->setTime(e.time());
    };
    const QDateTime now = QDateTime::currentDateTime();
    // Checked before any picker is touched: the form opens on the start of the current business
    // day.
    EXPECT_EQ(
        QDateTime(child<QDateEdit>(&form, "DTPicker1")->date(), child<QTimeEdit>(&form, "DTPicker2")->time()),
        report::CurrentBusinessDay(now).start);

    shown_.clear();
    child<QPushButton>(&form, "Command2")->click();
    EXPECT_EQ(shown_, QStringList({"请先点击查询按钮！"}));
    window("2024-05-06 05:00:00", "2024-05-07 04:59:59");
    child<QPushButton>(&form, "Command1")->click();
    // The two items, their subtotal and the total, below the row at index 0.
    ASSERT_EQ(grid->rowCount(), 5);
    // Opening 0 + inbound 24 - returned 0 - sold 3.5 = closing 20.5, and 3.5 sold at 8 makes
    // 28.00.
    EXPECT_EQ(row(grid, 1),
              QStringList({"啤酒", "生啤", "0.00", "24.00", "0.00", "3.50", "8.00", "28.00", "20.50"}));
    // An item with no movement is listed all the same, with zeros and its price.
    EXPECT_EQ(row(grid, 2),
              QStringList({"啤酒", "黑啤", "0.00", "0.00", "0.00", "0.00", "10.00", "0.00", "0.00"}));
    // The subtotal leaves the price cell empty, since prices do not add up.
    EXPECT_EQ(row(grid, 3),
              QStringList({"小计：", "", "0.00", "24.00", "0.00", "3.50", "", "28.00", "20.50"}));
    EXPECT_EQ(row(grid, 4).first(), "合计：");

    // The pickers and the storeroom move on before the save: the sheet computed is what is saved.
    window("2024-06-01 05:00:00", "2024-06-02 04:59:59");
    child<QComboBox>(&form, "Combo1")->setCurrentIndex(1);
    shown_.clear();
    child<QPushButton>(&form, "Command2")->click();
    EXPECT_EQ(shown_, QStringList({"保存成功！"}));
    EXPECT_EQ(grid->rowCount(), 1);
    // The engines may part date and time by a T or by a space; the replace lets one expected text
    // serve both.
    EXPECT_EQ(scalar("select concat(ylmato, ' ', ylmadate1, ' ', ylmadate2) from js_master where ylmatype = "
                     "'酒水盘点'")
                  .replace('T', ' '),
              "fk000001 2024-05-06 05:00:00 2024-05-07 04:59:59");

    // Returns to the storeroom of the stocktake just saved, which the windows below are measured
    // against.
    child<QComboBox>(&form, "Combo1")->setCurrentIndex(0);
    // The saved window ends at 04:59:59. Starting at that same second overlaps, 05:00:00 follows
    // on directly, and 05:00:01 already leaves a gap of one second.
    struct Case {
        const char *start, *end;
        QStringList shown;
        int rows; // the grid's rows after the query
    } const cases[] = {
        {"2024-05-07 04:59:59", "2024-05-08 04:59:59", {"盘点时间与上次盘点重叠！"}, 1},
        {"2024-05-07 05:00:01", "2024-05-08 04:59:59", {"与上次盘点之间有空档，是否继续？"}, 1},
        {"2024-05-07 05:00:00", "2024-05-08 04:59:59", {}, 5},
    };
    // With the question about the gap answered No, the query must leave the grid at its single
    // row.
    recorder_.answer = QMessageBox::No;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        shown_.clear();
        window(c.start, c.end);
        child<QPushButton>(&form, "Command1")->click();
        EXPECT_EQ(shown_, c.shown);
        EXPECT_EQ(grid->rowCount(), c.rows);
    }
    // The 20.50 left at the end of the saved stocktake comes back as the opening quantity.
    EXPECT_EQ(row(grid, 1)[2], "20.50") << "the closing opens the next window";

    // The print copies the grid as it stands, the category merged over its items.
    const QString path = print(&form, "Command4", "酒水盘点");
    // print() has already reported the failure, so the test just ends here.
    if (path.isEmpty())
        return;
    const lumora::testing::WorkbookSheet sheet(path);
    EXPECT_EQ(sheet.qtext("A1"), "丽华酒楼--酒水盘点单");
    EXPECT_EQ(sheet.qtext("A2"), "开始时间：2024-05-07 05:00:00      截止时间：2024-05-08 04:59:59");
    // Grid row r lands in sheet row r + 4: the items in rows 5 and 6, the subtotal in 7 and the
    // total in 8.
    EXPECT_EQ(sheet.qtext("B5"), "生啤");
    EXPECT_EQ(sheet.qtext("I5"), "20.50");
    EXPECT_EQ(sheet.qtext("A7"), "小计：");
    EXPECT_EQ(sheet.qtext("A8"), "合计：");
    EXPECT_EQ(sheet.qtext("H11"), "制单人：吧员");
    EXPECT_EQ(sheet.qtext("A12"), "查询条件： 商品类别：（全部）；经手人：（吧员）；库房：（吧台）");
}

// The voucher query voids under the void right and the stocktake's date rule, and its copy stages the
// voucher's lines again and opens the entry form on them; the stocktake query voids latest first.
TEST_P(CellarkeeperWindow, TheQueriesVoidUnderTheirRulesAndTheCopyOpensTheEntryForm) {
    // Each delivery falls inside the window of one of the two stocktakes, so neither may be
    // voided, and the second stocktake starts one second after the first ends.
    exec("insert into js_master (ylmarfnbr, ylmatype, ylmadate, ylmadate1, ylmadate2, ylmajsr, ylmaflag, "
         "ylmato) "
         "values ('20240506001', '酒水入库', '2024-05-06 06:00:00', null, null, '吧员', '正常', 'fk000001'), "
         "('20240507001', '酒水入库', '2024-05-07 06:00:00', null, null, '吧员', '正常', 'fk000001'), "
         "('20240507002', '酒水盘点', '2024-05-07 04:59:59', '2024-05-06 05:00:00', '2024-05-07 04:59:59', "
         "'吧员', "
         "'正常', 'fk000001'), "
         "('20240508001', '酒水盘点', '2024-05-08 04:59:59', '2024-05-07 05:00:00', '2024-05-08 04:59:59', "
         "'吧员', "
         "'正常', 'fk000001')");
    exec("insert into js_detail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeunit, yldeprice) values "
         "('202405060010001', '20240506001', 'sp000001', 24, '杯', 7.5), "
         "('202405070010001', '20240507001', 'sp000002', 6, '杯', 9)");
    grant("rt000142");
    MainWindow window;
    // Sets the dates alone and leaves the times as the form opened with them; all of May covers
    // every row inserted above.
    const auto pickWindow = [](QWidget *form) {
        child<QDateEdit>(form, "DTPicker1")->setDate(QDate(2024, 5, 1));
        child<QDateEdit>(form, "DTPicker3")->setDate(QDate(2024, 5, 31));
        child<QPushButton>(form, "Command1")->click();
    };
    // The MDI area takes ownership of the form, so it is not deleted here. It sits inside the main
    // window because the copy below opens the entry form there.
    auto *vouchers = new BarQueryForm(false);
    window.mdiArea()->addSubWindow(vouchers)->show();
    pickWindow(vouchers);
    auto *list = child<QTableWidget>(vouchers, "DataGrid1");
    ASSERT_EQ(list->rowCount(), 2);
    // 24 × 7.5 for the first voucher, shown before the test has selected any row.
    EXPECT_EQ(child<QTableWidget>(vouchers, "MSFlexGrid1")->item(1, 4)->text(), "180.00") << "the total row";

    // The order of the checks shows in the messages: the right comes first and is refused without
    // a question, then the confirmation, and the stocktake's date rule last.
    struct Case {
        int row;
        bool voidRight;
        QStringList shown;
    } const cases[] = {
        {0, false, {"您没有酒水单据作废的权限！"}},
        {0, true, {"您确认要作废该单据吗？", "该日期已经盘点过，不能录入或作废单据！"}},
        {1, true, {"您确认要作废该单据吗？", "该日期已经盘点过，不能录入或作废单据！"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        if (c.voidRight)
            grant("rt000143");
        list->setCurrentCell(c.row, 0);
        shown_.clear();
        child<QPushButton>(vouchers, "Command2")->click();
        EXPECT_EQ(shown_, c.shown);
    }
    EXPECT_EQ(scalar("select count(*) from js_master where ylmaflag = '作废'"), "0");

    list->setCurrentCell(1, 0);
    child<QPushButton>(vouchers, "Command6")->click();
    VoucherForm *entry = nullptr;
    // The entry form is found by its class among the open windows, since the copy hands nothing
    // back.
    for (QMdiSubWindow *sub : window.mdiArea()->subWindowList())
        if (auto *form = qobject_cast<VoucherForm *>(sub->widget()))
            entry = form;
    ASSERT_NE(entry, nullptr) << "the copy opens the entry form";
    auto *lines = child<QTreeWidget>(entry, "ListView1");
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(lines->topLevelItem(0)->text(0), "黑啤");
    // The voucher's 9 and not the item's present price of 10.
    EXPECT_EQ(lines->topLevelItem(0)->text(2), "9.00") << "the copied line's price";
    EXPECT_EQ(lines->topLevelItem(0)->text(3), "6.00");

    // The stocktakes: the sheet of the current one prints; the earlier is held by the later, which goes
    // first.
    exec("insert into js_detail (ylderfnbr, yldemanbr, yldespnbr, ylqcmany, ylrkmany, yltkmany, ylxsmany, "
         "ylqmmany, "
         "yldeprice) values ('202405080010001', '20240508001', 'sp000001', 20.5, 1, 0, 2.5, 19, 8)");
    BarQueryForm stocktakes(true);
    pickWindow(&stocktakes);
    auto *takes = child<QTableWidget>(&stocktakes, "DataGrid1");
    ASSERT_EQ(takes->rowCount(), 2);
    // Row 1 is the later stocktake, the one that was given a line above.
    takes->setCurrentCell(1, 0);
    // A failed print is reported inside print() and skips the sheet's checks alone; the voiding
    // below still runs.
    if (const QString path = print(&stocktakes, "Command3", "酒水盘点单"); !path.isEmpty()) {
        const lumora::testing::WorkbookSheet sheet(path);
        EXPECT_EQ(sheet.qtext("A2"),
                  "单号：20240508001      盘点日期：2024-05-08      盘点开始时间：2024-05-07 "
                  "05:00:00      盘点截止时间：2024-05-08 04:59:59");
        EXPECT_EQ(sheet.qtext("B5"), "杯") << "the item's unit";
        // 2.5 sold × 8 = 20; the closing amount in M6 is 19 × 8 = 152.
        EXPECT_EQ(sheet.qtext("K5"), "20") << "sold × price";
        EXPECT_EQ(sheet.qtext("A6"), "合计:");
        EXPECT_EQ(sheet.qtext("M6"), "152");
        EXPECT_EQ(sheet.qtext("M8"), "经手人：吧员");
    }
    recorder_.answer = QMessageBox::Ok;
    // The order is the point: the earlier stocktake is refused while the later one stands, the
    // later is voided, and then the same earlier row goes through.
    for (const auto &[row, message] :
         {std::pair{0, "此盘点单据后面已经做过其他的盘点单据，请先将其后面的盘点单据作废！"},
          std::pair{1, "作废成功！"}, std::pair{0, "作废成功！"}}) {
        takes->setCurrentCell(row, 0);
        shown_.clear();
        child<QPushButton>(&stocktakes, "Command2")->click();
        // Compares the last message, as a confirmation may have been asked before it.
        EXPECT_EQ(shown_.last(), QString::fromUtf8(message)) << row;
    }
    // Both stocktakes and neither of the deliveries, whose voiding was refused above.
    EXPECT_EQ(scalar("select count(*) from js_master where ylmaflag = '作废'"), "2");
}

// The pickers of the stocktake and of both queries show a date as every window does ("2026年12月31日",
// a time of day as "23:59:59") and read a typed date in that form.
TEST_P(CellarkeeperWindow, ThePickersShowAndReadDatesAsEveryWindowDoes) {
    StocktakeForm stocktake;
    BarQueryForm vouchers(false), stocktakes(true);
    const struct {
        QWidget *form;
        std::vector<const char *> dates;
    } forms[] = {{&stocktake, {"DTPicker1", "DTPicker3", "DTPicker5"}},
                 {&vouchers, {"DTPicker1", "DTPicker3"}},
                 {&stocktakes, {"DTPicker1", "DTPicker3"}}};
    for (const auto &f : forms) {
        f.form->show();
        for (const char *name : f.dates) {
            auto *date = child<QDateEdit>(f.form, name);
            ASSERT_NE(date, nullptr) << name;
            date->setDate(QDate(2026, 12, 31));
            EXPECT_EQ(date->text(), "2026年12月31日") << name;
            // Typed into its line and read as a user's Enter reads it.
            date->findChild<QLineEdit *>()->setText("2027年1月2日");
            // Text set in the inner line is not yet the picker's value; this call parses it. The
            // typed month and day have one digit, so the reading must not insist on two.
            date->interpretText();
            EXPECT_EQ(date->date(), QDate(2027, 1, 2)) << f.form->objectName().toStdString() << " " << name;
        }
        for (const char *name : {"DTPicker2", "DTPicker4"}) {
            auto *time = child<QTimeEdit>(f.form, name);
            ASSERT_NE(time, nullptr) << name;
            time->setTime(QTime(23, 59, 59));
            EXPECT_EQ(time->text(), "23:59:59") << name;
        }
        f.form->hide();
    }
}

// Tests written with TEST_P run only once their suite is instantiated; this line does so for both
// engines.
LUMORA_ON_BOTH_ENGINES(CellarkeeperWindow);
