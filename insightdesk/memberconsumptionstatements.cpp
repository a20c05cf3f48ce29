/*
 * Supplies the part of the member payment report that needs no widgets: column layout, query run,
 * remark text and workbook description. The export reads its table width and merged columns from
 * the same layout the grid uses, so a column added there carries over to both. Running the query
 * yields rows or a status, while the workbook step consumes rows already taken from the grid.
 */
#include "insightdesk/memberconsumptionstatements.h"

#include "db/status.h"

namespace lumora::insightdesk {

namespace {} // namespace

report::GridLayout MemberConsumptionLayout() {
    report::GridLayout l;
    report::ReportColumn paidAt = report::TextColumn("sytime", "结帐时间", 1700);
    paidAt.kind = report::ColumnKind::Date;
    report::ReportColumn amount =
        report::MoneyColumn(QStringLiteral("syfkjine"), QStringLiteral("消费金额"), 1000)
            .nullAs(QStringLiteral("0"));
    amount.total = true;
    l.columns = {report::TextColumn("htname", "会员类型", 1000).merged(),
                 report::TextColumn("hghkname", "卡类型", 1000).merged(),
                 report::TextColumn("hgname", "会员名称", 2500).merged(),
                 report::TextColumn("syudnbr", "帐单号", 1300),
                 report::TextColumn("udthtainum", "台位号", 1000),
                 paidAt,
                 amount,
                 report::TextColumn("syfkfs", "付款方式", 1000),
                 report::TextColumn("sydesc", "签单人", 1000)};
    l.zeroTotalsWhenEmpty = true;
    return l;
}

report::RunResult RunMemberConsumption(const members::MemberConsumptionFilter &filter) {
    report::RunResult r;
    // The read writes straight into r.status; without a record set r.rows keeps its initial value
    // and the status is what the caller has to go by.
    auto rows = members::ReadMemberConsumption(filter, &r.status);
    if (rows)
        r.rows = std::move(rows);
    return r;
}

// Two ticked methods A and B out of a longer list give "A,B". Nothing ticked would give an empty
// text, but the form refuses that case before it asks for the remark.
QString ConsumptionMethodText(const report::TickSelection &ticked) {
    return ticked.all ? QStringLiteral("全部") : ticked.names.join(QLatin1Char(','));
}

QString MemberConsumptionRemark(const members::MemberReportFilter &filter, const QString &methods) {
    return QStringLiteral(" 会员名称：") + filter.name + QStringLiteral("   手机/电话：") + filter.phone +
           QStringLiteral("   开始时间：") + filter.window.startText() + QStringLiteral("    截止时间：") +
           filter.window.endText() + QStringLiteral("   付款方式：") + methods;
}

QString MemberConsumptionWorkbook(report::ExportTake take, const QString &remark,
                                  report::WorkbookFill *fill) {
    // The grid holds the total row at least; without a result row above it there is nothing to print.
    if (take.rows.size() < 2)
        return kNoRecordToPrint;
    const report::GridLayout layout = MemberConsumptionLayout();
    const int width = static_cast<int>(layout.columns.size());
    fill->templateBaseName = kMemberConsumptionTemplate;
    fill->outputPrefix = kMemberConsumptionCopy;
    // take is held by value, so header and rows can be moved out of it; userName is left in place
    // for the signature below.
    fill->header = std::move(take.header);
    fill->firstDataRow = 5;
    fill->tableWidth = width;
    fill->rows = std::move(take.rows);
    // The columns the grid merges (category, card type, member name), each over its own runs.
    fill->groupMerge = report::GroupMerge::AtTextChanges;
    fill->groupMergeColumns.clear();
    // Layout indexes count from 0 and sheet columns from 1, so the merged indexes 0, 1 and 2
    // become 1, 2 and 3.
    for (int c = 0; c < width; ++c)
        if (layout.columns[c].merge)
            fill->groupMergeColumns.push_back(c + 1);
    // With nine columns the signature spans columns 8 and 9, the last two of the table.
    fill->signatureFirstColumn = width - 1;
    fill->signatureLastColumn = width;
    fill->signature = report::SignatureText(take.userName);
    fill->filterBlock = true;
    fill->filterCaption = QStringLiteral("备注：");
    fill->filterText = remark;
    return QString(db::kOk);
}

} // namespace lumora::insightdesk
