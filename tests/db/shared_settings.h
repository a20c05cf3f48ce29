#pragma once
// The station file of the shared-settings test: what it holds before the programs start writing,
// and the check that a read sees all of it. The test and its writer processes use both.
#include "db/settings.h"
#include "db/status.h"

#include <QStringList>

namespace lumora::testing {

// The three sections a station's programs need, with a sealed password in two of them.
inline QList<db::IniKey> StationSettings() {
    return {{db::kSectionDatabase, QStringLiteral("TYPE"), QStringLiteral("access")},
            {db::kSectionDatabase, QStringLiteral("MDBPASSWORD"), QStringLiteral("pv7lorne"), true},
            {db::kSectionSettings, QStringLiteral("登录名"), QStringLiteral("收银员")},
            {db::kSectionSettings, QStringLiteral("密码"), QStringLiteral("pw 1"), true},
            {db::kSectionLocalPrinters, QStringLiteral("菜单"), QStringLiteral("pr000005")},
            {db::kSectionLocalPrinters, QStringLiteral("收银"), QStringLiteral("pr000005")}};
}

// What one read of every key of StationSettings() found wrong, one line each; empty when every
// read answered its value.
inline QStringList MissedStationSettings() {
    QStringList missed;
    for (const db::IniKey &k : StationSettings()) {
        QString value;
        const QString status =
            k.sealed ? db::ReadProtectedIni(k.section, k.key, value) : db::ReadIni(k.section, k.key, value);
        if (!db::IsOk(status) || value != k.value)
            missed << QStringLiteral("[%1] %2: %3 \"%4\"").arg(k.section, k.key, status, value);
    }
    return missed;
}

} // namespace lumora::testing
