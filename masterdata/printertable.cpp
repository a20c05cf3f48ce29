/*
 * Reads and writes the rows of printers, departments and ticket settings. Loads run through
 * QueryRows and hand back rows whose columns callers take by position. Saves check the input, then
 * pass values to floorrows::WriteRow with a RowTable, whose columns must match the values in
 * number and order. Printer and department deletes go through db::DeleteUnused with a list of the
 * selects that would find a row still naming the key. The function-local static tables are the
 * only lasting state.
 */
#include "masterdata/printertable.h"

#include "db/status.h"

namespace lumora::masterdata::routing {

using namespace lumora::db;
using db::KeyUse;
using floorrows::Field;

namespace {

// The flag that makes a voucher or settlement block a delete. It is bound as a value after the
// key, so rows with another flag are not found by those selects.
const QString kValid = QStringLiteral("正常");

// Every row that names a printer.
const QVector<KeyUse> &PrinterUses() {
    // Each entry pairs a select, whose ? takes the printer key, with the refusal shown when it
    // finds a row. A further table that stores printer keys needs its own entry here, or a delete
    // would leave its rows pointing at nothing.
    static const QVector<KeyUse> uses = {
        {QStringLiteral("select fkrfnbr from kovarin_fkf where fkprnbr = ?"),
         QStringLiteral("该打印机已被部门使用，不能删除！")},
        {QStringLiteral("select syrfnbr from kovarin_sy where syprnbr = ?"),
         QStringLiteral("该打印机已被区域使用，不能删除！")},
        {QStringLiteral("select ccbrfnbr from kovarin_ccb where ccbprnbr = ?"),
         QStringLiteral("该打印机已被传菜部使用，不能删除！")},
        // printhub renders a request with its printer's profile: without the row it prints nothing.
        {QStringLiteral("select ddrfnbr from kovarin_dayinduilie where ddprnbr = ?"),
         QStringLiteral("该打印机还有未打印的单据，不能删除！")},
    };
    return uses;
}

// Every row that names a department, as a kitchen station or as a storeroom. Voided vouchers and
// settlements count for nothing; valid ones still make up the storeroom's book stock.
const QVector<KeyUse> &DepartmentUses() {
    // After the refusal an entry may give how many placeholders take the key, then the fixed
    // values for the rest. The first one has 2 and {kValid}, so its three placeholders take the
    // key, the key and 正常; the kovarin_dict entry takes the key once and then two type names.
    // Entries without a count have a single placeholder. Changing a where clause means changing
    // these with it.
    const QString vouchers = QStringLiteral("请先将该部门的所有库房业务单据作废后再删除该部门！");
    const QString categories = QStringLiteral("该部门已被商品类别使用，不能删除！");
    static const QVector<KeyUse> uses = {
        // The food storeroom's vouchers, current and moved to the history table.
        {QStringLiteral("select ylmarfnbr from kovarin_ylmaster where (ylmastart = ? or ylmato = ?) and "
                        "ylmaflag = ?"),
         vouchers,
         2,
         {kValid}},
        {QStringLiteral("select ylmarfnbr from kovarin_ylmaster1 where (ylmastart = ? or ylmato = ?) and "
                        "ylmaflag = ?"),
         vouchers,
         2,
         {kValid}},
        // The beverage storeroom's vouchers, current and moved to the history table.
        {QStringLiteral("select ylmarfnbr from js_master where ylmato = ? and ylmaflag = ?"),
         vouchers,
         1,
         {kValid}},
        {QStringLiteral("select ylmarfnbr from js_master1 where ylmato = ? and ylmaflag = ?"),
         vouchers,
         1,
         {kValid}},
        {QStringLiteral("select ylmarfnbr from kovarin_kfpdmaster where ylmato = ? and ylmaflag = ?"),
         QStringLiteral("请先将该部门的所有库房结算单作废后再删除该部门！"),
         1,
         {kValid}},
        {QStringLiteral("select temp_ylderfnbr from kovarin_temp where temp_to = ? or temp_start = ?"),
         QStringLiteral("该部门还有正在录入的库房单据，不能删除！"), 2},
        {QStringLiteral("select tzspnbr from kovarin_tz where tzfknbr = ?"),
         QStringLiteral("该部门还有销售出库记录，不能删除！")},
        {QStringLiteral("select ufusnbr from kovarin_ufrelation where uffknbr = ?"),
         QStringLiteral("该部门已分配给操作员作为库房，不能删除！")},
        {QStringLiteral("select dtnbr from kovarin_dict where dtnbr = ? and dttype in (?, ?)"),
         QStringLiteral("该部门已被设为共用库房或酒水库房，不能删除！"),
         1,
         {QStringLiteral("共用库房"), QStringLiteral("酒水库房")}},
        {QStringLiteral("select hcrfnbr from kovarin_hc where hcid = ?"),
         QStringLiteral("该部门已被划菜设置选用，不能删除！")},
        {QStringLiteral("select sfusnbr from kovarin_sfrelation where sffknbr = ?"), categories},
        {QStringLiteral("select sfusnbr from kovarin_sfrelation1 where sffknbr = ?"), categories},
        {QStringLiteral("select syfsynbr from kovarin_syfrelation where syffknbr = ?"),
         QStringLiteral("该部门已被区域使用，不能删除！")},
        {QStringLiteral("select ckccbnbr from kovarin_ckrelation where ckfknbr = ?"),
         QStringLiteral("该部门已被传菜部使用，不能删除！")},
    };
    return uses;
}

// Keys are "pr" and 6 digits. The name is the only column, so SavePrinter passes exactly one
// value.
const db::RowTable &Printers() {
    static const db::RowTable table{
        {QStringLiteral("kovarin_printer"), QStringLiteral("prrfnbr"), QStringLiteral("pr"), 6, {}},
        {QStringLiteral("prname")}};
    return table;
}

// SaveDepartment lists its five values in this column order; moving a column here without its
// value would write into the wrong field. The printer's name is stored beside its key, so the list
// can show it without a join.
const db::RowTable &Departments() {
    static const db::RowTable table{
        {QStringLiteral("kovarin_fkf"), QStringLiteral("fkrfnbr"), QStringLiteral("fk"), 6, {}},
        {QStringLiteral("fkname"), QStringLiteral("fkprnbr"), QStringLiteral("fkprname"),
         QStringLiteral("fkorder"), QStringLiteral("fkdesc")}};
    return table;
}

} // namespace

// Gives the save nothing to hold when the entry for no printer was chosen, since that entry has no
// row in kovarin_printer and looking for it would refuse the save. The column tells which field of
// the saved row may already contain the key, so a row that keeps its old printer can still be
// saved.
QVector<Reference> ChosenPrinter(const QString &printerKey, const QString &column) {
    if (printerKey.trimmed() == kNoPrinter)
        return {};
    return {{QStringLiteral("kovarin_printer"), QStringLiteral("prrfnbr"), printerKey, kPrinterGone, column}};
}

// The name comes first and the key second, the reverse of PrinterChoices; code that reads these
// rows by position must not mix the two up.
std::shared_ptr<RecordSet> LoadPrinters(QString *status) {
    return QueryRows(QStringLiteral("select prname, prrfnbr from kovarin_printer"), {}, status);
}

// A failed query also gives an empty list, so a caller must look at the status before it concludes
// that there are no printers.
QVector<LinkRow> PrinterChoices(QString *status) {
    QVector<LinkRow> choices;
    const auto rows = QueryRows(QStringLiteral("select prrfnbr, prname from kovarin_printer"), {}, status);
    if (rows)
        for (const QVariantList &row : rows->rows())
            choices << LinkRow{row.value(0).toString().trimmed(), row.value(1).toString().trimmed()};
    return choices;
}

// A name of blanks only counts as empty, because the test trims first. Field::Name goes back with
// the refusal to tell which box it concerns.
floorrows::Saved SavePrinter(const QString &key, const QString &name) {
    if (name.trimmed().isEmpty())
        return floorrows::Refused(QStringLiteral("打印机名称不可为空"), Field::Name);
    return floorrows::WriteRow(Printers(), key, {name.trimmed()});
}

// PrinterUses supplies both the conditions and the refusal texts, so this function needs no check
// of its own before the delete.
Outcome DeletePrinter(const QString &key) {
    return db::DeleteUnused(QStringLiteral("kovarin_printer"), QStringLiteral("prrfnbr"), key, PrinterUses());
}

// The printer key comes last, after the columns a user reads. There is no order by, so the row
// order is up to the database.
std::shared_ptr<RecordSet> LoadDepartments(QString *status) {
    return QueryRows(
        QStringLiteral("select fkrfnbr, fkname, fkorder, fkprname, fkdesc, fkprnbr from kovarin_fkf"), {},
        status);
}

// The name is tested before the number, so a form with both wrong reports the name first. An order
// such as "1.5" is refused.
floorrows::Saved CheckDepartment(const DepartmentValues &values) {
    if (values.name.trimmed().isEmpty())
        return floorrows::Refused(QStringLiteral("名称不可为空！"), Field::Name);
    // The column holds whole numbers: a fraction would be rounded on one engine and kept on the other.
    if (!floorrows::ReadWhole(values.order))
        return floorrows::Refused(QStringLiteral("编码不是数字！"), Field::Order);
    return {};
}

// The check must come first: it proves that ReadWhole yields a number, and the value list below
// dereferences that result without testing it again.
floorrows::Saved SaveDepartment(const QString &key, const DepartmentValues &v) {
    const floorrows::Saved checked = CheckDepartment(v);
    if (!checked.ok())
        return checked;
    // Name, printer key, printer name, order, remark: the order of Departments(). The last
    // argument has the chosen printer held until the save ends.
    return floorrows::WriteRow(Departments(), key,
                               {v.name.trimmed(), v.printerKey.trimmed(), v.printerName.trimmed(),
                                *floorrows::ReadWhole(v.order), v.remark.trimmed()},
                               {}, {}, ChosenPrinter(v.printerKey, QStringLiteral("fkprnbr")));
}

// The rows double as storerooms, so DepartmentUses covers stock papers as well as kitchen routing.
Outcome DeleteDepartment(const QString &key) {
    return db::DeleteUnused(QStringLiteral("kovarin_fkf"), QStringLiteral("fkrfnbr"), key, DepartmentUses());
}

// The nine setting columns are joined into %1 after the key and the name, so setting i stands in
// column i + 2: dfcchuda in 2, dfccx in 10.
std::shared_ptr<RecordSet> LoadTicketSettings(QString *status) {
    return QueryRows(
        QStringLiteral("select dfcrfnbr, dfcdjname, %1 from kovarin_dfcrelation order by dfcrfnbr")
            .arg(kTicketSettingColumns.join(QStringLiteral(", "))),
        {}, status);
}

// Values and columns are paired by position, so a list of eight settings is refused before
// anything is written. An empty key is refused as well, because WriteRow takes it as a request to
// add a row.
Outcome SaveTicketSettings(const QString &key, const QStringList &settings) {
    if (settings.size() != kTicketSettingColumns.size() || key.trimmed().isEmpty())
        return Outcome{StatusText(err::InvalidArgument, QStringLiteral("内部错误：字段数不符"))};
    // The kinds come with the database: this form changes their settings and never adds one.
    static const db::RowTable table{
        {QStringLiteral("kovarin_dfcrelation"), QStringLiteral("dfcrfnbr"), QStringLiteral("dfc"), 5, {}},
        kTicketSettingColumns};
    QVariantList values;
    for (const QString &s : settings)
        values << s;
    // Only the outcome is passed on; the part of Saved that points at a form field has no use
    // here.
    return floorrows::WriteRow(table, key, values).out;
}

} // namespace lumora::masterdata::routing
