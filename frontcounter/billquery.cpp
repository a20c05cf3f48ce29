/*
 * Sets up the bill query on top of report::ReportForm: the constructor names the controls, adds
 * the filters and hands the base class callbacks that build the list query and the query for the
 * lines of one bill. A run gathers the typed texts and the keys of the two lists into a
 * BillQueryFilter. Reprint and restore both start from currentBill(), which reads the grid's
 * current row by column position and so depends on the order in BillListLayout(). RunBillQuery()
 * wraps the form in a modal dialog, which restore() closes through window().
 */
#include "frontcounter/billquery.h"

#include "frontcounter/billrestoreform.h"
#include "frontcounter/frontdeskreport.h"
#include "frontcounter/frontdeskstatements.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/menuguard.h"
#include "session/session.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::frontcounter {

namespace {

// These names serve twice: the constructor gives them to the boxes and filterOf() reads the typed
// texts by them, so both places must use the same constant.
const QString kBill = QStringLiteral("Text1"), kWaiter = QStringLiteral("Text2"),
              kOpener = QStringLiteral("Text3"), kCashier = QStringLiteral("Text4");

// The two keys come first with no caption and width 0; the constructor also lists them as hidden
// fields.
report::GridLayout LinesLayout() {
    report::GridLayout layout;
    layout.columns = {report::TextColumn("derfnbr", "", 0),
                      report::TextColumn("deudnbr", "", 0),
                      report::TextColumn("despname", "商品名称", 1500),
                      report::TextColumn("deunit", "单位", 1000),
                      report::MoneyColumn("deprice", "单价", 1000),
                      report::MoneyColumn("dejiajia", "加价", 1000),
                      report::QuantityColumn("demany", "数量", 1000),
                      report::MoneyColumn("dejine", "折前金额", 1000),
                      report::MoneyColumn("dezhjine", "折后金额", 1000),
                      report::RateColumn("dezkl", "折扣率", 800),
                      report::TextColumn("dezuofa", "做法", 4000),
                      report::TextColumn("deczyname", "点菜员", 1000)};
    layout.totalRow = false;
    return layout;
}

QString LinesText(int lines) {
    return QStringLiteral("帐单明细 ") + report::RowCountText(lines);
}

} // namespace

// currentBill() reads the bill key from position 0 and the table key from position 12, the hidden
// udtwh at the end. A column inserted before it moves that position and has to be followed there.
report::GridLayout BillListLayout() {
    report::GridLayout layout;
    layout.columns = {report::TextColumn("udrfnbr", "帐单号", 1600),
                      report::TextColumn("udthtainum", "台位号", 1000),
                      report::TextColumn("udwaiter", "服务员", 900),
                      report::TextColumn("uddcczy", "开单人", 900),
                      report::TextColumn("udssy", "收银员", 900),
                      report::DateColumn("udday", "帐单时间", 1800),
                      report::DateColumn("udjztime", "结帐时间", 1800),
                      report::MoneyColumn("udysjine", "折前金额", 850),
                      report::MoneyColumn("udzhjine", "折后金额", 850),
                      report::MoneyColumn("udssjine", "实收金额", 850),
                      report::MoneyColumn("udml", "抹零", 850),
                      report::TextColumn("uddesc", "备注", 1000),
                      report::TextColumn("udtwh", "", 0)};
    layout.totalRow = false;
    return layout;
}

// When the area groups can't be read the constructor ends early: the failure has been shown, the
// callbacks are already set, and the change of group stays unconnected.
BillQueryForm::BillQueryForm(const QDateTime &clock, QWidget *parent)
    : report::ReportForm(kBillQueryForm, QStringLiteral("帐单查询"), parent),
      restoreCall_([](const QString &bill, const QString &table, QWidget *owner) {
          RunBillRestore(bill, table, owner);
      }) {
    report::FormFrame frame;
    frame.queryName = QStringLiteral("Command2");
    frame.printName = QStringLiteral("Command1");
    frame.printCaption = kReprintKind;
    frame.exitName = QStringLiteral("Command4");
    frame.gridName = QStringLiteral("DataGrid1");
    frame.detailGridName = QStringLiteral("DataGrid2");
    frame.countName = QStringLiteral("Label1");
    frame.countWords = QStringLiteral("帐单列表 ");
    setFrame(frame);
    openOnWindow(report::CurrentBusinessDay(clock));
    groups_ = addFilterCombo(QStringLiteral("Combo3"), QStringLiteral("区域"));
    tables_ = addFilterCombo(QStringLiteral("Combo2"), QStringLiteral("台位"));
    addStaffBox(kWaiter, QStringLiteral("服务员"));
    addStaffBox(kOpener, QStringLiteral("开单人"));
    addStaffBox(kCashier, QStringLiteral("收银员"));
    addTextBox(kBill, QStringLiteral("帐单号"));

    auto *restoreButton = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("恢复"), this);
    filterRow()->addWidget(restoreButton);
    connect(restoreButton, &QPushButton::clicked, this, [this] { restore(); });
    lines_ = platform::NamedLabel(QStringLiteral("Label2"), LinesText(0), this);
    mainLayout()->addWidget(lines_);

    setHiddenFields({QStringLiteral("udtwh"), QStringLiteral("derfnbr"), QStringLiteral("deudnbr")});
    // The filter is read from the widgets here and captured by value, so the run works on the
    // filters as they stood at its start and touches no widget.
    setQuery([this](const report::ReportFilters &f) {
        const BillQueryFilter filter = filterOf(f);
        return report::ReportQuery{BillListLayout(),
                                   [filter](const report::RunToken &) { return RunBillList(filter); }};
    });
    // The bill key is copied out of the row before the run, so the lines query doesn't depend on
    // the grid keeping that row.
    setDetailQuery([](const report::ReportGrid &grid, int row, const report::ReportFilters &) {
        const QString bill = grid.text(row, 0);
        return report::DetailQuery{LinesLayout(),
                                   [bill](const report::RunToken &) { return RunBillLines(bill); }};
    });
    // Model row 0 is the first data row. Making it current points the list at a bill as soon as a
    // result is in; an empty result leaves no bill and a count of 0.
    setResultHook([this](const report::RunResult &, const report::ReportFilters &) {
        lines_->setText(LinesText(0));
        if (grid()->dataRowCount() > 0)
            grid()->setCurrentIndex(grid()->model()->index(0, 0));
    });
    // A query empties the list: no bill, and so no lines, until its rows are in.
    connect(this, &report::ReportForm::runStarted, this, [this] { lines_->setText(LinesText(0)); });
    connect(this, &report::ReportForm::detailFinished, this,
            [this](bool) { lines_->setText(LinesText(detailGrid()->dataRowCount())); });
    // The frame's print button carries the reprint here. The callback gets the form const while
    // reprint() is not, hence the cast, and since reprint() shows its own outcome the answer is OK
    // in each case.
    setExport([](const report::ReportForm &form, const report::ReportFilters &) {
        const_cast<BillQueryForm &>(static_cast<const BillQueryForm &>(form)).reprint();
        return QString(db::kOk);
    });
    setRunOnOpen(true);

    QString status;
    const auto groups = ReadAreaGroups(&status);
    if (platform::ShownFailure(status, this))
        return;
    setComboRows(groups_, *groups, QStringLiteral("sfname"));
    // Entry 0 stands for all groups and gets no key here, so record i belongs to entry i + 1: the
    // first record's key goes to entry 1. An entry without a key later reads as an empty string,
    // which sets no condition.
    for (int i = 0; i < groups->recordCount(); ++i)
        groups_->setItemData(i + 1, groups->rows()[i].value(0).toString().trimmed());
    // Connected after the list is filled, so filling it doesn't read the tables; the one direct
    // call below does that for the starting entry.
    connect(groups_, &QComboBox::currentIndexChanged, this, [this] { fillTables(); });
    fillTables();
}

// Refills the table list for the chosen group, which drops the table chosen before. After a failed
// read the list holds just the entry for all tables, with none current.
void BillQueryForm::fillTables() {
    const QString group = groups_->currentData().toString();
    QString status;
    const auto rows = ReadGroupTables(group, &status);
    tables_->clear();
    tables_->addItem(report::kAllEntries);
    if (platform::ShownFailure(status, this)) {
        tables_->setCurrentIndex(-1);
        return;
    }
    for (const QVariantList &row : rows->rows())
        tables_->addItem(row.value(1).toString(), row.value(0).toString().trimmed());
    tables_->setCurrentIndex(0);
}

// Window and texts come from the run's filters, the two keys straight from the lists. A list on
// its first entry or with no current entry gives an empty key.
BillQueryFilter BillQueryForm::filterOf(const report::ReportFilters &f) const {
    BillQueryFilter filter;
    filter.window = f.window;
    filter.groupKey = groups_->currentData().toString();
    filter.tableKey = tables_->currentData().toString();
    filter.bill = f.text(kBill);
    filter.waiter = f.text(kWaiter);
    filter.opener = f.text(kOpener);
    filter.cashier = f.text(kCashier);
    return filter;
}

// Writes the two keys only when it answers true; the callers' strings stay untouched otherwise.
bool BillQueryForm::currentBill(QString *billKey, QString *tableKey) const {
    if (!filled())
        return false;
    // The grid's own row numbers are one above the model's, as row 0 is not data. No current index
    // gives -1 + 1 = 0, which the next test refuses; model row 0 gives 1.
    const int row = grid()->currentIndex().row() + 1;
    if (row <= 0 || row >= grid()->rows() || grid()->kind(row) != report::RowKind::Data)
        return false;
    *billKey = grid()->text(row, 0).trimmed();
    *tableKey = grid()->text(row, 12).trimmed();
    return true;
}

void BillQueryForm::reprint() {
    QString bill, table;
    if (!currentBill(&bill, &table))
        return;
    const QString status = QueueBillReprint(bill, table, session::CurrentUser().name);
    platform::ShowMessage(db::IsOk(status) ? kReprintSent : status, QStringLiteral("信息"), this);
}

// The right is asked for before the bill is looked up, so a person without it gets no further even
// with a bill chosen.
void BillQueryForm::restore() {
    if (!session::Allowed(QStringLiteral("rt000057"), QStringLiteral("恢复帐单"), this))
        return;
    QString bill, table;
    if (!currentBill(&bill, &table))
        return;
    restoreCall_(bill, table, this);
    // Inside RunBillQuery() the top-level window is the dialog, and closing the form alone would
    // leave that dialog open. Standing alone, the form closes itself. This happens whether or not
    // the bill was restored, as the call returns nothing.
    if (auto *dialog = qobject_cast<QDialog *>(QWidget::window()); dialog)
        dialog->accept();
    else
        close();
}

void RunBillQuery(QWidget *parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgzhangdanchaxun"));
    dialog.setWindowTitle(QStringLiteral("帐单查询"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *form = new BillQueryForm(QDateTime::currentDateTime(), &dialog);
    layout->addWidget(form);
    // Sized as the desk's reports are: the filters at their widths, both grids' columns, on its screen.
    dialog.resize(DeskReportSize(&dialog, form, {BillListLayout(), LinesLayout()},
                                 AvailableScreenSize(parent, &dialog)));
    // The exit button is found by the name the constructor put into the frame as exitName. The two
    // names must match, or there is no button to connect.
    QObject::connect(form->findChild<QPushButton *>(QStringLiteral("Command4")), &QPushButton::clicked,
                     &dialog, &QDialog::reject);
    dialog.exec();
}

} // namespace lumora::frontcounter
