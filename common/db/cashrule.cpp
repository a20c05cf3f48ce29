#include "db/cashrule.h"

#include "db/connection.h"
#include "db/status.h"

#include <QStringView>
#include <algorithm>
#include <deque>

namespace lumora::db {

namespace {

// NetOfChange of each of rows, which hold every live row of their bills: each bill's rows taken in key
// order, as ReadNetOfChange reads them.
std::vector<Money> NetOfRowsByBill(const RecordSet &rows) {
    const int count = rows.recordCount();
    const int bill = rows.fieldIndex(QStringLiteral("syudnbr")),
              key = rows.fieldIndex(QStringLiteral("syrfnbr"));
    const int method = rows.fieldIndex(QStringLiteral("syfkfs")),
              paid = rows.fieldIndex(QStringLiteral("syfkjine"));
    const int change = rows.fieldIndex(QStringLiteral("syzhl"));
    // Each bill's rows chained in the rows' order: its first row in firsts, after row r the row next[r].
    // A bill is known by its number as the set keeps it: a view of the set's own text (which lives as
    // long as the set), or of one kept in otherKeys for a field of another kind.
    QHash<QStringView, int> lastOfBill; // a bill's last row met, plus one
    lastOfBill.reserve(count);
    std::deque<QString> otherKeys;
    std::vector<int> firsts, next(std::size_t(count), -1);
    for (int r = 0; r < count; ++r) {
        const RecordSet::Field number = rows.field(r, bill);
        int &last = lastOfBill[number.kind == RecordSet::Field::Text
                                   ? QStringView(*number.text)
                                   : QStringView(otherKeys.emplace_back(rows.value(r, bill).toString()))];
        if (last == 0)
            firsts.push_back(r);
        else
            next[std::size_t(last - 1)] = r;
        last = r + 1;
    }
    std::vector<Money> net(static_cast<std::size_t>(count));
    std::vector<int> billRows;
    std::vector<PaymentRow> payments;
    for (const int first : firsts) {
        billRows.clear();
        for (int r = first; r >= 0; r = next[std::size_t(r)])
            billRows.push_back(r);
        if (billRows.size() > 1)
            std::sort(billRows.begin(), billRows.end(), [&](int a, int b) {
                return rows.value(a, key).toString() < rows.value(b, key).toString();
            });
        payments.clear();
        for (const int r : billRows)
            payments.push_back({rows.value(r, method).toString(), Money::FromValueOrZero(rows.value(r, paid)),
                                Money::FromValueOrZero(rows.value(r, change))});
        const std::vector<Money> amounts = NetOfChange(payments);
        for (std::size_t i = 0; i < amounts.size(); ++i)
            net[std::size_t(billRows[i])] = amounts[i];
    }
    return net;
}

} // namespace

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

QString PaymentRowAmounts(const RecordSet &rows, const QString &table, const QString &bills,
                          const QVariantList &billValues, std::vector<Money> *amounts) {
    amounts->clear();
    if (bills.isEmpty()) {
        *amounts = NetOfRowsByBill(rows);
        return QString(kOk);
    }
    QHash<QString, Money> net;
    const QString status = ReadNetOfChange(table, bills, billValues, &net);
    if (!IsOk(status))
        return status;
    const int count = rows.recordCount(), key = rows.fieldIndex(QStringLiteral("syrfnbr"));
    amounts->reserve(std::size_t(count));
    std::vector<Money> own; // the rows' own bills, made only when a row was not read
    for (int r = 0; r < count; ++r) {
        const auto read = net.constFind(rows.value(r, key).toString());
        if (read != net.cend()) {
            amounts->push_back(*read);
            continue;
        }
        if (own.empty())
            own = NetOfRowsByBill(rows);
        amounts->push_back(own[std::size_t(r)]);
    }
    return QString(kOk);
}

} // namespace lumora::db
