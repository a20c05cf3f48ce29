#pragma once
// 收银报表明细: the payment rows behind the cashier summary; no print button.
#include "frontcounter/frontdeskreport.h"

namespace lumora::frontcounter {

inline const QString kCashierDetailForm = QStringLiteral("收银报表明细");

// The report's kind: its grid, its statements and its ticket.
FrontDeskReportKind CashierDetailKind();
// The form on the business day of clock, its area groups read.
FrontDeskReport *MakeCashierDetail(const QDateTime &clock, QWidget *parent = nullptr);

} // namespace lumora::frontcounter
