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

// Creates every table of the suite that the database lacks (an existing table is left as it is):
// for "access" the embedded file of the program folder, made when missing; for "mysql" the
// database on the server, made when missing. Uses the layer's connection settings.
QString CreateSuiteDatabase(const Progress &progress = {});

} // namespace lumora::setup
