#pragma once
// 收银报表汇总: sales and gifts per category group, takings per payment method and the totals, printed as a
// "收银报表" ticket.
#include "frontcounter/frontdeskreport.h"

namespace lumora::frontcounter {

inline const QString kCashierSummaryForm = QStringLiteral("收银报表汇总");

// The report's kind: its grid, its statements and its ticket.
FrontDeskReportKind CashierSummaryKind();
// The form on the business day of clock, its area groups read.
FrontDeskReport *MakeCashierSummary(const QDateTime &clock, QWidget *parent = nullptr);

} // namespace lumora::frontcounter
