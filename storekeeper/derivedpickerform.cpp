// 商品查询: every item the storeroom holds, staged at once for the derived outbound.
#include "storekeeper/derivedpickerform.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "stock/catalogue.h"
#include "storekeeper/itempicker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace lumora::storekeeper {

namespace {

// A category row and an item row both keep their key under this role on column 0, so the key
// travels with the row without taking a visible column.
constexpr int kKeyRole = Qt::UserRole;
// Set on item rows alone. It must differ from kKeyRole, because both values sit on column 0 of the
// same row and equal roles would overwrite one another.
constexpr int kUnit2Role = Qt::UserRole + 1;

} // namespace

// Builds the controls, wires the buttons and reads the categories last. When that read fails, the
// window still opens with an empty category list, and query() then answers with the message to
// choose a category.
DerivedPickerForm::DerivedPickerForm(const stock::StagingOwner &owner, const QString &roomName,
                                     const QDateTime &at, QWidget *parent)
    : QDialog(parent), owner_(owner), at_(at) {
    setObjectName(QStringLiteral("商品查询"));
    setWindowTitle(QStringLiteral("商品查询"));
    auto *grid = new QGridLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("库房"), this));
    room_ = platform::NamedBox(QStringLiteral("Text1"), this);
    room_->setReadOnly(true);
    room_->setText(roomName);
    head->addWidget(room_, 1);
    grid->addLayout(head, 0, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *queryButton = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("查询"), this);
    auto *removeButton = platform::NamedButton(QStringLiteral("Command6"), QStringLiteral("删除"), this);
    auto *confirmButton = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("确认"), this);
    auto *exitButton = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("退出"), this);
    confirmButton->setDefault(true);
    for (QPushButton *b : {queryButton, removeButton, confirmButton, exitButton})
        buttons->addWidget(b);
    grid->addLayout(buttons, 1, 0, 1, 2);

    all_ = new QCheckBox(QStringLiteral("商品类别"), this);
    all_->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(all_, 2, 0);
    categories_ = MakePickerList(QStringLiteral("ListView3"), {{QStringLiteral("类别名称"), 2900}}, this);
    grid->addWidget(categories_, 3, 0);
    // confirm() reads the name from column 0 and the unit from column 1, so these two must keep
    // their places. The layout is not that of MakePickItemList: column 4 holds a quantity here, so
    // CurrentPick, which takes the auxiliary unit from column 4, does not fit this list.
    items_ = MakePickerList(QStringLiteral("ListView1"),
                            {{QStringLiteral("商品名称"), 1800},
                             {QStringLiteral("单位"), 600},
                             {QStringLiteral("库存数量"), 1000},
                             {QStringLiteral("辅助单位"), 1000},
                             {QStringLiteral("辅助库存数量"), 1300}},
                            this);
    items_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(items_, 3, 1);
    count_ = platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("共0条"), this);
    grid->addWidget(count_, 4, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(0, 1);

    // clicked answers the user alone, so the setChecked below does not run tickAll. The link goes
    // one way: unticking a single category leaves this box as it was.
    connect(all_, &QCheckBox::clicked, this, [this](bool ticked) { tickAll(ticked); });
    connect(queryButton, &QPushButton::clicked, this, [this] { query(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { removeSelected(); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { reject(); });

    all_->setChecked(true);
    QString status;
    const auto rs = stock::ReadStoreCategories(&status);
    if (platform::ShownFailure(status, this))
        return;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString name = rs->value(0).toString().trimmed();
        // A category with a blank name still gets a row, shown as 无, so that its items can be
        // ticked and queried through the key.
        auto *row = new QTreeWidgetItem(categories_, {name.isEmpty() ? QStringLiteral("无") : name});
        row->setData(0, kKeyRole, rs->value(1).toString().trimmed());
        row->setCheckState(0, Qt::Checked);
    }
}

void DerivedPickerForm::tickAll(bool ticked) {
    for (int i = 0; i < categories_->topLevelItemCount(); ++i)
        categories_->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void DerivedPickerForm::query() {
    QStringList keys;
    for (int i = 0; i < categories_->topLevelItemCount(); ++i)
        if (categories_->topLevelItem(i)->checkState(0) == Qt::Checked)
            keys << categories_->topLevelItem(i)->data(0, kKeyRole).toString();
    // With nothing ticked the method stops before reading, and the items listed earlier stay.
    if (keys.isEmpty()) {
        platform::ShowMessage(stock::kChooseCategory, QStringLiteral("信息"), this);
        return;
    }
    QVector<stock::StockedItem> rows;
    // The stock is read for the storeroom in owner_.to at at_, the same moment confirm() stages
    // with. The old rows are cleared only after a successful read, so a failure leaves the list as
    // it was.
    if (platform::ShownFailure(ReadStockedItems(keys, owner_.to, at_, &rows), this))
        return;
    // A new query replaces the whole list, so rows taken out with 删除 come back if their category
    // is still ticked.
    items_->clear();
    for (const stock::StockedItem &r : rows) {
        auto *row = new QTreeWidgetItem(items_, {r.item.name, r.item.unit, stock::ShownQuantity(r.quantity),
                                                 r.item.unit2, stock::ShownQuantity(r.quantity2)});
        row->setData(0, kKeyRole, r.item.key);
        row->setData(0, kUnit2Role, r.item.unit2);
    }
    platform::WidenColumnsToTexts(items_);
    showCount();
}

void DerivedPickerForm::removeSelected() {
    // Deleting a QTreeWidgetItem also takes it out of its tree. selectedItems() returns a list of
    // its own, so the deletions do not disturb the walk. Only the list changes here, not the
    // stock.
    qDeleteAll(items_->selectedItems());
    showCount();
}

void DerivedPickerForm::confirm() {
    QVector<stock::StagedItem> picked;
    // Takes the listed rows from top to bottom, selected or not. This order matters below, where
    // the staged count is turned back into rows.
    for (int i = 0; i < items_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = items_->topLevelItem(i);
        picked.append({row->data(0, kKeyRole).toString(), row->text(0), row->text(1),
                       row->data(0, kUnit2Role).toString()});
    }
    // Starts at zero, so a failure before anything is staged removes no row.
    int staged = 0;
    // The failure branch reads staged as a count from the front of picked. With five rows and
    // staged at 2, row 0 is deleted twice, the second having moved up in between, and the three
    // unstaged rows remain.
    const db::Outcome out = StagePicked(owner_, picked, at_, &staged);
    if (!out.ok()) {
        // What was staged stays; the list drops it so that a second "确认" does not stage it again.
        for (int i = 0; i < staged; ++i)
            delete items_->topLevelItem(0);
        showCount();
        platform::ShowMessage(out.status, QStringLiteral("信息"), this);
        return;
    }
    accept();
}

// Counts the rows themselves instead of keeping a tally, so it has to be called after each change
// to items_.
void DerivedPickerForm::showCount() {
    count_->setText(QStringLiteral("共 %1 条").arg(items_->topLevelItemCount()));
}

} // namespace lumora::storekeeper
