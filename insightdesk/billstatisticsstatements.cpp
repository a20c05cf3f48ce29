/*
 * Builds and runs the two statements of the bill statistics, describes their grids and gathers it
 * all in one report description. A run picks the statement by the filter's detail flag, binds the
 * values the conditions collected and returns the summary's rows as read. For the detail it works
 * out each bill's minutes from the opening and checkout texts and lays them over the read as a
 * second set of one column. Field names tie the parts together, so the statement's aliases, the
 * fields the run looks up and the layout's columns have to change together.
 */
#include "insightdesk/billstatisticsstatements.h"

#include "db/connection.h"
#include "db/status.h"
#include "insightdesk/reportlines.h"

#include <QDate>
#include <optional>
#include <vector>

namespace lumora::insightdesk {

namespace {

// The NULL minutes keeps a place in the result: the run looks the field up by name and puts its
// own values over it.
const QString kDetailColumns = QStringLiteral(
    "d.udflag, d.udrfnbr, d.udthtainum, d.udysjine, d.udzhjine, d.udssjine, d.udml, d.udzkl, d.udname,"
    " d.udnumber, d.udwaiter, d.uddcczy, d.udssy, d.udday, d.udjztime, d.udxkflag, d.udfapiao, d.uddesc,"
    " null as minutes");

// The minute a "yyyy-MM-dd HH:mm:ss" text stands in, counted from the start of the calendar; none
// for a text that is no such time. Read by hand: a year's detail reads two times per bill.
std::optional<qint64> Minute(QStringView whole) {
    const QStringView text = whole.trimmed();
    // 16 characters reach to the end of the minutes, so the seconds may be absent and are not
    // read. The length is tested first because the indexing after it needs those characters to
    // exist.
    if (text.size() < 16 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-') ||
        text[13] != QLatin1Char(':'))
        return std::nullopt;
    // Each part as toInt reads it; a part of plain digits (as every stored time has) is read here.
    const auto part = [&text](qsizetype from, qsizetype length, bool *ok) {
        // The text "07" gives 0 * 10 + 0 = 0, then 0 * 10 + 7 = 7. One character outside 0 to 9
        // hands the whole part to toInt, which reports through *ok.
        int n = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return text.mid(from, length).toInt(ok);
            n = n * 10 + (c - u'0');
        }
        *ok = true;
        return n;
    };
    bool ok[5];
    const int year = part(0, 4, &ok[0]), month = part(5, 2, &ok[1]), day = part(8, 2, &ok[2]),
              hour = part(11, 2, &ok[3]), minute = part(14, 2, &ok[4]);
    const QDate date(year, month, day);
    // isValid turns away a date such as 2023-02-30, whose parts are all proper numbers.
    if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]) || !date.isValid())
        return std::nullopt;
    // A day counts 1440 minutes, so a difference runs on across midnight: from 2024-03-01 23:50 to
    // 2024-03-02 00:10 is 1440 + 10 - 1430 = 20.
    return date.toJulianDay() * 1440 + hour * 60 + minute;
}

} // namespace

qint64 BillMinutes(QStringView opened, QStringView settled) {
    if (settled.trimmed().isEmpty())
        return -1;
    const auto from = Minute(opened), to = Minute(settled);
    if (!from || !to)
        return -1;
    // Both ends have lost their seconds by now: 10:00:59 to 10:01:00 counts as 1 minute, 10:00:00
    // to 10:00:59 as 0.
    return *to - *from;
}

const BillReportKind &BillStatisticsReport() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const BillReportKind kind{
        .name = "帐单统计",
        .caption = "帐单统计",
        .typeCombo = true,
        .run = &RunBillStatistics,
        .layout = &BillStatisticsLayout,
        .summary = {.templateName = kBillStatisticsSummaryWorkbook, .signatureColumn = 5},
        .detail = {.templateName = kBillStatisticsDetailWorkbook, .signatureColumn = 15},
    };
    return kind;
}

QString BillStatisticsSummaryStatement(const BillFilter &filter, QVariantList *values) {
    // The where text and the values come from the same object, which keeps each placeholder in
    // step with its value.
    const report::Conditions where = BillConditions(filter);
    *values = where.values();
    // sum passes over NULL amounts while count goes by the bill number: three numbered bills of
    // one state with udysjine 100, 50 and NULL give shl 3 and a sum of 150.
    return QStringLiteral(
               "select d.udflag, count(d.udrfnbr) as shl, sum(d.udysjine) as udysjine,"
               " sum(d.udzhjine) as udzhjine, sum(d.udssjine) as udssjine, sum(d.udml) as udml from ") +
           ReportBillTable(filter.history) + QStringLiteral(" d") + where.where() +
           QStringLiteral(" group by d.udflag order by d.udflag");
}

QString BillStatisticsDetailStatement(const BillFilter &filter, QVariantList *values) {
    const report::Conditions where = BillConditions(filter);
    *values = where.values();
    // Sorting by udflag first keeps the bills of a state together for the layout's group level on
    // that field; udrfnbr then orders them within the state.
    return QStringLiteral("select ") + kDetailColumns + QStringLiteral(" from ") +
           ReportBillTable(filter.history) + QStringLiteral(" d") + where.where() +
           QStringLiteral(" order by d.udflag, d.udrfnbr");
}

report::RunResult RunBillStatistics(const BillFilter &filter) {
    QVariantList values;
    report::RunResult result;
    const QString sql = filter.detail ? BillStatisticsDetailStatement(filter, &values)
                                      : BillStatisticsSummaryStatement(filter, &values);
    auto rows = db::QueryRows(sql, values, &result.status);
    if (!rows) {
        // A failed read still hands back a set, an empty one, so rows is not null here; the reason
        // is in status.
        result.rows = std::make_shared<db::RecordSet>();
        return result;
    }
    // The summary has no minutes to work out, and rows that came with a bad status are passed on
    // as they are.
    if (!filter.detail || !result.ok()) {
        result.rows = rows;
        return result;
    }
    const int opened = rows->fieldIndex(QStringLiteral("udday"));
    const int settled = rows->fieldIndex(QStringLiteral("udjztime"));
    const int minutes = rows->fieldIndex(QStringLiteral("minutes"));
    // The rows of the read as they are, arranged over it (its cells shared, not copied), but for the
    // minutes, read off the two times' texts where they lie.
    const db::RecordSet &read = *rows;
    const int count = read.recordCount();
    db::RecordSet::Builder side({read.fieldName(minutes)});
    side.reserve(count);
    std::vector<db::RecordSet::Pick> picks;
    picks.reserve(std::size_t(count));
    // A time's text where the set keeps it; a time the layer gave as no text as its text in *held.
    const auto text = [&read](int row, int column, QString *held) -> QStringView {
        const db::RecordSet::Field f = read.field(row, column);
        if (f.kind == db::RecordSet::Field::Text)
            return *f.text;
        if (f.kind == db::RecordSet::Field::Null)
            return {};
        *held = read.value(row, column).toString();
        return *held;
    };
    // Two buffers, because both views are in use at once in the call below; with one, the second
    // time could overwrite the first.
    QString heldFrom, heldTo;
    for (int r = 0; r < count; ++r) {
        side.addWhole(BillMinutes(text(r, opened, &heldFrom), text(r, settled, &heldTo)));
        // Each bill adds one side row and one pick, so pick r joins row r of the read to row r of
        // side.
        picks.push_back({r, r});
    }
    result.rows =
        std::make_shared<db::RecordSet>(db::RecordSet::Arranged(read, side.take(), std::move(picks)));
    return result;
}

// The grid's order is not the statement's: minutes comes last in the select but stands after
// udjztime here, so columns and fields meet by name.
report::GridLayout BillStatisticsLayout(bool detail) {
    report::GridLayout layout;
    if (!detail) {
        report::ReportColumn state = report::TextColumn("udflag", "状态", 2530);
        state.nullText = QStringLiteral("0");
        layout.columns = {state,
                          report::QuantityColumn("shl", "数量", 2000).nullAs("0"),
                          report::MoneyColumn("udysjine", "折前金额", 1800).nullAs("0"),
                          report::MoneyColumn("udzhjine", "折后金额", 1800).nullAs("0"),
                          report::MoneyColumn("udssjine", "实收金额", 1800).nullAs("0"),
                          report::MoneyColumn("udml", "抹零金额", 1800).nullAs("0")};
        // Positions count from 0 in the list above, 0 being udflag and 5 udml; a column put in
        // before them would shift these settings onto a neighbour.
        layout.columns[0].merge = true;
        layout.columns[5].decimals = 2; // the summary's rounding amounts read "#0.00"
        return layout;
    }
    layout.columns = {report::TextColumn("udflag", "状态", 1350),
                      report::TextColumn("udrfnbr", "帐单号", 1500),
                      report::TextColumn("udthtainum", "台位号", 1000),
                      report::MoneyColumn("udysjine", "折前金额", 1000).nullAs("0"),
                      report::MoneyColumn("udzhjine", "折后金额", 1000).nullAs("0"),
                      report::MoneyColumn("udssjine", "实收金额", 1000).nullAs("0"),
                      report::MoneyColumn("udml", "抹零", 1000).nullAs("0"),
                      report::RateColumn("udzkl", "折扣", 1000).nullAs("0"),
                      report::TextColumn("udname", "会员名称", 1200),
                      report::QuantityColumn("udnumber", "就餐人数", 1200).nullAs("0"),
                      report::TextColumn("udwaiter", "服务员", 1100),
                      report::TextColumn("uddcczy", "开单人", 1100),
                      report::TextColumn("udssy", "收银员", 1100),
                      report::DateColumn("udday", "开单时间", 1800),
                      report::DateColumn("udjztime", "结帐时间", 1800),
                      report::TextColumn("minutes", "时间（分钟）", 1200),
                      report::TextColumn("udxkflag", "是否消库", 1000),
                      report::TextColumn("udfapiao", "是否开发票", 1000),
                      report::TextColumn("uddesc", "备注", 2500)};
    // The level groups on udflag, and mergeColumns points at column 0, the state's own column.
    report::GroupLevel state;
    state.field = QStringLiteral("udflag");
    state.mergeColumns = {0};
    layout.levels = {state};
    // No bill at all still shows its "小计：" row above the "合计：" row.
    layout.subtotalsWhenEmpty = true;
    return layout;
}

} // namespace lumora::insightdesk
