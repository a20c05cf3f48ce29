/*
 * Runs the reception desk around one table map. Choosing a scheme leads to loadSchemePictures(),
 * which sets the look and ends in shuaxin(), which rereads the tables; the timer, the 刷新台位 button
 * and the installed desk calls enter at shuaxin() directly. The current table is remembered by key
 * and number, so it survives a rebuild, and reserveTable() hands it to the reservation form. The
 * caller-ID poll runs beside this and must be stopped before the call log is closed for a sign-out
 * or a window close.
 */
#include "hostdesk/mainwindow.h"
#include "frontcounter/schemelist.h"

#include "dining/tablemap.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/mapsettings.h"
#include "frontcounter/reservationquery.h"
#include "frontcounter/tablemapview.h"
#include "hostdesk/callerpoll.h"
#include "hostdesk/calllogwindow.h"
#include "hostdesk/queuenumberwindow.h"
#include "hostdesk/receptionbill.h"
#include "hostdesk/reservationform.h"
#include "hostdesk/reservationpicker.h"
#include "hostdesk/reservationrecords.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/picturepath.h"
#include "platform/printfailurelabel.h"
#include "session/menuguard.h"
#include "session/programstart.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>

namespace lumora::hostdesk {

using frontcounter::TableMapView;
using platform::ShownFailure;

// The order matters at the end: signals are connected and the desk calls installed before buju()
// loads the first map, and the timer and the poll start once there is a map to work on.
MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("hostdesk"), QStringLiteral("MDIForm1"), parent), map_(new TableMapView),
      schemeNames_(new QComboBox(this)), schemeKeys_(new QComboBox(this)), timer_(new QTimer(this)),
      poll_(new CallerIdPoll(this)) {
    QPushButton *calls = addFrameButton(QStringLiteral("Command3"), QStringLiteral("来电显示"));
    QPushButton *queue = addFrameButton(QStringLiteral("Command4"), QStringLiteral("排队序号"));
    QPushButton *reservations = addFrameButton(QStringLiteral("Command5"), QStringLiteral("预定查询"));
    QPushButton *refresh = addFrameButton(QStringLiteral("Command2"), QStringLiteral("刷新台位"));
    addPasswordButton(QStringLiteral("Command1"), QStringLiteral("修改密码"));
    // "退出系统" closes the call log before the sign-in comes back and again once it has closed.
    QPushButton *exit = addFrameButton(QStringLiteral("Command6"), QStringLiteral("退出系统"));

    auto *bar = findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    schemeNames_->setObjectName(QStringLiteral("Combo7"));
    schemeKeys_->setObjectName(QStringLiteral("Combo6"));
    schemeNames_->setMinimumWidth(160);
    if (bar) {
        bar->addWidget(platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("台位方案"), bar));
        bar->addWidget(schemeNames_);
    }
    // Never shown: it holds the scheme keys in the same order as the visible names, and
    // chosenScheme() reads the key from it.
    schemeKeys_->hide();

    map_->setObjectName(QStringLiteral("ListView1"));
    // The subwindow becomes the parent of map_, which was created without one, and so takes over
    // its deletion.
    auto *sub = mdiArea()->addSubWindow(map_, Qt::FramelessWindowHint);
    sub->showMaximized();
    addStatusPanels(QStringLiteral("Lumora餐饮管理软件-hostdesk"));
    printFailures_ = platform::AddPrintFailureLabel(statusBar());

    connect(calls, &QPushButton::clicked, this, &MainWindow::showCallLog);
    connect(queue, &QPushButton::clicked, this, &MainWindow::showQueueNumbers);
    connect(reservations, &QPushButton::clicked, this, &MainWindow::showReservations);
    connect(refresh, &QPushButton::clicked, this, &MainWindow::shuaxin);
    connect(exit, &QPushButton::clicked, this, &MainWindow::signOut);
    timer_->setObjectName(QStringLiteral("Timer10"));
    connect(timer_, &QTimer::timeout, this, &MainWindow::shuaxin);

    // Entry i of the names belongs to entry i of the keys; a chosen key loads its scheme's map.
    connect(schemeNames_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Loads the scheme once per choice. Going from entry 0 to 2, the keys still stand at 0, so
        // moving them to 2 emits their own signal, which loads. If the keys already stand at 2,
        // setting them again would emit nothing, so the load is called directly.
        if (schemeKeys_->currentIndex() != index)
            schemeKeys_->setCurrentIndex(index);
        else
            loadSchemePictures();
    });
    connect(schemeKeys_, &QComboBox::currentIndexChanged, this, [this] { loadSchemePictures(); });
    connect(map_, &TableMapView::iconClicked, this, &MainWindow::clickTable);
    connect(map_, &TableMapView::iconActivated, this, &MainWindow::reserveTable);

    // The two lambdas that capture this are valid only while the window lives, which is why the
    // destructor removes the calls again.
    frontcounter::DeskCalls desk;
    desk.refreshMap = [this] { shuaxin(); };
    desk.openBillWindow = [](const frontcounter::BillWindowRequest &request, QWidget *parent) {
        RunReceptionBillWindow(request, parent);
    };
    desk.shownScheme = [this] { return chosenScheme(); };
    frontcounter::InstallDeskCallsOf(this, desk);

    buju();
    // An interval of zero or less leaves the timer stopped; the map is then rebuilt on request
    // only.
    if (const int ms = frontcounter::MapRefreshMilliseconds(); ms > 0)
        timer_->start(ms);
    poll_->start();
}

MainWindow::~MainWindow() {
    frontcounter::RemoveDeskCallsOf(this);
}

// The poll stops first so that no incoming call can reopen the log closed two steps later; the
// base class handles the event last.
void MainWindow::closeEvent(QCloseEvent *event) {
    // The caller-ID source is released at once: the next window of a sign-in again opens it anew.
    poll_->stop();
    timer_->stop();
    CloseCallLog();
    CloseReservationPicker();
    ProgramFrame::closeEvent(event);
}

QString MainWindow::chosenScheme() const {
    return schemeKeys_->currentText().trimmed();
}

// Loads the look explicitly after filling the lists, so the map does not depend on whether the
// filling changed an index. If the lists cannot be read, the map is left as it is.
void MainWindow::buju() {
    if (ShownFailure(frontcounter::FillSchemeList(schemeNames_, schemeKeys_), this))
        return;
    loadSchemePictures();
}

// Pictures, caption look and background are set before shuaxin() adds the icons that use them.
// When the look cannot be read, nothing is changed and the tables are not reread.
void MainWindow::loadSchemePictures() {
    dining::SchemeLook look;
    if (ShownFailure(dining::LoadSchemeLook(chosenScheme(), &look), this))
        return;
    const QSize size = frontcounter::MapIconSize();
    // Keeps each side at 8 pixels or more: a size of 40 x 6 becomes 40 x 8, and 0 x 0 becomes 8 x
    // 8.
    map_->setPictures(frontcounter::SchemePictures(look, size), size.expandedTo(QSize(8, 8)));
    const frontcounter::CaptionLook caption = frontcounter::CaptionLookOf(look, palette());
    map_->setCaptionLook(caption.colour, caption.font);
    if (look.exists && !look.background.isEmpty()) {
        const QString path = platform::PicturePath(look.background);
        // A null pixmap is set when no path is found, and likewise below when the scheme names no
        // background, so the picture of the scheme shown before does not stay behind.
        map_->setBackgroundPicture(path.isEmpty() ? QPixmap() : QPixmap(path));
    } else {
        map_->setBackgroundPicture(QPixmap());
    }
    shuaxin();
}

void MainWindow::shuaxin() {
    printFailures_->refresh(); // quietly: a failed read keeps what the panel showed
    map_->clear();
    QVector<dining::MapTable> tables;
    if (ShownFailure(dining::LoadSchemeTables(chosenScheme(), &tables), this))
        return;
    bool current = false;
    for (const dining::MapTable &t : tables) {
        // Compared by key and not by index, since tables may have been added, removed or reordered
        // since the last read. With B current and the new list A, B, C, the second icon is added
        // as selected and the remembered key stays.
        const bool selected = !tableKey_.isEmpty() && t.key == tableKey_;
        current = current || selected;
        map_->addIcon(
            {t.key, t.number, t.pictureKey, QPoint(dining::PixelsOf(t.left), dining::PixelsOf(t.top))},
            selected);
    }
    // A table no longer on the scheme is no longer current.
    if (!current) {
        tableKey_.clear();
        tableNumber_.clear();
        // Falls back to the first table, so a map with tables has a current one; the icons must
        // already be added, because clickTable() reads from them.
        if (!tables.isEmpty())
            clickTable(0);
    }
}

void MainWindow::clickTable(int index) {
    // The index counts the icons now on the map; one outside that range leaves the current table
    // unchanged.
    if (index < 0 || index >= map_->icons().size())
        return;
    map_->setSelectedIndex(index);
    tableKey_ = map_->icons()[index].tag;
    tableNumber_ = map_->icons()[index].caption;
}

// Makes the table current first, then passes it on through tableKey_ and tableNumber_. The form is
// shown modeless, so the map keeps refreshing while it is open.
void MainWindow::reserveTable(int index) {
    clickTable(index);
    if (tableKey_.isEmpty())
        return;
    // The same right code as kReserveFromCallRight in calllog.h, written out here; a change to one
    // must be made in both. The code in showCallLog() pairs with kCallLogRight in the same way.
    if (!session::Allowed(QStringLiteral("rt000078"), QStringLiteral("预定"), this))
        return;
    ReservationForm *form = NewReservationForm(this);
    form->tableKey = tableKey_;
    form->tableNumber = tableNumber_;
    form->loadtaiwei();
    form->loadhuiyuan();
    form->show();
}

void MainWindow::showCallLog() {
    if (session::Allowed(QStringLiteral("rt000127"), QStringLiteral("来电显示"), this))
        ShowCallLog(this);
}

void MainWindow::showQueueNumbers() {
    ShowQueueNumbers(this);
}

void MainWindow::showReservations() {
    if (session::Allowed(QStringLiteral("rt000079"), QStringLiteral("预定查询"), this))
        frontcounter::RunReservationQuery(this);
}

void MainWindow::signOut() {
    CloseCallLog();
    CloseReservationPicker();
    // No call reopens the log while the sign-in is up.
    poll_->stop();
    session::SignInAgain(this);
    // Whatever the sign-in led to, a new sign-in starts without the old user's call log.
    CloseCallLog();
    // The poll resumes only if this window is still in use after the sign-in. If it was closed or
    // hidden meanwhile, the caller-ID source stays free for the window that follows.
    if (isVisible())
        poll_->start();
}

} // namespace lumora::hostdesk
