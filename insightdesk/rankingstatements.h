#pragma once
// The statements of the sales rankings, without widgets: 服务员销售排行榜 (waiters), 台位销售排行榜
// (tables), 翻台率排行榜 (tables by turnover) and 商品销售排行 (menu items, overall or within each ticked
// category, area or kitchen department). Each reads the bills checked out ('完成') in the window, one
// grouped statement per run, and ranks the groups here: the top rows by the chosen sum descending, then
// the bottom rows by it ascending, groups of equal value ordered by name then key so that two runs rank
// alike. The rank texts ("第1名", "倒数第1名") are written here, by position.
//
// A group shown both among the top and the bottom rows is listed twice but counted once in the "合计："
// row: each summed column has a hidden twin (once_<field>) that holds the value on the group's first row
// only, and the shown column's total is the twin's sum.
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportgrid.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

namespace lumora::insightdesk {

enum class Ranking { Waiter, Table, Turnover, Item };

// The item ranking's classes ("排行分类").
enum class ItemScope { Overall, Category, Area, Department, Unknown };
ItemScope ItemScopeOf(const QString &text); // "--全部--", "商品类别", "区域", "部门"

inline const QString kRankingDone = QStringLiteral("完成");
inline const QString kMenuCategory = QStringLiteral("商品类");
inline const QString kRankingTotalPrefix = QStringLiteral("once_");
inline const QString kRankField = QStringLiteral("mingci");
inline const QString kSectionField = QStringLiteral("sectionname");

// The report's filters as the run took them.
struct RankingFilter {
    report::TimeWindow window; // checkout time, both ends included
    bool history = false;      // "历史记录": kovarin_dingdan1 (and kovarin_detail1)
    QString sort;              // the sort-type combo's text
    QString top = QStringLiteral("10"), bottom = QStringLiteral("5"); // the rank boxes as typed
    report::TickSelection areas, categories, departments;             // every entry ticked: no condition
    QString scope = QStringLiteral("--全部--");                       // the item ranking's class
    QString rangeText = QStringLiteral("当前记录");
};

// A rank box's count: the number its text begins with, blanks skipped wherever they stand (a sign,
// digits and one decimal point read, full-width ones too, the first other character ends it:
// db::decimal::LeadingNumber), its whole part, at most 1000000000; a text that does not begin with a
// number, 0 or less counts 0. nullopt for a number no amount holds, which the forms refuse with
// kRankOutOfRange before anything runs (RunRanking counts it 0).
std::optional<int> RankBoxCount(const QString &text);
inline const QString kRankOutOfRange = QStringLiteral("名次超出范围！");

// The sort types of a ranking, in the combo's order (the first is selected).
QStringList RankingSortTypes(Ranking ranking);
// The summed column a sort type ranks by, empty for a text that is none of the ranking's.
QString RankingSortField(Ranking ranking, const QString &sort);

// The grouped statement of a run, every value bound; empty when the sort type or the class is unknown.
QString RankingStatement(Ranking ranking, const RankingFilter &filter, QVariantList *values);

// The grid's rows: the top rows then the bottom rows (of each section, in the list's order, for a
// class of the item ranking), each with its rank text in mingci, its section's label in sectionname
// and the hidden once_ twins of its sums.
report::RunResult RunRanking(Ranking ranking, const RankingFilter &filter);

// The grid's layout (the once_ twins last, for the form to hide).
report::GridLayout RankingLayout(Ranking ranking, ItemScope scope = ItemScope::Overall);
// The once_ fields of a layout.
QStringList RankingHiddenFields(const report::GridLayout &layout);

// The lists of the forms, in their display order; the areas are db::ReadAreaList (db/masterlists.h).
std::shared_ptr<db::RecordSet> ReadRankingCategories(QString *status);  // usrfnbr, usname
std::shared_ptr<db::RecordSet> ReadRankingDepartments(QString *status); // fkrfnbr, fkname

// The workbook of a ranking: its template's base name, the heads and the remark line ("备注：…").
QString RankingWorkbookName(Ranking ranking, ItemScope scope = ItemScope::Overall);
report::ExportHeads RankingHeads(Ranking ranking, ItemScope scope = ItemScope::Overall);
// The remark's labels are those of layout (the filter's own ranking class when not given), its texts
// the filter's.
QString RankingRemark(Ranking ranking, const RankingFilter &filter,
                      std::optional<ItemScope> layout = std::nullopt);
report::WorkbookFill RankingWorkbook(Ranking ranking, const RankingFilter &filter, report::ExportTake take);

} // namespace lumora::insightdesk
