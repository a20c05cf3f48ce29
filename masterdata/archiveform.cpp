// The data transfer form (see archiveform.h).
#include "masterdata/archiveform.h"

#include "db/connection.h"
#include "db/settings.h"
#include "db/status.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/session.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace lumora::masterdata {
namespace {

// The section and keys are shared by StoredTime, which reads the window back, and transfer, which
// writes it; a change on one side alone would lose the remembered window.
const QString kSection = QStringLiteral("设置");
const QString kStartKey = QStringLiteral("开始时间");
const QString kEndKey = QStringLiteral("截止时间");

// Reads a remembered picker time. A missing key leaves the text empty, and an empty or differently
// shaped text (such as "2026-12-20" without its time) fails the exact format, so the answer falls
// back to today at 00:00:00 and is valid in every case.
QDateTime StoredTime(const QString &key) {
    QString value;
    db::ReadIni(kSection, key, value);
    const QDateTime time = QDateTime::fromString(value.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return time.isValid() ? time : QDateTime(QDate::currentDate(), QTime(0, 0));
}

struct Button {
    const char *name, *caption;
    ArchiveKind kind;
    ArchiveDirection direction;
};

// The order of the rows is the layout: the constructor places two buttons to a line, so each kind
// has its move to history on the left and its move back on the right. transfer also searches the
// table by kind and direction to build its question, so a pair without a row would be asked about
// without naming what moves.
const Button kButtons[] = {
    {"Command1", "前台营业数据由当前库转移到历史库", ArchiveKind::Front, ArchiveDirection::ToHistory},
    {"command3", "前台营业数据由历史库转移到当前库", ArchiveKind::Front, ArchiveDirection::ToCurrent},
    {"Command4", "后台库房数据由当前库转移到历史库", ArchiveKind::Storeroom, ArchiveDirection::ToHistory},
    {"Command5", "后台库房数据由历史库转移到当前库", ArchiveKind::Storeroom, ArchiveDirection::ToCurrent},
    {"Command6", "酒水库房数据由当前库转移到历史库", ArchiveKind::Beverage, ArchiveDirection::ToHistory},
    {"Command7", "酒水库房数据由历史库转移到当前库", ArchiveKind::Beverage, ArchiveDirection::ToCurrent},
};

} // namespace

ArchiveForm::ArchiveForm(QWidget *parent)
    : QWidget(parent), content_(new QComboBox(this)), range_(new QComboBox(this)),
      grid_(new QTableView(this)), model_(new platform::RecordSetModel(this)),
      count_(platform::NamedLabel(QStringLiteral("Label6"), QStringLiteral("共 0 条"), this)),
      progress_(new QProgressBar(this)), moved_(platform::NamedLabel(QStringLiteral("Label7"), {}, this)),
      report_(new QListWidget(this)) {
    setObjectName(QStringLiteral("frmsjzy"));
    setWindowTitle(QStringLiteral("数据转移"));
    // Pairs 0 and 1 are the start and end of the transfer window, pairs 2 and 3 those of the query
    // window. Dates take the odd object names and times the even ones: i = 1 gives DTPicker3 and
    // DTPicker4.
    for (int i = 0; i < 4; ++i) {
        dates_[i] = new QDateEdit(this);
        dates_[i]->setObjectName(QStringLiteral("DTPicker%1").arg(2 * i + 1));
        dates_[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        dates_[i]->setCalendarPopup(true);
        times_[i] = new QTimeEdit(this);
        times_[i]->setObjectName(QStringLiteral("DTPicker%1").arg(2 * i + 2));
        times_[i]->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    }
    content_->setObjectName(QStringLiteral("Combo1"));
    range_->setObjectName(QStringLiteral("Combo2"));
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    report_->setObjectName(QStringLiteral("List1"));
    report_->setMaximumHeight(90);

    auto *layout = new QVBoxLayout(this);
    auto *transferFrame = new QGroupBox(QStringLiteral("数据转移"), this);
    auto *transferGrid = new QGridLayout(transferFrame);
    transferGrid->addWidget(new QLabel(QStringLiteral("开始时间"), transferFrame), 0, 0);
    transferGrid->addWidget(dates_[0], 0, 1);
    transferGrid->addWidget(times_[0], 0, 2);
    transferGrid->addWidget(new QLabel(QStringLiteral("截止时间"), transferFrame), 0, 3);
    transferGrid->addWidget(dates_[1], 0, 4);
    transferGrid->addWidget(times_[1], 0, 5);
    int row = 1, column = 0;
    for (const Button &b : kButtons) {
        auto *button =
            platform::NamedButton(QString::fromLatin1(b.name), QString::fromUtf8(b.caption), transferFrame);
        const ArchiveKind kind = b.kind;
        const ArchiveDirection direction = b.direction;
        connect(button, &QPushButton::clicked, this, [this, kind, direction] { transfer(kind, direction); });
        transferButtons_ << button;
        transferGrid->addWidget(button, row, column, 1, 3);
        // A button spans three of the six columns, so the column alternates between 0 and 3 and
        // the row advances when it returns to 0. Six buttons fill rows 1 to 3 and leave row at 4,
        // where the progress bar goes.
        column = column == 0 ? 3 : 0;
        row += column == 0 ? 1 : 0;
    }
    transferGrid->addWidget(progress_, row, 0, 1, 6);
    transferGrid->addWidget(moved_, row + 1, 0, 1, 6);
    transferGrid->addWidget(report_, row + 2, 0, 1, 6);
    layout->addWidget(transferFrame);

    auto *queryFrame = new QGroupBox(QStringLiteral("数据查询"), this);
    auto *queryGrid = new QGridLayout(queryFrame);
    queryGrid->addWidget(new QLabel(QStringLiteral("查询内容"), queryFrame), 0, 0);
    queryGrid->addWidget(content_, 0, 1);
    queryGrid->addWidget(new QLabel(QStringLiteral("范围"), queryFrame), 0, 2);
    queryGrid->addWidget(range_, 0, 3);
    queryGrid->addWidget(new QLabel(QStringLiteral("开始时间"), queryFrame), 1, 0);
    queryGrid->addWidget(dates_[2], 1, 1);
    queryGrid->addWidget(times_[2], 1, 2);
    queryGrid->addWidget(new QLabel(QStringLiteral("截止时间"), queryFrame), 1, 3);
    queryGrid->addWidget(dates_[3], 1, 4);
    queryGrid->addWidget(times_[3], 1, 5);
    auto *find = platform::NamedButton(QStringLiteral("Command8"), QStringLiteral("查询"), queryFrame);
    auto *close = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("退出"), queryFrame);
    queryGrid->addWidget(find, 0, 4);
    queryGrid->addWidget(close, 0, 5);
    queryGrid->addWidget(grid_, 2, 0, 1, 6);
    queryGrid->addWidget(count_, 3, 0, 1, 6);
    layout->addWidget(queryFrame, 1);
    connect(find, &QPushButton::clicked, this, &ArchiveForm::query);
    connect(close, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    // Both signals are emitted on the worker thread. Queued delivery runs the slots in the form's
    // own thread, where widgets may be touched, and keeps the worker from waiting for them.
    connect(this, &ArchiveForm::transferAdvanced, this, &ArchiveForm::showProgress, Qt::QueuedConnection);
    connect(this, &ArchiveForm::transferEnded, this, &ArchiveForm::showEnd, Qt::QueuedConnection);

    // The last window: the start to the first picker pair of each frame, the end to the second.
    const QDateTime start = StoredTime(kStartKey), end = StoredTime(kEndKey);
    for (int i : {0, 2}) {
        dates_[i]->setDate(start.date());
        times_[i]->setTime(start.time());
        dates_[i + 1]->setDate(end.date());
        times_[i + 1]->setTime(end.time());
    }
    // The item order must follow the enumerators of ArchiveKind, because query casts the index
    // straight to the kind.
    content_->addItems(
        {QStringLiteral("前台营业数据"), QStringLiteral("后台库房数据"), QStringLiteral("酒水库房数据")});
    range_->addItems({QStringLiteral("当前记录"), QStringLiteral("历史记录")});
    content_->setCurrentIndex(0);
    range_->setCurrentIndex(0);
    // activated fires on a choice by the user and not on setCurrentIndex, so filling the boxes
    // runs no query; the call below loads the first rows, once the pickers hold their window.
    connect(content_, &QComboBox::activated, this, [this] { query(); });
    connect(range_, &QComboBox::activated, this, [this] { query(); });
    query();
}

// Joins a picker pair into the zero-padded text that the archive functions take and StoredTime
// parses: 5 March 2026, 07:05 gives "2026-03-05 07:05:00".
QString ArchiveForm::windowOf(QDateEdit *date, QTimeEdit *time) const {
    return date->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           time->time().toString(QStringLiteral("hh:mm:ss"));
}

// Runs on the form's thread up to the start of the worker and returns while the transfer goes on;
// showEnd completes it. The window is remembered before the question, so it is kept even when the
// user answers no.
void ArchiveForm::transfer(ArchiveKind kind, ArchiveDirection direction) {
    if (worker_)
        return; // one run at a time: its buttons are disabled meanwhile
    const QString start = windowOf(dates_[0], times_[0]), end = windowOf(dates_[1], times_[1]);
    // A failed write is of no consequence.
    db::WriteIniKeys({{kSection, kStartKey, start}, {kSection, kEndKey, end}});
    QString question;
    for (const Button &b : kButtons)
        if (b.kind == kind && b.direction == direction)
            question = QStringLiteral("您确认要将%1由%2转移到%3吗？开始时间：")
                           .arg(ArchiveKindName(kind),
                                direction == ArchiveDirection::ToHistory ? QStringLiteral("当前库")
                                                                         : QStringLiteral("历史库"),
                                direction == ArchiveDirection::ToHistory ? QStringLiteral("历史库")
                                                                         : QStringLiteral("当前库"));
    if (platform::AskQuestion(question + start + QStringLiteral(" 截止时间：") + end,
                              QMessageBox::Yes | QMessageBox::No, QStringLiteral("信息"),
                              this) != QMessageBox::Yes)
        return;
    QString status;
    const QString refusal = TransferRefusal(kind, direction, start, end, &status);
    // The status is tested before the refusal: a check that could not run also gives an empty
    // refusal, which would otherwise pass as permission.
    if (platform::ShownFailure(status, this))
        return;
    if (!refusal.isEmpty()) {
        platform::ShowMessage(refusal, QStringLiteral("信息"), this);
        return;
    }
    progress_->setRange(0, 1);
    progress_->setValue(0);
    moved_->setText(QStringLiteral("正在转移%1……").arg(ArchiveKindName(kind)));
    report_->clear();
    for (QPushButton *button : transferButtons_)
        button->setEnabled(false);
    // The signals carry the result but not the kind, so showProgress and showEnd take it from
    // here.
    runningKind_ = kind;
    // Both flags must be cleared before the worker starts. stopTransfer leaves them set, and a
    // leftover stop_ would end the new run early.
    stop_ = false;
    closed_ = false;
    // Read here and captured by value, so the worker does not touch the session.
    const QString user = session::CurrentUser().name;
    // The texts are captured by value because transfer returns while the thread still runs. The
    // captured form outlives the thread because the destructor waits for it.
    worker_ = QThread::create([this, kind, direction, start, end, user] {
        ArchiveOptions options;
        options.stop = &stop_;
        options.progress = [this](const ArchiveResult &soFar) { emit transferAdvanced(soFar); };
        const ArchiveResult result = RunTransfer(kind, direction, start, end, options);
        // The run is logged either way, with the status of its last statement.
        const QString logged = WriteTransferLog(kind, direction, start, end, user, result.status);
        // The connection is the worker thread's own, so it is closed on that thread, and after the
        // log row, which still needs it.
        db::CloseConnection();
        emit transferEnded(result, logged);
    });
    worker_->start();
}

void ArchiveForm::showProgress(const ArchiveResult &soFar) {
    // Progress queued before stopTransfer returned can still arrive afterwards; it is dropped
    // here.
    if (closed_)
        return;
    // With no units found the range would be 0 to 0, which QProgressBar draws as a busy indicator.
    // The bar follows handled, not moved: 40 found with 2 passed over still reaches 40.
    progress_->setRange(0, qMax(soFar.found, 1));
    progress_->setValue(soFar.handled);
    moved_->setText(MovedSummary(runningKind_, soFar));
}

void ArchiveForm::showEnd(const ArchiveResult &result, const QString &logged) {
    if (worker_) {
        // The signal is emitted from inside the thread's function, so the thread may not have
        // finished yet, and deleting a running QThread aborts the program. Clearing the pointer
        // lets transfer accept the next run.
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
    }
    if (!closed_) {
        showProgress(result);
        // Fills the bar after a complete run even when nothing was found: the range is then 0 to 1
        // and handled is 0.
        if (db::IsOk(result.status))
            progress_->setValue(progress_->maximum());
        report_->addItems(result.passedOver);
        if (!result.failedUnit.isEmpty())
            report_->addItem(QStringLiteral("%1 没有转移：%2").arg(result.failedUnit, result.status));
    }
    // Comes before the closed_ test, so that a form that was closed but not destroyed gets its
    // buttons back.
    for (QPushButton *button : transferButtons_)
        button->setEnabled(true);
    if (closed_)
        return;
    if (!db::IsOk(result.status))
        platform::ShowMessage(result.status, QStringLiteral("信息"), this);
    // ShownFailure stands first so that a failed log write is reported even when the run itself
    // failed; either failure withholds the success message.
    if (platform::ShownFailure(logged, this) || !db::IsOk(result.status))
        return;
    platform::ShowMessage(ArchiveKindName(runningKind_) + QStringLiteral("转移成功！"),
                          QStringLiteral("信息"), this);
    // Units passed over do not make the run fail, so this count follows the success message.
    if (!result.passedOver.isEmpty())
        platform::ShowMessage(
            QStringLiteral("有 %1 个%2没有转移，原因见窗口中的记录。")
                .arg(result.passedOver.size())
                .arg(runningKind_ == ArchiveKind::Front ? QStringLiteral("帐单") : QStringLiteral("单据")),
            QStringLiteral("信息"), this);
}

// Blocks the form's thread until the run has ended and been logged. The thread object is left for
// showEnd or the destructor to delete, so a second call finds a finished thread and returns at
// once.
void ArchiveForm::stopTransfer() {
    if (!worker_)
        return;
    // The worker finishes the set of units at hand, logs the run and ends.
    stop_ = true;
    // This cannot deadlock on the worker's signals, since they are queued and do not wait for this
    // thread.
    worker_->wait();
    closed_ = true;
}

void ArchiveForm::closeEvent(QCloseEvent *event) {
    stopTransfer();
    event->accept();
}

// A form can be destroyed without a close event, so the run is stopped here too, before the
// members the worker uses go away. The pointer is null when no run is pending, which delete
// accepts.
ArchiveForm::~ArchiveForm() {
    stopTransfer();
    delete worker_;
}

// Runs on the form's thread. When the read fails, the grid and the count keep the previous answer.
void ArchiveForm::query() {
    const int kindIndex = content_->currentIndex();
    if (kindIndex < 0 || kindIndex > 2)
        return;
    const auto kind = static_cast<ArchiveKind>(kindIndex);
    // Compared by text, so this must stay equal to the second item given to range_ in the
    // constructor.
    const bool history = range_->currentText() == QStringLiteral("历史记录");
    QString status;
    const auto rows = ReadArchiveWindow(kind, history, windowOf(dates_[2], times_[2]),
                                        windowOf(dates_[3], times_[3]), &status);
    if (!rows) {
        platform::ShowMessage(status, QStringLiteral("信息"), this);
        return;
    }
    model_->setRecordSet(rows);
    model_->setHeader(0, QStringLiteral("单号"));
    model_->setHeader(1, QStringLiteral("日期"));
    grid_->setColumnWidth(0, 3000 / 15);
    // Integer division: the widths come out as 200 and 246.
    grid_->setColumnWidth(1, 3700 / 15);
    count_->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
}

// The form has no parent and is not shown here; both its display and its lifetime are left to the
// caller.
QWidget *OpenArchiveTransfer() {
    return new ArchiveForm;
}

} // namespace lumora::masterdata
