/*
 * Turns a ranking's filters into rows for the grid and into the settings of its workbook.
 * RunRanking drives the data side: RankingStatement checks the sort type and scope and builds the
 * SQL with its bound values, ByPlace spreads an item's sums per table over areas or departments,
 * and AppendRanked sorts the groups and emits the top and bottom lists. Field names tie the parts
 * together, so a column renamed in a statement has to be renamed in ShapeOf, RankingSortField and
 * RankingLayout too. A group shown in both lists carries its sums a second time in twin columns,
 * filled only on its first row, and the total row adds up those twins. The functions keep no state
 * between calls; the filter and the ranking are passed in each time.
 */
#include "insightdesk/rankingstatements.h"
#include "insightdesk/reportlines.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace lumora::insightdesk {

namespace {

// The scope text that asks for one ranking over everything; ItemScopeOf compares with it exactly.
const QString kAll = QStringLiteral("--全部--");

// The window and the state of the bills a.
report::Conditions BillConditions(const RankingFilter &filter) {
    // Both ends of the window belong to it: a bill checked out exactly at the start or the end
    // time is counted. The conditions name the alias a, so a statement using them has to give its
    // bill table that alias.
    report::Conditions where;
    where.add(QStringLiteral("a.udjztime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("a.udjztime <= ?"), {filter.window.endText()})
        .equals(QStringLiteral("a.udflag"), kRankingDone);
    return where;
}

// The bill's table in a ticked area.
void AddAreas(report::Conditions &where, const report::TickSelection &areas) {
    where.keyListThrough(QStringLiteral("a.udtwh"), QStringLiteral("select ta.thrfnbr from kovarin_th ta"),
                         QStringLiteral("ta.thsynbr"), areas);
}

// A ticked department admits a line when the bill's table lies in an area it serves and the line's
// category is one it makes (not necessarily the same department for both): the table's half on the
// bill a, the category's on the category d.
void AddDepartmentTables(report::Conditions &where, const report::TickSelection &departments) {
    where.keyListThrough(QStringLiteral("a.udtwh"),
                         QStringLiteral("select tk.thrfnbr from kovarin_th tk join kovarin_syfrelation r"
                                        " on r.syfsynbr = tk.thsynbr"),
                         QStringLiteral("r.syffknbr"), departments);
}

// The category half goes into a separate set of conditions from the table half, because the item
// statement tests the category d outside the subselect that sums the lines, where the bill a is no
// longer visible.
void AddDepartmentCategories(report::Conditions &where, const report::TickSelection &departments) {
    where.keyListThrough(QStringLiteral("d.usrfnbr"),
                         QStringLiteral("select k.sfusnbr from kovarin_sfrelation1 k"),
                         QStringLiteral("k.sffknbr"), departments);
}

// Builds the summed columns of a select list, for example ", round(sum(a.udysjine), 2) as
// udysjine". Each piece starts with a comma, so the caller must already have written a column
// before it. The alias equals the field name, which lets later code find the sum under the plain
// field name.
QString Sums(const QString &alias, const QStringList &fields, int scale) {
    QString out;
    for (const QString &f : fields)
        out += QStringLiteral(", round(sum(") + alias + QStringLiteral(".") + f + QStringLiteral("), ") +
               QString::number(scale) + QStringLiteral(") as ") + f;
    return out;
}

// Shared by the waiter and table shapes, the bill statements and the hidden twin columns of the
// layout, so a field added here reaches the SQL, the rows and the grid together; its visible
// column still has to be added in RankingLayout.
const QStringList kBillSums = {QStringLiteral("udysjine"), QStringLiteral("udzhjine"),
                               QStringLiteral("udssjine")};

// What a ranking's groups are: the key fields (a group's identity), the name shown and ranked on ties,
// and the summed fields that get a once_ twin.
struct GroupShape {
    // Fields whose values together tell one group from another; they must be columns of the
    // statement's result. Two rows with the same key count as the same group when the twins are
    // filled.
    QStringList keys;
    QString name;
    QStringList sums;
};

// Gives the fields by which AppendRanked reads a ranking's rows. The names must match the columns
// that RankingStatement selects for the same ranking.
GroupShape ShapeOf(Ranking ranking) {
    switch (ranking) {
    case Ranking::Waiter:
        return {{QStringLiteral("udwaiter")}, QStringLiteral("udwaiter"), kBillSums};
    case Ranking::Table:
        return {{QStringLiteral("thrfnbr")}, QStringLiteral("thtainum"), kBillSums};
    case Ranking::Turnover:
        // The turnover statement groups by the table and by the name stored on the bill, so both
        // make up the key; with the table alone, two groups of one table would be taken for a
        // repeat and the second would be left out of the total. Only the count gets a twin, as it
        // is the one figure this ranking's layout shows and totals.
        return {{QStringLiteral("thrfnbr"), QStringLiteral("udthtainum")},
                QStringLiteral("udthtainum"),
                {QStringLiteral("cishu")}};
    case Ranking::Item:
        break;
    }
    // The item shape stands after the switch so that the function returns a value on every path.
    return {{QStringLiteral("sprfnbr")},
            QStringLiteral("spname_cn"),
            {QStringLiteral("demany"), QStringLiteral("dejine"), QStringLiteral("dezhjine")}};
}

// A group's place in a ranking: the ranked value (in thousandths, so money, quantities and counts
// compare exactly; NULL as 0), the name and the key.
struct Ranked {
    std::int64_t value = 0;
    QString name, key;
    int row = 0; // in the statement's result
};

// Joins the key values into one string for comparing and for the seen set. A NULL becomes a
// control character of its own, so bills with no waiter stay apart from bills whose waiter is an
// empty string, and the separator keeps the pairs "1", "23" and "12", "3" from giving the same
// text.
QString KeyOf(const QVariantList &row, const QVector<int> &keyColumns) {
    QStringList parts;
    for (int c : keyColumns) {
        const QVariant v = row.value(c);
        parts << (v.isNull() ? QStringLiteral("\x1e") : v.toString());
    }
    return parts.join(QChar(0x1f));
}

// Ranks rows (of one section) and appends the top rows then the bottom rows to out, each as
// prefix + the row + its rank text + its once_ twins (the value on the group's first appearance in
// seen, NULL on a repeat).
void AppendRanked(const QVector<QVariantList> &rows, const db::RecordSet &set, const GroupShape &shape,
                  const QString &sortField, int top, int bottom, const QVariantList &prefix,
                  QSet<QString> *seen, QVector<QVariantList> *out) {
    // Columns are looked up by name once before the loops, since their positions differ between
    // the rankings' statements.
    QVector<int> keyColumns;
    for (const QString &k : shape.keys)
        keyColumns << set.fieldIndex(k);
    const int nameColumn = set.fieldIndex(shape.name);
    const int sortColumn = set.fieldIndex(sortField);
    QVector<int> sumColumns;
    for (const QString &s : shape.sums)
        sumColumns << set.fieldIndex(s);
    // Sorting works on these small records and leaves rows alone; the row index leads back to the
    // full row when a line is written.
    QVector<Ranked> ranked;
    ranked.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        ranked.append({db::Quantity::FromValueOrZero(rows[i].value(sortColumn)).units(),
                       rows[i].value(nameColumn).toString(), KeyOf(rows[i], keyColumns), i});
    // Equal values are ordered by name, compared by character code and not by locale, then by key.
    // std::sort does not keep the order of equal elements, so without the key two groups with the
    // same value and name could change places between runs.
    auto tie = [](const Ranked &a, const Ranked &b) {
        const int byName = QString::compare(a.name, b.name, Qt::CaseSensitive);
        return byName != 0 ? byName < 0 : a.key < b.key;
    };
    // The bottom list is sorted on its own instead of reading the top list backwards, because ties
    // run by ascending name in both. If A and B both have 100, A comes before B from the top and
    // also from the bottom.
    QVector<Ranked> descending = ranked, ascending = ranked;
    std::sort(descending.begin(), descending.end(), [&](const Ranked &a, const Ranked &b) {
        return a.value != b.value ? a.value > b.value : tie(a, b);
    });
    std::sort(ascending.begin(), ascending.end(), [&](const Ranked &a, const Ranked &b) {
        return a.value != b.value ? a.value < b.value : tie(a, b);
    });
    // Writes the first count groups of an order, or as many as there are. The two lists may
    // overlap: with three groups, top 2 and bottom 2, the middle group appears as 第2名 and again as
    // 倒数第2名.
    auto append = [&](const QVector<Ranked> &order, int count, const QString &before) {
        for (int k = 0; k < count && k < order.size(); ++k) {
            const QVariantList &row = rows[order[k].row];
            QVariantList line = prefix;
            line += row;
            line << before + QString::number(k + 1) + QStringLiteral("名");
            // Read before the key is inserted, otherwise every row would look like a repeat and
            // all twins would be NULL.
            const bool first = !seen->contains(order[k].key);
            seen->insert(order[k].key);
            for (int c : sumColumns)
                line << (first ? row.value(c) : QVariant());
            out->append(line);
        }
    };
    // The top list has to be written first: it decides both the order of the rows shown and which
    // of a group's two rows carries the twin values.
    append(descending, top, QStringLiteral("第"));
    append(ascending, bottom, QStringLiteral("倒数第"));
}

// Wraps an error text as a result without rows; RunRanking leaves through it on a wrong filter or
// a failed query.
report::RunResult Failed(const QString &status) {
    report::RunResult r;
    r.status = status;
    return r;
}

// A nullable sum of fixed-point values: NULL while every part is NULL.
template <typename Fixed> struct NullableSum {
    // The running sum counts only once any is set. A part of 0 sets it, so a group of zeros gives
    // 0 while a group of NULLs stays NULL.
    Fixed sum;
    bool any = false;
    void add(const QVariant &v) {
        if (const auto f = Fixed::FromValue(v)) {
            sum += *f;
            any = true;
        }
    }
    QVariant value() const { return any ? sum.bound() : QVariant(); }
};

// The rows of the area or department sections (sectionkey = the area or the department) from the sums
// per bill table (sectionkey) and, for departments, category (categorykey): an area takes the sums of
// its tables; a department those of the tables in the areas it serves and of the categories it makes.
// Only the ticked entries of the own list get a section; sums are added in fixed point.
std::shared_ptr<db::RecordSet> ByPlace(const db::RecordSet &sums, ItemScope scope,
                                       const report::TickSelection &areas,
                                       const report::TickSelection &departments, QString *status) {
    // These lookups use trimmed keys, on filling and on searching alike, so that padding blanks in
    // a key column cannot make a link miss.
    QHash<QString, QString> areaOf;              // table -> area
    QHash<QString, QSet<QString>> serves, makes; // area -> departments, category -> departments
    const auto tables = db::QueryRows(QStringLiteral("select thrfnbr, thsynbr from kovarin_th"), {}, status);
    if (!db::IsOk(*status) || !tables)
        return {};
    // A table without an area is left out of the map, and its sums then reach no section.
    for (const QVariantList &r : tables->rows())
        if (!r.value(1).isNull())
            areaOf.insert(r.value(0).toString().trimmed(), r.value(1).toString().trimmed());
    // The links of departments are read only when sections are departments; an area section needs
    // nothing beyond the table's area. "distinct" drops repeated links, and the sets would absorb
    // them as well.
    if (scope == ItemScope::Department) {
        const auto areaLinks = db::QueryRows(
            QStringLiteral("select distinct syfsynbr, syffknbr from kovarin_syfrelation"), {}, status);
        if (!db::IsOk(*status) || !areaLinks)
            return {};
        const auto categoryLinks = db::QueryRows(
            QStringLiteral("select distinct sfusnbr, sffknbr from kovarin_sfrelation1"), {}, status);
        if (!db::IsOk(*status) || !categoryLinks)
            return {};
        for (const QVariantList &r : areaLinks->rows())
            serves[r.value(0).toString().trimmed()].insert(r.value(1).toString().trimmed());
        for (const QVariantList &r : categoryLinks->rows())
            makes[r.value(0).toString().trimmed()].insert(r.value(1).toString().trimmed());
    }
    // The own list is the one whose entries are the sections. In an area ranking the ticked
    // departments have already narrowed the statement and are not looked at again here.
    const report::TickSelection &own = scope == ItemScope::Area ? areas : departments;
    const QSet<QString> ticked(own.keys.begin(), own.keys.end());
    // Only the department statement selects categorykey; the index is used only in the department
    // branch below.
    const int category = sums.fieldIndex(QStringLiteral("categorykey"));
    // Lists the sections one row of sums belongs to: none for a table without a known area, one
    // for an area ranking, any number for departments. If the table's area is served by
    // departments 1 and 2 and the category is made by 2 and 3, the row goes to 2 alone.
    auto sectionsOf = [&](const QVariantList &r, const int table) {
        QStringList out;
        const auto area = areaOf.constFind(r.value(table).toString().trimmed());
        if (area == areaOf.constEnd())
            return out;
        if (scope == ItemScope::Area) {
            out << *area;
        } else {
            // Both links must hold for the same department here, because its section takes a row
            // only when it serves the area and makes the category.
            const QSet<QString> &made = makes.value(r.value(category).toString().trimmed());
            for (const QString &d : serves.value(*area))
                if (made.contains(d))
                    out << d;
        }
        return out;
    };

    // One item's running sums within one section. The key and name are kept as the values the
    // query gave, so they go back into the result unchanged.
    struct Item {
        QVariant key, name;
        NullableSum<db::Quantity> quantity;
        NullableSum<db::Money> before, after;
    };
    QHash<QString, QVector<Item>> perSection;
    // Finds an item's place in its section's vector without a search; an entry is made here and in
    // perSection together, so the stored position stays valid as long as nothing is removed from
    // the vector.
    QHash<QString, QHash<QString, int>> index; // section -> item key -> position
    const int table = sums.fieldIndex(QStringLiteral("sectionkey"));
    const int item = sums.fieldIndex(QStringLiteral("sprfnbr"));
    const int name = sums.fieldIndex(QStringLiteral("spname_cn"));
    const int quantity = sums.fieldIndex(QStringLiteral("demany"));
    const int before = sums.fieldIndex(QStringLiteral("dejine"));
    const int after = sums.fieldIndex(QStringLiteral("dezhjine"));
    // One row of sums may be added to several sections, so department sections can add up to more
    // than the sales as a whole.
    for (const QVariantList &r : sums.rows()) {
        for (const QString &section : sectionsOf(r, table)) {
            // When the list stands for everything, no section is dropped at this point; RunRanking
            // still shows only the sections found among the list's keys.
            if (!own.all && !ticked.contains(section))
                continue;
            QVector<Item> &items = perSection[section];
            const QString key = r.value(item).toString();
            auto &positions = index[section];
            auto found = positions.find(key);
            if (found == positions.end()) {
                // The size before the append is the index the new item gets, so this line has to
                // come before it.
                found = positions.insert(key, static_cast<int>(items.size()));
                items.append({r.value(item), r.value(name), {}, {}, {}});
            }
            // Taken after the append, since a growing vector may move its items and leave an
            // earlier reference dangling.
            Item &it = items[*found];
            it.quantity.add(r.value(quantity));
            it.before.add(r.value(before));
            it.after.add(r.value(after));
        }
    }
    // The hash gives the sections in no fixed order. That does no harm, as RunRanking collects the
    // rows by section again and AppendRanked sorts them.
    QVector<QVariantList> rows;
    for (auto d = perSection.cbegin(); d != perSection.cend(); ++d)
        for (const Item &it : d.value())
            rows.append({d.key(), it.key, it.name, it.quantity.value(), it.before.value(), it.after.value()});
    // Uses the field names of the item statement, now with the area or department as sectionkey in
    // place of the bill's table and without categorykey, so the ranking code can treat it like a
    // category result.
    return std::make_shared<db::RecordSet>(
        QStringList{QStringLiteral("sectionkey"), QStringLiteral("sprfnbr"), QStringLiteral("spname_cn"),
                    QStringLiteral("demany"), QStringLiteral("dejine"), QStringLiteral("dezhjine")},
        rows);
}

} // namespace

// Matches the whole text; anything else, an empty text included, gives Unknown, for which
// RankingStatement builds no statement.
ItemScope ItemScopeOf(const QString &text) {
    if (text == kAll)
        return ItemScope::Overall;
    if (text == QStringLiteral("商品类别"))
        return ItemScope::Category;
    if (text == QStringLiteral("区域"))
        return ItemScope::Area;
    if (text == QStringLiteral("部门"))
        return ItemScope::Department;
    return ItemScope::Unknown;
}

// Reads a count typed by hand. Blanks and tabs are dropped wherever they stand, so "1 0" is 10,
// and a fraction is cut off, so 10.9 is 10. Empty and negative input give 0, which shows no rows;
// nullopt marks a whole part that Money cannot parse, and RunRanking takes that as 0 too.
std::optional<int> RankBoxCount(const QString &text) {
    QString kept;
    for (const QChar ch : text)
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t'))
            kept += ch;
    const QString number = db::decimal::LeadingNumber(kept);
    // With no point in the number indexOf gives -1, for which left returns the whole string.
    const QString whole = number.left(number.indexOf(QLatin1Char('.')));
    if (whole.startsWith(QLatin1Char('-')) || whole.isEmpty() || whole == QLatin1String("+"))
        return 0;
    const std::optional<db::Money> count = db::Money::Parse(whole);
    if (!count)
        return std::nullopt;
    // Dividing by kUnit turns the fixed-point units back into a whole number. The cap is applied
    // before the cast, as a larger count might not fit an int.
    return static_cast<int>(std::min<std::int64_t>(count->units() / db::Money::kUnit, 1000000000));
}

// The sort types a ranking accepts, in list order. RankingSortField checks against the same list,
// so a new type must be added here and be given its field there.
QStringList RankingSortTypes(Ranking ranking) {
    switch (ranking) {
    case Ranking::Waiter:
        return {QStringLiteral("折后金额"), QStringLiteral("折前金额"), QStringLiteral("实收金额")};
    case Ranking::Table:
        return {QStringLiteral("折前金额"), QStringLiteral("折后金额"), QStringLiteral("实收金额")};
    case Ranking::Turnover:
        return {QStringLiteral("翻台次数"), QStringLiteral("折前金额"), QStringLiteral("折后金额"),
                QStringLiteral("实收金额")};
    case Ranking::Item:
        break;
    }
    return {QStringLiteral("折后金额"), QStringLiteral("折前金额"), QStringLiteral("销售数量")};
}

// Translates a sort type into the summed column to rank by, or an empty string when the ranking
// does not offer that type; the waiter ranking, for instance, refuses 翻台次数.
QString RankingSortField(Ranking ranking, const QString &sort) {
    if (!RankingSortTypes(ranking).contains(sort))
        return {};
    if (ranking == Ranking::Item) {
        if (sort == QStringLiteral("折后金额"))
            return QStringLiteral("dezhjine");
        if (sort == QStringLiteral("折前金额"))
            return QStringLiteral("dejine");
        // The check at the top leaves only 销售数量 at this point.
        return QStringLiteral("demany");
    }
    if (sort == QStringLiteral("翻台次数"))
        return QStringLiteral("cishu");
    if (sort == QStringLiteral("折前金额"))
        return QStringLiteral("udysjine");
    if (sort == QStringLiteral("折后金额"))
        return QStringLiteral("udzhjine");
    // Only 实收金额 is left here, because the check has turned away unknown texts. A type added to the
    // lists without its own test would silently rank by this field.
    return QStringLiteral("udssjine");
}

// Builds the SQL of one ranking and sets values to match its question marks in order. An empty
// result means that the sort type or, for items, the scope is unknown; values is then empty as
// well. The statement neither sorts nor limits, since AppendRanked needs every group to find both
// ends.
QString RankingStatement(Ranking ranking, const RankingFilter &filter, QVariantList *values) {
    values->clear();
    if (RankingSortField(ranking, filter.sort).isEmpty())
        return {};
    const QString bills = ReportBillTable(filter.history) + QStringLiteral(" a");
    report::Conditions where = BillConditions(filter);
    QString sql;
    switch (ranking) {
    case Ranking::Waiter:
        // Bills without a waiter form a group of their own, because "group by" puts NULLs
        // together.
        sql = QStringLiteral("select a.udwaiter") + Sums(QStringLiteral("a"), kBillSums, 2) +
              QStringLiteral(" from ") + bills + where.where() + QStringLiteral(" group by a.udwaiter");
        break;
    case Ranking::Table:
    case Ranking::Turnover: {
        where.keyList(QStringLiteral("t.thsynbr"), filter.areas);
        // The table and turnover rankings share one statement. Both join the bill to its table, so
        // a bill whose udtwh matches no table is left out.
        const bool turnover = ranking == Ranking::Turnover;
        // The table ranking shows the name from the table's own record, while turnover shows the
        // name stored on the bill. Bills of one table that carry different names therefore form
        // separate turnover groups, each with its own count.
        const QString shown = turnover ? QStringLiteral("a.udthtainum") : QStringLiteral("t.thtainum");
        sql = QStringLiteral("select t.thrfnbr, ") + shown +
              (turnover ? QStringLiteral(", count(a.udtwh) as cishu") : QString()) +
              Sums(QStringLiteral("a"), kBillSums, 2) + QStringLiteral(" from ") + bills +
              QStringLiteral(" join kovarin_th t on t.thrfnbr = a.udtwh") + where.where() +
              QStringLiteral(" group by t.thrfnbr, ") + shown;
        break;
    }
    case Ranking::Item: {
        const ItemScope scope = ItemScopeOf(filter.scope);
        if (scope == ItemScope::Unknown)
            return {};
        // The lines are summed per item key (and bill table) first and the few sums joined to their
        // items and categories afterwards: an item's category and name are the item's, so the conditions
        // on them keep or drop an item's sums whole, and no line is joined to its item one by one.
        where.add(QStringLiteral("b.dezsnbr is null")).add(QStringLiteral("b.deutnbr is null"));
        // Conditions on the category go into the outer select, those on bills and lines into the
        // inner one.
        report::Conditions items;
        items.equals(QStringLiteral("d.ustype"), kMenuCategory);
        // Area and Department: summed per bill table too; RunRanking puts each table's sums into its
        // area's section, or gives each department the sums of the tables in the areas it serves and of
        // the categories it makes, so a line counts once in each such department (no department
        // condition here).
        const bool perTable = scope == ItemScope::Area || scope == ItemScope::Department;
        items.keyList(QStringLiteral("d.usrfnbr"), filter.categories);
        AddAreas(where, filter.areas);
        if (scope != ItemScope::Department) {
            AddDepartmentTables(where, filter.departments);
            AddDepartmentCategories(items, filter.departments);
        }
        // Columns put before the item's own. For Area and Department the sectionkey selected here
        // is still the bill's table, which ByPlace replaces; for Category it is already the final
        // section.
        QString head;
        if (perTable)
            head = QStringLiteral("s.sectionkey as sectionkey, ");
        else if (scope == ItemScope::Category)
            head = QStringLiteral("d.usrfnbr as sectionkey, ");
        if (scope == ItemScope::Department)
            head += QStringLiteral("d.usrfnbr as categorykey, ");
        // The select list and the "group by" must gain the table together, or the inner statement
        // would select a column it does not group by.
        const QString tableKey = perTable ? QStringLiteral("a.udtwh as sectionkey, ") : QString();
        const QString tableGroup = perTable ? QStringLiteral("a.udtwh, ") : QString();
        // The inner select sums the lines by item, quantities to three places and amounts to two,
        // and the outer one adds names and categories. The values are joined as inner then outer
        // because the inner conditions stand first in the text; the question marks are filled by
        // position, so swapping them would bind values to the wrong conditions.
        sql = QStringLiteral("select ") + head +
              QStringLiteral("c.sprfnbr, c.spname_cn, s.demany as demany, s.dejine as dejine,"
                             " s.dezhjine as dezhjine from (select ") +
              tableKey + QStringLiteral("b.despnbr") +
              Sums(QStringLiteral("b"), {QStringLiteral("demany")}, 3) +
              Sums(QStringLiteral("b"), {QStringLiteral("dejine"), QStringLiteral("dezhjine")}, 2) +
              QStringLiteral(" from ") + bills + QStringLiteral(" join ") +
              ReportLines(filter.history, QStringLiteral("b")) + QStringLiteral(" on b.deudnbr = a.udrfnbr") +
              where.where() + QStringLiteral(" group by ") + tableGroup +
              QStringLiteral("b.despnbr) s join kovarin_sp c on c.sprfnbr = s.despnbr"
                             " join kovarin_splb d on d.usrfnbr = c.spusnbr") +
              items.where();
        *values = where.values() + items.values();
        return sql;
    }
    }
    *values = where.values();
    return sql;
}

// Runs one ranking from filter to finished rows: statement, query, spreading over areas or
// departments where needed, then ranking. Wrong input and failed queries come back as a status
// text. When no group matches, the result still has its columns but no rows.
report::RunResult RunRanking(Ranking ranking, const RankingFilter &filter) {
    QVariantList values;
    const QString sql = RankingStatement(ranking, filter, &values);
    if (sql.isEmpty())
        return Failed(QStringLiteral("排序类型或排行分类不正确！"));
    QString status;
    const auto groups = db::QueryRows(sql, values, &status);
    if (!db::IsOk(status) || !groups)
        return Failed(db::IsOk(status) ? QStringLiteral("查询失败！") : status);
    std::shared_ptr<db::RecordSet> grouped = groups;
    if (ranking == Ranking::Item && (ItemScopeOf(filter.scope) == ItemScope::Department ||
                                     ItemScopeOf(filter.scope) == ItemScope::Area)) {
        grouped = ByPlace(*groups, ItemScopeOf(filter.scope), filter.areas, filter.departments, &status);
        if (!db::IsOk(status))
            return Failed(status);
    }
    // The same sort type was already accepted while building the statement, so sortField is not
    // empty from here on.
    const GroupShape shape = ShapeOf(ranking);
    const QString sortField = RankingSortField(ranking, filter.sort);
    const int top = RankBoxCount(filter.top).value_or(0), bottom = RankBoxCount(filter.bottom).value_or(0);
    // Rankings other than the item one count as Overall whatever text the filter's scope holds, so
    // they get no section column.
    const ItemScope scope = ranking == Ranking::Item ? ItemScopeOf(filter.scope) : ItemScope::Overall;

    // The column names must follow the order in which AppendRanked puts a line together: section
    // name, the result's own columns, rank text, twins. A change to one side has to be made on the
    // other.
    QStringList columns;
    if (scope != ItemScope::Overall)
        columns << kSectionField;
    columns += grouped->columns();
    columns << kRankField;
    for (const QString &s : shape.sums)
        columns << kRankingTotalPrefix + s;

    QVector<QVariantList> out;
    // Shared by the top and bottom lists of the one ranking, so a group in both gives its twin
    // values once.
    QSet<QString> seen;
    if (scope == ItemScope::Overall) {
        AppendRanked(grouped->rows(), *grouped, shape, sortField, top, bottom, {}, &seen, &out);
    } else {
        // The sections in the order of their list; an item is ranked only among its section's.
        const report::TickSelection &own = scope == ItemScope::Category ? filter.categories
                                           : scope == ItemScope::Area   ? filter.areas
                                                                        : filter.departments;
        const int keyColumn = grouped->fieldIndex(QStringLiteral("sectionkey"));
        QHash<QString, QVector<QVariantList>> bySection;
        // Rows are gathered under the trimmed key, and the key in the tick list has to equal it
        // for the section to be found.
        for (const QVariantList &row : grouped->rows())
            bySection[row.value(keyColumn).toString().trimmed()].append(row);
        // Walking the list instead of the hash gives the sections a fixed order. A ticked section
        // without sales is skipped and leaves no empty heading.
        for (int s = 0; s < own.keys.size(); ++s) {
            const auto rows = bySection.value(own.keys[s]);
            if (rows.isEmpty())
                continue;
            // A fresh set for each section, because an item may appear in several and is a first
            // appearance in each.
            QSet<QString> sectionSeen;
            AppendRanked(rows, *grouped, shape, sortField, top, bottom, {own.names.value(s)}, &sectionSeen,
                         &out);
        }
    }
    report::RunResult result;
    result.rows = std::make_shared<db::RecordSet>(columns, out);
    return result;
}

namespace {

// The total of a summed column: the sum of its twin, the hidden column that counts each bill once.
std::function<QVariant(const report::GroupSums &)> TwinTotal(const QString &field, report::ColumnKind kind) {
    // With a group of 100 in both the top and the bottom list, the shown column would add up to
    // 200; its twin holds 100 and NULL, which gives 100. The lambdas capture the name by value, as
    // they are called after this function has returned.
    const QString twin = kRankingTotalPrefix + field;
    if (kind == report::ColumnKind::Money)
        return [twin](const report::GroupSums &s) { return s.money(twin).bound(); };
    return [twin](const report::GroupSums &s) { return s.quantity(twin).bound(); };
}

} // namespace

// Describes the grid for one ranking. The fields must exist in the rows RunRanking returns for the
// same ranking and scope, so the layout and the rows have to come from the same run.
report::GridLayout RankingLayout(Ranking ranking, ItemScope scope) {
    using report::ColumnKind;
    report::GridLayout layout;
    const QString rank = QStringLiteral("名次");
    switch (ranking) {
    case Ranking::Waiter:
    case Ranking::Table: {
        // The waiter and table rankings differ only in the name column and the widths; rank, sums
        // and totals are shared.
        const bool waiter = ranking == Ranking::Waiter;
        const int amount = waiter ? 3000 : 2000;
        layout.columns = {
            report::TextColumn(waiter ? QStringLiteral("udwaiter") : QStringLiteral("thtainum"),
                               waiter ? QStringLiteral("服务员姓名") : QStringLiteral("台位名称"),
                               waiter ? 3000 : 3300),
            report::RankColumn(kRankField, rank, 2500),
            report::MoneyColumn(QStringLiteral("udysjine"), QStringLiteral("折前金额"), amount)
                .nullAs("0")
                .totalledAs(TwinTotal(QStringLiteral("udysjine"), ColumnKind::Money)),
            report::MoneyColumn(QStringLiteral("udzhjine"), QStringLiteral("折后金额"), amount)
                .nullAs("0")
                .totalledAs(TwinTotal(QStringLiteral("udzhjine"), ColumnKind::Money)),
            report::MoneyColumn(QStringLiteral("udssjine"), QStringLiteral("实收金额"), amount)
                .nullAs("0")
                .totalledAs(TwinTotal(QStringLiteral("udssjine"), ColumnKind::Money))};
        // The twins are columns without caption or width: they feed the total row but are not
        // shown, and they are not totalled themselves.
        for (const QString &s : kBillSums)
            layout.columns << report::MoneyColumn(kRankingTotalPrefix + s, QString(), 0)
                                  .totalled(false)
                                  .aligned(report::kLeftAligned);
        break;
    }
    case Ranking::Turnover:
        // Shows the count alone, even when the ranking is sorted by an amount, so the order of the
        // rows may not follow the figures on screen.
        layout.columns = {report::TextColumn(QStringLiteral("udthtainum"), QStringLiteral("台位名称"), 3900),
                          report::RankColumn(kRankField, rank, 3900),
                          report::QuantityColumn(QStringLiteral("cishu"), QStringLiteral("翻台次数"), 3900)
                              .nullAs("0")
                              .totalledAs(TwinTotal(QStringLiteral("cishu"), ColumnKind::Quantity)),
                          report::QuantityColumn(kRankingTotalPrefix + QStringLiteral("cishu"), QString(), 0)
                              .totalled(false)
                              .aligned(report::kLeftAligned)};
        break;
    case Ranking::Item: {
        // Without a total row the item ranking needs no twin columns, though its rows do contain
        // the twin values.
        layout.totalRow = false;
        // An unknown scope is laid out like the overall ranking, without a section column.
        const bool overall = scope == ItemScope::Overall || scope == ItemScope::Unknown;
        if (!overall) {
            const QString caption = scope == ItemScope::Category ? QStringLiteral("类别名称")
                                    : scope == ItemScope::Area   ? QStringLiteral("区域")
                                                                 : QStringLiteral("部门");
            layout.columns << report::TextColumn(kSectionField, caption, 2000).merged();
        }
        // The narrower figures make room for the section column: both layouts add up to 11500, as
        // 2800 + 1950 + 3 × 2250 and as 2000 + 3500 + 1500 + 3 × 1500.
        const int figures = overall ? 2250 : 1500;
        layout.columns << report::TextColumn(QStringLiteral("spname_cn"), QStringLiteral("商品名称"),
                                             overall ? 2800 : 3500)
                       << report::RankColumn(kRankField, rank, overall ? 1950 : 1500)
                       << report::QuantityColumn(QStringLiteral("demany"), QStringLiteral("销售数量"),
                                                 figures)
                              .nullAs("0")
                              .totalled(false)
                       << report::MoneyColumn(QStringLiteral("dejine"), QStringLiteral("折前金额"), figures)
                              .nullAs("0")
                              .totalled(false)
                       << report::MoneyColumn(QStringLiteral("dezhjine"), QStringLiteral("折后金额"), figures)
                              .nullAs("0")
                              .totalled(false);
        break;
    }
    }
    // The ranked name, the column before the rank, is green on a top row and red on a bottom row.
    for (int c = 1; c < layout.columns.size(); ++c)
        if (layout.columns[c].kind == ColumnKind::Rank)
            layout.columns[c - 1].colour = report::RankColour(kRankField);
    return layout;
}

// Picks the twins by their prefix, so no visible field may start with kRankingTotalPrefix. The
// item ranking gives an empty list.
QStringList RankingHiddenFields(const report::GridLayout &layout) {
    QStringList out;
    for (const report::ReportColumn &c : layout.columns)
        if (c.field.startsWith(kRankingTotalPrefix))
            out << c.field;
    return out;
}

// Limited to the same kind of category as the item statement, so a category the ranking would
// filter out is not offered. The key as second sort field settles the order of categories with
// equal usorder.
std::shared_ptr<db::RecordSet> ReadRankingCategories(QString *status) {
    return db::QueryRows(QStringLiteral("select usrfnbr, usname from kovarin_splb where ustype = ?"
                                        " order by usorder, usrfnbr"),
                         {kMenuCategory}, status);
}

std::shared_ptr<db::RecordSet> ReadRankingDepartments(QString *status) {
    return db::QueryRows(QStringLiteral("select fkrfnbr, fkname from kovarin_fkf order by fkorder, fkrfnbr"),
                         {}, status);
}

// The name picks the workbook template and also starts the output's name, so each item scope with
// sections has its own suffix; Overall and Unknown share the plain name.
QString RankingWorkbookName(Ranking ranking, ItemScope scope) {
    switch (ranking) {
    case Ranking::Waiter:
        return QStringLiteral("服务员销售排行榜");
    case Ranking::Table:
        return QStringLiteral("台位销售排行榜");
    case Ranking::Turnover:
        return QStringLiteral("翻台率排行榜");
    case Ranking::Item:
        break;
    }
    const QString base = QStringLiteral("商品销售排行榜");
    switch (scope) {
    case ItemScope::Category:
        return base + QStringLiteral("splb");
    case ItemScope::Area:
        return base + QStringLiteral("quyu");
    case ItemScope::Department:
        return base + QStringLiteral("bumen");
    default:
        return base;
    }
}

namespace {

// The number of visible columns, which must be kept in step with RankingLayout: name, rank and
// three figures make 5, a section column makes 6, and turnover has name, rank and count. The
// hidden twins are not counted.
int ShownColumns(Ranking ranking, ItemScope scope) {
    if (ranking == Ranking::Turnover)
        return 3;
    if (ranking == Ranking::Item && scope != ItemScope::Overall)
        return 6;
    return 5;
}

} // namespace

report::ExportHeads RankingHeads(Ranking ranking, ItemScope scope) {
    report::ExportHeads heads;
    heads.report =
        RankingWorkbookName(ranking, ItemScope::Overall); // the title names the report, not its layout
    heads.columns = ShownColumns(ranking, scope);
    return heads;
}

// Puts the filters into one line of text. The window and range pieces begin with the bracket that
// closes the field before them, so they can only follow an opened field.
QString RankingRemark(Ranking ranking, const RankingFilter &f, std::optional<ItemScope> layout) {
    const QString window = QStringLiteral("）；开始时间：（") + f.window.startText() +
                           QStringLiteral("）；截止时间：（") + f.window.endText();
    const QString range = QStringLiteral("）；范围：（") + f.rangeText + QStringLiteral("）");
    switch (ranking) {
    case Ranking::Waiter:
        return QStringLiteral("备注：　排序类型：（") + f.sort + window + range;
    case Ranking::Table:
        return QStringLiteral("备注：  区域：（") + report::TickListText(f.areas) +
               QStringLiteral("）；排序类型：（") + f.sort + window + range;
    case Ranking::Turnover:
        return QStringLiteral("备注：   区域：（") + report::TickListText(f.areas) +
               QStringLiteral("）；排序类型：（") + f.sort + window + range;
    case Ranking::Item:
        break;
    }
    // A given layout decides the wording in place of the filter's scope, so the captions can
    // follow the grid as it was filled while the values come from the current controls. Without it
    // the filter's own scope decides.
    const bool overall = layout.value_or(ItemScopeOf(f.scope)) == ItemScope::Overall;
    return QStringLiteral("备注： 商品类别：（") + report::TickListText(f.categories) +
           QStringLiteral("）；区域：（") + report::TickListText(f.areas) + QStringLiteral("）；部门：（") +
           report::TickListText(f.departments) +
           (overall ? QStringLiteral("）；排序类型：（") : QStringLiteral("）；按类型：（")) + f.sort +
           (overall ? QStringLiteral("）；排行分类：（") : QStringLiteral("）；类型：（")) + f.scope + range;
}

// Collects the settings for filling the workbook. take is passed by value, so its header and rows
// are moved out instead of copied; the user name is a separate member and can still be read
// afterwards.
report::WorkbookFill RankingWorkbook(Ranking ranking, const RankingFilter &filter, report::ExportTake take) {
    const ItemScope scope = ranking == Ranking::Item ? ItemScopeOf(filter.scope) : ItemScope::Overall;
    report::WorkbookFill fill;
    fill.templateBaseName = RankingWorkbookName(ranking, scope);
    fill.outputPrefix = fill.templateBaseName;
    fill.header = std::move(take.header);
    fill.firstDataRow = 5;
    fill.tableWidth = ShownColumns(ranking, scope);
    fill.rows = std::move(take.rows);
    // A section's label shows once over its rows, as in the grid.
    fill.groupMerge = ranking == Ranking::Item && scope != ItemScope::Overall
                          ? report::GroupMerge::AtTextChanges
                          : report::GroupMerge::None;
    fill.signatureLastColumn = fill.tableWidth;
    // The signature spans the last two columns, 4 to 5 or 5 to 6, except on the three-column
    // turnover sheet, where it stays in column 3.
    fill.signatureFirstColumn = ranking == Ranking::Turnover ? 3 : fill.tableWidth - 1;
    fill.signature = report::SignatureText(take.userName);
    fill.filterBlock = true;
    fill.filterCaption = QString();
    // No layout is passed here, so the remark takes its wording from the filter's scope, the same
    // scope that chose the template above.
    fill.filterText = RankingRemark(ranking, filter);
    return fill;
}

} // namespace lumora::insightdesk
