#pragma once
// The reads of the storeroom's two stock reports, worked out in memory (no scratch table is
// written, so two stations, or two windows of one user, never see each other's work):
//
// Real-time stock: every item of the chosen categories that has a line in a valid voucher or a
// valid settlement of a chosen storeroom, with its book stock summed over those storerooms (each
// storeroom read by its own key: StoreroomStock), its average inbound price (each storeroom's
// StoreroomAverageCost weighed by that storeroom's quantity; 0 when the summed quantity is not above
// 0) and the stock amount. A warning item is one whose summed quantity is strictly below its stock
// warning value spticheng (an item without one never is).
//
// Storeroom ledger: for each chosen storeroom and each raw-material item of the chosen categories
// that the storeroom's valid vouchers of a window moved (the window's bounds included), the six
// movements 入库, 调拨 in, 调拨 out, 损耗, 退货 and 出库 in quantity, amount (price × quantity of each
// line) and second-unit quantity (ReadMovements). Stocktakes and the sales-driven and derived
// outbound vouchers are no movement of the ledger; a pair that only they moved is not listed.
//
// Both answer "OK" or the status of the failed statement, never a figure computed half-way.
#include "db/decimal.h"
#include "db/recordset.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::stock {

inline const QString kWarningItems = QStringLiteral("预警商品");
inline const QString kAllItems = QStringLiteral("全部商品");

// The items a report lists: the ticked categories (every entry ticked: no key condition, the report's
// own kind of category still applies) and a text found in the name, the item code or the pinyin code
// (trimmed; blanks alone set no condition; "%" and "_" are plain text).
struct ItemChoice {
    QStringList categories;
    bool allCategories = false;
    QString text;
};

// ---- Real-time stock ------------------------------------------------------------------------------

struct RealtimeStockFilter {
    ItemChoice items;
    QStringList storerooms; // keys of the ticked storerooms, each read on its own
    bool warningOnly = true;
};

struct RealtimeStockRow {
    QString item, category, name, unit, unit2;
    db::Quantity quantity, quantity2;
    db::UnitCost averagePrice;
    db::UnitCost amount; // quantity × average price, unrounded
    bool belowWarning = false;
};

// The rows in the list's order (category usorder, then item code, then key). ran, when given, gets
// each statement run with its values, in their order.
QString ReadRealtimeStock(const RealtimeStockFilter &filter, QVector<RealtimeStockRow> *rows,
                          std::vector<BoundSql> *ran = nullptr);

// The rows as a grid reads them: usname, spname_cn, spunit, price, quantity, amount, spunit2,
// quantity2, warning ("1" for a warning item), sprfnbr.
std::shared_ptr<db::RecordSet> RealtimeStockRecords(const QVector<RealtimeStockRow> &rows);

// ---- Storeroom ledger ----------------------------------------------------------------------------

// The ledger's movements in the order of its columns.
inline constexpr Movement kLedgerMovements[] = {Movement::Inbound,     Movement::TransferIn,
                                                Movement::TransferOut, Movement::Loss,
                                                Movement::Return,      Movement::Outbound};
inline constexpr int kLedgerMovementCount = 6;

struct LedgerFilter {
    QString start, end; // "yyyy-MM-dd HH:mm:ss", both included
    ItemChoice items;
    QVector<Choice> storerooms; // the ticked storerooms (key, name), in list order
};

struct LedgerRow {
    QString storeroomKey, storeroom;
    QString categoryKey, category;
    QString item, name, unit, unit2;
    MovementFigure moves[kLedgerMovementCount]; // as kLedgerMovements
};

// The rows storeroom by storeroom in the filter's order, inside a storeroom by category usorder, item
// code and key.
QString ReadStoreroomLedger(const LedgerFilter &filter, QVector<LedgerRow> *rows);

// The rows as a grid reads them: kfname, usname, spname_cn, spunit, then quantity and amount of each
// movement (rkshl, rkjine, drshl, drjine, dcshl, dcjine, shshl, shjine, thshl, thjine, ckshl, ckjine),
// spunit2, the second-unit quantities (rkshl2, drshl2, dcshl2, shshl2, thshl2, ckshl2), fkrfnbr and
// sprfnbr. Amounts are rounded to the fen, half away from zero.
std::shared_ptr<db::RecordSet> LedgerRecords(const QVector<LedgerRow> &rows);
QStringList LedgerQuantityFields();  // rkshl, drshl, ... in column order
QStringList LedgerAmountFields();    // rkjine, drjine, ...
QStringList LedgerQuantity2Fields(); // rkshl2, drshl2, ...

} // namespace lumora::stock
