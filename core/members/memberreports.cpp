#include "members/memberreports.h"

#include "db/cashrule.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "db/timewindow.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace lumora::members {

namespace {

// How a report's statement reads its row table.
struct RowTable {
    QString table;
    QString key;    // the row's own key, the last tie-break of the order
    QString member; // the row's member column
    QString when;   // its date or date-time column
    bool dayOnly;   // the column holds "yyyy-mm-dd" only
    QString state;  // "正常" for a valid row
    QString order;  // the order of the rows, before the tie-break
    QString amount; // the summed column, read as db::Money
};

const QString kValid = QStringLiteral("正常");

QStringList Fields(MemberReport report) {
    switch (report) {
    case MemberReport::Consumption:
        return {QStringLiteral("hgname"),   QStringLiteral("htname"), QStringLiteral("hghkname"),
                QStringLiteral("syfkjine"), QStringLiteral("sytime"), QStringLiteral("hgrfnbr")};
    case MemberReport::TopUps:
        return {QStringLiteral("htname"), QStringLiteral("hgname"), QStringLiteral("hghkname"),
                QStringLiteral("czmany"), QStringLiteral("czdate"), QStringLiteral("czdesc"),
                QStringLiteral("hgrfnbr")};
    case MemberReport::Points:
        return {QStringLiteral("htname"),  QStringLiteral("hgname"), QStringLiteral("hghkname"),
                QStringLiteral("jfudnbr"), QStringLiteral("jfdate"), QStringLiteral("jfmany"),
                QStringLiteral("hgrfnbr")};
    case MemberReport::Exchanges:
        break;
    }
    return {QStringLiteral("htname"),   QStringLiteral("hgname"), QStringLiteral("hghkname"),
            QStringLiteral("jdjtname"), QStringLiteral("jdmany"), QStringLiteral("jddate"),
            QStringLiteral("jddesc"),   QStringLiteral("hgrfnbr")};
}

RowTable TableOf(MemberReport report) {
    switch (report) {
    case MemberReport::Consumption:
        return {QStringLiteral("kovarin_sybb"),
                QStringLiteral("syrfnbr"),
                QStringLiteral("syhuiyuanid"),
                QStringLiteral("sytime"),
                false,
                QStringLiteral("syflag"),
                QStringLiteral("g.hgrfnbr, r.sytime desc"),
                QStringLiteral("syfkjine")};
    case MemberReport::TopUps:
        return {QStringLiteral("kovarin_chuzhi"),
                QStringLiteral("czrfnbr"),
                QStringLiteral("czhgnbr"),
                QStringLiteral("czdate"),
                true,
                QStringLiteral("czflag"),
                QStringLiteral("g.hgname, r.czmany, r.czdate desc"),
                QStringLiteral("czmany")};
    case MemberReport::Points:
        return {QStringLiteral("kovarin_jifen"),
                QStringLiteral("jfrfnbr"),
                QStringLiteral("jfhgnbr"),
                QStringLiteral("jfdate"),
                false,
                QStringLiteral("jfflag"),
                QStringLiteral("g.hgname, r.jfmany, r.jfdate desc"),
                QStringLiteral("jfmany")};
    case MemberReport::Exchanges:
        break;
    }
    return {QStringLiteral("kovarin_jfdh"),
            QStringLiteral("jdrfnbr"),
            QStringLiteral("jdhgnbr"),
            QStringLiteral("jddate"),
            true,
            QStringLiteral("jdflag"),
            QStringLiteral("g.hgname, r.jdmany, r.jddate desc"),
            QStringLiteral("jdmany")};
}

// The column of the select list: the member's and the category's columns by their tables, the
// rest from the row table, each under its own name.
QString Selected(const QString &field) {
    if (field == QStringLiteral("htname"))
        return QStringLiteral("t.htname as htname");
    if (field.startsWith(QStringLiteral("hg")))
        return QStringLiteral("g.") + field + QStringLiteral(" as ") + field;
    return QStringLiteral("r.") + field + QStringLiteral(" as ") + field;
}

// The name and phone boxes on the members g: trimmed for the membership desk, as typed for the
// reports. Matched by instr, so that a "%" or "_" typed is an ordinary character. Answers whether a
// box set a condition.
bool AddMemberBoxes(const MemberReportFilter &filter, QString *sql, QVariantList *values) {
    const auto text = [&](const QString &box) { return filter.asReports ? box : box.trimmed(); };
    if (!filter.name.isEmpty()) {
        *sql += QStringLiteral(" and instr(g.hgname, ?) > 0");
        *values << text(filter.name);
    }
    if (!filter.phone.isEmpty()) {
        *sql += QStringLiteral(" and (instr(g.hgtel, ?) > 0 or instr(g.hgmobile, ?) > 0)");
        *values << text(filter.phone) << text(filter.phone);
    }
    return !filter.name.isEmpty() || !filter.phone.isEmpty();
}

// Amounts as their decimal text, each text made once: a year of rows holds few distinct amounts.
class AmountTexts {
public:
    const QString &operator()(db::Money amount) {
        auto at = texts_.constFind(amount.units());
        if (at == texts_.cend())
            at = texts_.insert(amount.units(), amount.text());
        return *at;
    }

private:
    QHash<std::int64_t, QString> texts_;
};

// The payment rows of found as the report shows them, into a new set of columns (found's columns but
// the key's, in their order): the amounts paid (column amount) as what they brought in, net of change
// by the cash rule over the live rows of table of the bills that bills selects (values in billValues),
// as decimal text. An amount left NULL stays NULL unless change comes off it; a row without a bill
// keeps what it paid (as its decimal text when asText, an unreadable amount then NULL). Answers nullptr
// and the status of the failed read in *status.
std::shared_ptr<db::RecordSet> NetOfChangeRows(const db::RecordSet &found, const QStringList &columns,
                                               int amount, int key, bool asText, const QString &table,
                                               const QString &bills, const QVariantList &billValues,
                                               QString *status) {
    QHash<QString, db::Money> net;
    *status = db::ReadNetOfChange(table, bills, billValues, &net);
    if (!db::IsOk(*status))
        return nullptr;
    db::RecordSet::Builder out(columns);
    AmountTexts text;
    const int count = found.recordCount(), width = found.fieldCount();
    out.reserve(count);
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < width; ++c) {
            if (c == key)
                continue;
            if (c != amount) {
                out.copy(found, r, c);
                continue;
            }
            // The amount paid as read, or as its decimal text when asText (NULL when it is none).
            const db::RecordSet::Field paid = found.field(r, c);
            const auto money = asText ? db::FigureOf<db::Money>(found, r, c, paid) : std::nullopt;
            const bool none = asText ? !money : paid.kind == db::RecordSet::Field::Null;
            const db::RecordSet::Field bill = found.field(r, key);
            const auto brought = net.constFind(bill.text ? *bill.text : found.value(r, key).toString());
            if (brought != net.cend() && (!none || !brought->isZero()))
                out.addText(text(*brought));
            else if (money)
                out.addText(text(*money));
            else if (asText)
                out.addNull();
            else
                out.copy(found, r, c);
        }
    return std::make_shared<db::RecordSet>(out.take());
}

} // namespace

const QStringList &MemberReportFields(MemberReport report) {
    static const QStringList fields[] = {Fields(MemberReport::Consumption), Fields(MemberReport::TopUps),
                                         Fields(MemberReport::Points), Fields(MemberReport::Exchanges)};
    return fields[static_cast<int>(report)];
}

namespace {

// A report's statement made once: its select list, its tables with the state and the window, its
// orders (the membership desk's, the reports'), and the whole statement of each order without a
// member box, as most runs send it.
struct ReportStatement {
    RowTable rows;
    QString select, from;
    QString order[2], whole[2];
};

ReportStatement StatementOf(MemberReport report) {
    ReportStatement s{TableOf(report), {}, {}, {}, {}};
    QStringList fields;
    for (const QString &field : MemberReportFields(report))
        fields << Selected(field);
    // The payments' keys, read beside the report's fields for the cash rule.
    if (report == MemberReport::Consumption)
        fields << QStringLiteral("r.syrfnbr as syrfnbr");
    s.select = QStringLiteral("select ") + fields.join(QStringLiteral(", "));
    s.from = QStringLiteral(" from kovarin_hygl g join kovarin_hytype t on t.htrfnbr = g.hghtnbr join ") +
             s.rows.table + QStringLiteral(" r on r.") + s.rows.member +
             QStringLiteral(" = g.hgrfnbr where r.") + s.rows.state + QStringLiteral(" = ? and r.") +
             s.rows.when + QStringLiteral(" >= ? and r.") + s.rows.when + QStringLiteral(" <= ?");
    // The reports order the top-ups by category, member name, card type and amount, then newest first.
    const QString reportsOrder =
        report == MemberReport::TopUps
            ? QStringLiteral("t.htname, g.hgname, g.hghkname, r.czmany, r.czdate desc")
            : s.rows.order;
    const QString tieBreak = QStringLiteral(", r.") + s.rows.key;
    s.order[0] = QStringLiteral(" order by ") + s.rows.order + tieBreak;
    s.order[1] = QStringLiteral(" order by ") + reportsOrder + tieBreak;
    for (int i : {0, 1})
        s.whole[i] = s.select + s.from + s.order[i];
    return s;
}

const ReportStatement &ReportStatementOf(MemberReport report) {
    static const ReportStatement statements[] = {
        StatementOf(MemberReport::Consumption), StatementOf(MemberReport::TopUps),
        StatementOf(MemberReport::Points), StatementOf(MemberReport::Exchanges)};
    return statements[static_cast<int>(report)];
}

} // namespace

std::shared_ptr<db::RecordSet> ReadMemberReport(MemberReport report, const MemberReportFilter &filter,
                                                QString *status) {
    const ReportStatement &statement = ReportStatementOf(report);
    const RowTable &rows = statement.rows;
    const bool payments = report == MemberReport::Consumption;
    QString where = statement.from;
    // A row that carries only its day lies in the window when its day does.
    QVariantList values = rows.dayOnly
                              ? QVariantList{kValid, db::DayText(filter.window.start.date()),
                                             db::DayText(filter.window.end.date())}
                              : QVariantList{kValid, filter.window.startText(), filter.window.endText()};
    const bool boxes = AddMemberBoxes(filter, &where, &values);
    const int order = filter.asReports ? 1 : 0;
    const QString sql = boxes ? statement.select + where + statement.order[order] : statement.whole[order];

    auto found = db::QueryRows(sql, values, status);
    if (!found)
        return nullptr;
    if (payments)
        return NetOfChangeRows(*found, MemberReportFields(report), found->fieldIndex(rows.amount),
                               found->fieldIndex(QStringLiteral("syrfnbr")), true, rows.table,
                               QStringLiteral("select r.syudnbr") + where, values, status);
    *status = db::kOk;
    const int count = found->recordCount();
    if (count == 0)
        return found; // no amount to arrange
    const int amount = found->fieldIndex(rows.amount);
    // Amounts as decimals (db::Money) at their shortest scale, so each reads as its text ("12.5"),
    // alike on both engines; a NULL, and a value that is no amount, NULL. The set is arranged over the
    // read, its other fields shared, not copied; the amounts stand once each beside it.
    db::RecordSet::Builder amounts({rows.amount});
    QHash<std::int64_t, int> amountRow;
    std::vector<db::RecordSet::Pick> picks;
    picks.reserve(std::size_t(count));
    for (int r = 0; r < count; ++r) {
        const auto money = db::FigureOf<db::Money>(*found, r, amount, found->field(r, amount));
        int side = -1;
        if (money) {
            auto at = amountRow.constFind(money->units());
            if (at == amountRow.cend()) {
                at = amountRow.insert(money->units(), static_cast<int>(amountRow.size()));
                db::AddFigure(amounts, *money);
            }
            side = *at;
        }
        picks.push_back({r, side});
    }
    return std::make_shared<db::RecordSet>(db::RecordSet::Arranged(*found, amounts.take(), std::move(picks)));
}

std::shared_ptr<db::RecordSet> ReadMemberList(const MemberReportFilter &filter, QString *status) {
    // The statement but for the member boxes, its order, and the whole of it without a box, made once.
    static const QString from = QStringLiteral(
        "select t.htname as htname, g.hgname as hgname, g.hghkname as hghkname, g.hgmany as hgmany, "
        "g.hgjifen as hgjifen, g.hgzkl as hgzkl, g.hgjfbz as hgjfbz, g.hggz as hggz, g.hgtel as hgtel, "
        "g.hgmobile as hgmobile, g.hglink as hglink, g.hgaddress as hgaddress, g.hgbirthday as hgbirthday, "
        "g.hgemail as hgemail, g.hgdate as hgdate, g.hgdesc as hgdesc, g.hgrfnbr as hgrfnbr "
        "from kovarin_hygl g join kovarin_hytype t on t.htrfnbr = g.hghtnbr "
        "where g.hgdate >= ? and g.hgdate <= ?");
    static const QString order = QStringLiteral(" order by t.htname, g.hgdate desc, g.hgrfnbr");
    static const QString whole = from + order;
    // The number columns, hgmany to hggz: 3 to 7 of the select list.
    static constexpr int kFirstNumber = 3, kNumbers = 5;
    // A day on file counts as its 00:00:00: it lies in the window when it is not before the first
    // day whose midnight the window holds and not after the window's last day.
    const QDateTime &start = filter.window.start;
    const QDate first = start.time() == QTime(0, 0) ? start.date() : start.date().addDays(1);
    QString sql = from;
    QVariantList values{db::DayText(first), db::DayText(filter.window.end.date())};
    sql = AddMemberBoxes(filter, &sql, &values) ? sql + order : whole;
    auto found = db::QueryRows(sql, values, status);
    if (!found)
        return nullptr;
    *status = db::kOk;
    const int count = found->recordCount();
    if (count == 0)
        return found; // no number to write
    // The numbers as decimals (db::Money) at their shortest scale, so that each reads as its text
    // ("12.5"), alike on both engines; a NULL, and a value that is no amount, as read. The other fields
    // are copied, their texts shared with the read's.
    db::RecordSet::Builder shaped(found->columns());
    shaped.reserve(count);
    const int width = found->fieldCount();
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < width; ++c) {
            if (c >= kFirstNumber && c < kFirstNumber + kNumbers)
                if (const auto money = db::FigureOf<db::Money>(*found, r, c, found->field(r, c))) {
                    db::AddFigure(shaped, *money);
                    continue;
                }
            shaped.copy(*found, r, c);
        }
    return std::make_shared<db::RecordSet>(shaped.take());
}

std::shared_ptr<db::RecordSet> ReadMemberRanking(const MemberRankingFilter &filter, QString *status) {
    const QString payments =
        filter.history ? QStringLiteral("kovarin_sybb1") : QStringLiteral("kovarin_sybb");
    // The members of one ranking member are those of equal name, phone, mobile, contact and address
    // (NULLs alike): grouped on those columns, the shown category, card type and key one member's.
    QString sql =
        QStringLiteral(
            "select min(t.htname) as htname, g.hgname as hgname, g.hglink as hglink, g.hgtel as hgtel, "
            "g.hgmobile as hgmobile, count(distinct s.syudnbr) as visits, min(g.hghkname) as hghkname, "
            "round(sum(coalesce(s.syss, 0)), 2) as amount, min(g.hgrfnbr) as hgrfnbr "
            "from kovarin_hygl g join kovarin_hytype t on t.htrfnbr = g.hghtnbr join ") +
        payments +
        QStringLiteral(
            " s on s.syhuiyuanid = g.hgrfnbr where s.syflag = ? and s.sytime >= ? and s.sytime <= ?");
    QVariantList values{kValid, filter.members.window.startText(), filter.members.window.endText()};
    AddMemberBoxes(filter.members, &sql, &values);
    if (!filter.category.isEmpty()) {
        sql += QStringLiteral(" and g.hghtnbr = ?");
        values << filter.category;
    }
    sql += QStringLiteral(" group by g.hgname, g.hgtel, g.hgmobile, g.hglink, g.hgaddress"
                          " order by hgname, hgrfnbr");
    auto found = db::QueryRows(sql, values, status);
    if (!found)
        return nullptr;
    // The minimums and the order in fixed point: visits and amounts compared as numbers on both
    // engines, highest first, ties in the statement's order (name, then key).
    struct Ranked {
        db::Money visits, amount;
        QVariantList row;
    };
    const int visitsAt = found->fieldIndex(QStringLiteral("visits"));
    const int amountAt = found->fieldIndex(QStringLiteral("amount"));
    std::vector<Ranked> ranked;
    for (const QVariantList &row : found->rows()) {
        Ranked r{db::Money::FromValueOrZero(row.value(visitsAt)),
                 db::Money::FromValueOrZero(row.value(amountAt)), row};
        if (r.visits < filter.minVisits || r.amount < filter.minAmount)
            continue;
        r.row[amountAt] = r.amount.text();
        ranked.push_back(std::move(r));
    }
    std::stable_sort(ranked.begin(), ranked.end(), [&](const Ranked &a, const Ranked &b) {
        return filter.byAmount ? b.amount < a.amount : b.visits < a.visits;
    });
    QVector<QVariantList> rows;
    for (Ranked &r : ranked)
        rows << std::move(r.row);
    *status = db::kOk;
    return std::make_shared<db::RecordSet>(found->columns(), rows);
}

std::shared_ptr<db::RecordSet> ReadMemberConsumption(const MemberConsumptionFilter &filter, QString *status) {
    const QString payments =
        filter.history ? QStringLiteral("kovarin_sybb1") : QStringLiteral("kovarin_sybb");
    const QString bills =
        filter.history ? QStringLiteral("kovarin_dingdan1") : QStringLiteral("kovarin_dingdan");
    QString sql = QStringLiteral(" from ") + payments +
                  QStringLiteral(" s join kovarin_hygl g on g.hgrfnbr = s.syhuiyuanid "
                                 "join kovarin_hytype t on t.htrfnbr = g.hghtnbr join ") +
                  bills +
                  QStringLiteral(" d on d.udrfnbr = s.syudnbr "
                                 "where s.syflag = ? and s.sytime >= ? and s.sytime <= ?");
    QVariantList values{kValid, filter.members.window.startText(), filter.members.window.endText()};
    if (!filter.allMethods) {
        if (filter.methods.isEmpty()) {
            sql += QStringLiteral(" and 1 = 0");
        } else {
            QStringList marks;
            for (const QString &m : filter.methods) {
                marks << QStringLiteral("?");
                values << m;
            }
            sql +=
                QStringLiteral(" and s.syfkfs in (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
        }
    }
    AddMemberBoxes(filter.members, &sql, &values);
    const QString shownBills = QStringLiteral("select s.syudnbr") + sql;
    sql = QStringLiteral("select t.htname as htname, g.hghkname as hghkname, g.hgname as hgname, "
                         "s.syudnbr as syudnbr, d.udthtainum as udthtainum, s.sytime as sytime, "
                         "s.syfkjine as syfkjine, s.syfkfs as syfkfs, s.sydesc as sydesc, "
                         "g.hgrfnbr as hgrfnbr, s.syrfnbr as syrfnbr") +
          sql + QStringLiteral(" order by t.htname, g.hghkname, g.hgrfnbr, s.sytime, s.syrfnbr");
    auto found = db::QueryRows(sql, values, status);
    if (!found)
        return nullptr;
    const int key = found->fieldIndex(QStringLiteral("syrfnbr"));
    QStringList columns = found->columns();
    columns.removeAt(key);
    return NetOfChangeRows(*found, columns, found->fieldIndex(QStringLiteral("syfkjine")), key, false,
                           payments, shownBills, values, status);
}

} // namespace lumora::members
