#pragma once
// The statements of the cash desk's consumption records (消费记录), without widgets: the live payment
// rows of the bills checked out in a window, one row each with member, table, amount, bill, method,
// signer and payment time, by member, table, method and time; and the ticket ("前台消费记录") that
// printhub prints from the filter the request carries.
//
// The amount of a row is what it brought in by the one rule of db/cashrule.h (PaymentRowAmounts:
// NetOfChange over the bill's live rows, a missing figure as 0), as printhub's ticket prints it. A
// list with every entry ticked sets no condition; the ticket carries every ticked key and printhub
// selects by them.
#include "db/reportfilter.h"
#include "report/businessday.h"
#include "report/reportrun.h"

#include <QString>

namespace lumora::frontcounter {

inline const QString kConsumptionForm = QStringLiteral("消费记录");
inline const QString kConsumptionTicketKind = QStringLiteral("前台消费记录");

struct ConsumptionRun {
    report::TimeWindow window;        // the bill's checkout time, both ends included
    QString member;                   // contained in syhuiyuanname as typed; empty: none
    report::TickSelection areaGroups; // sfrfnbr, through their areas' tables
    report::TickSelection methods;    // by their names
};

// The rows' statement: syrfnbr, syhuiyuanname, udthtainum, syss, syfkjine, syzhl, syudnbr, syfkfs,
// sydesc, sytime.
QString ConsumptionStatement(const ConsumptionRun &run, QVariantList *values);
// The grid's rows: those of the statement with the amount of each (field amount) beside them.
report::RunResult RunConsumption(const ConsumptionRun &run);

db::FrontConsumptionFilter ConsumptionTicketFilter(const ConsumptionRun &run);
// The ticket of a run: the area text in ddzhangdanid and the method text in ddperson, which printhub
// prints after "区域：" and "付款方式：".
QString QueueConsumptionTicket(const ConsumptionRun &run, const QString &printerKey);

} // namespace lumora::frontcounter
