#include "report/reportform.h"
#include "report/company.h"
#include "report/workbookexport.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace lumora::report {

namespace {

// Enter in the staff box runs the lookup; every other key types as usual.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject *parent, std::function<void()> onEnter)
        : QObject(parent), onEnter_(std::move(onEnter)) {}
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEnter_;
};

// A run's failure as its message shows it: its status, or, for one that came without words (an empty
// status, a number alone), an internal error that says what failed.
QString failureShown(const QString &status, const QString &what) {
    const qsizetype colon = status.indexOf(QLatin1String(": "));
    if (!(colon < 0 ? status : status.mid(colon + 2)).trimmed().isEmpty())
        return status;
    bool numbered = false;
    const qint64 number = colon < 0 ? 0 : status.left(colon).toLongLong(&numbered);
    return db::StatusText(numbered && number != 0 ? number : -1,
                          QStringLiteral("内部错误：%1失败，没有给出原因").arg(what));
}

} // namespace

QString RowCountText(int rows) {
    return QStringLiteral("共 %1 条").arg(rows);
}

TickList::TickList(const QString &name, const QString &listObjectName, const QString &tickAllObjectName,
                   const QString &columnCaption, int columnTwips, QWidget *parent)
    : QWidget(parent), name_(name), tickAll_(new QCheckBox(name, this)), list_(new QTreeWidget(this)) {
    tickAll_->setObjectName(tickAllObjectName);
    list_->setObjectName(listObjectName);
    list_->setColumnCount(1);
    list_->setHeaderLabels({columnCaption});
    list_->setColumnWidth(0, columnTwips / platform::kTwipsPerPixel);
    list_->setRootIsDecorated(false);
    // At least its caption row and two entries in sight, so that a column of several lists fits a
    // window as low as a frame's on a screen 768 high.
    list_->setMinimumHeight(list_->header()->sizeHint().height() + 2 * (list_->fontMetrics().height() + 4) +
                            2 * list_->frameWidth());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tickAll_);
    layout->addWidget(list_);
    connect(tickAll_, &QCheckBox::clicked, this, [this](bool ticked) { tickAll(ticked); });
}

void TickList::clearEntries() {
    list_->clear();
}

void TickList::addEntry(const QString &text, const QString &tag) {
    auto *item = new QTreeWidgetItem(list_, {text});
    item->setData(0, Qt::UserRole, tag);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
}

void TickList::setRows(const db::RecordSet &rows, const QString &nameField, const QString &keyField) {
    clearEntries();
    const int name = rows.fieldIndex(nameField), key = rows.fieldIndex(keyField);
    for (const QVariantList &row : rows.rows()) {
        const QVariant shown = row.value(name);
        addEntry(shown.isNull() ? QStringLiteral("无") : shown.toString().trimmed(),
                 row.value(key).toString().trimmed());
    }
    // The list opens at its first entry, so that none above it is hidden.
    if (count() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
    list_->scrollToTop();
}

void TickList::tickAll(bool ticked) {
    tickAll_->setChecked(ticked);
    for (int i = 0; i < count(); ++i)
        setTicked(i, ticked);
}

int TickList::count() const {
    return list_->topLevelItemCount();
}

bool TickList::isTicked(int entry) const {
    const auto *item = list_->topLevelItem(entry);
    return item && item->checkState(0) == Qt::Checked;
}

void TickList::setTicked(int entry, bool ticked) {
    if (auto *item = list_->topLevelItem(entry))
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

QString TickList::entryText(int entry) const {
    const auto *item = list_->topLevelItem(entry);
    return item ? item->text(0) : QString();
}

QString TickList::entryTag(int entry) const {
    const auto *item = list_->topLevelItem(entry);
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

TickSelection TickList::selection() const {
    TickSelection s;
    for (int i = 0; i < count(); ++i) {
        if (isTicked(i)) {
            s.keys << entryTag(i);
            s.names << entryText(i);
        } else {
            s.all = false;
        }
    }
    return s;
}

ReportForm::ReportForm(const QString &objectName, const QString &caption, QWidget *parent)
    : QWidget(parent), run_(new ReportRun(this)), workbookRun_(new WorkbookExport(this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    main_ = new QVBoxLayout(this);
    filters_ = new QHBoxLayout;
    main_->addLayout(filters_);

    windowRow_ = new QWidget(this);
    windowLayout_ = new QHBoxLayout(windowRow_);
    QHBoxLayout *windowLayout = windowLayout_;
    windowLayout->setContentsMargins(0, 0, 0, 0);
    auto picker = [this, windowLayout](const QString &label, const QString &dateName, const QString &timeName,
                                       QDateEdit **date, QTimeEdit **time, QLabel **caption) {
        *caption = new QLabel(label, windowRow_);
        windowLayout->addWidget(*caption);
        *date = platform::NamedDateBox(dateName, windowRow_);
        *time = platform::NamedTimeBox(timeName, windowRow_);
        windowLayout->addWidget(*date);
        windowLayout->addWidget(*time);
    };
    picker(QStringLiteral("开始时间"), QStringLiteral("DTPicker1"), QStringLiteral("DTPicker2"), &startDate_,
           &startTime_, &startLabel_);
    picker(QStringLiteral("截止时间"), QStringLiteral("DTPicker3"), QStringLiteral("DTPicker4"), &endDate_,
           &endTime_, &endLabel_);
    windowLayout->addStretch();
    main_->addWidget(windowRow_);

    body_ = new QHBoxLayout;
    tickColumn_ = new QVBoxLayout;
    body_->addLayout(tickColumn_);
    grid_ = new ReportGrid(this);
    grids_ = new QVBoxLayout;
    grids_->addWidget(grid_, 1);
    body_->addLayout(grids_, 1);
    main_->addLayout(body_, 1);

    bottom_ = new QHBoxLayout;
    QHBoxLayout *bottom = bottom_;
    count_ = platform::NamedLabel(QStringLiteral("Label1"), RowCountText(0), this);
    busyLabel_ = platform::NamedLabel(QStringLiteral("Label9"), kBusyCaption, this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    busyLabel_->hide();
    progress_->hide();
    queryButton_ = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("查询"), this);
    printButton_ = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("打印"), this);
    exitButton_ = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    bottom->addWidget(count_);
    bottom->addWidget(busyLabel_);
    bottom->addWidget(progress_, 1);
    bottom->addStretch();
    bottom->addWidget(queryButton_);
    bottom->addWidget(printButton_);
    bottom->addWidget(exitButton_);
    buttonRow_ = bottom;
    main_->addLayout(bottom);

    connect(queryButton_, &QPushButton::clicked, this, &ReportForm::runQuery);
    connect(printButton_, &QPushButton::clicked, this, &ReportForm::runExport);
    // The bar follows the copied rows; "退出" stops the fill where it stands and it leaves no file.
    connect(workbookRun_, &WorkbookExport::progressed, progress_, &QProgressBar::setValue);
    connect(workbookRun_, &WorkbookExport::finished, this, &ReportForm::finishExport);
    connect(exitButton_, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
}

ReportForm::~ReportForm() {
    run_->cancel();
    if (detailRun_)
        detailRun_->cancel();
}

void ReportForm::setFrame(const FormFrame &frame) {
    frame_ = frame;
    queryButton_->setObjectName(frame.queryName);
    queryButton_->setText(frame.queryCaption);
    printButton_->setObjectName(frame.printName);
    printButton_->setText(frame.printCaption);
    printButton_->setVisible(frame.printButton);
    exitButton_->setObjectName(frame.exitName);
    exitButton_->setText(frame.exitCaption);
    grid_->setObjectName(frame.gridName);
    if (detail_)
        detail_->setObjectName(frame.detailGridName);
    count_->setObjectName(frame.countName);
    count_->setText(countText(0));
    arrange(frame.arrangement);
}

// The parts keep their widgets; only the rows they stand in change. The strips are built by the
// constructor; another arrangement takes the strips' rows apart once and places their parts anew.
void ReportForm::arrange(FormArrangement arrangement) {
    if (arrangement == arranged_ || arranged_ != FormArrangement::Strips)
        return;
    arranged_ = arrangement;
    main_->removeItem(filters_);
    filters_->setParent(nullptr);
    main_->removeWidget(windowRow_);
    delete bottom_; // its widgets stay on the form
    bottom_ = nullptr;
    auto *status = new QHBoxLayout;
    status->addWidget(count_);
    status->addWidget(busyLabel_);
    status->addWidget(progress_, 1);
    status->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(queryButton_);
    buttons->addWidget(printButton_);
    for (QPushButton *own : std::as_const(ownButtons_))
        buttons->addWidget(own);
    buttons->addWidget(exitButton_);
    buttonRow_ = buttons;

    if (arrangement == FormArrangement::OneRow) {
        // The row's last control closes it, and the buttons stand under its end at their right: under
        // the window's end pickers, or under the filters when the window leads.
        delete windowLayout_->takeAt(windowLayout_->count() - 1);
        auto *top = new QGridLayout;
        if (frame_.windowFirst) {
            top->addWidget(windowRow_, 0, 0);
            top->addLayout(filters_, 0, 1);
            top->addLayout(buttons, 1, 0, 1, 2, Qt::AlignRight);
        } else {
            top->addLayout(filters_, 0, 0);
            top->addWidget(windowRow_, 0, 1);
            top->addLayout(buttons, 1, 1, Qt::AlignRight);
        }
        top->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
        main_->insertLayout(0, top);
        main_->insertLayout(1, status);
        return;
    }
    // Two lines: the type choice leads the second (unless it stays with the filters), the buttons
    // close it.
    auto *second = new QHBoxLayout;
    if (type_ && !frame_.typeWithFilters) {
        if (typeLabel_) {
            filters_->removeWidget(typeLabel_);
            second->addWidget(typeLabel_);
        }
        filters_->removeWidget(type_);
        second->addWidget(type_);
    }
    second->addWidget(windowRow_, 1);
    second->addLayout(buttons);
    main_->insertLayout(0, filters_);
    main_->insertLayout(1, second);
    grids_->insertLayout(0, status);
}

void ReportForm::openOnWindow(const TimeWindow &window) {
    rememberWindow_ = false;
    setWindow(window);
}

void ReportForm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    if (runOnOpen_)
        QTimer::singleShot(0, this, &ReportForm::runQuery);
}

void ReportForm::setHiddenFields(const QStringList &fields) {
    hiddenFields_ = fields;
    hideFields(grid_);
    if (detail_)
        hideFields(detail_);
}

void ReportForm::hideFields(ReportGrid *grid) {
    const auto &columns = grid->layout().columns;
    for (int c = 0; c < columns.size(); ++c)
        grid->setColumnHidden(c, !columns[c].field.isEmpty() && hiddenFields_.contains(columns[c].field));
}

void ReportForm::setDetailQuery(DetailHook hook) {
    detailQuery_ = std::move(hook);
    if (detail_)
        return;
    detail_ = new ReportGrid(this);
    detail_->setObjectName(frame_.detailGridName);
    grids_->addWidget(detail_, 1);
    detailRun_ = new ReportRun(this);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { runDetail(current.isValid() ? current.row() + 1 : -1); });
}

void ReportForm::runDetail(int row) {
    detailRun_->cancel();
    const bool result = row > 0 && row < grid_->rows() && grid_->kind(row) == RowKind::Data;
    if (!result || !detailQuery_ || !filled_) {
        const GridLayout shown = detail_->layout();
        detail_->clear(shown);
        if (std::exchange(printAfterDetail_, false))
            printFilledRun();
        return;
    }
    DetailQuery query = detailQuery_(*grid_, row, lastFilters_);
    if (!query.work) {
        detail_->clear(query.layout);
        if (std::exchange(printAfterDetail_, false))
            printFilledRun();
        return;
    }
    RunWork work = std::move(query.work);
    query.work = nullptr;
    const GridLayout layout = query.layout;
    detailRun_->start(std::move(work), [this, layout](const RunResult &r) {
        if (!r.ok()) {
            printAfterDetail_ = false; // its message is shown, and nothing prints
            // The lines of the row before do not stand under the message.
            detail_->clear(layout);
            hideFields(detail_);
            platform::ShowMessage(failureShown(r.status, QStringLiteral("读取明细")), QStringLiteral("信息"),
                                  this);
            emit detailFinished(false);
            return;
        }
        detail_->fill(layout, *r.rows);
        hideFields(detail_);
        emit detailFinished(true);
        if (std::exchange(printAfterDetail_, false))
            printFilledRun();
    });
}

QLabel *ReportForm::addFilter(const QString &label, QWidget *control) {
    QLabel *caption = label.isEmpty() ? nullptr : new QLabel(label, this);
    if (caption)
        filters_->addWidget(caption);
    filters_->addWidget(control);
    return caption;
}

QComboBox *ReportForm::addRangeCombo(const QString &objectName, const QString &label) {
    range_ = platform::NamedList(objectName, this);
    range_->addItems({kCurrentRecords, kHistoryRecords});
    range_->setCurrentIndex(0);
    addFilter(label, range_);
    return range_;
}

QComboBox *ReportForm::addTypeCombo(const QString &objectName, const QString &label) {
    type_ = platform::NamedList(objectName, this);
    type_->addItems({kSummary, kDetail});
    type_->setCurrentIndex(0);
    typeLabel_ = addFilter(label, type_);
    return type_;
}

QComboBox *ReportForm::addFilterCombo(const QString &objectName, const QString &label, bool editable) {
    QComboBox *combo = platform::NamedList(objectName, this);
    combo->setEditable(editable);
    combo->addItem(kAllEntries);
    combos_ << combo;
    addFilter(label, combo);
    return combo;
}

QLabel *ReportForm::addSideList(const QString &caption, QWidget *list) {
    auto *label = new QLabel(caption, this);
    tickColumn_->addWidget(label);
    tickColumn_->addWidget(list, 1);
    return label;
}

void ReportForm::addBelowGrids(QWidget *widget) {
    grids_->addWidget(widget);
}

QPushButton *ReportForm::addButton(const QString &objectName, const QString &caption) {
    QPushButton *button = platform::NamedButton(objectName, caption, this);
    QPushButton *before = ownButtons_.isEmpty() ? printButton_ : ownButtons_.last();
    ownButtons_ << button;
    buttonRow_->insertWidget(buttonRow_->indexOf(exitButton_), button);
    QWidget::setTabOrder(before, button);
    QWidget::setTabOrder(button, exitButton_);
    return button;
}

void ReportForm::setComboRows(QComboBox *combo, const db::RecordSet &rows, const QString &field) {
    combo->clear();
    combo->addItem(kAllEntries);
    const int column = rows.fieldIndex(field);
    for (const QVariantList &row : rows.rows())
        combo->addItem(row.value(column).toString());
    combo->setCurrentIndex(0);
}

QLineEdit *ReportForm::addTextBox(const QString &objectName, const QString &label) {
    QLineEdit *box = platform::NamedBox(objectName, this);
    boxes_ << box;
    addFilter(label, box);
    return box;
}

QLineEdit *ReportForm::addStaffBox(const QString &objectName, const QString &label) {
    QLineEdit *box = addTextBox(objectName, label);
    box->installEventFilter(new EnterFilter(box, [this, box] { lookUpStaff(box); }));
    return box;
}

void ReportForm::lookUpStaff(QLineEdit *box) {
    QString name = box->text();
    if (platform::ShownFailure(LookUpStaff(box->text(), &name), this))
        return;
    box->setText(name);
}

TickList *ReportForm::addTickList(const QString &name, const QString &listObjectName,
                                  const QString &tickAllObjectName, const QString &columnCaption,
                                  int columnTwips) {
    auto *list = new TickList(name, listObjectName, tickAllObjectName, columnCaption, columnTwips, this);
    tickLists_ << list;
    tickColumn_->addWidget(list);
    return list;
}

void ReportForm::setTimeWindowShown(bool shown) {
    timeWindow_ = shown;
    windowRow_->setVisible(shown);
}

void ReportForm::setDatesOnly(const QString &startLabel, const QString &endLabel) {
    datesOnly_ = true;
    startLabel_->setText(startLabel);
    endLabel_->setText(endLabel);
    startTime_->hide();
    endTime_->hide();
}

void ReportForm::loadWindow(const QDateTime &clock) {
    setWindow(ReadRememberedWindow(clock));
}

void ReportForm::setWindow(const TimeWindow &window) {
    startDate_->setDate(window.start.date());
    startTime_->setTime(window.start.time());
    endDate_->setDate(window.end.date());
    endTime_->setTime(window.end.time());
}

TimeWindow ReportForm::window() const {
    if (datesOnly_)
        return {BusinessDayWindow(startDate_->date()).start, BusinessDayWindow(endDate_->date()).end};
    return {QDateTime(startDate_->date(), startTime_->time()), QDateTime(endDate_->date(), endTime_->time())};
}

ReportFilters ReportForm::currentFilters() const {
    ReportFilters f;
    f.window = window();
    f.history = range_ && range_->currentText() == kHistoryRecords;
    f.detail = type_ && type_->currentText() == kDetail;
    if (range_)
        f.texts.insert(range_->objectName(), range_->currentText());
    if (type_)
        f.texts.insert(type_->objectName(), type_->currentText());
    for (const QComboBox *combo : combos_) {
        f.texts.insert(combo->objectName(), combo->currentText());
        f.entries.insert(combo->objectName(), combo->currentIndex());
        if (combo->isEditable() && combo->findText(combo->currentText(), Qt::MatchExactly) < 0)
            f.typedCombos << combo->objectName();
    }
    for (const QLineEdit *box : boxes_)
        f.texts.insert(box->objectName(), box->text());
    for (const TickList *list : tickLists_)
        f.ticks.insert(list->list()->objectName(), list->selection());
    for (const auto &[name, value] : ownFilters_)
        f.texts.insert(name, value());
    return f;
}

void ReportForm::addOwnFilter(const QString &name, std::function<QString()> value) {
    ownFilters_.append({name, std::move(value)});
}

void ReportForm::setBusy() {
    const bool on = busy();
    queryButton_->setEnabled(!on);
    printButton_->setEnabled(!on);
    busyLabel_->setVisible(on);
    progress_->setVisible(on);
    if (on)
        progress_->setRange(0, 0); // the query's length is not known before it answers
    else
        progress_->setRange(0, 100);
}

// The window is remembered even when the query or the print is then refused; a window of dates as its
// dates, each at 00:00:00.
void ReportForm::storeWindow() {
    if (!timeWindow_ || !rememberWindow_)
        return;
    WriteRememberedWindow(datesOnly_ ? TimeWindow{QDateTime(startDate_->date(), QTime(0, 0)),
                                                  QDateTime(endDate_->date(), QTime(0, 0))}
                                     : window());
}

void ReportForm::runQuery() {
    startRun(true);
}

void ReportForm::startRun(bool storesWindow) {
    if (busy() || !query_)
        return;
    printAfterDetail_ = false;
    if (storesWindow)
        storeWindow();
    for (const TickList *list : tickLists_) {
        if (list->selection().none()) {
            platform::ShowMessage(list->refusal(), QStringLiteral("信息"), this);
            return;
        }
    }
    const ReportFilters filters = currentFilters();
    ReportQuery query = query_(filters);
    if (!query.work)
        return;
    RunWork work = std::move(query.work);
    query.work = nullptr;
    if (detailRun_) {
        detailRun_->cancel();
        const GridLayout shown = detail_->layout();
        detail_->clear(shown);
    }
    // What the grid shows goes before the new read fills: the grid shows the run's captions alone, and
    // its rows and the last result (which share their set) go on the run's worker before the work
    // reads (a year of rows takes a while to free), so that the new read fills the room they leave.
    filled_ = false;
    UnshownRows shown = grid_->clearTakingRows(query.layout);
    shown.add(std::exchange(lastResult_, RunResult()));
    hideFields(grid_);
    count_->setText(countText(0));
    emit runStarted();
    work = [shown = std::move(shown), read = std::move(work)](const RunToken &token) mutable {
        LetGoHere(std::exchange(shown, UnshownRows()));
        return read(token);
    };
    running_ = true;
    setBusy();
    const bool started = run_->start(std::move(work), [this, query, filters](const RunResult &result) {
        finishRun(query, filters, result);
    });
    if (!started) {
        running_ = false;
        setBusy();
    }
}

void ReportForm::finishRun(const ReportQuery &query, const ReportFilters &filters, const RunResult &result) {
    const bool print = std::exchange(printAfterRun_, false);
    if (!result.ok()) {
        running_ = false;
        setBusy();
        // Nothing of the run before stands under the message: the grid, emptied at the run's start,
        // shows the run's captions alone and counts no row.
        platform::ShowMessage(failureShown(result.status, QStringLiteral("查询")), QStringLiteral("信息"),
                              this);
        emit runFinished(false);
        if (print && printQueriesFirst_)
            printQueriedRun();
        return;
    }
    // The grid fills in slices with the window's events running between them, the bar following the
    // rows; the run goes on until the grid is whole, so "查询" and "打印" stay disabled meanwhile, and
    // closing the form (which may delete it) stops the fill.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    fillStopped_ = false;
    filling_ = true;
    const QPointer<ReportForm> self(this);
    const bool whole = grid_->fill(query.layout, *result.rows, [this, self](int percent) {
        progress_->setValue(percent);
        QCoreApplication::processEvents();
        return self && !fillStopped_;
    });
    if (!self)
        return;
    filling_ = false;
    running_ = false;
    setBusy();
    if (!whole) {
        filled_ = false;
        emit runFinished(false);
        return;
    }
    lastFilters_ = filters;
    lastResult_ = result;
    filled_ = true;
    hideFields(grid_);
    count_->setText(countText(grid_->countedRows()));
    if (result_)
        result_(result, filters);
    emit runFinished(true);
    if (print && self)
        printRun();
}

QString ReportForm::countText(int rows) const {
    return frame_.countWords + RowCountText(rows);
}

// The fill of a run the print started prints: checked first where the print queries at every click,
// and stood on the picked row again where the print takes that row.
void ReportForm::printRun() {
    if (printQueriesFirst_) {
        printQueriedRun();
        return;
    }
    if (!pickedKeyField_.isEmpty() && !standOnPicked()) {
        platform::ShowMessage(kNothingToPrint, QStringLiteral("错误信息"), this);
        return;
    }
    printFilledRun();
}

// A run that lists no row (or none at all: refused, failed) leaves nothing to print, and the rows of a
// run before it are never printed in its place.
void ReportForm::printQueriedRun() {
    if (!filled_ || grid_->dataRowCount() == 0) {
        platform::ShowMessage(kNothingToPrint, QStringLiteral("错误信息"), this);
        return;
    }
    bool found = false;
    if (platform::ShownFailure(ReadCompanyName(&printCompany_, &found), this))
        return;
    if (!found) {
        platform::ShowMessage(kNoCompany, QStringLiteral("错误信息"), this);
        return;
    }
    printFilledRun();
}

// The grid column showing the picked row's key, -1 for none.
int ReportForm::pickedKeyColumn() const {
    const auto &columns = grid_->layout().columns;
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field == pickedKeyField_)
            return c;
    return -1;
}

// The key of the result row the grid stands on, none when it stands on no result row.
std::optional<QString> ReportForm::pickedKey() const {
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() + 1 : -1;
    const int key = pickedKeyColumn();
    if (!filled_ || key < 0 || row <= 0 || row >= grid_->rows() || grid_->kind(row) != RowKind::Data)
        return std::nullopt;
    return grid_->text(row, key);
}

// Stands the grid on the result row of the key picked at the click (its detail follows); false when the
// grid lists no such row.
bool ReportForm::standOnPicked() {
    const std::optional<QString> picked = std::exchange(printPicked_, std::nullopt);
    const int key = pickedKeyColumn();
    for (int row = 1; picked && key >= 0 && row < grid_->rows(); ++row) {
        if (grid_->kind(row) == RowKind::Data && grid_->text(row, key) == *picked) {
            grid_->setCurrentIndex(grid_->model()->index(row - 1, key));
            return true;
        }
    }
    return false;
}

// The detail of the row a fill stands on (a bill's lines) is part of the paper: a detail run under way
// is waited for, and its delivery prints.
void ReportForm::printFilledRun() {
    if (busy())
        return;
    if (detailRunning()) {
        printAfterDetail_ = true;
        return;
    }
    startWorkbookExport(lastFilters_);
}

void ReportForm::setWorkbookExport(WorkbookHook hook) {
    workbook_ = std::move(hook);
    export_ = nullptr;
}

void ReportForm::setPrintChecks(QVector<PrintCheck> checks) {
    printChecks_ = std::move(checks);
}

bool ReportForm::refusedAtPrint() {
    QVector<PrintCheck> checks;
    if (printChecks_) {
        checks = *printChecks_;
    } else {
        for (TickList *list : std::as_const(tickLists_))
            checks.append({list});
    }
    for (const PrintCheck &check : std::as_const(checks)) {
        if (check.list->selection().none() || (check.emptyRefused && check.list->count() == 0)) {
            platform::ShowMessage(check.refusal.isEmpty() ? check.list->refusal() : check.refusal,
                                  QStringLiteral("信息"), this);
            return true;
        }
    }
    return false;
}

void ReportForm::runExport() {
    // A print waiting for its run's detail is under way already.
    if (busy() || printAfterDetail_ || (!workbook_ && !export_))
        return;
    if (printQueriesFirst_) {
        // "查询" as the form runs it; after one that did not start (refused), the rows in view are
        // another run's, and nothing prints.
        printAfterRun_ = true;
        runQuery();
        if (!running_) {
            printAfterRun_ = false;
            platform::ShowMessage(kNothingToPrint, QStringLiteral("错误信息"), this);
        }
        return;
    }
    if (printStoresWindow_)
        storeWindow();
    // The controls as they stand at the click: a list left with nothing ticked refuses the print before
    // anything is read or written.
    if (refusedAtPrint())
        return;
    const std::optional<QString> picked = pickedKeyField_.isEmpty() ? std::nullopt : pickedKey();
    if (!pickedKeyField_.isEmpty() && !picked) {
        platform::ShowMessage(kNothingToPrint, QStringLiteral("错误信息"), this);
        return;
    }
    const ReportFilters filters = currentFilters();
    if (workbook_) {
        // The grid's run prints when it took these filters; otherwise they are run first and their
        // fill prints, so that nothing of the paper comes from another run.
        if (filled_ && filters == lastFilters_) {
            printFilledRun();
            return;
        }
        if (!query_) { // nothing to run: the grid prints as it stands
            startWorkbookExport(filters);
            return;
        }
        // The run stores the window only where the print itself does (above); its fill stands on the
        // row picked now.
        printAfterRun_ = true;
        printPicked_ = picked;
        startRun(false);
        if (!running_) { // refused: its message is shown, and nothing prints
            printAfterRun_ = false;
            printPicked_.reset();
        }
        return;
    }
    exporting_ = true;
    setBusy();
    const QString status = export_(*this, filters);
    exporting_ = false;
    setBusy();
    platform::ShownFailure(status, this);
}

void ReportForm::startWorkbookExport(const ReportFilters &filters) {
    WorkbookFill fill;
    if (platform::ShownFailure(workbook_(*this, filters, &fill), this))
        return;
    exporting_ = true;
    setBusy();
    progress_->setRange(0, 100);
    progress_->setValue(0);
    workbookRun_->start(std::move(fill));
}

void ReportForm::finishExport(bool written, const QString &shown) {
    exporting_ = false;
    setBusy();
    platform::ShownFailure(shown, this);
    emit exportFinished(written);
}

void ReportForm::cancelExport() {
    if (!workbookRun_->running())
        return;
    workbookRun_->cancel();
    exporting_ = false;
    setBusy();
}

void ReportForm::cancelRun() {
    printAfterRun_ = false;
    printPicked_.reset();
    printAfterDetail_ = false;
    if (!running_)
        return;
    fillStopped_ = true;
    run_->cancel();
    running_ = false;
    setBusy();
}

void ReportForm::closeEvent(QCloseEvent *event) {
    cancelRun();
    cancelExport();
    if (detailRun_)
        detailRun_->cancel();
    QWidget::closeEvent(event);
}

} // namespace lumora::report
