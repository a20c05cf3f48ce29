#pragma once
// Setting up a house: the database of the suite on either engine, and a station's config.ini.
#include "db/connection.h"

#include <QString>
#include <functional>

namespace lumora::setup {

// The database login a new station receives, from station-defaults.ini beside lumora-db (an
// administrator edits it, or passes the values on the command line).
struct StationLogin {
    QString user;
    QString password;
    QString filePassword;
};

QString ReadStationDefaults(const QString &path, StationLogin *login);

// Writes section "数据库" of folder/config.ini: TYPE, IP (server types), DBUSER and the two
// passwords in protected form. Other keys of the file stay as they are.
QString WriteStationConfig(const QString &folder, const db::ConnectionSettings &settings);

using Progress = std::function<void(const QString &line)>;

struct CreateOptions {
    // The administrator "admin" of a new database; stored only in one-way form. A new database, or
    // one that lacks its seed, cannot be made without it; empty means not given.
    QString adminPassword;
    // Drop every table of the suite (the embedded file) first and make the database anew.
    bool replace = false;
};

// Creates every table of the suite that the database lacks (an existing table is left as it is):
// for "access" the embedded file of the program folder, made when missing; for "mysql" the
// database on the server, made when missing. Uses the layer's connection settings. A database
// without its seed (a new one, or one whose creation was cut off after its tables) gets the seed
// (schema/seed/*.sql) and the administrator, holding every right, in one transaction. A failure
// takes back what this call made (the file or the server database, else its tables), so no
// half-made database stays behind. Nothing is destroyed (--replace) before the administrator's
// password has been checked and the connection is open.
QString CreateSuiteDatabase(const CreateOptions &options, const Progress &progress = {});

// Whether the database holds its seed: a row in any table the seed or the administrator writes.
// The seed and the administrator are written in one transaction, so a database holds all of it or
// nothing of it; tables that are missing hold nothing.
QString FindSeed(bool *present);

// Loads the seed and the administrator (its password in one-way form) into empty tables.
QString LoadSeed(const QString &adminHash);

// The seed statements, in file order.
QStringList SeedStatements(QString *error = nullptr);

} // namespace lumora::setup
