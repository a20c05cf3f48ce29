#include "insightdesk/salesbyplace.h"
#include "insightdesk/salesfilter.h"

#include "platform/messages.h"

#include <QComboBox>
#include <QDateTime>

namespace lumora::insightdesk {

namespace {

const QString kLevel = QStringLiteral("Combo9");
const QString kRange = QStringLiteral("Combo10");
const QString kOrderTaker = QStringLiteral("Text1");
const QString kWaiter = QStringLiteral("Text2");
const QString kCashier = QStringLiteral("Text3");
const QString kCategories = QStringLiteral("ListView3");
const QString kAreas = QStringLiteral("ListView1");
const QString kDepartments = QStringLiteral("ListView4");
const QString kMethods = QStringLiteral("ListView5");

} // namespace

PlaceSalesFilter PlaceSalesFilterOf(SalesPlace place, const report::ReportFilters &f) {
    PlaceSalesFilter filter;
    filter.place = place;
    filter.levelText = f.text(kLevel);
    filter.level = SalesLevelOf(filter.levelText);
    filter.window = f.window;
    filter.history = f.history;
    filter.rangeText = f.text(kRange);
    filter.categories = f.tick(kCategories);
    filter.areas = f.tick(kAreas);
    filter.departments = f.tick(kDepartments);
    filter.methods = f.tick(kMethods);
    filter.orderTaker = f.text(kOrderTaker);
    filter.waiter = f.text(kWaiter);
    filter.cashier = f.text(kCashier);
    return filter;
}

SalesByPlaceForm::SalesByPlaceForm(SalesPlace place, QWidget *parent)
    : report::ReportForm(place == SalesPlace::Department ? kSalesByDepartmentForm : kSalesByAreaForm,
                         place == SalesPlace::Department ? QStringLiteral("销售报表-按部门")
                                                         : QStringLiteral("销售报表-按区域"),
                         parent),
      place_(place) {
    level_ = addTypeCombo(kLevel);
    level_->clear();
    level_->addItems({kSalesFirstLevel, kSalesSecondLevel, kSalesThirdLevel, kSalesDetailLevel});
    level_->setCurrentIndex(0);
    addRangeCombo(kRange);
    addStaffBox(kWaiter, QStringLiteral("服务员"));
    addStaffBox(kCashier, QStringLiteral("收银员"));
    addStaffBox(kOrderTaker, QStringLiteral("开单人"));
    // The lists are checked in this order when "查询" is pressed.
    categories_ = addTickList(QStringLiteral("商品类别"), kCategories, QStringLiteral("Check1"),
                              QStringLiteral("商品类别"), 2000);
    areas_ = addTickList(QStringLiteral("区域"), kAreas, QStringLiteral("Check2"), QStringLiteral("区域名称"),
                         2000);
    departments_ = addTickList(QStringLiteral("部门"), kDepartments, QStringLiteral("Check3"),
                               QStringLiteral("部门名称"), 2000);
    methods_ = addTickList(QStringLiteral("付款方式"), kMethods, QStringLiteral("Check4"),
                           QStringLiteral("付款方式"), 2000);

    setQuery([place](const report::ReportFilters &f) {
        const PlaceSalesFilter filter = PlaceSalesFilterOf(place, f);
        auto totals = std::make_shared<PlaceSalesTotals>();
        return report::ReportQuery{PlaceSalesLayout(filter, totals),
                                   [filter, totals](const report::RunToken &token) {
                                       report::RunResult result = RunPlaceSales(filter, &token);
                                       totals->take(result);
                                       return result;
                                   }};
    });
    setWorkbookExport([place](const report::ReportForm &form, const report::ReportFilters &filters,
                              report::WorkbookFill *fill) {
        const PlaceSalesFilter filter = PlaceSalesFilterOf(place, filters);
        report::ExportTake take = report::TakeExport(form, filters, PlaceSalesHeads(filter));
        if (!take.ok())
            return take.status;
        // The grid's own layout: the level of the run that filled it.
        *fill = PlaceSalesWorkbook(filter, form.grid()->layout(), std::move(take));
        return QString(db::kOk);
    });
    load();
}

void SalesByPlaceForm::load() {
    loadWindow(QDateTime::currentDateTime());
    QString status;
    const struct {
        report::TickList *list;
        std::shared_ptr<db::RecordSet> (*read)(QString *);
        const char *name, *key;
    } lists[] = {{categories_, &ReadSalesCategories, "usname", "usrfnbr"},
                 {areas_, &ReadSalesAreas, "syname", "syrfnbr"},
                 {departments_, &ReadSalesDepartments, "fkname", "fkrfnbr"},
                 {methods_, &ReadSalesMethods, "ujname", "ujname"}};
    for (const auto &l : lists) {
        const auto rows = l.read(&status);
        if (platform::ShownFailure(status, this))
            return;
        l.list->setRows(*rows, QString::fromLatin1(l.name), QString::fromLatin1(l.key));
    }
    for (const auto &l : lists)
        l.list->tickAll(true);
}

QWidget *MakeSalesByDepartmentForm() {
    return new SalesByPlaceForm(SalesPlace::Department);
}

QWidget *MakeSalesByAreaForm() {
    return new SalesByPlaceForm(SalesPlace::Area);
}

} // namespace lumora::insightdesk
