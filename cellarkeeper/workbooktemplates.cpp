// cellarkeeper's workbook templates: the bar's statements, its voucher print, the book stocktake's grid
// and a saved stocktake sheet.
#include "report/workbooktemplates.h"

namespace lumora::cellarkeeper {

namespace {

using namespace report::templates;
using report::WorkbookColumn;
using report::WorkbookDescription;

std::vector<WorkbookDescription> Describe() {
    std::vector<WorkbookDescription> all;
    const WorkbookColumn stockCategory = Centred(QStringLiteral("商品类别"), 14);
    // The statements, summary and detail each: the category merged over its rows in column A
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
    // The prints: a bar voucher, the book stocktake's grid (the category merged over its items)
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
    return all;
}

const report::TemplateRegistration registration(Describe);

} // namespace

} // namespace lumora::cellarkeeper
