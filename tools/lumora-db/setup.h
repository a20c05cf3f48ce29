#pragma once
// Setting up a house: the database of the suite on either engine, and a station's config.ini.
#include "db/connection.h"
#include "db/schema.h"

#include <QString>
#include <QStringList>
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

// The program folder of a station: made with its parents when it is not there yet. Answers "OK" or why
// it cannot be made (a file in its way, no right to write its parent), and then leaves none of them made.
// *made, when given, receives the folders made, the deepest first, for RemoveMadeFolders.
QString MakeStationFolder(const QString &folder, QStringList *made = nullptr);

// Takes away the folders MakeStationFolder made for a command that then failed, the deepest first and
// each only while it is empty: what went into one meanwhile stays with its folders.
void RemoveMadeFolders(const QStringList &made);

// Writes section "数据库" of folder/config.ini: TYPE, IP and DBNAME (server types), DBUSER and the
// two passwords in protected form. Other keys of the file stay as they are.
QString WriteStationConfig(const QString &folder, const db::ConnectionSettings &settings);

// A setting named "SECTION/KEY" (the form --seal takes), split at its first "/".
QString ParseSettingName(const QString &name, QString *section, QString *key);

// Writes value in protected form into [section] key of folder/config.ini (any program's setting that
// holds a password, the upload account's among them). Other keys and lines stay as they are.
QString SealSetting(const QString &folder, const QString &name, const QString &value);

// The embedded database file of the program folder is readable by its owner alone: lumora-db makes
// it so, and tightens a file (and its journal files) that others could read.
QString KeepDatabaseFilePrivate(const QString &path);

using Progress = std::function<void(const QString &line)>;

struct CreateOptions {
    // The administrator "admin" of a new database; stored only in one-way form. A new database, or
    // one that lacks its seed, cannot be made without it; empty means not given.
    QString adminPassword;
    // Drop every table of the suite (the embedded file) first and make the database anew.
    bool replace = false;
};

// Creates every table of the suite that the database lacks and adds to every existing table the
// columns and the indexes of the schema that it lacks (see FindMissingColumns, AddColumns and ChangeIndexes;
// an existing column or index is left as it is), and the range guards (FindRangeGuardChanges): for "access"
// the embedded file of the program folder, made when missing; for "mysql" the database on the server, made
// when missing. Uses the layer's connection settings. A database without its seed (a new one, or one whose
// creation was cut off after its tables) gets the seed (schema/seed/*.sql) and the administrator, holding
// every right, in one transaction; a database with its seed gets the seed's rights it lacks
// (AddMissingRights). A failure takes back what this call made (the file or the server database, else its
// tables; columns it added stay, as they only complete tables that were there), so no half-made database
// stays behind. A column that cannot be added refuses the run before anything is made or changed. Nothing is
// destroyed (--replace) before the administrator's password has been checked and the connection is open.
QString CreateSuiteDatabase(const CreateOptions &options, const Progress &progress = {});

// The columns the schema defines that one existing table lacks, in the schema's order.
struct ColumnsToAdd {
    db::Table table;
    QVector<db::Column> columns;
};

// Reads the columns every existing table of tables has (a missing table is left out: create makes
// it whole) and answers, in *toAdd, those it lacks. A lacking column that cannot be added to a
// table of rows (a key column: it cannot be null, and the primary key cannot take it afterwards)
// refuses the lot with a message naming each such table and column; *toAdd is then empty.
QString FindMissingColumns(const QVector<db::Table> &tables, db::Engine engine, QVector<ColumnsToAdd> *toAdd);

// Adds the columns, each as the create statement defines it (with its default, existing rows get
// it; without one they hold NULL), and the indexes that take them in. Existing columns are never
// dropped or changed. On SQLite it all stands or falls in one transaction; MariaDB commits each
// table's alter by itself, so a failure leaves the tables before it upgraded and a rerun adds the rest.
QString AddColumns(const QVector<ColumnsToAdd> &toAdd, db::Engine engine, const Progress &progress = {});

// How the indexes of the existing tables differ from the schema's: the indexes the schema defines
// that a table lacks, and the indexes of ours (named ix_TABLE_...) that it has and the schema no
// longer defines, which a later schema replaced.
struct IndexChanges {
    struct Index {
        db::Table table;
        QStringList columns; // to add
        QString name;        // to drop
    };
    QVector<Index> add;
    QVector<Index> drop;
    bool isEmpty() const { return add.isEmpty() && drop.isEmpty(); }
};

// Reads the indexes every existing table of tables has (a missing table is left out: create makes it
// with its indexes).
QString FindIndexChanges(const QVector<db::Table> &tables, db::Engine engine, IndexChanges *changes);

// Creates the lacking indexes, then drops the replaced ones, one statement each, so that a table is
// never without an index the schema gives it; what was done stays when a later step fails, and a
// rerun does the rest.
QString ChangeIndexes(const IndexChanges &changes, db::Engine engine, const Progress &progress = {});

// The existing tables (a missing table is made with its guards) whose range guards
// (db::RangeGuards) are not the schema's: missing, as in a database an older build made, or on
// SQLite made for other columns, captions or bounds.
QString FindRangeGuardChanges(const QVector<db::Table> &tables, db::Engine engine,
                              QVector<db::Table> *toGuard);

// Makes those tables' guards, after their columns are added.
QString ChangeRangeGuards(const QVector<db::Table> &toGuard, db::Engine engine,
                          const Progress &progress = {});

// Whether the database holds its seed: a row in any table the seed or the administrator writes.
// The seed and the administrator are written in one transaction, so a database holds all of it or
// nothing of it; tables that are missing hold nothing.
QString FindSeed(bool *present);

// Loads the seed and the administrator (its password in one-way form) into empty tables.
QString LoadSeed(const QString &adminHash);

// The codes of the seed's rights (kovarin_right) that a seeded database lacks, in the seed's order: a
// later version of the suite brought them.
QString FindMissingRights(QStringList *codes);

// Inserts those rights of the seed, and, in the same transaction, grants each new code to the
// administrator and to every user group that holds one of its program's entry codes directly (the
// program whose node is the right's parent), so that no house is locked out of a function that a right
// of its own now guards. A group or the administrator that holds the code already gets no second row.
QString AddMissingRights(const QStringList &codes, const Progress &progress = {});

// The seed statements, in file order.
QStringList SeedStatements(QString *error = nullptr);

} // namespace lumora::setup
