#pragma once
// The storeroom's statements (对帐): the valid vouchers of one or more types over a window, item by
// item, in summary (one row per category, item, unit and second unit, and for a transfer per target
// storeroom) or in detail (one row per voucher line). The lines come from MovementLinesStatement (a
// summary's summed by item), each mode's rows made straight from the read set; the figures are summed
// here in fixed point. A row's identity is the item's key, never its name, so two
// items of one name or one item in two units never fold into one row, and the rows of a category
// (by its key) always stand together, so its subtotal never splits.
//
// Each statement is a description (StockStatementKind): the types it states, which filters its form
// carries, its columns' captions and its print. A further statement is one more description in
// StockStatementKinds() (and, where its grid is not the default one, its widths beside its form);
// nothing here branches on a statement's name.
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

struct StockStatementKind {
    QString name;            // the form's object name and caption, e.g. "入库对帐"
    QStringList types;       // the voucher types stated; empty: the type chosen in the form
    QStringList typeChoices; // the form's type list after "--全部--" (when types is empty)
    bool categories = true;  // the category list (and the item text box)
    bool suppliers = false;  // the supplier category and the supplier list
    StatementRooms rooms = StatementRooms::Ticked;
    bool targetRoom = false;    // a "目的库房" column, and a summary row per target storeroom
    bool itemSubtotals = false; // the detail closes each item with a subtotal row too
    QString dateCaption;        // the detail's date column
    QString quantityCaption = QStringLiteral("数量"), quantity2Caption = QStringLiteral("辅助数量");

    // The print; a statement without printTitle has none. Copies are named printTitle + "表（商品汇总）" /
    // "表（商品明细）", the title is company + "--" + printTitle + "报表"; the templates are named the
    // same after templateTitle where the statement borrows another's (empty: printTitle).
    QString printTitle, templateTitle;
    int summaryPrintTimeColumn = 4, detailPrintTimeColumn = 6;
    int summarySignatureColumn = 6, detailSignatureColumn = 8; // to the table's last column
    bool sourceLine = false;      // A3: "调拨起始库房：" + the source storeroom
    QString remarkCategoryLabel;  // "商品类别：", with a leading blank on some
    bool remarkSuppliers = false; // "；供应商类别：…；供应商：…"
    // The storerooms' and the mode's labels, summary and detail; no storeroom label: none in the remark.
    QString remarkRoomLabel, remarkDetailRoomLabel;
    QString remarkModeLabel = QStringLiteral("；对帐方式："), remarkDetailModeLabel = remarkModeLabel;
};

// The statements of the storeroom, in the menu's order.
const QVector<StockStatementKind> &StockStatementKinds();
// The description of a name, or nullptr.
const StockStatementKind *FindStockStatementKind(const QString &name);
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
// The selection of the lines ReadStockStatement reads (MovementLinesStatement): the kind's types unless
// it fixes none, the supplier types, the lines in no fixed order (each mode orders its rows itself), and
// in summary summed by item.
MovementSelection StatementLines(const StockStatementKind &kind, MovementSelection selection, bool detail);

} // namespace lumora::stock
