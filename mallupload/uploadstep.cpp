/*
 * Takes one daily upload from the settings to the host's answer. The settings are read first and
 * the store code is checked before it becomes part of a path; then the day's lines are queried,
 * written to a file and sent. Each stage needs the one before it to succeed, and the first
 * failure's text becomes the report's message and ends the run.
 */
#include "mallupload/uploadstep.h"

#include "db/settings.h"
#include "db/status.h"
#include "mallupload/dailyfiles.h"
#include "mallupload/mallhost.h"

#include <QDir>
#include <QFile>

namespace lumora::mallupload {

QString UnfitStoreCode(const QString &code) {
    // The code becomes part of a file name joined to the folder, so a separator or ".." could
    // point the path elsewhere: "..\x" is refused here, before the general field check.
    if (code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\')) ||
        code.contains(QStringLiteral("..")))
        return QStringLiteral("企业代码“%1”含有路径符号，请在 config.ini [设置] 企业代码 中改正！").arg(code);
    const QString reason = UnfitFieldReason(code);
    if (!reason.isEmpty())
        return QStringLiteral("企业代码“%1”%2，请在 config.ini [设置] 企业代码 中改正！").arg(code, reason);
    return {};
}

UploadReport RunDailyUpload(DailyKind kind, const QDate &date, const QString &folder, qint32 driveSerial) {
    UploadReport report;
    QString storeCode, basis;
    QString status = db::ReadIni(db::kSectionSettings, QStringLiteral("企业代码"), storeCode);
    // Only the cashier file uses the amount basis, so a failure to read that key cannot stop a
    // sales upload.
    if (db::IsOk(status) && kind == DailyKind::Cashier)
        status = db::ReadIni(db::kSectionSettings, QStringLiteral("收银报表显示金额"), basis);
    HostSettings host;
    if (db::IsOk(status))
        status = ReadHostSettings(&host);
    if (!db::IsOk(status)) {
        report.message = status;
        return report;
    }
    if (const QString unfit = UnfitStoreCode(storeCode); !unfit.isEmpty()) {
        report.message = unfit;
        return report;
    }

    const bool sales = kind == DailyKind::Sales;
    const DailyLines lines = sales ? SalesLines(date) : CashierLines(date, AmountBasisOf(basis));
    if (!lines.ok()) {
        report.message = lines.status;
        return report;
    }
    const QString name = sales ? SalesFileName(storeCode, date) : CashierFileName(storeCode, date);
    const QString path = QDir(folder).filePath(name);
    if (lines.lines.isEmpty()) {
        QFile::remove(path); // a file of an earlier try no longer holds the day
        report.message = kNoRecords;
        return report;
    }
    status = WriteDailyFile(path, lines.lines);
    if (!db::IsOk(status)) {
        report.message = status;
        return report;
    }
    // Set before the transfer, so a failed upload still reports the file it wrote.
    report.path = path;
    status = UploadAndImport(host, path, sales ? kSalesImportPage : kCashierImportPage, driveSerial);
    report.ok = db::IsOk(status);
    report.message = report.ok ? kImportConfirmed : status;
    return report;
}

} // namespace lumora::mallupload
