/*
 * Computes 综合报表一 by reading category groups, chosen bills, line sums and payment sums in separate
 * statements and joining them in memory by bill key. Each chosen bill is added to the Scope of
 * every ticked area group it came back with, and once to the Scope behind 总金额. The scopes are then
 * turned into rows: category groups, payment methods, 应收, 优惠 and 实收. Amounts stay whole fen until
 * Fen writes them as text. The layout, title, filter text and workbook for the same filter are
 * built here too.
 */
#include "insightdesk/combinedonerecords.h"
#include "db/cashrule.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace lumora::insightdesk {

namespace {

const QString kLive = QStringLiteral("正常");
const QString kCheckedOut = QStringLiteral("完成");

QString DetailTable(bool history) {
    return history ? QStringLiteral("kovarin_detail1") : QStringLiteral("kovarin_detail");
}

// The bills of the window, as a choice the bill table's indexes answer; its values appended.
QString WindowBills(const CombinedFilter &f, QVariantList *values) {
    *values << kCheckedOut << f.window.startText() << f.window.endText();
    // Its three placeholders are status, start and end, in the order appended above. A caller must
    // already have put into values whatever its statement binds before this subquery.
    return QStringLiteral("(select b.udrfnbr from ") + CombinedBillTable(f.history) +
           QStringLiteral(" b where b.udflag = ? and b.udjztime >= ? and b.udjztime <= ?)");
}

// One column's figures, in fen.
struct Scope {
    QHash<QString, std::int64_t> groups;  // by category group key
    QHash<QString, std::int64_t> methods; // by method name; cash net of change
    std::int64_t due = 0, received = 0;
    // Takes one bill at a time, because change is settled within a bill. Payment rows are those of
    // paySql: bill, method, paid, due, received, change. Every method's paid and change sums go
    // into cash, and CashNetOfChange gives the bill's cash figure after the loop; the other
    // methods are added as paid.
    void addBill(const QHash<QString, std::int64_t> &lines, const QVector<QVariantList> &payments) {
        for (auto it = lines.begin(); it != lines.end(); ++it)
            groups[it.key()] += it.value();
        db::BillCash cash;
        for (const QVariantList &p : payments) {
            const QString method = p.value(1).toString();
            cash.add(method, p.value(2), p.value(5));
            if (method != db::kCashMethod)
                methods[method] += db::Money::FromValueOrZero(p.value(2)).units();
            due += db::Money::FromValueOrZero(p.value(3)).units();
            received += db::Money::FromValueOrZero(p.value(4)).units();
        }
        methods[db::kCashMethod] += db::CashNetOfChange(cash).units();
    }
};

QString Fen(std::int64_t units) {
    return db::Money::FromUnits(units).fixedText(2);
}

} // namespace

const QStringList &CombinedDataSets() {
    static const QStringList sets = {QStringLiteral("销售数据"), QStringLiteral("赠送数据"),
                                     QStringLiteral("取消数据"), QStringLiteral("销售+赠送数据")};
    return sets;
}

// The conditions expect the detail table under the alias l and bind no values, so they can be
// placed in a statement without shifting its placeholders. 销售+赠送数据 covers exactly the lines of
// 销售数据 and 赠送数据 together. Any other text, an empty one included, falls through to 销售数据.
QString DataSetCondition(const QString &dataSet) {
    if (dataSet == QStringLiteral("赠送数据"))
        return QStringLiteral("l.dezsnbr is not null and l.deutnbr is null");
    if (dataSet == QStringLiteral("取消数据"))
        return QStringLiteral("l.deutnbr is not null");
    if (dataSet == QStringLiteral("销售+赠送数据"))
        return QStringLiteral("l.deutnbr is null");
    return QStringLiteral("l.dezsnbr is null and l.deutnbr is null");
}

// On a failed statement the result carries its status and no rows. Cancelling is looked at after
// the bill and the line statement; once the payments are read, the report is finished regardless.
// token may be null.
report::RunResult RunCombinedOne(const CombinedOneFilter &filter, const report::RunToken *token) {
    const CombinedFilter &f = filter.bills;
    report::RunResult result;
    QString status;
    const auto groupRows = db::QueryRows(
        QStringLiteral("select szrfnbr, szname from kovarin_splbfz order by szorder, szrfnbr"), {}, &status);
    if (!db::IsOk(status)) {
        result.status = status;
        return result;
    }

    // The chosen bills with the ticked area groups their table's area stands in.
    CombinedFilter anyArea = f;
    // The area choice is left to the S2sfnbr condition below, which works on area groups and not
    // on single areas.
    anyArea.areas = report::TickSelection();
    const report::Conditions where = CombinedConditions(anyArea);
    report::Conditions groups;
    report::TickSelection ticked = filter.groups;
    ticked.all = false; // the groups always choose: a bill outside every ticked group is out
    groups.keyList(QStringLiteral("r.S2sfnbr"), ticked);
    QVariantList values;
    // This tests the payment's own time, while WindowBills tests the bill's checkout time.
    QString paid =
        QStringLiteral("q.syudnbr = d.udrfnbr and q.syflag = ? and q.sytime >= ? and q.sytime <= ?");
    QVariantList paidValues = {kLive, f.window.startText(), f.window.endText()};
    if (!f.methods.all) {
        report::TickSelection names = f.methods;
        // syfkfs holds method names, so the names take the place of the keys in the selection.
        names.keys = f.methods.names;
        report::Conditions m;
        m.keyList(QStringLiteral("q.syfkfs"), names);
        paid += QStringLiteral(" and ") + m.joined();
        paidValues += m.values();
    }
    // The order must be that of the placeholders in billSql: bill conditions, area groups, then
    // the payment subquery. DataSetCondition adds none.
    values = where.values() + groups.values() + paidValues;
    // Gives one row per bill and ticked group: a bill whose area belongs to two ticked groups
    // comes back twice. Payments and lines are tested with exists, so several of them do not
    // multiply the rows.
    const QString billSql =
        QStringLiteral("select d.udrfnbr, r.S2sfnbr from ") + CombinedBillTable(f.history) +
        QStringLiteral(
            " d join kovarin_th t on t.thrfnbr = d.udtwh join kovarin_sfrelation2 r on r.S2synbr = "
            "t.thsynbr") +
        where.where() + QStringLiteral(" and ") + groups.joined() +
        QStringLiteral(" and exists (select 1 from ") + CombinedPaymentTable(f.history) +
        QStringLiteral(" q where ") + paid + QStringLiteral(") and exists (select 1 from ") +
        DetailTable(f.history) + QStringLiteral(" l where l.deudnbr = d.udrfnbr and ") +
        DataSetCondition(filter.dataSet) + QStringLiteral(")");
    const auto bills = db::QueryRows(billSql, values, &result.status);
    if (!result.ok() || (token && token->cancelled()))
        return result;

    values.clear();
    const QString amount = filter.beforeDiscount ? QStringLiteral("l.dejine") : QStringLiteral("l.dezhjine");
    // Sums the lines of all bills in the window, not just the chosen ones; the others are dropped
    // when bills are matched below. An item category linked to two category groups counts in both.
    const QString lineSql =
        QStringLiteral("select l.deudnbr, x.sssznbr, sum(") + amount + QStringLiteral(") from ") +
        DetailTable(f.history) +
        QStringLiteral(" l join kovarin_sp p on p.sprfnbr = l.despnbr join kovarin_ssrelation "
                       "x on x.ssusnbr = p.spusnbr where ") +
        DataSetCondition(filter.dataSet) + QStringLiteral(" and l.deudnbr in ") + WindowBills(f, &values) +
        QStringLiteral(" group by l.deudnbr, x.sssznbr");
    const auto lines = db::QueryRows(lineSql, values, &result.status);
    if (!result.ok() || (token && token->cancelled()))
        return result;

    // kLive comes first because s.syflag = ? stands before the WindowBills placeholders.
    values = {kLive};
    // Ticked methods do not narrow this statement. A bill chosen for one ticked method brings all
    // its valid payments, so 应收 and 实收 cover the whole bill even where a method has no row of its
    // own.
    const QString paySql =
        QStringLiteral("select s.syudnbr, s.syfkfs, sum(s.syfkjine), sum(s.syys), sum(s.syss),"
                       " sum(s.syzhl) from ") +
        CombinedPaymentTable(f.history) + QStringLiteral(" s where s.syflag = ? and s.syudnbr in ") +
        WindowBills(f, &values) + QStringLiteral(" group by s.syudnbr, s.syfkfs");
    const auto payments = db::QueryRows(paySql, values, &result.status);
    if (!result.ok())
        return result;

    QHash<QString, QHash<QString, std::int64_t>> linesOf;
    for (const QVariantList &l : lines->rows())
        linesOf[l.value(0).toString()][l.value(1).toString()] +=
            db::Money::FromValueOrZero(l.value(2)).units();
    QHash<QString, QVector<QVariantList>> paymentsOf;
    for (const QVariantList &p : payments->rows())
        paymentsOf[p.value(0).toString()] << p;

    const int columns = filter.groups.keys.size();
    // Maps a group key to its column; c = 0 becomes field g1.
    QHash<QString, int> columnOf;
    for (int c = 0; c < columns; ++c)
        columnOf.insert(filter.groups.keys[c], c);
    Scope all;
    std::vector<Scope> scopes(static_cast<std::size_t>(columns));
    QSet<QString> counted;
    for (const QVariantList &b : bills->rows()) {
        const QString bill = b.value(0).toString();
        const auto c = columnOf.constFind(b.value(1).toString());
        if (c == columnOf.constEnd())
            continue;
        // value() gives an empty hash or list for a bill without entries, which then adds nothing.
        const auto billLines = linesOf.value(bill);
        const auto billPayments = paymentsOf.value(bill);
        scopes[static_cast<std::size_t>(*c)].addBill(billLines, billPayments);
        // Keeps 总金额 from counting a bill twice. A bill with 100.00 received in two ticked groups
        // adds 10000 fen to both columns but 10000, not 20000, to all; 总金额 can therefore be less
        // than the sum of the group columns.
        if (!counted.contains(bill)) {
            counted.insert(bill);
            all.addBill(billLines, billPayments);
        }
    }

    QStringList fields = {QStringLiteral("xiangmu"), QStringLiteral("zongjine")};
    for (int c = 0; c < columns; ++c)
        fields << QStringLiteral("g%1").arg(c + 1);
    QVector<QVariantList> rows;
    // Adds one row: caption, 总金额, then the group columns in the order of scopes, which is that of
    // the fields g1, g2 and so on. of is called at once, so the lambdas below may capture loop
    // variables by reference.
    const auto row = [&](const QString &caption, const std::function<std::int64_t(const Scope &)> &of) {
        QVariantList r = {caption, Fen(of(all))};
        for (const Scope &s : scopes)
            r << Fen(of(s));
        rows << r;
    };
    // Every category group gets a row, with 0.00 where nothing was sold; value(key) gives 0 for a
    // missing key.
    for (const QVariantList &g : groupRows->rows()) {
        const QString key = g.value(0).toString();
        row(g.value(1).isNull() ? QStringLiteral("无") : g.value(1).toString().trimmed(),
            [&](const Scope &s) { return s.groups.value(key); });
    }
    for (const QString &method : f.methods.names)
        row(method, [&](const Scope &s) { return s.methods.value(method); });
    row(QStringLiteral("应收"), [](const Scope &s) { return s.due; });
    // With 12000 fen due and 10000 received the row shows 20.00.
    row(QStringLiteral("优惠"), [](const Scope &s) { return s.due - s.received; });
    row(QStringLiteral("实收"), [](const Scope &s) { return s.received; });
    result.rows = std::make_shared<db::RecordSet>(fields, rows);
    return result;
}

report::GridLayout CombinedOneLayout(const CombinedOneFilter &filter) {
    report::GridLayout layout;
    layout.columns << report::TextColumn(QStringLiteral("xiangmu"), QStringLiteral("项目"),
                                         filter.bills.methods.names.isEmpty() ? 3000 : 2000);
    layout.columns << report::TextColumn(QStringLiteral("zongjine"), QStringLiteral("总金额"), 2000);
    // The field names must match those RunCombinedOne builds from groups.keys, so names and keys
    // have to run in parallel.
    for (int c = 0; c < filter.groups.names.size(); ++c)
        layout.columns << report::TextColumn(QStringLiteral("g%1").arg(c + 1), filter.groups.names[c], 2000);
    for (int c = 1; c < layout.columns.size(); ++c)
        layout.columns[c].alignment = Qt::AlignRight | Qt::AlignVCenter;
    layout.totalRow = false;
    return layout;
}

QString CombinedOneTitle(const QString &dataSet) {
    QString kind = dataSet;
    // 赠送数据 gives a title ending in 赠送报表, and 销售+赠送数据 one ending in 销售+赠送报表.
    kind.replace(QStringLiteral("数据"), QStringLiteral("报表"));
    return QStringLiteral("综合报表（综合报表一）") + kind;
}

QString CombinedOneFilterText(const CombinedOneFilter &f) {
    return QStringLiteral("统计项目：（") + f.dataSet + QStringLiteral("）； ") +
           report::FilterText({{QStringLiteral("区域"), CombinedTickText(f.groups)},
                               {QStringLiteral("范围"), f.bills.rangeText},
                               {QStringLiteral("付款方式"), CombinedTickText(f.bills.methods)},
                               {QStringLiteral("服务员"), f.bills.waiter},
                               {QStringLiteral("收银员"), f.bills.cashier},
                               {QStringLiteral("开单人"), f.bills.orderTaker}});
}

report::WorkbookFill CombinedOneWorkbook(const CombinedOneFilter &filter, report::ExportTake take) {
    report::WorkbookFill fill;
    fill.templateBaseName = kCombinedOneWorkbook;
    fill.outputPrefix = kCombinedOneWorkbook;
    fill.header = std::move(take.header);
    fill.firstDataRow = 5;
    // Read before the rows are moved away on the next line. Without rows the width is 2, the
    // columns 项目 and 总金额.
    fill.tableWidth = static_cast<int>(take.rows.empty() ? 2 : take.rows.front().size());
    fill.rows = std::move(take.rows);
    // The signature spans the last two columns: 4 to 5 for a width of 5. The lower bound keeps the
    // first column at 1 or more.
    fill.signatureFirstColumn = std::max(1, fill.tableWidth - 1);
    fill.signatureLastColumn = fill.tableWidth;
    fill.signature = report::SignatureText(take.userName);
    fill.filterBlock = true;
    fill.filterText = CombinedOneFilterText(filter);
    return fill;
}

} // namespace lumora::insightdesk
