#pragma once
// The statements of the rounding report (抹零统计), without widgets: the completed bills opened in a
// time window whose rounding amount udml is not 0 (either sign), for the ticked areas and tables and
// the bill number and cashier typed, and the report's description.
#include "insightdesk/reductionfilter.h"
#include "report/reportgrid.h"

namespace lumora::insightdesk {

inline const QString kRoundingWorkbook = QStringLiteral("抹零统计");

// The report's description: the bill and cashier boxes, the area and table lists, one print.
const ReductionReportKind &RoundingReport();

report::Conditions RoundingConditions(const ReductionFilter &filter);
// udrfnbr, udthtainum, udssy, udysjine, udzhjine, udssjine, udml, udday, udjztime, ordered by the
// opening time, the rounding amount and the bill number.
QString RoundingStatement(const ReductionFilter &filter, QVariantList *values);
report::RunResult RunRoundingReport(const ReductionFilter &filter);
report::GridLayout RoundingLayout();

} // namespace lumora::insightdesk
