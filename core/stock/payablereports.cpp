/*
 * Builds and runs the statements of two reports by supplier, the unpaid vouchers and the payments,
 * and reads the supplier categories and suppliers to choose from. A report's statement function
 * writes its text and binds its own values first; SupplierAndHandler then appends the shared
 * conditions with theirs, so text and values keep one order. Every query runs through Rows, which
 * hands back a record set even on failure, so callers tell a failed read from an empty one by the
 * status.
 */
#include "stock/payablereports.h"

#include "db/connection.h"
#include "db/texthelpers.h"
#include "stock/payments.h"

namespace lumora::stock {

namespace {

const QString kAll = QStringLiteral("--全部--");

// The conditions both reports share after their own: the chosen suppliers on supplierColumn, the
// handler on handlerColumn. An empty ticked list selects nothing (the form refuses it before).
QString SupplierAndHandler(const PayableReportFilter &filter, const QString &supplierColumn,
                           const QString &handlerColumn, QVariantList *values) {
    // The text returned is either empty or begins with " and ", so it can only follow a condition
    // already written.
    QString sql;
    if (!filter.everySupplier) {
        if (filter.suppliers.isEmpty()) {
            // An in list without entries is not valid SQL; this condition holds for no row and
            // binds no value.
            sql += QStringLiteral(" and 1 = 0");
        } else {
            sql += QStringLiteral(" and ") + supplierColumn + QStringLiteral(" in (") +
                   db::Placeholders(filter.suppliers.size()) + QLatin1Char(')');
            for (const QString &key : filter.suppliers)
                *values << key.trimmed();
        }
    }
    if (!filter.handler.isEmpty()) {
        sql += QStringLiteral(" and ") + handlerColumn + QStringLiteral(" like ?") + db::kLikeEscape;
        *values << db::LikeContains(filter.handler.trimmed());
    }
    return sql;
}

// A null result becomes an empty set, so a caller can walk the rows without testing the pointer.
std::shared_ptr<db::RecordSet> Rows(const QString &sql, const QVariantList &values, QString *status) {
    auto rows = db::QueryRows(sql, values, status);
    return rows ? rows : std::make_shared<db::RecordSet>();
}

// The rows of the statement statementOf builds for filter.
std::shared_ptr<db::RecordSet> Rows(QString (*statementOf)(const PayableReportFilter &, QVariantList *),
                                    const PayableReportFilter &filter, QString *status) {
    QVariantList values;
    const QString sql = statementOf(filter, &values);
    return Rows(sql, values, status);
}

} // namespace

// The assignment replaces whatever *values held and must come before SupplierAndHandler appends to
// it. The type is the first value bound although UnpaidCondition stands before it in the text, so
// that condition must hold no placeholder.
QString UnpaidVouchersSql(const PayableReportFilter &filter, QVariantList *values) {
    *values = {QStringLiteral("入库"), QStringLiteral("正常"), filter.start, filter.end};
    return QStringLiteral("select g.hgname, m.ylmarfnbr, m.yljine, m.ylmajsr, m.ylmadate, m.ylmadesc"
                          " from kovarin_ylmaster m join kovarin_ghs g on m.ylmaghs = g.hgrfnbr"
                          " where ") +
           UnpaidCondition(QStringLiteral("m.ylyfnbr")) +
           QStringLiteral(" and m.ylmatype = ? and m.ylmaflag = ? and m.ylmadate >= ? and m.ylmadate <= ?") +
           SupplierAndHandler(filter, QStringLiteral("m.ylmaghs"), QStringLiteral("m.ylmajsr"), values) +
           QStringLiteral(" order by g.hgname, m.ylmadate, m.ylmarfnbr");
}

std::shared_ptr<db::RecordSet> QueryUnpaidVouchers(const PayableReportFilter &filter, QString *status) {
    return Rows(UnpaidVouchersSql, filter, status);
}

// The start and end are both included. The join leaves out a payment whose supplier no longer has
// a row in kovarin_ghs.
QString PaymentsSql(const PayableReportFilter &filter, QVariantList *values) {
    *values = {kPaymentValid, filter.start, filter.end};
    return QStringLiteral("select g.hgname, p.yfrfnbr, p.yfjine, p.yfjsr, p.yfdate"
                          " from kovarin_yfjl p join kovarin_ghs g on p.yfhgnbr = g.hgrfnbr"
                          " where p.yfflag = ? and p.yfdate >= ? and p.yfdate <= ?") +
           SupplierAndHandler(filter, QStringLiteral("p.yfhgnbr"), QStringLiteral("p.yfjsr"), values) +
           QStringLiteral(" order by g.hgname, p.yfdate, p.yfrfnbr");
}

std::shared_ptr<db::RecordSet> QueryPayments(const PayableReportFilter &filter, QString *status) {
    return Rows(PaymentsSql, filter, status);
}

std::shared_ptr<db::RecordSet> ReadSupplierCategories(QString *status) {
    return Rows(QStringLiteral("select ugrfnbr, ugname from kovarin_gyslb order by ugrfnbr"), {}, status);
}

std::shared_ptr<db::RecordSet> ReadCategorySuppliers(const QString &categoryKey, QString *status) {
    const QString key = categoryKey.trimmed();
    // No key and the "--全部--" entry both mean every supplier, whatever its category.
    if (key.isEmpty() || key == kAll)
        return Rows(QStringLiteral("select hgrfnbr, hgname from kovarin_ghs order by hgrfnbr"), {}, status);
    return Rows(QStringLiteral("select hgrfnbr, hgname from kovarin_ghs where hgugnbr = ? order by hgrfnbr"),
                {key}, status);
}

} // namespace lumora::stock
