#pragma once
// The bar's book stocktake: for every visible item of the chosen categories, the opening (the closing
// of the storeroom's latest valid 酒水盘点), what the window brought in, returned and sold, and the
// closing = opening + inbound − returned − sold; saved as a 酒水盘点 voucher that keeps the storeroom
// and window it was computed for.
//
// A storeroom's windows follow each other: both ends inclusive at whole seconds, a new one starts
// exactly one second after the previous end. An earlier start overlaps (refused), a later one leaves a
// gap (the form asks). The save runs under the storeroom's write lock, checks again that the latest
// stocktake is still the one computed against and that the figures still stand, and writes the values
// unrounded (as stored: three decimals). Nothing here shows a message or touches a widget.
#include "stock/barstock.h"

#include "db/connection.h"
#include "db/decimal.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace lumora::stock {

inline const QString kBarWindowReversed = QStringLiteral("开始时间比截止时间晚，请重新选择时间！");
inline const QString kBarWindowOverlap = QStringLiteral("盘点时间与上次盘点重叠！");
inline const QString kBarWindowGap = QStringLiteral("与上次盘点之间有空档，是否继续？");
inline const QString kBarChooseCategory = QStringLiteral("请选择商品类别！");
inline const QString kBarStocktakeStale = QStringLiteral("盘点的数据已经变化，请重新查询！");
inline const QString kBarLaterStocktake =
    QStringLiteral("此盘点单据后面已经做过其他的盘点单据，请先将其后面的盘点单据作废！");

enum class BarWindowCheck { Fine, Reversed, Overlap, Gap };
// How the window meets the previous stocktake (none: only the order of its ends counts).
BarWindowCheck CheckBarWindow(const BarStocktakeRef &previous, const QDateTime &start, const QDateTime &end);

struct BarStocktakeLine {
    QString categoryKey, category; // category "无" where it has no name
    QString item, name;
    std::optional<db::Money> price; // spprice; none: counts as 0
    db::Quantity opening, inbound, returned, sold;
    db::Quantity closing() const { return opening + inbound - returned - sold; }
    db::UnitCost amount() const; // sold × price, exact
    bool operator==(const BarStocktakeLine &) const = default;
};

struct BarStocktakeSheet {
    QString storeroom;
    QDateTime start, end;
    QString previousKey; // the stocktake the openings came from; empty: none
    QVector<BarStocktakeLine> lines;
    db::UnitCost amountTotal() const;
};

// Computes the sheet (categories' keys as ticked; none ticked is refused with kBarChooseCategory, the
// window checks are the caller's, CheckBarWindow). Items by category order, then item code.
db::Outcome ComputeBarStocktake(const QString &storeroom, const QStringList &categories,
                                const QDateTime &start, const QDateTime &end, BarStocktakeSheet *sheet);

// Saves the sheet as a 酒水盘点 dated date by handler; *key receives its key. Refused with
// kBarWindowOverlap or kBarStocktakeStale when another stocktake or movement came in between. The
// storeroom and the sheet's items are held against their delete at another station until the sheet
// is written (db::Reference): a storeroom gone is refused with kStoreroomGone, an item gone with
// kBarStocktakeStale.
db::Outcome SaveBarStocktake(const BarStocktakeSheet &sheet, const QStringList &categories,
                             const QDateTime &date, const QString &handler, QString *key = nullptr);

// Voids a stocktake: kBarAlreadyVoid, kBarLaterStocktake while a valid one of the storeroom ends after it.
db::Outcome VoidBarStocktake(const QString &key);

} // namespace lumora::stock
