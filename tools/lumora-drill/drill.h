#pragma once
// lumora-drill: a rush hour played against one database. The parent makes a fresh demo database,
// starts station processes of itself, gathers their operation logs, checks what must hold
// afterwards and prints the figures.
#include "db/connection.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace lumora::drill {

// The station kinds a process can play.
inline const QString kWaiter = QStringLiteral("waiter");
inline const QString kCashier = QStringLiteral("cashier");
inline const QString kReception = QStringLiteral("reception");
inline const QString kPass = QStringLiteral("pass");
inline const QString kPrinter = QStringLiteral("printer");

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

// One line of a station's log.
struct OperationRecord {
    QString station; // kind and id, "waiter-3"
    QString op;      // open, add, save, hurry, checkout, ...
    QString outcome; // ok, refused, failed
    qint64 ms = 0;
    QString message;
    qint64 endedAt = 0; // wall clock, ms since the epoch
};

// An operation a station was stopped inside of, before its transaction could commit: its kind
// ("save", "checkout"), its bill and, for a save, the lines it was saving.
struct CutOperation {
    QString station, op, bill;
    QStringList lines;
};

// A save that went through: the moment it ended and the lines it sent to the kitchen.
struct SaveMoment {
    qint64 at = 0;
    QStringList lines;
};

// A kitchen ticket the print dispatcher saw leave the queue printed.
struct PrintedTicket {
    QString key, kind, route, printer, time, content;
    qint64 at = 0; // wall clock, ms since the epoch
};

struct GatheredLogs {
    QVector<OperationRecord> operations;
    QVector<PrintedTicket> printed;
    QSet<QString> movedBills; // bills moved or merged: their lines may have changed tables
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

// What held before the stations started, needed to judge what holds afterwards.
struct Baseline {
    QString drillStart;
    // member key -> stored balance minus the sum of its rows, and the same of the points, in cents
    QHash<QString, qint64> balanceGap, pointsGap;
};
QString TakeBaseline(Baseline *baseline);

// One checked rule: its name and the breaches found (empty: it holds).
struct Check {
    QString name;
    QStringList breaches;
};

// Every rule that must hold once the stations are done.
QVector<Check> CheckInvariants(const Baseline &baseline, const GatheredLogs &logs,
                               const QVector<Outage> &outages);

// The figures of the run, printed; faultWindows are the moments a fault stopped the database (a
// held transaction, a restart), so that waits caused by them are told apart.
void PrintFigures(const GatheredLogs &logs, int seconds, const QVector<Outage> &faultWindows);

// Sorts an outcome status of the suite: "ok", "refused" (a message to show) or "failed" (a
// database failure, "<number>: <text>").
QString OutcomeOf(const QString &status);

} // namespace lumora::drill
