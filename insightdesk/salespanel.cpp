/*
 * Builds the filter panel from a report's shape, loads its lists, and reads the controls back into
 * a SalesFilter. SalesReportForm connects these steps: AddSalesPanel creates the controls,
 * LoadSalesPanel fills them, and each query or export passes through SalesFilterOf. The shape has
 * to be the same at building and at reading, since it decides which controls exist and which are
 * asked for their values.
 */
#include "insightdesk/salespanel.h"

#include "db/masterlists.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QDateTime>

namespace lumora::insightdesk {

// The sequence of add calls sets the order of the controls on the form. Lists the shape doesn't
// want stay null in the answer, so users of the panel have to test for that.
SalesPanel AddSalesPanel(report::ReportForm *form, const SalesPanelShape &shape) {
    SalesPanel panel;
    panel.shape = shape;
    if (!shape.typeCombo.isEmpty()) {
        QComboBox *type = form->addTypeCombo(shape.typeCombo);
        // Removes whatever entries the combo came with, so its indexes match shape.typeItems, by
        // which SalesPrintOf finds the print.
        type->clear();
        type->addItems(shape.typeItems);
        type->setCurrentIndex(0);
    }
    form->addRangeCombo(shape.rangeCombo);
    if (shape.itemBox)
        form->addTextBox(kSalesItemBox, QStringLiteral("商品"));
    for (const SalesStaffBox &box : shape.staffBoxes)
        form->addStaffBox(box.control, box.label);
    panel.categories = form->addTickList(QStringLiteral("商品类别"), kSalesCategoryList,
                                         QStringLiteral("Check1"), QStringLiteral("商品类别"), 2000);
    panel.areas = form->addTickList(QStringLiteral("区域"), kSalesAreaList, QStringLiteral("Check2"),
                                    QStringLiteral("区域名称"), 2000);
    panel.departments = form->addTickList(QStringLiteral("部门"), kSalesDepartmentList,
                                          QStringLiteral("Check3"), QStringLiteral("部门名称"), 2000);
    if (shape.tableList)
        panel.tables = form->addTickList(QStringLiteral("台位"), kSalesTableList, QStringLiteral("Check4"),
                                         QStringLiteral("台位名称"), 2000);
    // The check box takes the next free number: Check4 belongs to the table list when there is
    // one, which moves this one to Check5.
    panel.methods = form->addTickList(QStringLiteral("付款方式"), kSalesMethodList,
                                      shape.tableList ? QStringLiteral("Check5") : QStringLiteral("Check4"),
                                      QStringLiteral("付款方式"), 2000);
    return panel;
}

QString LoadSalesPanel(const SalesPanel &panel, QWidget *parent) {
    struct List {
        report::TickList *list;
        std::shared_ptr<db::RecordSet> (*read)(QString *);
        const char *key, *name;
    };
    // The key column identifies an entry in the conditions and the name column is what the user
    // sees. For tables that is thrfnbr against thtainum.
    const List lists[] = {{panel.categories, &ReadSalesCategories, "usrfnbr", "usname"},
                          {panel.areas, &db::ReadAreaList, "syrfnbr", "syname"},
                          {panel.departments, &ReadSalesDepartments, "fkrfnbr", "fkname"},
                          {panel.tables, &ReadSalesTables, "thrfnbr", "thtainum"},
                          {panel.methods, &db::ReadPaymentMethodList, "ujrfnbr", "ujname"}};
    for (const List &l : lists) {
        // The table list is null on forms that don't show it.
        if (!l.list)
            continue;
        QString status;
        const auto rows = l.read(&status);
        if (platform::ShownFailure(status, parent))
            return status;
        l.list->setRows(*rows, QString::fromLatin1(l.name), QString::fromLatin1(l.key));
    }
    // Ticking waits for a second pass, so it starts only once every list has been read.
    for (const List &l : lists)
        if (l.list)
            l.list->tickAll(true);
    return QString(db::kOk);
}

// Fields without a control keep the defaults of SalesFilter; without a type combo, typeText stays
// 汇总.
SalesFilter SalesFilterOf(const report::ReportFilters &f, const SalesPanelShape &shape) {
    SalesFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    // Without a type combo the form's detail flag has no meaning for the report, so it is forced
    // to false.
    filter.detail = !shape.typeCombo.isEmpty() && f.detail;
    filter.categories = f.tick(kSalesCategoryList);
    filter.areas = f.tick(kSalesAreaList);
    filter.departments = f.tick(kSalesDepartmentList);
    if (shape.tableList)
        filter.tables = f.tick(kSalesTableList);
    // Payment rows store the method's name, so the names are the keys.
    filter.methods = f.tick(kSalesMethodList);
    // The list was loaded with ujrfnbr as key, but SalesConditions compares the keys with
    // s.syfkfs. A ticked row with key 1 and name 现金 must therefore bind 现金.
    filter.methods.keys = filter.methods.names;
    // Each box narrows the bill's name it names, whatever its control.
    for (const SalesStaffBox &box : shape.staffBoxes)
        filter.*box.text = f.text(box.control);
    if (shape.itemBox)
        filter.item = f.text(kSalesItemBox);
    filter.rangeText = f.text(shape.rangeCombo);
    if (!shape.typeCombo.isEmpty())
        filter.typeText = f.text(shape.typeCombo);
    return filter;
}

// The base class is built before kind_, so it takes its name and caption from the argument. The
// form keeps its own copy of the description, and the stored functions read that copy through
// this, not the caller's object.
SalesReportForm::SalesReportForm(const SalesReportKind &kind, QWidget *parent)
    : report::ReportForm(kind.name, kind.caption, parent), kind_(kind) {
    panel_ = AddSalesPanel(this, kind_.shape);
    setQuery([this](const report::ReportFilters &f) { return kind_.query(SalesFilterOf(f, kind_.shape)); });
    setWorkbookExport([this](const report::ReportForm &form, const report::ReportFilters &filters,
                             report::WorkbookFill *fill) { return SalesExport(kind_, form, filters, fill); });
    loadWindow(QDateTime::currentDateTime());
    // Captions need the filters of a loaded panel, so they are skipped when loading failed. Only
    // the layout of the query is used here; its run is never started.
    if (db::IsOk(LoadSalesPanel(panel_, this)) && kind_.captionsAtOpening)
        grid()->clear(kind_.query(SalesFilterOf(currentFilters(), kind_.shape)).layout);
}

QString SalesExport(const SalesReportKind &kind, const report::ReportForm &form,
                    const report::ReportFilters &filters, report::WorkbookFill *fill) {
    // Refuses only after a query has filled the grid with no data rows. A grid not yet filled goes
    // on to TakeExport, whose status decides.
    if (kind.refuseEmptyExport && form.filled() && form.grid()->dataRowCount() == 0)
        return kSalesEmptyExport;
    const SalesFilter filter = SalesFilterOf(filters, kind.shape);
    // fill is written only after the take has succeeded, so a refused export leaves the caller's
    // object untouched.
    report::ExportTake take = report::TakeExport(form, filters, SalesHeads(kind, filter));
    if (!take.ok())
        return take.status;
    *fill = SalesWorkbook(kind, filter, form.grid()->layout(), std::move(take));
    fill->filterText = SalesFilterText(kind, filter);
    return QString(db::kOk);
}

} // namespace lumora::insightdesk
