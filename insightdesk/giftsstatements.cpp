/*
 * Describes the gift report as data: GiftReport returns one record with the control names, the
 * filter parts, the two workbooks and pointers to GiftStatement and GiftLayout. GiftStatement
 * builds the SQL and hands back its values, and GiftLayout lists the columns that show the
 * selected fields, so a field renamed in one must be renamed in the other. Both must be given the
 * same detail flag, since the summary has one row per reason and the detail one per line.
 */
#include "insightdesk/giftsstatements.h"

namespace lumora::insightdesk {

const UnchargedReportKind &GiftReport() {
    using enum UnchargedPart;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const UnchargedReportKind kind{
        .name = "赠送报表",
        .controls = {.range = "Combo10",
                     .type = "Combo4",
                     .bill = "Text1",
                     .waiter = "Text2",
                     .opener = "Text3",
                     .cashier = "Text4"},
        .typeLabel = "类型",
        .statement = &GiftStatement,
        .layout = &GiftLayout,
        .filterParts = {Departments, Categories, Tables, Bill, Type, Range, Waiter, Opener, Cashier},
        .summary = {.templateName = kGiftSummaryWorkbook, .signatureColumn = 3},
        .detail = {.templateName = kGiftDetailWorkbook,
                   .copyName = "赠送报表（明细）",
                   .title = "赠送报表（明细）",
                   .signatureColumn = 12},
    };
    return kind;
}

QString GiftStatement(const UnchargedFilter &filter, QVariantList *values) {
    // UnchargedConditions supplies both the condition text and its values, in matching order. The
    // literals added here hold no "?", so the values can be passed on unchanged.
    const report::Conditions where = UnchargedConditions(filter);
    *values = where.values();
    // A reason that is NULL is dropped before grouping, and one without a row in kovarin_zs by the
    // inner join. NULL quantities count as 0: lines of 2, NULL and 1.5 give 3.5. Reasons that
    // share a name stay separate rows because the grouping is by key.
    if (!filter.detail)
        // The lines are summed per reason key first, so that the bills of the window, not the few
        // reasons, drive the read, and the reasons' names are joined to the sums; the detail tests the
        // reason through its key and joins it for its name alone.
        return QStringLiteral(
                   "select z.zsrfnbr, z.zsname, s.demany, s.dejine from (select b.dezsnbr as reason,"
                   " round(sum(coalesce(b.demany, 0)), 3) as demany,"
                   " round(sum(coalesce(b.dejine, 0)), 2) as dejine") +
               UnchargedFrom(filter) + where.where() +
               QStringLiteral(
                   " and b.dezsnbr is not null group by b.dezsnbr) s join kovarin_zs z on z.zsrfnbr ="
                   " s.reason order by z.zsname, z.zsrfnbr");
    // The left join cannot leave a line without its reason row, because the IN test has already
    // required the key to exist. Ordering by bill first keeps the lines of one bill together for
    // the grouping on udrfnbr, and the line key fixes the order of lines with equal names.
    return QStringLiteral("select a.udrfnbr, d.usname, c.spname_cn, b.deunit, b.deprice, b.demany, b.dejine,"
                          " z.zsname, a.uddcczy, a.udwaiter, a.udssy, a.udday, a.udjztime, b.derfnbr") +
           UnchargedFrom(filter) + QStringLiteral(" left join kovarin_zs z on z.zsrfnbr = b.dezsnbr") +
           where.where() + QStringLiteral(" and b.dezsnbr in (select r.zsrfnbr from kovarin_zs r)") +
           QStringLiteral(" order by a.udrfnbr, d.usname, c.spname_cn, b.derfnbr");
}

report::GridLayout GiftLayout(bool detail) {
    report::GridLayout layout;
    // The summary is already one row per reason, so it gets plain columns and no group field. In
    // the detail the unit price is the one amount marked as not totalled, since a sum of prices
    // says nothing about the bill.
    if (!detail) {
        layout.columns = {report::TextColumn("zsname", "赠送原因", 4620).nullAs("0"),
                          report::QuantityColumn("demany", "数量", 3500).nullAs("0"),
                          report::MoneyColumn("dejine", "折前金额", 3500).nullAs("0")};
        return layout;
    }
    // A NULL shows "0" but for the order taker's cell, which stays empty.
    return UnchargedLinesLayout({report::TextColumn("udrfnbr", "帐单号", 1650).nullAs("0"),
                                 report::TextColumn("usname", "商品类", 1000).nullAs("0"),
                                 report::TextColumn("spname_cn", "商品名称", 1400).nullAs("0"),
                                 report::TextColumn("deunit", "单位", 600).nullAs("0"),
                                 report::MoneyColumn("deprice", "单价", 600).totalled(false).nullAs("0"),
                                 report::QuantityColumn("demany", "数量", 600).nullAs("0"),
                                 report::MoneyColumn("dejine", "折前金额", 800).nullAs("0"),
                                 report::TextColumn("zsname", "赠送原因", 1500).nullAs("0"),
                                 report::TextColumn("uddcczy", "点菜员", 800),
                                 report::TextColumn("udwaiter", "服务员", 800).nullAs("0"),
                                 report::TextColumn("udssy", "收银员", 800).nullAs("0"),
                                 report::DateColumn("udday", "开单时间", 2000).nullAs("0"),
                                 report::DateColumn("udjztime", "结帐时间", 2000).nullAs("0")},
                                QStringLiteral("udrfnbr"));
}

} // namespace lumora::insightdesk
