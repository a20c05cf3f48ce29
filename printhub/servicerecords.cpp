#include "printhub/servicerecords.h"

#include "db/connection.h"
#include "db/filehelpers.h"
#include "db/keycodes.h"
#include "db/printfailures.h"
#include "db/status.h"
#include "printhub/dispatcher.h"

#include <QDateTime>

namespace lumora::printhub {

QString ReadHouseName(QString *name) {
    QString status;
    const auto rows =
        db::QueryRows(QStringLiteral("select uqname_cn from kovarin_qyxx order by uqrfnbr"), {}, &status);
    if (!rows)
        return status;
    name->clear();
    if (rows->recordCount() > 0) {
        rows->moveFirst();
        *name = TrimBlanks(rows->text(QStringLiteral("uqname_cn")));
    }
    return db::kOk;
}

QueueSummary ReadQueueSummary() {
    QueueSummary summary;
    // Failed as the desks count them (db/printfailures.h).
    QString failed;
    QVariantList failedValues;
    summary.status = db::FailedTicketCondition(&failed, &failedValues);
    if (!db::IsOk(summary.status))
        return summary;
    const auto counts =
        db::QueryRows(QStringLiteral("select count(*) as waiting, coalesce(sum(case when ") + failed +
                          QStringLiteral(" then 1 else 0 end), 0) as failed, "
                                         "coalesce(sum(case when ddstate = ? then 1 else 0 end), 0) as never "
                                         "from kovarin_dayinduilie"),
                      failedValues + QVariantList{kStateNeverPrints}, &summary.status);
    if (!counts)
        return summary;
    counts->moveFirst();
    summary.waiting = counts->value(QStringLiteral("waiting")).toInt();
    summary.failed = counts->value(QStringLiteral("failed")).toInt();
    summary.neverPrints = counts->value(QStringLiteral("never")).toInt();
    if (summary.failed == 0)
        return summary;
    const auto first = db::QueryRows(
        QStringLiteral(
            "select ddrfnbr, ddtype, ddstate, ddreason, ddattempts from kovarin_dayinduilie where ") +
            failed + QStringLiteral(" order by ddrfnbr limit 1"),
        failedValues, &summary.status);
    if (!first)
        return summary;
    if (first->recordCount() > 0) {
        first->moveFirst();
        summary.failedKey = first->text(QStringLiteral("ddrfnbr"));
        summary.failedKind = TrimBlanks(first->text(QStringLiteral("ddtype")));
        summary.failedReason = db::FailedTicketReason(first->text(QStringLiteral("ddstate")),
                                                      first->text(QStringLiteral("ddreason")));
        summary.failedAttempts = first->value(QStringLiteral("ddattempts")).toInt();
    }
    return summary;
}

namespace {

// The log line of a request removed unprinted (the queue emptied, or one failed request deleted).
QString RemovedLine(const db::RecordSet &rows) {
    QString line = QStringLiteral("清除打印队列：单据类型：") +
                   TrimBlanks(rows.text(QStringLiteral("ddtype"))) + QStringLiteral("，帐单号：") +
                   rows.text(QStringLiteral("ddzhangdanid")) + QStringLiteral("，打印到：") +
                   rows.text(QStringLiteral("ddto")) + QStringLiteral("，打印机：") +
                   rows.text(QStringLiteral("ddprnbr")) + QStringLiteral("，队列号：") +
                   rows.text(QStringLiteral("ddrfnbr"));
    const QString state = rows.text(QStringLiteral("ddstate"));
    if (state == kStateFailed || state == kStateNeverPrints)
        line += QStringLiteral("，上次失败原因：") + rows.text(QStringLiteral("ddreason"));
    return line + QStringLiteral("；未打印");
}

void LogRemoved(const QStringList &lines) {
    const QString at = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const QString &line : lines)
        db::AppendLog(line + QStringLiteral("（") + at + QStringLiteral("）"));
}

// The request of a key unless a service is printing it at the moment: it began under the claim it
// holds, and the claim is younger than a printer's time by the server's clock (a live service stamps
// its claims anew every few seconds while it prints, and a print that hangs is kept failed after
// that time). Its values are {key, the server's clock less that time}. Every part is true or false,
// never unknown, so the whole condition is too.
const QString kNotPrintingNow =
    QStringLiteral("ddrfnbr = ? and not (coalesce(ddclaimer, '') <> '' and coalesce(ddbegun, 0) = 1 and "
                   "ddclaimedat is not null and ddclaimedat > ?)");

QString NotPrintingNowValues(const QString &key, QVariantList *values) {
    QString status;
    const QDateTime now = db::ReadServerClock(&status);
    if (!now.isValid())
        return status;
    *values = {key, now.addSecs(-db::kPrinterAnswerSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    return db::kOk;
}

// A guarded write on kNotPrintingNow that changed nothing: the request is gone, or a service prints
// it.
QString WhyUntouched(const QString &key) {
    QString status;
    const auto rows =
        db::QueryRows(QStringLiteral("select 1 from kovarin_dayinduilie where ddrfnbr = ?"), {key}, &status);
    if (!rows)
        return status;
    return rows->recordCount() == 0 ? kRequestGone : kRequestPrinting;
}

} // namespace

QString RetryFailedRequest(const QString &key) {
    QVariantList values;
    if (const QString status = NotPrintingNowValues(key, &values); !db::IsOk(status))
        return status;
    return db::RunTransaction([&]() -> QString {
        const db::Outcome retried = db::Write(
            QStringLiteral("update kovarin_dayinduilie set ddstate = '', ddnexttry = null, ddfront = 1, "
                           "ddclaimer = null, ddclaimedat = null, ddbegun = 0 where ") +
                kNotPrintingNow,
            values);
        if (!retried.ok())
            return retried.status;
        return retried.rows == 0 ? WhyUntouched(key) : QString(db::kOk);
    });
}

QString DeleteFailedRequest(const QString &key) {
    QVariantList values;
    if (const QString status = NotPrintingNowValues(key, &values); !db::IsOk(status))
        return status;
    QString line;
    const QString status = db::RunTransaction([&]() -> QString {
        QString readStatus;
        const auto rows = db::QueryRows(
            QStringLiteral("select ddrfnbr, ddtype, ddzhangdanid, ddto, ddprnbr, ddstate, ddreason "
                           "from kovarin_dayinduilie where ddrfnbr = ?"),
            {key}, &readStatus);
        if (!rows)
            return readStatus;
        if (rows->recordCount() == 0)
            return kRequestGone;
        rows->moveFirst();
        line = RemovedLine(*rows);
        const db::Outcome deleted =
            db::Write(QStringLiteral("delete from kovarin_dayinduilie where ") + kNotPrintingNow, values);
        if (!deleted.ok())
            return deleted.status;
        return deleted.rows == 0 ? WhyUntouched(key) : QString(db::kOk);
    });
    if (db::IsOk(status))
        LogRemoved({line});
    return status;
}

QString ClearPrintQueue(int *removed) {
    *removed = 0;
    QStringList lines;
    const QString status = db::RunTransaction([&]() -> QString {
        lines.clear();
        int gone = 0;
        QString readStatus;
        const auto rows = db::QueryRows(
            QStringLiteral("select ddrfnbr, ddtype, ddzhangdanid, ddto, ddprnbr, ddstate, ddreason "
                           "from kovarin_dayinduilie order by ddrfnbr"),
            {}, &readStatus);
        if (!rows)
            return readStatus;
        for (int i = 0; i < rows->recordCount(); ++i) {
            rows->moveTo(i);
            const QString key = rows->text(QStringLiteral("ddrfnbr"));
            const db::Outcome deleted =
                db::Write(QStringLiteral("delete from kovarin_dayinduilie where ddrfnbr = ?"), {key});
            if (!deleted.ok())
                return deleted.status;
            if (deleted.rows == 0)
                continue;
            ++gone;
            lines << RemovedLine(*rows);
        }
        *removed = gone;
        return QString(db::kOk);
    });
    if (!db::IsOk(status)) {
        *removed = 0;
        return status;
    }
    LogRemoved(lines);
    return status;
}

} // namespace lumora::printhub
