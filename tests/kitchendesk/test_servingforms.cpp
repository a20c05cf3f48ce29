// kitchendesk's windows driven offscreen on the serving-time day of test_serving_floor.h: the main
// window's menu and rights, the standard serving times form with its save and refusals, and the
// statistics form from its remembered window through a query to its workbook.
#include "db/settings.h"
#include "kitchendesk/mainwindow.h"
#include "kitchendesk/servingbook.h"
#include "kitchendesk/servingstats.h"
#include "kitchendesk/standardtimes.h"
#include "platform/listgrid.h"
#include "report/reportform.h"
#include "report/reportgrid.h"
#include "report/workbooktemplates.h"
#include "test_messages.h"
#include "test_serving_floor.h"
#include "test_wait.h"
#include "window_fit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <iterator>

using namespace lumora;
using namespace lumora::kitchendesk;
using lumora::testing::ExpectOneRow;
using lumora::testing::kServingDay;
using lumora::testing::MessageRecorder;
using lumora::testing::PlaceOf;
using lumora::testing::PlaceOfCaption;
using lumora::testing::SameRow;
using lumora::testing::ServingFloor;

namespace {

class ServingFormsTest : public ServingFloor {
protected:
    QString minutesOf(const char *item) {
        return scalar("select spsctime from kovarin_sp where sprfnbr = ?", {QString::fromLatin1(item)});
    }
};

// The shown cells of a list row (row 1 the first below the captions).
QStringList Row(const report::ReportGrid *grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid->columns(); ++c)
        cells << grid->text(row, c);
    return cells;
}

QStringList Heads(const report::ReportGrid *grid) {
    return Row(grid, 0);
}

// The list's result rows.
int Listed(const ServingStatsForm &form) {
    return form.grid()->dataRowCount();
}

// Until the form's query, and the print that follows it, have ended.
bool Settle(const ServingStatsForm &form) {
    QDeadlineTimer deadline(lumora::testing::kEventWaitMs);
    do {
        if (!report::WaitForReportWorkers(int(deadline.remainingTime())))
            return false;
    } while (form.busy() && !deadline.hasExpired());
    return !form.busy();
}

void Snapshot(QWidget &form, const char *name) {
#ifdef LUMORA_SCREENSHOT_DIR
    form.resize(1280, 720);
    form.show();
    QApplication::processEvents();
    QDir().mkpath(LUMORA_SCREENSHOT_DIR);
    EXPECT_TRUE(form.grab().save(QString(LUMORA_SCREENSHOT_DIR) + "/" + name));
#endif
}

TEST_P(ServingFormsTest, MainWindowOpensEachFormOnlyWithItsRight) {
    MessageRecorder messages;
    KitchenMainWindow window;
    EXPECT_EQ(window.findChild<QMenu *>("jc")->title(), "后厨管理");
    struct Case {
        const char *action, *right, *refusal, *form;
    };
    const Case cases[] = {
        {"splb", "rt000107", "您没有标准上菜时间管理的权限！", "标准上菜时间管理"},
        {"splbmx", "rt000108", "您没有后厨上菜统计的权限！", "后厨上菜统计"},
    };
    for (const Case &c : cases) {
        QAction *action = window.findChild<QAction *>(c.action);
        ASSERT_NE(action, nullptr) << c.action;
        const auto before = window.mdiArea()->subWindowList().size();
        action->trigger();
        EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(window.mdiArea()->subWindowList().size(), before) << c.action;
        messages.shown.clear();

        grant(c.right);
        action->trigger();
        action->trigger(); // the second opening replaces the first
        QCoreApplication::processEvents();
        int open = 0;
        for (QMdiSubWindow *sub : window.mdiArea()->subWindowList())
            open += sub->widget() && sub->widget()->objectName() == QString::fromUtf8(c.form);
        EXPECT_EQ(open, 1) << c.action;
    }
    window.findChild<QAction *>("chuichu")->trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST_P(ServingFormsTest, StandardTimesSaveKeepsTheSavedItemCurrent) {
    MessageRecorder messages;
    StandardTimesForm form;
    auto *names = form.findChild<QComboBox *>("Combo2");
    auto *minutes = form.findChild<QLineEdit *>("Text5");
    auto *save = form.findChild<QPushButton *>("Command2");
    ASSERT_EQ(names->count(), 3);
    EXPECT_EQ(names->itemText(1), "凉菜");
    EXPECT_EQ(form.findChild<QLabel *>("Label19")->text(), "共 2 条");
    EXPECT_EQ(form.currentItemKey(), "sp000002") << "the last item of the list";
    EXPECT_EQ(minutes->text(), "15");
    Snapshot(form, "kitchendesk-standardtimes.png");

    form.grid()->setCurrentRow(0);
    EXPECT_EQ(minutes->text(), "10");
    minutes->setText("20");
    save->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    EXPECT_EQ(minutesOf("sp000001").toDouble(), 20.0);
    EXPECT_EQ(form.currentItemKey(), "sp000001") << "the saved item stays current";
    EXPECT_EQ(minutes->text(), "20");
    // So a second save writes the same item again, never the last one.
    minutes->setText("25");
    save->click();
    EXPECT_EQ(minutesOf("sp000001").toDouble(), 25.0);
    EXPECT_EQ(minutesOf("sp000002").toDouble(), 15.0);

    struct Refusal {
        const char *typed;
        QString message;
    };
    for (const Refusal &r : {Refusal{"-3", kMinutesNotWhole}, Refusal{"2.5", kMinutesNotWhole},
                             Refusal{"", kMinutesNotANumber}, Refusal{"十", kMinutesNotANumber}}) {
        messages.shown.clear();
        minutes->setText(QString::fromUtf8(r.typed));
        save->click();
        EXPECT_EQ(messages.shown, QStringList{r.message}) << r.typed;
        EXPECT_EQ(minutesOf("sp000001").toDouble(), 25.0) << r.typed;
    }

    // The search takes whole values, from the current item on, wrapping round.
    messages.shown.clear();
    auto *find = form.findChild<QLineEdit *>("Text3");
    find->setText("yxrs");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(form.currentItemKey(), "sp000002");
    find->setText("1001");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(form.currentItemKey(), "sp000001");
    find->setText("宫保");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(form.currentItemKey(), "sp000001") << "part of a name finds nothing";

    // An item without a standard time shows an empty box.
    names->setCurrentIndex(2);
    EXPECT_EQ(form.currentItemKey(), "sp000004");
    EXPECT_EQ(minutes->text(), "");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    // Without any category the save says so and writes nothing.
    exec("delete from kovarin_splb");
    StandardTimesForm empty;
    EXPECT_EQ(empty.grid()->rowCount(), 0);
    empty.findChild<QLineEdit *>("Text5")->setText("7");
    empty.findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.shown, QStringList{"请先维护商品类别后再维护商品！"});
    EXPECT_EQ(scalar("select count(*) from kovarin_sp where spsctime = 7"), "0");
}

TEST_P(ServingFormsTest, StatisticsFromTheRememberedWindowToTheWorkbook) {
    MessageRecorder messages;
    const QDateTime clock(QDate(2027, 1, 1), QTime(9, 0, 0));
    // A window that cannot be read opens on the business day of the clock.
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, report::kWindowStartKey, "12:00:00"), "OK");
    {
        ServingStatsForm fresh(clock);
        EXPECT_EQ(fresh.window(), report::CurrentBusinessDay(clock));
    }
    ASSERT_EQ(report::WriteRememberedWindow(kServingDay), "OK");
    ServingStatsForm form(clock);
    form.show();
    ASSERT_TRUE(Settle(form));
    EXPECT_EQ(form.window(), kServingDay) << "date and time come back whole";
    EXPECT_EQ(form.findChild<QComboBox *>("Combo3")->count(), 3);
    ASSERT_EQ(form.categories()->topLevelItemCount(), 3);
    EXPECT_EQ(form.categories()->topLevelItem(1)->text(0), "凉菜");

    // The opening ran the summary over every category.
    EXPECT_EQ(form.grid()->objectName(), "ListView1");
    EXPECT_EQ(Heads(form.grid()),
              QStringList({"商品类别", "商品名称", "数量", "折前金额", "折后金额", "平均耗时"}));
    ASSERT_EQ(Listed(form), 4);
    ASSERT_EQ(form.grid()->rows(), 5) << "no total row: the totals stand under the list";
    EXPECT_EQ(Row(form.grid(), 3), QStringList({"热菜", "宫保鸡丁", "3", "114", "110.2", "4.67"}));
    EXPECT_EQ(form.findChild<QLabel *>("Label1")->text(), "共 4 条");
    EXPECT_EQ(form.findChild<QLabel *>("Label9")->text(),
              "数量合计：7  折前金额合计：158  折后金额合计：154.2");
    Snapshot(form, "kitchendesk-servingstats.png");

    // The detail of one department within its standard times.
    auto *department = form.findChild<QComboBox *>("Combo3");
    department->setCurrentIndex(2);
    EXPECT_EQ(form.findChild<QComboBox *>("Combo6")->currentText(), "fk000002");
    form.findChild<QComboBox *>("Combo4")->setCurrentText("明细");
    form.findChild<QComboBox *>("Combo1")->setCurrentText("之前");
    form.findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(Settle(form));
    ASSERT_EQ(form.grid()->columns(), 9);
    ASSERT_EQ(Listed(form), 1);
    EXPECT_EQ(Row(form.grid(), 1), QStringList({"凉菜", "拍黄瓜", "1", "12", "12", "2026-12-31 23:59:30",
                                                "2027-01-01 00:02:00", "5", "2.5"}));
    EXPECT_EQ(form.findChild<QLabel *>("Label1")->text(), "共 1 条");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    // A window ending before its start is queried like any other: no word, an empty list under its
    // columns, "共 0 条" and no totals, the window stored.
    const report::TimeWindow backwards{kServingDay.end, kServingDay.start};
    form.setWindow(backwards);
    form.runQuery();
    EXPECT_TRUE(form.running());
    ASSERT_TRUE(Settle(form));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    EXPECT_EQ(Listed(form), 0);
    EXPECT_EQ(form.grid()->columns(), 9);
    EXPECT_EQ(form.findChild<QLabel *>("Label1")->text(), "共 0 条");
    EXPECT_EQ(form.findChild<QLabel *>("Label9")->text(), "数量合计：0  折前金额合计：0  折后金额合计：0");
    EXPECT_EQ(report::ReadRememberedWindow(clock), backwards);

    // No category chosen: the message, an empty list, and the window is stored all the same.
    const report::TimeWindow later{kServingDay.start.addDays(1), kServingDay.end.addDays(1)};
    form.setWindow(later);
    form.categories()->clearSelection();
    form.findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(Settle(form));
    EXPECT_EQ(messages.shown, QStringList({"请选择商品类别！", "请选择要打印的记录！"}));
    EXPECT_EQ(Listed(form), 0);
    EXPECT_EQ(report::ReadRememberedWindow(clock), later);
    messages.shown.clear();

    // 打印 of the whole day's summary: the copy is opened from temp/.
    exec("delete from kovarin_qyxx");
    exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('qy000001', '金湖酒楼')");
    QDir().mkpath(station().path("model"));
    for (const QString &base : {kDetailTemplate, kSummaryTemplate})
        ASSERT_EQ(report::WriteTemplate(*report::FindWorkbookTemplate(base),
                                        station().path("model/" + report::TemplateFileName(base))),
                  "OK");
    QStringList opened;
    const auto previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });
    form.setWindow(kServingDay);
    for (int i = 0; i < form.categories()->topLevelItemCount(); ++i)
        form.categories()->topLevelItem(i)->setSelected(true);
    department->setCurrentIndex(0);
    form.findChild<QComboBox *>("Combo1")->setCurrentIndex(0);
    form.findChild<QComboBox *>("Combo4")->setCurrentText("汇总");
    form.findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(Settle(form));
    report::SetWorkbookOpener(previous);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).dir().dirName(), "temp");
    EXPECT_TRUE(QFileInfo(opened[0]).fileName().startsWith("后厨划菜汇总"));
    EXPECT_EQ(Listed(form), 4);
}

// 库房, 标准时间 and 范围 on the first line, each box at the window's left and width (twips, 15 a pixel)
// with its caption right before it; 类型, the window and 查询/打印/退出 at the right end of the second;
// the caption 商品类别 above the categories and the count beside it above the list; the categories left
// of the list and the totals under the list. Opened in kitchendesk's main window on a screen of 1024 by
// 768, the form fits inside it, its first line standing as alone.
TEST_P(ServingFormsTest, TheStatisticsStandAsTheirArrangementGivesThem) {
    ASSERT_EQ(report::WriteRememberedWindow(kServingDay), "OK");
    struct Placed {
        const char *box, *caption;
        int left, width; // twips
    };
    const Placed firstLine[] = {
        {"Combo3", "库房", 840, 8535}, {"Combo1", "标准时间", 10440, 1335}, {"Combo2", "范围", 12600, 2295}};
    const auto expectFirstLine = [&firstLine](const QWidget &form) {
        for (const Placed &p : firstLine) {
            SCOPED_TRACE(p.box);
            const QRect box = PlaceOf(form, p.box), caption = PlaceOfCaption(form, p.caption);
            EXPECT_EQ(box.left(), p.left / 15);
            EXPECT_EQ(box.width(), p.width / 15);
            EXPECT_LT(caption.right(), box.left());
            EXPECT_GE(caption.right(), box.left() - 8) << "the caption right before its box";
        }
    };
    for (const QSize size : {QSize(1024, 700), QSize(1366, 720)}) {
        SCOPED_TRACE(size.width());
        ServingStatsForm form(QDateTime(QDate(2027, 1, 1), QTime(9, 0, 0)));
        form.resize(size);
        form.show();
        ASSERT_TRUE(Settle(form));
        form.layout()->activate(); // the busy display has gone since the last layout
        const QRect department = PlaceOf(form, "Combo3"), standard = PlaceOf(form, "Combo1"),
                    scope = PlaceOf(form, "Combo2");
        const QRect kind = PlaceOf(form, "Combo4"), d1 = PlaceOf(form, "DTPicker1"),
                    d4 = PlaceOf(form, "DTPicker4");
        const QRect query = PlaceOf(form, "Command2"), print = PlaceOf(form, "Command3"),
                    exit = PlaceOf(form, "Command4");
        const QRect categories = PlaceOf(form, "ListView3"), list = PlaceOf(form, "ListView1");
        const QRect count = PlaceOf(form, "Label1"), totals = PlaceOf(form, "Label9");
        const QRect caption = PlaceOfCaption(form, "商品类别");

        const QRect first[] = {PlaceOfCaption(form, "库房"),     department,
                               PlaceOfCaption(form, "标准时间"), standard,
                               PlaceOfCaption(form, "范围"),     scope};
        ExpectOneRow(std::vector<QRect>(std::begin(first), std::end(first)), "the first line", 1);
        const QRect second[] = {PlaceOfCaption(form, "类型"),
                                kind,
                                PlaceOfCaption(form, "开始时间"),
                                d1,
                                PlaceOf(form, "DTPicker2"),
                                PlaceOfCaption(form, "截止时间"),
                                PlaceOf(form, "DTPicker3"),
                                d4,
                                query,
                                print,
                                exit};
        for (int i = 0; i < int(std::size(second)); ++i) {
            EXPECT_GT(second[i].top(), department.bottom()) << i;
            EXPECT_TRUE(SameRow(second[i], d1)) << i;
            if (i > 0) {
                EXPECT_GE(second[i].left(), second[i - 1].right()) << i;
            }
        }
        EXPECT_GT(exit.right(), size.width() - 30) << "the buttons close the second line";

        EXPECT_GT(caption.top(), d1.bottom());
        EXPECT_TRUE(SameRow(count, caption)) << "the count beside the caption";
        EXPECT_GT(count.left(), caption.right());
        EXPECT_GT(categories.top(), caption.bottom());
        EXPECT_LE(caption.left(), categories.left() + 2);
        EXPECT_GT(list.top(), count.bottom());
        EXPECT_GE(list.left(), categories.right()) << "the categories left of the list";
        EXPECT_LE(count.left(), list.left() + 2) << "the count over the list's left edge";
        EXPECT_EQ(list.top(), categories.top());
        EXPECT_GT(totals.top(), list.bottom()) << "the totals under the list";
        EXPECT_LE(totals.left(), list.left() + 2);
        EXPECT_GE(totals.left(), list.left());
        EXPECT_FALSE(form.findChild<QWidget *>("Combo6")->isVisible());
        expectFirstLine(form);
    }

    MessageRecorder messages;
    KitchenMainWindow window;
    grant("rt000108");
    window.findChild<QAction *>("splbmx")->trigger();
    auto *form = window.findChild<ServingStatsForm *>();
    ASSERT_NE(form, nullptr);
    const QSize screen(1024, 768);
    EXPECT_EQ(lumora::testing::ControlsOutside(&window, screen).join(", "), "");
    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());
    ASSERT_TRUE(Settle(*form));
    expectFirstLine(*form);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

TEST_P(ServingFormsTest, PrintWithoutCompanyOrTemplateWritesNothing) {
    MessageRecorder messages;
    ASSERT_EQ(report::WriteRememberedWindow(kServingDay), "OK");
    exec("delete from kovarin_qyxx");
    ServingStatsForm form(QDateTime(QDate(2027, 1, 1), QTime(9, 0, 0)));
    form.runExport();
    ASSERT_TRUE(Settle(form));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains("企业信息")) << messages.shown[0].toStdString();
    // With the company but no template in model/: the layer's reason, and still no copy.
    exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('qy000001', '金湖酒楼')");
    messages.shown.clear();
    QStringList opened;
    const auto previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });
    form.runExport();
    ASSERT_TRUE(Settle(form));
    report::SetWorkbookOpener(previous);
    EXPECT_EQ(messages.shown, QStringList{"找不到报表模板“后厨划菜汇总.xlsx”！"});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QDir(station().path("temp")).exists() &&
                 !QDir(station().path("temp")).entryList(QDir::Files).isEmpty());
}

LUMORA_ON_BOTH_ENGINES(ServingFormsTest);

} // namespace
