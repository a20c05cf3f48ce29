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
