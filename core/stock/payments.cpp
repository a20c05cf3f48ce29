#include "stock/payments.h"

#include "db/guardedrows.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "stock/bookstock.h"
#include "stock/voucherqueries.h"
#include "stock/voucherrecords.h"

#include <algorithm>

namespace lumora::stock {

using namespace lumora::db;

namespace {

QString timeText(const QVariant &value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(kStockTimeFormat);
    // The engines' date-times come as that text already (the formatting of each costs more than the read,
    // and a local time made to check one costs more again). A time the local clock skips reads invalid
    // below too, and so comes back as its text all the same.
    if (const QString text = value.toString().trimmed(); IsStockTime(text))
        return text;
    const QDateTime at = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
    return at.isValid() ? at.toString(kStockTimeFormat) : value.toString().trimmed();
}

// A field's text, trimmed: a text read where the set keeps it rather than through a QVariant (a
// listing is a few dozen rows read in tens of microseconds).
QString textAt(const RecordSet &rs, int row, int column) {
    const RecordSet::Field field = rs.field(row, column);
    return field.kind == RecordSet::Field::Text ? field.text->trimmed()
                                                : rs.value(row, column).toString().trimmed();
}

// A field's amount: none for NULL, else as Money::FromValueOrZero reads it, a real (as SQLite keeps one)
// taken as it is rather than through a QVariant (db::FigureOf).
std::optional<Money> moneyAt(const RecordSet &rs, int row, int column) {
    const RecordSet::Field field = rs.field(row, column);
    if (field.kind == RecordSet::Field::Null)
        return std::nullopt;
    return db::FigureOf<Money>(rs, row, column, field).value_or(Money());
}

// A stored time as timeText gives it, its text taken as it is kept where it is one already.
QString timeAt(const RecordSet &rs, int row, int column) {
    if (QString text = textAt(rs, row, column); IsStockTime(text))
        return text;
    return timeText(rs.value(row, column));
}

// The rows of the statement, each made by rowOf from the set and the row's place.
template <class Row, class RowOf>
QString readRows(const QString &statement, const QVariantList &values, QVector<Row> *rows, RowOf rowOf) {
    rows->clear();
    QString status;
    const auto rs = QueryRows(statement, values, &status);
    if (!IsOk(status))
        return status;
    const int count = rs->recordCount();
    rows->reserve(count);
    for (int r = 0; r < count; ++r)
        rows->push_back(rowOf(*rs, r));
    return kOk;
}

const QString kVoucherColumns =
    QStringLiteral("select ylmarfnbr, ylmatype, ylmadate, ylmajsr, yljine, ylmadesc from kovarin_ylmaster ");
const QString kPaymentColumns =
    QStringLiteral("select yfrfnbr, yfjine, yfjsr, yfdate, yfflag from kovarin_yfjl ");

QString readVouchers(const QString &statement, const QVariantList &values, QVector<PaymentVoucher> *rows) {
    // The fields by their places in kVoucherColumns.
    return readRows(statement, values, rows, [](const RecordSet &rs, int r) {
        return PaymentVoucher{textAt(rs, r, 0), textAt(rs, r, 1), textAt(rs, r, 3),
                              textAt(rs, r, 5), timeAt(rs, r, 2), moneyAt(rs, r, 4)};
    });
}

QString readPayments(const QString &statement, const QVariantList &values, QVector<Payment> *rows) {
    // The fields by their places in kPaymentColumns.
    return readRows(statement, values, rows, [](const RecordSet &rs, int r) {
        return Payment{textAt(rs, r, 0), textAt(rs, r, 2), textAt(rs, r, 4), timeAt(rs, r, 3),
                       moneyAt(rs, r, 1)};
    });
}

// Moves the supplier's payable balance by change inside the write's transaction: a payment lowers
// it, its void raises it again. Without the supplier's row the write is refused with gone.
QString movePayable(const QString &supplier, const Money &change, const QString &gone, Outcome *outcome) {
    const Outcome payable = Write(
        QStringLiteral("update kovarin_ghs set hgyfye = round(coalesce(hgyfye, 0) + ?, 2) where hgrfnbr = ?"),
        {change.bound(), supplier});
    if (!payable.ok())
        return payable.status;
    if (payable.rows != 1) {
        *outcome = Refusal(gone);
        return outcome->status;
    }
    return kOk;
}

// What a write's transaction ended in: nothing wrong, the refusal that ended it, or its failure.
Outcome endOf(const QString &done, const Outcome &refusal) {
    if (IsOk(done))
        return {};
    if (refusal.refused && refusal.status == done)
        return refusal;
    return {done};
}

} // namespace

KeyFormat PaymentKeyOf(const QDate &date) {
    return {QStringLiteral("kovarin_yfjl"),
            QStringLiteral("yfrfnbr"),
            date.toString(QStringLiteral("yyyyMMdd")),
            3,
            {QStringLiteral("kovarin_yfjl1")}};
}

QString UnpaidCondition(const QString &column) {
    return QStringLiteral("(%1 is null or trim(%1) = '')").arg(column);
}

Money NetOf(const QVector<PaymentVoucher> &vouchers) {
    Money net;
    for (const PaymentVoucher &v : vouchers)
        if (v.amount)
            net += v.type == kInbound ? *v.amount : -*v.amount;
    return net;
}

QString ReadUnpaidVouchers(const QString &supplier, const QString &start, const QString &end,
                           QVector<PaymentVoucher> *rows) {
    return readVouchers(kVoucherColumns + QStringLiteral("where ylmaghs = ? and ") + UnpaidCondition() +
                            QStringLiteral(" and ylmadate >= ? and ylmadate <= ? and ylmatype in (?, ?) and "
                                           "ylmaflag = ? order by ylmatype, ylmadate, ylmarfnbr"),
                        {supplier.trimmed(), start, end, kInbound, kReturn, kValid}, rows);
}

Outcome SavePayment(const PaymentDraft &draft, SavedPayment *saved) {
    if (saved)
        *saved = {};
    QStringList vouchers;
    for (const QString &v : draft.vouchers)
        if (const QString key = v.trimmed(); !key.isEmpty() && !vouchers.contains(key))
            vouchers << key;
    if (vouchers.isEmpty())
        return Refusal(kChooseVouchersToPay);
    const QString handler = draft.handler.trimmed();
    if (handler.isEmpty())
        return Refusal(kNoOperator);
    if (!draft.at.isValid())
        return Refusal(QStringLiteral("日期不正确！"));
    const QString supplier = draft.supplier.trimmed();
    // Always the same order, so that two stations paying overlapping vouchers take their rows alike.
    vouchers.sort();

    SavedPayment result;
    Outcome outcome;
    const QString done = RunTransaction([&]() -> QString {
        result = {};
        outcome = {};
        const Outcome inserted = InsertWithNewKey(
            PaymentKeyOf(draft.at.date()),
            QStringLiteral("insert into kovarin_yfjl (yfrfnbr, yfhgnbr, yfjsr, yfdate, yfjine, yfflag) "
                           "values (?, ?, ?, ?, 0, ?)"),
            {supplier, handler, draft.at.toString(kStockTimeFormat), kValid}, &result.key);
        if (!inserted.ok())
            return inserted.status;

        // Only a valid voucher of this supplier that no payment has settled is taken.
        for (const QString &voucher : std::as_const(vouchers)) {
            const Outcome linked =
                Write(QStringLiteral("update kovarin_ylmaster set ylyfnbr = ? where ylmarfnbr = ? and ") +
                          UnpaidCondition() +
                          QStringLiteral(" and ylmaflag = ? and ylmaghs = ? and ylmatype in (?, ?)"),
                      {result.key, voucher, kValid, supplier, kInbound, kReturn});
            if (!linked.ok())
                return linked.status;
            if (linked.rows == 1)
                result.linked << voucher;
        }
        if (result.linked.isEmpty()) {
            outcome = Refusal(kVouchersTakenMeanwhile);
            return outcome.status;
        }

        // The amount of what was linked, as it stands inside this transaction.
        QVector<PaymentVoucher> linked;
        if (const QString read =
                readVouchers(kVoucherColumns + QStringLiteral("where ylyfnbr = ?"), {result.key}, &linked);
            !IsOk(read))
            return read;
        result.amount = NetOf(linked);
        const Outcome amount = Write(QStringLiteral("update kovarin_yfjl set yfjine = ? where yfrfnbr = ?"),
                                     {result.amount.bound(), result.key});
        if (!amount.ok())
            return amount.status;
        if (amount.rows != 1)
            return StatusText(err::InvalidArgument, QStringLiteral("付款记录未写入"));

        return movePayable(supplier, -result.amount, kSupplierGone, &outcome);
    });
    const Outcome ended = endOf(done, outcome);
    if (ended.ok() && saved)
        *saved = result;
    return ended;
}

QString QueryPayments(const PaymentFilter &filter, QVector<Payment> *rows) {
    QString statement = kPaymentColumns + QStringLiteral("where yfhgnbr = ? and yfdate >= ? and yfdate <= ?");
    QVariantList values{filter.supplier.trimmed(), filter.start, filter.end};
    if (!filter.handler.isEmpty()) {
        statement += QStringLiteral(" and yfjsr like ?") + db::kLikeEscape;
        values << db::LikeContains(filter.handler.trimmed());
    }
    if (!filter.state.isEmpty()) {
        statement += QStringLiteral(" and yfflag = ?");
        values << filter.state.trimmed();
    }
    return readPayments(statement + QStringLiteral(" order by yfrfnbr"), values, rows);
}

QString ReadValidPayments(const QString &supplier, QVector<Payment> *rows) {
    return readPayments(
        kPaymentColumns +
            QStringLiteral("where yfflag = ? and yfhgnbr = ? order by yfdate desc, yfrfnbr desc"),
        {kValid, supplier.trimmed()}, rows);
}

Money ValidTotal(const QVector<Payment> &rows) {
    Money total;
    for (const Payment &p : rows)
        if (p.state == kValid && p.amount)
            total += *p.amount;
    return total;
}

QString ReadPaymentVouchers(const QString &paymentKey, QVector<PaymentVoucher> *rows) {
    return readVouchers(kVoucherColumns +
                            QStringLiteral("where ylyfnbr = ? order by ylmatype, ylmadate, ylmarfnbr"),
                        {paymentKey.trimmed()}, rows);
}

Outcome VoidPayment(const QString &paymentKey, qint64 *released) {
    if (released)
        *released = 0;
    const QString key = paymentKey.trimmed();
    Outcome outcome;
    qint64 freed = 0;
    const QString done = RunTransaction([&]() -> QString {
        outcome = {};
        freed = 0;
        const Outcome voided =
            Write(QStringLiteral("update kovarin_yfjl set yfflag = ? where yfrfnbr = ? and yfflag = ?"),
                  {kVoid, key, kValid});
        if (!voided.ok())
            return voided.status;
        QString status;
        const auto rs = QueryRows(
            QStringLiteral("select yfhgnbr, yfjine from kovarin_yfjl where yfrfnbr = ?"), {key}, &status);
        if (!IsOk(status))
            return status;
        if (voided.rows != 1) {
            outcome = Refusal(rs->eof() ? kPaymentGone : kPaymentAlreadyVoid);
            return outcome.status;
        }
        const QString supplier = rs->text(QStringLiteral("yfhgnbr")).trimmed();
        const Money amount = Money::FromValueOrZero(rs->value(QStringLiteral("yfjine")));

        const Outcome unlinked =
            Write(QStringLiteral("update kovarin_ylmaster set ylyfnbr = null where ylyfnbr = ?"), {key});
        if (!unlinked.ok())
            return unlinked.status;
        freed = unlinked.rows;

        return movePayable(supplier, amount, kVoidSupplierGone, &outcome);
    });
    const Outcome ended = endOf(done, outcome);
    if (ended.ok() && released)
        *released = freed;
    return ended;
}

} // namespace lumora::stock
