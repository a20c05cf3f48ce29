/*
 * Lists reservations by filter and acts on the current row of the list. The constructor builds the
 * controls, connects them and calls load(), which sets the defaults, fills the table lists and
 * runs the first query through Command1_Click(). The actions take their keys from the cells of the
 * grid, so they work on what was last listed, not on filters changed since. Cancelling goes
 * through CancelReasonDialog, which does the write itself, and the list is queried again
 * afterwards.
 */
#include "frontcounter/reservationquery.h"

#include "db/status.h"
#include "dining/counterprints.h"
#include "dining/reservations.h"
#include "frontcounter/deskcalls.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/menuguard.h"
#include "session/session.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace lumora::frontcounter {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;

namespace {

const QString kTitle = QStringLiteral("信息");
const auto kOkCancel = QMessageBox::Ok | QMessageBox::Cancel;

// Cells are read back by column number through the kRes constants, so the order here has to stay
// in step with them. The last two columns, with width 0, carry the bill and table keys that the
// actions need. The list is built on the first call and lives on, so returning a reference is
// fine.
const QVector<platform::GridColumn> &Columns() {
    static const QVector<platform::GridColumn> columns = {
        {QStringLiteral("预定台位"), 1000}, {QStringLiteral("预定时间"), 1800},
        {QStringLiteral("开单时间"), 1800}, {QStringLiteral("会员名称"), 1300},
        {QStringLiteral("人数"), 800},      {QStringLiteral("联系人"), 800},
        {QStringLiteral("电话"), 1500},     {QStringLiteral("手机"), 1500},
        {QStringLiteral("服务员"), 800},    {QStringLiteral("备注"), 2700},
        {QStringLiteral("账单编号"), 0},    {QStringLiteral("台位编号"), 0},
    };
    return columns;
}

QDateEdit *DateBox(const QString &name, QWidget *parent) {
    auto *box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setCalendarPopup(true);
    return box;
}

QTimeEdit *TimeBox(const QString &name, QWidget *parent) {
    auto *box = new QTimeEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return box;
}

// Not editable, so the text read from it is one of the entries added and never something typed.
QComboBox *ListBox(const QString &name, QWidget *parent) {
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    return box;
}

// Joins the two boxes into one text of the form yyyy-MM-dd HH:mm:ss; a time of 5:00 gives the
// ending 05:00:00. All parts are padded with zeros, so such texts sort in time order.
QString Moment(const QDateEdit *date, const QTimeEdit *time) {
    return date->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           time->time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// count_ is handed to the grid, so it must be initialised first. Members are initialised in the
// order the class declares them, which makes the order in the header matter.
ReservationQueryWindow::ReservationQueryWindow(QWidget *parent)
    : QDialog(parent), startDate_(DateBox(QStringLiteral("DTPicker1"), this)),
      startTime_(TimeBox(QStringLiteral("DTPicker2"), this)),
      endDate_(DateBox(QStringLiteral("DTPicker3"), this)),
      endTime_(TimeBox(QStringLiteral("DTPicker4"), this)), tables_(ListBox(QStringLiteral("Combo1"), this)),
      tableKeys_(ListBox(QStringLiteral("Combo2"), this)), remark_(NamedBox(QStringLiteral("Text1"), this)),
      name_(NamedBox(QStringLiteral("Text9"), this)),
      count_(NamedLabel(QStringLiteral("Label6"), QStringLiteral("共 0 条"), this)),
      grid_(new platform::ListGrid(QStringLiteral("DataGrid1"), count_, this)) {
    setObjectName(QStringLiteral("预定查询窗"));
    setWindowTitle(QStringLiteral("预定查询"));
    tableKeys_->hide();
    tables_->setMinimumContentsLength(8);

    auto *query = NamedButton(QStringLiteral("Command1"), QStringLiteral("查询"), this);
    auto *open = NamedButton(QStringLiteral("Command10"), QStringLiteral("开台"), this);
    auto *order = NamedButton(QStringLiteral("Command2"), QStringLiteral("帐单"), this);
    auto *cancelOne = NamedButton(QStringLiteral("Command5"), QStringLiteral("取消"), this);
    auto *cancelAll = NamedButton(QStringLiteral("Command6"), QStringLiteral("批量取消"), this);
    auto *orderList = NamedButton(QStringLiteral("Command7"), QStringLiteral("打印总菜单"), this);
    auto *splitTickets = NamedButton(QStringLiteral("Command8"), QStringLiteral("打印分菜单"), this);
    auto *ticket = NamedButton(QStringLiteral("Command9"), QStringLiteral("打印预定单"), this);
    auto *quit = NamedButton(QStringLiteral("Command3"), QStringLiteral("退出"), this);
    // Enter in a filter box presses no button of its own accord.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto *filters = new QGridLayout;
    filters->addWidget(NamedLabel(QStringLiteral("Label5"), QStringLiteral("开始时间"), this), 0, 0);
    filters->addWidget(startDate_, 0, 1);
    filters->addWidget(startTime_, 0, 2);
    filters->addWidget(NamedLabel(QStringLiteral("Label4"), QStringLiteral("截止时间"), this), 0, 3);
    filters->addWidget(endDate_, 0, 4);
    filters->addWidget(endTime_, 0, 5);
    filters->addWidget(NamedLabel(QStringLiteral("Label1"), QStringLiteral("台位"), this), 0, 6);
    filters->addWidget(tables_, 0, 7);
    filters->addWidget(NamedLabel(QStringLiteral("Label3"), QStringLiteral("备注"), this), 1, 0);
    filters->addWidget(remark_, 1, 1, 1, 2);
    filters->addWidget(NamedLabel(QStringLiteral("Label2"), QStringLiteral("会员名称"), this), 1, 3);
    filters->addWidget(name_, 1, 4, 1, 2);
    filters->addWidget(query, 1, 7);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(count_);
    buttons->addStretch();
    for (QPushButton *button : {open, order, cancelOne, cancelAll, orderList, splitTickets, ticket, quit})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid_->view(), 1);
    layout->addLayout(buttons);
    layout->addWidget(tableKeys_);
    resize(1000, 560);

    // A table chosen by number chooses its key, and a new key runs the query.
    connect(tables_, &QComboBox::currentIndexChanged, tableKeys_, &QComboBox::setCurrentIndex);
    // The signal comes only when the index really changes. Picking the table already shown runs no
    // query, and the time, remark and name filters wait for "查询".
    connect(tableKeys_, &QComboBox::currentIndexChanged, this, [this] { Command1_Click(); });
    connect(query, &QPushButton::clicked, this, &ReservationQueryWindow::Command1_Click);
    connect(open, &QPushButton::clicked, this, &ReservationQueryWindow::takeToTable);
    connect(order, &QPushButton::clicked, this, &ReservationQueryWindow::orderForIt);
    connect(cancelOne, &QPushButton::clicked, this, [this] { cancel(false); });
    connect(cancelAll, &QPushButton::clicked, this, [this] { cancel(true); });
    connect(orderList, &QPushButton::clicked, this, &ReservationQueryWindow::printOrderList);
    connect(splitTickets, &QPushButton::clicked, this, &ReservationQueryWindow::printSplitTickets);
    connect(ticket, &QPushButton::clicked, this, &ReservationQueryWindow::printTicket);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it fills the controls and runs a query, so the widgets and the grid must
    // all exist.
    load();
}

void ReservationQueryWindow::load() {
    const QDate today = QDate::currentDate();
    // The two ends meet the neighbouring days without overlap: 04:59:59 is one second before the
    // next window would start at 05:00:00.
    startDate_->setDate(today);
    startTime_->setTime(QTime(5, 0, 0));
    endDate_->setDate(today.addDays(1));
    endTime_->setTime(QTime(4, 59, 59));

    QVector<dining::ReservationTable> tables;
    const QString status = ListReservationTables(&tables);
    {
        // Refilling moves the current index: clear() sets it to -1 and the first addItem() to 0.
        // Without the blockers, each such change in the key list would start a query while the
        // lists are half filled.
        const QSignalBlocker quietNumbers(tables_);
        const QSignalBlocker quietKeys(tableKeys_);
        tables_->clear();
        tableKeys_->clear();
        tables_->addItem(dining::kAllReservationTables);
        tableKeys_->addItem(dining::kAllReservationTables);
        // Both lists get their entries in the same order, behind the entry for all tables. With
        // two tables the positions are 0 for all, then 1 and 2, and the same index in the key list
        // gives the key.
        for (const dining::ReservationTable &table : tables) {
            tables_->addItem(table.number);
            tableKeys_->addItem(table.key);
        }
        // Set on both lists by hand, because the link between them is silent while signals are
        // blocked.
        tables_->setCurrentIndex(0);
        tableKeys_->setCurrentIndex(0);
    }
    // A failure is reported only after the lists hold at least the entry for all tables, so "查询"
    // can still be used. The first query is skipped in that case.
    if (platform::ShownFailure(status, this))
        return;
    Command1_Click();
}

// Serves the button, a change of table, the first filling and the refresh after a cancel.
void ReservationQueryWindow::Command1_Click() {
    dining::ReservationFilter filter;
    filter.start = Moment(startDate_, startTime_);
    filter.end = Moment(endDate_, endTime_);
    // The key comes from the hidden list. For the first entry this is the text
    // kAllReservationTables itself, which stands for no limit to one table.
    filter.tableKey = tableKeys_->currentText();
    filter.remark = remark_->text();
    filter.name = name_->text();
    std::shared_ptr<db::RecordSet> rows;
    if (platform::ShownFailure(QueryReservations(filter, &rows), this))
        return;
    grid_->show(rows, Columns());
    // Selects the first row, or none when the list is empty. The actions rely on this: a current
    // row below 0 is their sign that there is nothing to act on.
    grid_->setCurrentRow(grid_->rowCount() > 0 ? 0 : -1);
}

// Reads the cell of the current row as text. Callers check first that there is a current row.
QString ReservationQueryWindow::current(int column) const {
    return grid_->currentText(column);
}

// A false answer simply ends the action in the callers; the refusal text and this window as parent
// are handed over here.
bool ReservationQueryWindow::allowed(const QString &right, const QString &refusal) {
    return session::Permitted(right, refusal, this);
}

// Asks first, then checks the right and the row. Nothing is written until all three have passed.
void ReservationQueryWindow::takeToTable() {
    if (platform::AskQuestion(QStringLiteral("您确认要开台吗？"), kOkCancel, kTitle, this) != QMessageBox::Ok)
        return;
    if (!allowed(QStringLiteral("rt000123"), QStringLiteral("您没有预定开台的权限！")))
        return;
    if (grid_->currentRow() < 0)
        return;
    // Read together before the write, so the bill window opens for the same reservation that was
    // taken to its table.
    const QString bill = current(dining::kResBillKey);
    const QString table = current(dining::kResTableKey);
    const QString number = current(dining::kResTableNumber);
    const QString status = dining::TakeReservationToTable(bill, table);
    // After a failure this window stays open and no bill window is opened. The list is queried
    // again only when the reservation is gone.
    if (platform::ShownFailure(status, this)) {
        if (status == dining::kReservationGone)
            Command1_Click(); // the list no longer shows what stands in the database
        return;
    }
    // Reached only after the write went through, so the map is refreshed with the table's new
    // state.
    RefreshMap();
    OpenBillWindow({kBillModeOpen, table, number, bill}, this);
    accept();
}

// The reservation stays a reservation here: there is no question and no write, the bill window
// opens in reservation mode, and this window stays open.
void ReservationQueryWindow::orderForIt() {
    if (!allowed(QStringLiteral("rt000126"), QStringLiteral("您没有预定点菜的权限！")))
        return;
    if (grid_->rowCount() < 1 || grid_->currentRow() < 0)
        return;
    OpenBillWindow({kBillModeReservation, current(dining::kResTableKey), current(dining::kResTableNumber),
                    current(dining::kResBillKey)},
                   this);
}

// The right and the row are checked before the question, so a user who may not cancel is not asked
// to confirm. The row check also stops a batch cancel on an empty list.
void ReservationQueryWindow::cancel(bool all) {
    if (!allowed(QStringLiteral("rt000092"), QStringLiteral("您没有取消预定的权限！")))
        return;
    if (grid_->currentRow() < 0)
        return;
    QStringList keys;
    if (all) {
        // Collects the keys of the rows listed now. A reservation made since the last query is not
        // among them and is not cancelled.
        for (int row = 0; row < grid_->rowCount(); ++row)
            keys << grid_->text(row, dining::kResBillKey);
    } else {
        keys << current(dining::kResBillKey);
    }
    // The batch question names the number of keys, so with 12 rows listed the user confirms 12
    // cancels.
    const QString question = all ? QStringLiteral("您确认要取消列表中的全部 %1 个预定吗？").arg(keys.size())
                                 : QStringLiteral("您确认要取消该预定吗？");
    if (platform::AskQuestion(question, kOkCancel, kTitle, this) != QMessageBox::Ok)
        return;
    {
        // The keys were copied before the question, so the dialog cancels exactly the reservations
        // that were counted there.
        CancelReasonDialog dialog(keys, all, this);
        dialog.exec();
    }
    // Runs however the dialog ended, so the list shows the stored state after a cancel, a failure
    // or a change of mind.
    Command1_Click();
}

void ReservationQueryWindow::printOrderList() {
    if (grid_->currentRow() < 0)
        return;
    // The answer of ShownFailure() is not used, because nothing follows that would depend on
    // success; the list and the window stay as they are.
    platform::ShownFailure(
        dining::QueueWholeOrderListIfLocalOn(current(dining::kResBillKey), session::CurrentUser()), this);
}

void ReservationQueryWindow::printSplitTickets() {
    if (grid_->currentRow() < 0)
        return;
    // Takes the table key along with the bill key, both from the current row, where they sit in
    // the zero-width columns.
    platform::ShownFailure(dining::QueueReservationSplitTickets(current(dining::kResBillKey),
                                                                current(dining::kResTableKey),
                                                                session::CurrentUser()),
                           this);
}

void ReservationQueryWindow::printTicket() {
    if (grid_->currentRow() < 0)
        return;
    // The ticket is made from the texts in the list, not from a bill key, so it carries the values
    // as last queried. They are passed by position, so their order matters.
    platform::ShownFailure(
        dining::QueueReservationTicket({current(dining::kResTableNumber), current(dining::kResMember),
                                        current(dining::kResGuests), current(dining::kResArrival),
                                        current(dining::kResWaiter)},
                                       session::CurrentUser()),
        this);
}

// Takes its own copy of the keys. batch picks the call that cancels: it is passed in rather than
// derived from the number of keys, so a batch with one listed row still goes the batch way.
CancelReasonDialog::CancelReasonDialog(const QStringList &billKeys, bool batch, QWidget *parent)
    : QDialog(parent), billKeys_(billKeys), batch_(batch), reason_(NamedBox(QStringLiteral("Text1"), this)) {
    setObjectName(QStringLiteral("退订原因"));
    setWindowTitle(QStringLiteral("取消预定"));
    auto *confirm = NamedButton(QStringLiteral("Command1"), QStringLiteral("确认"), this);
    auto *close = NamedButton(QStringLiteral("Command2"), QStringLiteral("取消"), this);
    for (QPushButton *button : {confirm, close}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto *row = new QHBoxLayout;
    row->addWidget(NamedLabel(QStringLiteral("Label11"), QStringLiteral("取消原因"), this));
    row->addWidget(reason_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(360, 100);

    connect(confirm, &QPushButton::clicked, this, &CancelReasonDialog::Command1_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CancelReasonDialog::Command1_Click() {
    const QString reason = reason_->text(); // stored as typed
    // Trimming serves this test alone: blanks only are refused, while a reason with blanks around
    // it is handed on unchanged.
    if (reason.trimmed().isEmpty()) {
        platform::ShowMessage(dining::kCancelReasonRequired, kTitle, this);
        reason_->setFocus();
        return;
    }
    // A single cancel uses the first key; cancel() has made sure there is one. value(0) would give
    // an empty string for an empty list instead of reading past its end.
    const QString status = batch_ ? dining::CancelReservations(billKeys_, reason)
                                  : dining::CancelReservation(billKeys_.value(0), reason);
    // Staying open keeps the typed reason, so the user can try again without entering it twice.
    if (platform::ShownFailure(status, this))
        return;
    accept();
}

void RunReservationQuery(QWidget *parent) {
    // Built on the stack for each call, so filters from an earlier opening are not kept and load()
    // sets the defaults again.
    ReservationQueryWindow window(parent);
    window.exec();
}

} // namespace lumora::frontcounter
