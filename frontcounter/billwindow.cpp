#include "frontcounter/billwindow.h"

#include "db/settings.h"
#include "db/status.h"
#include "frontcounter/billheaderframe.h"
#include "frontcounter/billlines.h"
#include "frontcounter/billrecords.h"
#include "frontcounter/boxchange.h"
#include "frontcounter/cookingmethod.h"
#include "frontcounter/cookingmethodrecords.h"
#include "frontcounter/kitchenactions.h"
#include "frontcounter/lineactions.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/session.h"

#include <QApplication>
#include <QGridLayout>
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

// The line grid's columns, in order, with their widths in twips.
const struct {
    const char *caption;
    int twips;
} kLineColumns[] = {{"商品名称", 1600}, {"做法", 2600},    {"数量", 700},     {"单价", 700},
                    {"加价", 700},      {"金额", 700},     {"折后金额", 900}, {"划菜状态", 900},
                    {"等叫状态", 900},  {"存单状态", 900}, {"打印状态", 900}, {"单位", 700},
                    {"辅助单位", 900},  {"辅助数量", 900}, {"点菜员", 900}};
enum LineColumn {
    kName,
    kMethod,
    kQuantity,
    kPrice,
    kMarkup,
    kAmount,
    kAfter,
    kCrossed,
    kHold,
    kSaved,
    kPrinted,
    kUnit,
    kUnit2,
    kQuantity2,
    kOrderTaker
};

// The item list's columns.
const struct {
    const char *caption;
    int twips;
} kItemColumns[] = {{"商品名称", 2000}, {"单位", 600}, {"单价", 600},
                    {"拼音码", 1000},   {"编码", 700}, {"辅助单位", 1000}};
enum ItemColumn { kItemName, kItemUnit, kItemPrice, kItemPinyin, kItemCode, kItemUnit2 };

// A row's tag (the line or item key) and its key ("a1", "a2", ...).
constexpr int kTagRole = Qt::UserRole;
constexpr int kRowKeyRole = Qt::UserRole + 1;
// A line row's item key (despnbr).
constexpr int kItemKeyRole = Qt::UserRole + 2;

const struct {
    int number;
    const char *caption;
} kButtons[] = {{1, "删除商品（&3）"},  {2, "退出（ESC）"},    {3, "退菜（&7）"},
                {4, "结帐（&8）"},      {5, "重送厨"},         {6, "催菜"},
                {7, "做法（&1）"},      {8, "保存帐单（&5）"}, {9, "赠送"},
                {10, "临时菜"},         {11, "加价"},          {12, "更改数量（&2）"},
                {13, "取消帐单（&6）"}, {14, "叫起"},          {15, "等叫（&4）"},
                {16, "单品转台"},       {17, "取消赠送"},      {18, "免送厨"},
                {19, "刷新账单"},       {20, "复制账单"},      {21, "推荐商品"},
                {22, "特价商品"},       {23, "沽清商品"},      {24, "整单叫起"},
                {25, "整单催菜"}};

// The buttons a reservation keeps disabled: its lines are ordered but neither saved nor printed.
const int kNotForReservations[] = {8, 3, 6, 18, 5, 4, 13, 16};

void SetUpReportView(QTreeWidget *view, const QStringList &captions, const QVector<int> &twips) {
    view->setColumnCount(static_cast<int>(captions.size()));
    view->setHeaderLabels(captions);
    view->setRootIsDecorated(false);
    view->setSortingEnabled(false);
    view->setUniformRowHeights(true);
    for (int c = 0; c < twips.size(); ++c)
        view->setColumnWidth(c, twips[c] / kTwipsPerPixel);
}

bool IsEnter(QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

BillWindow::BillWindow(QWidget *parent)
    : QDialog(parent), frame_(new BillHeaderFrame(this)),
      count_(NamedLabel(QStringLiteral("Label10"), QStringLiteral("帐单明细"), this)),
      lines_(new QTreeWidget(this)), items_(new QTreeWidget(this)),
      groups_(new platform::ListGrid(QStringLiteral("DataGrid1"), nullptr, this)),
      quick_(NamedBox(QStringLiteral("Text9"), this)) {
    setObjectName(QStringLiteral("点菜窗"));
    setWindowTitle(QStringLiteral("帐单信息"));
    lines_->setObjectName(QStringLiteral("ListView1"));
    lines_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    items_->setObjectName(QStringLiteral("ListView2"));
    items_->setSelectionMode(QAbstractItemView::SingleSelection);
    items_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    buildButtons();
    setUpLists();

    // Left: the header frame, the line grid and the buttons; right: the item browser.
    auto *left = new QVBoxLayout;
    left->addWidget(frame_);
    left->addWidget(count_);
    left->addWidget(lines_, 1);
    auto *commands = new QGridLayout;
    const int perRow = 9;
    int position = 0;
    for (const auto &b : kButtons)
        if (b.number < 21 || b.number > 23) {
            commands->addWidget(buttons_.value(b.number), position / perRow, position % perRow);
            ++position;
        }
    left->addLayout(commands);

    auto *right = new QVBoxLayout;
    right->addWidget(NamedLabel(QStringLiteral("Label1"), QStringLiteral("商品类别"), this));
    right->addWidget(groups_->view(), 2);
    auto *lists = new QHBoxLayout;
    for (int number : {21, 22, 23})
        lists->addWidget(buttons_.value(number));
    right->addLayout(lists);
    right->addWidget(items_, 3);
    right->addWidget(
        NamedLabel(QStringLiteral("Label9"), QStringLiteral("请输入拼音码或编码 数量 辅助数量。"), this));
    right->addWidget(quick_);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
    resize(1180, 720);

    frame_->setContext([this] { return context(); });
    connect(frame_, &BillHeaderFrame::actionDone, this, [this](AfterAction a) { after(a); });
    platform::ShownFailure(frame_->loadLevels(), this);
    loadCategories();

    connect(quick_, &QLineEdit::textChanged, this, &BillWindow::searchItems);
    quick_->installEventFilter(this);
    items_->installEventFilter(this);
    connect(items_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        items_->setCurrentItem(item);
        addSelectedEntry();
    });
    lines_->header()->setSectionsClickable(true);
    connect(lines_->header(), &QHeaderView::sectionClicked, this, &BillWindow::sortLines);
    connect(lines_, &QTreeWidget::itemDoubleClicked, this, [this] { runAction(ChangeQuantityAction); });
    connect(groups_, &platform::ListGrid::rowChanged, this, &BillWindow::showCategory);
    quick_->setFocus();
}

void BillWindow::buildButtons() {
    for (const auto &b : kButtons) {
        QPushButton *button =
            NamedButton(QStringLiteral("Command%1").arg(b.number), QString::fromUtf8(b.caption), this);
        // Enter belongs to the quick-entry box and the item list, never to a button.
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons_.insert(b.number, button);
    }
    const struct {
        int number;
        AfterAction (*action)(const BillContext &);
    } actions[] = {{1, DeleteLinesAction}, {3, ReturnAction},
                   {4, CheckoutAction},    {5, ResendAction},
                   {6, HurryAction},       {8, SaveBillAction},
                   {9, GiftAction},        {10, AdHocItemsAction},
                   {11, MarkupAction},     {12, ChangeQuantityAction},
                   {13, CancelBillAction}, {14, CallUpAction},
                   {15, HoldAction},       {16, LineMoveAction},
                   {17, CancelGiftAction}, {18, NoKitchenPrintAction},
                   {20, CopyBillAction},   {24, WholeCallUpAction},
                   {25, WholeHurryAction}};
    for (const auto &a : actions) {
        auto *action = a.action;
        connect(button(a.number), &QPushButton::clicked, this, [this, action] { runAction(action); });
    }
    connect(button(2), &QPushButton::clicked, this, &QDialog::reject);
    connect(button(7), &QPushButton::clicked, this, &BillWindow::chooseCookingMethods);
    connect(button(19), &QPushButton::clicked, this, &BillWindow::loaddingdan);
    connect(button(21), &QPushButton::clicked, this, [this] { showHouseList(kRecommendedList); });
    connect(button(22), &QPushButton::clicked, this, [this] { showHouseList(kSpecialOfferList); });
    connect(button(23), &QPushButton::clicked, this, [this] { showHouseList(kSoldOutList); });
}

QPushButton *BillWindow::button(int number) const {
    return buttons_.value(number);
}

void BillWindow::setUpLists() {
    QStringList captions;
    QVector<int> twips;
    for (const auto &c : kLineColumns) {
        captions << QString::fromUtf8(c.caption);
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
    const QString status = LoadCategories(&rows);
    if (platform::ShownFailure(status, this))
        return;
    groups_->show(rows, {{QStringLiteral("编号"), 0}, {QStringLiteral("商品类别"), 2600}});
}

void BillWindow::setRequest(const BillWindowRequest &request) {
    request_ = request;
    request_.tableKey = request.tableKey.trimmed();
    request_.tableNumber = request.tableNumber.trimmed();
    request_.billKey = request.billKey.trimmed();
}

void BillWindow::applyMode() {
    const bool reservation = request_.mode == kBillModeReservation;
    for (int number : kNotForReservations)
        button(number)->setEnabled(!reservation);
}

void BillWindow::loaddingdan() {
    if (closed_)
        return;
    BillView view;
    if (platform::ShownFailure(LoadBillView(request_.billKey, &view), this))
        return;
    if (!IsChangeableState(view.state)) {
        platform::ShowMessage(kBillGoneOnLoad, QStringLiteral("信息"), this);
        RefreshMap();
        reject();
        return;
    }
    if (platform::ShownFailure(MarkBillInUse(request_.billKey, true), this))
        return;
    if (platform::ShownFailure(frame_->loadHeader(request_.billKey, request_.tableNumber), this))
        return;
    applyMode();

    lines_->clear();
    const QIcon picture = style()->standardIcon(QStyle::SP_DirIcon);
    int position = 0;
    for (const ShownLine &line : view.lines) {
        auto *row = new QTreeWidgetItem(lines_);
        row->setText(kName, line.name);
        row->setIcon(kName, picture);
        row->setData(kName, kTagRole, line.lineKey);
        row->setData(kName, kRowKeyRole, QStringLiteral("a%1").arg(++position));
        row->setData(kName, kItemKeyRole, line.itemKey);
        row->setText(kMethod, line.method);
        row->setText(kQuantity, line.quantity);
        row->setText(kPrice, line.price);
        row->setText(kMarkup, line.markup);
        row->setText(kAmount, line.amount);
        row->setText(kAfter, line.after);
        row->setText(kCrossed, line.crossed);
        row->setText(kHold, line.hold);
        row->setText(kSaved, line.saved);
        row->setText(kPrinted, line.printed);
        row->setText(kUnit, line.unit);
        row->setText(kUnit2, line.unit2);
        row->setText(kQuantity2, line.quantity2);
        row->setText(kOrderTaker, line.orderTaker);
        if (line.saved == kLineSaved)
            for (int c = 0; c < lines_->columnCount(); ++c)
                row->setForeground(c, palette().color(QPalette::Disabled, QPalette::Text));
    }
    frame_->setTotals(view.before, view.after);
    lines_->clearSelection();
    if (lines_->topLevelItemCount() > 0) {
        QTreeWidgetItem *last = lines_->topLevelItem(lines_->topLevelItemCount() - 1);
        lines_->setCurrentItem(last);
        last->setSelected(true);
        lines_->scrollToItem(last);
    }
    count_->setText(QStringLiteral("账单明细 共 %1 条记录").arg(lines_->topLevelItemCount()));
}

BillContext BillWindow::context() {
    BillContext bill;
    bill.mode = request_.mode;
    bill.tableKey = request_.tableKey;
    bill.tableNumber = request_.tableNumber;
    bill.billKey = request_.billKey;
    bill.orderTaker = frame_->orderTaker();
    bill.window = this;
    const auto chosen = [](QTreeWidgetItem *row) {
        return ChosenLine{row->data(kName, kTagRole).toString(), row->data(kName, kItemKeyRole).toString(),
                          row->text(kName)};
    };
    for (int i = 0; i < lines_->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *row = lines_->topLevelItem(i); row->isSelected())
            bill.chosen.append(chosen(row));
    if (QTreeWidgetItem *row = lines_->currentItem())
        bill.current = chosen(row);
    return bill;
}

void BillWindow::runAction(const std::function<AfterAction(const BillContext &)> &action) {
    if (closed_)
        return;
    after(action(context()));
}

void BillWindow::after(AfterAction after) {
    if (after == AfterAction::Reload)
        loaddingdan();
    else if (after == AfterAction::Close)
        reject();
}

// ---- the item list ----

void BillWindow::showEntries(const QString &status, const QVector<ItemEntry> &entries) {
    items_->clear();
    if (platform::ShownFailure(status, this))
        return;
    const QIcon picture = style()->standardIcon(QStyle::SP_FileIcon);
    int position = 0;
    for (const ItemEntry &entry : entries) {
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
}

void BillWindow::searchItems(const QString &typed) {
    QVector<ItemEntry> entries;
    const QString status = SearchItems(typed, &entries);
    showEntries(status, entries);
}

void BillWindow::showCategory(int row) {
    if (row < 0) {
        items_->clear();
        return;
    }
    QVector<ItemEntry> entries;
    const QString status = CategoryItems(groups_->text(row, 0), &entries);
    showEntries(status, entries);
}

void BillWindow::showHouseList(const QString &list) {
    // The recommended list keeps what the item list showed when it cannot be read; the others
    // empty it first.
    if (list != kRecommendedList)
        items_->clear();
    QVector<ItemEntry> entries;
    const QString status = HouseListItems(list, &entries);
    if (platform::ShownFailure(status, this))
        return;
    showEntries(status, entries);
}

// ---- adding lines ----

void BillWindow::addSelectedEntry() {
    QTreeWidgetItem *entry = items_->currentItem();
    if (entry && !entry->isSelected())
        entry = nullptr;
    addEntry(entry, false);
}

void BillWindow::addFirstEntry() {
    addEntry(items_->topLevelItem(0), true);
}

void BillWindow::addEntry(QTreeWidgetItem *entry, bool quickEntry) {
    if (closed_)
        return;
    if (!entry) {
        if (quickEntry)
            ChangeText(quick_, QString());
        return;
    }
    OrderedItem item;
    item.itemKey = entry->data(kItemName, kTagRole).toString();
    item.name = entry->text(kItemName);
    item.unit = entry->text(kItemUnit);
    item.price = entry->text(kItemPrice);
    item.unit2 = entry->text(kItemUnit2);

    if (!billStillOpen())
        return;
    bool soldOut = false;
    if (platform::ShownFailure(IsSoldOut(item.itemKey, &soldOut), this))
        return;
    if (soldOut && platform::AskQuestion(kSoldOutQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                                         QStringLiteral("信息"), this) != QMessageBox::Ok)
        return;

    AddRequest request;
    request.billKey = request_.billKey;
    request.item = item;
    request.orderTaker = frame_->orderTaker();
    request.user = session::CurrentUser();
    if (platform::ShownFailure(
            ReadQuantities(SplitQuickEntry(quick_->text()), &request.quantity, &request.quantity2), this))
        return;
    const QString added = AddOrderedItem(request);
    if (added == kBillClosed) {
        platform::ShowMessage(kBillClosed, QStringLiteral("信息"), this);
        reject();
        return;
    }
    if (platform::ShownFailure(added, this))
        return;
    loaddingdan();
    offerMethodsAfterAdd();
    if (quickEntry)
        ChangeText(quick_, QString());
}

void BillWindow::offerMethodsAfterAdd() {
    if (closed_)
        return;
    QString setting;
    if (platform::ShownFailure(db::ReadIni(db::kSectionSettings, kMethodsAfterAddKey, setting), this) ||
        setting != QStringLiteral("是"))
        return;
    struct Row {
        QString lineKey, name, method;
    };
    QVector<Row> rows;
    for (int i = 0; i < lines_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lines_->topLevelItem(i);
        if (row->isSelected() && row->text(kSaved) == kLineUnsaved)
            rows.append({row->data(kName, kTagRole).toString(), row->text(kName), row->text(kMethod)});
    }
    for (const Row &row : rows) {
        QString itemKey;
        QStringList methods;
        if (platform::ShownFailure(LineItem(row.lineKey, &itemKey), this) ||
            platform::ShownFailure(ItemMethods(itemKey, &methods), this))
            return;
        if (!methods.isEmpty())
            RunCookingMethodDialog(row.lineKey, itemKey, row.name, row.method, this);
    }
    loaddingdan();
}

bool BillWindow::billStillOpen() {
    const QString open = CheckBillOpen(request_.billKey);
    if (open == kBillClosed) {
        platform::ShowMessage(kBillClosed, QStringLiteral("信息"), this);
        reject();
        return false;
    }
    return !platform::ShownFailure(open, this);
}

void BillWindow::chooseCookingMethods() {
    if (closed_)
        return;
    if (!billStillOpen())
        return;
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
        if (row.saved != kLineUnsaved) {
            platform::ShowMessage(LineAlreadySaved(row.name), QStringLiteral("信息"), this);
        } else {
            QString itemKey;
            if (platform::ShownFailure(LineItem(row.lineKey, &itemKey), this))
                return;
            RunCookingMethodDialog(row.lineKey, itemKey, row.name, row.method, this);
        }
        QApplication::processEvents();
        if (closed_)
            return;
    }
    loaddingdan();
}

void BillWindow::sortLines(int column) {
    lastOrder_ = lastOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lines_->sortItems(column, lastOrder_);
}

bool BillWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == quick_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (IsEnter(event)) {
            addFirstEntry();
            return true;
        }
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
    if (!closed_) {
        closed_ = true;
        closeBill();
    }
    QDialog::done(result);
}

void BillWindow::closeBill() {
    const QString billKey = request_.billKey;
    if (billKey.isEmpty())
        return;
    if (!platform::ShownFailure(MarkBillInUse(billKey, false), this)) {
        int unsaved = 0;
        // A reservation's lines stay unsaved until it is taken to its table: nothing to ask.
        if (!platform::ShownFailure(CountUnsavedLines(billKey, &unsaved), this) && unsaved > 0 &&
            request_.mode != kBillModeReservation) {
            if (platform::AskQuestion(kUnsavedLinesQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                                      QStringLiteral("信息"), this) == QMessageBox::Ok) {
                SaveBillAction(context());
            } else {
                QString setting;
                if (!platform::ShownFailure(
                        db::ReadIni(db::kSectionSettings, kDeleteUnsavedOnExitKey, setting), this) &&
                    setting == QStringLiteral("是"))
                    platform::ShownFailure(DeleteUnsavedLines(billKey), this);
            }
        }
    }
    request_.billKey.clear();
}

void RunBillWindow(const BillWindowRequest &request, QWidget *parent) {
    BillWindow window(parent);
    window.setRequest(request);
    window.loaddingdan();
    if (!window.hasClosed())
        window.exec();
}

} // namespace lumora::frontcounter
