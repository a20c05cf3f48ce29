// kitchendesk's workbook templates: the serving-time statistics, detail and summary, the category
// standing centred in its merged block.
#include "report/workbooktemplates.h"

namespace lumora::kitchendesk {

namespace {

using namespace report::templates;
using report::WorkbookColumn;
using report::WorkbookDescription;

// Builds the detail description with nine columns and the summary with six, in the order they are
// to stand. Both share the category and quantity columns. The time columns are spelled out in full
// for their own number formats: 12.34 shows as 12.3 in the detail and as 12.34 in the average.
std::vector<WorkbookDescription> Describe() {
    const WorkbookColumn category = Centred(QStringLiteral("商品类别"), 14);
    const auto quantity = Number(QStringLiteral("数量"), 10);
    return {
        Workbook(QStringLiteral("后厨划菜明细"),
                 {category,
                  Text(QStringLiteral("商品名称"), 20),
                  quantity,
                  Amount(QStringLiteral("折前金额")),
                  Amount(QStringLiteral("折后金额")),
                  Text(QStringLiteral("存单时间"), 20),
                  Text(QStringLiteral("划菜时间"), 20),
                  Text(QStringLiteral("标准上菜时间"), 14),
                  {QStringLiteral("耗时"), 10, QStringLiteral("0.0"), report::CellAlign::Right}}),
        Workbook(QStringLiteral("后厨划菜汇总"),
                 {category,
                  Text(QStringLiteral("商品名称"), 30),
                  quantity,
                  Amount(QStringLiteral("折前金额")),
                  Amount(QStringLiteral("折后金额")),
                  {QStringLiteral("平均耗时"), 12, QStringLiteral("0.00"), report::CellAlign::Right}}),
    };
}

// Constructed during static initialisation, this object hands Describe over. Nothing else here
// refers to it, so a static library link must be made to keep this object file.
const report::TemplateRegistration registration(Describe);

} // namespace

} // namespace lumora::kitchendesk
