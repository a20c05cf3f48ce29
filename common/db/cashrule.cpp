#include "db/cashrule.h"

#include "db/connection.h"
#include "db/status.h"

namespace lumora::db {

bool IsCash(const QString &method) {
    qsizetype begin = 0, end = method.size();
    while (begin < end && method[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && method[end - 1] == QLatin1Char(' '))
        --end;
    return QStringView(method).sliced(begin, end - begin) == kCashMethod;
}

std::vector<Money> NetOfChange(const std::vector<PaymentRow> &rows) {
    std::vector<Money> net;
    net.reserve(rows.size());
    Money stray;
    std::vector<std::size_t> cash; // the cash rows, in order
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PaymentRow &row = rows[i];
        if (IsCash(row.method)) {
            net.push_back(row.paid - row.change);
            cash.push_back(i);
        } else {
            net.push_back(row.paid);
            stray += row.change;
        }
    }
    if (cash.empty())
        return net;
    net[cash.front()] -= stray;
    // What a cash row lacks of its change comes off the cash of the bill's other cash rows.
    Money owed;
    for (std::size_t i : cash)
        if (net[i].isNegative()) {
            owed -= net[i];
            net[i] = Money();
        }
    for (std::size_t i : cash) {
        const Money taken = std::min(owed, net[i]);
        net[i] -= taken;
        owed -= taken;
    }
    net[cash.front()] -= owed; // more change than cash: the bill's cash stays what it was
    return net;
}

QString ReadNetOfChange(const QString &table, const QString &bills, const QVariantList &billValues,
                        QHash<QString, Money> *net) {
    net->clear();
    QString status;
    const auto all =
        QueryRows(QStringLiteral("select p.syudnbr, p.syrfnbr, p.syfkfs, p.syfkjine, p.syzhl from ") + table +
                      QStringLiteral(" p where p.syflag = ? and p.syudnbr in (") + bills +
                      QStringLiteral(") order by p.syudnbr, p.syrfnbr"),
                  QVariantList{QStringLiteral("正常")} + billValues, &status);
    if (!all)
        return status;
    QString bill;
    QStringList keys;
    std::vector<PaymentRow> payments;
    const auto close = [&] {
        const std::vector<Money> amounts = NetOfChange(payments);
        for (std::size_t i = 0; i < amounts.size(); ++i)
            net->insert(keys[static_cast<qsizetype>(i)], amounts[i]);
        keys.clear();
        payments.clear();
    };
    const int count = all->recordCount();
    net->reserve(count);
    for (int r = 0; r < count; ++r) {
        QString rowBill = all->value(r, 0).toString();
        if (rowBill != bill) {
            close();
            bill = std::move(rowBill);
        }
        keys << all->value(r, 1).toString();
        payments.push_back({all->value(r, 2).toString(), Money::FromValueOrZero(all->value(r, 3)),
                            Money::FromValueOrZero(all->value(r, 4))});
    }
    close();
    return QString(kOk);
}

} // namespace lumora::db
