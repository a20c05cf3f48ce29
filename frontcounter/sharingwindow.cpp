/*
 * Shows the seats of one shared table as icons and runs commands on the chosen one. xianshi fills
 * the list, and a selection goes through choose into seatNumber_ and billKey_, which the commands
 * share. Each seat command looks the bill up again through readChosenBill before it acts, and an
 * empty billKey_ afterwards means that nobody is seated. Entering, checkout, move and merge end by
 * closing the window; printing and refreshing keep it open.
 */
#include "frontcounter/sharingwindow.h"

#include "dining/billrecords.h"
#include "dining/counterprints.h"
#include "dining/seats.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/opentabledialog.h"
#include "frontcounter/tablepickers.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/menuguard.h"
#include "session/session.h"

#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::frontcounter {

namespace {

// The right checked before checkout; the other commands here ask for none themselves.
const QString kCheckoutRight = QStringLiteral("rt000004");

// A state not named here falls through to the green of a free table, so a new state needs its own
// branch to look different.
QColor StateColour(const QString &state) {
    if (state == dining::kTableInUse)
        return QColor(0xd0, 0x3a, 0x2f);
    if (state == QStringLiteral("预订"))
        return QColor(0xe0, 0x9b, 0x22);
    if (state == QStringLiteral("清扫") || state == QStringLiteral("维修"))
        return QColor(0x80, 0x80, 0x80);
    return QColor(0x3a, 0x9a, 0x4c); // 空台
}

} // namespace

QIcon TableStatePicture(const QString &state) {
    // Each state is painted once and its icon kept for the life of the program, so refreshing a
    // list reuses it. A changed colour would not show for a state already painted.
    static QHash<QString, QIcon> pictures;
    auto found = pictures.constFind(state);
    if (found != pictures.constEnd())
        return *found;
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(StateColour(state));
    painter.drawRoundedRect(QRectF(4, 10, 40, 20), 4, 4); // the table top
    painter.drawRect(QRectF(8, 30, 5, 14));               // its legs
    painter.drawRect(QRectF(35, 30, 5, 14));
    // Painting has to finish before the pixmap is copied into the icon.
    painter.end();
    return *pictures.insert(state, QIcon(picture));
}

// The key is trimmed once here, and every later lookup and call uses that form.
SharingWindow::SharingWindow(const QString &tableKey, QWidget *parent)
    : QDialog(parent), tableKey_(tableKey.trimmed()), seats_(new QListWidget(this)) {
    setObjectName(QStringLiteral("拼台"));
    setWindowTitle(QStringLiteral("拼台"));
    seats_->setObjectName(QStringLiteral("ListView1"));
    seats_->setViewMode(QListView::IconMode);
    seats_->setIconSize(QSize(48, 48));
    seats_->setResizeMode(QListView::Adjust);
    seats_->setMovement(QListView::Static);
    // Integer division makes the cells 86 pixels wide, enough for the 48-pixel icon with its
    // caption below.
    seats_->setGridSize(QSize(1300 / 15, 80));
    // Lets the window see the list's key presses before the list handles them.
    seats_->installEventFilter(this);

    // Entries without an action are connected separately below: moving and merging share one
    // method that needs an argument, and leaving uses the dialog's own reject.
    const struct {
        const char *name, *caption;
        void (SharingWindow::*action)();
    } commands[] = {
        {"Command5", "开台", &SharingWindow::enterSeat},
        {"Command13", "结帐", &SharingWindow::checkout},
        {"Command3", "转台", nullptr},
        {"Command4", "合台", nullptr},
        {"Command6", "打印菜单", &SharingWindow::printOrderList},
        {"Command8", "打印预结单", &SharingWindow::printPreBill},
        {"Command2", "刷新台位", &SharingWindow::xianshi},
        {"Command1", "退出", nullptr},
    };
    auto *buttons = new QVBoxLayout;
    for (const auto &c : commands) {
        QPushButton *button =
            platform::NamedButton(QString::fromLatin1(c.name), QString::fromUtf8(c.caption), this);
        // Enter in the seat list enters the seat; it presses no button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        if (c.action)
            connect(button, &QPushButton::clicked, this, [this, action = c.action] { (this->*action)(); });
    }
    buttons->addStretch();
    // The button is found by its object name, so the names used here must match those in the table
    // above.
    connect(findChild<QPushButton *>(QStringLiteral("Command3")), &QPushButton::clicked, this,
            [this] { moveOrMerge(false); });
    connect(findChild<QPushButton *>(QStringLiteral("Command4")), &QPushButton::clicked, this,
            [this] { moveOrMerge(true); });
    connect(findChild<QPushButton *>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &QDialog::reject);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(seats_, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(seats_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) { choose(item); });
    // Clicking the seat that is already current changes no current item, so this second connection
    // is what reads its bill afresh.
    connect(seats_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(item); });
    // Chooses before entering, so enterSeat works on the seat under the pointer.
    connect(seats_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        choose(item);
        enterSeat();
    });
}

bool SharingWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == seats_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterSeat();
            // Reports the key as handled, so that neither the list nor the dialog acts on Enter a
            // second time. Other keys take the normal path.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Clearing the list also drops the current item, which empties the chosen seat and bill through
// choose. If the read fails, the list stays empty and nothing is chosen.
void SharingWindow::xianshi() {
    seats_->clear();
    QVector<dining::Seat> seats;
    if (platform::ShownFailure(LoadSeats(tableKey_, &seats), this))
        return;
    for (const dining::Seat &seat : seats) {
        const QString state = seat.inUse ? dining::kTableInUse : dining::kTableFree;
        // Giving the list as parent both inserts the item and makes the list its owner, so clear
        // deletes it.
        auto *item = new QListWidgetItem(TableStatePicture(state), seat.number, seats_);
        item->setData(kTagRole, tableKey_);
        // The state is kept as data because choose needs it to decide on a bill lookup, and an
        // icon cannot be asked for it.
        item->setData(kPictureRole, state);
    }
    // Selecting the first row runs choose, so after a refresh the choice is the first seat and not
    // the one chosen before.
    if (seats_->count() > 0)
        seats_->setCurrentRow(0);
}

// Both fields are emptied first, so a null item or a free seat leaves no bill from the previous
// choice. A lookup is made just for a seat that was in use when the list was filled.
void SharingWindow::choose(QListWidgetItem *item) {
    seatNumber_.clear();
    billKey_.clear();
    if (!item)
        return;
    seatNumber_ = item->text();
    if (item->data(kPictureRole).toString() == dining::kTableInUse)
        platform::ShownFailure(dining::FindTableBill(tableKey_, seatNumber_, &billKey_), this);
}

// Repeats the lookup because the seat may have been opened or settled since it was chosen. True
// means the read worked, with or without a bill, so callers must still test billKey_; false means
// a failure was already shown.
bool SharingWindow::readChosenBill() {
    if (seatNumber_.isEmpty()) {
        billKey_.clear();
        return true;
    }
    return !platform::ShownFailure(dining::FindTableBill(tableKey_, seatNumber_, &billKey_), this);
}

// Expects a bill in billKey_, which its callers test first. A bill not in use passes without a
// question; one in use needs OK, and a failed read counts as no.
bool SharingWindow::mayEnter() {
    bool inUse = false;
    if (platform::ShownFailure(dining::ReadBillInUse(billKey_, &inUse), this))
        return false;
    return !inUse || platform::AskQuestion(QStringLiteral("此帐单正被使用，您确认要进入吗？"),
                                           QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("信息"),
                                           this) == QMessageBox::Ok;
}

// The fresh lookup decides the path, not the icon: a seat drawn as free but opened meanwhile goes
// to its existing bill instead of being opened again.
void SharingWindow::enterSeat() {
    if (seatNumber_.isEmpty() || !readChosenBill())
        return;
    if (!billKey_.isEmpty()) {
        if (!mayEnter())
            return;
        OpenBillWindow({kBillModeOpen, tableKey_, seatNumber_, billKey_}, this);
    } else if (!OpenTable(tableKey_, seatNumber_, this)) {
        return; // refused, declined or failed: the window stays for another choice
    }
    accept();
}

void SharingWindow::checkout() {
    // The right is tested before any lookup, so a refused user causes no read and sees only that
    // message.
    if (!session::Permitted(kCheckoutRight, QStringLiteral("您没有结帐的权限！"), this))
        return;
    if (!readChosenBill())
        return;
    if (billKey_.isEmpty()) {
        platform::ShowMessage(QStringLiteral("无人就餐,无法结帐！"), QStringLiteral("信息"), this);
        return;
    }
    if (!mayEnter())
        return;
    OpenCheckout(tableKey_, seatNumber_, billKey_, this);
    accept();
}

// Moving and merging differ just in the message and the dialog they open. Both need a seated bill,
// and the window closes after the dialog however it ended, as its seat list may no longer hold.
void SharingWindow::moveOrMerge(bool merge) {
    if (!readChosenBill())
        return;
    if (billKey_.isEmpty()) {
        platform::ShowMessage(merge ? QStringLiteral("无人就餐,无法合台！")
                                    : QStringLiteral("无人就餐,无法转台！"),
                              QStringLiteral("信息"), this);
        return;
    }
    if (merge)
        RunMergeDialog(tableKey_, seatNumber_, billKey_, this);
    else
        RunMoveDialog(tableKey_, seatNumber_, billKey_, this);
    accept();
}

void SharingWindow::printOrderList() {
    // With no bill there is nothing to list, so this returns without a message, unlike
    // printPreBill.
    if (!readChosenBill() || billKey_.isEmpty())
        return;
    platform::ShownFailure(dining::QueueWholeOrderListIfLocalOn(billKey_, session::CurrentUser()), this);
}

void SharingWindow::printPreBill() {
    if (!readChosenBill())
        return;
    // Tested after the lookup, so a seat whose bill was settled in the meantime gets the message
    // and no print job is queued.
    if (billKey_.isEmpty()) {
        platform::ShowMessage(QStringLiteral("无人就餐,无法打印预结单!"), QStringLiteral("信息"), this);
        return;
    }
    platform::ShownFailure(
        dining::QueuePreBill(billKey_, tableKey_, dining::kLocalMenuPrinter, session::CurrentUser()), this);
}

// The list is filled before exec, because the constructor leaves it empty. The window lives on the
// stack and is gone when exec returns, and its result code is not passed on.
void RunSharingWindow(const QString &tableKey, QWidget *parent) {
    SharingWindow window(tableKey, parent);
    window.xianshi();
    window.exec();
}

} // namespace lumora::frontcounter
