#pragma once
// The seats of a shared table: sixteen places for bills, the table's own number and that number
// followed by 1 to 15. Every bill opened on a seat stands on the table (udtwh) under the seat's
// number (udthtainum); a seat is "正用" while an open bill stands there. No widgets here.
//
// A seat's bills are always looked up by the table's key and the seat number together: table "1"
// seat 1 and table "11" share the number "11", and the bills of one never show on the other.
#include <QString>
#include <QStringList>
#include <QVector>

namespace lumora::dining {

inline constexpr int kSeatsPerTable = 16;
inline const QString kSeatTableGone = QStringLiteral("该台位已经不存在！");

// The sixteen seat numbers of a table numbered tableNumber (trimmed), its own number first.
QStringList SeatNumbers(const QString &tableNumber);

// The longest table number (in characters) whose every seat number still fits the bill's table
// number (udthtainum) and the table's own column: a longer one would leave seats that cannot be
// opened.
int LongestTableNumber();

struct Seat {
    QString number;
    bool inUse = false; // an open bill stands on the table under this number
};

// The table's sixteen seats with their state; refused with kSeatTableGone when no table has the
// key (then *seats is empty).
QString LoadSeats(const QString &tableKey, QVector<Seat> *seats);

// Whether a bill window has the bill open (udczflag "是"); false for a bill that is gone.
QString ReadBillInUse(const QString &billKey, bool *inUse);

} // namespace lumora::dining
