/*
 * Runs a workbook fill on a worker thread and reports back to the interface thread, with a small
 * display that shows progress and locks the print buttons meanwhile. The worker never touches the
 * exporting object directly: it posts queued calls to the application object, and these reach the
 * owner through a state shared by both sides. That state also carries the cancel flag, which the
 * fill polls and which is tested again before a result is delivered. One export runs at a time per
 * object, and a cancelled one ends without a finished signal.
 */
#include "report/workbookexport.h"

#include "report/reportform.h"
#include "report/reportrun.h"

#include "platform/controls.h"
#include "platform/messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <atomic>

namespace lumora::report {

// Held by the exporter, the worker and each queued call, so it outlives an exporter destroyed in
// mid-fill. Each start makes a new one, so cancelling one run cannot touch the next.
struct WorkbookExport::State {
    std::atomic_bool cancelled{false};
    QPointer<WorkbookExport> owner; // read on the interface thread only
};

WorkbookExport::WorkbookExport(QObject *parent) : QObject(parent) {}

WorkbookExport::~WorkbookExport() {
    cancel();
}

bool WorkbookExport::start(WorkbookFill fill) {
    if (state_)
        return false;
    auto state = std::make_shared<State>();
    state->owner = this;
    state_ = state;
    auto shared = std::make_shared<WorkbookFill>(std::move(fill));
    // Replaces a cancelled hook the caller put into the fill, as the next assignment does for
    // progress.
    shared->cancelled = [state] { return state->cancelled.load(); };
    shared->progress = [state](int done, int total) {
        // 50 of 200 rows gives 25; a total of 0 gives 0 instead of a division by zero.
        const int percent = total > 0 ? int(qint64(done) * 100 / total) : 0;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state, percent] {
                if (!state->cancelled.load() && state->owner)
                    emit state->owner->progressed(percent);
            },
            Qt::QueuedConnection);
    };
    StartReportWorker([state, shared] {
        WorkbookOutcome outcome;
        try {
            outcome = FillWorkbook(*shared);
        } catch (const std::exception &e) {
            // The exception becomes a status, so finish() is still reached and clears state_;
            // otherwise start() would go on refusing.
            outcome.status = QStringLiteral("-1: %1").arg(QString::fromLocal8Bit(e.what()));
        }
        // Cancelled after the fill: the copy written is removed; the owner never sees it.
        if (state->cancelled.load() && !outcome.path.isEmpty()) {
            QFile::remove(outcome.path);
            outcome.path.clear();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state, outcome] {
                // A cancel or the owner's destruction can fall between the worker's own check and
                // this call, so the copy is removed here too.
                if (!state->cancelled.load() && state->owner)
                    state->owner->finish(state, outcome);
                else if (!outcome.path.isEmpty())
                    QFile::remove(outcome.path);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void WorkbookExport::finish(const std::shared_ptr<State> &state, const WorkbookOutcome &outcome) {
    if (state != state_)
        return;
    // Cleared before the signal, so a slot connected to finished can start the next export.
    state_.reset();
    const bool written = outcome.status == QLatin1String("OK");
    // The flag tells whether the copy was written, not whether it opened: a failed opening gives
    // true with the opener's message.
    emit finished(written, written ? OpenWorkbook(outcome.path) : outcome.status);
}

// Doesn't wait for the worker, which stops at its next poll; a new start() is accepted at once.
void WorkbookExport::cancel() {
    if (!state_)
        return;
    state_->cancelled = true;
    state_.reset();
}

ExportDisplay::ExportDisplay(QWidget *printButton, QWidget *window)
    : QWidget(window), printButtons_({printButton}),
      busy_(platform::NamedLabel(QStringLiteral("Label9"), kBusyCaption, this)), bar_(new QProgressBar(this)),
      export_(new WorkbookExport(this)) {
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, 100);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(busy_);
    layout->addWidget(bar_, 1);
    hide();
    window->installEventFilter(this);
    connect(export_, &WorkbookExport::progressed, this,
            [this](int percent) { (windowsBar_ ? windowsBar_ : bar_)->setValue(percent); });
    connect(export_, &WorkbookExport::finished, this, [this](bool written, const QString &shown) {
        settle();
        if (shown != QLatin1String("OK"))
            platform::ShowMessage(shown, failureTitle_, parentWidget());
        emit finished(written);
    });
}

void ExportDisplay::addPrintButton(QWidget *button) {
    printButtons_ << button;
}

void ExportDisplay::useWindowsBusyDisplay(QLabel *busy, QProgressBar *bar) {
    windowsBusy_ = busy;
    windowsBar_ = bar;
}

bool ExportDisplay::start(WorkbookFill fill) {
    // A refused start leaves the running export's bar and buttons as they are.
    if (!export_->start(std::move(fill)))
        return false;
    (windowsBar_ ? windowsBar_ : bar_)->setValue(0);
    showBusy(true);
    for (QWidget *button : std::as_const(printButtons_))
        if (button)
            button->setEnabled(false);
    return true;
}

// One supplied widget is enough to keep the built-in row hidden.
void ExportDisplay::showBusy(bool busy) {
    if (!windowsBusy_ && !windowsBar_) {
        setVisible(busy);
        return;
    }
    if (windowsBusy_)
        windowsBusy_->setVisible(busy);
    if (windowsBar_)
        windowsBar_->setVisible(busy);
}

void ExportDisplay::cancel() {
    if (!export_->running())
        return;
    export_->cancel();
    // No finished signal follows a cancel, so the buttons are restored here.
    settle();
}

void ExportDisplay::settle() {
    showBusy(false);
    for (QWidget *button : std::as_const(printButtons_))
        if (button)
            button->setEnabled(true);
}

bool ExportDisplay::eventFilter(QObject *watched, QEvent *event) {
    // The filter sees the close before the window does, and passes it on.
    if (watched == parentWidget() && event->type() == QEvent::Close)
        cancel();
    return QWidget::eventFilter(watched, event);
}

} // namespace lumora::report
