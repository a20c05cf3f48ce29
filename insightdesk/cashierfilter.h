#pragma once
// What the cashier reports by cashier and by bill share: their filters as the form held them when
// "查询" was pressed, their conditions, and their reading of the one rule of cash net of change
// (db/cashrule.h).
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportform.h"
#include "report/reportgrid.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>

namespace lumora::insightdesk {

struct CashierFilter {
    report::TimeWindow window;
    bool history = false; // kovarin_sybb1 and kovarin_dingdan1
    bool detail = false;
    report::TickSelection areas; // area keys (kovarin_sy.syrfnbr)
    QString bill;                // the bill box as typed; empty for none
    QString cashier;             // the cashier box as typed; empty for none
    QString method;              // payment method; empty or "--全部--" for none
    bool methodTyped = false;    // typed by hand: containment; a picked entry: equality
};

// The amounts of a row of either report, 折前金额 to 现金余额 (syys, syzhjine, syzhl, syml, syfkjine, syss,
// xjye), twips wide but 现金余额 cashTwips, a NULL showing "0".
QVector<report::ReportColumn> CashierAmountColumns(int twips, int cashTwips);

// The filters of the form: areas from the tick list areaList, the bill from Text11, the cashier from
// Text2, the method from Combo1.
CashierFilter CashierFilterFrom(const report::ReportFilters &filters, const QString &areaList);

// The payment rows and the bills the report reads: the current tables or their history twins.

// How the bill and cashier boxes are matched: the whole text, or any part of it.
enum class BoxMatch { Whole, Part };

// The where clause of the report's statements over the payment rows aliased "s", every value bound:
// the time window, normal rows, the ticked areas (through the bill's current table; none when all are
// ticked), the bill and cashier boxes, and the method (a picked one by equality, typed text by
// containment).
// Without withMethod the method is left out, so that a statement reads every row of the bills in view.
report::Conditions CashierConditions(const CashierFilter &filter, BoxMatch boxes, bool withMethod = true);

// The method filter as a condition on column, its values into *values; "" without one.
QString MethodTest(const CashierFilter &filter, QVariantList *values,
                   const QString &column = QStringLiteral("s.syfkfs"));
// The report's cash net of change summed over the rows of a statement of any grouping whose where
// clause is CashierConditions without the method (db/cashrule.h, CashNetSum).
QString CashNetSumOf(const CashierFilter &filter, QVariantList *values);
// expression as it stands, or "case when <method test> then expression end" under a method filter
// (its values appended to *values): a sum over the rows the filter lets in.
QString WhenInReport(const CashierFilter &filter, const QString &expression, QVariantList *values);

// A detail read with every row of its bills (CashierConditions without the method) and, under a method
// filter, an inreport column (1/0): the rows the filter keeps out are dropped, and each bill's cash
// net of change stands in xjye on its first row left, 0 on its others. Also needs syudnbr, syfkfs,
// syfkjine and syzhl. The rows kept are a set arranged over the read, whose cells it shares.
std::shared_ptr<db::RecordSet> WithBillCash(std::shared_ptr<db::RecordSet> read);
// The detail's inreport column under a method filter (", ... as inreport"), "" without one.
QString InReportColumn(const CashierFilter &filter, QVariantList *values);

// Whether a payment method narrows the report.
bool MethodChosen(const CashierFilter &filter);
inline const QString kNormalPayment = QStringLiteral("正常");

// The load's lists of the cashier reports are db::ReadAreaList and db::ReadPaymentMethodList
// (db/masterlists.h).

// What either report's export writes: the variant, the form's reading (report/reportexport.h: the
// grid rows, the company, the header lines), the signature and the filter block of the run's filters.
struct CashierSheet {
    bool detail = false;
    report::ExportTake take;
    QString filterText; // what follows "查询条件："
};

// What follows "查询条件：" for the run's filters:
// "区域：（…）；帐单编号：（…）；收银员：（…）；付款方式：（…）；类型：（…）；范围：（…）", the areas
// "全部" or the ticked names joined by ",".
QString CashierFilterText(const report::ReportFilters &filters);
// The table, the signature and the filter block of the variant into the template named base.
report::WorkbookFill CashierWorkbook(const QString &base, CashierSheet sheet);
// "打印" of the by-bill and by-cashier forms, off the interface thread: the refusal of the area list
// when a filled grid's run ticked no area, else the workbook of the grid under heads (whose report
// names the template); "OK" or the refusal to show.
QString CashierExport(const report::ReportForm &form, const report::TickList &areas, const QString &areaList,
                      const report::ReportFilters &filters, const report::ExportHeads &heads,
                      report::WorkbookFill *fill);

} // namespace lumora::insightdesk
