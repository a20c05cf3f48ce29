// 盘点管理 and 倒推出库管理: counting a storeroom, and issuing what the count says was used.
#include "storekeeper/stocktakeform.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "stock/derivedoutbound.h"
#include "storekeeper/derivedpickerform.h"
#include "storekeeper/itempicker.h"
#include "storekeeper/stockfigures.h"
#include "storekeeper/voucherdialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::storekeeper {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;
using platform::NamedList;
using platform::ShownFailure;
using stock::ShownQuantity;

namespace {

// Both views of the list store a key under this role, but not the same kind: the detail view
// stores the staged line's key, the summary the item's. Code that acts on selected rows therefore
// has to look at summaryShown_ first.
constexpr int kKeyRole = Qt::UserRole;

// Shown by stage() when the average cost comes out as zero; the count is then not staged.
const QString kZeroCost = QStringLiteral("该商品的入库平均价为零，可能没有入库记录，请核对后再进行操作！");

} // namespace

// The type string is fixed here and selects the captions, the extra button, the category source
// and, through owner(), the staged lines the form works on. The widgets and connections are made
// first and open() runs last, because it fills the combos, the date and the lists built here.
StocktakeForm::StocktakeForm(const QString &type, QWidget *parent) : QWidget(parent), type_(type) {
    setObjectName(type_);
    setWindowTitle(outbound() ? QStringLiteral("倒推出库管理") : QStringLiteral("盘点管理"));
    auto *layout = new QVBoxLayout(this);

    auto *frame =
        new QGroupBox(outbound() ? QStringLiteral("倒推出库单信息") : QStringLiteral("盘点单信息"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *head = new QGridLayout(frame);
    int column = 0;
    // Each field takes two cells of row 0, a label and its box, and moves column on by two: the
    // storeroom lands in columns 0 and 1, the next field in 2 and 3. MakeEntryHead adds its fields
    // through the same lambda, so column ends as the full width, which the button row below uses
    // as its span.
    auto addField = [&](const QString &label, QWidget *box) {
        head->addWidget(new QLabel(label, frame), 0, column++);
        head->addWidget(box, 0, column++);
    };
    roomNames_ = NamedList(QStringLiteral("Combo1"), frame);
    roomKeys_ = NamedList(QStringLiteral("Combo2"), frame);
    // The key list stays hidden and runs parallel to the visible names: entry i of one belongs to
    // entry i of the other. The user picks a name, and room() reads the key.
    roomKeys_->hide();
    addField(QStringLiteral("库房"), roomNames_);
    const EntryHead fields = MakeEntryHead(frame, addField);
    date_ = fields.date;
    handler_ = fields.handler;
    remark_ = fields.remark;
    auto *buttons = new QHBoxLayout;
    auto *detailButton = NamedButton(QStringLiteral("Command1"), QStringLiteral("明细视图"), frame);
    auto *summaryButton = NamedButton(QStringLiteral("Command5"), QStringLiteral("汇总视图"), frame);
    auto *saveButton = NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), frame);
    auto *changeButton = NamedButton(QStringLiteral("Command3"), QStringLiteral("更改数量与单价"), frame);
    auto *removeButton = NamedButton(QStringLiteral("Command7"), QStringLiteral("删除"), frame);
    auto *exitButton = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), frame);
    for (QPushButton *b : {detailButton, summaryButton, saveButton, changeButton, removeButton, exitButton})
        buttons->addWidget(b);
    if (outbound()) {
        auto *pickButton = NamedButton(QStringLiteral("Command6"), QStringLiteral("查询商品"), frame);
        // The position is looked up in the layout, so 删除 must already have been added by the loop
        // above. With five buttons before it counted from 0, 删除 stands at index 4; 查询商品 takes that
        // place and 删除 moves to 5.
        buttons->insertWidget(buttons->indexOf(removeButton), pickButton);
        connect(pickButton, &QPushButton::clicked, this, [this] { pickItems(); });
    }
    head->addLayout(buttons, 1, 0, 1, column);
    layout->addWidget(frame);

    body_ = MakeEntryBody(this, layout,
                          {QStringLiteral("类别名称"),
                           QStringLiteral("请输入拼音码或编码、数量、辅助数量"),
                           {},
                           outbound() ? QStringLiteral("出库金额合计：0") : QStringLiteral("盈亏金额合计：0"),
                           true});

    // The activated signal comes only from a choice by the user, not from setCurrentIndex, which
    // is why open() calls chooseStoreroom itself for the first storeroom.
    connect(roomNames_, &QComboBox::activated, this, [this](int i) { chooseStoreroom(i); });
    ConnectEntryBody(body_, this,
                     {[this](const QString &item) { showPriceHistory(item); },
                      [this] { stageFromItemList(); }, [this] { quickEntry(); }, [this] { changeLines(); }});
    connect(detailButton, &QPushButton::clicked, this, [this] { refreshrecord(); });
    connect(summaryButton, &QPushButton::clicked, this, [this] { huizongshitu(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(changeButton, &QPushButton::clicked, this, [this] { changeLines(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { removeLines(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    open();
}

StocktakeForm::~StocktakeForm() {
    discard();
}

// Empty when no storeroom is selected, so callers that need one test the count of roomKeys_
// beforehand.
QString StocktakeForm::room() const {
    return roomKeys_->currentIndex() < 0 ? QString() : roomKeys_->currentText().trimmed();
}

// Built afresh on each call from the storeroom selected at that moment. A caller that needs the
// owner of the previous storeroom has to put that key in itself, as chooseStoreroom does.
stock::StagingOwner StocktakeForm::owner() const {
    return {type_, session::CurrentUser().key, stock::ThisStation(), room(), QString(), QString()};
}

// Any failed read ends the opening after its message. If the storerooms can't be read, both combos
// stay empty, and the methods that test for an empty key list then stage and list nothing.
void StocktakeForm::open() {
    date_->setDateTime(QDateTime::currentDateTime());
    handler_->setText(session::CurrentUser().name);
    QVector<stock::Choice> rooms;
    if (ShownFailure(ReadUserStorerooms(session::CurrentUser().key, &rooms), this))
        return;
    // Names and keys are added in the same pass to keep their indexes equal; sorting or filtering
    // one list alone would pair names with the wrong storerooms.
    for (const stock::Choice &c : rooms) {
        roomNames_->addItem(c.name);
        roomKeys_->addItem(c.key);
    }
    if (!rooms.isEmpty()) {
        roomNames_->setCurrentIndex(0);
        chooseStoreroom(0);
    }
    // The derived outbound issues what the storeroom's own goods were used for: its grid offers the
    // storeroom's categories only (the search still finds the shared menu categories' items).
    QVector<stock::KeyedName> categories;
    if (outbound()) {
        QString status;
        const auto rs = stock::ReadStoreCategories(&status);
        // The status is tested before the recordset is walked, so a failed read never reaches
        // moveFirst.
        if (ShownFailure(status, this))
            return;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            categories.append({rs->value(1).toString().trimmed(), rs->value(0).toString().trimmed()});
    } else if (ShownFailure(ReadPickerCategories(&categories), this)) {
        return;
    }
    ListCategories(body_.categories, categories);
    // With no storeroom chooseStoreroom has not run, and this call is what gives the list its
    // detail columns.
    refreshrecord();
}

void StocktakeForm::chooseStoreroom(int index) {
    if (index < 0 || index >= roomKeys_->count())
        return;
    // The key list has to move first, since room() and owner() below read the storeroom from it.
    roomKeys_->setCurrentIndex(index);
    // The counts follow the storeroom: leftovers under the new one go, the old one's move to it.
    const QString chosen = room();
    // Choosing the same storeroom again refiles nothing and only redraws. After a change from A to
    // B, from carries A out of roomMemory_ while owner() already carries B, so the lines staged
    // under A are refiled to B.
    if (chosen != roomMemory_) {
        stock::StagingOwner from = owner();
        from.to = roomMemory_;
        if (ShownFailure(RefileStaging(from, owner()).status, this))
            return;
        // Set only after the refiling succeeded, so it names the storeroom the staged lines were
        // last moved to.
        roomMemory_ = chosen;
    }
    refreshrecord();
}

// The rows are read before the list is cleared, so a failed read leaves the previous history
// standing. Prices are shown with two decimals.
void StocktakeForm::showPriceHistory(const QString &item) {
    QVector<stock::PriceRecord> rows;
    if (ShownFailure(ReadPriceHistory(item, &rows), this))
        return;
    body_.prices->clear();
    for (const stock::PriceRecord &r : rows)
        new QTreeWidgetItem(body_.prices, {r.price.fixedText(2), r.at});
    platform::WidenColumnsToTexts(body_.prices);
}

void StocktakeForm::clearPriceHistory() {
    body_.prices->clear();
}

// Returns true only when the line was staged. Both callers stop on false before they clear the
// entry box, so the typed text stays there for correction.
bool StocktakeForm::stage(const stock::QuickEntry &entry) {
    stock::StagedItem item;
    if (!CurrentPick(body_.items, &item))
        return false;
    // Priced at the average cost of the count's date, as the summary will value it.
    QString status;
    const db::UnitCost cost = stock::AverageCost(item.key, room(), &status, date_->dateTime());
    if (ShownFailure(status, this))
        return false;
    // The cost is tested whatever the quantity, so even a count of 0 is refused for an item
    // without an average cost.
    if (cost.isZero()) {
        platform::ShowMessage(kZeroCost, QStringLiteral("信息"), this);
        return false;
    }
    return !ShownFailure(StageLine(owner(), item, entry.quantity, cost, entry.quantity2).status, this);
}

void StocktakeForm::stageFromItemList() {
    if (roomKeys_->count() == 0) {
        platform::ShowMessage(stock::kChooseStoreroom, QStringLiteral("信息"), this);
        return;
    }
    // Without a current item the entry isn't read at all: the box is cleared and the list redrawn,
    // with no message.
    if (body_.items->currentItem()) {
        const stock::QuickEntry entry =
            ReadQuickEntry(body_.entry->text(), false, stock::QuantityRule::Count);
        if (!entry.refusal.isEmpty()) {
            platform::ShowMessage(entry.refusal, QStringLiteral("信息"), this);
            return;
        }
        if (!stage(entry))
            return;
    }
    ClearEntry(body_.entry);
    refreshrecord();
}

void StocktakeForm::quickEntry() {
    // An empty item list means there is nothing to stage, so the entry is dropped without being
    // parsed and without a message.
    if (body_.items->topLevelItemCount() == 0) {
        refreshrecord();
        body_.entry->clear();
        return;
    }
    if (roomKeys_->count() == 0) {
        platform::ShowMessage(stock::kChooseStoreroom, QStringLiteral("信息"), this);
        return;
    }
    const stock::QuickEntry entry = ReadQuickEntry(body_.entry->text(), false, stock::QuantityRule::Count);
    if (!entry.refusal.isEmpty()) {
        platform::ShowMessage(entry.refusal, QStringLiteral("信息"), this);
        return;
    }
    if (!stage(entry))
        return;
    refreshrecord();
    body_.entry->clear();
}

// The flag and shown_ are reset before anything can return early, so removing and changing lines
// never work from the rows of an earlier view.
void StocktakeForm::refreshrecord() {
    summaryShown_ = false;
    shown_.clear();
    // The derived outbound's counts are what is left: its cells say so.
    SetPickerColumns(body_.lines, {{QStringLiteral("商品名称"), outbound() ? 3300 : 3500},
                                   {QStringLiteral("单位"), 1200},
                                   {outbound() ? QStringLiteral("盘点数量") : QStringLiteral("数量"), 1200},
                                   {QStringLiteral("单价"), 1200},
                                   {QStringLiteral("金额"), 1200},
                                   {QStringLiteral("辅助单位"), 1200},
                                   {outbound() ? QStringLiteral("辅助盘点数量") : QStringLiteral("辅助数量"),
                                    outbound() ? 1400 : 1200}});
    if (roomKeys_->count() == 0)
        return;
    QVector<stock::StagedLine> lines;
    if (ShownFailure(ReadStagedLines(owner(), &lines), this))
        return;
    db::UnitCost total;
    // For example, 4 at 2.5 gives 10 and 2 at 1.25 gives 2.5, so the total is 12.5. The total adds
    // the amounts themselves, not their displayed texts.
    for (const stock::StagedLine &line : lines) {
        // The staged figures unrounded: nothing of this list is saved as it stands.
        const db::UnitCost amount = db::Multiply<db::UnitCost>(line.price, line.quantity);
        total += amount;
        QStringList cells = StagedLineCells(line);
        // Cell 4 is the 金额 column; the unrounded amount replaces the text StagedLineCells put
        // there.
        cells[4] = ShownNumber(amount);
        auto *row = new QTreeWidgetItem(body_.lines, cells);
        row->setData(0, kKeyRole, line.key);
    }
    // Kept beside the rows because changeLines needs the full staged lines behind the selection,
    // not just the displayed texts.
    shown_ = lines;
    platform::WidenColumnsToTexts(body_.lines);
    if (lines.isEmpty())
        clearPriceHistory();
    SelectLast(body_.lines);
    body_.count->setText(QStringLiteral("共 %1 条").arg(lines.size()));
    body_.total->setText(QStringLiteral("金额合计： ") + ShownNumber(total));
}

// One row stands for an item, however many staged lines it has, so shown_ stays empty while this
// view is up. Both types show the same difference figures; only the captions change between 盈亏 and
// 出库. In the derived outbound, a book stock of 10 with 3 counted means 7 to issue.
void StocktakeForm::huizongshitu() {
    summaryShown_ = true;
    shown_.clear();
    SetPickerColumns(body_.lines,
                     {{QStringLiteral("商品名称"), 2500},
                      {QStringLiteral("单位"), 1000},
                      {QStringLiteral("单价"), 1000},
                      {QStringLiteral("库存数量"), 1200},
                      {QStringLiteral("盘点数量"), 1200},
                      {outbound() ? QStringLiteral("出库数量") : QStringLiteral("盈亏数量"), 1200},
                      {QStringLiteral("库存金额"), 1200},
                      {QStringLiteral("盘点金额"), 1200},
                      {outbound() ? QStringLiteral("出库金额") : QStringLiteral("盈亏金额"), 1200},
                      {QStringLiteral("辅助单位"), 1200},
                      {QStringLiteral("辅助库存数量"), 1400},
                      {QStringLiteral("辅助盘点数量"), 1400},
                      {outbound() ? QStringLiteral("辅助出库数量") : QStringLiteral("辅助盈亏数量"), 1400}});
    if (roomKeys_->count() == 0)
        return;
    stock::CountSummary summary;
    if (ShownFailure(ReadCountSummary(owner(), date_->dateTime(), &summary), this))
        return;
    for (const stock::CountRow &r : summary.rows) {
        auto *row = new QTreeWidgetItem(
            body_.lines, {r.name, r.unit, ShownNumber(r.price), ShownQuantity(r.book),
                          ShownQuantity(r.counted), ShownQuantity(r.difference), ShownNumber(r.bookAmount()),
                          ShownNumber(r.countedAmount()), ShownNumber(r.differenceAmount()), r.unit2,
                          ShownQuantity(r.book2), ShownQuantity(r.counted2), ShownQuantity(r.difference2)});
        row->setData(0, kKeyRole, r.item);
    }
    platform::WidenColumnsToTexts(body_.lines);
    SelectLast(body_.lines);
    body_.count->setText(QStringLiteral("共 %1 条").arg(summary.rows.size()));
    body_.total->setText(
        (outbound() ? QStringLiteral("出库金额合计： ") : QStringLiteral("盈亏金额合计： ")) +
        ShownNumber(summary.total));
    if (summary.rows.isEmpty())
        clearPriceHistory();
}

void StocktakeForm::save() {
    // The save works on a summary of this moment; the list shows it until the save succeeds.
    huizongshitu();
    // Takes the same owner and the same date box as the summary just drawn, so the voucher is
    // valued for the date the user sees.
    const db::Outcome out =
        SaveCount(owner(), {date_->dateTime(), room(), remark_->text()}, session::CurrentUser());
    if (!out.ok()) {
        platform::ShowMessage(out.status, QStringLiteral("信息"), this);
        return;
    }
    // Reached only on success: the list returns to the detail view and reads the staging again.
    // After a refusal the summary stays up beside the message.
    refreshrecord();
    platform::ShowMessage(QStringLiteral("保存成功！"), QStringLiteral("信息"), this);
}

// In the summary view the key list is left empty, so the button deletes nothing and merely
// switches back to the detail view.
void StocktakeForm::removeLines() {
    // The summary's rows stand for items, not staged lines: nothing of it is deleted.
    const QStringList keys = summaryShown_ ? QStringList() : SelectedKeys(body_.lines);
    if (!keys.isEmpty() && ShownFailure(RemoveStagedLines(owner(), keys).status, this))
        return;
    refreshrecord();
}

void StocktakeForm::changeLines() {
    // Only the detail view's rows are staged lines that the dialog can change.
    ChangeLines(summaryShown_ ? QVector<stock::StagedLine>() : SelectedLines(body_.lines, shown_), owner(),
                true, this);
    // Runs whatever the dialog did, and also brings the list back from the summary to the detail
    // view.
    refreshrecord();
}

// Called from both closeEvent and the destructor, so a window destroyed without being closed is
// covered too. The flag is set before the call, which keeps a failure from being tried and
// reported a second time. No storeroom is passed, unlike in the calls that take owner().
void StocktakeForm::discard() {
    if (discarded_)
        return;
    discarded_ = true;
    ShownFailure(stock::DiscardStaging(type_, session::CurrentUser().key, stock::ThisStation()).status, this);
}

void StocktakeForm::pickItems() {
    // The picker stages for the storeroom and the date chosen here; the list shows what it staged.
    DerivedPickerForm picker(owner(), roomNames_->currentText(), date_->dateTime(), this);
    if (picker.exec() == QDialog::Accepted)
        refreshrecord();
}

void StocktakeForm::closeEvent(QCloseEvent *event) {
    discard();
    event->accept();
}

bool StocktakeForm::eventFilter(QObject *watched, QEvent *event) {
    // A key the picker handled is consumed here; other events go on to the base class.
    if (PickerKey(watched, event, body_.entry, body_.items, [this] { stageFromItemList(); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

// The form is made without a parent, so whoever calls this takes charge of its lifetime.
QWidget *MakeStocktakeForm() {
    return new StocktakeForm(stock::kStocktake);
}

// Differs from the stocktake only in the type passed, which outbound() tests throughout the form.
QWidget *MakeDerivedOutboundForm() {
    return new StocktakeForm(stock::kDerivedOutbound);
}

} // namespace lumora::storekeeper
