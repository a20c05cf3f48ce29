#include "insightdesk/promotionreport.h"

#include "insightdesk/discountreportrecords.h"
#include "platform/messages.h"

#include <QDateTime>

namespace lumora::insightdesk {

namespace {

const QString kType = QStringLiteral("Combo3");
const QString kRange = QStringLiteral("Combo6");
const QString kTypes = QStringLiteral("ListView2");

report::ReportColumn Column(const char *field, const char *caption, int twips,
                            report::ColumnKind kind = report::ColumnKind::Text, bool total = false) {
    report::ReportColumn c;
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    c.twips = twips;
    c.kind = kind;
    c.total = total;
    c.nullText = QStringLiteral("0");
    return c;
}

// A unit: a line without one shows nothing.
report::ReportColumn Unit(const char *field, const char *caption, int twips) {
    report::ReportColumn c = Column(field, caption, twips);
    c.nullText = QString();
    return c;
}

} // namespace

PromotionFilter PromotionFilterOf(const report::ReportFilters &f) {
    PromotionFilter filter = ReductionFilterOf<PromotionFilter>(f, kType, kRange);
    filter.types = f.tick(kTypes);
    return filter;
}

report::GridLayout PromotionLayout(bool detail) {
    using K = report::ColumnKind;
    report::GridLayout layout;
    if (detail) {
        layout.columns = {
            Column("cxname", "促销类型", 1000), Column("udrfnbr", "帐单编号", 1200),
            Column("spname_cn", "商品名称", 3000), Unit("deunit", "单位", 500),
            Column("demany", "数量", 1200, K::Quantity, true), Column("deprice", "单价", 1200, K::Money),
            Column("dejiajia", "加价", 1200, K::Money), Column("dejine", "折前金额", 1500, K::Money, true),
            Column("dezhjine", "折后金额", 1500, K::Money, true),
            // The line keeps no time of its promotion: the bill's opening time.
            Column("udday", "开单时间", 2000, K::Date), Unit("deunit2", "辅助单位", 1500),
            Column("demany2", "辅助数量", 1500, K::Quantity, true)};
        report::GroupLevel type;
        type.field = QStringLiteral("cxname");
        type.mergeColumns = {0};
        layout.levels = {type};
        // An empty detail still shows its "小计：" row above the "合计：" row.
        layout.subtotalsWhenEmpty = true;
    } else {
        layout.columns = {Column("cxname", "促销类型", 4800),
                          Column("dejine", "折前金额", 3400, K::Money, true),
                          Column("dezhjine", "折后金额", 3400, K::Money, true)};
    }
    layout.columns[0].merge = true;
    return layout;
}

QString PromotionExport(const report::ReportForm &form, const report::ReportFilters &filters,
                        report::WorkbookFill *fill) {
    const PromotionFilter filter = PromotionFilterOf(filters);
    report::ExportTake take = report::TakeExport(form, filters, PromotionHeads(filter.detail));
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
    types_->setRows(*types, QStringLiteral("cxname"), QStringLiteral("cxrfnbr"));
    for (report::TickList *list : {lists_.categories, lists_.areas, lists_.departments, types_})
        list->tickAll(true);
}

QWidget *MakePromotionReportForm() {
    return new PromotionReportForm;
}

} // namespace lumora::insightdesk
