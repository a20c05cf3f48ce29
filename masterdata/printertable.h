#pragma once
// The statements of the forms that route kitchen tickets: 打印机 (the ticket printers,
// kovarin_printer), 部门管理 (the kitchen departments with their printers, kovarin_fkf; the same
// rows are the storerooms of storekeeper and cellarkeeper) and 单据打印 (the print settings of each
// ticket kind, kovarin_dfcrelation). No widgets here.
//
// A printer or a department that another row still names is not deleted: the rows that name it
// would point at nothing. The delete statement itself checks it.
#include "db/connection.h"
#include "db/recordset.h"
#include "masterdata/floorrows.h"
#include "masterdata/linktable.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::masterdata::routing {

// The entry of the printer lists that stands for no printer, stored as key and name alike.
inline const QString kNoPrinter = QStringLiteral("--无打印机--");

// The printer a department, an area or a pass station is saved with (into its column), held against
// the printer's delete at another station until the save ends (db::Reference): one that is gone
// refuses the save with kPrinterGone, unless the row holds it already. kNoPrinter names none.
inline const QString kPrinterGone = QStringLiteral("该打印机已被删除！");
QVector<db::Reference> ChosenPrinter(const QString &printerKey, const QString &column);

// ---- Printers ----------------------------------------------------------------------------------

// prname, prrfnbr of every printer, for the printers' grid; nullptr and the status text on failure.
std::shared_ptr<db::RecordSet> LoadPrinters(QString *status);
// Key and name (trimmed) of every printer in the database's order, for the printer lists of the
// departments, areas and pass stations.
QVector<LinkRow> PrinterChoices(QString *status);
// Renames the printer of key, or adds one under a new "pr" key when key is empty. Refuses an empty
// name ("打印机名称不可为空").
floorrows::Saved SavePrinter(const QString &key, const QString &name);
// Deletes the printer unless a department, an area, a pass station or a waiting print request
// names it (refused with the reason).
db::Outcome DeletePrinter(const QString &key);

// ---- Departments -------------------------------------------------------------------------------

struct DepartmentValues {
    QString name;
    QString order;       // the number "编码" as typed
    QString printerKey;  // kNoPrinter when none
    QString printerName; // kNoPrinter when none
    QString remark;
};
// fkrfnbr, fkname, fkorder, fkprname, fkdesc, fkprnbr of every department.
std::shared_ptr<db::RecordSet> LoadDepartments(QString *status);
// The checks of a department's save: "名称不可为空！" (Field::Name), "编码不是数字！" (Field::Order);
// ok when the values may be saved.
floorrows::Saved CheckDepartment(const DepartmentValues &values);
// Updates the department of key, or adds one under a new "fk" key; the checks above come first,
// then its printer (ChosenPrinter).
floorrows::Saved SaveDepartment(const QString &key, const DepartmentValues &values);
// Deletes the department unless a row names it: a valid stock voucher, current or archived, of
// either storeroom, a valid settlement, a voucher being entered, the sales-outbound counts, a
// user's storeroom access, the shared storeroom lists, the pass's choice, a category, an area or a
// pass station (refused with the reason). Voided vouchers and settlements hold nothing.
db::Outcome DeleteDepartment(const QString &key);

// ---- Ticket print settings ---------------------------------------------------------------------

// The nine settings of a ticket kind, in the order of the form's lists Combo1..Combo9.
inline const QStringList kTicketSettingColumns = {
    QStringLiteral("dfcchuda"), QStringLiteral("dfcccbda"), QStringLiteral("dfcorder"),
    QStringLiteral("dfclang"),  QStringLiteral("dfccount"), QStringLiteral("dfcdesc"),
    QStringLiteral("dfcdyd"),   QStringLiteral("dfcbddy"),  QStringLiteral("dfccx")};
// dfcrfnbr, dfcdjname and the nine settings of every ticket kind, by dfcrfnbr.
std::shared_ptr<db::RecordSet> LoadTicketSettings(QString *status);
// Writes the nine settings of the kind of key in one update (a kind gone is refused).
db::Outcome SaveTicketSettings(const QString &key, const QStringList &settings);

} // namespace lumora::masterdata::routing
