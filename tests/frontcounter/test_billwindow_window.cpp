// 点菜窗 driven offscreen on the small menu: opening on a bill, ordering by code and by category,
// the sold-out question, a bill closed meanwhile, the cooking-method dialog, saving, sorting, the
// reservation mode, and the closing with its question about unsaved lines.
#include "../dining/billwindow_floor.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/billlines.h"
#include "dining/billrecords.h"
#include "dining/cookingmethodrecords.h"
#include "frontcounter/billwindow.h"
#include "method_answerer.h"
#include "test_messages.h"
#include "window_fit.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::BillWindowFloor;
using lumora::testing::kFloorBill;
using lumora::testing::MethodAnswerer;

class BillWindowDriven : public BillWindowFloor {
protected:
    void SetUp() override {
        BillWindowFloor::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        previousDesk_ = InstallDeskCalls({[this] { ++refreshes_; }, {}, {}, {}, {}});
    }
    void TearDown() override {
        InstallDeskCalls(previousDesk_);
        BillWindowFloor::TearDown();
    }
    void open(BillWindow &w, const QString &mode = kBillModeOpen) {
        w.setRequest({mode, "th000001", "8", kFloorBill});
        w.loaddingdan();
    }
    static QTreeWidget *grid(BillWindow &w, const char *name = "ListView1") {
        return w.findChild<QTreeWidget *>(name);
    }
    static QStringList column(QTreeWidget *view, int c) {
        QStringList out;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            out << view->topLevelItem(i)->text(c);
        return out;
    }
    static QLineEdit *box(BillWindow &w, const char *name) { return w.findChild<QLineEdit *>(name); }
    static void click(BillWindow &w, int number) {
        w.findChild<QPushButton *>(QString("Command%1").arg(number))->click();
    }
    // Types a quick-entry line and presses Enter.
    static void quickEntry(BillWindow &w, const QString &typed) {
        box(w, "Text9")->setText(typed);
        QTest::keyClick(box(w, "Text9"), Qt::Key_Return);
    }

    lumora::testing::MessageRecorder messages_;
    int refreshes_ = 0;
    DeskCalls previousDesk_;
};

TEST_P(BillWindowDriven, OpensOnTheBillAndOrdersByCodeAndByCategory) {
    line(kFloorBill + "001", "sp000002", "拍黄瓜", "已存", "30");
    line(kFloorBill + "002", "sp000001", "宫保鸡丁", "未存", "20", "zs000001");
    BillWindow w;
    open(w);
    EXPECT_EQ(scalar("select udczflag from kovarin_dingdan"), "是");
    EXPECT_EQ(w.findChild<QLabel *>("Label10")->text(), "账单明细 共 2 条记录");
    EXPECT_EQ(column(grid(w), 5), QStringList({"30", "--"}));
    EXPECT_EQ(box(w, "Text5")->text(), "30.00"); // the gift is left out
    EXPECT_EQ(box(w, "Text7")->text(), "王点菜");

    // By code: the search lists the item, Enter adds it with the typed quantity and empties both.
    box(w, "Text9")->setText("A01 2");
    EXPECT_EQ(column(grid(w, "ListView2"), 0), QStringList{"宫保鸡丁"});
    QTest::keyClick(box(w, "Text9"), Qt::Key_Return);
    EXPECT_EQ(box(w, "Text9")->text(), "");
    EXPECT_EQ(grid(w, "ListView2")->topLevelItemCount(), 0);
    EXPECT_EQ(lines("derfnbr, demany, dezkl, dezhjine, deczyname").last(),
              kFloorBill + "003|2|90|36|王点菜"); // 热菜 takes the bill's 90

    // By category: the second category's items; a double click adds the clicked entry, and the
    // sold-out one asks first.
    auto *categories = w.findChild<QTableView *>("DataGrid1");
    categories->setCurrentIndex(categories->model()->index(1, 1));
    QTreeWidget *items = grid(w, "ListView2");
    ASSERT_EQ(column(items, 0), QStringList({"拍黄瓜", "双人套餐"}));
    EXPECT_EQ(column(items, 2), QStringList({"12.5", "88"}));
    messages_.shown.clear();
    emit items->itemDoubleClicked(items->topLevelItem(0), 0);
    EXPECT_EQ(messages_.shown, QStringList{kSoldOutQuestion});
    emit items->itemDoubleClicked(items->topLevelItem(1), 0);
    EXPECT_EQ(items->topLevelItemCount(), 2); // the list stays as it was
    EXPECT_EQ(column(grid(w), 0),
              QStringList({"拍黄瓜", "宫保鸡丁", "宫保鸡丁", "拍黄瓜", "双人套餐", "宫保鸡丁", "拍黄瓜"}));
    const auto selected = grid(w)->selectedItems();
    ASSERT_EQ(selected.size(), 1); // the set's last component
    EXPECT_EQ(selected.first(), grid(w)->topLevelItem(6));
    EXPECT_EQ(w.findChild<QLabel *>("Label10")->text(), "账单明细 共 7 条记录");
    // Saved rows are drawn greyed, the others not.
    EXPECT_NE(grid(w)->topLevelItem(0)->foreground(0).color(),
              grid(w)->topLevelItem(1)->foreground(0).color());
}

TEST_P(BillWindowDriven, RefusalsOfAnAddWriteNothing) {
    BillWindow w;
    open(w);
    const struct {
        const char *typed;
        QMessageBox::StandardButton answer;
        const char *shown;
    } cases[] = {
        {"A02", QMessageBox::Cancel, "该商品是沽清商品，是否继续？"},
        {"A01 0", QMessageBox::Ok, "商品数量不能小于0！"},
        {"A01 x", QMessageBox::Ok, "商品数量不是数字！"},
        {"A01 1 0", QMessageBox::Ok, "商品辅助数量不能小于0！"},
        {"zzz", QMessageBox::Ok, ""}, // nothing found: the box is emptied, nothing said
    };
    for (const auto &c : cases) {
        messages_.shown.clear();
        messages_.answer = c.answer;
        quickEntry(w, QString::fromUtf8(c.typed));
        EXPECT_EQ(messages_.shown.join(""), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(count("kovarin_detail"), 0) << c.typed;
    }
    EXPECT_EQ(box(w, "Text9")->text(), "");
    messages_.answer = QMessageBox::Ok;

    // Another station settles the bill meanwhile: the add says so and the window closes.
    exec("update kovarin_dingdan set udflag = '完成'");
    messages_.shown.clear();
    quickEntry(w, "A01");
    EXPECT_EQ(messages_.shown, QStringList{kBillClosed});
    EXPECT_TRUE(w.hasClosed());
    EXPECT_EQ(count("kovarin_detail"), 0);
    EXPECT_EQ(scalar("select udczflag from kovarin_dingdan"), "否");
}

TEST_P(BillWindowDriven, ABillNoLongerOpenIsNotShown) {
    exec("update kovarin_dingdan set udflag = '取消'");
    RunBillWindow({kBillModeOpen, "th000001", "8", kFloorBill}, nullptr); // returns without showing
    EXPECT_EQ(messages_.shown, QStringList{kBillGoneOnLoad});
    EXPECT_EQ(refreshes_, 1);
}

TEST_P(BillWindowDriven, CookingMethodsForTheChosenUnsavedLinesAndAfterAnAdd) {
    line(kFloorBill + "001", "sp000002", "拍黄瓜", "已存", "12.5");
    line(kFloorBill + "002", "sp000001", "宫保鸡丁", "未存", "20");
    exec("update kovarin_detail set dezuofa = '微辣' where derfnbr = ?", {kFloorBill + "002"});
    BillWindow w;
    open(w);
    grid(w)->selectAll();
    {
        MethodAnswerer answer("不要葱");
        click(w, 7);
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(answer.boxOnOpen, "微辣");
    }
    EXPECT_EQ(messages_.shown, QStringList{LineAlreadySaved("拍黄瓜")});
    EXPECT_EQ(column(grid(w), 1), QStringList({"", "微辣,不要葱"}));

    // With the setting on, an add offers the dialog only for an item that has methods.
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, kMethodsAfterAddKey, "是"), db::kOk);
    MethodAnswerer answer("微辣");
    quickEntry(w, "gbjd");
    EXPECT_EQ(answer.shown, 1);
    quickEntry(w, "srtc"); // the set's last component, 拍黄瓜, has none
    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(scalar("select dezuofa from kovarin_detail where derfnbr = ?", {kFloorBill + "003"}), "微辣");
}

TEST_P(BillWindowDriven, ClosingAsksAboutUnsavedLines) {
    const struct {
        QMessageBox::StandardButton answer;
        const char *setting;
        const char *left; // the bill's lines afterwards, as despname|decdflag
    } cases[] = {
        {QMessageBox::Cancel, "", "拍黄瓜|已存 宫保鸡丁|未存 百%鸡|未存"},
        {QMessageBox::Cancel, "是", "拍黄瓜|已存 宫保鸡丁|未存"},      // only what this window added goes
        {QMessageBox::Ok, "", "拍黄瓜|已存 宫保鸡丁|已存 百%鸡|已存"}, // saved
    };
    for (const auto &c : cases) {
        exec("delete from kovarin_detail");
        exec("update kovarin_dingdan set udflag = '进行中'");
        ASSERT_EQ(db::WriteIni(db::kSectionSettings, kDeleteUnsavedOnExitKey, QString::fromUtf8(c.setting)),
                  db::kOk);
        line(kFloorBill + "001", "sp000002", "拍黄瓜", "已存", "12.5");
        line(kFloorBill + "002", "sp000001", "宫保鸡丁", "未存", "20");
        BillWindow w;
        open(w);
        quickEntry(w, "A05");
        messages_.shown.clear();
        messages_.answer = c.answer;
        click(w, 2); // 退出（ESC）
        EXPECT_TRUE(w.hasClosed());
        EXPECT_EQ(messages_.shown.value(0), kUnsavedLinesQuestion) << c.setting;
        EXPECT_EQ(scalar("select udczflag from kovarin_dingdan"), "否");
        EXPECT_EQ(lines("despname, decdflag").join(' '), QString::fromUtf8(c.left))
            << int(c.answer) << c.setting;
    }
}

// Two windows on one bill, as two stations order at one table: declining the closing question takes
// back only what the closing window added (a set with its components), never the other's order, and a
// save whose grid shows a line deleted meanwhile names it and saves nothing until the grid is current.
TEST_P(BillWindowDriven, ClosingTakesBackOnlyItsOwnLinesAndASaveNamesLinesGone) {
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, kDeleteUnsavedOnExitKey, "是"), db::kOk);
    line(kFloorBill + "001", "sp000002", "拍黄瓜", "未存", "12.5"); // left by an earlier window
    BillWindow first, second;
    open(first);
    open(second);
    quickEntry(first, "A01");
    quickEntry(second, "A05");
    quickEntry(first, "srtc"); // the set and its two components
    quickEntry(second, "A02");
    ASSERT_EQ(lines("despname").join(' '), "拍黄瓜 宫保鸡丁 百%鸡 双人套餐 宫保鸡丁 拍黄瓜 拍黄瓜");
    second.loaddingdan(); // the second station's grid shows the first's lines too

    messages_.answer = QMessageBox::Cancel;
    messages_.shown.clear();
    first.reject();
    EXPECT_EQ(messages_.shown.value(0), kUnsavedLinesQuestion);
    EXPECT_EQ(lines("derfnbr, despname").join(' ').remove(kFloorBill), "001|拍黄瓜 003|百%鸡 007|拍黄瓜");

    messages_.shown.clear();
    click(second, 8); // 保存帐单（&5）
    EXPECT_FALSE(second.hasClosed());
    EXPECT_EQ(messages_.shown, QStringList{GoneLinesMessage({"宫保鸡丁", "双人套餐", "宫保鸡丁", "拍黄瓜"})});
    EXPECT_EQ(lines("decdflag").join(' '), "未存 未存 未存");
    EXPECT_EQ(grid(second)->topLevelItemCount(), 3); // shown again as it stands

    click(second, 8);
    EXPECT_TRUE(second.hasClosed());
    EXPECT_EQ(lines("decdflag").join(' '), "已存 已存 已存");
}

TEST_P(BillWindowDriven, ALineSavedMeanwhileIsNotTakenBack) {
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, kDeleteUnsavedOnExitKey, "是"), db::kOk);
    BillWindow w;
    open(w);
    quickEntry(w, "A01");
    quickEntry(w, "A05");
    exec("update kovarin_detail set decdflag = '已存' where derfnbr = ?", {kFloorBill + "001"});
    messages_.answer = QMessageBox::Cancel;
    w.reject();
    EXPECT_EQ(lines("derfnbr, decdflag").join(' ').remove(kFloorBill), "001|已存");
}

TEST_P(BillWindowDriven, SavingMarksEveryLineSavedAndCloses) {
    exec("update kovarin_dingdan set uddesc = '旧备注'");
    BillWindow w;
    open(w);
    quickEntry(w, "A01");
    quickEntry(w, "A05 2");
    box(w, "Text6")->setText(" 靠窗 "); // typed, not yet left: the save takes it as it stands
    messages_.shown.clear();
    click(w, 8); // 保存帐单（&5）
    EXPECT_EQ(lines("decdflag").join(' '), "已存 已存");
    EXPECT_EQ(scalar("select udflag from kovarin_dingdan"), "存单");
    EXPECT_EQ(scalar("select uddesc from kovarin_dingdan"), "靠窗");
    EXPECT_TRUE(w.hasClosed());
    EXPECT_FALSE(messages_.shown.contains(kUnsavedLinesQuestion));
}

TEST_P(BillWindowDriven, AReservationOrdersButNeitherSavesNorAsks) {
    exec("update kovarin_dingdan set udflag = '预定'");
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, kDeleteUnsavedOnExitKey, "是"), db::kOk);
    BillWindow w;
    open(w, kBillModeReservation);
    QStringList disabled;
    for (int n = 1; n <= 25; ++n)
        if (!w.findChild<QPushButton *>(QString("Command%1").arg(n))->isEnabled())
            disabled << QString::number(n);
    EXPECT_EQ(disabled, QStringList({"3", "4", "5", "6", "8", "13", "16", "18"}));
    quickEntry(w, "A01");
    messages_.shown.clear();
    w.reject();
    EXPECT_TRUE(messages_.shown.isEmpty());
    EXPECT_EQ(lines("decdflag"), QStringList{"未存"}); // the pre-order stays for the guests' arrival
}

TEST_P(BillWindowDriven, AHeaderClickSortsByTextAndASecondReverses) {
    line(kFloorBill + "001", "sp000001", "宫保鸡丁", "未存", "20", {}, {}, "9");
    line(kFloorBill + "002", "sp000002", "拍黄瓜", "未存", "20", {}, {}, "10");
    line(kFloorBill + "003", "sp000005", "百%鸡", "未存", "20", {}, {}, "2");
    BillWindow w;
    open(w);
    QHeaderView *header = grid(w)->header();
    emit header->sectionClicked(2);
    const QStringList first = column(grid(w), 2);
    emit header->sectionClicked(2);
    const QStringList second = column(grid(w), 2);
    QStringList reversed(first.rbegin(), first.rend());
    EXPECT_EQ(second, reversed);
    const QStringList ascending = first.first() == "10" ? first : second;
    EXPECT_EQ(ascending, QStringList({"10", "2", "9"})); // texts, not numbers
    w.loaddingdan();
    EXPECT_EQ(column(grid(w), 2), QStringList({"9", "10", "2"})); // back in line-key order
}

// The window fits a screen of 1024 by 768: its smallest size does, and at that size every named
// control lies whole inside it.
TEST_P(BillWindowDriven, TheWindowFitsA1024By768Screen) {
    line(kFloorBill + "001", "sp000002", "拍黄瓜", "已存", "12.5");
    BillWindow w;
    open(w);
    auto *categories = w.findChild<QTableView *>("DataGrid1");
    categories->setCurrentIndex(categories->model()->index(0, 1));
    const QSize screen(1024, 768);
    EXPECT_LE(w.minimumSizeHint().width(), screen.width());
    EXPECT_LE(w.minimumSizeHint().height(), screen.height());
    EXPECT_LE(w.width(), screen.width());
    EXPECT_LE(w.height(), screen.height());
    EXPECT_EQ(lumora::testing::ControlsOutside(&w, screen).join(", "), "");
    // The item list shows its columns whole.
    auto *items = w.findChild<QTreeWidget *>("ListView2");
    const int last = items->columnCount() - 1;
    EXPECT_LE(items->header()->sectionViewportPosition(last) + items->columnWidth(last),
              items->viewport()->width());
#ifdef LUMORA_SCREENSHOT_DIR
    QDir().mkpath(LUMORA_SCREENSHOT_DIR);
    EXPECT_TRUE(w.grab().save(QString(LUMORA_SCREENSHOT_DIR) + "/frontcounter-billwindow-1024x768.png"));
#endif
    w.reject();
}

TEST_P(BillWindowDriven, PictureOfTheBillWindow) {
    line(kFloorBill + "001", "sp000002", "拍黄瓜", "已存", "12.5");
    line(kFloorBill + "002", "sp000001", "宫保鸡丁", "未存", "20", "zs000001");
    BillWindow w;
    open(w);
    auto *categories = w.findChild<QTableView *>("DataGrid1");
    categories->setCurrentIndex(categories->model()->index(0, 1));
    w.show();
    QApplication::processEvents();
#ifdef LUMORA_SCREENSHOT_DIR
    QDir().mkpath(LUMORA_SCREENSHOT_DIR);
    EXPECT_TRUE(w.grab().save(QString(LUMORA_SCREENSHOT_DIR) + "/frontcounter-billwindow.png"));
#endif
    EXPECT_EQ(w.windowTitle(), "帐单信息");
    EXPECT_EQ(w.objectName(), "点菜窗");
    w.reject();
}

LUMORA_ON_BOTH_ENGINES(BillWindowDriven);
