/*
 * Builds the gift report's form: the boxes named by GiftControls, a query and a workbook export
 * that both turn the form's filters into a LeakFilter, and last the tick lists, whose rows are
 * read during construction.
 */
#include "insightdesk/gifts.h"

namespace lumora::insightdesk {

QString GiftsExport(const report::ReportForm &form, const report::ReportFilters &filters,
                    report::WorkbookFill *fill) {
    return LeakExport(form, filters, GiftControls(), &GiftHeads, &GiftWorkbook, fill);
}

GiftsForm::GiftsForm(QWidget *parent) : report::ReportForm(kGiftForm, QStringLiteral("赠送报表"), parent) {
    const LeakControls c = GiftControls();
    addTypeCombo(c.type, QStringLiteral("类型"));
    AddLeakBoxes(this, c);
    setQuery([](const report::ReportFilters &f) {
        const LeakFilter filter = LeakFilterOf(f, GiftControls());
        // The lambda holds its own copy of the filter, so the run does not read the form's boxes
        // again.
        return report::ReportQuery{GiftLayout(filter.detail),
                                   [filter](const report::RunToken &) { return RunGifts(filter); }};
    });
    setWorkbookExport(GiftsExport);
    loadWindow(QDateTime::currentDateTime());
    AddLeakTickLists(this);
}

QWidget *MakeGiftsForm() {
    return new GiftsForm;
}

} // namespace lumora::insightdesk
