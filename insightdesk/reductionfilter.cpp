/*
 * Turns the state of a reduction form into a ReductionFilter, and that filter into SQL conditions,
 * a filter line and a workbook. The table behind ReductionPartOf ties it together: it says which
 * filter field a part belongs to, so reading the form and writing the filter line both loop over a
 * report's description without naming single controls. A report's statement starts from
 * ReductionBills and then narrows it with AddReductionChoices.
 */
#include "insightdesk/reductionfilter.h"

#include "db/connection.h"
#include "db/masterlists.h"
#include "insightdesk/unchargedfilter.h"

namespace lumora::insightdesk {

// The enum value is the index into the table, so a new part needs its row at the same position:
// Bill is 5 and takes the sixth row. The table is built on the first call and lives until the
// program ends, so the reference can be kept.
const ReductionPartShape &ReductionPartOf(ReductionPart part) {
    using F = ReductionFilter;
    // In the order of ReductionPart; the category, department and table lists read as the exception
    // reports' do.
    static const ReductionPartShape shapes[] = {
        {"商品类别", &F::categories, nullptr, "类别名称", &ReadTickCategories, "usname", "usrfnbr"},
        {"区域", &F::areas, nullptr, "区域名称", &db::ReadAreaList, "syname", "syrfnbr"},
        {"部门", &F::departments, nullptr, "部门名称", &ReadTickDepartments, "fkname", "fkrfnbr"},
        {"促销类型", &F::types, nullptr, "促销类型", &ReadPromotionTypes, "cxname", "cxrfnbr"},
        {"台位", &F::tables, nullptr, "台位名称", &ReadTickTables, "thtainum", "thrfnbr"},
        {"帐单编号", nullptr, &F::bill},
        {"收银员", nullptr, &F::cashier},
        {"商品名称"},
        {"类型", nullptr, &F::typeText},
        {"范围", nullptr, &F::rangeText},
    };
    return shapes[static_cast<int>(part)];
}

// Goes through the kind's controls only, so a field whose control the form lacks keeps its default
// from ReductionFilter. The list or text is looked up by the control's object name, which must be
// the one the form registered.
ReductionFilter ReductionFilterOf(const report::ReportFilters &f, const ReductionReportKind &kind) {
    ReductionFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.detail = f.detail;
    for (const ReductionControl &control : kind.controls) {
        const ReductionPartShape &shape = ReductionPartOf(control.part);
        if (shape.ticks)
            filter.*shape.ticks = f.tick(control.name);
        else if (shape.text)
            filter.*shape.text = f.text(control.name);
    }
    return filter;
}

report::Conditions ReductionBills(const ReductionFilter &f) {
    report::Conditions where;
    where.add(QStringLiteral("a.udday >= ?"), {f.window.startText()})
        .add(QStringLiteral("a.udday <= ?"), {f.window.endText()})
        .equals(QStringLiteral("a.udflag"), QStringLiteral("完成"));
    return where;
}

void AddReductionChoices(report::Conditions &where, const ReductionFilter &f, const QString &category) {
    if (!category.isEmpty())
        where.keyList(category, f.categories);
    where.keyListThrough(QStringLiteral("a.udtwh"), QStringLiteral("select t.thrfnbr from kovarin_th t"),
                         QStringLiteral("t.thsynbr"), f.areas);
    // The two department conditions are independent. With only department 7 ticked, a line passes
    // when its table's area has a relation row to 7 and its category has one too. Joining these
    // relations to the main rows instead would repeat a line for each matching department and
    // inflate its sums.
    if (!category.isEmpty()) {
        where.keyListThrough(QStringLiteral("a.udtwh"),
                             QStringLiteral("select tf.thrfnbr from kovarin_th tf join kovarin_syfrelation rf"
                                            " on rf.syfsynbr = tf.thsynbr"),
                             QStringLiteral("rf.syffknbr"), f.departments);
        where.keyListThrough(category, QStringLiteral("select k.sfusnbr from kovarin_sfrelation1 k"),
                             QStringLiteral("k.sffknbr"), f.departments);
    }
    where.keyList(QStringLiteral("a.udtwh"), f.tables);
    // The typed text may stand anywhere in the number: 12 finds bill 20123 as well as 12.
    if (!f.bill.isEmpty())
        where.contains(QStringLiteral("a.udrfnbr"), f.bill);
    if (!f.cashier.isEmpty())
        where.contains(QStringLiteral("a.udssy"), f.cashier);
}

std::shared_ptr<db::RecordSet> ReadPromotionTypes(QString *status) {
    return db::QueryRows(QStringLiteral("select cxrfnbr, cxname from kovarin_cxlb order by cxrfnbr"), {},
                         status);
}

QString ReductionFilterText(const ReductionReportKind &kind, const ReductionFilter &f) {
    QList<QPair<QString, QString>> parts;
    for (const ReductionPart part : kind.filterParts) {
        const ReductionPartShape &shape = ReductionPartOf(part);
        // A part with neither pointer, as ItemName, still puts its caption into the line, followed
        // by an empty text.
        parts.append({shape.caption, shape.ticks  ? report::TickListText(f.*shape.ticks)
                                     : shape.text ? f.*shape.text
                                                  : QString()});
    }
    return report::FilterText(parts);
}

const report::ReportPrint &ReductionPrintOf(const ReductionReportKind &kind, bool detail) {
    // The && binds before the ?:, so the detail print is taken only when detail is asked for and
    // its template is named. The result refers into kind, which must outlive it.
    return detail && !kind.detail.templateName.isEmpty() ? kind.detail : kind.summary;
}

// The heads are made from the same mode's print and layout as the workbook, with the hidden fields
// removed, so that both describe the same columns.
report::ExportHeads ReductionHeads(const ReductionReportKind &kind, bool detail) {
    return report::ReportHeads(ReductionPrintOf(kind, detail),
                               report::ShownColumns(kind.layout(detail), kind.hiddenFields));
}

report::WorkbookFill ReductionWorkbook(const ReductionReportKind &kind, const ReductionFilter &filter,
                                       report::ExportTake take) {
    // The take is moved into the fill and is spent afterwards. The mode comes from filter.detail,
    // so the filter must be the one of the run whose rows were taken.
    report::WorkbookFill fill =
        report::ReportWorkbook(ReductionPrintOf(kind, filter.detail), kind.layout(filter.detail),
                               std::move(take), kind.hiddenFields);
    fill.filterCaption = kind.filterCaption;
    fill.filterText = ReductionFilterText(kind, filter);
    return fill;
}

} // namespace lumora::insightdesk
