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

// An amount of rows at (row, column) as Money::FromValueOrZero reads its value, read where the set keeps
// it: a real or a decimal without a QVariant made for it, a NULL (or a field that is no number) as 0.
inline db::Money MoneyAt(const db::RecordSet &rows, int row, int column) {
    using Field = db::RecordSet::Field;
    const Field f = rows.field(row, column);
    if (f.kind == Field::Null)
        return db::Money();
    if (f.kind == Field::Decimal && f.scale >= 0 && f.scale <= db::Money::kScale) {
        const db::Money m = db::Money::FromUnits(f.units * db::decimal::Pow10(db::Money::kScale - f.scale));
        if (m.units() < db::Money::kLimit && m.units() > -db::Money::kLimit)
            return m;
    }
    return db::Money::FromValueOrZero(f.kind == Field::Real ? QVariant(f.real) : rows.value(row, column));
}

} // namespace lumora::insightdesk
