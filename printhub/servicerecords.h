#pragma once
// What the print service's main window reads and writes besides the passes: the house name, how
// the queue stands (waiting and failed requests, the newest failure's reason) and emptying the queue.
#include <QString>

namespace lumora::printhub {

inline const QString kQueueCleared = QStringLiteral("打印队列删除成功！");
inline const QString kAskDeleteRequest = QStringLiteral("您确认要删除这条打印请求吗？");
inline const QString kRequestRequeued =
    QStringLiteral("这条打印请求已排到其打印机队列的最前面，将重新打印！");
inline const QString kRequestDeleted = QStringLiteral("这条打印请求已经删除，不再打印！");
inline const QString kRequestGone = QStringLiteral("这条打印请求已经打印或删除！");
inline const QString kRequestPrinting = QStringLiteral("这条打印请求正在打印，不能重新打印或删除！");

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

// "重新打印" of a request the window lists (failed, given up, or waiting for a printer that does not
// answer, claimed or not): it waits again, due at once and before the rest of its printer's queue,
// and its claim is let go, so whichever service claims it next prints it (marked "（重打）" if it may
// have reached the paper). Refused with kRequestPrinting while a service prints it (it began under
// a claim younger than db::kPrinterAnswerSeconds by the server's clock: its service is alive, and
// the print answers within that time or is kept failed), and with kRequestGone once it has printed
// or was deleted. One guarded update: a service claiming the request at the same moment either
// claims it first and finds it let go before it begins, or claims it after.
QString RetryFailedRequest(const QString &key);

// "删除此请求": deletes one listed request unprinted, with the log line the emptied queue writes for
// each of its rows. Refused as the retry is, by one guarded delete.
QString DeleteFailedRequest(const QString &key);

} // namespace lumora::printhub
