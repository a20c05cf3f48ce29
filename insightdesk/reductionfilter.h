#pragma once
// What the discount, promotion and rounding reports (折扣报表, 促销报表, 抹零统计) share: their filters
// as the form held them when "查询" was pressed, the conditions on the completed bills opened in the
// window and on the ticked lists and typed boxes, the lists' rows and the workbooks.
//
// Each report is a description (ReductionReportKind): its name, its controls in their order, its run
// and layout, the parts of its filter line and its prints. The one reduction form (reductionform.h)
// builds its window, its run and its print from the description; a report's own files keep its
// statements and its columns.
#include "db/recordset.h"
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportform.h"
#include "report/reportprint.h"
#include "report/reportrun.h"

#include <QString>
#include <QVector>
#include <memory>

namespace lumora::insightdesk {

struct ReductionFilter {
    report::TimeWindow window; // the bills' opening time udday, both ends included
    bool history = false;      // "历史记录": the history twins of the bills, lines and promotion links
    bool detail = false;       // "明细"
    report::TickSelection categories; // kovarin_splb.usrfnbr of the line's item
    report::TickSelection areas;      // kovarin_sy.syrfnbr of the bill's table
    // kovarin_fkf.fkrfnbr, serving the table's area and linked to the line's category
    report::TickSelection departments;
    report::TickSelection types;  // kovarin_cxlb.cxrfnbr linked to the line
    report::TickSelection tables; // kovarin_th.thrfnbr of the bill
    QString bill, cashier;        // as typed; each contained in its column; empty: none
    QString typeText = report::kSummary;
    QString rangeText = report::kCurrentRecords;
};

// The controls a form may carry and the parts of a workbook's filter line: the tick lists 商品类别,
// 区域, 部门, 促销类型 and 台位, the boxes 帐单编号 and 收银员 (as typed), the combos 类型 and 范围, and
// 商品名称, a part of the filter line only, always empty (no form has that box).
enum class ReductionPart {
    Categories,
    Areas,
    Departments,
    Types,
    Tables,
    Bill,
    Cashier,
    ItemName,
    Type,
    Range
};

// One control: its part and object name, and a tick list's tick-all box.
struct ReductionControl {
    ReductionPart part;
    QString name;
    QString tickAll{};
};

// What a part is: its caption (the control's label, the tick list's name, the filter line's caption),
// the filter's field it fills and, for a tick list, its column's caption, the read of its rows and the
// fields naming and keying an entry.
struct ReductionPartShape {
    QString caption;
    report::TickSelection ReductionFilter::*ticks = nullptr;
    QString ReductionFilter::*text = nullptr;
    QString column{};
    std::shared_ptr<db::RecordSet> (*read)(QString *status) = nullptr;
    QString nameField{}, keyField{};
};
const ReductionPartShape &ReductionPartOf(ReductionPart part);

struct ReductionReportKind {
    QString name{};                       // the form's object name and caption, as the menu opens it
    QVector<ReductionControl> controls{}; // the combos and boxes, then the tick lists, in their order
    report::RunResult (*run)(const ReductionFilter &filter) = nullptr;
    report::GridLayout (*layout)(bool detail) = nullptr;
    QStringList hiddenFields{}; // fields of the rows the grid carries for its totals, not shown
    report::FormFrame frame{};
    QVector<ReductionPart> filterParts{}; // what follows the caption in the workbook, in order
    QString filterCaption = QStringLiteral("查询条件：");
    report::ReportPrint summary{}, detail{}; // a report without a detail print prints its summary
};

ReductionFilter ReductionFilterOf(const report::ReportFilters &filters, const ReductionReportKind &kind);

// The bills a every report reads: completed ('完成') and opened in the window.
report::Conditions ReductionBills(const ReductionFilter &filter);
// The ticked lists and typed boxes, on the bill a and the line's category key (category): the ticked
// categories, the bill's table in a ticked area, the table's area served by a ticked department and the
// category linked to a ticked department (each department condition by itself, both tested as IN so
// that a line counts once however many departments it is linked to), the ticked tables, the bill number
// and the cashier. A list with every entry ticked sets no condition; a report of bills alone passes no
// category (its forms have no category or department list).
void AddReductionChoices(report::Conditions &where, const ReductionFilter &filter, const QString &category);

std::shared_ptr<db::RecordSet> ReadPromotionTypes(QString *status); // cxrfnbr, cxname

// What follows the caption of the workbook's filter line: the kind's parts of filter.
QString ReductionFilterText(const ReductionReportKind &kind, const ReductionFilter &filter);
// The print of the mode the filter was run in.
const report::ReportPrint &ReductionPrintOf(const ReductionReportKind &kind, bool detail);
report::ExportHeads ReductionHeads(const ReductionReportKind &kind, bool detail);
// The workbook of a run (report::ReportWorkbook of the mode's print, the hidden fields left out), with
// the kind's filter line under its caption.
report::WorkbookFill ReductionWorkbook(const ReductionReportKind &kind, const ReductionFilter &filter,
                                       report::ExportTake take);

} // namespace lumora::insightdesk
