#pragma once
// The queue of waiting guests: the counter kovarin_xh (one row, the last number handed out) and the
// entries kovarin_pd ("等待" until marked "完成"). Every call answers "OK", a status text of the
// database, or the message the window shows for bad input; the window only shows them.
#include "db/keycodes.h"
#include "db/recordset.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

namespace lumora::hostdesk {

inline const QString kQueueWaiting = QStringLiteral("等待");
inline const QString kQueueDone = QStringLiteral("完成");
inline const QString kQueueAllStates = QStringLiteral("--全部--");
inline const QString kQueueTicketKind = QStringLiteral("排队序号");

inline const QString kPartySizeInvalid = QStringLiteral("人数不可为空或内容不是数字！");
inline const QString kPartySizeTooSmall = QStringLiteral("人数必须大于0！");
inline const QString kCounterMissing = QStringLiteral("排队序号计数器不存在，请先建立数据库的初始数据！");
inline const QString kCounterNotSingle = QStringLiteral("排队序号计数器只能有一行！");
inline const QString kCounterAtLimit = QStringLiteral("排队序号已到上限，请先设置当前序号！");
inline const QString kEntryGone = QStringLiteral("该记录已经不存在！");
inline const QString kEntryNotWaiting = QStringLiteral("该记录不是等待状态或已经不存在！");

// The highest counter "设置" stores: the column is a signed 32-bit integer, and one more number must
// still fit after it.
inline constexpr qint64 kMaxQueueCounter = 2147483646;
inline constexpr int kMaxPartySize = 9999;

// The queue's keys: "pd" and 8 digits from the key drawer.
const db::KeyFormat &QueueEntryKey();

// A period of the list, both bounds "yyyy-MM-dd HH:mm:ss", both included.
struct QueuePeriod {
    QString start;
    QString end;
};

// The counter as stored: *present false when kovarin_xh has no row, *last nullopt when xh is NULL.
// The box shows a NULL counter as 1 (the first number handed out is then 2), as it always did.
QString ReadQueueCounter(bool *present, std::optional<qint64> *last);
// What the current-number box shows for the stored counter.
QString CounterBoxText(bool present, const std::optional<qint64> &last);

// The party size of the box: a whole number from 1 to kMaxPartySize, blanks around it allowed.
// Answers "OK" with *size set, or the message to show (nothing is written then).
QString ParsePartySize(const QString &text, int *size);
// The counter of the box for "设置": a whole number from 0 to kMaxQueueCounter.
QString ParseCounter(const QString &text, qint64 *value);

struct TakenNumber {
    QString key;       // pdrfnbr of the new entry
    qint64 number = 0; // the queue number handed out
    qint64 ahead = 0;  // waiting parties of the period with a smaller number, never negative
    QString takenAt;   // pdtime
};

// Takes the next number for a party of partySize, in one transaction: the counter goes up by one
// (two stations never get the same number), the entry is written "等待" with the station's clock,
// the waiting parties ahead in period are counted and the "排队序号" ticket is queued for the local
// printer printerKey. Nothing stays written when a step fails.
QString TakeQueueNumber(int partySize, const QueuePeriod &period, const QString &printerKey,
                        const QString &person, TakenNumber *taken,
                        const QDateTime &clock = QDateTime::currentDateTime());

// "设置": the counter becomes value (the next number is value + 1).
QString SetQueueCounter(qint64 value);

// The list: the entries of the period in state (kQueueAllStates for every state) ordered by pdxh:
// pdrfnbr, pdxh, pdtime, pdrs, pdflag; *people the total of pdrs over the same rows.
std::shared_ptr<db::RecordSet> ReadQueue(const QueuePeriod &period, const QString &state, qint64 *people,
                                         QString *status);

// "完成" of one waiting entry; a done or deleted one is refused.
QString MarkQueueEntryDone(const QString &key);
// "删除" of one entry.
QString DeleteQueueEntry(const QString &key);
// "清空": every waiting entry of the period (done ones stay); *removed the entries deleted.
QString ClearWaitingEntries(const QueuePeriod &period, qint64 *removed = nullptr);

} // namespace lumora::hostdesk
