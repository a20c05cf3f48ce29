#pragma once
// The bill lines as the reports join them to their bills.
#include <QString>

namespace lumora::insightdesk {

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
