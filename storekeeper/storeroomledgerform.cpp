#include "storekeeper/storeroomledgerform.h"

#include "platform/messages.h"
#include "report/reportexport.h"
#include "session/session.h"
#include "stock/catalogue.h"

namespace lumora::storekeeper {

namespace {

const QString kCategories = QStringLiteral("ListView3");
const QString kStorerooms = QStringLiteral("ListView4");
const QString kItemText = QStringLiteral("Text1");

report::ReportColumn Column(const QString &field, const QString &caption, int twips,
                            report::ColumnKind kind = report::ColumnKind::Text) {
    report::ReportColumn c;
    c.field = field;
    c.caption = caption;
    c.twips = twips;
    c.kind = kind;
    c.total = kind != report::ColumnKind::Text;
    if (c.total)
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

} // namespace

report::GridLayout StoreroomLedgerLayout() {
    using report::ColumnKind;
    report::GridLayout layout;
    layout.columns = {Column(QStringLiteral("kfname"), QStringLiteral("库房"), 1500),
                      Column(QStringLiteral("usname"), QStringLiteral("商品类别"), 1500),
                      Column(QStringLiteral("spname_cn"), QStringLiteral("商品名称"), 2000),
                      Column(QStringLiteral("spunit"), QStringLiteral("单位"), 1000)};
    const QStringList captions{QStringLiteral("入库"), QStringLiteral("调入"), QStringLiteral("调出"),
                               QStringLiteral("损耗"), QStringLiteral("退货"), QStringLiteral("出库")};
    const QStringList quantities = LedgerQuantityFields(), amounts = LedgerAmountFields(),
                      quantities2 = LedgerQuantity2Fields();
    for (int i = 0; i < kLedgerMovementCount; ++i) {
        const int twips = i == kLedgerMovementCount - 1 ? 1500 : 1000;
        layout.columns << Column(quantities[i], captions[i] + QStringLiteral("数量"), twips,
                                 ColumnKind::Quantity)
                       << Column(amounts[i], captions[i] + QStringLiteral("金额"), twips, ColumnKind::Money);
    }
    layout.columns << Column(QStringLiteral("spunit2"), QStringLiteral("辅助单位"), 1000);
    for (int i = 0; i < kLedgerMovementCount; ++i)
        layout.columns << Column(quantities2[i], captions[i] + QStringLiteral("辅助数量"), 1500,
                                 ColumnKind::Quantity);
    layout.levels = {{QStringLiteral("kfname"), QStringLiteral("小计："), 0, {0}},
                     {QStringLiteral("usname"), QStringLiteral("小计："), 1, {1}}};
    layout.zeroTotalsWhenEmpty = true;
    layout.subtotalsWhenEmpty = true;
    return layout;
}

StoreroomLedgerForm::StoreroomLedgerForm(QWidget *parent)
    : report::ReportForm(kStoreroomLedgerForm, QStringLiteral("库房台帐"), parent) {
    report::FormFrame frame;
    frame.queryName = QStringLiteral("Command1");
    frame.countName = QStringLiteral("Label3");
    setFrame(frame);
    categories_ = addTickList(QStringLiteral("商品类别"), kCategories, QStringLiteral("Check1"),
                              QStringLiteral("商品类别"), 2000);
    storerooms_ = addTickList(QStringLiteral("部门"), kStorerooms, QStringLiteral("Check3"),
                              QStringLiteral("库房名称"), 2000);
    addTextBox(kItemText, QStringLiteral("商品"));

    setQuery([](const report::ReportFilters &f) {
        LedgerFilter filter;
        filter.start = f.window.startText();
        filter.end = f.window.endText();
        const report::TickSelection categories = f.tick(kCategories);
        filter.items = {categories.keys, categories.all, f.text(kItemText)};
        const report::TickSelection rooms = f.tick(kStorerooms);
        for (int i = 0; i < rooms.keys.size(); ++i)
            filter.storerooms.append({rooms.keys[i], rooms.names.value(i)});
        return report::ReportQuery{StoreroomLedgerLayout(), [filter](const report::RunToken &) {
                                       report::RunResult result;
                                       QVector<LedgerRow> rows;
                                       result.status = ReadStoreroomLedger(filter, &rows);
                                       if (result.ok())
                                           result.rows = LedgerRecords(rows);
                                       return result;
                                   }};
    });
    setWorkbookExport(
        [](const report::ReportForm &form, const report::ReportFilters &f, report::WorkbookFill *fill) {
            report::ExportHeads heads;
            heads.report = QStringLiteral("库房台帐");
            report::ExportTake take = report::TakeExport(form, f, heads);
            if (!take.ok())
                return take.status;
            fill->templateBaseName = QStringLiteral("库存查询");
            fill->outputPrefix = QStringLiteral("库存查询");
            fill->header = {
                take.header[0],
                take.header[1],
                {3, 11, QStringLiteral("打印日期：") + take.printed.toString(QStringLiteral("yyyy-MM-dd"))}};
            fill->firstDataRow = 5;
            fill->tableWidth = 23;
            fill->rows = std::move(take.rows);
            fill->groupLevels = report::WorkbookGroupLevels(StoreroomLedgerLayout());
            fill->signatureFirstColumn = 22;
            fill->signatureLastColumn = 23;
            fill->signature = report::SignatureText(take.userName);
            fill->filterCaption = QStringLiteral("备注：");
            fill->filterText = QStringLiteral(" 商品类： ") +
                               report::TickListText(f.tick(kCategories), report::EveryEntry::All, ",") +
                               QStringLiteral(" 库房： ") +
                               report::TickListText(f.tick(kStorerooms), report::EveryEntry::All, ",");
            return QString(db::kOk);
        });
    load();
}

void StoreroomLedgerForm::load() {
    loadWindow(QDateTime::currentDateTime());
    QString status;
    const auto categories = ReadStoreCategories(&status);
    if (platform::ShownFailure(status, this))
        return;
    categories_->setRows(*categories, QStringLiteral("usname"), QStringLiteral("usrfnbr"));
    QVector<Choice> rooms;
    if (platform::ShownFailure(ReadUserStorerooms(session::CurrentUser().key, &rooms), this))
        return;
    for (const Choice &r : rooms)
        storerooms_->addEntry(r.name, r.key);
    categories_->tickAll(true);
    storerooms_->tickAll(true);
}

QWidget *MakeStoreroomLedgerForm() {
    return new StoreroomLedgerForm;
}

} // namespace lumora::storekeeper
