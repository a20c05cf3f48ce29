#include "db/filehelpers.h"

#include "db/gbk.h"
#include "db/program.h"
#include "db/status.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

namespace lumora::db {

namespace {

QString appendLine(const QString &path, const QString &line) {
    // Lines of several threads (the print service's workers) never interleave.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    QFile file(path);
    if (!QFileInfo(path).dir().exists())
        return StatusText(err::PathNotFound,
                          QStringLiteral("文件夹不存在：%1").arg(QFileInfo(path).absolutePath()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return StatusText(err::FileAccess,
                          QStringLiteral("无法写入 %1：%2").arg(path, FileFailureText(file)));
    const QByteArray bytes = EncodeGbk(line) + "\r\n";
    if (file.write(bytes) != bytes.size())
        return StatusText(err::FileAccess,
                          QStringLiteral("无法写入 %1：%2").arg(path, FileFailureText(file)));
    return kOk;
}

// The UUID of the file system on device dev, from /dev/disk/by-uuid.
QString uuidOfDevice(dev_t dev) {
    const QDir byUuid(QStringLiteral("/dev/disk/by-uuid"));
    for (const QFileInfo &link : byUuid.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        struct stat st {};
        if (::stat(QFile::encodeName(link.absoluteFilePath()).constData(), &st) == 0 && S_ISBLK(st.st_mode) &&
            st.st_rdev == dev)
            return link.fileName();
    }
    return {};
}

} // namespace

QString AppendLog(const QString &line, const QString &name) {
    const QString file = QStringLiteral("log/") + name +
                         QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
    return appendLine(ProgramPath(file), line);
}

QString FormatAmount(Money amount) {
    return amount.text();
}

qint32 DriveSerial(const QString &) {
    const QByteArray folder = QFile::encodeName(ProgramFolder());
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0)
        return 0;
    // A FAT volume's UUID is its serial ("1A2B-3C4D"); other file systems give the first 32 bits of
    // theirs. Without a UUID the kernel's file-system id, which is derived from it where it exists.
    QString uuid = uuidOfDevice(st.st_dev);
    uuid.remove('-');
    if (uuid.size() >= 8) {
        bool ok = false;
        const quint32 serial = uuid.left(8).toUInt(&ok, 16);
        if (ok)
            return static_cast<qint32>(serial);
    }
    struct statvfs vfs {};
    if (::statvfs(folder.constData(), &vfs) != 0)
        return 0;
    return static_cast<qint32>(static_cast<quint32>(vfs.f_fsid ^ (vfs.f_fsid >> 32)));
}

} // namespace lumora::db
