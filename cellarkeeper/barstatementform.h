#pragma once
// The bar's statement windows (库房对帐): 入库对帐, 盘点对帐 and 出库对帐 (caption "退库对帐"), one window
// built from the statement's description in core/stock/barstatements.h and the window's description of
// the same statement (BarStatementWindow: its name, captions, widths and print). Each carries the storeroom
// (a list of the storerooms 酒水库房 lists, no entry for all of them: a statement is of one
// storeroom), the mode "按商品对帐汇总"/"按商品对帐明细" (Combo1), the item text (Text1 商品), the
// categories 酒水类别 lists (ListView3, 商品类别 Check1) and the period. With no category ticked (or
// none listed) the query refuses with "请选择商品类别！".
//
// The grid has a "小计：" row after each category (by its key) and, in the inbound detail, after each
// item, and the "合计：" row; the stocktake grid counts an item's opening and closing once. An empty
// statement shows the same closing rows, each level's "小计：" (innermost first) and the "合计：",
// every summed figure 0.00. "共 N 条" counts every row under the captions, but for the inbound detail,
// whose count leaves its "合计：" row out. The print fills the statement's template of the mode the grid
// was queried in, with the filters of that query in its remark; like "查询" it stores the period in
// config.ini at the click, before its checks.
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

// How the window and its workbook show a statement, by the statement's type.
struct BarStatementWindow {
    stock::BarStatementType type = stock::BarStatementType::Inbound;
    QString name, caption; // the window's object name and caption
    QString rooms;         // the storeroom list's object name (the inbound window names its list apart)
    QString dateCaption;   // the detail's date column
    QVector<int> summaryTwips, detailTwips; // the grid's widths in twips
    bool detailCountsTotal = true;          // the detail's "共 N 条" counts its "合计：" row
    // The print: the templates (and copies) are printTitle + "表（商品汇总）" / "表（商品明细）", the
    // title printTitle + "报表" + the mode's part ("(按货品名称对帐汇总)"); "打印日期：" stands in the
    // column given (from 1).
    QString printTitle;
    QString summaryPrintSuffix, detailPrintSuffix;
    int summaryPrintDateColumn = 4, detailPrintDateColumn = 6;
};

// The window's description of a statement, or nullptr where it has none.
const BarStatementWindow *FindBarStatementWindow(stock::BarStatementType type);
// The same, for a statement that has one.
const BarStatementWindow &BarStatementWindowOf(stock::BarStatementType type);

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
// The template (and copy) name of a statement's print in a mode: "酒水入库对帐表（商品汇总）".
QString BarStatementTemplate(const stock::BarStatementKind &kind, bool detail);
// The print's remark after "备注：", from the filters of the query the grid shows.
QString BarStatementRemark(const stock::BarStatementKind &kind, const report::ReportFilters &filters);

QWidget *MakeBarInboundStatement();   // 入库对帐
QWidget *MakeBarStocktakeStatement(); // 盘点对帐
QWidget *MakeBarReturnStatement();    // 出库对帐, "退库对帐"

} // namespace lumora::cellarkeeper
