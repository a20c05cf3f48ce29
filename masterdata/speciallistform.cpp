/*
 * Drives the picking of items into one special list: a category fills the grid, and adding or
 * removing writes through speciallist and then rebuilds the entries with readList. names_ and
 * keys_ run in parallel, so the same index must give a category's name in one and its key in the
 * other. The grid's current row is shared state: loading a category, searching and adding all move
 * it, and standing on a row also triggers readList.
 */
#include "masterdata/speciallistform.h"

#include "db/status.h"
#include "masterdata/itemform.h"
#include "masterdata/itemtable.h"
#include "masterdata/listform.h"
#include "masterdata/pickerframe.h"
#include "masterdata/speciallisttable.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

// gridCount_ has to be declared before grid_, because members are initialised in declaration order
// and the grid is handed that label.
SpecialListForm::SpecialListForm(const QString &kind, QWidget *parent)
    : QWidget(parent), kind_(kind), names_(new QComboBox(this)), keys_(new QComboBox(this)),
      gridCount_(platform::NamedLabel(QStringLiteral("Label19"), QStringLiteral("共 0 条"), this)),
      grid_(new ListGrid(QStringLiteral("DataGrid1"), gridCount_, this)),
      search_(platform::NamedBox(QStringLiteral("Text3"), this)), entries_(new QTreeWidget(this)),
      entryCount_(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), this)) {
    setObjectName(QStringLiteral("特殊商品"));
    setWindowTitle(kind_);
    SetUpPickerControls(names_, QStringLiteral("Combo2"), keys_, QStringLiteral("Combo1"), entries_);

    auto *categoryLabel = platform::NamedLabel(QStringLiteral("Label16"), QStringLiteral("商品类别"), this);
    auto *searchLabel = platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("查询"), this);
    auto *entriesLabel = platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("已选的商品"), this);
    const PickerButtons buttons = MakePickerButtons(this);

    auto *left = new QVBoxLayout;
    left->addWidget(gridCount_);
    left->addWidget(grid_->view(), 1);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search_);
    left->addLayout(searchRow);
    auto *right = new QVBoxLayout;
    right->addWidget(entriesLabel);
    right->addWidget(entryCount_);
    right->addWidget(entries_, 1);
    LayOutPicker(this, categoryLabel, names_, buttons, left, 3, right, 2);

    connect(names_, &QComboBox::currentIndexChanged, this, &SpecialListForm::categoryChosen);
    connect(grid_, &ListGrid::rowChanged, this, [this](int row) {
        if (row >= 0) // standing on a row
            readList();
    });
    connect(search_, &QLineEdit::returnPressed, this, &SpecialListForm::search);
    connect(buttons.add, &QPushButton::clicked, this, &SpecialListForm::addCurrent);
    connect(buttons.remove, &QPushButton::clicked, this, &SpecialListForm::removeSelected);
    // The columns must exist before load fills the entries, and the connections above are already
    // in place when load makes a grid row current.
    MakeColumns2();
    load();
}

void SpecialListForm::load() {
    // Blocked until load returns, so that filling names_ and choosing its first index do not run
    // categoryChosen while keys_ is still being filled.
    const QSignalBlocker blocker(names_);
    names_->clear();
    keys_->clear();
    QString status;
    const QVector<ItemCategory> categories = LoadMenuCategories(true, &status);
    if (platform::ShownFailure(status, this))
        return;
    // Key and name are added in the same pass, which keeps the indexes of the two boxes equal.
    for (const ItemCategory &c : categories) {
        keys_->addItem(c.key);
        names_->addItem(c.name);
    }
    if (keys_->count() > 0) {
        names_->setCurrentIndex(0);
        keys_->setCurrentIndex(0);
        refreshrecord(keys_->currentText());
    }
    // Needed even without categories or items: the entries belong to the list kind, not to a
    // category, and no grid row may have become current to read them.
    readList();
}

// An index of -1 means no category is chosen; keys_ follows it, and the grid and the entries stay
// as they are.
void SpecialListForm::categoryChosen(int index) {
    keys_->setCurrentIndex(index);
    if (index < 0 || keys_->count() == 0)
        return;
    refreshrecord(keys_->currentText());
    readList();
}

// Clearing drops the entries as well, so a readList has to follow. The divisions are integer ones
// and give widths of 153, 66 and 53.
void SpecialListForm::MakeColumns2() {
    entries_->clear();
    entries_->setColumnCount(3);
    entries_->setHeaderLabels({QStringLiteral("商品"), QStringLiteral("拼音码"), QStringLiteral("编码")});
    entries_->setColumnWidth(0, 2300 / 15);
    entries_->setColumnWidth(1, 1000 / 15);
    entries_->setColumnWidth(2, 800 / 15);
}

// On failure the grid keeps the rows of the category loaded before.
void SpecialListForm::refreshrecord(const QString &rfnbr) {
    QString status;
    const auto rows = LoadCategoryItems(rfnbr, &status);
    if (platform::ShownFailure(status, this))
        return;
    grid_->show(rows, ItemListColumns());
    // With 12 items row 11 becomes current; an empty category gives -1, which is no row.
    grid_->setCurrentRow(rows->recordCount() - 1); // the list is read once, from the row made current
}

// The entries are cleared before the query, so a failed read leaves an empty list rather than
// outdated entries. Rebuilding also drops the selection.
void SpecialListForm::readList() {
    entries_->clear();
    QString status;
    const auto rows = speciallist::LoadEntries(kind_, &status);
    if (platform::ShownFailure(status, this))
        return;
    int position = 0;
    for (const QVariantList &row : rows->rows()) {
        auto *item =
            new QTreeWidgetItem(entries_, {row.value(0).toString(), row.value(1).toString().trimmed(),
                                           row.value(2).toString().trimmed()});
        // Column 4 is dtnbr, the item's key; removeSelected reads it back from this role to know
        // what to delete.
        item->setData(0, Qt::UserRole, row.value(4).toString().trimmed());
        // Numbers the entries "a1", "a2" and so on in the order read, starting again at each read.
        item->setData(0, Qt::UserRole + 1, QStringLiteral("a%1").arg(++position));
    }
    entryCount_->setText(QStringLiteral("共 %1 条").arg(entries_->topLevelItemCount()));
}

void SpecialListForm::search() {
    const QString text = search_->text().trimmed();
    if (text.isEmpty())
        return;
    // The search runs over the rows already in the grid, so it finds items of the chosen category
    // alone.
    grid_->setCurrentRow(FindItemRow(grid_->rows(), text)); // nothing found: no row is current
}

// With an empty grid there is nothing to add, and the entries are just read again. With rows but
// none current, the first row is the one added.
void SpecialListForm::addCurrent() {
    if (grid_->rowCount() == 0) {
        readList();
        return;
    }
    if (grid_->currentRow() < 0)
        grid_->setCurrentRow(0);
    const int row = grid_->currentRow();
    const QString status = speciallist::AddEntry(kind_, grid_->text(row, kKey));
    // A failed add leaves the grid on its row, so the same item can be tried again.
    if (platform::ShownFailure(status, this))
        return;
    // An item already listed also answers OK, so repeated adding steps through the grid without
    // stopping at it.
    grid_->setCurrentRow(row + 1); // after the last row the grid stands after its end
    readList();
}

// With nothing selected the key list is empty, no delete runs and the entries are simply read
// again. After a failure the selection stays.
void SpecialListForm::removeSelected() {
    QStringList items;
    for (int i = 0; i < entries_->topLevelItemCount(); ++i)
        if (entries_->topLevelItem(i)->isSelected())
            items << entries_->topLevelItem(i)->data(0, Qt::UserRole).toString();
    const QString status = speciallist::RemoveEntries(kind_, items);
    if (platform::ShownFailure(status, this))
        return;
    readList();
}

// The form is created without a parent, so the caller has to take ownership of it.
QWidget *OpenSpecialList(const QString &kind) {
    return new SpecialListForm(kind);
}

} // namespace lumora::masterdata
