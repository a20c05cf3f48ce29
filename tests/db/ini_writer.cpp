// One program of the shared-settings test: writes its keys into the station's config.ini again and
// again, as a report's 查询 and the sign-in do, and reads the station's settings between its writes;
// exits with the number of reads and writes that went wrong, each told on the error output.
//
//   ini_writer WRITER COUNT
//
// The station is the one of LUMORA_HOME, its key folder the one of XDG_CONFIG_HOME.
#include "db/settings.h"
#include "db/status.h"
#include "shared_settings.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

using namespace lumora;

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 100;
    const QString writer = args[1];
    const QString ownKey = QStringLiteral("写入") + writer;
    const int count = args[2].toInt();
    int faults = 0;
    const auto fault = [&](const QString &what) {
        if (++faults <= 5)
            std::fprintf(stderr, "writer %s: %s\n", qPrintable(writer), what.toUtf8().constData());
    };
    for (int i = 0; i < count; ++i) {
        const QString at = QStringLiteral("%1-%2").arg(writer).arg(i);
        // The report window's two keys, the sign-in's sealed password and a key of this writer's own.
        const QString written =
            db::WriteIniKeys({{db::kSectionSettings, QStringLiteral("开始时间"), at},
                              {db::kSectionSettings, QStringLiteral("截止时间"), at},
                              {db::kSectionSettings, QStringLiteral("密码"), QStringLiteral("pw 1"), true},
                              {db::kSectionSettings, ownKey, QString::number(i)}});
        if (!db::IsOk(written))
            fault(QStringLiteral("write %1: %2").arg(i).arg(written));
        // No other writer writes this key: a write that built on an older file would take it back.
        QString own;
        const QString read = db::ReadIni(db::kSectionSettings, ownKey, own);
        if (!db::IsOk(read) || own != QString::number(i))
            fault(QStringLiteral("after write %1 its own key reads %2 \"%3\"").arg(i).arg(read, own));
        for (const QString &missed : testing::MissedStationSettings())
            fault(QStringLiteral("after write %1: %2").arg(i).arg(missed));
    }
    return std::min(faults, 99); // an exit code keeps 8 bits
}
