/*
 * Builds the live stock report on the generic report form: the constructor adds the filters and
 * registers one callback for the query and one for the workbook. Both callbacks read their choices
 * from the ReportFilters they are given, not from the widgets, and both use RealtimeStockLayout,
 * so grid and print keep the same columns. Categories and storerooms are loaded last, once the
 * lists exist.
 */
#include "storekeeper/realtimestockreport.h"

#include "platform/messages.h"
#include "stock/catalogue.h"
#include "storekeeper/stockreportframe.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace lumora::storekeeper {

namespace {

const QString kItemText = QStringLiteral("Text9");
const QString kWarningOnly = QStringLiteral("Option2"); // "是" when only the items below their warning

} // namespace

report::GridLayout RealtimeStockLayout() {
    using report::ColumnKind;
    report::GridLayout layout;
    // The average price is left out of the totals because averages do not add up: 10 pieces at
    // 2.00 and 30 at 4.00 average 3.50, not 6.00.
    layout.columns = {report::TextColumn("usname", "商品类别", 1400),
                      report::TextColumn("spname_cn", "商品名称", 3350),
                      report::TextColumn("spunit", "单位", 900),
                      report::MoneyColumn("price", "入库平均价", 1100).totalled(false),
                      report::QuantityColumn("quantity", "库存数量", 1100),
                      report::MoneyColumn("amount", "库存金额", 1100),
                      report::TextColumn("spunit2", "辅助单位", 1100),
                      report::QuantityColumn("quantity2", "辅助库存数量", 1300)};
    // Figures read "#0.00"; the columns from the unit on are red on a row below its warning value.
    for (int c = 2; c < layout.columns.size(); ++c) {
        // Text columns such as the two units have no decimals to set, but still get the colour
        // rule below.
        if (layout.columns[c].kind != ColumnKind::Text)
            layout.columns[c].decimals = 2;
        // "warning" is a field of the record, not a column of the grid, so RealtimeStockRecords
        // has to supply it under this name.
        layout.columns[c].colour = report::RedWhen(QStringLiteral("warning"));
    }
    layout.levels = {{QStringLiteral("usname"), QStringLiteral("小计："), 0, {0}}};
    layout.zeroTotalsWhenEmpty = true;
    layout.subtotalsWhenEmpty = true;
    layout.countResultRowsOnly = true; // "共 N 条" counts the items
    return layout;
}

RealtimeStockReport::RealtimeStockReport(QWidget *parent)
    : report::ReportForm(kRealtimeStockForm, QStringLiteral("实时库存"), parent) {
    // Stock is read as it stands now, so a period would have no meaning here.
    setTimeWindowShown(false);
    lists_ = AddStockReportFilters(this, kItemText, 2200);
    warning_ = new QRadioButton(stock::kWarningItems, this);
    warning_->setObjectName(QStringLiteral("Option2"));
    all_ = new QRadioButton(stock::kAllItems, this);
    all_->setObjectName(QStringLiteral("Option1"));
    // The two buttons share a parent, so checking one clears the other; the form opens on the
    // warning items.
    warning_->setChecked(true);
    filterRow()->addWidget(warning_);
    filterRow()->addWidget(all_);
    // The choice travels as the text 是 or 否: the query compares it with 是 and the print shows it
    // as it is, so a changed wording must be changed in both places.
    addOwnFilter(kWarningOnly,
                 [this] { return warning_->isChecked() ? QStringLiteral("是") : QStringLiteral("否"); });

    setQuery([this](const report::ReportFilters &f) {
        stock::RealtimeStockFilter filter;
        filter.items = StockReportItems(f, kItemText);
        filter.storerooms = f.tick(kStockReportStorerooms).keys;
        filter.warningOnly = f.text(kWarningOnly) == QStringLiteral("是");
        // The inner lambda holds its own copy of the filter and touches no widget, so later
        // changes to the boxes do not reach a run already prepared. Rows are converted only after
        // a successful read; otherwise the result carries just the status.
        return report::ReportQuery{RealtimeStockLayout(), [filter](const report::RunToken &) {
                                       report::RunResult result;
                                       QVector<stock::RealtimeStockRow> rows;
                                       result.status = ReadRealtimeStock(filter, &rows);
                                       if (result.ok())
                                           result.rows = RealtimeStockRecords(rows);
                                       return result;
                                   }};
    });
    setWorkbookExport(
        [this](const report::ReportForm &form, const report::ReportFilters &f, report::WorkbookFill *fill) {
            report::ExportTake take;
            if (const QString status =
                    FillStockWorkbook(form, f, QStringLiteral("实时库存"), QStringLiteral("实时库存"),
                                      RealtimeStockLayout(), 4, &take, fill);
                !db::IsOk(status))
                return status;
            // No window: the print time stands on the second row, the captions on the third.
            fill->header = {take.header[0], {2, 1, take.header[2].text}};
            fill->filterText =
                QStringLiteral("商品类：") +
                report::TickListText(f.tick(kStockReportCategories), report::EveryEntry::All, ",") +
                QStringLiteral("；库房：") +
                report::TickListText(f.tick(kStockReportStorerooms), report::EveryEntry::All, ",") +
                QStringLiteral("；商品：") + f.text(kItemText) + QStringLiteral("；是否预警商品：") +
                f.text(kWarningOnly);
            return QString(db::kOk);
        });
    load();
}

// A failed category read is shown and ends the loading, so the storeroom list then stays empty
// too.
void RealtimeStockReport::load() {
    QVector<stock::Choice> categories;
    if (platform::ShownFailure(ReadStockCategories(&categories), this))
        return;
    for (const stock::Choice &c : categories)
        lists_.categories->addEntry(c.name, c.key);
    LoadStockReportStorerooms(this, lists_);
}

QWidget *MakeRealtimeStockReport() {
    return new RealtimeStockReport;
}

} // namespace lumora::storekeeper
