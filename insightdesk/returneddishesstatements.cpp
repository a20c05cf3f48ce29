/*
 * Describes the report of lines with negative quantity as data and builds its SQL and grid.
 * ReturnedReport hands out one static description that points at ReturnedStatement and
 * ReturnedLayout, so both are reached through it. The select list and the grid columns are tied by
 * field name, so a field renamed in one must be renamed in the other.
 */
#include "insightdesk/returneddishesstatements.h"

namespace lumora::insightdesk {

const UnchargedReportKind &ReturnedReport() {
    using enum UnchargedPart;
    static const UnchargedReportKind kind{
        .name = "退菜报表",
        .controls =
            {.range = "Combo4", .bill = "Text1", .waiter = "Text2", .opener = "Text3", .cashier = "Text4"},
        .statement = &ReturnedStatement,
        .layout = [](bool) { return ReturnedLayout(); },
        .filterParts = {Departments, Categories, Tables, Bill, Waiter, Opener, Range, Cashier},
        .summary = {.templateName = kReturnedWorkbook, .signatureColumn = 13},
    };
    return kind;
}

QString ReturnedStatement(const UnchargedFilter &filter, QVariantList *values) {
    // The where text and the bound values come from this one object, so placeholders and values
    // keep the same order.
    report::Conditions where = UnchargedConditions(filter);
    where.add(QStringLiteral("b.demany < 0"));
    *values = where.values();
    // UnchargedFrom follows b.derfnbr directly and has to begin with a space. The line key has no
    // grid column; as the last sort key it fixes the order of otherwise equal lines.
    return QStringLiteral(
               "select a.udrfnbr, d.usname, c.spname_cn, b.deunit, b.deprice, b.dejiajia, b.demany,"
               " b.dejine, b.dezhjine, a.uddcczy, a.udwaiter, a.udssy, a.udday, a.udjztime,"
               " b.derfnbr") +
           UnchargedFrom(filter) + where.where() +
           QStringLiteral(" order by a.udrfnbr, d.usname, c.spname_cn, b.derfnbr");
}

report::GridLayout ReturnedLayout() {
    // Unit price and surcharge stay out of the totals, since per-unit figures of different lines
    // do not add up to anything useful.
    return UnchargedLinesLayout(
        {report::TextColumn("udrfnbr", "帐单号", 1750), report::TextColumn("usname", "商品类", 800),
         report::TextColumn("spname_cn", "商品名称", 2000), report::TextColumn("deunit", "单位", 500),
         report::MoneyColumn("deprice", "单价", 500).totalled(false).nullAs("0"),
         report::MoneyColumn("dejiajia", "加价", 500).totalled(false).nullAs("0"),
         report::QuantityColumn("demany", "数量", 500).nullAs("0"),
         report::MoneyColumn("dejine", "折前金额", 900).nullAs("0"),
         report::MoneyColumn("dezhjine", "折后金额", 900).nullAs("0"),
         report::TextColumn("uddcczy", "开单人", 800).nullAs("0"),
         report::TextColumn("udwaiter", "服务员", 800), report::TextColumn("udssy", "收银员", 800),
         report::DateColumn("udday", "开单时间", 1900), report::DateColumn("udjztime", "结帐时间", 1900)},
        QStringLiteral("udrfnbr"));
}

} // namespace lumora::insightdesk
