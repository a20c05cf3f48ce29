#pragma once
// The marks the bill window sets on chosen lines to tell the kitchen when, or whether, to cook them:
// the hold "等叫", the call-up "叫起" (with its ticket "叫起单" for the held lines already saved)
// and "免打印" (no kitchen ticket wanted); and which chosen lines a hurry may name. Each decides by
// the lines' states as the database holds them inside its own transaction, behind the bill's state
// guard. No widgets here.
#include "dining/billrecords.h"
#include "dining/kitchentickets.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace lumora::dining {

// A line the cashier chose on a bill, as the bill window's grid shows it.
struct ChosenLine {
    QString lineKey;  // derfnbr
    QString itemKey;  // despnbr
    QString itemName; // the line's name as shown
};

// What a walk over the chosen lines did: the messages of the lines it refused, in grid order, and
// the lines it changed.
struct LineMarks {
    QStringList refusals;
    int marked = 0;
    QStringList callUpKeys; // the saved lines whose call-up ticket went out
    LineTickets tickets;    // what that ticket reached
};

// "等叫（&4）": every chosen line that is not saved becomes "等叫"; a saved one is refused with
// "商品“…”已经存单，不能等叫！". kBillClosed (refused) when the bill is no longer open.
QString HoldLines(const QString &billKey, const QVector<ChosenLine> &rows, LineMarks *marks);

// "叫起": every chosen line must be held, else "商品“…”不是等叫状态，不能叫起！" names the first
// that is not and nothing is written. Then all become "叫起", and the saved ones get one call-up
// ticket (op's name in ddperson), in the same transaction: a ticket that fails leaves the lines held.
QString CallUpLines(const QString &billKey, const QString &tableKey, const QVector<ChosenLine> &rows,
                    const session::User &op, LineMarks *marks);

// "免送厨": every chosen line still "未打印" becomes "免打印"; any other is refused with
// "商品“…”不能免送厨！" (also one another station printed or removed meanwhile).
QString NoKitchenPrintLines(const QString &billKey, const QVector<ChosenLine> &rows, LineMarks *marks);

// "催菜": the keys of the chosen lines that are called up and saved, in grid order, and the
// messages of the others. Writes nothing.
QString HurryChoice(const QString &billKey, const QVector<ChosenLine> &rows, QStringList *keys,
                    QStringList *refusals);

} // namespace lumora::dining
