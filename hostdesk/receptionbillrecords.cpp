#include "hostdesk/receptionbillrecords.h"

#include "db/connection.h"
#include "db/status.h"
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

QString RouteReceptionTickets(const QString &kind, const QString &billKey, const QString &tableKey,
                              const QStringList &lineKeys, KitchenQueued *queued) {
    *queued = {};
    KitchenQueued done;
    const QString status = db::RunTransaction([&]() -> QString {
        done = {};
        QVector<RouteLine> lines;
        const QString read = ReadBillLinesByKeys(billKey.trimmed(), lineKeys, &lines);
        if (!db::IsOk(read))
            return read;
        return QueueKitchenTickets(kind, billKey.trimmed(), tableKey.trimmed(), lines,
                                   KitchenReach::Everywhere, session::CurrentUser(), &done);
    });
    if (db::IsOk(status))
        *queued = done;
    return status;
}

} // namespace lumora::hostdesk
