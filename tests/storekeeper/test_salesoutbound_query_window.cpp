// 销售出库查询 driven offscreen: only the user's shared storerooms are offered and listed, the number
// box finds a part of the number, the lines follow the current voucher, the void keeps to the
// settlement lock and its own messages, and the print fills the 销售出库 workbook.
#include "db/settings.h"
#include "platform/messages.h"
#include "print_waits.h"
#include "report/workbook.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/settlementrecords.h"
#include "stock/voucherqueries.h"
#include "storekeeper/salesoutboundqueryform.h"
#include "window_fixture.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;

namespace {

// The storeroom grants are written for this user, so it has to be the one signIn() signs in; with
// another number the window would have no storeroom to offer.
const QString kUser = "us900001";

} // namespace

// 干货库 is the user's and shared, 冻库 the user's but not shared, 酒水库 shared but not the user's.
class SalesOutboundQueryWindow : public fixture::StoreroomTest {
protected:
    // The data is laid out so that each listing rule has a row that breaks it: a storeroom that is
    // not the user's, one that is not shared, and a voucher of another type. The rows and the ini
    // times come before signIn() and before any window is built.
    void arrange() override {
        addStorerooms();
        // A storeroom must be in both lists to be offered. The user has 1 and 2, the shared ones
        // are 1 and 3, so fk000001 alone is left.
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, 'fk000001'), (?, 'fk000002')",
             {kUser, kUser});
        exec("insert into kovarin_dict (dttype, dtnbr) values ('共用库房', 'fk000001'), ('共用库房', "
             "'fk000003')");
        exec("insert into kovarin_sp (sprfnbr, spname_cn, spunit) values ('sp000001', '可乐', '瓶'), "
             "('sp000002', '雪碧', '瓶')");
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('qy000001', '丽华酒楼')");
        voucher("20240501000001", kSalesOutbound, "2024-05-01 23:00:00", "fk000001");
        // The amounts are worked out from these lines: 4 x 2.35 = 9.40 and 2 x 1.5 = 3.00,
        // together 12.40. The second line has null for its second quantity and unit, and the total
        // of that column must still come to 0.50.
        exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldeunit, yldemany, yldeprice, "
             "yldemany2, yldeunit2) values ('2024050100000101', '20240501000001', 'sp000001', '瓶', 4, 2.35, "
             "0.5, '箱'), ('2024050100000102', '20240501000001', 'sp000002', '瓶', 2, 1.5, null, null)");
        // Has no lines on purpose, so moving to it shows whether the lines of the first voucher
        // are cleared.
        voucher("20240502000001", kSalesOutbound, "2024-05-02 23:00:00", "fk000001");
        voucher("20240502000002", kSalesOutbound, "2024-05-02 23:00:00", "fk000003"); // not the user's
        // The user's own storeroom and a day inside the window, but a plain outbound voucher, so
        // the type alone keeps it out of the list.
        voucher("20240502000003", kOutbound, "2024-05-02 10:00:00", "fk000001");
        db::WriteIni("设置", "开始时间", "2024-05-01 00:00:00");
        db::WriteIni("设置", "截止时间", "2024-05-31 23:59:59");
        signIn();
    }
    // The stored total is 0 for every voucher, so the amounts the window shows cannot come from
    // the master row.
    void voucher(const QString &key, const QString &type, const QString &at, const QString &room) {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmato, ylmajsr, ylmadesc, "
             "ylmaflag, "
             "yljine) values (?, ?, ?, ?, '库管', '', ?, 0)",
             {key, type, at, room, kValid});
    }
};

TEST_P(SalesOutboundQueryWindow, ListsTheUsersSharedStoreroomsVouchersAndTheirLines) {
    // Records the messages and answers the questions, so that no box waits for a user. This test
    // ends by checking that none was shown.
    fixture::VoidAnswers answers;
    std::unique_ptr<QWidget> form(MakeSalesOutboundQueryForm());
    EXPECT_EQ(form->windowTitle(), "销售出库查询");
    auto *keys = form->findChild<QComboBox *>("Combo3");
    ASSERT_NE(keys, nullptr);
    QStringList offered;
    for (int i = 0; i < keys->count(); ++i)
        offered << keys->itemText(i);
    // The choice for all storerooms comes first and does not widen the list: the voucher of
    // fk000003 is missing below although no single storeroom was picked.
    EXPECT_EQ(offered, QStringList({kAllChoice, "fk000001"})) << "the user's shared storerooms alone";
    auto *grid = form->findChild<QTableView *>("DataGrid1");
    EXPECT_EQ(column(grid, 0), QStringList({"20240501000001", "20240502000001"}));
    EXPECT_EQ(form->findChild<QLabel *>("Label3")->text(), "共 2 条");

    auto *lines = form->findChild<QTableWidget *>("MSFlexGrid1");
    // Two lines and the total row. Label4 counts the lines without the total, so it says 2 while
    // the grid has 3 rows.
    ASSERT_EQ(lines->rowCount(), 3);
    EXPECT_EQ(row(lines, 0), QStringList({"可乐", "瓶", "4.00", "2.35", "9.40", "箱", "0.50"}));
    EXPECT_EQ(row(lines, 2), QStringList({"合计：", "", "6.00", "", "12.40", "", "0.50"}));
    EXPECT_EQ(form->findChild<QLabel *>("Label4")->text(), "共 2 条");
    // The lines follow the current row of the grid, so selecting is enough and no button is
    // pressed.
    grid->selectRow(1);
    EXPECT_EQ(lines->rowCount(), 1) << "no line of the first voucher stays behind";
    EXPECT_EQ(form->findChild<QLabel *>("Label4")->text(), "共 0 条");

    // The number box finds a part of the number; "%" is a character like any other.
    struct Case {
        QString typed;
        QStringList listed;
    };
    // "0502" sits in the middle of the number, so the match is not tied to its start. Blanks count
    // as no number and list both. A "%" taken as a wildcard would list both as well; taken as a
    // character it finds nothing.
    const Case cases[] = {
        {"0502", {"20240502000001"}}, {"  ", {"20240501000001", "20240502000001"}}, {"%", {}}};
    for (const Case &c : cases) {
        form->findChild<QLineEdit *>("Text9")->setText(c.typed);
        form->findChild<QPushButton *>("Command1")->click();
        EXPECT_EQ(column(grid, 0), c.listed) << c.typed.toStdString();
    }
    EXPECT_EQ(lines->rowCount(), 0) << "an empty list leaves no lines";
    EXPECT_EQ(form->findChild<QLabel *>("Label4")->text(), "共 0 条");
    EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.join(" | ").toStdString();
}

// The first voucher, current when the window opens, meets the refusals one after another: the
// settlement lock, then the question about later vouchers, and once it is void, the refusal of a
// second void. Each obstacle is cleared before the next click, so the message shown tells which
// check stopped it.
TEST_P(SalesOutboundQueryWindow, AVoidKeepsToTheSettlementAndShowsItsOwnMessages) {
    // The settlement has the same storeroom and the very same time as the voucher, so this is the
    // edge case: a voucher dated exactly at the settlement is already locked.
    exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
         "('202405001', '结算单', '2024-05-01 23:00:00', '正常', 'fk000001')");
    fixture::VoidAnswers answers;
    std::unique_ptr<QWidget> form(MakeSalesOutboundQueryForm());
    auto *grid = form->findChild<QTableView *>("DataGrid1");
    auto *voidIt = form->findChild<QPushButton *>("Command2");
    voidIt->click();
    EXPECT_EQ(answers.last(), kLockSalesOutboundVoid) << "dated at the settlement";
    // With the settlement void, the next click gets past the lock in the same window, so the lock
    // is looked up at each void.
    exec("update kovarin_kfpdmaster set ylmaflag = '作废'");

    // The question comes up because the voucher of May 2nd in the same storeroom is later.
    // Answering No must leave the voucher valid.
    answers.answerTo[kLaterVouchersQuestion] = QMessageBox::No;
    voidIt->click();
    EXPECT_EQ(answers.last(), kLaterVouchersQuestion);
    EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = '20240501000001'"), kValid);
    answers.answerTo[kLaterVouchersQuestion] = QMessageBox::Yes;
    voidIt->click();
    EXPECT_EQ(answers.last(), "作废成功!");
    EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = '20240501000001'"), kVoid);
    // A void changes the state of the master row and keeps both lines, so the voucher can still be
    // looked at afterwards.
    EXPECT_EQ(scalar("select count(*) from kovarin_yldetail where yldemanbr = '20240501000001'"), "2");
    EXPECT_EQ(column(grid, 0), QStringList({"20240502000001"})) << "queried again: the valid ones";

    // With every state listed, the voided one is refused a second void.
    auto *state = form->findChild<QComboBox *>("Combo1");
    state->setCurrentIndex(0);
    // setCurrentIndex does not raise activated, which Qt sends for a choice by the user, so it is
    // sent by hand to have the list queried again.
    emit state->activated(0);
    ASSERT_EQ(column(grid, 0), QStringList({"20240501000001", "20240502000001"}));
    grid->selectRow(0);
    voidIt->click();
    EXPECT_EQ(answers.last(), kVoucherAlreadyVoid);
}

TEST_P(SalesOutboundQueryWindow, PrintsTheCurrentVoucherIntoItsWorkbook) {
    fixture::VoidAnswers answers;
    QDir().mkpath(station().path("model"));
    QDir().mkpath(station().path("temp"));
    // The template is built here with the seven captions of the line grid. Its base name must be
    // kSalesOutbound, because the file name in model is made from that name.
    report::WorkbookDescription d;
    d.baseName = kSalesOutbound;
    for (const char *caption : {"商品名称", "单位", "数量", "单价", "金额", "辅助单位", "辅助数量"})
        d.columns.push_back({QString::fromUtf8(caption), 10, QString(), report::CellAlign::General});
    ASSERT_EQ(report::WriteTemplate(d, station().path("model/" + report::TemplateFileName(kSalesOutbound))),
              "OK");
    std::unique_ptr<QWidget> form(MakeSalesOutboundQueryForm());
    const QString opened = fixture::PrintedWorkbook(form->findChild<QPushButton *>("Command3"));
    ASSERT_FALSE(opened.isEmpty()) << answers.shown.join(" | ").toStdString();
    // The printed file is named by its own beginning, 出库, and not after the template 销售出库.
    EXPECT_TRUE(QFileInfo(opened).fileName().startsWith("出库")) << opened.toStdString();
    const lumora::testing::WorkbookSheet sheet(opened);
    EXPECT_EQ(sheet.qtext("A1"), "丽华酒楼--销售出库单");
    EXPECT_EQ(sheet.qtext("A2"), "单号：20240501000001   销售出库时间：2024-05-01 23:00:00");
    EXPECT_TRUE(sheet.qtext("D2").startsWith("打印时间：")) << sheet.qtext("D2").toStdString();
    EXPECT_EQ(sheet.qtext("A3"), "库房：干货库");
    // Lines start in row 5, so two lines put the total in row 7.
    EXPECT_EQ(sheet.qtext("A5"), "可乐");
    // Read back from the sheet, the amounts have no padding zeros: 9.4 here, where the grid in the
    // window shows 9.40.
    EXPECT_EQ(sheet.qtext("E5"), "9.4");
    EXPECT_EQ(sheet.qtext("A7"), "合计:");
    EXPECT_EQ(sheet.qtext("C7"), "6");
    EXPECT_EQ(sheet.qtext("E7"), "12.4");
    EXPECT_EQ(sheet.qtext("F9"), "经手人：库管");
}

// Runs the three tests above once for each engine; an uninstantiated TEST_P suite would not run
// them.
LUMORA_ON_BOTH_ENGINES(SalesOutboundQueryWindow);
