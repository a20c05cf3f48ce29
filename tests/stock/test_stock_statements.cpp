// The storeroom's statements on the hand-computed vouchers of stock_statement_fixture.h: one table of
// (statement, filters, rows) over every statement type, summary and detail, on both engines.
#include "db/status.h"
#include "stock/stockstatements.h"
#include "stock_statement_fixture.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::stock;
using lumora::testing::DatabaseTest;

namespace {

class StockStatements : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        lumora::testing::InsertStockStatementFixture(
            [this](const QString &sql, const QVariantList &v) { exec(sql, v); });
    }
};

// The user's two storerooms and every category ticked, over February.
MovementSelection February() {
    MovementSelection s;
    s.from = lumora::testing::kStatementStart;
    s.upTo = lumora::testing::kStatementEnd;
    s.storerooms = {"fk01", "fk02"};
    s.categories = {"lb01", "lb02", "lb03"};
    return s;
}

// The same over March, where the outflows lie.
void March(MovementSelection &s) {
    s.from = lumora::testing::kOutflowStart;
    s.upTo = lumora::testing::kOutflowEnd;
}

QStringList Rows(const db::RecordSet &rs) {
    QStringList rows;
    for (const QVariantList &row : rs.rows()) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << v.toString();
        rows << cells.join('|');
    }
    return rows;
}

} // namespace

TEST_P(StockStatements, EachTypeOverItsFilters) {
    // Summary rows: category key, category, item key, item, unit, (target,) quantity, amount, second
    // unit, second quantity; detail rows: ..., unit, price, quantity, amount, date, second unit and
    // quantity.
    const QString cabbage = "lb01|蔬菜|spA|白菜|斤|";
    const QStringList inboundAll{cabbage + "20|52|筐|2.1", cabbage + "1|2|袋|2",
                                 "lb01|蔬菜|spA2|白菜|斤|5|5|筐|0", "lb02|肉类|spB|猪肉|斤|3.333|40.11255||0",
                                 "lb03|饮料|spD|可乐|瓶|12|30|箱|1"};
    const QStringList fromSecondSupplier{cabbage + "6|15|筐|0.6", "lb03|饮料|spD|可乐|瓶|12|30|箱|1"};
    const QStringList firstVoucher{cabbage + "14|37|筐|1.5", cabbage + "1|2|袋|2",
                                   "lb01|蔬菜|spA2|白菜|斤|5|5|筐|0", "lb02|肉类|spB|猪肉|斤|3|36||0"};
    struct Case {
        const char *what;
        StockStatement statement;
        bool detail;
        std::function<void(MovementSelection &)> filter;
        QStringList rows;
    };
    const auto none = [](MovementSelection &) {};
    const Case cases[] = {
        // The same item in two second units and two items of one name stay apart; 蔬菜's two items stand
        // together although 猪肉's code lies between theirs; the void, the foreign storeroom's and the
        // next month's vouchers are left out, the window's first and last seconds are in.
        {"inbound, everything", StockStatement::Inbound, false, none, inboundAll},
        {"inbound, one supplier", StockStatement::Inbound, false,
         [](MovementSelection &s) {
             s.anySupplier = false;
             s.suppliers = {"gh02"};
         },
         fromSecondSupplier},
        {"inbound, a supplier category", StockStatement::Inbound, false,
         [](MovementSelection &s) {
             s.supplierCategory = "ug01";
             s.anySupplier = false;
             s.suppliers = {"gh01", "gh02"};
         },
         QStringList{cabbage + "14|37|筐|1.5", cabbage + "1|2|袋|2", "lb01|蔬菜|spA2|白菜|斤|5|5|筐|0",
                     "lb02|肉类|spB|猪肉|斤|3.333|40.11255||0"}},
        {"inbound, one storeroom", StockStatement::Inbound, false,
         [](MovementSelection &s) { s.storerooms = {"fk02"}; }, fromSecondSupplier},
        {"inbound, one category", StockStatement::Inbound, false,
         [](MovementSelection &s) { s.categories = {"lb02"}; },
         QStringList{"lb02|肉类|spB|猪肉|斤|3.333|40.11255||0"}},
        {"inbound, item text", StockStatement::Inbound, false,
         [](MovementSelection &s) { s.itemText = "BC"; }, inboundAll.mid(0, 3)},
        {"inbound, item text with its leading blank",
         StockStatement::Inbound,
         false,
         [](MovementSelection &s) { s.itemText = " BC"; },
         {}},
        {"inbound, \"%\" is text",
         StockStatement::Inbound,
         false,
         [](MovementSelection &s) { s.itemText = "%"; },
         {}},
        {"inbound, blanks alone", StockStatement::Inbound, false,
         [](MovementSelection &s) { s.itemText = "  "; }, inboundAll},
        {"inbound, handler trimmed", StockStatement::Inbound, false,
         [](MovementSelection &s) { s.handler = " 李四 "; }, fromSecondSupplier},
        {"inbound detail, handler", StockStatement::Inbound, true,
         [](MovementSelection &s) { s.handler = "李四"; },
         QStringList{cabbage + "2.5|6|15|2024-02-10|筐|0.6",
                     "lb03|饮料|spD|可乐|瓶|2.5|12|30|2024-02-10|箱|1"}},
        {"inbound detail, amounts exact per line", StockStatement::Inbound, true,
         [](MovementSelection &s) { s.categories = {"lb02"}; },
         QStringList{"lb02|肉类|spB|猪肉|斤|12|3|36|2024-02-01||0",
                     "lb02|肉类|spB|猪肉|斤|12.35|0.333|4.11255|2024-02-29||0"}},
        {"return", StockStatement::Return, false, none, QStringList{cabbage + "2|5|筐|0.2"}},
        {"return, another supplier",
         StockStatement::Return,
         false,
         [](MovementSelection &s) {
             s.anySupplier = false;
             s.suppliers = {"gh02"};
         },
         {}},
        // A row per target storeroom, whether it is the user's or not; transfers into the source are not
        // its statement.
        {"transfer from the main room", StockStatement::Transfer, false,
         [](MovementSelection &s) {
             s.anyStoreroom = s.bySource = true;
             s.source = "fk01";
         },
         QStringList{cabbage + "冷库|4|10|筐|0", cabbage + "外库|2|5|筐|0"}},
        {"transfer from the cold room", StockStatement::Transfer, false,
         [](MovementSelection &s) {
             s.anyStoreroom = s.bySource = true;
             s.source = "fk02";
         },
         QStringList{"lb03|饮料|spD|可乐|瓶|主库|1|2.5|箱|0"}},
        {"transfer detail", StockStatement::Transfer, true,
         [](MovementSelection &s) {
             s.anyStoreroom = s.bySource = true;
             s.source = "fk01";
         },
         QStringList{cabbage + "冷库|2.5|3|7.5|2024-02-12|筐|0", cabbage + "冷库|2.5|1|2.5|2024-02-12|筐|0",
                     cabbage + "外库|2.5|2|5|2024-02-13|筐|0"}},
        {"transfer without a source storeroom",
         StockStatement::Transfer,
         false,
         [](MovementSelection &s) { s.storerooms.clear(); },
         {}},
        {"loss", StockStatement::Loss, false, none,
         QStringList{"lb02|肉类|spB|猪肉|斤|0.5|6||0", "lb03|饮料|spD|可乐|瓶|2|5|箱|0"}},
        {"loss, one storeroom", StockStatement::Loss, false,
         [](MovementSelection &s) { s.storerooms = {"fk02"}; },
         QStringList{"lb03|饮料|spD|可乐|瓶|2|5|箱|0"}},
        // Across types the supplier list narrows the inbound and return vouchers only: the transfers,
        // losses and the stocktake of the ticked storerooms are in (the transfer to fk03 is not).
        {"every type, one supplier", StockStatement::Vouchers, false,
         [](MovementSelection &s) {
             s.anyCategory = true;
             s.anySupplier = false;
             s.suppliers = {"gh02"};
         },
         QStringList{cabbage + "9|22.5|筐|0.6", "lb02|肉类|spB|猪肉|斤|0.5|6||0",
                     "lb03|饮料|spD|可乐|瓶|15|37.5|箱|1"}},
        {"one type and voucher, trimmed", StockStatement::Vouchers, false,
         [](MovementSelection &s) {
             s.anyCategory = true;
             s.types = {"盘点"};
             s.voucher = " v13 ";
         },
         QStringList{cabbage + "-1|-2.5|筐|0"}},
        {"a voucher of another type",
         StockStatement::Vouchers,
         false,
         [](MovementSelection &s) {
             s.anyCategory = true;
             s.types = {"入库"};
             s.voucher = "v13";
         },
         {}},
        {"a whole voucher number only",
         StockStatement::Vouchers,
         false,
         [](MovementSelection &s) {
             s.anyCategory = true;
             s.voucher = "v";
         },
         {}},
        {"every type, one voucher", StockStatement::Vouchers, false,
         [](MovementSelection &s) {
             s.anyCategory = true;
             s.voucher = "v1";
         },
         firstVoucher},
        // Each outflow statement states its own type only, over the same month: the void, the foreign
        // storeroom's and April's vouchers are left out, the month's first and last seconds are in.
        {"outbound", StockStatement::Outbound, false, March,
         QStringList{cabbage + "4.5|11.7|筐|0.4", cabbage + "1|2|袋|1", "lb01|蔬菜|spA2|白菜|斤|2|2|筐|0",
                     "lb02|肉类|spB|猪肉|斤|0.666|8.2251||0", "lb03|饮料|spD|可乐|瓶|2|5|箱|0"}},
        {"outbound, one storeroom", StockStatement::Outbound, false,
         [](MovementSelection &s) {
             March(s);
             s.storerooms = {"fk02"};
         },
         QStringList{cabbage + "1.5|4.2|筐|0.1", "lb02|肉类|spB|猪肉|斤|0.333|4.11255||0"}},
        {"outbound, handler and item text", StockStatement::Outbound, false,
         [](MovementSelection &s) {
             March(s);
             s.handler = "张三";
             s.itemText = "ZR";
         },
         QStringList{"lb02|肉类|spB|猪肉|斤|0.333|4.11255||0"}},
        {"outbound detail, amounts exact per line", StockStatement::Outbound, true,
         [](MovementSelection &s) {
             March(s);
             s.categories = {"lb02"};
         },
         QStringList{"lb02|肉类|spB|猪肉|斤|12.35|0.333|4.11255|2024-03-01||0",
                     "lb02|肉类|spB|猪肉|斤|12.35|0.333|4.11255|2024-03-31||0"}},
        // A gain and a loss add up with their signs, each at its own unit cost; a stored line name
        // splits nothing; an item counted without difference keeps its row.
        {"stocktake", StockStatement::Stocktake, false, March,
         QStringList{cabbage + "-2|-5.8|筐|-0.2", "lb02|肉类|spB|猪肉|斤|0|0||0",
                     "lb03|饮料|spD|可乐|瓶|0|0|箱|0"}},
        {"stocktake detail", StockStatement::Stocktake, true,
         [](MovementSelection &s) {
             March(s);
             s.categories = {"lb01", "lb03"};
         },
         QStringList{cabbage + "2.4|3|7.2|2024-03-05|筐|0.3", cabbage + "2.6|-5|-13|2024-03-25|筐|-0.5",
                     "lb03|饮料|spD|可乐|瓶|2.5|0|0|2024-03-05|箱|0"}},
        {"sales outbound, the shared storeroom", StockStatement::SalesOutbound, false,
         [](MovementSelection &s) {
             March(s);
             s.storerooms = {"fk02"};
         },
         QStringList{cabbage + "2|5|筐|0", "lb03|饮料|spD|可乐|瓶|3|7.5|箱|0.25"}},
        {"sales outbound, both storerooms", StockStatement::SalesOutbound, false, March,
         QStringList{cabbage + "2|5|筐|0", "lb03|饮料|spD|可乐|瓶|4|10|箱|0.25"}},
        {"derived outbound", StockStatement::DerivedOutbound, false, March,
         QStringList{cabbage + "1.25|3.1|筐|0.125", "lb02|肉类|spB|猪肉|斤|0.2|2.47||0"}},
        {"derived outbound, February", StockStatement::DerivedOutbound, false, none, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const StockStatementKind &kind = StockStatementKindOf(c.statement);
        MovementSelection selection = February();
        c.filter(selection);
        std::shared_ptr<db::RecordSet> rows;
        ASSERT_EQ(ReadStockStatement(kind, selection, c.detail, &rows), db::kOk);
        EXPECT_EQ(Rows(*rows), c.rows);
    }
}

// A line's texts are read trimmed, so lines whose unit or second unit differ only by blanks fold into
// one summary row, and a category without a name is named "无", in both modes.
TEST_P(StockStatements, BlanksFoldAndANamelessCategoryIsNamed) {
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb09', null, '原料类', 9)",
         {});
    exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, spyxnum, spunit, spunit2) values "
         "('spZ', 'lb09', '盐', '09', 'Y', '包', '箱')",
         {});
    exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato, ylmastart, ylmajsr) "
         "values ('v91', '损耗', '2024-02-20 09:00:00', '正常', 'fk01', '', '张三'), "
         "('v92', '损耗', '2024-02-21 09:00:00', '正常', 'fk02', '', '张三')",
         {});
    exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeprice, yldeunit, "
         "yldemany2, yldeunit2) values ('v9101', 'v91', 'spZ', 2, 1.5, '包', 0.5, '箱'), "
         "('v9201', 'v92', 'spZ', 1, 1.5, '包 ', 0.25, '箱 ')",
         {});
    const StockStatementKind &kind = StockStatementKindOf(StockStatement::Loss);
    MovementSelection selection = February();
    selection.categories = {"lb09"};
    const struct {
        bool detail;
        QStringList rows;
    } cases[] = {
        {false, {"lb09|无|spZ|盐|包|3|4.5|箱|0.75"}},
        {true,
         {"lb09|无|spZ|盐|包|1.5|2|3|2024-02-20|箱|0.5", "lb09|无|spZ|盐|包|1.5|1|1.5|2024-02-21|箱|0.25"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.detail ? "detail" : "summary");
        std::shared_ptr<db::RecordSet> rows;
        ASSERT_EQ(ReadStockStatement(kind, selection, c.detail, &rows), db::kOk);
        EXPECT_EQ(Rows(*rows), c.rows);
    }
}

LUMORA_ON_BOTH_ENGINES(StockStatements);
