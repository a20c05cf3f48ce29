/*
 * Runs the cash desk's main window: a table map in an MDI area, a scheme list in the toolbar, and
 * buttons, keys and a context menu that act on the current table. Clicking an icon stores the
 * table's key and number; commands work from these and look the bill up again where they need one.
 * Choosing a scheme loads its pictures and redraws the map, and a timer repeats the redraw. Other
 * code reaches back through the DeskCalls that the constructor installs and the destructor
 * removes. Dining and map calls report failure as a status, which ShownFailure puts before the
 * user.
 */
#include "frontcounter/mainwindow.h"
#include "frontcounter/mapsettings.h"

#include "db/settings.h"
#include "dining/billrecords.h"
#include "dining/counterprints.h"
#include "frontcounter/aboutbox.h"
#include "frontcounter/billquery.h"
#include "frontcounter/billwindow.h"
#include "frontcounter/checkoutwindow.h"
#include "frontcounter/consumption.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/floorobservation.h"
#include "frontcounter/frontdeskreport.h"
#include "frontcounter/opentabledialog.h"
#include "frontcounter/printnotice.h"
#include "frontcounter/reservationquery.h"
#include "frontcounter/salesdetail.h"
#include "frontcounter/schemelist.h"
#include "frontcounter/sharingwindow.h"
#include "frontcounter/tablemapview.h"
#include "frontcounter/tablepickers.h"
#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/picturepath.h"
#include "platform/printfailurelabel.h"
#include "platform/windowroom.h"
#include "session/menuguard.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace lumora::frontcounter {

using platform::AskQuestion;
using platform::ShowMessage;
using platform::ShownFailure;

namespace {

// What the reports of a later issue say until they come.
const QString kReportNotBuiltYet = QStringLiteral("该报表尚未完成！");

} // namespace

// The window is built first and filled last. buju() ends in shuaxin(), which uses the map, the
// print failure label and the button list, so it has to stay below the lines that set these up.
MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("frontcounter"), QStringLiteral("MDIForm1"), parent),
      map_(new TableMapView), schemeNames_(new QComboBox(this)), schemeKeys_(new QComboBox(this)),
      tablePanel_(new QLabel(this)), timer_(new QTimer(this)) {
    QPushButton *query = button(QStringLiteral("Command4"), QStringLiteral("帐单查询（&1）"));
    QPushButton *cashier = button(QStringLiteral("Command5"), QStringLiteral("收银报表"));
    QPushButton *sales = button(QStringLiteral("Command7"), QStringLiteral("销售报表"));
    QPushButton *reservations = button(QStringLiteral("Command10"), QStringLiteral("预定查询（&2）"));
    QPushButton *quick = button(QStringLiteral("Command3"), QStringLiteral("快速打单（&3）"));
    QPushButton *watch = button(QStringLiteral("Command8"), QStringLiteral("时实观测（&4）"));
    QPushButton *refresh = button(QStringLiteral("Command2"), QStringLiteral("刷新台位（&5）"));
    // The password and sign-out buttons come from the frame's own helpers and not from button(),
    // so they are appended by hand; applyLook() colours only the buttons in this list.
    buttons_ << addPasswordButton(QStringLiteral("Command1"), QStringLiteral("修改密码（&6）"));
    QPushButton *signOut = addSignOutButton(QStringLiteral("Command6"));
    signOut->setText(QStringLiteral("退出系统（ESC）"));
    buttons_ << signOut;

    // The frame must already have a toolbar of this name, because the scheme label and list are
    // added to it straight away.
    auto *bar = findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    auto *label = platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("台位方案"), bar);
    schemeNames_->setObjectName(QStringLiteral("Combo7"));
    schemeKeys_->setObjectName(QStringLiteral("Combo6"));
    schemeNames_->setMinimumWidth(160);
    bar->addWidget(label);
    bar->addWidget(schemeNames_);
    // The key list is never shown. It serves as a second column to the names, and its current text
    // is what chosenScheme() returns.
    schemeKeys_->hide();

    // The map was created without a parent; the subwindow made here takes it over and deletes it
    // along with itself, so the destructor has nothing to do for it.
    auto *sub = mdiArea()->addSubWindow(map_, Qt::FramelessWindowHint);
    sub->showMaximized();

    addStatusPanels(QStringLiteral("Lumora餐饮管理软件-frontcounter"));
    tablePanel_->setObjectName(QStringLiteral("PanelTable"));
    statusBar()->insertWidget(1, tablePanel_, 2);
    printFailures_ = platform::AddPrintFailureLabel(statusBar());

    buildMenus();
    // These two buttons have no clicked connection. Their menus open from eventFilter(), which
    // recognises them by object name, so renaming either button means changing the name there as
    // well.
    cashier->installEventFilter(this);
    sales->installEventFilter(this);

    connect(query, &QPushButton::clicked, this, [this] {
        if (session::Allowed(QStringLiteral("rt000056"), QStringLiteral("帐单查询"), this))
            RunBillQuery(this);
    });
    connect(watch, &QPushButton::clicked, this, [this] {
        if (session::Allowed(QStringLiteral("rt000068"), QStringLiteral("时实观测"), this))
            RunFrontDeskReport(MakeFloorObservation(QDateTime::currentDateTime()), this);
    });
    connect(reservations, &QPushButton::clicked, this, [this] {
        if (session::Allowed(QStringLiteral("rt000121"), QStringLiteral("预定查询"), this))
            RunReservationQuery(this);
    });
    connect(quick, &QPushButton::clicked, this, &MainWindow::quickPreBills);
    connect(refresh, &QPushButton::clicked, this, &MainWindow::shuaxin);
    connect(timer_, &QTimer::timeout, this, &MainWindow::shuaxin);
    timer_->setObjectName(QStringLiteral("Timer10"));

    // Entry i of the names belongs to entry i of the keys; choosing a name chooses its key, and a
    // chosen key loads its scheme's pictures and map.
    connect(schemeNames_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Setting the key index fires the connection below, and that one does the loading; loading
        // here too would do the work twice. When the indexes already agree no such signal follows,
        // so this branch loads by itself. A change from 0 to 2 with the keys still at 0 thus loads
        // once.
        if (schemeKeys_->currentIndex() != index)
            schemeKeys_->setCurrentIndex(index);
        else
            loadSchemeIcons();
    });
    connect(schemeKeys_, &QComboBox::currentIndexChanged, this, [this] { loadSchemeIcons(); });

    connect(map_, &TableMapView::iconClicked, this, &MainWindow::clickTable);
    connect(map_, &TableMapView::iconActivated, this, [this] { openCurrentTable(); });
    // Whatever key the map reports other than F3 starts the checkout, so a further key reported by
    // the view needs a branch of its own here.
    connect(map_, &TableMapView::keyCommand, this, [this](int key) {
        if (key == Qt::Key_F3)
            printPreBill();
        else
            checkout();
    });
    connect(map_, &TableMapView::menuRequested, this, [this](const QPoint &at) { tableMenu_->popup(at); });

    // These callbacks let dialogs and bill windows refresh the map or open the next window without
    // knowing this class. refreshMap and shownScheme hold a pointer to this window, which ties
    // their life to it.
    DeskCalls calls;
    calls.refreshMap = [this] { shuaxin(); };
    calls.openBillWindow = [](const BillWindowRequest &request, QWidget *parent) {
        RunBillWindow(request, parent);
    };
    calls.openCheckout = [](const QString &tableKey, const QString &tableNumber, const QString &billKey,
                            QWidget *parent) { RunCheckout(tableKey, tableNumber, billKey, parent); };
    calls.openSharing = [](const QString &tableKey, QWidget *parent) { RunSharingWindow(tableKey, parent); };
    calls.shownScheme = [this] { return chosenScheme(); };
    InstallDeskCallsOf(this, calls);

    buju();
    startTimer();
}

MainWindow::~MainWindow() {
    // The installed callbacks must not outlive the window, since two of them would then call
    // through a dangling pointer.
    RemoveDeskCallsOf(this);
}

// Going through this helper is what puts a button in buttons_, and so under the scheme's frame
// colour.
QPushButton *MainWindow::button(const QString &name, const QString &caption) {
    QPushButton *b = addFrameButton(name, caption);
    buttons_ << b;
    return b;
}

void MainWindow::buildMenus() {
    tableMenu_ = new QMenu(this);
    tableMenu_->setObjectName(QStringLiteral("aaa"));
    // The object name is kept apart from the visible caption, and the action is returned so that
    // the two entries with a check mark can be stored and changed later.
    const auto add = [this](const QString &name, const QString &caption, auto slot) {
        QAction *action = tableMenu_->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("开台"), QStringLiteral("开台"), [this] { openCurrentTable(); });
    add(QStringLiteral("dyyjd"), QStringLiteral("打印预结单"), [this] { printPreBill(); });
    add(QStringLiteral("dycd"), QStringLiteral("打印菜单"), [this] { printOrderList(); });
    add(QStringLiteral("jiezhang"), QStringLiteral("结帐"), [this] { checkout(); });
    tableMenu_->addSeparator();
    add(QStringLiteral("zhengdanjiaoqi1"), QStringLiteral("整单叫起"), [this] { wholeBillNotice(false); });
    add(QStringLiteral("zhengdancuicai1"), QStringLiteral("整单催菜"), [this] { wholeBillNotice(true); });
    tableMenu_->addSeparator();
    add(QStringLiteral("fentai"), QStringLiteral("拼台"), [this] { share(); });
    add(QStringLiteral("pintai"), QStringLiteral("合台"), [this] { merge(); });
    add(QStringLiteral("zhuantai"), QStringLiteral("转台"), [this] { move(); });
    tableMenu_->addSeparator();
    dragAction_ = add(QStringLiteral("yes"), QStringLiteral("拖动图标"), [this] { switchDragging(); });
    add(QStringLiteral("saveicon"), QStringLiteral("保存图标"), [this] { saveIcons(); });
    refreshAction_ =
        add(QStringLiteral("shuaxintaiwei"), QStringLiteral("刷新台位"), [this] { switchRefresh(); });
    tableMenu_->addSeparator();
    add(QStringLiteral("dytz"), QStringLiteral("打印通知"), [this] { RunPrintNotice(this); });
    // A checkable QAction flips its own mark before triggered is emitted. That is why
    // switchDragging() and switchRefresh() first put the mark back to the real state and change it
    // only after the right has been checked.
    dragAction_->setCheckable(true);
    refreshAction_->setCheckable(true);
    refreshAction_->setChecked(true);

    const auto reportMenu = [this](const QString &name, const QString &function,
                                   const QVector<std::pair<QString, QString>> &entries) {
        auto *menu = new QMenu(this);
        menu->setObjectName(name);
        for (const auto &[entry, caption] : entries) {
            QAction *action = menu->addAction(caption);
            action->setObjectName(entry);
            // Both report menus stand behind the same right; only the function name passed to the
            // check differs. function and entry are captured by value because the connection lives
            // on after this builder has returned.
            connect(action, &QAction::triggered, this, [this, function, entry] {
                if (!session::Allowed(QStringLiteral("rt000069"), function, this))
                    return;
                // A report opens afresh on each choice, a window of its own, gone when closed.
                // It opens sized to its filters and columns on the screen of this window.
                const auto open = [this](auto *form) {
                    // The form has this window as parent, and a QWidget with a parent is embedded
                    // in it unless it carries the Qt::Window flag. With the flag it stands alone
                    // and is still destroyed together with the main window.
                    form->setWindowFlag(Qt::Window);
                    form->setAttribute(Qt::WA_DeleteOnClose);
                    form->fitWindow(AvailableScreenSize(this, form));
                    platform::PlaceInRoom(form, this);
                    form->show();
                };
                // Two entries have form classes of their own. The others go to OpenFrontDeskReport
                // by name, and the notice appears when that returns false.
                if (entry == QLatin1String("xsmingxi"))
                    open(new SalesDetailForm(QDateTime::currentDateTime(), this));
                else if (entry == QLatin1String("xfjl"))
                    open(new ConsumptionForm(QDateTime::currentDateTime(), this));
                else if (!OpenFrontDeskReport(entry, this))
                    ShowMessage(kReportNotBuiltYet, QStringLiteral("信息"), this);
            });
        }
        return menu;
    };
    cashierReports_ = reportMenu(QStringLiteral("sybb"), QStringLiteral("收银报表"),
                                 {{QStringLiteral("syhuizong"), QStringLiteral("汇总报表")},
                                  {QStringLiteral("symingxi"), QStringLiteral("明细报表")},
                                  {QStringLiteral("xfjl"), QStringLiteral("消费记录")}});
    salesReports_ = reportMenu(QStringLiteral("xsbb"), QStringLiteral("销售报表"),
                               {{QStringLiteral("xshuizong"), QStringLiteral("汇总报表")},
                                {QStringLiteral("xsmingxi"), QStringLiteral("明细报表")}});
}

// Opens a report menu at the mouse position when one of the two report buttons is released.
// Returning true consumes the release, so the button itself does not see it; other events take the
// frame's normal path.
bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched->objectName() == QLatin1String("Command5")) {
            cashierReports_->popup(mouse->globalPosition().toPoint());
            return true;
        }
        if (watched->objectName() == QLatin1String("Command7")) {
            salesReports_->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return ProgramFrame::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1) {
        RunAboutBox(this);
        return;
    }
    // Escape clicks the sign-out button instead of closing the window directly, so key and mouse
    // take the same path. The button is found by its object name, which must match the one given
    // in the constructor.
    if (event->key() == Qt::Key_Escape) {
        if (auto *signOut = findChild<QPushButton *>(QStringLiteral("Command6")))
            signOut->click();
        return;
    }
    ProgramFrame::keyPressEvent(event);
}

// With no scheme selected the combo box gives an empty text, so callers may pass an empty key on
// to the loading functions.
QString MainWindow::chosenScheme() const {
    return schemeKeys_->currentText().trimmed();
}

// Fills the two parallel scheme lists and then loads the chosen scheme explicitly, without relying
// on an index change to trigger it. A failed fill is shown and nothing further is loaded.
void MainWindow::buju() {
    if (ShownFailure(FillSchemeList(schemeNames_, schemeKeys_), this))
        return;
    loadSchemeIcons();
}

void MainWindow::loadSchemeIcons() {
    dining::SchemeLook look;
    if (ShownFailure(LoadSchemeLook(chosenScheme(), &look), this))
        return;
    const QSize size = MapIconSize();
    // The pictures are set before shuaxin() adds icons, because an icon refers to its picture by
    // key. The size given to the map is raised to at least 8 in each direction separately: 5 by 40
    // becomes 8 by 40.
    map_->setPictures(SchemePictures(look, size), size.expandedTo(QSize(8, 8)));
    shuaxin();
}

// A scheme that does not exist leaves colours and background untouched, but the caption look at
// the end is still worked out and set.
void MainWindow::applyLook(const dining::SchemeLook &look) {
    if (look.exists) {
        // A copy taken before anything is changed, so that the list colours further down are
        // resolved against the same palette as the frame colour and not against one this call has
        // just altered.
        const QPalette base = palette();
        if (const auto colour = platform::ColourOfText(look.frameColour, base)) {
            QPalette p = palette();
            p.setColor(QPalette::Window, *colour);
            setPalette(p);
            for (QPushButton *b : buttons_) {
                QPalette bp = b->palette();
                bp.setColor(QPalette::Button, *colour);
                b->setPalette(bp);
            }
        }
        QPalette list = schemeNames_->palette();
        // Each colour is applied only if its text gives one; otherwise the list keeps the colour
        // it had.
        if (const auto colour = platform::ColourOfText(look.listColour, base))
            list.setColor(QPalette::Base, *colour), list.setColor(QPalette::Button, *colour);
        if (const auto colour = platform::ColourOfText(look.listTextColour, base))
            list.setColor(QPalette::Text, *colour), list.setColor(QPalette::ButtonText, *colour);
        schemeNames_->setPalette(list);
        if (!look.background.isEmpty()) {
            const QString path = platform::PicturePath(look.background);
            // A picture name that leads to no path sets an empty pixmap, so the previous
            // background does not stay behind.
            map_->setBackgroundPicture(path.isEmpty() ? QPixmap() : QPixmap(path));
        }
    }
    // palette() is read again here, so a frame colour set above is already part of what the
    // captions are based on.
    const CaptionLook caption = CaptionLookOf(look, palette());
    map_->setCaptionLook(caption.colour, caption.font);
}

// Redraws the map for the chosen scheme; the timer, the refresh button and the desk callbacks end
// up here. The look is loaded before the map is cleared, so a failure there keeps the old icons on
// screen, while a failure in reading the tables comes after the clearing and leaves the map empty.
void MainWindow::shuaxin() {
    printFailures_->refresh(); // quietly: a failed read keeps what the panel showed
    dining::SchemeLook look;
    if (ShownFailure(LoadSchemeLook(chosenScheme(), &look), this))
        return;
    applyLook(look);
    map_->clear();
    QVector<dining::MapTable> tables;
    if (ShownFailure(LoadSchemeTables(chosenScheme(), &tables), this))
        return;
    // The icons are rebuilt from scratch, so the flag passed last marks the one whose key equals
    // tableKey_. The current table thus survives a redraw even if its index has changed.
    for (const dining::MapTable &t : tables)
        map_->addIcon(
            {t.key, t.number, t.pictureKey, QPoint(dining::PixelsOf(t.left), dining::PixelsOf(t.top))},
            !tableKey_.isEmpty() && t.key == tableKey_);
    // Only while no table has been chosen yet does the first one become current; later redraws
    // leave the user's choice alone.
    if (!tables.isEmpty() && tableKey_.isEmpty())
        clickTable(0);
}

// Makes the icon at this index the current table and reads its summary. shuaxin() also calls it
// with 0, and an index outside the icon list is ignored, leaving the current table as it was.
void MainWindow::clickTable(int index) {
    if (index < 0 || index >= map_->icons().size())
        return;
    map_->setSelectedIndex(index);
    const TableMapView::Icon &icon = map_->icons()[index];
    tableKey_ = icon.tag;
    tableNumber_ = icon.caption;
    dining::TableSummary summary;
    const QString status = LoadTableSummary(tableKey_, tableNumber_, &summary);
    billKey_ = summary.billKey; // cleared by a failed read: never a bill of another table
    // The bare table number goes in first and is replaced only by a successful summary, so after a
    // failed read the panel still names the right table.
    tablePanel_->setText(QStringLiteral("当前台位：") + tableNumber_);
    if (!ShownFailure(status, this))
        tablePanel_->setText(summary.text);
}

// The bill a command acts on is the one standing on the current table now, found again at the
// command: a bill moved, merged or checked out since the click is never acted on.
static bool FindCurrentBill(const QString &tableKey, const QString &tableNumber, QString *billKey,
                            QWidget *parent) {
    // True only means that the lookup worked. The key may still come back empty when no bill
    // stands on the table, so callers test it next. They pass billKey_ itself, which brings the
    // window's remembered bill up to date as well.
    return !ShownFailure(dining::FindTableBill(tableKey, tableNumber, billKey), parent);
}

// Lets PlanOpening decide between a new bill, the existing one and the sharing window, then
// carries the plan out. Nothing opens if the plan could not be read.
void MainWindow::openCurrentTable() {
    if (tableKey_.isEmpty())
        return;
    dining::OpeningPlan plan;
    const QString status = PlanOpening(tableKey_, tableNumber_, &plan);
    if (ShownFailure(status, this))
        return;
    switch (plan.kind) {
    case dining::OpeningPlan::Kind::OpenNew:
        // The question appears only when a reservation time was found. Any answer but OK, closing
        // the box included, gives up before a bill is opened.
        if (!plan.reservationAhead.isEmpty() &&
            AskQuestion(QStringLiteral("此台位已经被预定！距现在最近的预定时间是 ") + plan.reservationAhead +
                            QStringLiteral(" 还继续开台吗？"),
                        QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("信息"),
                        this) != QMessageBox::Ok)
            return;
        OpenTable(tableKey_, tableNumber_, this);
        return;
    case dining::OpeningPlan::Kind::EnterBill:
        if (plan.billInUse && AskQuestion(QStringLiteral("此帐单正被使用，您确认要进入吗？"),
                                          QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("信息"),
                                          this) != QMessageBox::Ok)
            return;
        OpenBillWindow({kBillModeOpen, tableKey_, plan.billNumber, plan.billKey}, this);
        return;
    case dining::OpeningPlan::Kind::Share:
        share();
        return;
    }
}

// Unlike the checkout button of the bill window, this command saves nothing first: unsaved lines
// simply end it with a message.
void MainWindow::checkout() {
    if (!session::Allowed(QStringLiteral("rt000004"), QStringLiteral("结帐"), this))
        return;
    if (!FindCurrentBill(tableKey_, tableNumber_, &billKey_, this))
        return;
    if (billKey_.isEmpty()) {
        ShowMessage(QStringLiteral("此台位没有开台，无法结帐！"), QStringLiteral("信息"), this);
        return;
    }
    dining::BillCheck check;
    if (ShownFailure(CheckBillForCheckout(billKey_, &check), this))
        return;
    // The question about a bill in use comes before the checks on its lines, so a user who agrees
    // to enter can still be turned away because the bill is empty or has unsaved lines.
    if (check.inUse &&
        AskQuestion(QStringLiteral("此帐单正被使用，您确认要进入吗？"), QMessageBox::Ok | QMessageBox::Cancel,
                    QStringLiteral("信息"), this) != QMessageBox::Ok)
        return;
    if (check.lines == 0) {
        ShowMessage(QStringLiteral("帐单为空，不能结帐，您可以取消帐单！"), QStringLiteral("信息"), this);
        return;
    }
    if (check.unsaved > 0) {
        ShowMessage(QStringLiteral("帐单中有未存单的商品，不能结帐，请先保存帐单！"), QStringLiteral("信息"),
                    this);
        return;
    }
    OpenCheckout(tableKey_, tableNumber_, billKey_, this);
}

void MainWindow::printPreBill() {
    if (!FindCurrentBill(tableKey_, tableNumber_, &billKey_, this))
        return;
    if (billKey_.isEmpty()) {
        ShowMessage(QStringLiteral("该台位没有开台，不能打印预结单！"), QStringLiteral("信息"), this);
        return;
    }
    // Queuing is the last step, so the answer of ShownFailure is not needed; it is called for the
    // message it shows on failure.
    ShownFailure(
        dining::QueuePreBill(billKey_, tableKey_, dining::kLocalCashierPrinter, session::CurrentUser()),
        this);
}

void MainWindow::printOrderList() {
    // The order of the conditions matters: the lookup runs only with a table chosen, and billKey_
    // is tested after the lookup has refreshed it. A table without a bill ends the command
    // silently, where the pre-bill shows a message.
    if (tableKey_.isEmpty() || !FindCurrentBill(tableKey_, tableNumber_, &billKey_, this) ||
        billKey_.isEmpty())
        return;
    ShownFailure(dining::QueueWholeOrderList(billKey_, session::CurrentUser()), this);
}

void MainWindow::quickPreBills() {
    if (AskQuestion(QStringLiteral("快速打单将打印所有未结账的预结单，您确认要继续吗？"),
                    QMessageBox::Yes | QMessageBox::No, QStringLiteral("信息"), this) != QMessageBox::Yes)
        return;
    // QueueQuickPreBills fills the count, and it is shown only after success, so a failed run does
    // not announce a number.
    int count = 0;
    if (ShownFailure(dining::QueueQuickPreBills(session::CurrentUser(), &count), this))
        return;
    ShowMessage(QStringLiteral("共有 ") + QString::number(count) +
                    QStringLiteral(" 个预结单已经发送给打印系统！"),
                QStringLiteral("信息"), this);
}

// One path for both whole-bill notices: true hurries the dishes, false calls them up. The flag
// picks the message for an empty table as well as the notice printed.
void MainWindow::wholeBillNotice(bool hurry) {
    if (!FindCurrentBill(tableKey_, tableNumber_, &billKey_, this))
        return;
    if (billKey_.isEmpty()) {
        ShowMessage(hurry ? QStringLiteral("该台位没有开台，不能整单催菜！")
                          : QStringLiteral("该台位没有开台，不能整单叫起！"),
                    QStringLiteral("信息"), this);
        return;
    }
    ShownFailure(hurry ? dining::PrintHurryNotice(billKey_, tableKey_, tableNumber_, session::CurrentUser())
                       : dining::PrintCallUpNotice(billKey_, tableKey_, tableNumber_, session::CurrentUser()),
                 this);
}

// Needs only a table, not a bill, so no lookup is made. Besides the menu entry, openCurrentTable()
// comes here when its plan says Share.
void MainWindow::share() {
    if (!tableKey_.isEmpty())
        OpenSharing(tableKey_, this);
}

// The dialog gets the key found by this lookup, and an empty key ends the command before it opens.
// move() keeps the same order.
void MainWindow::merge() {
    if (!FindCurrentBill(tableKey_, tableNumber_, &billKey_, this))
        return;
    if (billKey_.isEmpty()) {
        ShowMessage(QStringLiteral("此台位没有开台，无法进行合台操作！"), QStringLiteral("信息"), this);
        return;
    }
    RunMergeDialog(tableKey_, tableNumber_, billKey_, this);
}

void MainWindow::move() {
    if (!FindCurrentBill(tableKey_, tableNumber_, &billKey_, this))
        return;
    if (billKey_.isEmpty()) {
        ShowMessage(QStringLiteral("此台位没有开台，无法进行转台操作！"), QStringLiteral("信息"), this);
        return;
    }
    RunMoveDialog(tableKey_, tableNumber_, billKey_, this);
}

void MainWindow::switchDragging() {
    const bool wasOn = map_->dragging();
    // Undoes the mark's own flip first, so that a refused right leaves the entry showing what the
    // map is really doing.
    dragAction_->setChecked(wasOn);
    if (!session::Allowed(QStringLiteral("rt000071"), QStringLiteral("拖动图标"), this))
        return;
    map_->setDragging(!wasOn);
    dragAction_->setChecked(!wasOn);
}

void MainWindow::saveIcons() {
    if (!session::Allowed(QStringLiteral("rt000072"), QStringLiteral("保存图标"), this))
        return;
    QVector<dining::IconPosition> positions;
    // The vertical position goes in before the horizontal one, the reverse of QPoint's order.
    // TwipsOf turns the map's pixels back into the unit that shuaxin() converts with PixelsOf when
    // it places the icons.
    for (const TableMapView::Icon &icon : map_->icons())
        positions.append({icon.tag, dining::TwipsOf(icon.position.y()), dining::TwipsOf(icon.position.x())});
    ShownFailure(SaveIconPositions(chosenScheme(), positions), this);
}

// The timer is stopped before the interval is judged, so a setting of 0 or less switches off a
// timer that was running, and a positive one starts it with the new interval.
void MainWindow::startTimer() {
    const int ms = MapRefreshMilliseconds();
    timer_->stop();
    if (ms > 0)
        timer_->start(ms);
}

void MainWindow::switchRefresh() {
    refreshAction_->setChecked(refreshOn_); // a refused switch leaves the entry as it was
    if (!session::Allowed(QStringLiteral("rt000073"), QStringLiteral("刷新台位"), this))
        return;
    // refreshOn_ holds the state and the check mark only follows it. The switch affects the timer
    // alone: the refresh button and the desk callbacks still redraw the map while it is off.
    refreshOn_ = !refreshOn_;
    if (refreshOn_)
        startTimer(); // the interval is read again
    else
        timer_->stop();
    refreshAction_->setChecked(refreshOn_);
}

} // namespace lumora::frontcounter
