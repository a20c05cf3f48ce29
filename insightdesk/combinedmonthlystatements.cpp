#include "insightdesk/combinedmonthlystatements.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/masterlists.h"
#include "insightdesk/reportlines.h"

#include <vector>

namespace lumora::insightdesk {

namespace {

// The bill fields a day adds up, in the order of the day row after jiedanshu; the first is the
// guests (a quantity), the others amounts.
QStringList DayFields() {
    QStringList fields = {QStringLiteral("udnumber1"), QStringLiteral("udysjine1"),
                          QStringLiteral("udzhjine1"), QStringLiteral("youhuijine"),
                          QStringLiteral("udssjine1")};
    for (const CombinedMethod &m : CombinedMethods())
        fields << m.field;
    fields << QStringLiteral("shishou");
    return fields;
}

// The business date of a date and an hour: before 05:00 it is the day before.
QDate BusinessDateOf(const QDate &date, int hour) {
    return date.isValid() && hour < report::kBusinessDayStartHour ? date.addDays(-1) : date;
}

// The same of a checkout time's text "yyyy-MM-dd HH:mm:ss", read from its fields without a time zone's
// conversions (and without a parse of a format for each of a year's bills).
QDate BusinessDateOf(QStringView text) {
    return BusinessDateOf(QDate::fromString(text.left(10), Qt::ISODate), text.mid(11, 2).toInt());
}

// The business date of the checkout time of rows at (row, column), as read: its text where the set
// keeps one, else its value (a date-time, or a text).
QDate BusinessDateAt(const db::RecordSet &rows, int row, int column) {
    if (const db::RecordSet::Field f = rows.field(row, column); f.kind == db::RecordSet::Field::Text)
        return BusinessDateOf(*f.text);
    const QVariant value = rows.value(row, column);
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        return BusinessDateOf(at.date(), at.time().hour());
    }
    return BusinessDateOf(value.toString());
}

} // namespace

const CombinedReportKind &CombinedMonthlyReport() {
    using enum CombinedPart;
    static const CombinedReportKind kind{
        .name = "综合月报",
        .caption = "综合报表-综合月报",
        .areas = {.read = &db::ReadAreaList, .nameField = "syname", .keyField = "syrfnbr"},
        .datesOnly = true,
        .run =
            [](const CombinedFilter &f, const report::RunToken *token) {
                return RunCombinedMonthly(f, MonthRangeOf(f.window), token);
            },
        .layout = [](const CombinedFilter &) { return CombinedMonthlyLayout(); },
        .filterParts = {Areas, Range, Methods, Waiter, Cashier, OrderTaker},
        .print = {.templateName = kCombinedMonthlyWorkbook, .title = "综合报表（综合月报）"},
    };
    return kind;
}

MonthRange MonthRangeOf(const report::TimeWindow &window) {
    return {report::BusinessDate(window.start), report::BusinessDate(window.end)};
}

report::TimeWindow MonthWindow(const MonthRange &range) {
    return {report::BusinessDayWindow(range.first).start, report::BusinessDayWindow(range.last).end};
}

QString WeekdayText(const QDate &date) {
    static const QString days[] = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                   QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                   QStringLiteral("日")};
    return date.isValid() ? days[date.dayOfWeek() - 1] : QString();
}

QString CombinedMonthlyStatement(const CombinedFilter &filter, const MonthRange &range,
                                 QVariantList *values) {
    CombinedFilter inRange = filter;
    inRange.window = MonthWindow(range);
    return CombinedBillStatement(inRange, values, true);
}

report::RunResult RunCombinedMonthly(const CombinedFilter &filter, const MonthRange &range,
                                     const report::RunToken *) {
    const QStringList fields = DayFields();
    QStringList columns = {QStringLiteral("riqi"), QStringLiteral("xingqi"), QStringLiteral("jiedanshu")};
    columns += fields;
    const qint64 days =
        range.first.isValid() && range.last.isValid() ? range.first.daysTo(range.last) + 1 : 0;
    report::RunResult result;
    if (days <= 0) {
        result.rows = std::make_shared<db::RecordSet>(columns, QVector<QVariantList>{});
        return result;
    }
    QVariantList values;
    const QString sql = CombinedMonthlyStatement(filter, range, &values);
    const auto bills = db::QueryRows(sql, values, &result.status);
    if (!result.ok())
        return result;

    // Per day: the count of bills and the sums in units (guests in thousandths, amounts in fen).
    struct Day {
        qint64 bills = 0;
        std::vector<std::int64_t> units;
    };
    std::vector<Day> sums(static_cast<std::size_t>(days));
    for (Day &d : sums)
        d.units.assign(static_cast<std::size_t>(fields.size()), 0);
    const int checkout = bills->fieldIndex(QStringLiteral("udjztime"));
    std::vector<int> index;
    for (const QString &f : fields)
        index.push_back(bills->fieldIndex(f));
    // Read where the set keeps the fields, a year's bills making no row of values.
    for (int r = 0; r < bills->recordCount(); ++r) {
        const QDate date = BusinessDateAt(*bills, r, checkout);
        if (!date.isValid())
            continue;
        const qint64 k = range.first.daysTo(date);
        if (k < 0 || k >= days)
            continue;
        Day &d = sums[static_cast<std::size_t>(k)];
        ++d.bills;
        d.units[0] += FigureAt<db::Quantity>(*bills, r, index[0]).units();
        for (int f = 1; f < fields.size(); ++f)
            d.units[static_cast<std::size_t>(f)] +=
                FigureAt<db::Money>(*bills, r, index[static_cast<std::size_t>(f)]).units();
    }
    QVector<QVariantList> rows;
    rows.reserve(static_cast<int>(days));
    for (qint64 k = 0; k < days; ++k) {
        const QDate date = range.first.addDays(k);
        const Day &d = sums[static_cast<std::size_t>(k)];
        QVariantList row = {date.toString(QStringLiteral("yyyy-MM-dd")), WeekdayText(date), d.bills,
                            db::Quantity::FromUnits(d.units[0]).text()};
        for (int f = 1; f < fields.size(); ++f)
            row << db::Money::FromUnits(d.units[static_cast<std::size_t>(f)]).text();
        rows << row;
    }
    result.rows = std::make_shared<db::RecordSet>(columns, rows);
    return result;
}

report::GridLayout CombinedMonthlyLayout() {
    report::GridLayout layout = CombinedLayout(
        {report::TextColumn("riqi", "日期", 1000).merged(), report::TextColumn("xingqi", "星期", 500),
         report::QuantityColumn("jiedanshu", "结单数", 700).merged(),
         report::QuantityColumn("udnumber1", "消费人数", 800).merged(),
         report::MoneyColumn("udysjine1", "折前金额", 800), report::MoneyColumn("udzhjine1", "折后金额", 800),
         report::MoneyColumn("youhuijine", "优惠金额", 800),
         report::MoneyColumn("udssjine1", "实收金额", 800)},
        QStringLiteral("信用卡"));
    layout.columns[1].nullText.clear(); // a NULL 星期 shows nothing
    return layout;
}

} // namespace lumora::insightdesk
