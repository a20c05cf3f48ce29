/*
 * Builds a report window from a ReductionReportKind and connects its query and export to the
 * functions that description holds. Both paths go through ReductionFilterOf, so they interpret the
 * controls in the same way. The constructor adds the controls first, because loading the tick
 * lists walks lists_, which addControls fills.
 */
#include "insightdesk/reductionform.h"

#include "db/status.h"
#include "platform/messages.h"

namespace lumora::insightdesk {

QString ReductionExport(const ReductionReportKind &kind, const report::ReportForm &form,
                        const report::ReportFilters &filters, report::WorkbookFill *fill) {
    const ReductionFilter filter = ReductionFilterOf(filters, kind);
    report::ExportTake take = report::TakeExport(form, filters, ReductionHeads(kind, filter.detail));
    // On failure the status is returned before fill is touched.
    if (!take.ok())
        return take.status;
    *fill = ReductionWorkbook(kind, filter, std::move(take));
    return QString(db::kOk);
}

ReductionReportForm::ReductionReportForm(const ReductionReportKind &kind, QWidget *parent)
    : report::ReportForm(kind.name, kind.name, parent), kind_(kind) {
    addControls();
    setHiddenFields(kind_.hiddenFields);
    setFrame(kind_.frame);
    setQuery([this](const report::ReportFilters &f) {
        const ReductionFilter filter = ReductionFilterOf(f, kind_);
        const auto run = kind_.run;
        // The inner function carries its own copies of the run pointer and the filter, so running
        // it needs neither the form nor its controls, and later changes to the boxes do not reach
        // it.
        return report::ReportQuery{kind_.layout(filter.detail),
                                   [run, filter](const report::RunToken &) { return run(filter); }};
    });
    setWorkbookExport(
        [this](const report::ReportForm &form, const report::ReportFilters &filters,
               report::WorkbookFill *fill) { return ReductionExport(kind_, form, filters, fill); });
    loadWindow(QDateTime::currentDateTime());
    loadTickLists();
}

void ReductionReportForm::addControls() {
    for (const ReductionControl &c : kind_.controls) {
        const ReductionPartShape &shape = ReductionPartOf(c.part);
        switch (c.part) {
        case ReductionPart::Range:
            addRangeCombo(c.name);
            break;
        case ReductionPart::Type: // a drop-down list: a typed mode would run nothing
            addTypeCombo(c.name);
            break;
        case ReductionPart::Bill:
            addTextBox(c.name, shape.caption);
            break;
        case ReductionPart::Cashier:
            addStaffBox(c.name, shape.caption);
            break;
        // Whatever lands here is read by loadTickLists through shape.read, so a description must
        // not list ItemName as a control: its shape has no read function.
        default: // a tick list
            lists_.append({addTickList(shape.caption, c.name, c.tickAll, shape.column), c.part});
        }
    }
}

// Fills the tick lists in their order, then ticks every entry; a failed read is shown and ends the
// filling there, ticking nothing.
void ReductionReportForm::loadTickLists() {
    for (const auto &[list, part] : lists_) {
        const ReductionPartShape &shape = ReductionPartOf(part);
        QString status;
        const auto rows = shape.read(&status);
        // The status is checked before rows is dereferenced.
        if (platform::ShownFailure(status, this))
            return;
        list->setRows(*rows, shape.nameField, shape.keyField);
    }
    for (const auto &entry : lists_)
        entry.first->tickAll(true);
}

} // namespace lumora::insightdesk
