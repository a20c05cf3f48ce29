#pragma once
// The statements of the bill window itself: the bill as the window shows it (its state, its lines
// that are not returned, with the two totals), the in-use mark, the unsaved lines at closing, and
// adding an ordered item as a new unsaved line with its promotion links and set-menu components.
// No widgets here.
//
// An add runs in one transaction that first holds the bill while it is open (HoldOpenBill), so a
// checkout at another station either waits for the add or, when it came first, refuses it with
// "此帐单已经结帐！". Every line key comes from the key drawer inside that transaction, and every
// line carries the table-count factor 1 in dehcnum.
#include "db/decimal.h"
#include "dining/billrecords.h"
#include "dining/linewriter.h"
#include "session/session.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace lumora::dining {

// What the window says while it loads a bill that is no longer open nor a reservation.
inline const QString kBillGoneOnLoad = QStringLiteral("该账单已经结账或取消！");

inline const QString kNotCrossedOff = QStringLiteral("未划");
inline const QString kCrossedOff = QStringLiteral("已划");
// What the grid shows in place of a gift line's markup and amounts.
inline const QString kGiftAmount = QStringLiteral("--");

// ---- the bill as the window shows it ----
struct ShownLine {
    QString lineKey, itemKey, name;
    QString method;      // dezuofa
    QString quantity;    // demany as a number without trailing zeros
    QString price;       // deprice
    QString markup;      // dejiajia, "--" on a gift
    QString amount;      // dejine, "--" on a gift
    QString after;       // dezhjine, "--" on a gift
    QString crossed;     // "未划" / "已划"
    QString hold;        // deqcflag
    QString saved;       // decdflag
    QString printed;     // dechuda
    QString unit, unit2; // deunit, deunit2
    QString quantity2;   // demany2
    QString orderTaker;  // deczyname
    bool gift = false;
};

struct BillView {
    QString billKey;
    QString state;            // udflag
    QVector<ShownLine> lines; // by line key, returned lines left out
    db::Money before, after;  // sums of dejine and dezhjine over the shown lines that are no gifts
};

// Whether a bill in this state may be shown and changed in the window.
bool IsChangeableState(const QString &state);

// Reads the bill's state and its shown lines. A bill that is gone answers "OK" with an empty state.
QString LoadBillView(const QString &billKey, BillView *view);

// The unsaved lines of the bill, counted only while the bill is still open or a reservation (a bill
// checked out or cancelled meanwhile has nothing left to save or to take back).
QString CountUnsavedLines(const QString &billKey, int *count);

// ---- adding an ordered item ----
inline const QString kQuantityNotNumber = QStringLiteral("商品数量不是数字！");
inline const QString kQuantityNotPositive = QStringLiteral("商品数量不能小于0！");
inline const QString kQuantity2NotNumber = QStringLiteral("商品辅助数量不是数字！");
inline const QString kQuantity2NotPositive = QStringLiteral("商品辅助数量不能小于0！");
inline const QString kPriceNotNumber = QStringLiteral("商品单价不是数字！");
inline const QString kSoldOutQuestion = QStringLiteral("该商品是沽清商品，是否继续？");

// The words of a quick-entry line: the search word, the quantity and the second quantity, each
// empty when the line has none. Blanks at the ends are dropped and runs of blanks count as one;
// only the ordinary blank separates words; a fourth word is ignored.
struct QuickEntry {
    QString word, quantity, quantity2;
};
QuickEntry SplitQuickEntry(const QString &typed);

// What a desk says when a quick-entry quantity is refused. Both quantities must be above 0; a desk
// may say zero and below zero apart.
struct QuantityWords {
    QString notNumber = kQuantityNotNumber;
    QString zero = kQuantityNotPositive;
    QString negative = kQuantityNotPositive;
    QString notNumber2 = kQuantity2NotNumber;
    QString zero2 = kQuantity2NotPositive;
    QString negative2 = kQuantity2NotPositive;
};

// The quantities a quick-entry line gives (1 and 1 when it names none): "OK" or the refusal in the
// words given.
QString ReadQuantities(const QuickEntry &entry, const QuantityWords &words, db::Quantity *quantity,
                       db::Quantity *quantity2);

// One item to be ordered, as the item list shows it.
struct OrderedItem {
    QString itemKey, name, unit, unit2;
    QString price; // the list's "单价"
};

struct AddRequest {
    QString billKey;
    OrderedItem item;
    db::Quantity quantity = db::Quantity::Whole(1);
    db::Quantity quantity2 = db::Quantity::Whole(1);
    QString orderTaker; // deczyname: the order-taker box
    session::User user; // deczyid: the signed-in user
};

// Writes the line, its promotion links and, for a set item, its component lines, in one
// transaction behind the bill's state guard. A category linked to "cx000003" takes the bill's
// discount rate (udzkl, as the bill stores it). *lastKey receives the key of the last line written
// (the last component of a set). Answers "OK", "此帐单已经结帐！", kItemGone (the item, or a component
// of its set, was deleted after the list was read) or the status text; nothing is written unless
// "OK".
QString AddOrderedItem(const AddRequest &request, QString *lastKey = nullptr);

// ---- the lines one bill window wrote itself ----
// Two stations order on one bill at the same time, so what a window takes back when it closes is
// only what it added, by key; and a save checks that the lines its grid shows are still on the bill.
// The keys of the lines one add wrote (the item's line and, for a set, its components after it):
// from lastKey, the last line the add wrote, down to the item's own line. The add held the bill
// while it wrote, so no other station's line lies between them.
QString AddedLineKeys(const QString &billKey, const QString &itemKey, const QString &lastKey,
                      QStringList *keys);

// Deletes the listed lines with their promotion links while each is still unsaved and the bill is
// still open (or a reservation); refused with "此帐单已经结帐！" otherwise. A line saved or gone
// meanwhile stays as it is. *deleted receives the lines deleted.
QString DeleteWindowLines(const QString &billKey, const QStringList &keys, int *deleted = nullptr);

// A line a window's grid shows.
struct GridLine {
    QString key, name;
};

// The names of the shown lines that are no longer on the bill (deleted at another station).
QString GoneLines(const QString &billKey, const QVector<GridLine> &shown, QStringList *goneNames);

// What a save says instead of saving when some of the lines shown are gone.
QString GoneLinesMessage(const QStringList &names);

} // namespace lumora::dining
