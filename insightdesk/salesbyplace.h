#pragma once
// The sales reports by department (销售报表按部门, "销售报表-按部门") and by area (销售报表按区域,
// "销售报表-按区域"): twin forms over the lines of the completed bills of a time window, narrowed by
// ticked categories, areas, departments and payment methods and by the waiter, cashier and order
// taker, at four levels (一级汇总, 二级汇总, 三级汇总, 明细) with subtotal rows and a "合计：" row.
// "打印" fills the level's workbook from the grid as its query left it.
#include "insightdesk/salesbyplacerecords.h"
#include "insightdesk/salespanel.h"
#include "report/reportform.h"

class QComboBox;

namespace lumora::insightdesk {

inline const QString kSalesByDepartmentForm = QStringLiteral("销售报表按部门");
inline const QString kSalesByAreaForm = QStringLiteral("销售报表按区域");

class SalesByPlaceForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit SalesByPlaceForm(SalesPlace place, QWidget *parent = nullptr);

    SalesPlace place() const { return place_; }
    QComboBox *levelCombo() const { return level_; }
    report::TickList *categories() const { return panel_.categories; }
    report::TickList *areas() const { return panel_.areas; }
    report::TickList *departments() const { return panel_.departments; }
    report::TickList *methods() const { return panel_.methods; }

private:
    SalesPlace place_;
    QComboBox *level_;
    SalesPanel panel_;
};

// The report's filters from the form's controls as a run took them.
PlaceSalesFilter PlaceSalesFilterOf(SalesPlace place, const report::ReportFilters &filters);

// The menu items "fkf" (按部门) and "syd" (按区域).
QWidget *MakeSalesByDepartmentForm();
QWidget *MakeSalesByAreaForm();

} // namespace lumora::insightdesk
