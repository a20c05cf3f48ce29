// One station of the multi-station test: saves list rows and queues tickets on the test database
// with the suite's own statements, and exits with the number of writes that failed.
//
//   station_worker sqlite|mysql DATABASE STATION COUNT
//
// The SQLite database is the one of LUMORA_HOME; the MariaDB server comes from LUMORA_TEST_MYSQL_*.
#include "db/connection.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "masterdata/catalogueforms.h"
#include "masterdata/listtable.h"
#include "test_database.h"

#include <QCoreApplication>
#include <cstdio>

using namespace lumora;

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 100;
    db::ConnectionSettings settings;
    if (args[1] == QLatin1String("mysql")) {
        const auto server = lumora::testing::MysqlFromEnvironment();
        if (!server)
            return 101;
        settings = lumora::testing::MysqlSettings(*server, args[2]);
    } else {
        settings.type = db::kTypeAccess;
    }
    db::SetConnectionSettings(settings);
    const QString station = args[3];
    const int count = args[4].toInt();
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const QString saved =
            masterdata::SaveListRow(masterdata::CookingMethodsDesign().table, QString(),
                                    {QStringLiteral("做法%1-%2").arg(station).arg(i), QString::number(i)});
        const QString queued = db::QueuePrintJob("点菜单", station, "", QString::number(i), "", "", "", "");
        for (const QString &status : {saved, queued})
            if (!db::IsOk(status)) {
                std::fprintf(stderr, "station %s: %s\n", qPrintable(station), status.toUtf8().constData());
                ++failures;
            }
    }
    db::CloseConnection();
    return failures;
}
