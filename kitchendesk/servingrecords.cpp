/*
 * Reads and writes the kitchen's serving times through SQL and does the rounding of minutes.
 * ReadServingLines and ReadServingGroups both build on CountedLines, so detail and summary count
 * the same lines for the same query; the first returns them singly, the second lets the database
 * sum them. Elapsed time travels as whole seconds and becomes minutes only when a text is made.
 * The list readers empty their output first and return a status, so after a failed read the caller
 * holds an empty list, not the rows of an earlier one.
 */
#include "kitchendesk/servingrecords.h"

#include "db/status.h"
#include "db/texthelpers.h"

namespace lumora::kitchendesk {

namespace decimal = db::decimal;

namespace {

// Seconds from d.dedytime to d.dewctime: whole days by their day numbers, then the times of day.
const QString kElapsedSeconds = QStringLiteral("((to_days(d.dewctime) - to_days(d.dedytime)) * 86400"
                                               " + (hour(d.dewctime) - hour(d.dedytime)) * 3600"
                                               " + (minute(d.dewctime) - minute(d.dedytime)) * 60"
                                               " + (second(d.dewctime) - second(d.dedytime)))");

// A value that cannot be read as a whole number counts as 0.
qint64 WholeOf(const QVariant &value) {
    return decimal::UnitsOfValue(value, 0, 18).value_or(0);
}

QString Trimmed(const QVariant &value) {
    return value.toString().trimmed();
}

// The tables, joins and conditions of the counted lines, with their bound values appended.
QString CountedLines(const ServingQuery &q, QVariantList &values) {
    // Bills and lines must come from the same pair of tables, since they are joined on the bill
    // number.
    const QString bills = q.history ? QStringLiteral("kovarin_dingdan1") : QStringLiteral("kovarin_dingdan");
    const QString lines = q.history ? QStringLiteral("kovarin_detail1") : QStringLiteral("kovarin_detail");
    QString sql = QStringLiteral(" from ") + lines + QStringLiteral(" d join ") + bills +
                  QStringLiteral(" h on h.udrfnbr = d.deudnbr"
                                 " join kovarin_sp sp on sp.sprfnbr = d.despnbr"
                                 " join kovarin_splb lb on lb.usrfnbr = sp.spusnbr"
                                 " where h.udday >= ? and h.udday <= ?"
                                 " and d.decdflag = ?"
                                 " and (d.deutnbr is null or d.deutnbr = '')"
                                 " and d.dewctime is not null and d.dedytime is not null"
                                 " and lb.usrfnbr in (") +
                  db::Placeholders(q.categoryKeys.size()) + QStringLiteral(")");
    // The values follow the order of the question marks: window start, window end, line state,
    // category keys, then the department. A condition added to the text needs its value at the
    // same place here.
    values << q.window.startText() << q.window.endText() << kSavedLine;
    for (const QString &key : q.categoryKeys)
        values << key;
    // The exists test keeps each line counted once even when several relation rows match; a join
    // would repeat the line and inflate the sums.
    if (!q.departmentKey.isEmpty()) {
        sql += QStringLiteral(" and exists (select 1 from kovarin_sfrelation sf"
                              " where sf.sfusnbr = sp.spusnbr and sf.sffknbr = ?)");
        values << q.departmentKey;
    }
    // With a standard of 10 minutes, 600 s falls under Within and 601 s under Beyond. An item
    // whose spsctime is null fails both comparisons, so its lines appear only under All.
    if (q.standard == StandardFilter::Within)
        sql += QStringLiteral(" and ") + kElapsedSeconds + QStringLiteral(" <= sp.spsctime * 60");
    else if (q.standard == StandardFilter::Beyond)
        sql += QStringLiteral(" and ") + kElapsedSeconds + QStringLiteral(" > sp.spsctime * 60");
    return sql;
}

} // namespace

QString ReadMenuCategories(std::vector<CategoryEntry> *categories) {
    categories->clear();
    QString status;
    const auto rows = db::QueryRows(QStringLiteral("select usrfnbr, usname from kovarin_splb where ustype = ?"
                                                   " order by usorder, usrfnbr"),
                                    {kMenuCategoryType}, &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows()) {
        CategoryEntry c{Trimmed(row.value(0)), Trimmed(row.value(1))};
        if (c.name.isEmpty())
            c.name = QStringLiteral("无");
        categories->push_back(c);
    }
    return db::kOk;
}

std::shared_ptr<db::RecordSet> ReadCategoryItems(const QString &categoryKey, QString *status) {
    return db::QueryRows(
        QStringLiteral("select spname_cn, spunit, spprice, spyxnum, spzjnum, sprfnbr, spname_en,"
                       " sptype, spkjflag, spsctime from kovarin_sp where spusnbr = ?"
                       " order by sptype desc, spkjflag desc, sprfnbr"),
        {categoryKey}, status);
}

MinutesCheck CheckStandardMinutes(const QString &typed) {
    // "15" is accepted here. "-3" also parses but is refused below, and "2.5" falls through to the
    // second parse, which tells a wrong kind of number from text that is no number.
    if (const auto whole = decimal::ParseWhole(typed, 5)) {
        if (*whole >= 0)
            return {StandardMinutes::Whole(*whole), QString()};
        return {std::nullopt, kMinutesNotWhole};
    }
    // A number all the same (a fraction, or too long to be a standard time) is not a whole count of
    // minutes; anything else is no number at all.
    if (decimal::ParseUnits(typed, 2, 12))
        return {std::nullopt, kMinutesNotWhole};
    return {std::nullopt, kMinutesNotANumber};
}

db::Outcome SaveStandardMinutes(const QString &itemKey, StandardMinutes minutes) {
    // The minutes are bound before the key, as in the statement. The key is the sprfnbr that
    // ReadCategoryItems returns in its sixth column.
    return db::GuardedWrite(QStringLiteral("update kovarin_sp set spsctime = ? where sprfnbr = ?"),
                            {minutes.bound(), itemKey}, kItemGone);
}

QString ReadKitchenDepartments(std::vector<DepartmentEntry> *departments) {
    departments->clear();
    QString status;
    const auto rows = db::QueryRows(
        QStringLiteral("select fkrfnbr, fkname from kovarin_fkf order by fkrfnbr"), {}, &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows())
        departments->push_back({Trimmed(row.value(0)), Trimmed(row.value(1))});
    return db::kOk;
}

std::int64_t MinuteTenths(qint64 seconds) {
    // One tenth of a minute is 6 seconds: 627 s gives 104.5, rounded to 105 and shown as "10.5". A
    // negative time rounds the same way, to -105.
    return decimal::DivideRounded(seconds, 6, db::RoundMode::HalfAwayFromZero);
}

QString ServingLine::minutesText() const {
    return decimal::FixedText(MinuteTenths(seconds), 1, 1);
}

QString AverageMinutesText(qint64 seconds, db::Quantity quantity) {
    // Guards the division below; callers choose what to show for the empty text.
    if (quantity.isZero())
        return QString();
    // seconds / 60 / (units / 1000) in hundredths: seconds * 100 * 1000 / (60 * units).
    std::int64_t units = quantity.units();
    // For 600 s and 3 portions (3000 units) this is 60000000 over 180000, about 333, shown as
    // "3.33". The product is widened first because in 64 bits it would overflow from about 9.2e13
    // seconds.
    __int128 numerator = static_cast<__int128>(seconds) * 100000;
    // Moves the sign of a negative quantity to the numerator, so the divisor stays positive and
    // the quotient keeps its value.
    if (units < 0) {
        units = -units;
        numerator = -numerator;
    }
    return decimal::FixedText(decimal::DivideRounded(numerator, 60 * units, db::RoundMode::HalfAwayFromZero),
                              2, 2);
}

QString ServingGroup::averageText() const {
    return AverageMinutesText(seconds, quantity);
}

QString ReadServingLines(const ServingQuery &query, std::vector<ServingLine> *lines) {
    lines->clear();
    // No chosen category means no lines, not all of them: the statement is not run and the empty
    // list counts as success.
    if (query.categoryKeys.isEmpty())
        return db::kOk;
    QVariantList values;
    // The elapsed expression holds no question marks, so the values CountedLines appends are the
    // only ones bound. The row indexes below depend on the order of this select list.
    const QString sql = QStringLiteral("select lb.usname, sp.spname_cn, d.demany, d.dejine, d.dezhjine,"
                                       " d.dedytime, d.dewctime, sp.spsctime, ") +
                        kElapsedSeconds + QStringLiteral(" as elapsed, lb.usrfnbr, lb.usorder") +
                        CountedLines(query, values) +
                        QStringLiteral(" order by lb.usorder, lb.usname, d.dedytime, d.derfnbr");
    QString status;
    const auto rows = db::QueryRows(sql, values, &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows()) {
        ServingLine l;
        // The sheet's grouping compares these trimmed names, and the sort by category keeps equal
        // ones together.
        l.category = Trimmed(row.value(0));
        l.item = row.value(1).toString();
        l.quantity = db::Quantity::FromValueOrZero(row.value(2));
        l.beforeDiscount = db::Money::FromValueOrZero(row.value(3));
        l.afterDiscount = db::Money::FromValueOrZero(row.value(4));
        l.savedAt = row.value(5).toString();
        l.crossedAt = row.value(6).toString();
        l.standard = StandardMinutes::FromValue(row.value(7));
        l.seconds = WholeOf(row.value(8));
        lines->push_back(l);
    }
    return db::kOk;
}

QString ReadServingGroups(const ServingQuery &query, std::vector<ServingGroup> *groups) {
    groups->clear();
    if (query.categoryKeys.isEmpty())
        return db::kOk;
    QVariantList values;
    // Grouping by the category key as well keeps two categories of the same name in separate rows,
    // while items sharing a name within one category are summed into one. The standard-time filter
    // acts on single lines before the summing, not on the averages.
    const QString sql =
        QStringLiteral("select lb.usname, sp.spname_cn, lb.usrfnbr, lb.usorder, sum(d.demany),"
                       " sum(d.dejine), sum(d.dezhjine), sum(") +
        kElapsedSeconds + QStringLiteral(")") + CountedLines(query, values) +
        QStringLiteral(" group by lb.usname, sp.spname_cn, lb.usrfnbr, lb.usorder"
                       " order by lb.usname, sp.spname_cn, lb.usrfnbr");
    QString status;
    const auto rows = db::QueryRows(sql, values, &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows()) {
        ServingGroup g;
        g.category = Trimmed(row.value(0));
        g.item = row.value(1).toString();
        g.categoryKey = Trimmed(row.value(2));
        g.quantity = db::Quantity::FromValueOrZero(row.value(4));
        g.beforeDiscount = db::Money::FromValueOrZero(row.value(5));
        g.afterDiscount = db::Money::FromValueOrZero(row.value(6));
        // Each line adds its elapsed time once, whatever its quantity, so averageText spreads the
        // time over the portions.
        g.seconds = WholeOf(row.value(7));
        groups->push_back(g);
    }
    return db::kOk;
}

QString ServingTotals::text() const {
    return QStringLiteral("数量合计：") + quantity.text() + QStringLiteral("  折前金额合计：") +
           beforeDiscount.text() + QStringLiteral("  折后金额合计：") + afterDiscount.text();
}

// Elapsed time is left out, as the totals line shows only quantity and amounts.
ServingTotals TotalsOf(const std::vector<ServingLine> &lines) {
    ServingTotals t;
    for (const auto &l : lines) {
        t.quantity += l.quantity;
        t.beforeDiscount += l.beforeDiscount;
        t.afterDiscount += l.afterDiscount;
    }
    return t;
}

ServingTotals TotalsOf(const std::vector<ServingGroup> &groups) {
    ServingTotals t;
    for (const auto &g : groups) {
        t.quantity += g.quantity;
        t.beforeDiscount += g.beforeDiscount;
        t.afterDiscount += g.afterDiscount;
    }
    return t;
}

} // namespace lumora::kitchendesk
