// memberdesk's workbook templates: the four member reports, the columns a member block shares standing
// centred in column A (merged over the block) and beside it. insightdesk's member record reports print
// into the top-ups', points' and exchanges' sheets too.
#include "report/workbooktemplates.h"

namespace lumora::memberdesk {

namespace {

using namespace report::templates;
using report::WorkbookDescription;

std::vector<WorkbookDescription> Describe() {
    return {
        Workbook(QStringLiteral("会员消费记录表"),
                 {Centred(QStringLiteral("会员名称"), 16), Text(QStringLiteral("会员类型"), 14),
                  Text(QStringLiteral("卡类型"), 14), Amount(QStringLiteral("付款金额")),
                  Text(QStringLiteral("刷卡时间"), 20)}),
        Workbook(QStringLiteral("充值报表"),
                 {Centred(QStringLiteral("会员类型名称"), 14), Centred(QStringLiteral("会员名称"), 16),
                  Centred(QStringLiteral("会员卡类型名称"), 14), Amount(QStringLiteral("充值/还款金额")),
                  Text(QStringLiteral("充值/还款日期"), 14), Text(QStringLiteral("备注"), 24)}),
        Workbook(QStringLiteral("积分报表"),
                 {Centred(QStringLiteral("会员类型名称"), 14), Centred(QStringLiteral("会员名称"), 16),
                  Centred(QStringLiteral("会员卡类型名称"), 14), Text(QStringLiteral("帐单编号"), 18),
                  Text(QStringLiteral("积分日期"), 12), Number(QStringLiteral("积分"), 10)}),
        Workbook(QStringLiteral("积分兑换报表"),
                 {Centred(QStringLiteral("会员类型名称"), 14), Centred(QStringLiteral("会员名称"), 16),
                  Centred(QStringLiteral("会员卡类型名称"), 14), Text(QStringLiteral("兑换类型"), 14),
                  Number(QStringLiteral("扣减积分数"), 12), Text(QStringLiteral("兑换日期"), 12),
                  Text(QStringLiteral("备注"), 24)}),
    };
}

const report::TemplateRegistration registration(Describe);

} // namespace

} // namespace lumora::memberdesk
