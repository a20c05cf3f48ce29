/*
 * Lays out a small fixed-size window with a date and three buttons, and runs an upload on the
 * window's own thread when one of the two data buttons is pressed. Both buttons lead to the same
 * method, which passes the chosen date on and shows the resulting message, whether success or
 * failure.
 */
#include "mallupload/uploadwindow.h"

#include "db/filehelpers.h"
#include "db/program.h"
#include "mallupload/uploadstep.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace lumora::mallupload {

namespace {

// The form's positions are given in twips, 15 to a pixel.
QRect Twips(int left, int top, int width, int height) {
    // Integer division drops any remainder; the first label's 600, 480, 1095, 375 becomes 40, 32,
    // 73, 25 pixels.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

UploadWindow::UploadWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Lumora餐饮管理软件-mallupload"));
    setFixedSize(300, 190);

    platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("请选择日期"), this)
        ->setGeometry(Twips(600, 480, 1095, 375));
    // A business day ends at 04:59:59 the next morning, as the note below says, so today's is
    // still running and yesterday's is the newest that can be finished.
    date_ = new QDateEdit(QDate::currentDate().addDays(-1), this);
    date_->setObjectName(QStringLiteral("DTPicker1"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    date_->setGeometry(Twips(1800, 480, 2415, 375));

    cashier_ = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("收银数据"), this);
    cashier_->setGeometry(Twips(600, 1200, 1140, 390));
    sales_ = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("销售数据"), this);
    sales_->setGeometry(Twips(1800, 1200, 1140, 390));
    quit_ = platform::NamedButton(QStringLiteral("cmdCancel"), QStringLiteral("退出"), this);
    quit_->setGeometry(Twips(3000, 1200, 1140, 390));

    auto *note = platform::NamedLabel(
        QStringLiteral("Label2"),
        QStringLiteral(
            "说明：请选择要上传数据的日期，每天的周期是从当天的凌晨5点到下一天的凌晨4点59分59秒。"),
        this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: red;"));
    // Given in pixels, not twips: the right edge falls at 289 of 300 and the bottom at 180 of 190.
    note->setGeometry(QRect(32, 128, 257, 52));

    // The header declares the parameter as an int, so the kind is cast here and cast back in
    // upload.
    connect(cashier_, &QPushButton::clicked, this, [this] { upload(static_cast<int>(DailyKind::Cashier)); });
    connect(sales_, &QPushButton::clicked, this, [this] { upload(static_cast<int>(DailyKind::Sales)); });
    connect(quit_, &QPushButton::clicked, this, &QWidget::close);
}

void UploadWindow::upload(int kind) {
    // The transfer blocks the window; the buttons stay off so that no press queues up behind it.
    for (QPushButton *b : {cashier_, sales_, quit_})
        b->setEnabled(false);
    const UploadReport report = RunDailyUpload(static_cast<DailyKind>(kind), date_->date(),
                                               db::ProgramFolder(), db::DriveSerial(QStringLiteral("c")));
    // Failures come back inside the report, so this line follows them too, and the buttons work
    // again before the message appears.
    for (QPushButton *b : {cashier_, sales_, quit_})
        b->setEnabled(true);
    platform::ShowMessage(report.message, QStringLiteral("信息"), this);
}

// The window is created without a parent, so Qt will not delete it through one; its lifetime is up
// to the caller.
QWidget *MakeUploadWindow() {
    return new UploadWindow;
}

} // namespace lumora::mallupload
