#pragma once
// The statements of the floor forms 区域管理 (dining areas with the kitchen departments that serve
// them), 传菜部 (pass stations with the departments whose dishes pass through them), 区域分组 (area
// groups with their areas) and 台位管理 (the tables of each area). No widgets here.
//
// A row that anything still names is not deleted: the rows that name it would point at nothing.
// The delete statement itself checks it, and so does a save that depends on other rows (a table
// number no other table holds, no open bill on the table saved).
#include "db/connection.h"
#include "db/recordset.h"
#include "masterdata/floorrows.h"
#include "masterdata/linktable.h"

#include <QString>
#include <QVector>
#include <memory>

namespace lumora::masterdata::floor {

// Key and name (trimmed; "无" for none) of every area and of every department, in the database's
// order: the area choosers and the candidates of the link editors.
QVector<LinkRow> AreaChoices(QString *status);
QVector<LinkRow> DepartmentChoices(QString *status);

// One row of a list form as its boxes hold it. second is the display number "编码" (areas, groups)
// or the remark (pass stations).
struct FloorRow {
    QString key, name, second, printerKey, printerName;
};

// Areas: syrfnbr, syname, syorder, syprnbr, syprname by syorder. A save refuses an empty name
// ("名称不可为空！"), a number that is none ("编码不是数字！") and a printer that is gone
// (routing::ChosenPrinter).
std::shared_ptr<db::RecordSet> LoadAreas(QString *status);
floorrows::Saved SaveArea(const FloorRow &row);
// Refused while a table stands in the area, a department serves it or a group holds it.
db::Outcome DeleteArea(const QString &key);
LinkTable AreaDepartments();

// Pass stations: ccbrfnbr, ccbname, ccbprname, ccbdesc, ccbprnbr. A save refuses an empty name
// ("名称不可为空") and a printer that is gone (routing::ChosenPrinter).
std::shared_ptr<db::RecordSet> LoadPassStations(QString *status);
floorrows::Saved SavePassStation(const FloorRow &row);
// Refused while departments are linked to the station.
db::Outcome DeletePassStation(const QString &key);
LinkTable PassStationDepartments();

// Area groups: sfrfnbr, sfname, sforder. A save refuses as the areas' does.
std::shared_ptr<db::RecordSet> LoadGroups(QString *status);
floorrows::Saved SaveGroup(const FloorRow &row);
// What still names the group (its areas): the refusal, "" when nothing does, so that the form asks
// its question only of a group it may delete.
QString GroupInUse(const QString &key, QString *status);
db::Outcome DeleteGroup(const QString &key);
LinkTable GroupAreas();

// Tables: thtainum, thzjmnum, thwaiter, thrfnbr, thtaiweiflag of one area.
std::shared_ptr<db::RecordSet> LoadTables(const QString &area, QString *status);

struct TableRow {
    QString key, number, seats, waiter, area;
};
inline const QString kTableNumberTaken = QStringLiteral("台号已经存在");
inline const QString kTableHasOpenBill = QStringLiteral("该台位有正在进行的帐单，不能保存！");
inline const QString kSeatsNegative = QStringLiteral("台位人数不能小于0！");
// A table number longer than dining::LongestTableNumber(): its last seats, the number followed by
// 10 to 15, would not fit a bill. "台号不能超过18个字符！".
QString TableNumberTooLong();
inline const QString kAreaGone = QStringLiteral("该区域已被删除！");

// The save of a table as the form makes it: the checks in their order, "台号不可为空" and
// TableNumberTooLong() (Field::TableNumber), kTableNumberTaken (Field::TableNumber, looked up over
// all areas, the table's own number excepted), "台位人数不可为空或内容不是数字" and kSeatsNegative
// (Field::Seats), then WriteTable.
floorrows::Saved SaveTable(const TableRow &row);
// The write alone: updates the number and seats of the table of key (never its area, waiter or
// state), or inserts a free table of the area with the waiter under a new "th" key, holding the area
// against its delete at another station (kAreaGone when it is gone); an empty or too
// long number and seats that are none or below 0 are refused as SaveTable refuses them. The
// statement itself refuses a number another table holds (kTableNumberTaken) and, for an update, an
// open bill on the table (kTableHasOpenBill). The seats are stored as the whole number they read as.
floorrows::Saved WriteTable(const TableRow &row);
// Bills (current or archived), default items, places in layout schemes: the refusal, "" when
// nothing names the table, so that the form asks its question only of a table it may delete.
QString TableInUse(const QString &key, QString *status);
db::Outcome DeleteTable(const QString &key);

} // namespace lumora::masterdata::floor
