#pragma once
// The sales-driven outbound of a shared storeroom: what one business day's checked-out bills used of
// the storeroom, item by item, priced at the storeroom's average cost, as the grid of the
// sales-driven outbound window shows it (items by category, a subtotal after each category, one total).
//
// A business day D runs from D 05:00:00 to D+1 04:59:59 of the bills' checkout time. A line counts
// when its bill is checked out (完成) in that window, it was not returned (no return reason; gifts
// count), its item is visible, its category is one of the chosen shared menu categories and is
// linked to the storeroom (kovarin_sfrelation1), and the bill's table stands in an area the
// storeroom serves (kovarin_syfrelation). Only the current bill tables are read, never their
// history twins, and no bill is marked: one valid 销售出库 per storeroom and date keeps a day from
// being booked twice.
//
// The grid is tied to the storeroom and day it was computed for: SalesSaveRefusal tells a save
// after either changed (or before any computation) from one that may go on.
//
// Nothing here shows a message or touches a widget.
#include "db/connection.h"
#include "db/decimal.h"
#include "session/session.h"
#include "stock/catalogue.h"
#include "stock/voucherrecords.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace lumora::stock {

inline const QString kSalesNothingToSave = QStringLiteral("没有要保存的记录，请先点击查询按钮！");
inline const QString kSalesQueryStale = QStringLiteral("库房或日期已改变，请重新查询！");
inline const QString kSalesDayBooked =
    QStringLiteral("本日已经做过销售出库，如想重新做销售出库，请先将本日的销售出库作废！");

// The first and the last instant of the business day ("yyyy-MM-dd HH:mm:ss").
struct BusinessDay {
    QString from, to;
};
BusinessDay BusinessDayOf(const QDate &day);

// The bills the storeroom's 销售出库 books, as a condition on the bill headers `b` and the values it
// binds: checked out (完成) at a table that stands in an area the storeroom serves. The 销售出库 of a
// day takes those whose checkout time lies in BusinessDayOf(day), that is whose SalesBillDay() is the
// day.
struct SalesBills {
    QString condition;
    QVariantList values;
};
SalesBills SalesBillsOf(const QString &storeroom);

// The business day of the bill `b` as a statement computes it (a date, "yyyy-MM-dd"): the date of its
// checkout time five hours earlier.
QString SalesBillDay();

// The shared menu categories the window offers: the 商品类 categories listed under 共用类别, by usorder.
QString ReadSalesCategories(QVector<Choice> *categories);

enum class SalesRowKind { Item, Subtotal, Total };

struct SalesOutboundRow {
    SalesRowKind kind = SalesRowKind::Item;
    QString category; // usname of an item row (empty when null)
    QString item;     // sprfnbr; empty on subtotal and total rows
    QString name, unit, unit2;
    db::Quantity quantity, quantity2; // summed over the day's lines
    db::UnitCost price;               // the average cost in the storeroom
    db::UnitCost amount;              // quantity × price; the category's or the day's sum on the others

    // The cells as the grid shows them (ShownQuantity, the price and the amount "#0.00"); a subtotal
    // and the total show their amount only.
    QString shownQuantity() const;
    QString shownPrice() const;
    QString shownAmount() const;
    QString shownQuantity2() const;
    // The line as it is stored: the quantities whole (the bills' three places), the price to the
    // fen, and their product rounded to the fen, so that a voucher's total and the sum of its lines
    // agree.
    db::Quantity storedQuantity() const;
    db::Quantity storedQuantity2() const;
    db::Money storedPrice() const;
};

struct SalesOutboundGrid {
    QString storeroom; // the storeroom and business day it was computed for
    QDate day;
    QVector<SalesOutboundRow> rows; // empty until computed; at least a subtotal and the total after
    db::UnitCost total;             // the sum of the item amounts

    bool computed() const { return !rows.isEmpty(); }
};

// Computes the grid of the storeroom's business day over the chosen categories (keys), into *grid
// (cleared first; left cleared when a statement fails). Answers "OK", the status of the failed
// statement, kNoCategoryTicked when no category is chosen or kNoStoreroomChosen without a storeroom.
QString ComputeSalesOutbound(const QString &storeroom, const QDate &day, const QStringList &categories,
                             SalesOutboundGrid *grid);

// Why the grid may not be saved under the storeroom and day shown now, or the empty text:
// kSalesNothingToSave before any computation, kSalesQueryStale once the storeroom or the day
// changed since.
QString SalesSaveRefusal(const SalesOutboundGrid &grid, const QString &storeroom, const QDate &day);

// What the window shows at saving: the storeroom, the voucher's date and time (its date is the
// business day) and the remark.
struct SalesDraft {
    QString to;
    QDateTime date;
    QString remark;
};

// Saves the grid as one valid 销售出库 voucher of draft.to through SaveVoucherWith for op: op's key
// for the storeroom access, op's name stamped as its operator (ylmajsr; kNoOperator without one). Refusals,
// first wins: kChooseStoreroom without a storeroom; kNoStoreroomAccess; kSalesDayBooked while a valid
// 销售出库 of the storeroom is dated on that day; the sales-outbound settlement lock; then SalesSaveRefusal
// (no grid, or one computed for another storeroom or day). The day's guard holds inside the header's insert
// too, so two stations saving one day at once write one voucher and the other is refused with
// kSalesDayBooked. Each item row becomes a line (its stored quantity, second quantity and price, the item's
// units); yljine is the sum of the lines' stored amounts, so the voucher and its lines agree. A grid without
// items writes a header of yljine 0, which books the day all the same.
db::Outcome SaveSalesOutbound(const SalesOutboundGrid &grid, const SalesDraft &draft, const session::User &op,
                              QString *voucherKey = nullptr);

} // namespace lumora::stock
