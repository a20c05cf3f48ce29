/*
 * Turns one selection of bills into the rows of the sales summary. ReadSalesSummary runs its
 * statements in turn under that same selection, stops at the first failed status, and collects the
 * rows locally so that the caller's vector changes on success alone. Bill totals come first
 * because their counts divide later averages. Line sums reach the selection through InSelected,
 * and the area and department sums are then keyed in memory and walked in the order of their
 * lists, which sets the order of the printed rows.
 */
#include "frontcounter/salessummaryrecords.h"

#include "db/connection.h"
#include "db/status.h"
#include "frontcounter/cashiersummaryrecords.h"

#include <QHash>

namespace lumora::frontcounter {

namespace {

// A line counts as sold here when both reason columns are null or empty. The area and department
// statements add this condition; the gift and cancel sums must not, as they look for exactly those
// reasons.
const QString kPlainLine = QStringLiteral("(l.deutnbr is null or l.deutnbr = '') and (l.dezsnbr is null or "
                                          "l.dezsnbr = '')");

// Picks the line column to sum, before or after discount, as the filter asks. The text goes
// straight into the SQL, which works because it is one of two fixed names and not input.
QString Amount(const FrontDeskFilter &filter) {
    return filter.beforeDiscount ? QStringLiteral("l.dejine") : QStringLiteral("l.dezhjine");
}

// "l.deudnbr in (select d.udrfnbr ...)" over the selected bills.
QString InSelected(const FrontDeskFilter &filter, QVariantList *values) {
    // The conditions are written for a bill table aliased d, so the subquery uses that alias.
    // Statements that also join the bills outside it call them b, which keeps the two apart.
    const report::Conditions bills = SelectedBills(filter);
    *values += bills.values();
    // The values were appended to the caller's list, so this text must stand in the statement
    // after the placeholders already in that list and before those added later.
    return QStringLiteral("l.deudnbr in (select d.udrfnbr from kovarin_dingdan d") + bills.where() +
           QStringLiteral(")");
}

// A null result becomes an empty record set, so callers can dereference it at once. Emptiness
// alone does not tell a failure from no data; the status does.
std::shared_ptr<db::RecordSet> Query(const QString &sql, const QVariantList &values, QString *status) {
    auto rows = db::QueryRows(sql, values, status);
    return rows ? rows : std::make_shared<db::RecordSet>();
}

// A sum over no bills still yields one row holding null, so both that case and a missing row have
// to end as an amount.
db::Money FirstMoney(const db::RecordSet &rows, int column = 0) {
    return rows.recordCount() > 0 ? db::Money::FromValueOrZero(rows.rows().first().value(column))
                                  : db::Money();
}

// Sums keyed by their first column.
QHash<QString, db::Money> Keyed(const db::RecordSet &rows) {
    QHash<QString, db::Money> sums;
    // Keys are trimmed and added with +=, so two keys that differ only in padding share one sum.
    // Lookups must trim their key as well, or they miss it and get a default amount.
    for (const QVariantList &row : rows.rows())
        sums[row.value(0).toString().trimmed()] += db::Money::FromValueOrZero(row.value(1));
    return sums;
}

struct NamedSum {
    QString name;
    db::Money sum;
};

// A section under title's banner: a row per entry whose sum is above 0, in their order, then "合计".
void AppendAboveZero(const QString &title, const QVector<NamedSum> &entries, QVector<FigureRow> *rows) {
    rows->append({SectionBanner(title), "0"});
    db::Money total;
    for (const NamedSum &entry : entries) {
        // The total takes in just the rows shown: sums of 120, 0 and -20 give one row of 120 and a
        // total of 120.
        if (entry.sum > db::Money()) {
            rows->append({entry.name, FigureText(entry.sum)});
            total += entry.sum;
        }
    }
    rows->append({QStringLiteral("合计"), FigureText(total)});
}

} // namespace

// Each time is cut to its minute before subtracting, so 12:00:59 to 12:01:01 counts as 1 minute
// although 2 seconds passed, and 12:00:01 to 12:00:59 counts as 0.
qint64 MinutesAtTable(const QDateTime &opened, const QDateTime &settled) {
    const auto minute = [](const QDateTime &t) {
        const qint64 s = t.toSecsSinceEpoch();
        // Integer division rounds toward zero, so seconds before the epoch are shifted to round
        // down: -1 gives -60 / 60 = -1, and -60 gives -119 / 60 = -1, the same minute.
        return s >= 0 ? s / 60 : (s - 59) / 60;
    };
    return minute(settled) - minute(opened);
}

QDateTime BillTime(const QVariant &value) {
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    // Nineteen characters are the length of a date and time down to the second; cutting there
    // drops any fraction a driver appends, which the format would not match.
    return QDateTime::fromString(value.toString().left(19), report::kWindowTimeFormat);
}

QString ReadSalesSummary(const FrontDeskFilter &filter, QVector<FigureRow> *out) {
    QString status;
    QVector<FigureRow> rows;
    // Built once and used by the two statements that read the bills directly; the line statements
    // build the same selection again through InSelected.
    const report::Conditions bills = SelectedBills(filter);
    const auto head =
        Query(QStringLiteral("select sum(d.udysjine), sum(d.udzhjine), sum(d.udnumber), count(*), "
                             "count(distinct d.udtwh) from kovarin_dingdan d") +
                  bills.where(),
              bills.values(), &status);
    if (!db::IsOk(status))
        return status;
    // The bill amounts are summed from the bills themselves, not from their lines, so the discount
    // below is the difference between two bill totals.
    const db::Money before = FirstMoney(*head, 0), after = FirstMoney(*head, 1);
    qint64 guests = 0, count = 0, tables = 0;
    if (head->recordCount() > 0) {
        guests = head->rows().first().value(2).toLongLong();
        count = head->rows().first().value(3).toLongLong();
        tables = head->rows().first().value(4).toLongLong();
    }
    rows.append({SectionBanner(QStringLiteral("汇总项目")), "0"});
    rows.append({QStringLiteral("折前金额"), FigureText(before)});
    rows.append({QStringLiteral("折后金额"), FigureText(after)});
    rows.append({QStringLiteral("折扣金额"), FigureText(before - after)});

    QVariantList values;
    QString in = InSelected(filter, &values);
    // Gifts are summed before discount whatever the filter's choice. The inner join to the items
    // leaves out a line whose item is not on file.
    const auto gifts = Query(QStringLiteral("select sum(l.dejine) from kovarin_detail l join kovarin_sp p on "
                                            "p.sprfnbr = l.despnbr where ") +
                                 in + QStringLiteral(" and l.dezsnbr is not null and l.dezsnbr <> ''"),
                             values, &status);
    if (!db::IsOk(status))
        return status;
    rows.append({QStringLiteral("赠送金额"), FigureText(FirstMoney(*gifts))});
    // The cost mark is listed first because its placeholder sits in the join, ahead of the
    // selection's placeholders in the where clause. Positional values follow the order of the SQL
    // text.
    values = {QStringLiteral("有成本")};
    in = InSelected(filter, &values);
    const auto returned =
        Query(QStringLiteral("select sum(l.dejine) from kovarin_detail l join kovarin_sp p on "
                             "p.sprfnbr = l.despnbr join kovarin_tcyy u on u.utrfnbr = "
                             "l.deutnbr and u.utchengben = ? where ") +
                  in,
              values, &status);
    if (!db::IsOk(status))
        return status;
    rows.append({QStringLiteral("取消金额"), FigureText(FirstMoney(*returned))});
    rows.append({QStringLiteral("结单总数"), FigureText(count)});
    // Average per bill and, two rows down, per guest both divide the amount after discount.
    rows.append({QStringLiteral("单均消费"), QuotientText(after, count)});
    rows.append({QStringLiteral("消费人数"), FigureText(guests)});
    rows.append({QStringLiteral("人均消费"), QuotientText(after, guests)});
    // Turnover is bills per distinct table: 30 bills at 12 different tables are handed on as 30
    // over 12.
    rows.append({QStringLiteral("翻台次数"), QuotientText(count, tables)});

    const auto times =
        Query(QStringLiteral("select d.udday, d.udjztime from kovarin_dingdan d") + bills.where(),
              bills.values(), &status);
    if (!db::IsOk(status))
        return status;
    qint64 minutes = 0;
    // Whole minutes are added up per bill and divided once, by the bill count from the first
    // statement.
    for (const QVariantList &bill : times->rows())
        minutes += MinutesAtTable(BillTime(bill.value(0)), BillTime(bill.value(1)));
    rows.append({QStringLiteral("平均时长"), QuotientText(minutes, count)});

    // Category groups: a row whenever the group has sold lines.
    const auto groups = Query(
        QStringLiteral("select szrfnbr, szname from kovarin_splbfz order by szorder, szrfnbr"), {}, &status);
    if (!db::IsOk(status))
        return status;
    status = GroupLinesSection(filter, *groups, false, QStringLiteral("商品类别"), &rows);
    if (!db::IsOk(status))
        return status;

    // Ticked area groups, in list order: a row when the sum is above 0.
    values.clear();
    in = InSelected(filter, &values);
    // One placeholder per ticked group, its value appended after those of the selection, as the
    // group list stands last in the statement.
    QStringList marks;
    for (const QString &group : filter.groups) {
        marks << QStringLiteral("?");
        values << group;
    }
    // A line counts in each ticked group its table's area is linked to, so an area in two groups
    // adds its amount to both and twice to the section's total. With no group ticked, a literal
    // fills the list, since SQL does not accept an empty one.
    const auto byArea = Query(
        QStringLiteral("select g.S2sfnbr, sum(") + Amount(filter) +
            QStringLiteral(") from kovarin_detail l join kovarin_dingdan b on b.udrfnbr = l.deudnbr join "
                           "kovarin_th t on t.thrfnbr = b.udtwh join kovarin_sfrelation2 g on g.S2synbr = "
                           "t.thsynbr where ") +
            in + QStringLiteral(" and ") + kPlainLine + QStringLiteral(" and g.S2sfnbr in (") +
            (marks.isEmpty() ? QStringLiteral("''") : marks.join(QStringLiteral(", "))) +
            QStringLiteral(") group by g.S2sfnbr"),
        values, &status);
    if (!db::IsOk(status))
        return status;
    const QHash<QString, db::Money> areaSums = Keyed(*byArea);
    QVector<NamedSum> areas;
    // Going through the filter's list, not the hash, keeps the ticked order. Names and keys are
    // matched by position, so the two lists must run in parallel.
    for (int i = 0; i < filter.groups.size(); ++i)
        areas.append({filter.groupNames.value(i), areaSums.value(filter.groups[i].trimmed())});
    AppendAboveZero(QStringLiteral("区域"), areas, &rows);

    // Departments: the item's category and the bill's area both linked to the department.
    const auto departments = Query(
        QStringLiteral("select fkrfnbr, fkname from kovarin_fkf order by fkorder, fkrfnbr"), {}, &status);
    if (!db::IsOk(status))
        return status;
    values.clear();
    in = InSelected(filter, &values);
    // The last join requires one department to be linked to both the item's category and the
    // table's area. A line that meets this for two departments is counted in both.
    const auto byDepartment =
        Query(QStringLiteral("select c.sffknbr, sum(") + Amount(filter) +
                  QStringLiteral(
                      ") from kovarin_detail l join kovarin_sp p on p.sprfnbr = l.despnbr join "
                      "kovarin_sfrelation1 c on c.sfusnbr = p.spusnbr join kovarin_dingdan b on "
                      "b.udrfnbr = l.deudnbr join kovarin_th t on t.thrfnbr = b.udtwh join "
                      "kovarin_syfrelation a on a.syffknbr = c.sffknbr and a.syfsynbr = t.thsynbr where ") +
                  in + QStringLiteral(" and ") + kPlainLine + QStringLiteral(" group by c.sffknbr"),
              values, &status);
    if (!db::IsOk(status))
        return status;
    const QHash<QString, db::Money> departmentSums = Keyed(*byDepartment);
    // The departments' own order comes from the list read above. One without sold lines finds no
    // sum and gets no row.
    QVector<NamedSum> kitchens;
    for (const QVariantList &department : departments->rows())
        kitchens.append(
            {department.value(1).toString(), departmentSums.value(department.value(0).toString().trimmed())});
    AppendAboveZero(QStringLiteral("部门"), kitchens, &rows);
    *out = rows;
    // The rows are handed over just before this, so an earlier return leaves the caller's vector
    // as it was.
    return QString(db::kOk);
}

// Passes the reader itself to RunSummary with the filter, so the wrapping into a RunResult is not
// done here.
report::RunResult RunSalesSummary(const FrontDeskFilter &filter) {
    return RunSummary(ReadSalesSummary, filter);
}

} // namespace lumora::frontcounter
