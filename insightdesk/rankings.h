#pragma once
// The sales rankings: 服务员销售排行榜, 台位销售排行榜, 翻台率排行榜 and 商品销售排行. Each ranks the groups
// of the bills checked out in its window by the sum its sort type names, shows the top rows (前 N 名) and the
// bottom rows (后 N 名, the weakest first), on the waiter, table and turnover rankings a "合计：" row over
// the distinct groups shown, and "打印" fills the ranking's workbook from the grid. The item ranking ranks
// overall or within each ticked category, area or department, section below section.
#include "insightdesk/rankingstatements.h"
#include "report/reportform.h"

class QComboBox;
class QLineEdit;

namespace lumora::insightdesk {

class RankingForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit RankingForm(Ranking ranking, QWidget *parent = nullptr);

    // The tick lists the form has (nullptr for the others).
    report::TickList *categories() const { return categories_; }
    report::TickList *departments() const { return departments_; }

private:
    void load();
    Ranking ranking_;
    report::TickList *areas_ = nullptr;
    report::TickList *categories_ = nullptr;
    report::TickList *departments_ = nullptr;
};

// The ranking's filters from its form's controls as a run took them.
RankingFilter RankingFilterOf(Ranking ranking, const report::ReportFilters &filters);
// "打印": the workbook of the grid as shown, by the layout of the run that filled it, its remark the
// controls at the click.
QString RankingExport(Ranking ranking, const report::ReportForm &form, const report::ReportFilters &filters,
                      report::WorkbookFill *fill);

// The forms of the menu items cpxsphb, fwyxsphb, twxsphb and ftlbb.
QWidget *MakeItemRankingForm();
QWidget *MakeWaiterRankingForm();
QWidget *MakeTableRankingForm();
QWidget *MakeTurnoverRankingForm();

} // namespace lumora::insightdesk
