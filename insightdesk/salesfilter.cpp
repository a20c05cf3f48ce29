/*
 * Turns the filters of one sales run into SQL, and its results into workbook parts. SalesFrom
 * supplies the joins under the aliases a, b, c and d, and SalesConditions writes its clauses
 * against those same aliases, so the two have to change together. RunSalesStatement executes what
 * a report's statement function builds, while SalesRunQuery packages layout and run for the form.
 * The print and filter line are chosen from the same SalesFilter, and the remaining functions read
 * the panel's lists or compute column texts. No state is kept between calls.
 */
#include "insightdesk/salesfilter.h"
#include "insightdesk/reportlines.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/texthelpers.h"
#include "report/reportexport.h"
#include "report/reportgrid.h"

namespace lumora::insightdesk {

namespace {

// Replaces a null result with an empty record set, so callers can dereference the answer; a
// failure shows only in status.
std::shared_ptr<db::RecordSet> Read(const QString &sql, QString *status) {
    auto rows = db::QueryRows(sql, {}, status);
    return rows ? rows : std::make_shared<db::RecordSet>();
}

} // namespace

// A group has one unit exactly when min and max agree. SQL's min and max skip NULL, so without
// coalesce a line in 瓶 and one with no unit would both report 瓶; with it they give "" and 瓶, and
// the mix stays visible.
QString SalesUnitRange() {
    return QStringLiteral(
        "min(coalesce(b.deunit, '')) as deunit, max(coalesce(b.deunit, '')) as deunitmax, "
        "min(coalesce(b.deunit2, '')) as deunit2, max(coalesce(b.deunit2, '')) as deunit2max");
}

// The text starts with a space so that it can follow a select list directly. The history flag has
// to pick both bills and lines, because the join pairs b.deudnbr with a.udrfnbr.
QString SalesFrom(bool history) {
    return QStringLiteral(" from ") + ReportBillTable(history) + QStringLiteral(" a join ") +
           ReportLines(history, QStringLiteral("b")) +
           QStringLiteral(" on b.deudnbr = a.udrfnbr join kovarin_sp c on c.sprfnbr = b.despnbr"
                          " join kovarin_splb d on d.usrfnbr = c.spusnbr");
}

// Conditions are added together with their values, so each placeholder and its value stay in step.
// The departments act twice, on the bill's table and on the line's category, and a line has to
// pass both.
report::Conditions SalesConditions(const SalesFilter &f) {
    report::Conditions where;
    where.equals(QStringLiteral("a.udflag"), kSalesDone)
        .add(QStringLiteral("a.udjztime >= ?"), {f.window.startText()})
        .add(QStringLiteral("a.udjztime <= ?"), {f.window.endText()})
        .add(QStringLiteral("b.dezsnbr is null and b.deutnbr is null"));
    AddStaffConditions(where, QStringLiteral("a"), f.orderTaker, f.waiter, f.cashier);
    if (!f.item.trimmed().isEmpty()) {
        // One pattern is bound three times, once for each placeholder. The escape clause %1
        // belongs to the pattern LikeContains makes, so typed wildcard characters are matched as
        // text.
        const QString pattern = db::LikeContains(f.item);
        where.add(
            QStringLiteral("b.despnbr in (select i.sprfnbr from kovarin_sp i where i.spzjnum like ?%1 or "
                           "i.spyxnum like ?%1 or i.spname_cn like ?%1)")
                .arg(db::kLikeEscape),
            {pattern, pattern, pattern});
    }
    where.keyList(QStringLiteral("d.usrfnbr"), f.categories);
    where.keyListThrough(QStringLiteral("a.udtwh"), QStringLiteral("select t.thrfnbr from kovarin_th t"),
                         QStringLiteral("t.thsynbr"), f.areas);
    where.keyListThrough(
        QStringLiteral("a.udtwh"),
        QStringLiteral("select t.thrfnbr from kovarin_th t join kovarin_syfrelation r on r.syfsynbr = "
                       "t.thsynbr"),
        QStringLiteral("r.syffknbr"), f.departments);
    // An IN test, not a join: a line whose category two ticked departments share counts once.
    where.keyListThrough(QStringLiteral("d.usrfnbr"),
                         QStringLiteral("select k.sfusnbr from kovarin_sfrelation1 k"),
                         QStringLiteral("k.sffknbr"), f.departments);
    where.keyList(QStringLiteral("a.udtwh"), f.tables);
    // Skipped when every method is ticked, since even an unrestricted subquery would drop bills
    // that have no payment row in the window.
    if (!f.methods.all) {
        // Built as a separate set so its where text can sit inside the subquery. Its values are
        // handed over with that text, which keeps them in the placeholder order of the whole
        // clause. With IN, a bill paid by two ticked methods still yields its lines once.
        report::Conditions paid;
        paid.equals(QStringLiteral("s.syflag"), kSalesLivePayment)
            .add(QStringLiteral("s.sytime >= ?"), {f.window.startText()})
            .add(QStringLiteral("s.sytime <= ?"), {f.window.endText()})
            .keyList(QStringLiteral("s.syfkfs"), f.methods);
        where.add(QStringLiteral("a.udrfnbr in (select s.syudnbr from ") + ReportPaymentTable(f.history) +
                      QStringLiteral(" s") + paid.where() + QLatin1Char(')'),
                  paid.values());
    }
    return where;
}

// The layout is made as soon as the query is asked for, the rows only when the inner function
// runs. That function holds its own copy of the filter, so later changes on the panel can't alter
// a run already prepared.
SalesQuery SalesRunQuery(SalesLayout layout, SalesRun run) {
    return [layout, run](const SalesFilter &filter) {
        return report::ReportQuery{layout(filter.detail),
                                   [run, filter](const report::RunToken &) { return run(filter); }};
    };
}

report::RunResult RunSalesStatement(QString (*statement)(const SalesFilter &, QVariantList *),
                                    const SalesFilter &filter) {
    // The statement fills values while it builds the SQL, so it is called in a step of its own. As
    // an argument beside values it would depend on C++'s unspecified evaluation order.
    QVariantList values;
    const QString sql = statement(filter, &values);
    return report::QueryResult(sql, values);
}

namespace {

// A part of the filter line under its caption.
QPair<QString, QString> Part(SalesPart part, const SalesReportKind &kind, const SalesFilter &f) {
    using enum SalesPart;
    // There is no default case, so a compiler can warn when a new SalesPart is left out.
    // OrderTaker breaks to the final return, which also gives the function a value on every path.
    switch (part) {
    case Type:
        return {QStringLiteral("类型"), f.typeText};
    case Areas:
        return {QStringLiteral("区域"), report::TickListText(f.areas)};
    case Departments:
        return {QStringLiteral("部门"), report::TickListText(f.departments)};
    case Categories:
        return {QStringLiteral("商品类别"), report::TickListText(f.categories)};
    case Tables:
        return {QStringLiteral("台位"), report::TickListText(f.tables)};
    case Methods: {
        // The note is added only for a narrowed list, because only then are bills selected by
        // payment. It warns that a bill paid partly by a ticked method is counted with its whole
        // amount.
        QString methods = report::TickListText(f.methods);
        if (!f.methods.all)
            methods += kind.methodNoteAfter + QStringLiteral("帐单有一笔所选方式的付款即整单计入");
        return {QStringLiteral("付款方式"), methods};
    }
    case Range:
        return {QStringLiteral("范围"), f.rangeText};
    case Waiter:
        return {QStringLiteral("服务员"), f.waiter};
    case Cashier:
        return {QStringLiteral("收银员"), f.cashier};
    case OrderTaker:
        break;
    }
    return {QStringLiteral("开单人"), f.orderTaker};
}

} // namespace

QString SalesFilterText(const SalesReportKind &kind, const SalesFilter &filter) {
    QList<QPair<QString, QString>> parts;
    for (const SalesPart part : kind.filterParts)
        parts.append(Part(part, kind, filter));
    return report::FilterText(parts) + kind.filterEnd;
}

// Answers a reference into kind.prints, so kind has to outlive its use, and prints needs at least
// one entry.
const report::ReportPrint &SalesPrintOf(const SalesReportKind &kind, const SalesFilter &filter) {
    // An unknown type text gives -1 and falls back to the first print. So does a type beyond the
    // list: with one print and the second type chosen, at is 1, not below the size 1, and becomes
    // 0.
    const qsizetype at = kind.shape.typeCombo.isEmpty() ? 0 : kind.shape.typeItems.indexOf(filter.typeText);
    return kind.prints.at(at < 0 || at >= kind.prints.size() ? 0 : at);
}

report::ExportHeads SalesHeads(const SalesReportKind &kind, const SalesFilter &filter) {
    return report::ReportHeads(SalesPrintOf(kind, filter));
}

// Consumes take. The filter line is set after ReportWorkbook has built the fill, so the kind's own
// text is the one that stays.
report::WorkbookFill SalesWorkbook(const SalesReportKind &kind, const SalesFilter &filter,
                                   const report::GridLayout &layout, report::ExportTake take) {
    report::WorkbookFill fill = report::ReportWorkbook(SalesPrintOf(kind, filter), layout, std::move(take));
    fill.filterText = SalesFilterText(kind, filter);
    return fill;
}

// Only rows of the type 商品类 are listed. The key as second sort column keeps categories with equal
// usorder in a fixed order.
std::shared_ptr<db::RecordSet> ReadSalesCategories(QString *status) {
    return Read(
        QStringLiteral("select usrfnbr, usname, usorder from kovarin_splb where ustype = '商品类' order "
                       "by usorder, usrfnbr"),
        status);
}

std::shared_ptr<db::RecordSet> ReadSalesDepartments(QString *status) {
    return Read(QStringLiteral("select fkrfnbr, fkname, fkorder from kovarin_fkf order by fkorder, fkrfnbr"),
                status);
}

// Tables sharing a number stay separate entries, ordered by key, because the filter compares keys
// and not numbers.
std::shared_ptr<db::RecordSet> ReadSalesTables(QString *status) {
    return Read(QStringLiteral("select thrfnbr, thtainum from kovarin_th order by thtainum, thrfnbr"),
                status);
}

// Goes to QueryRows directly and not through Read, so a null result is passed on to the caller.
std::shared_ptr<db::RecordSet> ReadSalesAreaGroups(QString *status) {
    return db::QueryRows(QStringLiteral("select sfrfnbr, sfname from kovarin_syfz order by sforder, sfrfnbr"),
                         {}, status);
}

std::function<QVariant(const db::RecordSet &)> WindowTimeOf(const QString &field) {
    return [field](const db::RecordSet &rows) -> QVariant {
        const QVariant v = rows.value(field);
        // The test is on the stored type, so a date held as text passes through unformatted.
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(report::kWindowTimeFormat);
        return v;
    };
}

// Works on whichever row the record set stands at when called. An amount of 15.00 over a quantity
// of 2 gives "7.50".
std::function<QVariant(const db::RecordSet &)> SalesAverage(const QString &amountField,
                                                            const QString &quantityField) {
    return [amountField, quantityField](const db::RecordSet &rows) -> QVariant {
        const auto amount = db::Money::FromValue(rows.value(amountField));
        const auto quantity = db::Quantity::FromValue(rows.value(quantityField));
        if (!amount || !quantity)
            return QVariant();
        // Divide answers nothing for a zero quantity, which becomes a NULL variant here and not a
        // number.
        const auto average = db::Divide<db::Money>(*amount, *quantity);
        return average ? QVariant(average->fixedText(2)) : QVariant();
    };
}

} // namespace lumora::insightdesk
