#pragma once
// The bar's statement windows (库房对帐): 入库对帐, 盘点对帐 and 出库对帐 (caption "退库对帐"), one window
// built from the statement's description in core/stock/barstatements.h. Each carries the storeroom
// (a list of the storerooms 酒水库房 lists, no entry for all of them: a statement is of one
// storeroom), the mode "按商品对帐汇总"/"按商品对帐明细" (Combo1), the item text (Text1 商品), the
// categories 酒水类别 lists (ListView3, 商品类别 Check1) and the period. With no category ticked (or
// none listed) the query refuses with "请选择商品类别！".
//
// The grid has a "小计：" row after each category (by its key) and, in the inbound detail, after each
// item, and the "合计：" row; the stocktake grid counts an item's opening and closing once. The print
// fills the statement's template of the mode the grid was queried in, with the filters of that query
// in its remark.
#include "report/reportform.h"
#include "stock/barstatements.h"

class QComboBox;

namespace lumora::cellarkeeper {

inline const QString kBarStatementMode = QStringLiteral("Combo1");
inline const QString kBarStatementCategories = QStringLiteral("ListView3");
inline const QString kBarStatementText = QStringLiteral("Text1");
inline const QString kBarStatementSummary = QStringLiteral("按商品对帐汇总");
inline const QString kBarStatementDetail = QStringLiteral("按商品对帐明细");
inline const QString kBarChooseCategories = QStringLiteral("请选择商品类别！");

class BarStatementForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit BarStatementForm(const stock::BarStatementKind &kind, QWidget *parent = nullptr);

    const stock::BarStatementKind &kind() const { return kind_; }
    QComboBox *storerooms() const { return rooms_; }
    report::TickList *categories() const { return categories_; }
    // The selection of a run from the filters "查询" took (the storeroom's key as it stands).
    stock::BarStatementSelection selectionOf(const report::ReportFilters &filters) const;

private:
    void load();

    stock::BarStatementKind kind_;
    QComboBox *rooms_ = nullptr;
    QStringList roomKeys_; // beside the storerooms' names, entry for entry
    report::TickList *categories_ = nullptr;
};

// The grid's layout of a statement in a mode.
report::GridLayout BarStatementLayout(const stock::BarStatementKind &kind, bool detail);
// The print's remark after "备注：", from the filters of the query the grid shows.
QString BarStatementRemark(const stock::BarStatementKind &kind, const report::ReportFilters &filters);

QWidget *MakeBarInboundStatement();   // 入库对帐
QWidget *MakeBarStocktakeStatement(); // 盘点对帐
QWidget *MakeBarReturnStatement();    // 出库对帐, "退库对帐"

} // namespace lumora::cellarkeeper
