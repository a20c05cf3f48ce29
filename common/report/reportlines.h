#pragma once
// The tables the reports read (the bills, their lines and their payments, of the current tables or of
// their history twins), named one way by every report, and the bills and lines as the reports join them, with
// what MariaDB is told about reaching them. The hints are MariaDB comments, which SQLite reads as comments.
#include <QString>

namespace lumora::report {

// The bill table: kovarin_dingdan, or its history twin kovarin_dingdan1 (the archive's).
inline QString ReportBillTable(bool history) {
    return history ? QStringLiteral("kovarin_dingdan1") : QStringLiteral("kovarin_dingdan");
}

// The payment table: kovarin_sybb, or kovarin_sybb1.
inline QString ReportPaymentTable(bool history) {
    return history ? QStringLiteral("kovarin_sybb1") : QStringLiteral("kovarin_sybb");
}

// The line table (kovarin_detail, or its history twin kovarin_detail1) under alias, to be joined to
// its bills. MariaDB is told not to reach lines through the index on their item: with a narrowed
// category, department or item list, or by its statistics alone, it would otherwise start from the
// items and fetch the lines one by one from all over the line table, several times slower than reading
// them bill by bill.
inline QString ReportLines(bool history, const QString &alias) {
    const QString table = history ? QStringLiteral("kovarin_detail1") : QStringLiteral("kovarin_detail");
    return table + QLatin1Char(' ') + alias + QStringLiteral(" /*! ignore index for join (ix_") + table +
           QStringLiteral("_despnbr) */");
}

// The bill table (kovarin_dingdan, or its history twin kovarin_dingdan1) under alias, for a report
// that narrows its bills to the tables of areas ("udtwh in (select ... from kovarin_th ...)"). MariaDB
// is told not to reach bills through the index on their table: it would start from the few areas and
// read every bill those tables ever had, then their lines or payments table by table all over their
// tables, where the bills of the window, by their time or in the order of their keys (the order of
// time), read the line table once from one end to the other.
inline QString ReportBills(bool history, const QString &alias) {
    const QString table = ReportBillTable(history);
    return table + QLatin1Char(' ') + alias + QStringLiteral(" /*! ignore index for join (ix_") + table +
           QStringLiteral("_udtwh) */");
}

// A date-time column of the table under alias as the select list of a detail reads it: as a text under
// the column's own name. It is the text the database layer hands on for a date-time anyway
// ("yyyy-MM-dd hh:mm:ss", as the embedded database stores it), and read as a text from MariaDB it costs
// Qt's client nothing to convert: as date-times, a bill's two times on a year's million lines took it
// about 5 s.
inline QString TimeAsText(const QString &alias, const QString &column) {
    return QStringLiteral("cast(%1.%2 as char) as %2").arg(alias, column);
}

// A bill's opening and checkout times (udday, udjztime of the bill table under alias), as texts.
inline QString BillTimesAsText(const QString &alias) {
    return TimeAsText(alias, QStringLiteral("udday")) + QStringLiteral(", ") +
           TimeAsText(alias, QStringLiteral("udjztime"));
}

} // namespace lumora::report
