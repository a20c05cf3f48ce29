/*
 * Edits the ad-hoc items of one menu category at a time. The chosen category fills the grid, the
 * grid's current row fills the boxes, and a save writes what the boxes hold. A hidden key box ties
 * the two halves together: it names the item being changed, and an empty key stands for a new
 * item. After a save or a delete has gone through, the grid is read again instead of being
 * patched. A failure is shown over the dialog and leaves the boxes as they are.
 */
#include "frontcounter/adhocitemsdialog.h"

#include "db/pinyin.h"
#include "db/status.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::frontcounter {

namespace {

const QString kInfo = QStringLiteral("信息");
// The second unit a new item starts with. It is set as edit text, so it need not be among the unit
// names read.
const QString kDefaultUnit2 = QStringLiteral("只");

// The grid's columns in the order of ReadAdHocItems.
enum Column { ColName, ColUnit, ColPrice, ColUnit2, ColPinyin, ColCode, ColKey, ColNameEn };

// An editable list also takes texts that are not among its entries. The two unit boxes need that,
// because an item's stored unit may be missing from the names read.
QComboBox *namedList(const QString &name, bool editable, QWidget *parent) {
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(editable);
    return list;
}

} // namespace

AdHocItemsDialog::AdHocItemsDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("临时菜"));
    setWindowTitle(QStringLiteral("临时菜"));
    resize(760, 520);
    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QGridLayout;
    categoryNames_ = namedList(QStringLiteral("Combo2"), false, this);
    // Runs in step with categoryNames_, entry for entry, so its current text is the key of the
    // category chosen by name.
    categoryKeys_ = namedList(QStringLiteral("Combo1"), false, this);
    categoryKeys_->setVisible(false);
    name_ = platform::NamedBox(QStringLiteral("Text10"), this);
    nameEn_ = platform::NamedBox(QStringLiteral("Text3"), this);
    unit_ = namedList(QStringLiteral("Combo4"), true, this);
    unit2_ = namedList(QStringLiteral("Combo5"), true, this);
    price_ = platform::NamedBox(QStringLiteral("Text1"), this);
    pinyin_ = platform::NamedBox(QStringLiteral("Text11"), this);
    code_ = platform::NamedBox(QStringLiteral("Text9"), this);
    key_ = platform::NamedBox(QStringLiteral("Text2"), this);
    key_->setReadOnly(true);
    key_->setVisible(false);
    const struct {
        const char *label, *caption;
        QWidget *box;
    } rows[] = {{"Label1", "商品类别", categoryNames_}, {"Label2", "商品中文名称", name_},
                {"Label3", "商品英文名称", nameEn_},    {"Label4", "单位", unit_},
                {"Label5", "辅助单位", unit2_},         {"Label6", "单价", price_},
                {"Label7", "拼音码", pinyin_},          {"Label8", "编码", code_}};
    int at = 0;
    for (const auto &r : rows) {
        // Two label-and-box pairs stand in one grid row. For at = 3 the row is 3 / 2 = 1 and the
        // label's column (3 % 2) * 2 = 2, which puts the box in column 3.
        boxes->addWidget(platform::NamedLabel(QString::fromUtf8(r.label), QString::fromUtf8(r.caption), this),
                         at / 2, (at % 2) * 2);
        boxes->addWidget(r.box, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    layout->addLayout(boxes);

    auto *buttons = new QHBoxLayout;
    const struct {
        const char *name, *caption;
        void (AdHocItemsDialog::*slot)();
    } commands[] = {{"Command1", "新建", &AdHocItemsDialog::newItem},
                    {"Command3", "生成编码", &AdHocItemsDialog::generateCode},
                    {"Command2", "保存", &AdHocItemsDialog::save},
                    {"Command7", "删除", &AdHocItemsDialog::remove}};
    for (const auto &c : commands) {
        auto *button = platform::NamedButton(QString::fromUtf8(c.name), QString::fromUtf8(c.caption), this);
        // Push buttons in a QDialog are auto-default unless this is switched off, and Enter in a
        // text box would then press one of them.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, c.slot);
        buttons->addWidget(button);
    }
    auto *quit = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    quit->setAutoDefault(false);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(quit);
    buttons->addStretch();
    count_ = platform::NamedLabel(QStringLiteral("Label19"), QString(), this);
    buttons->addWidget(count_);
    layout->addLayout(buttons);

    grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count_, this);
    layout->addWidget(grid_->view(), 1);

    connect(categoryNames_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The key list moves first, because fillGrid takes the category from its current text.
        categoryKeys_->setCurrentIndex(index);
        if (categoryKeys_->count() > 0)
            fillGrid();
    });
    // Every change of the name, the dialog's own too, gives the pinyin code of its characters.
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString &text) { pinyin_->setText(db::PinyinInitials(text)); });
    connect(grid_, &platform::ListGrid::rowChanged, this, &AdHocItemsDialog::copyRow);
    // Kept last: the connections above must be in place for the first category to reach fillGrid,
    // and through the grid copyRow.
    load();
}

// Reads the categories, then the units. A failure of the first read also leaves the unit lists
// empty; a failure of the second leaves the categories and the grid in use.
void AdHocItemsDialog::load() {
    QVector<dining::MenuCategory> categories;
    QString status = ReadMenuCategories(&categories);
    if (!db::IsOk(status)) {
        platform::ShowMessage(status, kInfo, this);
        return;
    }
    for (const dining::MenuCategory &c : categories) {
        // The key must go in before its name. Adding the first name raises currentIndexChanged at
        // once, and the handler fills the grid only if categoryKeys_ has an entry. The other way
        // round the count would still be 0, and the grid would stay empty until another category
        // was chosen.
        categoryKeys_->addItem(c.key);
        categoryNames_->addItem(c.name); // the first one added is chosen, which fills the grid
    }
    QStringList units;
    status = dining::ReadUnitNames(&units);
    if (!db::IsOk(status)) {
        platform::ShowMessage(status, kInfo, this);
        return;
    }
    unit_->addItems(units);
    unit2_->addItems(units);
    if (!units.isEmpty()) {
        unit_->setCurrentIndex(0);
        unit2_->setEditText(kDefaultUnit2);
    }
}

void AdHocItemsDialog::fillGrid() {
    std::shared_ptr<db::RecordSet> rows;
    const QString status = dining::ReadAdHocItems(categoryKeys_->currentText(), &rows);
    if (!db::IsOk(status)) {
        platform::ShowMessage(status, kInfo, this);
        return;
    }
    // The headings follow the Column enum, by whose numbers the cells are read: the third one, the
    // price, is ColPrice = 2. A column moved here has to move in the enum and in the query too.
    // The key is there for the code to read, so its column gets width 0.
    grid_->show(rows, {{QStringLiteral("商品中文名称"), 1800},
                       {QStringLiteral("单位"), 700},
                       {QStringLiteral("价格"), 900},
                       {QStringLiteral("辅助单位"), 900},
                       {QStringLiteral("拼音码"), 1000},
                       {QStringLiteral("编码"), 900},
                       {QStringLiteral("sprfnbr"), 0},
                       {QStringLiteral("商品英文名称"), 1800}});
    // With no rows this is row -1, the value that copyRow and remove take to mean no item.
    grid_->setCurrentRow(grid_->rowCount() - 1);
}

// Overwrites whatever was typed in the boxes. The category is left alone, since the grid lists
// items of the chosen one.
void AdHocItemsDialog::copyRow(int row) {
    if (row < 0) {
        // The grid shows no item: the boxes keep their texts but no longer name a row, so that a
        // save makes a new item rather than changing one the grid does not show.
        key_->clear();
        return;
    }
    key_->setText(grid_->text(row, ColKey).trimmed());
    code_->setText(grid_->text(row, ColCode).trimmed());
    name_->setText(grid_->text(row, ColName).trimmed());
    unit_->setEditText(grid_->text(row, ColUnit).trimmed());
    unit2_->setEditText(grid_->text(row, ColUnit2).trimmed());
    price_->setText(grid_->text(row, ColPrice));
    pinyin_->setText(grid_->text(row, ColPinyin).trimmed()); // the stored code, after the computed one
    nameEn_->setText(grid_->text(row, ColNameEn).trimmed());
}

// Turns the field that a refused save names into the text box to focus, or null when it names
// none. The unit is an editable list, so its inner line edit takes that part.
QLineEdit *AdHocItemsDialog::boxAt(dining::AdHocBox box) const {
    switch (box) {
    case dining::AdHocBox::Name:
        return name_;
    case dining::AdHocBox::Unit:
        return unit_->lineEdit();
    case dining::AdHocBox::Price:
        return price_;
    case dining::AdHocBox::Pinyin:
        return pinyin_;
    case dining::AdHocBox::Code:
        return code_;
    case dining::AdHocBox::None:
        break;
    }
    return nullptr;
}

// Prepares the boxes and writes nothing; the item comes into being with save. The category and the
// first unit keep their values.
void AdHocItemsDialog::newItem() {
    key_->clear();
    nameEn_->clear();
    pinyin_->clear();
    name_->clear();
    price_->setText(QStringLiteral("0"));
    name_->setFocus();
    unit2_->setEditText(kDefaultUnit2);
    // The code box is not cleared above, because the next code is worked out from the text in it.
    generateCode();
}

// Puts the result back into the box it was read from, so a second press works on from the first
// one's code.
void AdHocItemsDialog::generateCode() {
    code_->setText(dining::NextItemCode(code_->text()));
}

void AdHocItemsDialog::save() {
    // Filled by position, so the order has to match the members of AdHocItem. Apart from the
    // price, the texts go over untrimmed.
    const dining::AdHocItem item{key_->text(),
                                 categoryKeys_->currentText(),
                                 name_->text(),
                                 nameEn_->text(),
                                 unit_->currentText(),
                                 unit2_->currentText(),
                                 price_->text().trimmed(),
                                 pinyin_->text(),
                                 code_->text()};
    dining::AdHocBox box = dining::AdHocBox::None;
    const db::Outcome out = SaveAdHocItem(item, &box, nullptr);
    if (!out.ok()) {
        platform::ShowMessage(out.status, kInfo, this);
        if (QLineEdit *at = boxAt(box))
            at->setFocus();
        return;
    }
    // Shows what the database now holds. fillGrid then goes to the last row, wherever the saved
    // item stands in the list.
    fillGrid();
}

// Works on the grid's current row and not on the boxes, so a new item still being typed has no
// part in it.
void AdHocItemsDialog::remove() {
    if (grid_->currentRow() < 0)
        return;
    const db::Outcome out = dining::DeleteAdHocItem(grid_->currentText(ColKey));
    if (!out.ok()) {
        platform::ShowMessage(out.status, kInfo, this);
        return;
    }
    if (categoryKeys_->count() > 0)
        fillGrid();
}

void RunAdHocItemsDialog(QWidget *parent) {
    AdHocItemsDialog dialog(parent);
    dialog.exec();
}

} // namespace lumora::frontcounter
