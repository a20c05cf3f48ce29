#include "printhub/servicewindow.h"

#include "db/filehelpers.h"
#include "db/program.h"
#include "db/status.h"
#include "platform/messages.h"
#include "platform/windowroom.h"
#include "printhub/printerform.h"
#include "printhub/rendering.h"
#include "printhub/servicerecords.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace lumora::printhub {

namespace {

constexpr int kTick = 1000;
constexpr int kRedLamp = 2;
// The failed requests' list: its columns, and how many of its rows are in view at once.
constexpr int kFailedColumns = 4;
constexpr int kFailedRowsShown = 6;

// Twips of the window's layout to pixels at 96 dpi.
int Px(int twips) {
    return twips * 96 / 1440;
}

QFont SongTi(double points, bool bold) {
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QIcon ServiceWindow::LampIcon(int frame) {
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 40, 40));
        const double w = size * 0.5;
        painter.drawRoundedRect(QRectF((size - w) / 2, 0, w, size), size * 0.12, size * 0.12);
        // Red at the top, yellow in the middle, green at the bottom; frame 0 lights green, 1 yellow, 2 red.
        const std::array<QColor, 3> lit{QColor(255, 40, 40), QColor(255, 210, 0), QColor(40, 220, 60)};
        const double d = size * 0.27;
        for (int lamp = 0; lamp < 3; ++lamp) {
            const bool on = lamp == 2 - frame;
            painter.setBrush(on ? lit[lamp] : lit[lamp].darker(350));
            painter.drawEllipse(QRectF((size - d) / 2, size * 0.05 + lamp * size * 0.32, d, d));
        }
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

ServiceWindow::ServiceWindow(RendererRegistry renderers, PrinterCheck check, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      workers_(std::make_unique<PrintWorkers>(std::move(renderers), ServiceIdentity(), std::move(check))) {
    setObjectName(QStringLiteral("frmmain_server"));
    setWindowTitle(kServiceCaption);
    setWindowIcon(LampIcon(0));
    auto *layout = new QVBoxLayout(this);
    // The window is as wide as it was drawn; it grows downwards only while a failure is shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *head = new QGridLayout;
    auto *label1 = new QLabel(QStringLiteral("当前状态："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(SongTi(15.75, true));
    state_ = new QLabel(kStateStopped, this);
    state_->setObjectName(QStringLiteral("Label2"));
    state_->setFont(SongTi(15.75, true));
    auto *label3 = new QLabel(QStringLiteral("等待打印的队列数："), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setFont(SongTi(9, true));
    count_ = new QLabel(QStringLiteral("0"), this);
    count_->setObjectName(QStringLiteral("Label4"));
    count_->setFont(SongTi(9, true));
    head->addWidget(label1, 0, 0);
    head->addWidget(state_, 0, 1);
    head->addWidget(label3, 1, 0);
    head->addWidget(count_, 1, 1);
    layout->addLayout(head);
    // A failed request and its reason, in red, while one is in the queue.
    failure_ = new QLabel(this);
    failure_->setObjectName(QStringLiteral("Label5"));
    failure_->setWordWrap(true);
    failure_->setFixedWidth(Px(4590) - 24);
    failure_->setStyleSheet(QStringLiteral("color: red"));
    failure_->hide();
    layout->addWidget(failure_);
    // The failed requests, for the operator to print again or to delete.
    failedList_ = new QTableWidget(0, kFailedColumns, this);
    failedList_->setObjectName(QStringLiteral("failedList"));
    failedList_->setHorizontalHeaderLabels({QStringLiteral("单据类型"), QStringLiteral("打印机"),
                                            QStringLiteral("时间"), QStringLiteral("原因")});
    failedList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    failedList_->setSelectionMode(QAbstractItemView::SingleSelection);
    failedList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    failedList_->verticalHeader()->hide();
    // Each column as wide as its widest text, so a time and a reason are read whole: what names the
    // ticket comes first, the reason last (the list scrolls sideways, and each cell's tip holds it).
    failedList_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    failedList_->horizontalHeader()->setStretchLastSection(false);
    failedList_->setTextElideMode(Qt::ElideNone);
    // Rows a line of text high, kFailedRowsShown of them in view under the captions and above the
    // scroll bar.
    const int rowHeight = failedList_->fontMetrics().height() + 6;
    failedList_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    failedList_->verticalHeader()->setDefaultSectionSize(rowHeight);
    failedList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    failedList_->setFixedSize(Px(4590) - 24, failedList_->horizontalHeader()->sizeHint().height() +
                                                 kFailedRowsShown * rowHeight +
                                                 failedList_->horizontalScrollBar()->sizeHint().height() +
                                                 2 * failedList_->frameWidth());
    failedList_->hide();
    layout->addWidget(failedList_);
    auto *failedButtons = new QHBoxLayout;
    retry_ = new QPushButton(QStringLiteral("重新打印"), this);
    retry_->setObjectName(QStringLiteral("Command7"));
    remove_ = new QPushButton(QStringLiteral("删除此请求"), this);
    remove_->setObjectName(QStringLiteral("Command8"));
    for (QPushButton *button : {retry_, remove_}) {
        button->setFont(SongTi(9, true));
        button->hide();
        failedButtons->addWidget(button);
    }
    connect(retry_, &QPushButton::clicked, this, &ServiceWindow::retryFailed);
    connect(remove_, &QPushButton::clicked, this, &ServiceWindow::deleteFailed);
    layout->addLayout(failedButtons);

    const struct {
        const char *name;
        const char *caption;
        void (ServiceWindow::*action)();
    } buttons[] = {
        {"Command1", "启动服务", &ServiceWindow::startService},
        {"Command2", "停止服务", &ServiceWindow::stopService},
        {"Command5", "隐藏管理器", &ServiceWindow::hideManager},
        {"Command4", "打印机管理", &ServiceWindow::openProfiles},
        {"Command6", "清除打印队列", &ServiceWindow::clearQueue},
        {"Command3", "退出系统", &ServiceWindow::askToExit},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFont(SongTi(12, true));
        button->setFixedSize(Px(3000), Px(495));
        connect(button, &QPushButton::clicked, this, b.action);
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }

    poll_ = new QTimer(this);
    poll_->setObjectName(QStringLiteral("print_duilie"));
    poll_->setInterval(kTick);
    connect(poll_, &QTimer::timeout, this, &ServiceWindow::pollOnce);
    blink_ = new QTimer(this);
    blink_->setObjectName(QStringLiteral("tuopan"));
    blink_->setInterval(kTick);
    connect(blink_, &QTimer::timeout, this, &ServiceWindow::nextIcon);
}

ServiceWindow::~ServiceWindow() = default;

bool ServiceWindow::startUp() {
    // The daily log goes into log/ of the program folder; a fresh installation may not have it yet.
    QDir().mkpath(db::ProgramPath(QStringLiteral("log")));
    QString house;
    const QString status = ReadHouseName(&house);
    if (!db::IsOk(status)) {
        platform::ShowMessage(kNoDatabase + status, QStringLiteral("信息"), this);
        return false;
    }
    SetHouseName(house);
    queueBusy_ = false;
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_ = new QSystemTrayIcon(LampIcon(iconFrame_), this);
        tray_->setToolTip(kServiceCaption);
        connect(tray_, &QSystemTrayIcon::activated, this, [this] {
            show();
            raise();
            activateWindow();
        });
        tray_->show();
    }
    startService();
    // What waits, and what failed before the service was last closed, shows before the first poll.
    showQueueState();
    // Without a tray nothing would bring a hidden window back: it stays on the screen.
    if (tray_)
        hide();
    return true;
}

void ServiceWindow::startService() {
    poll_->start();
    blink_->start();
    state_->setText(kStateRunning);
}

void ServiceWindow::stopService() {
    poll_->stop();
    blink_->stop();
    state_->setText(kStateStopped);
}

void ServiceWindow::hideManager() {
    if (tray_)
        hide();
    else
        showMinimized();
}

void ServiceWindow::openProfiles() {
    // A window of its own, which stays when the service withdraws into the tray, on this one's screen;
    // none without a system printer.
    if (QWidget *profiles = OpenPrinterForm(nullptr))
        platform::PlaceInRoom(profiles, this);
}

void ServiceWindow::clearQueue() {
    if (platform::AskQuestion(kAskClearQueue, QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("信息"),
                              this) != QMessageBox::Ok)
        return;
    int removed = 0;
    const QString status = ClearPrintQueue(&removed);
    if (platform::ShownFailure(status, this))
        return;
    platform::ShowMessage(kQueueCleared, QStringLiteral("信息"), this);
}

void ServiceWindow::askToExit() {
    if (platform::AskQuestion(kAskExit, QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("信息"),
                              this) == QMessageBox::Ok)
        close();
}

bool ServiceWindow::running() const {
    return poll_->isActive();
}

void ServiceWindow::pollOnce() {
    if (queueBusy_)
        return;
    queueBusy_ = true;
    // The workers print; the poll only wakes those whose printers have due requests.
    const QString status = workers_->poll();
    const PassReport report = workers_->takeReport();
    queueBusy_ = false;
    QString problem;
    if (!db::IsOk(status))
        problem = QStringLiteral("读取打印队列失败：") + status;
    else if (!report.problems.isEmpty())
        problem = QStringLiteral("打印队列写入失败：") + report.problems.join(QStringLiteral("；"));
    // A lasting problem is written to the log once, not every second.
    if (!problem.isEmpty() && problem != lastProblem_)
        db::AppendLog(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) +
                      problem);
    lastProblem_ = problem;
    showQueueState();
}

void ServiceWindow::showQueueState() {
    const QueueSummary summary = ReadQueueSummary();
    QStringList lines;
    if (!lastProblem_.isEmpty())
        lines << lastProblem_;
    if (db::IsOk(summary.status)) {
        count_->setText(QString::number(summary.waiting));
        if (summary.failed > 0) {
            // What is tried again by itself, and what waits for "重新打印" or "删除此请求".
            const QString retried =
                summary.neverPrints == 0 ? QStringLiteral("将自动重试")
                : summary.neverPrints == summary.failed
                    ? QStringLiteral("请选择“重新打印”或“删除此请求”")
                    : QStringLiteral("其中 %1 张无法打印，请选择“重新打印”或“删除此请求”，其余将自动重试")
                          .arg(summary.neverPrints);
            lines << QStringLiteral("有 %1 张单据打印失败，%2。第一张：%3（%4），已试 %5 次，原因：%6")
                         .arg(summary.failed)
                         .arg(retried, summary.failedKind, summary.failedKey)
                         .arg(summary.failedAttempts)
                         .arg(summary.failedReason);
        }
    } else if (lastProblem_.isEmpty()) {
        lines << QStringLiteral("读取打印队列失败：") + summary.status;
    }
    showFailedList(db::IsOk(summary.status) && summary.failed > 0);
    failing_ = !lines.isEmpty();
    failure_->setText(lines.join(QLatin1Char('\n')));
    failure_->setVisible(failing_);
    if (tray_)
        tray_->setToolTip(failing_ ? kServiceCaption + QLatin1Char('\n') + lines.first() : kServiceCaption);
    if (failing_ && iconFrame_ != kRedLamp) {
        iconFrame_ = kRedLamp;
        showIcon();
    }
}

void ServiceWindow::showFailedList(bool anyFailed) {
    QVector<db::FailedTicket> tickets;
    if (anyFailed && !db::IsOk(db::ReadFailedTickets(&tickets)))
        return; // the list stays as it was; the next poll reads it again
    const QString chosen = chosenFailedKey();
    failedList_->setRowCount(int(tickets.size()));
    for (int row = 0; row < tickets.size(); ++row) {
        const db::FailedTicket &t = tickets[row];
        const QString cells[kFailedColumns] = {t.kind, t.printer, t.time, t.reason};
        for (int column = 0; column < kFailedColumns; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setData(Qt::UserRole, t.key);
            item->setToolTip(cells[column]);
            failedList_->setItem(row, column, item);
        }
        if (t.key == chosen)
            failedList_->selectRow(row);
    }
    const bool shown = !tickets.isEmpty();
    failedList_->setVisible(shown);
    retry_->setVisible(shown);
    remove_->setVisible(shown);
}

QString ServiceWindow::chosenFailedKey() const {
    const QList<QTableWidgetItem *> chosen = failedList_->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->data(Qt::UserRole).toString();
}

void ServiceWindow::retryFailed() {
    const QString key = chosenFailedKey();
    if (key.isEmpty()) {
        platform::ShowMessage(QStringLiteral("请先选择一条打印失败的请求！"), QStringLiteral("信息"), this);
        return;
    }
    const QString status = RetryFailedRequest(key);
    // Printed, deleted or printing meanwhile: the list shows how it stands now.
    showQueueState();
    platform::ShowMessage(db::IsOk(status) ? kRequestRequeued : status, QStringLiteral("信息"), this);
}

void ServiceWindow::deleteFailed() {
    const QString key = chosenFailedKey();
    if (key.isEmpty()) {
        platform::ShowMessage(QStringLiteral("请先选择一条打印失败的请求！"), QStringLiteral("信息"), this);
        return;
    }
    if (platform::AskQuestion(kAskDeleteRequest, QMessageBox::Ok | QMessageBox::Cancel,
                              QStringLiteral("信息"), this) != QMessageBox::Ok)
        return;
    const QString status = DeleteFailedRequest(key);
    showQueueState();
    platform::ShowMessage(db::IsOk(status) ? kRequestDeleted : status, QStringLiteral("信息"), this);
}

void ServiceWindow::nextIcon() {
    // While a request is failed the red lamp stays lit.
    if (failing_)
        iconFrame_ = kRedLamp;
    else
        iconFrame_ = (iconFrame_ + 1) % 3;
    showIcon();
}

void ServiceWindow::showIcon() {
    if (tray_)
        tray_->setIcon(LampIcon(iconFrame_));
}

void ServiceWindow::closeEvent(QCloseEvent *event) {
    if (closed_) {
        event->accept();
        return;
    }
    closed_ = true;
    poll_->stop();
    blink_->stop();
    // The ticket each worker is printing comes out; the rest of its batch is let go for the next
    // service.
    workers_->stop();
    if (tray_) {
        tray_->hide();
        tray_->deleteLater();
        tray_ = nullptr;
    }
    platform::ShowMessage(kServiceClosed, QStringLiteral("信息"), this);
    event->accept();
    // The program ends with this window unless a printer profile window is still open; that one
    // ends it when it closes.
    QApplication::setQuitOnLastWindowClosed(true);
    QTimer::singleShot(0, qApp, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                return;
        QCoreApplication::quit();
    });
}

} // namespace lumora::printhub
