/*
 * Sets or clears the gift reason on one line of an open bill. GiveLine and CancelLineGift both go
 * through markLine, which holds the bill and updates the line in one transaction.
 */
#include "frontcounter/gifts.h"

#include "db/guardedrows.h"
#include "db/status.h"
#include "frontcounter/billrecords.h"

namespace lumora::frontcounter {

using namespace lumora::db;

namespace {

Outcome markLine(const QString &billKey, const QString &lineKey, const QVariant &reason) {
    Outcome result;
    const QString status = RunTransaction([&] {
        // The bill is held before the update, so a bill that can't be held leaves its line
        // untouched.
        result = HoldOpenBill(billKey);
        if (!result.ok())
            return result.status;
        result = Write(
            QStringLiteral("update kovarin_detail set dezsnbr = ? where derfnbr = ? and deudnbr = ? and "
                           "(deutnbr is null or deutnbr = '')"),
            {reason, lineKey.trimmed(), billKey.trimmed()});
        // No matching row is refused when giving, but accepted when cancelling, where the null
        // reason marks the call.
        if (result.ok() && result.rows == 0 && !reason.isNull())
            result = Refusal(kLineGone);
        return result.status;
    });
    // Covers a transaction that fails although its statements succeeded, for instance at commit;
    // otherwise the caller would see success.
    if (!IsOk(status) && result.ok())
        result = Outcome{status};
    return result;
}

} // namespace

QString ReadGiftReasons(QVector<LineReason> *reasons) {
    reasons->clear();
    QString status;
    const auto rows = QueryRows(QStringLiteral("select zsname, zsrfnbr from kovarin_zs"), {}, &status);
    if (!rows)
        return status;
    // The query selects the name first, while LineReason takes the key first.
    for (const QVariantList &r : rows->rows())
        reasons->append({r.value(1).toString().trimmed(), r.value(0).toString()});
    return kOk;
}

Outcome GiveLine(const QString &billKey, const QString &lineKey, const QString &reasonKey) {
    if (reasonKey.trimmed().isEmpty())
        return Refusal(kNoGiftReasons);
    return markLine(billKey, lineKey, reasonKey.trimmed());
}

Outcome CancelLineGift(const QString &billKey, const QString &lineKey) {
    return markLine(billKey, lineKey, QVariant(QMetaType::fromType<QString>()));
}

} // namespace lumora::frontcounter
