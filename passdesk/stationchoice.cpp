/*
 * Builds the settings dialog and carries its choices to and from the database. Each list item
 * holds the name as its text and the key under Qt::UserRole: fill puts the key there and Selected
 * takes it out again. The arrow buttons write at once through AddChosen or RemoveChosen and then
 * read the chosen list anew, so closing the dialog has nothing left to save or to take back.
 */
#include "passdesk/stationchoice.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::passdesk {

namespace {

// The width is given in twips and turned into pixels for the column; the list itself is kept at
// least 24 pixels wider than that. Several entries can be selected at once.
QTreeWidget *ChoiceList(const QString &objectName, const QString &header, int twips, QWidget *parent) {
    auto *list = new QTreeWidget(parent);
    list->setObjectName(objectName);
    list->setColumnCount(1);
    list->setHeaderLabels({header});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setColumnWidth(0, twips / platform::kTwipsPerPixel);
    list->setMinimumWidth(twips / platform::kTwipsPerPixel + 24);
    return list;
}

// The selected entries in list order.
QVector<ChoiceEntry> Selected(QTreeWidget *list) {
    // Walks the items from top to bottom, because Qt promises no order for selectedItems(). The
    // order matters to AddChosen, which gives out its new keys in the order of the entries.
    QVector<ChoiceEntry> entries;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->isSelected())
            entries.push_back({item->data(0, Qt::UserRole).toString(), item->text(0)});
    }
    return entries;
}

} // namespace

StationChoiceDialog::StationChoiceDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmsz"));
    setWindowTitle(QStringLiteral("设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    categories_ = ChoiceList(QStringLiteral("ListView2"), QStringLiteral("商品类名称"), 1700, this);
    chosenCategories_ = ChoiceList(QStringLiteral("ListView3"), QStringLiteral("商品类名称"), 1700, this);
    departments_ = ChoiceList(QStringLiteral("ListView5"), QStringLiteral("库房名称"), 1400, this);
    chosenDepartments_ = ChoiceList(QStringLiteral("ListView6"), QStringLiteral("库房名称"), 1400, this);

    auto *grid = new QGridLayout(this);
    // Lays out one kind in two grid rows, the labels in row and the lists with their buttons in
    // row + 1. The calls below therefore use rows 0 and 2, which leaves row 4 for the quit button.
    auto pair = [&](int row, QTreeWidget *from, QTreeWidget *to, const QString &fromLabel,
                    const QString &toLabel, const QString &addName, const QString &removeName,
                    ChoiceKind kind) {
        grid->addWidget(platform::NamedLabel(QString(), fromLabel, this), row, 0);
        grid->addWidget(platform::NamedLabel(QString(), toLabel, this), row, 2);
        grid->addWidget(from, row + 1, 0);
        auto *buttons = new QVBoxLayout;
        QPushButton *add = platform::NamedButton(addName, QStringLiteral(">>"), this);
        QPushButton *remove = platform::NamedButton(removeName, QStringLiteral("<<"), this);
        buttons->addStretch();
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch();
        grid->addLayout(buttons, row + 1, 1);
        grid->addWidget(to, row + 1, 2);
        // kind is captured by value, since the click comes long after this lambda and its
        // parameters are gone.
        connect(add, &QPushButton::clicked, this, [this, kind] { addSelected(kind); });
        connect(remove, &QPushButton::clicked, this, [this, kind] { removeSelected(kind); });
    };
    pair(0, categories_, chosenCategories_, QStringLiteral("待选的商品类"), QStringLiteral("已选的商品类"),
         QStringLiteral("Command6"), QStringLiteral("Command5"), ChoiceKind::Category);
    pair(2, departments_, chosenDepartments_, QStringLiteral("待选的库房"), QStringLiteral("已选的库房"),
         QStringLiteral("Command44"), QStringLiteral("Command24"), ChoiceKind::Department);
    QPushButton *quit = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("退出"), this);
    grid->addWidget(quit, 4, 2, Qt::AlignRight);
    // Rejecting undoes nothing: what the arrow buttons did is already in the database.
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

QTreeWidget *StationChoiceDialog::candidates(ChoiceKind kind) const {
    return kind == ChoiceKind::Department ? departments_ : categories_;
}

QTreeWidget *StationChoiceDialog::chosen(ChoiceKind kind) const {
    return kind == ChoiceKind::Department ? chosenDepartments_ : chosenCategories_;
}

// The list is emptied before the read, so a failure leaves it empty instead of showing old
// entries. The answer is false once a failure was shown, which lets load stop there.
bool StationChoiceDialog::fill(QTreeWidget *list, ChoiceKind kind, bool chosenList) {
    list->clear();
    QVector<ChoiceEntry> entries;
    const QString status = chosenList ? ReadChosen(kind, &entries) : ReadCandidates(kind, &entries);
    if (platform::ShownFailure(status, this))
        return false;
    for (const ChoiceEntry &e : entries) {
        auto *item = new QTreeWidgetItem(list, QStringList{e.name});
        item->setData(0, Qt::UserRole, e.key);
    }
    return true;
}

void StationChoiceDialog::load() {
    // All four lists are cleared before the first read, as the chain below ends at the first
    // failure. One message is shown then, and the lists not reached hold no entries of an earlier
    // load.
    for (QTreeWidget *list : {departments_, chosenDepartments_, categories_, chosenCategories_})
        list->clear();
    fill(departments_, ChoiceKind::Department, false) &&
        fill(chosenDepartments_, ChoiceKind::Department, true) &&
        fill(categories_, ChoiceKind::Category, false) && fill(chosenCategories_, ChoiceKind::Category, true);
}

// The candidates stay as they are, since a chosen entry remains a candidate. The chosen list is
// read again because its items need the keys of the new kovarin_hc rows, which removeSelected
// works with.
void StationChoiceDialog::addSelected(ChoiceKind kind) {
    const QVector<ChoiceEntry> entries = Selected(candidates(kind));
    if (entries.isEmpty())
        return;
    if (platform::ShownFailure(AddChosen(kind, entries), this))
        return;
    fill(chosen(kind), kind, true);
}

// The keys collected here are those of the choice rows, not of the departments or categories
// themselves.
void StationChoiceDialog::removeSelected(ChoiceKind kind) {
    QStringList keys;
    for (const ChoiceEntry &e : Selected(chosen(kind)))
        keys << e.key;
    if (keys.isEmpty())
        return;
    if (platform::ShownFailure(RemoveChosen(keys), this))
        return;
    fill(chosen(kind), kind, true);
}

// The lists are loaded before the dialog is shown, so a failure message comes first. exec keeps
// the caller waiting until the dialog is closed.
void ShowStationChoice(QWidget *parent) {
    StationChoiceDialog dialog(parent);
    dialog.load();
    dialog.exec();
}

} // namespace lumora::passdesk
