/*
 * Carries the cancelled-dish report apart from its form: the control names, the statement of
 * either variant and its run, the grid, and the workbook with its heads and filter text. A line
 * counts as cancelled when its deutnbr is set, and the chosen cost flag then narrows the reasons.
 * The detail flag is asked anew in the statement, layout, heads and workbook, so a change to one
 * variant has to be carried through all of them.
 */
#include "insightdesk/cancelleddishesrecords.h"

namespace lumora::insightdesk {

LeakControls CancelledControls() {
    LeakControls c;
    c.type = QStringLiteral("Combo5");
    c.cost = QStringLiteral("Combo4");
    c.range = QStringLiteral("Combo9");
    c.bill = QStringLiteral("Text1");
    c.opener = QStringLiteral("Text4");
    c.waiter = QStringLiteral("Text2");
    c.cashier = QStringLiteral("Text3");
    return c;
}

QString CancelledStatement(const LeakFilter &filter, QVariantList *values) {
    // The bills of the window drive the read, not the few reasons: the summary sums the cancelled lines
    // per reason key and then joins the reasons of the chosen cost flag to the sums; the detail joins each
    // line's reason after the line (a left join, its cost flag tested through coalesce so that neither
    // engine turns it round).
    report::Conditions where = LeakConditions(filter);
    where.add(QStringLiteral("b.deutnbr is not null"));
    // The cost flag is appended after the condition values because its placeholder stands in the
    // outer where, behind those of the inner select, and values bind by position.
    if (!filter.detail) {
        *values = where.values();
        *values << filter.cost;
        // Each sum is rounded once, after adding: two amounts of 0.126 make 0.252 and so 0.25,
        // where rounding each first would make 0.26. A reason key with no row in kovarin_tcyy
        // falls out at the inner join.
        return QStringLiteral(
                   "select e.utrfnbr, e.utname, s.dejiajia, s.demany, s.dejine, s.dezhjine from"
                   " (select b.deutnbr as reason, round(sum(coalesce(b.dejiajia, 0)), 2) as dejiajia,"
                   " round(sum(coalesce(b.demany, 0)), 3) as demany,"
                   " round(sum(coalesce(b.dejine, 0)), 2) as dejine,"
                   " round(sum(coalesce(b.dezhjine, 0)), 2) as dezhjine") +
               LeakFrom(filter) + where.where() +
               QStringLiteral(" group by b.deutnbr) s join kovarin_tcyy e on e.utrfnbr = s.reason"
                              " where e.utchengben = ? order by e.utname, e.utrfnbr");
    }
    where.add(QStringLiteral("coalesce(e.utchengben, '') = ?"), {filter.cost});
    *values = where.values();
    // The left join to kovarin_user keeps a line whose deczyid matches no user, with a NULL
    // cancelname. Sorting by utrfnbr after utname keeps two reasons of the same name apart, and
    // derfnbr settles what is still tied.
    return QStringLiteral(
               "select e.utrfnbr, e.utname, d.usname, c.spname_cn, b.deunit, b.deprice, b.dejiajia,"
               " b.demany, b.dejine, b.dezhjine, a.uddcczy, a.udwaiter, a.udssy, b.deczyname,"
               " u.usname as cancelname, a.udday, a.udjztime, b.derfnbr") +
           LeakFrom(filter) +
           QStringLiteral(" left join kovarin_tcyy e on e.utrfnbr = b.deutnbr left join kovarin_user u on"
                          " u.usrfnbr = b.deczyid") +
           where.where() +
           QStringLiteral(" order by e.utname, e.utrfnbr, a.udwaiter, d.usname, c.spname_cn, b.derfnbr");
}

report::RunResult RunCancelledDishes(const LeakFilter &filter) {
    QVariantList values;
    const QString sql = CancelledStatement(filter, &values);
    return RunLeakStatement(sql, values);
}

report::GridLayout CancelledLayout(bool detail) {
    report::GridLayout layout;
    if (!detail) {
        layout.columns = {LeakText("utname", "取消原因", 3620, "0"),
                          LeakMoney("dejiajia", "加价", 2000, false), LeakQuantity("demany", "数量", 2000),
                          LeakMoney("dejine", "折前金额", 2000, true),
                          LeakMoney("dezhjine", "折后金额", 2000, true)};
        return layout;
    }
    layout.columns = {
        LeakText("utname", "取消原因", 1650),         LeakText("usname", "商品类", 1500),
        LeakText("spname_cn", "商品名称", 1500),      LeakText("deunit", "单位", 500),
        LeakMoney("deprice", "单价", 500, false),     LeakMoney("dejiajia", "加价", 500, false),
        LeakQuantity("demany", "数量", 500),          LeakMoney("dejine", "折前金额", 900, true),
        LeakMoney("dezhjine", "折后金额", 900, true), LeakText("uddcczy", "开单人", 700),
        LeakText("udwaiter", "服务员", 700),          LeakText("udssy", "收银员", 700),
        LeakText("deczyname", "点菜员", 700),         LeakText("cancelname", "取消菜员", 800),
        LeakDate("udday", "开单时间", 2000),          LeakDate("udjztime", "结帐时间", 2000)};
    // Groups on the reason's key, not its name, so two reasons with one name get separate groups;
    // this is why the statement selects utrfnbr although no column shows it.
    layout.levels = {LeakGroup(QStringLiteral("utrfnbr"))};
    layout.zeroTotalsWhenEmpty = true;
    layout.subtotalsWhenEmpty = true;
    return layout;
}

QString CancelledFilterText(const LeakFilter &f) {
    return report::FilterText({{QStringLiteral("部门"), report::TickListText(f.departments)},
                               {QStringLiteral("商品类别"), report::TickListText(f.categories)},
                               {QStringLiteral("台位"), report::TickListText(f.tables)},
                               {QStringLiteral("帐单编号"), f.bill},
                               {QStringLiteral("服务员"), f.waiter},
                               {QStringLiteral("开单人"), f.opener},
                               {QStringLiteral("收银员"), f.cashier},
                               {QStringLiteral("按成本"), f.cost}});
}

report::ExportHeads CancelledHeads(bool detail) {
    report::ExportHeads heads;
    heads.report = detail ? QStringLiteral("取消菜报表（明细）") : QStringLiteral("取消菜报表（汇总）");
    // Has to match the number of columns in CancelledLayout, 16 or 5; CancelledWorkbook uses the
    // same pair as its width.
    heads.columns = detail ? 16 : 5;
    return heads;
}

report::WorkbookFill CancelledWorkbook(const LeakFilter &filter, report::ExportTake take) {
    // Moves what the header already has in row 3 to column 6 or 2, which frees column 1. It must
    // run before the cost line is added: that line is in row 3 too and would be moved along.
    for (report::WorkbookText &line : take.header)
        if (line.row == 3)
            line.column = filter.detail ? 6 : 2; // the print time
    take.header.push_back({3, 1, QStringLiteral("取消类型：") + filter.cost});
    const QString base = filter.detail ? kCancelledDetailWorkbook : kCancelledSummaryWorkbook;
    const int width = filter.detail ? 16 : 5;
    return LeakWorkbook(base, base, std::move(take), CancelledLayout(filter.detail), width,
                        filter.detail ? 13 : 4, width, CancelledFilterText(filter));
}

} // namespace lumora::insightdesk
