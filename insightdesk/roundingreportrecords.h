#pragma once
// The statements of the rounding report (抹零统计), without widgets: the completed bills opened in a
// time window whose rounding amount udml is not 0 (either sign), for the ticked areas and tables and
// the bill number and cashier typed, and the workbook the form fills.
#include "db/recordset.h"
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace lumora::insightdesk {

inline const QString kRoundingWorkbook = QStringLiteral("抹零统计");

struct RoundingFilter {
    report::TimeWindow window;    // the bills' opening time udday, both ends included
    bool history = false;         // "历史记录": kovarin_dingdan1
    report::TickSelection areas;  // kovarin_sy.syrfnbr of the bill's table
    report::TickSelection tables; // kovarin_th.thrfnbr of the bill
    QString bill;                 // contained in the bill number, as typed; empty: none
    QString cashier;              // contained in the cashier's name, as typed; empty: none
    QString rangeText = QStringLiteral("当前记录");
};

report::Conditions RoundingConditions(const RoundingFilter &filter);
// udrfnbr, udthtainum, udssy, udysjine, udzhjine, udssjine, udml, udday, udjztime, ordered by the
// opening time, the rounding amount and the bill number.
QString RoundingStatement(const RoundingFilter &filter, QVariantList *values);
report::RunResult RunRoundingReport(const RoundingFilter &filter, const report::RunToken *token = nullptr);

// The tables of the form's list (thrfnbr, thtainum); the areas are the discount report's list.
std::shared_ptr<db::RecordSet> ReadRoundingTables(QString *status);

QString RoundingFilterText(const RoundingFilter &filter);
report::ExportHeads RoundingHeads();
// The workbook of the grid as shown: the signature over H:I.
report::WorkbookFill RoundingWorkbook(const RoundingFilter &filter, report::ExportTake take);

} // namespace lumora::insightdesk
