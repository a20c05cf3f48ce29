#include "printhub/servicerecords.h"

#include "db/connection.h"
#include "db/filehelpers.h"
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

// A failed request that no service holds right now.
const QString kFailedAndFree =
    QStringLiteral("ddrfnbr = ? and ddstate in (?, ?) and coalesce(ddclaimer, '') = ''");

} // namespace

QString RetryFailedRequest(const QString &key) {
    return db::GuardedWrite(
               QStringLiteral("update kovarin_dayinduilie set ddstate = '', ddnexttry = null where ") +
                   kFailedAndFree,
               {key, kStateFailed, kStateNeverPrints}, kRequestNotFailed)
        .status;
}

QString DeleteFailedRequest(const QString &key) {
    QString line;
    const QString status = db::RunTransaction([&]() -> QString {
        QString readStatus;
        const auto rows = db::QueryRows(
            QStringLiteral("select ddrfnbr, ddtype, ddzhangdanid, ddto, ddprnbr, ddstate, ddreason "
                           "from kovarin_dayinduilie where ") +
                kFailedAndFree,
            {key, kStateFailed, kStateNeverPrints}, &readStatus);
        if (!rows)
            return readStatus;
        if (rows->recordCount() == 0)
            return kRequestNotFailed;
        rows->moveFirst();
        line = RemovedLine(*rows);
        return db::GuardedWrite(QStringLiteral("delete from kovarin_dayinduilie where ") + kFailedAndFree,
                                {key, kStateFailed, kStateNeverPrints}, kRequestNotFailed)
            .status;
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
