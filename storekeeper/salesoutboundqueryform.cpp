// 销售出库查询 (see salesoutboundqueryform.h).
#include "storekeeper/salesoutboundqueryform.h"

#include "platform/messages.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "storekeeper/voucherquerywindow.h"

namespace lumora::storekeeper {

namespace {

// Hands the shared voucher query window what differs for this voucher: its type, caption,
// storeroom layout, list columns and the reader that fills the storeroom choice. The overrides
// below supply the void rule and the print.
class SalesOutboundQueryForm final : public VoucherLinesQueryWindow {
public:
    SalesOutboundQueryForm()
        : VoucherLinesQueryWindow({stock::kSalesOutbound,
                                   QStringLiteral("销售出库查询"),
                                   stock::VoucherLayout::Storeroom,
                                   {platform::GridColumn{"单号", 1500}, platform::GridColumn{"库房", 2000},
                                    platform::GridColumn{"日期", 2000}, platform::GridColumn{"经手人", 1000},
                                    platform::GridColumn{"备注", 6550}, platform::GridColumn{"状态", 800},
                                    platform::GridColumn{"", 0}},
                                   QStringLiteral("Label9"),
                                   // the shared storerooms alone: nothing else is booked from sales
                                   stock::ReadUserSharedStorerooms}) {
        // Called here rather than in the base constructor: from this point a virtual call reaches
        // the overrides of this class, which it would not while the base is still being built.
        finish();
    }

private:
    VoidRule voidRule() const override {
        // Only the voided text is set; the other members of the rule keep their defaults.
        VoidRule rule;
        rule.voided = stock::kOutboundVoided;
        return rule;
    }

    report::WorkbookFill workbook(const PrintHead &head) const override {
        return SalesOutboundWorkbook(printOf(head, stock::kSalesOutbound));
    }
};

} // namespace

report::WorkbookFill SalesOutboundWorkbook(const VoucherPrint &print) {
    // The lines, totals and signature as every voucher's print has them; the head and the copy's
    // name are this voucher's own.
    report::WorkbookFill fill = VoucherWorkbook(print);
    fill.templateBaseName = stock::kSalesOutbound;
    fill.outputPrefix = stock::kOutbound;
    // The common fill brings its own head cells; without this clear they would stay in the list
    // beside the four added below.
    fill.header.clear();
    // Head cells are given as row, column and text, both counted from 1, so {2, 4} below is D2.
    fill.header.push_back({1, 1, print.companyName + QStringLiteral("--销售出库单")});
    fill.header.push_back(
        {2, 1, QStringLiteral("单号：") + print.key + QStringLiteral("   销售出库时间：") + print.at});
    fill.header.push_back(
        {2, 4, QStringLiteral("打印时间：") + print.printedAt.toString(stock::kStockTimeFormat)});
    fill.header.push_back({3, 1, QStringLiteral("库房：") + print.roomName});
    return fill;
}

QWidget *MakeSalesOutboundQueryForm() {
    return new SalesOutboundQueryForm;
}

} // namespace lumora::storekeeper
