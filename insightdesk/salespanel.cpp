#include "insightdesk/salespanel.h"

#include "db/decimal.h"
#include "db/masterlists.h"
#include "platform/messages.h"

namespace lumora::insightdesk {

SalesPanel AddSalesPanel(report::ReportForm *form, const SalesPanelShape &shape) {
    SalesPanel panel;
    panel.shape = shape;
    if (!shape.typeCombo.isEmpty())
        form->addTypeCombo(shape.typeCombo);
    form->addRangeCombo(shape.rangeCombo);
    if (shape.itemBox)
        form->addTextBox(kSalesItemBox, QStringLiteral("商品"));
    for (const SalesStaffBox &box : shape.staffBoxes)
        form->addStaffBox(box.control, box.label);
    panel.categories = form->addTickList(QStringLiteral("商品类别"), kSalesCategoryList,
                                         QStringLiteral("Check1"), QStringLiteral("商品类别"), 2000);
    panel.areas = form->addTickList(QStringLiteral("区域"), kSalesAreaList, QStringLiteral("Check2"),
                                    QStringLiteral("区域名称"), 2000);
    panel.departments = form->addTickList(QStringLiteral("部门"), kSalesDepartmentList,
                                          QStringLiteral("Check3"), QStringLiteral("部门名称"), 2000);
    if (shape.tableList)
        panel.tables = form->addTickList(QStringLiteral("台位"), kSalesTableList, QStringLiteral("Check4"),
                                         QStringLiteral("台位名称"), 2000);
    panel.methods = form->addTickList(QStringLiteral("付款方式"), kSalesMethodList,
                                      shape.tableList ? QStringLiteral("Check5") : QStringLiteral("Check4"),
                                      QStringLiteral("付款方式"), 2000);
    return panel;
}

QString LoadSalesPanel(const SalesPanel &panel, QWidget *parent) {
    struct List {
        report::TickList *list;
        std::shared_ptr<db::RecordSet> (*read)(QString *);
        const char *key, *name;
    };
    const List lists[] = {{panel.categories, &ReadSalesCategories, "usrfnbr", "usname"},
                          {panel.areas, &db::ReadAreaList, "syrfnbr", "syname"},
                          {panel.departments, &ReadSalesDepartments, "fkrfnbr", "fkname"},
                          {panel.tables, &ReadSalesTables, "thrfnbr", "thtainum"},
                          {panel.methods, &db::ReadPaymentMethodList, "ujrfnbr", "ujname"}};
    for (const List &l : lists) {
        if (!l.list)
            continue;
        QString status;
        const auto rows = l.read(&status);
        if (platform::ShownFailure(status, parent))
            return status;
        l.list->setRows(*rows, QString::fromLatin1(l.name), QString::fromLatin1(l.key));
    }
    for (const List &l : lists)
        if (l.list)
            l.list->tickAll(true);
    return QString(db::kOk);
}

SalesFilter SalesFilterOf(const report::ReportFilters &f, const SalesPanelShape &shape) {
    SalesFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.detail = !shape.typeCombo.isEmpty() && f.detail;
    filter.categories = f.tick(kSalesCategoryList);
    filter.areas = f.tick(kSalesAreaList);
    filter.departments = f.tick(kSalesDepartmentList);
    if (shape.tableList)
        filter.tables = f.tick(kSalesTableList);
    // Payment rows store the method's name, so the names are the keys.
    filter.methods = f.tick(kSalesMethodList);
    filter.methods.keys = filter.methods.names;
    filter.orderTaker = f.text(kSalesOrderTakerBox);
    filter.waiter = f.text(kSalesWaiterBox);
    filter.cashier = f.text(kSalesCashierBox);
    if (shape.itemBox)
        filter.item = f.text(kSalesItemBox);
    filter.rangeText = f.text(shape.rangeCombo);
    if (!shape.typeCombo.isEmpty())
        filter.typeText = f.text(shape.typeCombo);
    return filter;
}

std::function<QVariant(const db::RecordSet &)> WindowTimeOf(const QString &field) {
    return [field](const db::RecordSet &rows) -> QVariant {
        const QVariant v = rows.value(field);
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(report::kWindowTimeFormat);
        return v;
    };
}

std::function<QVariant(const db::RecordSet &)> SalesAverage(const QString &amountField,
                                                            const QString &quantityField) {
    return [amountField, quantityField](const db::RecordSet &rows) -> QVariant {
        const auto amount = db::Money::FromValue(rows.value(amountField));
        const auto quantity = db::Quantity::FromValue(rows.value(quantityField));
        if (!amount || !quantity)
            return QVariant();
        const auto average = db::Divide<db::Money>(*amount, *quantity);
        return average ? QVariant(average->fixedText(2)) : QVariant();
    };
}

} // namespace lumora::insightdesk
