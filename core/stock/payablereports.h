#pragma once
// The reads of the two payables reports, without widgets: the unpaid vouchers report
// (未付款报表: the valid inbound vouchers of chosen suppliers over a window that no payment has
// settled) and the payments report (已付款报表: the valid payments to chosen suppliers over a window).
// Both read the current tables only (kovarin_ylmaster, kovarin_yfjl): what the data transfer moved to
// the history twins is no longer owed or reported. Every value is bound.
//
// Nothing here shows a message or touches a widget.
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace lumora::stock {

// A payment row as the payments report counts it: only "正常" payments are listed and summed.
inline const QString kPaymentValid = QStringLiteral("正常");

// What both reports select by, as the form took it when "查询" was pressed.
struct PayableReportFilter {
    QString start, end;         // "yyyy-MM-dd HH:mm:ss", both inclusive
    QStringList suppliers;      // hgrfnbr of the ticked suppliers, in list order
    bool everySupplier = false; // every supplier of every category ticked: no supplier condition
    // The handler as typed. Empty: no condition. Otherwise the handler must contain it trimmed ("%"
    // and "_" are text), so blanks alone keep every row that has a handler and drop those without.
    QString handler;
};

// The unpaid inbound vouchers: hgname, ylmarfnbr, yljine, ylmajsr, ylmadate, ylmadesc, ordered by
// supplier name, then date. A voucher whose supplier row is gone is not listed.
QString UnpaidVouchersSql(const PayableReportFilter &filter, QVariantList *values);
std::shared_ptr<db::RecordSet> QueryUnpaidVouchers(const PayableReportFilter &filter, QString *status);

// The valid payments: hgname, yfrfnbr, yfjine, yfjsr, yfdate, ordered by supplier name, then date.
// A payment whose supplier row is gone is not listed.
QString PaymentsSql(const PayableReportFilter &filter, QVariantList *values);
std::shared_ptr<db::RecordSet> QueryPayments(const PayableReportFilter &filter, QString *status);

// The supplier categories (ugrfnbr, ugname) by key.
std::shared_ptr<db::RecordSet> ReadSupplierCategories(QString *status);
// The suppliers (hgrfnbr, hgname) of a category by key; every supplier for "" or "--全部--".
std::shared_ptr<db::RecordSet> ReadCategorySuppliers(const QString &categoryKey, QString *status);

} // namespace lumora::stock
