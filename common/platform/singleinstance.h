#pragma once
// One copy of a program at a time: the first copy holds a lock file in the system's temporary folder
// for as long as it runs; a later copy finds it held and ends. A copy that died leaves a stale lock,
// which the next start takes over.
//
// The print service holds one lock per database (DatabaseInstanceName): two houses on one computer,
// each with its own program folder and database, each run their service, and a second service for the
// same database is refused.
#include "db/connection.h"

#include <QString>
#include <memory>

class QLockFile;

namespace lumora::platform {

class SingleInstance {
public:
    // Tries to take the lock of that name ("lumora-<name>.lock" in QDir::tempPath()).
    explicit SingleInstance(const QString &name);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this copy holds the lock; false when another running copy does.
    bool first() const { return first_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool first_ = false;
};

// What names the database of the settings: for the embedded type the canonical path of the program
// folder's database file (a folder reached through a link is the same database), for a server type the
// type, the server's address (Latin case aside) and the database name. No login and no password.
QString DatabaseIdentity(const db::ConnectionSettings &settings);

// The lock name of one copy of a program per database: "<program>-" and 16 hexadecimal digits of the
// SHA-256 of DatabaseIdentity, so that the name says nothing of the database and fits a file name.
QString DatabaseInstanceName(const QString &program, const db::ConnectionSettings &settings);

} // namespace lumora::platform
