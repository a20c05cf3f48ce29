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
    // The administrator "admin" of a new database; stored only in one-way form. A new database
    // cannot be made without it.
    QString adminPassword;
    // Drop every table of the suite (the embedded file) first and make the database anew.
    bool replace = false;
};

// Creates every table of the suite that the database lacks (an existing table is left as it is):
// for "access" the embedded file of the program folder, made when missing; for "mysql" the
// database on the server, made when missing. Uses the layer's connection settings. A database that
// had none of the tables gets the seed (schema/seed/*.sql) and the administrator, holding every
// right, in one transaction. A failure takes back what this call made (the file or the server
// database, else its tables), so no half-made database stays behind.
QString CreateSuiteDatabase(const CreateOptions &options, const Progress &progress = {});

// Loads the seed and the administrator (its password in one-way form) into empty tables.
QString LoadSeed(const QString &adminHash);

// The seed statements, in file order.
QStringList SeedStatements(QString *error = nullptr);

} // namespace lumora::setup
