/*
 * Hands out queue numbers, lists the parties' entries and marks or deletes them, with the database
 * as the shared state between stations. The counter in kovarin_xh holds the last number given;
 * TakeQueueNumber raises it, reads it back, writes the entry to kovarin_pd and queues the ticket,
 * all in one transaction. Nothing is kept here between calls, and failures come back as a status
 * text. The Parse functions check typed text first, while TakeQueueNumber and SetQueueCounter test
 * the range again for callers that skip them.
 */
#include "hostdesk/queuenumbers.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/printqueue.h"
#include "db/status.h"

namespace lumora::hostdesk {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A count or sum of one row and one column; NULL reads as 0.
QString ReadWhole(const QString &sql, const QVariantList &values, qint64 *value) {
    QString status;
    auto rows = db::QueryRows(sql, values, &status);
    if (!rows)
        return status;
    *value = 0;
    if (rows->recordCount() > 0) {
        rows->moveFirst();
        // A sum over no rows still gives one row, holding NULL, so an empty list totals 0 people.
        const QVariant v = rows->value(0);
        if (!v.isNull())
            *value = v.toLongLong();
    }
    return db::kOk;
}

} // namespace

const db::KeyFormat &QueueEntryKey() {
    static const db::KeyFormat format{
        QStringLiteral("kovarin_pd"), QStringLiteral("pdrfnbr"), QStringLiteral("pd"), 8, {}};
    return format;
}

QString ReadQueueCounter(bool *present, std::optional<qint64> *last) {
    QString status;
    auto rows = db::QueryRows(QStringLiteral("select xh from kovarin_xh"), {}, &status);
    if (!rows)
        return status;
    *present = rows->recordCount() > 0;
    // Clearing *last first leaves nullopt both for a missing row and for a NULL xh; *present tells
    // the two apart.
    last->reset();
    if (*present) {
        rows->moveFirst();
        const QVariant v = rows->value(0);
        if (!v.isNull())
            *last = v.toLongLong();
    }
    return db::kOk;
}

QString CounterBoxText(bool present, const std::optional<qint64> &last) {
    if (!present || !last)
        return QStringLiteral("1");
    return QString::number(*last);
}

QString ParsePartySize(const QString &text, int *size) {
    const auto value = db::decimal::ParseWhole(text, 9);
    if (!value)
        return kPartySizeInvalid;
    // The range is tested on the wide value before it is narrowed to int: 9999 passes, 0 and 10000
    // are refused, and *size is then left alone.
    if (*value < 1 || *value > kMaxPartySize)
        return kPartySizeTooSmall;
    *size = static_cast<int>(*value);
    return db::kOk;
}

QString ParseCounter(const QString &text, qint64 *value) {
    const auto parsed = db::decimal::ParseWhole(text, 10);
    if (!parsed || *parsed < 0 || *parsed > kMaxQueueCounter)
        return QStringLiteral("当前序号必须是0到%1之间的整数！").arg(kMaxQueueCounter);
    *value = *parsed;
    return db::kOk;
}

QString TakeQueueNumber(int partySize, const QueuePeriod &period, const QString &printerKey,
                        const QString &person, TakenNumber *taken, const QDateTime &clock) {
    if (partySize < 1 || partySize > kMaxPartySize)
        return kPartySizeTooSmall;
    const QString takenAt = clock.toString(kTimeFormat);
    TakenNumber result;
    const QString status = db::RunTransaction([&]() -> QString {
        result = TakenNumber();
        result.takenAt = takenAt;
        // The counter goes up where it stands, so that every station's number is its own. A NULL
        // counter counts as 1, as the box shows it.
        const db::Outcome up = db::GuardedWrite(
            QStringLiteral("update kovarin_xh set xh = coalesce(xh, 1) + 1 where coalesce(xh, 1) < ?"),
            {kMaxQueueCounter + 1}, kCounterAtLimit);
        // A refusal means the counter is at its limit or has no row, and reading it again picks
        // the message. From 2147483646 the update still reaches 2147483647; from there the
        // condition fails.
        if (!up.ok()) {
            if (!up.refused)
                return up.status;
            bool present = false;
            std::optional<qint64> last;
            const QString read = ReadQueueCounter(&present, &last);
            if (!db::IsOk(read))
                return read;
            return present ? kCounterAtLimit : kCounterMissing;
        }
        // With two rows both would have been raised, and the number read back would be ambiguous.
        if (up.rows != 1)
            return kCounterNotSingle;
        const QString read = ReadWhole(QStringLiteral("select xh from kovarin_xh"), {}, &result.number);
        if (!db::IsOk(read))
            return read;

        // Four values stand against five placeholders: the new pdrfnbr fills the first and comes
        // back in result.key.
        const db::Outcome entry = db::InsertWithNewKey(
            QueueEntryKey(),
            QStringLiteral(
                "insert into kovarin_pd (pdrfnbr, pdtime, pdxh, pdrs, pdflag) values (?, ?, ?, ?, ?)"),
            {takenAt, result.number, partySize, kQueueWaiting}, &result.key);
        if (!entry.ok())
            return entry.status;

        // The strict comparison leaves out the entry just inserted. With 3, 5 and 8 waiting in the
        // period, number 9 has three parties ahead; done entries do not count.
        const QString counted = ReadWhole(
            QStringLiteral("select count(*) from kovarin_pd where pdflag = ? and pdtime >= ? and pdtime <= ? "
                           "and pdxh < ?"),
            {kQueueWaiting, period.start, period.end, result.number}, &result.ahead);
        if (!db::IsOk(counted))
            return counted;

        const QStringList fields = {QString::number(result.number), QString::number(partySize),
                                    QString::number(result.ahead)};
        // Queued last because the ticket carries the count, and inside the transaction so that a
        // failed print job also undoes the number and the entry.
        return db::QueuePrintJob(kQueueTicketKind, person, QString(), db::PackTicketFields(fields), QString(),
                                 printerKey, QString(), QString());
    });
    if (db::IsOk(status) && taken)
        *taken = result;
    return status;
}

QString SetQueueCounter(qint64 value) {
    if (value < 0 || value > kMaxQueueCounter)
        return QStringLiteral("当前序号必须是0到%1之间的整数！").arg(kMaxQueueCounter);
    return db::GuardedWrite(QStringLiteral("update kovarin_xh set xh = ?"), {value}, kCounterMissing).status;
}

std::shared_ptr<db::RecordSet> ReadQueue(const QueuePeriod &period, const QString &state, qint64 *people,
                                         QString *status) {
    // The list and the sum share this condition and these values. A further filter belongs here,
    // with its value appended in the order of the question marks.
    QString where = QStringLiteral(" from kovarin_pd where pdtime >= ? and pdtime <= ?");
    QVariantList values{period.start, period.end};
    if (state != kQueueAllStates) {
        where += QStringLiteral(" and pdflag = ?");
        values << state;
    }
    // Setting the counter back can bring the same pdxh twice; pdrfnbr then settles the order.
    auto rows = db::QueryRows(QStringLiteral("select pdrfnbr, pdxh, pdtime, pdrs, pdflag") + where +
                                  QStringLiteral(" order by pdxh, pdrfnbr"),
                              values, status);
    if (!rows)
        return nullptr;
    qint64 total = 0;
    const QString summed = ReadWhole(QStringLiteral("select sum(pdrs)") + where, values, &total);
    if (!db::IsOk(summed)) {
        *status = summed;
        return nullptr;
    }
    if (people)
        *people = total;
    *status = db::kOk;
    return rows;
}

QString MarkQueueEntryDone(const QString &key) {
    // The test on pdflag lets the change happen once: of two stations marking the same entry, the
    // second finds no waiting row and gets kEntryNotWaiting.
    return db::GuardedWrite(
               QStringLiteral("update kovarin_pd set pdflag = ? where pdrfnbr = ? and pdflag = ?"),
               {kQueueDone, key.trimmed(), kQueueWaiting}, kEntryNotWaiting)
        .status;
}

QString DeleteQueueEntry(const QString &key) {
    return db::GuardedWrite(QStringLiteral("delete from kovarin_pd where pdrfnbr = ?"), {key.trimmed()},
                            kEntryGone)
        .status;
}

QString ClearWaitingEntries(const QueuePeriod &period, qint64 *removed) {
    // A plain write, unlike the guarded ones above: no refusal text is given for a period without
    // waiting entries.
    const db::Outcome outcome =
        db::Write(QStringLiteral("delete from kovarin_pd where pdflag = ? and pdtime >= ? and pdtime <= ?"),
                  {kQueueWaiting, period.start, period.end});
    if (removed)
        *removed = outcome.rows;
    return outcome.status;
}

} // namespace lumora::hostdesk
