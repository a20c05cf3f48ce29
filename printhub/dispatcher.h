#pragma once
// The print service's passes over the print queue kovarin_dayinduilie. A pass claims the requests
// that are due before it renders any of them: a guarded update writes the service's name and the
// moment into the row, and only the rows that update changed are this service's to print, so two
// services on one database never print one ticket twice. A printed request's row is deleted, and
// only if this service still holds it: a worker deletes its printed rows a few at a time in one
// statement, and before its batch ends. A failed one is kept, marked failed with the renderer's reason
// and the number of failed tries, its claim let go, and not tried again before a pause has passed. A
// request that can never print (its bill or lines gone, its fields incomplete) leaves the retry loop
// until the operator prints it again or deletes it. While a ticket prints, its batch's claims are
// stamped anew on a thread of their own, so a render that hangs never lets them go stale, and each
// ticket's claim is renewed by a guarded update before it prints: a ticket whose claim was taken over
// meanwhile is left to the service that took it. A ticket that prints longer than
// db::kPrinterAnswerSeconds shows failed ("打印机没有响应！") while it is still tried, and so does what
// its printer holds of the batch after it (and the desks count whatever else waits for that printer,
// db::FailedTicketCondition); once a printer has not answered, the rest of what is due for it fails at
// once, kept and tried again when it answers. A claim older than kClaimStaleSeconds was
// left by a service that died or stood still: it is taken over, and each ticket whose render had begun
// (printed, its delete still to come, or printing) prints once more, marked "（重打）"; no other is
// marked. A request the operator chooses to print again (the service window's "重新打印") is let go
// of its claim and goes before the rest of its printer's queue; once a service has begun to print a
// request (ddbegun, under a claim it keeps young), the window refuses to print it again or delete it.
// A hand-back (the delete of printed requests, the record of a failed try, the release of
// requests not printed) that the database does not take, as while a server restarts or another
// station holds the embedded file, is sent again once it answers, and claims the service holds but
// no longer works on are let go then, so nothing waits for the takeover. A request is never dropped
// unprinted.
//
// The running service prints each printer's requests on a worker thread of its own (PrintWorkers),
// in key order per printer (those chosen to print again first), so a slow or blocked printer delays
// only its own tickets. No widgets
// here: the main window runs the polls and shows what they report.
#include "db/printfailures.h"
#include "db/recordset.h"
#include "db/status.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace lumora::printhub {

// ddstate of a request whose last try failed and that is tried again; a waiting request has the
// empty text.
inline const QString &kStateFailed = db::kPrintStateFailed;
// ddstate of a request that can never print as it stands: it waits for "重新打印" or "删除此请求".
inline const QString &kStateNeverPrints = db::kPrintStateNeverPrints;
// The line a kitchen ticket carries under its title when its request was taken over from a service
// that claimed it and died: it may have printed once already.
inline const QString kReprintMark = QStringLiteral("（重打）");
// The kind of the kitchen ticket: its renderer also prints the kinds that have none of their own.
inline const QString kKitchenTicketKind = QStringLiteral("点菜单");
// The reason kept on a request when not even the kitchen-ticket renderer is there.
inline const QString kNoRenderer = QStringLiteral("没有该单据类型的打印程序！");

// One request as the pass read it. A column the writer left unset reads as the empty text.
struct PrintRequest {
    QString key;          // ddrfnbr
    QString kind;         // ddtype without its leading and trailing blanks
    QString person;       // ddperson
    QString billKey;      // ddzhangdanid
    QString content;      // dddesc
    QString time;         // ddtime, the writing station's clock
    QString printerName;  // ddprintname
    QString printerKey;   // ddprnbr
    QString route;        // ddxnbr
    QString to;           // ddto
    QString start;        // ddstart
    int attempts = 0;     // failed tries before this one
    QString reason;       // what the last failed try answered
    bool reprint = false; // claimed before by a service that is gone: it may have printed already
    bool front = false;   // the operator chose to print it again ("重新打印"): it goes first and is tried
};

// What a renderer answers: exactly "OK", or the reason it could not print; and whether anything of
// its ticket may have gone to the printer. A text alone is the answer of a renderer that sent its
// ticket on its way (or may have); one that gave up before that says so with NothingSentToPrinter.
struct RenderAnswer {
    RenderAnswer(QString answer) : text(std::move(answer)) {}
    bool printed() const { return db::IsOk(text); }

    QString text;
    bool sent = true;
};

// The answer of a renderer that gave up before anything of its ticket went to the printer (the
// printer's profile or system printer could not be opened): an answer of db::kPrinterNotAnswering
// then marks no later copy "（重打）", for nothing can have printed.
RenderAnswer NothingSentToPrinter(QString reason);

// A renderer prints one ticket and answers.
using Renderer = std::function<RenderAnswer(const PrintRequest &)>;

// The renderers by ticket kind.
class RendererRegistry {
public:
    void add(const QString &kind, Renderer renderer);
    // The renderer of kind (compared exactly); a kind without one of its own goes to the
    // kitchen-ticket renderer, which titles the ticket with the request's kind. An empty function
    // when neither is there.
    Renderer find(const QString &kind) const;
    // Whether kind has a renderer of its own.
    bool contains(const QString &kind) const { return renderers_.contains(kind); }

private:
    QHash<QString, Renderer> renderers_;
};

// The text without its leading and trailing blanks (spaces only; tabs and other white space stay).
QString TrimBlanks(const QString &text);

// Seconds a request waits after its n-th failed try: 30 s a try, at most ten minutes.
int RetryPauseSeconds(int failedTries);

// Whether a renderer's answer says the request can never print as it stands: its bill or lines are
// gone ("没有要打印的记录！", "没有找到…"), its fields are incomplete ("…不能打印！"), or no renderer
// takes its kind. Such a request leaves the retry loop; any other failure (a printer, the database)
// is tried again.
bool CanNeverPrint(const QString &answer);

// Whether the printer of a profile (ddprnbr) can print now, "OK" or why not, without printing
// anything: cheap enough to ask every few seconds.
using PrinterCheck = std::function<QString(const QString &printerKey)>;

// Seconds between two checks of the printers whose failed requests wait out their pauses.
inline constexpr int kPrinterCheckSeconds = 5;

// The printers (ddprnbr; the empty text for none) with failed requests that wait out their pauses at
// now. One grouped statement.
QStringList PrintersWaitingOutAPause(const QDateTime &now, QString *status);

// A printer that is back: its failed requests are due at now instead of after their pauses, so its
// backlog drains at once, in key order. Those that can never print keep waiting for the operator.
// Answers the status of the write.
QString MakeFailedRequestsDue(const QString &printer, const QDateTime &now);

// Checks printer with check and, when it passes, makes its failed requests due at now. A check that
// fails changes nothing (the requests keep their reasons and pauses). Answers the status of the write,
// "OK" when there was none.
QString RecheckPrinter(const PrinterCheck &check, const QString &printer, const QDateTime &now);

// A claim older than this many seconds belongs to a service that is gone and is taken over: longer
// than a render that answers (db::kPrinterAnswerSeconds). A printed request whose delete the database
// did not take keeps its claim until the delete is sent again (a hand-back): it prints a second time,
// marked "（重打）", only when the database stays away longer than this and another service takes the
// claim over before the delete arrives.
inline constexpr int kClaimStaleSeconds = 60;

// The name this process's service claims requests under: host, process and a random part, the same
// for the whole run.
QString ServiceIdentity();

// The answer of a render that threw, in words a user reads: "打印“结帐单”时程序出错，请通知管理员", or for
// want of memory "打印“结帐单”时内存不足，请关闭一些程序后再试". What the exception says (a library's
// English) goes to the program's output for the administrator; thrown is nullptr for an exception of
// no standard kind.
QString ThrownAnswer(const PrintRequest &request, const std::exception *thrown);

// The line of the daily log about one try of a request: the kind and the moment of logging, what
// the kind's tickets name (bill, person, destination or printer), and the outcome, "成功" when the
// renderer answered exactly "OK", otherwise "失败" with the renderer's answer as the reason.
QString LogLine(const PrintRequest &request, const QString &answer, const QString &loggedAt);

// What a pass did.
struct PassReport {
    QString status = QStringLiteral("OK"); // the read's status; "OK" when the queue could be read
    int due = 0;                           // requests the pass took
    int printed = 0;                       // printed and deleted
    int failed = 0;                        // kept as failed
    QStringList problems;                  // statements after the read that went wrong, by request
};

// One pass at the moment now (the clock the retry times, the claims and the log lines are kept in)
// for the service named service: every request that is due and not held by a live claim of another
// service, claimed, printed in key order (those chosen to print again first), each try logged with AppendLog.
// A request queued while the pass runs waits for the next pass.
PassReport DispatchPass(const RendererRegistry &renderers, const QDateTime &now,
                        const QString &service = ServiceIdentity());

// The same pass on a clock that goes on while it runs: the claims of a ticket that takes long to print
// are stamped anew by it.
PassReport DispatchPass(const RendererRegistry &renderers, const std::function<QDateTime()> &clock,
                        const QString &service = ServiceIdentity());

// The running service's printing: one worker thread per printer profile (ddprnbr), started when the
// printer first has a due request and kept for the run. poll() only looks which printers have due
// requests and wakes their workers; it never waits for a ticket. Each worker claims its printer's
// due requests in small batches, in the same order, prints them one after the other and deletes the
// printed rows a few at a time, until none is due. A worker that owes hand-backs is woken by every
// poll and sends them before it claims anything new. The renderers are called from the workers, at
// most one call per printer at a time and several printers at once: they must be safe to call from
// several threads. Given a check, poll() also has the worker of each printer whose failed requests
// wait out their pauses check it every kPrinterCheckSeconds (RecheckPrinter), so a printer that
// comes back prints its backlog at once.
class PrintWorkers {
public:
    explicit PrintWorkers(RendererRegistry renderers, QString service = ServiceIdentity(),
                          PrinterCheck check = {});
    ~PrintWorkers(); // stop()
    PrintWorkers(const PrintWorkers &) = delete;
    PrintWorkers &operator=(const PrintWorkers &) = delete;

    // Reads the server's clock and the printers with due requests, and wakes their workers. Answers
    // the status of the reads.
    QString poll();
    // What the workers did since the last call (the status is always "OK"; a read that failed inside
    // a worker is among the problems).
    PassReport takeReport();
    // Whether no worker is printing or about to.
    bool idle() const;
    // Waits until idle() or the milliseconds have passed; answers idle().
    bool waitIdle(int milliseconds);
    // Lets every worker finish the ticket it prints, lets go of the claims of its batch's rest and
    // ends the threads.
    void stop();

private:
    struct Worker;
    void work(Worker *worker);
    QDateTime now() const;

    RendererRegistry renderers_;
    QString service_;
    PrinterCheck check_;
    QDateTime lastCheck_; // of the printers waiting out a pause, in the server's clock; poll() only
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<QString, std::unique_ptr<Worker>> workers_;
    PassReport report_;
    bool stopping_ = false;
    std::atomic<bool> stopping_flag_{false}; // stopping_, read by a batch between its tickets
    std::atomic<qint64> clockOffsetMs_{0};   // the server's clock minus this computer's
};

// The keys of the bill lines a kitchen ticket or an order list names in its content.
QStringList RequestLineKeys(const PrintRequest &request);

// The lines of the request's bill among those its content names, the one read of a kitchen ticket's
// and an order list's lines: columns of each line d (kovarin_detail) and its item s (kovarin_sp), in
// key order, or with categoryOrder in the order of the item's category c (kovarin_splb), then by key.
// Each key is bound as a value of its own, so keys of another bill or of no line select nothing; a
// line whose item (or, in category order, whose category) is missing is not read. nullptr with
// *status on failure.
std::shared_ptr<db::RecordSet> ReadRequestLines(const PrintRequest &request, const QString &columns,
                                                bool categoryOrder, QString *status);

} // namespace lumora::printhub
