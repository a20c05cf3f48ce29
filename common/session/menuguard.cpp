#include "session/menuguard.h"

#include "platform/messages.h"
#include "session/rights.h"
#include "session/session.h"

namespace lumora::session {

bool Allowed(const QString &rightCode, const QString &functionName, QWidget *parent) {
    if (HasRight(CurrentUser().key, rightCode))
        return true;
    platform::ShowMessage(QStringLiteral("您没有") + functionName + QStringLiteral("的权限！"),
                          QStringLiteral("信息"), parent);
    return false;
}

} // namespace lumora::session
