#include "printhub/servicerecords.h"

#include "db/connection.h"
#include "db/filehelpers.h"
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
    const auto counts =
        db::QueryRows(QStringLiteral("select count(*) as waiting, "
                                     "coalesce(sum(case when ddstate = ? then 1 else 0 end), 0) as failed "
                                     "from kovarin_dayinduilie"),
                      {kStateFailed}, &summary.status);
    if (!counts)
        return summary;
    counts->moveFirst();
    summary.waiting = counts->value(QStringLiteral("waiting")).toInt();
    summary.failed = counts->value(QStringLiteral("failed")).toInt();
    if (summary.failed == 0)
        return summary;
    const auto first = db::QueryRows(
        QStringLiteral(
            "select ddrfnbr, ddtype, ddreason, ddattempts from kovarin_dayinduilie where ddstate = ? "
            "order by ddrfnbr limit 1"),
        {kStateFailed}, &summary.status);
    if (!first)
        return summary;
    if (first->recordCount() > 0) {
        first->moveFirst();
        summary.failedKey = first->text(QStringLiteral("ddrfnbr"));
        summary.failedKind = TrimBlanks(first->text(QStringLiteral("ddtype")));
        summary.failedReason = first->text(QStringLiteral("ddreason"));
        summary.failedAttempts = first->value(QStringLiteral("ddattempts")).toInt();
    }
    return summary;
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
            QString line = QStringLiteral("清除打印队列：单据类型：") +
                           TrimBlanks(rows->text(QStringLiteral("ddtype"))) + QStringLiteral("，帐单号：") +
                           rows->text(QStringLiteral("ddzhangdanid")) + QStringLiteral("，打印到：") +
                           rows->text(QStringLiteral("ddto")) + QStringLiteral("，打印机：") +
                           rows->text(QStringLiteral("ddprnbr")) + QStringLiteral("，队列号：") + key;
            if (rows->text(QStringLiteral("ddstate")) == kStateFailed)
                line += QStringLiteral("，上次失败原因：") + rows->text(QStringLiteral("ddreason"));
            lines << line + QStringLiteral("；未打印");
        }
        *removed = gone;
        return QString(db::kOk);
    });
    if (!db::IsOk(status)) {
        *removed = 0;
        return status;
    }
    const QString at = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const QString &line : lines)
        db::AppendLog(line + QStringLiteral("（") + at + QStringLiteral("）"));
    return status;
}

} // namespace lumora::printhub
