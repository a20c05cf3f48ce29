/*
 * Turns the lists' filters into select statements with bound values, and describes the workbook
 * each list is printed to. Conditions collects pieces of the where clause along with their values,
 * and the readers pass both to report::QueryResult, so placeholders and values must stay in the
 * same order. The workbook functions read no database: they combine the company name, print time,
 * rows and user name they are given with fixed positions. Those positions and the table widths of
 * 10, 3 and 2 match the grid layouts in baselists.cpp.
 */
#include "insightdesk/baseliststatements.h"
#include "report/company.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/texthelpers.h"
#include "report/reportexport.h"

namespace lumora::insightdesk {

namespace {

const QString kPrintedFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// The first entry of a pick list, which sets no condition.
const QString kEveryEntry = QStringLiteral("--全部--");

// Both an empty text and the "--全部--" entry count as no choice, so a filter may carry the box's
// text as it is; "可见" counts as a choice.
bool Picked(const QString &text) {
    return !text.isEmpty() && text != kEveryEntry;
}

} // namespace

// usrfnbr as the second sort key gives categories with the same display order a fixed sequence.
report::RunResult ReadItemCategories() {
    return report::QueryResult(
        QStringLiteral("select usrfnbr, usname, usorder from kovarin_splb where ustype = ? "
                       "order by usorder, usrfnbr"),
        {kMenuCategory});
}

report::RunResult ReadItems(const ItemListFilter &filter) {
    // The category condition is added whatever the filter holds, so even an empty filter lists
    // only items of menu categories.
    report::Conditions where;
    where.equals(QStringLiteral("a.ustype"), kMenuCategory);
    if (!filter.search.isEmpty()) {
        // One pattern is bound three times, once for each placeholder, and arg() puts the escape
        // clause in at every %1. The brackets keep the three alternatives together as one
        // condition beside the others; without them an "or" could let in items that fail the
        // category or type condition.
        const QString pattern = db::LikeContains(filter.search.trimmed());
        where.add(QStringLiteral("(b.spname_cn like ?%1 or b.spyxnum like ?%1 or b.spzjnum like ?%1)")
                      .arg(db::kLikeEscape),
                  {pattern, pattern, pattern});
    }
    if (Picked(filter.type))
        where.equals(QStringLiteral("b.sptype"), filter.type);
    if (Picked(filter.visibility))
        where.equals(QStringLiteral("b.spkjflag"), filter.visibility);
    where.keyList(QStringLiteral("a.usrfnbr"), filter.categories);
    // Categories of one display order stay together, their items in key order.
    return report::QueryResult(
        QStringLiteral(
            "select a.usname, b.spname_cn, b.spname_en, b.spunit, b.spunit2, b.spprice, b.spyxnum, "
            "b.spzjnum, b.sptype, b.spkjflag from kovarin_splb a inner join kovarin_sp b on "
            "a.usrfnbr = b.spusnbr") +
            where.where() + QStringLiteral(" order by a.usorder, a.usrfnbr, b.sprfnbr"),
        where.values());
}

// The selected columns are the three that CategoryGrid shows, in the same order.
report::RunResult ReadCategories() {
    return report::QueryResult(
        QStringLiteral("select usname, usorder, usggsl from kovarin_splb where ustype = ? "
                       "order by usorder, usrfnbr"),
        {kMenuCategory});
}

report::RunResult ReadMethods(const MethodListFilter &filter) {
    report::Conditions where;
    // The code "12" becomes a comparison with the number 12, while "abc" cannot be parsed and adds
    // "1 = 0", which is true for no row. An empty box adds nothing.
    if (!filter.code.isEmpty()) {
        // The code is a number column: compared as a number on both engines, so that a text that
        // is no number finds nothing rather than the methods coded 0.
        if (const auto code = db::Quantity::Parse(filter.code))
            where.add(QStringLiteral("zforder = ?"), {code->bound()});
        else
            where.add(QStringLiteral("1 = 0"));
    }
    // The name goes on as typed, without the trim that ReadItems applies to its search text.
    if (!filter.name.isEmpty())
        where.contains(QStringLiteral("zfname"), filter.name);
    // The order clause begins with a blank because it is joined straight onto the table name or
    // the conditions.
    return report::QueryResult(QStringLiteral("select zfrfnbr, zforder, zfname from kovarin_zf") +
                                   where.where() + QStringLiteral(" order by zforder, zfrfnbr"),
                               where.values());
}

// A failed read keeps its own status; kNoListCompany replaces only an OK that found no row. The
// exports can therefore rely on this one status to know whether name is usable.
QString ReadListCompanyName(QString *name) {
    bool found = false;
    const QString status = report::ReadCompanyName(name, &found);
    if (db::IsOk(status) && !found)
        return kNoListCompany;
    return status;
}

QString TickSummary(const report::TickSelection &selection) {
    return report::TickListText(selection, report::EveryEntry::All, QStringLiteral(","));
}

QString ItemListFilterText(const QString &search, const QString &type, const QString &visibility,
                           const report::TickSelection &categories) {
    // Type and visibility are printed as passed in, while the categories go through TickSummary
    // first.
    return QStringLiteral("  商品名称：") + search + QStringLiteral("  菜品类型：") + type +
           QStringLiteral("  状态：") + visibility + QStringLiteral("  商品类别：") + TickSummary(categories);
}

QString MethodListFilterText(const QString &code, const QString &name) {
    return QStringLiteral("编号：") + code + QStringLiteral("  名称：") + name;
}

report::WorkbookFill ItemListWorkbook(const QString &company, const QDateTime &printed,
                                      std::vector<QStringList> rows, const QString &filterText,
                                      const QString &userName) {
    report::WorkbookFill fill;
    fill.templateBaseName = kItemListWorkbook;
    fill.outputPrefix = kItemListWorkbook;
    fill.header = {{1, 1, company + QStringLiteral("--商品列表")},
                   {2, 1, QStringLiteral("打印时间：") + printed.toString(kPrintedFormat)}};
    // Rows start at sheet row 4, below the title and the print time; five rows would take 4 to 8.
    fill.firstDataRow = 4;
    fill.tableWidth = 10;
    // rows is a by-value parameter, so moving it into the fill spares a second copy of the list.
    fill.rows = std::move(rows);
    // Follows the merged category column of ItemGrid and needs the rows in category order, as
    // ReadItems delivers them.
    fill.groupMerge = report::GroupMerge::AtTextChanges;
    // The signature spans the last two of the ten columns; a change of tableWidth has to move it
    // too.
    fill.signatureFirstColumn = 9;
    fill.signatureLastColumn = 10;
    fill.signature = report::SignatureText(userName);
    fill.filterBlock = true;
    fill.filterText = filterText;
    return fill;
}

report::WorkbookFill CategoryListWorkbook(const QString &company, const QDateTime &printed,
                                          std::vector<QStringList> rows, const QString &userName) {
    report::WorkbookFill fill;
    fill.templateBaseName = kCategoryListWorkbook;
    fill.outputPrefix = kCategoryListWorkbook;
    fill.header = {{1, 1, company + QStringLiteral("--商品类列表")},
                   {2, 1, QStringLiteral("打印时间：") + printed.toString(kPrintedFormat)}};
    fill.firstDataRow = 4;
    fill.tableWidth = 3;
    fill.rows = std::move(rows);
    // Each row is a category of its own, so there are no groups to merge.
    fill.groupMerge = report::GroupMerge::None;
    fill.signatureFirstColumn = 3;
    fill.signatureLastColumn = 3;
    fill.signature = report::SignatureText(userName);
    // This list has no filters, so no block is asked for and filterText is left unset.
    fill.filterBlock = false;
    return fill;
}

report::WorkbookFill MethodListWorkbook(const QString &company, const QDateTime &printed,
                                        std::vector<QStringList> rows, const QString &filterText,
                                        const QString &userName) {
    report::WorkbookFill fill;
    fill.templateBaseName = kMethodListWorkbook;
    fill.outputPrefix = kMethodListWorkbook;
    // Unlike the other two lists, this one prints the day without the time.
    fill.header = {
        {1, 1, company + QStringLiteral("--制作方法表")},
        {2, 2, QStringLiteral("打印时间：") + printed.date().toString(QStringLiteral("yyyy-MM-dd"))}};
    fill.firstDataRow = 4;
    fill.tableWidth = 2;
    fill.rows = std::move(rows);
    fill.groupMerge = report::GroupMerge::None;
    // With a table only two columns wide, the signature takes the last one alone.
    fill.signatureFirstColumn = 2;
    fill.signatureLastColumn = 2;
    fill.signature = report::SignatureText(userName);
    fill.filterBlock = true;
    fill.filterText = filterText;
    return fill;
}

} // namespace lumora::insightdesk
