#include "dining/gifts.h"

#include "db/guardedrows.h"
#include "db/status.h"
#include "dining/billrecords.h"

namespace lumora::dining {

using namespace lumora::db;

namespace {

// Runs the statement on the line (its values end with the line and the bill key) behind the bill's
// state guard, the rows it names held (db::HoldReferences); with mustFind a line no longer on the
// bill is refused.
Outcome markLine(const QString &billKey, const QString &lineKey, const QString &sql, QVariantList values,
                 bool mustFind, const QVector<Reference> &named = {}) {
    values << lineKey.trimmed() << billKey.trimmed();
    Outcome result;
    const QString status = RunTransaction([&] {
        result = HoldOpenBill(billKey);
        if (result.ok())
            result = HoldReferences(named);
        if (!result.ok())
            return result.status;
        result = Write(sql, values);
        if (result.ok() && result.rows == 0 && mustFind)
            result = Refusal(kLineGone);
        return result.status;
    });
    if (!IsOk(status) && result.ok())
        result = Outcome{status};
    return result;
}

const QString kOnLine =
    QStringLiteral(" where derfnbr = ? and deudnbr = ? and (deutnbr is null or deutnbr = '')");

} // namespace

QString ReadGiftReasons(QVector<LineReason> *reasons) {
    reasons->clear();
    QString status;
    const auto rows = QueryRows(QStringLiteral("select zsname, zsrfnbr from kovarin_zs"), {}, &status);
    if (!rows)
        return status;
    for (const QVariantList &r : rows->rows())
        reasons->append({r.value(1).toString().trimmed(), r.value(0).toString()});
    return kOk;
}

Outcome GiveLine(const QString &billKey, const QString &lineKey, const QString &reasonKey,
                 GiftAmounts amounts) {
    if (reasonKey.trimmed().isEmpty())
        return Refusal(kNoGiftReasons);
    // The reason chosen from the list, held against its delete at another station.
    const QVector<Reference> reason{
        {QStringLiteral("kovarin_zs"), QStringLiteral("zsrfnbr"), reasonKey.trimmed(), kGiftReasonGone}};
    if (amounts == GiftAmounts::Zeroed)
        return markLine(billKey, lineKey,
                        QStringLiteral("update kovarin_detail set dezsnbr = ?, dezkl = 0, dezhjine = 0") +
                            kOnLine,
                        {reasonKey.trimmed()}, true, reason);
    return markLine(billKey, lineKey, QStringLiteral("update kovarin_detail set dezsnbr = ?") + kOnLine,
                    {reasonKey.trimmed()}, true, reason);
}

Outcome CancelLineGift(const QString &billKey, const QString &lineKey) {
    // The zeroed amounts come back before the mark goes: MariaDB assigns from left to right with the
    // values already set, so dezsnbr is cleared last.
    return markLine(billKey, lineKey,
                    QStringLiteral("update kovarin_detail set "
                                   "dezhjine = case when coalesce(trim(dezsnbr), '') <> '' and dezkl = 0 "
                                   "then dejine else dezhjine end, "
                                   "dezkl = case when coalesce(trim(dezsnbr), '') <> '' and dezkl = 0 "
                                   "then 100 else dezkl end, "
                                   "dezsnbr = null") +
                        kOnLine,
                    {}, false);
}

} // namespace lumora::dining
