#include "insightdesk/cashierfilter.h"
#include "db/cashrule.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "insightdesk/reportlines.h"

#include <QHash>

namespace lumora::insightdesk {

namespace {

const QString kEveryEntry = QStringLiteral("--全部--");

} // namespace

CashierFilter CashierFilterFrom(const report::ReportFilters &filters, const QString &areaList) {
    CashierFilter f;
    f.window = filters.window;
    f.history = filters.history;
    f.detail = filters.detail;
    f.areas = filters.tick(areaList);
    f.bill = filters.text(QStringLiteral("Text11"));
    f.cashier = filters.text(QStringLiteral("Text2"));
    f.method = filters.picked(QStringLiteral("Combo1")) ? filters.text(QStringLiteral("Combo1")) : QString();
    f.methodTyped = filters.typed(QStringLiteral("Combo1"));
    return f;
}

report::Conditions CashierConditions(const CashierFilter &filter, BoxMatch boxes, bool withMethod) {
    report::Conditions where;
    where.add(QStringLiteral("s.sytime <= ?"), {filter.window.endText()})
        .add(QStringLiteral("s.sytime >= ?"), {filter.window.startText()})
        .equals(QStringLiteral("s.syflag"), kNormalPayment);
    if (!filter.areas.all) {
        report::Conditions areas;
        areas.keyList(QStringLiteral("t.thsynbr"), filter.areas);
        where.add(QStringLiteral("s.syudnbr in (select d.udrfnbr from ") + ReportBillTable(filter.history) +
                      QStringLiteral(" d join kovarin_th t on t.thrfnbr = d.udtwh") + areas.where() +
                      QStringLiteral(")"),
                  areas.values());
    }
    const auto box = [&](const QString &column, const QString &text) {
        if (text.isEmpty())
            return;
        if (boxes == BoxMatch::Part)
            where.contains(column, text);
        else
            where.equals(column, text);
    };
    box(QStringLiteral("s.syudnbr"), filter.bill);
    box(QStringLiteral("s.syy"), filter.cashier);
    if (withMethod && MethodChosen(filter)) {
        if (filter.methodTyped)
            where.contains(QStringLiteral("s.syfkfs"), filter.method);
        else
            where.equals(QStringLiteral("s.syfkfs"), filter.method);
    }
    return where;
}

QString MethodTest(const CashierFilter &filter, QVariantList *values, const QString &column) {
    if (!MethodChosen(filter))
        return {};
    report::Conditions test;
    if (filter.methodTyped)
        test.contains(column, filter.method);
    else
        test.equals(column, filter.method);
    *values += test.values();
    return test.joined();
}

QString CashNetSumOf(const CashierFilter &filter, QVariantList *values) {
    QVariantList inValues, same;
    const QString inReport = MethodTest(filter, &inValues);
    const QString cashInReport = MethodTest(filter, &same, QStringLiteral("c.syfkfs"));
    return db::CashNetSum(ReportPaymentTable(filter.history), inReport, cashInReport, inValues, values);
}

QString WhenInReport(const CashierFilter &filter, const QString &expression, QVariantList *values) {
    const QString test = MethodTest(filter, values);
    if (test.isEmpty())
        return expression;
    return QStringLiteral("case when ") + test + QStringLiteral(" then ") + expression +
           QStringLiteral(" end");
}

QString InReportColumn(const CashierFilter &filter, QVariantList *values) {
    const QString test = MethodTest(filter, values);
    if (test.isEmpty())
        return {};
    return QStringLiteral(", case when ") + test + QStringLiteral(" then 1 else 0 end as inreport");
}

std::shared_ptr<db::RecordSet> WithBillCash(std::shared_ptr<db::RecordSet> read) {
    const int bill = read->fieldIndex(QStringLiteral("syudnbr"));
    const int method = read->fieldIndex(QStringLiteral("syfkfs"));
    const int paid = read->fieldIndex(QStringLiteral("syfkjine"));
    const int change = read->fieldIndex(QStringLiteral("syzhl"));
    const int net = read->fieldIndex(QStringLiteral("xjye"));
    const int inReport = read->fieldIndex(QStringLiteral("inreport"));
    const db::RecordSet &rows = *read;
    const int count = rows.recordCount();
    struct Bill {
        int firstRow = -1; // the first row of the read that the report keeps
        db::BillCash cash;
    };
    QVector<Bill> bills;
    QHash<QString, int> billOf; // a bill's place in bills, plus one
    QVector<int> billOfRow(count, -1);
    // Nearly every bill has one row: room for as many bills as rows spares the table's growing.
    bills.reserve(count);
    billOf.reserve(count);
    QVariant lastKey;
    int last = -1;
    for (int r = 0; r < count; ++r) {
        const QVariant key = rows.value(r, bill);
        if (last < 0 || key != lastKey) {
            lastKey = key;
            int &slot = billOf[key.toString()]; // one look-up: 0 for a bill not met yet
            if (slot == 0) {
                bills.append(Bill{});
                slot = static_cast<int>(bills.size());
            }
            last = slot - 1;
        }
        const bool in = inReport < 0 || rows.value(r, inReport).toInt() == 1;
        Bill &b = bills[last];
        b.cash.add(rows.value(r, method).toString(), rows.value(r, paid), rows.value(r, change), in);
        if (in && b.firstRow < 0)
            b.firstRow = r;
        if (in)
            billOfRow[r] = last;
    }
    // The rows kept, in their order, arranged over the read (its cells shared, not copied): a bill's cash
    // net of change on its first row kept, the read's own 0 on its others.
    db::RecordSet::Builder cash({rows.fieldName(net)});
    cash.copy(rows, 0, net);
    std::vector<db::RecordSet::Pick> picks;
    picks.reserve(std::size_t(count));
    for (int r = 0, cashRows = 1; r < count; ++r) {
        if (billOfRow[r] < 0)
            continue;
        const Bill &b = bills[billOfRow[r]];
        if (b.firstRow == r)
            cash.add(db::CashNetOfChange(b.cash).bound());
        picks.push_back({r, b.firstRow == r ? cashRows++ : 0});
    }
    return std::make_shared<db::RecordSet>(db::RecordSet::Arranged(rows, cash.take(), std::move(picks)));
}

bool MethodChosen(const CashierFilter &filter) {
    return !filter.method.isEmpty() && filter.method != kEveryEntry;
}

QVector<report::ReportColumn> CashierAmountColumns(int twips, int cashTwips) {
    const QString zero = QStringLiteral("0");
    return {report::MoneyColumn(QStringLiteral("syys"), QStringLiteral("折前金额"), twips).nullAs(zero),
            report::MoneyColumn(QStringLiteral("syzhjine"), QStringLiteral("折后金额"), twips).nullAs(zero),
            report::MoneyColumn(QStringLiteral("syzhl"), QStringLiteral("找零金额"), twips).nullAs(zero),
            report::MoneyColumn(QStringLiteral("syml"), QStringLiteral("抹零金额"), twips).nullAs(zero),
            report::MoneyColumn(QStringLiteral("syfkjine"), QStringLiteral("收进金额"), twips).nullAs(zero),
            report::MoneyColumn(QStringLiteral("syss"), QStringLiteral("实收金额"), twips).nullAs(zero),
            report::MoneyColumn(QStringLiteral("xjye"), QStringLiteral("现金余额"), cashTwips).nullAs(zero)};
}

QString CashierFilterText(const report::ReportFilters &filters) {
    return report::FilterText({
        {QStringLiteral("区域"), report::TickListText(filters.tick(QStringLiteral("ListView1")),
                                                      report::EveryEntry::All, QStringLiteral(","))},
        {QStringLiteral("帐单编号"), filters.text(QStringLiteral("Text11"))},
        {QStringLiteral("收银员"), filters.text(QStringLiteral("Text2"))},
        {QStringLiteral("付款方式"), filters.text(QStringLiteral("Combo1"))},
        {QStringLiteral("类型"), filters.text(QStringLiteral("Combo2"))},
        {QStringLiteral("范围"), filters.text(QStringLiteral("Combo5"))},
    });
}

report::WorkbookFill CashierWorkbook(const QString &base, CashierSheet sheet) {
    report::WorkbookFill fill;
    fill.templateBaseName = base;
    fill.outputPrefix = base;
    fill.header = std::move(sheet.take.header);
    fill.firstDataRow = 5;
    fill.tableWidth = sheet.detail ? 11 : 8;
    fill.rows = std::move(sheet.take.rows);
    fill.groupMerge = report::GroupMerge::None;
    fill.signatureFirstColumn = sheet.detail ? 4 : 7;
    fill.signatureLastColumn = fill.tableWidth;
    fill.signature = report::SignatureText(sheet.take.userName);
    fill.filterBlock = true;
    fill.filterText = sheet.filterText;
    return fill;
}

QString CashierExport(const report::ReportForm &form, const report::TickList &areas, const QString &areaList,
                      const report::ReportFilters &filters, const report::ExportHeads &heads,
                      report::WorkbookFill *fill) {
    if (form.filled() && filters.tick(areaList).none())
        return areas.refusal();
    CashierSheet sheet;
    sheet.detail = filters.detail;
    sheet.take = report::TakeExport(form, filters, heads);
    if (!sheet.take.ok())
        return sheet.take.status;
    sheet.filterText = CashierFilterText(filters);
    *fill = CashierWorkbook(heads.report, std::move(sheet));
    return QString(db::kOk);
}

} // namespace lumora::insightdesk
