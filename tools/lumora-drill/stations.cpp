// The station processes of the drill: each plays one kind of desk with the suite's own statement
// modules, choosing at random from its seed, and writes one log line per operation.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/printqueue.h"
#include "db/recordset.h"
#include "db/status.h"
#include "dining/billlines.h"
#include "dining/billsave.h"
#include "dining/checkoutamounts.h"
#include "dining/checkoutcommit.h"
#include "dining/kitchentickets.h"
#include "dining/opentable.h"
#include "dining/returns.h"
#include "dining/tableops.h"
#include "drill.h"
#include "hostdesk/queuenumbers.h"
#include "hostdesk/reservationrecords.h"
#include "members/membermoney.h"
#include "passdesk/passlist.h"
#include "printhub/dispatcher.h"
#include "printhub/renderers.h"
#include "printhub/rendering.h"
#include "session/session.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>

namespace lumora::drill {

bool LostConnectionIn(const QString &message) {
    static const QRegularExpression lost(QStringLiteral("(^|[^0-9])(2002|2003|2006|2013|2055): "));
    return message.startsWith(kAnswerAfterLostConnection) || lost.match(message).hasMatch();
}

QString OutcomeOf(const QString &status) {
    if (db::IsOk(status))
        return QStringLiteral("ok");
    // A lost connection is a failure wherever its status stands in the text: a message that wraps
    // it is no refusal of the operation.
    static const QRegularExpression failure(QStringLiteral("^-?\\d+: "));
    if (status.isEmpty() || failure.match(status).hasMatch() || LostConnectionIn(status))
        return QStringLiteral("failed");
    return QStringLiteral("refused");
}

namespace {

// Tabs and line ends would break a log line.
QString Flat(QString text) {
    text.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
    return text;
}

} // namespace

SettledAnswer SettleAnswer(const QString &status, qint64 *connection, const std::function<qint64()> &probe,
                           const std::function<qint64()> &clock) {
    SettledAnswer answer{OutcomeOf(status), db::IsOk(status) ? QString() : Flat(status), 0};
    if (probe) {
        const qint64 before = *connection;
        *connection = probe();
        if (answer.outcome != QStringLiteral("ok") && (before == 0 || *connection != before) &&
            !LostConnectionIn(answer.message)) {
            answer.outcome = QStringLiteral("failed");
            answer.message = kAnswerAfterLostConnection + answer.message;
        }
    }
    answer.at = clock();
    return answer;
}

QString BusinessNow(const QString &drillStart, const QString &now, int dayLength) {
    const QDateTime start = QDateTime::fromString(drillStart, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime at = QDateTime::fromString(now.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!start.isValid() || !at.isValid() || dayLength <= 0)
        return now;
    const qint64 days = std::max<qint64>(0, start.secsTo(at) / dayLength);
    return at.addDays(days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// Set by SIGUSR1 from the parent: the station stops itself inside the transaction of its next save
// or checkout.
volatile std::sig_atomic_t g_cutRequested = 0;
void OnCutRequest(int) {
    g_cutRequested = 1;
}

qint64 WallMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

// The server's id of this thread's connection; 0 when it cannot be read.
qint64 ConnectionId() {
    const auto rows = Rows(QStringLiteral("select connection_id()"));
    return rows.isEmpty() ? 0 : rows.first().value(0).toLongLong();
}

// A station's log. The print service's renderers write to it from its printing threads, so every
// line is written whole under a lock.
class StationLog {
public:
    StationLog(const QString &path, QString station) : file_(path), station_(std::move(station)) {
        file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
        probing_ = db::CurrentConnectionSettings().type == db::kTypeMysql;
    }
    void write(const QStringList &fields) {
        const QByteArray line = (fields.join('\t') + '\n').toUtf8();
        std::lock_guard lock(mutex_);
        file_.write(line);
        file_.flush();
    }
    const QString &station() const { return station_; }
    // Reads which connection the next operation begins on.
    void probe() {
        if (probing_)
            connection_ = ConnectionId();
    }
    // Times op and logs its answer with what it acted on (subject is read once body has run). On
    // MariaDB an answer other than "OK" that came back on another connection than the one the
    // operation began on (or with none) is logged as a failure of a lost connection: a refusal, or
    // the empty answer of a step that has shown its message itself, may then answer a statement that
    // never reached the server.
    QString run(const QString &op, const Subject &subject, const std::function<QString()> &body) {
        QElapsedTimer timer;
        timer.start();
        const QString status = body();
        const qint64 ms = timer.elapsed();
        const SettledAnswer answer = SettleAnswer(
            status, &connection_, probing_ ? std::function<qint64()>(ConnectionId) : nullptr, WallMs);
        write({QStringLiteral("op"), station_, op, answer.outcome, QString::number(ms), answer.message,
               QString::number(answer.at), subject.bill, subject.rows.join(','), subject.table});
        return status;
    }

private:
    std::mutex mutex_;
    QFile file_;
    QString station_;
    bool probing_ = false;
    qint64 connection_ = 0;
};

class Station {
public:
    explicit Station(const StationArgs &args)
        : args_(args), random_(args.seed * 7919u + static_cast<unsigned>(args.id)),
          log_(args.logPath, args.kind + '-' + QString::number(args.id)) {}

    int run() {
        // A station started again while the server restarts waits for it.
        QVector<QVariantList> users;
        QElapsedTimer waited;
        waited.start();
        while ((users = Rows(QStringLiteral("select usrfnbr, usname from kovarin_user order by usrfnbr")))
                   .isEmpty()) {
            if (waited.elapsed() > 60 * 1000)
                return 2;
            QThread::msleep(200);
        }
        user_ = {users.first().value(0).toString().trimmed(), users.first().value(1).toString().trimmed()};
        session::SetCurrentUser(user_);
        log_.probe();
        if (args_.kind == kDrain) {
            drain();
            return finish();
        }
        if (args_.kind == kWaiter || args_.kind == kCashier) {
            std::signal(SIGUSR1, OnCutRequest);
            db::SetStatementObserver([this](const QString &, bool inTransaction) {
                if (!cut_.armed || !inTransaction || ++cut_.seen < cut_.after)
                    return;
                log_.write({QStringLiteral("cut"), log_.station(), cut_.op, cut_.bill, cut_.lines.join(',')});
                std::raise(SIGKILL);
            });
        }
        QElapsedTimer clock;
        clock.start();
        const qint64 until = qint64(args_.seconds) * 1000;
        while (clock.elapsed() < until) {
            if (args_.kind == kWaiter)
                waiterRound();
            else if (args_.kind == kCashier)
                cashierRound();
            else if (args_.kind == kReception)
                receptionRound();
            else if (args_.kind == kPass)
                passRound();
            else if (args_.kind == kPrinter)
                printerRound();
            else
                return 3;
            // A desk's staff need a moment between two operations; the print service and the pass
            // keep their own pace.
            if (args_.kind == kWaiter || args_.kind == kCashier)
                QThread::msleep(50 + pick(200));
        }
        if (args_.kind == kPrinter)
            stopPrinting();
        return finish();
    }

private:
    int finish() {
        log_.write({QStringLiteral("reruns"), QString::number(db::TransactionReruns())});
        db::CloseConnection();
        return 0;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return pick(100) < percent; }

    // ---- waiters ----
    void waiterRound() {
        const int roll = pick(100);
        if (roll < 40 || ownBills_.isEmpty())
            openAndOrder();
        else if (roll < 65)
            orderMore();
        else if (roll < 75)
            hurry();
        else if (roll < 85)
            returnLine();
        else if (roll < 90)
            moveBill();
        else if (roll < 95)
            moveLine();
        else
            mergeBills();
    }

    // The table a bill stands on now; "" when it is no longer open.
    QString tableOf(const QString &billKey) {
        const auto rows =
            Rows(QStringLiteral("select udtwh from kovarin_dingdan where udrfnbr = ? and udflag in (?, ?)"),
                 {billKey, QStringLiteral("进行中"), QStringLiteral("存单")});
        if (rows.isEmpty()) {
            forget(billKey);
            return QString();
        }
        tableOfBill_.insert(billKey, rows.first().value(0).toString());
        return rows.first().value(0).toString();
    }

    // A bill the waiter no longer works on: closed, merged away, or one whose table is not sure
    // after a move that failed on the way.
    void forget(const QString &billKey) {
        ownBills_.removeAll(billKey);
        tableOfBill_.remove(billKey);
        pending_.remove(billKey);
    }

    void returnLine() {
        const QString billKey = ownBills_[pick(int(ownBills_.size()))];
        const QString table = tableOf(billKey);
        if (table.isEmpty())
            return;
        if (reasons_.isEmpty() && !db::IsOk(dining::ReadReturnReasons(&reasons_)))
            return;
        const auto lines =
            Rows(QStringLiteral("select derfnbr, demany, demany2 from kovarin_detail where deudnbr = ? "
                                "and decdflag = ? and deutnbr is null and demany > 0"),
                 {billKey, QStringLiteral("已存")});
        if (lines.isEmpty() || reasons_.isEmpty())
            return;
        const QVariantList &line = lines[pick(int(lines.size()))];
        dining::ReturnRequest request;
        request.billKey = billKey;
        request.tableKey = table;
        request.lineKey = line.value(0).toString();
        request.reasonKey = reasons_[pick(int(reasons_.size()))].key;
        request.shownQuantity = db::Quantity::FromValueOrZero(line.value(1));
        request.shownQuantity2 = db::Quantity::FromValueOrZero(line.value(2));
        request.quantity = db::Quantity::Whole(1);
        request.quantity2 = std::min(request.shownQuantity2, db::Quantity::Whole(1));
        request.orderTaker = user_.name;
        Subject subject{billKey, {}, table};
        log_.run(QStringLiteral("return"), subject, [&] {
            QString ticketLine;
            const QString status = dining::ReturnLine(request, user_, &ticketLine).status;
            subject.rows = {ticketLine.isEmpty() ? request.lineKey : ticketLine};
            return status;
        });
    }

    void moveBill() {
        const QString billKey = ownBills_[pick(int(ownBills_.size()))];
        const QString table = tableOf(billKey);
        if (table.isEmpty())
            return;
        const auto tables =
            Rows(QStringLiteral("select thrfnbr, thtainum from kovarin_th where thtaiweiflag = ?"),
                 {QStringLiteral("空台")});
        if (tables.isEmpty())
            return;
        const QVariantList &target = tables[pick(int(tables.size()))];
        bool freed = false;
        const QString moved =
            log_.run(QStringLiteral("move"), {billKey, {}, target.value(0).toString()}, [&] {
                return dining::MoveBill(billKey, table, target.value(0).toString(),
                                        target.value(1).toString().trimmed(), &freed);
            });
        if (db::IsOk(moved))
            tableOfBill_.insert(billKey, target.value(0).toString());
        else if (OutcomeOf(moved) != QStringLiteral("refused"))
            forget(billKey);
    }

    // One dish of the waiter's bill goes to another open bill of the evening (its ticket may still
    // wait in the print queue).
    void moveLine() {
        const QString source = ownBills_[pick(int(ownBills_.size()))];
        const auto open =
            Rows(QStringLiteral("select udrfnbr, udtwh from kovarin_dingdan where udflag in (?, ?) "
                                "and udday >= ? and udrfnbr <> ?"),
                 {QStringLiteral("进行中"), QStringLiteral("存单"), args_.drillStart, source});
        if (open.isEmpty())
            return;
        const QVariantList &chosen = open[pick(int(open.size()))];
        const QString target = chosen.value(0).toString(), targetTable = chosen.value(1).toString();
        const QString sourceTable = tableOf(source);
        if (sourceTable.isEmpty())
            return;
        const auto lines = Rows(QStringLiteral("select derfnbr from kovarin_detail where deudnbr = ? and "
                                               "decdflag = ? and deutnbr is null"),
                                {source, QStringLiteral("已存")});
        if (lines.isEmpty())
            return;
        const QString line = lines[pick(int(lines.size()))].value(0).toString();
        log_.run(QStringLiteral("moveline"), {target, {line}, targetTable},
                 [&] { return dining::MoveLines(sourceTable, source, {line}, targetTable, target); });
    }

    void mergeBills() {
        if (ownBills_.size() < 2)
            return;
        const QString opener = ownBills_[pick(int(ownBills_.size()))];
        const QString picked = ownBills_[pick(int(ownBills_.size()))];
        if (opener == picked)
            return;
        const QString openerTable = tableOf(opener), pickedTable = tableOf(picked);
        if (openerTable.isEmpty() || pickedTable.isEmpty())
            return;
        bool freed = false;
        const QString status = log_.run(QStringLiteral("merge"), {opener, {picked}, openerTable}, [&] {
            return dining::MergeBill(openerTable, opener, pickedTable, picked, &freed);
        });
        // After a merge the picked bill's unsaved lines are the opener's; after one that failed on
        // the way the waiter cannot tell where they stand and leaves the picked bill alone.
        if (db::IsOk(status))
            pending_[opener] << pending_.value(picked);
        if (db::IsOk(status) || OutcomeOf(status) != QStringLiteral("refused"))
            forget(picked);
    }

    void openAndOrder() {
        const auto tables =
            Rows(QStringLiteral("select thrfnbr, thtainum from kovarin_th where thtaiweiflag = ?"),
                 {QStringLiteral("空台")});
        if (tables.isEmpty()) {
            QThread::msleep(50);
            return;
        }
        const QVariantList &table = tables[pick(int(tables.size()))];
        dining::OpeningRequest request;
        request.tableKey = table.value(0).toString();
        request.tableNumber = table.value(1).toString().trimmed();
        request.guests = QString::number(1 + pick(8));
        request.waiter = user_.name;
        request.opener = user_;
        QString billKey;
        Subject subject{{}, {}, request.tableKey};
        const QString opened = log_.run(QStringLiteral("open"), subject, [&] {
            QString clock;
            request.now = db::ServerNow(&clock);
            if (request.now.isEmpty())
                return clock;
            request.now = BusinessNow(args_.drillStart, request.now, args_.dayLength);
            const QString status = dining::OpenTableBill(request, &billKey);
            subject.bill = billKey;
            return status;
        });
        if (!db::IsOk(opened))
            return;
        ownBills_ << billKey;
        tableOfBill_.insert(billKey, request.tableKey);
        if (addLines(billKey, 1 + pick(4)))
            save(billKey);
    }

    void orderMore() {
        const QString billKey = ownBills_[pick(int(ownBills_.size()))];
        if (addLines(billKey, 1 + pick(2)))
            save(billKey);
    }

    // Answers whether the bill is still open to the waiter.
    bool addLines(const QString &billKey, int count) {
        if (items_.isEmpty())
            items_ =
                Rows(QStringLiteral("select sprfnbr, spname_cn, spunit, spunit2, spprice from kovarin_sp "
                                    "where spkjflag = ? and sptype = ? order by sprfnbr"),
                     {QStringLiteral("可见"), QStringLiteral("正式菜")});
        if (items_.isEmpty())
            return false;
        for (int i = 0; i < count; ++i) {
            const QVariantList &row = items_[pick(int(items_.size()))];
            dining::AddRequest add;
            add.billKey = billKey;
            add.item = {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                        row.value(3).toString(), db::Money::FromValueOrZero(row.value(4)).text()};
            add.quantity = db::Quantity::Whole(1 + pick(3));
            add.orderTaker = user_.name;
            add.user = user_;
            Subject subject{billKey, {}, tableOfBill_.value(billKey)};
            const QString status = log_.run(QStringLiteral("add"), subject, [&] {
                QString line;
                const QString added = dining::AddOrderedItem(add, &line);
                if (!line.isEmpty())
                    subject.rows = {line};
                return added;
            });
            if (db::IsOk(status))
                pending_[billKey] << subject.rows;
            if (status == dining::kBillClosed) {
                forget(billKey);
                return false;
            }
        }
        return true;
    }

    void save(const QString &billKey) {
        if (g_cutRequested) {
            QStringList lines;
            for (const QVariantList &r :
                 Rows(QStringLiteral("select derfnbr from kovarin_detail where deudnbr = ? and decdflag = ?"),
                      {billKey, QStringLiteral("未存")}))
                lines << r.value(0).toString();
            aimCut(QStringLiteral("save"), billKey, lines);
        }
        dining::SaveResult result;
        // The lines this waiter added since the bill's last save: they must stand saved afterwards.
        const QString table = tableOfBill_.value(billKey);
        const QString status =
            log_.run(QStringLiteral("save"), {billKey, pending_.value(billKey), table},
                     [&] { return dining::SaveBill(billKey, std::nullopt, user_, &result); });
        cut_.armed = false;
        if (db::IsOk(status)) {
            pending_.remove(billKey);
            if (!result.printed.isEmpty())
                log_.write({QStringLiteral("saved"), QString::number(WallMs()), result.printed.join(','),
                            billKey, table});
        }
        if (status == dining::kBillClosed)
            forget(billKey);
    }

    // The next statements of op's transaction: one of them (chosen at random) is never sent, for the
    // process stops itself before it.
    void aimCut(const QString &op, const QString &bill, const QStringList &lines) {
        cut_ = {true, op, bill, lines, 1 + pick(6), 0};
    }

    void hurry() {
        const QString billKey = ownBills_[pick(int(ownBills_.size()))];
        const auto lines =
            Rows(QStringLiteral("select d.derfnbr, u.udtwh from kovarin_detail d join kovarin_dingdan u "
                                "on u.udrfnbr = d.deudnbr where d.deudnbr = ? and d.decdflag = ? "
                                "and u.udflag = ?"),
                 {billKey, QStringLiteral("已存"), QStringLiteral("存单")});
        if (lines.isEmpty()) {
            forget(billKey);
            return;
        }
        const QVariantList &line = lines[pick(int(lines.size()))];
        log_.run(QStringLiteral("hurry"), {billKey, {line.value(0).toString()}, line.value(1).toString()},
                 [&] {
                     return dining::QueueHurryTickets(billKey, line.value(1).toString(),
                                                      {line.value(0).toString()}, user_);
                 });
    }

    // ---- cashiers ----
    void cashierRound() {
        if (chance(10)) {
            topUp();
            return;
        }
        const auto bills = Rows(QStringLiteral("select udrfnbr, udtwh, udthtainum from kovarin_dingdan "
                                               "where udflag = ? and udday >= ?"),
                                {QStringLiteral("存单"), args_.drillStart});
        if (bills.isEmpty()) {
            QThread::msleep(100);
            return;
        }
        const QVariantList &bill = bills[pick(int(bills.size()))];
        dining::CheckoutEntry entry;
        entry.cashier = user_;
        entry.billKey = bill.value(0).toString();
        entry.tableKey = bill.value(1).toString();
        entry.tableNumber = bill.value(2).toString().trimmed();
        dining::CommitResult result;
        if (g_cutRequested)
            aimCut(QStringLiteral("checkout"), entry.billKey, {});
        log_.run(QStringLiteral("checkout"), {entry.billKey, {}, entry.tableKey}, [&] {
            dining::CheckoutBill shown;
            QString status = dining::LoadCheckoutBill(entry.billKey, &shown);
            if (!db::IsOk(status))
                return status;
            if (!shown.found || shown.state != QStringLiteral("存单"))
                return dining::kBillAlreadySettled;
            entry.before = shown.before;
            entry.after = shown.after;
            entry.due = shown.after;
            entry.collect = shown.after;
            entry.lineCount = int(shown.lines.size());
            QString method = QStringLiteral("现金");
            if (chance(30))
                method = chooseCardMember(shown.after, &entry) ? dining::kPayByCard : method;
            entry.payments = {{method, shown.after}};
            if (method == QStringLiteral("现金") && chance(50)) {
                // The guest hands over a round sum and gets change.
                const db::Money handed = db::Money::Whole(shown.after.units() / 100 + 1 + pick(50));
                entry.payments = {{method, handed}};
                entry.change = handed - shown.after;
            }
            return dining::CommitCheckout(entry, &result);
        });
        cut_.armed = false;
    }

    // A member whose card is valid and who can still spend amount (mostly; another till may be
    // spending the same balance at this moment).
    bool chooseCardMember(db::Money amount, dining::CheckoutEntry *entry) {
        const auto members =
            Rows(QStringLiteral(
                     "select h.hgrfnbr, h.hgname, h.hgjfbz, h.hgmany, h.hggz, k.hyrfnbr from kovarin_hygl h "
                     "join kovarin_hyk k on k.hyhgnbr = h.hgrfnbr where k.hyflag = ? order by h.hgrfnbr"),
                 {QStringLiteral("正常")});
        QVector<QVariantList> able;
        for (const QVariantList &m : members)
            if (db::Money::FromValueOrZero(m.value(3)) + db::Money::FromValueOrZero(m.value(4)) >= amount)
                able.push_back(m);
        if (able.isEmpty())
            return false;
        const QVariantList &m = able[pick(int(able.size()))];
        entry->memberKey = m.value(0).toString();
        entry->memberName = m.value(1).toString().trimmed();
        entry->pointsStandard = int(db::Money::FromValueOrZero(m.value(2)).units() / 100);
        entry->memberByCard = true;
        entry->cardKey = m.value(5).toString();
        return true;
    }

    void topUp() {
        const auto members = Rows(QStringLiteral("select hgrfnbr from kovarin_hygl order by hgrfnbr"));
        if (members.isEmpty())
            return;
        members::TopUp top;
        top.memberKey = members[pick(int(members.size()))].value(0).toString();
        top.amount = QString::number(50 + pick(500));
        top.day = QDate::currentDate();
        Subject subject{{}, {}, {}};
        log_.run(QStringLiteral("topup"), subject, [&] {
            QString key;
            const QString status = members::SaveTopUp(top, user_, &key).status;
            subject.rows = {key};
            return status;
        });
    }

    // ---- reception ----
    void receptionRound() {
        if (chance(30))
            reserve();
        hostdesk::TakenNumber taken;
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const hostdesk::QueuePeriod period{today + QStringLiteral(" 00:00:00"),
                                           today + QStringLiteral(" 23:59:59")};
        Subject subject;
        log_.run(QStringLiteral("queue"), subject, [&] {
            if (printerKey_.isEmpty()) {
                const auto printers =
                    Rows(QStringLiteral("select prrfnbr from kovarin_printer order by prrfnbr"));
                if (!printers.isEmpty())
                    printerKey_ = printers.first().value(0).toString();
            }
            const QString status =
                hostdesk::TakeQueueNumber(1 + pick(10), period, printerKey_, user_.name, &taken);
            subject.rows = {taken.key};
            return status;
        });
        QThread::msleep(100 + pick(200));
    }

    // A booking for a member at a free table, for a time later in the day or in the next days:
    // another desk may have booked the table near that time (refused with its message).
    void reserve() {
        const auto tables = Rows(QStringLiteral("select thrfnbr, thtainum from kovarin_th order by thrfnbr"));
        const auto members = Rows(QStringLiteral("select hgrfnbr from kovarin_hygl order by hgrfnbr"));
        if (tables.isEmpty() || members.isEmpty())
            return;
        const QVariantList &table = tables[pick(int(tables.size()))];
        hostdesk::ReservationRequest request;
        request.tableKey = table.value(0).toString();
        request.tableNumber = table.value(1).toString().trimmed();
        request.memberKey = members[pick(int(members.size()))].value(0).toString();
        request.guests = QString::number(1 + pick(10));
        request.waiter = user_.name;
        request.booker = user_;
        QString booked;
        Subject subject{{}, {}, request.tableKey};
        log_.run(QStringLiteral("reserve"), subject, [&] {
            QString clock;
            const QDateTime now = db::ReadServerClock(&clock);
            if (!now.isValid())
                return clock;
            request.arrival =
                now.addSecs(3600 + 900 * pick(4 * 24 * 3)).toString(QStringLiteral("yyyy-MM-dd HH:mm:00"));
            const QString status = hostdesk::SaveReservation(request, &booked);
            subject.bill = booked;
            return status;
        });
    }

    // ---- the pass ----
    void passRound() {
        const auto lines =
            Rows(QStringLiteral("select d.derfnbr from kovarin_detail d join kovarin_dingdan u on "
                                "u.udrfnbr = d.deudnbr where u.udday >= ? and d.decdflag = ? and "
                                "d.dewctime is null and d.deutnbr is null"),
                 {args_.drillStart, QStringLiteral("已存")});
        if (lines.isEmpty()) {
            QThread::msleep(100);
            return;
        }
        const QString line = lines[pick(int(lines.size()))].value(0).toString();
        log_.run(QStringLiteral("crossoff"), {{}, {line}, {}},
                 [&] { return passdesk::CrossOff(line, user_.key, user_.name).status; });
        QThread::msleep(20 + pick(80));
    }

    // ---- the print service ----
    // Every ticket goes through the service's own renderer; one that printed is written to the log
    // (with the mark of a ticket taken over from a service that is gone) before the service deletes
    // its request. The renderers run on the service's printing threads, several printers at once.
    printhub::RendererRegistry loggingRenderers() {
        printhub::RendererRegistry renderers;
        renderers.add(printhub::kKitchenTicketKind, [this](const printhub::PrintRequest &request) {
            const printhub::Renderer renderer = service_.find(request.kind);
            if (!renderer)
                return printhub::NothingSentToPrinter(printhub::kNoRenderer);
            const printhub::RenderAnswer answer = renderer(request);
            if (answer.printed())
                log_.write({QStringLiteral("print"), request.key, Flat(request.kind), Flat(request.route),
                            Flat(request.printerKey),
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                            Flat(request.content), QString::number(WallMs()),
                            request.reprint ? QStringLiteral("1") : QStringLiteral("0"),
                            printhub::ServiceIdentity()});
            return answer;
        });
        return renderers;
    }

    // What the printing threads did since the last look: the requests they claimed, printed and kept
    // as failed, and what they could not write (a failed claim, delete or keep) as one failed
    // operation.
    void logProblems(const printhub::PassReport &report) {
        if (report.due > 0 || report.failed > 0)
            log_.write({QStringLiteral("report"), log_.station(), QString::number(report.due),
                        QString::number(report.printed), QString::number(report.failed)});
        if (report.problems.isEmpty())
            return;
        log_.write({QStringLiteral("op"), log_.station(), QStringLiteral("printing"),
                    QStringLiteral("failed"), QStringLiteral("0"),
                    Flat(report.problems.join(QStringLiteral("; "))), QString::number(WallMs()), QString(),
                    QString(), QString()});
    }

    // As the service window runs it: a poll once a second that wakes the printers' threads.
    void printerRound() {
        if (!workers_)
            workers_ = std::make_unique<printhub::PrintWorkers>(
                loggingRenderers(), printhub::ServiceIdentity(), printhub::CheckProfilePrinter);
        QElapsedTimer tick;
        tick.start();
        log_.run(QStringLiteral("poll"), {}, [&] { return workers_->poll(); });
        logProblems(workers_->takeReport());
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, 1000 - tick.elapsed())));
    }

    void stopPrinting() {
        if (!workers_)
            return;
        workers_->stop();
        logProblems(workers_->takeReport());
    }

    struct Cut {
        bool armed = false;
        QString op, bill;
        QStringList lines;
        int after = 0, seen = 0;
    };

    // Once the evening is over and every station has stopped, what still waits is tried again as if
    // its pause were over, as the staff would once the printer is back, until a pass finds nothing
    // more to print. The later clock also takes over what a killed service left claimed.
    void drain() {
        const printhub::RendererRegistry renderers = loggingRenderers();
        for (int pass = 0; pass < 50; ++pass) {
            QString clock;
            const QDateTime later = db::ReadServerClock(&clock).addDays(1);
            printhub::PassReport report;
            log_.run(QStringLiteral("drain"), {}, [&] {
                report = printhub::DispatchPass(renderers, later);
                log_.write({QStringLiteral("report"), log_.station(), QString::number(report.due),
                            QString::number(report.printed), QString::number(report.failed)});
                if (!db::IsOk(report.status))
                    return report.status;
                return report.problems.isEmpty() ? QStringLiteral("OK")
                                                 : report.problems.join(QStringLiteral("; "));
            });
            if (!db::IsOk(report.status) || report.due == 0 || report.printed == 0)
                break;
        }
    }

    StationArgs args_;
    Cut cut_;
    std::mt19937 random_;
    StationLog log_;
    session::User user_;
    QStringList ownBills_;
    QHash<QString, QString> tableOfBill_; // the table each of the waiter's bills stands on
    QHash<QString, QStringList> pending_; // the lines added to each bill since its last save
    QString printerKey_;
    const printhub::RendererRegistry service_ = printhub::ServiceRenderers();
    std::unique_ptr<printhub::PrintWorkers> workers_;
    QVector<QVariantList> items_;
    QVector<dining::LineReason> reasons_;
};

} // namespace

int RunStation(const StationArgs &args) {
    Station station(args);
    return station.run();
}

} // namespace lumora::drill
