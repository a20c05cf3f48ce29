/*
 * Turns a SalesDetailRun into SQL with its bound values, and into the texts, workbook and
 * print-queue entry that go with the report. Conditions are collected apart for the bills and for
 * the items, because the summary applies the first inside a subquery and the second outside it;
 * their values are then joined in the order of the placeholders. The ticket takes another path:
 * its filter is encoded as text and queued with the window, and no report statement is run for it
 * here.
 */
#include "frontcounter/salesdetailstatements.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "report/reportlines.h"

#include <QDateTime>

namespace lumora::frontcounter {

namespace {

// kDone, kLivePayment and kMenuCategory are compared with stored column values, and
// kLocalMenuPrinterKey names a setting. They are data, not captions: rewording them would make the
// lookups find nothing.
const QString kDone = QStringLiteral("完成");
const QString kLivePayment = QStringLiteral("正常");
const QString kMenuCategory = QStringLiteral("商品类");
const QString kEveryEntry = QStringLiteral("全部");
const QString kLocalMenuPrinterKey = QStringLiteral("菜单");

std::shared_ptr<db::RecordSet> Read(const QString &sql, const QVariantList &values, QString *status) {
    // A null result becomes an empty set, so callers can dereference the pointer; whether the read
    // worked is told by status alone.
    auto rows = db::QueryRows(sql, values, status);
    return rows ? rows : std::make_shared<db::RecordSet>();
}

// "?, ?" for the entries, their values appended.
QString Marks(const QStringList &entries, QVariantList *values) {
    // Two entries give "?, ?" and append two values in the same order. No entries give an empty
    // string, which the caller has to replace, as an empty "in ()" is not standard SQL.
    QStringList marks;
    for (const QString &entry : entries) {
        marks << QStringLiteral("?");
        *values << entry;
    }
    return marks.join(QStringLiteral(", "));
}

// The typed text contained as it stands, "%" and "_" being characters; a blank text sets nothing.
void AddContains(report::Conditions &where, const QString &column, const QString &typed) {
    if (typed.trimmed().isEmpty())
        return;
    where.add(column + QStringLiteral(" like ?") + db::kLikeEscape, {db::LikeContains(typed)});
}

// The conditions on the bills and their lines (aliases a and b).
report::Conditions BillConditions(const SalesDetailRun &run) {
    report::Conditions where;
    where.equals(QStringLiteral("a.udflag"), kDone)
        .add(QStringLiteral("a.udjztime >= ?"), {run.window.startText()})
        .add(QStringLiteral("a.udjztime <= ?"), {run.window.endText()})
        .add(db::SalesLineCondition(run.dataKind));
    AddContains(where, QStringLiteral("a.uddcczy"), run.orderTaker);
    AddContains(where, QStringLiteral("a.udwaiter"), run.waiter);
    AddContains(where, QStringLiteral("a.udssy"), run.cashier);
    where
        .keyListThrough(QStringLiteral("a.udtwh"),
                        QStringLiteral("select t.thrfnbr from kovarin_th t join kovarin_sfrelation2 g on "
                                       "g.S2synbr = t.thsynbr"),
                        QStringLiteral("g.S2sfnbr"), run.areaGroups)
        .keyListThrough(QStringLiteral("a.udtwh"),
                        QStringLiteral("select t.thrfnbr from kovarin_th t join kovarin_syfrelation f on "
                                       "f.syfsynbr = t.thsynbr"),
                        QStringLiteral("f.syffknbr"), run.departments);
    // The subquery yields bill keys, so a bill with two matching payments still counts once, and
    // its lines count in full: a bill paid half in cash and half by card shows whole when only
    // cash is ticked. With nothing ticked the list becomes "in (null)", which is valid SQL and
    // matches no bill.
    if (!run.methods.all) {
        QVariantList values{kLivePayment, run.window.startText(), run.window.endText()};
        const QString marks = Marks(run.methods.names, &values);
        where.add(QStringLiteral("a.udrfnbr in (select p.syudnbr from kovarin_sybb p where p.syflag = ? and "
                                 "p.sytime >= ? and p.sytime <= ? and p.syfkfs in (") +
                      (marks.isEmpty() ? QStringLiteral("null") : marks) + QStringLiteral("))"),
                  values);
    }
    return where;
}

// The conditions on the lines' items and their categories (aliases c and d).
report::Conditions ItemConditions(const SalesDetailRun &run) {
    // The departments are applied here to the item's category and in BillConditions to the table's
    // area, so with some unticked a line has to meet both.
    report::Conditions where;
    if (!run.item.trimmed().isEmpty()) {
        // One text is tried on number code, pinyin code and name, hence one value per placeholder.
        // The brackets keep the "or" from loosening the conditions joined to it with "and".
        const QString pattern = db::LikeContains(run.item);
        where.add(QStringLiteral("(c.spzjnum like ?%1 or c.spyxnum like ?%1 or c.spname_cn like ?%1)")
                      .arg(db::kLikeEscape),
                  {pattern, pattern, pattern});
    }
    where.keyList(QStringLiteral("d.usrfnbr"), run.categories)
        .keyListThrough(QStringLiteral("d.usrfnbr"),
                        QStringLiteral("select r.sfusnbr from kovarin_sfrelation1 r"),
                        QStringLiteral("r.sffknbr"), run.departments);
    return where;
}

// The window's bills joined to their lines, which are read bill by bill (report/reportlines.h).
QString BillsWithLines() {
    return QStringLiteral(" from ") + report::ReportBills(false, QStringLiteral("a")) +
           QStringLiteral(" join ") + report::ReportLines(false, QStringLiteral("b")) +
           QStringLiteral(" on b.deudnbr = a.udrfnbr");
}

// The items (c) and their categories (d) of the lines or line sums under alias.
QString Items(const QString &alias) {
    // These are inner joins: a line whose item or category row is absent falls out of the report.
    // The alias is b for single lines and s for the summed ones, and both supply despnbr.
    return QStringLiteral(" join kovarin_sp c on c.sprfnbr = ") + alias +
           QStringLiteral(".despnbr join kovarin_splb d on d.usrfnbr = c.spusnbr");
}

} // namespace

QString SalesDetailStatement(const SalesDetailRun &run, QVariantList *values) {
    // Bill values come before item values in both variants, since the bill conditions stand first
    // in the text. The bill part is always present through flag and window, so the detail text can
    // continue it with "and".
    const report::Conditions bills = BillConditions(run);
    const report::Conditions items = ItemConditions(run);
    *values = bills.values() + items.values();
    // Both variants sort by usrfnbr as well as usorder, so a category's rows stay adjacent and the
    // grid closes one subtotal for each. The summary groups by item name, not item key: two items
    // of one name in one category, with 2 and 3 sold, give a single row with 5.
    if (run.detail)
        return QStringLiteral("select d.usname, c.spname_cn, c.spzjnum, a.udthtainum, b.deunit, b.demany, "
                              "b.deprice, b.dejiajia, b.dejine, b.dezhjine, b.deunit2, b.demany2, ") +
               report::BillTimesAsText(QStringLiteral("a")) + QStringLiteral(", d.usrfnbr, d.usorder") +
               BillsWithLines() + Items(QStringLiteral("b")) + bills.where() + QStringLiteral(" and ") +
               items.joined() +
               QStringLiteral(" order by d.usorder, d.usname, d.usrfnbr, a.udday, c.spzjnum, b.derfnbr");
    // The lines summed per item first (each sum rounded to its column's scale, so that the embedded
    // database's sums are the server's), and only those few sums joined to their items and categories.
    // Grouped by the category key too, so that two categories of one name stay apart; each category's
    // items together, as printhub orders the ticket.
    // Each row names the least and the greatest unit of its lines (no unit as ""), so that a quantity
    // adds up only over rows of one unit.
    return QStringLiteral("select d.usrfnbr, d.usorder, d.usname, c.spname_cn, min(c.spzjnum) as spzjnum, "
                          "sum(s.demany) as demany, sum(s.dejine) as dejine, sum(s.dezhjine) as dezhjine, "
                          "sum(s.demany2) as demany2, min(s.deunit) as deunit, max(s.deunitmax) as "
                          "deunitmax, min(s.deunit2) as deunit2, max(s.deunit2max) as deunit2max from "
                          "(select b.despnbr, round(sum(b.demany), 3) as demany, round(sum(b.dejine), 2) as "
                          "dejine, round(sum(b.dezhjine), 2) as dezhjine, round(sum(b.demany2), 3) as "
                          "demany2, min(coalesce(b.deunit, '')) as deunit, max(coalesce(b.deunit, '')) as "
                          "deunitmax, min(coalesce(b.deunit2, '')) as deunit2, max(coalesce(b.deunit2, '')) "
                          "as deunit2max") +
           BillsWithLines() + bills.where() + QStringLiteral(" group by b.despnbr) s") +
           Items(QStringLiteral("s")) + items.where() +
           QStringLiteral(" group by d.usrfnbr, d.usorder, d.usname, c.spname_cn "
                          "order by d.usorder, d.usrfnbr, min(c.spzjnum), c.spname_cn");
}

report::RunResult RunSalesDetail(const SalesDetailRun &run) {
    QVariantList values;
    const QString sql = SalesDetailStatement(run, &values);
    return report::QueryResult(sql, values);
}

// Categories of another ustype are not offered. While the list is fully ticked no condition is set
// and their lines stay in the report; once an entry is unticked, only the ticked keys count and
// those lines drop out.
std::shared_ptr<db::RecordSet> ReadDetailCategories(QString *status) {
    return Read(QStringLiteral("select usrfnbr, usname from kovarin_splb where ustype = ? order by usorder, "
                               "usrfnbr"),
                {kMenuCategory}, status);
}

std::shared_ptr<db::RecordSet> ReadDetailDepartments(QString *status) {
    return Read(QStringLiteral("select fkrfnbr, fkname from kovarin_fkf order by fkorder, fkrfnbr"), {},
                status);
}

report::ExportHeads SalesDetailHeads(const SalesDetailRun &run) {
    QString set;
    // The data set supplies the middle of the title: the details of gifts read 按商品（明细）赠送报表.
    switch (run.dataKind) {
    case db::SalesDataKind::Sales:
        set = QStringLiteral("销售");
        break;
    case db::SalesDataKind::Gifts:
        set = QStringLiteral("赠送");
        break;
    case db::SalesDataKind::Cancelled:
        set = QStringLiteral("取消");
        break;
    case db::SalesDataKind::SalesAndGifts:
        set = QStringLiteral("销售+赠送");
        break;
    }
    report::ExportHeads heads;
    heads.report = (run.detail ? QStringLiteral("按商品（明细）") : QStringLiteral("按商品（汇总）")) + set +
                   QStringLiteral("报表");
    // Must equal the number of columns in SalesDetailLayout; tableWidth in SalesDetailWorkbook
    // repeats the same two numbers.
    heads.columns = run.detail ? 13 : 8;
    return heads;
}

QString SalesDetailFilterText(const SalesDetailRun &run) {
    return report::FilterText(
        {{QStringLiteral("区域"), report::TickListText(run.areaGroups)},
         {QStringLiteral("部门"), report::TickListText(run.departments)},
         {QStringLiteral("商品类别"), report::TickListText(run.categories)},
         {QStringLiteral("付款方式"), report::TickListText(run.methods)},
         {QStringLiteral("服务员"), run.waiter},
         {QStringLiteral("收银员"), run.cashier},
         {QStringLiteral("开单人"), run.orderTaker},
         {QStringLiteral("范围"), QStringLiteral("当前记录")},
         {QStringLiteral("类型"), run.detail ? QStringLiteral("明细") : QStringLiteral("汇总")}});
}

report::WorkbookFill SalesDetailWorkbook(const SalesDetailRun &run, report::ExportTake take,
                                         std::vector<report::WorkbookGroupLevel> levels) {
    report::WorkbookFill fill;
    fill.templateBaseName = run.detail ? QStringLiteral("商品类别明细") : QStringLiteral("商品类别汇总");
    fill.outputPrefix = fill.templateBaseName;
    // take is owned here, so its header and rows can be moved out; userName is not moved and can
    // still be read for the signature.
    fill.header = std::move(take.header);
    fill.tableWidth = run.detail ? 13 : 8;
    fill.rows = std::move(take.rows);
    fill.groupLevels = std::move(levels);
    // Columns count from 1: a width of 13 puts the signature under 12 and 13, a width of 8 under 7
    // and 8.
    fill.signatureFirstColumn = fill.tableWidth - 1;
    fill.signatureLastColumn = fill.tableWidth;
    fill.signature = report::SignatureText(take.userName);
    fill.filterText = SalesDetailFilterText(run);
    return fill;
}

db::SalesDetailFilter SalesDetailTicketFilter(const SalesDetailRun &run) {
    // The time window is not part of this filter; QueueFilterTicket hands it to the queue
    // separately.
    db::SalesDetailFilter filter;
    filter.dataKind = run.dataKind;
    filter.orderTaker = run.orderTaker;
    filter.waiter = run.waiter;
    filter.cashier = run.cashier;
    filter.itemText = run.item;
    filter.categories = run.categories.keys;
    filter.areaGroups = run.areaGroups.keys;
    filter.departments = run.departments.keys;
    filter.paymentNames = run.methods.names;
    return filter;
}

QString LocalTicketPrinter() {
    QString value;
    if (!db::IsOk(db::ReadIni(db::kSectionLocalPrinters, kLocalMenuPrinterKey, value)))
        return QString();
    return value.trimmed();
}

QString QueueFilterTicket(const QString &kind, const QString &filterText, const report::TimeWindow &window,
                          const QString &areaText, const QString &person, const QString &printerKey) {
    // The window's end is passed before its start, and person before areaText, unlike this
    // function's own parameter order. They are all texts, so a swap would still compile.
    return db::QueuePrintJob(kind, person, areaText, filterText, kLocalPrinterName, printerKey, QString(),
                             window.endText(), window.startText());
}

QString QueueSalesDetailTicket(const SalesDetailRun &run, const QString &person, const QString &printerKey) {
    return QueueFilterTicket(kSalesDetailTicketKind,
                             db::EncodeSalesDetailFilter(SalesDetailTicketFilter(run)), run.window,
                             report::TickListText(run.areaGroups), person, printerKey);
}

} // namespace lumora::frontcounter
