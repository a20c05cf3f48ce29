/*
 * Passes the reception's save to the shared SaveBill with two fixed options and the user of the
 * running session, adding no checks of its own.
 */
#include "hostdesk/receptionbillrecords.h"

#include "session/session.h"

namespace lumora::hostdesk {

using namespace lumora::dining;

SaveOptions ReceptionSaveOptions() {
    SaveOptions options;
    options.tableCount = false;
    options.kitchenSettingsRequired = true;
    return options;
}

QString SaveReceptionBill(const QString &billKey, const std::optional<QString> &remark, SaveResult *result) {
    return SaveBill(billKey, remark, ReceptionSaveOptions(), session::CurrentUser(), result);
}

} // namespace lumora::hostdesk
