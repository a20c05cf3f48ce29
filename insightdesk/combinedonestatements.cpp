#include "insightdesk/combinedonestatements.h"

#include "db/cashrule.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "insightdesk/reportlines.h"
#include "insightdesk/salesfilter.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace lumora::insightdesk {

namespace {

const QString kLive = QStringLiteral("正常");

QString DetailTable(bool history) {
    return history ? QStringLiteral("kovarin_detail1") : QStringLiteral("kovarin_detail");
}

// The chosen bills d with their table t (a bill of a deleted table is out): the daily report's
// conditions but its areas, and a valid payment row within the window by a ticked method. The area
// groups choose afterwards, by the area of the table (t.thsynbr).
report::Conditions ChosenBills(const CombinedFilter &f) {
    CombinedFilter anyArea = f;
    anyArea.areas = report::TickSelection();
    report::Conditions where = CombinedConditions(anyArea);
    report::Conditions paid;
    paid.add(QStringLiteral("q.syudnbr = d.udrfnbr"))
        .equals(QStringLiteral("q.syflag"), kLive)
        .add(QStringLiteral("q.sytime >= ?"), {f.window.startText()})
        .add(QStringLiteral("q.sytime <= ?"), {f.window.endText()});
    if (!f.methods.all) {
        report::TickSelection names = f.methods;
        names.keys = f.methods.names;
        paid.keyList(QStringLiteral("q.syfkfs"), names);
    }
    return where.add(QStringLiteral("exists (select 1 from ") + ReportPaymentTable(f.history) +
                         QStringLiteral(" q") + paid.where() + QLatin1Char(')'),
                     paid.values());
}

QString ChosenFrom(const CombinedFilter &f) {
    return QStringLiteral(" from ") + ReportBillTable(f.history) +
           QStringLiteral(" d join kovarin_th t on t.thrfnbr = d.udtwh");
}

// One column's figures, in fen, added up from the rows of the areas it takes.
struct Scope {
    QHash<QString, std::int64_t> categories; // by item category key
    QHash<QString, std::int64_t> methods;    // by method name; cash net of change
    std::int64_t due = 0, received = 0;
    // A row of the line statement: area, category, amount.
    void addLines(const QVariantList &l) {
        if (!l.value(1).isNull()) // an item without a category stands in no category group
            categories[l.value(1).toString()] += db::Money::FromValueOrZero(l.value(2)).units();
    }
    // A row of the payment statement: area, method, paid, cash net of change, due, received.
    void addPayments(const QVariantList &p) {
        const QString method = p.value(1).toString();
        if (method != db::kCashMethod)
            methods[method] += db::Money::FromValueOrZero(p.value(2)).units();
        methods[db::kCashMethod] += db::Money::FromValueOrZero(p.value(3)).units();
        due += db::Money::FromValueOrZero(p.value(4)).units();
        received += db::Money::FromValueOrZero(p.value(5)).units();
    }
};

QString Fen(std::int64_t units) {
    return db::Money::FromUnits(units).fixedText(2);
}

} // namespace

const CombinedReportKind &CombinedOneReport() {
    using enum CombinedPart;
    static const CombinedReportKind kind{
        .name = "综合报表一",
        .caption = "综合报表一",
        .dataSets = CombinedDataSets(),
        .areas = {.read = &ReadSalesAreaGroups, .nameField = "sfname", .keyField = "sfrfnbr"},
        .run = [](const CombinedFilter &f,
                  const report::RunToken *token) { return RunCombinedOne(CombinedOneFilterOf(f), token); },
        .layout = [](const CombinedFilter &f) { return CombinedOneLayout(CombinedOneFilterOf(f)); },
        .filterParts = {DataSet, Areas, Range, Methods, Waiter, Cashier, OrderTaker},
        .print = {.templateName = kCombinedOneWorkbook, .title = "综合报表（综合报表一）"},
        .dataSetTitle = true,
        .runColumns = true,
        .printStoresWindow = true,
    };
    return kind;
}

CombinedOneFilter CombinedOneFilterOf(const CombinedFilter &filter) {
    CombinedOneFilter one;
    one.bills = filter;
    one.groups = filter.areas;
    one.dataSet = filter.dataSet;
    one.beforeDiscount = filter.beforeDiscount;
    return one;
}

const QStringList &CombinedDataSets() {
    static const QStringList sets = {QStringLiteral("销售数据"), QStringLiteral("赠送数据"),
                                     QStringLiteral("取消数据"), QStringLiteral("销售+赠送数据")};
    return sets;
}

QString DataSetCondition(const QString &dataSet) {
    if (dataSet == QStringLiteral("赠送数据"))
        return QStringLiteral("l.dezsnbr is not null and l.deutnbr is null");
    if (dataSet == QStringLiteral("取消数据"))
        return QStringLiteral("l.deutnbr is not null");
    if (dataSet == QStringLiteral("销售+赠送数据"))
        return QStringLiteral("l.deutnbr is null");
    return QStringLiteral("l.dezsnbr is null and l.deutnbr is null");
}

namespace {

// The category groups in list order, each with the item categories it takes.
CombinedStatement CategoryGroupsStatement() {
    return {QStringLiteral("select z.szrfnbr, z.szname, x.ssusnbr from kovarin_splbfz z left join "
                           "kovarin_ssrelation x on x.sssznbr = z.szrfnbr order by z.szorder, z.szrfnbr"),
            {}};
}

// The ticked area groups' areas: group and area.
CombinedStatement GroupAreasStatement(const CombinedOneFilter &filter) {
    report::TickSelection ticked = filter.groups;
    ticked.all = false; // the groups always choose: a bill outside every ticked group is out
    report::Conditions linked;
    linked.keyList(QStringLiteral("S2sfnbr"), ticked);
    return {QStringLiteral("select S2sfnbr, S2synbr from kovarin_sfrelation2") + linked.where(),
            linked.values()};
}

// What the chosen bills sold, summed per area and item category, whatever the number of bills.
CombinedStatement AreaLinesStatement(const CombinedOneFilter &filter, const report::Conditions &chosen) {
    const CombinedFilter &f = filter.bills;
    const QString amount = filter.beforeDiscount ? QStringLiteral("l.dejine") : QStringLiteral("l.dezhjine");
    return {QStringLiteral("select t.thsynbr, p.spusnbr, sum(") + amount + QLatin1Char(')') + ChosenFrom(f) +
                QStringLiteral(" join ") + DetailTable(f.history) +
                QStringLiteral(" l on l.deudnbr = d.udrfnbr join kovarin_sp p on p.sprfnbr = l.despnbr") +
                chosen.where() + QStringLiteral(" and ") + DataSetCondition(filter.dataSet) +
                QStringLiteral(" group by t.thsynbr, p.spusnbr"),
            chosen.values()};
}

// What the chosen bills that hold a line of the data set took, summed per area and method.
CombinedStatement AreaPaymentsStatement(const CombinedOneFilter &filter, const report::Conditions &chosen) {
    const CombinedFilter &f = filter.bills;
    report::Conditions paying = chosen;
    paying.equals(QStringLiteral("s.syflag"), kLive)
        .add(QStringLiteral("exists (select 1 from ") + DetailTable(f.history) +
             QStringLiteral(" l where l.deudnbr = d.udrfnbr and ") + DataSetCondition(filter.dataSet) +
             QLatin1Char(')'));
    QVariantList values;
    const QString cash = db::CashNetSum(ReportPaymentTable(f.history), QString(), QString(), {}, &values);
    values += paying.values();
    return {QStringLiteral("select t.thsynbr, s.syfkfs, sum(s.syfkjine), ") + cash +
                QStringLiteral(", sum(s.syys), sum(s.syss)") + ChosenFrom(f) + QStringLiteral(" join ") +
                ReportPaymentTable(f.history) + QStringLiteral(" s on s.syudnbr = d.udrfnbr") +
                paying.where() + QStringLiteral(" group by t.thsynbr, s.syfkfs"),
            values};
}

std::shared_ptr<db::RecordSet> Read(const CombinedStatement &statement, QString *status) {
    return db::QueryRows(statement.sql, statement.values, status);
}

// The figures of 总金额 and of each ticked group's column: each area's rows go into each column that
// takes it and once into 总金额.
struct ColumnScopes {
    Scope all;
    std::vector<Scope> scopes;
    QHash<QString, QSet<int>> columnsOf; // by area

    ColumnScopes(const CombinedOneFilter &filter, const db::RecordSet &links)
        : scopes(static_cast<std::size_t>(filter.groups.keys.size())) {
        QHash<QString, int> columnOf;
        for (int c = 0; c < filter.groups.keys.size(); ++c)
            columnOf.insert(filter.groups.keys[c], c);
        for (const QVariantList &link : links.rows())
            if (const auto c = columnOf.constFind(link.value(0).toString());
                c != columnOf.constEnd() && !link.value(1).isNull())
                columnsOf[link.value(1).toString()].insert(*c);
    }
    void spread(const QVector<QVariantList> &rows, void (Scope::*add)(const QVariantList &)) {
        for (const QVariantList &r : rows) {
            const auto in =
                r.value(0).isNull() ? columnsOf.constEnd() : columnsOf.constFind(r.value(0).toString());
            if (in == columnsOf.constEnd())
                continue;
            (all.*add)(r);
            for (const int c : *in)
                (scopes[static_cast<std::size_t>(c)].*add)(r);
        }
    }
};

// The report's rows: a row per category group (its categories' sums), per ticked method, then 应收,
// 优惠 and 实收, each with 总金额 and a column per ticked group.
std::shared_ptr<db::RecordSet> CombinedRows(const CombinedOneFilter &filter, const db::RecordSet &groupRows,
                                            const ColumnScopes &in) {
    QStringList fields = {QStringLiteral("xiangmu"), QStringLiteral("zongjine")};
    for (int c = 0; c < filter.groups.keys.size(); ++c)
        fields << QStringLiteral("g%1").arg(c + 1);
    QVector<QVariantList> rows;
    const auto row = [&](const QString &caption, const std::function<std::int64_t(const Scope &)> &of) {
        QVariantList r = {caption, Fen(of(in.all))};
        for (const Scope &s : in.scopes)
            r << Fen(of(s));
        rows << r;
    };
    const QVector<QVariantList> &groupList = groupRows.rows();
    for (int g = 0; g < groupList.size();) {
        const QString key = groupList[g].value(0).toString();
        const QVariant name = groupList[g].value(1);
        QSet<QString> categories;
        for (; g < groupList.size() && groupList[g].value(0).toString() == key; ++g)
            if (!groupList[g].value(2).isNull())
                categories.insert(groupList[g].value(2).toString());
        row(name.isNull() ? QStringLiteral("无") : name.toString().trimmed(), [&](const Scope &s) {
            std::int64_t sum = 0;
            for (const QString &category : categories)
                sum += s.categories.value(category);
            return sum;
        });
    }
    for (const QString &method : filter.bills.methods.names)
        row(method, [&](const Scope &s) { return s.methods.value(method); });
    row(QStringLiteral("应收"), [](const Scope &s) { return s.due; });
    row(QStringLiteral("优惠"), [](const Scope &s) { return s.due - s.received; });
    row(QStringLiteral("实收"), [](const Scope &s) { return s.received; });
    return std::make_shared<db::RecordSet>(fields, rows);
}

} // namespace

CombinedOneStatements CombinedOneStatementsOf(const CombinedOneFilter &filter) {
    const report::Conditions chosen = ChosenBills(filter.bills);
    return {CategoryGroupsStatement(), GroupAreasStatement(filter), AreaLinesStatement(filter, chosen),
            AreaPaymentsStatement(filter, chosen)};
}

report::RunResult RunCombinedOne(const CombinedOneFilter &filter, const report::RunToken *token) {
    report::RunResult result;
    const auto stop = [&] { return !result.ok() || (token && token->cancelled()); };
    const CombinedOneStatements statements = CombinedOneStatementsOf(filter);
    const auto groupRows = Read(statements.categoryGroups, &result.status);
    if (stop())
        return result;
    const auto links = Read(statements.groupAreas, &result.status);
    if (stop())
        return result;
    const auto lines = Read(statements.areaLines, &result.status);
    if (stop())
        return result;
    const auto payments = Read(statements.areaPayments, &result.status);
    if (!result.ok())
        return result;
    ColumnScopes in(filter, *links);
    in.spread(lines->rows(), &Scope::addLines);
    in.spread(payments->rows(), &Scope::addPayments);
    result.rows = CombinedRows(filter, *groupRows, in);
    return result;
}

report::GridLayout CombinedOneLayout(const CombinedOneFilter &filter) {
    report::GridLayout layout;
    layout.columns << report::TextColumn(QStringLiteral("xiangmu"), QStringLiteral("项目"),
                                         filter.bills.methods.names.isEmpty() ? 3000 : 2000);
    layout.columns << report::TextColumn(QStringLiteral("zongjine"), QStringLiteral("总金额"), 2000);
    for (int c = 0; c < filter.groups.names.size(); ++c)
        layout.columns << report::TextColumn(QStringLiteral("g%1").arg(c + 1), filter.groups.names[c], 2000);
    for (int c = 1; c < layout.columns.size(); ++c)
        layout.columns[c].alignment = Qt::AlignRight | Qt::AlignVCenter;
    layout.totalRow = false;
    return layout;
}

} // namespace lumora::insightdesk
