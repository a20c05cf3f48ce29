/*
 * Builds the discount report's form, gives it a query and a workbook export, and fills its three
 * tick lists. The query and the export both turn the form's filters into a DiscountFilter through
 * DiscountFilterOf, so a run and its workbook read the mode and the ticks the same way. The
 * filter's detail flag then picks layout and statement. AddReductionLists creates the lists, and
 * LoadReductionLists fills them through the pointers it returned.
 */
#include "insightdesk/discountreport.h"

#include "db/masterlists.h"
#include "platform/messages.h"

#include <QDateTime>

namespace lumora::insightdesk {

namespace {

const QString kType = QStringLiteral("Combo4");
const QString kRange = QStringLiteral("Combo10");

} // namespace

ReductionLists AddReductionLists(report::ReportForm *form) {
    ReductionLists lists;
    lists.categories = form->addTickList(QStringLiteral("商品类别"), kReductionCategoryList,
                                         QStringLiteral("Check1"), QStringLiteral("类别名称"));
    lists.areas = form->addTickList(QStringLiteral("区域"), kReductionAreaList, QStringLiteral("Check2"),
                                    QStringLiteral("区域名称"));
    lists.departments = form->addTickList(QStringLiteral("部门"), kReductionDepartmentList,
                                          QStringLiteral("Check3"), QStringLiteral("部门名称"));
    return lists;
}

// Fills the lists one after the other and stops at the first read that fails, so lists filled
// before it keep their rows. The status is tested before that read's pointer is dereferenced.
bool LoadReductionLists(const ReductionLists &lists, QWidget *form) {
    QString status;
    const auto categories = ReadReductionCategories(&status);
    if (platform::ShownFailure(status, form))
        return false;
    lists.categories->setRows(*categories, QStringLiteral("usname"), QStringLiteral("usrfnbr"));
    const auto areas = db::ReadAreaList(&status);
    if (platform::ShownFailure(status, form))
        return false;
    lists.areas->setRows(*areas, QStringLiteral("syname"), QStringLiteral("syrfnbr"));
    const auto departments = ReadReductionDepartments(&status);
    if (platform::ShownFailure(status, form))
        return false;
    lists.departments->setRows(*departments, QStringLiteral("fkname"), QStringLiteral("fkrfnbr"));
    return true;
}

DiscountFilter DiscountFilterOf(const report::ReportFilters &f) {
    return ReductionFilterOf<DiscountFilter>(f, kType, kRange);
}

// Both modes put name, amount before, amount after and rate in columns 0 to 3, so the code after
// the branches can address the rate as columns[3]. The amounts are per unit, so their total
// divides sums: 100.00 for 2 and 30.00 for 1 show 50.00 and 30.00, and the total is 130.00 ÷ 3 =
// 43.33.
report::GridLayout DiscountLayout(bool detail) {
    report::GridLayout layout;
    report::ReportColumn rate;
    if (detail) {
        rate = report::RateColumn(QStringLiteral("dezkl"), "折扣率", 1300)
                   .nullAs("0")
                   .aligned(report::kLeftAligned);
        layout.columns = {report::TextColumn(QStringLiteral("despname"), "商品名称", 3750).nullAs("0"),
                          report::MoneyColumn(QStringLiteral("zqjine"), "折前金额", 1300)
                              .aligned(report::kLeftAligned)
                              .totalledAs(report::RatioOfSums(kDiscountBefore, kDiscountQuantity)),
                          report::MoneyColumn(QStringLiteral("dezhjine"), "折后金额", 1300)
                              .aligned(report::kLeftAligned)
                              .totalledAs(report::RatioOfSums(kDiscountAfter, kDiscountQuantity)),
                          rate,
                          report::DateColumn(QStringLiteral("udday"), "开单时间", 2000).nullAs("0"),
                          report::DateColumn(QStringLiteral("udjztime"), "结帐时间", 2000).nullAs("0")};
    } else {
        rate = report::RateColumn(QStringLiteral("zkpjzkl"), "平均折扣率", 2400)
                   .nullAs("0")
                   .aligned(report::kLeftAligned);
        layout.columns = {report::TextColumn(QStringLiteral("zkspname"), "商品名称", 4450).nullAs("0"),
                          report::MoneyColumn(QStringLiteral("zkpjzqjine"), "平均折前金额", 2400)
                              .aligned(report::kLeftAligned)
                              .totalledAs(report::RatioOfSums(kDiscountBefore, kDiscountQuantity)),
                          report::MoneyColumn(QStringLiteral("zkpjzhjine"), "平均折后金额", 2400)
                              .aligned(report::kLeftAligned)
                              .totalledAs(report::RatioOfSums(kDiscountAfter, kDiscountQuantity)),
                          rate};
    }
    // The rate of the sums: the amount after discount over the amount before, in percent.
    layout.columns[3].total = true;
    // With 80.00 of 100.00 and 150.00 of 300.00 the total is 230.00 ÷ 400.00 × 100 = 57.5, where
    // averaging the two rates would give 65.
    layout.columns[3].totalValue = report::RatioOfSums(kDiscountAfter, kDiscountBefore, 100);
    layout.columns[3].nullText = QString();
    // These columns supply the sums the ratios above refer to. They have no total of their own and
    // are appended last, so the shown columns keep their positions.
    for (const QString &field : {kDiscountBefore, kDiscountAfter})
        layout.columns
            << report::MoneyColumn(field, "", 0).totalled(false).nullAs("0").aligned(report::kLeftAligned);
    layout.columns << report::QuantityColumn(kDiscountQuantity, "", 0)
                          .totalled(false)
                          .nullAs("0")
                          .aligned(report::kLeftAligned);
    layout.columns[0].merge = true;
    return layout;
}

// On a failed take its status is returned and fill is left untouched. The take is moved into the
// workbook, so nothing may read it afterwards.
QString DiscountExport(const report::ReportForm &form, const report::ReportFilters &filters,
                       report::WorkbookFill *fill) {
    const DiscountFilter filter = DiscountFilterOf(filters);
    report::ExportTake take = report::TakeExport(form, filters, DiscountHeads(filter.detail));
    if (!take.ok())
        return take.status;
    *fill = DiscountWorkbook(filter, std::move(take));
    return QString(db::kOk);
}

DiscountReportForm::DiscountReportForm(QWidget *parent)
    : report::ReportForm(kDiscountForm, QStringLiteral("折扣报表"), parent) {
    addRangeCombo(kRange);
    // A drop-down list: a typed mode would run nothing.
    addTypeCombo(kType);
    lists_ = AddReductionLists(this);
    setHiddenFields({kDiscountBefore, kDiscountAfter, kDiscountQuantity});
    // The filter is captured by value, so a run keeps the choices it was started with, and its
    // rows match the layout built from the same detail flag.
    setQuery([](const report::ReportFilters &f) {
        const DiscountFilter filter = DiscountFilterOf(f);
        return report::ReportQuery{DiscountLayout(filter.detail), [filter](const report::RunToken &token) {
                                       return RunDiscountReport(filter, &token);
                                   }};
    });
    setWorkbookExport(DiscountExport);
    // Comes last, because it fills the lists that lists_ points to.
    load();
}

// The window is set before the lists are read, so it stands even when a read fails. After a full
// load everything is ticked, which sets no place condition on the first run.
void DiscountReportForm::load() {
    loadWindow(QDateTime::currentDateTime());
    if (!LoadReductionLists(lists_, this))
        return;
    for (report::TickList *list : {lists_.categories, lists_.areas, lists_.departments})
        list->tickAll(true);
}

QWidget *MakeDiscountReportForm() {
    return new DiscountReportForm;
}

} // namespace lumora::insightdesk
