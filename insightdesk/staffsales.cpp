#include "insightdesk/staffsales.h"

#include "platform/messages.h"

#include <QDateTime>

namespace lumora::insightdesk {

namespace {

const QString kType = QStringLiteral("Combo9");
const QString kRange = QStringLiteral("Combo10");
const QString kCategories = QStringLiteral("ListView3");
const QString kAreas = QStringLiteral("ListView1");
const QString kDepartments = QStringLiteral("ListView4");
const QString kMethods = QStringLiteral("ListView5");

} // namespace

StaffSalesFilter StaffSalesFilterOf(const StaffMember &member, const report::ReportFilters &f) {
    StaffSalesFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.detail = f.detail;
    filter.categories = f.tick(kCategories);
    filter.areas = f.tick(kAreas);
    filter.departments = f.tick(kDepartments);
    // A payment row names its method, so the ticked methods are matched by their names.
    filter.methods = f.tick(kMethods);
    filter.methods.keys = filter.methods.names;
    filter.first = f.text(member.first.control);
    filter.second = f.text(member.second.control);
    filter.typeText = f.text(kType);
    filter.rangeText = f.text(kRange);
    return filter;
}

QString StaffSalesExport(const StaffMember &member, const report::ReportForm &form,
                         const report::ReportFilters &filters, report::WorkbookFill *fill) {
    if (member.refuseEmptyExport && form.filled() && form.grid()->dataRowCount() == 0)
        return kStaffSalesEmptyExport;
    const StaffSalesFilter filter = StaffSalesFilterOf(member, filters);
    report::ExportTake take = report::TakeExport(form, filters, StaffSalesHeads(member, filter.detail));
    if (!take.ok())
        return take.status;
    *fill = StaffSalesWorkbook(member, filter, form.grid()->layout(), std::move(take));
    return QString(db::kOk);
}

StaffSalesForm::StaffSalesForm(StaffRole role, QWidget *parent)
    : report::ReportForm(StaffMemberOf(role).formName, StaffMemberOf(role).caption, parent),
      member_(StaffMemberOf(role)) {
    addTypeCombo(kType);
    addRangeCombo(kRange);
    addStaffBox(member_.first.control, member_.first.label);
    addStaffBox(member_.second.control, member_.second.label);
    categories_ = addTickList(QStringLiteral("商品类别"), kCategories, QStringLiteral("Check1"),
                              QStringLiteral("商品类别"), 2000);
    areas_ = addTickList(QStringLiteral("区域"), kAreas, QStringLiteral("Check2"), QStringLiteral("区域名称"),
                         2000);
    departments_ = addTickList(QStringLiteral("部门"), kDepartments, QStringLiteral("Check3"),
                               QStringLiteral("部门名称"), 2000);
    methods_ = addTickList(QStringLiteral("付款方式"), kMethods, QStringLiteral("Check4"),
                           QStringLiteral("付款方式"), 2000);
    const StaffMember &member = member_;
    setQuery([&member](const report::ReportFilters &f) {
        const StaffSalesFilter filter = StaffSalesFilterOf(member, f);
        return report::ReportQuery{
            StaffSalesLayout(member, filter.detail),
            [&member, filter](const report::RunToken &) { return RunStaffSales(member, filter); }};
    });
    setWorkbookExport(
        [&member](const report::ReportForm &form, const report::ReportFilters &f,
                  report::WorkbookFill *fill) { return StaffSalesExport(member, form, f, fill); });
    load();
}

void StaffSalesForm::load() {
    loadWindow(QDateTime::currentDateTime());
    struct List {
        report::TickList *list;
        std::shared_ptr<db::RecordSet> (*read)(QString *);
        const char *name, *key;
    };
    const List lists[] = {{categories_, &ReadSaleCategories, "usname", "usrfnbr"},
                          {areas_, &ReadSaleAreas, "syname", "syrfnbr"},
                          {departments_, &ReadSaleDepartments, "fkname", "fkrfnbr"},
                          {methods_, &ReadSaleMethods, "ujname", "ujrfnbr"}};
    for (const List &l : lists) {
        QString status;
        const auto rows = l.read(&status);
        if (platform::ShownFailure(status, this))
            return;
        l.list->setRows(*rows, QString::fromLatin1(l.name), QString::fromLatin1(l.key));
    }
    for (const List &l : lists)
        l.list->tickAll(true);
}

QWidget *MakeWaiterSalesForm() {
    return new StaffSalesForm(StaffRole::Waiter);
}

QWidget *MakeCashierSalesForm() {
    return new StaffSalesForm(StaffRole::Cashier);
}

QWidget *MakeOrderTakerSalesForm() {
    return new StaffSalesForm(StaffRole::OrderTaker);
}

} // namespace lumora::insightdesk
