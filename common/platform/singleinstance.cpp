#include "platform/singleinstance.h"

#include <QDir>
#include <QLockFile>

namespace lumora::platform {

SingleInstance::SingleInstance(const QString &program)
    : lock_(std::make_unique<QLockFile>(
          QDir(QDir::tempPath()).filePath(QStringLiteral("lumora-%1.lock").arg(program)))) {
    // The lock never goes stale by age while its holder lives: a busy service may not touch it for hours.
    lock_->setStaleLockTime(0);
    first_ = lock_->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

} // namespace lumora::platform
