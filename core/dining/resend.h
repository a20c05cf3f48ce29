#pragma once
// The resend "重送厨": the kitchen tickets of chosen lines of a bill once more, whatever their
// print states, through the one kitchen router, narrowed to the user's choice of destinations; the
// lines some row carries become "已打印", in the same transaction behind the bill's state guard. No
// widgets here.
#include "dining/kitchenrouter.h"

#include <QString>
#include <QStringList>

namespace lumora::dining {

inline const QString kResendKind = QStringLiteral("重送厨");
inline const QString kResendDone = QStringLiteral("重送厨成功！");
inline const QString kNothingToResend = QStringLiteral("您没有选中要重送厨的商品！");

struct ResendResult {
    int rows = 0;               // print-queue rows written
    QStringList marked;         // line keys now "已打印"
    QStringList unreachedNames; // item names of the chosen lines no row carries (left as they were)
};

// "OK", kBillClosed, MissingSettingsMessage("重送厨") or the status text; nothing is written
// unless "OK". Keys of other bills and of lines gone meanwhile drop out. The rows carry op's name
// (ddperson).
QString ResendLines(const QString &billKey, const QString &tableKey, const QStringList &lineKeys,
                    KitchenReach reach, const session::User &op, ResendResult *result);

} // namespace lumora::dining
