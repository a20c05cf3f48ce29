/*
 * Builds the item form and carries control from its widgets to the table functions of itemtable.h
 * and back. Choosing a category name moves a hidden, parallel list of keys, and the key found
 * there loads the grid; the grid's current row then fills the boxes through rowChanged. The hidden
 * key box decides what a save does: a key updates that item, an empty box adds one. Delete,
 * category change and set-menu contents take the key from the grid's current row instead. After a
 * successful save or delete the list is loaded again.
 */
#include "masterdata/itemform.h"

#include "db/decimal.h"
#include "db/pinyin.h"
#include "db/status.h"
#include "masterdata/itemdialogs.h"
#include "masterdata/itemtable.h"
#include "masterdata/listform.h"
#include "masterdata/setmenuform.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::masterdata {

using lumora::platform::ShowMessage;

namespace {

const QString kInfo = QStringLiteral("信息");

// A drop-down list that cannot be typed into: the entry with the text, or none.
void choose(QComboBox *box, const QString &value) {
    // findText answers -1 for a text that is not in the list; the box then shows no entry and its
    // currentText is empty.
    box->setCurrentIndex(box->findText(value));
}

} // namespace

const QVector<platform::GridColumn> &ItemListColumns() {
    // The order is that of the select list in LoadCategoryItems, since cells are found by
    // position: the item key is the seventh entry here and the seventh column there. Width 0 hides
    // it, while currentText(kKey) can still read it.
    static const QVector<platform::GridColumn> columns = {
        {"商品中文名称", 2000}, {"单位", 600},         {"价格", 800},   {"辅助单位", 800},
        {"拼音码", 800},        {"编码", 800},         {"电脑编号", 0}, {"商品类型", 800},
        {"状态", 600},          {"商品英文名称", 3500}};
    return columns;
}

ItemForm::ItemForm(QWidget *parent)
    : QWidget(parent), categoryNames_(new QComboBox(this)), categoryKeys_(new QComboBox(this)),
      count_(new QLabel(QStringLiteral("共有 0 条"), this)),
      grid_(new ListGrid(QStringLiteral("DataGrid1"), count_, this)), search_(new QLineEdit(this)),
      key_(new QLineEdit(this)), name_(new QLineEdit(this)), nameEn_(new QLineEdit(this)),
      pinyin_(new QLineEdit(this)), code_(new QLineEdit(this)), price_(new QLineEdit(this)),
      unit_(new QComboBox(this)), unit2_(new QComboBox(this)), kind_(new QComboBox(this)),
      state_(new QComboBox(this)), methodPanel_(new QWidget(this)) {
    setObjectName(QStringLiteral("商品"));
    setWindowTitle(QStringLiteral("商品管理"));
    const struct {
        QWidget *w;
        const char *name;
    } named[] = {{categoryNames_, "Combo2"}, {categoryKeys_, "Combo1"}, {count_, "Label19"},
                 {search_, "Text3"},         {key_, "Text2"},           {name_, "Text10"},
                 {nameEn_, "Text4"},         {pinyin_, "Text11"},       {code_, "Text9"},
                 {price_, "Text1"},          {unit_, "Combo4"},         {unit2_, "Combo6"},
                 {kind_, "Combo5"},          {state_, "Combo3"},        {methodPanel_, "methodPanel"}};
    for (const auto &n : named)
        n.w->setObjectName(QString::fromLatin1(n.name));
    categoryKeys_->hide();
    key_->hide();
    FitToDishName(name_);
    FitToDishName(nameEn_);
    unit_->setEditable(true);
    unit2_->setEditable(true);
    state_->addItems({QStringLiteral("可见"), QStringLiteral("隐藏")});
    kind_->addItems({QStringLiteral("正式菜"), QStringLiteral("临时菜")});

    const struct {
        const char *name, *caption;
        void (ItemForm::*slot)();
    } commands[] = {{"Command1", "新建", &ItemForm::newItem},
                    {"command3", "生成编码", &ItemForm::generateCode},
                    {"Command2", "保存", &ItemForm::save},
                    {"Command7", "删除", &ItemForm::remove},
                    {"Command6", "改类别", &ItemForm::changeCategory},
                    {"Command8", "套餐明细", &ItemForm::openSetMenu},
                    {"Command4", "退出", nullptr}};
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("商品类别"), this));
    buttons->addWidget(categoryNames_, 1);
    buttons->addWidget(new QLabel(QStringLiteral("查询"), this));
    buttons->addWidget(search_, 1);
    buttons->addStretch();
    for (const auto &c : commands) {
        auto *button = platform::NamedButton(QString::fromLatin1(c.name), QString::fromUtf8(c.caption), this);
        buttons->addWidget(button);
        if (c.slot)
            connect(button, &QPushButton::clicked, this, c.slot);
        else
            connect(button, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    }

    auto *boxes = new QGridLayout;
    const struct {
        const char *label;
        QWidget *box;
    } fields[] = {{"商品中文名称", name_}, {"商品英文名称", nameEn_}, {"拼音码", pinyin_},
                  {"编码", code_},         {"单价", price_},          {"单位", unit_},
                  {"辅助单位", unit2_},    {"商品类型", kind_},       {"状态", state_}};
    for (int i = 0; i < int(std::size(fields)); ++i) {
        auto *label = new QLabel(QString::fromUtf8(fields[i].label), this);
        label->setBuddy(fields[i].box);
        // Four pairs of label and box to a row: 单位 has i = 5, so its label goes to row 1, column 2
        // and its box to column 3.
        boxes->addWidget(label, i / 4, (i % 4) * 2);
        boxes->addWidget(fields[i].box, i / 4, (i % 4) * 2 + 1);
    }
    auto *left = new QVBoxLayout;
    left->addLayout(boxes);
    left->addWidget(count_);
    left->addWidget(grid_->view(), 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(methodPanel_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(body, 1);

    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString &name) { pinyin_->setText(db::PinyinInitials(name)); });
    connect(search_, &QLineEdit::returnPressed, this, &ItemForm::search);
    connect(categoryNames_, &QComboBox::currentIndexChanged, this, &ItemForm::chooseCategory);
    connect(grid_, &ListGrid::rowChanged, this, &ItemForm::rowChanged);
    // Comes after the connections, because the first category's items arrive through
    // currentIndexChanged. A currentItemChanged emitted in here comes before a caller holds the
    // form, so an owner that connects afterwards has to read currentItemKey() for the first item.
    load();
}

void ItemForm::load() {
    QString status;
    const QStringList units = LoadUnitNames(&status);
    if (platform::ShownFailure(status, this))
        return;
    for (QComboBox *box : {unit_, unit2_}) {
        box->clear();
        box->addItems(units);
    }
    const QVector<ItemCategory> categories = LoadMenuCategories(true, &status);
    if (platform::ShownFailure(status, this))
        return;
    // Without the blocker the rebuild would run chooseCategory halfway, and the first name added
    // would already read that category's items.
    QSignalBlocker quiet(categoryNames_);
    categoryNames_->clear();
    categoryKeys_->clear();
    // Keys first, so that choosing a name finds its key.
    for (const ItemCategory &c : categories)
        categoryKeys_->addItem(c.key);
    for (const ItemCategory &c : categories)
        categoryNames_->addItem(c.name);
    // Adding the first name to an empty box makes index 0 current by itself. Going back to -1
    // makes the later step to 0 a real change, which emits the signal and loads the items;
    // otherwise the index would stay 0 and nothing would load.
    categoryNames_->setCurrentIndex(-1);
    quiet.unblock();
    if (!categories.isEmpty())
        categoryNames_->setCurrentIndex(0);
}

void ItemForm::chooseCategory(int index) {
    // The two lists are matched by position, not by text, so two categories of the same name still
    // find their own keys.
    categoryKeys_->setCurrentIndex(index);
    if (categoryKeys_->count() > 0 && index >= 0)
        refreshrecord(categoryKeys_->currentText());
}

QString ItemForm::selectedCategory() const {
    return categoryKeys_->count() > 0 ? categoryKeys_->currentText() : QString();
}

void ItemForm::refreshrecord(const QString &category) {
    QString status;
    const auto rows = LoadCategoryItems(category, &status);
    if (platform::ShownFailure(status, this))
        return;
    grid_->show(rows, ItemListColumns());
    // The boxes are emptied here because rowChanged(-1) clears just the key box and would leave
    // the texts of the item shown before.
    if (rows->recordCount() == 0)
        clearBoxes();
    // With 12 records row 11 becomes current; with none the row is -1, which means no current row.
    grid_->setCurrentRow(rows->recordCount() - 1);
}

// Read from the grid and not from the key box, which newItem empties while the grid's row stays
// current.
QString ItemForm::currentItemKey() const {
    return grid_->currentText(kKey);
}

QString ItemForm::currentItemName() const {
    return grid_->currentText(kName);
}

void ItemForm::rowChanged(int row) {
    if (row < 0) {
        // No row is current: the boxes keep what they hold, but name no item, so "保存" adds one.
        key_->clear();
        emit currentItemChanged(QString());
        return;
    }
    const QVariantList &v = grid_->rows().rows()[row];
    key_->setText(ShownText(v.value(kKey)));
    nameEn_->setText(ShownText(v.value(kNameEn)));
    code_->setText(ShownText(v.value(kCode)));
    name_->setText(ShownText(v.value(kName))); // computes the pinyin code ...
    // The unit boxes are editable, so a unit that is missing from the unit list is still shown and
    // saved again. State and kind have fixed entries and go through choose.
    unit_->setCurrentText(ShownText(v.value(kUnit)));
    price_->setText(NumberText<db::Money>(v.value(kPrice)));
    unit2_->setCurrentText(ShownText(v.value(kUnit2)));
    pinyin_->setText(ShownText(v.value(kPinyin))); // ... which the stored one replaces
    choose(state_, ShownText(v.value(kState)));
    choose(kind_, ShownText(v.value(kKind)));
    // The cooking-method panel shows the current item's chosen methods from this signal.
    emit currentItemChanged(key_->text());
}

void ItemForm::clearBoxes() {
    // An empty list: nothing is current, so "保存" adds a new item to this category.
    for (QLineEdit *box : {key_, name_, nameEn_, pinyin_, code_})
        box->clear();
    price_->setText(QStringLiteral("0"));
    for (QComboBox *box : {unit_, unit2_})
        box->count() > 0 ? box->setCurrentIndex(0) : box->setCurrentText(QString());
    kind_->setCurrentIndex(0);
    state_->setCurrentIndex(0);
}

void ItemForm::search() {
    // Each text contains the empty one, so a blank search would make FindItemRow jump to the first
    // row; it is stopped here.
    const QString wanted = search_->text().trimmed();
    if (wanted.isEmpty())
        return;
    grid_->setCurrentRow(FindItemRow(grid_->rows(), wanted)); // nothing found: no row is current
}

void ItemForm::newItem() {
    // Emptying the key box is what turns the next save into an insert. The units and the kind keep
    // their values, and the code shown is the starting point for the next one.
    for (QLineEdit *box : {key_, nameEn_, pinyin_, name_})
        box->clear();
    price_->setText(QStringLiteral("0"));
    choose(state_, QStringLiteral("可见"));
    name_->setFocus();
    // The code after the one shown that no item has yet: the one just above may be taken.
    QString status;
    // With 7 shown and 8 and 9 taken, this answers 10. Nothing reserves that code, so SaveItem
    // tests it again under a lock.
    const QString code = NextFreeNumberCode(code_->text(), &status);
    if (!platform::ShownFailure(status, this))
        code_->setText(code);
}

void ItemForm::generateCode() {
    // Counts up without looking at the stored codes: 7 becomes 8 even if another item has 8, and
    // the save then refuses it.
    code_->setText(NextNumberCode(code_->text()));
}

void ItemForm::save() {
    if (categoryNames_->count() == 0) {
        ShowMessage(QStringLiteral("请先维护商品类别后再维护商品！"), kInfo, this);
        return;
    }
    // The values are matched to the members by position and are all texts, so a changed order in
    // ItemValues would swap them without a compile error.
    const ItemValues values{name_->text(),         nameEn_->text(),      unit_->currentText(),
                            unit2_->currentText(), price_->text(),       pinyin_->text(),
                            code_->text(),         kind_->currentText(), state_->currentText()};
    if (const ItemCheck check = CheckItemValues(values); check.field != ItemCheck::Field::None) {
        // The box at fault, in the order of ItemCheck::Field.
        QWidget *const boxes[] = {nullptr, name_, unit_, price_, unit2_, pinyin_, code_, nameEn_};
        ShowMessage(check.message, kInfo, this);
        boxes[int(check.field)]->setFocus();
        return;
    }
    const ItemSave saved = SaveItem(key_->text(), selectedCategory(), values);
    if (!db::IsOk(saved.status)) {
        // A refusal leaves the boxes as typed, ready to be corrected, except when the item is
        // gone: the reload then replaces them.
        ShowMessage(saved.status, kInfo, this);
        if (saved.refusal == ItemSave::Refusal::Name)
            name_->setFocus();
        else if (saved.refusal == ItemSave::Refusal::Code)
            code_->setFocus();
        else if (saved.refusal == ItemSave::Refusal::Gone)
            refreshrecord(selectedCategory()); // the list shows that the item is gone
        return;
    }
    // The reload makes the last row current, which need not be the saved item, since the list is
    // ordered by kind, state and code.
    refreshrecord(selectedCategory());
}

void ItemForm::remove() {
    const QString key = currentItemKey();
    if (key.isEmpty())
        return;
    bool refused = false;
    const QString status = DeleteItem(key, &refused);
    if (platform::ShownFailure(status, this))
        return;
    if (categoryNames_->count() > 0)
        refreshrecord(selectedCategory());
}

void ItemForm::changeCategory() {
    const QString key = currentItemKey();
    if (key.isEmpty())
        return;
    // The callback reloads the category still chosen in this form, so an item moved to another one
    // drops out of the list.
    CategoryChangeDialog dialog(
        key, currentItemName(), [this] { refreshrecord(selectedCategory()); }, this);
    RunModal(&dialog);
}

void ItemForm::openSetMenu() {
    const QString key = currentItemKey();
    if (key.isEmpty())
        return;
    OpenSetMenuContents(key, currentItemName(), this);
}

} // namespace lumora::masterdata
