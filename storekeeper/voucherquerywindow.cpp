// The frame of the storeroom's voucher query windows (see voucherquerywindow.h).
#include "storekeeper/voucherquerywindow.h"

#include "db/settings.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "report/company.h"
#include "report/workbookexport.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/settlementrecords.h"
#include "storekeeper/queryperiod.h"
#include "storekeeper/stockfigures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimeEdit>

namespace lumora::storekeeper {

namespace {

// runQuery writes the period under these names and open passes the same two keys to
// RememberedTime. They carry no voucher type, so the windows built on this frame share one period.
const QString kSection = QStringLiteral("设置");
const QString kStartKey = QStringLiteral("开始时间");
const QString kEndKey = QStringLiteral("截止时间");
const QString kInfo = QStringLiteral("信息");

} // namespace

// The two lists run in parallel: the same index in names and keys is one choice. Each change must
// touch both, or a shown name would filter by another entry's key. The entry for all stands at
// index 0 in both.
void ChoicePair::reset() {
    names->clear();
    keys->clear();
    names->addItem(stock::kAllChoice);
    keys->addItem(stock::kAllChoice);
}

void ChoicePair::append(const QString &key, const QString &name) {
    names->addItem(name);
    keys->addItem(key);
}

// Appends to what is there, so reset has to come first; otherwise old entries stay and the entry
// for all is missing. Afterwards index 0 is chosen.
void ChoicePair::fill(const QVector<stock::Choice> &choices) {
    for (const stock::Choice &c : choices)
        append(c.key, c.name);
    select(0);
}

// Setting an index from code does not emit activated, so no query starts while the lists are being
// filled.
void ChoicePair::select(int i) {
    names->setCurrentIndex(i);
    keys->setCurrentIndex(i);
}

bool ChoicePair::empty() const {
    return keys->count() == 0;
}

// With the first entry chosen this is the text of kAllChoice, not an empty string, and it goes
// into the filter like that.
QString ChoicePair::key() const {
    return keys->currentText();
}

// Builds only the filter row, and the storeroom pair if the look brings a reader for it. A derived
// constructor adds its own pairs and then calls finish. Calling finish from here would reach this
// class's virtual methods instead of the derived ones.
VoucherQueryWindow::VoucherQueryWindow(Look look, QWidget *parent) : QWidget(parent), look_(std::move(look)) {
    setObjectName(look_.caption);
    setWindowTitle(look_.caption);
    grid_ = new QGridLayout(this);
    filters_ = new QHBoxLayout;
    grid_->addLayout(filters_, 0, 0, 1, 2);
    if (look_.readRooms)
        rooms_ = addPair(QStringLiteral("Label6"), QStringLiteral("库房"), QStringLiteral("Combo2"),
                         QStringLiteral("Combo3"));
}

// The default serves windows with the single storeroom pair; without a reader there is nothing to
// load and that counts as success. A window with pairs of its own overrides this together with
// completeFilter.
bool VoucherQueryWindow::loadChoices() {
    if (!look_.readRooms)
        return true;
    rooms_.reset();
    QVector<stock::Choice> rooms;
    if (platform::ShownFailure(look_.readRooms(session::CurrentUser().key, &rooms), this))
        return false;
    rooms_.fill(rooms);
    return true;
}

bool VoucherQueryWindow::completeFilter(stock::VoucherFilter *filter) const {
    if (!look_.readRooms)
        return true;
    if (rooms_.empty())
        return false;
    filter->storeroom = rooms_.key();
    return true;
}

// Makes a visible name list with a hidden key list beside it. Both are children of the window, so
// the returned pair only points at them and copying it is harmless.
ChoicePair VoucherQueryWindow::addPair(const QString &label, const QString &caption, const QString &names,
                                       const QString &keys, std::function<void()> chosen) {
    filters_->addWidget(platform::NamedLabel(label, caption, this));
    ChoicePair p{platform::NamedList(names, this), platform::NamedList(keys, this)};
    p.keys->hide();
    filters_->addWidget(p.names);
    connect(p.names, qOverload<int>(&QComboBox::activated), this,
            [this, keys = p.keys, chosen = std::move(chosen)](int i) {
                keys->setCurrentIndex(i);
                if (chosen)
                    chosen();
                runQuery();
            });
    return p;
}

// Builds everything below the filter pairs, connects it and opens the window. It must be called
// once, as the last step of the derived constructor, because lineGrid, loadChoices and
// completeFilter are reached from here through virtual calls.
void VoucherQueryWindow::finish() {
    filters_->addWidget(platform::NamedLabel(QStringLiteral("Label10"), QStringLiteral("单号"), this));
    number_ = platform::NamedBox(QStringLiteral("Text9"), this);
    filters_->addWidget(number_);
    filters_->addWidget(platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("状态"), this));
    state_ = platform::NamedList(QStringLiteral("Combo1"), this);
    state_->setEditable(true);
    // Text typed into the state box is not added to its list, but runQuery reads the box's current
    // text and so filters by whatever was typed.
    state_->setInsertPolicy(QComboBox::NoInsert);
    filters_->addWidget(state_);
    filters_->addStretch(1);

    auto *period = new QHBoxLayout;
    period->addWidget(platform::NamedLabel(QStringLiteral("Label11"), QStringLiteral("开始时间"), this));
    startDate_ = AddDateBox(this, QStringLiteral("DTPicker1"), period);
    startTime_ = AddTimeBox(this, QStringLiteral("DTPicker2"), period);
    period->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("截止时间"), this));
    endDate_ = AddDateBox(this, QStringLiteral("DTPicker3"), period);
    endTime_ = AddTimeBox(this, QStringLiteral("DTPicker4"), period);
    auto *query = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("查询"), this);
    auto *voidIt = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("作废"), this);
    auto *print = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("打印"), this);
    auto *exit = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    for (QPushButton *b : {query, voidIt, print, exit})
        period->addWidget(b);
    period->addStretch(1);
    grid_->addLayout(period, 1, 0, 1, 2);

    listCount_ = platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("共 0 条"), this);
    grid_->addWidget(listCount_, 2, 0);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("DataGrid1"));
    model_ = new platform::RecordSetModel(list_);
    platform::SetUpListGrid(list_, model_);
    grid_->addWidget(list_, 3, 0, 1, 2);
    lineCount_ = platform::NamedLabel(QStringLiteral("Label4"), QStringLiteral("共 0 条"), this);
    grid_->addWidget(lineCount_, 4, 0);
    busy_ = platform::NamedLabel(look_.busyLabel, QStringLiteral("系统正在操作，请稍候..."), this);
    busy_->hide();
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    progress_->hide();
    auto *busyRow = new QHBoxLayout;
    busyRow->addWidget(busy_);
    busyRow->addWidget(progress_);
    grid_->addLayout(busyRow, 4, 1);
    exports_ = new report::ExportDisplay(print, this);
    exports_->useWindowsBusyDisplay(busy_, progress_);
    exports_->setFailureTitle(QStringLiteral("错误信息"));
    // The column count comes from the derived window's headings; showLines sets it again on each
    // fill.
    lines_ = new QTableWidget(0, static_cast<int>(lineGrid().captions.size()), this);
    lines_->setObjectName(QStringLiteral("MSFlexGrid1"));
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->addWidget(lines_, 5, 0, 1, 2);
    grid_->setRowStretch(3, 1);
    grid_->setRowStretch(5, 1);

    connect(query, &QPushButton::clicked, this, [this] { runQuery(); });
    connect(voidIt, &QPushButton::clicked, this, [this] { voidCurrent(); });
    connect(print, &QPushButton::clicked, this, [this] { printCurrent(); });
    connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    connect(state_, qOverload<int>(&QComboBox::activated), this, [this](int) { runQuery(); });
    // The selection model exists only once the grid has its model, so this connection must come
    // after SetUpListGrid. Queries swap the record set inside the same model, which keeps the
    // connection alive.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &) { showLines(); });
    open();
}

// Without a remembered period the window covers today from 00:00:00 to 23:59:59. If the choices
// cannot be loaded, it stays open with an empty state list and without a first query.
void VoucherQueryWindow::open() {
    const QDate today = QDate::currentDate();
    const QDateTime start = RememberedTime(kStartKey, QDateTime(today, QTime(0, 0)));
    const QDateTime end = RememberedTime(kEndKey, QDateTime(today, QTime(23, 59, 59)));
    startDate_->setDate(start.date());
    startTime_->setTime(start.time());
    endDate_->setDate(end.date());
    endTime_->setTime(end.time());
    if (!loadChoices())
        return;
    state_->addItems({stock::kAllChoice, stock::kValid, stock::kVoid});
    // Index 1 is kValid, so the first listing asks for valid vouchers. The call does not emit
    // activated, hence the explicit query after it.
    state_->setCurrentIndex(1);
    runQuery();
}

// The common path behind the query button, each choice in a filter list, opening the window and a
// finished void.
void VoucherQueryWindow::runQuery() {
    stock::VoucherFilter filter;
    filter.type = look_.type;
    filter.start = QDateTime(startDate_->date(), startTime_->time()).toString(stock::kStockTimeFormat);
    filter.end = QDateTime(endDate_->date(), endTime_->time()).toString(stock::kStockTimeFormat);
    // The period is stored before the filter is checked, so it is remembered even when the query
    // is not run or fails.
    db::WriteIniKeys({{kSection, kStartKey, filter.start}, {kSection, kEndKey, filter.end}});
    if (!completeFilter(&filter))
        return;
    filter.number = number_->text();
    filter.state = state_->currentText();
    // A failed query leaves the listing as it was, and in sight.
    QString status;
    auto rows = QueryVouchers(filter, session::CurrentUser().key, &status);
    if (platform::ShownFailure(status, this))
        return;
    list_->hide();
    model_->setRecordSet(rows);
    platform::SetGridColumns(list_, model_, look_.columns);
    list_->show();
    listCount_->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
    // Selecting the first row also makes it current, which gives voiding and printing a voucher to
    // work on right after a query.
    if (rows->recordCount() > 0)
        list_->selectRow(0);
    // Whatever the listing shows now, no line of the voucher shown before stays.
    showLines();
}

// Reads a field of the current row by its position in ListingFields, so the model's columns must
// keep that order. No current row, an empty listing or a field the layout does not list all give
// an empty string, which callers take as "no voucher" or "no such name".
QString VoucherQueryWindow::current(const QString &field) const {
    const QModelIndex index = list_->currentIndex();
    const int column = ListingFields(look_.layout).indexOf(field);
    if (!index.isValid() || model_->rowCount() == 0 || column < 0)
        return {};
    return model_->data(model_->index(index.row(), column)).toString().trimmed();
}

// By default no cells are merged. showLines calls this once all cells are in place, so an override
// can rely on the items being there.
void VoucherQueryWindow::spanLines(QTableWidget *, const QVector<QStringList> &, int) {}

void VoucherQueryWindow::showLines() {
    // The grid and the lines kept for the print are emptied first, so that neither ever shows
    // another voucher's lines: without a current voucher, or after a failed read, only the heading
    // stays.
    forgetLines();
    const LineGrid look = lineGrid();
    const int columns = static_cast<int>(look.captions.size());
    lines_->clear();
    lines_->clearSpans();
    lines_->setColumnCount(columns);
    lines_->setRowCount(0);
    lines_->setHorizontalHeaderLabels(look.captions);
    // The widths are given in twips and divided down to pixels. A heading without a width gets 0.
    for (int c = 0; c < columns; ++c)
        lines_->setColumnWidth(c, look.widths.value(c) / platform::kTwipsPerPixel);
    lineCount_->setText(QStringLiteral("共 0 条"));
    const QString key = current(QStringLiteral("ylmarfnbr"));
    if (key.isEmpty())
        return;
    QVector<QStringList> rows;
    int count = 0;
    if (platform::ShownFailure(readLines(key, &rows, &count), this)) {
        // The failed read may already have put lines into the store kept for the print, so they
        // are dropped a second time.
        forgetLines();
        return;
    }
    busy_->show();
    progress_->show();
    progress_->setValue(2);
    lines_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < columns; ++c) {
            // A row shorter than the headings gets empty cells for the rest.
            auto *cell = new QTableWidgetItem(rows[r].value(c));
            cell->setForeground(Qt::black);
            lines_->setItem(r, c, cell);
        }
        // Only the first count rows move the bar; rows beyond them, such as totals, leave it where
        // it is. With a count of 4 it goes 25, 50, 75, 100. The test also keeps a count of 0 from
        // being divided by.
        if (r < count)
            progress_->setValue((r + 1) * 100 / count);
    }
    spanLines(lines_, rows, count);
    platform::WidenColumnsToTexts(lines_);
    busy_->hide();
    progress_->hide();
    lineCount_->setText(QStringLiteral("共 %1 条").arg(count));
}

// Runs the checks and questions in a fixed order and stops at the first refusal or at any answer
// but the agreeing one. VoidVoucher is called only when all of them have passed.
void VoucherQueryWindow::voidCurrent() {
    const QString key = current(QStringLiteral("ylmarfnbr"));
    if (key.isEmpty())
        return;
    const QString user = session::CurrentUser().key;
    // A paid voucher is refused before anything is asked.
    if (platform::ShownFailure(stock::VoidPaymentRefusal(key, user).status, this))
        return;
    if (platform::AskQuestion(stock::kVoidVoucherQuestion, QMessageBox::Ok | QMessageBox::Cancel, kInfo,
                              this) != QMessageBox::Ok)
        return;
    // Filled by the call below, and looked at in one of two places further down, depending on the
    // type's rule.
    bool isVoid = false;
    if (platform::ShownFailure(stock::VoidLockRefusal(key, user, &isVoid).status, this))
        return;
    const VoidRule rule = voidRule();
    // Most types end here for a void voucher. Where the rule asks about later vouchers first, the
    // same notice waits until after that question.
    if (!rule.asksLaterFirst && isVoid) {
        platform::ShowMessage(stock::kVoucherAlreadyVoid, kInfo, this);
        return;
    }
    if (rule.asksLater) {
        bool later = false;
        if (platform::ShownFailure(stock::LaterValidVoucherExists(key, &later), this))
            return;
        // Closing the box counts like No, since only Yes goes on.
        if (later && platform::AskQuestion(stock::kLaterVouchersQuestion, QMessageBox::Yes | QMessageBox::No,
                                           kInfo, this) != QMessageBox::Yes)
            return;
    }
    if (rule.asksLaterFirst && isVoid) {
        platform::ShowMessage(stock::kVoucherAlreadyVoid, kInfo, this);
        return;
    }
    if (platform::ShownFailure(stock::VoidVoucher(key, user).status, this))
        return;
    platform::ShowMessage(rule.voided, kInfo, this);
    // Lists the vouchers again under the same filter, so the state just changed is read anew and
    // the line grid follows the new current row.
    runQuery();
}

// Prints the current voucher from what the window already holds: the head from the listing row,
// the lines as showLines last read them. Only the company name is read anew.
void VoucherQueryWindow::printCurrent() {
    PrintHead head;
    head.key = current(QStringLiteral("ylmarfnbr"));
    if (head.key.isEmpty()) {
        platform::ShowMessage(stock::kChooseRecordToPrint, QStringLiteral("错误信息"), this);
        return;
    }
    if (platform::ShownFailure(report::ReadCompanyName(&head.companyName), this))
        return;
    const QString at = current(QStringLiteral("ylmadate"));
    // Listing text that does not parse as an ISO date is printed unchanged instead of being lost.
    const QDateTime when = QDateTime::fromString(at, Qt::ISODate);
    head.at = when.isValid() ? when.toString(stock::kStockTimeFormat) : at;
    head.handler = current(QStringLiteral("ylmajsr"));
    head.printedAt = QDateTime::currentDateTime();
    exports_->start(workbook(head));
}

// Captions and widths go together by position, and the rows from VoucherLineRows must bring their
// cells in this same order.
VoucherQueryWindow::LineGrid VoucherLinesQueryWindow::lineGrid() const {
    return {{QStringLiteral("商品名称"), QStringLiteral("单位"), QStringLiteral("数量"),
             QStringLiteral("单价"), QStringLiteral("金额"), QStringLiteral("辅助单位"),
             QStringLiteral("辅助数量")},
            {5100, 1500, 1500, 1500, 1500, 1500, 1500}};
}

// lines_ here is the list of voucher lines, not the table widget that the frame keeps under the
// same name. It stays filled after the grid is drawn because printOf takes the lines from it. Rows
// and count are set even when the read fails; showLines then ignores them. The count is that of
// the lines, and the rows may be more.
QString VoucherLinesQueryWindow::readLines(const QString &key, QVector<QStringList> *rows, int *count) {
    const QString status = ReadVoucherLines(key, session::CurrentUser().key, &lines_);
    *rows = VoucherLineRows(lines_);
    *count = static_cast<int>(lines_.size());
    return status;
}

// Asks for all four names whatever the type is. Those the listing does not carry come back empty
// from current, and VoucherWorkbook uses only the ones that belong to the type.
VoucherPrint VoucherLinesQueryWindow::printOf(const PrintHead &head, const QString &type) const {
    VoucherPrint print;
    print.type = type;
    print.companyName = head.companyName;
    print.key = head.key;
    print.at = head.at;
    print.handler = head.handler;
    print.supplierName = current(QStringLiteral("hgname"));
    print.roomName = current(QStringLiteral("fkname"));
    print.startName = current(QStringLiteral("startname"));
    print.toName = current(QStringLiteral("toname"));
    print.printedAt = head.printedAt;
    print.lines = lines_;
    return print;
}

} // namespace lumora::storekeeper
