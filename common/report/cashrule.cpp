/*
 * Computes what each payment row leaves after change, charging change recorded on non-cash rows to
 * the first cash row.
 */
#include "report/cashrule.h"

namespace lumora::report {

bool IsCash(const QString &method) {
    qsizetype begin = 0, end = method.size();
    while (begin < end && method[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && method[end - 1] == QLatin1Char(' '))
        --end;
    return QStringView(method).sliced(begin, end - begin) == kCashMethod;
}

std::vector<db::Money> NetOfChange(const std::vector<PaymentRow> &rows) {
    std::vector<db::Money> net;
    net.reserve(rows.size());
    db::Money stray;
    std::size_t firstCash = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PaymentRow &row = rows[i];
        if (IsCash(row.method)) {
            net.push_back(row.paid - row.change);
            if (firstCash == rows.size())
                firstCash = i;
        } else {
            net.push_back(row.paid);
            stray += row.change;
        }
    }
    // Cash 100 with change 10 and a card row 50 with change 5 give 90 and 50, then 85 and 50;
    // without a cash row, the paid amounts stand.
    if (firstCash < rows.size())
        net[firstCash] -= stray;
    return net;
}

} // namespace lumora::report
