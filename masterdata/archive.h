#pragma once
// Moving old bills, storeroom vouchers and beverage vouchers between the current tables and their
// history twins (the *1 tables), and the log of each run in kovarin_jl.
//
// A unit of work is a bill with its lines, the promotion links of those lines and its payment
// records; a voucher with its lines; a supplier payment. A unit is copied to the target set and
// removed from the source set in one transaction, so a failure or a second run never leaves a row
// in both sets or in neither. Units move a set at a time, each set in one transaction: the main rows
// are taken first (a second station moving the same window waits, then finds them gone and passes
// them over), and every statement after that works on the keys so taken.
//
// No widgets here: the window runs a transfer on a worker thread, which has a connection of its own.
#include "db/recordset.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

namespace lumora::masterdata {

enum class ArchiveKind { Front, Storeroom, Beverage };
enum class ArchiveDirection { ToHistory, ToCurrent };

// The kind's name as the form shows it: 前台营业数据, 后台库房数据, 酒水库房数据.
QString ArchiveKindName(ArchiveKind kind);

// The refusal of a transfer over the window (texts "yyyy-mm-dd hh:mm:ss"), or the empty text when
// it may run; the empty text also when the check itself could not run (then *status holds why).
// A window whose end is not after its start is refused for both directions; the other checks
// (open bills, reservations, empty data, the last day) only when moving to history. Storeroom
// vouchers go to history only once book stock no longer reads them: every storeroom a voucher names
// (both of a 调拨) has a valid settlement, and for each item of its lines one with a line for the
// item, dated at or after the voucher (StoreroomRefusal); bills go only once every shared storeroom
// booked their business day as 销售出库 (ConsumptionRefusal).
QString TransferRefusal(ArchiveKind kind, ArchiveDirection direction, const QString &start,
                        const QString &end, QString *status);

// The refusal of moving the storeroom vouchers of the window to history, or the empty text: the
// first storeroom of a voucher that book stock still reads ("库房“…”在该日期之后的单据仍用于库存计算，
// 不能转移！") or that was never settled ("库房“…”还没有结算过，不能转移！"). *status holds a failed
// statement's status (the answer is then empty).
QString StoreroomRefusal(const QString &start, const QString &end, QString *status);

// The refusal of moving the bills of the window to history, or the empty text: a bill whose business
// day (checkout time, or opening time while it has none, from 05:00 to 04:59:59 of the next day) is
// after the last day that a shared storeroom booked as a valid 销售出库, naming the shared storeroom
// with the earliest such day ("共用库房“…”还没有做完该日的销售出库，不能转移！"); else a day at or before a
// shared storeroom's last booked day on which it books bills of the window (those its 销售出库 takes:
// stock::SalesBillsOf) and has no valid 销售出库, naming the first storeroom by key and its
// earliest such day ("库房“…”2026-12-20的销售出库还没有做，不能转移！"). A shared storeroom that never
// booked one does not hold the bills back. *status holds a failed statement's status.
QString ConsumptionRefusal(const QString &start, const QString &end, QString *status);

// The refusal of moving the bar's vouchers of the window to history, or the empty text: a voucher that
// the bar's book stock still reads, since no valid 酒水盘点 of its storeroom other than itself ends at or
// after its date ("酒水库房“…”在该日期之后已经盘点，不能转移！"). ConsumptionRefusal refuses with the same
// text a bill checked out after the end of the latest window of a bar storeroom that serves its table's
// area. *status holds a failed statement's status.
QString BarRefusal(const QString &start, const QString &end, QString *status);

// What a run did, as far as it went.
struct ArchiveResult {
    QString status = QStringLiteral("OK"); // the last statement's status; "OK" after a complete run
    int found = 0;                         // units of the window when the run began
    int handled = 0;                       // of those: moved, passed over, or moved by another station
    int moved = 0;                         // units this run moved
    QMap<QString, qint64> rows;            // rows moved, by current table name
    QStringList passedOver;                // a line for each unit left where it was, saying why
    QString failedUnit;                    // the unit whose statement failed, when one did
    bool refused = false;                  // a set was refused in its transaction (status says why)
    bool stopped = false;                  // stopped on request before the end
};

// Called after each transaction (on the thread that runs the transfer) with the run so far.
using ArchiveProgress = std::function<void(const ArchiveResult &soFar)>;

struct ArchiveOptions {
    ArchiveProgress progress;
    const std::atomic<bool> *stop = nullptr; // asked between transactions: the run ends there
    // The most units in one transaction; a run of few units takes a twentieth of them at a time,
    // so that its progress shows.
    int unitsPerTransaction = 250;
};

// Moves every unit of the window. A unit that cannot move stays where it is and is reported in
// passedOver, and the run goes on: a bill that is open again (进行中, 存单, 预定: checked in the
// unit's own transaction when moving to history), or a unit of which a row's key already stands in
// the target set. A unit that another station moved meanwhile is neither reported nor counted. A
// failing statement ends the run: its unit stays where it was, the units before it are moved.
// Storeroom vouchers going to history are refused as a whole first (StoreroomRefusal: nothing
// moves, refused set), then checked again in each set's transaction under the settlement write
// lock of their storerooms: a set that book stock would still read (a settlement voided meanwhile)
// ends the run refused, with nothing of that set moved. Bills are refused the same way
// (ConsumptionRefusal), and checked again in each set's transaction under the settlement write lock of
// every shared storeroom: a set with a bill of a 销售出库 voided meanwhile ends the run refused.
ArchiveResult RunTransfer(ArchiveKind kind, ArchiveDirection direction, const QString &start,
                          const QString &end, const ArchiveOptions &options = {});

// The status of a run stopped on request, as its log row keeps it.
QString StoppedStatus(const ArchiveResult &result);

// What a run moved, for the window: units and the rows of each table ("已转移 12 张帐单，...").
QString MovedSummary(ArchiveKind kind, const ArchiveResult &result);

// The log text of a run (jlto).
QString TransferLogText(ArchiveKind kind, ArchiveDirection direction);

// Writes the log row of a run: a new "jl" key, the workstation's time, the window, the run's text,
// the user's name and the status text of the run.
QString WriteTransferLog(ArchiveKind kind, ArchiveDirection direction, const QString &start,
                         const QString &end, const QString &user, const QString &lastStatus);

// The keys and dates of the kind's main rows in the window (texts "yyyy-mm-dd hh:mm:ss", both
// ends included), in the chosen set (history twins or current tables), for the query grid; nullptr
// with the status text in *status when the statement fails.
std::shared_ptr<db::RecordSet> ReadArchiveWindow(ArchiveKind kind, bool history, const QString &start,
                                                 const QString &end, QString *status);

} // namespace lumora::masterdata
