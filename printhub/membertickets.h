#pragma once
// The membership desk's tickets:
// - the consumption detail ("消费明细"): for the bills a member paid in a period, each bill's number
//   and times, its lines, amounts and payments, and the sum received over all of them;
// - the member statements: the member's payments at checkout ("消费记录", each net of the change handed
//   back by the cash rule of db/cashrule.h, so that they add up to what the bills received), points
//   redemptions ("积分兑换"), top-ups and repayments ("充值/还款") and points earned ("积分记录") in a
//   period, each record on its own line group, their total and the member's present balance, credit
//   limit and points.
//
// Both read what they print themselves; the request carries the bill keys or the member key and the
// period "yy-mm-dd h:mm:ss#yy-mm-dd hh:mm:ss" as the desk writes it. Periods print with four-digit
// years. Every record is read before the first line is drawn, so a request that cannot be printed
// whole prints nothing. A bill or a payment that was archived is read from the history tables.
// Amounts are exact decimals. Nothing is written to the database.
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"

#include <QDateTime>
#include <QString>

namespace lumora::printhub {

inline const QString kConsumptionDetailKind = QStringLiteral("消费明细");
inline const QString kMemberConsumptionKind = QStringLiteral("消费记录");
inline const QString kPointsRedemptionKind = QStringLiteral("积分兑换");
inline const QString kTopUpKind = QStringLiteral("充值/还款");
inline const QString kPointsRecordKind = QStringLiteral("积分记录");

// One end of a period as the membership desk writes it: "yy-mm-dd h:mm:ss" (a two-digit year is of
// this century; month, day and hour may have one digit), or with a four-digit year. Blanks at the ends
// do not count. An invalid QDateTime for any other text, a missing field or an impossible date or time.
QDateTime PeriodTime(const QString &text);

// Prints the consumption detail of the bills in ddzhangdanid ("#" between keys, empty keys passed
// over) for the period in ddto, with the profile of ddprnbr. Answers "OK" or the reason it printed
// nothing.
QString RenderConsumptionDetail(const PrintRequest &request, print::TicketCanvas &canvas);

// Prints the member statement of request.kind (one of the four kinds above) for the member in dddesc
// and the period in ddto, with the profile of ddprnbr. Answers "OK" or the reason it printed nothing.
QString RenderMemberStatement(const PrintRequest &request, print::TicketCanvas &canvas);

// The renderers the dispatcher calls: each opens the profile of ddprnbr and prints on its system
// printer (or its "pdf:" folder, one file per ticket named after the request key).
Renderer MakeConsumptionDetailRenderer();
Renderer MakeMemberStatementRenderer();

} // namespace lumora::printhub
