#pragma once
// The bar's statements (对帐) over one bar storeroom and a period, item by item: inbound (酒水入库) and
// returns (酒水退库), and the stocktake statement over the valid 酒水盘点 whose windows lie inside the
// period. Each in summary (one row per item and shown unit) or detail (one row per voucher or
// stocktake line). Nothing here touches a widget; the windows are cellarkeeper's.
//
// A row's identity is the item's key, never its name, and a summary folds exactly the columns it
// shows: the category, the item and the unit (the stocktake's unit and list price are the item's
// own), so two items of one name never fold and no shown column is taken from an arbitrary line.
// Quantities and amounts are fixed point; an amount is price × quantity (summed) exactly, carried
// unrounded: the grid shows it rounded to the fen and rounds each subtotal and total once, so summary
// and detail total alike. A NULL quantity or price counts as 0. Rows come in the statements' order: the
// category's order, its key, the item's number code, its key, then (detail) date and line.
//
// The stocktake statement: the first stocktake of the period is the one whose window starts
// earliest, the last the one whose window ends latest (ties by key, the saving order). An item's
// opening is its lines in the first stocktake (Σ ylqcmany, amount at each line's price), its closing
// its lines in the last (Σ ylqmmany); inbound is Σ (ylrkmany − yltkmany), sales Σ ylxsmany over every
// stocktake of the period. Opening and closing count once per item: in the summary on the item's one
// row, in the detail on the item's line of the first (opening) and of the last (closing) stocktake
// only, so every subtotal and total adds each once.
#include "db/decimal.h"
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::stock {

// The statements, each the key its window's description (its name, captions, widths and print,
// cellarkeeper's) is paired by.
enum class BarStatementType { Inbound, Return, Stocktake };

struct BarStatementKind {
    BarStatementType type = BarStatementType::Inbound;
    QString voucherType;        // js_master.ylmatype stated: 酒水入库, 酒水退库, 酒水盘点
    bool itemSubtotals = false; // the detail sums each item too, beside each category
};

// The three statements, in the menu's order.
const QVector<BarStatementKind> &BarStatementKinds();
const BarStatementKind &BarStatementKindOf(BarStatementType type);

// What a statement reads: the period, both ends included ("yyyy-MM-dd HH:mm:ss"), the one storeroom,
// the item text (exactly one blank: none; any other text, the empty one too, is looked for in the
// item's name, pinyin and number code, its "%" and "_" as themselves) and the ticked categories'
// keys (none: no row).
struct BarStatementSelection {
    QString from, upTo;
    QString storeroom;
    QString itemText;
    QStringList categories;
};

// The fields of the statements' rows. Keys are there for the grid's groups.
namespace barfield {
inline const QString kCategoryKey = QStringLiteral("usrfnbr");
inline const QString kCategory = QStringLiteral("usname");
inline const QString kItemKey = QStringLiteral("sprfnbr");
inline const QString kItem = QStringLiteral("spname_cn");
inline const QString kUnit = QStringLiteral("yldeunit");
inline const QString kPrice = QStringLiteral("yldeprice");
inline const QString kQuantity = QStringLiteral("yldemany");
inline const QString kAmount = QStringLiteral("jine");
inline const QString kDate = QStringLiteral("ylmadate");
// The stocktake statement's.
inline const QString kItemUnit = QStringLiteral("spunit");
inline const QString kListPrice = QStringLiteral("spprice");
inline const QString kOpening = QStringLiteral("ylqcmany");
inline const QString kOpeningAmount = QStringLiteral("qcjine");
inline const QString kInbound = QStringLiteral("ylrkmany");
inline const QString kInboundAmount = QStringLiteral("rkjine");
inline const QString kSales = QStringLiteral("ylxsmany");
inline const QString kSalesAmount = QStringLiteral("xsjine");
inline const QString kClosing = QStringLiteral("ylqmmany");
inline const QString kClosingAmount = QStringLiteral("qmjine");
} // namespace barfield

// The rows of a kind's statement over a read of the bar's lines (in any order, an item's lines
// carrying its one category, category order and number code, as they are read), whose columns are,
// in this order: ylmarfnbr, ylderfnbr, ylmadate, usrfnbr, usname, usorder, sprfnbr, spname_cn, spzjnum,
// yldeunit, yldeprice, yldemany, spunit, spprice, ylmadate1, ylmadate2, ylqcmany, ylrkmany, yltkmany,
// ylxsmany, ylqmmany (a movement's read is looked at up to ylmadate1 only). The rows of
//   an inbound or return statement:
//     summary: usrfnbr, usname, sprfnbr, spname_cn, yldeunit, yldemany, jine;
//     detail:  usrfnbr, usname, sprfnbr, spname_cn, yldeunit, yldeprice, yldemany, jine, ylmadate
//              ("yyyy-MM-dd"; a line without a price shows none);
//   a stocktake statement, first and last being the first and last stocktake's keys:
//     usrfnbr, usname, sprfnbr, spname_cn, spunit, spprice, ylqcmany, qcjine, ylrkmany, rkjine, ylxsmany,
//     xsjine, ylqmmany, qmjine, and in the detail ylmadate ("yyyy-MM-dd HH:mm:ss"). Inbound is net of
//     returns. Opening and closing fields are NULL on the detail lines that do not carry them.
std::shared_ptr<db::RecordSet> BarStatementRecords(const BarStatementKind &kind, bool detail,
                                                   const db::RecordSet &read, const QString &first = {},
                                                   const QString &last = {});

// The first and last stocktake of the selection's storeroom whose window lies inside the period
// (empty when none); "OK" or the failed read's status.
QString ReadBarStocktakeBounds(const BarStatementSelection &selection, QString *first, QString *last);

// A statement's rows over the selection; "OK" or the failed read's status (*rows then empty).
QString ReadBarStatement(const BarStatementKind &kind, const BarStatementSelection &selection, bool detail,
                         std::shared_ptr<db::RecordSet> *rows);

} // namespace lumora::stock
