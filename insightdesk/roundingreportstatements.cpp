/*
 * Holds the rounding report as one static description that carries its controls, its run function
 * and its grid layout. A run goes from RunRoundingReport through RoundingStatement to
 * RoundingConditions, which adds this report's own condition to the shared ones. The select list
 * and RoundingLayout must agree on field names.
 */
#include "insightdesk/roundingreportstatements.h"
#include "insightdesk/reportlines.h"

namespace lumora::insightdesk {

const ReductionReportKind &RoundingReport() {
    using enum ReductionPart;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. controls and filterParts name the same five parts in different orders, and a part
    // added to one belongs in the other too. The layout ignores its bool because there is only one
    // set of columns.
    static const ReductionReportKind kind{
        .name = "抹零统计",
        .controls = {{Range, "Combo1"},
                     {Bill, "Text1"},
                     {Cashier, "Text3"},
                     {Areas, "ListView1", "Check2"},
                     {Tables, "ListView2", "Check1"}},
        .run = &RunRoundingReport,
        .layout = [](bool) { return RoundingLayout(); },
        .filterParts = {Areas, Tables, Bill, Cashier, Range},
        .summary = {.templateName = kRoundingWorkbook, .signatureColumn = 8},
    };
    return kind;
}

report::Conditions RoundingConditions(const ReductionFilter &f) {
    // Conditions are appended to one object from here on, which keeps the bound values in the
    // order of their placeholders.
    report::Conditions where = ReductionBills(f);
    where.add(QStringLiteral("a.udml <> 0"));
    AddReductionChoices(where, f, QString());
    return where;
}

QString RoundingStatement(const ReductionFilter &filter, QVariantList *values) {
    const report::Conditions where = RoundingConditions(filter);
    *values = where.values();
    // The conditions name their columns with the prefix a, so the table must keep that alias. The
    // bill number comes last in the order to settle ties of time and amount.
    return QStringLiteral(
               "select a.udrfnbr, a.udthtainum, a.udssy, a.udysjine, a.udzhjine, a.udssjine, a.udml,"
               " a.udday, a.udjztime from ") +
           ReportBillTable(filter.history) + QStringLiteral(" a") + where.where() +
           QStringLiteral(" order by a.udday, a.udml, a.udrfnbr");
}

report::RunResult RunRoundingReport(const ReductionFilter &filter) {
    QVariantList values;
    // A step of its own, because this call fills values; nested in the call below, values could be
    // read before it is filled.
    const QString sql = RoundingStatement(filter, &values);
    return report::QueryResult(sql, values);
}

// The amount rounded off reads "#0.00"; the other amounts show their plain figure.
report::GridLayout RoundingLayout() {
    report::GridLayout layout;
    layout.columns = {
        report::TextColumn("udrfnbr", "帐单编号", 1900).nullAs("0"),
        report::TextColumn("udthtainum", "台位名称", 1100).nullAs("0"),
        report::TextColumn("udssy", "收银员", 1150).nullAs("0"),
        report::MoneyColumn("udysjine", "折前金额", 900).nullAs("0").aligned(report::kLeftAligned),
        report::MoneyColumn("udzhjine", "折后金额", 900).nullAs("0").aligned(report::kLeftAligned),
        report::MoneyColumn("udssjine", "实收金额", 900).nullAs("0").aligned(report::kLeftAligned),
        report::MoneyColumn("udml", "抹零金额", 900).nullAs("0").fixed(2).aligned(report::kLeftAligned),
        report::DateColumn("udday", "开单时间", 1900).nullAs("0"),
        report::DateColumn("udjztime", "结账时间", 1900).nullAs("0")};
    return layout;
}

} // namespace lumora::insightdesk
