#pragma once
// The rights check every guarded command asks: does the user hold the right? A user holds right X when
// a grant row names X or a right above it in the rights tree (below the root "rt00"), for the user or
// for one of the user's groups or any group below one of those. Computed afresh from the database at
// every call. A statement that fails leaves the answer unknown, which is no grant either: the caller
// refuses, and says that the database did not answer rather than that the right is not held.
#include "db/status.h"

#include <QString>

namespace lumora::session {

struct RightCheck {
    bool held = false;
    // "OK" when the rights were read; otherwise the status of the statement that failed
    // ("2002: 连接不上数据库服务器，请稍后再试"), and held is false.
    QString status = db::kOk;
};

// Whether userKey holds rightCode; the first statement that fails ends the check.
RightCheck CheckRight(const QString &userKey, const QString &rightCode);

// What a guard shows when userKey may not do what rightCode guards: "" when the user holds the right,
// the status of the failed read when it cannot be read, and refusal when it is not held. Every check
// that refuses with a message takes its text here, so that a database that does not answer is never
// taken for a right withdrawn.
QString RightRefusal(const QString &userKey, const QString &rightCode, const QString &refusal);

} // namespace lumora::session
