#include "printhub/renderers.h"

#include "printhub/billticket.h"
#include "printhub/kitchenticket.h"
#include "printhub/membertickets.h"
#include "printhub/noticetickets.h"
#include "printhub/orderlist.h"
#include "printhub/receptiontickets.h"
#include "printhub/reportslips.h"
#include "printhub/salesslips.h"

namespace lumora::printhub {

RendererRegistry ServiceRenderers() {
    RendererRegistry registry;
    const Renderer kitchen = MakeKitchenTicketRenderer();
    for (const QString &kind : {kKitchenTicketKind, QStringLiteral("退菜单"), QStringLiteral("催菜单"),
                                QStringLiteral("重送厨"), QStringLiteral("叫起单")})
        registry.add(kind, kitchen);
    const Renderer notice = MakeTableNoticeRenderer();
    registry.add(QStringLiteral("转台通知"), notice);
    registry.add(QStringLiteral("合台通知"), notice);
    registry.add(QStringLiteral("打印通知"), MakePrintNoticeRenderer());
    registry.add(QStringLiteral("菜单"), MakeOrderListRenderer());
    const Renderer slip = MakeReportSlipRenderer();
    for (const QString &kind : {kCashierReportKind, kSalesReportKind, kFloorObservationKind})
        registry.add(kind, slip);
    const Renderer bill = MakeBillRenderer();
    for (const QString &kind : {kPreBillKind, kCheckoutBillKind, kReprintBillKind})
        registry.add(kind, bill);
    registry.add(kConsumptionDetailKind, MakeConsumptionDetailRenderer());
    const Renderer statement = MakeMemberStatementRenderer();
    for (const QString &kind : {kMemberConsumptionKind, kPointsRedemptionKind, kTopUpKind, kPointsRecordKind})
        registry.add(kind, statement);
    registry.add(kSalesDetailKind, MakeSalesDetailRenderer());
    registry.add(kFrontConsumptionKind, MakeFrontConsumptionRenderer());
    registry.add(kReservationKind, MakeReservationRenderer());
    registry.add(kQueueNumberKind, MakeQueueNumberRenderer());
    return registry;
}

} // namespace lumora::printhub
