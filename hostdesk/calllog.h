#pragma once
// The call log kovarin_ldjl: a call written as the caller-ID poll logs it (with the calling member's
// particulars when the number is a member's), the list the call-log window shows, and its deletes.
// No widgets; every operation answers a status text.
#include "db/recordset.h"

#include <QString>
#include <memory>

namespace lumora::hostdesk {

inline const QString kCallLogRight = QStringLiteral("rt000127");         // 来电显示 (and its deletes)
inline const QString kReserveFromCallRight = QStringLiteral("rt000078"); // 预定
inline const QString kJoinFromCallRight = QStringLiteral("rt000128");    // 加入会员

inline const QString kAllCalls = QStringLiteral("--全部--");
inline const QString kNonMemberCalls = QStringLiteral("非会员");
inline const QString kMemberCalls = QStringLiteral("会员");

// Width of ljtel; the line prefix takes four characters of it.
constexpr int kLoggedNumberWidth = 50;
// A number must be longer than this to be looked up among the members' telephones.
constexpr int kShortestMemberNumber = 7;

// "线" + the line as a number is written with a sign place (" 1", "-1") + ":".
QString LinePrefix(int line);
// The ljtel of a call: prefix and number (control characters out, trimmed), cut to the column on a
// character boundary.
QString LoggedNumber(int line, const QString &number);
// The caller's number of a stored ljtel: trimmed, from its fifth character on.
QString NumberOfLoggedCall(const QString &loggedNumber);

// Writes one call with the station's clock under a new "lj" key. When the number is longer than
// seven characters and a member's hgtel or hgmobile contains it (taken literally, "%" and "_"
// included), the member with the lowest key is copied into the row, its category's name too.
// *key, when given, receives the new row's key.
QString LogCall(int line, const QString &number, QString *key = nullptr);

// The columns the window lists, in its order.
inline constexpr int kCallKeyColumn = 0;
inline constexpr int kCallMemberColumn = 1;
inline constexpr int kCallNumberColumn = 2;
inline constexpr int kCallMemberNameColumn = 4;

// The calls under a filter word (kAllCalls or any other word: all; kNonMemberCalls; kMemberCalls),
// newest first.
QString ListCalls(const QString &filter, std::shared_ptr<db::RecordSet> *rows);

// Deletes the call of key (blanks trimmed); a call already gone answers "OK". *deleted, when given,
// receives the rows deleted.
QString DeleteCall(const QString &key, qint64 *deleted = nullptr);

// Deletes every call of the log.
QString ClearCalls();

} // namespace lumora::hostdesk
