#include "insightdesk/gifts.h"

#include "db/status.h"

namespace lumora::insightdesk {

QString GiftsExport(const report::ReportForm &form, const report::ReportFilters &filters,
                    report::WorkbookFill *fill) {
    const LeakFilter filter = LeakFilterOf(filters, GiftControls());
    report::ExportTake take = report::TakeExport(form, filters, GiftHeads(filter.detail));
    if (!take.ok())
        return take.status;
    *fill = GiftWorkbook(filter, std::move(take));
    return QString(db::kOk);
}

GiftsForm::GiftsForm(QWidget *parent) : report::ReportForm(kGiftForm, QStringLiteral("赠送报表"), parent) {
    const LeakControls c = GiftControls();
    addTypeCombo(c.type, QStringLiteral("类型"));
    addRangeCombo(c.range);
    addTextBox(c.bill, QStringLiteral("帐单编号"));
    addStaffBox(c.waiter, QStringLiteral("服务员"));
    addStaffBox(c.opener, QStringLiteral("开单人"));
    addStaffBox(c.cashier, QStringLiteral("收银员"));
    setQuery([](const report::ReportFilters &f) {
        const LeakFilter filter = LeakFilterOf(f, GiftControls());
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
