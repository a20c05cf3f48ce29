// "打印" of every insightdesk report with tick lists, on the demo restaurant: after a run, the list its
// print checks first left with nothing ticked refuses the print with that list's message, and no
// workbook is written or opened.
#include "db/status.h"
#include "demo.h"
#include "demo_test.h"
#include "insightdesk/baselists.h"
#include "insightdesk/billjournal.h"
#include "insightdesk/billstatistics.h"
#include "insightdesk/cancelleddishes.h"
#include "insightdesk/cashierbybill.h"
#include "insightdesk/cashierbycashier.h"
#include "insightdesk/cashierbymethod.h"
#include "insightdesk/combineddaily.h"
#include "insightdesk/combinedmonthly.h"
#include "insightdesk/combinedone.h"
#include "insightdesk/discountreport.h"
#include "insightdesk/gifts.h"
#include "insightdesk/memberconsumption.h"
#include "insightdesk/promotionreport.h"
#include "insightdesk/rankings.h"
#include "insightdesk/returneddishes.h"
#include "insightdesk/roundingreport.h"
#include "insightdesk/salesbycategory.h"
#include "insightdesk/salesbyitem.h"
#include "insightdesk/salesbyplace.h"
#include "insightdesk/salesbytable.h"
#include "insightdesk/staffsales.h"
#include "report/businessday.h"
#include "report/reportform.h"
#include "report/workbooktemplates.h"
#include "sales_fixture.h"
#include "test_database.h"
#include "test_messages.h"

#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::DatabaseTest;

namespace {

// Holds the one business day all reports here are run for. The test makes each form, runs it once
// with its lists as they start, unticks a single list and clicks print, so the refusal can only
// come from that list.
class PrintRefusalsOnTheDemo : public lumora::testing::DemoTest {
protected:
    // The base constructor runs before any member of this class is set up; reading kDay here works
    // because it is static and already initialised when a test is constructed.
    PrintRefusalsOnTheDemo() : DemoTest(1, 30, kDay) {}
    inline static const QDate kDay = QDate(2026, 12, 30);
};

// Matches the object name of the inner list widget, not that of the TickList around it. Gives null
// when the form has no such list, so callers must check.
report::TickList *ListNamed(QWidget *form, const QString &objectName) {
    for (report::TickList *list : form->findChildren<report::TickList *>())
        if (list->list()->objectName() == objectName)
            return list;
    return nullptr;
}

} // namespace

TEST_P(PrintRefusalsOnTheDemo, TheFirstListUntickedAfterTheRunRefusesThePrint) {
    lumora::testing::ExportSession exports(station());
    QStringList names;
    // Every known workbook gets a template, so a missing one cannot be the reason that no workbook
    // is opened.
    for (const report::WorkbookDescription &d : report::WorkbookTemplates())
        names << d.baseName;
    ASSERT_TRUE(exports.writeTemplates(names));
    struct Case {
        const char *report;
        // A function pointer, so that each form is built inside the loop, once the message
        // recorder is there.
        QWidget *(*make)();
        const char *list;    // the list the print checks first
        const char *refusal; // its message
    };
    // The message follows from the list: ListView1 asks for an area, ListView3 for an item
    // category, ListView5 for a payment method. A new report needs the list its print checks
    // first, otherwise another message or none appears.
    const Case cases[] = {
        {"收银报表收银员", &MakeCashierByCashierForm, "ListView1", "请选择区域！"},
        {"收银报表帐单", &MakeCashierByBillForm, "ListView1", "请选择区域！"},
        {"收银报表付款方式", &MakeCashierByMethodForm, "ListView1", "请选择区域！"},
        {"抹零统计", &MakeRoundingReportForm, "ListView1", "请选择区域！"},
        {"折扣报表", &MakeDiscountReportForm, "ListView3", "请选择商品类别！"},
        {"促销报表", &MakePromotionReportForm, "ListView3", "请选择商品类别！"},
        {"帐单流水", &MakeBillJournalForm, "ListView1", "请选择区域！"},
        {"帐单统计", &MakeBillStatisticsForm, "ListView1", "请选择区域！"},
        {"退菜报表", &MakeReturnedDishesForm, "ListView3", "请选择商品类别！"},
        {"取消菜报表", &MakeCancelledDishesForm, "ListView3", "请选择商品类别！"},
        {"赠送报表", &MakeGiftsForm, "ListView3", "请选择商品类别！"},
        {"综合日报", &MakeCombinedDailyForm, "ListView1", "请选择区域！"},
        {"综合月报", &MakeCombinedMonthlyForm, "ListView1", "请选择区域！"},
        {"综合报表一", &MakeCombinedOneForm, "ListView1", "请选择区域！"},
        {"销售报表按商品类别", &MakeSalesByCategoryForm, "ListView3", "请选择商品类别！"},
        {"销售报表按商品", &MakeSalesByItemForm, "ListView3", "请选择商品类别！"},
        {"销售报表按区域", &MakeSalesByAreaForm, "ListView3", "请选择商品类别！"},
        {"销售报表按部门", &MakeSalesByDepartmentForm, "ListView3", "请选择商品类别！"},
        {"销售报表按台位", &MakeSalesByTableForm, "ListView3", "请选择商品类别！"},
        {"销售报表按服务员", &MakeWaiterSalesForm, "ListView3", "请选择商品类别！"},
        {"销售报表按收银员", &MakeCashierSalesForm, "ListView3", "请选择商品类别！"},
        {"销售报表按开单人", &MakeOrderTakerSalesForm, "ListView3", "请选择商品类别！"},
        {"商品销售排行", &MakeItemRankingForm, "ListView3", "请选择商品类别！"},
        {"台位销售排行榜", &MakeTableRankingForm, "ListView1", "请选择区域！"},
        {"翻台率排行榜", &MakeTurnoverRankingForm, "ListView1", "请选择区域！"},
        {"商品列表", &MakeItemListForm, "ListView3", "请选择商品类别！"},
        {"会员消费记录", &MakeMemberConsumptionForm, "ListView5", "请选择付款方式！"},
    };
    // Shared by all the cases, so each must leave it empty for the next. A failed ASSERT ends the
    // whole test, and the reports after it are not tried.
    lumora::testing::MessageRecorder messages;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.report);
        std::unique_ptr<QWidget> widget(c.make());
        auto *form = qobject_cast<report::ReportForm *>(widget.get());
        ASSERT_NE(form, nullptr);
        report::TickList *list = ListNamed(form, QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr);
        // On an empty list, unticking would change nothing and the case would prove nothing.
        ASSERT_GT(list->count(), 0) << "the demo fills the list";
        if (form->timeWindowShown())
            form->setWindow(report::BusinessDayWindow(kDay));
        form->runQuery();
        // The rows come from worker threads, so filled() is read only after they end.
        ASSERT_TRUE(report::WaitForReportWorkers());
        ASSERT_TRUE(form->filled()) << messages.shown.join("; ").toStdString();
        ASSERT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

        // Unticked only now: the grid still shows the good run, and the print has to look at the
        // ticks as they are at the click.
        list->tickAll(false);
        auto *print = form->findChild<QPushButton *>(form->frame().printName);
        ASSERT_NE(print, nullptr);
        print->click();
        EXPECT_FALSE(form->exporting());
        // Waits even though no export should be running, so that a stray worker could not write
        // its file after the folder is checked.
        ASSERT_TRUE(report::WaitForReportWorkers());
        EXPECT_EQ(messages.shown, QStringList({QString::fromUtf8(c.refusal)}));
        EXPECT_EQ(messages.titles, QStringList({"信息"}));
        EXPECT_TRUE(exports.opened.isEmpty());
        // Hidden files are asked for explicitly because QDir leaves them out by default.
        EXPECT_EQ(QDir(station().path("temp")).entryList(QDir::Files | QDir::Hidden), QStringList());
        messages.shown.clear();
        messages.titles.clear();
    }
}

LUMORA_ON_BOTH_ENGINES(PrintRefusalsOnTheDemo);
