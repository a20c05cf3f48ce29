#include "insightdesk/salesbyplacestatements.h"
#include "insightdesk/reportlines.h"
#include "insightdesk/salesfilter.h"

#include "db/connection.h"
#include "db/status.h"

#include <QHash>

namespace lumora::insightdesk {

namespace {

// The bill d, its lines e, their items p and categories c.
QString LinesFrom(bool history) {
    return QStringLiteral(" from ") + ReportBillTable(history) + QStringLiteral(" d join ") +
           ReportLines(history, QStringLiteral("e")) +
           QStringLiteral(" on e.deudnbr = d.udrfnbr join kovarin_sp p on p.sprfnbr = e.despnbr"
                          " join kovarin_splb c on c.usrfnbr = p.spusnbr");
}

// The lines with the table t of the bill, whose area is the line's group in the area form.
QString From(const PlaceSalesFilter &filter) {
    return LinesFrom(filter.history) + QStringLiteral(" join kovarin_th t on t.thrfnbr = d.udtwh");
}

// The area form's conditions with the line's groups: the ticked areas.
report::Conditions GroupedConditions(const PlaceSalesFilter &filter) {
    report::Conditions where = PlaceSalesConditions(filter);
    where.keyList(QStringLiteral("t.thsynbr"), filter.areas);
    return where;
}

// Each statement keeps the slots of the names the rows are given (groupname, catname).
const QString kSums = QStringLiteral(
    "'' as groupname, '' as catname, round(sum(e.demany), 3) as demany, round(sum(e.dejine), 2) as dejine,"
    " round(sum(e.dezhjine), 2) as dezhjine, round(sum(e.demany2), 3) as demany2");

// One row per block of the lists' order (each group, within it each category): the group's and the
// category's keys and names, which the grid's rows of the block show.
db::RecordSet BlockHeads(const report::TickSelection &groups, const QStringList &categoryKeys,
                         const QStringList &categoryNames) {
    db::RecordSet::Builder heads({QStringLiteral("groupkey"), QStringLiteral("catkey"),
                                  QStringLiteral("groupname"), QStringLiteral("catname")});
    for (int g = 0; g < groups.keys.size(); ++g)
        for (int k = 0; k < categoryKeys.size(); ++k) {
            heads.add(groups.keys[g]);
            heads.add(categoryKeys[k]);
            heads.add(groups.names.value(g));
            heads.add(categoryNames.value(k));
        }
    return heads.take();
}

// The rows of read by block (blocks[b] holds the rows of heads' row b, given rows in all), each with
// its block's keys and names from heads; a block of no rows has one row of NULL figures. The rows
// are read's own, not copied.
db::RecordSet InBlocks(const db::RecordSet &read, const db::RecordSet &heads,
                       const std::vector<QVector<int>> &blocks, qsizetype given) {
    std::vector<db::RecordSet::Pick> picks;
    picks.reserve(std::size_t(given) + blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const int head = static_cast<int>(b);
        if (blocks[b].isEmpty())
            picks.push_back({-1, head});
        for (int r : blocks[b])
            picks.push_back({r, head});
    }
    return db::RecordSet::Arranged(read, heads, std::move(picks));
}

// The statement's rows in the lists' order: each ticked group (and within it each ticked category)
// with its rows in the statement's order, or one row of NULL figures when it has none; rows of a
// group or category that no ticked entry names are left out. Each row keeps the statement's columns
// and gets the group's and the category's names in the slots the statement keeps for them. The rows
// are taken over from read (its only owner), not copied.
std::shared_ptr<db::RecordSet> InListOrder(const PlaceSalesFilter &filter,
                                           std::shared_ptr<db::RecordSet> read) {
    const QStringList columns = read->columns();
    const int groupIndex = read->fieldIndex(QStringLiteral("groupkey"));
    const int categoryIndex = read->fieldIndex(QStringLiteral("catkey"));
    const int groupName = read->fieldIndex(QStringLiteral("groupname"));
    const int categoryName = read->fieldIndex(QStringLiteral("catname"));
    const bool byCategory = filter.level != SalesLevel::First;
    QVector<int> times;
    for (const char *time : {"udday", "udjztime"})
        if (const int at = read->fieldIndex(QString::fromLatin1(time)); at >= 0)
            times << at;
    // A statement of no rows replaces the connection's shared result set, so that the read's rows are
    // let go as soon as the rows handed on are written.
    db::RunSql(QStringLiteral("select uqrfnbr from kovarin_qyxx where 1 = 0"));
    const db::RecordSet &rows = *read;

    const report::TickSelection &groups =
        filter.place == SalesPlace::Department ? filter.departments : filter.areas;
    const QStringList categoryKeys = byCategory ? filter.categories.keys : QStringList{QString()};
    const QStringList categoryNames = byCategory ? filter.categories.names : QStringList{QString()};
    QHash<QString, int> groupAt, categoryAt;
    for (int g = 0; g < groups.keys.size(); ++g)
        groupAt.insert(groups.keys[g], g);
    for (int k = 0; k < categoryKeys.size(); ++k)
        categoryAt.insert(categoryKeys[k], k);
    const int width = static_cast<int>(categoryKeys.size());
    std::vector<QVector<int>> blocks(std::size_t(groups.keys.size()) * std::size_t(width));
    const int count = rows.recordCount();
    for (int r = 0; r < count; ++r) {
        const int g = groupAt.value(rows.value(r, groupIndex).toString().trimmed(), -1);
        const int k =
            byCategory ? categoryAt.value(rows.value(r, categoryIndex).toString().trimmed(), -1) : 0;
        if (g >= 0 && k >= 0)
            blocks[std::size_t(g) * width + k] << r;
    }
    db::RecordSet::Builder out(columns);
    out.reserve(count + qsizetype(blocks.size()));
    const int fields = static_cast<int>(columns.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const int g = static_cast<int>(b / width), k = static_cast<int>(b % width);
        if (blocks[b].isEmpty()) {
            for (int c = 0; c < fields; ++c) {
                if (c == groupName)
                    out.add(groups.names.value(g));
                else if (c == categoryName)
                    out.add(categoryNames.value(k));
                else if (c == groupIndex)
                    out.add(groups.keys[g]);
                else if (c == categoryIndex)
                    out.add(categoryKeys[k]);
                else
                    out.addNull();
            }
            continue;
        }
        for (int r : std::as_const(blocks[b])) {
            for (int c = 0; c < fields; ++c) {
                if (c == groupName)
                    out.add(groups.names.value(g));
                else if (c == categoryName)
                    out.add(categoryNames.value(k));
                else if (const QVariant v = times.contains(c) ? rows.value(r, c) : QVariant();
                         v.typeId() == QMetaType::QDateTime)
                    out.add(v.toDateTime().toString(report::kWindowTimeFormat));
                else
                    out.copy(rows, r, c);
            }
        }
    }
    read.reset();
    return std::make_shared<db::RecordSet>(out.take());
}

// The amounts of every row of read added up.
std::pair<db::Money, db::Money> RowsSummed(const db::RecordSet &read) {
    const int before = read.fieldIndex(QStringLiteral("dejine"));
    const int after = read.fieldIndex(QStringLiteral("dezhjine"));
    db::Money sumBefore, sumAfter;
    for (const QVariantList &row : read.rows()) {
        sumBefore += db::Money::FromValueOrZero(row.value(before));
        sumAfter += db::Money::FromValueOrZero(row.value(after));
    }
    return {sumBefore, sumAfter};
}

// The amounts of every line once, from the detail's rows (a line of two groups stands on two
// neighbouring rows, the rows being in line-key order).
std::pair<db::Money, db::Money> LinesOnce(const db::RecordSet &read) {
    const int line = read.fieldIndex(QStringLiteral("derfnbr"));
    const int before = read.fieldIndex(QStringLiteral("dejine"));
    const int after = read.fieldIndex(QStringLiteral("dezhjine"));
    db::Money sumBefore, sumAfter;
    QString last;
    bool first = true;
    for (int r = 0; r < read.recordCount(); ++r) {
        const QString key = read.value(r, line).toString();
        if (!first && key == last)
            continue;
        first = false;
        last = key;
        sumBefore += db::Money::FromValueOrZero(read.value(r, before));
        sumAfter += db::Money::FromValueOrZero(read.value(r, after));
    }
    return {sumBefore, sumAfter};
}

} // namespace

SalesLevel SalesLevelOf(const QString &text) {
    if (text == kSalesSecondLevel)
        return SalesLevel::Second;
    if (text == kSalesThirdLevel)
        return SalesLevel::Third;
    if (text == kSalesDetailLevel)
        return SalesLevel::Detail;
    return SalesLevel::First;
}

report::Conditions PlaceSalesConditions(const PlaceSalesFilter &filter) {
    report::Conditions where;
    where.equals(QStringLiteral("d.udflag"), kSalesDone)
        .add(QStringLiteral("d.udjztime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("d.udjztime <= ?"), {filter.window.endText()})
        .add(QStringLiteral("e.dezsnbr is null"))
        .add(QStringLiteral("e.deutnbr is null"));
    where.keyList(QStringLiteral("c.usrfnbr"), filter.categories);
    if (filter.place == SalesPlace::Department && !filter.areas.all) {
        report::Conditions areas;
        areas.keyList(QStringLiteral("tf.thsynbr"), filter.areas);
        where.add(QStringLiteral("d.udtwh in (select tf.thrfnbr from kovarin_th tf") + areas.where() +
                      QStringLiteral(")"),
                  areas.values());
    }
    if (filter.place == SalesPlace::Area && !filter.departments.all) {
        report::Conditions departments;
        departments.keyList(QStringLiteral("rf.sffknbr"), filter.departments);
        where.add(QStringLiteral("c.usrfnbr in (select rf.sfusnbr from kovarin_sfrelation1 rf") +
                      departments.where() + QStringLiteral(")"),
                  departments.values());
    }
    if (!filter.methods.all) {
        report::Conditions paid;
        paid.equals(QStringLiteral("s.syflag"), kSalesLivePayment)
            .add(QStringLiteral("s.sytime >= ?"), {filter.window.startText()})
            .add(QStringLiteral("s.sytime <= ?"), {filter.window.endText()})
            .keyList(QStringLiteral("s.syfkfs"), filter.methods);
        where.add(QStringLiteral("d.udrfnbr in (select s.syudnbr from ") +
                      ReportPaymentTable(filter.history) + QStringLiteral(" s") + paid.where() +
                      QStringLiteral(")"),
                  paid.values());
    }
    AddStaffConditions(where, QStringLiteral("d"), filter.orderTaker, filter.waiter, filter.cashier);
    return where;
}

namespace {

// The department form's statement: the lines (or their sums per table and category, and item and
// unit) without their departments, which the served pairs give them afterwards; a line of several
// departments is read once.
QString DepartmentStatement(const PlaceSalesFilter &filter, QVariantList *values) {
    const report::Conditions where = PlaceSalesConditions(filter);
    *values = where.values();
    const QString from = LinesFrom(filter.history) + where.where();
    switch (filter.level) {
    case SalesLevel::First:
    case SalesLevel::Second:
        return QStringLiteral("select d.udtwh as tablekey, c.usrfnbr as catkey, ") + kSums + from +
               QStringLiteral(" group by d.udtwh, c.usrfnbr");
    case SalesLevel::Third:
        return QStringLiteral(
                   "select d.udtwh as tablekey, c.usrfnbr as catkey, e.despnbr, p.spname_cn, e.deunit, ") +
               kSums + from +
               QStringLiteral(" group by d.udtwh, c.usrfnbr, e.despnbr, p.spname_cn, e.deunit order by "
                              "e.despnbr, e.deunit");
    case SalesLevel::Detail:
        break;
    }
    // The line's key orders the lines but is not read: the grid does not show it.
    return QStringLiteral(
               "select d.udtwh as tablekey, c.usrfnbr as catkey, '' as groupkey, p.spname_cn, e.deunit,"
               " e.demany, e.deprice, e.dejiajia, e.dejine, e.dezhjine, e.deunit2, e.demany2, d.udday,"
               " d.udjztime, '' as groupname, '' as catname") +
           from + QStringLiteral(" order by e.derfnbr");
}

} // namespace

QString PlaceSalesServedStatement(const PlaceSalesFilter &filter, QVariantList *values) {
    report::Conditions of;
    of.keyList(QStringLiteral("r.sffknbr"), filter.departments);
    *values = of.values();
    return QStringLiteral("select distinct r.sffknbr as fk, r.sfusnbr as us, ta.thrfnbr as th"
                          " from kovarin_sfrelation1 r join kovarin_fkf fk on fk.fkrfnbr = r.sffknbr"
                          " join kovarin_syfrelation a on a.syffknbr = r.sffknbr"
                          " join kovarin_th ta on ta.thsynbr = a.syfsynbr") +
           of.where();
}

QString PlaceSalesStatement(const PlaceSalesFilter &filter, QVariantList *values) {
    if (filter.place == SalesPlace::Department)
        return DepartmentStatement(filter, values);
    const report::Conditions where = GroupedConditions(filter);
    const QString group = QStringLiteral("t.thsynbr");
    const QString from = From(filter) + where.where();
    *values = where.values();
    switch (filter.level) {
    case SalesLevel::First:
        return QStringLiteral("select ") + group + QStringLiteral(" as groupkey, '' as catkey, ") + kSums +
               from + QStringLiteral(" group by ") + group;
    case SalesLevel::Second:
        return QStringLiteral("select ") + group + QStringLiteral(" as groupkey, c.usrfnbr as catkey, ") +
               kSums + from + QStringLiteral(" group by ") + group + QStringLiteral(", c.usrfnbr");
    case SalesLevel::Third:
        return QStringLiteral("select ") + group +
               QStringLiteral(" as groupkey, c.usrfnbr as catkey, e.despnbr, p.spname_cn, e.deunit, ") +
               kSums + from + QStringLiteral(" group by ") + group +
               QStringLiteral(", c.usrfnbr, e.despnbr, p.spname_cn, e.deunit order by e.despnbr, e.deunit");
    case SalesLevel::Detail:
        break;
    }
    return QStringLiteral("select ") + group +
           QStringLiteral(" as groupkey, c.usrfnbr as catkey, e.derfnbr, p.spname_cn, e.deunit, e.demany,"
                          " e.deprice, e.dejiajia, e.dejine, e.dezhjine, e.deunit2, e.demany2, d.udday,"
                          " d.udjztime, '' as groupname, '' as catname") +
           from + QStringLiteral(" order by e.derfnbr");
}

namespace {

QString Pair(const QVariant &a, const QVariant &b) {
    return a.toString().trimmed() + QChar(0x1f) + b.toString().trimmed();
}

// The four sums of a row of the department form's summary.
struct RowSums {
    db::Quantity quantity, quantity2;
    db::Money before, after;
    void add(const QVariantList &row, const int at[4]) {
        quantity += db::Quantity::FromValueOrZero(row.value(at[0]));
        before += db::Money::FromValueOrZero(row.value(at[1]));
        after += db::Money::FromValueOrZero(row.value(at[2]));
        quantity2 += db::Quantity::FromValueOrZero(row.value(at[3]));
    }
};

// Category and table ("category<0x1f>table"): the ticked departments that serve that category at
// that table, by their places in the list, in list order.
using ServedDepartments = QHash<QString, QVector<int>>;

// The served pairs of the ticked departments, read and put by category and table.
bool ReadServed(const PlaceSalesFilter &filter, ServedDepartments *servedBy, QString *status) {
    QVariantList values;
    const auto served = db::QueryRows(PlaceSalesServedStatement(filter, &values), values, status);
    if (!db::IsOk(*status) || !served)
        return false;
    const report::TickSelection &groups = filter.departments;
    QHash<QString, int> groupAt;
    for (int g = 0; g < groups.keys.size(); ++g)
        groupAt.insert(groups.keys[g], g);
    for (const QVariantList &row : served->rows()) {
        const int g = groupAt.value(row.value(0).toString().trimmed(), -1);
        if (g < 0)
            continue;
        QVector<int> &of = (*servedBy)[Pair(row.value(1), row.value(2))];
        of.insert(std::lower_bound(of.begin(), of.end(), g), g);
    }
    return true;
}

// The department form's blocks in the lists' order: each ticked department, within it each ticked
// category (or one block per department at the first level), and where the read's keys and sums stand.
struct DepartmentBlocks {
    DepartmentBlocks(const PlaceSalesFilter &filter, const db::RecordSet &read)
        : groups(filter.departments), byCategory(filter.level != SalesLevel::First),
          categoryKeys(byCategory ? filter.categories.keys : QStringList{QString()}),
          categoryNames(byCategory ? filter.categories.names : QStringList{QString()}),
          width(static_cast<int>(categoryKeys.size())),
          count(std::size_t(groups.keys.size()) * std::size_t(width)),
          tableIndex(read.fieldIndex(QStringLiteral("tablekey"))),
          categoryIndex(read.fieldIndex(QStringLiteral("catkey"))),
          sumAt{read.fieldIndex(QStringLiteral("demany")), read.fieldIndex(QStringLiteral("dejine")),
                read.fieldIndex(QStringLiteral("dezhjine")), read.fieldIndex(QStringLiteral("demany2"))} {
        for (int k = 0; k < categoryKeys.size(); ++k)
            categoryAt.insert(categoryKeys[k], k);
    }
    std::size_t block(int group, int category) const { return std::size_t(group) * width + category; }

    const report::TickSelection &groups;
    const bool byCategory;
    const QStringList categoryKeys, categoryNames;
    QHash<QString, int> categoryAt;
    const int width;
    const std::size_t count;
    const int tableIndex, categoryIndex;
    const int sumAt[4]; // demany, dejine, dezhjine, demany2
};

// The amounts of the lines (or sums) that some ticked department serves, each counted once.
struct OnceSums {
    db::Money before, after;
};

// The detail's lines by department and category: each line read once stands in the block of every
// ticked department that serves its category at its table; the rows are read's own, not copied.
db::RecordSet DetailInBlocks(const DepartmentBlocks &at, const ServedDepartments &servedBy,
                             const db::RecordSet &rows, OnceSums *once) {
    std::vector<QVector<int>> blocks(at.count);
    const int count = rows.recordCount();
    qsizetype given = 0;
    // The departments and the category's place of a line, by the places of its category's and
    // its table's texts: a year of lines names a few thousand pairs.
    struct Served {
        const QVector<int> *departments = nullptr;
        int category = -1;
    };
    QHash<quint64, Served> servedAt;
    const int keys[2] = {at.categoryIndex, at.tableIndex};
    for (int r = 0; r < count; ++r) {
        db::RecordSet::Field key[2];
        rows.fields(r, keys, 2, key);
        const bool texts =
            key[0].kind == db::RecordSet::Field::Text && key[1].kind == db::RecordSet::Field::Text;
        const quint64 places = texts ? quint64(key[0].place) << 32 | quint64(key[1].place) : 0;
        Served line;
        if (const auto found = texts ? servedAt.constFind(places) : servedAt.constEnd();
            found != servedAt.constEnd()) {
            line = *found;
        } else {
            const QString category = rows.value(r, at.categoryIndex).toString().trimmed();
            if (const auto of = servedBy.constFind(Pair(category, rows.value(r, at.tableIndex)));
                of != servedBy.constEnd())
                line = {&*of, at.categoryAt.value(category, -1)};
            if (texts)
                servedAt.insert(places, line);
        }
        if (!line.departments)
            continue;
        once->before += db::Money::FromValueOrZero(rows.value(r, at.sumAt[1]));
        once->after += db::Money::FromValueOrZero(rows.value(r, at.sumAt[2]));
        if (line.category < 0)
            continue;
        for (int g : *line.departments)
            blocks[at.block(g, line.category)] << r;
        given += line.departments->size();
    }
    return InBlocks(rows, BlockHeads(at.groups, at.categoryKeys, at.categoryNames), blocks, given);
}

// A summary row of a block: the category's sums, or at the third level an item's in a unit.
struct SummaryEntry {
    QVariant name, unit;
    RowSums sums;
};

// The summary's sums by department and category (and at the third level by item and unit, in the
// order first met): each sum read once is added to every ticked department that serves its category
// at its table.
std::vector<std::vector<SummaryEntry>> SumsInBlocks(const DepartmentBlocks &at, bool byItem,
                                                    const ServedDepartments &servedBy,
                                                    const db::RecordSet &read, OnceSums *once) {
    const int item = read.fieldIndex(QStringLiteral("despnbr"));
    const int name = read.fieldIndex(QStringLiteral("spname_cn"));
    const int unit = read.fieldIndex(QStringLiteral("deunit"));
    std::vector<std::vector<SummaryEntry>> blocks(at.count);
    std::vector<QHash<QString, int>> entryAt(at.count);
    for (const QVariantList &row : read.rows()) {
        const QString category = row.value(at.categoryIndex).toString().trimmed();
        const auto of = servedBy.constFind(Pair(category, row.value(at.tableIndex)));
        if (of == servedBy.constEnd())
            continue;
        once->before += db::Money::FromValueOrZero(row.value(at.sumAt[1]));
        once->after += db::Money::FromValueOrZero(row.value(at.sumAt[2]));
        const int k = at.byCategory ? at.categoryAt.value(category, -1) : 0;
        if (k < 0)
            continue;
        const QString key = byItem ? Pair(row.value(item), row.value(unit)) : QString();
        for (int g : *of) {
            const std::size_t b = at.block(g, k);
            int &entry = entryAt[b][key]; // 0 for an entry not met yet
            if (entry == 0) {
                blocks[b].push_back(SummaryEntry{
                    byItem ? row.value(name) : QVariant(), byItem ? row.value(unit) : QVariant(), {}});
                entry = static_cast<int>(blocks[b].size());
            }
            blocks[b][std::size_t(entry - 1)].sums.add(row, at.sumAt);
        }
    }
    return blocks;
}

// The summary's rows, block by block with the block's keys and names: one per entry with its sums as
// texts, or one of NULL figures for a block of none.
std::shared_ptr<db::RecordSet> SummaryRows(const DepartmentBlocks &at, bool byItem,
                                           const std::vector<std::vector<SummaryEntry>> &blocks) {
    QStringList columns{QStringLiteral("groupkey"), QStringLiteral("catkey"), QStringLiteral("groupname"),
                        QStringLiteral("catname")};
    if (byItem)
        columns << QStringLiteral("spname_cn") << QStringLiteral("deunit");
    columns << QStringLiteral("demany") << QStringLiteral("dejine") << QStringLiteral("dezhjine")
            << QStringLiteral("demany2");
    QVector<QVariantList> out;
    for (std::size_t b = 0; b < at.count; ++b) {
        const int g = static_cast<int>(b / at.width), k = static_cast<int>(b % at.width);
        const QVariantList head{at.groups.keys[g], at.categoryKeys[k], at.groups.names.value(g),
                                at.categoryNames.value(k)};
        if (blocks[b].empty()) {
            QVariantList row = head;
            while (row.size() < columns.size())
                row << QVariant();
            out << row;
            continue;
        }
        for (const SummaryEntry &e : blocks[b]) {
            QVariantList row = head;
            if (byItem)
                row << e.name << e.unit;
            row << e.sums.quantity.text() << e.sums.before.text() << e.sums.after.text()
                << e.sums.quantity2.text();
            out << row;
        }
    }
    return std::make_shared<db::RecordSet>(columns, std::move(out));
}

// The department form's run: the lines or sums read once, each given to the ticked departments that
// serve its category at its bill's table, in the lists' order; the "合计：" amounts count each once.
report::RunResult RunDepartments(const PlaceSalesFilter &filter, const report::RunToken *token) {
    report::RunResult result;
    ServedDepartments servedBy;
    if (!ReadServed(filter, &servedBy, &result.status))
        return result;
    if (token && token->cancelled())
        return result;
    QVariantList values;
    auto read = db::QueryRows(PlaceSalesStatement(filter, &values), values, &result.status);
    if (!result.ok() || !read)
        return result;
    const DepartmentBlocks blocks(filter, *read);
    OnceSums once;
    if (filter.level == SalesLevel::Detail) {
        result.rows = std::make_shared<db::RecordSet>(DetailInBlocks(blocks, servedBy, *read, &once));
    } else {
        const bool byItem = filter.level == SalesLevel::Third;
        result.rows = SummaryRows(blocks, byItem, SumsInBlocks(blocks, byItem, servedBy, *read, &once));
    }
    result.more << std::make_shared<db::RecordSet>(
        QStringList{QStringLiteral("dejine"), QStringLiteral("dezhjine"), QStringLiteral("rows")},
        QVector<QVariantList>{{once.before.text(), once.after.text(), result.rows->recordCount()}});
    return result;
}

} // namespace

report::RunResult RunPlaceSales(const PlaceSalesFilter &filter, const report::RunToken *token) {
    if (filter.place == SalesPlace::Department)
        return RunDepartments(filter, token);
    report::RunResult result;
    QVariantList values;
    const QString statement = PlaceSalesStatement(filter, &values);
    auto read = db::QueryRows(statement, values, &result.status);
    if (!result.ok() || !read || (token && token->cancelled()))
        return result;
    // A line stands in one area, so the statement's rows, before the lists leave any out, hold every
    // line once.
    const auto once = filter.level == SalesLevel::Detail ? LinesOnce(*read) : RowsSummed(*read);
    const QVariant before = once.first.bound();
    const QVariant after = once.second.bound();
    result.rows = InListOrder(filter, std::move(read));
    result.more << std::make_shared<db::RecordSet>(
        QStringList{QStringLiteral("dejine"), QStringLiteral("dezhjine"), QStringLiteral("rows")},
        QVector<QVariantList>{{before, after, result.rows->recordCount()}});
    return result;
}

void PlaceSalesTotals::take(const report::RunResult &result) {
    known = false;
    if (result.more.isEmpty() || result.more[0]->recordCount() == 0)
        return;
    db::RecordSet sums = *result.more[0];
    sums.moveFirst();
    before = db::Money::FromValueOrZero(sums.value(QStringLiteral("dejine")));
    after = db::Money::FromValueOrZero(sums.value(QStringLiteral("dezhjine")));
    rows = sums.value(QStringLiteral("rows")).toInt();
    known = true;
}

namespace {

// An amount's total: its sum in every subtotal row; the "合计：" row takes the run's once-counted amount.
std::function<QVariant(const report::GroupSums &)>
PlaceAmountTotal(const QString &name, const std::shared_ptr<const PlaceSalesTotals> &totals) {
    return [totals, name](const report::GroupSums &group) -> QVariant {
        // Only the "合计：" row spans every row (a group that does has one group and no line twice).
        if (totals && totals->known && group.rows() == totals->rows)
            return (name == QLatin1String("dejine") ? totals->before : totals->after).text();
        return group.money(name).text();
    };
}

// amount ÷ quantity of the row, two decimals; "0" when the quantity is 0 or NULL.
std::function<QVariant(const db::RecordSet &)> PlaceAverage(const QString &field) {
    return [field](const db::RecordSet &row) -> QVariant {
        const auto quantity = db::Quantity::FromValueOrZero(row.value(QStringLiteral("demany")));
        const auto money = db::Money::FromValueOrZero(row.value(field));
        const auto average = db::Divide<db::Money>(money, quantity);
        return average ? average->fixedText(2) : QStringLiteral("0");
    };
}

} // namespace

// Quantities show per row ("0" for none) and are never added up: a block's rows mix units; a unit
// price is shown, not added up.
report::GridLayout PlaceSalesLayout(const PlaceSalesFilter &filter,
                                    std::shared_ptr<const PlaceSalesTotals> totals) {
    const bool department = filter.place == SalesPlace::Department;
    const char *group = department ? "部门" : "区域";
    report::GridLayout layout;
    const report::GroupLevel groups{QStringLiteral("groupkey"), QStringLiteral("小计："), 0, {0}};
    const report::GroupLevel categories{QStringLiteral("catkey"), QStringLiteral("小计："), 1, {1}};
    const auto amount = [&totals](const char *field, const char *caption, int twips) {
        return report::MoneyColumn(field, caption, twips)
            .nullAs("0")
            .totalledAs(PlaceAmountTotal(QString::fromLatin1(field), totals));
    };
    const auto quantity = [](const char *field, const char *caption, int twips) {
        return report::QuantityColumn(field, caption, twips).totalled(false).nullAs("0");
    };
    switch (filter.level) {
    case SalesLevel::First:
        layout.columns = {report::TextColumn("groupname", group, 2450).merged(),
                          quantity("demany", "数量", 1500),
                          amount("dejine", "折前金额", 1500),
                          report::ComputedColumn("平均折前单价", 1500, PlaceAverage("dejine")),
                          amount("dezhjine", "折后金额", 1500),
                          report::ComputedColumn("平均折后单价", 1500, PlaceAverage("dezhjine")),
                          quantity("demany2", "辅助数量", 1500)};
        break;
    case SalesLevel::Second:
        layout.columns = {report::TextColumn("groupname", group, department ? 1450 : 2150),
                          report::TextColumn("catname", "商品类别", department ? 2800 : 2400),
                          quantity("demany", "数量", 1200),
                          amount("dejine", "折前金额", 1200),
                          report::ComputedColumn("平均折前单价", 1200, PlaceAverage("dejine")),
                          amount("dezhjine", "折后金额", 1200),
                          report::ComputedColumn("平均折后单价", 1200, PlaceAverage("dezhjine")),
                          quantity("demany2", "辅助数量", 1200)};
        layout.levels = {groups};
        break;
    case SalesLevel::Third: {
        const QVector<int> w = department
                                   ? QVector<int>{1150, 2000, 2500, 800, 800, 800, 1200, 800, 1200, 800}
                                   : QVector<int>{1100, 1500, 3500, 800, 1200, 1200, 1200, 1200, 1200, 1200};
        layout.columns = {report::TextColumn("groupname", group, w[0]),
                          report::TextColumn("catname", "商品类别", w[1]),
                          report::TextColumn("spname_cn", "商品名称", w[2]).merged(),
                          report::TextColumn("deunit", "单位", w[3]),
                          quantity("demany", "数量", w[4]),
                          amount("dejine", "折前金额", w[5]),
                          report::ComputedColumn("平均折前单价", w[6], PlaceAverage("dejine")),
                          amount("dezhjine", "折后金额", w[7]),
                          report::ComputedColumn("平均折后单价", w[8], PlaceAverage("dezhjine")),
                          quantity("demany2", "辅助数量", w[9])};
        layout.levels = {groups, categories};
        break;
    }
    case SalesLevel::Detail:
        layout.columns = {report::TextColumn("groupname", group, 1200),
                          report::TextColumn("catname", "商品类别", 2000),
                          report::TextColumn("spname_cn", "商品名称", 3000).merged(department),
                          report::TextColumn("deunit", "单位", 800),
                          quantity("demany", "数量", 800),
                          report::MoneyColumn("deprice", "单价", 800).totalled(false).nullAs("0"),
                          report::MoneyColumn("dejiajia", "加价", 1000).totalled(false).nullAs("0"),
                          amount("dejine", "折前金额", 1000),
                          amount("dezhjine", "折后金额", 1000),
                          report::TextColumn("deunit2", "辅助单位", 1000),
                          quantity("demany2", "辅助数量", 1000),
                          report::TextColumn("udday", "开单时间", 2000),
                          report::TextColumn("udjztime", "结帐时间", 2000)};
        layout.levels = {groups, categories};
        break;
    }
    layout.zeroTotalsWhenEmpty = true;
    return layout;
}

PlaceSalesFilter PlaceSalesFilterOf(SalesPlace place, const SalesFilter &sales) {
    PlaceSalesFilter filter;
    static_cast<SalesFilter &>(filter) = sales;
    filter.place = place;
    filter.level = SalesLevelOf(sales.typeText);
    return filter;
}

report::ReportQuery PlaceSalesQuery(const PlaceSalesFilter &filter) {
    auto totals = std::make_shared<PlaceSalesTotals>();
    return report::ReportQuery{PlaceSalesLayout(filter, totals),
                               [filter, totals](const report::RunToken &token) {
                                   report::RunResult result = RunPlaceSales(filter, &token);
                                   totals->take(result);
                                   return result;
                               }};
}

const SalesReportKind &SalesByPlaceReport(SalesPlace place) {
    using enum SalesPart;
    const auto kind = [](SalesPlace place, const char *who, QVector<report::ReportPrint> prints) {
        const QString name = QString::fromUtf8(who);
        return SalesReportKind{
            .name = "销售报表按" + name,
            .caption = "销售报表-按" + name,
            .shape = {.typeCombo = "Combo9",
                      .typeItems = {kSalesFirstLevel, kSalesSecondLevel, kSalesThirdLevel,
                                    kSalesDetailLevel}},
            .query = [place](const SalesFilter &f) { return PlaceSalesQuery(PlaceSalesFilterOf(place, f)); },
            .filterParts = {Type, Areas, Departments, Categories, Methods, Waiter, Cashier, OrderTaker,
                            Range},
            .prints = std::move(prints),
        };
    };
    // A first level's copies of the department form say its level in full.
    static const SalesReportKind kinds[] = {
        kind(SalesPlace::Department, "部门",
             {{.templateName = "库房（汇总）",
               .copyName = "库房（一级汇总）",
               .title = "按部门销售报表（一级汇总）"},
              {.templateName = "库房（二级汇总）", .title = "按部门销售报表（二级汇总）"},
              {.templateName = "库房（三级汇总）", .title = "按部门销售报表（三级汇总）"},
              {.templateName = "库房（明细）", .title = "按部门销售报表（明细）"}}),
        kind(SalesPlace::Area, "区域",
             {{.templateName = "收银点（汇总）", .title = "按区域销售报表（一级汇总）"},
              {.templateName = "收银点（二级汇总）", .title = "按区域销售报表（二级汇总）"},
              {.templateName = "收银点（三级汇总）", .title = "按区域销售报表（三级汇总）"},
              {.templateName = "收银点（明细）", .title = "按区域销售报表（明细）"}})};
    return kinds[place == SalesPlace::Department ? 0 : 1];
}

} // namespace lumora::insightdesk
