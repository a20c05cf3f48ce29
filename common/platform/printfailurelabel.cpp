/*
 * Shows the number of failed print tickets in a status-bar label and opens their list in a dialog.
 * A single-shot timer drives refresh(), which reads the summary, rearms the timer and then sets
 * text and visibility. A left click goes through showList(), which makes the dialog or takes the
 * open one, has load() fill its grid and only then shows it. Label and list do separate reads, so
 * they can differ for a moment.
 */
#include "platform/printfailurelabel.h"

#include "db/recordset.h"
#include "db/status.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace lumora::platform {

namespace {

const QString kListTitle = QStringLiteral("打印失败");

// The list's columns: kind, printer, reason, time (widths in twips).
const QVector<GridColumn> &ListColumns() {
    // At 15 twips to a pixel, 1400 comes to 93 pixels and 4200 to 280.
    static const QVector<GridColumn> columns = {{QStringLiteral("单据类型"), 1400},
                                                {QStringLiteral("打印机"), 1800},
                                                {QStringLiteral("原因"), 4200},
                                                {QStringLiteral("时间"), 2700}};
    return columns;
}

} // namespace

PrintFailureList::PrintFailureList(QWidget *parent) : QDialog(parent) {
    setObjectName(kListTitle);
    setWindowTitle(kListTitle);
    QLabel *count = NamedLabel(QStringLiteral("Label1"), QString(), this);
    grid_ = new ListGrid(QStringLiteral("DataGrid1"), count, this);
    QPushButton *again = NamedButton(QStringLiteral("Command1"), QStringLiteral("刷新"), this);
    QPushButton *quit = NamedButton(QStringLiteral("Command2"), QStringLiteral("退出"), this);
    // Buttons in a QDialog are auto-default, so without this Enter could press one of them.
    for (QPushButton *button : {again, quit})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(count);
    buttons->addStretch();
    buttons->addWidget(again);
    buttons->addWidget(quit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_->view(), 1);
    layout->addLayout(buttons);
    resize(720, 300);

    connect(again, &QPushButton::clicked, this, [this] { load(); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

QString PrintFailureList::load() {
    QVector<db::FailedTicket> tickets;
    const QString status = db::ReadFailedTickets(&tickets);
    // The return comes before tickets_ and grid_ change, so the two stay in step.
    if (ShownFailure(status, this))
        return status;
    QVector<QVariantList> rows;
    rows.reserve(tickets.size());
    // Each row, the field names below and ListColumns() run in the same order; a column added to
    // one must go at the same place in the others.
    for (const db::FailedTicket &t : tickets)
        rows.append({t.kind, t.printer, t.reason, t.time});
    tickets_ = tickets;
    grid_->show(
        std::make_shared<db::RecordSet>(QStringList{QStringLiteral("ddtype"), QStringLiteral("printer"),
                                                    QStringLiteral("ddreason"), QStringLiteral("ddtime")},
                                        rows),
        ListColumns());
    return status;
}

PrintFailureLabel::PrintFailureLabel(QWidget *parent) : QLabel(parent), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("PanelPrintFailures"));
    setStyleSheet(QStringLiteral("color: red"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("单击查看打印失败的单据"));
    hide();
    timer_->setObjectName(QStringLiteral("TimerPrintFailures"));
    timer_->setSingleShot(true);
    timer_->setInterval(kPrintFailureRefreshMs);
    connect(timer_, &QTimer::timeout, this, [this] { refresh(); });
    timer_->start();
}

QString PrintFailureLabel::refresh() {
    timer_->stop();
    db::PrintFailureSummary summary;
    const QString status = db::ReadPrintFailureSummary(&summary);
    timer_->start(); // the next read counts from the end of this one
    // The timer was rearmed before this check, so a failed read does not end the polling.
    if (!db::IsOk(status))
        return status; // the last text stays: a timer asks no questions
    setText(db::PrintFailureText(summary));
    setVisible(summary.count > 0);
    return status;
}

PrintFailureList *PrintFailureLabel::showList() {
    // list_ is a QPointer: WA_DeleteOnClose deletes a closed dialog, the pointer turns null and
    // the next call builds a new one.
    const bool fresh = !list_;
    if (fresh) {
        list_ = new PrintFailureList(window());
        list_->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!db::IsOk(list_->load())) {
        // A new dialog was never shown, so no close would delete it; a list already open stays
        // with its old rows, though the answer is nullptr too.
        if (fresh)
            delete list_.data();
        return nullptr;
    }
    list_->show();
    list_->raise();
    list_->activateWindow();
    return list_;
}

void PrintFailureLabel::mouseReleaseEvent(QMouseEvent *event) {
    // A press dragged off the label before the release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        showList();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

PrintFailureLabel *AddPrintFailureLabel(QStatusBar *bar) {
    auto *label = new PrintFailureLabel(bar);
    bar->addWidget(label); // after the window's own panels, before the date and the time
    label->hide();         // shown by the first refresh that finds a failed ticket
    return label;
}

} // namespace lumora::platform
