// The bar's statement windows driven offscreen on both engines over tests/stock/bar_statement_fixture.h:
// the lists they open with, the grids with their subtotal and total rows in both modes (the stocktake's
// reconciling opening, inbound, sales and closing), the refusal, and the prints written.
#include "../stock/bar_statement_fixture.h"
#include "../storekeeper/report_window_fixture.h"
#include "cellarkeeper/barstatementform.h"
#include "report/reportrun.h"
#include "report/workbook.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::cellarkeeper;

// Every statement of the bar's core has its window's description (a statement added there alone fails
// here), each window of its own name, its detail's date column captioned and its print titled.
TEST(BarStatementWindowDescriptions, EveryStatementHasItsWindow) {
    QStringList names;
    for (const stock::BarStatementKind &kind : stock::BarStatementKinds()) {
        SCOPED_TRACE(static_cast<int>(kind.type));
        const BarStatementWindow *window = FindBarStatementWindow(kind.type);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->type, kind.type);
        EXPECT_FALSE(window->name.isEmpty());
        EXPECT_FALSE(window->caption.isEmpty());
        EXPECT_FALSE(window->dateCaption.isEmpty());
        EXPECT_FALSE(window->printTitle.isEmpty());
        EXPECT_FALSE(names.contains(window->name)) << window->name.toStdString();
        names << window->name;
    }
}

namespace {

class BarStatementWindows : public stock::fixture::ReportWindowTest {
protected:
    void arrange() override {
        lumora::testing::InsertBarStatementFixture(
            [this](const QString &sql, const QVariantList &v) { exec(sql, v); });
        session::SetCurrentUser({"us900001", "吧员"});
    }
    QStringList templates() const override {
        QStringList names;
        for (const stock::BarStatementKind &kind : stock::BarStatementKinds())
            for (bool detail : {false, true})
                names << BarStatementTemplate(kind, detail);
        return names;
    }

    static BarStatementForm *Open(std::unique_ptr<QWidget> &holder, QWidget *made, const char *from,
                                  const char *upTo) {
        holder.reset(made);
        auto *form = qobject_cast<BarStatementForm *>(made);
        if (form)
            form->setWindow({QDateTime::fromString(from, "yyyy-MM-dd HH:mm:ss"),
                             QDateTime::fromString(upTo, "yyyy-MM-dd HH:mm:ss")});
        return form;
    }
    static QStringList Entries(const QComboBox *combo) {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        return entries;
    }
};

} // namespace

TEST_P(BarStatementWindows, InboundStatesBothModesAndPrints) {
    std::unique_ptr<QWidget> holder;
    BarStatementForm *form = Open(holder, MakeBarInboundStatement(), lumora::testing::kBarPeriodStart,
                                  lumora::testing::kBarPeriodEnd);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "入库对帐");
    EXPECT_EQ(form->windowTitle(), "入库对帐");
    EXPECT_EQ(form->storerooms()->objectName(), "Combo3");
    EXPECT_EQ(Entries(form->storerooms()), (QStringList{"吧台", "二吧"}))
        << "the listed storerooms, no entry for all";
    EXPECT_EQ(Entries(form->findChild<QComboBox *>("Combo1")),
              (QStringList{"按商品对帐汇总", "按商品对帐明细"}));
    ASSERT_EQ(form->categories()->count(), 2);

    Click(form, "Command1");
    EXPECT_EQ(Rows(form), (QStringList{"啤酒|青岛啤酒|瓶|36.00|126.60", "啤酒|青岛啤酒|箱|1.00|80.00",
                                       "啤酒|雪花啤酒|瓶|17.00|33.60", "啤酒|青岛啤酒|听|10.00|30.00",
                                       "小计：|||64.00|270.20", "洋酒|芝华士|瓶|0.67|8.23",
                                       "小计：|||0.67|8.23", "合计：|||64.67|278.43"}));
    EXPECT_EQ(form->countLabel()->text(), "共 8 条");
    Click(form, "Command3");
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/酒水入库对帐表（商品汇总）")));
    {
        // The grid's eight rows from row 5: the total in row 12, the signature two rows below it in the
        // table's last column, the remark two further down.
        const lumora::testing::WorkbookSheet sheet(opened[0]);
        EXPECT_EQ(sheet.text("A1"), "金湖酒楼--酒水入库对帐报表(按货品名称对帐汇总)");
        EXPECT_EQ(sheet.text("A2"), "开始时间：2024-03-01 05:00:00    截止时间：2024-03-02 04:59:59");
        EXPECT_EQ(sheet.text("A3"), "库房：吧台");
        EXPECT_EQ(sheet.text("D3").rfind("打印日期：", 0), 0u) << sheet.text("D3");
        EXPECT_EQ(sheet.text("A12"), "合计：");
        EXPECT_EQ(sheet.text("E12"), "278.43");
        // The print's figures keep all their decimals, where the grid shows them "#0.00".
        EXPECT_EQ(sheet.text("D10"), "0.666");
        EXPECT_EQ(sheet.text("D12"), "64.666");
        EXPECT_EQ(sheet.text("D5"), "36");
        EXPECT_EQ(sheet.text("E14"), "制单人：吧员");
        EXPECT_EQ(sheet.text("A16"),
                  "备注： 商品类别： --全部-- 库房： 吧台 对帐方式： 按商品对帐汇总 开始时间： "
                  "2024-03-01 05:00:00 截止时间： 2024-03-02 04:59:59");
        EXPECT_TRUE(sheet.merges.count("A5:A8")) << "the category over its rows";
    }

    // The detail closes each item and each category. Its totals are the summary's: the lines show 4.11
    // each, their exact sum 8.2251 shows 8.23.
    form->findChild<QComboBox *>("Combo1")->setCurrentIndex(1);
    form->categories()->setTicked(0, false);
    Click(form, "Command1");
    EXPECT_EQ(Rows(form),
              (QStringList{"洋酒|芝华士|瓶|12.35|0.33|4.11|2024-03-01",
                           "洋酒|芝华士|瓶|300.00|0.00|0.00|2024-03-01",
                           "洋酒|芝华士|瓶|12.35|0.33|4.11|2024-03-02", "洋酒|小计：|||0.67|8.23|",
                           "小计：||||0.67|8.23|", "合计：||||0.67|8.23|"}));
    // The mode switched back after the run: the print runs the summary of the controls at the click, the
    // grid shows it, and its template is the summary's.
    form->findChild<QComboBox *>("Combo1")->setCurrentIndex(0);
    Click(form, "Command3");
    ASSERT_EQ(opened.size(), 2) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[1].startsWith(station().path("temp/酒水入库对帐表（商品汇总）")));
    EXPECT_EQ(Rows(form),
              (QStringList{"洋酒|芝华士|瓶|0.67|8.23", "小计：|||0.67|8.23", "合计：|||0.67|8.23"}));

    form->storerooms()->setCurrentIndex(1);
    form->findChild<QLineEdit *>("Text1")->setText("青岛");
    form->categories()->tickAll(true);
    Click(form, "Command1");
    EXPECT_EQ(Rows(form).value(0), "啤酒|青岛啤酒|瓶|7.00|7.00");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

TEST_P(BarStatementWindows, StocktakeReconcilesOpeningInboundSalesAndClosing) {
    std::unique_ptr<QWidget> holder;
    BarStatementForm *form = Open(holder, MakeBarStocktakeStatement(), lumora::testing::kBarMonthStart,
                                  lumora::testing::kBarMonthEnd);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->storerooms()->objectName(), "Combo2");
    // Per item: opening + inbound − sales = closing (10 + 34 − 26 = 18; 0 + 10 − 3 = 7; 2 + 0.166 − 1.25 =
    // 0.916); 雪花啤酒 has no line in the last stocktake, so it closes at 0.
    const QString total = "合计：||||17.00|710.00|61.17|493.80|34.25|631.00|25.92|476.80|";
    Click(form, "Command1");
    EXPECT_EQ(Rows(form),
              (QStringList{"啤酒|青岛啤酒|瓶|9.00|10.00|80.00|34.00|272.00|26.00|211.00|18.00|153.00|",
                           "啤酒|雪花啤酒|瓶|6.00|5.00|30.00|17.00|102.00|4.00|24.00|0.00|0.00|",
                           "啤酒|青岛啤酒|听|7.00|0.00|0.00|10.00|70.00|3.00|21.00|7.00|49.00|",
                           "小计：||||15.00|110.00|61.00|444.00|33.00|256.00|25.00|202.00|",
                           "洋酒|芝华士|瓶|300.00|2.00|600.00|0.17|49.80|1.25|375.00|0.92|274.80|",
                           "小计：||||2.00|600.00|0.17|49.80|1.25|375.00|0.92|274.80|", total}));
    EXPECT_EQ(form->countLabel()->text(), "共 7 条");

    // The detail repeats no opening or closing: its total is the summary's.
    form->findChild<QComboBox *>("Combo1")->setCurrentIndex(1);
    Click(form, "Command1");
    const QStringList detail = Rows(form);
    ASSERT_EQ(detail.size(), 9);
    EXPECT_EQ(detail[0],
              "啤酒|青岛啤酒|瓶|9.00|10.00|80.00|34.00|272.00|20.00|160.00|||2024-03-02 10:00:00|");
    EXPECT_EQ(detail[1], "啤酒|青岛啤酒|瓶|9.00|||0.00|0.00|6.00|51.00|18.00|153.00|2024-03-03 10:00:00|");
    EXPECT_EQ(detail.last(), "合计：||||17.00|710.00|61.17|493.80|34.25|631.00|25.92|476.80||");
    Click(form, "Command3");
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/酒水盘点对帐表（商品明细）")));
    EXPECT_EQ(BarStatementRemark(form->kind(), form->shownFilters()),
              " 商品类别： --全部-- 库房： 吧台 对帐方式： 按商品对帐明细 开始时间： 2024-03-01 00:00:00 "
              "截止时间： "
              "2024-03-31 23:59:59");
}

// Lines of 0.5 @ 0.01 (0.005 each) on 青岛啤酒, 雪花啤酒 and 芝华士 in May: a voucher of each type and a
// stocktake whose every figure is 0.5. Each row shows 0.01, and every subtotal and the total are the
// exact sums rounded once, alike in both modes (啤酒 0.01, 洋酒 0.01, 合计 0.02), never sums of the
// rounded rows (0.02 and 0.03).
TEST_P(BarStatementWindows, TotalsAreTheExactSumsRoundedOnceInBothModes) {
    exec("insert into js_master (ylmarfnbr, ylmatype, ylmadate, ylmadate1, ylmadate2, ylmato, ylmaflag) "
         "values ('j8', '酒水入库', '2024-05-10 09:00:00', null, null, 'fk01', '正常'), "
         "('r3', '酒水退库', '2024-05-10 09:00:00', null, null, 'fk01', '正常'), "
         "('20240511001', '酒水盘点', '2024-05-11 10:00:00', '2024-05-10 05:00:00', '2024-05-11 04:59:59', "
         "'fk01', '正常')",
         {});
    int n = 0;
    for (const char *item : {"sp01", "sp02", "sp03"}) {
        for (const char *voucher : {"j8", "r3"})
            exec("insert into js_detail (ylderfnbr, yldemanbr, yldespnbr, yldeunit, yldemany, yldeprice) "
                 "values (?, ?, ?, '瓶', 0.5, 0.01)",
                 {QStringLiteral("m%1").arg(++n), voucher, item});
        exec("insert into js_detail (ylderfnbr, yldemanbr, yldespnbr, yldeprice, ylqcmany, ylrkmany, "
             "yltkmany, "
             "ylxsmany, ylqmmany) values (?, '20240511001', ?, 0.01, 0.5, 0.5, 0, 0.5, 0.5)",
             {QStringLiteral("m%1").arg(++n), item});
    }
    struct Case {
        QWidget *(*make)();
        QStringList amounts; // the captions of the amount columns
    };
    const Case cases[] = {
        {MakeBarInboundStatement, {"金额"}},
        {MakeBarReturnStatement, {"金额"}},
        {MakeBarStocktakeStatement, {"期初金额", "入库金额", "销售金额", "期末金额"}},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QWidget> holder;
        BarStatementForm *form = Open(holder, c.make(), "2024-05-01 00:00:00", "2024-05-31 23:59:59");
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->windowTitle().toStdString());
        for (int mode : {0, 1}) {
            SCOPED_TRACE(mode);
            form->findChild<QComboBox *>("Combo1")->setCurrentIndex(mode);
            Click(form, "Command1");
            for (const QString &caption : c.amounts) {
                SCOPED_TRACE(caption.toStdString());
                int column = -1;
                for (int k = 0; k < form->grid()->columns(); ++k)
                    if (form->grid()->text(0, k) == caption)
                        column = k;
                ASSERT_GE(column, 0);
                QStringList amounts;
                for (int r = 1; r < form->grid()->rows(); ++r)
                    amounts << form->grid()->text(r, column);
                ASSERT_GE(amounts.size(), 6);
                EXPECT_EQ(amounts.last(), "0.02");
                amounts.removeLast();
                EXPECT_EQ(amounts, QStringList(amounts.size(), "0.01"));
            }
        }
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

// "共 N 条" over every statement and mode: every row under the captions, but for the inbound detail,
// which leaves its "合计：" row out. An empty statement closes as one with rows does, each level's
// "小计：" (the inbound detail's item subtotal first, its category cell empty) and the "合计：", every
// summed figure 0.00 and every other cell empty.
TEST_P(BarStatementWindows, CountsAndEmptyStatementsInEveryMode) {
    const QString zeros8 = "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00";
    struct Case {
        QWidget *(*make)();
        int mode;
        const char *from, *upTo;
        int rows; // below the captions
        QString count;
        QStringList shown; // an empty statement's rows (none: not looked at)
    };
    using lumora::testing::kBarMonthEnd;
    using lumora::testing::kBarMonthStart;
    using lumora::testing::kBarPeriodEnd;
    using lumora::testing::kBarPeriodStart;
    const char *emptyFrom = "2023-01-01 00:00:00", *emptyUpTo = "2023-01-31 23:59:59";
    const Case cases[] = {
        {MakeBarInboundStatement, 0, kBarPeriodStart, kBarPeriodEnd, 8, "共 8 条", {}},
        {MakeBarInboundStatement, 1, kBarPeriodStart, kBarPeriodEnd, 16, "共 15 条", {}},
        {MakeBarStocktakeStatement, 0, kBarMonthStart, kBarMonthEnd, 7, "共 7 条", {}},
        {MakeBarStocktakeStatement, 1, kBarMonthStart, kBarMonthEnd, 9, "共 9 条", {}},
        {MakeBarReturnStatement, 0, kBarPeriodStart, kBarPeriodEnd, 5, "共 5 条", {}},
        {MakeBarReturnStatement, 1, kBarPeriodStart, kBarPeriodEnd, 5, "共 5 条", {}},
        {MakeBarInboundStatement,
         0,
         emptyFrom,
         emptyUpTo,
         2,
         "共 2 条",
         {"小计：|||0.00|0.00", "合计：|||0.00|0.00"}},
        {MakeBarInboundStatement,
         1,
         emptyFrom,
         emptyUpTo,
         3,
         "共 2 条",
         {"|小计：|||0.00|0.00|", "小计：||||0.00|0.00|", "合计：||||0.00|0.00|"}},
        {MakeBarStocktakeStatement,
         0,
         emptyFrom,
         emptyUpTo,
         2,
         "共 2 条",
         {"小计：||||" + zeros8 + "|", "合计：||||" + zeros8 + "|"}},
        {MakeBarStocktakeStatement,
         1,
         emptyFrom,
         emptyUpTo,
         2,
         "共 2 条",
         {"小计：||||" + zeros8 + "||", "合计：||||" + zeros8 + "||"}},
        {MakeBarReturnStatement,
         0,
         emptyFrom,
         emptyUpTo,
         2,
         "共 2 条",
         {"小计：|||0.00|0.00", "合计：|||0.00|0.00"}},
        {MakeBarReturnStatement,
         1,
         emptyFrom,
         emptyUpTo,
         2,
         "共 2 条",
         {"小计：||||0.00|0.00|", "合计：||||0.00|0.00|"}},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QWidget> holder;
        BarStatementForm *form = Open(holder, c.make(), c.from, c.upTo);
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->windowTitle().toStdString() + (c.mode ? " 明细 " : " 汇总 ") + c.from);
        form->findChild<QComboBox *>("Combo1")->setCurrentIndex(c.mode);
        Click(form, "Command1");
        const QStringList rows = Rows(form);
        EXPECT_EQ(rows.size(), c.rows) << rows.join("\n").toStdString();
        EXPECT_EQ(form->countLabel()->text(), c.count);
        if (c.shown.isEmpty())
            continue;
        EXPECT_EQ(rows, c.shown);
        // A statement with rows after an empty one is laid out by its own groups again.
        form->setWindow({QDateTime::fromString(kBarPeriodStart, "yyyy-MM-dd HH:mm:ss"),
                         QDateTime::fromString(kBarMonthEnd, "yyyy-MM-dd HH:mm:ss")});
        Click(form, "Command1");
        EXPECT_EQ(form->grid()->kind(form->grid()->rows() - 2), report::RowKind::Subtotal);
        EXPECT_GT(form->grid()->dataRowCount(), 0);
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

TEST_P(BarStatementWindows, ReturnsRefuseWithoutACategory) {
    std::unique_ptr<QWidget> holder;
    BarStatementForm *form = Open(holder, MakeBarReturnStatement(), lumora::testing::kBarPeriodStart,
                                  lumora::testing::kBarPeriodEnd);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "出库对帐");
    EXPECT_EQ(form->windowTitle(), "退库对帐");
    form->categories()->setTicked(0, false);
    Click(form, "Command1");
    EXPECT_EQ(Rows(form),
              (QStringList{"洋酒|芝华士|瓶|0.50|140.17", "小计：|||0.50|140.17", "合计：|||0.50|140.17"}));
    EXPECT_EQ(
        BarStatementRemark(form->kind(), form->shownFilters()),
        " 商品类别： 洋酒, 库房： 吧台 对帐方式： 按商品对帐汇总 开始时间： 2024-03-01 05:00:00 截止时间： "
        "2024-03-02 04:59:59");
    form->categories()->tickAll(false);
    Click(form, "Command1");
    EXPECT_EQ(messages.shown, QStringList{"请选择商品类别！"});
    EXPECT_EQ(Rows(form).size(), 3) << "the grid keeps what it showed";
    // So does "打印", at the click, with the rows of the run in the grid: no workbook is written.
    Click(form, "Command3");
    EXPECT_EQ(messages.shown, (QStringList{"请选择商品类别！", "请选择商品类别！"}));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(QDir(station().path("temp")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Each statement's "打印" stores the period in config.ini at the click, as "查询" does: a print of one
// week leaves that week for the next window, not the month the last "查询" ran over, and so does a print
// refused for want of a category.
TEST_P(BarStatementWindows, EveryPrintStoresItsPeriodAtTheClick) {
    const report::TimeWindow month{
        QDateTime::fromString(lumora::testing::kBarMonthStart, "yyyy-MM-dd HH:mm:ss"),
        QDateTime::fromString(lumora::testing::kBarMonthEnd, "yyyy-MM-dd HH:mm:ss")};
    const report::TimeWindow week{QDateTime::fromString("2024-03-04 05:00:00", "yyyy-MM-dd HH:mm:ss"),
                                  QDateTime::fromString("2024-03-11 04:59:59", "yyyy-MM-dd HH:mm:ss")};
    const report::TimeWindow day{
        QDateTime::fromString(lumora::testing::kBarPeriodStart, "yyyy-MM-dd HH:mm:ss"),
        QDateTime::fromString(lumora::testing::kBarPeriodEnd, "yyyy-MM-dd HH:mm:ss")};
    for (QWidget *(*make)() : {MakeBarInboundStatement, MakeBarStocktakeStatement, MakeBarReturnStatement}) {
        std::unique_ptr<QWidget> holder;
        BarStatementForm *form =
            Open(holder, make(), lumora::testing::kBarMonthStart, lumora::testing::kBarMonthEnd);
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->objectName().toStdString());
        Click(form, "Command1");
        ASSERT_EQ(report::ReadRememberedWindow(QDateTime::currentDateTime()), month);
        form->setWindow(week);
        const qsizetype written = opened.size();
        Click(form, "Command3");
        EXPECT_EQ(opened.size(), written + 1) << messages.shown.join("; ").toStdString();
        EXPECT_EQ(report::ReadRememberedWindow(QDateTime::currentDateTime()), week);
        form->setWindow(day);
        form->categories()->tickAll(false);
        messages.shown.clear();
        Click(form, "Command3");
        EXPECT_EQ(messages.shown, QStringList{kBarChooseCategories});
        EXPECT_EQ(opened.size(), written + 1);
        EXPECT_EQ(report::ReadRememberedWindow(QDateTime::currentDateTime()), day)
            << "stored before the refusal";
    }
}

LUMORA_ON_BOTH_ENGINES(BarStatementWindows);
