/*
 * Builds the sales detail report's form and turns its controls into a grid, a workbook or a queued
 * ticket. SalesDetailRunOf translates the filters into one SalesDetailRun, from which the layout,
 * the statement, the export and the ticket are derived, so a new filter has to pass through it.
 * The query and the export work from the filters handed to them, whereas queueTicket reads the
 * controls at the click. The constructor creates the lists first and calls load last, which fills
 * them and ticks their entries.
 */
#include "frontcounter/salesdetail.h"

#include "db/decimal.h"
#include "db/masterlists.h"
#include "frontcounter/frontdeskreport.h"
#include "frontcounter/frontdeskstatements.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QComboBox>
#include <QPushButton>

namespace lumora::frontcounter {

namespace {

// Apart from kType, each name is used twice, when the constructor adds the control and when
// SalesDetailRunOf looks up its value, so both places must share the constant.
const QString kDataSet = QStringLiteral("Combo1");
const QString kType = QStringLiteral("Combo4");
const QString kItem = QStringLiteral("Text4");
const QString kOrderTaker = QStringLiteral("Text1");
const QString kWaiter = QStringLiteral("Text2");
const QString kCashier = QStringLiteral("Text3");
const QString kCategories = QStringLiteral("ListView3");
const QString kAreaGroups = QStringLiteral("ListView1");
const QString kDepartments = QStringLiteral("ListView4");
const QString kMethods = QStringLiteral("ListView5");

// A summary's average price: the amount's sum over the quantity's, to the fen; "0" when the amount is
// NULL or the quantity 0.
std::function<QVariant(const db::RecordSet &)> DetailAverage(const QString &amountName) {
    // The name is captured by value because the returned function outlives this call inside the
    // layout. For an amount of 25.00 and a quantity of 2 it gives "12.50".
    return [amountName](const db::RecordSet &rows) -> QVariant {
        const auto amount = db::Money::FromValue(rows.value(amountName));
        const db::Quantity quantity = db::Quantity::FromValueOrZero(rows.value(QStringLiteral("demany")));
        if (!amount || quantity == db::Quantity())
            return QStringLiteral("0");
        const auto average = db::Divide<db::Money>(*amount, quantity);
        return average ? average->fixedText(2) : QStringLiteral("0");
    };
}

} // namespace

SalesDetailRun SalesDetailRunOf(const report::ReportFilters &f) {
    SalesDetailRun run;
    run.window = f.window;
    run.detail = f.detail;
    // The data set is found from the combo's shown text, so the entries the constructor adds must
    // stay those that this lookup knows.
    db::SalesDataKindOfChoice(f.text(kDataSet), &run.dataKind);
    run.orderTaker = f.text(kOrderTaker);
    run.waiter = f.text(kWaiter);
    run.cashier = f.text(kCashier);
    run.item = f.text(kItem);
    run.categories = f.tick(kCategories);
    run.areaGroups = f.tick(kAreaGroups);
    run.departments = f.tick(kDepartments);
    run.methods = f.tick(kMethods);
    return run;
}

report::GridLayout SalesDetailLayout(bool detail) {
    report::GridLayout layout;
    // Quantities add up only where the rows share one unit (a summary row names its least and greatest).
    if (detail) {
        // The field names must match the columns that SalesDetailStatement selects for detail
        // rows. Unit price and surcharge are kept out of the totals, since a sum of prices means
        // nothing; each quantity names its unit column so that bottles are not added to portions.
        layout.columns = {report::TextColumn("usname", "商品类", 1200).nullAs("0"),
                          report::TextColumn("spname_cn", "商品名称", 1800).nullAs("0"),
                          report::TextColumn("udthtainum", "台位", 600).nullAs("0"),
                          report::TextColumn("deunit", "单位", 600).nullAs("0"),
                          report::QuantityColumn("demany", "数量", 600).nullAs("0").inUnits({"deunit"}),
                          report::MoneyColumn("deprice", "单价", 600).totalled(false).nullAs("0"),
                          report::MoneyColumn("dejiajia", "加价", 600).totalled(false).nullAs("0"),
                          report::MoneyColumn("dejine", "折前金额", 900).nullAs("0"),
                          report::MoneyColumn("dezhjine", "折后金额", 900).nullAs("0"),
                          report::TextColumn("deunit2", "辅助单位", 900).nullAs("0"),
                          report::QuantityColumn("demany2", "辅助数量", 900).nullAs("0").inUnits({"deunit2"}),
                          report::DateColumn("udday", "开单时间", 1900).nullAs("0"),
                          report::DateColumn("udjztime", "结帐时间", 1900).nullAs("0")};
    } else {
        // A summary row may already combine several units, so its quantities name two unit
        // columns. An item sold as 份 and 瓶 has different values in deunit and deunitmax, which
        // marks its quantity as unfit for a total. The averages are computed from the row's sums
        // and are not selected by the statement.
        layout.columns = {
            report::TextColumn("usname", "商品类", 2000),
            report::TextColumn("spname_cn", "商品名称", 3000),
            report::QuantityColumn("demany", "数量", 850).nullAs("0").inUnits({"deunit", "deunitmax"}),
            report::MoneyColumn("dejine", "折前金额", 850).nullAs("0"),
            report::ComputedColumn("平均折前单价", 1200, DetailAverage("dejine")).nullAs("0"),
            report::MoneyColumn("dezhjine", "折后金额", 850).nullAs("0"),
            report::ComputedColumn("平均折后单价", 1200, DetailAverage("dezhjine")).nullAs("0"),
            report::QuantityColumn("demany2", "辅助数量", 850)
                .nullAs("0")
                .inUnits({"deunit2", "deunit2max"})};
    }
    // Applies to both variants, as the category is the first column in each. The level below
    // closes on usrfnbr, which both statements select although no column shows it.
    layout.columns[0].merge = true;
    // A category closes by its key: two categories of one name keep their own subtotals.
    layout.levels = {report::GroupLevel{QStringLiteral("usrfnbr"), QStringLiteral("小计："), 0, {0}}};
    layout.subtotalsWhenEmpty = true;
    return layout;
}

QString SalesDetailExport(const report::ReportForm &form, const report::ReportFilters &filters,
                          report::WorkbookFill *fill) {
    const SalesDetailRun run = SalesDetailRunOf(filters);
    report::ExportTake take = report::TakeExport(form, filters, SalesDetailHeads(run));
    if (!take.ok())
        return take.status;
    *fill = SalesDetailWorkbook(run, std::move(take), report::WorkbookGroupLevels(form.grid()->layout()));
    fill->filterText = SalesDetailFilterText(run);
    return QString(db::kOk);
}

SalesDetailForm::SalesDetailForm(const QDateTime &clock, QWidget *parent)
    : report::ReportForm(kSalesDetailForm, kSalesDetailForm, parent) {
    dataSet_ = addFilterCombo(kDataSet, QStringLiteral("统计项目"));
    dataSet_->clear();
    dataSet_->addItems({QStringLiteral("销售数据"), QStringLiteral("赠送数据"), QStringLiteral("取消数据"),
                        QStringLiteral("销售+赠送数据")});
    dataSet_->setCurrentIndex(0);
    type_ = addTypeCombo(kType);
    addTextBox(kItem, QStringLiteral("商品"));
    addStaffBox(kWaiter, QStringLiteral("服务员"));
    addStaffBox(kCashier, QStringLiteral("收银员"));
    addStaffBox(kOrderTaker, QStringLiteral("开单人"));
    // In the order the query asks them: the first list with nothing ticked is the one refused.
    categories_ = addTickList(QStringLiteral("商品类别"), kCategories, QStringLiteral("Check1"),
                              QStringLiteral("商品类别"), 2000);
    areaGroups_ = addTickList(QStringLiteral("区域"), kAreaGroups, QStringLiteral("Check2"),
                              QStringLiteral("区域名称"), 2000);
    departments_ = addTickList(QStringLiteral("部门"), kDepartments, QStringLiteral("Check3"),
                               QStringLiteral("部门名称"), 2000);
    methods_ = addTickList(QStringLiteral("付款方式"), kMethods, QStringLiteral("Check4"),
                           QStringLiteral("付款方式"), 2000);

    // The filters on the first line; the time window on the second, closed by the buttons; the tick
    // lists down the left.
    report::FormFrame frame;
    frame.printCaption = QStringLiteral("打印EXCEL");
    frame.arrangement = report::FormArrangement::TwoLines;
    frame.typeWithFilters = true;
    setFrame(frame);
    // The button must exist before the connection below is made, because that handler uses ticket_
    // whenever the type changes.
    ticket_ = addButton(QStringLiteral("Command1"), QStringLiteral("打印小票"));
    connect(ticket_, &QPushButton::clicked, this, &SalesDetailForm::queueTicket);
    // The ticket is the summary's: "明细" greys it out.
    connect(type_, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { ticket_->setEnabled(text != report::kDetail); });

    openOnWindow(report::CurrentBusinessDay(clock));
    // The filters are turned into a run once, and the inner function holds its own copy, so later
    // changes to the controls cannot reach a query that is under way. Taking the layout from the
    // same run keeps the grid's columns in step with the selected ones.
    setQuery([](const report::ReportFilters &f) {
        const SalesDetailRun run = SalesDetailRunOf(f);
        return report::ReportQuery{SalesDetailLayout(run.detail),
                                   [run](const report::RunToken &) { return RunSalesDetail(run); }};
    });
    FitTickListsToColumns(this);
    setWorkbookExport(SalesDetailExport);
    load();
}

void SalesDetailForm::queueTicket() {
    if (busy())
        return;
    if (!filled() || grid()->dataRowCount() == 0) {
        platform::ShowMessage(kNothingToPrint, QStringLiteral("错误信息"), this);
        return;
    }
    // The controls as they stand at the click, whichever run filled the grid: its lists in the query's
    // order, then the type, since the ticket is the summary's (the button is greyed out for "明细").
    if (const QString refused = TicketListRefusal({categories_, areaGroups_, departments_, methods_});
        !refused.isEmpty()) {
        platform::ShowMessage(refused, QStringLiteral("信息"), this);
        return;
    }
    // The button is disabled for the detail type, but queueTicket is public and can be called
    // directly, so the type is tested here too.
    if (type_->currentText() != report::kSummary)
        return;
    platform::ShownFailure(QueueSalesDetailTicket(SalesDetailRunOf(currentFilters()),
                                                  session::CurrentUser().name, LocalTicketPrinter()),
                           this);
}

void SalesDetailForm::fitWindow(const QSize &available) {
    resize(DeskReportSize(this, this, {SalesDetailLayout(false), SalesDetailLayout(true)}, available));
}

void SalesDetailForm::load() {
    QString status;
    // Each entry gives the list, its reader, the shown name's column and the key's column, in that
    // order. Swapping the last two would still compile, but the lists would show keys and filter
    // by names.
    const struct {
        report::TickList *list;
        std::shared_ptr<db::RecordSet> (*read)(QString *);
        const char *name, *key;
    } lists[] = {{categories_, ReadDetailCategories, "usname", "usrfnbr"},
                 {areaGroups_, ReadAreaGroups, "sfname", "sfrfnbr"},
                 {departments_, ReadDetailDepartments, "fkname", "fkrfnbr"},
                 {methods_, db::ReadPaymentMethodList, "ujname", "ujrfnbr"}};
    for (const auto &l : lists) {
        const auto rows = l.read(&status);
        // Tested before *rows is used. A failed read ends the loading, so the lists after it stay
        // unfilled and nothing gets ticked here.
        if (platform::ShownFailure(status, this))
            return;
        l.list->setRows(*rows, QString::fromLatin1(l.name), QString::fromLatin1(l.key));
    }
    // A second pass, so that ticking starts only once all four lists are filled. Fully ticked
    // lists set no condition, so the form opens with the widest selection.
    for (const auto &l : lists)
        l.list->tickAll(true);
}

} // namespace lumora::frontcounter
