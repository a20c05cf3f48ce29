#pragma once
// The tables the reports read: the bills, their lines and their payments, each of the current tables
// or of their history twins (the archive's), named in one way by every report.
#include <QString>

namespace lumora::insightdesk {

// The bill table: kovarin_dingdan, or kovarin_dingdan1.
inline QString ReportBillTable(bool history) {
    return history ? QStringLiteral("kovarin_dingdan1") : QStringLiteral("kovarin_dingdan");
}

// The payment table: kovarin_sybb, or kovarin_sybb1.
inline QString ReportPaymentTable(bool history) {
    return history ? QStringLiteral("kovarin_sybb1") : QStringLiteral("kovarin_sybb");
}

// The line table (kovarin_detail, or its history twin kovarin_detail1) under alias, to be joined to
// its bills. MariaDB is told not to reach lines through the index on their item: with a narrowed
// category, department or item list it would otherwise start from the items and fetch the lines one
// by one from all over the line table, several times slower than reading them bill by bill. The hint
// is a MariaDB comment, which SQLite reads as a comment.
inline QString ReportLines(bool history, const QString &alias) {
    const QString table = history ? QStringLiteral("kovarin_detail1") : QStringLiteral("kovarin_detail");
    return table + QLatin1Char(' ') + alias + QStringLiteral(" /*! ignore index for join (ix_") + table +
           QStringLiteral("_despnbr) */");
}

} // namespace lumora::insightdesk
