#pragma once
// Opening a table: the new bill on a table (or one of its seats) with the table's default items as
// unsaved lines, the table marked in use, all in one transaction. Also what the open-table dialog
// reads around it: the table's defaults, the server clock against the newest bill and the waiter
// lookup. No widgets here.
//
// The open holds the table's write lock first and refuses when an open bill already stands on the
// table under that number, so two stations opening one table (or one seat) leave one bill: the
// second is told to refresh its map. Every key comes from the key drawer inside the transaction.
//
// Every line written here carries the table-count factor 1 in dehcnum, as the bill window's own
// lines do; the save turns it into the table count. So no serial is drawn here and the opening
// cannot fail for want of one.
#include "session/session.h"

#include <QString>
#include <optional>

namespace lumora::dining {

inline const QString kGuestsRefused = QStringLiteral("人数不可为空或内容不是数字！");
inline const QString kGuestsNegative = QStringLiteral("人数不能小于0！");
inline const QString kTableAlreadyOpened = QStringLiteral("此台位已经开台，请刷新台位！");
inline const QString kTableGone = QStringLiteral("该台位已经不存在，请刷新台位！");
inline const QString kClockBehindQuestion =
    QStringLiteral("服务器时间设置比最新的帐单时间要早，是否要继续开台？");

// What the dialog takes from the table row: the seat count as the guests, read as a whole number
// and written back as text ("0" when the row holds none). found is false when no table has the key.
struct TableDefaults {
    bool found = false;
    QString guests;
};
QString LoadTableDefaults(const QString &tableKey, TableDefaults *defaults);

// The guests field as a count: a whole number of at least 0, blanks around it allowed; nullopt for
// an empty field or anything else.
std::optional<int> ReadGuests(const QString &text);
// What the guests field says: "OK" when ReadGuests takes it, kGuestsNegative for a number below 0,
// kGuestsRefused otherwise (empty, no number, a fraction).
QString CheckGuests(const QString &text);

// The server clock against the newest opening time of all bills. now is "yyyy-MM-dd HH:mm:ss";
// newest the same or "" when there is no bill at all (then nothing is behind). Answers "OK" or the
// status text to show (the server's time that could not be read among them).
struct ClockCheck {
    QString now;
    QString newest;
    bool behind = false; // now sorts before newest
};
QString CheckServerClock(ClockCheck *check);

struct OpeningRequest {
    QString tableKey;
    QString tableNumber; // the table's own number or one of its seats: the bill's udthtainum
    QString guests;      // as typed
    QString waiter;
    QString remark;
    QString now; // the server time read for the opening ("yyyy-MM-dd HH:mm:ss"): udday and the key's day
    session::User opener;
};

// Writes the bill and its default lines and marks the table in use, in one transaction; *billKey
// receives the new key ("" unless "OK"). Refused before anything is written: CheckGuests' refusal,
// kTableAlreadyOpened (an open bill stands on the table under that number), kTableGone,
// a default line's figures beyond their columns ("默认商品：" + name + "，" + LineQuantityRefusal),
// kItemGone (a default item deleted while the table opened).
QString OpenTableBill(const OpeningRequest &request, QString *billKey);

// The waiter typed (a part of a name or of a pinyin mnemonic, or a staff number): *name becomes the
// name of the first user matching, in key order, and is left as it is when none matches or the
// text is blank.
QString FindWaiter(const QString &typed, QString *name);

} // namespace lumora::dining
