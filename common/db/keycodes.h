#pragma once
// Key codes and the server's clock.
//
// Every key the suite inserts comes from one key drawer: a counter per table and prefix in
// kovarin_keycounter that only goes up, taken with an atomic update inside the write's transaction
// and never below the highest key of the table and its history twin. So two stations never draw
// the same key, and a deleted row's key is never handed out again (a new row never inherits the
// links that other rows still hold to the old one).
#include "db/connection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace lumora::db {

// A key: prefix and a running number left-padded with "0" to width digits (prefix "dd", width 8:
// dd00000001 for the first). alsoIn names the tables whose keys the drawer must not meet either:
// the history twin, where the archive transfer moves rows with their keys.
struct KeyFormat {
    QString table;
    QString column;
    QString prefix;
    int width = 6;
    QStringList alsoIn;
};

// Draws the next key of format into *key, inside the caller's transaction or, without one, in a
// transaction of its own. Answers "OK", the status of a failed statement, or a refusal when the
// running number would outgrow its width (the key is never widened: other keys are cut from it).
QString DrawKey(const KeyFormat &format, QString *key);

// Inserts one row under a newly drawn key, in one transaction with the draw (joining the caller's):
// the statement's first placeholder takes the key, values the others. A duplicate key still met
// (a row written by an older program) draws again. *key, when given, receives the key.
Outcome InsertWithNewKey(const KeyFormat &format, const QString &statement, const QVariantList &values,
                         QString *key = nullptr);

// Whether a failed insert's status says the key was taken (MariaDB 1062, SQLite's constraint).
bool IsDuplicateKey(const QString &status);

// The database server's current time, to the second; on failure an invalid time and the status in
// *status (*status "OK" otherwise). Shows nothing, so workers and transactions read it too.
QDateTime ReadServerClock(QString *status);

// The database server's current time "yyyy-mm-dd hh:mm:ss", with *status "OK"; on failure the
// empty text, and in *status the message the caller shows (titled "信息").
QString ServerNow(QString *status);

} // namespace lumora::db
