#pragma once
// Book stock and average cost of an item in a storeroom, and the settlement lock.
//
// The storeroom keeps no stock balance. An item's position in a storeroom starts from its settlement
// snapshot: the line of the item in the storeroom's newest valid settlement that has one (an item the
// newest settlement left out opens from the older settlement that lists it). The valid vouchers dated
// strictly after that snapshot move it:
//   in:  入库, 调拨 into the storeroom (ylmato), 盘点 (the signed gain or loss of the count);
//   out: 调拨 out of the storeroom (ylmastart), 退货, 损耗, 出库, 销售出库, 倒推出库.
// Without a snapshot every valid voucher counts. Void vouchers and void settlements never count.
// The second unit is summed beside the main one and never converted.
//
// The average cost is (snapshot amount + Σ price × quantity of the 入库 and 调拨-in lines since) ÷
// (snapshot quantity + Σ their quantities), and 0 whenever that divisor is not above 0. Stocktake
// differences and outflows never enter it.
//
// Everything is exact fixed point: quantities at Quantity's scale (3 decimals, as stored), amounts
// at UnitCost's scale (price 2 decimals × quantity 3 decimals are exact at 6), and the average cost
// is the one rounding, half away from zero to UnitCost's 6 decimals. Callers round further when they
// show or store a figure.
//
// Nothing here shows a message or touches a widget.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/guardedrows.h"
#include "db/recordset.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <vector>

namespace lumora::stock {

// Voucher states and types as stored in ylmaflag and ylmatype.
inline const QString kValid = QStringLiteral("正常");
inline const QString kVoid = QStringLiteral("作废");
inline const QString kInbound = QStringLiteral("入库");
inline const QString kTransfer = QStringLiteral("调拨");
inline const QString kStocktake = QStringLiteral("盘点");
inline const QString kReturn = QStringLiteral("退货");
inline const QString kLoss = QStringLiteral("损耗");
inline const QString kOutbound = QStringLiteral("出库");
inline const QString kSalesOutbound = QStringLiteral("销售出库");
inline const QString kDerivedOutbound = QStringLiteral("倒推出库");

// The text every stored date and time of the storeroom is compared in.
inline const QString kStockTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// A text of kStockTimeFormat read by its places (local time); invalid for any other text or no such
// instant. QDateTime's parser of a format costs tens of microseconds a call: a listing of a few
// hundred rows spent most of its time there.
QDateTime StockTimeOf(const QString &text);
// Whether text is of kStockTimeFormat with a date of the calendar and a time of the clock, read by
// its places as StockTimeOf reads them but making no local time (each costs the C library a look at
// the time zone's file). Such a time may still not exist locally (the hour a clock skips forward),
// where StockTimeOf is invalid: a caller that compares instants asks StockTimeOf.
bool IsStockTime(const QString &text);

struct StockFigure {
    db::Quantity quantity;  // main unit
    db::Quantity quantity2; // second unit
};

// The snapshot an item opens from: the newest valid settlement of the storeroom with a line for it.
struct Snapshot {
    bool found = false;
    QString at; // the settlement's ylmadate, "yyyy-MM-dd HH:mm:ss"
    db::Quantity quantity, quantity2;
    db::Money amount;
};

// upTo, when valid, looks at the position at that instant: only settlements and vouchers dated at or
// before it (a back-dated count compares with the stock of its own date, not of today). Without it
// every voucher since the snapshot counts, however late.
QString ReadSnapshot(const QString &item, const QString &storeroom, Snapshot *snapshot,
                     const QDateTime &upTo = {});

// Book stock of item in storeroom into *stock (set to zero first). Answers "OK" or the status of the
// failed statement; *stock then holds what was worked out before it.
QString StockQuantity(const QString &item, const QString &storeroom, StockFigure *stock,
                      const QDateTime &upTo = {});

// Average cost of item in storeroom; 0 when a statement fails (its status in *status), when nothing
// came in and nothing was left at the snapshot, or when the divisor is not above 0.
db::UnitCost AverageCost(const QString &item, const QString &storeroom, QString *status = nullptr,
                         const QDateTime &upTo = {});

// A statement a read ran, with its values: what the benchmarks read bare beside the read.
struct BoundSql {
    QString sql;
    QVariantList values;
};

// Book stock of every item the storeroom holds or held: each item that has a line in one of its
// valid settlements or on one of its valid vouchers, with the same figure StockQuantity gives it
// (an item no settlement lists counts its vouchers from before the newest settlement only while it
// is in the catalogue, kovarin_sp).
// One statement for the snapshots, one for the vouchers since the newest settlement and one more for
// each older settlement that some item still opens from; after a settlement, the catalogue and the
// earlier lines of the items no settlement lists: the storeroom's own lines when it left out more
// items than it settled, else those items' lines a batch at a time. *stock is cleared first.
// ran, when given, gets each statement run with its values, in their order.
QString StoreroomStock(const QString &storeroom, QHash<QString, StockFigure> *stock,
                       const QDateTime &upTo = {}, std::vector<BoundSql> *ran = nullptr);

// Average cost of every item the storeroom holds or held, by the same rule as AverageCost item by
// item: each item opens from its own snapshot (the newest valid settlement with a line for it) and
// adds the 入库 and 调拨-in lines dated after it. Two statements for the whole storeroom (the
// snapshots, then its priced inflow lines); an item with no snapshot and no priced inflow is left out
// (AverageCost gives it 0). *costs is cleared first; on a failed statement it stays empty. ran, when
// given, gets each statement run with its values, in their order.
QString StoreroomAverageCost(const QString &storeroom, QHash<QString, db::UnitCost> *costs,
                             const QDateTime &upTo = {}, std::vector<BoundSql> *ran = nullptr);

// ---- Movements by voucher type -------------------------------------------------------------------
// What the valid vouchers of a window did to one storeroom, by kind of movement: a transfer counts as
// in for its target (ylmato) and out for its source (ylmastart); every other type books its own
// storeroom (ylmato). Amounts are the sums of price × quantity of the lines, summed by the engine
// (decimals on MariaDB, reals on SQLite, read back as every amount is: UnitCost::FromValueOrZero) at
// UnitCost's scale.

enum class Movement {
    Inbound,         // 入库
    TransferIn,      // 调拨 into the storeroom
    TransferOut,     // 调拨 out of the storeroom
    Loss,            // 损耗
    Return,          // 退货
    Outbound,        // 出库
    Stocktake,       // 盘点: the signed difference
    SalesOutbound,   // 销售出库
    DerivedOutbound, // 倒推出库
};
inline constexpr int kMovementKinds = 9;

struct MovementFigure {
    db::Quantity quantity, quantity2;
    db::UnitCost amount;
    int lines = 0;
};

struct ItemMovements {
    MovementFigure kinds[kMovementKinds];
    const MovementFigure &operator[](Movement m) const { return kinds[static_cast<int>(m)]; }
    MovementFigure &operator[](Movement m) { return kinds[static_cast<int>(m)]; }
};

struct MovementWindow {
    QString storeroom;
    QString from;              // "yyyy-MM-dd HH:mm:ss"; empty: from the first voucher
    bool fromIncluded = false; // a voucher dated exactly at from counts (a report's window) or not
    QString upTo;              // inclusive; empty: up to the last voucher
    QString item;              // one item's lines only; empty: every item
};

// The movements of the window by item key (trimmed) into *moves, cleared first. Answers "OK" or the
// status of the failed statement (*moves then empty).
QString ReadMovements(const MovementWindow &window, QHash<QString, ItemMovements> *moves);
// The statement ReadMovements runs for the window, its values into *values.
QString MovementsSql(const MovementWindow &window, QVariantList *values);

// The same movements line by line (or summed by item, byItem) over a selection of vouchers, for the
// statements that total them by item, unit and second unit: each valid line with its voucher's header and its
// item's catalogue entry (a line whose item, category or storeroom has no row is left out). Every value is
// bound; the item text is found in the name, pinyin code or item code with "%" and "_" as plain text.
struct MovementSelection {
    QStringList types;      // ylmatype one of these; empty: every type
    QString from, upTo;     // "yyyy-MM-dd HH:mm:ss", both included; empty: open
    QStringList storerooms; // ylmato one of these (none: no line) unless anyStoreroom
    bool anyStoreroom = false;
    QString source; // ylmastart equals it when bySource (none chosen: no line)
    bool bySource = false;
    QStringList categories; // the item's category one of these (none: no line) unless anyCategory
    bool anyCategory = false;
    QString itemText; // as typed; blanks alone set no condition
    QString handler;  // ylmajsr equals it trimmed; blank: none
    QString voucher;  // ylmarfnbr equals it trimmed; blank: none
    // The supplier conditions hold for the vouchers of supplierTypes only; the others pass them.
    QStringList supplierTypes;
    QString supplierCategory; // ylmaghslb equals it; empty: none
    QStringList suppliers;    // ylmaghs one of these (none: no supplier voucher) unless anySupplier
    bool anySupplier = true;
    // One line per item, units and storeroom, summed by the engine and each sum rounded once: the
    // quantities to Quantity's scale, the amount (Σ price × quantity) to UnitCost's, which gives back
    // the exact sum on both engines; no price, and voucher, line, type, date and source left empty.
    bool byItem = false;
};

// The columns of MovementLinesSql's rows, by place (untrimmed; a byItem row's amount is
// its sum, a line's is NULL).
namespace movementcolumn {
enum : int {
    kVoucher,
    kLine,
    kType,
    kDate,
    kStoreroom,
    kStoreroomName,
    kCategoryKey,
    kCategory,
    kCategoryOrder,
    kItem,
    kItemName,
    kItemCode,
    kUnit,
    kUnit2,
    kSource,
    kQuantity,
    kQuantity2,
    kPrice,
    kAmount,
};
} // namespace movementcolumn

// The statement that reads the selection's lines (in no fixed order), its values into *values.
QString MovementLinesSql(const MovementSelection &selection, QVariantList *values);

// ---- The settlement lock -------------------------------------------------------------------------
// No voucher dated at or before its storeroom's newest valid settlement may be saved or voided.

enum class LockMode {
    AtOrBefore, // vouchers: a date equal to the settlement's is refused too
    Before,     // the void of a settlement itself: only a settlement older than the newest is refused
};

// The newest valid settlement instant of the storeroom, "" when it was never settled (or every
// settlement of it is void).
QString LastSettlement(const QString &storeroom, QString *at);

// Answers "OK" when the date passes; a refusal (refused set, status = message) when the storeroom's
// newest valid settlement stands at or after it; a failure with the statement's status otherwise.
db::Outcome SettlementLock(const QString &storeroom, const QDateTime &when, const QString &message,
                           LockMode mode = LockMode::AtOrBefore);

// The same rule as a guard of a save's own statement, so that a settlement another station saves
// between the check and the write still stops the voucher (db::SaveRow, db::FirstRefusal).
db::Guard SettlementLockGuard(const QString &storeroom, const QDateTime &when, const QString &message);

// The messages of the operations that apply the lock.
inline const QString kLockInbound = QStringLiteral("入库时间比最后一次结算的时间早，不能进行该操作！");
inline const QString kLockTransferSource =
    QStringLiteral("调拨时间比起始库最后一次结算的时间早，不能进行该操作！");
inline const QString kLockTransferTarget =
    QStringLiteral("调拨时间比目的库最后一次结算的时间早，不能进行该操作！");
inline const QString kLockLoss = QStringLiteral("损耗时间比最后一次结算的时间早，不能进行该操作！");
inline const QString kLockReturn = QStringLiteral("退货时间比最后一次结算的时间早，不能进行该操作！");
inline const QString kLockOutbound = QStringLiteral("出库时间比最后一次结算的时间早，不能进行该操作！");
inline const QString kLockStocktake = QStringLiteral("盘点时间比最后一次结算的时间早，不能进行该操作！");
inline const QString kLockDerivedOutbound =
    QStringLiteral("倒推出库时间比最后一次结算的时间早，不能进行该操作！");
inline const QString kLockSalesOutboundSave =
    QStringLiteral("销售出库时间比最后一次结算的时间早，不能进行该操作！");
inline const QString kLockSalesOutboundVoid =
    QStringLiteral("销售出库的时间比最后一次结算的时间早，不能进行该操作！");
inline const QString kLockSettlementVoid =
    QStringLiteral("本次结算的时间比最后一次结算的时间早，不能进行该操作！");

} // namespace lumora::stock
