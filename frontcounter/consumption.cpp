/*
 * Builds the report form that lists payments for a time window, narrowed by a member text and two
 * tick lists, and prints the same selection as a ticket. The constructor adds the controls,
 * registers the query and then fills the lists from the database. Grid and ticket both turn the
 * form's filters into a run through one function, so a new filter has to be added there to reach
 * both.
 */
#include "frontcounter/consumption.h"

#include "db/masterlists.h"
#include "frontcounter/frontdeskreport.h"
#include "frontcounter/frontdeskstatements.h"
#include "frontcounter/salesdetailstatements.h"
#include "platform/messages.h"

#include <QPushButton>

namespace lumora::frontcounter {

namespace {

// These keys tie a control to its filter: the constructor adds the control under the key and
// ConsumptionRunOf reads it back under the same one, so both sides must use the constant.
const QString kMember = QStringLiteral("Text1");
const QString kAreaGroups = QStringLiteral("ListView1");
const QString kMethods = QStringLiteral("ListView5");

} // namespace

ConsumptionRun ConsumptionRunOf(const report::ReportFilters &f) {
    ConsumptionRun run;
    run.window = f.window;
    run.member = f.text(kMember);
    run.areaGroups = f.tick(kAreaGroups);
    run.methods = f.tick(kMethods);
    return run;
}

// With three payments the caption reads "共 5 条": three rows, the total and the empty row.
report::GridLayout ConsumptionLayout() {
    report::GridLayout layout;
    layout.columns = {
        report::TextColumn(QStringLiteral("syhuiyuanname"), QStringLiteral("会员名称"), 2900).merged(),
        report::TextColumn(QStringLiteral("udthtainum"), QStringLiteral("台位"), 1300),
        report::MoneyColumn(QStringLiteral("amount"), QStringLiteral("金额"), 1000),
        report::TextColumn(QStringLiteral("syudnbr"), QStringLiteral("账单号"), 1500),
        report::TextColumn(QStringLiteral("syfkfs"), QStringLiteral("付款方式"), 1000),
        report::TextColumn(QStringLiteral("sydesc"), QStringLiteral("签单人"), 1500),
        report::TextColumn(QStringLiteral("sytime"), QStringLiteral("结账时间"), 1800)};
    // Index 6 is sytime, the last of the seven columns; inserting or reordering columns means
    // changing this index too.
    layout.columns[6].kind = report::ColumnKind::Date;
    layout.zeroTotalsWhenEmpty = true;
    // The payments, the total and an empty row: "共 N 条" counts the rows below the captions, n + 2.
    layout.blankRowBelowTotal = true;
    return layout;
}

ConsumptionForm::ConsumptionForm(const QDateTime &clock, QWidget *parent)
    : report::ReportForm(kConsumptionForm, kConsumptionForm, parent) {
    addTextBox(kMember, QStringLiteral("会员名称"));
    areaGroups_ = addTickList(QStringLiteral("区域"), kAreaGroups, QStringLiteral("Check2"),
                              QStringLiteral("区域名称"), 2000);
    methods_ = addTickList(QStringLiteral("付款方式"), kMethods, QStringLiteral("Check4"),
                           QStringLiteral("付款方式"), 2000);
    // The time window and the member box in one top row, the buttons under its end, the lists at the
    // left.
    report::FormFrame frame;
    frame.printButton = false;
    frame.arrangement = report::FormArrangement::OneRow;
    frame.windowFirst = true;
    setFrame(frame);
    ticket_ = addButton(QStringLiteral("Command1"), QStringLiteral("打印小票"));
    connect(ticket_, &QPushButton::clicked, this, &ConsumptionForm::queueTicket);

    FitTickListsToColumns(this);
    openOnWindow(report::CurrentBusinessDay(clock));
    // The inner lambda holds its own copy of the run, so it needs neither the filters nor the form
    // when it is called later.
    setQuery([](const report::ReportFilters &f) {
        const ConsumptionRun run = ConsumptionRunOf(f);
        return report::ReportQuery{ConsumptionLayout(),
                                   [run](const report::RunToken &) { return RunConsumption(run); }};
    });
    // Comes last because it fills the two tick lists created above.
    load();
}

void ConsumptionForm::queueTicket() {
    if (busy())
        return;
    // An empty grid counts as nothing to print, even after a run has filled it.
    if (!filled() || grid()->dataRowCount() == 0) {
        platform::ShowMessage(kNothingToPrint, QStringLiteral("错误信息"), this);
        return;
    }
    // The controls as they stand at the click, whichever run filled the grid.
    if (const QString refused = TicketListRefusal({areaGroups_, methods_}); !refused.isEmpty()) {
        platform::ShowMessage(refused, QStringLiteral("信息"), this);
        return;
    }
    platform::ShownFailure(QueueConsumptionTicket(ConsumptionRunOf(currentFilters()), LocalTicketPrinter()),
                           this);
}

void ConsumptionForm::fitWindow(const QSize &available) {
    resize(DeskReportSize(this, this, {ConsumptionLayout()}, available));
}

// Each list is dereferenced only once its status has shown no failure. Ticking waits until both
// reads succeed: if the payment methods fail, the areas stay listed but are not ticked here.
void ConsumptionForm::load() {
    QString status;
    const auto groups = ReadAreaGroups(&status);
    if (platform::ShownFailure(status, this))
        return;
    areaGroups_->setRows(*groups, QStringLiteral("sfname"), QStringLiteral("sfrfnbr"));
    const auto methods = db::ReadPaymentMethodList(&status);
    if (platform::ShownFailure(status, this))
        return;
    methods_->setRows(*methods, QStringLiteral("ujname"), QStringLiteral("ujrfnbr"));
    areaGroups_->tickAll(true);
    methods_->tickAll(true);
}

} // namespace lumora::frontcounter
