// A member's bill history on both engines: the preset period of thirty-one business days, only the
// member's checked-out bills of the period (archived ones too), the lines without the returned
// ones; the window driven once offscreen.
#include "db/status.h"
#include "hostdesk/memberbills.h"
#include "hostdesk/memberbillswindow.h"
#include "platform/listgrid.h"
#include "test_database.h"
#include "test_messages.h"

#include <QAbstractItemModel>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::hostdesk;
using lumora::testing::DatabaseTest;

namespace {

// The fixture writes bills and lines straight into the tables, so a row can hold any state or
// date; reading goes through the functions and the window under test. Both helpers take the table
// name, which lets a test place a row in the archive tables.
class MemberBills : public DatabaseTest {
protected:
    // The defaults make a checked-out bill of member hg000001 in the current table, so a call
    // names just what sets its bill apart.
    void bill(const QString &key, const QString &opened, const QString &member = "hg000001",
              const QString &flag = "完成", const QString &table = "kovarin_dingdan") {
        exec("insert into " + table +
                 " (udrfnbr, udthtainum, udday, udflag, udhgnbr) values (?, 'A1', ?, ?, ?)",
             {key, opened, flag, member});
    }
    // A null deutnbr marks a line that was not returned: the empty default binds as null, and a
    // key such as ut000001 makes it a returned one.
    void line(const QString &key, const QString &bill, const QVariant &returned = {},
              const QString &table = "kovarin_detail") {
        exec("insert into " + table + " (derfnbr, deudnbr, despname, deutnbr) values (?, ?, ?, ?)",
             {key, bill, "菜" + key, returned});
    }
    static QString at(const QDate &day, const char *time) { return day.toString("yyyy-MM-dd") + " " + time; }
    // Keeps the row order, so comparing with a list checks the sorting as well as the contents.
    // The record set stands at its end afterwards.
    static QStringList keys(const std::shared_ptr<db::RecordSet> &rows, const QString &column) {
        QStringList out;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            out << rows->text(column);
        return out;
    }
};

TEST_P(MemberBills, ThePresetPeriodHoldsThirtyOneBusinessDaysToTheSecond) {
    // A business day runs from 05:00:00 to 04:59:59 of the next date. Thirty days back from 10
    // March is 8 February, and the last day closes on 11 March, which makes 31 days with today
    // included.
    const QDate today(2026, 3, 10);
    const BillPeriod period = PresetBillPeriod(today);
    const QString start = period.start.toString("yyyy-MM-dd HH:mm:ss");
    const QString end = period.end.toString("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(start, "2026-02-08 05:00:00");
    EXPECT_EQ(end, "2026-03-11 04:59:59");

    // Each edge is tried from both sides, one second apart: B01 and B02 lie exactly on the bounds
    // and belong to the period, B03 and B04 miss it by a second.
    struct Case {
        const char *key;
        QString opened;
        bool listed;
    } cases[] = {
        {"B01", at(today.addDays(-30), "05:00:00"), true},
        {"B02", at(today.addDays(1), "04:59:59"), true},
        {"B03", at(today.addDays(-30), "04:59:59"), false},
        {"B04", at(today.addDays(1), "05:00:00"), false},
    };
    QStringList expected;
    for (const Case &c : cases) {
        bill(c.key, c.opened);
        if (c.listed)
            expected << c.key;
    }
    QString status;
    const auto rows = ReadMemberBills("hg000001", start, end, &status);
    ASSERT_EQ(status, db::kOk);
    EXPECT_EQ(keys(rows, "udrfnbr"), expected);
    EXPECT_EQ(rows->fieldCount(), 13);
}

TEST_P(MemberBills, OnlyTheMembersCheckedOutBillsAreListedArchivedOnesToo) {
    const QString start = "2026-01-01 05:00:00", end = "2026-02-01 04:59:59";
    bill("B10", "2026-01-05 12:00:00");
    // Opened two days before B10 but stored in the other table. Finding B11 first below shows that
    // both tables are merged and sorted by opening time, not by key or table by table.
    bill("B11", "2026-01-03 12:00:00", "hg000001", "完成", "kovarin_dingdan1"); // moved by the archive
    // These bills share the member and the period of B10, so their state alone keeps them out.
    for (const char *flag : {"进行中", "存单", "预定", "取消", "合台"})
        bill(QString("X") + flag, "2026-01-06 12:00:00", "hg000001", flag);
    bill("B12", "2026-01-07 12:00:00", "hg000002"); // another member
    bill("B13", "2026-01-08 12:00:00", "");         // no member
    QString status;
    const auto rows = ReadMemberBills("hg000001", start, end, &status);
    ASSERT_EQ(status, db::kOk);
    EXPECT_EQ(keys(rows, "udrfnbr"), (QStringList{"B11", "B10"}));
    // A member without bills gets an empty record set, not a null pointer; the call dereferences
    // the result at once.
    EXPECT_TRUE(ReadMemberBills("hg000009", start, end, &status)->eof());
}

TEST_P(MemberBills, LinesLeaveOutTheReturnedOnesWhereverTheBillLies) {
    // No bill rows are written here: the lines are found by the bill key alone, in either detail
    // table.
    line("B10001", "B10");
    line("B10002", "B10", "ut000001");
    line("B10003", "B10");
    line("B11001", "B11", {}, "kovarin_detail1");
    line("B11002", "B11", "ut000001", "kovarin_detail1");
    line("B12001", "B12", "ut000002"); // every line returned
    struct Case {
        const char *bill;
        // A bill whose lines were all returned and an unknown bill answer alike, with status OK
        // and no rows.
        QStringList lines;
    } cases[] = {{"B10", {"B10001", "B10003"}}, {"B11", {"B11001"}}, {"B12", {}}, {"B99", {}}};
    for (const Case &c : cases) {
        QString status;
        const auto rows = ReadMemberBillLines(c.bill, &status);
        ASSERT_EQ(status, db::kOk) << c.bill;
        EXPECT_EQ(keys(rows, "derfnbr"), c.lines) << c.bill;
        EXPECT_EQ(rows->fieldCount(), 12);
    }
}

TEST_P(MemberBills, TheWindowListsBillsAndFollowsTheCurrentBillWithItsLines) {
    lumora::testing::MessageRecorder messages;
    // The dialog is given no date, so the bills are placed relative to the machine's clock. Noon
    // keeps them clear of the 05:00 change of day.
    const QDate today = QDate::currentDate();
    bill("B20", at(today, "12:00:00"));
    bill("B21", at(today.addDays(-2), "12:00:00"));
    bill("B22", at(today.addDays(-1), "12:00:00"), "hg000002");
    line("B20001", "B20");
    line("B20002", "B20", "ut000001");
    line("B21001", "B21");
    line("B21002", "B21");
    line("B21003", "B21");

    MemberBillHistoryDialog dialog("hg000001", "张三");
    auto *bills = dialog.findChild<QLabel *>("Label1");
    auto *lines = dialog.findChild<QLabel *>("Label2");
    auto *grid = dialog.findChild<QTableView *>("DataGrid1");
    auto *lineGrid = dialog.findChild<QTableView *>("DataGrid2");
    ASSERT_TRUE(bills && lines && grid && lineGrid);
    EXPECT_EQ(dialog.windowTitle(), "消费记录");
    EXPECT_EQ(dialog.findChild<QLineEdit *>("Text1")->text(), "张三");
    EXPECT_EQ(dialog.findChild<QTimeEdit *>("DTPicker2")->time(), QTime(5, 0, 0));
    EXPECT_EQ(dialog.findChild<QDateEdit *>("DTPicker3")->date(), today.addDays(1));
    // B20 and B21 count; B22 lies in the period but belongs to another member.
    EXPECT_EQ(bills->text(), "帐单列表 共 2 条");
    EXPECT_TRUE(grid->isColumnHidden(12));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "帐单号");
    // The first bill (the older one) is current and its three lines show.
    EXPECT_EQ(lines->text(), "帐单明细 共 3 条");
    EXPECT_TRUE(lineGrid->isColumnHidden(0));
    EXPECT_EQ(lineGrid->model()->headerData(2, Qt::Horizontal).toString(), "商品名称");
    // Row 1 is B20, as B21 was opened two days earlier. Changing the current row is enough to read
    // the lines again, with no button pressed.
    grid->selectRow(1);
    EXPECT_EQ(lines->text(), "帐单明细 共 1 条") << "the returned line stays out";

    // A period without bills empties both lists.
    dialog.findChild<QDateEdit *>("DTPicker1")->setDate(today.addDays(-400));
    dialog.findChild<QDateEdit *>("DTPicker3")->setDate(today.addDays(-300));
    dialog.findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(bills->text(), "帐单列表 共 0 条");
    EXPECT_EQ(lines->text(), "帐单明细 共 0 条");
    EXPECT_EQ(lineGrid->model()->rowCount(), 0);
    // The emptied line list keeps its twelve columns, so the grid does not lose its layout along
    // with its rows.
    EXPECT_EQ(lineGrid->model()->columnCount(), 12);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("|").toStdString();
}

} // namespace

// A TEST_P suite runs nothing until it is instantiated; this line does that for the tests above.
LUMORA_ON_BOTH_ENGINES(MemberBills);
