/*
 * Adapts the shared sales panel to the reports by staff, with a StaffMember supplying what differs
 * between the three roles. The constructor adds the controls, registers query and export, sets the
 * time window and then loads the lists. Queries and exports both convert the form's filters
 * through StaffSalesFilterOf, so they read the panel in the same way.
 */
#include "insightdesk/staffsales.h"

#include <QDateTime>

namespace lumora::insightdesk {

// Replaces the default three staff boxes with the member's two. The item box and table list stay
// off, which is why StaffSalesFilterOf carries over neither.
SalesPanelShape StaffSalesShape(const StaffMember &member) {
    SalesPanelShape shape;
    shape.typeCombo = QStringLiteral("Combo9");
    shape.staffBoxes = {{member.first.control, member.first.label},
                        {member.second.control, member.second.label}};
    return shape;
}

StaffSalesFilter StaffSalesFilterOf(const StaffMember &member, const report::ReportFilters &f) {
    const SalesFilter sales = SalesFilterOf(f, StaffSalesShape(member));
    StaffSalesFilter filter;
    filter.window = sales.window;
    filter.history = sales.history;
    filter.detail = sales.detail;
    filter.categories = sales.categories;
    filter.areas = sales.areas;
    filter.departments = sales.departments;
    filter.methods = sales.methods;
    // first and second are read by control name, so their meaning follows the member and not a
    // fixed staff role.
    filter.first = f.text(member.first.control);
    filter.second = f.text(member.second.control);
    filter.typeText = sales.typeText;
    filter.rangeText = sales.rangeText;
    return filter;
}

// Answers a message and leaves fill unwritten when the export is refused or the take fails. The
// heads depend on detail, so they are made after the filter.
QString StaffSalesExport(const StaffMember &member, const report::ReportForm &form,
                         const report::ReportFilters &filters, report::WorkbookFill *fill) {
    if (member.refuseEmptyExport && form.filled() && form.grid()->dataRowCount() == 0)
        return kStaffSalesEmptyExport;
    const StaffSalesFilter filter = StaffSalesFilterOf(member, filters);
    report::ExportTake take = report::TakeExport(form, filters, StaffSalesHeads(member, filter.detail));
    if (!take.ok())
        return take.status;
    *fill = StaffSalesWorkbook(member, filter, form.grid()->layout(), std::move(take));
    return QString(db::kOk);
}

// StaffMemberOf is asked again for the base class because member_ isn't initialised until the base
// has been built.
StaffSalesForm::StaffSalesForm(StaffRole role, QWidget *parent)
    : report::ReportForm(StaffMemberOf(role).formName, StaffMemberOf(role).caption, parent),
      member_(StaffMemberOf(role)) {
    panel_ = AddSalesPanel(this, StaffSalesShape(member_));
    const StaffMember &member = member_;
    // The run holds the filter by value but the member by reference, so what member_ denotes has
    // to outlive any run still going.
    setQuery([&member](const report::ReportFilters &f) {
        const StaffSalesFilter filter = StaffSalesFilterOf(member, f);
        return report::ReportQuery{
            StaffSalesLayout(member, filter.detail),
            [&member, filter](const report::RunToken &) { return RunStaffSales(member, filter); }};
    });
    setWorkbookExport(
        [&member](const report::ReportForm &form, const report::ReportFilters &f,
                  report::WorkbookFill *fill) { return StaffSalesExport(member, form, f, fill); });
    loadWindow(QDateTime::currentDateTime());
    // The status can be dropped because LoadSalesPanel has already shown a failure; the form still
    // opens, with its lists unticked.
    LoadSalesPanel(panel_, this);
}

// The form is created without a parent, so its ownership passes to the caller.
QWidget *MakeWaiterSalesForm() {
    return new StaffSalesForm(StaffRole::Waiter);
}

QWidget *MakeCashierSalesForm() {
    return new StaffSalesForm(StaffRole::Cashier);
}

QWidget *MakeOrderTakerSalesForm() {
    return new StaffSalesForm(StaffRole::OrderTaker);
}

} // namespace lumora::insightdesk
