/*
 * Supplies the gift report's own parts to the shared leak-report functions: control names, SQL
 * text, grid layout and workbook details. A run goes from a LeakFilter through GiftStatement,
 * which sets its select list before LeakFrom and LeakConditions, to RunLeakStatement. The fields
 * selected there are the ones GiftLayout's columns name, so the two must change together.
 * GiftHeads and GiftWorkbook repeat the layout's column counts, 13 for the detail and 3 for the
 * summary.
 */
#include "insightdesk/giftsrecords.h"

namespace lumora::insightdesk {

LeakControls GiftControls() {
    LeakControls c;
    c.type = QStringLiteral("Combo4");
    c.range = QStringLiteral("Combo10");
    c.bill = QStringLiteral("Text1");
    c.waiter = QStringLiteral("Text2");
    c.opener = QStringLiteral("Text3");
    c.cashier = QStringLiteral("Text4");
    return c;
}

QString GiftStatement(const LeakFilter &filter, QVariantList *values) {
    // The values follow the order of the "?" marks in where.where(). The text written around it
    // here has no mark of its own; one added before the conditions would need its value put first.
    const report::Conditions where = LeakConditions(filter);
    *values = where.values();
    // Each sum is rounded once, after adding: amounts 1.004 and 1.004 give 2.01, not 2.00. The
    // inner join drops the sums of a reason that has no row in kovarin_zs, just as the detail's IN
    // test drops such lines.
    if (!filter.detail)
        // The lines are summed per reason key first, so that the bills of the window, not the few
        // reasons, drive the read, and the reasons' names are joined to the sums; the detail tests the
        // reason through its key and joins it for its name alone.
        return QStringLiteral(
                   "select z.zsrfnbr, z.zsname, s.demany, s.dejine from (select b.dezsnbr as reason,"
                   " round(sum(coalesce(b.demany, 0)), 3) as demany,"
                   " round(sum(coalesce(b.dejine, 0)), 2) as dejine") +
               LeakFrom(filter) + where.where() +
               QStringLiteral(
                   " and b.dezsnbr is not null group by b.dezsnbr) s join kovarin_zs z on z.zsrfnbr ="
                   " s.reason order by z.zsname, z.zsrfnbr");
    // The bill number leads the order because the layout closes a group on each change of it;
    // sorted otherwise, one bill would get several subtotals. The line key comes last to settle
    // ties between equal names.
    return QStringLiteral("select a.udrfnbr, d.usname, c.spname_cn, b.deunit, b.deprice, b.demany, b.dejine,"
                          " z.zsname, a.uddcczy, a.udwaiter, a.udssy, a.udday, a.udjztime, b.derfnbr") +
           LeakFrom(filter) + QStringLiteral(" left join kovarin_zs z on z.zsrfnbr = b.dezsnbr") +
           where.where() + QStringLiteral(" and b.dezsnbr in (select r.zsrfnbr from kovarin_zs r)") +
           QStringLiteral(" order by a.udrfnbr, a.udwaiter, d.usname, c.spname_cn, b.derfnbr");
}

report::RunResult RunGifts(const LeakFilter &filter) {
    QVariantList values;
    const QString sql = GiftStatement(filter, &values);
    return RunLeakStatement(sql, values);
}

report::GridLayout GiftLayout(bool detail) {
    report::GridLayout layout;
    if (!detail) {
        layout.columns = {LeakText("zsname", "赠送原因", 4620, "0"), LeakQuantity("demany", "数量", 3500),
                          LeakMoney("dejine", "折前金额", 3500, true)};
        return layout;
    }
    // A NULL shows "0" but for the order taker's cell, which stays empty.
    report::ReportColumn opened = LeakDate("udday", "开单时间", 2000);
    report::ReportColumn settled = LeakDate("udjztime", "结帐时间", 2000);
    // LeakDate leaves NULL as an empty cell, so the "0" is set on both columns afterwards.
    opened.nullText = settled.nullText = QStringLiteral("0");
    // The unit price is left out of the totals: prices 12 and 8 would add up to a meaningless 20.
    layout.columns = {LeakText("udrfnbr", "帐单号", 1650, "0"),
                      LeakText("usname", "商品类", 1000, "0"),
                      LeakText("spname_cn", "商品名称", 1400, "0"),
                      LeakText("deunit", "单位", 600, "0"),
                      LeakMoney("deprice", "单价", 600, false),
                      LeakQuantity("demany", "数量", 600),
                      LeakMoney("dejine", "折前金额", 800, true),
                      LeakText("zsname", "赠送原因", 1500, "0"),
                      LeakText("uddcczy", "点菜员", 800),
                      LeakText("udwaiter", "服务员", 800, "0"),
                      LeakText("udssy", "收银员", 800, "0"),
                      opened,
                      settled};
    layout.levels = {LeakGroup(QStringLiteral("udrfnbr"))};
    layout.zeroTotalsWhenEmpty = true;
    layout.subtotalsWhenEmpty = true;
    return layout;
}

QString GiftFilterText(const LeakFilter &f) {
    return report::FilterText({{QStringLiteral("部门"), report::TickListText(f.departments)},
                               {QStringLiteral("商品类别"), report::TickListText(f.categories)},
                               {QStringLiteral("台位"), report::TickListText(f.tables)},
                               {QStringLiteral("帐单编号"), f.bill},
                               {QStringLiteral("类型"), f.typeText},
                               {QStringLiteral("范围"), f.rangeText},
                               {QStringLiteral("服务员"), f.waiter},
                               {QStringLiteral("开单人"), f.opener},
                               {QStringLiteral("收银员"), f.cashier}});
}

report::ExportHeads GiftHeads(bool detail) {
    report::ExportHeads heads;
    heads.report = detail ? QStringLiteral("赠送报表（明细）") : QStringLiteral("赠送报表（汇总）");
    heads.columns = detail ? 13 : 3;
    return heads;
}

// The signature spans columns 12 to 13 in the detail and column 3 alone in the summary, so its
// last column is the table's width in both.
report::WorkbookFill GiftWorkbook(const LeakFilter &filter, report::ExportTake take) {
    const int width = filter.detail ? 13 : 3;
    return LeakWorkbook(filter.detail ? kGiftDetailWorkbook : kGiftSummaryWorkbook,
                        filter.detail ? QStringLiteral("赠送报表（明细）")
                                      : QStringLiteral("赠送报表（汇总）"),
                        std::move(take), GiftLayout(filter.detail), width, filter.detail ? 12 : 3, width,
                        GiftFilterText(filter));
}

} // namespace lumora::insightdesk
