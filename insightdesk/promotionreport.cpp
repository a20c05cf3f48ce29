/*
 * Shows the promotion report as a form and hands its results on to a workbook. The constructor
 * adds the controls first, then sets the query and the export, and ends with load(), which fills
 * the lists those controls hold. Screen and workbook both turn the form's state into a
 * PromotionFilter through PromotionFilterOf and take their grouping from PromotionLayout, so a
 * change in either function reaches both.
 */
#include "insightdesk/promotionreport.h"

#include "insightdesk/discountreportrecords.h"
#include "platform/messages.h"

#include <QDateTime>

namespace lumora::insightdesk {

namespace {

const QString kType = QStringLiteral("Combo3");
const QString kRange = QStringLiteral("Combo6");
const QString kTypes = QStringLiteral("ListView2");

} // namespace

// ReductionFilterOf is given just the names of the type and range combos, so the ticked promotion
// types are added here.
PromotionFilter PromotionFilterOf(const report::ReportFilters &f) {
    PromotionFilter filter = ReductionFilterOf<PromotionFilter>(f, kType, kRange);
    filter.types = f.tick(kTypes);
    return filter;
}

// Fields are matched by name to the select lists of the two statements. PromotionHeads and
// PromotionWorkbook state the widths 12 and 3 themselves, so adding or dropping a column means
// changing them too.
report::GridLayout PromotionLayout(bool detail) {
    report::GridLayout layout;
    if (detail) {
        layout.columns = {
            report::TextColumn("cxname", "促销类型", 1000).nullAs("0"),
            report::TextColumn("udrfnbr", "帐单编号", 1200).nullAs("0"),
            report::TextColumn("spname_cn", "商品名称", 3000).nullAs("0"),
            report::TextColumn("deunit", "单位", 500),
            report::QuantityColumn("demany", "数量", 1200).nullAs("0").aligned(report::kLeftAligned),
            report::MoneyColumn("deprice", "单价", 1200)
                .totalled(false)
                .nullAs("0")
                .aligned(report::kLeftAligned),
            report::MoneyColumn("dejiajia", "加价", 1200)
                .totalled(false)
                .nullAs("0")
                .aligned(report::kLeftAligned),
            report::MoneyColumn("dejine", "折前金额", 1500).nullAs("0").aligned(report::kLeftAligned),
            report::MoneyColumn("dezhjine", "折后金额", 1500).nullAs("0").aligned(report::kLeftAligned),
            // The line keeps no time of its promotion: the bill's opening time.
            report::DateColumn("udday", "开单时间", 2000).nullAs("0"),
            report::TextColumn("deunit2", "辅助单位", 1500),
            report::QuantityColumn("demany2", "辅助数量", 1500).nullAs("0").aligned(report::kLeftAligned)};
        // Grouping by cxname relies on the detail statement ordering by type first, which brings
        // the rows of a type together.
        report::GroupLevel type;
        type.field = QStringLiteral("cxname");
        type.mergeColumns = {0};
        layout.levels = {type};
        // An empty detail still shows its "小计：" row above the "合计：" row.
        layout.subtotalsWhenEmpty = true;
    } else {
        layout.columns = {
            report::TextColumn("cxname", "促销类型", 4800).nullAs("0"),
            report::MoneyColumn("dejine", "折前金额", 3400).nullAs("0").aligned(report::kLeftAligned),
            report::MoneyColumn("dezhjine", "折后金额", 3400).nullAs("0").aligned(report::kLeftAligned)};
    }
    // Column 0 is cxname in both modes. This has to follow the branches, since the list is empty
    // before them.
    layout.columns[0].merge = true;
    return layout;
}

QString PromotionExport(const report::ReportForm &form, const report::ReportFilters &filters,
                        report::WorkbookFill *fill) {
    const PromotionFilter filter = PromotionFilterOf(filters);
    report::ExportTake take = report::TakeExport(form, filters, PromotionHeads(filter.detail));
    // Leaving here keeps the caller's fill untouched; it is assigned only once the take has
    // succeeded.
    if (!take.ok())
        return take.status;
    *fill = PromotionWorkbook(filter, std::move(take),
                              report::WorkbookGroupLevels(PromotionLayout(filter.detail)));
    return QString(db::kOk);
}

PromotionReportForm::PromotionReportForm(QWidget *parent)
    : report::ReportForm(kPromotionForm, QStringLiteral("促销报表"), parent) {
    addTypeCombo(kType);
    addRangeCombo(kRange);
    lists_ = AddReductionLists(this);
    types_ =
        addTickList(QStringLiteral("促销类型"), kTypes, QStringLiteral("Check4"), QStringLiteral("促销类型"));
    report::FormFrame frame;
    frame.countName = QStringLiteral("Label5");
    setFrame(frame);
    // The filter is captured by value, so the run works on the choices as they were when the query
    // was made, and the layout matches the statement's mode.
    setQuery([](const report::ReportFilters &f) {
        const PromotionFilter filter = PromotionFilterOf(f);
        return report::ReportQuery{PromotionLayout(filter.detail), [filter](const report::RunToken &token) {
                                       return RunPromotionReport(filter, &token);
                                   }};
    });
    setWorkbookExport(PromotionExport);
    load();
}

void PromotionReportForm::load() {
    loadWindow(QDateTime::currentDateTime());
    if (!LoadReductionLists(lists_, this))
        return;
    QString status;
    const auto types = ReadPromotionTypes(&status);
    if (platform::ShownFailure(status, this))
        return;
    // Rows go in before the ticking below, which can tick only entries already present. A failed
    // read above leaves the form with its window set but nothing ticked here.
    types_->setRows(*types, QStringLiteral("cxname"), QStringLiteral("cxrfnbr"));
    for (report::TickList *list : {lists_.categories, lists_.areas, lists_.departments, types_})
        list->tickAll(true);
}

QWidget *MakePromotionReportForm() {
    return new PromotionReportForm;
}

} // namespace lumora::insightdesk
