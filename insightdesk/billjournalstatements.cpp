/*
 * Describes the bill journal for the shared bill form: its two statements, the layouts of the list
 * and of the lines grid, and the workbook of a single bill. BillJournalReport ties them together
 * as function pointers, through which the form reaches them. Statements and layouts meet by field
 * name, and the workbook finds a bill's fields by their position in the list layout. A change to a
 * column therefore has to be carried through the select, the layout and the workbook's field
 * table.
 */
#include "insightdesk/billjournalstatements.h"

#include "db/connection.h"
#include "db/status.h"
#include "insightdesk/reportlines.h"

namespace lumora::insightdesk {

namespace {

const QString kLineKey = QStringLiteral("derfnbr"); // read by the lines grid, not shown

// Runs one statement and keeps its status. After a failure the rows are an empty record set
// instead of a null pointer, so a caller can follow the pointer but has to read the status to tell
// a failure from an empty result.
report::RunResult Query(const QString &sql, const QVariantList &values) {
    report::RunResult result;
    result.rows = db::QueryRows(sql, values, &result.status);
    if (!result.rows)
        result.rows = std::make_shared<db::RecordSet>();
    return result;
}

} // namespace

// Built once, on the first call, and the same object is returned from then on, so references to it
// stay valid while the program runs. The detail print is left empty: without the type combo,
// BillPrintOf picks the summary.
const BillReportKind &BillJournalReport() {
    static const BillReportKind kind{
        .name = "帐单流水",
        .caption = "帐单查询",
        .run = &RunBillJournal,
        .layout = [](bool) { return BillJournalLayout(); },
        .lines = {.layout = &BillLinesLayout, .run = &RunBillLines, .key = kLineKey},
        .sheet = &BillJournalWorkbook,
        // The print time moves beside the bill number; the signature takes the last two columns.
        .summary = {.templateName = kBillJournalWorkbook, .title = "帐单查询", .printTimeColumn = 5},
    };
    return kind;
}

// The text and the values come from the same Conditions object, so they match in number and order.
// Whatever values held before is replaced. The where text brings its own keyword and leading
// blank, which is why nothing stands between the alias and it.
QString BillJournalStatement(const BillFilter &filter, QVariantList *values) {
    const report::Conditions where = BillConditions(filter);
    *values = where.values();
    return QStringLiteral(
               "select d.udrfnbr, d.udthtainum, d.udysjine, d.udzhjine, d.udssjine, d.udml, d.udzkl,"
               " d.udname, d.udnumber, d.udwaiter, d.uddcczy, d.udssy, d.udday, d.udjztime,"
               " d.udflag, d.udxkflag, d.udfapiao, d.uddesc from ") +
           ReportBillTable(filter.history) + QStringLiteral(" d") + where.where() +
           QStringLiteral(" order by d.udrfnbr");
}

report::RunResult RunBillJournal(const BillFilter &filter) {
    QVariantList values;
    const QString sql = BillJournalStatement(filter, &values);
    return Query(sql, values);
}

// Both reasons come through left joins, so a line without a reason, or with a key that finds none,
// is still returned. The cases yield '' and not NULL, because the lines layout would show a NULL
// as "0". A line with both deutnbr and dezsnbr set counts as cancelled: utname is filled and
// zsname stays blank.
QString BillLinesStatement(bool history, QVariantList *values, const QString &bill) {
    *values = {bill};
    return QStringLiteral(
               "select l.despname, l.deunit, l.deprice, l.dejiajia, l.demany, l.dejine, l.dekouwei,"
               " l.dezuofa,"
               " case when l.deutnbr is not null then coalesce(t.utname, '') else '' end as utname,"
               " case when l.deutnbr is null and l.dezsnbr is not null then coalesce(z.zsname, '')"
               " else '' end as zsname, l.derfnbr from ") +
           ReportLines(history, QStringLiteral("l")) +
           QStringLiteral(" left join kovarin_tcyy t on t.utrfnbr = l.deutnbr"
                          " left join kovarin_zs z on z.zsrfnbr = l.dezsnbr"
                          " where l.deudnbr = ? order by l.derfnbr");
}

report::RunResult RunBillLines(bool history, const QString &bill) {
    QVariantList values;
    const QString sql = BillLinesStatement(history, &values, bill);
    return Query(sql, values);
}

// BillJournalWorkbook addresses these columns by number, from 0 for udrfnbr to 17 for uddesc, and
// the form takes the bill key from column 0. Inserting or moving a column shifts the numbers
// there, and the sheet would then print values beside the wrong labels.
report::GridLayout BillJournalLayout() {
    report::GridLayout layout;
    layout.columns = {report::TextColumn("udrfnbr", "帐单号", 1500),
                      report::TextColumn("udthtainum", "台位号", 1000),
                      report::MoneyColumn("udysjine", "折前金额", 1000).totalled(false),
                      report::MoneyColumn("udzhjine", "折后金额", 1000).totalled(false),
                      report::MoneyColumn("udssjine", "实收金额", 1000).totalled(false),
                      report::MoneyColumn("udml", "抹零", 1000).totalled(false),
                      report::RateColumn("udzkl", "折扣", 1000),
                      report::TextColumn("udname", "会员名称", 1200),
                      report::TextColumn("udnumber", "就餐人数", 1200),
                      report::TextColumn("udwaiter", "服务员", 1100),
                      report::TextColumn("uddcczy", "开单人", 1100),
                      report::TextColumn("udssy", "收银员", 1100),
                      report::DateColumn("udday", "开单时间", 1800),
                      report::DateColumn("udjztime", "结帐时间", 1800),
                      report::TextColumn("udflag", "帐单状态", 1000),
                      report::TextColumn("udxkflag", "消库", 1000),
                      report::TextColumn("udfapiao", "是否开发票", 1000),
                      report::TextColumn("uddesc", "备注", 2500)};
    layout.totalRow = false; // a list of bills: every row below the captions is a bill
    return layout;
}

// A line cell: a NULL shows "0", in the text columns too.
report::GridLayout BillLinesLayout() {
    // Of the money columns, unit price and surcharge switch their totals off, since a sum of
    // prices says nothing about the bill; quantity and amount keep theirs. The key derfnbr comes
    // last, without caption or width, and is named as hidden by both the form and the workbook.
    report::GridLayout layout;
    layout.columns = {report::TextColumn("despname", "商品名称", 2150).nullAs("0"),
                      report::TextColumn("deunit", "单位", 800).nullAs("0"),
                      report::MoneyColumn("deprice", "单价", 1000).totalled(false).nullAs("0"),
                      report::MoneyColumn("dejiajia", "加价", 1000).totalled(false).nullAs("0"),
                      report::QuantityColumn("demany", "数量", 1000).nullAs("0"),
                      report::MoneyColumn("dejine", "金额", 1000).nullAs("0"),
                      report::TextColumn("dekouwei", "口味", 1800).nullAs("0"),
                      report::TextColumn("dezuofa", "做法", 2100).nullAs("0"),
                      report::TextColumn("utname", "取消原因", 1800).nullAs("0"),
                      report::TextColumn("zsname", "赠送原因", 2000).nullAs("0"),
                      report::TextColumn("derfnbr", "", 0).nullAs("0")};
    layout.columns[0].merge = true; // neighbouring lines of one item show its name once
    return layout;
}

// The take belongs to the bill list and supplies the frame of the sheet, while the table under it
// is laid out by the lines grid. Naming kLineKey as hidden leaves ten of the eleven columns, the
// same ten that the caller collects for each line.
report::WorkbookFill BillJournalWorkbook(const report::ReportPrint &print, const BillFilter &filter,
                                         report::ExportTake take, const BillOnSheet &bill) {
    // The sheet's table is the lines grid as shown, from row 9 under the bill's fields.
    report::WorkbookFill fill = report::ReportWorkbook(print, BillLinesLayout(), std::move(take), {kLineKey});
    // value() gives an empty text for a position beyond the list, so a short field list leaves
    // blanks on the sheet and does not fail.
    fill.header.push_back({3, 1, QStringLiteral("帐单号：") + bill.fields.value(0)});
    // The bill's fields beside their labels: (row, label column, label, the field's list column).
    struct Field {
        int row, column;
        const char *label;
        int field;
    };
    // Covers list fields 1 to 17, each once; field 0 is the bill number written above. Labels
    // stand in odd columns because the value takes the column to the right.
    static const Field fields[] = {
        {4, 1, "台位号", 1},   {4, 3, "会员名称", 7},  {4, 5, "服务员", 9},    {4, 7, "开单人", 10},
        {4, 9, "收银员", 11},  {5, 1, "开单时间", 12}, {5, 5, "结帐时间", 13}, {5, 9, "就餐人数", 8},
        {6, 1, "折前金额", 2}, {6, 3, "折后金额", 3},  {6, 5, "实收金额", 4},  {6, 7, "抹零", 5},
        {6, 9, "折扣", 6},     {7, 1, "帐单状态", 14}, {7, 3, "备注", 17},     {7, 7, "是否开发票", 16},
        {7, 9, "消库", 15},
    };
    for (const Field &f : fields) {
        // For {4, 3, "会员名称", 7} the label goes to row 4, column 3, and the value of udname, list
        // column 7, to row 4, column 4.
        fill.header.push_back({f.row, f.column, QString::fromUtf8(f.label)});
        fill.header.push_back({f.row, f.column + 1, bill.fields.value(f.field)});
    }
    // The bill's fields end in row 7, so a table starting higher would run into them.
    fill.firstDataRow = 9;
    // Takes the place of the list's rows: these are the lines, already as text, with their total
    // row.
    fill.rows = bill.lines;
    fill.filterCaption = kBillFilterCaption;
    fill.filterText = BillFilterText(filter, false);
    return fill;
}

} // namespace lumora::insightdesk
