/*
 * Describes the cancelled-dish report as data and supplies the two functions that description
 * points to, the statement and the grid. The form reads the boxes, labels, filter parts and print
 * settings from the description, so the report needs no form class of its own. Both functions take
 * the variant from a detail flag, and the fields selected by one are the column names used by the
 * other.
 */
#include "insightdesk/cancelleddishesstatements.h"

namespace lumora::insightdesk {

const UnchargedReportKind &CancelledReport() {
    using enum UnchargedPart;
    // One description for the whole program, made on the first call; callers get a reference to
    // it, not a copy. Designated initializers must follow the order in which the members are
    // declared, so a new entry goes in at its member's place.
    static const UnchargedReportKind kind{
        .name = "取消菜报表",
        .controls = {.range = "Combo9",
                     .type = "Combo5",
                     .cost = "Combo4",
                     .bill = "Text1",
                     .waiter = "Text2",
                     .opener = "Text4",
                     .cashier = "Text3"},
        .typeLabel = "按类型",
        .openerFirst = true,
        .statement = &CancelledStatement,
        .layout = &CancelledLayout,
        .filterParts = {Departments, Categories, Tables, Bill, Waiter, Opener, Cashier, Cost},
        .summary = {.templateName = kCancelledSummaryWorkbook, .signatureColumn = 4, .printTimeColumn = 2},
        .detail = {.templateName = kCancelledDetailWorkbook,
                   .title = "取消菜报表（明细）",
                   .signatureColumn = 13,
                   .printTimeColumn = 6},
        .costLine = true,
    };
    return kind;
}

QString CancelledStatement(const UnchargedFilter &filter, QVariantList *values) {
    // The bills of the window drive the read, not the few reasons: the summary sums the cancelled lines
    // per reason key and then joins the reasons of the chosen cost flag to the sums; the detail joins each
    // line's reason after the line (a left join, its cost flag tested through coalesce so that neither
    // engine turns it round).
    report::Conditions where = UnchargedConditions(filter);
    where.add(QStringLiteral("b.deutnbr is not null"));
    // The two variants bind the cost flag differently: here it follows the condition values, as
    // its placeholder is the last in the text, while the detail adds it to the conditions
    // themselves.
    if (!filter.detail) {
        *values = where.values();
        *values << filter.cost;
        // Grouping by key before the join brings in the reasons once per sum, not once per line.
        // coalesce makes a NULL amount count as 0, so a reason with amounts 12.50 and NULL gives
        // 12.50, and one with NULLs alone gives 0 instead of NULL.
        return QStringLiteral(
                   "select e.utrfnbr, e.utname, s.dejiajia, s.demany, s.dejine, s.dezhjine from"
                   " (select b.deutnbr as reason, round(sum(coalesce(b.dejiajia, 0)), 2) as dejiajia,"
                   " round(sum(coalesce(b.demany, 0)), 3) as demany,"
                   " round(sum(coalesce(b.dejine, 0)), 2) as dejine,"
                   " round(sum(coalesce(b.dezhjine, 0)), 2) as dezhjine") +
               UnchargedFrom(filter) + where.where() +
               QStringLiteral(" group by b.deutnbr) s join kovarin_tcyy e on e.utrfnbr = s.reason"
                              " where e.utchengben = ? order by e.utname, e.utrfnbr");
    }
    where.add(QStringLiteral("coalesce(e.utchengben, '') = ?"), {filter.cost});
    *values = where.values();
    // The sort starts with the reason's name and key, which keeps the lines of one reason adjacent
    // for the grouping on utrfnbr. The line key derfnbr comes last so that equal lines keep a
    // fixed order from run to run.
    return QStringLiteral(
               "select e.utrfnbr, e.utname, d.usname, c.spname_cn, b.deunit, b.deprice, b.dejiajia,"
               " b.demany, b.dejine, b.dezhjine, a.uddcczy, a.udwaiter, a.udssy, b.deczyname,"
               " u.usname as cancelname, a.udday, a.udjztime, b.derfnbr") +
           UnchargedFrom(filter) +
           QStringLiteral(" left join kovarin_tcyy e on e.utrfnbr = b.deutnbr left join kovarin_user u on"
                          " u.usrfnbr = b.deczyid") +
           where.where() +
           QStringLiteral(" order by e.utname, e.utrfnbr, a.udwaiter, d.usname, c.spname_cn, b.derfnbr");
}

report::GridLayout CancelledLayout(bool detail) {
    report::GridLayout layout;
    if (!detail) {
        // The surcharge dejiajia is taken out of the totals here and in the detail, as is the unit
        // price deprice there; quantity and the two amounts keep the default.
        layout.columns = {report::TextColumn("utname", "取消原因", 3620).nullAs("0"),
                          report::MoneyColumn("dejiajia", "加价", 2000).totalled(false).nullAs("0"),
                          report::QuantityColumn("demany", "数量", 2000).nullAs("0"),
                          report::MoneyColumn("dejine", "折前金额", 2000).nullAs("0"),
                          report::MoneyColumn("dezhjine", "折后金额", 2000).nullAs("0")};
        return layout;
    }
    // The last argument names the group field. It is the reason's key, selected without a column
    // of its own, so reasons that share a name are not run together.
    return UnchargedLinesLayout(
        {report::TextColumn("utname", "取消原因", 1650), report::TextColumn("usname", "商品类", 1500),
         report::TextColumn("spname_cn", "商品名称", 1500), report::TextColumn("deunit", "单位", 500),
         report::MoneyColumn("deprice", "单价", 500).totalled(false).nullAs("0"),
         report::MoneyColumn("dejiajia", "加价", 500).totalled(false).nullAs("0"),
         report::QuantityColumn("demany", "数量", 500).nullAs("0"),
         report::MoneyColumn("dejine", "折前金额", 900).nullAs("0"),
         report::MoneyColumn("dezhjine", "折后金额", 900).nullAs("0"),
         report::TextColumn("uddcczy", "开单人", 700), report::TextColumn("udwaiter", "服务员", 700),
         report::TextColumn("udssy", "收银员", 700), report::TextColumn("deczyname", "点菜员", 700),
         report::TextColumn("cancelname", "取消菜员", 800), report::DateColumn("udday", "取消菜时间", 2000),
         report::DateColumn("udjztime", "结帐时间", 2000)},
        QStringLiteral("utrfnbr"));
}

} // namespace lumora::insightdesk
