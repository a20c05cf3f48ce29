/*
 * Reads, saves and deletes areas, pass stations, area groups and tables. Each kind has a RowTable
 * naming its columns and a list of KeyUse queries that block its delete. A save checks the typed
 * values first and then goes through floorrows::WriteRow, whose value list must follow the column
 * order of the RowTable. Tables take a longer path: SaveTable checks in the order the form
 * reports, and WriteTable checks again and writes under a lock inside a transaction. The link
 * functions only describe their link tables for the link editors.
 */
#include "masterdata/floortable.h"

#include "db/masterlists.h"
#include "db/status.h"
#include "dining/seats.h"
#include "masterdata/printertable.h"

namespace lumora::masterdata::floor {

using namespace lumora::db;
using db::Guard;
using db::KeyUse;
using floorrows::Field;
using floorrows::Refused;
using floorrows::Saved;

namespace {

// Each entry pairs a query for rows that name the area, with the area's key as its one parameter,
// with the message shown when such a row exists.
const QVector<KeyUse> &AreaUses() {
    static const QVector<KeyUse> uses = {
        {QStringLiteral("select thrfnbr from kovarin_th where thsynbr = ?"),
         QStringLiteral("请先删除该区域下的台位再删除该区域")},
        {QStringLiteral("select syfsynbr from kovarin_syfrelation where syfsynbr = ?"),
         QStringLiteral("该区域还有已选的部门，请先清空并保存后再删除！")},
        {QStringLiteral("select S2rfnbr from kovarin_sfrelation2 where S2synbr = ?"),
         QStringLiteral("该区域还属于区域分组，请先在区域分组中移出后再删除！")},
    };
    return uses;
}

const QVector<KeyUse> &PassStationUses() {
    static const QVector<KeyUse> uses = {
        {QStringLiteral("select ckccbnbr from kovarin_ckrelation where ckccbnbr = ?"),
         QStringLiteral("该传菜部还有已选的部门，请先清空并保存后再删除！")},
    };
    return uses;
}

// GroupInUse and DeleteGroup share this list, so the form's early answer and the delete itself
// apply the same rule.
const QVector<KeyUse> &GroupUses() {
    static const QVector<KeyUse> uses = {
        {QStringLiteral("select S2rfnbr from kovarin_sfrelation2 where S2sfnbr = ?"),
         QStringLiteral("该组还有已选的区域，请先清空并保存后再删除！")},
    };
    return uses;
}

// Current and archived bills share one message, as do the two layout scheme tables. The bill
// queries look at no state, so a settled bill blocks the delete too.
const QVector<KeyUse> &TableUses() {
    const QString bills = QStringLiteral("该台位已经有帐单，不能删除！");
    const QString schemes = QStringLiteral("该台位还在台位方案中，请先在台位方案中移出后再删除！");
    static const QVector<KeyUse> uses = {
        {QStringLiteral("select udtwh from kovarin_dingdan where udtwh = ?"), bills},
        {QStringLiteral("select udtwh from kovarin_dingdan1 where udtwh = ?"), bills},
        {QStringLiteral("select tsrfnbr from kovarin_tsrelation where tsthnbr = ?"),
         QStringLiteral("该台位还有默认商品，请先清空并保存后再删除！")},
        {QStringLiteral("select tdthnbr from kovarin_thdetail where tdthnbr = ?"), schemes},
        {QStringLiteral("select tdthnbr from kovarin_thdetailPDA where tdthnbr = ?"), schemes},
    };
    return uses;
}

// The order of the second list binds SaveArea: name, number, printer key, printer name.
const db::RowTable &Areas() {
    static const db::RowTable table{
        {QStringLiteral("kovarin_sy"), QStringLiteral("syrfnbr"), QStringLiteral("sy"), 6, {}},
        {QStringLiteral("syname"), QStringLiteral("syorder"), QStringLiteral("syprnbr"),
         QStringLiteral("syprname")}};
    return table;
}

// The order differs from Areas(): the printer's key and name come before the remark, which
// SavePassStation takes from row.second.
const db::RowTable &PassStations() {
    static const db::RowTable table{
        {QStringLiteral("kovarin_ccb"), QStringLiteral("ccbrfnbr"), QStringLiteral("ccb"), 5, {}},
        {QStringLiteral("ccbname"), QStringLiteral("ccbprnbr"), QStringLiteral("ccbprname"),
         QStringLiteral("ccbdesc")}};
    return table;
}

const db::RowTable &Groups() {
    static const db::RowTable table{
        {QStringLiteral("kovarin_syfz"), QStringLiteral("sfrfnbr"), QStringLiteral("sf"), 6, {}},
        {QStringLiteral("sfname"), QStringLiteral("sforder")}};
    return table;
}

// The waiter is read with the table by the open-table procedure and never edited here, so an update
// leaves it as the row holds it; the area and the state are a new table's only.
const db::RowTable &Tables() {
    // The first column list is written by inserts and updates, seats before number; the second is
    // written by inserts alone. WriteTable passes its two value lists in exactly these orders.
    static const db::RowTable table{
        {QStringLiteral("kovarin_th"), QStringLiteral("thrfnbr"), QStringLiteral("th"), 6, {}},
        {QStringLiteral("thzjmnum"), QStringLiteral("thtainum")},
        {QStringLiteral("thsynbr"), QStringLiteral("thwaiter"), QStringLiteral("thtaiweiflag")}};
    return table;
}

// The name and the number "编码" of an area or a group, as the save checks them.
Saved CheckNameAndOrder(const FloorRow &row) {
    if (row.name.trimmed().isEmpty())
        return Refused(QStringLiteral("名称不可为空！"), Field::Name);
    if (!floorrows::ReadWhole(row.second))
        return Refused(QStringLiteral("编码不是数字！"), Field::Order);
    // A default Saved counts as ok, which is how the callers tell a passed check from a refusal.
    return {};
}

// Another table of the house holds the number (compared without the blanks around it). The inner
// select lets MariaDB read the table an update or insert of it writes.
Guard NumberTaken(const QString &number, const QString &key) {
    // The table's own key is left out, so saving it under its present number is no clash. A new
    // table passes an empty key, which leaves out no stored table.
    return {
        QStringLiteral("select t.thrfnbr from (select thrfnbr from kovarin_th where trim(thtainum) = ? and "
                       "thrfnbr <> ?) t"),
        {number.trimmed(), key.trimmed()},
        kTableNumberTaken};
}

// The typed number as the save refuses it: empty, or too long for the numbers of its seats
// (counted in characters, as both engines count them), which the bills opened on them carry.
Saved CheckTableNumber(const QString &number) {
    if (number.trimmed().isEmpty())
        return Refused(QStringLiteral("台号不可为空"), Field::TableNumber);
    // toUcs4() counts whole characters: one outside the basic plane takes two QChars but counts
    // once here, where QString::size() would count two.
    if (number.trimmed().toUcs4().size() > dining::LongestTableNumber())
        return Refused(TableNumberTooLong(), Field::TableNumber);
    return {};
}

// The seat count as the save refuses it: no whole number, or one below 0, which the opening of the
// table would refuse as its guests.
Saved CheckSeats(const QString &seats) {
    const auto count = floorrows::ReadWhole(seats);
    // Text that is no number must be caught before count is dereferenced. "-1" does read as a
    // whole number and is refused by the next test, while "0" passes.
    if (!count)
        return Refused(QStringLiteral("台位人数不可为空或内容不是数字"), Field::Seats);
    if (*count < 0)
        return Refused(kSeatsNegative, Field::Seats);
    return {};
}

// Blocks the save of a table that has a bill in one of these two states. Bills in other states do
// not block a save, though TableUses() still makes them block a delete.
Guard OpenBill(const QString &key) {
    return {QStringLiteral("select udtwh from kovarin_dingdan where udtwh = ? and udflag in (?, ?)"),
            {key.trimmed(), QStringLiteral("进行中"), QStringLiteral("存单")},
            kTableHasOpenBill};
}

// key and prefix stay empty for link tables that are described by their two linked columns alone;
// GroupAreas passes both. The names go through fromLatin1, so they must stay plain Latin text.
LinkTable Links(const char *table, const char *owner, const char *target, const QString &chosenSql,
                const LinkedRows &owners, const LinkedRows &targets, const char *key = "",
                const char *prefix = "") {
    return {QString::fromLatin1(table),
            QString::fromLatin1(owner),
            QString::fromLatin1(target),
            QString::fromLatin1(key),
            QString::fromLatin1(prefix),
            6,
            chosenSql,
            owners,
            targets};
}

// The rows of a floor form's table as the owners of its links.
LinkedRows OwnerRows(const db::RowTable &table) {
    return {table.key.table, table.key.column, kRowGone};
}

} // namespace

QVector<LinkRow> AreaChoices(QString *status) {
    return LinkRowsOf(ReadAreaList(status));
}

QVector<LinkRow> DepartmentChoices(QString *status) {
    return LoadLinkRows(QStringLiteral("select fkrfnbr, fkname from kovarin_fkf"), {}, status);
}

std::shared_ptr<RecordSet> LoadAreas(QString *status) {
    return QueryRows(
        QStringLiteral("select syrfnbr, syname, syorder, syprnbr, syprname from kovarin_sy order by syorder"),
        {}, status);
}

Saved SaveArea(const FloorRow &row) {
    // This check must come before the write, which dereferences ReadWhole on the same text without
    // testing it again.
    const Saved checked = CheckNameAndOrder(row);
    if (!checked.ok())
        return checked;
    // ChosenPrinter goes along as a reference on syprnbr, so the write itself refuses a printer
    // that is gone.
    return floorrows::WriteRow(Areas(), row.key,
                               {row.name.trimmed(), *floorrows::ReadWhole(row.second),
                                row.printerKey.trimmed(), row.printerName.trimmed()},
                               {}, {}, routing::ChosenPrinter(row.printerKey, QStringLiteral("syprnbr")));
}

Outcome DeleteArea(const QString &key) {
    return db::DeleteUnused(Areas().key.table, Areas().key.column, key, AreaUses());
}

// The query takes the area's key and answers the key and name of each department linked to it,
// joined through the link table.
LinkTable AreaDepartments() {
    return Links(
        "kovarin_syfrelation", "syfsynbr", "syffknbr",
        QStringLiteral("select fkrfnbr, fkname from kovarin_fkf, kovarin_syfrelation where fkrfnbr = "
                       "syffknbr and syfsynbr = ?"),
        OwnerRows(Areas()), kLinkedDepartments);
}

// There is no order by, so the rows come in whatever order the database gives. The printer key is
// the last column, after the remark.
std::shared_ptr<RecordSet> LoadPassStations(QString *status) {
    return QueryRows(
        QStringLiteral("select ccbrfnbr, ccbname, ccbprname, ccbdesc, ccbprnbr from kovarin_ccb"), {},
        status);
}

Saved SavePassStation(const FloorRow &row) {
    // Only the name is checked: row.second is a remark here, not a number, so CheckNameAndOrder
    // would refuse ordinary text.
    if (row.name.trimmed().isEmpty())
        return Refused(QStringLiteral("名称不可为空"), Field::Name);
    return floorrows::WriteRow(
        PassStations(), row.key,
        {row.name.trimmed(), row.printerKey.trimmed(), row.printerName.trimmed(), row.second.trimmed()}, {},
        {}, routing::ChosenPrinter(row.printerKey, QStringLiteral("ccbprnbr")));
}

Outcome DeletePassStation(const QString &key) {
    return db::DeleteUnused(PassStations().key.table, PassStations().key.column, key, PassStationUses());
}

LinkTable PassStationDepartments() {
    return Links("kovarin_ckrelation", "ckccbnbr", "ckfknbr",
                 QStringLiteral("select fkrfnbr, fkname from kovarin_fkf, kovarin_ckrelation where fkrfnbr = "
                                "ckfknbr and ckccbnbr = ?"),
                 OwnerRows(PassStations()), kLinkedDepartments);
}

std::shared_ptr<RecordSet> LoadGroups(QString *status) {
    return QueryRows(QStringLiteral("select sfrfnbr, sfname, sforder from kovarin_syfz"), {}, status);
}

Saved SaveGroup(const FloorRow &row) {
    const Saved checked = CheckNameAndOrder(row);
    if (!checked.ok())
        return checked;
    return floorrows::WriteRow(Groups(), row.key, {row.name.trimmed(), *floorrows::ReadWhole(row.second)});
}

QString GroupInUse(const QString &key, QString *status) {
    return db::FirstUse(GroupUses(), key, status);
}

// The uses are checked again here even after GroupInUse found none, since an area can be linked
// while the form waits for the user's answer.
Outcome DeleteGroup(const QString &key) {
    return db::DeleteUnused(Groups().key.table, Groups().key.column, key, GroupUses());
}

// The linked rows are areas rather than departments, so the targets are built from Areas() with a
// message of their own.
LinkTable GroupAreas() {
    return Links("kovarin_sfrelation2", "S2sfnbr", "S2synbr",
                 QStringLiteral("select syrfnbr, syname from kovarin_sy, kovarin_sfrelation2 where syrfnbr = "
                                "S2synbr and S2sfnbr = ?"),
                 OwnerRows(Groups()),
                 {Areas().key.table, Areas().key.column, QStringLiteral("所选的区域已被删除！")}, "S2rfnbr",
                 "s2");
}

QString TableNumberTooLong() {
    return QStringLiteral("台号不能超过%1个字符！").arg(dining::LongestTableNumber());
}

std::shared_ptr<RecordSet> LoadTables(const QString &area, QString *status) {
    return QueryRows(
        QStringLiteral(
            "select thtainum, thzjmnum, thwaiter, thrfnbr, thtaiweiflag from kovarin_th where thsynbr = ?"),
        {area.trimmed()}, status);
}

// The order of the checks decides which message comes first: with a taken number and bad seats,
// the user hears about the number.
Saved SaveTable(const TableRow &row) {
    if (row.area.trimmed().isEmpty())
        return Refused(QStringLiteral("请先维护区域后再维护台号！"), Field::None);
    if (const Saved bad = CheckTableNumber(row.number); !bad.ok())
        return bad;
    QString status;
    // This lookup only gives an early answer. WriteTable carries the same guard, because another
    // station can take the number in between.
    const QString taken = db::FirstRefusal({NumberTaken(row.number, row.key)}, &status);
    // A failed lookup says nothing about the number, so its status goes back as a failure, without
    // a field, before taken is looked at.
    if (!IsOk(status))
        return {Outcome{status}, Field::None, {}};
    if (!taken.isEmpty())
        return Refused(taken, Field::TableNumber);
    if (const Saved bad = CheckSeats(row.seats); !bad.ok())
        return bad;
    return WriteTable(row);
}

Saved WriteTable(const TableRow &row) {
    const QString number = row.number.trimmed(), key = row.key.trimmed();
    const auto seats = floorrows::ReadWhole(row.seats);
    // Checked again because WriteTable can be called without SaveTable, and because seats is
    // dereferenced in the transaction below.
    if (const Saved bad = CheckTableNumber(number); !bad.ok())
        return bad;
    if (const Saved bad = CheckSeats(row.seats); !bad.ok())
        return bad;
    // Only an insert needs an area; an update writes no area, so a row with a key may leave it
    // empty.
    if (key.isEmpty() && row.area.trimmed().isEmpty())
        return Refused(QStringLiteral("请先维护区域后再维护台号！"), Field::None);
    QVector<Guard> guards{NumberTaken(number, key)};
    // A new table has no key that a bill could name, so the open bill guard applies to updates
    // only.
    if (!key.isEmpty())
        guards << OpenBill(key);
    // Two stations writing one number take turns, so the second finds the first one's table (the
    // number has no unique index to refuse it).
    Saved saved;
    const QString status = RunTransaction([&] {
        // The lock name holds the trimmed number, so "12" and " 12" meet on one lock while other
        // numbers use other locks. It must be taken before WriteRow runs the NumberTaken guard, or
        // two stations could both find the number free.
        const QString locked = LockForWrite(QStringLiteral("kovarin_th:") + number);
        if (!IsOk(locked))
            return locked;
        // A new table names its area; an update never moves a table.
        const QVector<db::Reference> area{{QStringLiteral("kovarin_sy"), QStringLiteral("syrfnbr"),
                                           key.isEmpty() ? row.area : QString(), kAreaGone}};
        // Storing the parsed value drops the typed form: "+4" is stored as "4". The second list,
        // with the state of a free table, serves inserts only.
        saved = floorrows::WriteRow(Tables(), key, {QString::number(*seats), number},
                                    {row.area.trimmed(), row.waiter.trimmed(), QStringLiteral("空台")},
                                    guards, area);
        return saved.out.status; // a refusal wrote nothing
    });
    // A refusal keeps its own status and message. Only a taken number points to a box; an open
    // bill or a deleted area leaves field at None.
    if (saved.out.refused) {
        if (saved.out.status == kTableNumberTaken)
            saved.field = Field::TableNumber;
        return saved;
    }
    // The transaction's status has the last word: a failed lock leaves saved at its default, which
    // would count as ok, and a transaction can still fail after the row was written. The row count
    // and key are then cleared, so that the caller does not take up the key of a row that was not
    // stored.
    saved.out.status = status;
    if (!IsOk(status)) {
        saved.out.rows = 0;
        saved.key.clear();
    }
    return saved;
}

QString TableInUse(const QString &key, QString *status) {
    return db::FirstUse(TableUses(), key, status);
}

// Uses the same list as TableInUse, so a bill opened after the form's question still blocks the
// delete.
Outcome DeleteTable(const QString &key) {
    return db::DeleteUnused(Tables().key.table, Tables().key.column, key, TableUses());
}

} // namespace lumora::masterdata::floor
