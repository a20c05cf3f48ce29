#pragma once
// The statements of gifts ("赠送"): the gift reasons, marking a line as a gift and taking the mark
// back. A gift changes no quantity or amount; the bill window leaves a gift out of its totals.
// No widgets here.
#include "db/connection.h"
#include "dining/returns.h"

#include <QString>
#include <QVector>

namespace lumora::dining {

// The gift reasons (kovarin_zs), in the order the database gives them.
QString ReadGiftReasons(QVector<LineReason> *reasons);

inline const QString kNoGiftReasons = QStringLiteral("请您先到masterdata中维护赠送原因！");
inline const QString kGiftReasonGone = QStringLiteral("该赠送原因已被删除！");

// What a gift does to the line's amounts: the cash desk only marks the line; the reception desk
// also sets its discount percent dezkl and its amount after discount dezhjine to 0 (dejine, the
// markup and the quantities stay, so a later quantity or markup change keeps dezhjine at 0).
enum class GiftAmounts { Kept, Zeroed };

// Gives the line of the bill the reason (replacing an earlier one); refused with kNoGiftReasons
// for an empty reason, kLineGone for a line no longer on the bill, kBillClosed for a closed bill,
// kGiftReasonGone for a reason another station deleted (the reason is held against its delete until
// the line is written, db::Reference).
db::Outcome GiveLine(const QString &billKey, const QString &lineKey, const QString &reasonKey,
                     GiftAmounts amounts = GiftAmounts::Kept);

// Clears the gift reason of the line; a line that is no gift changes nothing and is no failure.
// A gift whose amounts were zeroed gets them back: dezkl 100 and dezhjine = dejine.
db::Outcome CancelLineGift(const QString &billKey, const QString &lineKey);

} // namespace lumora::dining
