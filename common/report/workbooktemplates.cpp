#include "report/workbooktemplates.h"

namespace lumora::report {

namespace {

WorkbookColumn Text(const QString &caption, int width) {
    return {caption, width, QStringLiteral("@"), CellAlign::Left};
}

WorkbookColumn Amount(const QString &caption) {
    return {caption, 12, QStringLiteral("#,##0.00"), CellAlign::Right};
}

WorkbookDescription Workbook(const QString &baseName, std::vector<WorkbookColumn> columns) {
    WorkbookDescription d;
    d.baseName = baseName;
    d.columns = std::move(columns);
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
    return {
        Workbook(QStringLiteral("收银报表（按收银员）汇总"), Joined({cashier}, CashierAmounts())),
        Workbook(QStringLiteral("收银报表（按收银员）明细"),
                 Joined(Joined({cashier, bill, method}, CashierAmounts()), {paidAt})),
        Workbook(QStringLiteral("收银报表（按帐单）汇总"), Joined({bill}, CashierAmounts())),
        Workbook(QStringLiteral("收银报表（按帐单）明细"),
                 Joined(Joined({bill, cashier, method}, CashierAmounts()), {paidAt})),
        Workbook(QStringLiteral("收银报表（按付款方式）汇总"), {method, Amount(QStringLiteral("收进金额"))}),
        Workbook(QStringLiteral("收银报表（按付款方式）明细"),
                 {method, cashier, bill, Amount(QStringLiteral("收进金额")), paidAt}),
    };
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
