/*
 * Turns report settings into an UnchargedFilter, builds the from and where clauses for statements
 * over it, reads the tick lists and fills the export. UnchargedFilterOf collects the values from
 * named controls; UnchargedFrom and UnchargedConditions turn them into SQL and belong together,
 * because the conditions refer to the aliases a and d that the joins set. RunUnchargedStatement
 * runs a statement given as text or as a function that writes it. An UnchargedReportKind supplies
 * the prints, the layout and the parts of the filter line.
 */
#include "insightdesk/unchargedfilter.h"
#include "insightdesk/reportlines.h"

#include "db/connection.h"
#include "db/status.h"

namespace lumora::insightdesk {

namespace {

// "?, ?, ?" for keys, their values appended to *values.
QString Marks(const QStringList &keys, QVariantList *values) {
    // Keys 3 and 7 give "?, ?" and append 3 and 7 to *values in that order. No keys give an empty
    // text, which would leave an empty in (), so the caller handles an empty selection first.
    QStringList marks;
    for (const QString &key : keys) {
        marks << QStringLiteral("?");
        *values << key;
    }
    return marks.join(QStringLiteral(", "));
}

std::shared_ptr<db::RecordSet> Rows(const QString &sql, QString *status) {
    // A null result is replaced by an empty record set, so callers need no null test and have to
    // look at *status to learn of a failure.
    auto rows = db::QueryRows(sql, {}, status);
    return rows ? rows : std::make_shared<db::RecordSet>();
}

// A part of the filter line; a tick list shows "全部" when every entry is ticked, else the names joined by
// ",".
QPair<QString, QString> PartText(UnchargedPart part, const UnchargedFilter &f) {
    switch (part) {
    case UnchargedPart::Departments:
        return {QStringLiteral("部门"), report::TickListText(f.departments)};
    case UnchargedPart::Categories:
        return {QStringLiteral("商品类别"), report::TickListText(f.categories)};
    case UnchargedPart::Tables:
        return {QStringLiteral("台位"), report::TickListText(f.tables)};
    case UnchargedPart::Bill:
        return {QStringLiteral("帐单编号"), f.bill};
    case UnchargedPart::Waiter:
        return {QStringLiteral("服务员"), f.waiter};
    case UnchargedPart::Opener:
        return {QStringLiteral("开单人"), f.opener};
    case UnchargedPart::Cashier:
        return {QStringLiteral("收银员"), f.cashier};
    case UnchargedPart::Range:
        return {QStringLiteral("范围"), f.rangeText};
    case UnchargedPart::Type:
        return {QStringLiteral("类型"), f.typeText};
    case UnchargedPart::Cost:
        return {QStringLiteral("按成本"), f.cost};
    }
    return {};
}

} // namespace

UnchargedFilter UnchargedFilterOf(const report::ReportFilters &f, const UnchargedControls &c) {
    UnchargedFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.detail = f.detail;
    filter.categories = f.tick(kUnchargedCategories);
    filter.departments = f.tick(kUnchargedDepartments);
    filter.tables = f.tick(kUnchargedTables);
    filter.bill = f.text(c.bill);
    filter.waiter = f.text(c.waiter);
    filter.opener = f.text(c.opener);
    filter.cashier = f.text(c.cashier);
    // A report without a cost control leaves its name empty, and cost then keeps its default.
    if (!c.cost.isEmpty())
        filter.cost = f.text(c.cost);
    filter.rangeText = f.text(c.range);
    filter.typeText = f.text(c.type);
    return filter;
}

QString UnchargedBillTable(bool history) {
    return history ? QStringLiteral("kovarin_dingdan1") : QStringLiteral("kovarin_dingdan");
}

// The joins are inner, so a line whose item or category is missing drops out. The history flag has
// to reach both the bill table and the lines, or bills would be joined to lines of the other set.
QString UnchargedFrom(const UnchargedFilter &filter) {
    return QStringLiteral(" from ") + UnchargedBillTable(filter.history) + QStringLiteral(" a join ") +
           ReportLines(filter.history, QStringLiteral("b")) +
           QStringLiteral(" on b.deudnbr = a.udrfnbr join kovarin_sp c on c.sprfnbr = b.despnbr"
                          " join kovarin_splb d on d.usrfnbr = c.spusnbr");
}

report::Conditions UnchargedConditions(const UnchargedFilter &filter) {
    // Both ends of the window count. Each text test below is added only when something was
    // entered; an empty text leaves its column unrestricted.
    report::Conditions where;
    where.equals(QStringLiteral("a.udflag"), kUnchargedDone)
        .add(QStringLiteral("a.udjztime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("a.udjztime <= ?"), {filter.window.endText()});
    if (!filter.waiter.isEmpty())
        where.contains(QStringLiteral("a.udwaiter"), filter.waiter);
    if (!filter.opener.isEmpty())
        where.contains(QStringLiteral("a.uddcczy"), filter.opener);
    if (!filter.cashier.isEmpty())
        where.contains(QStringLiteral("a.udssy"), filter.cashier);
    if (!filter.bill.isEmpty())
        where.contains(QStringLiteral("a.udrfnbr"), filter.bill);
    where.keyList(QStringLiteral("d.usrfnbr"), filter.categories);
    // Three cases: all ticked adds nothing, none ticked adds 1 = 0 and so yields no rows, and some
    // ticked adds the two tests below.
    if (!filter.departments.all) {
        if (filter.departments.keys.isEmpty()) {
            where.add(QStringLiteral("1 = 0"));
        } else {
            // The same keys are bound once for each subquery: departments 3 and 7 make four
            // values. Each add takes its clause with its own list, so markers and values stay in
            // step. The tests are separate, so the table may qualify through 3 and the category
            // through 7.
            QVariantList areaKeys, categoryKeys;
            const QString areaMarks = Marks(filter.departments.keys, &areaKeys);
            const QString categoryMarks = Marks(filter.departments.keys, &categoryKeys);
            where.add(
                QStringLiteral("a.udtwh in (select t.thrfnbr from kovarin_th t join kovarin_syfrelation r"
                               " on r.syfsynbr = t.thsynbr where r.syffknbr in (") +
                    areaMarks + QStringLiteral("))"),
                areaKeys);
            where.add(QStringLiteral(
                          "d.usrfnbr in (select k.sfusnbr from kovarin_sfrelation1 k where k.sffknbr in (") +
                          categoryMarks + QStringLiteral("))"),
                      categoryKeys);
        }
    }
    where.keyList(QStringLiteral("a.udtwh"), filter.tables);
    return where;
}

std::shared_ptr<db::RecordSet> ReadTickCategories(QString *status) {
    // The key decides between equal usorder values, so the list keeps one order from run to run.
    return Rows(QStringLiteral("select usrfnbr, usname, usorder from kovarin_splb where ustype = '商品类'"
                               " order by usorder, usrfnbr"),
                status);
}

std::shared_ptr<db::RecordSet> ReadTickDepartments(QString *status) {
    return Rows(QStringLiteral("select fkrfnbr, fkname from kovarin_fkf order by fkorder, fkrfnbr"), status);
}

std::shared_ptr<db::RecordSet> ReadTickTables(QString *status) {
    return Rows(QStringLiteral("select thrfnbr, thtainum from kovarin_th order by thrfnbr"), status);
}

report::GridLayout UnchargedLinesLayout(QVector<report::ReportColumn> columns, const QString &groupField) {
    report::GridLayout layout;
    layout.columns = std::move(columns);
    // The merged column is fixed at position 0, so the caller's columns have to start with the one
    // that shows the group.
    report::GroupLevel level;
    level.field = groupField;
    level.mergeColumns = {0};
    layout.levels = {level};
    layout.zeroTotalsWhenEmpty = true;
    layout.subtotalsWhenEmpty = true;
    return layout;
}

QString UnchargedFilterText(const UnchargedReportKind &kind, const UnchargedFilter &f) {
    QList<QPair<QString, QString>> parts;
    for (const UnchargedPart part : kind.filterParts)
        parts << PartText(part, f);
    return report::FilterText(parts);
}

const report::ReportPrint &UnchargedPrintOf(const UnchargedReportKind &kind, bool detail) {
    // A kind with an empty type control gets the summary print even when detail is true.
    return detail && !kind.controls.type.isEmpty() ? kind.detail : kind.summary;
}

report::ExportHeads UnchargedHeads(const UnchargedReportKind &kind, bool detail) {
    return report::ReportHeads(UnchargedPrintOf(kind, detail),
                               static_cast<int>(kind.layout(detail).columns.size()));
}

report::WorkbookFill UnchargedWorkbook(const UnchargedReportKind &kind, const UnchargedFilter &filter,
                                       report::ExportTake take) {
    // Print and layout are both chosen by filter.detail, so template and columns belong to one
    // variant. take is moved from here and must not be read afterwards; the cost line is appended
    // to the header this call has already filled.
    report::WorkbookFill fill = report::ReportWorkbook(UnchargedPrintOf(kind, filter.detail),
                                                       kind.layout(filter.detail), std::move(take));
    if (kind.costLine)
        fill.header.push_back({3, 1, QStringLiteral("取消类型：") + filter.cost});
    fill.filterCaption = QStringLiteral("查询条件：  ");
    fill.filterText = UnchargedFilterText(kind, filter);
    return fill;
}

report::RunResult RunUnchargedStatement(const QString &sql, const QVariantList &values) {
    report::RunResult result;
    // On a null result, rows keeps its default and the status is what tells the caller about the
    // failure.
    auto rows = db::QueryRows(sql, values, &result.status);
    if (rows)
        result.rows = rows;
    return result;
}

report::RunResult RunUnchargedStatement(UnchargedStatement statement, const UnchargedFilter &filter) {
    QVariantList values;
    // statement returns the SQL and fills values in the same call, so it has to run before the
    // query.
    const QString sql = statement(filter, &values);
    return RunUnchargedStatement(sql, values);
}

} // namespace lumora::insightdesk
