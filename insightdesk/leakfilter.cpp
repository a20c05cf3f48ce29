/*
 * Turns a form's filters into the SQL conditions of a report on bill lines, and the shown rows
 * into a workbook. LeakFilterOf copies the form's values into a LeakFilter; LeakFrom and
 * LeakConditions build the joins and conditions from it and share the aliases a and d, so they
 * belong in one statement, which RunLeakStatement runs. For printing, LeakExport makes the filter
 * again from the filters it is handed, takes the rows from the form and passes both to the
 * report's workbook function. The other functions set up boxes, tick lists and grid columns.
 */
#include "insightdesk/leakfilter.h"
#include "insightdesk/reportlines.h"

#include "db/connection.h"
#include "db/status.h"
#include "platform/messages.h"

namespace lumora::insightdesk {

namespace {

// "?, ?, ?" for keys, their values appended to *values.
QString Marks(const QStringList &keys, QVariantList *values) {
    // No keys give an empty string, which would leave "in ()" in the statement, so the caller must
    // deal with an empty list first.
    QStringList marks;
    for (const QString &key : keys) {
        marks << QStringLiteral("?");
        *values << key;
    }
    return marks.join(QStringLiteral(", "));
}

// A failed read gives an empty record set instead of null, so callers may dereference the result;
// only *status tells a failure from a table without rows.
std::shared_ptr<db::RecordSet> Rows(const QString &sql, QString *status) {
    auto rows = db::QueryRows(sql, {}, status);
    return rows ? rows : std::make_shared<db::RecordSet>();
}

} // namespace

LeakFilter LeakFilterOf(const report::ReportFilters &f, const LeakControls &c) {
    LeakFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.detail = f.detail;
    filter.categories = f.tick(kLeakCategories);
    filter.departments = f.tick(kLeakDepartments);
    filter.tables = f.tick(kLeakTables);
    filter.bill = f.text(c.bill);
    filter.waiter = f.text(c.waiter);
    filter.opener = f.text(c.opener);
    filter.cashier = f.text(c.cashier);
    // A form without a cost box leaves c.cost empty, and the filter then keeps its default
    // kWithCost instead of an empty text.
    if (!c.cost.isEmpty())
        filter.cost = f.text(c.cost);
    filter.rangeText = f.text(c.range);
    filter.typeText = f.text(c.type);
    return filter;
}

// All joins are inner: a line whose item is missing, or whose item has no category row, does not
// appear in the report. The history flag goes to both the bill table and the lines, so that the
// two come from the same set of records.
QString LeakFrom(const LeakFilter &filter) {
    return QStringLiteral(" from ") + ReportBillTable(filter.history) + QStringLiteral(" a join ") +
           ReportLines(filter.history, QStringLiteral("b")) +
           QStringLiteral(" on b.deudnbr = a.udrfnbr join kovarin_sp c on c.sprfnbr = b.despnbr"
                          " join kovarin_splb d on d.usrfnbr = c.spusnbr");
}

// Each condition is added together with its values, so the order of the "?" marks and of the
// values stays the same whichever filters are set. Keep text and values in one call when adding a
// condition.
report::Conditions LeakConditions(const LeakFilter &filter) {
    report::Conditions where;
    where.equals(QStringLiteral("a.udflag"), kLeakDone)
        .add(QStringLiteral("a.udjztime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("a.udjztime <= ?"), {filter.window.endText()});
    // An empty box adds no condition, so bills whose column is NULL are still found; a typed text
    // leaves them out.
    if (!filter.waiter.isEmpty())
        where.contains(QStringLiteral("a.udwaiter"), filter.waiter);
    if (!filter.opener.isEmpty())
        where.contains(QStringLiteral("a.uddcczy"), filter.opener);
    if (!filter.cashier.isEmpty())
        where.contains(QStringLiteral("a.udssy"), filter.cashier);
    if (!filter.bill.isEmpty())
        where.contains(QStringLiteral("a.udrfnbr"), filter.bill);
    where.keyList(QStringLiteral("d.usrfnbr"), filter.categories);
    if (!filter.departments.all) {
        // No department ticked must find nothing. The condition that is never true says so without
        // an empty IN list.
        if (filter.departments.keys.isEmpty()) {
            where.add(QStringLiteral("1 = 0"));
        } else {
            // The keys are needed twice, once for each subquery, so each has its own marks and
            // values: departments 3 and 7 give "?, ?" in both and the values 3, 7, 3, 7. The two
            // tests are independent: a table served by 3 and a category linked to 7 pass together,
            // though no single department covers both.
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

std::shared_ptr<db::RecordSet> ReadLeakCategories(QString *status) {
    // The key follows usorder in the sort so that categories with the same order number keep a
    // fixed sequence.
    return Rows(QStringLiteral("select usrfnbr, usname, usorder from kovarin_splb where ustype = '商品类'"
                               " order by usorder, usrfnbr"),
                status);
}

std::shared_ptr<db::RecordSet> ReadLeakDepartments(QString *status) {
    return Rows(QStringLiteral("select fkrfnbr, fkname from kovarin_fkf order by fkorder, fkrfnbr"), status);
}

std::shared_ptr<db::RecordSet> ReadLeakTables(QString *status) {
    return Rows(QStringLiteral("select thrfnbr, thtainum from kovarin_th order by thrfnbr"), status);
}

// The opener's box is added at one of two places, before or after the waiter's, and exactly once
// for either value of openerFirst.
void AddLeakBoxes(report::ReportForm *form, const LeakControls &c, bool openerFirst) {
    form->addRangeCombo(c.range);
    form->addTextBox(c.bill, QStringLiteral("帐单编号"));
    if (openerFirst)
        form->addStaffBox(c.opener, QStringLiteral("开单人"));
    form->addStaffBox(c.waiter, QStringLiteral("服务员"));
    if (!openerFirst)
        form->addStaffBox(c.opener, QStringLiteral("开单人"));
    form->addStaffBox(c.cashier, QStringLiteral("收银员"));
}

QString LeakExport(const report::ReportForm &form, const report::ReportFilters &filters,
                   const LeakControls &controls, report::ExportHeads (*heads)(bool detail),
                   report::WorkbookFill (*workbook)(const LeakFilter &filter, report::ExportTake take),
                   report::WorkbookFill *fill) {
    // The filter is made from the filters passed in, not from the boxes as they stand now. Its
    // detail flag picks the heads, and the same filter goes to the workbook, so both describe the
    // same variant.
    const LeakFilter filter = LeakFilterOf(filters, controls);
    report::ExportTake take = report::TakeExport(form, filters, heads(filter.detail));
    // On failure *fill is left untouched and the status goes back as the message. The take is
    // moved only after this check.
    if (!take.ok())
        return take.status;
    *fill = workbook(filter, std::move(take));
    return QString(db::kOk);
}

void AddLeakTickLists(report::ReportForm *form) {
    report::TickList *categories = form->addTickList(QStringLiteral("商品类别"), kLeakCategories,
                                                     QStringLiteral("Check1"), QStringLiteral("类别名称"));
    report::TickList *departments = form->addTickList(QStringLiteral("部门"), kLeakDepartments,
                                                      QStringLiteral("Check3"), QStringLiteral("部门名称"));
    report::TickList *tables = form->addTickList(QStringLiteral("台位"), kLeakTables,
                                                 QStringLiteral("Check2"), QStringLiteral("台位名称"));
    // All three reads come before the first setRows, so a failure in any of them, even the last,
    // leaves all three lists unfilled and shows one message.
    QString status;
    const auto categoryRows = ReadLeakCategories(&status);
    if (platform::ShownFailure(status, form))
        return;
    const auto departmentRows = ReadLeakDepartments(&status);
    if (platform::ShownFailure(status, form))
        return;
    const auto tableRows = ReadLeakTables(&status);
    if (platform::ShownFailure(status, form))
        return;
    categories->setRows(*categoryRows, QStringLiteral("usname"), QStringLiteral("usrfnbr"));
    departments->setRows(*departmentRows, QStringLiteral("fkname"), QStringLiteral("fkrfnbr"));
    tables->setRows(*tableRows, QStringLiteral("thtainum"), QStringLiteral("thrfnbr"));
    // Ticking comes after the rows are set, because there is nothing to tick before. With every
    // department ticked, LeakConditions adds no department test.
    categories->tickAll(true);
    tables->tickAll(true);
    departments->tickAll(true);
}

// Field names are plain ASCII column names, while captions and null texts may be Chinese and must
// be read as UTF-8; fromLatin1 would garble them.
report::ReportColumn LeakText(const char *field, const char *caption, int twips, const char *nullText) {
    return report::TextColumn(QString::fromLatin1(field), QString::fromUtf8(caption), twips, false,
                              QString::fromUtf8(nullText));
}

report::ReportColumn LeakMoney(const char *field, const char *caption, int twips, bool total,
                               const char *nullText) {
    report::ReportColumn c = report::MoneyColumn(QString::fromLatin1(field), QString::fromUtf8(caption),
                                                 twips, QString::fromUtf8(nullText));
    c.total = total;
    return c;
}

report::ReportColumn LeakQuantity(const char *field, const char *caption, int twips, const char *nullText) {
    // A quantity is built as a totalled money column and only its kind is changed, so a change to
    // LeakMoney also reaches the quantities.
    report::ReportColumn c = LeakMoney(field, caption, twips, true, nullText);
    c.kind = report::ColumnKind::Quantity;
    return c;
}

report::ReportColumn LeakDate(const char *field, const char *caption, int twips) {
    report::ReportColumn c = LeakText(field, caption, twips);
    c.kind = report::ColumnKind::Date;
    return c;
}

report::GroupLevel LeakGroup(const QString &field) {
    report::GroupLevel level;
    level.field = field;
    // Only column 0 is merged, so a layout using this level should have the group's field as its
    // first column.
    level.mergeColumns = {0};
    return level;
}

// The take is passed by value and its header and rows are moved into the fill, so a caller that no
// longer needs it should pass it with std::move.
report::WorkbookFill LeakWorkbook(const QString &templateBaseName, const QString &outputPrefix,
                                  report::ExportTake take, const report::GridLayout &layout, int width,
                                  int signatureFirst, int signatureLast, const QString &filterText) {
    report::WorkbookFill fill;
    fill.templateBaseName = templateBaseName;
    fill.outputPrefix = outputPrefix;
    fill.header = std::move(take.header);
    fill.firstDataRow = 5;
    fill.tableWidth = width;
    fill.rows = std::move(take.rows);
    // The merges come from the same layout the grid uses, so sheet and grid group alike.
    fill.groupLevels = report::WorkbookGroupLevels(layout);
    fill.signatureFirstColumn = signatureFirst;
    fill.signatureLastColumn = signatureLast;
    // Only the header and rows were moved out above; userName is still intact here.
    fill.signature = report::SignatureText(take.userName);
    fill.filterBlock = true;
    fill.filterCaption = QStringLiteral("查询条件：  ");
    fill.filterText = filterText;
    return fill;
}

report::RunResult RunLeakStatement(const QString &sql, const QVariantList &values) {
    report::RunResult result;
    auto rows = db::QueryRows(sql, values, &result.status);
    // After a failed query result.rows keeps its initial value, and result.status, filled by the
    // query itself, carries the reason to the caller.
    if (rows)
        result.rows = rows;
    return result;
}

} // namespace lumora::insightdesk
