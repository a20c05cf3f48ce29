#include "report/workbooktemplates.h"

namespace lumora::report {

namespace {

WorkbookColumn Text(const QString &caption, int width) {
    return {caption, width, QStringLiteral("@"), CellAlign::Left};
}

WorkbookColumn Amount(const QString &caption) {
    return {caption, 12, QStringLiteral("#,##0.00"), CellAlign::Right};
}

WorkbookColumn Number(const QString &caption, int width) {
    return {caption, width, QString(), CellAlign::Right};
}

WorkbookDescription Workbook(const QString &baseName, std::vector<WorkbookColumn> columns) {
    WorkbookDescription d;
    d.baseName = baseName;
    d.columns = std::move(columns);
    return d;
}

// The base-data lists: their captions stand on the third row.
WorkbookDescription List(const QString &baseName, std::vector<WorkbookColumn> columns) {
    WorkbookDescription d = Workbook(baseName, std::move(columns));
    d.captionRow = 3;
    return d;
}

// The seven amounts the cashier reports show, in their order.
std::vector<WorkbookColumn> CashierAmounts() {
    return {Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额")),
            Amount(QStringLiteral("找零金额")), Amount(QStringLiteral("抹零金额")),
            Amount(QStringLiteral("收进金额")), Amount(QStringLiteral("实收金额")),
            Amount(QStringLiteral("现金余额"))};
}

std::vector<WorkbookColumn> Joined(std::vector<WorkbookColumn> head,
                                   const std::vector<WorkbookColumn> &tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::vector<WorkbookDescription> Registered() {
    const auto cashier = Text(QStringLiteral("收银员"), 12);
    const auto bill = Text(QStringLiteral("帐单编号"), 18);
    const auto method = Text(QStringLiteral("付款方式"), 12);
    const auto paidAt = Text(QStringLiteral("收款时间"), 20);
    // The kitchen's serving times: the category stands centred in its merged block.
    const WorkbookColumn category{QStringLiteral("商品类别"), 14, QStringLiteral("@"), CellAlign::Centre};
    const auto quantity = Number(QStringLiteral("数量"), 10);
    std::vector<WorkbookDescription> all = {
        Workbook(QStringLiteral("收银报表（按收银员）汇总"), Joined({cashier}, CashierAmounts())),
        Workbook(QStringLiteral("收银报表（按收银员）明细"),
                 Joined(Joined({cashier, bill, method}, CashierAmounts()), {paidAt})),
        Workbook(QStringLiteral("收银报表（按帐单）汇总"), Joined({bill}, CashierAmounts())),
        Workbook(QStringLiteral("收银报表（按帐单）明细"),
                 Joined(Joined({bill, cashier, method}, CashierAmounts()), {paidAt})),
        Workbook(QStringLiteral("收银报表（按付款方式）汇总"), {method, Amount(QStringLiteral("收进金额"))}),
        Workbook(QStringLiteral("收银报表（按付款方式）明细"),
                 {method, cashier, bill, Amount(QStringLiteral("收进金额")), paidAt}),
        List(QStringLiteral("商品列表"),
             {Text(QStringLiteral("商品类"), 14), Text(QStringLiteral("商品名称（中文）"), 18),
              Text(QStringLiteral("商品名称（英文）"), 24), Text(QStringLiteral("单位"), 6),
              Text(QStringLiteral("辅助单位"), 8), Number(QStringLiteral("单价"), 10),
              Text(QStringLiteral("拼音码"), 10), Text(QStringLiteral("编码"), 10),
              Text(QStringLiteral("商品类型"), 10), Text(QStringLiteral("状态"), 8)}),
        List(QStringLiteral("商品类列表"),
             {Text(QStringLiteral("商品类名称"), 30), Number(QStringLiteral("显示顺序"), 16),
              Text(QStringLiteral("更改数量"), 16)}),
        List(QStringLiteral("制作方法"),
             {Number(QStringLiteral("编码"), 30), Text(QStringLiteral("名称"), 36)}),
        Workbook(QStringLiteral("后厨划菜明细"),
                 {category,
                  Text(QStringLiteral("商品名称"), 20),
                  quantity,
                  Amount(QStringLiteral("折前金额")),
                  Amount(QStringLiteral("折后金额")),
                  Text(QStringLiteral("存单时间"), 20),
                  Text(QStringLiteral("划菜时间"), 20),
                  Text(QStringLiteral("标准上菜时间"), 14),
                  {QStringLiteral("耗时"), 10, QStringLiteral("0.0"), CellAlign::Right}}),
        Workbook(QStringLiteral("后厨划菜汇总"),
                 {category,
                  Text(QStringLiteral("商品名称"), 30),
                  quantity,
                  Amount(QStringLiteral("折前金额")),
                  Amount(QStringLiteral("折后金额")),
                  {QStringLiteral("平均耗时"), 12, QStringLiteral("0.00"), CellAlign::Right}}),
        // memberdesk's member reports: the columns a member block shares stand centred in column A
        // (merged over the block) and beside it.
        Workbook(QStringLiteral("会员消费记录表"),
                 {{QStringLiteral("会员名称"), 16, QStringLiteral("@"), CellAlign::Centre},
                  Text(QStringLiteral("会员类型"), 14),
                  Text(QStringLiteral("卡类型"), 14),
                  Amount(QStringLiteral("付款金额")),
                  Text(QStringLiteral("刷卡时间"), 20)}),
        Workbook(QStringLiteral("充值报表"),
                 {{QStringLiteral("会员类型名称"), 14, QStringLiteral("@"), CellAlign::Centre},
                  {QStringLiteral("会员名称"), 16, QStringLiteral("@"), CellAlign::Centre},
                  {QStringLiteral("会员卡类型名称"), 14, QStringLiteral("@"), CellAlign::Centre},
                  Amount(QStringLiteral("充值/还款金额")),
                  Text(QStringLiteral("充值/还款日期"), 14),
                  Text(QStringLiteral("备注"), 24)}),
        Workbook(QStringLiteral("积分报表"),
                 {{QStringLiteral("会员类型名称"), 14, QStringLiteral("@"), CellAlign::Centre},
                  {QStringLiteral("会员名称"), 16, QStringLiteral("@"), CellAlign::Centre},
                  {QStringLiteral("会员卡类型名称"), 14, QStringLiteral("@"), CellAlign::Centre},
                  Text(QStringLiteral("帐单编号"), 18),
                  Text(QStringLiteral("积分日期"), 12),
                  Number(QStringLiteral("积分"), 10)}),
        Workbook(QStringLiteral("积分兑换报表"),
                 {{QStringLiteral("会员类型名称"), 14, QStringLiteral("@"), CellAlign::Centre},
                  {QStringLiteral("会员名称"), 16, QStringLiteral("@"), CellAlign::Centre},
                  {QStringLiteral("会员卡类型名称"), 14, QStringLiteral("@"), CellAlign::Centre},
                  Text(QStringLiteral("兑换类型"), 14),
                  Number(QStringLiteral("扣减积分数"), 12),
                  Text(QStringLiteral("兑换日期"), 12),
                  Text(QStringLiteral("备注"), 24)}),
        // insightdesk's member list and member ranking (its record reports print into the three above).
        Workbook(QStringLiteral("会员报表"),
                 {{QStringLiteral("会员类型名称"), 14, QStringLiteral("@"), CellAlign::Centre},
                  Text(QStringLiteral("会员名称"), 16),
                  Text(QStringLiteral("会员卡类型名称"), 14),
                  Amount(QStringLiteral("卡余额")),
                  Number(QStringLiteral("卡积分"), 10),
                  Number(QStringLiteral("卡折扣率"), 10),
                  Number(QStringLiteral("卡积分标准"), 10),
                  Amount(QStringLiteral("挂帐最大额度")),
                  Text(QStringLiteral("电话"), 12),
                  Text(QStringLiteral("手机"), 14),
                  Text(QStringLiteral("联系人"), 8),
                  Text(QStringLiteral("地址"), 20),
                  Text(QStringLiteral("生日"), 12),
                  Text(QStringLiteral("EMAIL"), 16),
                  Text(QStringLiteral("建立日期"), 12),
                  Text(QStringLiteral("备注"), 16)}),
        Workbook(QStringLiteral("会员排行报表"),
                 {Text(QStringLiteral("会员类型名称"), 14), Text(QStringLiteral("会员名称"), 16),
                  Text(QStringLiteral("联系人"), 10), Text(QStringLiteral("电话"), 12),
                  Text(QStringLiteral("手机"), 14), Number(QStringLiteral("消费次数"), 10),
                  Text(QStringLiteral("会员卡类型名称"), 14), Amount(QStringLiteral("累计消费金额"))}),
        // insightdesk's member consumption record: category, card type and member name centred in
        // their merged runs.
        Workbook(QStringLiteral("会员消费记录"),
                 {{QStringLiteral("会员类型"), 12, QStringLiteral("@"), CellAlign::Centre},
                  {QStringLiteral("卡类型"), 12, QStringLiteral("@"), CellAlign::Centre},
                  {QStringLiteral("会员名称"), 16, QStringLiteral("@"), CellAlign::Centre},
                  Text(QStringLiteral("帐单号"), 18),
                  Text(QStringLiteral("台位号"), 10),
                  Text(QStringLiteral("结帐时间"), 20),
                  Amount(QStringLiteral("消费金额")),
                  Text(QStringLiteral("付款方式"), 12),
                  Text(QStringLiteral("签单人"), 12)}),
        // storekeeper's settlement: the month-end list and a saved settlement print into it, the
        // category merged over its lines in column A.
        Workbook(QStringLiteral("结算单"),
                 {{QStringLiteral("商品类别"), 14, QStringLiteral("@"), CellAlign::Centre},
                  Text(QStringLiteral("商品名称"), 20),
                  Text(QStringLiteral("单位"), 6),
                  Text(QStringLiteral("辅助单位"), 8),
                  Number(QStringLiteral("期初数量"), 10),
                  Amount(QStringLiteral("期初金额")),
                  Number(QStringLiteral("期初辅助数量"), 12),
                  Number(QStringLiteral("入库数量"), 10),
                  Amount(QStringLiteral("入库金额")),
                  Number(QStringLiteral("入库辅助数量"), 12),
                  Number(QStringLiteral("出库数量"), 10),
                  Amount(QStringLiteral("出库金额")),
                  Number(QStringLiteral("出库辅助数量"), 12),
                  Number(QStringLiteral("期末数量"), 10),
                  Amount(QStringLiteral("期末金额")),
                  Number(QStringLiteral("期末辅助数量"), 12),
                  Amount(QStringLiteral("期末单价")),
                  Text(QStringLiteral("备注"), 16)}),
    };
    // storekeeper's voucher queries print the current voucher of each type into a sheet of its own,
    // the head on rows 1 to 3 and the lines from row 5.
    const std::vector<WorkbookColumn> voucherLines = {
        Text(QStringLiteral("商品名称"), 20),  Text(QStringLiteral("单位"), 8),
        Number(QStringLiteral("数量"), 10),    Amount(QStringLiteral("单价")),
        Amount(QStringLiteral("金额")),        Text(QStringLiteral("辅助单位"), 10),
        Number(QStringLiteral("辅助数量"), 10)};
    for (const char *type : {"入库", "调拨", "损耗", "退货", "出库", "销售出库"})
        all.push_back(Workbook(QString::fromUtf8(type), voucherLines));
    // A saved stocktake: the category merged over its lines in column A, book and counted stock and
    // their difference.
    all.push_back(Workbook(QStringLiteral("盘点"),
                           {{QStringLiteral("商品类别"), 14, QStringLiteral("@"), CellAlign::Centre},
                            Text(QStringLiteral("商品名称"), 20),
                            Text(QStringLiteral("单位"), 6),
                            Number(QStringLiteral("库存数量"), 10),
                            Amount(QStringLiteral("库存金额")),
                            Number(QStringLiteral("盘点数量"), 10),
                            Amount(QStringLiteral("盘点金额")),
                            Number(QStringLiteral("赢亏数量"), 10),
                            Amount(QStringLiteral("赢亏金额")),
                            Text(QStringLiteral("辅助单位"), 8),
                            Number(QStringLiteral("辅助库存数量"), 12),
                            Number(QStringLiteral("辅助盘点数量"), 12),
                            Number(QStringLiteral("辅助赢亏数量"), 12)}));
    // A saved derived outbound: the same sheet, with what left the storeroom in place of the difference.
    all.push_back(Workbook(QStringLiteral("倒推出库"),
                           {{QStringLiteral("商品类别"), 14, QStringLiteral("@"), CellAlign::Centre},
                            Text(QStringLiteral("商品名称"), 20),
                            Text(QStringLiteral("单位"), 6),
                            Number(QStringLiteral("库存数量"), 10),
                            Amount(QStringLiteral("库存金额")),
                            Number(QStringLiteral("盘点数量"), 10),
                            Amount(QStringLiteral("盘点金额")),
                            Number(QStringLiteral("出库数量"), 10),
                            Amount(QStringLiteral("出库金额")),
                            Text(QStringLiteral("辅助单位"), 8),
                            Number(QStringLiteral("辅助库存数量"), 12),
                            Number(QStringLiteral("辅助盘点数量"), 12),
                            Number(QStringLiteral("辅助出库数量"), 12)}));
    // storekeeper's stock reports: the category (实时库存) or the storeroom and the category (库存查询)
    // merged over their rows.
    const WorkbookColumn stockCategory{QStringLiteral("商品类别"), 14, QStringLiteral("@"),
                                       CellAlign::Centre};
    all.push_back(List(QStringLiteral("实时库存"),
                       {stockCategory, Text(QStringLiteral("商品名称"), 20), Text(QStringLiteral("单位"), 6),
                        Amount(QStringLiteral("入库平均价")), Number(QStringLiteral("库存数量"), 10),
                        Amount(QStringLiteral("库存金额")), Text(QStringLiteral("辅助单位"), 8),
                        Number(QStringLiteral("辅助库存数量"), 12)}));
    std::vector<WorkbookColumn> ledger = {
        {QStringLiteral("库房"), 12, QStringLiteral("@"), CellAlign::Centre},
        stockCategory,
        Text(QStringLiteral("商品名称"), 16),
        Text(QStringLiteral("单位"), 6)};
    for (const char *movement : {"入库", "调入", "调出", "损耗", "退货", "出库"}) {
        ledger.push_back(Number(QString::fromUtf8(movement) + QStringLiteral("数量"), 10));
        ledger.push_back(Amount(QString::fromUtf8(movement) + QStringLiteral("金额")));
    }
    ledger.push_back(Text(QStringLiteral("辅助单位"), 8));
    for (const char *movement : {"入库", "调入", "调出", "损耗", "退货", "出库"})
        ledger.push_back(Number(QString::fromUtf8(movement) + QStringLiteral("辅助数量"), 12));
    all.push_back(Workbook(QStringLiteral("库存查询"), ledger));
    // storekeeper's payables reports: the supplier merged over its vouchers or payments in column A.
    const WorkbookColumn supplier{QStringLiteral("供应商"), 18, QStringLiteral("@"), CellAlign::Centre};
    all.push_back(Workbook(QStringLiteral("未付款报表"),
                           {supplier, Text(QStringLiteral("入库单号"), 16), Amount(QStringLiteral("金额")),
                            Text(QStringLiteral("经手人"), 10), Text(QStringLiteral("日期"), 20),
                            Text(QStringLiteral("备注"), 24)}));
    all.push_back(Workbook(QStringLiteral("已付款报表"),
                           {supplier, Text(QStringLiteral("付款单号"), 14), Amount(QStringLiteral("金额")),
                            Text(QStringLiteral("经手人"), 12), Text(QStringLiteral("日期"), 20)}));
    // storekeeper's payment query: the listed payments of a supplier, and the vouchers of one payment.
    all.push_back(Workbook(QStringLiteral("按入库单付款查询汇总"),
                           {Text(QStringLiteral("付款单号"), 14), Amount(QStringLiteral("金额")),
                            Text(QStringLiteral("经手人"), 12), Text(QStringLiteral("日期"), 20),
                            Text(QStringLiteral("状态"), 8)}));
    all.push_back(Workbook(QStringLiteral("按入库单付款查询明细"),
                           {Text(QStringLiteral("单号"), 16), Text(QStringLiteral("类型"), 8),
                            Amount(QStringLiteral("金额")), Text(QStringLiteral("经手人"), 12),
                            Text(QStringLiteral("日期"), 20), Text(QStringLiteral("备注"), 24)}));
    // insightdesk's sales by item, by table and by item category: the category or the table merged over
    // its lines in column A of the details.
    {
        const WorkbookColumn category{QStringLiteral("商品类"), 14, QStringLiteral("@"), CellAlign::Centre};
        const WorkbookColumn table{QStringLiteral("台位"), 10, QStringLiteral("@"), CellAlign::Centre};
        const auto name = Text(QStringLiteral("商品名称"), 20);
        const auto unit = Text(QStringLiteral("单位"), 6);
        const auto unit2 = Text(QStringLiteral("辅助单位"), 8);
        const auto count = Number(QStringLiteral("数量"), 10);
        const auto count2 = Number(QStringLiteral("辅助数量"), 10);
        const std::vector<WorkbookColumn> priced = {
            count, Amount(QStringLiteral("单价")), Amount(QStringLiteral("加价")),
            Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额"))};
        const std::vector<WorkbookColumn> times = {Text(QStringLiteral("开单时间"), 20),
                                                   Text(QStringLiteral("结帐时间"), 20)};
        const std::vector<WorkbookColumn> averaged = {
            count, Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("平均折前单价")),
            Amount(QStringLiteral("折后金额")), Amount(QStringLiteral("平均折后单价"))};
        all.push_back(
            Workbook(QStringLiteral("商品类别明细"),
                     Joined(Joined(Joined({category, name, Text(QStringLiteral("台位"), 8), unit}, priced),
                                   {unit2, count2}),
                            times)));
        all.push_back(
            Workbook(QStringLiteral("商品类别汇总"), Joined(Joined({category, name}, averaged), {count2})));
        all.push_back(Workbook(QStringLiteral("台位（明细）"),
                               Joined(Joined(Joined({table, name, unit}, priced), {unit2, count2}), times)));
        all.push_back(Workbook(QStringLiteral("台位（汇总）"), Joined(Joined({table}, averaged), {count2})));
        all.push_back(
            Workbook(QStringLiteral("销售报表-按商品类别"),
                     Joined(Joined({Text(QStringLiteral("商品类"), 14), unit}, averaged), {unit2, count2})));
    }
    // insightdesk's sales by staff: the staff member merged over its lines in column A; the waiter's
    // detail shows the two times before the second unit, the cashier's and the order taker's after it.
    for (const char *who : {"服务员", "收银员", "开单人"}) {
        const QString name = QString::fromUtf8(who);
        const WorkbookColumn staff{name == QStringLiteral("开单人") ? QStringLiteral("点菜人") : name, 12,
                                   QStringLiteral("@"), CellAlign::Centre};
        const std::vector<WorkbookColumn> times = {Text(QStringLiteral("开单时间"), 20),
                                                   Text(QStringLiteral("结帐时间"), 20)};
        const std::vector<WorkbookColumn> second = {Text(QStringLiteral("辅助单位"), 8),
                                                    Number(QStringLiteral("辅助数量"), 10)};
        const bool timesFirst = name == QStringLiteral("服务员");
        all.push_back(Workbook(
            name + QStringLiteral("（明细）"),
            Joined(Joined({staff, Text(QStringLiteral("商品名称"), 20), Text(QStringLiteral("单位"), 6),
                           quantity, Amount(QStringLiteral("单价")), Amount(QStringLiteral("加价")),
                           Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额"))},
                          timesFirst ? times : second),
                   timesFirst ? second : times)));
        all.push_back(
            Workbook(name + QStringLiteral("（汇总）"),
                     {staff, quantity, Amount(QStringLiteral("折前金额")),
                      Amount(QStringLiteral("平均折前单价")), Amount(QStringLiteral("折后金额")),
                      Amount(QStringLiteral("平均折后单价")), Number(QStringLiteral("辅助数量"), 10)}));
    }
    // insightdesk's sales by department (库房) and by area (收银点): the group merged in column A, the
    // category in column B of the detail and the third level.
    for (const char *place : {"库房", "收银点"}) {
        const QString base = QString::fromUtf8(place);
        const WorkbookColumn group{base == QStringLiteral("库房") ? QStringLiteral("部门")
                                                                  : QStringLiteral("区域"),
                                   12, QStringLiteral("@"), CellAlign::Centre};
        const WorkbookColumn kind{QStringLiteral("商品类别"), 14, QStringLiteral("@"), CellAlign::Centre};
        const std::vector<WorkbookColumn> averaged = {
            Number(QStringLiteral("数量"), 10),     Amount(QStringLiteral("折前金额")),
            Amount(QStringLiteral("平均折前单价")), Amount(QStringLiteral("折后金额")),
            Amount(QStringLiteral("平均折后单价")), Number(QStringLiteral("辅助数量"), 10)};
        all.push_back(Workbook(base + QStringLiteral("（明细）"),
                               {group, kind, Text(QStringLiteral("商品名称"), 20),
                                Text(QStringLiteral("单位"), 6), Number(QStringLiteral("数量"), 10),
                                Amount(QStringLiteral("单价")), Amount(QStringLiteral("加价")),
                                Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额")),
                                Text(QStringLiteral("辅助单位"), 8), Number(QStringLiteral("辅助数量"), 10),
                                Text(QStringLiteral("开单时间"), 20), Text(QStringLiteral("结帐时间"), 20)}));
        all.push_back(Workbook(base + QStringLiteral("（汇总）"), Joined({group}, averaged)));
        all.push_back(Workbook(base + QStringLiteral("（二级汇总）"), Joined({group, kind}, averaged)));
        all.push_back(Workbook(
            base + QStringLiteral("（三级汇总）"),
            Joined({group, kind, Text(QStringLiteral("商品名称"), 20), Text(QStringLiteral("单位"), 6)},
                   averaged)));
    }
    // The sales rankings: the name, its rank, then its figures; the item ranking's classes put the
    // section's label first, merged over the section's rows.
    {
        const auto rank = Text(QStringLiteral("名次"), 12);
        const auto byBill = std::vector<WorkbookColumn>{rank, Amount(QStringLiteral("折前金额")),
                                                        Amount(QStringLiteral("折后金额")),
                                                        Amount(QStringLiteral("实收金额"))};
        all.push_back(Workbook(QStringLiteral("服务员销售排行榜"),
                               Joined({Text(QStringLiteral("服务员姓名"), 16)}, byBill)));
        all.push_back(Workbook(QStringLiteral("台位销售排行榜"),
                               Joined({Text(QStringLiteral("台位名称"), 16)}, byBill)));
        all.push_back(Workbook(QStringLiteral("翻台率排行榜"),
                               {Text(QStringLiteral("台位名称"), 20), Text(QStringLiteral("名次"), 20),
                                Number(QStringLiteral("翻台次数"), 20)}));
        const auto items = std::vector<WorkbookColumn>{
            Text(QStringLiteral("商品名称"), 20), rank, Number(QStringLiteral("销售数量"), 12),
            Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额"))};
        all.push_back(Workbook(QStringLiteral("商品销售排行榜"), items));
        const std::pair<const char *, const char *> scopes[] = {
            {"splb", "类别名称"}, {"quyu", "区域"}, {"bumen", "部门"}};
        for (const auto &[suffix, caption] : scopes)
            all.push_back(Workbook(
                QStringLiteral("商品销售排行榜") + QString::fromLatin1(suffix),
                Joined({{QString::fromUtf8(caption), 14, QStringLiteral("@"), CellAlign::Centre}}, items)));
    }
    // storekeeper's statements, summary and detail each: the category merged over its rows in column A
    // (and the item in column B of the inbound detail); the transfers add the target storeroom, the
    // stocktake counts gains and losses. The sales and derived outbound print on the outbound's.
    for (const char *statement : {"入库", "退货", "调拨", "损耗", "出库", "盘点"}) {
        const QString name = QString::fromUtf8(statement);
        std::vector<WorkbookColumn> head = {stockCategory, Text(QStringLiteral("商品名称"), 20),
                                            Text(QStringLiteral("单位"), 6)};
        if (name == QStringLiteral("调拨"))
            head.push_back(Text(QStringLiteral("目的库房"), 12));
        const QString counted =
            name == QStringLiteral("盘点") ? QStringLiteral("赢亏数量") : QStringLiteral("数量");
        all.push_back(Workbook(name + QStringLiteral("对帐表（商品汇总）"),
                               Joined(head, {Number(counted, 10), Amount(QStringLiteral("金额")),
                                             Text(QStringLiteral("辅助单位"), 8),
                                             Number(QStringLiteral("辅助") + counted, 10)})));
        all.push_back(Workbook(
            name + QStringLiteral("对帐表（商品明细）"),
            Joined(head, {Amount(QStringLiteral("单价")), Number(counted, 10), Amount(QStringLiteral("金额")),
                          Text(name + QStringLiteral("日期"), 12), Text(QStringLiteral("辅助单位"), 8),
                          Number(QStringLiteral("辅助") + counted, 10)})));
    }
    // cellarkeeper's statements, summary and detail each: the category merged over its rows in column A
    // (and the item in column B of the inbound detail); the stocktake states opening, inbound, sales and
    // closing.
    for (const char *statement : {"入库", "退库"}) {
        const QString name = QString::fromUtf8(statement);
        const std::vector<WorkbookColumn> head = {stockCategory, Text(QStringLiteral("商品名称"), 20),
                                                  Text(QStringLiteral("单位"), 6)};
        all.push_back(
            Workbook(QStringLiteral("酒水") + name + QStringLiteral("对帐表（商品汇总）"),
                     Joined(head, {Number(QStringLiteral("数量"), 10), Amount(QStringLiteral("金额"))})));
        all.push_back(Workbook(
            QStringLiteral("酒水") + name + QStringLiteral("对帐表（商品明细）"),
            Joined(head, {Amount(QStringLiteral("单价")), Number(QStringLiteral("数量"), 10),
                          Amount(QStringLiteral("金额")), Text(name + QStringLiteral("日期"), 12)})));
    }
    {
        std::vector<WorkbookColumn> figures = {stockCategory, Text(QStringLiteral("商品名称"), 20),
                                               Text(QStringLiteral("单位"), 6),
                                               Amount(QStringLiteral("单价"))};
        for (const char *figure : {"期初", "入库", "销售", "期末"})
            figures.insert(figures.end(), {Number(QString::fromUtf8(figure) + QStringLiteral("数量"), 10),
                                           Amount(QString::fromUtf8(figure) + QStringLiteral("金额"))});
        const auto remark = Text(QStringLiteral("备注"), 12);
        all.push_back(Workbook(QStringLiteral("酒水盘点对帐表（商品汇总）"), Joined(figures, {remark})));
        all.push_back(Workbook(QStringLiteral("酒水盘点对帐表（商品明细）"),
                               Joined(figures, {Text(QStringLiteral("盘点日期"), 20), remark})));
    }
    // cellarkeeper's prints: a bar voucher, the book stocktake's grid (the category merged over its items)
    // and a saved stocktake sheet with the amount of each figure.
    all.push_back(Workbook(QStringLiteral("酒水入库"),
                           {Text(QStringLiteral("商品名称"), 20), Text(QStringLiteral("单位"), 8),
                            Amount(QStringLiteral("单价")), Number(QStringLiteral("数量"), 10),
                            Amount(QStringLiteral("金额"))}));
    {
        std::vector<WorkbookColumn> book = {stockCategory, Text(QStringLiteral("商品名称"), 20)};
        for (const char *figure : {"期初数", "入库", "退库", "销售"})
            book.push_back(Number(QString::fromUtf8(figure), 10));
        book.insert(book.end(), {Amount(QStringLiteral("单价")), Amount(QStringLiteral("金额")),
                                 Number(QStringLiteral("期末数"), 10)});
        all.push_back(Workbook(QStringLiteral("酒水盘点"), book));
        std::vector<WorkbookColumn> sheet = {Text(QStringLiteral("商品名称"), 20),
                                             Text(QStringLiteral("单位"), 6), Amount(QStringLiteral("单价"))};
        for (const char *figure : {"期初", "入库", "退库", "销售", "期末"})
            sheet.insert(sheet.end(), {Number(QString::fromUtf8(figure) + QStringLiteral("数"), 10),
                                       Amount(QString::fromUtf8(figure) + QStringLiteral("金额"))});
        all.push_back(Workbook(QStringLiteral("酒水盘点单"), sheet));
    }
    // insightdesk's returned, cancelled and gift lines: the bill or the reason merged over its lines in
    // column A of the details.
    {
        const WorkbookColumn bill{QStringLiteral("帐单号"), 18, QStringLiteral("@"), CellAlign::Centre};
        const WorkbookColumn reason{QStringLiteral("取消原因"), 16, QStringLiteral("@"), CellAlign::Centre};
        const auto category = Text(QStringLiteral("商品类"), 12);
        const auto name = Text(QStringLiteral("商品名称"), 20);
        const auto unit = Text(QStringLiteral("单位"), 6);
        const auto count = Number(QStringLiteral("数量"), 10);
        const auto price = Amount(QStringLiteral("单价"));
        const auto markup = Amount(QStringLiteral("加价"));
        const auto before = Amount(QStringLiteral("折前金额"));
        const auto after = Amount(QStringLiteral("折后金额"));
        const auto opener = Text(QStringLiteral("开单人"), 10);
        const auto waiter = Text(QStringLiteral("服务员"), 10);
        const auto cashier = Text(QStringLiteral("收银员"), 10);
        const auto opened = Text(QStringLiteral("开单时间"), 20);
        const auto settled = Text(QStringLiteral("结帐时间"), 20);
        all.push_back(
            Workbook(QStringLiteral("退菜报表"), {bill, category, name, unit, price, markup, count, before,
                                                  after, opener, waiter, cashier, opened, settled}));
        all.push_back(Workbook(QStringLiteral("取消菜报表"),
                               {reason, category, name, unit, price, markup, count, before, after, opener,
                                waiter, cashier, Text(QStringLiteral("点菜员"), 10),
                                Text(QStringLiteral("取消菜员"), 10), opened, settled}));
        all.push_back(Workbook(QStringLiteral("取消菜报表（汇总）"),
                               {Text(QStringLiteral("取消原因"), 30), markup, count, before, after}));
        all.push_back(
            Workbook(QStringLiteral("赠送报表"),
                     {bill, category, name, unit, price, count, before, Text(QStringLiteral("赠送原因"), 16),
                      Text(QStringLiteral("点菜员"), 10), waiter, cashier, opened, settled}));
        all.push_back(Workbook(QStringLiteral("赠送报表（汇总）"),
                               {Text(QStringLiteral("赠送原因"), 36), count, before}));
    }
    // insightdesk's discount, rounding and promotion reports; the promotion detail merges each type's
    // lines in column A.
    {
        const auto name = Text(QStringLiteral("商品名称"), 24);
        const auto opened = Text(QStringLiteral("开单时间"), 20);
        all.push_back(
            Workbook(QStringLiteral("折扣报表（明细）"),
                     {name, Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额")),
                      Number(QStringLiteral("折扣率"), 10), opened, Text(QStringLiteral("结帐时间"), 20)}));
        all.push_back(
            Workbook(QStringLiteral("折扣报表（汇总）"),
                     {name, Amount(QStringLiteral("平均折前金额")), Amount(QStringLiteral("平均折后金额")),
                      Number(QStringLiteral("平均折扣率"), 12)}));
        all.push_back(
            Workbook(QStringLiteral("抹零统计"),
                     {Text(QStringLiteral("帐单编号"), 18), Text(QStringLiteral("台位名称"), 10),
                      Text(QStringLiteral("收银员"), 10), Amount(QStringLiteral("折前金额")),
                      Amount(QStringLiteral("折后金额")), Amount(QStringLiteral("实收金额")),
                      Amount(QStringLiteral("抹零金额")), opened, Text(QStringLiteral("结账时间"), 20)}));
        const WorkbookColumn type{QStringLiteral("促销类型"), 14, QStringLiteral("@"), CellAlign::Centre};
        all.push_back(
            Workbook(QStringLiteral("促销报表（明细）"),
                     {type, Text(QStringLiteral("帐单编号"), 16), Text(QStringLiteral("商品名称"), 20),
                      Text(QStringLiteral("单位"), 6), Number(QStringLiteral("数量"), 10),
                      Amount(QStringLiteral("单价")), Amount(QStringLiteral("加价")),
                      Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额")), opened,
                      Text(QStringLiteral("辅助单位"), 8), Number(QStringLiteral("辅助数量"), 10)}));
        all.push_back(Workbook(QStringLiteral("促销报表（汇总）"), {type, Amount(QStringLiteral("折前金额")),
                                                                    Amount(QStringLiteral("折后金额"))}));
    }
    // insightdesk's combined daily and monthly reports: the figures as the grid shows them, in the
    // general format.
    {
        std::vector<WorkbookColumn> figures = {
            Number(QStringLiteral("消费人数"), 8), Number(QStringLiteral("折前金额"), 10),
            Number(QStringLiteral("折后金额"), 10), Number(QStringLiteral("优惠金额"), 10),
            Number(QStringLiteral("实收金额"), 10)};
        for (const char *heading :
             {"现金", "支票", "信用卡", "餐券", "会员卡", "挂账", "自用", "免单", "实收"})
            figures.push_back(Number(QString::fromUtf8(heading), 9));
        all.push_back(Workbook(QStringLiteral("综合报表-综合日报（按单号）"),
                               Joined({Text(QStringLiteral("帐单号"), 16)}, figures)));
        all.push_back(Workbook(QStringLiteral("综合报表-综合月报"),
                               Joined({Text(QStringLiteral("日期"), 12), Text(QStringLiteral("星期"), 5),
                                       Number(QStringLiteral("结单数"), 8)},
                                      figures)));
        // Report one: the area groups' columns follow as the run ticked them, their names written
        // over the caption row.
        all.push_back(Workbook(QStringLiteral("综合报表-综合报表一"),
                               {Text(QStringLiteral("项目"), 16), Number(QStringLiteral("总金额"), 12)}));
    }
    // insightdesk's bill journal (one bill: its fields in rows 4 to 7, its lines under the captions of
    // row 8) and bill statistics; the figures as the grid shows them, in the general format.
    {
        WorkbookDescription journal =
            Workbook(QStringLiteral("帐单流水"),
                     {Text(QStringLiteral("商品名称"), 20), Text(QStringLiteral("单位"), 8),
                      Number(QStringLiteral("单价"), 12), Number(QStringLiteral("加价"), 10),
                      Number(QStringLiteral("数量"), 10), Number(QStringLiteral("金额"), 12),
                      Text(QStringLiteral("口味"), 14), Text(QStringLiteral("做法"), 16),
                      Text(QStringLiteral("取消原因"), 14), Text(QStringLiteral("赠送原因"), 14)});
        journal.captionRow = 8;
        all.push_back(std::move(journal));
        const std::vector<WorkbookColumn> sums = {Number(QStringLiteral("折前金额"), 10),
                                                  Number(QStringLiteral("折后金额"), 10),
                                                  Number(QStringLiteral("实收金额"), 10)};
        all.push_back(Workbook(
            QStringLiteral("帐单统计（汇总）"),
            Joined(Joined({Text(QStringLiteral("状态"), 16), Number(QStringLiteral("数量"), 10)}, sums),
                   {Number(QStringLiteral("抹零金额"), 10)})));
        all.push_back(
            Workbook(QStringLiteral("帐单统计（明细）"),
                     Joined(Joined({Text(QStringLiteral("状态"), 10), Text(QStringLiteral("帐单号"), 16),
                                    Text(QStringLiteral("台位号"), 8)},
                                   sums),
                            {Number(QStringLiteral("抹零"), 8), Number(QStringLiteral("折扣"), 8),
                             Text(QStringLiteral("会员名称"), 10), Number(QStringLiteral("就餐人数"), 8),
                             Text(QStringLiteral("服务员"), 8), Text(QStringLiteral("开单人"), 8),
                             Text(QStringLiteral("收银员"), 8), Text(QStringLiteral("开单时间"), 20),
                             Text(QStringLiteral("结帐时间"), 20), Number(QStringLiteral("时间（分钟）"), 10),
                             Text(QStringLiteral("是否消库"), 8), Text(QStringLiteral("是否开发票"), 10),
                             Text(QStringLiteral("备注"), 20)})));
    }
    return all;
}

} // namespace

const std::vector<WorkbookDescription> &WorkbookTemplates() {
    static const std::vector<WorkbookDescription> templates = Registered();
    return templates;
}

const WorkbookDescription *FindWorkbookTemplate(const QString &baseName) {
    for (const auto &d : WorkbookTemplates())
        if (d.baseName == baseName)
            return &d;
    return nullptr;
}

} // namespace lumora::report
