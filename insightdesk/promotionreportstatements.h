#pragma once
// The statements of the promotion report (促销报表), without widgets: the lines of the completed bills
// opened in a time window that a promotion type is linked to (kovarin_screlation), one by one grouped
// by promotion type (明细) or summed per type (汇总), and the report's description. A line linked to
// two types is listed under each.
#include "insightdesk/reductionfilter.h"
#include "report/reportgrid.h"

namespace lumora::insightdesk {

inline const QString kPromotionDetailWorkbook = QStringLiteral("促销报表（明细）");
inline const QString kPromotionSummaryWorkbook = QStringLiteral("促销报表（汇总）");

// The report's description: the mode combo, the category, area, department and type lists, the count
// in Label5, a print per mode.
const ReductionReportKind &PromotionReport();

// The bills a, lines b, links c (kovarin_screlation, or kovarin_screlation1 with the history), items f
// and categories e, and with withTypes the linked types d.
QString PromotionFrom(bool history, bool withTypes);
// Completed bills ('完成') opened in the window, lines neither returned nor given, the ticked types
// and places.
report::Conditions PromotionConditions(const ReductionFilter &filter);

// The detail: cxname, udrfnbr, spname_cn, deunit, demany, deprice, dejiajia, dejine, dezhjine, udday,
// deunit2, demany2, by type key, type name, bill, item and line (the keys ordered by, not read); the
// summary: cxrfnbr, cxname and the sums dejine, dezhjine per type, by type key.
QString PromotionStatement(const ReductionFilter &filter, QVariantList *values);
report::RunResult RunPromotionReport(const ReductionFilter &filter);
report::GridLayout PromotionLayout(bool detail);

} // namespace lumora::insightdesk
