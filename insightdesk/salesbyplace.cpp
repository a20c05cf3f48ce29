/*
 * Builds one form that serves both the department and the area report, told apart by the place it
 * is given. Query and export each turn the panel's state into a filter through the same
 * conversion, so they read the level and the ticked lists alike. The grid's layout is made before
 * the rows exist and gets the grand totals later, through an object it shares with the run.
 */
#include "insightdesk/salesbyplace.h"
#include "insightdesk/salesfilter.h"

#include <QComboBox>
#include <QDateTime>

namespace lumora::insightdesk {

namespace {

const QString kLevel = QStringLiteral("Combo9");

SalesPanelShape PlaceShape() {
    SalesPanelShape shape;
    shape.typeCombo = kLevel;
    return shape;
}

} // namespace

PlaceSalesFilter PlaceSalesFilterOf(SalesPlace place, const report::ReportFilters &f) {
    const SalesFilter sales = SalesFilterOf(f, PlaceShape());
    PlaceSalesFilter filter;
    filter.place = place;
    filter.levelText = f.text(kLevel);
    // Text that matches none of the second, third or detail levels, an empty one included, gives
    // the first level.
    filter.level = SalesLevelOf(filter.levelText);
    filter.window = sales.window;
    filter.history = sales.history;
    filter.rangeText = sales.rangeText;
    filter.categories = sales.categories;
    filter.areas = sales.areas;
    filter.departments = sales.departments;
    filter.methods = sales.methods;
    filter.orderTaker = sales.orderTaker;
    filter.waiter = sales.waiter;
    filter.cashier = sales.cashier;
    return filter;
}

SalesByPlaceForm::SalesByPlaceForm(SalesPlace place, QWidget *parent)
    : report::ReportForm(place == SalesPlace::Department ? kSalesByDepartmentForm : kSalesByAreaForm,
                         place == SalesPlace::Department ? QStringLiteral("销售报表-按部门")
                                                         : QStringLiteral("销售报表-按区域"),
                         parent),
      place_(place) {
    // The lists are checked in the panel's order when "查询" is pressed.
    panel_ = AddSalesPanel(this, PlaceShape());
    // The mode combo chooses the level.
    level_ = findChild<QComboBox *>(kLevel);
    // The combo exists only once the panel has been added. Its entries must be the constants that
    // SalesLevelOf compares with, or a choice would fall back to the first level.
    level_->clear();
    level_->addItems({kSalesFirstLevel, kSalesSecondLevel, kSalesThirdLevel, kSalesDetailLevel});
    level_->setCurrentIndex(0);

    setQuery([place](const report::ReportFilters &f) {
        const PlaceSalesFilter filter = PlaceSalesFilterOf(place, f);
        // Each query gets its own totals, held by both the layout and the run. A line of 30.00
        // served by two departments stands in both subtotals, but the run counts it once, so the
        // grand total shows 30.00 and not 60.00.
        auto totals = std::make_shared<PlaceSalesTotals>();
        return report::ReportQuery{PlaceSalesLayout(filter, totals),
                                   [filter, totals](const report::RunToken &token) {
                                       report::RunResult result = RunPlaceSales(filter, &token);
                                       // Has to follow the run: a result without its extra totals
                                       // record marks the totals unknown, and the total row then
                                       // adds up its own rows.
                                       totals->take(result);
                                       return result;
                                   }};
    });
    setWorkbookExport([place](const report::ReportForm &form, const report::ReportFilters &filters,
                              report::WorkbookFill *fill) {
        const PlaceSalesFilter filter = PlaceSalesFilterOf(place, filters);
        report::ExportTake take = report::TakeExport(form, filters, PlaceSalesHeads(filter));
        // A failed take returns its status before fill is touched.
        if (!take.ok())
            return take.status;
        // The grid's own layout: the level of the run that filled it.
        *fill = PlaceSalesWorkbook(filter, form.grid()->layout(), std::move(take));
        return QString(db::kOk);
    });
    loadWindow(QDateTime::currentDateTime());
    LoadSalesPanel(panel_, this);
}

QWidget *MakeSalesByDepartmentForm() {
    return new SalesByPlaceForm(SalesPlace::Department);
}

QWidget *MakeSalesByAreaForm() {
    return new SalesByPlaceForm(SalesPlace::Area);
}

} // namespace lumora::insightdesk
