#pragma once
// The print service's pass over the print queue kovarin_dayinduilie: it takes the waiting requests
// that are due, in key order, hands each to the renderer of its ticket kind, deletes a printed
// request by its own key, and keeps a failed one: marked failed with the renderer's reason and the
// number of failed tries, not tried again before a pause has passed. A request is never dropped
// unprinted. No widgets here: the main window runs the passes and shows what they report.
#include "db/recordset.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace lumora::printhub {

// ddstate of a request whose last try failed; a waiting request has the empty text.
inline const QString kStateFailed = QStringLiteral("失败");
// The kind of the kitchen ticket: its renderer also prints the kinds that have none of their own.
inline const QString kKitchenTicketKind = QStringLiteral("点菜单");
// The reason kept on a request when not even the kitchen-ticket renderer is there.
inline const QString kNoRenderer = QStringLiteral("没有该单据类型的打印程序！");

// One request as the pass read it. A column the writer left unset reads as the empty text.
struct PrintRequest {
    QString key;         // ddrfnbr
    QString kind;        // ddtype without its leading and trailing blanks
    QString person;      // ddperson
    QString billKey;     // ddzhangdanid
    QString content;     // dddesc
    QString time;        // ddtime, the writing station's clock
    QString printerName; // ddprintname
    QString printerKey;  // ddprnbr
    QString route;       // ddxnbr
    QString to;          // ddto
    QString start;       // ddstart
    int attempts = 0;    // failed tries before this one
    QString reason;      // what the last failed try answered
};

// A renderer prints one ticket and answers exactly "OK", or the reason it could not.
using Renderer = std::function<QString(const PrintRequest &)>;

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

// How long a pass goes on sending the delete of a printed request while the server cannot be
// reached, before it reports the failure and goes on (the ticket would then print again).
inline constexpr int kDeleteRetrySeconds = 15;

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

// One pass at the moment now (the clock the retry times and the log lines are kept in): every
// request that is due, in key order, each try logged with AppendLog. A request queued while the
// pass runs waits for the next pass.
PassReport DispatchPass(const RendererRegistry &renderers, const QDateTime &now);

// One pass at the database server's time; a clock that cannot be read answers its status.
PassReport DispatchPrintQueue(const RendererRegistry &renderers);

// The keys of the bill lines a kitchen ticket or an order list names in its content.
QStringList RequestLineKeys(const PrintRequest &request);

// The lines of the request's bill among those its content names, in key order, each key bound as
// a value of its own; keys of another bill or of no line select nothing. nullptr with *status on
// failure.
std::shared_ptr<db::RecordSet> ReadRequestLines(const PrintRequest &request, QString *status);

} // namespace lumora::printhub
