#pragma once
// One press of 销售数据 or 收银数据: the day's file is built from the database, written into the
// program folder and sent to the mall's host (mallhost.h). The file stays in the folder after any
// failure, so that nothing the mall has not confirmed is lost; the next press rebuilds it.
#include <QDate>
#include <QString>

namespace lumora::mallupload {

enum class DailyKind { Sales, Cashier };

struct UploadReport {
    bool ok = false;
    QString message; // what the window shows: the confirmation, "没有记录！" or what failed
    QString path;    // the daily file, empty when none was written
};

// Builds, writes and uploads the daily file of kind for the business day of date into folder,
// with the settings of config.ini ([设置] 企业代码, 收银报表显示金额 and the host's keys).
UploadReport RunDailyUpload(DailyKind kind, const QDate &date, const QString &folder, qint32 driveSerial);

// Why a store code cannot stand in a file name; "" when it can.
QString UnfitStoreCode(const QString &code);

} // namespace lumora::mallupload
