#pragma once
// The statements of the discount report (折扣报表), without widgets: the discounted lines of the
// completed bills opened in a time window, one by one (明细) or per item (汇总), the lists the form
// offers and the workbook it fills.
//
// The per-unit amounts and the rates are worked out here in fixed point from the lines' exact sums:
// nothing is written to the database (the old work table kovarin_zkls is left alone), so two runs at
// once never see each other's figures. A line or an item whose quantity is 0 has no amount per unit:
// it shows 0 and counts in no average. Each row also carries its amounts and quantity (hidden in the
// grid) so that the "合计：" row shows the averages and the rate of the sums, never a sum of averages.
#include "db/recordset.h"
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace lumora::insightdesk {

inline const QString kDiscountDetailWorkbook = QStringLiteral("折扣报表（明细）");
inline const QString kDiscountSummaryWorkbook = QStringLiteral("折扣报表（汇总）");

// The fields the rows carry beside the shown columns, for the totals: the amounts before and after
// discount and the quantity of the lines (of the item) whose quantity is not 0.
inline const QString kDiscountBefore = QStringLiteral("amountbefore");
inline const QString kDiscountAfter = QStringLiteral("amountafter");
inline const QString kDiscountQuantity = QStringLiteral("quantity");

struct DiscountFilter {
    report::TimeWindow window;        // the bills' opening time udday, both ends included
    bool history = false;             // "历史记录": kovarin_dingdan1 and kovarin_detail1
    bool detail = false;              // "明细"
    report::TickSelection categories; // kovarin_splb.usrfnbr of the line's item
    report::TickSelection areas;      // kovarin_sy.syrfnbr of the bill's table
    report::TickSelection
        departments; // kovarin_fkf.fkrfnbr, serving the table's area and linked to the category
    QString typeText = QStringLiteral("汇总");
    QString rangeText = QStringLiteral("当前记录");
};

// The place conditions the discount and promotion reports share, on the bill a and the item's
// category key (category): the ticked categories, the bill's table in a ticked area, the table's
// area served by a ticked department and the category linked to a ticked department (each
// department condition by itself, both tested as IN so that a line counts once however many
// departments it is linked to). A list with every entry ticked sets no condition.
void AddReductionPlaces(report::Conditions &where, const QString &category,
                        const report::TickSelection &categories, const report::TickSelection &areas,
                        const report::TickSelection &departments);

// The lines b of the bills a with their items c: completed bills opened in the window, the line
// discounted (dezkl not 100), neither returned nor given, and the ticked places.
report::Conditions DiscountConditions(const DiscountFilter &filter);
QString DiscountFrom(bool history);

// The detail's lines ordered by opening time (then line key): despname, dejine, dezhjine, dezkl, udday,
// udjztime, two empty slots (amountbefore, amountafter) and demany.
QString DiscountDetailStatement(const DiscountFilter &filter, QVariantList *values);
// One row per item: despnbr, spname_cn and the sums zqjine, zhjine and demany of its lines.
QString DiscountSummaryStatement(const DiscountFilter &filter, QVariantList *values);

// The grid's rows. Detail: despname, zqjine and dezhjine per unit, dezkl, udday, udjztime; summary:
// zkspname, zkpjzqjine, zkpjzhjine, zkpjzkl; both with amountbefore, amountafter and quantity.
report::RunResult RunDiscountReport(const DiscountFilter &filter, const report::RunToken *token = nullptr);

// The lists of the form, in their display order: categories of the menu (usrfnbr, usname),
// departments (fkrfnbr, fkname); the areas are db::ReadAreaList (db/masterlists.h).
std::shared_ptr<db::RecordSet> ReadReductionCategories(QString *status);
std::shared_ptr<db::RecordSet> ReadReductionDepartments(QString *status);

// What follows "查询条件：" in the workbook; the item-name part stays empty (the form has no such box).
QString DiscountFilterText(const DiscountFilter &filter);
report::ExportHeads DiscountHeads(bool detail);
// The workbook of the grid as shown: the print time in C3, the signature over the last two columns.
report::WorkbookFill DiscountWorkbook(const DiscountFilter &filter, report::ExportTake take);

} // namespace lumora::insightdesk
