// The sales rankings on a small house whose right answers are known by hand: waiters and tables with
// ties, a bill without a waiter, a table without an area, bills at both ends of the window and one a
// second after it, an open bill, gift and returned lines, two departments serving different areas and
// making different categories, and the history tables. The ranked rows of every ranking as a table of
// cases; the item ranking's form driven through one query and one export, the workbook read back.
#include "insightdesk/rankings.h"
#include "report/reportgrid.h"
#include "sales_fixture.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::kDay;

namespace {

// The grid as shown (hidden columns left out) below its caption row, each row's cells joined by "|".
QStringList GridRows(const report::GridLayout &layout, const db::RecordSet &rows) {
    const QStringList hidden = RankingHiddenFields(layout);
    return lumora::testing::GridRows(
        layout, rows, [&](int column) { return !hidden.contains(layout.columns[column].field); });
}

report::TickSelection Only(const QString &key, const QString &name) {
    return lumora::testing::Ticked({key}, {name});
}
using lumora::testing::AllTicked;

class RankingsTest : public lumora::testing::ReportHouseTest {
protected:
    void SetUp() override {
        if (!openHouse({"kovarin_sy", "kovarin_th", "kovarin_fkf", "kovarin_syfrelation", "kovarin_splb",
                        "kovarin_sfrelation1", "kovarin_sp", "kovarin_dingdan", "kovarin_dingdan1",
                        "kovarin_detail", "kovarin_detail1"}))
            return;
        exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy01', '大厅', 1), ('sy02', '包间', "
             "2)");
        // Table 4 lies in no area.
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'),"
             " ('th02', '2', 'sy01'), ('th03', '3', 'sy02'), ('th04', '4', NULL)");
        // 热菜 serves both areas and makes 热菜类; 酒水 serves 大厅 only and makes 酒水类.
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk01', '热菜', 1), ('fk02', "
             "'酒水', 2)");
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy01', 'fk01'), ('sy01', 'fk02'),"
             " ('sy02', 'fk01')");
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb01', '热菜类', "
             "'商品类', 1),"
             " ('lb02', '酒水类', '商品类', 2), ('lb03', '干货', '原料类', 3)");
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb01', 'fk01'), ('lb02', 'fk02')");
        // 面粉 is of a stock category, not the menu's.
        exec("insert into kovarin_sp (sprfnbr, spname_cn, spusnbr) values ('sp01', '鱼', 'lb01'),"
             " ('sp02', '虾', 'lb01'), ('sp03', '啤酒', 'lb02'), ('sp04', '面粉', 'lb03')");
        const QString bills = "(udrfnbr, udtwh, udthtainum, udwaiter, udflag, udjztime, udysjine, udzhjine, "
                              "udssjine) values ";
        // d2 at the window's first second, d3 at its last, d7 a second after it; d5 still open; d6 has no
        // waiter and no received amount.
        exec("insert into kovarin_dingdan " + bills +
             "('d1', 'th01', '1', '张三', '完成', '2026-12-26 12:00:00', 100, 90, 90),"
             "('d2', 'th02', '2', '李四', '完成', '2026-12-26 05:00:00', 50, 50, 45),"
             "('d3', 'th03', '3', '张三', '完成', '2026-12-27 04:59:59', 30, 30, 30),"
             "('d4', 'th01', '1', '王五', '完成', '2026-12-26 18:00:00', 50, 50, 50),"
             "('d5', 'th02', '2', '李四', '存单', '2026-12-26 13:00:00', 999, 999, 999),"
             "('d6', 'th04', '4', NULL, '完成', '2026-12-26 14:00:00', 20, 20, NULL),"
             "('d7', 'th01', '1', '张三', '完成', '2026-12-27 05:00:00', 777, 777, 777)");
        exec("insert into kovarin_dingdan1 " + bills +
             "('h1', 'th03', '3', '赵六', '完成', '2026-12-26 12:00:00', 10, 10, 10)");
        const QString lines =
            "(derfnbr, deudnbr, despnbr, demany, dejine, dezhjine, dezsnbr, deutnbr) values ";
        // l3 is a gift, l7 returned; l4 and l8 are two equal lines of one item on two bills; l13 sells
        // an item of a stock category and l14 one that is no longer in the item table: no item ranking
        // counts them.
        exec("insert into kovarin_detail " + lines +
             "('l1', 'd1', 'sp01', 2, 60, 54, NULL, NULL), ('l2', 'd1', 'sp03', 6, 40, 36, NULL, NULL),"
             "('l3', 'd1', 'sp02', 1, 30, 0, 'zs01', NULL), ('l4', 'd2', 'sp01', 1, 30, 30, NULL, NULL),"
             "('l5', 'd2', 'sp02', 1, 20, 20, NULL, NULL), ('l6', 'd3', 'sp02', 1, 30, 30, NULL, NULL),"
             "('l7', 'd3', 'sp03', 1, 10, 10, NULL, 'ut01'), ('l8', 'd4', 'sp01', 1, 30, 30, NULL, NULL),"
             "('l9', 'd4', 'sp03', 2, 20, 20, NULL, NULL), ('l10', 'd6', 'sp02', 1, 20, 20, NULL, NULL),"
             "('l11', 'd5', 'sp01', 9, 270, 270, NULL, NULL), ('l12', 'd7', 'sp03', 9, 90, 90, NULL, NULL),"
             "('l13', 'd1', 'sp04', 50, 500, 500, NULL, NULL), ('l14', 'd4', 'sp99', 40, 400, 400, NULL, "
             "NULL)");
        exec("insert into kovarin_detail1 " + lines + "('hl1', 'h1', 'sp02', 1, 10, 10, NULL, NULL)");
    }

    static RankingFilter Day(Ranking ranking) {
        RankingFilter f;
        f.window = kDay;
        f.sort = RankingSortTypes(ranking).first();
        f.areas = AllTicked({"sy01", "sy02"}, {"大厅", "包间"});
        f.categories = AllTicked({"lb01", "lb02"}, {"热菜类", "酒水类"});
        f.departments = AllTicked({"fk01", "fk02"}, {"热菜", "酒水"});
        return f;
    }
};

struct Case {
    const char *what;
    Ranking ranking;
    std::function<void(RankingFilter &)> set;
    QStringList grid;
};

TEST_P(RankingsTest, EachRankingRanksItsGroups) {
    const auto boxes = [](const char *top, const char *bottom) {
        return [top, bottom](RankingFilter &f) {
            f.top = top;
            f.bottom = bottom;
        };
    };
    const Case cases[] = {
        // Waiters by 折后金额: 张三 d1 + d3 (both ends of the window; d7 after it), 李四 d2 (d5 open),
        // 王五 d4, the bill without a waiter d6.
        {"top 2 and bottom 2 over 4 waiters: 李四 and 王五 tie at 50 and rank by name; 李四 shown twice "
         "counts once in the total; a NULL received amount shows 0",
         Ranking::Waiter,
         boxes("2", "2"),
         {"张三|第1名|130|120|120", "李四|第2名|50|50|45", "|倒数第1名|20|20|0", "李四|倒数第2名|50|50|45",
          "合计：||200|190|165"}},
        {"the defaults over 4 waiters: each shown twice, the total is the house's",
         Ranking::Waiter,
         boxes("10", "5"),
         {"张三|第1名|130|120|120", "李四|第2名|50|50|45", "王五|第3名|50|50|50", "|第4名|20|20|0",
          "|倒数第1名|20|20|0", "李四|倒数第2名|50|50|45", "王五|倒数第3名|50|50|50",
          "张三|倒数第4名|130|120|120", "合计：||250|240|215"}},
        {"实收金额 ranks by the received amount, NULL as 0",
         Ranking::Waiter,
         [](RankingFilter &f) {
             f.sort = "实收金额";
             f.top = "1";
             f.bottom = "1.9";
         },
         {"张三|第1名|130|120|120", "|倒数第1名|20|20|0", "合计：||150|140|120"}},
        {"rank boxes that read no number give no rows and an empty total",
         Ranking::Waiter,
         boxes("abc", " -4"),
         {"合计：||||"}},
        {"full-width digits read as digits",
         Ranking::Waiter,
         boxes("１", "０"),
         {"张三|第1名|130|120|120", "合计：||130|120|120"}},
        {"blanks inside a rank box are skipped",
         Ranking::Waiter,
         boxes(" 1 ", "0"),
         {"张三|第1名|130|120|120", "合计：||130|120|120"}},
        {"history reads the archived bills only",
         Ranking::Waiter,
         [](RankingFilter &f) {
             f.history = true;
             f.top = "1";
             f.bottom = "1";
         },
         {"赵六|第1名|10|10|10", "赵六|倒数第1名|10|10|10", "合计：||10|10|10"}},
        // Tables by 折前金额: 1 = d1 + d4, 2 = d2, 3 = d3, 4 (no area) = d6.
        {"every area ticked: the table without an area is ranked too",
         Ranking::Table,
         boxes("2", "1"),
         {"1|第1名|150|140|140", "2|第2名|50|50|45", "4|倒数第1名|20|20|0", "合计：||220|210|185"}},
        {"one area: only its tables",
         Ranking::Table,
         [](RankingFilter &f) {
             f.areas = Only("sy01", "大厅");
             f.top = "10";
         },
         {"1|第1名|150|140|140", "2|第2名|50|50|45", "2|倒数第1名|50|50|45", "1|倒数第2名|150|140|140",
          "合计：||200|190|185"}},
        // Turnover: table 1 two bills, tables 2, 3 and 4 one each.
        {"turnover by count: equal counts rank by table number, the total counts each table once",
         Ranking::Turnover,
         boxes("2", "2"),
         {"1|第1名|2", "2|第2名|1", "2|倒数第1名|1", "3|倒数第2名|1", "合计：||4"}},
        {"turnover ranked by an amount still shows the count",
         Ranking::Turnover,
         [](RankingFilter &f) {
             f.sort = "实收金额";
             f.areas = Only("sy02", "包间");
             f.top = "1";
             f.bottom = "0";
         },
         {"3|第1名|1", "合计：||1"}},
        // Items: 鱼 l1 + l4 + l8, 虾 l5 + l6 + l10 (l3 a gift), 啤酒 l2 + l9 (l7 returned, l11 on an open
        // bill, l12 after the window).
        {"items by 折后金额 with the defaults: no total row",
         Ranking::Item,
         [](RankingFilter &) {},
         {"鱼|第1名|4|120|114", "虾|第2名|3|70|70", "啤酒|第3名|8|60|56", "啤酒|倒数第1名|8|60|56",
          "虾|倒数第2名|3|70|70", "鱼|倒数第3名|4|120|114"}},
        {"items by 销售数量",
         Ranking::Item,
         [](RankingFilter &f) {
             f.sort = "销售数量";
             f.top = "1";
             f.bottom = "1";
         },
         {"啤酒|第1名|8|60|56", "虾|倒数第1名|3|70|70"}},
        {"one department: a table in an area it serves and a category it makes",
         Ranking::Item,
         [](RankingFilter &f) {
             f.departments = Only("fk02", "酒水");
             f.bottom = "0";
         },
         {"啤酒|第1名|8|60|56"}},
        {"one area and one category",
         Ranking::Item,
         [](RankingFilter &f) {
             f.areas = Only("sy02", "包间");
             f.categories = Only("lb01", "热菜类");
             f.bottom = "0";
         },
         {"虾|第1名|1|30|30"}},
        {"per category: each ranked among its own, the sections in list order",
         Ranking::Item,
         [](RankingFilter &f) {
             f.scope = "商品类别";
             f.top = "1";
             f.bottom = "1";
         },
         {"热菜类|鱼|第1名|4|120|114", "热菜类|虾|倒数第1名|3|70|70", "酒水类|啤酒|第1名|8|60|56",
          "酒水类|啤酒|倒数第1名|8|60|56"}},
        {"per area: the line of the table without an area is in no section",
         Ranking::Item,
         [](RankingFilter &f) {
             f.scope = "区域";
             f.bottom = "0";
         },
         {"大厅|鱼|第1名|4|120|114", "大厅|啤酒|第2名|8|60|56", "大厅|虾|第3名|1|20|20",
          "包间|虾|第1名|1|30|30"}},
        {"per department: a line counts where the department serves its area and makes its category",
         Ranking::Item,
         [](RankingFilter &f) {
             f.scope = "部门";
             f.bottom = "0";
         },
         {"热菜|鱼|第1名|4|120|114", "热菜|虾|第2名|2|50|50", "酒水|啤酒|第1名|8|60|56"}},
        {"per department, one ticked: the other section is not listed",
         Ranking::Item,
         [](RankingFilter &f) {
             f.scope = "部门";
             f.departments = Only("fk02", "酒水");
             f.bottom = "1";
         },
         {"酒水|啤酒|第1名|8|60|56", "酒水|啤酒|倒数第1名|8|60|56"}},
        {"history items",
         Ranking::Item,
         [](RankingFilter &f) {
             f.history = true;
             f.bottom = "0";
         },
         {"虾|第1名|1|10|10"}},
    };
    for (const Case &c : cases) {
        RankingFilter filter = Day(c.ranking);
        c.set(filter);
        const report::RunResult result = RunRanking(c.ranking, filter);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        const ItemScope scope = c.ranking == Ranking::Item ? ItemScopeOf(filter.scope) : ItemScope::Overall;
        const report::GridLayout layout = RankingLayout(c.ranking, scope);
        EXPECT_EQ(GridRows(layout, *result.rows), c.grid) << c.what;
        // Two runs rank alike.
        EXPECT_EQ(GridRows(layout, *RunRanking(c.ranking, filter).rows), c.grid) << c.what;
        // The ranked name, before the rank, is green on a top row and red on a bottom row; every
        // other cell, and the total row, keep the standard colour.
        report::ReportGrid grid;
        grid.fill(layout, *result.rows);
        int rank = 0;
        while (layout.columns[rank].kind != report::ColumnKind::Rank)
            ++rank;
        for (int r = 1; r < grid.rows(); ++r)
            for (int col = 0; col < grid.columns(); ++col) {
                const QString text = grid.text(r, rank);
                const QColor expected = col != rank - 1 || text.isEmpty() ? QColor()
                                        : text.startsWith("倒数")         ? QColor(255, 0, 0)
                                                                          : QColor(0, 255, 0);
                EXPECT_EQ(grid.colour(r, col), expected) << c.what << " row " << r << " column " << col;
            }
    }
}

TEST_P(RankingsTest, TurnoverGroupsByTheNumberItShows) {
    // A bill of table 2 that carries another number text (the table renumbered between bills): a row of
    // its own, so that no row shows one number over another's bills.
    exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udwaiter, udflag, udjztime, udysjine, "
         "udzhjine, udssjine) values ('d8', 'th02', '2A', '李四', '完成', '2026-12-26 15:00:00', 5, 5, 5)");
    RankingFilter filter = Day(Ranking::Turnover);
    filter.bottom = "0";
    const report::RunResult result = RunRanking(Ranking::Turnover, filter);
    ASSERT_TRUE(result.ok()) << result.status.toStdString();
    EXPECT_EQ(GridRows(RankingLayout(Ranking::Turnover), *result.rows),
              (QStringList{"1|第1名|2", "2|第2名|1", "2A|第3名|1", "3|第4名|1", "4|第5名|1", "合计：||6"}));
}

TEST_P(RankingsTest, TypedValuesAreBoundAndUnknownChoicesRunNothing) {
    RankingFilter filter = Day(Ranking::Item);
    filter.categories = Only("lb01' or '1'='1", "x");
    filter.scope = "商品类别";
    QVariantList values;
    const QString sql = RankingStatement(Ranking::Item, filter, &values);
    EXPECT_FALSE(sql.contains("'1'")) << sql.toStdString();
    EXPECT_EQ(sql.count('?'), values.size()) << sql.toStdString();
    const report::RunResult none = RunRanking(Ranking::Item, filter);
    ASSERT_TRUE(none.ok()) << none.status.toStdString();
    EXPECT_EQ(none.rows->recordCount(), 0);

    for (Ranking ranking : {Ranking::Waiter, Ranking::Table, Ranking::Turnover, Ranking::Item}) {
        RankingFilter f = Day(ranking);
        f.sort = "翻台次数' --";
        EXPECT_FALSE(RunRanking(ranking, f).ok());
    }
    RankingFilter unknown = Day(Ranking::Item);
    unknown.scope = "按品牌";
    EXPECT_FALSE(RunRanking(Ranking::Item, unknown).ok());
}

TEST_P(RankingsTest, TheItemFormRanksPerCategoryAndPrintsTheRunOfTheControlsAtTheClick) {
    lumora::testing::MessageRecorder messages;
    lumora::testing::ExportSession exports(station());
    ASSERT_TRUE(exports.writeTemplates({RankingWorkbookName(Ranking::Item, ItemScope::Category)}));
    const QStringList &opened = exports.opened;

    std::unique_ptr<QWidget> widget(MakeItemRankingForm());
    auto *form = qobject_cast<RankingForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "商品销售排行");
    ASSERT_EQ(form->categories()->count(), 2) << "menu categories only";
    EXPECT_EQ(form->categories()->entryText(0), "热菜类");
    EXPECT_TRUE(form->departments()->selection().all);
    auto *scope = form->findChild<QComboBox *>("Combo3");
    auto *sort = form->findChild<QComboBox *>("Combo4");
    ASSERT_TRUE(scope && sort);
    EXPECT_FALSE(scope->isEditable());
    EXPECT_EQ(sort->currentText(), "折后金额");
    EXPECT_EQ(form->findChild<QLineEdit *>("Text1")->text(), "10");

    form->setWindow(kDay);
    scope->setCurrentText("--全部--");
    sort->setCurrentText("销售数量");
    form->findChild<QLineEdit *>("Text1")->setText("1");
    form->findChild<QLineEdit *>("Text2")->setText("1");
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_TRUE(form->filled());

    // Changed after the query: the print ranks per category first, the grid shows that run, and the
    // layout, the rows and the remark are all of it.
    scope->setCurrentText("商品类别");
    sort->setCurrentText("折后金额");
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(form->grid()->rows(), 5);
    EXPECT_EQ(form->grid()->text(3, 1), "啤酒");
    EXPECT_EQ(form->grid()->rowSpan(0, 0), 2) << "a section's label shows once";
    EXPECT_EQ(form->countLabel()->text(), "共 4 条");
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/商品销售排行榜splb")));
    const lumora::testing::WorkbookSheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--商品销售排行榜");
    EXPECT_EQ(s.text("A5"), "热菜类");
    EXPECT_EQ(s.text("B6"), "虾");
    EXPECT_EQ(s.text("C6"), "倒数第1名");
    EXPECT_EQ(s.text("F5"), "114");
    EXPECT_EQ(s.text("E11"), "制单人：张三");
    EXPECT_EQ(s.text("A12"),
              "备注： 商品类别：（全部）；区域：（全部）；部门：（全部）；按类型：（折后金额）；"
              "类型：（商品类别）；范围：（当前记录）");
    EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A6", "A7:A8", "E11:F11", "A12:F12"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    // No department ticked: refused before any statement.
    form->departments()->tickAll(false);
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.shown, QStringList{"请选择部门！"});
}

// The rank boxes as typed on the form: a number no amount holds is refused before anything runs, and
// the grid keeps the rows of the query before; a large one that fits ranks every group.
TEST_P(RankingsTest, TheFormRefusesARankNoAmountHolds) {
    lumora::testing::MessageRecorder messages;
    std::unique_ptr<QWidget> widget(MakeWaiterRankingForm());
    auto *form = qobject_cast<RankingForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    form->setWindow(kDay);
    const QStringList four{"张三|第1名", "李四|第2名", "王五|第3名", "|第4名", "合计：|"};
    struct Case {
        const char *top, *bottom;
        QStringList rows; // the name and rank of each grid row below the captions
        const char *refusal = nullptr;
    };
    const Case cases[] = {
        {"１", "", {"张三|第1名", "合计：|"}},
        {"２．９", "", {"张三|第1名", "李四|第2名", "合计：|"}},
        {"", "", {"合计：|"}},
        {"999999999999", "", four},
        {"99999999999999999999999", "", four, "名次超出范围！"},
        {"1", "９９９９９９９９９９９９９", four, "名次超出范围！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("[") + c.top + "] [" + c.bottom + "]");
        messages.shown.clear();
        form->findChild<QLineEdit *>("Text1")->setText(QString::fromUtf8(c.top));
        form->findChild<QLineEdit *>("Text2")->setText(QString::fromUtf8(c.bottom));
        form->findChild<QPushButton *>("Command2")->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
        EXPECT_EQ(messages.shown, c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList());
        QStringList rows;
        for (int r = 1; r < form->grid()->rows(); ++r)
            rows << form->grid()->text(r, 0) + "|" + form->grid()->text(r, 1);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_P(RankingsTest, TheWaiterAndTurnoverFormsPrintTheirRemarks) {
    lumora::testing::ExportSession exports(station());
    const QStringList &opened = exports.opened;
    struct FormCase {
        Ranking ranking;
        QWidget *(*make)();
        std::string signature, signatureCell, remark;
    };
    const FormCase forms[] = {
        {Ranking::Waiter, &MakeWaiterRankingForm, "D14:E14", "D14",
         "备注：　排序类型：（折后金额）；开始时间：（2026-12-26 05:00:00）；截止时间：（2026-12-27 "
         "04:59:59）；范围：（当前记录）"},
        {Ranking::Turnover, &MakeTurnoverRankingForm, "", "C14",
         "备注：   区域：（全部）；排序类型：（翻台次数）；开始时间：（2026-12-26 "
         "05:00:00）；截止时间：（2026-12-27 "
         "04:59:59）；范围：（当前记录）"},
    };
    for (const FormCase &fc : forms) {
        const QString name = RankingWorkbookName(fc.ranking);
        ASSERT_TRUE(exports.writeTemplates({name}));
        std::unique_ptr<QWidget> widget(fc.make());
        auto *form = qobject_cast<RankingForm *>(widget.get());
        ASSERT_NE(form, nullptr);
        form->setWindow(kDay);
        form->findChild<QLineEdit *>("Text2")->setText("2");
        form->findChild<QPushButton *>("Command2")->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
        form->findChild<QPushButton *>("Command3")->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
        ASSERT_FALSE(opened.isEmpty());
        const lumora::testing::WorkbookSheet s(opened.last());
        EXPECT_EQ(s.text("A1"), "金湖酒楼--" + name.toStdString());
        EXPECT_EQ(s.text(fc.signatureCell), "制单人：张三") << name.toStdString();
        const int remarkRow = std::stoi(fc.signatureCell.substr(1)) + 1;
        EXPECT_EQ(s.text("A" + std::to_string(remarkRow)), fc.remark) << name.toStdString();
        if (!fc.signature.empty()) {
            EXPECT_TRUE(s.merges.count(fc.signature)) << name.toStdString();
        }
    }
}

} // namespace

LUMORA_ON_BOTH_ENGINES(RankingsTest);
