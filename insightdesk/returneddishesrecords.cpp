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
    report::Conditions where = LeakConditions(filter);
    where.add(QStringLiteral("b.demany < 0"));
    *values = where.values();
    return QStringLiteral(
               "select a.udrfnbr, d.usname, c.spname_cn, b.deunit, b.deprice, b.dejiajia, b.demany,"
               " b.dejine, b.dezhjine, a.uddcczy, a.udwaiter, a.udssy, a.udday, a.udjztime,"
               " b.derfnbr") +
           LeakFrom(filter) + where.where() +
           QStringLiteral(" order by a.udrfnbr, a.udwaiter, d.usname, c.spname_cn, b.derfnbr");
}

report::RunResult RunReturnedDishes(const LeakFilter &filter) {
    QVariantList values;
    const QString sql = ReturnedStatement(filter, &values);
    return RunLeakStatement(sql, values);
}

report::GridLayout ReturnedLayout() {
    report::GridLayout layout;
    layout.columns = {report::TextColumn("udrfnbr", "帐单号", 1750),
                      report::TextColumn("usname", "商品类", 800),
                      report::TextColumn("spname_cn", "商品名称", 2000),
                      report::TextColumn("deunit", "单位", 500),
                      report::MoneyColumn("deprice", "单价", 500).totalled(false).nullAs("0"),
                      report::MoneyColumn("dejiajia", "加价", 500).totalled(false).nullAs("0"),
                      report::QuantityColumn("demany", "数量", 500).nullAs("0"),
                      report::MoneyColumn("dejine", "折前金额", 900).nullAs("0"),
                      report::MoneyColumn("dezhjine", "折后金额", 900).nullAs("0"),
                      report::TextColumn("uddcczy", "开单人", 800).nullAs("0"),
                      report::TextColumn("udwaiter", "服务员", 800),
                      report::TextColumn("udssy", "收银员", 800),
                      report::DateColumn("udday", "开单时间", 1900),
                      report::DateColumn("udjztime", "结帐时间", 1900)};
    layout.levels = {LeakGroup(QStringLiteral("udrfnbr"))};
    layout.zeroTotalsWhenEmpty = true;
    layout.subtotalsWhenEmpty = true;
    return layout;
}

QString ReturnedFilterText(const LeakFilter &f) {
    return report::FilterText({{QStringLiteral("部门"), LeakListText(f.departments)},
                               {QStringLiteral("商品类别"), LeakListText(f.categories)},
                               {QStringLiteral("台位"), LeakListText(f.tables)},
                               {QStringLiteral("帐单编号"), f.bill},
                               {QStringLiteral("服务员"), f.waiter},
                               {QStringLiteral("开单人"), f.opener},
                               {QStringLiteral("范围"), f.rangeText},
                               {QStringLiteral("收银员"), f.cashier}});
}

report::ExportHeads ReturnedHeads() {
    report::ExportHeads heads;
    heads.report = kReturnedWorkbook;
    heads.columns = 14;
    return heads;
}

report::WorkbookFill ReturnedWorkbook(const LeakFilter &filter, report::ExportTake take) {
    return LeakWorkbook(kReturnedWorkbook, kReturnedWorkbook, std::move(take), ReturnedLayout(), 14, 13, 14,
                        ReturnedFilterText(filter));
}

} // namespace lumora::insightdesk
