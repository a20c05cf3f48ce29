/*
 * Builds and handles one-column lists whose entries show a name and keep their key as user data on
 * that column. Filling and adding store the key there, and ChoiceKeys reads it back for duplicate
 * checks and for saving.
 */
#include "storekeeper/choicelist.h"

#include "platform/recordsetmodel.h"

#include <QHeaderView>
#include <QSet>
#include <QTreeWidget>

namespace lumora::storekeeper {

QTreeWidget *MakeChoiceList(const QString &objectName, const QString &header, int twips, QWidget *parent) {
    auto *list = new QTreeWidget(parent);
    list->setObjectName(objectName);
    list->setColumnCount(1);
    list->setHeaderLabels({header});
    list->setColumnWidth(0, twips / platform::kTwipsPerPixel);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

void FillChoices(QTreeWidget *list, const QVector<stock::Choice> &choices) {
    list->clear();
    for (const stock::Choice &c : choices) {
        // Constructing the entry with the list as its parent appends it and hands over ownership.
        auto *entry = new QTreeWidgetItem(list, {c.name});
        entry->setData(0, Qt::UserRole, c.key);
    }
}

void AddSelected(QTreeWidget *from, QTreeWidget *to) {
    // Starts with the keys already in the target and grows with each copy: if it holds A, and A,
    // B, B are selected, only one B is added.
    QSet<QString> held;
    for (const QString &key : ChoiceKeys(to))
        held.insert(key);
    for (int i = 0; i < from->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *entry = from->topLevelItem(i);
        const QString key = entry->data(0, Qt::UserRole).toString();
        if (!entry->isSelected() || held.contains(key))
            continue;
        held.insert(key);
        auto *copy = new QTreeWidgetItem(to, {entry->text(0)});
        copy->setData(0, Qt::UserRole, key);
    }
}

void RemoveSelected(QTreeWidget *list) {
    // Deleting an entry also takes it out of its tree; selectedItems() returns a separate list, so
    // this is sound while entries vanish.
    qDeleteAll(list->selectedItems());
}

QStringList ChoiceKeys(const QTreeWidget *list) {
    QStringList keys;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        keys << list->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return keys;
}

} // namespace lumora::storekeeper
