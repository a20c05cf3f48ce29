#include "storekeeper/realtimestockreport.h"

#include "platform/messages.h"
#include "stock/catalogue.h"
#include "storekeeper/stockreportframe.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace lumora::storekeeper {

namespace {

const QString kItemText = QStringLiteral("Text9");

report::ReportColumn Column(const char *field, const char *caption, int twips,
                            report::ColumnKind kind = report::ColumnKind::Text, bool total = false) {
    return StockReportColumn(QString::fromLatin1(field), QString::fromUtf8(caption), twips, kind, total);
}

} // namespace

report::GridLayout RealtimeStockLayout() {
    using report::ColumnKind;
    report::GridLayout layout;
    layout.columns = {Column("usname", "商品类别", 1400),
                      Column("spname_cn", "商品名称", 3350),
                      Column("spunit", "单位", 900),
                      Column("price", "入库平均价", 1100, ColumnKind::Money),
                      Column("quantity", "库存数量", 1100, ColumnKind::Quantity, true),
                      Column("amount", "库存金额", 1100, ColumnKind::Money, true),
                      Column("spunit2", "辅助单位", 1100),
                      Column("quantity2", "辅助库存数量", 1300, ColumnKind::Quantity, true)};
    // Figures read "#0.00"; the columns from the unit on are red on a row below its warning value.
    for (int c = 2; c < layout.columns.size(); ++c) {
        if (layout.columns[c].kind != ColumnKind::Text)
            layout.columns[c].decimals = 2;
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
    setTimeWindowShown(false);
    lists_ = AddStockReportFilters(this, kItemText, 2200);
    warning_ = new QRadioButton(stock::kWarningItems, this);
    warning_->setObjectName(QStringLiteral("Option2"));
    all_ = new QRadioButton(stock::kAllItems, this);
    all_->setObjectName(QStringLiteral("Option1"));
    warning_->setChecked(true);
    filterRow()->addWidget(warning_);
    filterRow()->addWidget(all_);

    setQuery([this](const report::ReportFilters &f) {
        stock::RealtimeStockFilter filter;
        filter.items = StockReportItems(f, kItemText);
        filter.storerooms = f.tick(kStockReportStorerooms).keys;
        filter.warningOnly = warning_->isChecked();
        return report::ReportQuery{RealtimeStockLayout(), [filter](const report::RunToken &) {
                                       report::RunResult result;
                                       QVector<stock::RealtimeStockRow> rows;
                                       result.status = ReadRealtimeStock(filter, &rows);
                                       if (result.ok())
                                           result.rows = RealtimeStockRecords(rows);
                                       // The mode travels with the result, for the print's remark.
                                       result.more << std::make_shared<db::RecordSet>(
                                           QStringList{QStringLiteral("warningOnly")},
                                           QVector<QVariantList>{{filter.warningOnly}});
                                       return result;
                                   }};
    });
    setResultHook([this](const report::RunResult &result, const report::ReportFilters &) {
        runWarningOnly_ = result.more.isEmpty() || result.more[0]->rows().value(0).value(0).toBool();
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
                (runWarningOnly_ ? QStringLiteral("是") : QStringLiteral("否"));
            return QString(db::kOk);
        });
    load();
}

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
