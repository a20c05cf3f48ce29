#pragma once
// The tables the reports read and the bill lines as they join them to their bills
// (report/reportlines.h, which the cash desk's reports share), and the bill's staff boxes.
#include "db/decimal.h"
#include "db/recordset.h"
#include "report/reportlines.h"
#include "report/reportrun.h"

#include <QString>

namespace lumora::insightdesk {

using report::ReportBillTable;
using report::ReportLines;
using report::ReportPaymentTable;

// The staff boxes' conditions on the bill table under alias: its order taker (uddcczy), waiter
// (udwaiter) and cashier (udssy) contain what was typed; an empty box sets none.
inline void AddStaffConditions(report::Conditions &where, const QString &alias, const QString &orderTaker,
                               const QString &waiter, const QString &cashier) {
    const auto contains = [&](const char *column, const QString &typed) {
        if (!typed.isEmpty())
            where.contains(alias + QLatin1Char('.') + QLatin1String(column), typed);
    };
    contains("uddcczy", orderTaker);
    contains("udwaiter", waiter);
    contains("udssy", cashier);
}

// A figure of rows at (row, column) as F::FromValueOrZero reads its value, read where the set keeps it
// (db::FigureOf): NULL (or a field that is no number) as 0.
template <typename F> F FigureAt(const db::RecordSet &rows, int row, int column) {
    return db::FigureOf<F>(rows, row, column, rows.field(row, column)).value_or(F());
}

} // namespace lumora::insightdesk
