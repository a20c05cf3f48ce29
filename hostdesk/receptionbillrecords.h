#pragma once
// The statements of the reception bill window beyond the cash desk's: its save, through the cash
// desk's one save and router. No widgets here.
#include "dining/billsave.h"

#include <QString>
#include <optional>

namespace lumora::hostdesk {

// How the reception saves: "桌数" is an ordinary dish here, and a save whose order tickets have no
// print settings is refused.
dining::SaveOptions ReceptionSaveOptions();

// The cash desk's save with the reception's options: "OK", kBillClosed, kEmptyBill,
// MissingSettingsMessage("点菜单") or the status text; nothing is written unless "OK".
QString SaveReceptionBill(const QString &billKey, const std::optional<QString> &remark,
                          dining::SaveResult *result);

} // namespace lumora::hostdesk
