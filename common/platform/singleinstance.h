#pragma once
// One copy of a program per computer: the first copy holds a lock file in the system's temporary
// folder for as long as it runs; a later copy finds it held and ends. A copy that died leaves a stale
// lock, which the next start takes over.
#include <QString>
#include <memory>

class QLockFile;

namespace lumora::platform {

class SingleInstance {
public:
    // Tries to take the lock of the program ("lumora-<program>.lock" in QDir::tempPath()).
    explicit SingleInstance(const QString &program);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this copy holds the lock; false when another running copy does.
    bool first() const { return first_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool first_ = false;
};

} // namespace lumora::platform
