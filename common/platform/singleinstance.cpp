#include "platform/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace lumora::platform {

SingleInstance::SingleInstance(const QString &name)
    : lock_(std::make_unique<QLockFile>(
          QDir(QDir::tempPath()).filePath(QStringLiteral("lumora-%1.lock").arg(name)))) {
    // The lock never goes stale by age while its holder lives: a busy service may not touch it for hours.
    lock_->setStaleLockTime(0);
    first_ = lock_->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

QString DatabaseIdentity(const db::ConnectionSettings &settings) {
    if (settings.type == db::kTypeAccess) {
        // The file may not be there yet: then its folder's canonical path names it.
        const QFileInfo file(db::EmbeddedDatabasePath());
        if (file.exists())
            return settings.type + QLatin1Char('\n') + file.canonicalFilePath();
        const QString folder = QDir(file.absolutePath()).canonicalPath();
        return settings.type + QLatin1Char('\n') +
               (folder.isEmpty() ? file.absoluteFilePath() : folder + QLatin1Char('/') + file.fileName());
    }
    return settings.type + QLatin1Char('\n') + settings.server.trimmed().toLower() + QLatin1Char('\n') +
           settings.database;
}

QString DatabaseInstanceName(const QString &program, const db::ConnectionSettings &settings) {
    const QByteArray hash =
        QCryptographicHash::hash(DatabaseIdentity(settings).toUtf8(), QCryptographicHash::Sha256);
    return program + QLatin1Char('-') + QString::fromLatin1(hash.toHex().left(16));
}

} // namespace lumora::platform
