#pragma once
// Two slips of the cash desk's reports, printed from the filter the report carries in dddesc (see
// db/reportfilter.h), never from statement text:
// - the sales detail by category ("销售明细"): per item of the period its quantity and amount, the
//   items by category with a subtotal after each category and the total at the end;
// - the front consumption record ("前台消费记录"): per payment of the completed bills of the period
//   the member, the table and the amount, and their sum.
// Both read the period from ddstart and ddto ("yyyy-mm-dd hh:mm:ss") and print the area text of
// ddzhangdanid; the consumption record also prints the payment-method text of ddperson. Each has a
// layout for 58 mm and one for 80 mm paper; any other width prints as 80 mm, noted in the log.
// Nothing is written to the database.
#include "db/decimal.h"
#include "db/recordset.h"
#include "db/reportfilter.h"
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace lumora::printhub {

inline const QString kSalesDetailKind = QStringLiteral("销售明细");
inline const QString kFrontConsumptionKind = QStringLiteral("前台消费记录");

// The reason for a request whose period is not two date-times.
inline const QString kUnreadablePeriod = QStringLiteral("打印请求中的时间段无法识别！");

// A statement and the values of its placeholders, in order.
struct BoundQuery {
    QString sql;
    QVariantList values;
};

// The tables (thrfnbr) whose rows a slip counts: those of the areas in the filter's area groups, for
// the sales detail also linked to one of its departments. Read before the rows, so that the bills
// are found by their checkout time rather than by table.
BoundQuery SalesDetailTablesQuery(const db::SalesDetailFilter &filter);
BoundQuery FrontConsumptionTablesQuery(const db::FrontConsumptionFilter &filter);

// The sales detail's rows for a period (bounds "yyyy-MM-dd HH:mm:ss") on those tables: one per
// category and item name with usrfnbr, usorder, usname, spname_cn, spzjnum and the sums demany,
// dejine, dezhjine and demany2, each category's items together, categories by usorder, items by
// spzjnum.
BoundQuery SalesDetailQuery(const db::SalesDetailFilter &filter, const QStringList &tables,
                            const QString &start, const QString &end);

// The front consumption record's rows for a period on those tables: syhuiyuanname, udthtainum, syss,
// syfkjine, syzhl, syudnbr, syfkfs, sydesc and sytime of the live payments of the completed bills,
// by member, table, method and time.
BoundQuery FrontConsumptionQuery(const db::FrontConsumptionFilter &filter, const QStringList &tables,
                                 const QString &start, const QString &end);

// The bills (syudnbr) of those rows, over whose every live row the rows' amounts are reckoned
// (db::PaymentRowAmounts, as the desk's grid reckons them).
BoundQuery FrontConsumptionBills(const db::FrontConsumptionFilter &filter, const QStringList &tables,
                                 const QString &start, const QString &end);

// The first column of a query's rows; *status "OK" or why it failed.
QStringList ReadKeys(const BoundQuery &query, QString *status);

// Print the slip of the request on the canvas with the profile of ddprnbr. Answer "OK" or why they
// stopped: kUnreadableReportFilter for a dddesc that is no filter of the kind (an old request with a
// statement in it), kUnreadablePeriod, the profile's or the statement's status. A slip begun when
// it stops is aborted.
QString RenderSalesDetail(const PrintRequest &request, print::TicketCanvas &canvas);
QString RenderFrontConsumption(const PrintRequest &request, print::TicketCanvas &canvas);

// The renderers the dispatcher calls: the profile's system printer or its "pdf:" folder.
Renderer MakeSalesDetailRenderer();
Renderer MakeFrontConsumptionRenderer();

} // namespace lumora::printhub
