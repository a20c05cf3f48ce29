#pragma once
// Counting a storeroom: the counted quantities staged under 盘点 (or 倒推出库) beside the book stock
// and average cost of the voucher's date, and the save that writes the difference as one voucher.
//
// The summary adds up the owner's staged lines per item (item, name and units as staged), in the
// order of the items' codes; a staged item that is no longer in the catalogue is left out, and its
// staged lines leave with the saved ones. Book stock B and average cost P are those at the voucher's
// date and time (a back-dated count compares with the stock of its own date; a voucher dated after
// the count does not enter it). The difference D is C − B for a stocktake (a surplus is positive)
// and B − C for a derived outbound (what was consumed); the second unit likewise, never converted.
//
// Nothing here shows a message or touches a widget.
#include "db/connection.h"
#include "db/decimal.h"
#include "session/session.h"
#include "stock/stagingrecords.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace lumora::stock {

struct CountRow {
    QString item, name, unit, unit2;
    db::UnitCost price;                   // P: the average cost at the voucher's date
    db::Quantity book, book2;             // B, B2
    db::UnitCost counted, counted2;       // C, C2: the sums of the staged quantities, as saved
    db::UnitCost difference, difference2; // D, D2: of the saved C, so B + D or B − D is C exactly
    // The amounts as the list shows them, from the unrounded figures.
    db::UnitCost bookAmount() const;
    db::UnitCost countedAmount() const;
    db::UnitCost differenceAmount() const;
};

struct CountSummary {
    QVector<CountRow> rows;
    QStringList stagedKeys; // every staged line read, the orphans' too: the save clears them
    db::UnitCost total;     // Σ D × P, unrounded
};

// The summary of the owner's staged counts (owner.type 盘点 or 倒推出库) at the instant at.
// "OK" or the status of the failed statement (a failed book stock or average cost stops it too).
QString ReadCountSummary(const StagingOwner &owner, const QDateTime &at, CountSummary *summary);

struct CountDraft {
    QDateTime date; // the voucher's date and time: the book stock it compares with
    QString to;     // the storeroom
    QString remark;
};

// Saves the owner's staged counts of draft.to as one voucher of owner.type through SaveVoucherWith,
// op's name stamped as its operator (ylmajsr):
// refused with kChooseStoreroom, kNoOperator, kNoStoreroomAccess, the type's settlement lock (before
// the summary is built) and kNoLines when nothing is staged; each summary row becomes a line with
// yldemany/yldemany2 = D/D2, yldeprice = P, yldespshl/yldespshl2 = C/C2, each whole to its column's
// places (SavedQuantity, SavedPrice), zeros and an empty second unit as they stand; no total, no payable. The
// staged lines read leave the staging in the same transaction (every one must still be there).
db::Outcome SaveCount(const StagingOwner &owner, const CountDraft &draft, const session::User &op,
                      QString *voucherKey = nullptr);

// ---- A saved count, as its query shows it ---------------------------------------------------------

// One line of a saved count. The book stock of the count is not stored: B = C − D for a stocktake,
// C + D for a derived outbound (D is what left the storeroom).
struct CountVoucherLine {
    QString category, name, unit, unit2;
    db::UnitCost price;                   // P, yldeprice
    db::UnitCost counted, counted2;       // C, C2: yldespshl, yldespshl2
    db::UnitCost difference, difference2; // D, D2: yldemany, yldemany2
    bool outbound = false;                // the voucher is a 倒推出库
    db::UnitCost book() const { return outbound ? counted + difference : counted - difference; }
    db::UnitCost book2() const { return outbound ? counted2 + difference2 : counted2 - difference2; }
};

// The lines of the stocktake or derived outbound voucher whose item and category still exist, by the
// category's display order and the item's code; none unless the voucher's storeroom is one of the user's.
// *lines is emptied first, so a failed read leaves no other voucher's lines behind.
QString ReadCountVoucherLines(const QString &voucherKey, const QString &userKey,
                              QVector<CountVoucherLine> *lines);

} // namespace lumora::stock
