#include "db/program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace lumora::db {

namespace {
QString &programName() {
    static QString name;
    return name;
}
} // namespace

void SetProgramName(const QString &name) {
    programName() = name;
}

QString ProgramName() {
    return programName();
}

bool ProgramTrimsText() {
    static const QStringList trimming = {"storekeeper", "masterdata", "cellarkeeper",
                                         "memberdesk",  "accessdesk", "passdesk"};
    return trimming.contains(programName());
}

QString ProgramFolder() {
    const QString home = qEnvironmentVariable("LUMORA_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
}

QString ProgramPath(const QString &name) {
    QString relative = name;
    relative.replace('\\', '/');
    while (relative.startsWith('/'))
        relative.remove(0, 1);
    return ProgramFolder() + '/' + relative;
}

} // namespace lumora::db
