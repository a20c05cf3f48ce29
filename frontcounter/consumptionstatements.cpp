#include "frontcounter/consumptionstatements.h"

#include "db/cashrule.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "frontcounter/salesdetailstatements.h"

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

} // namespace

QString ConsumptionStatement(const ConsumptionRun &run, QVariantList *values) {
    const report::Conditions where = Conditions(run);
    *values = where.values();
    // The last column is the slot of each row's amount, which the run works out.
    return QStringLiteral("select s.syrfnbr, s.syhuiyuanname, a.udthtainum, s.syss, s.syfkjine, s.syzhl, "
                          "s.syudnbr, s.syfkfs, s.sydesc, s.sytime, 0 as amount") +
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
    // The amount of each row by the cash rule over every live row of its bill, wherever checkout wrote
    // the bill's change: the rows shown hold them all when no member or method narrows them, else they
    // are read.
    const bool wholeBills = run.member.isEmpty() && run.methods.all;
    QString bills;
    QVariantList billValues;
    if (!wholeBills) {
        const report::Conditions where = Conditions(run);
        bills = QStringLiteral("select s.syudnbr") + kFrom + where.where();
        billValues = where.values();
    }
    std::vector<db::Money> amounts;
    result.status = db::PaymentRowAmounts(*rows, QStringLiteral("kovarin_sybb"), bills, billValues, &amounts);
    if (!db::IsOk(result.status))
        return result;
    // Each row as read, arranged over the read (its cells shared, not copied), and its amount in its
    // slot, kept as the figure it is (its text the short one), which the grid reads without parsing a
    // text.
    db::RecordSet::Builder amount({QStringLiteral("amount")});
    const int count = rows->recordCount();
    amount.reserve(count);
    std::vector<db::RecordSet::Pick> picks;
    picks.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        db::AddFigure(amount, amounts[std::size_t(i)]);
        picks.push_back({i, i});
    }
    result.rows =
        std::make_shared<db::RecordSet>(db::RecordSet::Arranged(*rows, amount.take(), std::move(picks)));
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
