/*
 * Runs the modeless window for the queue, where numbers are taken, the counter is set and entries
 * are listed, completed or deleted. The constructor creates the boxes, connects the buttons and
 * calls load(), which presets today's period and runs the first query(). An action reads its input
 * from the boxes when it is pressed, calls a function of queuenumbers.h, shows a failure and
 * otherwise brings the window up to date. The entry keys travel in the grid's first column, from
 * which markDone() and deleteEntry() take them.
 */
#include "hostdesk/queuenumberwindow.h"

#include "db/status.h"
#include "dining/counterprints.h"
#include "hostdesk/queuenumbers.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::hostdesk {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;

namespace {

const auto kOkCancel = QMessageBox::Ok | QMessageBox::Cancel;

// The order follows the select list of ReadQueue. The key column has width 0 but is still read
// through currentText(0), so moving it would break marking and deleting.
const QVector<platform::GridColumn> &Columns() {
    static const QVector<platform::GridColumn> columns = {
        {QStringLiteral("排队主键"), 0}, {QStringLiteral("序号"), 2500}, {QStringLiteral("打印时间"), 2500},
        {QStringLiteral("人数"), 2500},  {QStringLiteral("状态"), 6000},
    };
    return columns;
}

QDateEdit *DateBox(const QString &name, QWidget *parent) {
    auto *box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    box->setCalendarPopup(true);
    return box;
}

QComboBox *Choice(const QString &name, const QStringList &items, QWidget *parent) {
    auto *box = platform::NamedList(name, parent);
    box->setEditable(false);
    box->addItems(items);
    return box;
}

// Two digits each, "00" to "23", because Bound() puts the text into the timestamp unchanged and
// load() selects "00" and "23" by their text.
QStringList Hours() {
    QStringList hours;
    for (int h = 0; h < 24; ++h)
        hours << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    return hours;
}

const QStringList kMinutes = {QStringLiteral("00"), QStringLiteral("15"), QStringLiteral("30"),
                              QStringLiteral("45")};

// Joins the boxes into the text form QueuePeriod asks for: hour 08 and minute 15 end as
// "08:15:00". The date gets its own format here, independent of the one the box displays.
QString Bound(const QDateEdit *date, const QComboBox *hour, const QComboBox *minute) {
    return date->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + hour->currentText() +
           QLatin1Char(':') + minute->currentText() + QStringLiteral(":00");
}

// The QPointer turns null by itself once the window is deleted on closing, so the next opening
// does not follow a stale pointer.
QPointer<QueueNumberWindow> &OpenWindow() {
    static QPointer<QueueNumberWindow> window;
    return window;
}

} // namespace

void ShowQueueNumbers(QWidget *parent) {
    // The window starts afresh at every opening: one open already goes first.
    QPointer<QueueNumberWindow> &open = OpenWindow();
    if (open) {
        // With the attribute off, close() leaves the object alive, and the explicit delete below
        // is what ends it before the new window is made.
        open->setAttribute(Qt::WA_DeleteOnClose, false);
        open->close();
        delete open.data();
    }
    open = new QueueNumberWindow(parent);
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->setModal(false);
    open->show();
}

// Members are initialised in the order the header declares them. grid_ is given count_, so count_
// has to stay declared ahead of it.
QueueNumberWindow::QueueNumberWindow(QWidget *parent)
    : QDialog(parent), current_(NamedBox(QStringLiteral("Text1"), this)),
      party_(NamedBox(QStringLiteral("Text2"), this)),
      count_(NamedLabel(QStringLiteral("Label7"), QStringLiteral("共 0 条"), this)),
      people_(NamedLabel(QStringLiteral("Label9"), QStringLiteral("人数总计: 0 人"), this)),
      state_(Choice(QStringLiteral("Combo5"), {}, this)),
      startDate_(DateBox(QStringLiteral("DTPicker1"), this)),
      startHour_(Choice(QStringLiteral("Combo1"), Hours(), this)),
      startMinute_(Choice(QStringLiteral("Combo2"), kMinutes, this)),
      endDate_(DateBox(QStringLiteral("DTPicker2"), this)),
      endHour_(Choice(QStringLiteral("Combo3"), Hours(), this)),
      endMinute_(Choice(QStringLiteral("Combo4"), kMinutes, this)),
      grid_(new platform::ListGrid(QStringLiteral("DataGrid1"), count_, this)) {
    setObjectName(QStringLiteral("排队序号"));
    setWindowTitle(QStringLiteral("排队序号"));
    current_->setText(QStringLiteral("0"));
    party_->setText(QStringLiteral("0"));

    auto *take = NamedButton(QStringLiteral("Command1"), QStringLiteral("打印"), this);
    auto *store = NamedButton(QStringLiteral("Command2"), QStringLiteral("设置"), this);
    auto *find = NamedButton(QStringLiteral("Command4"), QStringLiteral("查询"), this);
    auto *done = NamedButton(QStringLiteral("Command5"), QStringLiteral("完成"), this);
    auto *remove = NamedButton(QStringLiteral("Command7"), QStringLiteral("删除"), this);
    auto *clear = NamedButton(QStringLiteral("Command6"), QStringLiteral("清空"), this);
    auto *quit = NamedButton(QStringLiteral("Command3"), QStringLiteral("退出"), this);
    // Push buttons in a QDialog are auto-default, so Enter in a text box could press one and take
    // a number unasked. The loop reaches the buttons created so far; a new one belongs above it.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto *top = new QGridLayout;
    top->addWidget(NamedLabel(QStringLiteral("Label1"), QStringLiteral("当前序号"), this), 0, 0);
    top->addWidget(current_, 0, 1);
    top->addWidget(NamedLabel(QStringLiteral("Label2"), QStringLiteral("人数"), this), 0, 2);
    top->addWidget(party_, 0, 3);
    top->addWidget(take, 0, 4);
    top->addWidget(store, 0, 5);
    top->addWidget(NamedLabel(QStringLiteral("Label3"), QStringLiteral("开始时间 "), this), 1, 0);
    top->addWidget(startDate_, 1, 1);
    top->addWidget(startHour_, 1, 2);
    top->addWidget(startMinute_, 1, 3);
    top->addWidget(NamedLabel(QStringLiteral("Label4"), QStringLiteral("截止时间"), this), 2, 0);
    top->addWidget(endDate_, 2, 1);
    top->addWidget(endHour_, 2, 2);
    top->addWidget(endMinute_, 2, 3);
    top->addWidget(NamedLabel(QStringLiteral("Label5"), QStringLiteral("状态"), this), 1, 4);
    top->addWidget(state_, 1, 5);
    top->addWidget(find, 2, 5);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(count_);
    bottom->addWidget(people_);
    bottom->addStretch();
    for (QPushButton *button : {done, remove, clear, quit})
        bottom->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_->view(), 1);
    layout->addLayout(bottom);
    resize(900, 560);

    connect(take, &QPushButton::clicked, this, &QueueNumberWindow::takeNumber);
    connect(store, &QPushButton::clicked, this, &QueueNumberWindow::storeCounter);
    connect(find, &QPushButton::clicked, this, &QueueNumberWindow::query);
    connect(done, &QPushButton::clicked, this, &QueueNumberWindow::markDone);
    connect(remove, &QPushButton::clicked, this, &QueueNumberWindow::deleteEntry);
    connect(clear, &QPushButton::clicked, this, &QueueNumberWindow::clearWaiting);
    connect(quit, &QPushButton::clicked, this, [this] { close(); });

    // Comes last because loading fills the boxes and shows rows in the grid, which must exist by
    // then.
    load();
}

void QueueNumberWindow::load() {
    bool present = false;
    std::optional<qint64> last;
    // The counter is read first: when that fails, the failure is shown and no list is queried.
    if (platform::ShownFailure(ReadQueueCounter(&present, &last), this))
        return;
    current_->setText(CounterBoxText(present, last));
    // A box that is not editable can select only a text it already holds, so the states are added
    // before one is chosen.
    state_->addItems({kQueueAllStates, kQueueWaiting, kQueueDone});
    state_->setCurrentText(kQueueWaiting);
    const QDate today = QDate::currentDate();
    startDate_->setDate(today);
    startHour_->setCurrentText(QStringLiteral("00"));
    startMinute_->setCurrentText(QStringLiteral("00"));
    endDate_->setDate(today);
    endHour_->setCurrentText(QStringLiteral("23"));
    endMinute_->setCurrentText(QStringLiteral("45"));
    // The query reads its period and state from the boxes, so it has to follow the presets.
    query();
}

QueuePeriod QueueNumberWindow::period() const {
    return {Bound(startDate_, startHour_, startMinute_), Bound(endDate_, endHour_, endMinute_)};
}

void QueueNumberWindow::takeNumber() {
    int size = 0;
    const QString parsed = ParsePartySize(party_->text(), &size);
    if (!db::IsOk(parsed)) {
        platform::ShowMessage(parsed, QStringLiteral("信息"), this);
        party_->setFocus();
        return;
    }
    TakenNumber taken;
    // The parties ahead are counted over the period now in the boxes, whatever state the list is
    // filtered by.
    const QString status = TakeQueueNumber(size, period(), dining::LocalPrinterKey(dining::kLocalMenuPrinter),
                                           session::CurrentUser().name, &taken);
    if (platform::ShownFailure(status, this))
        return;
    // The box now holds the last number given, so pressing "设置" straight away would store the same
    // counter.
    current_->setText(QString::number(taken.number));
    query();
}

void QueueNumberWindow::storeCounter() {
    qint64 value = 0;
    // The box serves as display and as input: storing 20 makes the next number taken 21. No entry
    // changes, so the list is not queried again.
    const QString parsed = ParseCounter(current_->text(), &value);
    if (!db::IsOk(parsed)) {
        platform::ShowMessage(parsed, QStringLiteral("信息"), this);
        current_->setFocus();
        return;
    }
    if (platform::ShownFailure(SetQueueCounter(value), this))
        return;
    current_->setText(QString::number(value));
}

void QueueNumberWindow::query() {
    QString status;
    qint64 people = 0;
    auto rows = ReadQueue(period(), state_->currentText(), &people, &status);
    // On a failure ReadQueue gives no rows, so leaving here keeps the earlier list and total on
    // display.
    if (platform::ShownFailure(status, this))
        return;
    grid_->show(rows, Columns());
    people_->setText(QStringLiteral("人数总计: %1 人").arg(people));
    // Selecting the first row gives "完成" and "删除" an entry to act on at once.
    if (grid_->rowCount() > 0)
        grid_->setCurrentRow(0);
}

void QueueNumberWindow::markDone() {
    if (grid_->currentRow() < 0)
        return;
    // An entry that another station has finished or deleted meanwhile is refused, and the message
    // is shown here.
    if (platform::ShownFailure(MarkQueueEntryDone(grid_->currentText(0)), this))
        return;
    query();
}

void QueueNumberWindow::deleteEntry() {
    if (grid_->rowCount() == 0 || grid_->currentRow() < 0)
        return;
    if (platform::AskQuestion(QStringLiteral("您确认要删除该记录吗？"), kOkCancel, QStringLiteral("信息"),
                              this) != QMessageBox::Ok)
        return;
    if (platform::ShownFailure(DeleteQueueEntry(grid_->currentText(0)), this))
        return;
    query();
}

void QueueNumberWindow::clearWaiting() {
    if (grid_->rowCount() == 0)
        return;
    if (platform::AskQuestion(QStringLiteral("您确认要清空所有记录吗？"), kOkCancel, QStringLiteral("信息"),
                              this) != QMessageBox::Ok)
        return;
    // The rows listed do not limit the deletion: waiting entries of the period in the boxes go
    // even when the list is filtered to done ones, and done entries stay.
    if (platform::ShownFailure(ClearWaitingEntries(period()), this))
        return;
    query();
}

} // namespace lumora::hostdesk
