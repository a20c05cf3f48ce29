#pragma once
// What the print service's main window reads and writes besides the passes: the house name, how
// the queue stands (waiting and failed requests, the newest failure's reason) and emptying the queue.
#include <QString>

namespace lumora::printhub {

inline const QString kQueueCleared = QStringLiteral("打印队列删除成功！");

// uqname_cn of the company record (the first by key), blanks trimmed; the empty text when there is
// none. Answers the status of the read.
QString ReadHouseName(QString *name);

struct QueueSummary {
    QString status = QStringLiteral("OK");
    int waiting = 0;      // every request in the queue, failed ones included
    int failed = 0;       // those whose last try failed
    QString failedKey;    // the first failed request by key
    QString failedKind;   // its kind
    QString failedReason; // and what its last try answered
    int failedAttempts = 0;
};

QueueSummary ReadQueueSummary();

// Deletes every request waiting at the call, each by its key in one transaction, and writes a line to
// the daily log for each (kind, bill, destination, key): a request queued meanwhile stays. *removed
// is the number deleted.
QString ClearPrintQueue(int *removed);

} // namespace lumora::printhub
