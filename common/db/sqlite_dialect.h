#pragma once
// MySQL's dialect on the embedded SQLite database. Every statement of the suite is written for MySQL
// (MariaDB); on an SQLite connection the layer passes it through ToSqliteDialect and has registered
// MySQL's functions with RegisterMysqlFunctions, so that the same text gives the same answer.
//
// Texts are UTF-8. Date-times are stored on SQLite as texts "yyyy-mm-dd hh:mm:ss" (or "yyyy-mm-dd");
// the date functions read those, "yyyy-mm-dd h:mm:ss", a fraction ".zzz" after the seconds, a "T"
// between date and time, any punctuation between the date parts, two-digit years and the compact
// forms yyyymmdd / yyyymmddhhmmss, as MySQL does. A date that is no date (2024-02-30, 25:00:00) gives
// NULL; zero parts (2024-00-00) are accepted where MariaDB accepts them. NULL in gives NULL out.
//
// Registered (MySQL's name and arguments):
//   clock, read at each call, in this machine's local time: now([fsp]), sysdate([fsp]), curdate(),
//     curtime([fsp]), unix_timestamp().
//   dates: date_format(d, fmt) with every MySQL specifier, str_to_date(s, fmt) for %Y %y %m %c %d %e
//     %H %k %i %s %S %f %T %%, date(d), year, month, day, dayofmonth, hour, minute, second, dayofweek
//     (1 = Sunday), weekday (0 = Monday), dayofyear, datediff(a, b), adddate(d, days), subdate(d, days),
//     to_days(d), unix_timestamp(d) (local time; MariaDB's range 1970 .. 2038-01-19 03:14:07 UTC).
//   texts: concat, concat_ws, if, mysql_left, mysql_right, char_length, lpad, rpad (2 or 3 arguments,
//     as MariaDB), locate, instr, substring_index, lcase, ucase, upper, lower, substr, substring.
//   comparisons: greatest, least, nullif, coalesce with one argument.
//   numbers: truncate(x, d), round(x[, d]).
// SQLite's own functions that already give MySQL's answers are left alone: floor, ceil, ceiling, mod,
// pow, power, sign, ifnull, coalesce (two or more arguments), replace, trim, ltrim, rtrim.
//
// Where the two engines still differ:
//   - length(s) counts bytes on MySQL and characters on SQLite. Nothing is registered for it: the
//     suite counts characters with char_length and has no use for byte counts of UTF-8 text.
//   - MySQL's default collation (utf8mb4_general_ci) compares texts without regard to case. The
//     functions here that compare or search texts do the same (locate, instr, greatest, least,
//     nullif; accents still count, unlike general_ci), but =, <, ORDER BY, GROUP BY and DISTINCT
//     compare bytes on SQLite unless the column is declared COLLATE NOCASE. replace and
//     substring_index are case-sensitive on both, as MySQL documents.
//   - SQLite has one REAL type for MySQL's DECIMAL and DOUBLE. round and truncate treat a REAL as the
//     decimal it was stored from (round(1.005, 2) is 1.01, half away from zero), which is MySQL's answer
//     for DECIMAL columns and literals such as 2.5; on DOUBLE values MySQL works on the binary value
//     (round(2.5e0) is 2). A text argument is read as a double on both engines. A DECIMAL's scale is
//     not kept either: concat(price) gives "12.5" where MySQL gives "12.50".
//   - Operators are SQLite's: 7/2 is 3 (MySQL 3.5000), 7.5 % 2 is 1 (MySQL 1.5), || concatenates.
//   - The bare keyword CURRENT_TIMESTAMP (without parentheses) is SQLite's own and gives UTC.
#include <QString>
#include <QStringList>

struct sqlite3;

namespace lumora::db {

// Registers the functions above on an open connection. False when SQLite refused one of them.
bool RegisterMysqlFunctions(sqlite3 *db);

// The statement with what SQLite cannot parse rewritten, every other character left as it was:
// the calls left( and right( (join keywords to SQLite) become mysql_left( and mysql_right(, and
// current_timestamp( / current_date( / current_time( (keywords that take no parentheses on SQLite)
// become now( / curdate( / curtime(. Quoted texts, quoted names and comments are never touched.
QString ToSqliteDialect(const QString &mysqlStatement);

// The statements of a text in SQLite's dialect, split at each ";" that ends a statement (none inside
// quoted texts, quoted names, comments or a trigger's body), each without the blanks around it. A part
// of blanks and comments alone is none.
QStringList SplitStatements(const QString &sqliteText);

} // namespace lumora::db
