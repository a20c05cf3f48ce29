#pragma once
// The statements of the promotion report (促销报表), without widgets: the lines of the completed bills
// opened in a time window that a promotion type is linked to (kovarin_screlation), one by one grouped
// by promotion type (明细) or summed per type (汇总), the promotion types the form lists and the
// workbook it fills. A line linked to two types is listed under each.
#include "db/recordset.h"
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace lumora::insightdesk {

inline const QString kPromotionDetailWorkbook = QStringLiteral("促销报表（明细）");
inline const QString kPromotionSummaryWorkbook = QStringLiteral("促销报表（汇总）");

struct PromotionFilter {
    report::TimeWindow window; // the bills' opening time udday, both ends included
    bool history = false;      // "历史记录": kovarin_dingdan1, kovarin_detail1 and kovarin_screlation1
    bool detail = false;       // "明细"
    report::TickSelection categories, areas, departments;
    report::TickSelection types; // kovarin_cxlb.cxrfnbr
    QString typeText = QStringLiteral("汇总");
    QString rangeText = QStringLiteral("当前记录");
};

QString PromotionLinkTable(bool history); // kovarin_screlation or kovarin_screlation1
// The bills a, lines b, links c, items f and categories e, and with withTypes the linked types d.
QString PromotionFrom(bool history, bool withTypes);
// Completed bills ('完成') opened in the window, lines neither returned nor given, the ticked types
// and places.
report::Conditions PromotionConditions(const PromotionFilter &filter);

// cxname, udrfnbr, spname_cn, deunit, demany, deprice, dejiajia, dejine, dezhjine, udday, deunit2,
// demany2, by type key, type name, bill, item and line (the keys ordered by, not read).
QString PromotionDetailStatement(const PromotionFilter &filter, QVariantList *values);
// cxrfnbr, cxname and the sums dejine, dezhjine per type, by type key.
QString PromotionSummaryStatement(const PromotionFilter &filter, QVariantList *values);
report::RunResult RunPromotionReport(const PromotionFilter &filter, const report::RunToken *token = nullptr);

std::shared_ptr<db::RecordSet> ReadPromotionTypes(QString *status); // cxrfnbr, cxname

// What follows "查询条件： " in the workbook.
QString PromotionFilterText(const PromotionFilter &filter);
report::ExportHeads PromotionHeads(bool detail);
// The workbook of the grid as shown: the print time in E3 (detail) or C3 (summary), the signature
// over K:L or in C, the groups merged in column A as the grid merges them.
report::WorkbookFill PromotionWorkbook(const PromotionFilter &filter, report::ExportTake take,
                                       std::vector<report::WorkbookGroupLevel> groups);

} // namespace lumora::insightdesk
