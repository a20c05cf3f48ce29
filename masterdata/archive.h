#pragma once
// Moving old bills, storeroom vouchers and beverage vouchers between the current tables and their
// history twins (the *1 tables), and the log of each run in kovarin_jl.
//
// Every unit of work moves in one transaction: a bill with its lines, the promotion links of those
// lines and its payment records; a voucher with its lines; a supplier payment. A unit is copied to
// the target set and removed from the source set together, so a failure or a second run never
// leaves a row in both sets or in neither.
#include <QString>
#include <QStringList>
#include <functional>

namespace lumora::masterdata {

enum class ArchiveKind { Front, Storeroom, Beverage };
enum class ArchiveDirection { ToHistory, ToCurrent };

// The kind's name as the form shows it: 前台营业数据, 后台库房数据, 酒水库房数据.
QString ArchiveKindName(ArchiveKind kind);

// The refusal of a transfer over the window (texts "yyyy-mm-dd hh:mm:ss"), or the empty text when
// it may run; the empty text also when the check itself could not run (then *status holds why).
// A window whose end is not after its start is refused for both directions; the other checks
// (open bills, reservations, empty data, the last day) only when moving to history.
QString TransferRefusal(ArchiveKind kind, ArchiveDirection direction, const QString &start,
                        const QString &end, QString *status);

// Called after each unit with the units done and the units found.
using ArchiveProgress = std::function<void(int done, int total)>;

// Moves every unit of the window; stops at the first failing statement (that unit stays where it
// was, the units before it are moved). Answers the status text of the last statement, "OK" after a
// complete run; *moved (when given) receives the count of units moved. A unit that another station
// moved meanwhile is passed over: it is neither an error nor counted.
QString TransferArchive(ArchiveKind kind, ArchiveDirection direction, const QString &start,
                        const QString &end, const ArchiveProgress &progress = {}, int *moved = nullptr);

// The log text of a run (jlto).
QString TransferLogText(ArchiveKind kind, ArchiveDirection direction);

// Writes the log row of a run: a new "jl" key, the workstation's time, the window, the run's text,
// the user's name and the status text of the run.
QString WriteTransferLog(ArchiveKind kind, ArchiveDirection direction, const QString &start,
                         const QString &end, const QString &user, const QString &lastStatus);

// The main tables of the kind in the chosen set (history twins or current tables): the keys and
// dates of the window, for the query grid.
QString ArchiveMainTable(ArchiveKind kind, bool history);

} // namespace lumora::masterdata
