/*
 * Lists the dish lines that match a period, a state and three text boxes, and crosses a line off
 * or undoes it, by the selected row or by a scanned serial. The list is filled in refresh(), which
 * reads the boxes into a PassFilter, queries, hands the lines to the model and fits the columns.
 * The state box sets the direction for the query, the right asked for and the database call alike.
 * A timer repeats the refresh, and the shared busy_ count keeps its ticks out while a step of the
 * window runs.
 */
#include "passdesk/crossingwindow.h"

#include "db/settings.h"
#include "db/status.h"
#include "passdesk/stationchoice.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/menuguard.h"
#include "session/session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace lumora::passdesk {

namespace {

const QString kRefreshKey = QStringLiteral("划菜刷新时间");
const QString kStartKey = QStringLiteral("开始时间");
const QString kEndKey = QStringLiteral("截止时间");
const QString kCrossRight = QStringLiteral("rt000105");
const QString kUndoRight = QStringLiteral("rt000129");
const QString kSettingsRight = QStringLiteral("rt000083");
// 86,400,000 ms, which still fits the int that QTimer takes.
constexpr int kLongestIntervalMs = 24 * 60 * 60 * 1000;

// Holds a step of the window, so that a tick that comes while it runs (inside a message box's own
// event loop) does not start a refresh within it.
class Busy {
public:
    // A count and not a flag, because steps nest: confirm() raises it to 1, the refresh() inside
    // it to 2 and back to 1, so ticks stay out until the outermost step ends. The destructor
    // lowers it on every early return too.
    explicit Busy(int &count) : count_(count) { ++count_; }
    ~Busy() { --count_; }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    int &count_;
};

} // namespace

int RefreshIntervalMs(const QString &setting) {
    // The sign is not part of the pattern, so "-3" does not match and gives 0. Text after the
    // number is ignored: "2.5 s" gives 2500, ".5" gives 500.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = leadingNumber.match(setting);
    if (!m.hasMatch())
        return 0;
    const double seconds = m.captured(1).toDouble();
    const double ms = std::round(seconds * 1000.0);
    // The comparison is made on the double, before the cast, so a number too large for an int
    // becomes one day instead of overflowing.
    return ms >= kLongestIntervalMs ? kLongestIntervalMs : static_cast<int>(ms);
}

CrossingWindow::CrossingWindow(QWidget *parent, Clock clock) : QWidget(parent), clock_(std::move(clock)) {
    if (!clock_)
        clock_ = [] { return QDateTime::currentDateTime(); };
    QFont font(QStringLiteral("华文宋体"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    // Set before buildControls(), which copies font() to the list; fitColumns() then measures the
    // texts in that font.
    setFont(font);
    buildControls();

    // Filling the state box below can emit currentIndexChanged, which is already connected; while
    // this is false the handler does not refresh with a period that is not set yet.
    loaded_ = false;
    QString setting;
    db::ReadIni(db::kSectionSettings, kRefreshKey, setting);
    timer_->setInterval(RefreshIntervalMs(setting));
    // An interval of 0 must not start the timer: QTimer would then fire each time the event loop
    // is idle, and every tick queries the database.
    if (timer_->interval() > 0)
        timer_->start();

    state_->addItems({kNotCrossed, kCrossed});
    state_->setCurrentIndex(0);

    // The business day the clock stands in (05:00:00 to 04:59:59): a pass started after midnight
    // still lists the evening's dishes.
    const QDate today = clock_().addSecs(-5 * 3600).date();
    // At 02:00 on the 5th, five hours back is 21:00 on the 4th, so the period runs from the 4th
    // 05:00:00 to the 5th 04:59:59. At 05:00:00 on the 5th it moves on by one day.
    startDate_->setDate(today);
    startTime_->setTime(QTime(5, 0, 0));
    endDate_->setDate(today.addDays(1));
    endTime_->setTime(QTime(4, 59, 59));

    refresh();
    loaded_ = true;
}

void CrossingWindow::buildControls() {
    auto *layout = new QVBoxLayout(this);
    auto row = [&] {
        auto *r = new QHBoxLayout;
        layout->addLayout(r);
        return r;
    };
    auto dateBox = [&](const QString &name) {
        auto *box = new QDateEdit(this);
        box->setObjectName(name);
        box->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
        box->setCalendarPopup(true);
        return box;
    };
    auto timeBox = [&](const QString &name) {
        auto *box = new QTimeEdit(this);
        box->setObjectName(name);
        box->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        return box;
    };

    QHBoxLayout *first = row();
    startDate_ = dateBox(QStringLiteral("DTPicker1"));
    startTime_ = timeBox(QStringLiteral("DTPicker2"));
    endDate_ = dateBox(QStringLiteral("DTPicker3"));
    endTime_ = timeBox(QStringLiteral("DTPicker4"));
    first->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("开始时间"), this));
    first->addWidget(startDate_);
    first->addWidget(startTime_);
    first->addWidget(platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("截止时间"), this));
    first->addWidget(endDate_);
    first->addWidget(endTime_);
    first->addWidget(platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("状态"), this));
    state_ = platform::NamedList(QStringLiteral("Combo1"), this);
    first->addWidget(state_);
    first->addStretch();

    QHBoxLayout *second = row();
    second->addWidget(platform::NamedLabel(QStringLiteral("Label4"), QStringLiteral("台位"), this));
    table_ = platform::NamedBox(QStringLiteral("Text1"), this);
    second->addWidget(table_);
    second->addWidget(platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("商品"), this));
    item_ = platform::NamedBox(QStringLiteral("Text4"), this);
    second->addWidget(item_);
    second->addWidget(platform::NamedLabel(QStringLiteral("Label6"), QStringLiteral("流水号"), this));
    serial_ = platform::NamedBox(QStringLiteral("Text2"), this);
    second->addWidget(serial_);
    QPushButton *confirmButton =
        platform::NamedButton(QStringLiteral("Command9"), QStringLiteral("确认"), this);
    QPushButton *refreshButton =
        platform::NamedButton(QStringLiteral("Command8"), QStringLiteral("刷新"), this);
    second->addWidget(confirmButton);
    second->addWidget(refreshButton);
    second->addStretch();

    QHBoxLayout *third = row();
    count_ = platform::NamedLabel(QStringLiteral("Label10"), QStringLiteral("划菜明细共 0 条"), this);
    third->addWidget(count_);
    third->addStretch();
    QPushButton *startButton =
        platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("开始刷新"), this);
    QPushButton *stopButton =
        platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("停止刷新"), this);
    QPushButton *settingsButton =
        platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("设置"), this);
    QPushButton *quitButton = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    for (QPushButton *b : {startButton, stopButton, settingsButton, quitButton})
        third->addWidget(b);

    model_ = new PassListModel(this);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("ListView7"));
    platform::SetUpListGrid(list_, model_);
    list_->setFont(font());
    layout->addWidget(list_, 1);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer_huacai"));

    connect(refreshButton, &QPushButton::clicked, this, &CrossingWindow::refresh);
    connect(confirmButton, &QPushButton::clicked, this, &CrossingWindow::confirm);
    // A change of state reloads at once, since the state also selects the column set and what
    // confirm() does to a row.
    connect(state_, &QComboBox::currentIndexChanged, this, [this] {
        if (loaded_)
            refresh();
    });
    connect(table_, &QLineEdit::returnPressed, this, &CrossingWindow::refresh);
    connect(item_, &QLineEdit::returnPressed, this, &CrossingWindow::refresh);
    connect(serial_, &QLineEdit::returnPressed, this, &CrossingWindow::scan);
    connect(timer_, &QTimer::timeout, this, &CrossingWindow::tick);
    connect(startButton, &QPushButton::clicked, this, [this] {
        if (timer_->interval() > 0)
            timer_->start();
    });
    connect(stopButton, &QPushButton::clicked, timer_, &QTimer::stop);
    connect(settingsButton, &QPushButton::clicked, this, &CrossingWindow::openSettings);
    // Closes the top-level window that holds this form, not just the form.
    connect(quitButton, &QPushButton::clicked, this, [this] { window()->close(); });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CrossingWindow::sortBy);
}

bool CrossingWindow::crossedState() const {
    // Any text other than kNotCrossed counts as crossed off, so a further entry in the state box
    // would be treated as an undo state.
    return state_->currentText() != kNotCrossed;
}

bool CrossingWindow::autoRefreshOn() const {
    return timer_->isActive() && timer_->interval() > 0;
}

int CrossingWindow::refreshInterval() const {
    return timer_->interval();
}

PassFilter CrossingWindow::filter() const {
    PassFilter f;
    // Start and end are fixed-width text with the largest unit first, so comparing them as text
    // gives the same order as comparing them as times.
    f.start = startDate_->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
              startTime_->time().toString(QStringLiteral("HH:mm:ss"));
    f.end = endDate_->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
            endTime_->time().toString(QStringLiteral("HH:mm:ss"));
    f.crossed = crossedState();
    f.table = table_->text();
    f.item = item_->text();
    f.serial = serial_->text();
    return f;
}

void CrossingWindow::refresh() {
    Busy busy(busy_);
    const PassFilter f = filter();
    // The old lines go before the query runs, so a failed query leaves an empty list and not rows
    // of an earlier filter that could still be crossed off.
    model_->setLines({}, f.crossed, clock_());
    db::WriteIniKeys({{db::kSectionSettings, kStartKey, f.start}, {db::kSectionSettings, kEndKey, f.end}});
    QVector<PassLine> lines;
    const QString status = QueryPassLines(f, &lines);
    if (platform::ShownFailure(status, this))
        return;
    // Taken before the lines are moved into the model; afterwards the vector's size can no longer
    // be relied on.
    const int n = static_cast<int>(lines.size());
    model_->setLines(std::move(lines), f.crossed, clock_());
    fitColumns();
    count_->setText(QStringLiteral("划菜明细共 %1 条").arg(n));
    // Selecting the first row gives "确认" a target without a click.
    if (n > 0)
        list_->selectRow(0);
}

void CrossingWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    fitColumns();
}

// Works in three passes: find each column's wanted and least width, share out the shortfall among
// the columns that can shrink, then give the last column the rest. It needs at least one column,
// and the remark must be the last, because it is found by position.
void CrossingWindow::fitColumns() {
    const QVector<PassColumn> columns = PassColumns(crossedState());
    const int n = static_cast<int>(columns.size());
    QHeaderView *header = list_->horizontalHeader();
    const QFontMetrics cellFont(list_->font());
    const QFontMetrics headerFont(header->font());
    const int cellMargin =
        2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1) + 4;
    const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    // A whole time in the widest digits of the font.
    int digit = 0;
    for (char d = '0'; d <= '9'; ++d)
        digit = std::max(digit, cellFont.horizontalAdvance(QLatin1Char(d)));
    // "mm-dd hh:mm:ss" has ten digits plus a dash, a space and two colons, which are the
    // characters measured here. The widest digit is used for all ten, so the column does not
    // depend on the time shown.
    const int wholeTime = 10 * digit + cellFont.horizontalAdvance(QStringLiteral("- ::")) + cellMargin;

    QVector<int> width(n), least(n);
    QVector<bool> time(n);
    for (int c = 0; c < n; ++c) {
        // The designed width is in twips; the least width starts at the caption's, or at the
        // designed width if that is smaller.
        width[c] = columns[c].twips / platform::kTwipsPerPixel;
        least[c] = std::min(width[c], headerFont.horizontalAdvance(columns[c].header) + headerMargin);
        time[c] = columns[c].header == u"存单时间" || columns[c].header == u"划菜时间";
        if (time[c])
            least[c] = width[c] = std::max(width[c], wholeTime);
        // No column gives up room its texts need (a serial, a table number): none is ever cut.
        const int texts =
            platform::FittedColumnWidth(list_, c, least[c], model_->rowCount(), [this, c](int r) {
                return model_->data(model_->index(r, c)).toString();
            });
        least[c] = texts;
        width[c] = std::max(width[c], texts);
    }
    // Room for a vertical scroll bar is kept while none shows: rows that come later bring one.
    const int room = list_->viewport()->width() -
                     (list_->verticalScrollBar()->isVisible()
                          ? 0
                          : list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_));
    const int remark = n - 1;
    // The remark enters with its least width only, as it gets the leftover room at the end.
    int used = least[remark];
    int give = 0; // what the columns other than the times and the remark may give up
    for (int c = 0; c < remark; ++c) {
        used += width[c];
        if (!time[c])
            give += width[c] - least[c];
    }
    // Zero or negative when everything fits. Capped at give, so no column falls below its least
    // width, and a positive take means give is above zero for the division below.
    const int take = std::min(used - room, give);
    if (take > 0)
        for (int c = 0; c < remark; ++c)
            if (!time[c])
                width[c] -= ((width[c] - least[c]) * take + give - 1) / give;
    int left = room;
    for (int c = 0; c < remark; ++c) {
        list_->setColumnWidth(c, width[c]);
        left -= width[c];
    }
    // When the columns could not give enough, left is below the remark's least width; the remark
    // keeps that width and the columns run past the view.
    list_->setColumnWidth(remark, std::max(least[remark], left));
}

void CrossingWindow::tick() {
    // The tick is dropped, not postponed; the timer goes on and a later one refreshes. The test is
    // here and not in refresh(), because confirm() and scan() call refresh() while they hold the
    // count themselves.
    if (busy_ > 0)
        return;
    refresh();
}

bool CrossingWindow::allowed() {
    const bool undo = crossedState();
    return session::Permitted(
        undo ? kUndoRight : kCrossRight,
        undo ? QStringLiteral("您没有取消划菜的权限！") : QStringLiteral("您没有划菜的权限！"), this);
}

void CrossingWindow::clearSerialAndRefresh() {
    serial_->clear();
    refresh();
}

// Does not ask for the right itself: callers must have passed allowed() first. After a success the
// serial box is emptied for the next scan; after a failure its text stays.
void CrossingWindow::write(const QString &lineKey) {
    const session::User &user = session::CurrentUser();
    const db::Outcome out = crossedState() ? UndoCrossOff(lineKey) : CrossOff(lineKey, user.key, user.name);
    if (out.ok()) {
        clearSerialAndRefresh();
        return;
    }
    platform::ShowMessage(out.status, QStringLiteral("信息"), this);
    // Another pass got there first: the list shows how things stand now.
    if (out.refused)
        refresh();
}

void CrossingWindow::confirm() {
    Busy busy(busy_);
    if (!allowed())
        return;
    // With nothing listed, the serial text is cleared as well, so that the next list is not
    // narrowed by it.
    if (model_->rowCount() == 0) {
        platform::ShowMessage(kNoSuchDish, QStringLiteral("信息"), this);
        clearSerialAndRefresh();
        return;
    }
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        platform::ShowMessage(kChooseDish, QStringLiteral("信息"), this);
        return;
    }
    // The line comes from the selected row alone; the serial box plays no part here beyond
    // filtering the list.
    write(model_->line(rows.first().row()).lineKey);
}

void CrossingWindow::scan() {
    Busy busy(busy_);
    const QString serial = serial_->text().trimmed();
    // The list must be filtered by the new text before scanConfirm() looks for the serial among
    // its lines. An empty box ends as a plain refresh.
    refresh();
    if (serial.isEmpty())
        return;
    scanConfirm(serial);
}

void CrossingWindow::scanConfirm(const QString &serial) {
    if (!allowed())
        return;
    for (const PassLine &line : model_->lines()) {
        if (line.serial() == serial) {
            // write() can refresh the model and so replace the lines being looped over; the loop
            // must end here without touching line again.
            write(line.lineKey);
            return;
        }
    }
    // Not listed: a dish crossed off before, a returned one, or no dish of that serial at all.
    const PassFilter f = filter();
    bool found = false;
    SerialMatch match;
    // Searches by serial and period only, without the state, table and item filters, so it can
    // find a dish the list leaves out and tell why.
    const QString status = FindLineBySerial(serial, f.start, f.end, &found, &match);
    if (platform::ShownFailure(status, this))
        return;
    QString why;
    // The return is tested first, so a returned dish is reported as such whatever its crossed
    // state.
    if (found && match.returned)
        why = kReturnedDish;
    else if (found && !f.crossed && match.crossed)
        why = kAlreadyCrossed;
    else if (found && f.crossed && !match.crossed)
        why = kNotCrossedYet;
    else if (model_->rowCount() > 0)
        return; // a part of a serial: the list shows the lines it matches, and nothing is crossed off
    else
        why = kNoSuchDish;
    platform::ShowMessage(why, QStringLiteral("信息"), this);
    clearSerialAndRefresh();
}

void CrossingWindow::openSettings() {
    Busy busy(busy_);
    if (!session::Permitted(kSettingsRight, QStringLiteral("您没有设置的权限！"), this))
        return;
    ShowStationChoice(this);
    // Runs whatever was done in the dialog, as its outcome is not looked at here.
    refresh();
}

void CrossingWindow::sortBy(int column) {
    // One direction is shared by all columns and flips on each click: a first click on one column
    // sorts ascending, a next click on another sorts descending.
    model_->sortByText(column, sortAscending_);
    sortAscending_ = !sortAscending_;
    if (model_->rowCount() > 0)
        list_->selectRow(0);
}

} // namespace lumora::passdesk
