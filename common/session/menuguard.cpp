#include "session/menuguard.h"

#include "platform/messages.h"
#include "session/rights.h"
#include "session/session.h"

namespace lumora::session {

bool Permitted(const QString &rightCode, const QString &refusal, QWidget *parent) {
    const QString refused = RightRefusal(CurrentUser().key, rightCode, refusal);
    if (refused.isEmpty())
        return true;
    platform::ShowMessage(refused, QStringLiteral("信息"), parent);
    return false;
}

bool Allowed(const QString &rightCode, const QString &functionName, QWidget *parent) {
    return Permitted(rightCode, QStringLiteral("您没有") + functionName + QStringLiteral("的权限！"), parent);
}

} // namespace lumora::session
