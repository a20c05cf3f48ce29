/*
 * Supplies what is particular to the returned-dishes report: its control names, statement,
 * columns, filter line and workbook, on top of the shared Leak helpers. The filter becomes a
 * statement with bound values, whose rows are shown by ReturnedLayout and exported through
 * ReturnedWorkbook.
 */
#include "insightdesk/returneddishesrecords.h"

namespace lumora::insightdesk {

LeakControls ReturnedControls() {
    LeakControls c;
    c.range = QStringLiteral("Combo4");
    c.bill = QStringLiteral("Text1");
    c.waiter = QStringLiteral("Text2");
    c.opener = QStringLiteral("Text3");
    c.cashier = QStringLiteral("Text4");
    return c;
}

QString ReturnedStatement(const LeakFilter &filter, QVariantList *values) {
    // The values are copied out after the last condition is added, so they match the placeholders
    // in where.where(). Only negative quantities pass: a line of -2 is listed, while 3, 0 and NULL
    // are not.
    report::Conditions where = LeakConditions(filter);
    where.add(QStringLiteral("b.demany < 0"));
    *values = where.values();
    // Sorting by bill number first keeps a bill's lines together for the grouping in
    // ReturnedLayout. The line key b.derfnbr comes last to settle ties; it is selected but has no
    // column in the layout.
    return QStringLiteral(
               "select a.udrfnbr, d.usname, c.spname_cn, b.deunit, b.deprice, b.dejiajia, b.demany,"
               " b.dejine, b.dezhjine, a.uddcczy, a.udwaiter, a.udssy, a.udday, a.udjztime,"
               " b.derfnbr") +
           LeakFrom(filter) + where.where() +
           QStringLiteral(" order by a.udrfnbr, a.udwaiter, d.usname, c.spname_cn, b.derfnbr");
}

report::RunResult RunReturnedDishes(const LeakFilter &filter) {
    QVariantList values;
    // The statement is built in its own step because it fills values. Nested in the call below, it
    // might run after values was already read, as C++ leaves the order of arguments open.
    const QString sql = ReturnedStatement(filter, &values);
    return RunLeakStatement(sql, values);
}

report::GridLayout ReturnedLayout() {
    report::GridLayout layout;
    layout.columns = {
        LeakText("udrfnbr", "帐单号", 1750),          LeakText("usname", "商品类", 800),
        LeakText("spname_cn", "商品名称", 2000),      LeakText("deunit", "单位", 500),
        LeakMoney("deprice", "单价", 500, false),     LeakMoney("dejiajia", "加价", 500, false),
        LeakQuantity("demany", "数量", 500),          LeakMoney("dejine", "折前金额", 900, true),
        LeakMoney("dezhjine", "折后金额", 900, true), LeakText("uddcczy", "开单人", 800, "0"),
        LeakText("udwaiter", "服务员", 800),          LeakText("udssy", "收银员", 800),
        LeakDate("udday", "开单时间", 1900),          LeakDate("udjztime", "结帐时间", 1900)};
    layout.levels = {LeakGroup(QStringLiteral("udrfnbr"))};
    layout.zeroTotalsWhenEmpty = true;
    layout.subtotalsWhenEmpty = true;
    return layout;
}

QString ReturnedFilterText(const LeakFilter &f) {
    return report::FilterText({{QStringLiteral("部门"), report::TickListText(f.departments)},
                               {QStringLiteral("商品类别"), report::TickListText(f.categories)},
                               {QStringLiteral("台位"), report::TickListText(f.tables)},
                               {QStringLiteral("帐单编号"), f.bill},
                               {QStringLiteral("服务员"), f.waiter},
                               {QStringLiteral("开单人"), f.opener},
                               {QStringLiteral("范围"), f.rangeText},
                               {QStringLiteral("收银员"), f.cashier}});
}

report::ExportHeads ReturnedHeads() {
    report::ExportHeads heads;
    heads.report = kReturnedWorkbook;
    // Equals the number of columns in ReturnedLayout; adding or removing one there means changing
    // this count and the matching ones in ReturnedWorkbook.
    heads.columns = 14;
    return heads;
}

report::WorkbookFill ReturnedWorkbook(const LeakFilter &filter, report::ExportTake take) {
    return LeakWorkbook(kReturnedWorkbook, kReturnedWorkbook, std::move(take), ReturnedLayout(), 14, 13, 14,
                        ReturnedFilterText(filter));
}

} // namespace lumora::insightdesk
