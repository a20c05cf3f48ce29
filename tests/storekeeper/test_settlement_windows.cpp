// The settlement's windows and workbooks on the hand-worked history of tests/stock/settlement_fixture.h:
// a month not yet over, the workbooks of the list and of a saved settlement, and the two windows
// offscreen.
#include "../stock/settlement_fixture.h"
#include "db/settings.h"
#include "db/status.h"
#include "platform/messages.h"
#include "print_waits.h"
#include "report/workbook.h"
#include "report/workbooktemplates.h"
#include "storekeeper/settlementbook.h"
#include "storekeeper/settlementform.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;
using namespace lumora::stock::fixture;

namespace {

// Adds only the template to the shared fixture; the vouchers, the user and the storerooms come
// from its base. The own class name keeps these tests a suite of their own.
class SettlementWindows : public Settlement {
protected:
    // On failure ASSERT_* returns from this method alone, and the calling test goes on without a
    // template.
    void writeTemplate() {
        QDir().mkpath(station().path("model"));
        const report::WorkbookDescription *d = report::FindWorkbookTemplate(kSettlementWorkbook);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(report::WriteTemplate(
                      *d, station().path("model/" + report::TemplateFileName(kSettlementWorkbook))),
                  "OK");
    }
};

} // namespace

TEST_P(SettlementWindows, AMonthIsSettledOnlyOnceItsInstantHasPassed) {
    // Settled on the month's last day at its last second, the current month is always still running.
    exec("update kovarin_dict set dtnbr = '31' where dttype = '结算日期'");
    // The month is taken from the server's time, so the test and the refusal do not disagree when
    // the two clocks straddle midnight.
    const QDate today = QDateTime::fromString(lumora::testing::ServerTime(), kStockTimeFormat).date();
    ASSERT_TRUE(today.isValid());
    // Only the year and month of this date are used, so it does not matter that Qt shortens a day
    // the earlier month lacks.
    const QDate last = today.addMonths(-1);
    const SettlementMonth current{S1, today.year(), today.month()}, previous{S1, last.year(), last.month()};

    SettlementResult result;
    EXPECT_EQ(ComputeSettlement(current, &result).status, kSettlementMonthNotOver);
    QString key;
    const db::Outcome refused = SaveSettlement(current, {A, B, C, E}, kUser, "库管", &key);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.status, kSettlementMonthNotOver);
    // The refused save gives no key, and the counts below show that it left no rows either.
    EXPECT_TRUE(key.isEmpty());
    EXPECT_EQ(scalar("select count(*) from kovarin_kfpdmaster"), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_kfpddetail"), "0");

    // The window computing today's month says why it lists nothing.
    lumora::testing::MessageRecorder messages;
    std::unique_ptr<QWidget> form(MakeSettlementForm());
    form->findChild<QDateEdit *>("DTPicker5")->setDate(today);
    form->findChild<QPushButton *>("Command1")->click();
    // With no message recorded, value() returns an empty string and the comparison fails without
    // reading past the list.
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kSettlementMonthNotOver);
    EXPECT_EQ(form->findChild<QTreeWidget *>("ListView2")->topLevelItemCount(), 0);

    // The month before has passed its instant, so the same items that were refused above can now
    // be saved.
    ASSERT_TRUE(SaveSettlement(previous, {A, B, C, E}, kUser, "库管", &key).ok());
    EXPECT_EQ(key, last.toString("yyyyMM") + "001");
    // The table holds a single header, since the refused save wrote none. Day 31 falls back to the
    // month's last day, for example 30 April.
    EXPECT_EQ(scalar("select ylmadate from kovarin_kfpdmaster"),
              QDateTime(QDate(last.year(), last.month(), last.daysInMonth()), QTime(23, 59, 59))
                  .toString(kStockTimeFormat));
}

TEST_P(SettlementWindows, WorkbooksOfTheListAndOfASavedSettlement) {
    writeTemplate();
    SettlementResult result;
    ASSERT_TRUE(ComputeSettlement({S1, 2024, 4}, &result).ok());
    SettlementListPrint print;
    print.companyName = "丽华酒楼";
    print.storeroomName = "干货库";
    print.operatorName = "库管";
    print.userName = "库管";
    print.categories = TickedCategoriesText({"干货", "调料"}, 2);
    print.printedAt = At("2024-04-26 08:00:00");
    // The lines go in as AsStored gives them. Quantities keep their third decimal there, which the
    // subtotals below depend on.
    for (const SettlementLine &l : result.lines)
        print.lines.append(AsStored(l));
    // Both prints use the same data and the same printedAt, so neither can be what tells the files
    // apart.
    const report::WorkbookOutcome first = report::FillWorkbook(SettlementListWorkbook(print));
    const report::WorkbookOutcome second = report::FillWorkbook(SettlementListWorkbook(print));
    ASSERT_EQ(first.status, "OK");
    ASSERT_EQ(second.status, "OK");
    EXPECT_NE(first.path, second.path) << "two prints in one moment";
    EXPECT_TRUE(QFileInfo(first.path).fileName().startsWith(kSettlementWorkbook));

    const lumora::testing::WorkbookSheet s(first.path);
    EXPECT_EQ(s.qtext("A1"), "丽华酒楼--结算单");
    EXPECT_EQ(s.qtext("A3"), "库房： 干货库");
    EXPECT_EQ(s.qtext("J3"), "打印日期：2024-04-26 08:00:00");
    EXPECT_EQ(s.qtext("E4"), "期初数量") << "the template's captions";
    // Four texts, then opening, inbound, outbound and closing by three columns each, then the unit
    // price: 24.00 / 9 = 2.67. Column R stays empty.
    EXPECT_EQ(s.row(5, 'R'),
              "干货|大米|斤|袋|0.00|0.00|0.00|11.00|29.00|1.00|2.00|5.00|0.00|9.00|24.00|1.00|2.67|");
    EXPECT_EQ(s.row(7, 'R'), "小计：||||0.00|0.00|0.00|15.00|41.00|1.00|2.00|5.00|0.00|13.00|36.00|1.00||");
    EXPECT_EQ(s.qtext("A8"), "调料");
    // 盐 5 and 花椒's 1.005 in, 0.004 out: the quantities summed whole, the amounts as shown.
    EXPECT_EQ(s.row(10, 'R'), "小计：||||0.00|0.00|0.00|6.005|6.01|0.00|0.004|0.00|0.00|6.001|6.00|0.00||");
    // Quantities: 15 + 6.005 = 21.005 in, 2 + 0.004 = 2.004 out, 13 + 6.001 = 19.001 at closing.
    // Amounts add up from two decimals: 41.00 + 6.01 = 47.01. A whole quantity still shows two
    // decimals.
    EXPECT_EQ(s.row(11, 'R'),
              "合计：||||0.00|0.00|0.00|21.005|47.01|1.00|2.004|5.00|0.00|19.001|42.00|1.00||");
    // The category cell spans its two items; the subtotal in row 7 is outside the merge.
    EXPECT_TRUE(s.merges.count("A5:A6"));
    EXPECT_TRUE(s.numbers.count("I5"));
    bool conditionFound = false;
    // The condition line is searched for in all cells, so its place below the list is not fixed by
    // this test.
    for (const auto &[ref, text] : s.cells)
        conditionFound |=
            QString::fromStdString(text) == "查询条件：商品类别：全部；经手人：库管；库房：干货库";
    EXPECT_TRUE(conditionFound);

    // A saved settlement: the number line, amounts summed, quantities not.
    QString key;
    ASSERT_TRUE(SaveSettlement({S1, 2024, 4}, Items(result.lines), kUser, "库管", &key).ok());
    SavedSettlementPrint saved;
    saved.companyName = "丽华酒楼";
    saved.key = key;
    saved.storeroomName = "干货库";
    saved.at = "2024-04-25 23:59:59";
    saved.userName = "库管";
    saved.printedAt = At("2024-04-26 09:00:00");
    // Read from the database by key, so the second workbook shows what the save stored.
    ASSERT_EQ(ReadSettlementLines(key, &saved.lines), db::kOk);
    const report::WorkbookOutcome query = report::FillWorkbook(SavedSettlementWorkbook(saved));
    ASSERT_EQ(query.status, "OK");
    const lumora::testing::WorkbookSheet q(query.path);
    EXPECT_EQ(q.qtext("A2"), "单号：202404001    库房：干货库    结算时间：2024-04-25 23:59:59");
    EXPECT_EQ(q.qtext("M2"), "打印时间：2024-04-26 09:00:00");
    // A6 lies under the merged category cell A5:A6.
    EXPECT_EQ(q.row(6, 'R'),
              "|面粉|斤|袋|0.00|0.00|0.00|4.00|12.00|0.00|0.00|0.00|0.00|4.00|12.00|0.00|3.00|");
    // Sums stand only under the amounts, in columns F, I, L and O. The grand total in row 11 has
    // the same shape.
    EXPECT_EQ(q.row(7, 'R'), "小计：|||||0.00|||41.00|||5.00|||36.00|||");
    EXPECT_EQ(q.row(11, 'R'), "合计：|||||0.00|||47.01|||5.00|||42.00|||");
}

TEST_P(SettlementWindows, WindowsComputeSaveListAndVoidOffscreen) {
    lumora::testing::MessageRecorder messages;
    // The range is set before the windows are made and covers all of 2024, so April's settlement
    // lies inside it.
    db::WriteIni("设置", "开始时间", "2024-01-01 00:00:00");
    db::WriteIni("设置", "截止时间", "2024-12-31 23:59:59");

    std::unique_ptr<QWidget> form(MakeSettlementForm());
    auto *rooms = form->findChild<QComboBox *>("Combo1");
    ASSERT_NE(rooms, nullptr);
    // The user's two storerooms.
    EXPECT_EQ(rooms->count(), 2);
    form->findChild<QDateEdit *>("DTPicker5")->setDate(QDate(2024, 4, 1));
    form->findChild<QPushButton *>("Command1")->click();
    auto *list = form->findChild<QTreeWidget *>("ListView2");
    ASSERT_EQ(list->topLevelItemCount(), 4) << messages.shown.join("/").toStdString();
    EXPECT_EQ(list->topLevelItem(0)->text(16), "2.67");
    // 盐 is the third line. Taking it out leaves three for the print and the save that follow, so
    // the saved settlement has three detail rows.
    list->topLevelItem(2)->setSelected(true); // 盐
    form->findChild<QPushButton *>("Command5")->click();
    EXPECT_EQ(list->topLevelItemCount(), 3);

    // The list's print, written off the interface thread as the list stands; "退出" on the way stops it.
    writeTemplate();
    // The folder is made beforehand because the stopped-print checks below are given its path.
    QDir().mkpath(station().path("temp"));
    // An empty path means no workbook came out; the recorded messages are then shown as the
    // reason.
    const QString listed = PrintedWorkbook(form->findChild<QPushButton *>("Command4"));
    ASSERT_FALSE(listed.isEmpty()) << messages.shown.join("/").toStdString();
    {
        const lumora::testing::WorkbookSheet s(listed);
        EXPECT_EQ(s.qtext("A1"), "丽华酒楼--结算单");
        EXPECT_EQ(s.qtext("A3"), "库房： 干货库");
        EXPECT_EQ(s.row(5, 'R'),
                  "干货|大米|斤|袋|0.00|0.00|0.00|11.00|29.00|1.00|2.00|5.00|0.00|9.00|24.00|1.00|2.67|");
    }
    // The window is shown first, since the next step closes it while a print is under way.
    form->show();
    // Command4 prints and Command3 leaves in this window.
    ExpectCloseStopsThePrint(
        form->findChild<QPushButton *>("Command4"),
        [&] { form->findChild<QPushButton *>("Command3")->click(); }, station().path("temp"));
    // Neither the finished print nor the stopped one has changed the list. The window object
    // outlives its closing, as the unique_ptr owns it, so the save below can still be clicked.
    EXPECT_EQ(list->topLevelItemCount(), 3);
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kSettlementSaved);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(scalar("select count(*) from kovarin_kfpddetail where yldemanbr = '202404001'"), "3");
    // The save emptied the list, so a second click has nothing to work on.
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kNothingToSave);

    std::unique_ptr<QWidget> query(MakeSettlementQueryForm());
    auto *grid = query->findChild<QTableView *>("DataGrid1");
    ASSERT_NE(grid, nullptr);
    // One row without any click: the list is loaded when the window is made.
    EXPECT_EQ(grid->model()->rowCount(), 1);
    auto *lines = query->findChild<QTableWidget *>("MSFlexGrid1");
    EXPECT_EQ(lines->rowCount(), 6); // 大米, 面粉, 小计, 花椒, 小计, 合计
    EXPECT_EQ(lines->item(5, 0)->text(), "合计：");

    // The saved settlement's print alike.
    const QString saved = PrintedWorkbook(query->findChild<QPushButton *>("Command3"));
    ASSERT_FALSE(saved.isEmpty()) << messages.shown.join("/").toStdString();
    {
        // Only the start of the line is compared here; the instant itself is left out.
        const lumora::testing::WorkbookSheet q(saved);
        EXPECT_TRUE(q.qtext("A2").startsWith("单号：202404001    库房：干货库    结算时间："))
            << q.qtext("A2").toStdString();
        EXPECT_EQ(q.row(6, 'R'),
                  "|面粉|斤|袋|0.00|0.00|0.00|4.00|12.00|0.00|0.00|0.00|0.00|4.00|12.00|0.00|3.00|");
    }
    query->show();
    // The roles are the other way round from the settlement window: here Command3 prints and
    // Command4 leaves.
    ExpectCloseStopsThePrint(
        query->findChild<QPushButton *>("Command3"),
        [&] { query->findChild<QPushButton *>("Command4")->click(); }, station().path("temp"));
    // The void comes last, because it takes the settlement off the list that the prints above
    // needed.
    query->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kVoidDone);
    EXPECT_EQ(scalar("select ylmaflag from kovarin_kfpdmaster where ylmarfnbr = '202404001'"), kVoid);
    EXPECT_EQ(grid->model()->rowCount(), 0) << "the list shows valid ones";
}

// Without an instantiation GoogleTest would run none of this suite's TEST_P bodies.
LUMORA_ON_BOTH_ENGINES(SettlementWindows);
