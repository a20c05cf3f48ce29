#pragma once
// The statement form (对帐): one window for every statement of core/stock/stockstatements.h, built
// from its description and the window's description of the same statement (StockStatementWindow:
// its name, captions, widths and print). It carries the period, the mode "按商品对帐汇总"/"按商品对帐明细"
// (Combo1), and as the description says: the category list (ListView3, 全选 Check1) with the item text (Text1
// 商品), or the voucher type (Combo2 单据类型) with the voucher number (Text1 单号); the supplier category
// (Combo6) over the supplier list (ListView1, 全选 Check2); the user's storerooms (ListView4, 全选
// Check3; for the sales only those shared with the front of house) or one of them as the source of
// transfers (Combo2 起始库); the handler box (Text2 经手人). With no category, supplier or storeroom
// ticked (in a list that has entries) the query refuses, in that order.
//
// The grid has a "小计：" row after each category (by its key) and, where the description asks, after
// each item in the detail, and the "合计：" row. The print fills the statement's template of the mode
// the grid was queried in, with the filters of that query in its remark.
//
// Choosing a supplier category lists its suppliers, every one ticked, and leaves 全选 as it was; with
// a category chosen the ticked suppliers are the condition even when all are ticked.
#include "report/reportform.h"
#include "stock/stockstatements.h"

#include <optional>

class QComboBox;
class QLineEdit;

namespace lumora::storekeeper {

inline const QString kStatementMode = QStringLiteral("Combo1");
inline const QString kStatementCategories = QStringLiteral("ListView3");
inline const QString kStatementSupplierCategory = QStringLiteral("Combo6");
inline const QString kStatementSuppliers = QStringLiteral("ListView1");
inline const QString kStatementRooms = QStringLiteral("ListView4");
inline const QString kStatementChoice = QStringLiteral("Combo2"); // the voucher type or the source
inline const QString kStatementText = QStringLiteral("Text1");    // the item text or the voucher number
inline const QString kStatementHandler = QStringLiteral("Text2");
inline const QString kChooseCategories = QStringLiteral("请选择商品类别！");
inline const QString kChooseRoom = QStringLiteral("请选择库房！");
inline const QString kChooseSuppliers = QStringLiteral("请选择供应商！");

// How the window and its workbook show a statement, by the statement's key.
struct StockStatementWindow {
    stock::StockStatement statement = stock::StockStatement::Inbound;
    QString name;        // the form's object name and caption, e.g. "入库对帐"
    QString dateCaption; // the detail's date column
    QString quantityCaption = QStringLiteral("数量"), quantity2Caption = QStringLiteral("辅助数量");
    // The grid's widths in twips, summary and detail; none: the default grid's.
    QVector<int> summaryTwips, detailTwips;

    // The print; a statement without printTitle has none. Copies are named printTitle + "表（商品汇总）" /
    // "表（商品明细）", the title is company + "--" + printTitle + "报表"; the templates are named the
    // same after templateTitle where the statement borrows another's (empty: printTitle).
    QString printTitle, templateTitle;
    int summaryPrintTimeColumn = 4, detailPrintTimeColumn = 6;
    int summarySignatureColumn = 6, detailSignatureColumn = 8; // to the table's last column
    bool sourceLine = false; // A3: "调拨起始库房：" + the source storeroom
    QString remarkCategoryLabel = QStringLiteral("商品类别："); // with a leading blank on some
    bool remarkSuppliers = false; // "；供应商类别：…；供应商：…"
    // The storerooms' and the mode's labels, summary and detail; no storeroom label: none in the remark.
    QString remarkRoomLabel, remarkDetailRoomLabel;
    QString remarkModeLabel = QStringLiteral("；对帐方式："), remarkDetailModeLabel = remarkModeLabel;
};

// The window's description of a statement, or nullptr where it has none.
const StockStatementWindow *FindStockStatementWindow(stock::StockStatement statement);
// The same, for a statement that has one.
const StockStatementWindow &StockStatementWindowOf(stock::StockStatement statement);

class StockStatementForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit StockStatementForm(const stock::StockStatementKind &kind, QWidget *parent = nullptr);

    // The selection of a run from the filters "查询" took (the combos' keys as they stand).
    stock::MovementSelection selectionOf(const report::ReportFilters &filters) const;

private:
    void load();
    void chooseSupplierCategory(int index);

    stock::StockStatementKind kind_;
    report::TickList *categories_ = nullptr;
    report::TickList *suppliers_ = nullptr;
    report::TickList *rooms_ = nullptr;
    QComboBox *supplierCategory_ = nullptr;
    QComboBox *choice_ = nullptr;      // Combo2: the type list, or the source storerooms
    QStringList supplierCategoryKeys_; // beside Combo6: "--全部--", then each category's key
    QStringList sourceKeys_;           // beside the source storerooms' names
};

// The grid's layout of a statement in a mode.
report::GridLayout StockStatementLayout(const stock::StockStatementKind &kind, bool detail);
// The template name of a statement's print in a mode: "入库对帐表（商品汇总）".
QString StockStatementTemplate(const stock::StockStatementKind &kind, bool detail);
// The name its copies start with: "销售出库对帐表（商品汇总）" beside the template "出库对帐表（商品汇总）".
QString StockStatementCopyName(const stock::StockStatementKind &kind, bool detail);
// The print's remark after "备注：", from filters (the controls at the click); its labels are those of
// the layout printed (layoutDetail; the filters' own mode when not given).
QString StockStatementRemark(const stock::StockStatementKind &kind, const report::ReportFilters &filters,
                             std::optional<bool> layoutDetail = std::nullopt);

QWidget *MakeInboundStatement();         // 入库对帐
QWidget *MakeReturnStatement();          // 退货对帐
QWidget *MakeTransferStatement();        // 调拨对帐
QWidget *MakeLossStatement();            // 损耗对帐
QWidget *MakeOutboundStatement();        // 出库对帐
QWidget *MakeSalesOutboundStatement();   // 销售出库对帐
QWidget *MakeDerivedOutboundStatement(); // 倒推出库对帐
QWidget *MakeStocktakeStatement();       // 盘点对帐
QWidget *MakeVoucherStatement();         // 单据查询

} // namespace lumora::storekeeper
