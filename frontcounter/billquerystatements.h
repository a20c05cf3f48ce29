#pragma once
// The statements of the bill query (帐单查询), without widgets: the checked-out bills ("完成") of a
// window of checkout times, narrowed to an area group, a table and the texts of the staff and bill
// boxes; the lines of one bill (returned lines left out, gifts kept); the reprint request.
#include "db/recordset.h"
#include "report/businessday.h"
#include "report/reportrun.h"

#include <QString>
#include <memory>

namespace lumora::frontcounter {

inline const QString kReprintKind = QStringLiteral("重印单");
inline const QString kReprintSent = QStringLiteral("重印单已发送到打印服务！");
inline const QString kNoCashierPrinter = QStringLiteral("本机没有设置收银打印机！");

struct BillQueryFilter {
    report::TimeWindow window; // compared with udjztime, both ends included
    QString groupKey;          // empty: every area group
    QString tableKey;          // empty: every table
    // As typed: a box whose text is blank sets no condition; otherwise the column contains the text.
    QString bill, waiter, opener, cashier;
};

// The tables of a group (every table for an empty key): thrfnbr, thtainum by thrfnbr.
std::shared_ptr<db::RecordSet> ReadGroupTables(const QString &groupKey, QString *status);

// The thirteen columns of the bill list (udrfnbr ... uddesc, udtwh), by bill key: the order the bills
// were opened in, alike on both engines however long the window.
QString BillListStatement(const BillQueryFilter &filter, QVariantList *values);
report::RunResult RunBillList(const BillQueryFilter &filter);
// The twelve columns of the lines list (derfnbr, deudnbr, despname ... deczyname), by line key: the
// order they were ordered in.
QString BillLinesStatement(const QString &billKey, QVariantList *values);
report::RunResult RunBillLines(const QString &billKey);

// Queues the reprint of a bill for the cash printer of config.ini [本地打印机] 收银, the bill's area
// (of its table) as ddxnbr and ddto, by person. Without a printer key nothing is queued and the
// answer is kNoCashierPrinter; a table or area that is gone leaves the area empty. "OK" or a status.
QString QueueBillReprint(const QString &billKey, const QString &tableKey, const QString &person);

} // namespace lumora::frontcounter
