// The two payables report windows driven offscreen on both engines over the fixture of
// tests/stock/payable_report_fixture.h: opening on the remembered window with every supplier ticked,
// the query's grid and total, the category choice (an empty category refuses rather than listing
// everyone), and the print read back from the workbook it writes.
#include "../stock/payable_report_fixture.h"
#include "report/businessday.h"
#include "report/workbooktemplates.h"
#include "report_window_fixture.h"
#include "session/session.h"
#include "storekeeper/paymentsreport.h"
#include "storekeeper/unpaidreport.h"
#include "test_database.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <set>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;
using Sheet = lumora::testing::WorkbookSheet;

namespace {

// Both ends belong to the window: the expected rows include entries stamped exactly 2026-12-01
// 00:00:00 and 2026-12-31 23:59:59.
const report::TimeWindow kDecember{QDateTime(QDate(2026, 12, 1), QTime(0, 0, 0)),
                                   QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))};

// Drives both report windows through their common form type. The base class writes the templates,
// records the workbooks opened and signs the user out afterwards.
class PayableReportWindows : public stock::fixture::ReportWindowTest {
protected:
    void arrange() override {
        // The fixture is a free function that knows nothing of the test class, so it is handed a
        // small callback that runs each statement on this test's database.
        lumora::testing::InsertPayableFixture([this](const QString &sql) { exec(sql); });
        // The name matters as well as the number: it is printed as 制单人 on both sheets.
        session::SetCurrentUser({"us900001", "库管"});
    }
    QStringList templates() const override { return {kUnpaidReport, kPaymentsReport}; }

    // The holder owns the window and must outlive the pointer returned. That pointer is null if
    // the maker yields another type, which each test checks before using it.
    static PayableReportForm *Open(QWidget *(*make)(), std::unique_ptr<QWidget> *holder) {
        holder->reset(make());
        return qobject_cast<PayableReportForm *>(holder->get());
    }
    // Setting the index from code does not make Qt emit activated, which is kept for a user's
    // choice. It is emitted by hand, or the form would not react as it does to a click.
    static void ChooseCategory(PayableReportForm *form, int index) {
        form->categories()->setCurrentIndex(index);
        emit form->categories()->activated(index);
    }
};

TEST_P(PayableReportWindows, TheUnpaidReportListsAndPrintsWhatIsOwed) {
    // Written before the window is made, because the form takes its period from here on opening.
    ASSERT_EQ(report::WriteRememberedWindow(kDecember), "OK");
    std::unique_ptr<QWidget> holder;
    PayableReportForm *form = Open(MakeUnpaidReport, &holder);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "未付款报表");
    EXPECT_EQ(form->windowTitle(), "未付款报表");
    EXPECT_EQ(form->window(), kDecember) << "opens on the window the last report remembered";
    // --全部-- at index 0 and three categories after it, which the next test picks by index.
    EXPECT_EQ(form->categories()->count(), 4);
    EXPECT_EQ(form->categories()->itemText(0), "--全部--");
    ASSERT_EQ(form->suppliers()->count(), 4);
    EXPECT_TRUE(form->suppliers()->selection().all);
    EXPECT_TRUE(form->suppliers()->tickAllBox()->isChecked());
    EXPECT_EQ(form->countLabel()->objectName(), "Label7");
    EXPECT_EQ(form->countLabel()->text(), "共 0 条");

    // In this window Command4 runs the query and Command1 prints; in the payments window the two
    // are the other way round.
    Click(form, "Command4");
    // The total is 100.5 + 7 + 0 + 15.25 + 20 = 142.75. Rows are grouped by supplier name and,
    // within a name, ordered by time.
    EXPECT_EQ(Rows(form), (QStringList{"A蔬菜行|v01|100.5|王五|2026-12-01 00:00:00|早市",
                                       "A蔬菜行|v08|7|老王|2026-12-05 09:00:00|",
                                       "A蔬菜行|v02|0||2026-12-31 23:59:59|", // a NULL amount shows 0
                                       "B果园|v10|15.25|张三|2026-12-20 09:00:00|",
                                       "C肉铺|v06|20|王五|2026-12-13 09:00:00|", "合计：||142.75|||"}));
    EXPECT_EQ(form->grid()->rowSpan(0, 0), 3) << "two suppliers of one name stand as one block";
    // Five vouchers and the total row make 6.
    EXPECT_EQ(form->countLabel()->text(), "共 6 条") << "the total row counts";
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    Click(form, "Command1");
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/未付款报表")));
    const Sheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--未付款报表");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-01 00:00:00      截止时间：2026-12-31 23:59:59");
    EXPECT_EQ(s.text("A5"), "A蔬菜行");
    // The sheet's data starts in row 5, so the second line stands in row 6 and the total, the
    // sixth, in row 10.
    EXPECT_EQ(s.text("B6"), "v08");
    EXPECT_EQ(s.text("A10"), "合计：");
    EXPECT_EQ(s.text("C10"), "142.75");
    EXPECT_TRUE(s.numbers.count("C10")) << "the total is a number, not a text";
    EXPECT_EQ(s.text("E13"), "制单人：库管");
    EXPECT_EQ(s.text("A14"), "备注： 供应商： --全部-- 经手人： ");
    // The whole set is compared, so a merge too many fails just like a missing one. A5:A7 is the
    // same three-line block the grid shows.
    EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A7", "E13:F13", "A14:F14"}));

    // Every supplier unticked since the run: the print runs the query for the controls at the click,
    // which refuses them, and nothing prints; the grid keeps the run's rows.
    form->suppliers()->tickAll(false);
    Click(form, "Command1");
    EXPECT_EQ(messages.shown, QStringList{"请选择供应商！"});
    EXPECT_EQ(opened.size(), 1);
    // The caption row, five vouchers and the total, just as the first query left them.
    EXPECT_EQ(form->grid()->rows(), 7);
}

TEST_P(PayableReportWindows, ACategoryNarrowsTheListAndAnEmptyOneRefuses) {
    std::unique_ptr<QWidget> holder;
    PayableReportForm *form = Open(MakeUnpaidReport, &holder);
    ASSERT_NE(form, nullptr);
    form->setWindow(kDecember);
    // Everything is unticked first, so the ticks found after the choice must come from loading the
    // category and not from the state at opening.
    form->suppliers()->tickAll(false);

    ChooseCategory(form, 2); // 肉类: C肉铺 and the second A蔬菜行, every one ticked
    ASSERT_EQ(form->suppliers()->count(), 2);
    EXPECT_TRUE(form->suppliers()->selection().all);
    EXPECT_FALSE(form->suppliers()->tickAllBox()->isChecked()) << "全选 keeps its state";
    Click(form, "Command4");
    // Only the second A蔬菜行 belongs to this category, so v01 and v02 of its namesake are gone: 7 +
    // 20 = 27.
    EXPECT_EQ(Rows(form), (QStringList{"A蔬菜行|v08|7|老王|2026-12-05 09:00:00|",
                                       "C肉铺|v06|20|王五|2026-12-13 09:00:00|", "合计：||27|||"}));

    ChooseCategory(form, 3); // 干货 has no supplier: nobody is chosen, not everybody
    EXPECT_EQ(form->suppliers()->count(), 0);
    Click(form, "Command4");
    EXPECT_EQ(messages.shown, QStringList{"请选择供应商！"});
    // The caption, two vouchers and the total of the earlier query.
    EXPECT_EQ(form->grid()->rows(), 4) << "a refused query keeps the grid";
    EXPECT_EQ(report::ReadRememberedWindow(QDateTime::currentDateTime()), kDecember)
        << "the window is remembered even when the query is refused";

    // Back on all categories, but with every supplier unticked: the same refusal applies when the
    // list is full and nothing in it is ticked. The messages were not cleared, so two are
    // expected.
    ChooseCategory(form, 0);
    form->suppliers()->tickAll(false);
    Click(form, "Command4");
    EXPECT_EQ(messages.shown, (QStringList{"请选择供应商！", "请选择供应商！"}));
}

TEST_P(PayableReportWindows, ThePaymentsReportCountsValidPaymentsOnly) {
    std::unique_ptr<QWidget> holder;
    PayableReportForm *form = Open(MakePaymentsReport, &holder);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "已付款报表");
    EXPECT_EQ(form->countLabel()->objectName(), "Label5");
    form->setWindow(kDecember);

    // Here Command1 is the query, and it leaves no workbook behind: the print further down is the
    // first one opened.
    Click(form, "Command1");
    // A negative payment is listed and lowers the total: 80 - 12.5 + 30 + 0 = 97.5.
    EXPECT_EQ(Rows(form), (QStringList{"A蔬菜行|p2|80|王五|2026-12-01 00:00:00",
                                       "A蔬菜行|p5|-12.5|老王|2026-12-05 10:00:00",
                                       "B果园|p1|30|李王|2026-12-10 10:00:00",
                                       "C肉铺|p4|0||2026-12-31 23:59:59", "合计：||97.5||"}))
        << "the void payment p3 (50) is neither listed nor added";
    EXPECT_EQ(form->countLabel()->text(), "共 5 条");

    // Two of four suppliers and a handler, changed since the query: the print runs them first, and its
    // rows and remark are that run's.
    for (int i = 0; i < form->suppliers()->count(); ++i)
        form->suppliers()->setTicked(i, i < 2);
    // The handler is matched anywhere in the name: 王 finds both 王五 and 李王. It would find 老王 of p5
    // too, so that row is missing because its supplier is no longer ticked.
    form->handlerBox()->setText("王");
    Click(form, "Command4");
    // 80 + 30 = 110, and the sheet below must carry the same total.
    EXPECT_EQ(Rows(form), (QStringList{"A蔬菜行|p2|80|王五|2026-12-01 00:00:00",
                                       "B果园|p1|30|李王|2026-12-10 10:00:00", "合计：||110||"}));
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    const Sheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--已付款报表");
    // Two payments fill rows 5 and 6, so the total moves up to row 7; the signature and the remark
    // keep their distance of three and four rows below it.
    EXPECT_EQ(s.text("A7"), "合计：");
    EXPECT_EQ(s.text("C7"), "110");
    EXPECT_EQ(s.text("D10"), "制单人：库管");
    // A partial choice is spelled out name by name, each led by a quote mark, where a full one
    // prints --全部--.
    EXPECT_EQ(s.text("A11"), "备注： 供应商： 'A蔬菜行'B果园 经手人： 王");
    EXPECT_EQ(s.merges, (std::set<std::string>{"D10:E10", "A11:E11"}));

    // An empty answer: the header, and a total row with an empty amount.
    form->handlerBox()->setText("无此人");
    // The two suppliers are still ticked, so the query is accepted and simply finds nothing. That
    // is not a refusal: no message is shown and the old rows are replaced.
    Click(form, "Command1");
    EXPECT_EQ(Rows(form), QStringList{"合计：||||"});
    EXPECT_EQ(form->countLabel()->text(), "共 1 条");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

} // namespace

// A parameterised suite runs only once it is instantiated; this line does so for both database
// engines.
LUMORA_ON_BOTH_ENGINES(PayableReportWindows);
