#include "masterdata/itemform.h"

#include "db/decimal.h"
#include "db/pinyin.h"
#include "db/status.h"
#include "masterdata/itemdialogs.h"
#include "masterdata/itemtable.h"
#include "masterdata/setmenuform.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::masterdata {

using lumora::platform::ShowMessage;

namespace {

const QString kInfo = QStringLiteral("信息");

// Column captions and widths in twips (0: hidden), in the order of the list statement.
const QVector<platform::GridColumn> kColumns = {
    {"商品中文名称", 2000}, {"单位", 600},   {"价格", 800},     {"辅助单位", 800}, {"拼音码", 800},
    {"编码", 800},          {"电脑编号", 0}, {"商品类型", 800}, {"状态", 600},     {"商品英文名称", 3500}};

QString text(const QVariant &v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A drop-down list that cannot be typed into: the entry with the text, or none.
void choose(QComboBox *box, const QString &value) {
    box->setCurrentIndex(box->findText(value));
}

} // namespace

ItemForm::ItemForm(QWidget *parent)
    : QWidget(parent), categoryNames_(new QComboBox(this)), categoryKeys_(new QComboBox(this)),
      grid_(new QTableView(this)), model_(new platform::RecordSetModel(this)),
      count_(new QLabel(QStringLiteral("共有 0 条"), this)), search_(new QLineEdit(this)),
      key_(new QLineEdit(this)), name_(new QLineEdit(this)), nameEn_(new QLineEdit(this)),
      pinyin_(new QLineEdit(this)), code_(new QLineEdit(this)), price_(new QLineEdit(this)),
      unit_(new QComboBox(this)), unit2_(new QComboBox(this)), kind_(new QComboBox(this)),
      state_(new QComboBox(this)), methodPanel_(new QWidget(this)) {
    setObjectName(QStringLiteral("商品"));
    setWindowTitle(QStringLiteral("商品管理"));
    const struct {
        QWidget *w;
        const char *name;
    } named[] = {{categoryNames_, "Combo2"}, {categoryKeys_, "Combo1"},
                 {grid_, "DataGrid1"},       {count_, "Label19"},
                 {search_, "Text3"},         {key_, "Text2"},
                 {name_, "Text10"},          {nameEn_, "Text4"},
                 {pinyin_, "Text11"},        {code_, "Text9"},
                 {price_, "Text1"},          {unit_, "Combo4"},
                 {unit2_, "Combo6"},         {kind_, "Combo5"},
                 {state_, "Combo3"},         {methodPanel_, "methodPanel"}};
    for (const auto &n : named)
        n.w->setObjectName(QString::fromLatin1(n.name));
    categoryKeys_->hide();
    key_->hide();
    unit_->setEditable(true);
    unit2_->setEditable(true);
    platform::SetUpListGrid(grid_, model_);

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
        boxes->addWidget(label, i / 4, (i % 4) * 2);
        boxes->addWidget(fields[i].box, i / 4, (i % 4) * 2 + 1);
    }
    auto *left = new QVBoxLayout;
    left->addLayout(boxes);
    left->addWidget(count_);
    left->addWidget(grid_, 1);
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
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { rowChanged(current.row()); });
    open();
}

void ItemForm::open() {
    state_->addItems({QStringLiteral("可见"), QStringLiteral("隐藏")});
    kind_->addItems({QStringLiteral("正式菜"), QStringLiteral("临时菜")});
    QString status;
    const QStringList units = LoadUnitNames(&status);
    if (platform::ShownFailure(status, this))
        return;
    unit_->addItems(units);
    unit2_->addItems(units);
    const QVector<ItemCategory> categories = LoadMenuCategories(true, &status);
    if (platform::ShownFailure(status, this))
        return;
    // Keys first, so that choosing a name finds its key.
    for (const ItemCategory &c : categories)
        categoryKeys_->addItem(c.key);
    {
        const QSignalBlocker quiet(categoryNames_);
        for (const ItemCategory &c : categories)
            categoryNames_->addItem(c.name);
        categoryNames_->setCurrentIndex(-1);
    }
    if (!categories.isEmpty())
        categoryNames_->setCurrentIndex(0);
    // The cooking-method panel is set up here, with its candidate list, once the form is open.
}

void ItemForm::chooseCategory(int index) {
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
    if (!rows) {
        ShowMessage(status, kInfo, this);
        return;
    }
    model_->setRecordSet(rows);
    platform::SetGridColumns(grid_, model_, kColumns);
    const int n = rows->recordCount();
    if (n > 0) {
        makeCurrent(n - 1);
    } else {
        clearBoxes();
    }
    count_->setText(QStringLiteral("共 %1 条").arg(n));
}

void ItemForm::makeCurrent(int row) {
    if (row == currentRow())
        rowChanged(row); // found again: the boxes are filled again
    else
        grid_->setCurrentIndex(model_->index(row, 0));
}

int ItemForm::currentRow() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() && current.row() < model_->recordSet()->recordCount() ? current.row() : -1;
}

QString ItemForm::currentItemKey() const {
    const int row = currentRow();
    return row < 0 ? QString() : text(model_->recordSet()->rows()[row].value(kKey));
}

QString ItemForm::currentItemName() const {
    const int row = currentRow();
    return row < 0 ? QString() : text(model_->recordSet()->rows()[row].value(kName));
}

void ItemForm::rowChanged(int row) {
    const auto &rows = model_->recordSet();
    if (row < 0 || row >= rows->recordCount()) {
        emit currentItemChanged(QString());
        return; // no current row: the boxes keep what they hold
    }
    const QVariantList &v = rows->rows()[row];
    key_->setText(text(v.value(kKey)));
    nameEn_->setText(text(v.value(kNameEn)));
    code_->setText(text(v.value(kCode)));
    name_->setText(text(v.value(kName))); // computes the pinyin code ...
    unit_->setCurrentText(text(v.value(kUnit)));
    const auto price = db::Money::FromValue(v.value(kPrice));
    price_->setText(price ? price->text() : text(v.value(kPrice)));
    unit2_->setCurrentText(text(v.value(kUnit2)));
    pinyin_->setText(text(v.value(kPinyin))); // ... which the stored one replaces
    choose(state_, text(v.value(kState)));
    choose(kind_, text(v.value(kKind)));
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
    emit currentItemChanged(QString());
}

void ItemForm::search() {
    const QString wanted = search_->text().trimmed();
    if (wanted.isEmpty())
        return;
    const int row = FindItemRow(*model_->recordSet(), wanted);
    if (row < 0) {
        grid_->selectionModel()->clear(); // nothing found: no row is current
        return;
    }
    makeCurrent(row);
}

void ItemForm::newItem() {
    for (QLineEdit *box : {key_, nameEn_, pinyin_, name_})
        box->clear();
    price_->setText(QStringLiteral("0"));
    choose(state_, QStringLiteral("可见"));
    name_->setFocus();
    generateCode();
}

void ItemForm::generateCode() {
    code_->setText(NextNumberCode(code_->text()));
}

void ItemForm::save() {
    if (categoryNames_->count() == 0) {
        ShowMessage(QStringLiteral("请先维护商品类别后再维护商品！"), kInfo, this);
        return;
    }
    const bool number = db::Money::Parse(price_->text()).has_value();
    const struct {
        bool failed;
        const char *message;
        QWidget *focus;
    } tests[] = {{name_->text().trimmed().isEmpty(), "名称不可为空！", name_},
                 {unit_->currentText().trimmed().isEmpty(), "单位不可为空！", unit_},
                 {!number, "价格不可为空或内容不是数字！", price_},
                 {unit2_->currentText().trimmed().isEmpty(), "辅助单位不可为空！", unit2_},
                 {pinyin_->text().trimmed().isEmpty(), "拼音码不可为空！", pinyin_},
                 {code_->text().trimmed().isEmpty(), "编码不可为空！", code_}};
    for (const auto &t : tests)
        if (t.failed) {
            ShowMessage(QString::fromUtf8(t.message), kInfo, this);
            t.focus->setFocus();
            return;
        }
    const ItemValues values{name_->text(),         nameEn_->text(),      unit_->currentText(),
                            unit2_->currentText(), price_->text(),       pinyin_->text(),
                            code_->text(),         kind_->currentText(), state_->currentText()};
    const ItemSave saved = SaveItem(key_->text(), selectedCategory(), values);
    if (!db::IsOk(saved.status)) {
        ShowMessage(saved.status, kInfo, this);
        if (saved.refusal == ItemSave::Refusal::Name)
            name_->setFocus();
        else if (saved.refusal == ItemSave::Refusal::Code)
            code_->setFocus();
        return;
    }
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
