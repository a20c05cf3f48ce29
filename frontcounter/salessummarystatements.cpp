#include "frontcounter/salessummarystatements.h"

#include "db/connection.h"
#include "db/status.h"
#include "frontcounter/cashiersummarystatements.h"
#include "report/reportlines.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace lumora::frontcounter {

namespace {

std::shared_ptr<db::RecordSet> Query(const QString &sql, const QVariantList &values, QString *status) {
    auto rows = db::QueryRows(sql, values, status);
    return rows ? rows : std::make_shared<db::RecordSet>();
}

db::Money FirstMoney(const db::RecordSet &rows, int column = 0) {
    return rows.recordCount() > 0 ? db::Money::FromValueOrZero(rows.rows().first().value(column))
                                  : db::Money();
}

// Pairs of a small table read whole: its first column's keys (trimmed) to its second column's, a key
// listed once for each row that links it. Nothing is read after a status that is not "OK".
QMultiHash<QString, QString> Links(const QString &sql, const QVariantList &values, QString *status) {
    QMultiHash<QString, QString> links;
    if (!db::IsOk(*status))
        return links;
    const auto rows = Query(sql, values, status);
    for (const QVariantList &row : rows->rows())
        links.insert(row.value(0).toString().trimmed(), row.value(1).toString().trimmed());
    return links;
}

bool Marked(const QVariant &reason) {
    return !reason.isNull() && !reason.toString().isEmpty();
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
        if (entry.sum > db::Money()) {
            rows->append({entry.name, FigureText(entry.sum)});
            total += entry.sum;
        }
    }
    rows->append({QStringLiteral("合计"), FigureText(total)});
}

} // namespace

namespace {

qint64 MinuteOf(qint64 seconds) {
    return seconds >= 0 ? seconds / 60 : (seconds - 59) / 60;
}

// "yyyy-MM-dd HH:mm:ss" (anything after it aside) read field by field: a format parsed anew for every
// bill costs the summary of a year seconds.
bool ReadClockText(const QString &text, QDate *date, QTime *time) {
    if (text.size() < 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':')
        return false;
    const QStringView v(text);
    bool ok[6];
    *date = QDate(v.mid(0, 4).toInt(&ok[0]), v.mid(5, 2).toInt(&ok[1]), v.mid(8, 2).toInt(&ok[2]));
    *time = QTime(v.mid(11, 2).toInt(&ok[3]), v.mid(14, 2).toInt(&ok[4]), v.mid(17, 2).toInt(&ok[5]));
    return std::all_of(ok, ok + 6, [](bool b) { return b; }) && date->isValid() && time->isValid();
}

// The seconds since the epoch of bill times as BillTime reads them. A local date-time costs a look-up of
// the time zone to make, too much for every bill of a year: a day whose offset from UTC holds from its
// first second to its last has it looked up once, and any other day goes through BillTime.
class BillClock {
public:
    qint64 seconds(const QVariant &value) {
        QDate date;
        QTime time;
        if (value.metaType().id() != QMetaType::QDateTime && ReadClockText(value.toString(), &date, &time)) {
            const qint64 day = date.toJulianDay();
            auto offset = offsets_.constFind(day);
            if (offset == offsets_.constEnd())
                offset = offsets_.insert(day, SteadyOffset(date));
            if (*offset)
                return (day - kEpochDay) * 86400 + time.msecsSinceStartOfDay() / 1000 - **offset;
        }
        return BillTime(value).toSecsSinceEpoch();
    }

private:
    static constexpr qint64 kEpochDay = 2440588; // 1970-01-01
    static std::optional<int> SteadyOffset(const QDate &date) {
        const QDateTime first(date, QTime(0, 0)), last(date, QTime(23, 59, 59));
        if (first.date() != date || last.date() != date || first.offsetFromUtc() != last.offsetFromUtc())
            return std::nullopt;
        return first.offsetFromUtc();
    }
    QHash<qint64, std::optional<int>> offsets_;
};

} // namespace

qint64 MinutesAtTable(qint64 openedSeconds, qint64 settledSeconds) {
    return MinuteOf(settledSeconds) - MinuteOf(openedSeconds);
}

QDateTime BillTime(const QVariant &value) {
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    QDate date;
    QTime time;
    if (ReadClockText(value.toString(), &date, &time))
        return QDateTime(date, time);
    return QDateTime::fromString(value.toString().left(19), report::kWindowTimeFormat);
}

namespace {

// The selected bills' figures: their amounts before and after discount, guests, bills and tables.
struct BillSums {
    db::Money before, after;
    qint64 guests = 0, count = 0, tables = 0;
};

QString ReadBillSums(const report::Conditions &bills, BillSums *sums) {
    QString status;
    const auto head =
        Query(QStringLiteral("select sum(d.udysjine), sum(d.udzhjine), sum(d.udnumber), count(*), "
                             "count(distinct d.udtwh) from ") +
                  report::ReportBills(false, QStringLiteral("d")) + bills.where(),
              bills.values(), &status);
    if (!db::IsOk(status))
        return status;
    sums->before = FirstMoney(*head, 0);
    sums->after = FirstMoney(*head, 1);
    if (head->recordCount() > 0) {
        sums->guests = head->rows().first().value(2).toLongLong();
        sums->count = head->rows().first().value(3).toLongLong();
        sums->tables = head->rows().first().value(4).toLongLong();
    }
    return status;
}

// The small tables that link a line's keys to what it counts under, each read whole.
struct KeyLinks {
    QMultiHash<QString, QString> costed, categoryGroups, tableArea, areaGroups, categoryDepartments,
        areaDepartments;
};

QString ReadKeyLinks(KeyLinks *links) {
    QString status = db::kOk; // Links reads nothing after a status that is not "OK"
    links->costed = Links(QStringLiteral("select utrfnbr, utrfnbr from kovarin_tcyy where utchengben = ?"),
                          {QStringLiteral("有成本")}, &status);
    links->categoryGroups =
        Links(QStringLiteral("select ssusnbr, sssznbr from kovarin_ssrelation"), {}, &status);
    links->tableArea = Links(QStringLiteral("select thrfnbr, thsynbr from kovarin_th"), {}, &status);
    links->areaGroups =
        Links(QStringLiteral("select S2synbr, S2sfnbr from kovarin_sfrelation2"), {}, &status);
    links->categoryDepartments =
        Links(QStringLiteral("select sfusnbr, sffknbr from kovarin_sfrelation1"), {}, &status);
    links->areaDepartments =
        Links(QStringLiteral("select syfsynbr, syffknbr from kovarin_syfrelation"), {}, &status);
    return status;
}

// What the selected bills' lines add up to: the gifts, the cancels that cost, and the sums by category
// group, area group and department.
struct LineSums {
    db::Money given, cancelled;
    QHash<QString, db::Money> byCategoryGroup, byAreaGroup, byDepartment;
};

// A line counts under an item (the known items only), its gift and cost reasons, its category's
// groups, its table's area groups and the departments of both its category and its area.
void AddLine(const QVariantList &row, bool beforeDiscount, const KeyLinks &links, LineSums *sums) {
    const bool known = row.value(1).toInt() == 1;
    const QVariant reason = row.value(3), gift = row.value(4);
    const auto before = db::Money::FromValue(row.value(5));
    const auto amount = db::Money::FromValue(row.value(beforeDiscount ? 5 : 6));
    if (known && Marked(gift) && before)
        sums->given += *before;
    if (known && Marked(reason) && before)
        sums->cancelled += *before * links.costed.count(reason.toString().trimmed());
    if (Marked(reason) || !amount)
        return;
    const QString category = row.value(2).toString().trimmed();
    if (known && !Marked(gift))
        for (const QString &group : links.categoryGroups.values(category))
            sums->byCategoryGroup[group] += *amount;
    if (Marked(gift))
        return;
    for (const QString &area : links.tableArea.values(row.value(0).toString().trimmed())) {
        for (const QString &group : links.areaGroups.values(area))
            sums->byAreaGroup[group] += *amount;
        if (known)
            for (const QString &department : links.categoryDepartments.values(category))
                sums->byDepartment[department] +=
                    *amount * links.areaDepartments.values(area).count(department);
    }
}

// The lines of the selected bills in one pass, summed per table, category, cancel reason and gift
// reason; every section below is summed from them and the small tables that link the keys. The
// lines are summed per table, item and reasons first (rounded to the amounts' scale, so that the
// embedded database's sums are the server's), and only those sums joined to their items.
QString ReadLineSums(const FrontDeskFilter &filter, const report::Conditions &bills, LineSums *sums) {
    QString status;
    const auto lines =
        Query(QStringLiteral(
                  "select x.udtwh, case when p.sprfnbr is null then 0 else 1 end, p.spusnbr, x.deutnbr, "
                  "x.dezsnbr, sum(x.dejine), sum(x.dezhjine) from (select d.udtwh, l.despnbr, l.deutnbr, "
                  "l.dezsnbr, round(sum(l.dejine), 2) as dejine, round(sum(l.dezhjine), 2) as dezhjine "
                  "from ") +
                  report::ReportBills(false, QStringLiteral("d")) + QStringLiteral(" join ") +
                  report::ReportLines(false, QStringLiteral("l")) +
                  QStringLiteral(" on l.deudnbr = d.udrfnbr") + bills.where() +
                  QStringLiteral(
                      " group by d.udtwh, l.despnbr, l.deutnbr, l.dezsnbr) x left join kovarin_sp p on "
                      "p.sprfnbr = x.despnbr group by x.udtwh, case when p.sprfnbr is null then 0 else 1 "
                      "end, p.spusnbr, x.deutnbr, x.dezsnbr"),
              bills.values(), &status);
    if (!db::IsOk(status))
        return status;
    KeyLinks links;
    status = ReadKeyLinks(&links);
    if (!db::IsOk(status))
        return status;
    for (const QVariantList &row : lines->rows())
        AddLine(row, filter.beforeDiscount, links, sums);
    return status;
}

// The minutes the selected bills stood open, added up.
QString ReadMinutesOpen(const report::Conditions &bills, qint64 *minutes) {
    QString status;
    const auto times = Query(QStringLiteral("select d.udday, d.udjztime from ") +
                                 report::ReportBills(false, QStringLiteral("d")) + bills.where(),
                             bills.values(), &status);
    if (!db::IsOk(status))
        return status;
    BillClock clock;
    for (const QVariantList &bill : times->rows())
        *minutes += MinutesAtTable(clock.seconds(bill.value(0)), clock.seconds(bill.value(1)));
    return status;
}

// The sections by place: category groups, the ticked area groups and the departments.
QString AppendPlaceSections(const FrontDeskFilter &filter, const LineSums &sums, QVector<FigureRow> *rows) {
    QString status;
    // Category groups: a row whenever the group has sold lines.
    const auto groups = Query(
        QStringLiteral("select szrfnbr, szname from kovarin_splbfz order by szorder, szrfnbr"), {}, &status);
    if (!db::IsOk(status))
        return status;
    AppendGroupSection(*groups, sums.byCategoryGroup, QStringLiteral("商品类别"), rows);

    // Ticked area groups, in list order: a row when the sum is above 0.
    QVector<NamedSum> areas;
    for (int i = 0; i < filter.groups.size(); ++i)
        areas.append({filter.groupNames.value(i), sums.byAreaGroup.value(filter.groups[i].trimmed())});
    AppendAboveZero(QStringLiteral("区域"), areas, rows);

    // Departments: the item's category and the bill's area both linked to the department.
    const auto departments = Query(
        QStringLiteral("select fkrfnbr, fkname from kovarin_fkf order by fkorder, fkrfnbr"), {}, &status);
    if (!db::IsOk(status))
        return status;
    QVector<NamedSum> kitchens;
    for (const QVariantList &department : departments->rows())
        kitchens.append({department.value(1).toString(),
                         sums.byDepartment.value(department.value(0).toString().trimmed())});
    AppendAboveZero(QStringLiteral("部门"), kitchens, rows);
    return status;
}

} // namespace

QString ReadSalesSummary(const FrontDeskFilter &filter, QVector<FigureRow> *out) {
    const report::Conditions bills = SelectedBills(filter);
    BillSums bill;
    if (const QString status = ReadBillSums(bills, &bill); !db::IsOk(status))
        return status;
    QVector<FigureRow> rows;
    rows.append({SectionBanner(QStringLiteral("汇总项目")), "0"});
    rows.append({QStringLiteral("折前金额"), FigureText(bill.before)});
    rows.append({QStringLiteral("折后金额"), FigureText(bill.after)});
    rows.append({QStringLiteral("折扣金额"), FigureText(bill.before - bill.after)});
    LineSums lines;
    if (const QString status = ReadLineSums(filter, bills, &lines); !db::IsOk(status))
        return status;
    rows.append({QStringLiteral("赠送金额"), FigureText(lines.given)});
    rows.append({QStringLiteral("取消金额"), FigureText(lines.cancelled)});
    rows.append({QStringLiteral("结单总数"), FigureText(bill.count)});
    rows.append({QStringLiteral("单均消费"), QuotientText(bill.after, bill.count)});
    rows.append({QStringLiteral("消费人数"), FigureText(bill.guests)});
    rows.append({QStringLiteral("人均消费"), QuotientText(bill.after, bill.guests)});
    rows.append({QStringLiteral("翻台次数"), QuotientText(bill.count, bill.tables)});
    qint64 minutes = 0;
    if (const QString status = ReadMinutesOpen(bills, &minutes); !db::IsOk(status))
        return status;
    rows.append({QStringLiteral("平均时长"), QuotientText(minutes, bill.count)});
    if (const QString status = AppendPlaceSections(filter, lines, &rows); !db::IsOk(status))
        return status;
    *out = rows;
    return QString(db::kOk);
}

report::RunResult RunSalesSummary(const FrontDeskFilter &filter) {
    return RunSummary(ReadSalesSummary, filter);
}

} // namespace lumora::frontcounter
