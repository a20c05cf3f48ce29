// The cash desk's sales detail report and consumption records on a small house whose answers are known
// by hand: a bill with sales, a gift, a cancelled line and a returned line, paid by member card (which
// carries the bill's change) and cash, with a voided row; a bill checked out at the window's last second;
// a bill on a table of no area group paid by credit card; a bill still open and one checked out before
// the window. The rows of each report as tables of cases, the forms driven through a query, a workbook
// and their tickets, checked as queue rows.
#include "db/connection.h"
#include "db/settings.h"
#include "frontcounter/consumption.h"
#include "frontcounter/mainwindow.h"
#include "frontcounter/salesdetail.h"
#include "grid_rows.h"
#include "report/reportgrid.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"
#include "window_fit.h"
#include "workbook_sheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::DatabaseTest;
using lumora::testing::GridRows;

namespace {

const report::TimeWindow kDay{QDateTime(QDate(2026, 1, 5), QTime(5, 0, 0)),
                              QDateTime(QDate(2026, 1, 6), QTime(4, 59, 59))};

report::TickSelection All(const QStringList &keys, const QStringList &names) {
    return {keys, names, true};
}
report::TickSelection Some(const QStringList &keys, const QStringList &names) {
    return {keys, names, false};
}

// A case of a report ticket: the controls set after the query, the refusal shown ("" when none) and the
// queue row written ("" for none), and the change of the form's whole filter that the row carries.
template <class Filter> struct TicketCase {
    const char *what;
    std::function<void(report::ReportForm &)> set;
    QString refusal;
    QString row;
    std::function<void(Filter &)> carried{};
};

class FrontReportsTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *table : {"kovarin_jsfs", "kovarin_splb", "kovarin_sp", "kovarin_fkf", "kovarin_syfz",
                                  "kovarin_th", "kovarin_qyxx"})
            exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('uq000001', '金湖酒楼')");
        exec("insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj01', '现金', 1), ('uj02', "
             "'会员卡', 2), "
             "('uj03', '信用卡', 3)");
        // A raw-material category is never listed.
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb01', '热菜', '商品类', "
             "1), "
             "('lb02', '凉菜', '商品类', 2), ('lb09', '原料', '原料类', 0)");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, spyxnum) values "
             "('sp01', 'lb01', '宫保鸡丁', '001', 'gbjd'), ('sp02', 'lb01', '鱼香肉丝', '002', 'yxrs'), "
             "('sp03', 'lb02', '拍黄瓜', '003', 'phg')");
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk01', '热菜间', 1), ('fk02', "
             "'凉菜间', 2)");
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb01', 'fk01'), ('lb02', 'fk02')");
        exec("insert into kovarin_syfz (sfrfnbr, sfname, sforder) values ('sf01', '大厅组', 1), ('sf02', "
             "'包间组', 2)");
        exec("insert into kovarin_sfrelation2 (S2rfnbr, S2sfnbr, S2synbr) values ('s201', 'sf01', 'sy01'), "
             "('s202', 'sf02', 'sy02')");
        // th03 stands in an area of no group and served by no department.
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', 'A01', 'sy01'), ('th02', "
             "'V01', 'sy02'), ('th03', 'X01', 'sy03')");
        exec(
            "insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy01', 'fk01'), ('sy01', 'fk02'), "
            "('sy02', 'fk01'), ('sy02', 'fk02')");
        bill("202601050001", "th01", "A01", "完成", "2026-01-05 11:00:00", "2026-01-05 12:00:00", "王五");
        line("202601050001", "001", "sp01", "份", "2", "20", "40", "36");
        line("202601050001", "002", "sp02", "份", "1", "30", "30", "30");
        line("202601050001", "003", "sp03", "份", "1", "8", "8", "8");
        line("202601050001", "004", "sp01", "份", "1", "20", "20", "20", "zs01");          // a gift
        line("202601050001", "005", "sp03", "份", "1", "8", "8", "8", QVariant(), "ut01"); // cancelled
        line("202601050001", "006", "sp02", "份", "-1", "30", "-30", "-30");               // returned
        // Checkout wrote the bill's change of 5 on its first row, the member card's.
        pay("p01", "202601050001", "欧阳一", "会员卡", "60", "100", "5", "2026-01-05 12:00:00");
        pay("p02", "202601050001", "欧阳一", "现金", "45", "0", "0", "2026-01-05 12:00:00");
        pay("p03", "202601050001", "欧阳一", "现金", "999", "0", "0", "2026-01-05 12:00:00", "作废");
        bill("202601050002", "th02", "V01", "完成", "2026-01-06 03:00:00", "2026-01-06 04:59:59", "赵六");
        line("202601050002", "001", "sp01", "份", "1", "20", "20", "20");
        pay("p04", "202601050002", "O'Neil", "现金", "50", "50", "30", "2026-01-06 04:59:59");
        bill("202601050003", "th03", "X01", "完成", "2026-01-05 12:30:00", "2026-01-05 13:00:00", "王五");
        line("202601050003", "001", "sp03", QVariant(), "2", "8", "16", "16");
        pay("p05", "202601050003", QVariant(), "信用卡", "16", QVariant(), "0", "2026-01-05 13:00:00");
        // Still open, and checked out one second before the window: neither counts.
        bill("202601050004", "th01", "A01", "进行中", "2026-01-05 14:00:00", QVariant(), "王五");
        line("202601050004", "001", "sp01", "份", "5", "20", "100", "100");
        pay("p06", "202601050004", "欧阳一", "现金", "100", "100", "0", "2026-01-05 14:00:00");
        bill("202601040001", "th01", "A01", "完成", "2026-01-05 04:00:00", "2026-01-05 04:59:59", "王五");
        line("202601040001", "001", "sp01", "份", "7", "20", "140", "140");
        pay("p07", "202601040001", "欧阳一", "现金", "140", "140", "0", "2026-01-05 04:59:59");
    }
    void bill(const QString &key, const QString &table, const QString &tableNumber, const QString &state,
              const QString &opened, const QVariant &checkout, const QString &waiter) {
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udday, udjztime, uddcczy, "
             "udwaiter, udssy) values (?, ?, ?, ?, ?, ?, '李四', ?, '张三')",
             {key, table, tableNumber, state, opened, checkout, waiter});
    }
    void line(const QString &bill, const QString &n, const QString &item, const QVariant &unit,
              const QString &quantity, const QString &price, const QString &amount, const QString &after,
              const QVariant &gift = QVariant(), const QVariant &cancel = QVariant()) {
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, deunit, demany, deprice, dejiajia, "
             "dejine, "
             "dezhjine, demany2, dezsnbr, deutnbr) values (?, ?, ?, ?, ?, ?, 0, ?, ?, 0, ?, ?)",
             {bill + n, bill, item, unit, quantity, price, amount, after, gift, cancel});
    }
    void pay(const QString &key, const QString &bill, const QVariant &member, const QString &method,
             const QString &paid, const QVariant &received, const QString &change, const QString &time,
             const QString &state = "正常") {
        exec("insert into kovarin_sybb (syrfnbr, syudnbr, syhuiyuanname, syfkfs, syfkjine, syss, syzhl, "
             "sytime, "
             "syflag) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {key, bill, member, method, paid, received, change, time, state});
    }

    static SalesDetailRun Sales() {
        SalesDetailRun run;
        run.window = kDay;
        run.categories = All({"lb01", "lb02"}, {"热菜", "凉菜"});
        run.areaGroups = All({"sf01", "sf02"}, {"大厅组", "包间组"});
        run.departments = All({"fk01", "fk02"}, {"热菜间", "凉菜间"});
        run.methods = All({"uj01", "uj02", "uj03"}, {"现金", "会员卡", "信用卡"});
        return run;
    }
    static ConsumptionRun Consumption() {
        ConsumptionRun run;
        run.window = kDay;
        run.areaGroups = All({"sf01", "sf02"}, {"大厅组", "包间组"});
        run.methods = All({"uj01", "uj02", "uj03"}, {"现金", "会员卡", "信用卡"});
        return run;
    }
    // The queue's rows, each "ddtype|ddperson|ddzhangdanid|ddprintname|ddprnbr|ddstart|ddto", by key.
    QStringList QueueRows() {
        QString status;
        const auto rows =
            db::QueryRows("select ddtype, ddperson, ddzhangdanid, ddprintname, ddprnbr, ddstart, "
                          "ddto, dddesc from kovarin_dayinduilie order by ddrfnbr",
                          {}, &status);
        EXPECT_EQ(status, "OK");
        QStringList out;
        for (int i = 0; rows && i < rows->recordCount(); ++i) {
            rows->moveTo(i);
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << rows->value(c).toString();
            out << cells.join('|');
            descs << rows->value(7).toString();
        }
        return out;
    }
    QStringList descs;
};

TEST_P(FrontReportsTest, SalesDetailRowsFollowEveryFilter) {
    struct Case {
        const char *what;
        std::function<void(SalesDetailRun &)> set;
        QStringList grid;
    };
    const QStringList nothing{"小计：|||||||", "合计：|||||||"};
    const Case cases[] = {
        {"summary of sales: the returned line cancels its sale to a quantity of 0 (average 0), the bill "
         "at the last second and the one on a table of no group are in, the open and the earlier one not; "
         "a line without a unit leaves its category's quantity sum and the total's empty, and no line "
         "names a second unit",
         [](SalesDetailRun &) {},
         {"热菜|宫保鸡丁|3|60|20.00|56|18.67|0", "热菜|鱼香肉丝|0|0|0|0|0|0", "小计：||3|60||56||",
          "凉菜|拍黄瓜|3|24|8.00|24|8.00|0", "小计：|||24||24||", "合计：|||84||80||"}},
        {"gifts",
         [](SalesDetailRun &r) { r.dataKind = db::SalesDataKind::Gifts; },
         {"热菜|宫保鸡丁|1|20|20.00|20|20.00|0", "小计：||1|20||20||", "合计：||1|20||20||"}},
        {"cancelled",
         [](SalesDetailRun &r) { r.dataKind = db::SalesDataKind::Cancelled; },
         {"凉菜|拍黄瓜|1|8|8.00|8|8.00|0", "小计：||1|8||8||", "合计：||1|8||8||"}},
        {"sales and gifts",
         [](SalesDetailRun &r) { r.dataKind = db::SalesDataKind::SalesAndGifts; },
         {"热菜|宫保鸡丁|4|80|20.00|76|19.00|0", "热菜|鱼香肉丝|0|0|0|0|0|0", "小计：||4|80||76||",
          "凉菜|拍黄瓜|3|24|8.00|24|8.00|0", "小计：|||24||24||", "合计：|||104||100||"}},
        {"one area group",
         [](SalesDetailRun &r) { r.areaGroups = Some({"sf02"}, {"包间组"}); },
         {"热菜|宫保鸡丁|1|20|20.00|20|20.00|0", "小计：||1|20||20||", "合计：||1|20||20||"}},
        {"one department: its categories on the tables of its areas",
         [](SalesDetailRun &r) { r.departments = Some({"fk02"}, {"凉菜间"}); },
         {"凉菜|拍黄瓜|1|8|8.00|8|8.00|0", "小计：||1|8||8||", "合计：||1|8||8||"}},
        {"one category",
         [](SalesDetailRun &r) { r.categories = Some({"lb02"}, {"凉菜"}); },
         {"凉菜|拍黄瓜|3|24|8.00|24|8.00|0", "小计：|||24||24||", "合计：|||24||24||"}},
        {"paid partly by member card: the bill counts whole",
         [](SalesDetailRun &r) { r.methods = Some({"uj02"}, {"会员卡"}); },
         {"热菜|宫保鸡丁|2|40|20.00|36|18.00|0", "热菜|鱼香肉丝|0|0|0|0|0|0", "小计：||2|40||36||",
          "凉菜|拍黄瓜|1|8|8.00|8|8.00|0", "小计：||1|8||8||", "合计：||3|48||44||"}},
        {"waiter part",
         [](SalesDetailRun &r) { r.waiter = "赵"; },
         {"热菜|宫保鸡丁|1|20|20.00|20|20.00|0", "小计：||1|20||20||", "合计：||1|20||20||"}},
        {"item by pinyin code",
         [](SalesDetailRun &r) { r.item = "gbj"; },
         {"热菜|宫保鸡丁|3|60|20.00|56|18.67|0", "小计：||3|60||56||", "合计：||3|60||56||"}},
        {"item by part of its name",
         [](SalesDetailRun &r) { r.item = "黄瓜"; },
         {"凉菜|拍黄瓜|3|24|8.00|24|8.00|0", "小计：|||24||24||", "合计：|||24||24||"}},
        {"item wildcard is a character", [](SalesDetailRun &r) { r.item = "%"; }, nothing},
        {"a quote in a staff box is a character", [](SalesDetailRun &r) { r.cashier = "张' or '1'='1"; },
         nothing},
        {"blank boxes set nothing",
         [](SalesDetailRun &r) {
             r.item = " ";
             r.orderTaker = "  ";
         },
         {"热菜|宫保鸡丁|3|60|20.00|56|18.67|0", "热菜|鱼香肉丝|0|0|0|0|0|0", "小计：||3|60||56||",
          "凉菜|拍黄瓜|3|24|8.00|24|8.00|0", "小计：|||24||24||", "合计：|||84||80||"}},
        {"detail: one row per line by category, open time and number code; NULL shows 0",
         [](SalesDetailRun &r) { r.detail = true; },
         {"热菜|宫保鸡丁|A01|份|2|20|0|40|36|0|0|2026-01-05 11:00:00|2026-01-05 12:00:00",
          "热菜|鱼香肉丝|A01|份|1|30|0|30|30|0|0|2026-01-05 11:00:00|2026-01-05 12:00:00",
          "热菜|鱼香肉丝|A01|份|-1|30|0|-30|-30|0|0|2026-01-05 11:00:00|2026-01-05 12:00:00",
          "热菜|宫保鸡丁|V01|份|1|20|0|20|20|0|0|2026-01-06 03:00:00|2026-01-06 04:59:59",
          "小计：||||3|||60|56||||",
          "凉菜|拍黄瓜|A01|份|1|8|0|8|8|0|0|2026-01-05 11:00:00|2026-01-05 12:00:00",
          "凉菜|拍黄瓜|X01|0|2|8|0|16|16|0|0|2026-01-05 12:30:00|2026-01-05 13:00:00",
          "小计：|||||||24|24||||", "合计：|||||||84|80||||"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SalesDetailRun run = Sales();
        c.set(run);
        EXPECT_EQ(GridRows(SalesDetailLayout(run.detail), RunSalesDetail(run)), c.grid);
    }
}

// Quantities add up only over rows of one unit, as the manager's sales by item adds them: 鱼香肉丝 sold
// by the 份 and, on a bill of its own, by the 例 shows its quantity, while 热菜's subtotal and the total
// leave the quantity empty and still sum the amounts; every line names the second unit 盘, so the
// second quantity adds up.
TEST_P(FrontReportsTest, SalesDetailQuantitiesAddUpOnlyWithinOneUnit) {
    bill("202601050006", "th01", "A01", "完成", "2026-01-05 18:00:00", "2026-01-05 19:00:00", "王五");
    line("202601050006", "001", "sp02", "例", "2", "25", "50", "50");
    exec("update kovarin_detail set deunit2 = '盘', demany2 = 1");
    SalesDetailRun run = Sales();
    run.categories = Some({"lb01"}, {"热菜"});
    EXPECT_EQ(GridRows(SalesDetailLayout(false), RunSalesDetail(run)),
              (QStringList{"热菜|宫保鸡丁|3|60|20.00|56|18.67|2", "热菜|鱼香肉丝|2|50|25.00|50|25.00|3",
                           "小计：|||110||106||5", "合计：|||110||106||5"}));
    run.detail = true;
    const QStringList detail = GridRows(SalesDetailLayout(true), RunSalesDetail(run));
    EXPECT_EQ(detail.filter(QRegularExpression("^(小计|合计)：")),
              (QStringList{"小计：|||||||110|106||5||", "合计：|||||||110|106||5||"}));
    // One unit left: the quantity adds up again.
    run.item = "宫保";
    EXPECT_EQ(
        GridRows(SalesDetailLayout(true), RunSalesDetail(run)).filter(QRegularExpression("^(小计|合计)：")),
        (QStringList{"小计：||||3|||60|56||2||", "合计：||||3|||60|56||2||"}));
}

TEST_P(FrontReportsTest, ConsumptionRowsTakeCashNetOfChange) {
    struct Case {
        const char *what;
        std::function<void(ConsumptionRun &)> set;
        QStringList grid;
    };
    const Case cases[] = {
        {"the day: the change on the card row comes off the bill's cash; a row without a received amount "
         "shows what it took in; rows without a member first",
         [](ConsumptionRun &) {},
         {"|X01|16|202601050003|信用卡||2026-01-05 13:00:00",
          "O'Neil|V01|20|202601050002|现金||2026-01-06 04:59:59",
          "欧阳一|A01|60|202601050001|会员卡||2026-01-05 12:00:00",
          "欧阳一|A01|40|202601050001|现金||2026-01-05 12:00:00", "合计：||136||||", "||||||"}},
        {"a member's part, a quote in it a character",
         [](ConsumptionRun &r) { r.member = "'N"; },
         {"O'Neil|V01|20|202601050002|现金||2026-01-06 04:59:59", "合计：||20||||", "||||||"}},
        {"a wildcard is a character", [](ConsumptionRun &r) { r.member = "_"; }, {"合计：||0||||", "||||||"}},
        {"one area group",
         [](ConsumptionRun &r) { r.areaGroups = Some({"sf01"}, {"大厅组"}); },
         {"欧阳一|A01|60|202601050001|会员卡||2026-01-05 12:00:00",
          "欧阳一|A01|40|202601050001|现金||2026-01-05 12:00:00", "合计：||100||||", "||||||"}},
        {"card only: no cash row shown, the card as paid",
         [](ConsumptionRun &r) { r.methods = Some({"uj02"}, {"会员卡"}); },
         {"欧阳一|A01|60|202601050001|会员卡||2026-01-05 12:00:00", "合计：||60||||", "||||||"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ConsumptionRun run = Consumption();
        c.set(run);
        EXPECT_EQ(GridRows(ConsumptionLayout(), RunConsumption(run)), c.grid);
    }
}

// Checkout writes its first line even when it holds no cash: on this bill of 47 the first line is
// cash of 0 carrying the bill's change of 3, handed back from the cash of the third line. No cash row
// shows less than nothing; the bill still adds up to 47.
TEST_P(FrontReportsTest, ConsumptionChangeOnAnEmptyFirstCashRowComesOffTheBillsOtherCash) {
    bill("202601050005", "th02", "V01", "完成", "2026-01-05 18:00:00", "2026-01-05 19:00:00", "赵六");
    pay("p08", "202601050005", "钱七", "现金", "0", "47", "3", "2026-01-05 19:00:00");
    pay("p09", "202601050005", "钱七", "会员卡", "40", "0", "0", "2026-01-05 19:00:00");
    pay("p10", "202601050005", "钱七", "现金", "10", "0", "0", "2026-01-05 19:00:00");
    ConsumptionRun run = Consumption();
    run.member = "钱七";
    EXPECT_EQ(GridRows(ConsumptionLayout(), RunConsumption(run)),
              (QStringList{"钱七|V01|40|202601050005|会员卡||2026-01-05 19:00:00",
                           "钱七|V01|0|202601050005|现金||2026-01-05 19:00:00",
                           "钱七|V01|7|202601050005|现金||2026-01-05 19:00:00", "合计：||47||||", "||||||"}));
}

// A bill whose rows the list shows out of their key order (its two cash rows stand by their times,
// which here run against their keys): the change of 10 on its card row comes off its first cash row by
// key, whichever the list shows first, so the cash rows read 40 and 0, not 30 and 10, whether the list
// holds the whole bill (the day) or reads it (a member typed).
TEST_P(FrontReportsTest, ConsumptionChangeComesOffTheFirstCashRowByKeyWhateverTheListShowsFirst) {
    bill("202601050005", "th02", "V01", "完成", "2026-01-05 18:00:00", "2026-01-05 19:10:00", "赵六");
    pay("p08", "202601050005", "钱七", "会员卡", "50", "90", "10", "2026-01-05 19:00:00");
    pay("p10", "202601050005", "钱七", "现金", "40", "0", "0", "2026-01-05 19:05:00");
    pay("p09", "202601050005", "钱七", "现金", "10", "0", "0", "2026-01-05 19:10:00");
    const QStringList rows{"钱七|V01|50|202601050005|会员卡||2026-01-05 19:00:00",
                           "钱七|V01|40|202601050005|现金||2026-01-05 19:05:00",
                           "钱七|V01|0|202601050005|现金||2026-01-05 19:10:00"};
    ConsumptionRun run = Consumption();
    EXPECT_EQ(GridRows(ConsumptionLayout(), RunConsumption(run)).filter("202601050005"), rows) << "the day";
    run.member = "钱七";
    EXPECT_EQ(GridRows(ConsumptionLayout(), RunConsumption(run)),
              (rows + QStringList{"合计：||90||||", "||||||"}))
        << "a member typed";
}

TEST_P(FrontReportsTest, SalesDetailFormQueriesExportsAndQueuesTheTicketOfItsControls) {
    lumora::testing::MessageRecorder messages;
    session::SetCurrentUser({"us01", "张三"});
    ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "菜单", " pr01 "), "OK");
    for (const QString &name : {QStringLiteral("商品类别明细"), QStringLiteral("商品类别汇总")}) {
        QDir().mkpath(station().path("model"));
        ASSERT_EQ(report::WriteTemplate(*report::FindWorkbookTemplate(name),
                                        station().path("model/" + report::TemplateFileName(name))),
                  "OK");
    }
    QStringList opened;
    const report::WorkbookOpener previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });

    // Opened at 02:00: the business day still running, from 05:00 of the day before.
    SalesDetailForm form(QDateTime(QDate(2026, 1, 6), QTime(2, 0)));
    EXPECT_EQ(form.objectName(), "销售报表明细");
    EXPECT_EQ(form.windowTitle(), "销售报表明细");
    EXPECT_EQ(form.window(), kDay);
    EXPECT_FALSE(form.windowRemembered());
    auto *dataSet = form.findChild<QComboBox *>("Combo1");
    auto *type = form.findChild<QComboBox *>("Combo4");
    ASSERT_TRUE(dataSet && type);
    EXPECT_EQ(dataSet->currentText(), "销售数据");
    EXPECT_EQ(dataSet->count(), 4);
    EXPECT_EQ(form.findChild<QPushButton *>("Command3")->text(), "打印EXCEL");
    auto *categories = form.findChild<QWidget *>("ListView3");
    ASSERT_NE(categories, nullptr);

    // Before any query, and after a query with no line.
    form.ticketButton()->click();
    EXPECT_EQ(messages.last(), "请选择要打印的记录！");
    form.findChild<QLineEdit *>("Text4")->setText("没有的菜");
    form.findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_EQ(form.grid()->rows(), 3) << "captions, an empty subtotal and the total";
    EXPECT_EQ(form.countLabel()->text(), "共 2 条");
    form.ticketButton()->click();
    EXPECT_EQ(messages.last(), "请选择要打印的记录！");
    EXPECT_EQ(QueueRows(), QStringList());

    form.findChild<QLineEdit *>("Text4")->setText("gbj");
    form.findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(form.grid()->rows(), 4);
    EXPECT_EQ(form.grid()->text(1, 1), "宫保鸡丁");

    // Changed after the query: the ticket follows the controls at the click; "打印EXCEL" runs them first
    // and prints that run, which the grid then shows.
    form.findChild<QLineEdit *>("Text4")->setText("黄瓜");
    dataSet->setCurrentText("赠送数据");
    form.ticketButton()->click();
    ASSERT_EQ(QueueRows(),
              QStringList{"销售明细|张三|全部|本地打印机|pr01|2026-01-05 05:00:00|2026-01-06 04:59:59"});
    db::SalesDetailFilter carried;
    ASSERT_TRUE(db::DecodeSalesDetailFilter(descs.value(0), &carried));
    EXPECT_EQ(carried.itemText, "黄瓜") << "the item typed since the query";
    EXPECT_EQ(carried.dataKind, db::SalesDataKind::Gifts);
    EXPECT_EQ(carried.categories, (QStringList{"lb01", "lb02"}));
    EXPECT_EQ(carried.paymentNames, (QStringList{"现金", "会员卡", "信用卡"}));

    dataSet->setCurrentText("销售数据");
    form.findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/商品类别汇总")));
    const lumora::testing::WorkbookSheet s(opened[0]);
    EXPECT_EQ(form.grid()->text(1, 1), "拍黄瓜");
    EXPECT_EQ(s.text("A1"), "金湖酒楼--按商品（汇总）销售报表");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-01-05 05:00:00      截止时间：2026-01-06 04:59:59");
    EXPECT_EQ(s.text("B5"), "拍黄瓜");
    EXPECT_EQ(s.text("A7"), "合计：");
    EXPECT_EQ(s.text("D7"), "24");
    EXPECT_EQ(s.text("G10"), "制单人：张三");
    EXPECT_EQ(s.text("A11"),
              "查询条件：区域：（全部）；部门：（全部）；商品类别：（全部）；付款方式：（全部）；"
              "服务员：（）；收银员：（）；开单人：（）；范围：（当前记录）；类型：（汇总）");

    // "明细" greys the ticket out; a narrowed area list is named on the ticket.
    type->setCurrentText("明细");
    EXPECT_FALSE(form.ticketButton()->isEnabled());
    type->setCurrentText("汇总");
    EXPECT_TRUE(form.ticketButton()->isEnabled());
    dataSet->setCurrentText("销售数据");
    form.findChild<QLineEdit *>("Text4")->setText("宫保");
    for (report::TickList *list : form.findChildren<report::TickList *>())
        if (list->list()->objectName() == "ListView1")
            list->setTicked(0, false);
    form.findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    descs.clear();
    form.ticketButton()->click();
    const QStringList rows = QueueRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], "销售明细|张三|包间组|本地打印机|pr01|2026-01-05 05:00:00|2026-01-06 04:59:59");
    ASSERT_TRUE(db::DecodeSalesDetailFilter(descs.value(1), &carried));
    EXPECT_EQ(carried.areaGroups, QStringList{"sf02"});
    EXPECT_EQ(carried.itemText, "宫保");
    EXPECT_EQ(form.grid()->text(1, 2), "1") << "the one line on the group's table";
    EXPECT_NE(scalar("select min(ddrfnbr) from kovarin_dayinduilie"),
              scalar("select max(ddrfnbr) from kovarin_dayinduilie"));

    // Lists unticked after the run: "打印EXCEL" names the first of them in the order of its checks
    // (categories, areas, departments, methods) and writes no workbook.
    const QStringList files = QDir(station().path("temp")).entryList(QDir::Files | QDir::Hidden);
    messages.shown.clear();
    for (report::TickList *list : form.findChildren<report::TickList *>())
        if (list->list()->objectName() == "ListView5" || list->list()->objectName() == "ListView4")
            list->tickAll(false);
    form.findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_EQ(messages.shown, QStringList{"请选择部门！"});
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(QDir(station().path("temp")).entryList(QDir::Files | QDir::Hidden), files);

    report::SetWorkbookOpener(previous);
    session::ClearCurrentUser();
}

TEST_P(FrontReportsTest, ConsumptionFormQueuesTheTicketOfItsControls) {
    lumora::testing::MessageRecorder messages;
    ConsumptionForm form(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    EXPECT_EQ(form.objectName(), "消费记录");
    EXPECT_EQ(form.window(), kDay);
    EXPECT_FALSE(form.windowRemembered());
    EXPECT_TRUE(form.findChild<QPushButton *>("Command3")->isHidden()) << "no workbook";
    form.ticketButton()->click();
    EXPECT_EQ(messages.last(), "请选择要打印的记录！");

    for (report::TickList *list : form.findChildren<report::TickList *>())
        if (list->list()->objectName() == "ListView5")
            list->setTicked(0, false); // 现金
    form.findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(form.grid()->rows(), 5) << "two payments, the total and an empty row";
    EXPECT_EQ(form.grid()->text(3, 0), "合计：");
    EXPECT_EQ(form.grid()->text(3, 2), "76");
    EXPECT_EQ(form.grid()->text(4, 0) + form.grid()->text(4, 2), "");
    EXPECT_EQ(form.countLabel()->text(), "共 4 条") << "every row below the captions";

    form.findChild<QLineEdit *>("Text1")->setText("欧阳");
    form.ticketButton()->click();
    // No local printer set: the row is still written; printhub reports the missing profile.
    ASSERT_EQ(
        QueueRows(),
        QStringList{"前台消费记录|会员卡,信用卡|全部|本地打印机||2026-01-05 05:00:00|2026-01-06 04:59:59"});
    db::FrontConsumptionFilter carried;
    ASSERT_TRUE(db::DecodeFrontConsumptionFilter(descs.value(0), &carried));
    EXPECT_EQ(carried.memberName, "欧阳") << "the member box as it stands at the click";
    EXPECT_EQ(carried.paymentNames, (QStringList{"会员卡", "信用卡"}));
    EXPECT_EQ(carried.areaGroups, (QStringList{"sf01", "sf02"}));
    EXPECT_TRUE(messages.shown == QStringList{"请选择要打印的记录！"})
        << messages.shown.join("; ").toStdString();

    // No payment of a member of that name: the total of 0 and the empty row, counted.
    form.findChild<QLineEdit *>("Text1")->setText("无此会员");
    form.findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(form.grid()->rows(), 3);
    EXPECT_EQ(form.grid()->text(1, 0) + "|" + form.grid()->text(1, 2), "合计：|0");
    EXPECT_EQ(form.countLabel()->text(), "共 2 条");
}

// "打印小票" reads the controls as they stand at the click, whatever query filled the grid: a list with
// nothing ticked is refused, in the order the query asks the lists, with its message titled "信息" and no
// row; otherwise the row read back from the queue names the ticked areas and methods and the window,
// and carries the filters of the controls. A list without entries (a house without payment methods) is
// refused too: the ticket would select nothing by it.
TEST_P(FrontReportsTest, TheTicketsFollowTheControlsAtTheClick) {
    lumora::testing::MessageRecorder messages;
    session::SetCurrentUser({"us01", "张三"});
    ASSERT_EQ(db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr01"), "OK");
    const QDateTime clock(QDate(2026, 1, 5), QTime(9, 0));
    const report::TimeWindow evening{QDateTime(QDate(2026, 1, 5), QTime(10, 0)),
                                     QDateTime(QDate(2026, 1, 5), QTime(23, 0))};
    const auto clear = [](report::ReportForm &form, const QString &list, std::vector<int> entries = {}) {
        for (report::TickList *tick : form.findChildren<report::TickList *>())
            if (tick->list()->objectName() == list) {
                if (entries.empty())
                    tick->tickAll(false);
                for (int entry : entries)
                    tick->setTicked(entry, false);
            }
    };
    // Each case on a form of its own, queried with every list ticked: the case sets the controls, then
    // "打印小票" is clicked, and the message alone comes of it, or the row and the filter it carries (the
    // form's whole filter as the case changes it).
    const auto print = [&](report::ReportForm &form, QPushButton *ticket,
                           const std::function<void(report::ReportForm &)> &set) {
        form.findChild<QPushButton *>("Command2")->click();
        EXPECT_TRUE(report::WaitForReportWorkers() && form.filled());
        set(form);
        exec("delete from kovarin_dayinduilie");
        messages.shown.clear();
        messages.titles.clear();
        descs.clear();
        ticket->click();
    };
    const auto check = [&](const auto &cases, const auto &makeForm, const auto &whole, const auto &decode) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            const auto form = makeForm();
            print(*form, form->ticketButton(), c.set);
            EXPECT_EQ(messages.shown, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
            EXPECT_EQ(messages.titles, c.refusal.isEmpty() ? QStringList() : QStringList{"信息"});
            EXPECT_EQ(QueueRows(), c.row.isEmpty() ? QStringList() : QStringList{c.row});
            if (!c.carried)
                continue;
            auto carried = whole, expected = whole;
            ASSERT_TRUE(decode(descs.value(0), &carried));
            c.carried(expected);
            EXPECT_TRUE(carried == expected) << descs.value(0).toStdString();
        }
    };
    const QString day = "2026-01-05 05:00:00|2026-01-06 04:59:59";
    const TicketCase<db::SalesDetailFilter> sales[] = {
        {"no category", [&](report::ReportForm &f) { clear(f, "ListView3"); }, "请选择商品类别！", ""},
        {"neither category nor area group: the categories first",
         [&](report::ReportForm &f) {
             clear(f, "ListView1");
             clear(f, "ListView3");
         },
         "请选择商品类别！", ""},
        {"no area group", [&](report::ReportForm &f) { clear(f, "ListView1"); }, "请选择区域！", ""},
        {"neither department nor method: the departments first",
         [&](report::ReportForm &f) {
             clear(f, "ListView5");
             clear(f, "ListView4");
         },
         "请选择部门！", ""},
        {"no payment method", [&](report::ReportForm &f) { clear(f, "ListView5"); }, "请选择付款方式！", ""},
        {"明细 chosen since: no ticket and no message",
         [](report::ReportForm &f) { f.findChild<QComboBox *>("Combo4")->setCurrentText("明细"); }, "", ""},
        {"cash and credit card: the methods as ticked",
         [&](report::ReportForm &f) { clear(f, "ListView5", {1}); }, "",
         "销售明细|张三|全部|本地打印机|pr01|" + day,
         [](db::SalesDetailFilter &c) {
             c.paymentNames = {"现金", "信用卡"};
         }},
        {"one area group, the window, the data set, an item and a waiter set since",
         [&](report::ReportForm &f) {
             clear(f, "ListView1", {0});
             f.setWindow(evening);
             f.findChild<QComboBox *>("Combo1")->setCurrentText("赠送数据");
             f.findChild<QLineEdit *>("Text4")->setText("黄瓜");
             f.findChild<QLineEdit *>("Text2")->setText("赵");
         },
         "", "销售明细|张三|包间组|本地打印机|pr01|2026-01-05 10:00:00|2026-01-05 23:00:00",
         [](db::SalesDetailFilter &c) {
             c.areaGroups = {"sf02"};
             c.dataKind = db::SalesDataKind::Gifts;
             c.itemText = "黄瓜";
             c.waiter = "赵";
         }},
    };
    db::SalesDetailFilter everyEntry;
    everyEntry.categories = {"lb01", "lb02"};
    everyEntry.areaGroups = {"sf01", "sf02"};
    everyEntry.departments = {"fk01", "fk02"};
    everyEntry.paymentNames = {"现金", "会员卡", "信用卡"};
    check(
        sales, [&] { return std::make_unique<SalesDetailForm>(clock); }, everyEntry,
        db::DecodeSalesDetailFilter);

    const TicketCase<db::FrontConsumptionFilter> consumption[] = {
        {"no area group", [&](report::ReportForm &f) { clear(f, "ListView1"); }, "请选择区域！", ""},
        {"neither area group nor method: the areas first",
         [&](report::ReportForm &f) {
             clear(f, "ListView5");
             clear(f, "ListView1");
         },
         "请选择区域！", ""},
        {"no payment method", [&](report::ReportForm &f) { clear(f, "ListView5"); }, "请选择付款方式！", ""},
        {"cash and credit card: the methods as ticked, not every one",
         [&](report::ReportForm &f) { clear(f, "ListView5", {1}); }, "",
         "前台消费记录|现金,信用卡|全部|本地打印机|pr01|" + day,
         [](db::FrontConsumptionFilter &c) {
             c.paymentNames = {"现金", "信用卡"};
         }},
        {"one area group, the window and a member typed since",
         [&](report::ReportForm &f) {
             clear(f, "ListView1", {0});
             f.setWindow(evening);
             f.findChild<QLineEdit *>("Text1")->setText("O'N");
         },
         "", "前台消费记录|全部|包间组|本地打印机|pr01|2026-01-05 10:00:00|2026-01-05 23:00:00",
         [](db::FrontConsumptionFilter &c) {
             c.areaGroups = {"sf02"};
             c.memberName = "O'N";
         }},
    };
    db::FrontConsumptionFilter everyGroup;
    everyGroup.areaGroups = {"sf01", "sf02"};
    everyGroup.paymentNames = {"现金", "会员卡", "信用卡"};
    check(
        consumption, [&] { return std::make_unique<ConsumptionForm>(clock); }, everyGroup,
        db::DecodeFrontConsumptionFilter);

    {
        SCOPED_TRACE("a house without payment methods");
        exec("delete from kovarin_jsfs");
        ConsumptionForm form(clock);
        print(form, form.ticketButton(), [](report::ReportForm &) {});
        EXPECT_EQ(messages.shown, QStringList{"请选择付款方式！"});
        EXPECT_EQ(QueueRows(), QStringList());
    }
    session::ClearCurrentUser();
}

// Each form opens within a screen of 1024 by 768 and of 1366 by 768, its filter boxes wide enough for
// a name of six characters and its grid showing the columns of both layouts whole where they fit beside
// the lists (on the wider screen), the summary's and the consumption's on the narrower; there the detail
// takes the screen's whole width.
TEST_P(FrontReportsTest, TheFormsOpenFittedToTheirScreen) {
    lumora::testing::MessageRecorder messages;
    const QDateTime clock(QDate(2026, 1, 5), QTime(9, 0));
    const auto lastColumnShown = [](const report::ReportForm &form) {
        const QTableView *grid = form.grid();
        const int last = grid->model()->columnCount() - 1;
        return last > 0 &&
               grid->horizontalHeader()->sectionViewportPosition(last) + grid->columnWidth(last) <=
                   grid->viewport()->width();
    };
    const auto query = [](report::ReportForm &form) {
        form.findChild<QPushButton *>("Command2")->click();
        return report::WaitForReportWorkers() && form.filled();
    };
    for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)}) {
        const std::string at = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
        SalesDetailForm sales(clock);
        ConsumptionForm consumption(clock);
        sales.fitWindow(screen);
        consumption.fitWindow(screen);
        for (report::ReportForm *form :
             {static_cast<report::ReportForm *>(&sales), static_cast<report::ReportForm *>(&consumption)}) {
            form->show();
            QApplication::processEvents();
            const std::string what = form->objectName().toStdString() + " at " + at;
            EXPECT_LE(form->width(), screen.width()) << what;
            EXPECT_LE(form->height(), screen.height()) << what;
            EXPECT_EQ(lumora::testing::ControlsOutside(form, form->size()).join(", "), "") << what;
            for (QLineEdit *box : form->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
                EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance("会员名称六字") + 8)
                    << what << " " << box->objectName().toStdString() << " " << box->width();
            for (QComboBox *box : form->findChildren<QComboBox *>(Qt::FindDirectChildrenOnly))
                EXPECT_GE(box->width(), box->sizeHint().width())
                    << what << " " << box->objectName().toStdString();
        }
        ASSERT_TRUE(query(sales));
        EXPECT_TRUE(lastColumnShown(sales)) << "summary at " << at;
        ASSERT_TRUE(query(consumption));
        EXPECT_TRUE(lastColumnShown(consumption)) << "consumption at " << at;
#ifdef LUMORA_SCREENSHOT_DIR
        if (screen.width() == 1024) {
            QDir().mkpath(LUMORA_SCREENSHOT_DIR);
            EXPECT_TRUE(
                sales.grab().save(QString(LUMORA_SCREENSHOT_DIR) + "/frontcounter-salesdetail-1024x768.png"));
            EXPECT_TRUE(consumption.grab().save(QString(LUMORA_SCREENSHOT_DIR) +
                                                "/frontcounter-consumption-1024x768.png"));
        }
#endif
        sales.findChild<QComboBox *>("Combo4")->setCurrentText("明细");
        ASSERT_TRUE(query(sales));
        if (screen.width() == 1366)
            EXPECT_TRUE(lastColumnShown(sales)) << "detail at " << at;
        else
            EXPECT_EQ(sales.width(), screen.width()) << "the detail needs more than the screen";
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

// Each control in the order its row gives it, left to right, and each in the first one's row.
// Opened at the size they take on each screen: 销售报表明细 with its filters on the first row, the window
// and its four buttons on the second, the tick lists down the left and the count and the grid in the
// rest; 消费记录 with the window and the member box on the top row, its three buttons under the row's
// end and its two lists at the left of the grid.
TEST_P(FrontReportsTest, TheFormsStandAsTheirArrangementsGiveThem) {
    using lumora::testing::ExpectOneRow;
    using lumora::testing::PlaceOf;
    using lumora::testing::PlaceOfCaption;
    const QDateTime clock(QDate(2026, 1, 5), QTime(9, 0));
    const auto caption = [](const QWidget &form, const char *name) {
        const auto *button = form.findChild<QPushButton *>(QString::fromUtf8(name));
        return button ? button->text() : QString();
    };
    const auto showFitted = [](auto &form, const QSize &screen) {
        form.fitWindow(screen);
        form.show();
        QApplication::processEvents();
        form.layout()->activate();
    };
    for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)}) {
        const std::string at = std::to_string(screen.width());
        {
            SalesDetailForm form(clock);
            showFitted(form, screen);
            const std::string what = "销售报表明细 at " + at;
            const QRect grid = PlaceOf(form, "MSFlexGrid1"), d1 = PlaceOf(form, "DTPicker1");
            const std::vector<QRect> top = {PlaceOfCaption(form, "统计项目"), PlaceOf(form, "Combo1"),
                                            PlaceOfCaption(form, "类型"),     PlaceOf(form, "Combo4"),
                                            PlaceOfCaption(form, "商品"),     PlaceOf(form, "Text4"),
                                            PlaceOfCaption(form, "服务员"),   PlaceOf(form, "Text2"),
                                            PlaceOfCaption(form, "收银员"),   PlaceOf(form, "Text3"),
                                            PlaceOfCaption(form, "开单人"),   PlaceOf(form, "Text1")};
            ExpectOneRow(top, what + " top row");
            const std::vector<QRect> second = {
                PlaceOfCaption(form, "开始时间"), d1,
                PlaceOf(form, "DTPicker2"),       PlaceOfCaption(form, "截止时间"),
                PlaceOf(form, "DTPicker3"),       PlaceOf(form, "DTPicker4"),
                PlaceOf(form, "Command2"),        PlaceOf(form, "Command3"),
                PlaceOf(form, "Command1"),        PlaceOf(form, "Command4")};
            ExpectOneRow(second, what + " second row");
            EXPECT_GT(d1.top(), top[1].bottom()) << what;
            EXPECT_EQ((QStringList{caption(form, "Command2"), caption(form, "Command3"),
                                   caption(form, "Command1"), caption(form, "Command4")}),
                      (QStringList{"查询", "打印EXCEL", "打印小票", "退出"}))
                << what;
            // Down the left, below the rows, each tick box over its list and the lists one above the other.
            QRect above = second[0];
            for (const auto &[box, list] :
                 {std::pair{"Check1", "ListView3"}, std::pair{"Check2", "ListView1"},
                  std::pair{"Check3", "ListView4"}, std::pair{"Check4", "ListView5"}}) {
                const QRect b = PlaceOf(form, box), l = PlaceOf(form, list);
                EXPECT_GT(b.top(), above.bottom()) << what << " " << box;
                EXPECT_GT(l.top(), b.bottom()) << what << " " << list;
                EXPECT_LT(l.right(), grid.left()) << what << " " << list;
                EXPECT_LE(l.left(), top[0].left()) << what << " " << list;
                above = l;
            }
            const QRect count = PlaceOf(form, "Label1");
            EXPECT_GT(count.top(), d1.bottom()) << what;
            EXPECT_GT(grid.top(), count.bottom()) << what;
            EXPECT_GT(count.left(), PlaceOf(form, "ListView3").right()) << what;
            EXPECT_GT(grid.bottom(), form.height() - 30) << what;
        }
        {
            ConsumptionForm form(clock);
            showFitted(form, screen);
            const std::string what = "消费记录 at " + at;
            const QRect member = PlaceOf(form, "Text1"), grid = PlaceOf(form, "MSFlexGrid1");
            const std::vector<QRect> top = {
                PlaceOfCaption(form, "开始时间"), PlaceOf(form, "DTPicker1"),
                PlaceOf(form, "DTPicker2"),       PlaceOfCaption(form, "截止时间"),
                PlaceOf(form, "DTPicker3"),       PlaceOf(form, "DTPicker4"),
                PlaceOfCaption(form, "会员名称"), member};
            ExpectOneRow(top, what + " top row");
            const std::vector<QRect> buttons = {PlaceOf(form, "Command2"), PlaceOf(form, "Command1"),
                                                PlaceOf(form, "Command4")};
            ExpectOneRow(buttons, what + " buttons");
            EXPECT_GT(buttons[0].top(), member.bottom()) << what;
            EXPECT_EQ(buttons[2].right(), member.right()) << what << ": right-aligned under the row";
            EXPECT_FALSE(form.findChild<QPushButton *>("Command3")->isVisible()) << what;
            EXPECT_EQ((QStringList{caption(form, "Command2"), caption(form, "Command1"),
                                   caption(form, "Command4")}),
                      (QStringList{"查询", "打印小票", "退出"}))
                << what;
            QRect above = buttons[0];
            for (const auto &[box, list] :
                 {std::pair{"Check2", "ListView1"}, std::pair{"Check4", "ListView5"}}) {
                const QRect b = PlaceOf(form, box), l = PlaceOf(form, list);
                EXPECT_GT(b.top(), above.bottom()) << what << " " << box;
                EXPECT_GT(l.top(), b.bottom()) << what << " " << list;
                EXPECT_LT(l.right(), grid.left()) << what << " " << list;
                EXPECT_LE(l.left(), top[0].left()) << what << " " << list;
                above = l;
            }
            EXPECT_GT(grid.top(), buttons[0].bottom()) << what;
            EXPECT_GT(grid.right(), form.width() - 30) << what;
            EXPECT_GT(grid.bottom(), form.height() - 30) << what;
        }
    }
}

TEST_P(FrontReportsTest, TwoStationsQueueTicketsUnderTwoKeys) {
    const SalesDetailRun run = Sales();
    std::vector<QString> statuses(2);
    lumora::testing::RunStations(2, [&](int station) {
        statuses[station] = QueueSalesDetailTicket(run, QString::number(station), "pr01");
    });
    EXPECT_EQ(statuses, (std::vector<QString>{"OK", "OK"}));
    EXPECT_EQ(scalar("select count(distinct ddrfnbr) from kovarin_dayinduilie"), "2");
}

TEST_P(FrontReportsTest, TheMainWindowsReportMenusOpenBothForms) {
    lumora::testing::MessageRecorder messages;
    session::SetCurrentUser({"us000001", "系统管理员"});
    {
        MainWindow w;
        w.findChild<QMenu *>("xsbb")->findChild<QAction *>("xsmingxi")->trigger();
        w.findChild<QMenu *>("sybb")->findChild<QAction *>("xfjl")->trigger();
        const auto details = w.findChildren<SalesDetailForm *>();
        const auto records = w.findChildren<ConsumptionForm *>();
        ASSERT_EQ(details.size(), 1) << messages.shown.join("; ").toStdString();
        ASSERT_EQ(records.size(), 1);
        EXPECT_TRUE(details[0]->isWindow() && details[0]->isVisible());
        // Sized on the screen of the main window: the detail's columns want more than it has (and on a
        // screen narrower than its two rows, the rows keep their width).
        const QSize available = w.screen()->availableGeometry().size();
        EXPECT_EQ(details[0]->width(), std::max(available.width(), details[0]->minimumSizeHint().width()));
        EXPECT_LE(details[0]->height(), available.height());
        EXPECT_LE(records[0]->width(), available.width());
        EXPECT_TRUE(records[0]->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_FALSE(details[0]->windowRemembered());
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    }
    session::ClearCurrentUser();
}

} // namespace

LUMORA_ON_BOTH_ENGINES(FrontReportsTest);
