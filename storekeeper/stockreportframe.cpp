/*
 * Sets up the filters that the stock reports share, fills their storerooms, and turns the chosen
 * filters into an item choice and a workbook fill. AddStockReportFilters returns the two tick
 * lists, which LoadStockReportStorerooms then needs. The filter names set at the start are the
 * ones StockReportItems reads back.
 */
#include "storekeeper/stockreportframe.h"

#include <QCheckBox>

#include "platform/messages.h"
#include "session/session.h"
#include "stock/catalogue.h"

namespace lumora::storekeeper {

StockReportLists AddStockReportFilters(report::ReportForm *form, const QString &itemText, int twips) {
    report::FormFrame frame;
    frame.queryName = QStringLiteral("Command1");
    frame.countName = QStringLiteral("Label3");
    form->setFrame(frame);
    StockReportLists lists;
    lists.categories = form->addTickList(QStringLiteral("商品类别"), kStockReportCategories,
                                         QStringLiteral("Check1"), QStringLiteral("商品类别"), twips);
    lists.storerooms = form->addTickList(QStringLiteral("部门"), kStockReportStorerooms,
                                         QStringLiteral("Check3"), QStringLiteral("库房名称"), twips);
    // The tick-all boxes say "全选"; the lists' names stay for their refusals. "打印" names the
    // storerooms as what they are.
    for (report::TickList *list : {lists.categories, lists.storerooms})
        list->tickAllBox()->setText(QStringLiteral("全选"));
    // The print checks refer to the lists themselves, so they can be set only once both exist.
    form->setPrintChecks({{lists.categories}, {lists.storerooms, QStringLiteral("请选择库房！")}});
    form->addTextBox(itemText, QStringLiteral("商品"));
    return lists;
}

void LoadStockReportStorerooms(report::ReportForm *form, const StockReportLists &lists) {
    QVector<stock::Choice> rooms;
    // Returning here skips the ticking of both lists, not only the adding of storerooms.
    if (platform::ShownFailure(ReadUserStorerooms(session::CurrentUser().key, &rooms), form))
        return;
    for (const stock::Choice &r : rooms)
        lists.storerooms->addEntry(r.name, r.key);
    lists.categories->tickAll(true);
    lists.storerooms->tickAll(true);
}

stock::ItemChoice StockReportItems(const report::ReportFilters &filters, const QString &itemText) {
    const report::TickSelection categories = filters.tick(kStockReportCategories);
    return {categories.keys, categories.all, filters.text(itemText)};
}

// The take is stored before its status is tested, so the caller has it after a failure too, while
// fill stays untouched.
QString FillStockWorkbook(const report::ReportForm &form, const report::ReportFilters &filters,
                          const QString &report, const QString &templateName,
                          const report::GridLayout &layout, int firstDataRow, report::ExportTake *take,
                          report::WorkbookFill *fill) {
    report::ExportHeads heads;
    heads.report = report;
    *take = report::TakeExport(form, filters, heads);
    if (!take->ok())
        return take->status;
    const int width = static_cast<int>(layout.columns.size());
    fill->templateBaseName = templateName;
    fill->outputPrefix = templateName;
    fill->firstDataRow = firstDataRow;
    fill->tableWidth = width;
    // The rows are moved out of the take; from here on they must be read from fill.
    fill->rows = std::move(take->rows);
    fill->groupLevels = report::WorkbookGroupLevels(layout);
    // Columns count from 1: a layout of 10 columns puts the signature in columns 9 to 10.
    fill->signatureFirstColumn = width - 1;
    fill->signatureLastColumn = width;
    fill->signature = report::SignatureText(take->userName);
    fill->filterCaption = QStringLiteral("备注：");
    return take->status;
}

} // namespace lumora::storekeeper
