#pragma once
// The statements of a return ("退菜"): the return reasons, and the return of a saved line, whole or
// in part, with its return ticket "退菜单". No widgets here.
//
// A whole return marks the line with its reason. A part return lowers the line by the returned
// quantities and writes the returned part as a new saved line of the same bill, with its promotion
// links. Either runs in one transaction with the state guard and the ticket: when the routing of
// the ticket fails nothing stays written, so pressing "确认" again never returns twice.
#include "db/connection.h"
#include "db/decimal.h"
#include "dining/lineedits.h"
#include "session/session.h"

#include <QString>
#include <QVector>

namespace lumora::dining {

struct LineReason {
    QString key;
    QString name;
};

// The return reasons (kovarin_tcyy), by their cost flag utchengben.
QString ReadReturnReasons(QVector<LineReason> *reasons);

struct ReturnRequest {
    QString billKey;
    QString tableKey;
    QString lineKey;
    QString reasonKey;
    db::Quantity quantity;  // to return
    db::Quantity quantity2; // to return, in the second unit
    // The line's quantities as the dialog showed them: a line changed since (at another station, or
    // by an earlier press) is refused with kLineChanged rather than returned again.
    db::Quantity shownQuantity;
    db::Quantity shownQuantity2;
    QString orderTaker; // deczyname of the returned part (the order-taker box)
    // The caller queues the kitchen's ticket itself afterwards, for every returned line of the bill
    // still "未打印" (the reception's cancel ticket): no ticket here, and a line returned whole goes
    // back to "未打印" so that ticket takes it.
    bool ticketLater = false;
};

inline const QString kNoReturnReasons = QStringLiteral("请您先到masterdata中维护退菜原因！");
inline const QString kReturnReasonGone = QStringLiteral("该退菜原因已被删除！");

// What a return says of a line that has not been saved.
QString UnsavedLineNotReturnedMessage(const QString &itemName);

// Returns the line as asked, by op: a part return's new line carries op's key (deczyid), the return
// ticket op's name (ddperson). *ticketLine receives the key named by the return ticket (the line
// itself after a whole return, the returned part after a part return). Refusals carry the dialog's messages;
// the ticket routing's text when it fails. With ticketLater the return writes no ticket. The reason
// is held against its delete at another station until the return is written (db::Reference): one
// that is gone is refused with kReturnReasonGone.
db::Outcome ReturnLine(const ReturnRequest &request, const session::User &op, QString *ticketLine = nullptr);

// Whether returning these quantities of a line of those quantities returns it whole.
bool IsWholeReturn(db::Quantity quantity, db::Quantity quantity2, db::Quantity ordered,
                   db::Quantity ordered2);

} // namespace lumora::dining
