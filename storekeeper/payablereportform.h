#pragma once
// The shape the two payables reports share (未付款报表, 已付款报表): the remembered window, the
// supplier category combo (Combo6) over the supplier tick list (ListView1 with 全选 Check2), the
// handler box, the grid of one row per voucher or payment with its supplier merged in column A and
// one "合计：" row, and the print into the report's workbook: the supplier column merged over each
// run of one name, the signature two rows below the table and the remark "备注：" under it.
//
// Choosing a category lists that category's suppliers, every one ticked, and leaves 全选 as it was.
// With a category chosen the ticked suppliers are the condition even when all are ticked; with
// "--全部--" and every supplier ticked there is none. An empty list refuses the query with
// "请选择供应商！", as no tick does.
#include "report/reportform.h"
#include "stock/payablereports.h"

class QComboBox;
class QLineEdit;

namespace lumora::storekeeper {

inline const QString kPayableCategoryCombo = QStringLiteral("Combo6");
inline const QString kPayableSupplierList = QStringLiteral("ListView1");
inline const QString kChooseSupplier = QStringLiteral("请选择供应商！");

// What one report sets of the shared shape.
struct PayableReportShape {
    QString name;       // the form's object name, caption, workbook template and copy name
    QString handlerBox; // the handler box's object name
    report::FormFrame frame;
    report::GridLayout layout;
    int signatureFirstColumn = 0; // the signature's merged columns end at the table's last
    // The report's statement over the filter (run off the interface thread).
    std::function<std::shared_ptr<db::RecordSet>(const stock::PayableReportFilter &, QString *)> query;
};

class PayableReportForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit PayableReportForm(PayableReportShape shape, QWidget *parent = nullptr);

    QComboBox *categories() const { return category_; }
    report::TickList *suppliers() const { return suppliers_; }
    QLineEdit *handlerBox() const { return handler_; }

    // The filter of a run from the filters "查询" took, with a category chosen in Combo6 or not.
    stock::PayableReportFilter filterOf(const report::ReportFilters &filters, bool categoryChosen) const;

private:
    void load();
    void chooseCategory(int index);

    PayableReportShape shape_;
    QComboBox *category_;
    report::TickList *suppliers_;
    QLineEdit *handler_;
    QStringList categoryKeys_; // beside the combo's entries: "--全部--", then each category's key
};

// The remark's supplier text: "--全部--" with every supplier ticked (or none listed), otherwise an
// apostrophe before each ticked name ("'甲'乙"); empty with none ticked.
QString PayableSupplierText(const report::TickSelection &suppliers);
// "备注：" follows it in the sheet: " 供应商： " + the supplier text + " 经手人： " + the handler as typed.
QString PayableRemarkText(const report::TickSelection &suppliers, const QString &handler);

} // namespace lumora::storekeeper
