/*
 * Builds the panel that links cooking methods to one item and leaves the moving, limiting and
 * saving of links to a LinkEditor. The constructor makes both lists and the buttons, hands them to
 * the editor and fills the candidates once. After that setItem is the way in: it changes the item
 * key and has the editor read that item's chosen methods.
 */
#include "masterdata/itemmethodsform.h"

#include "masterdata/cataloguetables.h"
#include "masterdata/linkeditor.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

namespace {
constexpr int kColumnTwips = 2300;

void MakeMethodColumn(QTreeWidget *list) {
    list->setColumnCount(1);
    list->setHeaderLabels({QStringLiteral("做法")});
    // The division is one of integers: 2300 / 15 gives a column 153 pixels wide.
    list->setColumnWidth(0, kColumnTwips / 15);
}
} // namespace

ItemMethodsForm::ItemMethodsForm(QWidget *parent)
    : QWidget(parent),
      chosen_(MakeLinkList(QStringLiteral("ListView2"), QStringLiteral("做法"), kColumnTwips, this)),
      candidates_(MakeLinkList(QStringLiteral("ListView3"), QStringLiteral("做法"), kColumnTwips, this)) {
    setObjectName(QStringLiteral("商品做法"));
    auto *add = platform::NamedButton(QStringLiteral("Command9"), QStringLiteral("<<"), this);
    auto *remove = platform::NamedButton(QStringLiteral("Command5"), QStringLiteral(">>"), this);
    auto *save = platform::NamedButton(QStringLiteral("Command10"), QStringLiteral("保存"), this);
    // The editor gets a function for the item key, not a copy, so it works on the item set last.
    // The widgets are passed by position: add and remove have the same type, and swapping them
    // would still compile.
    editor_ = new LinkEditor(
        ItemMethodLinks(), {chosen_, candidates_, add, remove, save}, [this] { return itemKey_; },
        QStringLiteral("请选择商品！"), this);
    editor_->setLimit(kMaxItemMethods, kTooManyMethods);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("已选的做法"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("待选的做法"), this), 0, 2);
    layout->addWidget(chosen_, 1, 0);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(save);
    buttons->addStretch();
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(candidates_, 1, 2);

    MakeColumns2();
    MakeColumns3();
    load();
}

void ItemMethodsForm::MakeColumns2() {
    MakeMethodColumn(chosen_);
}
void ItemMethodsForm::MakeColumns3() {
    MakeMethodColumn(candidates_);
}

void ItemMethodsForm::load() {
    QString status;
    const QVector<LinkRow> rows = LoadCookingMethodCandidates(&status);
    if (platform::ShownFailure(status, this))
        return;
    FillLinkList(candidates_, rows);
}

void ItemMethodsForm::setItem(const QString &itemKey, const QString &itemName) {
    // The key has to be set before loadChosen, because the editor asks for it through the function
    // given in the constructor.
    itemKey_ = itemKey;
    setWindowTitle(itemName);
    editor_->loadChosen(); // a failed read keeps nothing of the item before and saves nothing
}

} // namespace lumora::masterdata
