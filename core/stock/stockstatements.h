#pragma once
// The storeroom's statements (对帐): the valid vouchers of one or more types over a window, item by
// item, in summary (one row per category, item, unit and second unit, and for a transfer per target
// storeroom) or in detail (one row per voucher line). The lines come from MovementLinesSql (a
// summary's summed by item), each mode's rows made straight from the read set; the figures are summed
// here in fixed point. A row's identity is the item's key, never its name, so two
// items of one name or one item in two units never fold into one row, and the rows of a category
// (by its key) always stand together, so its subtotal never splits.
//
// Each statement is a description (StockStatementKind): the types it states, which filters select its
// lines, where its storerooms come from and which rows it sums. How a window shows it (its name and
// caption, its columns' captions and widths, its print) is the window's, paired with the description
// by the statement's key (StockStatement). A further statement is one more key, one more description
// in StockStatementKinds() and one more window description beside its form; nothing here branches on a
// statement's key.
#include "db/recordset.h"
#include "stock/bookstock.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::stock {

inline const QString kStatementSummary = QStringLiteral("按商品对帐汇总");
inline const QString kStatementDetail = QStringLiteral("按商品对帐明细");

// Where a statement's storerooms come from.
enum class StatementRooms {
    Ticked, // a tick list of the user's storerooms (the vouchers' ylmato)
    Source, // one of the user's storerooms chosen as the source of transfers (ylmastart)
    Shared, // a tick list of the user's storerooms that are shared with the front of house
};

// The statements, each the key its window's description is paired by.
enum class StockStatement {
    Inbound,         // 入库
    Transfer,        // 调拨
    Return,          // 退货
    Loss,            // 损耗
    Outbound,        // 出库
    SalesOutbound,   // 销售出库
    DerivedOutbound, // 倒推出库
    Stocktake,       // 盘点
    Vouchers,        // across the types: the one chosen
};

struct StockStatementKind {
    StockStatement statement = StockStatement::Inbound;
    QStringList types;       // the voucher types stated; empty: the type chosen in the form
    QStringList typeChoices; // the types that may be chosen (when types is empty)
    bool categories = true;  // selected by categories and an item text, else by a voucher number
    bool suppliers = false;  // selected by a supplier category and suppliers
    StatementRooms rooms = StatementRooms::Ticked;
    bool targetRoom = false;    // rows carry the target storeroom, and a summary row per target storeroom
    bool itemSubtotals = false; // the detail sums each item too, beside each category
};

// The statements of the storeroom, in the menu's order.
const QVector<StockStatementKind> &StockStatementKinds();
// The description of a statement.
const StockStatementKind &StockStatementKindOf(StockStatement statement);
// The voucher types that carry a supplier: those of the statements with a supplier list, whose types
// are fixed. The supplier conditions apply to vouchers of these types only.
QStringList SupplierVoucherTypes();

// The fields of a statement's rows. Keys (category, item) are there for the grid's groups.
namespace statementfield {
inline const QString kCategoryKey = QStringLiteral("usrfnbr");
inline const QString kCategory = QStringLiteral("usname");
inline const QString kItemKey = QStringLiteral("sprfnbr");
inline const QString kItem = QStringLiteral("spname_cn");
inline const QString kUnit = QStringLiteral("yldeunit");
inline const QString kTargetRoom = QStringLiteral("fkname");
inline const QString kPrice = QStringLiteral("yldeprice");
inline const QString kQuantity = QStringLiteral("yldemany");
inline const QString kAmount = QStringLiteral("jine");
inline const QString kDate = QStringLiteral("ylmadate");
inline const QString kUnit2 = QStringLiteral("yldeunit2");
inline const QString kQuantity2 = QStringLiteral("yldemany2");
} // namespace statementfield

// The rows of a statement over the selection: usrfnbr, usname, sprfnbr, spname_cn, yldeunit, (fkname),
// then summary yldemany, jine, yldeunit2, yldemany2, or detail yldeprice, yldemany, jine, ylmadate
// ("yyyy-MM-dd"), yldeunit2, yldemany2. The figures are decimals (decimal::BoundDecimal) at their
// shortest scale, so each reads as its text() ("7.2"). Amounts are price × quantity (summed) exactly,
// unrounded: the grid shows each rounded to the fen and rounds each subtotal and total once, from the exact
// figures, so both modes total alike; a line without a price shows none and adds 0. The selection's types are
// the kind's unless it fixes none; the supplier conditions hold for SupplierVoucherTypes() only.
QString ReadStockStatement(const StockStatementKind &kind, MovementSelection selection, bool detail,
                           std::shared_ptr<db::RecordSet> *rows);
// The selection of the lines ReadStockStatement reads (MovementLinesSql): the kind's types unless
// it fixes none, the supplier types, the lines in no fixed order (each mode orders its rows itself), and
// in summary summed by item.
MovementSelection StatementLines(const StockStatementKind &kind, MovementSelection selection, bool detail);

} // namespace lumora::stock
