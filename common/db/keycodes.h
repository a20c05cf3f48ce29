#pragma once
// Key codes, the daily dish serial and the server's clock.
#include <QString>
#include <QStringList>

namespace lumora::db {

// The next key code of a table: the prefix and a running number left-padded with "0" to width
// digits (prefix "dd", width 8: dd00000001 for the first). The running number follows the highest
// existing code of the prefix; a code that has outgrown its width still counts as the highest.
// On failure the answer is a text that never looks like a code: the status text of the statement,
// or "ERROR-:" with the error number, ": " and the description (a table or column name that is not a
// plain identifier, a running number that is not a number or goes beyond 32 bits).
QString NextCode(const QString &table, const QString &column, const QString &prefix, int width);

// The same over a table and its history twin (or any tables with that key column): the next code
// follows the highest of them all, so a code drawn after an archive transfer never meets a row
// that waits in the history table.
QString NextCodeOver(const QStringList &tables, const QString &column, const QString &prefix, int width);

// Whether NextCode's answer is a code of that prefix (a caller writes no row otherwise).
bool IsKeyCode(const QString &answer, const QString &prefix);

// The next dish serial of a calendar day ("yyyy-mm-dd", midnight to midnight): one more than the
// highest dehcnum of the lines of that day's bills, 1 when there is none, -1 on failure.
int NextDishSequence(const QString &day);

// The database server's current time "yyyy-mm-dd hh:mm:ss"; on failure the status text is shown in
// a message box titled "信息" and the answer is the empty text.
QString ServerNow();

} // namespace lumora::db
