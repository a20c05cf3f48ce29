/*
 * Turns error numbers into descriptions a user can read. An engine's number is looked up in a
 * table that gives a kind of failure, and the kind gives the sentence, so numbers of both engines
 * can share one wording. An errno goes straight to its sentence; for a file object the errno is
 * first found again from its error text. EngineFailureText and FileFailureText return the
 * description without the leading number, which StatusText writes. Nothing here keeps state
 * between calls.
 */
#include "db/status.h"

#include "db/schema.h"

#include <QFileDevice>
#include <QFileInfo>

#include <errmsg.h>
#include <mysqld_error.h>
#include <sqlite3.h>

#include <cerrno>

namespace lumora::db {

QString StatusText(qint64 number, const QString &description) {
    return QString::number(number) + QStringLiteral(": ") + description;
}

// Both values go into one arg call, which fills the two places in a single pass: a column or value
// that itself contains "%1" or "%2" is shown as it is. Chained calls would replace it.
QString FigureTooLarge(const QString &column, const QString &value) {
    return StatusText(
        err::Overflow,
        QStringLiteral("查询结果“%1”的值 %2 超出金额和数量的范围，无法读取！").arg(column, value));
}

namespace {

// The kinds of failure that have a wording. A new kind needs its rows in kEngineFailures and its
// case in wordsOf; without the case its text is empty, which reads as a number that has no
// wording.
enum class Failure {
    Refused,
    Denied,
    NoGrant,
    NoDatabase,
    Crowded,
    Lost,
    LockWait,
    Deadlock,
    Busy,
    Full,
    DiskError
};

// The engine is part of the key because the two number their errors independently: 5 is
// SQLITE_BUSY for SQLite and matches no MariaDB row.
struct EngineFailure {
    Engine engine;
    qint64 number;
    Failure failure;
};

// MariaDB's numbers as its client library and its server give them; SQLite's primary result codes,
// which an extended code keeps in its low byte (4874, an I/O error of the shared memory file).
constexpr EngineFailure kEngineFailures[] = {
    {Engine::Mysql, CR_CONNECTION_ERROR, Failure::Refused},
    {Engine::Mysql, CR_CONN_HOST_ERROR, Failure::Refused},
    {Engine::Mysql, ER_ACCESS_DENIED_ERROR, Failure::Denied},
    {Engine::Mysql, ER_DBACCESS_DENIED_ERROR, Failure::NoGrant},
    {Engine::Mysql, ER_BAD_DB_ERROR, Failure::NoDatabase},
    {Engine::Mysql, ER_CON_COUNT_ERROR, Failure::Crowded},
    {Engine::Mysql, CR_SERVER_GONE_ERROR, Failure::Lost},
    {Engine::Mysql, CR_SERVER_LOST, Failure::Lost},
    {Engine::Mysql, CR_SERVER_LOST_EXTENDED, Failure::Lost},
    {Engine::Mysql, ER_SERVER_SHUTDOWN, Failure::Lost},
    {Engine::Mysql, ER_CONNECTION_KILLED, Failure::Lost},
    {Engine::Mysql, ER_LOCK_WAIT_TIMEOUT, Failure::LockWait},
    {Engine::Mysql, ER_LOCK_DEADLOCK, Failure::Deadlock},
    {Engine::Mysql, ER_DISK_FULL, Failure::Full},
    {Engine::Mysql, ER_RECORD_FILE_FULL, Failure::Full},
    {Engine::Mysql, ER_ERROR_ON_READ, Failure::DiskError},
    {Engine::Mysql, ER_ERROR_ON_WRITE, Failure::DiskError},
    {Engine::Sqlite, SQLITE_BUSY, Failure::Busy},
    {Engine::Sqlite, SQLITE_LOCKED, Failure::Busy},
    {Engine::Sqlite, SQLITE_FULL, Failure::Full},
    {Engine::Sqlite, SQLITE_IOERR, Failure::DiskError},
};

QString wordsOf(Failure failure) {
    switch (failure) {
    case Failure::Refused:
        return QStringLiteral("连接不上数据库服务器，请稍后再试");
    case Failure::Denied:
        return QStringLiteral(
            "数据库服务器不接受本机的登录名或密码，请通知管理员用 lumora-db config 重新写入本机的登录");
    case Failure::NoGrant:
        return QStringLiteral(
            "数据库服务器不让本机的登录名使用本机所设的数据库，请通知管理员给这个登录名授权");
    case Failure::NoDatabase:
        return QStringLiteral("数据库服务器上没有本机所设的数据库，请通知管理员用 lumora-db create "
                              "建立它，或用 lumora-db config 改正本机的设置");
    case Failure::Crowded:
        return QStringLiteral("数据库服务器的连接已满，请稍后再试");
    case Failure::Lost:
        return QStringLiteral("数据库连接中断，请稍后再试");
    case Failure::LockWait:
        return QStringLiteral("数据正被另一台机器修改，请稍后再试");
    case Failure::Deadlock:
        return QStringLiteral("数据正被几台机器同时修改，请稍后再试");
    case Failure::Busy:
        return QStringLiteral("数据库正被另一个程序使用，请稍后再试");
    case Failure::Full:
        return QStringLiteral("数据库空间已满，请通知管理员");
    case Failure::DiskError:
        return QStringLiteral("数据库读写磁盘出错，请通知管理员");
    }
    // Reached only by a value without a case. The switch has no default, so compilers that check
    // enum switches can warn of a kind left out.
    return {};
}

} // namespace

QString EngineFailureText(Engine engine, qint64 number) {
    // SQLite's 261, an extended busy code, becomes 5 and finds SQLITE_BUSY. MariaDB's numbers must
    // stay whole: 2013 cut to its low byte would be 221 and miss its row.
    const qint64 code = engine == Engine::Sqlite && number > 0 ? (number & 0xff) : number;
    for (const EngineFailure &f : kEngineFailures)
        if (f.engine == engine && f.number == code)
            return wordsOf(f.failure);
    return {};
}

QString FileFailureText(int error) {
    switch (error) {
    // Zero counts as a full disk, so call this only after an operation has failed, and save errno
    // before other calls can change it.
    case 0:
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘空间已满，请通知管理员");
    case EFBIG:
        return QStringLiteral("文件超过了磁盘允许的大小，请通知管理员");
    case EIO:
        return QStringLiteral("读写磁盘出错，请通知管理员");
    case EROFS:
        return QStringLiteral("磁盘只能读，不能写入，请通知管理员");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有读写的权限，请通知管理员");
    case ENOENT:
        return QStringLiteral("文件或文件夹不存在，请通知管理员");
    case ENOTDIR:
        return QStringLiteral("路径中有一段不是文件夹，请通知管理员");
    case EISDIR:
        return QStringLiteral("这是一个文件夹，不是文件，请通知管理员");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长，请通知管理员");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("打开的文件太多，请关闭一些程序后再试");
    case ENOLCK:
        return QStringLiteral("系统无法再锁住文件，请通知管理员");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("文件正被另一个程序使用，请稍后再试");
    default:
        return QStringLiteral("文件操作失败（系统错误 %1），请通知管理员").arg(error);
    }
}

QString FileFailureText(const QFileDevice &file) {
    // A folder where a file should be Qt tells in words of its own.
    if (const QFileInfo info(file.fileName()); info.isDir())
        return FileFailureText(EISDIR);
    // Qt words the errno as qt_error_string does; the numbers the system knows are few.
    const QString said = file.errorString();
    // Tries each number until its text equals the file's; the lowest match wins. On Linux, "No
    // space left on device" matches at 28, ENOSPC. Starting at 1 keeps 0 out, which would be
    // worded as a full disk.
    for (int error = 1; error < 256; ++error)
        if (qt_error_string(error) == said)
            return FileFailureText(error);
    return QStringLiteral("文件操作失败，请通知管理员");
}

} // namespace lumora::db
