#pragma once
// The report slips of the cash desk's reports: the cashier report ("收银报表"), the sales report
// ("销售报表") and the real-time observation of the floor ("时实观测"). The report forms compute every
// figure and send the rows as names and values (db::PackReportRows) with the period, the cashier and
// the areas; the slip prints them as they came and reads no business table. A row named "实收" stands
// out in large bold type; a section heading (a name starting with eight asterisks) prints without a
// value. Columns other than the kind are read as stored.
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"

#include <QString>

namespace lumora::printhub {

inline const QString kCashierReportKind = QStringLiteral("收银报表");
inline const QString kSalesReportKind = QStringLiteral("销售报表");
inline const QString kFloorObservationKind = QStringLiteral("时实观测");
inline const QString kReceivedRowName = QStringLiteral("实收");
inline const QString kReportIncomplete = QStringLiteral("报表内容不完整！");

// Characters per line of the area text: 14 on 58 mm paper, 20 on 80 mm (and on an unknown roll).
int ReportAreaWidth(print::PaperWidth paper);

// A period's end as the slip prints it, "yyyy-MM-dd HH:mm"; a text in no known form as it came.
QString ReportPeriodTime(const QString &time);
// A row's value as the slip prints it: a number with two decimals ("12.00", "-3.46"), a text that is
// no number as it came.
QString ReportValueText(const QString &value);

// Prints the report slip of the request on the canvas with the profile of ddprnbr. Answers "OK" or
// the reason it stopped; rows that cannot be read print nothing, and a ticket begun when it stops
// is aborted.
QString RenderReportSlip(const PrintRequest &request, print::TicketCanvas &canvas);
Renderer MakeReportSlipRenderer();

} // namespace lumora::printhub
