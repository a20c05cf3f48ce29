#include "printhub/dispatcher.h"

#include "db/connection.h"
#include "db/filehelpers.h"
#include "db/keycodes.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "db/texthelpers.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSet>
#include <QSysInfo>
#include <QVariant>
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace lumora::printhub {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

PrintRequest RequestOf(const db::RecordSet &rows) {
    PrintRequest r;
    r.key = rows.text(QStringLiteral("ddrfnbr"));
    r.kind = TrimBlanks(rows.text(QStringLiteral("ddtype")));
    r.person = rows.text(QStringLiteral("ddperson"));
    r.billKey = rows.text(QStringLiteral("ddzhangdanid"));
    r.content = rows.text(QStringLiteral("dddesc"));
    r.time = rows.text(QStringLiteral("ddtime"));
    r.printerName = rows.text(QStringLiteral("ddprintname"));
    r.printerKey = rows.text(QStringLiteral("ddprnbr"));
    r.route = rows.text(QStringLiteral("ddxnbr"));
    r.to = rows.text(QStringLiteral("ddto"));
    r.start = rows.text(QStringLiteral("ddstart"));
    r.attempts = rows.value(QStringLiteral("ddattempts")).toInt();
    r.reason = rows.text(QStringLiteral("ddreason"));
    r.reprint = rows.value(QStringLiteral("ddreprint")).toInt() != 0;
    r.front = rows.value(QStringLiteral("ddfront")).toInt() != 0;
    return r;
}

// The renderer's answer; a renderer that throws has failed with what it threw.
RenderAnswer Render(const Renderer &renderer, const PrintRequest &request) {
    if (!renderer)
        return NothingSentToPrinter(kNoRenderer);
    try {
        return renderer(request);
    } catch (const std::exception &e) {
        return ThrownAnswer(request, &e);
    } catch (...) {
        return ThrownAnswer(request, nullptr);
    }
}

// How a kind's log line names its ticket.
enum class LogForm { Bill, Notice, Printer, Person, PrinterOnly };

LogForm LogFormOf(const QString &kind) {
    static const QHash<QString, LogForm> forms = {
        {QStringLiteral("转台通知"), LogForm::Notice},
        {QStringLiteral("合台通知"), LogForm::Notice},
        {QStringLiteral("收银报表"), LogForm::Printer},
        {QStringLiteral("时实观测"), LogForm::Printer},
        {QStringLiteral("销售报表"), LogForm::Printer},
        {QStringLiteral("打印通知"), LogForm::Printer},
        {QStringLiteral("消费记录"), LogForm::Printer},
        {QStringLiteral("积分兑换"), LogForm::Printer},
        {QStringLiteral("充值/还款"), LogForm::Printer},
        {QStringLiteral("积分记录"), LogForm::Printer},
        {QStringLiteral("销售明细"), LogForm::Printer},
        {QStringLiteral("预定单"), LogForm::Person},
        {QStringLiteral("排队序号"), LogForm::Person},
        {QStringLiteral("前台消费记录"), LogForm::PrinterOnly},
    };
    // The kitchen tickets, the bills, the order list, the consumption detail and every kind that the
    // kitchen-ticket renderer prints for want of its own.
    return forms.value(kind, LogForm::Bill);
}

} // namespace

QString ThrownAnswer(const PrintRequest &request, const std::exception *thrown) {
    qWarning("printing %s: %s", qPrintable(request.kind),
             thrown ? thrown->what() : "an exception of no standard kind");
    if (dynamic_cast<const std::bad_alloc *>(thrown))
        return QStringLiteral("打印“%1”时内存不足，请关闭一些程序后再试").arg(request.kind);
    return QStringLiteral("打印“%1”时程序出错，请通知管理员").arg(request.kind);
}

QString LogLine(const PrintRequest &request, const QString &answer, const QString &loggedAt) {
    QString line = QStringLiteral("单据类型：") + request.kind + QStringLiteral("，打印时间：") + loggedAt;
    switch (LogFormOf(request.kind)) {
    case LogForm::Bill:
    case LogForm::Notice:
        line += QStringLiteral("，帐单号：") + request.billKey + QStringLiteral("，打印人：") +
                request.person +
                (LogFormOf(request.kind) == LogForm::Notice ? QStringLiteral("，打印至：")
                                                            : QStringLiteral("，打印到：")) +
                request.to;
        break;
    case LogForm::Printer:
        line += QStringLiteral("，打印人：") + request.person + QStringLiteral("，打印机名称：") +
                request.printerName;
        break;
    case LogForm::Person:
        line += QStringLiteral("，打印人：") + request.person;
        break;
    case LogForm::PrinterOnly:
        line += QStringLiteral("，打印机名称：") + request.printerName;
        break;
    }
    if (answer == QLatin1String("OK"))
        return line + QStringLiteral("，打印状态：成功；");
    return line + QStringLiteral("，打印状态：失败（失败原因：") + answer + QStringLiteral("）；");
}

void RendererRegistry::add(const QString &kind, Renderer renderer) {
    renderers_.insert(kind, std::move(renderer));
}

Renderer RendererRegistry::find(const QString &kind) const {
    const auto own = renderers_.constFind(kind);
    if (own != renderers_.constEnd())
        return own.value();
    return renderers_.value(kKitchenTicketKind);
}

QString TrimBlanks(const QString &text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

int RetryPauseSeconds(int failedTries) {
    return std::clamp(failedTries, 1, 20) * 30;
}

namespace {

const QString kColumns = QStringLiteral(
    "ddrfnbr, ddtype, ddperson, ddzhangdanid, dddesc, ddtime, ddprintname, ddprnbr, ddxnbr, ddto, "
    "ddstart, ddattempts, ddreason, ddreprint, ddfront");

// The order a printer's requests are claimed and printed in: those the operator chose to print again
// first, then by key.
const QString kQueueOrder = QStringLiteral(" order by ddfront desc, ddrfnbr");

// A request a pass may claim at a moment: not given up, its pause over, and held by no claim younger
// than kClaimStaleSeconds. Its values are ClaimableValues(now).
const QString kClaimable =
    QStringLiteral("coalesce(ddstate, '') <> ? and (ddnexttry is null or ddnexttry <= ?) and "
                   "(coalesce(ddclaimer, '') = '' or ddclaimedat is null or ddclaimedat <= ?)");

// How many requests a worker claims at once: one claim and one read serve them all.
constexpr int kBatch = 16;
// While a ticket prints, its service's claims are stamped anew each time its clock has moved this
// far, so that no other service takes over requests it still holds.
constexpr int kRenewSeconds = 5;
// A worker deletes its printed requests' rows together: once this many wait, once the oldest has
// waited kDeleteSeconds of the clock, and always before its batch ends.
constexpr int kDeleteBatch = 8;
constexpr int kDeleteSeconds = 1;

QVariantList ClaimableValues(const QDateTime &now) {
    return {kStateNeverPrints, now.toString(kTimeFormat),
            now.addSecs(-kClaimStaleSeconds).toString(kTimeFormat)};
}

QVariantList Values(const QStringList &keys) {
    QVariantList values;
    for (const QString &key : keys)
        values << key;
    return values;
}

// The keys of the due requests, in queue order (kQueueOrder): of one printer when printer is given (an empty
// text names the requests without a printer), at most limit of them when limit > 0.
QStringList DueKeys(const QDateTime &now, const std::optional<QString> &printer, int limit, QString *status) {
    QVariantList values = ClaimableValues(now);
    QString sql = QStringLiteral("select ddrfnbr from kovarin_dayinduilie where ") + kClaimable;
    if (printer) {
        sql += QStringLiteral(" and coalesce(ddprnbr, '') = ?");
        values << *printer;
    }
    sql += kQueueOrder;
    if (limit > 0)
        sql += QStringLiteral(" limit %1").arg(limit);
    const auto rows = db::QueryRows(sql, values, status);
    QStringList keys;
    for (int i = 0; rows && i < rows->recordCount(); ++i) {
        rows->moveTo(i);
        keys << rows->text(QStringLiteral("ddrfnbr"));
    }
    return keys;
}

// Claims those of keys that are still claimable at now for service, and answers the requests the
// service now holds among them, in queue order. A request taken over from a dead service keeps its
// ddreprint: set as a render begins, it marks exactly those that may have printed there; its ddbegun
// goes back to 0, for this service has not begun to print it. Only the rows
// the guarded update changed are read back, so a request another service claimed first is not among
// them. On failure the claim may have been made all the same (its answer lost): the caller lets go of
// what it may hold (HandBacks::oweRelease).
std::vector<PrintRequest> Claim(const QStringList &keys, const QString &service, const QDateTime &now,
                                QString *status) {
    *status = db::kOk;
    if (keys.isEmpty())
        return {};
    QVariantList values{service, now.toString(kTimeFormat)};
    values << Values(keys) << ClaimableValues(now);
    const db::Outcome claimed =
        db::Write(QStringLiteral("update kovarin_dayinduilie set ddclaimer = ?, "
                                 "ddclaimedat = ?, ddbegun = 0 where ddrfnbr in (") +
                      db::Placeholders(keys.size()) + QStringLiteral(") and ") + kClaimable,
                  values);
    if (!claimed.ok()) {
        *status = claimed.status;
        return {};
    }
    if (claimed.rows == 0)
        return {};
    QVariantList readValues{service};
    readValues << Values(keys);
    const auto rows = db::QueryRows(QStringLiteral("select ") + kColumns +
                                        QStringLiteral(" from kovarin_dayinduilie where ddclaimer = ? and "
                                                       "ddrfnbr in (") +
                                        db::Placeholders(keys.size()) + QStringLiteral(")") + kQueueOrder,
                                    readValues, status);
    std::vector<PrintRequest> requests;
    for (int i = 0; rows && i < rows->recordCount(); ++i) {
        rows->moveTo(i);
        requests.push_back(RequestOf(*rows));
    }
    return requests;
}

// Deletes the rows of printed requests that the service still holds, in one statement; deleting them
// twice does no harm. A delete the database does not take is a hand-back the caller owes: until it is
// sent the rows stay claimed by the service, so no pass of any service prints them again.
db::Outcome DeleteHeld(const QStringList &keys, const QString &service) {
    QVariantList values{service};
    values << Values(keys);
    return db::Write(QStringLiteral("delete from kovarin_dayinduilie where ddclaimer = ? and ddrfnbr in (") +
                         db::Placeholders(keys.size()) + QStringLiteral(")"),
                     values);
}

QStringList KeysOf(const std::vector<PrintRequest> &requests) {
    QStringList keys;
    for (const PrintRequest &request : requests)
        keys << request.key;
    return keys;
}

// Lets go of the service's claims on requests it has not printed, so that the next pass, of any
// service, takes them. Their ddreprint goes back to what it was at the claim: the renewal before a
// render sets it, and a render that never ran printed nothing.
db::Outcome Release(const std::vector<PrintRequest> &requests, const QString &service) {
    db::Outcome released;
    for (const bool reprint : {false, true}) {
        QStringList keys;
        for (const PrintRequest &request : requests)
            if (request.reprint == reprint)
                keys << request.key;
        if (keys.isEmpty())
            continue;
        QVariantList values{reprint ? 1 : 0, service};
        values << Values(keys);
        const db::Outcome let =
            db::Write(QStringLiteral("update kovarin_dayinduilie set ddclaimer = null, ddclaimedat = null, "
                                     "ddreprint = ? where ddclaimer = ? and ddrfnbr in (") +
                          db::Placeholders(keys.size()) + QStringLiteral(")"),
                      values);
        if (!let.ok())
            return let;
        released.rows += let.rows;
    }
    return released;
}

// Keeps a request whose try at `at` failed with `answer`: its state, reason, tries and next try, and
// whether a copy of it may have reached the paper; its claim is let go, and a request the operator
// chose to print again takes its place in key order again. Only if the request still
// names the bill it was drawn from: a merge that re-pointed it to the opener's bill since the claim
// (and moved its lines there) makes the failure no failure of the request, which is let go and
// printed afresh by the next pass, marked if this try may have reached the paper. No row changes when
// the queue was emptied meanwhile, or the request was taken over. Sending it twice does no harm: the
// first lets go of the claim.
db::Outcome KeepFailed(const PrintRequest &request, const QString &answer, const QDateTime &at,
                       bool mayHavePrinted, const QString &service) {
    const bool never = CanNeverPrint(answer);
    const QVariant nextTry =
        never ? QVariant()
              : QVariant(at.addSecs(RetryPauseSeconds(request.attempts + 1)).toString(kTimeFormat));
    db::Outcome kept = db::Write(
        QStringLiteral(
            "update kovarin_dayinduilie set ddstate = ?, ddattempts = coalesce(ddattempts, 0) + 1, "
            "ddreason = ?, ddnexttry = ?, ddreprint = ?, ddfront = 0, ddclaimer = null, "
            "ddclaimedat = null where ddrfnbr = ? and ddclaimer = ? and coalesce(ddzhangdanid, '') = ?"),
        {never ? kStateNeverPrints : kStateFailed, answer, nextTry, mayHavePrinted ? 1 : 0, request.key,
         service, request.billKey});
    if (kept.ok() && kept.rows == 0) {
        PrintRequest merged = request;
        merged.reprint = mayHavePrinted;
        kept = Release({merged}, service);
    }
    return kept;
}

// What a service owes the queue for requests it claimed and no longer works on: the hand-backs (the
// delete of printed requests, the record of a failed try, the release of requests not printed) that
// the database did not take, and whether claims of its own may be left that nothing works on (a
// claim whose answer was lost). They are sent again, in their order, until the database takes them,
// and only then is anything new claimed; each is guarded by the claim, so sending one twice does no
// harm. One per thread that prints; it is settled only between batches.
class HandBacks {
public:
    void owe(QStringList keys, std::function<db::Outcome()> write) {
        owed_.push_back({std::move(keys), std::move(write)});
    }
    // Claims of the service may be held that nothing works on: they are let go once nothing else is
    // owed.
    void oweRelease() { sweep_ = true; }
    bool pending() const { return sweep_ || !owed_.empty(); }

    // Sends what is owed, then lets go of every claim of the service (on printer's requests, when given)
    // that is still held, for none is worked on between batches. Answers whether nothing is owed any
    // more; what the database refused is among the problems.
    bool settle(const QString &service, const std::optional<QString> &printer, QStringList *problems) {
        while (!owed_.empty()) {
            const db::Outcome sent = owed_.front().write();
            if (!sent.ok()) {
                *problems << owed_.front().keys.join(QLatin1Char(',')) + QStringLiteral("：") + sent.status;
                return false;
            }
            owed_.erase(owed_.begin());
        }
        if (!sweep_)
            return true;
        QVariantList values{service};
        QString sql = QStringLiteral(
            "update kovarin_dayinduilie set ddclaimer = null, ddclaimedat = null where ddclaimer = ?");
        if (printer) {
            sql += QStringLiteral(" and coalesce(ddprnbr, '') = ?");
            values << *printer;
        }
        const db::Outcome let = db::Write(sql, values);
        if (!let.ok()) {
            *problems << let.status;
            return false;
        }
        sweep_ = false;
        return true;
    }

private:
    struct Owed {
        QStringList keys;
        std::function<db::Outcome()> write;
    };
    std::vector<Owed> owed_;
    bool sweep_ = false;
};

// Keeps a batch's claims young while one of its tickets prints, on a thread and a database connection
// of its own: a render that hangs (a printer that does not answer, a file write that blocks) would
// otherwise let the claims go stale and another service print them too. While a ticket prints, it
// stamps anew the claims the batch still holds each time kRenewSeconds of the clock have passed
// since the claim or its last stamp, and once the ticket has printed longer than
// db::kPrinterAnswerSeconds it marks it and the batch's tickets after it on its printer failed with
// kPrinterNotAnswering, so the desks and the service's window show at once what the hung printer
// holds while it is still tried; each keeps its claim and is deleted if it prints.
// The batch's printed tickets whose rows wait for their delete go once the ticket has printed for
// kDeleteSeconds, so that a hung print does not keep them in the queue as if they had not printed.
// A batch that prints quickly never touches the keeper's connection.
class ClaimKeeper {
public:
    ClaimKeeper(QString service, std::function<QDateTime()> clock)
        : service_(std::move(service)), clock_(std::move(clock)), stamped_(clock_()),
          thread_([this] { run(); }) {}
    ~ClaimKeeper() {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    ClaimKeeper(const ClaimKeeper &) = delete;
    ClaimKeeper &operator=(const ClaimKeeper &) = delete;

    // The first of waiting begins to print at `since`, the rest of them to follow on its printer; held
    // are the keys the batch still holds, of which undeleted have printed and wait for their delete.
    void printing(const QStringList &waiting, const QStringList &held, const QStringList &undeleted,
                  const QDateTime &since) {
        std::lock_guard lock(mutex_);
        printing_ = waiting.value(0);
        waiting_ = waiting;
        held_ = held;
        undeleted_ = undeleted;
        deleted_.clear();
        since_ = since;
        marked_ = false;
    }
    // The ticket's print returned: the printed tickets the keeper deleted meanwhile.
    QStringList printed() {
        std::lock_guard lock(mutex_);
        printing_.clear();
        return deleted_;
    }
    // Statements of the keeper that went wrong.
    QStringList problems() {
        std::lock_guard lock(mutex_);
        return problems_;
    }

private:
    void run() {
        bool connected = false;
        std::unique_lock lock(mutex_);
        while (!ending_) {
            changed_.wait_for(lock, std::chrono::milliseconds(250));
            if (ending_ || printing_.isEmpty())
                continue;
            const QDateTime at = clock_();
            const bool renew = !held_.isEmpty() && stamped_.secsTo(at) >= kRenewSeconds;
            const bool mark = !marked_ && since_.secsTo(at) >= db::kPrinterAnswerSeconds;
            const bool flush = !undeleted_.isEmpty() && since_.secsTo(at) >= kDeleteSeconds;
            if (!renew && !mark && !flush)
                continue;
            const QString key = printing_;
            const QStringList held = held_;
            const QStringList undeleted = undeleted_;
            const QStringList waiting = waiting_;
            lock.unlock();
            connected = true;
            QStringList problems;
            int stillHeld = -1;
            bool flushed = false;
            if (flush) {
                const db::Outcome gone = DeleteHeld(undeleted, service_);
                flushed = gone.ok();
                if (!flushed)
                    problems << undeleted.join(QLatin1Char(',')) + QStringLiteral("：") + gone.status;
            }
            if (renew) {
                QVariantList values{at.toString(kTimeFormat), service_};
                values << Values(held);
                const db::Outcome stamp = db::Write(
                    QStringLiteral("update kovarin_dayinduilie set ddclaimedat = ? where ddclaimer = ? and "
                                   "ddrfnbr in (") +
                        db::Placeholders(held.size()) + QStringLiteral(")"),
                    values);
                if (stamp.ok())
                    stillHeld = stamp.rows;
                else
                    problems << held.join(QLatin1Char(',')) + QStringLiteral("：") + stamp.status;
            }
            if (mark) {
                QVariantList values{kStateFailed, db::kPrinterNotAnswering, service_};
                values << Values(waiting);
                const db::Outcome failed = db::Write(
                    QStringLiteral(
                        "update kovarin_dayinduilie set ddstate = ?, ddreason = ? where ddclaimer = ? "
                        "and ddrfnbr in (") +
                        db::Placeholders(waiting.size()) + QStringLiteral(")"),
                    values);
                if (!failed.ok())
                    problems << waiting.join(QLatin1Char(',')) + QStringLiteral("：") + failed.status;
            }
            lock.lock();
            problems_ << problems;
            if (renew)
                stamped_ = at;
            if (mark)
                marked_ = true;
            if (flush && printing_ == key) {
                if (flushed) {
                    deleted_ = undeleted;
                    for (const QString &gone : undeleted)
                        held_.removeAll(gone);
                }
                undeleted_.clear(); // a failed delete is the worker's to send again
            }
            // Nothing of the batch is this service's any more: the worker skips what it no longer
            // holds, and there is nothing left to renew.
            if (stillHeld == 0 && printing_ == key)
                held_.clear();
        }
        lock.unlock();
        if (connected)
            db::CloseConnection();
    }

    const QString service_;
    const std::function<QDateTime()> clock_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ending_ = false;
    QString printing_;    // the ticket printing now; empty between tickets
    QStringList waiting_; // it and the batch's tickets after it on its printer
    QStringList held_;
    QStringList undeleted_; // printed, waiting for their delete
    QStringList deleted_;   // deleted by the keeper while the ticket at hand printed
    QDateTime since_;
    QDateTime stamped_; // when the batch's claims were stamped last: at the claim, then by the keeper
    bool marked_ = false;
    QStringList problems_;
    std::thread thread_; // last: it starts once the rest is there
};

// Prints the claimed requests in their order, each try logged, deletes the printed ones a few at a time
// in one guarded statement (kDeleteBatch, kDeleteSeconds, and before it returns), and keeps each failed
// one with its reason and lets go of its claim. A ticket's row gets ddreprint as its render begins, so
// a service that dies with deletes pending leaves each ticket that may have printed marked, and only
// those: the other service prints them once more with "（重打）". Until they are deleted their claims
// are renewed with the rest of the batch's. Once a printer has not answered (kPrinterNotAnswering),
// it is among silent, and further tickets for it, of this batch and of the caller's batches after it,
// fail at once with that reason, without waiting out the bound each; they are kept and tried again
// when the printer answers. A hand-back the database does not take is owed (handBacks), and a renewal
// that fails ends the batch, its rest owed back too. now is the clock of the log lines, the retry
// times and the claims; a set stop lets go of the requests not yet begun.
void PrintClaimed(const RendererRegistry &renderers, std::vector<PrintRequest> batch, const QString &service,
                  const std::function<QDateTime()> &now, const std::atomic<bool> *stop, HandBacks *handBacks,
                  QSet<QString> *silentPrinters, PassReport *report) {
    QStringList printed;
    QStringList undeleted; // printed, their rows not deleted yet
    QDateTime undeletedSince;
    QStringList owedDeletes; // printed, their delete owed: their claims are kept young with the rest's
    QSet<QString> &silent = *silentPrinters;
    const auto deleteUndeleted = [&] {
        if (undeleted.isEmpty())
            return;
        const db::Outcome gone = DeleteHeld(undeleted, service);
        if (!gone.ok()) {
            report->problems << undeleted.join(QLatin1Char(',')) + QStringLiteral("：") + gone.status;
            handBacks->owe(undeleted, [keys = undeleted, service] { return DeleteHeld(keys, service); });
            owedDeletes << undeleted;
        }
        undeleted.clear();
    };
    const auto keepFailed = [&](const PrintRequest &request, const QString &answer, const QDateTime &at,
                                bool mayHavePrinted) {
        ++report->failed;
        if (const db::Outcome kept = KeepFailed(request, answer, at, mayHavePrinted, service); !kept.ok()) {
            report->problems << request.key + QStringLiteral("：") + kept.status;
            handBacks->owe({request.key}, [request, answer, at, mayHavePrinted, service] {
                return KeepFailed(request, answer, at, mayHavePrinted, service);
            });
        }
    };
    ClaimKeeper keeper(service, now);
    for (size_t i = 0; i < batch.size(); ++i) {
        const PrintRequest &request = batch[i];
        const std::vector<PrintRequest> rest(batch.begin() + qsizetype(i), batch.end());
        if (stop && stop->load()) {
            if (const db::Outcome let = Release(rest, service); !let.ok()) {
                report->problems << KeysOf(rest).join(QLatin1Char(',')) + QStringLiteral("：") + let.status;
                handBacks->owe(KeysOf(rest), [rest, service] { return Release(rest, service); });
            }
            break;
        }
        if (!undeleted.isEmpty() && undeletedSince.secsTo(now()) >= kDeleteSeconds)
            deleteUndeleted();
        if (silent.contains(request.printerKey) && !request.front) {
            // Not begun: its printer did not answer the ticket before it. One the operator chose to
            // print again is tried all the same.
            const QDateTime at = now();
            db::AppendLog(LogLine(request, db::kPrinterNotAnswering, at.toString(kTimeFormat)));
            keepFailed(request, db::kPrinterNotAnswering, at, request.reprint);
            continue;
        }
        // Only a ticket this service still holds is printed: one whose claim went stale meanwhile (a
        // render before it hung, the service stood still) may be printing at another service now.
        // From here on it may reach the paper: a service that takes it over prints it marked, and the
        // service's window refuses to print it again or delete it while the claim is young.
        const QDateTime begun = now();
        const db::Outcome held =
            db::Write(QStringLiteral("update kovarin_dayinduilie set ddclaimedat = ?, ddreprint = 1, "
                                     "ddbegun = 1 where ddrfnbr = ? and ddclaimer = ?"),
                      {begun.toString(kTimeFormat), request.key, service});
        if (!held.ok()) {
            // The database is away: the renewal may have been done or not, and nothing of the rest
            // prints now. They go back, unmarked as they came, once it answers.
            report->problems << request.key + QStringLiteral("：") + held.status;
            handBacks->owe(KeysOf(rest), [rest, service] { return Release(rest, service); });
            report->due -= int(rest.size()); // not this pass's to print after all
            break;
        }
        if (held.rows == 0) {
            --report->due;
            continue;
        }
        // Should the ticket hang, it and what its printer holds of the batch after it show failed.
        QStringList waiting;
        for (const PrintRequest &next : rest)
            if (next.printerKey == request.printerKey)
                waiting << next.key;
        keeper.printing(waiting, owedDeletes + undeleted + KeysOf(rest), undeleted, begun);
        const RenderAnswer rendered = Render(renderers.find(request.kind), request);
        const QString &answer = rendered.text;
        for (const QString &gone : keeper.printed())
            undeleted.removeAll(gone);
        const QDateTime at = now();
        // The log is a record beside the queue; a log that cannot be written holds no request back.
        db::AppendLog(LogLine(request, answer, at.toString(kTimeFormat)));
        if (rendered.printed()) {
            ++report->printed;
            printed << request.key;
            if (undeleted.isEmpty())
                undeletedSince = at;
            undeleted << request.key;
            if (undeleted.size() >= kDeleteBatch)
                deleteUndeleted();
            continue;
        }
        const bool unanswered = answer == db::kPrinterNotAnswering;
        if (unanswered)
            silent.insert(request.printerKey);
        // A printer that stopped answering once the ticket was sent may have taken the job all the
        // same: the next copy is marked as a reprint.
        keepFailed(request, answer, at, request.reprint || (unanswered && rendered.sent));
    }
    deleteUndeleted();
    report->problems << keeper.problems();
    if (printed.isEmpty())
        return;
    // A printer that prints again is back, unless it then stopped answering.
    QSet<QString> back;
    for (const PrintRequest &request : batch)
        if (printed.contains(request.key) && !silent.contains(request.printerKey))
            back.insert(request.printerKey);
    for (const QString &printer : back)
        if (const QString due = MakeFailedRequestsDue(printer, now()); !db::IsOk(due))
            report->problems << printer + QStringLiteral("：") + due;
}

// A failed request waiting out its pause at a moment; its values are {kStateFailed, now}.
const QString kWaitingOutAPause = QStringLiteral("ddstate = ? and ddnexttry > ?");

void Merge(PassReport *into, const PassReport &part) {
    into->due += part.due;
    into->printed += part.printed;
    into->failed += part.failed;
    into->problems << part.problems;
}

} // namespace

QStringList PrintersWaitingOutAPause(const QDateTime &now, QString *status) {
    const auto rows = db::QueryRows(
        QStringLiteral("select distinct coalesce(ddprnbr, '') as printer from kovarin_dayinduilie where ") +
            kWaitingOutAPause + QStringLiteral(" order by printer"),
        {kStateFailed, now.toString(kTimeFormat)}, status);
    QStringList printers;
    for (int i = 0; rows && i < rows->recordCount(); ++i) {
        rows->moveTo(i);
        printers << rows->text(QStringLiteral("printer"));
    }
    return printers;
}

QString MakeFailedRequestsDue(const QString &printer, const QDateTime &now) {
    return db::Write(QStringLiteral("update kovarin_dayinduilie set ddnexttry = null where coalesce(ddprnbr, "
                                    "'') = ? and ") +
                         kWaitingOutAPause,
                     {printer, kStateFailed, now.toString(kTimeFormat)})
        .status;
}

QString RecheckPrinter(const PrinterCheck &check, const QString &printer, const QDateTime &now) {
    if (!check || !db::IsOk(check(printer)))
        return db::kOk;
    return MakeFailedRequestsDue(printer, now);
}

RenderAnswer NothingSentToPrinter(QString reason) {
    RenderAnswer answer(std::move(reason));
    answer.sent = false;
    return answer;
}

bool CanNeverPrint(const QString &answer) {
    return answer == kNoRenderer || answer == QStringLiteral("没有要打印的记录！") ||
           answer.startsWith(QStringLiteral("没有找到")) || answer.endsWith(QStringLiteral("不能打印！"));
}

QString ServiceIdentity() {
    static const QString identity = QStringLiteral("%1/%2/%3")
                                        .arg(QSysInfo::machineHostName().left(40))
                                        .arg(QCoreApplication::applicationPid())
                                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    return identity;
}

PassReport DispatchPass(const RendererRegistry &renderers, const QDateTime &now, const QString &service) {
    return DispatchPass(
        renderers, [now] { return now; }, service);
}

PassReport DispatchPass(const RendererRegistry &renderers, const std::function<QDateTime()> &clock,
                        const QString &service) {
    PassReport report;
    const QStringList due = DueKeys(clock(), std::nullopt, 0, &report.status);
    if (!db::IsOk(report.status))
        return report;
    HandBacks handBacks;
    QSet<QString> silent; // printers that did not answer a ticket of this pass
    for (qsizetype at = 0; at < due.size(); at += kBatch) {
        QString status;
        std::vector<PrintRequest> batch = Claim(due.mid(at, kBatch), service, clock(), &status);
        if (!db::IsOk(status)) {
            report.problems << status;
            handBacks.oweRelease();
            continue;
        }
        report.due += int(batch.size());
        PrintClaimed(renderers, std::move(batch), service, clock, nullptr, &handBacks, &silent, &report);
    }
    // Once more before the pass ends; what is still owed waits for the takeover of stale claims.
    if (handBacks.pending())
        handBacks.settle(service, std::nullopt, &report.problems);
    return report;
}

struct PrintWorkers::Worker {
    QString printer;
    std::thread thread;
    HandBacks handBacks; // its thread's alone
    bool owes = false;   // handBacks.pending() when it last went idle
    bool wake = false;
    bool busy = false;
    bool check = false; // check the printer before looking for due requests
};

PrintWorkers::PrintWorkers(RendererRegistry renderers, QString service, PrinterCheck check)
    : renderers_(std::move(renderers)), service_(std::move(service)), check_(std::move(check)) {}

PrintWorkers::~PrintWorkers() {
    stop();
}

QDateTime PrintWorkers::now() const {
    return QDateTime::currentDateTime().addMSecs(clockOffsetMs_.load());
}

QString PrintWorkers::poll() {
    QString status;
    const QDateTime server = db::ReadServerClock(&status);
    if (!server.isValid())
        return status;
    // The server's clock is only read to the second: the offset is kept to the second too.
    clockOffsetMs_ = QDateTime::currentDateTime().secsTo(server) * 1000;
    const auto rows = db::QueryRows(
        QStringLiteral("select distinct coalesce(ddprnbr, '') as printer from kovarin_dayinduilie where ") +
            kClaimable,
        ClaimableValues(server), &status);
    if (!rows)
        return status;
    QStringList toCheck;
    if (check_ &&
        (!lastCheck_.isValid() || lastCheck_.secsTo(server) >= kPrinterCheckSeconds || server < lastCheck_)) {
        toCheck = PrintersWaitingOutAPause(server, &status);
        if (!db::IsOk(status))
            return status;
        lastCheck_ = server;
    }
    std::lock_guard lock(mutex_);
    if (stopping_)
        return db::kOk;
    const auto wake = [this](const QString &printer) -> Worker & {
        std::unique_ptr<Worker> &worker = workers_[printer];
        if (!worker) {
            worker = std::make_unique<Worker>();
            worker->printer = printer;
            worker->thread = std::thread(&PrintWorkers::work, this, worker.get());
        }
        worker->wake = true;
        return *worker;
    };
    for (int i = 0; i < rows->recordCount(); ++i) {
        rows->moveTo(i);
        wake(rows->text(QStringLiteral("printer")));
    }
    for (const QString &printer : toCheck)
        wake(printer).check = true;
    // A worker that owes hand-backs sends them again now that the database answers.
    for (auto &[printer, worker] : workers_)
        if (worker->owes)
            worker->wake = true;
    changed_.notify_all();
    return db::kOk;
}

void PrintWorkers::work(Worker *worker) {
    for (;;) {
        bool recheck = false;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || worker->wake; });
            if (stopping_)
                break;
            worker->wake = false;
            worker->busy = true;
            recheck = std::exchange(worker->check, false);
        }
        if (recheck) {
            // On this thread, so a printer that is slow to answer holds up no other.
            if (const QString due = RecheckPrinter(check_, worker->printer, now()); !db::IsOk(due)) {
                std::lock_guard lock(mutex_);
                report_.problems << worker->printer + QStringLiteral("：") + due;
            }
        }
        // Printers that did not answer a ticket since the worker woke: the rest of their requests fail
        // at once until it sleeps again, so the desks count a hung printer's whole backlog, not a batch.
        QSet<QString> silent;
        while (!stopping_flag_) {
            PassReport part;
            // What the worker owes from before goes first: until the database has taken it, nothing
            // new is claimed, and the next poll wakes the worker to send it again.
            const bool settled = !worker->handBacks.pending() ||
                                 worker->handBacks.settle(service_, worker->printer, &part.problems);
            const QDateTime at = now();
            QString status = db::kOk; // nothing read while hand-backs are still owed
            std::vector<PrintRequest> batch;
            if (settled) {
                const QStringList keys = DueKeys(at, worker->printer, kBatch, &status);
                if (db::IsOk(status)) {
                    batch = Claim(keys, service_, at, &status);
                    if (!db::IsOk(status))
                        worker->handBacks.oweRelease();
                }
            }
            if (!db::IsOk(status))
                part.problems << status;
            part.due = int(batch.size());
            if (!batch.empty())
                PrintClaimed(
                    renderers_, std::move(batch), service_, [this] { return now(); }, &stopping_flag_,
                    &worker->handBacks, &silent, &part);
            std::lock_guard lock(mutex_);
            Merge(&report_, part);
            // Nothing more to take (or others took it): wait for the next poll.
            if (part.due == 0)
                break;
        }
        std::lock_guard lock(mutex_);
        worker->busy = false;
        worker->owes = worker->handBacks.pending();
        changed_.notify_all();
    }
    // A service that closes hands back what it still can; what it cannot waits for the takeover.
    if (worker->handBacks.pending()) {
        PassReport part;
        worker->handBacks.settle(service_, worker->printer, &part.problems);
        std::lock_guard lock(mutex_);
        Merge(&report_, part);
    }
    db::CloseConnection();
}

PassReport PrintWorkers::takeReport() {
    std::lock_guard lock(mutex_);
    PassReport out = report_;
    report_ = {};
    return out;
}

bool PrintWorkers::idle() const {
    std::lock_guard lock(mutex_);
    for (const auto &[printer, worker] : workers_)
        if (worker->busy || worker->wake)
            return false;
    return true;
}

bool PrintWorkers::waitIdle(int milliseconds) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] {
        for (const auto &[printer, worker] : workers_)
            if (worker->busy || worker->wake)
                return false;
        return true;
    });
}

void PrintWorkers::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && workers_.empty())
            return;
        stopping_ = true;
        stopping_flag_ = true;
    }
    changed_.notify_all();
    for (auto &[printer, worker] : workers_)
        if (worker->thread.joinable())
            worker->thread.join();
    std::lock_guard lock(mutex_);
    workers_.clear();
}

QStringList RequestLineKeys(const PrintRequest &request) {
    return db::ParseLineKeyList(request.content);
}

std::shared_ptr<db::RecordSet> ReadRequestLines(const PrintRequest &request, const QString &columns,
                                                bool categoryOrder, QString *status) {
    const QStringList keys = RequestLineKeys(request);
    if (keys.isEmpty()) {
        *status = db::kOk;
        return std::make_shared<db::RecordSet>(QStringList{}, QVector<QVariantList>{});
    }
    QString sql = QStringLiteral("select ") + columns +
                  QStringLiteral(" from kovarin_detail d join kovarin_sp s on s.sprfnbr = d.despnbr ");
    if (categoryOrder)
        sql += QStringLiteral("join kovarin_splb c on c.usrfnbr = s.spusnbr ");
    sql += QStringLiteral("where d.deudnbr = ? and d.derfnbr in (") + db::Placeholders(keys.size()) +
           QStringLiteral(") order by ");
    sql += categoryOrder ? QStringLiteral("c.usorder, d.derfnbr") : QStringLiteral("d.derfnbr");
    QVariantList values{request.billKey};
    for (const QString &key : keys)
        values << key;
    return db::QueryRows(sql, values, status);
}

} // namespace lumora::printhub
