// The voucher entry windows: 入库管理, 调拨管理, 损耗管理, 出库管理, 退货管理.
#include "storekeeper/voucherform.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "storekeeper/itempicker.h"
#include "storekeeper/stockfigures.h"
#include "storekeeper/voucherdialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::storekeeper {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;
using platform::NamedList;
using platform::ShownFailure;

namespace {

// The roles carry what the cells don't show. Under kKeyRole column 0 holds the row's record key,
// while column 1 of a price row holds the price as text for defaultPrice(). kItemRole is used on
// price rows, for the item they belong to.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kItemRole = Qt::UserRole + 1;

// Whether the type's lines are priced at the average cost of the storeroom the goods leave.
bool PricedAtCost(const QString &type) {
    // For these types stage() overwrites whatever price it was given with the cost that askStock()
    // found. Returns are not among them: they take a typed or recorded price.
    return type == stock::kTransfer || type == stock::kLoss || type == stock::kOutbound;
}

} // namespace

// Creates every list for every type and hides those the type doesn't use, so the other methods can
// read them without null checks. Names and keys sit in paired lists: entry i of the hidden key
// list belongs to entry i of the visible name list, so both must be filled and cleared together.
VoucherForm::VoucherForm(const QString &type, QWidget *parent) : QWidget(parent), type_(type) {
    const QString caption = type + QStringLiteral("管理");
    setObjectName(type);
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);

    auto *frame = new QGroupBox(type + QStringLiteral("单信息"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *head = new QGridLayout(frame);
    int column = 0;
    // `column` counts grid cells, not fields. A field takes two cells and a row has eight, so four
    // fields fit in a row: at column 10 the label goes to row 1, cell 2, and its box to cell 3.
    auto addField = [&](const QString &label, QWidget *box) {
        head->addWidget(new QLabel(label, frame), column / 8, column % 8);
        head->addWidget(box, column / 8, column % 8 + 1);
        column += 2;
    };
    const bool supplier = withSupplier(), source = stock::FilesUnderSource(type_);
    const bool twoLists = supplier || source; // the storeroom lists come second
    categoryNames_ = NamedList(QStringLiteral("Combo5"), frame);
    categoryKeys_ = NamedList(QStringLiteral("Combo6"), frame);
    supplierNames_ = NamedList(supplier ? QStringLiteral("Combo1") : QString(), frame);
    supplierKeys_ = NamedList(supplier ? QStringLiteral("Combo3") : QString(), frame);
    sourceNames_ = NamedList(source ? QStringLiteral("Combo1") : QString(), frame);
    sourceKeys_ = NamedList(source ? QStringLiteral("Combo3") : QString(), frame);
    // The storeroom lists take the names left over by the lists before them, so Combo2 holds
    // storeroom names in one layout and storeroom keys in the other.
    roomNames_ = NamedList(twoLists ? QStringLiteral("Combo2") : QStringLiteral("Combo1"), frame);
    roomKeys_ = NamedList(twoLists ? QStringLiteral("Combo4") : QStringLiteral("Combo2"), frame);
    for (QComboBox *keys : {categoryKeys_, supplierKeys_, sourceKeys_, roomKeys_})
        keys->hide();
    if (supplier) {
        addField(QStringLiteral("供应商类"), categoryNames_);
        addField(QStringLiteral("供应商"), supplierNames_);
    } else {
        categoryNames_->hide();
        supplierNames_->hide();
    }
    if (source)
        addField(QStringLiteral("由"), sourceNames_);
    else
        sourceNames_->hide();
    addField(source ? QStringLiteral("调拨到") : QStringLiteral("库房"), roomNames_);
    const EntryHead fields = MakeEntryHead(frame, addField);
    date_ = fields.date;
    handler_ = fields.handler;
    remark_ = fields.remark;
    // Created for every type because open() and save() use it without asking the type.
    keepPrices_ = new QCheckBox(QStringLiteral("存入历史价格"), frame);
    keepPrices_->setObjectName(QStringLiteral("Check1"));
    if (type_ == stock::kInbound)
        head->addWidget(keepPrices_, column / 8, column % 8, 1, 2);
    else
        keepPrices_->hide();
    auto *buttons = new QHBoxLayout;
    auto *saveButton = NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), frame);
    auto *changeButton =
        NamedButton(QStringLiteral("Command3"),
                    source ? QStringLiteral("更改数量") : QStringLiteral("更改数量与单价"), frame);
    auto *removeButton = NamedButton(QStringLiteral("Command7"), QStringLiteral("删除"), frame);
    auto *priceButton = NamedButton(QStringLiteral("Command1"), QStringLiteral("删除历史价格"), frame);
    auto *exitButton = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), frame);
    for (QPushButton *b : {saveButton, changeButton, removeButton, priceButton, exitButton})
        buttons->addWidget(b);
    if (type_ != stock::kInbound)
        priceButton->hide();
    head->addLayout(buttons, column / 8 + 1, 0, 1, 8);
    layout->addWidget(frame);

    body_ = MakeEntryBody(this, layout,
                          {source ? QStringLiteral("商品类别") : QStringLiteral("类别名称"),
                           supplier ? QStringLiteral("请输入拼音码或编码、数量、单价、辅助数量")
                                    : QStringLiteral("请输入拼音码或编码、数量、辅助数量"),
                           {{QStringLiteral("商品名称"), 3500},
                            {QStringLiteral("单位"), 1200},
                            {QStringLiteral("数量"), 1200},
                            {QStringLiteral("单价"), 1200},
                            {QStringLiteral("金额"), 1200},
                            {QStringLiteral("辅助单位"), 1200},
                            {QStringLiteral("辅助数量"), 1200}},
                           QStringLiteral("金额合计：0"),
                           false});

    // `activated` fires for the user's choice and not for setCurrentIndex(). Code that selects an
    // entry itself therefore has to call the matching choose method too, as open() does.
    connect(categoryNames_, &QComboBox::activated, this, [this](int i) { chooseSupplierCategory(i); });
    connect(supplierNames_, &QComboBox::activated, this, [this](int i) { chooseSupplier(i); });
    connect(roomNames_, &QComboBox::activated, this, [this](int i) { chooseStoreroom(i); });
    connect(sourceNames_, &QComboBox::activated, this, [this](int i) { chooseSource(i); });
    ConnectEntryBody(body_, this,
                     {[this](const QString &item) { showPriceHistory(item); },
                      [this] { stageFromItemList(); }, [this] { quickEntry(); }, [this] { changeLines(); }});
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { removeLines(); });
    connect(changeButton, &QPushButton::clicked, this, [this] { changeLines(); });
    connect(priceButton, &QPushButton::clicked, this, [this] { deletePriceRecord(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    // Comes last because it fills the lists and the body built above and may already show messages
    // over this window.
    open();
}

VoucherForm::~VoucherForm() {
    discard();
}

bool VoucherForm::withSupplier() const {
    return stock::FilesUnderSupplier(type_);
}

// The keys are the item texts of the hidden lists, so this gives the chosen key, or an empty
// string when nothing is selected. It knows nothing of the visible list, which is why the choose
// methods move the key list first.
QString VoucherForm::selectedKey(const QComboBox *keys) const {
    return keys->currentIndex() < 0 ? QString() : keys->currentText().trimmed();
}

// Built anew from the current selections on each call, so it names the place where lines are filed
// now. Call it after the key lists have moved; a copy kept from before a choice still names the
// old place.
stock::StagingOwner VoucherForm::owner() const {
    stock::StagingOwner o;
    o.type = type_;
    o.user = session::CurrentUser().key;
    o.station = stock::ThisStation();
    o.to = selectedKey(roomKeys_);
    o.supplier = withSupplier() ? selectedKey(supplierKeys_) : QString();
    o.start = stock::FilesUnderSource(type_) ? selectedKey(sourceKeys_) : QString();
    return o;
}

// Fills the form from the top down: supplier, storerooms, item categories. A read that fails is
// shown and ends the opening there, leaving the later lists empty.
void VoucherForm::open() {
    date_->setDateTime(QDateTime::currentDateTime());
    keepPrices_->setChecked(true);
    handler_->setText(session::CurrentUser().name);

    if (withSupplier()) {
        QVector<stock::KeyedName> rows;
        if (ShownFailure(ReadSupplierCategories(&rows), this))
            return;
        for (const stock::KeyedName &r : rows) {
            categoryNames_->addItem(r.name);
            categoryKeys_->addItem(r.key);
        }
        if (!rows.isEmpty()) {
            categoryNames_->setCurrentIndex(0);
            // No storeroom is listed yet, so the refreshrecord() that this leads to leaves before
            // it reads any lines. They appear once chooseStoreroom() has run.
            chooseSupplierCategory(0);
        }
    }

    QVector<stock::Choice> rooms;
    if (ShownFailure(ReadUserStorerooms(session::CurrentUser().key, &rooms), this))
        return;
    for (const stock::Choice &c : rooms) {
        roomNames_->addItem(c.name);
        roomKeys_->addItem(c.key);
        // A transfer offers the same storerooms on both sides, so the two pairs of lists are
        // filled together in the same order.
        if (stock::FilesUnderSource(type_)) {
            sourceNames_->addItem(c.name);
            sourceKeys_->addItem(c.key);
        }
    }
    // A transfer opens with the same storeroom on both sides: one must change before staging.
    if (!rooms.isEmpty() && stock::FilesUnderSource(type_)) {
        sourceNames_->setCurrentIndex(0);
        sourceKeys_->setCurrentIndex(0);
    }
    if (!rooms.isEmpty()) {
        roomNames_->setCurrentIndex(0);
        // Called by hand so that the key list, roomMemory_ and the shown lines follow the first
        // storeroom.
        chooseStoreroom(0);
    }

    QVector<stock::KeyedName> categories;
    if (ShownFailure(ReadPickerCategories(&categories), this))
        return;
    ListCategories(body_.categories, categories);
    refreshrecord();
}

// Replaces the suppliers by those of the category and chooses the first. supplierMemory_ is left
// as it is, so lines staged under the last supplier move on to that first one; in a category
// without suppliers they stay filed where they were.
void VoucherForm::chooseSupplierCategory(int index) {
    if (index < 0 || index >= categoryKeys_->count())
        return;
    categoryKeys_->setCurrentIndex(index);
    supplierNames_->clear();
    supplierKeys_->clear();
    QVector<stock::KeyedName> rows;
    if (ShownFailure(ReadSuppliers(selectedKey(categoryKeys_), &rows), this))
        return;
    for (const stock::KeyedName &r : rows) {
        supplierNames_->addItem(r.name);
        supplierKeys_->addItem(r.key);
    }
    if (!rows.isEmpty()) {
        supplierNames_->setCurrentIndex(0);
        chooseSupplier(0);
    }
}

void VoucherForm::chooseSupplier(int index) {
    if (index < 0 || index >= supplierKeys_->count())
        return;
    supplierKeys_->setCurrentIndex(index);
    const QString chosen = selectedKey(supplierKeys_);
    // The staged lines follow the supplier. If S1 was remembered and S2 is chosen, `from` names
    // S1, owner() already names S2, and the lines move from one to the other with the rest of the
    // owner unchanged.
    if (chosen != supplierMemory_) {
        stock::StagingOwner from = owner();
        from.supplier = supplierMemory_;
        if (ShownFailure(RefileStaging(from, owner()).status, this))
            return;
        // Remembered after the move succeeded, never before: following a failure the memory still
        // names the supplier that holds the lines, and the next choice moves them from there.
        supplierMemory_ = chosen;
    }
    refreshrecord();
}

void VoucherForm::chooseStoreroom(int index) {
    if (index < 0 || index >= roomKeys_->count())
        return;
    roomKeys_->setCurrentIndex(index);
    if (stock::FilesUnderSource(type_)) {
        // Each pair of storerooms keeps its own lines: a new choice only shows the pair's lines.
        refreshrecord();
        return;
    }
    const QString chosen = selectedKey(roomKeys_);
    // Works like the supplier's choice: the lines are re-filed from the remembered storeroom to
    // the new one, and the memory advances once that succeeded.
    if (chosen != roomMemory_) {
        stock::StagingOwner from = owner();
        from.to = roomMemory_;
        if (ShownFailure(RefileStaging(from, owner()).status, this))
            return;
        roomMemory_ = chosen;
    }
    refreshrecord();
}

// Nothing is re-filed here, for the source is part of what separates one set of transfer lines
// from another. Choosing another source shows that pair's lines, and going back shows the earlier
// ones again.
void VoucherForm::chooseSource(int index) {
    if (index < 0 || index >= sourceKeys_->count())
        return;
    sourceKeys_->setCurrentIndex(index);
    refreshrecord();
}

// Shows the reason itself when it returns false, so callers just leave. Supplier types are tested
// first because their message asks for both choices at once.
bool VoucherForm::roomsChosen() {
    if (withSupplier() && (supplierKeys_->count() == 0 || roomKeys_->count() == 0)) {
        platform::ShowMessage(stock::kChooseSupplierAndStoreroom, QStringLiteral("信息"), this);
        return false;
    }
    if (roomKeys_->count() == 0 || (stock::FilesUnderSource(type_) && sourceKeys_->count() == 0)) {
        platform::ShowMessage(stock::kChooseStoreroom, QStringLiteral("信息"), this);
        return false;
    }
    if (stock::FilesUnderSource(type_) && selectedKey(sourceKeys_) == selectedKey(roomKeys_)) {
        platform::ShowMessage(stock::kChooseTwoStorerooms, QStringLiteral("信息"), this);
        return false;
    }
    return true;
}

// Decides whether an outgoing line may be staged, asking the user where stock is short. `cost` is
// written for the types priced at cost and otherwise left untouched. False means that nothing may
// be staged, and the user has already answered or been told why.
bool VoucherForm::askStock(const QString &item, const stock::QuickEntry &entry, db::UnitCost *cost) {
    // Goods coming in take nothing from stock, so there is nothing to compare.
    if (type_ == stock::kInbound)
        return true;
    // The storeroom the goods leave: for a transfer that is the source, not the storeroom in
    // roomKeys_, which receives them.
    const QString room = stock::FilesUnderSource(type_) ? selectedKey(sourceKeys_) : selectedKey(roomKeys_);
    // Compared with a stock that could not be worked out, the questions would mislead: stop instead.
    stock::StockFigure stock;
    if (ShownFailure(StockQuantity(item, room, &stock), this))
        return false;
    // Short stock is a question, not a refusal. With 5 in stock, an entry of 5 passes silently and
    // 6 asks. The second quantity is asked about separately, and a No to either one stops the
    // line.
    if (entry.quantity > stock.quantity.as<db::UnitCost>() &&
        platform::AskQuestion(type_ + QStringLiteral("数量大于库存数量，是否继续？"),
                              QMessageBox::Yes | QMessageBox::No, QStringLiteral("信息"),
                              this) != QMessageBox::Yes)
        return false;
    if (entry.quantity2 > stock.quantity2.as<db::UnitCost>() &&
        platform::AskQuestion(type_ + QStringLiteral("辅助数量大于库存辅助数量，是否继续？"),
                              QMessageBox::Yes | QMessageBox::No, QStringLiteral("信息"),
                              this) != QMessageBox::Yes)
        return false;
    if (!PricedAtCost(type_))
        return true;
    QString status;
    *cost = stock::AverageCost(item, room, &status);
    if (ShownFailure(status, this))
        return false;
    // A zero average would put the line on the voucher with no value, so it is refused here, with
    // no question to override it.
    if (cost->isZero()) {
        platform::ShowMessage(
            QStringLiteral("该商品的入库平均价为零，可能没有入库记录，请核对后再进行操作！"),
            QStringLiteral("信息"), this);
        return false;
    }
    return true;
}

// Reads before it clears, so a failed read leaves the old history and its pricesItem_ in place
// together. defaultPrice() relies on the two matching.
void VoucherForm::showPriceHistory(const QString &item) {
    QVector<stock::PriceRecord> rows;
    if (ShownFailure(ReadPriceHistory(item, &rows), this))
        return;
    body_.prices->clear();
    pricesItem_ = item.trimmed();
    for (const stock::PriceRecord &r : rows) {
        // The cell shows the price with two decimals; the price's own text is kept under kKeyRole,
        // so that staging from this row doesn't depend on the shown form.
        auto *row = new QTreeWidgetItem(body_.prices, {r.price.fixedText(2), r.at});
        row->setData(0, kKeyRole, r.key);
        row->setData(0, kItemRole, r.item);
        row->setData(1, kKeyRole, r.price.text());
    }
    platform::WidenColumnsToTexts(body_.prices);
    if (body_.prices->topLevelItemCount() > 0)
        SelectOnly(body_.prices, 0);
}

// Finds the price for a line typed without one. With fromGrid the current row of the history wins,
// which lets the user pick an older price; otherwise the newest record counts. Types other than
// inbound and return get zero here, as their price comes from elsewhere.
db::Money VoucherForm::defaultPrice(const QString &item, bool fromGrid) {
    if (type_ != stock::kInbound && type_ != stock::kReturn)
        return {};
    // The grid's row counts only while it shows the history of the item being staged.
    if (fromGrid && pricesItem_ == item.trimmed() && body_.prices->currentItem())
        return db::Money::Parse(body_.prices->currentItem()->data(1, kKeyRole).toString())
            .value_or(db::Money());
    db::Money price;
    ShownFailure(stock::NewestPrice(item, &price), this);
    return price;
}

// The single way from an entry to a staged line, shared by both entry paths. It returns false when
// nothing was staged, and its callers then keep the typed text so that the user can correct it.
bool VoucherForm::stage(const stock::QuickEntry &entry, db::UnitCost price) {
    stock::StagedItem item;
    if (!CurrentPick(body_.items, &item))
        return false;
    db::UnitCost cost;
    if (!askStock(item.key, entry, &cost))
        return false;
    // Must follow askStock(), which sets `cost` for these types; for the others it is still empty
    // and the caller's price stands.
    if (PricedAtCost(type_))
        price = cost;
    return !ShownFailure(StageLine(owner(), item, entry.quantity, price, entry.quantity2).status, this);
}

// Stages the current row of the item list with the quantities in the entry box. Without a current
// row nothing is staged, but the entry is still reset and the lines are read again.
void VoucherForm::stageFromItemList() {
    if (!roomsChosen())
        return;
    if (QTreeWidgetItem *row = body_.items->currentItem()) {
        const stock::QuickEntry entry =
            ReadQuickEntry(body_.entry->text(), withSupplier(), stock::QuantityRuleOf(type_));
        if (!entry.refusal.isEmpty()) {
            platform::ShowMessage(entry.refusal, QStringLiteral("信息"), this);
            return;
        }
        // Counts the words in the entry, ignoring extra spaces: "5" is one, "5 2" is two, and an
        // empty box counts as one. The default price is fetched for at most one word. With more
        // words and no price read, the price stays zero unless stage() puts the cost in its place.
        const int parts =
            body_.entry->text().simplified().isEmpty()
                ? 1
                : static_cast<int>(body_.entry->text().simplified().split(QLatin1Char(' ')).size());
        db::UnitCost price;
        if (entry.price)
            price = *entry.price;
        else if (parts <= 1)
            price = defaultPrice(row->data(0, kKeyRole).toString(), true).as<db::UnitCost>();
        if (!stage(entry, price))
            return;
    }
    ClearEntry(body_.entry);
    refreshrecord();
}

// Stages the current item straight from the entry box. With no items listed there is nothing to
// stage, so it renews the lines and empties the box instead.
void VoucherForm::quickEntry() {
    if (body_.items->topLevelItemCount() == 0) {
        refreshrecord();
        body_.entry->clear();
        return;
    }
    QTreeWidgetItem *row = body_.items->currentItem();
    // Asked before roomsChosen(), whose message names supplier and storeroom together; this one
    // names just what is lacking.
    if (withSupplier() && supplierKeys_->count() == 0) {
        platform::ShowMessage(QStringLiteral("请选择供应商"), QStringLiteral("信息"), this);
        return;
    }
    if (!roomsChosen())
        return;
    if (withSupplier() && categoryKeys_->count() == 0) {
        platform::ShowMessage(QStringLiteral("请选择供应商类别"), QStringLiteral("信息"), this);
        return;
    }
    const stock::QuickEntry entry =
        ReadQuickEntry(body_.entry->text(), withSupplier(), stock::QuantityRuleOf(type_));
    if (!entry.refusal.isEmpty()) {
        platform::ShowMessage(entry.refusal, QStringLiteral("信息"), this);
        return;
    }
    if (!row)
        return;
    // The newest price of the item being staged, whichever history the grid shows.
    const db::UnitCost price =
        entry.price ? *entry.price
                    : defaultPrice(row->data(0, kKeyRole).toString(), false).as<db::UnitCost>();
    if (!stage(entry, price))
        return;
    refreshrecord();
    body_.entry->clear();
}

// Shows the lines filed under the current owner() and keeps them in shown_, which changeLines()
// and save() work from. Both are emptied first, so an incomplete selection or a failed read never
// leaves another owner's lines behind. Call it after anything that changes staging or the owner.
void VoucherForm::refreshrecord() {
    body_.lines->clear();
    shown_.clear();
    if ((withSupplier() && supplierKeys_->count() == 0) || roomKeys_->count() == 0 ||
        (stock::FilesUnderSource(type_) && sourceKeys_->count() == 0))
        return;
    QVector<stock::StagedLine> lines;
    if (ShownFailure(ReadStagedLines(owner(), &lines), this))
        return;
    db::UnitCost total;
    for (const stock::StagedLine &line : lines) {
        // Adds up the amounts of the lines themselves, not the shown cells, so the display format
        // has no effect on the total.
        total += line.amount();
        auto *row = new QTreeWidgetItem(body_.lines, StagedLineCells(line));
        row->setData(0, kKeyRole, line.key);
    }
    shown_ = lines;
    platform::WidenColumnsToTexts(body_.lines);
    // Once nothing is staged the grid shows the history of no item (入库 keeps its last one).
    if (lines.isEmpty() && type_ != stock::kInbound) {
        body_.prices->clear();
        pricesItem_.clear();
    }
    SelectLast(body_.lines);
    body_.count->setText(QStringLiteral("共 %1 条").arg(lines.size()));
    body_.total->setText(QStringLiteral("金额合计： ") + ShownNumber(total));
}

// Files the shown lines as a voucher. The selections go in twice: in the draft as the voucher's
// own data and in owner() to say which staged lines are meant, so both have to be read from the
// same state of the lists.
void VoucherForm::save() {
    stock::VoucherDraft draft;
    draft.type = type_;
    draft.date = date_->dateTime();
    // Empty for types without a supplier, whose category list is never filled.
    draft.supplierCategory = selectedKey(categoryKeys_);
    draft.supplier = withSupplier() ? selectedKey(supplierKeys_) : QString();
    draft.to = selectedKey(roomKeys_);
    draft.start = stock::FilesUnderSource(type_) ? selectedKey(sourceKeys_) : QString();
    draft.remark = remark_->text();
    draft.keepPrices = keepPrices_->isChecked();
    const db::Outcome out = SaveVoucher(draft, owner(), shown_, session::CurrentUser());
    // After a failure the lines, date and remark stay as they were, so the user can save again.
    if (!out.ok()) {
        platform::ShowMessage(out.status, QStringLiteral("信息"), this);
        return;
    }
    refreshrecord();
    platform::ShowMessage(QStringLiteral("保存成功！"), QStringLiteral("信息"), this);
}

// Without a selection this just reads the list again. If the removal fails, the list is left as
// shown.
void VoucherForm::removeLines() {
    const QStringList keys = SelectedKeys(body_.lines);
    if (!keys.isEmpty() && ShownFailure(RemoveStagedLines(owner(), keys).status, this))
        return;
    refreshrecord();
}

void VoucherForm::changeLines() {
    // owner() is taken once for all the selected lines; the dialogs are modal, so the selections
    // can't change between them. Transfers get the dialog without a price, while loss and outbound
    // lines may have theirs changed here even though they were staged at cost.
    ChangeLines(SelectedLines(body_.lines, shown_), owner(), !stock::FilesUnderSource(type_), this);
    refreshrecord();
}

void VoucherForm::deletePriceRecord() {
    if (QTreeWidgetItem *row = body_.prices->currentItem()) {
        // Taken from the price row, not from the item list, whose current item may be another one
        // by now. It is copied out before the history is shown again, since that destroys the
        // rows.
        const QString item = row->data(0, kItemRole).toString();
        if (ShownFailure(stock::DeletePriceRecord(row->data(0, kKeyRole).toString()).status, this))
            return;
        showPriceHistory(item);
        return;
    }
    body_.prices->clear();
}

// Drops what this user has staged for this type at this station, under whichever supplier or
// storeroom it is filed. Closing the window and destroying it both lead here; the flag makes the
// second call do nothing.
void VoucherForm::discard() {
    if (discarded_)
        return;
    discarded_ = true;
    ShownFailure(stock::DiscardStaging(type_, session::CurrentUser().key, stock::ThisStation()).status, this);
}

void VoucherForm::closeEvent(QCloseEvent *event) {
    discard();
    event->accept();
}

// PickerKey() sees each event first; true means that the key was used up and must not reach the
// watched box as well.
bool VoucherForm::eventFilter(QObject *watched, QEvent *event) {
    if (PickerKey(watched, event, body_.entry, body_.items, [this] { stageFromItemList(); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

// This and the four functions below differ in the type alone. The constructor already reads the
// lists and shows any failure, so a session user must be set before the call. The widget has no
// parent, so the caller has to take ownership.
QWidget *MakeInboundForm() {
    return new VoucherForm(stock::kInbound);
}

QWidget *MakeTransferForm() {
    return new VoucherForm(stock::kTransfer);
}

QWidget *MakeLossForm() {
    return new VoucherForm(stock::kLoss);
}

QWidget *MakeOutboundForm() {
    return new VoucherForm(stock::kOutbound);
}

QWidget *MakeReturnForm() {
    return new VoucherForm(stock::kReturn);
}

} // namespace lumora::storekeeper
