/*
 * Implements the form shared by the two payables reports, with everything that differs between
 * them taken from a PayableReportShape. The constructor builds the filter controls, registers one
 * callback for the query and one for the workbook export, and then loads categories and suppliers.
 * A run turns the filters into a stock::PayableReportFilter on the interface thread and gives the
 * shape's query a copy to work on. The combo and categoryKeys_ are parallel lists, so they must be
 * filled in the same order.
 */
#include "storekeeper/payablereportform.h"

#include "platform/messages.h"
#include "report/reportexport.h"

#include <QComboBox>
#include <QLineEdit>

namespace lumora::storekeeper {

QString PayableSupplierText(const report::TickSelection &suppliers) {
    if (suppliers.all)
        return report::kAllEntries;
    QString text;
    for (const QString &name : suppliers.names)
        text += QLatin1Char('\'') + name;
    return text;
}

// With only 甲 ticked and X typed as handler the result is " 供应商： '甲 经手人： X".
QString PayableRemarkText(const report::TickSelection &suppliers, const QString &handler) {
    return QStringLiteral(" 供应商： ") + PayableSupplierText(suppliers) + QStringLiteral(" 经手人： ") +
           handler;
}

// The base class is initialised before the members, so shape.name is still intact when it is read
// twice here. After the move only shape_ may be used.
PayableReportForm::PayableReportForm(PayableReportShape shape, QWidget *parent)
    : report::ReportForm(shape.name, shape.name, parent), shape_(std::move(shape)) {
    category_ = addFilterCombo(kPayableCategoryCombo, QStringLiteral("供应商类别"));
    suppliers_ = addTickList(QStringLiteral("供应商"), kPayableSupplierList, QStringLiteral("Check2"),
                             QStringLiteral("供应商"), 2200);
    handler_ = addTextBox(shape_.handlerBox, QStringLiteral("经手人"));
    setFrame(shape_.frame);
    // "打印" checks no list at the click; a supplier list left with nothing ticked since the run is
    // refused by the query that the print then runs, as "查询" refuses it.
    setPrintChecks({});

    setQuery([this](const report::ReportFilters &f) -> report::ReportQuery {
        // An empty list counts as every entry ticked to the component; here it selects nobody.
        if (f.tick(kPayableSupplierList).keys.isEmpty()) {
            platform::ShowMessage(kChooseSupplier, QStringLiteral("信息"), this);
            return {};
        }
        // Index 0 of the combo is "--全部--", so a greater index means a category is chosen. The
        // controls are read here because the lambda returned below runs off the interface thread.
        const stock::PayableReportFilter filter = filterOf(f, category_->currentIndex() > 0);
        // The query is copied out of shape_ so that the worker's lambda captures only values and
        // never touches the form.
        auto query = shape_.query;
        return {shape_.layout, [filter, query](const report::RunToken &) {
                    report::RunResult result;
                    result.rows = query(filter, &result.status);
                    return result;
                }};
    });
    setWorkbookExport(
        [this](const report::ReportForm &form, const report::ReportFilters &f, report::WorkbookFill *fill) {
            const int width = static_cast<int>(shape_.layout.columns.size());
            report::ExportHeads heads;
            heads.report = shape_.name;
            heads.columns = width;
            // A failed take returns its status before anything has been written to fill.
            report::ExportTake take = report::TakeExport(form, f, heads);
            if (!take.ok())
                return take.status;
            fill->templateBaseName = shape_.name;
            fill->outputPrefix = shape_.name;
            fill->header = std::move(take.header);
            fill->firstDataRow = 5;
            fill->tableWidth = width;
            fill->rows = std::move(take.rows);
            // Each run of one supplier name shows it once; the "合计：" row closes the last run.
            fill->groupMerge = report::GroupMerge::AtTextChanges;
            fill->signatureFirstColumn = shape_.signatureFirstColumn;
            fill->signatureLastColumn = width;
            // The header and rows were moved out of take above; userName was not, so it can still
            // be read.
            fill->signature = report::SignatureText(take.userName);
            fill->filterBlock = true;
            fill->filterCaption = QStringLiteral("备注：");
            fill->filterText = PayableRemarkText(f.tick(kPayableSupplierList), f.text(shape_.handlerBox));
            return QString(db::kOk);
        });
    // QComboBox::activated fires for the user's choices only, so filling the combo in load() does
    // not start chooseCategory.
    connect(category_, &QComboBox::activated, this, &PayableReportForm::chooseCategory);
    load();
}

stock::PayableReportFilter PayableReportForm::filterOf(const report::ReportFilters &f,
                                                       bool categoryChosen) const {
    stock::PayableReportFilter filter;
    filter.start = f.window.startText();
    filter.end = f.window.endText();
    const report::TickSelection ticks = f.tick(kPayableSupplierList);
    // The ticked keys are passed on even when everySupplier is set. With a category of three
    // suppliers, all ticked, everySupplier is false and the three keys are the condition.
    filter.suppliers = ticks.keys;
    // Every supplier of one category ticked is still that category's suppliers only.
    filter.everySupplier = ticks.all && !categoryChosen;
    filter.handler = f.text(shape_.handlerBox);
    return filter;
}

void PayableReportForm::load() {
    loadWindow(QDateTime::currentDateTime());
    QString status;
    const auto categories = stock::ReadSupplierCategories(&status);
    // The first key stands beside the combo's "--全部--" entry, and the loop below adds one key per
    // category in record order. It is set before the status check, so the list has its first entry
    // even when the read fails.
    categoryKeys_ = {report::kAllEntries};
    if (platform::ShownFailure(status, this))
        return;
    // The record set is dereferenced only after its status has passed; the same holds for the
    // suppliers below.
    setComboRows(category_, *categories, QStringLiteral("ugname"));
    for (const QVariantList &row : categories->rows())
        categoryKeys_ << row.value(categories->fieldIndex(QStringLiteral("ugrfnbr"))).toString().trimmed();
    const auto suppliers = stock::ReadCategorySuppliers(report::kAllEntries, &status);
    if (platform::ShownFailure(status, this))
        return;
    suppliers_->setRows(*suppliers, QStringLiteral("hgname"), QStringLiteral("hgrfnbr"));
    suppliers_->tickAll(true);
}

void PayableReportForm::chooseCategory(int index) {
    // Emptied before the read, so a failure leaves no suppliers of the previous category behind,
    // and the query then refuses the empty list.
    suppliers_->clearEntries();
    QString status;
    const auto suppliers =
        stock::ReadCategorySuppliers(categoryKeys_.value(index, report::kAllEntries), &status);
    if (platform::ShownFailure(status, this))
        return;
    suppliers_->setRows(*suppliers, QStringLiteral("hgname"), QStringLiteral("hgrfnbr"));
    // Every supplier of the category ticked; 全选 keeps its state.
    for (int i = 0; i < suppliers_->count(); ++i)
        suppliers_->setTicked(i, true);
}

} // namespace lumora::storekeeper
