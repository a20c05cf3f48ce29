#pragma once
// What the print service's main window reads and writes besides the passes: the house name, how
// the queue stands (waiting and failed requests, the newest failure's reason) and emptying the queue.
#include <QString>

namespace lumora::printhub {

inline const QString kQueueCleared = QStringLiteral("打印队列删除成功！");
inline const QString kAskDeleteRequest = QStringLiteral("您确认要删除这条打印请求吗？");
inline const QString kRequestNotFailed = QStringLiteral("这条打印请求已经打印、删除或正在打印！");

// uqname_cn of the company record (the first by key), blanks trimmed; the empty text when there is
// none. Answers the status of the read.
QString ReadHouseName(QString *name);

struct QueueSummary {
    QString status = QStringLiteral("OK");
    int waiting = 0;      // every request in the queue, failed ones included
    int failed = 0;       // failed as the desks count them (db::FailedTicketCondition): those whose
                          // last try failed, given up ones included, and those waiting for a
                          // printer that does not answer
    int neverPrints = 0;  // of them, those given up: they wait for the operator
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

// "重新打印" of a failed request (tried again or given up): it waits again and is tried at the next
// poll, by whichever service claims it first. Refused with kRequestNotFailed when it has printed,
// was deleted or is being printed right now.
QString RetryFailedRequest(const QString &key);

// "删除此请求": deletes one failed request unprinted, with the log line the emptied queue writes for
// each of its rows. Refused with kRequestNotFailed as the retry is.
QString DeleteFailedRequest(const QString &key);

} // namespace lumora::printhub
