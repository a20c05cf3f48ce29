#include "insightdesk/cashierfilter.h"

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

QString PaymentTable(bool history) {
    return history ? QStringLiteral("kovarin_sybb1") : QStringLiteral("kovarin_sybb");
}

QString BillTable(bool history) {
    return history ? QStringLiteral("kovarin_dingdan1") : QStringLiteral("kovarin_dingdan");
}

report::Conditions CashierConditions(const CashierFilter &filter, BoxMatch boxes) {
    report::Conditions where;
    where.add(QStringLiteral("s.sytime <= ?"), {filter.window.endText()})
        .add(QStringLiteral("s.sytime >= ?"), {filter.window.startText()})
        .equals(QStringLiteral("s.syflag"), kNormalPayment);
    if (!filter.areas.all) {
        report::Conditions areas;
        areas.keyList(QStringLiteral("t.thsynbr"), filter.areas);
        where.add(QStringLiteral("s.syudnbr in (select d.udrfnbr from ") + BillTable(filter.history) +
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
    if (MethodChosen(filter)) {
        if (filter.methodTyped)
            where.contains(QStringLiteral("s.syfkfs"), filter.method);
        else
            where.equals(QStringLiteral("s.syfkfs"), filter.method);
    }
    return where;
}

QString BillChangeOfRow(const CashierFilter &filter) {
    return QStringLiteral("(select coalesce(sum(c.syzhl), 0) from ") + PaymentTable(filter.history) +
           QStringLiteral(" c where c.syudnbr = s.syudnbr and c.syflag = ?)");
}

bool MethodChosen(const CashierFilter &filter) {
    return !filter.method.isEmpty() && filter.method != kEveryEntry;
}

bool CashInView(const CashierFilter &filter) {
    if (!MethodChosen(filter))
        return true;
    return filter.methodTyped ? kCashMethodName.contains(filter.method) : filter.method == kCashMethodName;
}

report::ReportColumn CashierTextColumn(const QString &field, const QString &caption, int twips, bool merge) {
    return report::TextColumn(field, caption, twips, merge, QStringLiteral("0"));
}

report::ReportColumn CashierMoneyColumn(const QString &field, const QString &caption, int twips) {
    return report::MoneyColumn(field, caption, twips, QStringLiteral("0"));
}

} // namespace lumora::insightdesk
