#pragma once
// 销售报表汇总: the bill figures, then the sold lines per category group, ticked area group and
// department, printed as a "销售报表" ticket.
#include "frontcounter/frontdeskreport.h"

namespace lumora::frontcounter {

inline const QString kSalesSummaryForm = QStringLiteral("销售报表汇总");

// The report's kind: its grid, its statements and its ticket.
FrontDeskReportKind SalesSummaryKind();
// The form on the business day of clock, its area groups read.
FrontDeskReport *MakeSalesSummary(const QDateTime &clock, QWidget *parent = nullptr);

} // namespace lumora::frontcounter
