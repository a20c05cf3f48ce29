#include "db/program.h"

#include "db/status.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace lumora::db {

namespace {
QString &programName() {
    static QString name;
    return name;
}
} // namespace

QString KeepMemoryOutOfDumps() {
    const auto refused = [] {
        return StatusText(-1,
                          QStringLiteral("无法关闭程序的内存转储（系统错误 %1），请通知管理员").arg(errno));
    };
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_CORE, &none) != 0)
        return refused();
    if (prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0)
        return refused();
    return kOk;
}

void SetProgramName(const QString &name) {
    programName() = name;
}

bool ProgramTrimsText() {
    static const QStringList trimming = {"storekeeper", "masterdata", "cellarkeeper",
                                         "memberdesk",  "accessdesk", "passdesk"};
    return trimming.contains(programName());
}

QString ProgramFolder() {
    // Every statement asks (the embedded database sits there), so each thread keeps the folder it
    // found with what it was found from, and looks again only when the variable or the application
    // object changed.
    struct Found {
        bool valid = false;
        QByteArray home;
        const QCoreApplication *app = nullptr;
        QString folder;
    };
    thread_local Found found;
    const QByteArray home = qgetenv("LUMORA_HOME");
    const QCoreApplication *app = QCoreApplication::instance();
    if (found.valid && found.home == home && found.app == app)
        return found.folder;
    QString folder;
    if (!home.isEmpty())
        folder = QDir::cleanPath(QString::fromLocal8Bit(home));
    else if (app)
        folder = QCoreApplication::applicationDirPath();
    else
        folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
    found = {true, home, app, folder};
    return folder;
}

QString ProgramPath(const QString &name) {
    QString relative = name;
    relative.replace('\\', '/');
    while (relative.startsWith('/'))
        relative.remove(0, 1);
    return ProgramFolder() + '/' + relative;
}

} // namespace lumora::db
