#include "insightdesk/cashierfilter.h"

namespace lumora::insightdesk {

namespace {

const QString kCash = QStringLiteral("现金");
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

bool MethodChosen(const CashierFilter &filter) {
    return !filter.method.isEmpty() && filter.method != kEveryEntry;
}

bool CashInView(const CashierFilter &filter) {
    if (!MethodChosen(filter))
        return true;
    return filter.methodTyped ? kCash.contains(filter.method) : filter.method == kCash;
}

} // namespace lumora::insightdesk
