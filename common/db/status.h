#pragma once
// Status texts: every database and configuration operation answers "OK" on success and otherwise
// the error number, ": " and the error description. Callers compare with "OK" and show anything
// else in a message box titled "信息".
#include <QString>

class QFileDevice;

namespace lumora::db {

inline const QString kOk = QStringLiteral("OK");

inline bool IsOk(const QString &status) {
    return status == kOk;
}

// "number: description"
QString StatusText(qint64 number, const QString &description);

// Error numbers of the layer's own failures (the driver's failures carry the driver's numbers).
namespace err {
constexpr int InvalidArgument = 5;   // a table or column name that is not a plain identifier, a bad day
constexpr int Overflow = 6;          // a running number beyond 32 bits, a figure beyond Money's digits
constexpr int TypeMismatch = 13;     // a key whose running number is not a number
constexpr int FileNotFound = 53;     // the database file or a file to read is missing
constexpr int FileAccess = 75;       // the file system refused a write
constexpr int PathNotFound = 76;     // the program folder or the log folder is missing
constexpr int NoDatabaseType = 3706; // config.ini names no known database type
constexpr int NoLogin = 3709;        // a server database without its login settings
// A password that cannot be used: one in clear in config.ini, one too long to seal, one the setup tool
// refuses (empty, blanks at its ends, typed twice unlike).
constexpr int PasswordRefused = 3031;
} // namespace err

// A read that met a DECIMAL or real of column too large for a Money (BeyondMoney, decimal.h):
// err::Overflow, the value as the engine gave it.
QString FigureTooLarge(const QString &column, const QString &value);

enum class Engine; // schema.h

// The description a user reads, in place of the engine's own text, for the engine's failures that
// waiting or the administrator mends: a connection refused or lost, a login or a database the server
// refuses or does not have, a lock wait, a deadlock, a busy or locked database file, a full database and
// a failed read or write of its disk ("数据库连接中断，请稍后再试"). The engine's number stays in front of
// the status ("2013: 数据库连接中断，请稍后再试"), so a user can tell it to the administrator and callers
// test it as before; the layer writes the engine's own text to the program's log. Empty for every other
// number: the engine's text stands. A figure its column cannot hold (MariaDB's 1264 and the 4025 of a
// range guard) names the field and its largest figure instead (columnwidths.h: OutOfRangeText).
QString EngineFailureText(Engine engine, qint64 number);

// The description a user reads, in place of the system's own text, for a file the file system did not
// let be read or written (error: errno as the failed call left it): a full disk or quota, and a write
// that wrote less than it was given without a word (error 0), which is how a disk that fills answers
// ("磁盘空间已满，请通知管理员"); a file larger than the disk or the program may hold; a failed read or
// write of the disk; a disk that may only be read; no right to the file; a file or folder that is not
// there or is of the other kind; too many open files; no lock left; a busy file. Every other number says
// "文件操作失败（系统错误 N），请通知管理员": the system's own text, which is English, never reaches a user.
QString FileFailureText(int error);

// FileFailureText for a failure Qt tells only by its text (file.errorString(), which is the system's
// text of the errno the failed call met): the words of the errno whose text it is, and "文件操作失败，请通知
// 管理员" for a text of Qt's own.
QString FileFailureText(const QFileDevice &file);

} // namespace lumora::db
