/*
 * Turns the settlement lock's status into a yes or no, with a refusal or failure already shown
 * over the parent.
 */
#include "storekeeper/lockcheck.h"

#include "platform/messages.h"

namespace lumora::storekeeper {

bool CheckSettlementLock(const QString &storeroom, const QDateTime &when, const QString &message,
                         QWidget *parent, stock::LockMode mode) {
    return !platform::ShownFailure(SettlementLock(storeroom, when, message, mode).status, parent);
}

} // namespace lumora::storekeeper
