// The program's connection settings, read from config.ini, and the connection text a thread's
// connection is made from; each thread takes them as they are when it next connects.
#include "db/connectionlayer.h"
#include "db/program.h"
#include "db/settings.h"
#include "db/status.h"

#include <QMutex>

#include <atomic>

namespace lumora::db {

using namespace internal;

namespace {

// The connection settings are the program's; every thread that talks to the database (a second
// station in a test, a report's worker) has a connection of its own made from them.
struct ProgramSettings {
    QMutex mutex;
    ConnectionSettings settings;
    std::atomic<quint64> generation{0}; // one more at every change of the settings
};

ProgramSettings &programSettings() {
    static ProgramSettings s;
    return s;
}

ConnectionSettings settingsNow() {
    QMutexLocker lock(&programSettings().mutex);
    return programSettings().settings;
}

QString pair(const QString &key, const QString &value) {
    return key + '=' + quoted(value) + ';';
}

QString connectionText(const ConnectionSettings &s, const QString &databasePath) {
    if (s.type == kTypeAccess)
        return pair(QStringLiteral("driver"), QStringLiteral("QSQLITE")) +
               pair(QStringLiteral("database"), databasePath);
    QString driver;
    if (s.type == kTypeMysql)
        driver = QStringLiteral("QMYSQL");
    else if (s.type == kTypeSqlServer)
        driver = QStringLiteral("{FreeTDS}");
    else
        return {};
    return QStringLiteral("driver=") + driver + ';' + pair(QStringLiteral("server"), s.server) +
           pair(QStringLiteral("uid"), s.user) + pair(QStringLiteral("pwd"), s.password) +
           pair(QStringLiteral("database"), s.database);
}

} // namespace

namespace internal {

const ConnectionTarget &connectionTarget() {
    thread_local ConnectionTarget target;
    ProgramSettings &program = programSettings();
    const QString folder = ProgramFolder();
    if (target.made && target.generation == program.generation.load(std::memory_order_acquire) &&
        target.folder == folder)
        return target;
    ConnectionSettings s;
    quint64 generation = 0;
    {
        QMutexLocker lock(&program.mutex);
        s = program.settings;
        generation = program.generation.load(std::memory_order_relaxed);
    }
    target = {generation, folder, connectionText(s, ProgramPath(kEmbeddedDatabaseFile)), s.statementTimeout,
              true};
    return target;
}

// ODBC-style "key=value;" texts; a value with ; { } or blanks around it goes in braces.
QString quoted(const QString &value) {
    if (!value.contains(';') && !value.contains('{') && !value.contains('}') && value.trimmed() == value)
        return value;
    QString v = value;
    v.replace('}', QStringLiteral("}}"));
    return '{' + v + '}';
}

QHash<QString, QString> parseConnectionText(const QString &text) {
    QHash<QString, QString> out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype eq = text.indexOf('=', i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        QString value;
        qsizetype j = eq + 1;
        if (j < text.size() && text[j] == '{') {
            ++j;
            while (j < text.size()) {
                if (text[j] == '}') {
                    if (j + 1 < text.size() && text[j + 1] == '}') {
                        value += '}';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j++];
            }
            const qsizetype semi = text.indexOf(';', j);
            j = semi < 0 ? text.size() : semi;
        } else {
            const qsizetype semi = text.indexOf(';', j);
            const qsizetype end = semi < 0 ? text.size() : semi;
            value = text.mid(j, end - j);
            j = end;
        }
        out.insert(key, value);
        i = j + 1;
    }
    return out;
}

} // namespace internal

ConnectionSettings CurrentConnectionSettings() {
    return settingsNow();
}

void SetConnectionSettings(const ConnectionSettings &settings) {
    QMutexLocker lock(&programSettings().mutex);
    programSettings().settings = settings;
    programSettings().generation.fetch_add(1, std::memory_order_release);
}

QString LoadDatabaseType() {
    ConnectionSettings s = CurrentConnectionSettings();
    QString type;
    const QString status = ReadIni(kSectionDatabase, QStringLiteral("TYPE"), type);
    s.type = type;
    if (type == kTypeAccess) {
        // Nothing of a server's login stays in memory on a station that does not use one.
        s.server.clear();
        s.user.clear();
        s.password.clear();
        s.filePassword.clear();
    }
    SetConnectionSettings(s);
    return status;
}

QString LoadServerLogin() {
    ConnectionSettings s = CurrentConnectionSettings();
    if (s.type == kTypeAccess)
        return kOk;
    QString timeout, database;
    QString status = ReadIni(kSectionDatabase, QStringLiteral("IP"), s.server);
    if (IsOk(status))
        status = ReadIni(kSectionDatabase, kDatabaseNameKey, database);
    if (IsOk(status))
        status = ReadIni(kSectionDatabase, QStringLiteral("DBUSER"), s.user);
    if (IsOk(status))
        status = ReadProtectedIni(kSectionDatabase, QStringLiteral("DBPASSWORD"), s.password);
    if (IsOk(status))
        status = ReadIni(kSectionDatabase, kStatementTimeoutKey, timeout);
    if (!IsOk(status))
        return status;
    // Whole seconds, 0 for no bound; anything else keeps the default.
    bool number = false;
    const int seconds = timeout.toInt(&number);
    s.statementTimeout = number && seconds >= 0 ? seconds : kDefaultStatementTimeout;
    if (!database.trimmed().isEmpty())
        s.database = database.trimmed();
    SetConnectionSettings(s);
    return kOk;
}

QString LoadConnectionSettings() {
    const QString status = LoadDatabaseType();
    return IsOk(status) ? LoadServerLogin() : status;
}

QString EmbeddedDatabasePath() {
    return ProgramPath(kEmbeddedDatabaseFile);
}

QString BuildConnectionString() {
    return connectionText(settingsNow(), EmbeddedDatabasePath());
}

} // namespace lumora::db
