#pragma once
// The statements of the reception bill window beyond the cash desk's: its save and its kitchen
// tickets through the cash desk's one save and router. No widgets here.
#include "dining/billsave.h"
#include "dining/kitchenrouter.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace lumora::hostdesk {

// How the reception saves: "桌数" is an ordinary dish here, and a save whose order tickets have no
// print settings is refused.
dining::SaveOptions ReceptionSaveOptions();

// The cash desk's save with the reception's options: "OK", kBillClosed, kEmptyBill,
// MissingSettingsMessage("点菜单") or the status text; nothing is written unless "OK".
QString SaveReceptionBill(const QString &billKey, const std::optional<QString> &remark,
                          dining::SaveResult *result);

// A kitchen ticket of kind about the bill's lines among lineKeys (each key bound; keys of other
// bills drop out), routed for the table tableKey: the local row, a row per department and per pass
// station, in one transaction. *queued receives the rows and the lines carried and unreached.
// Marking the lines is the caller's business.
QString RouteReceptionTickets(const QString &kind, const QString &billKey, const QString &tableKey,
                              const QStringList &lineKeys, dining::KitchenQueued *queued);

} // namespace lumora::hostdesk
