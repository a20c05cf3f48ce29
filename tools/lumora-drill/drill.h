#pragma once
// lumora-drill: a rush hour played against one database. The parent makes a fresh demo database,
// starts station processes of itself, gathers their operation logs, checks what must hold
// afterwards and prints the figures.
#include "db/connection.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <utility>

namespace lumora::drill {

// The station kinds a process can play.
inline const QString kWaiter = QStringLiteral("waiter");
inline const QString kCashier = QStringLiteral("cashier");
inline const QString kReception = QStringLiteral("reception");
inline const QString kPass = QStringLiteral("pass");
inline const QString kPrinter = QStringLiteral("printer");
// The print service once the evening is over: everything still waiting is tried again at a later
// clock, as the staff would once the printer is back.
inline const QString kDrain = QStringLiteral("drain");

// What a station process is told on its command line.
struct StationArgs {
    QString kind;
    int id = 0;
    int seconds = 30;
    unsigned seed = 1;
    QString logPath;
    QString drillStart; // server time the stations began, "yyyy-MM-dd HH:mm:ss"
    int dayLength = 60; // seconds of the drill that make one business day
};

// The business day a bill opened at server time now belongs to: the drill's evening is spread over
// days so that no day holds more bills than its keys can number.
QString BusinessNow(const QString &drillStart, const QString &now, int dayLength);

// The rows of a read, empty on failure (*status, when given, says why).
QVector<QVariantList> Rows(const QString &sql, const QVariantList &values = {}, QString *status = nullptr);

// Runs one station until its time is up; every operation becomes a line of its log. Answers the
// process's exit code.
int RunStation(const StationArgs &args);

// What an operation acted on, as its log line names it.
struct Subject {
    QString bill;     // the bill (open, save, checkout, move, merge: the opener, hurry, return, ...)
    QStringList rows; // the rows: lines added, saved, moved, returned, crossed off; the picked bill
                      // of a merge; the queue entry, booking or top-up written
    QString table;    // the bill's table at the moment (a move: the target)
};

// One line of a station's log.
struct OperationRecord {
    QString station; // kind and id, "waiter-3"
    QString op;      // open, add, save, hurry, checkout, ...
    QString outcome; // ok, refused, failed
    qint64 ms = 0;
    QString message;
    qint64 endedAt = 0; // wall clock, ms since the epoch
    Subject subject;
};

// An operation a station was stopped inside of, before its transaction could commit: its kind
// ("save", "checkout"), its bill and, for a save, the lines it was saving.
struct CutOperation {
    QString station, op, bill;
    QStringList lines;
};

// A save that went through: the moment it ended, its bill, the table the bill stood on and the
// lines it sent to the kitchen.
struct SaveMoment {
    qint64 at = 0;
    QStringList lines;
    QString bill, table;
};

// A ticket a print service's renderer printed.
struct PrintedTicket {
    QString key, kind, route, printer, time, content;
    qint64 at = 0;        // wall clock, ms since the epoch
    bool reprint = false; // taken over from a service that claimed it and is gone
    QString service;      // the claim name of the service that printed it
};

// What one print service's passes reported: requests claimed, printed and kept as failed.
struct PrintTotals {
    qint64 claimed = 0, printed = 0, failed = 0;
};

struct GatheredLogs {
    QVector<OperationRecord> operations;
    QMap<QString, PrintTotals> printing; // by station
    QVector<PrintedTicket> printed;
    QVector<CutOperation> cut;
    QVector<SaveMoment> saves;
    qint64 reruns = 0;  // transactions run again after a deadlock or a lock wait time-out
    int unreadable = 0; // lines of a log that could not be read (a killed process's last line)
};

// Reads the logs of the station processes.
GatheredLogs ReadLogs(const QStringList &paths);

// A server restart as the parent saw it: from the shutdown until the server answered again.
struct Outage {
    qint64 from = 0, until = 0; // ms since the epoch
};

// The faults the parent injected, as far as the checks must know them.
struct Faults {
    QVector<Outage> outages;   // restarts and crashes of the server
    int printServiceKills = 0; // print-service processes killed in the middle of their printing
    // Tables the parent saw with two open bills while the stations ran.
    QStringList openBillsSeen;
};

// Whether a status tells of a lost connection: a status of MariaDB's lost connection anywhere in the
// text (a print pass names its requests before the status), or an answer a station saw come back
// after its connection was lost.
bool LostConnectionIn(const QString &message);
// What a station logs before an answer other than "OK" that came back on another connection than
// the one the operation began on: a refusal, or an empty answer, may then answer a statement that
// never reached the server.
inline const QString kAnswerAfterLostConnection = QStringLiteral("连接中断后的回答：");

// An operation's answer as its station logs it: the outcome and message (OutcomeOf), and the wall
// clock (ms since the epoch) at which the answer was settled.
struct SettledAnswer {
    QString outcome, message;
    qint64 at = 0;
};
// Settles status, the answer of an operation begun on the connection *connection (0: none known).
// probe, given on MariaDB only, reads the connection the next operation begins on into *connection;
// an answer other than "OK" that came back on another connection (or with none) is then a failure of
// a lost connection. The clock is read once the probe has answered: a probe that found the connection
// lost may have waited on a server that went away just after the answer, and the answer belongs to
// that moment, not to one before the server went.
SettledAnswer SettleAnswer(const QString &status, qint64 *connection, const std::function<qint64()> &probe,
                           const std::function<qint64()> &clock);

// Whether a failed operation is excused by an outage of the server: it lost its connection and its
// answer was settled while the server was away or in the 15 s after it answered again (the moment a
// station took to notice). Any other failure is a breach.
bool ExcusedByOutage(const OperationRecord &op, const QVector<Outage> &outages);

// What held before the stations started, needed to judge what holds afterwards.
struct Baseline {
    QString drillStart;
};
QString TakeBaseline(Baseline *baseline);

// One checked rule: its name and the breaches found (empty: it holds).
struct Check {
    QString name;
    QStringList breaches;
};

// Every rule that must hold once the stations are done, one report line each.
QVector<Check> CheckInvariants(const Baseline &baseline, const GatheredLogs &logs, const Faults &faults);

// The tables with more than one open bill at this moment: a row each, the table's key and how many
// (none when the database cannot be read just now, as in a restart).
QVector<QVariantList> TablesWithTwoOpenBills();

// The print queue as it stands, told in one line per state (waiting, failed and waiting for its
// next try, never printing, claimed); *rows receives how many rows it holds (-1: unreadable).
QStringList DescribeQueue(qint64 *rows);

// The figures of the run, printed; faultWindows are the moments a fault stopped the database (a
// held transaction, a restart), so that waits caused by them are told apart; queueAtEnd is the
// queue as the evening ended, and drainFrom the moment the last drain began (ms since the epoch):
// the latencies of the evening are also told without the drain's tickets, by printer.
void PrintFigures(const GatheredLogs &logs, int seconds, const QVector<Outage> &faultWindows,
                  const QStringList &queueAtEnd, qint64 drainFrom);

// Sorts an outcome status of the suite: "ok", "refused" (a message to show) or "failed" (a
// database failure, "<number>: <text>", or a text that tells of a lost connection).
QString OutcomeOf(const QString &status);

// The drill's own statement of the house's kitchen routing, to check the tickets against: which
// destinations must get a ticket about some lines of one bill on a table, read from the floor's
// master data. A destination is a kitchen department or a pass station by its key; the issuing
// desk's own printer is the empty key.
class KitchenRule {
public:
    // Reads the routing data and the print settings; answers "OK" or the status of a read.
    QString load();
    // Whether kind has print settings, and its three switches.
    struct Switches {
        bool found = false, local = false, kitchen = false, pass = false;
    };
    Switches switches(const QString &kind) const;
    // Destination -> the lines of lines (line key -> item key) it must hear of, for a ticket of a
    // kind with those switches about lines standing on table.
    QHash<QString, QStringList> destinations(const QVector<std::pair<QString, QString>> &lines,
                                             const QString &table, const Switches &on) const;

private:
    QHash<QString, QString> categoryOfItem_, areaOfTable_;
    QHash<QString, QSet<QString>> cooksOfCategory_, servesArea_, departmentsOfStation_;
    QSet<QString> departments_;
    QHash<QString, Switches> switches_;
};

} // namespace lumora::drill
