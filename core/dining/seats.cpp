/*
 * Works out the seat numbers of a shared table and which of them are taken. LoadSeats reads the
 * table's number, collects the numbers its open bills stand under, and checks each derived seat
 * number against that set; no seat is stored as a row of its own here.
 */
#include "dining/seats.h"

#include "db/columnwidths.h"
#include "db/connection.h"
#include "db/status.h"
#include "dining/billrecords.h"

#include <QSet>

#include <algorithm>

namespace lumora::dining {

using namespace lumora::db;

// Table "8" gives "8", "81", "82" and so on up to "815".
QStringList SeatNumbers(const QString &tableNumber) {
    const QString number = tableNumber.trimmed();
    QStringList numbers{number};
    for (int i = 1; i < kSeatsPerTable; ++i)
        numbers << number + QString::number(i);
    return numbers;
}

int LongestTableNumber() {
    // The highest suffix is 15, so two characters are reserved: with both columns 10 wide, the
    // longest table number would be min(10, 10 - 2) = 8.
    const int lastSeat = int(QString::number(kSeatsPerTable - 1).size());
    return std::min(TextColumnWidth(QStringLiteral("kovarin_th"), QStringLiteral("thtainum")),
                    TextColumnWidth(QStringLiteral("kovarin_dingdan"), QStringLiteral("udthtainum")) -
                        lastSeat);
}

QString LoadSeats(const QString &tableKey, QVector<Seat> *seats) {
    seats->clear();
    const QString key = tableKey.trimmed();
    QString status;
    const auto table =
        QueryRows(QStringLiteral("select thtainum from kovarin_th where thrfnbr = ?"), {key}, &status);
    if (!table)
        return status;
    if (table->recordCount() == 0)
        return kSeatTableGone;
    // The open bills of the table, read once for all its seats.
    const auto bills = QueryRows(
        QStringLiteral("select udthtainum from kovarin_dingdan where udtwh = ? and ") + kOpenBillCondition,
        {key}, &status);
    if (!bills)
        return status;
    // Trimmed like the derived numbers, or padding in the column would make a taken seat look
    // free.
    QSet<QString> taken;
    for (const QVariantList &row : bills->rows())
        taken.insert(row.value(0).toString().trimmed());
    for (const QString &number : SeatNumbers(table->rows()[0].value(0).toString()))
        seats->append({number, taken.contains(number)});
    return kOk;
}

QString ReadBillInUse(const QString &billKey, bool *inUse) {
    *inUse = false;
    QString status;
    const auto rows = QueryRows(QStringLiteral("select udczflag from kovarin_dingdan where udrfnbr = ?"),
                                {billKey.trimmed()}, &status);
    if (!rows)
        return status;
    *inUse = rows->recordCount() > 0 && rows->rows()[0].value(0).toString().trimmed() == kYes;
    return kOk;
}

} // namespace lumora::dining
