#pragma once
// The settlement lock as the saves and voids of the storeroom's forms apply it: a refusal or a
// failed look is shown titled "信息", and the operation stops without writing anything.
#include "stock/bookstock.h"

class QWidget;

namespace lumora::storekeeper {

// True when the date passes; otherwise the message (or the failed statement's status) has been shown.
bool CheckSettlementLock(const QString &storeroom, const QDateTime &when, const QString &message,
                         QWidget *parent = nullptr, stock::LockMode mode = stock::LockMode::AtOrBefore);

} // namespace lumora::storekeeper
