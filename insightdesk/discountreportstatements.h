#pragma once
// The statements of the discount report (折扣报表), without widgets: the discounted lines of the
// completed bills opened in a time window, one by one (明细) or per item (汇总), and the report's
// description.
//
// The per-unit amounts and the rates are worked out here in fixed point from the lines' exact sums:
// nothing is written to the database (the old work table kovarin_zkls is left alone), so two runs at
// once never see each other's figures. A line or an item whose quantity is 0 has no amount per unit:
// it shows 0 and counts in no average. Each row also carries its amounts and quantity (hidden in the
// grid) so that the "合计：" row shows the averages and the rate of the sums, never a sum of averages.
#include "insightdesk/reductionfilter.h"
#include "report/reportgrid.h"

namespace lumora::insightdesk {

inline const QString kDiscountDetailWorkbook = QStringLiteral("折扣报表（明细）");
inline const QString kDiscountSummaryWorkbook = QStringLiteral("折扣报表（汇总）");

// The fields the rows carry beside the shown columns, for the totals: the amounts before and after
// discount and the quantity of the lines (of the item) whose quantity is not 0.
inline const QString kDiscountBefore = QStringLiteral("amountbefore");
inline const QString kDiscountAfter = QStringLiteral("amountafter");
inline const QString kDiscountQuantity = QStringLiteral("quantity");

// The report's description: the mode combo, the category, area and department lists, a print per mode.
const ReductionReportKind &DiscountReport();

// The lines b of the bills a with their items c: completed bills opened in the window, the line
// discounted (dezkl not 100), neither returned nor given, and the ticked places.
report::Conditions DiscountConditions(const ReductionFilter &filter);
QString DiscountFrom(bool history);

// The detail's lines ordered by opening time (then line key): despname, dejine, dezhjine, dezkl, udday,
// udjztime, two empty slots (amountbefore, amountafter) and demany; the summary one row per item:
// despnbr, spname_cn and the sums zqjine, zhjine and demany of its lines.
QString DiscountStatement(const ReductionFilter &filter, QVariantList *values);

// The grid's rows. Detail: despname, zqjine and dezhjine per unit, dezkl, udday, udjztime; summary:
// zkspname, zkpjzqjine, zkpjzhjine, zkpjzkl; both with amountbefore, amountafter and quantity.
report::RunResult RunDiscountReport(const ReductionFilter &filter);
report::GridLayout DiscountLayout(bool detail);

} // namespace lumora::insightdesk
