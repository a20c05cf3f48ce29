/*
 * Edits bar vouchers whose lines live in the staging store, not in the widgets. owner() derives
 * the staging key from the type combo, the signed-in user and the chosen storeroom, so each
 * staging call follows whatever the combos show at that moment. The category list and the
 * quick-entry text both fill items_ and the picker; stagePicked() stages the picker's current row,
 * and refreshrecord() then rebuilds the line list from the store. Changing, removing and saving
 * also address the staged lines through owner(), then refresh the list.
 */
#include "cellarkeeper/voucherform.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/session.h"
#include "stock/stagingrecords.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace lumora::cellarkeeper {

namespace {

// Category rows and staged-line rows carry their database key under this role in column 0. Picker
// rows carry none: they are matched to items_ by row number.
constexpr int kKeyRole = Qt::UserRole;

// Extended selection suits the staged lines, where several rows can be changed or removed at once;
// the constructor narrows the category list and the picker to a single row.
QTreeWidget *makeList(const QString &name, const QStringList &columns) {
    auto *list = new QTreeWidget;
    list->setObjectName(name);
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

QPushButton *button(const QString &name, const QString &caption) {
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

// Enter in the quick-entry line stages; Down moves to the picker.
class QuickEntryFilter : public QObject {
public:
    // The filter is a child of the object passed as parent. The form passes the watched widget
    // itself, so a filter lives exactly as long as the widget whose keys it reads, which matters
    // because installEventFilter takes no ownership.
    QuickEntryFilter(QObject *parent, std::function<void()> enter, std::function<void()> down)
        : QObject(parent), enter_(std::move(enter)), down_(std::move(down)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                enter_();
                // Returning true ends the key's handling here, so the watched widget does not also
                // act on it.
                return true;
            }
            if (key == Qt::Key_Down) {
                down_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> enter_, down_;
};

} // namespace

VoucherForm::VoucherForm(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("入库"));
    setWindowTitle(QStringLiteral("单据录入"));
    type_ = new QComboBox;
    type_->setObjectName(QStringLiteral("Combo1"));
    // Filled before the signals are connected below, so choosing the first type does not start a
    // refresh while the storerooms are still unread.
    type_->addItems({stock::kBarInbound, stock::kBarReturn});
    rooms_ = new QComboBox;
    rooms_->setObjectName(QStringLiteral("Combo2"));
    date_ = new QDateTimeEdit(QDateTime::currentDateTime());
    date_->setObjectName(QStringLiteral("DTPicker1"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    handler_ = new QLineEdit(session::CurrentUser().name);
    handler_->setObjectName(QStringLiteral("Text8"));
    handler_->setReadOnly(true);
    remark_ = new QLineEdit;
    remark_->setObjectName(QStringLiteral("Text1"));
    quick_ = new QLineEdit;
    quick_->setObjectName(QStringLiteral("Text11"));
    categories_ = makeList(QStringLiteral("DataGrid2"), {QStringLiteral("类别名称")});
    categories_->setSelectionMode(QAbstractItemView::SingleSelection);
    picker_ = makeList(QStringLiteral("ListView2"),
                       {QStringLiteral("商品名称"), QStringLiteral("单位"), QStringLiteral("单价"),
                        QStringLiteral("拼音码"), QStringLiteral("编码")});
    picker_->setSelectionMode(QAbstractItemView::SingleSelection);
    lines_ = makeList(QStringLiteral("ListView1"),
                      {QStringLiteral("商品名称"), QStringLiteral("单位"), QStringLiteral("单价"),
                       QStringLiteral("数量"), QStringLiteral("金额")});
    count_ = new QLabel(QStringLiteral("共 0 条"));
    count_->setObjectName(QStringLiteral("Label1"));

    auto *grid = new QGridLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("单据类型")));
    head->addWidget(type_);
    head->addWidget(new QLabel(QStringLiteral("库房")));
    head->addWidget(rooms_);
    head->addWidget(new QLabel(QStringLiteral("日期")));
    head->addWidget(date_);
    head->addWidget(new QLabel(QStringLiteral("经手人")));
    head->addWidget(handler_);
    head->addWidget(new QLabel(QStringLiteral("备注")));
    head->addWidget(remark_);
    grid->addLayout(head, 0, 0, 1, 3);
    grid->addWidget(categories_, 1, 0, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("编码或拼音码 数量 单价")), 1, 1);
    grid->addWidget(quick_, 1, 2);
    grid->addWidget(picker_, 2, 1, 1, 2);
    grid->addWidget(lines_, 3, 1, 1, 2);
    auto *foot = new QHBoxLayout;
    foot->addWidget(count_);
    foot->addStretch();
    QPushButton *change = button(QStringLiteral("Command3"), QStringLiteral("更改数量"));
    QPushButton *remove = button(QStringLiteral("Command7"), QStringLiteral("删除"));
    QPushButton *saveButton = button(QStringLiteral("Command2"), QStringLiteral("保存"));
    QPushButton *close = button(QStringLiteral("Command4"), QStringLiteral("退出"));
    for (QPushButton *b : {change, remove, saveButton, close})
        foot->addWidget(b);
    grid->addLayout(foot, 4, 0, 1, 3);

    connect(change, &QPushButton::clicked, this, &VoucherForm::changeQuantities);
    connect(remove, &QPushButton::clicked, this, &VoucherForm::removeLines);
    connect(saveButton, &QPushButton::clicked, this, &VoucherForm::save);
    connect(close, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    connect(type_, &QComboBox::currentIndexChanged, this, [this] { refreshrecord(); });
    connect(rooms_, &QComboBox::currentIndexChanged, this, [this] { refreshrecord(); });
    connect(categories_, &QTreeWidget::currentItemChanged, this, [this] { showCategoryItems(); });
    connect(quick_, &QLineEdit::textChanged, this, &VoucherForm::search);
    connect(picker_, &QTreeWidget::itemDoubleClicked, this, [this] { pick(); });
    // Both Enter routes reach stagePicked(): from the quick-entry line through quickEntry(), which
    // clears the text afterwards, and from the picker through pick(), which keeps it.
    quick_->installEventFilter(new QuickEntryFilter(
        quick_, [this] { quickEntry(); }, [this] { picker_->setFocus(); }));
    picker_->installEventFilter(new QuickEntryFilter(
        picker_, [this] { pick(); }, [] {}));

    QVector<stock::BarKeyedName> rows;
    if (platform::ShownFailure(stock::ReadBarStorerooms(&rows), this))
        return;
    {
        // The first addItem makes row 0 current and would signal at once, before its key is in
        // roomKeys_; refreshrecord() would then find no storeroom and show the prompt to choose
        // one. The combo's rows and roomKeys_ must stay in the same order, since storeroom() looks
        // the key up by index.
        const QSignalBlocker quiet(rooms_);
        for (const stock::BarKeyedName &row : std::as_const(rows)) {
            rooms_->addItem(row.name);
            roomKeys_ << row.key;
        }
    }
    if (platform::ShownFailure(stock::ReadBarCategories(&rows), this))
        return;
    for (const stock::BarKeyedName &row : std::as_const(rows)) {
        auto *item = new QTreeWidgetItem(categories_, {row.name});
        item->setData(0, kKeyRole, row.key);
    }
    // Making the first category current fires currentItemChanged, and that fills the picker
    // through showCategoryItems().
    if (categories_->topLevelItemCount() > 0)
        categories_->setCurrentItem(categories_->topLevelItem(0));
    refreshrecord();
}

// Both combos are silenced so that the pair changes as one and a single refresh follows; otherwise
// the first change would read the lines of the new type with the old storeroom. A storeroom key
// that is not in roomKeys_ leaves the current room chosen.
void VoucherForm::choose(const QString &type, const QString &storeroom) {
    {
        const QSignalBlocker quietType(type_), quietRooms(rooms_);
        type_->setCurrentText(type);
        if (const int at = int(roomKeys_.indexOf(storeroom.trimmed())); at >= 0)
            rooms_->setCurrentIndex(at);
    }
    refreshrecord();
}

// Gives an empty string while no room is current, for example when the storerooms could not be
// read; refreshrecord() and stagePicked() test for that before they touch the staging store.
QString VoucherForm::storeroom() const {
    const int at = rooms_->currentIndex();
    return at >= 0 && at < roomKeys_.size() ? roomKeys_[at] : QString();
}

// Computed afresh on each call and never cached, so a changed combo takes effect with the next
// staging call.
stock::StagingOwner VoucherForm::owner() const {
    return stock::BarStagingOwner(type_->currentText(), session::CurrentUser().key, storeroom());
}

void VoucherForm::refreshrecord() {
    // Cleared before the checks, so a missing storeroom or a failed read leaves an empty list and
    // a zero count, not the lines of the previously chosen voucher.
    lines_->clear();
    count_->setText(QStringLiteral("共 0 条"));
    if (storeroom().isEmpty()) {
        platform::ShowMessage(stock::kBarChooseStoreroom, QStringLiteral("信息"), this);
        return;
    }
    QVector<stock::StagedLine> lines;
    if (platform::ShownFailure(stock::ReadStagedLines(owner(), &lines), this))
        return;
    for (const stock::StagedLine &line : std::as_const(lines)) {
        auto *item =
            new QTreeWidgetItem(lines_, {line.name, line.unit, line.price.fixedText(2),
                                         stock::ShownQuantity(line.quantity), line.amount().fixedText(2)});
        item->setData(0, kKeyRole, line.key);
    }
    platform::WidenColumnsToTexts(lines_);
    // The last row ends up selected and in view, so the change and delete buttons have a target
    // without a click. Any earlier selection is lost, as the rows are rebuilt on each refresh.
    if (lines_->topLevelItemCount() > 0) {
        QTreeWidgetItem *last = lines_->topLevelItem(lines_->topLevelItemCount() - 1);
        last->setSelected(true);
        lines_->scrollToItem(last);
    }
    count_->setText(QStringLiteral("共 %1 条").arg(lines.size()));
}

// Adds one row per item in the order given, which stagePicked() relies on when it turns a row
// number into an index of items_. The first row becomes current, so Enter can stage the top match
// straight away. An item without a price shows an empty price cell.
static void fillPicker(QTreeWidget *picker, const QVector<stock::BarPickItem> &items) {
    picker->clear();
    for (const stock::BarPickItem &i : items)
        new QTreeWidgetItem(picker,
                            {i.name, i.unit, i.price ? i.price->text() : QString(), i.pinyin, i.code});
    platform::WidenColumnsToTexts(picker);
    if (picker->topLevelItemCount() > 0)
        picker->setCurrentItem(picker->topLevelItem(0));
}

void VoucherForm::showCategoryItems() {
    QTreeWidgetItem *current = categories_->currentItem();
    items_.clear();
    // The read runs only when a category is current. After a failure items_ is emptied again, so
    // the picker cannot offer a partly read list.
    if (current && platform::ShownFailure(
                       stock::ReadBarCategoryItems(current->data(0, kKeyRole).toString(), &items_), this))
        items_.clear();
    fillPicker(picker_, items_);
}

// Runs on each change of the quick-entry text, including the clear() after a staged line, so
// items_ and the picker are replaced then too.
void VoucherForm::search(const QString &text) {
    if (platform::ShownFailure(stock::SearchBarItems(stock::SearchText(text), &items_), this))
        items_.clear();
    fillPicker(picker_, items_);
}

// Stages the picker's current row with the quantity and price read from text. A refusal leaves the
// typed text in place to be corrected; clearAfter empties the line once staging succeeds, or when
// there is no item to stage.
bool VoucherForm::stagePicked(const QString &text, bool clearAfter) {
    if (storeroom().isEmpty()) {
        platform::ShowMessage(stock::kBarChooseStoreroom, QStringLiteral("信息"), this);
        return false;
    }
    // Without a current row the first item is taken; the range check below covers an index that
    // items_ does not have.
    const int at = picker_->currentItem() ? picker_->indexOfTopLevelItem(picker_->currentItem()) : 0;
    if (items_.isEmpty() || at < 0 || at >= items_.size()) {
        refreshrecord();
        if (clearAfter)
            quick_->clear();
        return false;
    }
    // A blank line is read as if the code "x" had been typed, which lets a picker row be staged
    // with nothing entered. The code does not choose the item here; only the entry's quantity and
    // price are used.
    const stock::QuickEntry entry =
        stock::ReadQuickEntry(text.trimmed().isEmpty() ? QStringLiteral("x") : text);
    if (!entry.refusal.isEmpty()) {
        platform::ShowMessage(entry.refusal, QStringLiteral("信息"), this);
        return false;
    }
    const stock::BarPickItem &item = items_[at];
    // A typed price wins over the item's own: with an item priced 10, an entry whose price is 12.5
    // stages 12.5, and one without a price stages 10. If neither exists, nothing is staged.
    db::UnitCost price;
    if (entry.price)
        price = *entry.price;
    else if (item.price)
        price = item.price->as<db::UnitCost>();
    else {
        platform::ShowMessage(QStringLiteral("商品：") + item.name + stock::kBarLineBadPrice,
                              QStringLiteral("信息"), this);
        return false;
    }
    const db::Outcome staged =
        stock::StageLine(owner(), {item.key, item.name, item.unit, {}}, entry.quantity, price, {});
    if (!staged.ok()) {
        platform::ShowMessage(staged.status, QStringLiteral("信息"), this);
        return false;
    }
    refreshrecord();
    // Clearing must stay after the last use of item: it triggers search(), which refills items_,
    // and item is a reference into that vector.
    if (clearAfter)
        quick_->clear();
    return true;
}

void VoucherForm::quickEntry() {
    if (items_.isEmpty()) {
        refreshrecord();
        quick_->clear();
        return;
    }
    stagePicked(quick_->text(), true);
}

// Keeps the quick-entry text, so the search result stays listed and further rows can be picked
// from it with the same typed quantity and price.
void VoucherForm::pick() {
    stagePicked(quick_->text(), false);
}

void VoucherForm::changeQuantities() {
    // Names and current quantities for the prompts come from the store, not from the texts in the
    // list. A selected row whose key is no longer staged gets no prompt.
    QVector<stock::StagedLine> lines;
    if (platform::ShownFailure(stock::ReadStagedLines(owner(), &lines), this))
        return;
    for (int i = 0; i < lines_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lines_->topLevelItem(i);
        if (!row->isSelected())
            continue;
        const QString key = row->data(0, kKeyRole).toString();
        for (const stock::StagedLine &line : std::as_const(lines)) {
            if (line.key != key)
                continue;
            bool ok = false;
            const QString typed = QInputDialog::getText(
                this, QStringLiteral("更改数量与单价"), line.name + QStringLiteral("  数量"),
                QLineEdit::Normal, stock::ShownQuantity(line.quantity), &ok);
            // Leaves only the search for this row's line, so cancelling, like an unreadable number
            // below, skips one row and the next selected row is still asked about.
            if (!ok)
                break;
            const auto quantity = db::UnitCost::ParseTyped(typed);
            if (!quantity) {
                platform::ShowMessage(QStringLiteral("数量不可为空或内容不是数字！"), QStringLiteral("信息"),
                                      this);
                break;
            }
            const db::Outcome changed = stock::ChangeStagedLine(owner(), key, *quantity, {}, std::nullopt);
            if (!changed.ok())
                platform::ShowMessage(changed.status, QStringLiteral("信息"), this);
        }
    }
    // Refreshing waits until the loop is over, because it deletes the rows and the selection that
    // the loop walks through.
    refreshrecord();
}

void VoucherForm::removeLines() {
    QStringList keys;
    for (QTreeWidgetItem *row : lines_->selectedItems())
        keys << row->data(0, kKeyRole).toString();
    if (keys.isEmpty())
        return;
    if (platform::ShownFailure(stock::RemoveStagedLines(owner(), keys).status, this))
        return;
    refreshrecord();
}

// Saves the lines as the store holds them now, even if the list on screen is older. With no staged
// lines it returns without a message, and after a failed save the form stays as it was.
void VoucherForm::save() {
    QVector<stock::StagedLine> lines;
    if (platform::ShownFailure(stock::ReadStagedLines(owner(), &lines), this))
        return;
    if (lines.isEmpty())
        return;
    stock::BarVoucherDraft draft;
    draft.type = type_->currentText();
    QDateTime when = date_->dateTime();
    // Rebuilds the time from whole seconds, since the picker starts from the current time, which
    // may carry milliseconds: 10:15:30.482 becomes 10:15:30.000, as displayed.
    when.setTime(QTime(when.time().hour(), when.time().minute(), when.time().second()));
    draft.date = when;
    draft.storeroom = storeroom();
    draft.user = session::CurrentUser().key;
    draft.operatorName = session::CurrentUser().name;
    draft.remark = remark_->text();
    const db::Outcome saved = stock::SaveBarVoucher(draft, lines);
    if (!saved.ok()) {
        platform::ShowMessage(saved.status, QStringLiteral("信息"), this);
        return;
    }
    refreshrecord();
    platform::ShowMessage(QStringLiteral("单据保存成功！"), QStringLiteral("信息"), this);
}

// The form is created without a parent, so the caller takes ownership.
QWidget *MakeVoucherForm() {
    return new VoucherForm;
}

} // namespace lumora::cellarkeeper
