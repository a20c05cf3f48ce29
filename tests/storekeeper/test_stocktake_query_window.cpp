// The stocktake query window driven offscreen: "--全部--" lists the user's storerooms' counts only, the
// line grid shows the book stock of each count (counted − gain or loss) with one merged cell per
// category and the totals, the print fills the workbook, and the void asks, voids and refuses a
// second void.
#include "db/settings.h"
#include "platform/messages.h"
#include "print_waits.h"
#include "report/workbook.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/voucherqueries.h"
#include "storekeeper/stocktakequeryform.h"
#include "window_fixture.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;

namespace {

// The storeroom relation below is written for this user; the expected lists hold only if signIn()
// signs in the same one.
const QString kUser = "us900001";

} // namespace

class StocktakeQueryWindow : public fixture::StoreroomTest {
protected:
    void arrange() override {
        // Two storerooms exist but only the first is related to the user, so a list that ignored
        // the relation would show a third entry in the combo box and a third count.
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', '干货库', 1), "
             "('fk000003', '酒水库', 3)");
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, 'fk000001')", {kUser});
        // The display order runs against the keys: lb000002 comes first with order 1. Sorting by
        // key would put 粮食 on top and fail the test.
        exec("insert into kovarin_splb (usrfnbr, usname, usorder, ustype) values ('lb000001', '粮食', 2, "
             "'原料类'), ('lb000002', '调料', 1, '原料类')");
        // Here too the item codes run against the keys: 面粉 has 01 and 大米 02, so 面粉 must come first
        // within 粮食.
        exec(
            "insert into kovarin_sp (sprfnbr, spname_cn, spunit, spusnbr, spzjnum) values "
            "('sp000001', '大米', '公斤', 'lb000001', '02'), ('sp000002', '面粉', '公斤', 'lb000001', '01'), "
            "('sp000003', '盐', '包', 'lb000002', '01')");
        // This name heads the printed sheet.
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('qy000001', '丽华酒楼')");
        count("20240505000001", "2024-05-05 12:00:00", "fk000001");
        // A later count of the same storeroom, with no lines: it gives the empty line grid, and it
        // is the later voucher that makes the void ask first.
        count("20240506000001", "2024-05-06 12:00:00", "fk000001");
        count("20240506000002", "2024-05-06 13:00:00", "fk000003"); // not the user's
        // yldemany is the gain or loss and yldespshl the counted quantity; the book stock is
        // stored nowhere and has to come out as their difference. For 大米 that is 12 − (−3) = 15,
        // and in 袋 3 − 1 = 2.
        exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldeunit, yldemany, yldeprice, "
             "yldemany2, yldeunit2, yldespshl, yldespshl2) values "
             "('2024050500000100001', '20240505000001', 'sp000001', '公斤', -3, 2.5, 1, '袋', 12, 3), "
             "('2024050500000100002', '20240505000001', 'sp000002', '公斤', 1, 4, 0, '', 6, 0), "
             "('2024050500000100003', '20240505000001', 'sp000003', '包', 0, 1.5, 0, '', 10, 0)");
        // The range covers the whole of May 2024, so no count is left out because of its date.
        db::WriteIni("设置", "开始时间", "2024-05-01 00:00:00");
        db::WriteIni("设置", "截止时间", "2024-05-31 23:59:59");
        signIn();
    }
    // Writes only the head of a count, in the valid state; lines are inserted separately and refer
    // to it by key.
    void count(const QString &key, const QString &at, const QString &room) {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmato, ylmajsr, ylmadesc, "
             "ylmaflag) values (?, ?, ?, ?, '库管', '月中', ?)",
             {key, kStocktake, at, room, kValid});
    }
};

TEST_P(StocktakeQueryWindow, ListsTheUsersCountsShowsLinesPrintsAndVoids) {
    // Declared before the form, so it is destroyed after it and outlives any message the form may
    // still raise.
    fixture::VoidAnswers answers;
    std::unique_ptr<QWidget> form(MakeStocktakeQueryForm());
    EXPECT_EQ(form->windowTitle(), "盘点查询");
    auto *rooms = form->findChild<QComboBox *>("Combo3");
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(rooms->count(), 2) << "--全部-- and the user's one storeroom";
    auto *grid = form->findChild<QTableView *>("DataGrid1");
    // 20240506000002 is missing because it belongs to fk000003.
    EXPECT_EQ(column(grid, 0), (QStringList{"20240505000001", "20240506000001"}));
    EXPECT_EQ(form->findChild<QLabel *>("Label3")->text(), "共 2 条");

    auto *lines = form->findChild<QTableWidget *>("MSFlexGrid1");
    // Three lines and the totals row. No row was selected by the test, so the window itself shows
    // the first count on opening.
    ASSERT_EQ(lines->rowCount(), 4);
    EXPECT_EQ(lines->horizontalHeaderItem(7)->text(), "赢亏数量");
    // By the category's display order (调料 first), then the item code.
    EXPECT_EQ(row(lines, 0), (QStringList{"调料", "盐", "包", "10.00", "15.00", "10.00", "15.00", "0.00",
                                          "0.00", "", "0.00", "0.00", "0.00"}));
    // Book stock 6 − 1 = 5, worth 5 × 4 = 20.00; the gain of 1 is worth 4.00.
    EXPECT_EQ(row(lines, 1), (QStringList{"粮食", "面粉", "公斤", "5.00", "20.00", "6.00", "24.00", "1.00",
                                          "4.00", "", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(row(lines, 2), (QStringList{"粮食", "大米", "公斤", "15.00", "37.50", "12.00", "30.00", "-3.00",
                                          "-7.50", "袋", "2.00", "3.00", "1.00"}));
    // The amounts agree across the row: 69.00 − 72.50 = −3.50, which is also 0 + 4 − 7.5 summed
    // down the column.
    EXPECT_EQ(row(lines, 3), (QStringList{"合计：", "", "", "30.00", "72.50", "28.00", "69.00", "-2.00",
                                          "-3.50", "", "2.00", "3.00", "1.00"}));
    // The merged cell covers rows 1 and 2; row 2 still carries its own category text underneath,
    // as the check of that row shows.
    EXPECT_EQ(lines->rowSpan(1, 0), 2) << "one cell for 粮食";
    EXPECT_EQ(lines->rowSpan(0, 0), 1);
    EXPECT_EQ(form->findChild<QLabel *>("Label4")->text(), "共 3 条");
    grid->selectRow(1);
    EXPECT_EQ(lines->rowCount(), 1) << "no line of the first count stays behind";
    EXPECT_EQ(form->findChild<QLabel *>("Label4")->text(), "共 0 条");

    // The print of the first count.
    QDir().mkpath(station().path("model"));
    QDir().mkpath(station().path("temp"));
    // The template is made here with the grid's thirteen captions in the grid's order, and it must
    // be written before the print button is pressed.
    report::WorkbookDescription d;
    d.baseName = kStocktake;
    for (const char *caption :
         {"商品类别", "商品名称", "单位", "库存数量", "库存金额", "盘点数量", "盘点金额", "赢亏数量",
          "赢亏金额", "辅助单位", "辅助库存数量", "辅助盘点数量", "辅助赢亏数量"})
        d.columns.push_back({QString::fromUtf8(caption), 10, QString(), report::CellAlign::General});
    ASSERT_EQ(report::WriteTemplate(d, station().path("model/" + report::TemplateFileName(kStocktake))),
              "OK");
    // Back to the first count: the print takes the selected one, and the second has no lines.
    grid->selectRow(0);
    const QString opened = fixture::PrintedWorkbook(form->findChild<QPushButton *>("Command3"));
    // An empty name means that no workbook was opened; the messages shown so far then go into the
    // failure text.
    ASSERT_FALSE(opened.isEmpty()) << answers.shown.join(" | ").toStdString();
    const lumora::testing::WorkbookSheet sheet(opened);
    EXPECT_EQ(sheet.qtext("A1"), "丽华酒楼--盘点单");
    EXPECT_EQ(sheet.qtext("A2"), "单号：20240505000001          盘点时间：2024-05-05 12:00:00");
    EXPECT_EQ(sheet.qtext("A3"), "库房：干货库");
    // 大米 is the third line, so the lines fill rows 5 to 7 and the totals stand in row 8.
    EXPECT_EQ(sheet.qtext("B7"), "大米");
    EXPECT_EQ(sheet.qtext("H7"), "-3.00");
    // The sheet's label ends in an ASCII colon, the grid's in a full-width one; the two texts are
    // not interchangeable.
    EXPECT_EQ(sheet.qtext("A8"), "合计:");
    EXPECT_EQ(sheet.qtext("I8"), "-3.50");
    EXPECT_EQ(sheet.qtext("M10"), "经手人：库管");

    // The void: a later count exists, so it is asked; No writes nothing, Yes voids.
    answers.answerTo[kLaterVouchersQuestion] = QMessageBox::No;
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(answers.last(), kLaterVouchersQuestion);
    // Read from the database, because a grid that was merely not refreshed would look the same.
    EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = '20240505000001'"), kValid);
    answers.answerTo[kLaterVouchersQuestion] = QMessageBox::Yes;
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(answers.last(), kVoucherVoided);
    EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = '20240505000001'"), kVoid);
    EXPECT_EQ(column(grid, 0), (QStringList{"20240506000001"})) << "the list shows valid ones";

    // Every state: the void one is listed, and voiding it again is refused.
    auto *state = form->findChild<QComboBox *>("Combo1");
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand below.
    state->setCurrentIndex(0);
    emit state->activated(0);
    EXPECT_EQ(column(grid, 0), (QStringList{"20240505000001", "20240506000001"}));
    grid->selectRow(0);
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(answers.last(), kVoucherAlreadyVoid);
}

// A TEST_P body runs only once its suite is instantiated, which is done here.
LUMORA_ON_BOTH_ENGINES(StocktakeQueryWindow);
