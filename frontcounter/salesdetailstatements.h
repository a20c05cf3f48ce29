#pragma once
// The statements of the cash desk's sales detail report (销售报表明细), without widgets: the lines of
// the bills checked out in a window by item category and item, one grid row per line (明细) or per
// item (汇总); the lists the form offers; and the ticket ("销售明细") that printhub prints from the
// filter the request carries. Also the print-queue row of the desk's report tickets, which carry their
// window in ddstart and ddto.
//
// A tick list with every entry ticked sets no condition, as in every report (lines of unmapped
// categories, areas or tables stay in); the ticket carries every ticked key and printhub selects by
// them. Typed texts are contained literally ("%" and "_" are characters), as printhub reads them.
#include "db/recordset.h"
#include "db/reportfilter.h"
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>
#include <memory>

namespace lumora::frontcounter {

inline const QString kSalesDetailForm = QStringLiteral("销售报表明细");
inline const QString kSalesDetailTicketKind = QStringLiteral("销售明细");
// What the report tickets write as their printer's name beside the local printer's key.
inline const QString kLocalPrinterName = QStringLiteral("本地打印机");
// "打印小票" before a query has listed a line.
inline const QString kNothingToPrint = QStringLiteral("请选择要打印的记录！");

// The report's filters as a run took them.
struct SalesDetailRun {
    report::TimeWindow window; // checkout time, both ends included
    bool detail = false;       // "明细"
    db::SalesDataKind dataKind = db::SalesDataKind::Sales;
    QString orderTaker, waiter, cashier; // as typed, contained in the bill's name; blank: none
    QString item;                        // as typed, contained in number code, pinyin code or name
    report::TickSelection categories;    // usrfnbr
    report::TickSelection areaGroups;    // sfrfnbr, through their areas' tables
    report::TickSelection departments;   // fkrfnbr, by the table's area and the item's category
    report::TickSelection methods;       // by their names (payment rows store the name)
};

// The one statement of a run: detail rows (usname, spname_cn, spzjnum, udthtainum, deunit, demany,
// deprice, dejiajia, dejine, dezhjine, deunit2, demany2, udday, udjztime, usrfnbr, usorder) by
// category order, category, open time and number code; or summary rows (usrfnbr, usorder, usname,
// spname_cn, spzjnum, the sums demany, dejine, dezhjine, demany2, and the least and greatest units of
// the lines, deunit and deunitmax, deunit2 and deunit2max, no unit as "") per category and item name,
// each category's items together.
QString SalesDetailStatement(const SalesDetailRun &run, QVariantList *values);
report::RunResult RunSalesDetail(const SalesDetailRun &run);

// The form's lists in their display order: categories of the menu (usrfnbr, usname), departments
// (fkrfnbr, fkname); the area groups are ReadAreaGroups (frontdeskstatements.h), the payment methods
// db::ReadPaymentMethodList (db/masterlists.h).
std::shared_ptr<db::RecordSet> ReadDetailCategories(QString *status);
std::shared_ptr<db::RecordSet> ReadDetailDepartments(QString *status);

// The workbook of a run: 商品类别明细 (13 columns) or 商品类别汇总 (8), the title "company--按商品（明细）
// 销售报表" and the like by data set, the category merged over its rows, the signature under the last
// two columns and the filter block (areas, departments, categories, methods, the staff boxes as typed,
// the range and the type).
report::ExportHeads SalesDetailHeads(const SalesDetailRun &run);
QString SalesDetailFilterText(const SalesDetailRun &run);
// The workbook of the grid as the export took it, with the grid's group levels (column A merged over
// each category's rows).
report::WorkbookFill SalesDetailWorkbook(const SalesDetailRun &run, report::ExportTake take,
                                         std::vector<report::WorkbookGroupLevel> levels);

// The filter the ticket carries for printhub: the run's values, every ticked key listed.
db::SalesDetailFilter SalesDetailTicketFilter(const SalesDetailRun &run);

// The local ticket printer's key ([本地打印机] 菜单, trimmed; empty when unset or unreadable).
QString LocalTicketPrinter();

// One report ticket into the print queue under a key of the key drawer: kind, the filter text in
// dddesc, the window in ddstart and ddto, the area text in ddzhangdanid, person in ddperson, and
// kLocalPrinterName with printerKey. Answers "OK" or why nothing was written.
QString QueueFilterTicket(const QString &kind, const QString &filterText, const report::TimeWindow &window,
                          const QString &areaText, const QString &person, const QString &printerKey);

// The sales detail's ticket of a run.
QString QueueSalesDetailTicket(const SalesDetailRun &run, const QString &person, const QString &printerKey);

} // namespace lumora::frontcounter
