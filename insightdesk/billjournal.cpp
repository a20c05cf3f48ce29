/*
 * Builds the bill journal's form, a list of bills with the lines of the current bill under it, and
 * fills the workbook that prints that bill. The constructor adds the filter boxes, registers the
 * callbacks for the list, the lines and the export, and loads the tick lists last. A finished run
 * moves the current row to the first bill, and the lines follow from there. The export reads both
 * grids as shown instead of querying again.
 */
#include "insightdesk/billjournal.h"

#include <QItemSelectionModel>

namespace lumora::insightdesk {

namespace {

const QString kLineKey = QStringLiteral("derfnbr");
// Handed back as the export's status when the current row is not a bill.
const QString kNoBill = QStringLiteral("请选择要打印的记录！");

} // namespace

// The column order matters beyond the display: the lines query takes the bill key from column 0,
// and the export copies a row's cells into BillPrint in this order.
report::GridLayout BillJournalLayout() {
    report::GridLayout layout;
    layout.columns = {report::TextColumn("udrfnbr", "帐单号", 1500),
                      report::TextColumn("udthtainum", "台位号", 1000),
                      report::MoneyColumn("udysjine", "折前金额", 1000).totalled(false),
                      report::MoneyColumn("udzhjine", "折后金额", 1000).totalled(false),
                      report::MoneyColumn("udssjine", "实收金额", 1000).totalled(false),
                      report::MoneyColumn("udml", "抹零", 1000).totalled(false),
                      report::RateColumn("udzkl", "折扣", 1000),
                      report::TextColumn("udname", "会员名称", 1200),
                      report::TextColumn("udnumber", "就餐人数", 1200),
                      report::TextColumn("udwaiter", "服务员", 1100),
                      report::TextColumn("uddcczy", "开单人", 1100),
                      report::TextColumn("udssy", "收银员", 1100),
                      report::DateColumn("udday", "开单时间", 1800),
                      report::DateColumn("udjztime", "结帐时间", 1800),
                      report::TextColumn("udflag", "帐单状态", 1000),
                      report::TextColumn("udxkflag", "消库", 1000),
                      report::TextColumn("udfapiao", "是否开发票", 1000),
                      report::TextColumn("uddesc", "备注", 2500)};
    layout.totalRow = false; // a list of bills: every row below the captions is a bill
    return layout;
}

// A line cell: a NULL shows "0", in the text columns too.
report::GridLayout BillLinesLayout() {
    // The last column, derfnbr, has no caption and no width. It is in the layout so that the key
    // is read with the line, and the form hides it by its field name.
    report::GridLayout layout;
    layout.columns = {report::TextColumn("despname", "商品名称", 2150).nullAs("0"),
                      report::TextColumn("deunit", "单位", 800).nullAs("0"),
                      report::MoneyColumn("deprice", "单价", 1000).totalled(false).nullAs("0"),
                      report::MoneyColumn("dejiajia", "加价", 1000).totalled(false).nullAs("0"),
                      report::QuantityColumn("demany", "数量", 1000).nullAs("0"),
                      report::MoneyColumn("dejine", "金额", 1000).nullAs("0"),
                      report::TextColumn("dekouwei", "口味", 1800).nullAs("0"),
                      report::TextColumn("dezuofa", "做法", 2100).nullAs("0"),
                      report::TextColumn("utname", "取消原因", 1800).nullAs("0"),
                      report::TextColumn("zsname", "赠送原因", 2000).nullAs("0"),
                      report::TextColumn("derfnbr", "", 0).nullAs("0")};
    layout.columns[0].merge = true; // neighbouring lines of one item show its name once
    return layout;
}

// Writes to fill only at the end, so a refusal leaves it untouched and the returned text says why.
QString BillJournalExport(const report::ReportForm &form, const report::ReportFilters &filters,
                          report::WorkbookFill *fill) {
    const report::ReportGrid *grid = form.grid();
    // Model rows leave out the caption row, which is row 0 of the grid, hence the shift: the first
    // bill is model row 0 and grid row 1. Without a current index, -1 fails the check below.
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() + 1 : -1;
    // A form that is not filled passes by this check, so that it is not told to pick a bill.
    if (form.filled() && (row <= 0 || row >= grid->rows() || grid->kind(row) != report::RowKind::Data))
        return kNoBill;
    // While the lines are still being read, the lower grid need not belong to the current bill,
    // and the sheet would pair one bill's fields with other lines.
    if (form.detailRunning())
        return report::kBusyCaption;
    report::ExportTake take = report::TakeExport(form, filters, BillJournalHeads());
    if (!take.ok())
        return take.status;
    BillPrint bill;
    // All columns are copied, hidden or not, so that a field's position equals its column in the
    // list.
    for (int c = 0; c < grid->columns(); ++c)
        bill.fields << grid->text(row, c);
    if (const report::ReportGrid *lines = form.detailGrid()) {
        // Starts at 1 to leave out the caption row. Hidden columns are skipped, which keeps
        // derfnbr off the sheet.
        for (int r = 1; r < lines->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < lines->columns(); ++c)
                if (!lines->isColumnHidden(c))
                    cells << lines->text(r, c);
            bill.lines.push_back(cells);
        }
    }
    *fill = BillJournalWorkbook(BillFilterOf(filters), std::move(take), bill);
    return QStringLiteral("OK");
}

BillJournalForm::BillJournalForm(QWidget *parent)
    : report::ReportForm(kBillJournalForm, QStringLiteral("帐单查询"), parent) {
    lists_ = AddBillFilters(this, false);
    setQuery([](const report::ReportFilters &f) {
        // The filter is read here and copied into the inner lambda, so the run works on its own
        // values and not on the form's boxes.
        const BillFilter filter = BillFilterOf(f);
        return report::ReportQuery{BillJournalLayout(),
                                   [filter](const report::RunToken &) { return RunBillJournal(filter); }};
    });
    // The lines come from the line table of the run that listed the bills.
    setDetailQuery([](const report::ReportGrid &grid, int row, const report::ReportFilters &f) {
        // Bill key and history flag are copied for the same reason: the lines run needs neither
        // the grid nor the filters once it is built.
        const QString bill = grid.text(row, 0);
        const bool history = f.history;
        return report::DetailQuery{BillLinesLayout(), [history, bill](const report::RunToken &) {
                                       return RunBillLines(history, bill);
                                   }};
    });
    setHiddenFields({kLineKey});
    // A new result stands on its first bill, whose lines follow.
    connect(this, &report::ReportForm::runFinished, this, [this](bool filled) {
        // Without this test an empty result would ask for a model index that does not exist.
        if (filled && grid()->dataRowCount() > 0)
            grid()->setCurrentIndex(grid()->model()->index(0, 0));
    });
    setWorkbookExport(BillJournalExport);
    // Needs lists_ from AddBillFilters above, so it cannot move before that call.
    LoadBillFilters(this, lists_);
}

QWidget *MakeBillJournalForm() {
    return new BillJournalForm;
}

} // namespace lumora::insightdesk
