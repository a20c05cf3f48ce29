// storekeeper's workbook templates: the settlement, the voucher prints, the saved stocktake and
// derived outbound, the stock reports, the payables reports, the payment query and the statements.
#include "report/workbooktemplates.h"

namespace lumora::storekeeper {

namespace {

using namespace report::templates;
using report::WorkbookColumn;
using report::WorkbookDescription;

std::vector<WorkbookDescription> Describe() {
    // The settlement: the month-end list and a saved settlement print into it, the category merged
    // over its lines in column A.
    std::vector<WorkbookDescription> all = {
        Workbook(QStringLiteral("结算单"),
                 {Centred(QStringLiteral("商品类别"), 14), Text(QStringLiteral("商品名称"), 20),
                  Text(QStringLiteral("单位"), 6), Text(QStringLiteral("辅助单位"), 8),
                  Number(QStringLiteral("期初数量"), 10), Amount(QStringLiteral("期初金额")),
                  Number(QStringLiteral("期初辅助数量"), 12), Number(QStringLiteral("入库数量"), 10),
                  Amount(QStringLiteral("入库金额")), Number(QStringLiteral("入库辅助数量"), 12),
                  Number(QStringLiteral("出库数量"), 10), Amount(QStringLiteral("出库金额")),
                  Number(QStringLiteral("出库辅助数量"), 12), Number(QStringLiteral("期末数量"), 10),
                  Amount(QStringLiteral("期末金额")), Number(QStringLiteral("期末辅助数量"), 12),
                  Amount(QStringLiteral("期末单价")), Text(QStringLiteral("备注"), 16)}),
    };
    // The voucher queries print the current voucher of each type into a sheet of its own,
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
    all.push_back(
        Workbook(QStringLiteral("盘点"),
                 {Centred(QStringLiteral("商品类别"), 14), Text(QStringLiteral("商品名称"), 20),
                  Text(QStringLiteral("单位"), 6), Number(QStringLiteral("库存数量"), 10),
                  Amount(QStringLiteral("库存金额")), Number(QStringLiteral("盘点数量"), 10),
                  Amount(QStringLiteral("盘点金额")), Number(QStringLiteral("赢亏数量"), 10),
                  Amount(QStringLiteral("赢亏金额")), Text(QStringLiteral("辅助单位"), 8),
                  Number(QStringLiteral("辅助库存数量"), 12), Number(QStringLiteral("辅助盘点数量"), 12),
                  Number(QStringLiteral("辅助赢亏数量"), 12)}));
    // A saved derived outbound: the same sheet, with what left the storeroom in place of the difference.
    all.push_back(
        Workbook(QStringLiteral("倒推出库"),
                 {Centred(QStringLiteral("商品类别"), 14), Text(QStringLiteral("商品名称"), 20),
                  Text(QStringLiteral("单位"), 6), Number(QStringLiteral("库存数量"), 10),
                  Amount(QStringLiteral("库存金额")), Number(QStringLiteral("盘点数量"), 10),
                  Amount(QStringLiteral("盘点金额")), Number(QStringLiteral("出库数量"), 10),
                  Amount(QStringLiteral("出库金额")), Text(QStringLiteral("辅助单位"), 8),
                  Number(QStringLiteral("辅助库存数量"), 12), Number(QStringLiteral("辅助盘点数量"), 12),
                  Number(QStringLiteral("辅助出库数量"), 12)}));
    // The stock reports: the category (实时库存) or the storeroom and the category (库存查询)
    // merged over their rows.
    const WorkbookColumn stockCategory = Centred(QStringLiteral("商品类别"), 14);
    all.push_back(List(QStringLiteral("实时库存"),
                       {stockCategory, Text(QStringLiteral("商品名称"), 20), Text(QStringLiteral("单位"), 6),
                        Amount(QStringLiteral("入库平均价")), Number(QStringLiteral("库存数量"), 10),
                        Amount(QStringLiteral("库存金额")), Text(QStringLiteral("辅助单位"), 8),
                        Number(QStringLiteral("辅助库存数量"), 12)}));
    std::vector<WorkbookColumn> ledger = {Centred(QStringLiteral("库房"), 12), stockCategory,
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
    // The payables reports: the supplier merged over its vouchers or payments in column A.
    const WorkbookColumn supplier = Centred(QStringLiteral("供应商"), 18);
    all.push_back(Workbook(QStringLiteral("未付款报表"),
                           {supplier, Text(QStringLiteral("入库单号"), 16), Amount(QStringLiteral("金额")),
                            Text(QStringLiteral("经手人"), 10), Text(QStringLiteral("日期"), 20),
                            Text(QStringLiteral("备注"), 24)}));
    all.push_back(Workbook(QStringLiteral("已付款报表"),
                           {supplier, Text(QStringLiteral("付款单号"), 14), Amount(QStringLiteral("金额")),
                            Text(QStringLiteral("经手人"), 12), Text(QStringLiteral("日期"), 20)}));
    // The payment query: the listed payments of a supplier, and the vouchers of one payment.
    all.push_back(Workbook(QStringLiteral("按入库单付款查询汇总"),
                           {Text(QStringLiteral("付款单号"), 14), Amount(QStringLiteral("金额")),
                            Text(QStringLiteral("经手人"), 12), Text(QStringLiteral("日期"), 20),
                            Text(QStringLiteral("状态"), 8)}));
    all.push_back(Workbook(QStringLiteral("按入库单付款查询明细"),
                           {Text(QStringLiteral("单号"), 16), Text(QStringLiteral("类型"), 8),
                            Amount(QStringLiteral("金额")), Text(QStringLiteral("经手人"), 12),
                            Text(QStringLiteral("日期"), 20), Text(QStringLiteral("备注"), 24)}));
    // The statements, summary and detail each: the category merged over its rows in column A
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
    return all;
}

const report::TemplateRegistration registration(Describe);

} // namespace

} // namespace lumora::storekeeper
