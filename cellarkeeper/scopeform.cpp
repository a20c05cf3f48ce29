/*
 * Edits one stored list of keys, either the bar's categories or its storerooms, by moving entries
 * between two tree lists. The list's name, given to the constructor, picks the captions and is
 * passed to the stock calls, so both choosers share the code. load() fills the two sides, add()
 * and remove() change just the chosen side on screen, and nothing is stored until save() sends its
 * keys.
 */
#include "cellarkeeper/scopeform.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "stock/barrecords.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace lumora::cellarkeeper {

namespace {

// The name is the item's text and the key sits beside it under this role; comparing and saving go
// by the key.
constexpr int kKeyRole = Qt::UserRole;

// The section size is the width divided by 15 in whole numbers: 5000 gives 333 and 5200 gives 346.
QTreeWidget *makeList(const QString &name, const QString &caption, int width) {
    auto *list = new QTreeWidget;
    list->setObjectName(name);
    list->setHeaderLabels({caption});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->header()->resizeSection(0, width / 15);
    return list;
}

void fill(QTreeWidget *list, const QVector<stock::BarKeyedName> &rows) {
    list->clear();
    for (const stock::BarKeyedName &row : rows) {
        auto *item = new QTreeWidgetItem(list, {row.name});
        item->setData(0, kKeyRole, row.key);
    }
}

} // namespace

ScopeForm::ScopeForm(const QString &list, QWidget *parent) : QWidget(parent), list_(list) {
    const bool categories = list == stock::kBarCategoryList;
    setObjectName(categories ? QStringLiteral("商品类别") : QStringLiteral("库房维护"));
    setWindowTitle(categories ? QStringLiteral("类别维护") : QStringLiteral("库房维护"));
    const QString what = categories ? QStringLiteral("类别") : QStringLiteral("库房");
    candidates_ =
        makeList(QStringLiteral("ListView3"), what + QStringLiteral("名称"), categories ? 5000 : 5200);
    chosen_ = makeList(QStringLiteral("ListView2"), what + QStringLiteral("名称"), categories ? 5000 : 5200);
    auto *addButton = new QPushButton(QStringLiteral("<<"));
    addButton->setObjectName(QStringLiteral("Command6"));
    auto *removeButton = new QPushButton(QStringLiteral(">>"));
    removeButton->setObjectName(QStringLiteral("Command5"));
    auto *saveButton = new QPushButton(QStringLiteral("保存"));
    saveButton->setObjectName(QStringLiteral("Command3"));
    auto *closeButton = new QPushButton(QStringLiteral("退出"));
    closeButton->setObjectName(QStringLiteral("Command1"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("已选的") + what), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("待选的") + what), 0, 2);
    grid->addWidget(chosen_, 1, 0, 6, 1);
    grid->addWidget(candidates_, 1, 2, 6, 1);
    grid->addWidget(addButton, 2, 1);
    grid->addWidget(removeButton, 3, 1);
    grid->addWidget(saveButton, 4, 1);
    grid->addWidget(closeButton, 5, 1);
    connect(addButton, &QPushButton::clicked, this, &ScopeForm::add);
    connect(removeButton, &QPushButton::clicked, this, &ScopeForm::remove);
    connect(saveButton, &QPushButton::clicked, this, &ScopeForm::save);
    connect(closeButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    load();
}

// The two reads stand apart: a failure of one is shown and leaves the other side to be filled as
// usual.
void ScopeForm::load() {
    QVector<stock::BarKeyedName> rows;
    if (!platform::ShownFailure(stock::ReadScopeCandidates(list_, &rows), this))
        fill(candidates_, rows);
    if (!platform::ShownFailure(stock::ReadScope(list_, &rows), this))
        fill(chosen_, rows);
}

// Appends at the end of the chosen side, in the order of the candidates. Candidates stay where
// they are, so a removed entry can be added again.
void ScopeForm::add() {
    for (int i = 0; i < candidates_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *candidate = candidates_->topLevelItem(i);
        if (!candidate->isSelected())
            continue;
        const QString key = candidate->data(0, kKeyRole).toString();
        // Compared by key, so two entries of the same name both get in. Items added earlier in
        // this loop are compared too, so a key that occurs twice among the selected candidates is
        // added once.
        bool chosen = false;
        for (int j = 0; j < chosen_->topLevelItemCount() && !chosen; ++j)
            chosen = chosen_->topLevelItem(j)->data(0, kKeyRole).toString() == key;
        if (chosen)
            continue;
        auto *item = new QTreeWidgetItem(chosen_, {candidate->text(0)});
        item->setData(0, kKeyRole, key);
    }
}

// selectedItems() returns a list of its own, so deleting is possible while going through it. A
// deleted QTreeWidgetItem takes itself out of its tree.
void ScopeForm::remove() {
    const QList<QTreeWidgetItem *> selected = chosen_->selectedItems();
    qDeleteAll(selected);
}

// Sends the complete chosen side in its shown order, not the changes, so an empty side is sent as
// an empty list. The form stays open whatever the outcome.
void ScopeForm::save() {
    QStringList keys;
    for (int i = 0; i < chosen_->topLevelItemCount(); ++i)
        keys << chosen_->topLevelItem(i)->data(0, kKeyRole).toString();
    const db::Outcome saved = stock::SaveScope(list_, keys);
    if (platform::ShownFailure(saved.status, this))
        return;
    platform::ShowMessage(QStringLiteral("保存成功"), QStringLiteral("信息"), this);
}

QWidget *MakeCategoryScopeForm() {
    return new ScopeForm(stock::kBarCategoryList);
}

QWidget *MakeStoreroomScopeForm() {
    return new ScopeForm(stock::kBarStoreroomList);
}

} // namespace lumora::cellarkeeper
