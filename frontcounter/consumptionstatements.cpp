#include "frontcounter/consumptionstatements.h"

#include "db/cashrule.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "frontcounter/salesdetailstatements.h"

#include <QHash>
#include <algorithm>
#include <deque>
#include <numeric>
#include <vector>

namespace lumora::frontcounter {

namespace {

const QString kDone = QStringLiteral("完成");
const QString kLivePayment = QStringLiteral("正常");

QString Marks(const QStringList &entries, QVariantList *values) {
    QStringList marks;
    for (const QString &entry : entries) {
        marks << QStringLiteral("?");
        *values << entry;
    }
    return marks.isEmpty() ? QStringLiteral("null") : marks.join(QStringLiteral(", "));
}

report::Conditions Conditions(const ConsumptionRun &run) {
    report::Conditions where;
    where.equals(QStringLiteral("a.udflag"), kDone)
        .equals(QStringLiteral("s.syflag"), kLivePayment)
        .add(QStringLiteral("a.udjztime >= ?"), {run.window.startText()})
        .add(QStringLiteral("a.udjztime <= ?"), {run.window.endText()});
    if (!run.member.isEmpty())
        where.add(QStringLiteral("s.syhuiyuanname like ?") + db::kLikeEscape, {db::LikeContains(run.member)});
    if (!run.areaGroups.all) {
        QVariantList values;
        const QString marks = Marks(run.areaGroups.keys, &values);
        where.add(QStringLiteral("a.udtwh in (select t.thrfnbr from kovarin_th t where t.thsynbr in (select "
                                 "g.S2synbr from kovarin_sfrelation2 g where g.S2sfnbr in (") +
                      marks + QStringLiteral(")))"),
                  values);
    }
    if (!run.methods.all) {
        QVariantList values;
        const QString marks = Marks(run.methods.names, &values);
        where.add(QStringLiteral("s.syfkfs in (") + marks + QStringLiteral(")"), values);
    }
    return where;
}

const QString kFrom = QStringLiteral(" from kovarin_dingdan a join kovarin_sybb s on s.syudnbr = a.udrfnbr");

// The net of change of each row of rows that hold every live row of their bills, worked out from those
// rows: the rows of a bill in key order, as ReadNetOfChange reads them.
std::vector<db::Money> NetOfWholeBills(const db::RecordSet &rows) {
    const int count = rows.recordCount();
    const int bill = rows.fieldIndex(QStringLiteral("syudnbr")),
              key = rows.fieldIndex(QStringLiteral("syrfnbr"));
    const int method = rows.fieldIndex(QStringLiteral("syfkfs")),
              paid = rows.fieldIndex(QStringLiteral("syfkjine"));
    const int change = rows.fieldIndex(QStringLiteral("syzhl"));
    // Each bill's rows chained in the rows' order: its first row in firsts, after row r the row next[r].
    // A bill is known by its number as the set keeps it: a view of the set's own text (which lives as
    // long as the set), or of one kept in otherKeys for a field of another kind.
    QHash<QStringView, int> lastOfBill; // a bill's last row met, plus one
    lastOfBill.reserve(count);
    std::deque<QString> otherKeys;
    std::vector<int> firsts, next(std::size_t(count), -1);
    for (int r = 0; r < count; ++r) {
        const db::RecordSet::Field number = rows.field(r, bill);
        int &last = lastOfBill[number.kind == db::RecordSet::Field::Text
                                   ? QStringView(*number.text)
                                   : QStringView(otherKeys.emplace_back(rows.value(r, bill).toString()))];
        if (last == 0)
            firsts.push_back(r);
        else
            next[std::size_t(last - 1)] = r;
        last = r + 1;
    }
    std::vector<db::Money> net(static_cast<std::size_t>(count));
    std::vector<int> billRows;
    std::vector<db::PaymentRow> payments;
    for (const int first : firsts) {
        billRows.clear();
        for (int r = first; r >= 0; r = next[std::size_t(r)])
            billRows.push_back(r);
        if (billRows.size() > 1)
            std::sort(billRows.begin(), billRows.end(), [&](int a, int b) {
                return rows.value(a, key).toString() < rows.value(b, key).toString();
            });
        payments.clear();
        for (const int r : billRows)
            payments.push_back({rows.value(r, method).toString(),
                                db::Money::FromValueOrZero(rows.value(r, paid)),
                                db::Money::FromValueOrZero(rows.value(r, change))});
        const std::vector<db::Money> amounts = db::NetOfChange(payments);
        for (std::size_t i = 0; i < amounts.size(); ++i)
            net[std::size_t(billRows[i])] = amounts[i];
    }
    return net;
}

} // namespace

QString ConsumptionStatement(const ConsumptionRun &run, QVariantList *values) {
    const report::Conditions where = Conditions(run);
    *values = where.values();
    return QStringLiteral("select s.syrfnbr, s.syhuiyuanname, a.udthtainum, s.syss, s.syfkjine, s.syzhl, "
                          "s.syudnbr, s.syfkfs, s.sydesc, s.sytime") +
           kFrom + where.where() +
           QStringLiteral(" order by s.syhuiyuanname, a.udthtainum, s.syfkfs, s.sytime, s.syrfnbr");
}

report::RunResult RunConsumption(const ConsumptionRun &run) {
    report::RunResult result;
    QVariantList values;
    const QString sql = ConsumptionStatement(run, &values);
    const auto rows = db::QueryRows(sql, values, &result.status);
    if (!rows)
        return result;
    // Every live row of the bills shown, for the rule that takes the bill's change off its cash
    // wherever checkout wrote it: the rows shown when no member or method narrows them, else read.
    const bool wholeBills = run.member.isEmpty() && run.methods.all;
    const std::vector<db::Money> netOfRow = wholeBills ? NetOfWholeBills(*rows) : std::vector<db::Money>();
    QHash<QString, db::Money> net;
    if (!wholeBills) {
        const report::Conditions where = Conditions(run);
        result.status = db::ReadNetOfChange(QStringLiteral("kovarin_sybb"),
                                            QStringLiteral("select s.syudnbr") + kFrom + where.where(),
                                            where.values(), &net);
        if (!db::IsOk(result.status))
            return result;
    }
    QStringList columns = rows->columns();
    columns << QStringLiteral("amount");
    const int received = rows->fieldIndex(QStringLiteral("syss"));
    const int key = rows->fieldIndex(QStringLiteral("syrfnbr"));
    // Each row as read (its texts shared with the read's) and its amount after it, kept as the figure it
    // is (its text the short one), which the grid reads without parsing a text.
    db::RecordSet::Builder out(columns);
    const int count = rows->recordCount(), width = rows->fieldCount();
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < width; ++c)
            out.copy(*rows, i, c);
        const db::Money amount = rows->value(i, received).isNull() ? db::Money()
                                 : wholeBills                      ? netOfRow[std::size_t(i)]
                                              : net.value(rows->value(i, key).toString());
        out.add(amount.shortestBound());
    }
    result.rows = std::make_shared<db::RecordSet>(out.take());
    return result;
}

db::FrontConsumptionFilter ConsumptionTicketFilter(const ConsumptionRun &run) {
    db::FrontConsumptionFilter filter;
    filter.memberName = run.member;
    filter.areaGroups = run.areaGroups.keys;
    filter.paymentNames = run.methods.names;
    return filter;
}

QString QueueConsumptionTicket(const ConsumptionRun &run, const QString &printerKey) {
    return QueueFilterTicket(
        kConsumptionTicketKind, db::EncodeFrontConsumptionFilter(ConsumptionTicketFilter(run)), run.window,
        report::TickListText(run.areaGroups), report::TickListText(run.methods), printerKey);
}

} // namespace lumora::frontcounter
