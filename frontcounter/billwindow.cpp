/*
 * Runs the bill window: the lines of one bill, the item browser that adds to them, and the command
 * buttons, all laid out from a BillWindowProfile. setRequest() names the bill and loaddingdan()
 * reads it, marks it in use and fills the lines; most changes end in another loaddingdan().
 * Buttons, double clicks and function keys reach runAction(), which passes a fresh context() to
 * the action and lets after() reload or close. Closing goes through done(), where closeBill()
 * releases the mark and settles unsaved lines once; closed_ stops later work.
 */
#include "frontcounter/billwindow.h"

#include "db/settings.h"
#include "db/status.h"
#include "dining/billlines.h"
#include "dining/billrecords.h"
#include "dining/cookingmethodrecords.h"
#include "frontcounter/billheaderframe.h"
#include "frontcounter/boxchange.h"
#include "frontcounter/cookingmethod.h"
#include "frontcounter/kitchenactions.h"
#include "frontcounter/lineactions.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/session.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::frontcounter {

using platform::kTwipsPerPixel;
using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;

namespace {

// The item list's columns.
const struct {
    const char *caption;
    int twips;
} kItemColumns[] = {{"商品名称", 2000}, {"单位", 600}, {"单价", 600},
                    {"拼音码", 1000},   {"编码", 700}, {"辅助单位", 1000}};
// These values index kItemColumns, so the two must keep the same order. showEntries() writes by
// them and addEntry() reads the order's texts back by them.
enum ItemColumn { kItemName, kItemUnit, kItemPrice, kItemPinyin, kItemCode, kItemUnit2 };

// A row's tag (the line or item key) and its key ("a1", "a2", ...).
constexpr int kTagRole = Qt::UserRole;
constexpr int kRowKeyRole = Qt::UserRole + 1;
// A line row's item key (despnbr).
constexpr int kItemKeyRole = Qt::UserRole + 2;

// Automatic sorting stays off so that rows keep the order in which they are added; sortLines()
// sorts on request only.
void SetUpReportView(QTreeWidget *view, const QStringList &captions, const QVector<int> &twips) {
    view->setColumnCount(static_cast<int>(captions.size()));
    view->setHeaderLabels(captions);
    view->setRootIsDecorated(false);
    view->setSortingEnabled(false);
    view->setUniformRowHeights(true);
    for (int c = 0; c < twips.size(); ++c)
        view->setColumnWidth(c, twips[c] / kTwipsPerPixel);
}

// Whether a button's action is the desk's save.
bool IsSave(const BillAction &action, const BillAction &save) {
    using Plain = AfterAction (*)(const BillContext &);
    // A std::function can't be compared with another, but each gives out the plain function
    // pointer it holds. An action made from a lambda or left empty gives none and so never counts
    // as the save.
    const Plain *a = action.target<Plain>(), *s = save.target<Plain>();
    return a && s && *a == *s;
}

// The size the window opens at, within a screen of 1024 by 768 with the window's frame.
constexpr QSize kOpeningSize(1000, 700);

// The width a report view needs to show all its columns: theirs, its frame and a vertical scroll bar.
int WholeColumnsWidth(const QTreeWidget *view) {
    // The frame counts twice, for left and right. The scroll bar is included even while none is
    // shown, so its appearance doesn't cover the last column.
    int width =
        2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    for (int c = 0; c < view->columnCount(); ++c)
        width += view->columnWidth(c);
    return width;
}

// Key_Return is the main key and Key_Enter the one on the number pad; both have to count.
bool IsEnter(QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The profile is built on the first call and lives as long as the program, so the reference stays
// valid for its callers.
const BillWindowProfile &CashDeskBillWindow() {
    static const BillWindowProfile profile = [] {
        BillWindowProfile p;
        using F = BillLineField;
        // The position in this list is the column's index in the line grid. Code looks columns up
        // through columnOf(), so they can be reordered here without touching it.
        p.lineColumns = {
            {F::Name, QStringLiteral("商品名称"), 1600},   {F::Method, QStringLiteral("做法"), 2600},
            {F::Quantity, QStringLiteral("数量"), 700},    {F::Price, QStringLiteral("单价"), 700},
            {F::Markup, QStringLiteral("加价"), 700},      {F::Amount, QStringLiteral("金额"), 700},
            {F::After, QStringLiteral("折后金额"), 900},   {F::Crossed, QStringLiteral("划菜状态"), 900},
            {F::Hold, QStringLiteral("等叫状态"), 900},    {F::Saved, QStringLiteral("存单状态"), 900},
            {F::Printed, QStringLiteral("打印状态"), 900}, {F::Unit, QStringLiteral("单位"), 700},
            {F::Unit2, QStringLiteral("辅助单位"), 900},   {F::Quantity2, QStringLiteral("辅助数量"), 900},
            {F::OrderTaker, QStringLiteral("点菜员"), 900}};
        using C = BillCommand;
        // The number names the button ("Command8" for 8) and is what the layouts,
        // notForReservations and the function keys find it by, so it must be unique. Commands
        // other than Action carry no function, as buildButtons() connects them to the window
        // itself.
        p.buttons = {{1, QStringLiteral("删除商品（&3）"), C::Action, DeleteLinesAction},
                     {2, QStringLiteral("退出（ESC）"), C::Exit, {}},
                     {3, QStringLiteral("退菜（&7）"), C::Action, ReturnAction},
                     {4, QStringLiteral("结帐（&8）"), C::Action, CheckoutAction},
                     {5, QStringLiteral("重送厨"), C::Action, ResendAction},
                     {6, QStringLiteral("催菜"), C::Action, HurryAction},
                     {7, QStringLiteral("做法（&1）"), C::CookingMethods, {}},
                     {8, QStringLiteral("保存帐单（&5）"), C::Action, SaveBillAction},
                     {9, QStringLiteral("赠送"), C::Action, GiftAction},
                     {10, QStringLiteral("临时菜"), C::Action, AdHocItemsAction},
                     {11, QStringLiteral("加价"), C::Action, MarkupAction},
                     {12, QStringLiteral("更改数量（&2）"), C::Action, ChangeQuantityAction},
                     {13, QStringLiteral("取消帐单（&6）"), C::Action, CancelBillAction},
                     {14, QStringLiteral("叫起"), C::Action, CallUpAction},
                     {15, QStringLiteral("等叫（&4）"), C::Action, HoldAction},
                     {16, QStringLiteral("单品转台"), C::Action, LineMoveAction},
                     {17, QStringLiteral("取消赠送"), C::Action, CancelGiftAction},
                     {18, QStringLiteral("免送厨"), C::Action, NoKitchenPrintAction},
                     {19, QStringLiteral("刷新账单"), C::Refresh, {}},
                     {20, QStringLiteral("复制账单"), C::Action, CopyBillAction},
                     {21, QStringLiteral("推荐商品"), C::RecommendedList, {}},
                     {22, QStringLiteral("特价商品"), C::SpecialOfferList, {}},
                     {23, QStringLiteral("沽清商品"), C::SoldOutList, {}},
                     {24, QStringLiteral("整单叫起"), C::Action, WholeCallUpAction},
                     {25, QStringLiteral("整单催菜"), C::Action, WholeHurryAction}};
        // A reservation's lines are ordered but neither saved nor printed.
        p.notForReservations = {8, 3, 6, 18, 5, 4, 13, 16};
        p.lineDoubleClick = ChangeQuantityAction;
        // The same function as button 8. buildButtons() recognises the save button by this
        // equality, and closeBill() calls it when the user keeps unsaved lines.
        p.save = SaveBillAction;
        return p;
    }();
    return profile;
}

BillWindow::BillWindow(QWidget *parent) : BillWindow(CashDeskBillWindow(), parent) {}

BillWindow::BillWindow(const BillWindowProfile &profile, QWidget *parent)
    : QDialog(parent), profile_(profile), frame_(new BillHeaderFrame(profile.header, this)),
      count_(NamedLabel(QStringLiteral("Label10"), QStringLiteral("帐单明细"), this)),
      lines_(new QTreeWidget(this)), items_(new QTreeWidget(this)),
      groups_(new platform::ListGrid(QStringLiteral("DataGrid1"), nullptr, this)),
      quick_(NamedBox(QStringLiteral("Text9"), this)) {
    setObjectName(QStringLiteral("点菜窗"));
    setWindowTitle(profile_.caption);
    lines_->setObjectName(QStringLiteral("ListView1"));
    lines_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    items_->setObjectName(QStringLiteral("ListView2"));
    items_->setSelectionMode(QAbstractItemView::SingleSelection);
    items_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Buttons and columns have to exist before the layout: it places buttons by their number, and
    // the cash desk's also measures the item list's columns.
    buildButtons();
    setUpLists();
    if (profile_.layout == BillWindowLayout::Reception)
        layOutReception();
    else
        layOutCashDesk();

    // The frame asks for the context when one of its actions runs, so it gets the bill and
    // selection of that moment. Both connections are in place before the levels are loaded.
    frame_->setContext([this] { return context(); });
    connect(frame_, &BillHeaderFrame::actionDone, this, [this](AfterAction a) { after(a); });
    // A failure is shown and the window still opens, with the discount lists as far as they were
    // filled.
    platform::ShownFailure(frame_->loadLevels(), this);
    loadCategories();

    connect(quick_, &QLineEdit::textChanged, this, &BillWindow::searchItems);
    quick_->installEventFilter(this);
    items_->installEventFilter(this);
    connect(items_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // addSelectedEntry() works on the current item, so the double-clicked one is made current
        // first.
        items_->setCurrentItem(item);
        addSelectedEntry();
    });
    lines_->header()->setSectionsClickable(true);
    connect(lines_->header(), &QHeaderView::sectionClicked, this, &BillWindow::sortLines);
    if (profile_.lineDoubleClick)
        connect(lines_, &QTreeWidget::itemDoubleClicked, this,
                [this] { runAction(profile_.lineDoubleClick); });
    // Connected before row 0 is chosen, so that this choice can fill the item list through
    // showCategory().
    connect(groups_, &platform::ListGrid::rowChanged, this, &BillWindow::showCategory);
    if (profile_.firstCategoryShown && groups_->rowCount() > 0)
        groups_->setCurrentRow(0);
    quick_->setFocus();
}

void BillWindow::layOutCashDesk() {
    // Left: the header frame, the line grid and the buttons; right: the item browser.
    auto *left = new QVBoxLayout;
    left->addWidget(frame_);
    left->addWidget(count_);
    left->addWidget(lines_, 1);
    // Six buttons a row leave the item browser the room to show the item list's columns whole in
    // a window of 1024 pixels.
    auto *commands = new QGridLayout;
    const int perRow = 6;
    // Counted apart from the button numbers because 21 to 23 go to the item browser. Button 20 has
    // position 19 and button 24 position 20, which is row 3, column 2.
    int position = 0;
    for (const BillWindowButton &b : profile_.buttons)
        if (b.number < 21 || b.number > 23) {
            commands->addWidget(button(b.number), position / perRow, position % perRow);
            ++position;
        }
    left->addLayout(commands);

    auto *right = new QVBoxLayout;
    right->addWidget(NamedLabel(QStringLiteral("Label1"), QStringLiteral("商品类别"), this));
    right->addWidget(groups_->view(), 2);
    auto *lists = new QHBoxLayout;
    for (int number : {21, 22, 23})
        if (QPushButton *b = button(number))
            lists->addWidget(b);
    right->addLayout(lists);
    right->addWidget(items_, 3);
    // The widths were set by setUpLists(); measured before that, the minimum would not fit the
    // columns.
    items_->setMinimumWidth(WholeColumnsWidth(items_));
    right->addWidget(
        NamedLabel(QStringLiteral("Label9"), QStringLiteral("请输入拼音码或编码 数量 辅助数量。"), this));
    right->addWidget(quick_);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
    resize(kOpeningSize);
}

void BillWindow::layOutReception() {
    // Left: the count and the two small buttons, the line list, the code box row, and the category
    // grid beside the item list; right: the header frame and the function frame.
    auto *left = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    top->addWidget(count_);
    top->addStretch(1);
    // Taken in this order, button 20 stands left of 19. A number the profile doesn't have gives
    // null and is passed over.
    for (int number : {20, 19})
        if (QPushButton *b = button(number))
            top->addWidget(b);
    left->addLayout(top);
    left->addWidget(lines_, 3);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(
        NamedLabel(QStringLiteral("Label8"), QStringLiteral("请输入拼音码或编码 数量 辅助数量。"), this));
    codeRow->addWidget(NamedLabel(QStringLiteral("Label11"), QStringLiteral("查询"), this));
    codeRow->addWidget(quick_, 1);
    for (int number : {21, 22, 23})
        if (QPushButton *b = button(number))
            codeRow->addWidget(b);
    left->addLayout(codeRow);
    auto *browse = new QHBoxLayout;
    browse->addWidget(groups_->view(), 1);
    browse->addWidget(items_, 2);
    left->addLayout(browse, 2);

    auto *functions = new QGroupBox(QStringLiteral("功能区"), this);
    functions->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(functions);
    // Two buttons a row, counted without 19 to 23, which the left side has placed already;
    // position 5 is row 2, column 1.
    int position = 0;
    for (const BillWindowButton &b : profile_.buttons)
        if (b.number < 19 || b.number > 23) {
            grid->addWidget(button(b.number), position / 2, position % 2);
            ++position;
        }
    auto *right = new QVBoxLayout;
    right->addWidget(frame_);
    right->addWidget(functions);
    right->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 1);
    resize(kOpeningSize);
}

// Creates a button for each profile entry and connects it by its command. An Action entry without
// a function gets a button whose click does nothing.
void BillWindow::buildButtons() {
    for (const BillWindowButton &b : profile_.buttons) {
        QPushButton *button = NamedButton(QStringLiteral("Command%1").arg(b.number), b.caption, this);
        // Enter belongs to the quick-entry box and the item list, never to a button.
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons_.insert(b.number, button);
        switch (b.command) {
        case BillCommand::Action:
            // The save alone first checks that the lines on screen still exist in the bill. The
            // other actions run directly, each from a copy of its function kept in the connection.
            if (IsSave(b.action, profile_.save))
                connect(button, &QPushButton::clicked, this, [this] {
                    if (!closed_ && shownLinesStillThere())
                        runAction(profile_.save);
                });
            else if (b.action)
                connect(button, &QPushButton::clicked, this,
                        [this, action = b.action] { runAction(action); });
            break;
        case BillCommand::CookingMethods:
            connect(button, &QPushButton::clicked, this, &BillWindow::chooseCookingMethods);
            break;
        case BillCommand::Exit:
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
            break;
        case BillCommand::Refresh:
            connect(button, &QPushButton::clicked, this, &BillWindow::loaddingdan);
            break;
        case BillCommand::RecommendedList:
            connect(button, &QPushButton::clicked, this, [this] { showHouseList(dining::kRecommendedList); });
            break;
        case BillCommand::SpecialOfferList:
            connect(button, &QPushButton::clicked, this,
                    [this] { showHouseList(dining::kSpecialOfferList); });
            break;
        case BillCommand::SoldOutList:
            connect(button, &QPushButton::clicked, this, [this] { showHouseList(dining::kSoldOutList); });
            break;
        }
    }
}

// Answers null for a number the profile has no button for; callers with fixed numbers test for
// that.
QPushButton *BillWindow::button(int number) const {
    return buttons_.value(number);
}

// Answers -1 for a field the profile doesn't show. The Name column is used without that test,
// since the line keys are stored on it, so a profile must contain it.
int BillWindow::columnOf(BillLineField field) const {
    for (int c = 0; c < profile_.lineColumns.size(); ++c)
        if (profile_.lineColumns[c].field == field)
            return c;
    return -1;
}

void BillWindow::setUpLists() {
    QStringList captions;
    QVector<int> twips;
    for (const BillLineColumn &c : profile_.lineColumns) {
        captions << c.caption;
        twips << c.twips;
    }
    lines_->clear();
    SetUpReportView(lines_, captions, twips);
    captions.clear();
    twips.clear();
    for (const auto &c : kItemColumns) {
        captions << QString::fromUtf8(c.caption);
        twips << c.twips;
    }
    items_->clear();
    SetUpReportView(items_, captions, twips);
}

void BillWindow::loadCategories() {
    std::shared_ptr<db::RecordSet> rows;
    const QString status = dining::LoadCategories(&rows);
    if (platform::ShownFailure(status, this))
        return;
    // The first column has width 0 and holds the category key, which showCategory() reads back
    // from column 0.
    groups_->show(rows, {{QStringLiteral("编号"), 0}, {QStringLiteral("商品类别"), profile_.categoryTwips}});
}

// Must run before loaddingdan(), which reads the bill by request_.billKey. The keys are kept
// trimmed.
void BillWindow::setRequest(const BillWindowRequest &request) {
    request_ = request;
    request_.tableKey = request.tableKey.trimmed();
    request_.tableNumber = request.tableNumber.trimmed();
    request_.billKey = request.billKey.trimmed();
}

// Sets the buttons both ways, so it can run on each load. A button disabled here also ignores its
// function key.
void BillWindow::applyMode() {
    const bool reservation = request_.mode == kBillModeReservation;
    for (int number : profile_.notForReservations)
        if (QPushButton *b = button(number))
            b->setEnabled(!reservation);
}

// Reads the bill again and rebuilds the line grid. The tree rows are deleted on the way, so no
// QTreeWidgetItem pointer may be kept across a call.
void BillWindow::loaddingdan() {
    if (closed_)
        return;
    dining::BillView view;
    if (platform::ShownFailure(LoadBillView(request_.billKey, &view), this))
        return;
    // The state is tested before the bill is marked, so a bill found closed on the first load gets
    // no mark from this window. reject() runs done() and sets closed_, which callers test
    // afterwards.
    if (!dining::IsChangeableState(view.state)) {
        platform::ShowMessage(dining::kBillGoneOnLoad, QStringLiteral("信息"), this);
        RefreshMap();
        reject();
        return;
    }
    if (platform::ShownFailure(dining::MarkBillInUse(request_.billKey, true), this))
        return;
    // Set only after the mark has been written, because closeBill() takes it as proof that the
    // mark is this window's to remove. A header that fails to load below leaves the mark set until
    // closing.
    markedInUse_ = true;
    if (platform::ShownFailure(frame_->loadHeader(request_.billKey, request_.tableNumber), this))
        return;
    applyMode();

    lines_->clear();
    const QIcon picture = style()->standardIcon(QStyle::SP_DirIcon);
    int position = 0;
    const int nameColumn = columnOf(BillLineField::Name);
    for (const dining::ShownLine &line : view.lines) {
        auto *row = new QTreeWidgetItem(lines_);
        // Fields without a column in the profile are skipped, so one loop serves differing column
        // sets.
        const auto put = [&](BillLineField field, const QString &text) {
            if (const int c = columnOf(field); c >= 0)
                row->setText(c, text);
        };
        put(BillLineField::Name, line.name);
        row->setIcon(nameColumn, picture);
        // Line key, row key and item key all sit on the name column; context() and the method
        // dialogs read line and item keys from there. Row keys count from 1, giving "a1" for the
        // first line.
        row->setData(nameColumn, kTagRole, line.lineKey);
        row->setData(nameColumn, kRowKeyRole, QStringLiteral("a%1").arg(++position));
        row->setData(nameColumn, kItemKeyRole, line.itemKey);
        put(BillLineField::Method, line.method);
        put(BillLineField::Quantity, line.quantity);
        put(BillLineField::Price, line.price);
        put(BillLineField::Markup, line.markup);
        put(BillLineField::Amount, line.amount);
        put(BillLineField::After, line.after);
        put(BillLineField::Crossed, line.crossed);
        put(BillLineField::Hold, line.hold);
        put(BillLineField::Saved, line.saved);
        put(BillLineField::Printed, line.printed);
        put(BillLineField::Unit, line.unit);
        put(BillLineField::Unit2, line.unit2);
        put(BillLineField::Quantity2, line.quantity2);
        put(BillLineField::OrderTaker, line.orderTaker);
        // Saved lines are drawn in the palette's disabled colour, column by column, as the
        // foreground is set per cell. They can still be selected.
        if (line.saved == dining::kLineSaved)
            for (int c = 0; c < lines_->columnCount(); ++c)
                row->setForeground(c, palette().color(QPalette::Disabled, QPalette::Text));
    }
    platform::WidenColumnsToTexts(lines_);
    frame_->setTotals(view.before, view.after);
    lines_->clearSelection();
    // The last line becomes both current and selected. After an addition this is what
    // offerMethodsAfterAdd() looks at, and a selection made before the reload is lost.
    if (lines_->topLevelItemCount() > 0) {
        QTreeWidgetItem *last = lines_->topLevelItem(lines_->topLevelItemCount() - 1);
        lines_->setCurrentItem(last);
        last->setSelected(true);
        lines_->scrollToItem(last);
    }
    count_->setText(QStringLiteral("账单明细 共 %1 条记录").arg(lines_->topLevelItemCount()));
}

// Takes a snapshot of the bill, the frame's boxes and the rows as keys and names, so an action
// holds nothing that a reload deletes.
BillContext BillWindow::context() {
    BillContext bill;
    bill.mode = request_.mode;
    bill.tableKey = request_.tableKey;
    bill.tableNumber = request_.tableNumber;
    bill.billKey = request_.billKey;
    bill.orderTaker = frame_->orderTaker();
    bill.remark = frame_->remark();
    bill.window = this;
    const int kName = columnOf(BillLineField::Name);
    const auto chosen = [kName](QTreeWidgetItem *row) {
        return dining::ChosenLine{row->data(kName, kTagRole).toString(),
                                  row->data(kName, kItemKeyRole).toString(), row->text(kName)};
    };
    // The selected rows are gathered from top to bottom, so they follow the order shown, a sorted
    // one included.
    for (int i = 0; i < lines_->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *row = lines_->topLevelItem(i); row->isSelected())
            bill.chosen.append(chosen(row));
    // The current row can differ from the chosen ones: after a row is deselected it may still be
    // current. With no row, bill.current keeps its default.
    if (QTreeWidgetItem *row = lines_->currentItem())
        bill.current = chosen(row);
    return bill;
}

// The context is built anew on each call, just before the action, and the answer goes to after().
// Once the window has closed, nothing runs.
void BillWindow::runAction(const std::function<AfterAction(const BillContext &)> &action) {
    if (closed_)
        return;
    after(action(context()));
}

// Any other answer leaves the window as it is. reject() leads to done() and so to closeBill().
void BillWindow::after(AfterAction after) {
    if (after == AfterAction::Reload)
        loaddingdan();
    else if (after == AfterAction::Close)
        reject();
}

// ---- the item list ----

void BillWindow::showEntries(const QString &status, const QVector<dining::ItemEntry> &entries) {
    // The list is emptied before the status is looked at, so a failed search leaves no items of an
    // earlier one that could be added by mistake.
    items_->clear();
    if (platform::ShownFailure(status, this))
        return;
    const QIcon picture = style()->standardIcon(QStyle::SP_FileIcon);
    int position = 0;
    for (const dining::ItemEntry &entry : entries) {
        auto *row = new QTreeWidgetItem(items_);
        row->setText(kItemName, entry.name);
        row->setIcon(kItemName, picture);
        row->setData(kItemName, kTagRole, entry.key);
        row->setData(kItemName, kRowKeyRole, QStringLiteral("a%1").arg(++position));
        row->setText(kItemUnit, entry.unit);
        row->setText(kItemPrice, entry.price);
        row->setText(kItemPinyin, entry.pinyin);
        row->setText(kItemCode, entry.code);
        row->setText(kItemUnit2, entry.unit2);
    }
    platform::WidenColumnsToTexts(items_);
}

// Runs on each change of the quick-entry box, also when addEntry() empties it, and hands on the
// whole text including quantities typed after the code.
void BillWindow::searchItems(const QString &typed) {
    QVector<dining::ItemEntry> entries;
    const QString status = SearchItems(typed, &entries);
    showEntries(status, entries);
}

void BillWindow::showCategory(int row) {
    // A negative row means that no category is current.
    if (row < 0) {
        items_->clear();
        return;
    }
    QVector<dining::ItemEntry> entries;
    const QString status = CategoryItems(groups_->text(row, 0), &entries);
    showEntries(status, entries);
}

void BillWindow::showHouseList(const QString &list) {
    // The recommended list keeps what the item list showed when it cannot be read; the others
    // empty it first.
    if (list != dining::kRecommendedList)
        items_->clear();
    QVector<dining::ItemEntry> entries;
    const QString status = HouseListItems(list, &entries);
    // Returns before showEntries(), which would empty the list even on a failure.
    if (platform::ShownFailure(status, this))
        return;
    showEntries(status, entries);
}

// ---- adding lines ----

void BillWindow::addSelectedEntry() {
    // An item can be current without being selected, for instance through focus alone. It then
    // counts as no choice, and addEntry() gets null.
    QTreeWidgetItem *entry = items_->currentItem();
    if (entry && !entry->isSelected())
        entry = nullptr;
    addEntry(entry, false);
}

// Enter in the quick-entry box takes the top item found. With an empty list topLevelItem(0) is
// null, which addEntry() treats as nothing to add.
void BillWindow::addFirstEntry() {
    addEntry(items_->topLevelItem(0), true);
}

// Adds one item to the bill, from the quick-entry box or from the list. It checks the bill and the
// sold-out state first, then reads the quantities, writes the line, reloads and offers cooking
// methods. Stopping before the write leaves the typed text in the box, so it can be corrected.
void BillWindow::addEntry(QTreeWidgetItem *entry, bool quickEntry) {
    if (closed_)
        return;
    if (!entry) {
        if (quickEntry || profile_.listAddsReturnToCodeBox)
            ChangeText(quick_, QString());
        if (!quickEntry && profile_.listAddsReturnToCodeBox)
            quick_->setFocus();
        return;
    }
    // The item is copied out of the row before any question or message is shown, so the later
    // steps don't need the row.
    dining::OrderedItem item;
    item.itemKey = entry->data(kItemName, kTagRole).toString();
    item.name = entry->text(kItemName);
    item.unit = entry->text(kItemUnit);
    item.price = entry->text(kItemPrice);
    item.unit2 = entry->text(kItemUnit2);

    if (!billStillOpen())
        return;
    bool soldOut = false;
    if (platform::ShownFailure(dining::IsSoldOut(item.itemKey, &soldOut), this))
        return;
    if (soldOut && platform::AskQuestion(dining::kSoldOutQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                                         QStringLiteral("信息"), this) != QMessageBox::Ok)
        return;

    dining::AddRequest request;
    request.billKey = request_.billKey;
    request.item = item;
    request.orderTaker = frame_->orderTaker();
    request.user = session::CurrentUser();
    // The quantities come from the quick-entry box for both ways of adding, so text standing there
    // also counts for an item chosen in the list.
    if (platform::ShownFailure(ReadQuantities(dining::SplitQuickEntry(quick_->text()), profile_.quantityWords,
                                              &request.quantity, &request.quantity2),
                               this))
        return;
    QString lastKey;
    const QString added = AddOrderedItem(request, &lastKey);
    // The bill can be closed by another station between billStillOpen() and this write, so the
    // closed answer is handled here again.
    if (added == dining::kBillClosed) {
        platform::ShowMessage(dining::kBillClosed, QStringLiteral("信息"), this);
        reject();
        return;
    }
    if (platform::ShownFailure(added, this))
        return;
    // The keys of the new lines are collected in added_, which closeBill() uses to delete this
    // window's unsaved lines. The line is in the bill already, so failing to read them is shown
    // and the reload goes on.
    QStringList written;
    if (!platform::ShownFailure(dining::AddedLineKeys(request_.billKey, item.itemKey, lastKey, &written),
                                this))
        added_ += written;
    // The reload has to come first: it selects the last line, and the method offer works on
    // selected rows. It may also close the window, which the offer and the focus step below test
    // for.
    loaddingdan();
    offerMethodsAfterAdd();
    if (quickEntry || profile_.listAddsReturnToCodeBox)
        ChangeText(quick_, QString());
    if (!quickEntry && profile_.listAddsReturnToCodeBox && !closed_)
        quick_->setFocus();
}

// Opens the method dialog for selected unsaved lines, if both the profile and the station's
// setting ask for it. Only the exact text "是" switches it on; an empty setting or another text
// leaves it off.
void BillWindow::offerMethodsAfterAdd() {
    if (closed_ || !profile_.methodsAfterAdd)
        return;
    QString setting;
    if (platform::ShownFailure(db::ReadIni(db::kSectionSettings, kMethodsAfterAddKey, setting), this) ||
        setting != QStringLiteral("是"))
        return;
    const int kName = columnOf(BillLineField::Name), kSaved = columnOf(BillLineField::Saved),
              kMethod = columnOf(BillLineField::Method);
    // Rows are copied as texts before the dialogs open, so the loop holds no tree items that a
    // reload would delete.
    struct Row {
        QString lineKey, name, method;
    };
    QVector<Row> rows;
    for (int i = 0; i < lines_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lines_->topLevelItem(i);
        if (row->isSelected() && row->text(kSaved) == dining::kLineUnsaved)
            rows.append({row->data(kName, kTagRole).toString(), row->text(kName), row->text(kMethod)});
    }
    for (const Row &row : rows) {
        QString itemKey;
        QStringList methods;
        if (platform::ShownFailure(dining::LineItem(row.lineKey, &itemKey), this) ||
            platform::ShownFailure(dining::ItemMethods(itemKey, &methods), this))
            return;
        // An item without methods opens no dialog, so adding it goes on without a stop.
        if (!methods.isEmpty())
            RunCookingMethodDialog(row.lineKey, itemKey, row.name, row.method, this);
    }
    // Shows the methods the dialogs wrote. The first reload ran before them.
    loaddingdan();
}

// Answers true only for an open bill. A closed one is told and the window closes; another failure
// is shown and the window stays, so callers must return on false without assuming either.
bool BillWindow::billStillOpen() {
    const QString open = dining::CheckBillOpen(request_.billKey);
    if (open == dining::kBillClosed) {
        platform::ShowMessage(dining::kBillClosed, QStringLiteral("信息"), this);
        reject();
        return false;
    }
    return !platform::ShownFailure(open, this);
}

// Goes through the selected lines one at a time. A line that is already saved gets a message and
// the loop goes on to the next, while a failed read of a line's item ends it without a reload.
void BillWindow::chooseCookingMethods() {
    if (closed_)
        return;
    if (!billStillOpen())
        return;
    const int kName = columnOf(BillLineField::Name), kSaved = columnOf(BillLineField::Saved),
              kMethod = columnOf(BillLineField::Method);
    struct Row {
        QString lineKey, name, method, saved;
    };
    QVector<Row> rows;
    for (int i = 0; i < lines_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lines_->topLevelItem(i);
        if (row->isSelected())
            rows.append({row->data(kName, kTagRole).toString(), row->text(kName), row->text(kMethod),
                         row->text(kSaved)});
    }
    for (const Row &row : rows) {
        if (row.saved != dining::kLineUnsaved) {
            platform::ShowMessage(dining::LineAlreadySaved(row.name), QStringLiteral("信息"), this);
        } else {
            QString itemKey;
            if (platform::ShownFailure(dining::LineItem(row.lineKey, &itemKey), this))
                return;
            RunCookingMethodDialog(row.lineKey, itemKey, row.name, row.method, this);
        }
        // Waiting events run between two dialogs, and one of them may close the window. The test
        // below keeps the loop from opening a dialog for a bill already released.
        QApplication::processEvents();
        if (closed_)
            return;
    }
    loaddingdan();
}

// Compares the lines on screen with those in the bill. If some are gone it names them, reloads and
// answers false, so the save doesn't run on a list the user has not seen. A failed check also
// answers false.
bool BillWindow::shownLinesStillThere() {
    const int kName = columnOf(BillLineField::Name);
    QVector<dining::GridLine> shown;
    for (int i = 0; i < lines_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lines_->topLevelItem(i);
        shown.append({row->data(kName, kTagRole).toString(), row->text(kName)});
    }
    QStringList gone;
    if (platform::ShownFailure(GoneLines(request_.billKey, shown, &gone), this))
        return false;
    if (gone.isEmpty())
        return true;
    platform::ShowMessage(dining::GoneLinesMessage(gone), QStringLiteral("信息"), this);
    // During closeBill() closed_ is already true, and the grid is then left as it is.
    if (!closed_)
        loaddingdan();
    return false;
}

// The direction turns with each click, whichever column is clicked: a click on one column and then
// on another sorts the second the opposite way. The next reload puts the lines back in the order
// they were read.
void BillWindow::sortLines(int column) {
    lastOrder_ = lastOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lines_->sortItems(column, lastOrder_);
}

void BillWindow::pressKey(int key) {
    // A disabled button (a reservation's) ignores its key as it ignores a click.
    if (QPushButton *b = button(profile_.functionKeys.value(key)); b && b->isEnabled())
        b->click();
}

// Watches the quick-entry box and the item list. Returning true keeps a key from the widget, and
// from the dialog's own handling of Enter.
bool BillWindow::eventFilter(QObject *watched, QEvent *event) {
    if ((watched == quick_ || watched == items_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The profile's function keys are tested first, so a key listed there doesn't reach the
        // handling below. It is swallowed even if its button is missing or disabled.
        if (profile_.functionKeys.contains(key)) {
            pressKey(key);
            return true;
        }
    }
    if (watched == quick_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (IsEnter(event)) {
            addFirstEntry();
            return true;
        }
        // Moves only the focus. The key press itself is swallowed, so the first Down doesn't move
        // the list's current item.
        if (key == Qt::Key_Down) {
            items_->setFocus();
            return true;
        }
    }
    if (watched == items_ && IsEnter(event)) {
        addSelectedEntry();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- closing ----

void BillWindow::done(int result) {
    // accept() and reject() both end here. closed_ is set before closeBill() because the questions
    // in there let events run: a second call then skips the work, and runAction() and
    // loaddingdan() refuse.
    if (!closed_) {
        closed_ = true;
        closeBill();
    }
    QDialog::done(result);
}

// Releases the bill and then settles its unsaved lines: saved if the user agrees, otherwise
// deleted if the setting says so, otherwise left in the bill.
void BillWindow::closeBill() {
    const QString billKey = request_.billKey;
    // A window that never held the bill (refused while loading) leaves its mark and lines alone: the
    // mark may be another station's.
    if (billKey.isEmpty() || !markedInUse_)
        return;
    markedInUse_ = false;
    // If the mark can't be released, the failure is shown and the unsaved lines are neither
    // counted nor asked about.
    if (!platform::ShownFailure(dining::MarkBillInUse(billKey, false), this)) {
        int unsaved = 0;
        // A reservation's lines stay unsaved until it is taken to its table: nothing to ask.
        if (!platform::ShownFailure(dining::CountUnsavedLines(billKey, &unsaved), this) && unsaved > 0 &&
            request_.mode != kBillModeReservation) {
            if (platform::AskQuestion(kUnsavedLinesQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                                      QStringLiteral("信息"), this) == QMessageBox::Ok) {
                // The save is called directly because runAction() refuses once closed_ is set. Its
                // answer isn't needed, as there is no window left to reload. If lines have
                // vanished, nothing is saved.
                if (profile_.save && shownLinesStillThere())
                    profile_.save(context());
            } else {
                // Only the lines this window added go: another station may be ordering on the bill.
                QString setting;
                if (!platform::ShownFailure(
                        db::ReadIni(db::kSectionSettings, kDeleteUnsavedOnExitKey, setting), this) &&
                    setting == QStringLiteral("是"))
                    platform::ShownFailure(dining::DeleteWindowLines(billKey, added_), this);
            }
        }
    }
    // The key was copied at the top for the steps above; context() still needed it in the request
    // during the save, so it is cleared last.
    request_.billKey.clear();
}

void RunBillWindow(const BillWindowRequest &request, QWidget *parent) {
    RunBillWindow(CashDeskBillWindow(), request, parent);
}

// The bill is loaded before the window is shown. A bill refused by that load has already run
// reject(), but exec() would still open the dialog, hence the test.
void RunBillWindow(const BillWindowProfile &profile, const BillWindowRequest &request, QWidget *parent) {
    BillWindow window(profile, parent);
    window.setRequest(request);
    window.loaddingdan();
    if (!window.hasClosed())
        window.exec();
}

} // namespace lumora::frontcounter
