// "打印" of each family of reports on the demo house, after a run and a change of the window, the type or
// a list, without "查询" again: the print runs the controls at the click first, so the workbook's window
// line, its filter line and its total are one run's, the grid shows that run, and the total is what the
// database holds over that window. A print of the row the grid stands on (the bill journal's) prints
// the row the user picked in that run, or nothing.
#include "cellarkeeper/barstatementform.h"
#include "db/decimal.h"
#include "demo_test.h"
#include "insightdesk/billjournal.h"
#include "insightdesk/cashierbymethod.h"
#include "insightdesk/combineddaily.h"
#include "insightdesk/memberconsumption.h"
#include "insightdesk/salesbyitem.h"
#include "insightdesk/salesbyplace.h"
#include "report/reportform.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "storekeeper/stockstatementform.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace lumora;

namespace {

// The demo's first three business days of December, and the middle one of them.
const report::TimeWindow kThreeDays{QDateTime(QDate(2026, 12, 1), QTime(5, 0)),
                                    QDateTime(QDate(2026, 12, 4), QTime(4, 59, 59))};
const report::TimeWindow kMiddleDay{QDateTime(QDate(2026, 12, 2), QTime(5, 0)),
                                    QDateTime(QDate(2026, 12, 3), QTime(4, 59, 59))};

// Every template in model/, the workbooks opened taken down in opened, the messages in messages.
class PrintRunsOnTheDemo : public lumora::testing::DemoTest {
protected:
    PrintRunsOnTheDemo() : DemoTest(3, 20, QDate(2026, 12, 3), 10) {}
    void SetUp() override {
        DemoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        session::SetCurrentUser({"us000001", "系统管理员"});
        QDir().mkpath(station().path("model"));
        for (const report::WorkbookDescription &d : report::WorkbookTemplates())
            ASSERT_EQ(
                report::WriteTemplate(d, station().path("model/" + report::TemplateFileName(d.baseName))),
                "OK");
        previous = report::SetWorkbookOpener([this](const QString &path) {
            opened << path;
            return true;
        });
    }
    void TearDown() override {
        report::SetWorkbookOpener(previous);
        session::ClearCurrentUser();
        DemoTest::TearDown();
    }

    QStringList opened;
    report::WorkbookOpener previous;
    lumora::testing::MessageRecorder messages;
};

report::TickList *ListNamed(report::ReportForm *form, const QString &name) {
    for (report::TickList *list : form->findChildren<report::TickList *>())
        if (list->name() == name)
            return list;
    return nullptr;
}

// Unticks the entry of the list that shows text.
void Untick(report::ReportForm *form, const QString &list, const QString &text) {
    report::TickList *found = ListNamed(form, list);
    ASSERT_NE(found, nullptr) << list.toStdString();
    for (int i = 0; i < found->count(); ++i)
        if (found->entryText(i) == text)
            return found->setTicked(i, false);
    FAIL() << list.toStdString() << " lists no " << text.toStdString();
}

// Picks the entry text of the combo that lists it.
void Pick(report::ReportForm *form, const QString &text) {
    for (QComboBox *combo : form->findChildren<QComboBox *>())
        if (const int at = combo->findText(text); at >= 0)
            return combo->setCurrentIndex(at);
    FAIL() << "no combo lists " << text.toStdString();
}

// A figure to the fen, from a cell's text or a statement's value.
std::optional<QString> Fen(const QString &text) {
    const auto value = db::UnitCost::Parse(text.trimmed());
    return value ? std::optional<QString>(value->fixedText(2)) : std::nullopt;
}

// The text of the cell in the row whose first cell reads rowLabel and the column captioned caption in
// the caption row, of a grid given as cell(row, column) over rows × columns.
QString CellOf(const std::function<QString(int, int)> &cell, int captionRow, int rows, int columns,
               const QString &rowLabel, const QString &caption) {
    int column = -1;
    for (int c = 0; c < columns && column < 0; ++c)
        if (cell(captionRow, c) == caption)
            column = c;
    for (int r = captionRow + 1; r < rows && column >= 0; ++r)
        if (cell(r, 0) == rowLabel)
            return cell(r, column);
    return QStringLiteral("(none)");
}

struct PrintCase {
    const char *family;
    QWidget *(*make)();
    report::TimeWindow run; // the window of the run before the change
    std::function<void(report::ReportForm *)> change;
    report::TimeWindow printed; // the window the print names
    const char *title;          // the end of the title in A1: the template of the controls at the click
    const char *filterPart;     // a part of the filter line or remark, as the change left the controls
    const char *rowLabel;       // the total's row, by its first cell
    const char *caption;        // and its column
    // The total over the printed window: its "?" take the window's start and end, in turn.
    const char *sql;
    bool movesTotal = true; // the change moves the total (a type shows the same sales otherwise)
};

// The last row of a sheet that holds a cell.
int LastRow(const lumora::testing::WorkbookSheet &sheet) {
    int last = 0;
    for (const auto &[ref, text] : sheet.cells)
        last = std::max(last, QString::fromStdString(ref).remove(QRegularExpression("^[A-Z]+")).toInt());
    return last;
}

} // namespace

TEST_P(PrintRunsOnTheDemo, EachFamilyPrintsTheRunOfTheControlsAtTheClick) {
    const PrintCase cases[] = {
        {.family = "cashier: the window",
         .make = &insightdesk::MakeCashierByMethodForm,
         .run = kThreeDays,
         .change = [](report::ReportForm *form) { form->setWindow(kMiddleDay); },
         .printed = kMiddleDay,
         .title = "收银报表（按付款方式）汇总",
         .filterPart = "类型：（汇总）",
         .rowLabel = "合计：",
         .caption = "收进金额",
         .sql = "select sum(case when syfkfs = '现金' then syfkjine - coalesce(syzhl, 0) else syfkjine end) "
                "from kovarin_sybb where syflag = '正常' and sytime >= ? and sytime <= ?"},
        {.family = "sales: a list",
         .make = &insightdesk::MakeSalesByItemForm,
         .run = kThreeDays,
         .change = [](report::ReportForm *form) { Untick(form, "商品类别", "酒水"); },
         .printed = kThreeDays,
         .title = "按商品（汇总）销售报表",
         .filterPart = "商品类别：（凉菜,热菜,海鲜,汤羹,主食,面点,饮料）",
         .rowLabel = "合计：",
         .caption = "折后金额",
         .sql =
             "select sum(b.dezhjine) from kovarin_dingdan a join kovarin_detail b on b.deudnbr = a.udrfnbr "
             "join kovarin_sp c on c.sprfnbr = b.despnbr join kovarin_splb d on d.usrfnbr = c.spusnbr "
             "where a.udflag = '完成' and a.udjztime >= ? and a.udjztime <= ? and b.dezsnbr is null "
             "and b.deutnbr is null and d.usname <> '酒水'"},
        // Every line counts once in the total, at every level.
        {.family = "department: the type",
         .make = &insightdesk::MakeSalesByDepartmentForm,
         .run = kThreeDays,
         .change = [](report::ReportForm *form) { Pick(form, "明细"); },
         .printed = kThreeDays,
         .title = "按部门销售报表（明细）",
         .filterPart = "类型：（明细）",
         .rowLabel = "合计：",
         .caption = "折后金额",
         .sql =
             "select sum(b.dezhjine) from kovarin_dingdan a join kovarin_detail b on b.deudnbr = a.udrfnbr "
             "where a.udflag = '完成' and a.udjztime >= ? and a.udjztime <= ? and b.dezsnbr is null "
             "and b.deutnbr is null",
         .movesTotal = false},
        // The month's inbound lies on its first day: the middle day's run holds none of it.
        {.family = "bar statement: the window",
         .make = &cellarkeeper::MakeBarInboundStatement,
         .run = kMiddleDay,
         .change = [](report::ReportForm *form) { form->setWindow(kThreeDays); },
         .printed = kThreeDays,
         .title = "(按货品名称对帐汇总)",
         .filterPart = "对帐方式： 按商品对帐汇总 开始时间： 2026-12-01 05:00:00",
         .rowLabel = "合计：",
         .caption = "金额",
         .sql = "select sum(d.yldemany * d.yldeprice) from js_master m join js_detail d "
                "on d.yldemanbr = m.ylmarfnbr where m.ylmaflag = '正常' and m.ylmatype = '酒水入库' "
                "and m.ylmadate >= ? and m.ylmadate <= ?"},
        {.family = "storeroom statement: the window",
         .make = &storekeeper::MakeInboundStatement,
         .run = kThreeDays,
         .change = [](report::ReportForm *form) { form->setWindow(kMiddleDay); },
         .printed = kMiddleDay,
         .title = "(按商品对帐汇总)",
         .filterPart = "对帐方式：按商品对帐汇总",
         .rowLabel = "合计：",
         .caption = "金额",
         .sql = "select sum(d.yldemany * d.yldeprice) from kovarin_ylmaster m join kovarin_yldetail d "
                "on d.yldemanbr = m.ylmarfnbr where m.ylmaflag = '正常' and m.ylmatype = '入库' "
                "and m.ylmadate >= ? and m.ylmadate <= ?"},
        // A bill counts when one of its payments in the window was made by a ticked method; its every
        // payment adds to 实收.
        {.family = "combined: a list",
         .make = &insightdesk::MakeCombinedDailyForm,
         .run = kThreeDays,
         .change = [](report::ReportForm *form) { Untick(form, "付款方式", "现金"); },
         .printed = kThreeDays,
         .title = "综合报表（综合日报）",
         .filterPart = "付款方式：（",
         .rowLabel = "合计:",
         .caption = "实收",
         .sql = "select sum(s.syss) from kovarin_sybb s join kovarin_dingdan d on d.udrfnbr = s.syudnbr "
                "where s.syflag = '正常' and d.udflag = '完成' and d.udjztime >= ? and d.udjztime <= ? "
                "and exists (select 1 from kovarin_sybb p where p.syudnbr = d.udrfnbr and p.syflag = '正常' "
                "and p.sytime >= ? and p.sytime <= ? and p.syfkfs <> '现金')"},
        {.family = "member report: a list",
         .make = &insightdesk::MakeMemberConsumptionForm,
         .run = kThreeDays,
         .change = [](report::ReportForm *form) { Untick(form, "付款方式", "现金"); },
         .printed = kThreeDays,
         .title = "会员消费记录表",
         .filterPart = "付款方式：",
         .rowLabel = "合计：",
         .caption = "消费金额",
         .sql = "select sum(s.syfkjine) from kovarin_sybb s join kovarin_hygl g on g.hgrfnbr = s.syhuiyuanid "
                "join kovarin_dingdan d on d.udrfnbr = s.syudnbr where s.syflag = '正常' and s.sytime >= ? "
                "and s.sytime <= ? and s.syfkfs <> '现金'"},
    };
    for (const PrintCase &c : cases) {
        SCOPED_TRACE(c.family);
        std::unique_ptr<QWidget> widget(c.make());
        auto *form = qobject_cast<report::ReportForm *>(widget.get());
        ASSERT_NE(form, nullptr);
        form->setWindow(c.run);
        form->runQuery();
        ASSERT_TRUE(report::WaitForReportWorkers());
        ASSERT_TRUE(form->filled()) << messages.shown.join("; ").toStdString();
        const QString before = CellOf([form](int r, int col) { return form->grid()->text(r, col); }, 0,
                                      form->grid()->rows(), form->grid()->columns(), c.rowLabel, c.caption);

        c.change(form);
        opened.clear();
        form->findChild<QPushButton *>(form->frame().printName)->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
        ASSERT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
        ASSERT_EQ(opened.size(), 1);
        const lumora::testing::WorkbookSheet sheet(opened[0]);
        const auto cellText = [&sheet](int r, int col) {
            return sheet.qtext((QString(QChar(u'A' + col)) + QString::number(r + 1)).toStdString());
        };

        // The title, the window line and the filter line are the controls' at the click.
        EXPECT_TRUE(sheet.qtext("A1").endsWith(QString::fromUtf8(c.title)))
            << sheet.qtext("A1").toStdString();
        EXPECT_TRUE(sheet.qtext("A2").contains(c.printed.startText()) &&
                    sheet.qtext("A2").contains(c.printed.endText()))
            << sheet.qtext("A2").toStdString();
        bool filterShown = false;
        for (const auto &[ref, text] : sheet.cells)
            filterShown =
                filterShown || QString::fromStdString(text).contains(QString::fromUtf8(c.filterPart));
        EXPECT_TRUE(filterShown) << c.filterPart;

        // The total is the run's of those controls: the grid shows it, and the database agrees.
        // The captions stand in row 4, or in row 5 under a row of group captions.
        QString printedTotal = CellOf(cellText, 3, LastRow(sheet), 17, c.rowLabel, c.caption);
        if (printedTotal == "(none)")
            printedTotal = CellOf(cellText, 4, LastRow(sheet), 17, c.rowLabel, c.caption);
        const QString shownTotal =
            CellOf([form](int r, int col) { return form->grid()->text(r, col); }, 0, form->grid()->rows(),
                   form->grid()->columns(), c.rowLabel, c.caption);
        QVariantList bounds;
        for (int i = 0; i < QString::fromUtf8(c.sql).count(QLatin1Char('?')); ++i)
            bounds << (i % 2 == 0 ? c.printed.startText() : c.printed.endText());
        const QString expected = scalar(QString::fromUtf8(c.sql), bounds);
        ASSERT_TRUE(Fen(expected)) << expected.toStdString();
        EXPECT_EQ(Fen(printedTotal), Fen(expected)) << printedTotal.toStdString();
        EXPECT_EQ(Fen(shownTotal), Fen(expected)) << shownTotal.toStdString();
        if (c.movesTotal) {
            EXPECT_NE(Fen(before), Fen(expected)) << "the change moves the total: " << before.toStdString();
        }
        EXPECT_TRUE(form->shownFilters() == form->currentFilters());
    }
}

// The bill journal: a bill picked in the middle of a run, a control changed that keeps it, and
// "打印": the new run stands on that bill and the sheet is its. A change that drops it prints nothing.
TEST_P(PrintRunsOnTheDemo, APrintOfThePickedRowPrintsThatRowOfTheNewRun) {
    const int waiterColumn = 9; // 服务员 in the bill list
    struct PickCase {
        const char *change;
        std::function<void(report::ReportForm *, const QString &waiter)> apply;
        bool keeps; // the new run lists the picked bill
    };
    const PickCase cases[] = {
        {"the end a second earlier",
         [](report::ReportForm *form, const QString &) {
             form->setWindow({kThreeDays.start, kThreeDays.end.addSecs(-1)});
         },
         true},
        {"the first character of its waiter typed",
         [](report::ReportForm *form, const QString &waiter) {
             form->findChild<QLineEdit *>("Text2")->setText(waiter.left(1));
         },
         true},
        {"a waiter nobody is",
         [](report::ReportForm *form, const QString &) {
             form->findChild<QLineEdit *>("Text2")->setText("无此人");
         },
         false},
    };
    for (const PickCase &c : cases) {
        SCOPED_TRACE(c.change);
        std::unique_ptr<QWidget> widget(insightdesk::MakeBillJournalForm());
        auto *form = qobject_cast<report::ReportForm *>(widget.get());
        ASSERT_NE(form, nullptr);
        form->setWindow(kThreeDays);
        form->runQuery();
        ASSERT_TRUE(report::WaitForReportWorkers());
        ASSERT_GT(form->grid()->dataRowCount(), 6);
        const int picked = 5; // a row of the grid, not its first
        form->grid()->setCurrentIndex(form->grid()->model()->index(picked - 1, 0));
        ASSERT_TRUE(report::WaitForReportWorkers());
        const QString bill = form->grid()->text(picked, 0);
        ASSERT_NE(bill, form->grid()->text(1, 0));

        c.apply(form, form->grid()->text(picked, waiterColumn));
        opened.clear();
        messages.shown.clear();
        messages.titles.clear();
        form->findChild<QPushButton *>(form->frame().printName)->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
        EXPECT_TRUE(form->shownFilters() == form->currentFilters()) << "the grid shows the new run";
        if (!c.keeps) {
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(messages.shown, QStringList{"请选择要打印的记录！"});
            EXPECT_EQ(messages.titles, QStringList{"错误信息"});
            continue;
        }
        ASSERT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(form->grid()->text(form->grid()->currentIndex().row() + 1, 0), bill);
        EXPECT_EQ(lumora::testing::WorkbookSheet(opened[0]).qtext("A3"), "帐单号：" + bill);
    }
}

LUMORA_ON_BOTH_ENGINES(PrintRunsOnTheDemo);
